/*
 * Declares the wizard page that edits the template, grouping and include options of the reminders
 * in a settings record held by reference, so that record must outlive the page.
 */
#pragma once

#include <QWizardPage>

class ContBase;
class GruppoLayoutStampeClienti;
class KivPairModel;
class QCheckBox;
class QComboBox;
class StampaRichiami_Parametri;

// Page 3: the layout app, the grouping and what to include.
class TabStampaRichiami3 : public QWizardPage
{
    Q_OBJECT

public:
    TabStampaRichiami3(ContBase* contBase, StampaRichiami_Parametri& parametri, QWidget* parent);

    GruppoLayoutStampeClienti* templateGroupBox;
    QComboBox* groupStatementComboBox;
    QCheckBox* includeOpenInvoiceCheckBox;
    QCheckBox* includePayedInvoiceCheckBox;
    QCheckBox* includeOpeningBalanceCheckBox;
    QCheckBox* summaryCheckBox;

public slots:
    void AggiornaDatiDialog();
    bool LeggiDatiDialog();
    void RiempiListaRaggruppamentoRichiami();

private:
    int raggruppamentoCorrente() const;

    ContBase* contBase;
    StampaRichiami_Parametri& parametri;
    // Null until RiempiListaRaggruppamentoRichiami has run; raggruppamentoCorrente checks for
    // that.
    KivPairModel* modelloRaggruppamento = nullptr;
};
