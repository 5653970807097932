#pragma once

#include <QList>

class QString;
class appVisualisation;

// The outside applications that edit a type of file, and starting one on a
// file. On Linux an application is known by its desktop entry (its id is the
// entry's file name) in the applications folders of the data folders; a
// content type is a MIME type such as "image/png", the default editor comes
// from the mimeapps.list files. Stateless; any thread.
class ExternalEditor
{
public:
    ExternalEditor() = delete;

    // The application with that id ("org.gnome.gedit" or
    // "org.gnome.gedit.desktop"): its display name, id and the URL of its
    // entry; all empty when no such application is installed.
    static appVisualisation getFromId(const QString& bundleId);
    // The default application of the type; empty without one.
    static appVisualisation getDefaultEditor(const QString& contentType);
    // Every installed application whose entry lists the type.
    static QList<appVisualisation> getEditors(const QString& contentType);
    // Starts the application on the file, detached and without a shell, the
    // file one argument; false when the entry is missing, has no command or
    // one this program cannot expand safely, or the program did not start.
    static bool start(const QString& file, const QString& bundleId);
};
