#pragma once

#include <QTabWidget>

class QSignalMapper;

// A tab widget with a close button per tab where asked, and optionally tabs
// of equal width that share the whole width.
class KivTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit KivTabWidget(QWidget* parent = nullptr);

    void SetTabClosable(int index, bool closable);
    void setStretchedTabs(bool stretched);
    // The parent to make a page under: a page made there is not moved, and
    // so not styled again with all its children, when its tab is added.
    QWidget* pageParent();
    bool stretchedTabs() const { return stretched; }

public slots:
    // Removes the page's tab and deletes the page later.
    void TabCloseRequested(QWidget* page);

protected:
    void tabInserted(int index) override;
    void tabRemoved(int index) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void stretchTabs();

    bool stretched = false;
    QSignalMapper* mapper = nullptr;
};
