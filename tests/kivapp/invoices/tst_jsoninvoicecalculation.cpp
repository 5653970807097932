/*
 * Runs invoices written as JSON through the calculation and compares the amounts it writes back
 * with fixed figures. Small helpers assemble the text, call Calcola() and join the exclusive
 * amount, the VAT and the inclusive amount into one string, so that a single comparison covers all
 * three. Item and list tests hand over a calculation context themselves, while invoice tests start
 * from a whole text whose document_info can carry the decimals. Six shared items feed the tests of
 * sums, subtotals, discounts and recalculation, so changing one of them shifts the expected
 * figures in all of these. Results are read after Calcola() has run, since that call fills them
 * in.
 */
#include "devtools/testregistry.h"
#include "kivapp/invoices/jsoninvoice.h"
#include "kivapp/invoices/jsoninvoiceitem.h"
#include "kivapp/invoices/jsoninvoiceitemlist.h"
#include "system/carrotonda.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

namespace {

const CArrotonda twoDecimals(2, CArrotonda::ARROT_HALF_UP);

// Text that does not parse gives an empty object and no error, so a typing mistake in a test's
// JSON shows up as missing keys or empty amounts further on.
QJsonObject object(const QString& json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// A missing key and a value that is not a string both read as empty text here. An item without
// amounts therefore gives " /  / ", and an amount written as a JSON number would not match either,
// which pins the amounts as texts.
QString totals(const QJsonObject& o)
{
    return QStringList { o.value("total_amount_vat_exclusive").toString(),
        o.value("total_vat_amount").toString(), o.value("total_amount_vat_inclusive").toString() }
        .join(" / ");
}

// The counterpart for sums that are still numbers. A zero VAT comes out as "0.00" here, whereas
// the item's JSON holds an empty text for it; that is why the expected strings of lists and of
// items differ in the middle part.
QString totals(const JsonVatAmounts& v)
{
    return QStringList { v.VatExclusive().GetAsQString(twoDecimals, true),
        v.VatAmount().GetAsQString(twoDecimals, true),
        v.VatInclusive().GetAsQString(twoDecimals, true) }
        .join(" / ");
}

// The six items of the list example, as JSON objects.
QStringList sixItems()
{
    // The mix is deliberate for the tests that select by key: items 1 and 4 have no rate, 2 and 5
    // have 8%, 3 and 6 have 2.5%; items 3 and 6 have no VAT code; item 2 is in both categories.
    // The first three prices exclude VAT and the last three include it.
    return {
        R"({"unit_price":{"amount_vat_exclusive":"5.25","vat_code":"V0"},"quantity":"20","categories":["A"]})",
        R"({"unit_price":{"amount_vat_exclusive":"20.60","vat_rate":"8.00","vat_code":"V8"},"quantity":"4","categories":["A","B"]})",
        R"({"unit_price":{"amount_vat_exclusive":"6.95","vat_rate":"2.50"},"quantity":"15"})",
        R"({"unit_price":{"amount_vat_inclusive":"5.00","vat_code":"V0-E"},"quantity":"6.33"})",
        R"({"unit_price":{"amount_vat_inclusive":"108.00","vat_rate":"8.00","vat_code":"V8"},"quantity":"1.5"})",
        R"({"unit_price":{"amount_vat_inclusive":"0.21","vat_rate":"2.50"},"quantity":"1000","categories":["B"]})",
    };
}

// Both billing and info are lists of JSON members without the surrounding braces, for example
// "rounding_total":"0.05". An empty billing leaves the billing_info key out altogether instead of
// writing an empty object.
QString invoiceText(
    const QStringList& items, const QString& billing = QString(), const QString& info = QString())
{
    // Both texts go into one arg() call, which replaces the two markers in a single pass. Chained
    // calls would search the inserted info again, and a percent sign followed by a digit in it
    // would be taken for a marker.
    QString text = QStringLiteral(R"({"document_info":{"decimals_amounts":2%1},"items":[%2])")
                       .arg(info.isEmpty() ? QString() : QStringLiteral(",") + info,
                           items.join(QLatin1Char(',')));
    if (!billing.isEmpty())
        text += QStringLiteral(R"(,"billing_info":{%1})").arg(billing);
    // The outer brace is closed last, so that billing_info, when present, still lands inside the
    // invoice object.
    return text + QLatin1Char('}');
}

// Takes the full path of an invoice: parse the text, calculate, and read the object back. The
// invoice is local, so a test that needs its other methods, such as InvalidNumbers(), builds its
// own.
QJsonObject calculated(const QString& text)
{
    JSonInvoice invoice(text);
    invoice.Calcola();
    return invoice.getJsonObject();
}

QJsonObject billingOf(const QString& text)
{
    return calculated(text).value("billing_info").toObject();
}

} // namespace

// The calculation of invoices: item prices and totals, subtotals, the
// invoice discount, VAT summaries, rounding of the total and the amount to
// pay, all at two decimals rounded half up.
class JSonInvoiceCalculationTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls the private slots, and a slot with the suffix _data fills the table for the slot
    // of the same name without it. Renaming one of such a pair means renaming both.
    void itemTotals_data();
    void itemTotals();
    void itemPriceIsRewrittenRounded();
    void itemWithoutContextIsNotCalculated();
    void sixItemSums();
    void subtotals();
    void invoiceDiscounts_data();
    void invoiceDiscounts();
    void discountAmountAndPercentTogether();
    void discountAmountOnZeroTotal();
    void percentDiscountRowsAndSummaries();
    void noItems();
    void calculatingTwiceGivesTheSameText();
    void unreadableNumbersGiveEmptyAmounts();
    void unreadableInvoiceDiscountGivesEmptyTotals_data();
    void unreadableInvoiceDiscountGivesEmptyTotals();
    void numbersWrittenAsJsonNumbers();
};

