#include "system/interrompiscriptengine.h"

#include "system/scriptwatchdogpause.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScriptEngine>
#include <QScriptEngineAgent>
#include <QShortcutEvent>
#include <QThread>
#include <QTimer>
#include <QTouchEvent>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The guards of legacy engines alive on this thread: an engine, its guard
// and the host functions it calls share one thread.
thread_local std::vector<const InterrompiScriptEngine*> liveGuards;

} // namespace

class InterrompiScriptEngine::Agent : public QScriptEngineAgent
{
public:
    Agent(QScriptEngine* engine, InterrompiScriptEngine& guard)
        : QScriptEngineAgent(engine)
        , m_guard(guard)
    {
    }

    void positionChange(qint64, int, int) override { m_guard.Controlla(); }
    // Recursion without statements passes here.
    void functionEntry(qint64 scriptId) override
    {
        ++m_depth;
        // A function of the script called from inside a pause (a handler of
        // a signal of its form, shown) runs on the script's own time, under
        // the limit and Escape.
        if (scriptId != -1 && !m_resume && ScriptWatchdogPause::Paused()) {
            m_resume = std::make_unique<ScriptWatchdogPause::Resume>();
            m_resumedAt = m_depth;
        }
        m_guard.Controlla();
    }
    void functionExit(qint64, const QScriptValue&) override
    {
        if (m_resume && m_depth == m_resumedAt)
            m_resume.reset();
        --m_depth;
    }

private:
    InterrompiScriptEngine& m_guard;
    int m_depth = 0;
    int m_resumedAt = 0;
    std::unique_ptr<ScriptWatchdogPause::Resume> m_resume;
};

InterrompiScriptEngine::InterrompiScriptEngine(QScriptEngine& engine, int timeOut)
    : m_engine(&engine)
    , m_pausedAtStart(ScriptWatchdogPause::PausedMs())
{
    m_clock.start();
    liveGuards.push_back(this);
    if (timeOut >= 0)
        setDeadline(timeOut);
}

InterrompiScriptEngine::InterrompiScriptEngine(std::function<void()> stopEngine, int timeOut)
    : m_stopEngine(std::move(stopEngine))
    , m_pausedAtStart(ScriptWatchdogPause::PausedMs())
{
    m_clock.start();
    if (timeOut >= 0)
        setDeadline(timeOut);
}

InterrompiScriptEngine::~InterrompiScriptEngine()
{
    liveGuards.erase(std::remove(liveGuards.begin(), liveGuards.end(), this), liveGuards.end());
    SetBloccaInput(false);
    if (m_engine && m_agent && m_engine->agent() == m_agent.get())
        m_engine->setAgent(nullptr);
}

qint64 InterrompiScriptEngine::runningMs() const
{
    return m_clock.elapsed() - (ScriptWatchdogPause::PausedMs() - m_pausedAtStart);
}

void InterrompiScriptEngine::deadlineCheck()
{
    if (m_deadline < 0 || m_interrotto)
        return;
    const qint64 left = m_deadline - runningMs();
    if (left <= 0)
        Interrompi();
    else
        QTimer::singleShot(int(left), this, &InterrompiScriptEngine::deadlineCheck);
}

void InterrompiScriptEngine::setDeadline(qint64 ms)
{
    const qint64 at = runningMs() + qMax<qint64>(0, ms);
    if (m_deadline < 0 || at < m_deadline)
        m_deadline = at;
    installAgent();
    QTimer::singleShot(int(qMax<qint64>(0, ms)), this, &InterrompiScriptEngine::deadlineCheck);
}

void InterrompiScriptEngine::installAgent()
{
    // Another agent (a debugger) is left in place; the timer then serves.
    if (m_engine && !m_agent && !m_engine->agent()) {
        m_agent = std::make_unique<Agent>(m_engine, *this);
        m_engine->setAgent(m_agent.get());
    }
}

