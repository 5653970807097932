#include "system/interrompiscriptengine.h"

#include <QScriptEngine>
#include <QTimer>

InterrompiScriptEngine::InterrompiScriptEngine(QScriptEngine& engine, int timeOut)
    : m_engine(engine)
{
    if (timeOut >= 0)
        QTimer::singleShot(timeOut, this, &InterrompiScriptEngine::Interrompi);
}

void InterrompiScriptEngine::Interrompi()
{
    // The aborted evaluation returns an invalid value.
    if (!m_engine.isEvaluating())
        return;
    qWarning("Script stopped: it ran longer than its time limit");
    m_interrotto = true;
    m_engine.abortEvaluation();
}

void InterrompiScriptEngine::InterrompiRitardato(int timeOut)
{
    QTimer::singleShot(qMax(0, timeOut), this, &InterrompiScriptEngine::Interrompi);
}
