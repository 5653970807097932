/*
 * Checks the invoice tables built by ClientiFornitori, from the posted book to the rows a user
 * sees. TableBooks gives one fixed book whose tables are compared line by line as text, while
 * random books are checked only for sums that have to agree. Other tests cover unusual invoice
 * numbers, an unknown group and a book that is saved and read back. The reference date is set on
 * the ledger's journal before a table with due dates is requested, because the ageing depends on
 * it.
 */
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/clientifornitori.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "tests/kivapp/invoices/invoicebooks.h"
#include "tests/support/managerfixture.h"

#include <QPair>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using JT = JournalTransactions;

// Customer 1100: an opening balance of 300, invoice 101 (250, paid 100),
// invoice 102 (paid in full) and invoice 55 (40); customer 110: invoice 55
// (60, later due), invoice 77 whose description starts with the VAT text,
// and a payment of 20 without invoice number. Supplier 2000: invoice 501.
struct TableBooks : InvoiceBooks
{
    // The postings leave 1100 with 300 + 250 - 100 + 100 - 100 + 40 = 490 and 110 with 60 + 30 -
    // 20 = 70, the 560 in the tables' overall totals.
    TableBooks()
    {
        if (!motore)
            return;
        QString saldo = QStringLiteral("300");
        // Column 1024 is the opening balance of the account's row. It has to be set before the
        // recalculation at the end.
        motore->tabConti->CampoDatiSet(cliente, 1024, saldo);
        riga("20200105", "Invoice 101", "101", "1100", "3000", "250");
        riga("20200110", "Invoice 102", "102", "1100", "3000", "100");
        riga("20200201", "Payment 101", "101", "1020", "1100", "100");
        riga("20200205", "Payment 102", "102", "1020", "1100", "100");
        riga("20200115", "Invoice 55", "55", "1100", "3000", "40");
        // Posted without a description, so that the table has to look for one in the invoice's
        // later rows.
        riga("20200420", "", "55", "110", "3000", "60");
        // An amount of zero leaves the balance at 60; the row is there to supply the description.
        riga("20200421", "Invoice 55 again", "55", "110", "3000", "0");
        riga("20200501", "[VAT/Sales tax] Invoice 77", "77", "110", "3000", "30");
        // A payment without invoice number belongs to no invoice, so the tables have to show it as
        // a line of its own with -20.
        riga("20200502", "Payment on account", "", "1020", "110", "20");
        riga("20200210", "Supplier invoice 501", "501", "4000", "2000", "80");
        recalc();
    }
};

// One line per table row: description, invoice, account, debit, credit,
// balance, and a "*" for bold rows.
QStringList tableRows(KDTabDati* tabella)
{
    // A missing table gives an empty list, so comparing it with expected rows fails with a
    // readable message instead of a crash.
    QStringList out;
    if (!tabella)
        return out;
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        const TipoRiga& r = *righe->at(i);
        out << QStringList { r.CampoDatiGetString(1012), r.CampoDatiGetString(1031),
            r.CampoDatiGetString(JT::JAccount), r.CampoDatiGetString(JT::JDebitAmount),
            r.CampoDatiGetString(JT::JCreditAmount), r.CampoDatiGetString(JT::JBalance),
            r.stileNr == 1024 ? QStringLiteral("*") : QString() }
                   .join(QLatin1Char('|'));
    }
    return out;
}

// Cents of an amount text; empty is zero.
qint64 cents(const QString& importo)
{
    // Rounding is needed because decimal amounts are not exact as doubles: 1.15 * 100 gives
    // slightly less than 115, and cutting it off would lose a cent. Whole cents can then be
    // compared exactly.
    return qRound64(importo.toDouble() * 100);
}

// The balance column of the table's rows, by kind: invoice rows of the
// given level, the totals of the level above, and the overall total.
struct Blocks
{
    // Per block (a total row): the sum of its invoice rows and its total.
    QList<QPair<qint64, qint64>> blocks;
    // Kept apart from hasOverall, since an overall total of zero is different from a table that
    // has no such row.
    qint64 overall = 0;
    bool hasOverall = false;
    qint64 sumOfTotals = 0;
};

