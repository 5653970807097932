/*
 * Checks how CArrotonda rules round CDecimal values, to a number of decimals or to the nearest
 * multiple of a step, and what text results. The plain types round once; the V4 types first round
 * half-even to two more decimals and then apply their own mode, so a value just below a tie can be
 * lifted onto it. The text rows go through GetAsQString and, where zeros are not shown, also
 * through HasText, which must agree with it. The remaining tests cover the rule object itself and
 * the translated names of its types.
 */
#include "devtools/testregistry.h"
#include "devtools/testunit/cdecimaltestprinter.h"
#include "system/carrotonda.h"
#include "system/langmodule.h"
#include "tests/support/translationfiles.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <limits>

// Rounding rules and the rounded texts in which amounts are stored.
class CDecimalRoundingTest : public QObject
{
    Q_OBJECT

private slots:
    void roundedText_data();
    void roundedText();
    void roundingKeepsTheValue();
    void nearest_data();
    void nearest();
    void ruleBasics();
    void descriptions();
};

// Rows come in pairs that differ in one input, so that a changed result points at the rule
// responsible. The value passes through the QString constructor first and is already rounded to 34
// digits there.
void CDecimalRoundingTest::roundedText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("roundType");
    QTest::addColumn<bool>("showZero");
    QTest::addColumn<QString>("expected");

    const int evenV4 = CArrotonda::ARROT_HALF_EVEN_COMPATIBILITYV4;
    const int upV4 = CArrotonda::ARROT_HALF_UP_COMPATIBILITYV4;
    const int even = CArrotonda::ARROT_HALF_EVEN;
    const int up = CArrotonda::ARROT_HALF_UP;

    QTest::newRow("half-up tie") << "123.465" << 2 << up << false << "123.47";
    QTest::newRow("half-up negative tie") << "-123.465" << 2 << up << false << "-123.47";
    QTest::newRow("half-even tie down") << "123.465" << 2 << even << false << "123.46";
    QTest::newRow("half-even tie up") << "123.475" << 2 << even << false << "123.48";
    QTest::newRow("v4 even tie") << "123.465" << 2 << evenV4 << false << "123.46";
    QTest::newRow("v4 up tie") << "123.465" << 2 << upV4 << false << "123.47";
    QTest::newRow("just below a tie, plain")
        << "123.4749999999999999999999999" << 2 << up << false << "123.47";
    // The first step gives 123.4750, an exact tie, and half-even then moves the odd 7 up to 8. The
    // plain row above sees a value below the tie and keeps 7.
    QTest::newRow("just below a tie, v4 even")
        << "123.4749999999999999999999999" << 2 << evenV4 << false << "123.48";
    QTest::newRow("just below a tie, v4 up")
        << "123.4649999999999999999999999" << 2 << upV4 << false << "123.47";
    // At four decimals 123.46505 is itself a tie and goes to the even 123.4650, which then goes to
    // 123.46. A half-up first step would give 123.4651 and end at 123.47.
    QTest::newRow("v4 first step is half-even") << "123.46505" << 2 << evenV4 << false << "123.46";
    QTest::newRow("plain rounds once") << "123.46505" << 2 << even << false << "123.47";
    QTest::newRow("unknown type rounds half-even") << "6.5" << 0 << 7 << false << "6";
    QTest::newRow("pads decimals") << "2.5" << 3 << up << false << "2.500";
    QTest::newRow("carry into units") << "12.98765421" << 1 << up << false << "13.0";
    QTest::newRow("exponent form to plain") << "1.00E+4" << 2 << up << false << "10000.00";
    // One digit before the point and 33 after it use up all 34 digits.
    QTest::newRow("33 decimals from the table")
        << "1" << 33 << up << false << "1.000000000000000000000000000000000";
    // No first step here, since 35 decimals would not fit. Reading cuts the text to 34 digits
    // ending in 1235, and half-up then makes that 124. Rounding the full text once would give 123.
    QTest::newRow("v4 with 33 decimals") << "0.1234567890123456789012345678901234567" << 33 << upV4
                                         << false << "0.123456789012345678901234567890124";
    // The 35 digits are cut to 34 on reading, a tie that keeps the even 4. That leaves exactly 32
    // decimals, so the rule has nothing more to round.
    QTest::newRow("v4 with 32 decimals") << "12.345678901234567890123456789012345" << 32 << evenV4
                                         << false << "12.34567890123456789012345678901234";
    // Negative decimals do not mean tens or hundreds: the result is 1235, not 1230.
    QTest::newRow("negative decimals round to units") << "1234.5" << -1 << up << false << "1235";
    // The first step still counts from -1, so it rounds to one decimal: 6.49 becomes 6.5, and
    // half-up then gives 7.
    QTest::newRow("v4 with -1 decimals") << "6.49" << -1 << upV4 << false << "7";
    QTest::newRow("beyond the table round to units") << "2.5" << 40 << up << false << "3";
    // 33 digits before the point and two after it make 35, which no value can hold, so the text is
    // empty rather than shortened.
    QTest::newRow("more than 34 digits needed")
        << "123456789012345678901234567890123" << 2 << up << false << "";
    QTest::newRow("NaN") << "NaN" << 2 << up << true << "";
    QTest::newRow("infinity") << "-Inf" << 2 << up << true << "";
    QTest::newRow("zero, no flag") << "0.00" << 2 << up << false << "";
    QTest::newRow("zero, flag") << "-0.00" << 2 << up << true << "0.00";
    QTest::newRow("zero, flag, no decimals") << "0" << 0 << up << true << "0";
    // A zero is written from the rule's decimals without rounding a value, so the negative count
    // leaves a bare point.
    QTest::newRow("zero, flag, negative decimals") << "0" << -2 << up << true << "0.";
    // Forty zeros appear although a nonzero value under this rule is rounded to units, as the 2.5
    // row shows.
    QTest::newRow("zero, flag, forty decimals")
        << "0" << 40 << up << true << "0." + QString(40, QLatin1Char('0'));
    QTest::newRow("zero, flag, decimals no rule holds")
        << "0" << std::numeric_limits<int>::max() << up << true << "0";
    // Shown as a bare 0, not 0.00: the padded form is kept for values that are zero before
    // rounding.
    QTest::newRow("rounds to zero, flag") << "0.001" << 2 << up << true << "0";
    QTest::newRow("rounds to negative zero") << "-0.001" << 2 << up << false << "";
    QTest::newRow("rounds to negative zero, flag") << "-0.004" << 2 << even << true << "0";
}

