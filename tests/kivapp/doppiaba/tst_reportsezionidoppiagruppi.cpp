/*
 * Checks the double-entry statement by groups, ReportSezioniDoppiaGruppi, at two depths. Fixture
 * fills a period table by hand and passes it straight to LeggiRighe, so a test can set exact rows
 * and balances and compare messages, item kinds and row parameters. Generated builds a seeded
 * random accounting file, recalculates it and runs the statement's real updates, so that printed
 * cells can be compared with the values in the computed table. In both, the options record is
 * built before the statement that uses it, and the accounting file outlives them both. Row numbers
 * in the expectations are positions in the row lists, so moving a row in a chart shifts them.
 */
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/reportbilanciopergruppi_parametri.h"
#include "kivapp/contbase/report/parametrireportsezionidoppia.h"
#include "kivapp/contbase/report/reportitemriga.h"
#include "kivapp/contbase/report/reportitemsezione.h"
#include "kivapp/contbase/report/reportitemtitolo.h"
#include "kivapp/contbase/statements/reportdatiserie.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/doppiaba/reportsezionidoppiagruppi.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/document/inode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablerownode.h"
#include "report/document/virtualnode.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"
#include "tests/kivapp/contbase/librocontabile.h"

#include <QDomDocument>
#include <QHash>
#include <QRandomGenerator>
#include <QTest>

#include <memory>

namespace {

// Column that carries the row options. The options record, the statement and the rows written by
// the tests must share this one number, or an option set on a row would not be found.
constexpr int NcdOpzioni = 24000;

// These texts are compared whole with the messages of the statement, so a change of wording there
// has to be repeated here.
const QString sezioneDoppia = QStringLiteral("This section already exists");
const QString senzaSezioni = QStringLiteral("The chart of accounts doesn't have any section");
const QString senzaDiffZero = QStringLiteral(
    "Chart of accounts doesn't have a group for Balance Sheet / Profit & Loss Statement");
const QString gruppoSenzaGr = QStringLiteral("Warning: Group without a Gr");
const QString diffUtile = QStringLiteral(
    "Profit from balance sheet and profit & loss statement (balance column) don't match");

// One row of a period table: section code, group, account, BClass, Gr,
// Balance and row options.
struct Riga
{
    // The helpers below fill these fields by position, so their order matters: a field added or
    // moved here shifts the values in each braced list.
    QString sezione;
    QString gruppo;
    QString conto;
    QString classe;
    QString gr;
    QString saldo;
    QString opzioni;
};

Riga sezione(const QString& codice, const QString& opzioni = QString())
{
    return { codice, {}, {}, {}, {}, {}, opzioni };
}

Riga conto(const QString& id, const QString& classe, const QString& gr)
{
    return { {}, {}, id, classe, gr, {}, {} };
}

Riga gruppo(const QString& codice, const QString& gr, const QString& saldo = QString(),
    const QString& opzioni = QString())
{
    // Gr names the group this one adds into. An empty Gr ends the chain, as in "00" of the
    // complete chart.
    return { {}, codice, {}, {}, gr, saldo, opzioni };
}

// A double-entry file, the statement's options and a period table the test
// fills; the statement reads the table as its update does.
struct Fixture
{
    Fixture()
        : opzioni(books.cartella.get(), NcdOpzioni)
        , table(books.cartella.get(), 151)
    {
        // The statement is created last because it needs the engine of the books and the options
        // record. Nothing is read yet; each test calls read() with its own rows.
        report.reset(new ReportSezioniDoppiaGruppi(engine(), opzioni, NcdOpzioni));
    }

    ContDoppia* engine() const { return books.motore->GetContDoppia(); }

    void fill(const QList<Riga>& righe)
    {
        // The list is emptied first, so one fixture can read several charts in turn and a row's
        // number is its index in the list passed in.
        RigaList* lista = table.GetRigheMap(KDTabDati::ListaBase);
        lista->clear();
        for (const Riga& r : righe) {
            TipoRiga riga;
            riga.CampoDatiSet(4, r.sezione);
            riga.CampoDatiSet(1010, r.gruppo);
            riga.CampoDatiSet(1011, r.conto);
            // The description falls back on the account id, or on the group code for a row without
            // an account, so a section row gets an empty one.
            riga.CampoDatiSet(1012, r.conto.isEmpty() ? r.gruppo : r.conto);
            riga.CampoDatiSet(1013, r.classe);
            riga.CampoDatiSet(1014, r.gr);
            riga.CampoDatiSet(1025, r.saldo);
            riga.CampoDatiSet(NcdOpzioni, r.opzioni);
            lista->AddRiga(riga, true);
        }
    }

    // Returns the verdict of LeggiRighe: true when the chart is accepted, false when either the
    // chart structure or the statement's own checks find an error.
    bool read(const QList<Riga>& righe)
    {
        fill(righe);
        return report->LeggiRighe(&table);
    }

    // The statement's own messages as "text|value|row|column".
    QStringList own() const
    {
        const QList<TipoMessaggio> tutti = report->GetErrori();
        QStringList out;
        // GetErrori lists the messages of the chart structure first and those of the statement
        // after them, so skipping as many entries as the structure has leaves the statement's own.
        // With 2 structure messages out of 3, only index 2 is returned.
        for (int i = report->GetStruttura().GetErrori().size(); i < tutti.size(); ++i) {
            const TipoMessaggio& m = tutti.at(i);
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(m.testo, m.valore)
                       .arg(m.nrRiga)
                       .arg(m.nrColonna);
        }
        return out;
    }

