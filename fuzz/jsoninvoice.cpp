// Invoice JSON from outside: a layout add-on's or a file's text parsed and
// calculated, and the object texts of an invoice journal's rows (a book's
// table) put together and calculated as the journal does. The input's
// parts, separated by lines "----", are the texts: the first is also the
// invoice of the journal, the others its line items, transactions and
// counterparty in turn. Nothing may crash; a calculated invoice writes
// JSON that reads back, and calculates again without an error.
#include "fuzz/fuzzsupport.h"

#include "base/tables/tiporiga.h"
#include "kivapp/invoices/invoicecolumns.h"
#include "kivapp/invoices/journalinvoices.h"
#include "kivapp/invoices/jsoninvoice.h"

#include <QJsonArray>
#include <QList>

namespace {

using IC = InvoiceColumns;

QList<QByteArray> partsOf(const QByteArray& bytes)
{
    QList<QByteArray> parts;
    int from = 0;
    for (;;) {
        const int at = bytes.indexOf("\n----\n", from);
        if (at < 0 || parts.size() == 15) {
            parts.append(bytes.mid(from));
            return parts;
        }
        parts.append(bytes.mid(from, at - from));
        from = at + 6;
    }
}

void calculateAlone(const QByteArray& text)
{
    JSonInvoice invoice;
    if (!invoice.Parse(text))
        return;
    invoice.Calcola();
    const QString written = invoice.toJsonString(QJsonDocument::Compact);
    JSonInvoice again;
    if (!again.Parse(written))
        FuzzSupport::fail("jsoninvoice", QStringLiteral("calculated text does not read back"));
    again.Calcola();
    if (again.Error())
        FuzzSupport::fail("jsoninvoice", QStringLiteral("calculated text gives an error"));
    again.GetInvoiceNumber();
    again.GetCustomerNumber();
    again.GetInvoiceAmountToPay();
    again.GetDiscountAmount();
    again.GetDiscountPercent();
}

void calculateInJournal(const QList<QByteArray>& parts)
{
    static const JournalInvoices::RowType kinds[] = { JournalInvoices::InvoiceLineItem,
        JournalInvoices::Transaction, JournalInvoices::Counterparty };
    JournalInvoices journal(nullptr);
    for (int i = 0; i < parts.size(); ++i) {
        TipoRiga row;
        const JournalInvoices::RowType kind
            = i == 0 ? JournalInvoices::InvoiceDocument : kinds[(i - 1) % 3];
        row.CampoDatiSet(IC::CD_REFCOUNTERPARTY, QStringLiteral("1100"));
        if (kind != JournalInvoices::Counterparty)
            row.CampoDatiSet(IC::CD_REFINVOICE, QStringLiteral("1"));
        row.CampoDatiSet(IC::CD_OBJECTTYPE, JournalInvoices::RowTypeToString(kind));
        row.CampoDatiSet(IC::CD_OBJECTINDEX, QString::number(i));
        row.CampoDatiSet(IC::CD_JSONDATA, QString::fromUtf8(parts.at(i)));
        journal.rows.AddRiga(row, true);
    }
    journal.ContBase_AddRows_CalculateInvoices();
    journal.ContBase_AddRows_CalculateTotals();
    journal.GetInvoiceLineItems(QStringLiteral("1100"), QStringLiteral("1"));
    journal.GetInfoCustomer(QStringLiteral("1100"), QStringLiteral("1"));
    QString content;
    journal.GetObjectContent(content, QStringLiteral("1100"), QStringLiteral("1"),
        JournalInvoices::RowTypeToString(JournalInvoices::InvoiceDocument), QString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    if (size > 256 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const QList<QByteArray> parts = partsOf(bytes);
    calculateAlone(parts.first());
    calculateInJournal(parts);
    return 0;
}
