/*
 * Builds small report documents in memory, lays them out against a mock device and compares what
 * the view and the device report afterwards. Most tests follow one path: the style sheet goes into
 * the LayoutFixture constructor, nodes are added to its document, Run lays the document out, and
 * then page texts, device calls or page sizes are read. Nodes and settings therefore have to be in
 * place before Run. The walk and measure tests drive a DocView themselves with a LayoutContext of
 * their own, because they need to replace or inspect what the fixture would otherwise supply.
 */
#include "devtools/testregistry.h"
#include "report/document/fieldnode.h"
#include "report/document/idocvisitor.h"
#include "report/document/imagenode.h"
#include "report/document/nodecounter.h"
#include "report/document/paragraphnode.h"
#include "report/document/sectionnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/document/textnode.h"
#include "report/document/virtualnode.h"
#include "report/layout/segmentconstraintlayout.h"
#include "report/views/pageview.h"
#include "tests/report/layout/layoutfixture.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Report;

// QTest runs the private slots as tests. A slot whose name ends in _data is not a test itself: it
// fills the rows for the slot of the same name without the suffix, which then runs once per row.
class DocViewTest : public QObject
{
    Q_OBJECT

private slots:
    void numbersPagesFromTheStartWithThePrefix();
    void counterResetRestartsTheNumbering();
    void emptyDocumentHasOnePage();
    void fieldInTheBodyShowsItsPage();
    void pageQueriesOutsideThePages();
    void pagesOfTheSameSizeAndPseudoClasses();
    void unusablePageSizeTakesA4_data();
    void unusablePageSizeTakesA4();
    void largePageKeepsItsSize_data();
    void largePageKeepsItsSize();
    void watermarkTurnsAlongTheDiagonal();
    void emptyAreaIsRuled();
    void headerTallerThanThePageIsCut();
    void cancelledLayoutKeepsItsPages();
    void progressCountsTheNodes();
    void walkTakenAlongSeesWhatAWalkOfItsOwnSees_data();
    void walkTakenAlongSeesWhatAWalkOfItsOwnSees();
    void measureFeedsTheSolverAsTheLayoutDoes();
};

namespace {

FieldNode* addField(INode* parent, const QString& name)
{
    auto* field = new FieldNode(name);
    parent->AddChild(field);
    return field;
}

// Three sections, each from a new page, and a footer "page-nr/total-pages".
void threePages(LayoutFixture& fixture)
{
    auto* footer = new ParagraphNode();
    // The three children are drawn in the order they are added, so a page's texts end with number,
    // slash, total. Tests that pick texts by index rely on this order.
    addField(footer, QStringLiteral("page-nr"));
    footer->AddText(QStringLiteral("/"), QString());
    addField(footer, QStringLiteral("total-pages"));
    fixture.document.AddFooterChild(footer);
    for (int i = 0; i < 3; ++i) {
        // The first section carries no break class, as it starts on page 1 anyway; the two later
        // ones each open a page, which gives exactly three pages on A4.
        SectionNode* section
            = fixture.document.AddSection(i ? QStringLiteral("pagebreakbefore") : QString());
        section->AddParagraph(QStringLiteral("section %1").arg(i + 1), QString());
    }
}

// Writes down each call of a walk; refuses the children of one node.
class RecordingVisitor : public IDocVisitor
{
public:
    RecordingVisitor(bool paged, const INode* refused)
        : paged(paged)
        , refused(refused)
    {
    }

    bool PagedMedia() override { return paged; }
    void VisitNode(const INode& node) override { note("node", node); }
    bool VisitNodeEnter(const INode& node) override
    {
        // The call is noted before the answer is given, so a refused node still appears in the
        // record with its "enter"; what the refusal changes is what the walk does after it.
        note("enter", node);
        // Nodes are told apart by address, not by content. A null refused pointer matches no node,
        // so the walk then goes everywhere.
        return &node != refused;
    }
    void VisitNodeLeave(const INode& node) override { note("leave", node); }
    void VisitNodeText(const INode& node) override { note("text", node); }

    QStringList calls;

private:
    void note(const char* what, const INode& node)
    {
        // Tag and the first 12 characters of the text identify a node well enough to compare two
        // walks and keep a failure readable. "the header" has 10 characters, so a later search for
        // it still finds it uncut.
        calls << QStringLiteral("%1 %2 %3")
                     .arg(QLatin1String(what), node.GetTag(), node.GetText().left(12));
    }

