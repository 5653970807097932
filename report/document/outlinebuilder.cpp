/*
 * Keeps a stack of open levels that runs in step with the current entry, one level for each step
 * below the root.
 */
#include "report/document/outlinebuilder.h"

#include "report/document/inode.h"

namespace Report {

void OutlineBuilder::IsertOutline(const INode& node)
{
    const int level = node.GetOutline();
    if (level == 0)
        return;
    int top = levels.isEmpty() ? 0 : levels.last();
    // After levels 1, 2, 3 a node of level 2 closes 3 and 2 and lands under 1. The root has no
    // parent, which ends the climb.
    while (level <= top && current->GetParent()) {
        current = current->GetParent();
        levels.removeLast();
        top = levels.isEmpty() ? 0 : levels.last();
    }
    current = current->Add(node.GetText(), node.GetInternalId());
    levels.append(level);
}

} // namespace Report
