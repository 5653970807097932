/*
 * Holds an invoice as a JSON tree, reads it from text, writes it back and gives typed access to
 * its fields. Parse() drops the state of the previous document, fills either the tree or the error
 * list, and then derives the rounding rule kept in the context. Getters look their value up in the
 * tree at each call and setters replace the changed branch, so no field is cached. While there are
 * errors, toJsonString() gives out these instead of the tree.
 */
#include "kivapp/invoices/jsoninvoice.h"

#include "kivapp/invoices/jsondiscount.h"
#include "kivapp/invoices/jsoninvoiceaddress.h"
#include "kivapp/invoices/jsoninvoiceitem.h"
#include "system/jsonfigures.h"

#include <QJsonParseError>
#include <QLocale>
#include <QStringList>

namespace {

// The code is a fixed word such as json_parse_error; the reason is the readable text with line and
// column.
QJsonObject errorObject(const QString& code, const QString& reason)
{
    QJsonObject error;
    error.insert(QStringLiteral("error"), code);
    error.insert(QStringLiteral("reason"), reason);
    return error;
}

// A missing key or a value of another type gives an empty object, so calls can be nested and a
// lookup in the result finds nothing.
QJsonObject objectOf(const QJsonObject& parent, const char* key)
{
    return parent.value(QLatin1String(key)).toObject();
}

} // namespace

JSonInvoice::JSonInvoice()
{
    m_object.insert(QLatin1String(LABEL_VERSION), QLatin1String(VERSION));
    m_object.insert(QLatin1String(LABEL_TYPE), QLatin1String(TYPE_INVOICE));
}

JSonInvoice::JSonInvoice(const QString& json)
{
    Parse(json);
}

JSonInvoice::JSonInvoice(QJsonObject object)
    : m_object(std::move(object))
{
    // The order matters: InitInvoiceContext() tests for an empty object, and after the two inserts
    // below the object is no longer empty.
    InitInvoiceContext();
    m_object.insert(QLatin1String(LABEL_VERSION), QLatin1String(VERSION));
    m_object.insert(QLatin1String(LABEL_TYPE), QLatin1String(TYPE_INVOICE));
}

bool JSonInvoice::Parse(const QString& json)
{
    return Parse(json.toUtf8());
}

bool JSonInvoice::Parse(const QByteArray& json)
{
    // What the previous document left goes first, so that a failed parse does not keep its errors
    // or its rounding.
    m_context.Clear();
    m_errors = QJsonArray();
    m_invalidNumbers.clear();
    QJsonParseError error;
    JsonFigures figures;
    const QJsonDocument document = JsonFigures::Parse(json, &error, figures);
    if (error.error != QJsonParseError::NoError) {
        // The old tree goes as well: the invoice number then reads as empty and the totals as
        // zero.
        m_object = QJsonObject();
        const QString text = QString::fromUtf8(json);
        // The reader counts bytes; lines and columns count characters.
        const int position = QString::fromUtf8(json.left(error.offset)).size();
        int line = 1;
        int column = 1;
        OffsetToCursorPosition(text, position, line, column);
        m_errors.append(errorObject(QStringLiteral("json_parse_error"),
            QStringLiteral("%1, line %2, column %3")
                .arg(error.errorString())
                .arg(line)
                .arg(column)));
        return false;
    }
    if (!document.isObject()) {
        m_object = QJsonObject();
        m_errors.append(errorObject(QStringLiteral("json_missing_object"),
            QStringLiteral("json is not an object, line 1, column 1")));
        return false;
    }
    // A number is read as the number text it writes: the figure, not the
    // double's nearest one.
    m_object = figures.WithFiguresAsText(document.object()).toObject();
    InitInvoiceContext();
    // Overwrites the version and type that the text carried.
    m_object.insert(QLatin1String(LABEL_VERSION), QLatin1String(VERSION));
    m_object.insert(QLatin1String(LABEL_TYPE), QLatin1String(TYPE_INVOICE));
    return true;
}

QString JSonInvoice::toJsonString(QJsonDocument::JsonFormat format) const
{
    if (m_errors.isEmpty())
        return QString::fromUtf8(QJsonDocument(m_object).toJson(format));
    // A single error is written as a plain object, several as an array; both ignore the requested
    // format.
    if (m_errors.size() == 1)
        return QString::fromUtf8(
            QJsonDocument(m_errors.first().toObject()).toJson(QJsonDocument::Indented));
    return QString::fromUtf8(QJsonDocument(m_errors).toJson(QJsonDocument::Indented));
}

void JSonInvoice::InitInvoiceContext()
{
    // An empty object has no document_info to ask, so it takes a default-constructed rule and not
    // the two decimals of GetRoundingAmounts().
    m_context.rounding = m_object.isEmpty() ? CArrotonda() : GetRoundingAmounts();
}

