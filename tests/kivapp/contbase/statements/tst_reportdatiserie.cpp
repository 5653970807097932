/*
 * Prints rows of an in-memory result table through ReportDatiSerie and compares the report nodes
 * that come back: amount and percentage cells, body rows, header tables, and the yes/no answers
 * about a row's amounts and signs. Each test builds its own Fixture, which ties books, style
 * settings, a three-column table and the data source together. Rows are added with row(), columns
 * are described with column() and handed over by SetListaColonne, and the printed cells are read
 * back as "text|classes" strings. Number separators come from the global CStart::setupInt, which
 * the fixture replaces for as long as it lives.
 */
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/parametri/crealistaserie_parametri.h"
#include "kivapp/contbase/report/datistilereport.h"
#include "kivapp/contbase/report/parametrireport.h"
#include "kivapp/contbase/report/reportitembase.h"
#include "kivapp/contbase/report/reportitemriga.h"
#include "kivapp/contbase/statements/reportdatiserie.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablecolumnnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/document/virtualnode.h"
#include "system/cstart.h"
#include "system/setupinternazionale.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include <QTest>
#include <memory>

namespace {

// Field numbers that link a report column to the values of a row. The fixture's table has columns
// for NcdActual, NcdTestoImporto and NcdTesto; the two percentages exist as row fields alone.
// NcdMancante gets neither a table column nor a value, so a report column pointing to it has to
// print an empty cell.
constexpr int NcdActual = 25003;
constexpr int NcdPerc = 25004;
constexpr int NcdDiffPerc = 25005;
constexpr int NcdTestoImporto = 3000;
constexpr int NcdTesto = 3001;
constexpr int NcdMancante = 3999;

// A point as decimal separator and an apostrophe between thousands.
struct Regional
{
    // Keeps the current global pointer before replacing it, so the expected texts don't depend on
    // the regional settings of the machine that runs the tests.
    Regional()
        : saved(CStart::setupInt)
    {
        setup.decimalPoint = QLatin1Char('.');
        setup.groupSeparator = QLatin1Char('\'');
        CStart::setupInt = &setup;
    }
    // The global points into this object while it lives; without the restore, later code would
    // read a destroyed setup.
    ~Regional() { CStart::setupInt = saved; }
    SetupInternazionale setup;
    SetupInternazionale* saved;
};

// Builds a column that tests can recognise in the output. An empty gr2 marks a series column here,
// while "COLVIRTUAL" and "COLTEXT" mark the account/description columns and the text columns.
ColonnaReport column(const QString& id, const QString& gr2, int ncd, int serie = 1)
{
    ColonnaReport c;
    c.idColonna = id;
    c.gr2Colonna = gr2;
    c.ncd = ncd;
    c.idSerie = serie;
    // The class is derived from the id, so "ACTUAL" puts c-actual on its cells and an expected
    // string shows which column a cell belongs to.
    c.listaClassi = QStringList { QStringLiteral("c-") + id.toLower() };
    return c;
}

// An accounts-like result table on a two-decimal document, with the data
// source over it and one item per row.
struct Fixture
{
    // Without an engine the data source gets a null pointer, but the books are still built because
    // the table is created on their document.
    explicit Fixture(bool withEngine = true)
        : table(books.cartella.get(), 151)
        , dati(withEngine ? books.motore : nullptr, stile, breakdown)
    {
        table.AppendColonna(
            TipoColonna(QStringLiteral("Balance_1"), NcdActual, TipoDefCampo(TVC_IMPORTO), 100));
        table.AppendColonna(
            TipoColonna(QStringLiteral("Amount"), NcdTestoImporto, TipoDefCampo(TVC_IMPORTO), 100));
        table.AppendColonna(
            TipoColonna(QStringLiteral("Notes"), NcdTesto, TipoDefCampo(TVC_TESTO), 100));
        dati.SetTabDati(&table);
        // The root item has row number -1, as it stands for no table row; the items made by row()
        // are added as its children.
        items.reset(new ReportItemBase(&dati, -1, nullptr, nullptr));
    }
    // Row fields by number; returns the row's item.
    IReportItem* row(const QList<QPair<int, QString>>& campi, const QString& opzioni = QString())
    {
        TipoRiga r;
        for (const auto& c : campi)
            r.CampoDatiSet(c.first, c.second);
        RigaList* list = table.GetRigheMap(KDTabDati::ListaBase);
        list->AddRiga(r, true);
        // The new row was appended last, so its number is the row count less one. The item has to
        // be made before another row is added, otherwise it would point to the wrong row.
        auto* item = new ReportItemRiga(
            &dati, table.GetNrRighe() - 1, new ParametriReport(opzioni), items.get());
        items->AddFiglio(item);
        return item;
    }
    // Members are built in this order and destroyed in the reverse one. The separators are
    // therefore in place before the books exist, and the table, which needs the books, and the
    // data source, which needs books and style, come after what they use.
    Regional regional;
    LibroContabile books;
    DatiStileReport stile;
    CreaListaSerie_Parametri breakdown;
    KDTabDati table;
    ReportDatiSerie dati;
    std::unique_ptr<ReportItemBase> items;
};

QString attr(const Report::INode* node, const QString& name)
{
    // A missing attribute and an empty one both give an empty string, so callers can't tell them
    // apart.
    const QString* v = node->GetAttribute(name);
    return v ? *v : QString();
}

QString testNode(const Report::INode* node)
{
    return attr(node, Report::INode::ATTR_TEST_NODE());
}

// "text|class class" for each cell of a row.
QStringList cells(const Report::INode* row)
{
    // The classes keep the order in which the cell holds them, so a comparison fails on a changed
    // order as well as on a missing class. A cell with neither text nor classes gives "|".
    QStringList out;
    for (const Report::INode* c : row->GetChilds())
        out << c->GetText() + QLatin1Char('|') + c->GetClasses().join(QLatin1Char(' '));
    return out;
}

} // namespace

