/*
 * Types charts and transaction rows into income-and-expense files and cash books and compares what
 * the engine posts to accounts, categories, cost centres and VAT accounts. Most tests fill the
 * chart first and then write the row cell by cell, so that each edit goes through the incremental
 * posting; rows added straight to the row list need RicalcolaTutto before anything shows. Results
 * are read back as balance 1025, income 1026 and expenses 1027, together with the row's error
 * state and the running DifferenzaMovimenti. Tests that look at messages install a MsgMgr before
 * they create the document.
 */
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/services/waittool.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/cassa/contcassa.h"
#include "kivapp/cassa/tipoconticassa.h"
#include "kivapp/cassa/tipomovcassa.h"
#include "system/cdecimal.h"
#include "tests/kivapp/cassa/cassafixture.h"
#include "tests/support/scopedmanagers.h"

#include <QTest>

#include <memory>

namespace {

// Messages are compared by help id, so the tests do not depend on their wording. The list is
// limited to the given document and keeps duplicates and order.
QStringList helpIds(MsgMgr& messaggi, KivCartella* cartella)
{
    QStringList ids;
    for (const TipoMessaggio& m : messaggi.GetListaMessaggi(cartella))
        ids << m.helpId;
    return ids;
}

// Accounts 1000 and 1020, categories 3000 and 4000.
void incomeExpenseChart(ContCassa* motore)
{
    // The positions matter as much as the ids: tests read results by row number, with 1000 and
    // 3000 in row 0 and 1020 and 4000 in row 1.
    putCell(motore->tabConti, 0, 1011, QStringLiteral("1000"));
    putCell(motore->tabConti, 1, 1011, QStringLiteral("1020"));
    putCell(motore->tabCategorie, 0, 1011, QStringLiteral("3000"));
    putCell(motore->tabCategorie, 1, 1011, QStringLiteral("4000"));
}

// The cells are written one after the other, so the row passes through half-filled states and is
// handled again at each step. An empty account or amount is not written at all, while the category
// is. The row number may be one past the last row, which is how callers append.
void row(KDTabDati* mov, int r, const QString& conto, const QString& categoria,
    const QString& entrate, const QString& uscite = QString())
{
    putCell(mov, r, 1010, QStringLiteral("20260110"));
    if (!conto.isEmpty())
        putCell(mov, r, 1357, conto);
    putCell(mov, r, 1350, categoria);
    if (!entrate.isEmpty())
        putCell(mov, r, 1351, entrate);
    if (!uscite.isEmpty())
        putCell(mov, r, 1352, uscite);
}

} // namespace

// Row parsing and posting of income-and-expense files and cash books: each
// edit takes out what the row posted and posts it again.
class ContCassaPostingTest : public QObject
{
    Q_OBJECT

private slots:
    void cashAccountOfACashBook();
    void signedAmountIntoIncomeAndExpenses_data();
    void signedAmountIntoIncomeAndExpenses();
    void secondCurrencyConversions();
    void incomeChangeMovesAccountAndCategory();
    void transferBetweenAccountsKeepsTheDifference();
    void vatSalePostsTheVatAccount();
    void cashBookVatBalance_data();
    void cashBookVatBalance();
    void quantityTimesPriceGivesTheAmount();
    void lockedRowIsPostedButNotCompleted();
    void cashBookPostsOnItsCashAccount();
    void rowErrors_data();
    void rowErrors();
    void sameIdInAccountsAndCategories();
    void costCentresTakeTheSignOfTheAmount();
    void accountRowsTakeGrAndBalance();
    void newCategoryAsksForARecheckOnlyWhenUsed_data();
    void newCategoryAsksForARecheckOnlyWhenUsed();
    void parsedAccountRowsOfTheEnginesKind();
    void badInputPostsNothingWrong();
};

void ContCassaPostingTest::cashAccountOfACashBook()
{
    auto cassa = newIncomeExpense(130, 100);
    ContCassa* motore = cassaOf(cassa);
    QVERIFY(motore);
    // A cash book of group 130 has its cash account from creation, in row 1. The id must come from
    // that row's column 1011, and the other columns are read through the same row.
    QCOMPARE(motore->GetContoCassa_Riga(), 1);
    QVERIFY(!motore->GetContoCassa_ID().isEmpty());
    QCOMPARE(motore->GetContoCassa_ID(), cellOf(motore->tabConti, 1, 1011));
    QCOMPARE(motore->GetContoCassa_Value(2), QStringLiteral("ACCOUNT"));

    auto file = newIncomeExpense(110, 100);
    ContCassa* semplice = cassaOf(file);
    QVERIFY(semplice);
    // Group 110 has no cash account: the row is -1, and the id and any value come back empty
    // instead of reading from a row that does not exist.
    QCOMPARE(semplice->GetContoCassa_Riga(), -1);
    QVERIFY(semplice->GetContoCassa_ID().isEmpty());
    QVERIFY(semplice->GetContoCassa_Value(1012).isEmpty());
}

