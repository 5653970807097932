// Look-ups over the rows of the invoice journal and the printed-invoice mark.
#include "kivapp/invoices/journalinvoices.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/clientifornitorigiornale.h"
#include "kivapp/invoices/invoicecolumns.h"
#include "system/langmodule.h"

using IC = InvoiceColumns;

namespace {
// Both numbers must agree with those used for loading, where the printed mark is read from the
// column of the same number and put into the invoice JSON.
constexpr int ncdDocInvoice = 1031;
constexpr int ncdInvoicePrinted = 1033;
} // namespace

// Returns the position of the first row that matches, or -1. An empty index accepts any object
// index, whereas an empty account or invoice matches only rows where that column is empty, as with
// counterparty rows. A position is good only until the rows are sorted or rebuilt.
int JournalInvoices::GetRow(
    const QString& account, const QString& invoice, const QString& type, const QString& index) const
{
    if (type.isEmpty())
        return -1;
    // The index counts only if it covers every row. It does while rows come in through appendRow;
    // after the final sort it is emptied and the walk below gives the same kind of answer, the
    // first match in order.
    if (indexedRows == rows.count())
        return rowIndex.value(rowKey(account, invoice, type, index), -1);
    for (int i = 0; i < rows.count(); ++i) {
        const TipoRiga& r = *rows.listaRighe[size_t(i)];
        if (r.CampoDatiGetString(IC::CD_REFCOUNTERPARTY) == account
            && r.CampoDatiGetString(IC::CD_REFINVOICE) == invoice
            && r.CampoDatiGetString(IC::CD_OBJECTTYPE) == type
            && (index.isEmpty() || r.CampoDatiGetString(IC::CD_OBJECTINDEX) == index))
            return i;
    }
    return -1;
}

// The return value and the content say different things: -1 means that there is no such row, while
// a valid position with empty content means that the row has no JSON under its type.
int JournalInvoices::GetObjectContent(QString& content, const QString& account,
    const QString& invoice, const QString& type, const QString& index)
{
    content.clear();
    const int position = GetRow(account, invoice, type, index);
    if (position < 0)
        return -1;
    const QString json = rows.listaRighe[size_t(position)]->CampoDatiGetString(IC::CD_JSONDATA);
    if (!json.isEmpty()) {
        // Only the object below the type key is handed out, without the wrapper added when the row
        // was built.
        const QJsonObject inner = ConvertStringToJson(json).value(type).toObject();
        if (!inner.isEmpty())
            content = ConvertJsonToString(inner);
    }
    return position;
}

// The set only filters out repeats; the list keeps the order of first appearance, which is the
// order in which the counterparty rows are added.
QStringList JournalInvoices::GetMapCustomers() const
{
    QStringList ids;
    QSet<QString> seen;
    for (const auto& r : rows.listaRighe) {
        const QString id = r->CampoDatiGetString(IC::CD_REFCOUNTERPARTY);
        if (!id.isEmpty() && !seen.contains(id)) {
            seen.insert(id);
            ids << id;
        }
    }
    return ids;
}

// Rows of all types count, so an invoice known only through transactions is included, and so is
// the opening balance marker if a row carries it.
QSet<QString> JournalInvoices::GetMapInvoices() const
{
    QSet<QString> invoices;
    for (const auto& r : rows.listaRighe) {
        const QString invoice = r->CampoDatiGetString(IC::CD_REFINVOICE);
        if (!invoice.isEmpty())
            invoices.insert(invoice);
    }
    return invoices;
}

QSet<QString> JournalInvoices::GetMapOpenings() const
{
    QSet<QString> openings;
    const QString opening = QLatin1String(ClientiFornitoriGiornale::INVOICE_OPENBALANCE);
    const QString transaction = RowTypeToString(Transaction);
    for (const auto& r : rows.listaRighe) {
        const QString id = r->CampoDatiGetString(IC::CD_REFCOUNTERPARTY);
        // Both the invoice reference and the status must hold the opening marker, and the row must
        // be a transaction. A match in just one of the two columns is not enough.
        if (!id.isEmpty() && r->CampoDatiGetString(IC::CD_OBJECTTYPE) == transaction
            && r->CampoDatiGetString(IC::CD_REFINVOICE) == opening
            && r->CampoDatiGetString(IC::CD_STATUS) == opening)
            openings.insert(id);
    }
    return openings;
}

// Removes a single leading point, comma or semicolon: ;2000 becomes 2000, while an id without such
// a sign comes back unchanged.
QString JournalInvoices::FormatCustomerId(const QString& id)
{
    if (id.startsWith(QLatin1Char('.')) || id.startsWith(QLatin1Char(','))
        || id.startsWith(QLatin1Char(';')))
        return id.mid(1);
    return id;
}

QString JournalInvoices::GetLanguage() const
{
    QString language = QStringLiteral("en");
    if (document && document->LangCurrent())
        language = document->LangCurrent()->LocaleName();
    // A locale name such as de_CH is cut to de; names of up to three characters pass as they are.
    if (language.size() >= 4)
        language = language.left(2);
    return language;
}

// Sets the printed mark on one row per invoice and clears it on the invoice's other rows. The
// checks that return false all come before the first view notification, so a begin is never left
// without its end.
bool JournalInvoices::ContBase_UpdatePrintedInvoiceField(const QStringList& invoices)
{
    ContBase* accounting = document ? dynamic_cast<ContBase*>(document->GetKivAction()) : nullptr;
    if (invoices.isEmpty() || !accounting || !accounting->tabMov)
        return false;
    KDTabDati* table = accounting->tabMov;
    const RigaList* tableRows = table->GetRigheMap(KDTabDati::ListaBase);
    if (tableRows->count() == 0)
        return false;
    const QSet<QString> wanted(invoices.begin(), invoices.end());
    table->NotifyViewBeginAllDataChange();
    QSet<QString> marked;
    RigaList changed;
    for (const auto& r : tableRows->listaRighe) {
        // Protected rows are passed over before anything else, so they are neither changed nor
        // counted as the row that bears the mark.
        if (r->protezione != TipoRiga::NonProtetta)
            continue;
        const QString invoice = r->CampoDatiGetString(ncdDocInvoice);
        if (!wanted.contains(invoice))
            continue;
        // The first unprotected row of an invoice gets 1, the following ones an empty mark. If
        // three rows hold empty, 1 and 1, they end up as 1, empty and empty.
        const QString mark = marked.contains(invoice) ? QString() : QStringLiteral("1");
        if (r->CampoDatiGetString(ncdInvoicePrinted) != mark) {
            // The change is made on a copy and collected; the table's own rows are left alone
            // during the loop, and all changes go through one modify call with undo.
            TipoRiga copy(*r);
            copy.CampoDatiSet(ncdInvoicePrinted, mark);
            changed.AddRiga(copy, false);
        }
        if (!mark.isEmpty())
            marked.insert(invoice);
    }
    document->TabDatiRigheModifyConUndoEConNotify(table, changed, false, true, nullptr);
    table->NotifyViewEndAllDataChange(false);
    document->SetModified(true);
    return true;
}
