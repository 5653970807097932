// The page footer ("pfoot"), laid out anew on every page from the
// document's footer node.
#pragma once

#include "report/views/blockview.h"

namespace Report {

class PageFooterView : public BlockView
{
public:
    static const QString& tag();

    using BlockView::BlockView;

    const QString& GetTag() const override { return tag(); }
};

} // namespace Report
