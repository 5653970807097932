#pragma once

#include "base/services/cprogrversionnum.h"

#include <QObject>
#include <QPointer>

#include <functional>

class AddOnsUpdater;
class ImpostazioniBase;
class KivaraPortal;
class QAction;
class QToolBar;
class QWidget;

// When the main window asks the portal for the newest program version and
// what the user is told: a question once per version text at start-up (at
// most once a day, only with "CheckForProgramUpdate" on), an answer every
// time on request, and the text of the tool bar's updates action. Also runs
// the start-up add-on update. Without a portal nothing is asked. Main thread.
class ProgramUpdateCheck : public QObject
{
    Q_OBJECT

public:
    // Milliseconds from any fixed start; tests advance it themselves.
    using Clock = std::function<qint64()>;
    using UpdaterFactory = std::function<AddOnsUpdater*()>;

    // `window` parents the progress dialog; `portal` may be null.
    ProgramUpdateCheck(QWidget* window, KivaraPortal* portal, QObject* parent = nullptr);

    void setClock(Clock clock);
    void setRunningVersion(const CProgrVersionNum& version);
    void setUpdaterFactory(UpdaterFactory factory);

    // Arms the start-up version check (4 s) and add-on update (6 s) that are
    // due by the settings.
    void armStartupChecks();

    // The version check is due: switched on and no answer yet today.
    static bool versionCheckDue(const ImpostazioniBase& settings, const QString& today);
    // The add-on update is due: switched on and no successful one stored
    // from 30 March 2017 on.
    static bool filtersUpdateDue(const ImpostazioniBase& settings);
    // The start-up question is asked for the version text `text`, after
    // `lastNotified` was the text of the last answered check.
    static bool shouldNotify(
        const QString& text, const QString& lastNotified, const CProgrVersionNum& running);
    // The updates action's text for a stored version text; `show` tells
    // whether it stands on the tool bar.
    static QString availableUpdatesText(
        const QString& text, const CProgrVersionNum& running, bool* show);

    // Puts the action at the end of the tool bar, after a separator, or
    // takes it off, as the stored version text says.
    void updateAvailableUpdatesButton(QToolBar* toolBar, QAction* action) const;

public slots:
    void updateProgramVersionAtStartup();
    void verifyProgramVersionAtStartup();
    void updateProgramVersion();
    void verifyProgramVersion();
    void updateFiltersAtStartup();
    void updateFiltersAtStartupFinished();

signals:
    // The start-up check has an answer: the updates action may change.
    void availableUpdatesChanged();

private:
    void setRunningKey(bool running);
    QString storedVersionText() const;
    void askForDownload();
    void rememberAnswer(const QString& text);

    QWidget* m_window;
    QPointer<KivaraPortal> m_portal;
    Clock m_clock;
    CProgrVersionNum m_running;
    UpdaterFactory m_updaterFactory;
    QPointer<AddOnsUpdater> m_updater;
};
