/*
 * Turns report settings into CSS rules and writes them into a sheet that is passed in by reference
 * and changed in place. The constructor registers the parameters, ApplyStyle reads their values
 * through GetParamValue and adds rule after rule, and ApplyMargins writes the page geometry
 * separately. Both apply methods are const, so their result lies in the sheet alone. Order
 * matters: of two rules with equal weight that set the same attribute, the later one wins, which
 * is why the derived styles call this ApplyStyle first and add their own rules afterwards.
 */
#include "kivapp/contbase/report/stylebuilder.h"

#include "kivapp/contbase/report/stilireport.h"
#include "report/css/cssattr.h"
#include "report/css/cssdefaultstyles.h"
#include "report/css/cssselector.h"
#include "report/css/cssstylesheet.h"
#include "report/tabdati/reporttabdati.h"

#include <QCoreApplication>

using Report::CssAttr;
using Report::CssSelector;

namespace {

// Stored reports read these lengths back in any locale: "%g" with six
// significant digits and a point, then "mm" and a blank.
QString millimetres(double mm)
{
    // The blank at the end lets callers join several lengths by plain concatenation.
    // QString::number ignores the locale, so 12.5 gives "12.5mm " even where a comma is the
    // decimal sign, and 0 gives "0mm ".
    return QString::number(mm, 'g', 6) + QLatin1String("mm ");
}

} // namespace

// Runs before the constructor of a derived style, so these ids are already taken when that one
// adds its own: a derived id must differ from 20, 21, 50, 100, 500 and 700.
StyleBuilder::StyleBuilder()
{
    AddParam(PARAM_FONT, StyleText::REPORT_FONT, ParamStyle::ParamFontFamily,
        QLatin1String(FONTFAMILY_ARIAL));
    AddParam(PARAM_HEADER_ALIGNMENT, StyleText::REPORT_HEADER_ALIGNMENT, ParamStyle::ParamAlignment,
        QLatin1String(ALIGNMENT_LEFT));
    // Both texts start out empty, which ApplyStyle takes as nothing to do: no option is found and
    // no inline text is parsed.
    AddParam(PARAM_OPTIONS, StyleText::OPTIONS, ParamStyle::ParamText, QString());
    AddParam(PARAM_INLINE_STYLE, StyleText::INLINE_STYLE, ParamStyle::ParamText, QString());
    AddParam(PARAM_GROUPS_HEADERS_COLOR_TEXT, StyleText::GROUPS_HEADERS_COLOR_TEXT,
        ParamStyle::ParamColor, QString());
    AddParam(PARAM_GROUPS_HEADERS_COLOR_BACKGROUND, StyleText::GROUPS_HEADERS_COLOR_BACKGROUND,
        ParamStyle::ParamColor, QString());
}

QString StyleBuilder::GetName() const
{
    // The context and the English text together are the lookup key, and the English text is what
    // comes back when no translation is found. Changing either string detaches the existing
    // translations. The lookup runs at each call, so the name follows the translators installed at
    // that moment.
    return QCoreApplication::translate("StyleBuilder", "No style");
}

// The built-in rules of ApplyStyle set no margin on phead or pfoot, so the two methods complement
// each other. Inline text can set the same attributes; at equal weight the order of the two calls
// then decides.
void StyleBuilder::ApplyMargins(Report::CssStyleSheet& sheet, MarginiStampa margins) const
{
    // CSS reads four margin lengths clockwise from the top, so this order is fixed. The binding
    // always widens the left side: margins of 10, 15, 12 and 20 with a binding of 5 give "10mm
    // 15mm 12mm 25mm ".
    const QString page = millimetres(margins.MarginTop()) + millimetres(margins.MarginRight())
        + millimetres(margins.MarginBottom())
        + millimetres(margins.MarginLeft() + margins.Rilegatura());
    AddRule(sheet, "@page", { { CssAttr::AttrMargin, page } });
    AddRule(sheet, "phead", { { CssAttr::AttrMarginBottom, millimetres(margins.Intestazione()) } });
    AddRule(sheet, "pfoot", { { CssAttr::AttrMarginTop, millimetres(margins.PieDiPagina()) } });
}

