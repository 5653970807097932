// The page frame of the income-expense statement with groups.
#include "kivapp/contbase/statements/reportsezionisemplicegruppi.h"

#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/contbase/report/istylebuilder.h"
#include "report/document/documentnode.h"
#include "report/document/sectionnode.h"
#include "report/outputs/qtmarginsf.h"

// Runs the full print with default-built page margins, which AdaptedMargins then receives together
// with the margins of the options.
bool ReportSezioniSempliceGruppi::Stampa(
    Report::DocumentNode& documento, Report::CssStyleSheet& stile)
{
    return Stampa(documento, stile, QtMarginsF());
}

// Prints what the last accepted AggiornaDatiReport left in the roots and in descrizionePeriodo,
// and recalculates nothing. The optional cover page is added before the two sections, accounts
// first. The result is always true.
bool ReportSezioniSempliceGruppi::Stampa(
    Report::DocumentNode& documento, Report::CssStyleSheet& stile, const QtMarginsF& marginiPagina)
{
    ApplicaStile(stile, StatementPrintFrame::AdaptedMargins(opzioni->ccMargini, marginiPagina));
    StampaIntestazionePagina(documento);
    StampaPiePagina(documento);
    if (opzioni->conPaginaIniziale)
        StampaPaginaIniziale(documento);
    Report::SectionNode* conti = documento.AddSection(QString());
    conti->SetAttrTestSection(QStringLiteral("ACCOUNTS"));
    // The qualified name is required: the Stampa overloads of this class hide the base's one.
    ReportSezioni::Stampa(*conti, &rootConti, stile);
    Report::SectionNode* categorie = documento.AddSection(QString());
    categorie->SetAttrTestSection(QStringLiteral("CATEGORIES"));
    ReportSezioni::Stampa(*categorie, &rootCategorie, stile);
    return true;
}

void ReportSezioniSempliceGruppi::ApplicaStile(
    Report::CssStyleSheet& stile, const MarginiStampa& margini)
{
    const DatiStileReport& parametri = opzioni->parametriStile;
    // Without a builder, margins, orientation, zoom and the hiding of parts are all skipped, but
    // the row styles further down are still added.
    if (const IStyleBuilder* builder = StatementPrintFrame::ChosenBuilder(parametri)) {
        builder->ApplyMargins(stile, margini);
        builder->ApplyStyle(stile);
        // An exact, case-sensitive match: an empty value or "Landscape" gives portrait.
        if (parametri.csOrientamento == QLatin1String("landscape"))
            builder->SetPageLandscape(stile);
        else
            builder->SetPagePortrait(stile);
        builder->SetZoom(stile, parametri.nZoom);
        // The header counts as empty only when the four lines are empty and the period line is
        // off. With four blank lines and conIntestazionePeriodo set, the argument is false, so the
        // period line is not hidden with them.
        StatementPrintFrame::HideEmptyPageParts(*builder, stile,
            StatementPrintFrame::IsEmpty(intestazioni()) && !opzioni->conIntestazionePeriodo,
            opzioni->conData, opzioni->conNumeriPagina);
        builder->HideSectionTitle(stile);
    }
    // Depends on the option and the engine, not on the builder. The styles come from the engine's
    // own two tables rather than from the calculator's result tables.
    if (!parametri.rimuoviFormattazioneBase && contCassa) {
        StatementPrintFrame::AddRowStyles(stile, contCassa->tabConti);
        StatementPrintFrame::AddRowStyles(stile, contCassa->tabCategorie);
    }
}

// The one source of the four lines for the page header, the cover page and the emptiness test,
// which keeps the three in agreement.
StatementPrintFrame::HeaderLines ReportSezioniSempliceGruppi::intestazioni() const
{
    return { opzioni->csIntestazione1, opzioni->csIntestazione2, opzioni->csIntestazione3,
        opzioni->csIntestazione4 };
}

// The period line is added after the four header lines and takes its text from descrizionePeriodo,
// which is empty until an update has read an accounts table.
void ReportSezioniSempliceGruppi::StampaIntestazionePagina(Report::DocumentNode& documento)
{
    StatementPrintFrame::AddPageHeader(documento, intestazioni(), true);
    if (opzioni->conIntestazionePeriodo)
        StatementPrintFrame::AddHeaderLine(documento,
            { StatementPrintFrame::PeriodLine(descrizionePeriodo, contCassa),
                QStringLiteral("header4"), QStringLiteral("page_header4_period") });
}

void ReportSezioniSempliceGruppi::StampaPiePagina(Report::DocumentNode& documento)
{
    // The same two options go to HideEmptyPageParts in ApplicaStile, so a change to what the
    // footer shows must be made in both places.
    StatementPrintFrame::AddPageFooter(documento, opzioni->conData, opzioni->conNumeriPagina);
}

void ReportSezioniSempliceGruppi::StampaPaginaIniziale(Report::DocumentNode& documento)
{
    QList<StatementPrintFrame::Line> righe = StatementPrintFrame::CoverPageLines(intestazioni());
    // Follows the same option as the page header and uses the same "header4" name, but leaves the
    // third field empty where the page header gives "page_header4_period".
    if (opzioni->conIntestazionePeriodo)
        righe.append({ StatementPrintFrame::PeriodLine(descrizionePeriodo, contCassa),
            QStringLiteral("header4"), QString() });
    StatementPrintFrame::AddCoverPage(documento, righe);
}
