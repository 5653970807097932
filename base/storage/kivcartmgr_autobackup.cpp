#include "base/storage/kivcartmgr.h"

#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/files/tipolockfile.h"
#include "base/prompt/iuserprompt.h"
#include "base/services/appmsg.h"
#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QScopeGuard>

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

// Where recovery sets the replaced file aside: its name, its last-modified
// time and the backup extension.
QString setAsideName(const QFileInfo& file)
{
    return file.absoluteFilePath() + QLatin1Char('.')
        + file.lastModified().toString(QStringLiteral("yyyyMMddHHmm")) + QLatin1Char('.')
        + CProgrVersion::GetFileExtentionBak();
}

// When the copy was made: its creation time where the file system keeps
// one, else its last change.
QDateTime copyCreated(const QFileInfo& copy)
{
    const QDateTime created = copy.birthTime();
    return created.isValid() ? created : copy.lastModified();
}

QString shortDate(const QDateTime& tempo)
{
    return QLocale::system().toString(tempo, QLocale::ShortFormat);
}

} // namespace

bool KivCartMgr::SalvaAutomatico()
{
    assertGuiThread();
    if (inSalvataggioAutomatico)
        return false;
    inSalvataggioAutomatico = true;
    const auto fine = qScopeGuard([this]() { inSalvataggioAutomatico = false; });
    const ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (!settings || !settings->SaveAutomatically)
        return false;
    const int adesso = orologio();
    const int intervallo = settings->SaveInterval > 0 ? settings->SaveInterval * 60 : 600;

    // A box shown while one document is saved may let another be closed.
    QList<QPointer<KivCartella>> daVisitare;
    for (KivCartella* cartella : qAsConst(cartelle))
        daVisitare.append(cartella);
    for (const QPointer<KivCartella>& cartella : qAsConst(daVisitare)) {
        if (!cartella || !isCartellaValid(cartella) || !cartella->IsModified())
            continue;
        // A document being saved is written by its own save.
        if (cartella->IsSaving())
            continue;
        const int ultimaModifica = cartella->GetTempoUltimaModifica();
        const int ultimoSalvataggio = cartella->GetTempoUltimoSalvataggio();
        const int riferimento = ultimoSalvataggio != 0 ? ultimoSalvataggio : ultimaModifica;
        if (riferimento + intervallo > adesso || ultimaModifica <= ultimoSalvataggio)
            continue;
        cartella->SalvaInFileAutobackup();
    }
    return false;
}

void KivCartMgr::AutoBackupRecuperaFiles()
{
    assertGuiThread();
    ImpostazioniBase* settings = ToolMgr::impostazioniBase;
    if (!settings)
        return;
    settings->ReadFileAutoBackupFromProfile();
    const QStringList nomi = settings->ListaFileUltimiUsati_Get(1);
    QStringList rimasti = nomi;
    for (const QString& nome : nomi)
        recoverFile(nome, rimasti);
    settings->ListaFileUltimiUsati_Set(1, rimasti);
    settings->WriteFileAutoBackupToProfile();
}

void KivCartMgr::recoverFile(const QString& nomeFile, QStringList& lista)
{
    const QFileInfo file(nomeFile);
    // Another instance may have it open; it is offered again later.
    if (file.exists() && TipoLockFile::isLocked(nomeFile))
        return;
    const QString copia = AutoBackupFindFile(nomeFile);
    if (copia.isEmpty() || !QFileInfo::exists(copia)) {
        lista.removeAll(nomeFile);
        return;
    }
    const QFileInfo infoCopia(copia);
    const QString daParte = setAsideName(file);

    const QString testo = nomeFile + QStringLiteral("\n\n")
        + tr("An autosave file with unsaved changes was found.") + QLatin1Char('\n')
        + tr("Do you want to recover the autosave file?");
    QString informativo;
    if (!file.exists()) {
        informativo = tr("The autosave file '%1' was created on %2 whereas the original is not "
                         "found.")
                          .arg(infoCopia.fileName(), shortDate(copyCreated(infoCopia)));
    } else {
        informativo = tr("The autosave file '%1' was created on %2 whereas the original file "
                         "was last saved on %3.")
                          .arg(infoCopia.fileName(), shortDate(copyCreated(infoCopia)),
                              shortDate(file.lastModified()))
            + QLatin1Char(' ')
            + tr("A copy of the original file is kept as '%2'.")
                  .replace(QLatin1String("%2"), QFileInfo(daParte).fileName());
    }

    switch (
        IUserPrompt::Get()->Recover(testo, informativo, QStringLiteral("dlgrecuperaautosave"))) {
    case IUserPrompt::RecuperoNo:
        lista.removeAll(nomeFile);
        return;
    case IUserPrompt::RecuperoAnnulla:
        return;
    case IUserPrompt::RecuperoSi:
        break;
    }

    // Answered: the copy is not offered again, whatever the moves below do.
    lista.removeAll(nomeFile);
    if (QFileInfo::exists(daParte)) {
        IUserPrompt::Get()->Critical(
            tr("Can't recover the file. A file named %1 already exists. ").arg(daParte)
            + QLatin1Char('\n') + tr("Delete the file manually and retry."));
        return;
    }
    // A rename never overwrites, so the copy cannot take the place of a file
    // that did not move aside; and a file set aside for a copy that did not
    // move comes back, so the user's file is never left missing.
    if (file.exists() && !TipoFile::Rename(nomeFile, daParte))
        return;
    if (!TipoFile::Rename(copia, nomeFile) && QFileInfo::exists(daParte)
        && !QFileInfo::exists(nomeFile))
        TipoFile::Rename(daParte, nomeFile);
}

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
    const QFileInfo copy(file.absoluteDir().filePath(newest));
    if (file.exists() && file.lastModified() >= copyCreated(copy))
        return QString();
    return copy.absoluteFilePath();
}
