/*
 * Loads a label linkbase and parses its bytes in separate passes for role references, locators,
 * arcs and labels, then joins arcs to locators. The passes share the content and append to one
 * error list.
 */
#include "kivapp/xbrl/labellink.h"

#include "kivapp/xbrl/extendedlinkpasses.h"

#include <QHash>

LabelLink::LabelLink(QString path)
    : filePath(path)
{
    if (path.isEmpty())
        return;
    ExtendedLinkPasses::readFile(path, content, errors);
    if (!content.isEmpty())
        roleRefs = ExtendedLinkPasses::readRoleRefs(content);
    ReadChildLocators();
    ReadChildLabelArcs();
    ReadChildLabels();
    // Comes last because it needs both the locators and the arcs. Arcs hold copies, so repeating
    // either pass calls for resolving again.
    ResolveLocators();
}

void LabelLink::ReadChildLocators()
{
    locators.clear();
    if (content.isEmpty())
        return;
    ExtendedLinkPasses::readRecords(content, QStringLiteral("labelLink"), QStringLiteral("loc"),
        ExtendedLinkPasses::passPrefix("LabelLink::ReadChildLocators"), locators, errors);
}

void LabelLink::ReadChildLabelArcs()
{
    ExtendedLinkPasses::readRecords(content, QStringLiteral("labelLink"),
        QStringLiteral("labelArc"),
        ExtendedLinkPasses::passPrefix("LabelLink::ReadChildLabelArcs"), arcs, errors);
}

void LabelLink::ReadChildLabels()
{
    labels.clear();
    if (content.isEmpty())
        return;
    // Labels carry no link role: an element name no link element has.
    ExtendedLinkPasses::walk(content, QString(), QStringLiteral("label"),
        ExtendedLinkPasses::passPrefix("LabelLink::ReadChildLabels"), errors,
        [this](QXmlStreamReader& reader, const QString&) { labels.append(Label(reader)); });
}

void LabelLink::ResolveLocators()
{
    // Inserting an existing key replaces its value, which is how the last locator wins.
    QHash<QString, Locator> byLabel;
    for (const Locator& locator : qAsConst(locators))
        byLabel.insert(locator.label, locator);
    for (LabelArc& arc : arcs) {
        const auto found = byLabel.constFind(arc.from);
        // An arc whose label isn't found keeps the locator it had, an empty one after a fresh
        // read.
        if (found != byLabel.constEnd())
            arc.fromLocator = found.value();
    }
}
