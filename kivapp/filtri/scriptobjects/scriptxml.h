#pragma once

#include "kivapp/filtri/core/xmlnodeobject.h"

#include <QDomNode>
#include <QObject>
#include <QScriptValue>
#include <QString>

class QScriptEngine;

namespace ScriptObjects {

// "Kivara.Xml": parses an XML text into a read-only tree that scripts walk
// through element objects. No Qt parent: the root object owns it.
class ScriptXml : public QObject
{
    Q_OBJECT

public:
    explicit ScriptXml(QScriptEngine* engine);

public slots:
    // The document node, not the top element; undefined for a text that is
    // not well-formed, nested too deeply or whose entities expand too far.
    QScriptValue parse(const QString& xml);

private:
    QScriptEngine* m_engine;
};

// One node of a parsed text. Each result is a new object owned by the
// engine's garbage collector; it shares the parsed document, which lives
// as long as any of its nodes. An empty name matches any element.
class ScriptXmlElement : public XmlNodeObject
{
    Q_OBJECT
    Q_PROPERTY(QScriptValue parent READ parent)

public:
    ScriptXmlElement(const QDomNode& node, QScriptEngine* engine);

    static QScriptValue wrap(const QDomNode& node, QScriptEngine* engine);

    QScriptValue parent() const;

public slots:
    QScriptValue elementsByTagName(const QString& tagname = QString()) const;
    QScriptValue firstChildElement(const QString& name = QString()) const;
    QScriptValue lastChildElement(const QString& name = QString()) const;
    QScriptValue nextSiblingElement(const QString& name = QString()) const;
    QScriptValue previousSiblingElement(const QString& name = QString()) const;

private:
    QScriptEngine* m_engine;
};

} // namespace ScriptObjects