void CDecimalRoundingTest::roundedText()
{
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(int, roundType);
    QFETCH(bool, showZero);
    QFETCH(QString, expected);

    const CDecimal d(value);
    const CArrotonda rule(decimals, roundType);
    QCOMPARE(d.GetAsQString(rule, showZero), expected);
    // HasText takes no flag for zeros, so it can be compared only with texts made without that
    // flag.
    if (showZero)
        return;
    // Found in place as that text and as no text near it: another sign, a
    // digit more or less, another last digit.
    QVERIFY(d.HasText(expected, rule));
    QStringList near { expected + QLatin1Char('0'),
        expected.startsWith(QLatin1Char('-')) ? expected.mid(1) : QLatin1Char('-') + expected };
    // An empty text has no last character to cut or replace, so it is tested just against "0" and
    // "-".
    if (!expected.isEmpty()) {
        near << expected.chopped(1);
        QString other = expected;
        // Puts 1 last, or 2 where a 1 stood, so the text is sure to differ: 123.47 becomes 123.41.
        other.back() = other.back() == QLatin1Char('1') ? QLatin1Char('2') : QLatin1Char('1');
        near << other;
    }
    for (const QString& t : near)
        QVERIFY2(!d.HasText(t, rule), qPrintable(t));
}

void CDecimalRoundingTest::roundingKeepsTheValue()
{
    // Arrotonda returns a new value, so the source must still show all its decimals afterwards.
    const CDecimal value(QStringLiteral("12.98765421"));
    const CDecimal rounded = value.Arrotonda(CArrotonda(2, CArrotonda::ARROT_HALF_UP));
    QCOMPARE(rounded.GetAsQString(), QStringLiteral("12.99"));
    QCOMPARE(value.GetAsQString(), QStringLiteral("12.98765421"));
    // Rounding to the value's own decimals changes nothing, not even the text.
    QCOMPARE(value.Arrotonda(CArrotonda(8, CArrotonda::ARROT_HALF_EVEN)).GetAsQString(),
        value.GetAsQString());
}

// The expected value is the quotient value / step rounded to a whole number, times the step. For
// 0.05 that is 24682.469134, then 24682, then 1234.10, with the decimals of the step.
void CDecimalRoundingTest::nearest_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("roundType");
    QTest::addColumn<QString>("expected");

    const int up = CArrotonda::ARROT_HALF_UP;
    QTest::newRow("0.0001") << "1234.1234567"
                            << "0.0001" << up << "1234.1235";
    QTest::newRow("10") << "1234.1234567"
                        << "10" << up << "1230";
    QTest::newRow("1000") << "1234.1234567"
                          << "1000" << up << "1000";
    QTest::newRow("0.05") << "1234.1234567"
                          << "0.05" << up << "1234.10";
    // The sign of the step cancels out: the quotient rounds to -24682, and times -0.05 that is
    // 1234.10 again.
    QTest::newRow("negative step") << "1234.1234567"
                                   << "-0.05" << up << "1234.10";
    QTest::newRow("negative value") << "-1234.1234567"
                                    << "-0.05" << up << "-1234.10";
    // 1.025 / 0.05 is 20.5, so half-up takes 21 steps and the half-even row below takes 20.
    QTest::newRow("tie half-up") << "1.025"
                                 << "0.05" << up << "1.05";
    QTest::newRow("tie half-even") << "1.025"
                                   << "0.05" << int(CArrotonda::ARROT_HALF_EVEN) << "1.00";
    // The quotient 20.4998 becomes 20.50 in the first step and then 21, so the value moves up
    // although it lies below the tie.
    QTest::newRow("v4 rounds the quotient to 2 decimals first")
        << "1.02499"
        << "0.05" << int(CArrotonda::ARROT_HALF_UP_COMPATIBILITYV4) << "1.05";
    // A zero step returns the value unchanged instead of dividing by it.
    QTest::newRow("zero step") << "1234.1234567"
                               << "0.000" << up << "1234.1234567";
    QTest::newRow("NaN step") << "1"
                              << "NaN" << up << "";
}

