// The JSON objects that make up an invoice of the journal.
#include "kivapp/invoices/journalinvoices.h"

#include "base/tables/tiporiga.h"
#include "kivapp/invoices/invoicecolumns.h"
#include "kivapp/invoices/invoicemarkup.h"
#include "kivapp/invoices/jsoninvoice.h"
#include "system/cdate.h"
#include "system/jsonfigures.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <iterator>

using JI = JSonInvoice;
using IC = InvoiceColumns;
using IM = InvoiceMarkup;

namespace {

// Pairs each address component of a markup with its JSON key. The customer and the shipping
// address both walk this table, so an entry added here reaches both.
const QPair<const char*, const char*> addressComponents[] = {
    { IM::MARKUP_ADDRESS_FIRST_NAME, JI::LABEL_FIRST_NAME },
    { IM::MARKUP_ADDRESS_LAST_NAME, JI::LABEL_LAST_NAME },
    { IM::MARKUP_ADDRESS_BUSINESS_NAME, JI::LABEL_BUSINESS_NAME },
    { IM::MARKUP_ADDRESS_STREET1, JI::LABEL_ADDRESS1 },
    { IM::MARKUP_ADDRESS_STREET2, JI::LABEL_ADDRESS2 },
    { IM::MARKUP_ADDRESS_STREET3, JI::LABEL_ADDRESS3 },
    { IM::MARKUP_ADDRESS_POSTAL_CODE, JI::LABEL_POSTAL_CODE },
    { IM::MARKUP_ADDRESS_CITY, JI::LABEL_CITY },
    { IM::MARKUP_ADDRESS_STATE, JI::LABEL_STATE },
    { IM::MARKUP_ADDRESS_COUNTRY, JI::LABEL_COUNTRY },
};

// The keys of the own address, in the order of the journal's list.
const char* const ownAddressKeys[]
    = { JI::LABEL_COURTESY, JI::LABEL_BUSINESS_NAME, JI::LABEL_FIRST_NAME, JI::LABEL_LAST_NAME,
          JI::LABEL_ADDRESS1, JI::LABEL_ADDRESS2, JI::LABEL_POSTAL_CODE, JI::LABEL_CITY,
          JI::LABEL_STATE, JI::LABEL_COUNTRY, JI::LABEL_WEB, JI::LABEL_EMAIL, JI::LABEL_PHONE,
          JI::LABEL_MOBILE, JI::LABEL_FAX, JI::LABEL_FISCAL_NUMBER, JI::LABEL_VAT_NUMBER };

// Several markups for the same thing become one text: "A" and "B" give "A, B".
QString joined(const QStringList& list)
{
    return list.join(QStringLiteral(", "));
}

} // namespace

// The payment term is the one thing set here, the totals being added when the invoice is computed.
// The key is present in every result, with an empty text when there is no invoice number or no
// such markup.
QJsonObject JournalInvoices::GetInfoBilling(const QString&, const QString& invoice)
{
    QJsonObject billing;
    QString term;
    if (!invoice.isEmpty())
        term = joined(markups.GetMarkups(invoice, IM::MARKUP_PAYMENT_TERM, QString(), QString()));
    billing.insert(QLatin1String(JI::LABEL_PAYMENT_TERM), term.isNull() ? QString("") : term);
    return billing;
}

// Builds the address in two layers: the customer info stored in the counterparty row, then the
// invoice's address markups on top. A markup that gives just the city replaces the city and leaves
// the street of the counterparty in place. An empty account or invoice skips its layer.
QJsonObject JournalInvoices::GetInfoCustomer(const QString& account, const QString& invoice)
{
    QJsonObject customer;
    if (!account.isEmpty()) {
        QString content;
        if (GetObjectContent(content, account, QString(), RowTypeToString(Counterparty), QString())
            != -1)
            customer = ConvertStringToJson(content)
                           .value(QLatin1String(JI::LABEL_CUSTOMER_INFO))
                           .toObject();
    }
    // Asking with an empty component tells whether the invoice has an address markup at all before
    // the components are tried one by one.
    if (!invoice.isEmpty()
        && !markups.GetMarkups(invoice, IM::MARKUP_ADDRESS, QString(), QString()).isEmpty()) {
        for (const auto& c : addressComponents) {
            const QStringList values = markups.GetMarkups(
                invoice, IM::MARKUP_ADDRESS, QString::fromLatin1(c.first), QString());
            if (!values.isEmpty())
                customer.insert(QLatin1String(c.second), joined(values));
        }
    }
    return customer;
}

// Unlike the customer address, nothing is taken from the counterparty: once the invoice has a
// shipping markup, the flag turns true and the object holds just the components the markups give.
QJsonObject JournalInvoices::GetInfoShipping(const QString&, const QString& invoice)
{
    QJsonObject shipping;
    shipping.insert(QLatin1String(JI::LABEL_DIFFERENT_SHIPPING_ADDRESS), false);
    if (invoice.isEmpty()
        || markups.GetMarkups(invoice, IM::MARKUP_SHIPPING_ADDRESS, QString(), QString()).isEmpty())
        return shipping;
    shipping.insert(QLatin1String(JI::LABEL_DIFFERENT_SHIPPING_ADDRESS), true);
    for (const auto& c : addressComponents) {
        const QStringList values = markups.GetMarkups(
            invoice, IM::MARKUP_SHIPPING_ADDRESS, QString::fromLatin1(c.first), QString());
        if (!values.isEmpty())
            shipping.insert(QLatin1String(c.second), joined(values));
    }
    return shipping;
}

