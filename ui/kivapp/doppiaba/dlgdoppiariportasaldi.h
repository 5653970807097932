#pragma once

#include "kivapp/doppiaba/cd_riportasaldi_parametri.h"
#include "ui/dialogs/dlgbase.h"

#include <QString>

class ContDoppia;
class KivPairModel;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The options of carrying balances into the next year: which parts are
// carried and, when only the balance sheet is, up to three balance-sheet
// accounts sharing the profit or loss, with what remains unallocated shown
// in red. Works on its own copy of the options, which the caller reads after
// acceptance; every amount is rounded as the document's. GUI thread only.
class DlgDoppiaRiportaSaldi : public DlgBase
{
    Q_OBJECT

public:
    DlgDoppiaRiportaSaldi(CD_RiportaSaldi_Parametri const& params, QString const& amount,
        ContDoppia* engine, QWidget* parent);

    const CD_RiportaSaldi_Parametri& GetParametri() const { return params; }

public slots:
    void AggiornaDatiDialog();
    bool LeggiDatiDialog();
    void AggiornaDatiDialog_Importi();
    void AggiornaDatiDialog_Totale();
    void AggiornaImporti();
    void AggiornaTotale();
    void CmCheckBoxClick();
    void EnableControlGruppoConti();

    // An amount field whose text is no number, read whole, is named and
    // keeps the dialog open.
    void accept() override;

public:
    QString LeggiDatiImporto(QLineEdit const* edit) const;

private:
    // Empty, or a number read whole; any other text is left for the user to
    // correct and changes no amount.
    static bool amountReads(QLineEdit const* edit);

    CD_RiportaSaldi_Parametri params;
    QString totale;
    ContDoppia* engine;
    KivPairModel* modelloConti;

    QGroupBox* carryForwardGroupBox;
    QCheckBox* carryBalanceSheetCheckBox;
    QCheckBox* carryProfitLossStatementCheckBox;
    QCheckBox* carryOffBalanceSheetCheckBox;
    QCheckBox* carryCostCenters1CheckBox;
    QCheckBox* carryCostCenters2CheckBox;
    QCheckBox* carryCostCenters3CheckBox;
    QGroupBox* allocateGroupBox;
    QLineEdit* totalAmountToAllocateLineEdit;
    QComboBox* accountCombo[3];
    QLineEdit* amountEdit[3];
    QLabel* labelRemainingToAllocate;
    QLineEdit* amountRemainingToAllocate;
    QDialogButtonBox* buttonBox;
};
