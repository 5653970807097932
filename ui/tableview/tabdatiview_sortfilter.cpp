/*
 * Sorts and filters the table through the model's proxy, then scrolls the current cell back to the
 * top, because its row may have moved.
 */
#include "ui/tableview/tabdatiview.h"

#include "base/models/kivsortfilterproxymodel.h"
#include "base/models/kivtablemodel.h"
#include "ui/widgets/kivtableview.h"

#include <QCoreApplication>

void TabDatiView::filterToggleQuickSort(int column)
{
    KivSortfilterProxyModel* proxy = model ? model->getSortFilterProxy() : nullptr;
    if (!proxy)
        return;
    // Repeated calls for one column cycle through ascending, descending and unsorted; sorting by
    // column -1 restores the source order.
    if (column != proxy->sortColumn())
        proxy->sort(column, Qt::AscendingOrder);
    else if (proxy->sortOrder() == Qt::AscendingOrder)
        proxy->sort(column, Qt::DescendingOrder);
    else
        proxy->sort(-1, Qt::AscendingOrder);
    tbvVista->scrollTo(tbvVista->currentIndex(), QAbstractItemView::PositionAtTop);
}

void TabDatiView::filterTextChanged(QString text)
{
    if (!model || !model->getSortFilterProxy())
        return;
    model->setStringFilter(text);
    QCoreApplication::processEvents();
    tbvVista->scrollTo(tbvVista->currentIndex(), QAbstractItemView::PositionAtTop);
}
