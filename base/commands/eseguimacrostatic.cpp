#include "base/commands/eseguimacrostatic.h"

#include "base/commands/smartfillbase.h"
#include "base/commands/strueseguimacro.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"

#include <QMap>

QStringList EseguiMacroStatic::EseguiMacro_AutoProgressive(KDTabDati* tabella,
    const QString& testo, StruEseguiMacro& macro, int quanti, bool conArchivio)
{
    if (!tabella)
        return {};
    quanti = qMax(1, quanti);
    const TabDatiPosition& p = macro.position;
    QString inizio = testo.toUpper().trimmed();
    for (int i = p.nrRiga - 1; inizio.isEmpty() && i >= 0; --i)
        tabella->CampoDatiGet(i, p.nrColonna, inizio);
    const QString prefisso
        = inizio.isEmpty() ? QString() : SmartFillBase::ScomponiValoreAlphaNum(inizio).first;
    QMap<QString, QString> massimi;
    SmartFillBase::CollectHighestCodes(tabella, p.nrColonna, conArchivio, massimi);
    QString corrente = massimi.value(prefisso);
    QStringList codici;
    for (int n = 0; n < quanti; ++n) {
        if (!corrente.isEmpty())
            corrente = SmartFillBase::GetNextValoreAlphaNum(corrente);
        else if (!prefisso.isEmpty())
            corrente = prefisso + QStringLiteral("-1");
        else
            corrente = QStringLiteral("1");
        codici.append(corrente);
    }
    return codici;
}

bool EseguiMacroStatic::EseguiMacro_AutoProgressive(
    KivCartella* cartella, StruEseguiMacro& macro, bool conArchivio)
{
    const TabDatiPosition& p = macro.position;
    KDTabDati* tabella = cartella ? cartella->GetTabDati(p.nrTabella) : nullptr;
    if (!tabella)
        return false;
    const QStringList codici
        = EseguiMacro_AutoProgressive(tabella, macro.inputText, macro, 1, conArchivio);
    TipoRiga riga;
    if (!tabella->RigaGet(p.nrRiga, riga))
        return false;
    riga.CampoDatiSet(p.nrColonna, codici.value(0));
    // A refused write (a protected row) is no success.
    return cartella->TabDatiSalvaRigaConUndoEConNotify(tabella, p.nrRiga, riga);
}
