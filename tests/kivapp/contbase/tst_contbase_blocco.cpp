/*
 * Locks the transactions of small books up to a date and checks the resulting chain: locked rows
 * get a number, a running amount and a hash that builds on the row before. The tests then alter
 * rows, sort them, unlock, undo, or save and reload, and let Blocco_VerificaBlocco recompute the
 * chain and report the last number that holds. Columns 1050 to 1053 of a transaction carry the
 * number, the progressive hash, the running amount and the short row hash. The lock date and the
 * password are kept in the book's base data, so a lock is complete only with both parts.
 */
#include "base/document/kivcartella.h"
#include "base/document/structfaistatistica.h"
#include "base/services/msgmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/dativerificablocco.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "system/passwordverifier.h"
#include "tests/kivapp/cassa/cassafixture.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"
#include "tests/support/documentfile.h"
#include "tests/support/scopedmanagers.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Returns the stored row itself, not a copy, so a write through it changes the book at once, which
// the tests use to alter locked rows. The index is not checked and must lie inside the table;
// removing rows shifts what an index refers to.
TipoRiga& rowOf(KDTabDati* tabella, int riga)
{
    return *tabella->GetRigheMap(KDTabDati::ListaBase)->listaRighe[size_t(riga)];
}

// Four balanced transactions of 100, 200, 300 and 400 on the 5th, 10th,
// 15th and 20th of January, with undo.
std::unique_ptr<KivCartella> lockBooks()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    if (!motore)
        return nullptr;
    // Undo needs room for several operations, since undoTakesTheLockBack takes back two locks one
    // after the other.
    cartella->GetStoriaUndo().SetNrMaxUndo(10);
    motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    account(motore->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    account(motore->tabConti, 1, QStringLiteral("2000"), QStringLiteral("2"));
    const char* date[] = { "20260105", "20260110", "20260115", "20260120" };
    // The amounts are (i + 1) * 100, so the running amounts of a full lock are 100, 300, 600 and
    // 1000. The tests quote these sums, and the dates leave gaps in which a lock date can fall
    // between two rows.
    for (int i = 0; i < 4; ++i) {
        transaction(motore->tabMov, i, QStringLiteral("1000"), QStringLiteral("2000"),
            QString::number((i + 1) * 100));
        set(motore->tabMov, i, 1010, QLatin1String(date[i]));
        set(motore->tabMov, i, 1012, QStringLiteral("Row %1").arg(i));
    }
    return cartella;
}

// The result of the check and the details are separate: a book without a lock verifies
// successfully while bloccoAttivo stays false. The pointer may be left out when the details are
// enough.
DatiVerificaBlocco verify(ContBase* motore, bool* risultato = nullptr)
{
    DatiVerificaBlocco dati;
    const bool ok = motore->Blocco_VerificaBlocco(dati);
    if (risultato)
        *risultato = ok;
    return dati;
}

// Messages are recognised by their help id, not by their wording, so the checks do not depend on
// the language.
bool hasMessage(MsgMgr& messaggi, ContaMsg::TextId id)
{
    const QString helpId = ContaMsg(id, -1).helpId();
    // The list is held in a variable so that begin() and end() belong to the same container during
    // the search.
    const QList<TipoMessaggio> lista = messaggi.GetListaMessaggi();
    return std::any_of(
        lista.begin(), lista.end(), [&](const TipoMessaggio& m) { return m.helpId == helpId; });
}

// A chain of the given method, as a file locked with it holds it: rows 0
// and 1 locked and the lock date set.
void writeLegacyLock(ContDoppia* motore, int metodo)
{
    KivCartella* cartella = motore->GetCartella();
    // The method is set before any hash is computed, because the chain has to be built and later
    // verified with the same one.
    cartella->GetDatiBase().hashMethod = metodo;
    ColonnaList colonne = motore->tabMov->GetVisteList().GetListaCampi().GetColonnaListSorted(9);
    // Carries the chain from row to row: empty for the first row, then the hash written by one
    // pass is the starting point of the next. It must therefore stay outside the loop.
    QString progressivo;
    const char* importi[] = { "100.00", "300.00" };
    for (int r = 0; r < 2; ++r) {
        TipoRiga& riga = rowOf(motore->tabMov, r);
        // Number and running amount are written before the hash is computed, because the hash
        // covers the running amount (100, then 100 + 200 = 300). The two hash columns can only be
        // filled afterwards.
        riga.CampoDatiSet(1050, QString::number(r + 1));
        riga.CampoDatiSet(1052, QLatin1String(importi[r]));
        QString hashRiga;
        motore->Blocco_CalcolaHashRiga(colonne, riga, progressivo, hashRiga);
        riga.CampoDatiSet(1051, progressivo);
        riga.CampoDatiSet(1053, hashRiga);
        riga.protezione = TipoRiga::Bloccata;
    }
    // The 12th lies between row 1 (the 10th) and row 2 (the 15th), so the date agrees with the
    // rows marked as locked.
    motore->datiBaseConta.BloccoRegistrazioni_ActualDate = QStringLiteral("20260112");
}

} // namespace

