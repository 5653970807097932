#include "kivapp/filtri/jsscripts/jsrunstops.h"

#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "kivapp/filtri/jsscriptmsg.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJSEngine>

#include <atomic>

namespace JsScripts {

namespace {

std::atomic<int>& cancelGrace()
{
    static std::atomic<int> grace { JsRunStops::DefaultCancelGraceMs };
    return grace;
}

// The hook on the engine, before anything is compiled, and the object its
// promise jobs go to.
QObject* jobsOfHooked(QJSEngine& engine)
{
    JsEngineHook::Install(engine);
    return JsEngineHook::PromiseJobs(engine);
}

// Counts the events delivered to the object it filters.
class DeliveryCount : public QObject
{
public:
    int delivered = 0;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() >= QEvent::User)
            ++delivered;
        return false;
    }
};

} // namespace

JsRunStops::JsRunStops(QJSEngine& engine, const QString& description, int timeoutMs, bool debugging)
    : m_engine(engine)
    , m_jobs(jobsOfHooked(engine))
    , m_watchdog(&engine, timeoutMs)
    , m_progress(description, 1)
    , m_waitTool(m_progress.GetWaitTool())
    // Events pass every 500 ms, so that the progress display and its
    // cancel are served.
    , m_guard([&engine]() { engine.setInterrupted(true); }, -1)
{
    m_guard.InstallaControllo(500);
    // Not inside a check, where the script's code stands still: after it.
    m_guard.HoldPostedEvents(m_jobs);
    if (m_waitTool) {
        QObject::connect(m_waitTool, &WaitTool::canceled, &m_guard,
            [this]() { m_guard.InterrompiRitardato(CancelGraceMs()); });
        m_waitTool->FilterInput(true);
    } else {
        m_guard.SetBloccaInput(true);
    }
    JsEngineHook::SetCheck(engine, [this]() { m_guard.Controlla(); });
    // Without a time limit, a loop that passes no check would keep the
    // window frozen for good.
    if (timeoutMs < 0 && !debugging)
        m_unchecked = std::make_unique<JsEngineHook::UncheckedGuard>(engine);
}

JsRunStops::~JsRunStops()
{
    if (m_jobs)
        QCoreApplication::removePostedEvents(m_jobs);
    m_unchecked.reset();
    JsEngineHook::SetCheck(m_engine, {});
    if (m_waitTool)
        m_waitTool->FilterInput(false);
}

bool JsRunStops::Stopped() const
{
    return m_guard.IsInterrotto() || m_watchdog.timedOut()
        || (m_unchecked && m_unchecked->Stopped());
}

bool JsRunStops::Unresponsive() const
{
    return m_unchecked && m_unchecked->Stopped() && !CancelPending();
}

QString JsRunStops::StopMessage() const
{
    return JsScriptMsg(CancelPending() ? JsScriptMsg::SCRIPT_ABORTED_BY_USER
            : Unresponsive()           ? JsScriptMsg::SCRIPT_ABORTED_NO_RESPONSE
                                       : JsScriptMsg::SCRIPT_ABORTED_BY_TIMEOUT,
        -1);
}

bool JsRunStops::RunPendingJobs()
{
    if (!m_jobs || Stopped())
        return !Stopped();
    DeliveryCount count;
    m_jobs->installEventFilter(&count);
    // A job run here may queue more: they are delivered by the next pass.
    int before = -1;
    while (count.delivered != before && !Stopped() && m_jobs) {
        before = count.delivered;
        QCoreApplication::sendPostedEvents(m_jobs, 0);
    }
    if (m_jobs)
        m_jobs->removeEventFilter(&count);
    return !Stopped();
}

bool JsRunStops::CancelPending()
{
    return ToolMgr::waitTool && ToolMgr::waitTool->CancelPending();
}

int JsRunStops::CancelGraceMs()
{
    return cancelGrace().load();
}

void JsRunStops::SetCancelGraceMs(int ms)
{
    cancelGrace() = ms > 0 ? ms : DefaultCancelGraceMs;
}

} // namespace JsScripts
