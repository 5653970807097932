// A drawing device for tests that writes every line it is given as text:
// "style width (x1,y1)-(x2,y2) colour".
#pragma once

#include "report/devices/mockdevice.h"

#include <QPointF>
#include <QString>
#include <QStringList>

class RecordingDevice : public Report::MockDevice
{
public:
    void DrawLine(QColor color, double width, LineStyle style, const QPointF& from,
        const QPointF& to) override
    {
        static const char* const names[] = { "solid", "dashed", "dotted" };
        const auto number = [](double value) { return QString::number(value, 'g', 12); };
        lines << QStringLiteral("%1 %2 (%3,%4)-(%5,%6) %7")
                     .arg(QLatin1String(names[style]), number(width), number(from.x()),
                         number(from.y()), number(to.x()), number(to.y()), color.name());
    }

    QStringList lines;
};
