/*
 * Pins down the decimal number by exact expected results: rounding to a number of decimals or to a
 * multiple, comparison, sums on amounts, arithmetic, and conversion from and to text, long and
 * double. A rounding is passed as a CArrotonda holding the decimals and the mode, and the same
 * modes go through Arrotonda, ArrotondaNearest and GetAsQString. Each slot builds its own values,
 * so the slots share no state and their order does not matter. The macro at the end hands the
 * class to the self-test registry.
 */
#include "devtools/testunit/system/cdecimal_test.h"

#include "devtools/testregistry.h"
#include "devtools/testunit/cdecimaltestprinter.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"

#include <QTest>

// Arrotonda returns the rounded number and leaves dec1 as it was: after rounding to 0 decimals has
// given 13, the following calls still get 12.99 and 12.988 out of the same dec1.
void TestCDecimal::arrotonda()
{
    CDecimal dec1;

    dec1.SetFromChar("12.98765421");
    QVERIFY(
        dec1.Arrotonda(CArrotonda(0, CArrotonda::ARROT_HALF_UP)) == CDecimal(QStringLiteral("13")));
    // One decimal gives 13 as well: the second decimal is 8, so 12.9 goes up and the carry runs
    // into the units. The result is compared as a number, not as text.
    QVERIFY(
        dec1.Arrotonda(CArrotonda(1, CArrotonda::ARROT_HALF_UP)) == CDecimal(QStringLiteral("13")));
    QVERIFY(dec1.Arrotonda(CArrotonda(2, CArrotonda::ARROT_HALF_UP))
        == CDecimal(QStringLiteral("12.99")));
    QVERIFY(dec1.Arrotonda(CArrotonda(3, CArrotonda::ARROT_HALF_UP))
        == CDecimal(QStringLiteral("12.988")));
    QVERIFY(dec1.Arrotonda(CArrotonda(4, CArrotonda::ARROT_HALF_UP))
        == CDecimal(QStringLiteral("12.9877")));
    QVERIFY(dec1.Arrotonda(CArrotonda(5, CArrotonda::ARROT_HALF_UP))
        == CDecimal(QStringLiteral("12.98765")));
    QVERIFY(dec1.Arrotonda(CArrotonda(6, CArrotonda::ARROT_HALF_UP))
        == CDecimal(QStringLiteral("12.987654")));
    QVERIFY(dec1.Arrotonda(CArrotonda(7, CArrotonda::ARROT_HALF_UP))
        == CDecimal(QStringLiteral("12.9876542")));
    // The number has exactly 8 decimals, so rounding to 8 has to give it back unchanged.
    QVERIFY(dec1.Arrotonda(CArrotonda(8, CArrotonda::ARROT_HALF_UP))
        == CDecimal(QStringLiteral("12.98765421")));

    // 12.455 lies exactly between two values. Half up goes to 12.46, and half even does so too
    // because the digit before the final 5 is itself an odd 5, so the two modes agree here.
    dec1.SetFromChar("12.455");
    QVERIFY(dec1.Arrotonda(CArrotonda(2, CArrotonda::ARROT_HALF_UP))
        == CDecimal(QStringLiteral("12.46")));
    QVERIFY(dec1.Arrotonda(CArrotonda(2, CArrotonda::ARROT_HALF_EVEN))
        == CDecimal(QStringLiteral("12.46")));

    // Now the digit before the tie is 6, already even, so half even stays at 12.46 where half up
    // would go on to 12.47.
    dec1.SetFromChar("12.465");
    QVERIFY(dec1.Arrotonda(CArrotonda(2, CArrotonda::ARROT_HALF_EVEN))
        == CDecimal(QStringLiteral("12.46")));

    // Minus zero counts as zero. Without the flag its text is empty; with the flag the sign is
    // gone, and the decimals shown are those of the rounding, or none when no rounding is passed.
    dec1.SetFromChar("-0");
    QVERIFY(dec1.GetAsQString(CArrotonda(2, CArrotonda::ARROT_HALF_UP)) == QString());
    QVERIFY(dec1.GetAsQString(CArrotonda(2, CArrotonda::ARROT_HALF_UP), true)
        == QStringLiteral("0.00"));
    QVERIFY(dec1.GetAsQString() == QString());
    QVERIFY(dec1.GetAsQString(true) == QStringLiteral("0"));
}

