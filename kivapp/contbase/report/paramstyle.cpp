/*
 * Converts a report style parameter to a small XML element and back. Both directions use the same
 * four child names, so a name changed in one method has to change in the other or stored values
 * are no longer found.
 */
#include "kivapp/contbase/report/paramstyle.h"

#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

const QString& paramStyleTag()
{
    static const QString tag = QStringLiteral("paramStyle");
    return tag;
}

} // namespace

ParamStyle::ParamStyle(
    const QString& name, const QString& value, ParamType type, const QString& defaultValue)
    : name(name)
    , value(value)
    , defaultValue(defaultValue)
    , type(type)
{
}

QDomNode ParamStyle::ToXml() const
{
    QDomDocument doc(paramStyleTag());
    QDomElement element = doc.createElement(paramStyleTag());
    doc.appendChild(element);
    XmlSerialiser::StringToXml(QStringLiteral("name"), name, element);
    XmlSerialiser::StringToXml(QStringLiteral("value"), value, element);
    XmlSerialiser::liToXml(QStringLiteral("type"), type, element);
    XmlSerialiser::StringToXml(QStringLiteral("defaultValue"), defaultValue, element);
    return element;
}

void ParamStyle::FromXml(QDomNode node)
{
    if (node.isNull())
        return;
    const QDomElement own = node.firstChildElement(paramStyleTag());
    const QDomNode source = own.isNull() ? node : QDomNode(own);
    XmlSerialiser::XmlToQString(source, QStringLiteral("name"), name);
    XmlSerialiser::XmlToQString(source, QStringLiteral("value"), value);
    XmlSerialiser::XmlToQString(source, QStringLiteral("defaultValue"), defaultValue);
    // Seeded with the current type because the cast below runs even when nothing was read: a
    // missing element leaves number untouched and the old type is written back.
    int number = type;
    XmlSerialiser::XmlToi(source, QStringLiteral("type"), number);
    type = ParamType(number);
}
