#pragma once

#include <QColor>
#include <QJsonObject>
#include <QMap>
#include <QString>

// The colours of one row mark and its description. A missing colour counts as
// an invalid colour; two marks are the same when their colours are.
class MarksDetails
{
public:
    enum colorTypes {
        foreColor = 0,
        backgroundColor = 1,
    };

    // The colour of the type, invalid when none is set.
    QColor getColor(colorTypes type) const;

    // True when the text colour or the background colour is valid.
    bool isValid() const;
    // Compares the two colours only, not the description.
    bool operator==(const MarksDetails& other) const;
    bool operator!=(const MarksDetails& other) const { return !(*this == other); }

    // The mark without its id: colours as "#rrggbb" (no alpha), only when valid.
    QJsonObject toJsonObject() const;
    // Fills fresh details from a mark object; colour texts that do not parse
    // give invalid colours, a description that is not a string gives none.
    void fromQJsonObject(const QJsonObject& object);

    QMap<int, QColor> colors;
    QString description;
};
