/*
 * Checks the static text and number functions of CStringNumero with Qt Test: typed input to
 * internal text, internal text to regional display, machine-format reading, rounding and
 * arithmetic on decimal texts. Table-driven tests take their rows from the slot of the same name
 * plus _data and compare against fixed results. Two pieces of process-wide state are involved:
 * CStart::setupInt, which the regional tests swap for a local object, and the context from
 * CDecimal::Context(), whose syntax flag the last test raises and reads. That last test has no
 * fixed results but derives each expectation from a full CDecimal parse.
 */
#include "devtools/testregistry.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"
#include "system/cstart.h"
#include "system/cstringnumero.h"
#include "system/decfloatcontext.h"
#include "system/setupinternazionale.h"

#include <QLocale>
#include <QTest>

#include <cfloat>
#include <climits>

namespace {

// Points the process-wide regional set-up at a local one for one scope.
class SetupOverride
{
public:
    // Saves the current pointer before replacing it; a null argument is valid and stands for
    // running without a regional set-up. The object pointed to stays with the caller and must
    // outlive this guard.
    explicit SetupOverride(SetupInternazionale* setup)
        : m_saved(CStart::setupInt)
    {
        CStart::setupInt = setup;
    }
    // Runs on every way out of the scope. That matters because a failing QCOMPARE returns from the
    // test function at once, and the next row would otherwise find a pointer to a destroyed local
    // set-up.
    ~SetupOverride() { CStart::setupInt = m_saved; }

private:
    // Not owned, may be null; it is only kept to be put back.
    SetupInternazionale* m_saved;
};

} // namespace

// Holds no data of its own, so rows depend on each other only through the process-wide state. As
// the class has Q_OBJECT and is declared in a .cpp file, the generated .moc file has to be
// included at the end of this same file.
class CStringNumeroTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared here. A slot ending in _data is not a
    // test itself but fills the table of the slot named before the suffix, so both names of a pair
    // must be changed together.
    void localDigits();
    void typedNumber_data();
    void typedNumber();
    void typedAmountRegional_data();
    void typedAmountRegional();
    void cleanNumber_data();
    void cleanNumber();
    void displayAmount_data();
    void displayAmount();
    void displayThroughPattern_data();
    void displayThroughPattern();
    void readMachineNumbers_data();
    void readMachineNumbers();
    void fromNumbers();
    void amountArithmetic_data();
    void amountArithmetic();
    void signsAndZeros();
    void isStringNumber();
    void shortcutsAgreeWithTheDecimalRoute_data();
    void shortcutsAgreeWithTheDecimalRoute();
};

void CStringNumeroTest::localDigits()
{
    const QChar comma = QLatin1Char(',');
    // Decimal marks of other scripts become the given character, or stay.
    const QString marks = QString(QChar(0xFF0E)) + QChar(0x3002) + QChar(0x066B);
    // The three marks are the fullwidth full stop, the ideographic full stop and the Arabic
    // decimal separator; each is replaced one for one, giving three commas.
    QCOMPARE(CStringNumero::LocalNumberToAnsiNumber(marks, comma), QStringLiteral(",,,"));
    // A null character means that no replacement is wanted, so the marks come back unchanged.
    QCOMPARE(CStringNumero::LocalNumberToAnsiNumber(marks, QChar()), marks);
    // Devanagari and Thai digits; the length never changes.
    const QString devanagari = QString(QChar(0x0967)) + QChar(0x0968) + QChar(0x0E53);
    // Digits are converted even when no decimal character is given, and two scripts may be mixed
    // in one text: Devanagari 1 and 2 followed by Thai 3.
    QCOMPARE(CStringNumero::LocalNumberToAnsiNumber(devanagari, QChar()), QStringLiteral("123"));
    // Other number characters are not digits and stay.
    const QString others = QString(QChar(0x00B2)) + QChar(0x00BD) + QChar(0x2163);
    // Superscript two, one half and Roman numeral four have a numeric value in Unicode without
    // being decimal digits, so a test on the numeric value alone would wrongly convert them.
    QCOMPARE(CStringNumero::LocalNumberToAnsiNumber(others, comma), others);
    QCOMPARE(CStringNumero::LocalNumberToAnsiNumber(QString(), comma), QString());
}

