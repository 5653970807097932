// The drawing device through which the layout draws a report. Coordinates
// are in points on the page, with y growing downwards.
#pragma once

#include <QColor>

class QPointF;

namespace Report {

class IBaseDevice
{
public:
    enum LineStyle { SolidLine = 0, DashedLine = 1, DottedLine = 2 };

    virtual ~IBaseDevice();

    // Any style other than dashed or dotted draws solid. A device with no
    // current page draws nothing.
    virtual void DrawLine(
        QColor color, double width, LineStyle style, const QPointF& from, const QPointF& to)
        = 0;
};

} // namespace Report
