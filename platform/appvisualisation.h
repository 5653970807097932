#pragma once

#include <QIcon>
#include <QString>

// An outside application that can show or edit a file.
class appVisualisation
{
public:
    // True when at least one of name, identifier and location is set.
    bool isValid() const;

    QString name;
    // On Linux the desktop-entry id, such as "org.gnome.gedit.desktop".
    QString identifier;
    // The application's location as a URL text.
    QString location;
    // Empty unless a user sets it.
    QIcon icon;
};
