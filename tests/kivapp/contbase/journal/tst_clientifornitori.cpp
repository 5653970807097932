/*
 * Checks the customer and supplier ledger against small double-entry books built in memory. A test
 * posts its rows, recalculates the book and then runs the ledger through ClientiFornitori or, one
 * step lower, through ClientiFornitoriGiornale, whose journal rows carry the invoice data that the
 * tests compare as text. Recalculation has to come after the last posting or changed opening, and
 * settings such as the reference date or the group have to be in place before the ledger runs.
 * LedgerBooks supplies the shared postings, while tests that need other amounts start from the
 * empty InvoiceBooks. A few tests work without a book, on hand-made rows or a null engine.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/clientifornitori.h"
#include "kivapp/contbase/journal/clientifornitorigiornale.h"
#include "kivapp/contbase/journal/journalbaseselection.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "tests/kivapp/invoices/invoicebooks.h"
#include "tests/support/managerfixture.h"

#include <QTest>

namespace {

using JT = JournalTransactions;

// Customer invoices 101 (250, paid 100), 102 (100, paid in full), 23 of
// 1100 and the credit note 023 of 110, and supplier invoice 501.
struct LedgerBooks : InvoiceBooks
{
    // Posts the shared rows. The arguments of riga are date, description, invoice number, debit
    // account, credit account and amount, so an invoice debits 1100 and its payment credits it.
    LedgerBooks()
    {
        // Without an engine nothing can be posted. The constructor cannot fail a test itself, so
        // it returns and leaves that to the valido() check the tests make first.
        if (!motore)
            return;
        riga("20200105", "Invoice 101", "101", "1100", "3000", "250");
        riga("20200110", "Invoice 102", "102", "1100", "3000", "100");
        // The returned row number is kept because paidInvoicesAndPaymentDates later writes a
        // payment date into this very row.
        pagamento101 = riga("20200201", "Payment 101", "101", "1020", "1100", "100");
        riga("20200205", "Payment 102", "102", "1020", "1100", "100");
        riga("20200206", "Invoice 23", "23", "1100", "3000", "100");
        // The credit note has the same amount as invoice 23 and a number that differs by the
        // leading zero only. If numbers were compared as integers, or the account ignored, the two
        // would cancel out and both would vanish from the open invoices.
        riga("20200207", "Credit note 023", "023", "3000", "110", "100");
        riga("20200210", "Supplier invoice 501", "501", "4000", "2000", "80");
        recalc();
    }
    // Row of payment 101 in the transactions table; it stays -1 when the book has no engine.
    int pagamento101 = -1;
};

// One line per row: invoice, account, balance, description.
QStringList listed(const RigaList& righe)
{
    // Column 1031 is the invoice number and 1012 the description. An account's total row has
    // neither, so it comes out as "|1100|250.00|", which is how the expected lists tell totals
    // from invoices.
    QStringList out;
    for (const auto& r : righe.listaRighe)
        out << QStringList { r->CampoDatiGetString(1031), r->CampoDatiGetString(JT::JAccount),
            r->CampoDatiGetString(JT::JBalance), r->CampoDatiGetString(1012) }
                   .join(QLatin1Char('|'));
    return out;
}

// The side's journal rows of an invoice number.
QList<TipoRiga> rowsOf(const RigaList& righe, const QString& fattura)
{
    // The rows are copied, so a result stays usable after the journal is run again. Numbers are
    // compared as exact text: "23" does not find "023". Opening rows are found with "openBalance",
    // the text they carry in place of a number.
    QList<TipoRiga> out;
    for (const auto& r : righe.listaRighe)
        if (r->CampoDatiGetString(1031) == fattura)
            out << *r;
    return out;
}

} // namespace

// The customer and supplier ledger on a real double-entry book: open
// invoices, the invoice map, settlements and the invoice columns.
class ClientiFornitoriTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs these private slots as tests. A slot whose name ends in _data is not a test: it
    // supplies the rows for the slot of the same name, which then runs once for each row.
    void openInvoicesPerSide();
    void invoiceMapHoldsEveryInvoice();
    void invoiceMapKeepsEachAccountsOwnBalance();
    void paidInvoicesAndPaymentDates();
    void openingsOfTheOldestYearStay_data();
    void openingsOfTheOldestYearStay();
    void previousYearFileThatCannotBeOpenedIsReported_data();
    void previousYearFileThatCannotBeOpenedIsReported();
    void openingBalanceSettlesInvoices_data();
    void openingBalanceSettlesInvoices();
    void groupIsMatchedWhole_data();
    void groupIsMatchedWhole();
    void dueDatesAndAgeing();
    void balanceMismatchAsksForRecheck();
    void lastReminderOfEachInvoice();
    void reversalAndCarryForwardRows_data();
    void reversalAndCarryForwardRows();
    void totalLevel_data();
    void totalLevel();
    void noEngineGivesNothing();
    void bothSidesInOneJournal();
    void bothSidesTakeTheMostPreviousYears();
};

void ClientiFornitoriTest::openInvoicesPerSide()
{
    // Invoice 101 is left with 250 - 100 = 150, and with the 100 of invoice 23 account 1100 totals
    // 250. Balances are debit minus credit, so what is owed to the supplier shows as -80.
    LedgerBooks b;
    QVERIFY(b.valido());
    ClientiFornitori clienti(b.motore, b.motore->datiBaseConta.Clienti);
    // Invoice 102 is paid; 23 of 1100 and 023 of 110 are two invoices,
    // not one that adds up to zero.
    QCOMPARE(listed(clienti.GetRigaListOpenInvoices()),
        (QStringList { "023|110|-100.00|Credit note 023", "|110|-100.00|",
            "101|1100|150.00|Invoice 101", "23|1100|100.00|Invoice 23", "|1100|250.00|" }));
    // Asked only after the list was fetched: the test never calls EseguiGiornale, so the list call
    // is what builds the journal.
    QVERIFY(clienti.journalComplete());
    ClientiFornitori fornitori(b.motore, b.motore->datiBaseConta.Fornitori);
    QCOMPARE(listed(fornitori.GetRigaListOpenInvoices()),
        (QStringList { "501|2000|-80.00|Supplier invoice 501", "|2000|-80.00|" }));
}

void ClientiFornitoriTest::invoiceMapHoldsEveryInvoice()
{
    LedgerBooks b;
    QVERIFY(b.valido());
    ClientiFornitori clienti(b.motore, b.motore->datiBaseConta.Clienti);
    // The map is keyed by account and invoice number together. Its value is a pair of the invoice
    // date and the balance still open.
    const auto mappa = clienti.GetMapFatture();
    using Valore = std::pair<QString, QString>;
    const auto key = &JournalBaseSelection::GetInvoiceKey;
    // Four customer invoices give four entries: payments share the entry of their invoice, and
    // supplier invoice 501 belongs to the other side.
    QCOMPARE(int(mappa.size()), 4);
    QCOMPARE(mappa.at(key("1100", "101")), Valore("20200105", "150.00"));
    // A fully paid invoice stays in the map, but with an empty balance and not "0.00". Code that
    // reads the map has to take empty text as nothing due.
    QCOMPARE(mappa.at(key("1100", "102")), Valore("20200110", QString()));
    QCOMPARE(mappa.at(key("1100", "23")), Valore("20200206", "100.00"));
    QCOMPARE(mappa.at(key("110", "023")), Valore("20200207", "-100.00"));
}

// Two customers with invoices of the same number: each one's balance is
// its own, not a running balance mixed with the other's amounts (the
// reminders and the transaction rows show it as the amount due).
void ClientiFornitoriTest::invoiceMapKeepsEachAccountsOwnBalance()
{
    LedgerBooks b;
    QVERIFY(b.valido());
    // Number 7 is used by both customers and only 110 pays. A balance run over the number alone
    // would go 200, 250, 200 and leave 110 with 200 due, although it owes nothing.
    b.riga("20200301", "Invoice 7 to 1100", "7", "1100", "3000", "200");
    b.riga("20200302", "Invoice 7 to 110", "7", "110", "3000", "50");
    b.riga("20200303", "Payment 7 of 110", "7", "1020", "110", "50");
    // Number 8 is posted in the opposite account order, so that neither order can hide a mix-up: a
    // shared running balance would end at 100 for 1100 and not at 60.
    b.riga("20200304", "Invoice 8 to 110", "8", "110", "3000", "40");
    b.riga("20200305", "Invoice 8 to 1100", "8", "1100", "3000", "60");
    b.recalc();
    ClientiFornitori clienti(b.motore, b.motore->datiBaseConta.Clienti);
    const auto mappa = clienti.GetMapFatture();
    using Valore = std::pair<QString, QString>;
    const auto key = &JournalBaseSelection::GetInvoiceKey;
    QCOMPARE(mappa.at(key("1100", "7")), Valore("20200301", "200.00"));
    QCOMPARE(mappa.at(key("110", "7")), Valore("20200302", QString()));
    QCOMPARE(mappa.at(key("110", "8")), Valore("20200304", "40.00"));
    QCOMPARE(mappa.at(key("1100", "8")), Valore("20200305", "60.00"));
}

void ClientiFornitoriTest::paidInvoicesAndPaymentDates()
{
    LedgerBooks b;
    QVERIFY(b.valido());
    ClientiFornitoriGiornale giornale(b.motore);
    const ClientiFornitori_Parametri& clienti = b.motore->datiBaseConta.Clienti;
    // Esegui marks the rows with side, status and dates; GetTransactions then picks the rows of
    // the side from that journal, so it has to come second.
    QVERIFY(giornale.Esegui(clienti, true));
    RigaList righe = giornale.GetTransactions(clienti, false);
    // Only the customer account's lines: never the sales or bank lines.
    for (const auto& r : righe.listaRighe) {
        QVERIFY(QStringList({ "1100", "110" }).contains(r->CampoDatiGetString(JT::JAccount)));
        QCOMPARE(r->CampoDatiGetString(JT::JInvoiceRowCustomerSupplier), QStringLiteral("1"));
    }
    // Invoice 102 has two customer rows, the invoice and its payment. Both carry the status and
    // the date of the payment that settled it, so either row can answer for the whole invoice.
    const QList<TipoRiga> pagata = rowsOf(righe, "102");
    QCOMPARE(pagata.size(), 2);
    for (const TipoRiga& r : pagata) {
        QCOMPARE(r.CampoDatiGetString(JT::JInvoiceStatus), QStringLiteral("paidInvoice"));
        QCOMPARE(r.CampoDatiGetString(JT::JInvoicePaymentDate), QStringLiteral("20200205"));
    }
    // Invoice 101 still has 150 open. A part payment alone gives it neither a status nor a payment
    // date.
    for (const TipoRiga& r : rowsOf(righe, "101")) {
        QVERIFY(r.CampoDatiGetString(JT::JInvoiceStatus).isEmpty());
        QVERIFY(r.CampoDatiGetString(JT::JInvoicePaymentDate).isEmpty());
    }

    // An entered payment date marks the invoice, paid or not.
    QString dataPagamento = QStringLiteral("20200203");
    // Column 1017 is filled on the payment's row only, yet the loop below expects the date on the
    // invoice's row as well.
    b.motore->tabMov->CampoDatiSet(b.pagamento101, 1017, dataPagamento);
    b.recalc();
    // The rows fetched above are from the earlier run, so the journal has to be run and read again
    // to see the entered date.
    QVERIFY(giornale.Esegui(clienti, true));
    righe = giornale.GetTransactions(clienti, false);
    // The status stays empty because 150 is still open: the entered date says when something was
    // paid, not that the invoice is settled.
    for (const TipoRiga& r : rowsOf(righe, "101")) {
        QVERIFY(r.CampoDatiGetString(JT::JInvoiceStatus).isEmpty());
        QCOMPARE(r.CampoDatiGetString(JT::JInvoicePaymentDate), QStringLiteral("20200203"));
    }
}

void ClientiFornitoriTest::openingsOfTheOldestYearStay_data()
{
    // Decides includiAnnoPrecedente, and with it whether the rows of the file written for 2019
    // enter the journal.
    QTest::addColumn<bool>("conAnniPrecedenti");
    // Origin file and status of each opening row of the customer.
    QTest::addColumn<QStringList>("aperture");
    // With the previous year, the current year's opening is cancelled and
    // reversed; the previous year's stays.
    QTest::newRow("previous year included")
        << true << QStringList { "P1|1|openBalance", "C|1|canceledRow", "C|21|canceledRow" };
    // With one year in the journal there is nothing to cancel: the opening of the current file "C"
    // keeps its status and gets no reversal row of type 21.
    QTest::newRow("current year only") << false << QStringList { "C|1|openBalance" };
}

void ClientiFornitoriTest::openingsOfTheOldestYearStay()
{
    QFETCH(bool, conAnniPrecedenti);
    QFETCH(QStringList, aperture);
    cartmgrtest::ManagerFixture fx;
    // Path of the previous year's file; it is written by the first book and named in the second.
    const QString precedente = fx.doc(QStringLiteral("y2019.ac2"));
    {
        // The 2019 book lives in a block of its own, so it is destroyed before the current year's
        // book is created and only its file remains.
        InvoiceBooks b;
        QVERIFY(b.valido());
        // The accounting period has to be moved to 2019 before the recalculation and the save, so
        // that the file really holds the year before the other book's.
        b.motore->datiBaseConta.DataInizio = QStringLiteral("20190101");
        b.motore->datiBaseConta.DataFine = QStringLiteral("20191231");
        QString saldo = QStringLiteral("300");
        b.motore->tabConti->CampoDatiSet(b.cliente, 1024, saldo);
        b.recalc();
        b.cartella->SysKey_SetSysKeyConValoriVariabili();
        QVERIFY(writeDocumentFile(*b.cartella, precedente));
    }
    InvoiceBooks b;
    QVERIFY(b.valido());
    // The link to the previous year is only a file name; the flag set below decides whether it is
    // followed.
    b.motore->datiBaseConta.NomeFileAnnoPrecedente = precedente;
    // The two openings differ, 300 in the file and 500 here. The expected texts hold origin,
    // operation type and status but no amount, so these values only have to be non-zero to produce
    // opening rows.
    QString saldo = QStringLiteral("500");
    b.motore->tabConti->CampoDatiSet(b.cliente, 1024, saldo);
    b.recalc();
    ClientiFornitori_Parametri& clienti = b.motore->datiBaseConta.Clienti;
    // clienti refers to the engine's own parameters, so the flag changes the book's setting and
    // not a copy.
    clienti.journalParam.includiAnnoPrecedente = conAnniPrecedenti;
    ClientiFornitoriGiornale giornale(b.motore);
    QVERIFY(giornale.Esegui(clienti, true));
    QStringList trovate;
    // The order of the rows is part of the check: previous year's opening first, then the current
    // opening, then its reversal.
    for (const TipoRiga& r : rowsOf(giornale.GetTransactions(clienti, false), "openBalance"))
        trovate << QStringList { r.CampoDatiGetString(JT::JOriginFile),
            r.CampoDatiGetString(JT::JOperationType), r.CampoDatiGetString(JT::JInvoiceStatus) }
                       .join(QLatin1Char('|'));
    QCOMPARE(trovate, aperture);
}

void ClientiFornitoriTest::previousYearFileThatCannotBeOpenedIsReported_data()
{
    // The name is empty when the book names no previous year; avvisi is the number of warnings
    // expected.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("avvisi");
    QTest::newRow("missing file") << "missing.ac2" << 1;
    // Asking for the previous year while none is named is no error, since a first year has no
    // predecessor. It must stay silent.
    QTest::newRow("none named") << QString() << 0;
}

void ClientiFornitoriTest::previousYearFileThatCannotBeOpenedIsReported()
{
    QFETCH(QString, nome);
    QFETCH(int, avvisi);
    cartmgrtest::ManagerFixture fx;
    InvoiceBooks b;
    QVERIFY(b.valido());
    // An empty name has to stay empty: joined with the fixture's folder it could turn into a path
    // and the case would test something else.
    b.motore->datiBaseConta.NomeFileAnnoPrecedente = nome.isEmpty() ? nome : fx.doc(nome);
    QString saldo = QStringLiteral("500");
    b.motore->tabConti->CampoDatiSet(b.cliente, 1024, saldo);
    b.recalc();
    ClientiFornitori_Parametri& clienti = b.motore->datiBaseConta.Clienti;
    clienti.journalParam.includiAnnoPrecedente = true;
    ClientiFornitoriGiornale giornale(b.motore);
    // Cleared after the recalculation and right before the run, so that only messages raised by
    // Esegui are counted.
    b.messaggi.ClearList();
    QVERIFY(giornale.Esegui(clienti, true));
    // Counts the warnings by their exact text. A warning given twice fails the test just as a
    // missing one does.
    int trovati = 0;
    for (const TipoMessaggio& m : b.messaggi.GetListaMessaggi())
        trovati += m.testo == QLatin1String("Previous year file not available or not valid");
    QCOMPARE(trovati, avvisi);
    // Without that year the current opening stays the opening balance.
    const QList<TipoRiga> aperture
        = rowsOf(giornale.GetTransactions(clienti, false), "openBalance");
    // One row only: the failed file must not lead to the reversal that an included previous year
    // brings, or the customer's opening would be lost from the balance.
    QCOMPARE(aperture.size(), 1);
    QCOMPARE(
        aperture.first().CampoDatiGetString(JT::JInvoiceStatus), QStringLiteral("openBalance"));
}

void ClientiFornitoriTest::openingBalanceSettlesInvoices_data()
{
    // With payment B the credits reach -600 - 400 = -1000, exactly the opening. Without it 400 of
    // the opening remains.
    QTest::addColumn<bool>("conB");
    QTest::addColumn<QStringList>("aperte");
    // 1000 opening: A -600 and B -400 settle it; the new invoice C stays.
    QTest::newRow("settled") << true << QStringList { "C|1100|500.00|Invoice C" };
    // A alone does not reach the opening: nothing is settled.
    QTest::newRow("not reached") << false
                                 << QStringList { "A|1100|-600.00|Payment A",
                                        "C|1100|500.00|Invoice C" };
}

void ClientiFornitoriTest::openingBalanceSettlesInvoices()
{
    QFETCH(bool, conB);
    QFETCH(QStringList, aperte);
    InvoiceBooks b;
    QVERIFY(b.valido());
    QString saldoIniziale = QStringLiteral("1000");
    b.motore->tabConti->CampoDatiSet(b.cliente, 1024, saldoIniziale);
    // A and B are payments whose numbers match no invoice of this year. They leave credit balances
    // of their own, which is what can be set against the opening.
    b.riga("20200110", "Payment A", "A", "1020", "1100", "600");
    b.riga("20200115", "Invoice C", "C", "1100", "3000", "500");
    if (conB)
        b.riga("20200120", "Payment B", "B", "1020", "1100", "400");
    // Both the opening and the postings are in place here; the ledger below works on the
    // recalculated book.
    b.recalc();
    ClientiFornitori clienti(b.motore, b.motore->datiBaseConta.Clienti);
    QStringList fatture = listed(clienti.GetRigaListOpenInvoices());
    // The account's total row closes the list.
    QVERIFY(!fatture.isEmpty());
    // Only the invoice rows are compared. The check above keeps removeLast from running on an
    // empty list.
    fatture.removeLast();
    QCOMPARE(fatture, aperte);

    // Reads the journal that the list call has already filled inside clienti, so this cannot move
    // above it.
    RigaList righe = clienti.journal.GetTransactions(b.motore->datiBaseConta.Clienti, false);
    const QList<TipoRiga> apertura = rowsOf(righe, "openBalance");
    QVERIFY(!apertura.isEmpty());
    // A settled opening is marked as cancelled, not removed, so the journal still shows where the
    // amount went.
    QCOMPARE(apertura.first().CampoDatiGetString(JT::JInvoiceStatus),
        conB ? QStringLiteral("canceledRow") : QStringLiteral("openBalance"));
    if (conB) {
        // Each settled row has a reversal on the first day of the year.
        const QList<TipoRiga> a = rowsOf(righe, "A");
        // The payment and its reversal. The size is checked first because at(1) needs a second
        // row.
        QCOMPARE(a.size(), 2);
        QCOMPARE(a.at(1).CampoDatiGetString(JT::JInvoiceStatus), QStringLiteral("paidOpening"));
        QCOMPARE(a.at(1).CampoDatiGetString(1010), QStringLiteral("20200101"));
        // The payment stands at -600, so the reversal is +600 and the two rows together leave
        // nothing open for A.
        QCOMPARE(a.at(1).CampoDatiGetString(JT::JAmount), QStringLiteral("600.00"));
    }
}

void ClientiFornitoriTest::groupIsMatchedWhole_data()
{
    QTest::addColumn<QString>("gruppo");
    QTest::addColumn<QStringList>("conti");
    // CUST holds both accounts, and they come sorted as text: "110" before "1100".
    QTest::newRow("group") << "CUST" << QStringList { "110", "1100" };
    // Part of a group's id is no group.
    QTest::newRow("part of the id") << "CUS" << QStringList {};
    // The group setting also takes the id of a single account. It too is matched whole, so 1100
    // does not bring in 110.
    QTest::newRow("one account") << "1100" << QStringList { "1100" };
}

void ClientiFornitoriTest::groupIsMatchedWhole()
{
    QFETCH(QString, gruppo);
    QFETCH(QStringList, conti);
    LedgerBooks b;
    QVERIFY(b.valido());
    // Set before the ledger is built from these parameters.
    b.motore->datiBaseConta.Clienti.csGruppo = gruppo;
    ClientiFornitori clienti(b.motore, b.motore->datiBaseConta.Clienti);
    QStringList trovati;
    // Only total rows have no invoice number, as the postings of LedgerBooks all carry one.
    // Collecting their accounts therefore gives each account the group covers once.
    for (const auto& r : clienti.GetRigaListOpenInvoices().listaRighe)
        if (r->CampoDatiGetString(1031).isEmpty())
            trovati << r->CampoDatiGetString(JT::JAccount);
    QCOMPARE(trovati, conti);
}

void ClientiFornitoriTest::dueDatesAndAgeing()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    // Column 1015 gives a document date earlier than the posting date. The due date counts from
    // it: 28 February 2020 plus 30 days is 29 March, while the posting date would give 31 March.
    b.riga("20200301", "Invoice 7", "7", "1100", "3000", "90", { { 1015, "20200228" } });
    // Column 1016 is an entered due date and replaces the computed one, which would be 9 April.
    b.riga("20200310", "Invoice 8", "8", "1100", "3000", "10", { { 1016, "20200501" } });
    b.recalc();
    ClientiFornitoriGiornale giornale(b.motore);
    // Has to be set before Esegui, which works out the days past due and the period from it. A
    // fixed date also keeps the test independent of the day it runs.
    giornale.referenceDate = QStringLiteral("20200501");
    const ClientiFornitori_Parametri& clienti = b.motore->datiBaseConta.Clienti;
    QVERIFY(giornale.Esegui(clienti, true));
    int viste = 0;
    // Reads the whole journal and not GetTransactions, which returns only the rows of the customer
    // accounts and would leave out the sales lines.
    for (const auto& r : giornale.journal->lines.listaRighe) {
        const QString fattura = r->CampoDatiGetString(1031);
        if (fattura == QLatin1String("7")) {
            // The sales line too, found through its contra account.
            ++viste;
            QCOMPARE(r->CampoDatiGetString(JT::JInvoiceIssueDate), QStringLiteral("20200228"));
            QCOMPARE(r->CampoDatiGetString(JT::JInvoiceDueDate), QStringLiteral("20200329"));
            QCOMPARE(r->CampoDatiGetString(JT::JInvoiceExpectedDate), QStringLiteral("20200329"));
            // From 29 March to 1 May are 33 days, which falls in the 31-60 period.
            QCOMPARE(r->CampoDatiGetString(JT::JInvoiceDaysPastDue), QStringLiteral("33"));
            QCOMPARE(r->CampoDatiGetString(JT::JInvoiceDuePeriod), QStringLiteral("2_31-60"));
            // On the sales line this is still the customer account 1100, not the line's own
            // account 3000.
            QCOMPARE(r->CampoDatiGetString(JT::JInvoiceAccountId), QStringLiteral("1100"));
            QCOMPARE(r->CampoDatiGetString(JT::JInvoiceDocType), QStringLiteral("10"));
        } else if (fattura == QLatin1String("8")) {
            // Due on the reference day: not past due.
            ++viste;
            QCOMPARE(r->CampoDatiGetString(JT::JInvoiceDueDate), QStringLiteral("20200501"));
            QVERIFY(r->CampoDatiGetString(JT::JInvoiceDaysPastDue).isEmpty());
            QCOMPARE(r->CampoDatiGetString(JT::JInvoiceDuePeriod), QStringLiteral("4_Current"));
        }
    }
    // Two invoices with two lines each. Without this count the loop would also pass if it met none
    // of them.
    QCOMPARE(viste, 4);
}

void ClientiFornitoriTest::balanceMismatchAsksForRecheck()
{
    LedgerBooks b;
    QVERIFY(b.valido());
    ClientiFornitori clienti(b.motore, b.motore->datiBaseConta.Clienti);
    QVERIFY(clienti.EseguiGiornale());
    // The starting point: stored and posted balances agree, so neither the flag nor a message may
    // be there yet. Otherwise the checks after the change would prove nothing.
    QVERIFY(!b.motore->datiBaseConta.DeveRicalcolareTutto);
    QVERIFY(b.messaggiDi(b.motore->tabConti, b.cliente).isEmpty());

    // A stored balance that the postings do not give.
    QString sbagliato = QStringLiteral("1.00");
    // Column 1025 is the account's stored balance; the postings give 250.00. The book is not
    // recalculated afterwards, because the wrong value has to be there when the ledger runs.
    b.motore->tabConti->CampoDatiSet(b.cliente, 1025, sbagliato);
    b.motore->ChangeNotifyAfterCommand(true);
    QVERIFY(clienti.EseguiGiornale());
    QVERIFY(b.motore->datiBaseConta.DeveRicalcolareTutto);
    const QList<TipoMessaggio> avvisi = b.messaggiDi(b.motore->tabConti, b.cliente);
    QCOMPARE(avvisi.size(), 1);
    // The message is tied to the row of the account concerned; its neighbour in the table stays
    // free of it.
    QVERIFY(b.messaggiDi(b.motore->tabConti, b.cliente + 1).isEmpty());
}

void ClientiFornitoriTest::lastReminderOfEachInvoice()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    // Reminders are ordinary rows on the invoice number. The part of the type in column 1030 after
    // "16." is the reminder's level.
    b.riga("20200301", "Invoice 9", "9", "1100", "3000", "100");
    b.riga("20200505", "Reminder 1", "9", "1100", "3000", "5", { { 1030, "16.1" } });
    b.riga("20200603", "Reminder 2", "9", "1100", "3000", "5", { { 1030, "16.2" } });
    // Type 16 alone names no level; 16.A is passed by any numbered level.
    b.riga("20200610", "Reminder", "9", "1100", "3000", "5", { { 1030, "16" } });
    b.riga("20200301", "Invoice 10", "10", "1100", "3000", "50");
    // The only reminder of invoice 10, so its level A is reported as it is.
    b.riga("20200402", "Reminder A", "10", "1100", "3000", "5", { { 1030, "16.A" } });
    b.recalc();
    ClientiFornitoriGiornale giornale(b.motore);
    const ClientiFornitori_Parametri& clienti = b.motore->datiBaseConta.Clienti;
    QVERIFY(giornale.Esegui(clienti, true));
    const RigaList righe = giornale.GetTransactions(clienti, false);
    const QList<TipoRiga> nove = rowsOf(righe, "9");
    QCOMPARE(nove.size(), 4);
    // The result is written to all four rows of the invoice. The plain reminder of 10 June is the
    // latest by date, yet it changes neither the level 2 nor its date of 3 June.
    for (const TipoRiga& r : nove) {
        QCOMPARE(r.CampoDatiGetString(JT::JInvoiceLastReminder), QStringLiteral("2"));
        QCOMPARE(r.CampoDatiGetString(JT::JInvoiceLastReminderDate), QStringLiteral("20200603"));
    }
    for (const TipoRiga& r : rowsOf(righe, "10"))
        QCOMPARE(r.CampoDatiGetString(JT::JInvoiceLastReminder), QStringLiteral("A"));
}

void ClientiFornitoriTest::reversalAndCarryForwardRows_data()
{
    // Chooses the method: true for CreateReversalTransaction, false for
    // CreateCarryForwardTransaction.
    QTest::addColumn<bool>("storno");
    QTest::addColumn<QString>("importo");
    QTest::addColumn<QString>("divisa");
    // Amount, debit, credit, amount in currency, its credit, status.
    QTest::addColumn<QStringList>("atteso");
    // A reversal flips the sign, so -150 becomes +150 and the amount moves from the credit to the
    // debit column.
    QTest::newRow("reversal of a credit")
        << true << "-150.00"
        << "-150.00" << QStringList { "150.00", "150.00", "", "150.00", "", "canceledRow" };
    // Empty amounts stay empty and do not turn into "0.00".
    QTest::newRow("reversal of nothing")
        << true << QString() << QString() << QStringList { "", "", "", "", "", "canceledRow" };
    // A carry forward keeps the sign: -20 stays -20, with 20.00 in the credit column.
    QTest::newRow("carry forward of a credit")
        << false << "-20.00"
        << "-20.00" << QStringList { "-20.00", "", "20.00", "-20.00", "20.00", "carryForward" };
    // The two amounts are handled apart: a remainder in the account's currency alone fills only
    // the currency columns.
    QTest::newRow("carry forward in currency only")
        << false << QString() << "-5.00"
        << QStringList { "", "", "", "-5.00", "5.00", "carryForward" };
}

void ClientiFornitoriTest::reversalAndCarryForwardRows()
{
    QFETCH(bool, storno);
    QFETCH(QString, importo);
    QFETCH(QString, divisa);
    QFETCH(QStringList, atteso);
    // Both methods work from the given row alone, so no engine is needed.
    const ClientiFornitoriGiornale giornale(nullptr);
    TipoRiga riga;
    riga.CampoDatiSet(1031, QStringLiteral("7"));
    riga.CampoDatiSet(JT::JAccount, QStringLiteral("1100"));
    riga.CampoDatiSet(JT::JAmount, importo);
    riga.CampoDatiSet(JT::JAmountAccountCurrency, divisa);
    // The credit column holds amounts without sign, so "-150.00" is stored there as "150.00". This
    // makes the source row consistent before it is turned round.
    if (importo.startsWith(QLatin1Char('-')))
        riga.CampoDatiSet(JT::JCreditAmount, importo.mid(1));
    // The carry forward takes the currency amount before the base amount. Swapping the two would
    // go unnoticed in the rows where they are equal; the currency-only row catches it.
    const TipoRiga nuova = storno
        ? giornale.CreateReversalTransaction(
            riga, QStringLiteral("x"), QStringLiteral("canceledRow"))
        : giornale.CreateCarryForwardTransaction(riga, divisa, importo, QStringLiteral("20200101"));
    const QStringList valori { nuova.CampoDatiGetString(JT::JAmount),
        nuova.CampoDatiGetString(JT::JDebitAmount), nuova.CampoDatiGetString(JT::JCreditAmount),
        nuova.CampoDatiGetString(JT::JAmountAccountCurrency),
        nuova.CampoDatiGetString(JT::JCreditAmountAccountCurrency),
        nuova.CampoDatiGetString(JT::JInvoiceStatus) };
    QCOMPARE(valori, atteso);
    // Both kinds of generated row have operation type 21, so only the status tells a reversal from
    // a carry forward.
    QCOMPARE(nuova.CampoDatiGetString(JT::JOperationType), QStringLiteral("21"));
    QCOMPARE(nuova.CampoDatiGetString(JT::JAccount), QStringLiteral("1100"));
    // A carried-forward remainder belongs to no invoice; a reversal to its row's.
    QCOMPARE(nuova.CampoDatiGetString(1031), storno ? QStringLiteral("7") : QString());
}

void ClientiFornitoriTest::totalLevel_data()
{
    QTest::addColumn<QString>("gruppo");
    QTest::addColumn<int>("livello");
    // A total row's group text nests from the inside out, and the first level counts: here 2,
    // although level 1 follows.
    QTest::newRow("invoice") << "_L2_F-17_L1_1000" << 2;
    QTest::newRow("account") << "_L1_1000" << 1;
    QTest::newRow("two digits") << "_L12_x" << 12;
    QTest::newRow("no level") << "_L_x" << -1;
    // The digits need a closing underscore; without it the level could be cut short, so the answer
    // is -1.
    QTest::newRow("no end") << "_L12" << -1;
    QTest::newRow("bare") << "_L" << -1;
    // Ordinary journal rows have no group text. Their -1 is what separates them from total rows.
    QTest::newRow("journal row") << "" << -1;
}

void ClientiFornitoriTest::totalLevel()
{
    QFETCH(QString, gruppo);
    QFETCH(int, livello);
    TipoRiga riga;
    // The level is read from the group column alone; the rest of the row may be empty.
    riga.CampoDatiSet(JT::JGroup, gruppo);
    QCOMPARE(ClientiFornitori::GetLivelloTotale(riga), livello);
}

void ClientiFornitoriTest::noEngineGivesNothing()
{
    const ClientiFornitori_Parametri parametri;
    // With a null engine the calls have to return empty results, so callers need no check of their
    // own before asking.
    ClientiFornitori vuoto(nullptr, parametri);
    QVERIFY(!vuoto.EseguiGiornale());
    QCOMPARE(vuoto.GetRigaListOpenInvoices().count(), 0);
    QVERIFY(vuoto.GetMapFatture().empty());
    QVERIFY(!vuoto.journalComplete());
}

namespace {

int rowsOfSide(const JournalTransactions& journal, const QString& side)
{
    // The comparison adds 1 for each match. Lines of accounts on neither side, such as bank and
    // sales, have an empty mark and are not counted.
    int n = 0;
    for (const auto& r : journal.lines.listaRighe)
        n += r->CampoDatiGetString(JT::JInvoiceRowCustomerSupplier) == side;
    return n;
}

} // namespace

void ClientiFornitoriTest::bothSidesInOneJournal()
{
    LedgerBooks b;
    QVERIFY(b.valido());
    ClientiFornitoriGiornale giornale(b.motore);
    // Unlike Esegui, which is given one side, EseguiNuovo marks customers and suppliers in a
    // single run.
    QVERIFY(giornale.EseguiNuovo());
    QVERIFY(giornale.journal);
    // Invoices 101 and 102 with their payments, 23 and 023: six customer
    // rows; the supplier invoice one.
    QCOMPARE(rowsOfSide(*giornale.journal, "1"), 6);
    QCOMPARE(rowsOfSide(*giornale.journal, "2"), 1);
    // The bank and sales lines of invoice 102 have no side mark and are skipped; only its customer
    // rows must show the status.
    for (const auto& r : giornale.journal->lines.listaRighe)
        if (r->CampoDatiGetString(1031) == QLatin1String("102")
            && !r->CampoDatiGetString(JT::JInvoiceRowCustomerSupplier).isEmpty())
            QCOMPARE(r->CampoDatiGetString(JT::JInvoiceStatus), QStringLiteral("paidInvoice"));

    // One group named for both sides is the customers'.
    b.motore->datiBaseConta.Fornitori.csGruppo = QStringLiteral("CUST");
    // Customers are still six and suppliers none: a row carries one mark, so the supplier side may
    // not overwrite it, and 2000 no longer belongs to a named group.
    QVERIFY(giornale.EseguiNuovo());
    QCOMPARE(rowsOfSide(*giornale.journal, "1"), 6);
    QCOMPARE(rowsOfSide(*giornale.journal, "2"), 0);

    // Without groups nothing is marked.
    b.motore->datiBaseConta.Clienti.csGruppo.clear();
    b.motore->datiBaseConta.Fornitori.csGruppo.clear();
    QVERIFY(giornale.EseguiNuovo());
    // Counts cannot be negative, so a sum of zero means that both are zero.
    QCOMPARE(rowsOfSide(*giornale.journal, "1") + rowsOfSide(*giornale.journal, "2"), 0);

    ClientiFornitoriGiornale senza(nullptr);
    QVERIFY(!senza.EseguiNuovo());
    QVERIFY(!senza.journal);
}

void ClientiFornitoriTest::bothSidesTakeTheMostPreviousYears()
{
    LedgerBooks b;
    QVERIFY(b.valido());
    auto& clienti = b.motore->datiBaseConta.Clienti;
    auto& fornitori = b.motore->datiBaseConta.Fornitori;
    // The sides disagree on purpose. The shared journal has to satisfy both, so it includes
    // previous years if one side asks and takes the larger limit, 3 and not 1.
    clienti.journalParam.includiAnnoPrecedente = false;
    clienti.journalParam.maxNrAnniPrecedenti = 1;
    fornitori.journalParam.includiAnnoPrecedente = true;
    fornitori.journalParam.maxNrAnniPrecedenti = 3;
    ClientiFornitoriGiornale giornale(b.motore);
    QVERIFY(giornale.EseguiNuovo());
    QVERIFY(giornale.journal->param.includiAnnoPrecedente);
    QCOMPARE(giornale.journal->param.maxNrAnniPrecedenti, 3);
    // The test sets neither option: a journal without transactions or openings could not give
    // balances, so the run itself must have them on.
    QVERIFY(giornale.journal->param.addTransactions && giornale.journal->param.addOpeningAmounts);

    // A side without group asks for nothing (a fresh book: the engine
    // keeps its larger journal).
    LedgerBooks c;
    QVERIFY(c.valido());
    c.motore->datiBaseConta.Clienti.journalParam = clienti.journalParam;
    c.motore->datiBaseConta.Fornitori.journalParam = fornitori.journalParam;
    // The supplier settings still ask for three years, but with no group they must not widen the
    // journal: the customers' false and 1 remain.
    c.motore->datiBaseConta.Fornitori.csGruppo.clear();
    ClientiFornitoriGiornale soloClienti(c.motore);
    QVERIFY(soloClienti.EseguiNuovo());
    QVERIFY(!soloClienti.journal->param.includiAnnoPrecedente);
    QCOMPARE(soloClienti.journal->param.maxNrAnniPrecedenti, 1);
}

// Makes the class known to the test runner. The moc file is included below because a Q_OBJECT
// class declared in a source file needs its generated code in the same file.
KIVARA_REGISTER_TEST(ClientiFornitoriTest)
#include "tst_clientifornitori.moc"
