// The find-results panel driven offscreen on a real result list and real
// document windows.
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/findmgr.h"
#include "base/services/msgmgr.h"
#include "base/services/strufindreplace.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "tests/support/windowfixture.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/panels/wdgfindlist.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Makes table 100 with five rows whose column 10 reads "Book0 cell 0" to "Book0 cell 4" for the
// name Book0. Each of them contains "cell", which is why findAgain() expects five hits.
DocumentBuilder book(const QString& name)
{
    DocumentBuilder builder;
    builder.systemKeys().table(100, QStringLiteral("Items"));
    for (int i = 0; i < 5; ++i)
        builder.row({ { 10, QStringLiteral("%1 cell %2").arg(name).arg(i) } });
    return builder;
}

// Member order matters here: C++ destroys in reverse, so the widget goes first, then the manager
// registration, and last the objects they point to.
struct Panel
{
    Panel()
    {
        // The widget takes no arguments, so it reaches the result list and the search settings
        // through this registration; both are set before it is created.
        managers.set(&finds).set(&shared);
        // Saved, so that each has a name to show.
        for (int i = 0; i < 3; ++i) {
            docs.append(f.add(book(QStringLiteral("Book%1").arg(i))));
            QVERIFY(
                docs.last()->SalvaInFile(f.doc(QStringLiteral("Book%1.ac2").arg(i)), false, false));
        }
        list = std::make_unique<WdgFindList>();
        // Kept low on purpose: 15 rows must not fit in the height, or the scrolling test would
        // have no scroll range.
        list->resize(400, 120);
        list->show();
    }

    KDTabDati* table(int doc) const { return docs.at(doc)->GetTabDati(100); }
    // Stores the result in the manager and leaves the widget alone, so a new row proves that the
    // panel listens to the manager.
    void add(int doc, int row)
    {
        finds.Aggiungi(TipoMessaggio(
            QStringLiteral("match %1").arg(row), QString(), docs.at(doc), table(doc), row, 10));
    }
    QStringList rows() const
    {
        QStringList out;
        for (int r = 0; r < list->count(); ++r)
            out.append(list->item(r)->text());
        return out;
    }
    // The stored results of the current filter, formatted as the panel formats them. With no
    // filter this is every stored result, while a rebuilt panel is then empty, so the comparison
    // fits a set filter or an empty store.
    QStringList expected() const
    {
        QStringList out;
        KivCartella* filtro = list->filtroCartella();
        for (const TipoMessaggio* m : finds.GetListaMessaggi(filtro))
            out.append(m->FormattaMessaggio(filtro == nullptr, false));
        return out;
    }
    // Counts the "text not found" messages for one search term; the same message about another
    // term does not count.
    int notFoundMessages(const QString& value) const
    {
        int n = 0;
        for (const TipoMessaggio& m : f.messages.GetListaMessaggi())
            n += m.testo == QString(AppMsg(AppMsg::ERR_TESTONONTROV, -1)) && m.valore == value;
        return n;
    }

    WindowFixture f;
    // Declared ahead of the registration and the widget so that it outlives both.
    FindMgr finds;
    StruFindReplace shared;
    ScopedManagers managers;
    QList<KivCartella*> docs;
    // Last member, hence first destroyed, while the documents and managers it uses still exist.
    std::unique_ptr<WdgFindList> list;
};

} // namespace

// Each test that drives the panel builds its own Panel, so no results, filter or windows carry
// over from one test to the next.
class WdgFindListTest : public QObject
{
    Q_OBJECT

private slots:
    void aResultOfAnotherDocumentGetsARowUntilTheRebuild();
    void anAddedResultLeavesTheViewWhereItIs();
    void withoutFilterTheRebuildLeavesThePanelEmpty();
    // Qt Test runs this slot to fill the data table, then calls clearAll() once for each row of
    // it.
    void clearAll_data();
    void clearAll();
    void findAgain();
    void goToRow();
    void deletedResultsLeaveTheirRows();
    void copyPutsTheSelectedLines();
    void randomSequencesKeepTheRowsOfTheList();
};

