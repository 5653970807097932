/*
 * TakeAlert grants one alert per outermost scope and counts each later request, so that the
 * closing line can sum them up. The state is static and shared by nested scopes: the outermost
 * constructor resets it, and the outermost destructor reports the count and clears it.
 */
#include "base/app/msgoperation.h"

#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"

#include <QCoreApplication>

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
    // Kept locally because quiet is reset before the announcement below tests the count. Three
    // TakeAlert calls in one scope give 2: the first alerts, the others are counted.
    const int more = quiet;
    // The closing line is filed while the scope still holds the alert.
    if (more > 0 && ToolMgr::msgMgr) {
        const QString testo = more == 1
            ? QCoreApplication::translate("MsgOperation", "1 more message is in the Messages panel")
            : QCoreApplication::translate("MsgOperation", "%1 more messages are in the Messages panel")
                  .arg(more);
        TipoMessaggio riga(TipoMessaggio::Info, testo, QString(), nullptr, nullptr, -1, 0);
        ToolMgr::msgMgr->Aggiungi(riga);
    }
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
