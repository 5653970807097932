/*
 * Builds the journal from the current file and, if asked, from the years before it. Start reads
 * the current file under code C, then Start_SingleFile_AnnoPrec goes back year by year under P1,
 * P2 and so on, and the account columns are completed last. For each year a builder makes the
 * lines, the optional balance check totals them on the journal's own account and category rows,
 * and appendLines moves them into the journal. The current year has to come first: it supplies
 * those rows, and the check of an earlier year reads the opening totals of the year after it.
 */
#include "kivapp/contbase/journal/jtransactionscrea.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/fastgetnrriga.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalprogress.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/journal/jtransactionscreasinglefile.h"
#include "system/cperiod.h"
#include "system/cstringnumero.h"

#include <algorithm>
#include <iterator>

using JT = JournalTransactions;

namespace {

constexpr int ncdConto = 1011;
// Each year owns 50 columns: 24050 to 24099 at depth 0, 24100 to 24149 at depth 1.
constexpr int blockSize = 50;
constexpr int firstBlock = 24050;

// Offsets within a year's balance-check block.
enum Offset {
    OffApertura = 0,
    OffDare = 1,
    OffAvere = 2,
    OffSaldo = 3,
    OffMovimento = 4,
    // Shifts the five amounts above to account currency: the balance in that currency lies at 5 +
    // 3 = 8.
    OffDivisa = 5,
    OffDiffApertura = 10,
    OffDiffAperturaDivisa = 15,
    OffDiffSaldo = 20,
    OffDiffSaldoDivisa = 25,
    OffDiffAnnoSeguente = 30,
    OffDiffAnnoSeguenteDivisa = 35,
};

RigaList* tableRows(KDTabDati* tabella)
{
    return tabella ? tabella->GetRigheMap(KDTabDati::ListaBase) : nullptr;
}

QString previousCode(int depth)
{
    return QStringLiteral("P") + QString::number(depth);
}

} // namespace

JTransactionsCrea::JTransactionsCrea(JournalTransactions& journal)
    : journal(journal)
{
}

void JTransactionsCrea::Start()
{
    WaitToolAccess attesa(3);
    // Also false when there is no contBase at all, which is not treated as an interruption below.
    const bool corrente = Start_SingleFile(journal.contBase, QStringLiteral("C"), 0);
    // A current file that could not be read completely is a cancelled build.
    if (!journalStep(attesa) || (!corrente && journal.contBase)) {
        journal.SetInterrupted(true);
        return;
    }
    // The result is not needed: false just means that no earlier year was added, and a failed read
    // sets the interrupted flag itself.
    Start_SingleFile_AnnoPrec(journal.contBase, 0);
    if (journal.IsInterrupted() || !journalStep(attesa)) {
        journal.SetInterrupted(true);
        return;
    }
    // With accountColumns set, the current file's lines were filled while they were made, and only
    // those after finalLines remain. Otherwise the pointer is null and the tables are built now,
    // when the accounts added from earlier files are among the rows.
    if (journal.param.addAccountInfo && !journal.param.soloCampiSerie)
        journal.CompletaAccountInfo(accountColumns.get(), finalLines);
    journalStep(attesa);
}

JTransactionsSingleYearInfo JTransactionsCrea::yearEntry(ContBase* engine, const QString& fileCode,
    int depth, const JTransactionsCreaSingleFile& builder)
{
    JTransactionsSingleYearInfo anno;
    anno.fileName = engine->GetCartella() ? engine->GetCartella()->GetNomeFile() : QString();
    anno.fileCode = fileCode;
    // The period is kept per engine, because Start_SingleFile_ColonnePrec asks again for an engine
    // already seen. The builder's first and last dates are used only if it gathered them from this
    // same engine.
    auto periodo = periodiConta.find(engine);
    if (periodo == periodiConta.end())
        periodo = periodiConta.insert(engine,
            builder.transactionDatesTaken && builder.contBase == engine
                ? DatiSelezionaPeriodo::GetPeriodoConta(
                    engine, false, builder.firstTransactionDate, builder.lastTransactionDate)
                : DatiSelezionaPeriodo::GetPeriodoConta(engine, false));
    anno.accountingPeriod = *periodo;
    if (engine == journal.contBase)
        anno.budgetPeriod = journal.param.periodoBudget;
    anno.depth = depth;
    anno.columnBase = firstBlock + blockSize * depth;
    anno.undatedMovementAmounts = builder.undatedMovementAmounts;
    return anno;
}

