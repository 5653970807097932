/*
 * These tests check how a chart, written as a list of rows, is read into a tree of titles,
 * sections and rows, printed, and written back to its table. A Tree holds the table, the data
 * source, the reader and the root item together, and t.at(r) gives the item read from table row r.
 * Many tests first compare the tree's shape through render(), then set which rows have amounts,
 * print into a DocumentNode and look at its nodes, classes and attributes. Others call the Salva
 * methods on the root and read the marks back from numbered table columns. Amounts are set on the
 * data source after the tree is built, so reading does not depend on them, but printing and the
 * keep marks do.
 */
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/report/ireportitem.h"
#include "kivapp/contbase/report/parametrireport.h"
#include "kivapp/contbase/report/reportitembase.h"
#include "kivapp/contbase/report/reportitemriga.h"
#include "kivapp/contbase/report/reportitemsezione.h"
#include "kivapp/contbase/report/reportsezioni.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/document/outlinebuilder.h"
#include "report/document/paragraphnode.h"
#include "report/document/sectionnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablerownode.h"
#include "tests/kivapp/contbase/report/reportchart.h"

#include <QTest>

using namespace reportchart;

class ReportSezioniTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slot with the _data suffix first, then calls the slot of the same name once
    // for each row that was added. The column names there must match the QFETCH names here.
    void readerBuildsTheTree_data();
    void readerBuildsTheTree();
    void laterTitlesStartANewPage();
    void whatASectionPrints_data();
    void whatASectionPrints();
    void levelsFirstRowsAndClasses();
    void titleWithOwnRowNumbersItsChildren();
    void percentageReferencesInversionAndWriteBack();
    void sectionWritesOnlyItsOwnChildren();
    void readAndSaveOptionsColumns();
    void dataSourceKindsAndCells();
    void hostileChartsBuildPrintAndWriteBack();
    void writtenMarksLeaveTheTreeAsItWasRead();
};

namespace {

// The description "x" makes this a row with data even when the code is empty, which is how the
// tree tests tell "" from "~".
Row code(const QString& c)
{
    return { c, QString(), QString(), QString(), QStringLiteral("x"), QString() };
}

// A row with neither code, group nor account: it belongs to no group, so its printing does not
// hang on amounts.
Row text(const QString& d)
{
    return { QString(), QString(), QString(), QString(), d, QString() };
}

// The fourth field is the account code and the last one the group the account belongs to. An empty
// last field gives an account without a group, which has no percentage reference of its own.
Row account(const QString& a, const QString& gr, const QString& options = QString())
{
    return { QString(), options, QString(), a, QStringLiteral("Account ") + a, gr };
}

// The third field is the group's own code and the last one the group above it. Chains such as A in
// G, G in GG are what levels, child exclusion and percentage references climb.
Row group(const QString& g, const QString& gr, const QString& options = QString())
{
    return { QString(), options, g, QString(), QStringLiteral("Group ") + g, gr };
}

// Only the last field and a description are set: that pair makes the row the header of group gr.
// Without the description the same row counts as empty, as dataSourceKindsAndCells shows.
Row header(const QString& gr, const QString& d)
{
    return { QString(), QString(), QString(), QString(), d, gr };
}

// The description "~" is a marker for a row without any field, not a text to print.
Row nothing()
{
    return { QString(), QString(), QString(), QString(), QStringLiteral("~"), QString() };
}

QStringList classesOf(const Report::INode* node)
{
    return node->GetClasses();
}

QString attr(const Report::INode* node, const QString& name)
{
    const QString* v = node->GetAttribute(name);
    // A missing attribute becomes a visible text, so a comparison can tell it from an attribute
    // set to an empty string and needs no null check.
    return v ? *v : QStringLiteral("<none>");
}

} // namespace

