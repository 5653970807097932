/*
 * Builds small accounting books in memory and checks what StampaRichiami makes of them, from the
 * reminder list to the printed summary. A StampaRichiami_Parametri object is shared by test and
 * builder: the test sets options in it, CreaRigaListRichiami fills its row list, and the marks on
 * those rows decide what AggiungiRegistrazioniRichiami records and what GetRichiamiJson groups.
 * The JSON is built from the builder's own journal, so LoadJournalInvoices comes before it, and
 * again after a recording. Helper functions flatten rows, JSON objects and report nodes into
 * strings, so that one comparison covers content and order together. Each test builds its own book
 * and sets a fixed reference date where terms matter.
 */
#include "base/tables/kdtabdati.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/clientifornitori.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/invoices/invoicecolumns.h"
#include "kivapp/invoices/stamparichiami.h"
#include "kivapp/invoices/stampeclienti_parametri.h"
#include "report/document/documentnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/document/virtualnode.h"
#include "tests/kivapp/invoices/invoicebooks.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {

using JT = JournalTransactions;
using SR = StampaRichiami;

// Invoice 7 of Smith (5 January, 250), invoice 8 of the cost centre .A1
// (10 January, 100), invoice 9 of Brown (1 March, 60, paid) and Smith's
// opening of 25; invoices fall due 30 days after their date.
struct ReminderBook : InvoiceBooks
{
    // Adds accounts, terms and transactions to what InvoiceBooks has set up. The tests call
    // valido() straight after construction, because a constructor cannot report a failed setup
    // through QVERIFY.
    ReminderBook()
    {
        // Without an engine there are no tables to write to, so the book stays unfilled and the
        // test stops at its valido() check.
        if (!motore)
            return;
        // The account carries a leading dot, while the transaction of invoice 8 names it as A1 in
        // field 1020. Reminder rows show both forms: .A1 as the account and A1 in the Cc1 column.
        conto({ { 1011, ".A1" }, { 1012, "A1 project" }, { 1014, "CUST" } });
        QString apertura = QStringLiteral("25");
        motore->tabConti->CampoDatiSet(cliente, 1024, apertura);
        motore->datiBaseConta.Clienti.csScadenzaFattureInGiorni = 30;
        // The first term runs from the due date, the second and third from the date of the last
        // reminder. Most expected dates in the tests are worked out from these 10, 15 and 20 days.
        motore->datiBaseConta.Clienti.csPrimoTermineRichiamoInGiorni = 10;
        motore->datiBaseConta.Clienti.csSecondoTermineRichiamoInGiorni = 15;
        motore->datiBaseConta.Clienti.csTerzoTermineRichiamoInGiorni = 20;
        riga("20200105", "Invoice 7", "7", "1100", "3000", "250");
        // The debit account stays empty because the customer is a cost centre, so the reminder of
        // invoice 8 has an empty debit column too.
        riga("20200110", "Invoice 8", "8", "", "3000", "100", { { 1020, "A1" } });
        riga("20200301", "Invoice 9", "9", "110", "3000", "60");
        riga("20200310", "Payment 9", "9", "1020", "110", "60");
        // The rows above are written straight into the tables, so balances have to be recalculated
        // before an invoice can be listed as open or paid.
        recalc();
        // The recording test counts undo steps and takes one back, so the history needs room for
        // more steps than it already holds.
        cartella->GetStoriaUndo().SetNrMaxUndo(100);
    }

    // Taken before a recording, this count is also the index of the first row that the recording
    // appends.
    int rows() const { return motore->tabMov->GetNrRighe(); }
};

// Field values of every reminder row: "account invoice date doctype
// description debit cc1 mark".
QStringList reminderLines(const StampaRichiami_Parametri& p)
{
    // An unset field leaves nothing between two bars, so a row without a debit account shows up as
    // "||" and a missing value cannot shift the others unnoticed.
    QStringList out;
    for (const auto& r : p.rigaListRichiami.listaRighe) {
        QStringList line;
        for (const int f :
            { int(JT::JAccount), int(SR::DocInvoice), int(SR::Date), int(SR::DocType),
                int(SR::Description), int(SR::AccountDebit), int(SR::Cc1), int(SR::Selezionato) })
            line << r->CampoDatiGetString(f);
        out << line.join(QLatin1Char('|'));
    }
    return out;
}

// Per object: the customer, then "number:type:balance:status" per item.
QStringList objectLines(const QJsonArray& objects)
{
    // The document date stands second, between the customer and the items. Absent keys read as
    // empty strings, so a missing object shows as a difference in the comparison and not as a
    // crash.
    QStringList out;
    for (const QJsonValue& v : objects) {
        const QJsonObject o = v.toObject();
        QStringList line { o.value(QLatin1String("customer_info"))
                               .toObject()
                               .value(QLatin1String("number"))
                               .toString(),
            o.value(QLatin1String("document_info"))
                .toObject()
                .value(QLatin1String("date"))
                .toString() };
        // Items are joined by a space and an item without number starts with a colon, so "250.00:
        // :total" is the end of one item followed by the total item.
        for (const QJsonValue& i : o.value(QLatin1String("items")).toArray()) {
            const QJsonObject item = i.toObject();
            line << QStringList { item.value(QLatin1String("number")).toString(),
                item.value(QLatin1String("item_type")).toString(),
                item.value(QLatin1String("balance")).toString(),
                item.value(QLatin1String("status")).toString() }
                        .join(QLatin1Char(':'));
        }
        out << line.join(QLatin1Char(' '));
    }
    return out;
}

