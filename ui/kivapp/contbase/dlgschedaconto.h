#pragma once

#include "ui/dialogs/dlgtabbase.h"

class ContBase;
class SchedaConto_Parametri;
class TabSchedaContoBase;

// The "Account cards" dialog: which accounts, the period and the layout
// options, edited in the record given, in place. OK is refused while
// nothing is selected and the search field is empty. GUI thread only.
class DlgSchedaConto : public DlgTabBase
{
    Q_OBJECT

public:
    DlgSchedaConto(ContBase* contBase, SchedaConto_Parametri& param, QWidget* parent);

    QString GetDlgTitle() override;

public slots:
    void accept() override;

protected:
    void inizializzaDatiAggiornaDialog() override { }
    void completaDatiLeggiDialog() override { }

private:
    ContBase* contBase;
    TabSchedaContoBase* pageConti;
};
