/*
 * Checks how a block places its children: on lines, across forced breaks, inside a clipped height
 * and over several passes. Each test puts images, divisions or text into a BlockFixture, lays its
 * block out in a given space and reads the child positions. Layout returns null when everything
 * was placed, or a continuation view that holds what is left and is laid out in the next space.
 * Several tests lay the same block out twice, since a later pass has to replace the views and
 * messages of an earlier one.
 */
#include "devtools/testregistry.h"
#include "report/document/textnode.h"
#include "report/layout/layoutmsg.h"
#include "tests/report/layout/blockfixture.h"

#include <memory>

#include <QTest>

using namespace Report;

// The order of the columns in each _data slot has to match the values streamed into its rows, as
// QTest checks the types but cannot notice two columns of one type being swapped.
class FlowLayoutTest : public QObject
{
    Q_OBJECT

private slots:
    void placesInlineViewsOnLines_data();
    void placesInlineViewsOnLines();
    void baselinesOfALineMeet();
    void forcedBreaks_data();
    void forcedBreaks();
    void firstViewTallerThanTheBoxIsPlaced();
    void clippingBlockDropsWhatDoesNotFit();
    void wrappedTrialReportsOnce();
    void narrowestPassPutsEveryViewOnItsOwnLine();
    void relayoutRebuildsTextLines();
    void continuationWhoseContentIsGoneEnds();
};

void FlowLayoutTest::placesInlineViewsOnLines_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QStringList>("images");
    QTest::addColumn<QList<QPointF>>("positions");

    // The block is 100 wide.
    QTest::newRow("third image wraps to the indented line")
        << ".box { text-indent: 5pt }" << QStringList { "30x10", "40x10", "50x10" }
        << QList<QPointF> { { 0, 0 }, { 30, 0 }, { 5, 10 } };
    // 60 + 40.4 = 100.4 exceeds the width by less than half a point and stays on the line. In the
    // next row the excess is exactly 0.5 and wraps, so the limit itself is already too much.
    QTest::newRow("within the tolerance of half a point")
        << "" << QStringList { "60x10", "40.4x10" } << QList<QPointF> { { 0, 0 }, { 60, 0 } };
    QTest::newRow("beyond the tolerance")
        << "" << QStringList { "60x10", "40.5x10" } << QList<QPointF> { { 0, 0 }, { 0, 10 } };
    // The line is 50 wide, so both images shift by 100 - 50 = 50. In the row after it each line
    // holds one image of 60 and shifts by 40 on its own.
    QTest::newRow("right aligned to the full width")
        << ".box { text-align: right }" << QStringList { "30x10", "20x10" }
        << QList<QPointF> { { 50, 0 }, { 80, 0 } };
    QTest::newRow("right aligned lines against each other")
        << ".box { text-align: right }" << QStringList { "60x10", "60x10" }
        << QList<QPointF> { { 40, 0 }, { 40, 10 } };
    // Half of the free width goes to the left: (100 - 40) / 2 = 30.
    QTest::newRow("centred") << ".box { text-align: center }" << QStringList { "40x10" }
                             << QList<QPointF> { { 30, 0 } };
    // The line is 120 wide in a block of 100 and still is not broken.
    QTest::newRow("no wrapping inside")
        << ".box { line-break-inside: avoid }" << QStringList { "60x10", "60x10" }
        << QList<QPointF> { { 0, 0 }, { 60, 0 } };
    // Three images give two positions: the hidden one is not listed, and the third follows the
    // first directly at x = 30.
    QTest::newRow("a hidden view leaves no gap")
        << ".hide { display: none }" << QStringList { "30x10", "30x10 hide", "30x10" }
        << QList<QPointF> { { 0, 0 }, { 30, 0 } };
    // 30 + 20 would fit on one line, so only the block display moves the second image down.
    QTest::newRow("a block view starts its own line")
        << ".own { display: block }" << QStringList { "30x10", "20x10 own" }
        << QList<QPointF> { { 0, 0 }, { 0, 10 } };
}

void FlowLayoutTest::placesInlineViewsOnLines()
{
    QFETCH(QString, rules);
    QFETCH(QStringList, images);
    QFETCH(QList<QPointF>, positions);
    BlockFixture fixture(rules);
    for (const QString& image : images) {
        const QStringList parts = image.split(QLatin1Char(' '));
        // An image is written as "30x10" or "30x10 class". value(1) yields an empty string when no
        // class is given, where an index would be out of range.
        fixture.AddImage(parts[0], parts.value(1));
    }
    QVERIFY(!fixture.Layout(QSizeF(100, 500)));
    QCOMPARE(fixture.Positions(), positions);
}

