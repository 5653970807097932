#include "kivapp/filtri/jsscripts/jsreportengine.h"

#include "base/storage/ifileprovider.h"
#include "kivapp/filtri/jsscriptmsg.h"
#include "kivapp/filtri/jsscripts/reportelement.h"
#include "kivapp/filtri/core/reportnodes.h"
#include "kivapp/filtri/jsscripts/reportstylesheet.h"
#include "report/css/cssstylesheet.h"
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
    QSharedPointer<Report::DocumentNode> document(new Report::DocumentNode(title));
    m_documents.append(document);
    return m_engine->newQObject(new ReportElement(document.data(), m_engine));
}

QSharedPointer<Report::CssStyleSheet> JsReportEngine::makeStyleSheet()
{
    QSharedPointer<Report::CssStyleSheet> sheet(new Report::CssStyleSheet());
    ReportNodes::addDefaultStyles(sheet.data());
    m_styleSheets.append(sheet);
    return sheet;
}

QJSValue JsReportEngine::wrapStyleSheet(Report::CssStyleSheet* sheet)
{
    return m_engine->newQObject(new ReportStyleSheet(sheet, m_engine));
}

QJSValue JsReportEngine::newStyleSheet()
{
    if (!m_engine)
        return QJSValue();
    return wrapStyleSheet(makeStyleSheet().data());
}

QJSValue JsReportEngine::newStyleSheet(const QString& file)
{
    if (!m_engine)
        return QJSValue();
    const QSharedPointer<Report::CssStyleSheet> sheet = makeStyleSheet();
    if (!m_fileProvider)
        return wrapStyleSheet(sheet.data());
    if (!ReportNodes::parseStyleFile(*m_fileProvider, file, *sheet)) {
        JsScriptMsg msg(JsScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND, -1);
        msg.addArg(file);
        return QJSValue(QString(msg));
    }
    return wrapStyleSheet(sheet.data());
}

void JsReportEngine::preview(const QJSValue& document, const QJSValue& stylesheet)
{
    const auto* element = qobject_cast<ReportElement*>(document.toQObject());
    const auto* sheetObject = qobject_cast<ReportStyleSheet*>(stylesheet.toQObject());
    if (!element || !sheetObject)
        return;
    // Only what this engine made can outlive the script in the preview.
    ReportNodes::showPreview(m_documents, m_styleSheets, element->getINode(),
        sheetObject->getCssStyleSheet(), m_fileProvider, m_scriptPath);
}

} // namespace JsScripts
