/*
 * Defines the invoice journal's columns in one table and builds real columns from it. The
 * constructor turns an id into a definition, CreateColonna turns that into a column for a given
 * document base, and AddColonne puts such columns into a view. The id serves as table position and
 * as field number at once.
 */
#include "kivapp/invoices/invoicecolumns.h"

#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"

#include <iterator>

namespace {

struct InvoiceColumn
{
    const char* key;
    // Three variants of the heading in one string, separated by semicolons.
    const char* text;
    TipoValoreCampo type;
};

// Subtracted from an id to get its row: 12009 gives 9, the tenth row, CD_BALANCECURRENCY. The enum
// must therefore stay without gaps and in the order of the table.
constexpr int first = InvoiceColumns::CD_REFCOUNTERPARTY;

// In id order from 12000.
const InvoiceColumn definitions[] = {
    { "CD_REFCOUNTERPARTY", "CounterpartyId;Counterparty Id;Counterparty Id", TVC_TESTO },
    { "CD_REFINVOICE", "Invoice;Invoice;Invoice", TVC_TESTO },
    { "CD_OBJECTTYPE", "ObjectType;Object Type;Object Type", TVC_TESTO },
    { "CD_OBJECTINDEX", "ObjectIndex;Object Index;Object Index", TVC_TESTO },
    { "CD_JSONDATA", "ObjectJSonData;Object Json Content;Object Json Content", TVC_TESTO },
    { "CD_DATE", "Date;Date;Date", TVC_DATA },
    { "CD_DESCRIPTION", "Description;Description;Description", TVC_TESTO },
    { "CD_DEBITCURRENCY", "Debit;Debit;Debit", TVC_IMPORTO },
    { "CD_CREDITCURRENCY", "Credit;Credit;Credit", TVC_IMPORTO },
    { "CD_BALANCECURRENCY", "Balance;Balance;Balance", TVC_IMPORTO },
    { "CD_CURRENCY", "Currency;Currency;Currency", TVC_TESTO },
    { "CD_INVOICEEXPECTEDDATE", "InvoiceExpectedDate;Inv.Expected Date;Invoice Expected Date",
        TVC_DATA },
    { "CD_INVOICEDUEDATE", "InvoiceDueDate;Inv.Due Date;Invoice Due Date", TVC_DATA },
    { "CD_INVOICEDUEPERIOD", "InvoiceDuePeriod;Inv.Due Period;Invoice Due Period", TVC_TESTO },
    { "CD_INVOICEDAYSPASTDUE", "InvoiceDaysPastDue;Inv.Due Days;Invoice Days Past Due", TVC_TESTO },
    { "CD_INVOICEPAYMENTDATE", "InvoicePaymentDate;Inv.Paym. Date;Invoice Payment Date", TVC_DATA },
    { "CD_INVOICELASTREMINDER", "InvoiceLastReminder;Last Reminder;Invoice Last Reminder",
        TVC_TESTO },
    { "CD_INVOICELASTREMINDERDATE",
        "InvoiceLastReminderDate; Last Reminder Date; Invoice Last Reminder Date", TVC_DATA },
    { "CD_STATUS", "Status;Status;Status", TVC_TESTO },
};

} // namespace

InvoiceColumns::InvoiceColumns(TextId id, int count)
    : ColumnDef("InvoiceColumns", count)
{
    const int index = int(id) - first;
    // Leaves before setColumn, so the definition stays empty; AddColonne relies on this to
    // recognise unknown ids.
    if (index < 0 || index >= int(std::size(definitions)))
        return;
    const InvoiceColumn& d = definitions[index];
    // The JSON column holds whole documents: no length limit, and editable.
    const ColumnStyles styles = id == CD_JSONDATA ? ColumnStyles(SystemColumn | NoMaxLength)
                                                  : ColumnStyles(SystemColumn | Protected);
    setColumn(int(id), d.key, d.text, d.type, styles, 0);
}

TipoColonna InvoiceColumns::CreateColonna(TextId id, const DatiBaseCartella& datiBase,
    ColumnStyles extraStili, int larghezza, const QString& patternIntestazione)
{
    return InvoiceColumns(id, -1).Create(datiBase, extraStili, larghezza, patternIntestazione);
}

// The view keeps the order of the ids, new columns going to its end. Without a table the view is
// left as it is.
void InvoiceColumns::AddColonne(KDTabDati* tabella, const QList<int>& ids, ColonnaList& vista)
{
    if (!tabella)
        return;
    const DatiBaseCartella& datiBase = tabella->GetDatiBaseCartella();
    for (int id : ids) {
        // Tested against the growing view, so an id listed twice is also added once.
        if (vista.NcdExist(id))
            continue;
        const TipoColonna colonna
            = CreateColonna(TextId(id), datiBase, ColumnStyles(), 0, QString());
        // An id outside the table, such as 12019, yields a column with field number -1, which
        // differs from the id and is dropped.
        if (colonna.GetNrCampoDati() == id)
            vista.append(colonna);
    }
}