// Walks the rows once and relies on their order: invoice rows come before the total that closes
// their block. Rows of 60, 30 and -20 followed by a total of 70 give the pair 7000 and 7000. The
// table must not be null.
Blocks blocksOf(KDTabDati* tabella, const QString& overallText)
{
    Blocks out;
    qint64 corrente = 0;
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        const TipoRiga& r = *righe->at(i);
        const int livello = ClientiFornitori::GetLivelloTotale(r);
        const qint64 saldo = cents(r.CampoDatiGetString(JT::JBalance));
        // Level 1 is a block's total: it is stored next to the sum collected so far, which then
        // starts again at zero for the next block.
        if (livello == 1) {
            out.blocks.append({ corrente, saldo });
            out.sumOfTotals += saldo;
            corrente = 0;
        } else if (livello > 1) {
            // The overall total has no level, so it cannot slip into a block's sum and is
            // recognised by its description below.
            corrente += saldo;
        } else if (r.CampoDatiGetString(1012) == overallText) {
            out.overall = saldo;
            out.hasOverall = true;
        }
    }
    return out;
}

} // namespace

// Lets QtTest keep the table functions as a data column. The macro specialises a Qt template, so
// it has to stand outside the unnamed namespace and before the first use of the column.
Q_DECLARE_METATYPE(std::function<KDTabDati*(ClientiFornitori&)>)

// The invoice tables of the accounting window on a double-entry book with
// openings, partial and full payments and one invoice number under two
// customers.
class ClientiFornitoriTabelleTest : public QObject
{
    Q_OBJECT

private slots:
    // tables runs once for each row of tables_data, each time on a new book, so a case may change
    // its parameters without touching the next one.
    void tables_data();
    void tables();
    void suppliersAndDetails();
    void oddInvoiceNumbersAndGroups();
    void savedBookGivesTheSameTables();
    void randomBooksAddUp();
};

using Tabella = std::function<KDTabDati*(ClientiFornitori&)>;

