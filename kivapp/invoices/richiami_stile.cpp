/*
 * Fills a CSS style sheet with a fixed table of rules for printed letters: page header and footer,
 * address block, titles and the invoice table. ApplyStyle first lets the base builder add its own
 * rules, then walks the table from top to bottom and hands the sheet one style object per entry.
 * The table is plain data made of string literals, so a further rule needs just another entry.
 * GetName returns a constant and depends on no state.
 */
#include "kivapp/invoices/richiami_stile.h"

#include "report/css/cssattr.h"
#include "report/css/cssstyle.h"
#include "report/css/cssstylesheet.h"

#include <initializer_list>
#include <utility>

using Report::CssAttr;

namespace {

// The initializer_list does not own its elements. Their storage lives as long as the array that is
// built from the braces, so a Regola copied out of ApplyStyle would point at dead memory.
struct Regola
{
    const char* selettore;
    std::initializer_list<std::pair<CssAttr::AttrId, const char*>> dichiarazioni;
};

} // namespace

void Richiami_Stile::ApplyStyle(Report::CssStyleSheet& sheet) const
{
    // In CSS the later of two equally specific rules wins, so the base rules go in first and those
    // of the table after them.
    StyleBuilder::ApplyStyle(sheet);
    using A = CssAttr;
    // General selectors and narrower ones are meant to combine. A heading cell of class date
    // matches "thead td" for the border and bold text, and "thead td.date" for size, indent and
    // alignment.
    const Regola regole[] = {
        { "body", { { A::AttrFontFamily, "verdana,arial,helvetica" }, { A::AttrFontSize, "10" } } },
        { "phead", { { A::AttrBorderBottom, "0px" } } },
        { "phead.table.header",
            { { A::AttrBorderBottom, "0px" }, { A::AttrPaddingBottom, "2em" } } },
        { "pfoot", { { A::AttrBorderTop, "0px" } } },
        { "table", { { A::AttrWidth, "auto" } } },
        { "table.header", { { A::AttrWidth, "100%" } } },
        { "td.header_left", { { A::AttrTextAlign, "left" } } },
        { "td.header_right", { { A::AttrTextAlign, "right" } } },
        { ".header1", { { A::AttrFontSize, "14" }, { A::AttrFontWeight, "bold" } } },
        { ".header2", { { A::AttrFontSize, "11" } } },
        { ".header3", { { A::AttrFontSize, "10" }, { A::AttrTextAlign, "right" } } },
        { ".address", { { A::AttrPaddingLeft, "23em" }, { A::AttrPaddingBottom, "8em" } } },
        { ".closure", { { A::AttrPaddingTop, "2em" } } },
        { ".date", { { A::AttrPaddingLeft, "23em" } } },
        { ".title",
            { { A::AttrFontSize, "14" }, { A::AttrFontWeight, "bold" },
                { A::AttrPaddingBottom, "2em" } } },
        { ".title2", { { A::AttrFontSize, "14" }, { A::AttrFontWeight, "bold" } } },
        { ".title3", { { A::AttrFontSize, "8" }, { A::AttrPaddingTop, "2em" } } },
        { "table.details", { { A::AttrMarginTop, "2em" }, { A::AttrWidth, "100%" } } },
        { "thead td",
            { { A::AttrBorderBottom, "1pt solid black" }, { A::AttrFontWeight, "bold" } } },
        { "thead td.date",
            { { A::AttrFontSize, "10" }, { A::AttrPaddingLeft, "1em" },
                { A::AttrTextAlign, "left" } } },
        { "thead td.description", { { A::AttrFontSize, "10" }, { A::AttrTextAlign, "left" } } },
        { "thead td.amount", { { A::AttrFontSize, "10" }, { A::AttrTextAlign, "right" } } },
        { "tr", { { A::AttrPaddingBottom, "0.2em" } } },
        { "td.date", { { A::AttrPaddingLeft, "1em" } } },
        { "td.description", { { A::AttrFontSize, "10" }, { A::AttrTextAlign, "left" } } },
        { "td.amount", { { A::AttrFontSize, "10" }, { A::AttrTextAlign, "right" } } },
        { "td.group",
            { { A::AttrFontWeight, "bold" }, { A::AttrPaddingTop, "1em" },
                { A::AttrTextAlign, "left" } } },
        { "tr.total td.description",
            { { A::AttrFontWeight, "bold" }, { A::AttrTextDecoration, "none" } } },
        { "tr.total td.amount",
            { { A::AttrBorderTop, "1px solid black" },
                { A::AttrBorderBottom, "double-strong black" }, { A::AttrFontWeight, "bold" },
                { A::AttrPaddingTop, "0.5em" } } },
        { "tr.partial_total td.description", { { A::AttrFontWeight, "bold" } } },
        { "tr.partial_total td.amount",
            { { A::AttrFontWeight, "bold" }, { A::AttrBorderTop, "1px solid black" },
                { A::AttrPaddingBottom, "0.5em" } } },
        { "p.error", { { A::AttrColor, "red" } } },
    };
    for (const Regola& regola : regole) {
        // The attributes are all set before AddStyle receives the pointer; afterwards the object
        // is neither used nor deleted here.
        auto* stile = new Report::CssStyle(regola.selettore);
        // Values are read as Latin-1, so a literal with characters outside that set would need
        // another conversion.
        for (const auto& [attributo, valore] : regola.dichiarazioni)
            stile->SetAttribute(attributo, QLatin1String(valore));
        sheet.AddStyle(static_cast<const Report::ICssStyle*>(stile));
    }
}

QString Richiami_Stile::GetName() const
{
    return QStringLiteral("Richiami_Stile");
}
