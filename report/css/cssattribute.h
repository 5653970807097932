// One single attribute produced by the expansion of a shorthand: an attribute
// id and its value text.
#pragma once

#include <QString>

namespace Report {

class CssAttribute
{
public:
    CssAttribute(int id, const QString& value)
        : id(id)
        , value(value)
    {
    }

    int id;
    QString value;
};

} // namespace Report
