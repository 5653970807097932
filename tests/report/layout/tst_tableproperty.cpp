/*
 * Lays out generated tables, malformed tables and tables whose layout is cancelled midway, and
 * checks how they are split over pages. The first cell of a body row carries the row number in its
 * text, so the drawn texts alone show which rows appeared and in what order. The table views on
 * the pages are then checked for repeated captions, heads and feet. The cancelling test first
 * counts the progress steps of a full layout and then repeats the layout once for each step,
 * stopping there.
 */
#include "devtools/testregistry.h"
#include "report/document/tablecolumnnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/document/textnode.h"
#include "report/document/virtualnode.h"
#include "report/views/pageview.h"
#include "report/views/tableview.h"
#include "tests/report/layout/layoutfixture.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Report;

class TablePropertyTest : public QObject
{
    Q_OBJECT

private slots:
    void generatedTablesDrawEveryRowOnceAndRepeatTheirParts_data();
    void generatedTablesDrawEveryRowOnceAndRepeatTheirParts();
    void badTablesLayOutAndDraw_data();
    void badTablesLayOutAndDraw();
    void cancellingAtEveryStepLeavesNothingBehind();
};

namespace {

// Only the cells have borders.
const char* kRules = "* { border-width: 0 }"
                     "td { border: 0.5pt solid black; padding: 1pt } th { border: 1pt solid }"
                     "caption { font-weight: bold } .tall { height: 45pt }"
                     ".short { height: 6pt } .before { page-break-before: always }"
                     ".after { page-break-after: always } .keep { page-break-after: avoid }"
                     ".join { page-break-before: avoid } .orphans { orphans: 3 }"
                     ".avoid { page-break-inside: avoid } .gone { display: none }"
                     ".amount { text-align: right } .mid { vertical-align: middle }";

// The tables of the document and every part of them the pages hold.
QList<TableView*> tableParts(DocView& view)
{
    // Only direct children of a page body are looked at, so a table inside another node would not
    // be found. Pages are numbered from 1, and the pointers are borrowed from the view.
    QList<TableView*> parts;
    for (int page = 1; page <= view.TotalPages(); ++page) {
        for (IView* child : view.GetPage(page)->GetBodyView()->GetChilds()) {
            if (auto* part = dynamic_cast<TableView*>(child))
                parts << part;
        }
    }
    return parts;
}

// Body cell texts are "b<row>"; caption, head and foot have their own.
QList<int> drawnBodyRows(const QStringList& texts)
{
    // The number ends at the first space: "b7 with more words" gives 7. Wrapped text may arrive
    // line by line, so no other word in these tables may start with "b", or it would count as an
    // extra row.
    QList<int> rows;
    for (const QString& text : texts) {
        if (text.startsWith(QLatin1Char('b')))
            rows << text.mid(1).section(QLatin1Char(' '), 0, 0).toInt();
    }
    return rows;
}

// Holds the random choices that the test needs later to judge the result.
struct Generated
{
    int rows = 0;
    // Stays 0 when the table has no "orphans" class, so that the comparison with the rows placed
    // on a part then never holds.
    double orphans = 0;
    bool avoid = false;
    QSizeF page;
};

Generated generateTable(LayoutFixture& fixture, quint32 seed)
{
    QRandomGenerator random(seed);
    const auto below = [&random](int limit) { return int(random.bounded(limit)); };
    Generated result;
    QStringList tableClasses;
    if (below(4) == 0) {
        tableClasses << QStringLiteral("orphans");
        // Must equal the value of the .orphans rule above, since the test takes it as the number
        // of rows that may run past a page.
        result.orphans = 3;
    }
    if (below(12) == 0) {
        tableClasses << QStringLiteral("avoid");
        result.avoid = true;
    }
    TableNode* table = fixture.document.AddTable(tableClasses.join(QLatin1Char(' ')));
    const int columns = 1 + below(5);
    // The last column alone is right-aligned; with a single column that is the only one.
    for (int c = 0; c < columns; ++c)
        table->AddColumn(c == columns - 1 ? QStringLiteral("amount") : QString());
    table->SetCaption(new TextNode(QStringLiteral("caption")));
    // There are 0 to 2 head rows, each with one cell across all columns. "head" is thus drawn once
    // per row, which lets the test compare the number of texts with the number of rows.
    for (int h = below(3); h > 0; --h)
        table->AddHeaderRow(QString())->AddCell(QStringLiteral("head"), QString(), columns);
    for (int f = below(2); f > 0; --f)
        table->AddFooterRow(QString())->AddCell(QStringLiteral("foot"), QString(), columns);
    result.rows = 1 + below(60);
    for (int r = 0; r < result.rows; ++r) {
        QStringList classes;
        // Each class is drawn independently for every row, so neighbours may contradict each
        // other, for example "after" on one row followed by "join" on the next.
        for (const char* name : { "tall", "short", "before", "after", "keep", "join", "mid" }) {
            if (below(9) == 0)
                classes << QLatin1String(name);
        }
        TableRowNode* row = table->AddRow(classes.join(QLatin1Char(' ')));
        int used = 0;
        while (used < columns) {
            // A span never goes past the columns left: with 3 of 5 used it is 1 or 2. It is at
            // least 1, so the loop ends with the row exactly full.
            const int span = below(4) == 0 ? 1 + below(columns - used) : 1;
            // Only the first cell of a row carries its number; a second one would make the row
            // count twice.
            QString text = used == 0 ? QStringLiteral("b%1").arg(r) : QStringLiteral("x");
            if (below(6) == 0)
                text += QStringLiteral(" with more words that may wrap in a narrow column");
            row->AddCell(text, QString(), span);
            used += span;
        }
    }
    // Widths run from 150 to 549 and heights from 120 to 619, small enough for long tables to need
    // several pages.
    result.page = QSizeF(150 + below(400), 120 + below(500));
    return result;
}

} // namespace

