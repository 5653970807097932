/*
 * Checks, with Qt Test, how the double-entry engine ContDoppia turns edits of accounts and
 * transactions into balances, group totals, row errors and flags. Most tests build a book in
 * memory, take its engine, type cells row by row and read back what the engine wrote; two also
 * save the book and read it again. The central rule is that figures kept up edit by edit must
 * equal those RicalcolaTutto finds from the start, so several tests compare a snapshot taken
 * before a full recalculation with one taken after it. Where an edit cannot be followed that way,
 * the engine raises DeveRicalcolareTutto, and the tests check when that flag goes up and comes
 * down.
 */
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/services/waittool.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/doppiaba/tipomovdoppia.h"
#include "system/carrotonda.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"
#include "tests/support/documentfile.h"
#include "tests/support/scopedmanagers.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

// Qt Test finds the private slots through the meta-object and runs them in the order declared, so
// a new test must be declared under private slots to run. A slot whose name ends in _data is not a
// test: it supplies the rows for the slot of the same name without that ending. Since Q_OBJECT
// stands in a .cpp, the moc output has to be included at the end, or the meta-object is missing at
// link time.
class ContDoppiaPostingTest : public QObject
{
    Q_OBJECT

private slots:
    void debitOfClassThreeReachesItsTotals();
    void totalsFollowTheirGroupsWhenRowsMove();
    void creditPostingIsUndoneExactlyByEdit();
    void revenueAndExpensesGiveTheResult();
    void openingAloneIsAnOpeningDifference();
    void accountIdTakesItsOpeningAlong();
    void openingWithMoreDecimalsCountsAsShown();
    void accountIdUsedByTransactionsAsksForRecalculation();
    void unknownAccountIsAnErrorAndPostsNothing();
    void nextRecalculationLooksAccountsUpAnew();
    void interruptedRecalculationKeepsTheFlag();
    void fullRecalculationShowsItsAlertsAgain();
    void groupSumsAfterACommandShowNoProgress();
    void randomEditsMatchFullRecalculation();
    void fullRecalculationSumsAsPostingByPosting();
    void rateGivesTheBaseAmount();
    void budgetRateMismatchNeedsItsHiddenRate_data();
    void budgetRateMismatchNeedsItsHiddenRate();
    void newAccountTakesClassAndGrFromAbove();
    void transactionShowsItsAccountsDescriptions();
    void recalculationOfAReadBookRewritesStaleDescriptions();
    void storedDecimalsNoAmountCanHoldKeepCents_data();
    void storedDecimalsNoAmountCanHoldKeepCents();
};

// Follows one debit of 50 without a credit from the transaction through the account to its class
// and the groups above it.
void ContDoppiaPostingTest::debitOfClassThreeReachesItsTotals()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    account(motore->tabConti, 0, QStringLiteral("6000"), QStringLiteral("3"));
    account(motore->tabConti, 1, QStringLiteral("1000"), QStringLiteral("1"));
    transaction(motore->tabMov, 0, QStringLiteral("6000"), QString(), QStringLiteral("50"));

    // Debit 1026 and balance 1025 agree here because account 6000 has neither an opening nor a
    // credit.
    QCOMPARE(cell(motore->tabConti, 0, 1026), QStringLiteral("50.00"));
    QCOMPARE(cell(motore->tabConti, 0, 1025), QStringLiteral("50.00"));
    // Class 3 counts in group 02, and 02 in group 00, so the same 50.00 must stand on three
    // levels.
    for (const char* gruppo : { "3", "02", "00" })
        QCOMPARE(total(motore, QLatin1String(gruppo), 1025), QStringLiteral("50.00"));
    // Account 1000 exists but nothing is posted to it, so its class total is blank, not "0.00".
    // QString comparison treats null and empty text as equal, so either passes.
    QCOMPARE(total(motore, QStringLiteral("1"), 1025), QString());
    // The row keeps what it posted to each side: 50.00 for the debit in 1400, and nothing for the
    // credit in 1402 because no credit account is named.
    QCOMPARE(cell(motore->tabMov, 0, 1400), QStringLiteral("50.00"));
    QVERIFY(cell(motore->tabMov, 0, 1402).isEmpty());
    // Posting updates the class totals at once and still leaves this flag up; RicalcolaSemplice
    // and RicalcolaTutto take it down.
    QVERIFY(motore->datiBaseConta.DeveRicalcolareTotali);
}

// A posting must reach the total row that holds the class now, even if that row has moved since
// the last posting. An engine that trusted a remembered row number would add to the wrong group.
void ContDoppiaPostingTest::totalsFollowTheirGroupsWhenRowsMove()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    account(motore->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    transaction(motore->tabMov, 0, QStringLiteral("1000"), QString(), QStringLiteral("5"));
    QCOMPARE(total(motore, QStringLiteral("1"), 1025), QStringLiteral("5.00"));
    // The rows of groups "1" and "3" change places behind the engine's back.
    RigaList* righe = motore->tabTotali->GetRigheMap(KDTabDati::ListaBase);
    // These are row positions in the totals table, not group names; that row 3 holds group "3"
    // depends on the layout newBooks gives, so it is checked before the swap.
    const int uno = 0;
    const int tre = 3;
    QCOMPARE(cell(motore->tabTotali, tre, 1010), QStringLiteral("3"));
    // Swapping the entries of the list directly avoids the table's own edit path, so nothing tells
    // the engine that the rows moved.
    std::swap(righe->listaRighe[uno], righe->listaRighe[tre]);
    transaction(motore->tabMov, 1, QStringLiteral("1000"), QString(), QStringLiteral("2"));
    // 5.00 from before the swap went along with its row, and the new 2 joins it. With a stale
    // position the 2 would stand in group "3", which must stay blank.
    QCOMPARE(total(motore, QStringLiteral("1"), 1025), QStringLiteral("7.00"));
    QVERIFY(total(motore, QStringLiteral("3"), 1025).isEmpty());
}

