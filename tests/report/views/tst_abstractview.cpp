/*
 * Pins down how views are made from document nodes and what a parsed style sheet gives them: the
 * view class for a tag, strings and named content passed through the view tree, rectangles, box
 * sides, fonts, bookmarks and border lines. Most tests build a small tree by hand, with the sheet
 * first, then a root view over it, then block views that refer to the sheet, their node and their
 * parent, so those objects must outlive the views. Tests that depend on a layout pass go through
 * BlockFixture instead. Drawing is checked against devices that log their calls. A slot ending in
 * _data supplies the rows for the slot of the same name.
 */
#include "devtools/testregistry.h"
#include "report/css/cssattr.h"
#include "report/css/csslength.h"
#include "report/css/cssstyle.h"
#include "report/css/icssstyle.h"
#include "report/document/fieldnode.h"
#include "report/document/linebreaknode.h"
#include "report/document/paragraphnode.h"
#include "report/document/textnode.h"
#include "report/document/virtualnode.h"
#include "report/views/cssviewbordergrid.h"
#include "report/views/cssviewfont.h"
#include "report/views/fieldview.h"
#include "report/views/imageview.h"
#include "report/views/linebreakview.h"
#include "report/views/orderedlistview.h"
#include "report/views/pagebodyview.h"
#include "report/views/pagefooterview.h"
#include "report/views/pageheaderview.h"
#include "report/views/paragraphview.h"
#include "report/views/unorderedlistview.h"
#include "tests/report/devices/recordingdevice.h"
#include "tests/report/layout/blockfixture.h"

#include <QTest>

#include <functional>
#include <typeinfo>

using namespace Report;

// QTest runs the private slots by name through the meta object. Because the class is declared in a
// source file, the moc output has to be included at the end of it, after this declaration.
class AbstractViewTest : public QObject
{
    Q_OBJECT

private slots:
    void factoryPicksTheViewByTag_data();
    void factoryPicksTheViewByTag();
    void stringsLandOnTheRootAndAreFoundUpwards();
    void contentMovedToANameIsLaidOutElsewhere();
    void copiedContentStaysInPlace();
    void clearedContentIsShownNoMore();
    void absoluteRectangles_data();
    void absoluteRectangles();
    void rotationAboutTheCentre();
    void percentageHeightAgainstTheParentWidth();
    void styleFollowsPseudoClassesAndParent();
    void bookmarksAndLinks();
    void borderRectangleKeepsAxesWithoutRoom();
    void boxFlagsSwitchPartsOff();
    void boxSidesFollowStyleParentAndFlags();
    void fontRelativeSidesUnderAParentOrNone();
    void backgroundAndBorderLines();
    void backgroundWithoutStyledSideIsFilledAlone();
    void bordersKeepTheWidthTheirStyleGives_data();
    void bordersKeepTheWidthTheirStyleGives();
    void fontFallsThroughSubstitutedFamilies();
    void borderGridDrawsHeavierLinesLast();
};

// The expected class travels as its typeid name, since a row needs a comparable value. The text of
// such a name differs between compilers, but both sides of the comparison come from the same
// build.
void AbstractViewTest::factoryPicksTheViewByTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("kind");
    QTest::newRow("span") << "span" << typeid(TextView).name();
    QTest::newRow("p") << "p" << typeid(ParagraphView).name();
    QTest::newRow("div") << "div" << typeid(BlockView).name();
    QTest::newRow("ol") << "ol" << typeid(OrderedListView).name();
    QTest::newRow("ul") << "ul" << typeid(UnorderedListView).name();
    QTest::newRow("br") << "br" << typeid(LineBreakView).name();
    QTest::newRow("field") << "field" << typeid(FieldView).name();
    QTest::newRow("img") << "img" << typeid(ImageView).name();
    QTest::newRow("pbody") << "pbody" << typeid(PageBodyView).name();
    QTest::newRow("phead") << "phead" << typeid(PageHeaderView).name();
    QTest::newRow("pfoot") << "pfoot" << typeid(PageFooterView).name();
    // Tags without a view class of their own end up as a plain BlockView, just like "div".
    QTest::newRow("li") << "li" << typeid(BlockView).name();
    QTest::newRow("h1") << "h1" << typeid(BlockView).name();
    QTest::newRow("th") << "th" << typeid(BlockView).name();
    QTest::newRow("upper case TD") << "TD" << typeid(BlockView).name();
    // Tags are matched with their case: "span" gives a TextView, while "SPAN" falls through to the
    // BlockView.
    QTest::newRow("upper case SPAN") << "SPAN" << typeid(BlockView).name();
}

