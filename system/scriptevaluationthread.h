#pragma once

#include <QScriptValue>
#include <QString>
#include <QThread>

#include <functional>
#include <vector>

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
//
// What such an object must do on the caller's thread (add a message, say)
// it hands to RunAfterEvaluation: with an evaluator that takes such calls
// they run on the caller's thread right after the evaluation, in order.
class ScriptEvaluationThread
{
public:
    ScriptEvaluationThread();
    ~ScriptEvaluationThread();
    ScriptEvaluationThread(const ScriptEvaluationThread&) = delete;
    ScriptEvaluationThread& operator=(const ScriptEvaluationThread&) = delete;

    // Whether calls handed to RunAfterEvaluation during this evaluator's
    // evaluations are kept; off at construction.
    void SetTakesCallsAfterEvaluation(bool takes) { m_takesCalls = takes; }
    // On the private thread of an evaluation that takes them: keeps `call`
    // to run on the caller's thread once the evaluation has ended, and
    // answers true. Anywhere else, or beyond the first ten thousand calls of
    // one evaluation, nothing is kept and the answer is false.
    static bool RunAfterEvaluation(std::function<void()> call);

    // The result of the evaluation; an invalid value when the time ran out,
    // and then `stopped` (when given) is set, or when the script ran out of
    // memory, and then `outOfMemory` is set and the engine may only be
    // destroyed.
    QScriptValue Evaluate(QScriptEngine& engine, const QString& program, const QString& fileName,
        int lineNumber, int timeOutMs, bool* stopped = nullptr, bool* outOfMemory = nullptr);

private:
    QThread m_thread;
    QObject* m_context = nullptr;
    bool m_takesCalls = false;
    // Filled on the private thread during an evaluation, run and emptied on
    // the caller's thread after it.
    std::vector<std::function<void()>> m_callsAfter;
};
