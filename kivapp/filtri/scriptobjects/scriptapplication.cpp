/*
 * Gives scripts the application, progress and header objects. Application wraps one progress bar
 * when it is made and picks the document object by the type of the document's action. openDocument
 * hands createDocument to openDocumentFor as a callback and returns what the callback made.
 */
#include "kivapp/filtri/scriptobjects/scriptapplication.h"

#include "base/document/kivcartella.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/filtri/scriptobjects/doccontabase.h"
#include "kivapp/filtri/scriptobjects/document.h"

#include <QScriptEngine>

namespace ScriptObjects {

ProgressBar::ProgressBar(QScriptEngine* engine)
    : ScriptProgressSteps(engine)
{
}

Application::Application(QScriptEngine* engine)
    : ScriptApplicationBase(ScriptDocumentOpener::Remembered::WithOwnReference, engine)
    , m_engine(engine)
{
    // Without an engine m_progressBar stays an invalid value.
    if (engine)
        m_progressBar = engine->newQObject(new ProgressBar(engine));
}

Document* Application::createDocument(KivCartella* document)
{
    if (!document || !m_engine)
        return nullptr;
    if (qobject_cast<ContBase*>(document->GetKivAction()))
        return new DocContaBase(document, scriptId(), m_engine);
    return new Document(document, scriptId(), m_engine);
}

QScriptValue Application::openDocument(
    const QString& fileName, const QString& pw, const QString& title)
{
    if (!m_engine)
        return QScriptValue();
    Document* object = nullptr;
    openDocumentFor(
        fileName, pw, title, [&](KivCartella* document) { object = createDocument(document); });
    if (!object)
        return QScriptValue();
    // The script owns the object from here: garbage collection may delete it once no script value
    // refers to it.
    return m_engine->newQObject(object, QScriptEngine::ScriptOwnership);
}

Script::Script(QScriptEngine* engine)
    : ScriptHeaderParams(engine)
{
}

} // namespace ScriptObjects