void ReportSezioniTest::readerBuildsTheTree_data()
{
    // In the expected text R is the root, T a title, S a section and r a plain row, each followed
    // by its table row; S-1 is a section the reader opened without a code row. "R[T0[S1]]" is thus
    // a title in row 0 with a section from row 1 below it.
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("tree");
    // "" a row with data, "~" a row without any field.
    QTest::newRow("sections under titles")
        << QStringList { "*", "1", "2", "**", "3" } << "R[T0[S1,S2,T3[S4]]]";
    // Data rows need a section to stand in, so one is opened both before the first code and after
    // the title: rows 0 and 1 go into the first, row 3 into the second.
    QTest::newRow("rows before the first code")
        << QStringList { "", "", "*", "" } << "R[S-1[r0,r1],T2[S-1[r3]]]";
    // Rows 0 and 1 are dropped because nothing is open yet. Row 3 comes after the title and is
    // kept as its direct child, while row 4 has data and opens a section.
    QTest::newRow("leading empty rows skipped")
        << QStringList { "~", "~", "*", "~", "" } << "R[T2[r3,S-1[r4]]]";
    // The code in row 3 starts with "#", so it and rows 4 and 5 give no items. Reading resumes at
    // the next code, in row 6, and row 2 stays in the section before.
    QTest::newRow("hidden section skips rows")
        << QStringList { "*", "1", "", "#X", "", "", "2", "" } << "R[T0[S1[r2],S6[r7]]]";
    // Rows 1 and 2 belong to the hidden section, so they do not open a section of their own at the
    // root as leading data rows otherwise would.
    QTest::newRow("hidden section first")
        << QStringList { "#X", "", "", "*", "" } << "R[T3[S-1[r4]]]";
    QTest::newRow("heading 2 without heading") << QStringList { "**", "1", "" } << "R[T0[S1[r2]]]";
    // The heading does not close the section of row 0: it goes inside it and takes the next
    // section along.
    QTest::newRow("heading 2 inside a root section")
        << QStringList { "1", "**", "3" } << "R[S0[T1[S2]]]";
    // The second "***" in row 4 closes the title of row 2 with its section but stays below the
    // "**" of row 1; the "*" in row 6 closes everything and returns to the root.
    QTest::newRow("heading 3 closes deeper items")
        << QStringList { "*", "**", "***", "1", "***", "2", "*" } << "R[T0[T1[T2[S3],T4[S5]]],T6]";
    // A "#" with nothing after it does not hide: row 2 is a normal section and row 3 its child.
    QTest::newRow("odd codes are sections")
        << QStringList { "=abc", "123", "#", "" } << "R[S0,S1,S2[r3]]";
}

void ReportSezioniTest::readerBuildsTheTree()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, tree);
    QList<Row> rows;
    // Each text becomes one table row, so a position in the codes list is also the row number seen
    // in the expected tree.
    for (const QString& c : codes)
        rows << (c == QLatin1String("~") ? nothing() : code(c));
    const Tree t(rows);
    QCOMPARE(render(&t.root), tree);

    QList<IReportItem*> implicit;
    // Looking for type 0 must also return the root itself, not just the sections without a code
    // row.
    ReportSezioni(Sezione, Opzioni)
        .TrovaSezioniPerTipo(const_cast<ReportItemBase*>(&t.root), 0, implicit);
    QVERIFY(implicit.contains(const_cast<ReportItemBase*>(&t.root)));
    // Without a list of rows the reader reports failure instead of building anything.
    QVERIFY(
        !ReportSezioni(Sezione, Opzioni).LeggiRighe(nullptr, const_cast<ReportItemBase*>(&t.root)));
}

void ReportSezioniTest::laterTitlesStartANewPage()
{
    // Titles are in rows 0, 2 and 4. The reader gives titles after the first a page break, and
    // "PN" in row 4 takes it away again.
    Tree t({ code("*"), code("1"), code("*"), code("2"),
        { "*", "PN", QString(), QString(), "Third", QString() }, code("3") });
    auto breaks = [&t](int r) { return t.at(r)->Parametri()->PageBreakBefore().Value(); };
    QVERIFY(!breaks(0));
    QVERIFY(breaks(2));
    QVERIFY(!breaks(4));

    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    QVERIFY(t.reader.Stampa(doc, &t.root, sheet));
    const QList<Report::INode*>& top = doc.GetChilds();
    // One node for each title goes straight into the document, numbered 0, 1, 2 by its place among
    // its siblings and not by table row.
    QCOMPARE(top.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(attr(top.at(i), QStringLiteral("data-test-section")), QString::number(i));
    QVERIFY(!classesOf(top.at(0)).contains("page-break"));
    QVERIFY(!classesOf(top.at(0)).contains("sectionAddSpaces"));
    QVERIFY(classesOf(top.at(1)).contains("page-break"));
    QVERIFY(!classesOf(top.at(1)).contains("sectionAddSpaces"));
    // A later title without a page break gets spacing in its place. The first title has neither,
    // since nothing stands above it.
    QVERIFY(classesOf(top.at(2)).contains("sectionAddSpaces"));
    // The heading of a "*" title: first-level class and outline entry.
    const Report::INode* title = top.at(0)->GetChilds().at(0);
    QVERIFY(classesOf(title).contains("theader1"));
    QCOMPARE(attr(title, QStringLiteral("data-test-node")), QStringLiteral("title"));
    QVERIFY(title->GetOutline() > 0);
    // Titles at the top of the outline, each with its section below it.
    Report::OutlineBuilder outline;
    doc.Accept(outline);
    const QList<Report::IBaseOutline*>& entries = outline.GetOutline().GetChilds();
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(2)->GetTitle(), QStringLiteral("Third"));
    for (const Report::IBaseOutline* entry : entries)
        QCOMPARE(entry->GetChilds().size(), 1);

    // Printing a root without children succeeds and adds nothing, so an empty chart is not an
    // error.
    ReportItemBase empty;
    Report::DocumentNode nothingPrinted;
    QVERIFY(t.reader.Stampa(nothingPrinted, &empty, sheet));
    QVERIFY(nothingPrinted.GetChilds().isEmpty());
}

