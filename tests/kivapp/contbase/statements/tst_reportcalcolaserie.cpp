/*
 * Runs the series calculator on a small ledger with two segments and checks the columns, series,
 * balances and warnings it produces. Each test fills the options held by the ledger, builds a
 * calculator on the engine and those options, calls Ricalcola and reads the result through
 * GetCalcolaSerie. The calculator works on the ledger's own options: later changes reach it, and
 * it writes the number of periods and the overall period back into them. A second Ricalcola does
 * nothing until the calculated flag is reset, so the tests clear that flag after a change.
 */
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/texts/contamsg.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/contbase/report/parametrireport.h"
#include "kivapp/contbase/report/reportitembase.h"
#include "kivapp/contbase/report/reportitemriga.h"
#include "kivapp/contbase/statements/reportcalcolaserie.h"
#include "tests/kivapp/contbase/statements/reportbilanciobooks.h"

#include <QTest>

namespace {

using C = ColonnaReport;

// Bank and sales over 2026, segments :A and :B of level 1.
struct Libro : BilancioBooks
{
    // The base class is built first, so cartella exists when the options take it. Account 1000
    // opens with 100 and receives 50 in January and 70 in May: 150 at the end of March, 220 from
    // the end of May. The postings name no segment, so a series limited to :A finds no amounts.
    Libro()
        : opzioni(cartella.get(), 24000)
    {
        account(QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("100"));
        account(QStringLiteral("4000"), QStringLiteral("4"));
        conto({ { 1011, ":" }, { 1012, "Shops" } });
        conto({ { 1011, ":A" }, { 1012, "Shop A" } });
        conto({ { 1011, ":B" }, { 1012, "Shop B" } });
        post(QStringLiteral("20260110"), QStringLiteral("1000"), QStringLiteral("4000"),
            QStringLiteral("50"));
        post(QStringLiteral("20260520"), QStringLiteral("1000"), QStringLiteral("4000"),
            QStringLiteral("70"));
        // Brings the engine up to date after the last posting; a test that posts more has to call
        // this again before it calculates.
        motore->RicalcolaTutto();
    }

    // Replaces the whole column list, in the order given, with pairs of column id and group. The
    // last argument makes the columns visible, which matters because a hidden column does not ask
    // for earlier years.
    void colonne(std::initializer_list<QPair<const char*, const char*>> lista)
    {
        opzioni.parametriColonne.listaColonne.clear();
        for (const auto& c : lista)
            opzioni.parametriColonne.listaColonne.push_back(
                C::CreaColonna(QLatin1String(c.first), QLatin1String(c.second), nullptr, true));
    }

    ReportBilancioPerGruppi_Parametri opzioni;
};

// Looks up the account's table and row, then reads the cell in the column's own field number,
// c.ncd. An account that is not found and an empty cell both give an empty string, so an empty
// result alone does not tell which it was.
QString saldo(const CalcolaSeriePeriodi& s, const ColonnaReport& c, const QString& conto)
{
    int riga = -1;
    KDTabDati* t = s.TrovaTabConti(conto, riga);
    QString out;
    if (t)
        t->CampoDatiGet(riga, c.ncd, out);
    return out;
}

// Counts the series of one fixed kind whose segment list has exactly this length. Zero counts
// those not limited to a segment; a total over several segments is a single series that lists them
// all.
int serieConSegmenti(const CalcolaSeriePeriodi& s, int quanti)
{
    int n = 0;
    for (const auto& [numero, p] : s.GetSerie())
        if (p.tipo == 0 && p.origin == 1 && p.tipoImporto == 0 && p.listaSegmenti.size() == quanti)
            ++n;
    return n;
}

} // namespace

// The series calculator of the statements with groups: when it computes,
// which journal it loads, the series of each breakdown, the segment
// headers and the warnings of undated transactions.
class ReportCalcolaSerieTest : public QObject
{
    Q_OBJECT

private slots:
    void computesOnceUntilCleared();
    void prevTwoYearsColumnReloadsJournal();
    void singlePeriodSeries();
    void periodBreakdown_data();
    void periodBreakdown();
    void singleSegmentGivesNoTotal();
    void segmentsWithTotalAndHeaders();
    void headersUnchangedWithoutSegmentBreakdown();
    void rowFilterReadsWholeLines();
    void nothingWithoutEngine();
    void undatedTransactionsWarnOncePerYear();
};

