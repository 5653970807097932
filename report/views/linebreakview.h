// A line break ("br"): takes no room; what it does to the lines around it is
// the flow's business (its default style breaks the line before it).
#pragma once

#include "report/views/blockview.h"

namespace Report {

class LineBreakView : public BlockView
{
public:
    using BlockView::BlockView;

    IView* Layout(IBaseDevice& device, LayoutContext& context, const QSizeF& available, int& state,
        int flags) override;
    // A line break never continues: the views are deleted.
    IView* CreateSiblingView(QList<IView*> views) override;
};

} // namespace Report
