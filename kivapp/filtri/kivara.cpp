/*
 * Publishes the global "Kivara" object of a QScriptEngine and loads script libraries into that
 * engine. The constructor adds the Converter and SDecimal helpers and then runs a built-in
 * library; SetKivCartella() later swaps the "document" property. The LoadJsLibrary() overloads
 * form a chain: a file name becomes a device, a device becomes text, and the text is evaluated
 * unless the same text was loaded before.
 */
#include "kivapp/filtri/kivara.h"

#include "base/document/kivcartella.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/filtri/doccontabase.h"
#include "kivapp/filtri/document.h"
#include "kivapp/filtri/scriptdataconvertionfunctions.h"
#include "kivapp/filtri/scriptmsg.h"
#include "kivapp/filtri/scriptsdecimal.h"
#include "system/hashcalcola.h"

#include <QFile>
#include <QScriptEngine>
#include <QTextStream>

namespace ScriptObjects {

namespace {
const QScriptValue::PropertyFlags readOnly = QScriptValue::ReadOnly | QScriptValue::Undeletable;
} // namespace

Kivara::Kivara(QScriptEngine* engine)
    : QObject(engine)
    , m_engine(engine)
{
    if (m_engine) {
        m_self = m_engine->newQObject(this);
        m_engine->globalObject().setProperty(QStringLiteral("Kivara"), m_self);
        m_converter = m_engine->newQObject(new ScriptDataConvertionFunctions(m_engine));
        m_sDecimal = m_engine->newQObject(new ScriptSDecimal(m_engine));
        m_self.setProperty(QStringLiteral("Converter"), m_converter, readOnly);
        m_self.setProperty(QStringLiteral("SDecimal"), m_sDecimal, readOnly);
    }
    // Comes last, so that the library's code already finds Kivara and its helpers.
    LoadJsLibrary(QStringLiteral(":/kivara/kivapp/filtri/scriptdataconv.js"));
}

Document* Kivara::SetKivCartella(KivCartella* document)
{
    m_kivCartella = document;
    Document* object = nullptr;
    if (document && m_engine) {
        // The action behind the document decides which class scripts get.
        if (qobject_cast<ContBase*>(document->GetKivAction()))
            object = new DocContaBase(document, m_engine);
        else
            object = new Document(document, m_engine);
    }
    m_document = object ? m_engine->newQObject(object) : QScriptValue();
    // Without a document the property is set to undefined, so that scripts do not keep reaching
    // the earlier one through it.
    if (m_self.isValid())
        m_self.setProperty(QStringLiteral("document"),
            m_document.isValid() ? m_document : m_engine->undefinedValue(), readOnly);
    emit documentChanged();
    return object;
}

bool Kivara::LoadJsLibrary(const QString& fileName)
{
    if (!m_engine)
        return false;
    if (!QFile::exists(fileName)) {
        m_engine->currentContext()->throwError(
            ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND).addArg(fileName));
        return false;
    }
    QFile file(fileName);
    return LoadJsLibrary(&file, fileName);
}

bool Kivara::LoadJsLibrary(QIODevice* device, const QString& fileName)
{
    // The device must come closed, as it is opened here.
    if (!device || !device->open(QIODevice::ReadOnly)) {
        if (m_engine)
            m_engine->currentContext()->throwError(
                ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_CANNOT_OPEN)
                    .addArg(fileName)
                    .addArg(
                        device ? device->errorString() : QStringLiteral("device is undefined")));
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
    // The key is the content, not the name: the same code under two names runs once, and changed
    // code under the same name runs again.
    const QString digest = HashCalcola::hashString(code, QCryptographicHash::Md5);
    if (m_loadedLibraries.contains(digest))
        return true;
    // Recorded before the evaluation, so that code leading back here with the same text ends at
    // the check above instead of looping.
    m_loadedLibraries.insert(digest);
    m_engine->evaluate(code, fileName, 1);
    return !m_engine->hasUncaughtException();
}

} // namespace ScriptObjects
