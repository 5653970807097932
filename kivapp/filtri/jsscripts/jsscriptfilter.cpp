#include "kivapp/filtri/jsscripts/jsscriptfilter.h"

#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolpauser.h"
#include "kivapp/filtri/fileaccess/fileproviderkivara.h"
#include "kivapp/filtri/jsscriptmsg.h"
#include "kivapp/filtri/jsscripts/jsdocumentobject.h"
#include "kivapp/filtri/jsscripts/jsenginehook.h"
#include "kivapp/filtri/jsscripts/jsenginelimits.h"
#include "kivapp/filtri/jsscripts/jskivaraobject.h"
#include "kivapp/filtri/jsscripts/jsrunstops.h"
#include "kivapp/filtri/jsscripts/jswatchdog.h"
#include "kivapp/filtri/scriptmsg.h"
#include "system/scriptmemoryguard.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QJSEngine>
#include <QJSValue>

#include <memory>

namespace {

// Nobody can press Escape in a batch run.
bool runUnwatched()
{
    return ToolMgr::msgMgr && ToolMgr::msgMgr->IsCmdMode();
}

} // namespace

JsScriptFilter::JsScriptFilter(const QString& path)
    : ScriptFilter(path)
{
}

JsScriptFilter::JsScriptFilter(const QString& text, const QString& rootFolder)
    : ScriptFilter(text, rootFolder)
{
}

JsScriptFilter::~JsScriptFilter() = default;

bool JsScriptFilter::Esegui(FilterContext& context)
{
    bool ok = false;
    bool guarded = false;
    {
        // What the script took goes back to the system once its engine,
        // made and gone in the call, is gone; after an allocation failure
        // the engine is used no more.
        const ScriptMemoryGuard::Run memoryOfTheRun;
        guarded = RunScriptGuardedAgainstMemory([&]() { ok = runOnOwnEngine(context); });
    }
    if (guarded)
        return ok;
    context.outData.clear();
    SetError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_EXCEPTION)
                 .addArg(JsScripts::JsEngineLimits::OutOfMemoryText()));
    return false;
}

