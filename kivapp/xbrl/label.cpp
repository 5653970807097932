/*
 * Reads one label element into its attributes, text and a numeric role. The role is the position
 * of the URI's last part in a table that runs parallel to Label::LabelRole.
 */
#include "kivapp/xbrl/label.h"

#include <QXmlStreamReader>

#include <iterator>

namespace {

// The order must match LabelRole, since the index is cast straight to the role: "documentation" is
// at 15, as is RoleDocumentation.
const char* const rolePaths[] = {
    "label",
    "terseLabel",
    "verboseLabel",
    "positiveLabel",
    "positiveTerseLabel",
    "positiveVerboseLabel",
    "negativeLabel",
    "negativeTerseLabel",
    "negativeVerboseLabel",
    "zeroLabel",
    "zeroTerseLabel",
    "zeroVerboseLabel",
    "totalLabel",
    "periodStartLabel",
    "periodEndLabel",
    "documentation",
    "definitionGuidance",
    "disclosureGuidance",
    "presentationGuidance",
    "measurementGuidance",
    "commentaryGuidance",
    "exampleGuidance",
};
static_assert(std::size(rolePaths) == Label::RoleExampleGuidance + 1, "22 label roles");

} // namespace

Label::Label(QXmlStreamReader& reader)
{
    if (!reader.isStartElement() || reader.name() != QLatin1String("label"))
        return;
    // Attributes are taken first, because reading the text moves the reader off the start tag.
    const auto attributes = reader.attributes();
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.name() == QLatin1String("id"))
            id = attribute.value().toString();
        else if (attribute.name() == QLatin1String("label"))
            label = attribute.value().toString();
        else if (attribute.name() == QLatin1String("lang"))
            lang = attribute.value().toString();
        else if (attribute.name() == QLatin1String("role"))
            SetRole(attribute.value().toString());
    }
    text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
}

void Label::InitValues()
{
    role = RoleLabel;
}

void Label::SetRole(QString uri)
{
    // Set before the search, so a URI that matches nothing also replaces an earlier role.
    role = RoleLabel;
    const QString base = QStringLiteral("http://www.xbrl.org/2003/role/");
    for (size_t i = 0; i < std::size(rolePaths); ++i) {
        // The whole URI has to match: the base followed by "terseLabel" gives 1.
        if (uri == base + QLatin1String(rolePaths[i])) {
            role = qint32(i);
            return;
        }
    }
}
