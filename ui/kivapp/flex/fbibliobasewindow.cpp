/*
 * Connects the menu of the library window to its engine. Construction builds actions, menus and
 * texts in that order, and the slots fetch the engine anew at each call, doing nothing when it is
 * null.
 */
#include "ui/kivapp/flex/fbibliobasewindow.h"

#include "kivapp/flex/fbiblio.h"
#include "ui/kivapp/flex/dlgritornolibri.h"

#include <QAction>
#include <QMenu>

FBiblioBaseWindow::FBiblioBaseWindow(KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : FlexBaseWindow(cartella, parent, flags)
{
    // Actions come before menus, which insert them, and texts come last because retranslateUi
    // skips actions that are still null.
    FBiblioBaseWindow::CreateActions();
    FBiblioBaseWindow::CreateMenus();
    FBiblioBaseWindow::retranslateUi();
}

FBiblio* FBiblioBaseWindow::GetFBiblio() const
{
    return qobject_cast<FBiblio*>(GetKivAction());
}

void FBiblioBaseWindow::CreateActions()
{
    actionRicalcolaTutto = creaActionRicalcolaTutto(0);
    creaActionsArchivio();
    actionRitornoLibri = new QAction(this);
    connect(actionRitornoLibri, &QAction::triggered, this, &FBiblioBaseWindow::RitornoLibri);
    actionListItemsDue = new QAction(this);
    connect(actionListItemsDue, &QAction::triggered, this, &FBiblioBaseWindow::ListItemsDue);
}

void FBiblioBaseWindow::CreateMenus()
{
    applicationMenus.clear();
    menuUtilities = new QMenu(this);
    menuUtilities->addAction(actionRicalcolaTutto);
    menuUtilities->addSeparator();
    menuUtilities->addAction(actionRitornoLibri);
    menuUtilities->addAction(actionListItemsDue);
    menuUtilities->addSeparator();
    aggiungiMenuArchivio();
    applicationMenus.append(menuUtilities);
    aggiungiMenuEtichette();
}

void FBiblioBaseWindow::retranslateUi()
{
    FlexBaseWindow::retranslateUi();
    if (actionRitornoLibri)
        actionRitornoLibri->setText(tr("&Items return..."));
    if (actionListItemsDue)
        actionListItemsDue->setText(tr("&List items not returned"));
}

void FBiblioBaseWindow::RicalcolaTutto()
{
    if (FBiblio* motore = GetFBiblio()) {
        motore->RicalcolaTutto();
        // Emitted after the engine has returned, so that listeners read the recalculated data.
        emit currentChanged();
    }
}

void FBiblioBaseWindow::RitornoLibri()
{
    if (FBiblio* motore = GetFBiblio()) {
        // Both dialog and engine pointer are used only within this call: exec blocks until the
        // dialog closes, and its result is not needed.
        DlgRitornoLibri dialogo(motore, nullptr);
        dialogo.exec();
    }
}

void FBiblioBaseWindow::ListItemsDue()
{
    FBiblio* motore = GetFBiblio();
    // The list is shown only if the engine reports success; otherwise the current view stays.
    if (motore && motore->ListItemsDue())
        ShowKivDataUnit(FBiblio::IdItemsDue, -1, 0);
}
