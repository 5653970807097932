#include "ui/kivapp/flex/ftimesheetwindow.h"

#include "base/app/pr2app.h"
#include "base/document/kivdataunit.h"
#include "kivapp/flex/ftimesheet.h"
#include "ui/kivkeysequence.h"
#include "ui/kivunitview.h"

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
    actionRicalcolaTutto = new QAction(this);
    actionRicalcolaTutto->setShortcut(kivKeySequence::get(0));
    actionRicalcolaTutto->setIcon(Pr2App::GetActionIcons(QLatin1String("rectutto")));
    // Reached from the keyboard in this window even while no menu shows it.
    actionRicalcolaTutto->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(actionRicalcolaTutto);
    connect(actionRicalcolaTutto, &QAction::triggered, this, &FTimesheetWindow::RicalcolaTutto);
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
    applicationMenus.append(menuUtilities);
}

void FTimesheetWindow::retranslateUi()
{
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
