#include "devtools/testregistry.h"
#include "report/document/tablecolumnnode.h"
#include "report/document/tableheadercellnode.h"
#include "report/document/textnode.h"
#include "report/layout/layoutmsg.h"
#include "report/layout/segmentconstraintlayout.h"
#include "report/views/cellview.h"
#include "report/views/pageview.h"
#include "report/views/rowview.h"
#include "report/views/textview.h"
#include "tests/report/layout/layoutfixture.h"
#include "tests/report/views/reporttablefixture.h"

#include <QTest>

using namespace Report;

class TableViewTest : public QObject
{
    Q_OBJECT

private slots:
    void columnViewsCoverTheWidestRow();
    void partsRepeatCaptionHeadAndFootAndShareTheRest();
    void otherCellTagsGetTheirFactoryView();
    void tableIsScaledToItsWidth_data();
    void tableIsScaledToItsWidth();
    void autoWidthColumnsTakeTheWholeRoom();
    void declaredWidthCountsAnEmptyLastColumn();
    void tablesWithTheSameLayoutSymShareWidths();
    void flexibleWidthIsCaseSensitive();
    void fixedColumnsMeasureOnlySpanningCells();
    void hiddenColumnHasNoWidthNorLine();
    void heavierBorderWinsTheSharedLine_data();
    void heavierBorderWinsTheSharedLine();
    void bodyCellBordersCountForTheGridWidth();
    void tableWithoutRowsGetsItsBottomLine();
    void untitledTableKeepsTheRoomOfItsCaption();
    void partsEndWhereTheRulesSay_data();
    void partsEndWhereTheRulesSay();
    void keptTogetherRowsMoveUnlessTooFewStay_data();
    void keptTogetherRowsMoveUnlessTooFewStay();
    void explicitRowHeightLeavesOutThePaddings();
    void baselineCellsShareOneBaseline();
    void cellsAfterHiddenColumnsKeepTheirOwnAlignment();
    void cellsAreAlignedInTheirSpan();
    void backgroundsAreFilledTableColumnsRowsCells();
    void footShowsWhatTheRowsOfItsPartMoved();
    void rowInHiddenColumnsIsItsPaddings();
    void breakValuesComeFromTheFirstAndLastRow();
    void cellThatBreaksIsReportedOnce();
    void nestedTableKeepsEveryRow();
    void unknownVerticalAlignSitsOnTheBaseline();
    void tableBackgroundEndsWithTheGrid();
    void hiddenSectionIsNeitherDrawnNorRuled();
    void measuringPassGivesTheWidthsOfALayout_data();
    void measuringPassGivesTheWidthsOfALayout();
    void cellsOfOneTextAreLaidOutAsEachAlone();
    void takenTextLayoutKeepsItsRowsTextStyle();
    void measuringPassTakesContentCopiedByACell();
};

namespace {

const QSizeF kWide(1000, 1000);

// The texts a view draws; its lines are left in the device.
QStringList drawnTexts(const IView& view, RecordingDevice& device)
{
    device.ResetLog();
    device.lines.clear();
    view.Draw(device);
    QStringList texts;
    for (const MockDevice::Call& call : device.GetLog()) {
        if (call.value(QStringLiteral("function")) == QLatin1String("DrawText"))
            texts << call.value(QStringLiteral("text")).toString();
    }
    return texts;
}

// The vertical lines of the grid at x.
int linesAt(const CssViewBorderGrid& grid, double x)
{
    int found = 0;
    for (const auto& line : grid.GetLines())
        found += line.from.x() == x && line.to.x() == x;
    return found;
}

// Texts measured as the mock measures them, but where asked a "1" takes half
// the width of any other digit; counts the texts it measures.
class DigitsDevice : public RecordingDevice
{
public:
    explicit DigitsDevice(bool narrowOne)
        : narrowOne(narrowOne)
    {
    }

    QSizeF GetTextMeasure(const IBaseFont* font, const QString& text) const override
    {
        ++measured;
        QSizeF size = MockDevice::GetTextMeasure(font, text);
        if (font && narrowOne)
            size.rwidth() -= text.count(QLatin1Char('1')) * font->GetSize() * 0.3;
        return size;
    }

    const bool narrowOne;
    mutable int measured = 0;
};

} // namespace

void TableViewTest::columnViewsCoverTheWidestRow()
{
    ReportTableFixture fixture(QStringLiteral("col { width: 50pt }"));
    fixture.table->AddColumn(QStringLiteral("first"));
    fixture.table->AddColumn(QString());
    fixture.table->AddRow(QString())->AddCell(QStringLiteral("wide"), QString(), 4);
    fixture.Run(kWide);
    TableView* table = fixture.First();
    QCOMPARE(table->GetColCount(), 4);
    QCOMPARE(table->GetColumns().size(), 4);
    QCOMPARE(&table->GetColumns().at(0)->GetDocNode(), fixture.table->GetColumn(0));
    for (int i = 2; i < 4; ++i)
        QCOMPARE(table->GetColumns().at(i)->GetTag(), QStringLiteral("col"));
    for (const IView* column : table->GetColumns())
        QCOMPARE(column->GetSize().width(), 50.0);
    QCOMPARE(table->GetColumnWidth(0, 4), 200.0);
}

