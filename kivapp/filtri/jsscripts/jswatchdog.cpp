#include "kivapp/filtri/jsscripts/jswatchdog.h"

#include "system/scriptwatchdogpause.h"

#include <QElapsedTimer>
#include <QJSEngine>

#include <chrono>

namespace JsScripts {

JsWatchdog::JsWatchdog(QJSEngine* engine, int timeoutMs)
    : m_engine(engine)
{
    if (!engine || timeoutMs < 0)
        return;
    m_thread = std::thread([this, timeoutMs]() {
        // Time spent waiting for the user's answer to a dialog is not the
        // script's: the limit counts the run without it.
        const qint64 pausedAtStart = ScriptWatchdogPause::PausedMs();
        QElapsedTimer clock;
        clock.start();
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            const qint64 used
                = clock.elapsed() - (ScriptWatchdogPause::PausedMs() - pausedAtStart);
            const qint64 left = timeoutMs - used;
            if (left <= 0)
                break;
            if (m_wake.wait_for(lock, std::chrono::milliseconds(left), [this] { return m_done; }))
                return;
        }
        m_timedOut = true;
        // Safe from another thread: the engine checks the flag as it runs.
        m_engine->setInterrupted(true);
    });
}

JsWatchdog::~JsWatchdog()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    if (m_timedOut && m_engine)
        m_engine->setInterrupted(false);
}

bool JsWatchdog::timedOut() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_timedOut;
}

int JsWatchdog::timeoutOf(const QString& headerValue)
{
    bool ok = false;
    const int value = headerValue.trimmed().toInt(&ok);
    return ok ? value : DefaultTimeoutMs;
}

} // namespace JsScripts
