/*
 * Sets up a report's root with its header and footer parts, and walks it for visitors. Every
 * constructor ends in InitDoc, so both parts exist before a caller can add to them. The
 * AddPageBreak, AddParagraph, AddSection and AddTable calls append a new node to the body and
 * return it, still owned by the document.
 */
#include "report/document/documentnode.h"

#include "report/css/cssdefaultstyles.h"
#include "report/document/idocvisitor.h"
#include "report/document/paragraphnode.h"
#include "report/document/sectionnode.h"
#include "report/document/tablenode.h"
#include "report/document/virtualnode.h"

#include <QDebug>

namespace Report {

const QString& DocumentNode::tag()
{
    static const QString name = QStringLiteral("body");
    return name;
}

DocumentNode::DocumentNode()
{
    InitDoc();
}

DocumentNode::DocumentNode(const QString& title)
    : title(title)
{
    InitDoc();
}

DocumentNode::DocumentNode(const QString& title, const QString& classes)
    : BaseNode(classes)
    , title(title)
{
    InitDoc();
}

DocumentNode::~DocumentNode()
{
    header.reset();
    footer.reset();
    watermark.reset();
}

void DocumentNode::InitDoc()
{
    header = std::make_unique<VirtualNode>(QStringLiteral("phead"));
    footer = std::make_unique<VirtualNode>(QStringLiteral("pfoot"));
    // The result can be ignored: a part made just now has no holder and holds nothing, so it is
    // not refused.
    HoldAsPart(header.get(), this);
    HoldAsPart(footer.get(), this);
    watermark.reset();
    // The creation time stands as the document's date until SetDate replaces it.
    date = QDateTime::currentDateTime();
    firstPageNr = 1;
}

void DocumentNode::Accept(IDocVisitor& visitor) const
{
    if (visitor.VisitNodeEnter(*this)) {
        if (visitor.PagedMedia() && header)
            header->Accept(visitor);
        for (const INode* child : GetChilds())
            child->Accept(visitor);
        if (visitor.PagedMedia() && footer)
            footer->Accept(visitor);
    }
    // Runs even when the enter call returned false, so a visitor can pair each enter with a leave.
    visitor.VisitNodeLeave(*this);
}

void DocumentNode::AddHeaderChild(INode* node)
{
    header->AddChild(node);
}

void DocumentNode::AddFooterChild(INode* node)
{
    footer->AddChild(node);
}

void DocumentNode::SetWatermark(INode* node)
{
    // Without this return, setting the current watermark again would be refused with a warning, as
    // it is already held.
    if (node == watermark.get())
        return;
    // A node with a parent is owned by that parent; taking it here too would delete it twice.
    if (node && node->GetParent()) {
        qWarning("Report node: a node that belongs to a tree cannot become the watermark");
        return;
    }
    if (node && !HoldAsPart(node, this))
        return;
    // Reached only after all checks, so a refused node leaves the old watermark in place.
    watermark.reset(node);
}

void DocumentNode::AddKeywords(const QString& words)
{
    // The separator goes in only after earlier words: "a" and then "b c" give "a b c".
    if (!keywords.isEmpty())
        keywords += QLatin1Char(' ');
    keywords += words;
}

SectionNode* DocumentNode::AddPageBreak(const QString& classes)
{
    auto* section = new SectionNode(CssDefaultStyles::CLASS_PAGE_BREAK_BEFORE());
    section->AddClass(classes);
    AddChild(section);
    return section;
}

ParagraphNode* DocumentNode::AddParagraph(const QString& text, const QString& classes)
{
    auto* paragraph = new ParagraphNode(text, classes);
    AddChild(paragraph);
    return paragraph;
}

SectionNode* DocumentNode::AddSection(const QString& classes)
{
    auto* section = new SectionNode(classes);
    AddChild(section);
    return section;
}

TableNode* DocumentNode::AddTable(const QString& classes)
{
    auto* table = new TableNode(classes);
    AddChild(table);
    return table;
}

} // namespace Report
