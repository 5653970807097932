// The decimal library is used in its thread-safe form: arguments by value,
// rounding mode and status flags passed with every call.
#define DECIMAL_CALL_BY_REFERENCE 0
#define DECIMAL_GLOBAL_ROUNDING 0
#define DECIMAL_GLOBAL_EXCEPTION_FLAGS 0

#include "system/cdecimal.h"
#include "system/cdecimalratio.h"

#include "system/carrotonda.h"
#include "system/decfloatcontext.h"

#include <QDebug>

#include <array>
#include <cstring>
#include <limits>
#include <type_traits>

#include <bid_conf.h>
#include <bid_functions.h>

static_assert(sizeof(CDecimal) == 16, "a decimal is exactly one 128-bit value");
static_assert(std::is_trivially_copyable<CDecimal>::value, "a decimal is a plain value");

namespace {

using u128 = unsigned __int128;

constexpr int kDigits = 34;
constexpr int kExponentBias = 6176;
constexpr qint64 kMinExponent = -6176; // smallest exponent of the coefficient's last digit
constexpr qint64 kMaxExponent = 6111;
constexpr quint64 kSignBit = 0x8000000000000000ULL;
constexpr quint64 kSpecialMask = 0x7800000000000000ULL; // infinity and NaN
constexpr quint64 kLargeFormMask = 0x6000000000000000ULL;
constexpr quint64 kInfinity = 0x7800000000000000ULL;
constexpr quint64 kQuietNaN = 0x7c00000000000000ULL;
constexpr quint64 kSignalingNaN = 0x7e00000000000000ULL;
constexpr quint64 kCoefficientHighMask = 0x0001FFFFFFFFFFFFULL;
constexpr qint64 kExponentLimit = 999999999; // far beyond any representable exponent
// Longest text kept in the syntax warning: outside texts can be huge.
constexpr int kMaxLoggedText = 200;

constexpr u128 powerOfTen(int n)
{
    u128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}
constexpr u128 kCoefficientLimit = powerOfTen(kDigits);
constexpr u128 kTwoDecimalsMoreLimit = powerOfTen(kDigits - 2);
constexpr quint64 kTenPow19 = 10000000000000000000ULL;
// Exponents of amounts, rates and their products lie well within this.
constexpr qint64 kPlainExponent = 100;

BID_UINT128 bidOf(const CDecimal& d)
{
    BID_UINT128 b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

void assign(CDecimal& d, const BID_UINT128& b)
{
    std::memcpy(&d, &b, sizeof b);
}

BID_UINT128 encode(bool negative, u128 coefficient, qint64 exponent)
{
    BID_UINT128 b;
    b.w[0] = quint64(coefficient);
    b.w[1] = (negative ? kSignBit : 0) | (quint64(exponent + kExponentBias) << 49)
        | quint64(coefficient >> 64);
    return b;
}

BID_UINT128 special(quint64 hi)
{
    BID_UINT128 b;
    b.w[0] = 0;
    b.w[1] = hi;
    return b;
}

bool isSpecial(const BID_UINT128& b)
{
    return (b.w[1] & kSpecialMask) == kSpecialMask;
}
bool isNaN(const BID_UINT128& b)
{
    return (b.w[1] & kQuietNaN) == kQuietNaN;
}
bool isNegative(const BID_UINT128& b)
{
    return (b.w[1] & kSignBit) != 0;
}

struct Finite
{
    u128 coefficient;
    int exponent;
};

// Coefficient and exponent of a finite value; non-canonical encodings are zero.
Finite decodeFinite(const BID_UINT128& b)
{
    if ((b.w[1] & kLargeFormMask) == kLargeFormMask)
        return { 0, int((b.w[1] >> 47) & 0x3FFF) - kExponentBias };
    const u128 c = (u128(b.w[1] & kCoefficientHighMask) << 64) | b.w[0];
    return { c < kCoefficientLimit ? c : 0, int((b.w[1] >> 49) & 0x3FFF) - kExponentBias };
}

bool isZero(const BID_UINT128& b)
{
    return !isSpecial(b) && decodeFinite(b).coefficient == 0;
}

// Coefficient and biased exponent of a finite value in the small form with a
// canonical coefficient; false for anything else.
bool smallForm(const BID_UINT128& b, u128& coefficient, quint64& exponent)
{
    if ((b.w[1] & kLargeFormMask) == kLargeFormMask)
        return false;
    coefficient = (u128(b.w[1] & kCoefficientHighMask) << 64) | b.w[0];
    exponent = (b.w[1] >> 49) & 0x3FFF;
    return coefficient < kCoefficientLimit;
}

_IDEC_round libraryMode(DecFloatContext::RoundMode mode);

// Sums the library gives exactly, at several times the cost. Amounts of one
// rounding share their exponent, and their sum is then the exact sum of the
// coefficients; a zero sum of opposite signs is +0, or -0 when the context
// rounds toward minus infinity. A zero with fewer decimals than the other
// operand leaves that operand as it is (sums and balances start from such a
// zero). False, for the library to decide, when the exponents otherwise
// differ or the sum overflows 34 digits.
bool addSameExponent(BID_UINT128& a, const BID_UINT128& b, bool subtract)
{
    u128 ca = 0;
    u128 cb = 0;
    quint64 ea = 0;
    quint64 eb = 0;
    if (!smallForm(a, ca, ea) || !smallForm(b, cb, eb))
        return false;
    const bool na = isNegative(a);
    const bool nb = isNegative(b) != subtract;
    if (ea != eb) {
        if (ca == 0 && cb != 0 && eb < ea) {
            a = encode(nb, cb, qint64(eb) - kExponentBias);
            return true;
        }
        return cb == 0 && ca != 0 && ea < eb;
    }
    u128 c = 0;
    bool negative = false;
    if (na == nb) {
        c = ca + cb;
        negative = na;
        if (c >= kCoefficientLimit)
            return false;
    } else if (ca > cb) {
        c = ca - cb;
        negative = na;
    } else if (cb > ca) {
        c = cb - ca;
        negative = nb;
    } else {
        negative = libraryMode(CDecimal::Context().get().round) == BID_ROUNDING_DOWN;
    }
    a = encode(negative, c, qint64(ea) - kExponentBias);
    return true;
}

// Products the library gives exactly, at many times the cost: coefficients
// below 2^64 multiply exactly in 128 bits, and a product of at most 34 digits
// at an exponent amounts and rates reach is the exact result, with the sum of
// the exponents and the signs' exclusive or (zeros too). False, for the
// library to decide, for anything else.
bool multiplyExact(BID_UINT128& a, const BID_UINT128& b)
{
    u128 ca = 0;
    u128 cb = 0;
    quint64 ea = 0;
    quint64 eb = 0;
    if (!smallForm(a, ca, ea) || !smallForm(b, cb, eb) || (ca >> 64) != 0 || (cb >> 64) != 0)
        return false;
    const u128 c = ca * cb;
    const qint64 e = qint64(ea) + qint64(eb) - 2 * kExponentBias;
    if (c >= kCoefficientLimit || e < -kPlainExponent || e > kPlainExponent)
        return false;
    a = encode(isNegative(a) != isNegative(b), c, e);
    return true;
}

// The coefficient without its last k digits (1 to 19), rounded to nearest,
// ties away from zero or to even.
quint64 dropDigits(quint64 c, int k, bool tiesAway)
{
    const quint64 p = quint64(powerOfTen(k));
    const quint64 q = c / p;
    const quint64 r = c % p;
    const quint64 half = p / 2;
    return r > half || (r == half && (tiesAway || (q & 1) != 0)) ? q + 1 : q;
}

// Ratios that the library divides to 34 digits and then rounds by a rule,
// rounded once from the exact ratio in integers. Measured in the rounding's
// last place, a ratio n / d that is not on a rounding boundary lies at least
// 1 / (2d) from one, and the library's 34-digit results move it by at most
// 10^-33 times the values it passes through. While those values, times d,
// stay below 10^32 that is under a tenth of the distance; a ratio on a
// boundary then has at most 33 digits, which the library divides exactly.
constexpr u128 kExactRatioLimit = powerOfTen(32);
constexpr int kRatioMaxScale = 19;

// Sign, coefficient and exponent of a finite value with a coefficient below
// 2^64 and an exponent amounts and rates reach.
struct Plain
{
    bool negative;
    quint64 coefficient;
    int exponent;
};

bool plainOperand(const BID_UINT128& b, Plain& p)
{
    u128 c = 0;
    quint64 e = 0;
    if (!smallForm(b, c, e) || (c >> 64) != 0)
        return false;
    p = { isNegative(b), quint64(c), int(qint64(e) - kExponentBias) };
    return p.exponent >= -kPlainExponent && p.exponent <= kPlainExponent;
}

// a * 10^s (s >= 0) while it stays below the limit.
bool scaledBelowLimit(u128 a, int s, u128& scaled)
{
    if (a >= kExactRatioLimit)
        return false;
    for (; s > 0; --s) {
        a *= 10;
        if (a >= kExactRatioLimit)
            return false;
    }
    scaled = a;
    return true;
}

// q + r / d to the nearest integer, ties away from zero or to even.
u128 nearest(u128 q, u128 r, u128 d, bool tiesAway)
{
    const u128 rest = d - r;
    return r > rest || (r == rest && (tiesAway || (q & 1) != 0)) ? q + 1 : q;
}

// n * 10^s / d (d > 0, below 2^64) rounded as Arrotonda rounds by the rule,
// `largest` (at least n, scaled alike) being the largest value, times d,
// that the library's steps pass through. False beyond the limit.
bool roundRatio(u128 n, u128 largest, int s, quint64 d, bool negative, const CArrotonda& rule,
    BID_UINT128& rounded)
{
    const int decimals = rule.decimals();
    if (decimals < 0 || decimals > kRatioMaxScale)
        return false;
    const bool v4 = rule.IsCompatibleV4();
    const int type = rule.roundType();
    const bool tiesAway
        = type == CArrotonda::ARROT_HALF_UP || type == CArrotonda::ARROT_HALF_UP_COMPATIBILITYV4;
    s += decimals + (v4 ? 2 : 0);
    u128 divisor = d;
    if (s >= 0) {
        if (!scaledBelowLimit(largest, s, largest) || !scaledBelowLimit(n, s, n))
            return false;
    } else {
        if (-s > kRatioMaxScale || largest >= kExactRatioLimit)
            return false;
        divisor *= powerOfTen(-s);
    }
    u128 q = nearest(n / divisor, n % divisor, divisor, v4 ? false : tiesAway);
    if (v4)
        q = nearest(q / 100, q % 100, 100, tiesAway);
    rounded = encode(negative, q, -decimals);
    return true;
}

_IDEC_round libraryMode(DecFloatContext::RoundMode mode)
{
    switch (mode) {
    case DecFloatContext::RoundHalfUp:
        return BID_ROUNDING_TIES_AWAY;
    case DecFloatContext::RoundDown:
        return BID_ROUNDING_TO_ZERO;
    case DecFloatContext::RoundCeiling:
        return BID_ROUNDING_UP;
    case DecFloatContext::RoundFloor:
        return BID_ROUNDING_DOWN;
    case DecFloatContext::RoundHalfEven:
    default:
        return BID_ROUNDING_TO_NEAREST;
    }
}

quint32 statusOf(_IDEC_flags flags)
{
    quint32 status = 0;
    if (flags & BID_INVALID_EXCEPTION)
        status |= DecFloatContext::InvalidOperation;
    if (flags & BID_ZERO_DIVIDE_EXCEPTION)
        status |= DecFloatContext::DivisionByZero;
    if (flags & BID_OVERFLOW_EXCEPTION)
        status |= DecFloatContext::Overflow;
    if (flags & BID_UNDERFLOW_EXCEPTION)
        status |= DecFloatContext::Underflow;
    if (flags & BID_INEXACT_EXCEPTION)
        status |= DecFloatContext::Inexact;
    return status;
}

// Writes the decimal digits of v (v > 0) and returns their count.
int writeDigits64(quint64 v, char* out)
{
    // Two digits a step: every amount written as text passes through here.
    static constexpr char pairs[] = "00010203040506070809101112131415161718192021222324"
                                    "25262728293031323334353637383940414243444546474849"
                                    "50515253545556575859606162636465666768697071727374"
                                    "75767778798081828384858687888990919293949596979899";
    char tmp[20];
    char* end = tmp + sizeof tmp;
    char* p = end;
    while (v >= 100) {
        const unsigned k = unsigned(v % 100) * 2;
        v /= 100;
        *--p = pairs[k + 1];
        *--p = pairs[k];
    }
    if (v >= 10) {
        const unsigned k = unsigned(v) * 2;
        *--p = pairs[k + 1];
        *--p = pairs[k];
    } else {
        *--p = char('0' + v);
    }
    const int n = int(end - p);
    std::memcpy(out, p, size_t(n));
    return n;
}

int writeDigits(u128 c, char* out)
{
    if ((c >> 64) == 0)
        return writeDigits64(quint64(c), out);
    const quint64 high = quint64(c / kTenPow19);
    quint64 low = quint64(c - u128(high) * kTenPow19);
    const int n = writeDigits64(high, out);
    for (int i = 18; i >= 0; --i) {
        out[n + i] = char('0' + low % 10);
        low /= 10;
    }
    return n + 19;
}

// The plain text of a finite non-zero value, `n` digits with the exponent
// `e`, handed to `put` a character at a time until it gives false.
template <typename Put>
bool layPlain(bool negative, const char* digits, int n, int e, Put&& put)
{
    const auto copy = [&put](const char* from, int count) {
        for (int i = 0; i < count; ++i) {
            if (!put(from[i]))
                return false;
        }
        return true;
    };
    const auto zeros = [&put](int count) {
        for (int i = 0; i < count; ++i) {
            if (!put('0'))
                return false;
        }
        return true;
    };
    if (negative && !put('-'))
        return false;
    if (e >= 0)
        return copy(digits, n) && zeros(e);
    if (n > -e)
        return copy(digits, n + e) && put('.') && copy(digits + n + e, -e);
    return copy("0.", 2) && zeros(-e - n) && copy(digits, n);
}

int plainLength(bool negative, int n, int e)
{
    return (negative ? 1 : 0) + (e >= 0 ? n + e : n > -e ? n + 1 : 2 + (-e - n) + n);
}

// Plain notation whatever the exponent: the form of stored and shown
// amounts, which a reader of the cell must never see in exponent form.
QString plainText(bool negative, const Finite& f)
{
    char digits[40];
    const int n = writeDigits(f.coefficient, digits);
    // Written into one allocation: every total a posting touches is
    // written back through here.
    QString text(plainLength(negative, n, f.exponent), Qt::Uninitialized);
    QChar* out = text.data();
    layPlain(negative, digits, n, f.exponent, [&out](char c) {
        *out++ = QLatin1Char(c);
        return true;
    });
    return text;
}

// Whether `text` is what plainText gives, read in place.
bool isPlainText(const QString& text, bool negative, const Finite& f)
{
    char digits[40];
    const int n = writeDigits(f.coefficient, digits);
    if (text.size() != plainLength(negative, n, f.exponent))
        return false;
    const QChar* in = text.constData();
    return layPlain(
        negative, digits, n, f.exponent, [&in](char c) { return *in++ == QLatin1Char(c); });
}

QString scientificText(bool negative, const Finite& f)
{
    char digits[40];
    const int n = writeDigits(f.coefficient, digits);
    char buf[64];
    int len = 0;
    if (negative)
        buf[len++] = '-';
    const int e = f.exponent;
    const int adjusted = e + n - 1;
    if (e <= 0 && adjusted >= -6) {
        if (e == 0) {
            std::memcpy(buf + len, digits, size_t(n));
            len += n;
        } else if (n > -e) {
            const int before = n + e;
            std::memcpy(buf + len, digits, size_t(before));
            len += before;
            buf[len++] = '.';
            std::memcpy(buf + len, digits + before, size_t(-e));
            len += -e;
        } else {
            buf[len++] = '0';
            buf[len++] = '.';
            for (int i = 0; i < -e - n; ++i)
                buf[len++] = '0';
            std::memcpy(buf + len, digits, size_t(n));
            len += n;
        }
    } else {
        buf[len++] = digits[0];
        if (n > 1) {
            buf[len++] = '.';
            std::memcpy(buf + len, digits + 1, size_t(n - 1));
            len += n - 1;
        }
        buf[len++] = 'E';
        buf[len++] = adjusted < 0 ? '-' : '+';
        len += writeDigits64(quint64(adjusted < 0 ? -qint64(adjusted) : adjusted), buf + len);
    }
    return QString::fromLatin1(buf, len);
}

inline char32_t lowerAscii(char32_t c)
{
    return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
}

// True when s[from, n) is the given lower-case word in any letter case.
template <typename Ch> bool matchWord(const Ch* s, qsizetype from, qsizetype n, const char* word)
{
    const qsizetype len = qsizetype(std::strlen(word));
    if (n - from != len)
        return false;
    for (qsizetype i = 0; i < len; ++i) {
        if (lowerAscii(char32_t(s[from + i])) != char32_t(word[i]))
            return false;
    }
    return true;
}

// NaN and sNaN may carry diagnostic digits.
template <typename Ch> bool matchNaN(const Ch* s, qsizetype from, qsizetype n, const char* word)
{
    const qsizetype len = qsizetype(std::strlen(word));
    if (n - from < len)
        return false;
    for (qsizetype i = 0; i < len; ++i) {
        if (lowerAscii(char32_t(s[from + i])) != char32_t(word[i]))
            return false;
    }
    for (qsizetype i = from + len; i < n; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
    }
    return true;
}

// A text of at most 19 digits, as amounts are: [sign] digits with at most
// one point, at least one digit, added up in 64 bits. False for any other
// text, which the full reading takes.
template <typename Ch> bool readPlain(const Ch* s, qsizetype n, BID_UINT128& value)
{
    const bool negative = n > 0 && s[0] == '-';
    const qsizetype i = n > 0 && (negative || s[0] == '+') ? 1 : 0;
    if (n == i || n - i > 19)
        return false;
    quint64 c = 0;
    qsizetype point = -1;
    for (qsizetype j = i; j < n; ++j) {
        const unsigned digit = unsigned(s[j]) - unsigned('0');
        if (digit < 10)
            c = c * 10 + digit;
        else if (s[j] == '.' && point < 0)
            point = j;
        else
            return false;
    }
    if (point >= 0 && n - i == 1)
        return false;
    value = encode(negative, c, point < 0 ? 0 : -(n - 1 - point));
    return true;
}

struct ParseResult
{
    BID_UINT128 value;
    bool ok;
    _IDEC_flags flags;
};

// Reads a numeric string: [sign] (digits with at most one point, at least one
// digit) [E [sign] digits], or Inf, Infinity, NaN, sNaN in any letter case.
// Nothing else is accepted: no blanks, no group separators, no comma, no
// character beyond Latin-1. Works on any length without allocating: digits
// beyond the 34th only decide the rounding.
template <typename Ch> ParseResult parseNumber(const Ch* s, qsizetype n, _IDEC_round mode)
{
    const ParseResult invalid { special(kQuietNaN), false, 0 };
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    if (i < n && !(s[i] >= '0' && s[i] <= '9') && s[i] != '.') {
        const quint64 sign = negative ? kSignBit : 0;
        if (matchWord(s, i, n, "inf") || matchWord(s, i, n, "infinity"))
            return { special(sign | kInfinity), true, 0 };
        if (matchNaN(s, i, n, "nan"))
            return { special(sign | kQuietNaN), true, 0 };
        if (matchNaN(s, i, n, "snan"))
            return { special(sign | kSignalingNaN), true, 0 };
        return invalid;
    }

    u128 coefficient = 0;
    int kept = 0; // significant digits in the coefficient
    qint64 dropped = 0; // significant digits beyond the 34th
    int roundDigit = 0; // the first dropped digit
    bool sticky = false; // a non-zero digit after it
    qint64 fractionDigits = 0;
    bool anyDigit = false;
    bool point = false;
    for (; i < n; ++i) {
        const Ch c = s[i];
        if (c >= '0' && c <= '9') {
            const int d = int(c - '0');
            anyDigit = true;
            if (point)
                ++fractionDigits;
            if (kept == 0 && d == 0)
                continue;
            if (kept < kDigits) {
                coefficient = coefficient * 10 + unsigned(d);
                ++kept;
            } else if (++dropped == 1) {
                roundDigit = d;
            } else if (d != 0) {
                sticky = true;
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return invalid;

    qint64 exponent = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) {
            negativeExponent = s[i] == '-';
            ++i;
        }
        if (i == n)
            return invalid;
        for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) {
            if (exponent < kExponentLimit)
                exponent = exponent * 10 + int(s[i] - '0');
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != n)
        return invalid;

    qint64 e = exponent - fractionDigits + dropped;
    if (dropped == 0 && e >= kMinExponent && e <= kMaxExponent)
        return { encode(negative, coefficient, e), true, 0 };

    // Rounding, overflow, underflow and clamping are left to the library, given a
    // short text of the same value: the kept digits, the first dropped digit and
    // one more digit standing for all non-zero digits after it.
    char text[80];
    int len = 0;
    if (negative)
        text[len++] = '-';
    if (coefficient == 0)
        text[len++] = '0';
    else
        len += writeDigits(coefficient, text + len);
    if (dropped > 0) {
        text[len++] = char('0' + roundDigit);
        --e;
        if (sticky) {
            text[len++] = '1';
            --e;
        }
    }
    e = qBound(-kExponentLimit, e, kExponentLimit);
    text[len++] = 'E';
    text[len++] = e < 0 ? '-' : '+';
    len += writeDigits64(quint64(e < 0 ? -e : e), text + len);
    text[len] = '\0';
    _IDEC_flags flags = 0;
    const BID_UINT128 value = bid128_from_string(text, mode, &flags);
    return { value, true, flags };
}

QString loggedText(const QString& text)
{
    if (text.size() <= kMaxLoggedText)
        return text;
    return text.left(kMaxLoggedText) + QLatin1String("...");
}

// Entry k holds 10^-k with coefficient 1 and exponent -k: the quanta of rounding.
const std::array<CDecimal, kDigits>& powersOfTen()
{
    static const std::array<CDecimal, kDigits> table = [] {
        std::array<CDecimal, kDigits> powers;
        const CDecimal ten(QStringLiteral("10"));
        powers[0].SetFromQString(QStringLiteral("1"));
        for (int k = 1; k < kDigits; ++k)
            powers[k] = powers[k - 1] / ten;
        return powers;
    }();
    return table;
}

BID_UINT128 quantize(const BID_UINT128& value, const BID_UINT128& quantum, _IDEC_round mode)
{
    _IDEC_flags flags = 0; // the rounding contexts' status is not examined
    return bid128_quantize(value, quantum, mode, &flags);
}

} // namespace

DecFloatContext& CDecimal::Context()
{
    thread_local DecFloatContext context(DecFloatContext::InitDecimal128);
    return context;
}

void CDecimal::SetFromDouble(double value)
{
    if (value == 0) {
        SetToZero();
        return;
    }
    const double magnitude = value < 0 ? -value : value;
    if ((magnitude >= 1 && magnitude <= 7 && magnitude == double(long(magnitude)))
        || magnitude == 10 || magnitude == 100 || magnitude == 1000) {
        SetFromLong(long(value));
        return;
    }
    SetFromQString(QString::number(value, 'f', 6));
}

namespace {
template <typename Ch>
void parseInto(CDecimal& d, const Ch* s, qsizetype n, const QString& shown)
{
    DecFloatContext& context = CDecimal::Context();
    // Written only when set: most reads find it clear, and the context is
    // the thread's own, found anew for each access.
    if (context.Conversion_syntax_status())
        context.Clear_Conversion_syntax_status();
    // Amounts, most of what is read, ask nothing more of the context.
    BID_UINT128 plain;
    if (readPlain(s, n, plain)) {
        assign(d, plain);
        return;
    }
    const ParseResult r = parseNumber(s, n, libraryMode(context.get().round));
    context.addStatus(statusOf(r.flags));
    assign(d, r.value);
    if (!r.ok) {
        context.addStatus(DecFloatContext::ConversionSyntax);
        qWarning().noquote() << "CDecimal invalid syntax:" << loggedText(shown);
    }
}

void parseQString(CDecimal& d, const QString& text)
{
    parseInto(d, reinterpret_cast<const char16_t*>(text.constData()), text.size(), text);
}

// Runs one library operation with the rounding mode of the context and records
// its conditions in the context's status.
template <typename Operation> void applyInContext(CDecimal& d, Operation operation)
{
    DecFloatContext& context = CDecimal::Context();
    _IDEC_flags flags = 0;
    assign(d, operation(libraryMode(context.get().round), &flags));
    if (flags)
        context.addStatus(statusOf(flags));
}
} // namespace

void CDecimal::SetFromQString(const QString& text)
{
    if (text.isEmpty()) {
        SetToZero();
        return;
    }
    parseQString(*this, text);
}

void CDecimal::SetFromChar(const char* text)
{
    const char* s = text ? text : "";
    const qsizetype n = qsizetype(std::strlen(s));
    // Latin-1 bytes compare as their unsigned values.
    parseInto(*this, reinterpret_cast<const unsigned char*>(s), n,
        QString::fromLatin1(s, int(qMin<qsizetype>(n, kMaxLoggedText + 1))));
}

void CDecimal::SetFromLong(long value)
{
    const bool negative = value < 0;
    const quint64 magnitude = negative ? 0 - quint64(value) : quint64(value);
    assign(*this, encode(negative, magnitude, 0));
}

void CDecimal::SetToZero()
{
    *this = CDecimal();
}

void CDecimal::SetToOne()
{
    assign(*this, encode(false, 1, 0));
}

CDecimal& CDecimal::operator+=(const CDecimal& other)
{
    BID_UINT128 sum = bidOf(*this);
    if (addSameExponent(sum, bidOf(other), false)) {
        assign(*this, sum);
        return *this;
    }
    applyInContext(*this, [&](_IDEC_round mode, _IDEC_flags* flags) {
        return bid128_add(bidOf(*this), bidOf(other), mode, flags);
    });
    return *this;
}

CDecimal& CDecimal::operator-=(const CDecimal& other)
{
    BID_UINT128 difference = bidOf(*this);
    if (addSameExponent(difference, bidOf(other), true)) {
        assign(*this, difference);
        return *this;
    }
    applyInContext(*this, [&](_IDEC_round mode, _IDEC_flags* flags) {
        return bid128_sub(bidOf(*this), bidOf(other), mode, flags);
    });
    return *this;
}

CDecimal& CDecimal::operator*=(const CDecimal& other)
{
    BID_UINT128 product = bidOf(*this);
    if (multiplyExact(product, bidOf(other))) {
        assign(*this, product);
        return *this;
    }
    applyInContext(*this, [&](_IDEC_round mode, _IDEC_flags* flags) {
        return bid128_mul(bidOf(*this), bidOf(other), mode, flags);
    });
    return *this;
}

CDecimal& CDecimal::operator/=(const CDecimal& other)
{
    applyInContext(*this, [&](_IDEC_round mode, _IDEC_flags* flags) {
        return bid128_div(bidOf(*this), bidOf(other), mode, flags);
    });
    return *this;
}

CDecimal& CDecimal::Remainder(const CDecimal& divisor)
{
    // fmod truncates the quotient; the library's rem would round it to nearest.
    applyInContext(*this, [&](_IDEC_round, _IDEC_flags* flags) {
        return bid128_fmod(bidOf(*this), bidOf(divisor), flags);
    });
    return *this;
}

CDecimal CDecimal::Abs() const
{
    CDecimal result = *this;
    result.m_hi &= ~kSignBit;
    return result;
}

CDecimal CDecimal::GetInvertSign() const
{
    if (IsZero())
        return *this;
    CDecimal result = *this;
    result.m_hi ^= kSignBit;
    return result;
}

int CDecimal::GetSign() const
{
    const BID_UINT128 b = bidOf(*this);
    if (isNaN(b))
        return 1;
    if (isZero(b))
        return 0;
    return isNegative(b) ? -1 : 1;
}

bool CDecimal::IsZero() const
{
    return isZero(bidOf(*this));
}

bool CDecimal::IsFinite() const
{
    return !isSpecial(bidOf(*this));
}

CDecimal CDecimal::Arrotonda(const CArrotonda& rule) const
{
    const int d = rule.decimals();
    const int type = rule.roundType();
    const _IDEC_round finalMode
        = (type == CArrotonda::ARROT_HALF_UP || type == CArrotonda::ARROT_HALF_UP_COMPATIBILITYV4)
        ? BID_ROUNDING_TIES_AWAY
        : BID_ROUNDING_TO_NEAREST;
    BID_UINT128 value = bidOf(*this);
    // A value that already has the rule's decimals comes back unchanged from
    // both quantizations (the first one exact while 34 digits hold the
    // coefficient with two more zeros): most amounts are such values.
    u128 coefficient = 0;
    quint64 exponent = 0;
    if (d >= 0 && d + 2 < kDigits && smallForm(value, coefficient, exponent)) {
        if (qint64(exponent) - kExponentBias == -d && coefficient < kTwoDecimalsMoreLimit)
            return *this;
        // A coefficient below 2^64 rounds in 64 bits: to fewer digits as
        // the library's quantizations do, or exactly to more of them.
        const qint64 k = -d - (qint64(exponent) - kExponentBias);
        if ((coefficient >> 64) == 0 && k >= -12 && k <= 19) {
            const bool tiesAway = finalMode == BID_ROUNDING_TIES_AWAY;
            const quint64 c = quint64(coefficient);
            u128 rounded = coefficient;
            if (k < 0)
                rounded = coefficient * powerOfTen(int(-k));
            else if (rule.IsCompatibleV4() && k > 2)
                rounded = dropDigits(dropDigits(c, int(k) - 2, false), 2, tiesAway);
            else if (k > 0)
                rounded = dropDigits(c, int(k), tiesAway);
            CDecimal result;
            assign(result, encode(isNegative(value), rounded, -d));
            return result;
        }
    }
    // The quanta only for the library's rounding: the table is a static.
    const auto& powers = powersOfTen();
    const BID_UINT128 q = bidOf(powers[d >= 0 && d < kDigits ? d : 0]);
    // The version-4 types round to two more decimals first. For 32 and 33 decimals
    // that place lies beyond 34 digits, where it could only turn a value that the
    // final rounding can hold into NaN: there they round once.
    if (rule.IsCompatibleV4() && d + 2 < kDigits) {
        const BID_UINT128 first = bidOf(powers[d < -1 ? 0 : d + 2]);
        value = quantize(value, first, BID_ROUNDING_TO_NEAREST);
    }
    CDecimal result;
    assign(result, quantize(value, q, finalMode));
    return result;
}

CDecimal CDecimal::ArrotondaComeCella(const CArrotonda& rule) const
{
    const CDecimal rounded = Arrotonda(rule);
    return rounded.IsFinite() ? rounded : CDecimal();
}

CDecimal CDecimal::SommaComeCella(
    const CDecimal& importo, const CArrotonda& rule, bool sottrai) const
{
    // Every step of a running total: two amounts of the rule's decimals with
    // coefficients below 2^64 add up exactly, to a sum that is its own
    // rounding (see Arrotonda). An exact zero, whose sign the context
    // decides, and anything else take the sum and the rounding.
    const int d = rule.decimals();
    if (d >= 0 && d + 2 < kDigits) {
        const quint64 forma = quint64(kExponentBias - d) << 49;
        if ((m_hi & ~kSignBit) == forma && (importo.m_hi & ~kSignBit) == forma) {
            const bool na = (m_hi & kSignBit) != 0;
            const bool nb = ((importo.m_hi & kSignBit) != 0) != sottrai;
            const quint64 ca = m_lo;
            const quint64 cb = importo.m_lo;
            quint64 c = 0;
            bool negativo = na;
            if (na == nb) {
                c = ca + cb;
                if (c < ca)
                    c = 0;
            } else if (ca > cb) {
                c = ca - cb;
            } else {
                c = cb - ca;
                negativo = nb;
            }
            if (c != 0) {
                CDecimal risultato;
                risultato.m_lo = c;
                risultato.m_hi = forma | (negativo ? kSignBit : 0);
                return risultato;
            }
        }
    }
    CDecimal somma = *this;
    if (sottrai)
        somma -= importo;
    else
        somma += importo;
    return somma.ArrotondaComeCella(rule);
}

CDecimal CDecimal::ArrotondaNearest(CDecimal step, const CArrotonda& rule) const
{
    step = step.Abs();
    if (step.IsZero())
        return *this;
    CDecimal quotient = *this / step;
    return quotient.Arrotonda(CArrotonda(0, rule.roundType())) * step;
}

bool PercentOfArrotonda(
    const CDecimal& amount, const CDecimal& base, const CArrotonda& rule, CDecimal& rounded)
{
    Plain a {};
    Plain b {};
    if (!plainOperand(bidOf(amount), a) || !plainOperand(bidOf(base), b) || b.coefficient == 0)
        return false;
    // The quotient's sign, kept by the exact product with 100 and the rounding.
    BID_UINT128 r;
    if (!roundRatio(a.coefficient, a.coefficient, a.exponent - b.exponent + 2, b.coefficient,
            a.negative != b.negative, rule, r))
        return false;
    assign(rounded, r);
    return true;
}

bool LessQuotientArrotonda(
    const CDecimal& amount, const CDecimal& divisor, const CArrotonda& rule, CDecimal& rounded)
{
    Plain a {};
    Plain b {};
    if (!plainOperand(bidOf(amount), a) || !plainOperand(bidOf(divisor), b) || b.negative
        || b.coefficient == 0 || b.exponent > 0 || -b.exponent > kRatioMaxScale)
        return false;
    // a - a / b = a * (c - 10^-e) / c for b = c * 10^e.
    const quint64 one = quint64(powerOfTen(-b.exponent));
    const quint64 less = b.coefficient > one ? b.coefficient - one : one - b.coefficient;
    // An exact zero difference of like signs is -0 only when rounding toward
    // minus infinity.
    const bool negative = a.coefficient == 0 || less == 0
        ? libraryMode(CDecimal::Context().get().round) == BID_ROUNDING_DOWN
        : a.negative != (b.coefficient < one);
    // The quotient and the difference, both below a * (c + 10^-e) / c.
    const u128 sum = u128(one) + less;
    if (a.coefficient != 0 && sum > kExactRatioLimit / a.coefficient)
        return false;
    const u128 largest = u128(a.coefficient) * sum;
    BID_UINT128 r;
    if (!roundRatio(
            u128(a.coefficient) * less, largest, a.exponent, b.coefficient, negative, rule, r))
        return false;
    assign(rounded, r);
    return true;
}

QString CDecimal::GetAsQString(bool showZero) const
{
    const BID_UINT128 b = bidOf(*this);
    if (isSpecial(b))
        return QString();
    const Finite f = decodeFinite(b);
    if (f.coefficient == 0)
        return showZero ? QStringLiteral("0") : QString();
    return scientificText(isNegative(b), f);
}

QString CDecimal::GetAsQString(const CArrotonda& rule, bool showZero) const
{
    if (IsZero()) {
        if (!showZero)
            return QString();
        const int d = rule.decimals();
        // A count no rule really holds (read from outside) would make a text
        // of any length: it prints as a whole zero.
        constexpr int maxZeroDecimals = 4096;
        if (d == 0 || d > maxZeroDecimals)
            return QStringLiteral("0");
        QString text = QStringLiteral("0.");
        if (d > 0)
            text += QString(d, QLatin1Char('0'));
        return text;
    }
    // Rounded texts are what cells store and show: plain notation, so that a
    // value with many decimals never reads back as its exponent form.
    const BID_UINT128 b = bidOf(Arrotonda(rule));
    if (isSpecial(b))
        return QString();
    const Finite f = decodeFinite(b);
    if (f.coefficient == 0)
        return showZero ? QStringLiteral("0") : QString();
    return plainText(isNegative(b), f);
}

bool CDecimal::HasText(const QString& text, const CArrotonda& rule) const
{
    // The forms GetAsQString(rule, false) gives, in its order.
    if (IsZero())
        return text.isEmpty();
    const BID_UINT128 b = bidOf(Arrotonda(rule));
    if (isSpecial(b))
        return text.isEmpty();
    const Finite f = decodeFinite(b);
    if (f.coefficient == 0)
        return text.isEmpty();
    return isPlainText(text, isNegative(b), f);
}

QString CDecimal::GetAsQStringNoDecimal() const
{
    return Arrotonda(CArrotonda(0, CArrotonda::ARROT_HALF_UP)).GetAsQString(false);
}

long CDecimal::GetAsLong() const
{
    const BID_UINT128 b = bidOf(Arrotonda(CArrotonda(0, CArrotonda::ARROT_HALF_UP)));
    if (isSpecial(b))
        return 0;
    const Finite f = decodeFinite(b); // exponent 0 after the rounding
    const u128 limit = u128(std::numeric_limits<long>::max()) + (isNegative(b) ? 1 : 0);
    if (f.coefficient > limit)
        return 0;
    const quint64 magnitude = quint64(f.coefficient);
    return isNegative(b) ? long(0 - magnitude) : long(magnitude);
}

double CDecimal::GetAsDouble() const
{
    const BID_UINT128 b = bidOf(*this);
    if (isSpecial(b) || isZero(b))
        return 0;
    return GetAsQString(false).toDouble();
}

CDecimal& CDecimal::ImportoAddiziona(const QString& amount)
{
    if (!amount.isEmpty())
        *this += CDecimal(amount);
    return *this;
}

CDecimal& CDecimal::ImportoSottrai(const QString& amount)
{
    if (!amount.isEmpty())
        *this -= CDecimal(amount);
    return *this;
}

int CDecimal::PlainNumberSign(const QString& text)
{
    const QChar* s = text.constData();
    const int n = text.size();
    int i = 0;
    bool negative = false;
    if (n > 0 && (s[0] == QLatin1Char('-') || s[0] == QLatin1Char('+'))) {
        negative = s[0] == QLatin1Char('-');
        ++i;
    }
    int digits = 0;
    bool point = false;
    bool nonZero = false;
    for (; i < n; ++i) {
        const ushort c = s[i].unicode();
        if (c >= '0' && c <= '9') {
            ++digits;
            nonZero |= c != '0';
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return 2;
        }
    }
    if (digits == 0 || digits > kDigits)
        return 2;
    // A parse of such a text clears the syntax condition and raises no other.
    Context().Clear_Conversion_syntax_status();
    return !nonZero ? 0 : negative ? -1 : 1;
}

bool CDecimal::IsStringNumberValid(const QString& text)
{
    if (PlainNumberSign(text) != 2)
        return true;
    CDecimal scratch;
    parseQString(scratch, text);
    return !Context().Conversion_syntax_status();
}

QString CDecimal::Version()
{
    return QStringLiteral("Intel(R) Decimal Floating-Point Math Library v2.2");
}

bool operator==(const CDecimal& a, const CDecimal& b)
{
    _IDEC_flags flags = 0;
    const bool equal = bid128_quiet_equal(bidOf(a), bidOf(b), &flags) != 0;
    if (flags)
        CDecimal::Context().addStatus(statusOf(flags));
    return equal;
}

bool operator<(const CDecimal& a, const CDecimal& b)
{
    _IDEC_flags flags = 0;
    const bool less = bid128_quiet_less(bidOf(a), bidOf(b), &flags) != 0;
    if (flags)
        CDecimal::Context().addStatus(statusOf(flags));
    return less;
}