void TableViewTest::partsRepeatCaptionHeadAndFootAndShareTheRest()
{
    ReportTableFixture fixture(QStringLiteral("tr { height: 20pt } * { border-width: 0 }"));
    fixture.table->SetCaption(new TextNode(QStringLiteral("caption")));
    fixture.table->AddHeaderRow(QString())->AddCell(QStringLiteral("head"), QString(), 1);
    fixture.table->AddFooterRow(QString())->AddCell(QStringLiteral("foot"), QString(), 1);
    for (int i = 0; i < 12; ++i)
        fixture.AddRow(1);
    fixture.Run(QSizeF(300, 130));
    QCOMPARE(fixture.Parts(), 3);
    QList<int> all;
    for (int p = 0; p < fixture.Parts(); ++p) {
        TableView* part = fixture.Part(p);
        QVERIFY(part->GetCaptionView());
        QCOMPARE(part->GetHeadView()->GetChilds().size(), 1);
        QCOMPARE(part->GetFootView()->GetChilds().size(), 1);
        QCOMPARE(&part->GetColumns(), &fixture.First()->GetColumns());
        QCOMPARE(part->GetPendingRows(), fixture.First()->GetPendingRows());
        QCOMPARE(part->IsFirstPart(), p == 0);
        const bool following = p > 0;
        QCOMPARE(part->GetPseudoClasses().contains(QStringLiteral("following-view")), following);
        QCOMPARE(
            part->GetCaptionView()->GetPseudoClasses().contains(QStringLiteral("following-view")),
            following);
        QCOMPARE(part->GetHeadView()->GetPseudoClasses().contains(QStringLiteral("following-view")),
            following);
        QCOMPARE(part->GetFootView()->GetPseudoClasses().contains(QStringLiteral("following-view")),
            following);
        if (p > 0) {
            QCOMPARE(part->GetParentView(), fixture.Part(p - 1));
            QVERIFY(part->GetHeadView()->GetChilds().first()
                != fixture.First()->GetHeadView()->GetChilds().first());
        }
        all << ReportTableFixture::BodyRows(part);
    }
    QCOMPARE(all.size(), 12);
    for (int i = 0; i < all.size(); ++i)
        QCOMPARE(all.at(i), i);

    // Deleting a later part leaves the first part's columns and rows whole.
    fixture.parts[1].reset();
    QCOMPARE(fixture.First()->GetColumns().size(), 1);
    QVERIFY(fixture.First()->GetColumns().first()->IsVisible());
    QVERIFY(fixture.First()->GetPendingRows()->GetChilds().isEmpty());
    QCOMPARE(fixture.First()->GetBodyView()->GetChilds().size(), all.size() / 3);
}

void TableViewTest::otherCellTagsGetTheirFactoryView()
{
    ReportTableFixture fixture;
    TableRowNode* row = fixture.AddRow(1);
    row->AddChild(new TableHeaderCellNode(QStringLiteral("th"), QString(), 1));
    fixture.Run(kWide);
    const QList<IView*>& cells = fixture.First()->GetBodyView()->GetChilds().first()->GetChilds();
    QVERIFY(dynamic_cast<RowView*>(fixture.First()->GetBodyView()->GetChilds().first()));
    QVERIFY(dynamic_cast<CellView*>(cells.at(0)));
    QVERIFY(!dynamic_cast<CellView*>(cells.at(1)));
    QCOMPARE(static_cast<BlockView*>(cells.at(0))->GetBoxFlags(), 11);
    QCOMPARE(static_cast<BlockView*>(cells.at(1))->GetBoxFlags(), 0);
    QCOMPARE(fixture.First()->GetBoxFlags(), 6);
}

void TableViewTest::tableIsScaledToItsWidth_data()
{
    QTest::addColumn<QString>("tableRule");
    QTest::addColumn<double>("scaling");
    QTest::addColumn<double>("columns");
    QTest::newRow("width below total") << QStringLiteral("width: 400pt") << 0.8 << 500.0;
    QTest::newRow("max-width below total") << QStringLiteral("max-width: 400pt") << 0.8 << 500.0;
    QTest::newRow("width above total widens") << QStringLiteral("width: 600pt") << 1.0 << 600.0;
    QTest::newRow("min-width above total widens")
        << QStringLiteral("min-width: 550pt") << 1.0 << 550.0;
    QTest::newRow("no width") << QString() << 1.0 << 500.0;
    // A width of nothing would scale the table away, a negative one mirror it.
    QTest::newRow("width of zero") << QStringLiteral("width: 0pt") << 1.0 << 500.0;
    QTest::newRow("negative max-width") << QStringLiteral("max-width: -10pt") << 1.0 << 500.0;
}

void TableViewTest::tableIsScaledToItsWidth()
{
    QFETCH(QString, tableRule);
    QFETCH(double, scaling);
    QFETCH(double, columns);
    ReportTableFixture fixture(QStringLiteral("col { width: 100pt } table { %1 }").arg(tableRule));
    fixture.AddRow(5);
    fixture.Run(kWide);
    TableView* table = fixture.First();
    QCOMPARE(table->GetScaling(), scaling);
    QCOMPARE(table->GetColumnWidth(0, 5), columns);
    // Parts drawn later keep the scaling.
    QCOMPARE(table->GetSize().width(), columns * scaling);
}

// The columns share the whole room; the grid lines come on top of it.
void TableViewTest::autoWidthColumnsTakeTheWholeRoom()
{
    ReportTableFixture fixture(QStringLiteral("td { border: 1pt solid black }"));
    TableRowNode* row = fixture.table->AddRow(QString());
    for (int c = 0; c < 3; ++c)
        row->AddCell(QStringLiteral("a text far too long for a third of the room"), QString(), 1);
    fixture.Run(QSizeF(300, 1000));
    TableView* table = fixture.First();
    QCOMPARE(table->GetScaling(), 1.0);
    for (unsigned short c = 0; c < 3; ++c)
        QCOMPARE(table->GetColumnWidth(c, 1), 100.0);
    QCOMPARE(table->GetSize().width(), 300.0 + 4);
}

// A column that no cell reaches still takes its grid line, in the total
// that the scaling is worked out from as in the width drawn.
void TableViewTest::declaredWidthCountsAnEmptyLastColumn()
{
    ReportTableFixture fixture(
        QStringLiteral("td { border: 1pt solid black } table { width: 200pt }"));
    for (int c = 0; c < 3; ++c)
        fixture.table->AddColumn(QString());
    fixture.AddRow(2);
    fixture.Run(QSizeF(300, 1000));
    TableView* table = fixture.First();
    QCOMPARE(table->GetColumnWidth(2, 1), 0.0);
    QCOMPARE(table->GetSize().width(), 200.0);
}

