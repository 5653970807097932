// The page header ("phead"), laid out anew on every page from the
// document's header node.
#pragma once

#include "report/views/blockview.h"

namespace Report {

class PageHeaderView : public BlockView
{
public:
    static const QString& tag();

    using BlockView::BlockView;

    const QString& GetTag() const override { return tag(); }
};

} // namespace Report
