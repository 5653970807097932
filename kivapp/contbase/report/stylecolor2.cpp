/*
 * Colours column headings, groups and totals from two parameters, one for text and lines and one
 * for the background. The line styles are fixed texts to which only the colour is joined.
 * ApplyStyle has StyleBuilder write the base rules first, so an equal selector added here replaces
 * the attributes it names and leaves the others alone.
 */
#include "kivapp/contbase/report/stylecolor2.h"

#include "report/css/cssattr.h"
#include "report/css/cssstylesheet.h"

#include <QCoreApplication>

using Report::CssAttr;

namespace {

// StyleColor1 uses the same numbers with other meanings, so an id says something only together
// with its style class.
constexpr int textAndBorderColor = 1;
constexpr int backgroundColor = 2;

} // namespace

StyleColor2::StyleColor2()
{
    AddParam(textAndBorderColor, StyleText::GROUPS_TOTALS_COLOR_TEXT_BORDER, ParamStyle::ParamColor,
        QStringLiteral("#0066CC"));
    AddParam(backgroundColor, StyleText::GROUPS_TOTALS_COLOR_BACKGROUND, ParamStyle::ParamColor,
        QStringLiteral("#E0EFF6"));
}

QString StyleColor2::GetName() const
{
    return QCoreApplication::translate("StyleColor2", "Corvalle (Highlighted groups)");
}

void StyleColor2::ApplyStyle(Report::CssStyleSheet& sheet) const
{
    const QString color = GetParamValue(textAndBorderColor);
    const QString background = GetParamValue(backgroundColor);

    StyleBuilder::ApplyStyle(sheet);
    // As in StyleColor1, the smaller size does not reach the title page, where the heavier
    // "div.title" rules keep 18pt to 14pt.
    AddRule(sheet, ".header1", { { CssAttr::AttrFontSize, "11pt" } });
    AddRule(sheet, ".header2", { { CssAttr::AttrFontSize, "11pt" } });
    AddRule(sheet, ".header3", { { CssAttr::AttrFontSize, "11pt" } });
    AddRule(sheet, ".header4", { { CssAttr::AttrFontSize, "11pt" } });
    AddRule(sheet, "phead", { { CssAttr::AttrBorderBottom, "0px" } });
    // StyleBuilder draws no line above the page footer, so this acts against one set elsewhere,
    // such as in the user's inline text.
    AddRule(sheet, "pfoot", { { CssAttr::AttrBorderTop, "0px" } });
    AddRule(sheet, "thead td",
        { { CssAttr::AttrBorderBottom, QLatin1String("1px solid ") + color },
            { CssAttr::AttrColor, color }, { CssAttr::AttrFontWeight, "bold" } });
    // The first of two header rows keeps no line.
    AddRule(sheet, "thead td.thead-firstrow",
        { { CssAttr::AttrBorderBottom, "0px" }, { CssAttr::AttrColor, color },
            { CssAttr::AttrFontWeight, "bold" } });
    // The dotted line is left to ordinary cells: header cells, groups with children and level 1
    // groups match heavier rules with a border of their own.
    AddRule(sheet, "td", { { CssAttr::AttrBorderBottom, "1px dotted silver" } });
    AddRule(sheet, "tr.account td", { { CssAttr::AttrPaddingLeft, "0.5em" } });
    AddRule(sheet, "tr.group td", { { CssAttr::AttrPaddingLeft, "0.5em" } });
    AddRule(sheet, "tr.group.has-childs td",
        { { CssAttr::AttrBackgroundColor, background },
            { CssAttr::AttrBorderBottom, QLatin1String("solid 1px ") + color },
            { CssAttr::AttrColor, color }, { CssAttr::AttrFontWeight, "bold" },
            { CssAttr::AttrPaddingBottom, "0.2em" }, { CssAttr::AttrPaddingLeft, "0em" },
            { CssAttr::AttrPaddingTop, "0.2em" } });
    // Gives level 1 groups without children the look of the has-childs rule; otherwise they would
    // keep the dotted line and have no background. The left padding is left out on purpose of
    // neither rule's weight: such groups stay at 0.5em, and those with children keep their 0em.
    AddRule(sheet, "tr.group.level1 td",
        { { CssAttr::AttrBackgroundColor, background },
            { CssAttr::AttrBorderBottom, QLatin1String("1px solid ") + color },
            { CssAttr::AttrColor, color }, { CssAttr::AttrFontWeight, "bold" },
            { CssAttr::AttrPaddingBottom, "0.2em" }, { CssAttr::AttrPaddingTop, "0.2em" } });
}