void TablePropertyTest::generatedTablesDrawEveryRowOnceAndRepeatTheirParts_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 30; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TablePropertyTest::generatedTablesDrawEveryRowOnceAndRepeatTheirParts()
{
    QFETCH(quint32, seed);
    LayoutFixture fixture(QString::fromLatin1(kRules));
    const Generated generated = generateTable(fixture, seed);
    fixture.Run(generated.page);
    QVERIFY(fixture.view->IsLayoutDone());

    QList<int> drawn;
    for (const QStringList& texts : fixture.pageTexts)
        drawn << drawnBodyRows(texts);
    // Equal counts together with equal values at each index prove that every row was drawn once
    // and in order, also across page breaks.
    QCOMPARE(drawn.size(), generated.rows);
    for (int r = 0; r < drawn.size(); ++r)
        QCOMPARE(drawn.at(r), r);

    const QList<TableView*> parts = tableParts(*fixture.view);
    // The table is the only content of the document, so each page must hold exactly one part of
    // it.
    QCOMPARE(parts.size(), fixture.view->TotalPages());
    // The cast goes through the address because a failed pointer cast gives null, which can be
    // checked, whereas a failed reference cast would throw.
    const TableNode* table = dynamic_cast<const TableNode*>(&parts.first()->GetDocNode());
    QVERIFY(table);
    const QString following = QStringLiteral("following-view");
    for (int p = 0; p < parts.size(); ++p) {
        TableView* part = parts.at(p);
        // A page with just the repeated caption, head and foot would be wasted, so each part must
        // hold at least one body row.
        QVERIFY(!part->GetBodyView()->GetChilds().isEmpty());
        QVERIFY(part->GetCaptionView());
        QCOMPARE(part->GetHeadView()->GetChilds().size(), table->GetHeader()->GetChilds().size());
        QCOMPARE(part->GetFootView()->GetChilds().size(), table->GetFooter()->GetChilds().size());
        const QStringList& texts = fixture.pageTexts.at(p);
        // count() matches whole strings, so a longer text that merely contains "caption" would not
        // be counted.
        QCOMPARE(texts.count(QStringLiteral("caption")), 1);
        QCOMPARE(texts.count(QStringLiteral("head")), table->GetHeader()->GetChilds().size());
        QCOMPARE(texts.count(QStringLiteral("foot")), table->GetFooter()->GetChilds().size());
        // The parts after the first, and the caption, head and foot in them, carry the
        // pseudo-class that marks a continuation. The first part must not have it.
        const bool later = p > 0;
        QCOMPARE(part->GetPseudoClasses().contains(following), later);
        QCOMPARE(part->GetCaptionView()->GetPseudoClasses().contains(following), later);
        QCOMPARE(part->GetHeadView()->GetPseudoClasses().contains(following), later);
        QCOMPARE(part->GetFootView()->GetPseudoClasses().contains(following), later);

        // Only the first row, "orphans" or "page-break-inside: avoid" let a
        // part run past its page.
        const PageView* page = fixture.view->GetPage(p + 1);
        const double room = page->GetBodyView()->GetSize().height();
        const int placed = part->GetBodyView()->GetChilds().size();
        // The small tolerance absorbs rounding in the summed row heights.
        if (part->GetSize().height() > room + 1e-6) {
            // With orphans of 3 a part of two or three rows may be too tall, but one of four may
            // not. Without orphans the limit is 0, which leaves the single row and the "avoid"
            // table as the exceptions.
            QVERIFY2(placed == 1 || placed <= generated.orphans || generated.avoid,
                qPrintable(QStringLiteral("part %1 of %2 rows is %3pt in %4pt")
                               .arg(p)
                               .arg(placed)
                               .arg(part->GetSize().height())
                               .arg(room)));
        }
    }
}

