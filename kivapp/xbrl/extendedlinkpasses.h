#pragma once

#include "base/services/tipomessaggio.h"
#include "kivapp/xbrl/locator.h"
#include "kivapp/xbrl/xbrlxml.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

// The passes the five extended-link classes share: each pass runs a reader
// of its own over the file's bytes, tracks the role of the enclosing link
// element and keeps what it read before an error. Internal to kivapp/xbrl.
namespace ExtendedLinkPasses {

// The file whole into `content`; "[path] reason" on failure.
void readFile(const QString& path, QByteArray& content, QList<TipoMessaggio>& errors);

// The start of a reading pass's message; the reader's error text follows.
inline QString passPrefix(const char* pass)
{
    return QLatin1Char('[') + QLatin1String(pass) + QStringLiteral("] ");
}

// Every "roleURI" of every "roleRef"; an error ends the pass silently.
QStringList readRoleRefs(const QByteArray& content);

// Walks the content, calling `take(reader, role)` on every start tag named
// `elementName`, with the role of the enclosing `linkName` element (null
// outside one). On an error appends `prefix` and the reader's error text.
template <typename Take>
void walk(const QByteArray& content, const QString& linkName, const QString& elementName,
    const QString& prefix, QList<TipoMessaggio>& errors, Take take)
{
    QXmlStreamReader reader(content);
    XbrlXml::prepare(reader);
    QString role;
    int depth = 0;
    while (XbrlXml::next(reader, depth)) {
        if (reader.isStartElement()) {
            const QStringRef name = reader.name();
            if (name == linkName) {
                role = QString();
                const auto attributes = reader.attributes();
                for (const QXmlStreamAttribute& attribute : attributes) {
                    if (attribute.name() == QLatin1String("role")) {
                        role = attribute.value().toString();
                        break;
                    }
                }
            } else if (name == elementName) {
                take(reader, role);
                // A record that read its content left the reader on its end tag.
                if (reader.isEndElement())
                    --depth;
            }
        } else if (reader.isEndElement() && reader.name() == linkName) {
            role = QString();
        }
    }
    if (reader.hasError())
        errors.append(XbrlXml::message(prefix + reader.errorString()));
}

template <typename Record>
void readRecords(const QByteArray& content, const QString& linkName, const QString& elementName,
    const QString& prefix, QList<Record>& records, QList<TipoMessaggio>& errors)
{
    records.clear();
    walk(content, linkName, elementName, prefix, errors,
        [&records](QXmlStreamReader& reader, const QString& role) {
            records.append(Record(reader, role));
        });
}

// The first locator with that label and role; an empty one otherwise.
Locator getLocator(const QList<Locator>& locators, const QString& label, const QString& role);

// The arc's from locator and its one to locator; each further locator of
// the to label and role gives `prefix` "Locator: ... already added.".
template <typename Arc>
void resolve(
    const QList<Locator>& locators, Arc& arc, const QString& prefix, QList<TipoMessaggio>& errors)
{
    arc.fromLocator = getLocator(locators, arc.from, arc.role);
    arc.toLocators.clear();
    for (const Locator& locator : locators) {
        if (locator.label != arc.to || locator.role != arc.role)
            continue;
        if (arc.toLocators.isEmpty()) {
            arc.toLocators.append(locator);
            continue;
        }
        errors.append(XbrlXml::message(prefix + QStringLiteral("Locator: ") + locator.label
            + QStringLiteral(" role: ") + locator.role + QStringLiteral(" href ") + locator.href
            + QStringLiteral(" already added.")));
    }
}

// The arcs of a role in their order; every arc for an empty role.
template <typename Arc> QList<Arc> arcsOfRole(const QList<Arc>& arcs, const QString& role)
{
    if (role.isEmpty())
        return arcs;
    QList<Arc> result;
    for (const Arc& arc : arcs) {
        if (arc.role == role)
            result.append(arc);
    }
    return result;
}

} // namespace ExtendedLinkPasses
