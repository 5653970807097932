/*
 * Covers a timesheet opened in two ways. One test reads a saved document through the manager,
 * creates the time series, types into the journal and checks what the engine normalises and
 * recalculates. The other starts the program's services and the main window and opens a file
 * through the menu entry. The first depends on a fixed current date, set before the fixture and
 * the document exist; the second on the order in which services, folder and window are set up and
 * taken down.
 */
#include "base/models/kivtablemodel.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/outsidetempfolder.h"
#include "devtools/testregistry.h"
#include "kivapp/flex/ftimesheet.h"
#include "system/cdate.h"
#include "system/cstart.h"
#include "system/ctime.h"
#include "system/ctimecounter.h"
#include "tests/support/documentfile.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/windowfixture.h"
#include "ui/kivapp/flex/ftimesheetwindow.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/tableview/kivunitview.h"
#include "ui/tableview/tabdatiview.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using T = FTimesheet;

namespace {

// Holds the program's current date for as long as it lives. The destructor passes a null date,
// also when a failed check leaves the test early, so the fixed day does not reach the next test.
struct Today
{
    explicit Today(const QDate& date) { CDate::SetTodayForTest(date); }
    ~Today() { CDate::SetTodayForTest(QDate()); }
};

// Types through the view's model as an editor does. It adds no rows: the row must exist, otherwise
// the index is invalid and the result is false.
bool typeCell(FTimesheetWindow* window, KDTabDati* table, int row, int ncd, const QString& text)
{
    TabDatiView* view = window->ShowKivDataUnit(table, row, ncd);
    if (!view)
        return false;
    KivTableModel* model = view->GetKivTableModel();
    const QModelIndex index = model->indexNcd(row, ncd);
    return index.isValid() && model->setData(index, text, Qt::EditRole);
}

} // namespace

class FTimesheetWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void opensFromFileOpen();
    void fileOpensInItsWindowAndItsCommandsWork();
};

