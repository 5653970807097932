#include "ui/kivapp/flex/flexbasewindow.h"

#include <QAction>
#include <QMenu>

FlexBaseWindow::FlexBaseWindow(KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : KivDataWindow(cartella, parent, flags)
{
}

void FlexBaseWindow::retranslateUi()
{
    KivDataWindow::retranslateUi();
    if (utilitiesMenu)
        utilitiesMenu->setTitle(tr("Utilities&1"));
    if (ricalcolaTuttoAction)
        ricalcolaTuttoAction->setText(tr("&Recheck all..."));
}
