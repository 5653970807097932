/*
 * Drives the real main window through its widgets, actions, slots and synthetic events, and checks
 * what comes out in menus, tabs, status bar, stored settings and open documents. A test first
 * starts the program's managers with a Program object, then builds a window with makeWindow, and
 * since locals die in reverse order the window goes before the managers it uses. Settings, message
 * list, wait service and document manager are reached through ToolMgr and are shared by window and
 * test. Modal dialogs block the call that opens them, so their answers are armed beforehand.
 * Events and deferred deletions are pumped by hand where a check depends on them.
 */
#include "base/document/ipreferiti.h"
#include "base/document/parametridlgxml.h"
#include "base/models/kivtablemodel.h"
#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/storiaundo.h"
#include "cloud/filedownloader.h"
#include "devtools/outsidetempfolder.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/riassuntoiva_parametri.h"
#include "kivapp/contbase/statements/contprosp1.h"
#include "kivapp/filtri/scriptobjects/scriptfilter.h"
#include "platform/objcbridge.h"
#include "portal/kivaraportal.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "system/cstart.h"
#include "system/languagedll.h"
#include "tests/support/addonfiles.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"
#include "tests/support/filedialoganswer.h"
#include "tests/support/localhttpsserver.h"
#include "tests/support/modalanswer.h"
#include "tests/support/regionalsetup.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/dialogs/dlginputboxlista.h"
#include "ui/documentwindow/filtertools.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/kivapp/contbase/prospbasewindow.h"
#include "ui/mainwindow/kiv80.h"
#include "ui/mainwindow/screencapture.h"
#include "ui/panels/wdgmessagelist.h"
#include "ui/panels/wdgoutput.h"
#include "ui/report/dlgprintpreview2.h"
#include "ui/tableview/tabdatiview.h"
#include "ui/widgets/kivtableview.h"
#include "ui/widgets/kivtabwidget.h"
#include "ui/widgets/wdgprogress.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMimeDatabase>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QSplitter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

// A progress service on a clock the test moves.
class SteppedWaitTool : public WaitTool
{
public:
    qint64 now = 0;

protected:
    // Takes the place of the base class's clock, so the service's elapsed times and estimates
    // follow the milliseconds a test adds to now, without real waiting.
    qint64 clockMs() const override { return now; }
};

// The key sits in the group of the general settings. Program writes it before the managers start,
// and savedState checks that a new window takes its geometry, maximised state and pane sizes from
// it.
QString mainWindowKey()
{
    return ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::General)
        + QStringLiteral("/MainWindow");
}

