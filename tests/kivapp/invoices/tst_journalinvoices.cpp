/*
 * Loads the invoice journal from small sets of books and compares its rows, the JSON inside them
 * and its messages with expected values. A typical test posts rows through InvoiceBooks, calls
 * recalc, builds a JournalInvoices on the document and loads customers or suppliers; the postings
 * and the recalculation have to come before the load. The loaded rows are found again by account,
 * invoice, row type and index. The journal works on the document held by InvoiceBooks, so the
 * books are declared first and outlive it. Some tests add journal rows by hand or take engine
 * tables away to reach the edge cases.
 */
#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/stileriga.h"
#include "devtools/testregistry.h"
#include "kivapp/invoices/clientifornitorimsg.h"
#include "kivapp/invoices/invoicecolumns.h"
#include "kivapp/invoices/invoicemarkup.h"
#include "kivapp/invoices/journalinvoices.h"
#include "kivapp/invoices/jsoninvoice.h"
#include "tests/kivapp/invoices/invoicebooks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

namespace {

using IC = InvoiceColumns;
using JI = JSonInvoice;

// One line per journal row: counterparty, invoice, type, index, balance.
QStringList listed(const RigaList& rows)
{
    QStringList out;
    // An empty field leaves two bars side by side: "1100||Counterparty||100.00" has neither
    // invoice nor index, while "1100|A1|InvoiceLineItem|0|100.00" has both. The order of the rows
    // is kept, so a comparison also checks the sorting.
    for (const auto& r : rows.listaRighe)
        out << QStringList { r->CampoDatiGetString(IC::CD_REFCOUNTERPARTY),
            r->CampoDatiGetString(IC::CD_REFINVOICE), r->CampoDatiGetString(IC::CD_OBJECTTYPE),
            r->CampoDatiGetString(IC::CD_OBJECTINDEX),
            r->CampoDatiGetString(IC::CD_BALANCECURRENCY) }
                   .join(QLatin1Char('|'));
    return out;
}

QStringList messages(const JournalInvoices& journal)
{
    QStringList out;
    // Just the text is kept. The table and row of a message are left out, which lets a test
    // compare with a message it builds itself.
    for (const TipoMessaggio& m : journal.GetErrori())
        out << m.testo;
    return out;
}

// The object under the row type's key of a row.
QJsonObject content(const JournalInvoices& journal, const QString& account, const QString& invoice,
    const QString& type, const QString& index = QString())
{
    // A missing row, a row without JSON and a row without the type's key all end in an empty
    // object. A test that has to tell them apart asks GetRow itself.
    const int row = journal.GetRow(account, invoice, type, index);
    if (row < 0)
        return QJsonObject();
    // The cell wraps its object under the name of the row type, as in {"InvoiceDocument":{...}},
    // so the type serves both to find the row and to unwrap it.
    return QJsonDocument::fromJson(
        journal.rows.at(row)->CampoDatiGetString(IC::CD_JSONDATA).toUtf8())
        .object()
        .value(type)
        .toObject();
}

QString field(const JournalInvoices& journal, const QString& account, const QString& invoice,
    const QString& type, int ncd, const QString& index = QString())
{
    const int row = journal.GetRow(account, invoice, type, index);
    // The marker keeps a missing row apart from an empty cell. Without it, a check for an empty
    // balance would also pass when the row is not there.
    return row < 0 ? QStringLiteral("<none>") : journal.rows.at(row)->CampoDatiGetString(ncd);
}

} // namespace

// The invoice journal of the customers and suppliers of real double-entry
// books: rows, markups, line items, computed invoices, totals and checks.
class JournalInvoicesTest : public QObject
{
    Q_OBJECT

private slots:
    void isInvoiceDocument_data();
    void isInvoiceDocument();
    void formatCustomerId_data();
    void formatCustomerId();
    void rowTypeNames();
    void emptyJournalTable();
    void invoiceOnTwoLines();
    void invoiceOfACostCentre();
    void invoiceBelongingToTwoCustomers();
    void accountAndInvoiceStayApart();
    void currencyRoundings();
    void markups();
    void markupCollection();
    void lineItems();
    void roundedLineGivesBalanceMessage();
    void vatOnLinesAndTransactions();
    void rowOrderAfterSort();
    void journalTableTwice();
    void printedMark();
    void suppliersJournal();
    void badJsonInRows();
    void rowNumbersKeepTheirFigures();
    void booksWithoutTables();
    void unreadableNumberCountsAsZeroWithoutAMessage();
};

void JournalInvoicesTest::isInvoiceDocument_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("invoice");
    QTest::newRow("10") << "10" << true;
    QTest::newRow("12") << "12" << true;
    QTest::newRow("11") << "11" << false;
    // The type is compared as a whole: a trailing blank or a markup suffix after the 10 is enough
    // to make it something other than an invoice.
    QTest::newRow("trailing blank") << "10 " << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("markup") << "10:adr" << false;
}

void JournalInvoicesTest::isInvoiceDocument()
{
    QFETCH(QString, type);
    QFETCH(bool, invoice);
    QCOMPARE(JournalInvoices::IsInvoiceDocument(type), invoice);
}

void JournalInvoicesTest::formatCustomerId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("shown");
    QTest::newRow(".1001") << ".1001"
                           << "1001";
    QTest::newRow(";C01") << ";C01"
                          << "C01";
    QTest::newRow(",5") << ",5"
                        << "5";
    // One leading sign is removed, not a run of them, so "..7" keeps its second dot.
    QTest::newRow("..7") << "..7"
                         << ".7";
    QTest::newRow("1001") << "1001"
                          << "1001";
    QTest::newRow("empty") << ""
                           << "";
}

void JournalInvoicesTest::formatCustomerId()
{
    QFETCH(QString, id);
    QFETCH(QString, shown);
    QCOMPARE(JournalInvoices::FormatCustomerId(id), shown);
}

void JournalInvoicesTest::rowTypeNames()
{
    QCOMPARE(JournalInvoices::RowTypeToString(JournalInvoices::InvoiceDocument),
        QStringLiteral("InvoiceDocument"));
    // The number 5 has no row type name. The check asks for a null string, which is stricter than
    // an empty one.
    QVERIFY(JournalInvoices::RowTypeToString(JournalInvoices::RowType(5)).isNull());
    InvoiceBooks b;
    QVERIFY(b.valido());
    const DatiBaseCartella& base = b.cartella->GetDatiBase();
    // A column number that is not known gives a column whose own number is zero or less, so
    // callers can test for that.
    QVERIFY(InvoiceColumns::CreateColonna(InvoiceColumns::TextId(12019), base, {}, 0, QString())
                .GetNrCampoDati()
        <= 0);
    const TipoColonna json
        = InvoiceColumns::CreateColonna(InvoiceColumns::CD_JSONDATA, base, {}, 0, QString());
    // The JSON column is a system column without protection, while the balance column below has
    // both flags.
    QVERIFY(json.IsDiSistema() && !json.IsDiSistemaProtetto());
    const TipoColonna balance
        = InvoiceColumns::CreateColonna(InvoiceColumns::CD_BALANCECURRENCY, base, {}, 0, QString());
    QVERIFY(balance.IsDiSistema() && balance.IsDiSistemaProtetto());
    QCOMPARE(balance.GetNomeCampoXML(), QStringLiteral("Balance"));
    ColonnaList view;
    // A number already in the view is not added again, neither within one call nor by a later one:
    // 12001, 12001, 12002 and then 12002 leave two columns.
    InvoiceColumns::AddColonne(b.motore->tabMov, { 12001, 12001, 12002 }, view);
    InvoiceColumns::AddColonne(b.motore->tabMov, { 12002 }, view);
    QCOMPARE(view.length(), 2);
}

