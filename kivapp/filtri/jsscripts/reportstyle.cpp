#include "kivapp/filtri/jsscripts/reportstyle.h"

#include "report/css/cssstyle.h"

#include <QJSEngine>

namespace JsScripts {

ReportStyle::ReportStyle(Report::CssStyle* style, QJSEngine* engine)
    : QObject(engine)
    , m_style(style)
{
}

void ReportStyle::setAttribute(const QString& attr_id, const QString& attr_value)
{
    if (m_style)
        m_style->SetAttribute(attr_id, attr_value);
}

void ReportStyle::setAttributes(const QString& attributes)
{
    if (m_style)
        m_style->ParseAttributes(&attributes);
}

} // namespace JsScripts