void JTransactionsCrea::appendLines(JTransactionsCreaSingleFile& builder)
{
    RigaList& lines = builder.lines;
    if (journal.param.soloCampiSerie) {
        // In this mode the lines go to seriesLines and journal.lines is left alone.
        for (const auto& riga : lines.listaRighe)
            journal.seriesLines.AppendRow(*riga);
        lines.clear();
        journal.seriesLines.Take(builder.seriesLines);
        return;
    }
    // The builder ends with its file: its rows move over instead of being
    // copied, which halves the peak memory of a large build. Into an empty
    // journal they move whole when the builder numbered them 1, 2, ... as
    // the journal would: a pass over every line fewer.
    if (journal.lines.listaRighe.empty() && journal.lines.nrUnicoUltimo == 0
        && lines.nrUnicoUltimo == qint64(lines.listaRighe.size())) {
        journal.lines.listaRighe = std::move(lines.listaRighe);
        journal.lines.nrUnicoUltimo = lines.nrUnicoUltimo;
        lines.listaRighe.clear();
        return;
    }
    journal.lines.listaRighe.reserve(journal.lines.listaRighe.size() + lines.listaRighe.size());
    if (!journal.param.soloConti.isEmpty()) {
        // The numbers of the lines a filter dropped stay taken, after those
        // of the files before.
        const qint64 prima = journal.lines.nrUnicoUltimo;
        for (auto& riga : lines.listaRighe) {
            riga->nrUnico += int(prima);
            journal.lines.listaRighe.push_back(std::move(riga));
        }
        journal.lines.nrUnicoUltimo += lines.nrUnicoUltimo;
        lines.listaRighe.clear();
        return;
    }
    journal.lines.AddRighe(std::move(lines));
}

// Returns false for a null engine, a builder that did not finish or a check that was stopped.
// Lines reach the journal only at the end, so such a file adds none, though its yearInfo entry and
// accounts may already be there.
bool JTransactionsCrea::Start_SingleFile(ContBase* engine, const QString& fileCode, int depth)
{
    if (!engine)
        return false;
    WaitToolAccess attesa(4);
    const bool corrente = fileCode == QLatin1String("C");
    const auto prendiConti = [&] {
        if (RigaList* conti = tableRows(engine->tabConti))
            journal.accountRows = *conti;
        if (RigaList* categorie = tableRows(engine->tabCategorie))
            journal.categoryRows = *categorie;
    };
    JTransactionsCreaSingleFile builder(engine, journal, fileCode);
    // Budget formulas query the lines as they are made, without these
    // columns; they come at the end there.
    if (corrente && journal.param.addAccountInfo && !journal.param.soloCampiSerie
        && !readsPreviousFile(engine, 0) && !builder.BudgetFormulas()) {
        // Possible this early because no earlier file will be read, so no accounts can be added to
        // the rows later. The rows must be taken first, as PrepareAccountColumns reads them.
        prendiConti();
        accountColumns = journal.PrepareAccountColumns();
        builder.accountColumns = accountColumns.get();
    }
    if (!builder.StartCreaListTransactions() || !journalStep(attesa))
        return false;
    // The current file's lines come first in the journal.
    if (builder.accountColumns)
        finalLines = builder.lines.count();

    JTransactionsSingleYearInfo& anno = journal.yearInfo[fileCode];
    // Has to follow StartCreaListTransactions, since it takes over the transaction dates and
    // undated amounts found by the builder.
    anno = yearEntry(engine, fileCode, depth, builder);
    if (!corrente) {
        // Missing accounts are added before the check, which skips lines whose account has no row.
        AggiungiConti_AnniPrecedenti(builder);
    } else {
        if (!builder.accountColumns)
            prendiConti();
        AggiungiConti_ContBase();
        journal.budgetLines = builder.budgetLines;
        journal.columns = builder.columns;
    }
    // The check reads the builder's lines and may add closing entries to them, so it comes before
    // appendLines empties them.
    if (journal.param.checkBalances && !checkYear(engine, builder.lines, anno, true))
        return false;
    appendLines(builder);
    return true;
}

