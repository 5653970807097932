#include "base/app/pr2app.h"
#include "base/services/appmsg.h"
#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "devtools/testregistry.h"
#include "portal/addonsupdater.h"
#include "portal/kivaraportal.h"
#include "system/cdate.h"
#include "ui/mainwindow/programupdatecheck.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QUrlQuery>

#include <memory>

namespace {

// The portal without a network: an answer replaces the stored text (an
// empty one is a failed request, which keeps it) when the test says so.
class FakePortal : public KivaraPortal
{
public:
    // Names under .invalid are reserved and never resolve, so even a request that slipped past the
    // overrides would find no host.
    FakePortal()
        : KivaraPortal(QUrl(QStringLiteral("https://portal.invalid/")))
    {
    }
    void UpdateLastAppVersion() override
    {
        // Only counts the request and, if wanted, posts the answer for the next turn of the event
        // loop. The caller has therefore returned before the signal arrives, as with a real
        // network reply. With answerAtOnce off, nothing comes until the test calls answer()
        // itself.
        ++requests;
        if (answerAtOnce)
            QTimer::singleShot(0, this, [this]() { answer(); });
    }
    QString GetLastAppVersion() const override { return stored; }
    void answer()
    {
        // The signal goes out for a failed request too, so a listener cannot tell failure from
        // success by it. With "8.0.8" stored and an empty nextAnswer, it is notified and reads
        // "8.0.8" again.
        if (!nextAnswer.isEmpty())
            stored = nextAnswer;
        emit lastProgramVersionUpdated();
    }

    QString stored;
    QString nextAnswer;
    bool answerAtOnce = true;
    int requests = 0;
};

// An updater that does no work and ends with the error it was built with, where 0 is success.
class FakeUpdater : public AddOnsUpdater
{
public:
    explicit FakeUpdater(int error)
        : m_error(error)
    {
    }
    void StartUpdate() override
    {
        // Posted rather than emitted here, so a test can look at the state between the start and
        // the end of the run.
        QTimer::singleShot(0, this, [this]() { emit finished(); });
    }
    int GetError() const override { return m_error; }

private:
    int m_error;
};

// Answers every message box that appears with `button` (or else its Close
// or Ok) and keeps its text.
class BoxAnswerer : public QObject
{
public:
    explicit BoxAnswerer(QMessageBox::StandardButton button)
    {
        // A modal box runs its own event loop, in which this timer keeps firing; that is how a box
        // can be answered while the code that opened it is still waiting for it.
        connect(&m_timer, &QTimer::timeout, this, [this, button]() {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                // A box may still be visible at the next tick, 5 ms later. Skipping those already
                // handled keeps each text to one entry and each box to one click, so the tests can
                // count texts as questions asked.
                if (!box || !box->isVisible() || handled.contains(box))
                    continue;
                handled.append(box);
                texts << box->text();
                QAbstractButton* press = box->button(button);
                // Boxes that only inform have no Yes or No. Without these fallbacks such a box
                // would stay open and the test would hang in its event loop.
                if (!press)
                    press = box->button(QMessageBox::Close);
                if (!press)
                    press = box->button(QMessageBox::Ok);
                if (press)
                    press->click();
            }
        });
        m_timer.start(5);
    }
    QStringList texts;
    // QPointer turns null when its box is destroyed, so a later box allocated at the same address
    // is not taken for one already answered.
    QList<QPointer<QMessageBox>> handled;

private:
    QTimer m_timer;
};

// Records the pages given to the browser.
class BrowserRecorder : public QObject
{
    Q_OBJECT
public slots:
    // QDesktopServices calls this by its name, given as the string "open" in initTestCase();
    // renaming the slot compiles but breaks the recording.
    void open(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};

// Builds the expected text from the message key, so the comparisons hold whatever wording or
// language the message has.
QString message(AppMsg::TextId key)
{
    return AppMsg(key, -1).translate(nullptr);
}

// A fixed version handed to each check that compares versions, so the expected results do not
// change with the program's own version number.
const CProgrVersionNum kRunning(QStringLiteral("8.0.7"));

} // namespace

class ProgramUpdateCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void startupRule_data();
    void startupRule();
    void startupSequenceOffersEachTextOnce();
    void runningKeyOnlyWhileTheCheckRuns();
    void manualCheck_data();
    void manualCheck();
    void manualCheckCancelledByTheUser();
    void toolBarButton();
    void checksDue_data();
    void checksDue();
    void addOnUpdateStoresItsDayOnlyAfterSuccess();
    void nothingRunsWithoutPortal();

private:
    std::unique_ptr<Pr2App> m_app;
    QTemporaryDir m_machine;
    BrowserRecorder m_browser;
};

void ProgramUpdateCheckTest::initTestCase()
{
    m_app = std::make_unique<Pr2App>();
    // A deployment that names a portal, so that its pages can open.
    QVERIFY(m_machine.isValid());
    // setPath affects only QSettings objects created afterwards, so it must come before
    // `deployment`. From here on system-wide INI settings are looked up in the temporary folder,
    // and those of the machine are neither read nor changed.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_machine.path());
    QSettings deployment(QSettings::IniFormat, QSettings::SystemScope,
        CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
    // Written to disk at the latest when `deployment` is destroyed at the end of this function.
    deployment.setValue(QStringLiteral("PortalAddress"), QStringLiteral("https://portal.invalid/"));
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_browser, "open");
}

void ProgramUpdateCheckTest::cleanupTestCase()
{
    // URL handlers belong to the whole process, and m_browser dies with this object, so they have
    // to be removed before that.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    CDate::SetTodayForTest(QDate());
    m_app.reset();
}

// Qt Test runs this before every data row, not just once for each test function. It leaves the
// state of a program that has never checked anything, on 3 April 2017.
void ProgramUpdateCheckTest::init()
{
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    settings->CheckForProgramUpdate = true;
    settings->DateLastVersionUpdate.clear();
    settings->LastNotifiedAppVersion.clear();
    settings->DateLastFiltersUpdate.clear();
    m_browser.urls.clear();
    CDate::SetTodayForTest(QDate(2017, 4, 3));
}

