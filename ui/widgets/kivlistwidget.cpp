/*
 * Passes the gesture handler's taps on as item signals and paints a centred text over an empty
 * list.
 */
#include "ui/widgets/kivlistwidget.h"

#include "ui/widgets/tapgesturehandler.h"

#include <QPainter>

KivListWidget::KivListWidget(QWidget* parent)
    : QListWidget(parent)
    , tapHandler(new TapGestureHandler(this))
{
    connect(tapHandler, &TapGestureHandler::TapGesture, this, &KivListWidget::GotTapGesture);
}

KivListWidget::~KivListWidget()
{
    delete tapHandler;
}

void KivListWidget::setEmptyText(const QString& text)
{
    testoVuoto = text;
    viewport()->update();
}

void KivListWidget::GotTapGesture(QPoint position)
{
    // A tap below the last item finds no item and emits nothing.
    if (QListWidgetItem* item = itemAt(position))
        emit itemTapped(item);
}

void KivListWidget::paintEvent(QPaintEvent* event)
{
    QListWidget::paintEvent(event);
    if (count() == 0 && !testoVuoto.isEmpty()) {
        // Painted after the base class, so the text lies on top.
        QPainter painter(viewport());
        painter.drawText(viewport()->rect(), Qt::AlignCenter, testoVuoto);
    }
}
