#pragma once

#include <QPointer>

class WaitTool;

// Scope guard that silences the progress service: no signals and no busy
// cursor; EnableSignals() and the end of the scope each give the signals back
// (an inner guard too) and let displays catch up with one state notification.
class WaitToolDisabler
{
public:
    WaitToolDisabler();
    ~WaitToolDisabler();

    void EnableSignals();

private:
    Q_DISABLE_COPY(WaitToolDisabler)

    QPointer<WaitTool> m_waitTool;
};
