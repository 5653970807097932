/*
 * Checks how CDecimal reads number texts, what value they give and how a text it cannot read is
 * reported. A table of good texts goes through the validity question, the QString constructor and
 * SetFromChar, which must accept the same grammar and agree on the result. A table of bad texts
 * must give NaN, a warning for each parse and a raised syntax condition in the context that
 * CDecimal::Context() hands out. That condition speaks of the latest parse, so the tests read it
 * straight after the parse they mean. Separate tests cover empty and null input, amounts added as
 * text, and a German locale.
 */
#include "devtools/testregistry.h"
#include "devtools/testunit/cdecimaltestprinter.h"
#include "system/carrotonda.h"
#include "system/decfloatcontext.h"

#include <QRegularExpression>
#include <QTest>

#include <clocale>
#include <string>

// Reading number texts: the exact grammar, rounding of long texts, the special
// values and everything outside texts may bring.
class CDecimalParsingTest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void invalidTextsGiveNaN_data();
    void invalidTextsGiveNaN();
    void emptyTexts();
    void importoWithBadAmount();
    void independentOfLocale();
};

// Swallows one matching warning and makes the test fail if none arrives. It must therefore be
// called before the parse, once for each warning expected.
static void expectSyntaxWarning()
{
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^CDecimal invalid syntax: ")));
}

// Each expected text is what GetAsQString(true) returns, so it shows the stored digits and
// exponent and not just the numeric value. An empty expectation marks a text that is valid syntax
// but has no finite value.
void CDecimalParsingTest::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // GetAsQString(true)

    QTest::newRow("integer") << "1234"
                             << "1234";
    QTest::newRow("plus sign") << "+1"
                               << "1";
    QTest::newRow("keeps trailing zeros") << "12.0"
                                          << "12.0";
    QTest::newRow("leading zeros dropped") << "00012.50"
                                           << "12.50";
    QTest::newRow("point first") << ".5"
                                 << "0.5";
    QTest::newRow("point last") << "5."
                                << "5";
    // The zero loses both its sign and its decimals in this text, whereas 12.0 keeps its decimal.
    QTest::newRow("negative zero") << "-0.00"
                                   << "0";
    QTest::newRow("exponent") << "1E3"
                              << "1E+3";
    QTest::newRow("lower-case exponent") << "1e-3"
                                         << "0.001";
    // The digits are held as 123 with exponent 0, so nothing is left to show as an exponent; 1E3
    // is held as 1 with exponent 3 and keeps its E form.
    QTest::newRow("exponent folded into plain") << "1.23E+2"
                                                << "123";
    QTest::newRow("small plain") << "0.000001234"
                                 << "0.000001234";
    // The leading digit stands at 10^-7, one place below the row above, and that is where the text
    // changes to the exponent form. The trailing zeros survive as 1.000.
    QTest::newRow("small exponential") << "0.0000001000"
                                       << "1.000E-7";
    QTest::newRow("scale kept") << "1234.5600"
                                << "1234.5600";
    QTest::newRow("34 digits exact") << "1234567890123456789012345678901234"
                                     << "1234567890123456789012345678901234";
    QTest::newRow("36 digits rounded") << "1.23456789012345678901234567890123456"
                                       << "1.234567890123456789012345678901235";
    // The 35th digit is an exact half and the 34th is an even 2, so the 2 stays.
    QTest::newRow("35 digits tie to even down") << "1.0000000000000000000000000000000025"
                                                << "1.000000000000000000000000000000002";
    // The 34th digit is an odd 9, so the tie goes away from zero and the carry runs through all
    // the nines. The result still has 34 digits.
    QTest::newRow("35 digits tie to even up") << "-1.9999999999999999999999999999999995"
                                              << "-2.000000000000000000000000000000000";
    // Same start as the even tie above, but a 1 further out lifts it over the half, so 2 becomes
    // 3. Digits past the 35th cannot simply be dropped.
    QTest::newRow("tie broken by a far digit") << "1.00000000000000000000000000000000250000001"
                                               << "1.000000000000000000000000000000003";
    // The carry would need a 35th digit, so the coefficient becomes 1 followed by 33 zeros and the
    // exponent rises by one.
    QTest::newRow("rounding carries past 34 digits") << "9999999999999999999999999999999999.5"
                                                     << "1.000000000000000000000000000000000E+34";
    QTest::newRow("thousands of digits")
        << QString(5000, QLatin1Char('7')) << "7.777777777777777777777777777777778E+4999";
    QTest::newRow("thousands of fraction digits") << QStringLiteral("0.")
            + QString(3000, QLatin1Char('3')) << "0.3333333333333333333333333333333333";
    QTest::newRow("underflow to zero")
        << QStringLiteral("0.") + QString(7000, QLatin1Char('0')) + QLatin1Char('1') << "0";
    // Out of range is not a syntax error: the text stays valid and raises no condition, but the
    // infinite value has an empty text.
    QTest::newRow("huge exponent overflows") << "1E+999999999999999999"
                                             << "";
    QTest::newRow("huge negative exponent") << "-1E-999999999999999999"
                                            << "0";
    // The stored exponent ends at 6111, so the 1 is padded with 33 zeros to reach 6144 (6111 +
    // 33).
    QTest::newRow("largest exponent clamped") << "1E+6144"
                                              << "1.000000000000000000000000000000000E+6144";
    QTest::newRow("Inf") << "Inf"
                         << "";
    QTest::newRow("Infinity any case") << "-iNfInItY"
                                       << "";
    QTest::newRow("NaN") << "NaN"
                         << "";
    QTest::newRow("NaN with digits") << "nan123"
                                     << "";
    QTest::newRow("sNaN") << "SNAN"
                          << "";
}

