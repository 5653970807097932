/*
 * Tests selection snapshots, the table of key sequences and a handful of small widgets, each slot
 * building what it needs on the stack. Selections are made on a bare selection model without a
 * view, and the widgets are driven by direct calls or simulated keys and clicks. Where the point
 * is that something does not happen, such as a repaint or a change of parent, an event filter
 * counts the events.
 */
#include "base/values/kivpairmodel.h"
#include "devtools/testregistry.h"
#include "ui/desktop/kivkeysequence.h"
#include "base/models/tabviewselection.h"
#include "ui/widgets/kivcombobox.h"
#include "ui/widgets/kivlabel.h"
#include "ui/widgets/kivlistwidget.h"
#include "ui/widgets/kivtabwidget.h"
#include "ui/widgets/waitwidget.h"
#include "ui/widgets/wdgprogress.h"
#include "ui/widgets/wdgstatustext.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace {

using Cells = QList<QPair<int, int>>;

// Counts the events of one type a widget receives.
class EventCounter : public QObject
{
public:
    // Install it with installEventFilter on each widget to watch; one counter may serve several,
    // and their events add up in the same count.
    explicit EventCounter(QEvent::Type type)
        : type(type)
    {
    }
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type)
            ++count;
        // False lets the event go on to the widget, so counting does not alter its behaviour.
        return false;
    }

private:
    QEvent::Type type;
};

} // namespace

// Has to stand outside the unnamed namespace, as it specialises a template of Qt at global scope.
Q_DECLARE_METATYPE(Cells)

// Selection snapshots, the shortcut table and the small widgets.
class SmallWidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    void selectionSnapshot_data();
    void selectionSnapshot();
    void sortedIndexesFollowRowsThenColumns();
    void shortcutTable();
    void progressShowsFullBarAndRepaintsOnChange();
    void escapeCancelsOnce();
    void tabsCloseAndStretch();
    void pagesMadeInPlaceStayAndShowOneAtATime();
    void comboFindsByKeyAndByText();
    void labelEmitsClickInEveryState();
    void waitOverlayBuildsOnce();
};

void SmallWidgetsTest::selectionSnapshot_data()
{
    QTest::addColumn<Cells>("ranges"); // pairs of corners: top-left, bottom-right
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("contiguous");
    QTest::addColumn<bool>("rowSelection");
    QTest::addColumn<int>("rowCount");
    // A single cell counts as empty: it is the cursor, not a chosen range.
    QTest::newRow("one cell") << Cells { { 2, 1 }, { 2, 1 } } << true << true << false << 1;
    QTest::newRow("two cells") << Cells { { 2, 1 }, { 2, 2 } } << false << true << false << 1;
    // Rows 1 to 2 and rows 3 to 4, both over columns 0 to 2, join into one block of 4 rows by 3
    // columns.
    QTest::newRow("two blocks make a rectangle")
        << Cells { { 1, 0 }, { 2, 2 }, { 3, 0 }, { 4, 2 } } << false << true << false << 4;
    QTest::newRow("diagonal") << Cells { { 1, 1 }, { 1, 1 }, { 2, 2 }, { 2, 2 } } << false << false
                              << false << 2;
    // All 4 columns of the model are covered, which makes it a row selection; 7 - 3 + 1 gives 5
    // rows.
    QTest::newRow("rows 3 to 7") << Cells { { 3, 0 }, { 7, 3 } } << false << true << true << 5;
    // Row 3 is whole but row 4 lacks column 3. One incomplete row is enough to be neither a row
    // selection nor contiguous.
    QTest::newRow("a row one column short")
        << Cells { { 3, 0 }, { 3, 3 }, { 4, 0 }, { 4, 2 } } << false << false << false << 2;
}

