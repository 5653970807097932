#pragma once

#include <QDialog>

class CD_RiportaSaldi_Parametri;
class QCheckBox;
class QGroupBox;
class QLineEdit;

// The options of carrying the old year's balances forward: the classes and
// cost centres whose balances become openings, and up to three accounts
// sharing the old year's profit or loss, shown beside it. The record changes
// only when the dialog is accepted. GUI thread only.
class DlgRiportaSaldi : public QDialog
{
    Q_OBJECT

public:
    DlgRiportaSaldi(CD_RiportaSaldi_Parametri& opzioni, const QString& titolo, QWidget* parent);

    void accept() override;

private:
    CD_RiportaSaldi_Parametri& opzioni;
    QCheckBox* bilancio;
    QCheckBox* contoEconomico;
    QCheckBox* fuoriBilancio;
    QCheckBox* cc1;
    QCheckBox* cc2;
    QCheckBox* cc3;
    QGroupBox* ripartisci;
    QLineEdit* conti[3];
    QLineEdit* importi[3];
};