void ReportSezioniTest::whatASectionPrints_data()
{
    QTest::addColumn<QString>("titleOpts");
    QTest::addColumn<QString>("secOpts");
    QTest::addColumn<QString>("topOpts");
    QTest::addColumn<QString>("groupOpts");
    QTest::addColumn<QString>("accOpts");
    QTest::addColumn<QString>("amounts");
    QTest::addColumn<QString>("movements");
    QTest::addColumn<QString>("printed");
    // The lambda fixes the order of the eight columns once; the arguments after the tag follow the
    // addColumn calls above.
    auto row = [](const char* tag, const QString& titleOpts, const QString& secOpts,
                   const QString& topOpts, const QString& groupOpts, const QString& accOpts,
                   const QString& amounts, const QString& movements, const QString& printed) {
        QTest::newRow(tag) << titleOpts << secOpts << topOpts << groupOpts << accOpts << amounts
                           << movements << printed;
    };
    const QString none;
    // Rows: 2 top group, 3 group below it, 4 account of 3, 5 header of 3,
    // 6 empty row, 7 text row, 8 header of a group of no section.
    row("no amounts", none, none, none, none, none, none, none, "6,7");
    // Header 5 comes out because its group G is printed, while header 8 names a group found in no
    // row and stays out. Without amounts only rows 6 and 7 remain, as they depend on none.
    row("amounts", none, none, none, none, none, "2,3,4", none, "2,3,4,5,6,7");
    row("zero-balance accounts", none, "ZB0", none, none, none, none, none, "4,6,7");
    // The option stands on the title and the section has none of its own, so the result equals the
    // case before: the section takes the value from its parent.
    row("zero-balance from the title", "ZB0", none, none, none, none, none, none, "4,6,7");
    // XA beats both ZB0 and the amount in row 4, so account 4 is left out although either of them
    // alone would print it.
    row("excluded accounts win", none, "ZB0;XA", none, none, none, "4", none, "6,7");
    row("movements count", none, "ZM0", none, none, none, none, "4", "4,6,7");
    row("no movements", none, "ZM0", none, none, none, none, none, "6,7");
    // ZD0 lets groups and headers through without amounts, even header 8 of the unknown group, but
    // leaves account 4 out.
    row("zero-balance groups", none, "ZD0", none, none, none, none, none, "2,3,5,6,7,8");
    // XC on group 3 removes its account 4 and its header 5, while the group row itself stays. GA
    // in the next case has the same effect on the rows below.
    row("group hides its children", none, none, none, "XC", none, "2,3,4", none, "2,3,6,7");
    row("group printed as account", none, none, none, "GA", none, "2,3,4", none, "2,3,6,7");
    // The exclusion climbs through all groups above a row: account 4 is in G, G is in GG, and GG
    // carries XC, so 3, 4 and 5 go.
    row("top group hides every depth", none, none, "XC", none, none, "2,3,4", none, "2,6,7");
    // G1 on account 4 prints it although it has no amount and XC sits on a group above it.
    row("total row printed anyway", none, none, none, "XC", "G1", none, none, "4,6,7");
    row("empty rows left out", none, "XE", none, none, none, none, none, "7");
    row("excluded section", none, "XS", none, none, none, "2,3,4", none, "");
    row("excluded title", "XS", none, none, none, none, "2,3,4", none, "");
    // With NOXL the section ignores row exclusions, so XA no longer removes account 4, which has
    // an amount.
    row("row exclusions ignored", none, "NOXL;XA", none, none, none, "4", none, "4,6,7");
}

