#include "ui/widgets/kivtablefloatingtoolbar.h"

#include "ui/widgets/kivtableview.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QScrollBar>

KivTableFloatingToolbar::KivTableFloatingToolbar(KivTableView* view_)
    : QToolBar(view_)
    , view(view_)
{
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this,
        &KivTableFloatingToolbar::checkScrollVisibility);
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this,
        &KivTableFloatingToolbar::checkScrollVisibility);
}

void KivTableFloatingToolbar::checkScrollVisibility(int)
{
    if (isVisible() && !view->isIndexVisible(view->currentIndex()))
        hide();
}

void KivTableFloatingToolbar::requestMoveFromDelegate(int ax, int ay)
{
    const QPoint punto(ax, ay);
    move(view && view->viewport() ? view->viewport()->mapTo(view, punto) : punto);
}

void KivTableFloatingToolbar::resetHeight(int h)
{
    const QSize limite(h, h / 2);
    const QList<QAction*> azioni = actions();
    const QSize size = azioni.isEmpty() ? limite : azioni.first()->icon().actualSize(limite);
    // An action without icon has no size of its own: the limit holds.
    setIconSize(size.isEmpty() ? limite : size);
}

void KivTableFloatingToolbar::resetWidth()
{
    if (size() != sizeHint())
        resize(sizeHint());
}

void KivTableFloatingToolbar::hideEvent(QHideEvent* event)
{
    // Also hidden while the view is being destroyed: then the parent is no
    // longer a scroll area and has no viewport to repaint.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(parentWidget())) {
        if (area == view && area->viewport())
            area->viewport()->update();
    }
    QToolBar::hideEvent(event);
}