void JournalInvoicesTest::emptyJournalTable()
{
    // A journal without a document has to answer each of these calls quietly: no table, no rows,
    // English as the language, and false for the printed mark.
    JournalInvoices without(nullptr);
    QVERIFY(!without.GetTabDati());
    QCOMPARE(without.ContBase_LoadCustomers(QString(), QString()).count(), 0);
    QCOMPARE(without.GetLanguage(), QStringLiteral("en"));
    QVERIFY(!without.ContBase_UpdatePrintedInvoiceField({ "1" }));

    InvoiceBooks b;
    QVERIFY(b.valido());
    JournalInvoices journal(b.cartella.get());
    KDTabDati* table = journal.GetTabDati();
    QVERIFY(table);
    QCOMPARE(table->GetId(), 163);
    // Asking for the table creates it with its columns but without rows. Rows arrive with a load.
    QCOMPARE(table->GetRigheMap(KDTabDati::ListaBase)->count(), 0);
    const ColonnaList view = table->GetVisteList().GetListaCampi();
    QCOMPARE(view.length(), 21);
    QVERIFY(view.NcdExist(12004) && view.NcdExist(2003) && view.NcdExist(2004));
    QCOMPARE(table->GetName(), QStringLiteral("Counterparties"));
    // The language is a two-letter code. Its value depends on the document, so just the length is
    // checked.
    QCOMPARE(journal.GetLanguage().size(), 2);
    // A journal over books without postings has no rows and no messages.
    QCOMPARE(journal.ContBase_LoadCustomers(QStringLiteral("1100"), QString()).count(), 0);
    QVERIFY(!journal.Errori());
}

void JournalInvoicesTest::invoiceOnTwoLines()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    // The fourth and fifth arguments are the debit and the credit account, then comes the amount.
    // The value 10 in column 1030 makes the row a line of an invoice; further rows with the same
    // invoice number and account join that invoice.
    b.riga("20200105", "Invoice A1 part 1", "A1", "1100", "3000", "100", { { 1030, "10" } });
    b.riga("20200105", "Invoice A1 part 2", "A1", "1100", "3000", "50", { { 1030, "10" } });
    // Without an invoice type the row becomes a transaction of A1, and because the customer is on
    // the credit side its balance is negative.
    b.riga("20200201", "Payment A1", "A1", "1020", "1100", "30");
    // With no invoice number the payment is kept under an empty one. It lowers the customer's
    // balance but belongs to no invoice.
    b.riga("20200202", "Payment on account", "", "1020", "1100", "20");
    b.recalc();
    JournalInvoices journal(b.cartella.get());
    const RigaList rows = journal.ContBase_LoadCustomers(QString(), QString());
    // A1 is 100 + 50 = 150, less 30 paid leaves 120. The payment on account gives the empty
    // invoice a total of -20, so the counterparty stands at 120 - 20 = 100. Rows with an empty
    // invoice number sort before A1.
    QCOMPARE(listed(rows).join('\n'),
        QStringList({ "1100||Counterparty||100.00", "1100||InvoiceTotal||-20.00",
                        "1100||Transaction||-20.00", "1100|A1|InvoiceDocument||150.00",
                        "1100|A1|InvoiceLineItem|0|100.00", "1100|A1|InvoiceLineItem|1|50.00",
                        "1100|A1|InvoiceTotal||120.00", "1100|A1|Transaction||-30.00" })
            .join('\n'));
    QVERIFY2(!journal.Errori(), qPrintable(messages(journal).join('\n')));

    const QJsonObject invoice = content(journal, "1100", "A1", "InvoiceDocument");
    QCOMPARE(invoice.value("type").toString(), QStringLiteral("invoice"));
    QCOMPARE(invoice.value("items").toArray().size(), 2);
    // Holds the payment of 30 for A1. The payment on account has no invoice number and is not
    // listed.
    QCOMPARE(invoice.value("transactions").toArray().size(), 1);
    const QJsonObject info = invoice.value("document_info").toObject();
    QCOMPARE(info.value("number").toString(), QStringLiteral("A1"));
    QCOMPARE(info.value("date").toString(), QStringLiteral("2020-01-05"));
    // The number of decimals is a JSON number, while the amounts are texts with two decimals such
    // as "150.00".
    QCOMPARE(info.value("decimals_amounts"), QJsonValue(2));
    QCOMPARE(info.value("doc_type").toString(), QStringLiteral("10"));
    QCOMPARE(
        invoice.value("billing_info").toObject().value("total_amount_vat_inclusive").toString(),
        QStringLiteral("150.00"));
    QCOMPARE(invoice.value("customer_info").toObject().value("number").toString(),
        QStringLiteral("1100"));
    // The flag is written even when there is no shipping address, so a reader finds it in either
    // case.
    QCOMPARE(invoice.value("shipping_info").toObject(),
        QJsonObject({ { "different_shipping_address", false } }));
    QCOMPARE(invoice.value("note"), QJsonValue(QJsonArray()));
    QCOMPARE(invoice.value("parameters"), QJsonValue(QJsonObject()));
    QCOMPARE(
        invoice.value("billing_info").toObject().value("payment_term").toString(), QString(""));
    // The counterparty row and the total rows are bold, the counterparty larger.
    const int counterparty = journal.GetRow("1100", "", "Counterparty", "");
    QCOMPARE(journal.rows.at(counterparty)->stileNr, StileRiga::StileNrCreate(140, true, false));
    // Total rows carry their amounts in the columns and have no JSON, so content() gives an empty
    // object for them.
    QVERIFY(journal.rows.at(journal.GetRow("1100", "A1", "InvoiceTotal", ""))
                ->CampoDatiGetString(IC::CD_JSONDATA)
                .isEmpty());
    // The credit column shows the amount without a sign; the minus appears in the balance, which
    // is -30.00.
    QCOMPARE(field(journal, "1100", "A1", "Transaction", IC::CD_CREDITCURRENCY),
        QStringLiteral("30.00"));
    QCOMPARE(field(journal, "1100", "A1", "InvoiceDocument", IC::CD_DEBITCURRENCY),
        QStringLiteral("150.00"));
}

