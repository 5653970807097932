#pragma once

#include <QObject>
#include <QScriptValue>
#include <QSet>
#include <QString>

class KivCartella;
class QIODevice;
class QScriptEngine;

namespace ScriptObjects {

class Document;

// The root of the script API on one legacy engine, published as the global
// "Kivara" with the read-only properties "Converter", "SDecimal" and, once
// bound, "document". It publishes nothing that reaches files, the network or
// dialogs, and nothing that writes to the document. Its Qt parent is the
// engine, which deletes it and every object of the tree. GUI thread.
class Kivara : public QObject
{
    Q_OBJECT

public:
    explicit Kivara(QScriptEngine* engine);

    // Binds the API to a document; the new document object, null for a null
    // document (then "document" is undefined).
    Document* SetKivCartella(KivCartella* document);

    // Evaluates a library file (a program resource too) once per engine;
    // false when it cannot be read or ends in an exception, which stays
    // pending on the engine.
    bool LoadJsLibrary(const QString& fileName);
    bool LoadJsLibrary(QIODevice* device, const QString& fileName);
    bool LoadJsLibrary(const QString& code, const QString& fileName);

    QScriptValue getConverter() const { return m_converter; }
    QScriptValue getSDecimal() const { return m_sDecimal; }
    QScriptValue getDocument() const { return m_document; }

signals:
    void documentChanged();

private:
    QScriptEngine* m_engine;
    KivCartella* m_kivCartella = nullptr;
    QSet<QString> m_loadedLibraries;
    QScriptValue m_self;
    QScriptValue m_converter;
    QScriptValue m_sDecimal;
    QScriptValue m_document;
};

} // namespace ScriptObjects
