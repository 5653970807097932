/*
 * Gives a payroll document window its menu and passes the two recalculation commands on to the
 * payroll engine of the open document. The constructor creates the actions first, then the menu
 * that holds them, and last sets the texts of both. Each command looks up the engine at the moment
 * it runs and emits currentChanged only when there was one to recalculate.
 */
#include "ui/kivapp/payroll/payrollbasewindow.h"

#include "base/app/pr2app.h"
#include "base/tables/kivdataunit.h"
#include "kivapp/payroll/payroll.h"
#include "ui/desktop/kivkeysequence.h"
#include "ui/tableview/kivunitview.h"

#include <QAction>
#include <QMenu>

PayrollBaseWindow::PayrollBaseWindow(KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : KivDataWindow(cartella, parent, flags)
{
    // Qualified because virtual calls in a constructor reach no further than this class: a
    // subclass's own CreateActions or retranslateUi does not run here.
    PayrollBaseWindow::CreateActions();
    CreateMenus();
    PayrollBaseWindow::retranslateUi();
}

Payroll* PayrollBaseWindow::GetPayroll() const
{
    return qobject_cast<Payroll*>(GetKivAction());
}

void PayrollBaseWindow::CreateActions()
{
    actionRicalcolaFormula = new QAction(this);
    actionRicalcolaFormula->setShortcut(kivKeySequence::get(0));
    actionRicalcolaFormula->setIcon(Pr2App::GetActionIcons(QLatin1String("rectutto")));
    // Reached from the keyboard in this window even while no menu shows it.
    actionRicalcolaFormula->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Added to the window itself so that the shortcut's widget context covers the window and its
    // children.
    addAction(actionRicalcolaFormula);
    connect(
        actionRicalcolaFormula, &QAction::triggered, this, &PayrollBaseWindow::RicalcolaFormula);
    actionRicalcolaMovimenti = new QAction(this);
    connect(actionRicalcolaMovimenti, &QAction::triggered, this,
        &PayrollBaseWindow::RicalcolaMovimenti);
}

void PayrollBaseWindow::CreateMenus()
{
    applicationMenus.clear();
    menuPayroll = new QMenu(this);
    menuPayroll->addAction(actionRicalcolaFormula);
    menuPayroll->addAction(actionRicalcolaMovimenti);
    applicationMenus.append(menuPayroll);
}

void PayrollBaseWindow::retranslateUi()
{
    KivDataWindow::retranslateUi();
    // Plain English in every language.
    if (menuPayroll)
        menuPayroll->setTitle(QStringLiteral("P&1"));
    // Null until CreateActions has run, so an earlier call would just skip the texts.
    if (actionRicalcolaFormula)
        actionRicalcolaFormula->setText(QStringLiteral("Recalculate Formula (F9)"));
    if (actionRicalcolaMovimenti)
        actionRicalcolaMovimenti->setText(QStringLiteral("Recalculate Movimenti"));
}

bool PayrollBaseWindow::OpenHelp()
{
    return OpenHelpOfTable(QStringLiteral("payroll"));
}

void PayrollBaseWindow::RicalcolaFormula()
{
    if (Payroll* motore = GetPayroll()) {
        motore->RicalcolaFormule();
        emit currentChanged();
    }
}

void PayrollBaseWindow::RicalcolaMovimenti()
{
    if (Payroll* motore = GetPayroll()) {
        motore->RicalcolaMovimenti();
        emit currentChanged();
    }
}