void CDecimalParsingTest::parse()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QVERIFY(CDecimal::IsStringNumberValid(text));
    const CDecimal fromText(text);
    QCOMPARE(fromText.GetAsQString(true), expected);
    CDecimal fromChar;
    // The Latin-1 copy is a temporary that lives until the end of this statement, so the pointer
    // is valid just for the call.
    fromChar.SetFromChar(text.toLatin1().constData());
    QCOMPARE(fromChar.GetAsQString(true), expected);
    QVERIFY(!CDecimal::Context().Conversion_syntax_status());
}

void CDecimalParsingTest::invalidTextsGiveNaN_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("leading blank") << " 1";
    QTest::newRow("trailing blank") << "1 ";
    QTest::newRow("embedded blank") << "1 000";
    // The escape takes exactly four hex digits, so the text is 1, a no-break space and 000.
    QTest::newRow("no-break space group") << QStringLiteral("1\u00A0000");
    QTest::newRow("comma as point") << "-1,0";
    QTest::newRow("apostrophe group") << "-1'0";
    QTest::newRow("minus inside") << "-1-0";
    QTest::newRow("trailing minus") << "10-";
    QTest::newRow("two signs") << "+-1";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("sign only") << "-";
    QTest::newRow("point only") << ".";
    QTest::newRow("exponent only") << "e5";
    QTest::newRow("exponent without digits") << "1e";
    QTest::newRow("exponent sign without digits") << "1E+";
    QTest::newRow("fraction in exponent") << "1e5.5";
    QTest::newRow("hexadecimal") << "0x10";
    QTest::newRow("word prefix") << "infinit";
    QTest::newRow("word suffix") << "Infinity1";
    QTest::newRow("NaN with letters") << "NaNx";
    QTest::newRow("NaN with point") << "nan.5";
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0661\u0662");
    QTest::newRow("full-width digit") << QStringLiteral("\uFF11");
    QTest::newRow("currency sign outside Latin-1") << QStringLiteral("12\u20AC");
    // The octal escape ends after three digits, which leaves 1, NUL and 2. The explicit length
    // keeps all three; read as a C string, the text would end early as a valid 1.
    QTest::newRow("embedded NUL") << QString::fromLatin1("1\0002", 3);
    // The digits that count end long before the x, yet the tail must still be checked.
    QTest::newRow("overlong with a bad tail") << QString(4000, QLatin1Char('9')) + QLatin1Char('x');
}

