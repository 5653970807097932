/*
 * Keeps a table's columns and row lists, replaces whole lists and sends the view signals.
 * Replacing the main rows marks the key containers for a rebuild, because their row numbers belong
 * to the old list. The view signals share one counter, raised and lowered by the begin and end
 * blocks. While it is above 0 single signals are dropped, not queued, so the signal that closes
 * the outermost block has to bring the views up to date.
 */
#include "base/tables/kdtabdati.h"

KDTabDati::KDTabDati(KivCartella* cartella, int id)
    : KivDataUnit(cartella, id)
    , righe(std::make_unique<RigaList>())
{
    ColonnaList vista;
    vista.SetNrVista(1);
    colonneViste.SetVista(vista);
    // Set before the names, which follow the list's type.
    righe->tipoLista = ListaBase;
    righe->SetNamesStandard(cartella);
}

KDTabDati::~KDTabDati() = default;

const DatiBaseCartella& KDTabDati::GetDatiBaseCartella() const
{
    return GetTableDocument()->GetDatiBase();
}

// Clearing the flag does not clear the key marks: a rebuild that was due stays due.
void KDTabDati::SetModified(bool modificato)
{
    KivDataUnit::SetModified(modificato);
    if (modificato) {
        chiaviDirty = true;
        chiavi2Dirty = true;
    }
}

// The arguments act separately: (true, false) records a change that leaves the keys valid, (false,
// true) asks for a rebuild without marking the table changed.
void KDTabDati::SetModified(bool modificato, bool chiaviDaRifare)
{
    KivDataUnit::SetModified(modificato);
    if (chiaviDaRifare) {
        chiaviDirty = true;
        chiavi2Dirty = true;
    }
}

void KDTabDati::HashAddData(HashCalcola& hash) const
{
    KivDataUnit::HashAddData(hash);
    righe->HashAddData(hash);
    for (const auto& entry : righeMap)
        entry.second.HashAddData(hash);
}

bool KDTabDati::ExistColonna(const QString& nomeXml) const
{
    return GetColonnaNcdByXmlName(nomeXml) != -1;
}

int KDTabDati::GetColonnaNcdByName(const QString& nome, bool caseSensitive) const
{
    return colonneViste.FindNcd(nome, false, caseSensitive);
}

int KDTabDati::GetColonnaNcdByXmlName(const QString& nomeXml) const
{
    return colonneViste.FindNcd(nomeXml, true, true);
}

void KDTabDati::AppendColonna(const TipoColonna& colonna)
{
    colonneViste.ColonnaInsertAfterNcd(colonna, -1);
}

void KDTabDati::RemoveColonna(int ncd)
{
    colonneViste.RemoveColonna(ncd);
}

void KDTabDati::SetVisteList(const ColonneVisteContainer& viste)
{
    if (&viste != &colonneViste)
        colonneViste = viste;
    NotifyViewResetTable();
}

void KDTabDati::SetTestoProgr(const QString& testo1, const QString& testo2)
{
    colonneViste.SetTestoProgr(testo1, testo2);
}

bool KDTabDati::ContainsListId(int id) const
{
    return id == ListaBase || righeMap.count(id) > 0;
}

// The pointer stays valid when other lists are added, since std::map does not move its entries.
// After a call with a new id, ContainsListId answers true for it.
RigaList* KDTabDati::GetRigheMap(int id)
{
    if (id == ListaBase)
        return righe.get();
    auto it = righeMap.find(id);
    if (it == righeMap.end()) {
        RigaList nuova;
        nuova.tipoLista = id;
        nuova.SetNamesStandard(GetCartella());
        it = righeMap.emplace(id, std::move(nuova)).first;
    }
    return &it->second;
}

QList<int> KDTabDati::GetRigheMapId() const
{
    QList<int> ids { ListaBase };
    for (const auto& entry : righeMap) {
        // A further list stored under the main id would be listed twice.
        if (entry.first != ListaBase)
            ids.append(entry.first);
    }
    return ids;
}

int KDTabDati::GetNrRighe(int id) const
{
    if (id == ListaBase)
        return righe->count();
    const auto it = righeMap.find(id);
    return it == righeMap.end() ? 0 : it->second.count();
}

// The row signals cover only the difference in length, at the end: from 5 rows to 8 the views hear
// an insert of 3 at 5, from 8 to 5 a removal of 3 at 5. The replacement runs between begin and
// end, as Qt item models expect, and the final all-data signal covers the rows whose place stayed
// but whose contents changed.
template <typename Replace> void KDTabDati::replaceRows(int m, Replace replace)
{
    const int n = righe->count();
    if (n < m) {
        NotifyViewBeginInsertRows(n, m - n);
        replace();
        NotifyViewEndInsertRows();
    } else if (m < n) {
        NotifyViewBeginRemoveRows(m, n - m);
        replace();
        NotifyViewEndRemoveRows();
    } else {
        replace();
    }
    // The assignment may have brought along the type of a further list; these rows are the main
    // list now.
    righe->tipoLista = ListaBase;
    NotifyViewAllDataChanged();
    SetModified(true);
}

