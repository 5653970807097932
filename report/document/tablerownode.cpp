/*
 * Adds cells at the end of the row and returns them. The span is passed on unchecked; a 0 still
 * counts as one column in TableNode::GetNrColumns.
 */
#include "report/document/tablerownode.h"

#include "report/document/tablecellnode.h"

namespace Report {

const QString& TableRowNode::tag()
{
    static const QString name = QStringLiteral("tr");
    return name;
}

TableRowNode::TableRowNode(const QString& classes)
    : BaseNode(classes)
{
}

TableCellNode* TableRowNode::AddCell()
{
    auto* cell = new TableCellNode(1);
    AppendNewChild(cell);
    return cell;
}

TableCellNode* TableRowNode::AddCell(
    const QString& text, const QString& classes, unsigned short colspan)
{
    auto* cell = new TableCellNode(text, classes, colspan);
    AppendNewChild(cell);
    return cell;
}

} // namespace Report