void CStringNumeroTest::typedNumber_data()
{
    // The column names and types must match the QFETCH lines of the test exactly, as Qt Test looks
    // the values up by name and checks the type at run time.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<QString>("expected");

    const QChar comma = QLatin1Char(',');
    const QChar point = QLatin1Char('.');
    QTest::newRow("empty") << QString() << comma << QString();
    QTest::newRow("blanks around") << QStringLiteral("  -5,5  ") << comma << QStringLiteral("-5.5");
    // The text is cut at the first character that cannot belong to the number; what was read up to
    // there is kept.
    QTest::newRow("letters cut") << QStringLiteral("12abc") << point << QStringLiteral("12");
    QTest::newRow("no number") << QStringLiteral("abc") << point << QString();
    QTest::newRow("nan word") << QStringLiteral("NaN") << point << QString();
    // The sign is accepted before the letters stop the reading, so a lone minus remains. Callers
    // can therefore get a text that is neither empty nor a number.
    QTest::newRow("infinity word") << QStringLiteral("-Infinity") << point << QStringLiteral("-");
    QTest::newRow("exponent cut") << QStringLiteral("1e5") << point << QStringLiteral("1");
    // Neither mark can be taken as the decimal one when two kinds occur, so the reading stops at
    // the first: "1'234;5" gives 1, not 1234.5.
    QTest::newRow("two punctuation kinds")
        << QStringLiteral("1'234;5") << point << QStringLiteral("1");
    // A mark that occurs twice cannot be a decimal mark either, and it is not dropped as a
    // thousands separator: the result is 1, not 12345.
    QTest::newRow("one mark twice") << QStringLiteral("1'234'5") << point << QStringLiteral("1");
    // The given decimal character is the point, yet the single fullwidth comma is still read as
    // the decimal mark.
    QTest::newRow("fullwidth digits and comma")
        << QString::fromUtf8("\uFF11\uFF12\uFF13\uFF0C\uFF14\uFF15") << point
        << QStringLiteral("123.45");
    QTest::newRow("arabic decimal separator")
        << QString::fromUtf8("\u0663\u066B\u0665") << comma << QStringLiteral("3.5");
    QTest::newRow("fullwidth minus")
        << QString::fromUtf8("\uFF0D7,25") << comma << QStringLiteral("-7.25");
    // 300 digits are far more than a double or a 34-digit decimal can hold. Getting them all back
    // shows that the conversion works on characters and does not pass through a number type.
    const QString longDigits = QString(300, QLatin1Char('9')) + QStringLiteral(",5");
    QTest::newRow("overlong digits kept")
        << longDigits << comma << QString(300, QLatin1Char('9')) + QStringLiteral(".5");
    // Without a decimal character the single comma is still recognised and becomes a point.
    QTest::newRow("null decimal") << QStringLiteral("3,5") << QChar() << QStringLiteral("3.5");
}

void CStringNumeroTest::typedNumber()
{
    QFETCH(QString, text);
    QFETCH(QChar, decimal);
    QFETCH(QString, expected);
    QCOMPARE(CStringNumero::ConvIntNumToSNum(text, decimal), expected);
}

void CStringNumeroTest::typedAmountRegional_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // An empty locale means no regional set-up: "." and "'".
    QTest::newRow("no set-up") << QString() << QStringLiteral("1'234.56")
                               << QStringLiteral("1234.56");
    QTest::newRow("no set-up, number") << QString() << QStringLiteral("-7") << QStringLiteral("-7");
    // The plain apostrophe is what a keyboard gives, while the mark of the Swiss locale is the
    // typographic one; both have to be dropped as thousands separators.
    QTest::newRow("de_CH plain apostrophe")
        << QStringLiteral("de_CH") << QStringLiteral("1'234.50") << QStringLiteral("1234.50");
    QTest::newRow("it_CH plain apostrophe")
        << QStringLiteral("it_CH") << QStringLiteral("-1'234'567.5")
        << QStringLiteral("-1234567.5");
    QTest::newRow("de_CH modifier apostrophe")
        << QStringLiteral("de_CH") << QString::fromUtf8("1\u02BC234.50")
        << QStringLiteral("1234.50");
    QTest::newRow("de_CH typographic apostrophe")
        << QStringLiteral("de_CH") << QString::fromUtf8("1\u2019234.50")
        << QStringLiteral("1234.50");
    // Here the point separates thousands and the comma decimals, the reverse of the internal form:
    // the points go and the comma becomes a point.
    QTest::newRow("de_DE") << QStringLiteral("de_DE") << QStringLiteral("1.234.567,89")
                           << QStringLiteral("1234567.89");
    QTest::newRow("en_US") << QStringLiteral("en_US") << QStringLiteral("-1,234.5")
                           << QStringLiteral("-1234.5");
    QTest::newRow("fr_FR narrow space")
        << QStringLiteral("fr_FR") << QString::fromUtf8("1\u202F234,56")
        << QStringLiteral("1234.56");
    // Typed with ordinary or no-break spaces instead of the narrow one.
    QTest::newRow("fr_FR typed spaces")
        << QStringLiteral("fr_FR") << QString::fromUtf8("1 234\u00A0567,8")
        << QStringLiteral("1234567.8");
    QTest::newRow("empty") << QStringLiteral("de_CH") << QString() << QString();
}