void ProgramUpdateCheckTest::startupRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("notified");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("read");

    const QString none;
    // The general label, expected when the first version is not newer than the running one but a
    // second version is given. When the first is newer, the label names it instead.
    const QString all = QStringLiteral("Updates available");
    // Running version 8.0.7; `button` empty when the action is off the bar;
    // `read` when the answer counts as received (its day is stored).
    QTest::newRow("newer, nothing notified") << "8.0.8"
                                             << "" << true << "Update 8.0.8 available" << true;
    // The question depends on what was already notified, the button does not: the user is asked
    // once, while the button stays as long as the update is there.
    QTest::newRow("newer, notified") << "8.0.8"
                                     << "8.0.8" << false << "Update 8.0.8 available" << true;
    QTest::newRow("same version") << "8.0.7"
                                  << "" << false << none << true;
    QTest::newRow("older version") << "8.0.6"
                                   << "" << false << none << true;
    QTest::newRow("newer build") << "8.0.7.1"
                                 << "" << true << "Update 8.0.7.1 available" << true;
    QTest::newRow("one part") << "9"
                              << "8.0.8" << true << "Update 9.0.0 available" << true;
    QTest::newRow("second part newer than notified") << "8.0.7/8.0.7.2"
                                                     << "8.0.7/8.0.7.1" << true << all << true;
    QTest::newRow("second part notified") << "8.0.7/8.0.7.2"
                                          << "8.0.7/8.0.7.2" << false << all << true;
    QTest::newRow("second part older than notified") << "8.0.7/8.0.7.1"
                                                     << "8.0.7/8.0.7.2" << false << all << true;
    QTest::newRow("newer first, older second") << "8.0.8/8.0.7"
                                               << "" << true << "Update 8.0.8 available" << true;
    // The first version was notified already, but a second one where there was none before is news
    // of its own. The label still goes by the first.
    QTest::newRow("second part appears") << "8.0.8/8.0.8.1"
                                         << "8.0.8" << true << "Update 8.0.8 available" << true;
    // An unreadable notified text counts as nothing notified, so it cannot silence the question.
    QTest::newRow("malformed notified") << "8.0.8"
                                        << "x/y/z" << true << "Update 8.0.8 available" << true;
    // The portal keeps the whole answer: white space around is no part of it.
    QTest::newRow("blank around") << " 8.0.8\r\n"
                                  << "" << true << "Update 8.0.8 available" << true;
    // Versions read part by part: what is missing or unreadable counts as 0,
    // what follows the build or the second version is not read.
    QTest::newRow("trailing slash") << "8.0.8/"
                                    << "" << true << "Update 8.0.8 available" << true;
    QTest::newRow("three parts") << "8.0.8/8.0.8/9"
                                 << "" << true << "Update 8.0.8 available" << true;
    QTest::newRow("five numbers") << "8.0.8.1.5"
                                  << "" << true << "Update 8.0.8.1 available" << true;
    QTest::newRow("letters") << "8.x.8"
                             << "" << true << "Update 8.0.8 available" << true;
    QTest::newRow("letters in the second part") << "8.0.7/8.0.x.1"
                                                << "" << true << all << true;
    // No version in the first part: nothing asked, nothing shown, and the
    // next start asks again.
    QTest::newRow("empty") << ""
                           << "" << false << none << false;
    QTest::newRow("slash") << "/"
                           << "" << false << none << false;
    QTest::newRow("no major") << "0.0.9"
                              << "" << false << none << false;
    QTest::newRow("only a second part") << "/8.0.8"
                                        << "" << false << none << false;
    // The first part ends at the slash of "</body>", and its first number would be
    // "<html><body>8". That is unreadable and counts as 0, so there is no major version.
    QTest::newRow("an HTML page") << "<html><body>8.0.9</body></html>"
                                  << "" << false << none << false;
    // 99999999999 does not fit in 32 bits (the limit is 2147483647), so it counts as unreadable
    // and the major version is 0.
    QTest::newRow("huge number") << "99999999999.0.0"
                                 << "" << false << none << false;
    QTest::newRow("a megabyte") << QString(1 << 20, QLatin1Char('9')) << "" << false << none
                                << false;
}

void ProgramUpdateCheckTest::startupRule()
{
    QFETCH(QString, text);
    QFETCH(QString, notified);
    QFETCH(bool, asks);
    QFETCH(QString, button);
    QFETCH(bool, read);

    // The two static rules are tested on their own first, then the whole check with the same row,
    // so a failure shows whether the rule or its use is at fault.
    QCOMPARE(ProgramUpdateCheck::shouldNotify(text, notified, kRunning), asks);
    bool show = false;
    const QString label = ProgramUpdateCheck::availableUpdatesText(text, kRunning, &show);
    QCOMPARE(show, !button.isEmpty());
    if (show)
        QCOMPARE(label, button);

    // The start-up check itself asks exactly when the rule says so.
    FakePortal portal;
    // Placed directly in the store with nextAnswer left empty: the answer changes nothing and the
    // check reads exactly this text.
    portal.stored = text;
    ProgramUpdateCheck check(nullptr, &portal);
    check.setRunningVersion(kRunning);
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    settings->LastNotifiedAppVersion = notified;
    BoxAnswerer answerer(QMessageBox::No);
    check.updateProgramVersionAtStartup();
    QTRY_COMPARE(portal.requests, 1);
    // For rows that expect no question there is no event to wait for. These 20 ms let the posted
    // answer arrive and the 5 ms poll run a few times, so an unwanted box would be noticed.
    QTest::qWait(20);
    QCOMPARE(answerer.texts.size(), asks ? 1 : 0);
    QVERIFY(m_browser.urls.isEmpty());
    QCOMPARE(settings->DateLastVersionUpdate == CDate::DataOggi(), read);
    // The text is kept as received, not in a cleaned form: " 8.0.8\r\n" is stored with its blanks.
    // It is also kept when nobody was asked, so an older answer replaces a newer notified text.
    QCOMPARE(settings->LastNotifiedAppVersion, read ? text : notified);
}