void ClientiFornitoriTabelleTest::tables_data()
{
    // The column holds a function and not a table, because the book does not exist yet when the
    // data rows are made.
    QTest::addColumn<Tabella>("tabella");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("righe");

    // Seven fields to a line; the last is "*" for bold headings and totals, and "||||||" is the
    // blank row after a block. Debit and credit total 90 and 20, leaving 70.
    const QStringList brownAperte { "Brown||110||||*", "Invoice 55 again|55|110|60.00||60.00|",
        "Invoice 77|77|110|30.00||30.00|", "Payment on account||110||20.00|-20.00|",
        "Total Brown||110|90.00|20.00|70.00|*", "||||||" };
    // Debit is 300 + 250 + 40 = 590, less the 100 paid on invoice 101. The semicolon in the name
    // checks that it is not taken as a separator.
    const QStringList smith { "Smith;Ltd||1100||||*", "Opening amount||1100|300.00||300.00|",
        "Invoice 101|101|1100|250.00|100.00|150.00|", "Invoice 55|55|1100|40.00||40.00|",
        "Total Smith;Ltd||1100|590.00|100.00|490.00|*", "||||||" };
    // The open invoices by account: 102 is paid, 77 loses its VAT text, 55
    // of 110 takes the first description of its rows, the payment without
    // number and the opening show no number.
    QTest::newRow("open invoices")
        << Tabella([](ClientiFornitori& c) { return c.GetTabOpenInvoices(false, false); })
        << "Open invoices by customer"
        << brownAperte + smith + QStringList { "Overall total|||680.00|120.00|560.00|*" };
    // A payment without due date is never overdue.
    QTest::newRow("overdue only") << Tabella([](ClientiFornitori& c) {
        // Without the payment on account Brown's total rises from 70 to 90 and the overall total
        // from 560 to 580. The opening has no due date shown either, yet it counts as overdue.
        return c.GetTabOpenInvoices(false, true);
    }) << "Open invoices by customer"
                                  << QStringList { "Brown||110||||*",
                                         "Invoice 55 again|55|110|60.00||60.00|",
                                         "Invoice 77|77|110|30.00||30.00|",
                                         "Total Brown||110|90.00||90.00|*", "||||||" }
            + smith + QStringList { "Overall total|||680.00|100.00|580.00|*" };
    // Invoice 55 is open in two bands, once for each account.
    QTest::newRow("ageing") << Tabella([](ClientiFornitori& c) { return c.GetTabAgingDetail(); })
                            << "Open customer invoices by due date"
                            << QStringList { ">90||||||*", "Opening amount||1100|300.00||300.00|",
                                   "Invoice 101|101|1100|250.00|100.00|150.00|",
                                   "Invoice 55|55|1100|40.00||40.00|",
                                   "Total >90|||590.00|100.00|490.00|*", "||||||", "1-30||||||*",
                                   "Invoice 55 again|55|110|60.00||60.00|",
                                   "Invoice 77|77|110|30.00||30.00|", "Total 1-30|||90.00||90.00|*",
                                   "||||||", "Current||||||*",
                                   "Payment on account||110||20.00|-20.00|",
                                   "Total Current||||20.00|-20.00|*", "||||||",
                                   "Overall total|||680.00|120.00|560.00|*" };
    // Every invoice, the paid one at zero.
    QTest::newRow("balance detail")
        << Tabella([](ClientiFornitori& c) { return c.GetTabCustomerBalanceDetail(); })
        << "Invoices issued to customers"
        << brownAperte
            + QStringList { "Smith;Ltd||1100||||*", "Opening amount||1100|300.00||300.00|",
                  "Invoice 101|101|1100|250.00|100.00|150.00|",
                  "Invoice 102|102|1100|100.00|100.00||", "Invoice 55|55|1100|40.00||40.00|",
                  "Total Smith;Ltd||1100|690.00|200.00|490.00|*", "||||||",
                  "Overall total|||780.00|220.00|560.00|*" };
    // Invoices are ordered by number as numbers, 55, 77, 101, where text order would put 101
    // first. Rows without number lead the list, and the account headings, totals and blank rows
    // are gone.
    QTest::newRow("without grouping, two accounts")
        << Tabella([](ClientiFornitori& c) {
               KDTabDati* t = c.GetTabOpenInvoices(false, false);
               // Changes the table in place, so the same pointer is returned afterwards.
               c.RemoveGroupByAccount(t);
               return t;
           })
        << "Open invoices by customer"
        << QStringList { "Payment on account||110||20.00|-20.00|",
               "Opening amount||1100|300.00||300.00|", "Invoice 55 again|55|110|60.00||60.00|",
               "Invoice 55|55|1100|40.00||40.00|", "Invoice 77|77|110|30.00||30.00|",
               "Invoice 101|101|1100|250.00|100.00|150.00|",
               "Overall total|||680.00|120.00|560.00|*" };
    // One account: no overall total, the account's total ends the list.
    QTest::newRow("without grouping, one account")
        << Tabella([](ClientiFornitori& c) {
               // The ledger already exists here and gives only const access to its parameters,
               // hence the cast. The filter has to be set before the table is requested.
               auto& p = const_cast<ClientiFornitori_Parametri&>(c.parametri);
               p.filtraSingoloConto = true;
               p.csSingoloConto = QStringLiteral("1100");
               KDTabDati* t = c.GetTabOpenInvoices(true, false);
               c.RemoveGroupByAccount(t);
               return t;
           })
        << "Open invoices by customer"
        << QStringList { "Opening amount||1100|300.00||300.00|", "Invoice 55|55|1100|40.00||40.00|",
               "Invoice 101|101|1100|250.00|100.00|150.00|",
               "Total Smith;Ltd||1100|590.00|100.00|490.00|*" };
    // No account at all: the table keeps one empty row.
    QTest::newRow("without grouping, no account") << Tabella([](ClientiFornitori& c) {
        auto& p = const_cast<ClientiFornitori_Parametri&>(c.parametri);
        p.filtraSingoloConto = true;
        // An account the book does not have. The table is still created, and its single row of
        // seven empty fields is what the expected line shows.
        p.csSingoloConto = QStringLiteral("9999");
        KDTabDati* t = c.GetTabOpenInvoices(true, false);
        c.RemoveGroupByAccount(t);
        return t;
    }) << "Open invoices by customer" << QStringList { "||||||" };
}

