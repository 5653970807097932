// The messages panel driven offscreen on a real message list and real
// document windows.
#include "base/app/pr2app.h"
#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "platform/objcbridge.h"
#include "portal/kivaraportal.h"
#include "tests/support/deploymentsettings.h"
#include "tests/support/testengine.h"
#include "tests/support/windowfixture.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/panels/wdgmessagelist.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QImage>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QScrollBar>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

// At namespace scope because the beep hook is a plain function and cannot carry a counter of its
// own.
int beeps = 0;
void countBeep()
{
    ++beeps;
}

// Counts the beeps of the test.
struct BeepCounter
{
    // Starts from zero, so beeps from earlier tests do not count.
    BeepCounter()
    {
        beeps = 0;
        ObjCBridge::setBeep(&countBeep);
    }
    // Takes the hook out again when the test leaves its scope, also after a failed check that
    // returns early.
    ~BeepCounter() { ObjCBridge::setBeep(nullptr); }
};

// Stands for the browser: keeps the addresses the help opens.
class BrowserRecorder : public QObject
{
    Q_OBJECT
public slots:
    // Has to remain a slot with this name: QDesktopServices finds it through the meta-object by
    // the string "open".
    void open(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

// Shared by the engines of all documents, so a test that reads it sets it to zero first.
int rechecks = 0;

// Replaces the full recalculation with a count, so the test sees the request without any checking
// being done.
class RecheckEngine : public TestEngine
{
public:
    using TestEngine::TestEngine;
    void RicalcolaTutto() override { ++rechecks; }
};

// Five rows in column 10 of table 100, as "Book0 0" to "Book0 4". Documents built from it get a
// RecheckEngine from the factory below.
DocumentBuilder book(const QString& name)
{
    DocumentBuilder builder;
    builder.systemKeys().table(100, QStringLiteral("Items"));
    for (int i = 0; i < 5; ++i)
        builder.row({ { 10, QStringLiteral("%1 %2").arg(name).arg(i) } });
    builder.engine([](KivCartella* c, const OpzioniCreaCartella& o) -> KivAction* {
        return new RecheckEngine(c, o);
    });
    return builder;
}

// Three open documents, a real message list out of test mode (so that it
// can be cleared), no message dialog and no sound.
struct Panel
{
    Panel()
    {
        f.messages.SetTestMode(false);
        f.messages.SetSuonoOn(false);
        // Registered before the widget is created, so that the panel can follow the long
        // operations that the tests start on it.
        managers.set(&wait);
        // Saved, so that each has a name to show.
        for (int i = 0; i < 3; ++i) {
            docs.append(f.add(book(QStringLiteral("Book%1").arg(i))));
            QVERIFY(
                docs.last()->SalvaInFile(f.doc(QStringLiteral("Book%1.ac2").arg(i)), false, false));
        }
        list = std::make_unique<WdgMessageList>();
        // Low enough that 40 rows need scrolling, which the tests on position and remembered rows
        // depend on.
        list->resize(400, 120);
        list->show();
    }

    KDTabDati* table(int doc) const { return docs.at(doc)->GetTabDati(100); }
    // A negative number stands for a message without a document, called loose in these tests.
    void add(const QString& text, int doc)
    {
        f.messages.Aggiungi(text, doc < 0 ? nullptr : docs.at(doc));
    }
    // The texts as displayed, with the document's name if the panel put it there.
    QStringList rows() const
    {
        QStringList out;
        for (int r = 0; r < list->count(); ++r)
            out.append(list->item(r)->text());
        return out;
    }
    // What the panel must show: the stored messages of the filter, oldest
    // first, with the document's name only without a filter.
    QStringList expected() const
    {
        QStringList out;
        KivCartella* filtro = list->filtroCartella();
        for (const TipoMessaggio& m : f.messages.GetListaMessaggi(filtro))
            out.append(m.FormattaMessaggio(filtro == nullptr, false));
        return out;
    }

    WindowFixture f;
    // Outlives the registration and the widget, which are declared after it and so are destroyed
    // earlier.
    WaitTool wait;
    ScopedManagers managers;
    QList<KivCartella*> docs;
    std::unique_ptr<WdgMessageList> list;
};

// A double click as the window system delivers it: a click, then the
// second press as a double click.
void doubleClick(QListWidget* list, int row)
{
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

class WdgMessageListTest : public QObject
{
    Q_OBJECT

private slots:
    void withoutFilterRowsNameTheirDocument();
    void clearAllRemovesTheFilterDocumentsMessages_data();
    void clearAllRemovesTheFilterDocumentsMessages();
    void anotherDocumentsMessageShowsAfterSwitching();
    void theRowOfEachDocumentIsRemembered_data();
    void theRowOfEachDocumentIsRemembered();
    void theSameDocumentAgainKeepsTheList();
    void aNewMessageLeavesTheViewWhereItIs();
    void deletedMessagesLeaveTheirRows();
    void nothingChangesWhileALongOperationRuns();
    void aBurstOfMessagesSignalsTheCountOnce();
    void testModeStopsFollowingTheList();
    void helpLinkOnlyWithAHelpTopic();
    void goToRowOpensTheCell();
    void goToRowNeedsACurrentRow();
    void recheckAsksTheDocumentsEngine();
    void copyPutsTheSelectedLines();
    void randomSequencesKeepTheRowsOfTheList();
};

// Compares the two formats: with no filter each row of a document names it, and a message without
// a document shows its bare text.
void WdgMessageListTest::withoutFilterRowsNameTheirDocument()
{
    Panel p;
    p.add(QStringLiteral("first"), 0);
    p.add(QStringLiteral("second"), 1);
    p.add(QStringLiteral("loose"), -1);
    QCOMPARE(p.list->count(), 3);
    QCOMPARE(p.rows(), p.expected());
    QVERIFY(p.rows().at(0).contains(QStringLiteral("Book0")));
    QVERIFY(p.rows().at(1).contains(QStringLiteral("Book1")));
    QCOMPARE(p.rows().at(2), QStringLiteral("loose"));

    // Filtered, the rows no longer repeat the document's name.
    p.list->setFiltroCartella(p.docs.at(0));
    QCOMPARE(p.rows(), p.expected());
    QCOMPARE(p.list->count(), 1);
    QVERIFY(!p.rows().at(0).contains(QStringLiteral("Book0")));
}

// Without a filter the action removes the messages that have no document, here c and e, and keeps
// those of the documents. With document 0 as filter it removes a0 and d0 and keeps the loose ones.
void WdgMessageListTest::clearAllRemovesTheFilterDocumentsMessages_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("no filter: the loose ones") << -1 << QStringList { "a0", "b1", "d0" };
    QTest::newRow("a document: its own") << 0 << QStringList { "b1", "c", "e" };
}

void WdgMessageListTest::clearAllRemovesTheFilterDocumentsMessages()
{
    QFETCH(int, filter);
    QFETCH(QStringList, left);
    Panel p;
    p.add(QStringLiteral("a0"), 0);
    p.add(QStringLiteral("b1"), 1);
    p.add(QStringLiteral("c"), -1);
    p.add(QStringLiteral("d0"), 0);
    p.add(QStringLiteral("e"), -1);
    p.list->setFiltroCartella(filter < 0 ? nullptr : p.docs.at(filter));
    p.list->clearAction()->trigger();
    QStringList stored;
    // Reads the raw text from the store, so the check does not depend on how the panel formats its
    // rows.
    for (const TipoMessaggio& m : p.f.messages.GetListaMessaggi())
        stored.append(m.testo);
    QCOMPARE(stored, left);
    QCOMPARE(p.rows(), p.expected());
}

// While document 0 is the filter, a message of document 1 gets no row but is stored; the switch
// rebuilds from the store and brings it up.
void WdgMessageListTest::anotherDocumentsMessageShowsAfterSwitching()
{
    Panel p;
    p.list->setFiltroCartella(p.docs.at(0));
    p.add(QStringLiteral("other"), 1);
    QCOMPARE(p.list->count(), 0);
    p.add(QStringLiteral("mine"), 0);
    QCOMPARE(p.rows(), QStringList { QStringLiteral("mine") });
    p.list->setFiltroCartella(p.docs.at(1));
    QCOMPARE(p.rows(), QStringList { QStringLiteral("other") });
}

// The column "visible" is the row that must be in view on return: two below the current one,
// limited to the last. With current row 7, 30 rows give 9, 9 rows give 8, and 8 rows give 7.
void WdgMessageListTest::theRowOfEachDocumentIsRemembered_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("visible");
    QTest::newRow("two rows below") << 30 << 7 << 9;
    QTest::newRow("one row below") << 9 << 7 << 8;
    QTest::newRow("the last row") << 8 << 7 << 7;
}

void WdgMessageListTest::theRowOfEachDocumentIsRemembered()
{
    QFETCH(int, rows);
    QFETCH(int, current);
    QFETCH(int, visible);
    Panel p;
    for (int i = 0; i < rows; ++i)
        p.add(QStringLiteral("m%1").arg(i), 0);
    // A longer second list, left at its end, so that the scroll position differs and must be set
    // anew on return.
    for (int i = 0; i < 40; ++i)
        p.add(QStringLiteral("n%1").arg(i), 1);
    p.list->setFiltroCartella(p.docs.at(0));
    p.list->setCurrentRow(current);
    p.list->setFiltroCartella(p.docs.at(1));
    p.list->setCurrentRow(39);
    p.list->scrollToBottom();
    p.list->setFiltroCartella(p.docs.at(0));
    QCOMPARE(p.list->currentRow(), current);
    const QRect shown = p.list->viewport()->rect();
    // The rectangle must lie wholly inside the viewport; a row cut off at the edge fails.
    QVERIFY(shown.contains(p.list->visualItemRect(p.list->item(visible))));
    // The second document got its row back too.
    p.list->setFiltroCartella(p.docs.at(1));
    QCOMPARE(p.list->currentRow(), 39);
    // A document left without a current row gets none.
    p.list->setCurrentRow(-1);
    // Goes by way of a third document because setting the same filter again does nothing; this
    // makes the panel store the state of document 1 and load it back.
    p.list->setFiltroCartella(p.docs.at(2));
    p.list->setFiltroCartella(p.docs.at(1));
    QCOMPARE(p.list->currentRow(), -1);
}

// A user reading older messages is not moved to the end by new ones.
void WdgMessageListTest::aNewMessageLeavesTheViewWhereItIs()
{
    Panel p;
    for (int i = 0; i < 40; ++i)
        p.add(QStringLiteral("m%1").arg(i), 0);
    p.list->setFiltroCartella(p.docs.at(0));
    p.list->scrollToTop();
    // The position is read instead of assumed, then compared after the additions.
    const int top = p.list->verticalScrollBar()->value();
    p.add(QStringLiteral("newest"), 0);
    p.add(QStringLiteral("elsewhere"), 1);
    // 40 rows and the newest one; the message of document 1 is filtered out and adds none.
    QCOMPARE(p.list->count(), 41);
    QCOMPARE(p.list->verticalScrollBar()->value(), top);
    QVERIFY(p.list->viewport()->rect().contains(p.list->visualItemRect(p.list->item(0))));
}

// Setting the current filter again must return early. A rebuild would show as a model reset and as
// the loss of the current row.
void WdgMessageListTest::theSameDocumentAgainKeepsTheList()
{
    Panel p;
    for (int i = 0; i < 6; ++i)
        p.add(QStringLiteral("m%1").arg(i), 0);
    p.list->setFiltroCartella(p.docs.at(0));
    p.list->setCurrentRow(3);
    QListWidgetItem* first = p.list->item(0);
    // Created after the first filter change, so it counts resets of the second call and nothing
    // earlier.
    QSignalSpy resets(p.list->model(), &QAbstractItemModel::modelReset);
    p.list->setFiltroCartella(p.docs.at(0));
    QCOMPARE(resets.count(), 0);
    QCOMPARE(p.list->item(0), first);
    QCOMPARE(p.list->currentRow(), 3);
}

// Two messages for each of five table rows, so one clearing has to take out two lines and leave
// the rest in order.
void WdgMessageListTest::deletedMessagesLeaveTheirRows()
{
    Panel p;
    KDTabDati* table = p.table(0);
    for (int row = 0; row < 5; ++row) {
        p.f.messages.Aggiungi(QStringLiteral("row %1").arg(row), table, row, 10);
        p.f.messages.Aggiungi(QStringLiteral("row %1 again").arg(row), table, row, 10);
    }
    p.list->setFiltroCartella(p.docs.at(0));
    QCOMPARE(p.list->count(), 10);
    p.list->setCurrentRow(6);
    const QStringList before = p.rows();

    // An unknown id leaves the rows and the current row as they were.
    emit p.f.messages.MessageDeleted(987654321ULL);
    QCOMPARE(p.rows(), before);
    QCOMPARE(p.list->currentRow(), 6);

    // The two messages of table row 1 go; the current row number stays.
    p.f.messages.ClearList(p.docs.at(0), table, 1);
    QCOMPARE(p.rows(), p.expected());
    QCOMPARE(p.list->count(), 8);
    QCOMPARE(p.list->currentRow(), 6);
}

// During a long operation the panel holds its rows still, then catches up with a single rebuild
// instead of one update per message.
void WdgMessageListTest::nothingChangesWhileALongOperationRuns()
{
    Panel p;
    KDTabDati* table = p.table(0);
    p.f.messages.Aggiungi(QStringLiteral("before"), table, 0, 10);
    QCOMPARE(p.list->count(), 1);
    const QStringList before = p.rows();
    QSignalSpy resets(p.list->model(), &QAbstractItemModel::modelReset);
    p.wait.Start(QStringLiteral("Checking"), 10);
    QVERIFY(p.list->updatesBlocked());
    for (int i = 0; i < 50; ++i)
        p.add(QStringLiteral("during %1").arg(i), 0);
    // Removes "before", which is tied to table row 0; the messages added in the loop have no table
    // row and stay.
    p.f.messages.ClearList(p.docs.at(0), table, 0);
    // Even an explicit refresh must wait for the end of the operation.
    p.list->aggiorna();
    QCOMPARE(p.rows(), before);
    QCOMPARE(resets.count(), 0);
    p.wait.Stop();
    QVERIFY(!p.list->updatesBlocked());
    QCOMPARE(resets.count(), 1);
    // One message before and 50 during, less the cleared one, leave 50.
    QCOMPARE(p.list->count(), 50);
    QCOMPARE(p.rows(), p.expected());
    // Resuming without a block does nothing.
    QMetaObject::invokeMethod(p.list.get(), "riprendiAggiornamenti");
    QCOMPARE(resets.count(), 1);
}

// The count signal is delayed and merged: 20 additions in a row give one signal, sent once the
// event loop runs.
void WdgMessageListTest::aBurstOfMessagesSignalsTheCountOnce()
{
    Panel p;
    QSignalSpy counts(p.list.get(), &WdgMessageList::messageCountChanged);
    // Lets a signal still pending from the set-up go out, so that clear() drops it and it is not
    // taken for one of the burst.
    QTest::qWait(300);
    counts.clear();
    for (int i = 0; i < 20; ++i)
        p.add(QStringLiteral("m%1").arg(i), 0);
    // Nothing may be sent during the loop itself; the wait below runs the event loop.
    QCOMPARE(counts.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(counts.count(), 1, 2000);
    // Waits on after the first signal, to catch a second one that comes late.
    QTest::qWait(300);
    QCOMPARE(counts.count(), 1);
}

// In test mode the store goes on changing while the panel stands still; leaving the mode rebuilds
// it.
void WdgMessageListTest::testModeStopsFollowingTheList()
{
    Panel p;
    p.add(QStringLiteral("one"), 0);
    p.f.messages.SetTestMode(true);
    p.add(QStringLiteral("two"), 0);
    p.f.messages.ClearList(true);
    // Still the row of "one": neither the addition of "two" nor the clearing reached the panel.
    QCOMPARE(p.list->count(), 1);
    p.add(QStringLiteral("three"), 0);
    p.f.messages.SetTestMode(false);
    // The clearing took "one" and "two" from the store, so the rebuild finds "three" alone. The
    // count is 1 as before, which is why the text is checked too.
    QCOMPARE(p.list->count(), 1);
    QVERIFY(p.list->item(0)->text().endsWith(QStringLiteral("three")));
    p.add(QStringLiteral("four"), 0);
    QCOMPARE(p.rows(), p.expected());
}

// Follows the help link from the stored topic to the drawn icon, then to the address opened by a
// click or by openHelp().
void WdgMessageListTest::helpLinkOnlyWithAHelpTopic()
{
    Panel p;
    // The cast gives the null pointer its type, which picks the overload that takes a document.
    p.f.messages.Aggiungi(QStringLiteral("MyHelp::Topic"), QStringLiteral("with help"), QString(),
        static_cast<KivCartella*>(nullptr));
    p.add(QStringLiteral("without help"), -1);
    QCOMPARE(p.list->item(0)->data(WdgMessageList::HelpIdRole).toString(),
        QStringLiteral("MyHelp::Topic"));
    QVERIFY(p.list->item(1)->data(WdgMessageList::HelpIdRole).toString().isEmpty());
    auto* delegate = qobject_cast<MessageItemDelegate*>(p.list->itemDelegate());
    QVERIFY(delegate);

    // Asks the delegate where the link belongs, with the geometry and font the view uses for that
    // row. It is asked for a row without a topic too, to check that the place is blank.
    const auto linkRect = [&](int row) {
        QStyleOptionViewItem option;
        option.initFrom(p.list->viewport());
        option.rect = p.list->visualItemRect(p.list->item(row));
        option.font = p.list->font();
        return delegate->helpRect(option, p.list->model()->index(row, 0));
    };

    // The link is drawn after the text of the row with a topic only, once
    // the view has laid its rows out.
    p.list->doItemsLayout();
    const QImage shown = p.list->viewport()->grab().toImage();
    // True when each pixel has the colour of the top left one, that is, when nothing is drawn
    // there. The rectangle is cut to the image first, as pixels outside it cannot be read.
    const auto plain = [&shown](const QRect& rect) {
        const QRect inside = rect & shown.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x) {
                if (shown.pixel(x, y) != shown.pixel(inside.topLeft()))
                    return false;
            }
        }
        return true;
    };
    QVERIFY(!plain(linkRect(0)));
    QVERIFY(plain(linkRect(1)));
    // What is drawn is the program's own help icon.
    const QImage icon
        = Pr2App::GetActionIcons(QLatin1String("help")).pixmap(QSize(12, 12)).toImage();
    QVERIFY(!icon.isNull());
    // Colours to look for in the panel. Partly transparent pixels are left out since they blend
    // with what lies beneath, and white since it can be the background.
    QSet<QRgb> iconColours;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            if (qAlpha(icon.pixel(x, y)) == 255 && icon.pixel(x, y) != qRgb(255, 255, 255))
                iconColours.insert(icon.pixel(x, y));
        }
    }
    // With no colours to look for, the count further down would be zero for the wrong reason.
    QVERIFY(!iconColours.isEmpty());
    const QRect link = linkRect(0) & shown.rect();
    int iconPixels = 0;
    for (int y = link.top(); y <= link.bottom(); ++y) {
        for (int x = link.left(); x <= link.right(); ++x)
            iconPixels += iconColours.contains(shown.pixel(x, y)) ? 1 : 0;
    }
    // Asks for more than ten matching pixels, so a few chance matches are not enough, yet the
    // drawing need not equal the icon pixel by pixel.
    QVERIFY(iconPixels > 10);

    // The help page of a topic opens in the browser through the portal.
    const DeploymentSettings portal(
        QStringLiteral("PortalAddress"), QStringLiteral("https://portal.example/k/"));
    QVERIFY(KivaraPortal::Instance());
    BrowserRecorder browser;
    // Sends https addresses to the recorder, so no real browser starts.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "open");
    // Declared after the recorder and so run before its destruction; the handler must not outlive
    // the object it calls.
    const auto unset
        = qScopeGuard([]() { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); });
    BeepCounter counter;
    QVERIFY(!p.list->openHelp()); // no current row: nothing, no beep
    QCOMPARE(beeps, 0);
    // The row without a topic comes first, so the list of addresses must still be empty then; row
    // 0 afterwards adds the first one.
    for (int row : { 1, 0 }) {
        QTest::mouseClick(
            p.list->viewport(), Qt::LeftButton, Qt::NoModifier, linkRect(row).center());
        QCOMPARE(p.list->currentRow(), row);
        // The link of a row with a topic asks for the help; elsewhere
        // nothing happens.
        QCOMPARE(browser.urls.size(), row == 0 ? 1 : 0);
        QCOMPARE(beeps, 0);
    }
    // The topic appears in lower case in the address: MyHelp::Topic becomes myhelp::topic.
    QVERIFY(browser.urls.first().path().endsWith(QStringLiteral("/topic/myhelp::topic")));
    // The click left row 0 current, so the direct call opens the same topic a second time.
    QVERIFY(p.list->openHelp());
    QCOMPARE(browser.urls.size(), 2);
    p.list->setCurrentRow(1);
    // Without a topic the help beeps and declines.
    QVERIFY(!p.list->openHelp());
    QCOMPARE(beeps, 1);
    QCOMPARE(browser.urls.size(), 2);
}

