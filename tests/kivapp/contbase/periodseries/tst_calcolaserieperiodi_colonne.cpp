/*
 * Checks the series engine CalcolaSeriePeriodi, and the series lists that CreaListaSerie builds
 * for it, on small books. A typical test builds a Libro, adds lines straight to its journal, gives
 * that journal to an engine, adds series, calls Esegui() and reads cells of the result table.
 * Result columns follow the order of adding: series n starts at 25000 + 10 * (n - 1), so 25023 is
 * offset 3 of series 3, a balance unless that series is a difference. Cells belong to the last
 * run, so tests that add series or lines later call Esegui() again. Expected values are worked out
 * by hand, except in the random test, which computes them with its own loop.
 */
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/classelistaconti.h"
#include "kivapp/contbase/periodseries/calcolaserieperiodi.h"
#include "kivapp/contbase/periodseries/crealistaserie.h"
#include "kivapp/contbase/periodseries/listacolonnereport.h"
#include "system/cdecimal.h"
#include "system/cperiod.h"
#include "system/cstringnumero.h"
#include "system/languagedll.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"
#include "tests/support/translationfiles.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <map>

// Compares two CDecimal values and, on failure, names the place and both amounts. QVERIFY2 returns
// from the enclosing function when it fails, so use it directly in a test slot: inside a lambda it
// would leave just the lambda. An argument with a comma outside parentheses would be split by the
// preprocessor.
#define COMPARE_DEC(a, b, where)                                                                   \
    QVERIFY2((a) == (b),                                                                           \
        qPrintable(QString(where) + ": " + (a).GetAsQString() + " != " + (b).GetAsQString()))

namespace {

using JT = JournalTransactions;
using CSP = CalcolaSeriePeriodi;
using C = ColonnaReport;

// Accounts 1000 and 2000 in group G1, 3000 in G2, both groups in TOT,
// segments :A and :B; a year 2026, and a previous year 2025 ("P1") whose
// lines the tests add themselves.
struct Libro
{
    // Declared before j and so destroyed after it. The tests in turn declare their Libro before
    // the engine that receives b.motore, so the books outlive the engine.
    JournalBooks b;
    // Null when the books or the journal could not be made. The engines share this pointer, so a
    // line added after "motore.journal = l.j" is seen by the next Esegui(); publication() relies
    // on that.
    QSharedPointer<JournalTransactions> j;

    // Both early returns leave j null, and valido() then reports false. A constructor cannot fail
    // a Qt test by itself, so a test has to check valido() before it touches the journal.
    explicit Libro(bool controllo = false)
    {
        if (!b.valido())
            return;
        b.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
        b.motore->datiBaseConta.DataFine = QStringLiteral("20261231");
        b.motore->datiBaseConta.DivisaBase = QStringLiteral("EUR");
        // Column 1011 holds the account id, 1014 the group it belongs to and 1024 the opening
        // amount. The 500 here is the one opening in the book, so it turns up in the expected
        // balances of 1000, G1 and TOT: after a debit of 300, for example, 1000 stands at 800.00.
        b.conto(
            { { 1011, "1000" }, { 1012, "Bank" }, { 1013, "1" }, { 1014, "G1" }, { 1024, "500" } });
        b.conto({ { 1011, "2000" }, { 1012, "Loan" }, { 1013, "2" }, { 1014, "G1" } });
        // A group has its id in 1010 instead of 1011. Members are entered before their group, and
        // TOT after both groups; the random test adds up members while it walks down the rows and
        // needs this order. With the two segments below the book has eight rows.
        b.conto({ { 1010, "G1" }, { 1014, "TOT" } });
        b.conto({ { 1011, "3000" }, { 1012, "Sales" }, { 1013, "4" }, { 1014, "G2" } });
        b.conto({ { 1010, "G2" }, { 1014, "TOT" } });
        b.conto({ { 1010, "TOT" } });
        b.conto({ { 1011, ":A" }, { 1012, "Shop A" } });
        b.conto({ { 1011, ":B" }, { 1012, "Shop B" } });
        JournalTransactionsParam p;
        p.addTransactions = true;
        p.addOpeningAmounts = true;
        p.addAccountInfo = true;
        p.addSegmenti = true;
        p.checkBalances = controllo;
        j = b.journal(p);
        if (!j)
            return;
        // The previous year is described by hand in yearInfo, without a file behind it. Its code
        // "P1" is what lines carry in JOriginFile and series in siglaFile, and its accounting
        // period is what lets the engine find a year for dates in 2025.
        JTransactionsSingleYearInfo precedente;
        precedente.fileCode = QStringLiteral("P1");
        precedente.depth = 1;
        precedente.columnBase = 24100;
        precedente.accountingPeriod.SetPeriodo(
            QStringLiteral("20250101"), QStringLiteral("20251231"));
        // With control columns on, the previous year is left out, and controlColumnsAndViews()
        // inserts its own entry once it has prepared the account rows.
        if (!controllo)
            j->yearInfo.insert(precedente.fileCode, precedente);
        // The tests add segmented lines after the journal is built, so the depth of segments in
        // use is set by hand: one level, matching the one segment field that linea() fills.
        j->maxSegmentLevel = 1;
    }

    // "C" is the code of the current file, the one mov() writes and the series of the tests ask
    // for. The check on j comes first because j may be null.
    bool valido() const { return j && j->yearInfo.contains(QStringLiteral("C")); }

    // Appends one journal line as given, without its counterpart, so a test can also make
    // unbalanced or odd lines. Origin 1 is the current accounts and 2 the budget; operation 1 is
    // an opening and 3 a transaction. A positive amount is a debit and a negative one a credit.
    // The data goes to j->lines alone: totals the journal already holds in accountRows do not
    // change.
    void linea(int origine, const QString& file, int operazione, const QString& data,
        const QString& conto, const QString& importo, const QString& segmento = QString())
    {
        TipoRiga r;
        r.CampoDatiSetInt(JT::JOriginType, origine);
        r.CampoDatiSet(JT::JOriginFile, file);
        r.CampoDatiSetInt(JT::JOperationType, operazione);
        r.CampoDatiSetInt(JT::JAccountType, JT::ACCOUNTTYPE_NORMAL);
        r.CampoDatiSet(JT::JDate, data);
        r.CampoDatiSet(JT::JAccount, conto);
        r.CampoDatiSet(JT::JAmount, importo);
        r.CampoDatiSet(JT::JSegment1, segmento);
        j->lines.AddRiga(r, true);
    }

    // A transaction of the current year between two accounts.
    void mov(const QString& data, const QString& dare, const QString& avere, const QString& importo,
        const QString& segmento = QString())
    {
        // The credit side gets its sign by putting "-" before the text, so the amount must be
        // passed unsigned: "-5" would become "--5". Both sides carry the same segment, which is
        // why a segment row later shows equal debits and credits.
        linea(1, "C", 3, data, dare, importo, segmento);
        linea(1, "C", 3, data, avere, "-" + importo, segmento);
    }
};

// Reads the text of one cell in the row of an account, segment or group. Accounts and segments are
// looked up first, groups only if that fails, so an id present as both would give the account. An
// empty result means an empty cell, which is how the tables show zero; the word "missing" keeps a
// row that does not exist from passing for one.
QString cella(KDTabDati* t, const QString& id, int ncd)
{
    int riga = -1;
    if (!t->GetNrRiga(1011, id, riga) && !t->GetNrRiga(1010, id, riga))
        return QStringLiteral("missing");
    QString v;
    t->CampoDatiGet(riga, ncd, v);
    return v;
}

// An empty end gives an open period and an end before the start a reversed one; badBreakdownsEnd()
// passes both on purpose.
DatiSelezionaPeriodo periodo(const QString& inizio, const QString& fine)
{
    DatiSelezionaPeriodo p;
    p.SetPeriodo(inizio, fine);
    return p;
}

// Turns ids into visible report columns of one group, in the order given. That order matters to
// the tests, since series are numbered as the columns first need them.
std::list<ColonnaReport> colonne(const QStringList& ids, const QString& gruppo = "BALANCE")
{
    std::list<ColonnaReport> out;
    for (const QString& id : ids)
        out.push_back(C::CreaColonna(id, gruppo, nullptr, true));
    return out;
}

// Gives the series number of each report column, with repeats where columns share a series and -1
// where a column has none, such as a description.
QList<int> numeriSerie(const QList<ColonnaReport>& lista)
{
    QList<int> out;
    for (const ColonnaReport& c : lista)
        out << c.idSerie;
    return out;
}

// Lists the view numbers in the order the table holds them, so a comparison checks both which
// views exist and how they are arranged.
QList<int> viste(KDTabDati* t)
{
    QList<int> out;
    for (int i = 0; i < t->GetVisteList().CountViste(); ++i)
        out << t->GetVisteList().GetNrVista(i);
    return out;
}

} // namespace

// Differences, row percentages, the series of report column lists, the
// result tables' views, control columns and headers, and series lists by
// period and segment, on a small book with lines of every kind.
class CalcolaSeriePeriodiColonneTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots and joins percentages_data() to percentages() by name.
    // Renaming one without the other would leave the test without its rows.
    void percentages_data();
    void percentages();
    void differenceSeries();
    void rowPercentages();
    void seriesOfAColumnList();
    void viewsAndResolvedColumns();
    void publication();
    void controlColumnsAndViews();
    void tableHeaders();
    void segmentLevelNameTakesTheLevelInItsFirstMarker();
    void seriesListsByPeriod();
    void seriesListsBySegment();
    void segmentsOfBothTablesGiveASeriesEach();
    void badBreakdownsEnd();
    void unknownAccountsAreReported();
    void inexactAmountsRoundAtEveryPosting();
    void randomJournalAgainstOracle();
};

