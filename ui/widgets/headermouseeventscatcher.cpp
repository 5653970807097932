/*
 * Emits a signal naming the watched object, so one filter can serve several; the second press of a
 * double click has another event type and emits nothing.
 */
#include "ui/widgets/headermouseeventscatcher.h"

#include <QEvent>

HeaderMouseEventsCatcher::HeaderMouseEventsCatcher(QObject* parent)
    : QObject(parent)
{
}

bool HeaderMouseEventsCatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress)
        emit MousePressed(watched);
    else if (event->type() == QEvent::MouseButtonRelease)
        emit MouseReleased(watched);
    return false;
}