// The order is fixed: totals, then differences from those totals, then closing entries from the
// differences. The engine's tables only decide whether accounts and categories are handled; the
// figures are kept on the journal's rows. Without progress the result is true.
bool JTransactionsCrea::checkYear(
    ContBase* engine, RigaList& lines, JTransactionsSingleYearInfo& year, bool withProgress)
{
    ControllaSaldi_TotalizzaTransactions(lines, year);
    WaitToolAccess attesa(withProgress ? 4 : 0);
    const auto avanti = [&]() { return !withProgress || journalStep(attesa); };
    for (const auto& tabella : { std::make_pair(engine->tabConti, &journal.accountRows),
             std::make_pair(engine->tabCategorie, &journal.categoryRows) }) {
        if (!tabella.first)
            continue;
        ControllaSaldi_CalcolaDifferenze(tabella.second, year);
        if (!avanti())
            return false;
        ControllaSaldi_CreaRegistrazioniAttribuzioneUtile(lines, tabella.second, year);
        if (!avanti())
            return false;
    }
    return true;
}

// Calls itself with the file it has just read until the limit is reached or no earlier file opens.
// With a limit of 2 it reads P1 at depth 0 and P2 at depth 1, and stops at depth 2.
bool JTransactionsCrea::Start_SingleFile_AnnoPrec(ContBase* engine, int depth)
{
    const JournalTransactionsParam& param = journal.param;
    if (!engine || !param.includiAnnoPrecedente || depth >= param.maxNrAnniPrecedenti)
        return false;
    ContBase* precedente
        = readsPreviousFile(engine, depth) ? engine->GetContBaseAnnoPrec(false, false) : nullptr;
    ++depth;
    const QString codice = previousCode(depth);
    if (precedente) {
        if (!Start_SingleFile(precedente, codice, depth))
            journal.SetInterrupted(true);
        else
            Start_SingleFile_AnnoPrec(precedente, depth);
        // Released only after the recursion, because the year before is reached through this
        // engine. It must not be used from here on.
        if (ToolMgr::cartMgr)
            ToolMgr::cartMgr->RilasciaKivCartella(precedente->GetCartella(), false);
        return true;
    }
    // Reached only when no earlier file was opened: that year is then made from the columns of the
    // present file, and the chain ends there.
    if (param.usePreviousColumns) {
        Start_SingleFile_ColonnePrec(engine, codice, depth);
        return true;
    }
    return false;
}

bool JTransactionsCrea::readsPreviousFile(ContBase* engine, int depth) const
{
    const JournalTransactionsParam& param = journal.param;
    return param.includiAnnoPrecedente && depth < param.maxNrAnniPrecedenti
        && !engine->datiBaseConta.NomeFileAnnoPrecedente.isEmpty();
}

bool JTransactionsCrea::Start_SingleFile_ColonnePrec(
    ContBase* engine, const QString& fileCode, int depth)
{
    if (!engine)
        return false;
    WaitToolAccess attesa(2);
    JTransactionsCreaSingleFile builder(engine, journal, fileCode);
    journalStep(attesa);
    JTransactionsSingleYearInfo& anno = journal.yearInfo[fileCode];
    anno = yearEntry(engine, fileCode, depth, builder);
    // yearEntry gave the engine's own period, so it is kept here before the entry is moved back a
    // year.
    const DatiSelezionaPeriodo corrente = anno.accountingPeriod;
    const CPeriod precedente
        = CPeriod::AnnoPrecedente(corrente.GetDataInizio(), corrente.GetDataFine(), 1);
    anno.accountingPeriod.SetPeriodo(precedente.DataInizio, precedente.DataFine);
    // The engine may be the journal's current one, in which case yearEntry has filled in the
    // current budget period.
    anno.budgetPeriod = DatiSelezionaPeriodo();
    builder.FromPreviousColumnsAmounts(precedente.DataFine);
    // Taken again because yearEntry ran before the builder had made its lines.
    anno.undatedMovementAmounts = builder.undatedMovementAmounts;
    if (journal.param.checkBalances)
        checkYear(engine, builder.lines, anno, false);
    appendLines(builder);
    return true;
}

void JTransactionsCrea::AggiungiConti_ContBase()
{
    for (const RigaList* righe : { &journal.accountRows, &journal.categoryRows })
        for (const auto& riga : righe->listaRighe) {
            const QString id = riga->CampoDatiGetString(ncdConto);
            if (!id.isEmpty())
                journal.accountIds.insert(id);
        }
}

void JTransactionsCrea::AggiungiConti_AnniPrecedenti(JTransactionsCreaSingleFile& builder)
{
    std::set<QString> mancanti;
    if (!builder.TrovaContiDaAggiungere(journal.accountIds, mancanti))
        return;
    if (RigaList* conti = tableRows(builder.contBase->tabConti))
        AggiungiConti_AggiungiATabella(journal.accountRows, *conti, mancanti);
    if (RigaList* categorie = tableRows(builder.contBase->tabCategorie))
        AggiungiConti_AggiungiATabella(journal.categoryRows, *categorie, mancanti);
}

