#include "kivapp/flex/flex.h"

#include "base/commands/smartfillbase.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/smartfillattribute.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"

void Flex::GetSmartFillsAttribute(const TabDatiPosition& posizione, SmartFillAttribute& attributo)
{
    attributo.separator = QLatin1Char(';');
    KDTabDati* tabella = GetCartella() ? GetCartella()->GetTabDati(posizione.nrTabella) : nullptr;
    if (tabella && tabella->ExistColonna(posizione.nrColonna)) {
        const int tipo = tabella->GetColonna(posizione.nrColonna).GetDefCampo().tipo;
        if (tipo == TVC_TESTO || tipo == TVC_DATA)
            attributo.completion = true;
    }
    KivAction::GetSmartFillsAttribute(posizione, attributo);
}

void Flex::GetSmartFills(const TabDatiPosition& posizione, const QString& testo, int, bool filtra,
    KivPairModel& model)
{
    SmartFillBase::GetSmartFills_Default(
        GetCartella(), posizione, filtra ? testo : QString(), model);
}
