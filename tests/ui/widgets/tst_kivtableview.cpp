/*
 * Drives a table widget and a plain model of its key rules side by side. Each seed yields a grid
 * that fills an item model for the view and is also read by the rule model; the same keys go to
 * both, and current cell, selection and new-line count are compared after every step. Hidden rows
 * and columns live in the view and in the grid, not in the item model, so both have to be set
 * alike. The other tests stand alone, each building its own model and view to pin down one
 * behaviour.
 */
#include "devtools/testregistry.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/widgets/kivhorizontalheaderview.h"
#include "ui/widgets/kivtablefloatingtoolbar.h"
#include "ui/widgets/kivtableview.h"
#include "ui/widgets/kivverticalheaderview.h"

#include <QLineEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSet>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

namespace {

using Cell = QPair<int, int>;

// A generated table: texts, editable cells, hidden rows and columns.
struct Grid
{
    int rows = 0;
    int columns = 0;
    // Stored row by row: cell (r, c) sits at r * columns + c, so with 5 columns cell (2, 3) is
    // entry 13. makeGrid appends to texts and editable together, which keeps both at rows *
    // columns entries.
    QVector<QString> texts;
    QVector<bool> editable;
    // Hidden lines still count in rows and columns and keep their texts; it is the movement that
    // skips them.
    QSet<int> hiddenRows;
    QSet<int> hiddenColumns;

    QString text(int r, int c) const { return texts.at(r * columns + c); }
    bool isEditable(int r, int c) const { return editable.at(r * columns + c); }
    bool visible(int r, int c) const { return !hiddenRows.contains(r) && !hiddenColumns.contains(c); }
};

// The seed alone fixes the grid, so a failing one can be built again. The draws come from one
// generator in a fixed order: adding or moving a draw changes what the later ones give.
Grid makeGrid(quint32 seed)
{
    QRandomGenerator random(seed);
    Grid g;
    // bounded(8) gives 0 to 7, so a grid has 4 to 11 rows; in the same way it has 3 to 7 columns.
    g.rows = 4 + random.bounded(8);
    g.columns = 3 + random.bounded(5);
    for (int i = 0; i < g.rows * g.columns; ++i) {
        // About 55 cells in 100 hold their own running number and the rest stay empty. The edge
        // jump looks for borders between filled and empty cells, so it needs both kinds.
        g.texts.append(random.bounded(100) < 55 ? QString::number(i) : QString());
        g.editable.append(random.bounded(100) < 75);
    }
    // Starts at 1, as the column loop does, so row 0 and column 0 are never hidden. The start cell
    // (0, 0) and the loops that look for a visible row or column count on that.
    for (int r = 1; r < g.rows; ++r) {
        if (random.bounded(100) < 20)
            g.hiddenRows.insert(r);
    }
    for (int c = 1; c < g.columns; ++c) {
        if (random.bounded(100) < 20)
            g.hiddenColumns.insert(c);
    }
    return g;
}

std::unique_ptr<QStandardItemModel> makeModel(const Grid& g)
{
    auto model = std::make_unique<QStandardItemModel>(g.rows, g.columns);
    for (int r = 0; r < g.rows; ++r) {
        for (int c = 0; c < g.columns; ++c) {
            // setItem below hands the item to the model, which deletes it.
            auto* item = new QStandardItem(g.text(r, c));
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (g.isEditable(r, c))
                flags |= Qt::ItemIsEditable;
            // Replaces the default flags of the item, which include editing; a cell becomes
            // read-only by leaving that flag out.
            item->setFlags(flags);
            model->setItem(r, c, item);
        }
    }
    return model;
}

// The movement rules written out plainly over the grid.
class Reference
{
public:
    // Keeps a reference to the grid, not a copy, so the grid must outlive this object.
    explicit Reference(const Grid& grid)
        : g(grid)
    {
    }

    Cell current;
    // Holds cells of hidden rows and columns too, as the view's selection model does; that lets
    // the two sets be compared directly.
    QSet<Cell> selection;
    // Counts the Return and Tab presses that had nowhere to go.
    int newLines = 0;

    void setCurrent(Cell cell)
    {
        current = cell;
        selection = { cell };
    }