// An incoming result is appended whatever its document; the filter is applied when the list is
// rebuilt from the store. Here the two rows shrink to the one of document 0.
void WdgFindListTest::aResultOfAnotherDocumentGetsARowUntilTheRebuild()
{
    Panel p;
    p.list->setFiltroCartella(p.docs.at(0));
    p.add(1, 2);
    QCOMPARE(p.list->count(), 1);
    // The name is left out because a filter is set, even though the result belongs to another
    // document than the filter's.
    QVERIFY(!p.rows().at(0).contains(QStringLiteral("Book1")));
    p.add(0, 3);
    QCOMPARE(p.list->count(), 2);
    p.list->aggiorna();
    QCOMPARE(p.rows(), p.expected());
    QCOMPARE(p.list->count(), 1);
    QVERIFY(!p.rows().at(0).contains(QStringLiteral("Book0")));
}

// Five rows for each of three documents give 15 lines in spite of the filter, since nothing
// rebuilds the list in between; the later result makes 16.
void WdgFindListTest::anAddedResultLeavesTheViewWhereItIs()
{
    Panel p;
    p.list->setFiltroCartella(p.docs.at(0));
    for (int row = 0; row < 5; ++row) {
        for (int doc = 0; doc < 3; ++doc)
            p.add(doc, row);
    }
    QApplication::processEvents();
    QScrollBar* bar = p.list->verticalScrollBar();
    // Without a scroll range the value would be 0 in any case and the last check would prove
    // nothing.
    QVERIFY(bar->maximum() > 0);
    bar->setValue(0);
    p.add(1, 4);
    // Lets any delayed layout or scrolling happen before the position is read.
    QApplication::processEvents();
    QCOMPARE(p.list->count(), 16);
    QCOMPARE(bar->value(), 0);
}

// Going from a filter to none rebuilds to nothing, although both results are still stored.
void WdgFindListTest::withoutFilterTheRebuildLeavesThePanelEmpty()
{
    Panel p;
    p.add(0, 1);
    p.add(1, 2);
    p.list->setFiltroCartella(p.docs.at(1));
    QCOMPARE(p.list->count(), 1);
    p.list->setFiltroCartella(nullptr);
    QCOMPARE(p.list->count(), 0);
    // Results added afterwards show, each with its document's name.
    p.add(2, 3);
    p.add(0, 4);
    QCOMPARE(p.list->count(), 2);
    QVERIFY(p.rows().at(0).contains(QStringLiteral("Book2")));
    QVERIFY(p.rows().at(1).contains(QStringLiteral("Book0")));
}

// The column "left" counts stored results, not rows. Three documents with two results each make
// six; clearing document 1 takes two and leaves four.
void WdgFindListTest::clearAll_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("left");
    QTest::newRow("no filter: every document's") << -1 << 0;
    QTest::newRow("a document: its own") << 1 << 4;
}

void WdgFindListTest::clearAll()
{
    QFETCH(int, filter);
    QFETCH(int, left);
    Panel p;
    for (int doc = 0; doc < 3; ++doc) {
        p.add(doc, 0);
        p.add(doc, 1);
    }
    p.list->setFiltroCartella(filter < 0 ? nullptr : p.docs.at(filter));
    p.list->clearAction()->trigger();
    QCOMPARE(p.finds.GetListaMessaggi(nullptr).size(), left);
    QCOMPARE(p.list->count(), 0);
    // Both sides are empty in both cases: without a filter the store is empty, and with one the
    // filter's document has no results left.
    QCOMPARE(p.rows(), p.expected());
}

