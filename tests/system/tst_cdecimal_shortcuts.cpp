#define DECIMAL_CALL_BY_REFERENCE 0
#define DECIMAL_GLOBAL_ROUNDING 0
#define DECIMAL_GLOBAL_EXCEPTION_FLAGS 0
#include "devtools/testregistry.h"
#include "system/carrotonda.h"
#include "system/cdecimal.h"
#include "system/cdecimalratio.h"
#include "system/decfloatcontext.h"

#include <QRandomGenerator>
#include <QTest>

#include <cstring>

#include <bid_conf.h>
#include <bid_functions.h>

// Readings of texts of up to 19 digits, sums of amounts with equal exponents
// or with a zero of fewer decimals, rounded sums of amounts of the rule's
// decimals, exact products of amounts and rates,
// roundings of values with up to 19 digits, and the rounded percentages and
// VAT parts of amounts skip the decimal library; the encodings must be the
// library's bit for bit, signs of zero in every rounding mode and the edges of 34 digits included.
class CDecimalShortcutsTest : public QObject
{
    Q_OBJECT

private slots:
    void readingsEqualTheLibrary();
    void sumsEqualTheLibrary();
    void roundedSumsEqualTheLibrary();
    void productsEqualTheLibrary();
    void roundingsEqualTheLibrary();
    void vatRatiosEqualTheLibrary();
};