// Editing or blanking an amount has to take the old posting out in full before the new one goes
// in.
void ContDoppiaPostingTest::creditPostingIsUndoneExactlyByEdit()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    account(motore->tabConti, 0, QStringLiteral("3000"), QStringLiteral("4"));
    transaction(motore->tabMov, 0, QString(), QStringLiteral("3000"), QStringLiteral("100"));
    // A credit stands as a positive amount in its own column 1027 but lowers the balance, hence
    // -100.00 in 1025 and in the row's 1402.
    QCOMPARE(cell(motore->tabConti, 0, 1027), QStringLiteral("100.00"));
    QCOMPARE(cell(motore->tabConti, 0, 1025), QStringLiteral("-100.00"));
    QCOMPARE(cell(motore->tabMov, 0, 1402), QStringLiteral("-100.00"));
    // No debit stands against the 100, so the book is out of balance.
    QVERIFY(motore->Verifica_CiSonoSbilanci());

    set(motore->tabMov, 0, 1352, QStringLiteral("30"));
    // From 100 to 30 the engine subtracts 100 and adds 30. Without the subtraction the credit
    // would read 130.00.
    QCOMPARE(cell(motore->tabConti, 0, 1027), QStringLiteral("30.00"));
    QCOMPARE(cell(motore->tabConti, 0, 1025), QStringLiteral("-30.00"));
    set(motore->tabMov, 0, 1352, QString());
    // A sum that returns to zero is shown as a blank cell, the same as before the first posting.
    QVERIFY(cell(motore->tabConti, 0, 1027).isEmpty());
    QVERIFY(cell(motore->tabConti, 0, 1025).isEmpty());
    QVERIFY(total(motore, QStringLiteral("00"), 1025).isEmpty());
    // Asked of the number, not of its text: a small remainder could vanish in the two shown
    // decimals and still leave the book out of balance.
    QVERIFY(motore->datiBaseConta.DifferenzaDareAvere.IsZero());
}

void ContDoppiaPostingTest::revenueAndExpensesGiveTheResult()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    account(motore->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    account(motore->tabConti, 1, QStringLiteral("3000"), QStringLiteral("4"));
    account(motore->tabConti, 2, QStringLiteral("6000"), QStringLiteral("3"));
    transaction(
        motore->tabMov, 0, QStringLiteral("1000"), QStringLiteral("3000"), QStringLiteral("1000"));
    transaction(
        motore->tabMov, 1, QStringLiteral("6000"), QStringLiteral("1000"), QStringLiteral("600"));
    // Taken before RicalcolaTutto, which writes the same cells again; afterwards there would be
    // nothing incremental left to compare.
    const QStringList incremental = snapshot(motore);
    motore->RicalcolaTutto();
    QCOMPARE(snapshot(motore), incremental);
    // Account 1000 receives 1000 and gives 600, so group 01 holds 400. Group 02 holds -1000 from
    // class 4 and +600 from class 3, that is -400, and the two cancel out in 00.
    QCOMPARE(total(motore, QStringLiteral("01"), 1025), QStringLiteral("400.00"));
    QCOMPARE(total(motore, QStringLiteral("02"), 1025), QStringLiteral("-400.00"));
    QVERIFY(total(motore, QStringLiteral("00"), 1025).isEmpty());
    // The profit comes out positive although group 02, where revenue and expenses meet, carries it
    // as -400.00.
    QCOMPARE(motore->UtileDaBilancio(), QStringLiteral("400.00"));
    QVERIFY(!motore->Verifica_CiSonoSbilanci());
    QVERIFY(!motore->datiBaseConta.DeveRicalcolareTotali);
}

// An opening with no counterpart must show up as an imbalance even though the book has no
// transactions.
void ContDoppiaPostingTest::openingAloneIsAnOpeningDifference()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    account(
        motore->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("100"));
    // The balance takes in the opening at once, without a recalculation.
    QCOMPARE(cell(motore->tabConti, 0, 1025), QStringLiteral("100.00"));
    motore->RicalcolaTutto();
    QCOMPARE(total(motore, QStringLiteral("00"), 1024), QStringLiteral("100.00"));
    QCOMPARE(
        motore->datiBaseConta.DifferenzaSaldiIniziali.GetAsQString(), QStringLiteral("100.00"));
    // The opening check and the general check must both report it: a wrong opening also unbalances
    // the closing figures.
    QVERIFY(motore->Verifica_CiSonoSbilanci_Apertura());
    QVERIFY(motore->Verifica_CiSonoSbilanci());

    // From 100 to 150: the old opening leaves every total it was in.
    set(motore->tabConti, 0, 1024, QStringLiteral("150"));
    for (const char* gruppo : { "1", "01", "00" })
        QCOMPARE(total(motore, QLatin1String(gruppo), 1024), QStringLiteral("150.00"));
    QCOMPARE(cell(motore->tabConti, 0, 1025), QStringLiteral("150.00"));
    QCOMPARE(
        motore->datiBaseConta.DifferenzaSaldiIniziali.GetAsQString(), QStringLiteral("150.00"));
}

// Class and opening are typed before the account id, so the row counts in no total until the id
// arrives, and leaves the totals again when the id is blanked.
void ContDoppiaPostingTest::accountIdTakesItsOpeningAlong()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    KDTabDati* conti = motore->tabConti;
    set(conti, 0, 1013, QStringLiteral("1"));
    set(conti, 0, 1024, QStringLiteral("70"));
    QVERIFY(total(motore, QStringLiteral("1"), 1024).isEmpty());
    set(conti, 0, 1011, QStringLiteral("1020"));
    // The 70 typed earlier enters the opening total and the balance total when the id is set,
    // though neither 1024 nor 1013 is edited in that step.
    QCOMPARE(total(motore, QStringLiteral("1"), 1024), QStringLiteral("70.00"));
    QCOMPARE(total(motore, QStringLiteral("1"), 1025), QStringLiteral("70.00"));
    set(conti, 0, 1011, QString());
    QVERIFY(total(motore, QStringLiteral("1"), 1024).isEmpty());
    QVERIFY(motore->datiBaseConta.DifferenzaSaldiIniziali.IsZero());
    // No transaction names 1020, so adding and removing it can be followed step by step and needs
    // no full recalculation. The next test but one covers the case where a transaction does.
    QVERIFY(!motore->datiBaseConta.DeveRicalcolareTutto);
}

