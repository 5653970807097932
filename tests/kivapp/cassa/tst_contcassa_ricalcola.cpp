/*
 * Exercises the recalculation of a ContCassa engine on small files built by newIncomeExpense and
 * checks the cells it leaves behind. Edits made with putCell or the file's undo commands are
 * posted as they happen, and ChangeNotifyAfterCommand then brings the running balance and group
 * totals up to date; putStored writes past the engine, so those rows count only once a
 * recalculation reads them. The fixed tests compare single cells with amounts worked out by hand.
 * The two random tests use the engine as its own reference: the state after incremental updates
 * must equal the state after a full pass over the same rows.
 */
#include "base/document/kivcartella.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/services/waittool.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "base/values/strucampichiavisort.h"
#include "devtools/testregistry.h"
#include "kivapp/cassa/contcassa.h"
#include "tests/kivapp/cassa/cassafixture.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/tabledump.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Writes a cell of a row behind the engine's back, as a file read from disk.
void putStored(KDTabDati* tabella, int riga, int ncd, const QString& valore)
{
    // The cell goes straight into the base row list, so no posting, undo step or change flag comes
    // from this function. A test that uses it must start the recalculation itself.
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    // RigaGet and RigaSet need an existing row, so the list is first filled with blank rows up to
    // the index. With an empty list and riga 3, four rows are added and the last one is written.
    while (righe->count() <= riga)
        righe->AddRiga(TipoRiga(), true);
    // The row is read into a local copy, changed and stored back whole, so the cells already
    // written to it by earlier calls survive.
    TipoRiga r;
    righe->RigaGet(riga, r);
    r.CampoDatiSet(ncd, valore);
    righe->RigaSet(riga, r);
}

// What the postings and the recalculation leave in a file.
QStringList snapshot(ContCassa* motore)
{
    // Each entry carries table, row and column in front of the value, so a failed comparison of
    // two snapshots names the cell that differs. Because rows are walked up to GetNrRighe, a
    // different number of rows also makes the lists unequal.
    QStringList out;
    for (KDTabDati* t : { motore->tabConti, motore->tabCategorie })
        for (int r = 0; r < t->GetNrRighe(); ++r)
            for (const int ncd : { 1010, 1011, 1024, 1025, 1026, 1027, 1036 })
                out << QStringLiteral("%1/%2/%3=%4")
                           .arg(t->GetId())
                           .arg(r)
                           .arg(ncd)
                           .arg(cellOf(t, r, ncd));
    // Of the transactions only the running balance is taken here; the other cells of these rows
    // are compared through tableDump in the random test.
    for (int r = 0; r < motore->tabMov->GetNrRighe(); ++r)
        out << QStringLiteral("103/%1/1353=%2").arg(r).arg(cellOf(motore->tabMov, r, 1353));
    // The difference of the transactions is a total kept outside the tables, so it has to be added
    // by hand to be compared at all.
    out << QStringLiteral("diff=") + motore->datiBaseConta.DifferenzaMovimenti.GetAsQString();
    return out;
}

} // namespace

// Recalculation of income-and-expense files and cash books: the running
// balance, the group totals and a full recalculation equal to what the
// edits posted one by one.
class ContCassaRecalculationTest : public QObject
{
    Q_OBJECT

private slots:
    void runningBalanceOfACashBook();
    void groupTotalsFollowTheCommand();
    void secondCurrencyBalances();
    void budgetFlagAloneSkipsTheGroupTotals();
    void interruptedRecalculationKeepsAsking();
    void probableGroupAndRounding();
    void balanceAfterEditsInTheMiddle();
    void fullRecalculationOfStoredRows();
    // Qt Test calls the slot ending in _data first and then runs the slot of the same name once
    // for each row of data; the two names must stay paired.
    void randomEditsMatchFullRecalculation_data();
    void randomEditsMatchFullRecalculation();
};

