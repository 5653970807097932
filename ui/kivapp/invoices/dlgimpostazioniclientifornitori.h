#pragma once

#include "ui/dialogs/dlgtabbase.h"

class ClientiFornitori_Parametri;
class ContBase;

// The customers' or suppliers' settings, "General" and "Advanced", edited in
// the record given, in place, on Ok. GUI thread only.
class DlgImpostazioniClientiFornitori : public DlgTabBase
{
    Q_OBJECT

public:
    DlgImpostazioniClientiFornitori(
        ContBase* contBase, ClientiFornitori_Parametri& parametri, QWidget* parent);

    QString GetDlgTitle() override;

private:
    ClientiFornitori_Parametri& parametri;
};
