#pragma once

#include "kivapp/invoices/jsonvatamounts.h"
#include "system/cdecimal.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class JSonInvoiceContext;

// One item of an invoice: a copy of its JSON object and a pointer to the
// invoice's rounding context (not owned, may be null: such an item is not
// calculated).
class JsonInvoiceItem
{
public:
    // A number text of the item that the calculation could not read.
    struct BadNumber
    {
        QString key;
        QString text;
    };

    explicit JsonInvoiceItem(const JSonInvoiceContext* context = nullptr);
    JsonInvoiceItem(const QJsonObject& object, const JSonInvoiceContext* context);

    void SetInvoiceContext(const JSonInvoiceContext* context) { m_context = context; }
    const JSonInvoiceContext* invoiceContext() const { return m_context; }
    const QJsonObject& object() const { return m_object; }
    // No member set: also what a look-up that finds nothing gives.
    bool isEmpty() const { return m_object.isEmpty(); }

    QString GetNumber() const;
    QString GetType() const;
    CDecimal GetVatRate() const;
    QString GetVatCode() const;
    QStringList GetGroups() const;
    CDecimal GetTotalAmountVatExclusive() const;
    CDecimal GetTotalAmountVatInclusive() const;
    CDecimal GetTotalVatAmount() const;
    JsonVatAmounts GetTotalAmounts() const;
    CDecimal GetCalculatedUnitPriceVatExclusive() const;
    CDecimal GetCalculatedUnitPriceVatInclusive() const;
    bool HasDiscount() const;

    void SetNumber(const QString& text);
    void SetType(const QString& text);
    void SetDescription(const QString& text);
    void SetQuantity(const CDecimal& quantity);
    void SetUnit(const QString& text);
    void SetUnitPriceVatExclusive(const CDecimal& price);
    void SetUnitPriceVatInclusive(const CDecimal& price);
    void SetVatRate(const CDecimal& rate);
    void SetVatCode(const QString& code);
    void RemoveVatRate();
    void RemoveVatCode();
    void SetDiscountAmount(const CDecimal& amount);
    void SetDiscountPercent(const CDecimal& percent);
    void RemoveDiscount();
    void AddGroup(const QString& group);
    void RemoveGroups();
    void SetTotalAmountVatExclusive(const CDecimal& amount);
    void SetTotalAmountVatInclusive(const CDecimal& amount);
    void SetTotalVatAmount(const CDecimal& amount);
    void ClearCalculatedAmounts();

    // Calculation of the item's prices and totals, rounded by the context.
    void Calcola();
    CDecimal CalcolaDiscountedAmount(CDecimal price) const;
    bool IsTotal() const;
    int GetTotalLevel() const;
    void SetTotalAmounts(const JsonVatAmounts& amounts);
    // The number texts that the last calculation could not read.
    const QList<BadNumber>& BadNumbers() const { return m_badNumbers; }

private:
    QJsonObject unitPrice() const;
    void setUnitPriceKey(const char* key, const QJsonValue& value);
    void removeUnitPriceKey(const char* key);
    CDecimal number(const QJsonObject& object, const char* key);

    QJsonObject m_object;
    const JSonInvoiceContext* m_context = nullptr;
    QList<BadNumber> m_badNumbers;
};
