#include "ui/kivapp/contbase/contabasewindow.h"

#include "kivapp/contbase/contbase.h"
#include "ui/kivapp/contbase/singleentryjournaleditor.h"

ContaBaseWindow::ContaBaseWindow(KivCartella* cartella, QWidget* parent, Qt::WindowFlags flags)
    : KivDataWindow(cartella, parent, flags)
{
}

ContBase* ContaBaseWindow::GetContBase() const
{
    return qobject_cast<ContBase*>(GetKivAction());
}

IParametriEditor* ContaBaseWindow::PreferitiGetEditor(QString id)
{
    if (id == QLatin1String("SingleEntryJournal"))
        return new SingleEntryJournalEditor(GetContBase());
    return KivDataWindow::PreferitiGetEditor(id);
}

void ContaBaseWindow::RicalcolaTotali()
{
    if (ContBase* motore = GetContBase()) {
        motore->RicalcolaSemplice();
        emit currentChanged();
    }
}

void ContaBaseWindow::RicontrollaContabilita()
{
    if (ContBase* motore = GetContBase()) {
        motore->RicalcolaTutto();
        emit currentChanged();
    }
}
