/*
 * Posts small books into period series and compares the resulting cells with figures worked out by
 * hand, by a second route or by summing the transactions. Each test fills a JournalBooks, builds
 * the journal, hands it to a CalcolaSeriePeriodi, adds the series and then calls Esegui, which
 * must come before cells are read. AggiungiSerie numbers the series, and that number with an
 * offset gives the column to read in the accounts table. Some tests repeat the run with a journal
 * of series lines instead of whole lines, and both must post the same amounts.
 */
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/periodseries/calcolaserieperiodi.h"
#include "system/cdecimal.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"

#include <QRandomGenerator>
#include <QTest>
#include <QThread>

#include <map>
#include <memory>

// Compares with the decimal's own equality and shows both values on failure. Both arguments appear
// twice in the expansion, so they must have no side effects, and the macro returns from the
// calling function, which therefore has to be void.
#define COMPARE_DEC(a, b)                                                                          \
    QVERIFY2((a) == (b), qPrintable((a).GetAsQString() + " != " + (b).GetAsQString()))

namespace {

using JT = JournalTransactions;
using CSP = CalcolaSeriePeriodi;

// An empty start leaves the period unset and ignores the end. In yearAndQuarter an unset period
// gives account 1000 the same figures as the whole year.
ParametriCalcoloSerie serie(const QString& inizio, const QString& fine)
{
    ParametriCalcoloSerie s;
    s.siglaFile = QStringLiteral("C");
    if (!inizio.isEmpty())
        s.periodo.SetPeriodo(inizio, fine);
    return s;
}

// The common journal options. Tests that need segments or series lines switch those on in their
// own copy.
JournalTransactionsParam parametriJournal()
{
    JournalTransactionsParam p;
    p.addTransactions = true;
    p.addOpeningAmounts = true;
    p.addBudget = true;
    p.addAccountInfo = true;
    return p;
}

// The five posted cells of a series for one id, opening to movement.
QStringList celle(const CSP& motore, const QString& id, int numero)
{
    int riga = -1;
    // Accounts and segments are found by TrovaTabConti, while a group code falls through to the
    // search on column 1010. Esegui must have made the table before, since the fallback uses it
    // directly. An unknown id gives a list of one text, which cannot equal the five cells
    // expected.
    KDTabDati* tabella = motore.TrovaTabConti(id, riga);
    if (!tabella) {
        // Group rows are keyed by their group code.
        tabella = motore.GetTabConti();
        if (!tabella->GetNrRiga(1010, id, riga))
            return { QStringLiteral("missing") };
    }
    TipoRiga r;
    tabella->RigaGet(riga, r);
    QStringList out;
    // Relies on the offsets being consecutive: opening 0, debit 1, credit 2, balance 3, movement
    // 4.
    for (int off = CSP::OFF_APERTURA; off <= CSP::OFF_MOVIMENTO; ++off)
        out << r.CampoDatiGetString(motore.GetNcdInizioSerie(numero, off));
    return out;
}

// Blank cells take part in the sums of the random test through this, where they have to count as
// zero. The opening of account 2000 is such a cell.
CDecimal cella(const TipoRiga& r, int ncd)
{
    return CDecimal(r.CampoDatiGetString(ncd));
}

// Accounts 1000 and 2000 under group G1, 3000 under G2, both groups under
// TOT; 1000 opens with 500.
void pianoConti(JournalBooks& b)
{
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    b.motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    // In these rows 1011 is the account, 1010 a group's own code, 1014 the group the row adds into
    // and 1024 the opening amount.
    b.conto({ { 1011, "1000" }, { 1013, "1" }, { 1014, "G1" }, { 1024, "500" } });
    b.conto({ { 1011, "2000" }, { 1013, "2" }, { 1014, "G1" } });
    b.conto({ { 1010, "G1" }, { 1014, "TOT" } });
    b.conto({ { 1011, "3000" }, { 1013, "4" }, { 1014, "G2" } });
    b.conto({ { 1010, "G2" }, { 1014, "TOT" } });
    b.conto({ { 1010, "TOT" } });
}

} // namespace

