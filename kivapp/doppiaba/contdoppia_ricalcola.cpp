// Recalculation of double-entry files: everything from empty totals, the
// group sums after a command, and the balance checks on the Totals table.
#include "kivapp/doppiaba/contdoppia.h"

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
#include "base/storage/kivcartmgr.h"
#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/prefetchahead.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "kivapp/contbase/contbase_compatibilityoldversions.h"
#include "kivapp/contbase/texts/doppiamsg.h"
#include "kivapp/doppiaba/tipocontidoppia.h"

#include <QList>
#include <QScopeGuard>

#include <memory>
#include <optional>
#include <utility>

namespace {

// Clears the given columns in the base rows of a table; a null table is skipped. RigaGet fills a
// local row, so the change reaches the table only through RigaSet.
void emptyColumns(KDTabDati* tabella, std::initializer_list<int> colonne)
{
    if (!tabella)
        return;
    tabella->RiordinaChiavi(true);
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    TipoRiga riga;
    for (int i = 0; i < righe->count(); ++i) {
        righe->RigaGet(i, riga);
        for (const int ncd : colonne)
            riga.CampoDatiSetIfDifferent(ncd, QString());
        righe->RigaSet(i, riga);
    }
}

} // namespace

// Empties the derived figures, then sends the rows of six tables one by one through
// ChangeNotifyRigaAfter with SourceRicalcola, so that the postings build up again from nothing.
// RicalcolaSemplice then makes the group sums. When the pass is stopped, the sums are not made and
// DeveRicalcolareTutto is left as it was.
void ContDoppia::RicalcolaTutto()
{
    const MsgOperation operazione;
    KivCartella* cartella = GetCartella();
    // Remembers which tables were told that a change begins, so that exactly those are told of its
    // end, also after a stopped pass.
    QList<KDTabDati*> sospese;
    for (KDTabDati* t : { tabConti, tabMov, tabTotali, tabIvaCod, tabItems })
        if (t) {
            t->NotifyViewBeginAllDataChange();
            sospese.append(t);
        }
    if (ToolMgr::msgMgr) {
        ToolMgr::msgMgr->ClearList(cartella);
        ToolMgr::msgMgr->SetMsgDisplay(true);
    }
    // Must come before the pass: the resize below would keep entries of an earlier run, and
    // parsedFirst could still point past row 0.
    DropParsedTransactions();
    datiBaseConta.DifferenzaSaldiIniziali.SetToZero();
    datiBaseConta.DifferenzaDareAvere.SetToZero();
    datiBaseConta.BudgetDifferenzaDareAvere.SetToZero();

    // The set depends on the options of the file, so it is a list made at run time, which
    // emptyColumns with its initializer_list cannot take.
    const QList<int> svuota = postedAccountColumns();
    if (tabConti) {
        tabConti->RiordinaChiavi(true);
        RigaList* righe = tabConti->GetRigheMap(KDTabDati::ListaBase);
        TipoRiga riga;
        for (int i = 0; i < righe->count(); ++i) {
            righe->RigaGet(i, riga);
            for (const int ncd : svuota)
                riga.CampoDatiSetIfDifferent(ncd, QString());
            righe->RigaSet(i, riga);
        }
    }
    if (tabIvaCod)
        tabIvaCod->RiordinaChiavi(true);
    ContBase_CompatibilityOldVersions::TabContiVistaPeriodo_VuotaColonne(this);
    emptyColumns(tabTotali, { 1025, 1024 });
    emptyColumns(tabItems, { 1050 });

    // The same ids give the length of the progress and the order of the pass, so one step falls on
    // each row. Tables of 200 and 1000 rows, with the others absent or empty, give 1200 steps.
    const int tabelle[] = { 100, 110, 105, 103, 106, 107 };
    long long massimo = 0;
    for (const int id : tabelle)
        if (KDTabDati* t = cartella->GetTabDati(id))
            massimo += t->GetNrRighe();
    // Ends both loops. Rows already posted stay posted, which is why the code after the pass
    // treats this case apart.
    bool interrotto = false;
    {
        // The block around it ends the life of this progress before RicalcolaSemplice opens its
        // own.
        WaitToolAccess attesa(AppMsg(AppMsg::RICALCOLOINCORSO, -1).translate(nullptr), massimo);
        for (const int id : tabelle) {
            KDTabDati* t = cartella->GetTabDati(id);
            if (!t)
                continue;
            // Read once before the loop: the pass covers the rows present now, and the list of
            // parses gets the same length.
            const int n = t->GetNrRighe();
            // Transactions read no totals while they post, so their
            // postings are summed in memory and written once.
            const bool lotto = id == 103 && beginTransactionBatch();
            // The journal built next takes each row's parse from this pass.
            keepingPostings = id == 103 && keepsPostings;
            // One place for each row is made in advance. ParsedTransactions later accepts the list
            // only if its size equals the number of rows.
            if (keepingPostings)
                parsedPostings.resize(size_t(n));
            // The pass over a large book's transactions waits on memory
            // more than on its work: the rows ahead are asked for early.
            const auto* lista = lotto ? &t->GetRigheMap(KDTabDati::ListaBase)->listaRighe : nullptr;
            for (int r = 0; r < n && !interrotto; ++r) {
                if (lista)
                    prefetchAhead(*lista, size_t(r));
                // Without a wait tool there is no progress to step and nobody to stop the pass.
                // With one, a false from Step ends it, as does a false from ChangeNotifyRigaAfter.
                const bool avanti = !attesa.GetWaitTool() || attesa->Step();
                if (!avanti || !ChangeNotifyRigaAfter(id, r, TabDatiPosition::SourceRicalcola))
                    interrotto = true;
            }
            keepingPostings = false;
            // Closed before the break below, so that a stopped pass does not leave the batch open.
            if (lotto)
                endTransactionBatch();
            if (interrotto)
                break;
        }
    }
    // After a stop the list of parses already has its full size, although the rows not reached
    // have blank entries. ParsedTransactions would accept it by its size, so it has to go.
    if (interrotto) {
        DropParsedTransactions();
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(AppMsg(AppMsg::RICALCOLOINTER, -1), cartella);
    } else {
        // With false the budget, the sums and the checks all run, whatever the flags say.
        RicalcolaSemplice(false);
        // The journal and the invoice lists were derived from the earlier state and must be built
        // again when next asked for. The parsed transactions stay, since the journal takes them.
        journal.clear();
        listaFattureAperteValida = false;
        mapFattureValida = false;
        // Cleared only now: a stopped pass leaves partial totals that
        // still ask for a full recalculation.
        datiBaseConta.DeveRicalcolareTutto = false;
    }
    for (KDTabDati* t : sospese)
        t->NotifyViewEndAllDataChange();
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->SetMsgDisplay(true);
}

