#include "system/scriptevaluationthread.h"

#include "system/interrompiscriptengine.h"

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
    const QString& fileName, int lineNumber, int timeOutMs, bool* stopped)
{
    QScriptValue result;
    bool interrotto = false;
    QMetaObject::invokeMethod(
        m_context,
        [&]() {
            InterrompiScriptEngine guard(engine, timeOutMs);
            engine.setProcessEventsInterval(checkIntervalMs);
            result = engine.evaluate(program, fileName, lineNumber);
            engine.setProcessEventsInterval(-1);
            interrotto = guard.IsInterrotto();
        },
        Qt::BlockingQueuedConnection);
    if (stopped)
        *stopped = interrotto;
    return result;
}