// Derived styles repeat selectors such as "thead td" to replace single attributes, and what they
// do not name stays in force from here. A selector renamed here must therefore be renamed there
// too, and a rule moved across the inline text changes whether the user can override it.
void StyleBuilder::ApplyStyle(Report::CssStyleSheet& sheet) const
{
    const QString font = GetParamValue(PARAM_FONT);
    const QString alignment = GetParamValue(PARAM_HEADER_ALIGNMENT);

    // Lengths in em build on this 10pt wherever no other font size applies: the 2em above a table
    // then come to 20pt.
    AddRule(
        sheet, "body", { { CssAttr::AttrFontFamily, font }, { CssAttr::AttrFontSize, "10pt" } });
    AddRule(sheet, CssSelector().Class(Report::CssDefaultStyles::CLASS_WATERMARK()),
        { { CssAttr::AttrFontSize, "16" }, { CssAttr::AttrFontWeight, "bold" },
            { CssAttr::AttrColor, "#DDDDDD" }, { CssAttr::AttrTextAlign, "center" },
            { CssAttr::AttrDisplay, "inline" } });
    // The page holding the cover page gets no page header and footer.
    AddRule(sheet, "div.cover-page", { { CssAttr::AttrPageClasses, "cover-page" } });
    // The page class in this selector is the value given to div.cover-page just above. If only one
    // of the two is renamed, header and footer show up on the cover page again.
    AddRule(sheet, "@page.cover-page phead", { { CssAttr::AttrDisplay, "none" } });
    AddRule(sheet, "@page.cover-page pfoot", { { CssAttr::AttrDisplay, "none" } });
    // StyleColor2 and StyleDefault take this line away again with a later "phead" rule of the same
    // weight.
    AddRule(sheet, "phead", { { CssAttr::AttrBorderBottom, "1pt solid black" } });
    // The three footer boxes side by side.
    AddRule(sheet,
        CssSelector()
            .El(QStringLiteral("pfoot"))
            .El()
            .Class(Report::ReportTabDati::CLASS_PFOOT_LEFTBOX()),
        { { CssAttr::AttrWidth, "33%" }, { CssAttr::AttrTextAlign, "left" },
            { CssAttr::AttrDisplay, "inline" } });
    // The middle box gets the odd percent, so that the widths fill the line exactly: 33 + 34 + 33
    // = 100.
    AddRule(sheet,
        CssSelector()
            .El(QStringLiteral("pfoot"))
            .El()
            .Class(Report::ReportTabDati::CLASS_PFOOT_DATETIME()),
        { { CssAttr::AttrWidth, "34%" }, { CssAttr::AttrTextAlign, "center" },
            { CssAttr::AttrDisplay, "inline" } });
    AddRule(sheet,
        CssSelector()
            .El(QStringLiteral("pfoot"))
            .El()
            .Class(Report::ReportTabDati::CLASS_PFOOT_PAGENR()),
        { { CssAttr::AttrWidth, "33%" }, { CssAttr::AttrTextAlign, "right" },
            { CssAttr::AttrDisplay, "inline" } });
    AddRule(sheet, "@page div.title", { { CssAttr::AttrMarginTop, "20em" } });
    // These weigh more than the plain headers below, so they win on the
    // title page; the alignment below applies there too.
    AddRule(sheet, "div.title .header1",
        { { CssAttr::AttrFontSize, "18pt" }, { CssAttr::AttrFontWeight, "bold" } });
    AddRule(sheet, "div.title .header2",
        { { CssAttr::AttrFontSize, "16pt" }, { CssAttr::AttrFontWeight, "bold" } });
    AddRule(sheet, "div.title .header3",
        { { CssAttr::AttrFontSize, "14pt" }, { CssAttr::AttrFontWeight, "normal" } });
    AddRule(sheet, "div.title .header4",
        { { CssAttr::AttrFontSize, "14pt" }, { CssAttr::AttrFontWeight, "normal" } });
    AddRule(sheet, ".header1",
        { { CssAttr::AttrFontSize, "16pt" }, { CssAttr::AttrFontWeight, "bold" },
            { CssAttr::AttrTextAlign, alignment } });
    AddRule(sheet, ".header2",
        { { CssAttr::AttrFontSize, "14pt" }, { CssAttr::AttrFontWeight, "bold" },
            { CssAttr::AttrTextAlign, alignment } });
    AddRule(sheet, ".header3",
        { { CssAttr::AttrFontSize, "12pt" }, { CssAttr::AttrFontWeight, "normal" },
            { CssAttr::AttrTextAlign, alignment } });
    AddRule(sheet, ".header4",
        { { CssAttr::AttrFontSize, "12pt" }, { CssAttr::AttrFontWeight, "normal" },
            { CssAttr::AttrTextAlign, alignment } });
    // Keeps a section header from standing alone at the foot of a page while its content starts on
    // the next.
    AddRule(sheet, ".sec-header", { { CssAttr::AttrPageBreakAfter, "avoid" } });
    AddRule(sheet,
        CssSelector()
            .El(QStringLiteral("div"))
            .El()
            .Class(QLatin1String(StiliReport::CLASS_SECTION_ADD_SPACES)),
        { { CssAttr::AttrMarginTop, "5em" } });
    AddRule(sheet, "div.section-title",
        { { CssAttr::AttrMarginTop, "5em" }, { CssAttr::AttrMarginLeft, "2em" } });
    AddRule(sheet, "div.section-title p", { { CssAttr::AttrMarginTop, "0.6em" } });
    AddRule(sheet, "div.section-note", { { CssAttr::AttrMarginTop, "2em" } });
    AddRule(sheet, "div.section-note .header", { { CssAttr::AttrMarginBottom, "0.5em" } });
    AddRule(sheet, "div.section-note p", { { CssAttr::AttrMarginTop, "0.5em" } });
    AddRule(sheet, "p.empty", { { CssAttr::AttrMarginBottom, "1em" } });
    AddRule(sheet, "table", { { CssAttr::AttrMarginTop, "2em" }, { CssAttr::AttrWidth, "100%" } });
    // This rule and the next tie a symbolic layout name to the table's section class; tables of
    // other sections get no layout name from them.
    AddRule(sheet,
        CssSelector()
            .El(QStringLiteral("table"))
            .Class(QLatin1String(StiliReport::CLASS_SECTION_BALANCE)),
        { { CssAttr::AttrLayoutSym, "layout-sym-bil" } });
    AddRule(sheet,
        CssSelector()
            .El(QStringLiteral("table"))
            .Class(QLatin1String(StiliReport::CLASS_SECTION_PROFITLOSS)),
        { { CssAttr::AttrLayoutSym, "layout-sym-ce" } });
    AddRule(sheet, ".theader1",
        { { CssAttr::AttrFontSize, "16pt" }, { CssAttr::AttrFontWeight, "bold" } });
    AddRule(sheet, ".theader2",
        { { CssAttr::AttrFontSize, "16pt" }, { CssAttr::AttrFontWeight, "bold" } });
    AddRule(sheet, ".theader3",
        { { CssAttr::AttrFontSize, "16pt" }, { CssAttr::AttrFontWeight, "bold" } });
    // Right is the general case for header cells. The description rule that follows carries a
    // class, so it weighs more and turns that column back to the left.
    AddRule(sheet, "thead td",
        { { CssAttr::AttrTextAlign, "right" }, { CssAttr::AttrVerticalAlign, "top" } });
    AddRule(sheet, "thead td.description", { { CssAttr::AttrTextAlign, "left" } });
    // Lists no attributes, so percentage header cells keep what "thead td" and "td.percentage"
    // give them.
    AddRule(sheet, "thead td.percentage", {});
    AddRule(sheet, "td",
        { { CssAttr::AttrPaddingRight, "0.5em" }, { CssAttr::AttrPaddingBottom, "0.1em" } });
    AddRule(sheet, "td.accountnr", { { CssAttr::AttrVerticalAlign, "baseline" } });
    // One class outweighs two element names, so a header cell of class amount takes
    // "baseline-lower" from here and not "top" from "thead td".
    AddRule(sheet, "td.amount",
        { { CssAttr::AttrPaddingLeft, "0.5em" }, { CssAttr::AttrTextAlign, "right" },
            { CssAttr::AttrVerticalAlign, "baseline-lower" } });
    AddRule(sheet, "div.foreign", { { CssAttr::AttrTextAlign, "right" } });
    AddRule(sheet, "td.percentage",
        { { CssAttr::AttrPaddingLeft, "0.5em" }, { CssAttr::AttrTextAlign, "right" },
            { CssAttr::AttrVerticalAlign, "baseline-lower" } });
    AddRule(sheet, "td.red", { { CssAttr::AttrColor, "red" } });
    // Empty colours leave the group headers their inherited colours.
    AddRule(sheet, ".group-header",
        { { CssAttr::AttrColor, GetParamValue(PARAM_GROUPS_HEADERS_COLOR_TEXT) },
            { CssAttr::AttrBackgroundColor,
                GetParamValue(PARAM_GROUPS_HEADERS_COLOR_BACKGROUND) } });
    // The user's rules come after the base rules but before the rest and
    // before every rule of a named style, which win at equal weight.
    const QString inlineStyle = GetParamValue(PARAM_INLINE_STYLE);
    // For example, an inline .header1 size of 20pt replaces the 16pt set above, but under
    // StyleColor1 it loses to the 11pt that style adds for .header1 later.
    if (!inlineStyle.isEmpty())
        sheet.Parse(inlineStyle);
    // Important, so it also removes the backgrounds of the named styles and
    // of the table style.
    if (GetParamValue(PARAM_OPTIONS).contains(QLatin1String("-nobackground")))
        AddRule(sheet, "* !important", { { CssAttr::AttrBackgroundColor, "transparent" } });
    AddRule(sheet, ".page-break", { { CssAttr::AttrPageBreakBefore, "always" } });
    sheet.AddStyle(
        CssSelector().El(QStringLiteral("col")).Class(Report::CssDefaultStyles::CLASS_AMOUNT()));
    AddRule(sheet,
        CssSelector()
            .El(QStringLiteral("thead"))
            .El(QStringLiteral("td"))
            .Class(QStringLiteral("period")),
        { { CssAttr::AttrLineBreakInside, "avoid" } });
    // Of the column rules here, only the one for descriptions asks for a flexible width.
    AddRule(sheet, "col.description", { { CssAttr::AttrFlexibleWidth, "always" } });
}
