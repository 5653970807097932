#pragma once

#include "kivapp/filtri/core/scriptapplicationbase.h"

#include <QJSValue>
#include <QString>

class KivCartella;
class QJSEngine;

namespace JsScripts {

class JsDocumentObject;

// "Kivara.application": the program's version and language, the message
// list, and further documents a script opens; for the root object it makes
// the document objects. The document objects keep the documents it opened
// open until the engine ends. Its Qt parent is the engine. Main thread.
class JsApplicationObject : public ScriptApplicationBase
{
    Q_OBJECT
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString locale READ locale CONSTANT)
    Q_PROPERTY(QJSValue progressBar READ progressBar CONSTANT)

public:
    explicit JsApplicationObject(QJSEngine* engine);

    QJSValue progressBar() const { return m_progressBar; }

    // A new document object holding a reference until the engine ends;
    // null for a null document.
    JsDocumentObject* createDocument(KivCartella* document);

public slots:
    // An empty name or one with wildcards lets the user choose. A name is
    // opened only when it leads to one of the program's documents or to a
    // file the user chose in this run; undefined otherwise.
    QJSValue openDocument(
        const QString& fileName, const QString& pw = QString(), const QString& title = QString());

private:
    QJSEngine* m_engine;
    QJSValue m_progressBar;
};

} // namespace JsScripts
