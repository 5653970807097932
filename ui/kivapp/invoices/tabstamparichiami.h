#pragma once

#include <QWizardPage>

class ContBase;
class KivPairModel;
class ListaContCampo;
class QComboBox;
class QRadioButton;
class StampaRichiami_Parametri;

// Page 1: recorded or new reminders, and for which customers.
class TabStampaRichiami : public QWizardPage
{
    Q_OBJECT

public:
    TabStampaRichiami(ContBase* contBase, StampaRichiami_Parametri& parametri,
        const ListaContCampo& clienti, QWidget* parent);

    QRadioButton* transactionsExistingRadioButton;
    QRadioButton* transactionsNewRadioButton;
    QRadioButton* allCustomersRadioButton;
    QRadioButton* singleCustomerRadioButton;
    QComboBox* singleCustomerComboBox;

signals:
    void updateRigaListRichiami();

public slots:
    void AggiornaControls();
    void AggiornaDatiDialog();
    // Stores the page and has the list rebuilt only when a choice changed,
    // so the user's ticks survive moving back and forth.
    void AggiornaOpzioni();
    void CreaListaClienti(const ListaContCampo& ccListaClienti);
    bool LeggiDatiDialog();

private:
    QString clienteCorrente() const;

    ContBase* contBase;
    StampaRichiami_Parametri& parametri;
    KivPairModel* modelloClienti = nullptr;
    QString testoNuovi;
};
