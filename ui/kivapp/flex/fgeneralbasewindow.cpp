/*
 * Builds the menus of a simple-table window and hands its recheck command to the engine, which is
 * looked up at each use and may be null.
 */
#include "ui/kivapp/flex/fgeneralbasewindow.h"

#include "kivapp/flex/fgeneral.h"

#include <QAction>
#include <QMenu>

FGeneralBaseWindow::FGeneralBaseWindow(KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : FlexBaseWindow(cartella, parent, flags)
{
    // The actions must exist before the menus that show them, and the texts come last because
    // retranslateUi names only what has been made.
    FGeneralBaseWindow::CreateActions();
    FGeneralBaseWindow::CreateMenus();
    FlexBaseWindow::retranslateUi();
}

FGeneral* FGeneralBaseWindow::GetFGeneral() const
{
    return qobject_cast<FGeneral*>(GetKivAction());
}

void FGeneralBaseWindow::CreateActions()
{
    actionRicalcolaTutto = creaActionRicalcolaTutto(0);
    creaActionsArchivio();
}

void FGeneralBaseWindow::CreateMenus()
{
    applicationMenus.clear();
    menuUtilities = new QMenu(this);
    menuUtilities->addAction(actionRicalcolaTutto);
    aggiungiMenuArchivio();
    applicationMenus.append(menuUtilities);
    aggiungiMenuEtichette();
}

void FGeneralBaseWindow::RicalcolaTutto()
{
    if (FGeneral* motore = GetFGeneral()) {
        motore->RicalcolaTutto();
        emit currentChanged();
    }
}
