/*
 * Keeps two kinds of entries side by side: add-ons in the base library, found by path, and
 * built-in modules in a map, found by resource prefix. Loading reads the list files into both,
 * then completes the map from the table of modules; saving writes both into one JSON object, the
 * modules under "system". Calls that take a key look in the map first and fall back to the base
 * library.
 */
#include "kivapp/filtri/addons/systemaddonslibrary.h"

#include "base/app/pr2app.h"
#include "base/files/tipofile.h"
#include "base/values/contcampo.h"
#include "kivapp/filtri/addons/addonsupdaterfactory.h"
#include "kivapp/filtri/addons/resourceaddonslibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>

namespace {

struct BuiltInModule
{
    // The address of the class constant, not its value: the table then does not depend on when the
    // constants in the other source file are initialized.
    const char* const* key;
    const char* name;
};

const BuiltInModule builtInModules[] = {
    { &ResourceAddonsLibrary::ITALY_VAT_QRC_PREFIX, QT_TRANSLATE_NOOP("SystemAddonsLibrary", "Italy") },
    { &ResourceAddonsLibrary::DATEV_QRC_PREFIX, QT_TRANSLATE_NOOP("SystemAddonsLibrary", "Datev") },
    { &ResourceAddonsLibrary::LABELS_QRC_PREFIX,
        QT_TRANSLATE_NOOP("SystemAddonsLibrary", "Labels printing") },
    { &ResourceAddonsLibrary::SWITZERLAND_VAT_QRC_PREFIX,
        QT_TRANSLATE_NOOP("SystemAddonsLibrary", "VAT Switzerland") },
};

} // namespace

SystemAddonsLibrary::SystemAddonsLibrary()
{
    SystemAddonsLibrary::LoadAddons();
}

SystemAddonsLibrary::~SystemAddonsLibrary() = default;

void SystemAddonsLibrary::EnableAddon(const QString& key, bool on)
{
    auto module = systemAddons.find(key);
    if (module != systemAddons.end())
        module->on = on;
    else
        AddonsLibrary::EnableAddon(key, on);
}

// For a module key this tells that the module is known, not that it is switched on: after
// EnableAddon(key, false) it is still true, and the state is in GetSystemAddons().
bool SystemAddonsLibrary::IsAddonEnabled(const QString& key) const
{
    if (systemAddons.contains(key))
        return true;
    // The base class is named on purpose: a virtual call would reach the override below, which
    // calls back here without end.
    return AddonsLibrary::IsAddonEnabled(GetAddonByPath(key));
}

bool SystemAddonsLibrary::IsAddonEnabled(IFilter* addon) const
{
    return addon && IsAddonEnabled(addon->GetFilterPath());
}

void SystemAddonsLibrary::loadListFiles(const QString& folder)
{
    ContCampo files;
    TipoFile::GetFileList(folder, QStringLiteral("*.cfg"), files, true);
    LoadAddonsFromCfg(files);
}

void SystemAddonsLibrary::LoadAddons()
{
    ReleaseAddons();
    systemAddons.clear();
    const QString userFolder = Pr2App::GetStandardDirectory(6);
    loadListFiles(userFolder);
    LoadAddonsFromDir(userFolder);
    // Of these two folders only the list files are read; their scripts are not scanned.
    loadListFiles(Pr2App::GetStandardDirectory(5));
    loadListFiles(Pr2App::GetStandardDirectory(4));
    for (const BuiltInModule& module : builtInModules) {
        const QString key = QString::fromLatin1(*module.key);
        const QString name = QCoreApplication::translate("SystemAddonsLibrary", module.name);
        auto entry = systemAddons.find(key);
        // Only a module that no list file named is added here, switched on; one that was listed
        // keeps its stored state.
        if (entry == systemAddons.end())
            entry = systemAddons.insert(key, SystemAddon { name, true });
        // The translation replaces the stored description, so the name follows the current
        // language.
        entry->name = name;
    }
}

bool SystemAddonsLibrary::SaveAddons() const
{
    const QString folder = QDir(Pr2App::GetStandardDirectory(6)).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    return WriteAddonsToCfg(QDir(folder).filePath(QStringLiteral("apps.cfg")));
}

void SystemAddonsLibrary::LoadAddonsFromJSON(const QJsonObject& json)
{
    AddonsLibrary::LoadAddonsFromJSON(json);
    const QJsonArray system = json.value(QStringLiteral("system")).toArray();
    for (const QJsonValue& value : system) {
        const QJsonObject entry = value.toObject();
        const QString key = entry.value(QStringLiteral("resource")).toString();
        // Creates the entry or overwrites it, so the last file read wins: "disabled" true in one
        // file and missing in a later one leaves the module on.
        SystemAddon& module = systemAddons[key];
        module.name = entry.value(QStringLiteral("description")).toString();
        module.on = !entry.value(QStringLiteral("disabled")).toBool(false);
    }
}

void SystemAddonsLibrary::WriteAddonsToJSON(QJsonObject& json) const
{
    AddonsLibrary::WriteAddonsToJSON(json);
    QJsonArray system;
    for (auto it = systemAddons.cbegin(); it != systemAddons.cend(); ++it) {
        QJsonObject entry;
        entry.insert(QStringLiteral("description"), it->name);
        // Stored inverted, as the loader expects: on is written as "disabled" false.
        entry.insert(QStringLiteral("disabled"), !it->on);
        entry.insert(QStringLiteral("resource"), it.key());
        system.append(entry);
    }
    json.insert(QStringLiteral("system"), system);
}

AddOnsUpdater* SystemAddonsLibrary::GetFilterUpdater()
{
    const QString folder = QDir(Pr2App::GetStandardDirectory(6)).absolutePath();
    QDir().mkpath(folder);
    return AddOnsUpdaterFactory::Create(AddOnsUpdaterFactory::AddOns, folder);
}
