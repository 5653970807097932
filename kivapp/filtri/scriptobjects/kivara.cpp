/*
 * Builds the script API once, in the constructor, and hangs each object as a property on the
 * global "Kivara". The setters afterwards hand the document, file provider, ids and filter to the
 * binding and to the objects that need them. Library code arrives as a file name, a device or
 * plain text, and each form is reduced to the next until the text overload evaluates it. Errors
 * are left as exceptions on the engine, with a bool for the C++ caller.
 */
#include "kivapp/filtri/scriptobjects/kivara.h"

#include "base/document/kivcartella.h"
#include "base/files/ifileprovider.h"
#include "kivapp/filtri/scriptmsg.h"
#include "kivapp/filtri/scriptobjects/document.h"
#include "kivapp/filtri/scriptobjects/scriptapplication.h"
#include "kivapp/filtri/scriptobjects/scriptconsole.h"
#include "kivapp/filtri/scriptobjects/scriptdataconvertionfunctions.h"
#include "kivapp/filtri/scriptobjects/scriptio.h"
#include "kivapp/filtri/scriptobjects/scriptreport.h"
#include "kivapp/filtri/scriptobjects/scriptsdecimal.h"
#include "kivapp/filtri/scriptobjects/scripttest.h"
#include "kivapp/filtri/scriptobjects/scriptui.h"
#include "kivapp/filtri/scriptobjects/scriptxml.h"
#include "system/interrompiscriptengine.h"

#include <QFile>
#include <QScriptContext>
#include <QScriptEngine>