void ReportCalcolaSerieTest::computesOnceUntilCleared()
{
    Libro b;
    QVERIFY(b.valido());
    b.colonne({ { C::COL_ACTUAL, C::GR_BALANCE } });
    ReportCalcolaSerie calc(b.motore, b.opzioni);
    QVERIFY(!calc.calculated && !calc.journalLoaded);
    QVERIFY(calc.Ricalcola());
    QVERIFY(calc.calculated && calc.journalLoaded);
    const CalcolaSeriePeriodi& s = calc.GetCalcolaSerie();
    QCOMPARE(s.colonneBilancio.size(), 1);
    // Column and journal are copied here, since s refers to the calculator's own data and changes
    // with the next calculation. Holding the old journal also keeps it alive, so the later
    // comparison of pointers cannot be misled by a reused address.
    const ColonnaReport actual = s.colonneBilancio.first();
    QCOMPARE(saldo(s, actual, QStringLiteral("1000")), QStringLiteral("220.00"));
    const auto journal = s.journal;
    const auto serie = s.GetSerie().size();
    // Without a row filter the journal holds only what the sums read.
    QVERIFY(journal->param.soloCampiSerie);

    // A change of the document only marks the journal stale.
    b.post(QStringLiteral("20260601"), QStringLiteral("1000"), QStringLiteral("4000"),
        QStringLiteral("5"));
    // The engine already knows the new posting of 5, yet the calculator must go on showing 220.00:
    // marking the file as modified clears journalLoaded but leaves calculated set, and so
    // Ricalcola returns false.
    b.motore->RicalcolaTutto();
    b.cartella->SetModified(true);
    QVERIFY(!calc.journalLoaded);
    QVERIFY(!calc.Ricalcola());
    QCOMPARE(s.journal, journal);
    QCOMPARE(s.GetSerie().size(), serie);
    QCOMPARE(saldo(s, actual, QStringLiteral("1000")), QStringLiteral("220.00"));

    // Resetting the flag is what lets the calculation run again. It loads a new journal, and the
    // balance becomes 220 + 5 = 225. The column is taken from the new list, not from the earlier
    // copy.
    calc.calculated = false;
    QVERIFY(calc.Ricalcola());
    QVERIFY(s.journal != journal);
    QCOMPARE(saldo(s, s.colonneBilancio.first(), QStringLiteral("1000")), QStringLiteral("225.00"));

    // Clear empties the series and the columns as well as the flag, while the reference s stays
    // usable.
    calc.Clear();
    QVERIFY(!calc.calculated);
    QVERIFY(s.GetSerie().empty());
    QVERIFY(s.colonneBilancio.isEmpty());
}

void ReportCalcolaSerieTest::prevTwoYearsColumnReloadsJournal()
{
    Libro b;
    QVERIFY(b.valido());
    b.colonne({ { C::COL_ACTUAL, C::GR_BALANCE }, { C::COL_ACTUAL, C::GR_PL } });
    ReportCalcolaSerie calc(b.motore, b.opzioni);
    // One previous year is the count even though neither column asks for an earlier year.
    QCOMPARE(calc.NrAnniPrecedentiDaColonne(), 1);
    QVERIFY(calc.Ricalcola());
    QVERIFY(calc.GetCalcolaSerie().journal);
    QCOMPARE(calc.GetCalcolaSerie().journal->param.maxNrAnniPrecedenti, 1);

    // Hidden, the column asks for nothing; visible in "PL" it asks for two years.
    ColonnaReport prev2 = C::CreaColonna(
        QLatin1String(C::COL_ACTUAL_PREV2YEARS), QLatin1String(C::GR_PL), nullptr, false);
    b.opzioni.parametriColonne.listaColonne.push_back(prev2);
    QCOMPARE(calc.NrAnniPrecedentiDaColonne(), 1);
    // Changes the element inside the options: prev2 was copied into the list, so changing the
    // local variable would have no effect.
    b.opzioni.parametriColonne.listaColonne.back().visibile = true;
    QCOMPARE(calc.NrAnniPrecedentiDaColonne(), 2);
    // The journal still counts as loaded after the change of columns. That the next calculation
    // has one with two years shows that this flag alone does not keep a journal in use when it
    // covers too few years.
    QVERIFY(calc.journalLoaded);
    calc.calculated = false;
    QVERIFY(calc.Ricalcola());
    QCOMPARE(calc.GetCalcolaSerie().journal->param.maxNrAnniPrecedenti, 2);
    QVERIFY(calc.GetCalcolaSerie().journal->param.includiAnnoPrecedente);
    QVERIFY(calc.GetCalcolaSerie().journal->param.addSegmenti);
    QVERIFY(calc.GetCalcolaSerie().journal->param.addBudget);
}

