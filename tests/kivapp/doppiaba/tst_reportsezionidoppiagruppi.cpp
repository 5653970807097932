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
#include "tests/kivapp/contbase/librocontabile.h"

#include <QTest>

#include <memory>

namespace {

constexpr int NcdOpzioni = 24000;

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
        report.reset(new ReportSezioniDoppiaGruppi(engine(), opzioni, NcdOpzioni));
    }

    ContDoppia* engine() const { return books.motore->GetContDoppia(); }

    void fill(const QList<Riga>& righe)
    {
        RigaList* lista = table.GetRigheMap(KDTabDati::ListaBase);
        lista->clear();
        for (const Riga& r : righe) {
            TipoRiga riga;
            riga.CampoDatiSet(4, r.sezione);
            riga.CampoDatiSet(1010, r.gruppo);
            riga.CampoDatiSet(1011, r.conto);
            riga.CampoDatiSet(1012, r.conto.isEmpty() ? r.gruppo : r.conto);
            riga.CampoDatiSet(1013, r.classe);
            riga.CampoDatiSet(1014, r.gr);
            riga.CampoDatiSet(1025, r.saldo);
            riga.CampoDatiSet(NcdOpzioni, r.opzioni);
            lista->AddRiga(riga, true);
        }
    }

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
        for (int i = report->GetStruttura().GetErrori().size(); i < tutti.size(); ++i) {
            const TipoMessaggio& m = tutti.at(i);
            out << QStringLiteral("%1|%2|%3|%4")
                       .arg(m.testo, m.valore)
                       .arg(m.nrRiga)
                       .arg(m.nrColonna);
        }
        return out;
    }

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

    ParametriReport* itemParams(const QString& codice)
    {
        IReportItem* item = report->GetRootItem().FiglioAtRiga(rowOf(codice));
        return item ? item->Parametri() : nullptr;
    }

    LibroContabile books;
    ReportBilancioPerGruppi_Parametri opzioni;
    KDTabDati table;
    std::unique_ptr<ReportSezioniDoppiaGruppi> report;
};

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
    if (ceInPassivi)
        righe << gruppo("02", "", utileCE) << ce;
    else
        righe << ce << gruppo("02", "", utileCE);
    return righe;
}

} // namespace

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
};

void ReportSezioniDoppiaGruppiTest::duplicateSections()
{
    Fixture f;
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

    for (const char* g : { "1", "2", "3", "4" })
        QCOMPARE(f.itemParams(QLatin1String(g))->LivelloGruppo().Value(), 1);
    QVERIFY(!f.itemParams("10")->LivelloGruppo().IsDefined());

    // Sections "2" and "4" print inverted, "1" and "3" as computed.
    QList<IReportItem*> sezioni;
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
    QString saldo = QStringLiteral("old");
    QVERIFY(f.read(chart()));
    // Two profit groups of the income statement, "02" above row 12's "03".
    QList<Riga> righe;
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
    QCOMPARE(ReportSezioniDoppiaGruppi::DescrizionePeriodo("Q1;;"), QStringLiteral("Q1;"));
    QCOMPARE(ReportSezioniDoppiaGruppi::DescrizionePeriodo("Q1"), QStringLiteral("Q1"));
    QCOMPARE(ReportSezioniDoppiaGruppi::DescrizionePeriodo(QString()), QString());
}

KIVARA_REGISTER_TEST(ReportSezioniDoppiaGruppiTest)

#include "tst_reportsezionidoppiagruppi.moc"
