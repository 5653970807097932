#include "kivapp/reportivaitalia/reportivaitalia.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "kivapp/contbase/contbase.h"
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
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "system/ctime.h"

#include <memory>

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
    const QString anni = anno2 != anno1 ? anno1 + QLatin1Char('-') + anno2 : anno1;
    auto* numero
        = new Report::ParagraphNode(QStringLiteral("pag. ") + anni + QStringLiteral(" / "));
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
    testo = QStringLiteral("0");
    testo = CStringNumero::ConvFromQString(testo, arrotonda, true);
    testo = CStringNumero::ConvSNumToIntImporto(testo);
}
