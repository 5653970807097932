#include "report/tabdati/convertertopdf.h"

#include "base/app/pr2app.h"
#include "base/document/kivcartella.h"
#include "base/services/cprogrversion.h"
#include "base/services/cprogrversionnum.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/defstrutabstampa.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tabdatiselection.h"
#include "report/css/cssattr.h"
#include "report/css/csspagesize.h"
#include "report/css/cssstylesheet.h"
#include "report/css/icssstyle.h"
#include "report/document/documentnode.h"
#include "report/document/sectionnode.h"
#include "report/document/treearena.h"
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
    , partTrees(std::make_unique<Report::TreeArena>())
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

void ConverterToPdf::SetAuthor(const QString& autore)
{
    engine->SetInfoAuthor(autore);
}

void ConverterToPdf::SetCreator(const QString& creatore)
{
    engine->SetInfoCreator(creatore);
}

void ConverterToPdf::SetKeywords(const QString& parole)
{
    engine->SetInfoKeywords(parole);
}

bool ConverterToPdf::Add_Pagina_Indice()
{
    return true;
}

void ConverterToPdf::Add_Tab_Styles(Report::CssStyleSheet& styles)
{
    styles.Parse(QStringLiteral("@page { margin-left: 20mm; }\n"));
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

// What the layout of one table's parts shares: the table, its columns and
// rows chosen and the page.
struct ConverterToPdf::TablePrint
{
    KDTabDati& tabella;
    TabDatiSelection selezione;
    DefStruTabStampa stampa;
    QSizeF page;
    int primaRiga;
    int ultimaRiga;

    int prima() const { return std::max(0, primaRiga); }
    int ultima() const { return std::min(ultimaRiga, tabella.GetNrRighe() - 1); }
};

ConverterToPdf::TablePrint ConverterToPdf::tablePrint(KDTabDati& tabella, int vista) const
{
    const ColonnaList colonneVista = tabella.GetVisteList().GetVista(vista);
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
    DefStruTabStampa stampa = colonneVista.GetDefStruTabStampa();
    stampa.stIntNumPagina = param.conNumeroPagina;
    stampa.stIntData = param.conData;
    // Landscape before the layout, so that the document's own page rule
    // and the engine agree on the page.
    const QSizeF page = pageSize(stampa.stOrizzontale);
    return { tabella, TabDatiSelection(colonne, primaRiga, ultimaRiga, 0, TabDatiSelection::Fine),
        stampa, page, primaRiga, ultimaRiga };
}

ConverterToPdf::Part ConverterToPdf::partOf(
    const QPair<int, int>& righe, bool seguente, int numeroPrimaRiga, const std::vector<int>& sezioni)
{
    const auto dopo = std::lower_bound(sezioni.cbegin(), sezioni.cend(), righe.first);
    return { righe.first, righe.second, seguente, numeroPrimaRiga,
        dopo == sezioni.cbegin() ? -1 : *(dopo - 1), &sezioni };
}

bool ConverterToPdf::layOutPart(const TablePrint& t, const Part& parte, Step passo,
    std::unique_ptr<Report::CssStyleSheet>& styles, int* ultimaScritta,
    Report::ReportTabDati::MeasuredCells* measured)
{
    // The part's document and views die with this call; the next part
    // builds over the same memory.
    const Report::TreeArena::Scope trees(*partTrees);
    const KivCartella* cartella = t.tabella.GetCartella();
    Report::ReportTabDati builder(t.tabella, t.selezione, param.csIntestazione1,
        param.csIntestazione2, cartella ? cartella->LangCurrent() : nullptr);
    builder.SetParametri(t.stampa);
    builder.SetSoloSelezione(param.selectionOnly);
    builder.SetNumeroPrimaRiga(parte.numeroPrimaRiga);
    if (parte.a >= parte.da)
        builder.SetParte(parte.da, parte.a, parte.seguente, parte.sezione);
    builder.SetRigheSezione(parte.sezioni);
    if (passo == Step::Measure)
        builder.SetMeasuredCells(measured);
    Report::DocumentNode document;
    // The rules come from the page setup, the columns and the rows of the
    // table, which no part changes: the styles computed for one part serve
    // the next.
    const bool primaParte = !styles;
    if (primaParte)
        styles = std::make_unique<Report::CssStyleSheet>();
    if (!builder.CreaDocumento(
            &document, primaParte ? styles.get() : nullptr, t.page, QtMarginsF()))
        return false;
    if (primaParte)
        Add_Tab_Styles(*styles);
    if (passo == Step::Write)
        return layOut(document, *styles, t.page);
    engine->SetDefaultPageSize(t.page);
    if (passo == Step::Measure) {
        if (!engine->MeasureDoc(document, styles.get()))
            return false;
        if (measured)
            measured->PartMeasured(engine->MeasuredDigitsAlike());
        return true;
    }
    const Report::WaitToolReportOut progress(*engine);
    const Report::INode* riga = nullptr;
    if (!engine->WriteDocButLastPage(document, styles.get(), riga))
        return false;
    *ultimaScritta = riga ? builder.RigaDelNodo(riga) : parte.a;
    return *ultimaScritta >= parte.da;
}

bool ConverterToPdf::Add_Tabella(QTextStream&, KDTabDati* tabella, int vista)
{
    if (!tabella)
        return true;
    const TablePrint t = tablePrint(*tabella, vista);
    const QList<QPair<int, int>> parti = tableParts(t);
    const int prima = t.prima();
    const int ultima = t.ultima();
    const std::vector<int> sezioni = Report::ReportTabDati::RigheSezione(*tabella);
    std::unique_ptr<Report::CssStyleSheet> styles;
    if (parti.size() <= 1 && (ultima - prima + 1 <= MinimumPartRows || !sezioni.empty()))
        return layOutPart(t, Part(), Step::Write, styles, nullptr);

    // The parts' columns take the widths of the whole table, as one
    // document would give them: every part is measured before any is laid out.
    engine->BeginTableParts();
    // Each part's rows are measured, but those alike to rows of a part
    // measured before: the widths come out the same.
    Report::ReportTabDati::MeasuredCells measured;
    bool riuscito = true;
    if (parti.size() > 1) {
        for (const Step passo : { Step::Measure, Step::Write })
            for (int p = 0; riuscito && p < parti.size(); ++p)
                riuscito = layOutPart(
                    t, partOf(parti.at(p), p > 0, 1, sezioni), passo, styles, nullptr, &measured);
    } else {
        // Without forced breaks a part ends where a page does: its last page
        // waits, laid out again by the next part from the row after the
        // last one written, so the pages are those of one document. A part
        // that fills one page only is written whole.
        for (int da = prima; riuscito && da <= ultima; da += MinimumPartRows)
            riuscito = layOutPart(t,
                { da, std::min(da + MinimumPartRows - 1, ultima), da > prima, 1, -1, &sezioni },
                Step::Measure, styles, nullptr, &measured);
        int ultimaScritta = -1;
        for (int da = prima; riuscito && da <= ultima; da = ultimaScritta + 1) {
            const Part parte { da, std::min(da + MinimumPartRows - 1, ultima), da > prima, 1, -1,
                &sezioni };
            if (parte.a == ultima) {
                riuscito = layOutPart(t, parte, Step::Write, styles, nullptr);
                break;
            }
            riuscito = layOutPart(t, parte, Step::WriteButLastPage, styles, &ultimaScritta);
        }
    }
    engine->EndTableParts();
    return riuscito;
}

QList<QPair<int, int>> ConverterToPdf::tableParts(const TablePrint& t) const
{
    KDTabDati& tabella = t.tabella;
    const DefStruTabStampa& stampa = t.stampa;
    // Rows that start a page anyway (each account card) end a part; parts
    // of fewer rows than MinimumPartRows are joined, the break staying
    // inside.
    const int ultima = t.ultima();
    const int prima = t.prima();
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