namespace ScriptObjects {

namespace {
// Scripts can neither overwrite nor delete these properties. The host still replaces "document" by
// publishing it again with the same flags.
const QScriptValue::PropertyFlags readOnly = QScriptValue::ReadOnly | QScriptValue::Undeletable;
} // namespace

Kivara::Kivara(QScriptEngine* engine)
    : QObject(engine)
    , m_engine(engine)
{
    // With a null engine all object pointers stay null and the script values invalid, which is
    // what the later null checks in this class rely on.
    if (m_engine) {
        m_self = m_engine->newQObject(this);
        m_engine->globalObject().setProperty(QStringLiteral("Kivara"), m_self);
        m_application = new Application(m_engine);
        m_applicationValue = m_engine->newQObject(m_application);
        m_converterObject = new ScriptDataConvertionFunctions(m_engine);
        m_converter = m_engine->newQObject(m_converterObject);
        m_console = new ScriptConsole(m_engine);
        m_consoleValue = m_engine->newQObject(m_console);
        m_ui = new ScriptUi(m_engine);
        m_uiValue = m_engine->newQObject(m_ui);
        m_io = new ScriptIO(m_engine);
        m_ioValue = m_engine->newQObject(m_io);
        m_report = new ReportEngine(m_engine);
        m_reportValue = m_engine->newQObject(m_report);
        m_sDecimalObject = new ScriptSDecimal(m_engine);
        m_sDecimal = m_engine->newQObject(m_sDecimalObject);
        m_script = new Script(m_engine);
        m_scriptValue = m_engine->newQObject(m_script);
        m_test = new ScriptTest(m_engine);
        m_testValue = m_engine->newQObject(m_test);
        m_xml = std::make_unique<ScriptXml>(m_engine);
        // Wrapped with newQObject's default ownership, the object is not deleted by the script
        // engine's garbage collection, so the unique_ptr remains its only owner.
        m_xmlValue = m_engine->newQObject(m_xml.get());
        publish("application", m_applicationValue);
        publish("Converter", m_converter);
        publish("console", m_consoleValue);
        publish("Ui", m_uiValue);
        publish("IO", m_ioValue);
        publish("Report", m_reportValue);
        publish("SDecimal", m_sDecimal);
        publish("script", m_scriptValue);
        publish("Test", m_testValue);
        publish("Xml", m_xmlValue);
        // The property exists from the start, so a script that reads Kivara.document before a
        // document is bound gets undefined.
        publish("document", m_engine->undefinedValue());
        m_binding.setObjects(m_application, m_script, m_io);
    }
    // Evaluated last, when every published object is already in place for the library's code.
    LoadJsLibrary(QStringLiteral(":/kivara/kivapp/filtri/scriptdataconv.js"));
}

// Defined here because destroying the unique_ptr needs the complete ScriptXml type, which the
// header only declares.
Kivara::~Kivara() = default;

void Kivara::publish(const char* name, const QScriptValue& value)
{
    m_self.setProperty(QString::fromLatin1(name), value, readOnly);
}

Document* Kivara::SetKivCartella(KivCartella* document)
{
    m_binding.setDocument(document);
    // Each call makes a new object, even for the same document. The previous one is not deleted
    // here, only no longer published. With a null engine there is no application either, so the
    // result is null and the next line does not touch m_engine.
    m_documentObject = CreateDocument(document);
    m_document = m_documentObject ? m_engine->newQObject(m_documentObject) : QScriptValue();
    // For a null document getDocument() returns an invalid value, while scripts see undefined.
    if (m_self.isValid())
        publish("document", m_document.isValid() ? m_document : m_engine->undefinedValue());
    // Emitted after publishing, so a listener already finds the new document through getDocument()
    // and documentObject().
    emit documentChanged();
    return m_documentObject;
}

Document* Kivara::CreateDocument(KivCartella* document)
{
    Document* object = m_application ? m_application->createDocument(document) : nullptr;
    // The object takes the provider known at this moment. SetFileProvider later updates just the
    // bound document, so the provider and the document may be set in either order, but further
    // documents made here keep the provider they were given.
    if (object)
        object->setFileProvider(m_binding.fileProvider());
    return object;
}

void Kivara::SetFileProvider(std::shared_ptr<IFileProvider> provider)
{
    if (m_report)
        m_report->setFileProvider(provider);
    // The binding keeps the provider for later use: CreateDocument and include both read it from
    // there.
    m_binding.setFileProvider(provider);
    if (m_ui)
        m_ui->setFileProvider(provider);
    if (m_documentObject)
        m_documentObject->setFileProvider(provider);
}

void Kivara::SetScriptId(const QString& id, const QString& scriptPath)
{
    m_binding.setScriptId(id);
    if (m_report)
        m_report->setScriptPath(scriptPath);
}

void Kivara::SetTestLogger(ScriptTestLogger* logger)
{
    if (m_test)
        m_test->setLogger(logger);
}

void Kivara::SetFilter(IFilter* filter)
{
    m_binding.setFilter(filter);
}

void Kivara::throwScriptError(const QString& text)
{
    // Called from the host, the error stays pending on the engine for the
    // host to report, as an exception of an evaluated library does.
    if (m_engine)
        m_engine->currentContext()->throwError(text);
}

void Kivara::include(const QString& jsFile)
{
    // Declared for the whole function, so the device and path it hands out are used while it still
    // exists.
    const ScriptLibraries::Include file(
        m_binding.libraries(), m_binding.fileProvider().get(), jsFile);
    if (!file.hasProvider()) {
        throwScriptError(QStringLiteral("FileProvider undefined"));
        return;
    }
    if (!file.device()) {
        throwScriptError(file.errorString());
        return;
    }
    // The included file sees the caller's this. Its declarations land in
    // the global scope, where the caller finds them also inside a function:
    // given the caller's activation, a function compiled to look its free
    // names up globally (as under a time limit's statement check, so in
    // every add-on run) would not find them, or would compute with a global
    // of the same name.
    QScriptContext* caller
        = m_engine->currentContext() ? m_engine->currentContext()->parentContext() : nullptr;
    // The current context is that of the include call itself, so the script that called it is its
    // parent. Without a parent the global object serves as this.
    const QScriptValue callerThis = caller ? caller->thisObject() : m_engine->globalObject();
    // Evaluation takes its scope and this from the current context, so both are set on a pushed
    // one. Every push needs its pop: do not return between them. A failed load also reaches the
    // pop, and its error stays on the engine.
    QScriptContext* context = m_engine->pushContext();
    context->setActivationObject(m_engine->globalObject());
    context->setThisObject(callerThis);
    LoadJsLibrary(file.device(), file.path());
    m_engine->popContext();
}

int Kivara::compareVersion(const QString& first, const QString& second) const
{
    return ScriptRootBinding::compareVersion(first, second);
}

bool Kivara::LoadJsLibrary(const QString& fileName)
{
    if (!m_engine)
        return false;
    // Tested separately so that a missing file and an unreadable one give different messages.
    // Resource paths beginning with ":/" pass this test as well.
    if (!QFile::exists(fileName)) {
        throwScriptError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND).addArg(fileName));
        return false;
    }
    QFile file(fileName);
    return LoadJsLibrary(&file, fileName);
}

bool Kivara::LoadJsLibrary(QIODevice* device, const QString& fileName)
{
    QString error;
    if (!ScriptLibraries::readable(device, error)) {
        throwScriptError(
            ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_CANNOT_OPEN).addArg(fileName).addArg(error));
        return false;
    }
    return LoadJsLibrary(
        ScriptLibraries::readAll(device, ScriptLibraries::Reading::TextStream), fileName);
}

bool Kivara::LoadJsLibrary(const QString& code, const QString& fileName)
{
    if (!m_engine)
        return false;
    // The decision rests on the code text alone, as the file name is not passed. A library that
    // need not run counts as loaded, so the caller gets true although nothing is evaluated.
    if (!m_binding.libraries().shouldRun(code))
        return true;
    m_engine->evaluate(code, fileName, 1);
    // A file stopped in its run stops its includer too.
    if (InterrompiScriptEngine::PassOnStop(*m_engine))
        return false;
    // A syntax error counts as well, since evaluate reports it as an uncaught exception.
    return !m_engine->hasUncaughtException();
}

} // namespace ScriptObjects
