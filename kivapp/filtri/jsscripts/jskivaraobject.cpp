/*
 * Builds the script-facing root object and keeps its parts in step. The constructor creates the
 * sub-objects, wraps each as a script value and runs a bundled library last. Host state goes
 * through the setters into m_binding, and some of them also pass it to the sub-objects that need
 * it. Library loading narrows from path to device to text: each loadJsLibrary overload checks its
 * input and calls the next, and the text overload evaluates. Calls to include() are counted in
 * m_scriptCalls, which decides whether a failure is thrown into the engine or only returned.
 */
#include "kivapp/filtri/jsscripts/jskivaraobject.h"

#include "base/files/ifileprovider.h"
#include "kivapp/filtri/jsscriptmsg.h"
#include "kivapp/filtri/jsscripts/jsapplicationobject.h"
#include "kivapp/filtri/jsscripts/jsconsole.h"
#include "kivapp/filtri/jsscripts/jsdataconvertionfunctions.h"
#include "kivapp/filtri/jsscripts/jsdocumentobject.h"
#include "kivapp/filtri/jsscripts/jsenginehook.h"
#include "kivapp/filtri/jsscripts/jsgui.h"
#include "kivapp/filtri/jsscripts/jsio.h"
#include "kivapp/filtri/jsscripts/jsreportengine.h"
#include "kivapp/filtri/jsscripts/jsscript.h"
#include "kivapp/filtri/jsscripts/jsscripttest.h"
#include "kivapp/filtri/jsscripts/jssdecimal.h"
#include "kivapp/filtri/jsscripts/jsthrow.h"
#include "kivapp/filtri/jsscripts/jsxml.h"

#include <QFile>
#include <QJSEngine>

