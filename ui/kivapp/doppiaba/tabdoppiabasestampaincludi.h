#pragma once

#include "ui/dialogs/tabwidgetbase.h"

class ParametriReport;
class QCheckBox;
class ReportBilancioPerGruppi_Parametri;

// The "Rows" page of the statements with groups: which rows the statement
// includes, as the report-wide row parameters that every row inherits. Each
// click is written into those parameters at once. The income-and-expense
// statement builds it the same way over its own record.
class TabDoppiabaseStampaIncludi : public TabWidgetBase
{
    Q_OBJECT

public:
    // parametri: the report-wide row parameters, may be null; not owned.
    TabDoppiabaseStampaIncludi(
        ReportBilancioPerGruppi_Parametri& opzioni, ParametriReport* parametri, QWidget* parent);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override { return true; }
    void EvClicked_IncludiConti(bool checked);
    void EvClicked_IncludiContiConSaldiZero(bool checked);
    void EvClicked_IncludiContiConMovimenti(bool checked);
    void EvClicked_IncludiGruppiConSaldoZero(bool checked);
    void EvClicked_IncludiRigheVuote(bool checked);

private:
    ReportBilancioPerGruppi_Parametri& opzioni;
    ParametriReport* parametri;
    QCheckBox* accountsCheckBox = nullptr;
    QCheckBox* accountsZeroCheckBox = nullptr;
    QCheckBox* accountsWithTransCheckBox = nullptr;
    QCheckBox* groupsZeroCheckBox = nullptr;
    QCheckBox* emptyRowsCheckBox = nullptr;
};
