// File-name, folder and backup operations of the file object.
#include "base/storage/tipofile.h"

#include "base/app/cprogrversion.h"
#include "base/tables/contcampo.h"
#include "system/cstringtesto.h"
#include "system/csystem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Numbering goes on from the highest number already in the list, so entries the caller put there
// stay and each folder of a recursive walk adds behind the one before.
void appendEntries(const QFileInfoList& entries, ContCampo& list)
{
    int ncd = list.QueryMaxNcdUsed();
    for (const QFileInfo& entry : entries)
        list.CampoDatiSet(++ncd, entry.absoluteFilePath());
}

// The pattern is matched against folder names too when the filter is QDir::Dirs. Hidden entries
// are left out because QDir::Hidden is not asked for, and a folder that does not exist gives an
// empty list.
QFileInfoList listFolder(const QString& folder, const QString& pattern, QDir::Filters filters)
{
    QDir dir(folder);
    dir.setNameFilters({ pattern });
    dir.setFilter(filters | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    return dir.entryInfoList();
}

void listFilesRecursive(
    const QString& folder, const QString& pattern, ContCampo& list, QSet<QString>& visited)
{
    // Links to folders are followed; a link that leads back into the walk
    // would never end, so each real folder is listed once.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // The canonical path is empty when the folder does not exist or a link points nowhere; such a
    // branch ends here without an error.
    if (canonical.isEmpty() || visited.contains(canonical))
        return;
    // Marked before the descent, so that a link further down that leads back here is already
    // recognised.
    visited.insert(canonical);
    appendEntries(listFolder(folder, pattern, QDir::Files), list);
    // Subfolders are walked whatever their name; the caller's pattern selects files only.
    for (const QFileInfo& sub : listFolder(folder, QStringLiteral("*"), QDir::Dirs))
        listFilesRecursive(sub.absoluteFilePath(), pattern, list, visited);
}

} // namespace

// Shortens a name for display by keeping its first three characters and as much of the end as
// fits. With a limit of 20, "C:\Data\Archive\Old\books.ac2" loses "Data\" and "Archive\" and
// becomes "C:\...Old\books.ac2", 19 characters. The result is no longer a usable path.
QString TipoFile::AccorciaFileName(QString name, int maxLength)
{
    QString home = CSystem::GetHomePath();
    if (!home.isEmpty()) {
        // Only a home path written with backslashes gets a closing one, so that the separator is
        // removed together with it.
        if (home.contains(QLatin1Char('\\')) && !home.endsWith(QLatin1Char('\\')))
            home += QLatin1Char('\\');
        name = CStringTesto::replaceFirstOccurence(name, home, QString());
    }
    if (maxLength <= 0)
        return name;
    // Limits from 1 to 9 are raised to 20, since the head and the dots alone take 6 characters.
    // Zero or less has already returned the name without shortening.
    if (maxLength < 10)
        maxLength = 20;
    if (name.size() <= maxLength)
        return name;
    const QString head = name.left(3);
    QString rest = name.mid(3);
    while (rest.size() > maxLength - 6) {
        const int slash = rest.indexOf(QLatin1Char('\\'));
        // Whole leading folders go first; once no backslash is left, single characters go. Each
        // round removes at least one character, so the loop ends.
        rest = rest.mid(slash >= 0 ? slash + 1 : 1);
    }
    return head + QStringLiteral("...") + rest;
}

// A name that is already absolute ignores the folder, as QFileInfo does when it joins the two.
QString TipoFile::AggiungiPath(QString name, QString folder)
{
    if (folder.isEmpty())
        return QFileInfo(name).filePath();
    return QFileInfo(QDir(folder), name).filePath();
}

// Unlike AggiungiPath, the name's own folder is dropped: "old/a.txt" moved to "new" gives
// "new/a.txt".
QString TipoFile::CambiaPath(QString name, QString folder)
{
    if (folder.isEmpty())
        return QFileInfo(name).filePath();
    return QFileInfo(QDir(folder), QFileInfo(name).fileName()).filePath();
}

