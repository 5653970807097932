#pragma once

#include <QPointer>

class WaitTool;

// Scope guard for storing what the user typed: a box that the store's checks
// open takes only the keys pressed while it is shown, and the keys typed
// before it (for the next cells) reach their window once it has closed
// (WaitTool::KeepTypedKeysFromDialogs). Main thread.
class WaitToolTypeAhead
{
public:
    WaitToolTypeAhead();
    ~WaitToolTypeAhead();

private:
    Q_DISABLE_COPY(WaitToolTypeAhead)

    QPointer<WaitTool> m_waitTool;
};
