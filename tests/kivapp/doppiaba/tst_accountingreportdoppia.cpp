/*
 * Checks which rows the accounts-table report keeps. The main test builds random books from fixed
 * seeds, takes the computed rows from Calcola, filters them with a plain second implementation and
 * expects Esegui to give the same list in the same order. The other tests use small fixed books
 * for the options, the empty rows and the refused calls. In each test that expects rows, the
 * chart, its marks and the movements are set first, then RicalcolaTutto runs, then the report.
 */
#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/accountingreportdoppia.h"
#include "tests/kivapp/doppiaba/reportbooks.h"

#include <QRandomGenerator>
#include <QTest>

#include <functional>
#include <vector>

namespace {

// The keep filter written out plainly, one rule after the other, over the
// rows of a computed result table with one series.
struct OracleRow
{
    // gr is the group the row belongs to (1014), while raggr comes from the column chosen in the
    // parameters. They can differ: raggr finds the group whose marks rule an account, gr is
    // followed when kept rows pull in their groups.
    QString sezione, gruppo, conto, descrizione, gr, soloTotali, conMovimento, raggr;
    bool vuota = false, saldi = false, movimenti = false, tieni = false;
};

// Returns the kept rows as text, in table order. The passes build on each other: pre-marks, then
// accounts and groups by their amounts, then the groups above kept rows, and last the empty rows,
// which need the final state of their neighbours.
QStringList oracle(const RigaList& righe, const ProspettoParam& p)
{
    std::vector<OracleRow> r;
    for (int i = 0; i < righe.count(); ++i) {
        const TipoRiga& t = *righe.at(i);
        OracleRow o;
        o.sezione = t.CampoDatiGetString(4);
        o.gruppo = t.CampoDatiGetString(1010);
        o.conto = t.CampoDatiGetString(1011);
        o.descrizione = t.CampoDatiGetString(1012);
        o.gr = t.CampoDatiGetString(1014);
        o.soloTotali = t.CampoDatiGetString(1018);
        o.conMovimento = t.CampoDatiGetString(1020);
        o.raggr = p.ncdGRConti > 0 ? t.CampoDatiGetString(p.ncdGRConti) : QString();
        o.saldi = t.IsCampoDatiUsed(25000) || t.IsCampoDatiUsed(25003);
        // 25003 counts for both flags, so a row holding just that amount passes the balance test
        // and the movement test alike.
        o.movimenti
            = t.IsCampoDatiUsed(25001) || t.IsCampoDatiUsed(25002) || t.IsCampoDatiUsed(25003);
        // The 1019 mark is cleared on a copy before the emptiness test, so a row carrying nothing
        // but that mark still counts as empty.
        TipoRiga senzaSegno = t;
        senzaSegno.CampoDatiSet(1019, QString());
        o.vuota = senzaSegno.IsRigaVuota();
        r.push_back(o);
    }
    const int n = int(r.size());
    // The first row with the code wins when a code occurs twice; -1 means that no row has it.
    const auto primoGruppo = [&r, n](const QString& codice) {
        for (int k = 0; k < n; ++k)
            if (r[size_t(k)].gruppo == codice)
                return k;
        return -1;
    };
    // Pre-marks of the accounts-table report.
    for (OracleRow& o : r) {
        // The order of the tests matters: a section row stays whatever else it holds, and a group
        // is judged before an account. Accounts start as dropped and must earn their place below;
        // a row with just a description stays.
        if (!o.sezione.isEmpty())
            o.tieni = true;
        else if (!o.gruppo.isEmpty())
            o.tieni = !p.opzioneEscludiGruppiSenzaConti;
        else if (!o.conto.isEmpty())
            o.tieni = false;
        else
            o.tieni = !o.descrizione.isEmpty();
    }
    for (int i = n - 1; i >= 0; --i) {
        OracleRow& o = r[size_t(i)];
        // Empty rows are left for the last pass, since they depend on the rows around them.
        if (o.tieni || o.vuota)
            continue;
        int k = -1;
        bool tieni = false;
        if (!o.conto.isEmpty()) {
            // Without a grouping value, or with one that names no group, k stays -1 and both marks
            // read as empty, so just the report's own options apply.
            k = o.raggr.isEmpty() ? -1 : primoGruppo(o.raggr);
            const QString t = k >= 0 ? r[size_t(k)].soloTotali : QString();
            const QString m = k >= 0 ? r[size_t(k)].conMovimento : QString();
            const bool segmento = o.raggr.isEmpty() && o.conto.startsWith(':') && o.movimenti;
            // Totals-only, as an option or as the group's 1018 mark, beats every reason to keep an
            // account. With zero balances on and 1018 set on G2, accounts 3000 and 4000 go
            // although 3000 has a balance, while 1000 and 2000 under G1 stay.
            if (!p.opzioneSoloTotali && t.isEmpty())
                tieni = p.opzioneSaldoZero || o.saldi
                    || ((p.opzioneConMovimento || !m.isEmpty()) && o.movimenti) || segmento;
        } else if (!o.gruppo.isEmpty()) {
            // Reached by group rows just when groups without accounts are excluded, as the
            // pre-mark keeps them otherwise. A group is judged by its own 1020 mark, and neither
            // the zero-balance nor the totals-only option counts here.
            tieni
                = o.saldi || ((p.opzioneConMovimento || !o.conMovimento.isEmpty()) && o.movimenti);
        }
        if (!tieni)
            continue;
        if (!p.opzioneEscludiGruppiSenzaConti && k > 0)
            r[size_t(k)].tieni = true;
        o.tieni = true;
    }
    // Up the belongs-to chain until nothing changes.
    for (bool cambiato = true; cambiato;) {
        // Marks go from false to true and never back, so the loop ends even if groups belong to
        // each other in a circle. Repeated passes are needed because a parent may stand above its
        // child in the table.
        cambiato = false;
        for (const OracleRow& o : r) {
            const int g = o.tieni && !o.gr.isEmpty() ? primoGruppo(o.gr) : -1;
            if (g >= 0 && !r[size_t(g)].tieni)
                cambiato = r[size_t(g)].tieni = true;
        }
    }
    for (int i = 0; i < n; ++i) {
        if (!r[size_t(i)].vuota || r[size_t(i)].tieni)
            continue;
        // Looks past neighbouring empty rows to the nearest filled row on each side, so a run of
        // empty rows is kept or dropped as a whole. With 2000 kept and 3000 and 4000 dropped, the
        // row after 2000 stays and the two between 3000 and 4000 go.
        int sotto = i + 1;
        while (sotto < n && r[size_t(sotto)].vuota)
            ++sotto;
        int sopra = i - 1;
        while (sopra >= 0 && r[size_t(sopra)].vuota)
            --sopra;
        r[size_t(i)].tieni
            = (sotto < n && r[size_t(sotto)].tieni) || sopra < 0 || r[size_t(sopra)].tieni;
    }
    QStringList out;
    for (const OracleRow& o : r) {
        if (!o.tieni)
            continue;
        // The result is compared with ReportBooks::righe, so the notation must match: a bare
        // account code, "=" before a group code, otherwise the description, which is "" for an
        // empty row.
        if (!o.conto.isEmpty())
            out << o.conto;
        else if (!o.gruppo.isEmpty())
            out << QLatin1Char('=') + o.gruppo;
        else
            out << o.descrizione;
    }
    return out;
}

// A random chart: a tree of groups, accounts with openings, segments, empty
// rows, titles and section rows, and the layout marks on the group rows.
void caricaPianoCasuale(ReportBooks& b, QRandomGenerator& caso, QStringList& conti)
{
    LibroContabile::svuota(b.motore->tabConti);
    const int nGruppi = caso.bounded(3, 9);
    QStringList gruppi;
    QList<int> padre;
    for (int g = 0; g < nGruppi; ++g) {
        // Digits too, so that a balance class can name a group.
        gruppi << (caso.bounded(4) == 0 ? QString::number(g + 1) : QStringLiteral("G%1").arg(g));
        // A parent is drawn from the groups before this one, or -1 for none: group 3 gets -1, 0, 1
        // or 2. So there are no circles, group 0 is a root, and the recursion below reaches each
        // group exactly once.
        padre << (g == 0 ? -1 : caso.bounded(-1, g));
    }
    // Writes a group's accounts and subgroups first and its own row last, so totals stand below
    // their parts. The order of the random draws is part of the test data: adding or moving one
    // changes the chart of every seed.
    std::function<void(int)> scrivi = [&](int g) {
        if (caso.bounded(3) == 0)
            b.conto({ { 1012, QStringLiteral("Title %1").arg(g) } });
        if (caso.bounded(5) == 0)
            b.conto({ { 4, caso.bounded(2) ? "*" : "1" }, { 1012, "Section" } });
        const int nConti = caso.bounded(0, 4);
        for (int c = 0; c < nConti; ++c) {
            const QString id = QStringLiteral("%1%2").arg(1000 + g * 10 + c);
            conti << id;
            LibroContabile::Riga riga { { 1011, id }, { 1012, "Account " + id },
                { 1013, QString::number(caso.bounded(1, 5)) } };
            // About one account in six gets no group, which exercises the rules for a missing
            // grouping value.
            if (caso.bounded(6) != 0)
                riga.append({ 1014, gruppi.at(g) });
            if (caso.bounded(3) == 0)
                riga.append({ 1024, QString::number(caso.bounded(1, 900)) });
            // The plain filter gives this mark no power to keep a row, so the comparison also
            // shows that the report ignores it here.
            if (caso.bounded(9) == 0)
                riga.append({ 1019, "1" });
            b.conto(riga);
            if (caso.bounded(4) == 0)
                b.conto({});
        }
        for (int s = 0; s < nGruppi; ++s)
            if (padre.at(s) == g)
                scrivi(s);
        LibroContabile::Riga gruppo { { 1010, gruppi.at(g) }, { 1012, "Group" } };
        if (padre.at(g) >= 0)
            gruppo.append({ 1014, gruppi.at(padre.at(g)) });
        if (caso.bounded(5) == 0)
            gruppo.append({ 1018, "1" });
        if (caso.bounded(4) == 0)
            gruppo.append({ 1020, "1" });
        if (caso.bounded(9) == 0)
            gruppo.append({ 1019, "1" });
        b.conto(gruppo);
        if (caso.bounded(3) == 0)
            b.conto({});
    };
    // Half of the charts open with an empty row, the case with no filled row above.
    if (caso.bounded(2))
        b.conto({});
    for (int g = 0; g < nGruppi; ++g)
        if (padre.at(g) < 0)
            scrivi(g);
    // Segments have neither 1014 nor 1013, so their grouping value is empty whichever column is
    // chosen, and movements alone can keep them. They are not added to conti, so movements use
    // them just as suffixes of an account.
    b.conto({ { 1011, ":A" }, { 1012, "Segment A" } });
    b.conto({ { 1011, ":B" }, { 1012, "Segment B" } });
    b.conto({ { 1011, "::X" }, { 1012, "Segment X" } });
}

} // namespace

