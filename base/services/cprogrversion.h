#pragma once

#include "base/services/cprogrversionnum.h"

#include <QString>
#include <QStringList>

// The fixed facts of this build: names, captions, versions, file extensions,
// the organisation and build flags, and the rules for the higher of two
// program versions.
class CProgrVersion
{
public:
    // Which document features a file uses: 2 and 3 name newer feature sets,
    // 1 an ordinary document.
    using Compatibility = int;

    CProgrVersion() = delete;

    static QString GetAppName();
    // Also the application key of the settings store.
    static QString GetAppFullName();
    static QString GetClassNameMainWindow();
    static QString GetAppMainVersion();
    static QString GetAppLocalisedName();
    static QString GetAppLocalisedFullName();
    static QString GetCaptionName();
    static QString GetCaptionNameStampa();

    static CProgrVersionNum GetCurrentVersion();
    static QString GetCurrentVersionString();
    static QString GetCurrentVersionDisplay();
    static int GetCurrentVersionInt();
    static QString GetCurrentVersionExtension();
    static QString GetPackageString();
    static QString GetFileVersion(const QString& fileName);
    static QString GetSerialNumber();

    // The oldest program version that reads a file of the given kind.
    static QString GetVersionCompatibility(Compatibility kind);
    // The higher of the given version and the running one; the given text
    // comes back unchanged when it is not lower.
    static QString GetVersionMax(const QString& version);
    // The higher of two versions as passed; the second one when equal.
    static QString GetVersionMaxFileChanged(QString first, QString second);

    // Extensions without the dot.
    static QString GetFileExtention();
    static QString GetFileExtentionApps();
    static QString GetFileExtentionQuorlex();
    static QString GetFileExtentionAutoSave();
    static QString GetFileExtentionBak();
    static QStringList GetAllAcceptedExtensions();
    static QString GetLangFileFilter();

    static QString GetOrganizationName();
    static QString GetOrganizationDomain();
    static QString GetDefaultFont();
    static QString GetDefaultSystemFont();

    static bool IsBeta();
    static bool IsExperimental();
    static bool IsTestVersion();

    // Whether the version facts of the build agree with one another.
    static bool CheckNumbers();
};
