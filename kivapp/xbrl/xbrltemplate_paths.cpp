/*
 * Computes the derived fields of rows that form a tree through their group and parent ids.
 * SetGrPath has to run before SetInternalSort, which reads the path field and swaps each id in it
 * for that group's order. SetGroupHasChildren depends on neither and needs only the group and
 * parent fields.
 */
#include "kivapp/xbrl/xbrltemplate.h"

#include "base/tables/fastgetnrriga.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/xbrl/xbrlxml.h"

#include <QMap>
#include <QSet>

void XbrlTemplate::SetGrPath(
    RigaList& rows, int groupField, int parentField, int pathField, int levelField)
{
    if (groupField < 0 || parentField < 0 || pathField < 0 || !xbrlProsp)
        return;
    // Indexes the rows by group id, so each step upwards is a lookup instead of a scan.
    const FastGetNrRiga lookup(rows, groupField, 0);
    for (const auto& row : rows.listaRighe) {
        const QString parent = row->CampoDatiGetString(parentField);
        const QString group = row->CampoDatiGetString(groupField);
        QStringList chain;
        // Counts the ancestors, not the row itself. With C under B under A, row C gets level 2 and
        // path "A/B/C/", and row A gets level 0 and path "A/".
        int level = 0;
        if (!parent.isEmpty()) {
            chain.append(parent);
            level = 1;
            // Upwards until a top, a missing parent or an id that comes back.
            for (;;) {
                int found = -1;
                if (!lookup.GetNrRiga(groupField, chain.first(), found) || !rows.at(found))
                    break;
                const QString above = rows.at(found)->CampoDatiGetString(parentField);
                // The chain check is what ends a loop. If A and B name each other as parent, row A
                // collects B, then A, then meets B again and stops with path "A/B/A/".
                if (above.isEmpty() || chain.contains(above))
                    break;
                chain.prepend(above);
                ++level;
            }
        }
        QString path;
        for (const QString& id : qAsConst(chain))
            path += id + QLatin1Char('/');
        if (!group.isEmpty())
            path += group + QLatin1Char('/');
        row->CampoDatiSet(pathField, path);
        if (levelField > 0)
            row->CampoDatiSetInt(levelField, level);
    }
}

void XbrlTemplate::SetGroupHasChildren(
    RigaList& rows, int groupField, int parentField, int flagField)
{
    if (groupField < 0 || parentField < 0 || flagField < 0)
        return;
    QSet<QString> parents;
    for (const auto& row : rows.listaRighe) {
        const QString parent = row->CampoDatiGetString(parentField);
        if (!parent.isEmpty())
            parents.insert(parent);
    }
    // Cleared first, so that a row whose children are gone does not keep an old mark.
    rows.CampoDatiVuotaTutti(flagField);
    for (const auto& row : rows.listaRighe) {
        const QString group = row->CampoDatiGetString(groupField);
        if (!group.isEmpty() && parents.contains(group))
            row->CampoDatiSet(flagField, QStringLiteral("1"));
    }
}

void XbrlTemplate::SetInternalSort(
    RigaList& rows, int groupField, int pathField, int orderField, int sortField)
{
    if (groupField < 0 || pathField < 0 || orderField < 0 || sortField < 0)
        return;
    // The path field number serves only to name the table in the messages.
    const QString table = pathField == 1570 ? QStringLiteral("[Presentation]")
        : pathField == 2550                 ? QStringLiteral("[Dimension]")
        : pathField == 2070                 ? QStringLiteral("[Calculation]")
                                            : QStringLiteral("[NotDefined]");
    QMap<QString, QString> orders;
    for (const auto& row : rows.listaRighe) {
        const QString group = row->CampoDatiGetString(groupField);
        if (group.isEmpty())
            continue;
        // The first row of a group id supplies the order used in its descendants' keys; each
        // further row with that id adds one message.
        if (orders.contains(group)) {
            errors.append(XbrlXml::message(QStringLiteral("Group ") + group
                + QStringLiteral(" already exists. Table ") + table));
            continue;
        }
        orders.insert(group, row->CampoDatiGetString(orderField));
    }
    for (const auto& row : rows.listaRighe) {
        const QString path = row->CampoDatiGetString(pathField);
        if (path.isEmpty())
            continue;
        // Component by component: replacing texts inside the whole key would
        // also change an id that ends another one.
        QStringList parts = path.split(QLatin1Char('/'));
        // A path ends with "/", which split turns into an empty last part; left in, it would be
        // taken for the row's own component.
        if (parts.size() > 1 && parts.last().isEmpty())
            parts.removeLast();
        for (QString& part : parts) {
            // With orders A = 1.00 and B = 2.00, path "A/B/" becomes key "1.00/2.00/". An id that
            // has no row stays in the key as it is.
            const auto found = orders.constFind(part);
            if (found != orders.constEnd())
                part = found.value();
        }
        const QString own = row->CampoDatiGetString(orderField);
        // The map knows only the first row of a repeated id, so below the top level a row's last
        // component is taken from the row itself.
        if (parts.size() > 1 && !parts.last().isEmpty() && parts.last() != own)
            parts.last() = own;
        QString key;
        for (const QString& part : qAsConst(parts))
            key += part + QLatin1Char('/');
        row->CampoDatiSet(sortField, key);
    }
}