void TestCDecimal::arrotondaNearest()
{
    CDecimal dec1;
    const CArrotonda arrot(4, CArrotonda::ARROT_HALF_UP);

    dec1.SetFromChar("1234.1234567");
    QVERIFY(dec1.ArrotondaNearest(CDecimal(QStringLiteral("0.0001")), arrot)
        == CDecimal(QStringLiteral("1234.1235")));
    QVERIFY(dec1.ArrotondaNearest(CDecimal(QStringLiteral("0.001")), arrot)
        == CDecimal(QStringLiteral("1234.1230")));
    QVERIFY(dec1.ArrotondaNearest(CDecimal(QStringLiteral("0.01")), arrot)
        == CDecimal(QStringLiteral("1234.1200")));
    QVERIFY(dec1.ArrotondaNearest(CDecimal(QStringLiteral("0.1")), arrot)
        == CDecimal(QStringLiteral("1234.1000")));
    QVERIFY(dec1.ArrotondaNearest(CDecimal(QStringLiteral("1")), arrot)
        == CDecimal(QStringLiteral("1234.0000")));
    QVERIFY(dec1.ArrotondaNearest(CDecimal(QStringLiteral("10")), arrot)
        == CDecimal(QStringLiteral("1230.0000")));
    QVERIFY(dec1.ArrotondaNearest(CDecimal(QStringLiteral("100")), arrot)
        == CDecimal(QStringLiteral("1200.0000")));
    QVERIFY(dec1.ArrotondaNearest(CDecimal(QStringLiteral("1000")), arrot)
        == CDecimal(QStringLiteral("1000.0000")));
    // The step need not be a power of ten: 1234.1234567 divided by 0.05 is about 24682.47, so
    // 24682 steps remain, that is 1234.10.
    QVERIFY(dec1.ArrotondaNearest(CDecimal(QStringLiteral("0.05")), arrot)
        == CDecimal(QStringLiteral("1234.1000")));

    // The sign of the step has no influence: -0.05 gives the same 1234.10 as 0.05, and a negative
    // number keeps its own sign.
    dec1.SetFromChar("1234.1234567");
    QVERIFY(dec1.ArrotondaNearest(CDecimal(QStringLiteral("-0.05")), arrot)
        == CDecimal(QStringLiteral("1234.1000")));

    dec1.SetFromChar("-1234.1234567");
    QVERIFY(dec1.ArrotondaNearest(CDecimal(QStringLiteral("-0.05")), arrot)
        == CDecimal(QStringLiteral("-1234.1000")));
}

void TestCDecimal::comparators()
{
    QVERIFY(CDecimal(1) < CDecimal(1.75));
    QVERIFY(CDecimal(1) > CDecimal(-1.75));
    // In C++ the literal -0 is the plain integer 0, as an int has no negative zero, so these two
    // lines compare 1 with ordinary zero.
    QVERIFY(CDecimal(1) != CDecimal(-0));
    QVERIFY(CDecimal(1) >= CDecimal(-0));
    QVERIFY(CDecimal(1) <= CDecimal(1.75));
    // One side is built from a double and the other from an int; both constructors have to give
    // equal numbers for the same value.
    QVERIFY(CDecimal(1.00) == CDecimal(1));
    QVERIFY(CDecimal(1.75) == CDecimal(1.750000));
    QVERIFY(CDecimal(4568.45) >= CDecimal(4568.45));
    QVERIFY(CDecimal(-34) <= CDecimal(-34.000));
    // For equal operands both strict comparisons must be false.
    QVERIFY(!(CDecimal(0.6666) > CDecimal(0.6666)));
    QVERIFY(!(CDecimal(2) < CDecimal(2)));
}

