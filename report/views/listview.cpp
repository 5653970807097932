/*
 * Places list items one indent to the right of their markers. Layout takes Indent() off the width
 * before the block layout runs, and Draw shifts each child by the same amount, so both must use
 * the same value. The subclass supplies the marker through DrawMarker.
 */
#include "report/views/listview.h"

#include "report/css/cssattr.h"
#include "report/css/csscolor.h"
#include "report/css/cssfontsize.h"
#include "report/css/icssstyle.h"
#include "report/devices/ibasedevice.h"
#include "report/document/inode.h"
#include "report/views/cssviewfont.h"

#include <QRectF>
#include <QTransform>

#include <algorithm>

namespace Report {

double ListView::Indent() const
{
    return GetStyle()->GetFontSize().Value();
}

IView* ListView::Layout(
    IBaseDevice& device, LayoutContext& context, const QSizeF& available, int& state, int flags)
{
    // With a 12 point font and 300 offered, the items are laid out 288 wide.
    return BlockView::Layout(
        device, context, QSizeF(available.width() - Indent(), available.height()), state, flags);
}

void ListView::Draw(IBaseDevice& device) const
{
    device.SaveTransformation();
    ApplyStyleTransform(device);
    const double s = GetScaling();
    device.ConcatTransformation(QTransform(s, 0, 0, s, GetPos().x(), GetPos().y()));
    DrawBookmarks(device);
    const CssViewFont font(device, this);
    const QColor& color = GetStyle()->GetColor().Value();
    DrawBorder(device);
    const QRectF content = GetContentRect();
    device.ConcatTransformation(QTransform::fromTranslate(content.x(), content.y()));
    const double indent = Indent();
    int number = 1;
    for (IView* child : GetChilds()) {
        const QList<INode*>* items = child->GetContent();
        const bool nestedList = items
            && std::any_of(items->cbegin(), items->cend(),
                [](const INode* item) { return item->GetTag() == QLatin1String("li"); });
        // The number advances only when a marker is drawn: an item, a nested list and another item
        // give 1, no marker, 2.
        if (!nestedList)
            DrawMarker(device, font, color, number++, child->GetPos());
        // Saved for each child, or the indents would add up from one child to the next.
        device.SaveTransformation();
        device.ConcatTransformation(QTransform::fromTranslate(indent, 0));
        child->Draw(device);
        device.RestoreTrasformation();
    }
    device.RestoreTrasformation();
}

} // namespace Report