void CalcolaSeriePeriodiColonneTest::percentages_data()
{
    // The rows below must give their values in this order and with these types: a bool, then three
    // texts. "diff" chooses the method: true for CalcolaPercentualeDiff(), which divides by the
    // absolute reference, and false for CalcolaPercentuale(), which keeps its sign.
    QTest::addColumn<bool>("diff");
    QTest::addColumn<QString>("valore");
    QTest::addColumn<QString>("riferimento");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("20 %") << true << "200"
                          << "1000"
                          << "20.00";
    // 1800 / |-1000| gives 180.00; dividing by the signed reference would give -180.00 and show a
    // rise as a fall.
    QTest::newRow("against absolute") << true << "1800"
                                      << "-1000"
                                      << "180.00";
    QTest::newRow("sign kept") << false << "50"
                               << "-100"
                               << "-50.00";
    QTest::newRow("two thirds") << false << "2"
                                << "3"
                                << "66.67";
    QTest::newRow("self") << false << "-7.5"
                          << "-7.5"
                          << "100.00";
    QTest::newRow("empty reference") << true << "1200"
                                     << ""
                                     << "";
    QTest::newRow("zero reference") << false << "1200"
                                    << "0.00"
                                    << "";
    QTest::newRow("both empty") << false << ""
                                << ""
                                << "";
    // 1 / 1000000 is 0.0001 %, which rounds to 0.00 at two decimals, and a zero result is returned
    // as an empty text.
    QTest::newRow("rounds to zero") << false << "1"
                                    << "1000000"
                                    << "";
}

void CalcolaSeriePeriodiColonneTest::percentages()
{
    QFETCH(bool, diff);
    QFETCH(QString, valore);
    QFETCH(QString, riferimento);
    Libro l;
    QVERIFY(l.valido());
    // The engine gets no journal and no series: the two percentage methods work from their
    // arguments alone.
    const CSP motore(l.b.motore);
    // QTEST compares the result with the "atteso" column of the current data row.
    QTEST(diff ? motore.CalcolaPercentualeDiff(valore, riferimento)
               : motore.CalcolaPercentuale(valore, riferimento),
        "atteso");
}

void CalcolaSeriePeriodiColonneTest::differenceSeries()
{
    Libro l;
    QVERIFY(l.valido());
    l.mov("20260102", "1000", "3000", "500");
    l.mov("20260105", "1000", "3000", "200");
    l.mov("20260106", "2000", "3000", "33");
    CSP motore(l.b.motore);
    motore.journal = l.j;
    // Without a period series 1 takes lines of any date: account 1000 has its opening 500 plus 500
    // and 200, a balance of 1200 and a movement of 700. Series 2 stops at 2 January and sees just
    // the first transaction: balance 1000, movement 500.
    ParametriCalcoloSerie a;
    a.siglaFile = "C";
    ParametriCalcoloSerie b = a;
    b.periodo = periodo("20260101", "20260102");
    motore.AggiungiSerie(a);
    motore.AggiungiSerie(b);
    ParametriCalcoloSerie d;
    // Type 1 makes a difference series: its cells are those of serieConfronto1 minus those of
    // serieConfronto2, and its offsets mean something else than in a normal series. They hold the
    // difference of the balances, its percentage, the difference of the movements and its
    // percentage.
    d.tipo = 1;
    d.serieConfronto1 = 1;
    d.serieConfronto2 = 2;
    d.periodo = periodo("20260101", "20261231");
    motore.AggiungiSerie(d);
    ParametriCalcoloSerie orfana = d;
    // No series 9 exists. The orphan still takes number 4, but gets no columns, as the check on
    // 25030 shows.
    orfana.serieConfronto2 = 9;
    motore.AggiungiSerie(orfana);
    motore.Esegui();
    KDTabDati* t = motore.GetTabConti();
    QVERIFY(t);
    // 1200 against 1000.
    QCOMPARE(cella(t, "1000", 25020), QStringLiteral("200.00"));
    // 200 / 1000 gives 20.00 for the balances. The movements differ by 700 - 500 = 200 as well,
    // but against 500 that is 40.00.
    QCOMPARE(cella(t, "1000", 25021), QStringLiteral("20.00"));
    QCOMPARE(cella(t, "1000", 25022), QStringLiteral("200.00"));
    QCOMPARE(cella(t, "1000", 25023), QStringLiteral("40.00"));
    // -733 against -500: the percentage against the absolute value.
    QCOMPARE(cella(t, "3000", 25020), QStringLiteral("-233.00"));
    QCOMPARE(cella(t, "3000", 25021), QStringLiteral("-46.60"));
    // B empty: the difference is A, no percentage.
    QCOMPARE(cella(t, "2000", 25020), QStringLiteral("33.00"));
    QCOMPARE(cella(t, "2000", 25021), QString());
    // A group's difference comes from its own totals: G1 1233 against 1000.
    QCOMPARE(cella(t, "G1", 25020), QStringLiteral("233.00"));
    // 233 / 1000 gives 23.30. Adding the members' percentages would give 20.00, as 2000 has none,
    // so this cell shows that the group's percentage is computed from the group's own totals.
    QCOMPARE(cella(t, "G1", 25021), QStringLiteral("23.30"));
    // Equal totals: empty.
    QCOMPARE(cella(t, "TOT", 25020), QString());

    const ColonnaList campi = t->GetVisteList().GetListaCampi();
    QCOMPARE(campi.GetColonnaByNcd(25020).GetNomeCampoXML(), QStringLiteral("DifferenceEnd_3"));
    // Attribute 210 holds the column's offset within its series, with offset 0 left empty: 25020
    // has no value and 25023 has 3.
    QCOMPARE(campi.GetColonnaByNcd(25020).GetAttribute(210), QString());
    QCOMPARE(campi.GetColonnaByNcd(25023).GetAttribute(210), QStringLiteral("3"));
    QCOMPARE(campi.GetColonnaByNcd(25021).GetIntestazione1(), QStringLiteral("End Diff. %"));
    QVERIFY(!campi.GetColonnaByNcd(25020).GetAttribute(102).isEmpty());
    QVERIFY(!campi.NcdExist(25030));

    // A later recalculation sums the members' differences into the groups.
    int riga = -1;
    // Adds 1 to the difference of account 1000, making it 201, to tell a sum over members apart
    // from a fresh comparison of the two series.
    QVERIFY(t->GetNrRiga(1011, "1000", riga));
    t->CampoDatiSetNumber(
        riga, 25020, "1", CArrotonda(2, CArrotonda::ARROT_HALF_UP), tipoScriviAggiungi);
    motore.RicalcolaTotali();
    // G1 becomes 201 + 33 = 234. Its percentage stays at 23.30, since RicalcolaTotali() sums
    // amounts and leaves percentages as they were.
    QCOMPARE(cella(t, "G1", 25020), QStringLiteral("234.00"));
    QCOMPARE(cella(t, "G1", 25021), QStringLiteral("23.30"));
}

void CalcolaSeriePeriodiColonneTest::rowPercentages()
{
    Libro l;
    QVERIFY(l.valido());
    l.mov("20260105", "1000", "3000", "300");
    l.mov("20260106", "2000", "3000", "100");
    CSP motore(l.b.motore);
    motore.journal = l.j;
    ParametriCalcoloSerie s;
    s.siglaFile = "C";
    motore.AggiungiSerie(s);
    motore.Esegui();
    KDTabDati* t = motore.GetTabConti();
    int g1 = -1;
    int conto = -1;
    int zero = -1;
    QVERIFY(t->GetNrRiga(1010, "G1", g1));
    QVERIFY(t->GetNrRiga(1011, "2000", conto));
    QVERIFY(t->GetNrRiga(1011, "1000", zero));
    // Row number 0 stands for "no reference", so G1 must not be the first row, or the references
    // below would ask for nothing.
    QVERIFY(g1 > 0);
    // Column 24002 names, as text, the row whose amounts count as 100 %. RigaGet() fills the local
    // r, so the change reaches the table only through RigaSet().
    const auto riferimento = [t](int riga, const QString& testo) {
        TipoRiga r;
        t->RigaGet(riga, r);
        r.CampoDatiSet(24002, testo);
        t->RigaSet(riga, r);
    };
    riferimento(conto, QString::number(g1));
    riferimento(g1, QString::number(g1));
    riferimento(zero, QStringLiteral("0"));
    // Runs after Esegui() because it divides amounts that are already in the table. It fills
    // offsets 5, 6 and 7 from the opening, balance and movement.
    motore.EseguiPercentualiRiga();
    // 2000: 100 of G1's 900 balance and 400 movement.
    QCOMPARE(cella(t, "2000", 25006), QStringLiteral("11.11"));
    QCOMPARE(cella(t, "2000", 25007), QStringLiteral("25.00"));
    // Account 2000 has no opening amount, so its share of G1's opening is empty, not 0.00.
    QCOMPARE(cella(t, "2000", 25005), QString());
    QCOMPARE(cella(t, "G1", 25006), QStringLiteral("100.00"));
    QCOMPARE(cella(t, "G1", 25005), QStringLiteral("100.00"));
    // Account 1000 has a balance of 800, yet its reference 0 gives it no percentage.
    QCOMPARE(cella(t, "1000", 25006), QString());
    const TipoColonna perc = t->GetVisteList().GetListaCampi().GetColonnaByNcd(25006);
    QCOMPARE(perc.GetAttribute(210), QStringLiteral("6"));
    QCOMPARE(perc.GetNomeCampoXML(), QStringLiteral("RowPercBalance_1"));
}