// Value series posted from the computed journal into the accounts result
// table, per account and group, for a period each.
class CalcolaSeriePeriodiTest : public QObject
{
    Q_OBJECT

private slots:
    void yearAndQuarter();
    void columnsOfASeries();
    void accountCurrencyIsNotTotalled();
    void rowFilterRestrictsThePostedLines();
    void segmentRowsAndSegmentRestriction();
    void seriesLinesPostAsWholeLines();
    void otherThreadComputesWhileTheDocumentWaits();
    void randomBookAgainstTheTransactions();
    void largeAmountsAndManyAccounts_data();
    void largeAmountsAndManyAccounts();
};

// Two series over one book. In the year, account 1000 is debited 100 and 7 and credited 40, so 500
// + 107 - 40 = 567. In the second quarter the 100 from January is already part of the opening and
// the 7 from November is left out, so 600 - 40 = 560.
void CalcolaSeriePeriodiTest::yearAndQuarter()
{
    JournalBooks b;
    QVERIFY(b.valido());
    pianoConti(b);
    // In a transaction 1010 is the date, not a group code as in the accounts; 1350 is the debit
    // account, 1351 the credit account and 1352 the amount.
    b.mov({ { 1010, "20260105" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "100" } });
    b.mov({ { 1010, "20260510" }, { 1350, "2000" }, { 1351, "1000" }, { 1352, "40" } });
    b.mov({ { 1010, "20261120" }, { 1350, "1000" }, { 1351, "2000" }, { 1352, "7" } });
    CSP motore(b.motore);
    motore.journal = b.journal(parametriJournal());
    QVERIFY(motore.journal);
    ParametriCalcoloSerie anno = serie("20260101", "20261231");
    ParametriCalcoloSerie trimestre = serie("20260401", "20260630");
    QCOMPARE(motore.AggiungiSerie(anno), 1);
    QCOMPARE(motore.AggiungiSerie(trimestre), 2);
    // AggiungiSerie writes the first column back into the parameters. Series start at 25000 and
    // lie ten columns apart, so the second starts at 25010.
    QCOMPARE(anno.primaColonna, 25000);
    QCOMPARE(trimestre.primaColonna, 25010);
    motore.Esegui();
    QVERIFY(motore.GetTabConti());

    // Opening, debit, credit, balance, movement.
    QCOMPARE(
        celle(motore, "1000", 1), QStringList({ "500.00", "107.00", "40.00", "567.00", "67.00" }));
    QCOMPARE(celle(motore, "2000", 1), QStringList({ "", "40.00", "7.00", "33.00", "33.00" }));
    QCOMPARE(celle(motore, "3000", 1), QStringList({ "", "", "100.00", "-100.00", "-100.00" }));
    QCOMPARE(
        celle(motore, "G1", 1), QStringList({ "500.00", "147.00", "47.00", "600.00", "100.00" }));
    // The total group holds both sides of each transaction, so debit and credit are both 147.
    // Their difference is zero, and a zero is shown as a blank cell, not as 0.00.
    QCOMPARE(celle(motore, "TOT", 1), QStringList({ "500.00", "147.00", "147.00", "500.00", "" }));
    // Before the quarter counts as opening, after it not at all.
    QCOMPARE(celle(motore, "1000", 2), QStringList({ "600.00", "", "40.00", "560.00", "-40.00" }));
    QCOMPARE(celle(motore, "2000", 2), QStringList({ "", "40.00", "", "40.00", "40.00" }));
    // Account 3000 was credited 100 in January only, so the quarter shows it as an opening and has
    // no movement.
    QCOMPARE(celle(motore, "3000", 2), QStringList({ "-100.00", "", "", "-100.00", "" }));
    // The 40 goes from account 1000 to account 2000, both in G1, so the group gets it as debit and
    // as credit and its balance stays 600.
    QCOMPARE(celle(motore, "G1", 2), QStringList({ "600.00", "40.00", "40.00", "600.00", "" }));

    QCOMPARE(
        motore.GetListaNcdColonne(CSP::OFF_SALDO, JT::OriginType(0)), QList<int>({ 25003, 25013 }));
    QCOMPARE(motore.GetListaNcdColonne(CSP::OFF_SALDO, JT::ORIGINTYPE_BUDGET), QList<int>());
    // Only two series were added, and a number beyond them gives column 0.
    QCOMPARE(motore.GetNcdInizioSerie(3, 0), 0);
    // Starting from 0 shows that the failed search itself sets the row to -1.
    int riga = 0;
    QCOMPARE(motore.TrovaTabConti("9999", riga), nullptr);
    QCOMPARE(riga, -1);

    // A second run after Clear numbers from the start and keeps the table.
    KDTabDati* prima = motore.GetTabConti();
    // Clear drops the series but not the table: the pointer stays the same, numbering restarts at
    // 1 and the columns of the former second series must be gone after the next run.
    motore.Clear();
    ParametriCalcoloSerie tutto = serie(QString(), QString());
    QCOMPARE(motore.AggiungiSerie(tutto), 1);
    QCOMPARE(tutto.primaColonna, 25000);
    motore.Esegui();
    QCOMPARE(motore.GetTabConti(), prima);
    QCOMPARE(
        celle(motore, "1000", 1), QStringList({ "500.00", "107.00", "40.00", "567.00", "67.00" }));
    QVERIFY(!motore.GetTabConti()->GetVisteList().GetListaCampi().GetColonnaByNcd(25013).IsValid());
}

