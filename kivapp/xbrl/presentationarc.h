#pragma once

#include "kivapp/xbrl/locator.h"

#include <QList>
#include <QString>

class QXmlStreamReader;

// A presentation arc: a child shown under its parent. A plain value.
class PresentationArc
{
public:
    PresentationArc() = default;
    // Reads the arc start tag the reader stands on, without moving it;
    // `role` is the role of the enclosing extended link. Attribute texts
    // stay as written: no defaults, no numbers.
    PresentationArc(QXmlStreamReader& reader, QString role);

    QString from;
    QString to;
    Locator fromLocator;
    QList<Locator> toLocators;
    QString role;
    QString order;
    QString preferredLabel;
};
