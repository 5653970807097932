/*
 * Checks CDecimal with Qt table-driven tests: a slot ending in _data fills a table, and Qt Test
 * then runs the slot of the same base name once per row, reading the columns with QFETCH. Operands
 * mostly enter as text and results are compared as text, so a row pins the stored exponent
 * (trailing zeros) as well as the numeric value. An empty expected text stands for a result that
 * is NaN or infinite, and in the integer conversion also for zero or a number with too many
 * digits. Rows share no CDecimal objects, since the slots build their own.
 */
#include "devtools/testregistry.h"
#include "devtools/testunit/cdecimaltestprinter.h"
#include "system/carrotonda.h"
#include "system/decfloatcontext.h"

#include <QTest>

#include <cmath>
#include <limits>

// Arithmetic, comparison and the conversions to and from integers and doubles.
class CDecimalArithmeticTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs these slots by name at run time, so renaming one without its _data partner
    // leaves the test without its rows.
    void operations_data();
    void operations();
    void comparisons_data();
    void comparisons();
    void signs_data();
    void signs();
    void toInteger_data();
    void toInteger();
    void fromDouble_data();
    void fromDouble();
    void fromLong_data();
    void fromLong();
    void sizeAndVersion();
};

void CDecimalArithmeticTest::operations_data()
{
    QTest::addColumn<QString>("a");
    // The type streamed into a row must match the column type exactly, and QFETCH must use the
    // same type. A plain '+' is a char in C++, so it fits here.
    QTest::addColumn<char>("op");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected"); // unrounded text, zero as "0"

    QTest::newRow("sum takes the smaller exponent") << "1.5" << '+' << "2.25"
                                                    << "3.75";
    QTest::newRow("sum keeps trailing zeros") << "1.50" << '+' << "1"
                                              << "2.50";
    QTest::newRow("difference to zero") << "1.50" << '-' << "1.5"
                                        << "0";
    // The exponents are -6 and 0, so the product keeps six decimals: -2 * 48750000E-6 =
    // -97500000E-6.
    QTest::newRow("product adds exponents") << "-2" << '*' << "48.750000"
                                            << "-97.500000";
    // The exact square has 37 digits and ends in ...190521. Keeping 34 drops 521, which is more
    // than half a unit, so ...190 becomes ...191.
    QTest::newRow("product rounded to 34 digits")
        << "1234567890123456789" << '*' << "1234567890123456789"
        << "1.524157875323883675019051998750191E+36";
    // An exact quotient aims for the dividend's exponent minus the divisor's, 0 - (-2) = 2. The
    // value 10000 is therefore held as 100E+2 and printed as 1.00E+4.
    QTest::newRow("exact quotient") << "100" << '/' << "0.01"
                                    << "1.00E+4";
    QTest::newRow("quotient keeps dividend exponent") << "10.13" << '/' << "1"
                                                      << "10.13";
    // The leading zeros do not count towards precision: 34 significant digits follow "0.0".
    QTest::newRow("long quotient") << "-2" << '/' << "48.750000"
                                   << "-0.04102564102564102564102564102564103";
    QTest::newRow("one third") << "1" << '/' << "3"
                               << "0.3333333333333333333333333333333333";
    // A nonzero dividend gives infinity and zero by zero gives NaN; both print as empty text.
    QTest::newRow("division by zero") << "5" << '/' << "0"
                                      << "";
    QTest::newRow("zero by zero") << "0" << '/' << "0"
                                  << "";
    QTest::newRow("remainder") << "10.13" << '%' << "3"
                               << "1.13";
    // The remainder takes the sign of the dividend, never of the divisor: -10.13 - (-3 * 3) =
    // -1.13, while 10.13 by -3 stays at 1.13.
    QTest::newRow("remainder of negative") << "-10.13" << '%' << "3"
                                           << "-1.13";
    QTest::newRow("remainder by negative") << "10.13" << '%' << "-3"
                                           << "1.13";
    // 5 / 3 truncates to 1 and leaves 2. Rounding the quotient to 2 would leave -1.
    QTest::newRow("remainder truncates, not rounds") << "5" << '%' << "3"
                                                     << "2";
    QTest::newRow("remainder by zero") << "10" << '%' << "0"
                                       << "";
    // The integer quotient has over 12000 digits, so a method that needs it to fit into 34 digits
    // cannot pass. The remainder is zero because a coefficient made of nines is divisible by 3.
    QTest::newRow("remainder of huge by tiny")
        << "9.999999999999999999999999999999999E+6144" << '%' << "3E-6176"
        << "0";
    // 9E+6145 lies above the largest finite value, which has exponent 6144 in scientific form, so
    // the result is infinite.
    QTest::newRow("overflow") << "9E+6144" << '*' << "10"
                              << "";
    QTest::newRow("NaN spreads") << "NaN" << '+' << "1"
                                 << "";
}

