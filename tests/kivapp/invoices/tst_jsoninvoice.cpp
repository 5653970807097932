/*
 * Pins down the observable behaviour of the invoice classes with Qt Test, working from literal
 * JSON and comparing the resulting objects, decimals and output text. Most tests build a
 * JSonInvoice, JsonInvoiceItem, JsonDiscount or JsonVatAmounts from a literal, call setters,
 * getters or Calcola, and compare by value. Slots ending in _data supply rows which Qt feeds to
 * the slot of the same base name, once per row. Items and item lists receive a pointer to a
 * context holding the rounding rule, so the invoice or context they refer to is declared before
 * them. The tests share no state, so each one can run alone.
 */
#include "devtools/testregistry.h"
#include "kivapp/invoices/jsondiscount.h"
#include "kivapp/invoices/jsoninvoice.h"
#include "kivapp/invoices/jsoninvoiceitem.h"
#include "kivapp/invoices/jsoninvoiceitemlist.h"
#include "kivapp/invoices/jsonvatamounts.h"
#include "system/carrotonda.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Turns literal JSON into an object for inputs and expected values. Text that does not parse
// yields an empty object without any message, so a slip in a literal shows up only as a failed
// comparison. Key order in the literal does not matter, because QJsonObject compares by key and
// value.
QJsonObject object(const QString& json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// Reads back text produced by toJsonString. If that text were not a JSON object, the result would
// be empty and the checks on its keys would fail.
QJsonObject parsed(const QString& json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

} // namespace

// The invoice format's constants, the amount triple, discount objects and
// the object model: parsing with positioned errors, output text, getters
// and setters.
class JSonInvoiceTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt finds the slots by name through the meta-object. A _data slot is not run as a test but is
    // called before its partner to fill the rows, so both names must be changed together.
    void constants();
    void vatAmountsArithmetic();
    void vatAmountsRounding();
    void discountObjects_data();
    void discountObjects();
    void discountSetters();
    void parseErrors_data();
    void parseErrors();
    void emptyObjectParses();
    void contextRule_data();
    void contextRule();
    void rootTypeIsInvoiceAfterParse();
    void cursorPosition();
    void gettersOfAbsentKeys();
    void unreadableNumbersAreNoNumber_data();
    void unreadableNumbersAreNoNumber();
    void numbersKeepTheirFigures_data();
    void numbersKeepTheirFigures();
    void customerDescription();
    void documentInfoSetters();
    void itemSetters();
    void itemDiscountTest_data();
    void itemDiscountTest();
    void totalLevels_data();
    void totalLevels();
    void findItemByNumber();
    void addItemBindsContext();
    void badInputNeverCrashes_data();
    void badInputNeverCrashes();
};

