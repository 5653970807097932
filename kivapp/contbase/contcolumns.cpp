/*
 * Holds a catalogue of ready-made accounting columns and turns an entry into a table column. The
 * constructor looks the id up and fills the definition through setColumn; Create refuses a
 * definition that matched no entry and leaves the rest to ColumnDef. The two static CreateColonna
 * functions build a temporary definition for one call: one moves the column to a field number the
 * table chooses, the other keeps the id but accepts styles, a width and a header pattern.
 */
#include "kivapp/contbase/contcolumns.h"

ContColumns::ContColumns(TextId id, int count)
    : ColumnDef("ContColumns", count)
{
    // There is no default case: an unknown id passes through without a setColumn call, and the
    // negative field number it leaves is what Create and CreateColonna test. A value added to
    // TextId therefore needs a case here too, or its columns come out invalid.
    switch (id) {
    case CD_GENERAL_GRUPPO:
        setColumn(
            id, "CD_GENERAL_GRUPPO", "Group; Group; Group name", TVC_TESTO, ColumnStyles(0x1), 100);
        break;
    case CD_GENERAL_CONTO:
        setColumn(id, "CD_GENERAL_CONTO", "Account;Account;Account number", TVC_TESTO,
            ColumnStyles(0x1), 125);
        break;
    case CD_GENERAL_COD_IVA:
        setColumn(id, "CD_GENERAL_COD_IVA", "VatCode;VAT code;VAT/Sales tax code", TVC_TESTO,
            ColumnStyles(0x1), 125);
        break;
    case CD_GENERAL_DESCRIPTION:
        setColumn(id, "CD_GENERAL_DESCRIPTION", "Description;Description", TVC_TESTO,
            ColumnStyles(0x1), 600);
        break;
    case CD_GENERAL_RAGR_GR0:
        setColumn(
            id, "CD_GENERAL_RAGR_GR0", "Gr;Gr;Belongs to group", TVC_TESTO, ColumnStyles(0x1), 100);
        break;
    case CD_GENERAL_DISABLE:
        setColumn(id, "CD_GENERAL_DISABLE", "Disable;Disable;Disable account or group", TVC_TESTO,
            ColumnStyles(0x21), 100);
        break;
    case CD_GENERAL_SIGLA_DIVISA:
        setColumn(id, "CD_GENERAL_SIGLA_DIVISA", "Currency;Currency;Currency", TVC_TESTO,
            ColumnStyles(0x1), 125);
        break;
    case CD_GENERAL_ITEM_ID:
        setColumn(id, "CD_GENERAL_ITEM_ID", "ItemsId;Item;Items Id", TVC_TESTO,
            ColumnStyles(0x40021), 150);
        break;
    case CD_GENERAL_ITEM_UNITREF:
        setColumn(id, "CD_GENERAL_ITEM_UNITREF", "ReferenceUnit;Unit;Reference unit", TVC_TESTO,
            ColumnStyles(0x20021), 100);
        break;
    case CD_GENERAL_QUANTITY_BEGIN:
        // Quantities and unit prices share one style and a width of 125, here and in the current,
        // cost and selling entries below; the value columns use the plain 0x1 and twice the width.
        setColumn(id, "CD_GENERAL_QUANTITY_BEGIN", "QuantityBegin;Begin Qt.;Begin quantity",
            TVC_IMPORTO, ColumnStyles(0x1001021), 125);
        break;
    case CD_GENERAL_PRICE_BEGIN:
        setColumn(id, "CD_GENERAL_PRICE_BEGIN", "UnitPriceBegin;Price Begin;Begin unit price",
            TVC_IMPORTO, ColumnStyles(0x1001021), 125);
        break;
    case CD_GENERAL_VALUE_BEGIN:
        setColumn(id, "CD_GENERAL_VALUE_BEGIN", "ValueBegin;Value.Begin;Value begin", TVC_IMPORTO,
            ColumnStyles(0x1), 250);
        break;
    case CD_GENERAL_EXCHANGE_BEGIN:
        // An exchange rate is a TVC_NUMERO, not a TVC_IMPORTO like the amounts around it; the
        // current rate below must match it.
        setColumn(id, "CD_GENERAL_EXCHANGE_BEGIN", "ExchangeBegin;Exch. begin;Exchange begin",
            TVC_NUMERO, ColumnStyles(0x2001), 250);
        break;
    case CD_GENERAL_VALUE_BEGIN_CURRENCY:
        setColumn(id, "CD_GENERAL_VALUE_BEGIN_CURRENCY",
            "ValueBeginCurrency;V. begin currency;Value begin currecy", TVC_IMPORTO,
            ColumnStyles(0x1), 250);
        break;
    case CD_GENERAL_QUANTITY_CURRENT:
        setColumn(id, "CD_GENERAL_QUANTITY_CURRENT", "QuantityCurrent;Current Qt.;Current quantity",
            TVC_IMPORTO, ColumnStyles(0x1001021), 125);
        break;
    case CD_GENERAL_PRICE_CURRENT:
        setColumn(id, "CD_GENERAL_PRICE_CURRENT",
            "UnitPriceCurrent;Price Current;Current unit price", TVC_IMPORTO,
            ColumnStyles(0x1001021), 125);
        break;
    case CD_GENERAL_VALUE_CURRENT:
        setColumn(id, "CD_GENERAL_VALUE_CURRENT", "ValueCurrent;Value Current;Value current",
            TVC_IMPORTO, ColumnStyles(0x1), 250);
        break;
    case CD_GENERAL_EXCHANGE_CURRENT:
        setColumn(id, "CD_GENERAL_EXCHANGE_CURRENT", "ExchangeCurrent;Exchange;Exchange current",
            TVC_NUMERO, ColumnStyles(0x2001), 250);
        break;
    case CD_GENERAL_VALUE_CURRENT_CURRENCY:
        setColumn(id, "CD_GENERAL_VALUE_CURRENT_CURRENCY",
            "CurrencyCurrentValue;Currency V.;Currency current value", TVC_IMPORTO,
            ColumnStyles(0x1), 250);
        break;
    case CD_GENERAL_ITEM_COST:
        setColumn(id, "CD_GENERAL_ITEM_COST", "Cost;Cost;Product cost", TVC_IMPORTO,
            ColumnStyles(0x1001021), 125);
        break;
    case CD_GENERAL_ITEM_SELLINPRICE:
        setColumn(id, "CD_GENERAL_ITEM_SELLINPRICE", "SellingPrice;Selling;Selling price",
            TVC_IMPORTO, ColumnStyles(0x1001021), 125);
        break;
    case CD_GENERAL_INVOICE_PRINTED:
        setColumn(id, "CD_GENERAL_INVOICE_PRINTED", "InvoicePrinted;Printed;Invoice printed",
            TVC_TESTO, ColumnStyles(0x21), 100);
        break;
    case CD_GENERAL_DATA_EXPECTED:
        setColumn(id, "CD_GENERAL_DATA_EXPECTED", "DateExpected;Expected;Date expected", TVC_DATA,
            ColumnStyles(0x21), 0);
        break;
    case CD_GENERAL_ITEM_QUANTITY:
        setColumn(id, "CD_GENERAL_ITEM_QUANTITY", "Quantity;Qt.;Quantity", TVC_IMPORTO,
            ColumnStyles(0x1001021), 125);
        break;
    case CD_GENERAL_ITEM_UNITPRICE:
        setColumn(id, "CD_GENERAL_ITEM_UNITPRICE", "UnitPrice;Unit/Price;Unit price", TVC_IMPORTO,
            ColumnStyles(0x1001021), 125);
        break;
    }
}

