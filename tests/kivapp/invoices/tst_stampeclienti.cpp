/*
 * Checks what StampaFatture and StampaEstratti produce from small books with known invoices: the
 * JSON, the messages, the printed marks and the refusal to write a PDF over an open book. Most
 * tests build a book, fill a parameter object, load the journal and then read the JSON, after
 * which GetErrori() holds what that pass reported. The printout keeps seeing the parameter object
 * it was given, so tests change it between calls without building a new printout, and both it and
 * the book must outlive the printout. The helpers flatten JSON and messages into string lists that
 * compare in order.
 */
#include "base/services/appmsg.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/clientifornitorigiornale.h"
#include "kivapp/invoices/invoicecolumns.h"
#include "kivapp/invoices/stampaestratti.h"
#include "kivapp/invoices/stampafatture.h"
#include "kivapp/invoices/stampeclienti_parametri.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "system/cdate.h"
#include "tests/kivapp/invoices/invoicebooks.h"
#include "tests/support/itemsbook.h"
#include "tests/support/managerfixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {

using IC = InvoiceColumns;

QStringList numbersOf(const QJsonArray& invoices)
{
    // A missing key does not drop the entry: Qt turns absent values into empty objects and
    // strings, so a malformed invoice shows up as "" and fails the comparison. The order of the
    // array is kept, and the selection tests depend on it.
    QStringList out;
    for (const QJsonValue& v : invoices)
        out << v.toObject()
                   .value(QLatin1String("document_info"))
                   .toObject()
                   .value(QLatin1String("number"))
                   .toString();
    return out;
}

QStringList texts(const QList<TipoMessaggio>& messages)
{
    // Comparing the texts with an expected list, instead of counting them, lets a failing test
    // show the message that was not expected.
    QStringList out;
    for (const TipoMessaggio& m : messages)
        out << m.testo;
    return out;
}

// Per statement: the customer, then "number:type:balance" for each item.
QStringList statementLines(const QJsonArray& statements)
{
    QStringList out;
    for (const QJsonValue& v : statements) {
        const QJsonObject s = v.toObject();
        QStringList line { s.value(QLatin1String("customer_info"))
                               .toObject()
                               .value(QLatin1String("number"))
                               .toString() };
        for (const QJsonValue& i : s.value(QLatin1String("items")).toArray()) {
            const QJsonObject item = i.toObject();
            // An item without a number starts with the colon, as in ":total:150.00", and one
            // without a balance ends with it, as in "2:InvoiceTotal:".
            line << item.value(QLatin1String("number")).toString() + QLatin1Char(':')
                    + item.value(QLatin1String("item_type")).toString() + QLatin1Char(':')
                    + item.value(QLatin1String("balance")).toString();
        }
        out << line.join(QLatin1Char(' '));
    }
    return out;
}

// Invoices 1 (Smith, 5 January), 2 (Smith, 20 January, paid), 3 (Brown,
// 1 March) and 4 (Smith, 1 March, printed); Smith opens with 25.
class PrintoutBook : public InvoiceBooks
{
public:
    PrintoutBook()
    {
        // The base class may leave motore null. Returning here avoids dereferencing it, and the
        // tests check valido() before they go on.
        if (!motore)
            return;
        QString apertura = QStringLiteral("25");
        motore->tabConti->CampoDatiSet(cliente, 1024, apertura);
        riga("20200105", "Invoice 1", "1", "1100", "3000", "100");
        riga("20200120", "Invoice 2", "2", "1100", "3000", "80");
        // Same number and amount as invoice 2, with the customer's account now on the other side:
        // 80 - 80 leaves nothing open, so the invoice counts as paid.
        riga("20200125", "Payment 2", "2", "1020", "1100", "80");
        riga("20200301", "Invoice 3", "3", "110", "3000", "60");
        // riga() returns the position of the new row, which is needed to reach invoice 4 again and
        // set its printed mark.
        const int quarta = riga("20200301", "Invoice 4", "4", "1100", "3000", "50");
        motore->tabMov->GetRigheMap(KDTabDati::ListaBase)
            ->listaRighe.at(size_t(quarta))
            ->CampoDatiSet(1033, QStringLiteral("1"));
        // Comes last so that the opening, the rows and the mark are all in place when the book is
        // calculated. A test that changes the book afterwards calls it again.
        recalc();
    }
};

} // namespace