    // Looks only at group codes, column 1010, and gives -1 when the code is absent. A test that
    // expects row -1 in a message should therefore write -1 itself and not rely on a lookup that
    // failed.
    int rowOf(const QString& codice) const
    {
        for (int i = 0; i < table.GetNrRighe(); ++i) {
            QString valore;
            table.CampoDatiGet(i, 1010, valore);
            if (valore == codice)
                return i;
        }
        return -1;
    }

    // Returns null when no item of the tree stands at the group's row. The parameters belong to
    // the item, so the pointer must not be kept across another read(), which builds the tree for
    // the new rows.
    ParametriReport* itemParams(const QString& codice)
    {
        IReportItem* item = report->GetRootItem().FiglioAtRiga(rowOf(codice));
        return item ? item->Parametri() : nullptr;
    }

    // Members are built in this order and destroyed in reverse: the options and the table take the
    // folder from the books, and the statement works on the options, so the books must stay first
    // and the statement last.
    LibroContabile books;
    ReportBilancioPerGruppi_Parametri opzioni;
    KDTabDati table;
    std::unique_ptr<ReportSezioniDoppiaGruppi> report;
};

// Must give the same layout as own(), since the two are compared as plain strings. An empty value
// leaves two bars together, as in "text||-1|4" for row -1 and column 4.
QString msg(const QString& testo, const QString& valore, int riga, int colonna)
{
    return QStringLiteral("%1|%2|%3|%4").arg(testo, valore).arg(riga).arg(colonna);
}

// A complete chart: assets and liabilities add into "01" (profit of the
// balance sheet), expenses and revenues into "02" (profit of the income
// statement), both into "00", which must be zero.
QList<Riga> chart(const QString& zero = QString(), const QString& utileBilancio = QString(),
    const QString& utileCE = QString())
{
    // Tests address these rows by index: 2 is account "1000", 4, 8, 12 and 15 are the groups "1"
    // to "4", 9 is "01", 16 is "02" and 17 is "00". Insert a row here and those indexes must
    // follow.
    return { sezione("*"), sezione("1"), conto("1000", "1", "10"), gruppo("10", "1"),
        gruppo("1", "01"), sezione("2"), conto("2000", "2", "20"), gruppo("20", "2"),
        gruppo("2", "01"), gruppo("01", "00", utileBilancio), sezione("3"), conto("3000", "3", "3"),
        gruppo("3", "02"), sezione("4"), conto("4000", "4", "4"), gruppo("4", "02"),
        gruppo("02", "00", utileCE), gruppo("00", "", zero) };
}

// The balance sheet and the income statement end in "01" and "02" of
// their own: there is no zero-difference group. With ceInPassivi the
// income-statement profit group stands in the liabilities section.
QList<Riga> chartWithoutZero(const QString& utileBilancio, const QString& utileCE, bool ceInPassivi)
{
    QList<Riga> righe { sezione("1"), conto("1000", "1", "1"), gruppo("1", "01"), sezione("2"),
        conto("2000", "2", "2"), gruppo("2", "01"), gruppo("01", "", utileBilancio) };
    const QList<Riga> ce { sezione("3"), conto("3000", "3", "3"), gruppo("3", "02"), sezione("4"),
        conto("4000", "4", "4"), gruppo("4", "02") };
    // Group "01" is row 6. With ceInPassivi "02" becomes row 7, still under section "2"; otherwise
    // it comes last, at row 13, under section "4". Only the position changes, the accounts and
    // totals are the same.
    if (ceInPassivi)
        righe << gruppo("02", "", utileCE) << ce;
    else
        righe << ce << gruppo("02", "", utileCE);
    return righe;
}

// A generated double-entry file over 2026: a title, sections "1" to "4",
// each with random groups of random accounts; assets and liabilities add
// into "01" (closing section "2"), expenses and revenues into "02", both
// into "00" (closing section "4"); random transactions over the year. The
// statement runs by quarters, as the report creator drives it.
struct Generated
{
    explicit Generated(quint32 seed)
        : opzioni(books.cartella.get(), NcdOpzioni)
    {
        books.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
        books.motore->datiBaseConta.DataFine = QStringLiteral("20261231");
        // A fixed seed gives the same chart and the same transactions at each run, so a failing
        // case can be repeated. The order of the calls to the generator is part of that: an extra
        // draw changes everything after it.
        QRandomGenerator rng(seed);
        books.conto({ { 4, "*" }, { 1012, "Statement" } });
        for (int classe = 1; classe <= 4; ++classe) {
            const QString c = QString::number(classe);
            books.conto({ { 4, c }, { 1012, "Section " + c } });
            // bounded(3) gives 0 to 2, so each section has one to three groups and each group one
            // to three accounts. There are thus at least four accounts, which the choice of two
            // different ones further down needs.
            const int gruppi = 1 + int(rng.bounded(3));
            for (int g = 0; g < gruppi; ++g) {
                const QString codice = c + QString::number(g);
                const int n = 1 + int(rng.bounded(3));
                for (int k = 0; k < n; ++k) {
                    // The id joins class, group and counter, one digit each, and a final zero:
                    // class 2, group 1, counter 0 gives "2100". As each part is a single digit, no
                    // two accounts can get the same id.
                    const QString id = codice + QString::number(k) + "0";
                    conti << id;
                    books.conto(
                        { { 1011, id }, { 1012, "Account " + id }, { 1013, c }, { 1014, codice } });
                }
                books.conto({ { 1010, codice }, { 1012, "Group " + codice }, { 1014, c } });
            }
            books.conto({ { 1010, c }, { 1012, "Total " + c },
                { 1014, classe <= 2 ? QStringLiteral("01") : QStringLiteral("02") } });
            // The balance-sheet result is added while section "2" is still the open one, so "01"
            // stands under it, just as "02" and "00" end up under section "4".
            if (classe == 2)
                books.conto({ { 1010, "01" }, { 1012, "Result" }, { 1014, "00" } });
        }
        books.conto({ { 1010, "02" }, { 1012, "Result" }, { 1014, "00" } });
        books.conto({ { 1010, "00" }, { 1012, "Difference" } });
        for (int i = 0; i < 80; ++i) {
            const int dare = int(rng.bounded(conti.size()));
            // The shift runs from 1 to size - 1, so the credit account is never the debit account.
            // With 4 accounts, debit 3 and a shift of 3, the credit is (3 + 3) % 4 = 2.
            const int avere = (dare + 1 + int(rng.bounded(conti.size() - 1))) % conti.size();
            // Days stop at 28, so each month gives a valid date, February included. Month and day
            // are padded to two digits: month 3 and day 5 become "20260305".
            const QString data = QStringLiteral("2026%1%2")
                                     .arg(1 + rng.bounded(12), 2, 10, QLatin1Char('0'))
                                     .arg(1 + rng.bounded(28), 2, 10, QLatin1Char('0'));
            // The upper bound is excluded, so amounts go from 0.01 to 4999.99 and a zero
            // transaction cannot occur.
            const QString importo = QString::number(rng.bounded(1, 500000) / 100.0, 'f', 2);
            books.mov({ { 1010, data }, { 1350, conti.at(dare) }, { 1351, conti.at(avere) },
                { 1352, importo } });
        }
        // Balances are recalculated once, after the chart and all the transactions are in place
        // and before the statement is created.
        books.motore->RicalcolaTutto();
        opzioni.paramContiPeriodo.tipoSuddivisione = 1;
        opzioni.paramContiPeriodo.contiPeriodiNrMesi = 3;
        report.reset(
            new ReportSezioniDoppiaGruppi(books.motore->GetContDoppia(), opzioni, NcdOpzioni));
    }

