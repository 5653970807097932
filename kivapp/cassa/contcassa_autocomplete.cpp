#include "kivapp/cassa/contcassa.h"

#include "base/app/infomessages.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/smartfillattribute.h"
#include "base/tables/tabdatiposition.h"
#include "base/tables/tiporiga.h"
#include "kivapp/cassa/tipomovcassa.h"

namespace {

bool isTransactionTable(int t)
{
    return t == 103 || t == 106 || t == 120 || t == 1001;
}

} // namespace

void ContCassa::RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione)
{
    if (posizione.nrTabella == 110) {
        RecuperaInfoIvaCod(info, posizione);
        return;
    }
    if (!isTransactionTable(posizione.nrTabella))
        return;
    KDTabDati* tabella = GetCartella()->GetTabDati(posizione.nrTabella);
    TipoRiga riga;
    if (!tabella || !tabella->RigaGet(posizione.nrRiga, riga))
        return;
    TipoMovCassa movimento;
    TipoMov_RiempiTipoMov(posizione, static_cast<const TipoRiga&>(riga), movimento);
    RecuperaInfoMov_Errori(info, posizione, movimento);
    for (const TipoMovBaseConto* parte : { &movimento.conto, &movimento.categoria,
             &movimento.contoIva, &movimento.cc1, &movimento.cc2, &movimento.cc3 })
        RecuperaInfoMov_Conto(info, posizione, *parte);
    RecuperaInfoMov_Segmenti(info,
        { movimento.conto.csContoSenzaCommento, movimento.categoria.csContoSenzaCommento,
            movimento.contoIva.csContoSenzaCommento });
}

void ContCassa::GetSmartFillsAttribute(
    const TabDatiPosition& posizione, SmartFillAttribute& attributo)
{
    const int t = posizione.nrTabella;
    const int c = posizione.nrColonna;
    if ((isTransactionTable(t) && t != 1001) || IsTabExempiMov(t)) {
        if (c == 1357 || c == 1350) {
            attributo.completion = true;
            attributo.replaceWithKey = true;
            attributo.multiPart = true;
        }
    }
    ContBase::GetSmartFillsAttribute(posizione, attributo);
}

void ContCassa::GetSmartFills(const TabDatiPosition& posizione, const QString& testo,
    int posizioneCursore, bool filtra, KivPairModel& model)
{
    const int t = posizione.nrTabella;
    const int c = posizione.nrColonna;
    const bool movimento = (isTransactionTable(t) && t != 1001) || IsTabExempiMov(t);
    if (movimento && c == 1357)
        GetSmartFills_ContoNormale(testo.toUpper(), posizioneCursore, true, true, model);
    else if (movimento && c == 1350)
        GetSmartFills_ContoNormale(testo.toUpper(), posizioneCursore, false, true, model);
    else if ((t == 100 || t == 101) && c == 4)
        GetSmartFills_Sezione(testo, 0, 0, model);
    else
        ContBase::GetSmartFills(posizione, testo, posizioneCursore, filtra, model);
}
