/*
 * Runs the start and the end of the application inside the test process, and at the end the built
 * program as a process of its own. The managers behind ToolMgr are static and exist between Start
 * and Stop, or while a Pr2App lives, so a test reads them before it deletes its application.
 * Settings profile and running process log stay on disk from one test to the next;
 * storeNetworkSettings and writeLog put them into a known state first. runProgram then takes an
 * application through its arguments and Esegui and reports what was seen while the event loop ran.
 */
#include "base/app/pr2app.h"
#include "base/prompt/imainwindow.h"
#include "base/services/appstatistics.h"
#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/strufindreplace.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/storage/kivcartmgr.h"
#include "devtools/testregistry.h"
#include "platform/applicationfolders.h"
#include "tests/support/itemsbook.h"
#include "ui/desktop/appprinter.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/mainwindow/kiv80.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

// Runs Esegui with arguments; the event loop ends as soon as it starts.
struct Run
{
    // Keeps -1 until Esegui has returned, a value that none of the tables expects.
    int result = -1;
    // Counted in the window factory, so it tells whether a main window was made at all, even one
    // that was never shown.
    int windowsMade = 0;
    // Set only from within the event loop; it stays false for a run that ends before the loop
    // starts.
    bool windowShown = false;
    bool mainWindowCleared = false;
    // Captions of the document windows while the event loop ran.
    QStringList documentWindows;
};

// With keep, the caller receives the application and must delete it. Until then the managers stay
// alive, so settings and messages can still be read. Without keep, the application is gone on
// return and only the Run is left.
Run runProgram(const QStringList& args, Pr2App** keep = nullptr, bool noDisplay = false)
{
    Run run;
    // The factory must be set before Esegui, which gets its main window from it. It holds a
    // reference to the local run, so it has to be taken out again before this function returns.
    Pr2App::SetMainWindowFactory([&run]() {
        ++run.windowsMade;
        return std::unique_ptr<IMainWindow>(new kiv80);
    });
    auto* app = new Pr2App;
    app->SetNoDisplay(noDisplay);
    // Owns the text that argv points to. The pointers are collected in a second loop, once the
    // vector no longer grows. For one argument argc is 2, as the program name takes the first
    // place.
    std::vector<QByteArray> bytes { QByteArray("kivara") };
    for (const QString& arg : args)
        bytes.push_back(arg.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    int argc = int(argv.size());
    app->LeggiArgomenti(argc, argv.data());
    // Owned here, so a run that ends before its event loop leaves no timer behind.
    QTimer quit;
    quit.setSingleShot(true);
    // Runs inside the event loop, the one moment when the main window and its documents can be
    // looked at; quit() then lets Esegui return.
    QObject::connect(&quit, &QTimer::timeout, [&run]() {
        // Gives null when there is no main window or it is of another class, so the checks below
        // need no further test.
        auto* window = dynamic_cast<kiv80*>(Pr2App::MainWindow);
        run.windowShown = window && window->isVisible() && ToolMgr::GetWinMgr();
        if (window) {
            for (KivDataWindow* shown : window->windowManager()->listKivWindows())
                run.documentWindows << shown->windowTitle();
        }
        QCoreApplication::quit();
    });
    // A timer of 0 ms fires as soon as an event loop handles events, so it can be started before
    // Esegui.
    quit.start(0);
    run.result = app->Esegui();
    // Read before the application is deleted, so it shows that Esegui itself clears the pointer
    // and not the destructor.
    run.mainWindowCleared = !Pr2App::MainWindow;
    if (keep)
        *keep = app;
    else
        delete app;
    // Drops the factory with its reference to run, which would dangle after the return.
    Pr2App::SetMainWindowFactory(nullptr);
    return run;
}

// Asks Pr2App for the folder each time, as the path depends on the organisation and application
// names then in force.
QString logPath()
{
    return QDir(Pr2App::GetStandardDirectory(18))
        .absoluteFilePath(QStringLiteral("runningprocess.log"));
}

// Replaces the log, so that it holds the given keys and nothing from an earlier test.
void writeLog(const QMap<QString, QVariant>& keys)
{
    QFile::remove(logPath());
    // Asking for folder 18 does not create it, so it is made here.
    QDir().mkpath(Pr2App::GetStandardDirectory(18));
    // QSettings writes its pending values when it is destroyed, so the file is complete once this
    // function returns.
    QSettings log(logPath(), QSettings::IniFormat);
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        log.setValue(it.key(), it.value());
}

// Returns a copy of all keys, independent of the QSettings object. Values read from an INI file
// may come back as strings, so callers convert them or look only at the keys.
QSettings::SettingsMap readLog()
{
    QSettings log(logPath(), QSettings::IniFormat);
    QSettings::SettingsMap map;
    for (const QString& key : log.allKeys())
        map.insert(key, log.value(key));
    return map;
}

// The three network options as stored in the profile.
void storeNetworkSettings(bool check, bool news, bool web)
{
    // Start and Stop enclose the change, so the next application has to get the values from the
    // profile and not from memory. Call this only while no Pr2App is alive, because Stop clears
    // the managers it would be using.
    ToolMgr::Start();
    ToolMgr::impostazioniBase->CheckForProgramUpdate = check;
    ToolMgr::impostazioniBase->DownloadNews = news;
    ToolMgr::impostazioniBase->StartWebServer = web;
    ToolMgr::impostazioniBase->WriteImpostazioniToProfile();
    ToolMgr::Stop();
}

} // namespace