// A row of the open-invoices table as the number reads it.
TipoRiga openRow(const QString& saldo, const QString& giorni, const QString& stato,
    const QString& scadenza, const QString& ultimo, const QString& dataUltimo)
{
    TipoRiga r;
    const QPair<int, QString> campi[]
        = { { JT::JBalanceAccountCurrency, saldo }, { JT::JInvoiceDaysPastDue, giorni },
              { JT::JInvoiceStatus, stato }, { JT::JInvoiceDueDate, scadenza },
              { JT::JInvoiceLastReminder, ultimo }, { JT::JInvoiceLastReminderDate, dataUltimo } };
    // An empty argument leaves its field unset, which is how the data rows express "no reminder
    // yet" or "no date".
    for (const auto& c : campi)
        if (!c.second.isEmpty())
            r.CampoDatiSet(c.first, c.second);
    return r;
}

// Walks the tree depth first and writes one "text[classes]" entry per cell, so the result follows
// the reading order of the report.
void cellsOf(const Report::INode* node, QStringList& out)
{
    if (auto* cell = dynamic_cast<const Report::TableCellNode*>(node)) {
        QString text;
        // Only the texts of the cell's direct children are joined, and the walk stops at the cell,
        // so a cell gives exactly one entry.
        for (const Report::INode* c : cell->GetChilds())
            text += c->GetText();
        out << text + QLatin1Char('[') + cell->GetClasses().join(QLatin1Char(' '))
                + QLatin1Char(']');
        return;
    }
    // The header is not among the table's children and must be visited on its own; doing so before
    // the rows puts the column titles first in the list.
    if (auto* table = dynamic_cast<const Report::TableNode*>(node))
        cellsOf(table->GetHeader(), out);
    for (const Report::INode* c : node->GetChilds())
        cellsOf(c, out);
}

} // namespace

// The payment reminders printed through layout apps: reminder rows and
// their transactions, their JSON objects and the summary table.
class StampaRichiamiTest : public QObject
{
    Q_OBJECT

private slots:
    void reminderNumber_data();
    void reminderNumber();
    void newRemindersOfTheBook();
    void recordingAndRecordedReminders();
    void incomeExpenseBooksHaveNone();
    void remindersByCustomerAndByInvoice();
    void mixedCurrenciesAreNeverAdded_data();
    void mixedCurrenciesAreNeverAdded();
    void mixedCurrencyTotalAddsUpInBaseCurrency();
    void summaryTable();
};

// A result of -1 means that no reminder is due. The due date is not a column here:
// reminderNumber() supplies 21 May, or 22 May for the first row, so a renamed first row would get
// the wrong date.
void StampaRichiamiTest::reminderNumber_data()
{
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<QString>("giorni");
    QTest::addColumn<QString>("stato");
    QTest::addColumn<QString>("ultimo");
    QTest::addColumn<QString>("dataUltimo");
    QTest::addColumn<int>("numero");
    // Judged on 1 June 2020; due on 1 May; terms 10, 15 and 20 days.
    QTest::newRow("first term not passed") << "100"
                                           << "31"
                                           << ""
                                           << ""
                                           << "" << -1;
    // 21 May plus 10 days is 31 May, which lies before 1 June, so the first reminder is due. A
    // last number of "0" counts as no reminder so far.
    QTest::newRow("first term passed") << "100"
                                       << "31"
                                       << ""
                                       << "0"
                                       << "" << 1;
    // 17 May plus 15 days is 1 June, the reference day itself. A term has to be over, not just
    // reached, so nothing is due yet.
    QTest::newRow("second term boundary") << "100"
                                          << "31"
                                          << ""
                                          << "1"
                                          << "20200517" << -1;
    // One day earlier than the row above: 16 May plus 15 days is 31 May, and the second reminder
    // is due.
    QTest::newRow("second term passed") << "100"
                                        << "31"
                                        << ""
                                        << "1"
                                        << "20200516" << 2;
    // After a second reminder the third term applies: 11 May plus 20 days is 31 May. The boundary
    // is the same as for the other terms, with a different length.
    QTest::newRow("third after the second") << "100"
                                            << "31"
                                            << ""
                                            << "2"
                                            << "20200511" << 3;
    // There is no fourth reminder. Once the 20 days after 1 May are over, number 3 is given again.
    QTest::newRow("last 3 stays 3") << "100"
                                    << "31"
                                    << ""
                                    << "3"
                                    << "20200501" << 3;
    // The second term has no day to start from when the last reminder is undated, so the answer is
    // none and not a repeated first reminder.
    QTest::newRow("number without date") << "100"
                                         << "31"
                                         << ""
                                         << "1"
                                         << "" << -1;
    // The due date alone would give a first reminder here; the openBalance status is what rules it
    // out.
    QTest::newRow("opening balance") << "100"
                                     << "31"
                                     << "openBalance"
                                     << ""
                                     << "" << -1;
    // A zero balance, like the negative one in the next row, gives no reminder however late the
    // invoice is.
    QTest::newRow("nothing owed") << "0"
                                  << "31"
                                  << ""
                                  << ""
                                  << "" << -1;
    QTest::newRow("credit") << "-5"
                            << "31"
                            << ""
                            << ""
                            << "" << -1;
    // The due date handed over has passed its first term, yet zero days past due is enough to
    // refuse. The day count is a condition of its own, beside the terms.
    QTest::newRow("not past due") << "100"
                                  << "0"
                                  << ""
                                  << ""
                                  << "" << -1;
}

