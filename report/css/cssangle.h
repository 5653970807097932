// An angle in radians, from a number followed by "deg", "grad", "rad" or
// "turn" (only the first letter counts; no unit means radians).
#pragma once

#include "report/css/cssbasevalue.h"

namespace Report {

class CssAngle : public CssBaseValue
{
public:
    CssAngle() = default;
    explicit CssAngle(const QString* text);

    CssAngle& Parse(const QString* text) override;
    void Reset() override;

    virtual double Value() const { return value; }

private:
    enum Unit : qint32 { UnitDegrees = 0, UnitGrads = 1, UnitRadians = 2, UnitTurns = 3 };

    double value = 0;
    // The unit the text was written in.
    qint32 unit = UnitRadians;
};

} // namespace Report
