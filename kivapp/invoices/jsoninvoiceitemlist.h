#pragma once

#include "kivapp/invoices/jsoninvoiceitem.h"
#include "kivapp/invoices/jsonvatamounts.h"
#include "system/cdecimal.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class JSonInvoiceContext;

// The items of an invoice: a copy of the "items" array and a pointer to the
// invoice's rounding context (not owned). The sums read the item totals
// back from the texts, so after Calcola they add rounded totals.
class JsonInvoiceItemList
{
public:
    explicit JsonInvoiceItemList(const JSonInvoiceContext* context = nullptr);
    JsonInvoiceItemList(const QJsonArray& items, const JSonInvoiceContext* context);

    const QJsonArray& array() const { return m_items; }
    // Keeps a copy of the item's object.
    void append(const QJsonObject& item) { m_items.append(item); }
    JsonInvoiceItem FindItemByItemNumber(const QString& number) const;

    void Calcola();
    JsonVatAmounts GetVatAmounts() const;
    CDecimal GetVatExclusive() const;
    CDecimal GetVatAmount() const;
    CDecimal GetVatInclusive() const;
    JsonVatAmounts GetVatAmountsByVatRate(CDecimal rate) const;
    JsonVatAmounts GetVatAmountsByVatCode(QString code) const;
    JsonVatAmounts GetVatAmountsByGroup(QString group) const;
    CDecimal GetVatExclusiveByVatRate(const CDecimal& rate) const;
    CDecimal GetVatAmountByVatRate(const CDecimal& rate) const;
    CDecimal GetVatInclusiveByVatRate(const CDecimal& rate) const;
    CDecimal GetVatExclusiveByVatCode(const QString& code) const;
    CDecimal GetVatAmountByVatCode(const QString& code) const;
    CDecimal GetVatInclusiveByVatCode(const QString& code) const;
    CDecimal GetVatExclusiveByGroup(const QString& group) const;
    CDecimal GetVatAmountByGroup(const QString& group) const;
    CDecimal GetVatInclusiveByGroup(const QString& group) const;
    QList<CDecimal> GetVatRates() const;
    QStringList GetVatCodes() const;
    QStringList GetGroups() const;

    // The bad number texts of the last Calcola, by item position.
    struct BadNumber
    {
        int item = -1;
        QString itemNumber;
        JsonInvoiceItem::BadNumber number;
    };
    const QList<BadNumber>& BadNumbers() const { return m_badNumbers; }

private:
    template <typename Pred> JsonVatAmounts sumWhere(Pred pred, bool withTotals) const;

    QJsonArray m_items;
    const JSonInvoiceContext* m_context = nullptr;
    QList<BadNumber> m_badNumbers;
};
