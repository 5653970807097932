// File-name, folder and backup operations of the file object.
#include "base/files/tipofile.h"

#include "base/files/diskcalls.h"
#include "base/services/cprogrversion.h"
#include "base/values/contcampo.h"
#include "system/cstringtesto.h"
#include "system/csystem.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString trPaths(const char* text)
{
    return QCoreApplication::translate("TipoFile", text);
}

constexpr int kTentativiNomeCopia = 100;

// The name the save writes into, a dot and six letters or digits: a name
// only a save makes, so that the next save can remove what a killed one
// left (a file's name with six characters alone may be the user's own).
QString nomeCopiaBackup(const QString& file)
{
    static const char caratteri[]
        = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString nome = TipoFile::NomeFileInScrittura(file) + QLatin1Char('.');
    for (int i = 0; i < 6; ++i)
        nome += QLatin1Char(caratteri[QRandomGenerator::global()->bounded(62)]);
    return nome;
}

void appendEntries(const QFileInfoList& entries, ContCampo& list)
{
    int ncd = list.QueryMaxNcdUsed();
    for (const QFileInfo& entry : entries)
        list.CampoDatiSet(++ncd, entry.absoluteFilePath());
}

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
    if (canonical.isEmpty() || visited.contains(canonical))
        return;
    visited.insert(canonical);
    appendEntries(listFolder(folder, pattern, QDir::Files), list);
    for (const QFileInfo& sub : listFolder(folder, QStringLiteral("*"), QDir::Dirs))
        listFilesRecursive(sub.absoluteFilePath(), pattern, list, visited);
}

} // namespace

QString TipoFile::AccorciaFileName(QString name, int maxLength)
{
    QString home = CSystem::GetHomePath();
    if (!home.isEmpty()) {
        if (home.contains(QLatin1Char('\\')) && !home.endsWith(QLatin1Char('\\')))
            home += QLatin1Char('\\');
        name = CStringTesto::replaceFirstOccurence(name, home, QString());
    }
    if (maxLength <= 0)
        return name;
    if (maxLength < 10)
        maxLength = 20;
    if (name.size() <= maxLength)
        return name;
    const QString head = name.left(3);
    QString rest = name.mid(3);
    while (rest.size() > maxLength - 6) {
        const int slash = rest.indexOf(QLatin1Char('\\'));
        rest = rest.mid(slash >= 0 ? slash + 1 : 1);
    }
    return head + QStringLiteral("...") + rest;
}

QString TipoFile::AggiungiPath(QString name, QString folder)
{
    if (folder.isEmpty())
        return QFileInfo(name).filePath();
    return QFileInfo(QDir(folder), name).filePath();
}

QString TipoFile::CambiaPath(QString name, QString folder)
{
    if (folder.isEmpty())
        return QFileInfo(name).filePath();
    return QFileInfo(QDir(folder), QFileInfo(name).fileName()).filePath();
}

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

QString TipoFile::GetNomeFileRelativo(QString baseFile, QString name)
{
    const QString baseFolder = EstraiPath(baseFile);
    const QString nameFolder = EstraiPath(name);
    if (baseFolder.isEmpty() || !nameFolder.startsWith(baseFolder))
        return name;
    return nameFolder.mid(baseFolder.size()) + QFileInfo(name).fileName();
}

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
    QString rest = name.mid(folder.size());
    int start = 0;
    while (start < rest.size() && rest.at(start) == QLatin1Char('/'))
        ++start;
    int end = rest.size();
    while (end > start && rest.at(end - 1) == QLatin1Char('/'))
        --end;
    return rest.mid(start, end - start);
}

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

QString TipoFile::EstraiEstensione(QString name)
{
    name = GetNomeFileCompleto(name);
    if (name.isEmpty())
        return QStringLiteral("");
    return QFileInfo(name).completeSuffix();
}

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

bool TipoFile::Exists(QString name)
{
    name = GetNomeFileCompleto(name);
    return !name.isEmpty() && QFileInfo::exists(name);
}

qint64 TipoFile::GetFileSize(QString name)
{
    if (!Exists(name))
        return 0;
    return QFileInfo(GetNomeFileCompleto(name)).size();
}

QString TipoFile::GetFileTime(QString name)
{
    if (!Exists(name))
        return QString();
    return QFileInfo(GetNomeFileCompleto(name))
        .lastModified()
        .toString(QStringLiteral("yyyyMMddhhmmss"));
}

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

QString TipoFile::NomeFileInScrittura(const QString& file)
{
    return file + QStringLiteral(".saving");
}

