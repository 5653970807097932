/*
 * Ties one step of the progress service to a C++ scope: construction starts the step, and the
 * first Stop(), explicit or from the destructor, ends it. The service is held in a QPointer, so
 * once it is destroyed the calls to it are skipped.
 */
#include "base/services/waittoolaccess.h"

#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "system/scriptwatchdogpause.h"

WaitToolAccess::WaitToolAccess(long long max)
    : WaitToolAccess(QString(), max)
{
}

// The guard keeps the service it started the step on, so the step ends there
// even if the service goes away first.
WaitToolAccess::WaitToolAccess(const QString& text, long long max, Work work)
    : m_waitTool(ToolMgr::waitTool)
    , m_program(work == Work::Program)
{
    // Told before Start() and released after the service's Stop(), so the watchdog's program step
    // encloses the progress step.
    if (m_program)
        ScriptWatchdogPause::ProgramStepStarted();
    if (m_waitTool)
        m_waitTool->Start(text, max);
}

WaitToolAccess::~WaitToolAccess()
{
    Stop();
}

void WaitToolAccess::Stop()
{
    if (m_stopped)
        return;
    if (m_waitTool)
        m_waitTool->Stop();
    m_stopped = true;
    // Not tied to the service being alive, so the watchdog's start and end calls stay paired.
    if (m_program)
        ScriptWatchdogPause::ProgramStepEnded();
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
