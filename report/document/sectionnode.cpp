/*
 * Adds paragraphs and tables as children of the division and returns each one, so that the caller
 * fills it in place.
 */
#include "report/document/sectionnode.h"

#include "report/document/paragraphnode.h"
#include "report/document/tablenode.h"

namespace Report {

const QString& SectionNode::tag()
{
    static const QString name = QStringLiteral("div");
    return name;
}

SectionNode::SectionNode(const QString& classes)
    : BaseNode(classes)
{
}

ParagraphNode* SectionNode::AddParagraph()
{
    auto* paragraph = new ParagraphNode();
    AddChild(paragraph);
    return paragraph;
}

ParagraphNode* SectionNode::AddParagraph(const QString& text, const QString& classes)
{
    // This constructor makes no text child for an empty text, so the paragraph is then added
    // without children.
    auto* paragraph = new ParagraphNode(text, classes);
    AddChild(paragraph);
    return paragraph;
}

TableNode* SectionNode::AddTableNode(const QString& classes)
{
    auto* table = new TableNode(classes);
    AddChild(table);
    return table;
}

} // namespace Report