void ClientiFornitoriTabelleTest::tables()
{
    QFETCH(Tabella, tabella);
    QFETCH(QString, nome);
    QFETCH(QStringList, righe);
    TableBooks b;
    QVERIFY(b.valido());
    // A copy, because some cases change the filter through the ledger; the book's own settings
    // stay as they were.
    ClientiFornitori_Parametri clienti = b.motore->datiBaseConta.Clienti;
    ClientiFornitori c(b.motore, clienti);
    // Decides the ageing periods. With a term of 30 days invoice 55 of 1100, dated 15 January, is
    // 108 days late and falls under >90, while 55 of 110, dated 20 April, is 12 days late and
    // falls under 1-30.
    c.journal.referenceDate = QStringLiteral("20200601");
    KDTabDati* t = tabella(c);
    QVERIFY(t);
    QCOMPARE(tableRows(t), righe);
    QCOMPARE(t->GetHeader(), nome);
    // Attribute 17 names the group the table was made for; it is SUPP for the suppliers.
    QCOMPARE(t->GetAttribute(17), QStringLiteral("CUST"));
    // The grouping's markers never reach the user; the hidden status
    // column keeps the opening's status.
    const RigaList* lista = t->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < lista->count(); ++i) {
        const QString numero = lista->at(i)->CampoDatiGetString(1031);
        // The placeholders serve to group rows that have no invoice number. The number is printed
        // on failure to show which one got through.
        QVERIFY2(!numero.contains("_void_") && !numero.contains("openBalance"), qPrintable(numero));
        QVERIFY(!lista->at(i)->CampoDatiGetString(JT::JInvoiceStatus).contains("_void_"));
    }
}

void ClientiFornitoriTabelleTest::suppliersAndDetails()
{
    TableBooks b;
    QVERIFY(b.valido());
    ClientiFornitori fornitori(b.motore, b.motore->datiBaseConta.Fornitori);
    fornitori.journal.referenceDate = QStringLiteral("20200601");
    KDTabDati* t = fornitori.GetTabAgingDetail();
    QVERIFY(t);
    QCOMPARE(t->GetHeader(), QStringLiteral("Open supplier invoices by due date"));
    QCOMPARE(t->GetAttribute(17), QStringLiteral("SUPP"));
    // The same method serves both sides; the title follows the parameters the ledger was built
    // with.
    QCOMPARE(fornitori.GetTabCustomerBalanceDetail()->GetHeader(),
        QStringLiteral("Invoices received from suppliers"));

    // The details of one invoice number, of every account that uses it,
    // its rows followed by its total without number.
    ClientiFornitori_Parametri clienti = b.motore->datiBaseConta.Clienti;
    // The filter names a number and no account, so the invoices 55 of both customers are expected.
    clienti.filtraSingoloDocumento = true;
    clienti.csSingoloDocumento = QStringLiteral("55");
    ClientiFornitori c(b.motore, clienti);
    QStringList righe;
    for (const auto& r : c.GetRigaListInvoiceDetails().listaRighe)
        righe << QStringList { r->CampoDatiGetString(1031), r->CampoDatiGetString(JT::JAccount),
            r->CampoDatiGetString(JT::JBalance) }
                     .join(QLatin1Char('|'));
    // Here the balance runs on across the accounts: 40 of 1100, then 40 + 60 = 100 with 110's
    // invoice, and still 100 after the zero row. GetMapFatture, in contrast, keeps each account's
    // balance apart.
    QCOMPARE(
        righe, (QStringList { "55|1100|40.00", "55|110|100.00", "55|110|100.00", "||100.00" }));

    // Without an engine the table methods return null, not an empty table, while the list method
    // returns an empty list.
    ClientiFornitori senza(nullptr, clienti);
    QVERIFY(!senza.GetTabOpenInvoices(false, false));
    QVERIFY(!senza.GetTabAgingDetail());
    QCOMPARE(senza.GetRigaListInvoiceDetails().count(), 0);
}

