#pragma once

#include <QLatin1String>

class QIcon;
class QString;

// Where the program's own files are: its standard folders and the icons of
// its resources. Reached by every room of the program; the application
// object hands them on under its own names. Static, no state but the
// folders tests put in place.
class AppResources
{
public:
    AppResources() = delete;

    // Qt resource folder of the program's images.
    // Sizes given: clang does not evaluate strlen in a constant expression.
    static constexpr QLatin1String ICON_RESOURCE_PATH { ":/kivara/resources/", 19 };

    // The folder of a standard directory, ids 0 to 24. Every result ends in
    // "/" except id 1, the resources folder as found; an unknown id gives "/".
    // Missing folders are not reported; only the user's data folders (ids 15
    // to 17) are created.
    static QString GetStandardDirectory(int id);
    // A folder of the test's own in place of a shipped one; an empty folder
    // puts it back. Set while no other thread reads the folders.
    static void SetStandardDirectoryForTest(int id, const QString& folder);

    // An icon from the resource files "<name>_<size>.png" of the usual sizes
    // and "<name>.png"; null when none exists.
    static QIcon GetActionIcons(QLatin1String name);
};
