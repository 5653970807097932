#include "report/tabdati/convertertopdf.h"

#include "base/app/cprogrversion.h"
#include "base/app/cprogrversionnum.h"
#include "base/app/impostazionibase.h"
#include "base/app/pr2app.h"
#include "base/app/toolmgr.h"
#include "base/document/kivcartella.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tabdatiselection.h"
#include "report/css/cssattr.h"
#include "report/css/csspagesize.h"
#include "report/css/cssstylesheet.h"
#include "report/css/icssstyle.h"
#include "report/document/documentnode.h"
#include "report/document/sectionnode.h"
#include "report/document/virtualnode.h"
#include "report/outputs/ireportpdfout.h"
#include "report/outputs/qtmarginsf.h"
#include "report/outputs/reportexportertool.h"
#include "report/outputs/waittoolreportout.h"
#include "report/tabdati/reporttabdati.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>

namespace {

// The rows of a table part: a table of more is laid out part by part.
constexpr int MinimumPartRows = 2000;

} // namespace

ConverterToPdf::ConverterToPdf(const ConvertTo_Parametri& param)
    : ConverterToBase(param)
    , engine(Report::IReportPdfOut::CreateEngine())
{
    // Pages take a table of any length: tables written again and again
    // (the account cards) come as one table.
    this->param.singolaTabella = true;
    InsertBookmarks(param.bookmarks);
    engine->SetInfoCreator(CProgrVersion::GetCaptionName() + QLatin1Char(' ')
        + CProgrVersion::GetCurrentVersion().GetVersionString());
    engine->SetInfoDate(QDateTime::currentDateTime());
    engine->InsertTitleInBookmarks(true);
    engine->SetProgrPageNumber(param.numerazionePagineProgressiva);
    const ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    engine->SetEmbedExternalFonts(settings ? settings->PdfEmbedExternalFonts : true);
    engine->SetEnableExternalFonts(settings ? settings->PdfEnableExternalFonts : true);
    engine->SetApplicationFontFolder(Pr2App::GetStandardDirectory(10));
    if (param.coverPage)
        Add_Pagina_Iniziale();
}

ConverterToPdf::~ConverterToPdf() = default;

ConverterToBase* ConverterToPdf::Create(const ConvertTo_Parametri& param)
{
    return new ConverterToPdf(param);
}

void ConverterToPdf::InsertBookmarks(bool insert)
{
    engine->InsertBookmarks(insert);
}

void ConverterToPdf::SetTitle(const QString& titolo)
{
    engine->SetInfoTitle(titolo);
}

QString ConverterToPdf::GetError() const
{
    return engine->GetError();
}

bool ConverterToPdf::Open_Gruppo_Tabelle(const QString& nome)
{
    engine->OpenOutline(nome);
    return true;
}

bool ConverterToPdf::Close_Gruppo_Tabelle()
{
    engine->CloseOutline();
    return true;
}

QSizeF ConverterToPdf::pageSize(bool landscape) const
{
    Report::CssPageSize size;
    size.Parse(&param.formatoPagina);
    if (landscape)
        size.SetOrientation(Qt::Horizontal);
    return size.SizeF();
}

bool ConverterToPdf::layOut(
    const Report::DocumentNode& document, const Report::CssStyleSheet& styles, const QSizeF& page)
{
    engine->SetDefaultPageSize(page);
    const Report::WaitToolReportOut progress(*engine);
    return engine->WriteDoc(document, &styles, nullptr);
}

bool ConverterToPdf::Add_Pagina_Iniziale()
{
    Report::DocumentNode cover(QCoreApplication::translate("ConverterToPdf", "Cover"));
    Report::SectionNode* section = cover.AddSection(QStringLiteral("title"));
    section->AddParagraph(param.title, QStringLiteral("header1"));
    section->AddParagraph(param.csIntestazione1, QStringLiteral("header2"));
    section->AddParagraph(param.csIntestazione2, QStringLiteral("header3"));
    section->AddParagraph(param.csIntestazione3, QStringLiteral("header4"));
    Report::CssStyleSheet styles;
    styles.Parse(QStringLiteral("@page { margin: 10mm 20mm 10mm 25mm; }\n"
                                "phead { margin-bottom: 30%; }\n"
                                "div.title .header1 { font-size: 18pt; }\n"
                                "div.title .header2 { font-size: 16pt; }\n"
                                "div.title .header3 { font-size: 14pt; }\n"
                                "div.title .header4 { font-size: 14pt; }\n"));
    return layOut(cover, styles, pageSize(false));
}

