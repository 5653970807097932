#pragma once

// Marks the storing of a cell the user typed into a table. While one is
// alive, the errors and warnings that the checks file on a table show their
// alert aside, without taking the keyboard, besides the row's error mark,
// the message panel and the information panel, and the typing goes on.
// Messages without a table, and a refused value (filed as information),
// still show the modal alert.
// Scopes nest. GUI thread only.
class MsgCellTyping
{
public:
    MsgCellTyping();
    ~MsgCellTyping();
    MsgCellTyping(const MsgCellTyping&) = delete;
    MsgCellTyping& operator=(const MsgCellTyping&) = delete;

    static bool IsActive();

private:
    static int depth;
};
