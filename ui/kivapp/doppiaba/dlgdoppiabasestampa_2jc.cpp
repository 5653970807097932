/*
 * Builds the tree of settings pages for the statement with groups and keeps two stores in step:
 * the opzioni record and the section tree held by report. The statement is computed first, because
 * the Sections and Rows pages take their data from its root item. When the pages are read,
 * completaDatiLeggiDialog carries the row options from the tree into the record. Both record and
 * report are held by reference and must outlive the dialog.
 */
#include "ui/kivapp/doppiaba/dlgdoppiabasestampa_2jc.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/contbase/texts/reportbilanciotext.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/doppiaba/reportsezionidoppiagruppi.h"
#include "ui/dialogs/tabmargini.h"
#include "ui/dialogs/tabselezionaperiodo.h"
#include "ui/dialogs/tabselezionasuddivisioneperiodo.h"
#include "ui/dialogs/tabstile.h"
#include "ui/dialogs/tabstilenumeri.h"
#include "ui/editors/tabtesti.h"
#include "ui/kivapp/contbase/tablayout.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampaallegati.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampacolonnedefault.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampaincludi.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampapagina.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampasezionijc.h"

DlgDoppiabaseStampa_2JC::DlgDoppiabaseStampa_2JC(ContDoppia* contDoppia,
    ReportBilancioPerGruppi_Parametri& opzioni, ReportSezioniDoppiaGruppi& report, QWidget* parent)
    : DlgTreeTabBase(parent)
    , contDoppia(contDoppia)
    , opzioni(opzioni)
    , report(report)
{
    setObjectName(QStringLiteral("DlgDoppiabaseStampa_2JC"));
    // The section tree must exist and match the record before the pages.
    inizializzaDatiAggiornaDialog();
    KivCartella* cartella = contDoppia ? contDoppia->GetCartella() : nullptr;

    openGroup(tr("Page"));
    auto* pagina = new TabDoppiabaseStampaPagina(opzioni, this);
    addTab(pagina, tr("Header And Footer"));
    addTab(new TabLayout(opzioni, this), tr("Layout"));
    addTab(new TabMargini(opzioni.ccMargini, this), tr("Margins"));
    closeGroup();

    openGroup(tr("Chart of accounts"));
    // The page keeps working on the tree owned by report, so it gets the root's address and not a
    // tree of its own.
    auto* sezioni
        = new TabDoppiabaseStampaSezioniJC(contDoppia, opzioni, &report.GetRootItem(), this);
    addTab(sezioni, tr("Sections"));
    auto* righe = new TabDoppiabaseStampaIncludi(opzioni, report.GetRootItem().Parametri(), this);
    addTab(righe, tr("Rows"));
    closeGroup();

    addTab(new TabDoppiabaseStampaColonneDefault(contDoppia, opzioni, this), tr("Columns"));
    auto* suddivisione
        = new TabSelezionaSuddivisionePeriodo(contDoppia, opzioni.paramContiPeriodo, this);
    addTab(suddivisione, tr("Subdivision"));
    auto* periodo = new TabSelezionaPeriodo(opzioni.paramContiPeriodo.periodo,
        DatiSelezionaPeriodo::GetPeriodoConta(contDoppia, false), this);
    addTab(periodo, tr("Period"));

    openGroup(tr("Style"));
    addTab(
        new TabStile(opzioni.parametriStile, cartella ? cartella->GetNomeFile() : QString(), this),
        tr("General"));
    addTab(new TabStileNumeri(opzioni.parametriStile, this), tr("Number Formats"));
    closeGroup();

    auto* testi = new TabTesti(opzioni.ccTestiOri, opzioni.ccTesti, this);
    testi->SetKeyAddDeleteEnabled(false);
    addTab(testi, tr("Texts"));
    if (contDoppia)
        addTab(new TabDoppiabaseStampaAllegati(contDoppia, opzioni.mapAllegati, this),
            tr("Attachments"));

    // Sections and Rows show options of the same tree, so a change in the first has to reload the
    // second.
    connect(sezioni, &TabDoppiabaseStampaSezioniJC::sezioniChanged, righe,
        &TabDoppiabaseStampaIncludi::AggiornaDatiDialog);
    // Matched by name at run time: a renamed signal or slot would still compile but no longer
    // connect.
    connect(periodo, SIGNAL(periodoChanged()), suddivisione, SLOT(AbilitaPeriodoAnnoCompleto()));
    connect(periodo, &TabSelezionaPeriodo::periodoChanged, pagina,
        &TabDoppiabaseStampaPagina::AggiornaDatiPeriodo);
    setWindowTitle(GetDlgTitle());
}

QString DlgDoppiabaseStampa_2JC::GetDlgTitle()
{
    return ReportBilancioText(ReportBilancioText::REP_DIALOG_CAPTION2, -1);
}

// Also called directly by the constructor, where the version of this class runs even if a derived
// class overrides it.
void DlgDoppiabaseStampa_2JC::inizializzaDatiAggiornaDialog()
{
    // Another favourite may have been loaded: compute it anew.
    report.GetCalcolaSerie().calculated = false;
    report.AggiornaDatiReport_Normale();
}

// The accounts table serves as a temporary carrier: the tree writes its row options into the
// column ncdOpzioni, the record reads them from there, and then they are removed from the table.
// The order matters, as removing them before the reading would leave the record nothing to read.
void DlgDoppiabaseStampa_2JC::completaDatiLeggiDialog()
{
    ReportItemBase& root = report.GetRootItem();
    KDTabDati* tabella = report.GetCalcolaSerie().GetCalcolaSerie().GetTabConti();
    // Without an accounts table the row options are skipped, but the root's own parameters below
    // are still copied.
    if (tabella) {
        root.SalvaParametriRiga(tabella, opzioni.ncdOpzioni, 0);
        opzioni.LeggiParametriRiga(tabella);
        opzioni.CancellaParametriRiga(tabella);
    }
    // A root without parameters leaves those in the record as they are.
    if (ParametriReport* parametri = root.Parametri())
        opzioni.SetParametriReport(parametri->GetVariabile());
}
