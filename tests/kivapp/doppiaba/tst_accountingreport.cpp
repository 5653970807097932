/*
 * Runs the accounting report on small books and checks which series it computes, which columns
 * carry them and which rows count as having balances or movements. Each test builds ReportBooks,
 * adds transactions where it needs them, recalculates, and only then creates an
 * AccountingReportDoppia from a ProspettoParam. Esegui or Calcola has to run before the series,
 * the journal or the period table are inspected. The helpers serieMovimenti and periodi reduce the
 * computed series to the transaction ones, so that budget series don't disturb the expected lists.
 */
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/accountingreportdoppia.h"
#include "tests/kivapp/doppiaba/reportbooks.h"

#include <QTest>

#include <limits>

namespace {

using CSP = CalcolaSeriePeriodi;

// The transaction series of a report, in order; the budget columns of the
// report's column list add a budget series beside each of them.
QList<ParametriCalcoloSerie> serieMovimenti(const AccountingReport& report)
{
    QList<ParametriCalcoloSerie> out;
    // The number is the key of the series and is not needed here; the order of the container is
    // kept, and the tests rely on it when they expect the total last.
    for (const auto& [numero, serie] : report.GetCalcolo().GetSerie())
        if (serie.tipo == 0 && serie.origin == JournalTransactions::ORIGINTYPE_CURRENT)
            out << serie;
    return out;
}

// The periods of the transaction series of a report, "begin-end" each.
QStringList periodi(const AccountingReport& report)
{
    QStringList out;
    for (const ParametriCalcoloSerie& serie : serieMovimenti(report))
        out << serie.periodo.GetDataInizio() + QLatin1Char('-') + serie.periodo.GetDataFine();
    return out;
}

} // namespace

// The series a report computes for its breakdown into periods or segments,
// from the parameters callers read from favourites.
class AccountingReportSeriesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order of declaration and pairs a test with its table
    // of rows through the "_data" suffix, so both names must change together.
    void breakdowns_data();
    void breakdowns();
    void segmentsOneOrMany();
    void columnListChoosesTheSeries();
    void undatedTransactionsWarnOncePerRun();
    void balanceAndMovementTestsOfARow();
    void badParametersEndNormally_data();
    void badParametersEndNormally();
};

void AccountingReportSeriesTest::breakdowns_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("mesi");
    QTest::addColumn<int>("massimo");
    QTest::addColumn<QString>("inizio");
    QTest::addColumn<QString>("fine");
    // The expected return value of Esegui. The list in "attesi" is compared only when this is
    // true.
    QTest::addColumn<bool>("riuscito");
    QTest::addColumn<QStringList>("attesi");

    // An unknown breakdown still counts as a successful run; just the list of series is empty.
    QTest::newRow("unknown breakdown: no series")
        << 7 << 3 << 36 << QString() << QString() << true << QStringList();
    QTest::newRow("single period is never widened")
        << 0 << 3 << 36 << "20260301"
        << "20260415" << true << QStringList({ "20260301-20260415" });
    // With empty dates the accounting year of ReportBooks, 2026, is divided: four pieces of three
    // months, then the total as last series.
    QTest::newRow("quarters of the year and the total")
        << 1 << 3 << 36 << QString() << QString() << true
        << QStringList({ "20260101-20260331", "20260401-20260630", "20260701-20260930",
               "20261001-20261231", "20260101-20261231" });
    // The overall period grows to whole pieces from its start.
    QTest::newRow("period shorter than a quarter: one series, no total")
        << 1 << 3 << 36 << "20260101"
        << "20260215" << true << QStringList({ "20260101-20260331" });
    // Pieces end on calendar quarters: the first holds March alone. The last is completed to 30
    // September although the request ends on 31 August, and the total ends with it.
    QTest::newRow("explicit period is not widened to whole years")
        << 1 << 3 << 36 << "20260301"
        << "20260831" << true
        << QStringList({ "20260301-20260331", "20260401-20260630", "20260701-20260930",
               "20260301-20260930" });
    // The limit counts the pieces and not the total: a maximum of 2 gives January, February and a
    // third series. That total covers the two months shown, not the whole year.
    QTest::newRow("at most maxNrPeriodi periods")
        << 1 << 1 << 2 << QString() << QString() << true
        << QStringList({ "20260101-20260131", "20260201-20260228", "20260101-20260228" });
    QTest::newRow("zero months fails")
        << 1 << 0 << 36 << QString() << QString() << false << QStringList();
    QTest::newRow("no periods fails")
        << 1 << 3 << 0 << QString() << QString() << false << QStringList();
    // The maximum is checked even for breakdown 0, which doesn't divide the period.
    QTest::newRow("negative maximum fails")
        << 0 << 3 << -5 << QString() << QString() << false << QStringList();
}

