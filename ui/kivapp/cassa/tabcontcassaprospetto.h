#pragma once

#include "ui/dialogs/tabwidgetbase.h"

class ContBase;
class ProspettoParam;
class QCheckBox;
class QRadioButton;

// The "Report" page of the accounting report of an income-and-expense file:
// the table shown (accounts or categories) and which rows the report keeps.
// The table and "Exclude accounts" go into the record at the click, the
// other boxes on OK; while the record excludes the accounts the two include
// boxes are disabled. GUI thread only.
class TabContCassaProspetto : public TabWidgetBase
{
    Q_OBJECT

public:
    TabContCassaProspetto(ContBase* contBase, ProspettoParam& param, QWidget* parent);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

protected slots:
    void AggiornaControlliAttivi();
    void CmButtonReportConti();
    void CmButtonReportCat();
    void CmButtonSoloTotali();

private:
    ContBase* contBase;
    ProspettoParam& param;
    QRadioButton* reportAccountsRadioButton = nullptr;
    QRadioButton* reportCategoriesRadioButton = nullptr;
    QCheckBox* SoloTotCheckBox = nullptr;
    QCheckBox* conMovCheckBox = nullptr;
    QCheckBox* saldoZeroCheckBox = nullptr;
    QCheckBox* gruppiSenzaContiCheckBox = nullptr;
};