void JournalInvoicesTest::invoiceOfACostCentre()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    // The account is entered with its leading dot. The posting below names it without the dot, and
    // the journal rows carry .A1 again.
    b.conto({ { 1011, ".A1" }, { 1012, "A1 project" }, { 1014, "CUST" } });
    // The debit account stays empty. The customer is found through the cost centre in column 1020,
    // and the positive balance comes from there too.
    b.riga("20200110", "Invoice 8", "8", "", "3000", "100", { { 1020, "A1" }, { 1030, "10" } });
    b.recalc();
    JournalInvoices journal(b.cartella.get());
    const RigaList rows = journal.ContBase_LoadCustomers(QString(), QString());
    QCOMPARE(listed(rows).join('\n'),
        QStringList({ ".A1||Counterparty||100.00", ".A1|8|InvoiceDocument||100.00",
                        ".A1|8|InvoiceLineItem|0|100.00", ".A1|8|InvoiceTotal||100.00" })
            .join('\n'));
    QVERIFY2(!journal.Errori(), qPrintable(messages(journal).join('\n')));
    const QJsonObject invoice = content(journal, ".A1", "8", "InvoiceDocument");
    QCOMPARE(invoice.value("items").toArray().size(), 1);
    QCOMPARE(
        invoice.value("billing_info").toObject().value("total_amount_vat_inclusive").toString(),
        QStringLiteral("100.00"));
    // With no rounding in force the amount to pay equals the total.
    QCOMPARE(invoice.value("billing_info").toObject().value("total_to_pay").toString(),
        QStringLiteral("100.00"));
    // The customer's number is the id without the cost centre's sign.
    QCOMPARE(invoice.value("customer_info").toObject().value("number").toString(),
        QStringLiteral("A1"));
}

void JournalInvoicesTest::invoiceBelongingToTwoCustomers()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    b.riga("20200105", "Invoice A1", "A1", "1100", "3000", "100", { { 1030, "10" } });
    // The same invoice number on another account. It is not merged: each customer gets an invoice
    // of its own, and the clash is reported.
    b.riga("20200106", "Invoice A1", "A1", "110", "3000", "70", { { 1030, "10" } });
    b.recalc();
    JournalInvoices journal(b.cartella.get());
    journal.ContBase_LoadCustomers(QString(), QString());
    QVERIFY(journal.GetRow("1100", "A1", "InvoiceDocument", "") >= 0);
    QVERIFY(journal.GetRow("110", "A1", "InvoiceDocument", "") >= 0);
    // Building the expected text with the message class itself keeps the test independent of the
    // wording and the language of the message.
    ClientiFornitoriMsg expected(
        ClientiFornitoriMsg::ERRORE_FATTURA_APPARTIENE_DIVERSI_CLIENTI, -1);
    // The invoice number comes first, then the two accounts, with the one posted first ahead of
    // the other.
    expected.addArg(QStringLiteral("A1"))
        .addArg(QStringLiteral("1100"))
        .addArg(QStringLiteral("110"));
    // The whole list is compared, so a second message about the same clash would fail the test as
    // well.
    QCOMPARE(messages(journal).join('\n'), QString(expected));
}

void JournalInvoicesTest::accountAndInvoiceStayApart()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    // Joined end to end both read 11000A.
    b.riga("20200105", "Invoice 0A", "0A", "1100", "3000", "100", { { 1030, "10" } });
    b.riga("20200106", "Invoice 00A", "00A", "110", "3000", "70", { { 1030, "10" } });
    b.recalc();
    JournalInvoices journal(b.cartella.get());
    journal.ContBase_LoadCustomers(QString(), QString());
    // If the totals were kept under the joined text, both invoices would fall into one sum of
    // 170.00. They have to stay at 100.00 and 70.00.
    QCOMPARE(field(journal, "1100", "0A", "InvoiceTotal", IC::CD_BALANCECURRENCY),
        QStringLiteral("100.00"));
    QCOMPARE(field(journal, "110", "00A", "InvoiceTotal", IC::CD_BALANCECURRENCY),
        QStringLiteral("70.00"));
    // No message about a shared invoice either: 0A and 00A are different numbers, and leading
    // zeros are not dropped.
    QVERIFY(!journal.Errori());
}

void JournalInvoicesTest::currencyRoundings()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    // The amount is chosen to be no multiple of 0.05, so that rounding has something to change.
    b.riga("20200105", "Invoice 1", "1", "1100", "3000", "100.02", { { 1030, "10" } });
    b.recalc();
    // Set on the engine after the recalculation, so it affects the journal load and not the
    // postings.
    b.motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    JournalInvoices journal(b.cartella.get());
    journal.ContBase_LoadCustomers(QString(), QString());
    QCOMPARE(journal.currencyRoundings.value("CHF"), QStringLiteral("0.05"));
    const QJsonObject invoice = content(journal, "1100", "1", "InvoiceDocument");
    QCOMPARE(invoice.value("document_info").toObject().value("rounding_total").toString(),
        QStringLiteral("0.05"));
    // The total is rounded to five centimes; the difference is reported.
    const QJsonObject billing = invoice.value("billing_info").toObject();
    // The nearest multiple of 0.05 to 100.02 is 100.00, as 100.05 lies further off. The difference
    // is 100.00 - 100.02 = -0.02.
    QCOMPARE(billing.value("total_to_pay").toString(), QStringLiteral("100.00"));
    QCOMPARE(billing.value("total_rounding_difference").toString(), QStringLiteral("-0.02"));
    ClientiFornitoriMsg rounding(ClientiFornitoriMsg::wrnFatturaConArrotondamenti, -1);
    rounding.addArg(QStringLiteral("1")).addArg(QStringLiteral("-0.02"));
    QCOMPARE(messages(journal).join('\n'), QString(rounding));
    // The rounding concerns the amount to pay. The journal row keeps the posted 100.02, which is
    // what the account in the books shows.
    QCOMPARE(field(journal, "1100", "1", "InvoiceDocument", IC::CD_BALANCECURRENCY),
        QStringLiteral("100.02"));

    // The same journal is loaded again, so the roundings have to be worked out anew at each load
    // and not kept from the first.
    b.motore->datiBaseConta.DivisaBase = QStringLiteral("EUR");
    journal.ContBase_LoadCustomers(QString(), QString());
    QCOMPARE(journal.currencyRoundings.value("EUR"), QString());
    // EUR had no rounding of its own a moment ago; now the books' setting for the base currency
    // supplies one.
    b.motore->datiBaseConta.Clienti.csArrotondamentoFatturaDivisaBase = QStringLiteral("0.10");
    journal.ContBase_LoadCustomers(QString(), QString());
    QCOMPARE(journal.currencyRoundings.value("EUR"), QStringLiteral("0.10"));
}

