/*
 * Tests locking, unlocking and inspecting transactions through the actions of the accounting
 * window. A small book with known dates is prepared, an action is triggered while a handler fills
 * in the modal dialog, and the result is read from the transaction rows and from the lock date and
 * password in the book's base data. Lock number, row protection and column 1051 change together,
 * so the tests look at more than one of them. A last test works on the two dialogs alone and
 * checks which typed dates they accept.
 */
#include "base/document/kivcartella.h"
#include "base/document/structfaistatistica.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/datibaseconta.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/support/modalanswer.h"
#include "tests/support/regionalsetup.h"
#include "ui/kivapp/contbase/dlgbloccoconta.h"
#include "ui/kivapp/contbase/dlgsbloccoconta.h"
#include "ui/kivapp/contbase/doppiabasewindow.h"

#include <QAction>
#include <QLineEdit>
#include <QMap>
#include <QTest>

namespace ContaBaseWindowLockTestSupport {

// A double-entry book of 2026 with transactions on 10 and 20 January and
// on 1 March.
struct LockBook : LibroContabile
{
    // Builds the book in a fixed order: period, emptied tables, accounts, transactions that refer
    // to them, recalculation. Without an engine it stops at once, and for that reason each test
    // checks valido() before using the book.
    LockBook()
    {
        if (!motore)
            return;
        gestori.set(&documenti);
        motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
        motore->datiBaseConta.DataFine = QStringLiteral("20261231");
        // Rows already in the tables are removed, so the transactions added below have the indexes
        // 0, 1 and 2 that the tests rely on.
        for (KDTabDati* t : { motore->tabConti, motore->tabMov })
            svuota(t);
        for (const char* conto : { "1000", "3000" })
            aggiungi(motore->tabConti, { { 1011, conto }, { 1012, conto } });
        const char* date[] = { "20260110", "20260120", "20260301" };
        const char* importi[] = { "100.00", "50.00", "30.00" };
        // Row index and date go together: row 0 is 10 January, row 1 is 20 January, row 2 is 1
        // March. The expected lists in the tests are in this order.
        for (int i = 0; i < 3; ++i)
            aggiungi(motore->tabMov,
                { { 1010, date[i] }, { 1012, "sale" }, { 1350, "1000" }, { 1351, "3000" },
                    { 1352, importi[i] } });
        motore->RicalcolaTutto();
        // Messages from building the book are dropped, so those found later come from the steps of
        // the test.
        messaggi.ClearList(cartella.get(), true);
    }

    // Reads column 1050 of the first three rows. An unlocked row gives an empty string, so a lock
    // up to 31 January reads as "1", "2", "".
    QStringList lockNumbers() const
    {
        QStringList numeri;
        for (int r = 0; r < 3; ++r)
            numeri << cella(motore->tabMov, r, 1050);
        return numeri;
    }

    // Gives the protection of each row of the base list as a number; 0 stands for a row without
    // protection. The length is checked as well when the list is compared, so an extra row would
    // show.
    QList<int> protections() const
    {
        QList<int> out;
        const RigaList* righe = motore->tabMov->GetRigheMap(KDTabDati::ListaBase);
        for (int r = 0; r < righe->count(); ++r)
            out << int(righe->at(r)->protezione);
        return out;
    }

    KivCartMgr documenti;
};

// Finds an action by its object name and gives null if there is none, which the tests verify
// before they trigger it.
QAction* command(QWidget& window, const char* name)
{
    return window.findChild<QAction*>(QLatin1String(name));
}

// The statistics table the window shows: XML id to value.
QMap<QString, QString> shownRows(KDTabDati* tabella)
{
    // Without a table the map stays empty, so a missing table shows up in the tests as a missing
    // key and not as a crash.
    QMap<QString, QString> out;
    if (!tabella)
        return out;
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    for (int r = 0; r < righe->count(); ++r) {
        const QString id = righe->at(r)->CampoDatiGetString(StructFaiStatistica::NcdIdXml);
        // Rows without an id have no key and are left out. If an id occurred twice, the later row
        // would win.
        if (!id.isEmpty())
            out.insert(id, righe->at(r)->CampoDatiGetString(StructFaiStatistica::NcdValue));
    }
    return out;
}

} // namespace ContaBaseWindowLockTestSupport

using namespace ContaBaseWindowLockTestSupport;

// Accounting > Lock transactions, Unlock transactions and Lock info.
class ContaBaseWindowLockTest : public QObject
{
    Q_OBJECT

private slots:
    void lockNumbersAndProtectsUpToTheDate();
    void unlockAsksForThePassword();
    void infoShowsTheLockAndReportsABrokenOne();
    void infoMarksTransactionsInError();
    void typedDatesAreReadWholeOrRefused_data();
    void typedDatesAreReadWholeOrRefused();
};

