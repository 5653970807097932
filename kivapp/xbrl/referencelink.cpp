/*
 * Reads a reference linkbase in a fixed order: the file's bytes, then one parse for locators and
 * one for arcs, then the matching of arcs to locators. The parsing and matching live in
 * ExtendedLinkPasses; this code supplies the element names, the target lists and the message
 * prefixes, and all steps report into one error list.
 */
#include "kivapp/xbrl/referencelink.h"

#include "kivapp/xbrl/extendedlinkpasses.h"

ReferenceLink::ReferenceLink(QString path)
    : filePath(path)
{
    if (path.isEmpty())
        return;
    ExtendedLinkPasses::readFile(path, content, errors);
    ReadChildLocators();
    ReadChildReferenceArcs();
    // Has to come last: it walks the finished arcs and hands each one over together with the
    // locators.
    ResolveLocators();
}

void ReferenceLink::ReadChildLocators()
{
    ExtendedLinkPasses::readRecords(content, QStringLiteral("referenceLink"), QStringLiteral("loc"),
        ExtendedLinkPasses::passPrefix("ReferenceLink::ReadChildLocators"), locators,
        errors);
}

void ReferenceLink::ReadChildReferenceArcs()
{
    ExtendedLinkPasses::readRecords(content, QStringLiteral("referenceLink"),
        QStringLiteral("referenceArc"),
        ExtendedLinkPasses::passPrefix("ReferenceLink::ReadChildReferenceArcs"), arcs,
        errors);
}

void ReferenceLink::ResolveLocators()
{
    for (ReferenceArc& arc : arcs)
        ResolveLocators(arc);
}

void ReferenceLink::ResolveLocators(ReferenceArc& arc)
{
    ExtendedLinkPasses::resolve(
        locators, arc, QStringLiteral("[ReferenceLink::ResolveLocators] "), errors);
}

Locator ReferenceLink::GetLocator(QString label, QString role) const
{
    return ExtendedLinkPasses::getLocator(locators, label, role);
}
