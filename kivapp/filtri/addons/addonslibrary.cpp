/*
 * Keeps a list of owned add-ons and, separately, a map from path to on/off state. The loaders turn
 * JSON lists or script folders into NewAddon and EnableAddon calls, the queries filter the list by
 * task, document type or properties, and the writers turn it back into JSON. The path is the key
 * everywhere: it prevents duplicates and joins an add-on to its state. Query results are borrowed
 * pointers, which RemoveAddon, UpdateAddon and ReleaseAddons leave dangling.
 */
#include "kivapp/filtri/addons/addonslibrary.h"

#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/services/cprogrversion.h"
#include "base/values/contcampo.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QResource>
#include <QSaveFile>
#include <QSet>

const char* const AddonsLibrary::VERSION = "1.0";

namespace {

const QString packageMount = QStringLiteral(":/temprcc");

// Skipping empty parts is not enough, since a part may hold only spaces: " a ; ;b" gives "a" and
// "b".
QStringList propertyNames(const QString& text)
{
    QStringList names;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

// A value below 1 in the entry is a wildcard for that half only. Group 0 with number 5 takes
// number 5 of any group; the type's own values are never wildcards.
bool acceptsType(const CartellaAppDes& entry, const CartellaAppDes& type)
{
    return entry == type || (entry.gruppo < 1 && entry.numero == type.numero)
        || (entry.numero < 1 && entry.gruppo == type.gruppo);
}

// The comparison is case-sensitive.
bool isPackageName(const QString& path)
{
    return path.endsWith(QStringLiteral(".rcc"))
        || path.endsWith(QLatin1Char('.') + CProgrVersion::GetFileExtentionApps());
}

} // namespace

AddonsLibrary::AddonsLibrary() = default;

AddonsLibrary::~AddonsLibrary()
{
    ReleaseAddons();
}

// The state is stored whether or not an add-on with that path is in the library.
void AddonsLibrary::EnableAddon(const QString& path, bool enabled)
{
    if (!path.isEmpty())
        enabledStates.insert(path, enabled);
}

// A path with no stored state counts as off.
bool AddonsLibrary::IsAddonEnabled(const QString& path) const
{
    return !path.isEmpty() && enabledStates.value(path, false);
}

// Looks the path up in the map directly, so an override of the path overload does not affect this
// one.
bool AddonsLibrary::IsAddonEnabled(IFilter* addon) const
{
    if (!addon)
        return false;
    const QString path = addon->GetFilterPath();
    return !path.isEmpty() && enabledStates.value(path, false);
}

ScriptFilter* AddonsLibrary::CreateScript(const QString& path, const QString& description)
{
    auto* script = new ScriptFilter(path);
    script->SetDescrizioneDefault(description);
    return script;
}

// Compares the text exactly: two spellings of the same file are two add-ons.
IFilter* AddonsLibrary::GetAddonByPath(const QString& path) const
{
    for (IFilter* addon : addons) {
        if (addon->GetFilterPath() == path)
            return addon;
    }
    return nullptr;
}

QList<IFilter*> AddonsLibrary::GetAddonsByTasks(IFilter::Tasks tasks) const
{
    // Asked first, so that all add-ons are returned whatever task each one reports.
    if (tasks.testFlag(IFilter::TASK_ALL))
        return addons;
    QList<IFilter*> result;
    for (IFilter* addon : addons) {
        if (tasks.testFlag(addon->GetTask()))
            result << addon;
    }
    return result;
}

QList<IFilter*> AddonsLibrary::GetEnabledAddonsByTasks(IFilter::Tasks tasks) const
{
    QList<IFilter*> result;
    for (IFilter* addon : GetAddonsByTasks(tasks)) {
        if (IsAddonEnabled(addon))
            result << addon;
    }
    return result;
}

QList<IFilter*> AddonsLibrary::GetAddonsByDocType(KivCartella* document) const
{
    QList<IFilter*> result;
    for (IFilter* addon : addons) {
        QList<CartellaAppDes> types;
        // The kind decides how the list is read. Add-ons that need no document always pass; those
        // with a list need an open document, and an empty list takes any document. Any other kind
        // is left out.
        const int kind = addon->GetDocType(types);
        if (kind == IFilter::DOCTYPE_NO_DOCUMENT) {
            result << addon;
        } else if (kind == IFilter::DOCTYPE_LIST && document) {
            const CartellaAppDes type = document->GetDatiBase().GetTipo();
            bool accepted = types.isEmpty();
            for (int i = 0; !accepted && i < types.size(); ++i)
                accepted = acceptsType(types.at(i), type);
            if (accepted)
                result << addon;
        }
    }
    return result;
}

QList<IFilter*> AddonsLibrary::GetAddonsByDocTypeAndProperties(KivCartella* document) const
{
    // Without a document nothing is available, so only add-ons that ask for no properties remain.
    const QStringList available
        = document ? propertyNames(document->GetDatiBase().proprietaAddons) : QStringList();
    QList<IFilter*> result;
    for (IFilter* addon : GetAddonsByDocType(document)) {
        bool fits = true;
        for (const QString& name :
            propertyNames(addon->GetParamValue(QStringLiteral("docproperties")))) {
            // Every property asked for must be present; a single missing one rules the add-on out.
            // With "a;b" asked and "a" available it does not fit.
            if (!available.contains(name)) {
                fits = false;
                break;
            }
        }
        if (fits)
            result << addon;
    }
    return result;
}

// Mounts the package, collects its valid scripts and unmounts it again. On false scripts is empty,
// but packagePath may already hold the path that was tried, so callers must look at the result
// first.
bool AddonsLibrary::GetPackage(
    const QString& path, QString& packagePath, QList<QPair<QString, ScriptFilter>>& scripts)
{
    scripts.clear();
    packagePath.clear();
    if (path.isEmpty())
        return false;
    // An existing path is taken as it stands, even a plain script; the name test further down then
    // refuses it.
    if (QFileInfo::exists(path)) {
        packagePath = path;
    } else {
        // A script in a folder of the package: the package ends at its extension.
        for (const QString& extension : QStringList { QStringLiteral(".rcc/"),
                 QLatin1Char('.') + CProgrVersion::GetFileExtentionApps() + QLatin1Char('/') }) {
            // For "/x/pack.rcc/sub/a.js" the extension starts at 7, and left(7 + 5 - 1) gives
            // "/x/pack.rcc": the -1 drops the slash. The first match is used, so the outermost
            // package is found.
            const int at = path.indexOf(extension);
            if (at > 0) {
                packagePath = path.left(at + extension.size() - 1);
                break;
            }
        }
        if (packagePath.isEmpty() && path.lastIndexOf(QLatin1Char('/')) > 0)
            packagePath = path.left(path.lastIndexOf(QLatin1Char('/')));
    }
    // A damaged package could crash the resource system, so it is checked first.
    if (!isPackageName(packagePath) || !ScriptFilter::IsValidResourcePackage(packagePath)
        || !QResource::registerResource(packagePath, packageMount))
        return false;
    // The search covers everything under the mount point, which is the same for each package. This
    // relies on the previous package having been unregistered.
    QDirIterator it(packageMount, { QStringLiteral("*.js") },
        QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        ScriptFilter script(file);
        // The pair's name swaps the mount point for the package: ":/temprcc/sub/a.js" becomes
        // "/x/pack.rcc/sub/a.js". The + 1 skips the slash after the mount point. The script object
        // itself was built from the mounted path.
        if (script.IsValid())
            scripts.append(qMakePair(
                packagePath + QLatin1Char('/') + file.mid(packageMount.size() + 1), script));
    }
    // Only after the loop, since the scripts are opened through the mount.
    QResource::unregisterResource(packagePath, packageMount);
    return true;
}

// Deletes the add-ons but leaves enabledStates alone, so a path loaded again has its old state
// until EnableAddon sets a new one.
void AddonsLibrary::ReleaseAddons()
{
    qDeleteAll(addons);
    addons.clear();
}

QJsonObject AddonsLibrary::readListFile(const QString& fileName)
{
    // Type and size are checked before opening, so a folder or an oversized file is never read.
    // Failures all end in an empty object, which LoadAddonsFromJSON treats as a list without
    // add-ons.
    const QFileInfo info(fileName);
    if (!info.isFile() || info.size() > MaxListFileSize)
        return QJsonObject();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential())
        return QJsonObject();
    // Read by its size: a buffer of the cap would be allocated whole.
    return QJsonDocument::fromJson(file.read(qMin(info.size(), MaxListFileSize))).object();
}