void TablePropertyTest::badTablesLayOutAndDraw_data()
{
    // The strings must match the comparisons in the test. "none" matches no branch there and
    // leaves the table without rows; a misspelt shape would do the same and still pass.
    QTest::addColumn<QString>("shape");
    QTest::newRow("no rows") << QStringLiteral("none");
    QTest::newRow("rows without cells") << QStringLiteral("empty");
    QTest::newRow("spans past the column count") << QStringLiteral("past");
    QTest::newRow("spans adding up beyond 65535") << QStringLiteral("huge");
    QTest::newRow("row taller than any page") << QStringLiteral("tall");
    QTest::newRow("orphans of a million") << QStringLiteral("orphans");
    QTest::newRow("hidden column in every position") << QStringLiteral("hidden");
    QTest::newRow("span of zero") << QStringLiteral("zero");
}

void TablePropertyTest::badTablesLayOutAndDraw()
{
    QFETCH(QString, shape);
    LayoutFixture fixture(QString::fromLatin1(kRules)
        + QStringLiteral(" .giant { height: 3000pt } .million { orphans: 1000000 }"));
    TableNode* table = fixture.document.AddTable(
        shape == QLatin1String("orphans") ? QStringLiteral("million") : QString());
    // Numbers the rows and counts them at once. It runs on across all tables of the document, so a
    // number never occurs twice.
    int bodyRows = 0;
    // Returns the row so that the caller can add further cells behind the numbered one.
    const auto addRow = [&](const QString& classes) {
        TableRowNode* row = table->AddRow(classes);
        row->AddCell(QStringLiteral("b%1").arg(bodyRows++), QString(), 1);
        return row;
    };
    if (shape == QLatin1String("empty")) {
        // These rows have no cells and don't raise bodyRows, so no drawn row is expected.
        for (int i = 0; i < 3; ++i)
            table->AddRow(QString());
    } else if (shape == QLatin1String("past")) {
        // One column is declared, but each row asks for 1 + 9 = 10.
        table->AddColumn(QString());
        for (int i = 0; i < 40; ++i)
            addRow(QString())->AddCell(QStringLiteral("x"), QString(), 9);
    } else if (shape == QLatin1String("huge")) {
        TableRowNode* row = addRow(QString());
        // 66,001 columns wrap round to 465 in the table node's count.
        row->AddCell(QStringLiteral("x"), QString(), 33000);
        row->AddCell(QStringLiteral("y"), QString(), 33000);
        // 1 + 65535 makes 65536, which is 0 in 16 bits, so this row covers the wrap to nothing.
        addRow(QString())->AddCell(QStringLiteral("z"), QString(), 65535);
    } else if (shape == QLatin1String("tall")) {
        // Rows 1 and 3 are 3000pt high on a page of 400pt, with ordinary rows before, between and
        // after them.
        for (int i = 0; i < 5; ++i)
            addRow(i % 2 ? QStringLiteral("giant") : QString());
    } else if (shape == QLatin1String("orphans")) {
        // The table has 200 rows, so an orphans value of a million can never be met.
        for (int i = 0; i < 200; ++i)
            addRow(QString());
    } else if (shape == QLatin1String("hidden")) {
        // Each of the four tables hides another column. The second cell spans columns 1 and 2, so
        // the hidden column is in turn a cell of its own, either half of a span, and the last
        // cell.
        for (int hidden = 0; hidden < 4; ++hidden) {
            // The first round reuses the table made above; otherwise an empty one would stay in
            // the document.
            TableNode* each = hidden == 0 ? table : fixture.document.AddTable(QString());
            for (int c = 0; c < 4; ++c)
                each->AddColumn(c == hidden ? QStringLiteral("gone") : QString());
            for (int r = 0; r < 30; ++r) {
                TableRowNode* row = each->AddRow(QString());
                row->AddCell(QStringLiteral("b%1").arg(bodyRows++), QString(), 1);
                row->AddCell(QStringLiteral("x"), QString(), 2);
                row->AddCell(QStringLiteral("y"), QString(), 1);
            }
        }
    } else if (shape == QLatin1String("zero")) {
        for (int i = 0; i < 30; ++i)
            addRow(QString())->AddCell(QStringLiteral("x"), QString(), 0);
    }
    fixture.Run(QSizeF(300, 400));
    QVERIFY(fixture.view->IsLayoutDone());
    QVERIFY(fixture.view->TotalPages() >= 1);
    for (TableView* part : tableParts(*fixture.view)) {
        // Tables without numbered rows may have parts with an empty body.
        if (bodyRows > 0)
            QVERIFY(!part->GetBodyView()->GetChilds().isEmpty());
    }
    QList<int> drawn;
    for (const QStringList& texts : fixture.pageTexts)
        drawn << drawnBodyRows(texts);
    if (shape == QLatin1String("hidden")) {
        // The first column is hidden in the first table.
        QCOMPARE(drawn.size(), bodyRows - 30);
    } else {
        QCOMPARE(drawn.size(), bodyRows);
    }
    // The numbers need only rise, as in the "hidden" shape they begin at 30 rather than 0. A
    // repeated or misplaced row still fails.
    for (int r = 1; r < drawn.size(); ++r)
        QVERIFY(drawn.at(r) > drawn.at(r - 1));
}