void CStringNumeroTest::typedAmountRegional()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    SetupInternazionale setup;
    // Declared after the set-up on purpose: locals are destroyed in reverse order, so the old
    // pointer is back before the set-up it replaced goes away.
    SetupOverride override(locale.isEmpty() ? nullptr : &setup);
    if (!locale.isEmpty())
        setup.AggiornaDati(QLocale(locale));
    QCOMPARE(CStringNumero::ConvIntImportoToSNum(text), expected);
}

void CStringNumeroTest::cleanNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The second point ends the number instead of being skipped, so the result is 12.34 and not
    // 12.3456.
    QTest::newRow("second point") << QStringLiteral("12.34.56") << QStringLiteral("12.34");
    // The digit after the letter is lost too: the function cuts at the first misfit rather than
    // filtering characters out, which would give -123.
    QTest::newRow("letter") << QStringLiteral("-12a3") << QStringLiteral("-12");
    QTest::newRow("inner minus") << QStringLiteral("1-2") << QStringLiteral("1");
    QTest::newRow("letters only") << QStringLiteral("abc") << QString();
    // Blanks, tabs and line ends are removed at the edges only; an inner blank ends the number, as
    // a later row shows.
    QTest::newRow("trimmed") << QStringLiteral(" \t12.5\n") << QStringLiteral("12.5");
    QTest::newRow("inner blank") << QStringLiteral("1 2") << QStringLiteral("1");
    // Only a minus is accepted as a sign here, so the plus stops the reading before any digit. The
    // machine-number readers tested further down do accept a plus.
    QTest::newRow("plus sign") << QStringLiteral("+5") << QString();
    QTest::newRow("point first") << QStringLiteral(".5") << QStringLiteral(".5");
    QTest::newRow("empty") << QString() << QString();
}

void CStringNumeroTest::cleanNumber()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(CStringNumero::ConvSNumPulisciPerNumero(text), expected);
}

void CStringNumeroTest::displayAmount_data()
{
    // Each number has to be in the exact internal form, without superfluous characters, because
    // the test also converts the displayed amount back and expects this very text.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("plain");

    QTest::newRow("defaults") << QString() << QStringLiteral("1234567.891")
                              << QStringLiteral("1'234'567.891") << QStringLiteral("1234567.891");
    // The minus must not count as a digit when the groups of three are formed; otherwise a
    // separator would appear between the sign and 123.
    QTest::newRow("short negative") << QString() << QStringLiteral("-123.45")
                                    << QStringLiteral("-123.45") << QStringLiteral("-123.45");
    // Groups are counted from the right over the digits alone: 1234 splits into 1 and 234, and the
    // sign goes in front.
    QTest::newRow("negative four digits") << QString() << QStringLiteral("-1234")
                                          << QStringLiteral("-1'234") << QStringLiteral("-1234");
    QTest::newRow("three digits") << QString() << QStringLiteral("999") << QStringLiteral("999")
                                  << QStringLiteral("999");
    QTest::newRow("empty") << QString() << QString() << QString() << QString();
    QTest::newRow("de_DE") << QStringLiteral("de_DE") << QStringLiteral("-1234567.5")
                           << QStringLiteral("-1.234.567,5") << QStringLiteral("-1234567,5");
    // The Swiss locales' own mark, the typographic apostrophe.
    QTest::newRow("de_CH") << QStringLiteral("de_CH") << QStringLiteral("1000000000.545")
                           << QString::fromUtf8("1’000’000’000.545")
                           << QStringLiteral("1000000000.545");
    QTest::newRow("en_US many digits")
        << QStringLiteral("en_US") << QStringLiteral("1000000000000.545")
        << QStringLiteral("1,000,000,000,000.545") << QStringLiteral("1000000000000.545");
}