void StampaRichiamiTest::reminderNumber()
{
    QFETCH(QString, saldo);
    QFETCH(QString, giorni);
    QFETCH(QString, stato);
    QFETCH(QString, ultimo);
    QFETCH(QString, dataUltimo);
    QFETCH(int, numero);
    // The terms of 10, 15 and 20 days come from this book's customer settings; the invoice being
    // judged is a loose row that belongs to no table.
    ReminderBook b;
    QVERIFY(b.valido());
    StampaRichiami_Parametri p;
    StampaRichiami builder(b.motore, p);
    // The reference date takes the place of today, so the results do not depend on the day the
    // test runs.
    builder.GetJournal().referenceDate = QStringLiteral("20200601");
    // The first term counts from the due date: 21 May + 10 days is 31 May.
    const QString scadenza = QTest::currentDataTag() == QByteArray("first term not passed")
        ? QStringLiteral("20200522")
        : QStringLiteral("20200521");
    QCOMPARE(builder.CreaRigaListRichiami_GetNuovoNumeroRichiamo(
                 openRow(saldo, giorni, stato, scadenza, ultimo, dataUltimo)),
        numero);
}

// Ten days past due: a first term of 10 gives nothing yet, 9 gives the
// first reminder; a cost-centre customer is placed in its Cc column.
void StampaRichiamiTest::newRemindersOfTheBook()
{
    ReminderBook b;
    QVERIFY(b.valido());
    StampaRichiami_Parametri p;
    // This date is written into new reminders and has no part in deciding whether one is due. It
    // stays 15 February below while the reference date moves.
    p.csDataNuoviMovRichiami = QStringLiteral("20200215");
    StampaRichiami builder(b.motore, p);
    // Invoice 7 fell due on 4 February, invoice 8 on 9 February.
    builder.GetJournal().referenceDate = QStringLiteral("20200214");
    // Success and an empty list go together: invoice 7 was due on 4 February, and 4 plus 10 gives
    // 14 February, which is reached but not over.
    QVERIFY(builder.CreaRigaListRichiami());
    QCOMPARE(reminderLines(p), QStringList());

    // The list is made from the overdue invoices: on 5 February invoice 8 is
    // not due yet, and the book's open-invoices table leaves it out.
    builder.GetJournal().referenceDate = QStringLiteral("20200205");
    QVERIFY(builder.CreaRigaListRichiami());
    // Table 162 is read from the book after the call, because making the list also refreshes that
    // table for the reference date. Rows of total level 2 stand for one invoice each.
    QStringList listate;
    for (const auto& r : b.cartella->GetTabDati(162)->GetRigheMap(KDTabDati::ListaBase)->listaRighe)
        if (ClientiFornitori::GetLivelloTotale(*r) == 2)
            listate << r->CampoDatiGetString(SR::DocInvoice);
    // Smith's opening (its number emptied) and invoice 7.
    QCOMPARE(listate, (QStringList { QString(), "7" }));
    builder.GetJournal().referenceDate = QStringLiteral("20200214");

    // With 9 days the term of invoice 7 ends on 13 February and is over on the 14th. Invoice 8,
    // due on 9 February, has to wait until after 18 February and is still missing from the list.
    b.motore->datiBaseConta.Clienti.csPrimoTermineRichiamoInGiorni = 9;
    QVERIFY(builder.CreaRigaListRichiami());
    QCOMPARE(reminderLines(p), (QStringList { "1100|7|20200215|16.1|1. reminder|1100||1" }));

    // By 1 March both terms are over. Every call replaces the list in the parameters, so the row
    // from the previous call does not appear twice.
    builder.GetJournal().referenceDate = QStringLiteral("20200301");
    QVERIFY(builder.CreaRigaListRichiami());
    QCOMPARE(reminderLines(p),
        (QStringList {
            ".A1|8|20200215|16.1|1. reminder||A1|1", "1100|7|20200215|16.1|1. reminder|1100||1" }));

    // One customer only.
    p.filtraSingoloCliente = true;
    // The filter takes the account as it stands in the accounts table, including the dot of a cost
    // centre.
    p.csSingoloCliente = QStringLiteral(".A1");
    QVERIFY(builder.CreaRigaListRichiami());
    QCOMPARE(reminderLines(p), (QStringList { ".A1|8|20200215|16.1|1. reminder||A1|1" }));

    // An empty date takes the period's end, earlier than today.
    p.csDataNuoviMovRichiami.clear();
    QVERIFY(builder.CreaRigaListRichiami());
    QCOMPARE(p.rigaListRichiami.at(0)->CampoDatiGetString(SR::Date), QStringLiteral("20201231"));
    QCOMPARE(builder.GetDataNuovoRichiamo(), QStringLiteral("20201231"));

    // Without an engine the call fails, and it also empties the list: the rows left by the
    // previous builder in the same parameters must not survive.
    StampaRichiami senza(nullptr, p);
    QVERIFY(!senza.CreaRigaListRichiami());
    QCOMPARE(p.rigaListRichiami.count(), 0);
}

