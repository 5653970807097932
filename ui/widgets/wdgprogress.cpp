/*
 * Shows the progress of an operation and lets the user ask to cancel it. The button and the Escape
 * key end in the same signal; nothing here stops the work or resets the display, so that is up to
 * the receiver.
 */
#include "ui/widgets/wdgprogress.h"

#include "base/services/waittool.h"

#include "ui/widgets/wdgstatustext.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QProgressBar>
#include <QToolButton>

namespace {
// The bar's full value; 250 fills a quarter of it.
constexpr int Massimo = 1000;
}

WdgProgress::WdgProgress(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WdgProgress"));
    resize(394, 16);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHorizontalStretch(100);
    setSizePolicy(policy);
    setMaximumHeight(16);
    const QColor dark = palette().color(QPalette::Dark);
    // The colour is written as two hex digits per channel, so 160, 160, 164 becomes #a0a0a4. It is
    // read once, at construction.
    setStyleSheet(QStringLiteral("QToolButton {\nborder: 0px;\nborder-radius: 4px;\n}\n"
                                 "QToolButton:hover {\nborder: 1px solid %1;}")
                      .arg(QString::asprintf("#%02x%02x%02x", dark.red(), dark.green(), dark.blue())));
    horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    horizontalLayout->setContentsMargins(6, 0, 0, 0);
    cancelButton = new QToolButton(this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setText(QStringLiteral("X"));
    cancelButton->setIcon(QIcon(QStringLiteral(":/kivaraplugins/cancel.png")));
    // Its clicks pass while a long operation holds back all other input.
    cancelButton->setProperty(WaitTool::CANCEL_PROPERTY, true);
    progressStatusBar = new QProgressBar(this);
    progressStatusBar->setObjectName(QStringLiteral("progressStatusBar"));
    progressStatusBar->setFixedSize(120, 16);
    progressStatusBar->setRange(0, Massimo);
    progressStatusLabel = new WdgStatusText(this);
    progressStatusLabel->setObjectName(QStringLiteral("progressStatusLabel"));
    // Minimum makes the size hint a lower bound, so the layout keeps at least the 200 pixels that
    // WdgStatusText asks for.
    progressStatusLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    horizontalLayout->addWidget(cancelButton);
    horizontalLayout->addWidget(progressStatusBar);
    horizontalLayout->addWidget(progressStatusLabel);
    connect(cancelButton, &QToolButton::clicked, this, &WdgProgress::canceledRequested);
}

void WdgProgress::SetProgress(const QString& text, int value)
{
    progressStatusLabel->setText(text);
    // -1 becomes 1000, a full bar. QProgressBar ignores a value above its range, so 1001 would
    // leave the bar where it was.
    progressStatusBar->setValue(value < 0 ? Massimo : value);
}

void WdgProgress::Reset()
{
    progressStatusLabel->clear();
    progressStatusBar->reset();
}

void WdgProgress::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        emit canceledRequested();
        // Accepted and not passed to the base, so the parent does not get the Escape as well.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
