#pragma once

#include "kivapp/filtri/core/scriptapplicationbase.h"
#include "kivapp/filtri/core/scriptheaderparams.h"
#include "kivapp/filtri/core/scriptprogresssteps.h"

#include <QScriptValue>
#include <QString>

class IFilter;
class KivCartella;
class QScriptEngine;

namespace ScriptObjects {

class Document;

// "Kivara.application.progressBar": nested progress steps of a long script
// on the program's progress display, and the user's cancel. Steps left
// open close with the engine.
class ProgressBar : public ScriptProgressSteps
{
    Q_OBJECT

public:
    explicit ProgressBar(QScriptEngine* engine);
};

// "Kivara.application": the program's version and language, the message
// list, further documents a script opens, and the progress object; for the
// root object it makes the document objects. A document it opened stays
// open, by a reference of its own, until it goes. Its Qt parent is the
// engine.
class Application : public ScriptApplicationBase
{
    Q_OBJECT
    Q_PROPERTY(QString version READ version)
    Q_PROPERTY(QString locale READ locale)
    Q_PROPERTY(QScriptValue progressBar READ progressBar)

public:
    explicit Application(QScriptEngine* engine);

    QScriptValue progressBar() const { return m_progressBar; }

    // A new document object holding a reference while it lives; null for a
    // null document. The caller wraps it.
    Document* createDocument(KivCartella* document);

public slots:
    // An empty name or one with wildcards lets the user choose. A name is
    // opened only when it leads to one of the program's documents or to a
    // file the user chose in this run; undefined otherwise.
    QScriptValue openDocument(
        const QString& fileName, const QString& pw = QString(), const QString& title = QString());

private:
    QScriptEngine* m_engine;
    QScriptValue m_progressBar;
};

// "Kivara.script": the header parameters of the running add-on, its
// comment lines "// @name = value". Empty results without an add-on.
class Script : public ScriptHeaderParams
{
    Q_OBJECT

public:
    explicit Script(QScriptEngine* engine);

    void SetFilter(IFilter* filter) { setFilter(filter); }
};

} // namespace ScriptObjects