// Typeid on the dereferenced pointer names the dynamic class, so a view of a class derived from
// the expected one would fail as well.
void AbstractViewTest::factoryPicksTheViewByTag()
{
    QFETCH(QString, tag);
    QFETCH(QString, kind);
    CssStyleSheet sheet;
    VirtualNodeView root(QStringLiteral("body"), &sheet, nullptr);
    VirtualNode node(tag);
    // The view is held here because the root does not list it as a child. The root passed as
    // second argument becomes its parent all the same.
    std::unique_ptr<IView> view(root.CreateView(node, &root));
    QCOMPARE(QString::fromLatin1(typeid(*view).name()), kind);
    QCOMPARE(&view->GetDocNode(), &node);
    QCOMPARE(view->GetParentView(), &root);
    // The factory does not add the view to the parent.
    QVERIFY(root.GetChilds().isEmpty());
}

// Two kinds of string are told apart. A local string stays on the view it was set on and is seen
// from the views below it; SetString called deep in one page is seen from the other page, so it
// must have been stored above both.
void AbstractViewTest::stringsLandOnTheRootAndAreFoundUpwards()
{
    CssStyleSheet sheet;
    VirtualNodeView root(QStringLiteral("body"), &sheet, nullptr);
    VirtualNodeView page3(QStringLiteral("@page"), &sheet, &root);
    VirtualNodeView page4(QStringLiteral("@page"), &sheet, &root);
    auto* inside = new VirtualNodeView(QStringLiteral("div"), &sheet, &page3);
    page3.AddChild(inside);
    page3.SetLocalString(QStringLiteral("page-nr"), QStringLiteral("3"));
    page4.SetLocalString(QStringLiteral("page-nr"), QStringLiteral("4"));
    inside->SetString(QStringLiteral("total-pages"), QStringLiteral("9"));
    // The div has no "page-nr" itself, so the lookup climbs to its page and finds "3". The sibling
    // page answers "4" from its own store.
    QCOMPARE(inside->GetString(QStringLiteral("page-nr")), QStringLiteral("3"));
    QCOMPARE(page4.GetString(QStringLiteral("page-nr")), QStringLiteral("4"));
    // Lookups do not descend into the pages. A name that is not found comes back in braces, which
    // leaves a visible placeholder instead of an empty text.
    QCOMPARE(root.GetString(QStringLiteral("page-nr")), QStringLiteral("{page-nr}"));
    QCOMPARE(page4.GetString(QStringLiteral("total-pages")), QStringLiteral("9"));
}

void AbstractViewTest::contentMovedToANameIsLaidOutElsewhere()
{
    // The notes move out of the first section and show in the later one.
    BlockFixture fixture(QStringLiteral(".notes { move-to: notes } .show { content: notes }"));
    // The node is kept for the comparison by address below.
    SectionNode* notes = fixture.AddDivision(QStringLiteral("notes"));
    notes->AddChild(new TextNode(QStringLiteral("moved")));
    fixture.AddDivision(QStringLiteral("show"));
    // A false result means that the layout left no continuation, so the one pass placed whatever
    // it was going to place.
    QVERIFY(!fixture.Layout(QSizeF(300, 500)));
    const QList<IView*>& childs = fixture.block->GetChilds();
    QCOMPARE(childs.size(), 2);
    // The moving section still has a view, but an empty one. The later section shows a view over
    // the very same text node, not over a copy of it.
    QVERIFY(childs[0]->GetChilds().isEmpty());
    QCOMPARE(childs[1]->GetChilds().size(), 1);
    QCOMPARE(&childs[1]->GetChilds()[0]->GetDocNode(), notes->GetChilds().first());

    // Before the moving section is laid out, the name is known nowhere.
    BlockFixture early(QStringLiteral(".notes { move-to: notes } .show { content: notes }"));
    early.AddDivision(QStringLiteral("show"));
    early.AddDivision(QStringLiteral("notes"))->AddChild(new TextNode(QStringLiteral("late")));
    // With the order turned round, the showing section finds nothing under the name, and the
    // moving section still gives up its content. The text therefore appears in neither view.
    QVERIFY(!early.Layout(QSizeF(300, 500)));
    QVERIFY(early.block->GetChilds()[0]->GetChilds().isEmpty());
    QVERIFY(early.block->GetChilds()[1]->GetChilds().isEmpty());
}

