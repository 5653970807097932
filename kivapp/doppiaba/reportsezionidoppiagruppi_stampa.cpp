// The page frame of the double-entry statement with groups.
#include "kivapp/doppiaba/reportsezionidoppiagruppi.h"

#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/contbase/report/istylebuilder.h"
#include "kivapp/contbase/report/parametrireport.h"
#include "kivapp/contbase/report/stilireport.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "report/document/documentnode.h"
#include "report/outputs/qtmarginsf.h"

namespace {

// Columns switched off in the options don't count, so a list of five with two hidden gives 3.
// ApplicaStile feeds the two counts to the orientation choice.
int visibleColumns(const QList<ColonnaReport>& colonne)
{
    int n = 0;
    for (const ColonnaReport& c : colonne) {
        if (c.visibile)
            ++n;
    }
    return n;
}

// Called once for each of the two tables. The flag travels with every column id so that the rules
// say which table they belong to.
void addColours(Report::CssStyleSheet& stile, const QList<ColonnaReport>& colonne, bool bilancio)
{
    for (const ColonnaReport& c : colonne)
        StatementPrintFrame::AddColumnColours(
            stile, c.idColonna, c.coloreTesto, c.coloreSfondo, bilancio);
}

} // namespace

// Prints with null page margins, so AdaptedMargins gets zeros next to the margins of the options.
bool ReportSezioniDoppiaGruppi::Stampa(
    Report::DocumentNode& documento, Report::CssStyleSheet& stile)
{
    return Stampa(documento, stile, QtMarginsF());
}

bool ReportSezioniDoppiaGruppi::Stampa(
    Report::DocumentNode& documento, Report::CssStyleSheet& stile, const QtMarginsF& marginiPagina)
{
    const DatiStileReport& parametriStile = opzioni->parametriStile;
    // These two switches must be set before ApplicaStile and the body run: ApplicaStile asks
    // root's parameters for the user formatting, and the rows are printed from root.
    if (parametriStile.rimuoviFormattazioneBase)
        root.Parametri()->Default()->UsaFormattazioneUtente(false);
    // The option shows the rows and groups their flags exclude.
    if (parametriStile.rimuoviEsclusioneRighe)
        root.Parametri()->Default()->IgnoraEsclusioniRigaGruppo(true);
    ApplicaStile(stile, StatementPrintFrame::AdaptedMargins(opzioni->ccMargini, marginiPagina));
    // The page header and footer go into the document before the cover page and the body.
    StampaIntestazionePagina(documento);
    StampaPiePagina(documento);
    if (opzioni->conPaginaIniziale)
        StampaPaginaIniziale(documento);
    if (StampaPerPeriodo())
        documento.AddClass(QLatin1String(StiliReport::CLASS_PERIOD));
    // The qualified name runs the base class's printing of the body from root. Attachments are
    // added only after it, so they follow the statement in the document.
    ReportSezioni::Stampa(documento, &root, stile);
    StampaAllegati(documento, stile);
    return true;
}

// Besides filling the style sheet it writes csOrientamentoAuto back into the options, which is why
// parametriStile is not const here. Without a builder that text keeps its earlier value.
void ReportSezioniDoppiaGruppi::ApplicaStile(
    Report::CssStyleSheet& stile, const MarginiStampa& margini)
{
    DatiStileReport& parametriStile = opzioni->parametriStile;
    if (const IStyleBuilder* builder = StatementPrintFrame::ChosenBuilder(parametriStile)) {
        builder->ApplyMargins(stile, margini);
        builder->ApplyStyle(stile);
        addColours(stile, datiBilancio.ListaColonne(), true);
        addColours(stile, datiEconomico.ListaColonne(), false);
        builder->SetZoom(stile, parametriStile.nZoom);
        // The header counts as empty only when the four lines are empty and the period line is
        // off. With four blank lines and conIntestazionePeriodo set, the first argument is false,
        // because the period still has to be shown.
        StatementPrintFrame::HideEmptyPageParts(*builder, stile,
            StatementPrintFrame::IsEmpty(intestazioni()) && !opzioni->conIntestazionePeriodo,
            opzioni->conData, opzioni->conNumeriPagina);
        // Three states: only a value that is both defined and true hides the empty rows. Undefined
        // leaves them visible, like false.
        const TriStateBool vuote = root.Parametri()->EscludiRigheVuote();
        if (vuote.IsDefined() && vuote.Value())
            builder->HideEmptyRows(stile);
        // The caller chooses the page from it; no rule is written here.
        parametriStile.csOrientamentoAuto
            = StatementPrintFrame::AutomaticOrientation(visibleColumns(datiBilancio.ListaColonne()),
                visibleColumns(datiEconomico.ListaColonne()));
    }
    // Outside the builder's block on purpose of order and scope: the user's row styles are added
    // last, and also when no builder was found.
    if (root.Parametri()->UsaFormattazioneUtente())
        StatementPrintFrame::AddRowStyles(stile, tabellaPeriodo());
}

// The position in the list matters: StampaPaginaIniziale derives the class name of each line from
// its index.
StatementPrintFrame::HeaderLines ReportSezioniDoppiaGruppi::intestazioni() const
{
    return { opzioni->csIntestazione1, opzioni->csIntestazione2, opzioni->csIntestazione3,
        opzioni->csIntestazione4 };
}

// The page header and the cover page both take the period text from here, so they show the same
// one.
QString ReportSezioniDoppiaGruppi::rigaPeriodo() const
{
    return StatementPrintFrame::PeriodLine(descrizionePeriodo, contDoppia);
}

void ReportSezioniDoppiaGruppi::StampaIntestazionePagina(Report::DocumentNode& documento)
{
    // The period line is added after the header lines. It shares the "header4" name with the
    // fourth line, and its own third text tells the two apart.
    StatementPrintFrame::AddPageHeader(documento, intestazioni(), true);
    if (opzioni->conIntestazionePeriodo)
        StatementPrintFrame::AddHeaderLine(documento,
            { rigaPeriodo(), QStringLiteral("header4"), QStringLiteral("page_header4_period") });
}

void ReportSezioniDoppiaGruppi::StampaPiePagina(Report::DocumentNode& documento)
{
    StatementPrintFrame::AddPageFooter(documento, opzioni->conData, opzioni->conNumeriPagina);
}

void ReportSezioniDoppiaGruppi::StampaPaginaIniziale(Report::DocumentNode& documento)
{
    QList<StatementPrintFrame::Line> righe;
    const StatementPrintFrame::HeaderLines testi = intestazioni();
    for (int i = 0; i < int(testi.size()); ++i) {
        if (!testi.at(size_t(i)).isEmpty())
            righe.append({ testi.at(size_t(i)), QStringLiteral("header%1").arg(i + 1), QString() });
    }
    // The period closes the list. Its third text differs from the one used in the page header,
    // since both can be in the same document.
    if (opzioni->conIntestazionePeriodo)
        righe.append(
            { rigaPeriodo(), QStringLiteral("header4"), QStringLiteral("header4_period") });
    StatementPrintFrame::AddCoverPage(documento, righe);
}

void ReportSezioniDoppiaGruppi::StampaAllegati(
    Report::DocumentNode& documento, Report::CssStyleSheet& stile)
{
    // Without an accounting object nothing is attached, and the statement still prints.
    if (!contDoppia)
        return;
    StatementPrintFrame::AddAttachments(documento, stile, cartella(), opzioni->mapAllegati);
}
