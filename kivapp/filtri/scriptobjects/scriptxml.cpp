#include "kivapp/filtri/scriptobjects/scriptxml.h"

#include "kivapp/filtri/core/xmlreadcheck.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>
#include <QScriptEngine>

namespace ScriptObjects {

namespace {

QScriptValue undefined()
{
    return QScriptValue(QScriptValue::UndefinedValue);
}

} // namespace

ScriptXml::ScriptXml(QScriptEngine* engine)
    : m_engine(engine)
{
}

QScriptValue ScriptXml::parse(const QString& xml)
{
    QDomDocument document;
    if (xml.isEmpty() || !XmlSafeToRead(xml) || !document.setContent(xml, false))
        return undefined();
    return ScriptXmlElement::wrap(document, m_engine);
}

ScriptXmlElement::ScriptXmlElement(const QDomNode& node, QScriptEngine* engine)
    : m_node(node)
    , m_engine(engine)
{
}

QScriptValue ScriptXmlElement::wrap(const QDomNode& node, QScriptEngine* engine)
{
    if (node.isNull() || !engine)
        return undefined();
    return engine->newQObject(new ScriptXmlElement(node, engine), QScriptEngine::ScriptOwnership);
}

QString ScriptXmlElement::nodeName() const
{
    return m_node.nodeName();
}

QScriptValue ScriptXmlElement::parent() const
{
    return wrap(m_node.parentNode(), m_engine);
}

QString ScriptXmlElement::text() const
{
    return m_node.isElement() ? m_node.toElement().text() : QString();
}

QString ScriptXmlElement::attribute(const QString& name, const QString& defaultValue) const
{
    return m_node.isElement() ? m_node.toElement().attribute(name, defaultValue) : QString();
}

QString ScriptXmlElement::attributeNS(
    const QString& ns, const QString& name, const QString& defaultValue) const
{
    return m_node.isElement() ? m_node.toElement().attributeNS(ns, name, defaultValue) : QString();
}

bool ScriptXmlElement::hasAttribute(const QString& name) const
{
    return m_node.isElement() && m_node.toElement().hasAttribute(name);
}

bool ScriptXmlElement::hasAttributeNS(const QString& ns, const QString& name) const
{
    return m_node.isElement() && m_node.toElement().hasAttributeNS(ns, name);
}

QScriptValue ScriptXmlElement::elementsByTagName(const QString& tagname) const
{
    QDomNodeList nodes;
    if (m_node.isElement())
        nodes = m_node.toElement().elementsByTagName(tagname);
    else if (m_node.isDocument())
        nodes = m_node.toDocument().elementsByTagName(tagname);
    const int count = nodes.count();
    QScriptValue array = m_engine->newArray(uint(count));
    for (int i = 0; i < count; ++i)
        array.setProperty(quint32(i), wrap(nodes.item(i), m_engine));
    return array;
}

QScriptValue ScriptXmlElement::firstChildElement(const QString& name) const
{
    return wrap(m_node.firstChildElement(name), m_engine);
}

QScriptValue ScriptXmlElement::lastChildElement(const QString& name) const
{
    return wrap(m_node.lastChildElement(name), m_engine);
}

QScriptValue ScriptXmlElement::nextSiblingElement(const QString& name) const
{
    return wrap(m_node.nextSiblingElement(name), m_engine);
}

QScriptValue ScriptXmlElement::previousSiblingElement(const QString& name) const
{
    return wrap(m_node.previousSiblingElement(name), m_engine);
}

bool ScriptXmlElement::hasChildElements(const QString& name) const
{
    return !m_node.firstChildElement(name).isNull();
}

} // namespace ScriptObjects
