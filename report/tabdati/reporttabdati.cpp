#include "report/tabdati/reporttabdati.h"

#include <QString>

namespace Report {

const QString& ReportTabDati::CLASS_PFOOT_LEFTBOX()
{
    static const QString name = QStringLiteral("leftbox");
    return name;
}

const QString& ReportTabDati::CLASS_PFOOT_DATETIME()
{
    static const QString name = QStringLiteral("printdate");
    return name;
}

const QString& ReportTabDati::CLASS_PFOOT_PAGENR()
{
    static const QString name = QStringLiteral("pagenr");
    return name;
}

} // namespace Report