void JournalInvoicesTest::markups()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    b.riga("20200105", "Invoice 7", "7", "1100", "3000", "100", { { 1030, "10" } });
    // Markup rows have an invoice number but no accounts and no amount. The type reads as invoice
    // type, code and field, and the description is the value. Two rows for one field are joined
    // with a comma in the order of the rows.
    b.riga("20200105", "Northfield", "7", "", "", "", { { 1030, "10:adr:cit" } });
    b.riga("20200105", "Westbury", "7", "", "", "", { { 1030, "10:adr:cit" } });
    // Codes are matched by case: ADR is not adr, so this row sets no first name.
    b.riga("20200105", "Anna", "7", "", "", "", { { 1030, "10:ADR:fna" } });
    b.riga("20200105", "K-17", "7", "", "", "", { { 1030, "10:par:contract" } });
    // The parameter has no name after the code, so there is nothing to file the text under and it
    // is left out.
    b.riga("20200105", "ignored", "7", "", "", "", { { 1030, "10:par" } });
    b.riga("20200105", "30 days net", "7", "", "", "", { { 1030, "10:ter" } });
    b.riga("20200105", "Dear customer", "7", "", "", "", { { 1030, "10:gre" } });
    b.riga("20200105", "Your order", "7", "", "", "", { { 1030, "10:tit" } });
    // Posted a day later than the invoice, to show that a note carries the date of its own row.
    b.riga("20200106", "Handle with care", "7", "", "", "", { { 1030, "10:not" } });
    // One field of the shipping address is enough to turn different_shipping_address to true.
    b.riga("20200105", "Depot 3", "7", "", "", "", { { 1030, "10:sadr:bna" } });
    b.recalc();
    JournalInvoices journal(b.cartella.get());
    journal.ContBase_LoadCustomers(QString(), QString());
    const QJsonObject invoice = content(journal, "1100", "7", "InvoiceDocument");
    const QJsonObject customer = invoice.value("customer_info").toObject();
    QCOMPARE(customer.value("city").toString(), QStringLiteral("Northfield, Westbury"));
    QVERIFY(!customer.contains("first_name"));
    // Comparing the whole object also shows that the row without a parameter name added nothing.
    QCOMPARE(invoice.value("parameters").toObject(), QJsonObject({ { "contract", "K-17" } }));
    QCOMPARE(invoice.value("billing_info").toObject().value("payment_term").toString(),
        QStringLiteral("30 days net"));
    const QJsonObject info = invoice.value("document_info").toObject();
    QCOMPARE(info.value("greetings").toString(), QStringLiteral("Dear customer"));
    QCOMPARE(info.value("title").toString(), QStringLiteral("Your order"));
    const QJsonArray notes = invoice.value("note").toArray();
    QCOMPARE(notes.size(), 1);
    QCOMPARE(
        notes.at(0).toObject().value("description").toString(), QStringLiteral("Handle with care"));
    QCOMPARE(notes.at(0).toObject().value("date").toString(), QStringLiteral("2020-01-06"));
    QCOMPARE(invoice.value("shipping_info").toObject(),
        QJsonObject({ { "different_shipping_address", true }, { "business_name", "Depot 3" } }));
    // Markup rows are no lines of the invoice.
    QCOMPARE(invoice.value("items").toArray().size(), 1);
    QVERIFY2(!journal.Errori(), qPrintable(messages(journal).join('\n')));
}

void JournalInvoicesTest::markupCollection()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    RigaList rows;
    // Builds rows by hand, with no books behind them, so that the collection can be tested apart
    // from the journal. The last argument is the row number, which lets a test add the same row
    // twice.
    const auto add
        = [&rows](const char* type, const char* invoice, const char* description, const char* row) {
              TipoRiga r;
              r.CampoDatiSet(1030, QString::fromLatin1(type));
              r.CampoDatiSet(1031, QString::fromLatin1(invoice));
              r.CampoDatiSet(1012, QString::fromLatin1(description));
              r.CampoDatiSet(2004, QString::fromLatin1(row));
              rows.AddRiga(r, true);
          };
    add("10", "1", "no markup", "0");
    add("11:adr", "1", "no invoice type", "1");
    // Type 12 is an invoice type as well as 10, so this row counts while the one with 11 above it
    // does not.
    add("12:adr:fna", "1", "Anna", "2");
    add("10::fna", "1", "no code", "3");
    add("10:adr:cit", "1", "Bern", "4");
    // The same row once more. Bern still appears a single time in the look-up.
    add("10:adr:cit", "1", "Bern", "4");
    // The blank is part of the code, so the row is not found under adr.
    add("10: adr", "1", "blank", "5");
    add("10:not", "5", "five", "6");
    // Code and invoice number joined end to end read "not5" for this row and for the one before
    // it, and both have row number 6. They must still be told apart.
    add("10:not5", "", "none", "6");
    add("10:adr:cit", "2", "Other", "7");
    InvoiceMarkup markup(b.cartella.get());
    QVERIFY(markup.Load(rows, QString()));
    // An empty field asks for every field of the code, so both the first name and the city come
    // back. Naming the field narrows it to Anna.
    QCOMPARE(markup.GetMarkups("1", "adr", "", ""), QStringList({ "Anna", "Bern" }));
    QCOMPARE(markup.GetMarkups("1", "adr", "fna", ""), QStringList({ "Anna" }));
    QCOMPARE(markup.GetMarkups("5", "not", "", ""), QStringList({ "five" }));
    // An empty invoice number finds nothing, even though a row without one was loaded.
    QCOMPARE(markup.GetMarkups("", "not5", "", ""), QStringList());
    QCOMPARE(markup.Entries().size(), 7);
    // An empty code finds nothing either. Unlike an empty field it does not stand for all codes.
    QVERIFY(markup.GetMarkups("1", "", "", "").isEmpty());
    // Loading again replaces the earlier entries, and the second argument limits them to one
    // invoice, so those of invoice 1 are gone.
    QVERIFY(markup.Load(rows, QStringLiteral("2")));
    QCOMPARE(markup.GetMarkups("1", "adr", "", ""), QStringList());
    QCOMPARE(markup.GetMarkups("2", "adr", "cit", ""), QStringList({ "Other" }));
    RigaList none;
    // An empty list of rows gives false and also clears what was loaded before, so no old markup
    // is left behind.
    QVERIFY(!markup.Load(none, QString()));
    QVERIFY(markup.Entries().isEmpty());
    InvoiceMarkup withoutDocument(nullptr);
    QVERIFY(!withoutDocument.Load(rows, QString()));
}