    // As the report dialog does before each update.
    bool update()
    {
        // The update computes the series only while this flag is false and refuses when it finds
        // it set, so without this line a second update would return false and keep the old
        // figures.
        report->GetCalcolaSerie().calculated = false;
        return report->AggiornaDatiReport_Normale();
    }

    // Null until a first update has created the table; row(), sectionOf() and direct writes to the
    // table need that update before them.
    KDTabDati* table() { return report->GetCalcolaSerie().GetCalcolaSerie().GetTabConti(); }

    // The row of an account or group code in the period table.
    int row(const QString& section)
    {
        // The prefix chooses the column to search and the rest is the code: "CONTO_1000" looks for
        // "1000" among the accounts, "GRUPPO_01" for "01" among the groups. An unknown code gives
        // -1.
        const bool conto = section.startsWith("CONTO_");
        const QString id = section.mid(section.indexOf('_') + 1);
        for (int i = 0; i < table()->GetNrRighe(); ++i) {
            QString v;
            table()->CampoDatiGet(i, conto ? 1011 : 1010, v);
            if (v == id)
                return i;
        }
        return -1;
    }

    // The section code each row stands under in the layout.
    QString sectionOf(int riga)
    {
        QString codice;
        // Walks down from the top and keeps the last section code seen, the given row included,
        // because a section row is followed by rows whose own section field is empty.
        for (int i = 0; i <= riga; ++i) {
            QString s;
            table()->CampoDatiGet(i, 4, s);
            if (!s.isEmpty())
                codice = s;
        }
        return codice;
    }

    JournalBooks books;
    ReportBilancioPerGruppi_Parametri opzioni;
    std::unique_ptr<ReportSezioniDoppiaGruppi> report;
    QStringList conti;
};

// A missing attribute reads as an empty string, so callers can compare or test a prefix without
// checking for null first.
QString attr(const Report::INode* node, const QString& name)
{
    const QString* v = node->GetAttribute(name);
    return v ? *v : QString();
}

// Every row of an account or group printed anywhere in the document.
void printedRows(const Report::INode* node, QList<const Report::INode*>& out)
{
    // Depth first, each node before its children, so the rows come out in document order. The
    // search goes on below a row that matched, and the list is only added to, never cleared.
    const QString section = attr(node, Report::INode::ATTR_TEST_SECTION());
    if (section.startsWith("CONTO_") || section.startsWith("GRUPPO_"))
        out << node;
    for (const Report::INode* child : node->GetChilds())
        printedRows(child, out);
}

QString xmlText(const QDomNode& node)
{
    // A node cannot be turned into text on its own here, so a deep copy is put in a temporary
    // document. The copy leaves the caller's node in its own document.
    QDomDocument doc;
    doc.appendChild(doc.importNode(node, true));
    return doc.toString();
}

} // namespace