void JSonInvoice::OffsetToCursorPosition(const QString& text, int position, int& line, int& column)
{
    line = 1;
    column = 1;
    const int end = qMin(position, int(text.size()));
    for (int i = 0; i < end; ++i) {
        if (text.at(i) == QLatin1Char('\n')) {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

void JSonInvoice::AddItem(JsonInvoiceItem& item)
{
    item.SetInvoiceContext(&m_context);
    // The tree gets a copy of the item's JSON: changes made to the item afterwards do not reach
    // the invoice.
    QJsonArray items = m_object.value(QLatin1String(LABEL_ITEMS)).toArray();
    items.append(item.object());
    m_object.insert(QLatin1String(LABEL_ITEMS), items);
}

QString JSonInvoice::documentInfoText(const char* key) const
{
    return ReadText(objectOf(m_object, LABEL_DOCUMENT_INFO), key);
}

CDecimal JSonInvoice::billingNumber(const char* key) const
{
    return ReadNumber(objectOf(m_object, LABEL_BILLING_INFO).value(QLatin1String(key)));
}

QString JSonInvoice::GetInvoiceNumber() const
{
    return documentInfoText(LABEL_NUMBER);
}

QString JSonInvoice::GetInvoiceDate() const
{
    return documentInfoText(LABEL_DATE);
}

QString JSonInvoice::GetInvoiceDescription() const
{
    return documentInfoText(LABEL_DESCRIPTION);
}

QString JSonInvoice::GetStatus() const
{
    return documentInfoText(LABEL_STATUS);
}

QString JSonInvoice::GetVersion() const
{
    const QJsonValue version = m_object.value(QLatin1String(LABEL_VERSION));
    return version.isString() ? version.toString() : QString::fromLatin1(VERSION);
}

QString JSonInvoice::GetCustomerNumber() const
{
    return ReadText(objectOf(m_object, LABEL_CUSTOMER_INFO), LABEL_NUMBER);
}

QString JSonInvoice::GetCustomerDescription() const
{
    if (!m_object.contains(QLatin1String(LABEL_CUSTOMER_INFO)))
        return QString();
    const QJsonObject customer = objectOf(m_object, LABEL_CUSTOMER_INFO);
    QStringList parts;
    for (const char* key : { LABEL_FIRST_NAME, LABEL_LAST_NAME, LABEL_BUSINESS_NAME })
        parts << ReadText(customer, key);
    if (customer.contains(QLatin1String(LABEL_ADDRESS)))
        parts << JsonInvoiceAddress(objectOf(customer, LABEL_ADDRESS)).GetCity();
    // Empty parts go before the join, otherwise they would leave double spaces. A business name of
    // Shop, a line break and West, followed by the city Bern, gives "Shop, West Bern".
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' ')).replace(QLatin1Char('\n'), QStringLiteral(", "));
}

CDecimal JSonInvoice::GetInvoiceAmountVatExcl() const
{
    return billingNumber(LABEL_TOTAL_AMOUNT_VAT_EXCLUSIVE);
}

CDecimal JSonInvoice::GetInvoiceAmountVatIncl() const
{
    return billingNumber(LABEL_TOTAL_AMOUNT_VAT_INCLUSIVE);
}

CDecimal JSonInvoice::GetInvoiceAmountToPay() const
{
    const QJsonObject billing = objectOf(m_object, LABEL_BILLING_INFO);
    // Presence decides, not the value: an empty total_to_pay reads as zero and does not fall back
    // to the total with VAT.
    if (billing.contains(QLatin1String(LABEL_TOTAL_TO_PAY)))
        return ReadNumber(billing.value(QLatin1String(LABEL_TOTAL_TO_PAY)));
    return GetInvoiceAmountVatIncl();
}

QJsonObject JSonInvoice::GetDiscountObj() const
{
    return objectOf(objectOf(m_object, LABEL_BILLING_INFO), LABEL_DISCOUNT);
}

CDecimal JSonInvoice::GetDiscountAmount() const
{
    return JsonDiscount(GetDiscountObj()).GetDiscountAmount();
}

CDecimal JSonInvoice::GetDiscountPercent() const
{
    return JsonDiscount(GetDiscountObj()).GetDiscountPercent();
}

bool JSonInvoice::HasDiscount() const
{
    return !JsonDiscount(GetDiscountObj()).IsZero();
}

void JSonInvoice::setDocumentInfo(const char* key, const QString& text)
{
    // JSON objects are values, so the branch is read, changed and inserted again; a missing
    // document_info is created this way.
    QJsonObject info = objectOf(m_object, LABEL_DOCUMENT_INFO);
    info.insert(QLatin1String(key), text);
    m_object.insert(QLatin1String(LABEL_DOCUMENT_INFO), info);
}

void JSonInvoice::SetInvoiceNumber(const QString& text)
{
    setDocumentInfo(LABEL_NUMBER, text);
}

void JSonInvoice::SetInvoiceDate(const QString& text)
{
    setDocumentInfo(LABEL_DATE, text);
}

void JSonInvoice::SetInvoiceDescription(const QString& text)
{
    setDocumentInfo(LABEL_DESCRIPTION, text);
}

void JSonInvoice::SetStatus(const QString& text)
{
    setDocumentInfo(LABEL_STATUS, text);
}

CDecimal JSonInvoice::ReadNumber(const QJsonValue& value, bool* invalid)
{
    if (invalid)
        *invalid = false;
    QString text;
    if (value.isString()) {
        text = value.toString();
    } else if (value.isDouble()) {
        // Written by hand or by another program; read by its value, in as
        // many digits as give the same number back.
        const double number = value.toDouble();
        // 15 digits turn 0.1 into "0.1". Where they lose the value, as with 0.30000000000000004,
        // which would become "0.3", the shortest text that reads back equal is taken.
        text = QString::number(number, 'g', 15);
        if (text.toDouble() != number)
            text = QString::number(number, 'g', QLocale::FloatingPointShortest);
    } else {
        return CDecimal();
    }
    // An empty text is an empty field: it is worth zero and is not reported as invalid.
    if (text.isEmpty())
        return CDecimal();
    const CDecimal number(text);
    if (invalid)
        *invalid = !number.IsFinite();
    return number;
}

QString JSonInvoice::ReadText(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}