void CDecimalArithmeticTest::operations()
{
    QFETCH(QString, a);
    QFETCH(char, op);
    QFETCH(QString, b);
    QFETCH(QString, expected);

    // Not const, because Remainder changes the object it is called on and also returns the result.
    // Both are compared with the expected text.
    CDecimal left(a);
    const CDecimal right(b);
    CDecimal result;
    switch (op) {
    case '+':
        result = left + right;
        break;
    case '-':
        result = left - right;
        break;
    case '*':
        result = left * right;
        break;
    case '/':
        result = left / right;
        break;
    case '%':
        result = left.Remainder(right);
        QCOMPARE(left.GetAsQString(true), expected); // in place
        break;
    }
    QCOMPARE(result.GetAsQString(true), expected);
}

void CDecimalArithmeticTest::comparisons_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<bool>("less");
    QTest::addColumn<bool>("greater");

    QTest::newRow("scale does not matter") << "1"
                                           << "1.00" << true << false << false;
    QTest::newRow("zero and negative zero") << "0"
                                            << "-0.00" << true << false << false;
    QTest::newRow("smaller") << "-1.75"
                             << "1" << false << true << false;
    // The operands differ only in the 34th digit, so a comparison that went through double would
    // call them equal.
    QTest::newRow("last of 34 digits")
        << "1.234567890123456789012345678901234"
        << "1.234567890123456789012345678901235" << false << true << false;
    QTest::newRow("infinity is greatest") << "Inf"
                                          << "1E+6144" << false << false << true;
    QTest::newRow("NaN left") << "NaN"
                              << "1" << false << false << false;
    QTest::newRow("NaN right") << "1"
                               << "NaN" << false << false << false;
    QTest::newRow("NaN both") << "NaN"
                              << "NaN" << false << false << false;
}

void CDecimalArithmeticTest::comparisons()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    QFETCH(bool, less);
    QFETCH(bool, greater);

    const CDecimal x(a);
    const CDecimal y(b);
    QCOMPARE(x == y, equal);
    QCOMPARE(x < y, less);
    QCOMPARE(x > y, greater);
    // The last three operators are expected to be exact negations of the first three. For NaN this
    // makes x >= y and x <= y both true, unlike the built-in floating-point types, where both are
    // false.
    QCOMPARE(x != y, !equal);
    QCOMPARE(x >= y, !less);
    QCOMPARE(x <= y, !greater);
}

void CDecimalArithmeticTest::signs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("sign");
    QTest::addColumn<bool>("zero");
    QTest::addColumn<QString>("abs");
    QTest::addColumn<QString>("inverted");

    QTest::newRow("positive") << "1.50" << 1 << false << "1.50"
                              << "-1.50";
    QTest::newRow("negative") << "-2.330000" << -1 << false << "2.330000"
                              << "2.330000";
    // Unrounded zero prints as "0" whatever its decimals, so 0.00 loses them here, unlike 1.50.
    QTest::newRow("zero with decimals") << "0.00" << 0 << true << "0"
                                        << "0";
    QTest::newRow("negative zero") << "-0" << 0 << true << "0"
                                   << "0";
    QTest::newRow("negative infinity") << "-Inf" << -1 << false << ""
                                       << "";
    // The sign bit of a NaN is ignored: GetSign gives 1, where negative infinity gives -1.
    QTest::newRow("negative NaN") << "-NaN" << 1 << false << ""
                                  << "";
}

void CDecimalArithmeticTest::signs()
{
    QFETCH(QString, text);
    QFETCH(int, sign);
    QFETCH(bool, zero);
    QFETCH(QString, abs);
    QFETCH(QString, inverted);

    const CDecimal d(text);
    QCOMPARE(d.GetSign(), sign);
    QCOMPARE(d.IsZero(), zero);
    QCOMPARE(d.Abs().GetAsQString(true), abs);
    QCOMPARE(d.GetInvertSign().GetAsQString(true), inverted);
    // With a rounding to two decimals zero keeps them, so a leftover sign would show up as
    // "-0.00".
    if (zero) // never turns into a negative zero
        QCOMPARE(d.GetInvertSign().GetAsQString(CArrotonda(2, CArrotonda::ARROT_HALF_UP), true),
            QStringLiteral("0.00"));
}

void CDecimalArithmeticTest::toInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<long>("asLong");
    QTest::addColumn<QString>("noDecimal");
    QTest::addColumn<double>("asDouble");

    // Ties go away from zero: 2.5 gives 3, where rounding half to even would give 2.
    QTest::newRow("tie up") << "2.5" << 3L << "3" << 2.5;
    QTest::newRow("negative tie away from zero") << "-2.5" << -3L << "-3" << -2.5;
    // A value that rounds to zero yields empty text from GetAsQStringNoDecimal, not "0".
    QTest::newRow("below a half") << "0.4" << 0L << "" << 0.4;
    QTest::newRow("negative half") << "-0.5" << -1L << "-1" << -0.5;
    QTest::newRow("exponent form") << "1.00E+4" << 10000L << "10000" << 10000.0;
    // The limits assume a 64-bit long. The double literal cannot hold this integer exactly and
    // becomes 2^63.
    QTest::newRow("largest long") << "9223372036854775807" << std::numeric_limits<long>::max()
                                  << "9223372036854775807" << 9223372036854775807.0;
    QTest::newRow("smallest long") << "-9223372036854775808" << std::numeric_limits<long>::min()
                                   << "-9223372036854775808" << -9223372036854775808.0;
    // One past the largest long gives 0 instead of clamping, so a 0 from GetAsLong can mean either
    // zero or out of range. The text form still works here.
    QTest::newRow("above the long range")
        << "9223372036854775808" << 0L << "9223372036854775808" << 9223372036854775808.0;
    QTest::newRow("far above") << "1E+30" << 0L << "1000000000000000000000000000000" << 1e30;
    QTest::newRow("beyond long, within 34 digits")
        << "123456789012345678901234567890123.5" << 0L << "123456789012345678901234567890124"
        << 1.234567890123456789e32;
    // Written without an exponent, 1E+40 needs 41 digits, more than the 34 available, so the text
    // is empty; 1E+30 needs 31 and fits.
    QTest::newRow("rounding beyond 34 digits") << "1E+40" << 0L << "" << 1e40;
    QTest::newRow("infinity") << "Inf" << 0L << "" << 0.0;
}

