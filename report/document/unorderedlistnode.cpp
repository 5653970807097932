/*
 * Works as OrderedListNode does, with a tag of its own: each item is made on the heap, added as a
 * child and returned for filling.
 */
#include "report/document/unorderedlistnode.h"

#include "report/document/listnode.h"

namespace Report {

const QString& UnorderedListNode::tag()
{
    static const QString name = QStringLiteral("ul");
    return name;
}

UnorderedListNode::UnorderedListNode(const QString& classes)
    : BaseNode(classes)
{
}

ListNode* UnorderedListNode::AddListItem()
{
    auto* item = new ListNode();
    AddChild(item);
    return item;
}

ListNode* UnorderedListNode::AddListItem(const QString& text, const QString& classes)
{
    auto* item = new ListNode(text, classes);
    AddChild(item);
    return item;
}

} // namespace Report