void ReportCalcolaSerieTest::singlePeriodSeries()
{
    Libro b;
    QVERIFY(b.valido());
    b.colonne({ { C::COL_VIRTUAL_DESCRIPTION, C::GR_BALANCE }, { C::COL_ACTUAL, C::GR_BALANCE } });
    b.opzioni.paramContiPeriodo.tipoSuddivisione = 0;
    b.opzioni.paramContiPeriodo.periodiAnnoCompleto = true;
    b.opzioni.paramContiPeriodo.periodo.periodoSpecificato = true;
    b.opzioni.paramContiPeriodo.periodo.SetPeriodo(
        QStringLiteral("20260101"), QStringLiteral("20260331"));
    // An arbitrary mark: without a breakdown into periods the calculator must leave this count
    // alone, so 7 is expected back.
    b.opzioni.paramContiPeriodo.nrPeriodiCreati = 7;
    ReportCalcolaSerie calc(b.motore, b.opzioni);
    QVERIFY(calc.Ricalcola());
    const CalcolaSeriePeriodi& s = calc.GetCalcolaSerie();
    // The text column stays in the list, whole years are never applied.
    QCOMPARE(s.colonneBilancio.size(), 2);
    QCOMPARE(s.colonneBilancio.at(0).idColonna, QString(C::COL_VIRTUAL_DESCRIPTION));
    // The opening 100 plus the 50 of January; the 70 of 20 May falls after the end of the period.
    QCOMPARE(saldo(s, s.colonneBilancio.at(1), QStringLiteral("1000")), QStringLiteral("150.00"));
    // The overall period equals the one asked for, although whole years were switched on above.
    const DatiSelezionaPeriodo& p = b.opzioni.paramContiPeriodo.periodoComplessivo;
    QCOMPARE(p.GetDataInizio(), QStringLiteral("20260101"));
    QCOMPARE(p.GetDataFine(), QStringLiteral("20260331"));
    QCOMPARE(b.opzioni.paramContiPeriodo.nrPeriodiCreati, 7);
    QVERIFY(!s.GetTabConti()->GetAttribute(17).isEmpty());

    // No months or no periods: no series, but still computed.
    b.opzioni.paramContiPeriodo.contiPeriodiNrMesi = 0;
    // Ricalcola returning true means that it ran, not that it produced anything; a caller has to
    // look at the series to know.
    calc.calculated = false;
    QVERIFY(calc.Ricalcola());
    QVERIFY(s.GetSerie().empty());
}

void ReportCalcolaSerieTest::periodBreakdown_data()
{
    QTest::addColumn<QString>("inizio");
    QTest::addColumn<QString>("fine");
    QTest::addColumn<int>("mesi");
    QTest::addColumn<int>("massimo");
    QTest::addColumn<QString>("segmento");
    QTest::addColumn<int>("periodi");
    QTest::addColumn<bool>("totale");
    QTest::addColumn<QString>("fineComplessivo");
    // Twelve months in steps of three give four periods. With the text column and the total that
    // makes six columns.
    QTest::newRow("quarters") << "20260101"
                              << "20261231" << 3 << 36 << "" << 4 << true << "20261231";
    // The overall period grows to whole sub-periods from its start.
    QTest::newRow("shorter than one period")
        << "20260101"
        << "20260115" << 3 << 36 << "" << 1 << false << "20260331";
    // The limit cuts the four quarters down to two, so the overall period ends on 30 June. The
    // total is still 220, because both postings fall in the first half.
    QTest::newRow("at most two") << "20260101"
                                 << "20261231" << 3 << 2 << "" << 2 << true << "20260630";
    QTest::newRow("one segment") << "20260101"
                                 << "20261231" << 6 << 36 << ":A" << 2 << true << "20261231";
}

