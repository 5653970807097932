/*
 * Lets scripts parse an XML text and walk it node by node. parse() builds the document and hands
 * its node to wrap(); each step from there asks the DOM for a neighbour or a list and goes through
 * wrap() again.
 */
#include "kivapp/filtri/jsscripts/jsxml.h"

#include <QDomDocument>
#include <QJSEngine>

namespace JsScripts {

JsXml::JsXml(QJSEngine* engine)
    : m_engine(engine)
{
}

QJSValue JsXml::parse(const QString& xml)
{
    QDomDocument document;
    if (!XmlNodeObject::parse(xml, document))
        return QJSValue();
    return JsXmlElement::wrap(document, m_engine);
}

JsXmlElement::JsXmlElement(const QDomNode& node, QJSEngine* engine)
    : XmlNodeObject(node)
    , m_engine(engine)
{
}

QJSValue JsXmlElement::wrap(const QDomNode& node, QJSEngine* engine)
{
    // A step past the edge of the tree, such as the parent of the document node, arrives here as a
    // null node and becomes undefined.
    if (node.isNull() || !engine)
        return QJSValue();
    // Without a Qt parent the engine's garbage collector owns it.
    return engine->newQObject(new JsXmlElement(node, engine));
}

QJSValue JsXmlElement::parent() const
{
    return wrap(node().parentNode(), m_engine);
}

QJSValue JsXmlElement::elementsByTagName(const QString& tagname) const
{
    const QList<QDomNode> found = elementsByTag(tagname);
    // Sized first and filled by index in the order found; no match gives an empty array, not
    // undefined.
    QJSValue array = m_engine->newArray(uint(found.size()));
    for (int i = 0; i < found.size(); ++i)
        array.setProperty(quint32(i), wrap(found.at(i), m_engine));
    return array;
}

QJSValue JsXmlElement::firstChildElement(const QString& name) const
{
    return wrap(node().firstChildElement(name), m_engine);
}

QJSValue JsXmlElement::lastChildElement(const QString& name) const
{
    return wrap(node().lastChildElement(name), m_engine);
}

QJSValue JsXmlElement::nextSiblingElement(const QString& name) const
{
    return wrap(node().nextSiblingElement(name), m_engine);
}

QJSValue JsXmlElement::previousSiblingElement(const QString& name) const
{
    return wrap(node().previousSiblingElement(name), m_engine);
}

} // namespace JsScripts
