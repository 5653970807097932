/*
 * Builds the asset journal and recomputes the stored balances. Beginning values and transactions
 * are merged into one list ordered by date, and a pass per asset then writes running balances and
 * separates opening from period totals; the journal table and the items report both rest on this.
 * The full recalculation works on the item table instead: it empties the balances, replays the
 * rows through ChangeNotifyRigaAfter and then totals the groups. Group membership is checked
 * separately on a copy of the rows.
 */
#include "kivapp/flex/fassets.h"

#include "base/commands/strucalcolalivelli.h"
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/flex/calcjournalparam.h"
#include "system/cdecimal.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

constexpr int ncdDate = 3400;
constexpr int ncdItemsId = 3802;
constexpr int ncdRowGroup = 3035;
constexpr int ncdRowGroupIn = 3036;
constexpr int ncdLevel = 900;

// Variation, its increase field and its decrease field.
const int spezzature[][3]
    = { { 1501, 1502, 1503 }, { 1505, 1506, 1507 }, { 1509, 1510, 1511 }, { 1513, 1514, 1515 } };
const int campiSommati[]
    = { 1501, 1502, 1503, 1505, 1506, 1507, 1509, 1510, 1511, 1513, 1514, 1515 };
// The beginning in 1500 is left out on purpose: it is the entered figure the values are rebuilt
// from, so emptying it would lose data.
const int campiSaldi[] = { 1501, 1504, 1505, 1508, 1509, 1512, 1513, 1516 };

} // namespace

// Returns the beginnings and the transactions of all assets together, sorted by date; picking out
// one asset is left to CreateJournal_CalcolaProgressivi.
RigaList FAssets::CreateJournalList()
{
    RigaList lista;
    if (!tabItems || !tabTransactions)
        return lista;
    const CArrotonda arrotonda = arrotondaImporto();
    QString descrizioneIniziale;
    if (tabTransactionType)
        tabTransactionType->CampoDatiGetIndexed(100, changeInitial, 102, descrizioneIniziale);
    const RigaList* items = tabItems->GetRigheMap(KDTabDati::ListaBase);
    std::vector<TipoRiga> righe;
    righe.reserve(std::size_t(items->count() + tabTransactions->GetNrRighe()));
    for (int i = 0; i < items->count(); ++i) {
        const TipoRiga* item = items->at(i);
        const QString id = item->CampoDatiGetString(100);
        const QString inizio = item->CampoDatiGetString(1500);
        // Without an id the row could not be matched to an asset later, and without a beginning
        // there is nothing to open with.
        if (id.isEmpty() || inizio.isEmpty())
            continue;
        TipoRiga riga;
        riga.CampoDatiSet(ncdItemsId, id);
        riga.CampoDatiSet(3803, item->CampoDatiGetString(102));
        riga.CampoDatiSet(ncdDate, item->CampoDatiGetString(3412));
        // The beginning is entered as a purchase variation, so the running balances carry it into
        // all four values without a special case.
        riga.CampoDatiSet(1501, inizio);
        riga.CampoDatiSet(1550, changeInitial);
        riga.CampoDatiSet(1551, descrizioneIniziale);
        righe.push_back(riga);
    }
    const RigaList* transazioni = tabTransactions->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < transazioni->count(); ++i)
        righe.push_back(*transazioni->at(i));
    for (TipoRiga& riga : righe) {
        for (const auto& s : spezzature) {
            const CDecimal valore = riga.CampoDatiGetDecimal(s[0]);
            if (valore.IsZero())
                continue;
            // The decrease field holds a positive amount: -300 in 1509 puts 300 in 1511 and leaves
            // 1510 alone, while the signed variation itself stays.
            const int campo = valore.GetSign() > 0 ? s[1] : s[2];
            riga.CampoDatiSetNumber(
                campo, valore.Abs().GetAsQString(), arrotonda, tipoScriviSostituisci);
        }
    }
    // Internal dates sort as text; an undated row comes first, and equal
    // dates keep initial values before the transactions of that day.
    std::stable_sort(righe.begin(), righe.end(), [](const TipoRiga& a, const TipoRiga& b) {
        return a.CampoDatiGetString(ncdDate) < b.CampoDatiGetString(ncdDate);
    });
    for (const TipoRiga& riga : righe)
        lista.AddRiga(riga, true);
    return lista;
}

