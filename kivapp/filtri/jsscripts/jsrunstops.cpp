#include "kivapp/filtri/jsscripts/jsrunstops.h"

#include "base/services/toolmgr.h"
#include "base/services/waittool.h"

#include <QJSEngine>

#include <atomic>

namespace JsScripts {

namespace {

std::atomic<int>& cancelGrace()
{
    static std::atomic<int> grace { JsRunStops::DefaultCancelGraceMs };
    return grace;
}

} // namespace

JsRunStops::JsRunStops(QJSEngine& engine, const QString& description, int timeoutMs, bool debugging)
    : m_engine(engine)
    , m_watchdog(&engine, timeoutMs)
    , m_progress(description, 1)
    , m_waitTool(m_progress.GetWaitTool())
    // Events pass every 500 ms, so that the progress display and its
    // cancel are served.
    , m_guard([&engine]() { engine.setInterrupted(true); }, -1)
{
    JsEngineHook::Install(engine);
    m_guard.InstallaControllo(500);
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