void CalcolaSeriePeriodiColonneTest::seriesOfAColumnList()
{
    Libro l;
    QVERIFY(l.valido());
    CSP motore(l.b.motore);
    motore.journal = l.j;
    StruRigheEstrai filtro;
    const DatiSelezionaPeriodo anno = periodo("20260101", "20261231");

    // The engine derives the series from the report columns. A difference is a series of its own
    // that points to the two it compares: for BUDGET_DIFF_ACTUAL that is the current accounts in 1
    // and the budget in 2, so the result is actual minus budget.
    motore.AggiungiSerie(
        anno, colonne({ "ACTUAL", "BUDGET", "BUDGET_DIFF_ACTUAL" }), filtro, false, true, 0, {});
    QCOMPARE(numeriSerie(motore.colonneBilancio), QList<int>({ 1, 2, 3 }));
    QCOMPARE(motore.GetNcdInizioSerie(3, 0), 25020);
    QCOMPARE(motore.GetSerie().at(2).origin, 2);
    QCOMPARE(motore.GetSerie().at(3).tipo, 1);
    QCOMPARE(motore.GetSerie().at(3).serieConfronto1, 1);
    QCOMPARE(motore.GetSerie().at(3).serieConfronto2, 2);
    // Another period in the same run continues the numbers.
    motore.AggiungiSerie(periodo("20260101", "20260331"),
        colonne({ "ACTUAL", "BUDGET", "BUDGET_DIFF_ACTUAL" }), filtro, false, true, 0, {});
    // Columns share series within one call, not across calls: the second call opens 4, 5 and 6
    // although it asks for the same ids, because its period is another one.
    QCOMPARE(numeriSerie(motore.colonneBilancio), QList<int>({ 1, 2, 3, 4, 5, 6 }));

    motore.Clear();
    QVERIFY(motore.colonneBilancio.isEmpty());
    motore.AggiungiSerie(
        anno, colonne({ "ACTUAL_DIFF_PREVYEAR" }, "PL"), filtro, false, true, 0, {});
    // One column needs three series: the current year, the same dates a year earlier and their
    // difference. The two compared have no report column of their own, so the column list names
    // just series 3. The earlier dates lie in the accounting period of P1, and the engine takes
    // that file for them.
    QCOMPARE(int(motore.GetSerie().size()), 3);
    QCOMPARE(motore.GetSerie().at(1).periodo.csPeriodo_DataInizio, QStringLiteral("20260101"));
    QCOMPARE(motore.GetSerie().at(2).periodo.csPeriodo_DataInizio, QStringLiteral("20250101"));
    QCOMPARE(motore.GetSerie().at(2).siglaFile, QStringLiteral("P1"));
    QCOMPARE(numeriSerie(motore.colonneProfittiPerdite), QList<int>({ 3 }));

    motore.Clear();
    motore.AggiungiSerie(anno,
        colonne({ "ACTUAL_PREVYEAR", "ACTUAL_DIFF_PREVYEAR", "ACTUAL", "ACTUAL_ROWPERCENTAGE" }),
        filtro, false, true, 0, {});
    // The first column opens series 1 for the previous year. The difference reuses it, opens 2 for
    // the current year and takes 3. ACTUAL and its row percentage then both find series 2, since a
    // percentage is another offset of the same series.
    QCOMPARE(numeriSerie(motore.colonneBilancio), QList<int>({ 1, 3, 2, 2 }));
    QCOMPARE(motore.GetSerie().at(1).siglaFile, QStringLiteral("P1"));

    // Year to date from the start of the accounting period; the budget
    // difference of the previous year has no period.
    motore.Clear();
    // The asked period is the second quarter. Year to date keeps its end, 30 June, and moves the
    // start back to 1 January.
    motore.AggiungiSerie(periodo("20260401", "20260630"),
        colonne({ "ACTUAL_YTD", "BUDGET_DIFF_PREVYEAR" }, "PL"), filtro, false, true, 0, {});
    QCOMPARE(motore.GetSerie().at(1).periodo.csPeriodo_DataInizio, QStringLiteral("20260101"));
    QCOMPARE(motore.GetSerie().at(1).periodo.csPeriodo_DataFine, QStringLiteral("20260630"));
    QVERIFY(!motore.GetSerie().at(4).periodo.periodoSpecificato);

    // Print-only-total, keep flag, hidden columns, unknown groups, segments.
    motore.Clear();
    std::list<ColonnaReport> lista = colonne({ "VIRTUAL_DESCRIPTION", "ACTUAL", "TEXT_COLUMN::X" });
    // A hidden column is still calculated: this one gets its series and its place in the column
    // list.
    lista.push_back(C::CreaColonna("BUDGET", "BALANCE", nullptr, false));
    // The group "OTHER" has no list to go to. The column uses up a series number but appears in
    // neither column list, which explains the gap in the numbers below.
    lista.push_back(C::CreaColonna("ACTUAL_PREVPERIOD", "OTHER", nullptr, true));
    ColonnaReport soloTotale = C::CreaColonna("ACTUAL_PREVYEAR", "BALANCE", nullptr, true);
    soloTotale.stampaSoloTotale = true;
    lista.push_back(soloTotale);
    // With both flags false, the description, the text column and the column printed only for the
    // total are dropped. What is left makes three series: ACTUAL 1, the hidden BUDGET 2 and the
    // OTHER column 3, of which the first two are listed.
    motore.AggiungiSerie(anno, lista, filtro, false, false, 1, { "A" });
    QCOMPARE(numeriSerie(motore.colonneBilancio), QList<int>({ 1, 2 }));
    QCOMPARE(int(motore.GetSerie().size()), 3);
    QCOMPARE(motore.GetSerie().at(1).livelloSegmento, 1);
    QCOMPARE(motore.GetSerie().at(1).listaSegmenti, QStringList({ "A" }));
    // With both flags true the three columns come back: five more in the list, and four more
    // series, 4 to 7. The column for the total is last and gets 7; description and text columns
    // get -1, as they have no amounts.
    motore.AggiungiSerie(anno, lista, filtro, true, true, 0, {});
    QCOMPARE(motore.colonneBilancio.size(), 2 + 5);
    QCOMPARE(motore.colonneBilancio.last().idSerie, 7);
    QCOMPARE(motore.colonneBilancio.at(2).idColonna, QStringLiteral("VIRTUAL_DESCRIPTION"));
    QCOMPARE(motore.colonneBilancio.at(2).idSerie, -1);
    // Adds the columns without amounts by themselves, here the description and the text column,
    // and opens no series.
    motore.AggiungiColonneTesto(lista);
    QCOMPARE(motore.colonneBilancio.size(), 7 + 2);

    // A period no year of the journal holds adds nothing.
    motore.Clear();
    motore.AggiungiSerie(
        periodo("20200101", "20201231"), colonne({ "ACTUAL" }), filtro, false, true, 0, {});
    QVERIFY(motore.GetSerie().empty());
    QVERIFY(motore.colonneBilancio.isEmpty());
}

void CalcolaSeriePeriodiColonneTest::viewsAndResolvedColumns()
{
    Libro l;
    QVERIFY(l.valido());
    l.mov("20260105", "1000", "3000", "300");
    // A budget line dated before the period that starts in April. It counts as opening, not as
    // movement, so it still reaches the balance: 999.00 in column 25023.
    l.linea(2, "C", 3, "20260110", "1000", "999");
    CSP motore(l.b.motore);
    motore.journal = l.j;
    StruRigheEstrai filtro;
    std::list<ColonnaReport> lista = colonne({ "ACTUAL", "ACTUAL_OPENING", "ACTUAL_ROWPERCENTAGE",
        "ACTUAL_FOREIGNCURRENCY", "BUDGET", "BUDGET_DIFF_ACTUAL", "ACTUAL_PREVPERIOD" });
    // The profit and loss columns join the same call, so they reuse series 1 and add no number to
    // the five listed below.
    for (const ColonnaReport& c : colonne({ "ACTUAL", "ACTUAL_ROWPERCENTAGE" }, "PL"))
        lista.push_back(c);
    motore.AggiungiSerie(periodo("20260401", "20260630"), lista, filtro, false, true, 0, {});
    motore.Esegui();
    KDTabDati* t = motore.GetTabConti();
    QVERIFY(t);
    QCOMPARE(viste(t), QList<int>({ 2, 202, 201, 204, 203 }));

    // Series: 1 current, 2 currency, 3 budget, 4 difference, 5 previous period.
    const ColonnaList saldi = t->GetVisteList().GetVista(202);
    QCOMPARE(saldi.GetNomeVista(), QStringLiteral("Balances"));
    // The Balances view shows openings (offset 0) and balances (offset 3) of the current year.
    // Series 2, in foreign currency, is present but hidden, and of the previous period, series 5,
    // just the balance is visible.
    QVERIFY(saldi.GetColonnaByNcd(25000).IsVisible());
    QVERIFY(saldi.GetColonnaByNcd(25003).IsVisible());
    QVERIFY(!saldi.GetColonnaByNcd(25010).IsVisible());
    QVERIFY(!saldi.GetColonnaByNcd(25013).IsVisible());
    QVERIFY(!saldi.GetColonnaByNcd(25040).IsVisible());
    QVERIFY(saldi.GetColonnaByNcd(25043).IsVisible());
    QVERIFY(!saldi.GetColonnaByNcd(25030).IsVisible());
    QVERIFY(saldi.GetColonnaByNcd(25033).IsVisible());
    QVERIFY(saldi.GetColonnaByNcd(1011).IsVisible());
    // Columns of other series are in the view, hidden.
    QVERIFY(!saldi.GetColonnaByNcd(25020).IsVisible());
    // The expected dates go through the conversion the headings use, so the test checks which date
    // is shown and does not fix how it is written.
    const auto data = [](const char* d) {
        return CStringNumero::ConvSNumToIntDate_YearThousand(QLatin1String(d), QString());
    };
    QCOMPARE(saldi.GetColonnaByNcd(25003).GetIntestazione2(), data("20260630"));
    QVERIFY(t->GetVisteList().GetVista(204).GetColonnaByNcd(25020).IsVisible());
    QVERIFY(t->GetVisteList().GetVista(2).GetDefStruTabStampa().stOrizzontale);
    // The field list keeps every column, the source table's included.
    for (int ncd : { 1012, 25001, 25020, 25044 })
        QVERIFY(t->GetVisteList().GetListaCampi().NcdExist(ncd));
    QCOMPARE(cella(t, "1000", 25023), QStringLiteral("999.00"));

    // Report columns resolved: result column and period text.
    const QList<ColonnaReport>& bil = motore.colonneBilancio;
    // Esegui() has filled in the result column and the texts of the report columns. The balance at
    // index 0 is dated with the end of the period, the opening at index 1 with its start; a row
    // percentage has no date.
    QCOMPARE(bil.at(0).ncd, 25003);
    QCOMPARE(bil.at(0).intestazionePeriodo, data("20260630"));
    QCOMPARE(bil.at(1).ncd, 25000);
    QCOMPARE(bil.at(1).intestazionePeriodo, data("20260401"));
    QCOMPARE(bil.at(2).ncd, 25006);
    QVERIFY(bil.at(2).intestazionePeriodo.isEmpty());
    QCOMPARE(bil.at(5).ncd, 25030);
    // The quarter before April to June ends on 31 March.
    QCOMPARE(bil.at(6).intestazionePeriodo, data("20260331"));
    const QList<ColonnaReport>& ce = motore.colonneProfittiPerdite;
    // Profit and loss columns report what moved during the period, so ACTUAL resolves to offset 4
    // here and to offset 3 in the balance list, and its heading names the whole period instead of
    // one day.
    QCOMPARE(ce.at(0).ncd, 25004);
    QCOMPARE(ce.at(0).intestazionePeriodo,
        CPeriod("20260401", "20260630").CreaString_PeriodoEsatto(true, nullptr));
    QVERIFY(ce.at(0).intestazionePeriodo.endsWith(QStringLiteral("'26")));

    // Segment texts: one segment, several segments.
    QList<ColonnaReport> prova = { ColonnaReport(1, 3, true) };
    motore.Clear();
    ParametriCalcoloSerie uno;
    uno.siglaFile = "C";
    uno.livelloSegmento = 1;
    uno.listaSegmenti = QStringList({ QString() });
    ParametriCalcoloSerie tre = uno;
    tre.listaSegmenti = QStringList({ "A", "B", "{}" });
    motore.AggiungiSerie(uno);
    motore.AggiungiSerie(tre);
    // Works on any list of columns and needs no run: it takes the segments from the series that
    // the column names. The unnamed segment is shown as "{}", and a series over several segments
    // as "Total".
    motore.ColonneAggiornaProprieta(prova);
    QCOMPARE(prova.first().idSegmento, QStringLiteral("{}"));
    prova = { ColonnaReport(2, 3, true) };
    motore.ColonneAggiornaProprieta(prova);
    QCOMPARE(prova.first().idSegmento, QStringLiteral("Total"));
    QCOMPARE(prova.first().descrizioneSegmento, QStringLiteral("Total"));
    prova = { ColonnaReport(7, 3, true) };
    motore.ColonneAggiornaProprieta(prova);
    // Two series exist, so a column that names series 7 resolves to -1 instead of to a column that
    // is not there.
    QCOMPARE(prova.first().ncd, -1);
}

