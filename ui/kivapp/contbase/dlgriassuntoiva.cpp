/*
 * Puts a period page and a VAT options page over the caller's record itself, not a copy, so that
 * record has to live as long as the dialog does.
 */
#include "ui/kivapp/contbase/dlgriassuntoiva.h"

#include "kivapp/contbase/parametri/riassuntoiva_parametri.h"
#include "ui/dialogs/tabselezionaperiodo.h"
#include "ui/kivapp/contbase/tabopzioniiva.h"

DlgRiassuntoIva::DlgRiassuntoIva(ContBase* contBase, RiassuntoIva_Parametri& param, QWidget* parent)
    : DlgTabBase(parent)
{
    setObjectName(QStringLiteral("DlgRiassuntoIva"));
    addTab(new TabSelezionaPeriodo(
        param.periodo, DatiSelezionaPeriodo::GetPeriodoConta(contBase, false), this));
    addTab(new TabOpzioniIva(contBase, param, this));
    setWindowTitle(GetDlgTitle());
}

QString DlgRiassuntoIva::GetDlgTitle()
{
    return tr("VAT report");
}
