#pragma once

#include <QDialog>

class CD_RiprendiCassa_Parametri;
class KivPairModel;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

// "Import cash/bank transactions": the period of the cash-book rows, the
// account the cash book stands for, the document number of every row and
// the grouping by period. Edits the record in place, only when accepted; an
// empty period starts from the cash book's first and last dates. GUI thread.
class DlgDoppiaRiprendiCassa : public QDialog
{
    Q_OBJECT

public:
    DlgDoppiaRiprendiCassa(CD_RiprendiCassa_Parametri& parametri, KivPairModel& accounts,
        KivPairModel& documentNumbers, QWidget* parent);

    void accept() override;

private:
    void groupingChanged();

    CD_RiprendiCassa_Parametri& parametri;
    QComboBox* startDoc;
    QComboBox* destAccount;
    QLineEdit* startDate;
    QLineEdit* endDate;
    QButtonGroup* grouping;
    QCheckBox* onePerAccount;
};
