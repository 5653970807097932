/*
 * Runs a JavaScript add-on once over a FilterContext: it checks thread and API version, builds a
 * fresh engine, loads the included libraries, evaluates the script and then calls its exec
 * function with the input. The result goes to outData of the context. Failures are kept in
 * runError and runErrorLine, and the error getters read these as soon as a run has begun; before
 * that they answer from ScriptFilter. Since engine and helper objects are local to Esegui, script
 * variables do not survive from one run to the next.
 */
#include "kivapp/filtri/jsscriptfilter.h"

#include "base/app/cprogrversionnum.h"
#include "base/app/toolmgr.h"
#include "base/app/waittool.h"
#include "base/app/waittoolaccess.h"
#include "base/app/waittoolpauser.h"
#include "kivapp/filtri/fileproviderkivara.h"
#include "kivapp/filtri/jsdocumentobject.h"
#include "kivapp/filtri/jskivaraobject.h"
#include "kivapp/filtri/jswatchdog.h"
#include "kivapp/filtri/scriptmsg.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QJSEngine>
#include <QJSValue>
#include <QThread>

#include <memory>

namespace {

// Without a wait tool there is nothing to cancel, and the answer is false.
bool cancelPending()
{
    return ToolMgr::waitTool && ToolMgr::waitTool->CancelPending();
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

// Setting ran switches the three error getters from ScriptFilter to this run, and it stays set.
// Line -1 means that no line is known, so GetErrorMsg leaves it out.
void JsScriptFilter::ClearError()
{
    ran = true;
    runError.clear();
    runErrorLine = -1;
}

void JsScriptFilter::setError(const TextDef& text, int line)
{
    runError = text;
    runErrorLine = line;
}

QString JsScriptFilter::GetErrorMsg() const
{
    if (!ran)
        return ScriptFilter::GetErrorMsg();
    QString text = runError;
    if (runErrorLine < 0 || text.isEmpty())
        return text;
    // Separates message and line: "x is not defined" gets a semicolon before the line text, while
    // a message that already ends in a full stop or semicolon gets only the space.
    if (!text.endsWith(QLatin1Char('.')) && !text.endsWith(QLatin1Char(';')))
        text += QLatin1Char(';');
    return text + QLatin1Char(' ')
        + QString(ScriptText(ScriptText::LINE_NUMBER).addArg(runErrorLine));
}

TextDef JsScriptFilter::GetErrorTextMsg() const
{
    return ran ? runError : ScriptFilter::GetErrorTextMsg();
}

int JsScriptFilter::GetErrorLine() const
{
    return ran ? runErrorLine : ScriptFilter::GetErrorLine();
}

// Returns true only when exec has run to its end without error, time-out, cancellation or an
// "@Error:" answer. The error of an earlier run and the old output are cleared first, so a refusal
// in the checks below leaves no stale result.
bool JsScriptFilter::Esegui(FilterContext& context)
{
    ClearError();
    context.outData.clear();

    // Documents and dialogs belong to the GUI thread.
    if (QCoreApplication::instance()
        && QThread::currentThread() != QCoreApplication::instance()->thread()) {
        setError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_EXCEPTION)
                     .addArg(QCoreApplication::translate(
                         "ScriptFilter", "Add-ons run only on the main thread of the program")));
        return false;
    }