// The transaction lock: numbering and chaining rows, detecting every kind
// of change made behind the program's back, unlocking, the password
// verifier and chains of every hash method the file holds.
class ContBaseLockTest : public QObject
{
    Q_OBJECT

private slots:
    void locksRowsUpToTheDateAndContinuesTheChain();
    void tamperingIsDetected_data();
    void tamperingIsDetected();
    void sortingTheTableKeepsTheLockValid();
    void undoTakesTheLockBack();
    void unlockKeepsTheEarlierPartOfTheChain();
    void unlockRefusesToBreakTheChain();
    void unlockBeforeTheStartRemovesEverything();
    void lockRefusesRowsInErrorAndEarlierDates();
    void undatedTransactionStopsTheLock_data();
    void undatedTransactionStopsTheLock();
    void passwordIsKeptAsSaltedVerifier();
    void storedLockPasswordOpensWithItsOwnPassword_data();
    void storedLockPasswordOpensWithItsOwnPassword();
    void chainGoesOnWithTheFilesOwnMethod_data();
    void chainGoesOnWithTheFilesOwnMethod();
    void unsupportedMethodLocksNothing();
    void emptyDateWithoutLockIsNothingToDo();
    void lockSurvivesSaveAndReload();
    void incomeExpenseRunningAmount();
    void statisticsSection();
};

void ContBaseLockTest::locksRowsUpToTheDateAndContinuesTheChain()
{
    auto cartella = lockBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // The dates of rows 0 and 1, the 5th and the 10th, fall within the lock; row 2 of the 15th
    // stays free.
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260112"), QString()));
    KDTabDati* mov = motore->tabMov;
    QCOMPARE(cell(mov, 0, 1050), QStringLiteral("1"));
    QCOMPARE(cell(mov, 1, 1050), QStringLiteral("2"));
    QVERIFY(cell(mov, 2, 1050).isEmpty());
    QCOMPARE(cell(mov, 1, 1052), QStringLiteral("300.00"));
    QCOMPARE(rowOf(mov, 0).protezione, TipoRiga::Bloccata);
    QCOMPARE(rowOf(mov, 2).protezione, TipoRiga::NonProtetta);
    // SHA-256 in Base64, groups of eight separated by dots.
    const QString progressivo = cell(mov, 1, 1051);
    // 32 bytes make 43 Base64 characters without padding, and the three dots checked below bring
    // the length to 46. The part after the last dot is longer than the others.
    QCOMPARE(progressivo.length(), 46);
    QCOMPARE(progressivo.at(8), QLatin1Char('.'));
    QCOMPARE(progressivo.at(17), QLatin1Char('.'));
    QCOMPARE(progressivo.at(26), QLatin1Char('.'));
    QCOMPARE(cell(mov, 1, 1053).length(), 8);

    bool ok = false;
    DatiVerificaBlocco dati = verify(motore, &ok);
    QVERIFY(ok);
    QVERIFY(dati.bloccoAttivo && dati.bloccoValido);
    QCOMPARE(dati.ultimoNumero, 2);
    // The lock date is the one asked for, while ultimaData is the date of the last row actually
    // locked, so the two may differ.
    QCOMPARE(dati.dataBlocco, QStringLiteral("20260112"));
    QCOMPARE(dati.ultimaData, QStringLiteral("20260110"));
    QCOMPARE(dati.ultimoHash, progressivo);

    // The second lock goes on from the first: the new row gets number 3 and 300 + 300 = 600 as
    // running amount, and the hash of row 1 must stay as it was.
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260118"), QString()));
    QCOMPARE(cell(mov, 2, 1050), QStringLiteral("3"));
    QCOMPARE(cell(mov, 2, 1052), QStringLiteral("600.00"));
    QCOMPARE(cell(mov, 1, 1051), progressivo);
    dati = verify(motore, &ok);
    QVERIFY(ok);
    QCOMPARE(dati.ultimoNumero, 3);
    // The same date again without a password changes nothing.
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260118"), QString()));
    QVERIFY(cell(mov, 3, 1050).isEmpty());
}

void ContBaseLockTest::tamperingIsDetected_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("valid");
    // The last number that still holds. It is -1 when the row numbered 1 already fails, and -2
    // when the numbers do not form an unbroken sequence from 1.
    QTest::addColumn<int>("lastValid");
    // The amount is changed in the row numbered 2, so number 1 is the last one that holds. The
    // running amount below is changed in number 3, which leaves 2.
    QTest::newRow("changed amount") << "amount" << false << 1;
    QTest::newRow("changed description of the first row") << "description" << false << -1;
    QTest::newRow("changed running amount") << "lockamount" << false << 2;
    // A chain without its last row is a shorter chain that still holds.
    QTest::newRow("removed last row") << "removeLast" << true << 2;
    // The numbers left are 1 and 3. The gap shows before any hash has to be compared, hence -2; a
    // doubled number, giving 1, 2, 2, ends the same way.
    QTest::newRow("removed middle row") << "removeMiddle" << false << -2;
    // All numbers are still there, but the row now numbered 1 holds a hash computed at the second
    // place, so the chain fails at its first link.
    QTest::newRow("reordered chain") << "swapNumbers" << false << -1;
    QTest::newRow("doubled number") << "double" << false << -2;
    // The chain covers the values of all columns, so even a column added after the lock changes
    // the hash of a locked row once that row has a value in it.
    QTest::newRow("new column with a value") << "column" << false << -1;
}