// Runs the lock command three times on one book: cancelled, locked up to the end of January after
// a refused password, then extended to the end of March. Each run starts from the state the
// previous one left.
void ContaBaseWindowLockTest::lockNumbersAndProtectsUpToTheDate()
{
    LockBook b;
    QVERIFY(b.valido());
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QAction* blocca = command(window, "bloccaAction");
    QVERIFY(blocca);
    QCOMPARE(blocca->text(), QStringLiteral("&Lock transactions..."));

    // Cancelled: nothing changes.
    answerModal([](QWidget* modal) { return !qobject_cast<DlgBloccoConta*>(modal); });
    blocca->trigger();
    QCOMPARE(b.lockNumbers(), QStringList({ QString(), QString(), QString() }));

    QString mismatch;
    answerModal([&mismatch](QWidget* modal) {
        auto* dialogo = qobject_cast<DlgBloccoConta*>(modal);
        if (!dialogo)
            return false;
        // The dialog starts from the end of the year.
        if (dialogo->Data() != QLatin1String("20261231"))
            return false;
        // Lies between the second and the third transaction, so exactly rows 0 and 1 are to be
        // locked.
        dialogo->SetData(QStringLiteral("20260131"));
        // The two entries differ only in the case of the last letter, so the comparison has to be
        // case-sensitive to refuse them.
        dialogo->SetPassword(QStringLiteral("secret"), QStringLiteral("secreT"));
        dialogo->accept();
        // Taken before the second attempt, since the text belongs to the refused one. The dialog
        // must also still be open, or there would be nothing left to correct.
        mismatch = dialogo->Errore();
        if (!dialogo->isVisible())
            return false;
        dialogo->SetPassword(QStringLiteral("secret"), QStringLiteral("secret"));
        dialogo->accept();
        return true;
    });
    blocca->trigger();
    QCOMPARE(mismatch, QStringLiteral("The passwords do not match"));
    QCOMPARE(b.lockNumbers(), QStringList({ "1", "2", QString() }));
    QCOMPARE(b.protections(), QList<int>({ TipoRiga::Bloccata, TipoRiga::Bloccata, 0 }));
    // Column 1051 is filled along with the lock number; the unlock test checks that it is emptied
    // again.
    QVERIFY(!b.cella(b.motore->tabMov, 1, 1051).isEmpty());
    QCOMPARE(b.motore->datiBaseConta.BloccoRegistrazioni_ActualDate, QStringLiteral("20260131"));
    const QString verificatore = b.motore->datiBaseConta.BloccoRegistrazioni_Pw;
    // The stored value must exist, but must not contain the password as it was typed.
    QVERIFY(!verificatore.isEmpty() && !verificatore.contains(QLatin1String("secret")));

    // A later date continues the numbers.
    answerModal([](QWidget* modal) {
        auto* dialogo = qobject_cast<DlgBloccoConta*>(modal);
        // With a lock in place the dialog proposes the date of that lock, no longer the end of the
        // year.
        if (!dialogo || dialogo->Data() != QLatin1String("20260131"))
            return false;
        dialogo->SetData(QStringLiteral("20260331"));
        // No password is entered this time, and the extension still goes through, as the third
        // number shows.
        dialogo->accept();
        return true;
    });
    blocca->trigger();
    QCOMPARE(b.lockNumbers(), QStringList({ "1", "2", "3" }));
    QVERIFY(b.cartella->IsModified());
}