// No state passes from one test to the next, since every test creates its own Fixture. A slot
// ending in _data supplies the rows for the slot of the same name, which Qt Test then runs once
// for each row.
class ReportDatiSerieTest : public QObject
{
    Q_OBJECT

private slots:
    void amountFormats_data();
    void amountFormats();
    void percentages_data();
    void percentages();
    void rowsFollowTheColumnsOfTheHeader();
    void headerRows();
    void withoutEngineCellsKeepTheirPlace();
    void signsOfTheActualColumns();
    void rowsWithAmountsAndMovements();
    void notesPrintStoredTexts();
};

// The negative format is given as a sample of how minus one hundred looks, and the zero format as
// the text of an empty amount. Every row lists value, negative format, zero format, flags and the
// expected cell.
void ReportDatiSerieTest::amountFormats_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("zero");
    // The flags are bits and can be added together; 0 means cents shown, no division, no red and
    // zero amounts printed.
    QTest::addColumn<int>("flags"); // 1 no cents, 2 per mille, 4 red, 8 no zero
    QTest::addColumn<QString>("cell");

    const QString minus = QStringLiteral("-100.00");
    const QString dash = QStringLiteral("-.-");
    // Decimals are printed as stored and not padded to two: -1234.5 becomes -1'234.5, even though
    // the sample format has two decimals.
    QTest::newRow("negative") << "-1234.5" << minus << dash << 0 << "-1'234.5|amount negative";
    QTest::newRow("parenthesis") << "-1234.5"
                                 << "(100.00)" << dash << 0 << "(1'234.5)|amount negative";
    QTest::newRow("trailing minus") << "-1234.5"
                                    << "100.00-" << dash << 0 << "1'234.5-|amount negative";
    // A format that isn't recognised leaves the text empty, but the cell is still made and keeps
    // its negative class.
    QTest::newRow("unknown format") << "-1234.5"
                                    << "x" << dash << 0 << "|amount negative";
    // The red class depends on the sign as well as on the option: the next row has the same flag
    // and a positive value, and stays plain.
    QTest::newRow("red") << "-1" << minus << dash << 4 << "-1|amount negative red";
    QTest::newRow("positive") << "1234567.25" << minus << dash << 4 << "1'234'567.25|amount";
    // Halves round away from zero: -1234.5 without cents is -1'235.
    QTest::newRow("whole units") << "-1234.5" << minus << dash << 1 << "-1'235|amount negative";
    // Division by a thousand also drops the decimals, although flag 1 is not set: 1500 is 1.5 and
    // prints as 2.
    QTest::newRow("per mille") << "1500" << minus << dash << 2 << "2|amount";
    // One rounding only: 1.4995 thousands are 1, not 1.50 and then 2.
    QTest::newRow("per mille once") << "1499.50" << minus << dash << 2 << "1|amount";
    // A value rounded away prints its empty text, in the negative format when below zero.
    QTest::newRow("per mille sign") << "-400" << minus << dash << 2 << "-|amount negative";
    QTest::newRow("per mille sign in parenthesis")
        << "-400"
        << "(100.00)" << dash << 2 << "()|amount negative";
    // 0.4 rounds to nothing and prints an empty text, not the zero format. The zero class is
    // missing too, because it goes with an empty value and not with one that was rounded away.
    QTest::newRow("rounded away") << "0.4" << minus << dash << 1 << "|amount";
    QTest::newRow("empty") << "" << minus << dash << 0 << "-.-|amount zero";
    QTest::newRow("zero as 0.00") << "" << minus << "0.00" << 0 << "0.00|amount zero";
    // The zero format follows the cents option: "0.00" is cut to "0" when cents are hidden.
    QTest::newRow("zero without cents") << "" << minus << "0.00" << 1 << "0|amount zero";
    // Hiding zero amounts removes the text alone; the cell stays, with its zero class, so the row
    // keeps its width.
    QTest::newRow("zero hidden") << "" << minus << dash << 8 << "|amount zero";
}