// The data of the invoice and statement printouts taken from the customers'
// invoice journal of a double-entry book.
class StampeClientiTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the slots by name: the one ending in _data fills the table, and its partner
    // then runs once for each row.
    void invoiceSelections_data();
    void invoiceSelections();
    void invoiceMessagesAndMarks();
    void statements_data();
    void statements();
    void overdueDays();
    void settledOpeningLeavesTheBalanceCheckAlone();
    void aPdfOverAnOpenBookIsRefusedUnasked();
};

void StampeClientiTest::invoiceSelections_data()
{
    QTest::addColumn<int>("selection");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("numbers");

    // A typed list sets the order of the result, so 3 comes before 1 here. The selections by date
    // and by mark follow the journal instead, with account 110 (Brown) ahead of 1100 (Smith).
    QTest::newRow("listed") << 0 << "3,1"
                            << ""
                            << "" << QStringList { "3", "1" };
    // The range 1-2 adds 1 and 2 to the 1 already listed. Repeats are kept, so invoice 1 comes out
    // twice.
    QTest::newRow("listed twice, blanks") << 0 << " 1, 1-2"
                                          << ""
                                          << "" << QStringList { "1", "1", "2" };
    QTest::newRow("empty list") << 0 << ""
                                << ""
                                << "" << QStringList();
    // Both limits count as inside: invoices 3 and 4 carry the end date itself and are selected,
    // while invoice 1 of 5 January falls before the start.
    QTest::newRow("dates") << 1 << ""
                           << "20200110"
                           << "20200301" << QStringList { "3", "2", "4" };
    // The two empty limits behave differently. Without an end date nothing is selected, whereas
    // without a start date, in the next row, everything up to the end date is.
    QTest::newRow("no end date") << 1 << ""
                                 << "20200101"
                                 << "" << QStringList();
    QTest::newRow("no start date") << 1 << ""
                                   << ""
                                   << "20200110" << QStringList { "1" };
    QTest::newRow("not printed") << 3 << ""
                                 << ""
                                 << "" << QStringList { "3", "1", "2" };
    // The list names an existing invoice, yet it is not consulted, because the selection value
    // decides alone and this one matches no known kind.
    QTest::newRow("unknown selection") << 2 << "1"
                                       << ""
                                       << "" << QStringList();
}

void StampeClientiTest::invoiceSelections()
{
    QFETCH(int, selection);
    QFETCH(QString, list);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, numbers);

    PrintoutBook b;
    QVERIFY(b.valido());
    StampaFatture_Parametri p;
    p.tipoSelezione = selection;
    p.csListaFattureInStampa = list;
    p.csFromDate = from;
    p.csToDate = to;
    StampaFatture fatture(b.cartella.get(), p);
    QVERIFY(fatture.LoadJournalInvoices());
    const QJsonArray invoices = fatture.GetFattureJson();
    QCOMPARE(numbersOf(invoices), numbers);
    // An empty selection is not an error: the rows that expect no invoices must leave no message
    // either.
    QCOMPARE(texts(fatture.GetErrori()), QStringList());
    // Each object is the invoice the journal holds for its number.
    for (const QJsonValue& v : invoices) {
        const QJsonObject invoice = v.toObject();
        QVERIFY(invoice.contains(QLatin1String("customer_info")));
        QVERIFY(!invoice.value(QLatin1String("items")).toArray().isEmpty());
    }
}

