/*
 * Checks the journal book that SingleEntryJournal derives from the file's transactions journal:
 * which lines are listed, how they are numbered, the balances, the total rows and the views. books
 * and booksWithVatSale fill a file and recalculate it, which has to happen before Calcola; rowsOf,
 * dump and fullDump turn the result table into text for comparison. The result table stays in the
 * file under SingleEntryJournal::TABLE_ID, so later runs meet the rows of earlier ones. The cancel
 * tests register a WaitTool that reports at every step and cancel from its signal at a chosen
 * moment.
 */
#include "base/services/waittool.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/singleentryjournal_param.h"
#include "kivapp/contbase/statements/singleentryjournal.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QTest>

#include <utility>

namespace {

using JT = JournalTransactions;

// Numbers and amounts are kept as the stored text, so the tests also see their form: an opening
// amount reads 50, a sum reads 197.00, and a running balance of zero is an empty string.
struct Row
{
    QString label;
    QString number;
    QString debit;
    QString credit;
    QString balance;
};

// The result rows as (label, number, debit, credit, balance), the label being
// the account or, on total rows, the account description.
QList<Row> rowsOf(KDTabDati* tabella)
{
    QList<Row> out;
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        const TipoRiga& r = *righe->at(i);
        QString label = r.CampoDatiGetString(JT::JAccount);
        if (label.isEmpty())
            label = r.CampoDatiGetString(JT::JAccountDescription);
        out.append(
            { label, r.CampoDatiGetString(JT::JRowOrigin), r.CampoDatiGetString(JT::JDebitAmount),
                r.CampoDatiGetString(JT::JCreditAmount), r.CampoDatiGetString(JT::JBalance) });
    }
    return out;
}

// All five values go to a single arg() call, which replaces them in one pass, so a value that
// contains a percent sign and a digit cannot be taken for another place marker.
QString dump(const QList<Row>& rows)
{
    QStringList out;
    for (const Row& r : rows)
        out << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(r.label, r.number, r.debit, r.credit, r.balance);
    return out.join(QLatin1Char('\n'));
}

// Cash 1000 and bank 1020 (assets), capital 2000, revenue 3000, cost centre
// ".P1"; a sale in January, a fee in March with a cost centre, a one-sided
// row in February and a last sale at the end of March.
void books(JournalBooks& b)
{
    // This start of the year also matters for the opening amounts: openingLinesOnlyWhenAsked finds
    // them earlier than a period that begins on 2 January.
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    // Field 1024 holds the opening amount, positive for a debit and negative for a credit, so the
    // 50 of account 1000 and the -50 of 2000 cancel out.
    b.conto({ { 1011, "1000" }, { 1013, "1" }, { 1024, "50" } });
    b.conto({ { 1011, "1020" }, { 1013, "1" } });
    b.conto({ { 1011, "2000" }, { 1013, "2" }, { 1024, "-50" } });
    b.conto({ { 1011, "3000" }, { 1013, "4" } });
    b.conto({ { 1011, ".P1" } });
    // The transactions are not entered in date order: the March fee comes before the February row.
    // By date, the sale has numbers 1 and 2, the cash in 3, the fee with its cost centre 4 to 6
    // and the late sale 7 and 8. The expected texts of the tests rest on these numbers.
    b.mov({ { 1010, "20260110" }, { 1012, "Sale" }, { 1350, "1000" }, { 1351, "3000" },
        { 1352, "100" } });
    // The cost centre is posted as P1 in field 1020, while its row in the accounts is named .P1.
    // It gives the fee a third journal line, which uses up a number but is not listed in the
    // journal book.
    b.mov({ { 1010, "20260305" }, { 1012, "Fee" }, { 1350, "1020" }, { 1351, "3000" },
        { 1352, "40" }, { 1020, "P1" } });
    b.mov({ { 1010, "20260215" }, { 1012, "Cash in" }, { 1350, "1000" }, { 1352, "5" } });
    b.mov({ { 1010, "20260331" }, { 1012, "Late" }, { 1350, "1000" }, { 1351, "3000" },
        { 1352, "2" } });
    // Brings the journal up to date with the rows just added. A caller that adds postings
    // afterwards has to recalculate again before Calcola.
    b.motore->RicalcolaTutto();
}

// The books with the VAT account 2200, the code V8 and a sale of 108 with VAT
// on 20 March.
bool booksWithVatSale(JournalBooks& b)
{
    books(b);
    b.conto({ { 1011, "2200" }, { 1013, "2" } });
    // A missing table is reported through the return value, because QVERIFY inside a helper would
    // leave only the helper and not the test. The callers wrap the call in QVERIFY.
    if (!b.motore->tabIvaCod)
        return false;
    // The table is emptied first, so V8 is the only code in it; its field 1017 names the account
    // 2200 that receives the VAT.
    JournalBooks::svuota(b.motore->tabIvaCod);
    JournalBooks::aggiungi(
        b.motore->tabIvaCod, { { 1011, "V8" }, { 1016, "8" }, { 1017, "2200" } });
    b.mov({ { 1010, "20260320" }, { 1012, "Vat sale" }, { 1350, "1000" }, { 1351, "3000" },
        { 1352, "108" }, { 1111, "V8" } });
    // books has already recalculated, but without account 2200, the code V8 and this sale.
    b.motore->RicalcolaTutto();
    return true;
}

