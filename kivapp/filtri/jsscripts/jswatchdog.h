#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

class QJSEngine;

namespace JsScripts {

// The time limit of a script run: from a thread of its own it interrupts
// the engine once the limit has passed, so that an endless loop stops
// without the GUI thread processing events in the middle of a computation.
// A limit below 0 means none. The engine is usable again after the guard
// ends. Made and destroyed on the engine's thread.
class JsWatchdog
{
public:
    // The limit of add-ons that do not name one ("@timeout"), in ms.
    static constexpr int DefaultTimeoutMs = 2000;

    JsWatchdog(QJSEngine* engine, int timeoutMs);
    ~JsWatchdog();
    JsWatchdog(const JsWatchdog&) = delete;
    JsWatchdog& operator=(const JsWatchdog&) = delete;

    // Whether the limit stopped the run.
    bool timedOut() const;

    // The add-on's "@timeout" value: a number, else the default.
    static int timeoutOf(const QString& headerValue);

private:
    QJSEngine* m_engine;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    bool m_timedOut = false;
    std::thread m_thread;
};

} // namespace JsScripts
