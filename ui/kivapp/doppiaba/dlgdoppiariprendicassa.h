#pragma once

#include "ui/dialogs/dlgbase.h"

#include <memory>

class CD_RiprendiCassa_Parametri;
class KivPairModel;
class PeriodoAdvancedSelector;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The options of taking a cash book's transactions into a double-entry
// file: destination account, first document number, the period and the
// grouping by period. Edits the caller's record in place: the proposed
// dates at opening and the grouping at each click. GUI thread only.
class DlgDoppiaRiprendiCassa : public DlgBase
{
    Q_OBJECT

public:
    DlgDoppiaRiprendiCassa(CD_RiprendiCassa_Parametri& params, KivPairModel& accounts,
        KivPairModel& docNumbers, QWidget* parent);
    ~DlgDoppiaRiprendiCassa() override;

public slots:
    virtual void AggiornaDatiDialog();
    bool LeggiDatiDialog();
    void SetRagruppamento();
    void Cm_Tutti();
    void Cm_Mensile();
    void Cm_Trimestrale();
    void Cm_Semestrale();
    void Cm_Annuale();
    void accept() override;

private:
    void setGrouping(int mesi);

    CD_RiprendiCassa_Parametri& params;
    KivPairModel& accounts;
    KivPairModel& docNumbers;
    std::unique_ptr<PeriodoAdvancedSelector> selector;

    QComboBox* destAccountComboBox;
    QComboBox* startDocComboBox;
    QLineEdit* startDateEdit;
    QLineEdit* endDateEdit;
    QComboBox* periodMonthComboBox;
    QComboBox* periodYearComboBox;
    QRadioButton* groupNoneButton;
    QRadioButton* groupByMonthRadioButton;
    QRadioButton* groupByQuarterRadioButton;
    QRadioButton* groupBySemesterRadioButton;
    QRadioButton* groupByYearRadioButton;
    QCheckBox* oneTransactionPerAccountCheckBox;
    QDialogButtonBox* buttonBox;
};
