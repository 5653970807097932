#pragma once

#include "base/tables/columndef.h"

#include <QList>

class ColonnaList;
class KDTabDati;

// The columns only the fixed-asset register has, 1500 to 1570. The numbers
// between them carry no definition: the journal keeps the increase and
// decrease of each variation in some of them as row data.
class FAssetsColumns : public ColumnDef
{
public:
    enum TextId {
        CD_VALUE_BEGIN = 1500,
        CD_PURCHASE_VARIATION = 1501,
        CD_PURCHASE_VALUE = 1504,
        CD_HISTORICAL_VARIATION = 1505,
        CD_HISTORICAL_VALUE = 1508,
        CD_BOOK_VARIATION = 1509,
        CD_BOOK_VALUE = 1512,
        CD_FISCAL_VARIATION = 1513,
        CD_FISCAL_VALUE = 1516,
        CD_RESIDUAL_VALUE = 1530,
        CD_ESTIMATE_VALUE = 1531,
        CD_AMORTISATION_TYPE = 1540,
        CD_AMORTISATION_TYPE_DESCRIPTION = 1541,
        CD_AMORTISATION_MONTHFIRSYEAR = 1542,
        CD_AMORTISATION_PERC = 1543,
        CD_AMORTISATION_PERC2 = 1544,
        CD_AMORTISATION_AMOUNT = 1545,
        CD_TRANSACTION_TYPE = 1550,
        CD_TRANSACTION_TYPE_DESCRIPTION = 1551,
        CD_SERIALNUMBER = 1560,
        CD_DATE_GUARANTEE = 1561,
        CD_REFERENCE_AMOUNT = 1570,
    };

    // An id without a definition keeps field number -1 and an empty text.
    FAssetsColumns(TextId id, int count);

    int GetNrCampoDati() const { return nrCampoDati; }

    static TipoColonna CreateColonna(TextId id, const DatiBaseCartella& datiBase,
        ColumnStyles extraStili, int larghezza, const QString& patternIntestazione);
    // Appends the columns of the ids the view does not hold yet, in order,
    // built for the table's document; the table is not changed.
    static void AddColonne(KDTabDati* tabella, const QList<int>& ids, ColonnaList& vista);
};
