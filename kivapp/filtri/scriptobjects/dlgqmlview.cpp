/*
 * Shows the window and holds the calling script in a local event loop until the window is hidden
 * or closed.
 */
#include "kivapp/filtri/scriptobjects/dlgqmlview.h"

#include "system/scriptwatchdogpause.h"

#include <QEvent>
#include <QEventLoop>

namespace ScriptObjects {

DlgQmlView::DlgQmlView(const QString&, const QString&, QScriptEngine* engine, QWindow* parent)
    : QQuickView(parent)
    , m_engine(engine)
    , m_loop(std::make_unique<QEventLoop>())
{
}

DlgQmlView::~DlgQmlView() = default;

int DlgQmlView::exec()
{
    show();
    // The script waits for the person here.
    const ScriptWatchdogPause scriptTimeStands;
    // A window that is already hidden has had its Hide event, and a quit before exec has no
    // effect, so the loop would wait for an event that is past.
    if (isVisible())
        m_loop->exec();
    return 0;
}

bool DlgQmlView::event(QEvent* event)
{
    if (event->type() == QEvent::Hide || event->type() == QEvent::Close)
        m_loop->quit();
    return QQuickView::event(event);
}

} // namespace ScriptObjects
