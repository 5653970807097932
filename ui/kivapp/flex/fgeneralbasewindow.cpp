#include "ui/kivapp/flex/fgeneralbasewindow.h"

#include "kivapp/flex/fgeneral.h"
#include "ui/kivapp/filtri/menuaddonsetichette.h"

#include <QAction>
#include <QMenu>

FGeneralBaseWindow::FGeneralBaseWindow(KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : FlexBaseWindow(cartella, parent, flags)
{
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
    actionArchiviaDatiTabella = new QAction(this);
    connect(actionArchiviaDatiTabella, &QAction::triggered, this,
        &FGeneralBaseWindow::Archivia_DatiTabella);
    actionArchiviaVisualizzaTabella = new QAction(this);
    connect(actionArchiviaVisualizzaTabella, &QAction::triggered, this,
        &FGeneralBaseWindow::Archivia_VisualizzaTabella);
}

void FGeneralBaseWindow::CreateMenus()
{
    applicationMenus.clear();
    menuUtilities = new QMenu(this);
    menuUtilities->addAction(actionRicalcolaTutto);
    menuArchivio = new QMenu(this);
    menuArchivio->addAction(actionArchiviaDatiTabella);
    menuArchivio->addAction(actionArchiviaVisualizzaTabella);
    menuUtilities->addMenu(menuArchivio);
    applicationMenus.append(menuUtilities);
    menuEtichette = new MenuAddonsEtichette(this, nullptr);
    addonsMenuItems.append(menuEtichette);
}

void FGeneralBaseWindow::RicalcolaTutto()
{
    if (FGeneral* motore = GetFGeneral()) {
        motore->RicalcolaTutto();
        emit currentChanged();
    }
}
