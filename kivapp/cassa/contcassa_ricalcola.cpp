// Recalculation of income-and-expense files and cash books: everything from
// empty totals, and after each command the running balance and the group
// totals the row processing flagged.
#include "kivapp/cassa/contcassa.h"

#include "base/commands/strucalcolalivelli.h"
#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/msgoperation.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/services/waittooldisabler.h"
#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/cassa/tipoconticassa.h"
#include "kivapp/cassa/tipomovcassa.h"
#include "kivapp/contbase/contbase_compatibilityoldversions.h"
#include "system/cstringnumero.h"

#include <QList>

#include <initializer_list>

namespace {

// Derived figures are rebuilt here, either for the whole file or after one command. RicalcolaTutto
// empties them, processes the rows table by table and ends with RicalcolaSemplice(false);
// ChangeNotifyAfterCommand uses RicalcolaSemplice(true), which follows the flags in datiBaseConta.
// The running balance in column 1353 has its own state: balanceFromRow and balanceToRow bound the
// rows touched, balanceRowIds holds the row order of the last run, and balanceAmountsWhole tells
// whether later rows may simply be shifted by a difference. Storing rows back only when a cell
// changed, as emptyColumns does, keeps unchanged rows untouched.
void emptyColumns(KDTabDati* tabella, const QList<int>& colonne)
{
    if (!tabella)
        return;
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    TipoRiga riga;
    for (int i = 0; i < righe->count(); ++i) {
        righe->RigaGet(i, riga);
        bool cambiata = false;
        for (const int ncd : colonne)
            cambiata |= riga.CampoDatiSetIfDifferent(ncd, QString());
        if (cambiata)
            righe->RigaSet(i, riga);
    }
}

} // namespace

void ContCassa::RicalcolaTutto()
{
    const MsgOperation operazione;
    KivCartella* cartella = GetCartella();
    QList<KDTabDati*> sospese;
    for (KDTabDati* t : { tabCategorie, tabConti, tabMov, tabIvaCod })
        if (t) {
            t->NotifyViewBeginAllDataChange();
            // Remembered so that the end notification goes to exactly the tables that got a begin.
            sospese.append(t);
        }
    if (ToolMgr::msgMgr) {
        ToolMgr::msgMgr->ClearList(cartella, false);
        ToolMgr::msgMgr->SetMsgDisplay(true);
    }
    // The keys are rebuilt before any row is processed, because transactions find their accounts,
    // categories and VAT codes by id.
    for (KDTabDati* t : { tabCategorie, tabConti, tabIvaCod })
        if (t)
            t->RiordinaChiavi(true);
    // Set again by an interrupted run, so that the file keeps asking for a
    // full recalculation until one ends.
    datiBaseConta.DeveRicalcolareTutto = false;
    datiBaseConta.DifferenzaMovimenti.SetToZero();

    const bool conBudget = datiBaseConta.ConTabBudget && tabBudget;
    // The order matters: transactions come after the tables they refer to, and the budget, if
    // used, comes last.
    QList<KDTabDati*> tabelle { tabCategorie, tabConti, tabIvaCod, tabMov };
    if (conBudget)
        tabelle.append(tabBudget);
    long long massimo = 0;
    for (KDTabDati* t : tabelle)
        if (t)
            massimo += t->GetNrRighe();
    bool interrotto = false;
    {
        // The progress display lives in this block alone; RicalcolaSaldo opens its own when the
        // closing steps run afterwards.
        WaitToolAccess attesa(AppMsg(AppMsg::RICALCOLOINCORSO, -1).translate(nullptr), massimo);
        ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_VuotaColonne(this);
        // These columns are built up again by the postings, so leftovers would be counted twice.
        // The openings in 1024 are kept. Column 1035 is emptied when the file uses a budget table
        // and otherwise keeps its contents.
        QList<int> svuota { 1026, 1027, 1025, 1036 };
        if (datiBaseConta.ConTabBudget)
            svuota.append(1035);
        emptyColumns(tabCategorie, svuota);
        emptyColumns(tabConti, svuota);
        for (KDTabDati* t : tabelle) {
            if (!t)
                continue;
            const int id = t->GetId();
            const int n = t->GetNrRighe();
            // Transactions read no totals while they post, so their
            // postings are summed in memory and written once.
            const bool lotto = t == tabMov && PostingBatch_Begin();
            if (t == tabMov) {
                if (!IsSemplice()) {
                    // One slot for each transaction row, so that RicalcolaSaldo can build the
                    // balance without parsing them again. It trusts the slots when passRowsParsed
                    // equals the row count.
                    passCashAmounts.assign(size_t(n), CashAmount());
                    passRowsParsed = 0;
                    passCashAccount = GetContoCassa_ID();
                }
                // The stored parts hold row numbers of accounts and categories, so they are valid
                // for this pass alone and are emptied before and after it.
                passCategoryParts.clear();
                passAccountParts.clear();
                passOpen = true;
            }
            // Transactions go straight to their own notification.
            const bool movimenti = t == tabMov && id == 103 && cartella->GetTabDati(id);
            for (int r = 0; r < n && !interrotto; ++r) {
                // Without a progress tool the pass cannot be stopped by the user; with one, a
                // false from Step ends it.
                const bool avanti = !attesa.GetWaitTool() || attesa->Step();
                if (!avanti)
                    interrotto = true;
                else if (movimenti)
                    ChangeNotifyTabMov(true,
                        TabDatiPosition(id, 1, r, TabDatiPosition::ColonnaRighe,
                            TabDatiPosition::SourceRicalcola));
                else if (!ChangeNotifyRigaAfter(id, r, TabDatiPosition::SourceRicalcola))
                    interrotto = true;
            }
            // Reached after an interruption too, since the row loop ends through its condition and
            // not by leaving the function.
            if (lotto)
                PostingBatch_End();
            passOpen = false;
            passCategoryParts.clear();
            passAccountParts.clear();
            if (interrotto)
                break;
        }
    }
    // After an interruption the totals are not rebuilt, as they would sum a partly posted file.
    if (interrotto) {
        datiBaseConta.DeveRicalcolareTutto = true;
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::RICALCOLOINTER, -1), nullptr);
    } else {
        RicalcolaSemplice(false);
        journal.clear();
        listaFattureAperteValida = false;
        mapFattureValida = false;
    }
    // Has to follow RicalcolaSemplice, whose balance run still reads these amounts.
    passCashAmounts.clear();
    passCashAmounts.shrink_to_fit();
    passRowsParsed = 0;
    for (KDTabDati* t : sospese)
        t->NotifyViewEndAllDataChange(false);
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->SetMsgDisplay(true);
}

