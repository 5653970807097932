// The add-ons the program knows, each with an on/off state kept by path,
// read from and written to the list files (JSON: "apps", "version", and in
// "apps.cfg" the built-in modules under "system"). Libraries are short-lived:
// build one, ask it, destroy it; an add-on pointer dies with the next
// reload. Add-ons are told apart by their path exactly as given. GUI thread.
#pragma once

#include "kivapp/filtri/scriptobjects/scriptfilter.h"

#include <QFlags>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

class CartellaAppDes;
class ContCampo;
class KivCartella;

class AddonsLibrary
{
public:
    static const char* const VERSION;
    // Larger list files are not read.
    static constexpr qint64 MaxListFileSize = 10 * 1024 * 1024;

    AddonsLibrary();
    virtual ~AddonsLibrary();
    AddonsLibrary(const AddonsLibrary&) = delete;
    AddonsLibrary& operator=(const AddonsLibrary&) = delete;

    virtual void EnableAddon(const QString& path, bool enabled);
    virtual bool IsAddonEnabled(const QString& path) const;
    virtual bool IsAddonEnabled(IFilter* addon) const;
    virtual void LoadAddons() { }
    virtual bool SaveAddons() const { return false; }
    virtual void LoadAddonsFromJSON(const QJsonObject& json);
    // Replaces the file whole: a failed write keeps the previous list.
    virtual bool WriteAddonsToCfg(const QString& fileName) const;
    virtual void WriteAddonsToJSON(QJsonObject& json) const;

    // Whether an accepted document type of an add-on takes a document's type:
    // equal, or a group below 1 with the same number, or a number below 1
    // with the same group.
    static bool AcceptsDocType(const CartellaAppDes& entry, const CartellaAppDes& type);
    // The names of a ";"-separated property text, trimmed, blanks dropped.
    static QStringList PropertyNames(const QString& text);

    // Owned by the caller; in no library.
    static ScriptFilter* CreateScript(const QString& path, const QString& description);

    IFilter* GetAddonByPath(const QString& path) const;
    QList<IFilter*> GetAddons() const { return addons; }
    QList<IFilter*> GetAddonsByTasks(IFilter::Tasks tasks) const;
    QList<IFilter*> GetEnabledAddonsByTasks(IFilter::Tasks tasks) const;
    // Without a document only the add-ons that run without one.
    QList<IFilter*> GetAddonsByDocType(KivCartella* document) const;
    QList<IFilter*> GetAddonsByDocTypeAndProperties(KivCartella* document) const;
    // The valid scripts of a package, given the package or a script in it;
    // each named by the package path, "/" and its path inside.
    static bool GetPackage(const QString& path, QString& packagePath,
        QList<QPair<QString, ScriptFilter>>& scripts);

    void ReleaseAddons();
    // The list files named by the fields, in field order.
    void LoadAddonsFromCfg(const ContCampo& files);
    // Script files of the folder tree that the library lacks, switched off.
    void LoadAddonsFromDir(const QString& folder);
    IFilter* NewAddon(const QString& path, const QString& description, const QString& uri);
    bool RemoveAddon(const QString& path);
    // Reads the file again into a new add-on at the end, keeping its state.
    IFilter* UpdateAddon(const QString& path, const QString& description, const QString& uri);

protected:
    // The object of a list file; empty when it is missing, too large or no
    // JSON object.
    static QJsonObject readListFile(const QString& fileName);

private:
    QList<IFilter*> addons;
    QMap<QString, bool> enabledStates;
};
