#pragma once

#include <QAbstractButton>

// The close button of one tab, drawn as the style's tab-close indicator.
class CloseTabButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit CloseTabButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