void SmallWidgetsTest::selectionSnapshot()
{
    QFETCH(Cells, ranges);
    QFETCH(bool, empty);
    QFETCH(bool, contiguous);
    QFETCH(bool, rowSelection);
    QFETCH(int, rowCount);
    QStandardItemModel model(10, 4);
    QItemSelectionModel selection(&model);
    // Takes two corners at a time, so the list must hold an even number of cells.
    for (int i = 0; i < ranges.size(); i += 2) {
        selection.select(QItemSelection(model.index(ranges[i].first, ranges[i].second),
                             model.index(ranges[i + 1].first, ranges[i + 1].second)),
            QItemSelectionModel::Select);
    }
    const TabViewSelection snapshot(&selection);
    QCOMPARE(snapshot.isEmpty(), empty);
    QCOMPARE(snapshot.isContiguos(), contiguous);
    QCOMPARE(snapshot.isRowSelection(), rowSelection);
    // None of the cases covers all 10 rows of a column.
    QVERIFY(!snapshot.isColumnSelection());
    QCOMPARE(snapshot.rowCount(), rowCount);
    // Holds because each case lists its topmost range first.
    QCOMPARE(snapshot.topLeftIndex().row(), ranges.first().first);
    // A snapshot does not follow later changes.
    selection.clearSelection();
    QCOMPARE(snapshot.isEmpty(), empty);
    QVERIFY(TabViewSelection().isEmpty());
    QVERIFY(!TabViewSelection().topLeftIndex().isValid());
}

void SmallWidgetsTest::sortedIndexesFollowRowsThenColumns()
{
    QStandardItemModel model(4, 4);
    QItemSelectionModel selection(&model);
    // Selected out of order on purpose; the snapshot has to give them sorted by row and then by
    // column.
    for (const auto& cell : { qMakePair(2, 1), qMakePair(1, 3), qMakePair(1, 0) })
        selection.select(model.index(cell.first, cell.second), QItemSelectionModel::Select);
    const TabViewSelection snapshot(&selection);
    Cells order;
    for (const QModelIndex& index : snapshot.sortedIndexes())
        order << qMakePair(index.row(), index.column());
    QCOMPARE(order, (Cells { { 1, 0 }, { 1, 3 }, { 2, 1 } }));
    QTableView view;
    view.setModel(&model);
    view.setColumnHidden(3, true);
    // Cell (1, 3) is in the hidden column and drops out. Without a view nothing can be hidden, so
    // the next call keeps all three.
    QCOMPARE(snapshot.sortedVisiblesIndexes(&view).size(), 2);
    QCOMPARE(snapshot.sortedVisiblesIndexes(nullptr).size(), 3);
    QVERIFY(snapshot.containsRow(2) && !snapshot.containsRow(3));
    QVERIFY(snapshot.containsColumn(3) && !snapshot.containsColumn(2));
}

void SmallWidgetsTest::shortcutTable()
{
    // A number without an entry gives an empty sequence, below zero as well.
    QVERIFY(kivKeySequence::get(22).isEmpty());
    QVERIFY(kivKeySequence::get(-1).isEmpty());
    QCOMPARE(kivKeySequence::get(20), QKeySequence(Qt::CTRL | Qt::Key_3));
    const QKeySequence addRow = kivKeySequence::get(kivKeySequence::AddRowBelow);
    // Two keys in one QKeySequence are strokes to press one after the other, not alternatives.
    // That is why Ctrl+Return or Ctrl+Enter alone must not match exactly.
    QCOMPARE(addRow.count(), 2);
    QCOMPARE(addRow.matches(QKeySequence(Qt::CTRL | Qt::Key_Enter, Qt::CTRL | Qt::Key_Return)),
        QKeySequence::ExactMatch);
    QVERIFY(addRow.matches(QKeySequence(Qt::CTRL | Qt::Key_Return)) != QKeySequence::ExactMatch);
    QVERIFY(addRow.matches(QKeySequence(Qt::CTRL | Qt::Key_Enter)) != QKeySequence::ExactMatch);
    // The word and block moves are the platform's own keys, none where it has none.
    const QList<QPair<int, QKeySequence::StandardKey>> platform {
        { kivKeySequence::PreviousWord, QKeySequence::MoveToPreviousWord },
        { kivKeySequence::NextWord, QKeySequence::MoveToNextWord },
        { kivKeySequence::EndOfBlock, QKeySequence::MoveToEndOfBlock },
        { kivKeySequence::StartOfBlock, QKeySequence::MoveToStartOfBlock },
    };
    for (const auto& entry : platform)
        QCOMPARE(kivKeySequence::get(entry.first),
            QKeySequence::keyBindings(entry.second).value(0, QKeySequence()));
    // The numbers from PreviousWord to StartOfBlock may be empty, depending on the platform; the
    // others below Count must have a key.
    for (int n = 0; n < kivKeySequence::Count; ++n) {
        if (n < kivKeySequence::PreviousWord || n > kivKeySequence::StartOfBlock)
            QVERIFY2(!kivKeySequence::get(n).isEmpty(), qPrintable(QString::number(n)));
    }
    QCOMPARE(kivKeySequence::getEditKeySequence(), QKeySequence(Qt::CTRL | Qt::Key_2));
}

