/*
 * Builds the parts of a printed statement around its tables, by adding nodes to the document and
 * rules to the style sheet that the caller passes in. No call leaves state behind here, so the
 * caller carries results from one helper to the next: CoverPageLines makes the list that
 * AddCoverPage prints, and IsEmpty answers the headerEmpty question of HideEmptyPageParts. The
 * cover page and the attachments go into the document itself, so the order of the calls sets their
 * order on paper.
 */
#include "kivapp/contbase/statements/statementprintframe.h"

#include "base/document/kivcartella.h"
#include "base/tables/campomimetype.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/report/datistilereport.h"
#include "kivapp/contbase/report/istylebuilder.h"
#include "kivapp/contbase/report/stilireport.h"
#include "kivapp/contbase/report/styletable.h"
#include "report/css/cssattr.h"
#include "report/css/cssstyle.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentfields.h"
#include "report/document/documentnode.h"
#include "report/document/fieldnode.h"
#include "report/document/paragraphnode.h"
#include "report/document/sectionnode.h"
#include "report/document/textnode.h"
#include "report/outputs/qtmarginsf.h"
#include "report/tabdati/htmltoreport.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"

#include <QtGlobal>

#include <algorithm>

namespace {

// An inch is 72 points or 25.4 mm, so 36 points become 12.7 mm.
constexpr double mmPerPoint = 25.4 / 72.0;
constexpr int tabDocumenti = 60;
constexpr int ncdRowId = 100;
constexpr int ncdAllegati = 105;

// The node is created with new and not deleted here; each caller passes it straight on to the
// document or the cover section.
Report::ParagraphNode* paragraph(const StatementPrintFrame::Line& line)
{
    auto* p = new Report::ParagraphNode(line.text, line.cssClass);
    if (!line.testNode.isEmpty())
        p->SetAttrTestNode(line.testNode);
    return p;
}

} // namespace

// With a page margin of 36 points (12.7 mm) on the left, an own margin of 10 becomes 12.7 and one
// of 20 stays 20; the four sides are compared singly.
MarginiStampa StatementPrintFrame::AdaptedMargins(
    const MarginiStampa& options, const QtMarginsF& page)
{
    MarginiStampa adapted = options;
    if (!options.AdattaMargini())
        return adapted;
    const QMarginsF own = options.GetMargins();
    adapted.SetMargins(QMarginsF(qMax(page.left * mmPerPoint, own.left()),
        qMax(page.top * mmPerPoint, own.top()), qMax(page.right * mmPerPoint, own.right()),
        qMax(page.bottom * mmPerPoint, own.bottom())));
    return adapted;
}

// The pointer still belongs to the list in the style, so it must not be deleted or used after that
// entry is gone.
const IStyleBuilder* StatementPrintFrame::ChosenBuilder(const DatiStileReport& style)
{
    const auto it = style.buildersList.find(style.stileSelezionato);
    return it == style.buildersList.end() ? nullptr : it->second.get();
}

void StatementPrintFrame::AddRowStyles(Report::CssStyleSheet& sheet, KDTabDati* table)
{
    if (table)
        StyleTable(table).ApplyStyle(sheet);
}

QString StatementPrintFrame::AutomaticOrientation(
    int visibleBalanceColumns, int visibleProfitLossColumns)
{
    // The two counts are compared singly, not added: 6 and 6 give portrait, 7 and 0 landscape.
    constexpr int landscapeFrom = 7;
    return visibleBalanceColumns >= landscapeFrom || visibleProfitLossColumns >= landscapeFrom
        ? QStringLiteral("landscape")
        : QStringLiteral("portrait");
}

void StatementPrintFrame::AddColumnColours(Report::CssStyleSheet& sheet, const QString& idColonna,
    const QString& coloreTesto, const QString& coloreSfondo, bool balanceSheet)
{
    if (coloreTesto.isEmpty() && coloreSfondo.isEmpty())
        return;
    // Both values go in with one arg call, so a percent sign within the column id is not taken for
    // a placeholder.
    const QString selector = balanceSheet
        ? QStringLiteral("tbody td.%1.%2").arg(idColonna, QLatin1String(StiliReport::CLASS_INSTANT))
        : QStringLiteral("td.%1.%2").arg(idColonna, QLatin1String(StiliReport::CLASS_DURATION));
    Report::CssStyle* style = sheet.AddStyle(selector);
    // An empty colour sets no attribute, leaving that property to the sheet's other rules.
    if (!coloreSfondo.isEmpty())
        style->SetAttribute(Report::CssAttr::AttrBackgroundColor, coloreSfondo);
    if (!coloreTesto.isEmpty())
        style->SetAttribute(Report::CssAttr::AttrColor, coloreTesto);
}

QString StatementPrintFrame::PeriodLine(const QString& description, ContBase* engine)
{
    // Without an engine the empty description goes back as it is, so the line can be empty.
    if (!description.isEmpty() || !engine)
        return description;
    DatiSelezionaPeriodo periodo;
    periodo.SetPeriodo(engine->datiBaseConta.DataInizio, engine->datiBaseConta.DataFine);
    KivCartella* cartella = engine->GetCartella();
    const QString nome
        = periodo.CreaString_PeriodoEsatto(false, cartella ? cartella->LangCurrent() : nullptr);
    return nome.isEmpty() ? periodo.CreaString_Periodo() : nome;
}