// Every field of every map of every row, with the row's style and protection.
QString fullDump(KDTabDati* tabella)
{
    // Sees far more than dump: two tables with the same amounts still differ here if a style, a
    // unique number, a formula, a format or a note is not the same.
    QStringList out;
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        const TipoRiga& r = *righe->at(i);
        QString riga = QStringLiteral("%1 %2 %3 %4 %5|")
                           .arg(r.stileNr)
                           .arg(int(r.protezione))
                           .arg(r.nrUnico)
                           .arg(r.nrRigaUndo)
                           .arg(r.testo());
        // Each map is closed by its own bar, so a value that moved from one map to another changes
        // the text as well.
        for (const ContCampo* mappa : { &r.contDati, &r.formule(), &r.formati(), &r.notes() }) {
            for (const ContCampo::Voce campo : *mappa)
                riga += QStringLiteral("%1=%2;").arg(campo.ncd).arg(campo.valore);
            riga += QLatin1Char('|');
        }
        out << riga;
    }
    return out.join(QLatin1Char('\n'));
}

// A progress service whose clock runs fast enough that every step reports.
class EveryStepWaitTool : public WaitTool
{
protected:
    // Each reading is 1000 ms later than the one before, so enough time seems to have passed at
    // each step for stateChanged to be sent. The cancel tests count on seeing every step.
    qint64 clockMs() const override { return now += 1000; }

private:
    // mutable because clockMs() is const and still has to move the clock on.
    mutable qint64 now = 0;
};

// The last row's label, the account description of a total row.
QString lastLabel(KDTabDati* tabella)
{
    // Called from the progress signal, when the result table may not exist yet or may have no
    // rows; both cases give an empty string.
    const RigaList* righe = tabella ? tabella->GetRigheMap(KDTabDati::ListaBase) : nullptr;
    return righe && righe->count() > 0
        ? righe->at(righe->count() - 1)->CampoDatiGetString(JT::JAccountDescription)
        : QString();
}

} // namespace

// The journal book: numbered lines of normal accounts in the period, running
// balance, totals, carried-forward rows, opening lines and views.
class SingleEntryJournalTest : public QObject
{
    Q_OBJECT

private slots:
    void withoutPeriodListsEveryLineInDateOrder();
    void periodAfterFirstLinesCarriesForward();
    void oneEarlierSideIsEnoughForTheCarryForward();
    void linesBeyondThePeriodSortedEarlierConsumeNumbers();
    void openingLinesOnlyWhenAsked();
    void onlyAStartDateLeavesTheGrandTotalUndated();
    void viewsFollowTheFile();
    void vatColumnsStayOnTheVatLineOnly();
    void numbersOfSeveralDigits();
    void stepsOneByOneGiveWhatCalcolaGives_data();
    void stepsOneByOneGiveWhatCalcolaGives();
    void cancelInThePassGivesTheLinesListedSoFar();
    void cancelInThePassLeavesTheVatColumnsOfTheLinesListed();
    void cancelAfterThePassSkipsViewsAndBalances();
    void cancelBeforeThePassGivesNothing();
    void recordRoundTripsThroughXml();
    void laterRunsGiveWhatAFirstRunGives();
};

void SingleEntryJournalTest::withoutPeriodListsEveryLineInDateOrder()
{
    JournalBooks b;
    QVERIFY(b.valido());
    books(b);
    // A new parameter record has no period, sorts by date and leaves the opening lines out.
    SingleEntryJournal_Param param;
    SingleEntryJournal journal(b.motore, param);
    KDTabDati* tabella = journal.Calcola();
    QVERIFY(tabella);
    QCOMPARE(tabella->GetId(), 160);
    QCOMPARE(tabella->GetIdTabellaOrigine(), 103);
    // With no period only the fixed title and its closing blank are left; a period would follow
    // them.
    QCOMPARE(tabella->GetHeader(), QStringLiteral("Libro giornale "));
    // The cost-centre line of the March fee consumes number 6 unlisted.
    QCOMPARE(dump(rowsOf(tabella)),
        QStringLiteral("1000|1|100.00||100.00\n"
                       "3000|2||100.00|\n"
                       "1000|3|5.00||5.00\n"
                       "1020|4|40.00||45.00\n"
                       "3000|5||40.00|5.00\n"
                       "1000|7|2.00||7.00\n"
                       "3000|8||2.00|5.00\n"
                       "Totale||147.00|142.00|"));
    // In the rows just compared the balance adds each debit and takes off each credit: 100, 0, 5,
    // 45, 5, 7, 5, the zero being left empty. The total row has no balance and takes the date of
    // the last line listed, 20260331.
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    const TipoRiga& totale = *righe->at(righe->count() - 1);
    QCOMPARE(totale.CampoDatiGetString(1010), QStringLiteral("20260331"));
    QCOMPARE(totale.stileNr, 1024);
    // Stops one short of the end, so the total row is left out of the protection check.
    for (int i = 0; i + 1 < righe->count(); ++i)
        QVERIFY(righe->at(i)->protezione != TipoRiga::NonProtetta);
}

