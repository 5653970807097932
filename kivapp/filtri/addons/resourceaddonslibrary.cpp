/*
 * Fills a library from one resource prefix with the same directory loader that serves folders on
 * disk; an empty prefix loads nothing.
 */
#include "kivapp/filtri/addons/resourceaddonslibrary.h"

const char* const ResourceAddonsLibrary::ITALY_VAT_QRC_PREFIX = ":/kivara/kivapp/reportivaitalia";
const char* const ResourceAddonsLibrary::DATEV_QRC_PREFIX = ":/kivara/kivapp/datev";
const char* const ResourceAddonsLibrary::LABELS_QRC_PREFIX = ":/labels";
const char* const ResourceAddonsLibrary::SWITZERLAND_VAT_QRC_PREFIX = ":/vatswitzerland";

ResourceAddonsLibrary::ResourceAddonsLibrary(const QString& modulePrefix)
    : prefix(modulePrefix)
{
    // The load reads the prefix, which the initializer has set by now.
    ResourceAddonsLibrary::LoadAddons();
}

void ResourceAddonsLibrary::LoadAddons()
{
    ReleaseAddons();
    if (!prefix.isEmpty())
        LoadAddonsFromDir(prefix);
}