// Fixes the literal text behind each listed constant. These texts are the keys and values written
// in invoice documents, so changing one would stop existing documents from being read.
void JSonInvoiceTest::constants()
{
    using JI = JSonInvoice;
    // The left side is the constant as compiled and the right side is the text it must have. A new
    // constant needs a row here and a change to both counts below.
    const QList<QPair<const char*, const char*>> table {
        { JI::VERSION, "1.0" },
        { JI::TYPE_INVOICE, "invoice" },
        { JI::TYPE_STATEMENT, "statement" },
        { JI::TYPE_REMINDER, "reminder" },
        { JI::TYPE_OPENING, "opening" },
        { JI::ITEM_TYPE_ITEM, "item" },
        { JI::ITEM_TYPE_NOTE, "note" },
        { JI::ITEM_TYPE_TOTAL, "total" },
        { JSonInvoice::LABEL_ACCOUNT_ASSIGNMENT, "account_assignment" },
        { JSonInvoice::LABEL_ADDITIONAL_INFO, "additional_info" },
        { JSonInvoice::LABEL_ADDRESS, "address" },
        { JSonInvoice::LABEL_ADDRESS1, "address1" },
        { JSonInvoice::LABEL_ADDRESS2, "address2" },
        { JSonInvoice::LABEL_ADDRESS3, "address3" },
        { JSonInvoice::LABEL_AMOUNT, "amount" },
        { JSonInvoice::LABEL_AMOUNT_VAT_EXCLUSIVE, "amount_vat_exclusive" },
        { JSonInvoice::LABEL_AMOUNT_VAT_INCLUSIVE, "amount_vat_inclusive" },
        { JSonInvoice::LABEL_BALANCE, "balance" },
        { JSonInvoice::LABEL_BALANCE_BASE_CURRENCY, "balance_base_currency" },
        { JSonInvoice::LABEL_BANK_ACCOUNT, "bank_account" },
        { JSonInvoice::LABEL_BANK_CLEARING, "bank_clearing" },
        { JSonInvoice::LABEL_BANK_NAME, "bank_name" },
        { JSonInvoice::LABEL_BASE_CURRENCY, "base_currency" },
        { JSonInvoice::LABEL_BILLING_INFO, "billing_info" },
        { JSonInvoice::LABEL_BUSINESS_NAME, "business_name" },
        { JSonInvoice::LABEL_CALCULATED_AMOUNT_VAT_EXCLUSIVE, "calculated_amount_vat_exclusive" },
        { JSonInvoice::LABEL_CALCULATED_AMOUNT_VAT_INCLUSIVE, "calculated_amount_vat_inclusive" },
        { JSonInvoice::LABEL_CALCULATED_VAT_AMOUNT, "calculated_vat_amount" },
        { JSonInvoice::LABEL_CATEGORIES, "categories" },
        { JSonInvoice::LABEL_CATEGORY, "category" },
        { JSonInvoice::LABEL_CITY, "city" },
        { JSonInvoice::LABEL_COUNTRY, "country" },
        { JSonInvoice::LABEL_COUNTRY_CODE, "country_code" },
        { JSonInvoice::LABEL_COURTESY, "courtesy" },
        { JSonInvoice::LABEL_CREDIT, "credit" },
        { JSonInvoice::LABEL_CREDIT_BASE_CURRENCY, "credit_base_currency" },
        { JSonInvoice::LABEL_CREDIT_LIMIT, "credit_limit" },
        { JSonInvoice::LABEL_CURRENCY, "currency" },
        { JSonInvoice::LABEL_CUSTOMER_INFO, "customer_info" },
        { JSonInvoice::LABEL_DATE, "date" },
        { JSonInvoice::LABEL_DATE_BIRTH, "date_birth" },
        { JSonInvoice::LABEL_DATE_EXPECTED, "date_expected" },
        { JSonInvoice::LABEL_DEBIT, "debit" },
        { JSonInvoice::LABEL_DEBIT_BASE_CURRENCY, "debit_base_currency" },
        { JSonInvoice::LABEL_DECIMALS_AMOUNTS, "decimals_amounts" },
        { JSonInvoice::LABEL_DESCRIPTION, "description" },
        { JSonInvoice::LABEL_DETAILS, "details" },
        { JSonInvoice::LABEL_DIFFERENT_SHIPPING_ADDRESS, "different_shipping_address" },
        { JSonInvoice::LABEL_DISCOUNT, "discount" },
        { JSonInvoice::LABEL_DISCOUNTED_AMOUNT_VAT_EXCLUSIVE, "discounted_amount_vat_exclusive" },
        { JSonInvoice::LABEL_DISCOUNTED_AMOUNT_VAT_INCLUSIVE, "discounted_amount_vat_inclusive" },
        { JSonInvoice::LABEL_DOC_TYPE, "doc_type" },
        { JSonInvoice::LABEL_DOCUMENT_INFO, "document_info" },
        { JSonInvoice::LABEL_DUE_DATE, "due_date" },
        { JSonInvoice::LABEL_DUE_DAYS, "due_days" },
        { JSonInvoice::LABEL_DUE_PERIOD, "due_period" },
        { JSonInvoice::LABEL_EMAIL, "email" },
        { JSonInvoice::LABEL_EXPECTED_DATE, "expected_date" },
        { JSonInvoice::LABEL_FAX, "fax" },
        { JSonInvoice::LABEL_FIRST_NAME, "first_name" },
        { JSonInvoice::LABEL_FISCAL_NUMBER, "fiscal_number" },
        { JSonInvoice::LABEL_GREETINGS, "greetings" },
        { JSonInvoice::LABEL_IBAN_NUMBER, "iban_number" },
        { JSonInvoice::LABEL_INDEX, "index" },
        { JSonInvoice::LABEL_ITEM_TYPE, "item_type" },
        { JSonInvoice::LABEL_ITEMS, "items" },
        { JSonInvoice::LABEL_LANG, "lang" },
        { JSonInvoice::LABEL_LAST_NAME, "last_name" },
        { JSonInvoice::LABEL_LAST_REMINDER, "last_reminder" },
        { JSonInvoice::LABEL_LAST_REMINDER_DATE, "last_reminder_date" },
        { JSonInvoice::LABEL_LEVEL, "level" },
        { JSonInvoice::LABEL_LOCALE, "locale" },
        { JSonInvoice::LABEL_MEMBER_FEE, "member_fee" },
        { JSonInvoice::LABEL_MESURE_UNIT, "mesure_unit" },
        { JSonInvoice::LABEL_MOBILE, "mobile" },
        { JSonInvoice::LABEL_NAME, "name" },
        { JSonInvoice::LABEL_NOTE, "note" },
        { JSonInvoice::LABEL_NUMBER, "number" },
        { JSonInvoice::LABEL_ORIGIN_ROW, "origin_row" },
        { JSonInvoice::LABEL_ORIGIN_TABLE, "origin_table" },
        { JSonInvoice::LABEL_PARAM, "parameters" },
        { JSonInvoice::LABEL_PAYMENT_DATE, "payment_date" },
        { JSonInvoice::LABEL_PAYMENT_INFO, "payment_info" },
        { JSonInvoice::LABEL_PAYMENT_TERM, "payment_term" },
        { JSonInvoice::LABEL_PAYMENT_TERM_DAYS, "payment_term_days" },
        { JSonInvoice::LABEL_PERCENT, "percent" },
        { JSonInvoice::LABEL_PHONE, "phone" },
        { JSonInvoice::LABEL_POSTAL_CODE, "postal_code" },
        { JSonInvoice::LABEL_PRINTED, "printed" },
        { JSonInvoice::LABEL_QUANTITY, "quantity" },
        { JSonInvoice::LABEL_REF_CUSTOMER, "ref_customer" },
        { JSonInvoice::LABEL_REF_INVOICE, "ref_invoice" },
        { JSonInvoice::LABEL_ROUNDING_TOTAL, "rounding_total" },
        { JSonInvoice::LABEL_SHIPPING_INFO, "shipping_info" },
        { JSonInvoice::LABEL_STATE, "state" },
        { JSonInvoice::LABEL_STATUS, "status" },
        { JSonInvoice::LABEL_SUPPLIER_INFO, "supplier_info" },
        { JSonInvoice::LABEL_TITLE, "title" },
        { JSonInvoice::LABEL_TOTAL_ADVANCE_PAYMENT, "total_advance_payment" },
        { JSonInvoice::LABEL_TOTAL_AMOUNT_VAT_EXCLUSIVE, "total_amount_vat_exclusive" },
        { JSonInvoice::LABEL_TOTAL_AMOUNT_VAT_EXCLUSIVE_BEFORE_DISCOUNT,
            "total_amount_vat_exclusive_before_discount" },
        { JSonInvoice::LABEL_TOTAL_AMOUNT_VAT_INCLUSIVE, "total_amount_vat_inclusive" },
        { JSonInvoice::LABEL_TOTAL_AMOUNT_VAT_INCLUSIVE_BEFORE_DISCOUNT,
            "total_amount_vat_inclusive_before_discount" },
        { JSonInvoice::LABEL_TOTAL_CATEGORIES, "total_categories" },
        { JSonInvoice::LABEL_TOTAL_DISCOUNT_PERCENT, "total_discount_percent" },
        { JSonInvoice::LABEL_TOTAL_DISCOUNT_VAT_ESCLUSIVE, "total_discount_vat_exclusive" },
        { JSonInvoice::LABEL_TOTAL_DISCOUNT_VAT_INCLUSIVE, "total_discount_vat_inclusive" },
        { JSonInvoice::LABEL_TOTAL_ROUNDING_DIFFERENCE, "total_rounding_difference" },
        { JSonInvoice::LABEL_TOTAL_TO_PAY, "total_to_pay" },
        { JSonInvoice::LABEL_TOTAL_VAT_AMOUNT, "total_vat_amount" },
        { JSonInvoice::LABEL_TOTAL_VAT_AMOUNT_BEFORE_DISCOUNT, "total_vat_amount_before_discount" },
        { JSonInvoice::LABEL_TOTAL_VAT_CODES, "total_vat_codes" },
        { JSonInvoice::LABEL_TOTAL_VAT_RATES, "total_vat_rates" },
        { JSonInvoice::LABEL_TRANSACTIONS, "transactions" },
        { JSonInvoice::LABEL_TYPE, "type" },
        { JSonInvoice::LABEL_UNIT_PRICE, "unit_price" },
        { JSonInvoice::LABEL_VAT_CODE, "vat_code" },
        { JSonInvoice::LABEL_VAT_NUMBER, "vat_number" },
        { JSonInvoice::LABEL_VAT_RATE, "vat_rate" },
        { JSonInvoice::LABEL_VERSION, "version" },
        { JSonInvoice::LABEL_WEB, "web" },
    };
    // Guards against a row being dropped or added unnoticed, as the loop alone would pass on a
    // shorter table.
    QCOMPARE(table.size(), 121);
    QSet<QString> texts;
    // Both sides become QString so that the set compares contents. A set of raw char pointers
    // would compare addresses and could not detect two constants with the same text.
    for (const auto& entry : table) {
        QCOMPARE(QString::fromLatin1(entry.first), QString::fromLatin1(entry.second));
        texts.insert(QString::fromLatin1(entry.first));
    }
    // "note" is both a key and an item kind; every other text is unique.
    QCOMPARE(texts.size(), 120);
    // These are spellings that invite a well-meant correction. The name ESCLUSIVE stands for a
    // text with "exclusive", while "mesure_unit" is spelled that way in the document itself, so
    // the texts must stay as they are.
    QCOMPARE(QString(JI::LABEL_PARAM), QStringLiteral("parameters"));
    QCOMPARE(QString(JI::LABEL_TOTAL_DISCOUNT_VAT_ESCLUSIVE),
        QStringLiteral("total_discount_vat_exclusive"));
    QCOMPARE(QString(JI::LABEL_MESURE_UNIT), QStringLiteral("mesure_unit"));
}

