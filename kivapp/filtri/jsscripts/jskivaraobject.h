#pragma once

#include "kivapp/filtri/core/scriptrootbinding.h"

#include <QJSValue>
#include <QObject>
#include <QString>

#include <memory>

class IFileProvider;
class IFilter;
class KivCartella;
class QIODevice;
class QJSEngine;

namespace JsScripts {

class JsApplicationObject;
class JsConsole;
class JsDataConvertionFunctions;
class JsDocumentObject;
class JsGui;
class JsIO;
class JsReportEngine;
class JsSDecimal;
class JsScript;
class JsScriptTest;
class JsTestLogger;
class JsXml;

// The global "Kivara" of a JavaScript engine: it makes the script objects,
// publishes them as its properties, binds the document, the file provider
// and the running add-on, loads included files and libraries (each library
// text at most once per engine), and carries the args and retValue texts a
// host exchanges with a script. Its Qt parent is the engine; the
// sub-objects are children of the engine too, so they outlive a root
// object that a host keeps on its stack. Main thread.
class JsKivaraObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QJSValue application READ getApplication CONSTANT)
    Q_PROPERTY(QString args READ getArguments NOTIFY argsChanged)
    Q_PROPERTY(QJSValue console READ getConsole CONSTANT)
    Q_PROPERTY(QJSValue Converter READ getConverter CONSTANT)
    Q_PROPERTY(QJSValue document READ getDocument NOTIFY documentChanged)
    Q_PROPERTY(QJSValue IO READ getIO CONSTANT)
    Q_PROPERTY(QString retValue READ getReturnValue WRITE setReturnValue)
    Q_PROPERTY(QJSValue Report READ getReportEngine CONSTANT)
    Q_PROPERTY(QJSValue Ui READ getGui CONSTANT)
    Q_PROPERTY(QJSValue SDecimal READ getSDecimal CONSTANT)
    Q_PROPERTY(QJSValue script READ getScript CONSTANT)
    Q_PROPERTY(QJSValue Test READ getTest CONSTANT)
    Q_PROPERTY(QJSValue Xml READ getXml CONSTANT)

public:
    explicit JsKivaraObject(QJSEngine* engine);
    ~JsKivaraObject() override;

    static QString getApiVersion();

    QJSValue getApplication() const { return m_applicationValue; }
    QString getArguments() const { return m_binding.arguments(); }
    QJSValue getConsole() const { return m_consoleValue; }
    QJSValue getConverter() const { return m_converterValue; }
    // Undefined while no document is bound.
    QJSValue getDocument() const;
    QJSValue getIO() const { return m_ioValue; }
    QString getReturnValue() const { return m_binding.returnValue(); }
    void setReturnValue(const QString& value) { m_binding.setReturnValue(value); }
    QJSValue getReportEngine() const { return m_reportValue; }
    QJSValue getGui() const { return m_guiValue; }
    QJSValue getSDecimal() const { return m_sdecimalValue; }
    QJSValue getTest() const { return m_testValue; }
    QJSValue getScript() const { return m_scriptValue; }
    QJSValue getXml() const { return m_xmlValue; }

    JsApplicationObject* application() const { return m_application; }
    JsDocumentObject* documentObject() const { return m_documentObject; }
    JsGui* gui() const { return m_gui; }

    // Binds the document; the new document object, or null for none.
    JsDocumentObject* setKivCartella(KivCartella* document);
    // A document object for a further document, not bound.
    JsDocumentObject* createDocument(KivCartella* document);
    void setScriptId(const QString& id, const QString& path);
    void setFilter(IFilter* filter);
    // Null is allowed: the script then sees no logger.
    void setTestLogger(JsTestLogger* logger);
    // Passed on to every object that reads files.
    void setFileProvider(std::shared_ptr<IFileProvider> provider);
    void setArguments(const QString& text);

    // A library from a path of the file system or the resources.
    bool loadJsLibrary(const QString& path);
    bool loadJsLibrary(QIODevice* device, const QString& fileName);
    // Evaluated once per engine for each text; empty code is no failure.
    bool loadJsLibrary(const QString& code, const QString& fileName);

signals:
    void argsChanged();
    void documentChanged();
    void documentDataChanged();

public slots:
    void include(const QString& jsFile);
    // 1, -1 or 0 for dotted versions of up to four numbers.
    int compareVersion(const QString& v1, const QString& v2);

private:
    // Only while a script called in: from the host a failure is the result.
    void reportToScript(const QString& text);

    QJSEngine* m_engine;
    ScriptRootBinding m_binding;
    int m_scriptCalls = 0;

    JsApplicationObject* m_application = nullptr;
    JsDataConvertionFunctions* m_converter = nullptr;
    JsConsole* m_console = nullptr;
    JsGui* m_gui = nullptr;
    JsIO* m_io = nullptr;
    JsReportEngine* m_report = nullptr;
    JsDocumentObject* m_documentObject = nullptr;
    JsSDecimal* m_sdecimal = nullptr;
    JsScript* m_script = nullptr;
    JsScriptTest* m_test = nullptr;
    JsXml* m_xml = nullptr;

    QJSValue m_applicationValue;
    QJSValue m_converterValue;
    QJSValue m_consoleValue;
    QJSValue m_guiValue;
    QJSValue m_ioValue;
    QJSValue m_reportValue;
    QJSValue m_documentValue;
    QJSValue m_sdecimalValue;
    QJSValue m_scriptValue;
    QJSValue m_testValue;
    QJSValue m_xmlValue;
};

} // namespace JsScripts
