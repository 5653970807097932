/*
 * Inserts the foreign currency page at index 3, only when the file's ConMultidivisa flag is set.
 */
#include "ui/kivapp/doppiaba/dlgdoppiabaseimpostazionibase.h"

#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/datibaseconta.h"
#include "ui/kivapp/doppiaba/tabdoppiabasemulti.h"

void DlgDoppiaBaseImpostazioniBase::createTabs()
{
    if (engine.datiBaseConta.ConMultidivisa)
        insertTab(3, new TabDoppiaBaseMulti(datiConta, engine, this));
}
