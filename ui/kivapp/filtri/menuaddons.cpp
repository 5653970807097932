#include "ui/kivapp/filtri/menuaddons.h"

#include "ui/kivapp/filtri/dlggestiscifiltri.h"
#include "ui/kivdatawindow.h"

MenuAddons::MenuAddons(QWidget* parent)
    : QMenu(parent)
{
    setObjectName(QStringLiteral("MenuAddons"));
    connect(this, &QMenu::aboutToShow, this, &MenuAddons::fill);
    fill();
}

void MenuAddons::SetKivDataWindow(KivDataWindow* window)
{
    m_window = window;
}

// Apps run through the script runner; until it is there the menu lists what
// is installed and offers the manager.
void MenuAddons::fill()
{
    clear();
    const QStringList apps = DlgGestisciFiltri::installedApps();
    for (const QString& app : apps)
        addAction(app)->setEnabled(false);
    if (!apps.isEmpty())
        addSeparator();
    addAction(tr("&Manage apps..."), this, &MenuAddons::manageApps);
}

void MenuAddons::manageApps()
{
    auto* dialog
        = new DlgGestisciFiltri(2, m_window ? m_window->GetKivCartella() : nullptr, parentWidget());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
