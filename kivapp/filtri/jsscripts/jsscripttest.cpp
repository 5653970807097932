/*
 * Gives a script its test logger as an engine value, and runs one test script as an ordinary
 * add-on whose log goes to a stream. runTestScript is static and needs no instance: its logger
 * reaches the run through the FilterContext.
 */
#include "kivapp/filtri/jsscripts/jsscripttest.h"

#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/jsscripts/jsscriptfilter.h"
#include "kivapp/filtri/jsscripts/jstestlogger.h"

#include <QFileInfo>
#include <QJSEngine>
#include <QQmlEngine>
#include <QTextStream>

namespace JsScripts {

JsScriptTest::JsScriptTest(QJSEngine* engine)
    : QObject(engine)
    , m_engine(engine)
{
    // Made without a stream, so its calls write nothing until another logger is set.
    setLogger(new JsTestLogger(this));
}

void JsScriptTest::setLogger(JsTestLogger* logger)
{
    m_logger = logger;
    if (!logger || !m_engine) {
        m_loggerValue = QJSValue();
        return;
    }
    // The logger belongs to whoever made it, never to the garbage collector.
    QQmlEngine::setObjectOwnership(logger, QQmlEngine::CppOwnership);
    m_loggerValue = m_engine->newQObject(logger);
}

bool JsScriptTest::runTestScript(const QString& path, QTextStream& out)
{
    // Only a file passes this engine's check.
    if (!QFileInfo(path).isFile()) {
        out << ScriptTestLog::missingFileText(path);
        return false;
    }
    // Logger and context stay on the stack until logRun returns, as the context holds just the
    // logger's address.
    JsTestLogger logger(&out);
    FilterContext context(nullptr, QString(), -1, QString());
    context.jsTestLogger = &logger;
    return logger.logRun(path, out, [&](QString& error) {
        JsScriptFilter filter(path);
        if (filter.Esegui(context))
            return true;
        error = filter.GetErrorMsg();
        return false;
    });
}

} // namespace JsScripts
