#pragma once

#include "kivapp/filtri/scriptfilter.h"

#include <QList>
#include <QString>

// The add-ons known to the program, found by their file. GUI thread.
class AddonsLibrary
{
public:
    virtual ~AddonsLibrary() = default;

    // Null when no add-on has that file.
    IFilter* GetAddonByPath(const QString& path);

protected:
    QList<ScriptFilter> addons;
};

// The user's add-on library. No add-on can be installed yet, so it loads
// none.
class SystemAddonsLibrary : public AddonsLibrary
{
};
