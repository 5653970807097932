#include "system/scriptevaluationthread.h"

#include "system/interrompiscriptengine.h"
#include "system/scriptmemoryguard.h"

#include <QScriptEngine>

namespace {
// How often a running script lets the private thread's timer fire.
constexpr int checkIntervalMs = 50;
// The evaluator whose evaluation runs on this private thread, when it takes
// calls for after it.
thread_local ScriptEvaluationThread* takingCalls = nullptr;
// A script that loops over such a call until its time runs out would keep
// all of them; one evaluation keeps this many.
constexpr size_t maxCallsAfter = 10000;
} // namespace

bool ScriptEvaluationThread::RunAfterEvaluation(std::function<void()> call)
{
    if (!takingCalls || !call || takingCalls->m_callsAfter.size() >= maxCallsAfter)
        return false;
    takingCalls->m_callsAfter.push_back(std::move(call));
    return true;
}

ScriptEvaluationThread::ScriptEvaluationThread()
    : m_context(new QObject)
{
    m_context->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_thread.start();
}

ScriptEvaluationThread::~ScriptEvaluationThread()
{
    m_thread.quit();
    m_thread.wait();
}

QScriptValue ScriptEvaluationThread::Evaluate(QScriptEngine& engine, const QString& program,
    const QString& fileName, int lineNumber, int timeOutMs, bool* stopped, bool* outOfMemory)
{
    QScriptValue result;
    bool interrotto = false;
    bool fitted = true;
    QMetaObject::invokeMethod(
        m_context,
        [&]() {
            takingCalls = m_takesCalls ? this : nullptr;
            InterrompiScriptEngine guard(engine, timeOutMs);
            engine.setProcessEventsInterval(checkIntervalMs);
            // Thrown on the private thread, an allocation failure would end
            // the program there.
            fitted = RunScriptGuardedAgainstMemory(
                [&]() { result = engine.evaluate(program, fileName, lineNumber); });
            if (!fitted)
                result = QScriptValue();
            engine.setProcessEventsInterval(-1);
            interrotto = guard.IsInterrotto();
            takingCalls = nullptr;
        },
        Qt::BlockingQueuedConnection);
    // The blocking call has ended: the list is the caller's again.
    std::vector<std::function<void()>> calls;
    calls.swap(m_callsAfter);
    for (const auto& call : calls)
        call();
    if (stopped)
        *stopped = interrotto;
    if (outOfMemory)
        *outOfMemory = !fitted;
    return result;
}
