/*
 * Runs block views through the layout and checks what comes out: sizes, scaling by "overflow:
 * shrink", recorded widths, break queries and baselines. A test gives BlockFixture its style
 * rules, adds nodes to the box, and then calls Layout, which builds the views from those nodes, so
 * content has to be added first. Results are read from the block, messages and step counts from
 * the context. A false result of Layout means that there is no continuation, that is, nothing is
 * left for a following page.
 */
#include "devtools/testregistry.h"
#include "report/document/textnode.h"
#include "report/layout/layoutmsg.h"
#include "tests/report/layout/blockfixture.h"

#include <QTest>

using namespace Report;

class BlockViewTest : public QObject
{
    Q_OBJECT

private slots:
    void emptyBlockIsItsDecorations();
    void onlyAbsoluteChildrenHaveNoExtent();
    void fixedWidthWhateverTheRoom();
    void shrinkScalesDownAndLaysOutAgain();
    void shrinkStopsAtItsMaximumAndDropsTheRest();
    void shrinkNeverContinues();
    void shrinkSecondPassEndsLikeTheFirst();
    void measuringPassesRecordWidths_data();
    void measuringPassesRecordWidths();
    void breakQueriesLookAtFirstAndLastChild();
    void breakQueriesFollowADeepNesting_data();
    void breakQueriesFollowADeepNesting();
    void baselinesOfFirstAndLastChild();
    void baselineIsTheContentTopWhenTheSidesFit_data();
    void baselineIsTheContentTopWhenTheSidesFit();
    void aSingleChildGivesBothBaselines();
    void addingAChildTwiceIsRefused();
    void cancelledLayoutMakesNoContinuation();
};

// Without children the height is the sides alone: 2 * (3 + 1 + 5) = 18. The width still takes the
// 100 points offered.
void BlockViewTest::emptyBlockIsItsDecorations()
{
    BlockFixture fixture(
        QStringLiteral(".box { margin: 3pt; padding: 5pt; border: 1pt solid red }"));
    QVERIFY(!fixture.Layout(QSizeF(100, 500)));
    QCOMPARE(fixture.block->GetSize(), QSizeF(100, 18));
    // With no text to ask, the baseline is the top of the content box, 3 + 1 + 5 = 9.
    QCOMPARE(fixture.block->GetBaseline(fixture.device), 9.0);
    QCOMPARE(fixture.context.GetLayoutStepPos(), 1000);
}

// An absolutely positioned image does not take part in the flow, so its 10 points of height do not
// add to the block.
void BlockViewTest::onlyAbsoluteChildrenHaveNoExtent()
{
    BlockFixture fixture(QStringLiteral("img { position: absolute }"));
    fixture.AddImage(QStringLiteral("30x10"));
    QVERIFY(!fixture.Layout(QSizeF(100, 500)));
    QCOMPARE(fixture.block->GetChildsExtention(), QSizeF(0, 0));
    QCOMPARE(fixture.block->GetSize().height(), 0.0);
}

void BlockViewTest::fixedWidthWhateverTheRoom()
{
    BlockFixture fixture(QStringLiteral(".box { width: 200pt }"));
    fixture.AddImage(QStringLiteral("30x10"));
    QVERIFY(!fixture.Layout(QSizeF(50, 500)));
    // The styled 200 wins over the room of 50. The height comes from the image.
    QCOMPARE(fixture.block->GetSize(), QSizeF(200, 10));
}

// The image is twice as wide as the block, so the first pass finds the scale 200 / 400 = 0.5 and a
// second pass lays the content out in 200 / 0.5 = 400 points.
void BlockViewTest::shrinkScalesDownAndLaysOutAgain()
{
    BlockFixture fixture(QStringLiteral(".box { overflow: shrink; width: 200pt }"));
    fixture.AddImage(QStringLiteral("400x10"));
    QVERIFY(!fixture.Layout(QSizeF(200, 500)));
    QCOMPARE(fixture.block->GetScaling(), 0.5);
    // Laid out again in twice the room: the image fits at its full width.
    QCOMPARE(fixture.block->GetChilds().size(), 1);
    // The size is reported after scaling: the image's height of 10 becomes 5. The single child
    // above shows that the second pass replaced the views of the first one.
    QCOMPARE(fixture.block->GetSize(), QSizeF(200, 5));
    QVERIFY(fixture.context.GetMessages().isEmpty());
}

