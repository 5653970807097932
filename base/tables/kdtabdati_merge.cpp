/*
 * Copies a table and merges another one into it, keeping field numbers consistent between the
 * columns, the main row list and the further lists in righeMap. A merge works on a private copy of
 * the other table: columns are matched first, which may renumber or empty fields in that copy, and
 * then its rows are added under the numbers already settled. Numbers from 4096 to 8191 are user
 * fields and may be reassigned; lower ones belong to base columns. The renumbering helpers go
 * through all row lists, so a column never changes its number in one list and keeps it in another.
 */
#include "base/tables/kdtabdati.h"

#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "system/carrotonda.h"

namespace {

constexpr int UserNcdMin = 4096;
constexpr int UserNcdMax = 8191;
constexpr int NcdMax = 32700;

// The lowest user field number free in both lists: a number taken in the
// other table would overwrite that table's own column while it is renumbered.
int newFreeNcd(const ColonnaList& nostre, const ColonnaList& loro)
{
    for (int ncd = UserNcdMin; ncd <= UserNcdMax; ++ncd) {
        if (!nostre.NcdExist(ncd) && !loro.NcdExist(ncd))
            return ncd;
    }
    // Zero tells the caller that all user numbers are taken.
    return 0;
}

// Drops empty rows that arrived at the end, never touching the first n.
void dropEmptyTrailingRows(RigaList& righe, int n)
{
    // Stops at the first row with content, so empty rows further up stay. With n = 3 and six rows
    // of which the last two are empty, four remain.
    while (righe.count() > n && righe.at(righe.count() - 1)->IsRigaVuota())
        righe.DeleteRiga(righe.count() - 1);
}

} // namespace

// The key containers are not copied; both flags start raised, so the first lookup builds them from
// the new row list.
KDTabDati::KDTabDati(KDTabDati& other)
    : KivDataUnit(other)
    , colonneViste(other.colonneViste)
    , righe(std::make_unique<RigaList>(*other.righe))
    , righeMap(other.righeMap)
    , nrCampoChiave(other.nrCampoChiave)
    , chiaviDirty(true)
    , nrCampoChiave2(other.nrCampoChiave2)
    , chiavi2Dirty(true)
{
    SetTabProtetta(other.IsTabProtetta());
}

bool KDTabDati::CopyAllFrom(KivDataUnit* unit)
{
    KivDataUnit::CopyAllFrom(unit);
    auto* other = qobject_cast<KDTabDati*>(unit);
    // A unit of another type has nothing more to give than the base part copied above, and a table
    // copied onto itself is already complete.
    if (!other || other == this)
        return true;
    NotifyViewBeginResetTable();
    // The row list is assigned in place, so righe keeps pointing to the same object.
    colonneViste = other->colonneViste;
    *righe = *other->righe;
    righeMap = other->righeMap;
    SetTabProtetta(other->IsTabProtetta());
    nrCampoChiave = other->nrCampoChiave;
    nrCampoChiave2 = other->nrCampoChiave2;
    chiavi.clear();
    chiavi2.clear();
    chiaviDirty = true;
    chiavi2Dirty = true;
    NotifyViewEndResetTable(false);
    return true;
}

bool KDTabDati::MergeDati(KivDataUnit* unit, bool opzioneColonne)
{
    auto* other = qobject_cast<KDTabDati*>(unit);
    if (!other)
        return false;
    // Renumbering and emptying happen in a copy; the other table stays as it is.
    KDTabDati copia(*other);
    // Columns must come before rows: this step moves the copy's values to the numbers they will
    // have here, and rows added earlier would carry the old ones.
    MergeDati_MergeColonne(&copia, opzioneColonne, false);
    MergeDati_AddRighe(&copia);
    for (auto& entry : righeMap) {
        if (copia.ContainsListId(entry.first))
            MergeDati_AddRigheEsempi(entry.second, *copia.GetRigheMap(entry.first));
    }
    // Lists this table lacks are taken over whole. Their fields are already renumbered, because
    // the column step also went through the copy's righeMap.
    for (auto& entry : copia.righeMap) {
        if (!ContainsListId(entry.first))
            righeMap.emplace(entry.first, entry.second);
    }
    SetModified(true);
    return true;
}

bool KDTabDati::MergeColList(KivDataUnit* unit, bool opzioneColonne)
{
    auto* other = qobject_cast<KDTabDati*>(unit);
    if (!other)
        return false;
    // Matching columns writes into the table it is given, so a throwaway copy is needed even
    // though no rows are taken from it.
    KDTabDati copia(*other);
    MergeDati_MergeColonne(&copia, opzioneColonne, false);
    SetModified(true);
    return true;
}