// The book has no transactions, because only the column definitions matter here: names, headings
// and attributes. The first series is in base currency, the second a budget in account currency.
void CalcolaSeriePeriodiTest::columnsOfASeries()
{
    JournalBooks b;
    QVERIFY(b.valido());
    pianoConti(b);
    b.motore->datiBaseConta.DivisaBase = QStringLiteral("EUR");
    CSP motore(b.motore);
    motore.journal = b.journal(parametriJournal());
    ParametriCalcoloSerie attuale = serie("20260101", "20260331");
    ParametriCalcoloSerie budget = serie(QString(), QString());
    budget.origin = JT::ORIGINTYPE_BUDGET;
    budget.tipoImporto = 1;
    motore.AggiungiSerie(attuale);
    motore.AggiungiSerie(budget);
    motore.Esegui();
    KDTabDati* t = motore.GetTabConti();
    QVERIFY(t);
    QCOMPARE(t->GetIdTabellaOrigine(), 100);
    const ColonnaList campi = t->GetVisteList().GetListaCampi();
    const TipoColonna saldo = campi.GetColonnaByNcd(25003);
    // The XML name ends with the series number, which keeps equal columns of different series
    // apart.
    QCOMPARE(saldo.GetNomeCampoXML(), QStringLiteral("Balance_1"));
    // The base currency set on the book appears in this heading, while the second series just says
    // Currency.
    QCOMPARE(saldo.GetIntestazione1(), QStringLiteral("Balance EUR"));
    QCOMPARE(saldo.GetAttribute(210), QStringLiteral("1033"));
    QVERIFY(!saldo.GetAttribute(102).isEmpty());
    QVERIFY(saldo.IsDiSistemaProtetto());
    QCOMPARE(campi.GetColonnaByNcd(25001).GetNomeCampoXML(), QStringLiteral("PeriodDebit_1"));
    const TipoColonna apertura = campi.GetColonnaByNcd(25010);
    QCOMPARE(apertura.GetNomeCampoXML(), QStringLiteral("OpeningCurrencyBudget_2"));
    QCOMPARE(apertura.GetIntestazione1(), QStringLiteral("Budget Opening Currency"));
    // Attribute 102 is filled on the base balance above but empty on this currency column. In
    // accountCurrencyIsNotTotalled the groups of a currency series stay blank as well.
    QCOMPARE(apertura.GetAttribute(102), QString());
    QCOMPARE(campi.GetColonnaByNcd(25014).GetAttribute(210), QStringLiteral("1034"));
}

