/*
 * Runs short JavaScript expressions against a JsSDecimal object published to a QJSEngine as
 * SDecimal and compares what comes back with fixed texts or with CDecimal's own results. A data
 * table pairs expressions with the exact text they must give, a second test covers results that
 * are numbers or booleans, and a third draws operands and rounding contexts from a seeded
 * generator and works out the expected text in C++. Every data row and every other test builds its
 * own engine, so no script state passes between them.
 */
#include "devtools/testregistry.h"
#include "kivapp/filtri/jsscripts/jssdecimal.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"

#include <QJSEngine>
#include <QRandomGenerator>
#include <QTest>

using JsScripts::JsSDecimal;

namespace {

struct DecimalEngine
{
    DecimalEngine()
    {
        engine.globalObject().setProperty(
            QStringLiteral("SDecimal"), engine.newQObject(new JsSDecimal(&engine)));
    }

    // A script error is logged and the error object handed back, not raised here; the caller's own
    // check of the type or value is what stops the test.
    QJSValue run(const QString& code)
    {
        const QJSValue result = engine.evaluate(code);
        if (result.isError())
            qWarning("%s", qPrintable(result.toString()));
        return result;
    }

    QJSEngine engine;
};

} // namespace

// Exact decimal arithmetic for scripts.
class JsSDecimalTest : public QObject
{
    Q_OBJECT

private slots:
    void results_data();
    void results();
    void comparisonsAndTests();
    void scriptsAgreeWithTheDecimalType();
};

