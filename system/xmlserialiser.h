#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QDomNode>
#include <QString>

class CDecimal;

// Typed values as XML elements: every field of a parameter record is one child
// element named after the field. Writers append the element to the parent and
// return it; given a null parent they add nothing and return a null node.
// Readers take the first direct child element of that name and, only when there
// is one, overwrite the target: callers preset it with the field's default.
// Stateless.
class XmlSerialiser
{
public:
    // The element holds one text node when the text is not empty.
    static QDomNode CreateNode(const QString& name, const QString& text, QDomNode parent);
    // "1" for true, an empty element for false.
    static QDomNode BoolToXml(const QString& name, bool value, QDomNode parent);
    // The unrounded internal number text; an empty element for zero, NaN or infinity.
    static QDomNode DecimalToXml(const QString& name, const CDecimal& value, QDomNode parent);
    static QDomNode StringToXml(const QString& name, const QString& text, QDomNode parent);
    static QDomNode liToXml(const QString& name, long value, QDomNode parent);

    // True when the element has any text (so "0" reads as true).
    static void XmlToBool(QDomNode node, const QString& name, bool& value);
    // An empty element gives zero, a text that is no number NaN.
    static void XmlToDecimal(QDomNode node, const QString& name, CDecimal& value);
    // 0 for an empty element or a text that is no number.
    static void XmlToDouble(QDomNode node, const QString& name, double& value);
    // 0 for an empty element or a text that is no whole number in range.
    static void XmlToli(QDomNode node, const QString& name, long& value);
    static void XmlToi(QDomNode node, const QString& name, int& value);
    static void XmlToQString(QDomNode node, const QString& name, QString& value);

    // The document indented by one blank per level, after the header
    // <?xml version="1.0" ?> unless it starts with its own declaration.
    static QString WriteDoc(QDomDocument doc);
    static QByteArray WriteDocUTF8(QDomDocument doc);
};
