/*
 * Runs one add-on script as a test and writes the outcome to a text stream. runTestScript() makes
 * a logger and a context, fixes the regional formats and mutes messages, then lets runScript()
 * evaluate the included files, the add-on's code and its exec function on an engine made for that
 * run. A failure ends the run, and its text goes to the stream in place of the logger's closing
 * entry. JsScriptTest also keeps a logger as a script value for the engine it was given.
 */
#include "kivapp/filtri/jsscripttest.h"

#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "kivapp/filtri/fileproviderkivara.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/jskivaraobject.h"
#include "kivapp/filtri/jsscriptmsg.h"
#include "kivapp/filtri/jstestlogger.h"
#include "kivapp/filtri/jswatchdog.h"
#include "kivapp/filtri/scriptfilter.h"
#include "system/cstart.h"
#include "system/setupinternazionale.h"

#include <QFile>
#include <QFileInfo>
#include <QJSEngine>
#include <QQmlEngine>
#include <QTextStream>

#include <memory>

namespace JsScripts {

namespace {

// The regional set-up a test log is written in, whatever the user's locale.
class TestRegionalSetup
{
public:
    TestRegionalSetup()
    {
        // Without a set-up nothing is saved and active stays false, so the destructor writes
        // nothing back.
        if (!CStart::setupInt)
            return;
        // The whole object is copied, so the destructor restores all settings with one assignment,
        // also those not changed here.
        saved = *CStart::setupInt;
        SetupInternazionale& setup = *CStart::setupInt;
        setup.shortDateFormat = QStringLiteral("dd.MM.yyyy");
        setup.decimalPoint = QLatin1Char('.');
        setup.groupSeparator = QLatin1Char('\'');
        setup.defaultDecimals = 2;
        setup.listSeparator = QLatin1Char(';');
        setup.fieldSeparator = QLatin1Char('_');
        active = true;
    }
    ~TestRegionalSetup()
    {
        if (active && CStart::setupInt)
            *CStart::setupInt = saved;
    }

private:
    SetupInternazionale saved;
    bool active = false;
};

// Mutes messages for its lifetime, then puts back the state it found: inside another mute it saves
// false and leaves display off.
class NoMessageDisplay
{
public:
    NoMessageDisplay()
    {
        if (ToolMgr::msgMgr) {
            saved = ToolMgr::msgMgr->IsMsgDisplay();
            ToolMgr::msgMgr->SetMsgDisplay(false);
        }
    }
    ~NoMessageDisplay()
    {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->SetMsgDisplay(saved);
    }

private:
    bool saved = true;
};

QString errorText(const QJSValue& error)
{
    QString text = QStringLiteral("Script exception: %1.").arg(error.toString());
    // Only an Error object has a line number, counted in the text that was evaluated. After throw
    // "x" the result is just "Script exception: x."
    if (error.isError())
        text += QStringLiteral(" (line %1)")
                    .arg(error.property(QStringLiteral("lineNumber")).toInt());
    return text;
}

// One run of the add-on at `path` on a fresh engine, as the add-on runner
// does it: header, included files, code and its exec function, each under
// the add-on's time limit. False with the error text on failure.
bool runScript(const QString& path, FilterContext& context, QString& error)
{
    ScriptFilter filter(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const QString code = QString::fromUtf8(file.readAll());
    const int timeoutMs = JsWatchdog::timeoutOf(filter.GetParamValue(QStringLiteral("timeout")));

    QJSEngine engine;
    engine.installExtensions(QJSEngine::ConsoleExtension);
    auto provider = std::make_shared<FileProviderKivara>(nullptr);
    provider->SetScriptRootPath(QFileInfo(path).absolutePath());
    JsKivaraObject kivara(&engine);
    kivara.setFilter(&filter);
    kivara.setScriptId(filter.GetId(), path);
    kivara.setFileProvider(provider);
    kivara.setTestLogger(context.jsTestLogger);

    // Runs one text on the shared engine and fills error on failure. The line break before the
    // added statement keeps a closing // comment in the file from swallowing it.
    const auto evaluate = [&](const QString& text, const QString& name) {
        // A new guard for each text gives each the full limit: at 2000 ms, two included files and
        // the code may take 6000 ms together, and exec another 2000.
        const JsWatchdog watchdog(&engine, timeoutMs);
        // Ending on a statement of its own, a file that ran through gives
        // undefined; anything else is what it threw, also a plain value.
        const QJSValue result = engine.evaluate(text + QStringLiteral("\n;void 0;"), name);
        // Tested before the result, because an interrupted evaluation gives an error value too and
        // would be reported as a script exception.
        if (watchdog.timedOut()) {
            error = JsScriptMsg(JsScriptMsg::SCRIPT_ABORTED_BY_TIMEOUT, -1);
            return false;
        }
        if (!result.isUndefined()) {
            error = errorText(result);
            return false;
        }
        return true;
    };
    // Included files run before the add-on's code and on the same engine, so the globals they
    // define are there when it starts.
    for (const QString& name : ScriptFilter::GetIncludedScripts(code)) {
        const QString address = QStringLiteral("file:script/%1").arg(name);
        QIODevice* device = provider->GetDevice(address);
        if (!device || !device->open(QIODevice::ReadOnly)) {
            error = provider->ErrorString();
            return false;
        }
        if (!evaluate(QString::fromUtf8(device->readAll()), address))
            return false;
    }
    if (!evaluate(code, path))
        return false;
    QJSValue exec = engine.globalObject().property(QStringLiteral("exec"));
    // A script without a callable exec passes once its code has run through.
    if (!exec.isCallable())
        return true;
    // A call gives back what the function threw like a result: the guard
    // tells the two apart.
    QJSValue guard
        = engine.evaluate(QStringLiteral("(function (f, a) { try { f(a); return undefined; } catch "
                                         "(e) { return { thrown: e }; } })"));
    const JsWatchdog watchdog(&engine, timeoutMs);
    // The function's own result is dropped: an exec that returns 5 gives undefined here, while one
    // that throws 5 gives { thrown: 5 } and the text "Script exception: 5."
    const QJSValue result = guard.call({ exec, QJSValue(context.inData) });
    if (watchdog.timedOut()) {
        error = JsScriptMsg(JsScriptMsg::SCRIPT_ABORTED_BY_TIMEOUT, -1);
        return false;
    }
    if (!result.isUndefined()) {
        error = errorText(result.property(QStringLiteral("thrown")));
        return false;
    }
    return true;
}

} // namespace

JsScriptTest::JsScriptTest(QJSEngine* engine)
    : QObject(engine)
    , m_engine(engine)
{
    // m_engine is already set at this point, which setLogger() needs to make the script value.
    setLogger(new JsTestLogger(this));
}

void JsScriptTest::setLogger(JsTestLogger* logger)
{
    m_logger = logger;
    // The script value is reset as well, so that it does not go on naming the earlier logger.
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
    // The block below ends both guards before the outcome is written, so the user's regional
    // set-up and message display are back by then, also after a failed run.
    bool ok = false;
    {
        const TestRegionalSetup regional;
        const NoMessageDisplay noMessages;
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