void KDTabDati::SetRighe(const RigaList* sorgente)
{
    if (!sorgente || sorgente == righe.get())
        return;
    replaceRows(sorgente->count(), [&] { *righe = *sorgente; });
}

void KDTabDati::SetRighe(RigaList&& sorgente)
{
    if (&sorgente == righe.get())
        return;
    // The count is taken before the lambda moves the rows out of the source.
    replaceRows(sorgente.count(), [&] { *righe = std::move(sorgente); });
}

void KDTabDati::SetRigheMap(const RigaList& sorgente)
{
    const int tipo = sorgente.tipoLista;
    if (tipo == ListaBase) {
        // GetRigheMap hands out the stored lists themselves, so the source can be the target.
        if (&sorgente != righe.get())
            *righe = sorgente;
    } else {
        const auto it = righeMap.find(tipo);
        if (it != righeMap.end()) {
            if (&sorgente != &it->second)
                it->second = sorgente;
        } else if (tipo > ListaBase || sorgente.count() > 0) {
            // A new empty list gets an entry only with an id above 1; with a lower id it is
            // ignored, while an entry that exists is overwritten even by an empty list.
            righeMap.emplace(tipo, sorgente);
        }
    }
    // Only the table's flag: the callers (readers, undo, the copies of the
    // templates) decide about the document. Replaced main rows need fresh key
    // containers, or look-ups would answer rows of the old list.
    SetModifiedFlag(true);
    if (tipo == ListaBase) {
        chiaviDirty = true;
        chiavi2Dirty = true;
    }
}

void KDTabDati::SetPreferiti(const QString& classId, const QString& paramId)
{
    preferitiClassId = classId;
    preferitiParamId = paramId;
    emit PreferitiChanged();
}

void KDTabDati::SetPreferiti(const QString& classId, const QString& paramId, bool hasEditor)
{
    // Set before the call that emits, so listeners find all three values up to date on one signal.
    preferitiHasEditor = hasEditor;
    SetPreferiti(classId, paramId);
}

void KDTabDati::ClearPreferiti()
{
    preferitiHasEditor = true;
    SetPreferiti(QString(), QString());
}

void KDTabDati::NotifyViewBeginResetTable()
{
    // Only the outermost block announces itself, and does so before the counter rises.
    if (notifySospese == 0)
        emit BeginResetTable();
    ++notifySospese;
}

// Two begins need two ends: the counter runs 1, 2, 1, 0 and only the last end returns true. With
// force all open blocks close at once. An end without a begin leaves 0 and returns true as well,
// so its signal is still sent.
bool KDTabDati::endNotifyBlock(bool force)
{
    if (force || notifySospese <= 0)
        notifySospese = 0;
    else
        --notifySospese;
    return notifySospese == 0;
}

void KDTabDati::NotifyViewEndResetTable(bool forceReset)
{
    if (endNotifyBlock(forceReset))
        emit EndResetTable();
}

// Nothing is emitted on opening. The counter is shared with the reset blocks, so a reset block
// nested in this one stays silent unless its end is forced, and the end of this block announces
// all data.
void KDTabDati::NotifyViewBeginAllDataChange()
{
    ++notifySospese;
}

void KDTabDati::NotifyViewEndAllDataChange(bool forceReset)
{
    if (endNotifyBlock(forceReset))
        emit AllDataChanged();
}

void KDTabDati::NotifyViewResetTable()
{
    if (notificationsActive())
        emit ResetTable();
}

// The begin and end signals each test the counter on their own. No block may be opened or closed
// between them, or the views would hear one without the other.
void KDTabDati::NotifyViewBeginInsertRows(int first, int count)
{
    if (notificationsActive() && count != 0)
        emit BeginInsertRows(first, count);
}

void KDTabDati::NotifyViewEndInsertRows()
{
    if (notificationsActive())
        emit EndInsertRows();
}

void KDTabDati::NotifyViewBeginRemoveRows(int first, int count)
{
    if (notificationsActive() && count != 0)
        emit BeginRemoveRows(first, count);
}

void KDTabDati::NotifyViewEndRemoveRows()
{
    if (notificationsActive())
        emit EndRemoveRows();
}

// Field numbers start at 1 and rows at 0; a lower number names no cell and is not announced.
void KDTabDati::NotifyViewFieldDataChanged(int riga, int ncd)
{
    if (notificationsActive() && ncd > 0 && riga >= 0)
        emit FieldDataChanged(riga, ncd);
}

void KDTabDati::NotifyViewRowsDataChanged(int riga, int count)
{
    if (notificationsActive() && count != 0)
        emit RowDataChanged(riga, count);
}

void KDTabDati::NotifyViewColumnDataChanged(int ncd)
{
    if (notificationsActive() && ncd > 0)
        emit ColumnDataChanged(ncd);
}

void KDTabDati::NotifyViewHeaderDataChanged(Qt::Orientation orientation, int first, int count)
{
    if (notificationsActive())
        emit HeaderDataChanged(orientation, first, count);
}

void KDTabDati::NotifyViewAllDataChanged()
{
    if (notificationsActive())
        emit AllDataChanged();
}