// The columns of the accounts that a full recalculation empties before posting. A single-currency
// file with a budget gives 1025, 1026, 1027 and 1035. Column 1024 is listed only with
// multi-currency; in other files it keeps its value through the recalculation.
QList<int> ContDoppia::postedAccountColumns() const
{
    QList<int> colonne { 1025, 1026, 1027 };
    if (tabBudget)
        colonne.append(1035);
    if (datiBaseConta.ConMultidivisa)
        colonne << 1060 << 1061 << 1052 << 1024 << 1053;
    return colonne;
}

void ContDoppia::RicalcolaTuttoSenzaParse()
{
    keepsPostings = false;
    // The guard turns the flag on again however the function is left, so that a later full
    // recalculation keeps its parses.
    const auto comePrima = qScopeGuard([this] { keepsPostings = true; });
    RicalcolaTutto();
}

void ContDoppia::RicalcolaSemplice()
{
    RicalcolaSemplice(false);
}

// With false everything is computed. With true only the parts whose flag is set are computed, and
// nothing at all when the file is set to manual recalculation.
void ContDoppia::RicalcolaSemplice(bool dopoComando)
{
    // Returning here leaves both flags as they are, so in manual mode the need for a recalculation
    // is not forgotten.
    if (dopoComando
        && (datiBaseConta.RicalcoloManuale
            || (!datiBaseConta.DeveRicalcolareTotali && !datiBaseConta.DeveRicalcolareBudget)))
        return;
    // After a command the person keeps working: no progress is shown.
    std::optional<WaitToolDisabler> senzaAttesa;
    // Built before the progress object and destroyed after it, so the disabler is in force for the
    // whole life of attesa. The optional allows this without a second code path.
    if (dopoComando)
        senzaAttesa.emplace();
    // Three steps: one after the budget and two between the parts of the totals.
    WaitToolAccess attesa(AppMsg(AppMsg::RICALCOLOINCORSO, -1).translate(nullptr), 3);
    if (!dopoComando || datiBaseConta.DeveRicalcolareBudget)
        RicalcolaBudget();
    attesa.Step();
    if (!dopoComando || datiBaseConta.DeveRicalcolareTotali) {
        RicalcolaTotaliConti(tabConti, nullptr, true);
        attesa.Step();
        RicontrollaTabConti(tabConti, true);
        attesa.Step();
        RicalcolaTotaliTabItems();
    }
    // Clearing both is right even if only one part ran: after a command the other part is left out
    // only when its flag was already false.
    datiBaseConta.DeveRicalcolareTotali = false;
    datiBaseConta.DeveRicalcolareBudget = false;
}