// Covers both operations with each combination of signs. dec1 is set again before each call, so no
// check depends on whether the call before it changed the number; only the returned value is
// compared.
void TestCDecimal::importo()
{
    CDecimal dec1;

    dec1.SetFromChar("12.0");
    QVERIFY(dec1.ImportoAddiziona(QStringLiteral("1.99")) == CDecimal(QStringLiteral("13.99")));
    dec1.SetFromChar("12.0");
    QVERIFY(dec1.ImportoSottrai(QStringLiteral("1.99")) == CDecimal(QStringLiteral("10.01")));
    dec1.SetFromChar("12.0");
    QVERIFY(dec1.ImportoAddiziona(QStringLiteral("-1.99")) == CDecimal(QStringLiteral("10.01")));
    dec1.SetFromChar("12.0");
    QVERIFY(dec1.ImportoSottrai(QStringLiteral("-1.99")) == CDecimal(QStringLiteral("13.99")));
    // From a negative start a positive amount works the other way round on the size: -12.00 + 1.99
    // comes closer to zero, -10.01, and -12.00 - 1.99 moves away from it, -13.99.
    dec1.SetFromChar("-12.0");
    QVERIFY(dec1.ImportoAddiziona(QStringLiteral("1.99")) == CDecimal(QStringLiteral("-10.01")));
    dec1.SetFromChar("-12.0");
    QVERIFY(dec1.ImportoSottrai(QStringLiteral("1.99")) == CDecimal(QStringLiteral("-13.99")));
    dec1.SetFromChar("-12.0");
    QVERIFY(dec1.ImportoAddiziona(QStringLiteral("-1.99")) == CDecimal(QStringLiteral("-13.99")));
    dec1.SetFromChar("-12.0");
    QVERIFY(dec1.ImportoSottrai(QStringLiteral("-1.99")) == CDecimal(QStringLiteral("-10.01")));
}

// Compares texts and not numbers, so the expected values also fix how many decimals a result
// shows. A number built from the double 2.33 shows six, 2.330000, while one built from the text
// 10.13 keeps the two it was given.
void TestCDecimal::mathOperators()
{
    CDecimal dec;
    QString cs;

    dec = CDecimal(-2.33).Abs();
    cs = dec.GetAsQString();
    QCOMPARE(cs, QStringLiteral("2.330000"));

    dec = CDecimal(2.33).Abs();
    cs = dec.GetAsQString();
    QCOMPARE(cs, QStringLiteral("2.330000"));

    dec = CDecimal(-2) * CDecimal(48.75);
    cs = dec.GetAsQString();
    QCOMPARE(cs, QStringLiteral("-97.500000"));

    dec = CDecimal(-2) + CDecimal(48.75);
    cs = dec.GetAsQString();
    QCOMPARE(cs, QStringLiteral("46.750000"));

    dec = CDecimal(-2) - CDecimal(48.75);
    cs = dec.GetAsQString();
    QCOMPARE(cs, QStringLiteral("-50.750000"));

    // This quotient never ends, so it is held to the precision of the type: 34 significant digits
    // counted from the 4, the last one rounded up from 2 to 3.
    dec = CDecimal(-2) / CDecimal(48.75);
    cs = dec.GetAsQString();
    QCOMPARE(cs, QStringLiteral("-0.04102564102564102564102564102564103"));

    // Remainder changes dec itself. 10.13 holds 3 three times, which leaves 1.13.
    dec = CDecimal(QStringLiteral("10.13"));
    dec.Remainder(CDecimal(3));
    cs = dec.GetAsQString();
    QCOMPARE(cs, QStringLiteral("1.13"));

    // The remainder takes the sign of the dividend: -10.13 leaves -1.13, not the 1.87 that a
    // modulo based on rounding down would give.
    dec = CDecimal(QStringLiteral("-10.13"));
    dec.Remainder(CDecimal(3));
    cs = dec.GetAsQString();
    QCOMPARE(cs, QStringLiteral("-1.13"));
}