// Covers construction, equality and the operators of the amount triple. Results are compared as
// text where the number of decimals matters, and with == where only the value does.
void JSonInvoiceTest::vatAmountsArithmetic()
{
    // Equality goes by numeric value, so "0" matches "0.00" although the texts differ.
    QVERIFY(
        JsonVatAmounts("1250.00", "0", "1250.00") == JsonVatAmounts("1250.00", "0.00", "1250.00"));
    // Empty strings and null pointers are accepted as amounts and give a triple equal to the
    // default one. The cast settles that the const char* constructor is meant.
    QVERIFY(JsonVatAmounts("", "", "") == JsonVatAmounts());
    QVERIFY(
        JsonVatAmounts(static_cast<const char*>(nullptr), nullptr, nullptr) == JsonVatAmounts());
    // With two arguments the VAT inclusive amount is derived: 100.00 + 8.00 gives 108.00, and the
    // two decimals are kept.
    QCOMPARE(JsonVatAmounts(CDecimal(QStringLiteral("100.00")), CDecimal(QStringLiteral("8.00")))
                 .VatInclusive()
                 .GetAsQString(),
        QStringLiteral("108.00"));
    // With three arguments nothing is derived. The inclusive amount stays the given 0, even though
    // 100.00 and 8.00 would add up to 108.00.
    QVERIFY(JsonVatAmounts("100.00", "8.00", "0").VatInclusive().IsZero());

    // Scaling multiplies each of the three amounts by itself: 100 × 0.9 = 90.0, 8 × 0.9 = 7.2 and
    // 108 × 0.9 = 97.2. No rounding takes place, and the trailing zero of 90.0 shows that the
    // decimals of the factors are kept.
    const JsonVatAmounts base("100", "8", "108");
    const JsonVatAmounts scaled = base * CDecimal(QStringLiteral("0.9"));
    QCOMPARE(scaled.VatExclusive().GetAsQString(), QStringLiteral("90.0"));
    QCOMPARE(scaled.VatAmount().GetAsQString(), QStringLiteral("7.2"));
    QCOMPARE(scaled.VatInclusive().GetAsQString(), QStringLiteral("97.2"));
    // 100 / 3 never ends, so the expected text fixes how many digits a division keeps before any
    // rounding rule is applied.
    const JsonVatAmounts third = base / CDecimal(3);
    QCOMPARE(
        third.VatExclusive().GetAsQString(), QStringLiteral("33.33333333333333333333333333333333"));

    // Follows one value through the operators: 108 + 108 = 216, then minus 108 is back at the
    // base, and minus the base once more equals an empty triple. Clear must lead to that same
    // empty state.
    JsonVatAmounts sum = base + base;
    QCOMPARE(sum.VatInclusive().GetAsQString(), QStringLiteral("216"));
    sum -= base;
    QVERIFY(sum == base);
    QVERIFY(sum - base == JsonVatAmounts());
    QVERIFY(sum != JsonVatAmounts());
    sum.Clear();
    QVERIFY(sum == JsonVatAmounts());
    // The object part carries no keys, whatever was copied in.
    QVERIFY(base.isEmpty() && scaled.isEmpty());
}

// Checks the two ways of rounding, one returning a new triple and one changing the triple itself,
// and that both give the same result.
void JSonInvoiceTest::vatAmountsRounding()
{
    const CArrotonda rule(2, CArrotonda::ARROT_HALF_UP);
    // Each amount is rounded on its own to two decimals, halves going up: 10.005 becomes 10.01,
    // 0.8004 becomes 0.80 and 10.8054 becomes 10.81.
    JsonVatAmounts v("10.005", "0.8004", "10.8054");
    const JsonVatAmounts r = v.Rounded(rule);
    QCOMPARE(r.VatExclusive().GetAsQString(), QStringLiteral("10.01"));
    QCOMPARE(r.VatAmount().GetAsQString(), QStringLiteral("0.80"));
    QCOMPARE(r.VatInclusive().GetAsQString(), QStringLiteral("10.81"));
    // Rounded must leave its source alone. This has to be checked before the call to Round below,
    // which overwrites v.
    QCOMPARE(v.VatExclusive().GetAsQString(), QStringLiteral("10.005"));
    // Comparing addresses proves that Round returns the object itself and not a copy, so calls can
    // be chained on it.
    QVERIFY(&v.Round(rule) == &v);
    QVERIFY(v == r);
    QCOMPARE(v.VatAmount().GetAsQString(), QStringLiteral("0.80"));
}