void ReportDatiSerieTest::amountFormats()
{
    QFETCH(QString, value);
    QFETCH(QString, format);
    QFETCH(QString, zero);
    QFETCH(int, flags);
    QFETCH(QString, cell);
    Fixture f;
    QVERIFY(f.books.valido());
    f.stile.csFormatoNumeroNegativo = format;
    f.stile.csFormatoZero = zero;
    // Bits 1 and 8 switch off something that is otherwise shown, hence the negation; bits 2 and 4
    // switch something on.
    f.stile.visualizzaCentesimi = !(flags & 1);
    f.stile.dividiPerMille = flags & 2;
    f.stile.visualizzaInRossoNegativi = flags & 4;
    f.stile.visualizzaImportiZero = !(flags & 8);
    Report::TableRowNode row;
    // StampaImporto appends the cell to the row and returns that same cell. The checks below pin
    // both: one child, identical to the returned pointer.
    Report::TableCellNode* printed = f.dati.StampaImporto(row, value);
    QVERIFY(printed);
    QCOMPARE(row.GetChilds().size(), 1);
    QCOMPARE(row.GetChilds().first(), printed);
    QCOMPARE(cells(&row), QStringList { cell });
}

void ReportDatiSerieTest::percentages_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("zero");
    QTest::addColumn<QString>("cell");
    // Percentages are rounded to one decimal and carry the percent sign inside the text: -12.345
    // gives -12.3%.
    QTest::newRow("negative") << "-12.345"
                              << "-.-"
                              << "-12.3%|percentage negative";
    // The apostrophe set by the fixture is left out here, so 1234.56 is 1234.6% and not 1'234.6%.
    QTest::newRow("no grouping") << "1234.56"
                                 << "-.-"
                                 << "1234.6%|percentage";
    QTest::newRow("empty") << ""
                           << "-.-"
                           << "-.-|percentage zero";
    // A numeric zero format is brought to the one decimal of percentages, "0.00" giving 0.0%,
    // whereas "-.-" in the row before is printed as it is, without a percent sign.
    QTest::newRow("empty as zero") << ""
                                   << "0.00"
                                   << "0.0%|percentage zero";
}

void ReportDatiSerieTest::percentages()
{
    QFETCH(QString, value);
    QFETCH(QString, zero);
    QFETCH(QString, cell);
    Fixture f;
    f.stile.csFormatoZero = zero;
    Report::TableRowNode row;
    f.dati.StampaPercentuale(row, value);
    QCOMPARE(cells(&row), QStringList { cell });
}