void ContCassa::RicalcolaSemplice()
{
    RicalcolaSemplice(false);
}

// With soloSeNecessario false, balance, budget and totals are all rebuilt whatever the flags say.
void ContCassa::RicalcolaSemplice(bool soloSeNecessario)
{
    if (soloSeNecessario) {
        // In manual mode the call returns with the flags still set, so the pending work is not
        // forgotten.
        if (datiBaseConta.RicalcoloManuale
            || (!datiBaseConta.DeveRicalcolareTotali && !datiBaseConta.DeveRicalcolareBudget))
            return;
        WaitToolDisabler senzaAttesa;
        recalculateBalanceAfterCommand();
        if (datiBaseConta.DeveRicalcolareBudget)
            RicalcolaBudget();
        if (datiBaseConta.DeveRicalcolareTotali)
            recalculateTotals();
    } else {
        RicalcolaSaldo(false);
        RicalcolaBudget();
        recalculateTotals();
    }
    // Cleared at the end, once the steps that depend on them have run.
    datiBaseConta.DeveRicalcolareTotali = false;
    datiBaseConta.DeveRicalcolareBudget = false;
}

void ContCassa::recalculateTotals()
{
    RicalcolaTotaliCat(tabCategorie, nullptr);
    RicalcolaTotaliCat(tabConti, nullptr);
    RicontrollaCat(tabCategorie, true);
    RicontrollaCat(tabConti, true);
    RicalcolaTotaliTabItems();
}

void ContCassa::ChangeNotifyAfterCommand(bool modificato)
{
    if (!modificato)
        return;
    // These caches are dropped before the manual-mode test, because the command changed the data
    // even if totals wait.
    journal.clear();
    listaFattureAperteValida = false;
    mapFattureValida = false;
    if (datiBaseConta.RicalcoloManuale)
        return;
    // Sorted or extracted transactions post the same, but their running
    // balance follows the new order.
    if (!IsSemplice() && tabMov && balanceToRow < 0
        && !balanceOrderKept(*tabMov->GetRigheMap(KDTabDati::ListaBase), tabMov->GetNrRighe(),
            std::numeric_limits<int>::max())) {
        WaitToolDisabler senzaAttesa;
        RicalcolaSaldo(false);
    }
    RicalcolaSemplice(true);
}

