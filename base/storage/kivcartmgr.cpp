/*
 * Keeps the list of open documents and decides when one is deleted. Creating a document, or
 * finding it with TrovaCartellaDaNomeFile, hands the caller a counted reference, which the
 * Rilascia methods take back; the other lookups return a plain pointer. A document leaves the list
 * before it is deleted or set aside. The list has no lock, so the methods that use it are meant
 * for the GUI thread. A static registration lets ToolMgr create the manager, destroy it and
 * connect it to the settings.
 */
#include "base/storage/kivcartmgr.h"

#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/prompt/inuovacartelladlg.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/appmsg.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/messageplace.h"
#include "base/tables/kivdataunit.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The system document stays out of the recently used files.
constexpr int IdCartellaSistema = 10;

// The name a document is found by: the canonical path of an existing file,
// else the normal form of the name, so that links and "." or ".." parts
// name the same document.
QString fileKey(const QString& nome)
{
    // Callers give up on an empty key, so a search without a name never matches an unnamed
    // document.
    if (nome.isEmpty())
        return QString();
    const QString canonico = QFileInfo(nome).canonicalFilePath();
    // Qt returns an empty canonical path for a file that does not exist, such as a document not
    // yet written to disk.
    return canonico.isEmpty() ? TipoFile::GetNomeFileCompleto(nome) : canonico;
}

// The program's manager follows the changed settings.
[[maybe_unused]] const bool managerStartsWithProgram = ToolMgr::AddUpperManager(
    ToolMgr::UpperManager::DocumentManager,
    { [] {
         if (!ToolMgr::cartMgr)
             ToolMgr::cartMgr = new KivCartMgr;
     },
        [] {
            delete ToolMgr::cartMgr;
            // Cleared after the delete, so ToolMgr::cartMgr still points to the manager while its
            // destructor deletes the documents.
            ToolMgr::cartMgr = nullptr;
        },
        [] {
            // UniqueConnection keeps a repeated call from connecting the slot twice.
            QObject::connect(ToolMgr::impostazioniBase, &ImpostazioniBase::ImpostazioniChanged,
                ToolMgr::cartMgr, &KivCartMgr::UpdateImpostazioniBaseChange, Qt::UniqueConnection);
        },
        [] {
            if (ToolMgr::impostazioniBase && ToolMgr::cartMgr)
                QObject::disconnect(ToolMgr::impostazioniBase, nullptr, ToolMgr::cartMgr, nullptr);
        } });

} // namespace

KivCartMgr::KivCartMgr()
    : QObject(nullptr)
    , orologio(&ToolMgr::GetSecondsFromStart)
{
    // Documents and messages reach the program's manager, and what it holds
    // open, through these without including it.
    SetProgramManagerAccess([]() -> IDocumentManager* { return ToolMgr::cartMgr; });
    // Static because only its address is handed over.
    static const MessagePlace place;
    IMessagePlace::Set(&place);
    timer.setInterval(IntervalloTimerMs);
    connect(&timer, &QTimer::timeout, this, &KivCartMgr::SalvaAutomatico);
    timer.start();
}

KivCartMgr::~KivCartMgr()
{
    // Stopped first, so that no automatic save starts while the documents are going away.
    timer.stop();
    DeleteAllKivCartella(true);
}

void KivCartMgr::assertGuiThread() const
{
    Q_ASSERT(!QCoreApplication::instance()
        || QThread::currentThread() == QCoreApplication::instance()->thread());
}

// Adds a reference to the document it returns, so the caller must release it. The exact key is
// tried on the whole list before secondoPasso allows a partial match.
KivCartella* KivCartMgr::TrovaCartellaDaNomeFile(const QString& nomeFile, bool secondoPasso)
{
    assertGuiThread();
    const QString chiave = fileKey(nomeFile);
    if (chiave.isEmpty())
        return nullptr;
    for (KivCartella* cartella : qAsConst(cartelle)) {
        if (fileKey(cartella->GetNomeFile()) == chiave) {
            cartella->ReferenceAdd();
            return cartella;
        }
    }
    if (!secondoPasso)
        return nullptr;
    // A partial name may come in any letter case from scripts and batch files.
    const QString parziale = nomeFile.toUpper();
    for (KivCartella* cartella : qAsConst(cartelle)) {
        const QString completo = TipoFile::GetNomeFileCompleto(cartella->GetNomeFile()).toUpper();
        const QString base = QFileInfo(completo).baseName();
        if (completo.isEmpty() || base.isEmpty())
            continue;
        // The given text must contain the whole base name and be part of the full path. For
        // /LAVORI/CASA.EXT, "casa" and "lavori/casa" match, while "cas" does not, as it lacks the
        // base name CASA. The first match in list order wins.
        if (parziale.contains(base) && completo.contains(parziale)) {
            cartella->ReferenceAdd();
            return cartella;
        }
    }
    return nullptr;
}

