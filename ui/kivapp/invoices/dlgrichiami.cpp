#include "ui/kivapp/invoices/dlgrichiami.h"

#include "kivapp/invoices/richiami_parametri.h"
#include "ui/dialogs/tabmargini.h"
#include "ui/editors/tabtesti.h"
#include "ui/kivapp/invoices/tabrichiami.h"

DlgRichiami::DlgRichiami(ContBase* contBase, Richiami_Parametri& parametriRichiami,
    ClientiFornitori_Parametri& parametriClienti, QWidget* parent)
    : DlgTabBase(parent)
    , parametriRichiami(parametriRichiami)
{
    setObjectName(QStringLiteral("DlgRichiami"));
    setWindowTitle(GetDlgTitle());
    addTab(new TabRichiami(contBase, parametriRichiami, parametriClienti, this));
    addTab(new TabMargini(parametriRichiami.ccMargini, this));
    auto* testi = new TabTesti(parametriRichiami.ccTestiOri, parametriRichiami.ccTesti, this);
    testi->SetKeyAddDeleteEnabled(false);
    addTab(testi);
}

QString DlgRichiami::GetDlgTitle()
{
    return tr("Payment Reminders");
}
