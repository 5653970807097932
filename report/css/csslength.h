// A CSS length in points. Absolute lengths hold points, percentages a
// fraction (50% is 0.5), font-relative lengths a factor of the font size and
// "auto" 0. Parsing is one forward pass without allocation, since the layout
// parses a length for every box it measures. Used by one thread at a time.
#pragma once

#include "report/css/cssbasevalue.h"

namespace Report {

// Points per millimetre (72 / 25.4).
constexpr double MM_TO_POINTS = 2.834645669291339;

class CssLength : public CssBaseValue
{
public:
    CssLength() = default;
    explicit CssLength(const QString& text);
    explicit CssLength(const QString* text);

    CssLength& Parse(const QString* text) override;
    void Reset() override;

    virtual bool Absolute() const { return valid && unit == UnitAbsolute; }
    virtual bool Auto() const { return valid && unit == UnitAuto; }
    virtual bool Percentage() const { return valid && unit == UnitPercentage; }
    virtual bool RelativeToFont() const { return valid && unit == UnitFont; }
    // Turns a valid percentage or font-relative length into points: the
    // reference is the font size for a font-relative length and the
    // containing box's size for a percentage.
    virtual void ToAbsolute(double reference);
    virtual double Value() const { return value; }

protected:
    enum Unit : qint32 { UnitAbsolute = 0, UnitPercentage = 1, UnitFont = 2, UnitAuto = 3 };

    double value = 0;
    qint32 unit = UnitAbsolute;
};

} // namespace Report