// The quantity is fixed at 100 in the test, so each expected total is a hundred times the
// discounted unit price: 12.50 less 30% is 8.75 and gives 875.00, and 12.50 less 2.50 is 10.00 and
// gives 1000.00. An empty VAT part means the row has no rate.
void JSonInvoiceCalculationTest::itemTotals_data()
{
    QTest::addColumn<QString>("priceKey");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("expected");
    const QString excl = QStringLiteral("amount_vat_exclusive");
    const QString incl = QStringLiteral("amount_vat_inclusive");
    const QString pc = QStringLiteral(R"({"percent":"30"})");
    const QString am = QStringLiteral(R"({"amount":"2.50"})");
    QTest::newRow("excl") << excl << "12.50"
                          << ""
                          << ""
                          << "1250.00 /  / 1250.00";
    QTest::newRow("excl 30%") << excl << "12.50"
                              << "" << pc << "875.00 /  / 875.00";
    QTest::newRow("excl 2.50") << excl << "12.50"
                               << "" << am << "1000.00 /  / 1000.00";
    QTest::newRow("excl 8") << excl << "12.50"
                            << "8.00"
                            << ""
                            << "1250.00 / 100.00 / 1350.00";
    QTest::newRow("excl 8 30%") << excl << "12.50"
                                << "8.00" << pc << "875.00 / 70.00 / 945.00";
    QTest::newRow("excl 8 2.50") << excl << "12.50"
                                 << "8.00" << am << "1000.00 / 80.00 / 1080.00";
    // The sign of the rate is dropped: -8.00 adds 100.00 of VAT to 1250.00 exactly as 8.00 does.
    QTest::newRow("excl -8") << excl << "12.50"
                             << "-8.00"
                             << ""
                             << "1250.00 / 100.00 / 1350.00";
    QTest::newRow("incl") << incl << "12.50"
                          << ""
                          << ""
                          << "1250.00 /  / 1250.00";
    QTest::newRow("incl 30%") << incl << "12.50"
                              << "" << pc << "875.00 /  / 875.00";
    QTest::newRow("incl 2.50") << incl << "12.50"
                               << "" << am << "1000.00 /  / 1000.00";
    // With an inclusive price the total with VAT is the fixed side and the rest is derived:
    // 1250.00 / 1.08 = 1157.407, rounded to 1157.41, and the VAT is the remaining 92.59. The two
    // parts therefore add up to the inclusive total.
    QTest::newRow("incl 8") << incl << "12.50"
                            << "8.00"
                            << ""
                            << "1157.41 / 92.59 / 1250.00";
    QTest::newRow("incl 8 30%") << incl << "12.50"
                                << "8.00" << pc << "810.19 / 64.81 / 875.00";
    QTest::newRow("incl 8 2.50") << incl << "12.50"
                                 << "8.00" << am << "925.93 / 74.07 / 1000.00";
    // The sign of the amounts comes from the price, as in a credit: -12.50 at 8% gives -100.00 of
    // VAT, and the next row shows that a negative rate does not turn it positive again.
    QTest::newRow("negative price 8") << excl << "-12.50"
                                      << "8.00"
                                      << ""
                                      << "-1250.00 / -100.00 / -1350.00";
    QTest::newRow("negative price -8") << excl << "-12.50"
                                       << "-8.00"
                                       << ""
                                       << "-1250.00 / -100.00 / -1350.00";
    // A discount that uses up the whole price leaves a zero, and the item writes zero amounts as
    // empty texts, not as "0.00".
    QTest::newRow("100%") << excl << "12.50"
                          << "8.00"
                          << R"({"percent":"100"})"
                          << " /  / ";
    // A discount above the price stops at zero. Without that limit 150% would turn 1250.00 into
    // -625.00.
    QTest::newRow("150%") << excl << "12.50"
                          << ""
                          << R"({"percent":"150"})"
                          << " /  / ";
    // The sign of a discount is dropped as well, so -30 lowers the price to 8.75 instead of
    // raising it to 16.25. The row with the amount -2.50 holds the same rule for amounts.
    QTest::newRow("-30%") << excl << "12.50"
                          << ""
                          << R"({"percent":"-30"})"
                          << "875.00 /  / 875.00";
    QTest::newRow("amount = price") << excl << "12.50"
                                    << ""
                                    << R"({"amount":"12.50"})"
                                    << " /  / ";
    QTest::newRow("amount -2.50") << excl << "12.50"
                                  << ""
                                  << R"({"amount":"-2.50"})"
                                  << "1000.00 /  / 1000.00";
    // An amount of 2.50 taken from a price of -12.50 gives nothing, neither -15.00 nor -10.00.
    QTest::newRow("amount on negative price") << excl << "-12.50"
                                              << "" << am << " /  / ";
    QTest::newRow("percent rules amount") << excl << "12.50"
                                          << ""
                                          << R"({"percent":"30","amount":"2.50"})"
                                          << "875.00 /  / 875.00";
    // What counts is that a percent is given, not that it is above zero: "0" still shuts out the
    // amount of 2.50, and the total stays at 1250.00.
    QTest::newRow("zero percent, amount ignored") << excl << "12.50"
                                                  << ""
                                                  << R"({"percent":"0","amount":"2.50"})"
                                                  << "1250.00 /  / 1250.00";
    QTest::newRow("no price") << QString() << ""
                              << "8.00"
                              << ""
                              << " /  / ";
}

