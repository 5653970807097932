/*
 * Fills the inherited HTML text with the visitor's spreadsheet option set; saving works as in the
 * base class.
 */
#include "report/outputs/reportexcelout.h"

#include "report/outputs/htmlvisitor.h"

namespace Report {

bool ReportExcelOut::WriteDoc(
    const DocumentNode& document, const ICssStyleSheet* styleSheet, IFileProvider*)
{
    writeDocument(document, styleSheet, HtmlVisitor::OPTION_SPREADSHEET);
    return true;
}

} // namespace Report