void AddonsLibrary::LoadAddonsFromCfg(const ContCampo& files)
{
    if (files.isEmpty())
        return;
    const int last = files.QueryMaxNcdUsed();
    // Field numbers start at 1 and may have gaps, which are skipped. The order counts, because a
    // later file can change the state set by an earlier one.
    for (int ncd = 1; ncd <= last; ++ncd) {
        const QString fileName = files.CampoDatiGetString(ncd);
        if (!fileName.isEmpty())
            LoadAddonsFromJSON(readListFile(fileName));
    }
}

void AddonsLibrary::LoadAddonsFromJSON(const QJsonObject& json)
{
    const QJsonArray apps = json.value(QStringLiteral("apps")).toArray();
    for (const QJsonValue& value : apps) {
        const QJsonObject entry = value.toObject();
        const QString path = entry.value(QStringLiteral("filterpath")).toString();
        if (path.isEmpty())
            continue;
        // A missing "disabled" means the add-on is on.
        const bool disabled = entry.value(QStringLiteral("disabled")).toBool(false);
        // For a path already known only the state is updated; the first description and uri stay.
        // If one file lists it as enabled and a later one as disabled, the library holds one
        // add-on, switched off.
        if (!GetAddonByPath(path))
            NewAddon(path, entry.value(QStringLiteral("description")).toString(),
                entry.value(QStringLiteral("uri")).toString());
        EnableAddon(path, !disabled);
    }
}

