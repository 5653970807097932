#pragma once

#include "base/values/listacontcampo.h"
#include "ui/dialogs/tabwidgetbase.h"

class ClientiFornitori_Parametri;
class ContBase;
class KivPairModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class QSpinBox;
class Richiami_Parametri;

// The "Options" page of the payment reminder letters: one customer only,
// what the letters list, heading and summary, the three reminder terms and
// whether reminder transactions are recorded. It edits the reminder
// parameters and a working copy of the customers' settings. A stored
// customer the list no longer offers stays as an entry marked "not found",
// selected, so Ok keeps it unless another is chosen. GUI thread only.
class TabRichiami : public TabWidgetBase
{
    Q_OBJECT

public:
    TabRichiami(ContBase* contBase, Richiami_Parametri& parametriRichiami,
        ClientiFornitori_Parametri& parametriClienti, QWidget* parent);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;
    // The accounts of the customers' group, directly or through its
    // parent groups.
    void CreaListaClienti();

private:
    ContBase* contBase;
    Richiami_Parametri& parametriRichiami;
    ClientiFornitori_Parametri& parametriClienti;
    ListaContCampo listaClienti;
    KivPairModel* modello = nullptr;

    QGroupBox* singleCustomerGroupBox;
    QComboBox* singleCustomerComboBox;
    QRadioButton* openInvoicesRadioButton;
    QRadioButton* overdueInvoicesRadioButton;
    QRadioButton* balanceDetailRadioButton;
    QCheckBox* pageHeadingCheckBox;
    QCheckBox* summaryTableCheckBox;
    QSpinBox* firstReminderSpinBox;
    QSpinBox* secondReminderSpinBox;
    QSpinBox* thirdReminderSpinBox;
    QCheckBox* reminderTransactionsCheckBox;
};