void ContCassaRecalculationTest::runningBalanceOfACashBook()
{
    auto file = newIncomeExpense(130, 100);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    // The opening amount of the cash account is the start of the running balance: 100 + 50 = 150
    // after row 0, 150 - 30 = 120 after row 1, 120 - 120 = 0 after row 3.
    putStored(motore->tabConti, motore->GetContoCassa_Riga(), 1024, QStringLiteral("100"));
    KDTabDati* mov = motore->tabMov;
    putCell(mov, 0, 1010, QStringLiteral("20260110"));
    putCell(mov, 0, 1351, QStringLiteral("50"));
    putCell(mov, 1, 1010, QStringLiteral("20260111"));
    putCell(mov, 1, 1352, QStringLiteral("30"));
    // Row 2 holds neither date nor amount. It must show no balance of its own and must not break
    // the sum carried from row 1 to row 3.
    putCell(mov, 2, 1012, QString());
    putCell(mov, 3, 1010, QStringLiteral("20260112"));
    putCell(mov, 3, 1352, QStringLiteral("120"));
    motore->ChangeNotifyAfterCommand(true);
    QCOMPARE(cellOf(mov, 0, 1353), QStringLiteral("150.00"));
    QCOMPARE(cellOf(mov, 1, 1353), QStringLiteral("120.00"));
    QVERIFY(cellOf(mov, 2, 1353).isEmpty());
    // Exactly zero shows as an empty cell.
    QVERIFY(cellOf(mov, 3, 1353).isEmpty());
    // The end of the command has to clear the request for totals, otherwise the next command would
    // do the same work again.
    QVERIFY(!motore->datiBaseConta.DeveRicalcolareTotali);

    // An income-expense file keeps its balances in the accounts only.
    auto semplice = newIncomeExpense(110, 100);
    // The second file is of group 110, where the account is named in column 1357 of each
    // transaction. The income of 50 must reach the account's balance while column 1353 of the
    // transaction stays empty.
    ContCassa* altro = cassaOf(semplice);
    QVERIFY(altro);
    putCell(altro->tabConti, 0, 1011, QStringLiteral("1000"));
    putCell(altro->tabMov, 0, 1010, QStringLiteral("20260110"));
    putCell(altro->tabMov, 0, 1357, QStringLiteral("1000"));
    putCell(altro->tabMov, 0, 1351, QStringLiteral("50"));
    altro->RicalcolaTutto();
    QVERIFY(cellOf(altro->tabMov, 0, 1353).isEmpty());
    QCOMPARE(cellOf(altro->tabConti, 0, 1025), QStringLiteral("50.00"));
}

void ContCassaRecalculationTest::groupTotalsFollowTheCommand()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    KDTabDati* cat = motore->tabCategorie;
    putCell(motore->tabConti, 0, 1011, QStringLiteral("1000"));
    // Column 1014 names the group a category adds to, and column 1010 holds the name of the group
    // row itself. Rows 0 and 1 both point to R, so row 2 must collect 40 + 40 = 80.
    putCell(cat, 0, 1011, QStringLiteral("3000"));
    putCell(cat, 0, 1014, QStringLiteral("R"));
    putCell(cat, 1, 1011, QStringLiteral("3100"));
    putCell(cat, 1, 1014, QStringLiteral("R"));
    putCell(cat, 2, 1010, QStringLiteral("R"));
    KDTabDati* mov = motore->tabMov;
    for (const auto& r : { std::make_pair(0, "3000"), std::make_pair(1, "3100") }) {
        putCell(mov, r.first, 1010, QStringLiteral("20260110"));
        putCell(mov, r.first, 1357, QStringLiteral("1000"));
        putCell(mov, r.first, 1350, QLatin1String(r.second));
        putCell(mov, r.first, 1351, QStringLiteral("40"));
    }
    motore->ChangeNotifyAfterCommand(true);
    QCOMPARE(cellOf(cat, 2, 1025), QStringLiteral("80.00"));
    QCOMPARE(cellOf(cat, 2, 1026), QStringLiteral("80.00"));
    // No budget anywhere: no budget difference either.
    QVERIFY(cellOf(cat, 0, 1036).isEmpty());
    // One budget amount is enough to switch the differences on for the whole table. Row 0 then
    // shows 40 - 100 = -60, and row 1, which has no budget, shows 40 - 0 = 40.
    putCell(cat, 0, 1035, QStringLiteral("100"));
    motore->ChangeNotifyAfterCommand(true);
    QCOMPARE(cellOf(cat, 0, 1036), QStringLiteral("-60.00"));
    QCOMPARE(cellOf(cat, 1, 1036), QStringLiteral("40.00"));
}