void ClientiFornitoriTabelleTest::randomBooksAddUp()
{
    // The fixed seed gives the same eight books on each run, so a failure can be repeated. Adding
    // or moving a draw changes the books that follow it.
    QRandomGenerator caso(20200601);
    for (int libro = 0; libro < 8; ++libro) {
        InvoiceBooks b;
        QVERIFY(b.valido());
        const QStringList clienti { "1100", "110" };
        // About half of the books start with an opening balance, so both situations are covered.
        if (caso.bounded(2)) {
            QString saldo = QString::number(caso.bounded(1, 500)) + QStringLiteral(".00");
            b.motore->tabConti->CampoDatiSet(b.cliente, 1024, saldo);
        }
        // Gives 5 to 29 postings.
        const int righe = 5 + int(caso.bounded(25));
        for (int i = 0; i < righe; ++i) {
            const QString conto = clienti.at(int(caso.bounded(2)));
            // About one row in six has no number. The others share just eight numbers, 100 to 107,
            // so rows often meet on one invoice and both customers use the same numbers.
            const QString fattura
                = caso.bounded(6) == 0 ? QString() : QString::number(100 + caso.bounded(8));
            // Days stop at 28, so that the date exists in every month; both parts are padded to
            // two digits.
            const QString data = QStringLiteral("2020%1%2")
                                     .arg(1 + caso.bounded(12), 2, 10, QLatin1Char('0'))
                                     .arg(1 + caso.bounded(28), 2, 10, QLatin1Char('0'));
            // From 1.00 to 900.99, so an amount is never zero.
            const QString importo = QStringLiteral("%1.%2")
                                        .arg(1 + caso.bounded(900))
                                        .arg(caso.bounded(100), 2, 10, QLatin1Char('0'));
            // About a third are payments, drawn without regard to what is owed. Overpaid invoices
            // and credit balances are therefore part of the test.
            if (caso.bounded(3) == 0)
                b.riga(data, "Payment", fattura, "1020", conto, importo);
            else
                b.riga(data, "Invoice", fattura, conto, "3000", importo);
        }
        b.recalc();
        // The expected sum comes from the stored balances of the accounts table and does not pass
        // through the ledger. Ids are matched whole, so rows of groups are not added on top.
        qint64 saldoConti = 0;
        for (int r = 0; r < b.motore->tabConti->GetNrRighe(); ++r)
            if (clienti.contains(b.cella(b.motore->tabConti, r, 1011)))
                saldoConti += cents(b.cella(b.motore->tabConti, r, 1025));

        ClientiFornitori registro(b.motore, b.motore->datiBaseConta.Clienti);
        // The latest posting possible is 28 December, due on 27 January 2021 with a term of 30
        // days, so dated invoices are past due by then.
        registro.journal.referenceDate = QStringLiteral("20210301");
        const QString complessivo = QStringLiteral("Overall total");
        const Blocks aperte = blocksOf(registro.GetTabOpenInvoices(false, false), complessivo);
        const Blocks scadenze = blocksOf(registro.GetTabAgingDetail(), complessivo);
        // In both tables the invoice rows of a block have to add up to the total printed below
        // them.
        for (const Blocks* t : { &aperte, &scadenze })
            for (const auto& blocco : t->blocks)
                QCOMPARE(blocco.first, blocco.second);
        // The ageing table has an overall total exactly when it has at least one period.
        QCOMPARE(scadenze.hasOverall, !scadenze.blocks.isEmpty());
        QCOMPARE(scadenze.overall, scadenze.sumOfTotals);
        // The table by account may come without an overall total, for instance when a single
        // account is open. The sum of the account totals then takes its place.
        const qint64 totaleAperte = aperte.hasOverall ? aperte.overall : aperte.sumOfTotals;
        QCOMPARE(aperte.sumOfTotals, totaleAperte);
        QCOMPARE(totaleAperte, scadenze.overall);
        // Ties the chain together: invoices, block totals, both tables and the stored account
        // balances give the same amount to the cent.
        QCOMPARE(totaleAperte, saldoConti);
    }
}

