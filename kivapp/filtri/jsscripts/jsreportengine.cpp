/*
 * Wraps the reports and style sheets that m_reports makes as script objects, and unwraps them
 * again for the preview.
 */
#include "kivapp/filtri/jsscripts/jsreportengine.h"

#include "kivapp/filtri/jsscriptmsg.h"
#include "kivapp/filtri/jsscripts/reportelement.h"
#include "kivapp/filtri/jsscripts/reportstylesheet.h"
#include "report/document/documentnode.h"

#include <QJSEngine>

namespace JsScripts {

JsReportEngine::JsReportEngine(QJSEngine* engine)
    : QObject(engine)
    , m_engine(engine)
{
}

JsReportEngine::~JsReportEngine() = default;

QJSValue JsReportEngine::newReport(const QString& title)
{
    if (!m_engine)
        return QJSValue();
    return m_engine->newQObject(new ReportElement(m_reports.newReport(title), m_engine));
}

QJSValue JsReportEngine::wrapStyleSheet(Report::CssStyleSheet* sheet)
{
    // Uses the engine unchecked: both callers return early without one.
    return m_engine->newQObject(new ReportStyleSheet(sheet, m_engine));
}

QJSValue JsReportEngine::newStyleSheet()
{
    if (!m_engine)
        return QJSValue();
    return wrapStyleSheet(m_reports.newStyleSheet());
}

QJSValue JsReportEngine::newStyleSheet(const QString& file)
{
    if (!m_engine)
        return QJSValue();
    Report::CssStyleSheet* sheet = m_reports.newStyleSheet(file, ScriptReports::UnreadSheet::Kept);
    if (!sheet) {
        JsScriptMsg msg(JsScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND, -1);
        msg.addArg(file);
        // The message is returned as a string, not thrown, so a script must look at the type of
        // the result to notice the failure.
        return QJSValue(QString(msg));
    }
    return wrapStyleSheet(sheet);
}

void JsReportEngine::preview(const QJSValue& document, const QJSValue& stylesheet)
{
    // A value that wraps no QObject, such as the message text from a failed newStyleSheet(),
    // becomes null here.
    m_reports.preview(document.toQObject(), stylesheet.toQObject());
}

} // namespace JsScripts