// Runs through all rows from the cash account's opening in 1024, then resets the marks and
// remembers the order, so later commands can update a part.
void ContCassa::RicalcolaSaldo(bool visualizzaErrori)
{
    if (IsSemplice() || !tabMov)
        return;
    const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
    QString saldo = GetContoCassa_Value(1024);
    RigaList* righe = tabMov->GetRigheMap(KDTabDati::ListaBase);
    WaitToolAccess attesa(AppMsg(AppMsg::RICALCOLOINCORSO, -1).translate(nullptr), righe->count());
    // Right after the full recalculation's pass every row is parsed as it
    // stands: its cash amount is taken from there.
    const bool analizzate = !visualizzaErrori && passRowsParsed == righe->count()
        && passCashAmounts.size() == size_t(righe->count());
    CDecimal valoreSaldo(saldo);
    bool interi = true;
    for (int i = 0; i < righe->count(); ++i) {
        if (attesa.GetWaitTool())
            attesa->Step();
        // The right side runs for every row, even after interi has become false; a short-circuit
        // && would stop writing balances.
        interi &= analizzate
            ? balanceRowParsed(*righe, i, saldo, valoreSaldo, passCashAmounts[size_t(i)], arrotonda)
            : balanceRow(*righe, i, saldo, visualizzaErrori, arrotonda);
    }
    // The stored amounts serve one run. Any later call must parse, as rows may have changed since.
    passRowsParsed = 0;
    balanceAmountsWhole = interi;
    // This pair means nothing is marked: the first qMin and qMax in markBalanceRows replace both
    // values.
    balanceFromRow = std::numeric_limits<int>::max();
    balanceToRow = -1;
    rememberBalanceOrder(*righe);
    tabMov->NotifyViewColumnDataChanged(1353);
    if (righe->count() > 0)
        tabMov->NotifyViewHeaderDataChanged(Qt::Vertical, 0, righe->count());
}

// Parses one row again, refreshes its error state and writes the balance reached. saldo carries
// the balance from row to row, and the result tells whether the amount fits the file's rounding.
bool ContCassa::balanceRow(
    RigaList& righe, int i, QString& saldo, bool visualizzaErrori, const CArrotonda& arrotonda)
{
    TipoRiga riga;
    righe.RigaGet(i, riga);
    const TabDatiPosition posizione(
        103, KDTabDati::ListaBase, i, -1, TabDatiPosition::SourceRicalcola);
    TipoMovCassa mov;
    fillTransaction(posizione, riga, mov);
    if (visualizzaErrori)
        TipoMov_VisualizzaErrori(tabMov, mov);
    bool cambiata = riga.tipoErrore != static_cast<TipoRiga::TipoErroreRiga>(mov.tipoErrore);
    riga.tipoErrore = static_cast<TipoRiga::TipoErroreRiga>(mov.tipoErrore);
    QString importo;
    mov.GetImportoRegistraConto(importo);
    const bool intero = addToBalance(saldo, importo, arrotonda);
    // An empty row shows no balance, but saldo passes through it unchanged to the next one.
    cambiata |= riga.CampoDatiSetIfDifferent(
        1353, AppExtention::IsRigaDatiVuota(riga) ? QString() : saldo);
    if (cambiata)
        righe.RigaSet(i, riga);
    return intero;
}

// Does the same as balanceRow from an amount already parsed, and leaves the row's error state
// alone. Text and value of the balance travel together, which avoids reading the text back for
// each row.
bool ContCassa::balanceRowParsed(RigaList& righe, int i, QString& saldo, CDecimal& valoreSaldo,
    const CashAmount& importo, const CArrotonda& arrotonda)
{
    bool intero = true;
    if (importo.registrato) {
        // The value the balance's text reads back as: the rounded sum, or
        // zero when the text is empty (a zero or not a number).
        const CDecimal& valore = importo.valore;
        intero = valore.Arrotonda(arrotonda) == valore;
        const CDecimal somma = valoreSaldo + valore;
        saldo = somma.IsZero() ? QString() : somma.GetAsQString(arrotonda, false);
        valoreSaldo = saldo.isEmpty() ? CDecimal() : somma.Arrotonda(arrotonda);
    }
    TipoRiga& riga = *righe.listaRighe[size_t(i)];
    const QString valore = AppExtention::IsRigaDatiVuota(riga) ? QString() : saldo;
    // Written in place; a row stored back from a copy loses its undo index,
    // and so does this one.
    if (riga.CampoDatiSetIfDifferent(1353, valore))
        riga.nrRigaUndo = 0;
    return intero;
}