void ContCassaRecalculationTest::secondCurrencyBalances()
{
    auto file = newIncomeExpense(110, 140);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    QVERIFY(motore->datiBaseConta.ConMultidivisa);
    // With multiplier 1 and rate 2 an amount in the base currency doubles in the second one: 100
    // becomes 200 and -10 becomes -20. The rate must be set before the transactions are entered,
    // since they are converted as they are posted.
    motore->datiBaseConta.Divisa2_Molt = QStringLiteral("1");
    motore->datiBaseConta.Divisa2_Cambio = QStringLiteral("2");
    KDTabDati* cat = motore->tabCategorie;
    putCell(motore->tabConti, 0, 1011, QStringLiteral("1000"));
    putCell(cat, 0, 1011, QStringLiteral("3000"));
    putCell(cat, 0, 1014, QStringLiteral("R"));
    putCell(cat, 1, 1011, QStringLiteral("3100"));
    putCell(cat, 1, 1014, QStringLiteral("R"));
    putCell(cat, 2, 1010, QStringLiteral("R"));
    KDTabDati* mov = motore->tabMov;
    putCell(mov, 0, 1010, QStringLiteral("20260110"));
    putCell(mov, 0, 1357, QStringLiteral("1000"));
    putCell(mov, 0, 1350, QStringLiteral("3000"));
    putCell(mov, 0, 1351, QStringLiteral("100"));
    putCell(mov, 1, 1010, QStringLiteral("20260110"));
    putCell(mov, 1, 1357, QStringLiteral("1000"));
    putCell(mov, 1, 1350, QStringLiteral("3100"));
    putCell(mov, 1, 1352, QStringLiteral("10"));
    motore->ChangeNotifyAfterCommand(true);
    // The values are compared as numbers, so the test does not depend on how many decimals the
    // second currency is written with. The group row gets 200 - 20 = 180, the same as the account
    // both transactions use.
    QCOMPARE(CDecimal(cellOf(cat, 0, 1058)), CDecimal(QStringLiteral("200")));
    QCOMPARE(CDecimal(cellOf(cat, 1, 1058)), CDecimal(QStringLiteral("-20")));
    QCOMPARE(CDecimal(cellOf(cat, 2, 1058)), CDecimal(QStringLiteral("180")));
    QCOMPARE(CDecimal(cellOf(cat, 0, 1056)), CDecimal(QStringLiteral("200")));
    QCOMPARE(CDecimal(cellOf(motore->tabConti, 0, 1058)), CDecimal(QStringLiteral("180")));
}

void ContCassaRecalculationTest::budgetFlagAloneSkipsTheGroupTotals()
{
    auto file = newIncomeExpense(130, 100, true);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    QVERIFY(motore->tabBudget);
    KDTabDati* cat = motore->tabCategorie;
    putCell(cat, 0, 1011, QStringLiteral("3000"));
    putCell(cat, 0, 1014, QStringLiteral("R"));
    putCell(cat, 1, 1010, QStringLiteral("R"));
    KDTabDati* mov = motore->tabMov;
    putCell(mov, 0, 1010, QStringLiteral("20260110"));
    putCell(mov, 0, 1350, QStringLiteral("3000"));
    putCell(mov, 0, 1351, QStringLiteral("40"));
    // The edits above may have raised either flag, so both are set by hand to reach the case under
    // test: budget asked for, totals not.
    motore->datiBaseConta.DeveRicalcolareTotali = false;
    motore->datiBaseConta.DeveRicalcolareBudget = true;
    motore->RicalcolaSemplice(true);
    // The running balance is brought up to date even though only the budget was asked for, while
    // the group row stays empty. Both flags must be down afterwards.
    QCOMPARE(cellOf(mov, 0, 1353), QStringLiteral("40.00"));
    QVERIFY(cellOf(cat, 1, 1025).isEmpty());
    QVERIFY(!motore->datiBaseConta.DeveRicalcolareBudget);
    QVERIFY(!motore->datiBaseConta.DeveRicalcolareTotali);

    // Manual recalculation: commands leave everything as it was.
    motore->datiBaseConta.RicalcoloManuale = true;
    // The argument true stands for a call at the end of a command, which manual mode turns into no
    // work and leaves the flag raised. The call without argument is the explicit request and does
    // sum the group, so the 40 of category 3000 finally reaches row 1.
    motore->datiBaseConta.DeveRicalcolareTotali = true;
    motore->RicalcolaSemplice(true);
    QVERIFY(motore->datiBaseConta.DeveRicalcolareTotali);
    QVERIFY(cellOf(cat, 1, 1025).isEmpty());
    motore->RicalcolaSemplice();
    QCOMPARE(cellOf(cat, 1, 1025), QStringLiteral("40.00"));
}

