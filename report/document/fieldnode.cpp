/*
 * Keeps the given field name as the node's text without checking it against the known names.
 */
#include "report/document/fieldnode.h"

namespace Report {

const QString& FieldNode::tag()
{
    static const QString name = QStringLiteral("field");
    return name;
}

FieldNode::FieldNode(const QString& field)
    : text(field)
{
}

FieldNode::FieldNode(const QString& field, const QString& classes)
    : BaseNode(classes)
    , text(field)
{
}

} // namespace Report