    // The cursor goes to the first visible column, but hidden columns are selected as well;
    // wholeRows would not recognise the row without them.
    void selectRow(int row)
    {
        current = { row, firstVisibleColumn() };
        selection.clear();
        for (int c = 0; c < g.columns; ++c)
            selection.insert({ row, c });
    }

    // The first matching branch wins, so the order matters: Ctrl+Shift+Down is an edge jump, not a
    // row extension, and Shift+Down with no whole row selected ends as a plain step that ignores
    // Shift.
    void press(int key, Qt::KeyboardModifiers modifiers)
    {
        const bool shift = modifiers & Qt::ShiftModifier;
        const bool ctrl = modifiers & Qt::ControlModifier;
        if (ctrl && (key == Qt::Key_Home || key == Qt::Key_End)) {
            const Cell target = key == Qt::Key_End
                ? Cell { lastVisibleRow(), lastVisibleColumn() }
                : Cell { firstVisibleRow(), firstVisibleColumn() };
            // Kept before current changes, because with Shift it is the opposite corner of the
            // selected rectangle. From (1, 1) to a target of (4, 3) that selects 4 rows by 3
            // columns.
            const Cell from = current;
            current = target;
            selection.clear();
            if (shift)
                selectRect(from, target);
            selection.insert(target);
            return;
        }
        if (ctrl && isArrow(key)) {
            edgeJump(key);
            return;
        }
        if (shift && (key == Qt::Key_Up || key == Qt::Key_Down) && wholeRows()) {
            extendRows(key);
            return;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Tab) {
            // Both must hold: no visible row below and no visible editable cell to the right.
            // Current cell and selection then stay as they are.
            if (lastVisibleRowFrom(current.first) && lastVisibleColumnFrom(current)) {
                ++newLines;
                return;
            }
            move(next());
            return;
        }
        switch (key) {
        case Qt::Key_Down:
            move({ nextRow(current.first, 1), current.second });
            break;
        case Qt::Key_Up:
            move({ nextRow(current.first, -1), current.second });
            break;
        case Qt::Key_Right:
            move({ current.first, nextColumn(current.second, 1) });
            break;
        case Qt::Key_Left:
            move({ current.first, nextColumn(current.second, -1) });
            break;
        default:
            break;
        }
    }

private:
    static bool isArrow(int key)
    {
        return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    }

    // A step that leads nowhere returns before setCurrent, so a wider selection, such as the
    // rectangle left by Ctrl+Shift+End, survives a key that cannot move.
    void move(Cell target)
    {
        if (target.first < 0 || target.second < 0 || target == current)
            return;
        setCurrent(target);
    }

    // Gives the same row back when no visible one follows, which callers read as no move. In a
    // grid of 6 rows with 2 and 3 hidden, nextRow(1, 1) is 4. A start just outside the grid, -1 or
    // g.rows, finds the first or last visible row.
    int nextRow(int row, int step) const
    {
        for (int r = row + step; r >= 0 && r < g.rows; r += step) {
            if (!g.hiddenRows.contains(r))
                return r;
        }
        return row;
    }

    // Keeps the same contract as nextRow, for columns.
    int nextColumn(int column, int step) const
    {
        for (int c = column + step; c >= 0 && c < g.columns; c += step) {
            if (!g.hiddenColumns.contains(c))
                return c;
        }
        return column;
    }

    int firstVisibleRow() const { return nextRow(-1, 1); }
    int lastVisibleRow() const { return nextRow(g.rows, -1); }
    int firstVisibleColumn() const { return nextColumn(-1, 1); }
    int lastVisibleColumn() const { return nextColumn(g.columns, -1); }

    bool lastVisibleRowFrom(int row) const { return nextRow(row, 1) == row; }

    // Counts editable cells only, unlike next(). If columns 3 and 4 of a five-column grid are
    // visible but read-only in this row, column 2 is already the last.
    bool lastVisibleColumnFrom(Cell cell) const
    {
        for (int c = cell.second + 1; c < g.columns; ++c) {
            if (!g.hiddenColumns.contains(c) && g.isEditable(cell.first, c))
                return false;
        }
        return true;
    }

    // Takes the next visible cell, editable or not. On the last visible row press calls it only
    // while an editable cell remains to the right, so it does not have to wrap there.
    Cell next() const
    {
        const int column = nextColumn(current.second, 1);
        if (column != current.second)
            return { current.first, column };
        return { nextRow(current.first, 1), firstVisibleColumn() };
    }