void CStringNumeroTest::displayAmount()
{
    QFETCH(QString, locale);
    QFETCH(QString, number);
    QFETCH(QString, amount);
    QFETCH(QString, plain);

    SetupInternazionale setup;
    SetupOverride override(locale.isEmpty() ? nullptr : &setup);
    if (!locale.isEmpty())
        setup.AggiornaDati(QLocale(locale));
    QCOMPARE(CStringNumero::ConvSNumToIntImporto(number), amount);
    // The plain form uses the regional decimal mark too, but no thousands separators.
    QCOMPARE(CStringNumero::ConvSNumToIntNum(number), plain);
    // What is shown reads back to the same internal number.
    QCOMPARE(CStringNumero::ConvIntImportoToSNum(amount), number);
}

void CStringNumeroTest::displayThroughPattern_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("pattern");
    // Passed unchanged as the rounding type of CArrotonda; the rows use 3 for half up and 2 for
    // half even.
    QTest::addColumn<int>("roundType");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("plain");

    // 1234.565 lies exactly between 1234.56 and 1234.57, so this row and the next tell the two
    // modes apart: half up goes to 57, half even stays at 56 because 6 is even.
    QTest::newRow("two decimals half up")
        << QStringLiteral("1234.565") << QStringLiteral("#.00") << 3 << QStringLiteral("1.234,57")
        << QStringLiteral("1234,57");
    QTest::newRow("two decimals half even")
        << QStringLiteral("1234.565") << QStringLiteral("#.00") << 2 << QStringLiteral("1.234,56")
        << QStringLiteral("1234,56");
    QTest::newRow("zero pattern three decimals")
        << QStringLiteral("-1234.5") << QStringLiteral("0.000") << 3 << QStringLiteral("-1.234,500")
        << QStringLiteral("-1234,500");
    // Only zeros after the point count as decimals. With #.## the count is 0, so 1234.5 is rounded
    // half up to 1235.
    QTest::newRow("hash decimals count none")
        << QStringLiteral("1234.5") << QStringLiteral("#.##") << 3 << QStringLiteral("1.235")
        << QStringLiteral("1235");
    // Without a point in the pattern the number comes back as it was, still with its internal
    // point and ungrouped, although the set-up is de_DE.
    QTest::newRow("no decimal part in pattern")
        << QStringLiteral("1234.5") << QStringLiteral("#,##0") << 3 << QStringLiteral("1234.5")
        << QStringLiteral("1234.5");
    // Unlike a pattern without decimals, an empty pattern still applies the regional marks; it
    // only leaves out the rounding.
    QTest::newRow("empty pattern") << QStringLiteral("1234.567") << QString() << 3
                                   << QStringLiteral("1.234,567") << QStringLiteral("1234,567");
    // 0.004 becomes 0.00 at two decimals, and a zero is shown as empty text.
    QTest::newRow("rounds to zero")
        << QStringLiteral("0.004") << QStringLiteral("#.00") << 3 << QString() << QString();
    QTest::newRow("not a number") << QStringLiteral("abc") << QStringLiteral("#.00") << 3
                                  << QString() << QString();
}

void CStringNumeroTest::displayThroughPattern()
{
    QFETCH(QString, number);
    QFETCH(QString, pattern);
    QFETCH(int, roundType);
    QFETCH(QString, amount);
    QFETCH(QString, plain);

    SetupInternazionale setup;
    SetupOverride override(&setup);
    setup.AggiornaDati(QLocale(QStringLiteral("de_DE")));
    // The rule's own decimals play no part: the pattern gives them.
    const CArrotonda rule(5, roundType);
    QCOMPARE(CStringNumero::ConvSNumToIntImporto(number, pattern, rule), amount);
    QCOMPARE(CStringNumero::ConvSNumToIntNum(number, pattern, rule), plain);
}

