/*
 * Lays out, draws and owns a box of child views. Layout turns the style into a size and flags,
 * lets FlowLayout place the children, fits the size to the result and returns a sibling with what
 * did not fit, or null. Draw then paints the children relative to the content rectangle. Two
 * baselines are cached on request; code that changes size, scaling or the child list must clear
 * both flags.
 */
#include "report/views/blockview.h"

#include "report/css/cssalign.h"
#include "report/css/cssattr.h"
#include "report/css/cssdisplay.h"
#include "report/css/csslength.h"
#include "report/css/cssoverflow.h"
#include "report/css/cssposition.h"
#include "report/css/icssstyle.h"
#include "report/devices/ibasedevice.h"
#include "report/document/inode.h"
#include "report/layout/flowlayout.h"
#include "report/layout/layoutcontext.h"
#include "report/views/textview.h"

#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Report {

BlockView::BlockView(const INode& node, const ICssStyleSheet* sheet, IView* parent)
    : BoxView(node, sheet, parent)
{
}

// The block owns its children; a view taken out by RemoveChild is no longer deleted here.
BlockView::~BlockView()
{
    qDeleteAll(childs);
}

void BlockView::NotifyContentChange()
{
    BoxView::NotifyContentChange();
    for (IView* child : qAsConst(childs))
        child->NotifyContentChange();
}

void BlockView::ApplyContent(bool recursive)
{
    BoxView::ApplyContent(recursive);
    if (recursive) {
        // Read only: a list shared with another view is not copied for it.
        for (IView* child : qAsConst(childs))
            child->ApplyContent(true);
    }
}

// The shift stays on the device after the return, and Draw's save and restore undo it.
void BlockView::DrawChilds(IBaseDevice& device) const
{
    const QRectF content = GetContentRect();
    device.ConcatTransformation(QTransform::fromTranslate(content.x(), content.y()));
    for (IView* child : childs)
        child->Draw(device);
}

void BlockView::Draw(IBaseDevice& device) const
{
    device.SaveTransformation();
    ApplyStyleTransform(device);
    const double s = GetScaling();
    // Scales the content but not the position: at scaling 0.5 and position (100, 20), the point
    // (40, 10) lands on (120, 25).
    device.ConcatTransformation(QTransform(s, 0, 0, s, GetPos().x(), GetPos().y()));
    DrawBookmarks(device);
    DrawBorder(device);
    DrawChilds(device);
    device.RestoreTrasformation();
}

