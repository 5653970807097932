#pragma once

#include <QObject>
#include <QPoint>
#include <QScroller>

class QAbstractScrollArea;

// Turns a single-finger tap on a scroll area into a signal, ignoring taps
// that ended a drag. The owner keeps it as a member.
class TapGestureHandler : public QObject
{
    Q_OBJECT

public:
    explicit TapGestureHandler(QAbstractScrollArea* area);

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // In the viewport's coordinates.
    void TapGesture(QPoint lastTapPosition);

protected slots:
    void scrollTriggered(QScroller::State state);

private:
    bool scrolled = false;
};