void CStringNumeroTest::readMachineNumbers_data()
{
    // The readers take the longest valid start of the text and ignore the rest. The int and long
    // columns stop at the point or exponent, while the double column reads both.
    QTest::addColumn<QString>("text");
    QTest::addColumn<long>("asLong");
    QTest::addColumn<int>("asInt");
    QTest::addColumn<double>("asDouble");

    QTest::newRow("empty") << QString() << 0L << 0 << 0.0;
    QTest::newRow("leading blanks, trailing text")
        << QStringLiteral(" \t\n42abc") << 42L << 42 << 42.0;
    QTest::newRow("plus sign") << QStringLiteral("+7.5") << 7L << 7 << 7.5;
    QTest::newRow("no number") << QStringLiteral("abc") << 0L << 0 << 0.0;
    QTest::newRow("nan word") << QStringLiteral("NaN") << 0L << 0 << 0.0;
    QTest::newRow("inf word") << QStringLiteral("inf") << 0L << 0 << 0.0;
    QTest::newRow("infinity word") << QStringLiteral("-Infinity") << 0L << 0 << 0.0;
    QTest::newRow("hexadecimal") << QStringLiteral("0x1A") << 0L << 0 << 0.0;
    // The integer readers see only the leading 1, so the same text gives 1 as an integer and 1500
    // as a double.
    QTest::newRow("exponent") << QStringLiteral("1.5e3") << 1L << 1 << 1500.0;
    QTest::newRow("negative exponent") << QStringLiteral("25E-2") << 25L << 25 << 0.25;
    // An exponent mark without digits after it is not part of the number, so the value is 3 rather
    // than 0.
    QTest::newRow("exponent without digits") << QStringLiteral("3e+") << 3L << 3 << 3.0;
    QTest::newRow("point first") << QStringLiteral("-.5") << 0L << 0 << -0.5;
    QTest::newRow("point last") << QStringLiteral("5.") << 5L << 5 << 5.0;
    QTest::newRow("comma is not a point") << QStringLiteral("1,5") << 1L << 1 << 1.0;
    // Only ordinary white space is skipped at the start; the no-break space already counts as text
    // that is no number.
    QTest::newRow("no-break space not skipped") << QString::fromUtf8("\u00A05") << 0L << 0 << 0.0;
    QTest::newRow("fullwidth digits are no number")
        << QString::fromUtf8("\uFF15") << 0L << 0 << 0.0;
    // Values out of range stop at the nearest limit instead of wrapping: 2147483648 is one above
    // INT_MAX and gives INT_MAX. These rows need a 64-bit long.
    QTest::newRow("beyond int") << QStringLiteral("2147483648") << 2147483648L << INT_MAX
                                << 2147483648.0;
    QTest::newRow("below int") << QStringLiteral("-2147483649") << -2147483649L << INT_MIN
                               << -2147483649.0;
    QTest::newRow("long maximum") << QStringLiteral("9223372036854775807") << LONG_MAX << INT_MAX
                                  << 9223372036854775807.0;
    QTest::newRow("long minimum") << QStringLiteral("-9223372036854775808") << LONG_MIN << INT_MIN
                                  << -9223372036854775808.0;
    QTest::newRow("beyond long") << QStringLiteral("99999999999999999999") << LONG_MAX << INT_MAX
                                 << 1e20;
    QTest::newRow("below long") << QStringLiteral("-99999999999999999999") << LONG_MIN << INT_MIN
                                << -1e20;
    // The result is the largest finite double and not infinity, so later arithmetic starts from a
    // finite value.
    QTest::newRow("beyond double") << QStringLiteral("1e999") << 1L << 1 << DBL_MAX;
    QTest::newRow("below double") << QStringLiteral("-1e999") << -1L << -1 << -DBL_MAX;
    QTest::newRow("overlong digits")
        << QString(5000, QLatin1Char('7')) << LONG_MAX << INT_MAX << DBL_MAX;
}

void CStringNumeroTest::readMachineNumbers()
{
    QFETCH(QString, text);
    QFETCH(long, asLong);
    QFETCH(int, asInt);
    QFETCH(double, asDouble);
    QCOMPARE(CStringNumero::ConvToli(text), asLong);
    QCOMPARE(CStringNumero::ConvToi(text), asInt);
    QCOMPARE(CStringNumero::ConvTod(text), asDouble);
}

