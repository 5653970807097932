/*
 * Gives tabs close buttons on request and can stretch them across the full width. A close click
 * goes through the mapper, which turns the button into its page, and that page's tab is then
 * removed. Stretching works through a style sheet rule that is rewritten when a tab comes or goes
 * or the widget is resized.
 */
#include "ui/widgets/kivtabwidget.h"

#include "ui/widgets/closetabbutton.h"

#include <QRegularExpression>
#include <QSignalMapper>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>

namespace {

// The rule added by stretching; replaced at every stretching.
const QRegularExpression& widthRule()
{
    static const QRegularExpression rule(QStringLiteral(" QTabBar::tab \\{ width: -?\\d+px; \\} "));
    return rule;
}

} // namespace

KivTabWidget::KivTabWidget(QWidget* parent)
    : QTabWidget(parent)
    , mapper(new QSignalMapper(this))
{
    setObjectName(QStringLiteral("KivTabWidget"));
    connect(mapper, &QSignalMapper::mappedWidget, this, &KivTabWidget::TabCloseRequested);
}

void KivTabWidget::SetTabClosable(int index, bool closable)
{
    if (index < 0 || index >= count())
        return;
    const auto side = static_cast<QTabBar::ButtonPosition>(
        style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, tabBar()));
    if (closable) {
        auto* button = new CloseTabButton(tabBar());
        connect(button, &QAbstractButton::clicked, mapper, qOverload<>(&QSignalMapper::map));
        // Mapped to the page and not to the index, since indexes shift when an earlier tab is
        // removed.
        mapper->setMapping(button, widget(index));
        tabBar()->setTabButton(index, side, button);
    } else if (QWidget* button = tabBar()->tabButton(index, side)) {
        // The tab bar only lets go of the button here, so it has to be deleted separately.
        tabBar()->setTabButton(index, side, nullptr);
        button->deleteLater();
    }
}

void KivTabWidget::TabCloseRequested(QWidget* page)
{
    const int index = indexOf(page);
    if (index < 0)
        return;
    // removeTab leaves the page alive; it also leads to tabRemoved, which shares out the width
    // anew.
    removeTab(index);
    page->deleteLater();
}

QWidget* KivTabWidget::pageParent()
{
    // The pages' stack is the tab widget's only direct child of its kind.
    auto* pages = findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    return pages ? static_cast<QWidget*>(pages) : this;
}

void KivTabWidget::setStretchedTabs(bool value)
{
    stretched = value;
    tabBar()->setUsesScrollButtons(!value);
    stretchTabs();
}

void KivTabWidget::tabInserted(int index)
{
    QTabWidget::tabInserted(index);
    stretchTabs();
}

void KivTabWidget::tabRemoved(int index)
{
    QTabWidget::tabRemoved(index);
    stretchTabs();
}

void KivTabWidget::resizeEvent(QResizeEvent* event)
{
    stretchTabs();
    QTabWidget::resizeEvent(event);
}

void KivTabWidget::stretchTabs()
{
    if (!stretched)
        return;
    QWidget* corner = cornerWidget(Qt::TopRightCorner);
    const int n = count() + (corner ? 1 : 0);
    if (n == 0)
        return;
    // The corner widget counts as one more tab: 600 pixels with three tabs and a corner give 600 /
    // 4 = 150 each.
    const int width = this->width() / n;
    if (corner)
        corner->resize(width, corner->height());
    QString sheet = styleSheet();
    // The pattern must match the text appended below, spaces included, or old rules would pile up
    // in the sheet.
    sheet.remove(widthRule());
    setStyleSheet(sheet + QStringLiteral(" QTabBar::tab { width: %1px; } ").arg(width));
}
