#pragma once

#include <QObject>

#include <memory>
#include <vector>

class WaitToolAccess;
class WaitToolPauser;

// What the "progressBar" objects of both script engines do, their slots
// included: nested steps of the program's progress display, innermost last,
// and a pause. Cancelling never stops the script: step() reports it and the
// script decides. Steps left open, and a pause, end with this object. Each
// engine's object only registers. Off the GUI thread no step or pause is
// made.
class ScriptProgressSteps : public QObject
{
    Q_OBJECT

public:
    explicit ScriptProgressSteps(QObject* parent);
    // Ends the pause, then the steps from the innermost outwards.
    ~ScriptProgressSteps() override;

public slots:
    void start(int stepsMax);
    // False once the user cancelled; true while no step is open.
    bool step(int steps = 1);
    // Ends the innermost step and advances the enclosing one by 1.
    void finish();
    // A second pause does nothing, as a resume without one.
    void pause();
    void resume();

private:
    std::vector<std::unique_ptr<WaitToolAccess>> m_steps;
    std::unique_ptr<WaitToolPauser> m_pause;
};