// The total column is switched on for every row, so a row without one shows that the calculator
// itself leaves it out: a single period would only be repeated by its total.
void ReportCalcolaSerieTest::periodBreakdown()
{
    QFETCH(QString, inizio);
    QFETCH(QString, fine);
    QFETCH(int, mesi);
    QFETCH(int, massimo);
    QFETCH(QString, segmento);
    QFETCH(int, periodi);
    QFETCH(bool, totale);
    QFETCH(QString, fineComplessivo);
    Libro b;
    QVERIFY(b.valido());
    b.colonne({ { C::COL_VIRTUAL_ACCOUNT, C::GR_BALANCE }, { C::COL_ACTUAL, C::GR_BALANCE } });
    // A reference into the options, so the counts and dates that the calculator writes back can be
    // read through p after the run.
    CreaListaSerie_Parametri& p = b.opzioni.paramContiPeriodo;
    p.tipoSuddivisione = 1;
    p.contiPeriodiNrMesi = mesi;
    p.maxNrPeriodi = massimo;
    p.colonnaTotalePeriodi = true;
    p.csSegmentoPeriodi = segmento;
    p.periodo.periodoSpecificato = true;
    p.periodo.SetPeriodo(inizio, fine);
    ReportCalcolaSerie calc(b.motore, b.opzioni);
    QVERIFY(calc.Ricalcola());
    const CalcolaSeriePeriodi& s = calc.GetCalcolaSerie();
    QCOMPARE(p.nrPeriodiCreati, periodi);
    QCOMPARE(p.periodoComplessivo.GetDataFine(), fineComplessivo);
    // The text column once, then one value column per period and the total.
    QCOMPARE(s.colonneBilancio.first().idColonna, QString(C::COL_VIRTUAL_ACCOUNT));
    QCOMPARE(s.colonneBilancio.size(), 1 + periodi + (totale ? 1 : 0));
    // With a segment chosen, every period's series and the total must list exactly that one
    // segment; without one, their lists are empty. The "one segment" row expects 2 + 1 = 3 such
    // series.
    QCOMPARE(serieConSegmenti(s, segmento.isEmpty() ? 0 : 1), periodi + (totale ? 1 : 0));
    if (totale) {
        // For :A the total is empty instead of 220.00, as neither the opening nor the postings
        // belong to that segment.
        QCOMPARE(saldo(s, s.colonneBilancio.last(), QStringLiteral("1000")),
            segmento.isEmpty() ? QStringLiteral("220.00") : QString());
    }
    for (const auto& [n, serie] : s.GetSerie())
        if (!segmento.isEmpty() && serie.tipo == 0)
            QCOMPARE(serie.livelloSegmento, 1);
}

void ReportCalcolaSerieTest::singleSegmentGivesNoTotal()
{
    Libro b;
    QVERIFY(b.valido());
    b.colonne({ { C::COL_ACTUAL, C::GR_BALANCE } });
    CreaListaSerie_Parametri& p = b.opzioni.paramContiPeriodo;
    p.tipoSuddivisione = 2;
    p.nrLivelloSegmento = 1;
    p.colonnaTotaleSegmenti = true;
    // Switching off "all segments" for level 1 makes the list below count. It names the level
    // first and then the segment, without the colon used in the accounts table.
    p.listaSelezionaTuttiSegmenti[1] = false;
    p.listaSegmenti = { { QStringLiteral("1"), QStringLiteral("A") } };
    ReportCalcolaSerie calc(b.motore, b.opzioni);
    QVERIFY(calc.Ricalcola());
    const CalcolaSeriePeriodi& s = calc.GetCalcolaSerie();
    // The total was asked for, but with one segment it would repeat the same figures, so a single
    // column is expected.
    QCOMPARE(s.colonneBilancio.size(), 1);
    QCOMPARE(serieConSegmenti(s, 1), 1);
    QCOMPARE(serieConSegmenti(s, 2), 0);
    QCOMPARE(s.colonneBilancio.first().idSegmento, QStringLiteral("A"));
}

