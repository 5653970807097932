// An ordered (numbered) list ("ol") of list items.
#pragma once

#include "report/document/basenode.h"

namespace Report {

class ListNode;

class OrderedListNode : public BaseNode
{
public:
    static const QString& tag();

    OrderedListNode() = default;
    explicit OrderedListNode(const QString& classes);

    const QString& GetTag() const override { return tag(); }

    virtual ListNode* AddListItem();
    virtual ListNode* AddListItem(const QString& text, const QString& classes);
};

} // namespace Report