IView* BlockView::Layout(
    IBaseDevice& device, LayoutContext& context, const QSizeF& available, int& state, int flags)
{
    const ICssStyle* style = GetStyle();
    if (!style)
        return nullptr;
    // The caller's flags are kept because `flags` is changed below, while the second pass and the
    // width measuring need them as given.
    const int orig = flags;
    SetSize(available);

    const CssOverflow overflow(style->GetAttribute(CssAttr::AttrOverflow));
    if (overflow.Hidden()) {
        flags |= LAYOUT_CLIP;
        if (available.height() > 0)
            flags &= ~LAYOUT_UNLIMITED_HEIGHT;
    } else if (overflow.Scale()) {
        // The first pass has no height limit, to learn the full content size; the second, marked
        // LAYOUT_SCALED, is limited.
        if (orig & LAYOUT_SCALED) {
            flags &= ~(LAYOUT_UNLIMITED_HEIGHT | LAYOUT_SHRINK_WIDTH | LAYOUT_CLIP);
        } else {
            flags |= LAYOUT_UNLIMITED_HEIGHT;
            flags &= ~(LAYOUT_SHRINK_WIDTH | LAYOUT_CLIP);
        }
    }

    QSizeF own = available;
    const CssLength width = ComputeAbsoluteWidth(style->GetWidth());
    const bool widthAuto = !width.Valid() || width.Auto();
    if (widthAuto) {
        if (style->GetDisplay().Inline())
            flags |= LAYOUT_SHRINK_WIDTH;
    } else {
        // Sizes are stored unscaled: a width of 300 at scaling 0.5 is kept as 600, and GetSize
        // gives 300 again.
        own.setWidth(width.Value() / GetScaling());
        flags &= ~(LAYOUT_MAX_WIDTH | LAYOUT_SHRINK_WIDTH);
    }
    const CssLength height = ComputeAbsoluteHeight(style->GetHeight());
    const bool heightAuto = !height.Valid() || height.Auto();
    // Under "scale" a given height is the box to fit into later, not a limit on the flow.
    if (!heightAuto && !overflow.Scale()) {
        own.setHeight(height.Value() / GetScaling());
        flags &= ~LAYOUT_UNLIMITED_HEIGHT;
    }
    // Must precede the flow, since children resolve percentages against this view's content size.
    SetSize(own);

    const CssAlign align(style->GetAttribute(CssAttr::AttrTextAlign));
    if (align.Center())
        flags = (flags & ~LAYOUT_ALIGN_MASK) | LAYOUT_ALIGN_CENTER;
    else if (align.Right())
        flags = (flags & ~LAYOUT_ALIGN_MASK) | LAYOUT_ALIGN_RIGHT;
    else if (align.Left())
        flags &= ~LAYOUT_ALIGN_MASK;

    const Sides box = sides();
    FlowLayout flow(this, sheet, contentRectOf(box, own).size(), flags);
    const QList<IView*> left = flow.Layout(device, context, state);
    IView* continuation = nullptr;
    if (!left.isEmpty()) {
        if (context.IsLayoutingCancelled()) {
            for (IView* view : left) {
                // Taken out of the list first, or the destructor would delete the view again.
                childs.removeOne(view);
                context.RemoveMessagesOfTree(view);
                delete view;
            }
        } else {
            continuation = CreateSiblingView(left);
        }
    }

    // Measured after the sibling took the left-over views, so it covers the children that stay.
    const QSizeF outer = outerSizeOf(box, GetChildsExtention());
    QSizeF laid = AbstractView::GetSize(QSizeF());
    if (flags & (LAYOUT_MIN_WIDTH | LAYOUT_SHRINK_WIDTH))
        laid.setWidth(outer.width());
    if (heightAuto)
        laid.setHeight(outer.height());
    SetSize(laid);

    if (overflow.Scale()) {
        const QSizeF box(widthAuto ? available.width() : width.Value(),
            heightAuto ? available.height() : height.Value());
        const QRectF c = GetContentRect(box);
        bool again = false;
        // A factor that is not a positive finite number would make the second
        // pass divide by zero; such content is dropped instead.
        const auto usable = [](double factor) { return factor > 0 && std::isfinite(factor); };
        // The smaller factor wins: an outer size of 250 by 200 against 200 by 100 gives 0.8, then
        // 0.5.
        if (c.width() > 0 && outer.width() > c.width() && usable(c.width() / outer.width())) {
            SetScaling(c.width() / outer.width());
            again = !(orig & LAYOUT_SCALED);
        }
        if (c.height() > 0 && outer.height() > c.height() && usable(c.height() / outer.height())) {
            SetScaling(std::min(GetScaling(), c.height() / outer.height()));
            again = !(orig & LAYOUT_SCALED);
        }
        if (GetScaling() != 1.0) {
            // A floor for the factor: with 0.6 here, 0.5 becomes 0.6, and the content may then
            // still not fit.
            const CssLength minimum(style->GetAttribute(CssAttr::AttrOverflowShrinkMax));
            if (minimum.Absolute() && minimum.Value() > GetScaling())
                SetScaling(minimum.Value());
        }
        // Drops the first pass's remainder and messages, then lays out again in a larger space:
        // 300 by 100 at 0.5 becomes 600 by 200. LAYOUT_SCALED keeps `again` false in that call, so
        // the recursion is one level deep.
        if (again) {
            context.RemoveMessagesOfTree(continuation);
            delete continuation;
            continuation = nullptr;
            context.RemoveMessages(this);
            const double s = GetScaling();
            IView* rest = Layout(device, context,
                QSizeF(available.width() / s, available.height() / s), state, orig | LAYOUT_SCALED);
            context.RemoveMessagesOfTree(rest);
            delete rest;
        } else if (continuation) {
            // A scaled block has no continuation: what still does not fit is reported and dropped.
            context.AddMessage(
                LayoutMsg(LayoutMsg::ContentExceedsSize, QString(), this, node.GetDataRef()));
            context.RemoveMessagesOfTree(continuation);
            delete continuation;
            continuation = nullptr;
        }
    }

    FlushContentBuffer();

    if (orig & LAYOUT_MIN_WIDTH) {
        // After a second pass of "shrink" the width is the one that pass gave.
        const double width = AbstractView::GetSize(QSizeF()).width();
        SetMinWidth(width);
        if (!(state & STATE_WIDER_THAN_MEASURED))
            SetMaxWidth(width);
    } else if (orig & LAYOUT_MAX_WIDTH) {
        // After a second pass `outer` is still the first pass's, so this is the width before
        // shrinking.
        SetMaxWidth(outer.width() + ((state & STATE_WIDER_THAN_MEASURED) ? 1 : 0));
    }

    baselineKnown = lowerBaselineKnown = false;
    if (!continuation)
        context.IncrLayoutStep(1);
    return continuation;
}

// Gives the extent of the children in the flow, without the gap before the first. Children at (10,
// 0) sized 50 by 20 and at (30, 20) sized 60 by 10 span 10 to 90 and 0 to 30, hence 80 by 30. If
// all are absolute the result is zero, as the start values would otherwise give a huge negative
// size.
QSizeF BlockView::GetChildsExtention()
{
    if (childs.isEmpty())
        return QSizeF(0, 0);
    double left = FLT_MAX;
    double top = FLT_MAX;
    double right = 0;
    double bottom = 0;
    bool inFlow = false;
    for (IView* child : qAsConst(childs)) {
        if (child->GetStyle()->GetPosition().Absolute())
            continue;
        inFlow = true;
        const QPointF& p = child->GetPos();
        const QSizeF s = child->GetSize();
        left = std::min(left, p.x());
        top = std::min(top, p.y());
        right = std::max(right, p.x() + s.width());
        bottom = std::max(bottom, p.y() + s.height());
    }
    if (!inFlow)
        return QSizeF(0, 0);
    return QSizeF(right - left, bottom - top);
}

