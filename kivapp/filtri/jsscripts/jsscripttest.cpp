#include "kivapp/filtri/jsscripts/jsscripttest.h"

#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/jsscripts/jsscriptfilter.h"
#include "kivapp/filtri/jsscripts/jstestlogger.h"
#include "kivapp/filtri/core/testrunenvironment.h"

#include <QFileInfo>
#include <QJSEngine>
#include <QQmlEngine>
#include <QTextStream>

#include <memory>

namespace JsScripts {

namespace {

// One run of the add-on at `path` as the add-on runner does it; false with
// the error text on failure.
bool runScript(const QString& path, FilterContext& context, QString& error)
{
    JsScriptFilter filter(path);
    if (filter.Esegui(context))
        return true;
    error = filter.GetErrorMsg();
    return false;
}

} // namespace

JsScriptTest::JsScriptTest(QJSEngine* engine)
    : QObject(engine)
    , m_engine(engine)
{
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
    if (!QFileInfo(path).isFile()) {
        out << QStringLiteral("Test failed, File not found: %1").arg(path);
        return false;
    }
    JsTestLogger logger(&out);
    logger.addFileBegin(path);
    FilterContext context(nullptr, QString(), -1, QString());
    context.jsTestLogger = &logger;
    QString error;
    bool ok = false;
    {
        const TestRunEnvironment environment;
        ok = runScript(path, context, error);
    }
    if (ok) {
        logger.addFileEnd();
        return true;
    }
    out << error;
    return false;
}

} // namespace JsScripts
