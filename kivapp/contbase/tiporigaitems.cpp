/*
 * Returns the row to its blank state in place, so a previous row's texts and error flags don't
 * linger.
 */
#include "kivapp/contbase/tiporigaitems.h"

void TipoRigaItems::AzzeraValori()
{
    clear();
    csItem.clear();
    csGruppo.clear();
    csGr.clear();
    csCodIva.clear();
    conto.clear();
    errItemDoppio = false;
    errGruppoConItem = false;
    errGruppoDoppio = false;
    errGruppoNonTrovato = false;
    errGruppoEGrUguale = false;
    errCodIvaNonTrovato = false;
}
