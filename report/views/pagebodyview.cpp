/*
 * Moves the leftover views, in order, into a new body of the same node and style sheet, marked
 * "following-view" for style rules.
 */
#include "report/views/pagebodyview.h"

namespace Report {

const QString& PageBodyView::tag()
{
    static const QString name = QStringLiteral("pbody");
    return name;
}

IView* PageBodyView::CreateSiblingView(QList<IView*> views)
{
    auto* sibling = new PageBodyView(node, sheet, GetParentView());
    sibling->AddPseudoClass(QStringLiteral("following-view"));
    while (!views.isEmpty())
        sibling->AddChild(views.takeFirst());
    return sibling;
}

} // namespace Report
