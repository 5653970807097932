#include "kivapp/filtri/addonslibrary.h"

IFilter* AddonsLibrary::GetAddonByPath(const QString& path)
{
    for (IFilter& addon : addons) {
        if (addon.GetPath() == path)
            return &addon;
    }
    return nullptr;
}
