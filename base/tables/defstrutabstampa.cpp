#include "base/tables/defstrutabstampa.h"

#include "system/xmlserialiser.h"

#include <QDomDocument>

namespace {

const QString& elementName()
{
    static const QString name = QStringLiteral("defStruTabStampa");
    return name;
}

} // namespace

QDomElement DefStruTabStampa::ToXml() const
{
    // A free element must keep a live owner document until it is inserted.
    static QDomDocument owner;
    QDomElement element = owner.createElement(elementName());
    XmlSerialiser::StringToXml(QStringLiteral("csIntestTab1"), csIntestTab1, element);
    XmlSerialiser::BoolToXml(QStringLiteral("stOrizzontale"), stOrizzontale, element);
    XmlSerialiser::StringToXml(QStringLiteral("csTestoProgr1"), csTestoProgr1, element);
    XmlSerialiser::StringToXml(QStringLiteral("csTestoProgr2"), csTestoProgr2, element);
    return element;
}

void DefStruTabStampa::FromXml(QDomNode node)
{
    if (node.isNull())
        return;
    const QDomElement element = node.firstChildElement(elementName());
    if (element.isNull())
        return;
    XmlSerialiser::XmlToQString(element, QStringLiteral("csIntestTab1"), csIntestTab1);
    XmlSerialiser::XmlToBool(element, QStringLiteral("stOrizzontale"), stOrizzontale);
    XmlSerialiser::XmlToQString(element, QStringLiteral("csTestoProgr1"), csTestoProgr1);
    XmlSerialiser::XmlToQString(element, QStringLiteral("csTestoProgr2"), csTestoProgr2);
}
