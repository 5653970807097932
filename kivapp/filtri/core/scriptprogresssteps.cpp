/*
 * Keeps a stack of open progress displays, where start() pushes one, step() moves the last and
 * finish() pops it. The pause is one object beside the stack and does not nest.
 */
#include "kivapp/filtri/core/scriptprogresssteps.h"

#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/services/waittoolpauser.h"
#include "kivapp/filtri/core/scriptdialogrules.h"

ScriptProgressSteps::ScriptProgressSteps(QObject* parent)
    : QObject(parent)
{
}

ScriptProgressSteps::~ScriptProgressSteps()
{
    // std::vector leaves open in which order it destroys its elements, so the loop is what ends
    // the innermost step first.
    m_pause.reset();
    while (!m_steps.empty())
        m_steps.pop_back();
}

void ScriptProgressSteps::start(int stepsMax)
{
    // The progress display belongs to the GUI thread; off it there are no steps.
    if (!onGuiThread())
        return;
    m_steps.push_back(
        std::make_unique<WaitToolAccess>(QString(), stepsMax, WaitToolAccess::Work::Script));
}

bool ScriptProgressSteps::step(int steps)
{
    if (m_steps.empty())
        return true;
    WaitTool* waitTool = m_steps.back()->GetWaitTool();
    // A step without a wait tool counts as not cancelled.
    return !waitTool || waitTool->Step(steps);
}

void ScriptProgressSteps::finish()
{
    if (m_steps.empty())
        return;
    // With A and B open, this closes B and moves A by 1; what step() answers is dropped here.
    m_steps.pop_back();
    if (!m_steps.empty())
        step(1);
}

void ScriptProgressSteps::pause()
{
    if (!m_pause && onGuiThread())
        m_pause = std::make_unique<WaitToolPauser>();
}

void ScriptProgressSteps::resume()
{
    m_pause.reset();
}
