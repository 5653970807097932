/*
 * Copies the tag into a constant member, so it stays fixed for the node's life.
 */
#include "report/document/virtualnode.h"

namespace Report {

VirtualNode::VirtualNode(const QString& tag)
    : tag(tag)
{
}

VirtualNode::VirtualNode(const QString& tag, const QString& classes)
    : BaseNode(classes)
    , tag(tag)
{
}

} // namespace Report