// Qt Test runs the slots in the order of their declaration. They share one profile and one log
// file, so a new test should write the values it relies on and not expect defaults.
class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void managersLiveFromStartToStop();
    void settingsRoundTrip();
    void windowManagerIsWeak();
    void mainWindowReturnsWhereItWas();
    void mainWindowOffEveryScreenComesBack();
    void usageStatistics();
    void crashGuard();
    void noNetworkOption_data();
    void noNetworkOption();
    void commandWithExit_data();
    void commandWithExit();
    void commandWithoutExitShowsWindow_data();
    void commandWithoutExitShowsWindow();
    void commandWithoutDisplayEndsWithoutWindow();
    void normalEndRemovesNetworkKeys();
    void messagesAndProgress();
    void applicationsFolder_data();
    void applicationsFolder();
    void programAndLanguageFoldersAreChecked_data();
    void programAndLanguageFoldersAreChecked();
    void printerFallsBackToPdf();
    void programExitStatus_data();
    void programExitStatus();
    void programWithoutItsLibrarySaysSo();
};

void StartupTest::initTestCase()
{
    // Names the settings store, as the program entry does through Pr2App.
    delete new Pr2App;
}

void StartupTest::managersLiveFromStartToStop()
{
    // Holds only if no application is alive: the one made in initTestCase must have cleared the
    // managers when it was deleted.
    QVERIFY(!ToolMgr::impostazioniBase);
    QVERIFY(ToolMgr::Start());
    QVERIFY(ToolMgr::impostazioniBase && ToolMgr::cartMgr && ToolMgr::findMgr && ToolMgr::msgMgr
        && ToolMgr::datiFind && ToolMgr::waitTool && ToolMgr::copyRigheBuffer
        && ToolMgr::appStatistics);
    // Both ways to the buffer must lead to the same object, or callers would copy into one and
    // paste from another.
    QCOMPARE(ToolMgr::GetCopyRigheBuffer(), ToolMgr::copyRigheBuffer);
    StruFindReplace request;
    request.findText = QStringLiteral("abc");
    ToolMgr::SetDatiFind(request);
    QCOMPARE(ToolMgr::GetDatiFind().findText, QStringLiteral("abc"));
    QVERIFY(ToolMgr::GetSecondsFromStart() >= 0);
    ToolMgr::Stop();
    QVERIFY(!ToolMgr::impostazioniBase && !ToolMgr::cartMgr && !ToolMgr::findMgr && !ToolMgr::msgMgr
        && !ToolMgr::datiFind && !ToolMgr::waitTool && !ToolMgr::copyRigheBuffer
        && !ToolMgr::appStatistics);
    // The getter still answers after Stop, when datiFind is null, and gives an empty request
    // instead of the "abc" set above.
    QVERIFY(ToolMgr::GetDatiFind().findText.isEmpty());
}

