/*
 * Puts three pages into a classic-style wizard and wires the signals between them. Entering page 1
 * makes the wizard emit updateOptions, which runs pagina1's AggiornaOpzioni; pagina1's
 * updateRigaListRichiami signal in turn runs CreaListaRichiami on pagina2. Accepting the wizard
 * calls LeggiDatiDialog on the three pages, which were given the same parametri.
 */
#include "ui/kivapp/invoices/dlgstamparichiami.h"

#include "portal/helpmgr.h"

DlgStampaRichiami::DlgStampaRichiami(ContBase* contBase, StampaRichiami_Parametri& parametri,
    const ListaContCampo& clienti, QWidget* parent)
    : QWizard(parent)
{
    setObjectName(QStringLiteral("DlgStampaRichiami"));
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::HaveHelpButton, true);
    setOption(QWizard::HelpButtonOnRight, false);
    setWindowTitle(GetDlgTitle());
    setMinimumSize(350, 280);
    pagina1 = new TabStampaRichiami(contBase, parametri, clienti, this);
    setPage(0, pagina1);
    pagina2 = new TabStampaRichiami2(contBase, parametri, this);
    setPage(1, pagina2);
    pagina3 = new TabStampaRichiami3(contBase, parametri, this);
    setPage(2, pagina3);

    connect(this, &QWizard::currentIdChanged, this, &DlgStampaRichiami::AggiornaDati);
    connect(this, &DlgStampaRichiami::updateOptions, pagina1, &TabStampaRichiami::AggiornaOpzioni);
    connect(pagina1, &TabStampaRichiami::updateRigaListRichiami, pagina2,
        &TabStampaRichiami2::CreaListaRichiami);
    // Qt runs slots in the order they were connected, so the pages read their widgets as 0, 1, 2.
    // Cancelling emits no accepted signal, and none of these reads happens.
    connect(this, &QDialog::accepted, pagina1, &TabStampaRichiami::LeggiDatiDialog);
    connect(this, &QDialog::accepted, pagina2, &TabStampaRichiami2::LeggiDatiDialog);
    connect(this, &QDialog::accepted, pagina3, &TabStampaRichiami3::LeggiDatiDialog);
    connect(this, &QWizard::helpRequested, this, &DlgStampaRichiami::ShowHelp);
}

QString DlgStampaRichiami::GetDlgTitle() const
{
    return tr("Print payment reminders");
}

bool DlgStampaRichiami::AggiornaDati(int idPage)
{
    // Page ids count from 0, so 1 is pagina2. Stepping back from page 2 changes the current id to
    // 1 as well and emits the signal again.
    if (idPage == 1)
        emit updateOptions();
    return true;
}

void DlgStampaRichiami::ShowHelp()
{
    const char* pagina = "TabStampaRichiami";
    if (currentId() == 2)
        pagina = "TabStampaRichiami3";
    else if (currentId() == 1)
        pagina = "TabStampaRichiami2";
    HelpMgr::ShowTopic(QStringLiteral("DlgStampaRichiami::") + QLatin1String(pagina));
}
