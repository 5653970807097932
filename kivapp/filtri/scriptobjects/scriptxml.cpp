/*
 * Parses XML text for scripts and lets them walk the resulting tree. Every step, from the document
 * node on, goes through ScriptXmlElement::wrap, which makes a script object of a node or gives
 * undefined when there is none. Scripts can therefore loop over siblings or parents until they
 * meet undefined.
 */
#include "kivapp/filtri/scriptobjects/scriptxml.h"

#include <QDomDocument>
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
    if (!XmlNodeObject::parse(xml, document))
        return undefined();
    return ScriptXmlElement::wrap(document, m_engine);
}

ScriptXmlElement::ScriptXmlElement(const QDomNode& node, QScriptEngine* engine)
    : XmlNodeObject(node)
    , m_engine(engine)
{
}

QScriptValue ScriptXmlElement::wrap(const QDomNode& node, QScriptEngine* engine)
{
    // Qt's DOM calls answer with a null node when nothing matches, which becomes undefined here.
    if (node.isNull() || !engine)
        return undefined();
    return engine->newQObject(new ScriptXmlElement(node, engine), QScriptEngine::ScriptOwnership);
}

QScriptValue ScriptXmlElement::parent() const
{
    // The document node has no parent, so climbing ends there with undefined.
    return wrap(node().parentNode(), m_engine);
}

QScriptValue ScriptXmlElement::elementsByTagName(const QString& tagname) const
{
    const QList<QDomNode> nodes = elementsByTag(tagname);
    // The array has its final length from the start and keeps the order of the list; no match
    // gives an empty array, not undefined.
    QScriptValue array = m_engine->newArray(uint(nodes.size()));
    for (int i = 0; i < nodes.size(); ++i)
        array.setProperty(quint32(i), wrap(nodes.at(i), m_engine));
    return array;
}

QScriptValue ScriptXmlElement::firstChildElement(const QString& name) const
{
    return wrap(node().firstChildElement(name), m_engine);
}

QScriptValue ScriptXmlElement::lastChildElement(const QString& name) const
{
    return wrap(node().lastChildElement(name), m_engine);
}

QScriptValue ScriptXmlElement::nextSiblingElement(const QString& name) const
{
    return wrap(node().nextSiblingElement(name), m_engine);
}

QScriptValue ScriptXmlElement::previousSiblingElement(const QString& name) const
{
    return wrap(node().previousSiblingElement(name), m_engine);
}

} // namespace ScriptObjects
