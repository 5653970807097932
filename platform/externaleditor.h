#pragma once

class QString;
class appVisualisation;

// The outside applications that can open a file. On Linux an application is
// known by its desktop entry in the standard applications folders.
class ExternalEditor
{
public:
    ExternalEditor() = delete;

    // The application with that id ("org.gnome.gedit" or
    // "org.gnome.gedit.desktop"): its display name, id and the URL of its
    // entry; all empty when no such application is installed.
    static appVisualisation getFromId(const QString& bundleId);
};
