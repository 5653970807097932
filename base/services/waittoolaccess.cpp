#include "base/services/waittoolaccess.h"

#include "base/services/toolmgr.h"
#include "base/services/waittool.h"

WaitToolAccess::WaitToolAccess(long long max)
    : WaitToolAccess(QString(), max)
{
}

// The guard keeps the service it started the step on, so the step ends there
// even if the service goes away first.
WaitToolAccess::WaitToolAccess(const QString& text, long long max)
    : m_waitTool(ToolMgr::waitTool)
{
    if (m_waitTool)
        m_waitTool->Start(text, max);
}

WaitToolAccess::~WaitToolAccess()
{
    Stop();
}

void WaitToolAccess::Stop()
{
    if (!m_stopped && m_waitTool)
        m_waitTool->Stop();
    m_stopped = true;
}

bool WaitToolAccess::Step() const
{
    return !m_waitTool || m_waitTool->Step(1);
}

WaitTool* WaitToolAccess::operator->() const
{
    return m_waitTool.data();
}

WaitTool* WaitToolAccess::GetWaitTool() const
{
    return m_waitTool.data();
}

void WaitToolAccess::DisableStatusDetails()
{
    if (m_waitTool)
        m_waitTool->SetShowStatusDetails(false);
}

void WaitToolAccess::EnableStatusDetails()
{
    if (m_waitTool)
        m_waitTool->SetShowStatusDetails(true);
}
