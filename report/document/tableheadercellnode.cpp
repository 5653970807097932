/*
 * Passes its arguments on to TableCellNode, which stores the span and makes the text child, so
 * header cells count in the table's width like other cells.
 */
#include "report/document/tableheadercellnode.h"

namespace Report {

const QString& TableHeaderCellNode::tag()
{
    static const QString name = QStringLiteral("th");
    return name;
}

TableHeaderCellNode::TableHeaderCellNode(unsigned short colspan)
    : TableCellNode(colspan)
{
}

TableHeaderCellNode::TableHeaderCellNode(const QString& text, unsigned short colspan)
    : TableCellNode(text, colspan)
{
}

TableHeaderCellNode::TableHeaderCellNode(
    const QString& text, const QString& classes, unsigned short colspan)
    : TableCellNode(text, classes, colspan)
{
}

} // namespace Report
