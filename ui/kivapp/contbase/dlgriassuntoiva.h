#pragma once

#include "ui/dialogs/dlgtabbase.h"

class ContBase;
class RiassuntoIva_Parametri;

// The settings of the VAT report: its period and its VAT options, edited in
// the record given, in place. GUI thread only.
class DlgRiassuntoIva : public DlgTabBase
{
    Q_OBJECT

public:
    DlgRiassuntoIva(ContBase* contBase, RiassuntoIva_Parametri& param, QWidget* parent);

    QString GetDlgTitle() override;

protected:
    void inizializzaDatiAggiornaDialog() override { }
    void completaDatiLeggiDialog() override { }
};