// One store object for the whole process, built at the first call from the program's own
// organisation and application names, so that it addresses the same user settings as the program.
// It caches, so tests call sync() to push their values out or to see what the program wrote.
QSettings& settingsStore()
{
    static QSettings store(QSettings::NativeFormat, QSettings::UserScope,
        CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
    return store;
}

// The program's managers for one test, on the stored "MainWindow" value given.
class Program
{
public:
    // Writes the stored value first, then starts the managers, then fixes the few settings the
    // tests count on. A test makes its window only after this has returned.
    explicit Program(const QString& mainWindow = QString())
    {
        // Null and empty differ here: a null string, the default argument, removes the key, while
        // an empty string that is not null is stored as a value of its own.
        if (mainWindow.isNull())
            settingsStore().remove(mainWindowKey());
        else
            settingsStore().setValue(mainWindowKey(), mainWindow);
        // The value has to be in the store before anything of the program reads it.
        settingsStore().sync();
        // impostazioniBase is used right below, so the managers have to be running by then.
        ToolMgr::Start();
        // These three override what the user's settings may hold, so a test starts from known
        // values: no update check, a kept list of recent files, and a zoom of 120, which is slider
        // position 100 and the value Ctrl+0 returns to.
        ToolMgr::impostazioniBase->CheckForProgramUpdate = false;
        ToolMgr::impostazioniBase->RecentUsedFileList = true;
        ToolMgr::impostazioniBase->Zoom = 120;
    }
    // The body runs before the member start is destroyed, so the managers stop while the start
    // object still exists. Windows have to be gone by then, which holds when they are declared
    // after the Program.
    ~Program() { ToolMgr::Stop(); }

private:
    // As a member it is constructed before the constructor's body, and so before ToolMgr::Start().
    CStart start;
};

// Searches all descendants of the window, not just one menu, and returns the first action whose
// text matches exactly, mnemonic ampersand and dots included: "Save" does not find "&Save".
// Returns null when none matches, so a renamed action shows up as a null pointer in the calling
// test.
QAction* actionNamed(const QWidget& window, const QString& text)
{
    const QList<QAction*> actions = window.findChildren<QAction*>();
    for (QAction* action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Turns a menu into a list that can be compared in one go, with "|" for a separator. Visibility is
// not looked at, so hidden actions are listed too, and two separators around a hidden or empty
// block appear as two "|" in a row.
QStringList texts(const QList<QAction*>& actions)
{
    QStringList list;
    for (const QAction* action : actions)
        list << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return list;
}

// Looks at the bar's own actions only, not at submenus. The result is null both when no title
// matches and when the matching action carries no menu. Since menus are rebuilt at run time, tests
// call it again instead of relying on an older answer.
QMenu* menuTitled(QMenuBar* bar, const QString& title)
{
    const QList<QAction*> actions = bar->actions();
    for (QAction* action : actions) {
        if (action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// Construction and createUi are two steps, and the widgets that tests look up by name are expected
// after the second. The window is returned hidden: a test that needs focus, layout or shortcuts
// from the keyboard has to show it itself.
std::unique_ptr<kiv80> makeWindow()
{
    auto window = std::make_unique<kiv80>();
    window->createUi();
    return window;
}

// Plays a complete drop: the drag enters, then the data is dropped at the same point. Both events
// are delivered synchronously, so the window's handlers have returned when this does, though work
// they queued or downloads they began may still be pending.
void dropUrls(kiv80& window, const QList<QUrl>& urls)
{
    // The events keep only a pointer to the data, so it has to outlive both of them.
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and runs a test once for each
// row of the slot named like it with _data added. A failing QCOMPARE or QVERIFY returns from the
// function it stands in, so cleanup that must happen even then belongs in a destructor or a scope
// guard, not at the end of a test.
class Kiv80Test : public QObject
{
    Q_OBJECT

private slots:
    void widgetTree();
    void savedState_data();
    void savedState();
    void customColorsGoThroughTheColourDialog();
    void menusWithoutDocument();
    void startPageOnly();
    void slotsWithoutCallers();
    void previewWindowFollowsThePreview();
    void zoomSlider_data();
    void zoomSlider();
    void zoomCommands_data();
    void zoomCommands();
    void zoomFieldAndWheel();
    void messagesTab();
    void debugOutputTab();
    void progressDelay_data();
    void progressDelay();
    void canceledOperation();
    void anAddonThatFailsEndsAsFailed();
    void finishedOperationNamesTheCommand();
    void statusMessageWaitsForDisplayOff();
    void recentFilesMenu();
    void favoritesFromDialogInReverseOrder();
    void favoritesMenuOnlyWithMarkedCompositions();
    void documentBuiltInMemoryShows_data();
    void documentBuiltInMemoryShows();
    void resourceCollectionIsCompiled();
    void compileCancelledAtOverwrite();
    void namesThatAreNoDocuments_data();
    void namesThatAreNoDocuments();
    void dropsThatOpenNothing();
    void droppedLinksGoThroughTheDownloader();
    void aDropOpensItsOwnDownloadOnly();
    void anAppTheManagerRefusesLeavesItOpen();
    void desktopEntryAndFileType();
    void screenshotToolWritesPreviewOfActiveDocument();
    void recheckAccountingRunsFromShiftF9();
    void ctrlShift9RunsTheRecheckOfTheWindowThatBindsIt();
    void aRowTypedFasterThanAPersonArrivesWhole_data();
    void aRowTypedFasterThanAPersonArrivesWhole();
    void portalPagesWithoutAPortalBeepOnce_data();
    void portalPagesWithoutAPortalBeepOnce();
};

// Fixes the object names, slots and tab order that the other tests, and outside callers, look
// things up by. Renaming one of these widgets makes findChild return null elsewhere.
void Kiv80Test::widgetTree()
{
    Program program;
    auto window = makeWindow();
    QCOMPARE(window->objectName(), QStringLiteral("kiv80"));
    for (const char* name : { "centralWidget", "splitter", "mdiArea", "tabWidget", "tabInfo",
             "infoWidget", "mainToolBar", "cellEditBar", "statusBar", "menuBar" })
        QVERIFY2(window->findChild<QWidget*>(QLatin1String(name)), name);
    // Drops are to be handled by the window itself. A central widget that accepted them as well
    // would be offered the events first, being the widget under the pointer.
    QVERIFY(window->acceptDrops());
    QVERIFY(!window->centralWidget()->acceptDrops());
    // Other parts reach the routing of a file name and the showing of a
    // document as slots.
    for (const char* slot : { "open(QString)", "openFileReadOnly(QString)",
             "showKivCartella(KivCartella*)", "showKivCartella(KivCartella*,int,int,int)" })
        QVERIFY2(window->metaObject()->indexOfSlot(slot) >= 0, slot);
    auto* tabs = window->findChild<KivTabWidget*>(QStringLiteral("tabWidget"));
    QCOMPARE(tabs->tabPosition(), QTabWidget::South);
    // The first two tabs have fixed positions: messagesTab reads index 1, and the debug output tab
    // is expected at index 2, after them.
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Info"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Messages"));
    QCOMPARE(window->windowTitle(), CProgrVersion::GetCaptionName());
    QCOMPARE(
        window->findChild<QSplitter*>(QStringLiteral("splitter"))->orientation(), Qt::Vertical);
}

// The stored text is a maximised flag, then left, top, right and bottom, then two pane sizes.
// Right and bottom are inclusive as in QRect: from 10 to 809 is a width of 809 - 10 + 1 = 800, and
// from 20 to 619 a height of 600. An empty splitter list means that the row makes no claim about
// the panes' proportion.
void Kiv80Test::savedState_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QList<int>>("splitter");
    // An invalid rectangle: as without a stored value.
    const QRect form;
    QTest::newRow("maximised with sizes")
        << "1 10 20 809 619 300 120" << QRect(10, 20, 800, 600) << true << QList<int> { 300, 120 };
    // A size of 0 gives no usable proportion between the panes, so only the rectangle is expected
    // to be taken over.
    QTest::newRow("a zero size") << "0 10 20 409 319 0 120" << QRect(10, 20, 400, 300) << false
                                 << QList<int>();
    QTest::newRow("one size") << "0 10 20 409 319 300" << QRect(10, 20, 400, 300) << false
                              << QList<int>();
    // The whole value is set aside, not just the rectangle: the flag says maximised, and still the
    // window is expected in its normal state.
    QTest::newRow("off every screen")
        << "1 90000 90000 90799 90599" << form << false << QList<int>();
    // What is no number reads as 0: maximised, with no rectangle.
    QTest::newRow("not numbers") << "1 a b c d" << form << true << QList<int>();
    QTest::newRow("empty") << "" << form << false << QList<int>();
}

// Stores the row's text, builds a window from it and compares geometry, state and pane proportion.
// The state is read before the window is shown, the panes after it, because a splitter has its
// real sizes only once it is laid out.
void Kiv80Test::savedState()
{
    QFETCH(QString, stored);
    QFETCH(QRect, geometry);
    QFETCH(bool, maximized);
    QFETCH(QList<int>, splitter);
    Program program(stored);
    auto window = makeWindow();
    // The default QRect of a row is invalid, which marks the cases where no stored rectangle is to
    // be applied.
    if (geometry.isValid()) {
        QCOMPARE(window->geometry(), geometry);
    } else {
        // Without an expected rectangle there is no figure to compare with, so a second window
        // made from the same stored value supplies the size.
        QCOMPARE(window->size(), makeWindow()->size());
        // The stored left edge of the row off every screen is 90000; a window placed there could
        // not be seen.
        QVERIFY(window->geometry().left() < 90000);
    }
    // windowState is a set of flags, so the one bit is masked out and turned into a bool for the
    // comparison.
    QCOMPARE(bool(window->windowState() & Qt::WindowMaximized), maximized);
    // The panes keep the stored proportion once the window is laid out.
    window->show();
    auto* split = window->findChild<QSplitter*>(QStringLiteral("splitter"));
    const QList<int> sizes = split->sizes();
    QCOMPARE(sizes.size(), 2);
    if (!splitter.isEmpty()) {
        // Proportions are compared, not pixels, since the window's height need not match the sum
        // of the stored sizes. 300 and 120 give 2.5, so the laid-out panes may have a ratio
        // between 2.3 and 2.7.
        const double stored = double(splitter.at(0)) / splitter.at(1);
        QVERIFY2(qAbs(double(sizes.at(0)) / sizes.at(1) - stored) < 0.2,
            qPrintable(QStringLiteral("%1 %2").arg(sizes.at(0)).arg(sizes.at(1))));
    }
}

// The stored custom colours are the colour dialog's at start, and what the
// user picked there is stored at the end.
void Kiv80Test::customColorsGoThroughTheColourDialog()
{
    const QString key = ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::General)
        + QStringLiteral("/CustomColors");
    QStringList stored;
    // Sixteen distinct colours, where the red part tells the position: index 3 has red 30 and
    // index 15 has red 150. A shifted or shortened list would therefore be noticed.
    for (int i = 0; i < 16; ++i)
        stored << QColor(i * 10, 20, 30).name();
    settingsStore().setValue(key, stored);
    settingsStore().sync();
    {
        // The inner block ends the Program as well, so that what is written on closing the window
        // and on stopping the managers is complete before the store is read again.
        Program program;
        auto window = makeWindow();
        QCOMPARE(QColorDialog::customColor(3), QColor(30, 20, 30));
        QCOMPARE(QColorDialog::customColor(15), QColor(150, 20, 30));
        // Custom colours are static in QColorDialog and belong to the whole process, so this is
        // the same as a user's pick in the dialog, without opening one.
        QColorDialog::setCustomColor(5, QColor(QStringLiteral("#abcdef")));
        // The window is destroyed while the managers still run, as in a normal end of the program.
        window.reset();
    }
    settingsStore().sync();
    const QStringList written = settingsStore().value(key).toStringList();
    // Index 5 must carry the new colour and index 3 the old one: the list is written back whole,
    // with just the changed place different.
    QCOMPARE(written.size(), 16);
    QCOMPARE(written.at(5), QStringLiteral("#abcdef"));
    QCOMPARE(written.at(3), QColor(30, 20, 30).name());
    // The key lives in the user settings, beyond this test, so it is taken out again for the tests
    // that follow.
    settingsStore().remove(key);
    settingsStore().sync();
}

// Checks the menus as they stand with no document open: which entries exist, and which of them can
// be used. Menus filled on demand are empty or out of date until aboutToShow has been emitted,
// which a real click would do.
void Kiv80Test::menusWithoutDocument()
{
    Program program;
    auto window = makeWindow();
    QMenuBar* bar = window->menuBar();
    QCOMPARE(
        texts(bar->actions()), QStringList({ "&File", "&Tools", "&Apps", "&Window", "&Help" }));
    QMenu* file = menuTitled(bar, QStringLiteral("&File"));
    // Emitting the signal by hand has the File menu built without showing a popup, which would
    // wait for the user.
    emit file->aboutToShow();
    QCOMPARE(texts(file->actions()),
        QStringList({ "&New...", "&Open...", "&Close", "Close &all", "|", "&Save", "Save &as...",
            "Sa&ve all", "|", "|", "Recent files", "&Favorite files", "|", "E&xit" }));
    QMenu* tools = menuTitled(bar, QStringLiteral("&Tools"));
    emit tools->aboutToShow();
    QCOMPARE(texts(tools->actions()), QStringList({ "&Program options..." }));
    QMenu* help = menuTitled(bar, QStringLiteral("&Help"));
    const QStringList helpTexts = texts(help->actions());
    // The first six entries are fixed texts. The seventh contains the program's name, so it is
    // checked by its beginning only.
    QCOMPARE(helpTexts.mid(0, 6),
        QStringList({ "&User's guide", "&Keyboard shortcuts", "|", "&Check for updates...",
            "&Support center", "|" }));
    QCOMPARE(helpTexts.size(), 7);
    QVERIFY(helpTexts.last().startsWith(QLatin1String("&About ")));
    // The tool bar's button for available updates says what it shows.
    const QString name = helpTexts.last().mid(7);
    QStringList tips;
    for (QAction* action : window->findChildren<QAction*>())
        tips << action->toolTip();
    QVERIFY2(
        tips.contains(QStringLiteral("Show available updates for %1").arg(name)), qPrintable(name));

    // Without the recent files kept, the File menu has no submenu for them.
    ToolMgr::impostazioniBase->RecentUsedFileList = false;
    // The setting takes effect when the menu is next built, so the signal has to be emitted again
    // after changing it.
    emit file->aboutToShow();
    QVERIFY(!texts(file->actions()).contains(QStringLiteral("Recent files")));
    ToolMgr::impostazioniBase->RecentUsedFileList = true;

    // With nothing to undo or redo the two commands stay in place under their "No ..." texts,
    // disabled, instead of disappearing.
    QAction* undo = actionNamed(*window, QStringLiteral("No undo"));
    QVERIFY(undo && !undo->isEnabled());
    QAction* redo = actionNamed(*window, QStringLiteral("No redo"));
    QVERIFY(redo && !redo->isEnabled());
    // Commands that need a document have to exist and be disabled; a missing action fails the test
    // just as an enabled one does.
    for (const char* text : { "&Save", "Save &as...", "Sa&ve all", "Bold", "&Close", "Close &all",
             "Cut", "Find...", "&Print...", "&Open file location" }) {
        QAction* action = actionNamed(*window, QLatin1String(text));
        QVERIFY2(action && !action->isEnabled(), text);
    }
    // The counterpart: what makes sense without a document must stay usable, otherwise none could
    // be opened or created.
    for (const char* text : { "&New...", "&Open...", "E&xit", "&Program options..." }) {
        QAction* action = actionNamed(*window, QLatin1String(text));
        QVERIFY2(action && action->isEnabled(), text);
    }
    QCOMPARE(window->findChild<QSlider*>(QStringLiteral("zoomSlider"))->isEnabled(), false);
}

// Calls two slots by name through the meta-object, since no action or connection used here leads
// to them. A slot that has been renamed or removed makes invokeMethod return false, which the
// compiler could not have told.
void Kiv80Test::slotsWithoutCallers()
{
    Program program;
    auto window = makeWindow();
    QStringList seen;
    // The message box runs its own event loop inside the slot, so the answer has to be queued
    // before the call. The timer of 0 ms then fires within that loop, when the box is the active
    // modal widget, and done() lets the slot return.
    QTimer::singleShot(0, [&seen]() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen << box->windowTitle() << box->text();
            box->done(QMessageBox::Ok);
        }
    });
    QVERIFY(QMetaObject::invokeMethod(window.get(), "notImplemented"));
    // An empty list here would mean that no message box was up when the timer fired.
    QCOMPARE(seen, QStringList({ "Information", "This function is not yet implemented" }));

    // The main window's slot fits the application font to the screen.
    const QFont before = QApplication::font();
    // Setting an invalid QVariant removes the dynamic property. That it is valid again after the
    // call proves that the slot has run and worked it out anew.
    qApp->setProperty("isSmallScreen", QVariant());
    QVERIFY(QMetaObject::invokeMethod(window.get(), "verifyScreenSize"));
    QVERIFY(qApp->property("isSmallScreen").isValid());
    // The application font is shared by all windows of the process, so the one from before is put
    // back for later tests.
    QApplication::setFont(before);
}

// Shows the start page alone and follows it from opening to closing: one subwindow, the window
// title, the commands allowed and the entry in the Window menu.
void Kiv80Test::startPageOnly()
{
    Program program;
    auto window = makeWindow();
    window->show();
    window->showStartPageWindow(true);
    // Asked for a second time, the page that is already open must be used again; a second one
    // would make the count below 2.
    window->showStartPageWindow(true);
    auto* area = window->findChild<QMdiArea*>(QStringLiteral("mdiArea"));
    QCOMPARE(area->subWindowList().size(), 1);
    QVERIFY(area->activeSubWindow());
    QVERIFY(area->activeSubWindow()->isMaximized());
    QCOMPARE(
        window->windowTitle(), CProgrVersion::GetCaptionName() + QStringLiteral(" - [Start page]"));
    // The start page can be closed like a document window, but it has nothing to save, cut or
    // print, which the next list checks.
    QVERIFY(actionNamed(*window, QStringLiteral("&Close"))->isEnabled());
    QVERIFY(actionNamed(*window, QStringLiteral("Close &all"))->isEnabled());
    for (const char* text : { "&Save", "Cut", "&Print...", "File &info", "&New window" })
        QVERIFY2(!actionNamed(*window, QLatin1String(text))->isEnabled(), text);
    // The Window menu offers the start page only while it is closed.
    QMenu* windows = menuTitled(window->menuBar(), QStringLiteral("&Window"));
    emit windows->aboutToShow();
    QVERIFY(!actionNamed(*window, QStringLiteral("&Start page"))->isVisible());
    area->closeAllSubWindows();
    // Objects given to deleteLater wait for an event loop, and none is running between the lines
    // of a test. Sending the deferred deletions by hand has the closed subwindow really gone
    // before the menu is asked again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    emit windows->aboutToShow();
    QVERIFY(actionNamed(*window, QStringLiteral("&Start page"))->isVisible());
    QCOMPARE(window->windowTitle(), CProgrVersion::GetCaptionName());
}

// Follows the Window menu's entry for the print preview, which belongs to no document window and
// is a single window shared by the program.
void Kiv80Test::previewWindowFollowsThePreview()
{
    Program program;
    auto window = makeWindow();
    window->show();
    QMenu* windows = menuTitled(window->menuBar(), QStringLiteral("&Window"));
    QAction* previewWindow = actionNamed(*window, QStringLiteral("&Preview window"));
    // The entry is brought up to date when the menu opens, so its state is read after the signal,
    // here and once the preview exists.
    emit windows->aboutToShow();
    QVERIFY(!previewWindow->isEnabled());

    // A small report made by hand is enough, so no document has to be opened to get a preview.
    auto document = QSharedPointer<Report::DocumentNode>::create();
    document->AddParagraph(QStringLiteral("Shown"), QString());
    DlgPrintPreview2* preview = DlgPrintPreview2::showPreview(
        document, QSharedPointer<Report::CssStyleSheet>::create(), QString());
    emit windows->aboutToShow();
    QVERIFY(previewWindow->isEnabled());
    // Hidden is not closed: the preview still exists, and triggering the entry has to bring the
    // same window back.
    preview->hide();
    previewWindow->trigger();
    QVERIFY(preview->isVisible());

    // Closing the program closes the preview first.
    QVERIFY(window->close());
    // The static pointer must already be cleared when close() returns, before the deferred
    // deletion of the window is sent below.
    QVERIFY(!DlgPrintPreview2::getPreview());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The slider is not linear over its whole length. The figures fit zoom = slider + 20 up to
// position 100, and 3.75 % for each further position above it: 80 gives 100, 120 gives 120 + 20 *
// 3.75 = 195, and 180 gives 120 + 80 * 3.75 = 420.
void Kiv80Test::zoomSlider_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("slider");
    QTest::newRow("100") << 100 << 80;
    QTest::newRow("120") << 120 << 100;
    QTest::newRow("195") << 195 << 120;
    QTest::newRow("420") << 420 << 180;
    QTest::newRow("40") << 40 << 20;
}

// Tests the two conversions as plain static functions first, then that a window opened with a
// stored zoom sets its slider from it.
void Kiv80Test::zoomSlider()
{
    QFETCH(int, zoom);
    QFETCH(int, slider);
    QCOMPARE(kiv80::zoomToSliderValue(zoom), slider);
    // One position above 100 adds 3.75, and 123.75 is cut to 123. Because of this cutting, going
    // to a zoom and back may land one position lower.
    QCOMPARE(kiv80::sliderValueToZoom(101), 123);
    QCOMPARE(kiv80::sliderValueToZoom(20), 40);
    QCOMPARE(kiv80::sliderValueToZoom(180), 420);

    // Showing a zoom moves the slider without changing the zoom.
    Program program;
    // The row of 420 tests the conversion alone; for the window it is limited to 400, the highest
    // zoom the commands reach.
    ToolMgr::impostazioniBase->Zoom = qMin(zoom, 400);
    auto window = makeWindow();
    QCOMPARE(window->findChild<QSlider*>(QStringLiteral("zoomSlider"))->value(),
        kiv80::zoomToSliderValue(qMin(zoom, 400)));
    // Moving a slider emits its change signal. Were that taken for a user's move, the rounded
    // value would overwrite the stored zoom.
    QCOMPARE(ToolMgr::impostazioniBase->Zoom, qMin(zoom, 400));
}

// The commands go to the next multiple of 20, not by a fixed amount: from 110 up is 120 and down
// is 100, while from 100 up is a full step to 120. At the ends, 20 and 400, a further step changes
// nothing.
void Kiv80Test::zoomCommands_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("result");
    QTest::newRow("110 up") << 110 << "Zoom +" << 120;
    QTest::newRow("100 up") << 100 << "Zoom +" << 120;
    QTest::newRow("110 down") << 110 << "Zoom -" << 100;
    QTest::newRow("120 down") << 120 << "Zoom -" << 100;
    QTest::newRow("20 down") << 20 << "Zoom -" << 20;
    QTest::newRow("400 up") << 400 << "Zoom +" << 400;
}