QJsonObject JournalInvoices::GetInfoSupplier()
{
    QJsonObject supplier;
    // Entries and keys match by position, so the order of ownAddress and ownAddressKeys must
    // change together. The loop stops at the shorter of the two, and empty entries leave their key
    // out.
    for (int i = 0; i < ownAddress.size() && i < int(std::size(ownAddressKeys)); ++i)
        if (!ownAddress.at(i).isEmpty())
            supplier.insert(QLatin1String(ownAddressKeys[i]), ownAddress.at(i));
    return supplier;
}

QJsonArray JournalInvoices::GetInfoNote(const QString& invoice)
{
    QJsonArray notes;
    if (invoice.isEmpty())
        return notes;
    for (const InvoiceMarkupEntry& e : markups.Entries()) {
        // Part 1 of an entry names the kind of markup; an entry without that part yields an empty
        // text and is passed over. Notes keep the order of the entries.
        if (e.invoice != invoice || e.parts.value(1) != QLatin1String(IM::MARKUP_NOTE))
            continue;
        QJsonObject note;
        note.insert(QLatin1String(JI::LABEL_DESCRIPTION), e.description);
        note.insert(QLatin1String(JI::LABEL_DATE), CDate::ToIsoDate(e.date));
        note.insert(QLatin1String(JI::LABEL_ORIGIN_ROW), e.originRow);
        note.insert(QLatin1String(JI::LABEL_ORIGIN_TABLE), e.originTable);
        notes.append(note);
    }
    return notes;
}

QJsonObject JournalInvoices::GetInfoParam(const QString& invoice)
{
    QJsonObject parameters;
    if (invoice.isEmpty())
        return parameters;
    // Part 2 is the parameter's name and the description its value. An entry without part 2 is
    // skipped, as it has no key to be stored under; when a name occurs twice, the later entry
    // wins.
    for (const InvoiceMarkupEntry& e : markups.Entries())
        if (e.invoice == invoice && e.parts.value(1) == QLatin1String(IM::MARKUP_PARAM)
            && e.parts.contains(2))
            parameters.insert(e.parts.value(2), e.description);
    return parameters;
}

// Collects the JSON objects of one row type for an account and invoice, in row order. A row counts
// when its JSON has a key named after the type, which is how the row builders wrap their objects.
// An empty account gives an empty array.
QJsonArray JournalInvoices::rowObjects(const QString& account, const QString& invoice, RowType type)
{
    QJsonArray objects;
    if (account.isEmpty())
        return objects;
    const QString name = RowTypeToString(type);
    const auto take = [&](const TipoRiga& r) {
        const QJsonObject content = ConvertStringToJson(r.CampoDatiGetString(IC::CD_JSONDATA));
        if (content.contains(name))
            objects.append(content.value(name));
    };
    // The groups can be used while the index covers every row; their key has an empty index part,
    // so it stands for all rows of the type. If the counts differ, the scan below finds the same
    // rows by comparing the columns.
    if (indexedRows == rows.count()) {
        for (int position : rowGroups.value(rowKey(account, invoice, name, QString())))
            take(*rows.listaRighe[size_t(position)]);
        return objects;
    }
    for (const auto& r : rows.listaRighe) {
        if (r->CampoDatiGetString(IC::CD_OBJECTTYPE) != name
            || r->CampoDatiGetString(IC::CD_REFINVOICE) != invoice
            || r->CampoDatiGetString(IC::CD_REFCOUNTERPARTY) != account)
            continue;
        take(*r);
    }
    return objects;
}

QJsonArray JournalInvoices::GetInvoiceLineItems(const QString& account, const QString& invoice)
{
    return rowObjects(account, invoice, InvoiceLineItem);
}

QJsonArray JournalInvoices::GetInvoiceTransactions(const QString& account, const QString& invoice)
{
    return rowObjects(account, invoice, Transaction);
}

// Text that does not parse, or is no object, adds a message to `errors` and gives an empty object,
// which callers treat as no content. Empty text gives the same result without a message, since
// rows may have no JSON. Each call on the same bad text adds its message again.
QJsonObject JournalInvoices::ConvertStringToJson(const QString& text)
{
    if (text.isEmpty())
        return QJsonObject();
    QJsonParseError error;
    JsonFigures figures;
    const QJsonDocument document = JsonFigures::Parse(text.toUtf8(), &error, figures);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        // A valid document that is no object gets the parser's own text too
        // ("no error occurred").
        errors.append(TipoMessaggio(error.errorString(), QString(), nullptr, nullptr, -1, 0));
        return QJsonObject();
    }
    // Numbers as the number texts they write (the invoice's own form).
    return figures.WithFiguresAsText(document.object()).toObject();
}

// An empty object becomes an empty text rather than "{}", matching ConvertStringToJson, which
// turns empty text back into an empty object, and letting callers test the cell with isEmpty.
QString JournalInvoices::ConvertJsonToString(const QJsonObject& object)
{
    if (object.isEmpty())
        return QString();
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}
