/*
 * Holds a selector together with the attribute texts, indexed by id, and parsed forms of the
 * attributes listed in setSingleAttribute. Rule text flows from Parse through ParseAttributes and
 * ParseAttribute to SetAttribute, which expands shorthands and ends in setSingleAttribute. That
 * last method keeps texts and parsed forms together and discards the box sides cached by
 * GetAbsoluteSides.
 */
#include "report/css/cssstyle.h"

#include "report/css/icssvisitor.h"

#include <algorithm>

namespace Report {

CssStyle::CssStyle() = default;

CssStyle::CssStyle(const QString& text)
{
    // The text is a selector only; a whole rule with braces goes through Parse.
    selector.Parse(text);
}

CssStyle::CssStyle(const QString* text)
{
    if (text)
        selector.Parse(*text);
}

CssStyle::CssStyle(const char* text)
{
    if (text)
        selector.Parse(QString::fromLatin1(text));
}

CssStyle::CssStyle(const CssSelector& selector)
    : selector(selector)
{
}

void CssStyle::Accept(ICssVisitor& visitor) const
{
    visitor.VisitEnter(*this);
    // Starts at 1 because id 0 stands for an unknown name. Attributes are visited in id order, not
    // in the order they were set.
    for (int id = 1; id < CssAttr::AttrCount; ++id) {
        if (!texts[id].isEmpty())
            visitor.Visit(CssAttr::GetAttributeName(id), texts[id]);
    }
    visitor.VisitLeave(*this);
}

const QString* CssStyle::GetAttribute(int id) const
{
    // An empty text means not set, so callers get null for it just as for an id out of range. The
    // pointer leads into this style's own storage and must not outlive it.
    if (id < 0 || id >= CssAttr::AttrCount || texts[id].isEmpty())
        return nullptr;
    return &texts[id];
}

QList<int> CssStyle::GetAttributes() const
{
    QList<int> ids;
    for (int id = 1; id < CssAttr::AttrCount; ++id) {
        if (!texts[id].isEmpty())
            ids.append(id);
    }
    return ids;
}

bool CssStyle::Match(const ICssNode* node) const
{
    return selector.Match(node);
}

int CssStyle::GetWeight() const
{
    // Inline adds 0x100000 to the selector's weight, so of two styles with equal selectors the
    // inline one weighs more.
    return selector.GetWeight() + (isInlineStyle ? 0x100000 : 0);
}

QString CssStyle::GetSelector() const
{
    return selector.ToString();
}

void CssStyle::SetAttribute(const QString& name, const QString& value)
{
    if (name.isEmpty())
        return;
    const int id = CssAttr::GetAttributeId(name);
    if (id != 0)
        SetAttribute(id, value);
}

void CssStyle::SetAttribute(int id, const QString& value)
{
    if (id < 1 || id >= CssAttr::AttrCount)
        return;
    // For a shorthand only the entries of its expansion are stored, so readers have to ask for the
    // single attributes.
    if (!CssAttr::IsShorthandAttribute(id)) {
        setSingleAttribute(id, value);
        return;
    }
    // Later entries of an expansion overwrite earlier ones of the same id.
    for (const CssAttribute& single : CssAttr::GetSingleAttributes(id, value))
        setSingleAttribute(single.id, single.value);
}

void CssStyle::setSingleAttribute(int id, const QString& value)
{
    // Done for every attribute, not just the box sides, because the font size counts too: going
    // from 10 to 12 points turns a margin of 2em from 20 into 24.
    sidesState = SidesState::Unknown;
    if (value.isEmpty()) {
        texts[id] = QString();
        // Colours stay as a missing text reads.
        if (id == CssAttr::AttrColor)
            color = CssColor();
        else if (id == CssAttr::AttrBackgroundColor)
            backgroundColor = CssColor();
        return;
    }
    texts[id] = value;
    // Parses from the stored copy, so text and parsed form come from the same string.
    const QString* text = &texts[id];
    switch (id) {
    case CssAttr::AttrMarginLeft:
        margins[Left].Parse(text);
        break;
    case CssAttr::AttrMarginTop:
        margins[Top].Parse(text);
        break;
    case CssAttr::AttrMarginRight:
        margins[Right].Parse(text);
        break;
    case CssAttr::AttrMarginBottom:
        margins[Bottom].Parse(text);
        break;
    case CssAttr::AttrPaddingLeft:
        paddings[Left].Parse(text);
        break;
    case CssAttr::AttrPaddingTop:
        paddings[Top].Parse(text);
        break;
    case CssAttr::AttrPaddingRight:
        paddings[Right].Parse(text);
        break;
    case CssAttr::AttrPaddingBottom:
        paddings[Bottom].Parse(text);
        break;
    case CssAttr::AttrBorderLeftWidth:
        borderWidths[Left].Parse(text);
        break;
    case CssAttr::AttrBorderTopWidth:
        borderWidths[Top].Parse(text);
        break;
    case CssAttr::AttrBorderRightWidth:
        borderWidths[Right].Parse(text);
        break;
    case CssAttr::AttrBorderBottomWidth:
        borderWidths[Bottom].Parse(text);
        break;
    case CssAttr::AttrWidth:
        width.Parse(text);
        break;
    case CssAttr::AttrHeight:
        height.Parse(text);
        break;
    case CssAttr::AttrFontSize:
        fontSize.Parse(text);
        break;
    case CssAttr::AttrDisplay:
        display.Parse(text);
        break;
    case CssAttr::AttrPosition:
        position.Parse(text);
        break;
    case CssAttr::AttrColor:
        color.Parse(text);
        break;
    case CssAttr::AttrBackgroundColor:
        backgroundColor.Parse(text);
        break;
    default:
        break;
    }
}

const ICssStyle::Sides* CssStyle::GetAbsoluteSides() const
{
    // Computed on first use and kept until an attribute changes; a Relative outcome is remembered
    // as well, so the sides are not examined again.
    if (sidesState == SidesState::Unknown) {
        // As a box with a parent reads each side: "em" against this style's
        // font size, "auto" as no room; a percentage needs the parent's size.
        const auto fixed = [this](const CssLength& length, double& points) {
            if (length.Percentage()) {
                // One percentage is enough to make the whole result unavailable.
                sidesState = SidesState::Relative;
                return false;
            }
            // Works on a copy, so the stored side keeps its "em" factor for a later font size.
            CssLength resolved(length);
            if (resolved.RelativeToFont())
                resolved.ToAbsolute(fontSize.Value());
            points = resolved.Auto() ? 0 : resolved.Value();
            return true;
        };
        // Assumed until the lambda finds a percentage and overwrites it. The loop then stops with
        // absoluteSides partly filled, which is why the return tests the state.
        sidesState = SidesState::Absolute;
        for (int side : { Left, Top, Right, Bottom }) {
            if (!fixed(margins[side], absoluteSides.margin[side])
                || !fixed(borderWidths[side], absoluteSides.border[side])
                || !fixed(paddings[side], absoluteSides.padding[side]))
                break;
        }
    }
    return sidesState == SidesState::Absolute ? &absoluteSides : nullptr;
}

void CssStyle::Parse(const QString* text)
{
    // Without a text or a "{" the style stays as it was. Otherwise the selector is replaced, while
    // attributes already set remain unless a declaration names them.
    if (!text)
        return;
    const int open = text->indexOf(QLatin1Char('{'));
    if (open < 0)
        return;
    // Turns line breaks and tabs into single blanks, since the selector splits at blanks only.
    selector.Parse(text->left(open).simplified());
    // The first "}" of the whole text closes the rule: one before the "{"
    // leaves no declarations between them.
    const int close = text->indexOf(QLatin1Char('}'));
    // The lower bound matters because a negative length makes mid() return the rest of the text.
    // In "} p {a:b}" the braces are at 0 and 4, so -5 becomes 0 and nothing is read.
    const QString declarations = close < 0 ? text->mid(open + 1)
                                           : text->mid(open + 1, std::max(0, close - open - 1));
    ParseAttributes(&declarations);
}

void CssStyle::ParseSelector(const QString* text)
{
    if (text)
        selector.Parse(*text);
}

void CssStyle::ParseAttributes(const QString* text)
{
    if (!text || text->isEmpty())
        return;
    // Applied from left to right, so the last of two declarations for the same attribute wins.
    for (const QString& piece : text->split(QLatin1Char(';'), Qt::SkipEmptyParts))
        ParseAttribute(&piece);
}

void CssStyle::ParseAttribute(const QString* text)
{
    if (!text || text->trimmed().isEmpty())
        return;
    // Only the first colon separates, so "content: a:b" has the value "a:b".
    const int colon = text->indexOf(QLatin1Char(':'));
    const QString name = (colon < 0 ? *text : text->left(colon)).trimmed();
    // Without a colon the value is empty, so the word "color" alone removes the colour set before.
    const QString value = colon < 0 ? QString() : text->mid(colon + 1).trimmed();
    if (name.isEmpty())
        return;
    SetAttribute(name, value);
}

} // namespace Report