// What was derived from the rows is dropped before the sums are asked for, because
// RicalcolaSemplice(true) may return at once, in manual mode for instance, and the old journal and
// invoice lists would then remain in use.
void ContDoppia::ChangeNotifyAfterCommand(bool modificato)
{
    if (!modificato)
        return;
    DropParsedTransactions();
    journal.clear();
    listaFattureAperteValida = false;
    mapFattureValida = false;
    RicalcolaSemplice(true);
}

// True for a side whose account stands in brackets: csConto empty, csContoTesto "[1020]" and
// csContoCommentato "1020". A side with a csConto is never counted as commented.
bool ContDoppia::TransactionPostings::Commented(const TipoMovBaseConto& parte)
{
    return parte.csConto.isEmpty() && parte.csContoTesto.startsWith(QLatin1Char('['))
        && !parte.csContoCommentato.isEmpty();
}

// Copies from a record that the caller goes on using. Unlike Keep, it also takes records with
// commented accounts or cc accounts.
void ContDoppia::TransactionPostings::Take(const TipoMovDoppia& mov)
{
    take(mov);
}

// Moves the texts out of a record no longer needed, so the caller must not read them afterwards.
// Records that these fields cannot represent, with a commented account or an account in cc1, cc2
// or cc3, are kept as a blank posting.
void ContDoppia::TransactionPostings::Keep(TipoMovDoppia&& mov)
{
    if (Commented(mov.contoDare) || Commented(mov.contoAvere) || !mov.cc1.csConto.isEmpty()
        || !mov.cc2.csConto.isEmpty() || !mov.cc3.csConto.isEmpty()) {
        // The pointers are reset too, so that nothing of a record kept here earlier shows through
        // the accessors.
        debit = credit = Posting();
        rest.reset();
        others.reset();
        return;
    }
    take(std::move(mov));
}

// The list of a large book's records allocates blocks of 512 bytes.
static_assert(sizeof(ContDoppia::TransactionPostings) <= 512 / 10,
    "ten parsed transactions to a block of the list that keeps them");

