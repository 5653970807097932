/*
 * Implements the grid's cursor movement, selection growth, row heights and mouse rules on top of
 * QTableView. A key goes first to the receivers of beforeKeyPress, then through a fixed chain of
 * special cases, and what is left reaches the base class. Row heights come from sizeHintForRow,
 * whether for a full pass, for inserted rows or for changed header data. A column drag is recorded
 * between header press and release and reported once. The flag temporaryDisableEditOnClick links
 * the simulated clicks of a data jump, the edit filter and the mouse release that clears it.
 */
#include "ui/widgets/kivtableview.h"

#include "base/models/kivtablemodel.h"
#include "base/models/tabviewselection.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/tables/stileriga.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/desktop/uistylekivara.h"
#include "ui/widgets/headermouseeventscatcher.h"
#include "ui/widgets/kivhorizontalheaderview.h"
#include "ui/widgets/kivverticalheaderview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace {

// Runs during static initialization: the call that hands over the hidden-column test is what
// counts, and the constant merely gives it a place to happen.
[[maybe_unused]] const bool selectionsSeeHiddenColumns = TabViewSelection::SetColumnHidden(
    [](const QTableView* view, int column) { return view->isColumnHidden(column); });

// Inclusive limits that start inverted, so the first range replaces them through min and max.
// Without ranges top stays at INT_MAX, above bottom at 0.
struct Bounds
{
    int top = INT_MAX;
    int bottom = 0;
    int left = INT_MAX;
    int right = 0;
};

// Takes the rectangle around all ranges, gaps included: rows 2 to 3 of column 1 plus cell (7, 4)
// give rows 2 to 7 and columns 1 to 4. A null model gives the inverted start values.
Bounds selectionBounds(const QItemSelectionModel* model)
{
    Bounds b;
    if (!model)
        return b;
    for (const QItemSelectionRange& range : model->selection()) {
        b.top = std::min(b.top, range.top());
        b.bottom = std::max(b.bottom, range.bottom());
        b.left = std::min(b.left, range.left());
        b.right = std::max(b.right, range.right());
    }
    return b;
}

bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up
        || key == Qt::Key_Down;
}

// Falls back to 100 as long as the settings object does not exist, so fonts can be measured before
// that.
int zoomPercent()
{
    return ToolMgr::impostazioniBase ? ToolMgr::impostazioniBase->Zoom : 100;
}

} // namespace

KivTableView::KivTableView(QWidget* parent)
    : QTableView(parent)
{
    // Key presses are the one trigger at the start; a click or double-click opens an editor only
    // if the owner adds those triggers.
    setEditTriggers(QAbstractItemView::AnyKeyPressed);
    setSortingEnabled(false);
    // Both headers are replaced before the loop and the connections below, which work on whatever
    // header objects the view holds at that moment.
    setHorizontalHeader(new KivHorizontalHeaderView(this));
    setVerticalHeader(new KivVerticalHeaderView(this));
    for (QHeaderView* header : { horizontalHeader(), verticalHeader() }) {
        header->setHighlightSections(true);
        header->setCascadingSectionResizes(false);
        header->setSelectionMode(QAbstractItemView::NoSelection);
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setSectionsClickable(true);
    }
    // Row heights come from the row fonts, not from the header's own style.
    verticalHeader()->setMinimumSectionSize(1);
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    installEventFilter(this);
    headerCatcher = new HeaderMouseEventsCatcher(this);
    // A header is itself a scroll area, so its mouse events arrive at its viewport and the catcher
    // has to sit there.
    horizontalHeader()->viewport()->installEventFilter(headerCatcher);
    connect(headerCatcher, &HeaderMouseEventsCatcher::MousePressed, this,
        &KivTableView::mouseHeaderPressed);
    connect(headerCatcher, &HeaderMouseEventsCatcher::MouseReleased, this,
        &KivTableView::mouseHeaderReleased);
    connect(horizontalHeader(), &QHeaderView::sectionHandleDoubleClicked, this,
        &KivTableView::headerDoubleClicked);
    // QTableView offers no accessor for its corner button, so it is looked up by type among the
    // direct children. Its right-button releases are handled in eventFilter.
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        corner->installEventFilter(this);
}