// Tries three messages, from the one that leads nowhere to the one that leads to an exact cell;
// the count of windows grows from 0 to 1 to 2.
void WdgMessageListTest::goToRowOpensTheCell()
{
    Panel p;
    KDTabDati* table = p.table(1);
    p.f.messages.Aggiungi(QStringLiteral("cell"), table, 3, 10);
    // A table of a document the program does not hold stands for a
    // deleted one.
    std::unique_ptr<KivCartella> stranger = book(QStringLiteral("Stranger")).build();
    // The document is held but the table is not its own, so the panel can still open the
    // document's window.
    TipoMessaggio deletedTable(
        QStringLiteral("gone table"), QString(), p.docs.at(2), stranger->GetTabDati(100), 2, 10);
    p.f.messages.Aggiungi(deletedTable);
    // Neither document nor table is held by the program, so there is nothing to open.
    TipoMessaggio closedDocument(QStringLiteral("gone document"), QString(), stranger.get(),
        stranger->GetTabDati(100), 2, 10);
    p.f.messages.Aggiungi(closedDocument);
    QCOMPARE(p.list->count(), 3);

    p.list->setCurrentRow(2);
    p.list->goToRowAction()->trigger();
    QVERIFY(p.f.area->subWindowList().isEmpty());

    p.list->setCurrentRow(1);
    p.list->goToRowAction()->trigger();
    QCOMPARE(p.f.area->subWindowList().size(), 1);
    KivDataWindow* window = p.f.manager->currentKivWindow();
    QVERIFY(window);
    QCOMPARE(window->GetKivCartella(), p.docs.at(2));

    // The double click must do what the action does, and for a table that still exists it also
    // moves to the cell: table 100, row 3, column 10.
    doubleClick(p.list.get(), 0);
    QCOMPARE(p.f.area->subWindowList().size(), 2);
    window = p.f.manager->currentKivWindow();
    QVERIFY(window);
    QCOMPARE(window->GetKivCartella(), p.docs.at(1));
    QVERIFY(window->IsCurrentPosition(100, 3, 10));
}

