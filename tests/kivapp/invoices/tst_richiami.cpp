#include "base/tables/kdtabdati.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/invoices/richiami.h"
#include "kivapp/invoices/richiami_parametri.h"
#include "tests/kivapp/invoices/invoicebooks.h"

#include <QTest>

namespace {

using JT = JournalTransactions;

// An invoice row of the customer table: account, invoice and the fields the
// reminder number reads.
TipoRiga invoiceRow(const QString& conto, const QString& fattura, const QString& saldo = "100",
    const QString& giorni = "10", const QString& stato = QString(),
    const QString& ultimo = QString(), const QString& dataUltimo = QString())
{
    TipoRiga r;
    for (const auto& campo : { qMakePair(int(JT::JAccount), conto), qMakePair(1031, fattura),
             qMakePair(int(JT::JBalanceAccountCurrency), saldo),
             qMakePair(int(JT::JInvoiceDaysPastDue), giorni),
             qMakePair(int(JT::JInvoiceStatus), stato),
             qMakePair(int(JT::JInvoiceLastReminder), ultimo),
             qMakePair(int(JT::JInvoiceLastReminderDate), dataUltimo) })
        if (!campo.second.isEmpty())
            r.CampoDatiSet(campo.first, campo.second);
    return r;
}

} // namespace

// The reminder due for each invoice and the reminder transactions posted
// into a double-entry book.
class RichiamiTest : public QObject
{
    Q_OBJECT

private slots:
    void reminderNumber_data();
    void reminderNumber();
    void reminderTransactionsAreOneUndoStep();
    void incomeExpenseBooksPostNothing();
};

void RichiamiTest::reminderNumber_data()
{
    QTest::addColumn<QString>("riferimento");
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<QString>("giorni");
    QTest::addColumn<QString>("stato");
    QTest::addColumn<QString>("ultimo");
    QTest::addColumn<QString>("dataUltimo");
    QTest::addColumn<int>("numero");

    QTest::newRow("one day overdue") << "20200601"
                                     << "100"
                                     << "1"
                                     << ""
                                     << ""
                                     << "" << 1;
    QTest::newRow("second term not passed") << "20200331"
                                            << "100"
                                            << "60"
                                            << ""
                                            << "1"
                                            << "20200301" << 0;
    QTest::newRow("second term passed") << "20200401"
                                        << "100"
                                        << "60"
                                        << ""
                                        << "1"
                                        << "20200301" << 2;
    QTest::newRow("third stays third") << "20200601"
                                       << "100"
                                       << "90"
                                       << ""
                                       << "3"
                                       << "20200101" << 3;
    QTest::newRow("opening balance") << "20200601"
                                     << "100"
                                     << "90"
                                     << "openBalance"
                                     << ""
                                     << "" << 0;
    QTest::newRow("zero balance repeats the last") << "20200601"
                                                   << ""
                                                   << "90"
                                                   << ""
                                                   << "2"
                                                   << "20200101" << 2;
    QTest::newRow("not overdue repeats the last") << "20200601"
                                                  << "100"
                                                  << "0"
                                                  << ""
                                                  << "1"
                                                  << "20200101" << 1;
    QTest::newRow("damaged reminder date") << "20200601"
                                           << "100"
                                           << "10"
                                           << ""
                                           << "1"
                                           << "2020xx" << 0;
    QTest::newRow("huge days past due") << "20200601"
                                        << "100"
                                        << "99999999"
                                        << ""
                                        << ""
                                        << "" << 1;
}

void RichiamiTest::reminderNumber()
{
    QFETCH(QString, riferimento);
    QFETCH(QString, saldo);
    QFETCH(QString, giorni);
    QFETCH(QString, stato);
    QFETCH(QString, ultimo);
    QFETCH(QString, dataUltimo);
    QFETCH(int, numero);
    InvoiceBooks b;
    QVERIFY(b.valido());
    Richiami_Parametri parametri;
    Richiami richiami(b.motore, b.motore->datiBaseConta.Clienti, parametri);
    richiami.clientiFornitori.journal.referenceDate = riferimento;
    QCOMPARE(richiami.GetNuovoNumeroRichiamo(
                 invoiceRow("1100", "7", saldo, giorni, stato, ultimo, dataUltimo)),
        numero);
}

void RichiamiTest::reminderTransactionsAreOneUndoStep()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    b.riga("20200105", "Invoice 7", "7", "1100", "3000", "250");
    b.riga("20200110", "Invoice 8", "8", "110", "3000", "100");
    b.recalc();
    b.cartella->GetStoriaUndo().SetNrMaxUndo(100);
    Richiami_Parametri parametri;
    Richiami richiami(b.motore, b.motore->datiBaseConta.Clienti, parametri);
    // Nothing collected: nothing posted, no undo step.
    const int passi = b.cartella->GetStoriaUndo().GetUndoCount();
    QVERIFY(richiami.CreaRegistrazioniRichiami());
    QCOMPARE(b.cartella->GetStoriaUndo().GetUndoCount(), passi);

    richiami.AggiungiRegistrazioneRichiami(invoiceRow("1100", "7"), 1);
    richiami.AggiungiRegistrazioneRichiami(invoiceRow(".200", "8"), 2);
    richiami.AggiungiRegistrazioneRichiami(invoiceRow(";X", "9"), 3);
    richiami.AggiungiRegistrazioneRichiami(invoiceRow("1100", "10"), 0);
    QCOMPARE(richiami.righeRichiami.count(), 3);
    KDTabDati* movimenti = b.motore->tabMov;
    QCOMPARE(movimenti->GetNrRighe(), 2);
    QVERIFY(richiami.CreaRegistrazioniRichiami());
    QCOMPARE(movimenti->GetNrRighe(), 5);
    // Dated at the accounting's end, earlier than today.
    const QStringList atteso[] = {
        { "20201231", "7", "1. Richiamo", "16.1", "1100", "", "" },
        { "20201231", "8", "2. Richiamo", "16.2", "", "200", "" },
        { "20201231", "9", "3. Richiamo", "16.3", "", "", "X" },
    };
    for (int i = 0; i < 3; ++i) {
        QStringList letto;
        for (const int ncd : { 1010, 1031, 1012, 1030, 1350, 1020, 1022 })
            letto << b.cella(movimenti, 2 + i, ncd);
        QCOMPARE(letto, atteso[i]);
    }
    QCOMPARE(b.cartella->GetStoriaUndo().GetUndoCount(), passi + 1);
    QCOMPARE(b.cartella->GetStoriaUndo().GetStringUndo(),
        QStringLiteral("Payment reminder transactions"));
    QVERIFY(b.cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(movimenti->GetNrRighe(), 2);

    // An empty transactions table takes nothing.
    LibroContabile::svuota(movimenti);
    QVERIFY(!richiami.CreaRegistrazioniRichiami());
    QCOMPARE(movimenti->GetNrRighe(), 0);
}

void RichiamiTest::incomeExpenseBooksPostNothing()
{
    JournalBooks b(JournalBooks::opzioniEntrateUscite());
    QVERIFY(b.valido());
    Richiami_Parametri parametri;
    Richiami richiami(b.motore, b.motore->datiBaseConta.Clienti, parametri);
    richiami.AggiungiRegistrazioneRichiami(invoiceRow("1100", "7"), 1);
    QCOMPARE(richiami.righeRichiami.count(), 0);
    QVERIFY(!richiami.CreaRegistrazioniRichiami());
}

KIVARA_REGISTER_TEST(RichiamiTest)
#include "tst_richiami.moc"
