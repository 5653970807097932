// Four page margins, in the unit the caller states (points or millimetres).
#pragma once

struct QtMarginsF
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};
