/*
 * Checks the JSON invoice classes against fixed expected amounts. The amount tests set a rounding
 * in a local JSonInvoiceContext, hand its address to items and lists, enter prices, quantities,
 * rates and discounts, call Calcola, and only then read the totals. aggiungiVoci gives both list
 * tests the same six items, so the sums of the second can be derived from those of the first. The
 * parse test stands apart: it feeds text to a JSonInvoice and reads back the JSON that the object
 * writes about itself.
 */
#include "devtools/testunit/kivapp/invoices/jsoninvoice_test.h"

#include "devtools/testregistry.h"
#include "devtools/testunit/cdecimaltestprinter.h"
#include "kivapp/invoices/jsoninvoice.h"
#include "kivapp/invoices/jsoninvoicecontext.h"
#include "kivapp/invoices/jsoninvoiceitem.h"
#include "kivapp/invoices/jsoninvoiceitemlist.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

// The specialisation is declared in the header, because it has to be visible before the first
// QCOMPARE of two triples would instantiate the generic template.
template <> char* QTest::toString(const JsonVatAmounts& amounts)
{
    // The three texts go into one arg call, which fills all the places in a single pass; chained
    // calls would search again through text already inserted.
    const QString text = QStringLiteral("[%1,%2,%3]")
                             .arg(amounts.VatExclusive().GetAsQString(true),
                                 amounts.VatAmount().GetAsQString(true),
                                 amounts.VatInclusive().GetAsQString(true));
    // Qt Test releases the returned text with delete[], so it must come from qstrdup, which
    // allocates with new[]. The temporary UTF-8 array lives until the end of the full expression,
    // long enough to be copied.
    return qstrdup(text.toUtf8().constData());
}

namespace {

// Amounts are written as text so that a value such as 6.33 never passes through a binary double,
// which could not hold it exactly.
CDecimal D(const char* text)
{
    return CDecimal(QLatin1String(text));
}

// The six items of the list tests, the last one `ultimo` times.
void aggiungiVoci(JsonInvoiceItemList& itemList, const JSonInvoiceContext& context)
{
    // One working item serves for all six entries. Three of them get a rate, four a VAT code and
    // three at least one group, so that each kind of lookup also meets items it must leave out.
    JsonInvoiceItem invoiceItem(&context);
    // Appends the working item, then replaces it with a new one. Without the replacement the rate,
    // code and groups of one entry would carry over into the next, and an entry could hold both an
    // exclusive and an inclusive price.
    const auto next = [&] {
        itemList.append(invoiceItem.object());
        invoiceItem = JsonInvoiceItem(&context);
    };
    // Entry 0 has no rate: 5.25 x 20 = 105.00 both without and with VAT.
    invoiceItem.SetUnitPriceVatExclusive(D("5.25"));
    invoiceItem.SetQuantity(D("20"));
    invoiceItem.AddGroup(QStringLiteral("A"));
    invoiceItem.SetVatCode(QStringLiteral("V0"));
    next();
    // Entry 1 is the only one in two groups. 20.60 x 4 = 82.40, VAT at 8% is 6.592, rounded to
    // 6.59, and the inclusive amount is 88.99.
    invoiceItem.SetUnitPriceVatExclusive(D("20.60"));
    invoiceItem.SetQuantity(D("4"));
    invoiceItem.SetVatRate(D("8.00"));
    invoiceItem.SetVatCode(QStringLiteral("V8"));
    invoiceItem.AddGroup(QStringLiteral("A"));
    invoiceItem.AddGroup(QStringLiteral("B"));
    next();
    // Entry 2 has a rate but neither code nor group: 6.95 x 15 = 104.25, VAT 2.60625 rounded to
    // 2.61, inclusive 106.86.
    invoiceItem.SetUnitPriceVatExclusive(D("6.95"));
    invoiceItem.SetQuantity(D("15"));
    invoiceItem.SetVatRate(D("2.50"));
    next();
    // Entry 3 starts from an inclusive price without a rate, so 5.00 x 6.33 = 31.65 on both sides.
    // Its code begins like that of entry 0 but must stay distinct from it.
    invoiceItem.SetUnitPriceVatInclusive(D("5.00"));
    invoiceItem.SetQuantity(D("6.33"));
    invoiceItem.SetVatCode(QStringLiteral("V0-E"));
    next();
    // Entry 4 works backwards from the inclusive amount: 108.00 x 1.5 = 162.00, divided by 1.08
    // gives 150.00, leaving 12.00 of VAT.
    invoiceItem.SetUnitPriceVatInclusive(D("108.00"));
    invoiceItem.SetQuantity(D("1.5"));
    invoiceItem.SetVatRate(D("8.00"));
    invoiceItem.SetVatCode(QStringLiteral("V8"));
    next();
    // Entry 5: 0.21 x 1000 = 210.00 inclusive, divided by 1.025 gives 204.88, leaving 5.12 of VAT.
    // The total test uses this entry twice.
    invoiceItem.SetUnitPriceVatInclusive(D("0.21"));
    invoiceItem.SetQuantity(D("1000"));
    invoiceItem.SetVatRate(D("2.50"));
    invoiceItem.AddGroup(QStringLiteral("B"));
    next();
}

} // namespace