void StartupTest::settingsRoundTrip()
{
    {
        // The block ends the first application before the second one starts, so the 77 can reach
        // the second only through the profile.
        Pr2App app;
        ToolMgr::impostazioniBase->MaxUndo = 77;
        ToolMgr::impostazioniBase->WriteImpostazioniToProfile();
    }
    Pr2App app;
    QCOMPARE(ToolMgr::impostazioniBase->MaxUndo, 77);
    // The application registers itself, and the pointer must name the one now alive, not the one
    // that has ended.
    QCOMPARE(ToolMgr::GetTApplication(), &app);
}

void StartupTest::windowManagerIsWeak()
{
    ToolMgr::Start();
    {
        kiv80 window;
        // createUi registers the window manager; the test has made no SetWinMgr call up to here.
        window.createUi();
        QVERIFY(ToolMgr::GetWinMgr());
        // The cast gives both sides the same pointer type, which QCOMPARE needs, and the right
        // address if the interface is not the first base class.
        QCOMPARE(ToolMgr::GetWinMgr(), static_cast<IWindowManager*>(window.windowManager()));
        // Registering again keeps one registration.
        ToolMgr::SetWinMgr(window.windowManager());
        QCOMPARE(ToolMgr::GetWinMgr(), static_cast<IWindowManager*>(window.windowManager()));
    }
    // The window has been destroyed without an explicit call to unregister. The getter must answer
    // null then, not a dangling pointer.
    QVERIFY(!ToolMgr::GetWinMgr());
    ToolMgr::Stop();
}

void StartupTest::mainWindowReturnsWhereItWas()
{
    // The two places differ in position and in size, so a value left over from the first cannot
    // pass for the second.
    const QRect first(QPoint(30, 40), QSize(500, 400));
    const QRect moved(QPoint(60, 70), QSize(520, 380));
    ToolMgr::Start();
    // Set after Start, which loads the profile, and before createUi, so the window finds this
    // place and not a stored one.
    ToolMgr::impostazioniBase->mainWindowRect = first;
    ToolMgr::impostazioniBase->mainWindowMaximized = false;
    {
        kiv80 window;
        window.createUi();
        window.showMainWindow();
        // A window gets its final geometry only once the platform has shown it, so the comparison
        // has to wait.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.geometry(), first);
        window.setGeometry(moved);
        QVERIFY(window.close());
    }
    // Closing the window is what carried its place into the settings; no other call did so.
    QCOMPARE(ToolMgr::impostazioniBase->mainWindowRect, moved);
    ToolMgr::Stop();

    // The next run reads the place the window was left at, and keeps it as it was.
    QSettings store(QSettings::NativeFormat, QSettings::UserScope,
        CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
    const QString key = ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::General)
        + QStringLiteral("/MainWindow");
    // The text holds the maximised flag, then left, top, right and bottom, with the last two
    // inclusive: 60 + 520 - 1 is 579 and 70 + 380 - 1 is 449.
    QVERIFY(store.value(key).toString().startsWith(QStringLiteral("0 60 70 579 449")));
    ToolMgr::Start();
    // The managers were stopped and started again, so this value has come back from the profile.
    QCOMPARE(ToolMgr::impostazioniBase->mainWindowRect, moved);
    {
        kiv80 window;
        window.createUi();
        window.showMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.geometry(), moved);
        // Maximised, the window keeps the place it comes back to.
        window.showMaximized();
        QVERIFY(window.isMaximized());
        QVERIFY(window.close());
    }
    QVERIFY(ToolMgr::impostazioniBase->mainWindowMaximized);
    // The stored place is the normal one, not the size of the maximised window; otherwise leaving
    // the maximised state in a later run would have nothing to return to.
    QCOMPARE(ToolMgr::impostazioniBase->mainWindowRect, moved);
    ToolMgr::Stop();
    // Brings in what other QSettings objects have written since this one was opened.
    store.sync();
    QVERIFY(store.value(key).toString().startsWith(QStringLiteral("1 60 70 579 449")));

    // The third run starts from the stored flag: showMainWindow must open the window maximised,
    // and closing it in its normal state must clear the flag.
    ToolMgr::Start();
    {
        kiv80 window;
        window.createUi();
        window.showMainWindow();
        QVERIFY(window.isMaximized());
        window.showNormal();
        QVERIFY(window.close());
    }
    QVERIFY(!ToolMgr::impostazioniBase->mainWindowMaximized);
    ToolMgr::Stop();
}

