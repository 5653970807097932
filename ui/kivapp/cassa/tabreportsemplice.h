#pragma once

#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "ui/dialogs/tabwidgetbase.h"

class QCheckBox;
class QLineEdit;
class ReportSempliceOpzioni;

// The first page of the enhanced statement: page and column headers, the
// parts printed and what the printout includes. While a period is chosen
// the fourth header row and the date headers are the period's own texts,
// regenerated whenever the period changes. The page shows the record again
// after each change of period, so what was typed and not yet read goes.
// GUI thread only.
class TabReportSemplice : public TabWidgetBase
{
    Q_OBJECT

public:
    TabReportSemplice(ReportSempliceOpzioni& opzioni, QWidget* parent);

public slots:
    void AggiornaDatiDialog() override;
    void AggiornaDatiPeriodo();
    bool LeggiDatiDialog() override;

private:
    // The controls into the record, into the period's fields when the page
    // showed them.
    void leggiControlli(bool conPeriodo);

    ReportSempliceOpzioni& opzioni;
    DatiSelezionaPeriodo periodo;
    // The page shows the period's headers.
    bool mostratoConPeriodo = false;

    QLineEdit* intest1LineEdit;
    QLineEdit* intest2LineEdit;
    QLineEdit* intest3LineEdit;
    QLineEdit* intest4LineEdit;
    QLineEdit* dataInizialeLineEdit;
    QLineEdit* dataFinaleLineEdit;
    QLineEdit* annoPrecedenteLineEdit;
    QCheckBox* contiCheckBox;
    QCheckBox* categorieCheckBox;
    QCheckBox* paginaInizialeCheckBox;
    QCheckBox* finePaginaCheckBox;
    QCheckBox* conNumeriContoCheckBox;
    QCheckBox* conSaldiAZeroCheckBox;
    QCheckBox* conPercentualiCheckBox;
    QCheckBox* conMovimentoContoCheckBox;
    QCheckBox* conSaldoPrecedenteCheckBox;
    QCheckBox* dataCheckBox;
    QCheckBox* budgetCheckBox;
    QCheckBox* numeriPaginaCheckBox;
};