    // The corners may come in either order. Hidden rows and columns between them are selected too.
    void selectRect(Cell a, Cell b)
    {
        for (int r = qMin(a.first, b.first); r <= qMax(a.first, b.first); ++r) {
            for (int c = qMin(a.second, b.second); c <= qMax(a.second, b.second); ++c)
                selection.insert({ r, c });
        }
    }

    // One full row is enough, whatever else is selected; full means every column, hidden ones
    // included.
    bool wholeRows() const
    {
        for (int r = 0; r < g.rows; ++r) {
            bool all = true;
            for (int c = 0; c < g.columns && all; ++c)
                all = selection.contains({ r, c });
            if (all)
                return true;
        }
        return false;
    }

    // Moves one end of the selected block along with the cursor. If the candidate row is already
    // selected the block shrinks, otherwise it grows: with rows 3 to 5 and the cursor on 5, Down
    // gives 3 to 6 and Up from there gives 3 to 5 again. With the cursor on 3, Down gives 4 to 5.
    void extendRows(int key)
    {
        int top = INT_MAX;
        int bottom = 0;
        for (const Cell& cell : selection) {
            top = qMin(top, cell.first);
            bottom = qMax(bottom, cell.first);
        }
        const int candidate = nextRow(current.first, key == Qt::Key_Down ? 1 : -1);
        const bool selected = selection.contains({ candidate, current.second });
        if (key == Qt::Key_Down)
            (selected ? top : bottom) = candidate;
        else
            (selected ? bottom : top) = candidate;
        // No visible row in that direction: the selection is still untouched here, since top and
        // bottom are only local.
        if (candidate == current.first)
            return;
        selection.clear();
        // Rows that nextRow skipped are filled in as well: with row 6 hidden, growing 3 to 5
        // downwards selects 3 to 7, row 6 included.
        for (int r = top; r <= bottom; ++r) {
            for (int c = 0; c < g.columns; ++c)
                selection.insert({ r, c });
        }
        current = { candidate, current.second };
        selection.insert(current);
    }

    // Runs to the end of a block of filled cells, or over empty ones to the next filled cell. With
    // the texts 0, 1, empty, 3 in a row, Right goes from column 0 to 1, and from 1 to 3. The key
    // must be an arrow: with both steps 0 the loop would not end.
    void edgeJump(int key)
    {
        const int dr = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
        const int dc = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
        const Cell start = current;
        Cell last = start;
        Cell result { -1, -1 };
        int r = start.first;
        int c = start.second;
        while (true) {
            r += dr;
            c += dc;
            if (r < 0 || c < 0 || r >= g.rows || c >= g.columns)
                break;
            // A hidden cell is passed over without becoming last, so the visible cells on its two
            // sides count as neighbours.
            if (!g.visible(r, c))
                continue;
            const bool cFilled = !g.text(r, c).isEmpty();
            const bool lFilled = !g.text(last.first, last.second).isEmpty();
            if (cFilled && !lFilled) {
                result = { r, c };
                break;
            }
            // The comparison with start lets a jump leave a filled cell whose neighbour is empty;
            // without it the jump would end where it began.
            if (!cFilled && lFilled && last != start) {
                result = last;
                break;
            }
            last = { r, c };
        }
        // The grid ended before a stop was found. The last visible cell is taken if it has a text;
        // if it is empty the jump is dropped and the selection stays.
        if (result.first < 0) {
            if (g.text(last.first, last.second).isEmpty())
                return;
            result = last;
        }
        // The result can be the start cell itself, at the border. Unlike move, this still narrows
        // the selection to that one cell.
        setCurrent(result);
    }

    const Grid& g;
};

// A set, because selectedIndexes promises no order.
QSet<Cell> selectionOf(const QTableView& view)
{
    QSet<Cell> cells;
    for (const QModelIndex& index : view.selectionModel()->selectedIndexes())
        cells.insert({ index.row(), index.column() });
    return cells;
}

struct Press
{
    int key;
    Qt::KeyboardModifiers modifiers;
    // Goes into the key history that a failed run prints.
    const char* name;
};

} // namespace

