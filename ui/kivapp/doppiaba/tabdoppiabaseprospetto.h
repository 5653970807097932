#pragma once

#include "base/tables/colonnalist.h"
#include "ui/dialogs/tabwidgetbase.h"

class ContBase;
class ProspettoParam;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;

// The "Base" page of the accounting report: as on the Accounts table, by
// class or along an external layout file, with its grouping column and
// options. The report kind and "Show group totals only" go into the record
// at their click, the rest on LeggiDatiDialog; never refuses OK. GUI thread.
class TabDoppiabaseProspetto : public TabWidgetBase
{
    Q_OBJECT

public:
    TabDoppiabaseProspetto(ContBase* contBase, ProspettoParam& param, QWidget* parent);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    void AggiornaListaCampi();
    void AggiornaControlliAttivi();
    void CmButtonReportNormale();
    void CmButtonReportPerClasse();
    void CmButtonReportEsterno();
    void CmButtonSoloTotali();
    void CmButtonSfoglia();

private:
    ContBase* contBase;
    ProspettoParam& param;
    ColonnaList colonne;
    QStandardItemModel* modelloCampi;

    QRadioButton* reportAccountsRadioButton;
    QRadioButton* reportByClassRadioButton;
    QRadioButton* reportExternalRadioButton;
    QLabel* fileProspettoLabel;
    QLineEdit* fileProspettoLineEdit;
    QPushButton* fileProspettoButton;
    QLabel* ncdLabel;
    QComboBox* ncdContiComboBox;
    QCheckBox* mancaRagrCheckBox;
    QCheckBox* SoloTotCheckBox;
    QCheckBox* conMovCheckBox;
    QCheckBox* saldoZeroCheckBox;
    QCheckBox* gruppiSenzaContiCheckBox;
};