// Qt Test runs each private slot as a test; a slot whose name ends in "_data" is no test but
// supplies the rows that the slot of the same name fetches.
class ReportSezioniDoppiaGruppiTest : public QObject
{
    Q_OBJECT

private slots:
    void duplicateSections();
    void sectionsMissing();
    void zeroDifferenceGroup_data();
    void zeroDifferenceGroup();
    void profitGroups();
    void profitGroupWithoutGr();
    void noProfitGroupOfTheIncomeStatement();
    void specialGroupsGetDefaults();
    void levelOneRowsFollowTheChartRead();
    void itemsByDisplayKind();
    void errorsCarryTheDocument();
    void profitOfTheIncomeStatement();
    void periodDescription();
    void everyAmountIsItsSeriesValue_data();
    void everyAmountIsItsSeriesValue();
    void updateRefusedKeepsTheStatement();
    void externalLayout();
};

void ReportSezioniDoppiaGruppiTest::duplicateSections()
{
    Fixture f;
    // Section "2" opens at rows 0 and 4 and section "3" at rows 2 and 6, so two kinds are doubled
    // at once and the test can tell which one is reported.
    QVERIFY(!f.read({ sezione("2"), conto("2000", "2", "2"), sezione("3"), conto("3000", "3", "3"),
        sezione("2"), conto("2100", "2", "2"), sezione("3"), sezione("1") }));
    // Only the first kind with two sections is reported, each of its rows:
    // the second "3" is not.
    QCOMPARE(f.own().mid(0, 2),
        QStringList({ msg(sezioneDoppia, "2", 0, 4), msg(sezioneDoppia, "2", 4, 4) }));
    QVERIFY(!f.own().filter(QStringLiteral("|3|")).filter(sezioneDoppia).size());
    QVERIFY(f.report->Errori());
}

void ReportSezioniDoppiaGruppiTest::sectionsMissing()
{
    Fixture f;
    // Group "x" stands before any section. The item opened to hold it has no row of its own, hence
    // the expected row -1; without that leading row the message points at row 0.
    QVERIFY(!f.read({ gruppo("x", ""), sezione("01"), conto("1000", "1", "1"), sezione("02"),
        sezione("03"), sezione("04") }));
    // The first item is the section the reader opens for the leading row.
    QVERIFY(f.own().contains(msg(senzaSezioni, QString(), -1, 4)));

    QVERIFY(!f.read(
        { sezione("01"), conto("1000", "1", "1"), sezione("02"), sezione("03"), sezione("04") }));
    QVERIFY(f.own().contains(msg(senzaSezioni, QString(), 0, 4)));

    // An empty table: no tree, the message stands at row -1.
    QVERIFY(!f.read({}));
    QCOMPARE(f.report->GetRootItem().NrFigli(), 0);
    QVERIFY(f.own().contains(msg(senzaSezioni, QString(), -1, 4)));

    // A complete chart read by the same fixture leaves no message of the earlier failures, so the
    // messages start afresh at each read. A null table is accepted too.
    QVERIFY(f.read(chart()));
    QCOMPARE(f.own(), QStringList());
    QVERIFY(f.report->LeggiRighe(nullptr));
}

void ReportSezioniDoppiaGruppiTest::zeroDifferenceGroup_data()
{
    QTest::addColumn<QString>("saldo");
    QTest::addColumn<bool>("errore");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("0.00") << QStringLiteral("0.00") << false;
    QTest::newRow("0.01") << QStringLiteral("0.01") << true;
    QTest::newRow("-0.01") << QStringLiteral("-0.01") << true;
}

void ReportSezioniDoppiaGruppiTest::zeroDifferenceGroup()
{
    QFETCH(QString, saldo);
    QFETCH(bool, errore);
    Fixture f;
    // Profits that differ do not count while there is a zero-difference group.
    QCOMPARE(f.read(chart(saldo, "10.00", "10.00")), !errore);
    // Here "00" is row 17. An empty balance counts as zero, and one cent of either sign is enough
    // for the message, which points at this row and at the balance column.
    const int zero = f.rowOf("00");
    QCOMPARE(f.report->GetStruttura().GetGruppoDiffZero(), QList<int> { zero });
    QCOMPARE(
        f.own(), errore ? QStringList { msg(diffUtile, QString(), zero, 1025) } : QStringList());
}

void ReportSezioniDoppiaGruppiTest::profitGroups()
{
    Fixture f;
    // Without a zero-difference group the chart itself counts as an error.
    QVERIFY(!f.read(chartWithoutZero("1500.00", "-1500.00", false)));
    QVERIFY(f.report->GetStruttura().GetGruppoDiffZero().isEmpty());
    QCOMPARE(f.own(), QStringList());

    QVERIFY(!f.read(chartWithoutZero("1500.00", "1500.00", false)));
    // The income-statement group is outside any "2" section: no Gr warning.
    QCOMPARE(f.own(), QStringList { msg(diffUtile, QString(), f.rowOf("01"), 1025) });
}

void ReportSezioniDoppiaGruppiTest::profitGroupWithoutGr()
{
    Fixture f;
    // With "02" under the liabilities section the missing Gr is reported as well, after the
    // difference: first row 6 in the balance column, then row 7 in the Gr column.
    QVERIFY(!f.read(chartWithoutZero("1500.00", "1500.00", true)));
    QCOMPARE(f.own(),
        QStringList({ msg(diffUtile, QString(), f.rowOf("01"), 1025),
            msg(gruppoSenzaGr, "02", f.rowOf("02"), 1014) }));

    // Profits that agree need no Gr.
    f.read(chartWithoutZero("1500.00", "-1500.00", true));
    QCOMPARE(f.own(), QStringList());
}

