#pragma once

#include "ui/kivapp/invoices/tabstamparichiami.h"
#include "ui/kivapp/invoices/tabstamparichiami2.h"
#include "ui/kivapp/invoices/tabstamparichiami3.h"

#include <QWizard>

class ContBase;
class ListaContCampo;
class StampaRichiami_Parametri;

// "Print payment reminders": the three pages edit the caller's record in
// place; the list page computes the reminders as page 1 leaves the record.
// GUI thread.
class DlgStampaRichiami : public QWizard
{
    Q_OBJECT

public:
    DlgStampaRichiami(ContBase* contBase, StampaRichiami_Parametri& parametri,
        const ListaContCampo& clienti, QWidget* parent);

    virtual QString GetDlgTitle() const;

    TabStampaRichiami* pagina1;
    TabStampaRichiami2* pagina2;
    TabStampaRichiami3* pagina3;

signals:
    void updateOptions();

public slots:
    bool AggiornaDati(int idPage);
    void ShowHelp();
};