void StampeClientiTest::invoiceMessagesAndMarks()
{
    PrintoutBook b;
    QVERIFY(b.valido());
    StampaFatture_Parametri p;
    // Invoice 99 is not in the book. It costs one message, and the valid number beside it is still
    // produced.
    p.csListaFattureInStampa = QStringLiteral("1,99");
    StampaFatture fatture(b.cartella.get(), p);
    fatture.LoadJournalInvoices();
    QCOMPARE(numbersOf(fatture.GetFattureJson()), QStringList { "1" });
    QCOMPARE(texts(fatture.GetErrori()),
        QStringList { "Invoice 99 not created. Please check if the accounts belong to the "
                      "customers' group." });
    QVERIFY(fatture.Errori());
    // A new load forgets the messages of the earlier selection.
    fatture.LoadJournalInvoices();
    QVERIFY(!fatture.Errori());

    // A range too wide selects nothing and says why.
    p.csListaFattureInStampa = QStringLiteral("1-999999999");
    // No new load is needed after changing the list, since it is read again on each call. The
    // messages were empty just before, so the single one found below comes from this call.
    QCOMPARE(fatture.GetFattureJson().size(), 0);
    QCOMPARE(fatture.GetErrori().size(), 1);
    QVERIFY(fatture.GetErrori().first().testo.contains(QLatin1String("1-999999999")));

    // One customer only.
    p.filtraSingoloCliente = true;
    p.csSingoloCliente = QStringLiteral("110");
    p.tipoSelezione = StampaFatture_Parametri::SelezioneNonStampate;
    fatture.LoadJournalInvoices();
    QCOMPARE(numbersOf(fatture.GetFattureJson()), QStringList { "3" });

    // Marking waits for the option.
    QVERIFY(!fatture.UpdatePrintedInvoiceField({ "3" }));
    p.aggiornaColonnaStampato = true;
    // With the option on, an empty list of numbers still returns false, as there is nothing to
    // mark.
    QVERIFY(!fatture.UpdatePrintedInvoiceField({}));
    QVERIFY(fatture.UpdatePrintedInvoiceField({ "3" }));
    // The mark goes into the book, so the book is recalculated and the journal loaded again before
    // the result is read. Invoice 3 was the one unprinted invoice of account 110, hence the empty
    // list.
    b.recalc();
    fatture.LoadJournalInvoices();
    QCOMPARE(numbersOf(fatture.GetFattureJson()), QStringList());
}

void StampeClientiTest::statements_data()
{
    QTest::addColumn<bool>("openings");
    QTest::addColumn<bool>("openOnly");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<bool>("dropBelow");
    QTest::addColumn<bool>("dropZero");
    QTest::addColumn<QStringList>("lines");

    // The paid invoice 2 is listed with an empty balance, not 0.00. The opening of 25 is left out
    // here, so the total is 100 + 50 = 150; the first row below includes it and reaches 175.
    const QString smithAll = QStringLiteral("1100 1:InvoiceTotal:100.00 2:InvoiceTotal: "
                                            "4:InvoiceTotal:50.00 :total:150.00");
    QTest::newRow("open with opening")
        << true << true << "" << false << false
        << QStringList { "110 3:InvoiceTotal:60.00 :total:60.00",
               "1100 :opening:25.00 1:InvoiceTotal:100.00 4:InvoiceTotal:50.00 :total:175.00" };
    QTest::newRow("all invoices") << false << false << "" << false << false
                                  << QStringList { "110 3:InvoiceTotal:60.00 :total:60.00",
                                         smithAll };
    // The minimum is held against the statement's total, not its items: Brown's 60 is dropped,
    // while Smith's 150 stays together with invoice 4 of just 50.
    QTest::newRow("minimum 100")
        << false << true << "100" << true << false
        << QStringList { "1100 1:InvoiceTotal:100.00 4:InvoiceTotal:50.00 :total:150.00" };
    // The amount has no effect by itself; the flag has to be set as well.
    QTest::newRow("minimum not asked")
        << false << true << "100" << false << false
        << QStringList { "110 3:InvoiceTotal:60.00 :total:60.00",
               "1100 1:InvoiceTotal:100.00 4:InvoiceTotal:50.00 :total:150.00" };
    QTest::newRow("zero minimum drops nothing")
        << false << true << "0" << true << false
        << QStringList { "110 3:InvoiceTotal:60.00 :total:60.00",
               "1100 1:InvoiceTotal:100.00 4:InvoiceTotal:50.00 :total:150.00" };
}

