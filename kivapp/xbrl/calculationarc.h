#pragma once

#include "kivapp/xbrl/locator.h"

#include <QList>
#include <QString>

class QXmlStreamReader;

// A calculation arc: a child summed into its parent with a weight. A plain value.
class CalculationArc
{
public:
    CalculationArc() = default;
    // Reads the arc start tag the reader stands on, without moving it;
    // `role` is the role of the enclosing extended link. Attribute texts
    // stay as written: no defaults, no numbers.
    CalculationArc(QXmlStreamReader& reader, QString role);

    QString from;
    QString to;
    Locator fromLocator;
    QList<Locator> toLocators;
    QString role;
    QString order;
    QString weight;
};
