/*
 * Puts one pause on the progress service at construction and takes it off at most once.
 */
#include "base/services/waittoolpauser.h"

#include "base/services/toolmgr.h"
#include "base/services/waittool.h"

WaitToolPauser::WaitToolPauser()
    : m_waitTool(ToolMgr::waitTool)
{
    if (m_waitTool) {
        m_waitTool->Pause();
        m_pausedIt = true;
    }
}

WaitToolPauser::~WaitToolPauser()
{
    Resume();
}

void WaitToolPauser::Resume()
{
    if (m_waitTool && m_pausedIt)
        m_waitTool->Resume();
    // Leaves the destructor nothing to do after an explicit Resume().
    m_pausedIt = false;
}