void AccountingReportSeriesTest::breakdowns()
{
    QFETCH(int, tipo);
    QFETCH(int, mesi);
    QFETCH(int, massimo);
    QFETCH(QString, inizio);
    QFETCH(QString, fine);
    QFETCH(bool, riuscito);
    QFETCH(QStringList, attesi);

    ReportBooks b;
    QVERIFY(b.valido());
    b.mov({ { 1010, "20260105" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "100" } });
    b.motore->RicalcolaTutto();
    ProspettoParam p = ReportBooks::parametri();
    p.paramContiPeriodo.tipoSuddivisione = tipo;
    p.paramContiPeriodo.contiPeriodiNrMesi = mesi;
    p.paramContiPeriodo.maxNrPeriodi = massimo;
    if (!inizio.isEmpty())
        p.paramContiPeriodo.periodo.SetPeriodo(inizio, fine);
    // Set after SetPeriodo and for each row: false makes the report use the accounting year, true
    // the dates just given.
    p.paramContiPeriodo.periodo.periodoSpecificato = !inizio.isEmpty();
    AccountingReportDoppia report(b.motore, p);
    QCOMPARE(report.Esegui(), riuscito);
    if (riuscito)
        QCOMPARE(periodi(report), attesi);
}

void AccountingReportSeriesTest::segmentsOneOrMany()
{
    ReportBooks b;
    QVERIFY(b.valido());
    // Accounts whose id starts with a colon define the segments. The transaction below posts its
    // debit side to segment A and its credit side to segment B.
    b.conto({ { 1011, ":A" }, { 1012, "North" } });
    b.conto({ { 1011, ":B" }, { 1012, "South" } });
    b.mov({ { 1010, "20260105" }, { 1350, "1000:A" }, { 1351, "3000:B" }, { 1352, "100" } });
    b.motore->RicalcolaTutto();

    // Runs a new report for each call and returns one text per transaction series, its segments
    // joined by "+", so a total over A and B would read "A+B". The result of Esegui goes out
    // through riuscito.
    const auto series = [&b](const std::set<std::pair<QString, QString>>& scelti, bool tutti,
                            int livello, bool* riuscito) {
        ProspettoParam p = ReportBooks::parametri();
        p.paramContiPeriodo.tipoSuddivisione = 2;
        p.paramContiPeriodo.nrLivelloSegmento = livello;
        p.paramContiPeriodo.listaSegmenti = scelti;
        // The select-all flag is stored under level 1 whatever livello is, so the calls with level
        // 0 and -1 differ from the first one only in nrLivelloSegmento.
        p.paramContiPeriodo.listaSelezionaTuttiSegmenti[1] = tutti;
        AccountingReportDoppia report(b.motore, p);
        *riuscito = report.Esegui();
        QStringList out;
        for (const ParametriCalcoloSerie& serie : serieMovimenti(report))
            out << serie.listaSegmenti.join(QLatin1Char('+'));
        return out;
    };
    bool riuscito = false;
    // "{}" stands for the lines without a segment of the level.
    QCOMPARE(series({}, true, 1, &riuscito), QStringList({ "A", "B", "{}", "A+B+{}" }));
    QVERIFY(riuscito);
    QCOMPARE(series({ { "1", "B" } }, false, 1, &riuscito), QStringList({ "B" }));
    {
        // No segment is chosen and the select-all flag is not set, yet the series for all segments
        // are expected here too.
        ProspettoParam p = ReportBooks::parametri();
        p.paramContiPeriodo.tipoSuddivisione = 2;
        p.paramContiPeriodo.intestazioneSegmenti = 1;
        AccountingReportDoppia report(b.motore, p);
        QVERIFY(report.Esegui());
        const QList<ParametriCalcoloSerie> lista = serieMovimenti(report);
        // The order is A, B, no segment, total. Index 1 is therefore B, headed by its description
        // "South", and index 3 is the total, which has no heading.
        QCOMPARE(lista.size(), 4);
        QCOMPARE(lista.at(1).intestazioneSegmento, QStringLiteral("South"));
        QCOMPARE(lista.at(3).intestazioneSegmento, QString());
        // Budget series of one segment are named as well.
        for (const auto& [numero, serie] : report.GetCalcolo().GetSerie())
            if (serie.listaSegmenti == QStringList({ "A" }))
                QCOMPARE(serie.intestazioneSegmento, QStringLiteral("North"));
    }
    // The block above doesn't write riuscito, so this is still the result of the run restricted to
    // segment B.
    QVERIFY(riuscito);
    // Unknown segments give no series, and segment level 0 no report.
    QCOMPARE(series({ { "1", "ZZ" } }, false, 1, &riuscito), QStringList());
    QVERIFY(riuscito);
    // The returned list is of no interest; the call is made for the value it leaves in riuscito.
    series({}, true, 0, &riuscito);
    QVERIFY(!riuscito);
    // A negative level holds no segment: the report is computed, without series.
    QCOMPARE(series({}, true, -1, &riuscito), QStringList());
    QVERIFY(riuscito);

    // A period breakdown restricted to one segment.
    ProspettoParam p = ReportBooks::parametri();
    p.paramContiPeriodo.tipoSuddivisione = 1;
    p.paramContiPeriodo.csSegmentoPeriodi = QStringLiteral(":A");
    AccountingReportDoppia report(b.motore, p);
    QVERIFY(report.Esegui());
    // Four quarters and the total, as without a segment: the restriction filters the amounts and
    // adds no series.
    QCOMPARE(serieMovimenti(report).size(), 5);
    // The loop goes over the unfiltered series, so the budget ones must carry the segment
    // restriction as well.
    for (const auto& [numero, serie] : report.GetCalcolo().GetSerie()) {
        QCOMPARE(serie.livelloSegmento, 1);
        QCOMPARE(serie.listaSegmenti, QStringList({ "A" }));
    }
}

