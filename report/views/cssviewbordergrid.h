// The border lines a table draws in one go: sorted by weight so that heavier
// lines are drawn later and cover lighter ones where they cross, lines of
// equal weight in the order they were added.
#pragma once

#include "report/css/cssborder.h"

#include <QList>
#include <QPointF>

namespace Report {

class IBaseDevice;

class CssViewBorderGrid
{
public:
    class BorderLine
    {
    public:
        BorderLine(const CssBorder& border, const QPointF& from, const QPointF& to);

        // Centred on the segment and lengthened by half its width at both ends.
        void Draw(IBaseDevice& device) const;
        bool operator<(const BorderLine& other) const;
        bool operator>(const BorderLine& other) const;

        CssBorder border;
        QPointF from;
        QPointF to;
    };

    void Add(const CssBorder& border, const QPointF& from, const QPointF& to);
    void Layout();
    void Draw(IBaseDevice& device) const;
    void Clear();
    const QList<BorderLine>& GetLines() const { return lines; }

private:
    QList<BorderLine> lines;
};

} // namespace Report
