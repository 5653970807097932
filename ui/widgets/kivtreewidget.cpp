/*
 * Paints a text in the middle of an empty tree and turns taps into item signals. Taps come from
 * the handler in viewport coordinates, which itemAt also expects; a tap that hits no item is
 * dropped.
 */
#include "ui/widgets/kivtreewidget.h"

#include "ui/widgets/tapgesturehandler.h"

#include <QPainter>

KivTreeWidget::KivTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
    , tapHandler(new TapGestureHandler(this))
{
    connect(tapHandler, &TapGestureHandler::TapGesture, this, &KivTreeWidget::GotTapGesture);
}

KivTreeWidget::~KivTreeWidget()
{
    // The handler is made without a QObject parent, so it is deleted here.
    delete tapHandler;
}

void KivTreeWidget::setEmptyText(const QString& text)
{
    testoVuoto = text;
    // The text is painted on the viewport, which an update of the tree itself would not repaint.
    viewport()->update();
}

bool KivTreeWidget::showsEmptyText() const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (!topLevelItem(i)->isHidden())
            return false;
    }
    return true;
}

void KivTreeWidget::GotTapGesture(QPoint position)
{
    if (QTreeWidgetItem* item = itemAt(position))
        emit itemTapped(item);
}

void KivTreeWidget::paintEvent(QPaintEvent* event)
{
    QTreeWidget::paintEvent(event);
    if (showsEmptyText() && !testoVuoto.isEmpty()) {
        QPainter painter(viewport());
        painter.drawText(viewport()->rect(), Qt::AlignCenter, testoVuoto);
    }
}