// The table view's keys against a plain reference of the movement rules,
// its editable-cell search, row heights and headers.
class KivTableViewTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test does not run a slot ending in _data as a test; it calls it to fill the table for the
    // slot of the same name, which then runs once per row.
    void keySequencesFollowTheRules_data();
    void keySequencesFollowTheRules();
    void handledKeyChangesNothing();
    void nextEditableCell_data();
    void nextEditableCell();
    void wholeRowSelectionGrowsAndShrinks();
    void clickOnSelectedCellRespectsDisabledEdit();
    void rowsOfOneStyleShareHeightAndWrappedRowsGrow();
    void headerWrapsOnlyWrappableTexts_data();
    void headerWrapsOnlyWrappableTexts();
    void rowHeaderFitsFiveDigits();
    void onlyCellsStrictlyInsideTheCornersAreVisible();
    void floatingToolbarHidesWhenCellScrollsAway();
    void anEmptySelectionCountsAsMulti();
    void moveWhileTheEditorCommitsMovesOnAgain();
};

void KivTableViewTest::keySequencesFollowTheRules_data()
{
    QTest::addColumn<quint32>("seed");
    // The seed is part of the row's name, so one grid can be run alone.
    for (quint32 seed = 1; seed <= 40; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("grid %1").arg(seed))) << seed;
}

