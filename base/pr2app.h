#pragma once

#include <QLatin1String>

// The application object.
class Pr2App
{
public:
    // Qt resource folder of the program's images.
    static constexpr QLatin1String ICON_RESOURCE_PATH { ":/kivara/resources/" };
};
