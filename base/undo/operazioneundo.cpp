/*
 * Puts a table or document back to its state before one recorded change, and on the first run also
 * saves the state being overwritten in a counterpart operation for redo. UndoOperazione picks the
 * handler for the kind of change. The counterpart has to exist before the system keys, views and
 * header are restored, because those helpers copy the current values into it just before
 * overwriting them. UndoOperazione_Finale sets the modified flags once the rows are back. Later
 * undo and redo rounds use the same saved rows and the same counterpart again.
 */
#include "base/undo/operazioneundo.h"

#include "base/services/appmsg.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/itabledocument.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"

namespace {

// The document's system-key table.
constexpr int SysKeyTableId = 50;

// Display only: an undo is never interrupted halfway.
void showStep(WaitToolAccess& attesa)
{
    if (WaitTool* tool = attesa.GetWaitTool())
        tool->Step(1);
}

QString restoreText()
{
    return AppMsg(AppMsg::RIPRISTINODATI, -1);
}

void notifyRowBefore(KDTabDati* tab, int riga)
{
    // A table without an engine has nobody to tell. SourceUndo gives the engine the origin of the
    // change.
    if (ITableEngine* action = tab->GetTableEngine())
        action->ChangeNotifyRigaBefore(tab->GetId(), riga, TabDatiPosition::SourceUndo);
}

void notifyRowAfter(KDTabDati* tab, int riga)
{
    if (ITableEngine* action = tab->GetTableEngine())
        action->ChangeNotifyRigaAfter(tab->GetId(), riga, TabDatiPosition::SourceUndo);
}

bool isValidIndex(const RigaList& righe, int indice)
{
    // Saved indexes date from the recording; a row whose index now lies past the end of the table
    // is skipped by the callers.
    return indice >= 0 && indice < righe.count();
}

} // namespace

OperazioneUndo::OperazioneUndo(TipoOpUndo tipo, KivCartella* cartella)
    : tipo(tipo)
    , savedRows(std::make_unique<RigaList>())
    , cartella(cartella)
{
}

OperazioneUndo::OperazioneUndo(TipoOpUndo tipo, KivDataUnit* tabella)
    : OperazioneUndo(tipo, tabella, 0, 0)
{
    // The delegated constructor has put the cursor at row 0, column 0; a change to the table as a
    // whole has no cursor position.
    if (tabella)
        cursorPosition = Posizione(-1, -1);
}

OperazioneUndo::OperazioneUndo(TipoOpUndo tipo, KivDataUnit* tabella, int riga, int nrRighe)
    : OperazioneUndo(tipo, tabella, riga, nrRighe, 0)
{
}

OperazioneUndo::OperazioneUndo(
    TipoOpUndo tipo, KivDataUnit* tabella, int riga, int nrRighe, int colonna)
    : tipo(tipo)
    , tabella(tabella)
    , savedRows(std::make_unique<RigaList>())
    , primaRiga(riga)
    , nrRighe(nrRighe)
{
    // With a null table the document stays null, the modified flag stays true and the cursor stays
    // at (-1, -1).
    if (tabella) {
        cartella = tabella->GetCartella();
        // A counterpart is constructed inside the first undo, so it picks up the flag the table
        // had just before that undo, and a redo puts that flag back.
        modificato = tabella->IsModified();
        // Posizione takes the column first, then the row.
        cursorPosition = Posizione(colonna, riga);
    }
}

// Defined here, where RigaList and ColonneVisteContainer are complete types: the unique_ptr
// members cannot delete them where they are only forward declared.
OperazioneUndo::~OperazioneUndo() = default;

void OperazioneUndo::SalvaRiga(const TipoRiga& riga, int indice)
{
    TipoRiga copia(riga);
    // The row carries its own table index, so Modify and ModifyStyle can restore scattered rows
    // without a separate index list. The index goes into the copy; the caller's row stays as it
    // is.
    copia.nrRigaUndo = indice;
    savedRows->AddRiga(copia, false);
}

void OperazioneUndo::SetRigheUndo(const RigaList& lista)
{
    *savedRows = lista;
}

