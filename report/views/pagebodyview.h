// The body of a page ("pbody"): presents the document node and holds what of
// the report falls on its page; its continuation becomes the next page's
// body.
#pragma once

#include "report/views/blockview.h"

namespace Report {

class PageBodyView : public BlockView
{
public:
    static const QString& tag();

    using BlockView::BlockView;

    const QString& GetTag() const override { return tag(); }
    IView* CreateSiblingView(QList<IView*> views) override;
};

} // namespace Report