void JournalInvoicesTest::lineItems()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    // The engine makes the amount from the quantity and the unit price.
    b.riga("20200105", "Three hours", "9", "1100", "3000", "30",
        { { 1030, "10" }, { 1035, "3" }, { 1037, "10" } });
    // Without a quantity and a unit price the line counts as one piece at the full amount:
    // quantity 1, price 50.00.
    b.riga("20200105", "Flat fee", "9", "1100", "3000", "50", { { 1030, "10" } });
    // A line of the invoice type with a text but no amount becomes a note and keeps its place
    // among the items.
    b.riga("20200105", "Thank you", "9", "", "", "", { { 1030, "10" } });
    // The last part of the type becomes the level of the subtotal, giving the item type total2.
    b.riga("20200105", "Subtotal", "9", "", "", "", { { 1030, "10:tot:2" } });
    // Both signs are negative, and -2 x -50 is 100. The invoice shows them without the minus, as 2
    // and 50.00, and the item number likewise loses its leading minus.
    b.riga("20200105", "Parts", "9", "1100", "3000", "100",
        { { 1030, "10" }, { 1035, "-2" }, { 1037, "-50" }, { 1036, "pcs" }, { 1038, "-P7" } });
    b.recalc();
    JournalInvoices journal(b.cartella.get());
    journal.ContBase_LoadCustomers(QString(), QString());
    QVERIFY2(!journal.Errori(), qPrintable(messages(journal).join('\n')));
    const QJsonArray items
        = content(journal, "1100", "9", "InvoiceDocument").value("items").toArray();
    QCOMPARE(items.size(), 5);
    const auto item = [&items](int i) { return items.at(i).toObject(); };
    const auto price = [&item](int i, const char* key) {
        return item(i).value("unit_price").toObject().value(key).toString();
    };
    QCOMPARE(item(0).value("quantity").toString(), QStringLiteral("3"));
    QCOMPARE(price(0, "amount_vat_inclusive"), QStringLiteral("10.00"));
    QCOMPARE(item(0).value("item_type").toString(), QStringLiteral("item"));
    QCOMPARE(item(0).value("total_amount_vat_inclusive").toString(), QStringLiteral("30.00"));
    QCOMPARE(item(1).value("quantity").toString(), QStringLiteral("1"));
    QCOMPARE(price(1, "amount_vat_inclusive"), QStringLiteral("50.00"));
    QCOMPARE(item(2).value("item_type").toString(), QStringLiteral("note"));
    QCOMPARE(item(3).value("item_type").toString(), QStringLiteral("total2"));
    // Sums the items above it: 30.00 + 50.00. The parts come later and are not in it.
    QCOMPARE(item(3).value("total_amount_vat_inclusive").toString(), QStringLiteral("80.00"));
    QCOMPARE(item(4).value("quantity").toString(), QStringLiteral("2"));
    QCOMPARE(item(4).value("number").toString(), QStringLiteral("P7"));
    QCOMPARE(item(4).value("mesure_unit").toString(), QStringLiteral("pcs"));
    QCOMPARE(price(4, "amount_vat_inclusive"), QStringLiteral("50.00"));
    QStringList indexes;
    for (int i = 0; i < items.size(); ++i)
        indexes << item(i).value("index").toString();
    // Notes and subtotals take an index too, so the numbers follow the lines without gaps. They
    // are texts, not JSON numbers.
    QCOMPARE(indexes, QStringList({ "0", "1", "2", "3", "4" }));
    // Only ordinary items carry amounts into their rows.
    QCOMPARE(field(journal, "1100", "9", "InvoiceLineItem", IC::CD_BALANCECURRENCY, "0"),
        QStringLiteral("30.00"));
    QCOMPARE(
        field(journal, "1100", "9", "InvoiceLineItem", IC::CD_BALANCECURRENCY, "3"), QString());
    // The items give 30 + 50 + 100 = 180.00. Had the subtotal row carried its 80.00, the sum would
    // be 260.00.
    QCOMPARE(field(journal, "1100", "9", "InvoiceTotal", IC::CD_BALANCECURRENCY),
        QStringLiteral("180.00"));
}

void JournalInvoicesTest::roundedLineGivesBalanceMessage()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    // The posting is 10, as 3 x 3.3333 is 9.9999 and rounds to 10.00. The journal rounds the unit
    // price to two decimals first and so arrives at another figure.
    b.riga("20200105", "Invoice 4", "4", "1100", "3000", "10",
        { { 1030, "10" }, { 1035, "3" }, { 1037, "3.3333" } });
    b.recalc();
    JournalInvoices journal(b.cartella.get());
    const RigaList rows = journal.ContBase_LoadCustomers(QString(), QString());
    // The calculated 9.99 is used throughout, from the line up to the counterparty. The posted
    // 10.00 appears in the message alone.
    QCOMPARE(listed(rows).join('\n'),
        QStringLiteral("1100||Counterparty||9.99\n1100|4|InvoiceDocument||9.99\n"
                       "1100|4|InvoiceLineItem|0|9.99\n1100|4|InvoiceTotal||9.99"));
    // 3 x 3.33 is 9.99: the journal's total differs from the account.
    ClientiFornitoriMsg expected(ClientiFornitoriMsg::ERRORE_FATTURA_SALDI_CALCOLATI_DIVERSI, -1);
    // The arguments are the account, the journal's balance, the balance in the books and the
    // books' figure less the journal's: 10.00 - 9.99 = 0.01.
    expected.addArg(QStringLiteral("1100"))
        .addArg(QStringLiteral("9.99"))
        .addArg(QStringLiteral("10.00"))
        .addArg(QStringLiteral("0.01"));
    QCOMPARE(messages(journal).join('\n'), QString(expected));
    QCOMPARE(
        field(journal, "1100", "", "Counterparty", IC::CD_BALANCECURRENCY), QStringLiteral("9.99"));
}