bool OperazioneUndo::UndoOperazione()
{
    // Without a default label a compiler can report an enumerator that is not handled here. A
    // number outside the enum, such as 8, reaches the final return and yields false.
    switch (tipo) {
    case TipoOpUndo::Delete:
        return UndoDelete();
    case TipoOpUndo::Insert:
        return UndoInsert();
    case TipoOpUndo::Modify:
        return UndoModify();
    case TipoOpUndo::ReplaceAllRigheNoNotify:
        return UndoReplaceAllRigheNoNotify();
    case TipoOpUndo::ReplaceAllRighe:
        return UndoReplaceAllRighe();
    case TipoOpUndo::ReplaceAllRigheEsempi:
        return UndoReplaceAllRigheEsempi();
    case TipoOpUndo::Other:
        return UndoOther();
    case TipoOpUndo::ModifyStyle:
        return UndoModifyStyle();
    }
    return false;
}

void OperazioneUndo::UndoCreaOperazioneRedo(TipoOpUndo tipoRedo, int riga, int nrRighe)
{
    // The row constructor takes the document from the table. Without a table the document
    // constructor is used, and `riga` and `nrRighe` have no effect.
    if (tabella)
        redoOperation = std::make_unique<OperazioneUndo>(tipoRedo, tabella, riga, nrRighe);
    else
        redoOperation = std::make_unique<OperazioneUndo>(tipoRedo, cartella);
    // Marks the counterpart so that running it builds no further counterpart; otherwise each redo
    // would start a new chain.
    redoOperation->redo = true;
}

bool OperazioneUndo::buildRedoIfMissing(TipoOpUndo tipoRedo, int riga, int nrRighe)
{
    // The counterpart is built once and kept through later rounds. Callers fill in its rows only
    // when this returns true, or a second undo would append the same rows again.
    if (redo || redoOperation)
        return false;
    UndoCreaOperazioneRedo(tipoRedo, riga, nrRighe);
    return true;
}

bool OperazioneUndo::capturesExtras() const
{
    // Each restoring helper also checks that the counterpart lacks that extra, so the values
    // captured by the first undo are never replaced.
    return redoOperation && !redo;
}

KDTabDati* OperazioneUndo::dataTable() const
{
    // Gives null both for a null table and for a unit of another class; the row handlers then
    // return false before changing anything.
    return qobject_cast<KDTabDati*>(tabella);
}

void OperazioneUndo::UndoOperazione_SysTable()
{
    ITableDocument* documento = ITableDocument::Of(cartella);
    if (!sysKeySalvate || !documento)
        return;
    KDTabDati* tabSys = documento->GetTabDati(SysKeyTableId);
    if (!tabSys)
        return;
    // Called before the current rows are read, so whatever it changes in them is also what the
    // counterpart captures.
    documento->SysKey_SetSysKeyConValoriVariabili();
    tabSys->NotifyViewBeginResetTable();
    RigaList& correnti = *tabSys->GetRigheMap(RigaList::ListaBase);
    // Only the keys present on both sides are rewritten: keys written since
    // the step was recorded (an add-on's settings, say) stay.
    if (capturesExtras() && !redoOperation->sysKeySalvate) {
        // Copying the saved list first fixes which keys the counterpart covers; the next call then
        // puts the current values into them. With 3 keys saved and 5 in the table, the counterpart
        // holds those 3 keys.
        redoOperation->sysKeySalvate = std::make_unique<RigaList>(*sysKeySalvate);
        redoOperation->sysKeySalvate->SysKey_ReplaceValueFromOther(correnti);
    }
    correnti.SysKey_ReplaceValueFromOther(*sysKeySalvate);
    documento->SysKey_SetVaribiliConValoriSysKey();
    tabSys->NotifyViewEndResetTable(false);
    documento->AnnouncePreferitiChanged();
}