void ReportSezioniTest::whatASectionPrints()
{
    QFETCH(QString, titleOpts);
    QFETCH(QString, secOpts);
    QFETCH(QString, topOpts);
    QFETCH(QString, groupOpts);
    QFETCH(QString, accOpts);
    QFETCH(QString, amounts);
    QFETCH(QString, movements);
    QFETCH(QString, printed);
    // Title and section take rows 0 and 1, so the rows under test are 2 to 8. Row 6 holds just an
    // options text and still counts as an empty row: XE leaves it out.
    Tree t({ { "*", titleOpts, QString(), QString(), "Title", QString() },
        { "1", secOpts, QString(), QString(), "Assets", QString() }, group("GG", "", topOpts),
        group("G", "GG", groupOpts), account("A", "G", accOpts), header("G", "Header"),
        { QString(), QStringLiteral("FOO"), QString(), QString(), QString(), QString() },
        text("Note"), header("ZZ", "Foreign") });
    // The lists must be filled before printing: they name the rows the data source reports as
    // having amounts or movements.
    parseRows(amounts, t.dati.amounts);
    parseRows(movements, t.dati.movements);
    QCOMPARE(render(&t.root), QStringLiteral("R[T0[S1[r2,r3,r4,r5,r6,r7,r8]]]"));
    QCOMPARE(t.printed(2, 8), printed);

    // Keeping a row is written back exactly for the printed rows.
    t.root.SalvaTieniRiga(&t.table, 1200);
    QStringList kept;
    // Rows 0 and 1 are skipped because the expected list covers the rows inside the section. For
    // an excluded section the joined list is empty, so no row in it may carry a mark.
    for (int r = 2; r <= 8; ++r) {
        if (t.cell(r, 1200) == QLatin1String("1"))
            kept << QString::number(r);
    }
    QCOMPARE(kept.join(QLatin1Char(',')), printed);
}

void ReportSezioniTest::levelsFirstRowsAndClasses()
{
    // GT is the top group, G1 and G2 lie below it and the accounts below those, which gives levels
    // 1, 2 and 3. Groups follow their members here, as total rows do.
    Tree t({ code("1"), header("G1", "Cash"), account("A1", "G1"), account("A2", "G1"),
        group("G1", "GT"), account("B1", "G2"), group("G2", "GT"), group("GT", ""), text("Note") });
    t.dati.amounts = { 2, 3, 4, 5, 6, 7 };
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    t.reader.Stampa(doc, &t.root, sheet);
    QCOMPARE(doc.GetChilds().size(), 1);
    const Report::INode* section = doc.GetChilds().at(0);
    QStringList got;
    for (const Report::INode* row : section->GetChilds()) {
        // The section's heading is a child node too; leaving it in would shift the list of row
        // classes by one.
        if (attr(row, QStringLiteral("data-test-node")) == QLatin1String("title"))
            continue;
        got << classesOf(row).join(QLatin1Char(' '));
    }
    // The header takes the level of its group G1. "first" marks account A1 and again B1, where the
    // accounts of the next group begin, but not A2 in between.
    QCOMPARE(got,
        QStringList({ "group-header level2", "account level3 first", "account level3",
            "group has-childs level2", "account level3 first", "group has-childs level2",
            "group has-childs level1 first", "level1" }));
    QCOMPARE(attr(&doc, QStringLiteral("data-test-value-NR_ITEMS")), QStringLiteral("8"));
    // Child 0 is the heading and child 1 the header row, so child 2 is account A1; an account's
    // row is marked with its account code instead of a position.
    QCOMPARE(attr(section->GetChilds().at(2), QStringLiteral("data-test-section")),
        QStringLiteral("CONTO_A1"));

    // A group printed above its members closes them with "childs-after-total".
    Tree before({ code("1"), group("G", ""), account("A", "G"), account("B", "G") });
    before.dati.amounts = { 1, 2, 3 };
    Report::DocumentNode doc2;
    before.reader.Stampa(doc2, &before.root, sheet);
    const Report::INode* groupRow = doc2.GetChilds().at(0)->GetChilds().at(1);
    QVERIFY(classesOf(groupRow).contains("childs-after-total"));
    QCOMPARE(attr(&doc2, QStringLiteral("data-test-value-NR_ITEMS")), QStringLiteral("3"));
}

