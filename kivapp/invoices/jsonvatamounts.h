#pragma once

#include "system/cdecimal.h"

#include <QJsonObject>
#include <QString>

class CArrotonda;

// Amount without VAT, VAT and amount with VAT, kept unrounded. The three
// are independent numbers: only the two-value constructors compute the
// amount with VAT. The object part stays empty; it is there for callers
// that hand the triple around as a JSON object.
class JsonVatAmounts : public QJsonObject
{
public:
    JsonVatAmounts() = default;
    JsonVatAmounts(const JsonVatAmounts& other);
    JsonVatAmounts(
        const CDecimal& vatExclusive, const CDecimal& vatAmount, const CDecimal& vatInclusive);
    JsonVatAmounts(const CDecimal& vatExclusive, const CDecimal& vatAmount);
    JsonVatAmounts(
        const QString& vatExclusive, const QString& vatAmount, const QString& vatInclusive);
    JsonVatAmounts(const QString& vatExclusive, const QString& vatAmount);
    JsonVatAmounts(const char* vatExclusive, const char* vatAmount, const char* vatInclusive);
    JsonVatAmounts(const char* vatExclusive, const char* vatAmount);
    virtual ~JsonVatAmounts();

    JsonVatAmounts& operator=(const JsonVatAmounts& other);
    JsonVatAmounts& operator+=(const JsonVatAmounts& other);
    JsonVatAmounts& operator-=(const JsonVatAmounts& other);
    JsonVatAmounts operator+(const JsonVatAmounts& other) const;
    JsonVatAmounts operator-(const JsonVatAmounts& other) const;
    JsonVatAmounts& operator*=(const CDecimal& factor);
    JsonVatAmounts& operator/=(const CDecimal& divisor);
    JsonVatAmounts operator*(const CDecimal& factor) const;
    JsonVatAmounts operator/(const CDecimal& divisor) const;
    bool operator==(const JsonVatAmounts& other) const;
    bool operator!=(const JsonVatAmounts& other) const;

    void Clear();
    JsonVatAmounts Rounded(const CArrotonda& rule) const;
    JsonVatAmounts& Round(const CArrotonda& rule);

    const CDecimal& VatExclusive() const { return m_vatExclusive; }
    const CDecimal& VatAmount() const { return m_vatAmount; }
    const CDecimal& VatInclusive() const { return m_vatInclusive; }

private:
    CDecimal m_vatExclusive;
    CDecimal m_vatAmount;
    CDecimal m_vatInclusive;
};
