/*
 * Streams once through the text with a depth counter and builds no tree, stopping at the first
 * element too deep or the first reader error.
 */
#include "kivapp/filtri/core/xmlreadcheck.h"

#include <QString>
#include <QXmlStreamReader>

namespace {

constexpr int maxDepth = 1000;

} // namespace

bool XmlSafeToRead(const QString& xml)
{
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // The root counts as 1: level 1000 passes, 1001 is refused.
            if (++depth > maxDepth)
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return !reader.hasError();
}