// The sibling shows the same node under the same parent, which is not told of it; the caller owns
// it. AddChild takes each view out of this block's list through SetParent, so no view has two
// owners.
IView* BlockView::CreateSiblingView(QList<IView*> views)
{
    auto* sibling = new BlockView(node, sheet, GetParentView());
    sibling->AddPseudoClass(QStringLiteral("following-view"));
    while (!views.isEmpty())
        sibling->AddChild(views.takeFirst());
    return sibling;
}

// An own value other than auto decides; otherwise the last child is asked, and for the breaks
// before, the first. A break set on a nested paragraph can so reach the outermost block. Line
// breaks are not passed up this way.
CssBreak BlockView::ColumnBreakAfter() const
{
    const CssBreak own = BoxView::ColumnBreakAfter();
    if (!own.Auto() || childs.isEmpty())
        return own;
    return childs.last()->ColumnBreakAfter();
}

CssBreak BlockView::LineBreakAfter() const
{
    return BoxView::LineBreakAfter();
}

CssBreak BlockView::PageBreakAfter() const
{
    const CssBreak own = BoxView::PageBreakAfter();
    if (!own.Auto() || childs.isEmpty())
        return own;
    return childs.last()->PageBreakAfter();
}

CssBreak BlockView::ColumnBreakBefore() const
{
    const CssBreak own = BoxView::ColumnBreakBefore();
    if (!own.Auto() || childs.isEmpty())
        return own;
    return childs.first()->ColumnBreakBefore();
}

CssBreak BlockView::LineBreakBefore() const
{
    return BoxView::LineBreakBefore();
}

CssBreak BlockView::PageBreakBefore() const
{
    const CssBreak own = BoxView::PageBreakBefore();
    if (!own.Auto() || childs.isEmpty())
        return own;
    return childs.first()->PageBreakBefore();
}

void BlockView::CollectAttributes(int attribute, QStringList& list) const
{
    BoxView::CollectAttributes(attribute, list);
    for (IView* child : childs)
        child->CollectAttributes(attribute, list);
}

// Child positions count from the content's top, and the result is scaled for the parent: top 5,
// child at 10, child baseline 12 and scaling 0.5 give 13.5.
double BlockView::baselineOf(IBaseDevice& device, const IView* child) const
{
    const double top = contentTop();
    if (!child)
        return top * GetScaling();
    return (top + child->GetPos().y() + child->GetBaseline(device)) * GetScaling();
}

double BlockView::GetBaseline(IBaseDevice& device) const
{
    if (!baselineKnown) {
        baseline = baselineOf(device, childs.isEmpty() ? nullptr : childs.first());
        baselineKnown = true;
    }
    return baseline;
}

double BlockView::GetLowerBaseline(IBaseDevice& device) const
{
    // With one child or none the first line is the last: a cell of a table
    // row is asked for both.
    if (childs.size() <= 1)
        return GetBaseline(device);
    if (!lowerBaselineKnown) {
        lowerBaseline = baselineOf(device, childs.isEmpty() ? nullptr : childs.last());
        lowerBaselineKnown = true;
    }
    return lowerBaseline;
}

// Copies the layout of a block with a single text, sparing a flow run. The first child on both
// sides must be a TextView, as the casts are unchecked; further children are ignored. If either
// side has no child, only the geometry is taken.
void BlockView::TakeTextLayoutOf(const BlockView& twin)
{
    if (!twin.childs.isEmpty() && !node.GetChilds().isEmpty()) {
        auto* text = static_cast<TextView*>(CreateView(*node.GetChilds().first(), this));
        text->TakeLayoutOf(*static_cast<const TextView*>(twin.childs.first()));
        // A new view, made with this one as its parent: no search for one
        // added twice.
        childs.append(text);
        baselineKnown = lowerBaselineKnown = false;
    }
    TakeGeometryOf(twin);
}

void BlockView::SetSize(const QSizeF& size)
{
    BoxView::SetSize(size);
    baselineKnown = lowerBaselineKnown = false;
}

void BlockView::SetScaling(double scaling)
{
    BoxView::SetScaling(scaling);
    baselineKnown = lowerBaselineKnown = false;
}

void BlockView::AddChild(IView* view)
{
    if (!view)
        return;
    if (childs.contains(view)) {
        qCritical("Report view: child view already added");
        return;
    }
    // Takes the view out of its former parent's list first. If this block is already its parent,
    // SetParent does nothing and the view is just appended.
    view->SetParent(this);
    childs.append(view);
    baselineKnown = lowerBaselineKnown = false;
}

// Neither deletes the view nor resets its parent. SetParent calls this while the old parent is
// still set, so calling SetParent(nullptr) from here would recurse without end.
void BlockView::RemoveChild(IView* view)
{
    childs.removeOne(view);
    baselineKnown = lowerBaselineKnown = false;
}

} // namespace Report
