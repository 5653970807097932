// The scripts of one built-in module, compiled into the program under the
// module's resource prefix; nothing is stored. GUI thread.
#pragma once

#include "kivapp/filtri/addons/addonslibrary.h"

class ResourceAddonsLibrary : public AddonsLibrary
{
public:
    // The module prefixes, also the modules' keys in "apps.cfg".
    static const char* const ITALY_VAT_QRC_PREFIX;
    static const char* const DATEV_QRC_PREFIX;
    static const char* const LABELS_QRC_PREFIX;
    static const char* const SWITZERLAND_VAT_QRC_PREFIX;

    explicit ResourceAddonsLibrary(const QString& prefix);

    void LoadAddons() override;

    const QString& GetPrefix() const { return prefix; }

private:
    QString prefix;
};
