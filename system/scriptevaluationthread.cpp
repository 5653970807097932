#include "system/scriptevaluationthread.h"

#include "system/interrompiscriptengine.h"
#include "system/scriptmemoryguard.h"

#include <QScriptEngine>

namespace {
// How often a running script lets the private thread's timer fire.
constexpr int checkIntervalMs = 50;
} // namespace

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
        },
        Qt::BlockingQueuedConnection);
    if (stopped)
        *stopped = interrotto;
    if (outOfMemory)
        *outOfMemory = !fitted;
    return result;
}