// The zoom commands follow a document window; here they are switched on by hand.
void Kiv80Test::zoomCommands()
{
    QFETCH(int, start);
    QFETCH(QString, command);
    QFETCH(int, result);
    Program program;
    auto window = makeWindow();
    // The zoom is set after the window was built, so the command has to start from the setting and
    // not from what the window remembered.
    ToolMgr::impostazioniBase->Zoom = start;
    QAction* action = actionNamed(*window, command);
    QVERIFY(action);
    // A disabled action ignores trigger(), and without a document the command is disabled.
    action->setEnabled(true);
    action->trigger();
    QCOMPARE(ToolMgr::impostazioniBase->Zoom, result);
    QString shown = window->findChild<QLineEdit*>(QStringLiteral("zoomEdit"))->text();
    // The field shows a percent sign, which is removed along with spaces before the number is
    // compared.
    QCOMPARE(shown.remove(QLatin1Char('%')).trimmed().toInt(), result);
}

// Takes the other ways to change the zoom in one run, typed value, slider, wheel and key, with
// each step starting from the zoom the one before has left.
void Kiv80Test::zoomFieldAndWheel()
{
    Program program;
    auto window = makeWindow();
    auto* field = window->findChild<QLineEdit*>(QStringLiteral("zoomEdit"));
    auto* slider = window->findChild<QSlider*>(QStringLiteral("zoomSlider"));
    field->setText(QStringLiteral("150"));
    // setText does not emit editingFinished, the signal Enter or a loss of focus would give, so it
    // is sent by hand.
    emit field->editingFinished();
    QCOMPARE(ToolMgr::impostazioniBase->Zoom, 150);
    field->setText(QStringLiteral("5"));
    emit field->editingFinished();
    // A typed value below the range is raised to the lowest zoom, 20, instead of being refused.
    QCOMPARE(ToolMgr::impostazioniBase->Zoom, 20);

    slider->setValue(100);
    QCOMPARE(ToolMgr::impostazioniBase->Zoom, 120);
    // The slider is set back from the zoom it gave.
    slider->setValue(101);
    QCOMPARE(ToolMgr::impostazioniBase->Zoom, 123);
    // 123 is three above 120, less than the 3.75 of one position, so the slider falls back to 100
    // while the zoom stays at 123.
    QCOMPARE(slider->value(), 100);
    // An angle of 120 is one notch of a usual wheel. The Control modifier makes it a zoom; the
    // event goes straight to the window.
    QWheelEvent up(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
        Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window.get(), &up);
    // One page up gives 110, that is 157 %, shown again as 109.
    QCOMPARE(ToolMgr::impostazioniBase->Zoom, 157);
    QCOMPARE(slider->value(), kiv80::zoomToSliderValue(157));
    // Zoom 157 lies 37 above 120, and 37 / 3.75 is 9.87, which is cut to 9 and so gives 109.
    QCOMPARE(slider->value(), 109);

    // Ctrl+0 anywhere in the program goes back to 120 %.
    QTest::keyClick(field, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(ToolMgr::impostazioniBase->Zoom, 120);
    QCOMPARE(slider->value(), 100);

    // A mainly sideways turn takes its direction from the sideways part: to
    // the left is down.
    QWheelEvent left(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(-120, 30), Qt::NoButton,
        Qt::ControlModifier, Qt::NoScrollPhase, false);
    // The event has 120 to the left and 30 upwards. Taken by the smaller upward part it would
    // raise the zoom; taken by the larger one it goes a page of 10 down, from 100 to 90, which is
    // a zoom of 110.
    QApplication::sendEvent(window.get(), &left);
    QCOMPARE(slider->value(), kiv80::zoomToSliderValue(kiv80::sliderValueToZoom(90)));
    QVERIFY(ToolMgr::impostazioniBase->Zoom < 120);
}

// Adds messages that belong to no document and follows the count in the tab's label up to 3 and
// back to none.
void Kiv80Test::messagesTab()
{
    Program program;
    auto window = makeWindow();
    // With the display on, a message is shown in a box of its own, which would hold up the test.
    ToolMgr::msgMgr->SetMsgDisplay(false);
    auto* tabs = window->findChild<KivTabWidget*>(QStringLiteral("tabWidget"));
    for (int i = 0; i < 3; ++i)
        ToolMgr::msgMgr->Aggiungi(QStringLiteral("message %1").arg(i), nullptr);
    // The label follows a burst of messages once, shortly after it.
    QTRY_COMPARE(tabs->tabText(1), QStringLiteral("Messages (3)"));
    auto* list = window->findChild<WdgMessageList*>();
    QCOMPARE(list->count(), 3);
    // Without a document window the panel's "Clear all" removes the
    // messages of no document.
    list->clearAction()->trigger();
    QTRY_COMPARE(tabs->tabText(1), QStringLiteral("Messages"));
    QCOMPARE(list->count(), 0);
}

// Opens the panel for debug output, feeds it through Qt's own logging functions and checks that
// the tab counts the lines and marks a warning.
void Kiv80Test::debugOutputTab()
{
    Program program;
    auto window = makeWindow();
    ToolMgr::msgMgr->SetMsgDisplay(false);
    auto* tabs = window->findChild<KivTabWidget*>(QStringLiteral("tabWidget"));
    ToolMgr::msgMgr->ShowDebugWindow(true);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(2), QStringLiteral("Debug output"));
    // The panel shows the program's Qt log: at the debug level a debug
    // message, then a warning that marks the tab.
    auto* output = window->findChild<WdgOutput*>();
    QVERIFY(output);
    // The panel filters by level; at this level a plain qDebug line is expected to be taken up and
    // counted as well.
    output->levelDebugAction()->trigger();
    qDebug("trace");
    QCOMPARE(tabs->tabText(2), QStringLiteral("Debug output (1)"));
    // A debug line raises the count but sets no icon, so the icon further down can come from the
    // warning alone.
    QVERIFY(tabs->tabIcon(2).isNull());
    qWarning("careful");
    QCOMPARE(tabs->tabText(2), QStringLiteral("Debug output (2)"));
    QVERIFY(!tabs->tabIcon(2).isNull());
    QCOMPARE(output->toPlainText(), QStringLiteral("Debug: trace\nWarning: careful"));

    // Closing the tab drops the panel; asking again makes a new one.
    tabs->TabCloseRequested(tabs->widget(2));
    // Closing leaves the deletion of the panel to the event loop, so it is carried out here. The
    // panel asked for next is then a new one, and its label starts without a count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(tabs->count(), 2);
    ToolMgr::msgMgr->ShowDebugWindow(true);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(2), QStringLiteral("Debug output"));
}

