/*
 * Lays down what the Italian VAT printouts have in common: style sheet, page header and footer,
 * amount cells and the picking of journal rows. A customer or supplier printout starts with
 * PreparaStampaClientiFornitori, which calculates the VAT journal, settles the margins and the
 * period, and then adds style, header and footer to the document. After that
 * TestoPeriodoClientiFornitori and SceltaTipologia see the final period, and SelezionaRighe can
 * turn such a selection into grouped rows. The settings are shared by reference, so a period
 * filled in here stays in them after the print.
 */
#include "kivapp/reportivaitalia/reportivaitalia.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalbaseselection.h"
#include "kivapp/contbase/journal/journalcalcgrouping.h"
#include "kivapp/contbase/journal/journalcalcselection.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/report/stilireport.h"
#include "kivapp/reportivaitalia/daticontribuente.h"
#include "kivapp/reportivaitalia/reportivaitalia_parametri.h"
#include "kivapp/reportivaitalia/reportivaitalia_stile.h"
#include "report/css/cssdefaultstyles.h"
#include "report/document/documentfields.h"
#include "report/document/documentnode.h"
#include "report/document/fieldnode.h"
#include "report/document/paragraphnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablerownode.h"
#include "report/outputs/qtmarginsf.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "system/ctime.h"

#include <memory>

// The settings are kept by reference, so they must outlive this object, and changes made to them
// between construction and printing take effect.
ReportIvaItalia::ReportIvaItalia(ContBase* contabilita,
    QSharedPointer<DatiContribuente> datiContribuente, ReportIvaItalia_Parametri& parametri)
    : contabilita(contabilita)
    , datiContribuente(datiContribuente)
    , elencoRegistrazioni(contabilita, datiContribuente)
    , parametri(parametri)
{
}

ReportIvaItalia::~ReportIvaItalia() = default;

void ReportIvaItalia::AggiornaDati() { }

CArrotonda ReportIvaItalia::arrotondaImporto() const
{
    if (contabilita && contabilita->GetCartella())
        return contabilita->GetCartella()->GetDatiBase().GetArrotondaImporto();
    // Without accounting or a document behind it a default rounding is used, so a zero amount can
    // still be formatted.
    return CArrotonda();
}

void ReportIvaItalia::ApplicaStile(Report::CssStyleSheet& sheet, const MarginiStampa& margini)
{
    std::unique_ptr<ReportIvaItalia_Stile> stile;
    if (parametri.stampaDefinitiva)
        stile = std::make_unique<ReportIvaItalia_StampaDefinitiva_Stile>();
    else
        stile = std::make_unique<ReportIvaItalia_Stile>();
    stile->ApplyMargins(sheet, margini);
    stile->ApplyStyle(sheet);
}

void ReportIvaItalia::StampaIntestazionePagina(Report::DocumentNode& document)
{
    if (!datiContribuente)
        return;
    document.SetFirstPageNumber(parametri.inizioNumerazionePagine);
    const QString formato = QStringLiteral("yyyy");
    const QString anno1
        = CStringNumero::ConvSNumToIntDate(parametri.periodo.csPeriodo_DataInizio, formato);
    const QString anno2
        = CStringNumero::ConvSNumToIntDate(parametri.periodo.csPeriodo_DataFine, formato);
    // A period within one year shows that year alone; one from July 2023 to June 2024 shows
    // 2023-2024, so the line reads "pag. 2023-2024 / " and then the page number.
    const QString anni = anno2 != anno1 ? anno1 + QLatin1Char('-') + anno2 : anno1;
    auto* numero
        = new Report::ParagraphNode(QStringLiteral("pag. ") + anni + QStringLiteral(" / "));
    // The page number is a field, not text, because the header is added once and the number
    // differs from page to page.
    numero->AddChild(new Report::FieldNode(Report::DocumentFields::PAGE_NR()));
    numero->SetAttrTestNode(QStringLiteral("page_header_numerazionepagine"));
    document.AddHeaderChild(numero);
    auto* intestazione = new Report::ParagraphNode(QString(), QStringLiteral("customerHeader"));
    for (const QString& riga : datiContribuente->GetIntestazione()) {
        intestazione->AddText(riga, QString());
        intestazione->AddLineBreak(QString());
    }
    intestazione->SetAttrTestNode(QStringLiteral("page_header_daticontribuente"));
    document.AddHeaderChild(intestazione);
}

void ReportIvaItalia::StampaPiePagina(Report::DocumentNode& document)
{
    if (!parametri.visualizzaDataOra)
        return;
    const QString testo = QStringLiteral("Data: ")
        + CStringNumero::ConvSNumToIntDate_YearThousand(CDate::DataOggi(), QString())
        + QStringLiteral(" Ora: ")
        + CStringNumero::ConvSNumToIntTime(CTime::OraAdesso(), QString());
    document.AddFooterChild(
        new Report::ParagraphNode(testo, QLatin1String(StiliReport::CLASS_PFOOT_DATETIME)));
}

void ReportIvaItalia::StampaWatermark(Report::DocumentNode&) { }

bool ReportIvaItalia::Stampa(Report::DocumentNode&, Report::CssStyleSheet&)
{
    return false;
}

