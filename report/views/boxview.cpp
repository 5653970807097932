/*
 * Turns the margins, borders and paddings of a view's style into rectangles and sizes. Two paths
 * lead there: sides() gathers all twelve values in one go for the content rectangle and the outer
 * size, while the border rectangle asks the virtual getters one at a time. Both read the box flags
 * at each call, so a changed flag shows in the next answer. The static helpers hold the arithmetic
 * and know nothing of the view; DrawBorder paints on the border rectangle.
 */
#include "report/views/boxview.h"

#include "report/css/cssattr.h"
#include "report/css/cssbasevalue.h"
#include "report/css/cssborder.h"
#include "report/css/cssborderwidth.h"
#include "report/css/csscolor.h"
#include "report/css/cssoverflow.h"
#include "report/css/icssstyle.h"
#include "report/devices/ibasedevice.h"

#include <QRectF>

#include <algorithm>
#include <iterator>

namespace Report {

namespace {

// A side whose style is unset or "none" draws nothing.
bool styledSide(const ICssStyle* style, int attribute)
{
    const QString* word = style->GetAttribute(attribute);
    return word && *word != CssBaseValue::STR_NONE();
}

} // namespace

BoxView::BoxView(const INode& node, const ICssStyleSheet* sheet, IView* parent)
    : AbstractView(node, sheet, parent)
{
}

QSizeF BoxView::GetSize() const
{
    return AbstractView::GetSize();
}

QSizeF BoxView::GetContentSize() const
{
    return GetContentRect().size();
}

// Gives the values with switched-off groups at 0. The style's ready-made sides are taken when it
// has them, and only for a box with a parent; otherwise each length is resolved through the view.
BoxView::Sides BoxView::sides() const
{
    const ICssStyle* style = GetStyle();
    const bool margins = !(boxFlags & NO_MARGINS);
    const bool borders = !(boxFlags & NO_BORDERS);
    const bool paddings = !(boxFlags & NO_PADDINGS);
    const Sides* fixed = GetParentView() ? style->GetAbsoluteSides() : nullptr;
    if (fixed) {
        // A copy, since the flags of this view must not change the values the style keeps.
        Sides s = *fixed;
        if (!margins)
            std::fill(std::begin(s.margin), std::end(s.margin), 0.0);
        if (!borders)
            std::fill(std::begin(s.border), std::end(s.border), 0.0);
        if (!paddings)
            std::fill(std::begin(s.padding), std::end(s.padding), 0.0);
        return s;
    }
    return {
        { margins ? horizontal(style->GetMarginLeft()) : 0,
            margins ? vertical(style->GetMarginTop()) : 0,
            margins ? horizontal(style->GetMarginRight()) : 0,
            margins ? vertical(style->GetMarginBottom()) : 0 },
        { borders ? horizontal(style->GetBorderWidthLeft()) : 0,
            borders ? vertical(style->GetBorderWidthTop()) : 0,
            borders ? horizontal(style->GetBorderWidthRight()) : 0,
            borders ? vertical(style->GetBorderWidthBottom()) : 0 },
        { paddings ? horizontal(style->GetPaddingLeft()) : 0,
            paddings ? vertical(style->GetPaddingTop()) : 0,
            paddings ? horizontal(style->GetPaddingRight()) : 0,
            paddings ? vertical(style->GetPaddingBottom()) : 0 },
    };
}

// The inverse of the content rectangle: with 10 on the left and 20 on the right a content width of
// 50 gives 80, and contentRectOf takes 80 back to x 10 and width 50.
QSizeF BoxView::GetSize(const QSizeF& content) const
{
    return outerSizeOf(sides(), content);
}

QSizeF BoxView::outerSizeOf(const Sides& s, const QSizeF& content)
{
    return QSizeF(s.margin[0] + s.border[0] + s.padding[0] + content.width() + s.margin[2]
            + s.border[2] + s.padding[2],
        s.margin[1] + s.border[1] + s.padding[1] + content.height() + s.margin[3] + s.border[3]
            + s.padding[3]);
}

// A length still auto after resolving counts as 0, so auto margins add nothing to sizes or
// rectangles here.
double BoxView::horizontal(const CssLength& length) const
{
    const CssLength resolved = ComputeAbsoluteWidth(length);
    return resolved.Auto() ? 0 : resolved.Value();
}

double BoxView::vertical(const CssLength& length) const
{
    const CssLength resolved = ComputeAbsoluteHeight(length);
    return resolved.Auto() ? 0 : resolved.Value();
}

// This getter and its siblings below resolve their length at each call and do not use the
// ready-made sides. GetBorderRect goes through the margin getters, so overriding one in a subclass
// moves the border rectangle but not the content rectangle, which reads the style in sides().
double BoxView::GetCssMarginLeft() const
{
    return boxFlags & NO_MARGINS ? 0 : horizontal(GetStyle()->GetMarginLeft());
}

double BoxView::GetCssMarginTop() const
{
    return boxFlags & NO_MARGINS ? 0 : vertical(GetStyle()->GetMarginTop());
}

double BoxView::GetCssMarginRight() const
{
    return boxFlags & NO_MARGINS ? 0 : horizontal(GetStyle()->GetMarginRight());
}

double BoxView::GetCssMarginBottom() const
{
    return boxFlags & NO_MARGINS ? 0 : vertical(GetStyle()->GetMarginBottom());
}

double BoxView::GetCssBorderWidthLeft() const
{
    return boxFlags & NO_BORDERS ? 0 : horizontal(GetStyle()->GetBorderWidthLeft());
}

double BoxView::GetCssBorderWidthTop() const
{
    return boxFlags & NO_BORDERS ? 0 : vertical(GetStyle()->GetBorderWidthTop());
}

double BoxView::GetCssBorderWidthRight() const
{
    return boxFlags & NO_BORDERS ? 0 : horizontal(GetStyle()->GetBorderWidthRight());
}

double BoxView::GetCssBorderWidthBottom() const
{
    return boxFlags & NO_BORDERS ? 0 : vertical(GetStyle()->GetBorderWidthBottom());
}

double BoxView::GetCssPaddingLeft() const
{
    return boxFlags & NO_PADDINGS ? 0 : horizontal(GetStyle()->GetPaddingLeft());
}

double BoxView::GetCssPaddingTop() const
{
    return boxFlags & NO_PADDINGS ? 0 : vertical(GetStyle()->GetPaddingTop());
}

double BoxView::GetCssPaddingRight() const
{
    return boxFlags & NO_PADDINGS ? 0 : horizontal(GetStyle()->GetPaddingRight());
}

double BoxView::GetCssPaddingBottom() const
{
    return boxFlags & NO_PADDINGS ? 0 : vertical(GetStyle()->GetPaddingBottom());
}

// Takes the insets off each axis on its own. An outer width of 100 with insets 10 and 20 gives x
// 10 and width 70; an outer width of 25 cannot hold the 30, so x stays 0 and the width 25, while
// the height may still be inset. An exact fit counts as fitting and leaves a width of 0.
QRectF BoxView::insetRect(
    const QSizeF& outer, double left, double top, double right, double bottom)
{
    double x = 0;
    double w = outer.width();
    if (outer.width() >= left + right) {
        x = left;
        w = outer.width() - left - right;
    }
    double y = 0;
    double h = outer.height();
    if (outer.height() >= top + bottom) {
        y = top;
        h = outer.height() - top - bottom;
    }
    return QRectF(x, y, w, h);
}

QRectF BoxView::GetBorderRect() const
{
    // The qualified call passes by this class's own GetSize(content), which would wrap the sides
    // round an empty content instead of giving the view's size.
    return GetBorderRect(AbstractView::GetSize(QSizeF()));
}

QRectF BoxView::GetBorderRect(const QSizeF& outer) const
{
    return insetRect(
        outer, GetCssMarginLeft(), GetCssMarginTop(), GetCssMarginRight(), GetCssMarginBottom());
}

QRectF BoxView::GetContentRect() const
{
    return GetContentRect(AbstractView::GetSize(QSizeF()));
}

QRectF BoxView::GetContentRect(const QSizeF& outer) const
{
    return contentRectOf(sides(), outer);
}

QRectF BoxView::contentRectOf(const Sides& s, const QSizeF& outer)
{
    return insetRect(outer, s.margin[0] + s.border[0] + s.padding[0],
        s.margin[1] + s.border[1] + s.padding[1], s.margin[2] + s.border[2] + s.padding[2],
        s.margin[3] + s.border[3] + s.padding[3]);
}

// Must give the same y as contentRectOf, so it repeats the flag handling, the ready-made sides and
// the fit test. The bottom sides are summed only for that test: at height 10 with 6 above and 6
// below the answer is 0, not 6.
double BoxView::contentTop() const
{
    const ICssStyle* style = GetStyle();
    const bool margins = !(boxFlags & NO_MARGINS);
    const bool borders = !(boxFlags & NO_BORDERS);
    const bool paddings = !(boxFlags & NO_PADDINGS);
    const Sides* fixed = GetParentView() ? style->GetAbsoluteSides() : nullptr;
    if (fixed) {
        const double top = (margins ? fixed->margin[1] : 0) + (borders ? fixed->border[1] : 0)
            + (paddings ? fixed->padding[1] : 0);
        const double bottom = (margins ? fixed->margin[3] : 0) + (borders ? fixed->border[3] : 0)
            + (paddings ? fixed->padding[3] : 0);
        return AbstractView::GetSize(QSizeF()).height() >= top + bottom ? top : 0;
    }
    const double top = (margins ? vertical(style->GetMarginTop()) : 0)
        + (borders ? vertical(style->GetBorderWidthTop()) : 0)
        + (paddings ? vertical(style->GetPaddingTop()) : 0);
    const double bottom = (margins ? vertical(style->GetMarginBottom()) : 0)
        + (borders ? vertical(style->GetBorderWidthBottom()) : 0)
        + (paddings ? vertical(style->GetPaddingBottom()) : 0);
    return AbstractView::GetSize(QSizeF()).height() >= top + bottom ? top : 0;
}

bool BoxView::DrawBorder(IBaseDevice& device) const
{
    const ICssStyle* style = GetStyle();
    if (!style)
        return false;
    const CssColor& background = style->GetBackgroundColor();
    const bool fill = !(boxFlags & NO_BACKGROUND) && background.Value() != CssColor::_TRANSPARENT();
    // Most views, every text of a table among them, have neither a styled
    // side nor a background: their borders and margins stay unread.
    const bool lines = !(boxFlags & NO_BORDERS)
        && (styledSide(style, CssAttr::AttrBorderLeftStyle)
            || styledSide(style, CssAttr::AttrBorderTopStyle)
            || styledSide(style, CssAttr::AttrBorderRightStyle)
            || styledSide(style, CssAttr::AttrBorderBottomStyle));
    if (fill || lines) {
        const QRectF r = GetBorderRect();
        // The fill goes first so that the lines, drawn inside the same rectangle, stay visible
        // over it.
        if (fill)
            device.DrawFill(background.Value(), r);
        if (lines) {
            const double x = r.x();
            const double y = r.y();
            const double w = r.width();
            const double h = r.height();
            // The corners are passed clockwise, left side upwards to bottom side leftwards, so the
            // interior lies to the right of each line's direction.
            CssBorder(style, CssSide::Left)
                .Draw(device, QPointF(x, y + h), QPointF(x, y), CssBorder::Inside);
            CssBorder(style, CssSide::Top)
                .Draw(device, QPointF(x, y), QPointF(x + w, y), CssBorder::Inside);
            CssBorder(style, CssSide::Right)
                .Draw(device, QPointF(x + w, y), QPointF(x + w, y + h), CssBorder::Inside);
            CssBorder(style, CssSide::Bottom)
                .Draw(device, QPointF(x + w, y + h), QPointF(x, y + h), CssBorder::Inside);
        }
    }
    // Only reported, not acted on: clipping is left to the caller, and the answer does not depend
    // on whether anything was drawn.
    return CssOverflow(style->GetAttribute(CssAttr::AttrOverflow)).Hidden();
}

} // namespace Report
