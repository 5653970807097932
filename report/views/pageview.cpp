/*
 * Lays out a page by placing the header and footer first and giving the body the height that is
 * left, then draws the parts from the sizes found. Layout must therefore run before Draw. What the
 * body cannot hold goes through CreateSiblingView into a new page, which has no header, footer or
 * watermark view until its own Layout runs. The messages of a view that is replaced or dropped
 * during layout are withdrawn from the context before the view is deleted.
 */
#include "report/views/pageview.h"

#include "report/css/cssattr.h"
#include "report/css/cssfillemptyarea.h"
#include "report/css/icssstyle.h"
#include "report/devices/ibasedevice.h"
#include "report/document/documentnode.h"
#include "report/document/virtualnode.h"
#include "report/layout/layoutcontext.h"
#include "report/views/pagebodyview.h"

#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace Report {

namespace {

// More lines than any page can show apart.
constexpr double kMaxFillLines = 100000;

} // namespace

const QString& PageView::tag()
{
    static const QString name = QStringLiteral("@page");
    return name;
}

PageView::PageView(const INode& node, const ICssStyleSheet* sheet, IView* parent)
    : BlockView(node, sheet, parent)
{
}

PageView::PageView(
    const INode& node, const INode* watermark, const ICssStyleSheet* sheet, IView* parent)
    : BlockView(node, sheet, parent)
    , watermarkNode(watermark)
{
}

PageView::~PageView() = default;

QList<IView*>& PageView::GetChilds()
{
    // Without a body the returned reference still needs a list to refer to, hence the empty member
    // list.
    return body ? body->GetChilds() : noChilds;
}

void PageView::UpdatePageClasses()
{
    QStringList classes;
    // A first page has no body at its first layout and gets the document's classes alone; a page
    // made from a rest already holds its body here.
    if (body)
        body->CollectAttributes(CssAttr::AttrPageClasses, classes);
    classes.append(node.GetClasses());
    // Stored before UpdateStyle, since GetClasses hands out this list when the style is matched.
    pageClasses = classes;
    UpdateStyle();
}

void PageView::replacePart(std::unique_ptr<IView>& part, IView* view, LayoutContext& context)
{
    // Messages go first, while the tree they belong to still exists; the reset deletes it.
    context.RemoveMessagesOfTree(part.get());
    part.reset(view);
}

IView* PageView::layoutPart(std::unique_ptr<IView>& part, const INode& partNode,
    IBaseDevice& device, LayoutContext& context, const QSizeF& available, int& state, int flags)
{
    replacePart(part, CreateView(partNode, this), context);
    if (!part->IsVisible())
        return nullptr;
    return part->Layout(device, context, available, state, flags);
}

IView* PageView::Layout(
    IBaseDevice& device, LayoutContext& context, const QSizeF& available, int& state, int flags)
{
    if (!GetStyle())
        return nullptr;
    // The order matters: the content rectangle read below depends on the size and on the style,
    // which the page classes can change.
    SetSize(available);
    UpdatePageClasses();
    const QSizeF content = GetContentRect().size();
    const double w = content.width();
    double h = content.height();
    const auto* document = dynamic_cast<const DocumentNode*>(&node);
    if (!document)
        return nullptr;

    // A header or footer does not continue on another page: what does not fit is dropped with a
    // warning, and the page goes on.
    if (IView* rest
        = layoutPart(header, *document->GetHeader(), device, context, QSizeF(w, h), state, flags)) {
        qWarning("Report layout: header wrapped onto multiple pages");
        context.RemoveMessagesOfTree(rest);
        delete rest;
    }
    // With a content height of 700, a header of 40 and a footer of 30, the footer is offered 660
    // and the body 630.
    h -= header->GetSize().height();
    if (IView* rest
        = layoutPart(footer, *document->GetFooter(), device, context, QSizeF(w, h), state, flags)) {
        qWarning("Report layout: footer wrapped onto multiple pages");
        context.RemoveMessagesOfTree(rest);
        delete rest;
    }
    h -= footer->GetSize().height();
    if (watermarkNode)
        LayoutWatermark(device, context, QSizeF(w, h));

    // A continuation page arrives with the rest of the page before as its body; making a new one
    // here would lose that content.
    if (!body)
        body = std::make_unique<PageBodyView>(node, sheet, this);
    if (!body->IsVisible())
        return nullptr;
    IView* rest = body->Layout(device, context, QSizeF(w, h), state, flags);
    // After a cancel the rest is deleted instead of becoming a page, so the null result ends the
    // run of pages.
    if (rest && !context.IsLayoutingCancelled())
        return CreateSiblingView({ rest });
    context.RemoveMessagesOfTree(rest);
    delete rest;
    return nullptr;
}

void PageView::LayoutWatermark(IBaseDevice& device, LayoutContext& context, const QSizeF& available)
{
    if (!watermarkNode)
        return;
    // A state of its own keeps the watermark's layout from changing the one passed on to the body.
    int ownState = 0;
    IView* rest = layoutPart(watermark, *watermarkNode, device, context, available, ownState, 0);
    context.RemoveMessagesOfTree(rest);
    delete rest;
}

