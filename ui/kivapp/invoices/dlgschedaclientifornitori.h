#pragma once

#include "base/values/listacontcampo.h"
#include "ui/dialogs/dlgbase.h"

class ClientiFornitori_Parametri;
class ContBase;
class KivPairModel;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QRadioButton;

// Which invoices of the customers (suppliers) the window lists: all, open
// or overdue, of everyone or of one account of the side's group, grouped by
// account or not; written into the record on Ok. A stored account the list
// no longer offers stays as an entry marked "not found", selected, so Ok
// keeps it unless another is chosen. GUI thread only.
class DlgSchedaClientiFornitori : public DlgBase
{
    Q_OBJECT

public:
    DlgSchedaClientiFornitori(
        ContBase* contBase, ClientiFornitori_Parametri& parametri, QWidget* parent);

public slots:
    void accept() override;
    void AggiornaDatiDialog();
    bool LeggiDatiDialog();
    void CmRadioButton();
    void CreaListaClienti();

private:
    ContBase* contBase;
    ClientiFornitori_Parametri& parametri;
    ListaContCampo listaClienti;
    KivPairModel* modello = nullptr;

    QGroupBox* invoicesGroupBox;
    QRadioButton* allInvoicesRadioButton;
    QRadioButton* openInvoicesRadioButton;
    QRadioButton* overdueInvoicesRadioButton;
    QGroupBox* customersGroupBox;
    QRadioButton* allCustomersRadioButton;
    QRadioButton* singleCustomerRadioButton;
    QComboBox* singleCustomerComboBox;
    QCheckBox* groupByAccountCheckBox;
    QDialogButtonBox* buttonBox;
};