void StampeClientiTest::statements()
{
    QFETCH(bool, openings);
    QFETCH(bool, openOnly);
    QFETCH(QString, minimum);
    QFETCH(bool, dropBelow);
    QFETCH(bool, dropZero);
    QFETCH(QStringList, lines);

    PrintoutBook b;
    QVERIFY(b.valido());
    StampaEstratti_Parametri p;
    p.csDataEstratto = QStringLiteral("20200331");
    p.includiAperture = openings;
    p.includiSoloFattureAperte = openOnly;
    p.csImportoMinimoSaldo = minimum;
    p.escludiSaldiInferiori = dropBelow;
    p.escludiSaldiZero = dropZero;
    StampaEstratti estratti(b.cartella.get(), p);
    QVERIFY(estratti.LoadJournalInvoices());
    const QJsonArray statements = estratti.GetEstrattiJson();
    QCOMPARE(statementLines(statements), lines);
    // QCOMPARE leaves the test on a mismatch, so first() is reached with the expected statements
    // in hand, and every row of the table expects at least one.
    const QJsonObject info
        = statements.first().toObject().value(QLatin1String("document_info")).toObject();
    QCOMPARE(info.value(QLatin1String("date")).toString(), QStringLiteral("2020-03-31"));
    QCOMPARE(info.value(QLatin1String("type")).toString(), QStringLiteral("statement"));
    QCOMPARE(info.value(QLatin1String("decimals_amounts")).toInt(), 2);
    // The statements add up to the accounts' balances, the opening counted
    // when it is left out of the items.
    QCOMPARE(texts(estratti.GetErrori()), QStringList());
}

void StampeClientiTest::overdueDays()
{
    PrintoutBook b;
    QVERIFY(b.valido());
    StampaEstratti_Parametri p;
    p.includiSoloFattureAperte = true;
    p.includiSoloFattureScadute = true;
    StampaEstratti estratti(b.cartella.get(), p);

    // Sets the reference date so that invoice 4 is `days` past due.
    const auto pastDue = [&](int days) {
        estratti.GetJournal().referenceDate = QStringLiteral("20200601");
        estratti.LoadJournalInvoices();
        const JournalInvoices& j = estratti.GetJournal();
        const int row = j.GetRow(QStringLiteral("1100"), QStringLiteral("4"),
            JournalInvoices::RowTypeToString(JournalInvoices::InvoiceTotal), QString());
        QVERIFY(row >= 0);
        const int now = j.rows.at(row)->CampoDatiGetString(IC::CD_INVOICEDAYSPASTDUE).toInt();
        const QDate reference = QDate(2020, 6, 1).addDays(days - now);
        estratti.GetJournal().referenceDate = CDate::FromQDate(reference);
        estratti.LoadJournalInvoices();
        QCOMPARE(j.rows.at(row)->CampoDatiGetString(IC::CD_INVOICEDAYSPASTDUE).toInt(), days);
    };

    struct
    {
        int days;
        const char* threshold;
        QStringList smith;
    } const cases[] = {
        { 9, "10", { "1" } },
        { 10, "10", { "1", "4" } },
        { 0, "", { "1" } },
        { 1, "", { "1", "4" } },
    };
    for (const auto& c : cases) {
        pastDue(c.days);
        p.csGiorniFattureScadute = QString::fromLatin1(c.threshold);
        QCOMPARE(estratti.GetEstrattiJson_Invoices(QStringLiteral("1100")), c.smith);
        // Overdue statements are never checked against the balances.
        estratti.GetEstrattiJson();
        QCOMPARE(texts(estratti.GetErrori()), QStringList());
    }
    // An empty account stands for no customer, not for all of them.
    QCOMPARE(estratti.GetEstrattiJson_Invoices(QString()), QStringList());
}

