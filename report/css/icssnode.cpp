/*
 * Supplies the shared attribute name and the interface's virtual destructor.
 */
#include "report/css/icssnode.h"

#include <QString>

namespace Report {

const QString& ICssNode::ATTR_INTERNAL_ID()
{
    static const QString name = QStringLiteral("__id");
    return name;
}

ICssNode::~ICssNode() { }

} // namespace Report