// A place outside every screen (a screen that has gone) is not used: the
// window keeps its first size and is not maximised.
void StartupTest::mainWindowOffEveryScreenComesBack()
{
    // The virtual geometry spans all screens joined into one desktop, so a rectangle beyond its
    // right and bottom edges lies on none of them. With a single 1920 by 1080 screen it would
    // start at (2419, 1579).
    const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
    ToolMgr::Start();
    ToolMgr::impostazioniBase->mainWindowRect
        = QRect(screen.right() + 500, screen.bottom() + 500, 400, 300);
    ToolMgr::impostazioniBase->mainWindowMaximized = true;
    {
        kiv80 window;
        window.createUi();
        // The decision is made in createUi already; the window is not shown in this test.
        QCOMPARE(window.geometry().size(), QSize(769, 693));
        QVERIFY(!(window.windowState() & Qt::WindowMaximized));
    }
    ToolMgr::Stop();
}

void StartupTest::usageStatistics()
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope,
        CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
    // Clears what earlier applications in this process have counted, so the numbers below start
    // from zero.
    store.remove(ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::AppUsage));
    store.sync();

    // The objects stand for separate instances of the program that share one profile. A third one,
    // read, loads the stored numbers afresh, so the test sees what was written and not what first
    // holds in memory.
    AppStatistics first;
    first.AddApplicationStart();
    AppStatistics read;
    read.ReadStatisticsFromProfile();
    QCOMPARE(read.instanceCount, 1);
    QCOMPARE(read.instanceCountMax, 1);
    QCOMPARE(read.appStartCount, 1);
    QCOMPARE(read.appStopCount, 0);
    QVERIFY(read.appStartStopTimes.isEmpty());

    // A second instance runs beside the first; both stop.
    AppStatistics second;
    // The running instances go 1, 2, 1, 0, while the maximum stays at 2. For this, each call must
    // build on the stored numbers, as first knows nothing of second.
    second.AddApplicationStart();
    first.AddApplicationStop();
    second.AddApplicationStop();
    read.ReadStatisticsFromProfile();
    QCOMPARE(read.instanceCount, 0);
    QCOMPARE(read.instanceCountMax, 2);
    QCOMPARE(read.appStartCount, 2);
    QCOMPARE(read.appStopCount, 2);

    // With the developer options the time log keeps the latest ten, newest first.
    ToolMgr::Start();
    ToolMgr::impostazioniBase->EnableDeveloperOptions = true;
    AppStatistics dev;
    dev.ReadStatisticsFromProfile();
    // Fills the log with exactly ten entries, old0 to old9, so that the next start has to push one
    // out.
    dev.appStartStopTimes.clear();
    for (int i = 0; i < 10; ++i)
        dev.appStartStopTimes << QStringLiteral("old%1").arg(i);
    dev.WriteStatisticsToProfile();
    // The new entry goes to the front and the log is cut back to ten: old0 moves to place 1 and
    // old9 drops off.
    dev.AddApplicationStart();
    dev.ReadStatisticsFromProfile();
    QCOMPARE(dev.appStartStopTimes.size(), 10);
    QVERIFY(dev.appStartStopTimes.first().startsWith(QLatin1String("Start@")));
    QCOMPARE(dev.appStartStopTimes.at(1), QStringLiteral("old0"));
    QVERIFY(!dev.appStartStopTimes.contains(QStringLiteral("old9")));
    // A run without the developer options does not read the times, so its
    // write stores the empty list it holds.
    ToolMgr::impostazioniBase->EnableDeveloperOptions = false;
    AppStatistics quiet;
    quiet.AddApplicationStop();
    store.sync();
    const QString times
        = ImpostazioniBase::GetSettingsGroup(ImpostazioniBase::AppUsage) + "/appStartStopTimes";
    QVERIFY(store.value(times).toStringList().isEmpty());
    // Reset clears the counters but leaves one instance, since the program that resets them is
    // itself running.
    dev.Reset();
    AppStatistics after;
    after.ReadStatisticsFromProfile();
    QCOMPARE(after.instanceCount, 1);
    QCOMPARE(after.appStartCount, 0);
    QVERIFY(after.appStartStopTimes.isEmpty());
    ToolMgr::Stop();
    // All seven keys are written, the empty time log too.
    store.sync();
    QVERIFY(store.contains(times));
    // Looks into the file itself, because a getter could not tell a key that is missing from one
    // that holds its default.
    QFile file(store.fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    QVERIFY(content.contains("appStartCount"));
    QVERIFY(content.contains("appStartStopTimes"));
}