// A discount is zero when its amount and percent are missing, empty or numerically zero. One value
// other than zero is enough to make it count, whether written as a string or as a JSON number.
void JSonInvoiceTest::discountObjects_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("zero");
    QTest::newRow("empty") << "{}" << true;
    QTest::newRow("percent 10") << R"({"percent":"10"})" << false;
    QTest::newRow("amount 5") << R"({"amount":"5"})" << false;
    QTest::newRow("both") << R"({"amount":"5","percent":"10"})" << false;
    QTest::newRow("amount 0") << R"({"amount":"0"})" << true;
    QTest::newRow("empty amount, percent 0.00") << R"({"amount":"","percent":"0.00"})" << true;
    QTest::newRow("number by value") << R"({"amount":5})" << false;
    QTest::newRow("unreadable is no zero") << R"({"amount":"abc"})" << false;
}

void JSonInvoiceTest::discountObjects()
{
    QFETCH(QString, json);
    QFETCH(bool, zero);
    // The expected warning must be announced before the code that emits it, and Qt fails a test in
    // which an announced message never arrives. For that reason it is registered only for the row
    // holding unreadable text.
    if (json.contains(QLatin1String("abc")))
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QStringLiteral("CDecimal invalid syntax")));
    QCOMPARE(JsonDiscount(object(json)).IsZero(), zero);
}

// Amount and percent exclude each other in a discount: setting one removes the other, so the
// object never leaves a setter with two competing values.
void JSonInvoiceTest::discountSetters()
{
    JsonDiscount d(object(R"({"percent":"30"})"));
    // The percent of 30 disappears, and the amount is stored as a string with its decimals,
    // "2.50".
    d.SetDiscountAmount(CDecimal(QStringLiteral("2.50")));
    QCOMPARE(d.object(), object(R"({"amount":"2.50"})"));
    JsonDiscount e(object(R"({"amount":"5"})"));
    // An empty decimal still removes the amount of 5 but writes no percent key, so this setter
    // also serves to clear the discount.
    e.SetDiscountPercent(CDecimal());
    QVERIFY(e.object().isEmpty());
    QVERIFY(e.IsZero());
    QCOMPARE(JsonDiscount(object(R"({"amount":"4.5"})")).GetDiscountAmount().GetAsQString(),
        QStringLiteral("4.5"));
    QVERIFY(JsonDiscount().GetDiscountPercent().IsZero());
}

// Each row gives a text, the error code expected for it and the end of the reason. An empty third
// column means that the loop-free check on the position is skipped, not that the reason must be
// empty.
void JSonInvoiceTest::parseErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("where");
    QTest::newRow("empty") << ""
                           << "json_parse_error"
                           << ", line 1, column 1";
    QTest::newRow("array") << "[]"
                           << "json_missing_object"
                           << "";
    QTest::newRow("bare number") << "123"
                                 << "json_parse_error"
                                 << "";
    QTest::newRow("second line") << "{\n}}"
                                 << "json_parse_error"
                                 << ", line 2, column 2";
    // The plus sign cannot start a JSON value. It is the first character after the line break, so
    // the column must restart at 1.
    QTest::newRow("first of second line") << "{\"a\":\n+}"
                                          << "json_parse_error"
                                          << ", line 2, column 1";
}

// A failed parse leaves the invoice without content and in an error state, in which toJsonString
// delivers an error object instead of a document. Callers that only look at the text can therefore
// tell the failure from its keys.
void JSonInvoiceTest::parseErrors()
{
    QFETCH(QString, text);
    QFETCH(QString, code);
    QFETCH(QString, where);
    JSonInvoice invoice;
    QVERIFY(!invoice.Parse(text));
    QVERIFY(invoice.Error());
    QVERIFY(invoice.getJsonObject().isEmpty());
    const QJsonObject error = parsed(invoice.toJsonString(QJsonDocument::Compact));
    // QJsonObject returns its keys sorted, so this comparison does not depend on the order in
    // which they were inserted.
    QCOMPARE(error.keys(), QStringList({ "error", "reason" }));
    QCOMPARE(error.value("error").toString(), code);
    // Valid JSON with the wrong root has no offending character, so the position given is the
    // start of the text. The whole reason is compared here because the row leaves its third column
    // empty.
    if (code == QLatin1String("json_missing_object"))
        QCOMPARE(error.value("reason").toString(),
            QStringLiteral("json is not an object, line 1, column 1"));
    if (!where.isEmpty())
        QVERIFY2(error.value("reason").toString().endsWith(where),
            qPrintable(error.value("reason").toString()));
    // The error object is always indented, whatever format was asked for.
    QVERIFY(invoice.toJsonString(QJsonDocument::Compact).contains(QLatin1Char('\n')));

    // Calculating after a failed parse gives the empty document, not the error.
    invoice.Calcola();
    QVERIFY(!invoice.Error());
    // The items key is present although nothing was parsed, so the text is now a calculated
    // document and not the error object.
    QVERIFY(parsed(invoice.toJsonString(QJsonDocument::Compact)).contains("items"));
}

// Parsing an empty object succeeds and fills in the type and version. The exact text can be
// compared because the keys are written in sorted order.
void JSonInvoiceTest::emptyObjectParses()
{
    JSonInvoice invoice;
    QVERIFY(invoice.Parse(QStringLiteral("{}")));
    QVERIFY(!invoice.Error());
    QCOMPARE(invoice.toJsonString(QJsonDocument::Compact),
        QStringLiteral(R"({"type":"invoice","version":"1.0"})"));
    // An entirely empty object keeps zero decimals. The default of two seen in contextRule_data
    // appears there for objects with at least one key, such as {"items":[]}.
    QCOMPARE(invoice.context().rounding, CArrotonda(0, CArrotonda::ARROT_HALF_UP));
    QCOMPARE(invoice.GetVersion(), QStringLiteral("1.0"));
    // A new invoice keeps whole units until a parse or a rule sets another.
    QCOMPARE(JSonInvoice().context().rounding, CArrotonda());
}