void TableViewTest::tablesWithTheSameLayoutSymShareWidths()
{
    LayoutFixture fixture(QStringLiteral(".shared { layout-sym: accounts }"));
    QList<TableNode*> tables;
    const QStringList texts { QStringLiteral("short"), QStringLiteral("a much longer text") };
    for (const QString& classes :
        { QStringLiteral("shared"), QStringLiteral("shared"), QString() }) {
        TableNode* table = fixture.document.AddTable(classes);
        TableRowNode* row = table->AddRow(QString());
        row->AddCell(texts.at(tables.size() % 2), QString(), 1);
        row->AddCell(texts.at((tables.size() + 1) % 2), QString(), 1);
        tables << table;
    }
    fixture.Run();
    QList<TableView*> views;
    for (IView* child : fixture.view->GetPage(1)->GetBodyView()->GetChilds())
        views << dynamic_cast<TableView*>(child);
    QCOMPARE(views.size(), 3);
    QVERIFY(views.at(0) && views.at(1) && views.at(2));
    QCOMPARE(views.at(0)->GetColLayout(), views.at(1)->GetColLayout());
    QVERIFY(views.at(2)->GetColLayout() != views.at(0)->GetColLayout());
    for (int c = 0; c < 2; ++c) {
        QCOMPARE(views.at(0)->GetColumnWidth(c, 1), views.at(1)->GetColumnWidth(c, 1));
        QVERIFY(views.at(0)->GetColumnWidth(c, 1) > 0);
    }
    QVERIFY(views.at(2)->GetColumnWidth(0, 1) != views.at(2)->GetColumnWidth(1, 1));
}

void TableViewTest::flexibleWidthIsCaseSensitive()
{
    ReportTableFixture fixture(
        QStringLiteral(".flex { flexible-width: always } .other { flexible-width: Always }"));
    fixture.table->AddColumn(QStringLiteral("flex"));
    fixture.table->AddColumn(QStringLiteral("other"));
    fixture.AddRow(2);
    fixture.Run(kWide);
    const SegmentConstraintLayout* solver = fixture.First()->GetColLayout();
    QVERIFY(solver->GetSegment(0).flexible);
    QVERIFY(!solver->GetSegment(1).flexible);
}

void TableViewTest::fixedColumnsMeasureOnlySpanningCells()
{
    ReportTableFixture fixture(QStringLiteral("col { width: 40pt }"));
    fixture.AddRow(2);
    fixture.table->AddRow(QString())->AddCell(QStringLiteral("both"), QString(), 2);
    fixture.Run(kWide);
    const QList<IView*>& rows = fixture.First()->GetBodyView()->GetChilds();
    for (const IView* cell : rows.at(0)->GetChilds())
        QCOMPARE(cell->GetMinWidth(), -1.0);
    QVERIFY(rows.at(1)->GetChilds().first()->GetMinWidth() > 0);
}

void TableViewTest::hiddenColumnHasNoWidthNorLine()
{
    ReportTableFixture fixture(QStringLiteral(
        "col { width: 30pt } .gone { display: none } td { border: 1pt solid black }"));
    fixture.table->AddColumn(QString());
    fixture.table->AddColumn(QStringLiteral("gone"));
    fixture.table->AddColumn(QString());
    fixture.AddRow(3);
    fixture.Run(kWide);
    TableView* table = fixture.First();
    QCOMPARE(table->GetBorderWidth(), 1.0);
    QCOMPARE(table->GetVisibleColCount(0, 3), 2);
    QCOMPARE(table->GetVertBorderPosition(1), table->GetVertBorderPosition(2));
    QCOMPARE(table->GetVertBorderPosition(3), 0.5 + 2 * 31);
    // Three vertical lines (left, between, right) for two visible columns.
    int vertical = 0;
    for (const auto& line : table->GetBorderGrid().GetLines())
        vertical += line.from.x() == line.to.x();
    QCOMPARE(vertical, 3);
    QCOMPARE(table->GetSize().width(), 2 * 31 + 1.0);
}

void TableViewTest::heavierBorderWinsTheSharedLine_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("drawn");
    QTest::newRow("solid beats dashed")
        << QStringLiteral("1pt dashed red") << QStringLiteral("1pt solid blue")
        << QStringLiteral("solid 1 #0000ff");
    QTest::newRow("equal weights keep the one met first")
        << QStringLiteral("1pt solid red") << QStringLiteral("1pt solid blue")
        << QStringLiteral("solid 1 #ff0000");
    QTest::newRow("2pt dotted beats 1pt double")
        << QStringLiteral("1pt double red") << QStringLiteral("2pt dotted blue")
        << QStringLiteral("dotted 2 #0000ff");
    QTest::newRow("hidden suppresses the line")
        << QStringLiteral("1pt red; border-right-style: hidden") << QStringLiteral("3pt solid blue")
        << QString();
}

void TableViewTest::heavierBorderWinsTheSharedLine()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QString, drawn);
    ReportTableFixture fixture(QStringLiteral("col { width: 39pt } tr { height: 19pt } "
                                              ".l { border-right: %1 } .r { border-left: %2 }")
                                   .arg(left, right));
    TableRowNode* row = fixture.table->AddRow(QString());
    row->AddCell(QStringLiteral("a"), QStringLiteral("l"), 1);
    row->AddCell(QStringLiteral("b"), QStringLiteral("r"), 1);
    fixture.Run(kWide);
    TableView* table = fixture.First();
    const double bw = table->GetBorderWidth();
    const double x = table->GetVertBorderPosition(1);
    QCOMPARE(x, bw / 2 + 39 + bw);
    QCOMPARE(linesAt(table->GetBorderGrid(), x), drawn.isEmpty() ? 0 : 1);
    fixture.device.lines.clear();
    table->Draw(fixture.device);
    if (drawn.isEmpty()) {
        QVERIFY(fixture.device.lines.isEmpty());
        return;
    }
    // In the table's content coordinates: the first row's lines start at
    // bw/2 and end a row height and a grid line further down.
    const QStringList words = drawn.split(QLatin1Char(' '));
    const QString expected = QStringLiteral("%1 %2 (%3,%4)-(%3,%5) %6")
                                 .arg(words.at(0), words.at(1))
                                 .arg(x)
                                 .arg(bw / 2)
                                 .arg(bw / 2 + 19 + bw)
                                 .arg(words.at(2));
    QVERIFY2(fixture.device.lines.contains(expected),
        qPrintable(expected + QLatin1String(" not in\n") + fixture.device.lines.join('\n')));
}

void TableViewTest::bodyCellBordersCountForTheGridWidth()
{
    ReportTableFixture fixture(QStringLiteral(".thick { border-bottom: 3pt solid black } "
                                              "th, td { border: 1pt solid black }"));
    fixture.table->AddHeaderRow(QString())->AddCell(QStringLiteral("head"), QString(), 1);
    fixture.table->AddRow(QString())->AddCell(QStringLiteral("x"), QStringLiteral("thick"), 1);
    fixture.Run(kWide);
    QCOMPARE(fixture.First()->GetBorderWidth(), 3.0);
}

