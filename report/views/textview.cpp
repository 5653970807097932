/*
 * Lays out, measures and draws one line of a text node. Layout decides how many characters from
 * `start` go on the line, stores that as `length`, sizes the view to the measured piece and, if
 * text is left over, returns a further view that begins after the break. Draw works from the
 * stored range, so it needs a Layout first, or a TakeLayoutOf from a view that had one. Layout,
 * Draw and GetBaseline share the font that viewFont keeps.
 */
#include "report/views/textview.h"

#include "report/css/cssalign.h"
#include "report/css/cssattr.h"
#include "report/css/cssbreak.h"
#include "report/css/csscolor.h"
#include "report/css/csstextdecoration.h"
#include "report/css/icssstyle.h"
#include "report/devices/ibasedevice.h"
#include "report/document/inode.h"
#include "report/layout/layoutcontext.h"
#include "report/views/cssviewfont.h"

#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace Report {

TextView::TextView(const INode& node, const ICssStyleSheet* sheet, IView* parent)
    : BoxView(node, sheet, parent)
{
}

QString TextView::GetText() const
{
    return node.GetText();
}

TextView* TextView::CreateContinuation() const
{
    return new TextView(node, sheet, GetParentView());
}

// A comma or full stop allows a break after it unless a digit follows, so "3.14" stays whole while
// "a.b" may split before "b". Positions 0 and text.size() are refused, as a break there would
// leave one side empty.
bool TextView::CanBreakBefore(const QString& text, int position)
{
    if (position <= 0 || position >= text.size())
        return false;
    const QChar c = text.at(position);
    if (c == QLatin1Char(' ') || c == QLatin1Char('/') || c == QLatin1Char('\\')
        || c == QLatin1Char('\n'))
        return true;
    const QChar before = text.at(position - 1);
    if (before == QLatin1Char('-'))
        return true;
    if (before == QLatin1Char(',') || before == QLatin1Char('.')) {
        const bool digit = (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || (c.unicode() > 0x7f && c.category() == QChar::Number_DecimalDigit);
        return !digit;
    }
    return false;
}

// For "hello world" with count 7, positions 7 and 6 fail and 5, just before the space, is
// returned. Non-empty text yields at least 1 even when nothing fits, so a chain of continuations
// moves forward and ends.
int TextView::WordBreak(const QString& text, int count)
{
    if (text.size() < 2 || count >= text.size())
        return text.size();
    for (int p = count; p >= 1; --p) {
        if (CanBreakBefore(text, p))
            return p;
    }
    for (int p = std::max(count + 1, 1); p < text.size(); ++p) {
        if (CanBreakBefore(text, p))
            return p;
    }
    return text.size();
}

void TextView::TakeLayoutOf(const TextView& twin)
{
    AddPseudoClasses(twin.GetPseudoClasses());
    TakeStyleOf(twin);
    TakeGeometryOf(twin);
    start = twin.start;
    length = twin.length;
    ellipsis = twin.ellipsis;
    // The font goes with the style: it serves while the style is twin's.
    lineFont = twin.lineFont;
    fontDevice = twin.fontDevice;
    fontStyle = twin.fontStyle;
}

// The cache key is the pair of addresses, device and style; a change of either rebuilds the font.
// The returned reference points at the member, so a call for another device or style overwrites
// what an earlier caller still holds.
const CssViewFont& TextView::viewFont(IBaseDevice& device, LayoutContext* context) const
{
    const ICssStyle* style = GetStyle();
    if (fontDevice != &device || fontStyle != style) {
        lineFont = context ? context->GetViewFont(device, this) : CssViewFont(device, this);
        fontDevice = &device;
        fontStyle = style;
    }
    return lineFont;
}

IView* TextView::Layout(
    IBaseDevice& device, LayoutContext& context, const QSizeF& available, int& state, int flags)
{
    // Zeroed first, so that the early returns for a missing style or used-up text leave a view
    // without size.
    SetSize(QSizeF(0, 0));
    const ICssStyle* style = GetStyle();
    if (!style)
        return nullptr;
    const QString text = GetText();
    if (start >= text.size())
        return nullptr;
    length = 0;
    ellipsis = false;
    const CssViewFont& font = viewFont(device, &context);
    const bool avoidBreak = CssBreak(style->GetAttribute(CssAttr::AttrLineBreakInside)).Avoid();

    bool continues = false;
    if ((flags & LAYOUT_MAX_WIDTH) || avoidBreak) {
        length = text.size() - start;
    } else if (flags & LAYOUT_MIN_WIDTH) {
        int longest = 0;
        int run = 0;
        for (int i = start; i < text.size(); ++i) {
            if (text.at(i) == QLatin1Char(' ')) {
                run = 0;
            } else {
                ++run;
                longest = std::max(longest, run);
            }
        }
        // The piece measured below is the first `longest` characters from `start`, not the longest
        // word itself; the flag tells the caller that the text may need more width.
        if (longest < text.size())
            state |= STATE_WIDER_THAN_MEASURED;
        length = longest;
    } else {
        const QString rest = text.mid(start);
        const int fit = device.GetTextExtend(&font, rest, available.width());
        length = WordBreak(rest, fit);
        continues = start + length < text.size();
    }

    const QString piece = text.mid(start, length);
    SetSize(GetSize(device.GetTextMeasure(&font, piece)));

    if (continues) {
        int next = start + length;
        // Spaces at the break are dropped; if only spaces are left, no further view is made and
        // the text counts as finished.
        while (next < text.size() && text.at(next) == QLatin1Char(' '))
            ++next;
        if (next < text.size()) {
            TextView* continuation = CreateContinuation();
            continuation->start = next;
            continuation->AddPseudoClass(QStringLiteral("following-view"));
            return continuation;
        }
    }
    // Skipped when a further view is returned, so a paragraph of several lines advances the step
    // once, at its last line.
    context.IncrLayoutStep(1);
    return nullptr;
}

double TextView::GetBaseline(IBaseDevice& device) const
{
    const CssViewFont& font = viewFont(device);
    return (contentTop() + device.GetTextBaseLine(&font)) * GetScaling();
}

double TextView::GetLowerBaseline(IBaseDevice& device) const
{
    return GetBaseline(device);
}

void TextView::Draw(IBaseDevice& device) const
{
    const ICssStyle* style = GetStyle();
    if (!style)
        return;
    const QString text = GetText();
    if (start >= text.size())
        return;
    QString piece = text.mid(start, length);
    // The dots replace three characters instead of being added: "Invoice" becomes "Invo..." or,
    // with left alignment, "...oice".
    if (ellipsis) {
        const QString dots = QStringLiteral("...");
        if (piece.size() <= 2)
            piece = dots;
        else if (CssAlign(style->GetAttribute(CssAttr::AttrTextEllipsis)).Left())
            piece = dots + piece.mid(3);
        else
            piece = piece.left(piece.size() - 3) + dots;
    }
    const CssViewFont& font = viewFont(device);
    const QColor& color = style->GetColor().Value();

    // The early returns stand above this save, so that it is matched by the restore at the end.
    // Border and bookmarks use the view's own scaled coordinates, the text a further shift to the
    // content box.
    device.SaveTransformation();
    ApplyStyleTransform(device);
    const double s = GetScaling();
    device.ConcatTransformation(QTransform(s, 0, 0, s, GetPos().x(), GetPos().y()));
    DrawBookmarks(device);
    DrawBorder(device);
    const QRectF content = GetContentRect();
    device.ConcatTransformation(QTransform::fromTranslate(content.x(), content.y()));
    const QSizeF own = AbstractView::GetSize(QSizeF());
    device.DrawText(piece, QRectF(0, 0, own.width(), own.height()), &font, color, false);

    const CssTextDecoration decoration(style->GetAttribute(CssAttr::AttrTextDecoration));
    if (decoration.IsUnderline() || decoration.IsDoubleUnderline()
        || decoration.IsDoubleStrongUnderline()) {
        const double h = own.height();
        const double w = std::max(double(0.02f) * h, 1.0);
        const double y = device.GetTextBaseLine(&font) + double(0.2f) * h;
        const auto line = [&](double width, double at) {
            device.DrawLine(
                color, width, IBaseDevice::SolidLine, QPointF(0, at), QPointF(own.width(), at));
        };
        line(w, y);
        // Whole points below the first line, truncated in floating point so
        // that a huge height cannot overflow an integer.
        if (decoration.IsDoubleUnderline())
            line(w, y + std::trunc(1.75 * w));
        else if (decoration.IsDoubleStrongUnderline())
            line(1.75 * w, y + std::trunc(2.25 * w));
    }
    device.RestoreTrasformation();
}

} // namespace Report
