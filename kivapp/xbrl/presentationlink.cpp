/*
 * Loads a presentation linkbase and fills locators and arcs in separate passes over the same
 * bytes, then attaches to each arc the locators with its labels and role. The shared pass
 * functions do the work; this class supplies element names, message prefixes and the lists.
 */
#include "kivapp/xbrl/presentationlink.h"

#include "kivapp/xbrl/extendedlinkpasses.h"

PresentationLink::PresentationLink(QString path)
    : filePath(path)
{
    if (path.isEmpty())
        return;
    ExtendedLinkPasses::readFile(path, content, errors);
    if (!content.isEmpty())
        roleRefs = ExtendedLinkPasses::readRoleRefs(content);
    ReadChildLocators();
    ReadChildPresentationArcs();
    // Needs the results of both passes above, since arcs receive copies of the locators.
    ResolveLocators();
}

void PresentationLink::ReadChildLocators()
{
    ExtendedLinkPasses::readRecords(content, QStringLiteral("presentationLink"),
        QStringLiteral("loc"),
        ExtendedLinkPasses::passPrefix("PresentationLink::ReadChildLocators"), locators,
        errors);
}

void PresentationLink::ReadChildPresentationArcs()
{
    ExtendedLinkPasses::readRecords(content, QStringLiteral("presentationLink"),
        QStringLiteral("presentationArc"),
        ExtendedLinkPasses::passPrefix("PresentationLink::ReadChildPresentationArcs"),
        arcs, errors);
}

// Each run rebuilds the arcs' locators but adds to the errors, so a second run repeats the
// messages about duplicate locators.
void PresentationLink::ResolveLocators()
{
    for (PresentationArc& arc : arcs)
        ResolveLocators(arc);
}

void PresentationLink::ResolveLocators(PresentationArc& arc)
{
    ExtendedLinkPasses::resolve(
        locators, arc, QStringLiteral("[PresentationLink::ResolveLocators] "), errors);
}

Locator PresentationLink::GetLocator(QString label, QString role) const
{
    return ExtendedLinkPasses::getLocator(locators, label, role);
}

// The arcs are returned by value, so changes to the result don't reach this object.
QList<PresentationArc> PresentationLink::GetPresentationArcs(QString role) const
{
    return ExtendedLinkPasses::arcsOfRole(arcs, role);
}