// Separates a missing setting from an unusable one. Without decimals_amounts the rule has 2
// decimals, whereas a value that is present but not a usable whole number gives 0.
void JSonInvoiceTest::contextRule_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("decimals");
    QTest::newRow("no document_info") << R"({"items":[]})" << 2;
    QTest::newRow("no decimals key") << R"({"document_info":{}})" << 2;
    QTest::newRow("three") << R"({"document_info":{"decimals_amounts":3}})" << 3;
    // Written as a string it is read by its value.
    QTest::newRow("string") << R"({"document_info":{"decimals_amounts":"2"}})" << 2;
    // 2.5 is not cut down to 2. It is refused as a whole and gives 0, and the same holds when it
    // is written as a string.
    QTest::newRow("not whole") << R"({"document_info":{"decimals_amounts":2.5}})" << 0;
    QTest::newRow("not whole, as a string") << R"({"document_info":{"decimals_amounts":"2.5"}})" << 0;
    QTest::newRow("negative") << R"({"document_info":{"decimals_amounts":-2}})" << 0;
    // 1e300 is a valid JSON number but fits no int, so it has to be caught before a conversion to
    // the number of decimals.
    QTest::newRow("out of range") << R"({"document_info":{"decimals_amounts":1e300}})" << 0;
    QTest::newRow("object") << R"({"document_info":{"decimals_amounts":{}}})" << 0;
}

// Builds the invoice once from text and once from an object, since both constructors must arrive
// at the same rounding rule.
void JSonInvoiceTest::contextRule()
{
    QFETCH(QString, json);
    QFETCH(int, decimals);
    const JSonInvoice invoice(json);
    QCOMPARE(invoice.context().rounding, CArrotonda(decimals, CArrotonda::ARROT_HALF_UP));
    const JSonInvoice fromObject(object(json));
    QCOMPARE(fromObject.context().rounding, CArrotonda(decimals, CArrotonda::ARROT_HALF_UP));
}

// The root type and version are overwritten on parsing: "statement" becomes "invoice" and "9"
// becomes "1.0". The type inside document_info is kept, so that is where code must look to
// recognise a statement.
void JSonInvoiceTest::rootTypeIsInvoiceAfterParse()
{
    const JSonInvoice invoice(QStringLiteral(
        R"({"type":"statement","version":"9","document_info":{"type":"statement"}})"));
    const QJsonObject o = invoice.getJsonObject();
    QCOMPARE(o.value("type").toString(), QStringLiteral("invoice"));
    QCOMPARE(o.value("version").toString(), QStringLiteral("1.0"));
    QCOMPARE(
        o.value("document_info").toObject().value("type").toString(), QStringLiteral("statement"));
}

// Lines and columns count from 1 while offsets count from 0. Offsets outside the text are brought
// back to its nearest end.
void JSonInvoiceTest::cursorPosition()
{
    int line = 0;
    int column = 0;
    JSonInvoice::OffsetToCursorPosition(QStringLiteral("ab\ncd"), 4, line, column);
    QCOMPARE(line, 2);
    QCOMPARE(column, 2);
    JSonInvoice::OffsetToCursorPosition(QString(), 5, line, column);
    QCOMPARE(line, 1);
    QCOMPARE(column, 1);
    JSonInvoice::OffsetToCursorPosition(QStringLiteral("ab"), -3, line, column);
    QCOMPARE(column, 1);
    // The text has two characters, so an offset of 99 is held at the end, which is column 3, just
    // behind the "b".
    JSonInvoice::OffsetToCursorPosition(QStringLiteral("ab"), 99, line, column);
    QCOMPARE(column, 3);
    // Columns count characters, not bytes: "é" takes two bytes and one column.
    JSonInvoice accented;
    // The two texts differ only in the accented letter and break at the same character. Their
    // error texts must be equal, which would fail by one column if the parser's byte offset were
    // used directly.
    accented.Parse(QStringLiteral("{\"\u00e9\":1,,}"));
    JSonInvoice plain;
    plain.Parse(QStringLiteral("{\"e\":1,,}"));
    QVERIFY(accented.Error());
    QCOMPARE(
        accented.toJsonString(QJsonDocument::Compact), plain.toJsonString(QJsonDocument::Compact));
}

// Getters on missing keys return null strings, zero amounts or empty objects and raise no error,
// so callers need not test for a key first.
void JSonInvoiceTest::gettersOfAbsentKeys()
{
    const JSonInvoice empty(QStringLiteral("{}"));
    QVERIFY(empty.GetInvoiceNumber().isNull());
    QVERIFY(empty.GetCustomerNumber().isNull());
    QVERIFY(empty.GetCustomerDescription().isEmpty());
    QVERIFY(empty.GetInvoiceAmountVatIncl().IsZero());
    QVERIFY(empty.GetInvoiceAmountToPay().IsZero());
    QVERIFY(empty.GetDiscountObj().isEmpty());
    QVERIFY(!empty.HasDiscount());

    // Without total_to_pay the amount to pay falls back to the VAT inclusive total, here 108.00.
    // The document number is written as the JSON number 7 for the type check further down.
    const JSonInvoice noToPay(QStringLiteral(
        R"({"billing_info":{"total_amount_vat_inclusive":"108.00","discount":{"percent":"5"}},
            "document_info":{"number":7}})"));
    QCOMPARE(noToPay.GetInvoiceAmountToPay().GetAsQString(), QStringLiteral("108.00"));
    QVERIFY(noToPay.HasDiscount());
    QCOMPARE(noToPay.GetDiscountPercent().GetAsQString(), QStringLiteral("5"));
    // A member of the wrong type reads as absent.
    QVERIFY(noToPay.GetInvoiceNumber().isNull());

    // When both are present total_to_pay wins: 8.00 is returned and not the total of 108.00.
    const JSonInvoice toPay(QStringLiteral(
        R"({"billing_info":{"total_amount_vat_inclusive":"108.00","total_to_pay":"8.00"}})"));
    QCOMPARE(toPay.GetInvoiceAmountToPay().GetAsQString(), QStringLiteral("8.00"));
    // The amount to pay alone, as a layout app may hand it back, is still the amount to pay.
    const JSonInvoice onlyToPay(QStringLiteral(R"({"billing_info":{"total_to_pay":"80.00"}})"));
    QCOMPARE(onlyToPay.GetInvoiceAmountToPay().GetAsQString(), QStringLiteral("80.00"));
}

