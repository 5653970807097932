// Whole-row changes of a document's tables that can be undone and that the
// application logic hears about.
#include "base/document/kivcartella.h"

#include "base/document/kivaction.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/undo/contenitoreundo.h"
#include "base/undo/operazioneundo.h"

#include <QtGlobal>

#include <algorithm>
#include <memory>

namespace {

// Display only: none of these edits can be cancelled halfway.
void advanceWait(const WaitToolAccess& attesa)
{
    if (WaitTool* tool = attesa.GetWaitTool())
        tool->Step(1);
}

// Positions refer to the table's main list. For changes to whole rows, colonna takes one of the
// special ColonnaRiga... or ColonnaRighe values instead of a real column.
TabDatiPosition rowPosition(const KDTabDati* tabella, int riga, int colonna,
    TabDatiPosition::SourceRequest source = TabDatiPosition::SourceNone)
{
    return TabDatiPosition(tabella->GetId(), RigaList::ListaBase, riga, colonna, source);
}

void addMessage(const TextDef& testo, KDTabDati* tabella, int riga)
{
    if (!ToolMgr::msgMgr)
        return;
    // With a table the message points to its row; callers pass -1 when no single row is meant.
    // Without a table it is tied to no document.
    if (tabella)
        ToolMgr::msgMgr->Aggiungi(testo, tabella, riga, 0);
    else
        ToolMgr::msgMgr->Aggiungi(testo, static_cast<KivCartella*>(nullptr));
}

// A snapshot of the table's main rows, and of its further lists when asked.
void addSnapshot(
    ContenitoreUndo* undo, KDTabDati* tabella, const RigaList* sysKey, bool conAltreListe)
{
    OperazioneUndo* operazione = undo->AddUndo(TipoOpUndo::ReplaceAllRigheNoNotify, tabella);
    operazione->SetRigheUndo(*tabella->GetRigheMap(RigaList::ListaBase));
    // The operation gets a list of its own, built from the live one. Without sysKey the field
    // stays unset.
    if (sysKey)
        operazione->sysKeySalvate = std::make_unique<RigaList>(*sysKey);
    if (!conAltreListe)
        return;
    // The main list is skipped because it was recorded above.
    for (int idLista : tabella->GetRigheMapId()) {
        if (idLista != RigaList::ListaBase)
            undo->AddUndoExamples(tabella, idLista);
    }
}

} // namespace

bool KivCartella::TabDatiSalvaRigaConUndoEConNotify(
    KDTabDati* tabella, int riga, TipoRiga& nuovaRiga)
{
    assertGuiThread();
    // Reading the old row also checks riga: a row that cannot be read ends the call before
    // anything is created.
    TipoRiga vecchia;
    if (!tabella || !tabella->RigaGet(riga, vecchia))
        return false;
    auto comando = std::make_unique<ContenitoreUndo>(AppText(AppText::UNDO_MODIFICA, -1));
    // The old row must be saved before RigaSet overwrites it. The container is still held only by
    // comando, so a refused write discards it on return.
    comando->AddUndo(TipoOpUndo::Modify, tabella, riga, 0)->SalvaRiga(vecchia, riga);
    // A write the application logic refuses changed nothing: no undo step
    // that would put back what is already there, and no success.
    if (!tabella->RigaSet(riga, nuovaRiga))
        return false;
    storiaUndo.AggiungiRilasciaOperazioneUndo(comando.release());
    tabella->SetModified(true);
    return true;
}

bool KivCartella::TabDatiAggiungiRigheConUndoEConNotify(KDTabDati* tabella, RigaList& righe,
    bool conUndo, const TextDef& testoUndo, const QString& testoAttesa)
{
    assertGuiThread();
    if (!tabella)
        return false;
    std::unique_ptr<ContenitoreUndo> comando;
    // The container is made here so that it carries the caller's text; left to itself, the
    // insertion would make one with its generic text.
    if (conUndo && storiaUndo.isActiveUndo())
        comando = std::make_unique<ContenitoreUndo>(this, testoUndo);
    // Inserting at the row count means appending. If this fails, for instance because righe is
    // empty, the container is destroyed unregistered and no empty undo step remains.
    if (!TabDatiInsertRigheConUndoEConNotify(
            tabella, tabella->GetNrRighe(), righe, conUndo, comando.get(), testoAttesa))
        return false;
    if (comando)
        storiaUndo.AggiungiRilasciaOperazioneUndo(comando.release());
    return true;
}

