#pragma once

#include <QString>
#include <QtGlobal>

class LangModule;

// A rounding rule: a number of decimals and a round type. Columns, currencies,
// reports and scripts carry one; CDecimal::Arrotonda applies it.
class CArrotonda
{
public:
    enum {
        // Round first to two more decimals half-even, then half-even.
        ARROT_HALF_EVEN_COMPATIBILITYV4 = 0,
        // Round first to two more decimals half-even, then half-up.
        ARROT_HALF_UP_COMPATIBILITYV4 = 1,
        ARROT_HALF_EVEN = 2,
        ARROT_HALF_UP = 3,
    };

    CArrotonda() = default;
    CArrotonda(int decimals, int roundType)
        : m_decimals(decimals)
        , m_roundType(roundType)
    {
    }

    int decimals() const { return m_decimals; }
    int roundType() const { return m_roundType; }
    void setDecimals(int decimals) { m_decimals = decimals; }
    void setRoundType(int roundType) { m_roundType = roundType; }

    bool IsCompatibleV4() const
    {
        return m_roundType == ARROT_HALF_EVEN_COMPATIBILITYV4
            || m_roundType == ARROT_HALF_UP_COMPATIBILITYV4;
    }
    // The single-step round type with the same tie rule.
    static int ToRoundTypeNormale(int roundType);
    CArrotonda ToNormale() const { return CArrotonda(m_decimals, ToRoundTypeNormale(m_roundType)); }
    // The translated name of a round type, through the module or, without one,
    // the application's translators; empty for an unknown type.
    static QString GetDescription(int roundType, const LangModule* module = nullptr);

    bool operator==(const CArrotonda& other) const
    {
        return m_decimals == other.m_decimals && m_roundType == other.m_roundType;
    }
    bool operator!=(const CArrotonda& other) const { return !(*this == other); }

private:
    qint32 m_decimals = 0;
    qint32 m_roundType = ARROT_HALF_UP;
};