void ContBaseLockTest::tamperingIsDetected()
{
    QFETCH(QString, change);
    QFETCH(bool, valid);
    QFETCH(int, lastValid);
    auto cartella = lockBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // Locks rows 0 to 2 with the numbers 1 to 3 and leaves row 3 free. The intact chain is
    // verified first, so a failure later can only come from the change made below.
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260118"), QString()));
    QVERIFY(verify(motore).bloccoValido);

    KDTabDati* mov = motore->tabMov;
    // Rows are erased directly from the stored list, going round the table's own operations, as a
    // change made outside the program would.
    auto& righe = mov->GetRigheMap(KDTabDati::ListaBase)->listaRighe;
    if (change == QLatin1String("amount")) {
        rowOf(mov, 1).CampoDatiSet(1352, QStringLiteral("250.00"));
    } else if (change == QLatin1String("description")) {
        rowOf(mov, 0).CampoDatiSet(1012, QStringLiteral("Other"));
    } else if (change == QLatin1String("lockamount")) {
        rowOf(mov, 2).CampoDatiSet(1052, QStringLiteral("700.00"));
    } else if (change == QLatin1String("removeLast")) {
        righe.erase(righe.begin() + 2);
    } else if (change == QLatin1String("removeMiddle")) {
        righe.erase(righe.begin() + 1);
    } else if (change == QLatin1String("swapNumbers")) {
        rowOf(mov, 0).CampoDatiSet(1050, QStringLiteral("2"));
        rowOf(mov, 1).CampoDatiSet(1050, QStringLiteral("1"));
    } else if (change == QLatin1String("double")) {
        rowOf(mov, 2).CampoDatiSet(1050, QStringLiteral("2"));
    } else if (change == QLatin1String("column")) {
        // The copy of the description column gets its own field number and XML name before it is
        // appended, so it counts as a further column and not as a second 1012.
        TipoColonna colonna = mov->GetColonna(1012);
        colonna.SetNrCampoDati(4100);
        colonna.SetNomeCampoXML(QStringLiteral("Extra"));
        mov->AppendColonna(colonna);
        rowOf(mov, 0).CampoDatiSet(4100, QStringLiteral("x"));
    }
    // Starts with the opposite of what is expected, so the comparison can only succeed through the
    // value set by the verification.
    bool ok = !valid;
    const DatiVerificaBlocco dati = verify(motore, &ok);
    QCOMPARE(ok, valid);
    QVERIFY(dati.bloccoAttivo);
    QCOMPARE(dati.bloccoValido, valid);
    QCOMPARE(dati.ultimoNumero, lastValid);
    if (valid)
        return;
    // A broken lock cannot be extended.
    MsgMgr messaggi;
    // Declared after the message manager, so it is destroyed first and the registered pointer
    // never outlives the object it points to.
    ScopedManagers gestori;
    gestori.set(&messaggi);
    // Row 3 of the 20th could be locked with this date; the refusal comes from the broken chain
    // alone.
    QVERIFY(!motore->Blocco_BloccaConta(QStringLiteral("20260125"), QString()));
    QVERIFY(hasMessage(messaggi, ContaMsg::BLOCCO_ULTIMONONVALIDO));
}

void ContBaseLockTest::sortingTheTableKeepsTheLockValid()
{
    auto cartella = lockBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260118"), QString()));
    auto& righe = motore->tabMov->GetRigheMap(KDTabDati::ListaBase)->listaRighe;
    // The rows now stand in the order 400, 300, 200, 100. The verification has to follow the
    // numbers in column 1050 and not the position in the table.
    std::reverse(righe.begin(), righe.end());
    const DatiVerificaBlocco dati = verify(motore);
    QVERIFY(dati.bloccoValido);
    QCOMPARE(dati.ultimoNumero, 3);
}

void ContBaseLockTest::undoTakesTheLockBack()
{
    auto cartella = lockBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260112"), QString()));
    // This lock adds a row, a later date and a password. One undo must take back all three and
    // leave the first lock as it was.
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260118"), QStringLiteral("pw")));
    QVERIFY(cartella->GetStoriaUndo().UndoOperazione());
    KDTabDati* mov = motore->tabMov;
    QVERIFY(cell(mov, 2, 1050).isEmpty());
    QCOMPARE(rowOf(mov, 2).protezione, TipoRiga::NonProtetta);
    QCOMPARE(motore->datiBaseConta.BloccoRegistrazioni_ActualDate, QStringLiteral("20260112"));
    QVERIFY(motore->datiBaseConta.BloccoRegistrazioni_Pw.isEmpty());
    QVERIFY(verify(motore).bloccoValido);
    // The second undo reaches the state before any lock: no date, no numbers and no row
    // protection.
    QVERIFY(cartella->GetStoriaUndo().UndoOperazione());
    QVERIFY(motore->datiBaseConta.BloccoRegistrazioni_ActualDate.isEmpty());
    QVERIFY(cell(mov, 0, 1050).isEmpty());
    QCOMPARE(rowOf(mov, 0).protezione, TipoRiga::NonProtetta);
}