void ContCassaPostingTest::signedAmountIntoIncomeAndExpenses_data()
{
    // The net amount is income less expenses. The two "InUso" flags say which columns exist to
    // take it, and the last two columns give the texts expected in the row afterwards.
    QTest::addColumn<QString>("entrate");
    QTest::addColumn<QString>("uscite");
    QTest::addColumn<bool>("entrateInUso");
    QTest::addColumn<bool>("usciteInUso");
    QTest::addColumn<bool>("riuscito");
    QTest::addColumn<QString>("inEntrata");
    QTest::addColumn<QString>("inUscita");
    QTest::newRow("both, net income") << "100"
                                      << "30" << true << true << true << "70.00"
                                      << "";
    // Nothing less 50 is -50, which goes into the expenses column as a positive 50.00 when both
    // columns are in use.
    QTest::newRow("both, net expense") << ""
                                       << "50" << true << true << true << ""
                                       << "50.00";
    // 20 less 20 is zero: both cells are emptied, not set to 0.00, and the call still succeeds.
    QTest::newRow("both, zero") << "20"
                                << "20" << true << true << true << ""
                                << "";
    // With only the income column, 30 less 100 has nowhere else to go and is written there as
    // -70.00.
    QTest::newRow("income only, negative") << "30"
                                           << "100" << true << false << true << "-70.00"
                                           << "";
    // The mirror case: a net income of 70 in a file with only the expenses column becomes an
    // expense of -70.00.
    QTest::newRow("expenses only") << "100"
                                   << "30" << false << true << true << ""
                                   << "-70.00";
    // Without either column the call returns false and must leave the row untouched, which the
    // "old" texts prove.
    QTest::newRow("neither") << "100"
                             << "30" << false << false << false << "old"
                             << "old";
}

void ContCassaPostingTest::signedAmountIntoIncomeAndExpenses()
{
    QFETCH(QString, entrate);
    QFETCH(QString, uscite);
    QFETCH(bool, entrateInUso);
    QFETCH(bool, usciteInUso);
    QFETCH(bool, riuscito);
    QFETCH(QString, inEntrata);
    QFETCH(QString, inUscita);
    auto file = newIncomeExpense(110, 100);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    TipoRiga riga;
    // Both cells start with a text that is no amount, so a cell that was cleared can be told from
    // one that was never written.
    riga.CampoDatiSet(1351, QStringLiteral("old"));
    riga.CampoDatiSet(1352, QStringLiteral("old"));
    QCOMPARE(motore->RigaMovimenti_SetImporto(riga, entrate, uscite, entrateInUso, usciteInUso),
        riuscito);
    QCOMPARE(riga.CampoDatiGetString(1351), inEntrata);
    QCOMPARE(riga.CampoDatiGetString(1352), inUscita);
    QVERIFY(motore->CalcolaImportoMov(QStringLiteral("100"), QStringLiteral("100")).isEmpty());
}

void ContCassaPostingTest::secondCurrencyConversions()
{
    auto file = newIncomeExpense(130, 140);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    // With multiplier 1 and rate 2, 10 becomes 10 x 2 = 20, and 20 goes back to 20 / 2 = 10. In
    // the way back the result is the first argument, not the second.
    motore->datiBaseConta.Divisa2_Molt = QStringLiteral("1");
    motore->datiBaseConta.Divisa2_Cambio = QStringLiteral("2");
    QString risultato;
    QVERIFY(motore->Cambio_CambiaInDivisa2(QStringLiteral("10"), risultato));
    QCOMPARE(CDecimal(risultato), CDecimal(QStringLiteral("20")));
    QVERIFY(motore->Cambio_CambiaInDivisaBase(risultato, QStringLiteral("20")));
    QCOMPARE(CDecimal(risultato), CDecimal(QStringLiteral("10")));

    // A zero rate treats the two directions differently. Into the second currency the call
    // succeeds with an empty result; back to the base currency it would mean dividing by zero, so
    // it returns false. The result is empty in both cases, not a leftover from before.
    motore->datiBaseConta.Divisa2_Cambio = QStringLiteral("0");
    QVERIFY(motore->Cambio_CambiaInDivisa2(QStringLiteral("10"), risultato));
    QVERIFY(risultato.isEmpty());
    QVERIFY(!motore->Cambio_CambiaInDivisaBase(risultato, QStringLiteral("20")));
    QVERIFY(risultato.isEmpty());
}