void CStringNumeroTest::fromNumbers()
{
    // INT_MIN has no positive counterpart in an int, so a conversion that first negates the value
    // would overflow here.
    QCOMPARE(CStringNumero::ConvFromInt(INT_MIN), QStringLiteral("-2147483648"));
    QCOMPARE(CStringNumero::ConvFromInt(0), QString());

    const CArrotonda two(2, CArrotonda::ARROT_HALF_UP);
    const CArrotonda none(0, CArrotonda::ARROT_HALF_UP);
    // The rounding has to be done in decimal: as a double, 1.005 is stored slightly below its
    // written value and would round to 1.00.
    QCOMPARE(CStringNumero::ConvFromQString(QStringLiteral("1.005"), two, false),
        QStringLiteral("1.01"));
    // The last argument decides how a zero is written: true gives it with the decimals of the
    // rule, false gives empty text. An empty input counts as zero.
    QCOMPARE(CStringNumero::ConvFromQString(QString(), two, true), QStringLiteral("0.00"));
    QCOMPARE(CStringNumero::ConvFromQString(QString(), none, true), QStringLiteral("0"));
    QCOMPARE(CStringNumero::ConvFromQString(QString(), two, false), QString());
    // The zero rule applies to the rounded value: 0.001 is not zero, but 0.00 is.
    QCOMPARE(CStringNumero::ConvFromQString(QStringLiteral("0.001"), two, false), QString());
    // Texts that are no number give the empty text, never a crash.
    const QStringList bad { QStringLiteral("abc"), QStringLiteral("1,5"), QStringLiteral("NaN"),
        QStringLiteral("Infinity"), QStringLiteral("-inf"),
        QString(400, QLatin1Char('9')) + QStringLiteral("e9999"), QString::fromUtf8("\u0661") };
    for (const QString& text : bad)
        QCOMPARE(CStringNumero::ConvFromQString(text, two, true), QString());
    QCOMPARE(CStringNumero::ConvFromNum(qQNaN(), two, true), QString());
    QCOMPARE(CStringNumero::ConvFromNum(qInf(), two, true), QString());
    QCOMPARE(CStringNumero::ConvFromNum(0.0, two, true), QStringLiteral("0.00"));

    // An empty or zero step leaves the value as it is.
    const CDecimal value(QStringLiteral("123.456"));
    QCOMPARE(CStringNumero::ConvFromNum(value, two, QString(), false), QStringLiteral("123.46"));
    QCOMPARE(CStringNumero::ConvFromNum(value, two, QStringLiteral("0"), false),
        QStringLiteral("123.46"));
    // The value is rounded to the nearest multiple of the step, whose sign plays no part: 123.456
    // / 0.25 is 493.824, rounded 494, and 494 x 0.25 is 123.50.
    QCOMPARE(CStringNumero::ConvFromNum(value, two, QStringLiteral("-0.25"), false),
        QStringLiteral("123.50"));
    // A step that is no number gives empty text, unlike an empty or zero step, which is ignored.
    QCOMPARE(CStringNumero::ConvFromNum(value, two, QStringLiteral("abc"), false), QString());
}

void CStringNumeroTest::amountArithmetic_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // Cast to tipoScrivi in the test. In the rows 0 returns b, 1 adds, 2 subtracts and 3 clears,
    // while the values outside these, 7 and -1, return a rounded.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");

    // Rounding comes after the sum: 10.005 + 0.001 = 10.006, which gives 10.01.
    QTest::newRow("add rounds") << QStringLiteral("10.005") << QStringLiteral("0.001") << 1
                                << QStringLiteral("10.01");
    QTest::newRow("add empty is zero")
        << QString() << QStringLiteral("2") << 1 << QStringLiteral("2.00");
    QTest::newRow("sum zero is empty")
        << QStringLiteral("10.00") << QStringLiteral("-10.00") << 1 << QString();
    QTest::newRow("rounds to zero is empty")
        << QStringLiteral("0.001") << QString() << 1 << QString();
    QTest::newRow("difference zero is empty")
        << QStringLiteral("5") << QStringLiteral("5.000") << 2 << QString();
    // Replacing neither parses nor rounds, so even a text that is no number passes through.
    QTest::newRow("replace keeps the text")
        << QStringLiteral("1") << QStringLiteral("abc") << 0 << QStringLiteral("abc");
    QTest::newRow("clear") << QStringLiteral("1") << QStringLiteral("2") << 3 << QString();
    QTest::newRow("other mode keeps first, rounded")
        << QStringLiteral("10.005") << QStringLiteral("99") << 7 << QStringLiteral("10.01");
    QTest::newRow("other mode zero is empty")
        << QStringLiteral("0.00") << QStringLiteral("99") << -1 << QString();
    QTest::newRow("not a number gives empty")
        << QStringLiteral("abc") << QStringLiteral("1.00") << 1 << QString();
    QTest::newRow("infinity gives empty")
        << QStringLiteral("Infinity") << QStringLiteral("1") << 2 << QString();
    // The sum of 33 nines and 1 is 10^33, which has 34 digits; with the two decimals of the rule
    // it would need 36, so there is no result.
    QTest::newRow("beyond 34 digits gives empty")
        << QString(33, QLatin1Char('9')) << QStringLiteral("1") << 1 << QString();
}