// The texts are copied from a record still read and moved from one read no
// more, each of them once.
template <class Record> void ContDoppia::TransactionPostings::take(Record&& mov)
{
    // Index 0 is the debit side and index 1 the credit side, here and in the accessors that take a
    // side.
    Part parti[2];
    // The amounts are asked for while the record still has its accounts and currencies; the texts
    // are moved out only further down.
    std::forward<Record>(mov).GetImportoRegistraContoDare(parti[0].amount, parti[0].amountCurrency);
    std::forward<Record>(mov).GetImportoRegistraContoAvere(
        parti[1].amount, parti[1].amountCurrency);
    Part vat;
    mov.GetImportoRegistraContoIva(vat.amount, vat.amountCurrency);
    // Each forward touches a different member, so using it three times on the same side is sound:
    // a moving record gives up each text once, and a const one is copied.
    const auto accountTexts = [](auto&& parte, Part& part) {
        using Parte = decltype(parte);
        part.account = std::forward<Parte>(parte).csConto;
        part.currency = std::forward<Parte>(parte).csDivisa;
        part.accountComplete = std::forward<Parte>(parte).csContoSenzaCommento;
    };
    accountTexts(std::forward<Record>(mov).contoDare, parti[0]);
    accountTexts(std::forward<Record>(mov).contoAvere, parti[1]);
    accountTexts(std::forward<Record>(mov).contoIva, vat);
    // The usual side has no currency, no comment in the account and the same amount twice. With
    // account and complete account "1000", no currency and both amounts "50.00" it needs only the
    // two fields of Posting.
    const auto solito = [](const Part& p) {
        return p.currency.isEmpty() && p.accountComplete == p.account
            && p.amountCurrency == p.amount;
    };
    // The extra texts are kept for both sides or for neither. If only the credit side has a
    // currency, those of the debit side are stored as well, and the accessors need to test just
    // one pointer.
    if (solito(parti[0]) && solito(parti[1])) {
        others.reset();
    } else {
        if (!others)
            others = std::make_unique<std::array<Others, 2>>();
        for (int lato = 0; lato < 2; ++lato)
            (*others)[lato] = { std::move(parti[lato].accountComplete),
                std::move(parti[lato].currency), std::move(parti[lato].amountCurrency) };
    }
    // Done last because solito compares the account and the amount, which must not have been moved
    // away before.
    for (int lato = 0; lato < 2; ++lato) {
        Posting& posting = lato ? credit : debit;
        posting.account = std::move(parti[lato].account);
        posting.amount = std::move(parti[lato].amount);
    }
    // The VAT texts, the VAT code or an amount other than zero call for the rest. A record with
    // none of them does without the allocation.
    const bool altro = !vat.account.isEmpty() || !vat.currency.isEmpty()
        || !vat.accountComplete.isEmpty() || !vat.amount.isEmpty() || !vat.amountCurrency.isEmpty()
        || !mov.csCodIva.isEmpty() || !mov.importo.IsZero();
    // A record taken again and again keeps the room of its rest.
    if (altro && !rest)
        rest = std::make_unique<Rest>();
    if (!rest)
        return;
    // Runs also when this record has nothing of its own but an earlier one left a rest: the blank
    // values then replace the old ones.
    rest->vat = std::move(vat);
    rest->vatCode = std::forward<Record>(mov).csCodIva;
    rest->total = mov.importo;
}

// Without others the complete account was found equal to the account when the record was taken, so
// the shorter form answers for both.
const QString& ContDoppia::TransactionPostings::AccountComplete(int side) const
{
    return others ? (*others)[side].accountComplete : (side ? credit : debit).account;
}

// No others means that both sides had an empty currency.
const QString& ContDoppia::TransactionPostings::Currency(int side) const
{
    static const QString nessuna;
    return others ? (*others)[side].currency : nessuna;
}

// Without others the amount in currency was the same text as the amount, which is returned in its
// place.
const QString& ContDoppia::TransactionPostings::AmountCurrency(int side) const
{
    return others ? (*others)[side].amountCurrency : (side ? credit : debit).amount;
}

// The blank part is static so that a reference can be returned when there is no rest.
const ContDoppia::TransactionPostings::Part& ContDoppia::TransactionPostings::vat() const
{
    static const Part nessuna;
    return rest ? rest->vat : nessuna;
}

const QString& ContDoppia::TransactionPostings::vatCode() const
{
    static const QString nessuno;
    return rest ? rest->vatCode : nessuno;
}

CDecimal ContDoppia::TransactionPostings::total() const
{
    return rest ? rest->total : CDecimal();
}

