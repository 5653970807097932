#pragma once

#include "ui/dialogs/dlgtreetabbase.h"

class ContDoppia;
class ReportBilancioPerGruppi_Parametri;
class ReportSezioniDoppiaGruppi;
class TabDoppiabaseStampaSezioniJC;

// The settings of the balance sheet and income statement with groups of a
// double-entry file, in a tree of pages. The pages edit the record given in
// place; the Sections and Rows pages edit the row options held by the
// statement's section tree, which the dialog writes back into the record
// each time it reads the pages. Loading the pages recomputes the statement,
// so the tree matches the record. GUI thread only.
class DlgDoppiabaseStampa_2JC : public DlgTreeTabBase
{
    Q_OBJECT

public:
    static constexpr int NcdOpzioniRiga = 24000;

    DlgDoppiabaseStampa_2JC(ContDoppia* contDoppia, ReportBilancioPerGruppi_Parametri& opzioni,
        ReportSezioniDoppiaGruppi& report, QWidget* parent);

    QString GetDlgTitle() override;

protected:
    void inizializzaDatiAggiornaDialog() override;
    void completaDatiLeggiDialog() override;

private:
    ContDoppia* contDoppia;
    ReportBilancioPerGruppi_Parametri& opzioni;
    ReportSezioniDoppiaGruppi& report;
};
