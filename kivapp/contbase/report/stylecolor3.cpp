/*
 * Draws a box around tables and a dotted grid between cells, shades the header and the balance
 * column and closes the totals with a double line. The two shades are parameters, while lines and
 * indents are fixed. After the base rules, ApplyStyle goes from the table through its cells to the
 * level 1 groups, where heavier selectors break out of the grid.
 */
#include "kivapp/contbase/report/stylecolor3.h"

#include "report/css/cssattr.h"
#include "report/css/cssstylesheet.h"

#include <QCoreApplication>

using Report::CssAttr;

namespace {

constexpr int headerBackground = 1;
constexpr int balanceBackground = 2;

} // namespace

StyleColor3::StyleColor3()
{
    AddParam(headerBackground, StyleText::HEADER_COLOR_BACKGROUND, ParamStyle::ParamColor,
        QStringLiteral("#D5DDF3"));
    AddParam(balanceBackground, StyleText::COLUMN_BALANCE_COLOR_BACKGROUND, ParamStyle::ParamColor,
        QStringLiteral("#CCCCCC"));
}

QString StyleColor3::GetName() const
{
    return QCoreApplication::translate("StyleColor3", "Paris (Box & Grid)");
}

void StyleColor3::ApplyStyle(Report::CssStyleSheet& sheet) const
{
    const QString header = GetParamValue(headerBackground);
    const QString balance = GetParamValue(balanceBackground);

    StyleBuilder::ApplyStyle(sheet);
    // The base rule for tables still supplies what is not named here, so the top margin of 2em and
    // the width of 100% remain.
    AddRule(sheet, "table",
        { { CssAttr::AttrBorder, "solid black 1pt" }, { CssAttr::AttrMarginBottom, "2em" } });
    // The bottom line follows the box, so it overrides the box's bottom side.
    AddRule(sheet, "thead td",
        { { CssAttr::AttrFontWeight, "bold" }, { CssAttr::AttrBorder, "solid black 1pt" },
            { CssAttr::AttrBorderBottom, "solid black 2pt" },
            { CssAttr::AttrBackgroundColor, header } });
    // The shade lies on the column, behind its cells, so in CSS a cell with a background of its
    // own covers it, as the header cells do.
    AddRule(sheet, "col.balance", { { CssAttr::AttrBackgroundColor, balance } });
    // Padding covers all four sides and so replaces the 0.5em right and 0.1em bottom of the base
    // "td" rule. The base rule for "td.amount" weighs more, so amounts keep 0.5em on the left and
    // get 0.2em elsewhere.
    AddRule(sheet, "td",
        { { CssAttr::AttrBorder, "dotted black 0.25pt" }, { CssAttr::AttrPadding, "0.2em" } });
    AddRule(sheet, "div.foreign", { { CssAttr::AttrFontStyle, "italic" } });
    AddRule(sheet, "tr.group", { { CssAttr::AttrFontWeight, "bold" } });
    AddRule(sheet, "tr.group td", { { CssAttr::AttrBorder, "dotted black 0.25pt" } });
    // One more em for each level from 3 to 9; levels 1 and 2 get none.
    AddRule(sheet, "tr.level3 td.description", { { CssAttr::AttrPaddingLeft, "1em" } });
    // The indent in em is the level minus 2: level 4 gives 2em, level 9 gives 7em. A deeper level
    // would match none of these rules and keep the cell padding of 0.2em.
    AddRule(sheet, "tr.level4 td.description", { { CssAttr::AttrPaddingLeft, "2em" } });
    AddRule(sheet, "tr.level5 td.description", { { CssAttr::AttrPaddingLeft, "3em" } });
    AddRule(sheet, "tr.level6 td.description", { { CssAttr::AttrPaddingLeft, "4em" } });
    AddRule(sheet, "tr.level7 td.description", { { CssAttr::AttrPaddingLeft, "5em" } });
    AddRule(sheet, "tr.level8 td.description", { { CssAttr::AttrPaddingLeft, "6em" } });
    AddRule(sheet, "tr.level9 td.description", { { CssAttr::AttrPaddingLeft, "7em" } });
    AddRule(sheet, "tr.group.level1 td", { { CssAttr::AttrBorder, "dotted black 0.25pt" } });
    // One class more than the grid rule for level 1 groups, here and in the two rules that follow.
    // They name only top and bottom, so the sides of these cells stay dotted.
    AddRule(sheet, "tr.group.level1 td.balance",
        { { CssAttr::AttrBorderTop, "solid black 1pt" },
            { CssAttr::AttrBorderBottom, "double black 1pt" } });
    AddRule(sheet, "tr.group.level1 td.previous",
        { { CssAttr::AttrBorderTop, "solid black 1pt" },
            { CssAttr::AttrBorderBottom, "double black 1pt" } });
    AddRule(sheet, "tr.group.level1 td.budget",
        { { CssAttr::AttrBorderTop, "solid black 1pt" },
            { CssAttr::AttrBorderBottom, "double black 1pt" } });
}