// Gives the whole list, or null if it does not fit the rows asked for: they must be the base rows
// of tabMov, nothing may have been released from the front yet, and there must be one entry for
// each row.
ContDoppia::ParsedPostings* ContDoppia::ParsedTransactions(const RigaList& rows)
{
    const bool transazioni = tabMov && &rows == tabMov->GetRigheMap(KDTabDati::ListaBase);
    return transazioni && !parsedPostings.empty() && parsedFirst == 0
            && parsedPostings.size() == size_t(rows.count())
        ? &parsedPostings
        : nullptr;
}

// Hands out the parse of one row and releases those before it, so rows must be asked for in
// ascending order. With 5 rows, asking for row 2 drops entries 0 and 1 and leaves parsedFirst at 2
// with 3 entries; row 2 can be asked for again, row 1 gives null. The pointer holds until a later
// row is taken or the list is dropped.
ContDoppia::TransactionPostings* ContDoppia::TakeParsedTransaction(const RigaList& rows, int row)
{
    const bool transazioni = tabMov && &rows == tabMov->GetRigheMap(KDTabDati::ListaBase);
    // The entries released plus those left must equal the row count. Together with the bound on
    // row this guarantees that an entry is still at the front after the loop below.
    if (!transazioni || parsedPostings.empty() || row < parsedFirst
        || parsedFirst + parsedPostings.size() != size_t(rows.count())
        || size_t(row) >= size_t(rows.count()))
        return nullptr;
    for (; parsedFirst < row; ++parsedFirst)
        parsedPostings.pop_front();
    return &parsedPostings.front();
}

void ContDoppia::DropParsedTransactions()
{
    // Its memory goes too: a large book's postings are many megabytes.
    ParsedPostings().swap(parsedPostings);
    // parsedFirst is the row of the front entry and has to return to 0 together with the emptied
    // list.
    parsedFirst = 0;
}

// Registers the columns to be summed into the groups. Those of the multi-currency file come on top
// of the base ones, and 1055 to 1059 are rounded by the rule of the second currency.
void ContDoppia::GetCampiTotale(StruCalcolaLivelli& calcolo) const
{
    GetCampiTotaleBase(calcolo);
    if (!datiBaseConta.ConMultidivisa)
        return;
    calcolo.AddCampoTotale(1053);
    calcolo.AddCampoTotale(1054);
    for (int ncd = 1055; ncd <= 1059; ++ncd)
        calcolo.AddCampoTotale(ncd, datiBaseConta.ArrotondaDivisa2);
    // These four are registered together with column 1050, which holds the currency of the
    // account, because amounts in different currencies have no meaningful sum.
    for (const int ncd : { 1051, 1052, 1060, 1061 }) {
        calcolo.AddCampoTotale(ncd);
        calcolo.AddCampoSiglaMonetaUguale(ncd, 1050);
    }
}

// Sums the accounts into their groups and refreshes the views; a null table is skipped. A caller
// can have further columns summed through extra.
void ContDoppia::RicalcolaTotaliConti(
    KDTabDati* tabella, const StruCalcolaLivelli* extra, bool flag)
{
    if (!tabella)
        return;
    // The balances at current rates are themselves among the summed columns, so they must be up to
    // date before the sums are made.
    if (tabella == tabConti && datiBaseConta.ConMultidivisa)
        RicalcolaSaldoCalc(tabella, true);
    const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
    StruCalcolaLivelli calcolo(arrotonda);
    calcolo.ncdGruppo = 1010;
    calcolo.ncdGr = 1014;
    calcolo.ncdFlagGruppo = 1019;
    calcolo.flagDaRigheDati = flag;
    GetCampiTotale(calcolo);
    if (extra)
        calcolo.AddCampiTotale(*extra);
    for (const int ncd : AppExtention::ColonneUtenteDaTotalizzare(tabella))
        calcolo.AddCampoTotale(ncd);
    calcolo.RicalcolaTotali(tabella);
    // The comparisons with 1035 and 1037 follow the sums, so that group rows are compared with
    // their new totals too.
    AppExtention::AggiornaConfrontoImporti(tabella, 1025, 1035, 1036, arrotonda);
    AppExtention::AggiornaConfrontoImporti(tabella, 1025, 1037, 1038, arrotonda);
    for (const int ncd : calcolo.GetListaCampiTotale())
        tabella->NotifyViewColumnDataChanged(ncd);
    tabella->NotifyViewColumnDataChanged(1036);
    tabella->NotifyViewColumnDataChanged(1038);
}