// Takes the search through three states: no document window, a term with five hits, and a term
// with none.
void WdgFindListTest::findAgain()
{
    Panel p;
    p.shared.findText = QStringLiteral("cell");
    // An old result on a cell that the search finds too: if it were kept, the count below would be
    // six instead of five.
    p.add(0, 4);
    // Without a document window nothing is searched.
    p.list->searchAgainAction()->trigger();
    QCOMPARE(p.finds.GetListaMessaggi(nullptr).size(), 1);
    QCOMPARE(p.notFoundMessages(QStringLiteral("cell")), 0);

    KivDataWindow* window = p.f.manager->showKivWindow(p.docs.at(0));
    QVERIFY(window);
    p.list->setFiltroCartella(p.docs.at(0));
    // Switched on beforehand to show that searching again does not change the shared replace
    // setting.
    p.shared.replaceMode = true;
    p.list->searchAgainAction()->trigger();
    // The five cells of the table, once each; the old result gone.
    QCOMPARE(p.list->count(), 5);
    QCOMPARE(p.rows(), p.expected());
    QVERIFY(p.shared.replaceMode);

    // A search without hits still drops the five earlier results, and says so with one message.
    p.shared.findText = QStringLiteral("nowhere");
    p.list->searchAgainAction()->trigger();
    QCOMPARE(p.list->count(), 0);
    QVERIFY(p.finds.GetListaMessaggi(p.docs.at(0)).isEmpty());
    QCOMPARE(p.notFoundMessages(QStringLiteral("nowhere")), 1);
}

