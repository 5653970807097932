/*
 * Decides by path text alone whether a program folder lies under one of the known installation
 * roots.
 */
#include "platform/applicationfolders.h"

#include <QDir>

QStringList ApplicationFolders::standardApplicationFolders()
{
    return { QStringLiteral("/usr/bin"), QStringLiteral("/usr/local/bin"), QStringLiteral("/opt"),
        QStringLiteral("/usr/lib"), QDir::home().absoluteFilePath(QStringLiteral(".local/bin")),
        QDir::home().absoluteFilePath(QStringLiteral("Applications")),
        QStringLiteral(KIVARA_BUILD_FOLDER) };
}

bool ApplicationFolders::isInApplicationsFolder(const QString& programFolder)
{
    // The slash added on both sides keeps "/optical" from matching "/opt", while "/opt" itself
    // still matches.
    const QString folder = QDir::cleanPath(programFolder) + QLatin1Char('/');
    for (const QString& root : standardApplicationFolders()) {
        if (folder.startsWith(QDir::cleanPath(root) + QLatin1Char('/'), Qt::CaseInsensitive))
            return true;
    }
    return false;
}