// The selected reminders go to the transactions in one undo step, named as
// the reminder letters name theirs; the recorded ones can be listed again.
void StampaRichiamiTest::recordingAndRecordedReminders()
{
    ReminderBook b;
    QVERIFY(b.valido());
    StampaRichiami_Parametri p;
    p.csDataNuoviMovRichiami = QStringLiteral("20200320");
    StampaRichiami builder(b.motore, p);
    // Both first terms are over by 20 March: invoice 7 since 14 February and invoice 8 since 19
    // February. Invoice 9 is paid and gives no row, which leaves two.
    builder.GetJournal().referenceDate = QStringLiteral("20200320");
    // The date of the last reminder is looked up in the book's transactions, so it is empty until
    // one has been recorded and becomes empty again after the undo at the end.
    QCOMPARE(builder.GetDataUltimoRichiamo(), QString());
    QVERIFY(builder.CreaRigaListRichiami());
    QCOMPARE(p.rigaListRichiami.count(), 2);

    StoriaUndo& storia = b.cartella->GetStoriaUndo();
    const int passi = storia.GetUndoCount();
    const int prima = b.rows();
    // Every mark emptied: nothing to record.
    for (const auto& r : p.rigaListRichiami.listaRighe)
        r->CampoDatiVuota(SR::Selezionato);
    // False here means that nothing was written, which the unchanged row count confirms.
    QVERIFY(!builder.AggiungiRegistrazioniRichiami());
    QCOMPARE(b.rows(), prima);
    // Row 0 is the cost centre's reminder and row 1 that of invoice 7. Marking just one of them
    // shows that a recording takes the marked rows and not the whole list.
    p.rigaListRichiami.listaRighe.at(1)->CampoDatiSet(SR::Selezionato, QStringLiteral("1"));

    // Without new reminders asked for, nothing either.
    p.creaNuoviMovRichiami = false;
    // The marked row is still there, so only the switched-off option can be what stops the
    // recording.
    QVERIFY(!builder.AggiungiRegistrazioniRichiami());
    p.creaNuoviMovRichiami = true;

    QVERIFY(builder.AggiungiRegistrazioniRichiami());
    QCOMPARE(b.rows(), prima + 1);
    QStringList recorded;
    // Reads the appended row field by field. The customer is kept in the debit account, 1350,
    // while field 903 and the list's own account field must stay empty in the transaction.
    for (const int f : { 1010, 1031, 1030, 1012, 1350, 903, int(JT::JAccount) })
        recorded << b.cella(b.motore->tabMov, prima, f);
    QCOMPARE(recorded, (QStringList { "20200320", "7", "16.1", "1. reminder", "1100", "", "" }));
    // The whole recording must count as a single step, or the one undo at the end would leave part
    // of it behind.
    QCOMPARE(storia.GetUndoCount(), passi + 1);
    QCOMPARE(storia.GetStringUndo(), QStringLiteral("Payment reminder transactions"));
    QCOMPARE(builder.GetDataUltimoRichiamo(), QStringLiteral("20200320"));

    // The ledger now knows the first reminder: listing the recorded ones of
    // that date gives it back, with its values.
    p.creaNuoviMovRichiami = false;
    p.csDataMovRichiamiEsistenti = QStringLiteral("20200320");
    QVERIFY(builder.CreaRigaListRichiami());
    // The description is empty for a reminder listed from the book, unlike for a new one, and the
    // row comes already marked.
    QCOMPARE(reminderLines(p), (QStringList { "1100|7|20200320|16.1||1100||1" }));
    QCOMPARE(p.rigaListRichiami.at(0)->CampoDatiGetString(JT::JInvoiceLastReminder),
        QStringLiteral("1"));
    // The date has to match exactly; one day later finds nothing, and the call still succeeds.
    p.csDataMovRichiamiEsistenti = QStringLiteral("20200321");
    QVERIFY(builder.CreaRigaListRichiami());
    QCOMPARE(p.rigaListRichiami.count(), 0);

    // The next reminder of invoice 7 waits for the second term.
    p.creaNuoviMovRichiami = true;
    // The second term starts at the recorded reminder: 20 March plus 15 days is 4 April, so that
    // day is still too early and 5 April is the first that works.
    builder.GetJournal().referenceDate = QStringLiteral("20200404");
    QVERIFY(builder.CreaRigaListRichiami());
    // Invoice 8 was never recorded and remains in the list with its first reminder, so the check
    // looks for invoice 7 alone and not for an empty list.
    QVERIFY(!reminderLines(p).join(QLatin1Char(' ')).contains(QLatin1String("1100|7")));
    builder.GetJournal().referenceDate = QStringLiteral("20200405");
    QVERIFY(builder.CreaRigaListRichiami());
    // The document type follows the reminder number, 16.1 for the first and 16.2 for the second.
    // The date is still the one set for new reminders, not the reference date.
    QVERIFY(reminderLines(p).contains(QStringLiteral("1100|7|20200320|16.2|2. reminder|1100||1")));

    QVERIFY(storia.UndoOperazione());
    QCOMPARE(b.rows(), prima);
    QCOMPARE(builder.GetDataUltimoRichiamo(), QString());
}