void ReportSezioniTest::titleWithOwnRowNumbersItsChildren()
{
    // The account code gives the title a row of its own besides its heading. "Below" has no code,
    // so it lands in a section opened for it.
    Tree t({ { "*", QString(), QString(), QStringLiteral("T100"), "Title account", QString() },
        text("Below"), code("2") });
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    t.reader.Stampa(doc, &t.root, sheet);
    const Report::INode* title = doc.GetChilds().at(0);
    const QList<Report::INode*>& parts = title->GetChilds();
    // Heading, own row, the section opened for "Below", section "2".
    QCOMPARE(parts.size(), 4);
    QCOMPARE(attr(parts.at(1), QStringLiteral("data-test-section")), QStringLiteral("0"));
    QCOMPARE(attr(parts.at(2), QStringLiteral("data-test-section")), QStringLiteral("1"));
    QCOMPARE(attr(parts.at(3), QStringLiteral("data-test-section")), QStringLiteral("2"));
    // Several items print into the title's node: the last count stays.
    QCOMPARE(attr(&doc, QStringLiteral("data-test-value-NR_ITEMS")), QStringLiteral("3"));
    // The count is set on the node that an item prints into. Section "2" has no rows and prints
    // last into the title's node, which therefore reads 0.
    QCOMPARE(attr(title, QStringLiteral("data-test-value-NR_ITEMS")), QStringLiteral("0"));
    QCOMPARE(
        attr(parts.at(2), QStringLiteral("data-test-value-NR_ITEMS")), QStringLiteral("<none>"));
}

void ReportSezioniTest::percentageReferencesInversionAndWriteBack()
{
    constexpr int Perc = 1200;
    constexpr int Inverti = 1201;
    // Rows 0 to 2 fall into a section opened without a code, and row 3 starts the section holding
    // rows 4 to 7. The two sections carry different options, so a value leaking from one to the
    // other would show.
    Tree t({ group("T", ""), account("A", "T", "LNINVERT"), account("B", "T"),
        { "1", "SINVERT;%=GX", QString(), QString(), "Other", QString() }, account("C", "G1"),
        group("G1", "G0", "G1"), group("G0", ""), account("D", "") });
    auto* implicit = static_cast<ReportItemSezione*>(t.root.Figlio(0));
    auto* other = static_cast<ReportItemSezione*>(t.root.Figlio(1));
    // Account A climbs to its top group in row 0; that group has nothing above it and is its own
    // reference.
    QCOMPARE(implicit->RigaRiferimentoPerc(t.at(1)), 0);
    QCOMPARE(implicit->RigaRiferimentoPerc(t.at(0)), 0);
    // A total row marked level 1 stops the climb; an account without group
    // has no reference; an unknown group code in "%" changes nothing.
    QCOMPARE(other->RigaRiferimentoPerc(t.at(4)), 5);
    QCOMPARE(other->RigaRiferimentoPerc(t.at(6)), 6);
    QCOMPARE(other->RigaRiferimentoPerc(t.at(7)), -1);
    // Now the section names a group it contains, so row 4 refers to G0 in row 6 and no longer
    // stops at G1 in row 5.
    other->Parametri()->RiferimentoPercSezione(TriStateQString(QStringLiteral("G0")));
    QCOMPARE(other->RigaRiferimentoPerc(t.at(4)), 6);
    QVERIFY(other->GruppoAppartieneSezione(QStringLiteral("G1")));
    QVERIFY(!other->GruppoAppartieneSezione(QStringLiteral("T")));

    // Filling the column first tells a cell that was cleared from one that was not written at all.
    for (int r = 0; r < 8; ++r) {
        t.table.GetRigheMap(KDTabDati::ListaBase)->CampoDatiSet(r, Perc, QStringLiteral("x"));
    }
    t.root.SalvaRigaBasePercRiga(&t.table, Perc);
    // The first section names no reference group, so its cells are cleared although the lookup
    // gives row 0. In the second, even account D without a group gets row 6. Row 3 is the
    // section's own row and keeps its "x".
    QCOMPARE(t.cell(0, Perc), QString());
    QCOMPARE(t.cell(1, Perc), QString());
    QCOMPARE(t.cell(4, Perc), QStringLiteral("6"));
    QCOMPARE(t.cell(7, Perc), QStringLiteral("6"));
    QCOMPARE(t.cell(3, Perc), QStringLiteral("x"));

    t.root.SalvaInvertiRiga(&t.table, Inverti);
    QStringList inverted;
    for (int r = 0; r < 8; ++r)
        inverted << t.cell(r, Inverti);
    // SINVERT on the section marks all its children with -1 but not its own row 3. LNINVERT on row
    // 1 does not count as an inversion here.
    QCOMPARE(inverted, QStringList({ "", "", "", "", "-1", "-1", "-1", "-1" }));
    QVERIFY(!implicit->FiglioInvertiImporti(t.at(1)));
    QVERIFY(other->FiglioInvertiImporti(t.at(4)));
}

