/*
 * Reads and edits one invoice item held as a JSON object. Getters hand the stored values to the
 * JSonInvoice readers, and setters write numbers back as unrounded texts, so a total that was set
 * is read through its text again. Price, VAT rate and VAT code sit in a nested unit price object,
 * which is copied out, changed and put back. The edits reach only the item's own copy, so a caller
 * that wants them must take object() afterwards.
 */
#include "kivapp/invoices/jsoninvoiceitem.h"

#include "kivapp/invoices/jsoninvoice.h"
#include "kivapp/invoices/jsoninvoicecontext.h"

#include <QJsonArray>

using JI = JSonInvoice;

namespace {
QLatin1String key(const char* k)
{
    return QLatin1String(k);
}

// The item holds numbers as texts, not as JSON numbers, whose double could not hold 0.1 exactly.
// The context's rounding is not applied here.
QString unrounded(const CDecimal& value)
{
    return value.GetAsQString();
}
} // namespace

JsonInvoiceItem::JsonInvoiceItem(const JSonInvoiceContext* context)
    : m_context(context)
{
}

JsonInvoiceItem::JsonInvoiceItem(const QJsonObject& object, const JSonInvoiceContext* context)
    : m_object(object)
    , m_context(context)
{
}

// Returns a copy, so a change to it has no effect until it is inserted into m_object again. A
// missing price, or one that is no object, comes back empty.
QJsonObject JsonInvoiceItem::unitPrice() const
{
    return m_object.value(key(JI::LABEL_UNIT_PRICE)).toObject();
}

void JsonInvoiceItem::setUnitPriceKey(const char* k, const QJsonValue& value)
{
    QJsonObject price = unitPrice();
    price.insert(key(k), value);
    m_object.insert(key(JI::LABEL_UNIT_PRICE), price);
}

void JsonInvoiceItem::removeUnitPriceKey(const char* k)
{
    QJsonObject price = unitPrice();
    price.remove(key(k));
    m_object.insert(key(JI::LABEL_UNIT_PRICE), price);
}

QString JsonInvoiceItem::GetNumber() const
{
    return JI::ReadText(m_object, JI::LABEL_NUMBER);
}

QString JsonInvoiceItem::GetType() const
{
    return JI::ReadText(m_object, JI::LABEL_ITEM_TYPE);
}

CDecimal JsonInvoiceItem::GetVatRate() const
{
    return JI::ReadNumber(unitPrice().value(key(JI::LABEL_VAT_RATE)));
}

QString JsonInvoiceItem::GetVatCode() const
{
    return JI::ReadText(unitPrice(), JI::LABEL_VAT_CODE);
}

QStringList JsonInvoiceItem::GetGroups() const
{
    QStringList groups;
    // An entry that is no text becomes an empty string instead of being dropped, so the list keeps
    // the length of the stored array.
    for (const QJsonValue& v : m_object.value(key(JI::LABEL_CATEGORIES)).toArray())
        groups << (v.isString() ? v.toString() : QString());
    return groups;
}

CDecimal JsonInvoiceItem::GetTotalAmountVatExclusive() const
{
    return JI::ReadNumber(m_object.value(key(JI::LABEL_TOTAL_AMOUNT_VAT_EXCLUSIVE)));
}

CDecimal JsonInvoiceItem::GetTotalAmountVatInclusive() const
{
    return JI::ReadNumber(m_object.value(key(JI::LABEL_TOTAL_AMOUNT_VAT_INCLUSIVE)));
}

CDecimal JsonInvoiceItem::GetTotalVatAmount() const
{
    return JI::ReadNumber(m_object.value(key(JI::LABEL_TOTAL_VAT_AMOUNT)));
}

// The amount with VAT is taken as stored, not computed from the other two, so the triple shows
// what the item says even if its parts do not add up.
JsonVatAmounts JsonInvoiceItem::GetTotalAmounts() const
{
    return JsonVatAmounts(
        GetTotalAmountVatExclusive(), GetTotalVatAmount(), GetTotalAmountVatInclusive());
}

