// The invoice calculation: items, subtotals, the invoice discount, the VAT
// summaries, rounding of the total and the amount to pay. Every computed
// amount is kept unrounded and rounded only when it is written.
#include "kivapp/invoices/jsoninvoice.h"

#include "kivapp/invoices/jsoninvoicecontext.h"
#include "kivapp/invoices/jsoninvoiceitem.h"
#include "kivapp/invoices/jsoninvoiceitemlist.h"

#include <QDebug>
#include <QJsonArray>

using JI = JSonInvoice;

namespace {

// The labels are constants that live as long as the program, so a view of their text is enough.
QLatin1String key(const char* k)
{
    return QLatin1String(k);
}

CDecimal dec(const char* text)
{
    return CDecimal(QString::fromLatin1(text));
}

// The first operand is taken by value as the working copy for the compound operator, so the
// caller's number stays unchanged. The three helpers below work the same way.
CDecimal product(CDecimal a, const CDecimal& b)
{
    a *= b;
    return a;
}

// The divisor must not be zero. The callers see to that: they divide by 100, by a term that grows
// with an absolute VAT rate, or by a total tested beforehand.
CDecimal quotient(CDecimal a, const CDecimal& b)
{
    a /= b;
    return a;
}

CDecimal difference(CDecimal a, const CDecimal& b)
{
    a -= b;
    return a;
}

CDecimal sum(CDecimal a, const CDecimal& b)
{
    a += b;
    return a;
}

// 1 + r/100
CDecimal vatFactor(const CDecimal& rate)
{
    // A rate of 8 gives 1.08, which turns an amount without VAT into one with it: 100 becomes 108.
    return sum(dec("1"), quotient(rate, dec("100")));
}

// r / (100 + r)
CDecimal vatShare(const CDecimal& rate)
{
    // The part of an amount with VAT that is VAT: at rate 8 it is 8/108, so 108 contains 8.
    return quotient(rate, sum(dec("100"), rate));
}

QJsonObject totalsObject(
    const char* label, const QString& value, const JsonVatAmounts& amounts, const CArrotonda& rule)
{
    QJsonObject row;
    row.insert(key(label), value);
    row.insert(
        key(JI::LABEL_TOTAL_AMOUNT_VAT_EXCLUSIVE), amounts.VatExclusive().GetAsQString(rule));
    row.insert(key(JI::LABEL_TOTAL_VAT_AMOUNT), amounts.VatAmount().GetAsQString(rule));
    row.insert(
        key(JI::LABEL_TOTAL_AMOUNT_VAT_INCLUSIVE), amounts.VatInclusive().GetAsQString(rule));
    return row;
}

// A text that does not parse is not a number: every amount computed from it
// is written empty, and so counts as zero in the sums that read it.
CDecimal numberOrNaN(const QJsonValue& value, bool* invalid)
{
    return JI::ReadNumber(value, invalid);
}

} // namespace

// The caller is told of a bad number text through BadNumbers(); the text
// itself is kept as written.
CDecimal JsonInvoiceItem::number(const QJsonObject& object, const char* k)
{
    bool invalid = false;
    const QJsonValue value = object.value(key(k));
    const CDecimal n = numberOrNaN(value, &invalid);
    if (invalid)
        m_badNumbers.append({ QString::fromLatin1(k), value.toString() });
    return n;
}