void SingleEntryJournalTest::periodAfterFirstLinesCarriesForward()
{
    JournalBooks b;
    QVERIFY(b.valido());
    books(b);
    SingleEntryJournal_Param param;
    // The January sale falls before the period and becomes the carried-forward 100 and 100. The
    // numbers go on from 3 instead of starting again, the first total counts the period alone (47
    // and 42), and the grand total adds what was carried forward (147 and 142).
    param.periodo.SetPeriodo(QStringLiteral("20260201"), QStringLiteral("20260331"));
    // The journal object is a temporary, but the table it returns stays in the file and can be
    // read after the object is gone.
    KDTabDati* tabella = SingleEntryJournal(b.motore, param).Calcola();
    QVERIFY(tabella);
    QCOMPARE(dump(rowsOf(tabella)),
        QStringLiteral("Riporto precedente||100.00|100.00|\n"
                       "1000|3|5.00||5.00\n"
                       "1020|4|40.00||45.00\n"
                       "3000|5||40.00|5.00\n"
                       "1000|7|2.00||7.00\n"
                       "3000|8||2.00|5.00\n"
                       "Totale||47.00|42.00|\n"
                       "Totale complessivo||147.00|142.00|"));
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    QCOMPARE(righe->at(0)->CampoDatiGetString(1010), QStringLiteral("20260201"));
    QCOMPARE(righe->at(righe->count() - 1)->CampoDatiGetString(1010), QStringLiteral("20260331"));
    QVERIFY(tabella->GetHeader().startsWith(QStringLiteral("Libro giornale ")));
    // The fixed title is 15 characters long with its blank, so a longer header also has a text for
    // the period.
    QVERIFY(tabella->GetHeader().size() > 15);

    // Nothing before the period: neither carried-forward row nor grand total.
    param.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260131"));
    tabella = SingleEntryJournal(b.motore, param).Calcola();
    QCOMPARE(dump(rowsOf(tabella)),
        QStringLiteral("1000|1|100.00||100.00\n"
                       "3000|2||100.00|\n"
                       "Totale||100.00|100.00|"));
}

void SingleEntryJournalTest::oneEarlierSideIsEnoughForTheCarryForward()
{
    JournalBooks b;
    QVERIFY(b.valido());
    books(b);
    SingleEntryJournal_Param param;
    param.periodo.SetPeriodo(QStringLiteral("20260301"), QStringLiteral("20260331"));
    // Row 0 is the January sale. Without it only the cash in of 5 lies before March, a debit with
    // no credit, and the carried-forward row still has to appear with its credit empty. The grand
    // total debit is then 5 + 40 + 2 = 47. The recalculation takes the deleted sale out of the
    // journal.
    b.motore->tabMov->GetRigheMap(KDTabDati::ListaBase)->DeleteRiga(0);
    b.motore->RicalcolaTutto();
    KDTabDati* tabella = SingleEntryJournal(b.motore, param).Calcola();
    QVERIFY(tabella);
    const QList<Row> righe = rowsOf(tabella);
    QCOMPARE(righe.first().label, QStringLiteral("Riporto precedente"));
    QCOMPARE(righe.first().debit, QStringLiteral("5.00"));
    QVERIFY(righe.first().credit.isEmpty());
    QCOMPARE(righe.last().label, QStringLiteral("Totale complessivo"));
    QCOMPARE(righe.last().debit, QStringLiteral("47.00"));
}

void SingleEntryJournalTest::linesBeyondThePeriodSortedEarlierConsumeNumbers()
{
    JournalBooks b;
    QVERIFY(b.valido());
    books(b);
    // By description: "Cash in", then the March fee's three lines and the
    // late sale's two, all beyond the period, then the January sale.
    SingleEntryJournal_Param param;
    param.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260228"));
    // In this order "Cash in" has number 1, the fee 2 to 4, the late sale 5 and 6 and the January
    // sale 7 and 8. The five lines dated after the period use up their numbers but enter no sum,
    // and as they are not earlier than the period they bring no carried-forward row.
    param.periodo.ncdCampoPerSort = 1012;
    KDTabDati* tabella = SingleEntryJournal(b.motore, param).Calcola();
    QVERIFY(tabella);
    QCOMPARE(dump(rowsOf(tabella)),
        QStringLiteral("1000|1|5.00||5.00\n"
                       "1000|7|100.00||105.00\n"
                       "3000|8||100.00|5.00\n"
                       "Totale||105.00|100.00|"));
}

