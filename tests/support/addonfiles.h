#pragma once

#include "base/app/pr2app.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPair>
#include <QProcess>
#include <QStringList>

// Add-on files written by the tests: scripts from header attributes and a
// body, packages compiled with the resource compiler, and the user's Apps
// and Filters folders of the temporary home emptied around a test.
namespace addonfiles {

inline bool write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// "// @name = value" lines, then the body.
inline QByteArray script(
    const QList<QPair<QString, QString>>& attributes, const QString& body = QString())
{
    QString text;
    for (const auto& attribute : attributes)
        text += QStringLiteral("// @%1 = %2\n").arg(attribute.first, attribute.second);
    return (text + body).toUtf8();
}

inline bool writeScript(const QString& path, const QString& id, const QString& description,
    const QList<QPair<QString, QString>>& more = {}, const QString& body = QString())
{
    QList<QPair<QString, QString>> attributes { { QStringLiteral("id"), id },
        { QStringLiteral("description"), description } };
    attributes += more;
    return write(path, script(attributes, body));
}

inline QString resourceCompiler()
{
    const QStringList candidates {
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("rcc")),
        QDir(QLibraryInfo::location(QLibraryInfo::BinariesPath))
            .absoluteFilePath(QStringLiteral("rcc"))
    };
    for (const QString& candidate : candidates) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return candidate;
    }
    return QString();
}

// The files (name inside, content) compiled into `output`; false on failure.
inline bool compilePackage(const QString& output, const QList<QPair<QString, QByteArray>>& files)
{
    const QString source = output + QStringLiteral(".src");
    QByteArray qrc = "<RCC><qresource prefix=\"/\">";
    for (const auto& file : files) {
        if (!write(QDir(source).filePath(file.first), file.second))
            return false;
        qrc += "<file>" + file.first.toUtf8() + "</file>";
    }
    qrc += "</qresource></RCC>";
    const QString qrcPath = QDir(source).filePath(QStringLiteral("package.qrc"));
    if (!write(qrcPath, qrc))
        return false;
    QProcess rcc;
    rcc.setWorkingDirectory(source);
    rcc.start(
        resourceCompiler(), { QStringLiteral("--binary"), qrcPath, QStringLiteral("-o"), output });
    const bool ok = rcc.waitForFinished(30000) && rcc.exitCode() == 0;
    QDir(source).removeRecursively();
    return ok;
}

inline QString userApps()
{
    return Pr2App::GetStandardDirectory(6);
}

inline QString userFilters()
{
    return Pr2App::GetStandardDirectory(9);
}

// Empties the user's add-on folders now and again when it goes.
class CleanAddonFolders
{
public:
    CleanAddonFolders() { clean(); }
    ~CleanAddonFolders() { clean(); }
    CleanAddonFolders(const CleanAddonFolders&) = delete;
    CleanAddonFolders& operator=(const CleanAddonFolders&) = delete;

private:
    static void clean()
    {
        QDir(userApps()).removeRecursively();
        QDir(userFilters()).removeRecursively();
    }
};

} // namespace addonfiles