// Every row has one cell per visible column, or a description spanning the
// account's place, so values stand under their headings.
void ReportDatiSerieTest::rowsFollowTheColumnsOfTheHeader()
{
    Fixture f;
    // A hidden column stays in the list but gets no cell, so the nine columns below make eight
    // cells. It shares its field number with ACTUAL, so a cell printed for it by mistake would
    // show a value.
    ColonnaReport hidden = column(QStringLiteral("BUDGET"), QString(), NcdActual);
    hidden.visibile = false;
    f.dati.SetListaColonne({ column(QStringLiteral("VIRTUAL_ACCOUNT"), "COLVIRTUAL", -1),
        column(QStringLiteral("VIRTUAL_DESCRIPTION"), "COLVIRTUAL", -1),
        column(QStringLiteral("ACTUAL"), QString(), NcdActual, 3), hidden,
        column(QStringLiteral("ACTUAL_ROWPERCENTAGE"), QString(), NcdPerc),
        column(QStringLiteral("ACTUAL_DIFFPERC_PREVYEAR"), QString(), NcdDiffPerc),
        column(QStringLiteral("MISSING"), "COLTEXT", NcdMancante),
        column(QStringLiteral("AMOUNT"), "COLTEXT", NcdTestoImporto),
        column(QStringLiteral("NOTES"), "COLTEXT", NcdTesto) });
    // Field 1011 makes the row an account, 1010 makes it a group, and 1012 is the description. The
    // four rows differ in these fields or in their options, which is what decides the first cells.
    IReportItem* account
        = f.row({ { 1011, "1000" }, { 1012, "Cash" }, { NcdActual, "-10.5" }, { NcdPerc, "25.04" },
            { NcdDiffPerc, "-3" }, { NcdTestoImporto, "7" }, { NcdTesto, "n1" } });
    IReportItem* group = f.row({ { 1010, "1" }, { 1012, "Assets" }, { NcdActual, "10.5" } });
    IReportItem* asAccount = f.row({ { 1010, "2" }, { 1012, "Liab" } }, QStringLiteral("GA"));
    IReportItem* title
        = f.row({ { 1012, "Title" }, { NcdActual, "99" }, { NcdTestoImporto, "4" } });

    std::unique_ptr<Report::TableNode> table(new Report::TableNode());
    // The third argument turns the signs: -10.5 prints as 10.5, -3 as 3.0% and 7 as -7. The row
    // percentage is a share and is not turned, so 25.04 stays 25.0%.
    Report::INode* r = f.dati.StampaRiga(table.get(), account, true, -1);
    QCOMPARE(cells(r),
        QStringList({ "1000|accountnr c-virtual_account", "Cash|c-virtual_description",
            "10.5|amount c-actual", "25.0%|percentage c-actual_rowpercentage",
            "3.0%|percentage c-actual_diffperc_prevyear", "|c-missing",
            "-7|amount negative c-amount", "n1|description c-notes" }));
    // The test id of a series column ends with its series number, as in ACTUAL_3, which keeps
    // equal ids of different series apart. Account, description and text columns carry the plain
    // id.
    QStringList ids;
    for (const Report::INode* c : r->GetChilds())
        ids << testNode(c);
    QCOMPARE(ids,
        QStringList(
            { "VIRTUAL_ACCOUNT", "VIRTUAL_DESCRIPTION", "ACTUAL_3", "ACTUAL_ROWPERCENTAGE_1",
                "ACTUAL_DIFFPERC_PREVYEAR_1", "MISSING", "AMOUNT", "NOTES" }));

    // A group has no account cell. Its description spans two columns, so eight visible columns are
    // filled by seven cells, and with the sign argument false 10.5 is printed as stored.
    r = f.dati.StampaRiga(table.get(), group, false, -1);
    QCOMPARE(r->GetChilds().size(), 7);
    QCOMPARE(r->GetChilds().first()->GetColSpan(), 2);
    QCOMPARE(cells(r).mid(0, 2),
        QStringList({ "Assets|c-virtual_description", "10.5|amount c-actual" }));

    // The option GA makes a group row print like an account: its number goes into the account cell
    // and the row is back to eight cells.
    r = f.dati.StampaRiga(table.get(), asAccount, false, -1);
    QCOMPARE(cells(r).first(), QStringLiteral("2|accountnr c-virtual_account"));
    QCOMPARE(r->GetChilds().size(), 8);

    // Neither account nor group: the description takes the account's place,
    // value cells stay empty, but text amounts print.
    r = f.dati.StampaRiga(table.get(), title, true, -1);
    QCOMPARE(cells(r),
        QStringList({ "Title|c-virtual_description", "|c-actual", "|c-actual_rowpercentage",
            "|c-actual_diffperc_prevyear", "|c-missing", "-4|amount negative c-amount",
            "|description c-notes" }));
    // The first cell covers two columns, so the child at index 1 is already ACTUAL. The empty
    // value cells keep their test id, although the 99 stored in that field is not printed.
    QCOMPARE(r->GetChilds().first()->GetColSpan(), 2);
    QCOMPARE(testNode(r->GetChilds().at(1)), QStringLiteral("ACTUAL_3"));

    // A null item still gives a row node, one without cells.
    QVERIFY(f.dati.StampaRiga(nullptr, nullptr, false, -1)->GetChilds().isEmpty());
    delete f.dati.StampaRiga(nullptr, nullptr, false, -1);
}