void SingleEntryJournalTest::openingLinesOnlyWhenAsked()
{
    JournalBooks b;
    QVERIFY(b.valido());
    books(b);
    SingleEntryJournal_Param param;
    param.includiApertura = true;
    KDTabDati* tabella = SingleEntryJournal(b.motore, param).Calcola();
    QVERIFY(tabella);
    // The openings come ahead of the transactions and take the first numbers; the negative one of
    // account 2000 is shown as a credit of 50. They enter the total too: 50 + 147 = 197.
    const QList<Row> con = rowsOf(tabella);
    QCOMPARE(con.at(0).label, QStringLiteral("1000"));
    QCOMPARE(con.at(0).number, QStringLiteral("1"));
    QCOMPARE(con.at(0).debit, QStringLiteral("50"));
    QCOMPARE(con.at(1).label, QStringLiteral("2000"));
    QCOMPARE(con.at(1).credit, QStringLiteral("50"));
    QCOMPARE(tabella->GetRigheMap(KDTabDati::ListaBase)->at(0)->CampoDatiGetString(1012),
        QStringLiteral("Opening amount"));
    QCOMPARE(con.last().label, QStringLiteral("Totale"));
    QCOMPARE(con.last().debit, QStringLiteral("197.00"));

    // Dated before the period, the openings count only in the earlier sums.
    param.periodo.SetPeriodo(QStringLiteral("20260102"), QStringLiteral("20261231"));
    tabella = SingleEntryJournal(b.motore, param).Calcola();
    const QList<Row> prima = rowsOf(tabella);
    // The two openings are no longer listed but have used numbers 1 and 2, so the first line after
    // the carried-forward row is number 3.
    QCOMPARE(prima.first().label, QStringLiteral("Riporto precedente"));
    QCOMPARE(prima.first().debit, QStringLiteral("50"));
    QCOMPARE(prima.at(1).number, QStringLiteral("3"));

    // Without the option the openings leave no trace: with the same period there is no
    // carried-forward row and the numbers start at 1.
    param.includiApertura = false;
    tabella = SingleEntryJournal(b.motore, param).Calcola();
    QCOMPARE(rowsOf(tabella).first().label, QStringLiteral("1000"));
    QCOMPARE(rowsOf(tabella).first().number, QStringLiteral("1"));
}

void SingleEntryJournalTest::onlyAStartDateLeavesTheGrandTotalUndated()
{
    JournalBooks b;
    QVERIFY(b.valido());
    books(b);
    SingleEntryJournal_Param param;
    // With the end left open there is no date to put on the grand total. The period total one row
    // above takes its date from the last line listed, 20260331.
    param.periodo.SetPeriodo(QStringLiteral("20260201"), QString());
    KDTabDati* tabella = SingleEntryJournal(b.motore, param).Calcola();
    QVERIFY(tabella);
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    const TipoRiga& ultima = *righe->at(righe->count() - 1);
    QCOMPARE(
        ultima.CampoDatiGetString(JT::JAccountDescription), QStringLiteral("Totale complessivo"));
    QVERIFY(ultima.CampoDatiGetString(1010).isEmpty());
    QCOMPARE(righe->at(righe->count() - 2)->CampoDatiGetString(1010), QStringLiteral("20260331"));
}

void SingleEntryJournalTest::viewsFollowTheFile()
{
    JournalBooks b;
    QVERIFY(b.valido());
    books(b);
    SingleEntryJournal_Param param;
    KDTabDati* tabella = SingleEntryJournal(b.motore, param).Calcola();
    QVERIFY(tabella);
    const ColonneVisteContainer& viste = tabella->GetVisteList();
    // With VAT in the file there are two views, read here by their ids 1 and 14. The column of the
    // running number gets its own heading and moves ahead of the date, field 1010, and the plain
    // amount column is hidden.
    QCOMPARE(viste.CountViste(), 2);
    const ColonnaList base = viste.GetVista(1);
    QCOMPARE(base.GetColonnaByNcd(JT::JRowOrigin).GetIntestazione1(), QStringLiteral("N. Prog."));
    QVERIFY(base.GetColonnaByNcd(JT::JRowOrigin).IsVisible());
    QVERIFY(!base.GetColonnaByNcd(JT::JAmount).IsVisible());
    QVERIFY(base.GetPosizioneInLista(JT::JRowOrigin) < base.GetPosizioneInLista(1010));
    const ColonnaList iva = viste.GetVista(14);
    QVERIFY(iva.GetColonnaByNcd(1112).IsVisible());
    QVERIFY(iva.GetColonnaByNcd(1115).IsVisible());
    // VAT columns stay only on the line that carries the VAT.
    b.mov({ { 1010, "20260320" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "10" },
        { 1111, "V1" } });
    b.motore->RicalcolaTutto();
    tabella = SingleEntryJournal(b.motore, param).Calcola();
    // No line of this sale ends up as a VAT line, so field 1111 is empty on all rows;
    // vatColumnsStayOnTheVatLineOnly covers a sale where one line keeps it.
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe->count(); ++i)
        QVERIFY(righe->at(i)->CampoDatiGetString(1111).isEmpty());

    OpzioniCreaCartella opzioni = JournalBooks::opzioniDoppiaIva();
    // Only the type of the file is changed. A file of this type has no VAT and gets one view, so
    // the VAT view is missing rather than empty.
    opzioni.tipo = CartellaAppDes(100, 100, 130);
    JournalBooks senzaIva(opzioni);
    QVERIFY(senzaIva.valido());
    books(senzaIva);
    // Without VAT in the file, the lines keep the VAT columns they have.
    senzaIva.mov({ { 1010, "20260320" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "10" },
        { 1110, "extra" } });
    senzaIva.motore->RicalcolaTutto();
    tabella = SingleEntryJournal(senzaIva.motore, param).Calcola();
    QVERIFY(tabella);
    QCOMPARE(tabella->GetVisteList().CountViste(), 1);
    righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    // The value entered once on the transaction reaches both of its posting lines, on 1000 and on
    // 3000, which makes two.
    int conColonnaIva = 0;
    for (int i = 0; i < righe->count(); ++i)
        conColonnaIva += righe->at(i)->CampoDatiGetString(1110) == QLatin1String("extra");
    QCOMPARE(conColonnaIva, 2);
}

