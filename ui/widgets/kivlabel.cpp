/*
 * Announces presses and the activating keys through one signal, and shows the link state by a
 * property, a cursor and a restyle.
 */
#include "ui/widgets/kivlabel.h"

#include "ui/desktop/uistylekivara.h"

#include <QKeyEvent>

KivLabel::KivLabel(QWidget* parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
{
    uiStyleKivara::instance()->setKivStyle(this, QStringLiteral("kivLabel.qss"));
}

void KivLabel::setTabLinkStyle()
{
    setLinkState(1, Qt::PointingHandCursor);
}

void KivLabel::setTabLinkSelectedStyle()
{
    setLinkState(2, Qt::ArrowCursor);
}

// State 1 is a link, 2 the selected link; 0 remains until either setter runs. The property must be
// set before the restyle, which evaluates the selectors again.
void KivLabel::setLinkState(int state, Qt::CursorShape cursor)
{
    setCursor(cursor);
    linkState = state;
    setProperty("linkState", state);
    uiStyleKivara::instance()->updateWidgetStyle(this);
}

void KivLabel::mousePressEvent(QMouseEvent* event)
{
    // Emitted for whichever mouse button was pressed, before QLabel handles the press.
    emit linkClicked();
    QLabel::mousePressEvent(event);
}

void KivLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit linkClicked();
        event->accept();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}
