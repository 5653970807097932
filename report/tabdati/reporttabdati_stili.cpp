// The style sheet of a table printout: the view's page setup, two program
// settings, the document's default style and marks, the row styles in use
// and the view's columns as rules, in a fixed order.
#include "report/tabdati/reporttabdati.h"

#include "base/document/kivcartella.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/stileriga.h"
#include "base/tables/tiporiga.h"
#include "report/css/cssattr.h"
#include "report/css/cssdefaultstyles.h"
#include "report/css/cssselector.h"
#include "report/css/cssstyle.h"
#include "report/css/cssstylesheet.h"
#include "report/outputs/qtmarginsf.h"

#include <QSet>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace Report {

namespace {

using Declarations = std::initializer_list<std::pair<int, QString>>;

// Attributes are set in the order the caller lists them. The numeric key is a CssAttr attribute,
// the value its CSS text.
void addRule(CssStyleSheet& sheet, const CssSelector& selector, Declarations declarations)
{
    CssStyle* style = sheet.AddStyle(selector);
    for (const auto& declaration : declarations)
        style->SetAttribute(declaration.first, declaration.second);
}

// For selectors written as text, such as "col.Description" or "@page"; once parsed they take the
// same path as selectors built in code.
void addRule(CssStyleSheet& sheet, const QString& selector, Declarations declarations)
{
    CssSelector parsed;
    parsed.Parse(selector);
    addRule(sheet, parsed, declarations);
}

// A class, or the element "pfoot", with a descendant of the class.
CssSelector within(const QString& outer, const QString& inner)
{
    // Each El starts a new element of the chain, so the nameless one here stands for any element
    // of the inner class inside the outer one. El followed by Class, as in the td rules below,
    // puts both on one element.
    return CssSelector().Class(outer).El().Class(inner);
}

CssSelector withinFooter(const QString& inner)
{
    return CssSelector().El(QStringLiteral("pfoot")).El().Class(inner);
}

// Turns a row style number into a CSS font size; shared by the document's default style, the row
// styles and the column styles.
QString points(int styleNr)
{
    return QString::number(StileRiga::StileGetPointSize(styleNr)) + QStringLiteral("pt");
}

} // namespace

