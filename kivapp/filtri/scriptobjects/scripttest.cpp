#include "kivapp/filtri/scriptobjects/scripttest.h"

#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/jsscripts/jstestlogger.h"
#include "kivapp/filtri/scriptobjects/scriptfilter.h"
#include "kivapp/filtri/scriptobjects/scriptreport.h"
#include "kivapp/filtri/scriptobjects/table.h"
#include "kivapp/filtri/core/testrunenvironment.h"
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
    : QObject(parent)
    , m_writer(new JsScripts::JsTestLogger(stream, this))
{
}

ScriptTestLogger::~ScriptTestLogger()
{
    addFileEnd();
}

void ScriptTestLogger::setOutputStream(QTextStream* stream)
{
    m_writer->setOutputStream(stream);
}

void ScriptTestLogger::addFileBegin(const QString& fileName)
{
    m_writer->addFileBegin(fileName);
}

void ScriptTestLogger::addFileEnd()
{
    m_writer->addFileEnd();
}

QString ScriptTestLogger::elapsedTimeString(int ms)
{
    return JsScripts::JsTestLogger::elapsedTimeString(ms);
}

QString ScriptTestLogger::cleanComment(const QString& text)
{
    return JsScripts::JsTestLogger::cleanComment(text);
}

void ScriptTestLogger::addTestBegin(const QString& key, const QString& comment)
{
    m_writer->addTestBegin(key, comment);
}

void ScriptTestLogger::addTestEnd()
{
    m_writer->addTestEnd();
}

void ScriptTestLogger::addSection(const QString& key)
{
    m_writer->addSection(key);
}

void ScriptTestLogger::addSubSection(const QString& key)
{
    m_writer->addSubSection(key);
}

void ScriptTestLogger::addSubSubSection(const QString& key)
{
    m_writer->addSubSubSection(key);
}

void ScriptTestLogger::addComment(const QString& comment)
{
    m_writer->addComment(comment);
}

void ScriptTestLogger::addInfo(
    const QString& key, const QString& value1, const QString& value2, const QString& value3)
{
    m_writer->addInfo(key, value1, value2, value3);
}

void ScriptTestLogger::addFatalError(const QString& error)
{
    m_writer->addFatalError(error);
}

void ScriptTestLogger::addKeyValue(const QString& key, const QString& value, const QString& comment)
{
    m_writer->addKeyValue(key, value, comment);
}

void ScriptTestLogger::addReport(const QString& key, QScriptValue report, const QString& comment)
{
    const auto* element = qobject_cast<ReportElement*>(report.toQObject());
    m_writer->writeReport(key,
        element ? dynamic_cast<const Report::DocumentNode*>(element->getINode()) : nullptr,
        comment);
}

void ScriptTestLogger::addTable(
    const QString& key, QScriptValue table, QStringList colXmlNames, const QString& comment)
{
    auto* tableObject = qobject_cast<Table*>(table.toQObject());
    if (!tableObject) {
        m_writer->writeTable(key, nullptr, comment);
        return;
    }
    const QString text = tableObject->toLatex(colXmlNames);
    m_writer->writeTable(key, &text, comment);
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
    m_loggerValue = logger ? m_engine->newQObject(logger, QScriptEngine::QtOwnership)
                           : m_engine->nullValue();
}

bool ScriptTest::runTestScript(const QString& fileName, QTextStream& out)
{
    if (!QFileInfo::exists(fileName)) {
        out << QStringLiteral("Test failed, File not found: %1").arg(fileName);
        return false;
    }
    ScriptTestLogger logger(&out);
    logger.addFileBegin(fileName);
    FilterContext context(nullptr, QString(), -1, QString());
    context.scriptTestLogger = &logger;
    bool ok = false;
    QString error;
    {
        const TestRunEnvironment environment;
        ScriptFilter filter(fileName);
        ok = filter.Esegui(context);
        if (!ok)
            error = filter.GetErrorMsg();
    }
    if (ok) {
        logger.addFileEnd();
        return true;
    }
    out << error;
    return false;
}

} // namespace ScriptObjects
