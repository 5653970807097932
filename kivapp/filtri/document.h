#pragma once

#include <QObject>

class KivCartella;
class QScriptEngine;

namespace ScriptObjects {

// "Kivara.document" of a document that is no accounting file: the document
// the scripts of this engine read. Its Qt parent is the engine; the
// document must outlive it. GUI thread.
class Document : public QObject
{
    Q_OBJECT

public:
    Document(KivCartella* document, QScriptEngine* engine);

    KivCartella* GetKivCartella() const { return m_document; }

protected:
    QScriptEngine* m_engine;
    KivCartella* m_document;
};

} // namespace ScriptObjects