// Differs from moving in one point: the source section keeps its own child, so the text is laid
// out twice, once in each section.
void AbstractViewTest::copiedContentStaysInPlace()
{
    BlockFixture fixture(QStringLiteral(".notes { copy-to: notes } .show { content: notes }"));
    fixture.AddDivision(QStringLiteral("notes"))->AddChild(new TextNode(QStringLiteral("twice")));
    fixture.AddDivision(QStringLiteral("show"));
    QVERIFY(!fixture.Layout(QSizeF(300, 500)));
    const QList<IView*>& childs = fixture.block->GetChilds();
    QCOMPARE(childs[0]->GetChilds().size(), 1);
    QCOMPARE(childs[1]->GetChilds().size(), 1);
}

// The three sections act in document order: the first stores its content under the name, the
// second empties the name, the third finds nothing. Were the clearing section last, the content
// would already have been shown.
void AbstractViewTest::clearedContentIsShownNoMore()
{
    BlockFixture fixture(QStringLiteral(
        ".notes { copy-to: notes } .clear { clear-content: notes } .show { content: notes }"));
    fixture.AddDivision(QStringLiteral("notes"))->AddChild(new TextNode(QStringLiteral("once")));
    fixture.AddDivision(QStringLiteral("clear"));
    fixture.AddDivision(QStringLiteral("show"));
    QVERIFY(!fixture.Layout(QSizeF(300, 500)));
    const QList<IView*>& childs = fixture.block->GetChilds();
    QCOMPARE(childs.size(), 3);
    // Clearing affects what is stored under the name, not the copy that the first section has
    // already laid out in place.
    QCOMPARE(childs[0]->GetChilds().size(), 1);
    QVERIFY(childs[2]->GetChilds().isEmpty());
}

// The expected rectangles are relative to a root of 500 by 400 points. An axis without usable
// values spans the whole root.
void AbstractViewTest::absoluteRectangles_data()
{
    QTest::addColumn<QString>("declarations");
    QTest::addColumn<QRectF>("expected");
    QTest::newRow("left and width") << "left: 10pt; width: 50pt" << QRectF(10, 0, 50, 400);
    // With both edges given the width is what remains: 500 - 10 - 20 = 470.
    QTest::newRow("left and right") << "left: 10pt; right: 20pt" << QRectF(10, 0, 470, 400);
    // The same on the other axis: 400 - 30 - 20 = 350.
    QTest::newRow("top and bottom") << "top: 30pt; bottom: 20pt" << QRectF(0, 30, 500, 350);
    // A right edge alone leaves the left one at 0, so the rectangle is stretched to 500 - 100 =
    // 400 instead of being moved.
    QTest::newRow("right alone") << "right: 100pt" << QRectF(0, 0, 400, 400);
    QTest::newRow("nothing given") << "" << QRectF(0, 0, 500, 400);
    // Values that are not lengths count as not given, so the result equals the row before.
    QTest::newRow("not lengths") << "left: a; height: auto" << QRectF(0, 0, 500, 400);
}

// The child hangs below an intermediate block, and its rectangle is asked for from two views: the
// root, whose size it is measured against, and that block, which is shifted by (20, 30) and has no
// position in its style.
void AbstractViewTest::absoluteRectangles()
{
    QFETCH(QString, declarations);
    QFETCH(QRectF, expected);
    CssStyleSheet sheet;
    sheet.Parse(QStringLiteral("div.child { %1 }").arg(declarations));
    VirtualNodeView root(QStringLiteral("body"), &sheet, nullptr);
    root.SetSize(QSizeF(500, 400));
    VirtualNode inner(QStringLiteral("div"), QStringLiteral("inner"));
    BlockView inside(inner, &sheet, &root);
    inside.SetPos(QPointF(20, 30));
    VirtualNode node(QStringLiteral("div"), QStringLiteral("child"));
    BlockView child(node, &sheet, &inside);
    // The direct parent does not enter here: the offsets count from the edges of the root,
    // although the child's parent is the shifted block.
    QCOMPARE(root.GetAbsoluteRect(&child), expected);
    // Asked of a view that is not positioned: moved into its coordinates,
    // its far corner kept.
    const QRectF moved(expected.topLeft() - QPointF(20, 30), expected.bottomRight());
    // For "left: 10pt; width: 50pt" the root gives corners (10, 0) and (60, 400). The block gives
    // (-10, -30) and still (60, 400), which makes the rectangle 70 by 430 points.
    QCOMPARE(inside.GetAbsoluteRect(&child), moved);
}