// Inserts the accounts named in ids at the place they have in source. posizione follows the target
// row of the last account met. If source has 1000, 1005, 1010 and target has 1000 at index 3 and
// 1010 at 4, a missing 1005 goes to index 4, right after 1000.
void JTransactionsCrea::AggiungiConti_AggiungiATabella(
    RigaList& target, RigaList& source, std::set<QString>& ids)
{
    if (ids.empty())
        return;
    int posizione = -1;
    for (int i = 0; i < source.count(); ++i) {
        const TipoRiga& riga = *source.at(i);
        const QString id = riga.CampoDatiGetString(ncdConto);
        int inTarget = -1;
        if (id.isEmpty()) {
            posizione = i;
        } else if (target.GetNrRiga(ncdConto, id, inTarget) && inTarget >= 0) {
            posizione = inTarget;
        } else if (ids.count(id) > 0) {
            posizione = posizione < 0 ? i : posizione + 1;
            TipoRiga copia = riga;
            // Amounts of another year mean nothing here; only the balances stay.
            for (const int ncd :
                { 1024, 1026, 1027, 1051, 1060, 1061, 1037, 1038, 1039, 1035, 1036 })
                copia.CampoDatiVuota(ncd);
            target.InsertRigaAt(posizione, copia, true);
            // Noted at once, so that an older file does not report the same account as missing.
            journal.accountIds.insert(id);
        }
    }
}

// Adds up each line on the row of its account, looked up among the accounts first and then the
// categories. An opening of 100 followed by 50 and -30 gives opening 100, debit 50, credit 30,
// movement 20 and balance 120. Lines of another origin type or without a known account do not
// count.
void JTransactionsCrea::ControllaSaldi_TotalizzaTransactions(
    RigaList& lines, JTransactionsSingleYearInfo& year)
{
    if (!journal.contBase)
        return;
    const CArrotonda arrotonda = journal.AmountRounding();
    const CArrotonda arrotondaDivisa = journal.AccountCurrencyRounding();
    // Both indexes give row positions, so rows may not be added or moved during the loop.
    const FastGetNrRiga indiceConti(journal.accountRows, ncdConto, 0);
    const FastGetNrRiga indiceCategorie(journal.categoryRows, ncdConto, 0);
    const int b = year.columnBase;
    for (const auto& linea : lines.listaRighe) {
        if (linea->CampoDatiGetInt(JT::JOriginType) != JT::ORIGINTYPE_CURRENT)
            continue;
        const QString conto = linea->CampoDatiGetString(JT::JAccount);
        if (conto.isEmpty())
            continue;
        int r = -1;
        RigaList* righe = &journal.accountRows;
        if (!indiceConti.GetNrRiga(ncdConto, conto, r) || r < 0) {
            righe = &journal.categoryRows;
            if (!indiceCategorie.GetNrRiga(ncdConto, conto, r) || r < 0)
                continue;
        }
        TipoRiga& riga = *righe->listaRighe[size_t(r)];
        const bool apertura
            = linea->CampoDatiGetInt(JT::JOperationType) == JT::OPERATIONTYPE_OPENING;
        const QString importo = linea->CampoDatiGetString(JT::JAmount);
        // The sign of the base amount picks the side for the account currency too. Credits are
        // subtracted from their column, so -30 is stored there as 30.
        const bool dare = CStringNumero::ImportoGetSign(importo) > 0;
        const auto totalizza = [&](const QString& valore, int base, const CArrotonda& arr) {
            if (valore.isEmpty())
                return;
            riga.CampoDatiSetNumber(base + OffSaldo, valore, arr, tipoScriviAggiungi);
            if (apertura) {
                riga.CampoDatiSetNumber(base + OffApertura, valore, arr, tipoScriviAggiungi);
                return;
            }
            riga.CampoDatiSetNumber(base + OffMovimento, valore, arr, tipoScriviAggiungi);
            if (dare)
                riga.CampoDatiSetNumber(base + OffDare, valore, arr, tipoScriviAggiungi);
            else
                riga.CampoDatiSetNumber(base + OffAvere, valore, arr, tipoScriviSottrai);
        };
        totalizza(importo, b, arrotonda);
        totalizza(
            linea->CampoDatiGetString(JT::JAmountAccountCurrency), b + OffDivisa, arrotondaDivisa);
    }
}

