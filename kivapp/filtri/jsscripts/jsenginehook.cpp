#include "kivapp/filtri/jsscripts/jsenginehook.h"

#include "system/scriptwatchdogpause.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJSEngine>

#include <chrono>

// The engine's hook is declared in its private headers only; a build
// without them runs scripts without it.
#if __has_include(<private/qv4debugging_p.h>)
#include <private/qv4debugging_p.h>
#include <private/qv4engine_p.h>
#include <private/qv4globalobject_p.h>
#include <private/qv4promiseobject_p.h>
#include <private/qv4scopedvalue_p.h>
#define KIVARA_JS_HOOK QT_CONFIG(qml_debug)
#else
#define KIVARA_JS_HOOK 0
#endif

namespace JsScripts {

namespace {

std::atomic<int>& uncheckedLimit()
{
    static std::atomic<int> limit { JsEngineHook::DefaultUncheckedLimitMs };
    return limit;
}

std::atomic<int>& oneStepRegExpLength()
{
    static std::atomic<int> length { JsEngineHook::DefaultOneStepRegExpLength };
    return length;
}

// One clock for the hook's marks and the guard's reading.
[[maybe_unused]] qint64 nowMs()
{
    static const QElapsedTimer clock = []() {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

} // namespace

int JsEngineHook::UncheckedLimitMs()
{
    return uncheckedLimit().load();
}

void JsEngineHook::SetUncheckedLimitMs(int ms)
{
    uncheckedLimit() = ms > 0 ? ms : DefaultUncheckedLimitMs;
}

int JsEngineHook::OneStepRegExpLength()
{
    return oneStepRegExpLength().load();
}

void JsEngineHook::SetOneStepRegExpLength(int length)
{
    oneStepRegExpLength() = length >= 0 ? length : DefaultOneStepRegExpLength;
}

#if KIVARA_JS_HOOK

namespace {

// The engine's debugging interface, used only for its calls at each line
// and function: it never pauses the script.
class CheckingHook : public QV4::Debugging::Debugger
{
public:
    explicit CheckingHook(QV4::ExecutionEngine& engine)
        : m_engine(engine)
    {
    }

    std::function<void()> check;

    bool pauseAtNextOpportunity() const override { return bool(check); }
    void maybeBreakAtInstruction() override { runCheck(); }
    void enteringFunction() override { runCheck(); }
    void leavingFunction(const QV4::ReturnedValue&) override { }
    void aboutToThrow() override { }

    // When the script last passed a check, read by the unchecked guard.
    std::atomic<qint64> lastCheckMs { 0 };

    // The engine runs again as before a stop.
    void lift()
    {
        if (m_fenced) {
            m_engine.jsStackLimit = m_stackLimit;
            m_fenced = false;
        }
    }

private:
    void runCheck()
    {
        // A check that processes events may start a script of its own,
        // which has its own engine; this one is not entered again.
        if (check && !m_inCheck && !stopping()) {
            m_inCheck = true;
            lastCheckMs = nowMs();
            check();
            lastCheckMs = nowMs();
            m_inCheck = false;
        }
        if (stopping())
            fence();
    }

    bool stopping() const { return m_engine.isInterrupted.loadAcquire() != 0; }

    // An interrupted engine unwinds, but runs the catch and finally blocks on
    // its way, and a call made there starts afresh: a function that calls
    // itself again from its catch doubled its work at every level and never
    // ended. From the stop on, no script function can start: every call
    // fails as one beyond the stack's end.
    void fence()
    {
        if (!m_fenced) {
            m_stackLimit = m_engine.jsStackLimit;
            m_engine.jsStackLimit = m_engine.jsStackBase;
            m_fenced = true;
        }
    }

    QV4::ExecutionEngine& m_engine;
    bool m_inCheck = false;
    bool m_fenced = false;
    QV4::Value* m_stackLimit = nullptr;
};

CheckingHook* hookOf(QJSEngine& engine)
{
    QV4::ExecutionEngine* v4 = engine.handle();
    return v4 ? dynamic_cast<CheckingHook*>(v4->debugger()) : nullptr;
}

// The engine's eval called other than directly, by any name or way (a
// variable, call or apply, a bound copy): its text with the checks of its
// loops. A direct call passes by this; its text is checked at the call.
QV4::ReturnedValue checkedEval(const QV4::FunctionObject* function, const QV4::Value* thisObject,
    const QV4::Value* argv, int argc)
{
    const auto* eval = static_cast<const QV4::EvalFunction*>(function);
    QV4::ExecutionEngine* v4 = function->engine();
    if (argc < 1 || !argv[0].isString() || !v4->jsEngine())
        return eval->evalCall(thisObject, argv, argc, false);
    QV4::Scope scope(v4);
    QV4::ScopedValue text(scope,
        v4->newString(JsEngineHook::WithLoopChecks(*v4->jsEngine(), argv[0].toQString())));
    return eval->evalCall(thisObject, text, 1, false);
}

} // namespace

bool JsEngineHook::Install(QJSEngine& engine)
{
    QV4::ExecutionEngine* v4 = engine.handle();
    if (!v4 || v4->debugger())
        return hookOf(engine) != nullptr;
    // The engine owns its debugger and deletes it with itself.
    v4->setDebugger(new CheckingHook(*v4));
    v4->evalFunction()->d()->jsCall = checkedEval;
    DefineChecks(engine);
    // The engine makes the object its promise jobs go to with its first job:
    // made now, before any script, the stops can hold the jobs from the
    // first; the job of nothing goes.
    engine.evaluate(QStringLiteral("Promise.resolve().then(function () {});"));
    if (QObject* jobs = v4->getPromiseReactionHandler())
        QCoreApplication::removePostedEvents(jobs);
    return true;
}

bool JsEngineHook::IsInstalled(QJSEngine& engine)
{
    return hookOf(engine) != nullptr;
}

void JsEngineHook::SetCheck(QJSEngine& engine, std::function<void()> check)
{
    if (CheckingHook* hook = hookOf(engine)) {
        hook->lastCheckMs = nowMs();
        hook->check = std::move(check);
        hook->lift();
    }
}

QObject* JsEngineHook::PromiseJobs(QJSEngine& engine)
{
    QV4::ExecutionEngine* v4 = engine.handle();
    return v4 && hookOf(engine) ? v4->getPromiseReactionHandler() : nullptr;
}

JsEngineHook::UncheckedGuard::UncheckedGuard(QJSEngine& engine, int limitMs)
{
    CheckingHook* hook = hookOf(engine);
    if (!hook || limitMs < 0)
        return;
    hook->lastCheckMs = nowMs();
    // The steps under way now are the run's own, or those of the work that
    // started it.
    const int ownSteps = ScriptWatchdogPause::ProgramSteps();
    m_thread = std::thread([this, hook, limitMs, ownSteps, engine = &engine]() {
        std::unique_lock<std::mutex> lock(m_mutex);
        const auto interval = std::chrono::milliseconds(qBound(10, limitMs / 10, 500));
        qint64 lastSeen = hook->lastCheckMs.load();
        qint64 pausedAtLast = ScriptWatchdogPause::PausedMs();
        while (!m_wake.wait_for(lock, interval, [this] { return m_done; })) {
            const qint64 last = hook->lastCheckMs.load();
            if (last != lastSeen) {
                lastSeen = last;
                pausedAtLast = ScriptWatchdogPause::PausedMs();
            }
            // The program works in a step of its own: the time is not the
            // script's, seen each interval.
            if (ScriptWatchdogPause::ProgramSteps() > ownSteps) {
                lastSeen = nowMs();
                pausedAtLast = ScriptWatchdogPause::PausedMs();
                continue;
            }
            // The time since the last check, less what dialogs waited.
            const qint64 unchecked
                = nowMs() - lastSeen - (ScriptWatchdogPause::PausedMs() - pausedAtLast);
            if (unchecked >= limitMs) {
                m_stopped = true;
                // Safe from another thread: the engine checks the flag as it runs.
                engine->setInterrupted(true);
                return;
            }
        }
    });
}

#else

bool JsEngineHook::Install(QJSEngine&)
{
    return false;
}

void JsEngineHook::SetCheck(QJSEngine&, std::function<void()>) { }

QObject* JsEngineHook::PromiseJobs(QJSEngine&)
{
    return nullptr;
}

bool JsEngineHook::IsInstalled(QJSEngine&)
{
    return false;
}

// Without the hook the engine is never seen passing a check: nothing is
// watched.
JsEngineHook::UncheckedGuard::UncheckedGuard(QJSEngine&, int) { }

#endif

JsEngineHook::UncheckedGuard::~UncheckedGuard()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace JsScripts