void TableViewTest::tableWithoutRowsGetsItsBottomLine()
{
    ReportTableFixture fixture(
        QStringLiteral("col { width: 20pt } table { border-bottom: 2pt solid green }"));
    fixture.table->AddColumn(QString());
    fixture.table->AddColumn(QString());
    fixture.Run(kWide);
    TableView* table = fixture.First();
    const QList<CssViewBorderGrid::BorderLine>& lines = table->GetBorderGrid().GetLines();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).from, QPointF(1, 1));
    QCOMPARE(lines.at(0).to, QPointF(23, 1));
    QCOMPARE(lines.at(1).from, QPointF(23, 1));
    QCOMPARE(lines.at(1).to, QPointF(45, 1));
    QCOMPARE(fixture.Parts(), 1);
}

// A table printed without a title still keeps the gap its caption rule gives.
void TableViewTest::untitledTableKeepsTheRoomOfItsCaption()
{
    const QString rules = QStringLiteral("tr { height: 20pt } * { border-width: 0 } "
                                         "caption { margin-top: 12pt; margin-bottom: 2pt }");
    ReportTableFixture untitled(rules);
    untitled.AddRow(1);
    untitled.Run(kWide);
    ReportTableFixture noRules(QStringLiteral("tr { height: 20pt } * { border-width: 0 }"));
    noRules.AddRow(1);
    noRules.Run(kWide);
    QVERIFY(untitled.table->GetCaption());
    QVERIFY(untitled.First()->GetCaptionView());
    QCOMPARE(untitled.First()->GetBodyView()->GetChilds().size(), 1);
    QCOMPARE(untitled.First()->GetSize().height() - noRules.First()->GetSize().height(), 14.0);
}

void TableViewTest::partsEndWhereTheRulesSay_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QString>("parts");
    // Rows of 20pt in a page of 130pt: five rows and the grid lines fit.
    QTest::newRow("rows fill each part") << QString() << QStringLiteral("0-5|6-11");
    QTest::newRow("orphans take rows past the page")
        << QStringLiteral("table { orphans: 8 }") << QStringLiteral("0-7|8-11");
    QTest::newRow("orphans of a million keep every row")
        << QStringLiteral("table { orphans: 1000000 }") << QStringLiteral("0-11");
    QTest::newRow("page-break-inside avoid keeps every row")
        << QStringLiteral("table { page-break-inside: avoid }") << QStringLiteral("0-11");
    QTest::newRow("break before a row starts a part")
        << QStringLiteral(".r3 { page-break-before: always }") << QStringLiteral("0-2|3-8|9-11");
    QTest::newRow("break after a row ends its part")
        << QStringLiteral(".r1 { page-break-after: always }") << QStringLiteral("0-1|2-7|8-11");
    QTest::newRow("break before the first row is no empty part")
        << QStringLiteral(".r0 { page-break-before: always }") << QStringLiteral("0-5|6-11");
    QTest::newRow("row taller than the page stays in its part")
        << QStringLiteral(".r0 { height: 500pt }") << QStringLiteral("0|1-6|7-11");
}

void TableViewTest::partsEndWhereTheRulesSay()
{
    QFETCH(QString, rules);
    QFETCH(QString, parts);
    ReportTableFixture fixture(
        QStringLiteral("tr { height: 19pt } td { border: 1pt solid black } ") + rules);
    for (int i = 0; i < 12; ++i)
        fixture.AddRow(1, QStringLiteral("r%1").arg(i));
    fixture.Run(QSizeF(300, 130));
    QStringList got;
    for (int p = 0; p < fixture.Parts(); ++p) {
        const QList<int> rows = ReportTableFixture::BodyRows(fixture.Part(p));
        QVERIFY(!rows.isEmpty());
        got << (rows.size() == 1 ? QString::number(rows.first())
                                 : QStringLiteral("%1-%2").arg(rows.first()).arg(rows.last()));
    }
    QCOMPARE(got.join(QLatin1Char('|')), parts);
}

void TableViewTest::keptTogetherRowsMoveUnlessTooFewStay_data()
{
    QTest::addColumn<int>("keep");
    QTest::addColumn<int>("rowsPerPage");
    QTest::addColumn<int>("firstPartEnd");
    // Rows keep and keep + 1 are joined; the part has room for rowsPerPage.
    QTest::newRow("rows 7 and 8 move together") << 6 << 7 << 6;
    QTest::newRow("rows 2 and 3 split") << 1 << 2 << 2;
}

void TableViewTest::keptTogetherRowsMoveUnlessTooFewStay()
{
    QFETCH(int, keep);
    QFETCH(int, rowsPerPage);
    QFETCH(int, firstPartEnd);
    ReportTableFixture fixture(QStringLiteral("tr { height: 19pt } td { border: 1pt solid black } "
                                              ".keep { page-break-after: avoid }"));
    for (int i = 0; i < 12; ++i)
        fixture.AddRow(1, i == keep ? QStringLiteral("keep") : QString());
    // bw for the top line, bw after the head, one row is 20pt.
    fixture.Run(QSizeF(300, 2 + 20 * rowsPerPage + 1));
    QCOMPARE(ReportTableFixture::BodyRows(fixture.First()).size(), firstPartEnd);
}

void TableViewTest::explicitRowHeightLeavesOutThePaddings()
{
    ReportTableFixture fixture(
        QStringLiteral("tr { height: 20pt; padding-top: 2pt; padding-bottom: 2pt }"));
    fixture.AddRow(2);
    fixture.Run(kWide);
    QCOMPARE(fixture.First()->GetBodyView()->GetChilds().first()->GetSize().height(), 16.0);
}