void SingleEntryJournalTest::vatColumnsStayOnTheVatLineOnly()
{
    JournalBooks b;
    QVERIFY(b.valido());
    QVERIFY(booksWithVatSale(b));
    SingleEntryJournal_Param param;
    KDTabDati* tabella = SingleEntryJournal(b.motore, param).Calcola();
    QVERIFY(tabella);
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    QStringList conti;
    QStringList numeri;
    for (int i = 0; i < righe->count(); ++i) {
        const TipoRiga& r = *righe->at(i);
        if (r.CampoDatiGetString(1012) != QLatin1String("Vat sale"))
            continue;
        conti << r.CampoDatiGetString(JT::JAccount);
        numeri << r.CampoDatiGetString(JT::JRowOrigin);
        // Only the posting on 2200 is the VAT operation. The lines on 1000 and 3000 come from the
        // same transaction and would show its VAT code too if the columns were not emptied on
        // them.
        const bool iva = !r.CampoDatiGetString(JT::JVatIsVatOperation).isEmpty();
        QCOMPARE(iva, r.CampoDatiGetString(JT::JAccount) == QLatin1String("2200"));
        QCOMPARE(r.CampoDatiGetString(1111), iva ? QStringLiteral("V8") : QString());
        QCOMPARE(r.CampoDatiGetString(1115).isEmpty(), !iva);
        if (!iva) {
            // The field number is passed as the failure text, because the loop would otherwise not
            // tell which column still has a value.
            for (const int ncd : { 1100, 1110, 1112, 1114, 1117, 1124, 1126, 1142 })
                QVERIFY2(r.CampoDatiGetString(ncd).isEmpty(), qPrintable(QString::number(ncd)));
        }
    }
    // Three postings, numbered in turn after the six earlier lines (the
    // cost centre's line among them).
    QCOMPARE(conti, QStringList({ "1000", "3000", "2200" }));
    QCOMPARE(numeri, QStringList({ "7", "8", "9" }));
}

void SingleEntryJournalTest::numbersOfSeveralDigits()
{
    JournalBooks b;
    QVERIFY(b.valido());
    books(b);
    // The 60 sales fall twice on each day of April and are not entered in date order: 10 gives day
    // 11, 29 gives day 30 and 30 gives day 01, padded to two digits so that the date keeps its
    // eight characters.
    for (int giorno = 10; giorno < 70; ++giorno)
        b.mov({ { 1010, QStringLiteral("202604%1").arg(giorno % 30 + 1, 2, 10, QLatin1Char('0')) },
            { 1012, "Sale" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "1" } });
    b.motore->RicalcolaTutto();
    SingleEntryJournal_Param param;
    KDTabDati* tabella = SingleEntryJournal(b.motore, param).Calcola();
    QVERIFY(tabella);
    const QList<Row> righe = rowsOf(tabella);
    // After the eight lines of the first quarter (number 6 unlisted), two per sale.
    QCOMPARE(righe.size(), 7 + 120 + 1);
    // Rows count from 0 and number 6 is not listed, so number and row differ by 2: row 7 has
    // number 9 and row 126 has number 128. The range passes from one digit to two and then to
    // three.
    for (int k = 7; k < 7 + 120; ++k)
        QCOMPARE(righe.at(k).number, QString::number(k + 2));
}