// Sends values through a setter and back through the matching getter, then fixes the text forms
// and which texts count as numbers.
void TestCDecimal::getSetToFromXXX()
{
    CDecimal dec;
    QString cs;

    for (long i = -1010; i < 1010; ++i) {
        dec.SetFromLong(i);
        QCOMPARE(dec.GetAsLong(), i);
    }
    // Whole doubles of this size are exact, so adding 1 brings no error of its own. QCOMPARE
    // allows doubles a small relative tolerance, which shrinks to nothing at 0.
    for (double i = -1010; i < 1010; i += 1) {
        dec.SetFromDouble(i);
        QCOMPARE(dec.GetAsDouble(), i);
    }
    // The start value gives each step a fraction: -1010.9258 and so on below zero, then 0.0742 and
    // so on above it. Any error that builds up in i does no harm, since i is both the input and
    // the expected value.
    for (double i = -1010.9258; i < 1010; i += 1) {
        dec.SetFromDouble(i);
        QCOMPARE(dec.GetAsDouble(), i);
    }

    dec.SetFromChar("-0.00");
    cs = dec.GetAsQString(false);
    QCOMPARE(cs, QString());

    // Zero is written as a bare 0 even when it was set from a text with decimals, unlike -1.01
    // below, which keeps its own.
    dec.SetFromChar("0.00");
    cs = dec.GetAsQString(true);
    QCOMPARE(cs, QStringLiteral("0"));

    dec.SetFromChar("-1.01");
    cs = dec.GetAsQString(true);
    QCOMPARE(cs, QStringLiteral("-1.01"));

    dec.SetFromChar("0.99");
    cs = dec.GetAsQString(true);
    QCOMPARE(cs, QStringLiteral("0.99"));

    dec.SetFromChar("-3.33333");
    cs = dec.GetAsQString(true);
    QCOMPARE(cs, QStringLiteral("-3.33333"));

    // 36 digits go in and 34 come out: the tail 23456 is rounded to 235. The negative number below
    // is rounded to the same digits.
    dec.SetFromChar("1.23456789012345678901234567890123456");
    cs = dec.GetAsQString(true);
    QCOMPARE(cs, QStringLiteral("1.234567890123456789012345678901235"));

    dec.SetFromChar("-1.23456789012345678901234567890123456");
    cs = dec.GetAsQString(true);
    QCOMPARE(cs, QStringLiteral("-1.234567890123456789012345678901235"));

    // A valid number has a point for its decimals and a minus only in front; a comma, an
    // apostrophe, or a minus inside or at the end makes the text invalid.
    QCOMPARE(CDecimal::IsStringNumberValid(QStringLiteral("1.0")), true);
    QCOMPARE(CDecimal::IsStringNumberValid(QStringLiteral("-1.0")), true);
    QCOMPARE(CDecimal::IsStringNumberValid(QStringLiteral("-1,0")), false);
    QCOMPARE(CDecimal::IsStringNumberValid(QStringLiteral("-1-0")), false);
    QCOMPARE(CDecimal::IsStringNumberValid(QStringLiteral("-1'0")), false);
    QCOMPARE(CDecimal::IsStringNumberValid(QStringLiteral("10-")), false);
}