void CalcolaSeriePeriodiColonneTest::publication()
{
    Libro l;
    QVERIFY(l.valido());
    l.mov("20260105", "1000", "3000", "300");
    CSP motore(l.b.motore);
    // Nothing has been calculated yet, so there is no table to publish and the result is null.
    QCOMPARE(motore.CreateDataUnitFromTabContiCalcolaSerie(), nullptr);
    motore.journal = l.j;
    ParametriCalcoloSerie s;
    s.siglaFile = "C";
    motore.AggiungiSerie(s);
    motore.Esegui();
    KivCartella* cartella = l.b.motore->GetCartella();
    KDTabDati* pubblicata = motore.CreateDataUnitFromTabContiCalcolaSerie();
    QVERIFY(pubblicata);
    // The published table is a separate one, kept in the document under id 151. Without that
    // separation a later Esegui() would change what the user has already been given.
    QVERIFY(pubblicata != motore.GetTabConti());
    QCOMPARE(cartella->GetTabDati(151), pubblicata);
    QCOMPARE(pubblicata->GetIdTabellaOrigine(), 100);
    QCOMPARE(cella(pubblicata, "1000", 25003), QStringLiteral("800.00"));
    // A second run changes the published table only when published again.
    l.mov("20260106", "1000", "3000", "1");
    motore.Esegui();
    QCOMPARE(cella(pubblicata, "1000", 25003), QStringLiteral("800.00"));
    // Publishing again refills the same table object and returns the same pointer. The count below
    // confirms that the document did not gain a second table with id 151.
    QCOMPARE(motore.CreateDataUnitFromTabContiCalcolaSerie(), pubblicata);
    QCOMPARE(cella(pubblicata, "1000", 25003), QStringLiteral("801.00"));
    int quante = 0;
    // Looks through the document's whole list, because GetTabDati(151) would return a table just
    // as well if there were two of them.
    for (KDTabDati* t : cartella->GetTabDatiList(false, true))
        quante += t->GetId() == 151 ? 1 : 0;
    QCOMPARE(quante, 1);
}

void CalcolaSeriePeriodiColonneTest::controlColumnsAndViews()
{
    // True turns on checkBalances, which adds the control columns from 24050 on to the account
    // rows.
    Libro l(true);
    QVERIFY(l.valido());
    l.mov("20260105", "1000", "3000", "300");
    // An Opening of 100 against a journal opening of 90.
    bool trovato = false;
    for (auto& riga : l.j->accountRows.listaRighe) {
        if (riga->CampoDatiGetString(1011) == QLatin1String("1000")) {
            // Written straight into the row of account 1000, so that the control column has a
            // known value. A book read normally shows no difference there.
            riga->CampoDatiSet(24060, QStringLiteral("10.00"));
            trovato = true;
        }
    }
    QVERIFY(trovato);
    // A previous year read with the current one.
    JTransactionsSingleYearInfo precedente;
    precedente.fileCode = QStringLiteral("P1");
    precedente.depth = 1;
    // The base of the previous year's control columns. It must differ from the current file's
    // 24050, or the two blocks of forty columns would overlap. The entry has no accounting period,
    // as the series here read the current file alone.
    precedente.columnBase = 24100;
    l.j->yearInfo.insert(precedente.fileCode, precedente);
    CSP motore(l.b.motore);
    motore.journal = l.j;
    ParametriCalcoloSerie s;
    s.siglaFile = "C";
    ParametriCalcoloSerie budget = s;
    budget.origin = 2;
    motore.AggiungiSerie(s);
    motore.AggiungiSerie(budget);
    motore.Esegui();
    KDTabDati* t = motore.GetTabConti();
    const ColonnaList campi = t->GetVisteList().GetListaCampi();
    // Four blocks of ten control columns per year: 24050 to 24089 for the current file, 24100 to
    // 24139 for the previous one. The numbers between them stay unused.
    for (int ncd = 24050; ncd < 24090; ++ncd)
        QVERIFY2(campi.NcdExist(ncd), qPrintable(QString::number(ncd)));
    QVERIFY(!campi.NcdExist(24090));
    for (int ncd = 24100; ncd < 24140; ++ncd)
        QVERIFY2(campi.NcdExist(ncd), qPrintable(QString::number(ncd)));
    QVERIFY(campi.GetPosizioneInLista(24100) > campi.GetPosizioneInLista(24089));
    QCOMPARE(campi.GetColonnaByNcd(24050).GetNomeCampoXML(), QStringLiteral("JBalance_24050"));
    QCOMPARE(campi.GetColonnaByNcd(24050).GetAttribute(210), QString());
    // The offset is counted from the year's base: 24085 - 24050 = 35. At 24050 it is 0 and
    // therefore empty.
    QCOMPARE(campi.GetColonnaByNcd(24085).GetAttribute(210), QStringLiteral("35"));
    QCOMPARE(campi.GetColonnaByNcd(24052).GetIntestazione2(), QStringLiteral("Period Credit"));
    QCOMPARE(cella(t, "1000", 24060), QStringLiteral("10.00"));
    // Control columns are copied from the journal's own account rows. The 300 added to the journal
    // after it was built is not in them, so the balance is still the opening 500.00.
    QCOMPARE(cella(t, "1000", 24053), QStringLiteral("500.00"));
    QCOMPARE(cella(t, "1000", 24061), QString());
    // Built for both origins, each view number once.
    // The previous year's control views first; the current file's show
    // every year, the older first.
    QCOMPARE(viste(t),
        QList<int>(
            { 2, 202, 201, 24100, 24101, 24102, 24103, 24050, 24051, 24052, 24053, 204, 203 }));
    const ColonnaList saldiAnni = t->GetVisteList().GetVista(24050);
    QCOMPARE(saldiAnni.GetNomeVista(), QStringLiteral("JBalances C"));
    QVERIFY(saldiAnni.GetColonnaByNcd(24100).IsVisible());
    QVERIFY(saldiAnni.GetPosizioneInLista(24109) < saldiAnni.GetPosizioneInLista(24050));
    // The views of an older year do not show the current file's columns; the joining of years
    // works in one direction.
    QVERIFY(!t->GetVisteList().GetVista(24100).GetColonnaByNcd(24050).IsVisible());
    const ColonnaList controllo = t->GetVisteList().GetVista(24051);
    QCOMPARE(controllo.GetNomeVista(), QStringLiteral("Opening Difference Check C"));
    // This view covers the second block of ten, 24060 to 24069. The neighbours 24059 and 24070
    // check both edges of the range.
    QVERIFY(controllo.NcdExist(24060) && controllo.NcdExist(24069));
    QVERIFY(!controllo.GetColonnaByNcd(24059).IsVisible());
    QVERIFY(!controllo.GetColonnaByNcd(24070).IsVisible());
    QVERIFY(controllo.GetDefStruTabStampa().stOrizzontale);
}

