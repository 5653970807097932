/*
 * Lets scripts write reports and tables to a test log and runs one script file with such a log
 * attached. Each logger call turns the script's object into what the base log can write, a
 * document node or a LaTeX text, and hands on a null pointer when the object is of another kind. A
 * test run passes its logger through the filter context, so the script's entries and the outcome
 * of the run share one stream.
 */
#include "kivapp/filtri/scriptobjects/scripttest.h"

#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/scriptobjects/scriptfilter.h"
#include "kivapp/filtri/scriptobjects/scriptreport.h"
#include "kivapp/filtri/scriptobjects/table.h"
#include "report/document/documentnode.h"

#include <QFileInfo>
#include <QScriptEngine>
#include <QTextStream>

namespace ScriptObjects {

ScriptTestLogger::ScriptTestLogger(QObject* parent)
    : ScriptTestLogger(nullptr, parent)
{
}

ScriptTestLogger::ScriptTestLogger(QTextStream* stream, QObject* parent)
    : ScriptTestLog(stream, parent)
{
}

void ScriptTestLogger::addReport(const QString& key, QScriptValue report, const QString& comment)
{
    // A value that wraps no QObject gives null here and the cast keeps it null, so a wrong
    // argument still reaches writeReport.
    const auto* element = qobject_cast<ReportElement*>(report.toQObject());
    writeReport(key,
        element ? dynamic_cast<const Report::DocumentNode*>(element->getINode()) : nullptr,
        comment);
}

void ScriptTestLogger::addTable(
    const QString& key, QScriptValue table, QStringList colXmlNames, const QString& comment)
{
    auto* tableObject = qobject_cast<Table*>(table.toQObject());
    if (!tableObject) {
        writeTable(key, nullptr, comment);
        return;
    }
    const QString text = tableObject->toLatex(colXmlNames);
    writeTable(key, &text, comment);
}

ScriptTest::ScriptTest(QScriptEngine* engine)
    : QObject(engine)
    , m_engine(engine)
{
    setLogger(new ScriptTestLogger(this));
}

void ScriptTest::setLogger(ScriptTestLogger* logger)
{
    m_logger = logger;
    if (!m_engine)
        return;
    // QtOwnership keeps the garbage collector from deleting a logger that scripts merely refer to.
    m_loggerValue
        = logger ? m_engine->newQObject(logger, QScriptEngine::QtOwnership) : m_engine->nullValue();
}

bool ScriptTest::runTestScript(const QString& fileName, QTextStream& out)
{
    // A folder at the path passes this engine's check and fails in the run.
    if (!QFileInfo::exists(fileName)) {
        out << ScriptTestLog::missingFileText(fileName);
        return false;
    }
    // The context holds only a pointer to this local logger, so the logger must outlive the run
    // inside logRun.
    ScriptTestLogger logger(&out);
    FilterContext context(nullptr, QString(), -1, QString());
    context.scriptTestLogger = &logger;
    return logger.logRun(fileName, out, [&](QString& error) {
        ScriptFilter filter(fileName);
        if (filter.Esegui(context))
            return true;
        error = filter.GetErrorMsg();
        return false;
    });
}

} // namespace ScriptObjects
