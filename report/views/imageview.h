// An image ("img"): sized from the image's natural size and the style's
// "width" and "height" (one given keeps the proportions), scaled down by
// "overflow: shrink", never split. An image the device cannot load gives a
// view of size 0 that draws nothing.
#pragma once

#include "report/views/boxview.h"

namespace Report {

class ImageView : public BoxView
{
public:
    ImageView(const INode& node, const ICssStyleSheet* sheet, IView* parent);

    void Draw(IBaseDevice& device) const override;
    IView* Layout(IBaseDevice& device, LayoutContext& context, const QSizeF& available, int& state,
        int flags) override;
    double GetBaseline(IBaseDevice& device) const override;
    double GetLowerBaseline(IBaseDevice& device) const override;
    void AddChild(IView*) override { }
    QList<IView*>& GetChilds() override { return childs; }
    void RemoveChild(IView*) override { }

private:
    QList<IView*> childs;
};

} // namespace Report
