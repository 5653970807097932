#include "kivapp/filtri/jsscripts/reportstylesheet.h"

#include "kivapp/filtri/jsscripts/reportstyle.h"
#include "report/css/cssstyle.h"
#include "report/css/cssstylesheet.h"

#include <QJSEngine>

namespace JsScripts {

ReportStyleSheet::ReportStyleSheet(Report::CssStyleSheet* styleSheet, QJSEngine* engine)
    : QObject(engine)
    , m_styleSheet(styleSheet)
    , m_engine(engine)
{
}

QJSValue ReportStyleSheet::addStyle(const QString& selector)
{
    if (!m_styleSheet || !m_engine)
        return QJSValue();
    return m_engine->newQObject(new ReportStyle(m_styleSheet->AddStyle(selector), m_engine));
}

QJSValue ReportStyleSheet::addStyle(const QString& selector, const QString& attributes)
{
    if (!m_styleSheet || !m_engine)
        return QJSValue();
    Report::CssStyle* style = m_styleSheet->AddStyle(selector);
    if (style)
        style->ParseAttributes(&attributes);
    return m_engine->newQObject(new ReportStyle(style, m_engine));
}

void ReportStyleSheet::parse(const QString& text)
{
    if (m_styleSheet)
        m_styleSheet->Parse(text);
}

} // namespace JsScripts