void CalcolaSeriePeriodiColonneTest::tableHeaders()
{
    Libro l;
    QVERIFY(l.valido());
    CSP motore(l.b.motore);
    motore.journal = l.j;
    ParametriCalcoloSerie s;
    s.siglaFile = "C";
    motore.AggiungiSerie(s);
    motore.Esegui();
    KDTabDati* t = motore.GetTabConti();
    CreaListaSerie_Parametri p;
    p.tipoSuddivisione = 0;
    // Without a period and a breakdown there is nothing to describe, so the header stays without
    // brackets and attribute 17 stays empty.
    QCOMPARE(motore.TabellaGetDescrizione(p, false), QString());
    motore.TabellaSetIntestazione(t, p);
    QCOMPARE(t->GetHeader(), QStringLiteral("Accounts Report"));
    QCOMPARE(t->GetAttribute(17), QString());

    // A year other than the book's shows that the texts come from the parameters, not from the
    // calculated series. A whole calendar year is written as its number. The long form ends its
    // parts with ";" and the short form just separates them.
    p.periodo = periodo("20160101", "20161231");
    QCOMPARE(motore.TabellaGetDescrizione(p, false), QStringLiteral("2016;"));
    QCOMPARE(motore.TabellaGetDescrizione(p, true), QStringLiteral("2016"));
    motore.TabellaSetIntestazione(t, p);
    QCOMPARE(t->GetHeader(), QStringLiteral("Accounts Report [2016]"));
    QCOMPARE(t->GetAttribute(17), QStringLiteral("2016;"));
    QCOMPARE(t->GetAttribute(3), QStringLiteral("1"));

    p.tipoSuddivisione = 1;
    p.contiPeriodiNrMesi = 3;
    // The number of colons is the segment level and what follows is the segment. "::" is therefore
    // the empty segment of level 2, described as Void, and ":A" is segment A of level 1, described
    // with its text from the accounts table.
    p.csSegmentoPeriodi = "::";
    const QString lunga = motore.TabellaGetDescrizione(p, false);
    // Just the start and the end of the text are fixed here, as its middle lists the column
    // breakdown.
    QVERIFY2(lunga.startsWith(QStringLiteral("2016; :: Void; Columns ")), qPrintable(lunga));
    QVERIFY(lunga.endsWith(QLatin1Char(';')));
    QVERIFY(motore.TabellaGetDescrizione(p, true).endsWith(QStringLiteral("; 3M")));
    p.csSegmentoPeriodi = ":A";
    QVERIFY(motore.TabellaGetDescrizione(p, true).startsWith(QStringLiteral("2016; :A Shop A; ")));
    // The attributes keep the choices behind the table: 9 the kind of breakdown, 2 the months per
    // period, 11 the segment and 12 its description.
    motore.TabellaSetAttributi(t, p);
    QCOMPARE(t->GetAttribute(9), QStringLiteral("1"));
    QCOMPARE(t->GetAttribute(2), QStringLiteral("3"));
    QCOMPARE(t->GetAttribute(11), QStringLiteral(":A"));
    QCOMPARE(t->GetAttribute(12), QStringLiteral("Shop A"));

    p.tipoSuddivisione = 2;
    p.nrLivelloSegmento = 2;
    QCOMPARE(motore.TabellaGetDescrizione(p, false), QStringLiteral("2016; Columns Segment ::;"));
    QCOMPARE(motore.TabellaGetDescrizione(p, true), QStringLiteral("2016; Col. Segment ::"));
    motore.TabellaSetAttributi(t, p);
    QCOMPARE(t->GetAttribute(7), QStringLiteral("Segment ::"));
    QCOMPARE(t->GetAttribute(9), QStringLiteral("2"));

    ClasseListaConti lista;
    p.nrLivelloSegmento = 1;
    // By default all segments of the level are taken, with "{}" for lines that have none.
    QCOMPARE(motore.GetListaSegmenti(p, lista), QList<QString>({ "A", "B", "{}" }));
    // The flag is indexed by level. Once it is off, the chosen pairs decide, each made of the
    // level as text and the segment. Level 0 is no segment level and gives an empty list.
    p.listaSelezionaTuttiSegmenti[1] = false;
    p.listaSegmenti = { { "1", "B" } };
    QCOMPARE(motore.GetListaSegmenti(p, lista), QList<QString>({ "B" }));
    p.nrLivelloSegmento = 0;
    QVERIFY(motore.GetListaSegmenti(p, lista).isEmpty());
}

// A translation may name the marker twice: only the first is the level.
void CalcolaSeriePeriodiColonneTest::segmentLevelNameTakesTheLevelInItsFirstMarker()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVector<TsMessage> de = tsModuleInfo(QStringLiteral("de_DE"), QString());
    // QString::arg() would put the level into both markers. The expected text keeps the second
    // "%1" as it stands, so a return to plain arg() makes this test fail.
    de.append({ QStringLiteral("ContaText"), QStringLiteral("Segment %1"), QString(),
        { QStringLiteral("Segment %1 (Ebene %1)") } });
    const QString qm
        = compileTranslation(dir.path(), QStringLiteral("kiv8000de"), QStringLiteral("de_DE"), de);
    QVERIFY(!qm.isEmpty());
    // The translator belongs to a shared instance. The guard releases it on early exits too, such
    // as a failed QVERIFY, so that later tests do not run in German. Being declared after dir, it
    // runs before the folder with the .qm file is removed.
    const auto release = qScopeGuard([]() { LanguageDll::ReleaseInstance(); });
    QVERIFY(LanguageDll::GetInstance()->LoadTranslator(qm));
    Libro l;
    QVERIFY(l.valido());
    // Loading the translation is not enough: the texts follow the current language of the
    // document, which is set to German here.
    l.b.cartella->GetDatiBase().SetLangCurrent(QLocale(QLocale::German, QLocale::Germany));
    CSP motore(l.b.motore);
    motore.journal = l.j;
    ParametriCalcoloSerie s;
    s.siglaFile = "C";
    motore.AggiungiSerie(s);
    motore.Esegui();
    CreaListaSerie_Parametri p;
    p.tipoSuddivisione = 2;
    p.nrLivelloSegmento = 2;
    QVERIFY2(
        motore.TabellaGetDescrizione(p, false).endsWith(QStringLiteral(" Segment :: (Ebene %1);")),
        qPrintable(motore.TabellaGetDescrizione(p, false)));
    motore.TabellaSetAttributi(motore.GetTabConti(), p);
    QCOMPARE(motore.GetTabConti()->GetAttribute(7), QStringLiteral("Segment :: (Ebene %1)"));
}

void CalcolaSeriePeriodiColonneTest::seriesListsByPeriod()
{
    Libro l;
    QVERIFY(l.valido());
    // With P1 removed the list covers one file, so the counts below are sub-periods and totals
    // times two, for the current accounts and the budget.
    l.j->yearInfo.remove(QStringLiteral("P1"));
    CSP motore(l.b.motore);
    motore.journal = l.j;
    CreaListaSerie_Parametri p;
    p.tipoSuddivisione = 1;
    p.contiPeriodiNrMesi = 3;
    p.maxNrPeriodi = 36;
    p.colonnaTotalePeriodi = true;
    p.periodo = periodo("20260101", "20261231");
    p.nrPeriodiCreati = 0;
    CreaListaSerie lista(motore);
    lista.CreaLista(p);
    // Four quarters and one total for each of the two origins make 10 series. nrPeriodiCreati
    // counts the sub-periods without the totals: 8.
    QCOMPARE(int(motore.GetSerie().size()), 10);
    QCOMPARE(lista.GetParametri().nrPeriodiCreati, 8);
    QStringList riassunto;
    for (const auto& [n, s] : motore.GetSerie())
        riassunto << QStringLiteral("%1 %2 %3-%4")
                         .arg(s.origin)
                         .arg(s.numeroPeriodo)
                         .arg(s.periodo.csPeriodo_DataInizio, s.periodo.csPeriodo_DataFine);
    // All columns of the current accounts come first, then those of the budget. The total follows
    // its quarters and has period number 0.
    QCOMPARE(riassunto.mid(0, 5),
        QStringList({ "1 1 20260101-20260331", "1 2 20260401-20260630", "1 3 20260701-20260930",
            "1 4 20261001-20261231", "1 0 20260101-20261231" }));
    QCOMPARE(riassunto.at(5), QStringLiteral("2 1 20260101-20260331"));
    QCOMPARE(motore.GetSerie().at(1).abbrevPeriodo, QStringLiteral("2026Q01"));

    // Two quarters: the half year is the total.
    motore.Clear();
    // The limit cuts the year after two quarters. The total covers just those, up to 30 June, and
    // does not go back to the asked end of the year: 2 * (2 + 1) = 6 series.
    p.maxNrPeriodi = 2;
    p.csSegmentoPeriodi = "::B";
    lista.CreaLista(p);
    QCOMPARE(int(motore.GetSerie().size()), 6);
    QCOMPARE(motore.GetSerie().at(3).periodo.csPeriodo_DataFine, QStringLiteral("20260630"));
    QCOMPARE(motore.GetSerie().at(3).livelloSegmento, 2);
    QCOMPARE(motore.GetSerie().at(3).listaSegmenti, QStringList({ "B" }));
    QCOMPARE(
        lista.GetParametri().periodoComplessivo.csPeriodo_DataFine, QStringLiteral("20260630"));

    // A chosen end inside a quarter: the overall period is the whole
    // quarters that cover it, and the last sub-period ends with it.
    motore.Clear();
    p.csSegmentoPeriodi.clear();
    p.maxNrPeriodi = 36;
    const bool anniInteri = p.periodiAnnoCompleto;
    // With this on, the period would be extended to whole years and the end in May would have no
    // effect. The former value is put back below, because p is used again.
    p.periodiAnnoCompleto = false;
    p.periodo = periodo("20260101", "20260515");
    lista.CreaLista(p);
    riassunto.clear();
    for (const auto& [n, s] : motore.GetSerie())
        riassunto << QStringLiteral("%1 %2 %3-%4")
                         .arg(s.origin)
                         .arg(s.numeroPeriodo)
                         .arg(s.periodo.csPeriodo_DataInizio, s.periodo.csPeriodo_DataFine);
    QCOMPARE(riassunto.mid(0, 3).join(QLatin1Char(',')),
        QStringLiteral("1 1 20260101-20260331,1 2 20260401-20260630,1 0 20260101-20260630"));
    p.periodo = periodo("20260101", "20261231");
    p.periodiAnnoCompleto = anniInteri;

    // One 12-month period: no total; no sub-period: the total alone.
    motore.Clear();
    p.csSegmentoPeriodi.clear();
    p.maxNrPeriodi = 36;
    // One sub-period equal to the whole would have a total with the same amounts, so the total is
    // left out: one series per origin.
    p.contiPeriodiNrMesi = 12;
    lista.CreaLista(p);
    QCOMPARE(int(motore.GetSerie().size()), 2);
    motore.Clear();
    // A limit of 0 leaves no sub-period. The total is then the only column, recognised by its
    // period number 0.
    p.maxNrPeriodi = 0;
    lista.CreaLista(p);
    QCOMPARE(int(motore.GetSerie().size()), 2);
    QCOMPARE(motore.GetSerie().at(1).numeroPeriodo, 0);

    // Single period over two files: previous year first.
    Libro due;
    QVERIFY(due.valido());
    CSP altro(due.b.motore);
    altro.journal = due.j;
    CreaListaSerie singolo(altro);
    // Without a breakdown there is one column per file and origin. The labels join the two: "P12"
    // is the budget (2) of file P1.
    p.tipoSuddivisione = 0;
    singolo.CreaLista(p);
    QStringList ordine;
    for (const auto& [n, s] : altro.GetSerie())
        ordine << s.siglaFile + QString::number(s.origin);
    QCOMPARE(ordine, QStringList({ "P11", "P12", "C1", "C2" }));
}