// A rotation is checked by the point it leaves in place, which needs no knowledge of the matrix
// itself.
void AbstractViewTest::rotationAboutTheCentre()
{
    CssStyleSheet sheet;
    sheet.Parse(QStringLiteral("div.turn { transform: rotate(90deg) }"
                               "div.origin { transform: rotate(90deg); transform-origin: 0 0 }"));
    VirtualNodeView root(QStringLiteral("body"), &sheet, nullptr);
    for (const QString& classes : { QStringLiteral("turn"), QStringLiteral("origin") }) {
        VirtualNode node(QStringLiteral("div"), classes);
        BlockView view(node, &sheet, &root);
        // The size has to be set before the transform is applied, since the default origin is the
        // centre of the view.
        view.SetSize(QSizeF(100, 20));
        ImageDevice device;
        view.ApplyStyleTransform(device);
        QCOMPARE(device.concatenated.size(), 1);
        // Half of 100 by 20 is (50, 10). With "transform-origin: 0 0" the top left corner stays
        // put instead.
        const QPointF fixed = classes == QLatin1String("turn") ? QPointF(50, 10) : QPointF(0, 0);
        const QPointF mapped = device.current.map(fixed);
        // Compared with a tolerance, because sine and cosine of a right angle do not come out
        // exact in floating point.
        QVERIFY2(qAbs(mapped.x() - fixed.x()) < 1e-9 && qAbs(mapped.y() - fixed.y()) < 1e-9,
            qPrintable(classes));
        // A point 10 to the right of the fixed one must land straight above or below it, 10 away.
        // The sign is left open, so this does not pin the direction of the turn.
        const QPointF corner = device.current.map(fixed + QPointF(10, 0));
        QVERIFY(
            qAbs(corner.x() - fixed.x()) < 1e-9 && qAbs(qAbs(corner.y() - fixed.y()) - 10) < 1e-9);
    }
    // A view without a transform must not touch the device at all, not even with an identity
    // matrix.
    VirtualNode plain(QStringLiteral("div"));
    BlockView view(plain, &sheet, &root);
    ImageDevice device;
    view.ApplyStyleTransform(device);
    QVERIFY(device.concatenated.isEmpty());
}

// A percentage height has two bases: the parent's content width as long as the parent's style
// names no height, and that styled height otherwise.
void AbstractViewTest::percentageHeightAgainstTheParentWidth()
{
    CssStyleSheet sheet;
    // The parent's content box is its whole size.
    sheet.Parse(QStringLiteral("* { border-width: 0 }"));
    VirtualNodeView root(QStringLiteral("body"), &sheet, nullptr);
    VirtualNode parentNode(QStringLiteral("div"));
    BlockView parent(parentNode, &sheet, &root);
    parent.SetSize(QSizeF(400, 100));
    VirtualNode node(QStringLiteral("div"));
    BlockView child(node, &sheet, &parent);
    // CssLength takes a pointer to the text, so each value needs a named string that lives through
    // the call.
    const QString half = QStringLiteral("50%");
    // Half of the width 400 is 200. Half of the parent's actual height would be 50.
    QCOMPARE(child.ComputeAbsoluteHeight(CssLength(&half)).Value(), 200.0);
    QCOMPARE(child.ComputeAbsoluteWidth(CssLength(&half)).Value(), 200.0);
    const QString twoEm = QStringLiteral("2em");
    // No font size is styled here, so an em is the default of 10 points and 2em gives 20.
    QCOMPARE(child.ComputeAbsoluteWidth(CssLength(&twoEm)).Value(), 20.0);

    CssStyleSheet fixed;
    fixed.Parse(QStringLiteral("div.high { height: 60pt }"));
    VirtualNodeView fixedRoot(QStringLiteral("body"), &fixed, nullptr);
    VirtualNode highNode(QStringLiteral("div"), QStringLiteral("high"));
    BlockView high(highNode, &fixed, &fixedRoot);
    high.SetSize(QSizeF(400, 100));
    BlockView inHigh(node, &fixed, &high);
    // Half of the styled 60 points is 30. The size of 100 points set on the view does not count,
    // nor do the borders, which this sheet does not set to zero.
    QCOMPARE(inHigh.ComputeAbsoluteHeight(CssLength(&half)).Value(), 30.0);
}

// The style is read before each change and again after it, so a view that held on to a style
// computed earlier would fail here.
void AbstractViewTest::styleFollowsPseudoClassesAndParent()
{
    CssStyleSheet sheet;
    sheet.Parse(
        QStringLiteral("div:following-view { background-color: red } .a div { color: blue }"));
    VirtualNodeView root(QStringLiteral("body"), &sheet, nullptr);
    VirtualNode aNode(QStringLiteral("div"), QStringLiteral("a"));
    BlockView a(aNode, &sheet, &root);
    VirtualNode node(QStringLiteral("div"));
    BlockView view(node, &sheet, &root);
    // Below the root alone the rule ".a div" does not match, and the colour is the default black.
    QCOMPARE(*view.GetStyle()->GetAttribute(CssAttr::AttrColor), QStringLiteral("black"));
    // The new parent carries class "a", so the descendant selector matches from now on.
    view.SetParent(&a);
    QCOMPARE(*view.GetStyle()->GetAttribute(CssAttr::AttrColor), QStringLiteral("blue"));
    // The rule for ":following-view" applies once the view has been given that pseudo class.
    view.AddPseudoClass(QStringLiteral("following-view"));
    QCOMPARE(*view.GetStyle()->GetAttribute(CssAttr::AttrBackgroundColor), QStringLiteral("red"));
    // With neither sheet nor parent a view still has to hand out a style, and it counts as
    // visible.
    BlockView unstyled(node, nullptr, nullptr);
    QVERIFY(unstyled.GetStyle());
    QVERIFY(unstyled.IsVisible());
}