    const bool paged;
    const INode* refused;
};

// Keeps the maximum of the progress that the layout sets.
class StepsContext : public LayoutContext
{
public:
    void SetLayoutMaxSteps(int steps) override
    {
        maxSteps = steps;
        // The base class has to get the value as well, or the progress would be computed without a
        // maximum.
        LayoutContext::SetLayoutMaxSteps(steps);
    }

    // Starts at -1, which no count of nodes can equal, so a layout that never sets a maximum fails
    // the comparison.
    int maxSteps = -1;
};

} // namespace

void DocViewTest::numbersPagesFromTheStartWithThePrefix()
{
    LayoutFixture fixture;
    threePages(fixture);
    fixture.Run(LayoutFixture::A4(), 5, QStringLiteral("P"));
    QVERIFY(fixture.view->IsLayoutDone());
    QCOMPARE(fixture.view->TotalPages(), 3);
    // Numbering starts at 5, so three pages give 5, 6 and 7 and the total is 5 + 3 - 1 = 7, the
    // last page's number and not the count of pages. The prefix goes on the page number only.
    QCOMPARE(fixture.pageTexts,
        (QList<QStringList> { { "section 1", "P5", "/", "7" }, { "section 2", "P6", "/", "7" },
            { "section 3", "P7", "/", "7" } }));
}

void DocViewTest::counterResetRestartsTheNumbering()
{
    LayoutFixture fixture(QStringLiteral(".restart { counter-reset: page }"));
    threePages(fixture);
    // A page after the one that resets shows that numbering goes on from the reset value instead
    // of restarting on each page.
    SectionNode* fourth = fixture.document.AddSection(QStringLiteral("pagebreakbefore"));
    fourth->AddParagraph(QStringLiteral("section 4"), QString());
    // The section of page 3 resets the counter.
    fixture.document.GetChilds().at(2)->AddClass(QStringLiteral("restart"));
    fixture.Run();
    QStringList numbers;
    for (const QStringList& texts : fixture.pageTexts)
        numbers << texts.at(1) + texts.at(2) + texts.at(3);
    // The total is that of the run a page belongs to: pages 1 and 2 form one run of two, pages 3
    // and 4 another. Index 0 of each page is the section's text, and 1 to 3 are the footer's
    // number, slash and total.
    QCOMPARE(numbers, (QStringList { "1/2", "2/2", "1/2", "2/2" }));
}

void DocViewTest::emptyDocumentHasOnePage()
{
    LayoutFixture fixture;
    addField(fixture.document.GetFooter(), QStringLiteral("total-pages"));
    fixture.Run(LayoutFixture::A4(), 3);
    QCOMPARE(fixture.view->TotalPages(), 1);
    QVERIFY(fixture.view->IsLayoutDone());
    // With a start number of 3 and a single page the total is 3 + 1 - 1 = 3, although TotalPages
    // is 1.
    QCOMPARE(fixture.pageTexts, QList<QStringList> { { "3" } });
}

void DocViewTest::fieldInTheBodyShowsItsPage()
{
    LayoutFixture fixture;
    for (int i = 0; i < 3; ++i) {
        SectionNode* section
            = fixture.document.AddSection(i ? QStringLiteral("pagebreakbefore") : QString());
        // The same field name is used in every section, so each value can only come from the page
        // the field ends up on.
        addField(section, QStringLiteral("page-nr"));
    }
    fixture.Run();
    QCOMPARE(fixture.pageTexts, (QList<QStringList> { { "1" }, { "2" }, { "3" } }));
}

void DocViewTest::pageQueriesOutsideThePages()
{
    LayoutFixture fixture;
    fixture.document.AddParagraph(QStringLiteral("text"), QString());
    fixture.Run();
    // Clears what was logged up to here, so that the log holds nothing but the effect of the two
    // calls below.
    fixture.device.ResetLog();
    fixture.view->Draw(fixture.device, 0);
    // Pages count from 1, so 0 and TotalPages() + 1 are the nearest numbers on either side of the
    // range. Both draws must leave the device untouched.
    fixture.view->Draw(fixture.device, fixture.view->TotalPages() + 1);
    QVERIFY(fixture.device.GetLog().isEmpty());
    QCOMPARE(fixture.view->GetPageSize(0), QSizeF(0, 0));
    QVERIFY(!fixture.view->HasPage(0));
    QVERIFY(fixture.view->HasPage(1));
    QVERIFY(!fixture.view->HasPage(2));
}