// Four images need 40 points and have 20, which would take a scale of 0.5. The style does not let
// the scale drop below 0.8.
void BlockViewTest::shrinkStopsAtItsMaximumAndDropsTheRest()
{
    BlockFixture fixture(QStringLiteral(
        ".box { overflow: shrink; overflow-shrink-max: 0.8 } img { display: block }"));
    // The value turns up again in the message, which ties the message to the box it is about.
    fixture.box->SetDataRef(7);
    for (int i = 0; i < 4; ++i)
        fixture.AddImage(QStringLiteral("10x10"));
    QVERIFY(!fixture.Layout(QSizeF(100, 20)));
    QCOMPARE(fixture.block->GetScaling(), 0.8);
    // 20 / 0.8 = 25 points hold two images; the rest is dropped once.
    QCOMPARE(fixture.block->GetChilds().size(), 2);
    const QList<LayoutMsg> messages = fixture.context.GetMessages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].GetCategory(), int(LayoutMsg::ContentExceedsSize));
    QCOMPARE(messages[0].GetDataRef(), 7);
}

// The forced break in front of the second image would otherwise split the block. A shrinking block
// does not split: it reports the content it could not place with one message and returns no
// continuation.
void BlockViewTest::shrinkNeverContinues()
{
    BlockFixture fixture(QStringLiteral(
        ".box { overflow: shrink } .next { page-break-before: always } img { display: block }"));
    fixture.AddImage(QStringLiteral("10x10"));
    fixture.AddImage(QStringLiteral("10x10"), QStringLiteral("next"));
    QVERIFY(!fixture.Layout(QSizeF(100, 500)));
    QCOMPARE(fixture.context.GetMessages().size(), 1);
}

// After the scaled second pass the block still records the widths of the
// first pass and counts its own step.
void BlockViewTest::shrinkSecondPassEndsLikeTheFirst()
{
    BlockFixture fixture(QStringLiteral(".box { overflow: shrink; width: 200pt }"));
    // 240 points do not fit in 200: the second image wraps, the two lines
    // are too high for 15 points, and at 0.75 both images share a line,
    // which that pass then fits into the 200 points.
    fixture.AddImage(QStringLiteral("120x10"));
    fixture.AddImage(QStringLiteral("120x10"));
    fixture.context.SetLayoutMaxSteps(1000);
    QVERIFY(!fixture.Layout(QSizeF(300, 15), IView::LAYOUT_MAX_WIDTH));
    // The first pass asks for 15 / 20 = 0.75, which gives a room of 200 / 0.75, about 267 points.
    // The line there is 240 wide, so the final scale is the larger 200 / 240.
    QCOMPARE(fixture.block->GetScaling(), 200.0 / 240);
    // Positions are in the unscaled coordinates of the content: the second image stands at 120,
    // not at 100.
    QCOMPARE(fixture.Positions(), (QList<QPointF> { { 0, 0 }, { 120, 0 } }));
    // The widest line of the first pass held one image. The second pass, with both on a line,
    // would have given 240.
    QCOMPARE(fixture.block->GetMaxWidth(), 120.0);
    // One step per image laid out (the wrapped one twice in the first
    // pass, both in the second) and one per pass for the block.
    QCOMPARE(fixture.context.GetLayoutStepPos(), 3 + 2 + 2);
}

// A width that the pass was not asked for stays at -1. The text measures 90 points, and a fixed
// width of 200 does not hide that from the narrowest width.
void BlockViewTest::measuringPassesRecordWidths_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("state");
    QTest::addColumn<double>("minWidth");
    QTest::addColumn<double>("maxWidth");
    const int wider = IView::STATE_WIDER_THAN_MEASURED;
    QTest::newRow("narrowest even of a fixed width")
        << ".box { width: 200pt }" << int(IView::LAYOUT_MIN_WIDTH) << 0 << 90.0 << 90.0;
    QTest::newRow("narrowest when text could wrap")
        << "" << int(IView::LAYOUT_MIN_WIDTH) << wider << 90.0 << -1.0;
    QTest::newRow("widest") << "" << int(IView::LAYOUT_MAX_WIDTH) << 0 << -1.0 << 90.0;
    // With the state flag set, the widest width gets one point on top of the measured 90, while
    // the narrowest one stays as measured.
    QTest::newRow("widest when text could wrap")
        << "" << int(IView::LAYOUT_MAX_WIDTH) << wider << -1.0 << 91.0;
}