void ProgramUpdateCheckTest::startupSequenceOffersEachTextOnce()
{
    // One start a day; each row: the portal's answer ("" a failed request)
    // and whether the user is asked.
    const QList<QPair<QString, bool>> starts = {
        { "", false },
        { "8.0.7", false },
        { "8.0.8", true },
        { "8.0.8", false },
        { "", false },
        { "8.0.8/8.0.8.1", true },
        { "8.0.8/8.0.8.1", false },
        { "8.0.9", true },
        { "8.0.9", false },
    };
    // Portal and settings live through the whole loop while the check is new each day, so what one
    // start remembers for the next can only come from these two.
    FakePortal portal;
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    QDate day(2017, 4, 3);
    for (int i = 0; i < starts.size(); ++i) {
        CDate::SetTodayForTest(day.addDays(i));
        QVERIFY(ProgramUpdateCheck::versionCheckDue(*settings, CDate::DataOggi()));
        portal.nextAnswer = starts.at(i).first;
        ProgramUpdateCheck check(nullptr, &portal);
        check.setRunningVersion(kRunning);
        int buttonUpdates = 0;
        connect(&check, &ProgramUpdateCheck::availableUpdatesChanged, [&]() { ++buttonUpdates; });
        // The first offer is taken up: the browser opens the updates page.
        BoxAnswerer answerer(i == 2 ? QMessageBox::Yes : QMessageBox::No);
        check.updateProgramVersionAtStartup();
        QTRY_COMPARE(portal.requests, i + 1);
        QTest::qWait(20);
        QVERIFY2(
            answerer.texts.size() == (starts.at(i).second ? 1 : 0), qPrintable(QString::number(i)));
        if (starts.at(i).second)
            QCOMPARE(answerer.texts.first(), message(AppMsg::VERSIONEPIURECENTEDISPONIBILE));
        // Judged by the stored text, not by today's reply. On the fifth day the request fails, but
        // "8.0.8" is still stored, so the day counts as answered; only the first day, with nothing
        // stored, does not.
        const bool answered = !portal.stored.isEmpty();
        QCOMPARE(buttonUpdates, answered ? 1 : 0);
        QCOMPARE(settings->LastNotifiedAppVersion, portal.stored);
        // Without an answer the date stays, so the next start tries again.
        QCOMPARE(settings->DateLastVersionUpdate == CDate::DataOggi(), answered);
        QCOMPARE(ProgramUpdateCheck::versionCheckDue(*settings, CDate::DataOggi()), !answered);
    }
    // Only the third start answered Yes; the other two offers were declined and must not open a
    // page.
    QCOMPARE(m_browser.urls.size(), 1);
    QCOMPARE(m_browser.urls.first().host(), QStringLiteral("portal.invalid"));
    QCOMPARE(QUrlQuery(m_browser.urls.first()).queryItemValue(QStringLiteral("cmd")),
        QStringLiteral("updates"));
}

void ProgramUpdateCheckTest::runningKeyOnlyWhileTheCheckRuns()
{
    QSettings* log = m_app->GetRunningProcessLog();
    FakePortal portal;
    portal.stored = QStringLiteral("8.0.7");
    // Holds the answer back, so the state during the request can be examined before it is released
    // by hand.
    portal.answerAtOnce = false;
    ProgramUpdateCheck check(nullptr, &portal);
    check.setRunningVersion(kRunning);
    check.updateProgramVersionAtStartup();
    // On disk while the request runs: a fresh reader of the file sees it.
    QSettings onDisk(log->fileName(), QSettings::IniFormat);
    QVERIFY(onDisk.value(QStringLiteral("checkForProgramUpdate")).toBool());
    portal.answer();
    QVERIFY(!log->contains(QStringLiteral("checkForProgramUpdate")));
    QSettings after(log->fileName(), QSettings::IniFormat);
    QVERIFY(!after.contains(QStringLiteral("checkForProgramUpdate")));
    // The connection went with the answer: a second one reaches nobody.
    ToolMgr::impostazioniBase->DateLastVersionUpdate.clear();
    // The store still holds a readable "8.0.7", so a check that was still connected would write
    // today's date into the field just cleared.
    portal.answer();
    QVERIFY(ToolMgr::impostazioniBase->DateLastVersionUpdate.isEmpty());
}