void StampeClientiTest::settledOpeningLeavesTheBalanceCheckAlone()
{
    // Smith opens with 1000, settled by two payments without an invoice
    // number; the journal keeps the opening as cancelled rows. Then a new
    // invoice of 250.
    InvoiceBooks b;
    QVERIFY(b.valido());
    QString apertura = QStringLiteral("1000");
    b.motore->tabConti->CampoDatiSet(b.cliente, 1024, apertura);
    b.riga("20200110", "Payment", "", "1020", "1100", "600");
    b.riga("20200120", "Payment", "", "1020", "1100", "400");
    b.riga("20200201", "Invoice 7", "7", "1100", "3000", "250");
    b.recalc();
    StampaEstratti_Parametri p;
    StampaEstratti estratti(b.cartella.get(), p);
    QVERIFY(estratti.LoadJournalInvoices());
    const JournalInvoices& j = estratti.GetJournal();
    // Makes sure the book really produces the case under test: the journal has a row for the
    // settled opening, while its map of openings has no entry for the account.
    QVERIFY(j.GetRow(QStringLiteral("1100"),
                QLatin1String(ClientiFornitoriGiornale::INVOICE_OPENBALANCE),
                JournalInvoices::RowTypeToString(JournalInvoices::Transaction), QString())
        >= 0);
    QVERIFY(!j.GetMapOpenings().contains(QStringLiteral("1100")));

    for (const bool openings : { false, true }) {
        p.includiAperture = openings;
        // The settled opening appears as an item with neither number nor balance. The account
        // stands at 1000 - 600 - 400 + 250 = 250, equal to the total; counting the opening once
        // more would give 1250 and a message.
        QCOMPARE(statementLines(estratti.GetEstrattiJson()),
            QStringList { "1100 :InvoiceTotal: 7:InvoiceTotal:250.00 :total:250.00" });
        QCOMPARE(texts(estratti.GetErrori()), QStringList());
    }
}

// The question to replace the file is not even asked.
void StampeClientiTest::aPdfOverAnOpenBookIsRefusedUnasked()
{
    cartmgrtest::ManagerFixture f;
    const QString book = f.doc(QStringLiteral("book.ac2"));
    QVERIFY(itemsbook::writeItemsBook(book, 2));
    // The book stays open in the manager while its own path is passed as the PDF's target, which
    // is the conflict being tested.
    KivCartella* open = f.mgr->LeggiDaFile(book, QString(), false);
    QVERIFY(open);
    const QByteArray before = cartmgrtest::readBytes(book);
    StampaFatture_Parametri p;
    StampaFatture fatture(open, p);
    Report::DocumentNode document;
    Report::CssStyleSheet styles;
    QVERIFY(!fatture.CreaPdf(book, document, styles));
    QVERIFY(f.prompt->Domande().isEmpty());
    // Comparing the bytes shows that the refusal comes before anything is written to the file.
    QCOMPARE(cartmgrtest::readBytes(book), before);
    QCOMPARE(f.messageTexts(), QStringList { QString(AppMsg(AppMsg::ERR_APPGIACARICATA, -1)) });
    f.mgr->RilasciaKivCartella(open, false);
}

// The .moc include that follows is required because the Q_OBJECT class is defined in a .cpp file
// and not in a header.
KIVARA_REGISTER_TEST(StampeClientiTest)
#include "tst_stampeclienti.moc"
