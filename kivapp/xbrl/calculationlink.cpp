/*
 * Loads one calculation linkbase in several passes over the same bytes: role references, locators,
 * arcs, and then the matching of arcs to locators. The passes share content, locators, arcs and
 * errors, while the parsing itself lies in ExtendedLinkPasses.
 */
#include "kivapp/xbrl/calculationlink.h"

#include "kivapp/xbrl/extendedlinkpasses.h"

CalculationLink::CalculationLink(QString path)
    : filePath(path)
{
    // An empty path gives an object without content and without errors.
    if (path.isEmpty())
        return;
    ExtendedLinkPasses::readFile(path, content, errors);
    if (!content.isEmpty())
        roleRefs = ExtendedLinkPasses::readRoleRefs(content);
    // Both reading passes must come before ResolveLocators, which works on the two lists they
    // fill.
    ReadChildLocators();
    ReadChildCalculationArcs();
    ResolveLocators();
}

void CalculationLink::ReadChildLocators()
{
    ExtendedLinkPasses::readRecords(content, QStringLiteral("calculationLink"),
        QStringLiteral("loc"),
        ExtendedLinkPasses::passPrefix("CalculationLink::ReadChildLocators"), locators,
        errors);
}

void CalculationLink::ReadChildCalculationArcs()
{
    ExtendedLinkPasses::readRecords(content, QStringLiteral("calculationLink"),
        QStringLiteral("calculationArc"),
        ExtendedLinkPasses::passPrefix("CalculationLink::ReadChildCalculationArcs"), arcs,
        errors);
}

void CalculationLink::ResolveLocators()
{
    // By reference, so that the stored arc is resolved and not a copy.
    for (CalculationArc& arc : arcs)
        ResolveLocators(arc);
}

void CalculationLink::ResolveLocators(CalculationArc& arc)
{
    ExtendedLinkPasses::resolve(
        locators, arc, QStringLiteral("[CalculationLink::ResolveLocators] "), errors);
}

Locator CalculationLink::GetLocator(QString label, QString role) const
{
    return ExtendedLinkPasses::getLocator(locators, label, role);
}

QList<CalculationArc> CalculationLink::GetCalculationArcs(QString role) const
{
    return ExtendedLinkPasses::arcsOfRole(arcs, role);
}