void ReportDatiSerieTest::headerRows()
{
    Fixture f;
    ColonnaReport actual = column(QStringLiteral("ACTUAL"), QString(), NcdActual, 2);
    actual.nomeColonna = QStringLiteral("Actual");
    actual.intestazionePeriodo = QStringLiteral("Q1");
    actual.intestazione1 = QStringLiteral("<columnname>");
    actual.intestazione2 = QStringLiteral("<period>");
    actual.intestazione3 = QStringLiteral("<none>");
    actual.idSegmento = QStringLiteral("S1");
    actual.descrizioneSegmento = QStringLiteral("Shop");
    actual.intestazioneSegmento = QStringLiteral("Shop row");
    ColonnaReport hidden = column(QStringLiteral("BUDGET"), QString(), NcdActual);
    hidden.visibile = false;
    ColonnaReport amount = column(QStringLiteral("AMOUNT"), "COLTEXT", NcdTestoImporto);
    amount.intestazione1 = QStringLiteral("<none>");
    amount.intestazione2 = QStringLiteral("<none>");
    amount.intestazione3 = QStringLiteral("<none>");
    f.dati.SetListaColonne({ actual, hidden, amount });
    f.dati.SetClasseIntestazione(QStringLiteral("sectionBalance"));
    IReportItem* section = f.row({ { 1012, "Balance" } });

    for (int segmenti : { 0, 1, 2, 3 }) {
        f.breakdown.intestazioneSegmenti = segmenti;
        // No parent is passed, so the test owns the returned node and frees it at the end of each
        // round.
        std::unique_ptr<Report::INode> node(f.dati.StampaIntestazione(nullptr, section, 1));
        auto* table = dynamic_cast<Report::TableNode*>(node.get());
        QVERIFY(table);
        QVERIFY(table->GetClasses().contains(QStringLiteral("sectionBalance")));
        QCOMPARE(table->GetNrColumns(), 3);
        // The column count includes the hidden column, giving 3, but the visible columns are
        // packed at the front: index 1 is already AMOUNT and index 2 is empty. The title cell
        // spans the full count of 3.
        QVERIFY(table->GetColumn(1) && !table->GetColumn(2));
        QCOMPARE(table->GetColumn(1)->GetClasses(), QStringList { "c-amount" });
        QCOMPARE(table->GetHeader()->GetChilds().size(), 2);
        const Report::INode* first = table->GetHeader()->GetChilds().at(0);
        const Report::INode* descr = first->GetChilds().first();
        QCOMPARE(descr->GetText(), QStringLiteral("Balance"));
        QCOMPARE(descr->GetColSpan(), 3);
        QCOMPARE(descr->GetOutline(), 1);
        QCOMPARE(descr->GetClasses(), QStringList({ "description", "thead-firstrow" }));
        const Report::INode* th = table->GetHeader()->GetChilds().at(1);
        QCOMPARE(th->GetChilds().size(), 2);
        const QStringList segmento { "S1", "Shop", "Shop row", "" };
        QCOMPARE(th->GetChilds().at(0)->GetText(), "ActualQ1" + segmento.at(segmenti));
        // Each heading line is a child node of the cell, and the cell's text joins them, "Actual"
        // + "Q1" + "S1" giving ActualQ1S1. With setting 3 the last child is left out, not added
        // empty.
        QCOMPARE(th->GetChilds().at(0)->GetChilds().size(), segmenti < 3 ? 3 : 2);
        QCOMPARE(testNode(th->GetChilds().at(0)), QStringLiteral("ACTUAL_2"));
        QCOMPARE(th->GetChilds().at(1)->GetClasses(),
            QStringList({ "c-amount", "amount", "thead_row" }));
    }

    // An excluded row gets no first header row; no table prints an empty one.
    IReportItem* excluded = f.row({ { 1012, "Gone" } }, QStringLiteral("XL"));
    std::unique_ptr<Report::TableNode> node(
        dynamic_cast<Report::TableNode*>(f.dati.StampaIntestazione(nullptr, excluded, 1)));
    // The one row left is the row of column headings; the title row is what the option XL removes.
    QCOMPARE(node->GetHeader()->GetChilds().size(), 1);
    f.dati.SetTabDati(nullptr);
    node.reset(dynamic_cast<Report::TableNode*>(f.dati.StampaIntestazione(nullptr, section, 1)));
    // Without a table either outcome is accepted, no header at all or one without rows.
    QVERIFY(!node->GetHeader() || node->GetHeader()->GetChilds().isEmpty());
    QCOMPARE(node->GetNrColumns(), 0);
}

