#pragma once

#include <QScriptValue>
#include <QString>
#include <QThread>

class QScriptEngine;

// Evaluates scripts of an engine under a time limit on a private thread
// while the calling thread waits, handling none of its own events. The
// limit's timer and the engine's event checks then run on the private
// thread, so user input and queued calls of the caller never run in the
// middle of an evaluation (they run after it, in their order).
//
// The engine stays the caller's: it is used by one thread at a time, and
// objects the script calls run on the private thread while the caller is
// blocked, so they may read what the caller owns but must create no
// QObject children of it. One evaluation at a time.
class ScriptEvaluationThread
{
public:
    ScriptEvaluationThread();
    ~ScriptEvaluationThread();
    ScriptEvaluationThread(const ScriptEvaluationThread&) = delete;
    ScriptEvaluationThread& operator=(const ScriptEvaluationThread&) = delete;

    // The result of the evaluation; an invalid value when the time ran out,
    // and then `stopped` (when given) is set, or when the script ran out of
    // memory, and then `outOfMemory` is set and the engine may only be
    // destroyed.
    QScriptValue Evaluate(QScriptEngine& engine, const QString& program, const QString& fileName,
        int lineNumber, int timeOutMs, bool* stopped = nullptr, bool* outOfMemory = nullptr);

private:
    QThread m_thread;
    QObject* m_context = nullptr;
};