void DocViewTest::pagesOfTheSameSizeAndPseudoClasses()
{
    LayoutFixture fixture;
    threePages(fixture);
    fixture.Run(QSizeF(300, 400));
    QCOMPARE(fixture.view->GetSize(), QSizeF(300, 400));
    for (int page = 1; page <= 3; ++page) {
        QCOMPARE(fixture.view->GetPageSize(page), QSizeF(300, 400));
        const QStringList& pseudo = fixture.view->GetPage(page)->GetPseudoClasses();
        // Exactly one of the two classes is set on each page: page 1 has first-view, pages 2 and 3
        // have following-view.
        QCOMPARE(pseudo.contains(QStringLiteral("first-view")), page == 1);
        QCOMPARE(pseudo.contains(QStringLiteral("following-view")), page > 1);
    }
}

void DocViewTest::unusablePageSizeTakesA4_data()
{
    QTest::addColumn<QSizeF>("size");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("width 0") << QSizeF(0, 842);
    QTest::newRow("height 0") << QSizeF(595, 0);
    QTest::newRow("negative") << QSizeF(-595, 842);
    // Comparisons with NaN are false, so a test such as width <= 0 alone would let this size
    // through.
    QTest::newRow("not a number") << QSizeF(nan, 842);
    QTest::newRow("infinite") << QSizeF(595, std::numeric_limits<double>::infinity());
}

void DocViewTest::unusablePageSizeTakesA4()
{
    QFETCH(QSizeF, size);
    // The ruling makes the run depend on the page height a second time, when the empty area is
    // filled, and not just when content is placed.
    LayoutFixture fixture(QStringLiteral("@page { fill-empty-area: 1pt solid red }"));
    fixture.document.AddParagraph(QStringLiteral("text"), QString());
    fixture.Run(size);
    QVERIFY(fixture.view->IsLayoutDone());
    const QSizeF page = fixture.view->GetPageSize(1);
    // The replacement applies to the whole size: with 595 x 0 the width is usable, yet both sides
    // are compared with A4.
    QVERIFY(qAbs(page.width() - LayoutFixture::A4().width()) < 1e-6);
    QVERIFY(qAbs(page.height() - LayoutFixture::A4().height()) < 1e-6);
}

void DocViewTest::largePageKeepsItsSize_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("above the largest PDF page") << QSizeF(20000, 30000);
    QTest::newRow("one point above") << QSizeF(14401, 842);
    QTest::newRow("a long roll") << QSizeF(595, 1e7);
    // Near 1e15 neighbouring doubles lie 0.125 apart, so positions on such a page are already
    // rounded to eighths of a point.
    QTest::newRow("huge") << QSizeF(1e15, 1e15);
    // At 1e300 adding a line height changes nothing, as the sum rounds back to the same double. A
    // loop that steps down the page until it reaches the end would not finish.
    QTest::newRow("near the largest number") << QSizeF(1e300, 1e300);
}

// A page larger than an output can hold is still the page asked for: the
// layout uses it, ends, and draws what the document holds once.
void DocViewTest::largePageKeepsItsSize()
{
    QFETCH(QSizeF, size);
    LayoutFixture fixture(QStringLiteral(
        "@page { margin: 20pt; fill-empty-area: 1pt solid red } .mark { width: 200pt }"
        " .wide { width: 100% } .half { width: 50% }"));
    auto* header = new ParagraphNode();
    header->AddText(QStringLiteral("head"), QString());
    fixture.document.AddHeaderChild(header);
    auto* footer = new ParagraphNode();
    addField(footer, QStringLiteral("page-nr"));
    fixture.document.AddFooterChild(footer);
    fixture.document.SetWatermark(new SectionNode(QStringLiteral("mark")));
    // The first section holds a table that needs several pages at a height of 842 but few on a
    // long roll. The second is forced onto a new page, so there are at least two pages at any
    // size.
    SectionNode* first = fixture.document.AddSection(QString());
    TableNode* table = first->AddTableNode(QString());
    for (int r = 0; r < 300; ++r)
        table->AddRow(QString())->AddCell(QStringLiteral("row %1").arg(r), QString(), 1);
    SectionNode* second = fixture.document.AddSection(QStringLiteral("pagebreakbefore"));
    second->AddParagraph(QStringLiteral("after"), QString());
    // Percentage widths make the images depend on the page width, so the extreme sizes reach the
    // image layout too, directly and through a column of half the width.
    second->AddChild(new ImageNode(QStringLiteral("300x100"), QStringLiteral("wide")));
    auto* column = new SectionNode(QStringLiteral("half"));
    second->AddChild(column);
    column->AddChild(new ImageNode(QStringLiteral("30x10"), QStringLiteral("wide")));
    column->AddParagraph(QStringLiteral("last"), QString());
    fixture.Run(size);
    QVERIFY(fixture.view->IsLayoutDone());
    QCOMPARE(fixture.view->GetSize(), size);
    // A lower bound only, since the count depends on how many of the 300 rows fit on a page of the
    // given size.
    QVERIFY(fixture.view->TotalPages() >= 2);
    for (int page = 1; page <= fixture.view->TotalPages(); ++page)
        QCOMPARE(fixture.view->GetPageSize(page), size);
    const QStringList texts = fixture.AllTexts();
    // Counting the last row, the paragraph after the break and the last paragraph shows that
    // content is neither lost nor drawn again on a later page. The header, in contrast, must
    // appear once per page.
    QCOMPARE(texts.count(QStringLiteral("row 299")), 1);
    QCOMPARE(texts.count(QStringLiteral("after")), 1);
    QCOMPARE(texts.count(QStringLiteral("last")), 1);
    QCOMPARE(texts.count(QStringLiteral("head")), fixture.view->TotalPages());
}

