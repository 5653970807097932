#include "base/document/kivcartella.h"

#include "base/document/gruppiapplicazioni.h"
#include "base/document/idocumentmanager.h"
#include "base/document/idocumentstorage.h"
#include "base/files/tipolockfile.h"
#include "base/services/appmsg.h"
#include "base/services/cprogrversion.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "system/cstringnumero.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <mutex>

namespace {

QString trSave(const char* testo)
{
    return QCoreApplication::translate("KivCartella", testo);
}

// Messages about files are not tied to the document: they must outlive it.
void showError(AppMsg::TextId id, const QString& dettaglio)
{
    MsgMgr* messaggi = ToolMgr::msgMgr;
    if (!messaggi)
        return;
    messaggi->SetMsgDisplay(true);
    messaggi->Aggiungi(AppMsg(id, -1), dettaglio, static_cast<KivCartella*>(nullptr));
}

QString backupName(const QString& nome)
{
    return nome + QLatin1Char('.') + CProgrVersion::GetFileExtentionBak();
}

QString errorDetail(const char* testo, const TipoFile& file, const QString& nome)
{
    return trSave(testo).arg(file.GetErrorText(), nome);
}

// Both names reach the same file, through links and relative names alike.
bool sameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    if (!ca.isEmpty())
        return ca == QFileInfo(b).canonicalFilePath();
    return TipoFile::GetNomeFileCompleto(a) == TipoFile::GetNomeFileCompleto(b);
}

bool backupEnabled()
{
    const ImpostazioniBase* impostazioni = ToolMgr::impostazioniBase;
    return !impostazioni || impostazioni->CreateBackup;
}

// The backup copy is only wanted when the save is completed.
void removeCopy(const QString& copia)
{
    if (!copia.isEmpty())
        TipoFile::Delete(copia);
}

} // namespace

bool KivCartella::Salva()
{
    return SalvaInFile(GetNomeFile(), true, true);
}

bool KivCartella::IsFileDiAltraCartella(const QString& nomeFile) const
{
    assertGuiThread();
    // A book's own file is its own, whatever copies were read from it.
    if (!GetNomeFile().isEmpty() && sameFile(GetNomeFile(), nomeFile))
        return false;
    const IDocumentManager* manager = IDocumentManager::ProgramManager();
    return manager && manager->CartellaDelFile(nomeFile, this);
}

void KivCartella::SalvaInFile_PreparaDati()
{
    SalvaRigheEsempi();
    SysKey_SetSysKeyConValoriVariabili();
}