void ContCassaPostingTest::incomeChangeMovesAccountAndCategory()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    incomeExpenseChart(motore);
    KDTabDati* mov = motore->tabMov;
    row(mov, 0, QStringLiteral("1000"), QStringLiteral("3000"), QStringLiteral("100"));
    QCOMPARE(cellOf(motore->tabConti, 0, 1026), QStringLiteral("100.00"));
    QCOMPARE(cellOf(motore->tabConti, 0, 1025), QStringLiteral("100.00"));
    QCOMPARE(cellOf(motore->tabCategorie, 0, 1026), QStringLiteral("100.00"));
    QCOMPARE(cellOf(mov, 0, 1400), QStringLiteral("100.00"));
    QCOMPARE(cellOf(mov, 0, 1401), QStringLiteral("100.00"));
    // Posting by edits updates single accounts and categories and marks the totals as needing a
    // recalculation.
    QVERIFY(motore->datiBaseConta.DeveRicalcolareTotali);

    // The old 100 must be taken out before the 150 goes in; a missed removal would show as 250 in
    // all three cells.
    putCell(mov, 0, 1351, QStringLiteral("150"));
    QCOMPARE(cellOf(motore->tabConti, 0, 1026), QStringLiteral("150.00"));
    QCOMPARE(cellOf(motore->tabConti, 0, 1025), QStringLiteral("150.00"));
    QCOMPARE(cellOf(motore->tabCategorie, 0, 1026), QStringLiteral("150.00"));

    // Moving the row to another category takes the 150 from 3000 and gives it to 4000. The cell of
    // 3000 becomes empty, not 0.00, and the difference stays zero because both halves move
    // together.
    putCell(mov, 0, 1350, QStringLiteral("4000"));
    QVERIFY(cellOf(motore->tabCategorie, 0, 1026).isEmpty());
    QCOMPARE(cellOf(motore->tabCategorie, 1, 1026), QStringLiteral("150.00"));
    QVERIFY(motore->datiBaseConta.DifferenzaMovimenti.IsZero());

    // The description posts nothing and stores nothing.
    putCell(mov, 0, 1012, QStringLiteral("Sale"));
    QCOMPARE(cellOf(motore->tabCategorie, 1, 1026), QStringLiteral("150.00"));

    // Expenses lower the balance.
    row(mov, 1, QStringLiteral("1000"), QStringLiteral("3000"), QString(), QStringLiteral("40"));
    // Expenses are collected unsigned in 1027, while the balance goes from 150 to 150 - 40 = 110
    // and the row's own amount in 1354 carries the sign, -40.00.
    QCOMPARE(cellOf(motore->tabConti, 0, 1027), QStringLiteral("40.00"));
    QCOMPARE(cellOf(motore->tabConti, 0, 1025), QStringLiteral("110.00"));
    QCOMPARE(cellOf(motore->tabCategorie, 0, 1027), QStringLiteral("40.00"));
    QCOMPARE(cellOf(mov, 1, 1354), QStringLiteral("-40.00"));
    QVERIFY(motore->datiBaseConta.DifferenzaMovimenti.IsZero());
}

void ContCassaPostingTest::transferBetweenAccountsKeepsTheDifference()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    incomeExpenseChart(motore);
    // An account id in the category column makes the row a transfer: 1000 pays out 100 and 1020
    // takes it in. The row has no error and the two sides cancel out in the difference.
    row(motore->tabMov, 0, QStringLiteral("1000"), QStringLiteral("1020"), QString(),
        QStringLiteral("100"));
    QCOMPARE(cellOf(motore->tabConti, 0, 1025), QStringLiteral("-100.00"));
    QCOMPARE(cellOf(motore->tabConti, 1, 1025), QStringLiteral("100.00"));
    QCOMPARE(int(motore->tabMov->GetTipoErroreRiga(0)), int(TipoRiga::ErroreNessuno));
    QVERIFY(motore->datiBaseConta.DifferenzaMovimenti.IsZero());
}

void ContCassaPostingTest::vatSalePostsTheVatAccount()
{
    auto file = newIncomeExpense(110, 110);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    QVERIFY(motore->tabIvaCod);
    incomeExpenseChart(motore);
    putCell(motore->tabConti, 2, 1011, QStringLiteral("2200"));
    putCell(motore->tabIvaCod, 0, 1011, QStringLiteral("V8"));
    // The 1 in column 1015 makes this a code for sales, whose VAT is owed. The code also names its
    // rate of 8.00 and the account 2200 that takes the VAT.
    putCell(motore->tabIvaCod, 0, 1015, QStringLiteral("1"));
    putCell(motore->tabIvaCod, 0, 1016, QStringLiteral("8.00"));
    putCell(motore->tabIvaCod, 0, 1017, QStringLiteral("2200"));
    KDTabDati* mov = motore->tabMov;
    row(mov, 0, QStringLiteral("1000"), QStringLiteral("3000"), QStringLiteral("108"));
    // The code is typed after the amount, so the row has already posted 108 without VAT and must
    // be posted again. The 108 is a gross amount: 108 / 1.08 = 100 goes to the category, the
    // remaining 8 to account 2200 as -8.00, and the bank keeps 108.
    putCell(mov, 0, 1111, QStringLiteral("V8"));
    QCOMPARE(cellOf(mov, 0, 1354), QStringLiteral("108.00"));
    QCOMPARE(cellOf(mov, 0, 1355), QStringLiteral("100.00"));
    QCOMPARE(cellOf(motore->tabConti, 0, 1025), QStringLiteral("108.00"));
    QCOMPARE(cellOf(motore->tabCategorie, 0, 1025), QStringLiteral("100.00"));
    QCOMPARE(cellOf(motore->tabConti, 2, 1025), QStringLiteral("-8.00"));
    QCOMPARE(int(mov->GetTipoErroreRiga(0)), int(TipoRiga::ErroreNessuno));
    QVERIFY(motore->datiBaseConta.DifferenzaMovimenti.IsZero());
}

