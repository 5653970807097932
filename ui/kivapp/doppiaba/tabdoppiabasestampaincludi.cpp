/*
 * Ties five check boxes to row parameters that can be true, false or undefined. A click handler
 * writes its one parameter and then calls AggiornaDatiDialog, which sets the boxes again from the
 * parameters and decides which of them can be clicked. The record in opzioni is just read here,
 * for usaReportContabile, so after a change of that flag elsewhere AggiornaDatiDialog has to run
 * again. The record and the parameters are held by address and must outlive the page.
 */
#include "ui/kivapp/doppiaba/tabdoppiabasestampaincludi.h"

#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/contbase/report/parametrireport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// An undefined value counts as false, and Value is read only once the value is known to be
// defined.
bool isTrue(const TriStateBool& valore)
{
    return valore.IsDefined() && valore.Value();
}

} // namespace

TabDoppiabaseStampaIncludi::TabDoppiabaseStampaIncludi(
    ReportBilancioPerGruppi_Parametri& opzioni, ParametriReport* parametri, QWidget* parent)
    : TabWidgetBase(parent)
    , opzioni(opzioni)
    , parametri(parametri)
{
    setObjectName(QStringLiteral("TabDoppiabaseStampaIncludi"));
    setWindowTitle(tr("Rows"));
    auto* box = new QGroupBox(tr("Include"), this);
    accountsCheckBox = checkBox("accountsCheckBox", tr("&Accounts"));
    accountsZeroCheckBox = checkBox("accountsZeroCheckBox", tr("Accounts with &zero balance"));
    accountsWithTransCheckBox
        = checkBox("accountsWithTransCheckBox", tr("Accounts wit&h transactions"));
    groupsZeroCheckBox = checkBox("groupsZeroCheckBox", tr("Groups with zero &balance"));
    emptyRowsCheckBox = checkBox("emptyRowsCheckBox", tr("&Empty rows"));
    auto* boxLayout = new QVBoxLayout(box);
    for (QCheckBox* c : { accountsCheckBox, accountsZeroCheckBox, accountsWithTransCheckBox,
             groupsZeroCheckBox, emptyRowsCheckBox })
        boxLayout->addWidget(c);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addStretch();
    // The handlers hang on clicked, which Qt emits for the user's clicks but not for setChecked.
    // With toggled, the setChecked calls of AggiornaDatiDialog would run the handlers again.
    connect(accountsCheckBox, &QCheckBox::clicked, this,
        &TabDoppiabaseStampaIncludi::EvClicked_IncludiConti);
    connect(accountsZeroCheckBox, &QCheckBox::clicked, this,
        &TabDoppiabaseStampaIncludi::EvClicked_IncludiContiConSaldiZero);
    connect(accountsWithTransCheckBox, &QCheckBox::clicked, this,
        &TabDoppiabaseStampaIncludi::EvClicked_IncludiContiConMovimenti);
    connect(groupsZeroCheckBox, &QCheckBox::clicked, this,
        &TabDoppiabaseStampaIncludi::EvClicked_IncludiGruppiConSaldoZero);
    connect(emptyRowsCheckBox, &QCheckBox::clicked, this,
        &TabDoppiabaseStampaIncludi::EvClicked_IncludiRigheVuote);
    AggiornaDatiDialog();
}

void TabDoppiabaseStampaIncludi::AggiornaDatiDialog()
{
    if (parametri) {
        // Two boxes show the opposite of their parameter: an undefined EscludiConti reads as not
        // excluded and gives a ticked box, while an undefined IncludiContiSaldoZero gives an empty
        // one.
        accountsCheckBox->setChecked(!isTrue(parametri->EscludiConti()));
        accountsZeroCheckBox->setChecked(isTrue(parametri->IncludiContiSaldoZero()));
        accountsWithTransCheckBox->setChecked(isTrue(parametri->IncludiContiConMovimenti()));
        groupsZeroCheckBox->setChecked(isTrue(parametri->IncludiGruppiSaldoZero()));
        emptyRowsCheckBox->setChecked(!isTrue(parametri->EscludiRigheVuote()));
    }
    if (opzioni.usaReportContabile) {
        for (QCheckBox* c : { accountsCheckBox, accountsZeroCheckBox, accountsWithTransCheckBox,
                 groupsZeroCheckBox })
            c->setEnabled(false);
    } else {
        accountsCheckBox->setEnabled(true);
        groupsZeroCheckBox->setEnabled(true);
        // Depends on the tick set at the top of this method, so the values have to be loaded
        // before the enabling.
        accountsZeroCheckBox->setEnabled(accountsCheckBox->isChecked());
        accountsWithTransCheckBox->setEnabled(accountsCheckBox->isChecked());
    }
    emptyRowsCheckBox->setEnabled(true);
}

// Unticking passes checked as false, so EscludiConti becomes true; the refresh then greys out the
// two account options, whose own parameters keep their values.
void TabDoppiabaseStampaIncludi::EvClicked_IncludiConti(bool checked)
{
    if (parametri)
        parametri->EscludiConti(TriStateBool(!checked));
    AggiornaDatiDialog();
}

void TabDoppiabaseStampaIncludi::EvClicked_IncludiContiConSaldiZero(bool checked)
{
    if (parametri)
        parametri->IncludiContiSaldoZero(TriStateBool(checked));
    AggiornaDatiDialog();
}

void TabDoppiabaseStampaIncludi::EvClicked_IncludiContiConMovimenti(bool checked)
{
    if (parametri)
        parametri->IncludiContiConMovimenti(TriStateBool(checked));
    AggiornaDatiDialog();
}

void TabDoppiabaseStampaIncludi::EvClicked_IncludiGruppiConSaldoZero(bool checked)
{
    if (parametri)
        parametri->IncludiGruppiSaldoZero(TriStateBool(checked));
    AggiornaDatiDialog();
}

void TabDoppiabaseStampaIncludi::EvClicked_IncludiRigheVuote(bool checked)
{
    if (parametri)
        parametri->EscludiRigheVuote(TriStateBool(!checked));
    AggiornaDatiDialog();
}