// Changes the name in place. The extension is passed without its dot and replaces only what
// follows the last one: "a.b.ac2" with "bak" becomes "a.b.bak". A name without a dot gets the
// extension added.
bool TipoFile::CambiaEstensione(QString& name, QString extension)
{
    name = GetNomeFileCompleto(name);
    if (name.isEmpty())
        return false;
    QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() == 1)
        parts.append(extension);
    else
        parts.last() = extension;
    name = parts.join(QLatin1Char('.'));
    return true;
}

QString TipoFile::GetNomeFileCompleto(QString name)
{
    if (name.isEmpty())
        return QString();
    return QFileInfo(name).filePath();
}

// Resolves a name against the folder of another file, not against a folder: base "/data/books.ac2"
// and "img/a.png" give "/data/img/a.png". Plain joining works because EstraiPath ends its result
// with a slash.
QString TipoFile::GetNomeFileCompleto(QString baseFile, QString name)
{
    const QString trimmed = name.trimmed();
    const QString folder = EstraiPath(trimmed);
    // A name that is already absolute stays as it is: joining it to the base
    // folder would name a file that does not exist.
    if (folder.contains(QLatin1Char(':')) || trimmed.startsWith(QLatin1String("\\\\"))
        || QDir::isAbsolutePath(trimmed))
        return trimmed;
    const QString baseFolder = EstraiPath(baseFile);
    if (!baseFolder.isEmpty())
        return baseFolder + trimmed;
    return GetNomeFileCompleto(trimmed);
}

// The reverse of the two-argument GetNomeFileCompleto. The closing slash from EstraiPath keeps
// "/data/" from matching "/database/". A name outside the base folder comes back unchanged; no
// ".." steps are made.
QString TipoFile::GetNomeFileRelativo(QString baseFile, QString name)
{
    const QString baseFolder = EstraiPath(baseFile);
    const QString nameFolder = EstraiPath(name);
    if (baseFolder.isEmpty() || !nameFolder.startsWith(baseFolder))
        return name;
    return nameFolder.mid(baseFolder.size()) + QFileInfo(name).fileName();
}

// Case is ignored in the comparison, unlike in GetNomeFileRelativo. A name that does not lie in
// the folder is returned whole, though with its separators already converted.
QString TipoFile::RimuoviPath(QString name, QString folder)
{
    name = QDir::fromNativeSeparators(name);
    folder = QDir::fromNativeSeparators(folder);
    if (folder.isEmpty() || !name.startsWith(folder, Qt::CaseInsensitive))
        return name;
    // The folder must end at a separator of the name: "C:/Temp" is not a
    // folder of "C:/Temporary/books.ac2".
    if (!folder.endsWith(QLatin1Char('/')) && name.size() > folder.size()
        && name.at(folder.size()) != QLatin1Char('/'))
        return name;
    // Slashes are stripped at both ends, so the result is relative whether or not the folder was
    // given with a closing slash. A name equal to the folder leaves an empty text.
    QString rest = name.mid(folder.size());
    int start = 0;
    while (start < rest.size() && rest.at(start) == QLatin1Char('/'))
        ++start;
    int end = rest.size();
    while (end > start && rest.at(end - 1) == QLatin1Char('/'))
        --end;
    return rest.mid(start, end - start);
}