// The double-entry accounting report: the accounts table filtered by the
// report's options, the class report and the report-layout files.
class AccountingReportDoppiaTest : public QObject
{
    Q_OBJECT

private slots:
    void keepFilterAgainstAPlainReference();
    // Qt Test calls the slot ending in _data first and then runs the slot of the same name once
    // for each row it adds.
    void optionsOfTheAccountsTableReport_data();
    void optionsOfTheAccountsTableReport();
    void emptyRows();
    void unknownReportTypeAndOtherTable();
};

void AccountingReportDoppiaTest::keepFilterAgainstAPlainReference()
{
    // Both outcomes must occur, or the comparison proves little.
    int righeTenute = 0;
    int righeTolte = 0;
    // The seed fixes the whole book and its options, so the seed printed on a mismatch is enough
    // to repeat the case.
    for (quint32 seme = 1; seme <= 60; ++seme) {
        QRandomGenerator caso(seme);
        ReportBooks b;
        QVERIFY(b.valido());
        QStringList conti;
        caricaPianoCasuale(b, caso, conti);
        // A chart may come out without accounts, and then there is nothing to draw from for the
        // movements.
        if (conti.isEmpty())
            continue;
        const int nMov = caso.bounded(0, 30);
        for (int m = 0; m < nMov; ++m) {
            QString dare = conti.at(caso.bounded(conti.size()));
            const QString avere = conti.at(caso.bounded(conti.size()));
            if (caso.bounded(4) == 0)
                dare += caso.bounded(2) ? ":A" : ":B";
            if (caso.bounded(6) == 0)
                dare += "::X";
            const QString importo = QString::number(caso.bounded(1, 500));
            // The upper bound is exclusive, so days run from 10 to 27 and the date keeps its eight
            // digits.
            b.mov({ { 1010, "202603" + QString::number(caso.bounded(10, 28)) }, { 1350, dare },
                { 1351, avere }, { 1352, importo } });
            // A movement undone leaves movements without a balance.
            if (caso.bounded(3) == 0)
                b.mov({ { 1010, "20260401" }, { 1350, avere }, { 1351, dare }, { 1352, importo } });
        }
        b.motore->RicalcolaTutto();
        ProspettoParam p = ReportBooks::parametri();
        p.opzioneConMovimento = caso.bounded(2);
        p.opzioneSaldoZero = caso.bounded(3) == 0;
        p.opzioneEscludiGruppiSenzaConti = caso.bounded(2);
        p.opzioneSoloTotali = caso.bounded(4) == 0;
        // 0 means no grouping column; 1014 is listed twice to come up half of the time. With 1013
        // an account of class 2 falls under a group named "2", if the chart has one.
        const int scelte[] = { 0, 1014, 1014, 1013 };
        p.ncdGRConti = scelte[caso.bounded(4)];

        // Calcola alone gives the rows before the keep filter, which are the input for the plain
        // version. A second report object then runs Esegui on the same book and parameters.
        AccountingReportDoppia calcolato(b.motore, p);
        QVERIFY(calcolato.Calcola());
        QVERIFY(calcolato.GetTabContiPeriodo());
        const RigaList prima = *calcolato.GetTabContiPeriodo()->GetRigheMap(KDTabDati::ListaBase);
        QVERIFY(prima.count() > 0);

        AccountingReportDoppia report(b.motore, p);
        QVERIFY(report.Esegui());
        const QStringList ottenute = ReportBooks::righe(report.GetTabContiPeriodo());
        const QStringList attese = oracle(prima, p);
        righeTenute += int(ottenute.size());
        righeTolte += prima.count() - int(ottenute.size());
        QVERIFY2(ottenute == attese,
            qPrintable(QStringLiteral("seed %1\n got: %2\nwant: %3")
                           .arg(seme)
                           .arg(ottenute.join(','), attese.join(','))));
    }
    QVERIFY(righeTenute > 100);
    QVERIFY(righeTolte > 100);
}