void SmallWidgetsTest::progressShowsFullBarAndRepaintsOnChange()
{
    WdgProgress progress;
    progress.show();
    QVERIFY(QTest::qWaitForWindowExposed(&progress));
    // Installed once the window is exposed, and on the text only, so repaints of the bar do not
    // count.
    EventCounter counter(QEvent::Paint);
    progress.statusText()->installEventFilter(&counter);
    // A negative value fills the bar: -5 shows as 1000.
    progress.SetProgress(QStringLiteral("Reading"), -5);
    QCOMPARE(progress.progressBar()->value(), 1000);
    // A repaint is posted, not done at once, so the events must run before the count is read.
    QCoreApplication::processEvents();
    const int afterFirst = counter.count;
    QVERIFY(afterFirst >= 1);
    // Same text, new value: the bar moves to 10 but the text must not be painted again.
    progress.SetProgress(QStringLiteral("Reading"), 10);
    QCoreApplication::processEvents();
    QCOMPARE(counter.count, afterFirst);
    QCOMPARE(progress.progressBar()->value(), 10);
    progress.Reset();
    QVERIFY(progress.statusText()->text().isEmpty());
}

void SmallWidgetsTest::escapeCancelsOnce()
{
    WdgProgress progress;
    QSignalSpy spy(&progress, &WdgProgress::canceledRequested);
    QTest::keyClick(&progress, Qt::Key_Escape);
    // Exactly one: the key must neither be lost nor reported twice.
    QCOMPARE(spy.count(), 1);
}

void SmallWidgetsTest::tabsCloseAndStretch()
{
    KivTabWidget tabs;
    tabs.resize(300, 200);
    // Turns null when the page is deleted, which is how the test sees that closing frees it.
    QPointer<QWidget> first = new QWidget;
    tabs.addTab(first, QStringLiteral("one"));
    tabs.addTab(new QWidget, QStringLiteral("two"));
    tabs.addTab(new QWidget, QStringLiteral("three"));
    // There is no tab 7; the call must do nothing.
    tabs.SetTabClosable(7, true);
    tabs.SetTabClosable(0, true);
    auto* button = tabs.findChild<QAbstractButton*>();
    QVERIFY(button);
    button->click();
    QCOMPARE(tabs.count(), 2);
    QTest::qWait(0);
    // Deletions asked for with deleteLater wait for an event loop to take them up, so they are
    // sent by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    tabs.addTab(new QWidget, QStringLiteral("again"));
    tabs.setStretchedTabs(true);
    for (int width : { 250, 400, 300 })
        tabs.resize(width, 200);
    // The rule must be replaced on each resize, not added again. The last width, 300, shared by 3
    // tabs gives 100 pixels each.
    QCOMPARE(tabs.styleSheet().count(QStringLiteral("QTabBar::tab")), 1);
    QVERIFY(tabs.styleSheet().contains(QStringLiteral("width: 100px;")));
}

