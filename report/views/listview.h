// What ordered and unordered lists share: the items are laid out one indent
// (1em of the list's font size) narrower than the room offered and drawn one
// indent to the right, after the marker each kind draws. A child whose
// content holds an "li" node (a list placed directly in a list) gets no
// marker and is not counted. A list continued on the next page is a plain
// block: its items there have neither indent nor markers.
#pragma once

#include "report/views/blockview.h"

namespace Report {

class CssViewFont;

class ListView : public BlockView
{
public:
    using BlockView::BlockView;

    void Draw(IBaseDevice& device) const override;
    IView* Layout(IBaseDevice& device, LayoutContext& context, const QSizeF& available, int& state,
        int flags) override;

protected:
    double Indent() const;
    // The marker of the `number`-th counted item at `pos`, one indent wide.
    virtual void DrawMarker(IBaseDevice& device, const CssViewFont& font, const QColor& color,
        int number, const QPointF& pos) const = 0;
};

} // namespace Report
