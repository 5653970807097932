/*
 * Sorts the linkbase references of a schema by role into five lists of link objects and gathers
 * their messages. The link constructor gets the path made from base path and href and, for the
 * links that read in their constructor, AddLinkbaseNode returns only after the file is parsed.
 */
#include "kivapp/xbrl/linkbasedocument.h"

#include "kivapp/xbrl/xbrlconst.h"

#include <QMap>
#include <QXmlStreamReader>

LinkbaseDocument::LinkbaseDocument(QString basePath)
    : basePath(basePath)
{
}

void LinkbaseDocument::AddLinkbaseNode(QXmlStreamReader& reader)
{
    if (!reader.isStartElement() || reader.name() != QLatin1String("linkbaseRef"))
        return;
    // Keyed by local name, so "xlink:href" is found as "href"; of two attributes with the same
    // local name, the later one wins.
    QMap<QString, QString> attributes;
    const auto read = reader.attributes();
    for (const QXmlStreamAttribute& attribute : read)
        attributes.insert(attribute.name().toString(), attribute.value().toString());
    const QString role = attributes.value(QStringLiteral("role"));
    // No separator and no resolving: the base path ends with its "/".
    const QString path = basePath + attributes.value(QStringLiteral("href"));
    // The link is appended whether or not its file could be read; a failure shows only in its
    // errors.
    if (role == XbrlConst::linkbaseRefRoleCalculation())
        calculationLinks.append(CalculationLink(path));
    else if (role == XbrlConst::linkbaseRefRoleDefinition())
        definitionLinks.append(DefinitionLink(path));
    else if (role == XbrlConst::linkbaseRefRoleLabel())
        labelLinks.append(LabelLink(path));
    else if (role == XbrlConst::linkbaseRefRolePresentation())
        presentationLinks.append(PresentationLink(path));
    else if (role == XbrlConst::linkbaseRefRoleReference())
        referenceLinks.append(ReferenceLink(path));
}

// Builds a new list on each call, keeping within each kind the order in which the links were
// added.
QList<TipoMessaggio> LinkbaseDocument::GetErrors() const
{
    QList<TipoMessaggio> result;
    for (const CalculationLink& link : calculationLinks)
        result += link.errors;
    for (const DefinitionLink& link : definitionLinks)
        result += link.errors;
    for (const LabelLink& link : labelLinks)
        result += link.errors;
    for (const PresentationLink& link : presentationLinks)
        result += link.errors;
    for (const ReferenceLink& link : referenceLinks)
        result += link.errors;
    return result;
}