// The delay depends on how long the whole operation is going to take: at 150 ms a step the ten
// steps need 1500 ms and the bar stays hidden, at 300 ms they need 3000 ms and it appears.
void Kiv80Test::progressDelay_data()
{
    QTest::addColumn<int>("stepMs");
    QTest::addColumn<bool>("shown");
    // Ten steps: 1.5 s in all with a short estimate, or 3 s.
    QTest::newRow("1.5 s") << 150 << false;
    QTest::newRow("3 s") << 300 << true;
}

// Replaces the program's wait service by one on a stepped clock, runs ten steps and notes whether
// the progress bar was visible at any of them.
void Kiv80Test::progressDelay()
{
    QFETCH(int, stepMs);
    QFETCH(bool, shown);
    Program program;
    SteppedWaitTool wait;
    WaitTool* previous = ToolMgr::waitTool;
    // The swap comes before the window is made, so that the window finds the stepped service when
    // it connects itself. The inner block ends the window's life while that service is still in
    // place, and the earlier one is put back after it.
    ToolMgr::waitTool = &wait;
    {
        auto window = makeWindow();
        ToolMgr::msgMgr->SetMsgDisplay(false);
        auto* progress = window->findChild<WdgProgress*>();
        QVERIFY(progress);
        bool everShown = false;
        wait.Start(QStringLiteral("Counting"), 10);
        for (int i = 0; i < 10; ++i) {
            // Time moves before the step is reported, so the first step already has a duration
            // from which the rest can be estimated.
            wait.now += stepMs;
            wait.Step();
            // No event loop runs in this loop, so a timer would not fire. The slot that decides
            // about showing the bar is called by name after each step instead.
            QMetaObject::invokeMethod(window.get(), "progressBarShowDelayed");
            // isVisibleTo asks whether the bar would be visible if the window were. The window is
            // not shown here, so isVisible would be false throughout.
            everShown = everShown || progress->isVisibleTo(window.get());
        }
        wait.Stop();
        QCOMPARE(everShown, shown);
        QVERIFY(!progress->isVisibleTo(window.get()));
        QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("'Counting' done."));

        // A second operation within the four seconds leaves the first text.
        wait.Start(QStringLiteral("Again"), 1);
        wait.Stop();
        QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("'Counting' done."));
    }
    ToolMgr::waitTool = previous;
}

// Cancelling only marks the operation; the text appears when Stop ends it, and then says
// "canceled" where it would have said "done".
void Kiv80Test::canceledOperation()
{
    Program program;
    auto window = makeWindow();
    ToolMgr::waitTool->Start(QStringLiteral("Long"), 10);
    ToolMgr::waitTool->Cancel();
    ToolMgr::waitTool->Stop();
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("'Long' canceled."));
}

// An import add-on that throws shows its message, and the status bar then
// says that its run failed; an add-on that ran says it is done.
void Kiv80Test::anAddonThatFailsEndsAsFailed()
{
    Program program;
    auto window = makeWindow();
    ToolMgr::msgMgr->SetMsgDisplay(false);
    QTemporaryDir dir;
    const QString importer = dir.filePath(QStringLiteral("import.js"));
    // Writes a small import add-on: the task makes it an import, the data source is a fixed path,
    // and exec does nothing but throw.
    QVERIFY(addonfiles::writeScript(importer, QStringLiteral("ch.test.import"),
        QStringLiteral("Import movements"),
        { { QStringLiteral("task"), QStringLiteral("import.transactions") },
            { QStringLiteral("inputdatasource"), QStringLiteral("fixedfilepath") } },
        QStringLiteral("function exec(inData) {\n"
                       "  throw new Error('No movements found in the file.');\n}\n")));
    // The handler holds the text by shared ownership, so it has a valid place to write to for as
    // long as it exists, whatever happens to this function.
    auto shown = std::make_shared<QString>();
    // The error box is modal and comes up inside Esegui, so its answer has to be prepared before
    // the add-on runs.
    answerEachModal(window.get(), 1, [shown](QWidget* modal, int) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            *shown = box->text();
        confirmModal(modal);
    });
    ScriptFilter failing(importer);
    // No document is given, and the failure comes back as false; the exception of the script does
    // not leave the call.
    QVERIFY(!FilterTools::Esegui(&failing, nullptr));
    QVERIFY2(shown->contains(QLatin1String("No movements found in the file.")), qPrintable(*shown));
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("'Import movements' failed."));

    // The next operation is done again: a fresh window shows it at once.
    window = makeWindow();
    const QString command = dir.filePath(QStringLiteral("command.js"));
    QVERIFY(addonfiles::writeScript(command, QStringLiteral("ch.test.command"),
        QStringLiteral("Command"), {}, QStringLiteral("function exec() { return ''; }")));
    ScriptFilter working(command);
    // The second add-on has no attributes and returns an empty text, which counts as a run without
    // failure.
    QVERIFY(FilterTools::Esegui(&working, nullptr));
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("'Command' done."));
}

// The status bar names every finished operation, an untitled one with its
// empty name, and the VAT report by the name part of its table's texts.
void Kiv80Test::finishedOperationNamesTheCommand()
{
    Program program;
    auto window = makeWindow();
    ToolMgr::msgMgr->SetMsgDisplay(false);
    const QString before = window->statusBar()->currentMessage();
    // An untitled operation is reported too, with nothing between the quotes, and is not passed
    // over.
    ToolMgr::waitTool->Start(QString(), 2);
    ToolMgr::waitTool->Stop();
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("'' done."));
    // That message keeps its 4 seconds there; a second window shows the next.
    window = makeWindow();

    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(100, 110, 100);
    o.lingua = QLocale(QStringLiteral("en_US"));
    auto book = DocumentBuilder(o).programEngine().build();
    // The builder may return null, and the cast gives null for an engine of another kind; both end
    // at the check below instead of in a bad call.
    auto* engine = book ? qobject_cast<ContBase*>(book->GetKivAction()) : nullptr;
    QVERIFY(engine);
    engine->FaiRiassuntoIva(RiassuntoIva_Parametri());
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("'VatReport' done."));
}

// The display switch decides where a message goes: while it is on, the status bar stays empty
// because the message has its box; with it off, the status bar carries the text.
void Kiv80Test::statusMessageWaitsForDisplayOff()
{
    Program program;
    auto window = makeWindow();
    ToolMgr::msgMgr->SetMsgDisplay(true);
    ToolMgr::msgMgr->Aggiungi(QStringLiteral("shown in its box"), nullptr);
    QVERIFY(window->statusBar()->currentMessage().isEmpty());
    ToolMgr::msgMgr->SetMsgDisplay(false);
    ToolMgr::msgMgr->Aggiungi(QStringLiteral("in the status bar"), nullptr);
    QVERIFY(window->statusBar()->currentMessage().contains(QStringLiteral("in the status bar")));
}

void Kiv80Test::recentFilesMenu()
{
    Program program;
    auto window = makeWindow();
    QMenu* file = menuTitled(window->menuBar(), QStringLiteral("&File"));
    // The submenu is created when the File menu opens, so it can be looked for only after this
    // signal.
    emit file->aboutToShow();
    QMenu* recent = nullptr;
    for (QAction* action : file->actions()) {
        if (action->text() == QLatin1String("Recent files"))
            recent = action->menu();
    }
    QVERIFY(recent);
    // List 0 holds the recent files; the favourites tests use list 2. It is emptied so that
    // entries from the user's settings do not count.
    ToolMgr::impostazioniBase->ListaFileUltimiUsati_Clear(0);
    emit recent->aboutToShow();
    QCOMPARE(texts(recent->actions()), QStringList({ "|", "&Clear list recent files" }));

    const QTemporaryDir dir;
    // Neither file is created. The menu lists names without asking the disk, and the missing file
    // is needed for the click further down.
    const QString a = dir.filePath(QStringLiteral("a.ac2"));
    const QString b = dir.filePath(QStringLiteral("b.ac2"));
    ToolMgr::impostazioniBase->ListaFileUltimiUsati_Add(0, a);
    ToolMgr::impostazioniBase->ListaFileUltimiUsati_Add(0, b);
    emit recent->aboutToShow();
    // The file added last stands first: a was added before b, so the menu shows b, then a.
    QCOMPARE(texts(recent->actions()), QStringList({ b, a, "|", "&Clear list recent files" }));

    // An entry whose file is gone goes to the document manager, which says so.
    ToolMgr::msgMgr->SetMsgDisplay(false);
    // Only the growth of the message list is checked, since earlier messages may be in it already.
    const int before = ToolMgr::msgMgr->GetListaMessaggi().size();
    recent->actions().at(0)->trigger();
    QVERIFY(ToolMgr::msgMgr->GetListaMessaggi().size() > before);
    QCOMPARE(ToolMgr::cartMgr->GetKivCartellaCount(), 0);

    ToolMgr::impostazioniBase->RecentUsedFileList = false;
    emit recent->aboutToShow();
    // With the setting off even the entry for clearing the list is gone, unlike the empty list
    // above, which still offers it.
    QVERIFY(recent->actions().isEmpty());
    ToolMgr::impostazioniBase->RecentUsedFileList = true;
    recent->actions();
    emit recent->aboutToShow();
    // The entry for clearing is the last one of the menu; triggering it has to empty the stored
    // list, not just the menu.
    recent->actions().last()->trigger();
    QVERIFY(ToolMgr::impostazioniBase->ListaFileUltimiUsati_Get(0).isEmpty());
}