// Gives the price of one unit after the item's discount. The percentage is taken whenever its key
// is present, and the amount only without it. Signs are dropped, so 10 and -10 percent both turn
// 50 into 45. From 100 percent on the price is zero and not negative.
CDecimal JsonInvoiceItem::CalcolaDiscountedAmount(CDecimal price) const
{
    if (!HasDiscount())
        return price;
    const QJsonObject discount = m_object.value(key(JI::LABEL_DISCOUNT)).toObject();
    if (discount.contains(key(JI::LABEL_PERCENT))) {
        bool invalid = false;
        const CDecimal p = numberOrNaN(discount.value(key(JI::LABEL_PERCENT)), &invalid).Abs();
        // Returning the failed number passes it on to the amounts computed from it. It is not
        // recorded here: the method is const, and Calcola() reads the same keys through number(),
        // which does record it.
        if (invalid)
            return p;
        if (p < dec("100"))
            return product(price, difference(dec("1"), quotient(p, dec("100"))));
        return CDecimal();
    }
    if (discount.contains(key(JI::LABEL_AMOUNT))) {
        bool invalid = false;
        const CDecimal a = numberOrNaN(discount.value(key(JI::LABEL_AMOUNT)), &invalid).Abs();
        if (invalid)
            return a;
        // 5 off 50 leaves 45; 60 off 50 leaves zero and not -10.
        if (a < price)
            return difference(price, a);
        return CDecimal();
    }
    return price;
}

// Calculates one item from its unit price, quantity, VAT rate and discount. Results for one unit
// go into unit_price, the line totals into the item itself, and unreadable numbers into the list
// that the invoice collects afterwards.
void JsonInvoiceItem::Calcola()
{
    m_badNumbers.clear();
    ClearCalculatedAmounts();
    // Without a context there is no rounding rule, so the item leaves here with nothing
    // calculated.
    if (!m_context)
        return;
    const CArrotonda& rule = m_context->rounding;

    QJsonObject price = unitPrice();
    const CDecimal quantity = m_object.contains(key(JI::LABEL_QUANTITY))
        ? number(m_object, JI::LABEL_QUANTITY)
        : dec("1");
    // Dropping the sign also keeps 100 + rate, a divisor further down, away from zero.
    const CDecimal rate = number(price, JI::LABEL_VAT_RATE).Abs();
    if (m_object.contains(key(JI::LABEL_DISCOUNT))) {
        const QJsonObject discount = m_object.value(key(JI::LABEL_DISCOUNT)).toObject();
        // Read for the check alone: the values are not used here, but a text that is no number has
        // to get into m_badNumbers.
        number(discount, JI::LABEL_PERCENT);
        number(discount, JI::LABEL_AMOUNT);
    }

    JsonVatAmounts totals;
    const char* priceKey = nullptr;
    if (price.contains(key(JI::LABEL_AMOUNT_VAT_EXCLUSIVE)))
        priceKey = JI::LABEL_AMOUNT_VAT_EXCLUSIVE;
    else if (price.contains(key(JI::LABEL_AMOUNT_VAT_INCLUSIVE)))
        priceKey = JI::LABEL_AMOUNT_VAT_INCLUSIVE;

    if (priceKey) {
        // The count tells whether this very read failed. A good price is stored back rounded, a
        // bad one keeps its text.
        const int badBefore = m_badNumbers.size();
        // The price is rounded before anything is computed from it, so the line follows from the
        // price as written: with two decimals, half up, 0.125 counts as 0.13, and quantity 100
        // gives 13 and not 12.5.
        const CDecimal p = number(price, priceKey).Arrotonda(rule);
        if (m_badNumbers.size() == badBefore)
            price.insert(key(priceKey), p.GetAsQString(rule));
        // A zero price writes no results for the unit, and the line totals keep their initial
        // value.
        if (!p.IsZero()) {
            // Compares addresses, not texts; this works because priceKey was set from the same
            // constant above.
            const bool exclusive = priceKey == JI::LABEL_AMOUNT_VAT_EXCLUSIVE;
            const bool discounted = HasDiscount();
            const CDecimal pd = discounted ? CalcolaDiscountedAmount(p) : p;
            auto write = [&](const char* k, const CDecimal& value) {
                price.insert(key(k), value.GetAsQString(rule));
            };
            if (rate.IsZero()) {
                if (discounted) {
                    write(JI::LABEL_DISCOUNTED_AMOUNT_VAT_EXCLUSIVE, pd);
                    write(JI::LABEL_DISCOUNTED_AMOUNT_VAT_INCLUSIVE, pd);
                }
                if (!exclusive) {
                    write(JI::LABEL_CALCULATED_AMOUNT_VAT_EXCLUSIVE, pd);
                    write(JI::LABEL_CALCULATED_AMOUNT_VAT_INCLUSIVE, pd);
                    write(JI::LABEL_CALCULATED_VAT_AMOUNT, CDecimal());
                }
                // At rate zero the line has the same total with and without VAT.
                const CDecimal excl = product(pd, quantity);
                totals = JsonVatAmounts(excl, CDecimal(), excl);
            } else if (exclusive) {
                // Price 100, rate 8, quantity 3: one unit is 108 with VAT, and the line is 300
                // plus 24 VAT. The VAT is taken from the line total and not from the rounded unit
                // amount, so a rounding error is not multiplied by the quantity.
                const CDecimal incl = product(pd, vatFactor(rate));
                if (discounted) {
                    write(JI::LABEL_DISCOUNTED_AMOUNT_VAT_EXCLUSIVE, pd);
                    write(JI::LABEL_DISCOUNTED_AMOUNT_VAT_INCLUSIVE, incl);
                }
                write(JI::LABEL_CALCULATED_AMOUNT_VAT_EXCLUSIVE, pd);
                write(JI::LABEL_CALCULATED_AMOUNT_VAT_INCLUSIVE, incl);
                const CDecimal excl = product(pd, quantity);
                const CDecimal vat = quotient(product(excl, rate), dec("100"));
                totals = JsonVatAmounts(excl, vat);
            } else {
                // The way back from a price with VAT: 108 at rate 8 contains 8 and leaves 100.
                // With quantity 3 the line is 324, of which 24 is VAT; the amount without VAT is
                // the remainder, so that both parts add up to the line total.
                const CDecimal unitVat = product(pd, vatShare(rate));
                if (discounted) {
                    write(JI::LABEL_DISCOUNTED_AMOUNT_VAT_INCLUSIVE, pd);
                    write(JI::LABEL_DISCOUNTED_AMOUNT_VAT_EXCLUSIVE, quotient(pd, vatFactor(rate)));
                }
                write(JI::LABEL_CALCULATED_AMOUNT_VAT_EXCLUSIVE, difference(pd, unitVat));
                write(JI::LABEL_CALCULATED_AMOUNT_VAT_INCLUSIVE, pd);
                write(JI::LABEL_CALCULATED_VAT_AMOUNT, unitVat);
                const CDecimal incl = product(pd, quantity);
                const CDecimal vat = product(incl, vatShare(rate));
                totals = JsonVatAmounts(difference(incl, vat), vat, incl);
            }
        }
    }

    // The results so far are in a local object and would be lost without this insert. An item
    // without a price gets its totals written as well.
    m_object.insert(key(JI::LABEL_UNIT_PRICE), price);
    m_object.insert(
        key(JI::LABEL_TOTAL_AMOUNT_VAT_INCLUSIVE), totals.VatInclusive().GetAsQString(rule));
    m_object.insert(
        key(JI::LABEL_TOTAL_AMOUNT_VAT_EXCLUSIVE), totals.VatExclusive().GetAsQString(rule));
    m_object.insert(key(JI::LABEL_TOTAL_VAT_AMOUNT), totals.VatAmount().GetAsQString(rule));
}