void StartupTest::crashGuard()
{
    const QString version = CProgrVersion::GetCurrentVersionString();
    // All three options are stored as on, so finding them off below can only come from the
    // handling of the crash.
    storeNetworkSettings(true, true, true);

    // A crash during a news download: network off for this run, marker written.
    writeLog({ { QStringLiteral("downloadNews"), true } });
    {
        // Kept alive so that the settings in use can be read. The log is looked at only after the
        // deletion, when the application has finished with it.
        Pr2App* app = nullptr;
        runProgram({}, &app);
        QVERIFY(!ToolMgr::impostazioniBase->CheckForProgramUpdate);
        QVERIFY(!ToolMgr::impostazioniBase->DownloadNews);
        QVERIFY(!ToolMgr::impostazioniBase->StartWebServer);
        delete app;
    }
    QSettings::SettingsMap log = readLog();
    // The marker holds the version, so that a later version can tell that the crash was not its
    // own.
    QCOMPARE(log.value(QStringLiteral("networkDisabledFromPreviousCrash")).toString(), version);
    QVERIFY(!log.contains(QStringLiteral("downloadNews")));

    // The same version again: the marker stays and the settings are left alone.
    storeNetworkSettings(true, false, true);
    {
        Pr2App* app = nullptr;
        runProgram({}, &app);
        QVERIFY(ToolMgr::impostazioniBase->CheckForProgramUpdate);
        QVERIFY(!ToolMgr::impostazioniBase->DownloadNews);
        delete app;
    }
    QCOMPARE(
        readLog().value(QStringLiteral("networkDisabledFromPreviousCrash")).toString(), version);

    // Another version: the marker goes, two options come back on, the web server stays.
    writeLog({ { QStringLiteral("networkDisabledFromPreviousCrash"), QStringLiteral("0.0.1") } });
    // All three are stored as off, so the two found on were switched on by the new version's
    // start.
    storeNetworkSettings(false, false, false);
    {
        Pr2App* app = nullptr;
        runProgram({}, &app);
        QVERIFY(ToolMgr::impostazioniBase->CheckForProgramUpdate);
        QVERIFY(ToolMgr::impostazioniBase->DownloadNews);
        QVERIFY(!ToolMgr::impostazioniBase->StartWebServer);
        delete app;
    }
    // With the marker gone, the following start is an ordinary one and leaves the user's options
    // alone.
    QVERIFY(!readLog().contains(QStringLiteral("networkDisabledFromPreviousCrash")));
}

void StartupTest::noNetworkOption_data()
{
    QTest::addColumn<QString>("arg");
    QTest::addColumn<bool>("off");
    QTest::newRow("plain") << "-nonetwork" << true;
    // The option counts by being present: upper and lower case do not matter, and the value 0 does
    // not turn it round.
    QTest::newRow("case and value 0") << "-NoNetwork=0" << true;
    QTest::newRow("absent") << "" << false;
}

void StartupTest::noNetworkOption()
{
    QFETCH(QString, arg);
    QFETCH(bool, off);
    // Without a log there is no sign of a crash, so only the argument can change the options.
    QFile::remove(logPath());
    // The web server is stored as off, so no row runs with it on, and the last check shows that
    // the option does not turn it on.
    storeNetworkSettings(true, true, false);
    Pr2App* app = nullptr;
    runProgram(arg.isEmpty() ? QStringList() : QStringList { arg }, &app);
    QCOMPARE(ToolMgr::impostazioniBase->CheckForProgramUpdate, !off);
    QCOMPARE(ToolMgr::impostazioniBase->DownloadNews, !off);
    QVERIFY(!ToolMgr::impostazioniBase->StartWebServer);
    delete app;
}

void StartupTest::commandWithExit_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("result");
    QTest::newRow("missing file") << QStringList { "-cmd=file_open", "-cmd_file=nowhere.ac2",
        "-cmd_exit=1" } << 5;
    // Commands are matched by case, unlike the -NoNetwork option: "File_Open" is unknown and gives
    // 2, where "file_open" would go on to look for a file.
    QTest::newRow("unknown command") << QStringList { "-cmd=File_Open", "-cmd_exit=1" } << 2;
    QTest::newRow("no error") << QStringList { "-cmd=get_lasterror", "-cmd_exit=1" } << 0;
}