// The second column is an index into the switch of unreadableNumbersAreNoNumber, so rows and cases
// must be changed together. The texts cover a decimal comma, plain letters, a percent sign, a
// space between digits and an exponent without digits.
void JSonInvoiceTest::unreadableNumbersAreNoNumber_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("getter");
    const QString billing = QStringLiteral(R"({"billing_info":{"%1":"12,50"}})");
    QTest::newRow("vat exclusive") << billing.arg("total_amount_vat_exclusive") << 0;
    QTest::newRow("vat inclusive") << billing.arg("total_amount_vat_inclusive") << 1;
    QTest::newRow("to pay") << billing.arg("total_to_pay") << 2;
    QTest::newRow("discount amount") << R"({"billing_info":{"discount":{"amount":"x"}}})" << 3;
    QTest::newRow("discount percent") << R"({"billing_info":{"discount":{"percent":"x"}}})" << 4;
    QTest::newRow("item vat rate") << R"({"items":[{"unit_price":{"vat_rate":"8%"}}]})" << 5;
    QTest::newRow("item total") << R"({"items":[{"total_amount_vat_inclusive":"1 000"}]})" << 6;
    QTest::newRow("item calculated price")
        << R"({"items":[{"unit_price":{"calculated_amount_vat_exclusive":"1e"}}]})" << 7;
}

// A string that is no number gives what the decimal parser makes of it, a
// value that is not a number (written as the empty text), never zero.
void JSonInvoiceTest::unreadableNumbersAreNoNumber()
{
    QFETCH(QString, json);
    QFETCH(int, getter);
    // Announced before the invoice is built, so the warning is caught whether the text is
    // converted while parsing or only in the getter.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("CDecimal invalid syntax")));
    const JSonInvoice invoice(json);
    QVERIFY(!invoice.Error());
    // The rows about billing_info have no items. Indexing the empty array then gives an undefined
    // value and so an empty item, which is harmless because those rows never use it.
    const JsonInvoiceItem item(
        invoice.getJsonObject().value("items").toArray().at(0).toObject(), &invoice.context());
    CDecimal value;
    switch (getter) {
    case 0:
        value = invoice.GetInvoiceAmountVatExcl();
        break;
    case 1:
        value = invoice.GetInvoiceAmountVatIncl();
        break;
    case 2:
        value = invoice.GetInvoiceAmountToPay();
        break;
    case 3:
        value = invoice.GetDiscountAmount();
        break;
    case 4:
        value = invoice.GetDiscountPercent();
        break;
    case 5:
        value = item.GetVatRate();
        break;
    case 6:
        value = item.GetTotalAmountVatInclusive();
        break;
    default:
        value = item.GetCalculatedUnitPriceVatExclusive();
        break;
    }
    // All three checks are needed. A zero amount can also be written as empty text, as the "zero"
    // row of numbersKeepTheirFigures_data shows, so the text alone would not tell a value that is
    // no number from zero.
    QVERIFY(!value.IsFinite());
    QVERIFY(!value.IsZero());
    QCOMPARE(value.GetAsQString(), QString());
    // An unreadable discount still counts as one. Treating it as absent would silently turn a
    // faulty document into one without a discount.
    if (getter == 3 || getter == 4)
        QVERIFY(invoice.HasDiscount());
}

// The third column tells whether the number comes out as a quoted string. That is expected only
// where a double would lose digits, and the other numbers stay JSON numbers.
void JSonInvoiceTest::numbersKeepTheirFigures_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("figure");
    // Kept as a number text when no double holds it.
    QTest::addColumn<bool>("asText");
    // Nineteen digits are beyond the range in which a double holds every integer, so reading this
    // value through a double would change its last digits.
    QTest::newRow("19-digit integer") << "1234567890123456789"
                                      << "1234567890123456789" << true;
    QTest::newRow("17 significant digits") << "-12345678.123456789"
                                           << "-12345678.123456789" << true;
    // A double holds it, fifteen digits do not.
    QTest::newRow("16 digits") << "1234567.891234567"
                               << "1234567.891234567" << false;
    // The figure is the plain notation of the value: 1.50E2 reads as 150, without exponent or
    // trailing decimals.
    QTest::newRow("exponent") << "1.50E2"
                              << "150" << false;
    QTest::newRow("held by a double") << "2.5"
                                      << "2.5" << false;
    QTest::newRow("zero") << "0"
                          << "" << false;
}

// An amount written as a JSON number reads as the figure it writes, at the
// top and inside the items, and is given back as the invoice's number text.
void JSonInvoiceTest::numbersKeepTheirFigures()
{
    // The placeholder occurs twice in the text and arg fills both, so one number is tested at the
    // top level and inside an item.
    QFETCH(QString, number);
    QFETCH(QString, figure);
    QFETCH(bool, asText);
    const JSonInvoice invoice(QStringLiteral(
        R"({"billing_info":{"total_to_pay":%1},"items":[{"unit_price":{"vat_rate":%1}}]})")
                                  .arg(number));
    QVERIFY(!invoice.Error());
    QCOMPARE(invoice.GetInvoiceAmountToPay().GetAsQString(), figure);
    const JsonInvoiceItem item(
        invoice.getJsonObject().value("items").toArray().at(0).toObject(), &invoice.context());
    QCOMPARE(item.GetVatRate().GetAsQString(), figure);
    // Looks for the figure in quotes. For a row with false, such as 2.5, the quoted form must be
    // missing, because the value is still written as a JSON number.
    QCOMPARE(invoice.toJsonString(QJsonDocument::Compact)
                 .contains(QStringLiteral("\"total_to_pay\":\"%1\"").arg(figure)),
        asText);
}

// The description joins the parts that are not empty with spaces. The empty last name leaves no
// double space, and the line break in the business name becomes a comma and a space.
void JSonInvoiceTest::customerDescription()
{
    // The city comes from the address object, so "Bern" is used and the "Lugano" directly under
    // customer_info is ignored.
    const JSonInvoice invoice(QStringLiteral(
        R"({"customer_info":{"first_name":"Anna","last_name":"","business_name":"Rossi\nSA",
            "city":"Lugano","address":{"city":"Bern"}}})"));
    QCOMPARE(invoice.GetCustomerDescription(), QStringLiteral("Anna Rossi, SA Bern"));
    // Without an address object the city directly under customer_info is not used as a substitute,
    // and the description stays empty.
    const JSonInvoice noAddress(QStringLiteral(R"({"customer_info":{"city":"Lugano"}})"));
    QCOMPARE(noAddress.GetCustomerDescription(), QString());
}

