#pragma once

#include <QPointer>

class WaitTool;

// Scope guard that silences the progress service: no signals and no busy
// cursor until EnableSignals() or the end of the scope, whichever comes first;
// then displays catch up with one state notification.
class WaitToolDisabler
{
public:
    WaitToolDisabler();
    ~WaitToolDisabler();

    void EnableSignals();

private:
    Q_DISABLE_COPY(WaitToolDisabler)

    QPointer<WaitTool> m_waitTool;
    // Nested guards: only the outermost one gives the signals back.
    bool m_wasBlocked = false;
    bool m_enabled = false;
};
