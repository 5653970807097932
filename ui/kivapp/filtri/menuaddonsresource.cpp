/*
 * Fills a menu with the scripts found under one resource prefix and runs the chosen one on the
 * window. The library is built anew for listing and for running, so the name passed to
 * OnAddonClicked is the only link between the two.
 */
#include "ui/kivapp/filtri/menuaddonsresource.h"

#include "kivapp/filtri/addons/resourceaddonslibrary.h"
#include "ui/documentwindow/filtertools.h"
#include "ui/documentwindow/kivdatawindow.h"

MenuAddonsResource::MenuAddonsResource(
    const QString& modulePrefix, KivDataWindow* documentWindow, QWidget* parent)
    : IMenuAddons(parent)
    , prefix(modulePrefix)
    , window(documentWindow)
{
}

MenuAddonsResource::MenuAddonsResource(const QString& title, const QString& modulePrefix,
    KivDataWindow* documentWindow, QWidget* parent)
    : IMenuAddons(title, parent)
    , prefix(modulePrefix)
    , window(documentWindow)
{
}

KivDataWindow* MenuAddonsResource::GetKivDataWindow() const
{
    return window;
}

void MenuAddonsResource::AggiornaMenu()
{
    clear();
    const ResourceAddonsLibrary library(prefix);
    for (const auto& entry : sortedByDescription(library.GetAddons()))
        AggiungiAddon(entry.first, entry.second);
}

void MenuAddonsResource::OnAddonClicked(const QString& nameAddon)
{
    // The library stays in scope until the script has run. A name it does not find gives null, and
    // the click does nothing.
    const ResourceAddonsLibrary library(prefix);
    if (IFilter* addon = library.GetAddonByPath(nameAddon))
        FilterTools::Esegui(addon, window);
}
