#pragma once

#include <QPointer>

class WaitTool;

// Scope guard that pauses the progress service while a modal dialog waits for
// the user; the pause ends at Resume() or at the end of the scope, whichever
// comes first.
class WaitToolPauser
{
public:
    WaitToolPauser();
    ~WaitToolPauser();

    void Resume();

private:
    Q_DISABLE_COPY(WaitToolPauser)

    QPointer<WaitTool> m_waitTool;
    bool m_pausedIt = false;
};