void AccountingReportDoppiaTest::optionsOfTheAccountsTableReport_data()
{
    // The letters switch options in the test body: M with movements, Z zero balances, T totals
    // only, X exclude groups without accounts. The digits 1 and 2 set a mark on G1 or G2 instead.
    QTest::addColumn<QString>("opzioni");
    QTest::addColumn<QStringList>("attese");
    // 1000 and 3000 have a balance, 2000 moved to zero, 4000 nothing.
    QTest::newRow("plain") << "" << QStringList({ "1000", "=G1", "", "3000", "=G2", "=TOT" });
    QTest::newRow("with movements")
        << "M" << QStringList({ "1000", "2000", "=G1", "", "3000", "=G2", "=TOT" });
    QTest::newRow("balance zero") << "Z"
                                  << QStringList({ "1000", "2000", "=G1", "", "3000", "4000", "=G2",
                                         "=TOT" });
    QTest::newRow("totals only") << "T" << QStringList({ "=G1", "", "=G2", "=TOT" });
    QTest::newRow("totals only and balance zero")
        << "TZ" << QStringList({ "=G1", "", "=G2", "=TOT" });
    QTest::newRow("group G2 totals only, balance zero")
        << "Z2" << QStringList({ "1000", "2000", "=G1", "", "=G2", "=TOT" });
    QTest::newRow("group G1 with movements")
        << "1" << QStringList({ "1000", "2000", "=G1", "", "3000", "=G2", "=TOT" });
    QTest::newRow("groups without kept rows go")
        << "XT" << QStringList({ "=G1", "", "=G2", "=TOT" });
}