// Without an engine amounts cannot be formatted; an empty cell still takes
// their place.
void ReportDatiSerieTest::withoutEngineCellsKeepTheirPlace()
{
    Fixture f(false);
    f.dati.SetListaColonne({ column(QStringLiteral("ACTUAL"), QString(), NcdActual),
        column(QStringLiteral("AMOUNT"), "COLTEXT", NcdTestoImporto) });
    IReportItem* account
        = f.row({ { 1011, "1000" }, { NcdActual, "5" }, { NcdTestoImporto, "1" } });
    Report::TableRowNode row;
    // StampaImporto itself adds nothing and returns null. The placeholder cells checked further
    // down are therefore made by StampaRiga, and they carry the column's class without the amount
    // class.
    QVERIFY(!f.dati.StampaImporto(row, QStringLiteral("5")));
    QVERIFY(row.GetChilds().isEmpty());
    QCOMPARE(f.dati.GetStringaImportoZero(), QString());
    std::unique_ptr<Report::INode> r(f.dati.StampaRiga(nullptr, account, false, -1));
    QCOMPARE(cells(r.get()), QStringList({ "|c-actual", "|c-amount" }));
}

void ReportDatiSerieTest::signsOfTheActualColumns()
{
    Fixture f;
    f.dati.SetListaColonne({ column(QStringLiteral("ACTUAL"), QString(), NcdActual),
        column(QStringLiteral("ACTUAL"), QString(), NcdPerc, 2) });
    struct Case
    {
        QString a, b;
        bool positive, negative;
    };
    // Empty amounts count for neither side: a row without amounts is both all positive and all
    // negative, {1, empty} is still all positive, and a mixed row such as {1, -2} is neither.
    const QList<Case> cases { { "", "", true, true }, { "1", "", true, false },
        { "1", "-2", false, false }, { "-1", "-2", false, true } };
    for (const Case& c : cases) {
        // The rows pile up in the same table, so each check goes through the row number of its own
        // item.
        IReportItem* item = f.row({ { 1011, "1" }, { NcdActual, c.a }, { NcdPerc, c.b } });
        QCOMPARE(f.dati.SaldiStampaTuttiPositivi(item->NrRiga()), c.positive);
        QCOMPARE(f.dati.SaldiStampaTuttiNegativi(item->NrRiga()), c.negative);
    }
    // The answers depend on ACTUAL columns being in the list. Row 0, which was empty and answered
    // yes to both questions, now answers no to both.
    f.dati.SetListaColonne({ column(QStringLiteral("BUDGET"), QString(), NcdActual) });
    QVERIFY(!f.dati.SaldiStampaTuttiPositivi(0));
    QVERIFY(!f.dati.SaldiStampaTuttiNegativi(0));
}