void StartupTest::commandWithExit()
{
    QFETCH(QStringList, args);
    QFETCH(int, result);
    const Run run = runProgram(args);
    QCOMPARE(run.result, result);
    // With cmd_exit the run ends before a main window is made; the factory was not even called.
    QCOMPARE(run.windowsMade, 0);
}

void StartupTest::commandWithoutExitShowsWindow_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("result");
    // -1 stands for no main window at all, 0 for a main window without documents, and 1 for one
    // document shown in it.
    QTest::addColumn<int>("windows");
    // "%book" is a book written for the row.
    QTest::newRow("no error") << QStringList { "-cmd=get_lasterror" } << 0 << 0;
    QTest::newRow("shown book")
        << QStringList { "-cmd=file_show", "-cmd_file=%book" } << 0 << 1;
    QTest::newRow("opened book") << QStringList { "-cmd=file_open", "-cmd_file=%book" } << 0 << 1;
    // Nothing runs then, and no window waits.
    QTest::newRow("misspelt exit") << QStringList { "-cmd=get_lasterror", "-cmd_exti=1" } << 4 << -1;
    QTest::newRow("unknown option") << QStringList { "-cmd=get_lasterror", "-no_such_option" } << 4
                                    << -1;
}

// After a command without "cmd_exit" the program goes on to its main window,
// with the documents the command left to show.
void StartupTest::commandWithoutExitShowsWindow()
{
    QFETCH(QStringList, args);
    QFETCH(int, result);
    QFETCH(int, windows);
    // The folder must outlive the run, as the book is read from it; it is removed when the test
    // returns.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString book = dir.filePath(QStringLiteral("shown.ac2"));
    QVERIFY(itemsbook::writeItemsBook(book, 2));
    // Changes the row's own copy of the arguments. The path is known only now, so the table could
    // not hold it.
    args.replaceInStrings(QStringLiteral("%book"), book);

    const Run run = runProgram(args);
    QCOMPARE(run.result, result);
    // Folds the column into a count: -1 becomes no window, 0 and 1 both become one.
    QCOMPARE(run.windowsMade, windows < 0 ? 0 : 1);
    QCOMPARE(run.windowShown, windows >= 0);
    QCOMPARE(run.documentWindows.size(), qMax(windows, 0));
    // The book is called shown.ac2, so its caption proves that the window holds this document and
    // not an empty one.
    for (const QString& caption : run.documentWindows)
        QVERIFY2(caption.contains(QStringLiteral("shown")), qPrintable(caption));
    QVERIFY(run.mainWindowCleared);
    // The windows took the command's reference over: closing them closed the book.
    if (windows > 0)
        QVERIFY(!ToolMgr::cartMgr || ToolMgr::cartMgr->GetKivCartellaCount() == 0);
}

// Where no display can be had, a window would wait for nobody: the run ends
// with its command and its error code.
void StartupTest::commandWithoutDisplayEndsWithoutWindow()
{
    const Run missing = runProgram({ "-cmd=file_show", "-cmd_file=nowhere.ac2" }, nullptr, true);
    QCOMPARE(missing.result, 5);
    QCOMPARE(missing.windowsMade, 0);
    // The same command with a display goes on to the main window, as the "no error" row above
    // shows, so the third argument alone makes the difference here.
    const Run fine = runProgram({ "-cmd=get_lasterror" }, nullptr, true);
    QCOMPARE(fine.result, 0);
    QCOMPARE(fine.windowsMade, 0);
}

void StartupTest::normalEndRemovesNetworkKeys()
{
    writeLog({});
    {
        // The block ends the application, and it is its destructor that has to remove the keys. A
        // crash would skip that, and so a key left in the log tells the next start what was
        // running.
        Pr2App app;
        QSettings* log = app.GetRunningProcessLog();
        log->setValue(QStringLiteral("checkForProgramUpdate"), true);
        log->setValue(QStringLiteral("startWebServer"), true);
        log->setValue(QStringLiteral("other"), 1);
        // Puts the keys into the file at once, so their absence later means they were removed and
        // not that they were never written.
        log->sync();
    }
    const QSettings::SettingsMap log = readLog();
    QVERIFY(!log.contains(QStringLiteral("checkForProgramUpdate")));
    QVERIFY(!log.contains(QStringLiteral("startWebServer")));
    // Only the network keys may go; the clean-up must not empty the whole log, which also carries
    // the version marker.
    QVERIFY(log.contains(QStringLiteral("other")));
}