// The same book is posted in base and in account currency. Amounts in the currencies of different
// accounts cannot be added up, so the groups get cells only in the base series.
void CalcolaSeriePeriodiTest::accountCurrencyIsNotTotalled()
{
    JournalBooks b;
    QVERIFY(b.valido());
    pianoConti(b);
    b.mov({ { 1010, "20260105" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "100" } });
    CSP motore(b.motore);
    motore.journal = b.journal(parametriJournal());
    ParametriCalcoloSerie base = serie(QString(), QString());
    ParametriCalcoloSerie divisa = serie(QString(), QString());
    divisa.tipoImporto = 1;
    motore.AggiungiSerie(base);
    motore.AggiungiSerie(divisa);
    motore.Esegui();
    // The accounts are given no currency of their own, so the currency balance equals the base
    // one, 500 + 100.
    QCOMPARE(celle(motore, "1000", 2).at(CSP::OFF_SALDO), QStringLiteral("600.00"));
    QCOMPARE(celle(motore, "G1", 1).at(CSP::OFF_SALDO), QStringLiteral("600.00"));
    QCOMPARE(celle(motore, "G1", 2), QStringList({ "", "", "", "", "" }));
    // The balance column of the currency series, 25013, is left out of the list although the
    // series exists.
    QCOMPARE(motore.GetListaNcdColonne(CSP::OFF_SALDO, JT::OriginType(0)), QList<int>({ 25003 }));
}

// The filter is a condition on the journal lines of one series and must not touch the other.
// Unfiltered, account 1000 has 500 + 100 + 40 = 640. Filtered on an amount of 100, the 40 is
// dropped, and so is the opening line of 500, which leaves the opening blank.
void CalcolaSeriePeriodiTest::rowFilterRestrictsThePostedLines()
{
    JournalBooks b;
    QVERIFY(b.valido());
    pianoConti(b);
    b.mov({ { 1010, "20260105" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "100" } });
    b.mov({ { 1010, "20260510" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "40" } });
    CSP motore(b.motore);
    motore.journal = b.journal(parametriJournal());
    ParametriCalcoloSerie tutte = serie(QString(), QString());
    ParametriCalcoloSerie filtrate = serie(QString(), QString());
    filtrate.filtroRighe.campoChiave = JT::JAmount;
    filtrate.filtroRighe.tipoConfronto = StruRigheEstrai::uguale;
    filtrate.filtroRighe.testoConfronto = QStringLiteral("100");
    // Compares as numbers, so the text 100 is not matched against the way the journal writes its
    // amount.
    filtrate.filtroRighe.confrontoNumerico = true;
    motore.AggiungiSerie(tutte);
    motore.AggiungiSerie(filtrate);
    motore.Esegui();
    QCOMPARE(celle(motore, "1000", 1), QStringList({ "500.00", "140.00", "", "640.00", "140.00" }));
    QCOMPARE(celle(motore, "1000", 2), QStringList({ "", "100.00", "", "100.00", "100.00" }));
}

// Posts one transaction with segments and one without. An account row takes the lines of all its
// segments, a segment row only its own, and a series can be restricted to some segments of a
// level.
void CalcolaSeriePeriodiTest::segmentRowsAndSegmentRestriction()
{
    JournalBooks b;
    QVERIFY(b.valido());
    pianoConti(b);
    b.conto({ { 1011, ":A" } });
    b.conto({ { 1011, ":B" } });
    b.mov({ { 1010, "20260105" }, { 1350, "1000:A" }, { 1351, "3000:B" }, { 1352, "100" } });
    b.mov({ { 1010, "20260106" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "7" } });
    CSP motore(b.motore);
    JournalTransactionsParam p = parametriJournal();
    // The segment rows and restrictions below are tested on a journal that was built with
    // segments.
    p.addSegmenti = true;
    motore.journal = b.journal(p);
    ParametriCalcoloSerie tutte = serie(QString(), QString());
    ParametriCalcoloSerie soloA = serie(QString(), QString());
    soloA.livelloSegmento = 1;
    soloA.listaSegmenti = QStringList({ "A" });
    ParametriCalcoloSerie senza = serie(QString(), QString());
    senza.livelloSegmento = 1;
    // The entry {} selects the lines without a segment. For account 1000 these are the opening of
    // 500 and the 7, giving 507, while the 100 on segment A is left out.
    senza.listaSegmenti = QStringList({ "{}" });
    motore.AggiungiSerie(tutte);
    motore.AggiungiSerie(soloA);
    motore.AggiungiSerie(senza);
    motore.Esegui();
    QCOMPARE(celle(motore, ":A", 1), QStringList({ "", "100.00", "", "100.00", "100.00" }));
    QCOMPARE(celle(motore, ":B", 1), QStringList({ "", "", "100.00", "-100.00", "-100.00" }));
    QCOMPARE(celle(motore, "1000", 1).at(CSP::OFF_DARE), QStringLiteral("107.00"));
    QCOMPARE(celle(motore, "1000", 2), QStringList({ "", "100.00", "", "100.00", "100.00" }));
    // The credit of 100 was on segment B, so nothing is posted for segment A. The cells are blank,
    // but the row itself exists.
    QCOMPARE(celle(motore, "3000", 2), QStringList({ "", "", "", "", "" }));
    QCOMPARE(celle(motore, "1000", 3), QStringList({ "500.00", "7.00", "", "507.00", "7.00" }));
    QCOMPARE(celle(motore, "3000", 3).at(CSP::OFF_AVERE), QStringLiteral("7.00"));
}

