/*
 * Checks how a border is read from a style, weighed against a neighbour, drawn, and kept after its
 * style is gone, and also how the fill of an empty area is read from text. Borders are built from
 * declaration text by border() and longhands(), and describe() turns one into a line with its
 * weight, width, visibility and drawn strokes. The drawing goes to a recording device whose text
 * lines are compared. The rows together fix the weight formula: thousandths of a point plus a rank
 * for the line style.
 */
#include "devtools/testregistry.h"
#include "report/css/cssborder.h"
#include "report/css/cssfillemptyarea.h"
#include "report/css/cssstyle.h"
#include "report/css/cssstylesheet.h"
#include "tests/report/css/testcssnode.h"
#include "tests/report/devices/recordingdevice.h"

#include <QTest>

using namespace Report;

class CssBorderTest : public QObject
{
    Q_OBJECT

private slots:
    void resolvedFromStyle_data();
    void resolvedFromStyle();
    void weights_data();
    void weights();
    void superpose();
    void draw_data();
    void draw();
    void edgesOfABox();
    void outlivesTheStyleSheet();
    void fillEmptyArea_data();
    void fillEmptyArea();
};

namespace {

// The style is local and gone on return, so the border must have copied what it needs from it by
// then.
CssBorder border(const QString& declarations, CssSide side = CssSide::Top)
{
    CssStyle style;
    style.ParseAttributes(&declarations);
    return CssBorder(&style, side);
}

// "width style" as one side's longhand attributes, red.
CssBorder longhands(const QString& widthAndStyle)
{
    // value() gives an empty string for a missing word, where at() would assert.
    const QStringList words = widthAndStyle.split(QLatin1Char(' '));
    // Passing both words to one arg() call replaces them in a single pass. The fixed colour is
    // there because a border without one is not visible.
    return border(QStringLiteral("border-top-width: %1; border-top-style: %2; color: red")
                      .arg(words.value(0), words.value(1)));
}

// Two borders count as equal in these tests when their descriptions match. The line runs from
// (0,0) to (10,0) and is centred, so offsets show in y. A border that draws nothing leaves the
// text ending in a blank, which the expected strings must contain.
QString describe(const CssBorder& value)
{
    RecordingDevice device;
    value.Draw(device, QPointF(0, 0), QPointF(10, 0), CssBorder::Center);
    return QStringLiteral("weight %1 width %2 visible %3 %4")
        .arg(value.GetWeight())
        .arg(value.GetWidth())
        .arg(value.Visible())
        .arg(device.lines.join(QLatin1Char('|')));
}

} // namespace