void DocViewTest::watermarkTurnsAlongTheDiagonal()
{
    LayoutFixture fixture(QStringLiteral("* { border-width: 0 } .mark { width: 200pt; height: 20pt }"));
    fixture.document.SetWatermark(new SectionNode(QStringLiteral("mark")));
    fixture.Run(QSizeF(400, 400));
    // A box of 200 x 20 turned by 45 degrees covers (200 + 20) * sqrt(0.5) = 155.56 points each
    // way. Filling a page of 400 takes the factor 400 / 155.56 = 2.571.
    const double f = 400 / (220 * std::sqrt(0.5));
    QVERIFY(qAbs(f - 2.571) < 1e-3);
    bool found = false;
    for (const QTransform& t : fixture.device.concatenated) {
        // Plain shifts and scalings are also recorded; only a transform that turns can be the
        // watermark's.
        if (!t.isRotating())
            continue;
        // (100, 10) is the middle of the 200 x 20 box in its own coordinates and has to land in
        // the middle of the page, (200, 200).
        const QPointF centre = t.map(QPointF(100, 10));
        QVERIFY(qAbs(centre.x() - 200) < 1e-9 && qAbs(centre.y() - 200) < 1e-9);
        // The length of the first matrix row is the scale, whatever the angle. Its direction,
        // checked next, is -45 degrees, which rises to the right because y grows downwards.
        QVERIFY(qAbs(std::hypot(t.m11(), t.m12()) - f) < 1e-9);
        QVERIFY(qAbs(std::atan2(t.m12(), t.m11()) * 180 / M_PI + 45) < 1e-9);
        found = true;
    }
    // Without this the test would pass if no turned transform were recorded, since the checks in
    // the loop would never run.
    QVERIFY(found);
}

void DocViewTest::emptyAreaIsRuled()
{
    LayoutFixture fixture(QStringLiteral(
        "* { border-width: 0 } @page { margin-top: 20pt; fill-empty-area: 1pt solid red }"
        " .h30 { height: 30pt }"
        " .h100 { height: 100pt }"));
    fixture.document.AddHeaderChild(new SectionNode(QStringLiteral("h30")));
    fixture.document.AddSection(QStringLiteral("h100"));
    fixture.Run(QSizeF(595, 842));
    QList<double> ys;
    for (const MockDevice::Call& call : fixture.pageCalls.first()) {
        if (call.value(QStringLiteral("function")) != QLatin1String("DrawLine"))
            continue;
        QCOMPARE(call.value(QStringLiteral("color")).value<QColor>(), QColor(Qt::red));
        QCOMPARE(call.value(QStringLiteral("style")).toInt(), int(IBaseDevice::SolidLine));
        QCOMPARE(call.value(QStringLiteral("p1")).toPointF().x(), 0.0);
        QCOMPARE(call.value(QStringLiteral("p2")).toPointF().x(), 595.0);
        ys << call.value(QStringLiteral("p1")).toPointF().y();
    }
    // Content ends at 20 margin + 30 header + 100 section = 150. The first line is 10 below, at
    // 160, and 68 lines spaced 10 apart end at 160 + 67 * 10 = 830. No line is drawn at 840,
    // although the page is 842 high.
    QCOMPARE(ys.size(), 68);
    QCOMPARE(ys.first(), 160.0);
    QCOMPARE(ys.last(), 830.0);
}