void CalcolaSeriePeriodiColonneTest::seriesListsBySegment()
{
    Libro l;
    QVERIFY(l.valido());
    l.j->yearInfo.remove(QStringLiteral("P1"));
    l.mov("20260105", "1000", "3000", "300", "A");
    l.mov("20260106", "1000", "3000", "20", "B");
    l.mov("20260107", "1000", "3000", "1");
    CSP motore(l.b.motore);
    motore.journal = l.j;
    CreaListaSerie_Parametri p;
    p.tipoSuddivisione = 2;
    p.nrLivelloSegmento = 1;
    p.colonnaTotaleSegmenti = true;
    CreaListaSerie lista(motore);
    // No result tables yet: no segments.
    lista.CreaLista(p);
    // The segments are read from the result tables of the engine. Before the first Esegui() there
    // are none, and the list stays empty without an error.
    QVERIFY(motore.GetSerie().empty());
    // A run without series still makes the result tables, which is what the next CreaLista()
    // needs.
    motore.Esegui();
    lista.CreaLista(p);
    // Three segments and their total, for the two origins: 4 * 2 = 8.
    QCOMPARE(int(motore.GetSerie().size()), 8);
    // In the order of the account list, the empty segment first.
    QCOMPARE(motore.GetSerie().at(1).listaSegmenti, QStringList({ "{}" }));
    QCOMPARE(motore.GetSerie().at(2).listaSegmenti, QStringList({ "A" }));
    QCOMPARE(motore.GetSerie().at(3).listaSegmenti, QStringList({ "B" }));
    QCOMPARE(motore.GetSerie().at(4).listaSegmenti, QStringList({ "{}", "A", "B" }));
    motore.Esegui();
    KDTabDati* t = motore.GetTabConti();
    // The opening 500 has no segment, so it belongs to the "{}" series with the 1 of the last
    // transaction. The total agrees with its parts: 501 + 300 + 20 = 821.
    QCOMPARE(cella(t, "1000", 25003), QStringLiteral("501.00"));
    QCOMPARE(cella(t, "1000", 25013), QStringLiteral("300.00"));
    QCOMPARE(cella(t, "1000", 25023), QStringLiteral("20.00"));
    QCOMPARE(cella(t, "1000", 25033), QStringLiteral("821.00"));
    // Both sides of a transaction go to its segment.
    QCOMPARE(cella(t, ":A", 25011), QStringLiteral("300.00"));
    QCOMPARE(cella(t, ":A", 25012), QStringLiteral("300.00"));
    // Column 25001 belongs to the "{}" series, to which lines of segment A do not post.
    QCOMPARE(cella(t, ":A", 25001), QString());
}

// A cash book may list segments among its accounts and its categories: the
// list of segments names an id once, but each table adds its own entry for
// the empty segment; every entry gives a series, and the total over all of
// them posts each line once, however often its segment is listed.
void CalcolaSeriePeriodiColonneTest::segmentsOfBothTablesGiveASeriesEach()
{
    // A book of income and expenses has a categories table beside the accounts, so the engine
    // makes two result tables.
    JournalBooks b(JournalBooks::opzioniEntrateUscite());
    QVERIFY(b.valido());
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    b.motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    b.conto({ { 1011, "1000" }, { 1012, "Cash" } });
    b.conto({ { 1011, ":A" }, { 1012, "Shop A" } });
    b.categoria({ { 1011, "4000" }, { 1012, "Sales" } });
    // Segment A is listed in both tables and B in the categories alone, to check that A is not
    // repeated.
    b.categoria({ { 1011, ":A" }, { 1012, "Shop A" } });
    b.categoria({ { 1011, ":B" }, { 1012, "Shop B" } });
    JournalTransactionsParam jp;
    jp.addTransactions = true;
    jp.addSegmenti = true;
    const QSharedPointer<JournalTransactions> j = b.journal(jp);
    QVERIFY(j);
    j->maxSegmentLevel = 1;
    // Like Libro::linea(), but for this book: fixed date, current accounts, and the segment given
    // each time. The amounts are signed here, so a transaction needs two calls.
    const auto linea = [&](const QString& conto, const QString& importo, const QString& seg) {
        TipoRiga r;
        r.CampoDatiSetInt(JT::JOriginType, 1);
        r.CampoDatiSet(JT::JOriginFile, QStringLiteral("C"));
        r.CampoDatiSetInt(JT::JOperationType, 3);
        r.CampoDatiSetInt(JT::JAccountType, JT::ACCOUNTTYPE_NORMAL);
        r.CampoDatiSet(JT::JDate, QStringLiteral("20260310"));
        r.CampoDatiSet(JT::JAccount, conto);
        r.CampoDatiSet(JT::JAmount, importo);
        r.CampoDatiSet(JT::JSegment1, seg);
        j->lines.AddRiga(r, true);
    };
    linea(QStringLiteral("1000"), QStringLiteral("300"), QStringLiteral("A"));
    linea(QStringLiteral("4000"), QStringLiteral("-300"), QStringLiteral("A"));
    linea(QStringLiteral("1000"), QStringLiteral("20"), QStringLiteral("B"));
    linea(QStringLiteral("4000"), QStringLiteral("-20"), QStringLiteral("B"));
    CSP motore(b.motore);
    motore.journal = j;
    // Makes the two result tables from which CreaLista() reads the segments.
    motore.Esegui();
    QVERIFY(motore.GetTabConti() && motore.GetTabCategorie());
    CreaListaSerie_Parametri p;
    p.tipoSuddivisione = 2;
    p.nrLivelloSegmento = 1;
    p.colonnaTotaleSegmenti = true;
    CreaListaSerie lista(motore);
    lista.CreaLista(p);
    QStringList segmenti;
    int totale = -1;
    // Budget series repeat the same segments and are skipped. The total is recognised by having
    // more than one segment, and its first column is kept to read its cells after the run.
    for (const auto& [n, s] : motore.GetSerie()) {
        if (s.origin != JT::ORIGINTYPE_CURRENT)
            continue;
        segmenti << s.listaSegmenti.join(QLatin1Char(','));
        if (s.listaSegmenti.size() > 1)
            totale = s.primaColonna;
    }
    QCOMPARE(segmenti, QStringList({ "{}", "{}", "A", "B", "{},{},A,B" }));
    QVERIFY(totale > 0);
    motore.Esegui();
    // The total posts each line once: the cash account's 320, not 620.
    QCOMPARE(cella(motore.GetTabConti(), "1000", totale + 3), QStringLiteral("320.00"));
    QCOMPARE(cella(motore.GetTabCategorie(), "4000", totale + 3), QStringLiteral("-320.00"));
}