void CssBorderTest::resolvedFromStyle_data()
{
    QTest::addColumn<QString>("declarations");
    QTest::addColumn<int>("side");
    QTest::addColumn<QString>("expected");

    const int left = int(CssSide::Left);
    const int top = int(CssSide::Top);
    const int right = int(CssSide::Right);
    const int bottom = int(CssSide::Bottom);
    // The weight is the width in thousandths plus a style rank: dotted 1, dashed 2, solid 3,
    // double 4, double-strong 5. Thin is 0.25, so solid gives 250 + 3 = 253.
    QTest::newRow("colour from color")
        << "border-style: solid; border-width: thin; color: red" << top
        << "weight 253 width 0.25 visible 1 solid 0.25 (0,0)-(10,0) #ff0000";
    // color is only the fallback; a colour set for the side wins, whatever color says.
    QTest::newRow("side colour beats color")
        << "border-style: solid; border-width: medium; color: red; border-color: green" << left
        << "weight 503 width 0.5 visible 1 solid 0.5 (0,0)-(10,0) #008000";
    QTest::newRow("one side only") << "border-right: 2pt dashed blue" << right
                                   << "weight 2002 width 2 visible 1 dashed 2 (0,0)-(10,0) "
                                      "#0000ff";
    QTest::newRow("other side absent")
        << "border-right: 2pt dashed blue" << bottom << "weight 0 width 0 visible 0 ";
    // A missing colour makes the border invisible but leaves its weight at 1003, so it can still
    // win over a neighbour.
    QTest::newRow("no colour") << "border-style: solid; border-width: 1pt" << top
                               << "weight 1003 width 1 visible 0 ";
    QTest::newRow("no width") << "border-style: solid; color: red" << top
                              << "weight 3 width 0 visible 0 ";
    // A colour that is present but unreadable differs from a missing one: the border is visible
    // and drawn in black.
    QTest::newRow("invalid colour is drawn")
        << "border-style: dotted; border-width: 1pt; color: nocolour" << top
        << "weight 1001 width 1 visible 1 dotted 1 (0,0)-(10,0) #000000";
    QTest::newRow("none") << "border-style: none; border-width: 1pt; color: red" << top
                          << "weight 0 width 0 visible 0 ";
    // hidden has a fixed weight that does not depend on its width, so it beats ordinary borders
    // although nothing is drawn.
    QTest::newRow("hidden") << "border-style: hidden; border-width: 1pt; color: red" << top
                            << "weight 1000000 width 0 visible 0 ";
    // An unknown style has rank 0, so only the width counts: 1000. It reports itself as visible,
    // yet its width is 0 and no stroke is drawn.
    QTest::newRow("unknown word") << "border-top-style: groove; border-top-width: 1pt; color: red"
                                  << top << "weight 1000 width 0 visible 1 ";
    // The declared width is that of one stroke. Two strokes and the gap between them give 3 * 0.5
    // = 1.5, while the weight still uses the declared 0.5: 500 + 4.
    QTest::newRow("double") << "border: 0.5pt double black" << bottom
                            << "weight 504 width 1.5 visible 1 solid 0.5 (0,-0.75)-(10,-0.75) "
                               "#000000|solid 0.5 (0,0.25)-(10,0.25) #000000";
    QTest::newRow("double-strong") << "border: 0.5pt double-strong black" << bottom
                                   << "weight 505 width 2 visible 1 solid 0.5 (0,-1)-(10,-1) "
                                      "#000000|solid 1 (0,-1)-(10,-1) #000000|solid 0.5 "
                                      "(0,0.25)-(10,0.25) #000000";
    // Without a width only the style rank 3 is left as weight, and the border is not visible.
    QTest::newRow("width zero") << "border: 0 solid black" << top << "weight 3 width 0 visible 0 ";
    // The number ends before the e, so the width is 1 and nothing overflows.
    QTest::newRow("exponent is read as a unit")
        << "border: 1e400pt solid red" << top
        << "weight 1003 width 1 visible 1 solid 1 (0,0)-(10,0) "
           "#ff0000";
    // The weight has to fit an int, so the width part stops at 1000000000 and the rank 3 is added
    // to that. The width itself is not limited.
    QTest::newRow("hundreds of digits")
        << "border-style: solid; color: red; border-width: " + QString(300, QLatin1Char('9')) + "pt"
        << top << "weight 1000000003 width 1e+300 visible 1 solid 1e+300 (0,0)-(10,0) #ff0000";
}

void CssBorderTest::resolvedFromStyle()
{
    QFETCH(QString, declarations);
    QFETCH(int, side);
    QTEST(describe(border(declarations, CssSide(side))), "expected");
}

void CssBorderTest::weights_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("firstWeight");
    QTest::addColumn<int>("secondWeight");

    // Width decides before style: the double has the higher rank but loses 504 to 1003.
    QTest::newRow("solid 1 over double 0.5") << "1pt solid"
                                             << "0.5pt double" << 1003 << 504;
    // With equal widths the style rank decides, here 3 against 2.
    QTest::newRow("solid over dashed") << "0.5pt solid"
                                       << "0.5pt dashed" << 503 << 502;
    QTest::newRow("dashed over dotted") << "0.5pt dashed"
                                        << "0.5pt dotted" << 502 << 501;
    QTest::newRow("double-strong over double") << "thin double-strong"
                                               << "thin double" << 255 << 254;
    // 999 is the largest whole width in points whose weight, 999003, stays below the 1000000 of
    // hidden.
    QTest::newRow("hidden over wide") << "1pt hidden"
                                      << "999pt solid" << 1000000 << 999003;
    QTest::newRow("equal") << "1pt solid"
                           << "1pt solid" << 1003 << 1003;
    // Thousandths are cut off, not rounded: 1.9 and 1 both become 1, and with the rank 3 both
    // weigh 4.
    QTest::newRow("truncated") << "0.0019pt solid"
                               << "0.001pt solid" << 4 << 4;
    QTest::newRow("none") << "1pt none"
                          << "1pt solid" << 0 << 1003;
}