CArrotonda JSonInvoice::GetRoundingAmounts() const
{
    const QJsonObject info = m_object.value(key(LABEL_DOCUMENT_INFO)).toObject();
    // Two decimals apply only when the key is missing: a key with an empty text reads as zero and
    // gives whole units.
    if (!info.contains(key(LABEL_DECIMALS_AMOUNTS)))
        return CArrotonda(2, CArrotonda::ARROT_HALF_UP);
    // Written as a string it is read by its value too: "2" decimals rounding
    // every amount to whole units would give other figures than the invoice's.
    // A count that is no whole number from 0 to 33 rounds to whole units.
    const CDecimal decimals = ReadNumber(info.value(key(LABEL_DECIMALS_AMOUNTS)));
    const double d = decimals.GetAsDouble();
    // The range is tested first, so int(d) is taken only where the value fits. 3 is accepted; 2.5,
    // -1 and 40 give 0 decimals.
    const bool whole = d >= 0 && d <= 33 && d == double(int(d));
    return CArrotonda(whole ? int(d) : 0, CArrotonda::ARROT_HALF_UP);
}

// The context takes the whole rule, the JSON only the decimals. A later InitInvoiceContext()
// therefore comes back with half-up rounding, whatever type was set here.
void JSonInvoice::SetRoundingAmounts(const CArrotonda& rule)
{
    m_context.rounding = rule;
    QJsonObject info = m_object.value(key(LABEL_DOCUMENT_INFO)).toObject();
    info.insert(key(LABEL_DECIMALS_AMOUNTS), rule.decimals());
    m_object.insert(key(LABEL_DOCUMENT_INFO), info);
}