void CalcolaSeriePeriodiColonneTest::badBreakdownsEnd()
{
    Libro l;
    QVERIFY(l.valido());
    l.j->yearInfo.remove(QStringLiteral("P1"));
    CSP motore(l.b.motore);
    motore.journal = l.j;
    CreaListaSerie lista(motore);
    CreaListaSerie_Parametri p;
    p.tipoSuddivisione = 1;
    // The largest limit stops nothing, so the loop over sub-periods has to end through the dates
    // alone.
    p.maxNrPeriodi = INT_MAX;
    p.periodiAnnoCompleto = false;
    p.colonnaTotalePeriodi = true;
    p.periodo = periodo("20260101", "20261231");
    // Zero, negative and extreme lengths in months. Arithmetic on INT_MIN or INT_MAX could
    // overflow, and a length that does not advance the date would repeat the same period for ever.
    for (int lunghezza : { 0, -1, INT_MIN, INT_MAX, -400000 }) {
        motore.Clear();
        p.contiPeriodiNrMesi = lunghezza;
        lista.CreaLista(p);
        QVERIFY(!motore.GetSerie().empty());
        // The bound is one sub-period for each day of a year of up to 366 days, plus a total, for
        // two origins: 734. Dates written as year, month and day compare correctly as text, so the
        // check below needs no conversion.
        QVERIFY(int(motore.GetSerie().size()) <= 2 * 366 + 2);
        for (const auto& [n, s] : motore.GetSerie())
            QVERIFY(s.periodo.csPeriodo_DataInizio <= QStringLiteral("20261231"));
    }
    // An open period and a reversed one hold their first day, as one
    // sub-period that is also the whole; an unknown kind adds nothing.
    for (const DatiSelezionaPeriodo& aperto :
        { periodo("20260101", QString()), periodo("20261231", "20260101") }) {
        motore.Clear();
        p.contiPeriodiNrMesi = -1;
        p.periodo = aperto;
        lista.CreaLista(p);
        // One sub-period for each of the two origins. It already is the whole, so no total
        // follows, and its number is 1, not 0.
        QCOMPARE(int(motore.GetSerie().size()), 2);
        const QString giorno = aperto.csPeriodo_DataInizio;
        for (const auto& [n, s] : motore.GetSerie()) {
            QCOMPARE(s.numeroPeriodo, 1);
            QCOMPARE(s.periodo.csPeriodo_DataInizio, giorno);
            QCOMPARE(s.periodo.csPeriodo_DataFine, giorno);
        }
        QCOMPARE(lista.GetParametri().periodoComplessivo.csPeriodo_DataFine, giorno);
    }
    motore.Clear();
    p.tipoSuddivisione = 7;
    lista.CreaLista(p);
    QVERIFY(motore.GetSerie().empty());
    // No period and a file without an accounting period: no series, and the
    // overall period is the copy of the parameters' period, not a former one.
    p.tipoSuddivisione = 1;
    p.periodo = DatiSelezionaPeriodo();
    // Filled with a period that cannot result from this call, so the checks below notice a value
    // left over from before.
    p.periodoComplessivo = periodo("20200101", "20201231");
    // The accounting period is what the list falls back on when none is asked for, so it has to be
    // emptied as well.
    l.j->yearInfo[QStringLiteral("C")].accountingPeriod = DatiSelezionaPeriodo();
    lista.CreaLista(p);
    QVERIFY(motore.GetSerie().empty());
    QVERIFY(!lista.GetParametri().periodoComplessivo.periodoSpecificato);
    QVERIFY(lista.GetParametri().periodoComplessivo.csPeriodo_DataInizio.isEmpty());
    // Without a journal nothing is copied or added.
    CSP vuoto(l.b.motore);
    CreaListaSerie senza(vuoto);
    p.tipoSuddivisione = 1;
    senza.CreaLista(p);
    // The parameters are not even stored: the kind of breakdown is still the default 0, not the 1
    // that was passed.
    QCOMPARE(senza.GetParametri().tipoSuddivisione, 0);
    QVERIFY(vuoto.GetSerie().empty());
}

// A line whose account no result table holds is reported and not posted;
// its segment is, and a segment without a row is reported on its own. The
// summing and the line-by-line forms report alike, of whole lines and of
// series lines, also where a series line's amount of more decimals than the
// book's, after those reported, sends the summing to the line-by-line form.
void CalcolaSeriePeriodiColonneTest::unknownAccountsAreReported()
{
    Libro l;
    QVERIFY(l.valido());
    // Three lines that go wrong in different ways: an unknown account with a known segment, a
    // known account with a segment without a row, and a line without an account. The last one is
    // not reported.
    l.linea(1, "C", 3, "20260105", "9999", "5", "A");
    l.linea(1, "C", 3, "20260105", "1000", "7", "Z");
    l.linea(1, "C", 3, "20260105", "", "3");
    // Moves the journal's lines to seriesLines, the other place the engine reads from, and can add
    // one line there with a given amount. Clearing the source keeps the lines from being posted
    // twice.
    const auto comeSerie = [&l](const QString& inesatto) {
        for (const auto& riga : l.j->lines.listaRighe)
            l.j->seriesLines.AppendRow(*riga);
        l.j->lines.clear();
        if (!inesatto.isEmpty()) {
            const QString segmenti[JT::MAX_SEGMENTS];
            l.j->seriesLines.Append(QStringLiteral("20260105"), QStringLiteral("1"),
                QStringLiteral("3"), QStringLiteral("C"), QStringLiteral("2000"), inesatto,
                segmenti);
        }
    };
    // The forms build on each other and must run in this order: form 2 moves the lines for good,
    // and form 3 finds them moved and adds just the inexact amount. The book is shared; the engine
    // is new each time.
    for (const int forma : { 0, 1, 2, 3 }) {
        // Whole lines summed and line by line, series lines, series lines
        // with the amount of more decimals.
        const bool filtro = forma == 1;
        if (forma == 2)
            comeSerie(QString());
        if (forma == 3)
            comeSerie(QStringLiteral("0.001"));
        QCOMPARE(l.j->seriesLines.size() > 0, forma >= 2);
        // Messages pile up in the book, so the list is emptied to count those of this form alone.
        l.b.messaggi.ClearList();
        CSP motore(l.b.motore);
        motore.journal = l.j;
        ParametriCalcoloSerie s;
        s.siglaFile = "C";
        if (filtro) {
            // No account has this name, so "different from" lets every line through. The filter
            // changes no amount; it just makes the engine post line by line instead of summing.
            s.filtroRighe.campoChiave = JT::JAccount;
            s.filtroRighe.tipoConfronto = StruRigheEstrai::diverso;
            s.filtroRighe.testoConfronto = QStringLiteral("no such account");
        }
        motore.AggiungiSerie(s);
        motore.Esegui();
        KDTabDati* t = motore.GetTabConti();
        QCOMPARE(cella(t, ":A", 25003), QStringLiteral("5.00"));
        QCOMPARE(cella(t, "1000", 25003), QStringLiteral("507.00"));
        QStringList valori;
        for (const TipoMessaggio& m : l.b.messaggi.GetListaMessaggi())
            valori << m.valore;
        // Each is reported once, in line order, and the segment with its colon. The 5 still
        // reached :A and the 7 still reached 1000, whose balance is 507.00.
        QCOMPARE(valori, QStringList({ "9999", ":Z" }));
    }
}

// An amount of more decimals than the book's is rounded at every posting, in
// line order, where the series are summed too: a series that meets one
// posts line by line, beside a series of exact amounts that is summed, and
// each gives what its copy posted line by line gives.
void CalcolaSeriePeriodiColonneTest::inexactAmountsRoundAtEveryPosting()
{
    for (const bool comeSerie : { false, true }) {
        Libro l;
        QVERIFY(l.valido());
        l.linea(1, "C", 3, "20260110", "3000", "1.00");
        // Half a cent, twice. Summed first, the balance would be 1.00 - 0.01 = 0.99, so the result
        // shows whether rounding happens at each posting.
        l.linea(1, "C", 3, "20260111", "3000", "-0.005");
        l.linea(1, "C", 3, "20260112", "3000", "-0.005");
        l.linea(2, "C", 3, "20260110", "1000", "4.00");
        l.linea(2, "C", 3, "20260111", "1000", "-1.50");
        if (comeSerie) {
            for (const auto& riga : l.j->lines.listaRighe)
                l.j->seriesLines.AppendRow(*riga);
            l.j->lines.clear();
        }
        CSP motore(l.b.motore);
        motore.journal = l.j;
        std::vector<ParametriCalcoloSerie> serie(4);
        for (int i = 0; i < 4; ++i) {
            serie[i].siglaFile = "C";
            // Series 1 and 3 read the current accounts with the inexact amounts, series 2 and 4
            // the budget with exact ones. The filter on 3 and 4 forces them to post line by line,
            // which makes them the copies to compare with.
            serie[i].origin = i % 2 == 0 ? 1 : 2;
            if (i >= 2) {
                serie[i].filtroRighe.campoChiave = JT::JAccount;
                serie[i].filtroRighe.tipoConfronto = StruRigheEstrai::diverso;
                serie[i].filtroRighe.testoConfronto = QStringLiteral("no such account");
            }
            motore.AggiungiSerie(serie[i]);
        }
        motore.Esegui();
        KDTabDati* t = motore.GetTabConti();
        // 1.00 - 0.005 rounds to 1.00 twice; the credit 0.005 + 0.005 to 0.02.
        QCOMPARE(cella(t, "3000", motore.GetNcdInizioSerie(1, CSP::OFF_DARE)),
            QStringLiteral("1.00"));
        // 0.005 rounds to 0.01, and 0.01 + 0.005 = 0.015 rounds to 0.02. The balance rounds on its
        // own, 0.995 back to 1.00 both times, so here it is not debit minus credit.
        QCOMPARE(cella(t, "3000", motore.GetNcdInizioSerie(1, CSP::OFF_AVERE)),
            QStringLiteral("0.02"));
        QCOMPARE(cella(t, "3000", motore.GetNcdInizioSerie(1, CSP::OFF_SALDO)),
            QStringLiteral("1.00"));
        QCOMPARE(cella(t, "1000", motore.GetNcdInizioSerie(2, CSP::OFF_MOVIMENTO)),
            QStringLiteral("2.50"));
        // Compares series 1 with 3 and 2 with 4 in all five amount columns, from the opening to
        // the movement.
        for (const QString& conto : { QStringLiteral("1000"), QStringLiteral("3000") })
            for (int numero : { 1, 2 })
                for (int off = CSP::OFF_APERTURA; off <= CSP::OFF_MOVIMENTO; ++off)
                    QCOMPARE(cella(t, conto, motore.GetNcdInizioSerie(numero, off)),
                        cella(t, conto, motore.GetNcdInizioSerie(numero + 2, off)));
    }
}

