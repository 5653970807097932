#pragma once

#include <QWidget>

class QLabel;
class QMovie;

// An overlay over its parent: a translucent white band with an animated wait
// image and a message. The contents are built at the first message.
class WaitWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WaitWidget(QWidget* parent);

    void showMessage(const QString& message);
    // Covers the whole parent again.
    void resetSize();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QRect parentRect() const;

    QLabel* lblMessage = nullptr;
    QLabel* lblImage = nullptr;
    QMovie* movie = nullptr;
};