// Answers the file dialog with three names and checks the stored favourites. Each new favourite
// goes to the front of the list, so a, b, c picked in that order end up as c, b, a.
void Kiv80Test::favoritesFromDialogInReverseOrder()
{
    Program program;
    auto window = makeWindow();
    const QTemporaryDir dir;
    QStringList files;
    for (const char* name : { "a.ac2", "b.ac2", "c.ac2" }) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        files << file.fileName();
    }
    ToolMgr::impostazioniBase->ListaFileUltimiUsati_Clear(2);
    // The dialog blocks the slot called below, so the handler is armed first. It returns false for
    // a modal that is no file dialog and true once it has given its answer.
    answerModal([&files](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        // Several names go into one selectFile call as quoted names with spaces between, the way a
        // user would type them into the name field.
        dialog->selectFile(QStringLiteral("\"a.ac2\" \"b.ac2\" \"c.ac2\""));
        // accept is protected in QFileDialog, so it is reached as a slot through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
        return true;
    });
    // The bare names are looked up in the folder the dialog starts in, so that has to be the
    // test's folder.
    ToolMgr::impostazioniBase->OpenFileLastDirectory = dir.path();
    QMetaObject::invokeMethod(window.get(), "addFileToFavorites");
    QCOMPARE(ToolMgr::impostazioniBase->ListaFileUltimiUsati_Get(2),
        QStringList({ files.at(2), files.at(1), files.at(0) }));
    // Afterwards the folder is stored with a closing slash, unlike the path set above.
    QCOMPARE(ToolMgr::impostazioniBase->OpenFileLastDirectory, dir.path() + QLatin1Char('/'));
}

void Kiv80Test::favoritesMenuOnlyWithMarkedCompositions()
{
    Program program;
    auto window = makeWindow();
    window->show();
    std::unique_ptr<KivCartella> built = DocumentBuilder().programEngine().build();
    QVERIFY(built);
    // release() gives up the ownership, and the document manager takes the document over with the
    // next call.
    KivCartella* document = built.release();
    QVERIFY(ToolMgr::cartMgr->AddKivCartella(document));
    // The reference an opened file carries for its caller.
    document->ReferenceAdd();
    // The main window hands back the window it showed; none for no document.
    QVERIFY(!window->showKivCartella(nullptr));
    KivDataWindow* kdWindow = window->showKivCartella(document);
    QVERIFY(kdWindow);
    // Asking the window manager for the same document again must return the window already there,
    // not a second one.
    QCOMPARE(window->windowManager()->showKivWindow(document), kdWindow);
    QMenuBar* bar = window->menuBar();
    QTRY_VERIFY(menuTitled(bar, QStringLiteral("&Tools")));
    QVERIFY(!menuTitled(bar, QStringLiteral("Fav&orites")));

    // A composition marked for the menu brings it onto the menu bar when the
    // menus are next built, on a change of window or table.
    IPreferiti preferiti
        = document->GetKivAction()->PreferitiGetParam(QStringLiteral("ArchiviaHtml"));
    ParametriDlgXML record;
    record.aggiungiAiPreferiti = true;
    // The record is put into the list under its name first; Salva then writes the list to the
    // document as a step that can be undone, which the end of this test relies on.
    QVERIFY(preferiti.SetParametriPreferito(QStringLiteral("Web page"), record));
    QVERIFY(preferiti.Salva(true));
    // Gives queued work a chance to run, so that the check after it proves that saving alone does
    // not rebuild the menus.
    QTest::qWait(100);
    QVERIFY(!menuTitled(bar, QStringLiteral("Fav&orites")));
    // Stands for the user going to another table: the signal that has the menus built anew.
    emit kdWindow->currentUnitChanged();
    QVERIFY(menuTitled(bar, QStringLiteral("Fav&orites")));
    QMenu* favorites = menuTitled(bar, QStringLiteral("Fav&orites"));
    emit favorites->aboutToShow();
    QCOMPARE(texts(favorites->actions()), QStringList { "Web page..." });
    // Undone, it leaves at the next building of the menus.
    QVERIFY(document->GetStoriaUndo().UndoOperazione());
    QTest::qWait(100);
    QVERIFY(menuTitled(bar, QStringLiteral("Fav&orites")));
    emit kdWindow->currentUnitChanged();
    QVERIFY(!menuTitled(bar, QStringLiteral("Fav&orites")));
}

void Kiv80Test::documentBuiltInMemoryShows_data()
{
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("number");
    // Pairs of group and number; the third part of the type is 100 for all of them. The row's name
    // is made of the two, so 100 and 110 run as "100.110".
    for (const auto& type : { qMakePair(100, 110), qMakePair(110, 100), qMakePair(130, 110),
             qMakePair(400, 100), qMakePair(400, 110), qMakePair(400, 120), qMakePair(400, 140),
             qMakePair(400, 150), qMakePair(410, 100), qMakePair(120, 100), qMakePair(300, 100) })
        QTest::addRow("%d.%d", type.first, type.second) << type.first << type.second;
}

// Builds an empty document of the given type, shows it, and opens all its menus. This runs the
// setup code of each type's window with a document that has neither a file nor a table.
void Kiv80Test::documentBuiltInMemoryShows()
{
    QFETCH(int, group);
    QFETCH(int, number);
    Program program;
    auto window = makeWindow();
    window->show();
    // The test engine in a document of the type, with no file and no table.
    std::unique_ptr<KivCartella> built
        = DocumentBuilder(CartellaAppDes(group, number, 100)).systemKeys().build();
    QVERIFY(built);

    // Not handed to the document manager, it is refused without a message.
    ToolMgr::msgMgr->ClearList();
    // A window for a document the manager does not know would be left with no one to release it,
    // so showKivWindow returns null, adds no message and opens nothing.
    QVERIFY(!window->windowManager()->showKivWindow(built.get()));
    QCOMPARE(ToolMgr::msgMgr->GetListaMessaggi().size(), 0);
    QVERIFY(window->windowManager()->listKivWindows().isEmpty());

    KivCartella* document = built.release();
    QVERIFY(ToolMgr::cartMgr->AddKivCartella(document));
    // The window gives a reference back when it closes, so the one an opener would hold has to be
    // added here.
    document->ReferenceAdd();
    QVERIFY(window->windowManager()->showKivWindow(document));
    QMenuBar* bar = window->menuBar();
    QTRY_VERIFY(menuTitled(bar, QStringLiteral("&Tools")));
    // Every menu the window brings sets itself up.
    for (QAction* action : bar->actions()) {
        if (QMenu* menu = action->menu())
            emit menu->aboutToShow();
    }
    QCOMPARE(window->windowManager()->listKivWindows().size(), 1);
}

void Kiv80Test::resourceCollectionIsCompiled()
{
    // The path is fixed by the folder of the running program, in this case that of the test, and
    // not by a search.
    const QString compiler = kiv80::resourceCompilerPath();
    QCOMPARE(compiler,
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("rcc")));
    Program program;
    auto window = makeWindow();
    const QTemporaryDir dir;
    QFile script(dir.filePath(QStringLiteral("app.js")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The collection names this script, so it has to exist, and it carries an id line as an app
    // does.
    script.write("// @id = test\n");
    script.close();
    QFile qrc(dir.filePath(QStringLiteral("a.qrc")));
    QVERIFY(qrc.open(QIODevice::WriteOnly));
    qrc.write("<RCC><qresource prefix=\"/\"><file>app.js</file></qresource></RCC>\n");
    qrc.close();

    // The compiler shipped beside the program: Qt's own stands in for the
    // test, put there only for its length.
    const bool placed = !QFileInfo::exists(compiler);
    const auto removeCompiler = qScopeGuard([placed, &compiler] {
        if (placed)
            QFile::remove(compiler);
    });
    if (placed) {
        const QString shipped
            = QDir(QLibraryInfo::location(QLibraryInfo::BinariesPath)).absoluteFilePath("rcc");
        // exists() follows links, so a link left behind with no target counts as missing and would
        // still make the new link fail. It is removed first.
        QFile::remove(compiler);
        QVERIFY2(QFile::link(shipped, compiler), qPrintable(compiler));
    }
    QString result;
    // Two boxes come one after the other and are told apart by their buttons: the question has an
    // Ok button, the result a Close button. The text of the result is kept for the check.
    answerModalRepeatedly(2, [&result](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        if (box->button(QMessageBox::Ok))
            box->button(QMessageBox::Ok)->click();
        else {
            result = box->text();
            box->button(QMessageBox::Close)->click();
        }
        return true;
    });
    // A name ending in .qrc is no document; open leads to the compiling of the collection and
    // returns after both boxes are answered.
    window->open(qrc.fileName());
    // The package lies beside the collection with the same base name: a.qrc gives a.sqpa.
    const QString output = dir.filePath(QStringLiteral("a.sqpa"));
    QVERIFY2(
        result.contains(QStringLiteral("Resources compiled to: ") + output), qPrintable(result));
    QFile package(output);
    QVERIFY(package.open(QIODevice::ReadOnly));
    // A binary resource collection begins with its magic word.
    QCOMPARE(package.read(4), QByteArray("qres"));
}

// Checks that an existing package survives when the user does not agree to overwrite it, and then
// what is said when there is no compiler to run.
void Kiv80Test::compileCancelledAtOverwrite()
{
    Program program;
    auto window = makeWindow();
    const QTemporaryDir dir;
    QFile qrc(dir.filePath(QStringLiteral("b.qrc")));
    QVERIFY(qrc.open(QIODevice::WriteOnly));
    qrc.write("<RCC></RCC>\n");
    qrc.close();
    QFile existing(dir.filePath(QStringLiteral("b.sqpa")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    // Known content, so that after the cancelled run it can be seen that the file was neither
    // replaced nor emptied.
    existing.write("old");
    existing.close();
    int boxes = 0;
    answerModalRepeatedly(2, [&boxes](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        // Compile: yes; overwrite: the default is Cancel.
        ++boxes;
        // The first box is agreed to. The second is answered with its default button, as a user
        // pressing Enter without reading would do, and that must not destroy the file.
        QAbstractButton* answer = boxes == 1 ? box->button(QMessageBox::Ok)
                                             : static_cast<QAbstractButton*>(box->defaultButton());
        answer->click();
        return true;
    });
    window->open(qrc.fileName());
    QCOMPARE(boxes, 2);
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("old"));

    // Without a compiler beside the program the result box says where it
    // was looked for.
    if (QFileInfo::exists(kiv80::resourceCompilerPath()))
        return;
    // With the old package gone the question about overwriting falls away, so the two boxes
    // counted below are the question to compile and the result.
    QVERIFY(existing.remove());
    QString result;
    int asked = 0;
    answerModalRepeatedly(2, [&result, &asked](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box)
            return false;
        ++asked;
        if (box->button(QMessageBox::Ok)) {
            box->button(QMessageBox::Ok)->click();
        } else {
            result = box->text();
            box->button(QMessageBox::Close)->click();
        }
        return true;
    });
    window->open(qrc.fileName());
    QCOMPARE(asked, 2);
    QVERIFY2(
        result.contains(QStringLiteral("QRC compiler not found: ") + kiv80::resourceCompilerPath()),
        qPrintable(result));
    // A run that never reached the compiler must not leave an empty package behind.
    QVERIFY(!QFileInfo::exists(existing.fileName()));
}

// The second column holds a part of the expected message; where it is empty, only the fact that
// some message came is checked. The folder and the link exist under a document's name but cannot
// be opened as one.
void Kiv80Test::namesThatAreNoDocuments_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "missing.ac2"
                             << "";
    // The document manager reports what it cannot open.
    QTest::newRow("folder") << "folder.ac2"
                            << "Error: cannot open file due to";
    QTest::newRow("link loop") << "loop.ac2"
                               << "Error: cannot open file due to";
    QTest::newRow("upper-case resource suffix") << "a.QRC"
                                                << "";
    // The name ends in the suffix of a package in capitals, and no such file exists. It must end
    // in a message as well, not in the question whether to install an app.
    QTest::newRow("upper-case package suffix") << "b.SQPA"
                                               << "";
    QTest::newRow("quotes and newline") << "a\"b\nc.ac2"
                                        << "";
    QTest::newRow("unknown type") << "notes.xyz"
                                  << "";
}

