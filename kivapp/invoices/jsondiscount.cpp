/*
 * Reads and writes one discount as a small JSON object that the class keeps as its own copy.
 * Callers change it through the setters and take the result from object() to put it into their
 * document.
 */
#include "kivapp/invoices/jsondiscount.h"

#include "kivapp/invoices/jsoninvoice.h"

JsonDiscount::JsonDiscount(const QJsonObject& object)
    : m_object(object)
{
}

CDecimal JsonDiscount::GetDiscountAmount() const
{
    return JSonInvoice::ReadNumber(m_object.value(JSonInvoice::LABEL_AMOUNT));
}

CDecimal JsonDiscount::GetDiscountPercent() const
{
    return JSonInvoice::ReadNumber(m_object.value(JSonInvoice::LABEL_PERCENT));
}

void JsonDiscount::SetDiscountAmount(const CDecimal& amount)
{
    m_object.remove(JSonInvoice::LABEL_PERCENT);
    // Zero is stored as no key at all, so a cleared discount leaves no number behind.
    if (amount.IsZero())
        m_object.remove(JSonInvoice::LABEL_AMOUNT);
    else
        m_object.insert(JSonInvoice::LABEL_AMOUNT, amount.GetAsQString());
}

void JsonDiscount::SetDiscountPercent(const CDecimal& percent)
{
    m_object.remove(JSonInvoice::LABEL_AMOUNT);
    if (percent.IsZero())
        m_object.remove(JSonInvoice::LABEL_PERCENT);
    else
        m_object.insert(JSonInvoice::LABEL_PERCENT, percent.GetAsQString());
}

bool JsonDiscount::IsZero() const
{
    // A key holding 0 or an empty text counts as no discount too.
    return m_object.isEmpty() || (GetDiscountAmount().IsZero() && GetDiscountPercent().IsZero());
}