TipoColonna ContColumns::Create(const DatiBaseCartella& datiBase, ColumnStyles extraStili,
    int larghezzaColonna, const QString& patternIntestazione) const
{
    if (nrCampoDati < 0)
        return TipoColonna(false);
    return ColumnDef::Create(datiBase, extraStili, larghezzaColonna, patternIntestazione);
}

// Places a catalogue column at a field number of the table's own: CD_GENERAL_CONTO with ncd 3 is
// first defined at 1501, then moved to 3, keeping its texts, type, style and width. A negative ncd
// gives the invalid column, since Create tests the number after the move.
TipoColonna ContColumns::CreateColonna(int ncd, TextId id, const DatiBaseCartella& datiBase)
{
    ContColumns def(id, -1);
    // Only a known id is moved. Without the test an unknown id would swap its -1 for ncd, pass the
    // check in Create and yield a column nothing has defined.
    if (def.nrCampoDati >= 0)
        def.nrCampoDati = ncd;
    return def.Create(datiBase, ColumnStyles(), 0, QString());
}

TipoColonna ContColumns::CreateColonna(TextId id, const DatiBaseCartella& datiBase,
    ColumnStyles extraStili, int larghezza, const QString& patternIntestazione)
{
    // The field number stays the id, so CD_GENERAL_GRUPPO lands at 1500; a table that needs
    // another position uses the other overload.
    return ContColumns(id, -1).Create(datiBase, extraStili, larghezza, patternIntestazione);
}
