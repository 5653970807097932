#include "ui/kivapp/flex/invoicesbasewindow.h"

#include "base/tables/kdtabdati.h"
#include "kivapp/invoices/invoices.h"
#include "ui/tabdatiview.h"

#include <QAction>
#include <QMenu>

InvoicesBaseWindow::InvoicesBaseWindow(
    KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : FlexBaseWindow(cartella, parent, flags)
{
    InvoicesBaseWindow::CreateActions();
    InvoicesBaseWindow::CreateMenus();
    FlexBaseWindow::retranslateUi();
}

Invoices* InvoicesBaseWindow::GetInvoices() const
{
    return qobject_cast<Invoices*>(GetKivAction());
}

QString InvoicesBaseWindow::GetCurrentInvoice() const
{
    Invoices* motore = GetInvoices();
    TabDatiView* vista = CurrentTabDatiView();
    if (!motore || !vista || !vista->GetTabDati()
        || vista->GetTabDati()->GetId() != Invoices::IdInvoices)
        return QString();
    return motore->Invoice_Get(vista->currentRow());
}

void InvoicesBaseWindow::CreateActions()
{
    actionRicalcolaTutto = creaActionRicalcolaTutto(0);
}

void InvoicesBaseWindow::CreateMenus()
{
    applicationMenus.clear();
    menuUtilities = new QMenu(this);
    menuUtilities->addAction(actionRicalcolaTutto);
    applicationMenus.append(menuUtilities);
}

void InvoicesBaseWindow::RicalcolaTutto()
{
    if (Invoices* motore = GetInvoices()) {
        motore->RicalcolaTutto();
        emit currentChanged();
    }
}