void ContCassaRecalculationTest::interruptedRecalculationKeepsAsking()
{
    MsgMgr messaggi;
    WaitTool attesa;
    // Declared after the two managers it points to and before the file, so that on leaving the
    // test the file goes first, then this object, then the managers.
    ScopedManagers gestori;
    gestori.set(&messaggi).set(&attesa);
    auto file = newIncomeExpense(110, 100);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    putCell(motore->tabConti, 0, 1011, QStringLiteral("1000"));
    putCell(motore->tabMov, 0, 1010, QStringLiteral("20260110"));
    putCell(motore->tabMov, 0, 1357, QStringLiteral("1000"));
    putCell(motore->tabMov, 0, 1351, QStringLiteral("10"));
    // No command has ended yet: the balance is there because putCell posts the amount at once.
    // This also proves that the empty cells checked later were emptied by the interrupted run.
    QCOMPARE(cellOf(motore->tabConti, 0, 1026), QStringLiteral("10.00"));

    // The wait is cancelled before the run begins, so RicalcolaTutto meets the cancellation at its
    // first check. Reset must follow, or the second run below would be stopped as well.
    attesa.Start(1);
    attesa.Cancel();
    motore->RicalcolaTutto();
    attesa.Reset();
    // An interrupted run has already cleared the old balances without posting the rows again. The
    // flag must therefore stay up, as the accounts are incomplete until a run reaches its end.
    QVERIFY(motore->datiBaseConta.DeveRicalcolareTutto);
    QVERIFY(cellOf(motore->tabConti, 0, 1026).isEmpty());
    QVERIFY(cellOf(motore->tabConti, 0, 1025).isEmpty());
    // The message belongs to no document: clearing the file's list keeps it.
    const QString interrotto = AppMsg(AppMsg::RICALCOLOINTER, -1).translate(nullptr);
    QStringList delFile;
    for (const TipoMessaggio& m : messaggi.GetListaMessaggi(file.get()))
        delFile << m.testo;
    QVERIFY(!delFile.contains(interrotto));
    int senzaDocumento = 0;
    // The bool counts as 0 or 1, so this adds up the messages that have the right text and no
    // document. Exactly one is expected: none would hide the interruption, two would report it
    // twice.
    for (const TipoMessaggio& m : messaggi.GetListaMessaggi())
        senzaDocumento += m.testo == interrotto && !m.cartella;
    QCOMPARE(senzaDocumento, 1);

    // Without the cancellation the same call completes, lowers the flag and restores the 10.00
    // that was there before.
    motore->RicalcolaTutto();
    QVERIFY(!motore->datiBaseConta.DeveRicalcolareTutto);
    QCOMPARE(cellOf(motore->tabConti, 0, 1026), QStringLiteral("10.00"));
}

void ContCassaRecalculationTest::probableGroupAndRounding()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    putCell(motore->tabConti, 0, 1011, QStringLiteral("1000"));
    KDTabDati* mov = motore->tabMov;
    // The values are stored past the engine so that they keep their excess decimals and the
    // hand-written contents of column 1200 until the two calls under test see them.
    putStored(mov, 0, 1351, QStringLiteral("10.006"));
    putStored(mov, 0, 1200, QStringLiteral("9"));
    putStored(mov, 1, 1357, QStringLiteral("1000"));
    putStored(mov, 1, 1200, QStringLiteral("kept"));
    putStored(mov, 2, 1352, QStringLiteral("3"));
    putStored(mov, 3, 1200, QString());
    motore->CampiExtraGruppoMov_Riempi();
    // Row 0 has an amount but no row with an account above it, so its old 9 is removed. Row 1 has
    // an account and keeps its text, row 2 has an amount below it and gets 2, and row 3 has no
    // amount and stays empty.
    QVERIFY(cellOf(mov, 0, 1200).isEmpty());
    QCOMPARE(cellOf(mov, 1, 1200), QStringLiteral("kept"));
    QCOMPARE(cellOf(mov, 2, 1200), QStringLiteral("2"));
    QVERIFY(cellOf(mov, 3, 1200).isEmpty());

    putStored(motore->tabConti, 0, 1024, QStringLiteral("1.234"));
    // Rounding reaches both tables, to two decimals and to the nearest: 10.006 goes up to 10.01
    // and 1.234 goes down to 1.23.
    motore->ArrotondaImportiTutti();
    QCOMPARE(cellOf(mov, 0, 1351), QStringLiteral("10.01"));
    QCOMPARE(cellOf(motore->tabConti, 0, 1024), QStringLiteral("1.23"));
}