void ReportCalcolaSerieTest::segmentsWithTotalAndHeaders()
{
    Libro b;
    QVERIFY(b.valido());
    b.colonne({ { C::COL_VIRTUAL_DESCRIPTION, C::GR_PL }, { C::COL_ACTUAL, C::GR_PL } });
    CreaListaSerie_Parametri& p = b.opzioni.paramContiPeriodo;
    p.tipoSuddivisione = 2;
    p.nrLivelloSegmento = 1;
    // No segment is listed and the choice of all segments is left as it was, so both A and B are
    // expected to get a column.
    p.colonnaTotaleSegmenti = true;
    ReportCalcolaSerie calc(b.motore, b.opzioni);
    QVERIFY(calc.Ricalcola());
    CalcolaSeriePeriodi& s = calc.GetCalcolaSerie();
    // Description, A, B, the lines without a segment, total.
    QCOMPARE(s.colonneProfittiPerdite.size(), 5);
    // The total is one series that lists three segments: A, B and the empty one for lines without
    // a segment.
    QCOMPARE(serieConSegmenti(s, 3), 1);

    // Row of :B carries its own description, row of :A none.
    KDTabDati* t = s.GetTabConti();
    int rigaA = -1;
    int rigaB = -1;
    // The segments are rows of the accounts table, found by their name with the colon in column
    // 1011. The report items below refer to them by row number.
    QVERIFY(t->GetNrRiga(1011, QStringLiteral(":A"), rigaA));
    QVERIFY(t->GetNrRiga(1011, QStringLiteral(":B"), rigaB));
    ReportItemBase root;
    auto* parametriA = new ParametriReport();
    root.AddFiglio(new ReportItemRiga(nullptr, rigaA, parametriA, &root));
    auto* parametriB = new ParametriReport();
    // Gives the item of :B a description that differs from the one in the accounts table, so the
    // two sources of a header can be told apart.
    parametriB->Descrizione(TriStateQString(QStringLiteral("Outlet B")));
    root.AddFiglio(new ReportItemRiga(nullptr, rigaB, parametriB, &root));

    // This overload updates the calculator's own column lists, which c refers to. Each segment
    // column gets the table's description and a heading: the report item's own text if it has one,
    // as Outlet B, otherwise the table's, as Shop A.
    calc.AggiornaIntestazioniSegmenti(&root, t);
    const QList<ColonnaReport>& c = s.colonneProfittiPerdite;
    QCOMPARE(c.at(1).idSegmento, QStringLiteral("A"));
    QCOMPARE(c.at(1).descrizioneSegmento, QStringLiteral("Shop A"));
    QCOMPARE(c.at(1).intestazioneSegmento, QStringLiteral("Shop A"));
    QCOMPARE(c.at(2).descrizioneSegmento, QStringLiteral("Shop B"));
    QCOMPARE(c.at(2).intestazioneSegmento, QStringLiteral("Outlet B"));
    // The total names no segment of the list, the description column none.
    QVERIFY(c.at(4).intestazioneSegmento.isEmpty());
    QVERIFY(c.at(0).descrizioneSegmento.isEmpty());

    // Without a root item nothing changes.
    QList<ColonnaReport> copia = c;
    // Writing through the index separates copia from the original list, so c keeps its texts. The
    // field is blanked because a call that did work would fill it again with Shop A.
    copia[1].descrizioneSegmento.clear();
    calc.AggiornaIntestazioniSegmenti(copia, nullptr, t);
    QVERIFY(copia.at(1).descrizioneSegmento.isEmpty());
}

void ReportCalcolaSerieTest::headersUnchangedWithoutSegmentBreakdown()
{
    Libro b;
    QVERIFY(b.valido());
    b.colonne({ { C::COL_ACTUAL, C::GR_PL } });
    // Here the segment narrows a breakdown by periods instead of being the breakdown, so the
    // columns must not receive segment headers.
    b.opzioni.paramContiPeriodo.tipoSuddivisione = 1;
    b.opzioni.paramContiPeriodo.csSegmentoPeriodi = QStringLiteral(":A");
    ReportCalcolaSerie calc(b.motore, b.opzioni);
    QVERIFY(calc.Ricalcola());
    QList<ColonnaReport> colonne = calc.GetCalcolaSerie().colonneProfittiPerdite;
    QVERIFY(!colonne.isEmpty());
    const QList<ColonnaReport> prima = colonne;
    // An item without children, but not null, so unchanged columns cannot be explained by the
    // early way out for a missing root.
    ReportItemBase root;
    calc.AggiornaIntestazioniSegmenti(colonne, &root, calc.GetCalcolaSerie().GetTabConti());
    for (int i = 0; i < colonne.size(); ++i) {
        QCOMPARE(colonne.at(i).idSegmento, prima.at(i).idSegmento);
        QCOMPARE(colonne.at(i).descrizioneSegmento, prima.at(i).descrizioneSegmento);
        QCOMPARE(colonne.at(i).intestazioneSegmento, prima.at(i).intestazioneSegmento);
    }
}

