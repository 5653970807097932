#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

class QEvent;
class QScriptEngine;

// Aborts the running evaluation of a script engine when its time runs out:
// an agent of the engine looks at the clock at each statement and call, and
// a timer serves the loops that have none, through the engine's handling of
// pending events. Made for one evaluation; a guard destroyed before its
// time-out aborts nothing. It must not outlive the engine.
// An engine without agents (the JavaScript engine) calls Controlla() from a
// hook of its own and is stopped through the function it gives.
class InterrompiScriptEngine : public QObject
{
    Q_OBJECT

public:
    // A negative time-out arms nothing (a script being debugged may pause).
    InterrompiScriptEngine(QScriptEngine& engine, int timeOut);
    InterrompiScriptEngine(std::function<void()> stopEngine, int timeOut);
    ~InterrompiScriptEngine() override;

    // This guard stopped an evaluation.
    bool IsInterrotto() const { return m_interrotto; }
    // Called by the agent at each statement and call of the script.
    void Controlla();
    // Installs the statement check without a deadline, for a run that can be
    // cancelled later. With an interval, the check also lets pending events
    // through at least that often: the engine's own interval is kept only
    // while its steps cost alike, and a loop whose steps grow dearer (one
    // that keeps allocating) would hold a cancel back for many seconds.
    void InstallaControllo(int processEventsInterval = 0);
    // While set, the events the engine lets through bring no user input:
    // clicks, keys and wheel turns are held and delivered, in their order,
    // once the block ends, so nothing edits the document under the script
    // and nothing typed is lost. A drop is refused (its data are gone after
    // the drag). For users without a progress display that filters them.
    void SetBloccaInput(bool block);
    // The events posted to the receiver wait while the check lets events
    // through, and are delivered in their order by a later pass of the
    // event loop (the promise jobs of a JavaScript engine, which would
    // otherwise run inside the check, where none of theirs runs).
    void HoldPostedEvents(QObject* receiver);
    // From any thread: the evaluation stops at its next check (the memory
    // guard's thread asks so).
    void RichiediInterruzione() { m_richiesta = true; }

    // True once a guard alive on this thread stopped a run of the engine.
    static bool RunStopped(const QScriptEngine& engine);
    // Asked by a host function after it called back into the script (a
    // callback, an included file): true when the run was stopped. The abort
    // of a nested call ends that call only, so the stop is raised again for
    // the script that called the host function: the run ends at every level
    // and no statement runs after the stop. The host function then returns
    // at once, clearing nothing.
    static bool PassOnStop(QScriptEngine& engine);

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void Interrompi();
    // Stops the evaluation once timeOut milliseconds have passed from now.
    void InterrompiRitardato(int timeOut = 2000);

private:
    void setDeadline(qint64 ms);
    void installAgent();
    // The time the script has run, without the time its dialogs waited for
    // the user.
    qint64 runningMs() const;
    // The timer's check: stops the evaluation at the deadline, else waits on.
    void deadlineCheck();

    class Agent;
    QScriptEngine* m_engine = nullptr;
    std::function<void()> m_stopEngine;
    std::unique_ptr<Agent> m_agent;
    QElapsedTimer m_clock;
    qint64 m_pausedAtStart = 0;
    qint64 m_deadline = -1;
    bool m_interrotto = false;
    bool m_bloccaInput = false;
    int m_eventsInterval = 0;
    qint64 m_lastEvents = 0;
    bool m_inEvents = false;
    QPointer<QObject> m_heldReceiver;
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> m_held;
    std::atomic<bool> m_richiesta { false };
};