void TableViewTest::baselineCellsShareOneBaseline()
{
    ReportTableFixture fixture(
        QStringLiteral("td { vertical-align: baseline } .big { font-size: 18pt } "
                       "tr { padding-top: 3pt } td { border: 2pt solid black }"));
    TableRowNode* row = fixture.table->AddRow(QString());
    row->AddCell(QStringLiteral("small"), QString(), 1);
    row->AddCell(QStringLiteral("big"), QStringLiteral("big"), 1);
    fixture.Run(kWide);
    const QList<IView*>& cells = fixture.First()->GetBodyView()->GetChilds().first()->GetChilds();
    const double small = cells.at(0)->GetPos().y() + cells.at(0)->GetBaseline(fixture.device);
    const double big = cells.at(1)->GetPos().y() + cells.at(1)->GetBaseline(fixture.device);
    QVERIFY(cells.at(0)->GetBaseline(fixture.device) < cells.at(1)->GetBaseline(fixture.device));
    QCOMPARE(small, big);
    // The largest baseline, the row's top padding twice and half a grid line.
    QCOMPARE(big, cells.at(1)->GetBaseline(fixture.device) + 2 * 3 + 1);
}

// Each cell is placed with its own alignment and baselines, also when cells
// of hidden columns lie between them in the row.
void TableViewTest::cellsAfterHiddenColumnsKeepTheirOwnAlignment()
{
    ReportTableFixture fixture(
        QStringLiteral(".gone { display: none } td { border: 1pt solid black }"
                       " .big { font-size: 18pt } .huge { font-size: 30pt }"
                       " .top { vertical-align: top } .low { vertical-align: baseline-lower }"));
    for (const QString& classes :
        { QStringLiteral("gone"), QString(), QStringLiteral("gone"), QString(), QString() })
        fixture.table->AddColumn(classes);
    TableRowNode* row = fixture.table->AddRow(QString());
    row->AddCell(QStringLiteral("hidden"), QStringLiteral("huge"), 1);
    row->AddCell(QStringLiteral("small"), QString(), 1);
    row->AddCell(QStringLiteral("hidden"), QStringLiteral("huge top"), 1);
    row->AddCell(QStringLiteral("big"), QStringLiteral("big low"), 1);
    row->AddCell(QStringLiteral("up"), QStringLiteral("huge top"), 1);
    fixture.Run(kWide);
    const QList<IView*>& cells = fixture.First()->GetBodyView()->GetChilds().first()->GetChilds();
    const IView* small = cells.at(1);
    const IView* big = cells.at(3);
    const IView* up = cells.at(4);
    const double line = small->GetPos().y() + small->GetBaseline(fixture.device);
    QVERIFY(small->GetBaseline(fixture.device) < big->GetBaseline(fixture.device));
    QCOMPARE(big->GetPos().y() + big->GetBaseline(fixture.device), line);
    // The lowest of those baselines, below half a grid line.
    QCOMPARE(line, big->GetBaseline(fixture.device) + 0.5);
    QCOMPARE(up->GetPos().y(), 1.0);
    QVERIFY(up->GetSize().height() > big->GetSize().height());
}

void TableViewTest::cellsAreAlignedInTheirSpan()
{
    ReportTableFixture fixture(
        QStringLiteral("col { width: 100pt } .right { text-align: right } "
                       ".center { text-align: center } .top { vertical-align: top }"
                       " td { border: 1pt solid black }"));
    TableRowNode* row = fixture.table->AddRow(QString());
    row->AddCell(QStringLiteral("aa"), QStringLiteral("right top"), 2);
    row->AddCell(QStringLiteral("bb"), QStringLiteral("center top"), 1);
    fixture.Run(kWide);
    const QList<IView*>& cells = fixture.First()->GetBodyView()->GetChilds().first()->GetChilds();
    const double bw = 1;
    const double span = 2 * 100 + bw;
    QCOMPARE(fixture.First()->GetColumnWidth(0, 2), span);
    const double w0 = cells.at(0)->GetSize().width();
    QCOMPARE(cells.at(0)->GetPos(), QPointF(bw + span - w0 - bw / 2, bw + 0));
    const double w1 = cells.at(1)->GetSize().width();
    QCOMPARE(cells.at(1)->GetPos().x(), 2 * (100 + bw) + bw + (100 - w1 - bw / 2) / 2);
}

void TableViewTest::backgroundsAreFilledTableColumnsRowsCells()
{
    ReportTableFixture fixture(QStringLiteral(
        "col { width: 10pt } table { background-color: #010101 } .c { background-color: #020202 }"
        " tbody { background-color: #030303 } .cell { background-color: #040404 }"
        " tr { height: 20pt }"));
    fixture.table->AddColumn(QString());
    fixture.table->AddColumn(QStringLiteral("c"));
    TableRowNode* row = fixture.table->AddRow(QString());
    row->AddCell(QStringLiteral("x"), QStringLiteral("cell"), 2);
    fixture.Run(kWide);
    fixture.device.ResetLog();
    fixture.First()->Draw(fixture.device);
    QStringList fills;
    for (const MockDevice::Call& call : fixture.device.GetLog()) {
        if (call.value(QStringLiteral("function")) != QLatin1String("DrawFill"))
            continue;
        const QRectF r = call.value(QStringLiteral("rect")).toRectF();
        fills << QStringLiteral("%1 %2,%3 %4x%5")
                     .arg(call.value(QStringLiteral("color")).value<QColor>().name())
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height());
    }
    // No grid lines: bw is 0, every fill starts on the grid.
    QCOMPARE(fills,
        QStringList({ QStringLiteral("#010101 0,0 20x20"), QStringLiteral("#010101 0,0 20x20"),
            QStringLiteral("#020202 10,0 10x20"), QStringLiteral("#030303 0,0 20x20"),
            QStringLiteral("#040404 0,0 10x20"), QStringLiteral("#040404 10,0 10x20") }));
}

void TableViewTest::footShowsWhatTheRowsOfItsPartMoved()
{
    ReportTableFixture fixture(QStringLiteral(
        "tr { height: 20pt } .mark { copy-to: carried } .show { content: carried }"));
    for (int i = 0; i < 12; ++i) {
        TableRowNode* row = fixture.table->AddRow(QString());
        row->AddCell(QStringLiteral("row"), QString(), 1);
        row->AddCell(QStringLiteral("total %1").arg(i), QStringLiteral("mark"), 1);
    }
    TableRowNode* foot = fixture.table->AddFooterRow(QString());
    foot->AddCell(QStringLiteral("carried forward"), QString(), 1);
    foot->AddCell(QString(), QStringLiteral("show"), 1);
    fixture.Run(QSizeF(300, 130));
    QCOMPARE(fixture.Parts(), 3);
    QStringList shown;
    for (int p = 0; p < fixture.Parts(); ++p) {
        fixture.device.ResetLog();
        fixture.Part(p)->Draw(fixture.device);
        QStringList texts;
        for (const MockDevice::Call& call : fixture.device.GetLog()) {
            if (call.value(QStringLiteral("function")) == QLatin1String("DrawText"))
                texts << call.value(QStringLiteral("text")).toString();
        }
        // The foot is drawn last.
        shown << texts.mid(texts.lastIndexOf(QStringLiteral("carried forward")))
                     .join(QLatin1Char(' '));
    }
    QCOMPARE(shown,
        QStringList(
            { QStringLiteral("carried forward total 4"), QStringLiteral("carried forward total 9"),
                QStringLiteral("carried forward total 11") }));
}