IView* PageView::CreateSiblingView(QList<IView*> views)
{
    auto* sibling = new PageView(node, watermarkNode, sheet, GetParentView());
    sibling->AddPseudoClass(QStringLiteral("following-view"));
    if (views.size() > 1)
        qWarning("Report layout: creating sibling view with more than one child");
    if (!views.isEmpty()) {
        IView* first = views.takeFirst();
        // The body's CreateSiblingView gave the rest the old page as parent; it must point to the
        // page that now owns it.
        first->SetParent(sibling);
        sibling->body.reset(first);
    }
    // Only the first view can be a body; the others would be lost anyway.
    qDeleteAll(views);
    return sibling;
}

void PageView::Draw(IBaseDevice& device) const
{
    DrawBookmarks(device);
    // Watermark and fill lines come before the page's own transformation and add the offsets they
    // need themselves. Being drawn first, they lie beneath the content.
    DrawWatermark(device);
    DrawPageBackground(device);
    const QRectF content = GetContentRect();
    device.SaveTransformation();
    ApplyStyleTransform(device);
    const double s = GetScaling();
    device.ConcatTransformation(QTransform(s, 0, 0, s, GetPos().x(), GetPos().y()));
    DrawBorder(device);
    device.ConcatTransformation(QTransform::fromTranslate(content.x(), content.y()));
    double headerHeight = 0;
    if (header && header->IsVisible()) {
        header->Draw(device);
        headerHeight = header->GetSize().height();
        // This shift stays in force for the body and the footer.
        device.ConcatTransformation(QTransform::fromTranslate(0, headerHeight));
    }
    if (body)
        body->Draw(device);
    if (footer && footer->IsVisible()) {
        const double footerHeight = footer->GetSize().height();
        // Measured from below the header: with a content height of 700, a header of 40 and a
        // footer of 30 the shift is 630, so the footer ends at the content's bottom edge.
        device.ConcatTransformation(
            QTransform::fromTranslate(0, content.height() - headerHeight - footerHeight));
        footer->Draw(device);
    }
    device.RestoreTrasformation();
}

void PageView::DrawWatermark(IBaseDevice& device) const
{
    if (!watermark)
        return;
    const QSizeF own = AbstractView::GetSize(QSizeF());
    const double d = std::sqrt(own.width() * own.width() + own.height() * own.height());
    if (!(d > 0))
        return;
    // Cosine and sine of the page diagonal's angle, then the box around the watermark turned by
    // it. A page of 300 by 400 has the diagonal 500 and so 0.6 and 0.8; a mark of 100 by 50 then
    // needs 100 by 110. If header and footer take 70, both 300 / 100 and 330 / 110 give the scale
    // 3.
    const double c = own.width() / d;
    const double s = own.height() / d;
    const QSizeF mark = watermark->GetSize();
    const double bw = mark.width() * c + mark.height() * s;
    const double bh = mark.width() * s + mark.height() * c;
    double availableHeight = GetSize().height();
    if (header)
        availableHeight -= header->GetSize().height();
    if (footer)
        availableHeight -= footer->GetSize().height();
    const double f = std::min(GetSize().width() / bw, availableHeight / bh);
    // An empty or endless watermark has no size to turn and scale.
    if (!std::isfinite(f) || f <= 0)
        return;
    // Points pass through these steps from last to first: scaled, centred on the origin, turned,
    // then moved to the page's centre. The negative angle makes the mark rise from lower left to
    // upper right.
    QTransform transform;
    transform.translate(own.width() / 2, own.height() / 2);
    transform.rotateRadians(-std::acos(c));
    transform.translate(-mark.width() * f / 2, -mark.height() * f / 2);
    transform.scale(f, f);
    device.SaveTransformation();
    device.ConcatTransformation(transform);
    watermark->Draw(device);
    device.RestoreTrasformation();
}

void PageView::DrawPageBackground(IBaseDevice& device) const
{
    const QString* text = GetStyle()->GetAttribute(CssAttr::AttrFillEmptyArea);
    if (!text)
        return;
    const CssFillEmptyArea fill(text);
    const QRectF content = GetContentRect();
    // The lines start 10 below the body, cut to whole units at each step: a content top of 50, a
    // header of 40.5 and a body of 200 give 60, 100 and 300.
    double y0 = std::trunc(GetPos().y() + content.y() + 10);
    if (header)
        y0 = std::trunc(y0 + header->GetSize().height());
    if (body)
        y0 = std::trunc(y0 + body->GetSize().height());
    const double pageHeight = AbstractView::GetSize(QSizeF()).height();
    double y1 = std::trunc(pageHeight - 10);
    if (footer)
        y1 = std::trunc(y1 - footer->GetSize().height());
    // Lines only on the page: a start above it or an end below it from
    // absurd lengths would rule endlessly.
    y0 = std::max(y0, 0.0);
    y1 = std::min(y1, pageHeight);
    // Written as a negation so that a NaN or infinite distance also draws nothing.
    if (!(y1 - y0 < 10 * kMaxFillLines))
        return;
    for (double y = y0; y < y1; y += 10) {
        device.DrawLine(fill.color, fill.width, IBaseDevice::LineStyle(fill.lineStyle),
            QPointF(content.x(), y), QPointF(content.x() + content.width(), y));
    }
}

} // namespace Report
