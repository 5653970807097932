/*
 * Builds the counter name on first use and shares it.
 */
#include "report/document/documentcounters.h"

#include <QString>

namespace Report {

const QString& DocumentCounters::PAGE()
{
    static const QString name = QStringLiteral("page");
    return name;
}

} // namespace Report