void ContCassaPostingTest::cashBookVatBalance_data()
{
    // "saldo" is what is left of the row when its parts are added up, empty meaning zero, and
    // "nonZero" says whether the engine must report it. For the purchase with a disabled category,
    // the cash gives -108 and the VAT +8, so -100 is left; the sale gives 108 - 8 = 100.
    QTest::addColumn<bool>("vendita");
    QTest::addColumn<bool>("categoriaDisattiva");
    QTest::addColumn<bool>("ivaDisattiva");
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<bool>("nonZero");
    QTest::newRow("purchase, recoverable VAT") << false << false << false << "" << false;
    QTest::newRow("sale, due VAT") << true << false << false << "" << false;
    // A disabled category is not posted: the balance misses its amount.
    QTest::newRow("purchase, category disabled") << false << true << false << "-100.00" << true;
    QTest::newRow("sale, category disabled") << true << true << false << "100.00" << true;
    // Nor is a disabled VAT account, and without it the balance is not checked.
    QTest::newRow("purchase, VAT account disabled") << false << false << true << "-8.00" << false;
}

void ContCassaPostingTest::cashBookVatBalance()
{
    QFETCH(bool, vendita);
    QFETCH(bool, categoriaDisattiva);
    QFETCH(bool, ivaDisattiva);
    QFETCH(QString, saldo);
    QFETCH(bool, nonZero);
    // The order of these declarations matters. Locals are destroyed in reverse, so the document
    // goes first, then the registration of the managers, and the message manager last, when
    // nothing here refers to it any more.
    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    auto file = newIncomeExpense(130, 110);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    QVERIFY(motore->tabIvaCod);
    putCell(motore->tabCategorie, 0, 1011, QStringLiteral("3000"));
    // The value 2 in column 1021 disables an account or category, which then takes no postings.
    if (categoriaDisattiva)
        putCell(motore->tabCategorie, 0, 1021, QStringLiteral("2"));
    // A cash book already has rows in its accounts table, the cash account among them, so the VAT
    // account is appended at the end and its row number kept for the checks.
    const int nrIva = motore->tabConti->GetNrRighe();
    putCell(motore->tabConti, nrIva, 1011, QStringLiteral("2200"));
    if (ivaDisattiva)
        putCell(motore->tabConti, nrIva, 1021, QStringLiteral("2"));
    putCell(motore->tabIvaCod, 0, 1011, QStringLiteral("V8"));
    if (vendita)
        putCell(motore->tabIvaCod, 0, 1015, QStringLiteral("1"));
    putCell(motore->tabIvaCod, 0, 1016, QStringLiteral("8.00"));
    putCell(motore->tabIvaCod, 0, 1017, QStringLiteral("2200"));
    KDTabDati* mov = motore->tabMov;
    if (vendita)
        row(mov, 0, QString(), QStringLiteral("3000"), QStringLiteral("108"));
    else
        row(mov, 0, QString(), QStringLiteral("3000"), QString(), QStringLiteral("108"));
    putCell(mov, 0, 1111, QStringLiteral("V8"));
    QCOMPARE(cellOf(motore->tabConti, nrIva, 1025),
        ivaDisattiva ? QString() : QString::fromLatin1(vendita ? "-8.00" : "8.00"));

    TipoRiga riga;
    // The leftover amount and its flag are not table cells, so the stored row is parsed once more
    // into a record where they can be read.
    QVERIFY(mov->RigaGet(0, riga));
    TipoMovCassa parsed;
    motore->TipoMov_RiempiTipoMov(
        TabDatiPosition(103, KDTabDati::ListaBase, 0, -1, TabDatiPosition::SourceNone), riga,
        parsed);
    QVERIFY2(parsed.importo == CDecimal(saldo.isEmpty() ? QStringLiteral("0") : saldo),
        qPrintable(parsed.importo.GetAsQString(true)));
    QCOMPARE(parsed.saldoNonZero, nonZero);
    const QStringList ids = helpIds(messaggi, file.get());
    QCOMPARE(ids.contains(QStringLiteral("CassaMsg::errSaldoOperazioneCassaNonZero")), nonZero);
    // The row is marked as wrong in both disabled cases, even where the VAT account is disabled
    // and no balance message is given.
    QCOMPARE(int(mov->GetTipoErroreRiga(0)),
        int(categoriaDisattiva || ivaDisattiva ? TipoRiga::ErroreErrore : TipoRiga::ErroreNessuno));
}

