#include "base/services/msgoperation.h"

#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"

int MsgOperation::depth = 0;
bool MsgOperation::alerted = false;
int MsgOperation::quiet = 0;
unsigned long long MsgOperation::firstId = 0;

MsgOperation::MsgOperation()
{
    if (depth++ > 0)
        return;
    alerted = false;
    quiet = 0;
    firstId = ToolMgr::msgMgr ? ToolMgr::msgMgr->LastMessageId() : 0;
}

MsgOperation::~MsgOperation()
{
    if (depth > 1) {
        --depth;
        return;
    }
    const int more = quiet;
    depth = 0;
    alerted = false;
    quiet = 0;
    if (more > 0 && ToolMgr::msgMgr)
        ToolMgr::msgMgr->AnnounceMessagesAfter(firstId);
}

bool MsgOperation::IsActive()
{
    return depth > 0;
}

bool MsgOperation::TakeAlert()
{
    if (depth == 0)
        return true;
    if (!alerted) {
        alerted = true;
        return true;
    }
    ++quiet;
    return false;
}
