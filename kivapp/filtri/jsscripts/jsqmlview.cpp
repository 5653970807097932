/*
 * Turns a window into a blocking call: exec() shows it and runs a nested event loop, event() ends
 * that loop when the window is hidden or closed, and result() supplies the returned text.
 */
#include "kivapp/filtri/jsscripts/jsqmlview.h"

#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/jsscripts/jskivaraobject.h"

#include "system/scriptwatchdogpause.h"

#include <QEvent>
#include <QEventLoop>

namespace JsScripts {

JsQmlView::JsQmlView(
    const QString&, const QString&, const FilterContext&, const QString&, QWindow* parent)
    : QQuickView(parent)
    , m_loop(std::make_unique<QEventLoop>())
{
}

JsQmlView::JsQmlView(const QString&, const QString&, QQmlEngine* engine, QWindow* parent)
    : QQuickView(engine, parent)
    , m_loop(std::make_unique<QEventLoop>())
{
}

JsQmlView::~JsQmlView() = default;

QString JsQmlView::exec(const QString& args)
{
    if (m_kivara)
        m_kivara->setArguments(args);
    // A plain window: the program goes on while the script waits here.
    show();
    // The script waits for the person here.
    const ScriptWatchdogPause scriptTimeStands;
    // A window that is not visible would send no hide event to end the loop, so waiting is
    // skipped.
    if (isVisible())
        m_loop->exec();
    return result();
}

QString JsQmlView::result() const
{
    return m_kivara ? m_kivara->getReturnValue() : QString();
}

bool JsQmlView::event(QEvent* event)
{
    // Closing can bring both events; quitting a loop that no longer runs does nothing.
    if (event->type() == QEvent::Hide || event->type() == QEvent::Close)
        m_loop->quit();
    return QQuickView::event(event);
}

} // namespace JsScripts
