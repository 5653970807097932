/*
 * Reads the two ends of a label arc and compares arcs. The constructor leaves fromLocator empty;
 * LabelLink::ResolveLocators fills it later.
 */
#include "kivapp/xbrl/labelarc.h"

#include <QXmlStreamReader>

LabelArc::LabelArc(QXmlStreamReader& reader, QString role)
{
    if (!reader.isStartElement() || reader.name() != QLatin1String("labelArc"))
        return;
    // The parameter hides the member, hence `this`.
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

bool LabelArc::operator==(const LabelArc& other) const
{
    // Since the locator takes part, an arc already resolved differs from the same arc before
    // resolving, unless its locator has only empty fields.
    return from == other.from && to == other.to && fromLocator.href == other.fromLocator.href
        && fromLocator.hrefFile == other.fromLocator.hrefFile
        && fromLocator.hrefId == other.fromLocator.hrefId
        && fromLocator.label == other.fromLocator.label;
}
