// The page frame of the income-and-expense report.
#include "kivapp/contbase/statements/reportsemplice.h"

#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/report/istylebuilder.h"
#include "kivapp/contbase/report/stilireport.h"
#include "kivapp/contbase/statements/reportsempliceopzioni.h"
#include "kivapp/contbase/statements/statementprintframe.h"
#include "report/css/cssdefaultstyles.h"
#include "report/document/documentnode.h"
#include "report/outputs/qtmarginsf.h"

// Without caller margins a default QtMarginsF, zero on all four sides, goes to the overload below.
bool ReportSemplice::Stampa(Report::DocumentNode& documento, Report::CssStyleSheet& stile)
{
    return Stampa(documento, stile, QtMarginsF());
}

bool ReportSemplice::Stampa(
    Report::DocumentNode& documento, Report::CssStyleSheet& stile, const QtMarginsF& marginiPagina)
{
    // Calcola must come first: it fills righe and differenza, which the table methods read. On
    // false nothing has touched documento or stile yet, so the caller's objects stay as they were.
    if (!Calcola())
        return false;
    ApplicaStile(stile, StatementPrintFrame::AdaptedMargins(opzioni.ccMargini, marginiPagina));
    Stampa_IntestazionePagina(documento);
    Stampa_PiePagina(documento);
    if (opzioni.conPaginaIniziale)
        Stampa_PaginaIniziale(documento);
    Stampa_Tabelle(documento);
    return true;
}

void ReportSemplice::ApplicaStile(Report::CssStyleSheet& stile, const MarginiStampa& margini)
{
    const DatiStileReport& parametri = opzioni.parametriStile;
    // With no builder for the chosen style, margins, orientation, zoom and column hiding are all
    // skipped, while the row styles at the end are still added.
    if (const IStyleBuilder* builder = StatementPrintFrame::ChosenBuilder(parametri)) {
        builder->ApplyMargins(stile, margini);
        builder->ApplyStyle(stile);
        // Just the exact text "landscape" turns the page; an empty or different value gives
        // portrait.
        if (parametri.csOrientamento == QLatin1String("landscape"))
            builder->SetPageLandscape(stile);
        else
            builder->SetPagePortrait(stile);
        builder->SetZoom(stile, parametri.nZoom);
        // The lines that print decide, the period's fourth included.
        StatementPrintFrame::HideEmptyPageParts(*builder, stile,
            StatementPrintFrame::IsEmpty(intestazioni()), opzioni.conData, opzioni.conNumeriPagina);
        // The tables always carry their full set of columns, so leaving one out is done here by
        // style. A chosen period hides budget and previous year even when their options are on:
        // conBudget true with a period gives false || true, hidden.
        const bool periodo = opzioni.StampaDatiPeriodo();
        if (!opzioni.conNumeriConto)
            builder->HideColumn(stile, QLatin1String(StiliReport::CLASS_ACCOUNTNR));
        if (!opzioni.conPercentuali)
            builder->HideColumn(stile, Report::CssDefaultStyles::CLASS_PERCENTAGE());
        if (!opzioni.conBudget || periodo)
            builder->HideColumn(stile, QLatin1String(StiliReport::CLASS_BUDGET));
        if (!opzioni.conSaldoPrecedente || periodo)
            builder->HideColumn(stile, QLatin1String(StiliReport::CLASS_PREVIOUS));
    }
    // Needs the engine for its two tables, but no builder.
    if (!parametri.rimuoviFormattazioneBase && contCassa) {
        StatementPrintFrame::AddRowStyles(stile, contCassa->tabConti);
        StatementPrintFrame::AddRowStyles(stile, contCassa->tabCategorie);
    }
}

// The one source of the header lines for the style, the page header and the cover page, so the
// part hidden as empty is judged on the same lines that print.
StatementPrintFrame::HeaderLines ReportSemplice::intestazioni() const
{
    return { opzioni.csIntestazione1, opzioni.csIntestazione2, opzioni.csIntestazione3,
        opzioni.StampaDatiPeriodo() ? opzioni.csIntestazione4Periodo : opzioni.csIntestazione4 };
}

void ReportSemplice::Stampa_IntestazionePagina(Report::DocumentNode& documento)
{
    StatementPrintFrame::AddPageHeader(documento, intestazioni(), true);
}

void ReportSemplice::Stampa_PiePagina(Report::DocumentNode& documento)
{
    StatementPrintFrame::AddPageFooter(documento, opzioni.conData, opzioni.conNumeriPagina);
}

void ReportSemplice::Stampa_PaginaIniziale(Report::DocumentNode& documento)
{
    StatementPrintFrame::AddCoverPage(
        documento, StatementPrintFrame::CoverPageLines(intestazioni()));
}