void BlockViewTest::measuringPassesRecordWidths()
{
    QFETCH(QString, rules);
    QFETCH(int, flags);
    QFETCH(int, state);
    QFETCH(double, minWidth);
    QFETCH(double, maxWidth);
    BlockFixture fixture(rules);
    fixture.box->AddChild(new TextNode(QStringLiteral("abcdefghijklmno")));
    // The state is set before the layout, so the pass starts with the flag already in place.
    fixture.state = state;
    QVERIFY(!fixture.Layout(QSizeF(500, 500), flags));
    QCOMPARE(fixture.block->GetMinWidth(), minWidth);
    QCOMPARE(fixture.block->GetMaxWidth(), maxWidth);
}

// A block answers a page break query from its first child for "before" and its last child for
// "after", level by level, unless its own style says something.
void BlockViewTest::breakQueriesLookAtFirstAndLastChild()
{
    BlockFixture fixture(QStringLiteral(".first { page-break-before: always }"
                                        ".last { page-break-after: always }"
                                        ".own { page-break-before: avoid }"
                                        ".line { line-break-before: always }"));
    SectionNode* outer = fixture.AddDivision(QString());
    // The division carries two classes, "first" and "line", so it forces a page break and a line
    // break at once.
    fixture.AddDivision(QStringLiteral("first line"), outer);
    fixture.AddDivision(QStringLiteral("last"), outer);
    QVERIFY(!fixture.Layout(QSizeF(100, 500), IView::LAYOUT_WHOLE_DOCUMENT));
    IView* child = fixture.block->GetChilds().first();
    QVERIFY(child->PageBreakBefore().Always());
    QVERIFY(child->PageBreakAfter().Always());
    QVERIFY(fixture.block->PageBreakBefore().Always());
    // Line breaks are not handed up: the child itself answers always, its parent stays at auto.
    QVERIFY(child->LineBreakBefore().Auto());
    QVERIFY(child->GetChilds().first()->LineBreakBefore().Always());

    BlockFixture own(QStringLiteral(".first { page-break-before: always }"
                                    ".box { page-break-before: avoid }"));
    own.AddDivision(QStringLiteral("first"));
    QVERIFY(!own.Layout(QSizeF(100, 500)));
    // The block's own "avoid" comes before the "always" of its first child.
    QVERIFY(own.block->PageBreakBefore().Avoid());
}

void BlockViewTest::breakQueriesFollowADeepNesting_data()
{
    QTest::addColumn<int>("depth");
    QTest::newRow("50 levels down") << 50;
    QTest::newRow("150 levels down") << 150;
    QTest::newRow("400 levels down") << 400;
}

// A forced break on the innermost of nested first and last divisions
// reaches the outermost block, however deep it is set.
void BlockViewTest::breakQueriesFollowADeepNesting()
{
    QFETCH(int, depth);
    BlockFixture fixture(QStringLiteral(
        ".inner { page-break-before: always; page-break-after: always; column-break-before: "
        "always; column-break-after: always }"));
    SectionNode* parent = nullptr;
    // The null parent of the first round puts that division directly into the box; later ones go
    // into the division before. Just the last round, where i + 1 equals the depth, gets the class.
    for (int i = 0; i < depth; ++i)
        parent = fixture.AddDivision(i + 1 == depth ? QStringLiteral("inner") : QString(), parent);
    QVERIFY(!fixture.Layout(QSizeF(100, 500), IView::LAYOUT_WHOLE_DOCUMENT));
    QVERIFY(fixture.block->PageBreakBefore().Always());
    QVERIFY(fixture.block->PageBreakAfter().Always());
    QVERIFY(fixture.block->ColumnBreakBefore().Always());
    QVERIFY(fixture.block->ColumnBreakAfter().Always());
}