// The expected texts are compared character by character, so trailing zeros and exponent forms
// count: 3 and 3.0 are different results here.
void JsSDecimalTest::results_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0.1 + 0.2") << "SDecimal.add('0.1', '0.2')"
                               << "0.3";
    // Added as doubles these would give 0.30000000000000004; 0.3 needs both numbers turned into
    // decimals before the addition.
    QTest::newRow("numbers as operands") << "SDecimal.add(0.1, 0.2)"
                                         << "0.3";
    // 1.005 is a tie at 2 decimals only in exact decimal form, as the nearest double lies just
    // below it. Half up, the default mode, takes it to 1.01; half even takes it to 1.00, whose
    // last digit is even.
    QTest::newRow("1.005 half up") << "SDecimal.add('1.005', '0', {decimals: 2})"
                                   << "1.01";
    QTest::newRow("1.005 half even")
        << "SDecimal.add('1.005', '0', {decimals: 2, mode: SDecimal.HALF_EVEN})"
        << "1.00";
    QTest::newRow("2.5 to 0 decimals") << "SDecimal.round('2.5', {decimals: 0})"
                                       << "3";
    QTest::newRow("2.5 half even") << "SDecimal.round('2.5', {decimals: 0, mode: 1})"
                                   << "2";
    QTest::newRow("round without context") << "SDecimal.round('2.345')"
                                           << "2.345";
    // An operand that is zero from the start is written with the decimals asked for, while the
    // next row's 0.001, which only becomes zero by rounding, is written as a bare 0.
    QTest::newRow("zero with 3 decimals") << "SDecimal.round('0', {decimals: 3})"
                                          << "0.000";
    QTest::newRow("rounds to zero") << "SDecimal.round('0.001', {decimals: 2})"
                                    << "0";
    QTest::newRow("1.5 times 2") << "SDecimal.multiply('1.5', '2')"
                                 << "3.0";
    QTest::newRow("divide by zero") << "SDecimal.divide('10', '0')"
                                    << "";
    QTest::newRow("divide by zero with context") << "SDecimal.divide('10', '0', {decimals: 2})"
                                                 << "";
    // The quotient stops at 34 significant digits, the precision of the decimal128 format.
    QTest::newRow("one third") << "SDecimal.divide('1', '3')"
                               << "0." + QString(34, QLatin1Char('3'));
    // Decimal division aims at the dividend's exponent minus the divisor's, here 0 - (-1) = 1, so
    // ten comes out as 1E+1 and not as 10.
    QTest::newRow("exponent form") << "SDecimal.divide('1', '0.1')"
                                   << "1E+1";
    QTest::newRow("1.10 + 2") << "SDecimal.add('1.10', '2')"
                              << "3.10";
    QTest::newRow("1.5 with 2 decimals") << "SDecimal.round('1.5', {decimals: 2})"
                                         << "1.50";
    // A context with a mode but no decimals rounds to 2 places; one with neither key, as in "other
    // keys only", leaves the value alone.
    QTest::newRow("mode only") << "SDecimal.round('1.005', {mode: 1})"
                               << "1.00";
    // The sign of decimals is dropped: -3 rounds to 3 places, 1.23456 to 1.235.
    QTest::newRow("negative decimals") << "SDecimal.round('1.23456', {decimals: -3})"
                                       << "1.235";
    // Decimals that are no number count as 0, so 1.5 goes half up to 2.
    QTest::newRow("decimals not a number") << "SDecimal.round('1.5', {decimals: 'x'})"
                                           << "2";
    QTest::newRow("other keys only") << "SDecimal.round('1.23456', {places: 2})"
                                     << "1.23456";
    QTest::newRow("subtract to zero") << "SDecimal.subtract('1.50', '1.5')"
                                      << "0";
    // The remainder takes the sign of the dividend: -7 = 3 * -2 - 1.
    QTest::newRow("remainder") << "SDecimal.remainder('-7', '3')"
                               << "-1";
    QTest::newRow("remainder by zero") << "SDecimal.remainder('7', '0')"
                                       << "";
    QTest::newRow("abs") << "SDecimal.abs('-2.50')"
                         << "2.50";
    QTest::newRow("invert") << "SDecimal.invert('2.5')"
                            << "-2.5";
    QTest::newRow("invert zero") << "SDecimal.invert('0')"
                                 << "0";
    // When both are equal in value the second operand is returned with its own scale, as the
    // reversed row confirms.
    QTest::newRow("max equal") << "SDecimal.max('1', '1.0')"
                               << "1.0";
    QTest::newRow("max equal reversed") << "SDecimal.max('1.0', '1')"
                                        << "1";
    QTest::newRow("min") << "SDecimal.min('-1', '2')"
                         << "-1";
    QTest::newRow("max of garbage") << "SDecimal.max('x', '2')"
                                    << "2";
    // The value is divided by the step, rounded to a whole number and multiplied back: 1.03 / 0.05
    // = 20.6, then 21 * 0.05 = 1.05.
    QTest::newRow("nearest 0.05") << "SDecimal.roundNearest('1.03', '0.05')"
                                  << "1.05";
    // 1.025 / 0.05 = 20.5 is a tie: half up takes 21 steps, 1.05, and half even 20 steps, 1.00.
    QTest::newRow("nearest tie half up") << "SDecimal.roundNearest('1.025', '0.05')"
                                         << "1.05";
    QTest::newRow("nearest tie half even") << "SDecimal.roundNearest('1.025', '0.05', {mode: 1})"
                                           << "1.00";
    QTest::newRow("nearest 0") << "SDecimal.roundNearest('7', '0')"
                               << "7";
    // The sign of the step does not change the outcome: 7 lies 1.4 steps of 5 from zero, which
    // rounds to one step.
    QTest::newRow("nearest -5") << "SDecimal.roundNearest('7', '-5')"
                                << "5";
    QTest::newRow("garbage") << "SDecimal.add('abc', '1')"
                             << "";
    QTest::newRow("blanks") << "SDecimal.add(' 1', '1')"
                            << "";
    QTest::newRow("huge exponent") << "SDecimal.round('1E+999999', {decimals: 2})"
                                   << "";
    QTest::newRow("empty is zero") << "SDecimal.add('', '')"
                                   << "0";
    // Where the legacy engine's object differs: only the number 1 rounds
    // half even, and a rounded value is written in the standard form.
    QTest::newRow("mode as text") << "SDecimal.round('1.005', {decimals: 2, mode: '1'})"
                                  << "1.01";
    // At 10 decimals the value is 1000 * 10^-10. Its leading digit stands at 10^-7, below the
    // 10^-6 limit for plain notation, so the exponent form is used and the padding zeros stay.
    QTest::newRow("rounded small value") << "SDecimal.round('0.0000001', {decimals: 10})"
                                         << "1.000E-7";
}

void JsSDecimalTest::results()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    DecimalEngine d;
    const QJSValue result = d.run(code);
    // The type is checked first because toString() would also turn the number 0.3 into the
    // expected text.
    QVERIFY(result.isString());
    QCOMPARE(result.toString(), expected);
}