// A row filter may name any column of the journal: its lines stay whole,
// also when the filter comes after a calculation without one. Only the
// transactions' lines pass this one, so the opening is left out.
void ReportCalcolaSerieTest::rowFilterReadsWholeLines()
{
    Libro b;
    QVERIFY(b.valido());
    b.colonne({ { C::COL_ACTUAL, C::GR_BALANCE } });
    ReportCalcolaSerie calc(b.motore, b.opzioni);
    QVERIFY(calc.Ricalcola());
    const CalcolaSeriePeriodi& s = calc.GetCalcolaSerie();
    QVERIFY(s.journal->param.soloCampiSerie);
    QCOMPARE(saldo(s, s.colonneBilancio.first(), QStringLiteral("1000")), QStringLiteral("220.00"));

    // Keeps the lines whose origin is the transactions table. The opening of 100 comes from
    // elsewhere and drops out, which leaves 50 + 70 = 120.
    b.opzioni.filtroRighe.campoChiave = JournalTransactions::JTableOrigin;
    b.opzioni.filtroRighe.tipoConfronto = StruRigheEstrai::uguale;
    b.opzioni.filtroRighe.testoConfronto = b.motore->tabMov->GetNameXML();
    calc.calculated = false;
    QVERIFY(calc.Ricalcola());
    // The first journal was loaded with the reduced set of fields and nothing marked it stale, so
    // this shows that setting a filter is enough to have it loaded again in full.
    QVERIFY(!s.journal->param.soloCampiSerie);
    QCOMPARE(saldo(s, s.colonneBilancio.first(), QStringLiteral("1000")), QStringLiteral("120.00"));
}

void ReportCalcolaSerieTest::nothingWithoutEngine()
{
    Libro b;
    QVERIFY(b.valido());
    ReportCalcolaSerie calc(nullptr, b.opzioni);
    // Without an engine the calculation reports false and leaves the flag unset, so a later call
    // would try again.
    QVERIFY(!calc.Ricalcola());
    QVERIFY(!calc.calculated);
    calc.CaricaJournalCalc();
    QVERIFY(!calc.GetCalcolaSerie().journal);
    // A missing journal counts as an error, without a message.
    QVERIFY(calc.Errori());
    QVERIFY(calc.GetErrori().isEmpty());
}

void ReportCalcolaSerieTest::undatedTransactionsWarnOncePerYear()
{
    Libro b;
    QVERIFY(b.valido());
    b.colonne({ { C::COL_ACTUAL, C::GR_BALANCE } });
    ReportCalcolaSerie calc(b.motore, b.opzioni);
    QVERIFY(calc.Ricalcola());
    QVERIFY(!calc.Errori());
    QVERIFY(calc.GetErrori().isEmpty());

    // A journal that recorded undated amounts in the current file and in
    // a previous year: one warning for each.
    QSharedPointer<JournalTransactions> journal = calc.GetCalcolaSerie().journal;
    QVERIFY(journal && journal->yearInfo.contains(QStringLiteral("C")));
    journal->yearInfo[QStringLiteral("C")].undatedMovementAmounts = true;
    journal->yearInfo[QStringLiteral("C")].fileName = QStringLiteral("current.ac2");
    // Indexing with a new key adds the entry for the previous year, while the one for the current
    // file must already be there, as checked above.
    journal->yearInfo[QStringLiteral("P1")].fileCode = QStringLiteral("P1");
    journal->yearInfo[QStringLiteral("P1")].fileName = QStringLiteral("previous.ac2");
    journal->yearInfo[QStringLiteral("P1")].undatedMovementAmounts = true;
    QVERIFY(calc.Errori());
    const QList<TipoMessaggio> errori = calc.GetErrori();
    // The current file comes first, then the previous year. Each warning carries the file name as
    // its value, and the first one points to no row, hence -1.
    QCOMPARE(errori.size(), 2);
    QCOMPARE(errori.first().cartella, b.cartella.get());
    QCOMPARE(errori.first().nrRiga, -1);
    QCOMPARE(errori.first().valore, QStringLiteral("current.ac2"));
    QCOMPARE(errori.last().valore, QStringLiteral("previous.ac2"));
    QCOMPARE(errori.first().testo,
        ContaMsg(ContaMsg::wrnRegistrazioneSenzaDataNonInclusaInStampa, -1).translate(nullptr));
    // The messages are worked out on each call: clearing one flag leaves one warning without a new
    // calculation.
    journal->yearInfo[QStringLiteral("C")].undatedMovementAmounts = false;
    QCOMPARE(calc.GetErrori().size(), 1);
}

KIVARA_REGISTER_TEST(ReportCalcolaSerieTest)
#include "tst_reportcalcolaserie.moc"