void ContCassaPostingTest::quantityTimesPriceGivesTheAmount()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    incomeExpenseChart(motore);
    KDTabDati* mov = motore->tabMov;
    // A new file may lack the quantity and price columns; they are added only then, and the test
    // stops if they are still missing.
    if (!mov->ExistColonna(1035))
        motore->AggiungiFunzionalita_ColonneQuantita(true);
    QVERIFY(mov->ExistColonna(1035) && mov->ExistColonna(1037));
    // The typed income of 99 is there to be overwritten: 2 x -5 = -10 is negative, so the income
    // is emptied and the expenses become 10.00.
    row(mov, 0, QStringLiteral("1000"), QStringLiteral("3000"), QStringLiteral("99"));
    putCell(mov, 0, 1035, QStringLiteral("2"));
    putCell(mov, 0, 1037, QStringLiteral("-5"));
    QVERIFY(cellOf(mov, 0, 1351).isEmpty());
    QCOMPARE(cellOf(mov, 0, 1352), QStringLiteral("10.00"));
    QCOMPARE(cellOf(motore->tabConti, 0, 1025), QStringLiteral("-10.00"));
    // Removing the price empties both amounts and takes the posting back off the account. The 99
    // typed at first does not return.
    putCell(mov, 0, 1037, QString());
    QVERIFY(cellOf(mov, 0, 1351).isEmpty());
    QVERIFY(cellOf(mov, 0, 1352).isEmpty());
    QVERIFY(cellOf(motore->tabConti, 0, 1025).isEmpty());

    // A formula alone in Quantity, with no value, computes nothing: the
    // typed income stays.
    row(mov, 1, QStringLiteral("1020"), QStringLiteral("3000"), QStringLiteral("100"));
    // The formula is put in by fetching the whole row, changing it and setting it back, because it
    // must be there without a value beside it. The edit of the description afterwards makes the
    // engine work through the row once more.
    TipoRiga conFormula;
    QVERIFY(mov->RigaGet(1, conFormula));
    conFormula.FormulaSet(1035, QStringLiteral("Kivara.value"));
    QVERIFY(mov->RigaSet(1, conFormula));
    putCell(mov, 1, 1012, QStringLiteral("Sale"));
    QCOMPARE(cellOf(mov, 1, 1351), QStringLiteral("100.00"));
    QCOMPARE(cellOf(motore->tabConti, 1, 1025), QStringLiteral("100.00"));
}

void ContCassaPostingTest::lockedRowIsPostedButNotCompleted()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    incomeExpenseChart(motore);
    KDTabDati* mov = motore->tabMov;
    // A row as the transaction lock left it: its computed fields are kept.
    TipoRiga riga;
    riga.protezione = TipoRiga::Bloccata;
    riga.CampoDatiSet(1010, QStringLiteral("20260110"));
    riga.CampoDatiSet(1357, QStringLiteral("1000"));
    riga.CampoDatiSet(1350, QStringLiteral("3000"));
    // The income of 70 deliberately disagrees with the stored amounts of 50 in 1354 and 1355. The
    // balances of 50.00 below show that a locked row is posted from its stored amounts and not
    // computed again from what was typed.
    riga.CampoDatiSet(1351, QStringLiteral("70"));
    riga.CampoDatiSet(1354, QStringLiteral("50.00"));
    riga.CampoDatiSet(1355, QStringLiteral("50.00"));
    // Added straight to the row list, so the locked row does not pass through cell editing.
    // Nothing is posted until the full recalculation.
    mov->GetRigheMap(KDTabDati::ListaBase)->AddRiga(riga, true);
    motore->RicalcolaTutto();
    QCOMPARE(cellOf(motore->tabConti, 0, 1025), QStringLiteral("50.00"));
    QCOMPARE(cellOf(motore->tabCategorie, 0, 1025), QStringLiteral("50.00"));
    const int r = mov->GetNrRighe() - 1;
    QCOMPARE(cellOf(mov, r, 1354), QStringLiteral("50.00"));
    // The empty 1400 shows that the recalculation wrote nothing into the locked row; an ordinary
    // row gets its amount there.
    QVERIFY(cellOf(mov, r, 1400).isEmpty());
}

void ContCassaPostingTest::cashBookPostsOnItsCashAccount()
{
    auto file = newIncomeExpense(130, 100);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    putCell(motore->tabCategorie, 0, 1011, QStringLiteral("3000"));
    KDTabDati* mov = motore->tabMov;
    // Whatever the account column holds, the cash account takes the row.
    TipoRiga riga;
    riga.CampoDatiSet(1010, QStringLiteral("20260110"));
    // There is no such account in this file. The id is ignored, so 100 in and 30 out both reach
    // the cash account and leave 70.
    riga.CampoDatiSet(1357, QStringLiteral("9999"));
    riga.CampoDatiSet(1350, QStringLiteral("3000"));
    riga.CampoDatiSet(1351, QStringLiteral("100"));
    mov->GetRigheMap(KDTabDati::ListaBase)->AddRiga(riga, true);
    row(mov, mov->GetNrRighe(), QString(), QStringLiteral("3000"), QString(), QStringLiteral("30"));
    motore->RicalcolaTutto();
    const int cassa = motore->GetContoCassa_Riga();
    QCOMPARE(cellOf(motore->tabConti, cassa, 1026), QStringLiteral("100.00"));
    QCOMPARE(cellOf(motore->tabConti, cassa, 1027), QStringLiteral("30.00"));
    QCOMPARE(cellOf(motore->tabConti, cassa, 1025), QStringLiteral("70.00"));
    QCOMPARE(cellOf(motore->tabCategorie, 0, 1025), QStringLiteral("70.00"));

    // An empty row gets no account.
    TipoMovCassa vuoto;
    // The parser is called directly with an empty row, since such a row leaves no trace in the
    // balances. The row number in the position is only formal here, because the row itself is
    // passed in.
    motore->TipoMov_RiempiTipoMov(
        TabDatiPosition(103, KDTabDati::ListaBase, 0, -1, TabDatiPosition::SourceNone), TipoRiga(),
        vuoto);
    QVERIFY(vuoto.conto.csConto.isEmpty());
}

