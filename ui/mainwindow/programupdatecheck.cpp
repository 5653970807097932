/*
 * Compares the version text held by the portal with the running version and with the text last
 * answered, then tells or asks the user. The start-up path runs from timers and stays silent when
 * nothing could be read; the path on request waits in its own event loop, up to a time limit. Both
 * read the text once the portal signals, and both store the answer in the shared settings, which
 * decide whether the next start-up check is due. The add-on update runs separately, through an
 * updater made by the factory.
 */
#include "ui/mainwindow/programupdatecheck.h"

#include "base/app/pr2app.h"
#include "base/services/appmsg.h"
#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "portal/addonsupdater.h"
#include "portal/kivaraportal.h"
#include "system/cdate.h"
#include "system/csystem.h"
#include "ui/dialogs/kivmessagebox.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QSettings>
#include <QTimer>
#include <QToolBar>

#include <limits>
#include <memory>

namespace {

const char* const kRunningKey = "checkForProgramUpdate";
constexpr int kVersionCheckDelayMs = 4000;
constexpr int kFiltersUpdateDelayMs = 6000;
constexpr qint64 kShowProgressAfterMs = 3000;
// The progress dialog counts whole seconds from 0 to 12, so its range and its final value have to
// change together with this limit.
constexpr qint64 kGiveUpAfterMs = 12000;
// Add-on updates stored from this day on are current.
const char* const kFiltersCurrentFrom = "20170330";

// The first and second version of a version text ("8.0.8/8.0.7.2").
CProgrVersionNum part(const QString& text, int n)
{
    return CProgrVersionNum(text.section(QLatin1Char('/'), n, n));
}

// A text whose first part gives no version (an error page instead of the
// channel) was not read: judged as a version it would call the program up
// to date.
bool isRead(const QString& text)
{
    return part(text, 0).IsValid();
}

QString translated(const char* text)
{
    return QCoreApplication::translate("kiv80", text);
}

} // namespace

ProgramUpdateCheck::ProgramUpdateCheck(QWidget* window, KivaraPortal* portal, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_portal(portal)
    , m_running(CProgrVersion::GetCurrentVersion())
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    m_clock = [timer]() { return timer->elapsed(); };
}

void ProgramUpdateCheck::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void ProgramUpdateCheck::setRunningVersion(const CProgrVersionNum& version)
{
    m_running = version;
}

void ProgramUpdateCheck::setUpdaterFactory(UpdaterFactory factory)
{
    m_updaterFactory = std::move(factory);
}

bool ProgramUpdateCheck::versionCheckDue(const ImpostazioniBase& settings, const QString& today)
{
    // Only equality counts, so an empty, older or later date is due. A check on request stores the
    // date too and spares that day's start-up check.
    return settings.CheckForProgramUpdate && settings.DateLastVersionUpdate != today;
}

bool ProgramUpdateCheck::filtersUpdateDue(const ImpostazioniBase& settings)
{
    // The text comparison follows the calendar only for fixed-width year-month-day dates: 20170329
    // is still due, 20170330 is not.
    return settings.CheckForProgramUpdate
        && (settings.DateLastFiltersUpdate.isEmpty()
            || settings.DateLastFiltersUpdate < QLatin1String(kFiltersCurrentFrom));
}

bool ProgramUpdateCheck::shouldNotify(
    const QString& text, const QString& lastNotified, const CProgrVersionNum& running)
{
    if (!isRead(text))
        return false;
    const CProgrVersionNum newest = part(text, 0);
    const CProgrVersionNum updates = part(text, 1);
    const CProgrVersionNum notifiedNewest = part(lastNotified, 0);
    const CProgrVersionNum notifiedUpdates = part(lastNotified, 1);
    const bool newer = newest > running || updates > notifiedUpdates;
    const bool notYetOffered = newest != notifiedNewest || updates != notifiedUpdates;
    return newer && notYetOffered;
}