void AccountingReportDoppiaTest::optionsOfTheAccountsTableReport()
{
    QFETCH(QString, opzioni);
    QFETCH(QStringList, attese);
    ReportBooks b;
    QVERIFY(b.valido());
    // 2000 gets 100 and gives back 40 and 60, so it has movements and ends at zero. 3000 ends 25
    // away from where it began, and 4000 is not touched.
    b.mov({ { 1010, "20260105" }, { 1350, "2000" }, { 1351, "3000" }, { 1352, "100" } });
    b.mov({ { 1010, "20260106" }, { 1350, "3000" }, { 1351, "2000" }, { 1352, "40" } });
    b.mov({ { 1010, "20260107" }, { 1350, "3000" }, { 1351, "2000" }, { 1352, "60" } });
    b.mov({ { 1010, "20260108" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "25" } });
    // Rows are addressed by position: 2 is G1 and 6 is G2 in the fixture's chart, so a change to
    // that chart must be followed here.
    if (opzioni.contains('2'))
        b.motore->tabConti->GetRigheMap(KDTabDati::ListaBase)->CampoDatiSet(6, 1018, "1");
    if (opzioni.contains('1'))
        b.motore->tabConti->GetRigheMap(KDTabDati::ListaBase)->CampoDatiSet(2, 1020, "1");
    b.motore->RicalcolaTutto();
    ProspettoParam p = ReportBooks::parametri();
    // The marks on G1 and G2 reach their accounts through this column; without it the cases "1"
    // and "Z2" would test nothing.
    p.ncdGRConti = 1014;
    p.opzioneConMovimento = opzioni.contains('M');
    p.opzioneSaldoZero = opzioni.contains('Z');
    p.opzioneSoloTotali = opzioni.contains('T');
    p.opzioneEscludiGruppiSenzaConti = opzioni.contains('X');
    AccountingReportDoppia report(b.motore, p);
    QVERIFY(report.Esegui());
    QCOMPARE(ReportBooks::righe(report.GetTabContiPeriodo()), attese);
}

