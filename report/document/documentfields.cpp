/*
 * Each field name is built at the first call of its function and handed out by reference to that
 * one string afterwards.
 */
#include "report/document/documentfields.h"

#include <QString>

namespace Report {

const QString& DocumentFields::PAGE_NR()
{
    static const QString name = QStringLiteral("page-nr");
    return name;
}

const QString& DocumentFields::TOTAL_PAGES()
{
    static const QString name = QStringLiteral("total-pages");
    return name;
}

const QString& DocumentFields::DATE()
{
    static const QString name = QStringLiteral("date");
    return name;
}

} // namespace Report
