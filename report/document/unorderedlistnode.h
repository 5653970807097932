// An unordered (bulleted) list ("ul") of list items.
#pragma once

#include "report/document/basenode.h"

namespace Report {

class ListNode;

class UnorderedListNode : public BaseNode
{
public:
    static const QString& tag();

    UnorderedListNode() = default;
    explicit UnorderedListNode(const QString& classes);

    const QString& GetTag() const override { return tag(); }

    virtual ListNode* AddListItem();
    virtual ListNode* AddListItem(const QString& text, const QString& classes);
};

} // namespace Report
