/*
 * Fills paragraphs with text and line break nodes made on the heap; the Add methods return the new
 * child for further changes.
 */
#include "report/document/paragraphnode.h"

#include "report/document/linebreaknode.h"
#include "report/document/textnode.h"

namespace Report {

const QString& ParagraphNode::tag()
{
    // A static, since callers get a reference that must stay valid after the call.
    static const QString name = QStringLiteral("p");
    return name;
}

ParagraphNode::ParagraphNode(const QString& text)
{
    AddChild(new TextNode(text));
}

ParagraphNode::ParagraphNode(const QString& text, const QString& classes)
    : BaseNode(classes)
{
    if (!text.isEmpty())
        AddChild(new TextNode(text));
}

TextNode* ParagraphNode::AddText(const QString& text, const QString& classes)
{
    auto* node = new TextNode(text, classes);
    AddChild(node);
    return node;
}

LineBreakNode* ParagraphNode::AddLineBreak(const QString& classes)
{
    auto* node = new LineBreakNode(classes);
    AddChild(node);
    return node;
}

} // namespace Report