namespace {

// Writes the three kinds of link call into one list, so that their order relative to each other
// can be compared and not just their arguments.
class LinkDevice : public MockDevice
{
public:
    void CreateBookmark(const QString& name, const QPointF& pos) override
    {
        // For bookmarks the position is noted, for the two kinds of link below the size of the
        // clickable area.
        calls << QStringLiteral("bookmark %1 %2,%3").arg(name).arg(pos.x()).arg(pos.y());
    }
    void CreateLink(const QString& name, const QRectF& rect) override
    {
        calls << QStringLiteral("link %1 %2x%3").arg(name).arg(rect.width()).arg(rect.height());
    }
    void CreateUrlLink(const QString& url, const QRectF& rect) override
    {
        calls << QStringLiteral("url %1 %2x%3").arg(url).arg(rect.width()).arg(rect.height());
    }
    QStringList calls;
};

} // namespace

void AbstractViewTest::bookmarksAndLinks()
{
    VirtualNode node(QStringLiteral("div"));
    node.SetBookmark(QStringLiteral("here"));
    node.SetUrlLink(QStringLiteral("https://example.org"));
    node.SetLink(QStringLiteral("there"));
    // An outline level makes the view set a second bookmark, named by the node's internal id.
    node.SetOutline(1);
    BlockView view(node, nullptr, nullptr);
    view.SetSize(QSizeF(40, 12));
    LinkDevice device;
    // The order is fixed: the node's own bookmark, the url link, the internal link, then the
    // bookmark for the outline. Both links cover the whole 40 by 12 points of the view.
    view.DrawBookmarks(device);
    QCOMPARE(device.calls,
        (QStringList { "bookmark here 0,0", "url https://example.org 40x12", "link there 40x12",
            QStringLiteral("bookmark %1 0,0").arg(node.GetInternalId()) }));
}

// When the sides take more than an axis has, that axis is left undiminished instead of getting a
// negative length. The two axes are decided separately.
void AbstractViewTest::borderRectangleKeepsAxesWithoutRoom()
{
    BlockFixture fixture(QStringLiteral(".box { margin: 10pt; padding: 2pt; border-width: 1pt }"));
    // The block is made directly, without a layout pass, so that its size can be set to a value
    // its content would not produce.
    fixture.block = std::make_unique<BlockView>(*fixture.box, &fixture.sheet, &fixture.root);
    fixture.block->SetSize(QSizeF(15, 100));
    // Two margins of 10 exceed the width of 15, so x keeps 0 to 15. The height has room: 100 - 20
    // = 80, starting at 10.
    QCOMPARE(fixture.block->GetBorderRect(), QRectF(0, 10, 15, 80));
    // Down the page margin, border and padding add up to 10 + 1 + 2 = 13, which leaves 100 - 26 =
    // 74.
    QCOMPARE(fixture.block->GetContentRect(), QRectF(0, 13, 15, 74));
    // Going from content to outer size there is no such limit: 5 + 2 * 13 = 31 on both axes.
    QCOMPARE(fixture.block->GetSize(QSizeF(5, 5)), QSizeF(31, 31));
}

// A flag takes its part out of the measuring as well as out of the drawing, while parts without a
// flag keep their styled size.
void AbstractViewTest::boxFlagsSwitchPartsOff()
{
    BlockFixture fixture(QStringLiteral(
        ".box { margin: 10pt; padding: 2pt; border: 1pt solid red; background-color: yellow }"));
    fixture.block = std::make_unique<BlockView>(*fixture.box, &fixture.sheet, &fixture.root);
    fixture.block->SetSize(QSizeF(100, 100));
    fixture.block->SetBoxFlags(BoxView::NO_MARGINS | BoxView::NO_BORDERS | BoxView::NO_BACKGROUND);
    QCOMPARE(fixture.block->GetCssMarginLeft(), 0.0);
    QCOMPARE(fixture.block->GetCssBorderWidthTop(), 0.0);
    QCOMPARE(fixture.block->GetCssPaddingRight(), 2.0);
    // Just the padding of 2 is left, so the content box starts at 2 and measures 100 - 4 = 96.
    QCOMPARE(fixture.block->GetContentRect(), QRectF(2, 2, 96, 96));
    MockDevice device;
    // The sheet asks for a red border and a yellow background, yet nothing may reach the device.
    fixture.block->DrawBorder(device);
    QVERIFY(device.GetLog().isEmpty());
}

