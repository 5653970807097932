/*
 * Passes the script's log calls to ScriptTestLog, which does the writing. The text methods forward
 * their arguments unchanged, while addReport and addTable first turn the script value back into
 * the C++ object behind it. A value of the wrong kind is still passed on, as a null pointer, so
 * the base class decides what the log shows for it.
 */
#include "kivapp/filtri/jsscripts/jstestlogger.h"

#include "kivapp/filtri/jsscripts/jstableobject.h"
#include "kivapp/filtri/jsscripts/reportelement.h"
#include "report/document/documentnode.h"

namespace JsScripts {

JsTestLogger::JsTestLogger(QObject* parent)
    : JsTestLogger(nullptr, parent)
{
}

JsTestLogger::JsTestLogger(QTextStream* stream, QObject* parent)
    : ScriptTestLog(stream, parent)
{
}

void JsTestLogger::addTestBegin(const QString& key, const QString& comment)
{
    ScriptTestLog::addTestBegin(key, comment);
}

void JsTestLogger::addSection(const QString& key)
{
    ScriptTestLog::addSection(key);
}

void JsTestLogger::addSubSection(const QString& key)
{
    ScriptTestLog::addSubSection(key);
}

void JsTestLogger::addSubSubSection(const QString& key)
{
    ScriptTestLog::addSubSubSection(key);
}

void JsTestLogger::addComment(const QString& comment)
{
    ScriptTestLog::addComment(comment);
}

void JsTestLogger::addFatalError(const QString& error)
{
    ScriptTestLog::addFatalError(error);
}

void JsTestLogger::addInfo(
    const QString& key, const QString& value1, const QString& value2, const QString& value3)
{
    ScriptTestLog::addInfo(key, value1, value2, value3);
}

void JsTestLogger::addKeyValue(const QString& key, const QString& value, const QString& comment)
{
    ScriptTestLog::addKeyValue(key, value, comment);
}

void JsTestLogger::addReport(const QString& key, const QJSValue& report, const QString& comment)
{
    // Two casts must succeed: the value has to wrap a ReportElement, and its node has to be a
    // DocumentNode. If either fails, null is written.
    const auto* element = qobject_cast<ReportElement*>(report.toQObject());
    writeReport(key,
        element ? dynamic_cast<const Report::DocumentNode*>(element->getINode()) : nullptr,
        comment);
}

void JsTestLogger::addTable(const QString& key, const QJSValue& table,
    const QStringList& colXmlNames, const QString& comment)
{
    // Tested first so that no table is turned into LaTeX when there is nowhere to write it.
    if (!hasOutput())
        return;
    auto* tableObject = qobject_cast<JsTableObject*>(table.toQObject());
    if (!tableObject) {
        // Null means "not a table"; a table whose text is empty passes a pointer to that text
        // instead, so the two stay distinct.
        writeTable(key, nullptr, comment);
        return;
    }
    const QString text = tableObject->toLatex(colXmlNames);
    writeTable(key, &text, comment);
}

} // namespace JsScripts