void ProgramUpdateCheckTest::manualCheck_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("answer");
    // Simulated milliseconds, not real ones; -1 means that the portal never answers.
    QTest::addColumn<int>("answerAtMs");
    QTest::addColumn<bool>("progressShown");
    QTest::addColumn<QString>("expected");

    const QString upToDate = message(AppMsg::VERSIONEPIURECENTEINSTALLATA);
    const QString available = message(AppMsg::VERSIONEPIURECENTEDISPONIBILE);
    const QString failed = message(AppMsg::VERSIONEPIURECENTEIMPVERIFICARE);
    QTest::newRow("up to date after 1 s") << ""
                                          << "8.0.7" << 1000 << false << upToDate;
    QTest::newRow("newer first part") << ""
                                      << "8.0.8/8.0.7" << 1000 << false << available;
    // Unlike the start-up check, the manual one goes by the first version alone: the same text
    // that raises a question at start-up is reported here as up to date.
    QTest::newRow("second part only") << ""
                                      << "8.0.7/8.0.7.2" << 1000 << false << upToDate;
    QTest::newRow("failed, nothing stored") << ""
                                            << "" << 1000 << false << failed;
    // A failed request that is reported still leads to a verdict on the earlier text. Compare "no
    // answer" below, where the same stored "8.0.8" does not help because no signal comes.
    QTest::newRow("failed, earlier answer") << "8.0.8"
                                            << "" << 1000 << false << available;
    QTest::newRow("answer after 5 s") << ""
                                      << "8.0.7" << 5000 << true << upToDate;
    QTest::newRow("no answer") << "8.0.8"
                               << "" << -1 << true << failed;
    // An error page in place of the channel tells nothing about the version.
    QTest::newRow("an HTML page") << ""
                                  << "<html><body>8.0.9</body></html>" << 1000 << false << failed;
    QTest::newRow("no major") << ""
                              << "0.0.9" << 1000 << false << failed;
    QTest::newRow("letters") << ""
                             << "8.x.8" << 1000 << false << available;
    QTest::newRow("three parts") << ""
                                 << "8.0.7/8.0.8/9" << 1000 << false << upToDate;
}

void ProgramUpdateCheckTest::manualCheck()
{
    QFETCH(QString, stored);
    QFETCH(QString, answer);
    QFETCH(int, answerAtMs);
    QFETCH(bool, progressShown);
    QFETCH(QString, expected);

    QMainWindow window;
    window.show();
    FakePortal portal;
    portal.stored = stored;
    portal.nextAnswer = answer;
    portal.answerAtOnce = false;
    ProgramUpdateCheck check(&window, &portal);
    check.setRunningVersion(kRunning);
    // Each reading of the clock is a quarter second later.
    qint64 now = 0;
    qint64 shownAt = -1;
    // Time moves only when the check reads it, 250 ms a reading, so a wait of twelve seconds takes
    // 48 readings. The same call serves as a probe, noting the first reading at which the progress
    // dialog is visible.
    check.setClock([&]() {
        now += 250;
        auto* dialog = window.findChild<QProgressDialog*>();
        if (dialog && dialog->isVisible() && shownAt < 0)
            shownAt = now;
        // The comparison is exact, so answerAtMs must be a multiple of 250: 1000 is met at the
        // fourth reading. The answer is posted so that it arrives through the event loop and not
        // in the middle of a clock reading.
        if (answerAtMs >= 0 && now == answerAtMs)
            QTimer::singleShot(0, &portal, [&portal]() { portal.answer(); });
        return now;
    });
    BoxAnswerer answerer(QMessageBox::No);
    check.updateProgramVersion();
    QTRY_COMPARE(answerer.texts.size(), 1);
    QCOMPARE(answerer.texts.first(), expected);
    QCOMPARE(shownAt >= 0, progressShown);
    if (progressShown) {
        // The dialog is due after three seconds without an answer. It is noticed at the next
        // reading, 3250, or at the latest the one after, 3500.
        QVERIFY2(shownAt > 3000 && shownAt <= 3500, qPrintable(QString::number(shownAt)));
    }
    if (answerAtMs < 0) {
        // The check gives up at twelve seconds; the margin allows for one more reading, at 12250.
        QVERIFY2(now >= 12000 && now < 12500, qPrintable(QString::number(now)));
        QVERIFY(ToolMgr::impostazioniBase->DateLastVersionUpdate.isEmpty());
    } else {
        // The check must end soon after the answer, within fewer than four further readings, and
        // not run on to its time limit.
        QVERIFY(now < answerAtMs + 1000);
        // "Up to date" and "available" both record the text as notified; a failure leaves the
        // field empty, as init() set it.
        const bool judged = expected != message(AppMsg::VERSIONEPIURECENTEIMPVERIFICARE);
        QCOMPARE(
            ToolMgr::impostazioniBase->LastNotifiedAppVersion, judged ? portal.stored : QString());
    }
    // findChild also finds hidden children, so the dialog must have been destroyed and not merely
    // closed.
    QVERIFY(!window.findChild<QProgressDialog*>());
    QVERIFY(m_browser.urls.isEmpty());
}