bool KivCartella::TabDatiInsertRigheConUndoEConNotify(KDTabDati* tabella, int at,
    RigaList& righe, bool conUndo, ContenitoreUndo* undo, const QString& testoAttesa)
{
    assertGuiThread();
    if (!tabella || righe.count() == 0)
        return false;
    std::unique_ptr<ContenitoreUndo> proprio;
    ContenitoreUndo* comando = undo;
    // A container passed in belongs to the caller, who registers it; only one made here is
    // registered at the end. This lets several changes share one undo step.
    if (!comando && conUndo && storiaUndo.isActiveUndo()) {
        proprio
            = std::make_unique<ContenitoreUndo>(this, AppText(AppText::UNDO_RIGHEINSERISCI, -1));
        comando = proprio.get();
    }
    RigaList& principali = *tabella->GetRigheMap(RigaList::ListaBase);
    const int nrRighe = principali.count();
    // A position outside the table means the end: with 10 rows, both -1 and 12 become 10.
    if (at < 0 || at > nrRighe)
        at = nrRighe;
    // Inserting a table's rows into itself must read from a stable copy.
    const RigaList copia = &righe == &principali ? righe : RigaList();
    const RigaList& sorgente = &righe == &principali ? copia : righe;
    const int n = sorgente.count();
    // The operation is made before the insertion so it keeps the table's
    // modified flag as it was.
    if (comando && conUndo)
        comando->AddUndo(TipoOpUndo::Insert, tabella, at, n);

    // Two steps for each row, one when it is inserted and one when the application is told: 5 rows
    // make 10 steps.
    const WaitToolAccess attesa(
        testoAttesa.isEmpty() ? QString(AppText(AppText::WAIT_OPERAZIONEINCORSO, -1)) : testoAttesa,
        2LL * n);
    // The views are told the range before the rows go in, and the end notice comes before the
    // application is called, so it meets a table with all new rows in place and final row numbers.
    tabella->NotifyViewBeginInsertRows(at, n);
    for (int i = 0; i < n; ++i) {
        // Adding i keeps the order of the source: two rows inserted at 3 become rows 3 and 4.
        principali.InsertRigaAt(at + i, *sorgente.at(i), true);
        advanceWait(attesa);
    }
    tabella->NotifyViewEndInsertRows();
    tabella->SetModified(true);
    KivAction* action = GetKivAction();
    for (int i = 0; i < n; ++i) {
        if (action)
            action->ChangeNotifyCampoAfter(
                rowPosition(tabella, at + i, TabDatiPosition::ColonnaRigaIntera));
        advanceWait(attesa);
    }
    if (proprio)
        storiaUndo.AggiungiRilasciaOperazioneUndo(proprio.release());
    return true;
}