namespace {

BID_UINT128 bits(const CDecimal& d)
{
    BID_UINT128 b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

bool sameBits(const CDecimal& d, const BID_UINT128& b)
{
    const BID_UINT128 own = bits(d);
    return own.w[0] == b.w[0] && own.w[1] == b.w[1];
}

// Amounts of a few decimals, zeros of both signs and values at the edge of
// 34 digits.
QStringList operands(QRandomGenerator& rng)
{
    QStringList texts { QStringLiteral("0.00"), QStringLiteral("-0.00"), QStringLiteral("0"),
        QStringLiteral("-0"), QStringLiteral("0.000"), QStringLiteral("-0.0"),
        QStringLiteral("1.00"), QStringLiteral("-1.00"), QStringLiteral("7"), QStringLiteral("-7"),
        QStringLiteral("9999999999999999999999999999999999"),
        QStringLiteral("-9999999999999999999999999999999999"),
        QStringLiteral("99999999999999999999999999999999.99"), QStringLiteral("0.01"),
        QStringLiteral("1.5"), QStringLiteral("-2.250") };
    for (int i = 0; i < 40; ++i) {
        const quint32 cents = rng.bounded(0u, 100000000u);
        QString text = QString::number(cents / 100) + QLatin1Char('.')
            + QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
        if (rng.bounded(2))
            text.prepend(QLatin1Char('-'));
        texts << text;
    }
    return texts;
}

// Each rounding mode of the context beside the library's own.
const struct
{
    DecFloatContext::RoundMode context;
    _IDEC_round library;
} modes[] = { { DecFloatContext::RoundHalfEven, BID_ROUNDING_TO_NEAREST },
    { DecFloatContext::RoundHalfUp, BID_ROUNDING_TIES_AWAY },
    { DecFloatContext::RoundDown, BID_ROUNDING_TO_ZERO },
    { DecFloatContext::RoundCeiling, BID_ROUNDING_UP },
    { DecFloatContext::RoundFloor, BID_ROUNDING_DOWN } };

// Runs `check(mode, a, b)` on every ordered pair of `texts` in every rounding
// mode, until a check fails; the context's mode is restored afterwards.
template <class Check> void eachModeAndPair(const QStringList& texts, Check check)
{
    DecFloatContext& context = CDecimal::Context();
    const DecFloatContext::RoundMode before = context.get().round;
    for (const auto& mode : modes) {
        context.setRoundMode(mode.context);
        for (const QString& a : texts)
            for (const QString& b : texts)
                if (!QTest::currentTestFailed())
                    check(mode, a, b);
    }
    context.setRoundMode(before);
}

const int roundTypes[]
    = { CArrotonda::ARROT_HALF_EVEN_COMPATIBILITYV4, CArrotonda::ARROT_HALF_UP_COMPATIBILITYV4,
          CArrotonda::ARROT_HALF_EVEN, CArrotonda::ARROT_HALF_UP };

// The rounding by the rule as the library alone does it.
BID_UINT128 libraryRounding(BID_UINT128 value, const CArrotonda& rule)
{
    const int d = rule.decimals();
    const int type = rule.roundType();
    const _IDEC_round mode
        = (type == CArrotonda::ARROT_HALF_UP || type == CArrotonda::ARROT_HALF_UP_COMPATIBILITYV4)
        ? BID_ROUNDING_TIES_AWAY
        : BID_ROUNDING_TO_NEAREST;
    _IDEC_flags flags = 0;
    const BID_UINT128 tenth = bits(CDecimal(QStringLiteral("10")));
    const auto quantum = [&](int decimals) {
        BID_UINT128 q = bits(CDecimal(QStringLiteral("1")));
        for (int k = 0; k < decimals; ++k)
            q = bid128_div(q, tenth, BID_ROUNDING_TO_NEAREST, &flags);
        return q;
    };
    if (rule.IsCompatibleV4() && d + 2 < 34)
        value = bid128_quantize(value, quantum(d + 2), BID_ROUNDING_TO_NEAREST, &flags);
    return bid128_quantize(value, quantum(d), mode, &flags);
}

} // namespace

void CDecimalShortcutsTest::readingsEqualTheLibrary()
{
    QRandomGenerator rng(2);
    QStringList texts = operands(rng);
    // Signs, leading zeros, points at either end, 19 and 20 digits, and texts
    // the short reading must leave to the full one.
    texts << QStringLiteral("+12.5") << QStringLiteral("-007.10") << QStringLiteral(".5")
          << QStringLiteral("5.") << QStringLiteral("-.0") << QStringLiteral("9999999999999999999")
          << QStringLiteral("-999999999.9999999999") << QStringLiteral("18446744073709551616")
          << QStringLiteral("0.0000000000000000001") << QStringLiteral("1E3")
          << QStringLiteral("1.5e-2");
    for (const QString& text : texts) {
        _IDEC_flags flags = 0;
        const BID_UINT128 expected = bid128_from_string(
            const_cast<char*>(text.toLatin1().constData()), BID_ROUNDING_TO_NEAREST, &flags);
        QVERIFY2(sameBits(CDecimal(text), expected), qPrintable(text));
    }
    // Texts that are no numbers stay so, and say so in the context.
    for (const char* bad : { ".", "-", "1.2.3", "12a", "1 2", "--1" }) {
        CDecimal::Context().ClearStatus();
        QVERIFY2(!CDecimal(QLatin1String(bad)).IsFinite(), bad);
        QVERIFY2(CDecimal::Context().Conversion_syntax_status(), bad);
    }
}

void CDecimalShortcutsTest::sumsEqualTheLibrary()
{
    QRandomGenerator rng(3);
    const QStringList texts = operands(rng);
    // The sign of a zero sum follows the context's rounding mode.
    eachModeAndPair(texts, [](const auto& mode, const QString& a, const QString& b) {
        const QString shown = QString::number(int(mode.context)) + QLatin1String(": ") + a;
        _IDEC_flags flags = 0;
        CDecimal sum(a);
        sum += CDecimal(b);
        const BID_UINT128 expectedSum
            = bid128_add(bits(CDecimal(a)), bits(CDecimal(b)), mode.library, &flags);
        QVERIFY2(sameBits(sum, expectedSum), qPrintable(shown + QLatin1String(" + ") + b));
        CDecimal difference(a);
        difference -= CDecimal(b);
        const BID_UINT128 expectedDifference
            = bid128_sub(bits(CDecimal(a)), bits(CDecimal(b)), mode.library, &flags);
        QVERIFY2(
            sameBits(difference, expectedDifference), qPrintable(shown + QLatin1String(" - ") + b));
    });
}

void CDecimalShortcutsTest::roundedSumsEqualTheLibrary()
{
    QRandomGenerator rng(7);
    QStringList texts = operands(rng);
    // Coefficients at 2^63 and 2^64 at two decimals, whose sums reach past
    // 64 bits, and whole amounts for a rule of no decimals.
    texts << QStringLiteral("92233720368547758.08") << QStringLiteral("-92233720368547758.08")
          << QStringLiteral("184467440737095516.15") << QStringLiteral("184467440737095516.16")
          << QStringLiteral("-184467440737095516.15") << QStringLiteral("12")
          << QStringLiteral("-5");
    eachModeAndPair(texts, [](const auto& mode, const QString& a, const QString& b) {
        for (const int d : { 0, 2, 3 }) {
            for (const int type : roundTypes) {
                const CArrotonda rule(d, type);
                for (const bool sottrai : { false, true }) {
                    _IDEC_flags flags = 0;
                    const BID_UINT128 exact = sottrai
                        ? bid128_sub(bits(CDecimal(a)), bits(CDecimal(b)), mode.library, &flags)
                        : bid128_add(bits(CDecimal(a)), bits(CDecimal(b)), mode.library, &flags);
                    // What the stored text reads back as: no number reads as zero.
                    BID_UINT128 expected = libraryRounding(exact, rule);
                    if ((expected.w[1] & 0x7800000000000000ULL) == 0x7800000000000000ULL)
                        expected = bits(CDecimal());
                    QVERIFY2(
                        sameBits(CDecimal(a).SommaComeCella(CDecimal(b), rule, sottrai), expected),
                        qPrintable(QString::number(int(mode.context)) + QLatin1String(": ") + a
                            + (sottrai ? QLatin1String(" - ") : QLatin1String(" + ")) + b
                            + QLatin1String(" to ") + QString::number(d) + QLatin1Char(' ')
                            + QString::number(type)));
                }
            }
        }
    });
}

void CDecimalShortcutsTest::productsEqualTheLibrary()
{
    QRandomGenerator rng(4);
    QStringList texts = operands(rng);
    // Rates, coefficients at 2^64, and exponents at and past the plain range.
    texts << QStringLiteral("0.93") << QStringLiteral("1.0777") << QStringLiteral("-0.9312345")
          << QStringLiteral("18446744073709551615") << QStringLiteral("18446744073709551616")
          << QStringLiteral("1E+60") << QStringLiteral("-1E-60") << QStringLiteral("3E-41")
          << QStringLiteral("0E-70") << QStringLiteral("NaN") << QStringLiteral("-Inf");
    eachModeAndPair(texts, [](const auto& mode, const QString& a, const QString& b) {
        _IDEC_flags flags = 0;
        CDecimal product(a);
        product *= CDecimal(b);
        const BID_UINT128 expected
            = bid128_mul(bits(CDecimal(a)), bits(CDecimal(b)), mode.library, &flags);
        QVERIFY2(sameBits(product, expected),
            qPrintable(QString::number(int(mode.context)) + QLatin1String(": ") + a
                + QLatin1String(" * ") + b));
    });
}

void CDecimalShortcutsTest::roundingsEqualTheLibrary()
{
    QRandomGenerator rng(5);
    QStringList texts = operands(rng);
    texts << QStringLiteral("12.345") << QStringLiteral("1234567890123456789012345678901.23")
          << QStringLiteral("123456789012345678901234567890123.4");
    // Ties and near-ties at each place, zeros of many decimals, converted
    // amounts, and coefficients at 2^64.
    texts << QStringLiteral("0.005") << QStringLiteral("-0.005") << QStringLiteral("0.015")
          << QStringLiteral("-0.025") << QStringLiteral("2.675") << QStringLiteral("0.0049999")
          << QStringLiteral("-0.000") << QStringLiteral("0E-40") << QStringLiteral("-9.9999")
          << QStringLiteral("1.23456789") << QStringLiteral("0.125") << QStringLiteral("0.135")
          << QStringLiteral("-1148.0850") << QStringLiteral("0.0000000000000000015")
          << QStringLiteral("1844674407370955161.5") << QStringLiteral("18446744073709551615")
          << QStringLiteral("18446744073709551616") << QStringLiteral("0.18446744073709551615")
          << QStringLiteral("5E+12") << QStringLiteral("-7E+13");
    for (int i = 0; i < 40; ++i) {
        // Amounts times rates: four to seven decimals.
        QString text = QString::number(rng.bounded(0u, 100000000u));
        text.insert(qMax(0, text.size() - 4 - int(rng.bounded(4))), QLatin1Char('.'));
        if (text.startsWith(QLatin1Char('.')))
            text.prepend(QLatin1Char('0'));
        if (rng.bounded(2))
            text.prepend(QLatin1Char('-'));
        texts << text;
    }
    for (const QString& text : texts) {
        for (int d : { 0, 1, 2, 3, 31, 32, 33 }) {
            for (int type : roundTypes) {
                const CArrotonda rule(d, type);
                QVERIFY2(sameBits(CDecimal(text).Arrotonda(rule),
                             libraryRounding(bits(CDecimal(text)), rule)),
                    qPrintable(text + QLatin1Char(' ') + QString::number(d) + QLatin1Char(' ')
                        + QString::number(type)));
            }
        }
    }
}

void CDecimalShortcutsTest::vatRatiosEqualTheLibrary()
{
    QRandomGenerator rng(6);
    QStringList amounts = operands(rng);
    // Ratios on a boundary of several places (1 / 8, 1 / 16, 2.5 - 2.5 / 1.25,
    // 0.5 - 0.5 / 2), a zero of many decimals, and operands left to the
    // library: 2^64, exponents beyond 100, NaN.
    amounts << QStringLiteral("8") << QStringLiteral("16") << QStringLiteral("0.08")
            << QStringLiteral("2.5") << QStringLiteral("1.25") << QStringLiteral("0.5")
            << QStringLiteral("0.005") << QStringLiteral("-0.000") << QStringLiteral("7480.68")
            << QStringLiteral("12345678.91") << QStringLiteral("18446744073709551615")
            << QStringLiteral("18446744073709551616") << QStringLiteral("1E-120")
            << QStringLiteral("NaN");
    // Divisors 1 + rate / 100 as rates give them, below and above 1, with
    // many decimals, and ones left to the library.
    const QStringList divisors = { QStringLiteral("1"), QStringLiteral("1.0"),
        QStringLiteral("1.081"), QStringLiteral("1.025"), QStringLiteral("1.038"),
        QStringLiteral("1.077"), QStringLiteral("1.19"), QStringLiteral("1.25"),
        QStringLiteral("2"), QStringLiteral("2.5"), QStringLiteral("0.5"), QStringLiteral("0.999"),
        QStringLiteral("1.0000000000000000001"), QStringLiteral("-1.081"), QStringLiteral("0"),
        QStringLiteral("1E+2"), QStringLiteral("1.000000000000000000001") };
    const CDecimal hundred(100);
    int answered = 0;
    eachModeAndPair(amounts, [&](const auto& mode, const QString& a, const QString& b) {
        _IDEC_flags flags = 0;
        const BID_UINT128 quotient
            = bid128_div(bits(CDecimal(a)), bits(CDecimal(b)), mode.library, &flags);
        const BID_UINT128 percent = bid128_mul(quotient, bits(hundred), mode.library, &flags);
        for (int d : { 0, 1, 2, 3 }) {
            for (int type : roundTypes) {
                const CArrotonda rule(d, type);
                CDecimal rounded;
                if (!PercentOfArrotonda(CDecimal(a), CDecimal(b), rule, rounded))
                    continue;
                ++answered;
                QVERIFY2(sameBits(rounded, libraryRounding(percent, rule)),
                    qPrintable(QString::number(int(mode.context)) + QLatin1String(": ") + a
                        + QLatin1String(" % of ") + b + QLatin1Char(' ') + QString::number(d)
                        + QLatin1Char(' ') + QString::number(type)));
            }
        }
    });
    QVERIFY(answered > 100000);
    answered = 0;
    DecFloatContext& context = CDecimal::Context();
    const DecFloatContext::RoundMode before = context.get().round;
    for (const auto& mode : modes) {
        context.setRoundMode(mode.context);
        for (const QString& a : amounts) {
            for (const QString& b : divisors) {
                _IDEC_flags flags = 0;
                const BID_UINT128 quotient
                    = bid128_div(bits(CDecimal(a)), bits(CDecimal(b)), mode.library, &flags);
                const BID_UINT128 part
                    = bid128_sub(bits(CDecimal(a)), quotient, mode.library, &flags);
                for (int d : { 0, 1, 2, 3 }) {
                    for (int type : roundTypes) {
                        const CArrotonda rule(d, type);
                        CDecimal rounded;
                        if (!LessQuotientArrotonda(CDecimal(a), CDecimal(b), rule, rounded))
                            continue;
                        ++answered;
                        QVERIFY2(sameBits(rounded, libraryRounding(part, rule)),
                            qPrintable(QString::number(int(mode.context)) + QLatin1String(": ") + a
                                + QLatin1String(" - ") + a + QLatin1String(" / ") + b
                                + QLatin1Char(' ') + QString::number(d) + QLatin1Char(' ')
                                + QString::number(type)));
                    }
                }
            }
        }
    }
    context.setRoundMode(before);
    QVERIFY(answered > 50000);
    // Amounts and rates of real books take the integer way.
    CDecimal rounded;
    QVERIFY(LessQuotientArrotonda(CDecimal(QStringLiteral("7480.68")),
        CDecimal(QStringLiteral("1.081")), CArrotonda(2, 3), rounded));
    QCOMPARE(rounded.GetAsQString(), QStringLiteral("560.53"));
    QVERIFY(PercentOfArrotonda(CDecimal(QStringLiteral("560.53")),
        CDecimal(QStringLiteral("6920.15")), CArrotonda(2, 3), rounded));
    QCOMPARE(rounded.GetAsQString(), QStringLiteral("8.10"));
}

KIVARA_REGISTER_TEST(CDecimalShortcutsTest)

#include "tst_cdecimal_shortcuts.moc"