// Expects the movements in date order, since every balance builds on the rows before it. An empty
// itemIds takes all rows. The balances are also written back into the list passed in, and the
// results in param are reset first, so one param can serve many assets.
void FAssets::CreateJournal_CalcolaProgressivi(RigaList& movimenti, CalcJournalParam& param)
{
    param.rows.clear();
    param.openingRow = TipoRiga();
    param.totalsRow = TipoRiga();
    const CArrotonda arrotonda = arrotondaImporto();
    CDecimal p, h, b, f;
    const auto scriviSaldi = [&](TipoRiga& riga) {
        riga.CampoDatiSet(1504, p.GetAsQString(arrotonda));
        riga.CampoDatiSet(1508, h.GetAsQString(arrotonda));
        riga.CampoDatiSet(1512, b.GetAsQString(arrotonda));
        riga.CampoDatiSet(1516, f.GetAsQString(arrotonda));
    };
    const auto somma = [&](TipoRiga& verso, const TipoRiga& riga) {
        for (int ncd : campiSommati) {
            // Empty fields are skipped so that a column without movements stays empty in the sum
            // instead of becoming zero.
            const QString valore = riga.CampoDatiGetString(ncd);
            if (!valore.isEmpty())
                verso.CampoDatiSetNumber(ncd, valore, arrotonda, tipoScriviAggiungi);
        }
    };
    for (int i = 0; i < movimenti.count(); ++i) {
        // Filtered before the row is copied: one run per asset reads them all.
        if (!param.itemIds.isEmpty()
            && !param.itemIds.contains(movimenti.at(i)->CampoDatiGetString(ncdItemsId)))
            continue;
        TipoRiga riga;
        movimenti.RigaGet(i, riga);
        const QString data = riga.CampoDatiGetString(ncdDate);
        const CDecimal vp = riga.CampoDatiGetDecimal(1501);
        const CDecimal vh = riga.CampoDatiGetDecimal(1505);
        const CDecimal vb = riga.CampoDatiGetDecimal(1509);
        const CDecimal vf = riga.CampoDatiGetDecimal(1513);
        // Each variation flows into its own balance and the later ones: a purchase of 1000 and a
        // book variation of -200 leave p and h at 1000 and b and f at 800.
        p += vp;
        h += vp;
        h += vh;
        b += vp;
        b += vh;
        b += vb;
        f += vp;
        f += vh;
        f += vb;
        f += vf;
        scriviSaldi(riga);
        movimenti.RigaSet(i, riga);
        // The opening row sums the variations before the period and ends with the balances of the
        // last such row.
        if (param.DataPrima_Periodo(data)) {
            somma(param.openingRow, riga);
            scriviSaldi(param.openingRow);
        }
        if (param.DataEntro_Periodo(data)) {
            param.rows.AddRiga(riga, true);
            somma(param.totalsRow, riga);
        }
        // Rows before the period count here too, so the balances of the totals row include the
        // opening while its variations cover the period alone. With 1000 before and a historical
        // variation of 200 inside, it shows 200 in 1505 and 1200 in 1508.
        if (!param.DataOltre_Periodo(data))
            scriviSaldi(param.totalsRow);
    }
}

// Writes one block per asset, in item order: its movements, its totals row and an empty row as
// separator.
bool FAssets::ShowJournal()
{
    if (!tabJournal || !tabItems)
        return true;
    RigaList* journal = tabJournal->GetRigheMap(KDTabDati::ListaBase);
    // The views are told of the new rows, so none reads past the end.
    tabJournal->NotifyViewBeginResetTable();
    journal->clear();
    RigaList movimenti = CreateJournalList();
    CalcJournalParam param;
    const RigaList* items = tabItems->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < items->count(); ++i) {
        const QString id = items->at(i)->CampoDatiGetString(100);
        // A blank id must not reach the filter: the list would then hold one blank entry and match
        // the movements that carry no id.
        if (id.isEmpty())
            continue;
        param.itemIds = QStringList { id };
        CreateJournal_CalcolaProgressivi(movimenti, param);
        // An asset without rows to show gets neither a totals row nor a separator.
        if (param.rows.count() == 0)
            continue;
        journal->AddRighe(param.rows, true);
        journal->AddRiga(param.totalsRow, true);
        journal->AddRiga(TipoRiga(), true);
    }
    tabJournal->NotifyViewEndResetTable(false);
    return true;
}

// Recomputes the group rows from the item rows, linked through 3035 and 3036, so the item balances
// have to be up to date before this runs.
void FAssets::RicalcolaTotali()
{
    if (!tabItems)
        return;
    StruCalcolaLivelli calcolo(arrotondaImporto());
    calcolo.ncdGruppo = ncdRowGroup;
    calcolo.ncdGr = ncdRowGroupIn;
    calcolo.segnalaGruppiNonTrovati = true;
    // The purchase variation and value of a group row stay its own.
    QList<int> colonne { 1500, 1505, 1508, 1509, 1512, 1513, 1516, 1530, 1531, 3630 };
    colonne += AppExtention::ColonneUtenteDaTotalizzare(tabItems);
    for (int ncd : colonne)
        calcolo.AddCampoTotale(ncd);
    calcolo.RicalcolaTotali(tabItems);
    for (int ncd : colonne)
        tabItems->NotifyViewColumnDataChanged(ncd);
}