// Random lines inside, before and after the period, opening and budget
// lines, segments and a previous year, against sums made line by line.
void CalcolaSeriePeriodiColonneTest::randomJournalAgainstOracle()
{
    Libro l;
    QVERIFY(l.valido());
    // A fixed seed, so a failure can be repeated.
    QRandomGenerator caso(4141);
    const QStringList conti = { "1000", "2000", "3000" };
    const QStringList segmenti = { "", "A", "B" };
    for (int i = 0; i < 400; ++i) {
        // About a quarter of the lines are budget, a fifth belong to the previous year and an
        // eighth are openings. One in twenty has no date.
        const int origine = caso.bounded(4) == 0 ? 2 : 1;
        const QString file = caso.bounded(5) == 0 ? "P1" : "C";
        const int operazione = caso.bounded(8) == 0 ? 1 : 3;
        QString data;
        // bounded() excludes its upper end: years 2025 to 2027, months 1 to 12 and days 1 to 28,
        // so each date exists in its month.
        if (caso.bounded(20) != 0)
            data = QStringLiteral("%1%2%3")
                       .arg(caso.bounded(2025, 2028))
                       .arg(caso.bounded(1, 13), 2, 10, QLatin1Char('0'))
                       .arg(caso.bounded(1, 29), 2, 10, QLatin1Char('0'));
        // Whole cents from -500.00 to 499.99. With no more than two decimals nothing is rounded,
        // and the order of adding cannot change a sum.
        const CDecimal importo
            = CDecimal(QString::number(caso.bounded(-50000, 50000))) / CDecimal("100");
        l.linea(origine, file, operazione, data, conti.at(caso.bounded(3)), importo.GetAsQString(),
            segmenti.at(caso.bounded(3)));
    }
    CSP motore(l.b.motore);
    motore.journal = l.j;
    std::vector<ParametriCalcoloSerie> definite;
    const auto aggiungi = [&](const QString& inizio, const QString& fine, int origine,
                              const QString& file, QStringList seg = {}) {
        ParametriCalcoloSerie s;
        if (!inizio.isEmpty())
            s.periodo = periodo(inizio, fine);
        s.origin = origine;
        s.siglaFile = file;
        if (!seg.isEmpty()) {
            s.livelloSegmento = 1;
            s.listaSegmenti = seg;
        }
        // AggiungiSerie() writes the first result column into s. The copy must be stored after the
        // call, because the checks find their cells through primaColonna.
        motore.AggiungiSerie(s);
        definite.push_back(s);
    };
    // The year comes first and its four quarters next, in columns 25010 to 25040; the check on the
    // quarters below depends on these places.
    aggiungi("20260101", "20261231", 1, "C");
    aggiungi("20260101", "20260331", 1, "C");
    aggiungi("20260401", "20260630", 1, "C");
    aggiungi("20260701", "20260930", 1, "C");
    aggiungi("20261001", "20261231", 1, "C");
    aggiungi("20260101", "20261231", 2, "C");
    aggiungi("20250101", "20251231", 1, "P1");
    // A series without a period: no line is too early or too late, and only opening lines count as
    // opening.
    aggiungi(QString(), QString(), 1, "C");
    aggiungi("20260301", "20260831", 1, "C", { "A", "{}" });
    // The same series with a filter that lets every line through are posted
    // line by line: their cells must be those of the summing form.
    const size_t quante = definite.size();
    // quante was taken before this loop, so just the nine series above are copied. The copy of
    // series i lies nine series further on, that is 90 columns.
    for (size_t i = 0; i < quante; ++i) {
        ParametriCalcoloSerie filtrata = definite[i];
        filtrata.filtroRighe.campoChiave = JT::JAccount;
        filtrata.filtroRighe.tipoConfronto = StruRigheEstrai::diverso;
        filtrata.filtroRighe.testoConfronto = QStringLiteral("no such account");
        motore.AggiungiSerie(filtrata);
    }
    motore.Esegui();
    KDTabDati* t = motore.GetTabConti();
    QVERIFY(t);

    // The oracle: every line checked against every series.
    std::map<QString, std::map<int, CDecimal>> atteso;
    // Reads all lines of the journal, not just the random ones, so the opening of 500 is part of
    // the expected sums too.
    for (const auto& riga : l.j->lines.listaRighe) {
        const QString data = riga->CampoDatiGetString(JT::JDate);
        const CDecimal importo(riga->CampoDatiGetString(JT::JAmount));
        const QString segmento = riga->CampoDatiGetString(JT::JSegment1);
        for (const ParametriCalcoloSerie& s : definite) {
            if (riga->CampoDatiGetInt(JT::JOriginType) != s.origin
                || riga->CampoDatiGetString(JT::JOriginFile) != s.siglaFile)
                continue;
            if (s.livelloSegmento == 1
                && !s.listaSegmenti.contains(segmento.isEmpty() ? "{}" : segmento))
                continue;
            const bool apertura = riga->CampoDatiGetInt(JT::JOperationType) == 1;
            const QString& inizio = s.periodo.csPeriodo_DataInizio;
            const QString& fine = s.periodo.csPeriodo_DataFine;
            int tipo = 3;
            // Openings go to the opening column whatever their date, even after the end of the
            // period. Other lines do so when they come before its start; an empty date sorts
            // before any text, so a line without a date is opening when there is a period and
            // movement when there is none.
            if (apertura || (s.periodo.periodoSpecificato && data < inizio))
                tipo = 2;
            else if (s.periodo.periodoSpecificato && data > fine)
                continue;
            // A line posts to its account and, if it has one, to its segment, whose row id starts
            // with a colon.
            QStringList ids = { riga->CampoDatiGetString(JT::JAccount) };
            if (!segmento.isEmpty())
                ids << ":" + segmento;
            for (const QString& id : ids) {
                auto& c = atteso[id];
                const int n = s.primaColonna;
                // The offsets of a normal series: 0 opening, 1 debit, 2 credit, 3 balance, 4
                // movement. The balance takes every accepted line; a credit is kept as a positive
                // amount, so -30 adds 30 to offset 2.
                c[n + 3] += importo;
                if (tipo == 2) {
                    c[n] += importo;
                } else {
                    c[n + 4] += importo;
                    if (importo > CDecimal())
                        c[n + 1] += importo;
                    else
                        c[n + 2] -= importo;
                }
            }
        }
    }
    const auto valore = [&](int riga, int ncd) {
        QString v;
        t->CampoDatiGet(riga, ncd, v);
        return CDecimal(v);
    };
    // Collects, for each group, what the rows that belong to it hold. It is filled from the table
    // itself, so it checks the summing of groups apart from the posting.
    std::map<QString, std::map<int, CDecimal>> somme;
    int righe = 0;
    for (int r = 0; r < t->GetNrRighe(); ++r) {
        QString id;
        QString gruppo;
        QString appartiene;
        t->CampoDatiGet(r, 1011, id);
        t->CampoDatiGet(r, 1010, gruppo);
        t->CampoDatiGet(r, 1014, appartiene);
        CDecimal trimestri;
        for (size_t i = 0; i < quante; ++i) {
            const int n = definite[i].primaColonna;
            const int copia = n + int(quante) * 10;
            for (int off = 0; off <= 4; ++off) {
                QString veloce;
                QString lenta;
                t->CampoDatiGet(r, n + off, veloce);
                t->CampoDatiGet(r, copia + off, lenta);
                // Compared as text, so an empty cell against 0.00 would fail here, while the
                // comparisons of amounts below would not see it.
                QCOMPARE(veloce, lenta);
                if (!id.isEmpty())
                    COMPARE_DEC(valore(r, n + off), atteso[id][n + off],
                        id + " " + QString::number(n + off));
                // A group that belongs to another group adds its own total as well: TOT is checked
                // against G1 plus G2.
                if (!appartiene.isEmpty())
                    somme[appartiene][n + off] += valore(r, n + off);
            }
            // Two rules that hold in each row and series: the balance is opening plus debit minus
            // credit, and the movement is debit minus credit.
            COMPARE_DEC(valore(r, n + 3), (valore(r, n) + valore(r, n + 1) - valore(r, n + 2)),
                id + gruppo);
            COMPARE_DEC(valore(r, n + 4), (valore(r, n + 1) - valore(r, n + 2)), id + gruppo);
            // Takes series 2 to 5, the four quarters. Together they cover the year without
            // overlap, so their movements add up to that of series 1. Openings and balances would
            // not, as each quarter carries the earlier lines again.
            if (n >= 25010 && n <= 25040)
                trimestri += valore(r, n + 4);
        }
        COMPARE_DEC(trimestri, valore(r, 25004), id + gruppo);
        ++righe;
        // The members stand above their group, so its sum is complete when its row is reached.
        if (!gruppo.isEmpty()) {
            for (const auto& [ncd, somma] : somme[gruppo])
                COMPARE_DEC(valore(r, ncd), somma, gruppo + " " + QString::number(ncd));
        }
    }
    // The book has eight rows: three accounts, three groups and two segments. With fewer, the loop
    // would have passed without checking all of them.
    QVERIFY(righe >= 8);
    // Makes sure the random lines reached the less common cases: the previous year in series 7 and
    // the segment filter in series 9. Comparing zeros with zeros would prove nothing.
    QVERIFY(!atteso["1000"][25063].IsZero());
    QVERIFY(!atteso[":A"][25083].IsZero());
}

// The class with Q_OBJECT is defined in this .cpp, so the .moc output has to be included after it;
// otherwise the meta-object Qt Test uses to find the slots would not be linked.
KIVARA_REGISTER_TEST(CalcolaSeriePeriodiColonneTest)
#include "tst_calcolaserieperiodi_colonne.moc"
