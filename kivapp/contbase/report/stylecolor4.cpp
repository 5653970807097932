/*
 * Tints amount columns and group rows and draws the lines in colours that are parameters. The
 * constructor registers the colours and one border style, and ApplyStyle joins them into border
 * values before it has StyleBuilder write the base rules. Column tints and cell backgrounds then
 * work in layers: a colour on a col element shows only where no cell rule sets a background, and
 * among cell rules the heavier selector wins.
 */
#include "kivapp/contbase/report/stylecolor4.h"

#include "report/css/cssattr.h"
#include "report/css/cssstylesheet.h"

#include <QCoreApplication>

using Report::CssAttr;

namespace {

// The ids 1 to 5 hold colours and 200 a border style; none of them meets an id of StyleBuilder.
constexpr int textAndBorderColor = 1;
constexpr int amountBackground = 2;
constexpr int accountsBorderColor = 3;
constexpr int groupsBackground = 4;
constexpr int totalsBackground = 5;
constexpr int accountsBorderBottom = 200;

} // namespace

StyleColor4::StyleColor4()
{
    AddParam(textAndBorderColor, StyleText::REPORT_COLOR_TEXT_BORDER, ParamStyle::ParamColor,
        QStringLiteral("#000066"));
    AddParam(amountBackground, StyleText::COLUMN_AMOUNT_COLOR_BACKGROUND, ParamStyle::ParamColor,
        QStringLiteral("#FFFFCC"));
    AddParam(accountsBorderColor, StyleText::ACCOUNTS_COLOR_BORDER_BOTTOM, ParamStyle::ParamColor,
        QStringLiteral("#DDDDDD"));
    AddParam(groupsBackground, StyleText::GROUPS_COLOR_BACKGROUND, ParamStyle::ParamColor,
        QStringLiteral("#E0EFF6"));
    AddParam(totalsBackground, StyleText::TOTALS_COLOR_BACKGROUND, ParamStyle::ParamColor,
        QStringLiteral("#E3DDC3"));
    AddParam(accountsBorderBottom, StyleText::ACCOUNTS_BORDER_BOTTOM, ParamStyle::ParamBorderStyle,
        QLatin1String(BORDERSTYLE_SOLID_1PX));
}

QString StyleColor4::GetName() const
{
    return QCoreApplication::translate("StyleColor4", "Berlin (Coloured columns)");
}

void StyleColor4::ApplyStyle(Report::CssStyleSheet& sheet) const
{
    const QString color = GetParamValue(textAndBorderColor);
    const QString amount = GetParamValue(amountBackground);
    // Style and colour of the line under ordinary cells are two separate parameters, joined here
    // with a blank between them; the default value ends in " #DDDDDD".
    const QString accountsBorder = GetParamValue(accountsBorderBottom) + QLatin1Char(' ')
        + GetParamValue(accountsBorderColor);
    const QString groups = GetParamValue(groupsBackground);
    const QString totals = GetParamValue(totalsBackground);
    // Shared by the header cells and the level 1 groups, so both lines follow the same colour
    // parameter as the text.
    const QString doubleLine = QLatin1String("double ") + color;

    StyleBuilder::ApplyStyle(sheet);
    // White hides the column tints behind the header cells. A header cell of class amount still
    // takes the amount colour, since "td.amount" weighs more than "thead td".
    AddRule(sheet, "thead td",
        { { CssAttr::AttrBackgroundColor, "white" }, { CssAttr::AttrBorderBottom, doubleLine },
            { CssAttr::AttrFontWeight, "bold" }, { CssAttr::AttrPaddingLeft, "0.2em" },
            { CssAttr::AttrPaddingRight, "0.2em" }, { CssAttr::AttrPaddingTop, "0.2em" },
            { CssAttr::AttrPaddingBottom, "0.2em" } });
    // A class more than "thead td", so the double line is missing under the account number and, by
    // the next rule, under the description.
    AddRule(sheet, "thead td.accountnr", { { CssAttr::AttrBorderBottom, "solid 0px" } });
    AddRule(sheet, "thead td.description", { { CssAttr::AttrBorderBottom, "solid 0px" } });
    // A tint on the column also reaches cells without the amount class, as long as no rule gives
    // them a background of their own.
    AddRule(sheet, "col.actual-amount", { { CssAttr::AttrBackgroundColor, amount } });
    AddRule(sheet, "col.actual-perc", { { CssAttr::AttrBackgroundColor, amount } });
    AddRule(sheet, "col.budget-amount", { { CssAttr::AttrBackgroundColor, amount } });
    AddRule(sheet, "col.budget-perc", { { CssAttr::AttrBackgroundColor, amount } });
    // Weighs less than "td.red" of the base rules, so cells marked red keep their colour unless a
    // group rule below sets another. The line does not reach the header either, as "thead td" is
    // heavier.
    AddRule(sheet, "td",
        { { CssAttr::AttrColor, color }, { CssAttr::AttrPaddingLeft, "0.2em" },
            { CssAttr::AttrPaddingRight, "0.2em" },
            { CssAttr::AttrBorderBottom, accountsBorder } });
    AddRule(sheet, "td.amount", { { CssAttr::AttrBackgroundColor, amount } });
    AddRule(sheet, "col.actual", { { CssAttr::AttrBackgroundColor, amount } });
    AddRule(sheet, "col.percentage", { { CssAttr::AttrBackgroundColor, amount } });
    AddRule(sheet, "tr.account td.amount", { { CssAttr::AttrBackgroundColor, amount } });
    // Three classes outweigh the two of the level 1 and has-childs rules, so profit amounts keep
    // the amount colour although those rules come later with backgrounds of their own. The other
    // cells of such a row take theirs.
    AddRule(sheet, "tr.group.profit td.amount", { { CssAttr::AttrBackgroundColor, amount } });
    AddRule(sheet, "tr.group.level1 td",
        { { CssAttr::AttrBackgroundColor, totals }, { CssAttr::AttrBorderBottom, doubleLine },
            { CssAttr::AttrColor, color }, { CssAttr::AttrFontStyle, "italic" },
            { CssAttr::AttrFontWeight, "bold" }, { CssAttr::AttrPaddingBottom, "0.2em" },
            { CssAttr::AttrPaddingTop, "0.2em" } });
    AddRule(sheet, "tr.group.has-childs td",
        { { CssAttr::AttrBackgroundColor, groups },
            { CssAttr::AttrBorderBottom, QLatin1String("1px solid ") + color },
            { CssAttr::AttrColor, color }, { CssAttr::AttrFontStyle, "italic" },
            { CssAttr::AttrFontWeight, "bold" }, { CssAttr::AttrPaddingBottom, "0.2em" },
            { CssAttr::AttrPaddingTop, "0.2em" } });
}
