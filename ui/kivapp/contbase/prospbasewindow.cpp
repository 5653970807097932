/*
 * Builds the window of a report layout around one command, the full recalculation of the layout's
 * engine. The constructor makes the action, then the menu that holds it, then the texts of both.
 * The command commits the open cell editor, recalculates, and then emits currentChanged so that
 * listeners can follow the new values.
 */
#include "ui/kivapp/contbase/prospbasewindow.h"

#include "base/app/pr2app.h"
#include "base/services/appmsg.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "kivapp/contbase/statements/contprosp1.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/tableview/kivunitview.h"

#include <QAction>
#include <QMenu>

ProspBaseWindow::ProspBaseWindow(KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : KivDataWindow(cartella, parent, flags)
{
    // The order matters: the menu takes in the action made just before, and the texts go to both.
    // Virtual calls made here would not reach a derived class, which the explicit class names make
    // plain.
    ProspBaseWindow::CreateActions();
    ProspBaseWindow::CreateMenues();
    ProspBaseWindow::retranslateUi();
}

ContProsp1* ProspBaseWindow::GetProspetto() const
{
    return qobject_cast<ContProsp1*>(GetKivAction());
}

void ProspBaseWindow::CreateActions()
{
    actionRicontrollaContabilita = new QAction(this);
    actionRicontrollaContabilita->setShortcut(kivKeySequence::get(1));
    actionRicontrollaContabilita->setIcon(Pr2App::GetActionIcons(QLatin1String("rectutto")));
    // Reached from the keyboard in this window even while no menu shows it.
    actionRicontrollaContabilita->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actionRicontrollaContabilita);
    connect(actionRicontrollaContabilita, &QAction::triggered, this,
        &ProspBaseWindow::RicontrollaContabilita);
}

void ProspBaseWindow::CreateMenues()
{
    // The list is emptied first, so after this call it holds the Report menu alone.
    applicationMenus.clear();
    menuReport = new QMenu(this);
    menuReport->addAction(actionRicontrollaContabilita);
    applicationMenus.append(menuReport);
}

void ProspBaseWindow::retranslateUi()
{
    KivDataWindow::retranslateUi();
    // Both pointers start as null, so a call before the creation steps does nothing here.
    if (menuReport)
        menuReport->setTitle(tr("Report"));
    if (actionRicontrollaContabilita)
        actionRicontrollaContabilita->setText(tr("&Recheck all"));
}

void ProspBaseWindow::AggiornaActions()
{
    // Greyed out while a wait tool is running, so this action cannot start a recalculation in the
    // middle of another long task.
    if (actionRicontrollaContabilita)
        actionRicontrollaContabilita->setEnabled(
            !(ToolMgr::waitTool && ToolMgr::waitTool->Running()));
}

void ProspBaseWindow::RicontrollaContabilita()
{
    ContProsp1* motore = GetProspetto();
    if (!motore)
        return;
    // The recalculation sees the value being typed.
    if (KivUnitView* vista = CurrentKivUnitView())
        vista->CloseAndCommitEditor();
    // Lives until the end of the function, so it still exists while the slots of currentChanged
    // run.
    WaitToolAccess progresso(AppMsg(AppMsg::RICALCOLOINCORSO, -1), 1);
    motore->RicalcolaTutto();
    emit currentChanged();
}

bool ProspBaseWindow::OpenHelp()
{
    return OpenHelpOfTable(QStringLiteral("externalreport"));
}