void ReportSezioniTest::sectionWritesOnlyItsOwnChildren()
{
    // A heading 2 inside a section is one printed row of that section; the
    // section below the heading is not printed, and its rows get no marks.
    Tree t({ code("1"), { "**", QString(), QString(), QString(), "Sub", QString() },
        { "3", "SINVERT", QString(), QString(), "Other", QString() }, account("A", "G"),
        group("G", "") });
    t.dati.amounts = { 3, 4 };
    QCOMPARE(render(&t.root), QStringLiteral("R[S0[T1[S2[r3,r4]]]]"));
    // Asked directly, the inner section does give a reference row and an inversion. The empty
    // cells checked below therefore come from the outer section not going down into it.
    auto* inner = static_cast<ReportItemSezione*>(t.root.Figlio(0)->Figlio(0)->Figlio(0));
    QCOMPARE(inner->RigaRiferimentoPerc(t.at(3)), 4);
    QVERIFY(inner->FiglioInvertiImporti(t.at(3)));
    t.root.SalvaTieniRiga(&t.table, 1200);
    t.root.SalvaRigaBasePercRiga(&t.table, 1201);
    t.root.SalvaInvertiRiga(&t.table, 1202);
    QCOMPARE(t.cell(0, 1200), QStringLiteral("1"));
    QCOMPARE(t.cell(1, 1200), QStringLiteral("1"));
    for (const int ncd : { 1200, 1201, 1202 }) {
        // The three columns hold the keep mark, the reference row and the inversion; the message
        // names row and column because one loop checks nine cells.
        for (const int r : { 2, 3, 4 })
            QVERIFY2(t.cell(r, ncd).isEmpty(),
                qPrintable(
                    QStringLiteral("row %1 column %2: %3").arg(r).arg(ncd).arg(t.cell(r, ncd))));
    }
}

void ReportSezioniTest::readAndSaveOptionsColumns()
{
    Tree t({ code("*"), account("A", "", "XA;FOO=1") });
    RigaList* rows = t.table.GetRigheMap(KDTabDati::ListaBase);
    // The second column supplies defaults: ZB0 takes effect on the item, yet GetVariabile still
    // returns only the row's own options.
    rows->CampoDatiSet(1, OpzioniDefault, QStringLiteral("ZB0"));
    t.root.LeggiParametri(rows, Opzioni, OpzioniDefault);
    const IReportItem* a = t.at(1);
    QCOMPARE(a->Parametri()->GetVariabile(), QStringLiteral("XA;FOO=1"));
    QVERIFY(a->Parametri()->IncludiContiSaldoZero().Value());
    a->Parametri()->EscludiRiga(TriStateBool(true));
    t.root.SalvaParametriRiga(&t.table, Opzioni, OpzioniDefault);
    // The new option goes in front and the unknown FOO=1 survives. The default ZB0 stays in its
    // own column and is not copied into the row's options.
    QCOMPARE(t.cell(1, Opzioni), QStringLiteral("XL;XA;FOO=1"));
    QCOMPARE(t.cell(1, OpzioniDefault), QStringLiteral("ZB0"));
    QCOMPARE(t.cell(0, OpzioniDefault), QString());

    // A row number past the list reads as a row without options.
    auto* beyond = new ReportItemRiga(
        &t.dati, rows->count() + 5, new ParametriReport(QStringLiteral("XA;FOO=1")), &t.root);
    t.root.AddFiglio(beyond);
    t.root.LeggiParametri(rows, Opzioni, OpzioniDefault);
    QCOMPARE(beyond->Parametri()->GetVariabile(), QString());
    QVERIFY(!beyond->Parametri()->IncludiContiSaldoZero().Value());
}