// 100.00 plus 25.50 gives 125.50 and true. An amount of 0.005 in a file rounded to cents gives
// false, because rounding at each row then makes later balances depend on the starting value. An
// empty amount changes nothing.
bool ContCassa::addToBalance(QString& saldo, const QString& importo, const CArrotonda& arrotonda)
{
    if (importo.isEmpty())
        return true;
    const CDecimal valore(importo);
    saldo = CStringNumero::ImportoAddiziona(saldo, importo, arrotonda);
    return valore.Arrotonda(arrotonda) == valore;
}

// Tells whether the rows outside da..a are the ones the last run saw, in the same order. Only then
// can the balance above be taken over and the ones below shifted.
bool ContCassa::balanceOrderKept(const RigaList& righe, int da, int a) const
{
    const int n = righe.count();
    const int ricordate = int(balanceRowIds.size());
    if (da > qMin(n, ricordate))
        return false;
    for (int i = 0; i < da; ++i) {
        if (righe.at(i)->nrUnico != balanceRowIds[size_t(i)])
            return false;
    }
    if (a == std::numeric_limits<int>::max())
        return true;
    // The rows below the changed ones, counted from the end.
    const int sotto = n - 1 - a;
    if (sotto > ricordate)
        return false;
    for (int k = 1; k <= sotto; ++k) {
        if (righe.at(n - k)->nrUnico != balanceRowIds[size_t(ricordate - k)])
            return false;
    }
    return true;
}

void ContCassa::rememberBalanceOrder(const RigaList& righe)
{
    // Has to follow each run that writes the balances, otherwise the next order check compares
    // against an outdated list.
    balanceRowIds.resize(size_t(righe.count()));
    for (int i = 0; i < righe.count(); ++i)
        balanceRowIds[size_t(i)] = righe.at(i)->nrUnico;
}

void ContCassa::markBalanceRows(int riga, bool rigaIntera)
{
    // Marks widen until the next run: changes to rows 7 and 3 leave 3 to 7. A negative row counts
    // as the first.
    balanceFromRow = qMin(balanceFromRow, qMax(0, riga));
    // Inserted and deleted rows shift the rows below: those are parsed again.
    balanceToRow = rigaIntera ? std::numeric_limits<int>::max() : qMax(balanceToRow, riga);
}

void ContCassa::markBalanceAll()
{
    // This full range sends recalculateBalanceAfterCommand to RicalcolaSaldo.
    balanceFromRow = 0;
    balanceToRow = std::numeric_limits<int>::max();
}

