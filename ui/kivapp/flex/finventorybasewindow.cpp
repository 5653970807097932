#include "ui/kivapp/flex/finventorybasewindow.h"

#include "base/app/pr2app.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/flex/finventory.h"
#include "portal/helpmgr.h"
#include "ui/kivapp/filtri/menuaddonsetichette.h"
#include "ui/kivkeysequence.h"
#include "ui/kivunitview.h"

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

FInventoryBaseWindow::~FInventoryBaseWindow() = default;

FInventory* FInventoryBaseWindow::GetFInventory() const
{
    return qobject_cast<FInventory*>(GetKivAction());
}

void FInventoryBaseWindow::CreateActions()
{
    ricalcolaTuttoAction = new QAction(this);
    ricalcolaTuttoAction->setShortcut(kivKeySequence::get(0));
    ricalcolaTuttoAction->setIcon(Pr2App::GetActionIcons(QLatin1String("rectutto")));
    connect(ricalcolaTuttoAction, &QAction::triggered, this, &FInventoryBaseWindow::RicalcolaTutto);
    // Reached from the keyboard in this window even while no menu shows it.
    ricalcolaTuttoAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ricalcolaTuttoAction);
    importAction = new QAction(this);
    connect(importAction, &QAction::triggered, this, &FInventoryBaseWindow::Import);
    exportAction = new QAction(this);
    connect(exportAction, &QAction::triggered, this, &FInventoryBaseWindow::Export);
}

void FInventoryBaseWindow::CreateMenus()
{
    applicationMenus.clear();
    utilitiesMenu = new QMenu(this);
    utilitiesMenu->addAction(ricalcolaTuttoAction);
    utilitiesMenu->addAction(importAction);
    utilitiesMenu->addAction(exportAction);
    applicationMenus.append(utilitiesMenu);
    menuEtichette = std::make_unique<MenuAddonsEtichette>(this, nullptr);
    labelsMenu = menuEtichette.get();
    addonsMenuItems.append(labelsMenu);
}

void FInventoryBaseWindow::retranslateUi()
{
    FlexBaseWindow::retranslateUi();
    // Left in English whatever the program language.
    if (exportAction)
        exportAction->setText(QStringLiteral("&Export..."));
    if (importAction)
        importAction->setText(QStringLiteral("&Import..."));
}

bool FInventoryBaseWindow::OpenHelp()
{
    KivUnitView* vista = CurrentKivUnitView();
    if (vista && vista->OpenHelp())
        return true;
    if (vista && vista->GetKivDataUnit())
        HelpMgr::ShowTopic(QStringLiteral("flex::%1").arg(vista->GetKivDataUnit()->GetNameXML()));
    return vista != nullptr;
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
