#include "base/services/msgtopanel.h"

#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"

int MsgToPanel::depth = 0;
unsigned long long MsgToPanel::firstId = 0;

MsgToPanel::MsgToPanel()
{
    if (depth++ == 0)
        firstId = ToolMgr::msgMgr ? ToolMgr::msgMgr->LastMessageId() : 0;
}

MsgToPanel::~MsgToPanel()
{
    if (--depth == 0 && ToolMgr::msgMgr)
        ToolMgr::msgMgr->AnnounceMessagesAfter(firstId);
}

bool MsgToPanel::IsActive()
{
    return depth > 0;
}
