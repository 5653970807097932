/*
 * Puts the timesheet commands into one utilities menu and hands the time series and the recheck to
 * the engine. The constructor makes the actions, then the menu, then the texts, because each step
 * uses what the one before made. The engine is looked up when a command runs, so nothing happens
 * without one of this kind.
 */
#include "ui/kivapp/flex/ftimesheetwindow.h"

#include "kivapp/flex/ftimesheet.h"

#include <QAction>
#include <QMenu>

FTimesheetWindow::FTimesheetWindow(KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : FlexBaseWindow(cartella, parent, flags)
{
    FTimesheetWindow::CreateActions();
    FTimesheetWindow::CreateMenus();
    FTimesheetWindow::retranslateUi();
}

FTimesheet* FTimesheetWindow::GetFTimesheet() const
{
    return qobject_cast<FTimesheet*>(GetKivAction());
}

void FTimesheetWindow::CreateActions()
{
    actionRicalcolaTutto = creaActionRicalcolaTutto(0);
    actionCreateTimeSeries = new QAction(this);
    connect(actionCreateTimeSeries, &QAction::triggered, this, &FTimesheetWindow::CreateTimeSeries);
    actionReport1 = new QAction(this);
    connect(actionReport1, &QAction::triggered, this, &FTimesheetWindow::Report1);
}

void FTimesheetWindow::CreateMenus()
{
    applicationMenus.clear();
    menuUtilities = new QMenu(this);
    menuUtilities->addAction(actionReport1);
    menuUtilities->addAction(actionCreateTimeSeries);
    menuUtilities->addAction(actionRicalcolaTutto);
    // No labels menu is added, so menuEtichette stays null and PreferitiVisualizza answers false
    // for the two label ids.
    applicationMenus.append(menuUtilities);
}

void FTimesheetWindow::retranslateUi()
{
    // Names the menu and the recheck action, which the lines below therefore leave out.
    FlexBaseWindow::retranslateUi();
    // Left in English whatever the program language.
    if (actionReport1)
        actionReport1->setText(QStringLiteral("&Report1..."));
    if (actionCreateTimeSeries)
        actionCreateTimeSeries->setText(QStringLiteral("&Create time series..."));
}

void FTimesheetWindow::CreateTimeSeries()
{
    if (FTimesheet* motore = GetFTimesheet())
        motore->CreateTimeSeries();
}

void FTimesheetWindow::Report1() { }

void FTimesheetWindow::RicalcolaTutto()
{
    if (FTimesheet* motore = GetFTimesheet()) {
        motore->RicalcolaTutto();
        emit currentChanged();
    }
}