void JournalInvoicesTest::vatOnLinesAndTransactions()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    QVERIFY(b.motore->tabIvaCod);
    // The account that the VAT codes below name in column 1017 has to be there before the books
    // are recalculated.
    b.conto({ { 1011, "2200" }, { 1012, "VAT due" }, { 1013, "2" } });
    LibroContabile::svuota(b.motore->tabIvaCod);
    // This code and the next have the same rate and differ in column 1018: with 1 the posted
    // amount is without VAT, and without it the VAT is included.
    LibroContabile::aggiungi(b.motore->tabIvaCod,
        { { 1011, "N81" }, { 1015, "1" }, { 1016, "8.10" }, { 1017, "2200" }, { 1018, "1" } });
    LibroContabile::aggiungi(b.motore->tabIvaCod,
        { { 1011, "G81" }, { 1015, "1" }, { 1016, "8.10" }, { 1017, "2200" } });
    LibroContabile::aggiungi(b.motore->tabIvaCod, { { 1011, "Z00" }, { 1015, "1" } });
    // A code without a rate still names the line's VAT code.
    b.riga("20200106", "Exempt line", "6", "1100", "3000", "40", { { 1030, "10" }, { 1111, "Z00" } });
    // VAT due on sales. Net: the amount excludes VAT; gross: it includes it.
    b.riga("20200105", "Net line", "5", "1100", "3000", "100", { { 1030, "10" }, { 1111, "N81" } });
    // Chosen so that both lines come to the same result: 108.10 with 8.10 percent included is
    // 100.00 + 8.10, just like the net line.
    b.riga("20200105", "Gross line", "5", "1100", "3000", "108.10",
        { { 1030, "10" }, { 1111, "G81" } });
    // A row without an invoice number and with a type that is no invoice type, to see how VAT is
    // treated on a plain transaction.
    b.riga(
        "20200210", "Correction", "", "1100", "3000", "100", { { 1030, "14" }, { 1111, "N81" } });
    b.recalc();
    JournalInvoices journal(b.cartella.get());
    journal.ContBase_LoadCustomers(QString(), QString());
    QVERIFY2(!journal.Errori(), qPrintable(messages(journal).join('\n')));
    const QJsonObject invoice = content(journal, "1100", "5", "InvoiceDocument");
    const QJsonArray items = invoice.value("items").toArray();
    QCOMPARE(items.size(), 2);
    const QJsonObject net = items.at(0).toObject();
    QCOMPARE(net.value("total_amount_vat_exclusive").toString(), QStringLiteral("100.00"));
    QCOMPARE(net.value("total_vat_amount").toString(), QStringLiteral("8.10"));
    const QJsonObject netPrice = net.value("unit_price").toObject();
    QCOMPARE(netPrice.value("amount_vat_exclusive").toString(), QStringLiteral("100.00"));
    // The unit price is given in the form in which it was posted. A net line has no price with VAT
    // included, which leaves no doubt about which of the two is the basis.
    QVERIFY(!netPrice.contains("amount_vat_inclusive"));
    QCOMPARE(netPrice.value("vat_rate").toString(), QStringLiteral("8.10"));
    QCOMPARE(netPrice.value("vat_code").toString(), QStringLiteral("N81"));
    const QJsonObject gross = items.at(1).toObject();
    QCOMPARE(gross.value("unit_price").toObject().value("amount_vat_inclusive").toString(),
        QStringLiteral("108.10"));
    const QJsonObject exempt = content(journal, "1100", "6", "InvoiceDocument")
                                   .value("items")
                                   .toArray()
                                   .at(0)
                                   .toObject()
                                   .value("unit_price")
                                   .toObject();
    QCOMPARE(exempt.value("vat_code").toString(), QStringLiteral("Z00"));
    // The code is kept although it has no rate. The rate stays empty, and the price is given as
    // VAT inclusive at the posted 40.00.
    QCOMPARE(exempt.value("vat_rate").toString(), QString());
    QCOMPARE(exempt.value("amount_vat_inclusive").toString(), QStringLiteral("40.00"));
    QCOMPARE(gross.value("total_amount_vat_exclusive").toString(), QStringLiteral("100.00"));
    // Each of the two lines is 108.10 with VAT, which makes 216.20.
    QCOMPARE(
        invoice.value("billing_info").toObject().value("total_amount_vat_inclusive").toString(),
        QStringLiteral("216.20"));
    // VAT is added for transactions too: 100 net at 8.10 percent changes the customer's balance by
    // 108.10.
    QCOMPARE(field(journal, "1100", "", "Transaction", IC::CD_BALANCECURRENCY),
        QStringLiteral("108.10"));
}

void JournalInvoicesTest::rowOrderAfterSort()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    // Posted out of order on purpose: invoice 10 before 9, and account 1100 before 110.
    b.riga("20200105", "Invoice 10", "10", "1100", "3000", "100", { { 1030, "10" } });
    b.riga("20200106", "Invoice 9", "9", "1100", "3000", "50", { { 1030, "10" } });
    b.riga("20200107", "Invoice 2", "2", "110", "3000", "20", { { 1030, "10" } });
    b.riga("20200201", "Payment 9", "9", "1020", "1100", "50");
    b.recalc();
    JournalInvoices journal(b.cartella.get());
    const RigaList rows = journal.ContBase_LoadCustomers(QString(), QString());
    // Invoice 9 comes before 10, so the numbers are sorted by value; as text, "10" would come
    // first. Invoice 9 is paid in full, and its total of zero shows as an empty balance.
    QCOMPARE(listed(rows).join('\n'),
        QStringList({ "110||Counterparty||20.00", "110|2|InvoiceDocument||20.00",
                        "110|2|InvoiceLineItem|0|20.00", "110|2|InvoiceTotal||20.00",
                        "1100||Counterparty||100.00", "1100|9|InvoiceDocument||50.00",
                        "1100|9|InvoiceLineItem|0|50.00", "1100|9|InvoiceTotal||",
                        "1100|9|Transaction||-50.00", "1100|10|InvoiceDocument||100.00",
                        "1100|10|InvoiceLineItem|0|100.00", "1100|10|InvoiceTotal||100.00" })
            .join('\n'));
    // The list of customers follows the order of the accounts in the rows, not that of the
    // postings.
    QCOMPARE(journal.GetMapCustomers(), QStringList({ "110", "1100" }));
    QCOMPARE(journal.GetMapInvoices(), QSet<QString>({ "2", "9", "10" }));
    QVERIFY(journal.GetMapOpenings().isEmpty());
    // After the sort the look-ups walk the rows.
    QCOMPARE(journal.GetRow("1100", "9", "InvoiceTotal", ""), 7);
    // An empty row type does not match just any row of the invoice; it finds nothing.
    QCOMPARE(journal.GetRow("1100", "9", "", ""), -1);
    QString text;
    // The row index is the result and the JSON comes back through the first argument. A total row
    // is found but has no JSON, so the text is empty.
    QCOMPARE(journal.GetObjectContent(text, "1100", "9", "InvoiceTotal", ""), 7);
    QVERIFY(text.isEmpty());
    QVERIFY(journal.GetObjectContent(text, "1100", "", "Counterparty", "") == 4);
    const QJsonObject customer
        = QJsonDocument::fromJson(text.toUtf8()).object().value("customer_info").toObject();
    QCOMPARE(customer.value("number").toString(), QStringLiteral("1100"));
    // The balance covers both invoices and the payment: 100 + 50 - 50.
    QCOMPARE(customer.value("balance").toString(), QStringLiteral("100.00"));
    QCOMPARE(customer.value("origin_table").toString(), b.motore->tabConti->GetNameXML());
    // Empty columns of the account are left out.
    QVERIFY(!customer.contains("business_name"));
    // Only the suppliers' rows, of one account.
    const RigaList one = journal.ContBase_LoadCustomers(QStringLiteral("110"), QString());
    // The counterparty row of 110 and the document, line and total of its invoice 2.
    QCOMPARE(listed(one).size(), 4);
    // Limiting the load to invoice 9 leaves its document, line, total and payment, and the
    // counterparty row is still added.
    QCOMPARE(journal.ContBase_LoadCustomers(QString(), QStringLiteral("9")).count(), 5);
}

