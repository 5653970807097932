#pragma once

#include "ui/dialogs/dlgtabbase.h"

class EstraiRighe_Parametri;
class KivCartella;
class TabEstraiOrdina;

// "Sort rows": the "Sort" page alone, with its selected-rows option shown.
// The page writes some choices at once, so callers that may cancel hand it
// a copy. GUI thread only.
class DlgOrdinaRighe : public DlgTabBase
{
    Q_OBJECT

public:
    DlgOrdinaRighe(KivCartella* cartella, EstraiRighe_Parametri& parametri, QWidget* parent);

    void AbilitaSelezione(bool abilita);
    QString GetDlgTitle() override;

public slots:
    void LeggiDatiDialog();

private:
    TabEstraiOrdina* ordina = nullptr;
};
