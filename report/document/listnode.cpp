/*
 * Fills a list item with texts and line breaks, kept in the order of the calls. The returned nodes
 * stay owned by the item.
 */
#include "report/document/listnode.h"

#include "report/document/linebreaknode.h"
#include "report/document/textnode.h"

namespace Report {

const QString& ListNode::tag()
{
    static const QString name = QStringLiteral("li");
    return name;
}

ListNode::ListNode(const QString& text)
{
    // Inside a constructor this virtual call does not reach an override in a derived class.
    AddChild(new TextNode(text));
}

ListNode::ListNode(const QString& text, const QString& classes)
    : BaseNode(classes)
{
    if (!text.isEmpty())
        AddChild(new TextNode(text));
}

TextNode* ListNode::AddText(const QString& text, const QString& classes)
{
    auto* node = new TextNode(text, classes);
    AddChild(node);
    return node;
}

LineBreakNode* ListNode::AddLineBreak(const QString& classes)
{
    auto* node = new LineBreakNode(classes);
    AddChild(node);
    return node;
}

} // namespace Report