void StatementPrintFrame::AddHeaderLine(Report::DocumentNode& document, const Line& line)
{
    document.AddHeaderChild(paragraph(line));
}

void StatementPrintFrame::AddPageHeader(
    Report::DocumentNode& document, const HeaderLines& lines, bool withTestNodes)
{
    // Numbers follow the slot, not the count of printed lines: with only the first and third
    // filled, the classes are header1 and header3.
    for (int i = 0; i < int(lines.size()); ++i) {
        if (!lines[i].isEmpty())
            AddHeaderLine(document,
                Line { lines[i], QStringLiteral("header%1").arg(i + 1),
                    withTestNodes ? QStringLiteral("page_header%1").arg(i + 1) : QString() });
    }
}

// Uses the same test as AddPageHeader, so a line of blanks counts as text in both.
bool StatementPrintFrame::IsEmpty(const HeaderLines& lines)
{
    return std::all_of(
        lines.begin(), lines.end(), [](const QString& line) { return line.isEmpty(); });
}

void StatementPrintFrame::HideEmptyPageParts(const IStyleBuilder& builder,
    Report::CssStyleSheet& sheet, bool headerEmpty, bool withDate, bool withPageNumbers)
{
    if (headerEmpty)
        builder.HideHeader(sheet);
    // AddPageFooter adds its three paragraphs even when they are empty, so an unused footer has to
    // be hidden through the style.
    if (!withDate && !withPageNumbers)
        builder.HideFooter(sheet);
}

void StatementPrintFrame::AddPageFooter(
    Report::DocumentNode& document, bool withDate, bool withPageNumbers)
{
    document.AddFooterChild(
        new Report::ParagraphNode(QString(), QLatin1String(StiliReport::CLASS_PFOOT_LEFTBOX)));
    const QString date = withDate
        ? CStringNumero::ConvSNumToIntDate_YearThousand(CDate::DataOggi(), QString())
        : QString();
    document.AddFooterChild(
        new Report::ParagraphNode(date, QLatin1String(StiliReport::CLASS_PFOOT_DATETIME)));
    auto* pageNr
        = new Report::ParagraphNode(QString(), QLatin1String(StiliReport::CLASS_PFOOT_PAGENR));
    // Page 3 shows -3-; the number is a field because the footer is built once, before the pages
    // are known.
    if (withPageNumbers) {
        pageNr->AddChild(new Report::TextNode(QStringLiteral("-")));
        pageNr->AddChild(new Report::FieldNode(Report::DocumentFields::PAGE_NR()));
        pageNr->AddChild(new Report::TextNode(QStringLiteral("-")));
    }
    document.AddFooterChild(pageNr);
}

void StatementPrintFrame::AddCoverPage(Report::DocumentNode& document, const QList<Line>& lines)
{
    auto* cover = new Report::SectionNode(QStringLiteral("title"));
    cover->AddClass(QLatin1String(StiliReport::CLASS_COVER_PAGE));
    document.AddChild(cover);
    for (const Line& line : lines)
        cover->AddChild(paragraph(line));
    // The break goes to the document, not the section, so what is added next starts on a new page.
    document.AddPageBreak(QString());
}

QList<StatementPrintFrame::Line> StatementPrintFrame::CoverPageLines(const HeaderLines& lines)
{
    QList<Line> cover;
    for (int i = 0; i < int(lines.size()); ++i) {
        // The lines A, empty, C, empty give three entries: the blank second keeps its place, the
        // blank fourth is dropped.
        if (i < 2 || !lines[i].isEmpty())
            cover.append({ lines[i], QStringLiteral("header%1").arg(i + 1), QString() });
    }
    return cover;
}

void StatementPrintFrame::AddAttachments(Report::DocumentNode& document,
    Report::CssStyleSheet& sheet, KivCartella* cartella, const QStringList& rowIds)
{
    KDTabDati* documents = cartella ? cartella->GetTabDati(tabDocumenti) : nullptr;
    if (rowIds.isEmpty() || !documents)
        return;
    const QString key = CampoMimeType::ATTACHEMENTKEY0;
    // A RowId given twice is printed twice.
    for (const QString& rowId : rowIds) {
        int row = -1;
        if (!documents->GetNrRiga(ncdRowId, rowId, row) || row < 0)
            continue;
        QString cell;
        documents->CampoDatiGet(row, ncdAllegati, cell);
        CampoMimeType value;
        if (!value.FromJson(cell))
            continue;
        const QString type = value.GetAttachmentTypeString(key);
        const bool html = type == QLatin1String("text/html");
        // The type must match exactly; one with a parameter after it, such as a charset, is passed
        // over.
        if (!html && type != QLatin1String("text/plain"))
            continue;
        const QString text = value.GetAttachmentString(key);
        if (text.isEmpty())
            continue;
        // Comes after the checks, so a skipped row leaves no blank page.
        document.AddPageBreak(QString());
        HtmlToReport converter(cartella);
        converter.ApplyDefaultStyleSheetDocumentNode(&sheet);
        // A text that cannot be read adds nothing; the report goes on.
        if (html)
            converter.ParseHtml(text, &document, &sheet);
        else
            converter.ParsePlainText(text, &document, &sheet);
    }
}