void KivTableViewTest::keySequencesFollowTheRules()
{
    QFETCH(quint32, seed);
    const Grid grid = makeGrid(seed);
    // Declared before the view and so destroyed after it; setModel does not take ownership.
    auto model = makeModel(grid);
    KivTableView view;
    view.setModel(model.get());
    view.resize(900, 700);
    for (int r : grid.hiddenRows)
        view.setRowHidden(r, true);
    for (int c : grid.hiddenColumns)
        view.setColumnHidden(c, true);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    int newLines = 0;
    // Neither this count nor the reference's is reset during the run, so it is totals that are
    // compared after each key.
    connect(&view, &KivTableView::newLineRequired, [&newLines]() { ++newLines; });

    Reference reference(grid);
    view.setCurrentIndex(model->index(0, 0));
    reference.setCurrent({ 0, 0 });

    // The jumps take the platform's word and block keys; where it has no block
    // keys (off macOS) the vertical ones are plain moves.
    const QKeySequence block = kivKeySequence::get(kivKeySequence::EndOfBlock);
    // block[0] is read only when there is a key to read. The mask keeps the modifiers alone, as
    // the table below names the arrow itself.
    const Qt::KeyboardModifiers jumpVertical(
        block.isEmpty() ? 0 : block[0] & Qt::KeyboardModifierMask);
    const Qt::KeyboardModifiers jump(
        kivKeySequence::get(kivKeySequence::NextWord)[0] & Qt::KeyboardModifierMask);
    const Press presses[] = {
        { Qt::Key_Down, Qt::NoModifier, "Down" },
        { Qt::Key_Up, Qt::NoModifier, "Up" },
        { Qt::Key_Right, Qt::NoModifier, "Right" },
        { Qt::Key_Left, Qt::NoModifier, "Left" },
        { Qt::Key_Down, jumpVertical, "jump Down" },
        { Qt::Key_Up, jumpVertical, "jump Up" },
        { Qt::Key_Right, jump, "jump Right" },
        { Qt::Key_Left, jump, "jump Left" },
        { Qt::Key_End, Qt::ControlModifier, "Ctrl+End" },
        { Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home" },
        { Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+End" },
        { Qt::Key_Return, Qt::NoModifier, "Return" },
        { Qt::Key_Tab, Qt::NoModifier, "Tab" },
    };
    // A second generator, also fixed by the seed, so the key sequence repeats along with its grid.
    QRandomGenerator random(seed * 7919);
    bool rowMode = false;
    QStringList done;
    for (int step = 0; step < 60; ++step) {
        // About 8 steps in 100 select a whole row. After that, 60 in 100 of the other steps extend
        // it with Shift+Up or Shift+Down, until a key from the table ends row mode.
        if (random.bounded(100) < 8) {
            int row = random.bounded(grid.rows);
            // Wraps round to row 0, which is never hidden, so the search ends: with 6 rows, 4 and
            // 5 hidden, a draw of 4 goes to 5 and then to 0.
            while (grid.hiddenRows.contains(row))
                row = (row + 1) % grid.rows;
            // As a click on the row's header would leave it.
            int column = 0;
            while (grid.hiddenColumns.contains(column))
                ++column;
            // The Rows flag selects the full row, hidden columns too, just as selectRow does in
            // the reference.
            view.selectionModel()->setCurrentIndex(model->index(row, column),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            reference.selectRow(row);
            rowMode = true;
            done << QStringLiteral("row %1").arg(row);
        } else if (rowMode && random.bounded(100) < 60) {
            const int key = random.bounded(2) ? Qt::Key_Down : Qt::Key_Up;
            QTest::keyClick(&view, Qt::Key(key), Qt::ShiftModifier);
            reference.press(key, Qt::ShiftModifier);
            done << (key == Qt::Key_Down ? QStringLiteral("Shift+Down") : QStringLiteral("Shift+Up"));
        } else {
            const Press& press = presses[random.bounded(int(sizeof(presses) / sizeof(Press)))];
            QTest::keyClick(&view, Qt::Key(press.key), press.modifiers);
            reference.press(press.key, press.modifiers);
            rowMode = false;
            done << QLatin1String(press.name);
        }
        const QModelIndex current = view.currentIndex();
        // Checked after every key, not at the end, so the printed history stops at the first key
        // on which the two disagree.
        QVERIFY2(Cell(current.row(), current.column()) == reference.current,
            qPrintable(done.join(QLatin1String(", ")) + QStringLiteral(": at %1,%2, expected %3,%4")
                           .arg(current.row()).arg(current.column())
                           .arg(reference.current.first).arg(reference.current.second)));
        if (selectionOf(view) != reference.selection) {
            QStringList extra;
            // A plus marks a cell that only the view has selected, a minus one that only the
            // reference has.
            for (const Cell& cell : selectionOf(view) - reference.selection)
                extra << QStringLiteral("+%1,%2").arg(cell.first).arg(cell.second);
            for (const Cell& cell : reference.selection - selectionOf(view))
                extra << QStringLiteral("-%1,%2").arg(cell.first).arg(cell.second);
            QFAIL(qPrintable(done.join(QLatin1String(", ")) + QStringLiteral(": selection ")
                + extra.join(QLatin1Char(' '))));
        }
        QCOMPARE(newLines, reference.newLines);
    }
}

void KivTableViewTest::handledKeyChangesNothing()
{
    Grid grid = makeGrid(3);
    auto model = makeModel(grid);
    KivTableView view;
    view.setModel(model.get());
    view.setCurrentIndex(model->index(0, 0));
    // The event comes by reference and the connection is direct, so the lambda has set handled by
    // the time the emit returns to the view.
    connect(&view, &KivTableView::beforeKeyPress, [](beforeQKeyEvent& e) { e.handled = true; });
    const QSet<Cell> before = selectionOf(view);
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(view.currentIndex(), model->index(0, 0));
    QCOMPARE(selectionOf(view), before);
}

void KivTableViewTest::nextEditableCell_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<Cell>("from");
    QTest::addColumn<Cell>("expected");
    // 3 x 3, column 1 hidden, cell (1,0) and the whole last row not editable.
    QTest::newRow("right wraps to next row") << int(KivTableView::NextRight) << true << Cell(0, 2) << Cell(1, 2);
    QTest::newRow("right skips hidden column") << int(KivTableView::NextRight) << false << Cell(0, 0) << Cell(0, 2);
    // With wrap off, a search that finds nothing gives the start cell back, not an invalid index.
    QTest::newRow("right without wrap stops") << int(KivTableView::NextRight) << false << Cell(0, 2) << Cell(0, 2);
    QTest::newRow("left wraps to row above") << int(KivTableView::NextLeft) << true << Cell(1, 0) << Cell(0, 2);
    // Cell (2, 0) is read-only like its whole row, so this expects the fallback and not an
    // editable cell.
    QTest::newRow("down: first visible when none editable") << int(KivTableView::NextDown) << false << Cell(1, 0) << Cell(2, 0);
    QTest::newRow("up: from the first row, itself") << int(KivTableView::NextUp) << false << Cell(0, 2) << Cell(0, 2);
}

void KivTableViewTest::nextEditableCell()
{
    QFETCH(int, direction);
    QFETCH(bool, wrap);
    QFETCH(Cell, from);
    QFETCH(Cell, expected);
    QStandardItemModel model(3, 3);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // A new item is editable by default, so only the exceptions need setting.
            auto* item = new QStandardItem;
            if (r == 2 || (r == 1 && c == 0))
                item->setEditable(false);
            model.setItem(r, c, item);
        }
    }
    KivTableView view;
    view.setModel(&model);
    view.setColumnHidden(1, true);
    const QModelIndex found = view.getNextEditableCell(
        model.index(from.first, from.second), KivTableView::selectNextDirection(direction), wrap);
    QCOMPARE(Cell(found.row(), found.column()), expected);
}