// After a command only the changed rows are parsed again and the rows below
// move by one difference: the balances and row errors must be those of a
// full run, for edits, insertions, deletions, sorts and undo anywhere in the
// book.
void ContCassaRecalculationTest::balanceAfterEditsInTheMiddle()
{
    auto file = newIncomeExpense(130, 100);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    file->GetStoriaUndo().SetNrMaxUndo(50);
    KDTabDati* mov = motore->tabMov;
    const QStringList categorie { QStringLiteral("3000"), QStringLiteral("4000") };
    for (int i = 0; i < categorie.size(); ++i)
        putCell(motore->tabCategorie, i, 1011, categorie.at(i));
    // A fixed seed lets the same build draw the same edits again, so a failure can be repeated.
    QRandomGenerator rng(47);
    // About one amount in six is empty, the others run from 0.01 to 999.99. Empty amounts matter
    // because a row without one must pass the balance on unchanged.
    const auto amount = [&rng] {
        return rng.bounded(6) == 0 ? QString()
                                   : QString::number(rng.bounded(1, 100000) / 100.0, 'f', 2);
    };
    for (int r = 0; r < 40; ++r) {
        // The day wraps after 28 rows, so row 28 has the date of row 0 and the later sorts by date
        // really move rows. Category 999 does not exist and gives some rows an error to be kept in
        // step with the balance.
        putCell(mov, r, 1010, QStringLiteral("202601%1").arg(1 + r % 28, 2, 10, QLatin1Char('0')));
        putCell(mov, r, 1350, rng.bounded(8) == 0 ? QStringLiteral("999") : categorie.at(r % 2));
        putCell(mov, r, r % 3 ? 1351 : 1352, amount());
    }
    motore->RicalcolaTutto();
    const auto state = [mov] {
        QStringList out;
        for (int r = 0; r < mov->GetNrRighe(); ++r)
            out << cellOf(mov, r, 1353) + QLatin1Char('/')
                    + QString::number(int(mov->GetTipoErroreRiga(r)));
        return out;
    };
    for (int step = 0; step < 120; ++step) {
        const int n = mov->GetNrRighe();
        const int op = rng.bounded(10);
        // Six draws in ten change a cell: 0 and 1 the income, 2 and 3 the expense, 4 and 5 the
        // category. For the last two, op % 2 picks 3000 or 4000 unless the unknown 999 is drawn.
        if (op < 6) {
            const int ncd = op < 2 ? 1351 : op < 4 ? 1352 : 1350;
            putCell(mov, rng.bounded(n), ncd,
                ncd == 1350 ? (rng.bounded(4) == 0 ? QStringLiteral("999") : categorie.at(op % 2))
                            : amount());
        } else if (op == 6) {
            RigaList nuove;
            TipoRiga riga;
            riga.CampoDatiSet(1010, QStringLiteral("20260115"));
            riga.CampoDatiSet(1350, categorie.at(0));
            riga.CampoDatiSet(1351, amount());
            nuove.AddRiga(riga, true);
            QVERIFY(file->TabDatiInsertRigheConUndoEConNotify(
                mov, rng.bounded(n), nuove, true, nullptr));
        } else if (op == 7 && n > 5) {
            // The guard stops deletions from shrinking the table below five rows. On a smaller
            // table op 7 falls through to the last two branches, like op 9.
            QVERIFY(file->TabDatiRigheDeleteConUndoEConNotify(mov, rng.bounded(n), 1, true));
        } else if (op == 8) {
            file->GetStoriaUndo().UndoOperazione();
        } else if (rng.bounded(2) == 0) {
            putCell(mov, rng.bounded(n), 1012, QStringLiteral("text"));
        } else {
            // Sorting moves rows without telling the engine row by row.
            StruCampiChiaviSort criterio;
            criterio.nrCampo[0] = rng.bounded(2) ? 1010 : 1351;
            criterio.ascendente[0] = rng.bounded(2) == 0;
            file->TabDatiRigheSortConUndo(mov, criterio);
        }
        file->ChangeNotifyAfterCommand(true);
        // The state must be taken before RicalcolaSaldo, which parses every row and would
        // overwrite what the incremental update left. Comparing after each step ties a difference
        // to the edit that caused it.
        const QStringList incremental = state();
        motore->RicalcolaSaldo(false);
        QCOMPARE(state(), incremental);
    }
}

