/*
 * Copies the attributes of one definitionArc start tag into text fields, then answers from the arc
 * role alone whether the arc is a dimension relationship and what its short name is. An absent
 * attribute leaves its field empty.
 */
#include "kivapp/xbrl/definitionarc.h"

#include <QXmlStreamReader>

DefinitionArc::DefinitionArc(QXmlStreamReader& reader, QString role)
{
    // On any other element the role stays empty as well.
    if (!reader.isStartElement() || reader.name() != QLatin1String("definitionArc"))
        return;
    this->role = role;
    const auto attributes = reader.attributes();
    for (const QXmlStreamAttribute& attribute : attributes) {
        // The local name is compared, so xlink:arcrole and xbrldt:closed match under any prefix.
        const QStringRef name = attribute.name();
        if (name == QLatin1String("arcrole"))
            arcrole = attribute.value().toString();
        else if (name == QLatin1String("order"))
            order = attribute.value().toString();
        else if (name == QLatin1String("closed"))
            closed = attribute.value().toString();
        else if (name == QLatin1String("usable"))
            usable = attribute.value().toString();
        else if (name == QLatin1String("contextElement"))
            contextElement = attribute.value().toString();
        else if (name == QLatin1String("from"))
            from = attribute.value().toString();
        else if (name == QLatin1String("to"))
            to = attribute.value().toString();
    }
}

namespace {
// The arc roles of XBRL Dimensions share this prefix of 32 characters.
const char dimensionArcRolePrefix[] = "http://xbrl.org/int/dim/arcrole/";
} // namespace

// A case-sensitive test of the beginning only; the bare prefix passes too.
bool DefinitionArc::IsDimensionArcRole() const
{
    return arcrole.startsWith(QLatin1String(dimensionArcRolePrefix));
}

QString DefinitionArc::GetRole() const
{
    // The array size counts the closing zero: 33 - 1 = 32.
    const int prefixLength = int(sizeof(dimensionArcRolePrefix)) - 1;
    // The prefix followed by hypercube-dimension gives "hypercube-dimension"; the bare prefix is
    // returned whole, not as an empty name.
    if (IsDimensionArcRole() && arcrole.size() > prefixLength)
        return arcrole.mid(prefixLength);
    return arcrole;
}