void SingleEntryJournalTest::stepsOneByOneGiveWhatCalcolaGives_data()
{
    QTest::addColumn<QString>("inizio");
    QTest::addColumn<QString>("fine");
    QTest::addColumn<bool>("apertura");
    // An empty start means that no period is set. The four cases combine listed and
    // carried-forward lines with the openings left out and included.
    QTest::newRow("no period") << QString() << QString() << false;
    QTest::newRow("carried forward") << "20260201"
                                     << "20260331" << false;
    QTest::newRow("openings listed") << QString() << QString() << true;
    QTest::newRow("openings carried forward") << "20260102"
                                              << "20261231" << true;
}

// Calcola hands what it read of each line from one step to the next; the
// steps called one by one read the lines themselves, and the table is the
// same, VAT columns, numbers, descriptions of opening lines and balances.
void SingleEntryJournalTest::stepsOneByOneGiveWhatCalcolaGives()
{
    QFETCH(QString, inizio);
    QFETCH(QString, fine);
    QFETCH(bool, apertura);
    JournalBooks b;
    QVERIFY(b.valido());
    QVERIFY(booksWithVatSale(b));
    SingleEntryJournal_Param param;
    param.includiApertura = apertura;
    if (!inizio.isEmpty())
        param.periodo.SetPeriodo(inizio, fine);
    KDTabDati* tabella = SingleEntryJournal(b.motore, param).Calcola();
    QVERIFY(tabella);
    // Kept as text, because the steps called below write into this same table.
    const QString atteso = fullDump(tabella);
    // These checks make sure that the parts in question are in the table at all; a comparison of
    // two tables that both lack them would prove nothing.
    QVERIFY(atteso.contains(QStringLiteral("1111=V8;")));
    // Dated before the period, the openings are carried forward unlisted.
    QCOMPARE(atteso.contains(QStringLiteral("Opening amount")), apertura && inizio.isEmpty());
    QCOMPARE(atteso.contains(QStringLiteral("Riporto precedente")), !inizio.isEmpty());

    KDTabDati* giornale = b.cartella->GetTabDati(JT::TABLE_ID);
    QVERIFY(giornale);
    // A new object, so nothing that Calcola held in the first one can help. The order is fixed:
    // RiprendiMovimenti gathers the lines from the journal, PassaMovimenti fills the table with
    // them and adds the total rows, and AggiornaSaldoVerifica works out the balances from the rows
    // then in the table.
    SingleEntryJournal passi(b.motore, param);
    RigaList righe = passi.RiprendiMovimenti(*giornale->GetRigheMap(KDTabDati::ListaBase));
    // The views are not part of fullDump, so the step that sets them can be left out here.
    QVERIFY(passi.PassaMovimenti(tabella, righe));
    passi.AggiornaSaldoVerifica(*tabella->GetRigheMap(KDTabDati::ListaBase));
    QCOMPARE(fullDump(tabella), atteso);
}

void SingleEntryJournalTest::cancelInThePassGivesTheLinesListedSoFar()
{
    JournalBooks b;
    QVERIFY(b.valido());
    books(b);
    // Declared before gestori, which is given a pointer to it, so that it outlives gestori when
    // the test ends.
    EveryStepWaitTool attesa;
    ScopedManagers gestori;
    gestori.set(&attesa);
    // Cancelled once two lines are listed: the pass stops at the next line.
    connect(&attesa, &WaitTool::stateChanged, &attesa, [&] {
        // The table may not exist at the first signals, hence the null check. The condition holds
        // only while there are exactly two rows, so a tool that skipped a report could miss it.
        KDTabDati* risultato = b.cartella->GetTabDati(SingleEntryJournal::TABLE_ID);
        if (risultato && risultato->GetRigheMap(KDTabDati::ListaBase)->count() == 2)
            attesa.Cancel();
    });
    SingleEntryJournal_Param param;
    KDTabDati* tabella = SingleEntryJournal(b.motore, param).Calcola();
    // Confirms that the cancel was really asked for, so a run that went through to the end fails
    // here and not at the row texts.
    QVERIFY(attesa.CancelPending());
    // A run cancelled during the pass still returns its table, unlike one cancelled before the
    // pass, which returns null.
    QVERIFY(tabella);
    QCOMPARE(tabella, b.cartella->GetTabDati(SingleEntryJournal::TABLE_ID));
    // No total rows and no balances.
    QCOMPARE(dump(rowsOf(tabella)),
        QStringLiteral("1000|1|100.00||\n"
                       "3000|2||100.00|"));
}