void CDecimalParsingTest::invalidTextsGiveNaN()
{
    QFETCH(QString, text);

    // The validity question parses as the value does, warning included.
    expectSyntaxWarning();
    QVERIFY(!CDecimal::IsStringNumberValid(text));

    expectSyntaxWarning();
    const CDecimal d(text);
    QVERIFY(CDecimal::Context().Conversion_syntax_status());
    QVERIFY(!(d == d)); // NaN
    QCOMPARE(d.GetAsQString(true), QString());
    QCOMPARE(d.GetAsQString(CArrotonda(2, CArrotonda::ARROT_HALF_UP), true), QString());
    // NaN converts to plain zeros and a positive sign while IsZero() denies it, so a zero from
    // these conversions does not prove that the value is zero.
    QCOMPARE(d.GetAsLong(), 0L);
    QCOMPARE(d.GetAsDouble(), 0.0);
    QCOMPARE(d.GetSign(), 1);
    QVERIFY(!d.IsZero());

    // A later good parse does not inherit the condition.
    QVERIFY(CDecimal(QStringLiteral("1")) == CDecimal(1));
    QVERIFY(!CDecimal::Context().Conversion_syntax_status());
}

void CDecimalParsingTest::emptyTexts()
{
    // The text forms take the empty text as zero, without a warning.
    const CDecimal empty { QString() };
    QVERIFY(empty.IsZero());
    // Without the flag a zero is shown as an empty text, so an empty text reads and writes back
    // unchanged.
    QCOMPARE(empty.GetAsQString(), QString());
    QCOMPARE(empty.GetAsQString(true), QStringLiteral("0"));
    QCOMPARE(
        empty.GetAsQString(CArrotonda(2, CArrotonda::ARROT_HALF_UP), true), QStringLiteral("0.00"));
    // The validity question parses it, so it is invalid and warns.
    expectSyntaxWarning();
    QVERIFY(!CDecimal::IsStringNumberValid(QString()));

    // The character form has no such shortcut, and a null pointer reads as the empty string.
    CDecimal d;
    expectSyntaxWarning();
    d.SetFromChar("");
    QVERIFY(!(d == d));
    // Makes d a number again; otherwise the next NaN check could pass on the NaN left by the call
    // before.
    d.SetToOne();
    expectSyntaxWarning();
    d.SetFromChar(nullptr);
    QVERIFY(!(d == d));
}

void CDecimalParsingTest::importoWithBadAmount()
{
    CDecimal d(QStringLiteral("12.00"));
    d.ImportoAddiziona(QString());
    QCOMPARE(d.GetAsQString(), QStringLiteral("12.00")); // untouched, exponent included
    d.ImportoSottrai(QString());
    QCOMPARE(d.GetAsQString(), QStringLiteral("12.00"));

    // Unlike an empty amount, an unreadable one is not skipped: it turns the whole running sum
    // into NaN.
    expectSyntaxWarning();
    d.ImportoAddiziona(QStringLiteral("1,5"));
    QVERIFY(!(d == d));
    QCOMPARE(d.GetAsQString(true), QString());
}

void CDecimalParsingTest::independentOfLocale()
{
    // Internal number texts never follow the user's or the process's locale.
    const QLocale savedLocale;
    // Copied into a string because a later setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string savedNumeric = std::setlocale(LC_NUMERIC, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // If this locale is not installed the call changes nothing, and just the QLocale half of the
    // test has an effect.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");

    const CDecimal parsed(QStringLiteral("1234.5"));
    const QString text = parsed.GetAsQString();
    const double asDouble = parsed.GetAsDouble();
    const QString fromDouble = CDecimal(1.25).GetAsQString();
    const bool commaValid = CDecimal::IsStringNumberValid(QStringLiteral("1234,5"));

    // Both locales are restored before the first check, because a failing check returns at once
    // and would leave the German settings to later tests.
    std::setlocale(LC_NUMERIC, savedNumeric.c_str());
    QLocale::setDefault(savedLocale);

    QCOMPARE(text, QStringLiteral("1234.5"));
    QCOMPARE(asDouble, 1234.5);
    // A value made from a double shows six decimals here, with a point despite the German locale.
    QCOMPARE(fromDouble, QStringLiteral("1.250000"));
    QVERIFY(!commaValid);
}

KIVARA_REGISTER_TEST(CDecimalParsingTest)

#include "tst_cdecimal_parse.moc"