// In an income and expense book, listing succeeds with no rows while recording is refused.
void StampaRichiamiTest::incomeExpenseBooksHaveNone()
{
    JournalBooks b(JournalBooks::opzioniEntrateUscite());
    QVERIFY(b.valido());
    StampaRichiami_Parametri p;
    StampaRichiami builder(b.motore, p);
    QVERIFY(builder.CreaRigaListRichiami());
    QCOMPARE(p.rigaListRichiami.count(), 0);
    // A complete and marked row is put into the list by hand, so that the refusal below comes from
    // the kind of book and not from an empty list.
    TipoRiga r;
    r.CampoDatiSet(JT::JAccount, QStringLiteral("1100"));
    r.CampoDatiSet(SR::DocInvoice, QStringLiteral("7"));
    r.CampoDatiSet(SR::Selezionato, QStringLiteral("1"));
    p.rigaListRichiami.AddRiga(r, true);
    QVERIFY(!builder.AggiungiRegistrazioniRichiami());
}

void StampaRichiamiTest::remindersByCustomerAndByInvoice()
{
    ReminderBook b;
    QVERIFY(b.valido());
    StampaRichiami_Parametri p;
    p.csDataNuoviMovRichiami = QStringLiteral("20200320");
    StampaRichiami builder(b.motore, p);
    builder.GetJournal().referenceDate = QStringLiteral("20200320");
    QVERIFY(builder.CreaRigaListRichiami());
    QCOMPARE(p.rigaListRichiami.count(), 2);
    // The cost centre's reminder is left out: the objects of Smith and Brown
    // carry the amounts.
    QCOMPARE(p.rigaListRichiami.at(0)->CampoDatiGetString(JT::JAccount), QStringLiteral(".A1"));
    p.rigaListRichiami.listaRighe.at(0)->CampoDatiVuota(SR::Selezionato);
    // Fills the builder's journal from the book. The grouping options and the marks are read
    // later, at each GetRichiamiJson call, so they can change below without another load.
    builder.LoadJournalInvoices();
    // Objects grouped by customer carry this date, while those grouped by invoice carry the date
    // of the reminder row.
    const QString oggi = builder.DataRiferimento();

    // By invoice: one object per selected row, dated as the reminder.
    QCOMPARE(objectLines(builder.GetRichiamiJson()),
        (QStringList { "1100 2020-03-20 7:InvoiceTotal:250.00: :total:250.00:" }));
    // A key is the account and the invoice number with the control character 1F between them. The
    // literal is split in two because a hexadecimal escape takes in every hex digit that follows,
    // and the 7 would become part of it.
    QCOMPARE(builder.ChiaviUltimoJson(),
        QStringList { QStringLiteral("1100\x1f"
                                     "7") });

    // By customer: the selected invoices, the open and paid ones when asked,
    // the opening only beside an invoice; ordered by date.
    p.raggruppamentoRichiami = StampaRichiami_Parametri::PerCliente;
    p.includiAperture = true;
    const QString smith = QStringLiteral("1100 ") + oggi
        + QStringLiteral(" :opening:25.00:openBalance 7:InvoiceTotal:250.00: :total:275.00:");
    // The opening of 25 and the invoice of 250 add up to 275.00. The cost centre has no object,
    // since its mark was emptied above.
    QCOMPARE(objectLines(builder.GetRichiamiJson()), QStringList { smith });
    // Brown now appears through the paid invoice 9 alone. Its balance is empty, not 0.00, and so
    // is the total made from it.
    p.includiFatturePagate = true;
    QCOMPARE(objectLines(builder.GetRichiamiJson()),
        (QStringList {
            QStringLiteral("110 ") + oggi + QStringLiteral(" 9:InvoiceTotal::paidInvoice :total::"),
            smith }));
    p.includiFatturePagate = false;
    p.includiFattureAperte = true;
    // Invoice 8 comes back although its mark is empty: with open invoices included, the mark is no
    // longer needed. An empty account matches no customer.
    QCOMPARE(builder.GetRichiamiJson_Invoices(QStringLiteral(".A1")), QStringList { "8" });
    QCOMPARE(builder.GetRichiamiJson_Invoices(QString()), QStringList());

    // Nothing to remind by customer says so.
    p.includiFattureAperte = false;
    p.rigaListRichiami.listaRighe.at(1)->CampoDatiVuota(SR::Selezionato);
    QCOMPARE(builder.GetRichiamiJson().size(), 0);
    // An empty result by customer leaves one message in the builder, and loading the journal again
    // clears it.
    QCOMPARE(builder.GetErrori().size(), 1);
    QCOMPARE(builder.GetErrori().at(0).testo, QStringLiteral("No reminder has been created."));
    builder.LoadJournalInvoices();
    QVERIFY(!builder.Errori());

    // After a recorded reminder the invoice's status names it.
    p.rigaListRichiami.listaRighe.at(1)->CampoDatiSet(SR::Selezionato, QStringLiteral("1"));
    QVERIFY(builder.AggiungiRegistrazioniRichiami());
    // The journal still holds the state from before the recording, so it has to be loaded again
    // for the status to name the new reminder.
    builder.LoadJournalInvoices();
    const QJsonArray dopo = builder.GetRichiamiJson();
    // Openings are still included, so Smith's items are the opening, invoice 7 and the total, and
    // index 1 is the invoice.
    QCOMPARE(dopo.size(), 1);
    const QJsonObject voce
        = dopo.at(0).toObject().value(QLatin1String("items")).toArray().at(1).toObject();
    QCOMPARE(voce.value(QLatin1String("status")).toString(), QStringLiteral("1. reminder"));
    // A single-currency book leaves every base-currency key empty and the
    // total without currency.
    const QJsonArray voci = dopo.at(0).toObject().value(QLatin1String("items")).toArray();
    for (const QJsonValue& v : voci) {
        const QJsonObject item = v.toObject();
        for (const char* chiave : { "base_currency", "debit_base_currency", "credit_base_currency",
                 "balance_base_currency" }) {
            // Reading an absent key also gives an empty string, so its presence has to be checked
            // separately from its value.
            QVERIFY(item.contains(QLatin1String(chiave)));
            QCOMPARE(item.value(QLatin1String(chiave)).toString(), QString());
        }
    }
    QCOMPARE(voci.last().toObject().value(QLatin1String("currency")).toString(), QString());
}

