#pragma once

#include "system/cdecimal.h"

#include <QJsonObject>

// A discount object: an amount or a percentage, as number texts under
// "amount" and "percent". Each setter removes the other key.
class JsonDiscount
{
public:
    JsonDiscount() = default;
    explicit JsonDiscount(const QJsonObject& object);

    CDecimal GetDiscountAmount() const;
    CDecimal GetDiscountPercent() const;
    void SetDiscountAmount(const CDecimal& amount);
    void SetDiscountPercent(const CDecimal& percent);
    bool IsZero() const;

    const QJsonObject& object() const { return m_object; }

private:
    QJsonObject m_object;
};