void AccountingReportSeriesTest::columnListChoosesTheSeries()
{
    ReportBooks b;
    QVERIFY(b.valido());
    b.motore->RicalcolaTutto();
    ProspettoParam p = ReportBooks::parametri();
    p.paramContiPeriodo.tipoSuddivisione = 1;
    AccountingReportDoppia report(b.motore, p);
    // A new report asks for the columns of a new statement, budget included.
    bool budget = false;
    for (const ColonnaReport& c : report.GetListaColonne())
        budget |= c.idColonna == QLatin1String(ColonnaReport::COL_BUDGET);
    QVERIFY(budget);

    // The list replaces the default columns and has no budget column, so the next checks can count
    // the series without serieMovimenti.
    report.SetListaColonne(
        { ColonnaReport::CreaColonna(QLatin1String(ColonnaReport::COL_VIRTUAL_DESCRIPTION),
              QLatin1String(ColonnaReport::GR_BALANCE), nullptr, true),
            ColonnaReport::CreaColonna(QLatin1String(ColonnaReport::COL_ACTUAL),
                QLatin1String(ColonnaReport::GR_BALANCE), nullptr, true) });
    QVERIFY(report.Esegui());
    // Four quarters and the total, nothing else; the text column is kept once.
    QCOMPARE(int(report.GetCalcolo().GetSerie().size()), 5);
    // Column numbers advance by 10 for each series, and the final digit tells the kind of amount,
    // 3 being the closing balance: the third series has 25000 + 2 * 10 + 3 = 25023.
    QCOMPARE(report.GetListaNcdColonneFineSaldo(JournalTransactions::OriginType(0)),
        QList<int>({ 25003, 25013, 25023, 25033, 25043 }));
    const QList<ColonnaReport>& bilancio = report.GetCalcolo().colonneBilancio;
    // One description column and five amount columns, one for each series. Repeating the
    // description for each series would give 10.
    QCOMPARE(bilancio.size(), 6);
    QCOMPARE(bilancio.first().idColonna, QLatin1String(ColonnaReport::COL_VIRTUAL_DESCRIPTION));
    // The total is the fifth series, so its closing balance comes last.
    QCOMPARE(bilancio.last().ncd, 25043);
    // Both columns were requested for the balance group only.
    QVERIFY(report.GetCalcolo().colonneProfittiPerdite.isEmpty());
}

