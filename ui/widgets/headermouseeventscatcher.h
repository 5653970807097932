#pragma once

#include <QObject>

// Reports mouse presses and releases on the object it watches; the events
// go on as usual.
class HeaderMouseEventsCatcher : public QObject
{
    Q_OBJECT

public:
    explicit HeaderMouseEventsCatcher(QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void MouseReleased(QObject* sender);
    void MousePressed(QObject* sender);
};
