#pragma once

#include "kivapp/filtri/core/xmlnodeobject.h"

#include <QDomNode>
#include <QJSValue>
#include <QObject>
#include <QString>

class QJSEngine;

namespace JsScripts {

// "Kivara.Xml": parses an XML text into a read-only tree that scripts walk
// through element objects. No Qt parent: the root object keeps its script
// value. Main thread.
class JsXml : public QObject
{
    Q_OBJECT

public:
    explicit JsXml(QJSEngine* engine);

public slots:
    // The document node, not the root element; undefined for a text that is
    // not well-formed.
    QJSValue parse(const QString& xml);

private:
    QJSEngine* m_engine;
};

// One node of a parsed text. Each result is a new object without a Qt
// parent, owned by the engine's garbage collector; it shares the parsed
// document, which lives as long as any of its nodes. Names left out match
// any element.
class JsXmlElement : public XmlNodeObject
{
    Q_OBJECT
    Q_PROPERTY(QJSValue parent READ parent CONSTANT)

public:
    JsXmlElement(const QDomNode& node, QJSEngine* engine);

    // A new element object handed to the engine's garbage collector.
    static QJSValue wrap(const QDomNode& node, QJSEngine* engine);

    QJSValue parent() const;

public slots:
    QJSValue elementsByTagName(const QString& tagname = QString()) const;
    QJSValue firstChildElement(const QString& name = QString()) const;
    QJSValue lastChildElement(const QString& name = QString()) const;
    QJSValue nextSiblingElement(const QString& name = QString()) const;
    QJSValue previousSiblingElement(const QString& name = QString()) const;

private:
    QJSEngine* m_engine;
};

} // namespace JsScripts
