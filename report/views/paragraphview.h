// A paragraph ("p"): a block whose continuation on the next page is a
// paragraph again.
#pragma once

#include "report/views/blockview.h"

namespace Report {

class ParagraphView : public BlockView
{
public:
    using BlockView::BlockView;

    IView* CreateSiblingView(QList<IView*> views) override;
};

} // namespace Report
