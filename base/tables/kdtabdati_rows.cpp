/*
 * Reads, writes, inserts, deletes, sorts and filters whole rows, and answers questions about their
 * state. A change runs in a fixed frame: check the thread, announce it to the views, alter the row
 * list, close the announcement and mark the table modified. Where a table engine exists, it is
 * asked or told as well, and for a row being overwritten it can refuse. Insertions and deletions
 * work on the main list, while RigaGet and RigaSet with a position also reach the other lists.
 */
#include "base/tables/kdtabdati.h"

#include "base/services/apptext.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/iundorecorder.h"
#include "base/tables/tipodefcampo.h"
#include "base/values/strucampichiavisort.h"

#include <QtGlobal>

namespace {

void showStep(const WaitToolAccess& attesa)
{
    if (WaitTool* tool = attesa.GetWaitTool())
        tool->Step(1);
}

} // namespace

bool KDTabDati::RigaGet(int riga, TipoRiga& out) const
{
    return righe->RigaGet(riga, out);
}

bool KDTabDati::RigaGet(const TabDatiPosition& p, TipoRiga& out) const
{
    const RigaList* lista = listOf(p);
    if (!lista) {
        // The caller's row is blanked, so nothing from an earlier read is taken for a result.
        out = TipoRiga();
        return false;
    }
    return lista->RigaGet(p.nrRiga, out);
}

bool KDTabDati::RigaSet(int riga, const TipoRiga& valore)
{
    return RigaSet(basePosition(riga, 0), valore, false);
}

// Writes one row with the engine asked before and after. With senzaNotifiche the engine is left
// out, but the views are still told.
bool KDTabDati::RigaSet(TabDatiPosition p, const TipoRiga& valore, bool senzaNotifiche)
{
    checkThread();
    if (!isValidPosition(p))
        return false;
    // Marks the position as a whole row, so the engine does not take it for a change of the column
    // the caller passed.
    p.nrColonna = TabDatiPosition::ColonnaRigaIntera;
    ITableEngine* action = senzaNotifiche ? nullptr : GetTableEngine();
    if (action && !action->ChangeNotifyCampoBefore(p))
        return false;
    // The old content is kept because the engine's second answer comes after the write and may
    // still undo it.
    TipoRiga vecchia;
    if (!listOf(p)->RigaGet(p.nrRiga, vecchia))
        return false;
    listOf(p)->RigaSet(p.nrRiga, valore);
    SetModified(true, true);
    // The list is looked up again for the restore, as the engine's code has run in between.
    if (action && !action->ChangeNotifyCampoAfter(p)) {
        // Refused means not written, as for a single cell.
        if (RigaList* lista = listOf(p))
            lista->RigaSet(p.nrRiga, vecchia);
        return false;
    }
    NotifyViewRowsDataChanged(p.nrRiga, 1);
    return true;
}

bool KDTabDati::RigaAppend()
{
    checkThread();
    // Taken before the row is added: the old count is the index the new row gets, and the views
    // need it in advance.
    const int n = righe->count();
    NotifyViewBeginInsertRows(n, 1);
    righe->AddRiga(TipoRiga(), true);
    NotifyViewEndInsertRows();
    SetModified(true);
    return true;
}

bool KDTabDati::RigaAppendSePossibileConUndo(int ncd)
{
    checkThread();
    // Without a document the command would have nowhere to go.
    ITableDocument* documento = GetTableDocument();
    if (!documento)
        return RigaAppendSePossibileConUndo(nullptr, ncd);
    return documento->RecordUndo(AppText(AppText::UNDO_RIGHEINSERISCI, -1),
        [this, ncd](ContenitoreUndo* undo) { return RigaAppendSePossibileConUndo(undo, ncd); });
}

bool KDTabDati::RigaAppendSePossibileConUndo(ContenitoreUndo* undo, int ncd)
{
    if (IsTabProtetta())
        return false;
    // The insertion is recorded before the append, while the row count is still the index of the
    // row to come. Without a recorder the row is appended all the same.
    if (IUndoRecorder* recorder = IUndoRecorder::Of(undo))
        recorder->AddUndoInsert(this, righe->count(), 1, ncd);
    return RigaAppend();
}

bool KDTabDati::RigheInsert(int at, int count)
{
    checkThread();
    if (count < 1)
        return true;
    // The views must be told where the rows really land.
    at = qBound(0, at, righe->count());
    NotifyViewBeginInsertRows(at, count);
    // Inserting repeatedly at one index pushes the earlier blanks down, which makes no difference
    // between blank rows.
    for (int i = 0; i < count; ++i)
        righe->InsertRigaAt(at, TipoRiga(), true);
    NotifyViewEndInsertRows();
    SetModified(true);
    return true;
}

bool KDTabDati::RigheInsert(int at, TipoRiga& riga, bool nuovoNrUnico)
{
    checkThread();
    at = qBound(0, at, righe->count());
    NotifyViewBeginInsertRows(at, 1);
    righe->InsertRigaAt(at, riga, nuovoNrUnico);
    NotifyViewEndInsertRows();
    SetModified(true);
    return true;
}