void ContCassaPostingTest::rowErrors_data()
{
    // An empty "messaggio" means that neither a message nor a row error may appear.
    // "postaCategoria" tells whether category 3000 still gets its amount despite the error.
    QTest::addColumn<int>("gruppo");
    QTest::addColumn<QString>("conto");
    QTest::addColumn<QString>("categoria");
    QTest::addColumn<QString>("messaggio");
    QTest::addColumn<bool>("postaCategoria");
    QTest::newRow("unknown category") << 110 << "1000"
                                      << "3999"
                                      << "CassaMsg::errCategoriaNonTrovata" << false;
    // An error on the account side does not stop the category side: 3000 still takes its 25.
    QTest::newRow("unknown account") << 110 << "1999"
                                     << "3000"
                                     << "CassaMsg::errContoNonTrovato" << true;
    // An id in square brackets is left out on purpose by the user: nothing is posted to the
    // category, and this is no error.
    QTest::newRow("commented category") << 110 << "1000"
                                        << "[3000]"
                                        << "" << false;
    QTest::newRow("account as category in a cash book")
        << 130 << ""
        << "1000"
        << "CassaMsg::errCategoriaNonTrovata" << false;
    QTest::newRow("disabled account") << 110 << "1020"
                                      << "3000"
                                      << "ContaMsg::errContoNonUsare" << true;
    // Only the segment after the colon is unknown. The category before it is found, so it is
    // posted while the row is marked as wrong.
    QTest::newRow("missing segment") << 110 << "1000"
                                     << "3000:77"
                                     << "CassaMsg::errRipartizioneCategoriaNonTrovata" << true;
    QTest::newRow("malformed amount id") << 110 << "1000"
                                         << "(3000)"
                                         << "CassaMsg::errCategoriaNonTrovata" << false;
}

void ContCassaPostingTest::rowErrors()
{
    QFETCH(int, gruppo);
    QFETCH(QString, conto);
    QFETCH(QString, categoria);
    QFETCH(QString, messaggio);
    QFETCH(bool, postaCategoria);
    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    auto file = newIncomeExpense(gruppo, 100);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    // The cash book gets only a category, because it brings its own cash account. The
    // income-and-expense file gets the whole chart, with 1020 disabled for the row that uses it.
    if (gruppo == 110) {
        incomeExpenseChart(motore);
        putCell(motore->tabConti, 1, 1021, QStringLiteral("2"));
    } else {
        putCell(motore->tabCategorie, 0, 1011, QStringLiteral("3000"));
    }
    KDTabDati* mov = motore->tabMov;
    row(mov, 0, conto, categoria, QStringLiteral("25"));
    const QStringList ids = helpIds(messaggi, file.get());
    if (messaggio.isEmpty()) {
        // The joined ids are the failure text, so an unexpected message is named in the test log.
        QVERIFY2(ids.isEmpty(), qPrintable(ids.join(QLatin1Char(','))));
        QCOMPARE(int(mov->GetTipoErroreRiga(0)), int(TipoRiga::ErroreNessuno));
    } else {
        QVERIFY2(ids.contains(messaggio), qPrintable(ids.join(QLatin1Char(','))));
        QCOMPARE(int(mov->GetTipoErroreRiga(0)), int(TipoRiga::ErroreErrore));
    }
    QCOMPARE(!cellOf(motore->tabCategorie, 0, 1025).isEmpty(), postaCategoria);
}

void ContCassaPostingTest::sameIdInAccountsAndCategories()
{
    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    auto file = newIncomeExpense(110, 100, false);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    // The ids differ only in case and stand in different tables, and still count as the same. The
    // category typed last is marked at once.
    putCell(motore->tabConti, 0, 1011, QStringLiteral("ab"));
    putCell(motore->tabCategorie, 0, 1011, QStringLiteral("AB"));
    QCOMPARE(int(motore->tabCategorie->GetTipoErroreRiga(0)), int(TipoRiga::ErroreErrore));
    QVERIFY(helpIds(messaggi, file.get()).contains(QStringLiteral("ContaMsg::errContoDoppio")));
    // The accounts row learns of the clash at the re-check after the command.
    motore->ChangeNotifyAfterCommand(true);
    QCOMPARE(int(motore->tabConti->GetTipoErroreRiga(0)), int(TipoRiga::ErroreErrore));

    // An opening amount in a row that has no id.
    putCell(motore->tabConti, 2, 1024, QStringLiteral("5"));
    QVERIFY(
        helpIds(messaggi, file.get()).contains(QStringLiteral("ContaMsg::errAperturaSenzaConto")));
    // The vertical bar is not allowed in an id, and the row is reported as soon as it is typed.
    putCell(motore->tabConti, 3, 1011, QStringLiteral("1|2"));
    QVERIFY(helpIds(messaggi, file.get())
                .contains(QStringLiteral("ContaMsg::errIdContoConCaratteriNonAmmessi")));
}

