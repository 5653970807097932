/*
 * Supplies the header's tag name, one static string returned by reference.
 */
#include "report/views/pageheaderview.h"

namespace Report {

const QString& PageHeaderView::tag()
{
    static const QString name = QStringLiteral("phead");
    return name;
}

} // namespace Report
