/*
 * Set turns the style word into a Kind once, and the later decisions on weight, room, visibility
 * and lines switch on that kind instead of comparing texts again. Neighbouring borders are
 * compared by GetWeight and the winner is copied whole by Superpose, so style, width and colour
 * stay together. Draw turns the kind into one to three parallel lines, shifted along the normal of
 * the segment. Parsed colours are kept in a small per-thread cache outside the border objects.
 */
#include "report/css/cssborder.h"

#include "report/css/cssattr.h"
#include "report/css/cssborderstyle.h"
#include "report/css/cssborderwidth.h"
#include "report/css/csscolor.h"
#include "report/css/icssstyle.h"
#include "report/devices/ibasedevice.h"

#include <QPointF>

#include <algorithm>

namespace Report {

namespace {

// Width has no id here: Set reads it through the style's typed getters.
struct SideIds
{
    int style;
    int color;
};

// Indexed by CssSide.
constexpr SideIds kSideIds[] = {
    { CssAttr::AttrBorderLeftStyle, CssAttr::AttrBorderLeftColor },
    { CssAttr::AttrBorderTopStyle, CssAttr::AttrBorderTopColor },
    { CssAttr::AttrBorderRightStyle, CssAttr::AttrBorderRightColor },
    { CssAttr::AttrBorderBottomStyle, CssAttr::AttrBorderBottomColor },
};

const QString& hiddenWord()
{
    static const QString word = QStringLiteral("hidden");
    return word;
}

// Keeps the weight of absurd widths inside an int; a page is far narrower.
constexpr double kMaxWeightWidth = 1e9;

// The layout resolves four borders for every table cell, nearly always with
// the same few colour texts: the last ones parsed on each thread are kept.
QColor parsedColor(const QString& text)
{
    struct Entry
    {
        QString text;
        QColor color;
    };
    struct Cache
    {
        Entry entries[4];
        int next = 0;
    };
    thread_local Cache cache;
    for (const Entry& entry : cache.entries) {
        // Unused slots hold a null text; the null test keeps them from matching.
        if (!entry.text.isNull() && entry.text == text)
            return entry.color;
    }
    // Slots are overwritten in turn: a fifth different text replaces the first, even if that one
    // was just hit.
    Entry& entry = cache.entries[cache.next];
    cache.next = (cache.next + 1) % 4;
    entry.color = CssColor(&text).Value();
    entry.text = text;
    return entry.color;
}

int sign(double value)
{
    return (value > 0) - (value < 0);
}

} // namespace

CssBorder::CssBorder(const ICssStyle* computed, CssSide side)
{
    Set(computed, side);
}

CssBorder& CssBorder::Set(const ICssStyle* computed, CssSide side)
{
    *this = CssBorder();
    const int index = int(side);
    if (!computed || index < 0 || index > 3)
        return *this;
    const QString* word = computed->GetAttribute(kSideIds[index].style);
    if (!word)
        return *this;
    style = *word;
    // For "none" and "hidden" the width stays 0 and the colour transparent, since Set returns
    // before reading them.
    if (style == CssBaseValue::STR_NONE()) {
        kind = Kind::None;
        return *this;
    }
    if (style == hiddenWord()) {
        kind = Kind::Hidden;
        return *this;
    }
    // Any other word, even "Solid" with a capital, becomes Unknown. Its width and colour are still
    // read, so it takes part in the weighing.
    if (style == CssBorderStyle::STR_SOLID())
        kind = Kind::Solid;
    else if (style == CssBorderStyle::STR_DASHED())
        kind = Kind::Dashed;
    else if (style == CssBorderStyle::STR_DOTTED())
        kind = Kind::Dotted;
    else if (style == CssBorderStyle::STR_DOUBLE())
        kind = Kind::Double;
    else if (style == CssBorderStyle::STR_DOUBLE_STRONG())
        kind = Kind::DoubleStrong;
    else
        kind = Kind::Unknown;

    switch (side) {
    case CssSide::Left:
        width = computed->GetBorderWidthLeft().Value();
        break;
    case CssSide::Top:
        width = computed->GetBorderWidthTop().Value();
        break;
    case CssSide::Right:
        width = computed->GetBorderWidthRight().Value();
        break;
    case CssSide::Bottom:
        width = computed->GetBorderWidthBottom().Value();
        break;
    }

    // Without a colour of its own the side takes the text colour; without either it stays
    // transparent and so is not Visible.
    const QString* colorText = computed->GetAttribute(kSideIds[index].color);
    if (!colorText)
        colorText = computed->GetAttribute(CssAttr::AttrColor);
    if (colorText)
        color = parsedColor(*colorText);
    return *this;
}

int CssBorder::GetWeight() const
{
    switch (kind) {
    case Kind::NoStyle:
    case Kind::None:
        return 0;
    case Kind::Hidden:
        return 1000000;
    default:
        break;
    }
    // The clamp must come before the cast, because converting a double outside the int range is
    // undefined; 1e9 plus a rank still fits. The rank decides between equal widths: solid 0.5
    // gives 500 + 3 = 503, double 0.5 gives 504. Hidden, at 1000000, wins over widths up to just
    // under 1000 points.
    const double thousandths = std::clamp(width * 1000, -kMaxWeightWidth, kMaxWeightWidth);
    int rank = 0;
    switch (kind) {
    case Kind::Dotted:
        rank = 1;
        break;
    case Kind::Dashed:
        rank = 2;
        break;
    case Kind::Solid:
        rank = 3;
        break;
    case Kind::Double:
        rank = 4;
        break;
    case Kind::DoubleStrong:
        rank = 5;
        break;
    // Unknown keeps rank 0 and so loses to a known word of the same width.
    default:
        break;
    }
    return int(thousandths) + rank;
}

int CssBorder::CmpWeigth(const CssBorder& other) const
{
    const int mine = GetWeight();
    const int theirs = other.GetWeight();
    return (mine > theirs) - (mine < theirs);
}

CssBorder& CssBorder::Superpose(const CssBorder& other)
{
    // On equal weights this border stays, so the order of superposing decides ties.
    if (other.GetWeight() > GetWeight())
        *this = other;
    return *this;
}

CssBorder CssBorder::SuperposeBy(const CssBorder& other) const
{
    CssBorder result(*this);
    result.Superpose(other);
    return result;
}

double CssBorder::GetWidth() const
{
    switch (kind) {
    case Kind::Solid:
    case Kind::Dashed:
    case Kind::Dotted:
        return width;
    case Kind::Double:
        return 3 * width;
    case Kind::DoubleStrong:
        return 4 * width;
    default:
        return 0;
    }
}

bool CssBorder::Visible() const
{
    return kind != Kind::NoStyle && kind != Kind::None && kind != Kind::Hidden && width != 0
        && color != CssColor::_TRANSPARENT();
}

void CssBorder::Draw(
    IBaseDevice& device, const QPointF& from, const QPointF& to, Alignement alignment) const
{
    // Unknown must leave here: the default branch below would draw it as double-strong.
    if (!Visible() || kind == Kind::Unknown)
        return;

    struct Line
    {
        // Of the line's centre along the normal, for Inside and for Center.
        double insideOffset;
        double centerOffset;
        double lineWidth;
        IBaseDevice::LineStyle lineStyle;
    };
    const double w = width;
    const double half = GetWidth() / 2;
    Line lines[3];
    int count = 0;
    switch (kind) {
    case Kind::Solid:
        lines[count++] = { 0.5 * w, 0, w, IBaseDevice::SolidLine };
        break;
    case Kind::Dashed:
        lines[count++] = { 0.5 * w, 0, w, IBaseDevice::DashedLine };
        break;
    case Kind::Dotted:
        lines[count++] = { 0.5 * w, 0, w, IBaseDevice::DottedLine };
        break;
    case Kind::Double:
        // With Inside the two lines cover 0 to w and 2w to 3w, the room GetWidth reports.
        lines[count++] = { 0.5 * w, -half, w, IBaseDevice::SolidLine };
        lines[count++] = { 2.5 * w, -half + 2 * w, w, IBaseDevice::SolidLine };
        break;
    default:
        // Double-strong: a thick line drawn twice at the same place, then a
        // thin one.
        lines[count++] = { w, -half, w, IBaseDevice::SolidLine };
        lines[count++] = { w, -half, 2 * w, IBaseDevice::SolidLine };
        lines[count++] = { 3.5 * w, -half + 2.5 * w, w, IBaseDevice::SolidLine };
        break;
    }

    // Using signs gives a normal of length 1 for horizontal and vertical segments only. Left to
    // right gives (0, 1), downwards; top to bottom gives (-1, 0), to the left. A solid border 2
    // wide on a top edge at y = 0 is centred at y = 1 for Inside and at y = -1 for Outside.
    const QPointF normal(-sign(to.y() - from.y()), sign(to.x() - from.x()));
    for (int i = 0; i < count; ++i) {
        const Line& line = lines[i];
        double offset = line.insideOffset;
        if (alignment == Center)
            offset = line.centerOffset;
        else if (alignment == Outside)
            offset = -line.insideOffset;
        const QPointF shift = normal * offset;
        device.DrawLine(color, line.lineWidth, line.lineStyle, from + shift, to + shift);
    }
}

} // namespace Report
