/*
 * Converts both ways by walking a tree recursively. From XML, xmlToJson parses the text and
 * xmlNodeToJson turns each element into an object, taking its attributes from xmlAttributesToJson
 * and calling itself for the children. From JSON, jsonToXml parses the text and hands containers
 * to jsonObjectToXml and jsonArrayToXml, which call each other and append to the DOM node they are
 * given, with jsonValueToXml writing the plain values. Only xmlToJson sets the error fields; the
 * other methods keep no state in the object.
 */
#include "system/xmltoqjson.h"

#include "system/jsonfigures.h"
#include "system/xmldepthcheck.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QLocale>
#include <QMap>

namespace {

// An XML name cannot contain '#', so no child element can claim this key for its own group.
QLatin1String keyAttributes()
{
    return QLatin1String("#attributes");
}
QLatin1String keyText()
{
    return QLatin1String("#text");
}

// The value with every "#text" and every attribute that is not a string made
// the empty string, which is what they write: taken before numbers become
// their figures' texts, so that only element values write figures.
QJsonValue textsOnlyFromStrings(const QJsonValue& value)
{
    const auto text = [](const QJsonValue& v) { return v.isString() ? v : QJsonValue(QString()); };
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue& item : value.toArray())
            array.append(textsOnlyFromStrings(item));
        return array;
    }
    if (!value.isObject())
        return value;
    QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == keyText()) {
            it.value() = text(it.value());
        } else if (it.key() == keyAttributes() && it.value().isObject()) {
            QJsonObject attributes = it.value().toObject();
            for (auto a = attributes.begin(); a != attributes.end(); ++a)
                a.value() = text(a.value());
            // toObject() gave a copy, so the changed attributes have to be stored back.
            it.value() = attributes;
        } else {
            // Numbers of ordinary members come back unchanged from this call, since a value that
            // is no container is returned as it is.
            it.value() = textsOnlyFromStrings(it.value());
        }
    }
    return object;
}

// A node has to be created by the document it is appended to. The returned QDomDocument is a
// handle on the same tree, not a copy of it.
QDomDocument documentOf(const QDomNode& node)
{
    return node.isDocument() ? node.toDocument() : node.ownerDocument();
}

// Drops every '#', not only a leading one: "##x" becomes "x". This undoes the prefixes that
// xmlAttributesToJson adds to names already taken.
QString withoutHashes(QString name)
{
    return name.remove(QLatin1Char('#'));
}

} // namespace

QString XmlToQJson::xmlToJson(const QString& xml, QJsonDocument::JsonFormat format)
{
    errorMsg.clear();
    errorLine = 0;
    errorColumn = 0;

    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!XmlDepthCheck::SetContent(document, xml, true, &message, &line, &column)) {
        errorMsg = message;
        errorLine = line;
        errorColumn = column;
        // With the document emptied the root below is a null node, so a failed parse still returns
        // valid JSON: one member with an empty name holding an empty object. Callers tell failure
        // by errorMsg, not by the result.
        document.clear();
    }

    const QDomElement root = document.documentElement();
    QJsonObject rootObject;
    xmlNodeToJson(root, rootObject);
    QJsonObject result;
    result.insert(root.nodeName(), rootObject);
    return QString::fromUtf8(QJsonDocument(result).toJson(format));
}

// Adds to the object given and leaves it untouched for a null node. An element b with attribute
// x="1" and text t fills it with "#attributes": {"x": "1"} and "#text": "t"; the name b is used by
// the caller, as the key.
void XmlToQJson::xmlNodeToJson(const QDomNode& node, QJsonObject& object)
{
    if (node.isNull())
        return;

    xmlAttributesToJson(node, object);

    // A map keeps the groups in name order, as the JSON object will anyway.
    QMap<QString, QJsonArray> groups;
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        // CDATA sections count as text for QDomNode::isText(), so test the exact type.
        if (child.nodeType() == QDomNode::TextNode) {
            object.insert(keyText(), child.nodeValue());
            continue;
        }
        QJsonObject childObject;
        xmlNodeToJson(child, childObject);
        // Even a single child sits in an array, so readers need no special case for one. Children
        // of the same name keep their document order; the order between different names is not
        // kept.
        groups[child.nodeName()].append(childObject);
    }
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        object.insert(it.key(), it.value());
}