void StartupTest::messagesAndProgress()
{
    Pr2App app;
    // The spy needs a live message manager, so it can be made only after the application.
    QSignalSpy added(ToolMgr::msgMgr, &MsgMgr::MessageAdded);
    // These arrays own the characters argv points to and must stay in scope for as long as the
    // application may use them.
    QByteArray name("kivara"), good("-nonetwork"), bad("-no_such_option=1"), file("a.ac2");
    char* argv[] = { name.data(), good.data(), bad.data(), file.data() };
    int argc = 4;
    QVERIFY(app.LeggiArgomenti(argc, argv));
    // Reading the arguments only sorts them: a run without a command says
    // nothing of an option it does not know.
    QCOMPARE(added.count(), 0);
    QCOMPARE(app.cmdParameters().fileArguments, QStringList { QStringLiteral("a.ac2") });
    // The option is stored under its bare name, without the dash and the value. It is kept
    // although unknown, so that a run with a command can still reject it.
    QVERIFY(app.cmdParameters().parameters.contains(QStringLiteral("no_such_option")));

    // The progress service answers between start and stop.
    QVERIFY(ToolMgr::waitTool);
    QSignalSpy started(ToolMgr::waitTool, &WaitTool::started);
    QSignalSpy finished(ToolMgr::waitTool, &WaitTool::finished);
    ToolMgr::waitTool->Start(QStringLiteral("step"), 10);
    ToolMgr::waitTool->Stop();
    QCOMPARE(started.count(), 1);
    QCOMPARE(finished.count(), 1);
}

void StartupTest::applicationsFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("inside");
    QTest::newRow("system") << "/usr/bin" << true;
    QTest::newRow("opt") << "/opt/kivara/bin" << true;
    // The folder name is matched without regard to case.
    QTest::newRow("home applications, lower case")
        << QDir::home().absoluteFilePath(QStringLiteral("applications/kivara")) << true;
    QTest::newRow("this build's folder") << QCoreApplication::applicationDirPath() << true;
    // A folder below an accepted one counts as inside as well.
    QTest::newRow("a folder below this build's")
        << QCoreApplication::applicationDirPath() + QStringLiteral("/selftest-translations") << true;
    QTest::newRow("a Downloads folder")
        << QDir::home().absoluteFilePath(QStringLiteral("Downloads/kivara")) << false;
    QTest::newRow("another checkout's build") << "/elsewhere/kivara/build/release" << false;
    // "/usr/binaries" starts with the same letters as "/usr/bin" but is another folder, so a plain
    // comparison of the beginnings would not do: a whole folder name has to match.
    QTest::newRow("prefix only") << "/usr/binaries" << false;
}

void StartupTest::applicationsFolder()
{
    QFETCH(QString, folder);
    QFETCH(bool, inside);
    QCOMPARE(ApplicationFolders::isInApplicationsFolder(folder), inside);
}

// The build's own program starts without a word, as an installed one does;
// a copy in some other folder, or one whose language folder is gone, is told.
void StartupTest::programAndLanguageFoldersAreChecked_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<bool>("languageFolderMissing");
    QTest::addColumn<bool>("outsideSaid");
    QTest::addColumn<bool>("languageSaid");
    QTest::newRow("this build") << QString() << false << false << false;
    QTest::newRow("a Downloads folder")
        << QDir::home().absoluteFilePath(QStringLiteral("Downloads/kivara")) << false << true
        << false;
    QTest::newRow("no language folder") << QString() << true << false << true;
}

