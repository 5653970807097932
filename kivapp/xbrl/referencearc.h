#pragma once

#include "kivapp/xbrl/locator.h"

#include <QList>
#include <QString>

class QXmlStreamReader;

// A reference arc: a concept and its reference resource. A plain value.
class ReferenceArc
{
public:
    ReferenceArc() = default;
    // Reads the arc start tag the reader stands on, without moving it;
    // `role` is the role of the enclosing extended link. Attribute texts
    // stay as written: no defaults, no numbers.
    ReferenceArc(QXmlStreamReader& reader, QString role);

    QString from;
    QString to;
    Locator fromLocator;
    QList<Locator> toLocators;
    QString role;
};