bool JsScriptFilter::runOnOwnEngine(FilterContext& context)
{
    ClearError();
    context.outData.clear();

    if (!CheckApiVersion(JsScripts::JsKivaraObject::getApiVersion()))
        return false;
    if (RefusedOffMainThread())
        return false;

    QJSEngine engine;
    // Before the engine compiles anything: only code compiled with the hook
    // passes its checks.
    JsScripts::JsEngineHook::Install(engine);
    JsScripts::JsEngineLimits::Install(engine);
    // In the window the user stops a script with Escape; a run nobody
    // watches keeps a time limit, also where the add-on asks for none.
    int timeout = -1;
    if (!IsDebuggingEnabled() && (runUnwatched() || IsTimeLimitRequired())) {
        timeout = JsScripts::JsWatchdog::timeoutOf(GetParamValue(QStringLiteral("timeout")));
        if (timeout < 0)
            timeout = JsScripts::JsWatchdog::DefaultTimeoutMs;
    }
    // Declared after the engine: they are stopped before the engine goes.
    const ScriptMemoryGuard memory([&engine]() { engine.setInterrupted(true); });
    JsScripts::JsRunStops stops(engine, GetDescrizione(), timeout, IsDebuggingEnabled());
    std::unique_ptr<WaitToolPauser> pauser;
    if (IsDebuggingEnabled())
        pauser = std::make_unique<WaitToolPauser>();

    auto provider = std::make_shared<FileProviderKivara>(nullptr);
    provider->SetKivCartella(context.cartella);
    provider->SetScriptRootPath(GetRootFolder());

    auto* root = new JsScripts::JsKivaraObject(&engine);
    root->setFilter(this);
    root->setScriptId(GetId(), GetFilterPath());
    root->setFileProvider(provider);
    root->setTestLogger(context.jsTestLogger);
    if (JsScripts::JsDocumentObject* document = root->setKivCartella(context.cartella)) {
        document->setCursor(context.cursorTable, context.cursorRow, context.cursorColumn);
        document->setSelection(context.selectionTop, context.selectionBottom);
    }

    QStringList included;
    for (const QString& name : GetIncludedScripts(GetScriptText())) {
        if (!IncludeScript(root, provider.get(), name, QString(), included))
            return false;
    }

    // An interrupted evaluation shows as a thrown error too, so what
    // stopped it is asked first. `thrown` is undefined when nothing was
    // thrown; a thrown plain value ("throw 'x'") fails the run like an Error.
    auto failed = [&](const QJSValue& thrown) {
        if (memory.Exceeded()) {
            SetError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_EXCEPTION)
                         .addArg(JsScripts::JsEngineLimits::OutOfMemoryText()));
            return true;
        }
        if (stops.Stopped()) {
            if (JsScripts::JsRunStops::CancelPending())
                SetError(ScriptMsg(ScriptMsg::SCRIPT_ABORTED_BY_USER));
            else if (stops.Unresponsive())
                SetError(JsScriptMsg(JsScriptMsg::SCRIPT_ABORTED_NO_RESPONSE, -1));
            else
                SetError(ScriptMsg(ScriptMsg::SCRIPT_ABORTED_BY_TIMEOUT));
            return true;
        }
        if (thrown.isError()) {
            SetError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_EXCEPTION)
                         .addArg(thrown.property(QStringLiteral("message")).toString()),
                thrown.property(QStringLiteral("lineNumber")).toInt());
            return true;
        }
        if (!thrown.isUndefined()) {
            SetError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_EXCEPTION).addArg(thrown.toString()));
            return true;
        }
        if (JsScripts::JsRunStops::CancelPending()) {
            SetError(ScriptMsg(ScriptMsg::SCRIPT_ABORTED_BY_USER));
            return true;
        }
        return false;
    };

    // Ending on a statement of its own, a script that ran through gives
    // undefined; anything else is what it threw.
    // The promise jobs the code queued run after it, under the stops.
    const QJSValue top = engine.evaluate(
        JsScripts::JsEngineHook::WithLoopChecks(engine, GetScriptText())
            + QStringLiteral("\n;void 0;"),
        GetFilterPath(), 1);
    stops.RunPendingJobs();
    if (failed(top))
        return false;

    QJSValue global = engine.globalObject();
    if (!global.property(QStringLiteral("exec")).isCallable()) {
        SetError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_EXEC_FUNCTION_NOT_FOUND));
        return false;
    }
    if (GetInputFormat() == INPUT_FORMAT_DOCUMENT) {
        JsScripts::JsDocumentObject* input
            = context.inDocument ? root->createDocument(context.inDocument) : nullptr;
        global.setProperty(QStringLiteral("inData"),
            input ? engine.newQObject(input) : QJSValue(QJSValue::UndefinedValue));
    } else {
        global.setProperty(QStringLiteral("inData"), QJSValue(context.inData));
    }

    // A call gives back what the function threw like a result: the guard
    // tells the two apart.
    const QJSValue result
        = engine.evaluate(QStringLiteral("(function () { try { return { value: exec(inData) }; } "
                                         "catch (e) { return { thrown: e }; } })()"),
            GetFilterPath(), 1);
    stops.RunPendingJobs();
    // An error exec returns fails the run as one it throws.
    const QJSValue value = result.property(QStringLiteral("value"));
    if (failed(result.isError() ? result
                   : value.isError() ? value
                                     : result.property(QStringLiteral("thrown"))))
        return false;
    context.outData = value.toString();
    if (context.outData.startsWith(QLatin1String("@Error:"))) {
        // Add-ons may return texts that the program's translations know.
        const QByteArray source = context.outData.mid(7).trimmed().toUtf8();
        SetError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_EXCEPTION)
                     .addArg(QCoreApplication::translate("ScriptFilter", source.constData())));
        return false;
    }
    return true;
}

bool JsScriptFilter::IncludeScript(JsScripts::JsKivaraObject* root, IFileProvider* provider,
    const QString& fileName, const QString& relativeFolder, QStringList& included)
{
    if (!root)
        return false;
    return IncludeLibrary(provider, fileName, relativeFolder, included,
        [root](const QString& text, const QString& localFile) {
            return root->loadJsLibrary(text, localFile);
        });
}