// A journal of the series' columns alone posts what whole lines post, where
// its lines repeat dates, accounts and kinds in other combinations: an
// opening line on the date of a transaction, the same account with and
// without a segment, the same date in and out of a period; in base and in
// the accounts' currency, each series reading the lines' amounts anew.
void CalcolaSeriePeriodiTest::seriesLinesPostAsWholeLines()
{
    JournalBooks b;
    QVERIFY(b.valido());
    pianoConti(b);
    b.conto({ { 1011, ":A" } });
    b.conto({ { 1011, ":B" } });
    b.conto({ { 1011, "2500" }, { 1013, "2" }, { 1014, "G1" }, { 1024, "-80" } });
    // A budget spread over the months, and a transaction typed with more
    // decimals than the book's, which the book rounds before its journal (a
    // series meeting such an amount in the journal itself is tested with the
    // series columns).
    b.conto({ { 1011, "2600" }, { 1013, "4" }, { 1014, "G2" }, { 1035, "1000" } });
    b.mov({ { 1010, "20260310" }, { 1350, "2600" }, { 1351, "2000" }, { 1352, "0.005" } });
    // Each line holds date, debit account, credit account and amount.
    const char* righe[][4] = { { "20260101", "1000:A", "3000", "11" },
        { "20260101", "2500", "1000", "12.5" }, { "20260215", "1000", "3000:B", "7" },
        { "20260215", "3000:A", "2000", "40" }, { "20260401", "1000:B", "2500", "3.25" },
        { "20260401", "2000", "1000:A", "9" }, { "20261231", "3000", "2500:B", "100" } };
    for (const auto& r : righe)
        b.mov({ { 1010, r[0] }, { 1350, r[1] }, { 1351, r[2] }, { 1352, r[3] } });
    // Runs the whole calculation on the wanted kind of journal and returns one text per table row:
    // its id followed by the thirty cells of six series. The two kinds can then be compared as
    // lists.
    const auto celleTutte = [&](bool soloSerie) {
        JournalTransactionsParam p = parametriJournal();
        p.addSegmenti = true;
        p.soloCampiSerie = soloSerie;
        CSP motore(b.motore);
        motore.journal = b.journal(p);
        // Without this check both runs could use the same kind of journal and the comparison would
        // prove nothing. The text returned here fails the checks that follow.
        if (!motore.journal || (motore.journal->seriesLines.size() > 0) != soloSerie)
            return QStringList({ "no journal of the asked kind" });
        ParametriCalcoloSerie anno = serie(QString(), QString());
        ParametriCalcoloSerie primoTrimestre = serie("20260101", "20260331");
        // Overlaps the first quarter on purpose. The lines of 15 February are movements in the
        // quarter but opening here, and those of 1 April are movements here and outside the
        // quarter.
        ParametriCalcoloSerie dopoFebbraio = serie("20260216", "20261231");
        ParametriCalcoloSerie soloA = serie(QString(), QString());
        soloA.livelloSegmento = 1;
        soloA.listaSegmenti = QStringList({ "A" });
        ParametriCalcoloSerie divisa = serie("20260101", "20260331");
        divisa.tipoImporto = 1;
        ParametriCalcoloSerie budget = serie("20260101", "20260630");
        budget.origin = JT::ORIGINTYPE_BUDGET;
        // Passes the series by pointer, so that AggiungiSerie works on the variables themselves
        // and not on copies in the list.
        for (ParametriCalcoloSerie* s :
            { &anno, &primoTrimestre, &dopoFebbraio, &soloA, &divisa, &budget })
            motore.AggiungiSerie(*s);
        motore.Esegui();
        QStringList tutte;
        KDTabDati* t = motore.GetTabConti();
        for (int i = 0; t && i < t->GetRigheMap(KDTabDati::ListaBase)->count(); ++i) {
            TipoRiga r;
            t->RigaGet(i, r);
            // A row has either an account or a group code, so joining the two fields gives its id.
            QStringList riga { r.CampoDatiGetString(1011) + r.CampoDatiGetString(1010) };
            for (int numero = 1; numero <= 6; ++numero)
                for (int off = CSP::OFF_APERTURA; off <= CSP::OFF_MOVIMENTO; ++off)
                    riga << r.CampoDatiGetString(motore.GetNcdInizioSerie(numero, off));
            tutte << riga.join(QLatin1Char(' '));
        }
        return tutte;
    };
    const QStringList intere = celleTutte(false);
    // The year's balance of account 1000, segments included: 500 + 11 + 7 + 3.25 - 12.5 - 9 =
    // 499.75. This makes sure the lists hold real figures before they are compared.
    QVERIFY(intere.join(QLatin1Char(' ')).contains(QStringLiteral(" 499.75 ")));
    // The budget's movement on the account added last.
    QVERIFY(intere.last().startsWith(QStringLiteral("2600 ")));
    // The last cell is the movement of the sixth series, the budget. If it were blank, the joined
    // text would end with the separator.
    QVERIFY(!intere.last().endsWith(QLatin1Char(' ')));
    QCOMPARE(celleTutte(true), intere);
}