// Reads the settings as they stand, so SetParametri has to come first: a later change does not
// reach a sheet already filled. The general rules come first, then those of the rows and columns.
// A null sheet is left alone without an error.
void ReportTabDati::PreparaStili(CssStyleSheet* sheet, const QtMarginsF& printerMargins)
{
    if (!sheet)
        return;
    // Both pointers may be null, and each use below has a fallback: no default style size, no font
    // name, no forced black, no mark colours.
    const ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    const KivCartella* cartella = table.GetCartella();
    using A = CssAttr;

    // Large font and zoom multiply: large font at 80 percent gives 1.3 * 0.8 = 1.04.
    float scaling = parametri.largeFont ? 1.3f : 1.0f;
    // In 64 bits, so that the lowest zoom has an absolute value.
    const qint64 zoom = parametri.percZoom < 0 ? -qint64(parametri.percZoom) : parametri.percZoom;
    if (zoom != 100)
        scaling *= float(zoom) / 100.0f;
    // The exact comparison holds because the factor stays at the literal 1.0f when neither setting
    // applies; the sheet's scaling is then not touched.
    if (scaling != 1.0f)
        sheet->SetFontScaling(scaling);

    // The sign of the zoom is a flag of its own: -80 scales the fonts by 0.8 just as 80 does, and
    // also keeps tables from growing wider than the page area.
    if (parametri.percZoom < 0)
        addRule(*sheet, QStringLiteral("table"), { { A::AttrMaxWidth, QStringLiteral("100%") } });
    // Style 0 means that the document sets no default, so the body gets no font size of its own.
    const int defaultStyle = cartella ? cartella->GetDatiBase().stileDefault : 0;
    CssStyle* body = sheet->AddStyle(QStringLiteral("body"));
    if (defaultStyle != 0)
        body->SetAttribute(A::AttrFontSize, points(defaultStyle));
    body->SetAttribute(A::AttrFontFamily, settings ? settings->FontName : QString());

    // Tenths of a millimetre; each side at least the printer's when the
    // page is its printable area.
    constexpr double PointsPerMm = 2.834645669291339;
    // Inverse of the factor above: an inch is 72 points or 25.4 mm. The settings hold millimetres
    // and the printer gives points, so the comparison is made in points and the result turned back
    // to millimetres.
    constexpr double MmPerPoint = 0.35277777777777775;
    // A setting of 150 is 15 mm or about 42.5 points. If the printer needs 50 points and the page
    // is to shrink to its printable area, 50 wins and about 17.64 mm comes out; otherwise the 15
    // mm stay, up to single-precision rounding.
    const auto margin = [this](qint64 tenths, double printer) {
        double value = double(tenths) / 10.0 * PointsPerMm;
        if (parametri.shrinkToPrintableArea)
            value = std::max(value, printer);
        return double(float(value)) * MmPerPoint;
    };
    // The margins go in the order of the CSS shorthand: top, right, bottom, left. Swapping two
    // arguments would swap page sides without any error.
    addRule(*sheet, QStringLiteral("@page"),
        { { A::AttrMargin,
              CssAttr::BuildShorthandAttributeMM(margin(parametri.margineAlto, printerMargins.top),
                  margin(parametri.margineDes, printerMargins.right),
                  margin(parametri.margineBasso, printerMargins.bottom),
                  margin(parametri.margineSin, printerMargins.left)) },
            { A::AttrPageSize,
                parametri.stOrizzontale ? QStringLiteral("landscape")
                                        : QStringLiteral("portrait") } });
    addRule(*sheet, QStringLiteral("phead"),
        { { A::AttrMarginBottom, QStringLiteral("1em") },
            { A::AttrWidth, QStringLiteral("100%") } });
    addRule(*sheet, QStringLiteral("pfoot"),
        { { A::AttrMarginTop, QStringLiteral("1em") }, { A::AttrWidth, QStringLiteral("100%") } });

    // The left and right texts of the three header lines are inline boxes of half the width each,
    // so that a pair shares one line.
    const QString half = QStringLiteral("50%");
    const QString inlineBox = QStringLiteral("inline");
    const QString bold = QStringLiteral("bold");
    const QString right = QStringLiteral("right");
    addRule(*sheet, within(CLASS_FILE_HEADER(), CLASS_FILE_HEADER_1()),
        { { A::AttrWidth, half }, { A::AttrDisplay, inlineBox }, { A::AttrFontWeight, bold } });
    addRule(*sheet, within(CLASS_FILE_HEADER(), CLASS_FILE_HEADER_2()),
        { { A::AttrTextAlign, right }, { A::AttrWidth, half }, { A::AttrDisplay, inlineBox },
            { A::AttrFontWeight, bold } });
    addRule(*sheet, within(CLASS_CART_HEADER(), CLASS_CART_HEADER_1()),
        { { A::AttrWidth, half }, { A::AttrDisplay, inlineBox }, { A::AttrFontWeight, bold } });
    addRule(*sheet, within(CLASS_CART_HEADER(), CLASS_CART_HEADER_2()),
        { { A::AttrWidth, half }, { A::AttrTextAlign, right }, { A::AttrDisplay, inlineBox },
            { A::AttrFontWeight, bold } });
    addRule(*sheet, within(CLASS_TAB_HEADER(), CLASS_TAB_HEADER_1()),
        { { A::AttrWidth, half }, { A::AttrDisplay, inlineBox }, { A::AttrFontWeight, bold } });
    addRule(*sheet, within(CLASS_TAB_HEADER(), CLASS_TAB_HEADER_2()),
        { { A::AttrWidth, half }, { A::AttrTextAlign, right }, { A::AttrDisplay, inlineBox },
            { A::AttrFontWeight, bold } });
    // The three footer boxes add up to 33 + 34 + 33 = 100 percent and so fit on one line; widening
    // one means narrowing another.
    addRule(*sheet, withinFooter(CLASS_PFOOT_LEFTBOX()),
        { { A::AttrWidth, QStringLiteral("33%") }, { A::AttrTextAlign, QStringLiteral("left") },
            { A::AttrDisplay, inlineBox } });
    addRule(*sheet, withinFooter(CLASS_PFOOT_DATETIME()),
        { { A::AttrWidth, QStringLiteral("34%") }, { A::AttrTextAlign, QStringLiteral("center") },
            { A::AttrDisplay, inlineBox } });
    addRule(*sheet, withinFooter(CLASS_PFOOT_PAGENR()),
        { { A::AttrWidth, QStringLiteral("33%") }, { A::AttrTextAlign, right },
            { A::AttrDisplay, inlineBox } });

    // Taken from the first section header row and applied to the tables of all sections. A value
    // of 0 becomes an empty attribute text, not the number 0.
    const int orphans = GetLineeMinSezione();
    // Separate from the maximum width that a negative zoom gives to the same selector above. The
    // shared layout symbol keeps the columns of successive section tables aligned.
    addRule(*sheet, QStringLiteral("table"),
        { { A::AttrMarginBottom, QStringLiteral("0.5em") },
            { A::AttrLayoutSym, CLASS_TABLE_LAY_SYM() },
            { A::AttrOrphans, orphans != 0 ? QString::number(orphans) : QString() } });
    addRule(*sheet, QStringLiteral("caption"),
        { { A::AttrMarginTop, QStringLiteral("1.2em") },
            { A::AttrMarginBottom, QStringLiteral("0.2em") } });
    addRule(*sheet, CssSelector().Class(CLASS_TABLE_CAPTION_1()),
        { { A::AttrFontSize, QStringLiteral("11pt") }, { A::AttrFontWeight, bold } });
    addRule(*sheet, CssSelector().Class(CLASS_TABLE_CAPTION_2()),
        { { A::AttrFontSize, QStringLiteral("80%") } });
    const QString avoid = QStringLiteral("avoid");
    addRule(
        *sheet, CssSelector().Class(CLASS_COL_HEADER_1()), { { A::AttrLineBreakInside, avoid } });
    // The forced break before it puts the second header text on a line of its own below the first,
    // while neither text is broken inside.
    addRule(*sheet, CssSelector().Class(CLASS_COL_HEADER_2()),
        { { A::AttrLineBreakInside, avoid },
            { A::AttrLineBreakBefore, QStringLiteral("always") } });
    addRule(*sheet, QStringLiteral("thead"), { { A::AttrFontSize, QStringLiteral("80%") } });
    addRule(*sheet, CssSelector().El(QStringLiteral("thead")).El().Class(CLASS_COL_HEADER_ROWR()),
        { { A::AttrPaddingBottom, QStringLiteral("0.6em") } });
    // Tied to the fixed class name Description, whatever the view's wrap setting for that column;
    // other columns get a flexible width in addColumnStyles when they wrap.
    addRule(*sheet, QStringLiteral("col.Description"),
        { { A::AttrFlexibleWidth, QStringLiteral("always") } });
    addRule(*sheet, CssSelector().El(QStringLiteral("td")).Class(CLASS_COL_ROW_NR()),
        { { A::AttrFont, QStringLiteral("small normal normal") } });
    addRule(*sheet, CssSelector().Class(CLASS_NEG_AMOUNT()),
        { { A::AttrColor, QStringLiteral("red") } });
    addRule(*sheet, CssSelector().Class(CLASS_URL_LINK()),
        { { A::AttrBorderBottom, QStringLiteral("1pt dashed black") } });
    if (!parametri.stNumRiga)
        addRule(*sheet, CssSelector().Class(CssDefaultStyles::CLASS_EMPTY()),
            { { A::AttrHeight, QStringLiteral("1em") } });
    // Exactly one of the two rules goes in: either the class breaks the page, or br elements are
    // not shown.
    if (parametri.pageBreak)
        addRule(*sheet, CssSelector().Class(CLASS_PAGE_BREAK()),
            { { A::AttrPageBreakBefore, QStringLiteral("always") } });
    else
        addRule(*sheet, QStringLiteral("br"), { { A::AttrDisplay, QStringLiteral("none") } });
    // By CSS precedence, !important is what lets this general selector beat class rules such as
    // the red of negative amounts and the mark colours added further down. Background colours are
    // not affected.
    if (settings && settings->PrintAllBW)
        addRule(
            *sheet, QStringLiteral("* !important"), { { A::AttrColor, QStringLiteral("black") } });
    if (parametri.stGriglia)
        addRule(*sheet, QStringLiteral("td"),
            { { A::AttrBorder, QStringLiteral("solid black 0.25pt") } });
    if (!parametri.stNumRiga)
        addRule(*sheet, CssSelector().El(QStringLiteral("col")).Class(CLASS_COL_ROW_NR()),
            { { A::AttrDisplay, QStringLiteral("none") }, { A::AttrLineBreakInside, avoid } });

    addRowStyles(*sheet);
    addColumnStyles(*sheet);
}

