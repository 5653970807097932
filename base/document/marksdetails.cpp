/*
 * Holds the two colours of a mark, compares them, and converts the mark to and from a JSON object.
 * Reading goes through getColor, which turns a missing entry into an invalid QColor, so unset and
 * invalid colours behave alike.
 */
#include "base/document/marksdetails.h"

#include <QJsonValue>

namespace {
QLatin1String jsonKey(MarksDetails::colorTypes type)
{
    return type == MarksDetails::foreColor ? QLatin1String("foreColor")
                                           : QLatin1String("backgroundColor");
}
} // namespace

QColor MarksDetails::getColor(colorTypes type) const
{
    return colors.value(type);
}

bool MarksDetails::isValid() const
{
    return getColor(foreColor).isValid() || getColor(backgroundColor).isValid();
}

bool MarksDetails::operator==(const MarksDetails& other) const
{
    return getColor(foreColor) == other.getColor(foreColor)
        && getColor(backgroundColor) == other.getColor(backgroundColor);
}

QJsonObject MarksDetails::toJsonObject() const
{
    QJsonObject object;
    for (colorTypes type : { foreColor, backgroundColor }) {
        const QColor color = getColor(type);
        if (color.isValid())
            object.insert(jsonKey(type), color.name(QColor::HexRgb));
    }
    object.insert(QLatin1String("description"), description);
    return object;
}

void MarksDetails::fromQJsonObject(const QJsonObject& object)
{
    for (colorTypes type : { foreColor, backgroundColor }) {
        const QString name = object.value(jsonKey(type)).toString();
        // A missing or empty text leaves the entry as it is, which is why the details should be
        // fresh; an unknown name stores an invalid colour over it.
        if (!name.isEmpty())
            colors.insert(type, QColor::isValidColor(name) ? QColor(name) : QColor());
    }
    description = object.value(QLatin1String("description")).toString();
}