// A budget formula's report runs on the script thread while the document's
// thread waits for it: the figures are the same as on the document's thread.
void CalcolaSeriePeriodiTest::otherThreadComputesWhileTheDocumentWaits()
{
    JournalBooks b;
    QVERIFY(b.valido());
    pianoConti(b);
    CSP motore(b.motore);
    motore.journal = b.journal(parametriJournal());
    ParametriCalcoloSerie anno = serie(QString(), QString());
    motore.AggiungiSerie(anno);
    QStringList altroThread;
    // The lambda uses motore and altroThread by reference, so nothing here may touch them until
    // the thread has ended.
    std::unique_ptr<QThread> lavoro(QThread::create([&motore, &altroThread] {
        motore.Esegui();
        if (motore.GetTabConti())
            altroThread = celle(motore, "1000", 1);
    }));
    lavoro->start();
    // Waits at most ten seconds. Once wait returns true the thread has finished, and its results
    // can be read here.
    QVERIFY(lavoro->wait(10000));
    // The list stays empty if the other thread got no table, and the comparison at the end needs
    // real figures.
    QVERIFY(!altroThread.join(QString()).isEmpty());
    // Run again on this thread, the engine makes tables of its own here.
    motore.Esegui();
    // A Qt object belongs to the thread that made it. Within one thread a second run keeps the
    // table, as yearAndQuarter checks; after a change of thread the table must belong to the
    // current one.
    QCOMPARE(motore.GetTabConti()->thread(), QThread::currentThread());
    QCOMPARE(celle(motore, "1000", 1), altroThread);
}

