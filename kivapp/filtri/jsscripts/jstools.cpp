/*
 * Loads an add-on into an engine supplied by the caller, to call one of its functions or to ask
 * whether it exists. Both ways go through prepareScript, which reads the header, installs the hook
 * and limits, fills the Kivara object and evaluates the included files before the add-on's own
 * code. Evaluations and the final call run under a JsRunStops, and the whole is wrapped in
 * guarded, which marks an engine that ran out of memory. Two further functions just read script
 * text, from the program's resources or through a document's file provider.
 */
#include "kivapp/filtri/jsscripts/jstools.h"

#include "base/prompt/iuserprompt.h"
#include "kivapp/filtri/fileaccess/fileproviderkivara.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/jsscriptmsg.h"
#include "kivapp/filtri/jsscripts/jsdocumentobject.h"
#include "kivapp/filtri/jsscripts/jsenginehook.h"
#include "kivapp/filtri/jsscripts/jsenginelimits.h"
#include "kivapp/filtri/jsscripts/jskivaraobject.h"
#include "kivapp/filtri/jsscripts/jsrunstops.h"
#include "kivapp/filtri/jsscripts/jswatchdog.h"
#include "kivapp/filtri/scriptmsg.h"
#include "kivapp/filtri/scriptobjects/scriptfilter.h"
#include "system/scriptmemoryguard.h"

#include <QFile>
#include <QFileInfo>
#include <QJSEngine>
#include <QSet>
#include <QTextStream>

#include <functional>
#include <memory>