// A box is measured many times with the same style; what it measures must
// still follow a new style, a parent of another width (percentages) and new
// box flags, each asked after the box was measured once.
void AbstractViewTest::boxSidesFollowStyleParentAndFlags()
{
    CssStyleSheet sheet;
    sheet.Parse(QStringLiteral("* { border-width: 0 } div.box { padding: 2pt }"
                               " div.box:following-view { padding: 5pt }"
                               " div.wide { padding-left: 10%; margin: 0 }"));
    VirtualNodeView root(QStringLiteral("body"), &sheet, nullptr);
    VirtualNode boxNode(QStringLiteral("div"), QStringLiteral("box"));
    BlockView box(boxNode, &sheet, &root);
    box.SetSize(QSizeF(100, 50));
    // A padding of 2 on both ends gives 100 - 4 by 50 - 4, and 10 + 4 in the other direction.
    QCOMPARE(box.GetContentRect(), QRectF(2, 2, 96, 46));
    QCOMPARE(box.GetSize(QSizeF(10, 10)), QSizeF(14, 14));
    box.AddPseudoClass(QStringLiteral("following-view"));
    // With the pseudo class the padding is 5: 100 - 10 by 50 - 10 inside, 10 + 10 outside.
    QCOMPARE(box.GetContentRect(), QRectF(5, 5, 90, 40));
    QCOMPARE(box.GetSize(QSizeF(10, 10)), QSizeF(20, 20));
    // The flag overrides the styled padding, so the content box becomes the whole view.
    box.SetBoxFlags(BoxView::NO_PADDINGS);
    QCOMPARE(box.GetContentRect(), QRectF(0, 0, 100, 50));

    VirtualNode parentNode(QStringLiteral("div"));
    BlockView parent(parentNode, &sheet, &root);
    parent.SetSize(QSizeF(200, 50));
    VirtualNode wideNode(QStringLiteral("div"), QStringLiteral("wide"));
    BlockView wide(wideNode, &sheet, &parent);
    wide.SetSize(QSizeF(100, 50));
    // Ten percent of the parent's 200 is 20, taken from the left side of the box alone.
    QCOMPARE(wide.GetContentRect(), QRectF(20, 0, 80, 50));
    // Only the parent changes here. The box itself is not touched, so it has to notice by itself
    // that the base of its percentage is now 400, which gives 40.
    parent.SetSize(QSizeF(400, 50));
    QCOMPARE(wide.GetContentRect(), QRectF(40, 0, 60, 50));
}

// "em" is the box's own font size; without a parent a width keeps the bare
// factor while a height still takes the font size.
void AbstractViewTest::fontRelativeSidesUnderAParentOrNone()
{
    CssStyleSheet sheet;
    sheet.Parse(QStringLiteral(
        "div.em { font-size: 20; margin: 0; border-width: 0; padding: 0.5em 0.25em }"));
    VirtualNodeView root(QStringLiteral("body"), &sheet, nullptr);
    VirtualNode node(QStringLiteral("div"), QStringLiteral("em"));
    BlockView placed(node, &sheet, &root);
    placed.SetSize(QSizeF(100, 50));
    QCOMPARE(placed.GetContentRect(), QRectF(5, 10, 90, 30));
    QCOMPARE(placed.GetSize(QSizeF(10, 10)), QSizeF(20, 30));

    BlockView alone(node, &sheet, nullptr);
    alone.SetSize(QSizeF(100, 50));
    // Without a parent 0.25em counts as 0.25 points, which gives 100 - 0.5 = 99.5 across. Down the
    // page it is still 0.5 * 20 = 10 points at each end.
    QCOMPARE(alone.GetContentRect(), QRectF(0.25, 10, 99.5, 30));
    QCOMPARE(alone.GetSize(QSizeF(10, 10)), QSizeF(10.5, 30));
}