// Adds no reference, unlike TrovaCartellaDaNomeFile. The document passed as tranne is skipped, so
// it can ask whether another document has the same file.
KivCartella* KivCartMgr::CartellaDelFile(const QString& nomeFile, const KivCartella* tranne) const
{
    assertGuiThread();
    const QString chiave = fileKey(nomeFile);
    if (chiave.isEmpty())
        return nullptr;
    for (KivCartella* cartella : cartelle) {
        if (cartella == tranne)
            continue;
        const QString& proprio = cartella->GetNomeFile();
        // A document without a name of its own is matched by its previous one.
        const QString& letto = proprio.isEmpty() ? cartella->GetNomeFilePrecedente() : proprio;
        if (fileKey(letto) == chiave)
            return cartella;
    }
    return nullptr;
}

KivCartella* KivCartMgr::TrovaCartellaDaID(int id) const
{
    assertGuiThread();
    for (KivCartella* cartella : cartelle) {
        if (cartella->GetIdCartella() == id)
            return cartella;
    }
    return nullptr;
}

// The result carries one reference for the caller but is not in cartelle yet; until it is listed,
// the release methods will not delete it.
KivCartella* KivCartMgr::CreaKivCartella_SenzaTabelle(const OpzioniCreaCartella& opzioni)
{
    auto cartella = std::make_unique<KivCartella>(opzioni);
    KivAction* action = GruppiApplicazioni::CreaKivAction(cartella.get(), opzioni);
    if (!action) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                AppMsg(AppMsg::ERR_APPNONSUPPORTATA, -1), static_cast<KivCartella*>(nullptr));
        // The unique_ptr deletes the document on this path.
        return nullptr;
    }
    cartella->SetKivAction(action);
    cartella->ReferenceAdd();
    return cartella.release();
}

// Returns null when the user declines the dialog, or when the document or its data units cannot be
// created. The caller's options stay untouched, as the dialog edits a copy.
KivCartella* KivCartMgr::CreaKivCartella_ConTabelle(const OpzioniCreaCartella& opzioni, bool chiedi)
{
    assertGuiThread();
    OpzioniCreaCartella scelte = opzioni;
    if (chiedi) {
        if (!INuovaCartellaDlg::Get()->ImpostazioniNuova(scelte, false))
            return nullptr;
        scelte.SetValoriInImpostazioniBase();
    }
    std::unique_ptr<KivCartella> cartella(CreaKivCartella_SenzaTabelle(scelte));
    if (!cartella || !cartella->CreateAllDataUnits(scelte))
        return nullptr;
    // Clears any change mark left by building the tables, so IsModified() does not count a new
    // document.
    cartella->SetModified(false);
    // Listed last, so a document whose creation failed never enters the list.
    cartelle.append(cartella.get());
    return cartella.release();
}

// Leaves the reference count alone. Null and documents already listed are refused, so each appears
// once.
bool KivCartMgr::AddKivCartella(KivCartella* cartella)
{
    assertGuiThread();
    if (!cartella || cartelle.contains(cartella))
        return false;
    cartelle.append(cartella);
    return true;
}

// True means the last reference is gone and the caller must dispose of the document. The list
// check compares addresses only, so an unlisted pointer is not dereferenced.
bool KivCartMgr::togliRiferimento(KivCartella* cartella, int& rimasti)
{
    assertGuiThread();
    rimasti = 0;
    // A document not listed here is not ours to change or delete.
    if (!cartella || !cartelle.contains(cartella))
        return false;
    cartella->ReferenceRemove();
    rimasti = cartella->ReferenceCount();
    return rimasti <= 0;
}

// Returns the references left while there are some: a count of 3 gives 2. When the count reaches
// zero it returns 1 if the document was deleted and 0 if it was not listed.
int KivCartMgr::RilasciaKivCartella(KivCartella* cartella, bool aggiungiRecenti)
{
    assertGuiThread();
    if (!cartella)
        return 0;
    // The count of a document not listed here goes down too; only a listed
    // one is deleted.
    cartella->ReferenceRemove();
    const int rimasti = cartella->ReferenceCount();
    if (rimasti > 0)
        return rimasti;
    return DeleteKivCartella(cartella, aggiungiRecenti) ? 1 : 0;
}