// The columns are the currency given to invoice 7, the currency expected on the total, and whether
// the balances may simply be added.
void StampaRichiamiTest::mixedCurrenciesAreNeverAdded_data()
{
    QTest::addColumn<QString>("invoiceCurrency");
    QTest::addColumn<QString>("totalCurrency");
    QTest::addColumn<bool>("plainSum");
    QTest::newRow("one currency") << QString() << QString() << true;
    // Naming the base currency on the invoice does not make it a second currency: the sum stays
    // 275.00 and the total still names none.
    QTest::newRow("base currency named") << QStringLiteral("CHF") << QString() << true;
    QTest::newRow("two currencies") << QStringLiteral("EUR") << QStringLiteral("CHF") << false;
}

// A multi-currency book leaves the base-currency keys of every item empty
// and the total without currency, as in a book of one currency; only a
// customer's items in two currencies are not added into one total: the
// total is then their sum in base currency.
void StampaRichiamiTest::mixedCurrenciesAreNeverAdded()
{
    QFETCH(QString, invoiceCurrency);
    QFETCH(QString, totalCurrency);
    QFETCH(bool, plainSum);
    ReminderBook b;
    QVERIFY(b.valido());
    StampaRichiami_Parametri p;
    p.csDataNuoviMovRichiami = QStringLiteral("20200320");
    p.raggruppamentoRichiami = StampaRichiami_Parametri::PerCliente;
    p.includiAperture = true;
    StampaRichiami builder(b.motore, p);
    builder.GetJournal().referenceDate = QStringLiteral("20200320");
    QVERIFY(builder.CreaRigaListRichiami());
    // The currencies are set after this load because the book itself has a single currency. The
    // journal is taken by reference, so the changes reach the JSON made further down.
    builder.LoadJournalInvoices();
    JournalInvoices& journal = builder.GetJournal();
    journal.multiCurrency = true;
    journal.baseCurrency = QStringLiteral("CHF");
    // Only the rows of invoice 7 get the currency, and the opening keeps what it was loaded with.
    // That difference is what makes two currencies meet within one customer.
    for (const auto& r : journal.rows.listaRighe) {
        if (!invoiceCurrency.isEmpty()
            && r->CampoDatiGetString(InvoiceColumns::CD_REFINVOICE) == QLatin1String("7"))
            r->CampoDatiSet(InvoiceColumns::CD_CURRENCY, invoiceCurrency);
    }
    // The cost centre's reminder is marked as well and has its own object, so Smith's is picked by
    // number. If it were missing, the object would stay empty and the item count below would fail.
    QJsonObject smith;
    for (const QJsonValue& v : builder.GetRichiamiJson())
        if (v.toObject()
                .value(QLatin1String("customer_info"))
                .toObject()
                .value(QLatin1String("number"))
            == QLatin1String("1100"))
            smith = v.toObject();
    const QJsonArray voci = smith.value(QLatin1String("items")).toArray();
    QCOMPARE(voci.size(), 3);
    for (const QJsonValue& v : voci) {
        const QJsonObject item = v.toObject();
        for (const char* chiave : { "base_currency", "debit_base_currency", "credit_base_currency",
                 "balance_base_currency" }) {
            QVERIFY(item.contains(QLatin1String(chiave)));
            QCOMPARE(item.value(QLatin1String(chiave)).toString(), QString());
        }
    }
    const QJsonObject totale = voci.last().toObject();
    // With euros beside francs the total names CHF. This test only asks that the balance is not
    // 275.00; the exact sum in base currency is checked in
    // mixedCurrencyTotalAddsUpInBaseCurrency().
    QCOMPARE(totale.value(QLatin1String("currency")).toString(), totalCurrency);
    // 25 of the opening and 250 of invoice 7 make 275 only in one currency.
    QCOMPARE(
        totale.value(QLatin1String("balance")).toString() == QLatin1String("275.00"), plainSum);
}

