/*
 * Pairs the true and false calls of KeepTypedKeysFromDialogs across a scope, on the service found
 * at construction.
 */
#include "base/services/waittooltypeahead.h"

#include "base/services/toolmgr.h"
#include "base/services/waittool.h"

WaitToolTypeAhead::WaitToolTypeAhead()
    : m_waitTool(ToolMgr::waitTool)
{
    if (m_waitTool)
        m_waitTool->KeepTypedKeysFromDialogs(true);
}

WaitToolTypeAhead::~WaitToolTypeAhead()
{
    if (m_waitTool)
        m_waitTool->KeepTypedKeysFromDialogs(false);
}
