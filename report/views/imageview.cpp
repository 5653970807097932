/*
 * Sizes an image view in Layout and paints it in Draw. Layout stores only size and scaling, so
 * Draw asks the device for the image again by the node's text. Without an image Layout still
 * counts its step and returns null, with the size left at 0.
 */
#include "report/views/imageview.h"

#include "report/css/cssattr.h"
#include "report/css/csslength.h"
#include "report/css/cssoverflow.h"
#include "report/css/icssstyle.h"
#include "report/devices/ibasedevice.h"
#include "report/devices/ibaseimage.h"
#include "report/document/inode.h"
#include "report/layout/layoutcontext.h"

#include <QRectF>
#include <QTransform>

namespace Report {

ImageView::ImageView(const INode& node, const ICssStyleSheet* sheet, IView* parent)
    : BoxView(node, sheet, parent)
{
}

IView* ImageView::Layout(
    IBaseDevice& device, LayoutContext& context, const QSizeF& available, int&, int)
{
    SetSize(QSizeF(0, 0));
    // Reset before measuring, because the shrink tests below multiply by the current scaling and a
    // repeated layout would otherwise start from the previous result.
    SetScaling(1);
    const IBaseImage* image = device.GetImage(node.GetText());
    if (image) {
        const QSizeF natural = image->GetSize();
        double w = natural.width();
        double h = natural.height();
        const ICssStyle* style = GetStyle();
        const CssLength width = ComputeAbsoluteWidth(style->GetWidth());
        const CssLength height = ComputeAbsoluteHeight(style->GetHeight());
        const bool widthAuto = !width.Valid() || width.Auto();
        const bool heightAuto = !height.Valid() || height.Auto();
        // With one side given the other follows in proportion: a natural 200 by 100 with width 50
        // becomes 50 by 25. The zero tests avoid dividing by an empty natural side.
        if (!widthAuto)
            w = width.Value();
        else if (!heightAuto && natural.height() != 0)
            w = height.Value() / natural.height() * natural.width();
        if (!heightAuto)
            h = height.Value();
        else if (!widthAuto && natural.width() != 0)
            h = natural.height() * (width.Value() / natural.width());
        SetSize(GetSize(QSizeF(w, h)));
        if (CssOverflow(style->GetAttribute(CssAttr::AttrOverflow)).Scale()) {
            // The height test builds on the width's result, so the tighter limit wins: 100 by 80
            // in 50 by 30 first gets 0.5, then 40 still exceeds 30 and the scaling becomes 0.375.
            if (available.width() < w * GetScaling() && w > 0 && available.width() > 0)
                SetScaling(available.width() / w);
            if (available.height() < GetScaling() * h && h > 0 && available.height() > 0)
                SetScaling(available.height() / h);
        }
    }
    context.IncrLayoutStep(1);
    return nullptr;
}

void ImageView::Draw(IBaseDevice& device) const
{
    device.SaveTransformation();
    ApplyStyleTransform(device);
    const double s = GetScaling();
    // The scaling applies to the view's own coordinates and not to its position, so border and
    // image shrink together around the top-left corner.
    device.ConcatTransformation(QTransform(s, 0, 0, s, GetPos().x(), GetPos().y()));
    DrawBookmarks(device);
    DrawBorder(device);
    if (const IBaseImage* image = device.GetImage(node.GetText()))
        device.DrawImage(image, GetContentRect(), false, false);
    device.RestoreTrasformation();
}

double ImageView::GetBaseline(IBaseDevice&) const
{
    return GetContentRect().y() * GetScaling();
}

double ImageView::GetLowerBaseline(IBaseDevice&) const
{
    return (GetContentRect().y() + AbstractView::GetSize(QSizeF()).height()) * GetScaling();
}

} // namespace Report
