#pragma once

#include "kivapp/xbrl/locator.h"

#include <QList>
#include <QString>

class QXmlStreamReader;

// A label arc: from a concept's locator to a label resource, which readers
// find by comparing `to` with the xlink labels of the link's labels. A plain value.
class LabelArc
{
public:
    LabelArc() = default;
    // Reads the arc start tag the reader stands on, without moving it;
    // `role` is the role of the enclosing extended link. Attribute texts
    // stay as written: no defaults, no numbers.
    LabelArc(QXmlStreamReader& reader, QString role);

    // Equal ends: from, to and the from locator's href, file, id and label;
    // the roles take no part.
    bool operator==(const LabelArc& other) const;
    bool operator!=(const LabelArc& other) const { return !(*this == other); }

    QString from;
    QString to;
    Locator fromLocator;
    QString role;
};