// One JSonInvoice goes through three refused texts and then an accepted one, so the last step also
// shows that a failure leaves no mark on a later success.
void TestJSonInvoice::testParseInvoice()
{
    JSonInvoice jsonInvoice;
    QJsonDocument jsonAnswer;
    QJsonParseError parseError;

    QVERIFY(!jsonInvoice.Parse(QStringLiteral("")));
    // After a refused text the object must still write well-formed JSON, with success false and a
    // non-empty error. The parse error is compared first, since a broken answer would also read as
    // success false.
    jsonAnswer = QJsonDocument::fromJson(
        jsonInvoice.toJsonString(QJsonDocument::Compact).toUtf8(), &parseError);
    QCOMPARE(parseError.error, QJsonParseError::NoError);
    QCOMPARE(jsonAnswer.object().value(QStringLiteral("success")).toBool(), false);
    QVERIFY(!jsonAnswer.object().value(QStringLiteral("error")).toString().isEmpty());

    // Well-formed JSON is not enough: an array at the root is refused, because an invoice has to
    // be an object.
    QVERIFY(!jsonInvoice.Parse(QStringLiteral("[]")));
    jsonAnswer = QJsonDocument::fromJson(
        jsonInvoice.toJsonString(QJsonDocument::Compact).toUtf8(), &parseError);
    QCOMPARE(parseError.error, QJsonParseError::NoError);
    QCOMPARE(jsonAnswer.object().value(QStringLiteral("success")).toBool(), false);
    QVERIFY(!jsonAnswer.object().value(QStringLiteral("error")).toString().isEmpty());

    // The same holds for a bare number at the root.
    QVERIFY(!jsonInvoice.Parse(QStringLiteral("123")));
    jsonAnswer = QJsonDocument::fromJson(
        jsonInvoice.toJsonString(QJsonDocument::Compact).toUtf8(), &parseError);
    QCOMPARE(parseError.error, QJsonParseError::NoError);
    QCOMPARE(jsonAnswer.object().value(QStringLiteral("success")).toBool(), false);
    QVERIFY(!jsonAnswer.object().value(QStringLiteral("error")).toString().isEmpty());

    // An object without members is accepted, so Parse itself demands no field.
    QVERIFY(jsonInvoice.Parse(QStringLiteral("{}")));
    jsonAnswer = QJsonDocument::fromJson(
        jsonInvoice.toJsonString(QJsonDocument::Compact).toUtf8(), &parseError);
    QCOMPARE(parseError.error, QJsonParseError::NoError);
    // Success is shown by the absence of the key, not by a value of true. A reader of the answer
    // must therefore not take a missing key for a failure.
    QVERIFY(!jsonAnswer.object().contains(QStringLiteral("success")));
}

