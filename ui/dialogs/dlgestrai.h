#pragma once

#include "ui/dialogs/dlgtabbase.h"

class EstraiRighe_Parametri;
class KivCartella;
class QCheckBox;

// "Extract and sort rows": one page with the first condition (field and
// text compared for equality) and whether only the selected rows take part.
// It edits the record only when accepted. GUI thread only.
class DlgEstrai : public DlgTabBase
{
    Q_OBJECT

public:
    DlgEstrai(KivCartella* cartella, EstraiRighe_Parametri& parametri, QWidget* parent);

    // Whether the choice of the selected rows only is offered.
    void AbilitaSelezione(bool abilita);
    QString GetDlgTitle() override;

private:
    QCheckBox* selezione = nullptr;
};