QString ProgramUpdateCheck::availableUpdatesText(
    const QString& text, const CProgrVersionNum& running, bool* show)
{
    *show = false;
    if (!isRead(text))
        return translated("Updates available");
    const CProgrVersionNum newest = part(text, 0);
    if (newest > running) {
        *show = true;
        return translated("Update %1 available").arg(newest.GetVersionString());
    }
    *show = part(text, 1).IsValid();
    return translated("Updates available");
}

void ProgramUpdateCheck::updateAvailableUpdatesButton(QToolBar* toolBar, QAction* action) const
{
    if (!toolBar || !action)
        return;
    bool show = false;
    action->setText(availableUpdatesText(storedVersionText(), m_running, &show));
    if (!show) {
        toolBar->removeAction(action);
        return;
    }
    if (!toolBar->actions().contains(action)) {
        toolBar->addSeparator();
        toolBar->addAction(action);
    }
}

void ProgramUpdateCheck::armStartupChecks()
{
    const ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (!settings || !m_portal)
        return;
    // Whether a check is due is decided now, not when the timer fires. If this object is destroyed
    // first, the timer calls nothing.
    if (versionCheckDue(*settings, CDate::DataOggi()))
        QTimer::singleShot(
            kVersionCheckDelayMs, this, &ProgramUpdateCheck::updateProgramVersionAtStartup);
    if (filtersUpdateDue(*settings))
        QTimer::singleShot(
            kFiltersUpdateDelayMs, this, &ProgramUpdateCheck::updateFiltersAtStartup);
}

void ProgramUpdateCheck::setRunningKey(bool running)
{
    Pr2App* application = ToolMgr::GetTApplication();
    QSettings* log = application ? application->GetRunningProcessLog() : nullptr;
    if (!log)
        return;
    // The presence of the key is the mark, so it is removed rather than set to false. Both
    // start-up jobs use this one key.
    if (running)
        log->setValue(QLatin1String(kRunningKey), true);
    else
        log->remove(QLatin1String(kRunningKey));
    // On disk before the request: a run that dies in it leaves the key behind.
    log->sync();
}

QString ProgramUpdateCheck::storedVersionText() const
{
    return m_portal ? m_portal->GetLastAppVersion() : QString();
}

void ProgramUpdateCheck::askForDownload()
{
    // The choice is not returned: both callers remember the text after a yes and after a no, so a
    // start-up check does not put the same question again.
    if (KivMessageBox::Question(AppMsg(AppMsg::VERSIONEPIURECENTEDISPONIBILE, -1), nullptr)
        == QMessageBox::Yes)
        KivaraPortal::OpenWebPageInBrowser(KivaraPortal::Updates);
}

void ProgramUpdateCheck::rememberAnswer(const QString& text)
{
    if (ImpostazioniBase* settings = ToolMgr::impostazioniBase) {
        settings->DateLastVersionUpdate = CDate::DataOggi();
        settings->LastNotifiedAppVersion = text;
    }
}

void ProgramUpdateCheck::updateProgramVersionAtStartup()
{
    if (!m_portal)
        return;
    setRunningKey(true);
    // Connected before the request, so an answer given inside UpdateLastAppVersion is caught as
    // well; a second call does not make the slot run twice.
    connect(m_portal, &KivaraPortal::lastProgramVersionUpdated, this,
        &ProgramUpdateCheck::verifyProgramVersionAtStartup, Qt::UniqueConnection);
    m_portal->UpdateLastAppVersion();
}

void ProgramUpdateCheck::verifyProgramVersionAtStartup()
{
    setRunningKey(false);
    // Without this, a later check on request would also run this start-up slot.
    if (m_portal)
        disconnect(m_portal, nullptr, this, nullptr);
    // Nothing read: silence, and the next start tries again.
    const QString text = storedVersionText();
    if (!isRead(text))
        return;
    const ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (shouldNotify(text, settings ? settings->LastNotifiedAppVersion : QString(), m_running))
        askForDownload();
    emit availableUpdatesChanged();
    // Stored also when no question was asked, so a program already up to date is not checked again
    // at start-up on the same day.
    rememberAnswer(text);
}