// Adds one rule for each distinct style mark id among the table's base rows, whether or not a row
// is in the selection or the part being printed. The class name, such as "rs12" for id 12, has to
// match the one given to the printed rows.
void ReportTabDati::addRowStyles(CssStyleSheet& sheet) const
{
    const KivCartella* cartella = table.GetCartella();
    const RigaList* rows = table.GetRigheMap(KDTabDati::ListaBase);
    // A table without a base list simply adds no row rules.
    const int count = rows ? rows->count() : 0;
    QSet<int> seen;
    for (int i = 0; i < count; ++i) {
        const TipoRiga& row = *rows->at(i);
        const int styleMark = row.GetStileMarkID();
        // Id 0 stands for a row without a style of its own. Ids 5, 0, 5, 7 give the two rules rs5
        // and rs7. The first row met with an id supplies the font and mark for that id.
        if (styleMark == 0 || seen.contains(styleMark))
            continue;
        seen.insert(styleMark);
        CssStyle* style = sheet.AddStyle(
            CssSelector().Class(QStringLiteral("rs") + QString::number(styleMark)));
        style->SetAttribute(CssAttr::AttrFontSize, points(row.stileNr));
        if (StileRiga::IsStileNrBold(row.stileNr))
            style->SetAttribute(CssAttr::AttrFontWeight, QStringLiteral("bold"));
        if (StileRiga::IsStileNrItalic(row.stileNr))
            style->SetAttribute(CssAttr::AttrFontStyle, QStringLiteral("italic"));
        // Mark colours are defined in the document; without one the rule keeps just its font
        // attributes.
        if (!cartella)
            continue;
        const MarksDetails mark
            = cartella->GetDatiBase().marksDefinition.getMarkDetails(row.GetMarkID());
        const QColor background = mark.getColor(MarksDetails::backgroundColor);
        // A mark may define one colour, both or none; an invalid colour leaves the attribute
        // unset, so the row keeps what it would have had.
        if (background.isValid())
            style->SetAttribute(CssAttr::AttrBackgroundColor, background.name());
        const QColor fore = mark.getColor(MarksDetails::foreColor);
        if (fore.isValid())
            style->SetAttribute(CssAttr::AttrColor, fore.name());
    }
}

