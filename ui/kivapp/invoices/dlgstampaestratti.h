#pragma once

#include "ui/dialogs/dlgbase.h"

class ContBase;
class GruppoLayoutStampeClienti;
class KivPairModel;
class ListaContCampo;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class StampaEstratti_Parametri;

// "Print statements": the statement date, the customers, the invoices, the
// layout app and the additional options, written into the record on Ok.
// The statement date never lies before the last transaction. Ok refuses a
// day count that is no whole number and a minimum that is no amount,
// keeping the dialog open. GUI thread.
class DlgStampaEstratti : public DlgBase
{
    Q_OBJECT

public:
    DlgStampaEstratti(ContBase* contBase, StampaEstratti_Parametri& parametri,
        const ListaContCampo& clienti, QWidget* parent);

    QDialogButtonBox* buttonBox() const { return buttons; }
    GruppoLayoutStampeClienti* layoutGroup() const { return gruppoLayout; }

public slots:
    void accept() override;

protected slots:
    void AggiornaControls();
    void AggiornaDatiDialog();
    bool LeggiDatiDialog();
    void ImpostaDataEstratto(bool warning);
    void RiempiListaClienti(const ListaContCampo& ccListaClienti);
    void VisualizzaDettagli();

private:
    ContBase* contBase;
    StampaEstratti_Parametri& parametri;
    KivPairModel* modelloClienti = nullptr;
    QDateEdit* dateEdit;
    QRadioButton* allCustomersRadioButton;
    QRadioButton* singleCustomerRadioButton;
    QComboBox* singleCustomerComboBox;
    QRadioButton* allInvoicesRadioButton;
    QRadioButton* openInvoicesRadioButton;
    QCheckBox* onlyOverdueInvoicesCheckBox;
    QLineEdit* dueDaysLineEdit;
    QPushButton* moreOptionsButton;
    QGroupBox* optionsGroupBox;
    QCheckBox* includeOpeningCheckBox;
    QCheckBox* zeroBalanceCheckBox;
    QCheckBox* balanceLessThanCheckBox;
    QLineEdit* balanceLessThanLineEdit;
    GruppoLayoutStampeClienti* gruppoLayout;
    QDialogButtonBox* buttons;
};