// Updates the balance in three stretches: changed rows are parsed, the first data row below them
// is parsed to learn the difference, and the rest are shifted by it without parsing.
void ContCassa::recalculateBalanceAfterCommand()
{
    if (IsSemplice() || !tabMov)
        return;
    const int tutte = std::numeric_limits<int>::max();
    RigaList* righe = tabMov->GetRigheMap(KDTabDati::ListaBase);
    const int da = balanceFromRow;
    // Without whole amounts every row below is parsed again.
    const int a = balanceAmountsWhole ? balanceToRow : tutte;
    // Falls back to the whole run when nothing is marked, everything is marked, or the rows
    // outside the marks have moved.
    if (balanceToRow < 0 || (da == 0 && balanceToRow == tutte)
        || !balanceOrderKept(*righe, da, a)) {
        RicalcolaSaldo(false);
        return;
    }
    const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
    const int n = righe->count();
    balanceFromRow = std::numeric_limits<int>::max();
    balanceToRow = -1;
    // The marked rows were at the end and are gone, so no balance below them needs a change.
    if (da >= n)
        return;
    // The last data row above the changed ones holds the balance before them.
    QString saldo = GetContoCassa_Value(1024);
    // Empty rows hold no balance and are passed over. If no data row lies above, the opening
    // stands.
    for (int j = da - 1; j >= 0; --j) {
        const TipoRiga& riga = *righe->at(j);
        if (!AppExtention::IsRigaDatiVuota(riga)) {
            saldo = riga.CampoDatiGetString(1353);
            break;
        }
    }
    bool interi = true;
    int i = da;
    for (; i < n && i <= a; ++i)
        interi &= balanceRow(*righe, i, saldo, false, arrotonda);
    // The first data row below them gives the difference for all the rest.
    CDecimal differenza;
    for (; i < n; ++i) {
        // Read before balanceRow overwrites it. If the row showed 500.00 and now shows 530.00,
        // each data row after it gets 30.00 more.
        const QString prima = righe->at(i)->CampoDatiGetString(1353);
        interi &= balanceRow(*righe, i, saldo, false, arrotonda);
        if (!AppExtention::IsRigaDatiVuota(*righe->at(i))) {
            differenza = CDecimal(saldo) - CDecimal(prima);
            ++i;
            break;
        }
    }
    const int ultimaAnalizzata = i;
    // With no difference the rows below are already right. When the marks reach to the end, the
    // loops above have used up all rows and nothing is left to shift.
    if (!differenza.IsZero()) {
        const QString passo = differenza.GetAsQString(arrotonda, false);
        for (; i < n; ++i) {
            TipoRiga& riga = *righe->listaRighe[size_t(i)];
            if (!AppExtention::IsRigaDatiVuota(riga))
                riga.CampoDatiSetIfDifferent(1353,
                    CStringNumero::ImportoAddiziona(
                        riga.CampoDatiGetString(1353), passo, arrotonda));
        }
    }
    // A partial run can only lower this flag, because it does not look at the amounts of shifted
    // or earlier rows. RicalcolaSaldo alone can raise it again.
    balanceAmountsWhole = balanceAmountsWhole && interi;
    rememberBalanceOrder(*righe);
    tabMov->NotifyViewColumnDataChanged(1353);
    // The headers of the parsed rows are refreshed, since their error state may have changed;
    // shifted rows changed only in 1353.
    tabMov->NotifyViewHeaderDataChanged(Qt::Vertical, da, qMax(1, ultimaAnalizzata - da));
}

void ContCassa::GetCampiTotale(StruCalcolaLivelli& livelli) const
{
    GetCampiTotaleBase(livelli);
    if (!datiBaseConta.ConMultidivisa)
        return;
    // Second-currency columns are summed with that currency's own rounding, not with the file's.
    for (const int ncd : { 1055, 1056, 1057, 1058 })
        livelli.AddCampoTotale(ncd, datiBaseConta.ArrotondaDivisa2);
}

void ContCassa::RicalcolaTotaliCat(KDTabDati* tabella, const StruCalcolaLivelli* extra)
{
    if (!tabella)
        return;
    // The conversion goes first because its results in 1055 to 1058 are among the columns totalled
    // below.
    if (datiBaseConta.ConMultidivisa)
        RicalcolaTotaliCat_CalcolaDivisa2(tabella);
    const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
    StruCalcolaLivelli livelli(arrotonda);
    livelli.ncdGruppo = 1010;
    livelli.ncdGr = 1014;
    GetCampiTotale(livelli);
    if (extra)
        livelli.AddCampiTotale(*extra);
    livelli.SetArrotDefault(arrotonda);
    for (const int ncd : AppExtention::ColonneUtenteDaTotalizzare(tabella))
        livelli.AddCampoTotale(ncd);
    livelli.RicalcolaTotali(tabella);
    // Both comparisons read 1025, so they have to follow the totals; before them, group rows would
    // be compared on old sums.
    AppExtention::AggiornaConfrontoImporti(tabella, 1025, 1035, 1036, arrotonda);
    AppExtention::AggiornaConfrontoImporti(tabella, 1025, 1037, 1038, arrotonda);
    for (const int ncd : livelli.GetListaCampiTotale())
        tabella->NotifyViewColumnDataChanged(ncd);
    if (tabella->GetNrRighe() > 0)
        tabella->NotifyViewHeaderDataChanged(Qt::Vertical, 0, tabella->GetNrRighe());
    tabella->NotifyViewColumnDataChanged(1036);
    tabella->NotifyViewColumnDataChanged(1038);
}