bool KivCartella::TabDatiRigheDeleteConUndoEConNotify(
    KDTabDati* tabella, int prima, int nrRighe, bool conUndo)
{
    assertGuiThread();
    if (!tabella)
        return false;
    if (tabella->IsTabProtetta()) {
        addMessage(AppMsg(AppMsg::ERR_TABPROT, -1), nullptr, -1);
        return false;
    }
    RigaList& principali = *tabella->GetRigheMap(RigaList::ListaBase);
    const int totale = principali.count();
    if (prima < 0 || prima >= totale)
        return false;
    // A count below 1 means one row. The sum is made in 64 bits because a very large nrRighe would
    // overflow an int. With 10 rows, prima 7 and nrRighe 5, fine is 11, ultima is cut to 9 and n
    // is 3.
    const qint64 fine = nrRighe < 1 ? prima : qint64(prima) + nrRighe - 1;
    const int ultima = int(qMin<qint64>(fine, totale - 1));
    // Checked before any change: one refusal stops the whole deletion.
    if (tabella->RigheProtette(prima, ultima)) {
        addMessage(AppMsg(AppMsg::ERR_RIGHEPROT, -1), nullptr, -1);
        return false;
    }
    const int n = ultima - prima + 1;
    std::unique_ptr<ContenitoreUndo> comando;
    OperazioneUndo* operazione = nullptr;
    if (conUndo && storiaUndo.isActiveUndo()) {
        comando = std::make_unique<ContenitoreUndo>(AppText(AppText::UNDO_RIGHECANCELLA, -1));
        operazione = comando->AddUndo(TipoOpUndo::Delete, tabella, prima, n);
    }

    tabella->NotifyViewBeginRemoveRows(prima, n);
    {
        // The inner block ends the wait display before the views hear that the removal is over.
        const WaitToolAccess attesa(AppText(AppText::WAIT_ELIMINARIGHE, -1), 2LL * n);
        // The deleted rows also go into the row copy kept by storiaUndo, even when no undo is
        // recorded.
        storiaUndo.SetNuovaDataUnitRigheCopia(tabella);
        RigaList& copiate = storiaUndo.GetRigheCopia();
        KivAction* action = GetKivAction();
        // This first pass deletes nothing, so i stays the right number for every row while the
        // application is told and the copies are made. The application comes first, so a change it
        // makes to the row is part of what is copied.
        for (int i = prima; i <= ultima; ++i) {
            advanceWait(attesa);
            if (action)
                action->ChangeNotifyRigaBefore(tabella->GetId(), i, TabDatiPosition::SourceDelete);
            copiate.AddRiga(*principali.at(i), false);
            if (operazione)
                operazione->SalvaRiga(*principali.at(i), 0);
        }
        for (int i = 0; i < n; ++i) {
            advanceWait(attesa);
            // The rows below move up after each deletion, so the index stays at prima: to delete
            // rows 7 to 9, row 7 is deleted three times.
            principali.DeleteRiga(prima);
        }
    }
    tabella->NotifyViewEndRemoveRows();

    // Deleting every row leaves the table with a new empty one. It is added after the removal
    // notice, because it is not part of the range announced to the views.
    if (principali.count() == 0) {
        tabella->RigaAppend();
        // Undo removes the empty row first, then puts the deleted ones back.
        if (comando)
            comando->AddUndo(TipoOpUndo::Insert, tabella, 0, 1);
    }
    if (comando)
        storiaUndo.AggiungiRilasciaOperazioneUndo(comando.release());
    tabella->SetModified(true);
    return true;
}

bool KivCartella::TabDatiRigheDeleteConUndoEConNotify(
    KDTabDati* tabella, QList<int> righe, bool conUndo, ContenitoreUndo* undo)
{
    assertGuiThread();
    // Nothing to delete counts as success, and is tested before the table, so an empty list
    // succeeds even without one. The list is passed by value: sorting and trimming it below does
    // not touch the caller's.
    if (righe.isEmpty())
        return true;
    if (!tabella)
        return false;
    RigaList& principali = *tabella->GetRigheMap(RigaList::ListaBase);
    // Repeated numbers or rows outside the table would delete rows nobody
    // listed; they are left out.
    std::sort(righe.begin(), righe.end());
    // std::unique drops only neighbours that are equal, so the sort has to come first. In a table
    // of 10 rows, 5, 2, 5, -1, 12 ends as 2, 5.
    righe.erase(std::unique(righe.begin(), righe.end()), righe.end());
    righe.erase(std::remove_if(righe.begin(), righe.end(),
                    [&principali](int r) { return r < 0 || r >= principali.count(); }),
        righe.end());
    if (righe.isEmpty())
        return true;
    if (tabella->RigheProtette(righe.first(), righe.last())) {
        addMessage(AppMsg(AppMsg::ERR_RIGHEPROT, -1), tabella, -1);
        return false;
    }
    std::unique_ptr<ContenitoreUndo> proprio;
    ContenitoreUndo* comando = undo;
    // As for insertion, a container passed in is left for the caller to register. It is used here
    // whatever conUndo says; conUndo only decides whether one is made when none is given.
    if (!comando && conUndo && storiaUndo.isActiveUndo()) {
        proprio = std::make_unique<ContenitoreUndo>(AppText(AppText::UNDO_RIGHECANCELLA, -1));
        comando = proprio.get();
    }

    // Runs of consecutive rows, deleted from the last so that the rows of
    // the runs still to come keep their place.
    struct Blocco
    {
        int inizio;
        int lunghezza;
    };
    QList<Blocco> blocchi;
    for (int riga : righe) {
        // A row that follows the last block directly extends it, otherwise it starts a new one: 2,
        // 3, 4, 8, 9 give a block of three at 2 and one of two at 8. The block at 8 goes first;
        // after deleting 2 to 4 its rows would be at 5.
        if (!blocchi.isEmpty() && blocchi.last().inizio + blocchi.last().lunghezza == riga)
            ++blocchi.last().lunghezza;
        else
            blocchi.append(Blocco { riga, 1 });
    }

    KivAction* action = GetKivAction();
    // The blocks may be scattered, so the views get one notice for the whole table instead of one
    // for each range.
    tabella->NotifyViewBeginAllDataChange();
    for (int b = blocchi.size() - 1; b >= 0; --b) {
        const Blocco& blocco = blocchi.at(b);
        OperazioneUndo* operazione = comando
            ? comando->AddUndo(TipoOpUndo::Delete, tabella, blocco.inizio, blocco.lunghezza)
            : nullptr;
        // The next row of the block always moves to inizio. For each row the order is fixed: the
        // application is told, the row is saved for undo, and then it is deleted.
        for (int i = 0; i < blocco.lunghezza; ++i) {
            if (action)
                action->ChangeNotifyCampoBefore(
                    rowPosition(tabella, blocco.inizio, TabDatiPosition::ColonnaRighe));
            if (operazione)
                operazione->SalvaRiga(*principali.at(blocco.inizio), 0);
            principali.DeleteRiga(blocco.inizio);
        }
    }
    tabella->SetModified(true);
    if (proprio)
        storiaUndo.AggiungiRilasciaOperazioneUndo(proprio.release());
    tabella->NotifyViewEndAllDataChange(false);
    return true;
}