void CStringNumeroTest::amountArithmetic()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, mode);
    QFETCH(QString, expected);

    const CArrotonda rule(2, CArrotonda::ARROT_HALF_UP);
    QCOMPARE(CStringNumero::ImportoSetNumber(a, b, rule, static_cast<tipoScrivi>(mode)), expected);
    // The direct functions must give the same result as the mode-driven one, so the add and
    // subtract rows are run through both.
    if (mode == tipoScriviAggiungi)
        QCOMPARE(CStringNumero::ImportoAddiziona(a, b, rule), expected);
    if (mode == tipoScriviSottrai)
        QCOMPARE(CStringNumero::ImportoSottrae(a, b, rule), expected);
}

void CStringNumeroTest::signsAndZeros()
{
    QCOMPARE(CStringNumero::ImportoInvertiSegno(QString()), QString());
    // All leading minus signs are taken off together and count as one negative sign, so the result
    // is positive.
    QCOMPARE(CStringNumero::ImportoInvertiSegno(QStringLiteral("---5")), QStringLiteral("5"));
    // Signs without any digit leave nothing to negate; the result is empty and not a lone minus.
    QCOMPARE(CStringNumero::ImportoSetSegnoNegativo(QStringLiteral("---")), QString());
    QCOMPARE(CStringNumero::ImportoSetSegnoNegativo(QString()), QString());
    QCOMPARE(CStringNumero::ImportoSetSegnoNegativo(QStringLiteral("--5")), QStringLiteral("-5"));
    QCOMPARE(CStringNumero::ImportoSetSegnoPositivo(QString()), QString());
    QCOMPARE(CStringNumero::ImportoGetSign(QString()), 0);
    // The sign comes from the value, not from the character in front: a negative zero has sign 0,
    // while -0.01 gives -1.
    QCOMPARE(CStringNumero::ImportoGetSign(QStringLiteral("-0.00")), 0);
    QCOMPARE(CStringNumero::ImportoGetSign(QStringLiteral("-0.01")), -1);

    // The second argument is the least number of decimals to keep. With 0 the point goes as well
    // once nothing follows it, as in 12. below.
    QCOMPARE(
        CStringNumero::ImportoTogliDecimaliZero(QStringLiteral("0.000"), 0), QStringLiteral("0"));
    QCOMPARE(CStringNumero::ImportoTogliDecimaliZero(QStringLiteral("-0.50"), 1),
        QStringLiteral("-0.5"));
    QCOMPARE(
        CStringNumero::ImportoTogliDecimaliZero(QStringLiteral("12."), 0), QStringLiteral("12"));
    // Without a point the trailing zeros belong to the integer part; removing them would turn 1200
    // into 12.
    QCOMPARE(
        CStringNumero::ImportoTogliDecimaliZero(QStringLiteral("1200"), 0), QStringLiteral("1200"));
    // The minimum never adds zeros: three decimals with a minimum of five stay three.
    QCOMPARE(CStringNumero::ImportoTogliDecimaliZero(QStringLiteral("1.500"), 5),
        QStringLiteral("1.500"));
    // A huge minimum must not overflow the length arithmetic.
    QCOMPARE(CStringNumero::ImportoTogliDecimaliZero(QStringLiteral("1.500"), INT_MAX),
        QStringLiteral("1.500"));
}

void CStringNumeroTest::isStringNumber()
{
    // Empty text passes, so a caller that needs at least one digit has to test for that
    // separately.
    QVERIFY(CStringNumero::IsStringNumber(QString()));
    QVERIFY(CStringNumero::IsStringNumber(QStringLiteral("0123456789")));
    QVERIFY(!CStringNumero::IsStringNumber(QStringLiteral("12.5")));
    QVERIFY(!CStringNumero::IsStringNumber(QStringLiteral("-1")));
    QVERIFY(!CStringNumero::IsStringNumber(QStringLiteral("1 ")));
    // Arabic-Indic digits are refused, although QChar::isDigit() accepts them; only 0 to 9 count.
    QVERIFY(!CStringNumero::IsStringNumber(QString::fromUtf8("\u0661\u0662")));
}