void StartupTest::programAndLanguageFoldersAreChecked()
{
    QFETCH(QString, programFolder);
    QFETCH(bool, languageFolderMissing);
    QFETCH(bool, outsideSaid);
    QFETCH(bool, languageSaid);
    // The tests must run from a build folder for the "this build" row to mean anything;
    // CMakeCache.txt is the sign of one.
    QVERIFY(QFile::exists(
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("CMakeCache.txt")));
    QVERIFY(QDir(Pr2App::GetStandardDirectory(13)).exists());
    QTemporaryDir gone;
    // Only the path is formed and nothing is created there, so the folder is missing although its
    // parent exists.
    const QString missingLanguages = gone.filePath(QStringLiteral("Lang"));
    // An empty string leaves the real folder in place, so the same two calls serve every row and
    // later undo the change.
    Pr2App::SetStandardDirectoryForTest(0, programFolder);
    Pr2App::SetStandardDirectoryForTest(13, languageFolderMissing ? missingLanguages : QString());

    Pr2App* app = nullptr;
    const Run run = runProgram({}, &app);
    // Undone before the first comparison, because a failing one returns and would leave the
    // replaced folders to the tests that follow.
    Pr2App::SetStandardDirectoryForTest(0, QString());
    Pr2App::SetStandardDirectoryForTest(13, QString());
    QCOMPARE(run.result, 0);
    // The messages belong to the message manager, so they are fetched while the kept application
    // is still alive.
    const QString log = ToolMgr::msgMgr->GetLogMessaggi();
    QCOMPARE(log.contains(QStringLiteral("outside of the Applications folder")), outsideSaid);
    QCOMPARE(log.contains(QStringLiteral("Language directory not found")), languageSaid);
    if (languageSaid)
        QVERIFY2(log.contains(missingLanguages), qPrintable(log));
    delete app;
}

void StartupTest::printerFallsBackToPdf()
{
    // Must accept a null printer and simply return; a crash here would end the whole test run.
    AppPrinter::RestoreAppPrinter(nullptr);
    // The fallback applies only where no printer is installed, so elsewhere the rest of the test
    // proves nothing and is skipped.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("this machine has printers");
    // Without printers the object ends up printing to a PDF file.
    QPrinter printer;
    AppPrinter::RestoreAppPrinter(&printer);
    QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
}

void StartupTest::programExitStatus_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    // 1 for a failed command; an unknown command or option gives its error's number.
    QTest::newRow("error code 5") << QStringList { "-cmd=file_open", "-cmd_file=x.ac2",
        "-cmd_exit=1" } << 1;
    QTest::newRow("unknown command") << QStringList { "-cmd=no_such_command", "-cmd_exit=1" } << 2;
    // The unknown option wins over a command that would have succeeded: get_lasterror alone gives
    // 0, as the next row shows.
    QTest::newRow("unknown option")
        << QStringList { "-cmd=get_lasterror", "-no_such_option", "-cmd_exit=1" } << 4;
    QTest::newRow("no error") << QStringList { "-cmd=get_lasterror", "-cmd_exit=1" } << 0;
}

// The program itself, built beside the test runner.
void StartupTest::programExitStatus()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    const QString program
        = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("kivara"));
    QVERIFY2(QFile::exists(program), "the program is built beside the tests");
    QProcess process;
    process.start(program, args);
    // Waits up to 60 seconds, and also fails when the program could not be started at all.
    QVERIFY(process.waitForFinished(60000));
    // Checked first, because an exit code has a meaning only for a process that ended normally and
    // did not crash.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);
}

// The program copied away from its library ends with status 1 and tells
// why, instead of crashing or doing nothing.
void StartupTest::programWithoutItsLibrarySaysSo()
{
    const QString program
        = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("kivara"));
    QTemporaryDir alone;
    QVERIFY(alone.isValid());
    const QString copy = alone.filePath(QStringLiteral("kivara"));
    // QFile::copy takes the permissions along, so the copy can be run without setting them.
    QVERIFY(QFile::copy(program, copy));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable could still lead the loader to the library in its old place, and the copy would
    // then run as usual.
    environment.remove(QStringLiteral("LD_LIBRARY_PATH"));
    process.setProcessEnvironment(environment);
    // With its library the program ends with 0 for these arguments, as the "no error" row of
    // programExitStatus shows, so the 1 below comes from the missing library.
    process.start(copy, { QStringLiteral("-cmd=get_lasterror"), QStringLiteral("-cmd_exit=1") });
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(process.readAllStandardError().contains("the program's library cannot be loaded"),
        "the reason is on standard error");
}

KIVARA_REGISTER_TEST(StartupTest)

#include "tst_startup.moc"
