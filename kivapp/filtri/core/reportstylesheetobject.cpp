#include "kivapp/filtri/core/reportstylesheetobject.h"

#include "report/css/cssstyle.h"
#include "report/css/cssstylesheet.h"

ReportStyleSheetObject::ReportStyleSheetObject(Report::CssStyleSheet* styleSheet, QObject* parent)
    : m_styleSheet(styleSheet)
{
    // Made by a formula on the thread it is evaluated on, it still belongs
    // to the engine, which deletes it.
    if (parent && parent->thread() != thread())
        moveToThread(parent->thread());
    setParent(parent);
}

QVariant ReportStyleSheetObject::addStyle(const QString& selector)
{
    return addStyle(selector, QString());
}

QVariant ReportStyleSheetObject::addStyle(const QString& selector, const QString& attributes)
{
    if (!m_styleSheet)
        return QVariant();
    Report::CssStyle* style = m_styleSheet->AddStyle(selector);
    if (style)
        style->ParseAttributes(&attributes);
    return wrapStyle(style);
}

void ReportStyleSheetObject::parse(const QString& text)
{
    if (m_styleSheet)
        m_styleSheet->Parse(text);
}