void JsSDecimalTest::comparisonsAndTests()
{
    DecimalEngine d;
    QCOMPARE(d.run(QStringLiteral("SDecimal.compare('2', '1.99')")).toInt(), 1);
    // Comparison goes by value, so the different scales of 1.0 and 1 do not matter.
    QCOMPARE(d.run(QStringLiteral("SDecimal.compare('1.0', '1')")).toInt(), 0);
    QCOMPARE(d.run(QStringLiteral("SDecimal.compare('-1', '1')")).toInt(), -1);
    // A text that is no number compares as smaller either way, and its sign is 1.
    QVERIFY(d.run(QStringLiteral("SDecimal.compare('1', 'x')")).isNumber());
    QCOMPARE(d.run(QStringLiteral("SDecimal.compare('1', 'x')")).toInt(), -1);
    QCOMPARE(d.run(QStringLiteral("SDecimal.compare('x', '1')")).toInt(), -1);
    // toInt() also converts booleans and texts, true to 1 for instance, so the type needs its own
    // check.
    QVERIFY(d.run(QStringLiteral("SDecimal.sign('x')")).isNumber());
    QCOMPARE(d.run(QStringLiteral("SDecimal.sign('x')")).toInt(), 1);
    QCOMPARE(d.run(QStringLiteral("SDecimal.sign('-0.5')")).toInt(), -1);
    QCOMPARE(d.run(QStringLiteral("SDecimal.sign('0.00')")).toInt(), 0);
    QCOMPARE(d.run(QStringLiteral("SDecimal.sign('3')")).toInt(), 1);
    QCOMPARE(d.run(QStringLiteral("SDecimal.isZero('')")).toBool(), true);
    QCOMPARE(d.run(QStringLiteral("SDecimal.isZero('-0.00')")).toBool(), true);
    QCOMPARE(d.run(QStringLiteral("SDecimal.isZero('x')")).toBool(), false);
    // Pins the numbers behind the two names; the data rows that pass a bare mode: 1 rely on them.
    QCOMPARE(d.run(QStringLiteral("SDecimal.HALF_UP + ',' + SDecimal.HALF_EVEN")).toString(),
        QStringLiteral("0,1"));
}

// For random amounts and rounding contexts, what a script gets is the
// decimal type's own result, text for text.
void JsSDecimalTest::scriptsAgreeWithTheDecimalType()
{
    DecimalEngine d;
    // A fixed seed repeats the same sequence on every run, so a mismatch can be reproduced.
    QRandomGenerator rng(2026);
    // Gives -1000000000 to 999999999 units with 0 to 5 decimals. Units -42 at scale 3 become "42",
    // are padded to "0042", get the point as "0.042" and then the sign.
    const auto amount = [&]() -> QString {
        const qint64 units = qint64(rng.bounded(2000000000)) - 1000000000;
        const int scale = rng.bounded(6);
        QString text = QString::number(qAbs(units));
        // Pads until at least one digit is left in front of the point.
        while (text.size() <= scale)
            text.prepend(QLatin1Char('0'));
        if (scale > 0)
            text.insert(text.size() - scale, QLatin1Char('.'));
        return (units < 0 ? QStringLiteral("-") : QString()) + text;
    };
    const QStringList operations { QStringLiteral("add"), QStringLiteral("subtract"),
        QStringLiteral("multiply"), QStringLiteral("divide") };
    for (int i = 0; i < 400; ++i) {
        // Separate statements keep the draws in a fixed order; moving one changes all the amounts
        // that follow.
        const QString a = amount();
        const QString b = amount();
        const int decimals = rng.bounded(5);
        const int mode = rng.bounded(2);
        const QString op = operations.at(i % operations.size());
        // Holds the unrounded result, from which both expected texts below are derived.
        CDecimal r(a);
        if (op == QLatin1String("add"))
            r += CDecimal(b);
        else if (op == QLatin1String("subtract"))
            r -= CDecimal(b);
        else if (op == QLatin1String("multiply"))
            r *= CDecimal(b);
        else
            r /= CDecimal(b);
        const CArrotonda rule(
            decimals, mode == 1 ? CArrotonda::ARROT_HALF_EVEN : CArrotonda::ARROT_HALF_UP);
        QString expected;
        // Zero is tested before rounding because the two kinds of zero are written differently: an
        // exact zero at 2 decimals is "0.00", but 0.001 rounded to 2 decimals is "0".
        if (!r.IsFinite())
            expected = QString();
        else if (r.IsZero())
            expected = decimals == 0 ? QStringLiteral("0")
                                     : QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
        else {
            const CDecimal rounded = r.Arrotonda(rule);
            expected = rounded.IsZero() ? QStringLiteral("0") : rounded.GetAsQString(true);
        }
        // The first arg() fills %1 to %3 in one pass; each later one fills the lowest marker left,
        // so decimals must come before mode.
        const QString code = QStringLiteral("SDecimal.%1('%2', '%3', {decimals: %4, mode: %5})")
                                 .arg(op, a, b)
                                 .arg(decimals)
                                 .arg(mode);
        QCOMPARE(d.run(code).toString(), expected);
        // Without a context nothing is rounded, and an exact zero is a bare 0 whatever its scale.
        QString plain
            = r.IsFinite() ? (r.IsZero() ? QStringLiteral("0") : r.GetAsQString(true)) : QString();
        QCOMPARE(d.run(QStringLiteral("SDecimal.%1('%2', '%3')").arg(op, a, b)).toString(), plain);
    }
}

KIVARA_REGISTER_TEST(JsSDecimalTest)
#include "tst_jssdecimal.moc"
