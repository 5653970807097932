#pragma once

#include "base/tables/columndef.h"

// The accounting columns several tables share, so that the same column looks
// the same in every table. The field number of a definition is its id; the
// tables place the columns at field numbers of their own.
class ContColumns : public ColumnDef
{
public:
    enum TextId {
        CD_GENERAL_GRUPPO = 1500,
        CD_GENERAL_CONTO = 1501,
        CD_GENERAL_COD_IVA = 1502,
        CD_GENERAL_DESCRIPTION = 1503,
        CD_GENERAL_RAGR_GR0 = 1504,
        CD_GENERAL_DISABLE = 1505,
        CD_GENERAL_SIGLA_DIVISA = 1506,
        CD_GENERAL_ITEM_ID = 1507,
        CD_GENERAL_ITEM_UNITREF = 1508,
        CD_GENERAL_QUANTITY_BEGIN = 1509,
        CD_GENERAL_PRICE_BEGIN = 1510,
        CD_GENERAL_VALUE_BEGIN = 1511,
        CD_GENERAL_EXCHANGE_BEGIN = 1512,
        CD_GENERAL_VALUE_BEGIN_CURRENCY = 1513,
        CD_GENERAL_QUANTITY_CURRENT = 1514,
        CD_GENERAL_PRICE_CURRENT = 1515,
        CD_GENERAL_VALUE_CURRENT = 1516,
        CD_GENERAL_EXCHANGE_CURRENT = 1517,
        CD_GENERAL_VALUE_CURRENT_CURRENCY = 1518,
        CD_GENERAL_ITEM_COST = 1519,
        CD_GENERAL_ITEM_SELLINPRICE = 1520,
        CD_GENERAL_INVOICE_PRINTED = 1521,
        CD_GENERAL_DATA_EXPECTED = 1522,
        CD_GENERAL_ITEM_QUANTITY = 1523,
        CD_GENERAL_ITEM_UNITPRICE = 1524,
    };

    // An id outside the catalogue gives a definition with field number -1.
    ContColumns(TextId id, int count);

    // An id outside the catalogue gives the invalid column.
    TipoColonna Create(const DatiBaseCartella& datiBase, ColumnStyles extraStili,
        int larghezzaColonna, const QString& patternIntestazione) const override;

    // The column of the definition at the given field number, as declared.
    static TipoColonna CreateColonna(int ncd, TextId id, const DatiBaseCartella& datiBase);
    static TipoColonna CreateColonna(TextId id, const DatiBaseCartella& datiBase,
        ColumnStyles extraStili, int larghezza, const QString& patternIntestazione);
};