// Works in three passes: it values each account at the current rate, carries the total of the
// differences to one account, then converts the amounts into the second currency. A null table
// stands for tabConti.
void ContDoppia::RicalcolaSaldoCalc(KDTabDati* tabella, bool segnala)
{
    if (!datiBaseConta.ConMultidivisa)
        return;
    if (!tabella)
        tabella = tabConti;
    if (!tabella)
        return;
    Cambi_MettiCambioDivisa2();
    emptyColumns(tabella, { 1053, 1054, 1055, 1056, 1057, 1058 });
    if (tabCambi)
        tabCambi->RiordinaChiavi(true);
    const CArrotonda arrotonda = GetCartella()->GetDatiBase().GetArrotondaImporto();
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    TipoContiDoppia conti;
    TipoRiga riga;
    CDecimal totale;
    for (int i = 0; i < righe->count(); ++i) {
        righe->RigaGet(i, riga);
        TipoConti_RiempiTipoConti(tabella, i, riga, conti);
        // Rows without an account, such as groups and titles, have no balance to value.
        if (conti.csConto.isEmpty())
            continue;
        bool cambiata = riga.CampoDatiSetIfDifferent(1053, conti.saldoCambioAttuale);
        cambiata
            |= riga.CampoDatiSetIfDifferent(1054, conti.differenzaCambio.GetAsQString(arrotonda));
        if (cambiata)
            righe->RigaSet(i, riga);
        // Only accounts of the classes with opening balances count towards the total, which is
        // rounded after each addition to stay on the precision of the written amounts.
        if (conti.IsClasseSaldiApertura() && !conti.differenzaCambio.IsZero()) {
            totale += conti.differenzaCambio;
            totale = totale.Arrotonda(arrotonda);
        }
    }
    // Differences of 12.50 and -20.00 give -7.50, which is negative and goes to
    // ContoUtiliDiCambio; a positive total goes to ContoPerditeDiCambio. A zero total touches no
    // account.
    if (!totale.IsZero()) {
        // The balances at today's rates carry the differences not yet
        // recorded on the account that will take them.
        const QString conto = totale.GetSign() < 0 ? datiBaseConta.ContoUtiliDiCambio
                                                   : datiBaseConta.ContoPerditeDiCambio;
        int trovata = -1;
        if (!conto.isEmpty() && TrovaConto(tabella, conto, trovata) && trovata >= 0) {
            righe->RigaGet(trovata, riga);
            // Added to the balance that the first pass wrote, not put in its place: 100.00 and
            // -7.50 give 92.50.
            riga.CampoDatiSetNumber(1053, totale.GetAsQString(), arrotonda, tipoScriviAggiungi);
            righe->RigaSet(trovata, riga);
        } else if (segnala && ToolMgr::msgMgr) {
            ToolMgr::msgMgr->Aggiungi(
                DoppiaMsg(DoppiaMsg::CTUTILICNONTROVAT, -1), conto, tabella, -1, -1);
        }
    }
    // This pass comes last because 1059 is converted from 1053, which the carried difference may
    // just have changed.
    const QString& base = datiBaseConta.DivisaBase;
    for (int i = 0; i < righe->count(); ++i) {
        righe->RigaGet(i, riga);
        if (riga.CampoDatiGetString(1011).isEmpty())
            continue;
        const QString divisa = riga.CampoDatiGetString(1050);
        // Each entry names the target column, the currency of the amount, the column with the
        // amount in that currency and the one with it in base currency. For 1056, 1057 and 1059
        // the amount is already in base currency, so both sources are the same column.
        const struct
        {
            int ncd;
            const QString& divisa;
            int inDivisa;
            int inBase;
        } colonne[] = { { 1055, divisa, 1051, 1024 }, { 1058, divisa, 1052, 1025 },
            { 1056, base, 1026, 1026 }, { 1057, base, 1027, 1027 }, { 1059, base, 1053, 1053 } };
        bool cambiata = false;
        for (const auto& c : colonne) {
            QString valore;
            Cambio_CambiaInDivisa2(c.divisa, riga.CampoDatiGetString(c.inDivisa),
                riga.CampoDatiGetString(c.inBase), valore);
            cambiata |= riga.CampoDatiSetIfDifferent(c.ncd, valore);
        }
        if (cambiata)
            righe->RigaSet(i, riga);
    }
}