namespace {

// Counts the progress steps and cancels the layout at the chosen one.
class CancellingContext : public LayoutContext
{
public:
    // Steps count from 1, so -1 never matches and the layout runs to its end. The test uses this
    // to learn the total.
    explicit CancellingContext(int at)
        : at(at)
    {
    }

    void IncrLayoutStep(int incr) override
    {
        // The base class is called first, so the progress is recorded before the cancel. The
        // counter counts calls and ignores incr.
        LayoutContext::IncrLayoutStep(incr);
        if (++steps == at)
            CancelLayouting();
    }

    int at;
    int steps = 0;
};

// Contains what the split of a table has to handle: caption, head, foot, a row that must stay with
// the next one, and a paragraph after the table.
void threePartTable(DocumentNode& document)
{
    TableNode* table = document.AddTable(QString());
    table->SetCaption(new TextNode(QStringLiteral("caption")));
    table->AddHeaderRow(QString())->AddCell(QStringLiteral("head"), QString(), 2);
    table->AddFooterRow(QString())->AddCell(QStringLiteral("foot"), QString(), 2);
    for (int r = 0; r < 15; ++r) {
        TableRowNode* row = table->AddRow(r == 5 ? QStringLiteral("keep") : QString());
        row->AddCell(QStringLiteral("b%1").arg(r), QString(), 1);
        row->AddCell(QStringLiteral("amount %1").arg(r), QStringLiteral("amount"), 1);
    }
    document.AddParagraph(QStringLiteral("after the table"), QString());
}

} // namespace

void TablePropertyTest::cancellingAtEveryStepLeavesNothingBehind()
{
    // The low page height is what splits the table into three parts; a change to the rows or rules
    // may require a new value.
    const QSizeF page(300, 110);
    LayoutFixture fixture(QString::fromLatin1(kRules));
    threePartTable(fixture.document);
    int total = 0;
    {
        // The full run happens in a scope of its own, so its view is gone before the cancelled
        // ones begin.
        CancellingContext context(-1);
        DocView view(fixture.document, &fixture.sheet);
        view.Layout(fixture.device, context, page, 0);
        // Makes sure the table still has a first, a middle and a last part, as otherwise the steps
        // below would miss some of the cases.
        QCOMPARE(tableParts(view).size(), 3);
        total = context.steps;
    }
    // Guards against a loop that passes because there was hardly anything to cancel.
    QVERIFY(total > 50);
    // Every step, so that each check of the flag in every part is reached.
    for (int at = 1; at <= total; ++at) {
        // Context and view are new in each round, but the document is shared. If a cancelled
        // layout altered it so that later runs took fewer steps, a later round would no longer
        // reach its step and the next check would fail.
        CancellingContext context(at);
        auto view = std::make_unique<DocView>(fixture.document, &fixture.sheet);
        view->Layout(fixture.device, context, page, 0);
        QVERIFY(context.IsLayoutingCancelled());
        // A view whose layout was stopped halfway must still be drawable, page by page, for as
        // many pages as it has.
        for (int p = 1; p <= view->TotalPages(); ++p)
            view->Draw(fixture.device, p);
        // Destroying the half-finished view is part of the test. The log is emptied afterwards so
        // that the calls of the many rounds don't pile up.
        view.reset();
        fixture.device.ResetLog();
    }
}

KIVARA_REGISTER_TEST(TablePropertyTest)

#include "tst_tableproperty.moc"