// Puts each value through half up and half even, each in its plain and its V4 mode. The plain
// modes judge the exact decimal number, while the V4 modes can round up a number that lies just
// below a tie, so the two families part only on the values with a long run of nines.
void TestCDecimal::getAsCStringArrotonda()
{
    CDecimal dec1;
    const CArrotonda arrotHalfUp2dV4(2, CArrotonda::ARROT_HALF_UP_COMPATIBILITYV4);
    const CArrotonda arrotHalfUp2d(2, CArrotonda::ARROT_HALF_UP);
    const CArrotonda arrotHalfEven2dV4(2, CArrotonda::ARROT_HALF_EVEN_COMPATIBILITYV4);
    const CArrotonda arrotHalfEven2d(2, CArrotonda::ARROT_HALF_EVEN);

    dec1.SetFromChar("123.46");
    QCOMPARE(dec1.GetAsQString(arrotHalfUp2dV4, false), QStringLiteral("123.46"));
    QCOMPARE(dec1.GetAsQString(arrotHalfUp2d, false), QStringLiteral("123.46"));
    QCOMPARE(dec1.GetAsQString(arrotHalfEven2dV4, false), QStringLiteral("123.46"));
    QCOMPARE(dec1.GetAsQString(arrotHalfEven2d, false), QStringLiteral("123.46"));

    // A tie after an odd 7: half even has to go up as well, so all four modes agree on 123.48.
    dec1.SetFromChar("123.475");
    QCOMPARE(dec1.GetAsQString(arrotHalfUp2dV4, false), QStringLiteral("123.48"));
    QCOMPARE(dec1.GetAsQString(arrotHalfUp2d, false), QStringLiteral("123.48"));
    QCOMPARE(dec1.GetAsQString(arrotHalfEven2dV4, false), QStringLiteral("123.48"));
    QCOMPARE(dec1.GetAsQString(arrotHalfEven2d, false), QStringLiteral("123.48"));

    // Rounding mirrors at zero: half up moves away from it, to -123.48 and not to -123.47.
    dec1.SetFromChar("-123.475");
    QCOMPARE(dec1.GetAsQString(arrotHalfUp2dV4, false), QStringLiteral("-123.48"));
    QCOMPARE(dec1.GetAsQString(arrotHalfUp2d, false), QStringLiteral("-123.48"));
    QCOMPARE(dec1.GetAsQString(arrotHalfEven2dV4, false), QStringLiteral("-123.48"));
    QCOMPARE(dec1.GetAsQString(arrotHalfEven2d, false), QStringLiteral("-123.48"));

    // A tie after an even 6 separates the modes: half up goes to 123.47, half even stays at
    // 123.46.
    dec1.SetFromChar("123.465");
    QCOMPARE(dec1.GetAsQString(arrotHalfUp2dV4, false), QStringLiteral("123.47"));
    QCOMPARE(dec1.GetAsQString(arrotHalfUp2d, false), QStringLiteral("123.47"));
    QCOMPARE(dec1.GetAsQString(arrotHalfEven2dV4, false), QStringLiteral("123.46"));
    QCOMPARE(dec1.GetAsQString(arrotHalfEven2d, false), QStringLiteral("123.46"));

    dec1.SetFromChar("-123.465");
    QCOMPARE(dec1.GetAsQString(arrotHalfUp2dV4, false), QStringLiteral("-123.47"));
    QCOMPARE(dec1.GetAsQString(arrotHalfUp2d, false), QStringLiteral("-123.47"));
    QCOMPARE(dec1.GetAsQString(arrotHalfEven2dV4, false), QStringLiteral("-123.46"));
    QCOMPARE(dec1.GetAsQString(arrotHalfEven2d, false), QStringLiteral("-123.46"));

    dec1.SetFromChar("0");
    QCOMPARE(dec1.GetAsQString(arrotHalfUp2dV4, false), QString());
    QCOMPARE(dec1.GetAsQString(arrotHalfUp2d, false), QString());
    QCOMPARE(dec1.GetAsQString(arrotHalfEven2dV4, false), QString());
    QCOMPARE(dec1.GetAsQString(arrotHalfEven2d, false), QString());

    QCOMPARE(dec1.GetAsQString(arrotHalfUp2dV4, true), QStringLiteral("0.00"));
    QCOMPARE(dec1.GetAsQString(arrotHalfUp2d, true), QStringLiteral("0.00"));
    QCOMPARE(dec1.GetAsQString(arrotHalfEven2dV4, true), QStringLiteral("0.00"));
    QCOMPARE(dec1.GetAsQString(arrotHalfEven2d, true), QStringLiteral("0.00"));

    // Just below the tie 123.475. The plain modes see less than half and give 123.47; the V4 modes
    // take it as the tie and give 123.48, half even because the 7 is odd.
    dec1.SetFromChar("123.4749999999999999999999999");
    QCOMPARE(dec1.GetAsQString(arrotHalfUp2dV4, false), QStringLiteral("123.48"));
    QCOMPARE(dec1.GetAsQString(arrotHalfUp2d, false), QStringLiteral("123.47"));
    QCOMPARE(dec1.GetAsQString(arrotHalfEven2dV4, false), QStringLiteral("123.48"));
    QCOMPARE(dec1.GetAsQString(arrotHalfEven2d, false), QStringLiteral("123.47"));

    // Just below 123.465 only V4 half up differs: V4 half even also takes the number as a tie, but
    // the 6 is even, so it ends at 123.46 like the plain modes.
    dec1.SetFromChar("123.4649999999999999999999999");
    QCOMPARE(dec1.GetAsQString(arrotHalfUp2dV4, false), QStringLiteral("123.47"));
    QCOMPARE(dec1.GetAsQString(arrotHalfUp2d, false), QStringLiteral("123.46"));
    QCOMPARE(dec1.GetAsQString(arrotHalfEven2dV4, false), QStringLiteral("123.46"));
    QCOMPARE(dec1.GetAsQString(arrotHalfEven2d, false), QStringLiteral("123.46"));

    // With 0 decimals no point is written. 6.5 lies between 6 and 7, and half even picks the 6.
    dec1.SetFromChar("6.5");
    QCOMPARE(
        dec1.GetAsQString(CArrotonda(0, CArrotonda::ARROT_HALF_UP), false), QStringLiteral("7"));
    QCOMPARE(dec1.GetAsQString(CArrotonda(0, CArrotonda::ARROT_HALF_UP_COMPATIBILITYV4), false),
        QStringLiteral("7"));
    QCOMPARE(
        dec1.GetAsQString(CArrotonda(0, CArrotonda::ARROT_HALF_EVEN), false), QStringLiteral("6"));
    QCOMPARE(dec1.GetAsQString(CArrotonda(0, CArrotonda::ARROT_HALF_EVEN_COMPATIBILITYV4), false),
        QStringLiteral("6"));

    // Decimals the number does not have are filled with zeros in each mode.
    dec1.SetFromChar("6.5");
    QCOMPARE(dec1.GetAsQString(CArrotonda(12, CArrotonda::ARROT_HALF_UP), false),
        QStringLiteral("6.500000000000"));
    QCOMPARE(dec1.GetAsQString(CArrotonda(12, CArrotonda::ARROT_HALF_UP_COMPATIBILITYV4), false),
        QStringLiteral("6.500000000000"));
    QCOMPARE(dec1.GetAsQString(CArrotonda(12, CArrotonda::ARROT_HALF_EVEN), false),
        QStringLiteral("6.500000000000"));
    QCOMPARE(dec1.GetAsQString(CArrotonda(12, CArrotonda::ARROT_HALF_EVEN_COMPATIBILITYV4), false),
        QStringLiteral("6.500000000000"));

    // The carry runs through all twelve decimals into the units, and the zeros are still written.
    dec1.SetFromChar("-1.9999999999999999999999999999999995");
    QCOMPARE(dec1.GetAsQString(CArrotonda(12, CArrotonda::ARROT_HALF_UP), false),
        QStringLiteral("-2.000000000000"));
    QCOMPARE(dec1.GetAsQString(CArrotonda(12, CArrotonda::ARROT_HALF_UP_COMPATIBILITYV4), false),
        QStringLiteral("-2.000000000000"));
    QCOMPARE(dec1.GetAsQString(CArrotonda(12, CArrotonda::ARROT_HALF_EVEN), false),
        QStringLiteral("-2.000000000000"));
    QCOMPARE(dec1.GetAsQString(CArrotonda(12, CArrotonda::ARROT_HALF_EVEN_COMPATIBILITYV4), false),
        QStringLiteral("-2.000000000000"));
}

KIVARA_REGISTER_SELFTEST(TestCDecimal)
