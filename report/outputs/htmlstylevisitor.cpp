#include "report/outputs/htmlstylevisitor.h"

#include <QTextStream>

namespace Report {

HtmlStyleVisitor::HtmlStyleVisitor(QTextStream& stream)
    : stream(&stream)
{
}

void HtmlStyleVisitor::Visit(const QString& name, const QString& value)
{
    // Browsers do not know the generated content of the report engine.
    if (name == QLatin1String("content"))
        *stream << name << ": pending(" << value << ");";
    else
        *stream << name << ':' << value << ';';
}

} // namespace Report