bool KDTabDati::RigheInsert(int at, RigaList& righeNuove)
{
    checkThread();
    const int m = righeNuove.count();
    if (m == 0)
        return true;
    // Inserting a list into itself must read from a stable copy.
    RigaList copia;
    const RigaList* sorgente = &righeNuove;
    if (sorgente == righe.get()) {
        copia = righeNuove;
        sorgente = &copia;
    }
    const int n = righe->count();
    // Unlike the other two overloads, which put a negative index at the front, this one appends
    // for any index out of range.
    if (at < 0 || at > n)
        at = n;
    NotifyViewBeginInsertRows(at, m);
    // The index grows with i to keep the source order: two rows inserted at 3 land at 3 and 4.
    for (int i = 0; i < m; ++i)
        righe->InsertRigaAt(at + i, *sorgente->at(i), true);
    NotifyViewEndInsertRows();
    // Inserted rows are a change of the document like any other.
    SetModified(true);
    // The engine hears of the rows once all are in place, so the indexes it is given already fit
    // the final list.
    if (ITableEngine* action = GetTableEngine()) {
        for (int i = 0; i < m; ++i)
            action->ChangeNotifyRigaAfter(GetId(), at + i, TabDatiPosition::SourceInsert);
    }
    return true;
}

bool KDTabDati::RigheDelete(int first, int count)
{
    checkThread();
    const int n = righe->count();
    if (first < 0 || first >= n)
        return false;
    // A count below 1 means one row. The sum is made in 64 bits because a very large count would
    // overflow an int. With ten rows, first 8 and count 5, fine is 12, last is cut to 9 and k is
    // 2.
    const qint64 fine = count < 1 ? first : qint64(first) + count - 1;
    const int last = int(qMin<qint64>(fine, n - 1));
    const int k = last - first + 1;

    NotifyViewBeginRemoveRows(first, k);
    {
        // Two steps per row, one for the announcement and one for the removal.
        const WaitToolAccess attesa(AppText(AppText::WAIT_ELIMINARIGHE, -1), 2LL * k);
        // The history's buffer of deleted rows starts empty, for this table.
        if (ITableDocument* documento = GetTableDocument())
            documento->StartDeletedRowsCopy(this);
        ITableEngine* action = GetTableEngine();
        // All announcements come before the first removal, while every index still points to its
        // own row.
        for (int i = first; i <= last; ++i) {
            showStep(attesa);
            if (action)
                action->ChangeNotifyRigaBefore(GetId(), i, TabDatiPosition::SourceDelete);
        }
        for (int i = 0; i < k; ++i) {
            showStep(attesa);
            // The index stays at first because the following rows move up after each removal.
            righe->DeleteRiga(first);
        }
    }
    NotifyViewEndRemoveRows();
    SetModified(true);
    return true;
}

void KDTabDati::RigheSort(StruCampiChiaviSort& criterio)
{
    checkThread();
    for (int i = 0; i < StruCampiChiaviSort::MaxChiavi; ++i) {
        const int ncd = criterio.nrCampo[i];
        // The value type comes from the column, overwriting what the caller put there; a key
        // without a column keeps the caller's type.
        if (ExistColonna(ncd))
            criterio.tipoValore[i] = GetColonna(ncd).GetDefCampo().tipo;
    }
    righe->RigheSort(criterio);
    NotifyViewAllDataChanged();
    SetModified(true);
}

void KDTabDati::RigheEstrai(const StruRigheEstrai& filtro)
{
    checkThread();
    // Filtering can change the number of rows, so the views get a full reset, whereas sorting
    // needs only a data change.
    NotifyViewBeginResetTable();
    righe->RigheEstrai(filtro);
    NotifyViewEndResetTable(false);
    SetModified(true);
}

bool KDTabDati::RigheProtette(int first, int last) const
{
    if (last < first || first < 0)
        return false;
    // True as soon as one row in the range is protected. The end is cut to the last row: 8 to 20
    // in a table of ten checks rows 8 and 9.
    const int fine = qMin(last, righe->count() - 1);
    for (int i = first; i <= fine; ++i) {
        if (righe->IsRigaProtetta(i))
            return true;
    }
    return false;
}

bool KDTabDati::IsRigaProtetta(int riga) const
{
    return righe->IsRigaProtetta(riga);
}

bool KDTabDati::isRigaVisibile(int riga) const
{
    const TipoRiga* r = righe->at(riga);
    return r && r->isVisible();
}

TipoRiga::TipoErroreRiga KDTabDati::GetTipoErroreRiga(int riga) const
{
    // A missing row reads as one without error, so callers need no range check first.
    const TipoRiga* r = righe->at(riga);
    return r ? r->tipoErrore : TipoRiga::ErroreNessuno;
}

int KDTabDati::GetStileNrRiga(int riga) const
{
    const TipoRiga* r = righe->at(riga);
    return r ? r->stileNr : 0;
}

bool KDTabDati::SetTipoErroreRiga(int riga, TipoRiga::TipoErroreRiga tipo)
{
    if (!righe->SetTipoErroreRiga(riga, tipo))
        return false;
    // Only the row's header is refreshed, as no cell content has changed.
    NotifyViewHeaderDataChanged(Qt::Vertical, riga, 1);
    return true;
}

bool KDTabDati::ContieneRigheConErrori() const
{
    for (const auto& r : righe->listaRighe) {
        // Other error types do not count here, and only the main list is searched.
        if (r->tipoErrore == TipoRiga::ErroreErrore)
            return true;
    }
    return false;
}