// DrawBorder does two things: it fills the background inside the margins and then draws the lines
// of the styled sides. Its result tells whether a side had a line style, not whether something was
// painted.
void AbstractViewTest::backgroundAndBorderLines()
{
    BlockFixture fixture(
        QStringLiteral(".box { margin: 5pt; border-left: 2pt solid blue; background-color: yellow;"
                       " overflow: hidden } .clear { background-color: transparent }"));
    fixture.block = std::make_unique<BlockView>(*fixture.box, &fixture.sheet, &fixture.root);
    fixture.block->SetSize(QSizeF(100, 50));
    QCOMPARE(fixture.block->GetCssBorderWidthLeft(), 2.0);
    RecordingDevice device;
    QVERIFY(fixture.block->DrawBorder(device));
    // The fill is the one entry in the log; the recording device keeps lines in a list of their
    // own.
    QCOMPARE(device.GetLog().size(), 1);
    QCOMPARE(device.lastCall().value(QStringLiteral("rect")).toRectF(), QRectF(5, 5, 90, 40));
    // The line runs along the middle of the border: the box starts at x = 5 and the border is 2
    // wide, hence x = 6. It goes from the bottom edge at 45 up to the top edge at 5.
    QCOMPARE(device.lines, QStringList { "solid 2 (6,45)-(6,5) #0000ff" });

    VirtualNode clearNode(QStringLiteral("div"), QStringLiteral("clear"));
    BlockView clear(clearNode, &fixture.sheet, &fixture.root);
    clear.SetSize(QSizeF(10, 10));
    MockDevice nothing;
    // A transparent background is not filled, and without a styled side the result is false.
    QVERIFY(!clear.DrawBorder(nothing));
    QVERIFY(nothing.GetLog().isEmpty());
}

// A border width without a border style draws no line, so DrawBorder answers false although the
// background has been filled.
void AbstractViewTest::backgroundWithoutStyledSideIsFilledAlone()
{
    BlockFixture fixture(
        QStringLiteral(".box { margin: 5pt; border-width: 2pt; background-color: yellow }"));
    fixture.block = std::make_unique<BlockView>(*fixture.box, &fixture.sheet, &fixture.root);
    fixture.block->SetSize(QSizeF(100, 50));
    RecordingDevice device;
    QVERIFY(!fixture.block->DrawBorder(device));
    QCOMPARE(device.GetLog().size(), 1);
    QCOMPARE(
        device.lastCall().value(QStringLiteral("function")).toString(), QStringLiteral("DrawFill"));
    // The fill covers the view less its margins, including the room of the border: 100 - 10 by 50
    // - 10.
    QCOMPARE(device.lastCall().value(QStringLiteral("rect")).toRectF(), QRectF(5, 5, 90, 40));
    QVERIFY(device.lines.isEmpty());
}

// The rows separate the width of a border from its visibility. By name, medium is 0.5 points and
// thin is 0.25.
void AbstractViewTest::bordersKeepTheWidthTheirStyleGives_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("lines");
    QTest::newRow("no border set: medium, nothing drawn") << "" << 0.5 << 0;
    QTest::newRow("none with a width") << ".box { border-width: 4pt; border-style: none }" << 4.0
                                       << 0;
    QTest::newRow("hidden") << ".box { border: 3pt red; border-style: hidden }" << 3.0 << 0;
    // The one row with a visible style, which draws a line for each of the four sides.
    QTest::newRow("thin solid") << ".box { border: thin solid red }" << 0.25 << 4;
}

// The width a border's style gives takes room whether or not a line is drawn.
void AbstractViewTest::bordersKeepTheWidthTheirStyleGives()
{
    QFETCH(QString, rules);
    QFETCH(double, width);
    QFETCH(int, lines);
    CssStyleSheet sheet;
    sheet.Parse(rules);
    VirtualNodeView root(QStringLiteral("body"), &sheet, nullptr);
    VirtualNode node(QStringLiteral("div"), QStringLiteral("box"));
    BlockView view(node, &sheet, &root);
    view.SetSize(QSizeF(100, 50));
    QCOMPARE(view.GetCssBorderWidthLeft(), width);
    QCOMPARE(view.GetCssBorderWidthTop(), width);
    QCOMPARE(view.GetCssBorderWidthRight(), width);
    QCOMPARE(view.GetCssBorderWidthBottom(), width);
    // For the width 4 the content box is (4, 4) with 92 by 42 points, and 10 by 10 of content
    // needs 18 by 18 below.
    QCOMPARE(view.GetContentRect(), QRectF(width, width, 100 - 2 * width, 50 - 2 * width));
    QCOMPARE(view.GetSize(QSizeF(10, 10)), QSizeF(10 + 2 * width, 10 + 2 * width));
    RecordingDevice device;
    view.DrawBorder(device);
    QCOMPARE(device.lines.size(), lines);
}

