/*
 * Does arithmetic on an amount without VAT, the VAT and the amount with VAT as a triple, part by
 * part. The compound operators do the work, and the plain ones copy the left side and call them.
 * No rounding rule is applied until Round or Rounded is called, and the three parts are not
 * brought back into agreement afterwards.
 */
#include "kivapp/invoices/jsonvatamounts.h"

#include "system/carrotonda.h"

namespace {
// A null text counts as an absent value and gives a default CDecimal.
CDecimal fromLatin1(const char* text)
{
    return text ? CDecimal(QString::fromLatin1(text)) : CDecimal();
}

CDecimal sum(CDecimal a, const CDecimal& b)
{
    a += b;
    return a;
}
} // namespace

// The object part is never copied: it carries no keys.
JsonVatAmounts::JsonVatAmounts(const JsonVatAmounts& other)
    : QJsonObject()
    , m_vatExclusive(other.m_vatExclusive)
    , m_vatAmount(other.m_vatAmount)
    , m_vatInclusive(other.m_vatInclusive)
{
}

JsonVatAmounts::JsonVatAmounts(
    const CDecimal& vatExclusive, const CDecimal& vatAmount, const CDecimal& vatInclusive)
    : m_vatExclusive(vatExclusive)
    , m_vatAmount(vatAmount)
    , m_vatInclusive(vatInclusive)
{
}

// Computes the amount with VAT: 100 and 7.7 give 107.7. The other two-value forms end here.
JsonVatAmounts::JsonVatAmounts(const CDecimal& vatExclusive, const CDecimal& vatAmount)
    : JsonVatAmounts(vatExclusive, vatAmount, sum(vatExclusive, vatAmount))
{
}

JsonVatAmounts::JsonVatAmounts(
    const QString& vatExclusive, const QString& vatAmount, const QString& vatInclusive)
    : JsonVatAmounts(CDecimal(vatExclusive), CDecimal(vatAmount), CDecimal(vatInclusive))
{
}

JsonVatAmounts::JsonVatAmounts(const QString& vatExclusive, const QString& vatAmount)
    : JsonVatAmounts(CDecimal(vatExclusive), CDecimal(vatAmount))
{
}

// A string literal matches this form without a class conversion, so it is chosen ahead of the
// QString one.
JsonVatAmounts::JsonVatAmounts(
    const char* vatExclusive, const char* vatAmount, const char* vatInclusive)
    : JsonVatAmounts(fromLatin1(vatExclusive), fromLatin1(vatAmount), fromLatin1(vatInclusive))
{
}

JsonVatAmounts::JsonVatAmounts(const char* vatExclusive, const char* vatAmount)
    : JsonVatAmounts(fromLatin1(vatExclusive), fromLatin1(vatAmount))
{
}

JsonVatAmounts::~JsonVatAmounts() = default;

// The target's object part is left as it is. As the copy operations are declared, no move is
// generated, and temporaries are copied too.
JsonVatAmounts& JsonVatAmounts::operator=(const JsonVatAmounts& other)
{
    m_vatExclusive = other.m_vatExclusive;
    m_vatAmount = other.m_vatAmount;
    m_vatInclusive = other.m_vatInclusive;
    return *this;
}

JsonVatAmounts& JsonVatAmounts::operator+=(const JsonVatAmounts& other)
{
    m_vatExclusive += other.m_vatExclusive;
    m_vatAmount += other.m_vatAmount;
    m_vatInclusive += other.m_vatInclusive;
    return *this;
}

JsonVatAmounts& JsonVatAmounts::operator-=(const JsonVatAmounts& other)
{
    m_vatExclusive -= other.m_vatExclusive;
    m_vatAmount -= other.m_vatAmount;
    m_vatInclusive -= other.m_vatInclusive;
    return *this;
}

JsonVatAmounts JsonVatAmounts::operator+(const JsonVatAmounts& other) const
{
    JsonVatAmounts r(*this);
    r += other;
    return r;
}

JsonVatAmounts JsonVatAmounts::operator-(const JsonVatAmounts& other) const
{
    JsonVatAmounts r(*this);
    r -= other;
    return r;
}

JsonVatAmounts& JsonVatAmounts::operator*=(const CDecimal& factor)
{
    m_vatExclusive *= factor;
    m_vatAmount *= factor;
    m_vatInclusive *= factor;
    return *this;
}

// What a zero divisor gives is left to CDecimal.
JsonVatAmounts& JsonVatAmounts::operator/=(const CDecimal& divisor)
{
    m_vatExclusive /= divisor;
    m_vatAmount /= divisor;
    m_vatInclusive /= divisor;
    return *this;
}

JsonVatAmounts JsonVatAmounts::operator*(const CDecimal& factor) const
{
    JsonVatAmounts r(*this);
    r *= factor;
    return r;
}

JsonVatAmounts JsonVatAmounts::operator/(const CDecimal& divisor) const
{
    JsonVatAmounts r(*this);
    r /= divisor;
    return r;
}

// Compares the unrounded values. The comparison of the base class would see only the object parts,
// which are empty, and find two different triples equal.
bool JsonVatAmounts::operator==(const JsonVatAmounts& other) const
{
    return m_vatExclusive == other.m_vatExclusive && m_vatAmount == other.m_vatAmount
        && m_vatInclusive == other.m_vatInclusive;
}

bool JsonVatAmounts::operator!=(const JsonVatAmounts& other) const
{
    return !(*this == other);
}

// Lets the item list restart its running sum after a subtotal.
void JsonVatAmounts::Clear()
{
    m_vatExclusive.SetToZero();
    m_vatAmount.SetToZero();
    m_vatInclusive.SetToZero();
}

JsonVatAmounts JsonVatAmounts::Rounded(const CArrotonda& rule) const
{
    JsonVatAmounts r(*this);
    r.Round(rule);
    return r;
}

JsonVatAmounts& JsonVatAmounts::Round(const CArrotonda& rule)
{
    m_vatExclusive = m_vatExclusive.Arrotonda(rule);
    m_vatAmount = m_vatAmount.Arrotonda(rule);
    m_vatInclusive = m_vatInclusive.Arrotonda(rule);
    return *this;
}
