#include "kivapp/filtri/scriptobjects/kivara.h"

#include "base/app/cprogrversionnum.h"
#include "base/document/kivcartella.h"
#include "base/storage/ifileprovider.h"
#include "kivapp/filtri/scriptobjects/document.h"
#include "kivapp/filtri/scriptobjects/scriptapplication.h"
#include "kivapp/filtri/scriptobjects/scriptconsole.h"
#include "kivapp/filtri/scriptobjects/scriptdataconvertionfunctions.h"
#include "kivapp/filtri/scriptobjects/scriptio.h"
#include "kivapp/filtri/scriptmsg.h"
#include "kivapp/filtri/scriptobjects/scriptreport.h"
#include "kivapp/filtri/scriptobjects/scriptsdecimal.h"
#include "kivapp/filtri/scriptobjects/scripttest.h"
#include "kivapp/filtri/scriptobjects/scriptui.h"
#include "kivapp/filtri/scriptobjects/scriptxml.h"
#include "system/hashcalcola.h"

#include <QFile>
#include <QScriptContext>
#include <QScriptEngine>
#include <QTextStream>

namespace ScriptObjects {

namespace {
const QScriptValue::PropertyFlags readOnly = QScriptValue::ReadOnly | QScriptValue::Undeletable;
} // namespace

Kivara::Kivara(QScriptEngine* engine, Scope scope)
    : QObject(engine)
    , m_engine(engine)
{
    if (m_engine && scope == Scope::Computation) {
        m_self = m_engine->newQObject(this, QScriptEngine::QtOwnership,
            QScriptEngine::ExcludeSlots | QScriptEngine::ExcludeChildObjects
                | QScriptEngine::ExcludeSuperClassContents);
        m_engine->globalObject().setProperty(QStringLiteral("Kivara"), m_self);
        // The application object only makes the document objects.
        m_application = new Application(m_engine);
        m_converterObject = new ScriptDataConvertionFunctions(m_engine);
        m_converter = m_engine->newQObject(m_converterObject);
        m_sDecimalObject = new ScriptSDecimal(m_engine);
        m_sDecimal = m_engine->newQObject(m_sDecimalObject);
        publish("Converter", m_converter);
        publish("SDecimal", m_sDecimal);
        publish("document", m_engine->undefinedValue());
    } else if (m_engine) {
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
        m_sDecimalObject = new ScriptSDecimal(m_engine);
        m_sDecimal = m_engine->newQObject(m_sDecimalObject);
        m_script = new Script(m_engine);
        m_scriptValue = m_engine->newQObject(m_script);
        publish("application", m_applicationValue);
        publish("Converter", m_converter);
        publish("console", m_consoleValue);
        publish("Ui", m_uiValue);
        publish("IO", m_ioValue);
        publish("SDecimal", m_sDecimal);
        m_xml = std::make_unique<ScriptXml>(m_engine);
        m_xmlValue = m_engine->newQObject(m_xml.get());
        m_report = new ReportEngine(m_engine);
        m_reportValue = m_engine->newQObject(m_report);
        m_test = new ScriptTest(m_engine);
        m_testValue = m_engine->newQObject(m_test);
        publish("script", m_scriptValue);
        publish("Xml", m_xmlValue);
        publish("Report", m_reportValue);
        publish("Test", m_testValue);
        publish("document", m_engine->undefinedValue());
    }
    LoadJsLibrary(QStringLiteral(":/kivara/kivapp/filtri/scriptdataconv.js"));
}

Kivara::~Kivara() = default;

void Kivara::publish(const char* name, const QScriptValue& value)
{
    m_self.setProperty(QString::fromLatin1(name), value, readOnly);
}

Document* Kivara::SetKivCartella(KivCartella* document)
{
    m_kivCartella = document;
    m_documentObject = CreateDocument(document);
    m_document = m_documentObject ? m_engine->newQObject(m_documentObject) : QScriptValue();
    if (m_self.isValid())
        publish("document", m_document.isValid() ? m_document : m_engine->undefinedValue());
    emit documentChanged();
    return m_documentObject;
}

Document* Kivara::CreateDocument(KivCartella* document)
{
    Document* object = m_application ? m_application->createDocument(document) : nullptr;
    if (object)
        object->setFileProvider(m_fileProvider);
    return object;
}

void Kivara::SetFileProvider(std::shared_ptr<IFileProvider> provider)
{
    m_fileProvider = provider;
    if (m_application)
        m_application->setFileProvider(provider);
    if (m_ui)
        m_ui->setFileProvider(provider);
    if (m_script)
        m_script->setFileProvider(provider);
    if (m_documentObject)
        m_documentObject->setFileProvider(provider);
    if (m_io)
        m_io->setFileProvider(provider);
    if (m_report)
        m_report->setFileProvider(provider);
}

void Kivara::SetScriptId(const QString& id, const QString& scriptPath)
{
    if (m_application)
        m_application->setScriptId(id);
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
    if (m_script)
        m_script->SetFilter(filter);
}

void Kivara::throwScriptError(const QString& text)
{
    // Only a running script can receive it; from the host the result tells.
    if (m_engine && m_engine->isEvaluating())
        m_engine->currentContext()->throwError(text);
}

void Kivara::include(const QString& jsFile)
{
    if (!m_fileProvider) {
        throwScriptError(QStringLiteral("FileProvider undefined"));
        return;
    }
    QString path = jsFile;
    // A reference with a protocol or host stands on its own.
    if (!jsFile.contains(QLatin1Char(':')) && !m_includeFolders.isEmpty())
        path = m_includeFolders.last() + QLatin1Char('/') + jsFile;
    QIODevice* device = m_fileProvider->GetDevice(path);
    if (!device) {
        throwScriptError(m_fileProvider->ErrorString());
        return;
    }
    const bool pushed = jsFile.contains(QLatin1Char('/'));
    if (pushed)
        m_includeFolders.append(path.left(path.lastIndexOf(QLatin1Char('/'))));
    // The included file sees the caller's this. Its declarations land in
    // the global scope, where the caller finds them also inside a function:
    // given the caller's activation, a function compiled to look its free
    // names up globally (as under a time limit's statement check) would not
    // find them.
    QScriptContext* caller = m_engine->currentContext()
        ? m_engine->currentContext()->parentContext()
        : nullptr;
    const QScriptValue callerThis = caller ? caller->thisObject() : m_engine->globalObject();
    QScriptContext* context = m_engine->pushContext();
    context->setActivationObject(m_engine->globalObject());
    context->setThisObject(callerThis);
    LoadJsLibrary(device, path);
    m_engine->popContext();
    if (pushed)
        m_includeFolders.removeLast();
}

int Kivara::compareVersion(const QString& first, const QString& second) const
{
    return CProgrVersionNum(first).Compare(CProgrVersionNum(second));
}

bool Kivara::LoadJsLibrary(const QString& fileName)
{
    if (!m_engine)
        return false;
    if (!QFile::exists(fileName)) {
        throwScriptError(ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND).addArg(fileName));
        return false;
    }
    QFile file(fileName);
    return LoadJsLibrary(&file, fileName);
}

bool Kivara::LoadJsLibrary(QIODevice* device, const QString& fileName)
{
    if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly))
        || !device->isReadable()) {
        throwScriptError(
            ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_CANNOT_OPEN)
                .addArg(fileName)
                .addArg(device ? device->errorString() : QStringLiteral("device is undefined")));
        return false;
    }
    QTextStream stream(device);
    stream.setCodec("UTF-8");
    return LoadJsLibrary(stream.readAll(), fileName);
}

bool Kivara::LoadJsLibrary(const QString& code, const QString& fileName)
{
    if (!m_engine)
        return false;
    if (code.isEmpty())
        return true;
    const QString digest = HashCalcola::hashString(code, QCryptographicHash::Md5);
    if (m_loadedLibraries.contains(digest))
        return true;
    // Recorded first: a library that includes itself is not run again.
    m_loadedLibraries.insert(digest);
    m_engine->evaluate(code, fileName, 1);
    return !m_engine->hasUncaughtException();
}

} // namespace ScriptObjects
