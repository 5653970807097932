/*
 * Makes list items on the heap, hangs each one in the list through AddChild and returns it, so
 * that the caller can go on filling it.
 */
#include "report/document/orderedlistnode.h"

#include "report/document/listnode.h"

namespace Report {

const QString& OrderedListNode::tag()
{
    static const QString name = QStringLiteral("ol");
    return name;
}

OrderedListNode::OrderedListNode(const QString& classes)
    : BaseNode(classes)
{
}

ListNode* OrderedListNode::AddListItem()
{
    auto* item = new ListNode();
    AddChild(item);
    return item;
}

ListNode* OrderedListNode::AddListItem(const QString& text, const QString& classes)
{
    auto* item = new ListNode(text, classes);
    AddChild(item);
    return item;
}

} // namespace Report