void FlowLayoutTest::baselinesOfALineMeet()
{
    // An empty inline block has its baseline at the top of its content box.
    BlockFixture fixture(
        QStringLiteral(".b10 { display: inline; width: 20pt; padding-top: 10pt }"
                       ".b14 { display: inline; width: 20pt; padding-top: 14pt }"));
    fixture.AddDivision(QStringLiteral("b10"));
    fixture.AddDivision(QStringLiteral("b14"));
    QVERIFY(!fixture.Layout(QSizeF(100, 500)));
    // The line's baseline is the lowest one, 14. The first box has its own at 10 and moves down by
    // 4, the second stays at 0. The line is then as high as the taller box, 14.
    QCOMPARE(fixture.Positions(), (QList<QPointF> { { 0, 4 }, { 20, 0 } }));
    const QList<IView*>& childs = fixture.block->GetChilds();
    QCOMPARE(childs[0]->GetPos().y() + childs[0]->GetBaseline(fixture.device), 14.0);
    QCOMPARE(childs[1]->GetPos().y() + childs[1]->GetBaseline(fixture.device), 14.0);
    QCOMPARE(fixture.block->GetSize().height(), 14.0);
}

void FlowLayoutTest::forcedBreaks_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("placed");
    // A break here would leave the page empty without moving the content any further on.
    QTest::newRow("break before the first view is ignored") << "before"
                                                            << "" << 0 << 2;
    QTest::newRow("break before a later view") << ""
                                               << "before" << 0 << 1;
    QTest::newRow("break after a view") << "after"
                                        << "" << 0 << 1;
    // With the whole-document or the unlimited-height flag the same breaks have no effect, and
    // both images are placed.
    QTest::newRow("not in the whole-document pass")
        << ""
        << "before" << int(IView::LAYOUT_WHOLE_DOCUMENT) << 2;
    QTest::newRow("break after, height unlimited")
        << "after"
        << "" << int(IView::LAYOUT_UNLIMITED_HEIGHT) << 2;
}

void FlowLayoutTest::forcedBreaks()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, flags);
    QFETCH(int, placed);
    BlockFixture fixture(QStringLiteral(".before { page-break-before: always }"
                                        ".after { page-break-after: always }"));
    fixture.AddImage(QStringLiteral("30x10"), first);
    fixture.AddImage(QStringLiteral("30x10"), second);
    IView* rest = fixture.Layout(QSizeF(100, 500), flags);
    QCOMPARE(fixture.block->GetChilds().size(), placed);
    if (placed == 2) {
        QVERIFY(!rest);
        return;
    }
    QVERIFY(rest);
    const QList<IView*>& handedBack = rest->GetChilds();
    QCOMPARE(handedBack.size(), 1);
    // The continuation has to start with the second image, so its view is matched by document node
    // and not just counted.
    QCOMPARE(&handedBack[0]->GetDocNode(), fixture.box->GetChilds().at(1));
    QVERIFY(rest->GetPseudoClasses().contains(QStringLiteral("following-view")));
    // The view has moved to a new parent. Had it kept the old one, it would still point to the
    // block that gave it up.
    QCOMPARE(handedBack[0]->GetParentView(), rest);
}

void FlowLayoutTest::firstViewTallerThanTheBoxIsPlaced()
{
    BlockFixture fixture(QStringLiteral("img { display: block }"));
    fixture.AddImage(QStringLiteral("30x200"));
    fixture.AddImage(QStringLiteral("30x10"));
    fixture.AddImage(QStringLiteral("30x10"));
    IView* rest = fixture.Layout(QSizeF(100, 100));
    // The image is 200 high in a space of 100. Handing it on would meet the same problem in every
    // following space of that height, so the first view is placed regardless.
    QCOMPARE(fixture.block->GetChilds().size(), 1);
    QVERIFY(rest);
    // Two images are left but only the second has a view so far. The third gets its view when the
    // continuation is laid out, which is why the count grows from 1 to 2 below.
    QCOMPARE(rest->GetChilds().size(), 1);
    QCOMPARE(&rest->GetChilds()[0]->GetDocNode(), fixture.box->GetChilds().at(1));
    // The continuation lays out what is left in the next space.
    int state = 0;
    QVERIFY(!rest->Layout(fixture.device, fixture.context, QSizeF(100, 100), state, 0));
    QCOMPARE(rest->GetChilds().size(), 2);
}

void FlowLayoutTest::clippingBlockDropsWhatDoesNotFit()
{
    BlockFixture fixture(
        QStringLiteral("img { display: block } .box { overflow: hidden; height: 25pt }"));
    fixture.box->SetDataRef(42);
    for (int i = 0; i < 4; ++i)
        fixture.AddImage(QStringLiteral("30x10"));
    // Views of an earlier pass beyond the clip are dropped as well.
    QVERIFY(!fixture.Layout(QSizeF(100, 500), IView::LAYOUT_WHOLE_DOCUMENT));
    QCOMPARE(fixture.block->GetChilds().size(), 4);
    int state = 0;
    IView* rest
        = fixture.block->Layout(fixture.device, fixture.context, QSizeF(100, 500), state, 0);
    QVERIFY(!rest);
    // Images of 10 end at 10, 20 and 30, and the third passes the clip at 25. Two remain, nothing
    // is handed on, and the loss is reported in a message instead.
    QCOMPARE(fixture.block->GetChilds().size(), 2);
    QCOMPARE(fixture.block->GetSize().height(), 25.0);
    const QList<LayoutMsg> messages = fixture.context.GetMessages();
    // One message for the two dropped images, counted over both passes. It carries the data
    // reference of the block's node, 42, so that a reader can find the source.
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].GetCategory(), int(LayoutMsg::ContentExceedsSize));
    QCOMPARE(messages[0].GetDataRef(), 42);
    QCOMPARE(messages[0].GetView(), static_cast<IView*>(fixture.block.get()));
}

