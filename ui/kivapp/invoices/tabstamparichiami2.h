#pragma once

#include <QWizardPage>

class ContBase;
class QStandardItemModel;
class QTableView;
class StampaRichiami_Parametri;

// Page 2: the reminders the choices give, each with a tick.
class TabStampaRichiami2 : public QWizardPage
{
    Q_OBJECT

public:
    TabStampaRichiami2(ContBase* contBase, StampaRichiami_Parametri& parametri, QWidget* parent);

    QTableView* tableView;
    QStandardItemModel* modello;

public slots:
    void AggiornaDatiDialog();
    void CreaListaRichiami();
    // Empties the mark of each unticked reminder.
    bool LeggiDatiDialog();

private:
    ContBase* contBase;
    StampaRichiami_Parametri& parametri;
};
