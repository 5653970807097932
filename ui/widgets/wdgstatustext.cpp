/*
 * Keeps one text and schedules its repaint through update, so several changes within one pass of
 * the event loop are painted once.
 */
#include "ui/widgets/wdgstatustext.h"

#include <QPainter>

WdgStatusText::WdgStatusText(QWidget* parent)
    : QWidget(parent)
{
}

void WdgStatusText::setText(const QString& text)
{
    if (text == testo)
        return;
    testo = text;
    update();
}

void WdgStatusText::clear()
{
    if (testo.isEmpty())
        return;
    testo.clear();
    update();
}

QSize WdgStatusText::sizeHint() const
{
    // The same whatever the text, so a new text does not move the layout around it.
    return QSize(200, 16);
}

void WdgStatusText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, testo);
}