// A book in francs with a customer in euros: invoice 7 of 200.00 euros
// entered at 1.25 (250.00 francs). Shown beside an item in francs, the
// invoice counts with its francs in debit, credit and balance alike.
void StampaRichiamiTest::mixedCurrencyTotalAddsUpInBaseCurrency()
{
    JournalBooks b(JournalBooks::opzioniMultidivisa());
    QVERIFY(b.motore && b.motore->tabCambi);
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20200101");
    b.motore->datiBaseConta.DataFine = QStringLiteral("20201231");
    b.motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    // Emptied first, so that the euro rate of 1.25 is the only rate in the book.
    JournalBooks::svuota(b.motore->tabCambi);
    JournalBooks::aggiungi(b.motore->tabCambi,
        { { 1010, "EUR" }, { 1018, "CHF" }, { 1014, "1.25" }, { 1015, "1.25" } });
    b.conto({ { 1011, "1100" }, { 1012, "Dupont" }, { 1013, "1" }, { 1014, "CUST" },
        { 1050, "EUR" } });
    b.conto({ { 1011, "1020" }, { 1012, "Bank EUR" }, { 1013, "1" }, { 1050, "EUR" } });
    b.conto({ { 1011, "3000" }, { 1012, "Sales" }, { 1013, "4" }, { 1050, "CHF" } });
    b.conto({ { 1010, "CUST" }, { 1012, "Customers" } });
    b.motore->datiBaseConta.Clienti.csGruppo = QStringLiteral("CUST");
    // 200.00 euros at 1.25 make 250.00 francs. The payment below is 40.00 euros or 50.00 francs,
    // which leaves 160.00 euros or 200.00 francs open.
    b.mov({ { 1010, "20200105" }, { 1012, "Invoice 7" }, { 1031, "7" }, { 1350, "1100" },
        { 1351, "3000" }, { 1370, "EUR" }, { 1371, "200.00" }, { 1372, "1.25" },
        { 1352, "250.00" } });
    b.mov({ { 1010, "20200210" }, { 1012, "Payment 7" }, { 1031, "7" }, { 1350, "1020" },
        { 1351, "1100" }, { 1370, "EUR" }, { 1371, "40.00" }, { 1372, "1.25" },
        { 1352, "50.00" } });
    b.motore->RicalcolaTutto();
    QVERIFY(b.motore->datiBaseConta.ConMultidivisa);

    StampaRichiami_Parametri p;
    p.raggruppamentoRichiami = StampaRichiami_Parametri::PerCliente;
    // No reminder list is made in this test, so nothing is marked; it is this option that brings
    // invoice 7 into the JSON.
    p.includiFattureAperte = true;
    StampaRichiami builder(b.motore, p);
    builder.GetJournal().referenceDate = QStringLiteral("20200320");
    builder.LoadJournalInvoices();
    JournalInvoices& journal = builder.GetJournal();
    // Looks up the total row of the invoice by customer, number and row type. A negative result
    // means not found, so it is checked before being used as an index.
    const int totaleFattura = journal.GetRow(QStringLiteral("1100"), QStringLiteral("7"),
        QStringLiteral("InvoiceTotal"), QString());
    QVERIFY(totaleFattura >= 0);
    // The pointer refers to a row inside the journal and is read only before another row is added
    // to it below.
    const TipoRiga* fattura = journal.rows.at(totaleFattura);
    QCOMPARE(fattura->CampoDatiGetString(InvoiceColumns::CD_CURRENCY), QStringLiteral("EUR"));
    QCOMPARE(fattura->CampoDatiGetString(InvoiceColumns::CD_BALANCECURRENCY),
        QStringLiteral("160.00"));
    // The customer's opening of 30 francs, in francs.
    TipoRiga apertura;
    // Only the amounts in the row's own currency are filled in. As that currency is the base
    // currency, the total must still count them as 30.00 francs.
    apertura.CampoDatiSet(InvoiceColumns::CD_REFCOUNTERPARTY, QStringLiteral("1100"));
    apertura.CampoDatiSet(InvoiceColumns::CD_REFINVOICE, QStringLiteral("openBalance"));
    apertura.CampoDatiSet(InvoiceColumns::CD_OBJECTTYPE, QStringLiteral("Transaction"));
    apertura.CampoDatiSet(InvoiceColumns::CD_STATUS, QStringLiteral("openBalance"));
    apertura.CampoDatiSet(InvoiceColumns::CD_CURRENCY, QStringLiteral("CHF"));
    apertura.CampoDatiSet(InvoiceColumns::CD_DEBITCURRENCY, QStringLiteral("30.00"));
    apertura.CampoDatiSet(InvoiceColumns::CD_BALANCECURRENCY, QStringLiteral("30.00"));
    journal.rows.AddRiga(apertura, true);
    p.includiAperture = true;

    const QJsonArray richiami = builder.GetRichiamiJson();
    QCOMPARE(richiami.size(), 1);
    const QJsonArray voci = richiami.at(0).toObject().value(QLatin1String("items")).toArray();
    // The opening, invoice 7 and the total.
    QCOMPARE(voci.size(), 3);
    const QJsonObject totale = voci.last().toObject();
    QCOMPARE(totale.value(QLatin1String("currency")).toString(), QStringLiteral("CHF"));
    // In francs the debit is 250 plus 30, the credit 50 and the balance 200 plus 30. Adding the
    // euro figures as they stand would give a debit of 230 and a balance of 190, so a column left
    // unconverted shows up at once.
    QCOMPARE(totale.value(QLatin1String("debit")).toString(), QStringLiteral("280.00"));
    QCOMPARE(totale.value(QLatin1String("credit")).toString(), QStringLiteral("50.00"));
    QCOMPARE(totale.value(QLatin1String("balance")).toString(), QStringLiteral("230.00"));
}

