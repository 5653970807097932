/*
 * Holds one factory pointer for the whole process, which SetFactory stores and Create calls, and
 * works out the print page size by asking a style sheet for its "@page" style.
 */
#include "report/outputs/ireportprintout.h"

#include "report/css/cssattr.h"
#include "report/css/csspagesize.h"
#include "report/css/icssstyle.h"
#include "report/css/icssstylesheet.h"
#include "report/document/virtualnode.h"

namespace Report {

namespace {

// Being local to the function, the pointer is null before any use, whatever the order in which
// static objects are initialised.
IReportPrintOut::Factory& registeredFactory()
{
    static IReportPrintOut::Factory factory = nullptr;
    return factory;
}

} // namespace

IReportPrintOut::~IReportPrintOut() = default;

void IReportPrintOut::SetFactory(Factory factory)
{
    registeredFactory() = factory;
}

IReportPrintOut* IReportPrintOut::Create(const QString& jobTitle, const QSizeF& layoutSize)
{
    const Factory factory = registeredFactory();
    return factory ? factory(jobTitle, layoutSize) : nullptr;
}

CssPageSize IReportPrintOut::GetPrintSize(const ICssStyleSheet& styleSheet)
{
    // A node made just for the lookup: its tag lets the ordinary style search find the "@page"
    // rule.
    const VirtualNode page(QStringLiteral("@page"));
    const ICssStyle* style = styleSheet.GetCurrentStyle(&page);
    const QString* size = style ? style->GetAttribute(CssAttr::AttrPageSize) : nullptr;
    if (!size)
        return CssPageSize();
    CssPageSize result;
    result.Parse(size);
    return result;
}

} // namespace Report
