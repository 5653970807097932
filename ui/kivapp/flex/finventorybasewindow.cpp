/*
 * Gives an inventory window a utilities menu and passes its commands to the inventory engine. The
 * constructor makes the actions, then the menus, then the texts, as each step uses what the one
 * before made. A command looks up the engine when it runs and does nothing if there is none of
 * this kind.
 */
#include "ui/kivapp/flex/finventorybasewindow.h"

#include "base/tables/kdtabdati.h"
#include "kivapp/flex/finventory.h"

#include <QAction>
#include <QMenu>

FInventoryBaseWindow::FInventoryBaseWindow(
    KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : FlexBaseWindow(cartella, parent, flags)
{
    FInventoryBaseWindow::CreateActions();
    FInventoryBaseWindow::CreateMenus();
    FInventoryBaseWindow::retranslateUi();
}

FInventory* FInventoryBaseWindow::GetFInventory() const
{
    return qobject_cast<FInventory*>(GetKivAction());
}

void FInventoryBaseWindow::CreateActions()
{
    // Recheck alone gets a shortcut and an icon; import and export are reached through the menu.
    actionRicalcolaTutto = creaActionRicalcolaTutto(0);
    importAction = new QAction(this);
    connect(importAction, &QAction::triggered, this, &FInventoryBaseWindow::Import);
    exportAction = new QAction(this);
    connect(exportAction, &QAction::triggered, this, &FInventoryBaseWindow::Export);
}

void FInventoryBaseWindow::CreateMenus()
{
    applicationMenus.clear();
    menuUtilities = new QMenu(this);
    menuUtilities->addAction(actionRicalcolaTutto);
    menuUtilities->addAction(importAction);
    menuUtilities->addAction(exportAction);
    applicationMenus.append(menuUtilities);
    aggiungiMenuEtichette();
}

void FInventoryBaseWindow::retranslateUi()
{
    // The base names the inherited menus and the recheck action; the two private actions are
    // unknown to it and are named below.
    FlexBaseWindow::retranslateUi();
    // Left in English whatever the program language.
    if (exportAction)
        exportAction->setText(QStringLiteral("&Export..."));
    if (importAction)
        importAction->setText(QStringLiteral("&Import..."));
}

void FInventoryBaseWindow::RicalcolaTutto()
{
    if (FInventory* motore = GetFInventory()) {
        motore->RicalcolaTutto();
        emit currentChanged();
    }
}

void FInventoryBaseWindow::Export()
{
    if (FInventory* motore = GetFInventory())
        motore->Export();
}

void FInventoryBaseWindow::Import()
{
    if (FInventory* motore = GetFInventory())
        motore->Import();
}
