#include "system/xmlserialiser.h"

#include "system/cdecimal.h"
#include "system/cstringconversione.h"

#include <QRegularExpression>

namespace {

bool hasOwnDeclaration(const QDomDocument& doc)
{
    const QDomNode first = doc.firstChild();
    return first.isProcessingInstruction()
        && first.toProcessingInstruction().target() == QLatin1String("xml");
}

QLatin1String header()
{
    return QLatin1String("<?xml version=\"1.0\" ?>");
}

// The text of the named child element; false when the node is null or has none.
bool childText(const QDomNode& node, const QString& name, QString& text)
{
    const QDomElement element = node.firstChildElement(name);
    if (element.isNull())
        return false;
    text = element.text();
    return true;
}

} // namespace

QDomNode XmlSerialiser::CreateNode(const QString& name, const QString& text, QDomNode parent)
{
    if (parent.isNull())
        return QDomNode();
    QDomDocument doc = parent.isDocument() ? parent.toDocument() : parent.ownerDocument();
    if (doc.isNull())
        return QDomNode();
    QDomElement element = doc.createElement(name);
    const QString safeText = CStringConversione::XMLCharsOnly(text);
    if (!safeText.isEmpty())
        element.appendChild(doc.createTextNode(safeText));
    return parent.appendChild(element);
}

QDomNode XmlSerialiser::BoolToXml(const QString& name, bool value, QDomNode parent)
{
    return CreateNode(name, CStringConversione::fromBool(value), parent);
}

QDomNode XmlSerialiser::DecimalToXml(const QString& name, const CDecimal& value, QDomNode parent)
{
    return CreateNode(name, value.GetAsQString(false), parent);
}

QDomNode XmlSerialiser::StringToXml(const QString& name, const QString& text, QDomNode parent)
{
    return CreateNode(name, text, parent);
}

QDomNode XmlSerialiser::liToXml(const QString& name, long value, QDomNode parent)
{
    return CreateNode(name, QString::number(value), parent);
}

void XmlSerialiser::XmlToBool(QDomNode node, const QString& name, bool& value)
{
    QString text;
    if (childText(node, name, text))
        value = CStringConversione::toBool(text);
}

void XmlSerialiser::XmlToDecimal(QDomNode node, const QString& name, CDecimal& value)
{
    QString text;
    if (childText(node, name, text))
        value.SetFromQString(text);
}

void XmlSerialiser::XmlToDouble(QDomNode node, const QString& name, double& value)
{
    QString text;
    if (childText(node, name, text))
        value = CDecimal(text).GetAsDouble();
}

void XmlSerialiser::XmlToli(QDomNode node, const QString& name, long& value)
{
    QString text;
    if (childText(node, name, text)) {
        bool ok = false;
        const long number = text.toLong(&ok, 10);
        value = ok ? number : 0;
    }
}

void XmlSerialiser::XmlToi(QDomNode node, const QString& name, int& value)
{
    QString text;
    if (childText(node, name, text)) {
        bool ok = false;
        const int number = text.toInt(&ok, 10);
        value = ok ? number : 0;
    }
}

void XmlSerialiser::XmlToQString(QDomNode node, const QString& name, QString& value)
{
    QString text;
    if (childText(node, name, text))
        value = text;
}

QString XmlSerialiser::WriteDoc(QDomDocument doc)
{
    if (hasOwnDeclaration(doc))
        return doc.toString(1);
    return header() + doc.toString(1);
}

QByteArray XmlSerialiser::WriteDocUTF8(QDomDocument doc)
{
    // A text read from outside may hold characters XML cannot: written raw
    // they would make the record unreadable (a NUL even ends its stored
    // form), so they are left out here.
    if (!hasOwnDeclaration(doc))
        return QByteArray(header().data(), header().size())
            + CStringConversione::XMLCharsOnly(doc.toString(1)).toUtf8();
    // The bytes are UTF-8 whatever the document's own declaration says: a
    // declaration naming another encoding, or naming one unreadably, would
    // make readers decode them wrongly, so the written one names UTF-8. The
    // document stays unchanged.
    QString text = CStringConversione::XMLCharsOnly(doc.toString(1));
    const QString data = doc.firstChild().toProcessingInstruction().data();
    // What a reader accepts as a declaration: version, then optionally the
    // encoding and standalone, in this order.
    static const QRegularExpression declarationPattern(
        QStringLiteral("^\\s*version\\s*=\\s*(['\"])1\\.0\\1"
                       "(\\s+encoding\\s*=\\s*(['\"])([A-Za-z][A-Za-z0-9._-]*)\\3)?"
                       "(\\s+standalone\\s*=\\s*(['\"])(yes|no)\\6)?\\s*$"));
    const QRegularExpressionMatch match = declarationPattern.match(data);
    const QString encoding = match.captured(4);
    if (match.hasMatch()
        && (encoding.isEmpty() || encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0
            || encoding.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0))
        return text.toUtf8();
    // The writer may quote the declaration its own way: it is found by its
    // delimiters.
    const int fine
        = text.startsWith(QLatin1String("<?xml")) ? text.indexOf(QLatin1String("?>")) : -1;
    if (fine >= 0) {
        QString utf8Data = data;
        // A declaration that cannot even be read is written anew.
        if (match.hasMatch())
            utf8Data.replace(
                match.capturedStart(4), match.capturedLength(4), QLatin1String("UTF-8"));
        else
            utf8Data = QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"");
        text.replace(0, fine + 2, QLatin1String("<?xml ") + utf8Data + QLatin1String("?>"));
    }
    return text.toUtf8();
}