void JournalInvoicesTest::journalTableTwice()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    b.riga("20200105", "Invoice 1", "1", "1100", "3000", "100", { { 1030, "10" } });
    b.recalc();
    JournalInvoices first(b.cartella.get());
    first.ContBase_LoadCustomers(QString(), QString());
    KDTabDati* table = first.GetTabDati();
    QVERIFY(table);
    // A load fills the document's table as well as the journal's own list, with the same number of
    // rows.
    QCOMPARE(table->GetRigheMap(KDTabDati::ListaBase)->count(), first.rows.count());
    JournalInvoices second(b.cartella.get());
    // The second journal takes over the table already in the document and empties it, so rows from
    // the first journal can no longer be read there.
    QCOMPARE(second.GetTabDati(), table);
    QCOMPARE(table->GetRigheMap(KDTabDati::ListaBase)->count(), 0);
    // Counts by id over the document's tables, which would show a second table with the same id
    // that a look-up by id could hide.
    int tables = 0;
    for (KDTabDati* t : b.cartella->GetTabDatiList(false, false))
        tables += t->GetId() == 163 ? 1 : 0;
    QCOMPARE(tables, 1);
}

void JournalInvoicesTest::printedMark()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    // The returned value is the index of the posting, used below to set and read its cells. Four
    // rows belong to invoice 1 and one to invoice 2.
    const int first = b.riga("20200105", "Invoice 1", "1", "1100", "3000", "100");
    const int second = b.riga("20200105", "Invoice 1", "1", "1100", "3000", "50");
    const int third = b.riga("20200105", "Invoice 1", "1", "1100", "3000", "20");
    const int prot = b.riga("20200105", "Invoice 1", "1", "1100", "3000", "10");
    const int other = b.riga("20200106", "Invoice 2", "2", "1100", "3000", "10");
    b.recalc();
    KDTabDati* mov = b.motore->tabMov;
    RigaList* rows = mov->GetRigheMap(KDTabDati::ListaBase);
    // An old mark on a later row of the invoice. The update has to remove it, as the mark belongs
    // on the first row.
    rows->listaRighe.at(size_t(second))->CampoDatiSet(1033, QStringLiteral("1"));
    rows->listaRighe.at(size_t(prot))->CampoDatiSet(1033, QStringLiteral("x"));
    // A protected row is left as it is: its mark is neither cleared nor overwritten.
    rows->listaRighe.at(size_t(prot))->protezione = TipoRiga::Protetta;
    // No load is needed here, as the marks are written to the postings and not to journal rows.
    JournalInvoices journal(b.cartella.get());
    // With no invoices named there is nothing to do, and the answer is false.
    QVERIFY(!journal.ContBase_UpdatePrintedInvoiceField({}));
    const int undoBefore = b.cartella->GetStoriaUndo().GetUndoCount();
    // Invoice 9 does not exist in these books. It is passed over and the call still answers true
    // for the other.
    QVERIFY(journal.ContBase_UpdatePrintedInvoiceField({ "1", "9" }));
    const auto mark
        = [rows](int r) { return rows->listaRighe.at(size_t(r))->CampoDatiGetString(1033); };
    QCOMPARE(mark(first), QStringLiteral("1"));
    QCOMPARE(mark(second), QString());
    QCOMPARE(mark(third), QString());
    QCOMPARE(mark(prot), QStringLiteral("x"));
    QCOMPARE(mark(other), QString());
    // Setting one mark and clearing another count as a single undo step.
    QCOMPARE(b.cartella->GetStoriaUndo().GetUndoCount(), undoBefore + 1);
    QVERIFY(b.cartella->IsModified());
    // Printing again changes no row.
    QVERIFY(journal.ContBase_UpdatePrintedInvoiceField({ "1" }));
    QCOMPARE(mark(first), QStringLiteral("1"));
}

void JournalInvoicesTest::suppliersJournal()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    // The supplier is on the credit side here and on the debit side for the credit note that
    // follows.
    b.riga("20200105", "Supplier invoice 501", "501", "4000", "2000", "80");
    b.riga("20200106", "Supplier credit note 502", "502", "2000", "4000", "10", { { 1030, "12" } });
    // A customer's invoice, which must not turn up in the suppliers' journal.
    b.riga("20200107", "Invoice 1", "1", "1100", "3000", "100", { { 1030, "10" } });
    b.recalc();
    JournalInvoices journal(b.cartella.get());
    const RigaList rows = journal.ContBase_LoadSuppliers(QString(), QString());
    QStringList types;
    for (const auto& r : rows.listaRighe)
        types << r->CampoDatiGetString(IC::CD_REFCOUNTERPARTY) + "|"
                + r->CampoDatiGetString(IC::CD_REFINVOICE) + "|"
                + r->CampoDatiGetString(IC::CD_OBJECTTYPE);
    // A supplier invoice of its own type is a transaction here; only 10 and 12 are invoices.
    QCOMPARE(types.join('\n'),
        QStringList(
            { "2000||Counterparty", "2000|501|InvoiceTotal", "2000|501|Transaction",
                "2000|502|InvoiceDocument", "2000|502|InvoiceLineItem", "2000|502|InvoiceTotal" })
            .join('\n'));
}

void JournalInvoicesTest::badJsonInRows()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    JournalInvoices journal(b.cartella.get());
    TipoRiga bad;
    bad.CampoDatiSet(IC::CD_REFCOUNTERPARTY, QStringLiteral("1100"));
    bad.CampoDatiSet(IC::CD_REFINVOICE, QStringLiteral("1"));
    bad.CampoDatiSet(IC::CD_OBJECTTYPE, QStringLiteral("InvoiceLineItem"));
    // Cut off after the key, so the text does not parse and gives the first of the two messages.
    bad.CampoDatiSet(IC::CD_JSONDATA, QStringLiteral("{\"InvoiceLineItem\":"));
    journal.rows.AddRiga(bad, true);
    // Valid JSON that lacks the key of its row type. The row is passed over without a message.
    bad.CampoDatiSet(IC::CD_JSONDATA, QStringLiteral("{\"Other\":{}}"));
    journal.rows.AddRiga(bad, true);
    bad.CampoDatiSet(IC::CD_JSONDATA, QStringLiteral("{\"InvoiceLineItem\":{\"index\":\"2\"}}"));
    journal.rows.AddRiga(bad, true);
    // Well-formed but no object: the reader's own text, as for any other.
    bad.CampoDatiSet(IC::CD_JSONDATA, QStringLiteral("[{\"InvoiceLineItem\":{}}]"));
    journal.rows.AddRiga(bad, true);
    const QJsonArray items = journal.GetInvoiceLineItems("1100", "1");
    // Of the four rows just the third can be read. A bad row does not stop the search, and the
    // good one is still returned.
    QCOMPARE(items.size(), 1);
    QCOMPARE(journal.GetErrori().size(), 2);
    // The array parses without an error, so the message has the text of a parse error in its
    // default state. It comes second, after that of the cut-off row.
    QCOMPARE(journal.GetErrori().at(1).testo, QJsonParseError().errorString());
    // An empty account gives no items and does not stand for all accounts.
    QVERIFY(journal.GetInvoiceLineItems("", "1").isEmpty());
    QVERIFY(journal.GetInfoSupplier().isEmpty());
    QCOMPARE(journal.GetInfoCustomer("", "").size(), 0);
}