// Every account's balance equals the sum of what the transactions wrote to
// it; every row holds balance = opening + debit - credit and movement =
// debit - credit; each group is the sum of its members; the quarters'
// movements add up to the year's.
void CalcolaSeriePeriodiTest::randomBookAgainstTheTransactions()
{
    JournalBooks b;
    QVERIFY(b.valido());
    pianoConti(b);
    const QStringList conti = { "1000", "2000", "3000" };
    // The fixed seed gives the same book on every run, so a failure can be repeated.
    QRandomGenerator caso(41);
    // Starts from the opening of 500 in pianoConti. The other accounts have none and enter the map
    // with an empty decimal, which counts as zero.
    std::map<QString, CDecimal> atteso = { { "1000", CDecimal("500") } };
    for (int i = 0; i < 120; ++i) {
        const QString dare = conti.at(caso.bounded(3));
        const QString avere = conti.at(caso.bounded(3));
        // The upper bound is excluded, so amounts run from 0.01 to 999.99.
        const CDecimal importo
            = CDecimal(QString::number(caso.bounded(1, 100000))) / CDecimal("100");
        // Months run from 1 to 12 and days from 1 to 28, which keeps each date valid in any month.
        const QString data = QStringLiteral("2026%1%2")
                                 .arg(caso.bounded(1, 13), 2, 10, QLatin1Char('0'))
                                 .arg(caso.bounded(1, 29), 2, 10, QLatin1Char('0'));
        b.mov(
            { { 1010, data }, { 1350, dare }, { 1351, avere }, { 1352, importo.GetAsQString() } });
        // Debit and credit may fall on the same account. The two steps then cancel out, as they
        // must in the balance.
        atteso[dare] = atteso[dare] + importo;
        atteso[avere] = atteso[avere] - importo;
    }
    CSP motore(b.motore);
    motore.journal = b.journal(parametriJournal());
    ParametriCalcoloSerie anno = serie(QString(), QString());
    motore.AggiungiSerie(anno);
    // Start and end dates in pairs: quarter q uses entries 2q and 2q + 1, so q = 1 is 20260401 to
    // 20260630.
    const QStringList limiti = { "20260101", "20260331", "20260401", "20260630", "20260701",
        "20260930", "20261001", "20261231" };
    for (int q = 0; q < 4; ++q) {
        ParametriCalcoloSerie trimestre = serie(limiti.at(2 * q), limiti.at(2 * q + 1));
        motore.AggiungiSerie(trimestre);
    }
    motore.Esegui();
    KDTabDati* t = motore.GetTabConti();
    QVERIFY(t);
    for (const QString& conto : conti) {
        int riga = -1;
        QVERIFY(motore.TrovaTabConti(conto, riga) == t);
        TipoRiga r;
        t->RigaGet(riga, r);
        COMPARE_DEC(cella(r, motore.GetNcdInizioSerie(1, CSP::OFF_SALDO)), atteso[conto]);
    }
    std::map<QString, std::map<int, CDecimal>> somme;
    int righeControllate = 0;
    for (int i = 0; i < t->GetRigheMap(KDTabDati::ListaBase)->count(); ++i) {
        TipoRiga r;
        t->RigaGet(i, r);
        CDecimal movimentiTrimestri;
        // Series 1 is the year and series 2 to 5 are the quarters, in the order they were added.
        for (int numero = 1; numero <= 5; ++numero) {
            const int n = motore.GetNcdInizioSerie(numero, 0);
            const CDecimal apertura = cella(r, n + CSP::OFF_APERTURA);
            const CDecimal dare = cella(r, n + CSP::OFF_DARE);
            const CDecimal avere = cella(r, n + CSP::OFF_AVERE);
            COMPARE_DEC(cella(r, n + CSP::OFF_SALDO), (apertura + dare - avere));
            COMPARE_DEC(cella(r, n + CSP::OFF_MOVIMENTO), (dare - avere));
            if (numero > 1)
                movimentiTrimestri = movimentiTrimestri + cella(r, n + CSP::OFF_MOVIMENTO);
            // Adds each row to its direct group only: accounts to G1 or G2, and these two to TOT.
            // TOT has no group and is added nowhere, so nothing is counted twice.
            const QString gruppo = r.CampoDatiGetString(1014);
            if (!gruppo.isEmpty())
                for (int off = CSP::OFF_APERTURA; off <= CSP::OFF_MOVIMENTO; ++off)
                    somme[gruppo][n + off] = somme[gruppo][n + off] + cella(r, n + off);
        }
        COMPARE_DEC(movimentiTrimestri, cella(r, motore.GetNcdInizioSerie(1, CSP::OFF_MOVIMENTO)));
        ++righeControllate;
    }
    // Three accounts and three groups. A table with missing rows would otherwise pass the loop
    // with fewer checks.
    QCOMPARE(righeControllate, 6);
    for (const auto& [gruppo, colonne] : somme) {
        int riga = -1;
        QVERIFY(t->GetNrRiga(1010, gruppo, riga));
        TipoRiga r;
        t->RigaGet(riga, r);
        for (const auto& [ncd, somma] : colonne)
            COMPARE_DEC(cella(r, ncd), somma);
    }
}

