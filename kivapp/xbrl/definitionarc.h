#pragma once

#include "kivapp/xbrl/locator.h"

#include <QList>
#include <QString>

class QXmlStreamReader;

// A definition arc, among them the dimension relationships. A plain value.
class DefinitionArc
{
public:
    DefinitionArc() = default;
    // Reads the arc start tag the reader stands on, without moving it;
    // `role` is the role of the enclosing extended link. Attribute texts
    // stay as written: no defaults, no numbers.
    DefinitionArc(QXmlStreamReader& reader, QString role);

    // True when the arc role is one of the dimension relationships.
    bool IsDimensionArcRole() const;
    // The bare relationship name of a dimension arc role, else the arc role.
    QString GetRole() const;

    QString from;
    QString to;
    Locator fromLocator;
    QList<Locator> toLocators;
    QString role;
    QString order;
    QString closed;
    QString usable;
    QString contextElement;
    QString arcrole;
};
