// The import and export filters: the list files of the user's Filters
// folder and the scripts of the three Filters folders; states in the user's
// "filters.cfg". A filter found only by a scan is off. GUI thread.
#pragma once

#include "kivapp/filtri/addons/addonslibrary.h"

class AddOnsUpdater;

class FilterAddonsLibrary : public AddonsLibrary
{
public:
    FilterAddonsLibrary();

    void LoadAddons() override;
    bool SaveAddons() const override;

    // A new updater of the portal's list into the user's folder, owned by the
    // caller; null while the program has no portal to download from.
    AddOnsUpdater* GetFilterUpdater();
};
