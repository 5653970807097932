// Places the children of one block inside its content box for one call of
// the block's Layout: creates the views of the block's content nodes, lays
// each out in the room left, puts inline views side by side on lines and
// block views on lines of their own, aligns a line's views on a common
// baseline and the lines left, centred or right, honours forced page breaks
// and "line-break-inside: avoid", and stops when the box is full. What does
// not fit is handed back in the order it must continue. A view laid out on
// trial and then wrapped or handed back has the messages of that trial
// withdrawn, so that each problem is reported once.
#pragma once

#include <QList>
#include <QSizeF>

namespace Report {

class IBaseDevice;
class ICssStyleSheet;
class IView;
class LayoutContext;

class FlowLayout
{
public:
    FlowLayout(IView* view, const ICssStyleSheet* sheet, const QSizeF& size, int flags);

    // The views not placed, owned by the caller; empty when all fitted.
    QList<IView*> Layout(IBaseDevice& device, LayoutContext& context, int& state);

    static void ShiftChilds(QList<IView*>& views, double dx, double dy);

private:
    IView* view;
    const ICssStyleSheet* sheet;
    QSizeF size;
    int flags;
};

} // namespace Report