void ReportSezioniDoppiaGruppiTest::noProfitGroupOfTheIncomeStatement()
{
    Fixture f;
    QVERIFY(!f.read({ sezione("1"), conto("1000", "1", "1"), gruppo("1", "01"), sezione("2"),
        conto("2000", "2", "2"), gruppo("2", "01"), gruppo("01", "", "5.00") }));
    // There is no income-statement group to point at, so the message carries row -1 and only the
    // column.
    QCOMPARE(f.own(), QStringList { msg(senzaDiffZero, QString(), -1, 1025) });
}

void ReportSezioniDoppiaGruppiTest::specialGroupsGetDefaults()
{
    Fixture f;
    QList<Riga> righe = chart();
    // The user's option on the row wins over the statement's default.
    righe[16].opzioni = QStringLiteral("LNINVERT");
    QVERIFY(f.read(righe));

    ParametriReport* zero = f.itemParams("00");
    QVERIFY(zero);
    QCOMPARE(zero->Gruppo().Value(), 3);
    QVERIFY(zero->EscludiRiga().Value());
    QCOMPARE(zero->GetVariabile(), QString());

    ParametriReport* ce = f.itemParams("02");
    QCOMPARE(ce->Gruppo().Value(), 2);
    QVERIFY(ce->InvertiRiga().IsDefined());
    QVERIFY(!ce->InvertiRiga().Value());
    QVERIFY(ce->Default()->InvertiRiga().Value());

    ParametriReport* bilancio = f.itemParams("01");
    QCOMPARE(bilancio->Gruppo().Value(), 1);
    QVERIFY(!bilancio->InvertiRiga().Value());
    QVERIFY(!bilancio->LivelloGruppo().IsDefined());

    // Level one goes to the groups that add directly into "01" or "02". Group "10", one step
    // further down, and the profit group "01" itself have no level defined.
    for (const char* g : { "1", "2", "3", "4" })
        QCOMPARE(f.itemParams(QLatin1String(g))->LivelloGruppo().Value(), 1);
    QVERIFY(!f.itemParams("10")->LivelloGruppo().IsDefined());

    // Sections "2" and "4" print inverted, "1" and "3" as computed.
    QList<IReportItem*> sezioni;
    // The chart has one section for each of these kinds, and a new list is used for each search,
    // so the size check counts the matches of that kind alone.
    for (int tipo = 7; tipo <= 10; ++tipo) {
        QList<IReportItem*> lista;
        f.report->TrovaSezioniPerTipo(&f.report->GetRootItem(), tipo, lista);
        QCOMPARE(lista.size(), 1);
        QCOMPARE(lista.first()->Parametri()->InvertiSezione(), tipo == 8 || tipo == 10);
        QCOMPARE(lista.first()->Parametri()->GetVariabile(), QString());
    }
}

void ReportSezioniDoppiaGruppiTest::levelOneRowsFollowTheChartRead()
{
    Fixture f;
    QVERIFY(f.read(chart()));
    const QSet<int> primo { f.rowOf("1"), f.rowOf("2"), f.rowOf("3"), f.rowOf("4") };
    QCOMPARE(f.report->GetRigheLivelloUno(), primo);

    // Another chart in the same table: rows of the first do not stay.
    QList<Riga> righe = chart();
    // Two rows in front move group "1" from row 4 to 6, "2" from 8 to 10, "3" from 12 to 14 and
    // "4" from 15 to 17. A set that was not rebuilt would still hold 4, 8, 12 and 15.
    righe.prepend(gruppo("x", ""));
    righe.prepend(gruppo("y", ""));
    f.read(righe);
    const QSet<int> secondo { f.rowOf("1"), f.rowOf("2"), f.rowOf("3"), f.rowOf("4") };
    QCOMPARE(f.report->GetRigheLivelloUno(), secondo);
    QCOMPARE(f.itemParams("1")->LivelloGruppo().Value(), 1);
}

void ReportSezioniDoppiaGruppiTest::itemsByDisplayKind()
{
    Fixture f;
    // Rows 0, 1, 3, 5, 6 and 7 are sections, rows 2 and 4 accounts; the lookups below use these
    // numbers. The last section is written "04" to show that it is treated as "4": it prints
    // inverted and shares the data source of "3".
    f.read({ sezione("*"), sezione("1", "VHEADER"), conto("1000", "1", "1"), sezione("2", "VNOTES"),
        conto("2000", "2", "2"), sezione("#"), sezione("3"), sezione("04") });
    ReportItemBase& root = f.report->GetRootItem();
    IReportItem* titolo = root.Figlio(0);
    QVERIFY(dynamic_cast<ReportItemTitolo*>(titolo));
    IReportItem* header = root.FiglioAtRiga(1);
    IReportItem* note = root.FiglioAtRiga(3);
    IReportItem* notes = root.FiglioAtRiga(5);
    IReportItem* ce = root.FiglioAtRiga(6);
    IReportItem* ricavi = root.FiglioAtRiga(7);
    QVERIFY(header && note && notes && ce && ricavi);
    // A "1" row forced to the header kind is a plain row of its parent.
    QVERIFY(dynamic_cast<ReportItemRiga*>(header));
    QCOMPARE(header->GetReportDati(), titolo->GetReportDati());
    // A "2" section forced to notes prints with the notes data source,
    // inverted.
    QVERIFY(dynamic_cast<ReportItemSezione*>(note));
    QVERIFY(dynamic_cast<ReportDatiSerieNote*>(note->GetReportDati()));
    QVERIFY(note->Parametri()->InvertiSezione());
    QVERIFY(dynamic_cast<ReportDatiSerieNote*>(notes->GetReportDati()));
    QVERIFY(!notes->Parametri()->InvertiSezione());
    auto* datiCE = dynamic_cast<ReportDatiSerie*>(ce->GetReportDati());
    // Both casts are needed: the first shows that a series data source is used, the second that it
    // is not the one of the notes.
    QVERIFY(datiCE && !dynamic_cast<ReportDatiSerieNote*>(datiCE));
    QCOMPARE(ricavi->GetReportDati(), ce->GetReportDati());
    QVERIFY(ricavi->Parametri()->InvertiSezione());
    QVERIFY(!ce->Parametri()->InvertiSezione());
}