void KDTabDati::changeNcdInAllLists(int from, int to)
{
    righe->CampoDatiCambiaNcdTutti(from, to);
    for (auto& entry : righeMap)
        entry.second.CampoDatiCambiaNcdTutti(from, to);
}

void KDTabDati::clearNcdInAllLists(int ncd)
{
    righe->CampoDatiVuotaTutti(ncd);
    for (auto& entry : righeMap)
        entry.second.CampoDatiVuotaTutti(ncd);
}

// Decides for each incoming column whether it shares one of ours, is appended as it is, or needs a
// new number. Example: theirs is user field 4100, and ours of the same name and type is 4097. If
// their table does not use 4097 itself, their values move from 4100 to 4097 and no column is
// added. If the types differ, the column gets a free number instead.
bool KDTabDati::MergeDati_MergeColonne(KDTabDati* other, bool opzioneColonne, bool saltaColonneBase)
{
    if (!other)
        return true;
    ColonnaList nostre = colonneViste.GetListaCampi();
    const ColonnaList loro = other->colonneViste.GetListaCampi();
    for (int pos = 0; pos < loro.length(); ++pos) {
        const TipoColonna colonna = loro.GetColonnaAtPosition(pos);
        const int f = colonna.GetNrCampoDati();
        const TipoValoreCampo tipo = colonna.GetDefCampo().tipo;
        bool nuova = false;
        // Same number on both sides: with equal types the column is shared. A differing type
        // forces a new number for user fields, but for base fields just when opzioneColonne is
        // set; without it their values come in under our column.
        if (nostre.NcdExist(f)) {
            nuova = (f >= UserNcdMin || opzioneColonne)
                && nostre.GetColonnaByNcd(f).GetDefCampo().tipo != tipo;
        } else if (f < UserNcdMin) {
            // A base column we lack is brought in on request alone, and then under a user number.
            nuova = opzioneColonne;
        } else {
            int g = 0;
            if (!nostre.NomeCampoGetNcd(colonna.GetNomeCampo(), g, false)) {
                nostre.append(colonna);
                continue;
            }
            // A number the other table still uses for another column would
            // mix two columns' values: such a column gets a number of its own.
            if (nostre.GetColonnaByNcd(g).GetDefCampo().tipo == tipo && !loro.NcdExist(g)) {
                other->changeNcdInAllLists(f, g);
                continue;
            }
            nuova = true;
        }
        if ((f < UserNcdMin && saltaColonneBase) || !nuova)
            continue;
        // Columns appended in earlier rounds are already in nostre, so the same number cannot be
        // handed out twice.
        const int g = newFreeNcd(nostre, loro);
        if (g != 0) {
            TipoColonna copia = colonna;
            copia.SetNrCampoDati(g);
            // Under a user number the column is no longer a system one, so it loses both system
            // marks.
            copia.SetDiSistema(false);
            copia.SetDiSistemaProtetto(false);
            nostre.append(copia);
            other->changeNcdInAllLists(f, g);
        } else {
            // With no number left the values are dropped, since keeping them would put them under
            // a column of ours with another meaning or type.
            other->clearNcdInAllLists(f);
        }
    }
    colonneViste.SetVista(nostre);
    VisteNotifyDatiCampoChange(nostre);
    return true;
}

bool KDTabDati::MergeDati_AddRighe(KDTabDati* other)
{
    if (!other || other->righe->count() == 0)
        return true;
    int n = righe->count();
    bool inTabellaVuota = false;
    // A single blank row is a placeholder and gives way to the incoming rows: one blank row plus
    // five incoming ones makes five, not six.
    if (n == 1 && righe->at(0)->IsRigaVuota()) {
        righe->DeleteRiga(0);
        inTabellaVuota = true;
        n = 0;
    }
    const WaitToolAccess attesa(other->righe->count());
    ITableEngine* action = GetTableEngine();
    KivCartella* cartella = GetCartella();
    const KivCartella* altraCartella = other->GetCartella();
    for (int i = 0; i < other->righe->count(); ++i) {
        if (WaitTool* tool = attesa.GetWaitTool())
            tool->Step(1);
        // A copy, so the engine's hook and the new mark id leave the source row alone.
        TipoRiga riga = *other->righe->at(i);
        const bool aggiungi = !action || action->MergeDatiAddRiga(*this, riga);
        // The engine can turn a row down only if this table had content; into an empty table every
        // row goes.
        if (!aggiungi && !inTabellaVuota)
            continue;
        // The two documents number their marks each their own way: the row
        // takes this document's id of its mark.
        if (cartella && altraCartella) {
            const int marca = cartella->GetDatiBase().marksDefinition.findOrAdd(
                altraCartella->GetDatiBase().marksDefinition.getMarkDetails(riga.GetMarkID()));
            if (marca != riga.GetMarkID())
                riga.SetMarkID(marca);
        }
        righe->AddRiga(riga, true);
    }
    // A formerly empty table keeps the incoming blank rows too, so it ends up with as many rows as
    // the source.
    if (!inTabellaVuota)
        dropEmptyTrailingRows(*righe, n);
    return true;
}