void FAssets::RicalcolaTutto()
{
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return;
    // Cleared first and set again at the very end, so an early return or an interruption leaves
    // the recalculation marked as incomplete.
    ricalcoloCompleto = false;
    CreateAutocompleteList();
    if (ToolMgr::msgMgr) {
        ToolMgr::msgMgr->ClearList(cartella, false);
        ToolMgr::msgMgr->SetMsgDisplay(true);
    }
    if (!tabItems || !tabTransactions) {
        RicalcolaTotali();
        return;
    }
    // Replayed transactions are added to what the columns hold, so leftovers from earlier would be
    // counted twice.
    RigaList* items = tabItems->GetRigheMap(KDTabDati::ListaBase);
    for (int ncd : campiSaldi)
        items->CampoDatiVuotaTutti(ncd);
    bool interrotto = false;
    {
        // One reload of the views instead of one signal per written cell.
        tabItems->NotifyViewBeginAllDataChange();
        // At least one step is announced, even when both tables are empty.
        WaitToolAccess progresso(AppMsg(AppMsg::RICALCOLOINCORSO, -1),
            qMax(1LL, (long long)items->count() + tabTransactions->GetNrRighe()));
        for (const int id : { int(IdItems), int(IdTransactions) }) {
            const int righe = cartella->GetTabDati(id)->GetNrRighe();
            for (int i = 0; i < righe && !interrotto; ++i) {
                // Step is asked first, so once the user cancels, the current row is no longer
                // processed.
                if (!progresso.Step()
                    || !ChangeNotifyRigaAfter(id, i, TabDatiPosition::SourceRicalcola))
                    interrotto = true;
            }
            if (interrotto)
                break;
        }
        // The loops are left by break rather than return, so this closing call is reached after an
        // interruption as well.
        tabItems->NotifyViewEndAllDataChange(false);
    }
    if (interrotto && ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::RICALCOLOINTER, -1), cartella);
    // Totals are taken after an interruption too, so the groups agree with the balances reached so
    // far.
    RicalcolaTotali();
    ricalcoloCompleto = !interrotto;
}

// Raises groups level by level on a copy of the rows: a row at level n puts its group at n + 1.
// With X in G1 and G1 in G2, listed in that order, G1 gets 1 in the first pass, G2 gets 2 in the
// second, and the third changes nothing and ends the loop.
void FAssets::VerificaStrutturaGruppi(KDTabDati* tabella, int ncdGruppo, int ncdAppartiene)
{
    if (!tabella)
        return;
    RigaList righe = *tabella->GetRigheMap(KDTabDati::ListaBase);
    std::map<QString, int> gruppi;
    for (int i = 0; i < righe.count(); ++i) {
        const QString codice = righe.at(i)->CampoDatiGetString(ncdGruppo);
        // For a code that occurs twice, the first row stands for the group.
        if (!codice.isEmpty() && gruppi.find(codice) == gruppi.end())
            gruppi.emplace(codice, i);
    }
    WaitToolAccess progresso(AppMsg(AppMsg::RICALCOLOINCORSO, -1), righe.count());
    MsgMgr* messaggi = ToolMgr::msgMgr;
    QString ultimo;
    int rigaGruppo = -1;
    int livello = 0;
    for (;; ++livello) {
        bool cambiato = false;
        for (int i = 0; i < righe.count(); ++i) {
            TipoRiga riga;
            righe.RigaGet(i, riga);
            if (riga.CampoDatiGetString(ncdLevel).toInt() != livello)
                continue;
            ultimo = riga.CampoDatiGetString(ncdAppartiene);
            const auto trovato = ultimo.isEmpty() ? gruppi.end() : gruppi.find(ultimo);
            if (trovato != gruppi.end()) {
                rigaGruppo = trovato->second;
                TipoRiga gruppo;
                righe.RigaGet(rigaGruppo, gruppo);
                gruppo.CampoDatiSet(ncdLevel, QString::number(livello + 1));
                righe.RigaSet(rigaGruppo, gruppo);
                cambiato = true;
            } else {
                rigaGruppo = -1;
                // An empty parent code is a valid top level; a code that no row defines is
                // reported.
                if (!ultimo.isEmpty() && messaggi)
                    messaggi->Aggiungi(AppMsg(AppMsg::GRUPPOTOTNONTR, -1), ultimo, tabella, i, 0);
            }
        }
        // Groups that contain each other raise one another in every pass, so the loop would never
        // settle without this limit.
        if (livello + 1 > 99 || !cambiato)
            break;
    }
    // The code and row kept from the last pass let the message point to where the chain was still
    // growing.
    if (livello >= 99 && messaggi)
        messaggi->Aggiungi(
            AppMsg(AppMsg::ERR_RICORSIONEINF, -1), ultimo, tabella, rigaGruppo, ncdAppartiene);
}