void ReportSezioniDoppiaGruppiTest::errorsCarryTheDocument()
{
    Fixture f;
    // An account without a Gr is the chart structure's message.
    QList<Riga> righe = chart();
    righe[2].gr.clear();
    f.read(righe);
    const QList<TipoMessaggio> errori = f.report->GetErrori();
    // The loop below would pass on an empty list, so it is first made certain that there is a
    // message to look at.
    QVERIFY(!f.report->GetStruttura().GetErrori().isEmpty());
    QVERIFY(f.report->Errori());
    for (const TipoMessaggio& m : errori) {
        QCOMPARE(m.cartella, f.books.cartella.get());
        QCOMPARE(m.dataUnit, static_cast<KivDataUnit*>(f.books.motore->tabConti));
        QCOMPARE(m.level, TipoMessaggio::Info);
    }
}

void ReportSezioniDoppiaGruppiTest::profitOfTheIncomeStatement()
{
    Fixture f;
    // Starts with a text that is no amount, so the final check shows that a failed search empties
    // the string and does not just leave it alone.
    QString saldo = QStringLiteral("old");
    QVERIFY(f.read(chart()));
    // Two profit groups of the income statement, "02" above row 12's "03".
    QList<Riga> righe;
    // Blank rows fill the gaps so that the two groups stand exactly at 12 and 40. "02" adds into
    // "03", and the structure lists them as 40, 12; the profit returned is that of row 12,
    // -700.00, not the -650.00 of row 40.
    for (int i = 0; i <= 40; ++i)
        righe << Riga();
    righe[0] = sezione("3");
    righe[1] = conto("3000", "3", "02");
    righe[2] = conto("4000", "4", "02");
    righe[12] = gruppo("03", "", "-700.00");
    righe[40] = gruppo("02", "03", "-650.00");
    f.read(righe);
    QCOMPARE(f.report->GetStruttura().GetGruppoUtileCE(), QList<int>({ 40, 12 }));
    QVERIFY(f.report->GetUtileCE(saldo));
    QCOMPARE(saldo, QStringLiteral("-700.00"));

    f.read({ sezione("1"), conto("1000", "1", "1"), gruppo("1", "") });
    QVERIFY(!f.report->GetUtileCE(saldo));
    QCOMPARE(saldo, QString());
}

void ReportSezioniDoppiaGruppiTest::periodDescription()
{
    QCOMPARE(ReportSezioniDoppiaGruppi::DescrizionePeriodo("2026 Q1;"), QStringLiteral("2026 Q1"));
    // Only one final ";" is taken off: "Q1;;" keeps its first one, and a text without any is
    // returned as it is.
    QCOMPARE(ReportSezioniDoppiaGruppi::DescrizionePeriodo("Q1;;"), QStringLiteral("Q1;"));
    QCOMPARE(ReportSezioniDoppiaGruppi::DescrizionePeriodo("Q1"), QStringLiteral("Q1"));
    QCOMPARE(ReportSezioniDoppiaGruppi::DescrizionePeriodo(QString()), QString());
}

void ReportSezioniDoppiaGruppiTest::everyAmountIsItsSeriesValue_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : { 1u, 7u, 42u })
        QTest::newRow(qPrintable(QString::number(seed))) << seed;
}