bool KivCartella::SalvaInFile(const QString& nomeFile, bool mostraMessaggi, bool creaBackup)
{
    assertGuiThread();
    std::unique_lock<QMutex> salvataggio(lockSalvataggio, std::try_to_lock);
    if (!salvataggio.owns_lock())
        return false;
    // Another open book is never written over: it would be replaced while
    // it stays open, and a later save of it would undo this one.
    if (IsFileDiAltraCartella(nomeFile)) {
        if (mostraMessaggi)
            showError(AppMsg::ERR_APPGIACARICATA, nomeFile);
        return false;
    }
    WaitToolAccess progresso(AppMsg(AppMsg::SALVAFILE, -1).addArg(nomeFile), 1);

    SalvaInFile_PreparaDati();

    file.ClearError();
    const QString vecchioNome = GetNomeFile();
    const bool stessoFile = !vecchioNome.isEmpty() && sameFile(vecchioNome, nomeFile);
    // A save killed half-way left its files beside the book; they hold
    // whole generations of it and would pile up. They stay, and the book is
    // not backed up, while another instance holds the book: it may be
    // saving it.
    const bool libroTenuto = !vecchioNome.isEmpty()
        && (file.IsLocked() || !TipoLockFile::isHeldElsewhere(vecchioNome));
    if (libroTenuto)
        TipoFile::RimuoviResiduiSalvataggio(vecchioNome);
    file.UnLock();
    file.SetNomeFile(nomeFile);

    // The file saved over is locked for as long as it is written; one that
    // another instance holds is not saved over. Where the file system keeps
    // no locks, nobody can hold it.
    TipoLockFile bersaglio(nomeFile);
    const auto ripristinaVecchioNome = [&] {
        bersaglio.UnLock();
        file.SetNomeFile(vecchioNome);
        if (!readOnly)
            file.Lock();
    };
    if (QFileInfo(nomeFile).isFile()) {
        if (!bersaglio.Lock() && bersaglio.IsHeldElsewhere()) {
            if (mostraMessaggi)
                showError(AppMsg::ERR_FILEREADONLY, nomeFile);
            ripristinaVecchioNome();
            return false;
        }
        // A file this process may not write is not opened for writing,
        // though a rename over it would replace it.
        if (!bersaglio.IsLocked() && TipoFile::IsProtected(nomeFile)) {
            if (mostraMessaggi)
                showError(AppMsg::ERR_FILENONSCRIVE, nomeFile);
            ripristinaVecchioNome();
            return false;
        }
        if (!(stessoFile && libroTenuto))
            TipoFile::RimuoviResiduiSalvataggio(nomeFile);
    }

    QString copia;
    if (creaBackup && backupEnabled() && (libroTenuto || (stessoFile && bersaglio.IsLocked()))
        && !TipoFile::IsProtected(vecchioNome)) {
        // The backup is renamed over its file: were it another open book, or
        // one another instance holds, that would be replaced under it, so
        // that backup is not made, as one whose copy failed.
        const QString backup = backupName(vecchioNome);
        if (!IsFileDiAltraCartella(backup) && !TipoLockFile::isHeldElsewhere(backup))
            copia = TipoFile::CreaCopiaBackupStep1(vecchioNome);
        // A backup that failed does not stop the save.
        if (copia.isNull() && mostraMessaggi)
            showError(AppMsg::ERR_IMPOSSIBILECREAREBILEBAK, backupName(nomeFile));
    }

    // The file layer writes into a temporary file beside the target and
    // refuses to open when it cannot make one, so an existing document is
    // never overwritten in place.
    if (!file.Open(TipoFile::OpenWrite)) {
        if (mostraMessaggi)
            showError(AppMsg::ERR_FILENONSCRIVE, nomeFile);
        removeCopy(copia);
        ripristinaVecchioNome();
        return false;
    }

    IDocumentStorage* storage = IDocumentStorage::Get();
    if (!storage->WriteDocument(file, this)) {
        if (mostraMessaggi)
            showError(AppMsg::ERR_FILENONSCRIVE,
                errorDetail("Error %1 writing file: %2)", file, nomeFile));
        file.CancelWrite();
        removeCopy(copia);
        ripristinaVecchioNome();
        return false;
    }

    ImpostazioniBase* impostazioni = ToolMgr::impostazioniBase;
    if (impostazioni && !vecchioNome.isEmpty()
        && TipoFile::GetNomeFileCompleto(vecchioNome) != TipoFile::GetNomeFileCompleto(nomeFile)) {
        impostazioni->ListaFileUltimiUsati_Remove(0, nomeFile);
        impostazioni->ListaFileUltimiUsati_Add(0, vecchioNome);
    }

    const bool salvato = file.Close();
    bool backupFatto = true;
    // Saved under the name its backup takes (now that both exist, however
    // the name was written): the old book renamed there would replace what
    // was just saved, so the backup is not made, as one that failed.
    if (salvato && !copia.isEmpty() && sameFile(backupName(vecchioNome), nomeFile)) {
        removeCopy(copia);
        backupFatto = false;
    } else if (salvato) {
        backupFatto = TipoFile::CreaCopiaBackupStep2(copia, vecchioNome);
    } else {
        removeCopy(copia);
    }
    if (salvato) {
        SetModified(false);
        readOnly = false;
        convertito = false;
        SetSecondsLastSaved();
        RemoveFileAutobackup();
    } else {
        showError(
            AppMsg::ERR_FILENONSCRIVE, errorDetail("Error %1 saving file: %2)", file, nomeFile));
    }
    // The file layer does not leave a copy it could not put in place under
    // its temporary name: the backup is then not made, as when the copy
    // failed, and the user is told so in the same way.
    if (!backupFatto && mostraMessaggi)
        showError(AppMsg::ERR_IMPOSSIBILECREAREBILEBAK, backupName(vecchioNome));

    bersaglio.UnLock();
    file.Lock();
    nomeFilePrecedente.clear();
    emit CartellaModified(modificato);
    return salvato;
}