CDecimal JsonInvoiceItem::GetCalculatedUnitPriceVatExclusive() const
{
    return JI::ReadNumber(unitPrice().value(key(JI::LABEL_CALCULATED_AMOUNT_VAT_EXCLUSIVE)));
}

CDecimal JsonInvoiceItem::GetCalculatedUnitPriceVatInclusive() const
{
    return JI::ReadNumber(unitPrice().value(key(JI::LABEL_CALCULATED_AMOUNT_VAT_INCLUSIVE)));
}

// A percentage, when present, decides alone: percent 0 beside amount 5 gives false. A discount
// with neither key, or one that is no object, counts as none.
bool JsonInvoiceItem::HasDiscount() const
{
    if (!m_object.contains(key(JI::LABEL_DISCOUNT)))
        return false;
    // A text that is no number is no zero: the discount is there, and what
    // it gives is no number.
    const QJsonObject discount = m_object.value(key(JI::LABEL_DISCOUNT)).toObject();
    const auto notZero = [&discount](const char* k) {
        bool invalid = false;
        const CDecimal n = JI::ReadNumber(discount.value(key(k)), &invalid);
        return invalid || !n.IsZero();
    };
    if (discount.contains(key(JI::LABEL_PERCENT)))
        return notZero(JI::LABEL_PERCENT);
    if (discount.contains(key(JI::LABEL_AMOUNT)))
        return notZero(JI::LABEL_AMOUNT);
    return false;
}

void JsonInvoiceItem::SetNumber(const QString& text)
{
    m_object.insert(key(JI::LABEL_NUMBER), text);
}

void JsonInvoiceItem::SetType(const QString& text)
{
    m_object.insert(key(JI::LABEL_ITEM_TYPE), text);
}

// Every reader and writer of item texts uses "description", so this one does too.
void JsonInvoiceItem::SetDescription(const QString& text)
{
    m_object.insert(key(JI::LABEL_DESCRIPTION), text);
}

void JsonInvoiceItem::SetQuantity(const CDecimal& quantity)
{
    m_object.insert(key(JI::LABEL_QUANTITY), unrounded(quantity));
}

void JsonInvoiceItem::SetUnit(const QString& text)
{
    m_object.insert(key(JI::LABEL_MESURE_UNIT), text);
}

// An item keeps one of the two prices: writing 100 without VAT drops a stored 107.70 with VAT. The
// other unit price keys, such as the VAT rate, stay.
void JsonInvoiceItem::SetUnitPriceVatExclusive(const CDecimal& price)
{
    QJsonObject p = unitPrice();
    p.insert(key(JI::LABEL_AMOUNT_VAT_EXCLUSIVE), unrounded(price));
    p.remove(key(JI::LABEL_AMOUNT_VAT_INCLUSIVE));
    m_object.insert(key(JI::LABEL_UNIT_PRICE), p);
}

void JsonInvoiceItem::SetUnitPriceVatInclusive(const CDecimal& price)
{
    QJsonObject p = unitPrice();
    p.remove(key(JI::LABEL_AMOUNT_VAT_EXCLUSIVE));
    p.insert(key(JI::LABEL_AMOUNT_VAT_INCLUSIVE), unrounded(price));
    m_object.insert(key(JI::LABEL_UNIT_PRICE), p);
}

void JsonInvoiceItem::SetVatRate(const CDecimal& rate)
{
    setUnitPriceKey(JI::LABEL_VAT_RATE, unrounded(rate));
}

void JsonInvoiceItem::SetVatCode(const QString& code)
{
    setUnitPriceKey(JI::LABEL_VAT_CODE, code);
}

void JsonInvoiceItem::RemoveVatRate()
{
    removeUnitPriceKey(JI::LABEL_VAT_RATE);
}

void JsonInvoiceItem::RemoveVatCode()
{
    removeUnitPriceKey(JI::LABEL_VAT_CODE);
}

// The percentage has to go, since HasDiscount looks at it first and would not get to the amount.
void JsonInvoiceItem::SetDiscountAmount(const CDecimal& amount)
{
    QJsonObject d = m_object.value(key(JI::LABEL_DISCOUNT)).toObject();
    d.insert(key(JI::LABEL_AMOUNT), unrounded(amount));
    d.remove(key(JI::LABEL_PERCENT));
    m_object.insert(key(JI::LABEL_DISCOUNT), d);
}