void BlockViewTest::baselinesOfFirstAndLastChild()
{
    BlockFixture fixture(QStringLiteral(".box { padding-top: 4pt }"));
    SectionNode* first = fixture.AddDivision(QString());
    first->AddChild(new TextNode(QStringLiteral("one")));
    SectionNode* last = fixture.AddDivision(QString());
    last->AddChild(new TextNode(QStringLiteral("two three")));
    // The last paragraph takes two lines; its first baseline counts.
    QVERIFY(!fixture.Layout(QSizeF(30, 500)));
    // Padding of 4 plus 6.7 down to the baseline of the first line.
    QCOMPARE(fixture.block->GetBaseline(fixture.device), 4 + 6.7);
    // The first paragraph adds a line of 10 points. The second line of the last paragraph would
    // give 30.7 instead of 20.7.
    QCOMPARE(fixture.block->GetLowerBaseline(fixture.device), 4 + 10 + 6.7);
}

// A styled height includes the sides, so 18 points leave an empty content box whose top is at 9.
// At 17 the sides no longer fit and the baseline falls back to 0.
void BlockViewTest::baselineIsTheContentTopWhenTheSidesFit_data()
{
    QTest::addColumn<QString>("height");
    QTest::addColumn<double>("baseline");
    // Margin, border and padding take 9 points above the content and 9 below.
    QTest::newRow("auto height") << QString() << 9.0;
    QTest::newRow("sides just fit") << QStringLiteral("height: 18pt;") << 9.0;
    QTest::newRow("sides do not fit") << QStringLiteral("height: 17pt;") << 0.0;
}

void BlockViewTest::baselineIsTheContentTopWhenTheSidesFit()
{
    QFETCH(QString, height);
    QFETCH(double, baseline);
    BlockFixture fixture(QStringLiteral(".box { margin: 3pt; padding: 5pt; border: 1pt solid red; ")
        + height + QStringLiteral(" }"));
    QVERIFY(!fixture.Layout(QSizeF(100, 500)));
    QCOMPARE(fixture.block->GetBaseline(fixture.device), baseline);
    QCOMPARE(fixture.block->GetLowerBaseline(fixture.device), baseline);
}

void BlockViewTest::aSingleChildGivesBothBaselines()
{
    // The child's two lines do not make its first baseline the block's last.
    BlockFixture fixture(QStringLiteral(".box { padding-top: 4pt }"));
    fixture.AddDivision(QString())->AddChild(new TextNode(QStringLiteral("two three")));
    QVERIFY(!fixture.Layout(QSizeF(30, 500)));
    QCOMPARE(fixture.block->GetSize().height(), 4 + 20.0);
    QCOMPARE(fixture.block->GetBaseline(fixture.device), 4 + 6.7);
    // Both baselines are 10.7. The second line, although it makes the block 24 points high, would
    // be at 20.7.
    QCOMPARE(fixture.block->GetLowerBaseline(fixture.device), 4 + 6.7);
}

// Adding a view that is already a child, or a null pointer, leaves the list as it was.
void BlockViewTest::addingAChildTwiceIsRefused()
{
    BlockFixture fixture;
    fixture.AddImage(QStringLiteral("30x10"));
    QVERIFY(!fixture.Layout(QSizeF(100, 500)));
    IView* child = fixture.block->GetChilds().first();
    // Has to be announced before the call. The test also fails if this message does not come, so
    // the refusal must be reported and not pass silently.
    QTest::ignoreMessage(QtCriticalMsg, "Report view: child view already added");
    fixture.block->AddChild(child);
    fixture.block->AddChild(nullptr);
    QCOMPARE(fixture.block->GetChilds().size(), 1);
}

// A cancelled layout returns no continuation although content is left over, so a caller that
// repeats until nothing is left comes to an end.
void BlockViewTest::cancelledLayoutMakesNoContinuation()
{
    BlockFixture fixture(QStringLiteral("img { display: block }"));
    for (int i = 0; i < 3; ++i)
        fixture.AddImage(QStringLiteral("30x10"));
    // The three images need 30 points and have 15. The flag for the whole document keeps them
    // together regardless of the height.
    QVERIFY(!fixture.Layout(QSizeF(100, 15), IView::LAYOUT_WHOLE_DOCUMENT));
    QCOMPARE(fixture.block->GetChilds().size(), 3);
    fixture.context.CancelLayouting();
    int state = 0;
    QVERIFY(!fixture.block->Layout(fixture.device, fixture.context, QSizeF(100, 15), state, 0));
    // The second call on the same block drops the views of the first one before it notices the
    // cancellation, so no old children remain.
    QVERIFY(fixture.block->GetChilds().isEmpty());
}

KIVARA_REGISTER_TEST(BlockViewTest)

#include "tst_blockview.moc"