// An opening stored with more decimals than the file keeps (a script or an
// import can write one) counts as the file shows it: the opening difference
// kept row by row is the one a full recalculation finds, with no false
// imbalance of a fraction of a cent.
void ContDoppiaPostingTest::openingWithMoreDecimalsCountsAsShown()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    KDTabDati* conti = motore->tabConti;
    account(conti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    account(conti, 1, QStringLiteral("2000"), QStringLiteral("2"));
    // Writes the whole row through RigaSet instead of typing the cell, so the text keeps its third
    // decimal; the last check proves it was stored as given. The row is read first because RigaSet
    // replaces its other fields too.
    const auto opening = [&](int r, const char* apertura) {
        TipoRiga riga;
        QVERIFY(conti->RigaGet(r, riga));
        riga.CampoDatiSet(1024, QString::fromLatin1(apertura));
        QVERIFY(conti->RigaSet(r, riga));
        QCOMPARE(cell(conti, r, 1024), QString::fromLatin1(apertura));
    };
    opening(0, "100.004");
    opening(1, "-100.00");
    // Read before the recalculation and compared afterwards. 100.004 counts as 100.00 against
    // -100.00, so the difference has to be exactly zero and not 0.004.
    const QString riga = motore->datiBaseConta.DifferenzaSaldiIniziali.GetAsQString();
    const QString totali = total(motore, QStringLiteral("1"), 1024);
    QVERIFY2(motore->datiBaseConta.DifferenzaSaldiIniziali.IsZero(), qPrintable(riga));
    motore->RicalcolaTutto();
    QCOMPARE(motore->datiBaseConta.DifferenzaSaldiIniziali.GetAsQString(), riga);
    QCOMPARE(total(motore, QStringLiteral("1"), 1024), totali);
    // Removing the opening must take out the same rounded 100.00 that was put in. Subtracting
    // 100.004 would leave a difference of -100.004 in place of -100.00.
    opening(0, "");
    QCOMPARE(
        motore->datiBaseConta.DifferenzaSaldiIniziali.GetAsQString(), QStringLiteral("-100.00"));
}

// Renaming an account that a transaction names makes that transaction's postings wrong. The engine
// does not repair them at the edit; it raises the flag and leaves the work to RicalcolaTutto.
void ContDoppiaPostingTest::accountIdUsedByTransactionsAsksForRecalculation()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    account(motore->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    transaction(motore->tabMov, 0, QStringLiteral("1000"), QString(), QStringLiteral("10"));
    // Ordinary typing leaves the flag down, so its rise below is due to the new id alone.
    QVERIFY(!motore->datiBaseConta.DeveRicalcolareTutto);
    set(motore->tabConti, 0, 1011, QStringLiteral("1001"));
    QVERIFY(motore->datiBaseConta.DeveRicalcolareTutto);
    motore->RicalcolaTutto();
    QVERIFY(!motore->datiBaseConta.DeveRicalcolareTutto);
    // The transaction still names 1000, which no longer exists: the renamed account loses its
    // debit and the transaction row becomes an error.
    QVERIFY(cell(motore->tabConti, 0, 1026).isEmpty());
    QCOMPARE(int(motore->tabMov->GetTipoErroreRiga(0)), int(TipoRiga::ErroreErrore));
}

