/*
 * Reads a number, picks the unit from the character right after it and stores the angle in
 * radians. Parse resets first, so text that is refused leaves zero radians.
 */
#include "report/css/cssangle.h"

#include <cmath>

namespace Report {

namespace {
constexpr double kPi = 3.141592653589793;
}

CssAngle::CssAngle(const QString* text)
{
    Parse(text);
}

CssAngle& CssAngle::Parse(const QString* text)
{
    Reset();
    if (!text || text->isEmpty())
        return *this;
    int pos = 0;
    double number = 0;
    if (!ScanNumber(*text, pos, number))
        return *this;
    const QChar first = pos < text->size() ? text->at(pos) : QChar();
    switch (first.unicode() < 256 ? first.toLatin1() : 0) {
    case 'd':
        // 360 stands for a full turn of 2 pi after doubling: 90 gives 180 * pi / 360, a quarter
        // turn.
        number = (number + number) * kPi / 360;
        unit = UnitDegrees;
        break;
    case 'g':
        number = (number + number) * kPi / 400;
        unit = UnitGrads;
        break;
    case 't':
        number = (number + number) * kPi;
        unit = UnitTurns;
        break;
    default:
        unit = UnitRadians;
        break;
    }
    // Doubling a huge number can overflow to infinity, which is refused here.
    if (!std::isfinite(number)) {
        unit = UnitRadians;
        return *this;
    }
    value = number;
    valid = true;
    return *this;
}

void CssAngle::Reset()
{
    CssBaseValue::Reset();
    value = 0;
    unit = UnitRadians;
}

} // namespace Report
