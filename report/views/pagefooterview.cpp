/*
 * Supplies the footer's tag name, one static string returned by reference.
 */
#include "report/views/pagefooterview.h"

namespace Report {

const QString& PageFooterView::tag()
{
    static const QString name = QStringLiteral("pfoot");
    return name;
}

} // namespace Report