void DocViewTest::headerTallerThanThePageIsCut()
{
    LayoutFixture fixture(QStringLiteral(".tall { height: 600pt }"));
    fixture.document.AddHeaderChild(new SectionNode(QStringLiteral("tall")));
    fixture.document.AddHeaderChild(new SectionNode(QStringLiteral("tall")));
    fixture.document.AddParagraph(QStringLiteral("body"), QString());
    // Only the page's own layout limits the header's height.
    QTest::ignoreMessage(QtWarningMsg, "Report layout: header wrapped onto multiple pages");
    // The expected warning has to be announced before this call. QTest also fails the test if the
    // announced message does not arrive.
    fixture.Run(QSizeF(595, 842));
    QVERIFY(fixture.view->IsLayoutDone());
    // The two header sections need 1200 points on a page of 842. What does not fit is dropped
    // rather than carried over, so there is no second page and the body text still appears.
    QCOMPARE(fixture.view->TotalPages(), 1);
    QCOMPARE(fixture.AllTexts(), QStringList { "body" });
}

void DocViewTest::cancelledLayoutKeepsItsPages()
{
    LayoutFixture fixture;
    threePages(fixture);
    // Cancelling before the run is the earliest moment possible. The layout still leaves page 1 of
    // the three, and IsLayoutDone stays false to tell this from a finished document.
    fixture.context.CancelLayouting();
    fixture.Run();
    QCOMPARE(fixture.view->TotalPages(), 1);
    QVERIFY(!fixture.view->IsLayoutDone());
}

void DocViewTest::progressCountsTheNodes()
{
    LayoutFixture fixture;
    threePages(fixture);
    // The spy has to be connected before Run, as signals sent earlier would be missed.
    QSignalSpy spy(&fixture.context, &LayoutContext::LayoutProgressChanged);
    fixture.Run();
    QVERIFY(!spy.isEmpty());
    QCOMPARE(spy.last().at(0).toInt(), 1000);
    // Progress is in thousandths. Every value sent during a run lies between 1 and 1000, and the
    // last one is 1000, so the count of nodes and the steps taken must agree.
    for (const QList<QVariant>& signal : spy)
        QVERIFY(signal.at(0).toInt() >= 1 && signal.at(0).toInt() <= 1000);
}

void DocViewTest::walkTakenAlongSeesWhatAWalkOfItsOwnSees_data()
{
    QTest::addColumn<bool>("paged");
    QTest::addColumn<int>("refused");
    // 0 refuses nothing, 1 the second section, 2 the table's first row, 3
    // a text node.
    QTest::newRow("outline, all") << false << 0;
    QTest::newRow("outline, a section refused") << false << 1;
    QTest::newRow("outline, a row refused") << false << 2;
    QTest::newRow("outline, a text refused") << false << 3;
    QTest::newRow("paged, all") << true << 0;
    QTest::newRow("paged, a section refused") << true << 1;
}

