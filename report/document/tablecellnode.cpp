/*
 * Builds cells and their content. The constructors, AddText and SetText put text straight into the
 * cell as a text node, while AddParagraph nests it one level deeper. The span is only stored here;
 * TableNode::GetNrColumns reads it.
 */
#include "report/document/tablecellnode.h"

#include "report/document/paragraphnode.h"
#include "report/document/textnode.h"

namespace Report {

const QString& TableCellNode::tag()
{
    static const QString name = QStringLiteral("td");
    return name;
}

TableCellNode::TableCellNode(unsigned short colspan)
    : colSpan(colspan)
{
}

TableCellNode::TableCellNode(const QString& text, unsigned short colspan)
    : colSpan(colspan)
{
    AppendNewChild(new TextNode(text));
}

TableCellNode::TableCellNode(const QString& text, const QString& classes, unsigned short colspan)
    : BaseNode(classes)
    , colSpan(colspan)
{
    AppendNewChild(new TextNode(text));
}

void TableCellNode::SetColSpan(short span)
{
    // A negative span wraps around: -1 is stored as 65535.
    colSpan = static_cast<unsigned short>(span);
}

TextNode* TableCellNode::SetText(const QString& text)
{
    // Made before the old children go, so that `text` may refer to a string one of them holds.
    auto* node = new TextNode(text);
    DeleteChilds();
    AppendNewChild(node);
    return node;
}

ParagraphNode* TableCellNode::AddParagraph()
{
    auto* paragraph = new ParagraphNode();
    AddChild(paragraph);
    return paragraph;
}

ParagraphNode* TableCellNode::AddParagraph(const QString& text, const QString& classes)
{
    auto* paragraph = new ParagraphNode(text, classes);
    AddChild(paragraph);
    return paragraph;
}

TextNode* TableCellNode::AddText(const QString& text, const QString& classes)
{
    auto* node = new TextNode(text, classes);
    AppendNewChild(node);
    return node;
}

} // namespace Report
