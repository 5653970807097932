#pragma once

#include "base/values/contcampo.h"
#include "ui/dialogs/dlgtreetabbase.h"

class ContCassa;
class ReportBilancioPerGruppi_Parametri;
class ReportSezioniSempliceGruppi;
class TabDoppiabaseStampaIncludi;

// "Enhanced statement with groups": the settings of the income-and-expense
// statement with groups in a tree of pages (page, the sections, rows and
// columns of the accounts and of the categories, subdivision, period,
// style, texts). The pages edit the record given in place; the Sections
// and Rows pages edit the row options held by the statement's two trees,
// which the dialog writes back into the record each time it reads the
// pages. Loading the pages recomputes the statement; a read that follows no
// change of columns, period, subdivision or texts leaves its series
// current, so the next print does not compute them again. The two Rows
// pages edit the one report-wide row setting and show each other's
// changes. GUI thread only.
class DlgReportSempliceGruppi : public DlgTreeTabBase
{
    Q_OBJECT

public:
    static constexpr int NcdOpzioniRiga = 24000;

    DlgReportSempliceGruppi(ContCassa* contCassa, ReportBilancioPerGruppi_Parametri& opzioni,
        ReportSezioniSempliceGruppi& report, QWidget* parent);

    QString GetDlgTitle() override;
    // Nothing changed since the pages were loaded that needs the series
    // computed again.
    bool ColonneCorrenti() const { return colonneCorrenti; }

protected:
    void inizializzaDatiAggiornaDialog() override;
    void completaDatiLeggiDialog() override;

protected slots:
    void AggiornaColonneGiornale();

private:
    // After a click on one Rows page: the other tree takes the same
    // report-wide options and its page shows them.
    void allineaRighe(bool daConti);

    ContCassa* contCassa;
    ReportBilancioPerGruppi_Parametri& opzioni;
    ReportSezioniSempliceGruppi& report;
    bool colonneCorrenti = false;
    // The texts as the pages were loaded or last read.
    ContCampo testiCaricati;
    TabDoppiabaseStampaIncludi* righeConti = nullptr;
    TabDoppiabaseStampaIncludi* righeCategorie = nullptr;
};