void StampaRichiamiTest::summaryTable()
{
    ReminderBook b;
    QVERIFY(b.valido());
    StampaRichiami_Parametri p;
    StampaRichiami builder(b.motore, p);
    // Makes an item without base-currency keys; the multi-currency part below adds the one it
    // needs.
    const auto item
        = [](const char* type, const char* number, const char* balance, const char* currency) {
              return QJsonObject { { "item_type", type }, { "number", number }, { "date", "" },
                  { "balance", balance }, { "currency", currency }, { "status", "" } };
          };
    const auto object = [](const char* number, const char* last, QJsonArray items) {
        return QJsonObject { { "customer_info",
                                 QJsonObject { { "number", number }, { "last_name", last } } },
            { "items", items } };
    };
    // Three cases: an ordinary customer, one without a number whose 999.00 must not show up
    // anywhere, and one without a name whose total has an empty balance.
    const QJsonArray array {
        object("1001", "Rossi",
            { item("InvoiceTotal", "5", "150.00", "CHF"), item("total", "", "150.00", "CHF") }),
        object("", "Nobody", { item("InvoiceTotal", "6", "999.00", "CHF") }),
        object(
            "1002", "", { item("InvoiceTotal", "7", "0.00", "EUR"), item("total", "", "", "EUR") }),
    };

    // Grouped by invoice there is no summary at all.
    Report::DocumentNode none;
    builder.StampaTabellaRiepilogo(none, array);
    QVERIFY(none.GetChilds().isEmpty());

    p.raggruppamentoRichiami = StampaRichiami_Parametri::PerCliente;
    Report::DocumentNode doc;
    builder.StampaTabellaRiepilogo(doc, array);
    QStringList cells;
    cellsOf(&doc, cells);
    // A customer gives one group cell and then five cells per item, with amount and currency
    // apart, under a header of four. An empty balance is printed as 0.00 and gets the class
    // "zero", which a balance given as "0.00" does not. The grand total of 150.00 takes the total
    // items alone; adding the invoice rows too would double it.
    QCOMPARE(cells,
        (QStringList { "Date[date]", "Nr.[number]", "Balance[balance]", "Status[status]",
            "1001 Rossi[description group]", "[detail_row date]", "5[detail_row number]",
            "150.00[amount detail_row balance amount]", "CHF[detail_row currency description]",
            "[detail_row status description]", "[detail_row date]", "[detail_row number]",
            "150.00[amount detail_row balance amount]", "CHF[detail_row currency description]",
            "[detail_row status description]", "1002[description group]", "[detail_row date]",
            "7[detail_row number]", "0.00[amount detail_row balance amount]",
            "EUR[detail_row currency description]", "[detail_row status description]",
            "[detail_row date]", "[detail_row number]",
            "0.00[amount zero detail_row balance amount]", "EUR[detail_row currency description]",
            "[detail_row status description]",
            // One grand total: the customers' total items, and nothing from
            // the rows of a customer without a number.
            "Grand total[total_row description]", "150.00[amount total_row amount]",
            "[currency total_row]", "[total_row]" }));
    // The remaining children of the document are told from the table by type, and their classes
    // identify the title lines in order.
    QStringList paragraphs;
    for (const Report::INode* n : doc.GetChilds())
        if (dynamic_cast<const Report::TableNode*>(n) == nullptr)
            paragraphs << n->GetClasses().join(QLatin1Char(' '));
    QCOMPARE(paragraphs, (QStringList { "summary_title", "summary_title2", "summary_filename" }));

    // A multi-currency book adds the base-currency column and one grand
    // total in base currency.
    b.motore->datiBaseConta.ConMultidivisa = true;
    // The two balances differ on purpose, 150.00 euros against 160.00 francs, so a grand total
    // taken from the wrong column would be noticed.
    QJsonObject inBase = item("InvoiceTotal", "5", "150.00", "EUR");
    inBase.insert(QStringLiteral("balance_base_currency"), QStringLiteral("160.00"));
    QJsonObject totalBase = item("total", "", "150.00", "EUR");
    totalBase.insert(QStringLiteral("balance_base_currency"), QStringLiteral("160.00"));
    Report::DocumentNode multi;
    builder.StampaTabellaRiepilogo(multi, { object("1001", "Rossi", { inBase, totalBase }) });
    QStringList multiCells;
    cellsOf(&multi, multiCells);
    QCOMPARE(multiCells.mid(0, 5),
        (QStringList { "Date[date]", "Nr.[number]", "Balance[balance]",
            "Balance in " + b.motore->datiBaseConta.DivisaBase + "[balance]", "Status[status]" }));
    // The last two cells of the customer's total item are followed by the grand total row. That
    // row has three cells here, without the currency cell of the single-currency table.
    QCOMPARE(multiCells.mid(multiCells.size() - 5),
        (QStringList { "160.00[amount detail_row balance amount]",
            "[detail_row status description]", "Grand total[total_row description]",
            "160.00[amount total_row amount]", "[total_row]" }));
    // The book goes back to one currency before the amount cell is checked on its own.
    b.motore->datiBaseConta.ConMultidivisa = false;

    Report::TableRowNode row;
    // The amount is added to the given row as a new cell, and the minus sign of the text gives it
    // the class "negative".
    builder.StampaImporto(row, QStringLiteral("-12.50"));
    QCOMPARE(row.GetChilds().at(0)->GetClasses(), (QStringList { "amount", "negative" }));
}

// Registers the class with the program's test registry. The moc output is included below because a
// class with Q_OBJECT that is defined in a source file needs its meta-object code in the same
// file.
KIVARA_REGISTER_TEST(StampaRichiamiTest)
#include "tst_stamparichiami.moc"
