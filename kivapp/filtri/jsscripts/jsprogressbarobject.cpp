#include "kivapp/filtri/jsscripts/jsprogressbarobject.h"

#include "base/app/waittool.h"
#include "base/app/waittoolaccess.h"
#include "base/app/waittoolpauser.h"

#include <QJSEngine>

namespace JsScripts {

JsProgressBarObject::JsProgressBarObject(QJSEngine* engine)
    : QObject(engine)
{
}

JsProgressBarObject::~JsProgressBarObject()
{
    m_pause.reset();
    while (!m_steps.empty())
        m_steps.pop_back();
}

void JsProgressBarObject::start(int stepsMax)
{
    m_steps.push_back(std::make_unique<WaitToolAccess>(stepsMax));
}

bool JsProgressBarObject::step(int steps)
{
    if (m_steps.empty())
        return true;
    WaitTool* waitTool = m_steps.back()->GetWaitTool();
    return !waitTool || waitTool->Step(steps);
}

void JsProgressBarObject::finish()
{
    if (m_steps.empty())
        return;
    m_steps.pop_back();
    if (!m_steps.empty())
        step(1);
}

void JsProgressBarObject::pause()
{
    if (!m_pause)
        m_pause = std::make_unique<WaitToolPauser>();
}

void JsProgressBarObject::resume()
{
    m_pause.reset();
}

} // namespace JsScripts
