// A paragraph ("p"): runs of text, fields, images and line breaks.
#pragma once

#include "report/document/basenode.h"

namespace Report {

class LineBreakNode;
class TextNode;

class ParagraphNode : public BaseNode
{
public:
    static const QString& tag();

    ParagraphNode() = default;
    // A text child even for an empty text.
    explicit ParagraphNode(const QString& text);
    // A text child only for a text that is not empty.
    ParagraphNode(const QString& text, const QString& classes);

    const QString& GetTag() const override { return tag(); }

    // Also for an empty text.
    TextNode* AddText(const QString& text, const QString& classes);
    LineBreakNode* AddLineBreak(const QString& classes);
};

} // namespace Report