// Rows written behind the engine's back, as a file read from disk, are
// completed where they are stored; ids are looked up anew by each run.
void ContCassaRecalculationTest::fullRecalculationOfStoredRows()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    KDTabDati* conti = motore->tabConti;
    KDTabDati* cat = motore->tabCategorie;
    KDTabDati* mov = motore->tabMov;
    putStored(conti, 0, 1011, QStringLiteral("1000"));
    putStored(conti, 1, 1011, QStringLiteral("1020"));
    putStored(conti, 1, 1021, QStringLiteral("2"));
    putStored(cat, 0, 1011, QStringLiteral("3000"));
    putStored(cat, 1, 1011, QStringLiteral("3100"));
    // The column number decides the sign: 1351 adds, 1352 subtracts. Account 1000 ends at 50 - 20
    // - 5.5 = 24.50, category 3000 at 50 + 7 - 5.5 = 51.50 and category 3100 at -20.00.
    const struct
    {
        const char* conto;
        const char* categoria;
        int ncd;
        const char* importo;
    } righe[] = { { "1000", "3000", 1351, "50" }, { "1000", "3100", 1352, "20" },
        { "1020", "3000", 1351, "7" }, { "1000", "3000", 1352, "5.5" } };
    for (int r = 0; r < 4; ++r) {
        putStored(mov, r, 1010, QStringLiteral("20260110"));
        putStored(mov, r, 1357, QLatin1String(righe[r].conto));
        putStored(mov, r, 1350, QLatin1String(righe[r].categoria));
        putStored(mov, r, righe[r].ncd, QLatin1String(righe[r].importo));
    }
    RigaList* lista = mov->GetRigheMap(KDTabDati::ListaBase);
    // The stored rows lack their derived cells, so the run has to complete row 0 and store it
    // back. The index set here shows whether that happened, since it must return to 0.
    lista->listaRighe[0]->nrRigaUndo = 5;
    motore->RicalcolaTutto();
    QCOMPARE(cellOf(mov, 0, 1359), QStringLiteral("50.00"));
    QCOMPARE(cellOf(mov, 3, 1354), QStringLiteral("-5.50"));
    QCOMPARE(cellOf(mov, 1, 1123), QStringLiteral("3100"));
    // A completed row, as one stored back from a copy, keeps no undo index.
    QCOMPARE(lista->listaRighe[0]->nrRigaUndo, 0);
    QCOMPARE(cellOf(conti, 0, 1025), QStringLiteral("24.50"));
    // The disabled account posts nothing; its row's category still does.
    QVERIFY(cellOf(conti, 1, 1025).isEmpty());
    QCOMPARE(mov->GetTipoErroreRiga(2), TipoRiga::ErroreErrore);
    QCOMPARE(cellOf(cat, 0, 1025), QStringLiteral("51.50"));
    QCOMPARE(cellOf(cat, 1, 1025), QStringLiteral("-20.00"));

    // A row that stays as it is keeps its undo index.
    lista->listaRighe[0]->nrRigaUndo = 7;
    // The next run finds what the tables hold now.
    putStored(cat, 1, 1011, QStringLiteral("3200"));
    // Emptying column 1021 enables account 1020 again, so row 2 loses its error and its 7 is
    // posted. Renaming 3100 has the opposite effect: row 1 no longer finds its category, though
    // its account still counts the 20.
    putStored(conti, 1, 1021, QString());
    motore->RicalcolaTutto();
    QCOMPARE(lista->listaRighe[0]->nrRigaUndo, 7);
    QVERIFY(cellOf(cat, 1, 1025).isEmpty());
    QCOMPARE(mov->GetTipoErroreRiga(1), TipoRiga::ErroreErrore);
    QCOMPARE(cellOf(conti, 1, 1025), QStringLiteral("7.00"));
    QCOMPARE(mov->GetTipoErroreRiga(2), TipoRiga::ErroreNessuno);
    QCOMPARE(cellOf(conti, 0, 1025), QStringLiteral("24.50"));
    QCOMPARE(cellOf(cat, 0, 1025), QStringLiteral("51.50"));
}

