#pragma once

#include <QMenu>
#include <QPointer>

class KivDataWindow;

// The Apps menu of the main window: the installed apps and their manager.
// It follows the current document window, which the apps will work on.
class MenuAddons : public QMenu
{
    Q_OBJECT

public:
    explicit MenuAddons(QWidget* parent = nullptr);

    // The document window served; null for none.
    void SetKivDataWindow(KivDataWindow* window);

private slots:
    void fill();
    void manageApps();

private:
    QPointer<KivDataWindow> m_window;
};
