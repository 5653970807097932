#include "system/scriptwatchdogpause.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

#include <atomic>
#include <memory>
#include <mutex>

namespace {

// The depth and total are atomics so that the legacy engine's check at each
// statement reads them without a lock while nothing is paused.
struct PauseClock
{
    std::mutex mutex;
    QElapsedTimer clock;
    std::atomic<int> depth { 0 };
    qint64 startedAt = 0;
    std::atomic<qint64> total { 0 };

    PauseClock() { clock.start(); }
};

std::atomic<int>& programSteps()
{
    static std::atomic<int> steps { 0 };
    return steps;
}

PauseClock& pauseClock()
{
    static PauseClock state;
    return state;
}

// Pauses from the show of the window it watches to its hide.
class ShownPause : public QObject
{
public:
    explicit ShownPause(QObject* window)
        : QObject(window)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent()) {
            if (event->type() == QEvent::Show && !m_pause)
                m_pause = std::make_unique<ScriptWatchdogPause>();
            else if (event->type() == QEvent::Hide)
                m_pause.reset();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::unique_ptr<ScriptWatchdogPause> m_pause;
};

} // namespace

ScriptWatchdogPause::ScriptWatchdogPause()
{
    PauseClock& state = pauseClock();
    const std::lock_guard<std::mutex> lock(state.mutex);
    if (state.depth++ == 0)
        state.startedAt = state.clock.elapsed();
}

ScriptWatchdogPause::~ScriptWatchdogPause()
{
    PauseClock& state = pauseClock();
    const std::lock_guard<std::mutex> lock(state.mutex);
    // The total first: a reader without the lock sees the pause either still
    // under way or added, never lost.
    if (state.depth.load() == 1)
        state.total += state.clock.elapsed() - state.startedAt;
    --state.depth;
}

qint64 ScriptWatchdogPause::PausedMs()
{
    PauseClock& state = pauseClock();
    if (state.depth.load() == 0)
        return state.total.load();
    const std::lock_guard<std::mutex> lock(state.mutex);
    return state.total.load() + (state.depth > 0 ? state.clock.elapsed() - state.startedAt : 0);
}

void ScriptWatchdogPause::PauseWhileShown(QObject* window)
{
    if (window)
        window->installEventFilter(new ShownPause(window));
}

bool ScriptWatchdogPause::Paused()
{
    return pauseClock().depth.load() > 0;
}

ScriptWatchdogPause::Resume::Resume()
{
    PauseClock& state = pauseClock();
    const std::lock_guard<std::mutex> lock(state.mutex);
    m_depth = state.depth.load();
    if (m_depth > 0)
        state.total += state.clock.elapsed() - state.startedAt;
    state.depth = 0;
}

ScriptWatchdogPause::Resume::~Resume()
{
    PauseClock& state = pauseClock();
    const std::lock_guard<std::mutex> lock(state.mutex);
    if (m_depth > 0)
        state.startedAt = state.clock.elapsed();
    state.depth = m_depth;
}

void ScriptWatchdogPause::ProgramStepStarted()
{
    ++programSteps();
}

void ScriptWatchdogPause::ProgramStepEnded()
{
    --programSteps();
}

int ScriptWatchdogPause::ProgramSteps()
{
    return programSteps().load();
}