// The unique connection keeps a model that is set a second time from triggering headerChanged
// twice for one change.
void KivTableView::setModel(QAbstractItemModel* newModel)
{
    QTableView::setModel(newModel);
    if (newModel)
        connect(newModel, &QAbstractItemModel::headerDataChanged, this,
            &KivTableView::headerChanged, Qt::UniqueConnection);
}

bool KivTableView::eventFilter(QObject* watched, QEvent* event)
{
    // The view also filters its own events, so it excludes itself here; what remains is a release
    // on a button such as the corner.
    if (watched != this && event->type() == QEvent::MouseButtonRelease
        && qobject_cast<QAbstractButton*>(watched)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // Emitted directly, so the context menu policy plays no part. The position is in the
            // coordinates of the button, not of the viewport.
            emit customContextMenuRequested(mouse->localPos().toPoint());
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

// Opens the protected handler to other objects. The event skips normal delivery, so event filters
// do not see it.
void KivTableView::CallKeyPress(QKeyEvent* event)
{
    keyPressEvent(event);
}

// Uses the view's selectedIndexes, which leaves out cells in hidden rows and columns. The set
// drops repeats while the list keeps the order: three selected cells in row 5 yield a single 5.
QList<int> KivTableView::getRowsInSelection() const
{
    QList<int> rows;
    QSet<int> seen;
    for (const QModelIndex& index : selectedIndexes()) {
        if (!seen.contains(index.row())) {
            seen.insert(index.row());
            rows.append(index.row());
        }
    }
    return rows;
}

QList<int> KivTableView::getColumnsInSelection() const
{
    QList<int> columns;
    QSet<int> seen;
    for (const QModelIndex& index : selectedIndexes()) {
        if (!seen.contains(index.column())) {
            seen.insert(index.column());
            columns.append(index.column());
        }
    }
    return columns;
}

// Asks the selection model directly, so unlike getRowsInSelection it also returns selected cells
// that are hidden.
QModelIndexList KivTableView::GetSelectedCells() const
{
    return selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
}

int KivTableView::GetSelectedCellsCount() const
{
    return GetSelectedCells().size();
}

// Lists only columns selected from top to bottom, each represented by its cell in row 0; a partly
// selected column is missing.
QModelIndexList KivTableView::GetSelectedColumns() const
{
    return selectionModel() ? selectionModel()->selectedColumns(0) : QModelIndexList();
}

// The counterpart for rows: only fully selected ones count, each represented by its cell in column
// 0.
QModelIndexList KivTableView::GetSelectedRows() const
{
    return selectionModel() ? selectionModel()->selectedRows(0) : QModelIndexList();
}

bool KivTableView::isMultiSelection() const
{
    if (!selectionModel())
        return false;
    // An empty selection counts as multiple, so edit() also holds back a click on it when
    // single-click editing is barred for multiple selections.
    if (selectionModel()->selection().isEmpty())
        return true;
    // Works on the surrounding rectangle: cells (1, 1) and (4, 1) alone give top 1 and bottom 4,
    // hence true.
    const Bounds b = selectionBounds(selectionModel());
    return b.right > b.left || b.bottom > b.top;
}

void KivTableView::setContentFont(const QFont& font)
{
    setFont(font);
}

// Hidden columns are passed over because a current cell in one of them could not be seen. If every
// column is hidden, the current cell stays as it was.
void KivTableView::setIndexAtRow(int row)
{
    if (!model())
        return;
    for (int column = 0; column < model()->columnCount(); ++column) {
        if (!isColumnHidden(column)) {
            const QModelIndex index = model()->index(row, column);
            setCurrentIndex(index);
            scrollTo(index, EnsureVisible);
            return;
        }
    }
}

void KivTableView::setPopupStyle()
{
    uiStyleKivara::instance()->setKivStyle(this, QStringLiteral("tableViewPopup.qss"));
    // With the horizontal scroll bar off, the last column has to fill the remaining width.
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAutoScroll(true);
    setShowGrid(false);
    setCornerButtonEnabled(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void KivTableView::ensureCurrentIndexVisibility() { }

// Holds until the next mouse release on the view, where mouseReleaseEvent clears the flag.
void KivTableView::StartTemporaryDisableEditOnClick()
{
    temporaryDisableEditOnClick = true;
}

void KivTableView::selectNextCell(KivTableView::selectNextDirection direction)
{
    CursorAction action = MoveDown;
    switch (direction) {
    case NextUp:
        action = MoveUp;
        break;
    case NextDown:
        action = MoveDown;
        break;
    case NextLeft:
        action = MoveLeft;
        break;
    case NextRight:
        action = MoveRight;
        break;
    }
    // Goes through the view's own cursor logic, which steps over hidden rows and columns. At the
    // edge it returns the current cell, so nothing moves.
    const QModelIndex target = moveCursor(action, Qt::NoModifier);
    if (target.isValid())
        setCurrentIndex(target);
}

// Means not hidden; a cell scrolled out of sight still passes. Use isIndexVisible to ask about the
// scrolled position.
bool KivTableView::isCellVisible(int row, int column) const
{
    return !isRowHidden(row) && !isColumnHidden(column);
}

// Walks one step per pass from the given cell, which is never tested itself, and returns the first
// visible editable cell. An invalid start has row -1, so the loop does not run and the start comes
// back.
QModelIndex KivTableView::getNextEditableCell(
    const QModelIndex& from, selectNextDirection direction, bool wrap) const
{
    if (!isEnabled() || !model())
        return from;
    const int rows = model()->rowCount();
    const int columns = model()->columnCount();
    // Remembers the nearest visible cell passed, so the cursor can still move one step when no
    // editable cell lies that way.
    QModelIndex first;
    int r = from.row();
    int c = from.column();
    while (r >= 0 && c >= 0) {
        if (r >= rows || c >= columns)
            break;
        switch (direction) {
        case NextUp:
            --r;
            break;
        case NextDown:
            ++r;
            break;
        case NextLeft:
            // With wrap and 4 columns, going left from (2, 0) leads to (1, 3). Without wrap the
            // column becomes -1 and the loop ends.
            if (wrap && c == 0) {
                --r;
                c = columns - 1;
            } else {
                --c;
            }
            break;
        case NextRight:
            ++c;
            // The mirror case: with 4 columns, going right from (2, 3) leads to (3, 0). After the
            // last row this gives a row outside the table.
            if (wrap && c >= columns) {
                ++r;
                c = 0;
            }
            break;
        }
        const QModelIndex index = model()->index(r, c);
        // A position outside the table is not an error here: the tests at the top of the loop see
        // it next and end the walk.
        if (!index.isValid() || !isCellVisible(r, c))
            continue;
        if (!first.isValid())
            first = index;
        if (model()->flags(index) & Qt::ItemIsEditable)
            return index;
    }
    return first.isValid() ? first : from;
}

// Read-only columns to the right do not count, so a cell can be last although other visible
// columns follow it. An invalid index counts as last.
bool KivTableView::isLastVisibleColumn(const QModelIndex& index) const
{
    if (!model() || !index.isValid())
        return true;
    for (int c = index.column() + 1; c < model()->columnCount(); ++c) {
        if (!isColumnHidden(c) && (model()->flags(model()->index(index.row(), c)) & Qt::ItemIsEditable))
            return false;
    }
    return true;
}

// An invalid index has row -1, so the scan starts at row 0 and the answer is true only if no row
// is visible. This lets Enter in an empty table ask for a new line.
bool KivTableView::isLastVisibleRow(const QModelIndex& index) const
{
    if (!model())
        return true;
    for (int r = index.row() + 1; r < model()->rowCount(); ++r) {
        if (!isRowHidden(r))
            return false;
    }
    return true;
}

bool KivTableView::isLastVisibleCell(const QModelIndex& index) const
{
    return isLastVisibleRow(index) && isLastVisibleColumn(index);
}

bool KivTableView::isIndexVisible(const QModelIndex& index) const
{
    if (!index.isValid())
        return false;
    // The first and last rows and columns the viewport touches may be cut
    // off; only those between them count as shown.
    const QModelIndex topLeft = indexAt(QPoint(0, 0));
    const QModelIndex bottomRight
        = indexAt(QPoint(viewport()->width() - 1, viewport()->height() - 1));
    // With row 10 at the top corner and row 30 at the bottom one, rows 11 to 29 pass the row test.
    return index.row() > topLeft.row() && index.row() < bottomRight.row()
        && index.column() > topLeft.column() && index.column() < bottomRight.column();
}

// Tests geometry alone: headers and scroll bars count as part of the view, and a window lying over
// it makes no difference.
bool KivTableView::isMouseOver() const
{
    return rect().contains(mapFromGlobal(QCursor::pos()));
}

void KivTableView::updateHorizontalHeaderHeight()
{
    // Called directly on the header to make it drop its cached size hint. This has to come before
    // updateGeometries, which lays the header out from that hint.
    if (model() && model()->columnCount() > 0)
        horizontalHeader()->headerDataChanged(Qt::Horizontal, 0, model()->columnCount() - 1);
    updateGeometries();
}

// Row heights ---------------------------------------------------------------

QFont KivTableView::rowFont(int styleNumber) const
{
    return StileRiga::GetFont(styleNumber, zoomPercent());
}

int KivTableView::rowStyle(int row) const
{
    // A model that gives no value for the role yields 0, the plain style.
    return model()->headerData(row, Qt::Vertical, RoleStyleNumber).toInt();
}

bool KivTableView::rowWraps(int row) const
{
    return model()->headerData(row, Qt::Vertical, RoleWrapHeight).toBool();
}

// Computes the height from the style's font, or from the tallest wrapped text if that is larger,
// plus a margin above and below. For example a font height of 16, a wrapped text of 48 and a
// margin of 4 give 56.
int KivTableView::sizeHintForRow(int row) const
{
    if (!model())
        return QTableView::sizeHintForRow(row);
    const int styleNumber = rowStyle(row);
    const bool wraps = rowWraps(row);
    // Plain rows take the header's default size unmeasured, so that default has to be current
    // before this is called; updateAllRowHeigths sets it first.
    if (styleNumber == 0 && !wraps)
        return verticalHeader()->defaultSectionSize();
    const QFontMetrics metrics(rowFont(styleNumber));
    int h = metrics.height();
    if (wraps) {
        for (int column : wordWrapColumns) {
            const QString text = model()->index(row, column).data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            // Text is wrapped at the column's present width, so the result is valid only until
            // that width changes. The huge height keeps the text from being limited downwards.
            const QRect bounds = metrics.boundingRect(
                QRect(0, 0, columnWidth(column), INT_MAX / 2), Qt::TextWordWrap, text);
            h = std::max(h, bounds.height());
        }
    }
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    return h + 2 * margin;
}

int KivTableView::defaultRowHeight() const
{
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    return QFontMetrics(rowFont(0)).height() + 2 * margin;
}

// Sets the default height first, then corrects the rows that differ from it. The order matters,
// since sizeHintForRow returns the default for plain rows.
void KivTableView::updateAllRowHeigths()
{
    QHeaderView* header = verticalHeader();
    if (!model()) {
        header->setDefaultSectionSize(20);
        return;
    }
    header->setDefaultSectionSize(defaultRowHeight());
    // Each style is measured once per pass; only rows that wrap are measured
    // one by one, and a section is resized only when its size differs.
    QHash<int, int> styleHeights;
    // A KivTableModel delivers style and wrapping in one call; another model is asked for each
    // through its header data.
    const auto* table = qobject_cast<const KivTableModel*>(model());
    const int rows = model()->rowCount();
    for (int row = 0; row < rows; ++row) {
        const KivTableModel::RowLook look
            = table ? table->rowLook(row) : KivTableModel::RowLook { rowStyle(row), rowWraps(row) };
        // The height depends on this row's own text, so it cannot be shared through the style
        // table.
        if (look.fitsContent) {
            const int h = sizeHintForRow(row);
            if (header->sectionSize(row) != h)
                header->resizeSection(row, h);
            continue;
        }
        const int styleNumber = look.styleNumber;
        // setDefaultSectionSize has already given the plain rows their height.
        if (styleNumber == 0)
            continue;
        auto it = styleHeights.find(styleNumber);
        // The first row of a style is measured for all others of that style, which works because
        // without wrapping only the font matters. Rows with styles 3, 3, 0, 5 need two
        // measurements.
        if (it == styleHeights.end())
            it = styleHeights.insert(styleNumber, sizeHintForRow(row));
        if (header->sectionSize(row) != it.value())
            header->resizeSection(row, it.value());
    }
}

// Sizes just the new rows, so an insertion needs no full pass. Rows under a valid parent are
// ignored, as the grid shows top-level rows only.
void KivTableView::rowsInserted(const QModelIndex& parent, int first, int last)
{
    QTableView::rowsInserted(parent, first, last);
    if (parent.isValid() || !model())
        return;
    for (int row = first; row <= last; ++row)
        verticalHeader()->resizeSection(row, sizeHintForRow(row));
}

// Style and wrapping are vertical header data, so a change there can alter heights, while
// horizontal changes cannot.
void KivTableView::headerChanged(Qt::Orientation orientation, int first, int last)
{
    if (orientation != Qt::Vertical || !model())
        return;
    // The reported range is cut to existing rows: -1 to 99 in a table of 10 rows becomes 0 to 9.
    last = std::min(last, model()->rowCount() - 1);
    for (int row = std::max(first, 0); row <= last; ++row)
        verticalHeader()->resizeSection(row, sizeHintForRow(row));
}

// Column widths by the mouse ------------------------------------------------

void KivTableView::mouseHeaderPressed(QObject*)
{
    // Listens to size changes only while the button is down, so widths set by code are not taken
    // for a drag. The unique connection covers a second press without a release between.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &KivTableView::sectionResizing,
        Qt::UniqueConnection);
    // The -1 marks that nothing was resized yet, so a plain click on the header reports nothing on
    // release.
    resizingSection = -1;
    resizingSectionSize = -1;
}

// Each step of a drag overwrites the last: widths 95, 110 and 120 leave 120 to report.
void KivTableView::sectionResizing(int logicalIndex, int, int newSize)
{
    resizingSection = logicalIndex;
    resizingSectionSize = newSize;
}

void KivTableView::mouseHeaderReleased(QObject*)
{
    // Reported once at the end of the drag, which spares receivers the intermediate widths.
    if (resizingSection != -1)
        emit columnMouseResized(resizingSection, resizingSectionSize);
    disconnect(horizontalHeader(), &QHeaderView::sectionResized, this,
        &KivTableView::sectionResizing);
}

void KivTableView::headerDoubleClicked(int logicalIndex)
{
    if (resizingSection != -1)
        emit columnMouseResized(logicalIndex, resizingSectionSize);
}

// Mouse and wheel -----------------------------------------------------------

void KivTableView::mousePressEvent(QMouseEvent* event)
{
    // A shift-click selects only the range from the anchor to the cell.
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier)
        && selectionModel())
        selectionModel()->clearSelection();
    QTableView::mousePressEvent(event);
}

void KivTableView::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    // Cleared after the base handler, because that handler is where a click on a selected cell
    // asks edit() for an editor.
    temporaryDisableEditOnClick = false;
}

void KivTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    beforeQEvent record;
    record.event = event;
    // The record goes by reference and is read right after the signal, so a receiver must be
    // connected directly to take the event over. The index is the current cell, not one looked up
    // from the mouse position.
    emit beforeDoubleClick(currentIndex(), record);
    if (!record.handled)
        QTableView::mouseDoubleClickEvent(event);
}

void KivTableView::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
}

// QWidget's handler just ignores the event, and that is what makes it travel on to the parent.
void KivTableView::wheelEvent(QWheelEvent* event)
{
    // With Ctrl held the wheel zooms in the parent; the view does not scroll.
    if (QGuiApplication::keyboardModifiers() & Qt::ControlModifier)
        QWidget::wheelEvent(event);
    else
        QTableView::wheelEvent(event);
}

void KivTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    // Sent after the base class has finished, so receivers find the new layout in place.
    emit resized();
}

void KivTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The selection model passes references into its own current index,
    // which a move made while the previous cell's editor commits frees.
    const QModelIndex now = current;
    const QModelIndex before = previous;
    QTableView::currentChanged(now, before);
    // The base class may report a change between equal indexes; receivers hear only of real moves.
    if (now != before)
        emit indexChanged();
}

void KivTableView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags flags)
{
    QTableView::setSelection(rect, flags);
}