void ProgramUpdateCheckTest::manualCheckCancelledByTheUser()
{
    QMainWindow window;
    window.show();
    FakePortal portal;
    portal.nextAnswer = QStringLiteral("8.0.8");
    portal.answerAtOnce = false;
    ProgramUpdateCheck check(&window, &portal);
    check.setRunningVersion(kRunning);
    qint64 now = 0;
    check.setClock([&]() {
        now += 250;
        auto* dialog = window.findChild<QProgressDialog*>();
        // Cancels at the first reading that finds the dialog visible, a little after three
        // simulated seconds.
        if (dialog && dialog->isVisible())
            dialog->cancel();
        return now;
    });
    BoxAnswerer answerer(QMessageBox::No);
    check.updateProgramVersion();
    // Shows that canceling ends the wait at once: a check that ignored it would go on to twelve
    // seconds.
    QVERIFY(now < 4000);
    // The late answer is stored by the portal but shown to nobody.
    portal.answer();
    // "8.0.8" is newer than the running version, so a check still listening would open a box in
    // this time and the poll would record it.
    QTest::qWait(30);
    QVERIFY(answerer.texts.isEmpty());
    QVERIFY(ToolMgr::impostazioniBase->LastNotifiedAppVersion.isEmpty());
}

void ProgramUpdateCheckTest::toolBarButton()
{
    FakePortal portal;
    ProgramUpdateCheck check(nullptr, &portal);
    check.setRunningVersion(kRunning);
    QToolBar bar;
    QAction* open = bar.addAction(QStringLiteral("Open"));
    // The action belongs to the test, not to the bar. Being declared after the bar, it is
    // destroyed first and takes itself off the bar.
    QAction updates(QStringLiteral("x"), nullptr);

    // No request is made in this test: the button follows whatever text the portal already holds.
    portal.stored = QStringLiteral("8.0.8");
    check.updateAvailableUpdatesButton(&bar, &updates);
    QCOMPARE(bar.actions().size(), 3);
    QVERIFY(bar.actions().at(1)->isSeparator());
    QCOMPARE(bar.actions().at(2), &updates);
    QCOMPARE(updates.text(), QStringLiteral("Update 8.0.8 available"));

    // Showing again leaves the bar as it is.
    portal.stored = QStringLiteral("8.0.7/8.0.7.1");
    check.updateAvailableUpdatesButton(&bar, &updates);
    QCOMPARE(bar.actions().size(), 3);
    QCOMPARE(updates.text(), QStringLiteral("Updates available"));

    // Removing keeps the separator.
    portal.stored = QStringLiteral("8.0.7");
    check.updateAvailableUpdatesButton(&bar, &updates);
    QCOMPARE(bar.actions().size(), 2);
    QCOMPARE(bar.actions().first(), open);
    portal.stored.clear();
    check.updateAvailableUpdatesButton(&bar, &updates);
    // With no stored text there is nothing to show, and an action that is already off the bar can
    // be removed again without effect.
    QCOMPARE(bar.actions().size(), 2);
}

