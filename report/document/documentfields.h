// The names of the values a field node shows: the layout supplies the page
// number and the number of pages.
#pragma once

class QString;

namespace Report {

class DocumentFields
{
public:
    static const QString& PAGE_NR();
    static const QString& TOTAL_PAGES();
    static const QString& DATE();
};

} // namespace Report