// Follows the placeholder and trailing-row rules of MergeDati_AddRighe for a further row list, but
// without asking the engine or translating marks.
bool KDTabDati::MergeDati_AddRigheEsempi(RigaList& target, RigaList& source)
{
    if (source.count() == 0)
        return true;
    int n = target.count();
    bool tolta = false;
    if (n == 1 && target.at(0)->IsRigaVuota()) {
        target.DeleteRiga(0);
        tolta = true;
        n = 0;
    }
    target.AddRighe(source, true);
    if (!tolta)
        dropEmptyTrailingRows(target, n);
    return true;
}

// Takes over column definitions alone, no values. Columns are matched by number, and the added
// ones start hidden.
void KDTabDati::AddUserColumnsFromTabDati(KDTabDati* other)
{
    if (!other)
        return;
    ColonnaList nostre = colonneViste.GetListaCampi();
    const ColonnaList& loro = other->colonneViste.GetListaCampi();
    for (int pos = 0; pos < loro.length(); ++pos) {
        TipoColonna colonna = loro.GetColonnaAtPosition(pos);
        if (colonna.GetNrCampoDati() < UserNcdMin || nostre.NcdExist(colonna.GetNrCampoDati()))
            continue;
        colonna.SetVisible(false);
        nostre.append(colonna);
    }
    colonneViste.SetVista(nostre);
    VisteNotifyDatiCampoChange(nostre);
}

void KDTabDati::VisteNotifyDatiCampoChange(ColonnaList& campi)
{
    // Values of cancelled columns are emptied in all row lists before the views hear of the
    // change.
    for (int pos = 0; pos < campi.length(); ++pos) {
        const TipoColonna colonna = campi.GetColonnaAtPosition(pos);
        if (colonna.IsCancellata())
            clearNcdInAllLists(colonna.GetNrCampoDati());
    }
    colonneViste.NotifyDatiCampoChange(campi);
}

bool KDTabDati::CampoDatiCambiaNcd(int from, int to)
{
    // Onto itself nothing moves; the answer is whether the column is there.
    if (from == to)
        return ExistColonna(from);
    // The target must be a free, valid number: renumbering onto a column
    // would overwrite its values.
    if (to < 1 || to > NcdMax || ExistColonna(to)) {
        if (ToolMgr::msgMgr) {
            const AppMsg testo(
                to < 1 || to > NcdMax ? AppMsg::ERR_CAMPONONTROVATO : AppMsg::ERR_NOMEESISTE, -1);
            ToolMgr::msgMgr->Aggiungi(testo, QString::number(to), this, -1, from);
        }
        return false;
    }
    // The key follows the number even when no column has it.
    if (from == nrCampoChiave) {
        nrCampoChiave = to;
        chiaviDirty = true;
    } else if (from == nrCampoChiave2) {
        nrCampoChiave2 = to;
        chiavi2Dirty = true;
    }
    // False can still mean that the key moved: with key field 5, no column 5 and a change from 5
    // to 6, the key is now 6 and no row was touched.
    if (!ExistColonna(from))
        return false;
    // Column and values change number together; otherwise the cells would no longer be found under
    // their column.
    colonneViste.CambiaNcd(from, to);
    changeNcdInAllLists(from, to);
    return true;
}

bool KDTabDati::CampoDatiArrotondaImportiTutti(int ncd, CArrotonda arrotonda, bool zeroAsText)
{
    righe->CampoDatiArrotondaImportiTutti(ncd, arrotonda, zeroAsText);
    for (auto& entry : righeMap)
        entry.second.CampoDatiArrotondaImportiTutti(ncd, arrotonda, zeroAsText);
    return true;
}