void AddonsLibrary::LoadAddonsFromDir(const QString& folder)
{
    ContCampo files;
    TipoFile::GetFileList(folder, QStringLiteral("*.js"), files, true);
    const int last = files.QueryMaxNcdUsed();
    for (int ncd = 1; ncd <= last; ++ncd) {
        const QString path = files.CampoDatiGetString(ncd);
        // Known scripts are passed over before EnableAddon, so scanning a folder cannot switch off
        // an add-on that a list has enabled.
        if (path.isEmpty() || GetAddonByPath(path))
            continue;
        NewAddon(path, QString(), QStringLiteral("file:///") + path);
        EnableAddon(path, false);
    }
}

IFilter* AddonsLibrary::NewAddon(
    const QString& path, const QString& description, const QString& uri)
{
    // Keeps paths unique. The existing add-on comes back unchanged, and the new description and
    // uri are ignored.
    if (IFilter* existing = GetAddonByPath(path))
        return existing;
    ScriptFilter* script = CreateScript(path, description);
    if (!uri.isEmpty())
        script->SetUri(uri);
    addons.append(script);
    return script;
}

bool AddonsLibrary::RemoveAddon(const QString& path)
{
    IFilter* addon = GetAddonByPath(path);
    if (!addon)
        return false;
    // Taken out of the list before it is deleted, so the list never holds a dead pointer. The
    // state goes too, unlike in ReleaseAddons.
    addons.removeOne(addon);
    enabledStates.remove(path);
    delete addon;
    return true;
}

IFilter* AddonsLibrary::UpdateAddon(
    const QString& path, const QString& description, const QString& uri)
{
    // Read first, because RemoveAddon erases the state. The removal is needed as well: with the
    // old add-on still listed, NewAddon would return it instead of building a new one. An unknown
    // path is simply added, switched off.
    const bool enabled = IsAddonEnabled(path);
    RemoveAddon(path);
    IFilter* addon = NewAddon(path, description, uri);
    if (addon)
        EnableAddon(path, enabled);
    return addon;
}

// Replaces "version" and "apps" in the given object and leaves its other keys, so a caller can add
// its own before or after.
void AddonsLibrary::WriteAddonsToJSON(QJsonObject& json) const
{
    json.insert(QStringLiteral("version"), QString::fromLatin1(VERSION));
    QJsonArray apps;
    for (IFilter* addon : addons) {
        QJsonObject entry;
        const QString path = addon->GetFilterPath();
        entry.insert(QStringLiteral("description"), addon->GetDescrizione());
        // Stored inverted, the way LoadAddonsFromJSON reads it back. Of the keys written here,
        // that loader ignores "pubdate" and "task".
        entry.insert(QStringLiteral("disabled"), !IsAddonEnabled(path));
        entry.insert(QStringLiteral("filterpath"), path);
        entry.insert(QStringLiteral("pubdate"), addon->GetParamValue(QStringLiteral("pubdate")));
        entry.insert(QStringLiteral("task"), IFilter::TaskToString(addon->GetTask()));
        // Only script add-ons carry a uri; for others the key is absent and reads back as an empty
        // text.
        if (auto* script = dynamic_cast<ScriptFilter*>(addon))
            entry.insert(QStringLiteral("uri"), script->GetUri());
        apps.append(entry);
    }
    json.insert(QStringLiteral("apps"), apps);
}

bool AddonsLibrary::WriteAddonsToCfg(const QString& fileName) const
{
    QJsonObject json;
    WriteAddonsToJSON(json);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = QJsonDocument(json).toJson();
    // A short write skips commit, and QSaveFile then discards its temporary file instead of
    // replacing the target.
    return file.write(bytes) == bytes.size() && file.commit();
}

bool AddonsLibrary::AcceptsDocType(const CartellaAppDes& entry, const CartellaAppDes& type)
{
    return acceptsType(entry, type);
}

QStringList AddonsLibrary::PropertyNames(const QString& text)
{
    return propertyNames(text);
}
