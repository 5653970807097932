/*
 * Copies the attributes of one calculationArc start tag into text fields; the two locator fields
 * are not touched here.
 */
#include "kivapp/xbrl/calculationarc.h"

#include <QXmlStreamReader>

CalculationArc::CalculationArc(QXmlStreamReader& reader, QString role)
{
    // On any other element the arc stays blank, its role included.
    if (!reader.isStartElement() || reader.name() != QLatin1String("calculationArc"))
        return;
    this->role = role;
    const auto attributes = reader.attributes();
    for (const QXmlStreamAttribute& attribute : attributes) {
        // This is the local name, so xlink:from matches "from" whatever its prefix.
        const QStringRef name = attribute.name();
        if (name == QLatin1String("from"))
            from = attribute.value().toString();
        else if (name == QLatin1String("to"))
            to = attribute.value().toString();
        else if (name == QLatin1String("order"))
            order = attribute.value().toString();
        else if (name == QLatin1String("weight"))
            weight = attribute.value().toString();
    }
}