void OperazioneUndo::UndoOperazione_VisteList()
{
    KDTabDati* tab = dataTable();
    if (!visteListSalvata || !tab)
        return;
    // The current views must be copied before SetVisteList replaces them.
    if (capturesExtras() && !redoOperation->visteListSalvata)
        redoOperation->visteListSalvata
            = std::make_unique<ColonneVisteContainer>(tab->GetVisteList());
    tab->SetVisteList(*visteListSalvata);
}

void OperazioneUndo::UndoOperazione_UnitHeader()
{
    if (!headerSalvato || !tabella)
        return;
    // Reads the header as set on the unit, the same form that headerSalvato keeps, so an empty one
    // is saved as empty.
    if (capturesExtras() && !redoOperation->headerSalvato)
        redoOperation->headerSalvato = std::make_unique<QString>(tabella->GetOwnHeader());
    tabella->SetHeader(*headerSalvato);
}

void OperazioneUndo::UndoOperazione_Finale()
{
    if (tabella) {
        // The table gets its flag from before the command back; the
        // document has changed either way until it is saved.
        tabella->SetModified(modificato);
        if (ITableDocument* documento = tabella->GetTableDocument())
            documento->SetModified(true);
    } else if (ITableDocument* documento = ITableDocument::Of(cartella)) {
        // A document-level operation has no table flag to restore, only a document to mark as
        // changed.
        documento->SetModified(true);
    }
}

bool OperazioneUndo::UndoDelete()
{
    KDTabDati* tab = dataTable();
    if (!tab)
        return false;
    RigaList& righe = *tab->GetRigheMap(RigaList::ListaBase);
    const int n = savedRows->count();
    // Kept inside the table so the views are told a position that exists.
    const int prima = qBound(0, primaRiga, righe.count());
    // The inverse of putting n rows back is removing n rows from the same place, so the
    // counterpart is an Insert with the clamped position, not the recorded one.
    buildRedoIfMissing(TipoOpUndo::Insert, prima, n);
    UndoOperazione_SysTable();
    UndoOperazione_VisteList();
    UndoOperazione_UnitHeader();

    WaitToolAccess attesa(restoreText(), 2LL * n);
    if (n > 0) {
        tab->NotifyViewBeginInsertRows(prima, n);
        // Inserting from the last row to the first at one fixed position keeps their order: with
        // A, B, C and prima 4, C goes in at 4, then B, then A, which leaves A at 4, B at 5 and C
        // at 6.
        for (int i = n - 1; i >= 0; --i) {
            TipoRiga riga(*savedRows->at(i));
            // The undo index has meaning only among saved rows, so the copy that enters the table
            // is reset to 0.
            riga.nrRigaUndo = 0;
            righe.InsertRigaAt(prima, riga, false);
            showStep(attesa);
        }
        tab->NotifyViewEndInsertRows();
    }
    // The engine is told in a second pass, when all rows are in place and the views have left
    // their insert block, so it meets the final row numbers.
    for (int j = 0; j < n; ++j) {
        notifyRowAfter(tab, prima + j);
        showStep(attesa);
    }
    UndoOperazione_Finale();
    return true;
}

bool OperazioneUndo::UndoInsert()
{
    KDTabDati* tab = dataTable();
    if (!tab)
        return false;
    RigaList& righe = *tab->GetRigheMap(RigaList::ListaBase);
    const bool nuova = buildRedoIfMissing(TipoOpUndo::Delete, primaRiga, nrRighe);
    // Only rows that exist are removed and announced.
    const int esistenti = primaRiga >= 0 ? qBound(0, righe.count() - primaRiga, nrRighe) : 0;

    WaitToolAccess attesa(restoreText(), 2LL * nrRighe + 2);
    if (nuova) {
        showStep(attesa);
        // The rows are copied before anything is restored or removed. The index 0 is enough here,
        // because UndoDelete puts rows back by position and ignores their saved index.
        for (int i = 0; i < esistenti; ++i)
            redoOperation->SalvaRiga(*righe.at(primaRiga + i), 0);
    }
    UndoOperazione_SysTable();
    UndoOperazione_VisteList();
    UndoOperazione_UnitHeader();

    if (esistenti > 0) {
        tab->NotifyViewBeginRemoveRows(primaRiga, esistenti);
        // Each removal moves the next row up into primaRiga, so the same index is used every time.
        // The engine is told first, while the row is still there to be read.
        for (int i = 0; i < esistenti; ++i) {
            showStep(attesa);
            notifyRowBefore(tab, primaRiga);
            righe.DeleteRiga(primaRiga);
        }
        tab->NotifyViewEndRemoveRows();
    }
    UndoOperazione_Finale();
    return true;
}