void CssBorderTest::weights()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, firstWeight);
    QFETCH(int, secondWeight);
    const CssBorder a = longhands(first);
    const CssBorder b = longhands(second);
    QCOMPARE(a.GetWeight(), firstWeight);
    QCOMPARE(b.GetWeight(), secondWeight);
    // Gives 1, 0 or -1: for 1003 and 504 it is 1 - 0 = 1. The comparison is then made both ways,
    // since swapping the borders must flip the sign.
    const int expected = (firstWeight > secondWeight) - (firstWeight < secondWeight);
    QCOMPARE(a.CmpWeigth(b), expected);
    QCOMPARE(b.CmpWeigth(a), -expected);
}

void CssBorderTest::superpose()
{
    const CssBorder solid = border(QStringLiteral("border: 1pt solid red"));
    const CssBorder thinDouble = border(QStringLiteral("border: 0.5pt double blue"));
    const CssBorder hidden = longhands(QStringLiteral("1pt hidden"));
    const CssBorder otherSolid = border(QStringLiteral("border: 1pt solid green"));
    const CssBorder empty;

    // The heavier border wins whichever side of the call it stands on: 1003 beats 504 here and in
    // the next check.
    QCOMPARE(describe(thinDouble.SuperposeBy(solid)), describe(solid));
    QCOMPARE(describe(solid.SuperposeBy(thinDouble)), describe(solid));
    // A hidden neighbour suppresses the border and is never drawn.
    QCOMPARE(describe(solid.SuperposeBy(hidden)), describe(hidden));
    // Equal weights keep the first.
    QCOMPARE(describe(solid.SuperposeBy(otherSolid)), describe(solid));
    // A default-constructed border weighs 0, so it loses to a border with any weight and is a good
    // start value for collapsing.
    QCOMPARE(describe(empty.SuperposeBy(solid)), describe(solid));

    CssBorder collapsed = empty;
    // Superpose changes the object and returns that same object, as the address comparison shows,
    // so calls can be chained. The heavier solid replaces the double taken first.
    QCOMPARE(&collapsed.Superpose(thinDouble).Superpose(solid), &collapsed);
    QCOMPARE(describe(collapsed), describe(solid));
    // SuperposeBy leaves the original alone.
    QCOMPARE(describe(thinDouble),
        QStringLiteral("weight 504 width 1.5 visible 1 solid 0.5 "
                       "(0,-0.75)-(10,-0.75) #0000ff|solid 0.5 "
                       "(0,0.25)-(10,0.25) #0000ff"));
}

