#pragma once

#include "ui/dialogs/dlgtabbase.h"

class EstraiRighe_Parametri;
class KivCartella;
class QCheckBox;

// "Sort rows": the first sort key and its direction, and whether only the
// selected rows take part. It edits the record only when accepted. GUI
// thread only.
class DlgOrdinaRighe : public DlgTabBase
{
    Q_OBJECT

public:
    DlgOrdinaRighe(KivCartella* cartella, EstraiRighe_Parametri& parametri, QWidget* parent);

    void AbilitaSelezione(bool abilita);
    QString GetDlgTitle() override;

private:
    QCheckBox* selezione = nullptr;
};