// Drops a reference like RilasciaKivCartella, but a document that loses its last one is closed and
// kept in memory instead of deleted.
int KivCartMgr::RilasciaKivCartellaInUscita(KivCartella* cartella)
{
    int rimasti = 0;
    if (!togliRiferimento(cartella, rimasti))
        return std::max(rimasti, 0);
    // Off the list, the document is no longer reached by lookups or by DeleteAllKivCartella.
    cartelle.removeAll(cartella);
    cartella->Chiudi();
    // Closed, it holds its file no longer.
    cartella->GetTipoFile().UnLock();
    // Held from a static, so that a leak checker at the end finds them
    // reachable: left on purpose, not lost.
    static auto* const lasciate = new std::vector<KivCartella*>();
    lasciate->push_back(cartella);
    return 0;
}

bool KivCartMgr::DeleteKivCartella(KivCartella* cartella)
{
    return DeleteKivCartella(cartella, true);
}

// Deletes whatever the reference count is; the counting is done by the callers that release.
bool KivCartMgr::DeleteKivCartella(KivCartella* cartella, bool aggiungiRecenti)
{
    assertGuiThread();
    if (!cartella || !cartelle.contains(cartella))
        return false;
    // Removed before the delete, so isCartellaValid() already answers false while the document is
    // being destroyed.
    cartelle.removeAll(cartella);
    // The name is read here because the document is gone after the delete.
    if (aggiungiRecenti && cartella->GetIdCartella() != IdCartellaSistema
        && ToolMgr::impostazioniBase && !cartella->GetNomeFile().isEmpty())
        ToolMgr::impostazioniBase->ListaFileUltimiUsati_Add(0, cartella->GetNomeFile());
    delete cartella;
    return true;
}

bool KivCartMgr::DeleteAllKivCartella(bool aggiungiRecenti)
{
    assertGuiThread();
    // Each pass takes the first entry off the list, so the loop ends even though the list shrinks
    // under it.
    while (!cartelle.isEmpty())
        DeleteKivCartella(cartelle.first(), aggiungiRecenti);
    return true;
}

// Counts back from the latest addition: with three documents, 0 gives index 2 and 2 gives index 0.
// Out of range gives null.
KivCartella* KivCartMgr::GetKivCartellaInSequenza(int n) const
{
    assertGuiThread();
    if (n < 0 || n >= cartelle.size())
        return nullptr;
    return cartelle.at(cartelle.size() - 1 - n);
}

bool KivCartMgr::isCartellaValid(const KivCartella* document) const
{
    assertGuiThread();
    // Only the address is compared, so a pointer to a deleted document may be asked about.
    return document && cartelle.contains(const_cast<KivCartella*>(document));
}

// Compares addresses across the units of the listed documents, without dereferencing the given
// pointer.
bool KivCartMgr::isDataUnitValid(const KivDataUnit* unit) const
{
    assertGuiThread();
    if (!unit)
        return false;
    for (const KivCartella* cartella : cartelle) {
        for (int i = 0; i < cartella->GetKivDataUnitCount(); ++i) {
            if (cartella->GetKivDataUnitAt(i) == unit)
                return true;
        }
    }
    return false;
}

bool KivCartMgr::IsModified() const
{
    assertGuiThread();
    for (const KivCartella* cartella : cartelle) {
        if (cartella->IsModified())
            return true;
    }
    return false;
}

void KivCartMgr::DeleteDataUnitNotify(KivDataUnit* unit)
{
    Q_UNUSED(unit)
}

void KivCartMgr::SetOrologio(std::function<int()> nuovo)
{
    // An empty function brings back the default clock, so orologio can always be called.
    orologio = nuovo ? std::move(nuovo) : std::function<int()>(&ToolMgr::GetSecondsFromStart);
}

// Applies the undo limit to the documents open now.
void KivCartMgr::UpdateImpostazioniBaseChange()
{
    if (!ToolMgr::impostazioniBase)
        return;
    for (KivCartella* cartella : qAsConst(cartelle))
        cartella->GetStoriaUndo().SetNrMaxUndo(ToolMgr::impostazioniBase->MaxUndo);
}