void CssBorderTest::draw_data()
{
    QTest::addColumn<QString>("declarations");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QStringList>("lines");

    const int inside = CssBorder::Inside;
    const int center = CssBorder::Center;
    const int outside = CssBorder::Outside;
    // Inside moves the stroke to the right of the drawing direction, with y growing downwards, by
    // half its width: 1pt gives 0.5. Outside moves it the other way.
    QTest::newRow("solid inside") << "border: 1pt solid black" << inside
                                  << QStringList { "solid 1 (0,0.5)-(10,0.5) #000000" };
    QTest::newRow("solid center") << "border: 1pt solid black" << center
                                  << QStringList { "solid 1 (0,0)-(10,0) #000000" };
    QTest::newRow("solid outside") << "border: 1pt solid black" << outside
                                   << QStringList { "solid 1 (0,-0.5)-(10,-0.5) #000000" };
    QTest::newRow("dotted inside")
        << "border: 2pt dotted black" << inside << QStringList { "dotted 2 (0,1)-(10,1) #000000" };
    // The strokes are centred at 0.5 and 2.5, so they cover 0 to 1 and 2 to 3, with a gap as wide
    // as one stroke.
    QTest::newRow("double inside")
        << "border: 1pt double black" << inside
        << QStringList { "solid 1 (0,0.5)-(10,0.5) #000000", "solid 1 (0,2.5)-(10,2.5) #000000" };
    QTest::newRow("double center")
        << "border: 1pt double black" << center
        << QStringList { "solid 1 (0,-1.5)-(10,-1.5) #000000", "solid 1 (0,0.5)-(10,0.5) #000000" };
    QTest::newRow("double outside") << "border: 1pt double black" << outside
                                    << QStringList { "solid 1 (0,-0.5)-(10,-0.5) #000000",
                                           "solid 1 (0,-2.5)-(10,-2.5) #000000" };
    QTest::newRow("double-strong inside")
        << "border: 1pt double-strong black" << inside
        << QStringList { "solid 1 (0,1)-(10,1) #000000", "solid 2 (0,1)-(10,1) #000000",
               "solid 1 (0,3.5)-(10,3.5) #000000" };
    QTest::newRow("double-strong center")
        << "border: 1pt double-strong black" << center
        << QStringList { "solid 1 (0,-2)-(10,-2) #000000", "solid 2 (0,-2)-(10,-2) #000000",
               "solid 1 (0,0.5)-(10,0.5) #000000" };
    QTest::newRow("double-strong outside")
        << "border: 1pt double-strong black" << outside
        << QStringList { "solid 1 (0,-1)-(10,-1) #000000", "solid 2 (0,-1)-(10,-1) #000000",
               "solid 1 (0,-3.5)-(10,-3.5) #000000" };
    QTest::newRow("hidden") << "border-style: hidden; border-width: 1pt; color: black" << inside
                            << QStringList();
    // Here the colour is set, yet transparent still suppresses the stroke.
    QTest::newRow("transparent") << "border: 1pt solid transparent" << inside << QStringList();
    QTest::newRow("unknown") << "border: 1pt ridge black" << inside << QStringList();
}

void CssBorderTest::draw()
{
    QFETCH(QString, declarations);
    QFETCH(int, alignment);
    RecordingDevice device;
    // The shorthand sets all sides, so reading the default top side is enough here.
    border(declarations)
        .Draw(device, QPointF(0, 0), QPointF(10, 0), CssBorder::Alignement(alignment));
    QTEST(device.lines, "lines");
}

void CssBorderTest::edgesOfABox()
{
    // The four edges of the box (0,0)-(10,20) drawn clockwise, Inside: every
    // band lies inside the box.
    const CssBorder edge = border(QStringLiteral("border: 2pt solid black"), CssSide::Left);
    RecordingDevice device;
    // The side given above only chose which values were read; the direction of the line decides
    // where Inside lies. Going up from (0,20) to (0,0) shifts the stroke to x = 1, half of 2pt;
    // going down the right edge shifts it to x = 9.
    edge.Draw(device, QPointF(0, 20), QPointF(0, 0), CssBorder::Inside);
    edge.Draw(device, QPointF(0, 0), QPointF(10, 0), CssBorder::Inside);
    edge.Draw(device, QPointF(10, 0), QPointF(10, 20), CssBorder::Inside);
    edge.Draw(device, QPointF(10, 20), QPointF(0, 20), CssBorder::Inside);
    QCOMPARE(device.lines,
        (QStringList { "solid 2 (1,20)-(1,0) #000000", "solid 2 (0,1)-(10,1) #000000",
            "solid 2 (9,0)-(9,20) #000000", "solid 2 (10,19)-(0,19) #000000" }));

    // A point segment has no normal: the line stays where it is.
    RecordingDevice point;
    edge.Draw(point, QPointF(3, 3), QPointF(3, 3), CssBorder::Inside);
    QCOMPARE(point.lines, QStringList { "solid 2 (3,3)-(3,3) #000000" });
}