// Takes one item through rate and discount changes, first with an exclusive price, then with an
// inclusive one, then with signs. Every change is followed by Calcola before the getters are read.
void TestJSonInvoice::testInvoiceItem()
{
    // The items receive the address of this context. Being declared first, it is destroyed after
    // them.
    JSonInvoiceContext context;
    context.rounding = CArrotonda(2, 3);
    JsonInvoiceItem invoiceItem(&context);

    invoiceItem.SetUnitPriceVatExclusive(D("12.50"));
    invoiceItem.SetQuantity(D("100"));
    invoiceItem.Calcola();
    QCOMPARE(invoiceItem.GetTotalAmountVatExclusive(), D("1250.00"));
    QCOMPARE(invoiceItem.GetTotalAmountVatInclusive(), D("1250.00"));
    QCOMPARE(invoiceItem.GetTotalVatAmount(), D("0"));
    QCOMPARE(invoiceItem.GetTotalAmounts(), JsonVatAmounts("1250.00", "0", "1250.00"));
    // The percentage reduces the whole row: 1250.00 less 30% is 875.00.
    invoiceItem.SetDiscountPercent(D("30"));
    invoiceItem.Calcola();
    QCOMPARE(invoiceItem.GetTotalAmountVatExclusive(), D("875.00"));
    QCOMPARE(invoiceItem.GetTotalAmountVatInclusive(), D("875.00"));
    QCOMPARE(invoiceItem.GetTotalVatAmount(), D("0"));
    QCOMPARE(invoiceItem.GetTotalAmounts(), JsonVatAmounts("875.00", "0", "875.00"));
    invoiceItem.RemoveDiscount();
    // The amount comes off the unit price, not off the row: (12.50 - 2.50) x 100 = 1000.00, where
    // a row discount would leave 1247.50. The percentage is removed beforehand so that only one
    // discount is in force.
    invoiceItem.SetDiscountAmount(D("2.50"));
    invoiceItem.Calcola();
    QCOMPARE(invoiceItem.GetTotalAmountVatExclusive(), D("1000.00"));
    QCOMPARE(invoiceItem.GetTotalAmountVatInclusive(), D("1000.00"));
    QCOMPARE(invoiceItem.GetTotalVatAmount(), D("0"));
    QCOMPARE(invoiceItem.GetTotalAmounts(), JsonVatAmounts("1000.00", "0", "1000.00"));
    invoiceItem.RemoveDiscount();
    // With an exclusive price the VAT is added on top: 8% of 1250.00 is 100.00, giving 1350.00.
    invoiceItem.SetVatRate(D("8.00"));
    invoiceItem.Calcola();
    QCOMPARE(invoiceItem.GetTotalAmountVatExclusive(), D("1250.00"));
    QCOMPARE(invoiceItem.GetTotalAmountVatInclusive(), D("1350.00"));
    QCOMPARE(invoiceItem.GetTotalVatAmount(), D("100.00"));
    QCOMPARE(invoiceItem.GetTotalAmounts(), JsonVatAmounts("1250.00", "100.00", "1350.00"));
    // VAT is worked out on the discounted amount: 875.00 x 8% = 70.00, not 100.00.
    invoiceItem.SetDiscountPercent(D("30"));
    context.rounding = CArrotonda(2, 3);
    invoiceItem.Calcola();
    QCOMPARE(invoiceItem.GetTotalAmountVatExclusive(), D("875.00"));
    QCOMPARE(invoiceItem.GetTotalAmountVatInclusive(), D("945.00"));
    QCOMPARE(invoiceItem.GetTotalVatAmount(), D("70.00"));
    QCOMPARE(invoiceItem.GetTotalAmounts(), JsonVatAmounts("875.00", "70.00", "945.00"));
    invoiceItem.RemoveDiscount();
    invoiceItem.SetDiscountAmount(D("2.50"));
    invoiceItem.Calcola();
    QCOMPARE(invoiceItem.GetTotalAmountVatExclusive(), D("1000.00"));
    QCOMPARE(invoiceItem.GetTotalAmountVatInclusive(), D("1080.00"));
    QCOMPARE(invoiceItem.GetTotalVatAmount(), D("80.00"));
    QCOMPARE(invoiceItem.GetTotalAmounts(), JsonVatAmounts("1000.00", "80.00", "1080.00"));

    // Prices inclusive of VAT.
    invoiceItem.RemoveDiscount();
    // A new item drops the exclusive price and the 8% rate, so the inclusive cases start without
    // VAT and both sides are equal again.
    invoiceItem = JsonInvoiceItem(&context);
    invoiceItem.SetUnitPriceVatInclusive(D("12.50"));
    invoiceItem.SetQuantity(D("100"));
    invoiceItem.Calcola();
    QCOMPARE(invoiceItem.GetTotalAmountVatExclusive(), D("1250.00"));
    QCOMPARE(invoiceItem.GetTotalAmountVatInclusive(), D("1250.00"));
    QCOMPARE(invoiceItem.GetTotalVatAmount(), D("0"));
    QCOMPARE(invoiceItem.GetTotalAmounts(), JsonVatAmounts("1250.00", "0.00", "1250.00"));
    invoiceItem.SetDiscountPercent(D("30"));
    invoiceItem.Calcola();
    QCOMPARE(invoiceItem.GetTotalAmountVatExclusive(), D("875.00"));
    QCOMPARE(invoiceItem.GetTotalAmountVatInclusive(), D("875.00"));
    QCOMPARE(invoiceItem.GetTotalVatAmount(), D("0"));
    QCOMPARE(invoiceItem.GetTotalAmounts(), JsonVatAmounts("875.00", "0.00", "875.00"));
    invoiceItem.RemoveDiscount();
    invoiceItem.SetDiscountAmount(D("2.50"));
    invoiceItem.Calcola();
    QCOMPARE(invoiceItem.GetTotalAmountVatExclusive(), D("1000.00"));
    QCOMPARE(invoiceItem.GetTotalAmountVatInclusive(), D("1000.00"));
    QCOMPARE(invoiceItem.GetTotalVatAmount(), D("0"));
    QCOMPARE(invoiceItem.GetTotalAmounts(), JsonVatAmounts("1000.00", "0.00", "1000.00"));
    invoiceItem.RemoveDiscount();
    // With an inclusive price the total stays at 1250.00 and the rate splits it: 1250.00 / 1.08 =
    // 1157.41 after rounding, and the VAT is the remainder, 92.59.
    invoiceItem.SetVatRate(D("8.00"));
    invoiceItem.Calcola();
    QCOMPARE(invoiceItem.GetTotalAmountVatExclusive(), D("1157.41"));
    QCOMPARE(invoiceItem.GetTotalAmountVatInclusive(), D("1250.00"));
    QCOMPARE(invoiceItem.GetTotalVatAmount(), D("92.59"));
    QCOMPARE(invoiceItem.GetTotalAmounts(), JsonVatAmounts("1157.41", "92.59", "1250.00"));
    // The discount is applied to the inclusive amount before the split: 875.00 / 1.08 = 810.19,
    // VAT 64.81. The two rounded parts must still add up to the total.
    invoiceItem.SetDiscountPercent(D("30"));
    invoiceItem.Calcola();
    QCOMPARE(invoiceItem.GetTotalAmountVatExclusive(), D("810.19"));
    QCOMPARE(invoiceItem.GetTotalAmountVatInclusive(), D("875.00"));
    QCOMPARE(invoiceItem.GetTotalVatAmount(), D("64.81"));
    QCOMPARE(invoiceItem.GetTotalAmounts(), JsonVatAmounts("810.19", "64.81", "875.00"));
    invoiceItem.RemoveDiscount();
    // Again per unit, on the inclusive price: 10.00 x 100 = 1000.00, which splits into 925.93 and
    // 74.07.
    invoiceItem.SetDiscountAmount(D("2.50"));
    invoiceItem.Calcola();
    QCOMPARE(invoiceItem.GetTotalAmountVatExclusive(), D("925.93"));
    QCOMPARE(invoiceItem.GetTotalAmountVatInclusive(), D("1000.00"));
    QCOMPARE(invoiceItem.GetTotalVatAmount(), D("74.07"));
    QCOMPARE(invoiceItem.GetTotalAmounts(), JsonVatAmounts("925.93", "74.07", "1000.00"));

    // The sign of the rate does not count; that of the price does.
    invoiceItem.RemoveDiscount();
    JsonInvoiceItem invoiceItem2(&context);
    invoiceItem2.SetQuantity(D("100"));
    invoiceItem2.SetUnitPriceVatExclusive(D("12.50"));
    invoiceItem2.SetVatRate(D("8.00"));
    invoiceItem2.Calcola();
    QCOMPARE(invoiceItem2.GetTotalAmounts(), JsonVatAmounts("1250.00", "100.00", "1350.00"));
    QCOMPARE(invoiceItem2.GetTotalAmountVatExclusive(), D("1250.00"));
    QCOMPARE(invoiceItem2.GetTotalAmountVatInclusive(), D("1350.00"));
    QCOMPARE(invoiceItem2.GetTotalVatAmount(), D("100.00"));
    invoiceItem2.SetUnitPriceVatExclusive(D("12.50"));
    // A signed rate would take 100.00 off and give 1150.00; the expected inclusive amount remains
    // 1350.00.
    invoiceItem2.SetVatRate(D("-8.00"));
    invoiceItem2.Calcola();
    QCOMPARE(invoiceItem2.GetTotalAmounts(), JsonVatAmounts("1250.00", "100.00", "1350.00"));
    QCOMPARE(invoiceItem2.GetTotalAmountVatExclusive(), D("1250.00"));
    QCOMPARE(invoiceItem2.GetTotalAmountVatInclusive(), D("1350.00"));
    QCOMPARE(invoiceItem2.GetTotalVatAmount(), D("100.00"));
    // A negative price turns all three amounts negative, as in a credit row.
    invoiceItem2.SetUnitPriceVatExclusive(D("-12.50"));
    invoiceItem2.SetVatRate(D("8.00"));
    invoiceItem2.Calcola();
    QCOMPARE(invoiceItem2.GetTotalAmounts(), JsonVatAmounts("-1250.00", "-100.00", "-1350.00"));
    QCOMPARE(invoiceItem2.GetTotalAmountVatExclusive(), D("-1250.00"));
    QCOMPARE(invoiceItem2.GetTotalAmountVatInclusive(), D("-1350.00"));
    QCOMPARE(invoiceItem2.GetTotalVatAmount(), D("-100.00"));
    // Two minus signs do not cancel out: the VAT stays at -100.00, on the same side as the amount
    // it belongs to.
    invoiceItem2.SetUnitPriceVatExclusive(D("-12.50"));
    invoiceItem2.SetVatRate(D("-8.00"));
    invoiceItem2.Calcola();
    QCOMPARE(invoiceItem2.GetTotalAmounts(), JsonVatAmounts("-1250.00", "-100.00", "-1350.00"));
    QCOMPARE(invoiceItem2.GetTotalAmountVatExclusive(), D("-1250.00"));
    QCOMPARE(invoiceItem2.GetTotalAmountVatInclusive(), D("-1350.00"));
    QCOMPARE(invoiceItem2.GetTotalVatAmount(), D("-100.00"));
}