void CDecimalRoundingTest::nearest()
{
    QFETCH(QString, value);
    QFETCH(QString, step);
    QFETCH(int, roundType);
    QFETCH(QString, expected);

    // The rule's decimals play no part.
    const CDecimal result
        = CDecimal(value).ArrotondaNearest(CDecimal(step), CArrotonda(7, roundType));
    QCOMPARE(result.GetAsQString(), expected);
}

void CDecimalRoundingTest::ruleBasics()
{
    const CArrotonda byDefault;
    QCOMPARE(byDefault.decimals(), 0);
    QCOMPARE(byDefault.roundType(), int(CArrotonda::ARROT_HALF_UP));
    // Pins the number 3 to half-up, beside the named constant checked above.
    QVERIFY(byDefault == CArrotonda(0, 3));

    // Types 0 and 1 map to 2 and 3, which round the same way without the first step. Other
    // numbers, unknown ones included, pass through unchanged, and ToNormale() keeps the decimals.
    const struct
    {
        int type;
        bool v4;
        int normal;
    } cases[] = { { 0, true, 2 }, { 1, true, 3 }, { 2, false, 2 }, { 3, false, 3 }, { 4, false, 4 },
        { -1, false, -1 } };
    for (const auto& c : cases) {
        const CArrotonda rule(5, c.type);
        QCOMPARE(rule.IsCompatibleV4(), c.v4);
        QCOMPARE(CArrotonda::ToRoundTypeNormale(c.type), c.normal);
        QVERIFY(rule.ToNormale() == CArrotonda(5, c.normal));
    }

    CArrotonda rule;
    rule.setDecimals(2);
    rule.setRoundType(CArrotonda::ARROT_HALF_EVEN);
    QVERIFY(rule == CArrotonda(2, 2));
    // Each inequality changes one field, so a comparison that left out either field would fail.
    QVERIFY(rule != CArrotonda(2, 3));
    QVERIFY(rule != CArrotonda(3, 2));
}

void CDecimalRoundingTest::descriptions()
{
    // The position in the list is the type number, so the order must follow the values 0 to 3.
    const QStringList english { QStringLiteral("Banking (compatible Version 4)"),
        QStringLiteral("Commercial/Arithmetic (compatible Version 4)"),
        QStringLiteral("Banking (Half at even)"),
        QStringLiteral("Commercial/Arithmetic (Half up)") };
    const LangModule source;
    for (int type = 0; type < 4; ++type) {
        QCOMPARE(CArrotonda::GetDescription(type, nullptr), english.at(type));
        QCOMPARE(CArrotonda::GetDescription(type, &source), english.at(type));
    }
    // Numbers outside 0 to 3 give an empty text, with a module or without.
    QCOMPARE(CArrotonda::GetDescription(4, &source), QString());
    QCOMPARE(CArrotonda::GetDescription(-1, nullptr), QString());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVector<TsMessage> messages = tsModuleInfo(QStringLiteral("it_IT"), QString());
    messages.append({ QStringLiteral("CArrotonda"), english.at(3), QString(),
        { QStringLiteral("Commerciale/Aritmetico (metà per eccesso)") } });
    // The same text in another context must not be used.
    messages.append(
        { QStringLiteral("Other"), english.at(2), QString(), { QStringLiteral("Sbagliato") } });
    const QString qm
        = compileTranslation(dir.path(), QStringLiteral("it"), QStringLiteral("it_IT"), messages);
    QVERIFY(!qm.isEmpty());

    auto* translator = new QTranslator;
    QVERIFY(translator->load(qm));
    const LangModule italian(translator, qm);
    QCOMPARE(CArrotonda::GetDescription(3, &italian),
        QStringLiteral("Commerciale/Aritmetico (metà per eccesso)"));
    // Type 2 is translated only under the context Other, so the lookup falls back to the English
    // source text.
    QCOMPARE(CArrotonda::GetDescription(2, &italian), english.at(2));

    // Without a module the application's installed translation answers.
    QTranslator installed;
    QVERIFY(installed.load(qm));
    QCoreApplication::installTranslator(&installed);
    // Fetched while the translator is installed and compared after its removal, so a failed
    // comparison cannot leave the application translated.
    const QString viaApplication = CArrotonda::GetDescription(3, nullptr);
    QCoreApplication::removeTranslator(&installed);
    QCOMPARE(viaApplication, QStringLiteral("Commerciale/Aritmetico (metà per eccesso)"));
}

KIVARA_REGISTER_TEST(CDecimalRoundingTest)

#include "tst_cdecimal_round.moc"