bool KivCartella::TabDatiRigheModifyConUndoEConNotify(KDTabDati* tabella, const RigaList& righe,
    bool controllaProtezione, bool conUndo, ContenitoreUndo* undo)
{
    assertGuiThread();
    // Having nothing to change counts as success, even without a table.
    if (!tabella || righe.count() == 0)
        return true;
    RigaList& principali = *tabella->GetRigheMap(RigaList::ListaBase);
    // All rows are checked before the first is written, so a refusal leaves the table untouched.
    // Rows are found by nrUnico, not by their place in righe, and those the table does not have
    // are passed over.
    if (controllaProtezione) {
        for (const auto& riga : righe.listaRighe) {
            int indice = -1;
            if (principali.GetNrRiga(riga->nrUnico, indice) && principali.IsRigaProtetta(indice)) {
                addMessage(AppMsg(AppMsg::ERR_RIGHEPROT, -1), tabella, indice);
                return false;
            }
        }
    }
    std::unique_ptr<ContenitoreUndo> proprio;
    ContenitoreUndo* comando = undo;
    if (!comando && conUndo && storiaUndo.isActiveUndo()) {
        proprio = std::make_unique<ContenitoreUndo>(this, AppText(AppText::UNDO_MODIFICA, -1));
        comando = proprio.get();
    }

    KivAction* action = GetKivAction();
    tabella->NotifyViewBeginAllDataChange();
    for (const auto& riga : righe.listaRighe) {
        int indice = -1;
        // Skipped before AddUndo, so a row that is no longer in the table leaves no undo operation
        // behind.
        if (!principali.GetNrRiga(riga->nrUnico, indice))
            continue;
        const TabDatiPosition posizione
            = rowPosition(tabella, indice, TabDatiPosition::ColonnaRighe);
        OperazioneUndo* operazione
            = comando ? comando->AddUndo(TipoOpUndo::Modify, tabella, indice, 0) : nullptr;
        // The old row is saved after this call and before RigaSet, so undo holds the row exactly
        // as it was when overwritten. The second notice follows the write and lets the application
        // read the new values.
        if (action)
            action->ChangeNotifyCampoBefore(posizione);
        if (operazione)
            operazione->SalvaRiga(*principali.at(indice), indice);
        principali.RigaSet(indice, *riga);
        if (action)
            action->ChangeNotifyCampoAfter(posizione);
    }
    tabella->SetModified(true);
    if (proprio)
        storiaUndo.AggiungiRilasciaOperazioneUndo(proprio.release());
    tabella->NotifyViewEndAllDataChange(false);
    return true;
}

