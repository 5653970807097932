#include "kivapp/doppiaba/contdoppia.h"

#include "base/tables/smartfillattribute.h"
#include "base/tables/tabdatiposition.h"

namespace {

bool isAccountColumn(int ncd)
{
    return ncd == 1350 || ncd == 1351;
}

} // namespace

void ContDoppia::GetSmartFillsAttribute(
    const TabDatiPosition& posizione, SmartFillAttribute& attributo)
{
    const int t = posizione.nrTabella;
    const bool movimento = t == 103 || t == 106 || t == 120 || IsTabExempiMov(t);
    if (movimento && (isAccountColumn(posizione.nrColonna) || posizione.nrColonna == 1370)) {
        attributo.completion = true;
        attributo.replaceWithKey = true;
        attributo.multiPart |= isAccountColumn(posizione.nrColonna);
    }
    ContBase::GetSmartFillsAttribute(posizione, attributo);
}

void ContDoppia::GetSmartFills(const TabDatiPosition& posizione, const QString& testo,
    int posizioneCursore, bool filtra, KivPairModel& model)
{
    const int t = posizione.nrTabella;
    const int c = posizione.nrColonna;
    const bool movimento = t == 103 || t == 106 || t == 120 || IsTabExempiMov(t);
    if (movimento && isAccountColumn(c))
        GetSmartFills_ContoNormale(testo.toUpper(), posizioneCursore, true, true, model);
    else if ((movimento && c == 1370) || (t == 100 && c == 1050))
        GetSmartFills_Divisa(testo.toUpper(), model);
    else
        ContBase::GetSmartFills(posizione, testo, posizioneCursore, filtra, model);
}
