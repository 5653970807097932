/*
 * Calculates the items of an invoice in array order, fills in its subtotals and sums the results
 * by VAT rate, VAT code or group. Each pass wraps an array entry in a temporary item that holds a
 * copy, so of these passes only Calcola, which writes its copy back, changes the array. The sums
 * read the totals stored in the items and do not calculate, so Calcola has to run again after a
 * change to the items.
 */
#include "kivapp/invoices/jsoninvoiceitemlist.h"

#include "kivapp/invoices/jsoninvoice.h"

#include <QJsonObject>

#include <utility>
#include <vector>

JsonInvoiceItemList::JsonInvoiceItemList(const JSonInvoiceContext* context)
    : m_context(context)
{
}

JsonInvoiceItemList::JsonInvoiceItemList(const QJsonArray& items, const JSonInvoiceContext* context)
    : m_items(items)
    , m_context(context)
{
}

// The first match wins when numbers repeat. The result is a copy: changing it leaves the list as
// it was. With no match the item is empty but still has the context.
JsonInvoiceItem JsonInvoiceItemList::FindItemByItemNumber(const QString& number) const
{
    for (const QJsonValue& v : m_items) {
        JsonInvoiceItem item(v.toObject(), m_context);
        if (item.GetNumber() == number)
            return item;
    }
    return JsonInvoiceItem(m_context);
}

// Each subtotal takes the items since the previous one, plus the open subtotals of deeper level.
// With an item of 100, a level 2 subtotal, an item of 50 and a level 1 subtotal, the first
// subtotal gets 100 and the second 50 + 100 = 150.
void JsonInvoiceItemList::Calcola()
{
    m_badNumbers.clear();
    JsonVatAmounts running;
    // Open subtotals with their levels; a deeper level (a larger number)
    // is gathered by the next shallower subtotal.
    std::vector<std::pair<JsonVatAmounts, int>> open;
    for (int i = 0; i < m_items.size(); ++i) {
        JsonInvoiceItem item(m_items.at(i).toObject(), m_context);
        item.Calcola();
        for (const auto& bad : item.BadNumbers())
            m_badNumbers.append({ i, item.GetNumber(), bad });
        if (item.IsTotal()) {
            std::pair<JsonVatAmounts, int> entry(running, item.GetTotalLevel());
            // Cleared so that the next subtotal does not count these items again.
            running.Clear();
            // Only strictly deeper levels are gathered: a second level 1 subtotal leaves the first
            // one open and does not include it. Popping keeps an amount from being gathered twice.
            while (!open.empty() && entry.second < open.back().second) {
                entry.first += open.back().first;
                open.pop_back();
            }
            item.SetTotalAmounts(entry.first);
            open.push_back(entry);
        } else {
            running += item.GetTotalAmounts();
        }
        m_items.replace(i, item.object());
    }
}

// Subtotals repeat the amounts of the items above them: 100 and 50 with their subtotal of 150
// would sum to 300. With withTotals false they are left out before pred is asked.
template <typename Pred>
JsonVatAmounts JsonInvoiceItemList::sumWhere(Pred pred, bool withTotals) const
{
    JsonVatAmounts total;
    for (const QJsonValue& v : m_items) {
        const JsonInvoiceItem item(v.toObject(), m_context);
        if ((withTotals || !item.IsTotal()) && pred(item))
            total += item.GetTotalAmounts();
    }
    return total;
}

JsonVatAmounts JsonInvoiceItemList::GetVatAmounts() const
{
    return sumWhere([](const JsonInvoiceItem&) { return true; }, false);
}

CDecimal JsonInvoiceItemList::GetVatExclusive() const
{
    return GetVatAmounts().VatExclusive();
}

CDecimal JsonInvoiceItemList::GetVatAmount() const
{
    return GetVatAmounts().VatAmount();
}

CDecimal JsonInvoiceItemList::GetVatInclusive() const
{
    return GetVatAmounts().VatInclusive();
}

JsonVatAmounts JsonInvoiceItemList::GetVatAmountsByVatRate(CDecimal rate) const
{
    return sumWhere(
        [&rate](const JsonInvoiceItem& item) { return item.GetVatRate() == rate; }, false);
}

JsonVatAmounts JsonInvoiceItemList::GetVatAmountsByVatCode(QString code) const
{
    return sumWhere(
        [&code](const JsonInvoiceItem& item) { return item.GetVatCode() == code; }, false);
}

// Subtotal items count here too, as their categories say.
JsonVatAmounts JsonInvoiceItemList::GetVatAmountsByGroup(QString group) const
{
    return sumWhere(
        [&group](const JsonInvoiceItem& item) { return item.GetGroups().contains(group); }, true);
}

CDecimal JsonInvoiceItemList::GetVatExclusiveByVatRate(const CDecimal& rate) const
{
    return GetVatAmountsByVatRate(rate).VatExclusive();
}

CDecimal JsonInvoiceItemList::GetVatAmountByVatRate(const CDecimal& rate) const
{
    return GetVatAmountsByVatRate(rate).VatAmount();
}

CDecimal JsonInvoiceItemList::GetVatInclusiveByVatRate(const CDecimal& rate) const
{
    return GetVatAmountsByVatRate(rate).VatInclusive();
}

CDecimal JsonInvoiceItemList::GetVatExclusiveByVatCode(const QString& code) const
{
    return GetVatAmountsByVatCode(code).VatExclusive();
}

CDecimal JsonInvoiceItemList::GetVatAmountByVatCode(const QString& code) const
{
    return GetVatAmountsByVatCode(code).VatAmount();
}

CDecimal JsonInvoiceItemList::GetVatInclusiveByVatCode(const QString& code) const
{
    return GetVatAmountsByVatCode(code).VatInclusive();
}

CDecimal JsonInvoiceItemList::GetVatExclusiveByGroup(const QString& group) const
{
    return GetVatAmountsByGroup(group).VatExclusive();
}

CDecimal JsonInvoiceItemList::GetVatAmountByGroup(const QString& group) const
{
    return GetVatAmountsByGroup(group).VatAmount();
}

CDecimal JsonInvoiceItemList::GetVatInclusiveByGroup(const QString& group) const
{
    return GetVatAmountsByGroup(group).VatInclusive();
}

// Lists the rates in order of first use. Items with a zero rate have no entry, so adding up the
// sums of the listed rates leaves their amounts out.
QList<CDecimal> JsonInvoiceItemList::GetVatRates() const
{
    QList<CDecimal> rates;
    for (const QJsonValue& v : m_items) {
        const JsonInvoiceItem item(v.toObject(), m_context);
        const CDecimal rate = item.GetVatRate();
        if (!item.IsTotal() && !rate.IsZero() && !rates.contains(rate))
            rates.append(rate);
    }
    return rates;
}

QStringList JsonInvoiceItemList::GetVatCodes() const
{
    QStringList codes;
    for (const QJsonValue& v : m_items) {
        const JsonInvoiceItem item(v.toObject(), m_context);
        const QString code = item.GetVatCode();
        if (!item.IsTotal() && !code.isEmpty() && !codes.contains(code))
            codes.append(code);
    }
    return codes;
}

// A group named only by a subtotal is not listed here, though GetVatAmountsByGroup does count it.
QStringList JsonInvoiceItemList::GetGroups() const
{
    QStringList groups;
    for (const QJsonValue& v : m_items) {
        const JsonInvoiceItem item(v.toObject(), m_context);
        if (item.IsTotal())
            continue;
        for (const QString& g : item.GetGroups())
            if (!g.isEmpty() && !groups.contains(g))
                groups.append(g);
    }
    return groups;
}
