/*
 * Finds add-ons by exact path; the pointer leads into the list itself.
 */
#include "kivapp/filtri/addonslibrary.h"

IFilter* AddonsLibrary::GetAddonByPath(const QString& path)
{
    for (ScriptFilter& addon : addons) {
        if (addon.GetFilterPath() == path)
            return &addon;
    }
    return nullptr;
}