void CStringNumeroTest::shortcutsAgreeWithTheDecimalRoute_data()
{
    QTest::addColumn<QString>("text");
    // Plain forms, forms that must not take a shortcut, and texts that are
    // no number: the sign, the validity, the rounded text and the syntax
    // condition left in the context equal those of a full parse.
    const char* texts[] = { "1234.56", "-1234.56", "0.50", "-0.05", "0.00", "-0.00", "0", "-0", "7",
        "-7", "007.50", "+5.25", "5.", ".5", "-.5", "1.005", "1.2", "12.345", "00", "1e3", "1,5",
        "abc", "--5", "-", ".", "", " 1.00", "1.00 ", "12345678901234567890.12",
        "1234567890123456789012345678901234.5", "123456789012345678901234567890123.45",
        "99999999999999999999999999999999.99", "999999999999999999999999999999.99",
        "1234567890123456789012345678901234", "12345678901234567890123456789012" };
    for (const char* t : texts)
        QTest::newRow(t[0] ? t : "empty") << QString::fromLatin1(t);
}

void CStringNumeroTest::shortcutsAgreeWithTheDecimalRoute()
{
    QFETCH(QString, text);
    // Taken by reference, since the flag checks must see what CStringNumero does to the shared
    // context; a copy would never change.
    DecFloatContext& context = CDecimal::Context();

    // The flag is raised before each measured call so that a call which leaves it untouched shows
    // up: for a valid text such as 1234.56 the parse has to lower it, and the shortcut must do the
    // same.
    context.addStatus(DecFloatContext::ConversionSyntax);
    const CDecimal parsed(text);
    const bool parsedSyntax = context.Conversion_syntax_status();
    context.addStatus(DecFloatContext::ConversionSyntax);
    QCOMPARE(CStringNumero::ImportoGetSign(text), parsed.GetSign());
    QCOMPARE(bool(context.Conversion_syntax_status()), parsedSyntax);
    QCOMPARE(CDecimal::IsStringNumberValid(text), !parsedSyntax);

    // With more decimals than the text has, zeros must be added, and with fewer it must be
    // rounded: 1.005 covers both at 6 and at 2. Long texts can also run out of digits only at the
    // higher counts.
    for (int decimals : { 0, 1, 2, 3, 6 }) {
        for (bool zeroAsText : { false, true }) {
            const CArrotonda rule(decimals, CArrotonda::ARROT_HALF_EVEN_COMPATIBILITYV4);
            context.addStatus(DecFloatContext::ConversionSyntax);
            const QString full = CDecimal(text).GetAsQString(rule, zeroAsText);
            // Read after the formatting and not right after the parse, so the expectation covers
            // the whole route.
            const bool fullSyntax = context.Conversion_syntax_status();
            context.addStatus(DecFloatContext::ConversionSyntax);
            QCOMPARE(CStringNumero::ConvFromQString(text, rule, zeroAsText), full);
            QCOMPARE(bool(context.Conversion_syntax_status()), fullSyntax);
        }
        // A sum or difference with an empty side, against the same steps on
        // the decimals.
        const CArrotonda rule(decimals, CArrotonda::ARROT_HALF_UP);
        // The text is tried on either side of the empty one, because the sides differ when
        // subtracting: 1234.56 less nothing keeps its sign, while nothing less 1234.56 gives
        // -1234.56.
        for (const bool first : { true, false }) {
            const QString a = first ? text : QString();
            const QString b = first ? QString() : text;
            const struct
            {
                // A plain function pointer is enough because the functions are static; it lets
                // both operations share the same checks.
                QString (*call)(const QString&, const QString&, const CArrotonda&);
                bool subtract;
            } operations[] = { { &CStringNumero::ImportoAddiziona, false },
                { &CStringNumero::ImportoSottrae, true } };
            for (const auto& op : operations) {
                context.addStatus(DecFloatContext::ConversionSyntax);
                // The order is part of the expectation: a is parsed first, then b, then the
                // operation runs, and the flag is read only at the end of the chain.
                CDecimal value(a);
                if (op.subtract)
                    value -= CDecimal(b);
                else
                    value += CDecimal(b);
                // IsZero() looks at the value before rounding. A value such as -0.05 with no
                // decimals passes this test and is left to GetAsQString, called with zero as empty
                // text.
                const QString full = value.IsZero() ? QString() : value.GetAsQString(rule, false);
                const bool fullSyntax = context.Conversion_syntax_status();
                context.addStatus(DecFloatContext::ConversionSyntax);
                QCOMPARE(op.call(a, b, rule), full);
                QCOMPARE(bool(context.Conversion_syntax_status()), fullSyntax);
            }
        }
    }
    // The context outlives the test, so the flag raised above is lowered again for whatever uses
    // the context next.
    context.Clear_Conversion_syntax_status();
}

KIVARA_REGISTER_TEST(CStringNumeroTest)

#include "tst_cstringnumero.moc"
