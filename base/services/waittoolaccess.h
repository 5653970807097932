#pragma once

#include <QPointer>
#include <QString>

class WaitTool;

// Scope guard of one step of the progress service: starts it when made and
// ends it once, at Stop() or at the end of the scope, whichever comes first.
// Without a progress service it does nothing.
class WaitToolAccess
{
public:
    // Whose work the step shows: the program's own steps are time no check
    // of a running script can use (ScriptWatchdogPause::ProgramSteps).
    enum class Work { Program, Script };

    explicit WaitToolAccess(long long max);
    WaitToolAccess(const QString& text, long long max, Work work = Work::Program);
    ~WaitToolAccess();

    void Stop();
    // One step forward; false once the user cancelled. Without a progress
    // service it proceeds.
    bool Step() const;

    // The service the step runs on; null without one.
    WaitTool* operator->() const;
    WaitTool* GetWaitTool() const;

    void DisableStatusDetails();
    void EnableStatusDetails();

private:
    Q_DISABLE_COPY(WaitToolAccess)

    QPointer<WaitTool> m_waitTool;
    bool m_stopped = false;
    bool m_program = true;
};
