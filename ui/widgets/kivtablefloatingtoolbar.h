#pragma once

#include <QToolBar>

class KivTableView;

// A small tool bar floating over a table view next to the current cell; it
// hides when the view scrolls the cell out of sight.
class KivTableFloatingToolbar : public QToolBar
{
    Q_OBJECT

public:
    explicit KivTableFloatingToolbar(KivTableView* view);

    // Icons no larger than h wide and h / 2 high.
    void resetHeight(int h);
    void resetWidth();

public slots:
    void checkScrollVisibility(int scrollValue);
    // A point of the view's viewport.
    void requestMoveFromDelegate(int ax, int ay);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    KivTableView* view = nullptr;
};
