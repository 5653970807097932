/*
 * Streams text as the document is walked, two flags carrying over whether a cell is open and
 * whether the next text needs a space before it.
 */
#include "report/outputs/txtvisitor.h"

#include "report/document/inode.h"

#include <QTextStream>

namespace Report {

TxtVisitor::TxtVisitor(QTextStream& stream)
    : stream(&stream)
{
}

bool TxtVisitor::VisitNodeEnter(const INode& node)
{
    if (node.GetTag() == QLatin1String("td"))
        inCell = true;
    return true;
}

void TxtVisitor::VisitNodeText(const INode& node)
{
    // Texts "a" and "b" in one cell give "a b" and then a tab.
    if (needSpace)
        *stream << ' ';
    *stream << node.GetText();
    needSpace = true;
}

void TxtVisitor::VisitNodeLeave(const INode& node)
{
    if (node.GetTag() == QLatin1String("td")) {
        *stream << '\t';
        inCell = false;
        needSpace = false;
    } else if (!inCell) {
        *stream << "\r\n";
        needSpace = false;
    }
}

} // namespace Report