void AccountingReportDoppiaTest::emptyRows()
{
    ReportBooks b;
    QVERIFY(b.valido());
    LibroContabile::svuota(b.motore->tabConti);
    b.conto({});
    // There are no movements in this test, so the opening in 1024 decides: 1000 and 2000 have a
    // balance and stay, 3000 and 4000 have none and go.
    b.conto({ { 1011, "1000" }, { 1024, "10" }, { 1013, "1" } });
    b.conto({});
    b.conto({ { 1011, "2000" }, { 1024, "10" }, { 1013, "1" } });
    b.conto({});
    b.conto({ { 1011, "3000" }, { 1013, "1" } });
    b.conto({});
    b.conto({});
    b.conto({ { 1011, "4000" }, { 1013, "1" } });
    b.motore->RicalcolaTutto();
    AccountingReportDoppia report(b.motore, ReportBooks::parametri());
    QVERIFY(report.Esegui());
    // Top and between kept rows stay; between dropped rows go; below a
    // kept row an empty row stays.
    QCOMPARE(ReportBooks::righe(report.GetTabContiPeriodo()),
        QStringList({ "", "1000", "", "2000", "" }));
}

// Three calls that Esegui must refuse by returning false: report type 9, type 0 with table 101 as
// the visible one, and a report without an engine, which must not crash.
void AccountingReportDoppiaTest::unknownReportTypeAndOtherTable()
{
    ReportBooks b;
    QVERIFY(b.valido());
    ProspettoParam p = ReportBooks::parametri(9);
    AccountingReportDoppia report(b.motore, p);
    QVERIFY(!report.Esegui());
    p = ReportBooks::parametri(0);
    p.tabIdVisibile = 101;
    AccountingReportDoppia categorie(b.motore, p);
    QVERIFY(!categorie.Esegui());
    AccountingReportDoppia senzaMotore(nullptr, ReportBooks::parametri(0));
    QVERIFY(!senzaMotore.Esegui());
}

// The .moc include has to follow because a Q_OBJECT class defined in a .cpp file needs its
// generated code in the same unit.
KIVARA_REGISTER_TEST(AccountingReportDoppiaTest)
#include "tst_accountingreportdoppia.moc"