// Covers a result that leads nowhere and one that opens a window, by double click and by the
// action.
void WdgFindListTest::goToRow()
{
    Panel p;
    QVERIFY(!p.list->goToRowAction()->isEnabled());
    // Built but not added to the fixture, so the program does not hold it: it plays a document
    // that has been closed.
    std::unique_ptr<KivCartella> stranger = book(QStringLiteral("Stranger")).build();
    p.finds.Aggiungi(TipoMessaggio(
        QStringLiteral("closed"), QString(), stranger.get(), stranger->GetTabDati(100), 1, 10));
    p.add(1, 3);
    QCOMPARE(p.list->count(), 2);
    // Added rows do not become current by themselves, so the action has no row to go to yet.
    QVERIFY(!p.list->goToRowAction()->isEnabled());
    QSignalSpy doubleClicks(p.list.get(), &QListWidget::itemDoubleClicked);
    const QPoint at = p.list->visualItemRect(p.list->item(0)).center();
    // The click makes row 0 current, which enables the action; the double click is then delivered
    // once, yet no window opens for the closed document.
    QTest::mouseClick(p.list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(p.list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(doubleClicks.count(), 1);
    QVERIFY(p.f.area->subWindowList().isEmpty());
    QVERIFY(p.list->goToRowAction()->isEnabled());

    p.list->setCurrentRow(1);
    p.list->goToRowAction()->trigger();
    KivDataWindow* window = p.f.manager->currentKivWindow();
    QVERIFY(window);
    QCOMPARE(window->GetKivCartella(), p.docs.at(1));
    // Table 100, row 3, column 10: the very cell stored by add(1, 3).
    QVERIFY(window->IsCurrentPosition(100, 3, 10));
}

// The signal is emitted by hand and the store keeps its results, so the rows are compared with an
// earlier copy and not with expected().
void WdgFindListTest::deletedResultsLeaveTheirRows()
{
    Panel p;
    for (int row = 0; row < 5; ++row)
        p.add(0, row);
    p.list->setCurrentRow(3);
    const QStringList before = p.rows();
    // An id that no row carries must change nothing.
    emit p.finds.MessageDeleted(987654321ULL);
    QCOMPARE(p.rows(), before);
    const qulonglong second = p.list->item(1)->data(WdgFindList::IdRole).toULongLong();
    emit p.finds.MessageDeleted(second);
    QCOMPARE(p.list->count(), 4);
    // The row number is kept, not the result: after row 1 goes, number 3 stands for the result
    // that was at 4.
    QCOMPARE(p.list->currentRow(), 3);
    QVERIFY(!p.rows().contains(before.at(1)));

    // The current last result deleted: no row is left current.
    const qulonglong last = p.list->item(3)->data(WdgFindList::IdRole).toULongLong();
    emit p.finds.MessageDeleted(last);
    QCOMPARE(p.list->count(), 3);
    QCOMPARE(p.list->currentRow(), -1);
    QVERIFY(!p.list->goToRowAction()->isEnabled());
}

void WdgFindListTest::copyPutsTheSelectedLines()
{
    Panel p;
    for (int row = 0; row < 4; ++row)
        p.add(2, row);
    p.list->item(0)->setSelected(true);
    p.list->item(1)->setSelected(true);
    // Row 2 is skipped so that the selection has a gap, which the copied text must respect.
    p.list->item(3)->setSelected(true);
    QApplication::clipboard()->clear();
    QTest::keySequence(p.list.get(), QKeySequence::Copy);
    const QStringList rows = p.rows();
    // Lines come in row order and each ends with a newline, the last one too.
    QCOMPARE(QApplication::clipboard()->text(),
        rows.at(0) + QLatin1Char('\n') + rows.at(1) + QLatin1Char('\n') + rows.at(3)
            + QLatin1Char('\n'));
    QCOMPARE(p.list->copyAction()->text(), QStringLiteral("Copy"));
}

// Random results, deletions, clearings and filter switches: every added
// result gets a row, a deleted one loses it, and a rebuild shows the stored
// results of the filter (none without one); the current row stays valid.
void WdgFindListTest::randomSequencesKeepTheRowsOfTheList()
{
    Panel p;
    // A fixed seed makes each run repeat the same sequence, so a failure can be reproduced.
    QRandomGenerator random(92);
    QList<qulonglong> expected;
    // Model of a rebuild: the ids stored for the filter, in order, or nothing without a filter.
    // Results whose deletion was merely signalled are still stored and come back here.
    const auto rebuild = [&p, &expected]() {
        expected.clear();
        if (KivCartella* filtro = p.list->filtroCartella())
            for (const auto& entry : p.finds.GetListaMessaggiConId(filtro))
                expected.append(entry.first);
    };
    // Gone before `expected`: the store says it is cleared when it goes too.
    QObject listening;
    // Clearing makes the panel rebuild, even when the cleared document is not the filter's, so the
    // model follows the same signal.
    QObject::connect(&p.finds, &FindMgr::MessagesCleared, &listening, rebuild);
    for (int step = 0; step < 600; ++step) {
        const int doc = int(random.bounded(3));
        switch (random.bounded(7)) {
        case 0:
        case 1:
        case 2:
            p.add(doc, int(random.bounded(5)));
            // The newest result is last in the store, which gives its id without asking the panel.
            // It is expected whatever the filter.
            expected.append(p.finds.GetListaMessaggiConId(nullptr).last().first);
            break;
        case 3:
            if (p.list->count() > 0) {
                const int r = int(random.bounded(p.list->count()));
                const qulonglong id = p.list->item(r)->data(WdgFindList::IdRole).toULongLong();
                expected.removeAll(id);
                emit p.finds.MessageDeleted(id);
            }
            break;
        case 4:
            if (random.bounded(4) == 0)
                p.finds.ClearList(random.bounded(2) ? p.docs.at(doc) : nullptr);
            break;
        case 5: {
            KivCartella* nuovo = random.bounded(4) == 0 ? nullptr : p.docs.at(doc);
            // Read before the filter is set. Choosing the same filter again does not rebuild, so
            // rows of other documents stay and the model must stay too.
            const bool cambia = nuovo != p.list->filtroCartella();
            p.list->setFiltroCartella(nuovo);
            if (cambia)
                rebuild();
            break;
        }
        case 6:
            if (p.list->count() > 0)
                p.list->setCurrentRow(int(random.bounded(p.list->count())));
            break;
        }
        QList<qulonglong> shown;
        for (int r = 0; r < p.list->count(); ++r)
            shown.append(p.list->item(r)->data(WdgFindList::IdRole).toULongLong());
        // Compares ids and their order after each step, so a failure points at the step that
        // caused it.
        QCOMPARE(shown, expected);
        QVERIFY(p.list->currentRow() >= -1 && p.list->currentRow() < p.list->count());
    }
    // A set filter makes expected() comparable, and the explicit rebuild covers the case where
    // document 0 was the filter already.
    p.list->setFiltroCartella(p.docs.at(0));
    p.list->aggiorna();
    QCOMPARE(p.rows(), p.expected());
}

KIVARA_REGISTER_TEST(WdgFindListTest)
#include "tst_wdgfindlist.moc"