namespace {

// Answers every family but "courier" with a font of the family "Helvetica".
class SubstitutingDevice : public MockDevice
{
public:
    IBaseFont* GetFont(const QString& family, double size, bool bold, bool italic) const override
    {
        // The name is noted as requested, before it is replaced, so the test sees the order of the
        // search and not its answers.
        asked << family;
        const bool known = family == QLatin1String("courier") || family.isEmpty();
        return MockDevice::GetFont(
            known ? family : QStringLiteral("Helvetica"), size, bold, italic);
    }
    // Mutable because GetFont is const and still has to record the request.
    mutable QStringList asked;
};

} // namespace

// A font is searched family by family. The device answers with some font in any case, so the
// search has to look at the family of the answer to tell a hit from a substitute, and go on after
// a substitute.
void AbstractViewTest::fontFallsThroughSubstitutedFamilies()
{
    struct Case
    {
        const char* declarations;
        QStringList asked;
        const char* family;
        bool bold;
        bool italic;
    };
    // "Helvetica" is accepted for "Helvetica Neue", so arial is not asked for, but not for
    // "times". Names keep the blank after a comma, so " courier" is not recognised and the
    // substitute stays. Empty entries are skipped. Without a font-family arial and helvetica are
    // asked for. "Bold" with a capital does not make the font bold, while "oblique italic" makes
    // it italic.
    const Case cases[] = {
        { "font-family: Helvetica Neue,arial", { "Helvetica Neue" }, "Helvetica", false, false },
        { "font-family: arial, courier", { "arial", " courier" }, "Helvetica", false, false },
        { "font-family: times,courier; font-weight: bold", { "times", "courier" }, "courier", true,
            false },
        { "font-family: ,times,,courier,", { "times", "courier" }, "courier", false, false },
        { "font-weight: Bold; font-style: oblique italic", { "arial", "helvetica" }, "Helvetica",
            false, true },
    };
    for (const Case& c : cases) {
        CssStyleSheet sheet;
        sheet.Parse(QStringLiteral("div { %1 }").arg(QLatin1String(c.declarations)));
        VirtualNodeView root(QStringLiteral("body"), &sheet, nullptr);
        VirtualNode node(QStringLiteral("div"));
        BlockView view(node, &sheet, &root);
        SubstitutingDevice device;
        const CssViewFont font(device, &view);
        QCOMPARE(device.asked, c.asked);
        QCOMPARE(font.GetFamilyName(), QLatin1String(c.family));
        QCOMPARE(font.IsBold(), c.bold);
        QCOMPARE(font.IsItalic(), c.italic);
        // None of the cases styles a size, so the default of 10 points applies.
        QCOMPARE(font.GetSize(), 10.0);
    }
    MockDevice device;
    // A font made without a view is invalid but can still be asked: it answers with size 0 and an
    // empty family.
    const CssViewFont none(device, nullptr);
    QVERIFY(!none.Valid());
    QCOMPARE(none.GetSize(), 0.0);
    QVERIFY(none.GetFamilyName().isEmpty());
}

// Where border lines meet, the one drawn last lies on top, so the grid sorts before drawing: thin
// before thick, and at the same width dashed before solid.
void AbstractViewTest::borderGridDrawsHeavierLinesLast()
{
    // Just the top side is read from the parsed style, so the declarations have to name
    // border-top.
    const auto border = [](const QString& declarations) {
        CssStyle style;
        style.ParseAttributes(&declarations);
        return CssBorder(&style, CssSide::Top);
    };
    CssViewBorderGrid grid;
    // The lines are given different y values, 0 to 3 in the order of adding, so each can be
    // recognised in the output.
    grid.Add(border(QStringLiteral("border-top: 1pt solid red")), QPointF(0, 0), QPointF(10, 0));
    grid.Add(border(QStringLiteral("border-top: 1pt dashed blue")), QPointF(0, 1), QPointF(10, 1));
    grid.Add(
        border(QStringLiteral("border-top: 0.5pt solid green")), QPointF(0, 2), QPointF(10, 2));
    grid.Add(border(QStringLiteral("border-top: 1pt dashed black")), QPointF(0, 3), QPointF(10, 3));
    grid.Layout();
    RecordingDevice device;
    grid.Draw(device);
    // Green comes first as the thinnest. Blue and black are equal in weight and keep the order in
    // which they were added. Red was added first and is drawn last, being solid at the full width.
    QCOMPARE(device.lines,
        (QStringList { "solid 0.5 (0,2)-(10,2) #008000", "dashed 1 (0,1)-(10,1) #0000ff",
            "dashed 1 (0,3)-(10,3) #000000", "solid 1 (0,0)-(10,0) #ff0000" }));
}

KIVARA_REGISTER_TEST(AbstractViewTest)

#include "tst_abstractview.moc"