void TableViewTest::rowInHiddenColumnsIsItsPaddings()
{
    ReportTableFixture fixture(
        QStringLiteral(".gone { display: none } .pad { padding-top: 3pt; padding-bottom: 4pt }"));
    fixture.table->AddColumn(QStringLiteral("gone"));
    fixture.table->AddColumn(QString());
    fixture.table->AddRow(QStringLiteral("pad"))->AddCell(QStringLiteral("hidden"), QString(), 1);
    fixture.AddRow(2);
    fixture.Run(kWide);
    const QList<IView*>& rows = fixture.First()->GetBodyView()->GetChilds();
    QCOMPARE(rows.at(0)->GetSize().height(), 7.0);
    // Its cell was never laid out and draws nothing.
    QCOMPARE(rows.at(0)->GetChilds().first()->GetSize(), QSizeF(0, 0));
    QVERIFY(rows.at(1)->GetSize().height() > 0);
}

void TableViewTest::breakValuesComeFromTheFirstAndLastRow()
{
    ReportTableFixture fixture(
        QStringLiteral(".first { page-break-before: always } .last { page-break-after: avoid }"));
    fixture.AddRow(1, QStringLiteral("first"));
    fixture.AddRow(1);
    fixture.AddRow(1, QStringLiteral("last"));
    TableView* table = new TableView(*fixture.table, &fixture.sheet, &fixture.root);
    fixture.parts.emplace_back(table);
    // Before the layout the part holds no rows.
    QVERIFY(table->PageBreakBefore().Auto());
    fixture.Run(kWide);
    QVERIFY(fixture.First()->PageBreakBefore().Always());
    QVERIFY(fixture.First()->PageBreakAfter().Avoid());
    QVERIFY(fixture.First()->ColumnBreakBefore().Auto());
    fixture.table->AddClass(QStringLiteral("own"));
    fixture.sheet.Parse(QStringLiteral(".own { page-break-before: avoid }"));
    fixture.First()->UpdateStyle();
    QVERIFY(fixture.First()->PageBreakBefore().Avoid());
}

void TableViewTest::cellThatBreaksIsReportedOnce()
{
    ReportTableFixture fixture(QStringLiteral(".next { page-break-before: always }"));
    TableCellNode* cell = fixture.AddRow(1)->AddCell();
    cell->SetDataRef(42);
    cell->AddParagraph(QStringLiteral("two words"), QString());
    cell->AddParagraph(QStringLiteral("next page"), QStringLiteral("next"));
    fixture.Run(kWide);
    const QList<LayoutMsg> messages = fixture.context.GetMessages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().GetCategory(), int(LayoutMsg::TableCellExceedsSize));
    QCOMPARE(messages.first().GetDataRef(), 42);
    QCOMPARE(messages.first().GetView(),
        fixture.First()->GetBodyView()->GetChilds().first()->GetChilds().at(1));
}

// A cell lays its content out with no height limit: a table in it keeps
// all its rows in one part, since a further part would be dropped.
void TableViewTest::nestedTableKeepsEveryRow()
{
    LayoutFixture fixture(QStringLiteral("td { border: 1pt solid black }"));
    TableNode* outer = fixture.document.AddTable(QString());
    auto* inner = new TableNode(QString());
    outer->AddRow(QString())->AddCell(QString(), QString(), 1)->AddChild(inner);
    for (int i = 0; i < 3; ++i)
        inner->AddRow(QString())->AddCell(QStringLiteral("inner%1").arg(i), QString(), 1);
    outer->AddRow(QString())->AddCell(QStringLiteral("after"), QString(), 1);
    fixture.Run();
    QCOMPARE(fixture.AllTexts(),
        QStringList({ QStringLiteral("inner0"), QStringLiteral("inner1"),
            QStringLiteral("inner2"), QStringLiteral("after") }));
}

// A value this layout does not know places a cell on the baseline, and its
// baseline then counts for the row like that of a baseline cell.
void TableViewTest::unknownVerticalAlignSitsOnTheBaseline()
{
    QList<QPointF> positions[2];
    int i = 0;
    for (const QString& value : { QStringLiteral("baseline"), QStringLiteral("sub") }) {
        ReportTableFixture fixture(
            QStringLiteral("td { border: 1pt solid black; vertical-align: %1 }").arg(value));
        fixture.AddRow(2);
        fixture.AddRow(2);
        fixture.Run(kWide);
        for (const IView* row : fixture.First()->GetBodyView()->GetChilds()) {
            for (const IView* cell : const_cast<IView*>(row)->GetChilds()) {
                positions[i] << cell->GetPos();
                QVERIFY(cell->GetPos().y() >= 0);
                QVERIFY(cell->GetPos().y() + cell->GetSize().height() <= row->GetSize().height() + 1);
            }
        }
        ++i;
    }
    QCOMPARE(positions[1], positions[0]);
}

// The caption is drawn above the grid: the table's background covers the
// grid and ends with it, not the caption's height further down.
void TableViewTest::tableBackgroundEndsWithTheGrid()
{
    ReportTableFixture fixture(
        QStringLiteral("table { background-color: #010101 } caption { height: 30pt }"));
    fixture.table->SetCaption(new TextNode(QStringLiteral("caption")));
    fixture.AddRow(1);
    fixture.Run(kWide);
    TableView* table = fixture.First();
    const double grid = table->GetSize().height() - table->GetCaptionView()->GetSize().height();
    QVERIFY(grid > 0);
    fixture.device.ResetLog();
    table->Draw(fixture.device);
    int fills = 0;
    for (const MockDevice::Call& call : fixture.device.GetLog()) {
        if (call.value(QStringLiteral("function")) != QLatin1String("DrawFill"))
            continue;
        QCOMPARE(call.value(QStringLiteral("rect")).toRectF().bottom(), grid);
        ++fills;
    }
    QCOMPARE(fills, 2);
}

