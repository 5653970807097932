// The XHTML file for spreadsheet programs: zero amounts (class "zero") are
// written as empty cells.
#pragma once

#include "report/outputs/reporthtmlout.h"

namespace Report {

class ReportExcelOut : public ReportHtmlOut
{
    Q_OBJECT

public:
    using ReportHtmlOut::ReportHtmlOut;

    bool WriteDoc(const DocumentNode& document, const ICssStyleSheet* styleSheet,
        IFileProvider* fileProvider) override;
};

} // namespace Report
