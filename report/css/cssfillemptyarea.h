// The value of "fill-empty-area": the colour, width and line style of the
// horizontal lines that fill the empty rest of a page. Words split at blanks
// and in any order, a later one overriding an earlier one; unknown words are
// ignored. The page layout uses the fields whenever the attribute is present,
// whatever the validity.
#pragma once

#include "report/css/cssbasevalue.h"

#include <QColor>

namespace Report {

class CssFillEmptyArea : public CssBaseValue
{
public:
    // Black, 0.5 point, dashed.
    CssFillEmptyArea();
    explicit CssFillEmptyArea(const QString* text);

    // A null text changes nothing.
    CssFillEmptyArea& Parse(const QString* text) override;

    QColor color;
    // Points.
    double width = 0.5;
    // The device's line style: 0 solid, 1 dashed, 2 dotted.
    qint32 lineStyle = 1;
};

} // namespace Report
