#pragma once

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
class JsXmlElement : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString nodeName READ nodeName CONSTANT)
    Q_PROPERTY(QJSValue parent READ parent CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QString value READ text CONSTANT)

public:
    JsXmlElement(const QDomNode& node, QJSEngine* engine);

    // A new element object handed to the engine's garbage collector.
    static QJSValue wrap(const QDomNode& node, QJSEngine* engine);

    QString nodeName() const;
    QJSValue parent() const;
    QString text() const;

public slots:
    QString attribute(const QString& name, const QString& defaultValue = QString()) const;
    QString attributeNS(
        const QString& ns, const QString& name, const QString& defaultValue = QString()) const;
    bool hasAttribute(const QString& name) const;
    bool hasAttributeNS(const QString& ns, const QString& name) const;
    QJSValue elementsByTagName(const QString& tagname) const;
    QJSValue firstChildElement(const QString& name = QString()) const;
    QJSValue lastChildElement(const QString& name = QString()) const;
    QJSValue nextSiblingElement(const QString& name = QString()) const;
    QJSValue previousSiblingElement(const QString& name = QString()) const;
    bool hasChildElements(const QString& name = QString()) const;

private:
    QDomNode m_node;
    QJSEngine* m_engine;
};

} // namespace JsScripts