void ReportSezioniTest::dataSourceKindsAndCells()
{
    KDTabDati table(nullptr, 100);
    // Row 0 has both a group and an account code and counts as a group only. Row 1 names a group
    // but has no description, so it is empty and not a header.
    fill(table,
        { { QString(), QString(), "G", "1000", "Both", QString() },
            { QString(), QString(), QString(), QString(), QString(), "G" }, header("G", "Header"),
            account("A", "G") });
    TestDati dati;
    // Before a table is set the data source must still answer, and reports the row as empty.
    QVERIFY(dati.RigaVuota(0));
    dati.SetTabDati(&table);
    QVERIFY(dati.RigaGruppo(0) && !dati.RigaConto(0));
    QVERIFY(dati.RigaVuota(1) && !dati.RigaTitoloGruppo(1));
    QVERIFY(dati.RigaTitoloGruppo(2));
    QVERIFY(dati.RigaConto(3));
    // A row past the end and a reference row of -1 both give an empty text, so callers can pass on
    // the -1 of a row without a reference.
    QCOMPARE(dati.GetDati(99, ReportDatiBase::NcdConto), QString());
    QCOMPARE(dati.CalcolaPercentuale(3, -1, ReportDatiBase::NcdSaldo), QString());

    Report::TableRowNode row;
    const Report::TableCellNode* zero = dati.StampaImporto(row, QString());
    QCOMPARE(zero->GetClasses(), QStringList({ "amount", "zero" }));
    const Report::TableCellNode* negative = dati.StampaImporto(row, QStringLiteral("-5.00"));
    QCOMPARE(negative->GetClasses(), QStringList({ "amount", "negative" }));
    QVERIFY(negative->GetText().startsWith(QLatin1Char('-')));
    // Only an empty text gets the "zero" class; a written "0" is an ordinary amount.
    QCOMPARE(dati.StampaImporto(row, QStringLiteral("0"))->GetClasses(), QStringList({ "amount" }));
    const Report::TableCellNode* perc = dati.StampaPercentuale(row, QStringLiteral("12.5"));
    QVERIFY(perc->GetText().endsWith(QLatin1Char('%')));
    QCOMPARE(perc->GetClasses(), QStringList({ "percentage" }));
    // Percentages follow the amounts' rules, so style sheets colour them alike.
    const Report::TableCellNode* down = dati.StampaPercentuale(row, QStringLiteral("-3.5"));
    QCOMPARE(down->GetClasses(), QStringList({ "percentage", "negative" }));
    QCOMPARE(dati.StampaPercentuale(row, QString())->GetClasses(),
        QStringList({ "percentage", "zero" }));
    // Each of the six calls above, four different looks or not, added its cell to the row passed
    // in.
    QCOMPARE(row.GetChilds().size(), 6);

    // A heading whose row is excluded keeps its class and section code only.
    dati.SetClasseIntestazione(QStringLiteral("sec-header"));
    ReportItemBase root;
    root.SetReportDati(&dati);
    // XL excludes the item's row, and the second argument is its section code, which the heading
    // shows here as no position is given (-1).
    auto* item = new ReportItemSezione(
        &dati, 2, new ParametriReport(QStringLiteral("XL"), QStringLiteral("3")), &root);
    root.AddFiglio(item);
    Report::INode* heading = dati.StampaIntestazione(nullptr, item, -1);
    QCOMPARE(heading->GetClasses(), QStringList({ "sec-header" }));
    QCOMPARE(attr(heading, QStringLiteral("data-test-section")), QStringLiteral("3"));
    QVERIFY(heading->GetChilds().isEmpty());
    // No parent node was passed in, so the heading has no owner and the test deletes it.
    delete heading;
}