    const QString api = GetApiVersion();
    // A script that names no version is accepted. An equal or lower version passes too; only a
    // higher one than the program offers is refused.
    if (!api.isEmpty()
        && CProgrVersionNum(api) > CProgrVersionNum(JsScripts::JsKivaraObject::getApiVersion())) {
        setError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_API_VERSION)
                     .addArg(api)
                     .addArg(JsScripts::JsKivaraObject::getApiVersion()));
        return false;
    }

    QJSEngine engine;
    const int timeout = IsDebuggingEnabled()
        ? -1
        : JsScripts::JsWatchdog::timeoutOf(GetParamValue(QStringLiteral("timeout")));
    // Declared after the engine: it is stopped before the engine goes.
    JsScripts::JsWatchdog watchdog(&engine, timeout);

    WaitToolAccess progress(GetDescrizione(), 1);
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
    // Without a document object, cursor and selection are not set.
    if (JsScripts::JsDocumentObject* document = root->setKivCartella(context.cartella)) {
        document->setCursor(context.cursorTable, context.cursorRow, context.cursorColumn);
        document->setSelection(context.selectionTop, context.selectionBottom);
    }

    // One list serves the whole run, so a library named by several scripts is loaded once.
    QStringList included;
    // Libraries come before the main script, whose top-level code may already use them.
    for (const QString& name : GetIncludedScripts(GetScriptText())) {
        if (!IncludeScript(root, provider.get(), name, QString(), included))
            return false;
    }

    // An interrupted evaluation shows as an error result too, so the time
    // limit is asked first.
    auto failed = [&](const QJSValue& result) {
        if (watchdog.timedOut()) {
            setError(ScriptMsg(ScriptMsg::SCRIPT_ABORTED_BY_TIMEOUT));
            return true;
        }
        if (result.isError()) {
            setError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_EXCEPTION)
                         .addArg(result.property(QStringLiteral("message")).toString()),
                result.property(QStringLiteral("lineNumber")).toInt());
            return true;
        }
        // Asked last: a script that ended well still fails if the user cancelled meanwhile, but a
        // script error takes precedence over the cancellation.
        if (cancelPending()) {
            setError(ScriptMsg(ScriptMsg::SCRIPT_ABORTED_BY_USER));
            return true;
        }
        return false;
    };

    if (failed(engine.evaluate(GetScriptText(), GetFilterPath(), 1)))
        return false;

    QJSValue global = engine.globalObject();
    // Tested before the call so that a missing function gets its own message instead of a general
    // script exception.
    if (!global.property(QStringLiteral("exec")).isCallable()) {
        setError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_EXEC_FUNCTION_NOT_FOUND));
        return false;
    }
    if (GetInputFormat() == INPUT_FORMAT_DOCUMENT) {
        // A filter that expects a document but got none receives undefined, which exec can test
        // for.
        JsScripts::JsDocumentObject* input
            = context.inDocument ? root->createDocument(context.inDocument) : nullptr;
        global.setProperty(QStringLiteral("inData"),
            input ? engine.newQObject(input) : QJSValue(QJSValue::UndefinedValue));
    } else {
        global.setProperty(QStringLiteral("inData"), QJSValue(context.inData));
    }

    // The evaluated text refers to inData by name, so the global property must be set before this.
    const QJSValue result = engine.evaluate(QStringLiteral("exec(inData)"), GetFilterPath(), 1);
    if (failed(result))
        return false;
    context.outData = result.toString();
    if (context.outData.startsWith(QLatin1String("@Error:"))) {
        // Add-ons may return texts that the program's translations know.
        const QByteArray source = context.outData.mid(7).trimmed().toUtf8();
        setError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_EXCEPTION)
                     .addArg(QCoreApplication::translate("ScriptFilter", source.constData())));
        return false;
    }
    return true;
}

// Loads one library and then, depth first, those it names itself. A library is evaluated before
// its own includes, so its top-level code cannot count on them yet. The first failure stops the
// whole chain.
bool JsScriptFilter::IncludeScript(JsScripts::JsKivaraObject* root, FileProvider* provider,
    const QString& fileName, const QString& relativeFolder, QStringList& included)
{
    if (!root || !provider)
        return false;
    if (fileName.isEmpty())
        return true;
    const QString path
        = relativeFolder.isEmpty() ? fileName : relativeFolder + QLatin1Char('/') + fileName;
    if (included.contains(path))
        return true;
    // Noted before loading, so two libraries that include each other do not recurse for ever. The
    // comparison is by path text as built above.
    included.append(path);

    QIODevice* device = provider->GetDevice(path);
    if (!device) {
        setError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND)
                     .addArg(QStringLiteral("%1 (%2)").arg(path, provider->ErrorString())));
        return false;
    }
    if (!device->isOpen() && !device->open(QIODevice::ReadOnly)) {
        setError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND)
                     .addArg(QStringLiteral("%1 (%2)").arg(path, device->errorString())));
        return false;
    }
    const QString text = QString::fromUtf8(device->readAll());
    const QString localFile = provider->ToLocalFile(path, QString());
    if (!root->loadJsLibrary(text, localFile.isEmpty() ? path : localFile)) {
        setError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_EXCEPTION)
                     .addArg(QStringLiteral("%1 (%2)").arg(path, provider->ErrorString())));
        return false;
    }

    // A library named a/b/c.js takes its own libraries from the folder a.
    QString folder = relativeFolder;
    // From folder x, the name a/b/c.js makes the next folder x/a, and d.js named inside it is
    // looked for as x/a/d.js. A name without a slash keeps the folder x.
    if (fileName.contains(QLatin1Char('/'))) {
        if (!folder.isEmpty())
            folder += QLatin1Char('/');
        folder += fileName.left(fileName.indexOf(QLatin1Char('/')));
    }
    for (const QString& name : GetIncludedScripts(text)) {
        if (!IncludeScript(root, provider, name, folder, included))
            return false;
    }
    return true;
}
