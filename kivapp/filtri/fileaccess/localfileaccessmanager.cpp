/*
 * Keeps two independent sets of granted names, one for reading and one for writing. Granting,
 * withdrawing and checking turn a name into its key according to the mode chosen at construction,
 * so the forms compared agree.
 */
#include "kivapp/filtri/fileaccess/localfileaccessmanager.h"

#include <QDir>
#include <QFileInfo>

namespace JsScripts {

LocalFileAccessManager::LocalFileAccessManager(Names names, QObject* parent)
    : QObject(parent)
    , m_names(names)
{
}

void LocalFileAccessManager::allow(QSet<QString>& list, const QString& name, bool allowed) const
{
    if (name.isEmpty())
        return;
    // In canonical form what the dialog gave stands for the file it opens.
    const QString key
        = m_names == Names::Canonical && QDir::isAbsolutePath(name) ? canonicalName(name) : name;
    if (key.isEmpty())
        return;
    // In canonical mode a grant can be withdrawn through another spelling that leads to the same
    // file.
    if (allowed)
        list.insert(key);
    else
        list.remove(key);
}

// Callers may pass a name already returned by fileToOpen: resolving a canonical path again gives
// the same path while the links on disk stay unchanged.
bool LocalFileAccessManager::listed(const QSet<QString>& list, const QString& name) const
{
    const QString key = fileToOpen(name);
    return !key.isEmpty() && list.contains(key);
}

QString LocalFileAccessManager::fileToOpen(const QString& name) const
{
    return m_names == Names::Canonical ? canonicalName(name) : name;
}

QString LocalFileAccessManager::canonicalName(const QString& name)
{
    if (name.isEmpty())
        return QString();
    const QFileInfo info(name);
    // The system resolves the text as it stands: "link/.." is the parent of
    // the link's target, not the link's own folder.
    if (info.exists())
        return info.canonicalFilePath();
    // A link to nothing would make its target when written.
    if (info.isSymLink())
        return QString();
    // The file does not exist yet, so only its folder can be resolved: if "/tmp/link" leads to
    // "/data", "/tmp/link/new.txt" becomes "/data/new.txt". A last part that is empty, "." or ".."
    // names no file to create.
    const int slash = name.lastIndexOf(QLatin1Char('/'));
    const QString file = name.mid(slash + 1);
    if (file.isEmpty() || file == QLatin1String(".") || file == QLatin1String(".."))
        return QString();
    const QString folder = slash < 0 ? QStringLiteral(".")
        : slash == 0                 ? QStringLiteral("/")
                                     : name.left(slash);
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFolder.isEmpty() || !QFileInfo(canonicalFolder).isDir())
        return QString();
    return QDir(canonicalFolder).filePath(file);
}

void LocalFileAccessManager::allowReadFile(const QString& name, bool allowed)
{
    allow(m_read, name, allowed);
}

void LocalFileAccessManager::allowWriteFile(const QString& name, bool allowed)
{
    allow(m_write, name, allowed);
}

bool LocalFileAccessManager::isReadFileAllowed(const QString& name) const
{
    return listed(m_read, name);
}

bool LocalFileAccessManager::isWriteFileAllowed(const QString& name) const
{
    return listed(m_write, name);
}

// Either grant is enough here; neither set implies the other.
bool LocalFileAccessManager::isOpenFileAllowed(const QString& name) const
{
    return isWriteFileAllowed(name) || isReadFileAllowed(name);
}

} // namespace JsScripts