// Groups in a loop, groups of no section, odd codes and huge options texts
// still give a tree that prints and writes back.
void ReportSezioniTest::hostileChartsBuildPrintAndWriteBack()
{
    // The text holds an unknown option of 10000 characters, a known one, a lone "=", an empty part
    // and an option with an odd value.
    const QString huge = QString(10000, QLatin1Char('Q')) + QStringLiteral(";XC;=;;G=abc");
    Tree t({ code("1"), group("L1", "L2", huge), group("L2", "L3"), group("L3", "L1"),
        account("A", "L1"), account("B", "NOWHERE"), group("L1", "L2"), code("=="),
        account("C", "L2"), { "123", "%=L1;G", QString(), QString(), "x", QString() },
        account("E", "E") });
    t.dati.amounts = { 1, 2, 3, 4, 5, 6, 8, 10 };
    auto* section = static_cast<ReportItemSezione*>(t.root.Figlio(0));
    // L1, L2 and L3 form a circle, L1 appears twice and NOWHERE does not exist. The climb through
    // the groups has to end for each row; the last call is made just to see it return.
    for (int r = 1; r <= 6; ++r) {
        QVERIFY(section->LivelloRiga(t.at(r)) >= 0);
        QVERIFY(section->RigaRiferimentoPerc(t.at(r)) >= -1);
        section->RigaEsclusaDaGruppoParent(t.at(r));
    }
    Report::DocumentNode doc;
    Report::CssStyleSheet sheet;
    QVERIFY(t.reader.Stampa(doc, &t.root, sheet));
    QCOMPARE(doc.GetChilds().size(), 3);
    t.root.SalvaParametriRiga(&t.table, Opzioni, 0);
    // Only the empty part between the two semicolons is dropped; unknown parts come back unchanged
    // and in the same order.
    QCOMPARE(t.cell(1, Opzioni), QString(10000, QLatin1Char('Q')) + QStringLiteral(";XC;=;G=abc"));
    t.root.SalvaRigaBasePercRiga(&t.table, 1200);
    t.root.SalvaInvertiRiga(&t.table, 1201);
    t.root.SalvaTieniRiga(&t.table, 1202);
    t.root.LeggiParametri(t.table.GetRigheMap(KDTabDati::ListaBase), Opzioni, 0);
    // XC still works after the round trip, so the long text in front of it was not cut.
    QCOMPARE(t.at(1)->Parametri()->EscludiFigli().Value(), true);
}

void ReportSezioniTest::writtenMarksLeaveTheTreeAsItWasRead()
{
    // Rows without any field below a title are rows of the title; written
    // back with their options, reference rows and inversions, the same rows
    // read again give the same tree.
    Tree t({ { "*", "VINCOME", QString(), QString(), "Title", QString() }, nothing(), nothing(),
        code("1"), nothing(), account("A", "G"), group("G", "") });
    // Account 5 and group 6 need amounts to be printed, or they would get no keep mark at the end.
    t.dati.amounts = { 5, 6 };
    const QString tree = QStringLiteral("R[T0[r1,r2,S3[r4,r5,r6]]]");
    QCOMPARE(render(&t.root), tree);
    t.root.LeggiParametri(t.table.GetRigheMap(KDTabDati::ListaBase), Opzioni, OpzioniDefault);
    t.root.SalvaParametriRiga(&t.table, Opzioni, OpzioniDefault);
    t.root.SalvaRigaBasePercRiga(&t.table, 1201);
    t.root.SalvaInvertiRiga(&t.table, 1202);
    // The saves must leave a row without fields empty. If it counted as a row with data, the next
    // read would put it in a new section instead of directly below the title.
    QVERIFY(t.table.GetRigheMap(KDTabDati::ListaBase)->at(1)->IsRigaVuota());

    t.rebuild();
    QCOMPARE(render(&t.root), tree);
    t.root.LeggiParametri(t.table.GetRigheMap(KDTabDati::ListaBase), Opzioni, OpzioniDefault);
    QCOMPARE(t.at(0)->Parametri()->GetVariabile(), QStringLiteral("VINCOME"));

    // The keep mark goes into the row of every printed item: the title's row
    // 0 and the spacer rows without any field too.
    t.root.SalvaTieniRiga(&t.table, 1200);
    for (int r = 0; r <= 6; ++r)
        QVERIFY2(t.cell(r, 1200) == QLatin1String("1"), qPrintable(QString::number(r)));
}

// Q_OBJECT is used in a source file and not in a header, so the generated moc code has to be
// included at the end.
KIVARA_REGISTER_TEST(ReportSezioniTest)

#include "tst_reportsezioni.moc"