bool KivCartella::SalvaInFileAutobackup()
{
    assertGuiThread();
    const QString nome = GetNomeFile();
    if (nome.isEmpty())
        return true;
    // A save of this document that shows a message runs the event loop, and
    // with it the auto-save timer: a copy then would change and write the
    // document while the save writes it. The save writes it anyway.
    if (IsSaving())
        return true;

    SalvaInFile_PreparaDati();

    // The new copy is written beside the previous one, which goes only once
    // the new one is committed: a failed attempt keeps the last good copy.
    const QString precedente = nomeFileAutobackup;
    IDocumentStorage* storage = IDocumentStorage::Get();
    const QString copia = storage->AutoBackupNewFileName(nome);
    TipoFileParsec registro(copia);
    if (!registro.Open(TipoFile::OpenWrite))
        return false;
    if (!storage->WriteDocument(registro, this) || !registro.Close()) {
        showError(AppMsg::ERR_FILENONSCRIVE,
            errorDetail("Error %1 saving temp file: %2)", registro, copia));
        registro.CancelWrite();
        TipoFile::Delete(copia);
        return false;
    }
    if (!precedente.isEmpty())
        TipoFile::Delete(precedente);

    nomeFileAutobackup = copia;
    SetSecondsLastSaved();
    if (ImpostazioniBase* impostazioni = ToolMgr::impostazioniBase) {
        impostazioni->ReadFileAutoBackupFromProfile();
        impostazioni->ListaFileUltimiUsati_Add(1, nome);
        impostazioni->WriteFileAutoBackupToProfile();
    }
    return true;
}

bool KivCartella::RemoveFileAutobackup()
{
    if (nomeFileAutobackup.isEmpty())
        return true;
    if (!TipoFile::Delete(nomeFileAutobackup))
        return false;
    if (ImpostazioniBase* impostazioni = ToolMgr::impostazioniBase) {
        impostazioni->ReadFileAutoBackupFromProfile();
        impostazioni->ListaFileUltimiUsati_Remove(1, GetNomeFile());
        impostazioni->WriteFileAutoBackupToProfile();
    }
    nomeFileAutobackup.clear();
    return true;
}

bool KivCartella::IsSaving() const
{
    if (!lockSalvataggio.tryLock())
        return true;
    lockSalvataggio.unlock();
    return false;
}

void KivCartella::SetSecondsLastSaved()
{
    tempoUltimoSalvataggio = ToolMgr::GetSecondsFromStart();
}

QString KivCartella::GetNomePerSalvataggio(bool conEstensione) const
{
    const QString nome = GetNomeFile();
    if (!nome.isEmpty())
        return nome;

    if (!nomeFilePrecedente.isEmpty()) {
        const QString nomeFile = TipoFile::EstraiFileName(nomeFilePrecedente, false);
        const QString cartella = PathCartella();
        if (cartella.startsWith(QDir::tempPath()))
            return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                .filePath(nomeFile);
        if (cartella.isEmpty())
            return nomeFile;
        return QDir(cartella).filePath(nomeFile);
    }

    QString proposto = GruppiApplicazioni::GetAppDescrizione(datiBase.GetTipo(), LangCurrent());
    if (datiBase.nuovoNumero > 0)
        proposto += QStringLiteral(" - ") + CStringNumero::ConvFromInt(datiBase.nuovoNumero);
    if (conEstensione)
        proposto += QLatin1Char('.') + CProgrVersion::GetFileExtention();
    return TipoFile::PulisciPerFileName(proposto);
}

void KivCartella::SetNuovoNome(bool mantieniVecchioNome)
{
    static qint32 contatoreNuovi = 1;
    file.UnLock();
    readOnly = false;
    convertito = false;
    if (mantieniVecchioNome)
        nomeFilePrecedente = GetNomeFile();
    file.SetNomeFile(QString());
    datiBase.nuovoNumero = contatoreNuovi++;
}