void XmlToQJson::xmlAttributesToJson(const QDomNode& node, QJsonObject& object)
{
    const QDomNamedNodeMap attributes = node.attributes();
    if (attributes.isEmpty())
        return;

    QJsonObject members;
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomNode attribute = attributes.item(i);
        QString name = attribute.nodeName();
        // A name already taken gets one more '#' until it is free: x, then #x, then ##x. Without
        // this the later value would replace the earlier one.
        while (members.contains(name))
            name.prepend(QLatin1Char('#'));
        members.insert(name, attribute.nodeValue());
    }
    object.insert(keyAttributes(), members);
}

// A text that is no JSON object gives a document with the XML declaration alone.
QString XmlToQJson::jsonToXml(const QString& json)
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));

    // Qt's parser refuses nesting deeper than 1024 levels, which also bounds
    // the recursion below. A number no double holds is written as its figure.
    JsonFigures figures;
    const QJsonDocument parsed = JsonFigures::Parse(json.toUtf8(), nullptr, figures);
    if (parsed.isObject()) {
        // Without such figures the parsed object can be used directly: the writers below call
        // toString() on texts and attributes, which gives an empty string for anything that is not
        // a string.
        const QJsonObject top = figures.IsEmpty()
            ? parsed.object()
            : figures.WithFiguresAsText(textsOnlyFromStrings(parsed.object())).toObject();
        for (auto it = top.constBegin(); it != top.constEnd(); ++it) {
            QDomElement element = document.createElement(it.key());
            document.appendChild(element);
            // A top member that is neither object nor array leaves its element empty. An array is
            // written inside the element under the same name: {"a": [1, 2]} gives one a holding
            // two a elements, with texts 1 and 2.
            if (it.value().isObject())
                jsonObjectToXml(it.value().toObject(), element);
            else if (it.value().isArray())
                jsonArrayToXml(it.key(), it.value().toArray(), element);
        }
    }
    return document.toString(1);
}

// QJsonObject iterates in key order and '#' sorts before letters, so the text is appended ahead of
// child elements whose names begin with a letter.
void XmlToQJson::jsonObjectToXml(const QJsonObject& object, QDomNode node)
{
    QDomDocument document = documentOf(node);
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const QString key = it.key();
        const QJsonValue value = it.value();
        if (key == keyText()) {
            node.appendChild(document.createTextNode(value.toString()));
        } else if (key == keyAttributes()) {
            // The element shares the node's data, so setting attributes on it changes the tree.
            // For a node that is no element it is null and nothing is set.
            QDomElement element = node.toElement();
            const QJsonObject attributes = value.toObject();
            for (auto a = attributes.constBegin(); a != attributes.constEnd(); ++a)
                element.setAttribute(withoutHashes(a.key()), a.value().toString());
        } else {
            const QString name = withoutHashes(key);
            if (value.isArray()) {
                // Items go straight into this node, one element each under the member's name, with
                // no element around them.
                jsonArrayToXml(name, value.toArray(), node);
                continue;
            }
            QDomElement element = document.createElement(name);
            node.appendChild(element);
            if (value.isObject())
                jsonObjectToXml(value.toObject(), element);
            else
                jsonValueToXml(value, element);
        }
    }
}

// An empty array writes nothing. An array inside an array has no name of its own, so its items are
// called "array": [[1, 2], 3] under the name n gives an n with two array elements, then an n with
// text 3.
void XmlToQJson::jsonArrayToXml(const QString& name, const QJsonArray& array, QDomNode node)
{
    QDomDocument document = documentOf(node);
    for (const QJsonValue& item : array) {
        QDomElement element = document.createElement(name);
        node.appendChild(element);
        if (item.isArray())
            jsonArrayToXml(QStringLiteral("array"), item.toArray(), element);
        else if (item.isObject())
            jsonObjectToXml(item.toObject(), element);
        else
            jsonValueToXml(item, element);
    }
}

// Null adds no text, so the element stays empty. The JSON type is not recorded: true is written as
// 1, which xmlToJson would give back as the string "1".
void XmlToQJson::jsonValueToXml(const QJsonValue& value, QDomNode node)
{
    QDomDocument document = documentOf(node);
    switch (value.type()) {
    case QJsonValue::String:
        node.appendChild(document.createTextNode(value.toString()));
        break;
    case QJsonValue::Bool:
        node.appendChild(
            document.createTextNode(value.toBool() ? QStringLiteral("1") : QStringLiteral("0")));
        break;
    case QJsonValue::Double:
        // Every digit of the figure, the shortest that read back as it, plain.
        node.appendChild(document.createTextNode(
            QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest)));
        break;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    case QJsonValue::Array:
    case QJsonValue::Object:
        // Callers hand containers to the array and object conversions.
        break;
    }
}