// Brings the error mark of each row in line with its present content. A mark is changed in both
// directions, so it also goes away once the error is gone; rows whose mark already agrees cause no
// notification.
void ContDoppia::RicontrollaTabConti(KDTabDati* tabella, bool mostraErrori)
{
    if (!tabella)
        return;
    TipoContiDoppia conti;
    const int n = tabella->GetNrRighe();
    for (int r = 0; r < n; ++r) {
        TipoRiga riga;
        tabella->RigaGet(r, riga);
        TipoConti_RiempiTipoConti(tabella, r, riga, conti);
        if (mostraErrori)
            TipoConti_VisualizzaErrori(tabella, conti);
        const auto tipo = static_cast<TipoRiga::TipoErroreRiga>(conti.tipoErrore);
        if (riga.tipoErrore != tipo) {
            tabella->SetTipoErroreRiga(r, tipo);
            tabella->NotifyViewHeaderDataChanged(Qt::Vertical, r);
        }
    }
}

// Without the totals table or its difference row the answer is true, since nothing shows that the
// file balances. The two columns are tested as text: any content in them counts as a difference.
bool ContDoppia::Verifica_CiSonoSbilanci() const
{
    const int riga = tabTotali ? totalsRow(TOT_TEIDDIFF) : -1;
    if (riga < 0)
        return true;
    QString saldo;
    QString apertura;
    tabTotali->CampoDatiGet(riga, 1025, saldo);
    tabTotali->CampoDatiGet(riga, 1024, apertura);
    return !saldo.isEmpty() || !apertura.isEmpty() || !datiBaseConta.DifferenzaDareAvere.IsZero()
        || !datiBaseConta.DifferenzaSaldiIniziali.IsZero();
}

// Looks at the opening column 1024 alone; a missing row again counts as a difference.
bool ContDoppia::Verifica_CiSonoSbilanci_Apertura() const
{
    const int riga = tabTotali ? totalsRow(TOT_TEIDDIFF) : -1;
    if (riga < 0)
        return true;
    QString apertura;
    tabTotali->CampoDatiGet(riga, 1024, apertura);
    return !apertura.isEmpty();
}

// Tries other rounding rules on a temporary copy with a full recalculation, so the amounts of this
// file do not change. If no copy can be made, or its action is not a ContDoppia, the answer is
// false.
bool ContDoppia::Verifica_CiSonoSbilanci_Apertura_Con_Arrotondamento(
    const CArrotonda& base, const CArrotonda& divisa)
{
    KivCartella* copia = GetCartella()->CreaCopiaFile(true, false, false);
    if (!copia)
        return false;
    bool sbilancio = false;
    if (auto* motore = qobject_cast<ContDoppia*>(copia->GetKivAction())) {
        // The copy works with this file's data as it stands, not as last
        // written into its keys.
        motore->datiBaseConta = datiBaseConta;
        // Set after the assignment above, which would otherwise overwrite it with the rounding in
        // use.
        motore->datiBaseConta.ArrotondaDivisa = divisa;
        copia->GetDatiBase().SetArrotondaImporto(base);
        motore->RicalcolaTutto();
        sbilancio = !motore->datiBaseConta.DifferenzaSaldiIniziali.IsZero();
    }
    // The copy is released only after the result has been read, because motore belongs to it.
    if (ToolMgr::cartMgr)
        ToolMgr::cartMgr->RilasciaKivCartella(copia, false);
    return sbilancio;
}

