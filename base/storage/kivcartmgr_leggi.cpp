/*
 * Turns a file name into a listed document that carries one reference for the caller. LeggiDaFile
 * resolves the name, hands back a document already open, and otherwise holds the inApertura flag
 * while readFile works. The header decides the route: a valid one leads to StorageType and then
 * finishOpen, while without one the version 200 converter is tried first and then the reader
 * registered for other formats. On the native route a unique_ptr holds the document until it is
 * listed, so an early return deletes it and leaves the list as it was.
 */
#include "base/storage/kivcartmgr.h"

#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/files/strufileheader.h"
#include "base/files/tipofile.h"
#include "base/files/tipofileparsec.h"
#include "base/import/tipofileimporta.h"
#include "base/prompt/iuserprompt.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/appmsg.h"
#include "base/services/cprogrversion.h"
#include "base/services/cprogrversionnum.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/storage/storagetype.h"
#include "system/langmodule.h"
#include "system/languagedll.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QScopeGuard>

#include <memory>

namespace {

// A header of this type is refused unless the caller passes consentiSistema. Like TipoLingua, it
// is exempt from the LangCurrent test in readFile.
const CartellaAppDes TipoSistema(600, 100, 100);
const CartellaAppDes TipoLingua(100, 200, 100);

// Messages are for the person at the screen: a run without one adds none.
bool reportsRefusal(bool interattivo)
{
    // The msgMgr test here is what lets the callers use the pointer without testing it again.
    return ToolMgr::msgMgr && interattivo;
}

void addMessage(bool interattivo, const TextDef& testo, const QString& valore)
{
    if (reportsRefusal(interattivo))
        ToolMgr::msgMgr->Aggiungi(testo, valore, static_cast<KivCartella*>(nullptr));
}

void refuseFormat(bool interattivo, const QString& nomeFile)
{
    addMessage(interattivo, AppMsg(AppMsg::ERR_FILENONVALIDO, -1), nomeFile);
}

// Whether the file's folder begins with the system's temporary folder.
bool inTemporaryFolder(const QString& nomeFile)
{
    return QFileInfo(nomeFile).absolutePath().startsWith(QDir::tempPath());
}

KivCartMgr::LeggiAltriFormati& otherFormatReader()
{
    // A static inside the function is built at the first call, so a reader can be set at start-up
    // whatever the order in which other static objects are initialised.
    static KivCartMgr::LeggiAltriFormati lettore;
    return lettore;
}

} // namespace

void KivCartMgr::SetLeggiAltriFormati(LeggiAltriFormati lettore)
{
    otherFormatReader() = std::move(lettore);
}

KivCartella* KivCartMgr::readOtherFormat(const QString& nome, bool interattivo)
{
    const LeggiAltriFormati& lettore = otherFormatReader();
    // Calling an empty std::function throws, so with no reader set the file is refused as invalid
    // instead.
    if (!lettore) {
        refuseFormat(interattivo, nome);
        return nullptr;
    }
    // Every reader takes the whole file into memory: one refusal before any
    // of them runs.
    if (QFileInfo(nome).size() > TipoFileImporta::MaxFileBytes) {
        // The limit is shown in whole MiB by integer division. A file of exactly MaxFileBytes
        // still reaches the reader, because the test is strictly greater.
        if (reportsRefusal(interattivo))
            ToolMgr::msgMgr->Aggiungi(QCoreApplication::translate("TipoFileImporta",
                                          "%1 is larger than %2 MiB: nothing was imported")
                                          .arg(nome)
                                          .arg(TipoFileImporta::MaxFileBytes / (1024 * 1024)),
                static_cast<KivCartella*>(nullptr));
        return nullptr;
    }
    // The reader gives a document that is already listed and referenced, so it must not go through
    // AddKivCartella again.
    KivCartella* cartella = lettore(nome);
    if (!cartella)
        refuseFormat(interattivo, nome);
    return cartella;
}

KivCartella* KivCartMgr::LeggiDaFile(
    const QString& nomeFile, const QString& password, bool segnalaReadOnly)
{
    return LeggiDaFile(nomeFile, password, segnalaReadOnly, true, false, true, true);
}

