// The printout of a data table as a report document. For now only the class
// names of the page-footer boxes, which every accounting report style also
// addresses.
#pragma once

class QString;

namespace Report {

class ReportTabDati
{
public:
    // The left box of the page footer, the print date and time, the page number.
    static const QString& CLASS_PFOOT_LEFTBOX();
    static const QString& CLASS_PFOOT_DATETIME();
    static const QString& CLASS_PFOOT_PAGENR();
};

} // namespace Report