// A head with "display" none shows nothing: no text, no grid lines, no
// room; the table looks as if it had no head.
void TableViewTest::hiddenSectionIsNeitherDrawnNorRuled()
{
    const QString rules = QStringLiteral("thead { display: none } td { border: 1pt solid black }");
    ReportTableFixture hidden(rules);
    hidden.table->AddHeaderRow(QString())->AddCell(QStringLiteral("head"), QString(), 1);
    hidden.AddRow(1);
    hidden.AddRow(1);
    hidden.Run(kWide);
    ReportTableFixture plain(rules);
    plain.AddRow(1);
    plain.AddRow(1);
    plain.Run(kWide);

    QCOMPARE(drawnTexts(*hidden.First(), hidden.device), QStringList({ "r0c0", "r1c0" }));
    drawnTexts(*plain.First(), plain.device);
    QVERIFY(!plain.device.lines.isEmpty());
    QCOMPARE(hidden.device.lines, plain.device.lines);
    QCOMPARE(hidden.First()->GetSize(), plain.First()->GetSize());
}

void TableViewTest::measuringPassGivesTheWidthsOfALayout_data()
{
    QTest::addColumn<bool>("narrowOne");
    QTest::addColumn<QString>("lastClass");
    // Digits of one width: the many rows are measured a few times only.
    QTest::newRow("digits of one width") << false << QString();
    // A "1" narrower than an "8": the last amount is the widest.
    QTest::newRow("digits of their own widths") << true << QString();
    // The last text has a class of its own, which makes it larger.
    QTest::newRow("text of its own class") << false << QStringLiteral("big");
}

void TableViewTest::measuringPassGivesTheWidthsOfALayout()
{
    // The pass that only measures the columns gives the widths a layout of
    // the whole table gives, which measures every cell in full.
    QFETCH(bool, narrowOne);
    QFETCH(QString, lastClass);
    ReportTableFixture fixture(QStringLiteral(".big { font-size: 30pt }"));
    constexpr int Rows = 400;
    for (int r = 0; r < Rows; ++r) {
        TableRowNode* row = fixture.table->AddRow(QString());
        const bool last = r == Rows - 1;
        row->AddCell(QStringLiteral("Doc %1 of %2").arg(last ? 8888 : 1000 + r).arg(r % 7),
            QString(), 1);
        if (last && !lastClass.isEmpty())
            row->AddCell()->AddText(QStringLiteral("1111"), lastClass);
        else
            row->AddCell(last ? QStringLiteral("8888") : QStringLiteral("1111"), QString(), 1);
    }
    const auto widths = [&](DigitsDevice& device, int flags) {
        LayoutContext context;
        TableView view(*fixture.table, &fixture.sheet, &fixture.root);
        int state = 0;
        std::unique_ptr<IView> rest(view.Layout(device, context, kWide, state, flags));
        QList<double> found;
        for (const IView* column : view.GetColumns())
            found << column->GetSize().width();
        return found;
    };
    DigitsDevice full(narrowOne);
    const QList<double> laidOut = widths(full, IView::LAYOUT_WHOLE_DOCUMENT);
    DigitsDevice measuring(narrowOne);
    const QList<double> measured
        = widths(measuring, IView::LAYOUT_WHOLE_DOCUMENT | IView::LAYOUT_COLUMNS_ONLY);
    QCOMPARE(laidOut.size(), 2);
    QCOMPARE(measured, laidOut);
    // The last row's cells are the widest of their columns.
    DigitsDevice widest(narrowOne);
    ReportTableFixture alone(QStringLiteral(".big { font-size: 30pt }"));
    TableRowNode* row = alone.table->AddRow(QString());
    row->AddCell(QStringLiteral("Doc 8888 of 0"), QString(), 1);
    if (lastClass.isEmpty())
        row->AddCell(QStringLiteral("8888"), QString(), 1);
    else
        row->AddCell()->AddText(QStringLiteral("1111"), lastClass);
    LayoutContext context;
    TableView view(*alone.table, &alone.sheet, &alone.root);
    int state = 0;
    std::unique_ptr<IView> rest(view.Layout(widest, context, kWide, state,
        IView::LAYOUT_WHOLE_DOCUMENT | IView::LAYOUT_COLUMNS_ONLY));
    QCOMPARE(view.GetColumns().at(1)->GetSize().width(), laidOut.at(1));
    if (!narrowOne && lastClass.isEmpty())
        QVERIFY2(measuring.measured < Rows / 10, qPrintable(QString::number(measuring.measured)));
}

