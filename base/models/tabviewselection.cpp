/*
 * Copies the ranges of a selection and folds them once, in the constructor, into a bounding
 * rectangle and the two flags for whole rows and whole columns. The queries then work on that
 * copy, and the model pointer serves to turn the corners back into indexes. Whether a column is
 * hidden is asked through a function installed with SetColumnHidden, which keeps this code free of
 * calls into the view.
 */
#include "base/models/tabviewselection.h"

#include <QItemSelectionModel>

#include <algorithm>

namespace {

// A static inside a function is initialised before its first use, so the test can be installed
// while other files' constants are still being set up.
TabViewSelection::ColumnHidden& columnHidden()
{
    static TabViewSelection::ColumnHidden test = nullptr;
    return test;
}

} // namespace

// Replaces the earlier test; null switches the filtering off.
bool TabViewSelection::SetColumnHidden(ColumnHidden test)
{
    columnHidden() = test;
    return true;
}

TabViewSelection::TabViewSelection(const QItemSelectionModel* selectionModel)
{
    if (!selectionModel)
        return;
    model = selectionModel->model();
    selection = selectionModel->selection();
    // Both flags start true and one range that falls short clears them. With 5 columns, a range
    // over columns 0 to 4 keeps wholeRows, since 4 + 1 is not below 5, while 0 to 3 clears it.
    wholeRows = true;
    wholeColumns = true;
    const int rows = model ? model->rowCount() : 0;
    const int columns = model ? model->columnCount() : 0;
    for (const QItemSelectionRange& range : selection) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
        left = std::min(left, range.left());
        right = std::max(right, range.right());
        if (range.left() != 0 || range.right() + 1 < columns)
            wholeRows = false;
        if (range.top() != 0 || range.bottom() + 1 < rows)
            wholeColumns = false;
    }
}

bool TabViewSelection::isEmpty() const
{
    return selection.isEmpty() || selection.first().topLeft() == selection.last().bottomRight();
}

// Compares the cells in the ranges with those in the rectangle, which relies on the ranges not
// overlapping. Rows 0 and 2 of one column hold 2 cells in a rectangle of 3, so they are not
// contiguous. The products are 64-bit because large selections could overflow an int.
bool TabViewSelection::isContiguos() const
{
    if (selection.size() < 2)
        return true;
    long long area = 0;
    for (const QItemSelectionRange& range : selection)
        area += static_cast<long long>(range.height()) * range.width();
    return area == static_cast<long long>(bottom - top + 1) * (right - left + 1);
}

QModelIndex TabViewSelection::topLeftIndex() const
{
    return model ? model->index(top, left) : QModelIndex();
}

QModelIndex TabViewSelection::bottomRightIndex() const
{
    return model ? model->index(bottom, right) : QModelIndex();
}

bool TabViewSelection::containsRow(int row) const
{
    return std::any_of(selection.begin(), selection.end(),
        [row](const QItemSelectionRange& r) { return row >= r.top() && row <= r.bottom(); });
}

bool TabViewSelection::containsColumn(int column) const
{
    return std::any_of(selection.begin(), selection.end(), [column](const QItemSelectionRange& r) {
        return column >= r.left() && column <= r.right();
    });
}

QModelIndexList TabViewSelection::sortedIndexes() const
{
    QModelIndexList indexes = selection.indexes();
    // The indexes come range by range, in the order the ranges were selected, so they need
    // sorting.
    std::sort(indexes.begin(), indexes.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
    });
    return indexes;
}

QModelIndexList TabViewSelection::sortedVisiblesIndexes(const QTableView* view) const
{
    QModelIndexList indexes = sortedIndexes();
    if (const ColumnHidden hidden = columnHidden(); view && hidden) {
        indexes.erase(
            std::remove_if(indexes.begin(), indexes.end(),
                [view, hidden](const QModelIndex& i) { return hidden(view, i.column()); }),
            indexes.end());
    }
    return indexes;
}
