// The user's apps and the built-in modules, with their states in the user's
// "apps.cfg". Precedence: a description and URI come from the first list
// file read (the user's), an on/off state from the last one (the program's
// folder). GUI thread.
#pragma once

#include "kivapp/filtri/addons/addonslibrary.h"

#include <QMap>

class AddOnsUpdater;

class SystemAddonsLibrary : public AddonsLibrary
{
public:
    struct SystemAddon
    {
        QString name;
        bool on = true;
    };

    SystemAddonsLibrary();
    ~SystemAddonsLibrary() override;

    // A module key sets the module; any other key is an add-on path.
    void EnableAddon(const QString& key, bool on) override;
    // True for every module key: windows read a module's state from the map.
    bool IsAddonEnabled(const QString& key) const override;
    bool IsAddonEnabled(IFilter* addon) const override;
    void LoadAddons() override;
    bool SaveAddons() const override;
    void LoadAddonsFromJSON(const QJsonObject& json) override;
    void WriteAddonsToJSON(QJsonObject& json) const override;

    // A new updater of the portal's list into the user's folder, owned by the
    // caller; null while the program has no portal to download from.
    AddOnsUpdater* GetFilterUpdater();
    // By module key, in key order.
    QMap<QString, SystemAddon> GetSystemAddons() const { return systemAddons; }

private:
    void loadListFiles(const QString& folder);

    QMap<QString, SystemAddon> systemAddons;
};
