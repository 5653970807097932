/*
 * Reads a locator's href and label, then splits the href into file and element id.
 */
#include "kivapp/xbrl/locator.h"

#include <QStringList>
#include <QXmlStreamReader>

Locator::Locator(QXmlStreamReader& reader, QString role)
{
    if (!reader.isStartElement() || reader.name() != QLatin1String("loc"))
        return;
    this->role = role;
    const auto attributes = reader.attributes();
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.name() == QLatin1String("href"))
            href = attribute.value().toString();
        else if (attribute.name() == QLatin1String("label"))
            label = attribute.value().toString();
    }
    // Runs after the loop, once the href is known wherever it stood among the attributes.
    ParseHRef();
}

void Locator::ParseHRef()
{
    const int first = href.indexOf(QLatin1Char('#'));
    if (first < 0)
        return;
    hrefFile = href.left(first);
    const int second = href.indexOf(QLatin1Char('#'), first + 1);
    // For "a.xsd#id1#x" the marks are at 5 and 9, so three characters from 6 give "id1".
    hrefId = second < 0 ? href.mid(first + 1) : href.mid(first + 1, second - first - 1);
}