void ProgramUpdateCheckTest::checksDue_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("versionDate");
    QTest::addColumn<QString>("filtersDate");
    QTest::addColumn<bool>("versionDue");
    QTest::addColumn<bool>("filtersDue");

    QTest::newRow("never checked") << true << ""
                                   << "" << true << true;
    QTest::newRow("switched off") << false << ""
                                  << "" << false << false;
    QTest::newRow("checked today") << true << "20170403"
                                   << "20170403" << false << false;
    QTest::newRow("checked yesterday, add-ons 1 April 2017") << true << "20170402"
                                                             << "20170401" << true << false;
    // This row and the next mark the limit for add-ons: seen from 3 April, an update four days old
    // is not yet due, one five days old is.
    QTest::newRow("add-ons from 30 March 2017") << true << ""
                                                << "20170330" << true << false;
    QTest::newRow("add-ons before") << true << ""
                                    << "20170329" << true << true;
}

void ProgramUpdateCheckTest::checksDue()
{
    QFETCH(bool, on);
    QFETCH(QString, versionDate);
    QFETCH(QString, filtersDate);
    QFETCH(bool, versionDue);
    QFETCH(bool, filtersDue);

    ImpostazioniBase settings;
    settings.CheckForProgramUpdate = on;
    settings.DateLastVersionUpdate = versionDate;
    settings.DateLastFiltersUpdate = filtersDate;
    QCOMPARE(ProgramUpdateCheck::versionCheckDue(settings, QStringLiteral("20170403")), versionDue);
    // No date is passed here, unlike the line above, so the expected values rest on the day that
    // init() has set.
    QCOMPARE(ProgramUpdateCheck::filtersUpdateDue(settings), filtersDue);
}

void ProgramUpdateCheckTest::addOnUpdateStoresItsDayOnlyAfterSuccess()
{
    FakePortal portal;
    ProgramUpdateCheck check(nullptr, &portal);
    QSettings* log = m_app->GetRunningProcessLog();
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;

    // The failure comes first on purpose: after a success the day would already be stored, and the
    // empty date expected from a failed run could not be seen.
    for (int error : { 3, 0 }) {
        QPointer<FakeUpdater> updater;
        // The QPointer only watches. Nothing in the test deletes the updater, so the check has to,
        // and the pointer turning null below is the sign that it did.
        check.setUpdaterFactory([&]() { return updater = new FakeUpdater(error); });
        check.updateFiltersAtStartup();
        QVERIFY(updater);
        QVERIFY(log->value(QStringLiteral("checkForProgramUpdate")).toBool());
        QTRY_VERIFY(!updater);
        QVERIFY(!log->contains(QStringLiteral("checkForProgramUpdate")));
        QCOMPARE(settings->DateLastFiltersUpdate, error ? QString() : QStringLiteral("20170403"));
    }
    QVERIFY(!ProgramUpdateCheck::filtersUpdateDue(*settings));

    // No updater to run: the key goes at once.
    check.setUpdaterFactory(nullptr);
    check.updateFiltersAtStartup();
    QVERIFY(!log->contains(QStringLiteral("checkForProgramUpdate")));
}

void ProgramUpdateCheckTest::nothingRunsWithoutPortal()
{
    ProgramUpdateCheck check(nullptr, nullptr);
    int updaters = 0;
    // Counts its calls, which shows that without a portal the check does not even ask for an
    // updater.
    check.setUpdaterFactory([&]() {
        ++updaters;
        return nullptr;
    });
    BoxAnswerer answerer(QMessageBox::No);
    check.armStartupChecks();
    check.updateProgramVersion();
    check.updateProgramVersionAtStartup();
    check.updateFiltersAtStartup();
    // Gives anything the four calls may have queued a chance to run before the absence of boxes,
    // updaters and dates is checked.
    QTest::qWait(20);
    QVERIFY(answerer.texts.isEmpty());
    QCOMPARE(updaters, 0);
    QVERIFY(ToolMgr::impostazioniBase->DateLastVersionUpdate.isEmpty());
}

KIVARA_REGISTER_TEST(ProgramUpdateCheckTest)

#include "tst_programupdatecheck.moc"
