/*
 * Builds pseudo-random books of three kinds, loads their invoices through JournalInvoices and
 * checks the resulting rows against account balances and the invoices' own JSON. Each generate
 * overload adds the customers, then invoice lines and payments, and ends with a recalculation
 * before any balance is read. Amounts stay whole cents in quint32 until they are written as text,
 * so the input carries no rounding. One generator is passed by reference through a run, so adding,
 * removing or moving a draw changes what is generated after it. The test picks the books by its
 * kind column and puts them through the same checks.
 */
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/invoices/invoicecolumns.h"
#include "kivapp/invoices/journalinvoices.h"
#include "kivapp/invoices/jsoninvoice.h"
#include "system/cdecimal.h"
#include "tests/kivapp/invoices/invoicebooks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

namespace {

using IC = InvoiceColumns;

// Integer division and remainder keep the text exact: 1205 gives 12.05, and 7 gives 0.07 because
// the second part is padded to two digits.
QString cents(quint32 value)
{
    return QStringLiteral("%1.%2").arg(value / 100).arg(value % 100, 2, 10, QLatin1Char('0'));
}

// Customers C01.. in the customers' group, invoices and credit notes of one
// to four lines whose amounts their quantities divide, and payments.
void generate(InvoiceBooks& b, QRandomGenerator& rng, int customers, int invoices)
{
    // The code format must match the one used to pick a customer below: customer 8 is C08 in both
    // places. At least one customer is needed, since every invoice books to one.
    for (int c = 1; c <= customers; ++c)
        b.conto({ { 1011, QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0')) },
            { 1012, QStringLiteral("Customer %1").arg(c) }, { 1013, "1" }, { 1014, "CUST" },
            { 1108, QStringLiteral("Town %1").arg(c) } });
    for (int i = 1; i <= invoices; ++i) {
        const QString customer
            = QStringLiteral("C%1").arg(1 + rng.bounded(customers), 2, 10, QLatin1Char('0'));
        const QString number = QStringLiteral("%1-%2").arg(2020).arg(i);
        // Days stop at 28, so the same draw gives a valid date in January for invoices and in
        // February for payments. A payment is therefore always later than its invoice.
        const QString date
            = QStringLiteral("202001%1").arg(1 + rng.bounded(28), 2, 10, QLatin1Char('0'));
        // About one document in six is a credit note. Its amounts stay positive: the two accounts
        // change places and column 1030 gets 12 instead of 10.
        const bool credit = rng.bounded(6) == 0;
        const int lines = 1 + rng.bounded(4);
        quint32 total = 0;
        for (int l = 0; l < lines; ++l) {
            const quint32 quantity = 1 + rng.bounded(5u);
            const quint32 price = 1 + rng.bounded(20000u);
            const quint32 amount = quantity * price;
            total += amount;
            b.riga(date, QStringLiteral("Line %1").arg(l), number, credit ? "3000" : customer,
                credit ? customer : "3000", cents(amount),
                { { 1030, credit ? "12" : "10" }, { 1035, QString::number(quantity) },
                    { 1037, cents(price) } });
        }
        // The draw yields 0 to total - 1, so the payment runs from one cent to the full total and
        // never exceeds it. The shared invoice number ties it to its invoice. Credit notes get no
        // payment and, through the short circuit, use up no draw for one.
        if (!credit && rng.bounded(2) == 0)
            b.riga(QStringLiteral("202002%1").arg(1 + rng.bounded(28), 2, 10, QLatin1Char('0')),
                QStringLiteral("Payment ") + number, number, "1020", customer,
                cents(1 + rng.bounded(total)));
    }
    b.recalc();
}

// The same in an income-and-expense file: customers are accounts of the
// group CUST, invoices book the customer against the category SALES, and
// payments move the money from the customer to the bank.
struct IncomeExpenseBooks : JournalBooks
{
    IncomeExpenseBooks()
        : JournalBooks(opzioniEntrateUscite())
    {
        // A constructor cannot stop the test, so it leaves the books unfilled here; the caller
        // checks valido() before generating.
        if (!motore)
            return;
        // The period has to cover the generated dates, which fall in January and February 2020.
        motore->datiBaseConta.DataInizio = QStringLiteral("20200101");
        motore->datiBaseConta.DataFine = QStringLiteral("20201231");
        conto({ { 1011, "BANK" }, { 1012, "Bank" }, { 1014, "L" } });
        conto({ { 1010, "L" }, { 1012, "Liquidity" } });
        conto({ { 1010, "CUST" }, { 1012, "Customers" } });
        categoria({ { 1011, "SALES" }, { 1012, "Sales" }, { 1014, "R" } });
        categoria({ { 1010, "R" }, { 1012, "Revenue" } });
        // Must be the same text as the group in column 1014 of the customers that generate adds.
        motore->datiBaseConta.Clienti.csGruppo = QStringLiteral("CUST");
    }
};

// Has no credit notes, so each invoice may draw a payment. Dereferences motore at the end, so the
// books must have been checked first.
void generate(IncomeExpenseBooks& b, QRandomGenerator& rng, int customers, int invoices)
{
    for (int c = 1; c <= customers; ++c)
        b.conto({ { 1011, QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0')) },
            { 1012, QStringLiteral("Customer %1").arg(c) }, { 1014, "CUST" } });
    for (int i = 1; i <= invoices; ++i) {
        const QString customer
            = QStringLiteral("C%1").arg(1 + rng.bounded(customers), 2, 10, QLatin1Char('0'));
        const QString number = QStringLiteral("%1-%2").arg(2020).arg(i);
        const QString date
            = QStringLiteral("202001%1").arg(1 + rng.bounded(28), 2, 10, QLatin1Char('0'));
        const int lines = 1 + rng.bounded(4);
        quint32 total = 0;
        for (int l = 0; l < lines; ++l) {
            const quint32 quantity = 1 + rng.bounded(5u);
            const quint32 price = 1 + rng.bounded(20000u);
            const quint32 amount = quantity * price;
            total += amount;
            // Here 1357 takes the account, 1350 the category and 1351 the amount. In the
            // two-currency books 1350 and 1351 are the two accounts, so these rows cannot be
            // copied from one overload to the other.
            b.mov({ { 1010, date }, { 1012, QStringLiteral("Line %1").arg(l) }, { 1031, number },
                { 1030, "10" }, { 1035, QString::number(quantity) }, { 1037, cents(price) },
                { 1357, customer }, { 1350, "SALES" }, { 1351, cents(amount) } });
        }
        // The customer moves from 1357 to 1350, the place the category had on the invoice lines,
        // and the bank takes 1357.
        if (rng.bounded(2) == 0)
            b.mov({ { 1010,
                        QStringLiteral("202002%1")
                            .arg(1 + rng.bounded(28), 2, 10, QLatin1Char('0')) },
                { 1012, QStringLiteral("Payment ") + number }, { 1031, number }, { 1357, "BANK" },
                { 1350, customer }, { 1351, cents(1 + rng.bounded(total)) } });
    }
    b.motore->RicalcolaTutto();
}

// A double-entry file in francs with customers in euros and in francs:
// the euro invoices and payments are entered in euros at 1.25 francs.
struct TwoCurrencyBooks : JournalBooks
{
    TwoCurrencyBooks()
        : JournalBooks(opzioniMultidivisa())
    {
        // The exchange table is needed as well as the engine, and the test checks both before it
        // calls generate.
        if (!motore || !motore->tabCambi)
            return;
        motore->datiBaseConta.DataInizio = QStringLiteral("20200101");
        motore->datiBaseConta.DataFine = QStringLiteral("20201231");
        motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
        svuota(motore->tabCambi);
        // The rate 1.25 is repeated in rate() and, as 5/4, in francs(); the three must change
        // together.
        aggiungi(motore->tabCambi,
            { { 1010, "EUR" }, { 1018, "CHF" }, { 1014, "1.25" }, { 1015, "1.25" } });
        conto({ { 1011, "1020" }, { 1012, "Bank EUR" }, { 1013, "1" }, { 1050, "EUR" } });
        conto({ { 1011, "1030" }, { 1012, "Bank CHF" }, { 1013, "1" }, { 1050, "CHF" } });
        conto({ { 1011, "3000" }, { 1012, "Sales" }, { 1013, "4" }, { 1050, "CHF" } });
        conto({ { 1010, "CUST" }, { 1012, "Customers" } });
        motore->datiBaseConta.Clienti.csGruppo = QStringLiteral("CUST");
    }
};

// Rows added without the engine carry their amount in francs themselves.
QString rate(const QString& currency)
{
    return currency == QLatin1String("EUR") ? QStringLiteral("1.25") : QStringLiteral("1");
}

// Dividing first is exact only for multiples of 4 cents: 400 gives 500, but 7 would give 5.
// Callers must draw euro amounts accordingly.
quint32 francs(const QString& currency, quint32 amount)
{
    return currency == QLatin1String("EUR") ? amount / 4 * 5 : amount;
}

void generate(TwoCurrencyBooks& b, QRandomGenerator& rng, int customers, int invoices)
{
    // Odd customers are in euros and even ones in francs, so eight customers split four and four.
    const auto currencyOf
        = [](int c) { return c % 2 ? QStringLiteral("EUR") : QStringLiteral("CHF"); };
    for (int c = 1; c <= customers; ++c)
        b.conto({ { 1011, QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0')) },
            { 1012, QStringLiteral("Customer %1").arg(c) }, { 1013, "1" }, { 1014, "CUST" },
            { 1050, currencyOf(c) } });
    for (int i = 1; i <= invoices; ++i) {
        const int c = 1 + rng.bounded(customers);
        const QString customer = QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0'));
        const QString currency = currencyOf(c);
        const QString number = QStringLiteral("%1-%2").arg(2020).arg(i);
        const QString date
            = QStringLiteral("202001%1").arg(1 + rng.bounded(28), 2, 10, QLatin1Char('0'));
        const int lines = 1 + rng.bounded(3);
        quint32 total = 0;
        for (int l = 0; l < lines; ++l) {
            const quint32 quantity = 1 + rng.bounded(5u);
            // Prices in twenties of cents keep the francs of a euro line exact
            // and the francs of an invoice on the five centimes it rounds to.
            const quint32 price = 20 * (1 + rng.bounded(1000u));
            const quint32 amount = quantity * price;
            total += amount;
            b.mov({ { 1010, date }, { 1012, QStringLiteral("Line %1").arg(l) }, { 1031, number },
                { 1030, "10" }, { 1035, QString::number(quantity) }, { 1037, cents(price) },
                { 1350, customer }, { 1351, "3000" }, { 1370, currency }, { 1371, cents(amount) },
                { 1372, rate(currency) }, { 1352, cents(francs(currency, amount)) } });
        }
        if (rng.bounded(2) == 0) {
            // Rounds the payment to a multiple of 4 cents, as francs() needs. The total is a
            // multiple of 20, so total / 4 is at least 5 and the payment lies between 4 cents and
            // the whole total.
            const quint32 paid = 4 * (1 + rng.bounded(total / 4));
            b.mov({ { 1010,
                        QStringLiteral("202002%1")
                            .arg(1 + rng.bounded(28), 2, 10, QLatin1Char('0')) },
                { 1012, QStringLiteral("Payment ") + number }, { 1031, number },
                { 1350, currency == QLatin1String("EUR") ? "1020" : "1030" }, { 1351, customer },
                { 1370, currency }, { 1371, cents(paid) }, { 1372, rate(currency) },
                { 1352, cents(francs(currency, paid)) } });
        }
    }
    b.motore->RicalcolaTutto();
}

CDecimal dec(const QString& text)
{
    return CDecimal(text);
}

} // namespace

// On generated books every counterparty's journal balance is its account's
// balance, every invoice total row is the computed invoice plus its
// transactions, and every invoice text is a fixed point of the calculation.
class JournalInvoicesGeneratedTest : public QObject
{
    Q_OBJECT

private slots:
    void generatedBooks_data();
    void generatedBooks();
};

// The kind selects the books: 1 is income and expense, 2 is two currencies, and any other value is
// double entry.
void JournalInvoicesGeneratedTest::generatedBooks_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("kind");
    QTest::newRow("double entry 1") << 1u << 0;
    QTest::newRow("double entry 2") << 2u << 0;
    QTest::newRow("double entry 3") << 3u << 0;
    QTest::newRow("income and expense 1") << 1u << 1;
    QTest::newRow("income and expense 2") << 2u << 1;
    QTest::newRow("two currencies 1") << 1u << 2;
    QTest::newRow("two currencies 2") << 2u << 2;
}

void JournalInvoicesGeneratedTest::generatedBooks()
{
    QFETCH(quint32, seed);
    QFETCH(int, kind);
    QRandomGenerator rng(seed);
    // The books have no virtual destructor: each is kept as what it is.
    std::unique_ptr<IncomeExpenseBooks> simple;
    std::unique_ptr<InvoiceBooks> doubleEntry;
    std::unique_ptr<TwoCurrencyBooks> currencies;
    // Only observes whichever of the three pointers is filled; ownership stays with that pointer.
    JournalBooks* books = nullptr;
    if (kind == 1) {
        simple = std::make_unique<IncomeExpenseBooks>();
        QVERIFY(simple->valido());
        generate(*simple, rng, 8, 60);
        books = simple.get();
    } else if (kind == 2) {
        currencies = std::make_unique<TwoCurrencyBooks>();
        QVERIFY(currencies->valido() && currencies->motore->tabCambi);
        generate(*currencies, rng, 8, 60);
        books = currencies.get();
    } else {
        doubleEntry = std::make_unique<InvoiceBooks>();
        QVERIFY(doubleEntry->valido());
        generate(*doubleEntry, rng, 8, 60);
        books = doubleEntry.get();
    }
    JournalBooks& b = *books;
    // Declared after the books, so it is destroyed before the cartella it was given.
    JournalInvoices journal(b.cartella.get());
    const RigaList rows = journal.ContBase_LoadCustomers(QString(), QString());
    QStringList messages;
    for (const TipoMessaggio& m : journal.GetErrori())
        messages << m.testo;
    // Messages are joined into the failure text, so a load that reports errors shows them before
    // any row is compared.
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));