void ContDoppiaPostingTest::unknownAccountIsAnErrorAndPostsNothing()
{
    // Locals are destroyed in reverse order, so the book goes first, then the ScopedManagers
    // registration, then the message manager. Declare them in this order, or the manager could be
    // gone while the book or the registration still exists.
    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    account(motore->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    transaction(
        motore->tabMov, 0, QStringLiteral("1000"), QStringLiteral("9999"), QStringLiteral("10"));
    QCOMPARE(int(motore->tabMov->GetTipoErroreRiga(0)), int(TipoRiga::ErroreErrore));
    // The two sides are posted independently: the debit of 10.00 goes in although the credit
    // account is unknown, and that missing half is what unbalances the book.
    QCOMPARE(cell(motore->tabConti, 0, 1026), QStringLiteral("10.00"));
    // 1402 is blank because nothing was posted to the credit side, even though the row names an
    // account there.
    QVERIFY(cell(motore->tabMov, 0, 1402).isEmpty());
    QVERIFY(motore->Verifica_CiSonoSbilanci());
    // Shown again, the row still has its one message, on the credit account.
    set(motore->tabMov, 0, 1352, QStringLiteral("10"));
    const QList<TipoMessaggio> lista = messaggi.GetListaMessaggi(cartella.get());
    // Typing the same amount again checks the row a second time; its earlier message has to be
    // replaced, not joined by a copy.
    QCOMPARE(lista.size(), 1);
    QCOMPARE(lista.first().valore, QStringLiteral("9999"));
    QCOMPARE(lista.first().nrColonna, 1351);
    QCOMPARE(lista.first().helpId, QStringLiteral("DoppiaMsg::errContoAvereNonTrovato"));
    // The missing account appears: the transaction's postings are wrong
    // until everything is recalculated. Without a class it posts but warns.
    account(motore->tabConti, 1, QStringLiteral("9999"), QString());
    // The debit was posted before 9999 existed and the credit was left out, so the row's postings
    // are incomplete until the full pass.
    QVERIFY(motore->datiBaseConta.DeveRicalcolareTutto);
    motore->RicalcolaTutto();
    QCOMPARE(cell(motore->tabConti, 1, 1027), QStringLiteral("10.00"));
    set(motore->tabMov, 0, 1352, QStringLiteral("11"));
    // A missing class is only a warning: the account is found and the credit moves from 10.00 to
    // 11.00, while an unknown account is an error and gets no posting.
    QCOMPARE(int(motore->tabMov->GetTipoErroreRiga(0)), int(TipoRiga::ErroreAvviso));
    QCOMPARE(cell(motore->tabConti, 1, 1027), QStringLiteral("11.00"));
}

// RicalcolaTutto may remember the accounts it finds during one pass, but that memory must not
// reach the next pass, where the same id can belong to another row or to none.
void ContDoppiaPostingTest::nextRecalculationLooksAccountsUpAnew()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    KDTabDati* conti = motore->tabConti;
    account(conti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    account(conti, 1, QStringLiteral("2000"), QStringLiteral("2"));
    account(conti, 2, QStringLiteral("3000"), QStringLiteral("4"));
    // Literal texts, looked up by their storage within a pass.
    for (int r = 0; r < 3; ++r)
        transaction(motore->tabMov, r, QStringLiteral("1000"), QStringLiteral("2000"),
            QStringLiteral("10"));
    motore->RicalcolaTutto();
    // Three transactions of 10 on the same pair of accounts give 30.00 and -30.00.
    QCOMPARE(cell(conti, 0, 1025), QStringLiteral("30.00"));
    QCOMPARE(cell(conti, 1, 1025), QStringLiteral("-30.00"));
    // The accounts change between two passes: the second finds 2000 in
    // another row and 1000 nowhere.
    set(conti, 0, 1011, QStringLiteral("1001"));
    set(conti, 1, 1011, QStringLiteral("2001"));
    set(conti, 2, 1011, QStringLiteral("2000"));
    motore->RicalcolaTutto();
    QCOMPARE(cell(conti, 0, 1025), QString());
    QCOMPARE(cell(conti, 1, 1025), QString());
    // The credit of 2000 now lands in row 2. An account remembered from the first pass would send
    // the -30.00 to row 1 again.
    QCOMPARE(cell(conti, 2, 1025), QStringLiteral("-30.00"));
    QCOMPARE(int(motore->tabMov->GetTipoErroreRiga(0)), int(TipoRiga::ErroreErrore));
    // The total follows the new row's class as well: row 2 has class 4, while the former 2000 had
    // class 2.
    QCOMPARE(total(motore, QStringLiteral("4"), 1025), QStringLiteral("-30.00"));
}

void ContDoppiaPostingTest::interruptedRecalculationKeepsTheFlag()
{
    MsgMgr messaggi;
    WaitTool attesa;
    ScopedManagers gestori;
    gestori.set(&messaggi).set(&attesa);
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    account(motore->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    transaction(motore->tabMov, 0, QStringLiteral("1000"), QString(), QStringLiteral("10"));
    // Raised by hand because normal edits leave it down; the test needs it up to see that an
    // interrupted pass does not clear it.
    motore->datiBaseConta.DeveRicalcolareTutto = true;

    // The user cancels while an outer step runs.
    attesa.Start(1);
    attesa.Cancel();
    motore->RicalcolaTutto();
    attesa.Reset();
    QVERIFY(motore->datiBaseConta.DeveRicalcolareTutto);
    // The debit of 10.00 posted while typing is gone: the interrupted pass leaves the figures
    // incomplete, which is why the flag has to stay up. The single message tells the person about
    // it.
    QVERIFY(cell(motore->tabConti, 0, 1026).isEmpty());
    QCOMPARE(messaggi.GetListaMessaggi(cartella.get()).size(), 1);

    motore->RicalcolaTutto();
    QVERIFY(!motore->datiBaseConta.DeveRicalcolareTutto);
    QCOMPARE(cell(motore->tabConti, 0, 1026), QStringLiteral("10.00"));
}

// A full recalculation shows its alerts again after the person had them
// switched off.
void ContDoppiaPostingTest::fullRecalculationShowsItsAlertsAgain()
{
    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    account(motore->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    // With alerts switched off, RicalcolaTutto itself must switch them on; nothing else in this
    // test does so.
    messaggi.SetMsgDisplay(false);
    motore->RicalcolaTutto();
    QVERIFY(messaggi.IsMsgDisplay());
}

// The group sums after a command run without progress; an explicit
// recalculation shows its own.
void ContDoppiaPostingTest::groupSumsAfterACommandShowNoProgress()
{
    MsgMgr messaggi;
    WaitTool attesa;
    ScopedManagers gestori;
    gestori.set(&messaggi).set(&attesa);
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    account(motore->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    set(motore->tabConti, 0, 1014, QStringLiteral("10"));
    set(motore->tabConti, 1, 1010, QStringLiteral("10"));
    // The account row names "10" in 1014 and row 1 carries "10" in 1010, so row 1 gathers the
    // balance of account 1000.
    transaction(motore->tabMov, 0, QStringLiteral("1000"), QString(), QStringLiteral("10"));
    motore->RicalcolaTutto();

    // The spies are made after RicalcolaTutto so that its own progress signals are not counted.
    QSignalSpy avviate(&attesa, &WaitTool::started);
    QSignalSpy finite(&attesa, &WaitTool::finished);
    // RicalcolaTutto has just taken this flag down; it is raised again so that RicalcolaSemplice
    // has sums to redo.
    motore->datiBaseConta.DeveRicalcolareTotali = true;
    motore->RicalcolaSemplice(true);
    QVERIFY(!motore->datiBaseConta.DeveRicalcolareTotali);
    QCOMPARE(cell(motore->tabConti, 1, 1025), QStringLiteral("10.00"));
    QCOMPARE(avviate.count(), 0);
    // A finished signal may still be sent, but with an empty text, so nothing is announced.
    // qAsConst keeps the range loop from detaching the list.
    for (const QList<QVariant>& fine : qAsConst(finite))
        QVERIFY(fine.first().toString().isEmpty());

    motore->RicalcolaSemplice(false);
    QCOMPARE(avviate.count(), 1);
    QCOMPARE(finite.last().first().toString(), QStringLiteral("Recalculation in progress"));
}

// Runs 400 random edits and, after each block of 20, compares the incremental state with a full
// recalculation. That makes 20 rounds, and each one ends recalculated, so an error is narrowed
// down to the last 20 edits.
void ContDoppiaPostingTest::randomEditsMatchFullRecalculation()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    KDTabDati* conti = motore->tabConti;
    KDTabDati* mov = motore->tabMov;
    const QStringList ids { QStringLiteral("1000"), QStringLiteral("1010"), QStringLiteral("2000"),
        QStringLiteral("3000"), QStringLiteral("4000"), QStringLiteral("5000"),
        QStringLiteral("9000") };
    // Seven classes for seven ids: 5000 starts without a class and 9000 with "12", so the odd
    // cases are present from the first step.
    const QStringList classi { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
        QStringLiteral("4"), QStringLiteral("5"), QString(), QStringLiteral("12") };
    for (int i = 0; i < ids.size(); ++i)
        account(conti, i, ids.at(i), classi.at(i % classi.size()));

    // The fixed seed makes a run repeatable, so a failure can be followed again.
    QRandomGenerator rng(20261217);
    const auto pick = [&](const QStringList& l) { return l.at(rng.bounded(l.size())); };
    const auto amount = [&] {
        // One amount in five is blank, which undoes a posting; the others lie between 0.01 and
        // 999.99.
        return rng.bounded(5) == 0 ? QString()
                                   : QString::number(rng.bounded(1, 100000) / 100.0, 'f', 2);
    };
    // Blank stands for a side left empty, and "777" is in no account at the start, so transactions
    // also meet unknown accounts until an id edit may create it.
    const QStringList accountRefs = ids + QStringList { QString(), QStringLiteral("777") };
    int compared = 0;
    for (int step = 0; step < 400; ++step) {
        const int op = rng.bounded(10);
        if (op < 5) {
            // The +1 lets the edit fall on the row after the last one and so add a transaction.
            // Column 1352 is listed twice so that amounts are changed as often as the two accounts
            // together.
            const int r = rng.bounded(mov->GetNrRighe() + 1);
            const int ncd = QList<int> { 1350, 1351, 1352, 1352 }.at(rng.bounded(4));
            set(mov, r, ncd, ncd == 1352 ? amount() : pick(accountRefs));
        } else if (op == 5 && mov->GetNrRighe() > 0) {
            mov->RigheDelete(rng.bounded(mov->GetNrRighe()), 1);
        } else if (op == 6) {
            const int r = rng.bounded(conti->GetNrRighe());
            set(conti, r, 1024, amount());
        } else if (op == 7) {
            set(conti, rng.bounded(conti->GetNrRighe()), 1013, pick(classi));
        } else if (op == 8) {
            // May blank an id, add an account, or repeat an id that another row already has, so
            // duplicate ids are tried too.
            const int r = rng.bounded(conti->GetNrRighe() + 1);
            set(conti, r, 1011, rng.bounded(3) == 0 ? QString() : pick(accountRefs));
        } else if (conti->GetNrRighe() > 1) {
            // Reached by op 9, and by op 5 while there are no transactions. Keeping at least one
            // account matters: rng.bounded needs a positive limit in the account edits above.
            conti->RigheDelete(rng.bounded(conti->GetNrRighe()), 1);
        }
        if (step % 20 != 19)
            continue;
        const QStringList incremental = snapshot(motore);
        // Read before RicalcolaTutto clears it. With the flag up the engine itself says its
        // figures are stale, so a difference would prove nothing and the round is not compared.
        const bool flagged = motore->datiBaseConta.DeveRicalcolareTutto;
        motore->RicalcolaTutto();
        if (!flagged) {
            QCOMPARE(snapshot(motore), incremental);
            ++compared;
        }
        QVERIFY(!motore->datiBaseConta.DeveRicalcolareTutto);
    }
    // Most rounds must reach the comparison, or the test checks nothing.
    QVERIFY2(compared >= 10, qPrintable(QString::number(compared)));
}

// The full recalculation sums each account's and class's postings before
// they reach the cells: the totals must stay those of posting row by row,
// with several postings per account and class, segments, half-even rounding
// and amounts typed with more decimals.
void ContDoppiaPostingTest::fullRecalculationSumsAsPostingByPosting()
{
    auto cartella = newBooks();
    // Set before the first amount is typed, so that the postings made while typing already round
    // half to even.
    cartella->GetDatiBase().SetArrotondaImporto(CArrotonda(2, CArrotonda::ARROT_HALF_EVEN));
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    KDTabDati* conti = motore->tabConti;
    account(conti, 0, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("3.25"));
    account(conti, 1, QStringLiteral("2000"), QStringLiteral("2"));
    account(conti, 2, QStringLiteral("3000"), QStringLiteral("3"));
    account(conti, 3, QStringLiteral("4000"), QStringLiteral("4"));
    account(conti, 4, QStringLiteral("5000"), QStringLiteral("7"));
    set(conti, 5, 1011, QStringLiteral(":A"));
    // Three amounts lie exactly halfway between two cents: 0.125 becomes 0.12, 4.335 becomes 4.34
    // and 1.005 becomes 1.00. Summing first and rounding at the end would give other totals.
    const struct
    {
        const char* dare;
        const char* avere;
        const char* importo;
    } righe[] = {
        { "1000:A", "3000", "10.50" },
        { "2000", "1000:A", "0.125" },
        { "1000:A", "4000", "4.335" },
        { "5000", "2000", "1.005" },
        { "3000", "1000", "7" },
        { "1000:A", "2000", "0.10" },
        { "4000", "", "2.50" },
    };
    int r = 0;
    for (const auto& riga : righe)
        transaction(motore->tabMov, r++, QLatin1String(riga.dare), QLatin1String(riga.avere),
            QLatin1String(riga.importo));
    const QStringList perRiga = snapshot(motore);

    motore->RicalcolaTutto();
    QCOMPARE(snapshot(motore), perRiga);
    // Segment :A is debited 10.50 + 4.34 + 0.10 = 14.94 and credited 0.12. Account 1000 ends at
    // 3.25 + 14.94 - 0.12 - 7.00 = 11.07.
    QCOMPARE(cell(conti, 5, 1026), QStringLiteral("14.94"));
    QCOMPARE(cell(conti, 5, 1027), QStringLiteral("0.12"));
    QCOMPARE(cell(conti, 0, 1025), QStringLiteral("11.07"));
    // The opening of 1000, the debit without credit, and the credit of
    // class 2 whose debit went to class 7, outside "00".
    QCOMPARE(total(motore, QStringLiteral("00"), 1025), QStringLiteral("4.75"));
}

void ContDoppiaPostingTest::budgetRateMismatchNeedsItsHiddenRate_data()
{
    QTest::addColumn<int>("tabella");
    QTest::addColumn<QString>("nascosto");
    QTest::addColumn<int>("formula");
    QTest::addColumn<bool>("errore");
    // All five rows give the same inexact amount; what varies is the table, the hidden 1014 and a
    // formula. A transaction reports the mismatch without 1014, a budget row needs it, and a
    // budget row with either formula reports nothing.
    QTest::newRow("transaction") << 103 << QString() << 0 << true;
    QTest::newRow("budget without 1014") << 106 << QString() << 0 << false;
    QTest::newRow("budget with 1014") << 106 << QStringLiteral("1.25") << 0 << true;
    QTest::newRow("budget base formula") << 106 << QStringLiteral("1.25") << 1066 << false;
    QTest::newRow("budget currency formula") << 106 << QStringLiteral("1.25") << 1067 << false;
}

void ContDoppiaPostingTest::budgetRateMismatchNeedsItsHiddenRate()
{
    QFETCH(int, tabella);
    QFETCH(QString, nascosto);
    QFETCH(int, formula);
    QFETCH(bool, errore);
    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(100, 120, 100);
    o.lingua = QLocale::c();
    o.decimaliImporto = 2;
    o.decimaliDivisa = 2;
    o.conTabBudget = true;
    auto cartella = DocumentBuilder(o).programEngine().build();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore && motore->tabCambi && motore->tabBudget);
    motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    set(motore->tabCambi, 0, 1010, QStringLiteral("USD"));
    set(motore->tabCambi, 0, 1018, QStringLiteral("CHF"));
    set(motore->tabCambi, 0, 1014, QStringLiteral("1.25"));
    // 100 dollars at 1.25 are 80 francs, not 90.
    TipoRiga riga;
    riga.CampoDatiSet(1010, QStringLiteral("20260110"));
    riga.CampoDatiSet(1370, QStringLiteral("USD"));
    riga.CampoDatiSet(1371, QStringLiteral("100.00"));
    riga.CampoDatiSet(1352, QStringLiteral("90.00"));
    riga.CampoDatiSet(1372, QStringLiteral("1.25"));
    if (!nascosto.isEmpty())
        riga.CampoDatiSet(1014, nascosto);
    if (formula)
        riga.CampoDatiSet(formula, QStringLiteral("100"));
    TipoMovDoppia mov;
    // The position tells the engine which table the row counts as belonging to, which is what
    // separates the transaction case from the budget ones.
    const TabDatiPosition dove(tabella, KDTabDati::ListaBase, 0, -1, TabDatiPosition::SourceNone);
    motore->TipoMov_RiempiTipoMov(dove, riga, mov);
    QCOMPARE(mov.errCambioInesatto, errore);
}

// Covers both directions of an amount in currency: dollars typed in a transaction give francs, and
// an opening in dollars gives an opening in francs.
void ContDoppiaPostingTest::rateGivesTheBaseAmount()
{
    auto cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    KDTabDati* cambi = motore->tabCambi;
    set(cambi, 0, 1015, QString());
    KDTabDati* conti = motore->tabConti;
    account(conti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    set(conti, 0, 1050, QStringLiteral("USD"));
    account(conti, 1, QStringLiteral("3000"), QStringLiteral("4"));
    set(conti, 1, 1050, QStringLiteral("CHF"));

    KDTabDati* mov = motore->tabMov;
    set(mov, 0, 1010, QStringLiteral("20260110"));
    set(mov, 0, 1350, QStringLiteral("1000"));
    set(mov, 0, 1351, QStringLiteral("3000"));
    set(mov, 0, 1370, QStringLiteral("USD"));
    set(mov, 0, 1371, QStringLiteral("1000"));
    // The rate was not typed in the row; it is filled in from the rates table. Compared as a
    // number, so the count of decimals in its text does not matter.
    QCOMPARE(CDecimal(cell(mov, 0, 1372)), CDecimal(QStringLiteral("1.25")));
    // The currency amount is divided by the rate: 1000 / 1.25 = 800.00, and with the typed 1.3 it
    // is 1000 / 1.3 = 769.23. The new rate must replace the base amount already worked out.
    QCOMPARE(cell(mov, 0, 1352), QStringLiteral("800.00"));
    set(mov, 0, 1372, QStringLiteral("1.3"));
    QCOMPARE(cell(mov, 0, 1352), QStringLiteral("769.23"));
    QCOMPARE(int(mov->GetTipoErroreRiga(0)), int(TipoRiga::ErroreNessuno));

    // The debit account keeps the dollars, the credit account the francs.
    QCOMPARE(cell(conti, 0, 1026), QStringLiteral("769.23"));
    QCOMPARE(cell(conti, 0, 1060), QStringLiteral("1000.00"));
    QCOMPARE(cell(conti, 0, 1052), QStringLiteral("1000.00"));
    QCOMPARE(cell(conti, 1, 1061), QStringLiteral("769.23"));
    QCOMPARE(cell(mov, 0, 1401), QStringLiteral("1000.00"));

    // An opening in currency gives the opening in base currency.
    set(cambi, 0, 1015, QStringLiteral("1.25"));
    set(conti, 0, 1051, QStringLiteral("125"));
    // 125 / 1.25 = 100.00. The base balance is then 100.00 + 769.23 = 869.23, and the dollar
    // balance 125 + 1000 = 1125.00.
    QCOMPARE(cell(conti, 0, 1024), QStringLiteral("100.00"));
    QCOMPARE(cell(conti, 0, 1025), QStringLiteral("869.23"));
    QCOMPARE(cell(conti, 0, 1052), QStringLiteral("1125.00"));
    QCOMPARE(total(motore, QStringLiteral("1"), 1024), QStringLiteral("100.00"));
    const QStringList incremental = snapshot(motore);
    motore->RicalcolaTutto();
    QCOMPARE(snapshot(motore), incremental);
    QCOMPARE(cell(conti, 0, 1052), QStringLiteral("1125.00"));

    // A currency without a rate is an error and posts in no currency.
    set(mov, 1, 1350, QStringLiteral("1000"));
    set(mov, 1, 1370, QStringLiteral("GBP"));
    set(mov, 1, 1352, QStringLiteral("5"));
    QCOMPARE(int(mov->GetTipoErroreRiga(1)), int(TipoRiga::ErroreErrore));
    // Still the dollars of the first transaction: the GBP row adds nothing to this column.
    QCOMPARE(cell(conti, 0, 1060), QStringLiteral("1000.00"));
}

// Typing a new account id completes the row from the accounts above it, and the copied class must
// count in the totals as a typed one would.
void ContDoppiaPostingTest::newAccountTakesClassAndGrFromAbove()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    KDTabDati* conti = motore->tabConti;
    account(conti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    set(conti, 0, 1014, QStringLiteral("10"));
    set(conti, 2, 1011, QStringLiteral("1010"));
    // Row 1 was left blank, so the values come from row 0: the search passes over the empty row.
    QCOMPARE(cell(conti, 2, 1013), QStringLiteral("1"));
    QCOMPARE(cell(conti, 2, 1014), QStringLiteral("10"));
    // A cost centre is another kind: nothing is copied.
    set(conti, 3, 1011, QStringLiteral(".P1"));
    QVERIFY(cell(conti, 3, 1013).isEmpty());
    // The completed row posts like a typed one.
    set(conti, 2, 1024, QStringLiteral("5"));
    QCOMPARE(total(motore, QStringLiteral("1"), 1024), QStringLiteral("5.00"));
    const QStringList incremental = snapshot(motore);
    motore->RicalcolaTutto();
    // If the copied class had been written without the engine counting it, the incremental totals
    // would differ here.
    QCOMPARE(snapshot(motore), incremental);
}

void ContDoppiaPostingTest::transactionShowsItsAccountsDescriptions()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    account(motore->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    set(motore->tabConti, 0, 1012, QStringLiteral("Cash"));
    account(motore->tabConti, 1, QStringLiteral("3000"), QStringLiteral("4"));
    set(motore->tabConti, 1, 1012, QStringLiteral("Sales"));
    transaction(motore->tabMov, 0, QStringLiteral("1000"), QStringLiteral("3000"),
        QStringLiteral("50"));
    // Naming the accounts is enough: the engine copies their descriptions into the transaction
    // row.
    QCOMPARE(cell(motore->tabMov, 0, 1356), QStringLiteral("Cash"));
    QCOMPARE(cell(motore->tabMov, 0, 1357), QStringLiteral("Sales"));

    // An account that is not found has no description.
    set(motore->tabMov, 0, 1351, QStringLiteral("9999"));
    QCOMPARE(cell(motore->tabMov, 0, 1357), QString());

    // A description changed in the chart reaches the row with the recalculation.
    set(motore->tabMov, 0, 1351, QStringLiteral("3000"));
    set(motore->tabConti, 0, 1012, QStringLiteral("Bank"));
    // A change in the chart does not touch the transactions at once, so the row holds "Cash" until
    // this pass; the credit text, already right, must survive it.
    motore->RicalcolaTutto();
    QCOMPARE(cell(motore->tabMov, 0, 1356), QStringLiteral("Bank"));
    QCOMPARE(cell(motore->tabMov, 0, 1357), QStringLiteral("Sales"));
}

// A book read from its file shares the texts its rows repeat; its
// recalculation still gives every row the descriptions of the accounts it
// names now, whether the row held them already, an older one, or one of an
// account it names no more.
void ContDoppiaPostingTest::recalculationOfAReadBookRewritesStaleDescriptions()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    const struct
    {
        const char* id;
        const char* classe;
        const char* descrizione;
    } conti[] = { { "1000", "1", "Cash" }, { "1020", "1", "Bank" }, { "3000", "4", "Sales" } };
    for (int i = 0; i < 3; ++i) {
        account(motore->tabConti, i, QLatin1String(conti[i].id), QLatin1String(conti[i].classe));
        set(motore->tabConti, i, 1012, QLatin1String(conti[i].descrizione));
    }
    // Even rows debit 1000 and odd rows 1020, so the same texts repeat but alternate. Twelve rows
    // leave ten ordinary ones besides the two changed below.
    const int n = 12;
    for (int i = 0; i < n; ++i)
        transaction(motore->tabMov, i, QLatin1String(i % 2 ? "1020" : "1000"),
            QStringLiteral("3000"), QStringLiteral("10"));
    // Typed in the chart, a description reaches the rows with the recalculation.
    set(motore->tabConti, 0, 1012, QStringLiteral("Till"));
    QCOMPARE(cell(motore->tabMov, 0, 1356), QStringLiteral("Cash"));
    // Rows as an older program may have left them: an account that is not
    // found beside its old description, old texts of the credit account and
    // of a cost centre the row does not name.
    RigaList* righe = motore->tabMov->GetRigheMap(KDTabDati::ListaBase);
    TipoRiga riga;
    righe->RigaGet(n - 2, riga);
    riga.CampoDatiSet(1350, QStringLiteral("9999"));
    righe->RigaSet(n - 2, riga);
    righe->RigaGet(n - 1, riga);
    riga.CampoDatiSet(1357, QStringLiteral("Old sales"));
    riga.CampoDatiSet(1028, QStringLiteral("Old centre"));
    righe->RigaSet(n - 1, riga);

    // Declared before the reloaded book, so the folder is removed only after that book is
    // destroyed.
    QTemporaryDir dir;
    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(100, 100, 100);
    o.lingua = QLocale::c();
    QString errore;
    auto letta = saveAndReload(*cartella, dir.filePath(QStringLiteral("a.ac2")),
        DocumentBuilder(o).programEngine(false), &errore);
    QVERIFY2(letta, qPrintable(errore));
    ContDoppia* riletto = engineOf(letta);
    QVERIFY(riletto);
    // The second pass starts from rows already corrected and must leave them the same.
    for (int volta = 0; volta < 2; ++volta) {
        riletto->RicalcolaTutto();
        for (int i = 0; i < n; ++i) {
            // Row 10 names 9999, which does not exist, so its debit description must be blank;
            // otherwise odd rows show "Bank" and even rows the renamed "Till".
            const QString dare = i == n - 2 ? QString() : QLatin1String(i % 2 ? "Bank" : "Till");
            QCOMPARE(cell(riletto->tabMov, i, 1356), dare);
            QCOMPARE(cell(riletto->tabMov, i, 1357), QStringLiteral("Sales"));
            QCOMPARE(cell(riletto->tabMov, i, 1028), QString());
        }
    }
}

void ContDoppiaPostingTest::storedDecimalsNoAmountCanHoldKeepCents_data()
{
    QTest::addColumn<int>("decimali");
    // One count lies above the possible range and one below it, so a check of one bound alone
    // fails a row.
    QTest::newRow("more than an amount holds") << 40;
    QTest::newRow("negative") << -3;
}

// A file whose keys give a count of amount decimals no amount can hold is
// read with two: rounding by such a count would drop the cents of every
// balance while its amounts keep them, and cut the amounts themselves when
// they are all rounded.
void ContDoppiaPostingTest::storedDecimalsNoAmountCanHoldKeepCents()
{
    QFETCH(int, decimali);
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    account(motore->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("3.25"));
    account(motore->tabConti, 1, QStringLiteral("2000"), QStringLiteral("2"));
    transaction(motore->tabMov, 0, QStringLiteral("1000"), QStringLiteral("2000"),
        QStringLiteral("12.34"));
    transaction(motore->tabMov, 1, QStringLiteral("1000"), QStringLiteral("2000"),
        QStringLiteral("1234567.89"));
    // Set after typing, so the amounts in the file still have their cents and only the stored
    // setting is unusable.
    cartella->GetDatiBase().SetArrotondaImporto(CArrotonda(decimali, 1));
    // The keys are written as saving the document writes them.
    cartella->SysKey_SetSysKeyConValoriVariabili();

    QTemporaryDir dir;
    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(100, 100, 100);
    o.lingua = QLocale::c();
    const DocumentBuilder vuoto = DocumentBuilder(o).programEngine(false);
    QString errore;
    auto letta = saveAndReload(*cartella, dir.filePath(QStringLiteral("a.ac2")), vuoto, &errore);
    QVERIFY2(letta, qPrintable(errore));
    ContDoppia* riletto = engineOf(letta);
    QVERIFY(riletto);

    riletto->RicalcolaTutto();
    // 3.25 + 12.34 + 1234567.89 = 1234583.48, and without the opening 1234580.23 on the credit
    // side. One small and one large amount show a loss at either end.
    QCOMPARE(cell(riletto->tabConti, 0, 1025), QStringLiteral("1234583.48"));
    QCOMPARE(cell(riletto->tabConti, 1, 1025), QStringLiteral("-1234580.23"));
    // Rewrites the stored amounts themselves, so an unusable count of decimals still in force
    // would damage 12.34 here.
    riletto->ArrotondaImportiTutti();
    QCOMPARE(cell(riletto->tabMov, 0, 1352), QStringLiteral("12.34"));

    // A second round trip shows that the corrected setting is what gets saved: the file then holds
    // two decimals, not the count it was first read with.
    letta->SysKey_SetSysKeyConValoriVariabili();
    auto ancora = saveAndReload(*letta, dir.filePath(QStringLiteral("b.ac2")), vuoto, &errore);
    QVERIFY2(ancora, qPrintable(errore));
    QCOMPARE(cell(engineOf(ancora)->tabMov, 0, 1352), QStringLiteral("12.34"));
    // The count of decimals is replaced by 2, while the rounding mode, the second argument 1, is
    // kept as it was set.
    QCOMPARE(ancora->GetDatiBase().GetArrotondaImporto(), CArrotonda(2, 1));
}

KIVARA_REGISTER_TEST(ContDoppiaPostingTest)
#include "tst_contdoppia_registra.moc"
