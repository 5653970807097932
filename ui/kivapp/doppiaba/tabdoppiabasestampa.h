#pragma once

#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "ui/dialogs/tabwidgetbase.h"

class QCheckBox;
class QLineEdit;
class ReportBilancioOpzioni;

// The "Base" page of the balance sheet by classes: page header, column
// headers, the classes printed and what the printout includes. While a
// period is chosen the fourth header row and the current-year headers are
// the period's own texts, regenerated whenever the period changes; the
// previous year's columns only apply without a period. GUI thread only.
class TabDoppiabaseStampa : public TabWidgetBase
{
    Q_OBJECT

public:
    TabDoppiabaseStampa(ReportBilancioOpzioni& opzioni, bool conDivise, QWidget* parent);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void AggiornaDatiPeriodo();

private:
    ReportBilancioOpzioni& opzioni;
    DatiSelezionaPeriodo periodo;
    bool conDivise;

    QLineEdit* intest1LineEdit;
    QLineEdit* intest2LineEdit;
    QLineEdit* intest3LineEdit;
    QLineEdit* intest4LineEdit;
    QCheckBox* coverPageCheckBox;
    QCheckBox* dateCheckBox;
    QCheckBox* pageNumberCheckBox;
    QLineEdit* intCurrentBilLineEdit;
    QLineEdit* intCurrentCeLineEdit;
    QLineEdit* intPrecBilLineEdit;
    QLineEdit* intPrecCeLineEdit;
    QCheckBox* stampaAttiviCheckBox;
    QCheckBox* stampaPassiviCheckBox;
    QCheckBox* stampaCostiCheckBox;
    QCheckBox* stampaRicaviCheckBox;
    QCheckBox* stampaFuoriBilancioAttiviCheckBox;
    QCheckBox* stampaFuoriBilancioPassiviCheckBox;
    QCheckBox* perditaNeiPassiviCheckBox;
    QCheckBox* dueclassiPerPaginaCheckBox;
    QCheckBox* conNumeriContoCheckBox;
    QCheckBox* conPercentualiCheckBox;
    QCheckBox* conSaldiAZeroCheckBox;
    QCheckBox* conImportiInDivisaCheckBox;
    QCheckBox* conSaldoPrecedenteCheckBox;
    QCheckBox* conMovimentoContoCheckBox;
};
