/*
 * Draws a tab's close button through the current style, which supplies both its size and its look.
 * Entering and leaving with the mouse just request a repaint; paintEvent reads the button's state
 * afresh and turns it into style flags.
 */
#include "ui/widgets/closetabbutton.h"

#include <QCoreApplication>
#include <QPainter>
#include <QStyleOption>
#include <QTabBar>

CloseTabButton::CloseTabButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setToolTip(QCoreApplication::translate("CloseTabButton", "Close Tab"));
    resize(sizeHint());
}

QSize CloseTabButton::sizeHint() const
{
    // The style must be applied to the widget before its metrics are asked for.
    ensurePolished();
    const int width = style()->pixelMetric(QStyle::PM_TabCloseIndicatorWidth, nullptr, this);
    const int height = style()->pixelMetric(QStyle::PM_TabCloseIndicatorHeight, nullptr, this);
    return QSize(width, height);
}

void CloseTabButton::enterEvent(QEvent* event)
{
    // A disabled button is not drawn raised, so hovering changes nothing to repaint.
    if (isEnabled())
        update();
    QAbstractButton::enterEvent(event);
}

void CloseTabButton::leaveEvent(QEvent* event)
{
    if (isEnabled())
        update();
    QAbstractButton::leaveEvent(event);
}

void CloseTabButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.init(this);
    option.state |= QStyle::State_AutoRaise;
    // Raised marks a mere hover; a checked or pressed button gets its own flag instead.
    if (isEnabled() && underMouse() && !isChecked() && !isDown())
        option.state |= QStyle::State_Raised;
    if (isChecked())
        option.state |= QStyle::State_On;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    // Selected is set for the button of the current tab, looked up on the side where the style
    // puts close buttons. Under another kind of parent the flag stays off.
    if (const auto* tabBar = qobject_cast<const QTabBar*>(parentWidget())) {
        const int index = tabBar->currentIndex();
        const auto position = static_cast<QTabBar::ButtonPosition>(
            style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, tabBar));
        if (tabBar->tabButton(index, position) == this)
            option.state |= QStyle::State_Selected;
    }
    style()->drawPrimitive(QStyle::PE_IndicatorTabClose, &option, &painter, this);
}