bool KivTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Filters only clicks on an already selected cell. Keys, double-clicks and calls from code
    // pass on to the base class even while the flags are set.
    if (trigger == SelectedClicked
        && (temporaryDisableEditOnClick
            || (noSingleClickEditOnMultiSelection && isMultiSelection())))
        return false;
    return QTableView::edit(index, trigger, event);
}

// Keys ----------------------------------------------------------------------

void KivTableView::dataEdgeJump(int key, bool shift)
{
    // Walks from the current cell to the next border between filled and empty cells. With rows 1
    // to 3 and 7 filled, Down goes from 1 to 3, and from 3 to 7. With nothing filled after 7, a
    // further Down leaves the cursor alone.
    const QModelIndex start = currentIndex();
    if (!start.isValid() || !model() || !isArrow(key))
        return;
    const int dRow = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    const int dColumn = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    // A cell counts as filled by the text it shows, so a value displayed as nothing is empty here.
    const auto text = [](const QModelIndex& i) { return i.data(Qt::DisplayRole).toString(); };
    QModelIndex last = start;
    QModelIndex result;
    int r = start.row();
    int c = start.column();
    while (true) {
        r += dRow;
        c += dColumn;
        const QModelIndex candidate = model()->index(r, c);
        // The one way out at the table's edge: the model returns an invalid index there.
        if (!candidate.isValid())
            break;
        // Hidden cells are skipped without becoming the last cell, so they neither start nor end a
        // block.
        if (!isCellVisible(r, c))
            continue;
        const bool candidateFilled = !text(candidate).isEmpty();
        const bool lastFilled = !text(last).isEmpty();
        if (candidateFilled && !lastFilled) {
            result = candidate;
            break;
        }
        // The start is exempt: leaving a filled cell into a gap must go on to the next block
        // instead of stopping where it began.
        if (!candidateFilled && lastFilled && last != start) {
            result = last;
            break;
        }
        last = candidate;
    }
    if (!result.isValid()) {
        // The edge was reached without a border. If the last cell is empty there is no data that
        // way; otherwise the block runs up to the edge and its last cell is the target.
        if (text(last).isEmpty())
            return;
        result = last;
    }
    // Must come before visualRect, whose result is relative to the viewport; the simulated click
    // has to land inside it.
    scrollTo(result, EnsureVisible);
    // The jump behaves exactly as a click (a shift-click with Shift) on the
    // target, so the selection anchor follows as it would; the click opens
    // no editor.
    const QPoint centre = visualRect(result).center();
    const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
    // Saved because the simulated release clears the flag in mouseReleaseEvent; otherwise a hold
    // begun by StartTemporaryDisableEditOnClick would end here.
    const bool disabled = temporaryDisableEditOnClick;
    temporaryDisableEditOnClick = true;
    QMouseEvent press(
        QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton, modifiers);
    // Sent synchronously, so the event can live on the stack and the press is fully handled before
    // the release is built.
    QApplication::sendEvent(viewport(), &press);
    QMouseEvent release(
        QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(viewport(), &release);
    temporaryDisableEditOnClick = disabled;
}

// Grows or shrinks a selection of whole rows or columns by one cursor move, starting from the
// limits the caller measured. Returns true if it used the key; on false the caller goes on with
// its normal handling.
bool KivTableView::extendWholeRowsOrColumns(int key, bool rowsSelected, bool columnsSelected,
    int top, int bottom, int left, int right)
{
    const QModelIndex current = currentIndex();
    CursorAction action = MoveUp;
    bool horizontal = false;
    bool towardsStart = false;
    switch (key) {
    case Qt::Key_Left:
        action = MovePrevious;
        horizontal = towardsStart = true;
        break;
    case Qt::Key_Home:
        action = MoveHome;
        horizontal = towardsStart = true;
        break;
    case Qt::Key_Right:
        action = MoveNext;
        horizontal = true;
        break;
    case Qt::Key_End:
        action = MoveEnd;
        horizontal = true;
        break;
    case Qt::Key_Up:
        action = MoveUp;
        towardsStart = true;
        break;
    case Qt::Key_PageUp:
        action = MovePageUp;
        towardsStart = true;
        break;
    case Qt::Key_Down:
        action = MoveDown;
        break;
    case Qt::Key_PageDown:
        action = MovePageDown;
        break;
    default:
        return false;
    }
    const QModelIndex candidate = moveCursor(action, Qt::NoModifier);
    if (!candidate.isValid())
        return false;
    QModelIndex target = current;
    // A sideways move can wrap into another row. Such a candidate is refused: the target stays the
    // current cell and the method returns false below.
    if (!horizontal || candidate.row() == current.row())
        target = candidate;
    const bool selected = selectionModel()->isSelected(candidate);
    // Moving back into the selection shrinks it; moving out of it grows it.
    if (horizontal) {
        // With columns 2 to 4 selected and the cursor in 4, Left finds column 3 selected and sets
        // right to 3. Right finds column 5 unselected and sets right to 5.
        if (towardsStart)
            (selected ? right : left) = candidate.column();
        else
            (selected ? left : right) = candidate.column();
    } else {
        // The same rule for rows: with 3 to 5 selected and the cursor in 5, Up gives 3 to 4 and
        // Down gives 3 to 6.
        if (towardsStart)
            (selected ? bottom : top) = candidate.row();
        else
            (selected ? top : bottom) = candidate.row();
    }
    if (target == current)
        return false;
    // The selection is rebuilt only along its own direction. A sideways key with whole rows
    // selected skips this and just moves the current cell.
    if (horizontal ? columnsSelected : rowsSelected) {
        selectionModel()->clearSelection();
        selectionModel()->select(
            QItemSelection(model()->index(top, left), model()->index(bottom, right)),
            QItemSelectionModel::Select);
    }
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::Select);
    return true;
}