void ReportSezioniDoppiaGruppiTest::everyAmountIsItsSeriesValue()
{
    QFETCH(quint32, seed);
    Generated g(seed);
    // The first update is there to create the table on which the option can be written. The option
    // is then read into the options record, and a second update applies it.
    QVERIFY(g.update());
    // A row option written on the period table reaches the statement
    // through the options record: the first account prints inverted.
    const QString invertito = g.conti.first();
    const int rigaInvertita = g.row("CONTO_" + invertito);
    QVERIFY(rigaInvertita >= 0);
    g.table()
        ->GetRigheMap(KDTabDati::ListaBase)
        ->CampoDatiSet(rigaInvertita, NcdOpzioni, QStringLiteral("LINVERT"));
    g.opzioni.LeggiParametriRiga(g.table());
    QVERIFY(g.update());
    QVERIFY2(!g.report->Errori(), qPrintable(g.report->GetErrori().value(0).testo));
    // After the update the option lives in the options record only: the table's own column for it
    // is no longer in use.
    QVERIFY(!g.table()->GetRigheMap(KDTabDati::ListaBase)->IsCampoDatiUsed(NcdOpzioni));

    Report::DocumentNode documento;
    Report::CssStyleSheet stile;
    g.opzioni.conIntestazionePeriodo = true;
    QVERIFY(g.report->Stampa(documento, stile));
    QVERIFY(documento.GetClasses().contains("by-period"));
    // The period line of the page header is the computed period, without
    // the table's trailing ";".
    QString periodo;
    for (const Report::INode* p : documento.GetHeader()->GetChilds())
        if (attr(p, Report::INode::ATTR_TEST_NODE()) == "page_header4_period")
            periodo = p->GetText();
    QVERIFY(!periodo.isEmpty() && !periodo.endsWith(';'));
    QCOMPARE(periodo, g.report->GetDescrizionePeriodo());
    QList<const Report::INode*> righe;
    printedRows(&documento, righe);

    CalcolaSeriePeriodi& calcolo = g.report->GetCalcolaSerie().GetCalcolaSerie();
    // Balance-sheet sections print balances, income-statement ones movements.
    QHash<QString, ColonnaReport> colonne[2];
    const QList<ColonnaReport>* liste[2]
        = { &calcolo.colonneBilancio, &calcolo.colonneProfittiPerdite };
    for (int i = 0; i < 2; ++i)
        for (const ColonnaReport& c : *liste[i])
            colonne[i].insert(c.idColonna + '_' + QString::number(c.idSerie), c);
    // Formats as the statement's data sources do.
    ReportDatiSerie formato(g.books.motore, g.opzioni.parametriStile, g.opzioni.paramContiPeriodo);

    int celle = 0;
    QSet<int> stampate;
    for (const Report::INode* r : righe) {
        const QString section = attr(r, Report::INode::ATTR_TEST_SECTION());
        const int riga = g.row(section);
        QVERIFY2(riga >= 0, qPrintable(section));
        stampate.insert(riga);
        QString gruppo;
        g.table()->CampoDatiGet(riga, 1010, gruppo);
        QVERIFY2(gruppo != "00", "the zero-difference group is not printed");
        const QString sezione = g.sectionOf(riga);
        bool inverti = sezione == "2" || sezione == "4";
        // "01" closes section "2" but prints as computed, so the inversion of its section is
        // undone. "02" and the account with LINVERT, which is in section "1", are inverted
        // whatever their section says.
        if (gruppo == "01")
            inverti = false;
        if (gruppo == "02" || riga == rigaInvertita)
            inverti = true;
        int serie = 0;
        QStringList valori;
        for (const Report::INode* cella : r->GetChilds()) {
            const QString id = attr(cella, Report::INode::ATTR_TEST_NODE());
            if (!id.startsWith("ACTUAL_"))
                continue;
            // The comparison picks the list: false is 0, the balance columns, and true is 1, the
            // movement columns used under sections "3" and "4".
            const QHash<QString, ColonnaReport>& lista = colonne[sezione == "3" || sezione == "4"];
            QVERIFY2(lista.contains(id), qPrintable(id));
            QString valore;
            g.table()->CampoDatiGet(riga, lista.value(id).ncd, valore);
            // The value is kept before any inversion, because the profit check further down
            // applies the sign of "02" on its own.
            valori << valore;
            if (inverti)
                valore = CStringNumero::ImportoInvertiSegno(valore);
            // StampaImporto needs a row to print into. A throwaway row gives the expected text,
            // formatted in the same style, without touching the document under test.
            Report::TableRowNode scratch;
            QCOMPARE(cella->GetText(), formato.StampaImporto(scratch, valore)->GetText());
            ++serie;
            ++celle;
        }
        // Four quarters and their total.
        QCOMPARE(serie, 5);
        if (gruppo == "01" || gruppo == "02") {
            // The profit rows are named by the signs they print.
            bool positivi = true;
            bool negativi = true;
            for (const QString& v : valori) {
                // The sign as printed: "02" is turned round, so -100.00 counts as a gain. Zero
                // fits both cases, so -100.00, 0, -50.00, -20.00 and -170.00 give "Profit", and so
                // does a row of zeros. In "01", 100.00 with -30.00 gives "Profit and Loss".
                const int segno = CStringNumero::ImportoGetSign(v) * (gruppo == "02" ? -1 : 1);
                positivi = positivi && segno >= 0;
                negativi = negativi && segno <= 0;
            }
            const QString atteso = positivi ? "Profit" : negativi ? "Loss" : "Profit and Loss";
            QString descrizione;
            for (const Report::INode* cella : r->GetChilds())
                if (attr(cella, Report::INode::ATTR_TEST_NODE()) == "VIRTUAL_DESCRIPTION")
                    descrizione = cella->GetText();
            QCOMPARE(descrizione, atteso);
        }
    }
    QVERIFY(celle > 0);
    // Every account that moved is printed.
    for (const QString& id : g.conti) {
        const int riga = g.row("CONTO_" + id);
        QString saldo;
        g.table()->CampoDatiGet(riga, 1025, saldo);
        // An account without a balance may be left out of the print, so only those with one are
        // required.
        if (!saldo.isEmpty())
            QVERIFY2(stampate.contains(riga), qPrintable(id));
    }
    QVERIFY(stampate.contains(g.row("GRUPPO_01")));
    QVERIFY(stampate.contains(g.row("GRUPPO_02")));

    // The options record survives a round trip through its XML.
    const QString xml = xmlText(g.opzioni.ToXml());
    // A fresh record with the same folder and option column reads the XML and writes it again. The
    // last check makes sure that the row option is part of the text compared.
    ReportBilancioPerGruppi_Parametri letti(g.books.cartella.get(), NcdOpzioni);
    letti.FromXml(g.opzioni.ToXml());
    QCOMPARE(xmlText(letti.ToXml()), xml);
    QVERIFY(xml.contains("LINVERT"));
}