void AccountingReportSeriesTest::undatedTransactionsWarnOncePerRun()
{
    ReportBooks b;
    QVERIFY(b.valido());
    b.mov({ { 1010, "20260105" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "100" } });
    b.motore->RicalcolaTutto();
    const QString avviso = QStringLiteral(
        "Warning: Transactions without date will not be included in the balances of the "
        "Balance Sheet and the Profit & Loss Statement");
    {
        // Messages left by the recalculation are dropped, so that the check sees those of this run
        // alone.
        b.messaggi.ClearList();
        AccountingReportDoppia report(b.motore, ReportBooks::parametri());
        QVERIFY(report.Esegui());
        QVERIFY(!b.testiMessaggi().contains(avviso));
    }
    // A journal that recorded undated amounts in the current file, and in a
    // previous year: one warning for the run.
    b.messaggi.ClearList();
    AccountingReportDoppia report(b.motore, ReportBooks::parametri());
    QVERIFY(report.Calcola());
    // The pointer shares the journal with the report, so the flags changed below are the ones
    // AvvisaRegistrazioniSenzaData reads.
    QSharedPointer<JournalTransactions> journal = report.GetCalcolo().journal;
    QVERIFY(journal && journal->yearInfo.contains("C"));
    // The flags are set by hand, so the books themselves need no undated rows.
    journal->yearInfo["C"].undatedMovementAmounts = true;
    journal->yearInfo["P1"].fileCode = QStringLiteral("P1");
    journal->yearInfo["P1"].undatedMovementAmounts = true;
    report.AvvisaRegistrazioniSenzaData();
    // The list was cleared before Calcola, so the count of 1 covers the calculation and the
    // explicit call together.
    QCOMPARE(b.testiMessaggi().count(avviso), 1);
    // The previous year keeps its flag, and still no warning is expected: undated amounts of "P1"
    // alone don't raise it.
    journal->yearInfo["C"].undatedMovementAmounts = false;
    b.messaggi.ClearList();
    report.AvvisaRegistrazioniSenzaData();
    QVERIFY(b.testiMessaggi().isEmpty());
}

