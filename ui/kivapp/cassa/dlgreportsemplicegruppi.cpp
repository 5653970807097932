/*
 * Builds the settings pages over one shared options record and over the report's two trees,
 * accounts and categories, and keeps one flag telling whether the series computed at load still
 * fit the settings. Loading recomputes the report and raises the flag; signals from the section,
 * column, subdivision and period pages lower it. Reading the pages moves the row options from the
 * trees into the record, compares the texts with the last known ones and hands the flag to the
 * report. The two Rows pages are kept as members so that a click on one can refresh the other.
 */
#include "ui/kivapp/cassa/dlgreportsemplicegruppi.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/cassa/contcassa.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/contbase/report/parametrireport.h"
#include "kivapp/contbase/statements/reportsezionisemplicegruppi.h"
#include "ui/dialogs/tabmargini.h"
#include "ui/dialogs/tabselezionaperiodo.h"
#include "ui/dialogs/tabselezionasuddivisioneperiodo.h"
#include "ui/dialogs/tabstile.h"
#include "ui/dialogs/tabstilenumeri.h"
#include "ui/editors/tabtesti.h"
#include "ui/kivapp/cassa/tabcontcassastampacolonnecategorie.h"
#include "ui/kivapp/contbase/tabcontbasestampacolonneconti.h"
#include "ui/kivapp/contbase/tablayout.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampaincludi.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampapagina.h"
#include "ui/kivapp/doppiaba/tabdoppiabasestampasezionijc.h"

#include <QCheckBox>

namespace {

// Compares entry by entry in list order, so the same texts in another order count as different.
// Two empty lists are equal.
bool stessiTesti(const ContCampo& a, const ContCampo& b)
{
    // The loop below tests only the end of a; equal counts keep j from running past the end of b.
    if (a.count() != b.count())
        return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i->ncd != j->ncd || i->valore != j->valore)
            return false;
    return true;
}

} // namespace

DlgReportSempliceGruppi::DlgReportSempliceGruppi(ContCassa* contCassa,
    ReportBilancioPerGruppi_Parametri& opzioni, ReportSezioniSempliceGruppi& report,
    QWidget* parent)
    : DlgTreeTabBase(parent)
    , contCassa(contCassa)
    , opzioni(opzioni)
    , report(report)
{
    setObjectName(QStringLiteral("DlgReportSempliceGruppi"));
    // Both trees must exist and follow the record before the pages.
    DlgReportSempliceGruppi::inizializzaDatiAggiornaDialog();
    ContBase* contBase = contCassa;
    // A null contCassa gives a null cartella, and the style page then receives an empty file name.
    KivCartella* cartella = contCassa ? contCassa->GetCartella() : nullptr;

    openGroup(tr("Page"));
    auto* pagina = new TabDoppiabaseStampaPagina(opzioni, this);
    addTab(pagina, tr("Header And Footer"));
    addTab(new TabLayout(opzioni, this), tr("Layout"));
    addTab(new TabMargini(opzioni.ccMargini, this), tr("Margins"));
    closeGroup();

    openGroup(tr("Accounts"));
    // The page gets a pointer to the root itself, so its edits land in the report's tree and not
    // in the record. They reach the record only in completaDatiLeggiDialog.
    auto* sezioniConti
        = new TabDoppiabaseStampaSezioniJC(contBase, opzioni, &report.GetRootConti(), this);
    addTab(sezioniConti, tr("Sections"));
    righeConti = new TabDoppiabaseStampaIncludi(opzioni, report.GetRootConti().Parametri(), this);
    addTab(righeConti, tr("Rows"));
    auto* colonneConti = new TabContBaseStampaColonneConti(contCassa, opzioni, this);
    addTab(colonneConti, tr("Columns"));
    closeGroup();

    openGroup(tr("Categories"));
    auto* sezioniCategorie
        = new TabDoppiabaseStampaSezioniJC(contBase, opzioni, &report.GetRootCategorie(), this);
    addTab(sezioniCategorie, tr("Sections"));
    righeCategorie
        = new TabDoppiabaseStampaIncludi(opzioni, report.GetRootCategorie().Parametri(), this);
    addTab(righeCategorie, tr("Rows"));
    auto* colonneCategorie = new TabContCassaStampaColonneCategorie(contCassa, opzioni, this);
    addTab(colonneCategorie, tr("Columns"));
    closeGroup();

    auto* suddivisione
        = new TabSelezionaSuddivisionePeriodo(contBase, opzioni.paramContiPeriodo, this);
    addTab(suddivisione, tr("Subdivision"));
    auto* periodo = new TabSelezionaPeriodo(opzioni.paramContiPeriodo.periodo,
        DatiSelezionaPeriodo::GetPeriodoConta(contBase, false), this);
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

    // Both trees share the one flag, so a column change on either side makes the series of both
    // stale.
    for (TabDoppiabaseStampaSezioniJC* sezioni : { sezioniConti, sezioniCategorie })
        connect(sezioni, &TabDoppiabaseStampaSezioniJC::listaColonneChanged, this,
            &DlgReportSempliceGruppi::AggiornaColonneGiornale);
    // Each Sections page refreshes the Rows page of its own tree only; the other tree's sections
    // are untouched by the change.
    connect(sezioniConti, &TabDoppiabaseStampaSezioniJC::sezioniChanged, righeConti,
        &TabDoppiabaseStampaIncludi::AggiornaDatiDialog);
    connect(sezioniCategorie, &TabDoppiabaseStampaSezioniJC::sezioniChanged, righeCategorie,
        &TabDoppiabaseStampaIncludi::AggiornaDatiDialog);
    // The cast gives both elements of the braced list one type, without which the loop's type
    // could not be deduced.
    for (TabContBaseStampaColonneConti* colonne :
        { colonneConti, static_cast<TabContBaseStampaColonneConti*>(colonneCategorie) })
        connect(colonne, &TabContBaseStampaColonneConti::listaColonneChanged, this,
            &DlgReportSempliceGruppi::AggiornaColonneGiornale);
    connect(suddivisione, &TabSelezionaSuddivisionePeriodo::suddivisioneChanged, this,
        &DlgReportSempliceGruppi::AggiornaColonneGiornale);
    connect(periodo, &TabSelezionaPeriodo::periodoChanged, this,
        &DlgReportSempliceGruppi::AggiornaColonneGiornale);
    // Linked by name, so Qt checks the signal and the slot at run time only: after a rename this
    // still compiles, but the connection fails with just a warning.
    connect(periodo, SIGNAL(periodoChanged()), suddivisione, SLOT(AbilitaPeriodoAnnoCompleto()));
    connect(periodo, &TabSelezionaPeriodo::periodoChanged, pagina,
        &TabDoppiabaseStampaPagina::AggiornaDatiPeriodo);
    // The page writes at each click; the twin page follows afterwards.
    for (QCheckBox* box : righeConti->findChildren<QCheckBox*>())
        connect(box, &QCheckBox::clicked, this, [this]() { allineaRighe(true); });
    // The search finds the boxes that exist now; one created later would not be linked. The
    // clicked signal comes from the user and not from setChecked, so refreshing the twin page does
    // not bounce back here.
    for (QCheckBox* box : righeCategorie->findChildren<QCheckBox*>())
        connect(box, &QCheckBox::clicked, this, [this]() { allineaRighe(false); });
    setWindowTitle(GetDlgTitle());
}

