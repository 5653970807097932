/*
 * Gives scripts a style sheet through ReportStyleSheetObject; wrapStyle() puts a rule into a new
 * ReportStyle, or returns an invalid QVariant when there is no engine.
 */
#include "kivapp/filtri/jsscripts/reportstylesheet.h"

#include "kivapp/filtri/jsscripts/reportstyle.h"

#include <QJSEngine>

namespace JsScripts {

ReportStyleSheet::ReportStyleSheet(Report::CssStyleSheet* styleSheet, QJSEngine* engine)
    : ReportStyleSheetObject(styleSheet, engine)
    , m_engine(engine)
{
}

QVariant ReportStyleSheet::wrapStyle(Report::CssStyle* style)
{
    if (!m_engine)
        return QVariant();
    return QVariant::fromValue<QObject*>(new ReportStyle(style, m_engine));
}

} // namespace JsScripts