// Every such name ends in a message, never in a question, a crash or an
// open document.
void Kiv80Test::namesThatAreNoDocuments()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    Program program;
    auto window = makeWindow();
    ToolMgr::msgMgr->SetMsgDisplay(false);
    const QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("folder.ac2"));
    // The link points to itself, so following it never reaches a file, and the system reports an
    // error on opening.
    QFile::link(dir.filePath(QStringLiteral("loop.ac2")), dir.filePath(QStringLiteral("loop.ac2")));
    QFile text(dir.filePath(QStringLiteral("notes.xyz")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("plain text, no book\n");
    text.close();
    bool asked = false;
    // Records that a modal came up and answers nothing. None is expected, so the flag has to be
    // false at the end.
    answerModal([&asked](QWidget*) {
        asked = true;
        return false;
    });
    const int before = ToolMgr::msgMgr->GetListaMessaggi().size();
    window->open(dir.filePath(name));
    // Work that open has queued gets its turn here, so that a late question would still be
    // noticed.
    QCoreApplication::processEvents();
    QVERIFY(!asked);
    const QList<TipoMessaggio> messages = ToolMgr::msgMgr->GetListaMessaggi();
    // The list has to have grown: a name that cannot be opened must not be dropped in silence.
    QVERIFY(messages.size() > before);
    if (!message.isEmpty())
        QVERIFY2(messages.last().testo.contains(message), qPrintable(messages.last().testo));
    QCOMPARE(ToolMgr::cartMgr->GetKivCartellaCount(), 0);
}

// Drops links and files that lead to no document, and checks that they cause no question, no open
// document and, for the first group, no message either.
void Kiv80Test::dropsThatOpenNothing()
{
    Program program;
    auto window = makeWindow();
    ToolMgr::msgMgr->SetMsgDisplay(false);
    const QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    bool asked = false;
    answerModal([&asked](QWidget*) {
        asked = true;
        return false;
    });

    // A link with an extension is taken by the drag and then ignored.
    QMimeData pdf;
    pdf.setUrls({ QUrl(QStringLiteral("https://example.org/x.pdf")) });
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &pdf, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    // While dragging, the window decides by the kind of data alone; what the link leads to is
    // sorted out at the drop.
    QVERIFY(enter.isAccepted());
    const int before = ToolMgr::msgMgr->GetListaMessaggi().size();
    dropUrls(*window,
        { QUrl(QStringLiteral("https://example.org/x.pdf")),
            QUrl::fromLocalFile(dir.filePath(QStringLiteral("sub"))),
            QUrl(QStringLiteral("javascript:alert(1)")),
            QUrl(QStringLiteral("ftp://example.org/")) });
    // A link to a file of another kind, a folder, a script address and an address without a file
    // are passed over in silence, so the count is unchanged.
    QCOMPARE(ToolMgr::msgMgr->GetListaMessaggi().size(), before);

    // A thousand missing files: only the first ones are looked at.
    QList<QUrl> many;
    for (int i = 0; i < 1000; ++i)
        many << QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone%1.ac2").arg(i)));
    QElapsedTimer clock;
    clock.start();
    dropUrls(*window, many);
    // The limit is generous and does not measure speed; it would be exceeded if a long list were
    // worked through file by file with slow steps.
    QVERIFY(clock.elapsed() < 5000);
    QCoreApplication::processEvents();
    QVERIFY(!asked);
    QCOMPARE(ToolMgr::cartMgr->GetKivCartellaCount(), 0);
}

// A dropped book link, https or plain http, is fetched by the program's
// downloader into the system's temporary folder, under its free name
// (ledger.ac2, then ledger_1.ac2), and opened once it has arrived, with no
// question. The file stays.
void Kiv80Test::droppedLinksGoThroughTheDownloader()
{
    Program program;
    auto window = makeWindow();
    ToolMgr::msgMgr->SetMsgDisplay(false);
    const QString lastFolder = ToolMgr::impostazioniBase->OpenFileLastDirectory;
    // Records the path of each file that has arrived. The tests use it both to check the names and
    // to delete the files at the end.
    QSignalSpy arrived(FileDownloader::instance(window.get()), &FileDownloader::FileDownloaded);
    // Runs on every way out of the test, a failed check included. It ends the shared downloader,
    // puts back the last folder, which opening a file changes, and removes from the system's
    // temporary folder what was fetched.
    const auto forget = qScopeGuard([lastFolder, &arrived] {
        FileDownloader::deleteInstance();
        ToolMgr::impostazioniBase->OpenFileLastDirectory = lastFolder;
        for (const QList<QVariant>& signal : qAsConst(arrived))
            QFile::remove(signal.value(0).toString());
    });
    const OutsideTempFolder dir;
    QVERIFY(dir.isValid());
    const QString book = dir.filePath(QStringLiteral("served.ac2"));
    {
        const auto doc = DocumentBuilder().programEngine().build();
        QVERIFY(doc);
        // The ampersand in the header is deliberate content; the book is written to disk and the
        // bytes served are those of a real document file.
        doc->GetDatiBase().intestazione1 = QStringLiteral("Served & Co");
        QVERIFY(writeDocumentFile(*doc, book));
    }
    QFile served(book);
    QVERIFY(served.open(QIODevice::ReadOnly));
    // Holds the trust in the test certificate for as long as it lives, so it is declared before
    // the server and stays until the end of the test.
    const LocalHttpsServer::TrustTestCertificate trust;
    LocalHttpsServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    server.reply = LocalHttpsServer::httpReply("200 OK", served.readAll());
    // Any question would be recorded and closed; there should be none.
    QStringList boxes;
    QTimer watcher;
    // Looks for a modal widget every 20 ms, notes its text, or its class name if it is no message
    // box, and closes it. An unexpected question thus fails a check instead of blocking the test.
    connect(&watcher, &QTimer::timeout, [&boxes] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            boxes << (box ? box->text() : modal->metaObject()->className());
            modal->close();
        }
    });
    watcher.start(20);
    const QUrl link(
        QStringLiteral("https://127.0.0.1:%1/files/ledger.ac2").arg(server.serverPort()));
    // The name is worked out before the drop by the same function the downloader's choice is
    // compared with; afterwards the file exists, and the function would give the next free name.
    const QString firstName = FileDownloader::freeFileName(QDir::tempPath(), link);
    dropUrls(*window, { link });
    QTRY_COMPARE(ToolMgr::cartMgr->GetKivCartellaCount(), 1);
    QCOMPARE(window->windowManager()->listKivWindows().size(), 1);
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('\n')));

    // A book from a plain http address is fetched and opened as well.
    LocalHttpsServer plain;
    plain.plain = true;
    QVERIFY(plain.listen(QHostAddress::LocalHost));
    // The same book is served a second time, so the difference between the two runs is only the
    // protocol.
    plain.reply = server.reply;
    // The first file is still there, so this name has to differ from the first, although the link
    // is the same.
    const QString secondName = FileDownloader::freeFileName(QDir::tempPath(), link);
    dropUrls(*window,
        { QUrl(QStringLiteral("http://127.0.0.1:%1/files/ledger.ac2").arg(plain.serverPort())) });
    QTRY_COMPARE(ToolMgr::cartMgr->GetKivCartellaCount(), 2);
    QCOMPARE(window->windowManager()->listKivWindows().size(), 2);
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('\n')));

    // An app from the web is asked about first, as one from a file is.
    dropUrls(*window, { QUrl(QStringLiteral("https://127.0.0.1:1/app.sqpa")) });
    QTRY_COMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains(QStringLiteral("Do you want to install the app")),
        qPrintable(boxes.first()));
    watcher.stop();
    window->windowManager()->closeAllKivWindows();
    // Closing leaves the windows to deferred deletion, and they give back their documents only
    // when destroyed; the manager's count is 0 after that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(ToolMgr::cartMgr->GetKivCartellaCount(), 0);
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Two arrivals, for the two books; the app that was declined has not been fetched.
    QCOMPARE(arrived.size(), 2);
    QCOMPARE(arrived.at(0).value(0).toString(), firstName);
    QCOMPARE(arrived.at(1).value(0).toString(), secondName);
    QVERIFY(firstName != secondName);
    // Names left in the shared folder by earlier runs are passed over.
    if (QFileInfo(firstName).fileName() == QLatin1String("ledger.ac2"))
        QCOMPARE(QFileInfo(secondName).fileName(), QStringLiteral("ledger_1.ac2"));
    // The documents are closed by now, and the files must still be there: the program does not
    // delete what it has downloaded.
    for (const QString& path : { firstName, secondName })
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
}

