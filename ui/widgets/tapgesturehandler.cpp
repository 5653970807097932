/*
 * Combines the viewport's touch events with the scroller's state: a new touch clears the drag
 * flag, dragging sets it, and a touch that ends with the flag still clear is reported as a tap.
 */
#include "ui/widgets/tapgesturehandler.h"

#include <QAbstractScrollArea>
#include <QTouchEvent>

TapGestureHandler::TapGestureHandler(QAbstractScrollArea* area)
{
    area->setAttribute(Qt::WA_AcceptTouchEvents);
    QScroller::grabGesture(area, QScroller::TouchGesture);
    connect(QScroller::scroller(area), &QScroller::stateChanged, this,
        &TapGestureHandler::scrollTriggered);
    area->viewport()->installEventFilter(this);
}

void TapGestureHandler::scrollTriggered(QScroller::State state)
{
    if (state == QScroller::Dragging)
        scrolled = true;
}

bool TapGestureHandler::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::TouchBegin) {
        scrolled = false;
        // Unless the begin is accepted, the updates and the end of the same touch are not
        // delivered.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::TouchEnd && !scrolled) {
        const auto* touch = static_cast<QTouchEvent*>(event);
        if (touch->touchPoints().size() == 1) {
            emit TapGesture(touch->touchPoints().first().lastPos().toPoint());
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
