/*
 * Moves the leftover views, in order, into a new paragraph of the same node, marked
 * "following-view" for style rules.
 */
#include "report/views/paragraphview.h"

namespace Report {

IView* ParagraphView::CreateSiblingView(QList<IView*> views)
{
    auto* sibling = new ParagraphView(node, sheet, GetParentView());
    sibling->AddPseudoClass(QStringLiteral("following-view"));
    while (!views.isEmpty())
        sibling->AddChild(views.takeFirst());
    return sibling;
}

} // namespace Report
