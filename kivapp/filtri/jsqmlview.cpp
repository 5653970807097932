/*
 * Shows a QML window as an application-modal dialog and holds the calling script until the window
 * is hidden or closed. While exec waits, a nested event loop keeps the program handling events;
 * event ends that loop, and the answer is then read from m_kivara.
 */
#include "kivapp/filtri/jsqmlview.h"

#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/jskivaraobject.h"

#include "system/scriptwatchdogpause.h"

#include <QEvent>
#include <QEventLoop>

namespace JsScripts {

JsQmlView::JsQmlView(
    const QString& title, const QString&, const FilterContext&, const QString&, QWindow* parent)
    : QQuickView(parent)
    , m_loop(std::make_unique<QEventLoop>())
{
    setTitle(title);
}

JsQmlView::JsQmlView(const QString& title, const QString&, QQmlEngine* engine, QWindow* parent)
    : QQuickView(engine, parent)
    , m_loop(std::make_unique<QEventLoop>())
{
    setTitle(title);
}

JsQmlView::~JsQmlView() = default;

QString JsQmlView::exec(const QString& args)
{
    if (m_kivara)
        m_kivara->setArguments(args);
    setModality(Qt::ApplicationModal);
    show();
    // The script waits for the person here.
    const ScriptWatchdogPause scriptTimeStands;
    // A window that did not become visible would send no hide event, and the loop would never end.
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
    if (event->type() == QEvent::Hide || event->type() == QEvent::Close)
        m_loop->quit();
    return QQuickView::event(event);
}

} // namespace JsScripts
