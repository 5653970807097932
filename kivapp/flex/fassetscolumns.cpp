/*
 * Turns the fixed-asset column catalogue into columns for a view. The table of definitions is the
 * single source: the constructor looks an id up in it, CreateColonna builds a column from the
 * result, and AddColonne repeats this for a list of ids. A new column needs an entry here as well
 * as its id in the enum, or AddColonne will pass over it.
 */
#include "kivapp/flex/fassetscolumns.h"

#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"

namespace {

using Definition = ColumnDef::Definition;

// In id order.
const Definition definitions[] = {
    { 1500, "CD_VALUE_BEGIN", "AmountBegin;Begin;Amount begin", TVC_IMPORTO, 0, 0 },
    { 1501, "CD_PURCHASE_VARIATION", "PurchaseVariation;+/-Purchase;Purchase variation",
        TVC_IMPORTO, 0, 0 },
    { 1504, "CD_PURCHASE_VALUE", "PurchaseValue;Purchase;Purchase", TVC_IMPORTO, 0, 0 },
    { 1505, "CD_HISTORICAL_VARIATION", "HistoricalVariation;+/-Historical;Historical variation",
        TVC_IMPORTO, 0, 0 },
    { 1508, "CD_HISTORICAL_VALUE", "HistoricalValue;Historical;Historical", TVC_IMPORTO, 0, 0 },
    { 1509, "CD_BOOK_VARIATION", "BookVariation;+/-Book value;Book value variation", TVC_IMPORTO, 0,
        0 },
    { 1512, "CD_BOOK_VALUE", "BookValue;Book value;Book value", TVC_IMPORTO, 0, 0 },
    { 1513, "CD_FISCAL_VARIATION", "FiscalVariation;+/-Fiscal;Fiscal variation", TVC_IMPORTO, 0,
        0 },
    { 1516, "CD_FISCAL_VALUE", "FiscalValue;Fiscal;Fiscal value", TVC_IMPORTO, 0, 0 },
    { 1530, "CD_RESIDUAL_VALUE", "ResidualValue;Residual;Residual value", TVC_IMPORTO, 0, 0 },
    { 1531, "CD_ESTIMATE_VALUE", "EstimateValue;Estimate;Estimate value", TVC_IMPORTO, 0, 0 },
    { 1540, "CD_AMORTISATION_TYPE", "AmortisationTypeId;Amrt. Type;Amortisation type", TVC_TESTO, 0,
        100 },
    { 1541, "CD_AMORTISATION_TYPE_DESCRIPTION",
        "AmortisationTypeDescription;Amrt. Description;Amortisation description", TVC_TESTO, 0, 0 },
    { 1542, "CD_AMORTISATION_MONTHFIRSYEAR",
        "AmortisationMonthFirstYear;Month 1.Year;Amortisation month first year", TVC_NUMERO,
        ColumnDef::Decimals0, 0 },
    { 1543, "CD_AMORTISATION_PERC", "AmortisationPercentage;Amrt.%;Percentage amortisation",
        TVC_NUMERO, 0, 0 },
    { 1544, "CD_AMORTISATION_PERC2", "AmortisationPercentage2;Amrt.2 %;Percentage amortisation 2",
        TVC_NUMERO, 0, 0 },
    { 1545, "CD_AMORTISATION_AMOUNT", "AmortisationAmount;Amrt. Amount;Amortisation amount",
        TVC_IMPORTO, 0, 0 },
    { 1550, "CD_TRANSACTION_TYPE", "TransactionTypeId;Type;Transaction's type", TVC_TESTO, 0, 100 },
    { 1551, "CD_TRANSACTION_TYPE_DESCRIPTION",
        "TransactionTypeDescription;Transaction type Description;Transaction type description",
        TVC_TESTO, 0, 0 },
    { 1560, "CD_SERIALNUMBER", "SerialNumber;Serial;Serial number", TVC_TESTO, 0, 0 },
    { 1561, "CD_DATE_GUARANTEE", "WarrantyDate;Warranty;Warranty date", TVC_DATA, 0, 0 },
    { 1570, "CD_REFERENCE_AMOUNT", "ReferenceAmount;Reference;Reference amount", TVC_IMPORTO, 0,
        0 },
};

} // namespace

// The base class gets the catalogue's name and the count; all that is specific to the id comes
// from the definitions.
FAssetsColumns::FAssetsColumns(TextId id, int count)
    : ColumnDef("FAssetsColumns", count)
{
    setFromDefinitions(definitions, int(id));
}

TipoColonna FAssetsColumns::CreateColonna(TextId id, const DatiBaseCartella& datiBase,
    ColumnStyles extraStili, int larghezza, const QString& patternIntestazione)
{
    // The definition object is a temporary that serves this one column and is gone after the
    // statement.
    return FAssetsColumns(id, -1).Create(datiBase, extraStili, larghezza, patternIntestazione);
}

// With the ids 1501, 1502 and 1504 and a view that already holds 1501, only 1504 is appended: 1501
// is present and 1502 has no definition.
void FAssetsColumns::AddColonne(KDTabDati* tabella, const QList<int>& ids, ColonnaList& vista)
{
    if (!tabella)
        return;
    const DatiBaseCartella& datiBase = tabella->GetDatiBaseCartella();
    for (int id : ids) {
        // The check reads the view as it grows, so an id listed twice in ids is also added just
        // once, and a column already there keeps its place and settings.
        if (vista.NcdExist(id))
            continue;
        // No extra styles, a width of 0 and an empty heading pattern are passed, so the caller has
        // to adjust the appended columns if it wants anything special.
        const TipoColonna colonna
            = CreateColonna(TextId(id), datiBase, ColumnStyles(), 0, QString());
        // An empty default column means the catalogue does not define the id.
        if (colonna.GetNrCampoDati() == id)
            vista.append(colonna);
    }
}