void JSonInvoiceCalculationTest::itemTotals()
{
    QFETCH(QString, priceKey);
    QFETCH(QString, price);
    QFETCH(QString, rate);
    QFETCH(QString, discount);
    QFETCH(QString, expected);
    QJsonObject unitPrice;
    // An empty column leaves the key out, which is a different input from a key holding an empty
    // text. The row "no price" relies on this to build a unit_price with nothing but a rate.
    if (!priceKey.isEmpty())
        unitPrice.insert(priceKey, price);
    if (!rate.isEmpty())
        unitPrice.insert("vat_rate", rate);
    QJsonObject o { { "quantity", "100" }, { "unit_price", unitPrice } };
    if (!discount.isEmpty())
        o.insert("discount", object(discount));
    // The item receives the address of the context, so the context is declared first and outlives
    // it.
    const JSonInvoiceContext context(twoDecimals);
    JsonInvoiceItem item(o, &context);
    item.Calcola();
    QCOMPARE(totals(item.object()), expected);
}

// The price is rounded before it is multiplied, and the rounded form replaces the one given. For
// 0.1234 and a quantity of 1000 the total is 0.12 x 1000 = 120.00, not 123.40; an inclusive price
// at 8% then splits into 111.11 and 8.89.
void JSonInvoiceCalculationTest::itemPriceIsRewrittenRounded()
{
    const JSonInvoiceContext context(twoDecimals);
    struct Case
    {
        const char* json;
        const char* priceKey;
        const char* expected;
    } cases[] = {
        { R"({"quantity":"1000","unit_price":{"amount_vat_exclusive":"0.1234"}})",
            "amount_vat_exclusive", "120.00 /  / 120.00" },
        { R"({"quantity":"1000","unit_price":{"amount_vat_inclusive":"0.1234"}})",
            "amount_vat_inclusive", "120.00 /  / 120.00" },
        { R"({"quantity":"1000","unit_price":{"amount_vat_exclusive":"0.1234","vat_rate":"8"}})",
            "amount_vat_exclusive", "120.00 / 9.60 / 129.60" },
        { R"({"quantity":"1000","unit_price":{"amount_vat_inclusive":"0.1234","vat_rate":"8"}})",
            "amount_vat_inclusive", "111.11 / 8.89 / 120.00" },
    };
    for (const Case& c : cases) {
        JsonInvoiceItem item(object(QString::fromLatin1(c.json)), &context);
        item.Calcola();
        QCOMPARE(item.object().value("unit_price").toObject().value(c.priceKey).toString(),
            QStringLiteral("0.12"));
        QCOMPARE(totals(item.object()), QString::fromLatin1(c.expected));
    }

    // Calculated unit prices: exclusive with a rate, inclusive without one.
    JsonInvoiceItem withRate(
        object(
            R"({"unit_price":{"amount_vat_exclusive":"10","vat_rate":"8"},"discount":{"percent":"10"}})"),
        &context);
    withRate.Calcola();
    // The whole object is compared, so an extra or a missing key fails too. 10.00 less 10% is
    // 9.00, and with 8% it is 9.72; the discounted_ keys appear here and not in the item below,
    // which has no discount. The rate stays "8", as it was given.
    QCOMPARE(withRate.object().value("unit_price").toObject(),
        object(R"({"amount_vat_exclusive":"10.00","vat_rate":"8",
            "calculated_amount_vat_exclusive":"9.00","calculated_amount_vat_inclusive":"9.72",
            "discounted_amount_vat_exclusive":"9.00","discounted_amount_vat_inclusive":"9.72"})"));
    JsonInvoiceItem inclusive(object(R"({"unit_price":{"amount_vat_inclusive":"10"}})"), &context);
    inclusive.Calcola();
    QCOMPARE(inclusive.object().value("unit_price").toObject(),
        object(R"({"amount_vat_inclusive":"10.00","calculated_amount_vat_exclusive":"10.00",
            "calculated_amount_vat_inclusive":"10.00","calculated_vat_amount":""})"));
}