void ContCassaRecalculationTest::randomEditsMatchFullRecalculation_data()
{
    // The column names and types must match the QFETCH calls in the test. The two loops give four
    // rows, named like 110/150.
    QTest::addColumn<int>("gruppo");
    QTest::addColumn<int>("numero");
    for (const int gruppo : { 110, 130 })
        for (const int numero : { 100, 150 })
            QTest::addRow("%d/%d", gruppo, numero) << gruppo << numero;
}

void ContCassaRecalculationTest::randomEditsMatchFullRecalculation()
{
    QFETCH(int, gruppo);
    QFETCH(int, numero);
    auto file = newIncomeExpense(gruppo, numero);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    file->GetStoriaUndo().SetNrMaxUndo(50);
    const bool semplice = gruppo == 110;
    KDTabDati* conti = motore->tabConti;
    KDTabDati* cat = motore->tabCategorie;
    KDTabDati* mov = motore->tabMov;
    motore->datiBaseConta.Divisa2_Molt = QStringLiteral("1");
    motore->datiBaseConta.Divisa2_Cambio = QStringLiteral("2");
    // In group 110 the first three account rows are fixed below, and later steps write account
    // codes only from this row on. The accounts used by the transactions thus keep their codes
    // while others come and go.
    int primaRiga = 0;
    if (semplice) {
        putCell(conti, 0, 1011, QStringLiteral("1000"));
        putCell(conti, 1, 1011, QStringLiteral("1020"));
        putCell(conti, 1, 1024, QStringLiteral("12"));
        putCell(conti, 2, 1011, QStringLiteral("2200"));
        primaRiga = 3;
    }
    const QStringList categorie { QStringLiteral("3000"), QStringLiteral("3100"),
        QStringLiteral("4000"), QStringLiteral(".P1"), QStringLiteral(":S1") };
    for (int i = 0; i < categorie.size(); ++i)
        putCell(cat, i, 1011, categorie.at(i));
    // Not every kind of file has this table. The account in column 1017 must exist in the file at
    // hand: 2200 is among the accounts of group 110, while group 130 gets the category 4000
    // instead.
    if (motore->tabIvaCod) {
        putCell(motore->tabIvaCod, 0, 1011, QStringLiteral("V8"));
        putCell(motore->tabIvaCod, 0, 1016, QStringLiteral("8.00"));
        putCell(
            motore->tabIvaCod, 0, 1017, semplice ? QStringLiteral("2200") : QStringLiteral("4000"));
        putCell(motore->tabIvaCod, 1, 1011, QStringLiteral("D8"));
        putCell(motore->tabIvaCod, 1, 1015, QStringLiteral("1"));
        putCell(motore->tabIvaCod, 1, 1016, QStringLiteral("8.00"));
        putCell(
            motore->tabIvaCod, 1, 1017, semplice ? QStringLiteral("2200") : QStringLiteral("4000"));
    }
    motore->RicalcolaTutto();

    // The sum of group and number differs for the four data rows (210, 260, 230 and 280), so each
    // one runs its own repeatable sequence.
    QRandomGenerator rng(20261217u + gruppo + numero);
    const auto pick = [&](const QStringList& l) { return l.at(rng.bounded(l.size())); };
    const auto amount = [&] {
        return rng.bounded(5) == 0 ? QString()
                                   : QString::number(rng.bounded(1, 100000) / 100.0, 'f', 2);
    };
    // 777 here and 888 among the accounts are unknown at the start, but later steps may add rows
    // with these codes. Existing transactions can so gain or lose a valid reference in the middle
    // of the run.
    const QStringList refs = QStringList { QStringLiteral("3000"), QStringLiteral("3100"),
        QStringLiteral("4000"), QStringLiteral("3000:S1"), QStringLiteral("[3000]"),
        QStringLiteral("1020"), QStringLiteral("777"), QString() };
    const QStringList accounts { QStringLiteral("1000"), QStringLiteral("1020"),
        QStringLiteral("2200"), QStringLiteral("1000:S1"), QString(), QStringLiteral("888") };
    const QStringList vat { QStringLiteral("V8"), QStringLiteral("D8"), QString(),
        QStringLiteral("X") };
    const QStringList dates { QStringLiteral("20260110"), QStringLiteral("20260301"), QString() };
    // A column listed twice is drawn twice as often, which favours the cells that change postings.
    // The optional columns are added only if the file has them.
    QList<int> colonne { 1010, 1020, 1350, 1350, 1351, 1351, 1352, 1352 };
    if (motore->datiBaseConta.ConIva)
        colonne << 1111 << 1111;
    if (semplice)
        colonne << 1357;
    if (motore->datiBaseConta.ConMultidivisa && mov->ExistColonna(1360))
        colonne << 1360;
    int undo = 0;
    int compared = 0;
    for (int step = 0; step < 300; ++step) {
        const int op = rng.bounded(14);
        if (op < 8) {
            // The draw may equal the row count, which means a new row at the end; this also keeps
            // the range above zero when the table is empty.
            const int r = rng.bounded(mov->GetNrRighe() + 1);
            const int ncd = colonne.at(rng.bounded(colonne.size()));
            QString valore;
            switch (ncd) {
            case 1010:
                valore = pick(dates);
                break;
            case 1020:
                valore = pick({ QStringLiteral("P1"), QStringLiteral("-P1"), QString() });
                break;
            case 1350:
                valore = pick(refs);
                break;
            case 1357:
                valore = pick(accounts);
                break;
            case 1111:
                valore = pick(vat);
                break;
            default:
                valore = amount();
                break;
            }
            // Only an existing row can be read and stored back whole, so a new one goes through
            // putCell. Both ways must lead to the same postings.
            if (r < mov->GetNrRighe() && rng.bounded(2) == 0) {
                // Stored as a whole row, one undo step.
                TipoRiga riga;
                mov->RigaGet(r, riga);
                riga.CampoDatiSet(ncd, valore);
                QVERIFY(file->TabDatiSalvaRigaConUndoEConNotify(mov, r, riga));
            } else {
                putCell(mov, r, ncd, valore);
            }
        } else if (op == 8 && mov->GetNrRighe() > 0) {
            QVERIFY(file->TabDatiRigheDeleteConUndoEConNotify(
                mov, rng.bounded(mov->GetNrRighe()), 1, true));
        } else if (op == 9) {
            mov->RigheInsert(rng.bounded(mov->GetNrRighe() + 1), 1);
        } else if (op == 10) {
            // Only undos that did something are counted, so the check at the end can tell whether
            // undo was exercised at all.
            undo += file->GetStoriaUndo().UndoOperazione() ? 1 : 0;
        } else if (op == 11) {
            file->GetStoriaUndo().RedoOperazione();
        } else if (op == 12 && semplice) {
            putCell(conti, primaRiga + rng.bounded(2), 1011,
                pick({ QStringLiteral("1030"), QStringLiteral("888"), QString() }));
        } else if (op == 12 || op == 13) {
            // A row past the fixed categories gets a code that transactions may already refer to.
            // The fixed ones are not touched: group 110 changes an account's opening amount
            // instead, and group 130 makes no edit in this step.
            const int r = rng.bounded(cat->GetNrRighe() + 1);
            if (r >= categorie.size())
                putCell(cat, r, 1011, pick({ QStringLiteral("777"), QStringLiteral("5000") }));
            else if (semplice)
                putCell(conti, rng.bounded(2), 1024, amount());
        }
        motore->ChangeNotifyAfterCommand(true);
        // Comparing at steps 9, 19 and so on up to 299 gives 30 rounds, with ten edits in each for
        // errors to build up.
        if (step % 10 != 9)
            continue;
        const QStringList incremental = snapshot(motore);
        // The flag has to be read before the full run, which clears it. When the engine itself
        // asks for a full recalculation its incremental values are not meant to be final, so that
        // round is not compared.
        const bool segnalato = motore->datiBaseConta.DeveRicalcolareTutto;
        motore->RicalcolaTutto();
        if (!segnalato) {
            QCOMPARE(snapshot(motore), incremental);
            ++compared;
        }
        // The full run takes the running balance from its own pass; parsing
        // every row again must leave each row as it is.
        const QStringList righe = tableDump(mov);
        motore->RicalcolaSaldo(false);
        QCOMPARE(tableDump(mov), righe);
        QVERIFY(!motore->datiBaseConta.DeveRicalcolareTutto);
    }
    // Most rounds must reach the comparison, or the test checks nothing.
    QVERIFY2(compared >= 15, qPrintable(QString::number(compared)));
    QVERIFY2(undo > 0, "no edit was undone");
}

// The moc file included below holds the meta-object code Qt needs for a Q_OBJECT class defined in
// a source file; Qt Test finds the private slots through it.
KIVARA_REGISTER_TEST(ContCassaRecalculationTest)

#include "tst_contcassa_ricalcola.moc"
