#pragma once

#include <QtGlobal>

class QObject;

// While one lives, the time limits of running scripts stand still: a script
// that waits for the person to answer its dialog is not using its time, and
// a limit that ended it there would lose the answer. The watchdogs of both
// engines subtract the paused time from the time a script has run. Made and
// destroyed on the GUI thread; read from the watchdogs' threads too.
class ScriptWatchdogPause
{
public:
    ScriptWatchdogPause();
    ~ScriptWatchdogPause();
    ScriptWatchdogPause(const ScriptWatchdogPause&) = delete;
    ScriptWatchdogPause& operator=(const ScriptWatchdogPause&) = delete;

    // The time spent paused since the program started, in ms, a pause under
    // way included; a watchdog takes it at its start and compares later.
    static qint64 PausedMs();

    // Pauses while the window (a script's form) is shown; the filter goes
    // with the window.
    static void PauseWhileShown(QObject* window);

    // Whether a pause is under way.
    static bool Paused();

    // While one lives, no pause counts: the script's own code runs from
    // inside one (a handler of its form's signal), on its own time. Made
    // and destroyed on the GUI thread, inside the pauses it suspends; a
    // pause that ends inside it stays ended.
    class Resume
    {
    public:
        Resume();
        ~Resume();
        Resume(const Resume&) = delete;
        Resume& operator=(const Resume&) = delete;
    };

    // The program's own work under way in steps of its progress service (a
    // journal, a report, an import a script asked for): the guard of a
    // script's checks does not count it, as no check of the script can run
    // there. Counted by the steps' scope guards, read from any thread.
    static void ProgramStepStarted();
    static void ProgramStepEnded();
    static int ProgramSteps();
};
