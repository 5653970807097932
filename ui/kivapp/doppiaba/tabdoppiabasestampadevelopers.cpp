/*
 * Shows four on/off switches of the statement's options and copies them back when asked. The
 * constructor builds the check boxes and fills them from the record through AggiornaDatiDialog;
 * LeggiDatiDialog is the reverse path. Between the two a click changes just the box, so the record
 * keeps its old values until LeggiDatiDialog runs.
 */
#include "ui/kivapp/doppiaba/tabdoppiabasestampadevelopers.h"

#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"

#include <QCheckBox>
#include <QVBoxLayout>

TabDoppiabaseStampaDevelopers::TabDoppiabaseStampaDevelopers(
    ReportBilancioPerGruppi_Parametri& opzioni, QWidget* parent)
    : TabWidgetBase(parent)
    , opzioni(opzioni)
{
    setObjectName(QStringLiteral("TabDoppiabaseStampaDevelopers"));
    setWindowTitle(QStringLiteral("Page"));
    tabJournalCalcCheckBox = checkBox("tabJournalCalcCheckBox", tr("&Show tabJournalCalc"));
    tabPeriodCheckBox = checkBox("tabPeriodCheckBox", tr("S&how tabPeriod"));
    noEsclusioneRigheCheckBox
        = checkBox("noEsclusioneRigheCheckBox", tr("Display accounts and &groups excluded"));
    stampaErroriCheckBox = checkBox("stampaErroriCheckBox", tr("&Print error messages"));
    auto* layout = new QVBoxLayout(this);
    for (QCheckBox* c : { tabJournalCalcCheckBox, tabPeriodCheckBox, noEsclusioneRigheCheckBox,
             stampaErroriCheckBox })
        layout->addWidget(c);
    layout->addStretch();
    // Runs last because it sets a state on all four boxes, which are null until created above.
    AggiornaDatiDialog();
}

void TabDoppiabaseStampaDevelopers::AggiornaDatiDialog()
{
    tabJournalCalcCheckBox->setChecked(opzioni.visualizzaTabellaJournalCalc);
    tabPeriodCheckBox->setChecked(opzioni.visualizzaTabellaPeriodo);
    noEsclusioneRigheCheckBox->setChecked(opzioni.parametriStile.rimuoviEsclusioneRighe);
    stampaErroriCheckBox->setChecked(opzioni.parametriStile.stampaMessaggiErrore);
}

// Writes the four flags without checking anything, so it cannot refuse and returns true. Two of
// them live in the nested parametriStile.
bool TabDoppiabaseStampaDevelopers::LeggiDatiDialog()
{
    opzioni.visualizzaTabellaJournalCalc = tabJournalCalcCheckBox->isChecked();
    opzioni.visualizzaTabellaPeriodo = tabPeriodCheckBox->isChecked();
    opzioni.parametriStile.rimuoviEsclusioneRighe = noEsclusioneRigheCheckBox->isChecked();
    opzioni.parametriStile.stampaMessaggiErrore = stampaErroriCheckBox->isChecked();
    return true;
}
