/*
 * Sets groups and totals apart by bold text, spacing and underlines and adds no colour. It
 * registers no parameters of its own, so only those of StyleBuilder apply. ApplyStyle writes the
 * base rules first and then its own.
 */
#include "kivapp/contbase/report/styledefault.h"

#include "report/css/cssattr.h"
#include "report/css/cssstylesheet.h"

#include <QCoreApplication>

using Report::CssAttr;

StyleDefault::StyleDefault() = default;

QString StyleDefault::GetName() const
{
    return QCoreApplication::translate("StyleDefault", "Shangai (Black & White)");
}

void StyleDefault::ApplyStyle(Report::CssStyleSheet& sheet) const
{
    StyleBuilder::ApplyStyle(sheet);
    AddRule(sheet, "phead", { { CssAttr::AttrBorderBottom, "0px" } });
    AddRule(sheet, "pfoot", { { CssAttr::AttrBorderTop, "0px" } });
    AddRule(sheet, "thead td",
        { { CssAttr::AttrFontWeight, "bold" }, { CssAttr::AttrPaddingBottom, "1em" },
            { CssAttr::AttrPaddingTop, "0.5em" } });
    // The base rules already align amounts to the right; repeated after the user's inline text,
    // the rule also wins over an inline one for "td.amount".
    AddRule(sheet, "td.amount", { { CssAttr::AttrTextAlign, "right" } });
    AddRule(sheet, "tr.group td",
        { { CssAttr::AttrFontWeight, "bold" }, { CssAttr::AttrPaddingBottom, "0.3em" },
            { CssAttr::AttrPaddingTop, "0.3em" } });
    // Removes the 0.3em above a first group. A level 1 group gets 1.0em all the same, because its
    // rule has equal weight and comes later.
    AddRule(sheet, "tr.group.first td", { { CssAttr::AttrPaddingTop, "0em" } });
    AddRule(sheet, "tr.group td.percentage", { { CssAttr::AttrTextDecoration, "none" } });
    AddRule(sheet, "tr.group.level1 td",
        { { CssAttr::AttrFontWeight, "bold" }, { CssAttr::AttrPaddingBottom, "1.0em" },
            { CssAttr::AttrPaddingTop, "1.0em" }, { CssAttr::AttrTextDecoration, "underline" } });
    // The percentage rule for all groups weighs no more than the level 1 rule and stands before
    // it, so it cannot stop the underline there. This one has a further class and does.
    AddRule(sheet, "tr.group.level1 td.percentage", { { CssAttr::AttrTextDecoration, "none" } });
    AddRule(sheet, "tr.group.level1 td.previous", {});
    AddRule(sheet, ".profit td",
        { { CssAttr::AttrFontWeight, "bold" }, { CssAttr::AttrPaddingBottom, "1.0em" },
            { CssAttr::AttrPaddingTop, "1.0em" }, { CssAttr::AttrTextDecoration, "underline" } });
    AddRule(sheet, ".profit td.percentage", { { CssAttr::AttrTextDecoration, "none" } });
}