void JSonInvoiceTest::documentInfoSetters()
{
    // document_info starts as a string on purpose. The first setter must replace it with an
    // object, and the later ones must add to that object without losing earlier keys.
    JSonInvoice invoice(QStringLiteral(R"({"document_info":"text","items":[]})"));
    invoice.SetInvoiceNumber(QStringLiteral("A-1"));
    invoice.SetInvoiceDate(QStringLiteral("2020-01-05"));
    invoice.SetStatus(QStringLiteral("paid"));
    invoice.SetInvoiceDescription(QStringLiteral("Work"));
    QCOMPARE(invoice.getJsonObject().value("document_info").toObject(),
        object(R"({"number":"A-1","date":"2020-01-05","status":"paid","description":"Work"})"));
    QCOMPARE(invoice.GetInvoiceNumber(), QStringLiteral("A-1"));
    // The context takes the whole rule, but the document stores only the number of decimals.
    // GetRoundingAmounts therefore gives 3 decimals with HALF_UP although HALF_EVEN was set, and
    // calculations that need the mode must use the context.
    invoice.SetRoundingAmounts(CArrotonda(3, CArrotonda::ARROT_HALF_EVEN));
    QCOMPARE(invoice.context().rounding, CArrotonda(3, CArrotonda::ARROT_HALF_EVEN));
    QCOMPARE(invoice.GetRoundingAmounts(), CArrotonda(3, CArrotonda::ARROT_HALF_UP));
    QCOMPARE(invoice.getJsonObject().value("document_info").toObject().value("decimals_amounts"),
        QJsonValue(3));
    QCOMPARE(invoice.GetInvoiceNumber(), QStringLiteral("A-1"));
}

// Works on an item that belongs to no invoice, which shows that the setters need no context.
void JSonInvoiceTest::itemSetters()
{
    JsonInvoiceItem item;
    // The two unit prices exclude each other. Setting the inclusive 13.50 removes the exclusive
    // 12.50, so it stays clear which price the item is based on.
    item.SetUnitPriceVatExclusive(CDecimal(QStringLiteral("12.50")));
    item.SetUnitPriceVatInclusive(CDecimal(QStringLiteral("13.50")));
    QCOMPARE(item.object().value("unit_price").toObject(),
        object(R"({"amount_vat_inclusive":"13.50"})"));
    // The same rule as in discountSetters, this time through the item: the percent set last
    // removes the amount.
    item.SetDiscountAmount(CDecimal(QStringLiteral("2")));
    item.SetDiscountPercent(CDecimal(QStringLiteral("10")));
    QCOMPARE(item.object().value("discount").toObject(), object(R"({"percent":"10"})"));
    // An empty quantity is kept as an empty string and the key stays, unlike an empty discount
    // percent, which leaves no key behind.
    item.SetQuantity(CDecimal());
    QCOMPARE(item.object().value("quantity").toString(), QString(""));
    // Needed besides the comparison above, because toString on a missing key gives a null string
    // that also equals the empty one.
    QVERIFY(item.object().value("quantity").isString());
    // Adding "A" a second time has no effect, and the groups keep the order in which they were
    // first added.
    item.AddGroup(QStringLiteral("A"));
    item.AddGroup(QStringLiteral("B"));
    item.AddGroup(QStringLiteral("A"));
    QCOMPARE(item.GetGroups(), QStringList({ "A", "B" }));
    item.SetVatRate(CDecimal(QStringLiteral("8.00")));
    item.SetVatCode(QStringLiteral("V8"));
    QCOMPARE(item.GetVatRate().GetAsQString(), QStringLiteral("8.00"));
    // Removing the rate and the code takes out only those keys. The unit_price object with its
    // price must survive.
    item.RemoveVatRate();
    item.RemoveVatCode();
    QVERIFY(item.GetVatCode().isNull());
    QVERIFY(item.object().value("unit_price").isObject());
    item.SetDescription(QStringLiteral("Work"));
    QCOMPARE(item.object().value("description").toString(), QStringLiteral("Work"));
    item.SetUnit(QStringLiteral("h"));
    QCOMPARE(item.object().value("mesure_unit").toString(), QStringLiteral("h"));
    item.RemoveGroups();
    item.RemoveDiscount();
    QVERIFY(!item.object().contains("categories") && !item.object().contains("discount"));

    // Totals, calculated prices and discounted prices are cleared, but calculated_vat_amount
    // inside unit_price stays. Code that recalculates an item must not count on that key being
    // gone.
    JsonInvoiceItem calculated(object(R"({"total_amount_vat_inclusive":"1","total_vat_amount":"1",
        "unit_price":{"calculated_amount_vat_exclusive":"1","calculated_vat_amount":"1",
        "discounted_amount_vat_inclusive":"1"}})"),
        nullptr);
    calculated.ClearCalculatedAmounts();
    QCOMPARE(calculated.object(), object(R"({"unit_price":{"calculated_vat_amount":"1"}})"));
}

// The presence of a percent decides the outcome, and the amount is looked at only when there is no
// percent. A percent of 0 next to an amount of 2.50 therefore means no discount.
void JSonInvoiceTest::itemDiscountTest_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("discount");
    QTest::newRow("none") << "{}" << false;
    QTest::newRow("empty object") << R"({"discount":{}})" << false;
    QTest::newRow("percent") << R"({"discount":{"percent":"30"}})" << true;
    QTest::newRow("percent 0 rules the amount")
        << R"({"discount":{"percent":"0","amount":"2.50"}})" << false;
    QTest::newRow("amount") << R"({"discount":{"amount":"2.50"}})" << true;
}

void JSonInvoiceTest::itemDiscountTest()
{
    QFETCH(QString, json);
    QFETCH(bool, discount);
    QCOMPARE(JsonInvoiceItem(object(json), nullptr).HasDiscount(), discount);
}

