// The page frame of the balance sheet by classes.
#include "kivapp/contbase/statements/reportbilancio.h"

#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/contbase_compatibilityoldversions.h"
#include "kivapp/contbase/parametri/reportbilancioopzioni.h"
#include "kivapp/contbase/report/istylebuilder.h"
#include "kivapp/contbase/report/stilireport.h"
#include "report/css/cssdefaultstyles.h"
#include "report/document/documentnode.h"
#include "report/outputs/qtmarginsf.h"

// Callers without page margins of their own come through here with a default-built value; the
// other overload does all the work.
bool ReportBilancio::Stampa(Report::DocumentNode& documento, Report::CssStyleSheet& stile)
{
    return Stampa(documento, stile, QtMarginsF());
}

// The style sheet is prepared first, then the parts are added in print order: page header, footer,
// optional first page, classes, attachments. opzioniBilancio is dereferenced without a test and
// must be set before the call. The result is true whatever was added, so it does not tell whether
// the statement has content.
bool ReportBilancio::Stampa(
    Report::DocumentNode& documento, Report::CssStyleSheet& stile, const QtMarginsF& marginiPagina)
{
    const ReportBilancioOpzioni& opzioni = *opzioniBilancio;
    ApplicaStile(stile, StatementPrintFrame::AdaptedMargins(opzioni.ccMargini, marginiPagina));
    StampaIntestazionePagina(documento);
    StampaPiePagina(documento);
    if (opzioni.conPaginaIniziale)
        StampaPaginaIniziale(documento);
    StampaClassi(documento);
    StampaAllegati(documento, stile);
    ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_VuotaColonne(contBase);
    return true;
}

// When ChosenBuilder gives no builder, margins, orientation, zoom and hidden columns are all
// skipped, and just the row styles at the end can still be added.
void ReportBilancio::ApplicaStile(Report::CssStyleSheet& stile, const MarginiStampa& margini)
{
    const ReportBilancioOpzioni& opzioni = *opzioniBilancio;
    const DatiStileReport& parametri = opzioni.parametriStile;
    if (const IStyleBuilder* builder = StatementPrintFrame::ChosenBuilder(parametri)) {
        builder->ApplyMargins(stile, margini);
        builder->ApplyStyle(stile);
        // Any other value keeps the orientation of the style.
        if (parametri.csOrientamento == QLatin1String("landscape"))
            builder->SetPageLandscape(stile);
        else if (parametri.csOrientamento == QLatin1String("portrait"))
            builder->SetPagePortrait(stile);
        builder->SetZoom(stile, parametri.nZoom);
        // The lines that print decide, the period's fourth included.
        StatementPrintFrame::HideEmptyPageParts(*builder, stile,
            StatementPrintFrame::IsEmpty(intestazioni()), opzioni.conData, opzioni.conNumeriPagina);
        // These options hide columns through the style sheet, by class name. A cell needs the
        // matching class for its option to reach it.
        if (!opzioni.conNumeriConto)
            builder->HideColumn(stile, QLatin1String(StiliReport::CLASS_ACCOUNTNR));
        if (!opzioni.conPercentuali)
            builder->HideColumn(stile, Report::CssDefaultStyles::CLASS_PERCENTAGE());
        if (!opzioni.StampaColonnaPrecedente())
            builder->HideColumn(stile, QLatin1String(StiliReport::CLASS_PREVIOUS));
    }
    // The row styles come from the account table, so they need contBase but not a builder. They
    // are left out when the base formatting is to be removed.
    if (!parametri.rimuoviFormattazioneBase && contBase)
        StatementPrintFrame::AddRowStyles(stile, contBase->tabConti);
}

// The style sheet, the page header and the first page all take their lines from here, which keeps
// them in agreement. The first three are fixed; the fourth is csIntestazione4Periodo when period
// data are printed and csIntestazione4 otherwise.
StatementPrintFrame::HeaderLines ReportBilancio::intestazioni() const
{
    const ReportBilancioOpzioni& opzioni = *opzioniBilancio;
    return { opzioni.csIntestazione1, opzioni.csIntestazione2, opzioni.csIntestazione3,
        opzioni.StampaDatiPeriodo() ? opzioni.csIntestazione4Periodo : opzioni.csIntestazione4 };
}

void ReportBilancio::StampaIntestazionePagina(Report::DocumentNode& documento)
{
    StatementPrintFrame::AddPageHeader(documento, intestazioni(), false);
}

void ReportBilancio::StampaPiePagina(Report::DocumentNode& documento)
{
    StatementPrintFrame::AddPageFooter(
        documento, opzioniBilancio->conData, opzioniBilancio->conNumeriPagina);
}

void ReportBilancio::StampaPaginaIniziale(Report::DocumentNode& documento)
{
    StatementPrintFrame::AddCoverPage(
        documento, StatementPrintFrame::CoverPageLines(intestazioni()));
}

// The attachments are looked up in the document of contBase, so without it the statement is
// printed with none.
void ReportBilancio::StampaAllegati(Report::DocumentNode& documento, Report::CssStyleSheet& stile)
{
    if (!contBase)
        return;
    StatementPrintFrame::AddAttachments(
        documento, stile, contBase->GetCartella(), opzioniBilancio->mapAllegati);
}