// A number in a row's object is read as the figure it writes, as a number
// text: no double's nearest digits.
void JournalInvoicesTest::rowNumbersKeepTheirFigures()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    JournalInvoices journal(b.cartella.get());
    TipoRiga row;
    row.CampoDatiSet(IC::CD_REFCOUNTERPARTY, QStringLiteral("1100"));
    row.CampoDatiSet(IC::CD_REFINVOICE, QStringLiteral("1"));
    row.CampoDatiSet(IC::CD_OBJECTTYPE, QStringLiteral("InvoiceLineItem"));
    // The quantity lies far above 9007199254740992, up to which a double holds each whole number,
    // and the price has 17 digits. Read as doubles, both could come back with other digits.
    row.CampoDatiSet(IC::CD_JSONDATA,
        QStringLiteral(
            R"({"InvoiceLineItem":{"quantity":1234567890123456789,)"
            R"("unit_price":{"amount_vat_exclusive":-12345678.123456789},"index":2.5}})"));
    journal.rows.AddRiga(row, true);
    const QJsonArray items = journal.GetInvoiceLineItems("1100", "1");
    QCOMPARE(items.size(), 1);
    const QJsonObject item = items.at(0).toObject();
    QCOMPARE(item.value("quantity").toString(), QStringLiteral("1234567890123456789"));
    QCOMPARE(item.value("unit_price").toObject().value("amount_vat_exclusive").toString(),
        QStringLiteral("-12345678.123456789"));
    // A number a double holds stays a number.
    QCOMPARE(item.value("index").toDouble(), 2.5);
    QVERIFY(!journal.Errori());
}

void JournalInvoicesTest::booksWithoutTables()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    b.riga(
        "20200105", "Invoice 1", "1", "1100", "3000", "100", { { 1030, "10" }, { 1111, "[V8]" } });
    b.recalc();
    JournalInvoices journal(b.cartella.get());
    // A bracketed code that no VAT table knows leaves the amount as it is.
    KDTabDati* vat = b.motore->tabIvaCod;
    // Taken away after the recalculation, so that just the journal load has to do without the VAT
    // table. The pointer is put back before the next case, which keeps the cases apart.
    b.motore->tabIvaCod = nullptr;
    journal.ContBase_LoadCustomers(QString(), QString());
    b.motore->tabIvaCod = vat;
    QCOMPARE(field(journal, "1100", "1", "InvoiceLineItem", IC::CD_BALANCECURRENCY, "0"),
        QStringLiteral("100.00"));
    KDTabDati* accounts = b.motore->tabConti;
    b.motore->tabConti = nullptr;
    // Without a table of accounts there are no customers to find, so the load ends with no rows
    // and does not fail.
    QCOMPARE(journal.ContBase_LoadCustomers(QString(), QString()).count(), 0);
    b.motore->tabConti = accounts;
    // Several currencies without an exchange-rates table.
    b.motore->datiBaseConta.ConMultidivisa = true;
    KDTabDati* rates = b.motore->tabCambi;
    // The books are said to use several currencies while the rates are absent. The load must still
    // bring the rows in the base currency.
    b.motore->tabCambi = nullptr;
    QVERIFY(journal.ContBase_LoadCustomers(QString(), QString()).count() > 0);
    // The table and the flag are put back, as the engine lives on until the books are destroyed.
    b.motore->tabCambi = rates;
    b.motore->datiBaseConta.ConMultidivisa = false;
}

void JournalInvoicesTest::unreadableNumberCountsAsZeroWithoutAMessage()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    b.riga("20200105", "Invoice 1", "1", "1100", "3000", "100", { { 1030, "10" } });
    b.recalc();
    JournalInvoices journal(b.cartella.get());
    journal.ContBase_LoadCustomers(QString(), QString());
    // A line whose quantity was typed as a word.
    const int line = journal.GetRow("1100", "1", "InvoiceLineItem", "0");
    QVERIFY(line >= 0);
    // Taken before the recalculation and used after it, which holds as long as the recalculation
    // leaves the rows in their places.
    const int invoice = journal.GetRow("1100", "1", "InvoiceDocument", "");
    TipoRiga* row = journal.rows.listaRighe.at(size_t(line)).get();
    // Changes the text inside the cell, leaving the rest of the line as the load wrote it.
    row->CampoDatiSet(IC::CD_JSONDATA,
        row->CampoDatiGetString(IC::CD_JSONDATA)
            .replace("\"quantity\":\"1\"", "\"quantity\":\"one\""));
    // Makes sure the replacement took place. A replace that finds nothing changes nothing, and the
    // test would then run on a readable quantity.
    QVERIFY(row->CampoDatiGetString(IC::CD_JSONDATA).contains("\"one\""));
    // Removes what the load may have reported, so that the list afterwards shows the recalculation
    // alone.
    journal.errors.clear();
    // The unreadable number does leave a trace in Qt's log. The warning is expected here and has
    // to be announced before the call.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("CDecimal invalid syntax"));
    // Called directly and not through another load, which would rebuild the rows from the postings
    // and lose the word put in above.
    journal.ContBase_AddRows_CalculateInvoices();
    // The line counts as zero; the journal's list has no word of it.
    QCOMPARE(messages(journal), QStringList());
    const QJsonObject computed = QJsonDocument::fromJson(
        journal.rows.at(invoice)->CampoDatiGetString(IC::CD_JSONDATA).toUtf8())
                                     .object()
                                     .value("InvoiceDocument")
                                     .toObject();
    // The word is carried into the calculated invoice as it was typed and is not replaced by 0, so
    // it can still be seen and corrected.
    QCOMPARE(computed.value("items").toArray().at(0).toObject().value("quantity").toString(),
        QStringLiteral("one"));
}

KIVARA_REGISTER_TEST(JournalInvoicesTest)
#include "tst_journalinvoices.moc"