void KivTableViewTest::wholeRowSelectionGrowsAndShrinks()
{
    QStandardItemModel model(10, 4);
    KivTableView view;
    view.setModel(&model);
    view.show();
    view.selectRow(3);
    // Select adds to what is there; row 3 is covered twice and must still count once.
    view.selectionModel()->select(QItemSelection(model.index(3, 0), model.index(5, 3)),
        QItemSelectionModel::Select);
    // NoUpdate moves the cursor to the lower end of the block and leaves the selection alone. The
    // cursor's place decides which end the next key moves.
    view.selectionModel()->setCurrentIndex(model.index(5, 0), QItemSelectionModel::NoUpdate);
    QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
    QList<int> rows;
    for (const QModelIndex& index : view.selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    QCOMPARE(rows, (QList<int> { 3, 4, 5, 6 }));
    QCOMPARE(view.currentIndex(), model.index(6, 0));
    // Row 6 is selected and the cursor stands on it, so Up takes it back out: 3 to 6 becomes 3 to
    // 5, three rows.
    QTest::keyClick(&view, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(view.selectionModel()->selectedRows().size(), 3);
    QVERIFY(!view.selectionModel()->isRowSelected(6, QModelIndex()));
}

void KivTableViewTest::clickOnSelectedCellRespectsDisabledEdit()
{
    QStandardItemModel model(3, 3);
    KivTableView view;
    view.setModel(&model);
    view.setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QModelIndex cell = model.index(1, 1);
    view.setCurrentIndex(cell);
    const QPoint centre = view.visualRect(cell).center();
    // The cell is already current, so with SelectedClicked set a click on it would normally start
    // editing; this call is what has to hold that back.
    view.StartTemporaryDisableEditOnClick();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    const auto editors = [&view]() { return view.viewport()->findChildren<QLineEdit*>().size(); };
    QCOMPARE(editors(), 0);
    // Outlasts the double-click interval, so that the next click counts as a single one. Qt delays
    // the editor of a SelectedClicked edit by that interval as well, hence the retrying comparison
    // below.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    QTRY_COMPARE(editors(), 1);
}

void KivTableViewTest::rowsOfOneStyleShareHeightAndWrappedRowsGrow()
{
    QStandardItemModel model(6, 2);
    const QString longText = QStringLiteral("many words that cannot fit on a single line of this column");
    model.setItem(4, 1, new QStandardItem(longText));
    // Rows 1 and 3 share a style while row 2 between them has none, which shows that the height
    // follows the style and not the position.
    for (int row : { 1, 3 })
        model.setHeaderData(row, Qt::Vertical, 14, KivTableView::RoleStyleNumber);
    model.setHeaderData(4, Qt::Vertical, true, KivTableView::RoleWrapHeight);
    KivTableView view;
    view.setModel(&model);
    view.setColumnWidth(1, 60);
    view.setWordWrapColumns({ 1 });
    // Comes after the column width and the wrap columns, because the height of a wrapped row
    // depends on both.
    view.updateAllRowHeigths();
    const int normal = view.rowHeight(0);
    QCOMPARE(view.rowHeight(1), view.rowHeight(3));
    QCOMPARE(view.rowHeight(2), normal);
    QCOMPARE(view.rowHeight(1), view.sizeHintForRow(1));
    // In a column 60 wide the long text needs several lines, so the row must be more than twice a
    // normal one.
    QVERIFY(view.rowHeight(4) > 2 * normal);
    // A style given later reaches the row through the header change.
    model.setHeaderData(5, Qt::Vertical, 14, KivTableView::RoleStyleNumber);
    QCOMPARE(view.rowHeight(5), view.rowHeight(1));
}

void KivTableViewTest::headerWrapsOnlyWrappableTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("twoLines");
    QTest::newRow("two words") << QStringLiteral("Opening balance") << true;
    QTest::newRow("letters and digits") << QStringLiteral("OpeningBalance2024") << false;
    QTest::newRow("hyphen") << QStringLiteral("Year-end") << true;
}

void KivTableViewTest::headerWrapsOnlyWrappableTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, twoLines);
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({ QStringLiteral("A"), QStringLiteral("B") });
    KivTableView view;
    view.setModel(&model);
    // Measured while the labels are single letters; it is the yardstick for the text set
    // afterwards.
    const int oneLine = view.horizontalHeader()->sizeHint().height();
    model.setHeaderData(1, Qt::Horizontal, text);
    // Too narrow for any of the texts, so only the lack of a place to break can keep the header at
    // one line.
    view.setColumnWidth(1, 20);
    view.updateHorizontalHeaderHeight();
    // Compares only taller or not, so twoLines also holds for a text that breaks into more than
    // two.
    QCOMPARE(view.horizontalHeader()->sizeHint().height() > oneLine, twoLines);
}