void JsonInvoiceItem::SetDiscountPercent(const CDecimal& percent)
{
    QJsonObject d = m_object.value(key(JI::LABEL_DISCOUNT)).toObject();
    d.remove(key(JI::LABEL_AMOUNT));
    d.insert(key(JI::LABEL_PERCENT), unrounded(percent));
    m_object.insert(key(JI::LABEL_DISCOUNT), d);
}

void JsonInvoiceItem::RemoveDiscount()
{
    m_object.remove(key(JI::LABEL_DISCOUNT));
}

// Adding a group twice leaves one entry, and the order of adding is kept. The first group creates
// the array, as a missing one reads as empty.
void JsonInvoiceItem::AddGroup(const QString& group)
{
    QJsonArray groups = m_object.value(key(JI::LABEL_CATEGORIES)).toArray();
    if (groups.contains(group))
        return;
    groups.append(group);
    m_object.insert(key(JI::LABEL_CATEGORIES), groups);
}

void JsonInvoiceItem::RemoveGroups()
{
    m_object.remove(key(JI::LABEL_CATEGORIES));
}

void JsonInvoiceItem::SetTotalAmountVatExclusive(const CDecimal& amount)
{
    m_object.insert(key(JI::LABEL_TOTAL_AMOUNT_VAT_EXCLUSIVE), unrounded(amount));
}

void JsonInvoiceItem::SetTotalAmountVatInclusive(const CDecimal& amount)
{
    m_object.insert(key(JI::LABEL_TOTAL_AMOUNT_VAT_INCLUSIVE), unrounded(amount));
}

void JsonInvoiceItem::SetTotalVatAmount(const CDecimal& amount)
{
    m_object.insert(key(JI::LABEL_TOTAL_VAT_AMOUNT), unrounded(amount));
}

// Takes out the totals and the calculated and discounted unit prices; the price that was set, the
// quantity, the VAT and the discount stay.
void JsonInvoiceItem::ClearCalculatedAmounts()
{
    m_object.remove(key(JI::LABEL_TOTAL_AMOUNT_VAT_INCLUSIVE));
    m_object.remove(key(JI::LABEL_TOTAL_AMOUNT_VAT_EXCLUSIVE));
    m_object.remove(key(JI::LABEL_TOTAL_VAT_AMOUNT));
    QJsonObject p = unitPrice();
    for (const char* k :
        { JI::LABEL_CALCULATED_AMOUNT_VAT_EXCLUSIVE, JI::LABEL_CALCULATED_AMOUNT_VAT_INCLUSIVE,
            JI::LABEL_DISCOUNTED_AMOUNT_VAT_EXCLUSIVE, JI::LABEL_DISCOUNTED_AMOUNT_VAT_INCLUSIVE })
        p.remove(key(k));
    m_object.insert(key(JI::LABEL_UNIT_PRICE), p);
}

// Tests only the start of the type, so a type with a level number behind it is a subtotal too.
bool JsonInvoiceItem::IsTotal() const
{
    return GetType().startsWith(QLatin1String(JI::ITEM_TYPE_TOTAL));
}

// The level is what follows the first five characters of the type: "total2" gives 2, while "total"
// alone or "totalx" gives 0. The prefix is not checked here, so the result has a meaning only when
// IsTotal is true.
int JsonInvoiceItem::GetTotalLevel() const
{
    bool ok = false;
    const int level = GetType().mid(5).toInt(&ok, 10);
    return ok ? level : 0;
}

// Writes the three without rounding and without a check that they agree; the item list uses it to
// put gathered sums into a subtotal.
void JsonInvoiceItem::SetTotalAmounts(const JsonVatAmounts& amounts)
{
    SetTotalAmountVatExclusive(amounts.VatExclusive());
    SetTotalAmountVatInclusive(amounts.VatInclusive());
    SetTotalVatAmount(amounts.VatAmount());
}
