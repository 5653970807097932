/*
 * Builds completion lists by reading table rows and filing what they offer into intermediate
 * lists: keys that begin with the typed text, rows that hold it in a searched column, and, if
 * wanted, all rows. TrovaRighe sends each row through searchRow, which cuts the cell into items,
 * and searchItem, which filters and files them; it then copies one list into the model. The
 * request object carries settings and results alike, so its settings must be complete before the
 * call.
 */
#include "base/commands/smartfillbase.h"

#include "base/document/kivcartella.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"

namespace {

bool full(const KivPairModel& lista, int limite)
{
    return limite > 0 && lista.rowCount() >= limite;
}

int leadingCount(const QString& testo, QChar carattere)
{
    int n = 0;
    while (n < testo.size() && testo.at(n) == carattere)
        ++n;
    return n;
}

// The first column of the list whose value contains the text.
bool foundInColumns(const TipoRiga& riga, const QList<int>& colonne, const QString& testo)
{
    for (int ncd : colonne) {
        if (riga.CampoDatiGetString(ncd).contains(testo, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Leaves out the key column, whose value the pair shows anyway. When the description columns yield
// nothing, the key describes itself; a request without description columns gets an empty text.
QString descriptionOf(const TipoRiga& riga, const ParamAddToListBox& r, const QString& chiave)
{
    QStringList parti;
    for (int ncd : r.ncdDescrizione) {
        if (ncd == r.ncdValore)
            continue;
        const QString testo = riga.CampoDatiGetString(ncd);
        if (!testo.isEmpty())
            parti.append(testo);
    }
    if (parti.isEmpty() && !r.ncdDescrizione.isEmpty())
        return chiave;
    return parti.join(QLatin1String("; "));
}

// One item of a row; false when the key-match list is full, which ends the
// row.
bool searchItem(
    ParamAddToListBox& r, const TipoRiga& riga, const QString& p, const QString& secondoTesto)
{
    const QChar livelloChar = r.caratteriLivello.isEmpty() ? QChar() : r.caratteriLivello.at(0);
    const int e = livelloChar.isNull() ? 0 : leadingCount(p, livelloChar);
    if (p.isEmpty() || r.primiCaratteriEsclusi.contains(p.at(0)))
        return true;
    // With ':' and livello 2, "::4" passes, while ":4" has the wrong count and "::" has nothing
    // behind its level characters.
    if (!r.caratteriLivello.isEmpty() && (e != r.livello || p.size() <= e))
        return true;
    const bool chiaveTrovata = r.testo.isEmpty()
        || QStringRef(&p, e, p.size() - e).startsWith(r.testo, Qt::CaseInsensitive);
    bool secondaTrovata = false;
    // Once a key match exists, TrovaRighe no longer picks the contains list, so the column search
    // is skipped from then on.
    if (!chiaveTrovata && r.modelloInizio.rowCount() == 0 && !r.ncdCercaIn.isEmpty())
        secondaTrovata = foundInColumns(riga, r.ncdCercaIn, secondoTesto);
    // Leaves before the key is recorded as seen, so a later row with the same key can still match
    // through its other columns.
    if (!chiaveTrovata && !secondaTrovata && !r.tutteLeRighe)
        return true;
    if (r.ncdDisabilitato > 0 && !riga.CampoDatiGetString(r.ncdDisabilitato).isEmpty())
        return true;
    QString q = p;
    if (r.caratteriLivello.contains(p.at(0)))
        q.remove(0, e);
    if (!r.prefissoChiave.isEmpty() && !q.isEmpty())
        q.prepend(r.prefissoChiave);
    // Duplicates are judged on the final form, stripped and prefixed, whereas chiaviEscluse below
    // is compared with the item as the cell holds it.
    if (!r.chiaviViste.AggiungiChiaveSeNonEsisteGia(q, 0))
        return true;
    if (r.chiaviEscluse.contains(p))
        return true;
    const QString d = descriptionOf(riga, r, q);
    if (r.tutteLeRighe && !full(r.modelloTutte, r.maxElementi))
        r.modelloTutte.kivAddPair(q, d, r.flagsCoppia);
    if (chiaveTrovata) {
        // Ends this row's items only; TrovaRighe still visits the other rows, which can go on
        // filling modelloTutte above.
        if (full(r.modelloInizio, r.maxElementi))
            return false;
        r.modelloInizio.kivAddPair(q, d, r.flagsCoppia);
    } else if (secondaTrovata && !full(r.modelloContiene, r.maxElementi)) {
        r.modelloContiene.kivAddPair(q, d, r.flagsCoppia);
    }
    return true;
}

void searchRow(ParamAddToListBox& r, const TipoRiga& riga, const QString& secondoTesto)
{
    QString valore = riga.CampoDatiGetString(r.ncdValore);
    // For "A:B:C", index 1 gives "B"; a missing part is empty and searchItem passes over it.
    // Cutting precedes the split at ';', so "A:1;2" yields "1" and "2".
    if (!valore.isEmpty() && r.indiceToken >= 0)
        valore = valore.section(QLatin1Char(':'), r.indiceToken, r.indiceToken);
    if (!r.valoriMultipli) {
        searchItem(r, riga, valore, secondoTesto);
        return;
    }
    const QStringList voci = valore.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& p : voci) {
        if (!searchItem(r, riga, p, secondoTesto))
            return;
    }
}

} // namespace

ParamAddToListBox::ParamAddToListBox(
    const RigaList* righe, const QString& testo, int ncdValore, int ncd)
    : ParamAddToListBox(righe, testo, ncdValore, QList<int> { ncd })
{
}

ParamAddToListBox::ParamAddToListBox(
    const RigaList* righe, const QString& testo, int ncdValore, const QList<int>& ncdList)
    : righe(righe)
    , testo(testo)
    , ncdValore(ncdValore)
    , ncdCercaIn(ncdList)
    , ncdDescrizione(ncdList)
{
}

void SmartFillBase::TrovaRighe(ParamAddToListBox& r, KivPairModel& model)
{
    if (!r.righe)
        return;
    const RigaList& righe = *r.righe;
    const int n = righe.count();
    // The whole list is only worth showing for short tables.
    if (r.tutteLeRighe && r.maxElementi > 0 && n > r.maxElementi)
        r.tutteLeRighe = false;
    r.testo = r.testo.toUpper();
    QString secondo = r.testo;
    // A lone level character leaves an empty text, which every value contains, so the search in
    // ncdCercaIn then succeeds on any row.
    if (!secondo.isEmpty() && r.caratteriLivello.contains(secondo.at(0)))
        secondo.remove(0, 1);
    secondo = secondo.trimmed();

    for (int k = 0; k < n; ++k) {
        // Reading from the end lets the last row's description win for a repeated key: with 5
        // rows, k = 0 reads row 4. rigaEsclusa is a real row index in both directions.
        const int i = r.dalFondo ? n - 1 - k : k;
        if (i == r.rigaEsclusa)
            continue;
        if (const TipoRiga* riga = righe.at(i))
            searchRow(r, *riga, secondo);
    }

    // With tutteLeRighe, a single key match is enough to show all rows. Typed text that begins no
    // key selects the contains list even when it is empty, so unrelated rows stay hidden.
    const KivPairModel* scelta = nullptr;
    if (r.modelloInizio.rowCount() > 0)
        scelta = r.tutteLeRighe ? &r.modelloTutte : &r.modelloInizio;
    else if (!r.tutteLeRighe || !r.testo.isEmpty() || r.modelloContiene.rowCount() > 0)
        scelta = &r.modelloContiene;
    else
        scelta = &r.modelloTutte;
    model.kivSetPairs(*scelta);
    if (r.ordinaSuChiave)
        model.sortNormalOnKey();
}

void SmartFillBase::AddTextColumnsToNcdCercaIn(KDTabDati* tabella, ParamAddToListBox& r)
{
    if (!tabella)
        return;
    const ColonnaList& campi = tabella->GetVisteList().GetListaCampi();
    for (int i = 0; i < campi.length(); ++i) {
        const TipoColonna colonna = campi.GetColonnaAtPosition(i);
        if (colonna.GetDefCampo().tipo == TVC_TESTO)
            r.ncdCercaIn.append(colonna.GetNrCampoDati());
    }
}

bool SmartFillBase::GetSmartFills_Default(KivCartella* cartella, const TabDatiPosition& posizione,
    const QString& testo, KivPairModel& model)
{
    if (!cartella || posizione.nrTabella == KivCartella::IdTabellaSysKey)
        return false;
    KDTabDati* tabella = cartella->GetTabDati(posizione.nrTabella);
    if (!tabella || !tabella->ExistColonna(posizione.nrColonna))
        return false;
    const int tipo = tabella->GetColonna(posizione.nrColonna).GetDefCampo().tipo;
    if (tipo == TVC_DATA) {
        GetSmartFills_ColumnDate(cartella, posizione, testo, model);
        return true;
    }
    if (tipo != TVC_TESTO)
        return false;
    ParamAddToListBox r(
        tabella->GetRigheMap(KDTabDati::ListaBase), testo, posizione.nrColonna, QList<int> { 0 });
    // A cell "A;B" offers "A" and "B" separately. The edited row is excluded so that its own
    // content is not proposed back to it.
    r.valoriMultipli = true;
    r.rigaEsclusa = posizione.nrRiga;
    TrovaRighe(r, model);
    model.setShowOnlyKey(true);
    return true;
}