// Without a context there are no decimals to round with. The price stays "3" instead of becoming
// "3.00", and the old total of 9 is removed, so that no stale amount passes for a calculated one.
void JSonInvoiceCalculationTest::itemWithoutContextIsNotCalculated()
{
    JsonInvoiceItem item(
        object(R"({"unit_price":{"amount_vat_exclusive":"3"},"total_amount_vat_inclusive":"9"})"),
        nullptr);
    item.Calcola();
    QCOMPARE(item.object(), object(R"({"unit_price":{"amount_vat_exclusive":"3"}})"));
}

void JSonInvoiceCalculationTest::sixItemSums()
{
    const JSonInvoiceContext context(twoDecimals);
    JsonInvoiceItemList list(
        QJsonDocument::fromJson(("[" + sixItems().join(",") + "]").toUtf8()).array(), &context);
    list.Calcola();
    // Each item is rounded before anything is added up. Item 2 gives 82.40 x 8% = 6.592, so 6.59;
    // item 6 gives 210.00 / 1.025 = 204.878, so 204.88. The sums below add these rounded figures.
    const QStringList expected { "105.00 /  / 105.00", "82.40 / 6.59 / 88.99",
        "104.25 / 2.61 / 106.86", "31.65 /  / 31.65", "150.00 / 12.00 / 162.00",
        "204.88 / 5.12 / 210.00" };
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(totals(list.array().at(i).toObject()), expected.at(i));
    QCOMPARE(totals(list.GetVatAmounts()), QStringLiteral("678.18 / 26.32 / 704.50"));
    // An empty CDecimal selects the items without a rate: 105.00 + 31.65 = 136.65.
    QCOMPARE(
        totals(list.GetVatAmountsByVatRate(CDecimal())), QStringLiteral("136.65 / 0.00 / 136.65"));
    // Rates are matched as numbers, so 2.5 finds the items written with "2.50". A rate that no
    // item has, like -8 further down, gives amounts equal to newly constructed ones.
    QCOMPARE(totals(list.GetVatAmountsByVatRate(CDecimal(QStringLiteral("2.5")))),
        QStringLiteral("309.13 / 7.73 / 316.86"));
    QCOMPARE(totals(list.GetVatAmountsByVatRate(CDecimal(QStringLiteral("8.00")))),
        QStringLiteral("232.40 / 18.59 / 250.99"));
    QVERIFY(list.GetVatAmountsByVatRate(CDecimal(QStringLiteral("-8"))) == JsonVatAmounts());
    QCOMPARE(totals(list.GetVatAmountsByVatCode("V0")), QStringLiteral("105.00 / 0.00 / 105.00"));
    QCOMPARE(totals(list.GetVatAmountsByVatCode("V8")), QStringLiteral("232.40 / 18.59 / 250.99"));
    // Codes are matched as text with case: "v8" finds nothing although "V8" has two items.
    QVERIFY(list.GetVatAmountsByVatCode("v8") == JsonVatAmounts());
    // Item 2 is in both groups and counts in full in each: A is 105.00 + 82.40 and B is 82.40 +
    // 204.88. The group sums therefore overlap and cannot be added up to the invoice total.
    QCOMPARE(totals(list.GetVatAmountsByGroup("A")), QStringLiteral("187.40 / 6.59 / 193.99"));
    QCOMPARE(totals(list.GetVatAmountsByGroup("B")), QStringLiteral("287.28 / 11.71 / 298.99"));
    QCOMPARE(list.GetVatInclusiveByGroup("B").GetAsQString(), QStringLiteral("298.99"));
    // Each code is listed once, in the order of its first item. Items without a code, a rate or a
    // category add no empty entry to the lists.
    QCOMPARE(list.GetVatCodes(), QStringList({ "V0", "V8", "V0-E" }));
    QStringList rates;
    for (const CDecimal& r : list.GetVatRates())
        rates << r.GetAsQString();
    QCOMPARE(rates, QStringList({ "8.00", "2.50" }));
    QCOMPARE(list.GetGroups(), QStringList({ "A", "B" }));
}

