/*
 * Sets up three pages, accounts, period and options, over the caller's record, which must outlive
 * the dialog. The accounts page is also kept as a member because accept has to question it before
 * the dialog may close.
 */
#include "ui/kivapp/contbase/dlgschedaconto.h"

#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/schedaconto_parametri.h"
#include "ui/dialogs/kivmessagebox.h"
#include "ui/dialogs/tabselezionaperiodo.h"
#include "ui/kivapp/contbase/tabschedacontobase.h"
#include "ui/kivapp/contbase/tabschedacontoopzioni.h"

#include <QLineEdit>

DlgSchedaConto::DlgSchedaConto(ContBase* contBase, SchedaConto_Parametri& param, QWidget* parent)
    : DlgTabBase(parent)
    , contBase(contBase)
{
    setObjectName(QStringLiteral("DlgSchedaConto"));
    pageConti = new TabSchedaContoBase(contBase, param, this);
    addTab(pageConti);
    addTab(new TabSelezionaPeriodo(
        param.periodo, DatiSelezionaPeriodo::GetPeriodoConta(contBase, true), this));
    addTab(new TabSchedaContoOpzioni(contBase, param, this));
    setWindowTitle(GetDlgTitle());
}

// A null contBase gets the plain account title.
QString DlgSchedaConto::GetDlgTitle()
{
    return contBase && contBase->IsCassaOSemplice() ? tr("Account/Category cards")
                                                    : tr("Account cards");
}

// Text in the search field is enough to go on without a selected account. When both are missing,
// the accounts page is brought forward before the message, so the person returns to the place to
// correct, and the early return keeps the base accept from running.
void DlgSchedaConto::accept()
{
    if (pageConti->IsSelezioneContiVuota() && pageConti->searchField()->text().isEmpty()) {
        setCurrentTabWidget(pageConti);
        KivMessageBox::Information(tr("No account selected.\nSelect at least one account."), this);
        return;
    }
    DlgTabBase::accept();
}
