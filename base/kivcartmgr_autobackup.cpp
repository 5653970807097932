#include "base/kivcartmgr.h"

#include "base/cprogrversion.h"
#include "base/impostazionibase.h"
#include "base/toolmgr.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

// "<file name>.<auto-save extension>", the start of every copy's name.
QString copyStem(const QFileInfo& file)
{
    return file.fileName() + QLatin1Char('.') + CProgrVersion::GetFileExtentionAutoSave();
}

// The number of a copy: 0 without digits, -1 for a name that is not a copy of
// this file. Names are compared as they stand, so pattern characters in the
// file name mean nothing.
qint64 copyNumber(const QString& name, const QString& stem)
{
    if (!name.startsWith(stem))
        return -1;
    const QStringRef digits = name.midRef(stem.size());
    if (digits.isEmpty())
        return 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    }
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    return ok ? number : -1;
}

// The copy with the largest number, the first listed on a tie; empty when none.
QString newestCopy(const QFileInfo& file)
{
    const QString stem = copyStem(file);
    const QDir folder = file.absoluteDir();
    QString newest;
    qint64 largest = -1;
    const QStringList names
        = folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDir::Unsorted);
    for (const QString& name : names) {
        const qint64 number = copyNumber(name, stem);
        if (number > largest) {
            largest = number;
            newest = name;
        }
    }
    return newest;
}

} // namespace

QString KivCartMgr::AutoBackupNewFileName(const QString& fileName)
{
    if (fileName.isEmpty())
        return QString();
    const QFileInfo file(fileName);
    const QString newest = newestCopy(file);
    QString suffix;
    if (!newest.isEmpty()) {
        const qint64 largest = copyNumber(newest, copyStem(file));
        suffix = QString::number(largest == 0 ? 2 : largest + 1);
    }
    return fileName + QLatin1Char('.') + CProgrVersion::GetFileExtentionAutoSave() + suffix;
}

QString KivCartMgr::AutoBackupFindFile(const QString& fileName)
{
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (fileName.isEmpty() || !settings)
        return QString();
    settings->ReadFileAutoBackupFromProfile();
    if (!settings->ListaFileUltimiUsati_Get(1).contains(fileName))
        return QString();

    const QFileInfo file(fileName);
    const QString newest = newestCopy(file);
    if (newest.isEmpty())
        return QString();
    // The copy's age is its modification time: creation times are not kept
    // on every file system.
    const QFileInfo copy(file.absoluteDir().filePath(newest));
    if (file.exists() && file.lastModified() >= copy.lastModified())
        return QString();
    return copy.absoluteFilePath();
}
