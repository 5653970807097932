/*
 * Makes the document objects that scripts work with, for the root object and for files a script
 * opens. openDocument() lets the shared opener find the document and build its object through a
 * callback, and wraps that object for the engine afterwards. createDocument() picks the class from
 * the document's action.
 */
#include "kivapp/filtri/jsscripts/jsapplicationobject.h"

#include "base/document/kivcartella.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/filtri/jsscripts/jsdoccontabaseobject.h"
#include "kivapp/filtri/jsscripts/jsdocinvoicesobject.h"
#include "kivapp/filtri/jsscripts/jsdocumentobject.h"
#include "kivapp/filtri/jsscripts/jsprogressbarobject.h"
#include "kivapp/invoices/invoices.h"

#include <QJSEngine>

namespace JsScripts {

JsApplicationObject::JsApplicationObject(QJSEngine* engine)
    : ScriptApplicationBase(ScriptDocumentOpener::Remembered::ByDocumentObjects, engine)
    , m_engine(engine)
{
    // Without an engine the progressBar property stays undefined.
    if (engine)
        m_progressBar = engine->newQObject(new JsProgressBarObject(engine));
}

JsDocumentObject* JsApplicationObject::createDocument(KivCartella* document)
{
    if (!document)
        return nullptr;
    // Accounting files answer the accounting questions too.
    if (qobject_cast<ContBase*>(document->GetKivAction()))
        return new JsDocContBaseObject(document, scriptId(), m_engine);
    // Tested after ContBase, so an action matching both would get the accounting object.
    if (qobject_cast<Invoices*>(document->GetKivAction()))
        return new JsDocInvoicesObject(document, scriptId(), m_engine);
    return new JsDocumentObject(document, scriptId(), m_engine);
}

QJSValue JsApplicationObject::openDocument(
    const QString& fileName, const QString& pw, const QString& title)
{
    JsDocumentObject* object = nullptr;
    // The callback fills object during the call; it is read only after success.
    if (!openDocumentFor(
            fileName, pw, title, [&](KivCartella* document) { object = createDocument(document); }))
        return QJSValue();
    return m_engine->newQObject(object);
}

} // namespace JsScripts
