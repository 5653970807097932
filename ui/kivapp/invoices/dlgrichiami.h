#pragma once

#include "ui/dialogs/dlgtabbase.h"

class ClientiFornitori_Parametri;
class ContBase;
class Richiami_Parametri;

// "Payment Reminders": the options, margins and texts of the reminder
// letters, written into the two records in place on Ok. GUI thread only.
class DlgRichiami : public DlgTabBase
{
    Q_OBJECT

public:
    DlgRichiami(ContBase* contBase, Richiami_Parametri& parametriRichiami,
        ClientiFornitori_Parametri& parametriClienti, QWidget* parent);

    QString GetDlgTitle() override;

private:
    Richiami_Parametri& parametriRichiami;
};