// The two actions that work on a row follow the current row; the order of the menu is checked as
// well.
void WdgMessageListTest::goToRowNeedsACurrentRow()
{
    Panel p;
    QVERIFY(!p.list->goToRowAction()->isEnabled());
    QVERIFY(!p.list->helpAction()->isEnabled());
    p.add(QStringLiteral("one"), 0);
    p.list->setCurrentRow(0);
    QVERIFY(p.list->goToRowAction()->isEnabled());
    QVERIFY(p.list->helpAction()->isEnabled());
    const QList<QAction*> menu = p.list->actions();
    QStringList texts;
    for (const QAction* action : menu)
        texts.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    // Compares texts and order together, with "-" for the separator.
    QCOMPARE(texts,
        (QStringList { "Go to row", "Open user's guide", "-", "Recheck", "Copy", "Clear all" }));
    // With this policy Qt builds the context menu from the widget's own actions, so the list above
    // is what the user sees.
    QCOMPARE(p.list->contextMenuPolicy(), Qt::ActionsContextMenu);
}

// The request goes to the engine of the filter's document. With no filter there is no engine to
// ask and the count stays at 0.
void WdgMessageListTest::recheckAsksTheDocumentsEngine()
{
    Panel p;
    rechecks = 0;
    // A new panel has the action enabled although no filter is set; triggering it has no effect.
    // Setting the filter back to none, as at the end, disables it.
    QVERIFY(p.list->ricontrollaAction()->isEnabled());
    p.list->ricontrollaAction()->trigger();
    QCOMPARE(rechecks, 0);
    p.list->setFiltroCartella(p.docs.at(0));
    QVERIFY(p.list->ricontrollaAction()->isEnabled());
    p.list->ricontrollaAction()->trigger();
    QCOMPARE(rechecks, 1);
    p.list->setFiltroCartella(nullptr);
    QVERIFY(!p.list->ricontrollaAction()->isEnabled());
}