void CssBorderTest::outlivesTheStyleSheet()
{
    CssStyleSheet sheet;
    sheet.Parse(QStringLiteral("td { border: 1pt double red }"));
    TestCssNode cell(QStringLiteral("td"));
    // The border is read from the cell's computed style, which belongs to the sheet and not to
    // this test.
    const CssBorder kept(sheet.GetCurrentStyle(&cell), CssSide::Bottom);
    // Frees the computed style the border was read from.
    sheet.Clear();
    // Asking again builds a blue solid style for the same cell, so a border still looking into the
    // sheet could no longer produce the two red strokes expected below.
    sheet.Parse(QStringLiteral("td { border: 1pt solid blue }"));
    QVERIFY(sheet.GetCurrentStyle(&cell) != nullptr);
    RecordingDevice device;
    kept.Draw(device, QPointF(0, 0), QPointF(10, 0), CssBorder::Inside);
    QCOMPARE(device.lines,
        (QStringList { "solid 1 (0,0.5)-(10,0.5) #ff0000", "solid 1 (0,2.5)-(10,2.5) #ff0000" }));
    // The weight survives as well: 1000 for 1pt plus 4 for double.
    QCOMPARE(kept.GetWeight(), 1004);

    // A null style or a side outside the four: an empty border.
    QCOMPARE(describe(CssBorder(nullptr, CssSide::Top)), describe(CssBorder()));
    CssStyle style;
    // All four sides have a visible border, so the empty results below can only come from the side
    // value being out of range.
    style.SetAttribute(QStringLiteral("border"), QStringLiteral("1pt solid red"));
    QCOMPARE(
        describe(CssBorder(&style, CssSide(4))), QStringLiteral("weight 0 width 0 visible 0 "));
    QCOMPARE(
        describe(CssBorder(&style, CssSide(-1))), QStringLiteral("weight 0 width 0 visible 0 "));
}

// The line styles in the rows are 0 for solid, 1 for dashed and 2 for dotted. Whatever the text
// leaves out keeps its default: black, dashed, 0.5.
void CssBorderTest::fillEmptyArea_data()
{
    QTest::addColumn<bool>("isNull");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color");
    QTest::addColumn<int>("lineStyle");
    QTest::addColumn<double>("width");

    // Null text gives the same defaults as text without usable words; Valid() is what tells the
    // two apart.
    QTest::newRow("null") << true << ""
                          << "#000000" << 1 << 0.5;
    QTest::newRow("red dotted 1pt") << false << "red dotted 1pt"
                                    << "#ff0000" << 2 << 1.0;
    QTest::newRow("single width") << false << "2"
                                  << "#000000" << 1 << 2.0;
    QTest::newRow("dashed") << false << "dashed"
                            << "#000000" << 1 << 0.5;
    QTest::newRow("solid and double count as solid") << false << "double"
                                                     << "#000000" << 0 << 0.5;
    // Colour, style and width are tracked separately and the last word of each kind stays. 1mm is
    // 72 / 25.4 = 2.8346 points.
    QTest::newRow("later words win") << false << "  dotted red 3pt blue solid 1mm "
                                     << "#0000ff" << 0 << 2.834645669291339;
    // Splitting is at blanks, so the comma belongs to the unknown word and thin is still read as
    // 0.25.
    QTest::newRow("unknown words ignored") << false << "ridge, thin"
                                           << "#000000" << 1 << 0.25;
    QTest::newRow("hex colour") << false << "#123456 medium"
                                << "#123456" << 1 << 0.5;
}

void CssBorderTest::fillEmptyArea()
{
    QFETCH(bool, isNull);
    QFETCH(QString, text);
    // A null pointer stands for an attribute that is not set, which is not the same as empty text.
    const CssFillEmptyArea value(isNull ? nullptr : &text);
    QTEST(value.color.name(), "color");
    QTEST(value.lineStyle, "lineStyle");
    QTEST(value.width, "width");
    QCOMPARE(value.Valid(), !isNull);
}

KIVARA_REGISTER_TEST(CssBorderTest)

#include "tst_cssborder.moc"
