/*
 * Stores the problem as given and finds its document node through the view each time it is asked.
 */
#include "report/layout/layoutmsg.h"

#include "report/views/iview.h"

namespace Report {

LayoutMsg::LayoutMsg(Category category, const QString& description, const IView* view, int dataRef)
    : category(category)
    , dataRef(dataRef)
    , view(view)
    , description(description)
{
}

const INode* LayoutMsg::GetNode() const
{
    return view ? &view->GetDocNode() : nullptr;
}

} // namespace Report
