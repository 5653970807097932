#include "kivapp/filtri/jsscripts/jsxml.h"

#include "kivapp/filtri/core/xmlreadcheck.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QJSEngine>

namespace JsScripts {

JsXml::JsXml(QJSEngine* engine)
    : m_engine(engine)
{
}

QJSValue JsXml::parse(const QString& xml)
{
    QDomDocument document;
    QString error;
    int line = 0;
    int column = 0;
    if (xml.isEmpty() || !XmlSafeToRead(xml)
        || !document.setContent(xml, false, &error, &line, &column))
        return QJSValue();
    return JsXmlElement::wrap(document, m_engine);
}

JsXmlElement::JsXmlElement(const QDomNode& node, QJSEngine* engine)
    : m_node(node)
    , m_engine(engine)
{
}

QJSValue JsXmlElement::wrap(const QDomNode& node, QJSEngine* engine)
{
    if (node.isNull() || !engine)
        return QJSValue();
    // Without a Qt parent the engine's garbage collector owns it.
    return engine->newQObject(new JsXmlElement(node, engine));
}

QString JsXmlElement::nodeName() const
{
    return m_node.nodeName();
}

QJSValue JsXmlElement::parent() const
{
    return wrap(m_node.parentNode(), m_engine);
}

QString JsXmlElement::text() const
{
    return m_node.isElement() ? m_node.toElement().text() : QString();
}

QString JsXmlElement::attribute(const QString& name, const QString& defaultValue) const
{
    return m_node.isElement() ? m_node.toElement().attribute(name, defaultValue) : QString();
}

QString JsXmlElement::attributeNS(
    const QString& ns, const QString& name, const QString& defaultValue) const
{
    return m_node.isElement() ? m_node.toElement().attributeNS(ns, name, defaultValue) : QString();
}

bool JsXmlElement::hasAttribute(const QString& name) const
{
    return m_node.isElement() && m_node.toElement().hasAttribute(name);
}

bool JsXmlElement::hasAttributeNS(const QString& ns, const QString& name) const
{
    return m_node.isElement() && m_node.toElement().hasAttributeNS(ns, name);
}

QJSValue JsXmlElement::elementsByTagName(const QString& tagname) const
{
    QDomNodeList found;
    if (m_node.isElement())
        found = m_node.toElement().elementsByTagName(tagname);
    else if (m_node.isDocument())
        found = m_node.toDocument().elementsByTagName(tagname);
    QJSValue array = m_engine->newArray(uint(found.size()));
    for (int i = 0; i < found.size(); ++i)
        array.setProperty(quint32(i), wrap(found.at(i), m_engine));
    return array;
}

QJSValue JsXmlElement::firstChildElement(const QString& name) const
{
    return wrap(m_node.firstChildElement(name), m_engine);
}

QJSValue JsXmlElement::lastChildElement(const QString& name) const
{
    return wrap(m_node.lastChildElement(name), m_engine);
}

QJSValue JsXmlElement::nextSiblingElement(const QString& name) const
{
    return wrap(m_node.nextSiblingElement(name), m_engine);
}

QJSValue JsXmlElement::previousSiblingElement(const QString& name) const
{
    return wrap(m_node.previousSiblingElement(name), m_engine);
}

bool JsXmlElement::hasChildElements(const QString& name) const
{
    return !m_node.firstChildElement(name).isNull();
}

} // namespace JsScripts
