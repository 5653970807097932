#pragma once

#include "base/tables/columndef.h"

#include <QList>

class ColonnaList;
class DatiBaseCartella;
class KDTabDati;

// The columns of the invoice journal; the id is the field number.
class InvoiceColumns : public ColumnDef
{
public:
    enum TextId {
        CD_REFCOUNTERPARTY = 12000,
        CD_REFINVOICE = 12001,
        CD_OBJECTTYPE = 12002,
        CD_OBJECTINDEX = 12003,
        CD_JSONDATA = 12004,
        CD_DATE = 12005,
        CD_DESCRIPTION = 12006,
        CD_DEBITCURRENCY = 12007,
        CD_CREDITCURRENCY = 12008,
        CD_BALANCECURRENCY = 12009,
        CD_CURRENCY = 12010,
        CD_INVOICEEXPECTEDDATE = 12011,
        CD_INVOICEDUEDATE = 12012,
        CD_INVOICEDUEPERIOD = 12013,
        CD_INVOICEDAYSPASTDUE = 12014,
        CD_INVOICEPAYMENTDATE = 12015,
        CD_INVOICELASTREMINDER = 12016,
        CD_INVOICELASTREMINDERDATE = 12017,
        CD_STATUS = 12018,
    };

    // An id outside the list leaves an empty definition (field number -1).
    InvoiceColumns(TextId id, int count);

    static TipoColonna CreateColonna(TextId id, const DatiBaseCartella& datiBase,
        ColumnStyles extraStili, int larghezza, const QString& patternIntestazione);
    // Appends the columns of the ids that the view does not hold yet.
    static void AddColonne(KDTabDati* tabella, const QList<int>& ids, ColonnaList& vista);
};