// Sums the six entries as a whole, then by rate, by code and by group. The sums add the rounded
// amounts of the entries.
void TestJSonInvoice::testInvoiceItemList()
{
    JSonInvoiceContext context;
    context.rounding = CArrotonda(2, 3);
    JsonInvoiceItemList itemList(&context);
    aggiungiVoci(itemList, context);
    itemList.Calcola();

    // 105.00 + 88.99 + 106.86 + 31.65 + 162.00 + 210.00 = 704.50 inclusive; the VAT is 6.59 + 2.61
    // + 12.00 + 5.12 = 26.32.
    QCOMPARE(itemList.GetVatInclusive(), D("704.50"));
    QCOMPARE(itemList.GetVatExclusive(), D("678.18"));
    QCOMPARE(itemList.GetVatAmount(), D("26.32"));
    QCOMPARE(itemList.GetVatAmounts(), JsonVatAmounts("678.18", "26.32", "704.50"));

    // Rates are matched by value and not by their text: 2.5 must find the entries set with 2.50.
    // The three rows cover every entry once, so their inclusive amounts add up to 704.50.
    const struct
    {
        const char* aliquota;
        const char* inclusa;
        const char* esclusa;
        const char* iva;
    } perAliquota[] = {
        { "", "136.65", "136.65", "0" },
        { "2.5", "316.86", "309.13", "7.73" },
        { "8.00", "250.99", "232.40", "18.59" },
    };
    for (const auto& a : perAliquota) {
        // A row without a rate text looks up with a default CDecimal, which selects the entries
        // that have no rate: 105.00 + 31.65 = 136.65.
        const CDecimal rate = *a.aliquota ? D(a.aliquota) : CDecimal();
        QCOMPARE(itemList.GetVatInclusiveByVatRate(rate), D(a.inclusa));
        QCOMPARE(itemList.GetVatExclusiveByVatRate(rate), D(a.esclusa));
        QCOMPARE(itemList.GetVatAmountByVatRate(rate), D(a.iva));
        QCOMPARE(itemList.GetVatAmountsByVatRate(rate), JsonVatAmounts(a.esclusa, a.iva, a.inclusa));
    }
    // Codes are matched whole: V0 gives 105.00 and leaves out the 31.65 of V0-E. Entries without a
    // code appear in neither row.
    const struct
    {
        const char* codice;
        const char* inclusa;
        const char* esclusa;
        const char* iva;
    } perCodice[] = {
        { "V0", "105.00", "105.00", "0.00" },
        { "V8", "250.99", "232.40", "18.59" },
    };
    for (const auto& c : perCodice) {
        const QString code = QLatin1String(c.codice);
        QCOMPARE(itemList.GetVatInclusiveByVatCode(code), D(c.inclusa));
        QCOMPARE(itemList.GetVatExclusiveByVatCode(code), D(c.esclusa));
        QCOMPARE(itemList.GetVatAmountByVatCode(code), D(c.iva));
        QCOMPARE(itemList.GetVatAmountsByVatCode(code), JsonVatAmounts(c.esclusa, c.iva, c.inclusa));
    }
    // Groups may overlap. Entry 1 counts in full both here, 105.00 + 88.99 = 193.99, and in group
    // B, 88.99 + 210.00 = 298.99, so group sums need not add up to the list total.
    QCOMPARE(itemList.GetVatInclusiveByGroup(QStringLiteral("A")), D("193.99"));
    QCOMPARE(itemList.GetVatExclusiveByGroup(QStringLiteral("A")), D("187.40"));
    QCOMPARE(itemList.GetVatAmountByGroup(QStringLiteral("A")), D("6.59"));
    QCOMPARE(itemList.GetVatAmountsByGroup(QStringLiteral("A")),
        JsonVatAmounts("187.40", "6.59", "193.99"));
    QCOMPARE(itemList.GetVatInclusiveByGroup(QStringLiteral("B")), D("298.99"));
    QCOMPARE(itemList.GetVatExclusiveByGroup(QStringLiteral("B")), D("287.28"));
    QCOMPARE(itemList.GetVatAmountByGroup(QStringLiteral("B")), D("11.71"));

    // The lists hold each value once, and entries that lack the value add nothing: two entries
    // have no code and two have no rate. The order is left open.
    const QStringList vatCodes = itemList.GetVatCodes();
    QCOMPARE(vatCodes.count(), 3);
    QVERIFY(vatCodes.contains(QStringLiteral("V0")));
    QVERIFY(vatCodes.contains(QStringLiteral("V0-E")));
    QVERIFY(vatCodes.contains(QStringLiteral("V8")));
    const QList<CDecimal> vatRates = itemList.GetVatRates();
    QCOMPARE(vatRates.count(), 2);
    QVERIFY(vatRates.contains(D("2.50")));
    QVERIFY(vatRates.contains(D("8.00")));
    const QStringList groups = itemList.GetGroups();
    QCOMPARE(groups.count(), 2);
    QVERIFY(groups.contains(QStringLiteral("A")));
    QVERIFY(groups.contains(QStringLiteral("B")));
}

