#include "base/commands/eseguimacrostatic.h"

#include "base/app/strueseguimacro.h"
#include "base/commands/smartfillbase.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"

bool EseguiMacroStatic::EseguiMacro_AutoProgressive(
    KivCartella* cartella, StruEseguiMacro& macro, bool)
{
    const TabDatiPosition& p = macro.position;
    KDTabDati* tabella = cartella ? cartella->GetTabDati(p.nrTabella) : nullptr;
    TipoRiga riga;
    if (!tabella || !tabella->RigaGet(p.nrRiga, riga))
        return false;
    const RigaList& righe = *tabella->GetRigheMap(RigaList::ListaBase);
    QString inizio = macro.inputText.toUpper().trimmed();
    for (int i = p.nrRiga - 1; inizio.isEmpty() && i >= 0; --i)
        righe.CampoDatiGet(i, p.nrColonna, inizio);
    QString valore = SmartFillBase::GetNextValoreAlphaNum(righe, p.nrColonna, inizio);
    if (valore.isEmpty())
        valore = QStringLiteral("1");
    riga.CampoDatiSet(p.nrColonna, valore);
    return cartella->TabDatiSalvaRigaConUndoEConNotify(tabella, p.nrRiga, riga);
}