void InterrompiScriptEngine::InstallaControllo(int processEventsInterval)
{
    m_eventsInterval = qMax(0, processEventsInterval);
    m_lastEvents = m_clock.elapsed();
    installAgent();
}

void InterrompiScriptEngine::HoldPostedEvents(QObject* receiver)
{
    m_heldReceiver = receiver;
}

void InterrompiScriptEngine::SetBloccaInput(bool block)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (block == m_bloccaInput || !app)
        return;
    m_bloccaInput = block;
    if (block) {
        app->installEventFilter(this);
        return;
    }
    app->removeEventFilter(this);
    // Posted, not sent: they arrive after the script has returned.
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held;
    held.swap(m_held);
    for (auto& entry : held) {
        if (entry.first)
            QCoreApplication::postEvent(entry.first, entry.second.release());
    }
}

namespace {

// A copy of user input that can be delivered later; null for other events.
std::unique_ptr<QEvent> copyOfInput(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return std::make_unique<QMouseEvent>(*static_cast<const QMouseEvent*>(event));
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return std::make_unique<QKeyEvent>(*static_cast<const QKeyEvent*>(event));
    case QEvent::Shortcut:
        return std::make_unique<QShortcutEvent>(*static_cast<const QShortcutEvent*>(event));
    case QEvent::Wheel:
        return std::make_unique<QWheelEvent>(*static_cast<const QWheelEvent*>(event));
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return std::make_unique<QTouchEvent>(*static_cast<const QTouchEvent*>(event));
    default:
        return nullptr;
    }
}

} // namespace

bool InterrompiScriptEngine::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Drop)
        return true;
    std::unique_ptr<QEvent> copy = copyOfInput(event);
    if (!copy)
        return QObject::eventFilter(watched, event);
    m_held.emplace_back(watched, std::move(copy));
    return true;
}

void InterrompiScriptEngine::Controlla()
{
    if (m_eventsInterval > 0 && !m_inEvents && !m_interrotto
        && m_clock.elapsed() - m_lastEvents >= m_eventsInterval) {
        // A script started by an event handled here checks in again.
        m_inEvents = true;
        // An object without a thread gets no events; its posted ones wait
        // in their order and come back with it.
        const QPointer<QObject> held = m_heldReceiver;
        if (held)
            held->moveToThread(nullptr);
        QCoreApplication::processEvents();
        if (held)
            held->moveToThread(QThread::currentThread());
        m_inEvents = false;
        m_lastEvents = m_clock.elapsed();
    }
    if (m_richiesta.load(std::memory_order_relaxed) && !m_interrotto)
        Interrompi();
    if (m_deadline >= 0 && !m_interrotto && runningMs() >= m_deadline)
        Interrompi();
}

void InterrompiScriptEngine::Interrompi()
{
    if (!m_engine) {
        // The engine ends whatever it evaluates now or next.
        m_interrotto = true;
        if (m_stopEngine)
            m_stopEngine();
        return;
    }
    // The aborted evaluation returns an invalid value.
    if (!m_engine->isEvaluating())
        return;
    if (!m_interrotto)
        qWarning("Script stopped: it ran longer than its time limit");
    m_interrotto = true;
    m_engine->abortEvaluation();
}

bool InterrompiScriptEngine::RunStopped(const QScriptEngine& engine)
{
    return std::any_of(liveGuards.begin(), liveGuards.end(),
        [&engine](const InterrompiScriptEngine* guard) {
            return guard->m_engine == &engine && guard->m_interrotto;
        });
}

bool InterrompiScriptEngine::PassOnStop(QScriptEngine& engine)
{
    if (!RunStopped(engine))
        return false;
    // Outside an evaluation this does nothing: the caller's own return ends
    // the run there.
    engine.abortEvaluation();
    return true;
}

void InterrompiScriptEngine::InterrompiRitardato(int timeOut)
{
    setDeadline(timeOut);
}
