/*
 * Adds a tinted table header, lines under the cells and separate lines for the totals to the base
 * sheet. One colour parameter serves both kinds of line: ApplyStyle joins it to each of the two
 * border parameters. The base rules are written first, and the ones added here then replace single
 * attributes by order or by weight.
 */
#include "kivapp/contbase/report/stylecolor1.h"

#include "report/css/cssattr.h"
#include "report/css/cssstylesheet.h"

#include <QCoreApplication>

using Report::CssAttr;

namespace {

// The ids 1 and 2 are free for a derived style because those of StyleBuilder start at 20.
constexpr int headerBackground = 1;
constexpr int borderColor = 2;
constexpr int cellsBorderBottom = 200;
constexpr int totalsBorderBottom = 201;

} // namespace

StyleColor1::StyleColor1()
{
    AddParam(cellsBorderBottom, StyleText::ACCOUNTS_GROUPS_BORDER_BOTTOM,
        ParamStyle::ParamBorderStyle, QLatin1String(BORDERSTYLE_SOLID_1PX));
    AddParam(totalsBorderBottom, StyleText::TOTALS_BORDER_BOTTOM, ParamStyle::ParamBorderStyle,
        QLatin1String(BORDERSTYLE_SOLID_2PX));
    AddParam(headerBackground, StyleText::HEADER_COLOR_BACKGROUND, ParamStyle::ParamColor,
        QStringLiteral("#E0EFF6"));
    AddParam(borderColor, StyleText::REPORT_COLOR_BORDER_BOTTOM, ParamStyle::ParamColor,
        QStringLiteral("#DDDDDD"));
}

QString StyleColor1::GetName() const
{
    return QCoreApplication::translate("StyleColor1", "New York (Highlighted headers)");
}

void StyleColor1::ApplyStyle(Report::CssStyleSheet& sheet) const
{
    const QString header = GetParamValue(headerBackground);
    const QString color = GetParamValue(borderColor);
    // The blank separates border style and colour; with the default colour the value ends in "
    // #DDDDDD".
    const QString cellsBottom = GetParamValue(cellsBorderBottom) + QLatin1Char(' ') + color;
    const QString totalsBottom = GetParamValue(totalsBorderBottom) + QLatin1Char(' ') + color;

    StyleBuilder::ApplyStyle(sheet);
    // Shrinks the headers outside the title page only: "div.title .header1" from the base rules
    // has a class more, so there the size stays 18pt.
    AddRule(sheet, ".header1", { { CssAttr::AttrFontSize, "11pt" } });
    AddRule(sheet, ".header2", { { CssAttr::AttrFontSize, "11pt" } });
    AddRule(sheet, ".header3", { { CssAttr::AttrFontSize, "11pt" } });
    AddRule(sheet, ".header4", { { CssAttr::AttrFontSize, "11pt" } });
    // Header cells match the plain "td" rule below as well, but "thead td" weighs more, so their
    // transparent line stays although that rule comes later.
    AddRule(sheet, "thead td",
        { { CssAttr::AttrBackgroundColor, header },
            { CssAttr::AttrBorderBottom, "solid 1px transparent" },
            { CssAttr::AttrFontWeight, "bold" }, { CssAttr::AttrPaddingBottom, "0.2em" },
            { CssAttr::AttrPaddingLeft, "0.5em" }, { CssAttr::AttrPaddingRight, "0.5em" },
            { CssAttr::AttrPaddingTop, "0.2em" } });
    AddRule(sheet, "td", { { CssAttr::AttrBorderBottom, cellsBottom } });
    AddRule(sheet, "tr.account td", { { CssAttr::AttrPaddingLeft, "0.5em" } });
    AddRule(sheet, "tr.group td", { { CssAttr::AttrPaddingLeft, "0.5em" } });
    // The further class outweighs "tr.group td", so groups with children move out to the left edge
    // while accounts and groups without children stay indented by 0.5em.
    AddRule(sheet, "tr.group.has-childs td",
        { { CssAttr::AttrFontWeight, "bold" }, { CssAttr::AttrPaddingLeft, "0em" } });
    AddRule(sheet, "tr.group.level1 td",
        { { CssAttr::AttrBorderBottom, totalsBottom }, { CssAttr::AttrFontWeight, "bold" } });
}
