#include "system/scriptwatchdogpause.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

#include <algorithm>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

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
    // The depths the live Resumes suspended, innermost last.
    std::vector<int> suspended;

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
    // A pause a Resume suspended ends inside it (a handler hides its form):
    // its time was added when the Resume began, and the Resume must not
    // bring it back.
    if (state.depth.load() == 0) {
        const auto held = std::find_if(state.suspended.rbegin(), state.suspended.rend(),
            [](int depth) { return depth > 0; });
        if (held != state.suspended.rend())
            --*held;
        return;
    }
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
    const int depth = state.depth.load();
    state.suspended.push_back(depth);
    if (depth > 0)
        state.total += state.clock.elapsed() - state.startedAt;
    state.depth = 0;
}

ScriptWatchdogPause::Resume::~Resume()
{
    PauseClock& state = pauseClock();
    const std::lock_guard<std::mutex> lock(state.mutex);
    const int depth = state.suspended.back();
    state.suspended.pop_back();
    if (depth > 0)
        state.startedAt = state.clock.elapsed();
    state.depth = depth;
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
