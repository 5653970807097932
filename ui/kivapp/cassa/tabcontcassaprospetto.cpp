/*
 * Edits which table a report shows and which rows it keeps, working directly on the caller's
 * record. AggiornaDatiDialog copies the record into the buttons and LeggiDatiDialog copies the
 * four boxes back. The click handlers write the table choice and the totals option at once, then
 * call AggiornaControlliAttivi, which reads the record and so must run after the write.
 */
#include "ui/kivapp/cassa/tabcontcassaprospetto.h"

#include "kivapp/contbase/parametri/prospettoparam.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// These two values are both written by the click handlers and compared on load, so they have to
// agree with what the record's other users expect in tabIdVisibile.
constexpr int tabConti = 100;
constexpr int tabCategorie = 101;

} // namespace

TabContCassaProspetto::TabContCassaProspetto(
    ContBase* contBase, ProspettoParam& param, QWidget* parent)
    : TabWidgetBase(parent)
    , contBase(contBase)
    , param(param)
{
    setObjectName(QStringLiteral("TabContCassaProspetto"));
    setWindowTitle(tr("Report"));
    auto* mostra = new QGroupBox(tr("Show"), this);
    reportAccountsRadioButton = new QRadioButton(tr("&Accounts"), mostra);
    reportAccountsRadioButton->setObjectName(QStringLiteral("reportAccountsRadioButton"));
    reportCategoriesRadioButton = new QRadioButton(tr("&Categories"), mostra);
    reportCategoriesRadioButton->setObjectName(QStringLiteral("reportCategoriesRadioButton"));
    auto* mostraLayout = new QVBoxLayout(mostra);
    mostraLayout->addWidget(reportAccountsRadioButton);
    mostraLayout->addWidget(reportCategoriesRadioButton);
    auto* opzioni = new QGroupBox(tr("Options"), this);
    SoloTotCheckBox = checkBox("SoloTotCheckBox", tr("&Exclude accounts"));
    conMovCheckBox = checkBox("conMovCheckBox", tr("Include accounts &with transactions"));
    saldoZeroCheckBox = checkBox("saldoZeroCheckBox", tr("Include accounts with &0 balance"));
    gruppiSenzaContiCheckBox
        = checkBox("gruppiSenzaContiCheckBox", tr("E&xclude groups without accounts"));
    auto* opzioniLayout = new QVBoxLayout(opzioni);
    for (QCheckBox* box :
        { SoloTotCheckBox, conMovCheckBox, saldoZeroCheckBox, gruppiSenzaContiCheckBox })
        opzioniLayout->addWidget(box);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mostra);
    layout->addWidget(opzioni);
    layout->addStretch();

    // Linked to clicked and not to toggled, so that setChecked during a load does not write back
    // into the record.
    connect(reportAccountsRadioButton, &QRadioButton::clicked, this,
        &TabContCassaProspetto::CmButtonReportConti);
    connect(reportCategoriesRadioButton, &QRadioButton::clicked, this,
        &TabContCassaProspetto::CmButtonReportCat);
    connect(SoloTotCheckBox, &QCheckBox::clicked, this, &TabContCassaProspetto::CmButtonSoloTotali);
    // Called last, because it sets every button and box created above.
    TabContCassaProspetto::AggiornaDatiDialog();
}

// Disabling leaves the check marks alone, and LeggiDatiDialog still stores them, so the two
// choices return when the accounts are included again.
void TabContCassaProspetto::AggiornaControlliAttivi()
{
    // The record decides, not the box.
    conMovCheckBox->setEnabled(!param.opzioneSoloTotali);
    saldoZeroCheckBox->setEnabled(!param.opzioneSoloTotali);
}

void TabContCassaProspetto::AggiornaDatiDialog()
{
    // A record naming another table checks neither button, which the
    // buttons' own exclusiveness would not allow.
    reportAccountsRadioButton->setAutoExclusive(false);
    // With exclusiveness on, Qt would refuse to uncheck the button that is currently checked.
    reportCategoriesRadioButton->setAutoExclusive(false);
    // A value of 100 checks Accounts, 101 checks Categories, and any other, such as 7, leaves both
    // unchecked.
    reportAccountsRadioButton->setChecked(param.tabIdVisibile == tabConti);
    reportCategoriesRadioButton->setChecked(param.tabIdVisibile == tabCategorie);
    // Switched back on so that a user's click on one button again unchecks the other.
    reportAccountsRadioButton->setAutoExclusive(true);
    reportCategoriesRadioButton->setAutoExclusive(true);
    SoloTotCheckBox->setChecked(param.opzioneSoloTotali);
    conMovCheckBox->setChecked(param.opzioneConMovimento);
    saldoZeroCheckBox->setChecked(param.opzioneSaldoZero);
    gruppiSenzaContiCheckBox->setChecked(param.opzioneEscludiGruppiSenzaConti);
    AggiornaControlliAttivi();
}

// The button's state is not asked, since clicking an exclusive radio button always leaves it
// checked.
void TabContCassaProspetto::CmButtonReportConti()
{
    param.tabIdVisibile = tabConti;
    AggiornaControlliAttivi();
}

void TabContCassaProspetto::CmButtonReportCat()
{
    param.tabIdVisibile = tabCategorie;
    AggiornaControlliAttivi();
}

void TabContCassaProspetto::CmButtonSoloTotali()
{
    param.opzioneSoloTotali = SoloTotCheckBox->isChecked();
    AggiornaControlliAttivi();
}

// The table is left out because its click handlers have already stored it; a record naming an
// unlisted table therefore keeps that value if neither button is clicked. No input here can be
// refused, so the result is always true.
bool TabContCassaProspetto::LeggiDatiDialog()
{
    param.opzioneSoloTotali = SoloTotCheckBox->isChecked();
    param.opzioneConMovimento = conMovCheckBox->isChecked();
    param.opzioneSaldoZero = saldoZeroCheckBox->isChecked();
    param.opzioneEscludiGruppiSenzaConti = gruppiSenzaContiCheckBox->isChecked();
    return true;
}