bool ReportIvaItalia::Stampa(Report::DocumentNode&, Report::CssStyleSheet&, const QtMarginsF&)
{
    return false;
}

Report::TableCellNode* ReportIvaItalia::StampaImporto(
    Report::TableRowNode& row, const QString& importo)
{
    auto* cella = new Report::TableCellNode(1);
    cella->AddClass(Report::CssDefaultStyles::CLASS_AMOUNT());
    if (!importo.isEmpty()) {
        cella->SetText(CStringNumero::ConvSNumToIntImporto(importo));
        // The sign is taken from the unformatted amount, not from the display text. A given "0.00"
        // is not empty, so it stays in this branch and gets neither the negative nor the zero
        // class.
        if (CStringNumero::ImportoGetSign(importo) < 0)
            cella->AddClass(QLatin1String(StiliReport::CLASS_NEGATIVE));
    } else {
        QString zero;
        FormattaImportoZero(zero, arrotondaImporto());
        cella->SetText(zero);
        cella->AddClass(Report::CssDefaultStyles::CLASS_AMOUNT_ZERO());
    }
    row.AddChild(cella);
    return cella;
}

void ReportIvaItalia::FormattaImportoZero(QString& testo, const CArrotonda& arrotonda)
{
    // Zero takes two steps: first the rounding gives it its decimals, for instance 0 becomes 0.00,
    // then it is turned into the display format like the other amounts, so that empty and filled
    // cells look alike.
    testo = QStringLiteral("0");
    testo = CStringNumero::ConvFromQString(testo, arrotonda, true);
    testo = CStringNumero::ConvSNumToIntImporto(testo);
}

MarginiStampa ReportIvaItalia::MarginiPagina(const QtMarginsF& pageMargins) const
{
    MarginiStampa margini = parametri.ccMargini;
    if (margini.AdattaMargini()) {
        // The page margins come in points.
        constexpr double puntiInMm = 0.35277777777777775;
        const QMarginsF propri = margini.GetMargins();
        // Takes the larger value side by side, in millimetres: a 36 point page margin is 12.7 mm
        // and replaces an own margin of 10 mm, while 18 points are 6.35 mm and leave the 10 mm.
        margini.SetMargins(QMarginsF(qMax(pageMargins.left * puntiInMm, propri.left()),
            qMax(pageMargins.top * puntiInMm, propri.top()),
            qMax(pageMargins.right * puntiInMm, propri.right()),
            qMax(pageMargins.bottom * puntiInMm, propri.bottom())));
    }
    return margini;
}

RigaList ReportIvaItalia::SelezionaRighe(
    const JournalCalcSelection& scelta, const JournalCalcGrouping& raggruppamento) const
{
    KDTabDati* tabella = elencoRegistrazioni.tabella;
    if (!tabella)
        return RigaList();
    JournalBaseSelection selezione(elencoRegistrazioni.journal);
    // The selection starts from the base rows of the journal table and must be made before the
    // grouping is set and the list copied; an empty result returns early, without grouping.
    selezione.SetSelection(*tabella->GetRigheMap(KDTabDati::ListaBase), scelta, true);
    if (selezione.selection.count() == 0)
        return RigaList();
    selezione.SetGrouping(raggruppamento);
    return selezione.GetListSelectionCopy();
}

bool ReportIvaItalia::PreparaStampaClientiFornitori(
    Report::DocumentNode& document, Report::CssStyleSheet& sheet, const QtMarginsF& pageMargins)
{
    if (!elencoRegistrazioni.Calcola())
        return false;
    const MarginiStampa margini = MarginiPagina(pageMargins);
    // The period is completed before the header is added, because the header takes its years from
    // it. The dates go into the shared settings; a period already specified is left as it is.
    if (!parametri.periodo.periodoSpecificato) {
        const DatiSelezionaPeriodo conta
            = DatiSelezionaPeriodo::GetPeriodoConta(contabilita, false);
        parametri.periodo.SetPeriodo(conta.csPeriodo_DataInizio, conta.csPeriodo_DataFine);
    }
    ApplicaStile(sheet, margini);
    StampaIntestazionePagina(document);
    StampaPiePagina(document);
    return true;
}

QString ReportIvaItalia::TestoPeriodoClientiFornitori() const
{
    return QStringLiteral("Periodo dal ")
        + CStringNumero::ConvSNumToIntDate_YearThousand(
            parametri.periodo.GetDataInizio(), QString())
        + QStringLiteral(" al ")
        + CStringNumero::ConvSNumToIntDate_YearThousand(parametri.periodo.GetDataFine(), QString());
}

JournalCalcSelection ReportIvaItalia::SceltaTipologia(const QString& tipologia) const
{
    JournalCalcSelection scelta;
    scelta.matchAllValues = false;
    scelta.matchAllColumns = true;
    scelta.matchStartsWith = false;
    scelta.carryForward = false;
    scelta.AddCriteria(ElencoRegistrazioniIvaItalia::AccountCustomerType, tipologia);
    // Takes the period as it stands at this call, so a missing one must have been filled in before
    // by PreparaStampaClientiFornitori.
    scelta.period = parametri.periodo;
    return scelta;
}