void CalcolaSeriePeriodiTest::largeAmountsAndManyAccounts_data()
{
    QTest::addColumn<QStringList>("importi");
    // The balance expected on account 2000. In the first row, counted in cents, it is
    // 9999999999999999990, above the 9223372036854775807 that a signed 64-bit integer can hold.
    QTest::addColumn<QString>("saldo");
    // Ten amounts of 18 digits: their sum needs more than 64 bits.
    QTest::newRow("sum past 64 bits")
        << QStringList(QVector<QString>(10, QStringLiteral("9999999999999999.99")).toList())
        << QStringLiteral("99999999999999999.90");
    QTest::newRow("amount past 18 digits") << QStringList({ "1234567890123456789.5", "0.25" })
                                           << QStringLiteral("1234567890123456789.75");
    // Mixes a plus sign, a missing whole part, a negative amount and a trailing point: 3 + 0.5 -
    // 0.25 + 7 = 10.25.
    QTest::newRow("signs and bare decimals")
        << QStringList({ "+3", ".5", "-0.25", "7." }) << QStringLiteral("10.25");
}

// Amounts near and past what the summing form holds, posted on an account
// among more than a hundred, every one of which must find its own row, from
// whole journal lines and from series lines.
void CalcolaSeriePeriodiTest::largeAmountsAndManyAccounts()
{
    QFETCH(QStringList, importi);
    QFETCH(QString, saldo);
    JournalBooks b;
    QVERIFY(b.valido());
    pianoConti(b);
    const int quanti = 120;
    for (int i = 0; i < quanti; ++i)
        b.conto({ { 1011, QString::number(5000 + i) }, { 1013, "1" }, { 1014, "G2" } });
    // Account 5000 + i gets the amount i + 1, so each has a different balance and a posting on the
    // wrong row shows up.
    for (int i = 0; i < quanti; ++i)
        b.mov({ { 1010, "20260301" }, { 1350, QString::number(5000 + i) }, { 1351, "3000" },
            { 1352, QString::number(i + 1) } });
    // These amounts go between accounts 2000 and 1000 and leave account 3000 to the small ones.
    for (const QString& importo : importi)
        b.mov({ { 1010, "20260401" }, { 1350, "2000" }, { 1351, "1000" }, { 1352, importo } });
    // Both kinds of journal have to reach the same balances, with a new engine for each.
    for (const bool soloSerie : { false, true }) {
        JournalTransactionsParam p = parametriJournal();
        p.soloCampiSerie = soloSerie;
        CSP motore(b.motore);
        motore.journal = b.journal(p);
        QVERIFY(motore.journal);
        QCOMPARE(motore.journal->seriesLines.size() > 0, soloSerie);
        ParametriCalcoloSerie anno = serie("20260101", "20261231");
        // Copied before the series is added, so it has the same period and differs only in the
        // type of amount.
        ParametriCalcoloSerie divisa = anno;
        divisa.tipoImporto = 1;
        motore.AggiungiSerie(anno);
        motore.AggiungiSerie(divisa);
        motore.Esegui();
        for (const int numero : { 1, 2 }) {
            QCOMPARE(celle(motore, "2000", numero).at(CSP::OFF_SALDO), saldo);
            for (int i = 0; i < quanti; ++i)
                QCOMPARE(celle(motore, QString::number(5000 + i), numero).at(CSP::OFF_SALDO),
                    QString::number(i + 1) + QStringLiteral(".00"));
            // Account 3000 is the credit side of all the small amounts: 1 + 2 + ... + 120 = 120 *
            // 121 / 2 = 7260, so its balance is -7260.00.
            QCOMPARE(celle(motore, "3000", numero).at(CSP::OFF_SALDO),
                QString::number(-quanti * (quanti + 1) / 2) + QStringLiteral(".00"));
        }
    }
}

KIVARA_REGISTER_TEST(CalcolaSeriePeriodiTest)
#include "tst_calcolaserieperiodi.moc"
