// Prints nanoseconds per operation of the decimal number's hot paths.
// "--smoke" runs a few iterations so that the test run notices a benchmark
// that stopped working.
#include "system/carrotonda.h"
#include "system/cdecimal.h"

#include <QString>
#include <QVector>

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// Times decimal operations by passing lambdas to one shared harness, which makes a short
// unmeasured pass and then a measured one. main first settles the iteration count, then builds the
// operands once, outside the timings, and the lambdas walk them cyclically by index. Results end
// in the volatile sink, so a figure also includes the cost of the loop and the index arithmetic.
// The count is a variable because smoke mode lowers it before the first measurement.
int kIterations = 2000000;

// Keeps results alive so the measured work is not optimised away.
volatile int g_sink = 0;

template <typename Body> void measure(const char* name, Body body)
{
    // The body runs twice, so it takes its length from the argument and starts from fresh state;
    // smoke mode warms up with 100 iterations and times 1000.
    body(kIterations / 10); // warm up
    const auto start = std::chrono::steady_clock::now();
    body(kIterations);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const double ns = std::chrono::duration<double, std::nano>(elapsed).count() / kIterations;
    std::printf("%-32s %8.1f ns/op\n", name, ns);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--smoke") == 0)
        kIterations = 1000;
    const QVector<QString> texts { QStringLiteral("1234.56"), QStringLiteral("-0.05"),
        QStringLiteral("100000.00"), QStringLiteral("7.5"), QStringLiteral("-98765.4321"),
        QStringLiteral("0.125"), QStringLiteral("250"), QStringLiteral("1999999.99") };
    QVector<CDecimal> values;
    for (const QString& text : texts)
        values.append(CDecimal(text));
    const int count = values.size();
    const CArrotonda rule(2, CArrotonda::ARROT_HALF_UP);

    measure("parse", [&](int n) {
        CDecimal d;
        for (int i = 0; i < n; ++i) {
            d.SetFromQString(texts[i % count]);
            g_sink = g_sink + d.GetSign();
        }
    });
    measure("add", [&](int n) {
        CDecimal sum;
        for (int i = 0; i < n; ++i)
            sum += values[i % count];
        // Storing only the final sign is enough here, since each addition needs the sum before it.
        // One round of the eight values adds 2002726.6929, so the left operand grows from round to
        // round.
        g_sink = g_sink + sum.GetSign();
    });
    measure("multiply", [&](int n) {
        for (int i = 0; i < n; ++i) {
            const CDecimal product = values[i % count] * values[(i + 3) % count];
            g_sink = g_sink + product.GetSign();
        }
    });
    measure("divide", [&](int n) {
        for (int i = 0; i < n; ++i) {
            // No operand is zero, so the shifted index cannot give a zero divisor: i = 6 divides
            // 250 by the value at 9 % 8 = 1, which is -0.05.
            const CDecimal quotient = values[i % count] / values[(i + 3) % count];
            g_sink = g_sink + quotient.GetSign();
        }
    });
    // Quotients carry 34 digits: the usual input of a rounding.
    QVector<CDecimal> quotients;
    for (int i = 0; i < count; ++i)
        quotients.append(values[i] / values[(i + 5) % count]);
    measure("round to 2 decimals", [&](int n) {
        for (int i = 0; i < n; ++i)
            g_sink = g_sink + quotients[i % count].Arrotonda(rule).GetSign();
    });
    const CArrotonda ruleV4(2, CArrotonda::ARROT_HALF_UP_COMPATIBILITYV4);
    measure("round to 2 decimals, two steps", [&](int n) {
        for (int i = 0; i < n; ++i)
            g_sink = g_sink + quotients[i % count].Arrotonda(ruleV4).GetSign();
    });
    measure("rounded text", [&](int n) {
        for (int i = 0; i < n; ++i)
            g_sink = g_sink + quotients[i % count].GetAsQString(rule).size();
    });
    measure("unrounded text", [&](int n) {
        for (int i = 0; i < n; ++i)
            g_sink = g_sink + values[i % count].GetAsQString().size();
    });
    return 0;
}