void KivTableView::keyPressEvent(QKeyEvent* event)
{
    beforeQKeyEvent record;
    record.event = event;
    // Comes before anything else is read, so what a receiver does to the cursor or selection is
    // already in the values below.
    emit beforeKeyPress(record);
    if (record.handled)
        return;
    if (!model() || !selectionModel()) {
        QTableView::keyPressEvent(event);
        return;
    }

    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shift = modifiers & Qt::ShiftModifier;
    // Both are true when the whole table is selected, and both false for loose cells.
    const bool rowsSelected = !selectionModel()->selectedRows().isEmpty();
    const bool columnsSelected = !selectionModel()->selectedColumns().isEmpty();
    const Bounds b = selectionBounds(selectionModel());
    // Shift is taken out so that Ctrl+Shift+Right matches the same sequence as Ctrl+Right; it is
    // passed on separately to extend the selection. The keypad flag, which arrow keys may carry,
    // would also spoil the match.
    const QKeySequence typed(
        key | int(modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)));

    // Jumps to the first or last cell of the table. From (2, 1) in a table of 10 rows and 5
    // columns, Ctrl+Shift+End selects (2, 1) to (9, 4).
    if ((modifiers & Qt::ControlModifier) && (key == Qt::Key_Home || key == Qt::Key_End)) {
        QModelIndex from;
        QModelIndex to;
        QModelIndex target;
        if (key == Qt::Key_End) {
            from = currentIndex();
            to = moveCursor(MoveEnd, Qt::ControlModifier);
            target = to;
        } else {
            from = moveCursor(MoveHome, Qt::ControlModifier);
            to = currentIndex();
            target = from;
        }
        scrollTo(target, EnsureVisible);
        selectionModel()->clearSelection();
        if (shift) {
            // Without a current cell there is no range to select, and only the cursor moves.
            if (from.isValid() && to.isValid())
                selectionModel()->select(QItemSelection(from, to), QItemSelectionModel::Select);
            selectionModel()->setCurrentIndex(target, QItemSelectionModel::Select);
        } else {
            selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
        }
        return;
    }

    for (int entry : { kivKeySequence::EndOfBlock, kivKeySequence::StartOfBlock,
             kivKeySequence::NextWord, kivKeySequence::PreviousWord }) {
        if (typed.matches(kivKeySequence::get(entry)) == QKeySequence::ExactMatch) {
            // The direction comes from the pressed key, not from the sequence that matched. The
            // key is used up even if the jump finds no target.
            dataEdgeJump(key, shift);
            return;
        }
    }

    // Exactly one kind must be selected: loose cells follow the normal Shift rules, and a fully
    // selected table has no direction to grow in.
    if (shift && rowsSelected != columnsSelected) {
        switch (key) {
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (extendWholeRowsOrColumns(
                    key, rowsSelected, columnsSelected, b.top, b.bottom, b.left, b.right))
                return;
            break;
        default:
            break;
        }
    }

    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // The base class goes first, so the current cell is read only after receivers of its
        // activation signal have run.
        QTableView::keyPressEvent(event);
        const QModelIndex current = currentIndex();
        // Only read-only columns to the right are enough to ask for a new line. The cursor stays
        // put; adding the row is up to the receiver.
        if (isLastVisibleRow(current) && isLastVisibleColumn(current)) {
            emit newLineRequired();
            return;
        }
        const QModelIndex next = moveCursor(MoveNext, Qt::NoModifier);
        if (next.isValid())
            setCurrentIndex(next);
        return;
    }

    if (key == Qt::Key_Tab) {
        const QModelIndex current = currentIndex();
        // Only Tab in the last cell is taken out here; elsewhere the base class moves the cursor.
        if (isLastVisibleRow(current) && isLastVisibleColumn(current)) {
            emit newLineRequired();
            return;
        }
    }

    if (!event->text().isEmpty() && (modifiers & Qt::AltModifier) && key != Qt::Key_Tab
        && key != Qt::Key_Backtab) {
        // A character typed with Alt tries to open the editor first. If that is refused, as in a
        // read-only cell, it searches the table, and accepting the event keeps the key from
        // reaching the parent.
        if (!edit(currentIndex(), AnyKeyPressed, event)) {
            keyboardSearch(event->text());
            event->accept();
            return;
        }
    }

    QTableView::keyPressEvent(event);
}