void ContCassaPostingTest::costCentresTakeTheSignOfTheAmount()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    incomeExpenseChart(motore);
    // The chart lists the cost centre with a leading dot, while the transaction names it without
    // one.
    putCell(motore->tabCategorie, 2, 1011, QStringLiteral(".P1"));
    KDTabDati* mov = motore->tabMov;
    row(mov, 0, QStringLiteral("1000"), QStringLiteral("3000"), QString(), QStringLiteral("40"));
    // A minus typed before the cost centre does not count.
    putCell(mov, 0, 1020, QStringLiteral("-P1"));
    // The sign comes from the row's amount, an expense of 40. If the typed minus counted as well,
    // the result would be 40.00.
    QCOMPARE(cellOf(motore->tabCategorie, 2, 1025), QStringLiteral("-40.00"));
    // Clearing the expense and then typing an income must first take out the -40; otherwise the
    // cost centre would end at -25 and not at 15.00.
    putCell(mov, 0, 1352, QString());
    putCell(mov, 0, 1351, QStringLiteral("15"));
    QCOMPARE(cellOf(motore->tabCategorie, 2, 1025), QStringLiteral("15.00"));
}

void ContCassaPostingTest::newCategoryAsksForARecheckOnlyWhenUsed_data()
{
    QTest::addColumn<QString>("categoria");
    QTest::addColumn<bool>("ricontrollo");
    // The rows of the test use c100, 100, 300:A and the cost centre P1. "10" and "00" are only
    // parts of these, so a plain text search would wrongly find them; "300" and ".P1" are used
    // although they are written differently in the rows.
    QTest::newRow("unused id within a used one") << "10" << false;
    QTest::newRow("unused id ending a used one") << "00" << false;
    QTest::newRow("used id") << "100" << true;
    QTest::newRow("used with a segment") << "300" << true;
    QTest::newRow("used as cost centre") << ".P1" << true;
}

void ContCassaPostingTest::newCategoryAsksForARecheckOnlyWhenUsed()
{
    QFETCH(QString, categoria);
    QFETCH(bool, ricontrollo);
    auto file = newIncomeExpense(110, 100);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore && motore->tabCategorie);
    putCell(motore->tabConti, 0, 1011, QStringLiteral("1000"));
    KDTabDati* mov = motore->tabMov;
    putCell(mov, 0, 1010, QStringLiteral("20260110"));
    putCell(mov, 0, 1357, QStringLiteral("1000"));
    putCell(mov, 0, 1350, QStringLiteral("c100"));
    putCell(mov, 0, 1351, QStringLiteral("10"));
    putCell(mov, 1, 1010, QStringLiteral("20260110"));
    putCell(mov, 1, 1357, QStringLiteral("1000"));
    putCell(mov, 1, 1350, QStringLiteral("100"));
    putCell(mov, 1, 1351, QStringLiteral("10"));
    putCell(mov, 2, 1010, QStringLiteral("20260110"));
    putCell(mov, 2, 1357, QStringLiteral("1000"));
    putCell(mov, 2, 1350, QStringLiteral("300:A"));
    putCell(mov, 2, 1020, QStringLiteral("P1"));
    putCell(mov, 2, 1352, QStringLiteral("5"));
    // The recalculation clears the request for a full recalculation, which is checked next. From
    // there on, only the new category can raise it.
    motore->RicalcolaTutto();
    QVERIFY(!motore->datiBaseConta.DeveRicalcolareTutto);
    // Typed into a new last row. A transaction that already names this id could not be posted to
    // it before, which is why the whole file then has to be worked through again.
    putCell(motore->tabCategorie, motore->tabCategorie->GetNrRighe(), 1011, categoria);
    QCOMPARE(motore->datiBaseConta.DeveRicalcolareTutto, ricontrollo);
}

void ContCassaPostingTest::accountRowsTakeGrAndBalance()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    KDTabDati* conti = motore->tabConti;
    putCell(conti, 0, 1011, QStringLiteral("0900"));
    putCell(conti, 0, 1014, QStringLiteral("Z"));
    // The second row inherits nothing.
    putCell(conti, 1, 1011, QStringLiteral("1000"));
    QVERIFY(cellOf(conti, 1, 1014).isEmpty());
    putCell(conti, 1, 1014, QStringLiteral("A"));
    // Row 2 is left empty on purpose. The new account skips it and takes the "A" of row 1, the
    // nearest filled row above, not the "Z" of row 0.
    putCell(conti, 3, 1011, QStringLiteral("1020"));
    QCOMPARE(cellOf(conti, 3, 1014), QStringLiteral("A"));

    putCell(motore->tabCategorie, 0, 1011, QStringLiteral("3000"));
    row(motore->tabMov, 0, QStringLiteral("1020"), QStringLiteral("3000"), QStringLiteral("30"));
    // The opening is typed after the income was posted, so the balance must combine both, 100 + 30
    // = 130, while the income column stays at 30.
    putCell(conti, 3, 1024, QStringLiteral("100"));
    QCOMPARE(cellOf(conti, 3, 1025), QStringLiteral("130.00"));
    QCOMPARE(cellOf(conti, 3, 1026), QStringLiteral("30.00"));
}

