#pragma once

// Marks a command that checks a whole document, such as the recheck of a
// table application with its duplicate search: the messages it files go to
// the message panel without an alert each, which would stop the user once
// for every row found. When the outermost scope ends and some of its
// messages are still listed, the message manager announces them once
// (`MsgMgr::MessagesForPanel`), unless its alerts are off, and the main
// window brings the panel forward. Scopes nest. GUI thread only.
class MsgToPanel
{
public:
    MsgToPanel();
    ~MsgToPanel();
    MsgToPanel(const MsgToPanel&) = delete;
    MsgToPanel& operator=(const MsgToPanel&) = delete;

    static bool IsActive();

private:
    static int depth;
    // The last message id when the outermost scope began.
    static unsigned long long firstId;
};