namespace JsScripts {

namespace {

// Counts a call that came from a script for its duration.
struct ScriptCall
{
    explicit ScriptCall(int& counter)
        : counter(counter)
    {
        ++counter;
    }
    // Undoes the count on every way out of the scope, early returns included, so nested includes
    // go 1, 2, 1, 0.
    ~ScriptCall() { --counter; }
    int& counter;
};

} // namespace

JsKivaraObject::JsKivaraObject(QJSEngine* engine)
    : QObject(engine)
    , m_engine(engine)
{
    // Without an engine no sub-object is made: the pointers stay null and the values undefined,
    // which is why the methods below test them before use.
    if (!engine)
        return;
    QJSValue global = engine->globalObject();
    global.setProperty(QStringLiteral("Kivara"), engine->newQObject(this));
    // This global is a plain empty object, separate from Kivara.Test, which is m_testValue.
    global.setProperty(QStringLiteral("Test"), engine->newObject());

    // Each sub-object is wrapped once and the value kept, so the property getters need no engine
    // and hand out the same object at each read.
    m_application = new JsApplicationObject(engine);
    m_applicationValue = engine->newQObject(m_application);
    m_converter = new JsDataConvertionFunctions(engine);
    m_converterValue = engine->newQObject(m_converter);
    m_console = new JsConsole(engine);
    m_consoleValue = engine->newQObject(m_console);
    m_gui = new JsGui(engine);
    m_guiValue = engine->newQObject(m_gui);
    m_io = new JsIO(engine);
    m_ioValue = engine->newQObject(m_io);
    m_report = new JsReportEngine(engine);
    m_reportValue = engine->newQObject(m_report);
    m_sdecimal = new JsSDecimal(engine);
    m_sdecimalValue = engine->newQObject(m_sdecimal);
    m_script = new JsScript(engine);
    m_scriptValue = engine->newQObject(m_script);
    m_test = new JsScriptTest(engine);
    m_testValue = engine->newQObject(m_test);
    // No Qt parent: the engine's garbage collector owns it, and the value
    // kept here keeps it alive.
    m_xml = new JsXml(engine);
    m_xmlValue = engine->newQObject(m_xml);
    m_binding.setObjects(m_application, m_script, m_io);

    // Comes last, so that the library's code finds Kivara and its sub-objects in place. No script
    // call is counted yet, so a failure to find or open it throws nothing.
    loadJsLibrary(QStringLiteral(":/kivara/kivapp/filtri/scriptdataconv.js"));
}

JsKivaraObject::~JsKivaraObject() = default;

QString JsKivaraObject::getApiVersion()
{
    // Static, so that runOnOwnEngine can check an add-on's required version before it makes an
    // engine.
    return QString::fromLatin1(ScriptRootBinding::API_VERSION);
}

QJSValue JsKivaraObject::getDocument() const
{
    // The binding decides, because m_documentValue holds a JavaScript null, not undefined, when no
    // document object was made.
    return m_binding.document() ? m_documentValue : QJSValue();
}

JsDocumentObject* JsKivaraObject::setKivCartella(KivCartella* document)
{
    m_binding.setDocument(document);
    m_documentObject = createDocument(document);
    m_documentValue = m_documentObject && m_engine ? m_engine->newQObject(m_documentObject)
                                                   : QJSValue(QJSValue::NullValue);
    // Emitted after object and value are replaced, so a listener that reads the property gets the
    // new document.
    emit documentChanged();
    return m_documentObject;
}

JsDocumentObject* JsKivaraObject::createDocument(KivCartella* document)
{
    JsDocumentObject* object = m_application ? m_application->createDocument(document) : nullptr;
    // The object starts with the provider bound so far, so set the provider before making further
    // documents: setFileProvider() updates only m_documentObject.
    if (object)
        object->setFileProvider(m_binding.fileProvider());
    return object;
}

void JsKivaraObject::setScriptId(const QString& id, const QString& path)
{
    m_binding.setScriptId(id);
    if (m_report)
        m_report->setScriptPath(path);
}

void JsKivaraObject::setFilter(IFilter* filter)
{
    m_binding.setFilter(filter);
}

void JsKivaraObject::setTestLogger(JsTestLogger* logger)
{
    if (m_test)
        m_test->setLogger(logger);
}

void JsKivaraObject::setFileProvider(std::shared_ptr<IFileProvider> provider)
{
    if (m_report)
        m_report->setFileProvider(provider);
    m_binding.setFileProvider(provider);
    if (m_gui)
        m_gui->setFileProvider(provider);
    // Null until setKivCartella() has made an object. That call takes the provider from the
    // binding, so for the bound document either setter may come first.
    if (m_documentObject)
        m_documentObject->setFileProvider(provider);
}

void JsKivaraObject::setArguments(const QString& text)
{
    m_binding.setArguments(text);
    emit argsChanged();
}

void JsKivaraObject::reportToScript(const QString& text)
{
    // The script's catch gets the text itself.
    if (m_engine && m_scriptCalls > 0)
        JsThrow::Text(*m_engine, text);
}

void JsKivaraObject::include(const QString& jsFile)
{
    // Covers the whole method, so a message from the loadJsLibrary() call at its end is thrown to
    // the script too.
    const ScriptCall call(m_scriptCalls);
    IFileProvider* provider = m_binding.fileProvider().get();
    const ScriptLibraries::Include file(m_binding.libraries(), provider, jsFile);
    // Returning here also keeps the ToLocalFile() call below off a null provider.
    if (!file.hasProvider()) {
        reportToScript(QStringLiteral("fileProvider undefined"));
        return;
    }
    if (!file.device()) {
        reportToScript(file.errorString());
        return;
    }
    // Messages name the local file, where the provider knows one.
    loadJsLibrary(file.device(), provider->ToLocalFile(file.path(), QString()));
}

int JsKivaraObject::compareVersion(const QString& v1, const QString& v2)
{
    return ScriptRootBinding::compareVersion(v1, v2);
}

bool JsKivaraObject::loadJsLibrary(const QString& path)
{
    if (!m_engine)
        return false;
    if (!QFile::exists(path)) {
        JsScriptMsg msg(JsScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND, -1);
        msg.addArg(path);
        reportToScript(msg);
        return false;
    }
    // Handed on unopened. It may live on the stack because the overload reads and evaluates it
    // before returning.
    QFile file(path);
    return loadJsLibrary(&file, path);
}

bool JsKivaraObject::loadJsLibrary(QIODevice* device, const QString& fileName)
{
    if (!m_engine)
        return false;
    QString error;
    if (!ScriptLibraries::readable(device, error)) {
        JsScriptMsg msg(JsScriptMsg::ERROR_SCRIPT_FILE_CANNOT_OPEN, -1);
        msg.addArg(fileName);
        msg.addArg(error);
        reportToScript(msg);
        return false;
    }
    return loadJsLibrary(
        ScriptLibraries::readAll(device, ScriptLibraries::Reading::Utf8Bytes), fileName);
}

bool JsKivaraObject::loadJsLibrary(const QString& code, const QString& fileName)
{
    if (!m_engine)
        return false;
    // Only the text is asked about, not the file name: the same code included under two names runs
    // once, and the second call still reports success.
    if (!m_binding.libraries().shouldRun(code))
        return true;
    // A thrown value that is no error object would pass for a completion
    // value: after a final statement of its own a library that ran to its
    // end gives undefined.
    const QJSValue result = m_engine->evaluate(
        JsEngineHook::WithLoopChecks(*m_engine, code) + QStringLiteral("\n;void 0;"), fileName, 1);
    // For example, a library ending in "5" gives undefined through the added statement and
    // succeeds, while "throw 'x'" gives the string and fails. The newline before that statement
    // keeps a closing line comment in the library from swallowing it.
    return !result.isError() && result.isUndefined();
}

} // namespace JsScripts