// A total row sums the items since the previous total of its own or a higher level, with total1
// above total2 and total2 above total3; "total" takes them all. The second total1 is 181.65 +
// 204.88 + 204.88 = 591.41, including the last item, which no total3 follows. A total3 with no
// items before it since the last one stays empty.
void JSonInvoiceCalculationTest::subtotals()
{
    const QStringList six = sixItems();
    auto total = [](const char* type) {
        return QStringLiteral(R"({"item_type":"%1"})").arg(QLatin1String(type));
    };
    const QStringList items { six[0], six[1], total("total3"), six[2], total("total3"),
        total("total2"), total("total1"), total("total3"), six[3], six[4], total("total3"),
        total("total2"), six[5], total("total3"), six[5], total("total1"), total("total") };
    const QJsonObject invoice = calculated(invoiceText(items));
    QStringList subtotals;
    for (const QJsonValue& v : invoice.value("items").toArray())
        if (v.toObject().value("item_type").toString().startsWith("total"))
            subtotals << totals(v.toObject());
    QCOMPARE(subtotals,
        QStringList({ "187.40 / 6.59 / 193.99", "104.25 / 2.61 / 106.86", "291.65 / 9.20 / 300.85",
            "291.65 / 9.20 / 300.85", " /  / ", "181.65 / 12.00 / 193.65",
            "181.65 / 12.00 / 193.65", "204.88 / 5.12 / 210.00", "591.41 / 22.24 / 613.65",
            "883.06 / 31.44 / 914.50" }));
    // The invoice total equals the final "total" row, so the subtotal rows in the list are not
    // counted as items.
    QCOMPARE(totals(invoice.value("billing_info").toObject()),
        QStringLiteral("883.06 / 31.44 / 914.50"));
}

