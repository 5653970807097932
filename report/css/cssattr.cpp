/*
 * Builds the name table from the attribute list on first use and serves both directions from it:
 * id to name by index, name to id through a hash filled from the same table. Shorthands go through
 * GetSingleAttributes, which picks an expander by id. Four-sided values are dealt out by word
 * count, while border sides and fonts are sorted by which value class or keyword takes each word.
 * All expanders append to one output list, and the words are passed on as text, not as parsed
 * values.
 */
#include "report/css/cssattr.h"

#include "report/css/cssborderstyle.h"
#include "report/css/cssborderwidth.h"
#include "report/css/csscolor.h"
#include "report/css/cssfontsize.h"
#include "report/css/cssfontstyle.h"
#include "report/css/cssfontweigth.h"

#include <QDebug>
#include <QHash>

#include <array>

namespace Report {

namespace {

using NameTable = std::array<QString, CssAttr::AttrCount>;

const NameTable& names()
{
    // Made by the first call and never changed, so references into it stay usable while the
    // program runs. The id is the index; slot 0 belongs to no attribute and keeps a null string.
    static const NameTable table = [] {
        NameTable t;
#define REPORT_CSS_NAME(id, enumerator, member, name) t[id] = QStringLiteral(name);
        REPORT_CSS_ATTRIBUTES(REPORT_CSS_NAME)
#undef REPORT_CSS_NAME
        return t;
    }();
    return table;
}

const QHash<QString, int>& idsByName()
{
    static const QHash<QString, int> ids = [] {
        QHash<QString, int> h;
        const NameTable& t = names();
        // Starts at 1 because slot 0 has no name.
        for (int id = 1; id < CssAttr::AttrCount; ++id)
            h.insert(t[id], id);
        return h;
    }();
    return ids;
}

QStringList words(const QString& value)
{
    return value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Top, right, bottom, left from one to four words; nothing for any other count.
void expandFourSides(
    const QString& value, int top, int right, int bottom, int left, QList<CssAttribute>& out)
{
    // The four numbers below are word indexes per side. With three words, "1mm 2mm 3mm" gives top
    // 1mm, right 2mm, bottom 3mm and left 2mm, since left repeats right.
    const QStringList w = words(value);
    int first, second, third, fourth;
    switch (w.size()) {
    case 1:
        first = second = third = fourth = 0;
        break;
    case 2:
        first = third = 0;
        second = fourth = 1;
        break;
    case 3:
        first = 0;
        second = fourth = 1;
        third = 2;
        break;
    case 4:
        first = 0;
        second = 1;
        third = 2;
        fourth = 3;
        break;
    default:
        return;
    }
    out << CssAttribute(top, w[first]) << CssAttribute(right, w[second])
        << CssAttribute(bottom, w[third]) << CssAttribute(left, w[fourth]);
}

// Sorts words by kind, so they may come in any order. The first test that accepts a word decides,
// with color ahead of style and width. A word that no test accepts adds nothing, so the result may
// be empty.
void expandBorderSide(
    const QString& value, int color, int style, int width, QList<CssAttribute>& out)
{
    for (const QString& word : words(value)) {
        if (CssColor(&word).Valid())
            out << CssAttribute(color, word);
        // "none" is no drawing style but still the word that removes a border;
        // "hidden" is set through the style attributes only.
        else if (word == CssBaseValue::STR_NONE() || CssBorderStyle(&word).Valid())
            out << CssAttribute(style, word);
        else if (CssBorderWidth(&word).Valid())
            out << CssAttribute(width, word);
    }
}

// Every word yields exactly one attribute, in the order written; the family is the fallback for
// whatever the earlier tests do not take.
void expandFont(const QString& value, QList<CssAttribute>& out)
{
    for (const QString& word : words(value)) {
        // "normal" is always taken as a weight.
        if (word == CssFontWeigth::NORMAL() || word == CssFontWeigth::BOLD())
            out << CssAttribute(CssAttr::AttrFontWeight, word);
        else if (word == CssFontStyle::ITALIC())
            out << CssAttribute(CssAttr::AttrFontStyle, word);
        else if (CssFontSize(&word).Valid())
            out << CssAttribute(CssAttr::AttrFontSize, word);
        else
            out << CssAttribute(CssAttr::AttrFontFamily, word);
    }
}

} // namespace

#define REPORT_CSS_MEMBER(id, enumerator, member, name)                                            \
    const QString& CssAttr::member()                                                               \
    {                                                                                              \
        return names()[id];                                                                        \
    }
// Defines one accessor per row of the list, each returning a reference into the shared table.
REPORT_CSS_ATTRIBUTES(REPORT_CSS_MEMBER)
#undef REPORT_CSS_MEMBER

const QString& CssAttr::unknow()
{
    static const QString none;
    return none;
}

int CssAttr::GetAttributeId(const QString& name)
{
    // 0 can mean "not found" because the ids in the hash start at 1.
    const int id = idsByName().value(name, 0);
    if (id == 0)
        qWarning().noquote() << "Report style: unknow attribute name:" << name;
    return id;
}

const QString& CssAttr::GetAttributeName(int id)
{
    // Keeps the index inside the table and also refuses 0, whose slot is empty.
    if (id < 1 || id >= AttrCount) {
        qWarning().noquote() << "Report style: unknow attribute id:" << id;
        return unknow();
    }
    return names()[id];
}

// These cases must match the ones GetSingleAttributes expands; a shorthand added to only one of
// the two switches would be reported one way and handled the other.
bool CssAttr::IsShorthandAttribute(int id)
{
    switch (id) {
    case AttrFont:
    case AttrMargin:
    case AttrPadding:
    case AttrBorder:
    case AttrBorderStyle:
    case AttrBorderColor:
    case AttrBorderWidth:
    case AttrBorderTop:
    case AttrBorderBottom:
    case AttrBorderLeft:
    case AttrBorderRight:
        return true;
    default:
        return false;
    }
}

QList<CssAttribute> CssAttr::GetSingleAttributes(int id, const QString& value)
{
    QList<CssAttribute> out;
    switch (id) {
    case AttrFont:
        expandFont(value, out);
        break;
    case AttrMargin:
        // The sides are passed in the order of the words (top, right, bottom, left), which is not
        // the order of their ids (top, bottom, left, right).
        expandFourSides(
            value, AttrMarginTop, AttrMarginRight, AttrMarginBottom, AttrMarginLeft, out);
        break;
    case AttrPadding:
        expandFourSides(
            value, AttrPaddingTop, AttrPaddingRight, AttrPaddingBottom, AttrPaddingLeft, out);
        break;
    case AttrBorderStyle:
        expandFourSides(value, AttrBorderTopStyle, AttrBorderRightStyle, AttrBorderBottomStyle,
            AttrBorderLeftStyle, out);
        break;
    case AttrBorderColor:
        expandFourSides(value, AttrBorderTopColor, AttrBorderRightColor, AttrBorderBottomColor,
            AttrBorderLeftColor, out);
        break;
    case AttrBorderWidth:
        expandFourSides(value, AttrBorderTopWidth, AttrBorderRightWidth, AttrBorderBottomWidth,
            AttrBorderLeftWidth, out);
        break;
    case AttrBorder:
        // Each side parses the whole value again, so a word accepted as a style gives four style
        // attributes, in the order left, top, right, bottom.
        out << GetSingleAttributes(AttrBorderLeft, value)
            << GetSingleAttributes(AttrBorderTop, value)
            << GetSingleAttributes(AttrBorderRight, value)
            << GetSingleAttributes(AttrBorderBottom, value);
        break;
    case AttrBorderTop:
        expandBorderSide(value, AttrBorderTopColor, AttrBorderTopStyle, AttrBorderTopWidth, out);
        break;
    case AttrBorderBottom:
        expandBorderSide(
            value, AttrBorderBottomColor, AttrBorderBottomStyle, AttrBorderBottomWidth, out);
        break;
    case AttrBorderLeft:
        expandBorderSide(value, AttrBorderLeftColor, AttrBorderLeftStyle, AttrBorderLeftWidth, out);
        break;
    case AttrBorderRight:
        expandBorderSide(
            value, AttrBorderRightColor, AttrBorderRightStyle, AttrBorderRightWidth, out);
        break;
    default:
        out << CssAttribute(id, value);
        break;
    }
    return out;
}

QString CssAttr::BuildShorthandAttributeMM(int a, int b, int c, int d)
{
    return QStringLiteral("%1mm %2mm %3mm %4mm").arg(a).arg(b).arg(c).arg(d);
}

QString CssAttr::BuildShorthandAttributeMM(double a, double b, double c, double d)
{
    // At most six significant digits and a decimal point in every locale: 12.5 gives "12.5",
    // 12.3456789 gives "12.3457".
    const auto n = [](double x) { return QString::number(x, 'g', 6); };
    return n(a) % QLatin1String("mm ") % n(b) % QLatin1String("mm ") % n(c) % QLatin1String("mm ")
        % n(d) % QLatin1String("mm");
}

} // namespace Report
