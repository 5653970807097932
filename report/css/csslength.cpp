/*
 * Turns text into a number and a unit kind, converting physical units to points at once and
 * leaving percentages and font-relative lengths for ToAbsolute.
 */
#include "report/css/csslength.h"

#include <cmath>

namespace Report {

CssLength::CssLength(const QString& text)
{
    Parse(&text);
}

CssLength::CssLength(const QString* text)
{
    Parse(text);
}

CssLength& CssLength::Parse(const QString* text)
{
    Reset();
    if (!text || text->isEmpty())
        return *this;
    if (*text == STR_INHERIT()) {
        valid = true;
        inherited = true;
        return *this;
    }
    if (*text == STR_AUTO()) {
        valid = true;
        unit = UnitAuto;
        return *this;
    }
    int pos = 0;
    double number = 0;
    if (!ScanNumber(*text, pos, number))
        return *this;
    // Only the first character after the number decides the unit: "2cm" gives about 56.69, "1in"
    // 72, and "1.5em" a factor of 1.5.
    const QChar first = pos < text->size() ? text->at(pos) : QChar();
    switch (first.unicode() < 256 ? first.toLatin1() : 0) {
    case '%':
        number /= 100;
        unit = UnitPercentage;
        break;
    case 'c':
        number *= MM_TO_POINTS * 10;
        break;
    case 'm':
        number *= MM_TO_POINTS;
        break;
    case 'i':
        number *= 72;
        break;
    case 'e':
        unit = UnitFont;
        break;
    default:
        // Plain numbers, pt and px are all points.
        break;
    }
    if (!std::isfinite(number)) {
        // The switch may already have set a relative unit, while value is still 0 from Reset().
        unit = UnitAbsolute;
        return *this;
    }
    value = number;
    valid = true;
    return *this;
}

void CssLength::Reset()
{
    CssBaseValue::Reset();
    value = 0;
    unit = UnitAbsolute;
}

void CssLength::ToAbsolute(double reference)
{
    if (valid && (unit == UnitPercentage || unit == UnitFont)) {
        value = reference * value;
        // Changing the unit makes a second call do nothing: 50% of 200 becomes 100 points and
        // stays 100.
        unit = UnitAbsolute;
    }
}

} // namespace Report