void ContBaseLockTest::unlockKeepsTheEarlierPartOfTheChain()
{
    auto cartella = lockBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260118"), QString()));
    // Row 2 of the 15th lies after the new date and is freed, while numbers 1 and 2 remain a
    // complete chain of their own.
    motore->Blocco_SbloccaConta(QStringLiteral("20260112"));
    QVERIFY(cell(motore->tabMov, 2, 1050).isEmpty());
    QCOMPARE(rowOf(motore->tabMov, 2).protezione, TipoRiga::NonProtetta);
    QCOMPARE(motore->datiBaseConta.BloccoRegistrazioni_ActualDate, QStringLiteral("20260112"));
    const DatiVerificaBlocco dati = verify(motore);
    QVERIFY(dati.bloccoValido);
    QCOMPARE(dati.ultimoNumero, 2);
    // Unlocking to a date not before the lock date does nothing.
    QVERIFY(!motore->Blocco_SbloccaConta_Rimuovi(QStringLiteral("20260112"), true));
    // A single undo brings back number 3, so the refused call just before has left no operation of
    // its own in the history.
    QVERIFY(cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(cell(motore->tabMov, 2, 1050), QStringLiteral("3"));
    QVERIFY(verify(motore).bloccoValido);
}

void ContBaseLockTest::unlockRefusesToBreakTheChain()
{
    auto cartella = lockBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // Table order 10th before 5th: number 1 is dated after number 2.
    set(motore->tabMov, 0, 1010, QStringLiteral("20260110"));
    set(motore->tabMov, 1, 1010, QStringLiteral("20260105"));
    // Numbers follow the order of the table, not the dates: the row of the 10th becomes 1 and that
    // of the 5th becomes 2.
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260112"), QString()));
    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    // Unlocking back to the 7th would free number 1 and keep number 2, leaving a chain without its
    // beginning. The call has to refuse before it changes a row, which the checks below confirm.
    QVERIFY(!motore->Blocco_SbloccaConta_Rimuovi(QStringLiteral("20260107"), true));
    QVERIFY(hasMessage(messaggi, ContaMsg::SBLOCCO_DATANONVALIDA));
    QCOMPARE(cell(motore->tabMov, 0, 1050), QStringLiteral("1"));
    QVERIFY(verify(motore).bloccoValido);
}

void ContBaseLockTest::unlockBeforeTheStartRemovesEverything()
{
    auto cartella = lockBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260118"), QStringLiteral("pw")));
    // The 1st of January comes before every transaction, so no locked row remains. The lock date
    // then becomes empty instead of taking this date, and the password goes with it.
    QVERIFY(motore->Blocco_SbloccaConta_Rimuovi(QStringLiteral("20260101"), false));
    const DatiBaseConta& d = motore->datiBaseConta;
    QVERIFY(d.BloccoRegistrazioni_ActualDate.isEmpty());
    QVERIFY(d.BloccoRegistrazioni_Pw.isEmpty());
    for (int r = 0; r < 3; ++r) {
        QVERIFY(cell(motore->tabMov, r, 1050).isEmpty());
        QVERIFY(cell(motore->tabMov, r, 1051).isEmpty());
        QCOMPARE(rowOf(motore->tabMov, r).protezione, TipoRiga::NonProtetta);
    }
    bool ok = false;
    const DatiVerificaBlocco dati = verify(motore, &ok);
    // Having no lock is a valid state: the check succeeds, reports the lock as inactive and gives
    // -2 as last number.
    QVERIFY(ok && !dati.bloccoAttivo);
    QCOMPARE(dati.ultimoNumero, -2);
}

void ContBaseLockTest::lockRefusesRowsInErrorAndEarlierDates()
{
    auto cartella = lockBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    set(motore->tabMov, 3, 1350, QStringLiteral("9999"));
    // The wrong account is in row 3, dated the 20th and so outside the requested lock. An error
    // anywhere in the transactions is enough to refuse it, and no row may have been numbered by
    // then.
    QVERIFY(!motore->Blocco_BloccaConta(QStringLiteral("20260112"), QString()));
    QVERIFY(hasMessage(messaggi, ContaMsg::BLOCCO_TROVATIERRORI));
    QCOMPARE(motore->tabMov->GetTipoErroreRiga(3), TipoRiga::ErroreErrore);
    QVERIFY(cell(motore->tabMov, 0, 1050).isEmpty());

    set(motore->tabMov, 3, 1350, QStringLiteral("1000"));
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260112"), QString()));
    // The 8th lies before the current lock date, the 12th. Locking only moves forward; going back
    // is left to the unlock functions.
    QVERIFY(!motore->Blocco_BloccaConta(QStringLiteral("20260108"), QString()));
    QVERIFY(hasMessage(messaggi, ContaMsg::BLOCCO_DATANONVALIDA));
    // Rows without a date are never locked.
    motore->datiBaseConta.DataRegistrazioneObbligatoria = false;
    set(motore->tabMov, 4, 1012, QStringLiteral("no date"));
    // Row 4 has a description and nothing else, so it is passed over while the lock still
    // succeeds. A row with accounts and amount but no date stops the lock instead, as the next
    // test shows.
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20261231"), QString()));
    QVERIFY(cell(motore->tabMov, 4, 1050).isEmpty());
    QCOMPARE(cell(motore->tabMov, 3, 1050), QStringLiteral("4"));
}

void ContBaseLockTest::undatedTransactionStopsTheLock_data()
{
    // Each row picks a kind of book by the numbers of its type; group 100 takes the double-entry
    // fixture and the others the income and expense one.
    QTest::addColumn<int>("gruppo");
    QTest::addColumn<int>("numero");
    QTest::newRow("double-entry") << 100 << 100;
    QTest::newRow("income-expense") << 110 << 100;
    QTest::newRow("cash book") << 130 << 100;
}

// A book that does not ask for dates still never locks a filled
// transaction without one: the scan asks for dates for its own run.
void ContBaseLockTest::undatedTransactionStopsTheLock()
{
    QFETCH(int, gruppo);
    QFETCH(int, numero);
    std::unique_ptr<KivCartella> cartella;
    // Held as the base class so that everything after the preparation runs the same way for both
    // kinds of engine.
    ContBase* motore = nullptr;
    int senzaData = 0;
    if (gruppo == 100) {
        cartella = lockBooks();
        ContDoppia* doppia = engineOf(cartella);
        QVERIFY(doppia);
        motore = doppia;
        senzaData = 4;
        // A fifth, complete transaction is added for the missing date, so the four dated ones stay
        // as they are.
        transaction(doppia->tabMov, senzaData, QStringLiteral("1000"), QStringLiteral("2000"),
            QStringLiteral("50"));
    } else {
        cartella = newIncomeExpense(gruppo, numero);
        ContCassa* cassa = cassaOf(cartella);
        QVERIFY(cassa);
        motore = cassa;
        motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
        motore->datiBaseConta.DataFine = QStringLiteral("20261231");
        putCell(cassa->tabCategorie, 0, 1011, QStringLiteral("3000"));
        // A negative row means that the book has no cash account of its own. Then an account is
        // created and each transaction has to name it in column 1357.
        const bool conConto = cassa->GetContoCassa_Riga() < 0;
        if (conConto)
            putCell(cassa->tabConti, 0, 1011, QStringLiteral("1000"));
        for (int r = 0; r < 3; ++r) {
            // The dates run from 20260105 to 20260107. The added digit must stay a single one,
            // since the text has room for just that in the day.
            putCell(cassa->tabMov, r, 1010, QStringLiteral("2026010%1").arg(r + 5));
            putCell(cassa->tabMov, r, 1350, QStringLiteral("3000"));
            if (conConto)
                putCell(cassa->tabMov, r, 1357, QStringLiteral("1000"));
            putCell(cassa->tabMov, r, 1351, QStringLiteral("100"));
        }
        senzaData = 2;
    }
    KDTabDati* mov = motore->tabMov;
    // With the setting off, the row without a date passes an ordinary recalculation free of
    // errors, which is checked first. The error found afterwards is then due to the lock's scan.
    motore->datiBaseConta.DataRegistrazioneObbligatoria = false;
    set(mov, senzaData, 1010, QString());
    motore->RicalcolaTutto();
    QVERIFY(cell(mov, senzaData, 1010).isEmpty());
    QVERIFY(mov->GetTipoErroreRiga(senzaData) != TipoRiga::ErroreErrore);

    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    DatiVerificaBlocco dati;
    QVERIFY(motore->Blocco_TrovaErroriNelleRegistrazioni(dati));
    QVERIFY(dati.conErrori);
    QCOMPARE(mov->GetTipoErroreRiga(senzaData), TipoRiga::ErroreErrore);
    // The book's own choice is back after the scan.
    QVERIFY(!motore->datiBaseConta.DataRegistrazioneObbligatoria);

    QVERIFY(!motore->Blocco_BloccaConta(QStringLiteral("20261231"), QString()));
    QVERIFY(hasMessage(messaggi, ContaMsg::BLOCCO_TROVATIERRORI));
    QVERIFY(motore->datiBaseConta.BloccoRegistrazioni_ActualDate.isEmpty());
    // Not even the rows with a date may be numbered: the scan comes before the numbering, so a
    // refused lock leaves no partial chain.
    for (int r = 0; r < mov->GetNrRighe(); ++r)
        QVERIFY2(cell(mov, r, 1050).isEmpty(), qPrintable(QString::number(r)));

    // Dated, the row is locked with the others.
    set(mov, senzaData, 1010, QStringLiteral("20260120"));
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20261231"), QString()));
    QVERIFY(!cell(mov, senzaData, 1050).isEmpty());
    QCOMPARE(rowOf(mov, senzaData).protezione, TipoRiga::Bloccata);
    QVERIFY(!motore->datiBaseConta.DataRegistrazioneObbligatoria);
}

void ContBaseLockTest::passwordIsKeptAsSaltedVerifier()
{
    auto cartella = lockBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260112"), QStringLiteral("Secret")));
    // What is stored is a verifier from which the password can be checked but not read, so the
    // tests compare passwords through LockPasswordMatches and never with this text.
    const QString verificatore = motore->datiBaseConta.BloccoRegistrazioni_Pw;
    QVERIFY(PasswordVerifier::IsCaseSensitiveVerifier(verificatore));
    QVERIFY(!verificatore.contains(QLatin1String("Secret"), Qt::CaseInsensitive));
    QVERIFY(motore->LockPasswordMatches(QStringLiteral("Secret")));
    // The lock password keeps its letter case.
    QVERIFY(!motore->LockPasswordMatches(QStringLiteral("SECRET")));
    QVERIFY(!motore->LockPasswordMatches(QStringLiteral("secret")));
    QVERIFY(!motore->LockPasswordMatches(QStringLiteral("wrong")));
    QVERIFY(!motore->LockPasswordMatches(QString()));
    // The same date and password again is nothing to do; another case is
    // another password.
    QVERIFY(!motore->Blocco_BloccaConta_NumeraMovimenti(
        QStringLiteral("20260112"), QStringLiteral("Secret")));
    // The verifier has not been created anew: when date and password are unchanged, the stored
    // text stays identical. The numbering function reports this with false, whereas
    // Blocco_BloccaConta treats an unchanged lock as a success.
    QCOMPARE(motore->datiBaseConta.BloccoRegistrazioni_Pw, verificatore);
    QVERIFY(motore->Blocco_BloccaConta_NumeraMovimenti(
        QStringLiteral("20260112"), QStringLiteral("SECRET")));
    QVERIFY(motore->LockPasswordMatches(QStringLiteral("SECRET")));
    QVERIFY(!motore->LockPasswordMatches(QStringLiteral("Secret")));

    // An older file keeps the password in clear; it still opens the lock,
    // and the next lock with a password replaces it by a verifier.
    motore->datiBaseConta.BloccoRegistrazioni_Pw = QStringLiteral("Old pw");
    QVERIFY(motore->LockPasswordMatches(QStringLiteral("Old pw")));
    // Giving the password kept in clear again also counts as no change. Only the following lock,
    // with a later date and a new password, replaces the text by a verifier.
    QVERIFY(!motore->Blocco_BloccaConta_NumeraMovimenti(
        QStringLiteral("20260112"), QStringLiteral("Old pw")));
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260118"), QStringLiteral("new")));
    QVERIFY(PasswordVerifier::IsCaseSensitiveVerifier(motore->datiBaseConta.BloccoRegistrazioni_Pw));
    QVERIFY(motore->LockPasswordMatches(QStringLiteral("new")));
}

void ContBaseLockTest::storedLockPasswordOpensWithItsOwnPassword_data()
{
    // The stored value, the password typed in and whether it opens the lock. The stored form
    // decides how strictly letter case is compared.
    QTest::addColumn<QString>("memorizzata");
    QTest::addColumn<QString>("immessa");
    QTest::addColumn<bool>("apre");
    // In clear (older files): exactly the stored text.
    const QString chiara = QStringLiteral("Old pw");
    QTest::newRow("clear, same") << chiara << QStringLiteral("Old pw") << true;
    QTest::newRow("clear, upper case") << chiara << QStringLiteral("OLD PW") << false;
    QTest::newRow("clear, lower case") << chiara << QStringLiteral("old pw") << false;
    // One letter more must fail, so a stored text is compared as a whole and not just by its
    // beginning.
    QTest::newRow("clear, longer") << chiara << QStringLiteral("Old pws") << false;
    // A case-blind verifier, as files locked so far hold: any case opens it.
    const QString cieca = PasswordVerifier::Create(QStringLiteral("Secret"));
    QTest::newRow("case-blind, same") << cieca << QStringLiteral("Secret") << true;
    QTest::newRow("case-blind, upper") << cieca << QStringLiteral("SECRET") << true;
    QTest::newRow("case-blind, lower") << cieca << QStringLiteral("secret") << true;
    QTest::newRow("case-blind, other") << cieca << QStringLiteral("Secrets") << false;
    // A case-sensitive verifier.
    const QString esatta = PasswordVerifier::CreateCaseSensitive(QStringLiteral("Secret"));
    QTest::newRow("case-sensitive, same") << esatta << QStringLiteral("Secret") << true;
    QTest::newRow("case-sensitive, upper") << esatta << QStringLiteral("SECRET") << false;
}

// The stored value goes through a saved file and back, as a user's file.
void ContBaseLockTest::storedLockPasswordOpensWithItsOwnPassword()
{
    QFETCH(QString, memorizzata);
    QFETCH(QString, immessa);
    QFETCH(bool, apre);
    auto cartella = lockBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // The lock is first made in the regular way with some other password, so the file has a real
    // chain; then only the stored password is exchanged for the value under test.
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260112"), QStringLiteral("x")));
    motore->datiBaseConta.BloccoRegistrazioni_Pw = memorizzata;
    // Called after the base data has been changed directly and before saving.
    // lockSurvivesSaveAndReload, which sets its password through the lock itself, saves without
    // this step.
    cartella->SysKey_SetSysKeyConValoriVariabili();
    QTemporaryDir dir;
    QString errore;
    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(100, 100, 100);
    o.lingua = QLocale::c();
    // The temporary folder is removed with its object, so dir has to live until the file has been
    // read again.
    auto letta = saveAndReload(*cartella, dir.filePath(QStringLiteral("lock.ac2")),
        DocumentBuilder(o).programEngine(false), &errore);
    QVERIFY2(letta, qPrintable(errore));
    ContDoppia* riletto = engineOf(letta);
    QVERIFY(riletto);
    // The stored form has to come back unchanged: loading neither turns a clear password into a
    // verifier nor makes a case-blind one strict.
    QCOMPARE(riletto->datiBaseConta.BloccoRegistrazioni_Pw, memorizzata);
    QCOMPARE(riletto->LockPasswordMatches(immessa), apre);
}

void ContBaseLockTest::chainGoesOnWithTheFilesOwnMethod_data()
{
    QTest::addColumn<int>("metodo");
    // The length includes three dots: MD5 has 32 hexadecimal digits, giving 35, SHA-1 has 40,
    // giving 43, and the 256-bit methods have 43 Base64 characters, giving 46.
    QTest::addColumn<int>("lunghezza");
    // The dotted progressive hash: MD5 and SHA-1 in hexadecimal, the
    // others in Base64.
    QTest::newRow("MD5") << 0 << 35;
    QTest::newRow("SHA-1") << 2 << 43;
    QTest::newRow("SHA-256") << 4 << 46;
    QTest::newRow("Keccak-256") << 8 << 46;
}

// A file locked with a method goes on locking with it: the new rows extend
// the chain, the rows locked before keep their hashes.
void ContBaseLockTest::chainGoesOnWithTheFilesOwnMethod()
{
    QFETCH(int, metodo);
    QFETCH(int, lunghezza);
    auto cartella = lockBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    writeLegacyLock(motore, metodo);
    // Both hashes are kept for comparison, since extending the chain may read the earlier rows but
    // must not rewrite them.
    const QString primo = cell(motore->tabMov, 0, 1051);
    const QString secondo = cell(motore->tabMov, 1, 1051);
    QCOMPARE(secondo.length(), lunghezza);
    DatiVerificaBlocco dati = verify(motore);
    QVERIFY(dati.bloccoValido);
    QCOMPARE(dati.ultimoNumero, 2);

    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260118"), QString()));
    // A new lock does not move the file to another method. Mixing methods would make the rows
    // locked before fail the verification, which works with the one method stored in the file.
    QCOMPARE(cartella->GetDatiBase().hashMethod, metodo);
    QCOMPARE(cell(motore->tabMov, 0, 1051), primo);
    QCOMPARE(cell(motore->tabMov, 1, 1051), secondo);
    QCOMPARE(cell(motore->tabMov, 2, 1050), QStringLiteral("3"));
    QCOMPARE(cell(motore->tabMov, 2, 1052), QStringLiteral("600.00"));
    QCOMPARE(cell(motore->tabMov, 2, 1051).length(), lunghezza);
    dati = verify(motore);
    QVERIFY(dati.bloccoValido);
    QCOMPARE(dati.ultimoNumero, 3);

    // Only the lock made by the program is taken back; the chain written directly into the rows
    // stays and still verifies.
    QVERIFY(cartella->GetStoriaUndo().UndoOperazione());
    QVERIFY(cell(motore->tabMov, 2, 1050).isEmpty());
    QCOMPARE(cell(motore->tabMov, 1, 1051), secondo);
    QVERIFY(verify(motore).bloccoValido);
}

// A method the program cannot compute locks nothing, even in a file
// without a lock yet.
void ContBaseLockTest::unsupportedMethodLocksNothing()
{
    auto cartella = lockBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // 3 is not among the methods of the chain test above. It is set in a file without a lock, so
    // the refusal cannot come from an existing chain.
    cartella->GetDatiBase().hashMethod = 3;
    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    QVERIFY(!motore->Blocco_BloccaConta(QStringLiteral("20260118"), QString()));
    QVERIFY(hasMessage(messaggi, ContaMsg::BLOCCO_ALGORITMOHASHNONSUPPORTATO));
    // The unknown method is left in the file as it was and not silently replaced by one the
    // program can compute.
    QCOMPARE(cartella->GetDatiBase().hashMethod, 3);
    QVERIFY(motore->datiBaseConta.BloccoRegistrazioni_ActualDate.isEmpty());
    for (int r = 0; r < 4; ++r)
        QVERIFY(cell(motore->tabMov, r, 1050).isEmpty());
}

// An empty date without password, in a file without lock, is the lock the
// file has: nothing to do, and no refusal.
void ContBaseLockTest::emptyDateWithoutLockIsNothingToDo()
{
    auto cartella = lockBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    MsgMgr messaggi;
    ScopedManagers gestori;
    gestori.set(&messaggi);
    // Success with nothing done: no message, no date and no number. The same call further down is
    // refused, because an empty date then comes before the 12th.
    QVERIFY(motore->Blocco_BloccaConta(QString(), QString()));
    QVERIFY(!hasMessage(messaggi, ContaMsg::BLOCCO_DATANONVALIDA));
    QVERIFY(motore->datiBaseConta.BloccoRegistrazioni_ActualDate.isEmpty());
    QVERIFY(cell(motore->tabMov, 0, 1050).isEmpty());
    // With a lock set, an empty date is before it.
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260112"), QString()));
    QVERIFY(!motore->Blocco_BloccaConta(QString(), QString()));
    QVERIFY(hasMessage(messaggi, ContaMsg::BLOCCO_DATANONVALIDA));
}

void ContBaseLockTest::lockSurvivesSaveAndReload()
{
    auto cartella = lockBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260118"), QStringLiteral("pw")));
    QTemporaryDir dir;
    QString errore;
    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(100, 100, 100);
    o.lingua = QLocale::c();
    auto letta = saveAndReload(*cartella, dir.filePath(QStringLiteral("lock.ac2")),
        DocumentBuilder(o).programEngine(false), &errore);
    QVERIFY2(letta, qPrintable(errore));
    ContDoppia* riletto = engineOf(letta);
    QVERIFY(riletto);
    QVERIFY(riletto->LockPasswordMatches(QStringLiteral("pw")));
    // The hashes are computed again from the values read from the file. The check therefore fails
    // if saving or loading alters any content of a locked row, even when the stored hashes
    // themselves are intact.
    const DatiVerificaBlocco dati = verify(riletto);
    QVERIFY(dati.bloccoValido);
    QCOMPARE(dati.ultimoNumero, 3);
    QCOMPARE(rowOf(riletto->tabMov, 2).protezione, TipoRiga::Bloccata);
}

void ContBaseLockTest::incomeExpenseRunningAmount()
{
    auto cartella = newIncomeExpense(110, 100);
    ContCassa* motore = cassaOf(cartella);
    QVERIFY(motore);
    motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    putCell(motore->tabCategorie, 0, 1011, QStringLiteral("3000"));
    putCell(motore->tabConti, 0, 1011, QStringLiteral("1000"));
    // Each entry has either an income or an expense. An empty text leaves the cell untouched
    // instead of writing an empty amount into it.
    const struct
    {
        const char* data;
        const char* entrata;
        const char* uscita;
    } righe[] = { { "20260105", "500", "" }, { "20260106", "", "120" } };
    for (int r = 0; r < 2; ++r) {
        putCell(motore->tabMov, r, 1010, QLatin1String(righe[r].data));
        putCell(motore->tabMov, r, 1350, QStringLiteral("3000"));
        putCell(motore->tabMov, r, 1357, QStringLiteral("1000"));
        if (*righe[r].entrata)
            putCell(motore->tabMov, r, 1351, QLatin1String(righe[r].entrata));
        if (*righe[r].uscita)
            putCell(motore->tabMov, r, 1352, QLatin1String(righe[r].uscita));
    }
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260110"), QString()));
    // Income is added and expense taken away: 500 - 120 = 380. The double-entry books above simply
    // add up the amounts of their transactions.
    QCOMPARE(cellOf(motore->tabMov, 1, 1052), QStringLiteral("380.00"));
    DatiVerificaBlocco dati;
    QVERIFY(motore->Blocco_VerificaBlocco(dati));
    QCOMPARE(dati.ultimoNumero, 2);
}

void ContBaseLockTest::statisticsSection()
{
    auto cartella = lockBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260112"), QStringLiteral("pw")));
    DatiVerificaBlocco dati = verify(motore);
    StructFaiStatistica info(cartella.get());
    // The section reports the verification handed to it, so the lock has to be verified first.
    motore->Blocco_FaiStatistica(info, dati, true);
    // The lines are looked up by their XML id, so the checks depend neither on their order nor on
    // further lines in the section.
    QHash<QString, QString> valori;
    for (int i = 0; i < info.righe.count(); ++i) {
        const TipoRiga* riga = info.righe.at(i);
        valori.insert(riga->CampoDatiGetString(StructFaiStatistica::NcdIdXml),
            riga->CampoDatiGetString(StructFaiStatistica::NcdValueXml));
    }
    // No method was chosen for this book, so this is the one a new file locks with by default.
    QCOMPARE(valori.value(QStringLiteral("HashAlgorithm")), QStringLiteral("Sha2-256"));
    QCOMPARE(valori.value(QStringLiteral("TransactionLockUsed")), QStringLiteral("Yes"));
    QCOMPARE(valori.value(QStringLiteral("TransactionLockValid")), QStringLiteral("Yes"));
    QCOMPARE(valori.value(QStringLiteral("TransactionLockPwdProtected")), QStringLiteral("Yes"));
    QCOMPARE(valori.value(QStringLiteral("TransactionLockLastNum")), QStringLiteral("2"));
    // The date is stored as 20260112 and written with hyphens in the statistics; the last hash, in
    // contrast, is passed on exactly as verified.
    QCOMPARE(
        valori.value(QStringLiteral("TransactionLockActiveDate")), QStringLiteral("2026-01-12"));
    QCOMPARE(valori.value(QStringLiteral("TransactionLockLastHashProgr")), dati.ultimoHash);
}

KIVARA_REGISTER_TEST(ContBaseLockTest)
#include "tst_contbase_blocco.moc"
