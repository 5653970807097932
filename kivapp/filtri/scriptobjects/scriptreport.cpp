/*
 * Hands report documents, their nodes, style sheets and style rules to legacy scripts as QObject
 * handles. The new calls let ScriptReports make the object and then wrap it; nodes and rules
 * reached from there are wrapped by the two overrides further down. Preview goes the other way and
 * takes the objects back out of the script values.
 */
#include "kivapp/filtri/scriptobjects/scriptreport.h"

#include "base/files/ifileprovider.h"
#include "kivapp/filtri/core/reportnodes.h"
#include "kivapp/filtri/scriptmsg.h"
#include "report/document/documentnode.h"

#include <QScriptEngine>

namespace ScriptObjects {

ReportEngine::ReportEngine(QScriptEngine* engine)
    : QObject(engine)
    , m_engine(engine)
{
}

ReportEngine::~ReportEngine() = default;

void ReportEngine::addDefaultStyles(Report::CssStyleSheet* sheet)
{
    ReportNodes::addDefaultStyles(sheet);
}

QScriptValue ReportEngine::newReport(const QString& title)
{
    if (!m_engine)
        return QScriptValue();
    // Script ownership lets the collector delete the handle once no script value refers to it,
    // although the engine is its Qt parent.
    return m_engine->newQObject(
        new ReportElement(m_reports.newReport(title), m_engine), QScriptEngine::ScriptOwnership);
}

QScriptValue ReportEngine::wrapStyleSheet(Report::CssStyleSheet* sheet)
{
    // Uses the engine unchecked, so callers must test m_engine first, as both newStyleSheet
    // overloads do.
    return m_engine->newQObject(
        new ReportStyleSheet(sheet, m_engine), QScriptEngine::ScriptOwnership);
}

QScriptValue ReportEngine::newStyleSheet()
{
    if (!m_engine)
        return QScriptValue();
    return wrapStyleSheet(m_reports.newStyleSheet());
}

QScriptValue ReportEngine::newStyleSheet(const QString& file)
{
    if (!m_engine)
        return QScriptValue();
    Report::CssStyleSheet* sheet
        = m_reports.newStyleSheet(file, ScriptReports::UnreadSheet::Dropped);
    // The failure is returned as a string value, not thrown: the script goes on and has to tell
    // the text from a sheet object itself.
    if (!sheet)
        return QScriptValue(QString(ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND)
                                        .addArg(m_reports.fileProvider()->ErrorString())));
    return wrapStyleSheet(sheet);
}

void ReportEngine::preview(const QScriptValue& document, const QScriptValue& stylesheet)
{
    // toQObject gives null for a value that wraps no QObject, such as undefined or that message
    // text.
    m_reports.preview(document.toQObject(), stylesheet.toQObject());
}

ReportElement::ReportElement(Report::INode* node, QScriptEngine* engine)
    : ReportNodeObject(node, engine)
    , m_engine(engine)
{
}

// Makes a ReportElement again, so nodes reached through other nodes also offer excludeFromTest.
QVariant ReportElement::wrap(Report::INode* node)
{
    if (!node || !m_engine)
        return 0;
    // A plain object comes to the script with Qt ownership: the engine,
    // its parent, deletes it.
    return QVariant::fromValue<QObject*>(new ReportElement(node, m_engine));
}

void ReportElement::excludeFromTest(bool exclude)
{
    ReportNodes::excludeFromTest(getINode(), exclude);
}

ReportStyleSheet::ReportStyleSheet(Report::CssStyleSheet* styleSheet, QScriptEngine* engine)
    : ReportStyleSheetObject(styleSheet, engine)
    , m_engine(engine)
{
}

// Without an engine the result is an invalid QVariant, where ReportElement::wrap gives 0.
QVariant ReportStyleSheet::wrapStyle(Report::CssStyle* style)
{
    if (!m_engine)
        return QVariant();
    return QVariant::fromValue<QObject*>(new ReportStyle(style, m_engine));
}

ReportStyle::ReportStyle(Report::CssStyle* style, QScriptEngine* engine)
    : ReportStyleObject(style, engine)
    , m_engine(engine)
{
}

} // namespace ScriptObjects