void FTimesheetWindowTest::fileOpensInItsWindowAndItsCommandsWork()
{
    // Declared before the fixture, so the date is set when the documents are made and is given
    // back only after the fixture is gone.
    Today today(QDate(2017, 5, 10));
    WindowFixture f;
    const QString path = QDir(f.docs).filePath(QStringLiteral("hours.ac2"));
    {
        std::unique_ptr<KivCartella> document
            = DocumentBuilder(CartellaAppDes(400, 600, 100)).programEngine().build();
        QVERIFY(document);
        QVERIFY(writeDocumentFile(*document, path));
    }
    KivCartella* document = f.mgr->LeggiDaFile(path, QString(), false, false, false, false, false);
    QVERIFY(document);
    auto* window = qobject_cast<FTimesheetWindow*>(f.manager->showKivWindow(document));
    QVERIFY(window);
    QCOMPARE(window->CurrentKivUnitView()->GetKivDataUnit()->GetId(), T::idJournal);
    const QList<QMenu*> menus = window->GetApplicationMenus();
    QCOMPARE(menus.size(), 1);
    const QList<QAction*> actions = menus.first()->actions();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("&Report1..."));
    // Enabled, and doing nothing (below).
    QVERIFY(actions.at(0)->isEnabled());
    QCOMPARE(actions.at(1)->text(), QStringLiteral("&Create time series..."));
    QCOMPARE(actions.at(2)->text(), QStringLiteral("&Recheck all..."));
    QCOMPARE(actions.at(2)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_9));

    FTimesheet* engine = window->GetFTimesheet();
    KDTabDati* journal = engine->GetJournal();
    RigaList* rows = journal->GetRigheMap(RigaList::ListaBase);
    const int before = rows->count();
    actions.at(0)->trigger();
    QCOMPARE(rows->count(), before);
    actions.at(1)->trigger();
    // An exact count, which holds for the date fixed above.
    QCOMPARE(rows->count(), before + 403);

    int monday = -1;
    int saturday = -1;
    // The journal stores dates as year, month and day without separators. In the week of 10 May
    // 2017, Monday is 20170508 and Saturday 20170513.
    for (int i = 0; i < rows->count(); ++i) {
        const QString date = rows->at(i)->CampoDatiGetString(T::ncdDate);
        if (date == QLatin1String("20170508"))
            monday = i;
        if (date == QLatin1String("20170513"))
            saturday = i;
    }
    // Rejects -1 for a date not found, and also row 0.
    QVERIFY(monday > 0 && saturday > 0);
    QVERIFY(typeCell(window, journal, monday, T::ncdDueType, QStringLiteral("gs")));
    QVERIFY(typeCell(window, journal, monday, T::ncdDueDay, QStringLiteral("8")));
    QVERIFY(typeCell(window, journal, monday, T::ncdStart1, QStringLiteral("8:30:45")));
    // The integer division drops the seconds: 3725 becomes 62 minutes and so 3720. It is read
    // before the dot is typed, which the engine replaces with the current time.
    const QString now = CTimeCounter::fromSeconds(CTime::toSeconds(CTime::OraAdesso()) / 60 * 60);
    QVERIFY(typeCell(window, journal, monday, T::ncdStop1, QStringLiteral(".")));
    QVERIFY(typeCell(window, journal, saturday, T::ncdDayType, QStringLiteral("w0")));
    const TipoRiga* m = rows->at(monday);
    QCOMPARE(m->CampoDatiGetString(T::ncdDueType), QStringLiteral("GS"));
    QCOMPARE(m->CampoDatiGetString(T::ncdStart1), QStringLiteral("8:30"));
    const QString stop = m->CampoDatiGetString(T::ncdStop1);
    // The minute may change between reading the clock and typing the dot, so the next minute is
    // accepted too.
    QVERIFY2(stop == now || stop == CTimeCounter::fromSeconds(CTimeCounter::toSeconds(now) + 60),
        qPrintable(stop));
    QCOMPARE(rows->at(saturday)->CampoDatiGetString(T::ncdDayType), QStringLiteral("W0"));
    // Every edit ends with the full recalculation.
    QCOMPARE(rows->at(saturday + 7)->CampoDatiGetString(T::ncdDayType), QStringLiteral("(0)"));
    // Only Monday's row was typed, yet the row after it must show the same due day.
    QCOMPARE(rows->at(monday + 1)->CampoDatiGetString(T::ncdDueDay),
        m->CampoDatiGetString(T::ncdDueDay));
    QVERIFY(!m->CampoDatiGetString(T::ncdDifference).isEmpty());

    // The typed edits are over by now, so the one signal counted belongs to the recheck entry.
    QSignalSpy changes(window, &KivDataWindow::currentChanged);
    actions.at(2)->trigger();
    QCOMPARE(changes.count(), 1);
}

// As a user does it: File > Open of the main window and the file's name.
void FTimesheetWindowTest::opensFromFileOpen()
{
    CStart start;
    ToolMgr::Start();
    // Both are set right after Start and before the main window is built.
    ToolMgr::impostazioniBase->CheckForProgramUpdate = false;
    ToolMgr::msgMgr->SetMsgDisplay(false);
    {
        // The inner block ends before Stop, and the window, declared after the folder, goes first:
        // it closes while its file and the services still exist.
        OutsideTempFolder folder;
        const QString path = QDir(folder.path()).filePath(QStringLiteral("opened.ac2"));
        {
            std::unique_ptr<KivCartella> document
                = DocumentBuilder(CartellaAppDes(400, 600, 100)).programEngine().build();
            QVERIFY(document);
            QVERIFY(writeDocumentFile(*document, path));
        }
        kiv80 window;
        window.createUi();
        QAction* open = nullptr;
        // The entry is found by its text among the window's actions, since the test has no member
        // to reach it by.
        for (QAction* action : window.findChildren<QAction*>())
            if (action->text() == QLatin1String("&Open..."))
                open = action;
        QVERIFY(open);
        // Set up before the trigger, because the dialog runs its own event loop inside it.
        answerFileDialogs(&window, { path }, 1);
        open->trigger();
        // Retries while events are processed, so a window that appears after trigger() has
        // returned is still found.
        QTRY_VERIFY(window.currentKivWindow());
        QVERIFY(qobject_cast<FTimesheetWindow*>(window.currentKivWindow()));
        const QList<QMenu*> menus = window.currentKivWindow()->GetApplicationMenus();
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus.first()->title(), QStringLiteral("Utilities&1"));
    }
    ToolMgr::Stop();
}

KIVARA_REGISTER_TEST(FTimesheetWindowTest)
#include "tst_ftimesheetwindow.moc"
