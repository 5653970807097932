#pragma once

#include <QSet>
#include <QTableView>

class HeaderMouseEventsCatcher;
class QKeyEvent;

// Passed with the "before" signals: a receiver sets `handled` to take the
// event over, and the widget then leaves it alone.
struct beforeQKeyEvent
{
    bool handled = false;
    QKeyEvent* event = nullptr;
};

struct beforeQEvent
{
    bool handled = false;
    QEvent* event = nullptr;
};

// The spreadsheet grid on which tables are edited. It moves the current cell
// the way a spreadsheet does (data-edge jumps, whole row and column growth,
// new rows at the end), keeps a single click from opening an editor by
// accident, and sizes rows by their style and wrapped text. It never writes
// data: what the owner must decide it reports by signals. Rows are read from
// the model's vertical header: role 260 the style number, 263 whether the
// height follows the wrapped text.
class KivTableView : public QTableView
{
    Q_OBJECT

public:
    enum selectNextDirection : int {
        NextUp = 0,
        NextDown = 1,
        NextLeft = 2,
        NextRight = 3,
    };
    Q_ENUM(selectNextDirection)

    static constexpr int RoleStyleNumber = Qt::UserRole + 4;
    static constexpr int RoleWrapHeight = Qt::UserRole + 7;

    explicit KivTableView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;
    void setNoSingleClickEditOnMultiSelection(bool value)
    {
        noSingleClickEditOnMultiSelection = value;
    }
    void CallKeyPress(QKeyEvent* event);
    // In the order of first appearance among the selected cells.
    QList<int> getRowsInSelection() const;
    QList<int> getColumnsInSelection() const;
    QModelIndexList GetSelectedCells() const;
    int GetSelectedCellsCount() const;
    QModelIndexList GetSelectedColumns() const;
    QModelIndexList GetSelectedRows() const;
    // More than one cell in the selection's bounding rectangle, or nothing.
    bool isMultiSelection() const;
    void setContentFont(const QFont& font);
    // The first visible column of the row becomes current.
    void setIndexAtRow(int row);
    // The look of the completer's list.
    void setPopupStyle();
    QModelIndex getNextEditableCell(
        const QModelIndex& from, selectNextDirection direction, bool wrap) const;
    bool isLastVisibleCell(const QModelIndex& index) const;
    // No visible editable cell to the right on the index's row.
    bool isLastVisibleColumn(const QModelIndex& index) const;
    bool isLastVisibleRow(const QModelIndex& index) const;
    // The cell's row and column lie strictly between those of the cells at
    // the viewport's top-left and bottom-right corners; no cell at a corner
    // (a table that ends inside the viewport) leaves nothing visible.
    bool isIndexVisible(const QModelIndex& index) const;
    bool isMouseOver() const;
    void updateAllRowHeigths();
    // The height of a row of the plain style at the view's zoom.
    int defaultRowHeight() const;
    void updateHorizontalHeaderHeight();
    int sizeHintForRow(int row) const override;

    // The logical columns whose text wraps, for the row heights.
    void setWordWrapColumns(const QSet<int>& columns) { wordWrapColumns = columns; }

    using QTableView::edit;

signals:
    void beforeKeyPress(beforeQKeyEvent& e);
    void newLineRequired();
    void columnMouseResized(int logicalIndex, int newSize);
    void beforeDoubleClick(QModelIndex index, beforeQEvent& e);
    void indexChanged();
    void resized();

public slots:
    void ensureCurrentIndexVisibility();
    void StartTemporaryDisableEditOnClick();
    void selectNextCell(KivTableView::selectNextDirection direction);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

protected slots:
    void rowsInserted(const QModelIndex& parent, int first, int last) override;
    virtual void sectionResizing(int logicalIndex, int oldSize, int newSize);
    virtual void headerChanged(Qt::Orientation orientation, int first, int last);
    virtual void headerDoubleClicked(int logicalIndex);
    virtual void mouseHeaderReleased(QObject* sender);
    virtual void mouseHeaderPressed(QObject* sender);

private:
    QFont rowFont(int styleNumber) const;
    int rowStyle(int row) const;
    bool rowWraps(int row) const;
    bool isCellVisible(int row, int column) const;
    void dataEdgeJump(int key, bool shift);
    bool extendWholeRowsOrColumns(int key, bool rowsSelected, bool columnsSelected,
        int top, int bottom, int left, int right);

    HeaderMouseEventsCatcher* headerCatcher = nullptr;
    int resizingSection = -1;
    int resizingSectionSize = -1;
    bool noSingleClickEditOnMultiSelection = false;
    bool temporaryDisableEditOnClick = false;
    QSet<int> wordWrapColumns;
};

Q_DECLARE_METATYPE(KivTableView::selectNextDirection)
