#pragma once

#include "kivapp/filtri/core/scriptrootbinding.h"

#include <QObject>
#include <QScriptValue>
#include <QString>

#include <memory>

class IFileProvider;
class IFilter;
class KivCartella;
class QIODevice;
class QScriptEngine;

namespace ScriptObjects {

class Application;
class ReportEngine;
class ScriptTest;
class ScriptTestLogger;
class Document;
class Script;
class ScriptConsole;
class ScriptDataConvertionFunctions;
class ScriptIO;
class ScriptSDecimal;
class ScriptXml;
class ScriptUi;

// The root of the script API on one legacy engine, published as the global
// "Kivara": the application, console, converters, file access, dialogs,
// decimals, reports, the test logger, the running script's header and, once
// bound, the document. It
// binds the tree to a document, a file provider, a script id and the
// running add-on, and lets scripts include further files. Its Qt parent is
// the engine, which deletes it and every object of the tree. GUI thread.
class Kivara : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* API_VERSION = ScriptRootBinding::API_VERSION;

    // The whole tree for every host. A host that evaluates off the GUI
    // thread (budget formulas) gets it too: there its objects change no
    // document, message, progress or window and show no dialog.
    explicit Kivara(QScriptEngine* engine);
    ~Kivara() override;

    static QString getApiVersion() { return QString::fromLatin1(API_VERSION); }

    // Binds the API to a document; the new document object, null for a null
    // document (then "document" is undefined).
    Document* SetKivCartella(KivCartella* document);
    // A document object for a further document, not bound; the caller wraps it.
    Document* CreateDocument(KivCartella* document);
    void SetFileProvider(std::shared_ptr<IFileProvider> provider);
    void SetScriptId(const QString& id, const QString& scriptPath);
    void SetFilter(IFilter* filter);
    // The logger of a test run; null in an ordinary run ("Test.logger" null).
    void SetTestLogger(ScriptTestLogger* logger);

    // Evaluates a library file (a program resource too) once per engine;
    // false when it cannot be read or ends in an exception, which stays
    // pending on the engine.
    bool LoadJsLibrary(const QString& fileName);
    bool LoadJsLibrary(QIODevice* device, const QString& fileName);
    bool LoadJsLibrary(const QString& code, const QString& fileName);

    QScriptValue getApplication() const { return m_applicationValue; }
    QScriptValue getConsole() const { return m_consoleValue; }
    QScriptValue getConverter() const { return m_converter; }
    QScriptValue getGui() const { return m_uiValue; }
    QScriptValue getIO() const { return m_ioValue; }
    QScriptValue getSDecimal() const { return m_sDecimal; }
    QScriptValue getScript() const { return m_scriptValue; }
    QScriptValue getXml() const { return m_xmlValue; }
    QScriptValue getReport() const { return m_reportValue; }
    QScriptValue getTest() const { return m_testValue; }
    QScriptValue getDocument() const { return m_document; }
    Application* application() const { return m_application; }
    Document* documentObject() const { return m_documentObject; }

signals:
    void documentChanged();
    void documentDataChanged();

public slots:
    // Evaluates a file of the file provider in the caller's scope; a bare
    // name resolves against the folder of the file that includes it.
    void include(const QString& jsFile);
    // 1, -1 or 0 for dotted versions of up to four numbers.
    int compareVersion(const QString& first, const QString& second) const;

private:
    void throwScriptError(const QString& text);
    void publish(const char* name, const QScriptValue& value);

    QScriptEngine* m_engine;
    ScriptRootBinding m_binding;

    Application* m_application = nullptr;
    ScriptDataConvertionFunctions* m_converterObject = nullptr;
    ScriptConsole* m_console = nullptr;
    ScriptUi* m_ui = nullptr;
    ScriptIO* m_io = nullptr;
    Document* m_documentObject = nullptr;
    ScriptSDecimal* m_sDecimalObject = nullptr;
    Script* m_script = nullptr;
    ReportEngine* m_report = nullptr;
    ScriptTest* m_test = nullptr;
    // Without a Qt parent, as its element objects: owned here.
    std::unique_ptr<ScriptXml> m_xml;

    QScriptValue m_self;
    QScriptValue m_applicationValue;
    QScriptValue m_converter;
    QScriptValue m_consoleValue;
    QScriptValue m_uiValue;
    QScriptValue m_ioValue;
    QScriptValue m_sDecimal;
    QScriptValue m_scriptValue;
    QScriptValue m_xmlValue;
    QScriptValue m_reportValue;
    QScriptValue m_testValue;
    QScriptValue m_document;
};

} // namespace ScriptObjects
