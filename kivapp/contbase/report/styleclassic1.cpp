/*
 * Adds ruled totals to the base sheet, building each border value from a parameter and the fixed
 * colour black. The constructor registers the border parameters under the ids that ApplyStyle
 * reads back. The base rules go in first, so the rules here win wherever the weight is equal.
 */
#include "kivapp/contbase/report/styleclassic1.h"

#include "report/css/cssattr.h"
#include "report/css/cssstylesheet.h"

#include <QCoreApplication>

using Report::CssAttr;

namespace {

// These ids share one number space with those of StyleBuilder and must stay clear of them. In
// other styles the same numbers mean other things: 200 is the line under all cells in StyleColor1.
constexpr int groupsBorderBottom = 200;
constexpr int totalsBorderBottom = 201;
constexpr int groupsBorderTop = 300;
constexpr int totalsBorderTop = 301;

} // namespace

StyleClassic1::StyleClassic1()
{
    AddParam(groupsBorderTop, StyleText::GROUPS_BORDER_TOP, ParamStyle::ParamBorderStyle,
        QLatin1String(BORDERSTYLE_SOLID_1PX));
    AddParam(groupsBorderBottom, StyleText::GROUPS_BORDER_BOTTOM, ParamStyle::ParamBorderStyle,
        QLatin1String(BORDERSTYLE_SOLID_1PX));
    AddParam(totalsBorderTop, StyleText::TOTALS_BORDER_TOP, ParamStyle::ParamBorderStyle,
        QLatin1String(BORDERSTYLE_SOLID_1PX));
    AddParam(totalsBorderBottom, StyleText::TOTALS_BORDER_BOTTOM, ParamStyle::ParamBorderStyle,
        QLatin1String(BORDERSTYLE_DOUBLE));
}

QString StyleClassic1::GetName() const
{
    return QCoreApplication::translate("StyleClassic1", "London (Double underlined totals)");
}

void StyleClassic1::ApplyStyle(Report::CssStyleSheet& sheet) const
{
    // The leading blank keeps the colour apart from the border style in front of it; without it
    // the two would run together into one word.
    const QString black = QStringLiteral(" black");
    const QString groupsTop = GetParamValue(groupsBorderTop) + black;
    const QString groupsBottom = GetParamValue(groupsBorderBottom) + black;
    const QString totalsTop = GetParamValue(totalsBorderTop) + black;
    const QString totalsBottom = GetParamValue(totalsBorderBottom) + black;

    StyleBuilder::ApplyStyle(sheet);
    AddRule(sheet, "thead td",
        { { CssAttr::AttrFontWeight, "bold" }, { CssAttr::AttrMarginBottom, "1em" },
            { CssAttr::AttrPaddingTop, "0.5em" } });
    AddRule(sheet, "tr.group.has-childs td", { { CssAttr::AttrFontWeight, "bold" } });
    AddRule(sheet, "tr.group.has-childs td.amount",
        { { CssAttr::AttrBorderBottom, groupsBottom }, { CssAttr::AttrBorderTop, groupsTop } });
    // The next two rules carry one class more and switch the underline off, so it stays only on
    // level 1 rows that are neither account nor group.
    AddRule(sheet, "tr.level1 td.description", { { CssAttr::AttrTextDecoration, "underline" } });
    AddRule(sheet, "tr.account.level1 td.description", { { CssAttr::AttrTextDecoration, "none" } });
    AddRule(sheet, "tr.group.level1 td.description", { { CssAttr::AttrTextDecoration, "none" } });
    // Has the same weight as the has-childs rule for amounts, three classes each, so for a level 1
    // group with children the order decides. Placed before that rule, the totals lines would give
    // way to the group lines.
    AddRule(sheet, "tr.group.level1 td.amount",
        { { CssAttr::AttrBorderBottom, totalsBottom }, { CssAttr::AttrBorderTop, totalsTop } });
}