void ProgramUpdateCheck::updateProgramVersion()
{
    if (!m_portal) {
        CSystem::MessageBeep(0);
        return;
    }
    QProgressDialog dialog(m_window,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(CProgrVersion::GetCaptionName());
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setLabelText(QStringLiteral("Check for updates..."));
    dialog.setRange(0, 12);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    // Shown by the loop below after 3 seconds, never by the dialog's own timer.
    dialog.setMinimumDuration(std::numeric_limits<int>::max());
    // The cancel comes first, so the answer finds the dialog closed.
    connect(m_portal, &KivaraPortal::lastProgramVersionUpdated, &dialog, &QProgressDialog::cancel);
    connect(m_portal, &KivaraPortal::lastProgramVersionUpdated, this,
        &ProgramUpdateCheck::verifyProgramVersion);
    m_portal->UpdateLastAppVersion();

    // Wakes the waiting loop, which would otherwise sleep until some event.
    QTimer tick;
    tick.start(100);
    const qint64 start = m_clock();
    bool timedOut = false;
    // An answer ends the loop too, because the portal's signal is tied to the dialog's cancel. One
    // after 2 seconds comes before the dialog was ever shown; at 3500 ms the bar stands at 3 and
    // the dialog is visible.
    while (!dialog.wasCanceled()) {
        const qint64 elapsed = m_clock() - start;
        if (elapsed >= kGiveUpAfterMs) {
            timedOut = true;
            break;
        }
        dialog.setValue(int(elapsed / 1000));
        if (elapsed >= kShowProgressAfterMs && !dialog.isVisible())
            dialog.show();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    dialog.setValue(12);
    dialog.hide();
    // A late answer, or one after the user cancelled, reaches nobody.
    if (m_portal)
        disconnect(m_portal, nullptr, this, nullptr);
    // A cancel stays silent, and an answer has already shown its own message from
    // verifyProgramVersion.
    if (timedOut)
        KivMessageBox::Information(AppMsg(AppMsg::VERSIONEPIURECENTEIMPVERIFICARE, -1), nullptr);
}

void ProgramUpdateCheck::verifyProgramVersion()
{
    if (m_portal)
        disconnect(m_portal, nullptr, this, nullptr);
    const QString text = storedVersionText();
    // Nothing is remembered here, so a start-up check still due today stays due.
    if (!isRead(text)) {
        KivMessageBox::Information(AppMsg(AppMsg::VERSIONEPIURECENTEIMPVERIFICARE, -1), nullptr);
        return;
    }
    if (part(text, 0) > m_running)
        askForDownload();
    else
        KivMessageBox::Information(AppMsg(AppMsg::VERSIONEPIURECENTEINSTALLATA, -1), nullptr);
    rememberAnswer(text);
}

void ProgramUpdateCheck::updateFiltersAtStartup()
{
    setRunningKey(true);
    AddOnsUpdater* updater = (m_portal && m_updaterFactory) ? m_updaterFactory() : nullptr;
    // No portal, no factory or no updater: the key set above must go, since no finished signal
    // will arrive to clear it.
    if (!updater) {
        setRunningKey(false);
        return;
    }
    m_updater = updater;
    connect(updater, &AddOnsUpdater::finished, this,
        &ProgramUpdateCheck::updateFiltersAtStartupFinished);
    updater->StartUpdate();
}

void ProgramUpdateCheck::updateFiltersAtStartupFinished()
{
    setRunningKey(false);
    if (!m_updater)
        return;
    // After an error the date stays as it was, so the update remains due at the next start.
    if (m_updater->GetError() == 0 && ToolMgr::impostazioniBase)
        ToolMgr::impostazioniBase->DateLastFiltersUpdate = CDate::DataOggi();
    // This slot runs inside the updater's own signal, so the object may only be destroyed after
    // control is back in the event loop.
    m_updater->deleteLater();
    m_updater = nullptr;
}