// A total is recognised by the prefix "total", in lower case only, and its level is the number
// that follows. No number, or something unreadable as in "totalx", gives level 0.
void JSonInvoiceTest::totalLevels_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("total");
    QTest::addColumn<int>("level");
    QTest::newRow("total") << "total" << true << 0;
    QTest::newRow("total2") << "total2" << true << 2;
    QTest::newRow("totalx") << "totalx" << true << 0;
    QTest::newRow("Total2") << "Total2" << false << 0;
    QTest::newRow("item") << "item" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void JSonInvoiceTest::totalLevels()
{
    QFETCH(QString, type);
    QFETCH(bool, total);
    QFETCH(int, level);
    JsonInvoiceItem item;
    item.SetType(type);
    QCOMPARE(item.IsTotal(), total);
    // The level has a meaning for totals only, so the value in the other rows is a placeholder and
    // is not compared.
    if (total)
        QCOMPARE(item.GetTotalLevel(), level);
}

// The search compares the whole number, not its beginning. "1.1.1" stands first in the list so
// that a prefix match on "1.1" would return the wrong item.
void JSonInvoiceTest::findItemByNumber()
{
    const JSonInvoiceContext context(CArrotonda(2, 3));
    const JsonInvoiceItemList list(
        QJsonDocument::fromJson(R"([{"number":"1.1.1","description":"deep"},
            {"description":"none"},{"number":"1.1","description":"one"}])")
            .array(),
        &context);
    const JsonInvoiceItem one = list.FindItemByItemNumber(QStringLiteral("1.1"));
    QCOMPARE(one.object().value("description").toString(), QStringLiteral("one"));
    QCOMPARE(one.invoiceContext(), &context);
    // A null number finds the first item without a number key, so callers with an empty number can
    // get a real item back.
    QCOMPARE(list.FindItemByItemNumber(QString()).object().value("description").toString(),
        QStringLiteral("none"));
    // A search without a hit returns an empty item and not an error. It is still bound to the
    // list's context, so it can be used like any other item.
    const JsonInvoiceItem missing = list.FindItemByItemNumber(QStringLiteral("2"));
    QVERIFY(missing.object().isEmpty());
    QCOMPARE(missing.invoiceContext(), &context);
}

// AddItem also changes the item passed in, which afterwards points to the invoice's context. That
// item must not be used beyond the life of the invoice.
void JSonInvoiceTest::addItemBindsContext()
{
    JSonInvoice invoice(QStringLiteral("{}"));
    JsonInvoiceItem item;
    item.SetNumber(QStringLiteral("1"));
    invoice.AddItem(item);
    // The same item is added again without a check for duplicates, and the array ends up with two
    // entries.
    invoice.AddItem(item);
    QCOMPARE(item.invoiceContext(), &invoice.context());
    QCOMPARE(invoice.getJsonObject().value("items").toArray().size(), 2);
}

// The rows are raw bytes with the expected result of Parse. They cover broken text, deep nesting,
// wrong types and sheer size.
void JSonInvoiceTest::badInputNeverCrashes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("parses");
    QTest::newRow("truncated") << QByteArray(R"({"items":[{"unit_price":{"amount_vat_ex)") << false;
    QTest::newRow("nested") << (QByteArray(1000, '[') + QByteArray(1000, ']')) << false;
    // Shows that depth alone is no error: 1000 levels stay within the nesting limit of Qt's JSON
    // parser, while the 5000 levels of the next row exceed it. The 1000 arrays above fail in any
    // case because the root is not an object.
    QTest::newRow("nested objects") << (QByteArray().append(QByteArray(R"({"a":)").repeated(1000))
        + "1" + QByteArray(1000, '}'))
                                    << true;
    QTest::newRow("too deep") << (QByteArray().append(QByteArray(R"({"a":)").repeated(5000)) + "1"
        + QByteArray(5000, '}'))
                              << false;
    // As a bare JSON number 1e400 exceeds the range of a double and the parser refuses the whole
    // text. In the next row it is a string, so parsing succeeds and the calculation has to cope
    // with it.
    QTest::newRow("1e400") << QByteArray(R"({"items":[{"quantity":1e400}]})") << false;
    QTest::newRow("NaN text") << QByteArray(
        R"({"items":[{"quantity":"NaN","unit_price":{"amount_vat_exclusive":"1e400"}}]})")
                              << true;
    QTest::newRow("objects for strings") << QByteArray(
        R"({"document_info":{"number":{},"rounding_total":[]},"billing_info":{"discount":"x"},
            "items":[{"item_type":{},"unit_price":"12","categories":"A","quantity":[]},7,"x"]})")
                                         << true;
    QTest::newRow("unknown kinds") << QByteArray(
        R"({"items":[{"item_type":"gizmo","unit_price":{"amount_vat_exclusive":"3"}}]})")
                                   << true;
    // Repeats one item until the text reaches 10 × 1024 × 1024 bytes, then cuts off the last
    // comma, which JSON does not allow before the closing bracket.
    QByteArray big = R"({"items":[)";
    const QByteArray one = R"({"quantity":"2","unit_price":{"amount_vat_exclusive":"1.5"}},)";
    while (big.size() < 10 * 1024 * 1024)
        big += one;
    big.chop(1);
    big += "]}";
    QTest::newRow("10 MB") << big << true;
}

// Calculates and writes whether or not the parse succeeded, since the result must be a JSON object
// in both cases.
void JSonInvoiceTest::badInputNeverCrashes()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, parses);
    JSonInvoice invoice;
    QCOMPARE(invoice.Parse(text), parses);
    invoice.Calcola();
    const QString out = invoice.toJsonString(QJsonDocument::Compact);
    QVERIFY(QJsonDocument::fromJson(out.toUtf8()).isObject());
    // Each item is 2 × 1.5 = 3 and carries no VAT, so the inclusive total is three times the
    // number of items. The ending ".00" comes from the default of two decimals, as the document
    // sets none.
    if (QTest::currentDataTag() == QLatin1String("10 MB"))
        QCOMPARE(invoice.GetInvoiceAmountVatIncl().GetAsQString(),
            QString::number(text.count("\"quantity\"") * 3) + QStringLiteral(".00"));
}

// The class has Q_OBJECT inside a source file, so the moc output must be included after it.
// Without that include the meta-object code would be missing when linking.
KIVARA_REGISTER_TEST(JSonInvoiceTest)
#include "tst_jsoninvoice.moc"
