#pragma once

#include "ui/dialogs/dlgtabbase.h"

class EstraiRighe_Parametri;
class KivCartella;
class TabEstraiFiltra;

// "Extract and sort rows": the "Extract" and "Sort" pages on the caller's
// parameters, read in tab order on Ok. The pages write some choices at
// once, so callers that may cancel hand it a copy. GUI thread only.
class DlgEstrai : public DlgTabBase
{
    Q_OBJECT

public:
    DlgEstrai(KivCartella* cartella, EstraiRighe_Parametri& parametri, QWidget* parent);

    // Whether the filter page offers the selected rows only.
    void AbilitaSelezione(bool abilita);
    QString GetDlgTitle() override;

public slots:
    // The pages are read by the Ok sequence; nothing is left to do here.
    void LeggiDatiDialog();

private:
    TabEstraiFiltra* filtro = nullptr;
};