// Covers the whole view, not just the active column range. The column's XML field name serves as
// the class that ties col and td elements to these rules.
void ReportTabDati::addColumnStyles(CssStyleSheet& sheet) const
{
    for (int c = 0; c < vista.length(); ++c) {
        const TipoColonna colonna = vista.GetColonnaAtPosition(c);
        const QString& name = colonna.GetNomeCampoXML();
        // Only the as-screen layout fixes widths. The column's width is in tenths of a millimetre:
        // 250 gives "25mm".
        if (parametri.stAsScreen)
            addRule(sheet, CssSelector().El(QStringLiteral("col")).Class(name),
                { { CssAttr::AttrWidth,
                    QString::number(colonna.GetLargUnit() / 10) + QStringLiteral("mm") } });
        // Alignment applies to td cells wherever they stand, while the rule after it is confined
        // to tbody, so wrapping and fonts do not reach the header cells. Alignments other than 1
        // and 2 set nothing.
        CssStyle* cells = sheet.AddStyle(CssSelector().El(QStringLiteral("td")).Class(name));
        if (colonna.GetAllineamento() == 1)
            cells->SetAttribute(CssAttr::AttrTextAlign, QStringLiteral("right"));
        else if (colonna.GetAllineamento() == 2)
            cells->SetAttribute(CssAttr::AttrTextAlign, QStringLiteral("center"));
        CssStyle* body = sheet.AddStyle(
            CssSelector().El(QStringLiteral("tbody")).El(QStringLiteral("td")).Class(name));
        // Word wrap comes first, even in the as-screen layout. Otherwise an as-screen column cuts
        // off what does not fit its fixed width, and in the free layout columns of types other
        // than text, such as amounts, stay on one line. A text column without wrap gets no
        // attribute there and may still break.
        if (colonna.IsWordWrap()) {
            body->SetAttribute(CssAttr::AttrFlexibleWidth, QStringLiteral("always"));
        } else if (parametri.stAsScreen) {
            body->SetAttribute(CssAttr::AttrLineBreakInside, QStringLiteral("avoid"));
            body->SetAttribute(CssAttr::AttrOverflow, QStringLiteral("hidden"));
        } else if (colonna.GetDefCampo().tipo != TVC_TESTO) {
            body->SetAttribute(CssAttr::AttrLineBreakInside, QStringLiteral("avoid"));
        }
        const int styleNr = colonna.GetStileNr();
        if (styleNr != 0) {
            body->SetAttribute(CssAttr::AttrFontSize, points(styleNr));
            // Weight and slant are written out even when normal: a cell would otherwise inherit
            // bold or italic from the style of its row. The row rules can leave them out.
            body->SetAttribute(CssAttr::AttrFontWeight,
                StileRiga::IsStileNrBold(styleNr) ? QStringLiteral("bold")
                                                  : QStringLiteral("normal"));
            body->SetAttribute(CssAttr::AttrFontStyle,
                StileRiga::IsStileNrItalic(styleNr) ? QStringLiteral("italic")
                                                    : QStringLiteral("normal"));
        }
    }
}

} // namespace Report
