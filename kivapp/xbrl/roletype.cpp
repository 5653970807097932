/*
 * Fills a role type from a forward-only reader: the start tag's attributes first, while the reader
 * still stands on them, then the children up to the closing tag.
 */
#include "kivapp/xbrl/roletype.h"

#include "kivapp/xbrl/xbrlxml.h"

#include <QXmlStreamReader>

RoleType::RoleType(QXmlStreamReader& reader)
{
    if (!reader.isStartElement() || reader.name() != QLatin1String("roleType"))
        return;
    const auto attributes = reader.attributes();
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.name() == QLatin1String("id"))
            id = attribute.value().toString();
        else if (attribute.name() == QLatin1String("roleURI"))
            roleURI = attribute.value().toString();
    }
    int depth = 0;
    while (XbrlXml::next(reader, depth)) {
        if (reader.isEndElement() && reader.name() == QLatin1String("roleType"))
            break;
        if (XbrlXml::isStart(reader, QStringLiteral("definition"))) {
            definition = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            // readElementText leaves the reader on the child's end tag, so the loop never receives
            // that tag from next; the level counted for the start tag is taken back by hand.
            --depth;
        } else if (XbrlXml::isStart(reader, QStringLiteral("usedOn"))) {
            usedOn.append(reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement));
            --depth;
        }
    }
}