    int invoices = 0;
    int counterparties = 0;
    int balances = 0;
    int inEuros = 0;
    for (const auto& r : rows.listaRighe) {
        const QString type = r->CampoDatiGetString(IC::CD_OBJECTTYPE);
        const QString account = r->CampoDatiGetString(IC::CD_REFCOUNTERPARTY);
        const QString number = r->CampoDatiGetString(IC::CD_REFINVOICE);
        if (type == QLatin1String("Counterparty")) {
            ++counterparties;
            // Starting at -1 makes a lookup that finds no row fail the check below instead of
            // reading row 0.
            int found = -1;
            QVERIFY(b.motore->tabConti);
            b.motore->tabConti->GetNrRiga(1011, account, found);
            QVERIFY(found >= 0);
            QString balance;
            // Counterparties are shown in their accounts' currency.
            b.motore->tabConti->CampoDatiGet(found, kind == 2 ? 1052 : 1025, balance);
            // Compared as decimals, so a different spelling of the same number does not fail.
            QCOMPARE(dec(r->CampoDatiGetString(IC::CD_BALANCECURRENCY)), dec(balance));
            // Counts accounts with a balance text, so that the comparison above cannot pass merely
            // on empty values; the count is checked at the end.
            balances += balance.isEmpty() ? 0 : 1;
            continue;
        }
        if (type != QLatin1String("InvoiceDocument"))
            continue;
        ++invoices;
        const QJsonObject invoice
            = QJsonDocument::fromJson(r->CampoDatiGetString(IC::CD_JSONDATA).toUtf8())
                  .object()
                  .value("InvoiceDocument")
                  .toObject();
        if (invoice.value("document_info").toObject().value("currency").toString() == "EUR")
            ++inEuros;
        // The expected total is rebuilt from the JSON: an invoice of 100.00 with one transaction
        // balance of -40.00 must show 60.00 in its total row.
        CDecimal expected(invoice.value("billing_info")
                              .toObject()
                              .value("total_amount_vat_inclusive")
                              .toString());
        for (const QJsonValue& t : invoice.value("transactions").toArray())
            expected += dec(t.toObject().value("balance").toString());
        // The result is used as an index into rows, so a negative one must stop the test first.
        const int total = journal.GetRow(account, number, "InvoiceTotal", QString());
        QVERIFY(total >= 0);
        QCOMPARE(dec(rows.at(total)->CampoDatiGetString(IC::CD_BALANCECURRENCY)), expected);

        const QString text
            = QString::fromUtf8(QJsonDocument(invoice).toJson(QJsonDocument::Compact));
        JSonInvoice once(text);
        QVERIFY(!once.Error());
        // Checked before Calcola, so a loss in reading the text is told apart from a change made
        // by the calculation.
        QCOMPARE(once.getJsonObject(), invoice);
        once.Calcola();
        QCOMPARE(once.toJsonString(QJsonDocument::Compact), text);
    }
    // These counts guard against a run that passes because the loop met few rows: 60 invoices are
    // generated for 8 customers in each case.
    QVERIFY(invoices > 40);
    QCOMPARE(counterparties, 8);
    QVERIFY(balances >= 6);
    // Works both ways: two-currency books need more than ten euro invoices, and the other kinds
    // may not have more than ten.
    QCOMPARE(inEuros > 10, kind == 2);
}

// The .moc include that follows is needed because the Q_OBJECT class is defined in this source and
// not in a header.
KIVARA_REGISTER_TEST(JournalInvoicesGeneratedTest)
#include "tst_journalinvoices_generated.moc"
