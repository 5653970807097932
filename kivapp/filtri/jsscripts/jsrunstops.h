#pragma once

#include "base/services/waittoolaccess.h"
#include "kivapp/filtri/jsscripts/jsenginehook.h"
#include "kivapp/filtri/jsscripts/jswatchdog.h"
#include "system/interrompiscriptengine.h"

#include <QPointer>

#include <memory>

class QJSEngine;
class QString;
class WaitTool;

namespace JsScripts {

// What stops a piece of an add-on's code on the JavaScript engine, the same
// for every entry into it (its run, its settings, the calls of the apps
// manager and of the printouts): the user's Escape, which leaves the script
// a grace to end itself; the time limit; the guard of code that passes no
// check; the checks of its loops, through the engine's hook. While it
// lasts, the user's input waits, but for Escape and the dialogs the script
// shows. The promise jobs the code queues run after it, under the same
// stops (RunPendingJobs); those left when the stops end never run. Made on
// the GUI thread after the engine, around one evaluation or call, and gone
// before the engine.
class JsRunStops
{
public:
    // A limit below 0 is none: the unchecked guard watches then, unless the
    // script is being debugged and may pause.
    JsRunStops(
        QJSEngine& engine, const QString& description, int timeoutMs, bool debugging = false);
    ~JsRunStops();
    JsRunStops(const JsRunStops&) = delete;
    JsRunStops& operator=(const JsRunStops&) = delete;

    // Whether Escape, the limit or the guard stopped the run.
    bool Stopped() const;
    // Whether the guard stopped a run whose checks did not run.
    bool Unresponsive() const;
    // The message for a stopped run: the user's abort, no response, or the
    // time limit.
    QString StopMessage() const;
    // Runs the promise jobs queued so far, and those they queue, until none
    // is left or the run is stopped; false when it was stopped.
    bool RunPendingJobs();
    // Whether the user asked to stop, now or before the run ended.
    static bool CancelPending();

    // The time Escape leaves a script to end itself.
    static constexpr int DefaultCancelGraceMs = 2000;
    static int CancelGraceMs();
    // Tests shorten it; 0 or less gives the default.
    static void SetCancelGraceMs(int ms);

private:
    QJSEngine& m_engine;
    QPointer<QObject> m_jobs;
    JsWatchdog m_watchdog;
    WaitToolAccess m_progress;
    QPointer<WaitTool> m_waitTool;
    InterrompiScriptEngine m_guard;
    std::unique_ptr<JsEngineHook::UncheckedGuard> m_unchecked;
};

} // namespace JsScripts
