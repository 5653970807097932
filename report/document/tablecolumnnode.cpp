/*
 * Stands for a column in the walk as a single call, without an enter and leave pair.
 */
#include "report/document/tablecolumnnode.h"

#include "report/document/idocvisitor.h"

namespace Report {

const QString& TableColumnNode::tag()
{
    static const QString name = QStringLiteral("col");
    return name;
}

TableColumnNode::TableColumnNode(const QString& classes)
    : BaseNode(classes)
{
}

void TableColumnNode::Accept(IDocVisitor& visitor) const
{
    // Children of a column, if it has some, are not walked.
    visitor.VisitNode(*this);
}

} // namespace Report