// Locks all three rows through the engine, then unlocks in two steps: back to a date, and
// completely.
void ContaBaseWindowLockTest::unlockAsksForThePassword()
{
    LockBook b;
    QVERIFY(b.valido());
    QVERIFY(b.motore->Blocco_BloccaConta(QStringLiteral("20260331"), QStringLiteral("secret")));
    QCOMPARE(b.lockNumbers(), QStringList({ "1", "2", "3" }));
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QAction* sblocca = command(window, "sbloccaAction");
    QVERIFY(sblocca);

    // Back to 20 January: the rows after it lose their lock.
    QString wrong;
    answerModal([&wrong](QWidget* modal) {
        auto* dialogo = qobject_cast<DlgSbloccoConta*>(modal);
        if (!dialogo)
            return false;
        // This is the very date of row 1, which must stay locked: the lock date is inclusive, and
        // only the row of 1 March is released.
        dialogo->SetData(QStringLiteral("20260120"));
        dialogo->SetPassword(QStringLiteral("guess"));
        dialogo->accept();
        wrong = dialogo->Errore();
        // A wrong password is refused with the dialog left open, so the right one can be entered
        // in the same run.
        if (!dialogo->isVisible())
            return false;
        dialogo->SetPassword(QStringLiteral("secret"));
        dialogo->accept();
        return true;
    });
    sblocca->trigger();
    QCOMPARE(wrong, QStringLiteral("Wrong password"));
    QCOMPARE(b.lockNumbers(), QStringList({ "1", "2", QString() }));
    QCOMPARE(b.protections(), QList<int>({ TipoRiga::Bloccata, TipoRiga::Bloccata, 0 }));
    QCOMPARE(b.motore->datiBaseConta.BloccoRegistrazioni_ActualDate, QStringLiteral("20260120"));

    // No date: every lock and the password go.
    answerModal([](QWidget* modal) {
        auto* dialogo = qobject_cast<DlgSbloccoConta*>(modal);
        if (!dialogo)
            return false;
        // An empty date asks for the whole lock to be removed. The password is given here as well.
        dialogo->SetData(QString());
        dialogo->SetPassword(QStringLiteral("secret"));
        dialogo->accept();
        return true;
    });
    sblocca->trigger();
    QCOMPARE(b.lockNumbers(), QStringList({ QString(), QString(), QString() }));
    QCOMPARE(b.protections(), QList<int>({ 0, 0, 0 }));
    // Not just the number and the protection, but also the value in column 1051 has to go,
    // followed by the date and the stored password below.
    QVERIFY(b.cella(b.motore->tabMov, 0, 1051).isEmpty());
    QVERIFY(b.motore->datiBaseConta.BloccoRegistrazioni_ActualDate.isEmpty());
    QVERIFY(b.motore->datiBaseConta.BloccoRegistrazioni_Pw.isEmpty());
}

void ContaBaseWindowLockTest::infoShowsTheLockAndReportsABrokenOne()
{
    LockBook b;
    QVERIFY(b.valido());
    // A lock without a password is accepted too.
    QVERIFY(b.motore->Blocco_BloccaConta(QStringLiteral("20260131"), QString()));
    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QAction* info = command(window, "infoBloccoAction");
    QVERIFY(info);
    // Called directly to check the return value; further down the same command is run through its
    // action.
    QVERIFY(window.InfoBloccoRegistrazioni());
    KDTabDati* tabella = qobject_cast<KDTabDati*>(b.cartella->GetTabDati(1000));
    QVERIFY(tabella);
    QCOMPARE(tabella->GetName(), QStringLiteral("LockInfo"));
    QMap<QString, QString> righe = shownRows(tabella);
    // The file section comes first, then the lock.
    QVERIFY2(righe.contains(QStringLiteral("HashAlgorithm")), qPrintable(righe.keys().join('|')));
    QVERIFY(righe.contains(QStringLiteral("TransactionLockUsed")));
    // The lock reaches to 31 January and so covers two transactions, the last with number 2.
    QCOMPARE(righe.value(QStringLiteral("TransactionLockLastNum")), QStringLiteral("2"));
    QVERIFY(!righe.value(QStringLiteral("TransactionLockLastHashProgr")).isEmpty());
    // An intact lock adds no message; the list was cleared when the book was built.
    QVERIFY(b.messaggi.GetListaMessaggi(b.cartella.get()).isEmpty());

    // A locked row changed behind the lock: the chain holds up to number 1.
    RigaList* mov = b.motore->tabMov->GetRigheMap(KDTabDati::ListaBase);
    TipoRiga cambiata;
    QVERIFY(mov->RigaGet(1, cambiata));
    cambiata.CampoDatiSet(1012, QStringLiteral("changed"));
    QVERIFY(mov->RigaSet(1, cambiata));
    info->trigger();
    QList<TipoMessaggio> avvisi;
    for (const TipoMessaggio& m : b.messaggi.GetListaMessaggi())
        if (m.testo.startsWith(QLatin1String("Lock unvalid")))
            avvisi << m;
    QCOMPARE(avvisi.size(), 1);
    QCOMPARE(avvisi.first().testo, QStringLiteral("Lock unvalid starting from lock number 1"));
    // The message points to row 0, the one with lock number 1.
    QCOMPARE(avvisi.first().nrRiga, 0);
    // The table is fetched again by its id, so the check doesn't depend on the earlier pointer
    // still being the table shown.
    righe = shownRows(qobject_cast<KDTabDati*>(b.cartella->GetTabDati(1000)));
    QCOMPARE(righe.value(QStringLiteral("TransactionLockLastNum")), QStringLiteral("1"));
}