QString ContDoppia::UtileDaBilancio() const
{
    const int riga = tabTotali ? totalsRow(TOT_TEIDUT1) : -1;
    QString saldo;
    if (riga >= 0)
        tabTotali->CampoDatiGet(riga, 1025, saldo);
    return saldo;
}

// Works out the differences from the account rows and does not read the stored column 1054. It
// stops at the first one found and gives false for files without multi-currency.
bool ContDoppia::Verifica_CiSonoDifferenzeCambio()
{
    if (!datiBaseConta.ConMultidivisa || !tabConti)
        return false;
    if (tabCambi)
        tabCambi->RiordinaChiavi(true);
    TipoContiDoppia conti;
    TipoRiga riga;
    const int n = tabConti->GetNrRighe();
    for (int r = 0; r < n; ++r) {
        tabConti->RigaGet(r, riga);
        TipoConti_RiempiTipoConti(tabConti, r, riga, conti);
        if (!conti.csConto.isEmpty() && conti.IsClasseSaldiApertura()
            && !conti.differenzaCambio.IsZero())
            return true;
    }
    return false;
}

// Rounds the stored amounts to the rules now in force, with base and currency amounts each under
// their own rule. The derived columns are left to a recalculation.
void ContDoppia::ArrotondaImportiTutti()
{
    const CArrotonda base = GetCartella()->GetDatiBase().GetArrotondaImporto();
    const CArrotonda& divisa = datiBaseConta.ArrotondaDivisa;
    const auto arrotonda = [](KDTabDati* tabella, int ncd, const CArrotonda& regola) {
        if (tabella)
            tabella->CampoDatiArrotondaImportiTutti(ncd, regola, false);
    };
    for (const int ncd : { 1035, 1037, 1039 })
        arrotonda(tabConti, ncd, base);
    arrotonda(tabMov, 1352, base);
    // With multi-currency 1024 is emptied and posted again by a full recalculation, so 1051 is
    // rounded in its place.
    if (!datiBaseConta.ConMultidivisa) {
        arrotonda(tabConti, 1024, base);
    } else {
        arrotonda(tabConti, 1051, divisa);
        arrotonda(tabMov, 1371, divisa);
    }
}

// Removes all transactions and empties the amounts of the accounts, while the accounts themselves
// remain.
void ContDoppia::AzzeraRegistrazioni()
{
    const int n = tabConti ? tabConti->GetNrRighe() : 0;
    WaitToolAccess attesa(AppMsg(AppMsg::PREPARADATI, -1).translate(nullptr), n);
    if (tabMov) {
        tabMov->NotifyViewBeginResetTable();
        RigaList* righe = tabMov->GetRigheMap(KDTabDati::ListaBase);
        righe->listaRighe.clear();
        // The table is left with one blank row, not with none.
        righe->listaRighe.push_back(std::make_unique<TipoRiga>());
        tabMov->NotifyViewEndResetTable();
    }
    if (!tabConti)
        return;
    RigaList* righe = tabConti->GetRigheMap(KDTabDati::ListaBase);
    TipoRiga riga;
    for (int r = 0; r < n; ++r) {
        if (attesa.GetWaitTool())
            attesa->Step();
        righe->RigaGet(r, riga);
        bool cambiata = false;
        // Goes further than postedAccountColumns: 1024 and 1051 are emptied in every file. The
        // budget column 1035 is not in the list and stays.
        for (const int ncd : { 1026, 1027, 1030, 1031, 1032, 1033, 1034, 1025, 1060, 1061, 1052,
                 1024, 1051, 1037, 1039 })
            cambiata |= riga.CampoDatiSetIfDifferent(ncd, QString());
        if (cambiata) {
            righe->RigaSet(r, riga);
            tabConti->NotifyViewRowsDataChanged(r);
        }
    }
}
