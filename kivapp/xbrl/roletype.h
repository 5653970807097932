#pragma once

#include <QString>
#include <QStringList>

class QXmlStreamReader;

// A role type declared in a schema's appinfo: its role URI, definition
// text and the link kinds it may be used on. A plain value.
class RoleType
{
public:
    RoleType() = default;
    // Reads the "roleType" element the reader stands on, children included;
    // the reader ends on its end tag, at the end of the input or in its
    // error state.
    explicit RoleType(QXmlStreamReader& reader);

    QString id;
    QString definition;
    QString roleURI;
    QStringList usedOn;
};