void FlowLayoutTest::wrappedTrialReportsOnce()
{
    // The inline block does not fit after the image: its first trial clips
    // (one message), is wrapped and laid out again on the next line.
    BlockFixture fixture(
        QStringLiteral(".clip { display: inline; width: 80pt; height: 5pt; overflow: hidden }"
                       ".clip img { display: block }"));
    fixture.AddImage(QStringLiteral("30x10"));
    // 30 + 80 = 110 does not fit in 100, which forces the second trial. Inside, 3 + 3 = 6 exceeds
    // the height of 5, so either trial clips and would leave its own message.
    SectionNode* clip = fixture.AddDivision(QStringLiteral("clip"));
    clip->AddChild(new ImageNode(QStringLiteral("10x3")));
    clip->AddChild(new ImageNode(QStringLiteral("10x3")));
    QVERIFY(!fixture.Layout(QSizeF(100, 500)));
    QCOMPARE(fixture.Positions(), (QList<QPointF> { { 0, 0 }, { 0, 10 } }));
    QCOMPARE(fixture.context.GetMessages().size(), 1);
}

void FlowLayoutTest::narrowestPassPutsEveryViewOnItsOwnLine()
{
    BlockFixture fixture(QStringLiteral(".box { text-align: right }"));
    fixture.AddImage(QStringLiteral("30x10"));
    fixture.AddImage(QStringLiteral("20x10"));
    QVERIFY(!fixture.Layout(QSizeF(100, 500), IView::LAYOUT_MIN_WIDTH));
    // Aligned against the widest line only: the block measures itself.
    QCOMPARE(fixture.Positions(), (QList<QPointF> { { 0, 0 }, { 10, 10 } }));
    QCOMPARE(fixture.block->GetMinWidth(), 30.0);
}

void FlowLayoutTest::relayoutRebuildsTextLines()
{
    BlockFixture fixture;
    auto* text = new TextNode(QStringLiteral("one two three four"));
    fixture.box->AddChild(text);
    QVERIFY(!fixture.Layout(QSizeF(30, 500)));
    QCOMPARE(fixture.block->GetChilds().size(), 4);
    int state = 0;
    QVERIFY(!fixture.block->Layout(fixture.device, fixture.context, QSizeF(60, 500), state, 0));
    // The four lines of the narrow pass must be gone. If they were kept, the text would show twice
    // or stay broken for a width of 30.
    QCOMPARE(fixture.block->GetChilds().size(), 2);
    QCOMPARE(fixture.Positions(), (QList<QPointF> { { 0, 0 }, { 0, 10 } }));
}

// A block that shows content moved to a name continues on a page where the
// name is not known. Handing its views back would make a continuation on
// every following page, for ever.
void FlowLayoutTest::continuationWhoseContentIsGoneEnds()
{
    BlockFixture fixture(QStringLiteral(".box { content: notes } img { display: block }"));
    SectionNode notes { QString() };
    for (int i = 0; i < 3; ++i)
        notes.AddChild(new ImageNode(QStringLiteral("30x60")));
    // The address of the child list is passed, so notes has to exist for as long as the block
    // looks its content up.
    fixture.root.SetContent(QStringLiteral("notes"), &notes.GetChilds());
    QVERIFY(fixture.Layout(QSizeF(100, 100)));
    // One image of 60 fits in 100 and two need 120, so the continuation is left with content to
    // place.
    QCOMPARE(fixture.block->GetChilds().size(), 1);

    VirtualNodeView nextPage(QStringLiteral("body"), &fixture.sheet, nullptr);
    // Ownership moves from the fixture to part, which deletes each view once its successor is
    // known. The new parent registers no content, so the name "notes" cannot be found from there.
    std::unique_ptr<IView> part(fixture.continuation.release());
    part->SetParent(&nextPage);
    QCOMPARE(part->GetChilds().size(), 1);
    int pages = 0;
    // The limit of 10 turns an endless chain of continuations into a failed check rather than a
    // test that hangs.
    while (part && pages < 10) {
        int state = 0;
        // Layout runs before reset replaces the pointer, so the old view still exists while it
        // produces the next one.
        part.reset(part->Layout(fixture.device, fixture.context, QSizeF(100, 100), state, 0));
        ++pages;
    }
    QVERIFY(!part);
    QCOMPARE(pages, 1);
}

KIVARA_REGISTER_TEST(FlowLayoutTest)

#include "tst_flowlayout.moc"