void SingleEntryJournalTest::cancelInThePassLeavesTheVatColumnsOfTheLinesListed()
{
    JournalBooks b;
    QVERIFY(b.valido());
    QVERIFY(booksWithVatSale(b));
    EveryStepWaitTool attesa;
    ScopedManagers gestori;
    gestori.set(&attesa);
    // Cancelled once the sale's line of account 1000 is listed: the VAT
    // columns are emptied only after every line is listed.
    const auto venditaListata = [&] {
        // Asked at each signal, also before the result table exists or has a row, so both cases
        // count as not yet listed.
        KDTabDati* risultato = b.cartella->GetTabDati(SingleEntryJournal::TABLE_ID);
        const RigaList* righe = risultato ? risultato->GetRigheMap(KDTabDati::ListaBase) : nullptr;
        return righe && righe->count() > 0
            && righe->at(righe->count() - 1)->CampoDatiGetString(1012) == QLatin1String("Vat sale");
    };
    connect(&attesa, &WaitTool::stateChanged, &attesa, [&] {
        if (venditaListata())
            attesa.Cancel();
    });
    SingleEntryJournal_Param param;
    KDTabDati* tabella = SingleEntryJournal(b.motore, param).Calcola();
    QVERIFY(attesa.CancelPending());
    QVERIFY(tabella);
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    const TipoRiga& ultima = *righe->at(righe->count() - 1);
    QCOMPARE(ultima.CampoDatiGetString(JT::JAccount), QStringLiteral("1000"));
    // This is not the VAT line, so a complete run would have emptied the code V8 that is still on
    // it.
    QVERIFY(ultima.CampoDatiGetString(JT::JVatIsVatOperation).isEmpty());
    QCOMPARE(ultima.CampoDatiGetString(1111), QStringLiteral("V8"));
}

void SingleEntryJournalTest::cancelAfterThePassSkipsViewsAndBalances()
{
    JournalBooks b;
    QVERIFY(b.valido());
    books(b);
    EveryStepWaitTool attesa;
    ScopedManagers gestori;
    gestori.set(&attesa);
    // Cancelled at the step after the pass, once its total row is there.
    connect(&attesa, &WaitTool::stateChanged, &attesa, [&] {
        // The total row is written at the end of the pass, so seeing it places the cancel after
        // the last line and before the views and balances.
        if (lastLabel(b.cartella->GetTabDati(SingleEntryJournal::TABLE_ID))
            == QLatin1String("Totale"))
            attesa.Cancel();
    });
    SingleEntryJournal_Param param;
    KDTabDati* tabella = SingleEntryJournal(b.motore, param).Calcola();
    QVERIFY(attesa.CancelPending());
    QVERIFY(tabella);
    QCOMPARE(dump(rowsOf(tabella)),
        QStringLiteral("1000|1|100.00||\n"
                       "3000|2||100.00|\n"
                       "1000|3|5.00||\n"
                       "1020|4|40.00||\n"
                       "3000|5||40.00|\n"
                       "1000|7|2.00||\n"
                       "3000|8||2.00|\n"
                       "Totale||147.00|142.00|"));
    // The views are those copied from the journal, not the journal book's.
    const ColonneVisteContainer& viste = tabella->GetVisteList();
    // Equal counts alone would not show whose views these are, so the heading of the number column
    // is checked as well. The count above zero keeps the loop from passing without having looked
    // at a view.
    QCOMPARE(viste.CountViste(), b.cartella->GetTabDati(JT::TABLE_ID)->GetVisteList().CountViste());
    QVERIFY(viste.CountViste() > 0);
    for (int i = 0; i < viste.CountViste(); ++i)
        QVERIFY(viste.GetVistaAt(i).GetColonnaByNcd(JT::JRowOrigin).GetIntestazione1()
            != QLatin1String("N. Prog."));
}

void SingleEntryJournalTest::cancelBeforeThePassGivesNothing()
{
    JournalBooks b;
    QVERIFY(b.valido());
    books(b);
    EveryStepWaitTool attesa;
    ScopedManagers gestori;
    gestori.set(&attesa);
    SingleEntryJournal_Param param;
    // Nothing is connected to the signal yet, so this first run goes through and leaves a result
    // for the cancelled run to preserve.
    KDTabDati* tabella = SingleEntryJournal(b.motore, param).Calcola();
    QVERIFY(tabella);
    const QString prima = dump(rowsOf(tabella));
    QVERIFY(prima.endsWith(QLatin1String("Totale||147.00|142.00|")));

    // Cancelled as the run starts, before its first step.
    bool armato = true;
    connect(&attesa, &WaitTool::stateChanged, &attesa, [&] {
        // exchange clears the flag before Cancel() is called, so the cancel is asked for once even
        // if it brings on another signal.
        if (std::exchange(armato, false))
            attesa.Cancel();
    });
    QVERIFY(!SingleEntryJournal(b.motore, param).Calcola());
    // A flag still set would mean that the signal never came and that the null result had another
    // cause.
    QVERIFY(!armato);
    // The earlier result is not touched.
    QCOMPARE(dump(rowsOf(tabella)), prima);
}