// Each row lists just the keys it is about. For 10%, 678.18 becomes 610.36 and 704.50 becomes
// 634.05, and the discount is the difference of 70.45.
void JSonInvoiceCalculationTest::invoiceDiscounts_data()
{
    QTest::addColumn<QString>("billing");
    QTest::addColumn<QString>("info");
    QTest::addColumn<QJsonObject>("expected");
    QTest::newRow("10%") << R"("discount":{"percent":"10"})"
                         << "" << object(R"({"total_amount_vat_exclusive":"610.36",
        "total_vat_amount":"23.69","total_amount_vat_inclusive":"634.05",
        "total_amount_vat_exclusive_before_discount":"678.18",
        "total_vat_amount_before_discount":"26.32",
        "total_amount_vat_inclusive_before_discount":"704.50",
        "total_discount_vat_inclusive":"70.45","total_discount_vat_exclusive":"67.82",
        "total_discount_percent":"10","total_rounding_difference":"","total_to_pay":"634.05"})");
    // 704.50 less 3% is 683.365, half up 683.37. The nearest multiple of 0.05 is 683.35, hence the
    // difference of -0.02, which changes the amount to pay and leaves the total itself alone.
    QTest::newRow("3% rounded to 0.05")
        << R"("discount":{"percent":"3"})"
        << R"("rounding_total":"0.05")" << object(R"({"total_amount_vat_inclusive":"683.37",
        "total_rounding_difference":"-0.02","total_to_pay":"683.35","total_discount_percent":"3"})");
    // The amount is taken off the total with VAT: 704.50 - 4.50 = 700.00. Its share without VAT is
    // 4.50 x 678.18 / 704.50 = 4.33. The percent is derived, 0.64 rounded to a whole "1", so it
    // cannot be used to recompute the discount.
    QTest::newRow("amount 4.50") << R"("discount":{"amount":"4.50"})"
                                 << "" << object(R"({"total_amount_vat_exclusive":"673.85",
        "total_vat_amount":"26.15","total_amount_vat_inclusive":"700.00",
        "total_discount_vat_inclusive":"4.50","total_discount_vat_exclusive":"4.33",
        "total_discount_percent":"1"})");
    // An advance is given as a negative number and added: 634.05 + (-100.00) = 534.05.
    QTest::newRow("advance payment")
        << R"("discount":{"percent":"10"},"total_advance_payment":"-100.00")"
        << "" << object(R"({"total_to_pay":"534.05"})");
    QTest::newRow("no discount") << ""
                                 << "" << object(R"({"total_discount_percent":"",
        "total_discount_vat_inclusive":"","total_discount_vat_exclusive":"",
        "total_amount_vat_inclusive":"704.50","total_to_pay":"704.50"})");
}

void JSonInvoiceCalculationTest::invoiceDiscounts()
{
    QFETCH(QString, billing);
    QFETCH(QString, info);
    QFETCH(QJsonObject, expected);
    const QJsonObject result = billingOf(invoiceText(sixItems(), billing, info));
    // The loop goes over the expected keys, so others in the result are not looked at, and a
    // missing key passes where an empty text is expected. The key is put in front of both values
    // so that a failure names it.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(it.key() + "=" + result.value(it.key()).toString(),
            it.key() + "=" + it.value().toString());
}

void JSonInvoiceCalculationTest::discountAmountAndPercentTogether()
{
    // QTest has to know the message before it is written, and the test fails if it never comes. On
    // the invoice the amount wins over the percent, the reverse of the rule for items.
    QTest::ignoreMessage(QtWarningMsg, "invoice discount amount and percetage can't be set both");
    QJsonObject both
        = billingOf(invoiceText(sixItems(), R"("discount":{"amount":"4.50","percent":"10"})"));
    QJsonObject amount = billingOf(invoiceText(sixItems(), R"("discount":{"amount":"4.50"})"));
    // Apart from the discount object given, every figure is the amount's.
    both.remove("discount");
    amount.remove("discount");
    QCOMPARE(both, amount);
    QCOMPARE(both.value("total_amount_vat_inclusive").toString(), QStringLiteral("700.00"));
}

void JSonInvoiceCalculationTest::discountAmountOnZeroTotal()
{
    // With a total of zero there is nothing to discount and no base for a percent, so the discount
    // keys stay empty. The advance still counts: 0 + (-10) = -10.00 to pay.
    const QJsonObject billing
        = billingOf(invoiceText({ R"({"unit_price":{"amount_vat_exclusive":"0"}})" },
            R"("discount":{"amount":"4.50"},"total_advance_payment":"-10")"));
    QCOMPARE(billing.value("total_discount_vat_inclusive").toString(), QString());
    QCOMPARE(billing.value("total_discount_percent").toString(), QString());
    QCOMPARE(billing.value("total_to_pay").toString(), QStringLiteral("-10.00"));
}