void CDecimalArithmeticTest::toInteger()
{
    QFETCH(QString, text);
    QFETCH(long, asLong);
    QFETCH(QString, noDecimal);
    QFETCH(double, asDouble);

    const CDecimal d(text);
    QCOMPARE(d.GetAsLong(), asLong);
    QCOMPARE(d.GetAsQStringNoDecimal(), noDecimal);
    // QCOMPARE on doubles allows a small relative difference, so this does not check the last
    // bits.
    QCOMPARE(d.GetAsDouble(), asDouble);
}

void CDecimalArithmeticTest::fromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected"); // GetAsQString(true)

    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    // Some whole numbers convert without decimals, while others, such as 8, come out with six. The
    // values are equal either way; only the stored exponent differs.
    QTest::newRow("fixed 7") << 7.0 << "7";
    QTest::newRow("fixed -1000") << -1000.0 << "-1000";
    QTest::newRow("8 is formatted") << 8.0 << "8.000000";
    QTest::newRow("fraction of a fixed one") << 1.75 << "1.750000";
    QTest::newRow("binary error rounded away") << 0.1 << "0.100000";
    // Rounded to six decimals, 0.0000001 becomes zero.
    QTest::newRow("below six decimals") << 1e-7 << "0";
    // The digits after the leading 1 belong to the double nearest to 1e300, cut to 34 significant
    // digits.
    QTest::newRow("huge") << 1e300 << "1.000000000000000052504760255204420E+300";
    QTest::newRow("NaN") << std::nan("") << "";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "";
}

void CDecimalArithmeticTest::fromDouble()
{
    QFETCH(double, value);
    QFETCH(QString, expected);

    QCOMPARE(CDecimal(value).GetAsQString(true), expected);
    // The status is read from the shared context, so even the NaN and infinity rows must convert
    // without leaving a syntax error in it.
    QVERIFY(!CDecimal::Context().Conversion_syntax_status());
}

void CDecimalArithmeticTest::fromLong_data()
{
    QTest::addColumn<long>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("zero") << 0L << "0";
    QTest::newRow("nine") << 9L << "9";
    QTest::newRow("minus eight") << -8L << "-8";
    QTest::newRow("ordinary") << 123456L << "123456";
    QTest::newRow("largest") << std::numeric_limits<long>::max() << "9223372036854775807";
    // The magnitude of the smallest long does not fit into a long, so a conversion that negates
    // first would overflow on this row.
    QTest::newRow("smallest") << std::numeric_limits<long>::min() << "-9223372036854775808";
}

void CDecimalArithmeticTest::fromLong()
{
    QFETCH(long, value);
    QFETCH(QString, expected);

    CDecimal d;
    d.SetFromLong(value);
    QCOMPARE(d.GetAsQString(true), expected);
    // Same as reading the formatted integer, exponent included.
    const CDecimal parsed(QString::number(value));
    // Equality ignores the exponent (1 equals 1.00), so this proves only that the values match.
    QCOMPARE(d, parsed);
    // Adding 0.0 brings the exponent into the text: 9 gives 9.0 on both sides, but a d stored as
    // 9.00 would give 9.00 and fail.
    QCOMPARE((d + CDecimal(QStringLiteral("0.0"))).GetAsQString(true),
        (parsed + CDecimal(QStringLiteral("0.0"))).GetAsQString(true));
    QCOMPARE(d.GetAsLong(), value);
}

void CDecimalArithmeticTest::sizeAndVersion()
{
    // 16 bytes is the size of a 128-bit decimal, so an added data member or virtual method would
    // break this check.
    QCOMPARE(sizeof(CDecimal), size_t(16));
    QVERIFY(CDecimal::Version().contains(QStringLiteral("Decimal Floating-Point")));
    CDecimal one;
    one.SetToOne();
    QCOMPARE(one.GetAsQString(), QStringLiteral("1"));
    one.SetToZero();
    QCOMPARE(one.GetAsQString(true), QStringLiteral("0"));
}

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file; without
// it the meta-object code would be missing at link time.
KIVARA_REGISTER_TEST(CDecimalArithmeticTest)

#include "tst_cdecimal_arith.moc"