// The engine's own parsed account row says whether an account or category
// has a balance and whether anything moved on it.
void ContCassaPostingTest::parsedAccountRowsOfTheEnginesKind()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    incomeExpenseChart(motore);
    putCell(motore->tabConti, 0, 1024, QStringLiteral("100"));
    row(motore->tabMov, 0, QStringLiteral("1020"), QStringLiteral("3000"), QStringLiteral("30"));
    // The engine hands over a new record that the caller must delete, hence the unique_ptr. The
    // cast then checks that it is the record type of this engine and not just the base type.
    const std::unique_ptr<TipoContiBase> record(motore->CreaTipoConti());
    auto* conto = dynamic_cast<TipoContiCassa*>(record.get());
    QVERIFY(conto);
    // One record is filled again for each row, so figures of the previous row must not survive.
    // The empty category is parsed last and would show such a leftover as a balance.
    const auto parse = [&](KDTabDati* tabella, int r, TipoRiga& riga) {
        return tabella->RigaGet(r, riga)
            && motore->TipoContiBase_RiempiTipoConti(tabella, r, riga, conto);
    };
    TipoRiga riga;
    // The opening alone: a balance and a movement.
    QVERIFY(parse(motore->tabConti, 0, riga));
    QVERIFY(conto->IsConSaldo());
    QVERIFY(conto->IsConMovimento(riga));
    // Income posted on it.
    QVERIFY(parse(motore->tabConti, 1, riga));
    QVERIFY(conto->IsConSaldo());
    QVERIFY(conto->IsConMovimento(riga));
    // A category without transactions.
    QVERIFY(parse(motore->tabCategorie, 1, riga));
    QVERIFY(!conto->IsConSaldo());
    QVERIFY(!conto->IsConMovimento(riga));
}

void ContCassaPostingTest::badInputPostsNothingWrong()
{
    auto file = newIncomeExpense(110, 100);
    ContCassa* motore = cassaOf(file);
    QVERIFY(motore);
    incomeExpenseChart(motore);
    KDTabDati* mov = motore->tabMov;
    // A row of kind 2 is parsed but never posted.
    TipoRiga riga;
    // The kind is set on the row itself, which is then added to the list directly. After the
    // recalculation the account must still be empty although the row has valid ids and an amount
    // of 70.
    riga.valore8 = 2;
    riga.CampoDatiSet(1010, QStringLiteral("20260110"));
    riga.CampoDatiSet(1357, QStringLiteral("1000"));
    riga.CampoDatiSet(1350, QStringLiteral("3000"));
    riga.CampoDatiSet(1351, QStringLiteral("70"));
    mov->GetRigheMap(KDTabDati::ListaBase)->AddRiga(riga, true);
    motore->RicalcolaTutto();
    QVERIFY(cellOf(motore->tabConti, 0, 1025).isEmpty());

    // Malformed and oversized amounts: whatever the table keeps, the
    // incremental postings equal a full recalculation.
    const int r = mov->GetNrRighe();
    row(mov, r, QStringLiteral("1000"), QStringLiteral("3000"), QStringLiteral("5"));
    // The texts cover too many digits, letters after a number, an amount in brackets and signs
    // without a number. No particular result is demanded, only that both ways of posting agree.
    for (const QString& testo : { QStringLiteral("1234567890123456789012345678901234567890"),
             QStringLiteral("12abc"), QStringLiteral("(3000)"), QStringLiteral("--") }) {
        // The text is passed as a variable and set again before the second call, so a change made
        // to it by the first call cannot reach the other column.
        QString valore = testo;
        mov->CampoDatiSet(r, 1351, valore);
        valore = testo;
        mov->CampoDatiSet(r, 1350, valore);
        // The results of the incremental postings are kept before the full recalculation
        // overwrites them. A difference afterwards would mean that an edit took out something
        // other than what it had posted.
        const QString conto = cellOf(motore->tabConti, 0, 1025);
        const QString categoria = cellOf(motore->tabCategorie, 0, 1025);
        const CDecimal differenza = motore->datiBaseConta.DifferenzaMovimenti;
        motore->RicalcolaTutto();
        QCOMPARE(cellOf(motore->tabConti, 0, 1025), conto);
        QCOMPARE(cellOf(motore->tabCategorie, 0, 1025), categoria);
        QCOMPARE(motore->datiBaseConta.DifferenzaMovimenti, differenza);
    }
}

KIVARA_REGISTER_TEST(ContCassaPostingTest)

#include "tst_contcassa_registra.moc"