// The invoice discount also reaches the summary rows: 232.40 at 8% becomes 209.16, and V0 goes
// from 105.00 to 94.50. Items without a rate get no row, so there are two rates but three codes.
void JSonInvoiceCalculationTest::percentDiscountRowsAndSummaries()
{
    const QJsonObject billing
        = billingOf(invoiceText(sixItems(), R"("discount":{"percent":"10"})"));
    const QJsonArray rates = billing.value("total_vat_rates").toArray();
    QCOMPARE(rates.size(), 2);
    QCOMPARE(
        rates.at(0).toObject(), object(R"({"vat_rate":"8.00","total_amount_vat_exclusive":"209.16",
            "total_vat_amount":"16.73","total_amount_vat_inclusive":"225.89"})"));
    QCOMPARE(rates.at(1).toObject().value("vat_rate").toString(), QStringLiteral("2.50"));
    const QJsonArray codes = billing.value("total_vat_codes").toArray();
    QCOMPARE(codes.size(), 3);
    QCOMPARE(codes.at(0).toObject().value("vat_code").toString(), QStringLiteral("V0"));
    QCOMPARE(codes.at(0).toObject().value("total_amount_vat_inclusive").toString(),
        QStringLiteral("94.50"));
    const QJsonArray categories = billing.value("total_categories").toArray();
    QCOMPARE(categories.size(), 2);
    QCOMPARE(categories.at(1).toObject(),
        object(R"({"category":"B","total_amount_vat_exclusive":"258.55",
            "total_vat_amount":"10.54","total_amount_vat_inclusive":"269.09"})"));
}

// With no items key in the input, the calculation adds an empty array. It also writes the full set
// of billing keys, three arrays and eleven others, so readers find each key even in an empty
// invoice.
void JSonInvoiceCalculationTest::noItems()
{
    const QJsonObject invoice = calculated(QStringLiteral(R"({"document_info":{}})"));
    QCOMPARE(invoice.value("items"), QJsonValue(QJsonArray()));
    const QJsonObject billing = invoice.value("billing_info").toObject();
    for (const char* k : { "total_vat_rates", "total_vat_codes", "total_categories" })
        QCOMPARE(billing.value(k), QJsonValue(QJsonArray()));
    for (auto it = billing.begin(); it != billing.end(); ++it)
        if (it.value().isString())
            QCOMPARE(it.key() + "=" + it.value().toString(), it.key() + "=");
    QCOMPARE(billing.size(), 14);
}

void JSonInvoiceCalculationTest::calculatingTwiceGivesTheSameText()
{
    const QStringList six = sixItems();
    QStringList items = six;
    // The inserted subtotal has a category and gets amounts of its own, so a second run meets a
    // row that already holds totals and must give the same result again.
    items.insert(2, R"({"item_type":"total1","categories":["A"]})");
    JSonInvoice invoice(
        invoiceText(items, R"("discount":{"percent":"3"})", R"("rounding_total":"0.05")"));
    invoice.Calcola();
    const QString once = invoice.toJsonString(QJsonDocument::Compact);
    // Calcola() has to start from the inputs each time: applying the 3% to an already discounted
    // total, or rounding a rounded one, would change the text. The same is then checked on an
    // invoice parsed from the finished text.
    invoice.Calcola();
    QCOMPARE(invoice.toJsonString(QJsonDocument::Compact), once);
    JSonInvoice again(once);
    again.Calcola();
    QCOMPARE(again.toJsonString(QJsonDocument::Compact), once);
    QCOMPARE(again.toJsonString(QJsonDocument::Indented).count(QLatin1Char('\n')) > 10, true);
}

