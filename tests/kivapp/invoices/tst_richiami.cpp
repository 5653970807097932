/*
 * Checks reminders for overdue invoices from the choice of the next reminder number to the printed
 * letters and the posted transactions. Each test opens its own books and builds a Richiami on
 * them; rows are either made by hand or come from transactions that are entered and recalculated.
 * Collected reminders wait in righeRichiami until CreaRegistrazioniRichiami() writes them to the
 * transactions table, and printing fills the same list. The helpers flatten a report tree into
 * text, so that layout and content can be compared as plain lists.
 */
#include "base/tables/kdtabdati.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/invoices/richiami.h"
#include "kivapp/invoices/richiami_parametri.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/document/virtualnode.h"
#include "tests/kivapp/invoices/invoicebooks.h"

#include <QMap>

#include <algorithm>
#include <QTest>

namespace {

using JT = JournalTransactions;

// An invoice row of the customer table: account, invoice and the fields the
// reminder number reads.
TipoRiga invoiceRow(const QString& conto, const QString& fattura, const QString& saldo = "100",
    const QString& giorni = "10", const QString& stato = QString(),
    const QString& ultimo = QString(), const QString& dataUltimo = QString())
{
    // The defaults describe an invoice with 100 open, ten days overdue and never reminded. Empty
    // values are not set at all, so a test passes an empty text to leave the field out of the row.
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

// Text is taken from the leaves and joined without separators. Text set directly on a node that
// has children is left out.
QString textOf(const Report::INode* node)
{
    if (node->GetChilds().isEmpty())
        return node->GetText();
    QString text;
    for (const Report::INode* child : node->GetChilds())
        text += textOf(child);
    return text;
}

// Marker to text of every marked node under `node`.
void markers(const Report::INode* node, QMap<QString, QString>& found)
{
    if (const QString* marker = node->GetAttribute(QStringLiteral("data-test-node")))
        found.insert(*marker, textOf(node));
    // A table's children are its body rows: the head comes first.
    if (const auto* table = dynamic_cast<const Report::TableNode*>(node))
        markers(table->GetHeader(), found);
    for (const Report::INode* child : node->GetChilds())
        markers(child, found);
}

// The body's paragraphs and tables in order: "p:" and the text, or "table:"
// the classes and the number of columns.
QStringList outline(const Report::DocumentNode& document)
{
    QStringList lines;
    for (const Report::INode* child : document.GetChilds()) {
        if (const auto* table = dynamic_cast<const Report::TableNode*>(child))
            lines << QStringLiteral("table:") + table->GetClasses().join(' ') + QLatin1Char(':')
                    + QString::number(table->GetNrColumns());
        else if (child->GetTag() == QLatin1String("p"))
            lines << QStringLiteral("p:") + textOf(child);
        else
            lines << child->GetTag() + QLatin1Char(':') + child->GetClasses().join(' ');
    }
    return lines;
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
    void lettersOfOneCustomer();
    void amountCells();
};

// A result of 0 means that no reminder is due. An invoice that is settled or not overdue keeps its
// last number, and 3 is the highest level.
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
    // This row and the next mark the limit with the default parameters: 31 March is 30 days after
    // the last reminder and gives nothing, 1 April is 31 days after it and gives the second.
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
    // Without a readable date the time since the last reminder is unknown, so no further one is
    // made, even though the invoice is overdue.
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
    // The reference date is set so that the result does not depend on the day the test runs.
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
    // A limit of 100 leaves room for the undo count to rise, which the comparisons with passi
    // depend on.
    b.cartella->GetStoriaUndo().SetNrMaxUndo(100);
    Richiami_Parametri parametri;
    Richiami richiami(b.motore, b.motore->datiBaseConta.Clienti, parametri);
    // Nothing collected: nothing posted, no undo step.
    const int passi = b.cartella->GetStoriaUndo().GetUndoCount();
    QVERIFY(richiami.CreaRegistrazioniRichiami());
    QCOMPARE(b.cartella->GetStoriaUndo().GetUndoCount(), passi);

    // The account is given in three spellings: plain, with a leading dot and with a leading
    // semicolon. The last row has reminder number 0 and is not collected, which is why the count
    // is 3.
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
        // The new rows follow the two invoices already in the table, so the first reminder is in
        // row 2, counted from 0.
        QStringList letto;
        for (const int ncd : { 1010, 1031, 1012, 1030, 1350, 1020, 1022 })
            letto << b.cella(movimenti, 2 + i, ncd);
        QCOMPARE(letto, atteso[i]);
    }
    // Three rows are added but the count rises by one, so a single undo takes all of them away and
    // brings the table back to two rows.
    QCOMPARE(b.cartella->GetStoriaUndo().GetUndoCount(), passi + 1);
    QCOMPARE(b.cartella->GetStoriaUndo().GetStringUndo(),
        QStringLiteral("Transactions for Exchange rate Profit/Loss"));
    QVERIFY(b.cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(movimenti->GetNrRighe(), 2);

    // An empty transactions table takes nothing.
    LibroContabile::svuota(movimenti);
    QVERIFY(!richiami.CreaRegistrazioniRichiami());
    QCOMPARE(movimenti->GetNrRighe(), 0);
}

// In this kind of book a reminder is refused when it is collected, so the list stays empty.
// Posting then returns false, unlike in a double-entry book, where an empty list returns true.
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

// One customer with two overdue invoices: the summary lists them with their
// first reminder, the letter is the statement with both and the customer's
// total, and both reminders are collected for posting.
void RichiamiTest::lettersOfOneCustomer()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    b.riga("20200105", "Invoice 101", "101", "1100", "3000", "250");
    b.riga("20200110", "Invoice 102", "102", "1100", "3000", "80");
    b.recalc();
    Richiami_Parametri parametri;
    Richiami richiami(b.motore, b.motore->datiBaseConta.Clienti, parametri);
    richiami.clientiFornitori.journal.referenceDate = QStringLiteral("20200601");
    Report::DocumentNode documento;
    Report::CssStyleSheet stile;
    QVERIFY(richiami.Stampa(documento, stile));

