#pragma once

#include "ui/dialogs/dlgbase.h"

class ContBase;
class GruppoLayoutStampeClienti;
class QCheckBox;
class QDateEdit;
class QDialogButtonBox;
class QLineEdit;
class QRadioButton;
class StampaFatture_Parametri;

// "Print invoices": which invoices (numbers, dates or not yet printed), the
// layout app and the printed mark, written into the record on Ok. A list
// with a range too wide keeps the dialog open with the message. GUI thread.
class DlgStampaFatture : public DlgBase
{
    Q_OBJECT

public:
    DlgStampaFatture(ContBase* contBase, StampaFatture_Parametri& parametri, QWidget* parent);

    QDialogButtonBox* buttonBox() const { return buttons; }
    GruppoLayoutStampeClienti* layoutGroup() const { return gruppoLayout; }

public slots:
    void accept() override;

protected slots:
    void AggiornaControls();
    void AggiornaDatiDialog();
    bool LeggiDatiDialog();

private:
    ContBase* contBase;
    StampaFatture_Parametri& parametri;
    QRadioButton* invoiceNoRadioButton;
    QLineEdit* invoicesLineEdit;
    QRadioButton* invoiceDateRadioButton;
    QDateEdit* fromDateEdit;
    QDateEdit* toDateEdit;
    QRadioButton* invoiceUnprintedRadioButton;
    QCheckBox* updatePrintedCheckBox;
    GruppoLayoutStampeClienti* gruppoLayout;
    QDialogButtonBox* buttons;
};