void ReportSezioniDoppiaGruppiTest::updateRefusedKeepsTheStatement()
{
    Generated g(3);
    QVERIFY(g.update());
    const int figli = g.report->GetRootItem().NrFigli();
    // The address of the first item is kept to be compared later: the same pointer after a refused
    // update shows that the tree was not built again.
    const IReportItem* primo = g.report->GetRootItem().Figlio(0);
    const QString periodo = g.report->GetDescrizionePeriodo();
    QVERIFY(figli > 0);
    QVERIFY(!periodo.isEmpty());
    QCOMPARE(periodo, ReportSezioniDoppiaGruppi::DescrizionePeriodo(g.table()->GetAttribute(17)));
    // Without the dialog's mark the series are not computed again.
    QVERIFY(!g.report->AggiornaDatiReport_Normale());
    QCOMPARE(g.report->GetRootItem().Figlio(0), primo);
    QCOMPARE(g.report->GetDescrizionePeriodo(), periodo);
    QVERIFY(!g.report->ParamReportPresenti());
    g.table()->GetRigheMap(KDTabDati::ListaBase)->CampoDatiSet(2, NcdOpzioni, "XL");
    QVERIFY(g.report->ParamReportPresenti());

    // Rows grouped by class: accounts take their BClass as Gr, every other
    // row is emptied.
    RigaList righe;
    for (const QList<QPair<int, QString>>& campi :
        { QList<QPair<int, QString>> { { 1011, "1000" }, { 1013, "2" }, { 1014, "10" } },
            { { 1010, "10" }, { 1014, "1" } }, { { 1011, ".C1" }, { 1013, "3" } } }) {
        TipoRiga r;
        for (const auto& c : campi)
            r.CampoDatiSet(c.first, c.second);
        righe.AddRiga(r, true);
    }
    // In row 0 the Gr "10" is replaced by the class "2" and the account id stays. Row 2 has a
    // class as well, but its code begins with a dot, and it is emptied like the group in row 1.
    g.report->PreprocessRighe_PreparaGruppiPerClassi(righe);
    QCOMPARE(righe.at(0)->CampoDatiGetString(1014), QStringLiteral("2"));
    QCOMPARE(righe.at(0)->CampoDatiGetString(1011), QStringLiteral("1000"));
    QVERIFY(righe.at(1)->IsRigaVuota());
    QVERIFY(righe.at(2)->IsRigaVuota());

    // The external layout is not asked for: nothing changes.
    g.report->AggiornaDatiReport_Esterno();
    QCOMPARE(g.report->GetRootItem().Figlio(0), primo);
}

void ReportSezioniDoppiaGruppiTest::externalLayout()
{
    Generated g(5);
    g.opzioni.usaReportContabile = true;
    g.opzioni.tipoReportContabile = 0;
    // No normal update has run, so the table does not exist yet and the external update has to
    // create it.
    QVERIFY(!g.table());
    g.report->AggiornaDatiReport_Esterno();
    KDTabDati* tabella = g.table();
    QVERIFY(tabella);
    QCOMPARE(tabella->GetIdTabellaOrigine(), 100);
    QCOMPARE(tabella->GetOrdineVisualizzazione(), 98);
    QCOMPARE(tabella->GetName(), QStringLiteral("Report"));
    QVERIFY(tabella->GetNrRighe() > 0);
    QVERIFY(!tabella->GetRigheMap(KDTabDati::ListaBase)->IsCampoDatiUsed(1019));
    QVERIFY(g.report->GetRootItem().NrFigli() > 0);
    // The layout decides: every row is shown, nothing is checked.
    const ParametriReport* radice = g.report->GetRootItem().Parametri();
    QVERIFY(radice->IncludiContiSaldoZero().Value());
    QVERIFY(radice->IncludiGruppiSaldoZero().Value());
    QVERIFY(radice->IncludiContiConMovimenti().Value());
    QVERIFY(g.report->GetRigheLivelloUno().isEmpty());
    for (const TipoMessaggio& m : g.report->GetErrori())
        QVERIFY(m.testo != senzaSezioni && m.testo != senzaDiffZero && m.testo != diffUtile);
    // The statement's own columns, computed by the accounting report, print.
    const CalcolaSeriePeriodi& calcolo = g.report->GetCalcolaSerie().GetCalcolaSerie();
    int actual = 0;
    for (const ColonnaReport& c : calcolo.colonneBilancio + calcolo.colonneProfittiPerdite)
        actual += c.idColonna == "ACTUAL" && c.ncd >= CalcolaSeriePeriodi::PRIMA_COLONNA_SERIE;
    QCOMPARE(actual, 10);
    Report::DocumentNode documento;
    Report::CssStyleSheet stile;
    QVERIFY(g.report->Stampa(documento, stile));
    QList<const Report::INode*> righe;
    printedRows(&documento, righe);
    QVERIFY(!righe.isEmpty());

    // A second update copies into the table it has.
    g.report->AggiornaDatiReport_Esterno();
    // The table object is the same one as before, so a pointer taken after the first update still
    // points at the current table.
    QCOMPARE(g.table(), tabella);
}

// The class has Q_OBJECT and is defined in a .cpp, so the generated moc code has to be included
// below it, where the full class is already known.
KIVARA_REGISTER_TEST(ReportSezioniDoppiaGruppiTest)

#include "tst_reportsezionidoppiagruppi.moc"