// A drop opens the file of its own download: another download into the
// temporary folder that arrives first is left alone.
void Kiv80Test::aDropOpensItsOwnDownloadOnly()
{
    Program program;
    auto window = makeWindow();
    ToolMgr::msgMgr->SetMsgDisplay(false);
    const QString lastFolder = ToolMgr::impostazioniBase->OpenFileLastDirectory;
    FileDownloader* downloader = FileDownloader::instance(window.get());
    QSignalSpy arrived(downloader, &FileDownloader::FileDownloaded);
    const auto forget = qScopeGuard([lastFolder, &arrived] {
        FileDownloader::deleteInstance();
        ToolMgr::impostazioniBase->OpenFileLastDirectory = lastFolder;
        for (const QList<QVariant>& signal : qAsConst(arrived))
            QFile::remove(signal.value(0).toString());
    });
    const OutsideTempFolder dir;
    QVERIFY(dir.isValid());
    // Two books that differ in their header only, kept as bytes, so that the header of the opened
    // document tells which download it came from.
    QMap<QString, QByteArray> books;
    for (const QString& header : { QStringLiteral("Dropped"), QStringLiteral("Other") }) {
        const auto doc = DocumentBuilder().programEngine().build();
        QVERIFY(doc);
        doc->GetDatiBase().intestazione1 = header;
        const QString path = dir.filePath(header + QStringLiteral(".ac2"));
        QVERIFY(writeDocumentFile(*doc, path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        books.insert(header, file.readAll());
    }
    const LocalHttpsServer::TrustTestCertificate trust;
    LocalHttpsServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    // The path decides the book: /dropped/ledger.ac2 gets the one headed "Dropped", any other path
    // the one headed "Other". Both links end in the same file name on purpose.
    server.answer = [&books](const QString& path) {
        return LocalHttpsServer::httpReply("200 OK",
            books.value(path.startsWith(QLatin1String("/dropped")) ? QStringLiteral("Dropped")
                                                                   : QStringLiteral("Other")));
    };
    // The dropped book comes late; the other one at once.
    server.delay
        = [](const QString& path) { return path.startsWith(QLatin1String("/dropped")) ? 500 : 0; };
    dropUrls(*window,
        { QUrl(
            QStringLiteral("https://127.0.0.1:%1/dropped/ledger.ac2").arg(server.serverPort())) });
    // Started directly at the downloader, with no drop behind it, into the same folder and with
    // the same signal at the end.
    downloader->startDownload(QDir::tempPath(),
        QUrl(QStringLiteral("https://127.0.0.1:%1/other/ledger.ac2").arg(server.serverPort())));
    QTRY_COMPARE(arrived.size(), 2);
    QTRY_COMPARE(ToolMgr::cartMgr->GetKivCartellaCount(), 1);
    // The count of 1 may be reached before a second, mistaken opening; the short wait lets that
    // one happen, so the count is checked again.
    QTest::qWait(50);
    QCOMPARE(ToolMgr::cartMgr->GetKivCartellaCount(), 1);
    QCOMPARE(ToolMgr::cartMgr->GetListaCartelle().first()->GetDatiBase().intestazione1,
        QStringLiteral("Dropped"));
    window->windowManager()->closeAllKivWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Confirmed in the main window, an app address goes to the installed-apps
// dialog, which fetches it at once and stays open with its answer.
void Kiv80Test::anAppTheManagerRefusesLeavesItOpen()
{
    Program program;
    auto window = makeWindow();
    ToolMgr::msgMgr->SetMsgDisplay(false);
    const LocalHttpsServer::TrustTestCertificate trust;
    LocalHttpsServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    // An empty file is no app.
    server.reply = LocalHttpsServer::httpReply("200 OK", "");
    QStringList boxes;
    QTimer watcher;
    // Confirms each message box with Ok, or with its first button if it has none, and records its
    // text. Unlike the watcher for the book links it agrees, so the app is really fetched.
    connect(&watcher, &QTimer::timeout, [&boxes] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes << box->text();
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            (ok ? ok : box->buttons().value(0))->click();
        }
    });
    watcher.start(20);
    dropUrls(*window,
        { QUrl(QStringLiteral("https://127.0.0.1:%1/app.sqpa").arg(server.serverPort())) });
    // First the server has to have seen a request, which proves that confirming led to a fetch;
    // then comes the second box. Both have a longer limit than the usual wait.
    QTRY_VERIFY_WITH_TIMEOUT(!server.paths.isEmpty(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 2, 20000);
    watcher.stop();
    // The main window's question only, then the dialog's answer.
    QVERIFY2(boxes.first().contains(QStringLiteral("Do you want to install the app")),
        qPrintable(boxes.join('\n')));
    // Asking the same question again in the dialog would be a second confirmation for one drop.
    QVERIFY2(!boxes.last().contains(QStringLiteral("Do you want to install")),
        qPrintable(boxes.join('\n')));
    QDialog* manager = nullptr;
    // The dialog has no parent or name to find it by here, so it is looked for by class name among
    // the visible top-level windows.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("DlgGestisciFiltri") && widget->isVisible())
            manager = qobject_cast<QDialog*>(widget);
    }
    QVERIFY(manager);
    manager->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The desktop entry passes files to the program and the file type names .ac2
// files as books, as a file manager would see them once installed.
void Kiv80Test::desktopEntryAndFileType()
{
    // The macro expands to a string literal, and the compiler joins it with the one after it, so
    // the path is complete at compile time.
    const QString source = QStringLiteral(KIVARA_SOURCE_DIR "/resources/linux/");
    QProcess validate;
    validate.start(
        QStringLiteral("desktop-file-validate"), { source + QStringLiteral("kivara.desktop") });
    // waitForFinished is also false when the tool cannot be started, which is why the message
    // speaks of the package it comes from.
    QVERIFY2(validate.waitForFinished(30000), "desktop-file-utils is installed");
    QCOMPARE(validate.exitCode(), 0);
    QFile entry(source + QStringLiteral("kivara.desktop"));
    QVERIFY(entry.open(QIODevice::ReadOnly));
    // %F stands for a list of files, so several books can be handed over in one call.
    QVERIFY(entry.readAll().contains("Exec=kivara %F"));

    const QTemporaryDir data;
    // The tool expects the source files in a folder "packages" below the one it is given, and
    // writes the finished database beside that folder.
    QVERIFY(QDir(data.path()).mkpath(QStringLiteral("mime/packages")));
    QVERIFY(QFile::copy(source + QStringLiteral("kivara-mime.xml"),
        data.filePath(QStringLiteral("mime/packages/kivara.xml"))));
    QProcess update;
    update.start(QStringLiteral("update-mime-database"), { data.filePath(QStringLiteral("mime")) });
    QVERIFY2(update.waitForFinished(30000), "shared-mime-info is installed");
    QCOMPARE(update.exitCode(), 0);

    // The type database is read on its first use in this process, from the
    // data folders named then.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(data.path()) + ":/usr/share");
    // Built after the variable is set. The temporary folder comes first in the search path, and
    // /usr/share stays in it for the common types.
    const QMimeDatabase types;
    // The match goes by the name alone, so no file ledger.ac2 has to exist.
    QCOMPARE(
        types.mimeTypeForFile(QStringLiteral("ledger.ac2"), QMimeDatabase::MatchExtension).name(),
        QStringLiteral("application/x-kivara-ac2"));
}

void Kiv80Test::screenshotToolWritesPreviewOfActiveDocument()
{
    Program program;
    // Not in the system's temporary folder, whose files open without a name.
    const OutsideTempFolder dir;
    QVERIFY(dir.isValid());
    const QString book = dir.filePath(QStringLiteral("books.ac2"));
    {
        const auto doc = DocumentBuilder().programEngine().build();
        QVERIFY(doc);
        doc->GetDatiBase().intestazione1 = QStringLiteral("Preview & Co");
        QVERIFY(writeDocumentFile(*doc, book));
    }
    auto window = makeWindow();
    window->open(book);
    QVERIFY(window->currentKivWindow());
    const QString html = dir.filePath(QStringLiteral("chosen.html"));
    // The task list cancelled: nothing is written.
    answerEachModal(window.get(), 1, [](QWidget* modal, int) {
        QVERIFY(qobject_cast<DlgInputBoxLista*>(modal));
        qobject_cast<QDialog*>(modal)->reject();
    });
    ScreenCapture().createDocImageApp(window.get(), window->currentKivWindow(), QString());
    QVERIFY(!QFileInfo::exists(html));
    // The preview task asks for the output name, proposing the file's.
    QString proposta;
    answerEachModal(window.get(), 2, [&](QWidget* modal, int n) {
        if (n == 0) {
            auto* lista = qobject_cast<DlgInputBoxLista*>(modal);
            QVERIFY(lista);
            // The entry is chosen by its key, the task's number as text, so the order and the
            // wording of the list do not matter.
            lista->SetChiaveScelta(QString::number(ScreenCapture::TaskHtmlPreview));
            lista->accept();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        // The proposed name is read before another is chosen. It keeps the book's suffix and adds
        // its own: books.ac2 becomes books.ac2.html.
        proposta = dialog->selectedFiles().value(0);
        dialog->selectFile(html);
        // Queued, so that the dialog closes only after this handler has returned and not while it
        // is still working with the dialog.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    ScreenCapture().createDocImageApp(window.get(), window->currentKivWindow(), QString());
    QCOMPARE(QFileInfo(proposta).fileName(), QStringLiteral("books.ac2.html"));
    QFile file(html);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(file.readAll());
    QVERIFY(testo.startsWith(QLatin1String("<div class='ac2preview accountingproperties'>")));
    // The ampersand of the header has to be escaped in the HTML, which is why the header contains
    // one.
    QVERIFY(testo.contains(QLatin1String("Preview &amp; Co")));
    // The window's own reference stays; the preview gave its own back.
    QCOMPARE(ToolMgr::cartMgr->GetKivCartellaCount(), 1);
}

// Recheck accounting answers Shift+F9, typed in the grid of a book.
void Kiv80Test::recheckAccountingRunsFromShiftF9()
{
    Program program;
    ToolMgr::msgMgr->SetMsgDisplay(false);
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("recheck-XXXXXX")));
    const QString book = dir.filePath(QStringLiteral("books.ac2"));
    {
        const auto doc = DocumentBuilder().programEngine().build();
        QVERIFY(doc);
        QVERIFY(writeDocumentFile(*doc, book));
    }
    auto window = makeWindow();
    window->show();
    window->activateWindow();
    // Keyboard focus and shortcuts work only in an active window, and activation is up to the
    // window system, so it is waited for.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->open(book);
    KivDataWindow* bookWindow = window->currentKivWindow();
    QVERIFY(bookWindow);
    auto* engine = qobject_cast<ContBase*>(bookWindow->GetKivCartella()->GetKivAction());
    QVERIFY(engine);
    TabDatiView* view = bookWindow->CurrentTabDatiView();
    QVERIFY(view);
    KivTableView* grid = view->GetTableView();
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());

    QAction* recheck = actionNamed(*window, QStringLiteral("&Recheck accounting"));
    QVERIFY(recheck);
    // Exactly one shortcut is allowed. A further one, such as Ctrl+Shift+9, could collide with a
    // document window that uses the key for itself.
    QCOMPARE(recheck->shortcuts(), QList<QKeySequence>({ QKeySequence(Qt::SHIFT | Qt::Key_F9) }));
    // Serves as a tracer: the recheck clears this flag, so finding it false after the key shows
    // that the command has run on this book's engine.
    engine->datiBaseConta.DeveRicalcolareTutto = true;
    QTest::keyClick(grid, Qt::Key_F9, Qt::ShiftModifier);
    QVERIFY2(!engine->datiBaseConta.DeveRicalcolareTutto, "the key ran no recheck");
}

// In a window that binds Ctrl+Shift+9 to its own recheck, the key runs it:
// the main window does not claim the key as well.
void Kiv80Test::ctrlShift9RunsTheRecheckOfTheWindowThatBindsIt()
{
    Program program;
    ToolMgr::msgMgr->SetMsgDisplay(false);
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("recheck-XXXXXX")));
    const QString path = dir.filePath(QStringLiteral("layout.ac2"));
    {
        // The manager creates this document and so keeps track of it, unlike those of the builder;
        // it has to be released through the manager.
        KivCartella* layout = ToolMgr::cartMgr->CreaKivCartella_ConTabelle(
            DocumentBuilder(CartellaAppDes(100, 500, 100)).options(), false);
        QVERIFY(layout);
        auto* engine = qobject_cast<ContProsp1*>(layout->GetKivAction());
        QVERIFY(engine);
        // A group that names a missing total, which the recheck reports.
        RigaList* righe = engine->GetTabProsp()->GetRigheMap(KDTabDati::ListaBase);
        righe->clear();
        TipoRiga riga;
        riga.CampoDatiSet(1010, QStringLiteral("A"));
        riga.CampoDatiSet(1014, QStringLiteral("X"));
        righe->AddRiga(riga, true);
        // The result is kept and checked after the release, since a failed check returns at once
        // and would leave the document with the manager.
        const bool written = writeDocumentFile(*layout, path);
        ToolMgr::cartMgr->RilasciaKivCartella(layout, false);
        QVERIFY(written);
    }
    auto window = makeWindow();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->open(path);
    auto* layoutWindow = qobject_cast<ProspBaseWindow*>(window->currentKivWindow());
    QVERIFY(layoutWindow);
    // The window's own action must carry the key. If the main window claimed it too, Qt would
    // treat the shortcut as ambiguous and trigger neither of the two.
    QCOMPARE(layoutWindow->actionRicontrollaContabilita->shortcut(),
        kivKeySequence::get(kivKeySequence::RecheckGlobal));
    KivTableView* grid = layoutWindow->CurrentTabDatiView()->GetTableView();
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());

    // Opening the file may already have reported the same fault, so the list is emptied to have
    // only what the key brings.
    ToolMgr::msgMgr->ClearList(nullptr, false);
    QTest::keyClick(grid, Qt::Key_9, Qt::ControlModifier | Qt::ShiftModifier);
    bool reported = false;
    // Text and value have to match in the same message, so another report about a group does not
    // pass for the expected one.
    for (const TipoMessaggio& m : ToolMgr::msgMgr->GetListaMessaggi())
        reported |= m.testo == QLatin1String("Totalization group not found")
            && m.valore == QLatin1String("X");
    QVERIFY2(reported, "the key ran no recheck");
}

