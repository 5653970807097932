/*
 * Reads one definition linkbase into lists of locators and arcs and then connects the two. Each
 * pass takes its input from the members and adds its faults to the shared errors list, so the
 * constructor's order of calls matters.
 */
#include "kivapp/xbrl/definitionlink.h"

#include "kivapp/xbrl/extendedlinkpasses.h"

DefinitionLink::DefinitionLink(QString path)
    : filePath(path)
{
    if (path.isEmpty())
        return;
    ExtendedLinkPasses::readFile(path, content, errors);
    if (!content.isEmpty())
        roleRefs = ExtendedLinkPasses::readRoleRefs(content);
    // These passes also run when the file gave no content.
    ReadChildLocators();
    ReadChildDefinitionArcs();
    // Comes last because it needs both lists filled.
    ResolveLocators();
}

void DefinitionLink::ReadChildLocators()
{
    ExtendedLinkPasses::readRecords(content, QStringLiteral("definitionLink"),
        QStringLiteral("loc"),
        ExtendedLinkPasses::passPrefix("DefinitionLink::ReadChildLocators"), locators,
        errors);
}

void DefinitionLink::ReadChildDefinitionArcs()
{
    ExtendedLinkPasses::readRecords(content, QStringLiteral("definitionLink"),
        QStringLiteral("definitionArc"),
        ExtendedLinkPasses::passPrefix("DefinitionLink::ReadChildDefinitionArcs"), arcs,
        errors);
}

void DefinitionLink::ResolveLocators()
{
    for (DefinitionArc& arc : arcs)
        ResolveLocators(arc);
}

void DefinitionLink::ResolveLocators(DefinitionArc& arc)
{
    ExtendedLinkPasses::resolve(
        locators, arc, QStringLiteral("[DefinitionLink::ResolveLocators] "), errors);
}

Locator DefinitionLink::GetLocator(QString label, QString role) const
{
    // In XLink a label counts only within its own extended link, so the role goes along with it.
    return ExtendedLinkPasses::getLocator(locators, label, role);
}

QList<DefinitionArc> DefinitionLink::GetDefinitionArcs(QString role) const
{
    return ExtendedLinkPasses::arcsOfRole(arcs, role);
}