bool OperazioneUndo::UndoModify()
{
    KDTabDati* tab = dataTable();
    if (!tab || savedRows->count() == 0)
        return false;
    RigaList& righe = *tab->GetRigheMap(RigaList::ListaBase);
    const bool nuova = buildRedoIfMissing(TipoOpUndo::Modify, 0, 0);
    const int n = savedRows->count();

    WaitToolAccess attesa(restoreText(), 2LL * n);
    showStep(attesa);
    // These notices go out before the system keys, views, header or rows change, so the engine
    // still finds the old state.
    for (int i = n - 1; i >= 0; --i) {
        const int indice = savedRows->at(i)->nrRigaUndo;
        if (isValidIndex(righe, indice))
            notifyRowBefore(tab, indice);
    }
    UndoOperazione_SysTable();
    UndoOperazione_VisteList();
    UndoOperazione_UnitHeader();

    // Going backwards lets the oldest copy win when an index was saved twice. With A then B saved
    // for a row that now holds C, undo writes B and then A, while the counterpart collects C then
    // B; run backwards too, it ends on C.
    for (int i = n - 1; i >= 0; --i) {
        showStep(attesa);
        const TipoRiga& salvata = *savedRows->at(i);
        const int indice = salvata.nrRigaUndo;
        if (!isValidIndex(righe, indice))
            continue;
        if (nuova)
            redoOperation->SalvaRiga(*righe.at(indice), indice);
        righe.RigaSet(indice, salvata);
        tab->NotifyViewRowsDataChanged(indice, 1);
        tab->NotifyViewHeaderDataChanged(Qt::Vertical, indice, 1);
        notifyRowAfter(tab, indice);
    }
    UndoOperazione_Finale();
    return true;
}

bool OperazioneUndo::UndoReplaceAllRigheNoNotify()
{
    KDTabDati* tab = dataTable();
    if (!tab)
        return false;
    // The current rows are copied before SetRighe replaces them.
    if (buildRedoIfMissing(TipoOpUndo::ReplaceAllRigheNoNotify, 0, 0))
        redoOperation->SetRigheUndo(*tab->GetRigheMap(RigaList::ListaBase));
    UndoOperazione_SysTable();
    tab->NotifyViewBeginResetTable();
    // The pointer is only lent: savedRows keeps ownership, since a later undo needs the same rows
    // again. The views get a reset, but the engine gets no notice per row.
    tab->SetRighe(savedRows.get());
    tab->NotifyViewEndResetTable(false);
    UndoOperazione_VisteList();
    UndoOperazione_UnitHeader();
    UndoOperazione_Finale();
    return true;
}

bool OperazioneUndo::UndoReplaceAllRighe()
{
    KDTabDati* tab = dataTable();
    if (!tab)
        return false;
    const RigaList& righe = *tab->GetRigheMap(RigaList::ListaBase);
    if (buildRedoIfMissing(TipoOpUndo::ReplaceAllRighe, 0, 0))
        redoOperation->SetRigheUndo(righe);
    UndoOperazione_SysTable();

    WaitToolAccess attesa(restoreText(), 2LL * righe.count());
    tab->NotifyViewBeginResetTable();
    // All old rows are announced before the exchange and all new ones after it. The two counts may
    // differ: 5 old rows replaced by 3 give 5 notices before and 3 after.
    for (int i = 0; i < righe.count(); ++i) {
        showStep(attesa);
        notifyRowBefore(tab, i);
    }
    tab->SetRighe(savedRows.get());
    // Fetched again, so that the loop follows the new rows even if the table now holds another
    // list object.
    const RigaList& nuove = *tab->GetRigheMap(RigaList::ListaBase);
    for (int i = 0; i < nuove.count(); ++i) {
        showStep(attesa);
        notifyRowAfter(tab, i);
    }
    tab->NotifyViewEndResetTable(false);
    UndoOperazione_VisteList();
    UndoOperazione_UnitHeader();
    UndoOperazione_Finale();
    return true;
}

