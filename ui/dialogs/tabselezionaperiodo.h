#pragma once

#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "ui/dialogs/tabwidgetbase.h"

class PeriodoAdvancedSelector;
class QComboBox;
class QLineEdit;
class QRadioButton;

// The "Period" page: the whole period ("All") or an inclusive start and end
// date, measured against the whole period (as a rule the file's accounting
// period). It edits the caller's record live, at every user change; a caller
// that must be able to cancel passes a copy. A selected period whose date
// field holds no date refuses the dialog's OK with the field's text, and the
// record keeps its dates.
class TabSelezionaPeriodo : public TabWidgetBase
{
    Q_OBJECT

public:
    TabSelezionaPeriodo(
        DatiSelezionaPeriodo& edited, const DatiSelezionaPeriodo& whole, QWidget* parent);

    bool ValuesValid() override { return ValuesErrors().isEmpty(); }
    QList<ValueError> ValuesErrors() override;

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

signals:
    void periodoChanged();

protected slots:
    void SelectedPeriodoChanged();
    void PeriodAllChanged(bool periodAll);

protected:
    void SetPeriodoAll(bool all);

private:
    DatiSelezionaPeriodo& edited;
    const DatiSelezionaPeriodo whole;
    DatiSelezionaPeriodo saved;
    QRadioButton* periodAllRadioButton;
    QRadioButton* periodSelectionRadioButton;
    QLineEdit* startDateEdit;
    QLineEdit* endDateEdit;
    QComboBox* monthComboBox;
    QComboBox* yearComboBox;
    PeriodoAdvancedSelector* selector;
};
