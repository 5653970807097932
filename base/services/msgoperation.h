#pragma once

// Marks a check of a whole document (a recalculation, the checks after a
// command): of the messages it files, the first shows its alert, with the
// choice not to be warned again, and the others go to the message panel
// without an alert each, which would stop the user once for every row.
// When the outermost scope ends after such quiet messages, the panel is
// brought forward (`MsgMgr::MessagesForPanel`). Scopes nest. GUI thread only.
class MsgOperation
{
public:
    MsgOperation();
    ~MsgOperation();
    MsgOperation(const MsgOperation&) = delete;
    MsgOperation& operator=(const MsgOperation&) = delete;

    static bool IsActive();
    // Asked by the message manager before it alerts: true for the first alert
    // of the operation (and outside one); false, counting it, for the others.
    static bool TakeAlert();

private:
    static int depth;
    static bool alerted;
    static int quiet;
    // The last message id when the outermost scope began.
    static unsigned long long firstId;
};
