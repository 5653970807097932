#include "base/services/appresources.h"

#include "base/services/cprogrversion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QSettings>
#include <QSize>
#include <QStandardPaths>

namespace {

const int kIconSizes[] = { 16, 24, 32, 64, 128, 256, 512 };

QString withSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

QString programFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).absolutePath();
}

// Programs are installed as a plain folder here, so the resources sit beside
// the executable.
QString resourcesFolder()
{
    return programFolder();
}

QHash<int, QString>& foldersForTest()
{
    static QHash<int, QString> folders;
    return folders;
}

QString userDataFolder()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QLatin1Char('/') + CProgrVersion::GetAppMainVersion();
    QDir().mkpath(path);
    return QDir(path).absolutePath();
}

// Beside the system-wide settings file, under the names the application object
// gives Qt, one folder per program version.
QString systemSettingsFolder()
{
    const QString organization = CProgrVersion::GetOrganizationName();
    const QString application = CProgrVersion::GetAppName();
    const QSettings settings(
        QSettings::IniFormat, QSettings::SystemScope, organization, application);
    QString folder = QFileInfo(settings.fileName()).absolutePath();
    if (!folder.contains(organization, Qt::CaseSensitive))
        folder += QLatin1Char('/') + organization;
    if (!folder.endsWith(application, Qt::CaseSensitive))
        folder += QLatin1Char('/') + application;
    return folder + QLatin1Char('/') + CProgrVersion::GetAppMainVersion();
}

QString madeFolder(const QString& path)
{
    QDir().mkpath(path);
    return withSlash(path);
}

} // namespace

void AppResources::SetStandardDirectoryForTest(int id, const QString& folder)
{
    if (folder.isEmpty())
        foldersForTest().remove(id);
    else
        foldersForTest().insert(id, withSlash(folder));
}

QString AppResources::GetStandardDirectory(int id)
{
    const QChar slash = QLatin1Char('/');
    const auto forTest = foldersForTest().constFind(id);
    if (forTest != foldersForTest().constEnd())
        return *forTest;
    switch (id) {
    case 0:
        return withSlash(programFolder());
    case 1:
        return resourcesFolder();
    case 2:
        return resourcesFolder() + slash + QLatin1String("Examples/");
    case 3:
        return resourcesFolder() + slash + QLatin1String("Doc/");
    case 4:
        return withSlash(resourcesFolder() + slash + QLatin1String("Apps"));
    case 5:
        return withSlash(systemSettingsFolder() + slash + QLatin1String("Apps"));
    case 6:
        return withSlash(userDataFolder() + slash + QLatin1String("Apps"));
    case 7:
        return withSlash(resourcesFolder() + slash + QLatin1String("Filters"));
    case 8:
        return withSlash(systemSettingsFolder() + slash + QLatin1String("Filters"));
    case 9:
        return withSlash(userDataFolder() + slash + QLatin1String("Filters"));
    case 10:
        return resourcesFolder() + slash + QLatin1String("Fonts/");
    case 11:
        return resourcesFolder() + slash + QLatin1String("WWW/");
    case 12:
        return withSlash(userDataFolder() + slash + QLatin1String("WWW"));
    case 13:
        return resourcesFolder() + slash + QLatin1String("Lang/");
    case 15:
        return madeFolder(QDir(userDataFolder() + slash + QLatin1String("Portal")).absolutePath());
    case 16:
    case 17:
        return madeFolder(userDataFolder());
    case 18:
        return withSlash(userDataFolder() + slash + QLatin1String("Log"));
    case 19:
    case 20:
        return withSlash(systemSettingsFolder());
    case 21:
        return withSlash(QDir::tempPath());
    case 22:
        return withSlash(QDir::cleanPath(programFolder() + QLatin1String("/../..")));
    case 23:
        return withSlash(QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation));
    case 24:
        return resourcesFolder() + slash + QLatin1String("Invoices/");
    default:
        return QString(slash);
    }
}

QIcon AppResources::GetActionIcons(QLatin1String name)
{
    const QString base = QString(ICON_RESOURCE_PATH) + name;
    QIcon icon;
    for (const int size : kIconSizes) {
        const QString file
            = base + QLatin1Char('_') + QString::number(size) + QLatin1String(".png");
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    const QString unsized = base + QLatin1String(".png");
    if (QFile::exists(unsized))
        icon.addFile(unsized);
    return icon;
}
