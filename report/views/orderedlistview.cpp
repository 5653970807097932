/*
 * Writes the number and a full stop into a square box, one indent wide and high, whose top left
 * corner is the item's position.
 */
#include "report/views/orderedlistview.h"

#include "report/devices/ibasedevice.h"
#include "report/views/cssviewfont.h"

#include <QRectF>

namespace Report {

void OrderedListView::DrawMarker(IBaseDevice& device, const CssViewFont& font, const QColor& color,
    int number, const QPointF& pos) const
{
    const double indent = Indent();
    device.DrawText(QString::number(number) + QLatin1Char('.'),
        QRectF(pos.x(), pos.y(), indent, indent), &font, color, false);
}

} // namespace Report
