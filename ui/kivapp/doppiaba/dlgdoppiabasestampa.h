#pragma once

#include "ui/dialogs/dlgtabbase.h"

class ContDoppia;
class ReportBilancioOpzioni;

// The settings of the balance sheet by classes of a double-entry file: base
// options, period, style, texts, margins and attachments, all edited in the
// record given, in place. GUI thread only.
class DlgDoppiabaseStampa : public DlgTabBase
{
    Q_OBJECT

public:
    DlgDoppiabaseStampa(ContDoppia* contDoppia, ReportBilancioOpzioni& opzioni, QWidget* parent);

    QString GetDlgTitle() override;

protected:
    void inizializzaDatiAggiornaDialog() override { }
    void completaDatiLeggiDialog() override { }

private:
    ContDoppia* contDoppia;
    ReportBilancioOpzioni& opzioni;
};