bool ConverterToPdf::Add_Tabella(QTextStream&, KDTabDati* tabella, int vista)
{
    if (!tabella)
        return true;
    const ColonnaList colonneVista = tabella->GetVisteList().GetVista(vista);
    ColonnaList colonne = colonneVista;
    int primaRiga = 0;
    int ultimaRiga = TabDatiSelection::Fine;
    if (param.selectionOnly) {
        primaRiga = param.selFirstRow;
        ultimaRiga = param.selLastRow;
    }
    if (param.selectionOnly && param.selectionColumns) {
        // The selection counts the columns as the table view shows them;
        // what is not printed goes after they are picked.
        ColonnaList visibili = colonneVista;
        visibili.TogliColonneNonVisibili();
        colonne.clearColonne();
        for (int c = qMax(0, param.selFirstColumn);
             c <= param.selLastColumn && visibili.IsValidIndex(c); ++c)
            colonne.append(visibili.GetColonnaAtPosition(c));
    }
    if (param.soloColonneVisibili)
        colonne.TogliColonneNonStampabili();
    const TabDatiSelection selezione(colonne, primaRiga, ultimaRiga, 0, TabDatiSelection::Fine);
    DefStruTabStampa stampa = colonneVista.GetDefStruTabStampa();
    stampa.stIntNumPagina = param.conNumeroPagina;
    stampa.stIntData = param.conData;

    // Landscape before the layout, so that the document's own page rule
    // and the engine agree on the page.
    const QSizeF page = pageSize(stampa.stOrizzontale);
    enum class Passo { Misura, Scrivi, ScriviTranneUltima };
    const int prima = std::max(0, primaRiga);
    int ultimaScritta = -1;
    const auto layOutPart = [&](int da, int a, Passo passo) {
        const KivCartella* cartella = tabella->GetCartella();
        Report::ReportTabDati builder(*tabella, selezione, param.csIntestazione1,
            param.csIntestazione2, cartella ? cartella->LangCurrent() : nullptr);
        builder.SetParametri(stampa);
        builder.SetSoloSelezione(param.selectionOnly);
        if (a >= da)
            builder.SetParte(da, a, da > prima);
        Report::DocumentNode document;
        Report::CssStyleSheet styles;
        if (!builder.CreaDocumento(&document, &styles, page, QtMarginsF()))
            return false;
        styles.Parse(QStringLiteral("@page { margin-left: 20mm; }\n"));
        if (passo == Passo::Scrivi)
            return layOut(document, styles, page);
        engine->SetDefaultPageSize(page);
        if (passo == Passo::Misura)
            return engine->MeasureDoc(document, &styles);
        const Report::WaitToolReportOut progress(*engine);
        const Report::INode* riga = nullptr;
        if (!engine->WriteDocButLastPage(document, &styles, riga))
            return false;
        ultimaScritta = riga ? builder.RigaDelNodo(riga) : a;
        return ultimaScritta >= da;
    };
    const QList<QPair<int, int>> parti = tableParts(*tabella, stampa, primaRiga, ultimaRiga);
    const int ultima = std::min(ultimaRiga, tabella->GetNrRighe() - 1);
    if (parti.size() <= 1
        && (ultima - prima + 1 <= MinimumPartRows || Report::ReportTabDati::HaSezioni(*tabella)))
        return layOutPart(0, -1, Passo::Scrivi);

    // The parts' columns take the widths of the whole table, as one
    // document would give them: every part is measured before any is laid out.
    engine->BeginTableParts();
    bool riuscito = true;
    if (parti.size() > 1) {
        for (int parte = 0; riuscito && parte < parti.size(); ++parte)
            riuscito = layOutPart(parti.at(parte).first, parti.at(parte).second, Passo::Misura);
        for (int parte = 0; riuscito && parte < parti.size(); ++parte)
            riuscito = layOutPart(parti.at(parte).first, parti.at(parte).second, Passo::Scrivi);
    } else {
        // Without forced breaks a part ends where a page does: its last page
        // waits, laid out again by the next part from the row after the
        // last one written, so the pages are those of one document. A part
        // that fills one page only is written whole.
        for (int da = prima; riuscito && da <= ultima; da += MinimumPartRows)
            riuscito = layOutPart(da, std::min(da + MinimumPartRows - 1, ultima), Passo::Misura);
        for (int da = prima; riuscito && da <= ultima; da = ultimaScritta + 1) {
            const int a = std::min(da + MinimumPartRows - 1, ultima);
            if (a == ultima) {
                riuscito = layOutPart(da, a, Passo::Scrivi);
                break;
            }
            riuscito = layOutPart(da, a, Passo::ScriviTranneUltima);
        }
    }
    engine->EndTableParts();
    return riuscito;
}

QList<QPair<int, int>> ConverterToPdf::tableParts(
    KDTabDati& tabella, const DefStruTabStampa& stampa, int primaRiga, int ultimaRiga) const
{
    // Rows that start a page anyway (each account card) end a part; parts
    // of fewer rows than MinimumPartRows are joined, the break staying
    // inside.
    const int ultima = std::min(ultimaRiga, tabella.GetNrRighe() - 1);
    const int prima = std::max(0, primaRiga);
    QList<QPair<int, int>> parti;
    if (!stampa.pageBreak || ultima - prima + 1 <= MinimumPartRows)
        return parti;
    const RigaList* righe = tabella.GetRigheMap(KDTabDati::ListaBase);
    int inizio = prima;
    for (int r = prima + 1; righe && r <= ultima && r < righe->count(); ++r) {
        if (r - inizio >= MinimumPartRows && righe->at(r)->nuovaPagina) {
            parti.append({ inizio, r - 1 });
            inizio = r;
        }
    }
    parti.append({ inizio, ultima });
    return parti;
}

bool ConverterToPdf::Add_Doc(Report::DocumentNode& document, Report::CssStyleSheet& styles)
{
    bool landscape = false;
    const Report::VirtualNode pagina(QStringLiteral("@page"));
    if (const Report::ICssStyle* style = styles.GetCurrentStyle(&pagina)) {
        if (const QString* size = style->GetAttribute(Report::CssAttr::AttrPageSize)) {
            Report::CssPageSize dichiarata;
            dichiarata.Parse(size);
            const QSizeF s = dichiarata.SizeF();
            landscape = s.width() > s.height();
        }
    }
    return layOut(document, styles, pageSize(landscape));
}

bool ConverterToPdf::WriteAll(QIODevice* device, KivCartella*)
{
    if (!device)
        return false;
    const bool saved = engine->Save(device);
    Report::ReportExporterTool::PostLayoutMessages(engine->GetLayoutMessages());
    return saved;
}
