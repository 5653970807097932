/*
 * Draws a list item's marker as a round dot, so the font and item number handed to it go unused.
 */
#include "report/views/unorderedlistview.h"

#include "report/devices/ibasedevice.h"

#include <QRectF>

namespace Report {

void UnorderedListView::DrawMarker(
    IBaseDevice& device, const CssViewFont&, const QColor& color, int, const QPointF& pos) const
{
    const double dot = Indent() / 3;
    device.DrawEllipse(color, QRectF(pos.x(), pos.y() + 3, dot, dot));
}

} // namespace Report
