// A list item ("li") of an ordered or unordered list.
#pragma once

#include "report/document/basenode.h"

namespace Report {

class LineBreakNode;
class TextNode;

class ListNode : public BaseNode
{
public:
    static const QString& tag();

    ListNode() = default;
    // A text child even for an empty text.
    explicit ListNode(const QString& text);
    // A text child only for a text that is not empty.
    ListNode(const QString& text, const QString& classes);

    const QString& GetTag() const override { return tag(); }

    // Also for an empty text.
    TextNode* AddText(const QString& text, const QString& classes);
    LineBreakNode* AddLineBreak(const QString& classes);
};

} // namespace Report
