/*
 * Spreads a table over four fixed parts and a separate list of column definitions. The overridden
 * child methods send ordinary nodes to the body, so code that treats the table as a plain node
 * works on body rows; head, foot and caption are reached through their own methods. Accept walks
 * the parts and columns itself, because GetChilds shows the body alone.
 */
#include "report/document/tablenode.h"

#include "report/document/idocvisitor.h"
#include "report/document/tablecolumnnode.h"
#include "report/document/tablerownode.h"
#include "report/document/virtualnode.h"

#include <QDebug>

#include <algorithm>
#include <utility>

namespace Report {

const QString& TableNode::tag()
{
    static const QString name = QStringLiteral("table");
    return name;
}

TableNode::TableNode()
{
    createParts();
}

TableNode::TableNode(const QString& classes)
    : BaseNode(classes)
{
    createParts();
}

TableNode::~TableNode()
{
    // Taken out first: each column leaves the list as it is deleted.
    const QList<TableColumnNode*> old = std::exchange(columns, QList<TableColumnNode*>());
    // The columns are not in the child list, so the table has to delete them itself.
    for (TableColumnNode* column : old)
        delete column;
}

void TableNode::createParts()
{
    caption = new VirtualNode(QStringLiteral("caption"));
    header = new VirtualNode(QStringLiteral("thead"));
    body = new VirtualNode(QStringLiteral("tbody"));
    footer = new VirtualNode(QStringLiteral("tfoot"));
    // The qualified call matters: the table's own AddChild would put each part into the body.
    for (VirtualNode* part : { caption, header, footer, body }) {
        BaseNode::AddChild(part);
        HoldAsPart(part, this);
    }
}

bool TableNode::isPart(const INode* node) const
{
    return node == caption || node == header || node == body || node == footer;
}

void TableNode::AddChild(INode* node)
{
    body->AddChild(node);
}

const QList<INode*>& TableNode::GetChilds() const
{
    return body->GetChilds();
}

void TableNode::Accept(IDocVisitor& visitor) const
{
    // A visitor that answers false skips caption, columns and parts but still gets the leave call.
    if (visitor.VisitNodeEnter(*this)) {
        if (!caption->GetChilds().isEmpty())
            caption->Accept(visitor);
        for (const TableColumnNode* column : columns)
            column->Accept(visitor);
        // The foot before the body, in the order HTML writes them.
        for (const VirtualNode* part : { header, footer, body }) {
            // An empty part is passed over, so a table without head rows shows no head to the
            // visitor.
            if (!part->GetChilds().isEmpty())
                part->Accept(visitor);
        }
    }
    visitor.VisitNodeLeave(*this);
}

void TableNode::RemoveChild(INode* child)
{
    if (!child)
        return;
    if (isPart(child)) {
        qWarning("Report node: the part of a table cannot be removed");
        return;
    }
    // Columns share this method with body rows, so the child is looked up here first; what is not
    // a column goes to the body.
    const auto it = std::find_if(columns.begin(), columns.end(),
        [child](const TableColumnNode* column) { return column == child; });
    if (it == columns.end()) {
        body->RemoveChild(child);
        return;
    }
    // Erased before the parent is cleared, so that a call coming back here no longer finds the
    // column. The column itself is not deleted.
    columns.erase(it);
    if (child->GetParent() == this)
        child->SetParent(nullptr);
}

void TableNode::DeleteChilds()
{
    for (VirtualNode* part : { caption, header, footer, body })
        part->DeleteChilds();
}

TableRowNode* TableNode::AddRow(const QString& classes)
{
    auto* row = new TableRowNode(classes);
    body->AddChild(row);
    return row;
}

TableRowNode* TableNode::AddHeaderRow(const QString& classes)
{
    auto* row = new TableRowNode(classes);
    header->AddChild(row);
    return row;
}

void TableNode::AddHeaderRow(TableRowNode* row)
{
    header->AddChild(row);
}

TableRowNode* TableNode::AddFooterRow(const QString& classes)
{
    auto* row = new TableRowNode(classes);
    footer->AddChild(row);
    return row;
}

void TableNode::AddFooterRow(TableRowNode* row)
{
    footer->AddChild(row);
}

TableColumnNode* TableNode::AddColumn(const QString& classes)
{
    auto* column = new TableColumnNode(classes);
    AddColumn(column);
    return column;
}

void TableNode::AddColumn(TableColumnNode* column)
{
    if (!column)
        return;
    column->SetParent(this);
    // The parent is read back because it may not have changed. Only a column that has this table
    // as its parent enters the list.
    if (column->GetParent() != this)
        return;
    columns.append(column);
}

TableColumnNode* TableNode::GetColumn(unsigned short index) const
{
    return columns.value(index, nullptr);
}

unsigned short TableNode::GetNrColumns() const
{
    unsigned short count = static_cast<unsigned short>(columns.size());
    for (const VirtualNode* part : { header, body, footer }) {
        for (const INode* row : part->GetChilds()) {
            // With 3 definitions and a row of spans 2, 0 and 2, the sum is 2 + 1 + 2 = 5, so the
            // answer is 5.
            unsigned short sum = 0;
            for (const INode* cell : row->GetChilds()) {
                const unsigned short span = cell->GetColSpan();
                sum = static_cast<unsigned short>(sum + (span == 0 ? 1 : span));
            }
            count = std::max(count, sum);
        }
    }
    return count;
}

void TableNode::SetCaption(INode* node)
{
    // Null when the caption is empty; then there is nothing to delete below.
    INode* old = caption->GetChilds().value(0, nullptr);
    // Without this test, setting the present caption again would delete the node that is to stay.
    if (node && node == old)
        return;
    if (node) {
        // Placed before the old one goes, so that a node taken from inside
        // the old caption survives it.
        caption->AddChild(node);
        if (node->GetParent() != caption)
            return;
    }
    if (old) {
        // `old` was read before the new node came in, so this takes out the former first node and
        // leaves the new one.
        caption->RemoveChild(old);
        delete old;
    }
}

} // namespace Report