// A number text that does not parse is not a number: every amount computed
// from it is written empty and counts as zero in the sums.
void JSonInvoiceCalculationTest::unreadableNumbersGiveEmptyAmounts()
{
    // One call covers one message, and four texts cannot be read: "12,50", "two", "abc" and "x".
    for (int i = 0; i < 4; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("CDecimal invalid syntax"));
    JSonInvoice invoice(
        invoiceText({ R"({"number":"1","unit_price":{"amount_vat_exclusive":"12,50"}})",
            R"({"number":"2","quantity":"two","unit_price":{"amount_vat_exclusive":"3"}})",
            R"({"number":"3","unit_price":{"amount_vat_exclusive":"5"}})",
            R"({"number":"4","unit_price":{"amount_vat_exclusive":"100","vat_rate":"abc"}})",
            R"({"number":"5","discount":{"percent":"x"},"unit_price":{"amount_vat_exclusive":"10"}})" }));
    invoice.Calcola();
    const QJsonArray items = invoice.getJsonObject().value("items").toArray();
    // The text stays as written: the invoices document stores the
    // calculated invoice, and nobody loses what was typed.
    QCOMPARE(items.at(0)
                 .toObject()
                 .value("unit_price")
                 .toObject()
                 .value("amount_vat_exclusive")
                 .toString(),
        QStringLiteral("12,50"));
    QCOMPARE(items.at(1).toObject().value("quantity").toString(), QStringLiteral("two"));
    // Item 3 has no quantity and counts as one piece, while the unreadable quantity of item 2
    // empties its amounts. Item 4 keeps its 100.00 without VAT, as only the rate is unreadable,
    // but has no inclusive amount; the invoice total is therefore 5.00.
    const QStringList expected { " /  / ", " /  / ", "5.00 /  / 5.00", "100.00 /  / ", " /  / " };
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(totals(items.at(i).toObject()), expected.at(i));
    QCOMPARE(invoice.GetInvoiceAmountVatIncl().GetAsQString(), QStringLiteral("5.00"));
    // Unreadable numbers are no error of the invoice; they are reported in a list of their own.
    // There, item is the position counted from 0, and itemNumber is the text of the item's
    // "number" key.
    QVERIFY(!invoice.Error());
    QCOMPARE(invoice.InvalidNumbers().size(), 4);
    QCOMPARE(invoice.InvalidNumbers().at(0).item, 0);
    QCOMPARE(invoice.InvalidNumbers().at(0).itemNumber, QStringLiteral("1"));
    QCOMPARE(invoice.InvalidNumbers().at(0).key, QStringLiteral("amount_vat_exclusive"));
    QCOMPARE(invoice.InvalidNumbers().at(1).key, QStringLiteral("quantity"));
    QCOMPARE(invoice.InvalidNumbers().at(1).text, QStringLiteral("two"));
}

void JSonInvoiceCalculationTest::unreadableInvoiceDiscountGivesEmptyTotals_data()
{
    QTest::addColumn<QString>("discount");
    // The percent sign alone makes "10%" unreadable, just as the comma does in "4,50".
    QTest::newRow("percent") << R"({"percent":"10%"})";
    QTest::newRow("amount") << R"({"amount":"4,50"})";
}

// An invoice discount that does not read is there all the same: the totals
// after it are no numbers, written empty, not the totals without discount.
void JSonInvoiceCalculationTest::unreadableInvoiceDiscountGivesEmptyTotals()
{
    QFETCH(QString, discount);
    const QJsonObject billing = billingOf(invoiceText({ sixItems().at(0) },
        QStringLiteral(R"("discount":%1,"total_advance_payment":"-5.00")").arg(discount)));
    QCOMPARE(billing.value("total_amount_vat_inclusive_before_discount").toString(),
        QStringLiteral("105.00"));
    for (const char* k : { "total_amount_vat_exclusive", "total_amount_vat_inclusive",
             "total_discount_vat_exclusive", "total_discount_percent" })
        QCOMPARE(billing.value(QLatin1String(k)).toString(), QString());
    QCOMPARE(billing.value("total_rounding_difference").toString(), QString());
    // The advance of -5.00 must not appear as an amount to pay by itself; with no valid total the
    // field stays empty.
    QCOMPARE(billing.value("total_to_pay").toString(), QString());
}

// Quantity, price and rate are JSON numbers here, and the decimals are a text, the other way round
// from the other tests. Both forms must be read alike: 3 x 12.5 = 37.50, plus 8% = 40.50.
void JSonInvoiceCalculationTest::numbersWrittenAsJsonNumbers()
{
    const QJsonObject invoice = calculated(QStringLiteral(
        R"({"document_info":{"decimals_amounts":"2"},
            "items":[{"quantity":3,"unit_price":{"amount_vat_exclusive":12.5,"vat_rate":8}}]})"));
    const QJsonObject item = invoice.value("items").toArray().at(0).toObject();
    QCOMPARE(totals(item), QStringLiteral("37.50 / 3.00 / 40.50"));
    // The calculation writes its own forms: the price as a text.
    QCOMPARE(item.value("unit_price").toObject().value("amount_vat_exclusive"),
        QJsonValue(QStringLiteral("12.50")));
}

// The class is declared with Q_OBJECT in a .cpp file, so the moc file has to be included after it.
KIVARA_REGISTER_TEST(JSonInvoiceCalculationTest)
#include "tst_jsoninvoicecalculation.moc"