bool OperazioneUndo::UndoReplaceAllRigheEsempi()
{
    KDTabDati* tab = dataTable();
    if (!tab)
        return false;
    // The saved rows themselves say which of the table's lists they replace.
    const int idLista = savedRows->tipoLista;
    // Edits still open in a memorized-text or archive table belong to the
    // list saved for the redo.
    ITableDocument* documento = ITableDocument::Of(cartella);
    if (documento)
        documento->SalvaRigheEsempi();
    // The counterpart comes before the system keys so that it captures them
    // too and a redo restores them.
    if (buildRedoIfMissing(TipoOpUndo::ReplaceAllRigheEsempi, 0, 0)) {
        // A list the table does not have is saved as an empty one of that
        // id rather than created by asking for it.
        if (tab->ContainsListId(idLista)) {
            redoOperation->SetRigheUndo(*tab->GetRigheMap(idLista));
        } else {
            RigaList vuota;
            // The id must be set even on an empty list, because the counterpart reads it from its
            // saved rows to find the list to replace.
            vuota.tipoLista = idLista;
            redoOperation->SetRigheUndo(vuota);
        }
    }
    UndoOperazione_SysTable();
    tab->NotifyViewBeginResetTable();
    tab->SetRigheMap(*savedRows);
    tab->NotifyViewEndResetTable(false);
    UndoOperazione_VisteList();
    UndoOperazione_UnitHeader();
    UndoOperazione_Finale();
    // Comes after the exchange, when the table already holds the restored list.
    if (documento)
        documento->UpdateRigheEsempi(tab->GetId(), idLista);
    return true;
}

bool OperazioneUndo::UndoOther()
{
    // No rows are involved, so this also works without a table: the system keys are reached
    // through the document, and the view and header helpers return at once.
    buildRedoIfMissing(TipoOpUndo::Other, 0, 0);
    UndoOperazione_SysTable();
    UndoOperazione_VisteList();
    UndoOperazione_UnitHeader();
    UndoOperazione_Finale();
    return true;
}

bool OperazioneUndo::UndoModifyStyle()
{
    KDTabDati* tab = dataTable();
    if (!tab || savedRows->count() == 0)
        return false;
    RigaList& righe = *tab->GetRigheMap(RigaList::ListaBase);
    const bool nuova = buildRedoIfMissing(TipoOpUndo::ModifyStyle, 0, 0);
    const int n = savedRows->count();
    const int nrRigheTab = righe.count();
    // With 3 saved rows in a table of 100 each row is announced by itself; with all 100 saved, one
    // notice after the loop covers them all.
    const bool perRiga = n < nrRigheTab;

    WaitToolAccess attesa(restoreText(), n);
    for (int i = n - 1; i >= 0; --i) {
        const TipoRiga& salvata = *savedRows->at(i);
        const int indice = salvata.nrRigaUndo;
        if (isValidIndex(righe, indice)) {
            // Starts from the row as it is now and takes only the style and the height flag from
            // the saved one, so the other contents of the row stay.
            TipoRiga copia(*righe.at(indice));
            if (nuova)
                redoOperation->SalvaRiga(copia, indice);
            copia.stileNr = salvata.stileNr;
            copia.altezzaDaContenuto = salvata.altezzaDaContenuto;
            righe.RigaSet(indice, copia);
            if (perRiga)
                tab->NotifyViewHeaderDataChanged(Qt::Vertical, indice, 1);
        }
        showStep(attesa);
    }
    if (!perRiga && nrRigheTab > 0)
        tab->NotifyViewHeaderDataChanged(Qt::Vertical, 0, nrRigheTab);
    UndoOperazione_Finale();
    return true;
}
