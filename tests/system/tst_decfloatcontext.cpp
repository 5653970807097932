/*
 * Checks the decimal context both as a local object built from each preset and as the one
 * CDecimal::Context() returns, into which CDecimal parsing and arithmetic record their conditions.
 * Conditions add up until cleared, so the steps of the status test depend on their order. The
 * concurrent test repeats parse, status read and rounding on several threads with differing
 * inputs, and any crosstalk shows up in a count of failures.
 */
#include "devtools/testregistry.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"
#include "system/decfloatcontext.h"

#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

// The decimal context: its settings per format, its status, and that every
// thread sees only its own conditions.
class DecFloatContextTest : public QObject
{
    Q_OBJECT

private slots:
    // First, so that the rounding table is built under concurrent first use.
    void concurrentUse();
    void settings_data();
    void settings();
    void sharedContext();
    void status();
};

void DecFloatContextTest::concurrentUse()
{
    // Eight threads run each pairing of valid or invalid text with half-up or half-even rounding
    // twice, as t % 4 selects the pairing.
    constexpr int threadCount = 8;
    constexpr int rounds = 5000;
    // A failing QCOMPARE returns from the function it stands in, here the lambda, so the workers
    // count mismatches and the test thread judges the total after the joins.
    std::atomic<int> failures { 0 };
    std::atomic<bool> go { false };
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([t, &failures, &go] {
            // Waiting for the flag makes the threads start together; otherwise the first could
            // finish its first use before the next one exists.
            while (!go.load())
                std::this_thread::yield();
            const bool validText = t % 2 == 0;
            const QString text = validText ? QStringLiteral("123.465") : QStringLiteral("123,465");
            // At two decimals 123.465 is a tie: half up gives 123.47, half even gives 123.46
            // because 6 is even.
            const CArrotonda rule(
                2, t % 4 < 2 ? CArrotonda::ARROT_HALF_UP : CArrotonda::ARROT_HALF_EVEN);
            const QString rounded = t % 4 < 2 ? QStringLiteral("123.47") : QStringLiteral("123.46");
            for (int i = 0; i < rounds; ++i) {
                if (CDecimal::IsStringNumberValid(text) != validText)
                    ++failures;
                // The condition must be the opposite of validText. Neighbouring threads parse the
                // other kind of text, so a status shared between threads would flip it.
                if (CDecimal::Context().Conversion_syntax_status() == validText)
                    ++failures;
                if (CDecimal(QStringLiteral("123.465")).GetAsQString(rule) != rounded)
                    ++failures;
            }
        });
    }
    go = true;
    for (auto& thread : threads)
        thread.join();
    QCOMPARE(failures.load(), 0);
}

void DecFloatContextTest::settings_data()
{
    // Enum values travel as int, which a test column holds without a metatype declaration.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("emax");
    QTest::addColumn<int>("emin");
    QTest::addColumn<int>("round");
    QTest::addColumn<bool>("clamp");

    QTest::newRow("base") << int(DecFloatContext::InitBase) << 999999 << -999999
                          << int(DecFloatContext::RoundHalfUp) << false;
    // In the three numbered formats emin is 1 - emax, as in 96 and -95, whereas the base preset is
    // symmetric.
    QTest::newRow("32") << int(DecFloatContext::InitDecimal32) << 96 << -95
                        << int(DecFloatContext::RoundHalfEven) << true;
    QTest::newRow("64") << int(DecFloatContext::InitDecimal64) << 384 << -383
                        << int(DecFloatContext::RoundHalfEven) << true;
    QTest::newRow("128") << int(DecFloatContext::InitDecimal128) << 6144 << -6143
                         << int(DecFloatContext::RoundHalfEven) << true;
}

void DecFloatContextTest::settings()
{
    QFETCH(int, kind);
    QFETCH(int, emax);
    QFETCH(int, emin);
    QFETCH(int, round);
    QFETCH(bool, clamp);

    DecFloatContext context(static_cast<DecFloatContext::InitKind>(kind));
    // The precision is 34 for each kind, 32 and 64 included; what the rows vary is exponent range,
    // rounding and clamp.
    QCOMPARE(context.Precision(), 34);
    QCOMPARE(context.get().emax, emax);
    QCOMPARE(context.get().emin, emin);
    QCOMPARE(int(context.get().round), round);
    QCOMPARE(context.get().clamp, clamp);
    QCOMPARE(context.status(), 0u);

    // The new values differ from those of every row, and they are read back after the last setter,
    // so a setter that disturbs another field is noticed too.
    context.Precision(16);
    context.setMaxExponent(10);
    context.setMinExponent(-10);
    context.setClamp(!clamp);
    context.setRoundMode(DecFloatContext::RoundFloor);
    QCOMPARE(context.Precision(), 16);
    QCOMPARE(context.get().emax, 10);
    QCOMPARE(context.get().emin, -10);
    QCOMPARE(context.get().clamp, !clamp);
    QCOMPARE(context.get().round, DecFloatContext::RoundFloor);
}

void DecFloatContextTest::sharedContext()
{
    const DecFloatContext& shared = CDecimal::Context();
    const DecFloatContext quad(DecFloatContext::InitDecimal128);
    QCOMPARE(shared.Precision(), quad.Precision());
    QCOMPARE(shared.get().emax, quad.get().emax);
    QCOMPARE(shared.get().emin, quad.get().emin);
    QCOMPARE(shared.get().round, quad.get().round);
    QCOMPARE(shared.get().clamp, quad.get().clamp);
}

void DecFloatContextTest::status()
{
    DecFloatContext& context = CDecimal::Context();
    // Conditions left on this thread by earlier work would spoil the exact comparisons below.
    context.ClearStatus();
    QCOMPARE(context.StatusToString(), QStringLiteral("No status"));

    CDecimal d(1);
    d /= CDecimal(0);
    // Exact equality also shows that building 1 and 0 raised no condition.
    QCOMPARE(context.status(), quint32(DecFloatContext::DivisionByZero));
    QCOMPARE(context.StatusToString(), QStringLiteral("Division by zero"));

    // One third has no finite decimal form, so Inexact joins the division by zero already
    // recorded.
    d = CDecimal(1) / CDecimal(3);
    QVERIFY(context.status() & DecFloatContext::Inexact);
    QVERIFY(!context.Conversion_syntax_status());

    QVERIFY(!CDecimal::IsStringNumberValid(QStringLiteral("x")));
    QVERIFY(context.Conversion_syntax_status());
    // The names do not follow the order of events: the syntax condition came last and is listed
    // first.
    QCOMPARE(
        context.StatusToString(), QStringLiteral("Conversion syntax, Division by zero, Inexact"));

    // Clearing the syntax condition leaves the others; a parse clears it itself.
    context.Clear_Conversion_syntax_status();
    QCOMPARE(context.status(), quint32(DecFloatContext::DivisionByZero | DecFloatContext::Inexact));
    // The inner space makes this text invalid and sets the condition, which gives the valid parse
    // after it something to clear.
    QVERIFY(!CDecimal::IsStringNumberValid(QStringLiteral("1 0")));
    QVERIFY(CDecimal::IsStringNumberValid(QStringLiteral("10")));
    QVERIFY(!context.Conversion_syntax_status());

    context.ClearStatus();
    QCOMPARE(context.status(), 0u);
}

KIVARA_REGISTER_TEST(DecFloatContextTest)

#include "tst_decfloatcontext.moc"
