#pragma once

#include <QString>
#include <QtGlobal>

class CArrotonda;
class DecFloatContext;

// A decimal number of 34 significant digits (the 128-bit decimal format of
// IEEE 754-2008): every amount, quantity and rate is computed with it, never
// in binary floating point. A plain 16-byte value without heap, copied by value.
// Like the format it keeps its exponent: 1.50 and 1.5 compare equal but print
// differently. NaN and infinity (bad text, division by zero, a rounding beyond
// 34 digits) print as the empty text.
// Thread-safe: values share nothing; the context is per thread (Context()).
class alignas(16) CDecimal
{
public:
    CDecimal() = default; // zero, exponent 0
    explicit CDecimal(int value) { SetFromLong(value); }
    explicit CDecimal(long value) { SetFromLong(value); }
    explicit CDecimal(long long value) { SetFromLong(static_cast<long>(value)); }
    explicit CDecimal(double value) { SetFromDouble(value); }
    // The empty text gives zero; a text that is not a number gives NaN and a warning.
    explicit CDecimal(const QString& text) { SetFromQString(text); }

    // Settings and status of every operation that brings no context of its own:
    // 34 digits, rounding half-even, no traps. One copy per thread with the same
    // settings, so each thread (and each parse) sees only its own conditions.
    static DecFloatContext& Context();

    void SetFromDouble(double value);
    void SetFromQString(const QString& text);
    // Latin-1 text; unlike SetFromQString the empty text is a syntax error.
    void SetFromChar(const char* text);
    void SetFromLong(long value);
    void SetToZero();
    void SetToOne();

    CDecimal& operator+=(const CDecimal& other);
    CDecimal& operator-=(const CDecimal& other);
    CDecimal& operator*=(const CDecimal& other);
    CDecimal& operator/=(const CDecimal& other);
    // Remainder of the division truncated towards zero; it has the dividend's sign.
    CDecimal& Remainder(const CDecimal& divisor);

    CDecimal Abs() const;
    // The value times -1; a zero is returned unchanged (never -0).
    CDecimal GetInvertSign() const;
    // -1 negative, 0 zero, 1 otherwise (NaN included).
    int GetSign() const;
    bool IsZero() const;
    // Neither NaN nor infinite.
    bool IsFinite() const;

    CDecimal Arrotonda(const CArrotonda& rule) const;
    // What the text stored by the rule reads back as: the rounded value, or
    // zero for a value that is no number (stored as an empty cell).
    CDecimal ArrotondaComeCella(const CArrotonda& rule) const;
    // (value + importo), or (value - importo) with sottrai, as
    // ArrotondaComeCella gives it: the step of a rounded running sum.
    CDecimal SommaComeCella(
        const CDecimal& importo, const CArrotonda& rule, bool sottrai = false) const;
    // The multiple of |step| nearest to the value, ties by the rule's round type.
    CDecimal ArrotondaNearest(CDecimal step, const CArrotonda& rule) const;

    // Scientific text of the value with all its digits; zero gives "" or, with
    // showZero, "0". NaN and infinity give "".
    QString GetAsQString(bool showZero = false) const;
    // Text rounded by the rule, carrying exactly its decimals: the stored form of amounts.
    QString GetAsQString(const CArrotonda& rule, bool showZero = false) const;
    // Whether GetAsQString(rule) gives `text`, found without making it: for
    // passes that confirm stored amounts.
    bool HasText(const QString& text, const CArrotonda& rule) const;
    QString GetAsQStringNoDecimal() const;
    // Rounded half-up to an integer; 0 when out of range, NaN or infinite.
    long GetAsLong() const;
    double GetAsDouble() const;

    // Add or subtract an internal number text; the empty text changes nothing.
    CDecimal& ImportoAddiziona(const QString& amount);
    CDecimal& ImportoSottrai(const QString& amount);

    static bool IsStringNumberValid(const QString& text);
    // -1, 0 or 1 for a plain internal number ([sign] digits with at most one
    // point, at most 34 digits), with the context as a parse would leave it;
    // 2 for any other text, which only a full parse can judge.
    static int PlainNumberSign(const QString& text);
    static QString Version();

    friend bool operator==(const CDecimal& a, const CDecimal& b);
    friend bool operator<(const CDecimal& a, const CDecimal& b);

private:
    // The 128-bit binary-integer encoding, low word first.
    quint64 m_lo = 0;
    quint64 m_hi = 0x3040000000000000ULL;
};

// Numeric comparisons; a NaN operand makes both false.
bool operator==(const CDecimal& a, const CDecimal& b);
bool operator<(const CDecimal& a, const CDecimal& b);
inline bool operator!=(const CDecimal& a, const CDecimal& b)
{
    return !(a == b);
}
inline bool operator>(const CDecimal& a, const CDecimal& b)
{
    return b < a;
}
inline bool operator>=(const CDecimal& a, const CDecimal& b)
{
    return !(a < b);
}
inline bool operator<=(const CDecimal& a, const CDecimal& b)
{
    return !(b < a);
}

inline CDecimal operator+(CDecimal a, const CDecimal& b)
{
    return a += b;
}
inline CDecimal operator-(CDecimal a, const CDecimal& b)
{
    return a -= b;
}
inline CDecimal operator*(CDecimal a, const CDecimal& b)
{
    return a *= b;
}
inline CDecimal operator/(CDecimal a, const CDecimal& b)
{
    return a /= b;
}
