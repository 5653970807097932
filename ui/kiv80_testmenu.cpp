// The developer test menu of the main window.
#include "devtools/testmenu.h"
#include "ui/kiv80.h"

#include <QMenuBar>

void kiv80::showTestMenu(bool show)
{
    // Found by name: the menu is a child of this window while it is shown.
    TestMenu* menu = findChild<TestMenu*>(QStringLiteral("menuTest"), Qt::FindDirectChildrenOnly);
    if (!show) {
        delete menu;
        return;
    }
    if (menu)
        return;
    menu = new TestMenu(QStringLiteral("&Test"), this);
    menu->setObjectName(QStringLiteral("menuTest"));
    menu->initMenu();
    menuBar()->addMenu(menu);
}