void KivTableViewTest::rowHeaderFitsFiveDigits()
{
    QStandardItemModel model(12000, 1);
    KivTableView view;
    view.setModel(&model);
    const QFontMetrics metrics(view.verticalHeader()->font());
    const int margin = view.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view.verticalHeader());
    // The header margin counts on both sides of the number.
    const int fiveDigits = metrics.horizontalAdvance(QStringLiteral("12000")) + 2 * margin;
    QVERIFY(view.verticalHeader()->sizeHint().width() >= fiveDigits);
    // Less than one more digit of slack: the width has to follow the row count and not a generous
    // fixed size.
    QVERIFY(view.verticalHeader()->sizeHint().width() < fiveDigits + metrics.horizontalAdvance(QLatin1Char('0')));
    QStandardItemModel small(999, 1);
    view.setModel(&small);
    QVERIFY(view.verticalHeader()->sizeHint().width() < fiveDigits);
}

void KivTableViewTest::onlyCellsStrictlyInsideTheCornersAreVisible()
{
    QStandardItemModel model(200, 12);
    KivTableView view;
    view.setModel(&model);
    view.horizontalHeader()->setDefaultSectionSize(50);
    view.resize(400, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QModelIndex topLeft = view.indexAt(QPoint(0, 0));
    const QModelIndex bottomRight
        = view.indexAt(QPoint(view.viewport()->width() - 1, view.viewport()->height() - 1));
    QCOMPARE(topLeft, model.index(0, 0));
    // Leaves room between the corners. With corners (0, 0) and (8, 6), rows 1 to 7 and columns 1
    // to 5 count as visible.
    QVERIFY(bottomRight.row() >= 4 && bottomRight.column() >= 4);
    const int lastRow = bottomRight.row();
    const int lastColumn = bottomRight.column();
    // The first row and column are wholly shown, yet lie on the corners' lines.
    QVERIFY(view.viewport()->rect().contains(view.visualRect(model.index(0, 1))));
    QVERIFY(!view.isIndexVisible(model.index(0, 1)));
    QVERIFY(!view.isIndexVisible(model.index(1, 0)));
    QVERIFY(view.isIndexVisible(model.index(1, 1)));
    QVERIFY(view.isIndexVisible(model.index(lastRow - 1, lastColumn - 1)));
    QVERIFY(!view.isIndexVisible(model.index(lastRow, 1)));
    QVERIFY(!view.isIndexVisible(model.index(1, lastColumn)));
    QVERIFY(!view.isIndexVisible(model.index(lastRow + 1, 1)));
    QVERIFY(!view.isIndexVisible(QModelIndex()));
    // A table that ends inside the viewport has no cell at the lower corner.
    QStandardItemModel small(3, 3);
    view.setModel(&small);
    QVERIFY(!view.isIndexVisible(small.index(1, 1)));
}

void KivTableViewTest::floatingToolbarHidesWhenCellScrollsAway()
{
    QStandardItemModel model(200, 6);
    KivTableView view;
    view.setModel(&model);
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto* toolbar = new KivTableFloatingToolbar(&view);
    view.setCurrentIndex(model.index(1, 1));
    toolbar->show();
    QVERIFY(view.isIndexVisible(view.currentIndex()));
    // One row down the current cell is in the top row, wholly shown but no
    // longer strictly inside: the bar hides.
    view.verticalScrollBar()->setValue(1);
    // Makes sure the scroll bar counts in rows here, since the checks that follow depend on row 1
    // being on top.
    QCOMPARE(view.indexAt(QPoint(0, 0)).row(), 1);
    QVERIFY(view.viewport()->rect().contains(view.visualRect(view.currentIndex())));
    QVERIFY(!toolbar->isVisible());
    // The same one column to the right.
    view.verticalScrollBar()->setValue(0);
    toolbar->show();
    // setValue clamps to the maximum, so without this range the scroll below might not move at
    // all.
    QVERIFY(view.horizontalScrollBar()->maximum() > 1);
    view.horizontalScrollBar()->setValue(1);
    QCOMPARE(view.indexAt(QPoint(0, 0)).column(), 1);
    QVERIFY(!toolbar->isVisible());
    // Shown again while the cell is inside, a scroll that keeps it there
    // leaves the bar alone.
    view.horizontalScrollBar()->setValue(0);
    // Row 2 and not 1: after one row of scrolling the top row is 1, and row 2 still lies below it.
    view.setCurrentIndex(model.index(2, 1));
    toolbar->show();
    view.verticalScrollBar()->setValue(1);
    QVERIFY(toolbar->isVisible());
    QPixmap square(64, 64);
    square.fill(Qt::red);
    toolbar->addAction(QIcon(square), QStringLiteral("x"));
    toolbar->resetHeight(30);
    // The 64-pixel picture must not set the size: at height 30 the icon may be at most 30 wide and
    // 15 high.
    QVERIFY(toolbar->iconSize().width() <= 30 && toolbar->iconSize().height() <= 15);
}

void KivTableViewTest::anEmptySelectionCountsAsMulti()
{
    QStandardItemModel model(3, 3);
    KivTableView view;
    // Asked before there is a model, the answer is no, although nothing is selected then either.
    QVERIFY(!view.isMultiSelection());
    view.setModel(&model);
    view.clearSelection();
    QVERIFY(view.isMultiSelection());
    view.selectionModel()->select(model.index(1, 1), QItemSelectionModel::ClearAndSelect);
    QVERIFY(!view.isMultiSelection());
    // Select without Clear keeps (1, 1), which makes two cells.
    view.selectionModel()->select(model.index(1, 2), QItemSelectionModel::Select);
    QVERIFY(view.isMultiSelection());
}

// Leaving a cell commits its editor; when the commit moves the cursor on
// (a document that answers a value by going to another cell), the view ends
// on that cell and reads no index of the move it replaced.
void KivTableViewTest::moveWhileTheEditorCommitsMovesOnAgain()
{
    QStandardItemModel model(4, 3);
    KivTableView view;
    view.setModel(&model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setCurrentIndex(model.index(0, 0));
    view.edit(model.index(0, 0));
    // The editor has to exist before the move, or there would be nothing to commit.
    auto* editor = qobject_cast<QLineEdit*>(view.indexWidget(model.index(0, 0)));
    QVERIFY(editor);
    editor->setText(QStringLiteral("typed"));
    bool moved = false;
    connect(&model, &QStandardItemModel::dataChanged, &view, [&]() {
        // The inner move can itself lead to another dataChanged. The flag is set before moving, so
        // the lambda acts only once.
        if (moved)
            return;
        moved = true;
        view.setCurrentIndex(model.index(2, 1));
    });
    // Closes the editor on (0, 0); the commit runs the lambda, which goes to (2, 1) while this
    // move to (1, 0) is still under way. The inner move has to win.
    view.setCurrentIndex(model.index(1, 0));
    QVERIFY(moved);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("typed"));
    QCOMPARE(view.currentIndex(), model.index(2, 1));
}

KIVARA_REGISTER_TEST(KivTableViewTest)
#include "tst_kivtableview.moc"