// The layout's count of the nodes takes a visitor along, which sees the
// calls, in their order, that a walk of its own gives it; the count stays
// the paged walk's.
void DocViewTest::walkTakenAlongSeesWhatAWalkOfItsOwnSees()
{
    QFETCH(bool, paged);
    QFETCH(int, refused);
    LayoutFixture fixture;
    threePages(fixture);
    auto* header = new ParagraphNode();
    header->AddText(QStringLiteral("the header"), QString());
    header->SetOutline(1);
    fixture.document.AddHeaderChild(header);
    // threePages has already added three sections, so this one comes after them. It holds a
    // heading, a table and text at several depths, which gives the walk something to skip when a
    // node is refused.
    SectionNode* second = fixture.document.AddSection(QString());
    second->AddParagraph(QStringLiteral("a heading"), QString())->SetOutline(2);
    TableNode* table = second->AddTableNode(QString());
    TableRowNode* row = table->AddRow(QString());
    row->AddCell(QStringLiteral("a cell"), QString(), 1);
    table->AddRow(QString())->AddCell(QStringLiteral("another"), QString(), 1);
    fixture.document.AddSection(QString())->AddParagraph(QStringLiteral("after"), QString());
    const INode* refusedNode = nullptr;
    if (refused == 1)
        refusedNode = second;
    else if (refused == 2)
        refusedNode = row;
    else if (refused == 3)
        refusedNode = row->GetChilds().first()->GetChilds().first();
    // Guards the lookup above: a null pointer in a row that should refuse something would silently
    // test the full walk again.
    QVERIFY(refused == 0 || refusedNode);

    // Two recorders with the same settings: one gets a walk of its own, the other is carried by
    // the layout's count. Their records can then be compared line by line.
    RecordingVisitor own(paged, refusedNode);
    fixture.document.Accept(own);
    RecordingVisitor along(paged, refusedNode);
    NodeCounter counter;
    fixture.document.Accept(counter);
    StepsContext context;
    DocView view(fixture.document, &fixture.sheet);
    view.SetWalkAlong(&along);
    view.Layout(fixture.device, context, LayoutFixture::A4(), 0);
    QCOMPARE(along.calls, own.calls);
    // Shows that the two kinds of walk really differ: the header is visited when paged is true and
    // left out of the outline.
    QCOMPARE(own.calls.filter(QStringLiteral("the header")).isEmpty(), !paged);
    // Two empty or very short records would also be equal, so the comparison needs a minimum of
    // calls to mean anything.
    QVERIFY(own.calls.size() > 20);
    // Holds for the outline and refusing rows too: neither the visitor's kind of walk nor its
    // refusals may lower the number of steps the layout counts on.
    QCOMPARE(context.maxSteps, counter.GetCount());
    QVERIFY(view.IsLayoutDone());
}

// Measuring alone, as the parts of a long table are measured before any is
// laid out, leaves the column widths the whole layout gives.
void DocViewTest::measureFeedsTheSolverAsTheLayoutDoes()
{
    LayoutFixture fixture(QStringLiteral(
        "table { layout-sym: cards } .big { font-size: 20pt } .bold { font-weight: bold }"));
    TableNode* table = fixture.document.AddTable(QString());
    // Cells alike before and after the room of their column grew, alike in
    // text but not in style, and a span over both columns.
    const QList<QStringList> rows {
        { "alpha beta", "1.00" },
        { "alpha beta", "12.00" },
        { "a much longer text to wrap", "1.00" },
        { "alpha beta", "12.00" },
        { "big:alpha beta", "bold:1.00" },
        { "alpha beta", "1.00" },
        { "span:alpha beta gamma delta epsilon", "" },
        { "span:alpha beta gamma delta epsilon", "" },
        { "", "12.00" },
        { "", "" },
    };
    for (const QStringList& cells : rows) {
        TableRowNode* row = table->AddRow(QString());
        for (const QString& cell : cells) {
            // A prefix before the colon is the style: "big:alpha beta" gives style "big" and text
            // "alpha beta". Without a colon the index is -1, so mid(0) takes the whole string.
            const int colon = cell.indexOf(QLatin1Char(':'));
            const QString style = colon < 0 ? QString() : cell.left(colon);
            if (style == QLatin1String("span")) {
                row->AddCell(cell.mid(colon + 1), QString(), 2);
                // The spanning cell fills both columns, so the empty second entry of its row must
                // not become a cell.
                break;
            }
            row->AddCell(cell.mid(colon + 1), style, 1);
        }
    }
    // Each call starts with a new context, view and solver store, so the second result owes
    // nothing to the first. The solver is read back as JSON, which compares its whole written
    // state rather than single widths.
    const auto widths = [&fixture](bool measureOnly) {
        LayoutContext context;
        LayoutContext::TableColLayouts kept;
        context.ShareTableColLayouts(&kept);
        DocView view(fixture.document, &fixture.sheet);
        if (measureOnly)
            view.Measure(fixture.device, context, LayoutFixture::A4());
        else
            view.Layout(fixture.device, context, LayoutFixture::A4(), 0);
        const auto found = kept.find(QStringLiteral("cards"));
        // An empty result stands for a solver that was never made under the name "cards".
        return found == kept.end()
            ? QByteArray()
            : QJsonDocument(found->second->ToJson()).toJson(QJsonDocument::Compact);
    };
    const QByteArray laidOut = widths(false);
    // Needed before the comparison, because two runs that both made no solver would compare equal.
    QVERIFY(!laidOut.isEmpty());
    QCOMPARE(widths(true), laidOut);
}

KIVARA_REGISTER_TEST(DocViewTest)

#include "tst_docview.moc"