    // The first three entries are the summary page; after the page break come the address, the
    // place line, the opening text, the details table and the closing line. Position matters, as
    // entries 5 and 6 are used by index below.
    const QStringList atteso { "p:Riepilogo stampa richiami", "table::4", "p:",
        "div:pagebreakbefore", "div:address", "p:" + QString(), "div:", "table:details:6",
        "p:Cordiali saluti." };
    QStringList corpo = outline(documento);
    // The place line ends with today's date.
    QVERIFY(corpo.value(5).startsWith(QStringLiteral("p:")));
    corpo[5] = QStringLiteral("p:");
    QCOMPARE(corpo, atteso);

    QMap<QString, QString> segni;
    markers(&documento, segni);
    QStringList stati;
    QStringList fatture;
    for (auto it = segni.cbegin(); it != segni.cend(); ++it) {
        // The prefixes keep two kinds of rows apart: a marker starting with "detail row " does not
        // start with "row ".
        if (it.key().startsWith(QLatin1String("detail row "))
            && it.key().endsWith(QLatin1String(" CD_MOV_JOURNALCALC_INVOICE_STATUS")))
            stati << it.value();
        if (it.key().startsWith(QLatin1String("row "))
            && it.key().endsWith(QLatin1String(" CD_MOV_DOC_INVOICE")))
            fatture << it.value();
    }
    QCOMPARE(stati, (QStringList { "1. Richiamo ", "1. Richiamo " }));
    // The map is ordered by marker text, not by invoice, so the numbers are sorted before they are
    // compared.
    fatture.sort();
    QCOMPARE(fatture, (QStringList { "101", "102" }));
    QVERIFY(segni.contains(QStringLiteral("summary_table")));
    // Upper and lower case matter here: "TOTAL ROW " must be present and "total row " absent.
    QVERIFY(std::any_of(segni.keyBegin(), segni.keyEnd(),
        [](const QString& k) { return k.startsWith(QLatin1String("TOTAL ROW ")); }));
    // No overall total for a single customer.
    QVERIFY(std::none_of(segni.keyBegin(), segni.keyEnd(),
        [](const QString& k) { return k.startsWith(QLatin1String("total row ")); }));
    // Title and opening text of the first reminder level.
    const Report::INode* testo = documento.GetChilds().at(6);
    QCOMPARE(textOf(testo->GetChilds().at(0)), QStringLiteral("Estratto conto"));
    // Stampa() has collected these itself; the test makes no call to
    // AggiungiRegistrazioneRichiami().
    QCOMPARE(richiami.righeRichiami.count(), 2);
    // Heading and footer repeat on every page.
    QCOMPARE(documento.GetHeader()->GetChilds().count(), 1);
    QCOMPARE(documento.GetFooter()->GetChilds().count(), 2);

    // Without a customer table nothing is laid out.
    Richiami senza(nullptr, b.motore->datiBaseConta.Clienti, parametri);
    Report::DocumentNode vuoto;
    QVERIFY(!senza.Stampa(vuoto, stile));
    QVERIFY(vuoto.GetChilds().isEmpty());
}

void RichiamiTest::amountCells()
{
    InvoiceBooks b;
    QVERIFY(b.valido());
    Richiami_Parametri parametri;
    Richiami richiami(b.motore, b.motore->datiBaseConta.Clienti, parametri);
    Report::TableRowNode riga;
    Report::TableCellNode* negativo = richiami.StampaImporto(riga, QStringLiteral("-120.5"));
    QCOMPARE(negativo->GetClasses(), (QStringList { "amount", "negative" }));
    // Just the digits are checked, so the test does not fix how the sign and the decimals are
    // shown; the class "negative" carries the sign.
    QVERIFY(textOf(negativo).contains(QStringLiteral("120")));
    Report::TableCellNode* vuoto = richiami.StampaImporto(riga, QString());
    // An empty amount is printed as a zero with its own class, so the cell is not left blank.
    QCOMPARE(textOf(vuoto), QStringLiteral("0.00"));
    QCOMPARE(vuoto->GetClasses(), (QStringList { "amount", "zero" }));
}

KIVARA_REGISTER_TEST(RichiamiTest)
#include "tst_richiami.moc"