void ContCassa::RicalcolaTotaliCat_CalcolaDivisa2(KDTabDati* tabella)
{
    if (!tabella || !datiBaseConta.ConMultidivisa)
        return;
    // Emptying covers the rows without an id, which the loop skips; their old sums would otherwise
    // remain until totalled.
    emptyColumns(tabella, { 1055, 1056, 1057, 1058 });
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    TipoContiCassa conti;
    TipoRiga riga;
    for (int i = 0; i < righe->count(); ++i) {
        righe->RigaGet(i, riga);
        TipoConti_RiempiTipoConti(tabella, i, riga, conti);
        if (conti.csConto.isEmpty())
            continue;
        const struct
        {
            // Target column first, then its source: the opening in 1024 is converted into 1055,
            // the balance in 1025 into 1058.
            int in;
            int da;
        } colonne[] = { { 1055, 1024 }, { 1058, 1025 }, { 1056, 1026 }, { 1057, 1027 } };
        for (const auto& c : colonne) {
            QString valore;
            Cambio_CambiaInDivisa2(riga.CampoDatiGetString(c.da), valore);
            riga.CampoDatiSetIfDifferent(c.in, valore);
        }
        righe->RigaSet(i, riga);
    }
}

// Checks each row again after the totals are known. A row is stored and its header refreshed only
// if its error state changed.
void ContCassa::RicontrollaCat(KDTabDati* tabella, bool visualizzaErrori)
{
    if (!tabella)
        return;
    TipoContiCassa conti;
    TipoRiga riga;
    for (int i = 0; i < tabella->GetNrRighe(); ++i) {
        tabella->RigaGet(i, riga);
        TipoConti_RiempiTipoConti(tabella, i, riga, conti);
        if (visualizzaErrori)
            TipoConti_VisualizzaErrori(tabella, conti);
        const auto tipo = static_cast<TipoRiga::TipoErroreRiga>(conti.tipoErrore);
        if (riga.tipoErrore != tipo) {
            riga.tipoErrore = tipo;
            tabella->GetRigheMap(KDTabDati::ListaBase)->RigaSet(i, riga);
            tabella->NotifyViewHeaderDataChanged(Qt::Vertical, i);
        }
    }
}

// Rounds stored amounts without recalculating: 1025 and 1353 keep their values until the next
// recalculation. The opening in 1024 is rounded for accounts alone.
void ContCassa::ArrotondaImportiTutti()
{
    const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
    const auto arrotondaColonne = [&](KDTabDati* tabella, std::initializer_list<int> colonne) {
        if (tabella)
            for (const int ncd : colonne)
                tabella->CampoDatiArrotondaImportiTutti(ncd, arrotonda, false);
    };
    arrotondaColonne(tabCategorie, { 1035, 1037, 1039 });
    arrotondaColonne(tabConti, { 1024, 1035, 1037, 1039 });
    arrotondaColonne(tabMov, { 1351, 1352 });
}

// Gives each data row without an account the number of the nearest account row above it, in column
// 1200. If the fifth row has an account and the next two have none, both get "5".
void ContCassa::CampiExtraGruppoMov_Riempi()
{
    if (!tabMov)
        return;
    RigaList* righe = tabMov->GetRigheMap(KDTabDati::ListaBase);
    WaitToolAccess attesa(righe->count());
    QString indice;
    TipoMovCassa mov;
    TipoRiga riga;
    for (int i = 0; i < righe->count(); ++i) {
        if (attesa.GetWaitTool())
            attesa->Step();
        righe->RigaGet(i, riga);
        const TabDatiPosition posizione(
            103, KDTabDati::ListaBase, i, -1, TabDatiPosition::SourceNone);
        // mov is reused for all rows, so this overload, which resets it first, is needed rather
        // than fillTransaction.
        TipoMov_RiempiTipoMov(posizione, static_cast<const TipoRiga&>(riga), mov);
        // A row with an account begins a group and keeps what it holds.
        if (mov.conto.nrRigaConto >= 0) {
            indice = QString::number(i + 1);
            continue;
        }
        // Rows before the first account get an empty text, because indice has no number yet. Empty
        // rows are left alone.
        if (!AppExtention::IsRigaDatiVuota(riga) && riga.CampoDatiSetIfDifferent(1200, indice))
            righe->RigaSet(i, riga);
    }
}