// A page made under the page parent is added without a move, and the tabs
// still show one page at a time.
void SmallWidgetsTest::pagesMadeInPlaceStayAndShowOneAtATime()
{
    KivTabWidget tabs;
    tabs.resize(300, 200);
    tabs.show();
    QWidget* place = tabs.pageParent();
    QVERIFY(place && place != &tabs && tabs.isAncestorOf(place));
    auto* first = new QWidget(place);
    auto* second = new QWidget(place);
    EventCounter counter(QEvent::ParentChange);
    first->installEventFilter(&counter);
    second->installEventFilter(&counter);
    tabs.addTab(first, QStringLiteral("one"));
    tabs.addTab(second, QStringLiteral("two"));
    // Qt sends ParentChange when a widget gets another parent, so zero means that addTab left both
    // pages where they were made.
    QCOMPARE(counter.count, 0);
    QCOMPARE(tabs.indexOf(second), 1);
    QVERIFY(first->isVisible() && !second->isVisible());
    tabs.setCurrentWidget(second);
    QVERIFY(!first->isVisible() && second->isVisible());
}

void SmallWidgetsTest::comboFindsByKeyAndByText()
{
    KivComboBox combo;
    combo.addPair(QStringLiteral("1000"), QStringLiteral("Cash"));
    combo.addPair(QStringLiteral("abc"), QStringLiteral("Bank"));
    combo.setCurrentPairByKey(QStringLiteral("abc"));
    QCOMPARE(combo.getCurrentValue(), QStringLiteral("Bank"));
    combo.setCurrentPairByKey(QStringLiteral("ABC"));
    combo.setCurrentPairByKey(QStringLiteral("1000"));
    // Keys are compared with case and a miss leaves the current entry alone; if case were ignored,
    // this would go back to Bank.
    combo.setCurrentPairByKey(QStringLiteral("ABC"));
    QCOMPARE(combo.getCurrentKey(), QStringLiteral("1000"));

    KivComboBox plain;
    plain.setEditable(true);
    plain.addItem(QStringLiteral("Income"), QStringLiteral("I"));
    plain.addItem(QStringLiteral("Expenses"), QStringLiteral("E"));
    // setEditText does not change the current index, which is still on Income. The key E can only
    // come from matching the typed text, here a beginning in another case.
    plain.setEditText(QStringLiteral("exp"));
    QCOMPARE(plain.getCurrentKey(), QStringLiteral("E"));
    plain.SetCurrentItem(QStringLiteral("I"));
    QCOMPARE(plain.currentText(), QStringLiteral("Income"));
}

void SmallWidgetsTest::labelEmitsClickInEveryState()
{
    KivLabel label;
    QSignalSpy spy(&label, &KivLabel::linkClicked);
    label.setTabLinkSelectedStyle();
    QCOMPARE(label.property("linkState").toInt(), 2);
    QTest::mouseClick(&label, Qt::LeftButton);
    QTest::keyClick(&label, Qt::Key_Space);
    QTest::keyClick(&label, Qt::Key_A);
    // The click and the Space key count, the letter A does not.
    QCOMPARE(spy.count(), 2);
    label.setTabLinkStyle();
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(label.styleSheet().contains(QStringLiteral("linkState")));
}

void SmallWidgetsTest::waitOverlayBuildsOnce()
{
    QWidget parent;
    parent.resize(200, 100);
    auto* overlay = new WaitWidget(&parent);
    overlay->showMessage(QStringLiteral("first"));
    overlay->showMessage(QStringLiteral("second"));
    // The second message must reuse the label of the first; a rebuilt overlay would leave two.
    QCOMPARE(overlay->findChildren<QLabel*>(QStringLiteral("lblMessage")).size(), 1);
    QCOMPARE(overlay->findChild<QLabel*>(QStringLiteral("lblMessage"))->text(), QStringLiteral("second"));
    // The overlay covers the parent's whole area, from its corner at 0, 0.
    QCOMPARE(overlay->geometry(), QRect(0, 0, 200, 100));
}

KIVARA_REGISTER_TEST(SmallWidgetsTest)
#include "tst_smallwidgets.moc"