QString DlgReportSempliceGruppi::GetDlgTitle()
{
    return tr("Enhanced statement with groups");
}

// Only lowers the flag. Undoing a change by hand does not raise it again; that takes a new load of
// the pages.
void DlgReportSempliceGruppi::AggiornaColonneGiornale()
{
    colonneCorrenti = false;
}

void DlgReportSempliceGruppi::allineaRighe(bool daConti)
{
    // With daConti true the accounts' options are the source, the categories' tree is the target
    // and righeCategorie is refreshed; with false all three swap.
    ParametriReport* da = (daConti ? report.GetRootConti() : report.GetRootCategorie()).Parametri();
    ParametriReport* a = (daConti ? report.GetRootCategorie() : report.GetRootConti()).Parametri();
    // If either tree has no options, nothing is copied and the twin page stays as it is.
    if (!da || !a)
        return;
    a->SetVariabile(da->GetVariabile());
    (daConti ? righeCategorie : righeConti)->AggiornaDatiDialog();
}

// The constructor calls this before any page exists, when righeConti and righeCategorie are still
// null, so nothing here may touch the pages.
void DlgReportSempliceGruppi::inizializzaDatiAggiornaDialog()
{
    // Another favourite may have been loaded: compute it anew.
    report.GetCalcolaSerie().calculated = false;
    // The flag cleared just above makes the report compute its series anew instead of keeping
    // those of the earlier options.
    report.AggiornaDatiReport();
    colonneCorrenti = true;
    // Starting point for the comparison in completaDatiLeggiDialog.
    testiCaricati = opzioni.ccTesti;
}

// Expects the pages to have written their values already, because the text comparison looks at
// opzioni.ccTesti as it stands now.
void DlgReportSempliceGruppi::completaDatiLeggiDialog()
{
    CalcolaSeriePeriodi& serie = report.GetCalcolaSerie().GetCalcolaSerie();
    const std::pair<ReportItemBase*, KDTabDati*> alberi[] = {
        { &report.GetRootConti(), serie.GetTabConti() },
        { &report.GetRootCategorie(), serie.GetTabCategorie() },
    };
    for (const auto& [root, tabella] : alberi) {
        // A tree without a table has no row options to carry over, but its report-wide options are
        // still taken below.
        if (tabella) {
            // The table is only the carrier: the tree writes its row options into column 24000,
            // the record reads them from there, and then they are removed from the table. The
            // removal has to come last, or the record would find nothing to read.
            root->SalvaParametriRiga(tabella, NcdOpzioniRiga, 0);
            opzioni.LeggiParametriRiga(tabella);
            opzioni.CancellaParametriRiga(tabella);
        }
        // The categories come second, so their value stays in the record if the two trees differ;
        // allineaRighe keeps them equal after each click.
        if (ParametriReport* parametri = root->Parametri())
            opzioni.SetParametriReport(parametri->GetVariabile());
    }
    // The Texts page writes only when read: a changed text counts as a
    // change of the columns' headers.
    if (!stessiTesti(testiCaricati, opzioni.ccTesti))
        AggiornaColonneGiornale();
    testiCaricati = opzioni.ccTesti;
    // Set last, since the text check above may still lower the flag. True lets the next print
    // reuse the series; false forces a new computation.
    report.GetCalcolaSerie().calculated = colonneCorrenti;
}