CDecimal JSonInvoice::GetRoundingTotal() const
{
    return ReadNumber(
        m_object.value(key(LABEL_DOCUMENT_INFO)).toObject().value(key(LABEL_ROUNDING_TOTAL)));
}

// Works from the items up: each item, their sums, the invoice discount, the summaries, then the
// rounding and the amount to pay. After a change it can be run again, since it overwrites its own
// results.
void JSonInvoice::Calcola()
{
    m_errors = QJsonArray();
    m_invalidNumbers.clear();
    const CArrotonda& rule = m_context.rounding;

    // The list works on its own array, so the calculated items have to be put back into the tree.
    JsonInvoiceItemList list(m_object.value(key(LABEL_ITEMS)).toArray(), &m_context);
    list.Calcola();
    m_object.insert(key(LABEL_ITEMS), list.array());
    for (const auto& bad : list.BadNumbers())
        m_invalidNumbers.append({ bad.item, bad.itemNumber, bad.number.key, bad.number.text });

    // The counterpart of JsonInvoiceItem::number() for values outside the items, writing straight
    // to the invoice's list.
    auto readBilling = [this](const QJsonObject& object, const char* k) {
        bool invalid = false;
        const QJsonValue value = object.value(key(k));
        const CDecimal n = numberOrNaN(value, &invalid);
        if (invalid)
            m_invalidNumbers.append({ -1, QString(), QString::fromLatin1(k), value.toString() });
        return n;
    };

    QJsonObject billing = m_object.value(key(LABEL_BILLING_INFO)).toObject();
    const QJsonObject discount = billing.value(key(LABEL_DISCOUNT)).toObject();
    // Amount and percentage are both read, whichever is used later, so that a bad text in either
    // is reported.
    const CDecimal discountAmount = readBilling(discount, LABEL_AMOUNT);
    const CDecimal discountPercent = readBilling(discount, LABEL_PERCENT);
    const QJsonObject info = m_object.value(key(LABEL_DOCUMENT_INFO)).toObject();
    const CDecimal step = readBilling(info, LABEL_ROUNDING_TOTAL).Abs();

    const JsonVatAmounts before = list.GetVatAmounts();
    CDecimal discountInclusive;
    // 1 stands for no discount. The totals after discount are the item sums times this factor.
    CDecimal factor = dec("1.0");
    // HasDiscount() looks at the tree, which at this point still holds the same discount as the
    // local billing object.
    if (HasDiscount()) {
        if (discountAmount.IsZero()) {
            // 10 percent on 200 gives a discount of 20 and the factor 0.9.
            discountInclusive
                = product(before.VatInclusive(), quotient(discountPercent, dec("100")));
            factor = difference(dec("1.0"), quotient(discountPercent, dec("100")));
        } else {
            // With both set the amount wins, and the percentage leads only to this warning.
            if (!discountPercent.IsZero())
                qWarning() << "invoice discount amount and percetage can't be set both";
            // Nothing to spread a discount over: it counts as none rather
            // than a division by zero.
            if (!before.VatInclusive().IsZero()) {
                discountInclusive = discountAmount;
                // Spreads a fixed sum in proportion: 50 off 200 gives (200 - 50) / 200 = 0.75, so
                // the amounts of each VAT rate go down by a quarter.
                factor = quotient(
                    difference(before.VatInclusive(), discountAmount), before.VatInclusive());
            }
        }
    }
    // The part taken off, 0.25 in the same example. Of a total of 184 without VAT it makes a
    // discount of 46 without VAT.
    const CDecimal share = difference(dec("1.0"), factor);
    const CDecimal discountExclusive = product(before.VatExclusive(), share);

    QJsonArray rates;
    // One factor for all rows keeps the proportion between the rates. The rate itself is written
    // without the rule, because the decimals of amounts do not apply to it.
    for (const CDecimal& rate : list.GetVatRates())
        rates.append(totalsObject(
            LABEL_VAT_RATE, rate.GetAsQString(), list.GetVatAmountsByVatRate(rate) * factor, rule));
    QJsonArray codes;
    for (const QString& code : list.GetVatCodes())
        codes.append(
            totalsObject(LABEL_VAT_CODE, code, list.GetVatAmountsByVatCode(code) * factor, rule));
    QJsonArray categories;
    for (const QString& group : list.GetGroups())
        categories.append(
            totalsObject(LABEL_CATEGORY, group, list.GetVatAmountsByGroup(group) * factor, rule));
    billing.insert(key(LABEL_TOTAL_VAT_RATES), rates);
    billing.insert(key(LABEL_TOTAL_VAT_CODES), codes);
    billing.insert(key(LABEL_TOTAL_CATEGORIES), categories);

    const JsonVatAmounts after = before * factor;
    CDecimal rounded = after.VatInclusive();
    if (!step.IsZero())
        rounded = rounded.ArrotondaNearest(step, rule);
    // Brings the total to the decimals of the rule, also when there is no step: with two decimals
    // 107.528 becomes 107.53, and the difference below is 0.002.
    rounded = rounded.Arrotonda(rule);
    const CDecimal roundingDifference = difference(rounded, after.VatInclusive());
    const CDecimal percent = product(share, dec("100.0"));
    CDecimal toPay = rounded;
    // Added after the rounding, so that the step applies to the invoice total and not to the rest
    // still to be paid.
    if (billing.contains(key(LABEL_TOTAL_ADVANCE_PAYMENT)))
        toPay += readBilling(billing, LABEL_TOTAL_ADVANCE_PAYMENT);

    auto write = [&billing, &rule](const char* k, const CDecimal& value) {
        billing.insert(key(k), value.GetAsQString(rule));
    };
    // Written as whole percent with the rounding type of the invoice: 12.5 becomes 13 with half-up
    // rounding.
    billing.insert(
        key(LABEL_TOTAL_DISCOUNT_PERCENT), percent.GetAsQString(CArrotonda(0, rule.roundType())));
    write(LABEL_TOTAL_DISCOUNT_VAT_ESCLUSIVE, discountExclusive);
    write(LABEL_TOTAL_DISCOUNT_VAT_INCLUSIVE, discountInclusive);
    write(LABEL_TOTAL_AMOUNT_VAT_EXCLUSIVE, after.VatExclusive());
    write(LABEL_TOTAL_AMOUNT_VAT_EXCLUSIVE_BEFORE_DISCOUNT, before.VatExclusive());
    write(LABEL_TOTAL_VAT_AMOUNT, after.VatAmount());
    write(LABEL_TOTAL_VAT_AMOUNT_BEFORE_DISCOUNT, before.VatAmount());
    write(LABEL_TOTAL_ROUNDING_DIFFERENCE, roundingDifference);
    write(LABEL_TOTAL_AMOUNT_VAT_INCLUSIVE, after.VatInclusive());
    write(LABEL_TOTAL_AMOUNT_VAT_INCLUSIVE_BEFORE_DISCOUNT, before.VatInclusive());
    write(LABEL_TOTAL_TO_PAY, toPay);
    // Puts the local object back into the tree. Keys not written above, such as the discount and
    // the advance payment, stay as they were entered.
    m_object.insert(key(LABEL_BILLING_INFO), billing);
}