// A transaction without date cannot be locked: the information shows it
// as an error before the lock table, as locking would.
void ContaBaseWindowLockTest::infoMarksTransactionsInError()
{
    LockBook b;
    QVERIFY(b.valido());
    b.aggiungi(b.motore->tabMov,
        { { 1012, "undated" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "10.00" } });
    // With the date no longer required, recalculation leaves the undated row without an error,
    // which is verified below. An error seen after the command is then its own doing.
    b.motore->datiBaseConta.DataRegistrazioneObbligatoria = false;
    b.motore->RicalcolaTutto();
    b.messaggi.ClearList(b.cartella.get(), true);
    // The undated transaction was added last, so it is the last row; the empty date in the next
    // line confirms it.
    const int senzaData = b.motore->tabMov->GetNrRighe() - 1;
    QVERIFY(b.cella(b.motore->tabMov, senzaData, 1010).isEmpty());
    QVERIFY(b.motore->tabMov->GetTipoErroreRiga(senzaData) != TipoRiga::ErroreErrore);

    DoppiaBaseWindow window(b.cartella.get(), nullptr);
    QVERIFY(window.InfoBloccoRegistrazioni());
    QCOMPARE(b.motore->tabMov->GetTipoErroreRiga(senzaData), TipoRiga::ErroreErrore);
    bool allaRiga = false;
    for (const TipoMessaggio& m : b.messaggi.GetListaMessaggi())
        allaRiga = allaRiga || m.nrRiga == senzaData;
    QVERIFY(allaRiga);
    // Checking the rows must not leave the setting switched on: it is still off as the test set
    // it.
    QVERIFY(!b.motore->datiBaseConta.DataRegistrazioneObbligatoria);
    const QMap<QString, QString> righe
        = shownRows(qobject_cast<KDTabDati*>(b.cartella->GetTabDati(1000)));
    // The error doesn't stop the command, the lock table is still produced.
    QVERIFY(righe.contains(QStringLiteral("TransactionLockUsed")));
}

// The second column does two jobs: it is the date expected from the dialog, and when empty it
// means that the text has to be refused.
void ContaBaseWindowLockTest::typedDatesAreReadWholeOrRefused_data()
{
    QTest::addColumn<QString>("typed");
    // Empty: refused with "Invalid date".
    QTest::addColumn<QString>("read");
    QTest::newRow("regional form") << "31.01.26"
                                   << "20260131";
    QTest::newRow("four-digit year") << "31.01.2026"
                                     << "20260131";
    QTest::newRow("letters as separators") << "31x12x2023"
                                           << "";
    QTest::newRow("year first") << "2023-12-31"
                                << "";
    QTest::newRow("letter after the digits") << "31122023x"
                                             << "";
    QTest::newRow("a fourth part") << "3.1.12.2023"
                                   << "";
    // The form is right but the day doesn't exist, so reading the parts isn't enough; the date has
    // to be checked against the calendar.
    QTest::newRow("no such day") << "31.02.2026"
                                 << "";
}

// The dates typed in the Lock and Unlock dialogs are the days written, or
// refused: never a day the text was completed to.
void ContaBaseWindowLockTest::typedDatesAreReadWholeOrRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, read);
    // Set before the dialogs are created, so they work with the Swiss form, day first and points
    // between the parts.
    const RegionalSetup swiss(QStringLiteral("de_CH"));
    // Both dialogs start from a valid date. When a text is refused, Data() has to be empty and
    // must not fall back to this one.
    DlgBloccoConta lock(QStringLiteral("20261231"), nullptr);
    DlgSbloccoConta unlock(QStringLiteral("20261231"), false, {}, nullptr);
    // Both dialogs get the same text and the same checks, so they can't drift apart in what they
    // accept.
    for (QDialog* dialog : { static_cast<QDialog*>(&lock), static_cast<QDialog*>(&unlock) }) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("data"));
        QVERIFY(edit);
        edit->setText(typed);
        dialog->show();
        dialog->accept();
        // A dialog that was never accepted has the result Rejected, so a refused accept() can be
        // recognised here without a handler.
        QCOMPARE(
            dialog->result(), read.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted));
    }
    QCOMPARE(lock.Data(), read);
    QCOMPARE(unlock.Data(), read);
    const QString error = read.isEmpty() ? QStringLiteral("Invalid date") : QString();
    QCOMPARE(lock.Errore(), error);
    QCOMPARE(unlock.Errore(), error);
}

KIVARA_REGISTER_TEST(ContaBaseWindowLockTest)
#include "tst_contabasewindow_blocco.moc"
