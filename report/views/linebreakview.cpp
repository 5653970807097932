/*
 * Layout advances the progress count by one step and returns null, so a line break leaves nothing
 * for another page.
 */
#include "report/views/linebreakview.h"

#include "report/layout/layoutcontext.h"

namespace Report {

IView* LineBreakView::Layout(IBaseDevice&, LayoutContext& context, const QSizeF&, int&, int)
{
    context.IncrLayoutStep(1);
    return nullptr;
}

IView* LineBreakView::CreateSiblingView(QList<IView*> views)
{
    qDeleteAll(views);
    return nullptr;
}

} // namespace Report