void TipoFile::RimuoviResiduiSalvataggio(const QString& file)
{
    if (file.isEmpty())
        return;
    const QFileInfo info(file);
    const QString inScrittura = NomeFileInScrittura(info.fileName());
    const QRegularExpression residuo(QStringLiteral("^%1(\\.[A-Za-z0-9]{6})?$")
                                         .arg(QRegularExpression::escape(inScrittura)));
    const QDir cartella = info.absoluteDir();
    // Broken links are listed too: a link is removed, never what it names.
    const QStringList nomi = cartella.entryList({ inScrittura + QLatin1Char('*') },
        QDir::Files | QDir::System | QDir::Hidden | QDir::CaseSensitive);
    for (const QString& nome : nomi) {
        if (residuo.match(nome).hasMatch())
            DiskCalls::current().removeFile(QFile::encodeName(cartella.filePath(nome)));
    }
}

QString TipoFile::CreaCopiaBackupStep1(const QString& file, QString* reason)
{
    if (file.isEmpty() || !Exists(file))
        return QStringLiteral("");
    const auto fallita = [reason](const QString& motivo) {
        if (reason)
            *reason = motivo;
        return QString();
    };
    if (IsProtected(file))
        return fallita(trPaths("the file is write-protected"));
    DiskCalls& disco = DiskCalls::current();
    const QByteArray sorgente = QFile::encodeName(file);
    // The save writes a new file and renames it over the old one, so the old
    // content stays whole under a second link and needs no copy. A name that
    // is taken already is tried again with other characters.
    for (int tentativo = 0; tentativo < kTentativiNomeCopia; ++tentativo) {
        const QString copia = nomeCopiaBackup(file);
        if (disco.linkFile(sorgente, QFile::encodeName(copia)) == 0)
            return copia;
        if (errno != EEXIST)
            break;
    }

    // Without links the content is copied, and synced before the save
    // renames it into the backup, as the document itself is.
    const int in = disco.openFile(sorgente, O_RDONLY | O_CLOEXEC, 0);
    if (in < 0)
        return fallita(SystemReason(errno));
    QString copia;
    QByteArray destinazione;
    int out = -1;
    for (int tentativo = 0; tentativo < kTentativiNomeCopia && out < 0; ++tentativo) {
        copia = nomeCopiaBackup(file);
        destinazione = QFile::encodeName(copia);
        out = disco.openFile(destinazione, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (out < 0 && errno != EEXIST)
            break;
    }
    if (out < 0) {
        const int errore = errno;
        disco.closeFile(in);
        return fallita(SystemReason(errore));
    }
    int errore = 0;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const qint64 letti = disco.readFile(in, buffer.data(), qint64(buffer.size()));
        if (letti <= 0) {
            errore = letti < 0 ? errno : 0;
            break;
        }
        qint64 scritti = 0;
        while (scritti < letti && errore == 0) {
            const qint64 n = disco.writeFile(out, buffer.data() + scritti, letti - scritti);
            if (n <= 0)
                errore = n < 0 ? errno : ENOSPC;
            else
                scritti += n;
        }
        if (errore != 0)
            break;
    }
    struct stat stato
    {
    };
    if (errore == 0 && ::fstat(in, &stato) == 0)
        ::fchmod(out, stato.st_mode & 07777);
    if (errore == 0 && disco.syncFile(out) != 0)
        errore = errno;
    if (disco.closeFile(out) != 0 && errore == 0)
        errore = errno;
    disco.closeFile(in);
    if (errore == 0)
        return copia;
    disco.removeFile(destinazione);
    return fallita(SystemReason(errore));
}

bool TipoFile::CreaCopiaBackupStep2(const QString& copy, const QString& file, QString* reason)
{
    if (copy.isEmpty() || !Exists(copy))
        return true;
    const QString backup = file + QLatin1Char('.') + CProgrVersion::GetFileExtentionBak();
    DiskCalls& disco = DiskCalls::current();
    // One rename that replaces the old backup: there is no moment in which
    // neither backup exists.
    if (disco.renameFile(QFile::encodeName(copy), QFile::encodeName(backup)) != 0) {
        QString motivo = SystemReason(errno);
        // Left under its own name, one more whole copy of the book would
        // stay beside it at every save that fails here: the backup stays
        // the one before.
        if (disco.removeFile(QFile::encodeName(copy)) != 0 && errno != ENOENT)
            motivo = trPaths("%1; '%2' could not be removed either: %3")
                         .arg(motivo, copy, SystemReason(errno));
        if (reason)
            *reason = motivo;
        return false;
    }
    QString motivo;
    if (!SincronizzaCartella(QFileInfo(backup).absolutePath(), &motivo))
        qWarning("The backup '%s' may not survive a power cut: its folder could not be synced "
                 "(%s)",
            qPrintable(backup), qPrintable(motivo));
    return true;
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
    if (readDevice || writeFd >= 0)
        return false;
    fileName = name;
    return true;
}