namespace JsScripts {

namespace {

// Evaluates a text of the add-on under the stops of a run; false when they
// ended it.
bool evaluateStoppably(QJSEngine& engine, const QString& description, const QString& text,
    const QString& fileName, int timeoutMs, const std::function<void(const QString&)>& critical,
    bool* stopped)
{
    JsRunStops stops(engine, description, timeoutMs);
    // The value of the evaluation is not looked at: an exception thrown by the text does not make
    // this function false, only a stop does.
    engine.evaluate(JsEngineHook::WithLoopChecks(engine, text), fileName);
    // Jobs the text left pending, such as promise reactions, run here while the stops are still in
    // force.
    if (stops.RunPendingJobs())
        return true;
    if (stopped)
        *stopped = true;
    critical(stops.StopMessage());
    return false;
}

// Runs the add-on's code on the engine, with its included files, as far as
// the function would be called; the add-on's own limit goes to `timeoutMs`
// unless `ownLimit` is false, when the default holds. False when the script
// cannot run; `stopped` tells whether the limit ended it.
bool prepareScript(QJSEngine& engine, JsKivaraObject& kivara,
    const std::shared_ptr<FileProviderKivara>& provider, const QString& scriptPath,
    const FilterContext* context, bool showMessages, int& timeoutMs, bool ownLimit = true,
    bool* stopped = nullptr, QString* description = nullptr)
{
    // Messages pass through here so that a mere check for a function stays silent.
    const auto critical = [showMessages](const QString& text) {
        if (showMessages)
            IUserPrompt::Get()->Critical(text);
    };
    QIODevice* device = provider->GetDevice(scriptPath);
    if (!device) {
        critical(provider->ErrorString());
        return false;
    }
    if (!device->open(QIODevice::ReadOnly)) {
        critical(QStringLiteral("Error reading script file '") + scriptPath + QLatin1Char('\''));
        return false;
    }
    const QString code = QString::fromUtf8(device->readAll());
    // Built just to read the header: id, description, path and parameters come from it, while the
    // code itself runs on the engine given. An invalid header ends the preparation without a
    // message.
    const ScriptFilter filter(code, QFileInfo(scriptPath).path());
    if (!filter.IsValid())
        return false;
    // Before the engine compiles anything: only code compiled with the hook
    // passes its checks.
    JsEngineHook::Install(engine);
    JsEngineLimits::Install(engine);
    timeoutMs = ownLimit ? JsWatchdog::timeoutOf(filter.GetParamValue(QStringLiteral("timeout")))
                         : JsWatchdog::DefaultTimeoutMs;
    if (description)
        *description = filter.GetDescrizione();

    // The Kivara object is filled before any evaluation, since top-level code may already use it.
    kivara.setFileProvider(provider);
    kivara.setScriptId(filter.GetId(), filter.GetFilterPath());
    // The existence check passes no context, so its script runs without a document being set.
    if (context) {
        if (JsDocumentObject* document = kivara.setKivCartella(context->cartella)) {
            document->setCursor(context->cursorTable, context->cursorRow, context->cursorColumn);
            document->setSelection(context->selectionTop, context->selectionBottom);
        }
    }

    // Files run in the order of the queue, ahead of the add-on's own code. If the add-on names a
    // and b, and a names c and b, the order is a, b, c, add-on; the second b is skipped.
    QStringList queue = ScriptFilter::GetIncludedScripts(code);
    QSet<QString> done;
    while (!queue.isEmpty()) {
        const QString name = queue.takeFirst();
        if (done.contains(name))
            continue;
        // Marked before it is opened, so a missing file named twice is reported once and a cycle
        // of includes ends.
        done.insert(name);
        const QString address = QStringLiteral("file:script/%1").arg(name);
        QIODevice* included = provider->GetDevice(address);
        if (!included || !included->open(QIODevice::ReadOnly)) {
            critical(
                QStringLiteral("Included script file not found '") + address + QLatin1Char('\''));
            // A missing library does not end the run; the rest is still evaluated.
            continue;
        }
        const QString text = QString::fromUtf8(included->readAll());
        // The limit is handed over anew for each file, not shared out among them.
        if (!evaluateStoppably(
                engine, filter.GetDescrizione(), text, address, timeoutMs, critical, stopped))
            return false;
        queue.append(ScriptFilter::GetIncludedScripts(text));
    }
    // Evaluated last, so its top-level code can use what the libraries define.
    return evaluateStoppably(
        engine, filter.GetDescrizione(), code, scriptPath, timeoutMs, critical, stopped);
}

std::shared_ptr<FileProviderKivara> providerFor(const QString& scriptPath)
{
    auto provider = std::make_shared<FileProviderKivara>(nullptr);
    // The script's own folder becomes the root from which its included files are sought.
    provider->SetScriptRootPath(QFileInfo(scriptPath).path());
    return provider;
}

// An engine that ran out of memory is marked and used no more; the user
// reads why the script ended.
bool guarded(QJSEngine& engine, const std::function<void()>& call)
{
    // A marked engine is refused without a further message; the user was told when it was marked.
    if (JsEngineLimits::IsOutOfMemory(engine))
        return false;
    if (RunScriptGuardedAgainstMemory(call))
        return true;
    JsEngineLimits::SetOutOfMemory(engine);
    IUserPrompt::Get()->Critical(
        ScriptMsg(ScriptMsg::ERROR_SCRIPT_EXCEPTION).addArg(JsEngineLimits::OutOfMemoryText()));
    return false;
}

QJSValue callJsFunction(QJSEngine& engine, const QString& scriptPath, const QString& functionName,
    const QList<QJSValue>& args, const FilterContext& context)
{
    const std::shared_ptr<FileProviderKivara> provider = providerFor(scriptPath);
    JsKivaraObject kivara(&engine);
    int timeoutMs = JsWatchdog::DefaultTimeoutMs;
    QString description;
    // From here on, -1 tells the caller that the function was never called; the reason, where
    // there is one to show, has already been reported.
    if (!prepareScript(engine, kivara, provider, scriptPath, &context, true, timeoutMs, true,
            nullptr, &description))
        return QJSValue(-1);
    // The function is sought among the global object's properties, so it must be declared there by
    // a function statement or var; a top-level let or const is not such a property.
    QJSValue function = engine.globalObject().property(functionName);
    if (!function.isCallable()) {
        IUserPrompt::Get()->Critical(
            QStringLiteral("Script function not found '") + functionName + QLatin1Char('\''));
        return QJSValue(-1);
    }
    QJSValue result;
    // The message is copied out of this block because the stops end with it, before a message box
    // opens.
    QString stopped;
    {
        JsRunStops stops(engine, description, timeoutMs);
        result = function.call(args);
        if (!stops.RunPendingJobs())
            stopped = stops.StopMessage();
    }
    // A stop is looked at before the error test, so a run that was ended shows one message and not
    // also the error it left behind.
    if (!stopped.isEmpty()) {
        IUserPrompt::Get()->Critical(stopped);
    } else if (result.isError()) {
        // The engine writes file names as URLs ("file:file:script/lib.js"):
        // the user reads the file's name.
        IUserPrompt::Get()->Critical(QStringLiteral("Uncaught exception in ")
            + QFileInfo(result.property(QStringLiteral("fileName")).toString()).fileName()
            + QStringLiteral(" at line") + result.property(QStringLiteral("lineNumber")).toString()
            + QStringLiteral(" : ") + result.toString());
    }
    // Returned even after a message, so a caller may receive an error object here.
    return result;
}

// A function exists only once the top-level code has run, so the script is really evaluated, but
// without messages or a document and under the default limit.
bool existsJsFunction(QJSEngine& engine, const QString& scriptPath, const QString& functionName,
    bool* stopped)
{
    const std::shared_ptr<FileProviderKivara> provider = providerFor(scriptPath);
    JsKivaraObject kivara(&engine);
    int timeoutMs = JsWatchdog::DefaultTimeoutMs;
    if (!prepareScript(
            engine, kivara, provider, scriptPath, nullptr, false, timeoutMs, false, stopped))
        return false;
    return engine.globalObject().property(functionName).isCallable();
}

} // namespace

QJSValue JsTools::CallJsFunction(QJSEngine& engine, QString scriptPath, QString functionName,
    QList<QJSValue> args, const FilterContext& context)
{
    QJSValue result;
    // The result travels by reference, as the guarded call returns nothing; if memory ran out it
    // is dropped for -1.
    if (!guarded(engine, [&]() {
            result = callJsFunction(engine, scriptPath, functionName, args, context);
        }))
        return QJSValue(-1);
    return result;
}

bool JsTools::ExistsJsFunction(QJSEngine& engine, QString scriptPath, QString functionName,
    const FilterContext&, bool* stopped)
{
    // Cleared first, so the flag is also defined when the guard refuses the engine and nothing
    // runs.
    if (stopped)
        *stopped = false;
    bool exists = false;
    // The guard must stand on the left: it runs the call that sets the flag read on the right.
    return guarded(engine,
               [&]() { exists = existsJsFunction(engine, scriptPath, functionName, stopped); })
        && exists;
}

QString JsTools::GetDefaultScriptTemplateForEditor()
{
    QFile file(QStringLiteral(":/kivara/kivapp/scripts/scripttemplate.js"));
    // Text mode turns line ends into plain newlines; a template that cannot be opened gives an
    // empty text.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&file);
    return stream.readAll();
}

bool JsTools::LoadJsFile(KivCartella* document, QString name, QString& text)
{
    // Emptied first, so a failed load never leaves the caller's earlier text in place.
    text.clear();
    // The provider lives until the function returns, so it is still there while its device is
    // read.
    FileProviderKivara provider(nullptr);
    provider.SetKivCartella(document);
    QIODevice* device = provider.GetDevice(name);
    if (!device || !device->open(QIODevice::ReadOnly))
        return false;
    QTextStream stream(device);
    stream.setCodec("UTF-8");
    // A byte-order mark, of a file or of a text stored from one, decides.
    stream.setAutoDetectUnicode(true);
    text = stream.readAll();
    // A mark still present after decoding is removed, so the text begins with the script's first
    // character.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return true;
}

} // namespace JsScripts