// The two locales write dates differently, so the same row is typed with different keys in its
// first cell.
void Kiv80Test::aRowTypedFasterThanAPersonArrivesWhole_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("en_US") << "en_US";
    QTest::newRow("de_CH") << "de_CH";
}

// A paste tool or a scanner sends a whole row faster than anyone types: the
// key events of the row are all waiting before the first is handled, and
// each goes to what has the keyboard when its turn comes, while the book
// recalculates after each cell. The row arrives whole, cell by cell.
void Kiv80Test::aRowTypedFasterThanAPersonArrivesWhole()
{
    QFETCH(QString, locale);
    Program program;
    // Set up before any document or window exists, so that formats are taken from this locale from
    // the start.
    const RegionalSetup regional(locale, true);
    ToolMgr::msgMgr->SetMsgDisplay(false);
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("typing-XXXXXX")));
    const QString book = dir.filePath(QStringLiteral("books.ac2"));
    {
        const auto doc = DocumentBuilder().programEngine().build();
        QVERIFY(doc);
        QVERIFY(writeDocumentFile(*doc, book));
    }
    auto window = makeWindow();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->open(book);
    KivDataWindow* bookWindow = window->currentKivWindow();
    QVERIFY(bookWindow);
    TabDatiView* view = bookWindow->ShowKivDataUnit(103);
    QVERIFY(view);
    KDTabDati* table = view->GetTabDati();
    KivTableView* grid = view->GetTableView();
    const int dateNcd = table->GetColonnaNcdByXmlName(QStringLiteral("Date"));
    const LangModule* language = LanguageDll::GetInstance()->GetActiveLanguageModule();
    // The stored form of the date is turned into what a user would type under this locale, so the
    // test needs no date format of its own.
    const QString date = table->GetColonna(dateNcd).GetDefCampo().ConvertiPerInputDati(
        QStringLiteral("20260602"), language);
    // The order is that of the columns Tab visits, not a free choice: the texts are sent one after
    // the other and land in whatever cell is next.
    const QList<QPair<QString, QString>> row { { "Date", date }, { "Doc", "17" },
        { "Description", "Paid rent" }, { "AccountDebit", "6000" }, { "AccountCredit", "1020" },
        { "Amount", "1250.50" } };
    grid->setCurrentIndex(view->GetKivTableModel()->indexNcd(0, dateNcd));
    grid->setFocus();
    QTRY_VERIFY(grid->hasFocus());

    // Tab goes from each of these cells to the next in the default view.
    QString keys;
    // Joins the cells with a tab and ends the row with a newline: six texts, five tabs, one
    // newline. The newline is sent as Return and commits the last cell.
    for (int i = 0; i < row.size(); ++i)
        keys += row.at(i).second + QLatin1Char(i + 1 < row.size() ? '\t' : '\n');
    // Events go to the native window, not to the grid. The window passes each one to the widget
    // that has the focus when it is handled, which may be an editor that did not exist when the
    // event was posted.
    QWindow* target = window->windowHandle();
    QVERIFY(target);
    for (const QChar c : keys) {
        const bool tab = c == QLatin1Char('\t');
        const bool enter = c == QLatin1Char('\n');
        const int key = tab ? Qt::Key_Tab
            : enter         ? Qt::Key_Return
                            : QTest::asciiToKey(c.toLatin1());
        // Tab and Return carry no text, so that they act as keys only and put no character into a
        // cell.
        const QString text = tab || enter ? QString() : QString(c);
        // postEvent takes ownership and deletes the event after delivery, so it has to come from
        // the heap. It returns at once, which lets the whole row queue up before the first key is
        // handled.
        QCoreApplication::postEvent(
            target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
        QCoreApplication::postEvent(
            target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    }
    // Reads a field of the first row in its stored form, addressing the column by its XML name.
    const auto cell = [table](const QString& name) {
        QString value;
        table->CampoDatiGet(0, table->GetColonnaNcdByXmlName(name), value);
        return value;
    };
    const QString amount = QStringLiteral("Amount");
    // The amount is typed last, so once it has a value the cells before it have had their turn.
    // Waiting here also runs the event loop that delivers the keys.
    QTRY_VERIFY(!cell(amount).isEmpty());
    for (const auto& typed : row) {
        const int ncd = table->GetColonnaNcdByXmlName(typed.first);
        // Expected values pass through the same conversion as typed input, so they match the
        // stored form in either locale. The fixed comparisons after the loop make sure that the
        // conversion itself has not gone wrong on both sides.
        QCOMPARE(cell(typed.first),
            table->GetColonna(ncd).GetDefCampo().ConvertiFromInputDati(typed.second, language));
    }
    QCOMPARE(cell(QStringLiteral("Date")), QStringLiteral("20260602"));
    QCOMPARE(cell(QStringLiteral("Description")), QStringLiteral("Paid rent"));
    // The flag is cleared before the window and the managers are taken down, as the typed row is
    // not meant to be saved.
    bookWindow->GetKivCartella()->SetModified(false);
}

namespace {

// Kept outside the class because the beep hook is handed the address of a plain function, which
// can reach nothing of the test object. It outlives a row, so the test sets it to 0 each time.
int portalBeeps = 0;

void countPortalBeep()
{
    ++portalBeeps;
}

} // namespace

// The commands are given as slot names and called through the meta-object, so one test body serves
// all three.
void Kiv80Test::portalPagesWithoutAPortalBeepOnce_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("support") << "openSupportPage";
    QTest::newRow("updates") << "openUpdatePage";
    QTest::newRow("contact form") << "openContactFormPage";
}

// Without a portal the page commands only beep, once.
void Kiv80Test::portalPagesWithoutAPortalBeepOnce()
{
    QFETCH(QString, command);
    Program program;
    auto window = makeWindow();
    // A precondition: with a portal in place the commands would take another way, and the count
    // would say nothing about this one.
    QVERIFY(!KivaraPortal::Instance());
    portalBeeps = 0;
    ObjCBridge::setBeep(&countPortalBeep);
    // The hook is global and would stay set for later tests; the guard takes it out even if a
    // check below fails.
    const auto quiet = qScopeGuard([]() { ObjCBridge::setBeep(nullptr); });
    QVERIFY(QMetaObject::invokeMethod(window.get(), qPrintable(command)));
    // Exactly one: none would leave the user without an answer, and two would mean that the case
    // is handled in two places along the way.
    QCOMPARE(portalBeeps, 1);
}

// The class with Q_OBJECT stands in a source file and not in a header, so the generated
// meta-object code has to be included below, after the class is complete.
KIVARA_REGISTER_TEST(Kiv80Test)

#include "tst_kiv80.moc"