void WdgMessageListTest::copyPutsTheSelectedLines()
{
    Panel p;
    // Messages without a document show their bare text, so the expected clipboard can be written
    // out in full.
    for (int i = 0; i < 5; ++i)
        p.add(QStringLiteral("line %1").arg(i), -1);
    p.list->setFocus();
    p.list->item(1)->setSelected(true);
    p.list->item(2)->setSelected(true);
    p.list->item(4)->setSelected(true);
    // Emptied before each of the two copies, so neither check can pass on text left from earlier.
    QApplication::clipboard()->clear();
    p.list->copyAction()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("line 1\nline 2\nline 4\n"));
    QApplication::clipboard()->clear();
    QTest::keySequence(p.list.get(), QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("line 1\nline 2\nline 4\n"));
    // Other keys keep moving through the list.
    p.list->setCurrentRow(0);
    // The panel handles the copy keys itself; the arrow must still reach the list's normal
    // handling and move from row 0 to 1.
    QTest::keyClick(p.list.get(), Qt::Key_Down);
    QCOMPARE(p.list->currentRow(), 1);
}

// Random additions, deletions, clearings, filter switches and long
// operations: the rows are always the list's messages of the filter, in
// order, with a valid current row.
void WdgMessageListTest::randomSequencesKeepTheRowsOfTheList()
{
    Panel p;
    QRandomGenerator random(92);
    for (int step = 0; step < 600; ++step) {
        // Gives -1 to 2: the three documents, and -1 for a message without a document or for no
        // filter, depending on the case.
        const int doc = int(random.bounded(4)) - 1;
        switch (random.bounded(9)) {
        case 0:
        case 1:
        case 2:
            p.add(QStringLiteral("m%1").arg(step), doc);
            break;
        case 3:
            // Table rows are drawn from 0 to 2, so the clearings of the next case often meet
            // messages to remove.
            if (doc >= 0)
                p.f.messages.Aggiungi(
                    QStringLiteral("cell %1").arg(step), p.table(doc), int(random.bounded(3)), 10);
            break;
        case 4:
            if (doc >= 0)
                p.f.messages.ClearList(p.docs.at(doc), p.table(doc), int(random.bounded(3)));
            break;
        case 5:
            // Runs in one of four draws, so that the list has time to grow between clearings.
            if (random.bounded(4) == 0)
                p.list->clearAction()->trigger();
            break;
        case 6:
            p.list->setFiltroCartella(doc < 0 ? nullptr : p.docs.at(doc));
            break;
        case 7:
            // Starts or ends a long operation, so additions, clearings and filter changes also
            // fall while the panel is held.
            if (p.wait.Running())
                p.wait.Stop();
            else
                p.wait.Start(QStringLiteral("Long"), 3);
            break;
        case 8:
            if (p.list->count() > 0)
                p.list->setCurrentRow(int(random.bounded(p.list->count())));
            break;
        }
        // During a long operation the panel may show older rows than the store, so the comparison
        // waits until it has ended.
        if (!p.wait.Running())
            QCOMPARE(p.rows(), p.expected());
        // The current row must be valid at each step, also while updates are held.
        QVERIFY(p.list->currentRow() >= -1 && p.list->currentRow() < p.list->count());
    }
    // The last step may leave an operation running; ending it lets the panel catch up before the
    // final comparison.
    if (p.wait.Running())
        p.wait.Stop();
    QCOMPARE(p.rows(), p.expected());
}

KIVARA_REGISTER_TEST(WdgMessageListTest)
#include "tst_wdgmessagelist.moc"
