#pragma once

#include <QItemSelection>
#include <QModelIndexList>

class QAbstractItemModel;
class QItemSelectionModel;
class QTableView;

// A snapshot of a table view's selection, on which table commands decide:
// one cell or a block, whole rows or whole columns, which rows and columns.
// It does not follow later changes; its indexes are persistent. It lives
// with the models, whose copy takes it; the views it reads sit in the window
// layer above.
class TabViewSelection
{
public:
    TabViewSelection() = default;
    explicit TabViewSelection(const QItemSelectionModel* selectionModel);

    // No range, or a single cell.
    bool isEmpty() const;
    // The ranges fill the rectangle that bounds them.
    bool isContiguos() const;
    bool isRowSelection() const { return wholeRows; }
    bool isColumnSelection() const { return wholeColumns; }
    QModelIndex topLeftIndex() const;
    QModelIndex bottomRightIndex() const;
    // The rectangle that bounds the ranges; with no range the top row and
    // left column are 2147483647, the bottom row and right column 0.
    int topRow() const { return top; }
    int leftColumn() const { return left; }
    int bottomRow() const { return bottom; }
    int rightColumn() const { return right; }
    int rowCount() const { return bottom - top + 1; }
    bool containsRow(int row) const;
    bool containsColumn(int column) const;
    // By row, then by column.
    QModelIndexList sortedIndexes() const;
    // Without the cells of columns hidden in the view; all with a null view.
    QModelIndexList sortedVisiblesIndexes(const QTableView* view) const;

    // Whether a view hides a column: the window layer, which owns the views,
    // sets it when the library loads. Returns true so that the setting can
    // initialise a constant at load.
    using ColumnHidden = bool (*)(const QTableView* view, int column);
    static bool SetColumnHidden(ColumnHidden test);

    const QItemSelection& ranges() const { return selection; }

private:
    QItemSelection selection;
    const QAbstractItemModel* model = nullptr;
    int top = 2147483647;
    int left = 2147483647;
    int bottom = 0;
    int right = 0;
    bool wholeRows = false;
    bool wholeColumns = false;
};