// Returns the folder with a closing slash, ready for a file name to be appended, or an empty text
// when the name has no folder: "/data/a.txt" gives "/data/", "a.txt" gives nothing. The root
// already ends in a slash and gets no second one.
QString TipoFile::EstraiPath(QString name)
{
    if (name.isEmpty())
        return QString();
    QString folder = QFileInfo(name).path();
    if (folder == QLatin1String("."))
        return QString();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString TipoFile::EstraiFileName(QString name, bool withoutExtension)
{
    if (name.isEmpty())
        return QString();
    const QFileInfo info(name);
    return withoutExtension ? info.completeBaseName() : info.fileName();
}

// Takes everything after the first dot of the file name: "a.tar.gz" gives "tar.gz". EstraiFileName
// without extension cuts at the last dot and gives "a.tar", so the two results need not add up to
// the name.
QString TipoFile::EstraiEstensione(QString name)
{
    name = GetNomeFileCompleto(name);
    if (name.isEmpty())
        return QStringLiteral("");
    return QFileInfo(name).completeSuffix();
}

// Each character is exchanged for exactly one other, so the length stays the same: "a/b:c" becomes
// "a-b c".
QString TipoFile::PulisciPerFileName(const QString& text)
{
    static const struct
    {
        char from;
        char to;
    } replacements[] = { { '/', '-' }, { '\\', ' ' }, { ':', ' ' }, { '*', ' ' }, { '?', ' ' },
        { '"', '\'' }, { '<', ' ' }, { '>', ' ' }, { '|', ' ' } };
    QString result = text;
    for (const auto& r : replacements)
        result.replace(QLatin1Char(r.from), QLatin1Char(r.to));
    return result;
}

// True for folders as well as files; CreateDirTree relies on that to skip levels already present.
bool TipoFile::Exists(QString name)
{
    name = GetNomeFileCompleto(name);
    return !name.isEmpty() && QFileInfo::exists(name);
}

// Zero means a missing file as well as an empty one; ask Exists to tell them apart.
qint64 TipoFile::GetFileSize(QString name)
{
    if (!Exists(name))
        return 0;
    return QFileInfo(GetNomeFileCompleto(name)).size();
}

// The fixed-width form, from year down to second, lets two times be compared as plain text.
QString TipoFile::GetFileTime(QString name)
{
    if (!Exists(name))
        return QString();
    return QFileInfo(GetNomeFileCompleto(name))
        .lastModified()
        .toString(QStringLiteral("yyyyMMddhhmmss"));
}

// A file that is already gone counts as removed, so false means that the deletion itself failed.
bool TipoFile::Remove(QString name)
{
    if (name.isEmpty() || !Exists(name))
        return true;
    return QFile::remove(name);
}

bool TipoFile::Delete(QString name)
{
    return Remove(name);
}

// QFile::rename refuses to replace an existing target. CreaCopiaBackupStep2 needs the replacement
// and therefore calls std::rename.
bool TipoFile::Rename(QString oldName, QString newName)
{
    return QFile::rename(oldName, newName);
}

bool TipoFile::ChDir(QString folder)
{
    if (folder.isEmpty())
        return false;
    return QDir::setCurrent(folder);
}

QString TipoFile::GetCwd()
{
    return QDir::currentPath();
}

// An existing folder is a success, and only one level is created: the parent must exist.
// CreateDirTree builds the levels in between.
bool TipoFile::CreateDir(QString folder)
{
    if (folder.isEmpty())
        return false;
    if (QFileInfo(folder).isDir())
        return true;
    return QDir().mkdir(folder);
}

bool TipoFile::CreateDirTree(QString folder)
{
    if (folder.isEmpty())
        return false;
    // Both separators end a level: "/" is the separator of this platform,
    // and names written with backslashes still come from older settings.
    QString gathered;
    // For "a/b/c" the levels tried are "a/", "a/b/" and "a/b/c", each parent before its child.
    // Levels made before a failure are left in place.
    for (int i = 0; i < folder.size(); ++i) {
        const QChar c = folder.at(i);
        gathered += c;
        const bool levelEnd
            = c == QLatin1Char('\\') || c == QLatin1Char('/') || i == folder.size() - 1;
        if (levelEnd && !Exists(gathered) && !CreateDir(gathered))
            return false;
    }
    return true;
}

QString TipoFile::GetTempPath()
{
    return QDir::tempPath();
}

// QTemporaryFile adds a unique ending to the prefix. The caller owns the empty file and must
// delete it; an empty result means that it could not be created.
QString TipoFile::getTempFileName(QString folder, QString prefix)
{
    if (prefix.isEmpty())
        prefix = QStringLiteral("kivtemp");
    // The file is created exclusively and left in place, so that no other
    // process can take the name between this call and the caller's use.
    QTemporaryFile file(QDir(folder).absoluteFilePath(prefix));
    file.setAutoRemove(false);
    if (!file.open())
        return QString();
    return file.fileName();
}

bool TipoFile::GetDirList(QString folder, QString pattern, ContCampo& list)
{
    appendEntries(listFolder(folder, pattern, QDir::Dirs), list);
    return true;
}

// The result is true even when nothing matches or the folder is missing, so callers must look at
// the list.
bool TipoFile::GetFileList(QString folder, QString pattern, ContCampo& list, bool recursive)
{
    if (!recursive) {
        appendEntries(listFolder(folder, pattern, QDir::Files), list);
        return true;
    }
    QSet<QString> visited;
    listFilesRecursive(folder, pattern, list, visited);
    return true;
}

QString TipoFile::NomeCopiaBackupInCorso(const QString& file)
{
    return file + QLatin1Char('.') + CProgrVersion::GetFileExtentionBak() + QStringLiteral(".new");
}

QString TipoFile::NomeFileInScrittura(const QString& file)
{
    return file + QStringLiteral(".saving");
}

// First half of a backup, to be called before the save: it puts the present content under a
// temporary name and leaves the previous backup alone. CreaCopiaBackupStep2 then turns that name
// into the backup.
QString TipoFile::CreaCopiaBackupStep1(const QString& file)
{
    // A missing file gives a non-null string, while the failures below give a null one, so
    // isNull() tells a failed backup from nothing to back up.
    if (file.isEmpty() || !Exists(file))
        return QStringLiteral("");
    if (IsProtected(file))
        return QString();
    const QString copia = NomeCopiaBackupInCorso(file);
    // A copy left by a save that did not finish is replaced.
    QFile::remove(copia);
    // The save writes a new file and renames it over the old one, so the old
    // content stays whole under a second link and needs no copy.
    // A link is followed: the backup keeps the content, not the link.
    if (::linkat(AT_FDCWD, QFile::encodeName(file).constData(), AT_FDCWD,
            QFile::encodeName(copia).constData(), AT_SYMLINK_FOLLOW)
        == 0)
        return copia;
    // Reached when no link could be made, for instance on a file system without hard links; the
    // content is then copied.
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    QFile copy(copia);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return QString();
    // A partial copy must not remain, or it could later be taken for a whole one.
    const auto fallita = [&copy] {
        copy.remove();
        return QString();
    };
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = source.read(buffer, sizeof buffer);
        if (n < 0)
            return fallita();
        if (n == 0)
            break;
        if (copy.write(buffer, n) != n)
            return fallita();
    }
    // Buffered data may fail only when it reaches the file, so success is reported after the flush
    // and not after the last write.
    if (!copy.flush())
        return fallita();
    copy.setPermissions(source.permissions());
    return copia;
}

// Second half, for use once the new file is in place. It expects the name returned by step 1; an
// empty one, from a failure or from nothing to back up, leaves the old backup untouched.
void TipoFile::CreaCopiaBackupStep2(const QString& copy, const QString& file)
{
    if (copy.isEmpty() || !Exists(copy))
        return;
    const QString backup = file + QLatin1Char('.') + CProgrVersion::GetFileExtentionBak();
    // One rename that replaces the old backup: there is no moment in which
    // neither backup exists.
    if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(backup).constData())
        == 0)
        SincronizzaCartella(QFileInfo(backup).absolutePath());
}

bool TipoFile::Exists() const
{
    return Exists(fileName);
}

QString TipoFile::GetNomeFileCompleto() const
{
    return GetNomeFileCompleto(fileName);
}

bool TipoFile::SetNomeFile(const QString& name)
{
    // The name cannot change while a device is set, so fileName keeps naming the file being read
    // or written.
    if (readDevice || writeDevice)
        return false;
    fileName = name;
    return true;
}
