#pragma once

#include <QString>
#include <QtGlobal>

// Settings and status of decimal operations: precision, exponent limits,
// clamping and rounding mode, plus the conditions raised so far.
// Conditions never trap: they are only recorded in the status word.
// Thread-safety: an instance is not shared between threads; the program-wide
// context (CDecimal::Context()) has one copy per thread, so the status a
// thread reads is made of its own operations only.
class DecFloatContext
{
public:
    // Which decimal format the settings are made for (the number is its size in bits;
    // InitBase gives general settings of 9 digits).
    enum InitKind { InitBase = 0, InitDecimal32 = 32, InitDecimal64 = 64, InitDecimal128 = 128 };

    enum RoundMode {
        RoundHalfEven, // a tie goes to the even neighbour
        RoundHalfUp, // a tie goes away from zero
        RoundDown, // towards zero
        RoundCeiling, // towards +infinity
        RoundFloor // towards -infinity
    };

    // Status conditions, one bit each.
    enum StatusFlag : quint32 {
        ConversionSyntax = 0x01,
        DivisionByZero = 0x02,
        InvalidOperation = 0x04,
        Overflow = 0x08,
        Underflow = 0x10,
        Inexact = 0x20,
    };

    struct Settings
    {
        int digits;
        int emax;
        int emin;
        RoundMode round;
        bool clamp;
    };

    explicit DecFloatContext(InitKind kind);

    // Decimal values always compute on 34 digits and the exponent limits of their
    // 128-bit format; precision and limits describe that format, the rounding
    // mode is the one the operations use.
    int Precision() const { return m_settings.digits; }
    void Precision(int digits) { m_settings.digits = digits; }
    void setClamp(bool clamp) { m_settings.clamp = clamp; }
    void setRoundMode(RoundMode mode) { m_settings.round = mode; }
    void setMaxExponent(int emax) { m_settings.emax = emax; }
    void setMinExponent(int emin) { m_settings.emin = emin; }
    const Settings& get() const { return m_settings; }

    quint32 status() const { return m_status; }
    void addStatus(quint32 flags) { m_status |= flags; }
    QString StatusToString() const;
    bool Conversion_syntax_status() const { return (m_status & ConversionSyntax) != 0; }
    void Clear_Conversion_syntax_status() { m_status &= ~quint32(ConversionSyntax); }
    void ClearStatus() { m_status = 0; }

private:
    Settings m_settings;
    quint32 m_status = 0;
};
