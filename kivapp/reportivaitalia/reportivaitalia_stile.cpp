/*
 * Fills a style sheet with the CSS rules of the VAT printouts, one AddRule call per selector.
 * General rules for body, page header and footer come first, then the rules for each kind of
 * table, then those for cells in general. Tables are told apart by class and their heading rows by
 * thead-firstrow, thead-row and thead-lastrow, so the printouts must use the same class names to
 * get the look. The final print runs the same rules and adds one for the page.
 */
#include "kivapp/reportivaitalia/reportivaitalia_stile.h"

#include "report/css/cssalign.h"
#include "report/css/cssattr.h"
#include "report/css/cssdefaultstyles.h"
#include "report/css/cssdisplay.h"
#include "report/css/cssfontweigth.h"
#include "report/css/cssselector.h"
#include "report/css/cssstylesheet.h"

using Report::CssAttr;

QString ReportIvaItalia_Stile::GetName() const
{
    return QStringLiteral("ReportIvaItalia_Stile");
}

// The base class's ApplyStyle is not called, so a rule the printouts need has to be listed here.
void ReportIvaItalia_Stile::ApplyStyle(Report::CssStyleSheet& sheet) const
{
    const char* bold = "bold";
    const char* normal = "normal";
    const char* left = "left";
    const char* black1 = "1px solid black";
    AddRule(sheet, "body", { { CssAttr::AttrFontFamily, "arial,helvetica,sans-serif" } });
    AddRule(sheet, "phead",
        { { CssAttr::AttrBorderBottom, "0px" }, { CssAttr::AttrFontSize, "8" },
            { CssAttr::AttrTextAlign, "center" } });
    AddRule(sheet, "pfoot",
        { { CssAttr::AttrBorderTop, "0px" }, { CssAttr::AttrFontSize, "8" },
            { CssAttr::AttrTextAlign, "center" } });
    // StampaIntestazionePagina gives the taxpayer's paragraph the customerHeader class, so its
    // lines stand left while the page number keeps the centring of phead.
    for (const char* s : { ".customerHeader", ".legend" })
        AddRule(sheet, s,
            { { CssAttr::AttrFontSize, "8" }, { CssAttr::AttrFontWeight, normal },
                { CssAttr::AttrTextAlign, left } });
    AddRule(sheet, ".userText",
        { { CssAttr::AttrFontSize, "10" }, { CssAttr::AttrFontWeight, normal },
            { CssAttr::AttrTextAlign, left } });
    Report::CssSelector watermark;
    watermark.Class(Report::CssDefaultStyles::CLASS_WATERMARK());
    AddRule(sheet, watermark,
        { { CssAttr::AttrFontWeight, Report::CssFontWeigth::BOLD() },
            { CssAttr::AttrColor, "#EEEEEE" },
            { CssAttr::AttrTextAlign, Report::CssAlign::STR_CENTER() },
            { CssAttr::AttrDisplay, Report::CssDisplay::STR_INLINE() } });
    AddRule(sheet, ".reset-counter-page", { { CssAttr::AttrCounterReset, "page" } });
    AddRule(sheet, "table",
        { { CssAttr::AttrBackgroundColor, "#ffffff" }, { CssAttr::AttrWidth, "100%" } });
    AddRule(sheet, "table.tableRegistri thead td.thead-row",
        { { CssAttr::AttrBackgroundColor, "#666666" }, { CssAttr::AttrColor, "white" },
            { CssAttr::AttrFontWeight, bold } });
    AddRule(sheet, "table.tableRegistri thead td.thead-firstrow",
        { { CssAttr::AttrBorderBottom, black1 }, { CssAttr::AttrColor, "black" },
            { CssAttr::AttrPaddingTop, "5px" }, { CssAttr::AttrPaddingBottom, "3px" } });
    // The title sits in a paragraph inside the first heading row, so its size is set on the p;
    // there it wins over the 8px that the td rule gives the cell.
    const auto titleParagraph = [&](const char* s) {
        AddRule(sheet, s,
            { { CssAttr::AttrFontWeight, bold }, { CssAttr::AttrFontSize, "10" },
                { CssAttr::AttrTextAlign, left } });
    };
    titleParagraph("table.tableRegistri thead td.thead-firstrow p");
    AddRule(sheet, "table.tableRegistri thead td.thead-lastrow",
        { { CssAttr::AttrBackgroundColor, "#666666" }, { CssAttr::AttrColor, "white" },
            { CssAttr::AttrFontWeight, bold }, { CssAttr::AttrBorderBottom, black1 } });
    // Sets nothing: odd rows keep the table's white, and the even rows are shaded to alternate
    // with them.
    AddRule(sheet, "table.tableRegistri tr.odd td", {});
    AddRule(
        sheet, "table.tableRegistri tr.even td", { { CssAttr::AttrBackgroundColor, "#dddddd" } });
    AddRule(sheet, "table.tableRegistri tr.total td",
        { { CssAttr::AttrFontWeight, bold }, { CssAttr::AttrBorderBottom, black1 } });
    // Totals and receipts tables share one look.
    const auto boxed = [&](const QString& t) {
        // The selectors are put together for each table name, as "table.tableRegistriTotali" plus
        // " td". The temporary QByteArray lives until the end of the AddRule statement, so the
        // pointer from constData is valid during the call but must not be kept.
        const QByteArray table = t.toLatin1();
        AddRule(sheet, QByteArray(table + " td").constData(), { { CssAttr::AttrBorder, black1 } });
        AddRule(sheet, QByteArray(table + " thead td.thead-row").constData(),
            { { CssAttr::AttrBackgroundColor, "#dddddd" }, { CssAttr::AttrFontWeight, bold } });
        // In CSS, border sets all four sides, so it has to come before border-bottom: first the
        // box given by the td rule is removed, then the line under the title is drawn.
        AddRule(sheet, QByteArray(table + " thead td.thead-firstrow").constData(),
            { { CssAttr::AttrBorder, "0px" }, { CssAttr::AttrBorderBottom, black1 },
                { CssAttr::AttrPaddingTop, "5px" }, { CssAttr::AttrPaddingBottom, "3px" } });
        titleParagraph(QByteArray(table + " thead td.thead-firstrow p").constData());
        AddRule(sheet, QByteArray(table + " thead td.thead-lastrow").constData(),
            { { CssAttr::AttrBorderBottom, black1 } });
        AddRule(sheet, QByteArray(table + " tr.total td").constData(),
            { { CssAttr::AttrFontWeight, bold } });
    };
    boxed(QStringLiteral("table.tableRegistriTotali"));
    boxed(QStringLiteral("table.tableRegistriCorrispettivi"));
    AddRule(sheet, "table.tableRegistriLiquidazione thead td.thead-firstrow",
        { { CssAttr::AttrPaddingTop, "5px" }, { CssAttr::AttrPaddingBottom, "3px" } });
    titleParagraph("table.tableRegistriLiquidazione thead td.thead-firstrow p");
    AddRule(sheet, "table.tableRegistriLiquidazione td.titlerowstyle1",
        { { CssAttr::AttrBackgroundColor, "#dddddd" }, { CssAttr::AttrFontWeight, bold } });
    AddRule(sheet, "table.tableRegistriLiquidazione td.titlerowstyle2",
        { { CssAttr::AttrFontWeight, bold } });
    // This second table is narrower than the full width given to table, and marks its start and
    // end with lines above tr.firstrow and below tr.lastrow instead of boxing the cells.
    AddRule(sheet, "table.tableRegistriLiquidazione2",
        { { CssAttr::AttrWidth, "70%" }, { CssAttr::AttrTextAlign, "center" } });
    AddRule(sheet, "table.tableRegistriLiquidazione2 tr.firstrow",
        { { CssAttr::AttrBorderTop, black1 } });
    AddRule(sheet, "table.tableRegistriLiquidazione2 tr.lastrow",
        { { CssAttr::AttrBorderBottom, black1 } });
    AddRule(sheet, "table.tableRegistriLiquidazione2 thead td.thead-firstrow",
        { { CssAttr::AttrPaddingTop, "5px" }, { CssAttr::AttrPaddingBottom, "3px" } });
    titleParagraph("table.tableRegistriLiquidazione2 thead td.thead-firstrow p");
    AddRule(sheet, "table.tableRegistriLiquidazione2 td.titlerowstyle1",
        { { CssAttr::AttrBorderBottom, black1 }, { CssAttr::AttrBorderTop, black1 },
            { CssAttr::AttrFontWeight, bold } });
    AddRule(sheet, "table.tableCFDettaglio thead td.thead-firstrow",
        { { CssAttr::AttrBorder, "0px" }, { CssAttr::AttrPaddingTop, "5px" },
            { CssAttr::AttrPaddingBottom, "3px" } });
    titleParagraph("table.tableCFDettaglio thead td.thead-firstrow p");
    AddRule(sheet, "table.tableCFDettaglio td.titlerowstyle1",
        { { CssAttr::AttrBackgroundColor, "#dddddd" }, { CssAttr::AttrFontWeight, bold } });
    AddRule(sheet, "table.tableCFDettaglio td.name",
        { { CssAttr::AttrBorderTop, "1px solid grey" }, { CssAttr::AttrPaddingTop, "5px" },
            { CssAttr::AttrFontSize, "10" }, { CssAttr::AttrFontWeight, bold } });
    AddRule(sheet, "table.tableCFTotali td", { { CssAttr::AttrBorder, "1px solid grey" } });
    AddRule(sheet, "table.tableCFTotali thead td",
        { { CssAttr::AttrFontStyle, "italic" }, { CssAttr::AttrFontWeight, bold } });
    // These cells match the thead td rule too, so they keep its italic and bold but drop the grey
    // box.
    AddRule(sheet, "table.tableCFTotali thead td.thead-firstrow",
        { { CssAttr::AttrBorder, "0px" }, { CssAttr::AttrPaddingTop, "5px" },
            { CssAttr::AttrPaddingBottom, "3px" } });
    titleParagraph("table.tableCFTotali thead td.thead-firstrow p");
    // Emphasis rises from L3 in normal weight over L2 in bold to L1, bold between 2px lines. The
    // selectors are more specific than the table's plain td rule, so the L1 lines replace its 1px
    // ones above and below.
    AddRule(sheet, "table.tableCFTotali tr.L3 td", { { CssAttr::AttrFontWeight, normal } });
    AddRule(sheet, "table.tableCFTotali tr.L2 td", { { CssAttr::AttrFontWeight, bold } });
    AddRule(sheet, "table.tableCFTotali tr.L1 td",
        { { CssAttr::AttrBorderBottom, "2px solid grey" },
            { CssAttr::AttrBorderTop, "2px solid grey" }, { CssAttr::AttrFontWeight, bold },
            { CssAttr::AttrPaddingBottom, "0.3em" }, { CssAttr::AttrPaddingTop, "0.3em" } });
    // Applies to cells of all the tables. By CSS specificity the longer selectors above still win,
    // so td.name keeps its size 10 although this rule comes later.
    AddRule(
        sheet, "td", { { CssAttr::AttrFontSize, "8px" }, { CssAttr::AttrVerticalAlign, "top" } });
    AddRule(sheet, "td.description", { { CssAttr::AttrTextAlign, left } });
    AddRule(sheet, "td.descriptionRight", { { CssAttr::AttrTextAlign, "right" } });
    AddRule(sheet, "td.date", { { CssAttr::AttrTextAlign, "right" } });
    // StampaImporto gives its cells the amount class, so they are aligned right here; ApplyStyle
    // has no rule for the negative and zero classes it may add.
    for (const char* s : { "td.number", "td.amount" })
        AddRule(sheet, s,
            { { CssAttr::AttrPaddingLeft, "0.5em" }, { CssAttr::AttrTextAlign, "right" } });
    AddRule(sheet, "tr.total", { { CssAttr::AttrFontWeight, bold } });
}

QString ReportIvaItalia_StampaDefinitiva_Stile::GetName() const
{
    return QStringLiteral("ReportIvaItalia_StampaDefinitiva_Stile");
}

void ReportIvaItalia_StampaDefinitiva_Stile::ApplyStyle(Report::CssStyleSheet& sheet) const
{
    // The call names the base class so that the shared rules go in first; without it the final
    // print would get only the page rule from here.
    ReportIvaItalia_Stile::ApplyStyle(sheet);
    AddRule(sheet, "@page", { { CssAttr::AttrFillEmptyArea, "dash 0.5 black" } });
}