void KivCartella::TabDatiRigheSortConUndo(KDTabDati* tabella, StruCampiChiaviSort& criterio)
{
    assertGuiThread();
    if (!tabella)
        return;
    if (storiaUndo.isActiveUndo()) {
        // Numbered before the copy for undo is taken, the rows do not each
        // get a block of their own when the sort numbers them.
        tabella->GetRigheMap(RigaList::ListaBase)->NumeraSequenza();
        auto comando
            = std::make_unique<ContenitoreUndo>(this, AppText(AppText::UNDO_RIGHESORT, -1));
        // The two false values limit the snapshot to the main rows, without SysKey rows or further
        // lists. It must be taken before RigheSort, which changes the order that undo has to bring
        // back.
        Undo_AggiungiNoNotify(comando.get(), tabella, false, false);
        storiaUndo.AggiungiRilasciaOperazioneUndo(comando.release());
    }
    tabella->RigheSort(criterio);
}

ContenitoreUndo* KivCartella::Undo_AggiungiNoNotify(
    ContenitoreUndo* undo, KDTabDati* tabella, bool conSysKey, bool conAltreListe)
{
    assertGuiThread();
    // Done even when nothing is recorded, and before the snapshot, so that saved SysKey rows hold
    // current values.
    SysKey_SetSysKeyConValoriVariabili();
    if (!tabella || !undo || !storiaUndo.isActiveUndo())
        return undo;
    // The container stays the caller's, who must still register it; the same pointer is returned,
    // null included.
    addSnapshot(undo, tabella, conSysKey ? sysKeyRighe() : nullptr, conAltreListe);
    return undo;
}

ContenitoreUndo* KivCartella::Undo_AggiungiAllTabelle(const TextDef& testoUndo, bool)
{
    assertGuiThread();
    if (!storiaUndo.isActiveUndo())
        return nullptr;
    SysKey_SetSysKeyConValoriVariabili();
    auto comando = std::make_unique<ContenitoreUndo>(this, testoUndo);
    OperazioneUndo* chiavi = comando->AddUndo(TipoOpUndo::Other, this);
    const RigaList* sysKey = sysKeyRighe();
    // Without SysKey rows an empty list is saved rather than null, so the operation always has a
    // list. The loop below leaves out the SysKey table, since its rows are already here.
    chiavi->sysKeySalvate
        = sysKey ? std::make_unique<RigaList>(*sysKey) : std::make_unique<RigaList>();
    for (KivDataUnit* unit : units) {
        auto* tabella = qobject_cast<KDTabDati*>(unit);
        if (tabella && tabella->GetId() != IdTabellaSysKey)
            addSnapshot(comando.get(), tabella, nullptr, true);
    }
    // The address is read before release() gives up ownership. The caller gets a pointer it does
    // not own, or null when undo is off or the container was not accepted.
    ContenitoreUndo* registrato = comando.get();
    return storiaUndo.AggiungiRilasciaOperazioneUndo(comando.release()) ? registrato : nullptr;
}

void KivCartella::VisteNotifyDatiCampoChange(
    int idTabella, ColonnaList& campi, ContenitoreUndo* undo)
{
    assertGuiThread();
    // 0 stands for no followed table.
    if (idTabella == 0)
        return;
    // A single deleted column is enough to have rows recorded for all the tables that follow this
    // one.
    bool conCancellate = false;
    for (int pos = 0; pos < campi.length(); ++pos) {
        if (campi.GetColonnaAtPosition(pos).IsCancellata())
            conCancellate = true;
    }
    for (KivDataUnit* unit : units) {
        auto* tabella = qobject_cast<KDTabDati*>(unit);
        // Only tables that follow idTabella are touched; other data units keep their views.
        if (!tabella || tabella->GetIdTabellaSeguita() != idTabella)
            continue;
        if (undo) {
            OperazioneUndo* operazione = nullptr;
            // Rows are copied only when values are about to be emptied and the table saves its
            // rows; otherwise the operation records just the list of views.
            if (conCancellate && tabella->IsSalvaConRighe()) {
                operazione = undo->AddUndo(TipoOpUndo::ReplaceAllRigheNoNotify, tabella);
                operazione->SetRigheUndo(*tabella->GetRigheMap(RigaList::ListaBase));
            } else {
                operazione = undo->AddUndo(TipoOpUndo::Other, tabella);
            }
            // The list of views is copied in both cases and before the change, since the
            // notification below may alter it.
            operazione->visteListSalvata
                = std::make_unique<ColonneVisteContainer>(tabella->GetVisteList());
        }
        // The table empties the values of deleted columns before it drops
        // them, which is why its rows were recorded above.
        tabella->VisteNotifyDatiCampoChange(campi);
        tabella->NotifyViewResetTable();
    }
}