// Mixes total items with plain ones and checks that each total covers the plain items since the
// previous total of its own level, while the sums of the list ignore the total items.
void TestJSonInvoice::testInvoiceItemListTotals()
{
    JSonInvoiceContext context(CArrotonda(2, 3));
    JsonInvoiceItemList voci(&context);
    aggiungiVoci(voci, context);
    // Taken before any Calcola on voci, so the objects carry the inputs and the amounts checked
    // below come from the Calcola of itemList.
    const QJsonArray sei = voci.array();

    // The six items with totals between them and the last item twice.
    JsonInvoiceItemList itemList(&context);
    JsonInvoiceItem invoiceItem(&context);
    // The index must be 0 to 5. QJsonArray::at gives an undefined value outside that range, and
    // toObject would turn it into an empty object without any warning.
    const auto voce = [&](int i) { itemList.append(sei.at(i).toObject()); };
    // Builds a total item from a type, which carries the level, and a number, which the checks
    // below use to find it. It shares invoiceItem with them, so it is only called before they
    // start.
    const auto totale = [&](const char* tipo, const char* numero) {
        invoiceItem = JsonInvoiceItem(&context);
        invoiceItem.SetType(QLatin1String(tipo));
        invoiceItem.SetNumber(QLatin1String(numero));
        itemList.append(invoiceItem.object());
    };
    voce(0);
    voce(1);
    totale("total3", "1.1.1");
    voce(2);
    totale("total3", "1.1.2");
    totale("total2", "1.1");
    totale("total1", "1");
    totale("total3", "2.1.1");
    voce(3);
    voce(4);
    totale("total3", "2.1.2");
    totale("total2", "2.1");
    voce(5);
    totale("total3", "2.2.1");
    // This second copy of entry 5 has no total3 or total2 after it, so among the numbered levels
    // only total1 number 2 picks it up.
    voce(5);
    totale("total1", "2");
    totale("total", "0");
    itemList.Calcola();

    // The sums of the first list plus entry 5 once more: 678.18 + 204.88 = 883.06 and 704.50 +
    // 210.00 = 914.50. Counting the total items as well would inflate them.
    QCOMPARE(itemList.GetVatExclusive(), D("883.06"));
    QCOMPARE(itemList.GetVatInclusive(), D("914.50"));
    QCOMPARE(itemList.GetVatAmount(), D("31.44"));
    QCOMPARE(itemList.GetVatAmounts(), JsonVatAmounts("883.06", "31.44", "914.50"));

    invoiceItem = itemList.FindItemByItemNumber(QStringLiteral("1.1.1"));
    QVERIFY(!invoiceItem.isEmpty());
    QCOMPARE(invoiceItem.GetTotalAmountVatExclusive(), D("187.40"));
    QCOMPARE(invoiceItem.GetTotalAmountVatInclusive(), D("193.99"));
    QCOMPARE(invoiceItem.GetTotalVatAmount(), D("6.59"));
    QCOMPARE(invoiceItem.GetTotalAmounts(), JsonVatAmounts("187.40", "6.59", "193.99"));

    // Only entry 2 stands after total 1.1.1, so the sum starts afresh there.
    invoiceItem = itemList.FindItemByItemNumber(QStringLiteral("1.1.2"));
    QVERIFY(!invoiceItem.isEmpty());
    QCOMPARE(invoiceItem.GetTotalAmountVatExclusive(), D("104.25"));
    QCOMPARE(invoiceItem.GetTotalAmountVatInclusive(), D("106.86"));
    QCOMPARE(invoiceItem.GetTotalVatAmount(), D("2.61"));
    QCOMPARE(invoiceItem.GetTotalAmounts(), JsonVatAmounts("104.25", "2.61", "106.86"));

    // The higher level reaches back over both total3 items and adds the entries, not those totals:
    // 187.40 + 104.25 = 291.65.
    invoiceItem = itemList.FindItemByItemNumber(QStringLiteral("1.1"));
    QVERIFY(!invoiceItem.isEmpty());
    QCOMPARE(invoiceItem.GetTotalAmountVatExclusive(), D("291.65"));
    QCOMPARE(invoiceItem.GetTotalAmountVatInclusive(), D("300.85"));
    QCOMPARE(invoiceItem.GetTotalVatAmount(), D("9.20"));
    QCOMPARE(invoiceItem.GetTotalAmounts(), JsonVatAmounts("291.65", "9.20", "300.85"));

    invoiceItem = itemList.FindItemByItemNumber(QStringLiteral("1"));
    QVERIFY(!invoiceItem.isEmpty());
    QCOMPARE(invoiceItem.GetTotalAmountVatExclusive(), D("291.65"));
    QCOMPARE(invoiceItem.GetTotalAmountVatInclusive(), D("300.85"));
    QCOMPARE(invoiceItem.GetTotalVatAmount(), D("9.20"));
    QCOMPARE(invoiceItem.GetTotalAmounts(), JsonVatAmounts("291.65", "9.20", "300.85"));

    invoiceItem = itemList.FindItemByItemNumber(QStringLiteral("2.1.1"));
    // The amounts of this total are blank, so this check is what shows that the item itself was
    // found.
    QVERIFY(!invoiceItem.isEmpty());
    // No plain item lies between total 1 and this one, so the amounts are default CDecimal values.
    QCOMPARE(invoiceItem.GetTotalAmountVatExclusive(), CDecimal());
    QCOMPARE(invoiceItem.GetTotalAmountVatInclusive(), CDecimal());
    QCOMPARE(invoiceItem.GetTotalVatAmount(), CDecimal());
    QCOMPARE(invoiceItem.GetTotalAmounts(), JsonVatAmounts("", "", ""));

    invoiceItem = itemList.FindItemByItemNumber(QStringLiteral("2.1.2"));
    QVERIFY(!invoiceItem.isEmpty());
    QCOMPARE(invoiceItem.GetTotalAmountVatExclusive(), D("181.65"));
    QCOMPARE(invoiceItem.GetTotalAmountVatInclusive(), D("193.65"));
    QCOMPARE(invoiceItem.GetTotalVatAmount(), D("12.00"));
    QCOMPARE(invoiceItem.GetTotalAmounts(), JsonVatAmounts("181.65", "12.00", "193.65"));

    invoiceItem = itemList.FindItemByItemNumber(QStringLiteral("2.1"));
    QVERIFY(!invoiceItem.isEmpty());
    QCOMPARE(invoiceItem.GetTotalAmountVatExclusive(), D("181.65"));
    QCOMPARE(invoiceItem.GetTotalAmountVatInclusive(), D("193.65"));
    QCOMPARE(invoiceItem.GetTotalVatAmount(), D("12.00"));
    QCOMPARE(invoiceItem.GetTotalAmounts(), JsonVatAmounts("181.65", "12.00", "193.65"));

    invoiceItem = itemList.FindItemByItemNumber(QStringLiteral("2.2.1"));
    QVERIFY(!invoiceItem.isEmpty());
    QCOMPARE(invoiceItem.GetTotalAmountVatExclusive(), D("204.88"));
    QCOMPARE(invoiceItem.GetTotalAmountVatInclusive(), D("210.00"));
    QCOMPARE(invoiceItem.GetTotalVatAmount(), D("5.12"));
    QCOMPARE(invoiceItem.GetTotalAmounts(), JsonVatAmounts("204.88", "5.12", "210.00"));

    // Covers everything after total 1: 181.65 + 204.88 + 204.88 = 591.41, including the entry that
    // no lower total holds.
    invoiceItem = itemList.FindItemByItemNumber(QStringLiteral("2"));
    QVERIFY(!invoiceItem.isEmpty());
    QCOMPARE(invoiceItem.GetTotalAmountVatExclusive(), D("591.41"));
    QCOMPARE(invoiceItem.GetTotalAmountVatInclusive(), D("613.65"));
    QCOMPARE(invoiceItem.GetTotalVatAmount(), D("22.24"));
    QCOMPARE(invoiceItem.GetTotalAmounts(), JsonVatAmounts("591.41", "22.24", "613.65"));

    // The closing total spans the whole list, 291.65 + 591.41 = 883.06, and so agrees with the
    // sums of the list itself.
    invoiceItem = itemList.FindItemByItemNumber(QStringLiteral("0"));
    QVERIFY(!invoiceItem.isEmpty());
    QCOMPARE(invoiceItem.GetTotalAmountVatExclusive(), D("883.06"));
    QCOMPARE(invoiceItem.GetTotalAmountVatInclusive(), D("914.50"));
    QCOMPARE(invoiceItem.GetTotalVatAmount(), D("31.44"));
    QCOMPARE(invoiceItem.GetTotalAmounts(), JsonVatAmounts("883.06", "31.44", "914.50"));
}

KIVARA_REGISTER_SELFTEST(TestJSonInvoice)