void ClientiFornitoriTabelleTest::oddInvoiceNumbersAndGroups()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    // 500 digits fit no integer type, so sorting or comparing by number must not cut or change the
    // text.
    const QString lungo(500, QLatin1Char('9'));
    // The number contains separators, quotes, a tab and "_L1_", the form of a total row's level.
    // It has to come out unchanged and must not make the invoice look like a total.
    b.riga("20200105", "Separators", "A;B,\"C\"\t_L1_x", "1100", "3000", "10");
    b.riga("20200106", "Long", lungo, "110", "3000", "20");
    // Numbers 1000 to 1299; the last of them is looked up below, to see that a long list arrives
    // in full.
    for (int i = 0; i < 300; ++i)
        b.riga("20200107", "Many", QString::number(1000 + i), "1100", "3000", "1");
    b.recalc();
    ClientiFornitori c(b.motore, b.motore->datiBaseConta.Clienti);
    KDTabDati* t = c.GetTabOpenInvoices(false, false);
    QVERIFY(t);
    QStringList numeri;
    const RigaList* righe = t->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe->count(); ++i)
        numeri << righe->at(i)->CampoDatiGetString(1031);
    QVERIFY(numeri.contains(QStringLiteral("A;B,\"C\"\t_L1_x")));
    QVERIFY(numeri.contains(lungo));
    QVERIFY(numeri.contains(QStringLiteral("1299")));
    QVERIFY(c.GetTabAgingDetail());

    // A group that names nothing: empty tables, nothing stored changes.
    ClientiFornitori_Parametri nessuno = b.motore->datiBaseConta.Clienti;
    nessuno.csGruppo = QStringLiteral("NOSUCHGROUP");
    ClientiFornitori vuoto(b.motore, nessuno);
    // An unknown group still gives a table, with no rows at all. This differs from the case above
    // without grouping, where one empty row stays.
    KDTabDati* v = vuoto.GetTabOpenInvoices(false, false);
    QVERIFY(v);
    QCOMPARE(v->GetRigheMap(KDTabDati::ListaBase)->count(), 0);
    // The 2 odd invoices and the 300 others: asking for tables has added no row to the book.
    QCOMPARE(b.motore->tabMov->GetNrRighe(), 302);
}

void ClientiFornitoriTabelleTest::savedBookGivesTheSameTables()
{
    TableBooks b;
    QVERIFY(b.valido());
    // A term of 10 days makes the saved setting matter: invoice 55 of 110 is then 32 days late on
    // 1 June and not 12 as with 30 days, so a lost value could also show in the ageing.
    b.motore->datiBaseConta.Clienti.csScadenzaFattureInGiorni = 10;
    b.motore->datiBaseConta.Clienti.csTerzoTermineRichiamoInGiorni = 45;
    // Returns plain text, so the first result does not depend on the ledger or its tables, and
    // uses the same reference date for both books.
    const auto tabelle = [](ContBase* motore) {
        ClientiFornitori c(motore, motore->datiBaseConta.Clienti);
        c.journal.referenceDate = QStringLiteral("20200601");
        return QList<QStringList> { tableRows(c.GetTabOpenInvoices(false, false)),
            tableRows(c.GetTabAgingDetail()), tableRows(c.GetTabCustomerBalanceDetail()) };
    };
    // Taken before saving, as the result the reopened book has to match.
    const QList<QStringList> prima = tabelle(b.motore);
    cartmgrtest::ManagerFixture f;
    const QString percorso = f.doc(QStringLiteral("customers.ac2"));
    QVERIFY(b.cartella->SalvaInFile(percorso, false, false));
    KivCartella* letta = f.mgr->LeggiDaFile(percorso, QString(), false);
    QVERIFY(letta);
    // A failing QVERIFY returns at once, so the release is tied to the scope and not written at
    // the end. The fixture is declared earlier and therefore outlives the guard that uses it.
    const auto rilascia = qScopeGuard([&f, letta] { f.mgr->RilasciaKivCartella(letta, false); });
    // The cast gives null if the file does not come back as an accounting book, which the next
    // check catches.
    auto* motore = dynamic_cast<ContBase*>(letta->GetKivAction());
    QVERIFY(motore);
    QCOMPARE(motore->datiBaseConta.Clienti.csGruppo, QStringLiteral("CUST"));
    QCOMPARE(motore->datiBaseConta.Clienti.csScadenzaFattureInGiorni, 10);
    QCOMPARE(motore->datiBaseConta.Clienti.csTerzoTermineRichiamoInGiorni, 45);
    // The book read from file is recalculated before its tables are built, as the original was
    // after its postings.
    motore->RicalcolaTutto();
    QCOMPARE(tabelle(motore), prima);
}

// Registers the second test class; its moc file follows for the same reason, the class being
// declared in this source file.
KIVARA_REGISTER_TEST(ClientiFornitoriTabelleTest)
#include "tst_clientifornitori_tabelle.moc"
