/*
 * Reads the two ends of a reference arc as written and takes the role from its caller; on any
 * other element it leaves the fields at their defaults.
 */
#include "kivapp/xbrl/referencearc.h"

#include <QXmlStreamReader>

ReferenceArc::ReferenceArc(QXmlStreamReader& reader, QString role)
{
    if (!reader.isStartElement() || reader.name() != QLatin1String("referenceArc"))
        return;
    this->role = role;
    const auto attributes = reader.attributes();
    for (const QXmlStreamAttribute& attribute : attributes) {
        const QStringRef name = attribute.name();
        if (name == QLatin1String("from"))
            from = attribute.value().toString();
        else if (name == QLatin1String("to"))
            to = attribute.value().toString();
    }
}