KivCartella* KivCartMgr::LeggiDaFile(const QString& nomeFile, const QString& password,
    bool segnalaReadOnly, bool interattivo, bool consentiSistema, bool rimuoviDaRecenti,
    bool verificaPassword)
{
    assertGuiThread();
    const QString nome = TipoFile::GetNomeFileCompleto(nomeFile);
    if (nome.isEmpty())
        return nullptr;
    // This comes before the inApertura test, so a request made while another file is opening still
    // gets a document that is already listed; only a second read is turned away. The exact pass is
    // used because a partial match could return a different file.
    if (KivCartella* aperta = TrovaCartellaDaNomeFile(nome, false))
        return aperta;
    if (inApertura)
        return nullptr;
    inApertura = true;
    // The guard clears the flag on every way out of readFile; a flag left set would make later
    // reads return null.
    const auto fine = qScopeGuard([this]() { inApertura = false; });
    return readFile(nome, password, segnalaReadOnly, interattivo, consentiSistema, rimuoviDaRecenti,
        verificaPassword);
}

bool KivCartMgr::warnAutomaticCopy(const QString& nomeFile)
{
    if (ToolMgr::impostazioniBase)
        ToolMgr::impostazioniBase->ReadFileAutoBackupFromProfile();
    // A copy counts only when it is newer than the file: with the file changed at 10:00, a copy
    // created at 10:05 leads to the question and one created at 10:00 does not.
    const QString copia = AutoBackupFindFile(nomeFile);
    if (copia.isEmpty() || TipoFile::IsProtected(nomeFile))
        return true;
    AppMsg avviso(AppMsg::WRN_AUTOBACKUP_FOUND, -1);
    avviso.addArg(QFileInfo(copia).fileName());
    return IUserPrompt::Get()->Continue(nomeFile, avviso, false);
}

KivCartella* KivCartMgr::readFile(const QString& nome, const QString& password,
    bool segnalaReadOnly, bool interattivo, bool consentiSistema, bool rimuoviDaRecenti,
    bool verificaPassword)
{
    // Asked before the file is opened, so declining has nothing to undo.
    if (interattivo && !warnAutomaticCopy(nome))
        return nullptr;

    AppMsg lettura(AppMsg::LETTURAFILE, -1);
    lettura.addArg(nome);
    WaitToolAccess progresso(lettura, 1);

    TipoFileParsec file(nome);
    if (!file.Open(TipoFile::OpenRead)) {
        if (file.GetErrorCode() == QFileDevice::PermissionsError)
            addMessage(interattivo, AppMsg(AppMsg::ERR_FILENONAPRE_LOCKED, -1), nome);
        else
            addMessage(
                interattivo, AppMsg(AppMsg::ERR_FILENONAPRE, -1).addArg(file.GetErrorText()), nome);
        return nullptr;
    }
    const bool temporaneo = inTemporaryFolder(nome);

    // A file without a valid header may be of the oldest storage version,
    // or of a foreign format.
    StruFileHeader header;
    if (!StorageType::ReadStuctFileHeader(file, header)) {
        // Both readers tried below take the file's name, not this open stream, so it is closed
        // first.
        file.Close();
        bool riconosciuto = false;
        QString errore;
        std::unique_ptr<KivCartella> convertita(StorageType::DatiReadVersion200_Start(
            nome, interattivo, password, riconosciuto, errore));
        // A version-2 file that fails may still be a foreign format.
        if (!convertita)
            return readOtherFormat(nome, interattivo);
        // The reader has named it and asked for its password; it is neither
        // locked nor made read-only.
        KivCartella* aperta = convertita.release();
        // The unique_ptr has let go by now and the manager owns the document from here. It reaches
        // the caller with the reference it was made with.
        AddKivCartella(aperta);
        if (rimuoviDaRecenti && ToolMgr::impostazioniBase)
            ToolMgr::impostazioniBase->ListaFileUltimiUsati_Remove(0, nome);
        if (temporaneo)
            aperta->SetNuovoNome(true);
        return aperta;
    }
    const CartellaAppDes tipo = header.GetCartellaAppDes();
    // The type comes from the header alone, so a refused file costs neither a document nor a full
    // read.
    if (!consentiSistema && tipo == TipoSistema) {
        addMessage(interattivo, AppMsg(AppMsg::ERR_LANGFILECANTOPEN, -1), nome);
        return nullptr;
    }

    OpzioniCreaCartella opzioni(tipo);
    if (LangModule* lingua = LanguageDll::GetInstance()->GetActiveLanguageModule())
        opzioni.lingua = lingua->Locale();
    // No message is added on null, since the function has already given one for a type without
    // logic.
    std::unique_ptr<KivCartella> cartella(CreaKivCartella_SenzaTabelle(opzioni));
    if (!cartella)
        return nullptr;

    // The reader starts again from the header.
    if (!file.SeekTo(0)) {
        addMessage(interattivo, AppMsg(AppMsg::ERR_FILENONVALIDO, -1), nome);
        return nullptr;
    }
    StorageType storage(file, cartella.get());
    storage.SetRichieste(interattivo, password);
    const bool letto = storage.StartRead();
    // Older versions are converted into a document that replaces the one
    // given to the reader.
    if (KivCartella* sostituita = storage.TakeCartellaSostituita())
        cartella.reset(sostituita);
    // Tested only after any replacement has been taken over, so that a failed read deletes the
    // replacement too.
    if (!letto) {
        refuseFormat(interattivo, nome);
        return nullptr;
    }

    // These checks are skipped when nobody can answer. A file asking for exactly the current
    // version passes without a question; only an older program asks.
    if (interattivo) {
        const QString richiesta = cartella->GetVersioneCompatibilita();
        if (!richiesta.isEmpty()
            && CProgrVersionNum(CProgrVersion::GetCurrentVersionString())
                < CProgrVersionNum(richiesta)) {
            AppMsg domanda(AppMsg::VERSIONEFILECHANGED_AGGIORNA, -1);
            domanda.addArg(richiesta);
            if (!IUserPrompt::Get()->Continue(domanda, false))
                return nullptr;
        }
        if (!cartella->GetKivAction() || !cartella->GetKivAction()->VerifyCompatibility(true))
            return nullptr;
    }

    if (tipo != TipoSistema && tipo != TipoLingua && !cartella->LangCurrent()) {
        addMessage(interattivo, AppMsg(AppMsg::ERR_LANGFILECANTOPEN, -1), nome);
        return nullptr;
    }

    // Closed before finishOpen asks for a lock on the same file. The password is tested there only
    // if the storage reader has not already verified it.
    file.Close();
    return finishOpen(std::move(cartella), nome, password, segnalaReadOnly, interattivo,
        rimuoviDaRecenti, verificaPassword && !storage.IsPasswordVerificata(), temporaneo);
}