void TableViewTest::cellsOfOneTextAreLaidOutAsEachAlone()
{
    // A cell of one plain text takes the layout an earlier cell of its
    // style, width and text got; a table whose rows each have a class of
    // their own (so no two cells share a style) lays every cell out itself.
    // Both draw the same, with the rows' own texts.
    const QString rules = QStringLiteral(
        "td.amount { text-align: right; padding: 1pt 3pt } td.blank { font-size: 20pt }");
    const auto fill = [](ReportTableFixture& fixture, bool ownClasses) {
        for (int r = 0; r < 120; ++r) {
            TableRowNode* row = fixture.table->AddRow(
                ownClasses ? QStringLiteral("r%1").arg(r) : QString());
            row->AddCell(QStringLiteral("%1 Feb 2026").arg(1 + r % 28), QString(), 1);
            row->AddCell(r % 3 == 0 ? QString() : QStringLiteral("Doc %1").arg(r * 7), QString(), 1);
            row->AddCell(QStringLiteral("%1.50").arg(r * 13 % 1000), QStringLiteral("amount"), 1);
            // A cell with an empty text is as high as its font, one with
            // no text is not.
            if (r % 2 == 0)
                row->AddCell()->AddClass(QStringLiteral("blank"));
            else
                row->AddCell(QString(), QStringLiteral("blank"), 1);
        }
    };
    // What each part draws, and where every cell and text view of its body
    // lies, laid out as the document view does: the whole table, then part
    // by part.
    struct Drawn
    {
        QList<MockDevice::Call> calls;
        int parts = 0;
        int measured = 0;
        QList<QSizeF> columns;
    };
    const auto drawn = [](ReportTableFixture& fixture) {
        Drawn result;
        DigitsDevice device(false);
        LayoutContext context;
        std::vector<std::unique_ptr<IView>> parts;
        parts.emplace_back(new TableView(*fixture.table, &fixture.sheet, &fixture.root));
        int state = 0;
        const QSizeF page(400, 300);
        std::unique_ptr<IView> whole(
            parts.front()->Layout(device, context, page, state, IView::LAYOUT_WHOLE_DOCUMENT));
        IView* rest = parts.front()->Layout(device, context, page, state, 0);
        while (rest && parts.size() < 100) {
            parts.emplace_back(rest);
            rest = rest->Layout(device, context, page, state, 0);
        }
        delete rest;
        result.measured = device.measured;
        for (const auto& part : parts) {
            device.ResetLog();
            part->Draw(device);
            result.calls += device.GetLog();
            for (IView* row : static_cast<TableView*>(part.get())->GetBodyView()->GetChilds()) {
                for (IView* cell : row->GetChilds()) {
                    result.calls.append({ { QStringLiteral("cell"), cell->GetPos() },
                        { QStringLiteral("size"), cell->GetSize() },
                        { QStringLiteral("widest"), cell->GetMaxWidth() } });
                    for (IView* view : cell->GetChilds()) {
                        const auto* text = dynamic_cast<const TextView*>(view);
                        result.calls.append({ { QStringLiteral("view"), view->GetPos() },
                            { QStringLiteral("size"), view->GetSize() },
                            { QStringLiteral("pseudo"), view->GetPseudoClasses() },
                            { QStringLiteral("length"), text ? text->GetLength() : -1 } });
                    }
                }
            }
        }
        for (const IView* column : static_cast<TableView*>(parts.front().get())->GetColumns())
            result.columns << column->GetSize();
        result.parts = int(parts.size());
        // The later parts go first, as the document deletes them.
        while (!parts.empty())
            parts.pop_back();
        return result;
    };
    ReportTableFixture shared(rules);
    fill(shared, false);
    ReportTableFixture alone(rules);
    fill(alone, true);
    const Drawn one = drawn(shared);
    const Drawn other = drawn(alone);
    QVERIFY(one.parts > 2);
    QCOMPARE(one.parts, other.parts);
    QCOMPARE(one.columns, other.columns);
    QCOMPARE(one.calls.size(), other.calls.size());
    int texts = 0;
    for (int i = 0; i < one.calls.size(); ++i) {
        QCOMPARE(one.calls.at(i), other.calls.at(i));
        texts += one.calls.at(i).value(QStringLiteral("function")) == QLatin1String("DrawText");
    }
    QCOMPARE(texts, 120 * 3 - 40);
    // The shared layouts are measured a few times only.
    QVERIFY2(one.measured < other.measured / 3,
        qPrintable(QStringLiteral("%1 of %2").arg(one.measured).arg(other.measured)));
}

void TableViewTest::takenTextLayoutKeepsItsRowsTextStyle()
{
    // Cells of one style and text take each other's layout; a rule on the
    // text below one row's class still colours that row's text alone.
    ReportTableFixture fixture(QStringLiteral("tr.mark span { color: #ff0000 }"));
    const QStringList classes = { QString(), QStringLiteral("mark"), QString(),
        QStringLiteral("mark"), QString() };
    for (const QString& rowClass : classes)
        fixture.table->AddRow(rowClass)->AddCell(QStringLiteral("same"), QString(), 1);
    fixture.Run(kWide);
    QCOMPARE(fixture.Parts(), 1);
    fixture.device.ResetLog();
    fixture.First()->Draw(fixture.device);
    QList<QColor> colours;
    for (const MockDevice::Call& call : fixture.device.GetLog()) {
        if (call.value(QStringLiteral("function")) == QLatin1String("DrawText"))
            colours << call.value(QStringLiteral("color")).value<QColor>();
    }
    QCOMPARE(colours.size(), classes.size());
    for (int r = 0; r < classes.size(); ++r)
        QCOMPARE(colours.at(r), classes.at(r).isEmpty() ? QColor(Qt::black) : QColor(Qt::red));
}

void TableViewTest::measuringPassTakesContentCopiedByACell()
{
    // Two cells of a row copy their text to the same name, which the third
    // shows: the second copy wins. A second cell measured once for all rows
    // would leave the first cell's longer text in the third.
    ReportTableFixture fixture(QStringLiteral("td.first { copy-to: shown } "
                                              "td.second { copy-to: shown } "
                                              "td.shows { content: shown }"));
    for (int r = 0; r < 20; ++r) {
        TableRowNode* row = fixture.table->AddRow(QString());
        row->AddCell(QStringLiteral("a much longer text ") + QChar(u'a' + r),
            QStringLiteral("first"), 1);
        row->AddCell(QStringLiteral("short"), QStringLiteral("second"), 1);
        row->AddCell(QString(), QStringLiteral("shows"), 1);
    }
    const auto minimum = [&](ReportTableFixture& table, int flags) {
        DigitsDevice device(false);
        LayoutContext context;
        TableView view(*table.table, &table.sheet, &table.root);
        int state = 0;
        std::unique_ptr<IView> rest(view.Layout(device, context, kWide, state, flags));
        return view.GetColLayout()->GetMinimumLength(2, 1);
    };
    // The third cell shows the second's text.
    ReportTableFixture plain;
    TableRowNode* row = plain.table->AddRow(QString());
    row->AddCell(QStringLiteral("a"), QString(), 1);
    row->AddCell(QStringLiteral("b"), QString(), 1);
    row->AddCell(QStringLiteral("short"), QString(), 1);
    const double laidOut = minimum(fixture, IView::LAYOUT_WHOLE_DOCUMENT);
    QCOMPARE(laidOut, minimum(plain, IView::LAYOUT_WHOLE_DOCUMENT));
    QCOMPARE(minimum(fixture, IView::LAYOUT_WHOLE_DOCUMENT | IView::LAYOUT_COLUMNS_ONLY), laidOut);
}

KIVARA_REGISTER_TEST(TableViewTest)

#include "tst_tableview.moc"