void SingleEntryJournalTest::recordRoundTripsThroughXml()
{
    SingleEntryJournal_Param param;
    QCOMPARE(param.periodo.ncdCampoPerSort, 1010);
    param.includiApertura = true;
    param.includiChiusura = true;
    param.periodo.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("20260630"));
    const QDomNode xml = param.ToXml();
    QCOMPARE(xml.nodeName(), QStringLiteral("SingleEntryJournalParam"));
    QVERIFY(!xml.firstChildElement(QStringLiteral("periodo")).isNull());
    SingleEntryJournal_Param letto;
    letto.FromXml(xml);
    // A new record has this flag off, so finding it on shows that it was read from the XML.
    QVERIFY(letto.includiApertura);
    QVERIFY(letto.includiChiusura);
    QCOMPARE(letto.periodo, param.periodo);
}

// The test that follows is already declared as a slot of the class, so its body may come after the
// registration.
KIVARA_REGISTER_TEST(SingleEntryJournalTest)
// A later run refills the rows of the one before: each run's table is the one
// a first run on the same book gives, with more or fewer rows, another period
// or changed lines, and views are told the previous rows went away.
void SingleEntryJournalTest::laterRunsGiveWhatAFirstRunGives()
{
    // One calculation on the shared book. An empty inizio means no period, and cambiaRighe changes
    // a transaction from that run onwards.
    struct Run
    {
        QString inizio;
        QString fine;
        bool apertura;
        bool cambiaRighe;
    };
    // The runs give 11, 11, 3, 13, 11 and 10 rows in turn, so the table is refilled with as many
    // rows as before, with fewer and with more.
    const Run runs[] = {
        { "20260201", "20260331", false, false },
        { "20260201", "20260331", false, false },
        { "20260101", "20260131", false, false },
        { QString(), QString(), true, false },
        { "20260201", "20260331", false, true },
        { "20260301", "20260331", true, false },
    };
    // The second sale's description and amount differ from the first run's.
    const auto cambia = [](JournalBooks& b) {
        // The transactions are kept in the order of entry, so index 1 is the fee of 5 March. Its
        // text and amount change but not its number of lines, and the recalculation carries the
        // change into the journal.
        TipoRiga& riga = *b.motore->tabMov->GetRigheMap(KDTabDati::ListaBase)->listaRighe[1];
        riga.CampoDatiSet(1012, QStringLiteral("Fee, corrected"));
        riga.CampoDatiSet(1352, QStringLiteral("41"));
        b.motore->RicalcolaTutto();
    };
    const auto paramOf = [](const Run& run) {
        SingleEntryJournal_Param param;
        param.includiApertura = run.apertura;
        if (!run.inizio.isEmpty())
            param.periodo.SetPeriodo(run.inizio, run.fine);
        return param;
    };
    JournalBooks b;
    QVERIFY(b.valido());
    QVERIFY(booksWithVatSale(b));
    bool cambiato = false;
    int righePrima = 0;
    for (const Run& run : runs) {
        // Each run gets a new book that has never been calculated as a journal book and so gives
        // the expected table; only b goes from run to run.
        JournalBooks nuovo;
        QVERIFY(nuovo.valido());
        QVERIFY(booksWithVatSale(nuovo));
        // b is changed once and stays changed, while each new book starts from the original
        // postings and needs the change again. In the last run, therefore, only nuovo is changed.
        if (run.cambiaRighe || cambiato) {
            cambia(nuovo);
            if (!cambiato)
                cambia(b);
            cambiato = true;
        }
        SingleEntryJournal_Param param = paramOf(run);
        KDTabDati* atteso = SingleEntryJournal(nuovo.motore, param).Calcola();
        QVERIFY(atteso);

        // Null before the first run. From the second run on, the spy has to be in place before
        // Calcola, which takes the old rows away.
        KDTabDati* precedente = b.cartella->GetTabDati(SingleEntryJournal::TABLE_ID);
        std::unique_ptr<QSignalSpy> tolte;
        if (precedente)
            tolte = std::make_unique<QSignalSpy>(precedente, &KDTabDati::BeginRemoveRows);
        // Calcola rewrites a table of the file but must not mark the file as modified. The mark is
        // cleared first, since filling or changing the book may have set it.
        b.cartella->SetModified(false);
        KDTabDati* tabella = SingleEntryJournal(b.motore, param).Calcola();
        QVERIFY(tabella);
        QCOMPARE(fullDump(tabella), fullDump(atteso));
        QCOMPARE(tabella->GetHeader(), atteso->GetHeader());
        // The counter behind the unique row numbers has to end at the same value as in a first
        // run, so a refill may not count on from the rows it replaced.
        QCOMPARE(tabella->GetRigheMap(KDTabDati::ListaBase)->nrUnicoUltimo,
            atteso->GetRigheMap(KDTabDati::ListaBase)->nrUnicoUltimo);
        QCOMPARE(b.cartella->IsModified(), false);
        if (tolte) {
            // The old rows go in a single notice whose second argument is their count: 11 at the
            // second run, and 3 at the fourth, after the January one.
            QCOMPARE(tolte->count(), 1);
            QCOMPARE(tolte->at(0).at(1).toInt(), righePrima);
        }
        righePrima = tabella->GetNrRighe();
    }
}

#include "tst_singleentryjournal.moc"