void AccountingReportSeriesTest::balanceAndMovementTestsOfARow()
{
    ReportBooks b;
    QVERIFY(b.valido());
    // 2000 moves but ends at zero; 4000 neither moves nor has a balance.
    b.mov({ { 1010, "20260105" }, { 1350, "2000" }, { 1351, "3000" }, { 1352, "100" } });
    // Reverses the first transaction: account 2000 gets 100 in debit and 100 in credit, so its
    // balance is zero while its movements are not.
    b.mov({ { 1010, "20260106" }, { 1350, "3000" }, { 1351, "2000" }, { 1352, "100" } });
    b.motore->RicalcolaTutto();
    AccountingReportDoppia report(b.motore, ReportBooks::parametri());
    QVERIFY(report.Calcola());
    KDTabDati* t = report.GetTabContiPeriodo();
    QVERIFY(t);
    // righe returns one entry for each row in table order, empty rows included, so an index in
    // this list is also the row number in t.
    const QStringList ids = ReportBooks::righe(t);
    const int conto1000 = int(ids.indexOf("1000"));
    const int conto2000 = int(ids.indexOf("2000"));
    const int conto4000 = int(ids.indexOf("4000"));
    // Account 1000 has no transactions; its opening amount of 500 is enough to give it a balance.
    QVERIFY(report.IsRigaConSaldi(t, conto1000));
    QVERIFY(!report.IsRigaConSaldi(t, conto2000));
    QVERIFY(report.IsRigaConMovimenti(t, conto2000));
    QVERIFY(!report.IsRigaConSaldi(t, conto4000));
    QVERIFY(!report.IsRigaConMovimenti(t, conto4000));
    // The number of rows is the first index past the end. This index, -1 and a null table must all
    // answer false.
    const int n = int(ids.size());
    QVERIFY(!report.IsRigaConSaldi(t, n));
    QVERIFY(!report.IsRigaConSaldi(t, -1));
    QVERIFY(!report.IsRigaConMovimenti(nullptr, 0));
    // The transactions series first, then the budget series of the columns.
    QCOMPARE(report.GetListaNcdColonneApertura(JournalTransactions::OriginType(0)),
        QList<int>({ 25000, 25010 }));
    QCOMPARE(report.GetListaNcdColonneFineSaldo(JournalTransactions::OriginType(0)),
        QList<int>({ 25003, 25013 }));
    // Asked for the current origin, the report leaves out the budget series, so 25014 is not in
    // the list.
    QCOMPARE(report.GetListaNcdColonneFineMov(JournalTransactions::ORIGINTYPE_CURRENT),
        QList<int>({ 25004 }));
    // The held journal published as the document's journal table.
    KDTabDati* journal = report.GetTabJournal();
    QVERIFY(journal);
    // Compares pointers: the document must return the very same table, not one with equal content.
    QCOMPARE(b.cartella->GetTabDati(161), journal);
}

void AccountingReportSeriesTest::badParametersEndNormally_data()
{
    QTest::addColumn<int>("mesi");
    QTest::addColumn<int>("massimo");
    QTest::addColumn<QString>("inizio");
    QTest::addColumn<QString>("fine");
    // The number of transaction series must lie between "minimo" and "limite", both included.
    QTest::addColumn<int>("minimo");
    QTest::addColumn<int>("limite");
    // A year of 365 days has 53 weeks begun, with the total 54 series. The range leaves some room,
    // but is far below the maximum passed in.
    QTest::newRow("weeks, huge maximum") << -7 << 1000000 << QString() << QString() << 50 << 60;
    // Twelve months and the total make 13: the end of the year stops the loop long before the
    // maximum does.
    QTest::newRow("months, largest maximum")
        << 1 << std::numeric_limits<int>::max() << QString() << QString() << 13 << 13;
    // A reversed period gives exactly one series, neither none nor a long run of them.
    QTest::newRow("end before start") << 3 << 36 << "20261231"
                                      << "20260101" << 1 << 1;
    QTest::newRow("unreadable dates") << 3 << 36 << "abcdefgh"
                                      << "zzzzzzzz" << 0 << 3;
}

// Parameters read from favourites may be anything: the period loop ends.
void AccountingReportSeriesTest::badParametersEndNormally()
{
    QFETCH(int, mesi);
    QFETCH(int, massimo);
    QFETCH(QString, inizio);
    QFETCH(QString, fine);
    QFETCH(int, minimo);
    QFETCH(int, limite);
    ReportBooks b;
    QVERIFY(b.valido());
    b.motore->RicalcolaTutto();
    ProspettoParam p = ReportBooks::parametri();
    p.paramContiPeriodo.tipoSuddivisione = 1;
    p.paramContiPeriodo.contiPeriodiNrMesi = mesi;
    p.paramContiPeriodo.maxNrPeriodi = massimo;
    if (!inizio.isEmpty())
        p.paramContiPeriodo.periodo.SetPeriodo(inizio, fine);
    p.paramContiPeriodo.periodo.periodoSpecificato = !inizio.isEmpty();
    AccountingReportDoppia report(b.motore, p);
    // The return value is left unchecked on purpose of this test: what counts is that the call
    // comes back with a bounded number of series.
    report.Esegui();
    const int serie = int(serieMovimenti(report).size());
    // The message shows the actual number of series, which a bare failed condition would not.
    QVERIFY2(serie >= minimo && serie <= limite, qPrintable(QString::number(serie)));
}

KIVARA_REGISTER_TEST(AccountingReportSeriesTest)
#include "tst_accountingreport.moc"
