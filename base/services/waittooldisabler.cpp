/*
 * Blocks the progress service's Qt signals from construction until EnableSignals() or the
 * destructor.
 */
#include "base/services/waittooldisabler.h"

#include "base/services/toolmgr.h"
#include "base/services/waittool.h"

WaitToolDisabler::WaitToolDisabler()
    : m_waitTool(ToolMgr::waitTool)
{
    if (m_waitTool)
        m_waitTool->blockSignals(true);
}

WaitToolDisabler::~WaitToolDisabler()
{
    EnableSignals();
}

void WaitToolDisabler::EnableSignals()
{
    if (!m_waitTool)
        return;
    m_waitTool->blockSignals(false);
    // Has to follow the unblocking, since a blocked object emits nothing.
    m_waitTool->EmitStateChanged();
}
