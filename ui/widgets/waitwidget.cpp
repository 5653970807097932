/*
 * Lays a message and an animated image over the parent. The first showMessage builds the contents
 * and takes the parent's size; later calls only replace the text and show the widget if it is
 * hidden. A later change of the parent's size is followed only through resetSize.
 */
#include "ui/widgets/waitwidget.h"

#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

WaitWidget::WaitWidget(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    // The white is translucent at the top and bottom and solid in the middle: at a height of 500
    // it is opaque from 200 to 300.
    setStyleSheet(QStringLiteral(
        "background-color:qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 rgba(255, 255, "
        "255, 100), stop: 0.3 rgba(255, 255, 255, 100), stop: 0.4 #FFFFFF, stop: 0.6 #FFFFFF, "
        "stop: 0.7 rgba(255, 255, 255, 100), stop: 1.0 rgba(255, 255, 255, 100));"));
}

QRect WaitWidget::parentRect() const
{
    return parentWidget() ? QRect(0, 0, parentWidget()->width(), parentWidget()->height())
                          : QRect();
}

void WaitWidget::showMessage(const QString& message)
{
    // The label doubles as the mark that the contents exist.
    if (!lblMessage) {
        setGeometry(parentRect());
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        auto* verticalLayout = new QVBoxLayout(this);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(2);
        verticalLayout->setContentsMargins(6, 6, 6, 6);
        // This spacer and the one added last share the spare height, which centres the image and
        // message vertically.
        verticalLayout->addItem(new QSpacerItem(20, 32, QSizePolicy::Minimum, QSizePolicy::Expanding));
        lblImage = new QLabel(this);
        lblImage->setObjectName(QStringLiteral("lblImage"));
        lblImage->setAlignment(Qt::AlignCenter);
        movie = new QMovie(QStringLiteral(":/kivara/resources/wait.gif"), QByteArray(), this);
        lblImage->setMovie(movie);
        verticalLayout->addWidget(lblImage);
        lblMessage = new QLabel(this);
        lblMessage->setObjectName(QStringLiteral("lblMessage"));
        lblMessage->setAlignment(Qt::AlignCenter);
        verticalLayout->addWidget(lblMessage);
        verticalLayout->addItem(new QSpacerItem(20, 32, QSizePolicy::Minimum, QSizePolicy::Expanding));
    }
    lblMessage->setText(message);
    // Showing leads to showEvent, which starts the movie, so the movie has to be made before this.
    if (isHidden())
        show();
}

void WaitWidget::resetSize()
{
    setGeometry(parentRect());
}

void WaitWidget::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass with its own paint event gets its style sheet background only by drawing
    // it this way.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void WaitWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // There is no movie yet when the widget is shown before its first message.
    if (movie)
        movie->start();
}

void WaitWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
}