void ReportDatiSerieTest::rowsWithAmountsAndMovements()
{
    Fixture f;
    // This column is in the table but not in the list of report columns, so the movement found
    // later is read from the table's own field.
    f.table.AppendColonna(
        TipoColonna(QStringLiteral("Debit_1"), 25010, TipoDefCampo(TVC_IMPORTO), 100));
    ColonnaReport hidden = column(QStringLiteral("BUDGET"), QString(), 25020);
    hidden.visibile = false;
    f.dati.SetListaColonne({ column(QStringLiteral("NOTES"), "COLTEXT", NcdTesto),
        column(QStringLiteral("ACTUAL"), QString(), 25006), hidden,
        column(QStringLiteral("AMOUNT"), "COLTEXT", NcdTestoImporto) });
    // The row numbers are kept as plain integers, so they can still be used after the table is
    // taken away.
    const int series = f.row({ { 25006, "0" } })->NrRiga();
    const int text = f.row({ { NcdTesto, "x" }, { 25020, "1" } })->NrRiga();
    const int amount = f.row({ { NcdTestoImporto, "1" } })->NrRiga();
    const int moved = f.row({ { 25010, "3" } })->NrRiga();
    // What counts is that the field is filled: a stored "0" is enough for the row to have amounts.
    QVERIFY(f.dati.RigaConImporti(series));
    // A note is no amount, and the 1 in field 25020 belongs to a hidden column, so neither makes
    // this a row with amounts.
    QVERIFY(!f.dati.RigaConImporti(text));
    QVERIFY(f.dati.RigaConImporti(amount));
    // The table has four rows; a number beyond the last one answers no.
    QVERIFY(!f.dati.RigaConImporti(99));
    QVERIFY(f.dati.RigaConMovimenti(moved));
    QVERIFY(!f.dati.RigaConMovimenti(amount));
    QVERIFY(f.dati.RigaConSaldi(0));
    f.dati.SetTabDati(nullptr);
    QVERIFY(!f.dati.RigaConImporti(series));
    QVERIFY(!f.dati.RigaConSaldi(0));
}

void ReportDatiSerieTest::notesPrintStoredTexts()
{
    Fixture f;
    // The notes source works with a null engine, because it copies the stored texts and formats
    // nothing. It has its own column list and shares the fixture's table, whose row item it can
    // print.
    ReportDatiSerieNote note(nullptr, f.stile, f.breakdown);
    note.SetTabDati(&f.table);
    ColonnaReport hidden = column(QStringLiteral("X"), QString(), NcdTesto);
    hidden.visibile = false;
    note.SetListaColonne({ column(QStringLiteral("VIRTUAL_DESCRIPTION"), "COLVIRTUAL", -1),
        column(QStringLiteral("ACTUAL"), QString(), NcdActual), hidden });
    IReportItem* item = f.row({ { 1011, "1" }, { 1012, "Note" }, { NcdActual, "-1234.5" } });
    std::unique_ptr<Report::INode> r(note.StampaRiga(nullptr, item, true, -1));
    // The amount comes out exactly as stored: no thousands separator, no amount class, and no
    // turned sign although the third argument is true.
    QCOMPARE(cells(r.get()), QStringList({ "Note|c-virtual_description", "-1234.5|c-actual" }));
    // Unlike the rows of ReportDatiSerie, the test id has no series number here.
    QCOMPARE(testNode(r->GetChilds().at(1)), QStringLiteral("ACTUAL"));
}

// The moc file is included below because a class with Q_OBJECT is defined in this source file;
// without it the meta-object code would be missing at link time.
KIVARA_REGISTER_TEST(ReportDatiSerieTest)

#include "tst_reportdatiserie.moc"