KivCartella* KivCartMgr::finishOpen(std::unique_ptr<KivCartella> cartella, const QString& nome,
    const QString& password, bool segnalaReadOnly, bool interattivo, bool rimuoviDaRecenti,
    bool verificaPassword, bool temporaneo)
{
    // The lock below is taken through this same TipoFile, so the name has to be set first.
    cartella->GetTipoFile().SetNomeFile(nome);

    // The readers of older versions never ask when nobody can answer.
    if (verificaPassword && !interattivo && password.isEmpty() && cartella->IsConvertito()
        && !cartella->GetDatiBase().password.isEmpty())
        return nullptr;
    // Tested before locking and listing, so a wrong password leaves neither a lock nor a list
    // entry behind.
    if (verificaPassword && !cartella->TestaPassword(password))
        return nullptr;

    // A file from the temporary folder is neither locked nor made read-only. For others,
    // IsProtected is tested first, so a protected file never attempts the lock, and a lock that
    // fails gives a read-only document, not a refusal.
    if (temporaneo) {
        cartella->SetNuovoNome(true);
    } else if (TipoFile::IsProtected(nome) || !cartella->GetTipoFile().Lock()) {
        cartella->SetReadOnly();
        if (segnalaReadOnly)
            addMessage(interattivo, AppMsg(AppMsg::ERR_FILEREADONLY, -1), nome);
    }
    // A converted document keeps its modified state as the conversion left it.
    if (!cartella->IsConvertito())
        cartella->SetModified(false);

    KivCartella* aperta = cartella.release();
    AddKivCartella(aperta);
    // Done only once the document is listed, so a failed open keeps its entry. List 0 holds the
    // recent files; list 1 holds the auto-save ones.
    if (rimuoviDaRecenti && ToolMgr::impostazioniBase)
        ToolMgr::impostazioniBase->ListaFileUltimiUsati_Remove(0, nome);
    return aperta;
}
