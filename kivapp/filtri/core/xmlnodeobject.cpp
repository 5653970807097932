/*
 * Answers text and attribute questions about one DOM node by converting it to an element on each
 * call; a node of another kind gives empty texts and false. The nodes come from a document filled
 * by parse, and derived classes get theirs to wrap from elementsByTag.
 */
#include "kivapp/filtri/core/xmlnodeobject.h"

#include "kivapp/filtri/core/xmlreadcheck.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNodeList>

XmlNodeObject::XmlNodeObject(const QDomNode& node)
    : m_node(node)
{
}

bool XmlNodeObject::parse(const QString& xml, QDomDocument& document)
{
    // The check must run before setContent, so that a refused text never has a tree built.
    // Namespace processing is off: a prefix stays part of the name, as in "a:b".
    if (xml.isEmpty() || !XmlSafeToRead(xml) || !document.setContent(xml, false)) {
        document.clear();
        return false;
    }
    return true;
}

QString XmlNodeObject::nodeName() const
{
    return m_node.nodeName();
}

QString XmlNodeObject::text() const
{
    return m_node.isElement() ? m_node.toElement().text() : QString();
}

QString XmlNodeObject::attribute(const QString& name, const QString& defaultValue) const
{
    // The default stands in only for an attribute missing from an element; other nodes give the
    // empty text.
    return m_node.isElement() ? m_node.toElement().attribute(name, defaultValue) : QString();
}

QString XmlNodeObject::attributeNS(
    const QString& ns, const QString& name, const QString& defaultValue) const
{
    return m_node.isElement() ? m_node.toElement().attributeNS(ns, name, defaultValue) : QString();
}

bool XmlNodeObject::hasAttribute(const QString& name) const
{
    return m_node.isElement() && m_node.toElement().hasAttribute(name);
}

bool XmlNodeObject::hasAttributeNS(const QString& ns, const QString& name) const
{
    return m_node.isElement() && m_node.toElement().hasAttributeNS(ns, name);
}

bool XmlNodeObject::hasChildElements(const QString& name) const
{
    // Looks at direct children only, while elementsByTag finds descendants at any depth.
    return !m_node.firstChildElement(name).isNull();
}

QList<QDomNode> XmlNodeObject::elementsByTag(const QString& tagname) const
{
    // The DOM reads a null name as "the child nodes", an empty one as a name.
    const QString name = tagname.isNull() ? QStringLiteral("") : tagname;
    QDomNodeList found;
    if (m_node.isElement())
        found = m_node.toElement().elementsByTagName(name);
    else if (m_node.isDocument())
        found = m_node.toDocument().elementsByTagName(name);
    // QDomNodeList is live and follows changes to the tree; the copied list stays fixed.
    QList<QDomNode> nodes;
    nodes.reserve(found.size());
    for (int i = 0; i < found.size(); ++i)
        nodes.append(found.at(i));
    return nodes;
}
