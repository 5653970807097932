/*
 * Provides the line break node, which reports itself to a visitor in one call.
 */
#include "report/document/linebreaknode.h"

#include "report/document/idocvisitor.h"

namespace Report {

const QString& LineBreakNode::tag()
{
    static const QString name = QStringLiteral("br");
    return name;
}

LineBreakNode::LineBreakNode(const QString& classes)
    : BaseNode(classes)
{
}

// Children are not walked, so one added here would stay unseen.
void LineBreakNode::Accept(IDocVisitor& visitor) const
{
    visitor.VisitNode(*this);
}

} // namespace Report