void JTransactionsCrea::ControllaSaldi_CalcolaDifferenze(
    RigaList* rows, JTransactionsSingleYearInfo& year)
{
    if (!rows || !journal.contBase)
        return;
    const CArrotonda arrotonda = journal.AmountRounding();
    const int b = year.columnBase;
    const bool precedente = year.fileCode != QLatin1String("C");
    // The next year's block lies one block lower: at depth 1 the base is 24100 and the next year's
    // is 24050. Its totals must already be there, which holds because years are checked from the
    // newest back.
    const int seguente = b - blockSize;
    for (auto& riga : rows->listaRighe) {
        if (riga->CampoDatiGetString(ncdConto).isEmpty())
            continue;
        const auto differenza = [&](int destinazione, const QString& a, int campoB) {
            riga->CampoDatiSetNumber(destinazione,
                CStringNumero::ImportoSottrae(a, riga->CampoDatiGetString(campoB), arrotonda),
                arrotonda, tipoScriviSostituisci);
        };
        differenza(b + OffDiffApertura, riga->CampoDatiGetString(1024), b + OffApertura);
        differenza(
            b + OffDiffAperturaDivisa, riga->CampoDatiGetString(1051), b + OffDivisa + OffApertura);
        differenza(b + OffDiffSaldo, riga->CampoDatiGetString(1025), b + OffSaldo);
        differenza(
            b + OffDiffSaldoDivisa, riga->CampoDatiGetString(1052), b + OffDivisa + OffSaldo);
        if (precedente) {
            // If the next year opens with 500 and this year ends with 450, the difference is 50,
            // the amount still to be booked to make them meet.
            differenza(b + OffDiffAnnoSeguente, riga->CampoDatiGetString(seguente + OffApertura),
                b + OffSaldo);
            differenza(b + OffDiffAnnoSeguenteDivisa,
                riga->CampoDatiGetString(seguente + OffDivisa + OffApertura),
                b + OffDivisa + OffSaldo);
        }
    }
}

// Turns each difference to the next year's opening into a closing entry of this year. File C gets
// none, because ControllaSaldi_CalcolaDifferenze does not fill these columns for it. An entry is
// made as soon as one of the two currencies has a value.
void JTransactionsCrea::ControllaSaldi_CreaRegistrazioniAttribuzioneUtile(
    RigaList& lines, RigaList* rows, JTransactionsSingleYearInfo& year)
{
    if (!rows)
        return;
    const int b = year.columnBase;
    const QString data = year.accountingPeriod.GetDataFine();
    for (const auto& riga : rows->listaRighe) {
        const QString conto = riga->CampoDatiGetString(ncdConto);
        const QString importo = riga->CampoDatiGetString(b + OffDiffAnnoSeguente);
        const QString importoDivisa = riga->CampoDatiGetString(b + OffDiffAnnoSeguenteDivisa);
        if (conto.isEmpty() || (importo.isEmpty() && importoDivisa.isEmpty()))
            continue;
        TipoRiga linea;
        linea.CampoDatiSet(JT::JDescription, QStringLiteral("Closing entry"));
        linea.CampoDatiSetInt(JT::JOriginType, JT::ORIGINTYPE_CURRENT);
        linea.CampoDatiSetInt(JT::JOperationType, JT::OPERATIONTYPE_CLOSING);
        linea.CampoDatiSet(JT::JOriginFile, year.fileCode);
        linea.CampoDatiSet(1010, data);
        // Dated like every other line, so that period queries see it.
        linea.CampoDatiSet(JT::JDate, data);
        linea.CampoDatiSet(JT::JAccount, conto);
        linea.CampoDatiSet(JT::JAccountCurrency, riga->CampoDatiGetString(1050));
        linea.CampoDatiSet(JT::JAmount, importo);
        linea.CampoDatiSet(JT::JAmountAccountCurrency, importoDivisa);
        // A difference of -50 keeps its sign in JAmount and appears as 50 in the credit column.
        // The account currency amount goes to the same side, whatever its own sign.
        if (CStringNumero::ImportoGetSign(importo) < 0) {
            linea.CampoDatiSet(JT::JCreditAmount, CStringNumero::ImportoInvertiSegno(importo));
            linea.CampoDatiSet(JT::JCreditAmountAccountCurrency,
                CStringNumero::ImportoInvertiSegno(importoDivisa));
        } else {
            linea.CampoDatiSet(JT::JDebitAmount, importo);
            linea.CampoDatiSet(JT::JDebitAmountAccountCurrency, importoDivisa);
        }
        // The totals were taken before this point, so the new entry does not change the balances
        // just checked; appendLines later moves it into the journal with the others.
        lines.AddRiga(linea, true);
    }
}
