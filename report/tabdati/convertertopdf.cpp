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
    int da, int a, bool seguente, const std::vector<int>& sezioni)
{
    const auto dopo = std::lower_bound(sezioni.cbegin(), sezioni.cend(), da);
    return { da, a, seguente, dopo == sezioni.cbegin() ? -1 : *(dopo - 1), &sezioni };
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
    const int prima = t.prima();
    const int ultima = t.ultima();
    const std::vector<int> sezioni = Report::ReportTabDati::RigheSezione(*tabella);
    std::unique_ptr<Report::CssStyleSheet> styles;
    if (ultima - prima + 1 <= MinimumPartRows || (!sezioni.empty() && !startsPages(t)))
        return layOutPart(t, Part(), Step::Write, styles, nullptr);

    // The parts' columns take the widths of the whole table, as one
    // document would give them: every part is measured before any is laid out.
    engine->BeginTableParts();
    // Each part's rows are measured, but those alike to rows of a part
    // measured before: the widths come out the same.
    Report::ReportTabDati::MeasuredCells measured;
    bool riuscito = true;
    for (int da = prima; riuscito && da <= ultima; da += MinimumPartRows)
        riuscito = layOutPart(t,
            partOf(da, std::min(da + MinimumPartRows - 1, ultima), da > prima, sezioni),
            Step::Measure, styles, nullptr, &measured);
    // A part ends at a row that starts a page anyway (an account card) or
    // where a page does, inside a long card too: its last page waits, laid
    // out again by the next part from the row after the last one written,
    // so the pages are those of one document. A part that fills one page
    // only is written whole.
    int ultimaScritta = -1;
    for (int da = prima; riuscito && da <= ultima; da = ultimaScritta + 1) {
        bool intera = true;
        const Part parte = partOf(da, partEnd(t, da, sezioni, intera), da > prima, sezioni);
        if (intera) {
            riuscito = layOutPart(t, parte, Step::Write, styles, nullptr);
            ultimaScritta = parte.a;
        } else {
            riuscito = layOutPart(t, parte, Step::WriteButLastPage, styles, &ultimaScritta);
        }
    }
    engine->EndTableParts();
    return riuscito;
}

bool ConverterToPdf::startsPages(const TablePrint& t)
{
    const RigaList* righe
        = t.stampa.pageBreak ? t.tabella.GetRigheMap(KDTabDati::ListaBase) : nullptr;
    const int fine = righe ? std::min(t.ultima(), righe->count() - 1) : -1;
    for (int r = t.prima() + MinimumPartRows; r <= fine; ++r)
        if (righe->at(r)->nuovaPagina)
            return true;
    return false;
}

int ConverterToPdf::partEnd(
    const TablePrint& t, int da, const std::vector<int>& sezioni, bool& intera)
{
    const int ultima = t.ultima();
    const int a = std::min(da + MinimumPartRows - 1, ultima);
    intera = true;
    if (a == ultima)
        return a;
    const RigaList* righe
        = t.stampa.pageBreak ? t.tabella.GetRigheMap(KDTabDati::ListaBase) : nullptr;
    const auto nuovaPagina
        = [righe](int r) { return righe && r < righe->count() && righe->at(r)->nuovaPagina; };
    // Up to the last row in reach that starts a page (an account card).
    for (int r = a + 1; r > da; --r)
        if (nuovaPagina(r))
            return r - 1;
    // Inside a long card the part ends where a page does. The outline
    // entry of a section starting in the part would come again with the
    // page laid out again: such a part goes on to a row that starts a page.
    const auto sezione = std::upper_bound(sezioni.cbegin(), sezioni.cend(), da);
    if (sezione == sezioni.cend() || *sezione > a) {
        intera = false;
        return a;
    }
    for (int r = a + 2; r <= ultima; ++r)
        if (nuovaPagina(r))
            return r - 1;
    return ultima;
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
