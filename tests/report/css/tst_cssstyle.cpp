/*
 * Checks CssStyle from rule text to the values a layout reads. Parse() splits a rule into a
 * selector and declarations, shorthands are spread over single attributes, and each attribute is
 * kept as text under a numeric id, with typed values such as lengths beside it. The tests compare
 * those texts through render(), then the typed values, the sides worked out from them, the
 * ordering of styles by weight and the visiting order. Several tests reuse one style on purpose,
 * since attributes outlive a second Parse().
 */
#include "devtools/testregistry.h"
#include "report/css/cssstyle.h"
#include "report/css/icssstylecmp.h"
#include "tests/report/css/recordingcssvisitor.h"
#include "tests/report/css/testcssnode.h"

#include <QTest>

using namespace Report;

// The only table here is parse_data(), which feeds parse(); the remaining slots run once with
// their own input.
class CssStyleTest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void unknownNameIsLoggedAndSkipped();
    void shorthandStoresSingleAttributes();
    void typedValuesFollowTexts();
    void emptyValueKeepsTypedValue();
    void absoluteSidesFollowEveryAttributeSet();
    void attributeIdsOutsideCatalogue();
    void constructors();
    void weightAndInlineStyle();
    void compare();
    void acceptVisitsAttributesInIdOrder();
    void badInput();
};

namespace {

// "id=value" for every attribute that holds a text.
QString render(const CssStyle& style)
{
    QStringList out;
    for (int id : style.GetAttributes())
        out << QString::number(id) + QLatin1Char('=') + *style.GetAttribute(id);
    return out.join(QLatin1Char(' '));
}

} // namespace

void CssStyleTest::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<int>("weight");
    QTest::addColumn<QString>("attributes");

    const auto row = [](const char* name, const char* text, const char* selector, int weight,
                         const char* attributes) {
        QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(selector) << weight
                            << QString::fromUtf8(attributes);
    };
    // The number before = is the attribute id: 17 is text-align and 21 is color. The weight is
    // that of the selector, 1 for td and 16 for .amount.
    row("two declarations", "td.amount { text-align: right; color: red }", "td.amount ", 17,
        "17=right 21=red");
    // margin has no entry of its own; its single word goes to the four sides, ids 7 to 10.
    row("shorthand margin", "p { margin: 0 }", "p ", 1, "7=0 8=0 9=0 10=0");
    row("blanks and trailing semicolon", "p { color : red ; }", "p ", 1, "21=red");
    // Only the first colon separates name and value, so later ones stay in the value.
    row("colon in value", "p { content: a:b }", "p ", 1, "63=a:b");
    row("empty value removes nothing new", "p { color: }", "p ", 1, "");
    // An empty value takes away the text set before it.
    row("set then removed", "p { color: red; color: }", "p ", 1, "");
    row("later wins", "p { color: red; color: blue }", "p ", 1, "21=blue");
    // Without an opening brace nothing is taken over, and the selector the test started with
    // remains.
    row("no opening brace", "p color: red", "stale ", 1, "");
    // A missing closing brace lets the declarations run to the end of the text.
    row("no closing brace", "p { color: red; width: 5cm", "p ", 1, "21=red 47=5cm");
    row("selector is simplified", "  table\n\ttd  { color: red }", "table td ", 2, "21=red");
    // In a value !important is plain text and adds no weight; only in the selector, as in the next
    // row, does it add 65536.
    row("important in value stays text", "p { color: red !important }", "p ", 1,
        "21=red !important");
    row("important selector", "p !important { color: red }", "p !important ", 65537, "21=red");
    row("declaration without colon", "p { color; width: 1 }", "p ", 1, "47=1");
    row("empty selector", "{ color: red }", "", 0, "21=red");
    // The selector is whatever precedes the opening brace, here three words of weight 1. The first
    // closing brace comes before that point, so no declarations are read.
    row("stray closing brace before", "a } b { color: red }", "a } b ", 3, "");
    row("font family of three words", "p { font: 10pt Times New Roman }", "p ", 1,
        "2=Roman 3=10pt");
    // Each side takes three ids for style, color and width, starting at 28, 32, 36 and 40. Ids 31,
    // 35 and 39 stay unset.
    row("border", "p { border: 1px solid black }", "p ", 1,
        "28=solid 29=black 30=1px 32=solid 33=black 34=1px 36=solid 37=black 38=1px 40=solid "
        "41=black 42=1px");
}

void CssStyleTest::parse()
{
    QFETCH(QString, text);
    // The starting selector shows whether Parse() replaced it or left it alone.
    CssStyle style("stale");
    style.Parse(&text);
    QTEST(style.GetSelector(), "selector");
    QTEST(style.GetWeight(), "weight");
    QTEST(render(style), "attributes");
}

void CssStyleTest::unknownNameIsLoggedAndSkipped()
{
    // Qt Test fails the function if an announced message does not arrive, so these lines require
    // both warnings. The text must match the logged one character for character.
    QTest::ignoreMessage(QtWarningMsg, "Report style: unknow attribute name: colour");
    QTest::ignoreMessage(QtWarningMsg, "Report style: unknow attribute name: Color");
    // Names are case-sensitive, so Color is as unknown as colour. The declaration after them is
    // still read.
    const QString text = QStringLiteral("p { colour: red; Color: red; width: 2 }");
    CssStyle style;
    style.Parse(&text);
    QCOMPARE(render(style), QStringLiteral("47=2"));

    // An empty name is ignored without a message.
    style.SetAttribute(QString(), QStringLiteral("red"));
    const QString empty = QStringLiteral(" : red");
    style.ParseAttribute(&empty);
    QCOMPARE(render(style), QStringLiteral("47=2"));
}

void CssStyleTest::shorthandStoresSingleAttributes()
{
    CssStyle style;
    style.SetAttribute(QStringLiteral("padding"), QStringLiteral("1 2"));
    QVERIFY(!style.GetAttribute(CssAttr::AttrPadding));
    // With two words the first goes to top and bottom, ids 12 and 13, and the second to left and
    // right, ids 14 and 15.
    QCOMPARE(style.GetAttributes(), (QList<int> { 12, 13, 14, 15 }));
    QCOMPARE(style.GetPaddingTop().Value(), 1.0);
    QCOMPARE(style.GetPaddingRight().Value(), 2.0);
    // A wrong number of words has no effect.
    style.SetAttribute(CssAttr::AttrPadding, QStringLiteral("1 2 3 4 5"));
    // The five words are dropped as a whole and the values from the first call survive.
    QCOMPARE(render(style), QStringLiteral("12=1 13=1 14=2 15=2"));
}

void CssStyleTest::typedValuesFollowTexts()
{
    const QString text = QStringLiteral(
        "p { display: inline; font-size: 12pt; height: 2cm; width: 50%; position: absolute; "
        "margin: 1 2 3 4; padding: 5 6 7 8; border-width: thin medium thick 2mm }");
    CssStyle style;
    style.Parse(&text);
    QVERIFY(style.GetDisplay().Inline());
    QCOMPARE(style.GetFontSize().Value(), 12.0);
    // 2cm is 20 mm, converted to points.
    QCOMPARE(style.GetHeight().Value(), 20 * MM_TO_POINTS);
    QVERIFY(style.GetWidth().Percentage());
    QVERIFY(style.GetPosition().Absolute());
    // Four words are assigned clockwise from the top: top, right, bottom, left.
    QCOMPARE(style.GetMarginTop().Value(), 1.0);
    QCOMPARE(style.GetMarginRight().Value(), 2.0);
    QCOMPARE(style.GetMarginBottom().Value(), 3.0);
    QCOMPARE(style.GetMarginLeft().Value(), 4.0);
    QCOMPARE(style.GetPaddingTop().Value(), 5.0);
    QCOMPARE(style.GetPaddingRight().Value(), 6.0);
    QCOMPARE(style.GetPaddingBottom().Value(), 7.0);
    QCOMPARE(style.GetPaddingLeft().Value(), 8.0);
    // The width keywords have fixed sizes: thin is 0.25, medium 0.5 and thick 1 point.
    QCOMPARE(style.GetBorderWidthTop().Value(), 0.25);
    QCOMPARE(style.GetBorderWidthRight().Value(), 0.5);
    QCOMPARE(style.GetBorderWidthBottom().Value(), 1.0);
    QCOMPARE(style.GetBorderWidthLeft().Value(), 2 * MM_TO_POINTS);

    // Untouched typed values stay not valid.
    const CssStyle fresh;
    QVERIFY(!fresh.GetWidth().Valid());
    QVERIFY(!fresh.GetDisplay().Valid());
    QVERIFY(!fresh.GetBorderWidthTop().Valid());
}

void CssStyleTest::emptyValueKeepsTypedValue()
{
    CssStyle style;
    style.SetAttribute(QStringLiteral("width"), QStringLiteral("5cm"));
    style.SetAttribute(QStringLiteral("width"), QString());
    QVERIFY(!style.GetAttribute(CssAttr::AttrWidth));
    QVERIFY(style.GetAttributes().isEmpty());
    // Removing the text does not reset the typed value: GetAttribute() gives null while GetWidth()
    // still holds 5cm. Code that needs to know whether a width is set has to ask for the text.
    QCOMPARE(style.GetWidth().Value(), 50 * MM_TO_POINTS);
}

// The sides are worked out once for many boxes: a later attribute, the font
// size included, must reach them.
void CssStyleTest::absoluteSidesFollowEveryAttributeSet()
{
    CssStyle style;
    style.SetAttribute(QStringLiteral("font-size"), QStringLiteral("10"));
    style.SetAttribute(QStringLiteral("margin"), QStringLiteral("1pt 2pt auto 4pt"));
    style.SetAttribute(QStringLiteral("padding"), QStringLiteral("1em"));
    style.SetAttribute(QStringLiteral("border-width"), QStringLiteral("thin"));
    const ICssStyle::Sides* sides = style.GetAbsoluteSides();
    QVERIFY(sides);
    // The arrays run left, top, right, bottom, unlike the word order in the text: 1pt 2pt auto 4pt
    // becomes 4, 1, 2, 0, with auto counting as 0.
    QCOMPARE(sides->margin[0], 4.0);
    QCOMPARE(sides->margin[1], 1.0);
    QCOMPARE(sides->margin[2], 2.0);
    QCOMPARE(sides->margin[3], 0.0);
    QCOMPARE(sides->border[1], 0.25);
    // 1em at a font size of 10 gives 10 points.
    QCOMPARE(sides->padding[0], 10.0);

    style.SetAttribute(QStringLiteral("font-size"), QStringLiteral("20"));
    style.SetAttribute(QStringLiteral("margin-top"), QStringLiteral("3pt"));
    // Fetched again after the changes. The padding text was not touched, yet its 1em has to follow
    // the new font size and become 20.
    sides = style.GetAbsoluteSides();
    QVERIFY(sides);
    QCOMPARE(sides->padding[3], 20.0);
    QCOMPARE(sides->margin[1], 3.0);

    // A percentage needs the containing box.
    style.SetAttribute(QStringLiteral("padding-right"), QStringLiteral("10%"));
    // One percentage is enough to make the whole result null, so callers must check the pointer
    // before reading a side.
    QVERIFY(!style.GetAbsoluteSides());
    style.SetAttribute(QStringLiteral("padding-right"), QStringLiteral("5pt"));
    QVERIFY(style.GetAbsoluteSides());
    QCOMPARE(style.GetAbsoluteSides()->padding[2], 5.0);
}

void CssStyleTest::attributeIdsOutsideCatalogue()
{
    CssStyle style;
    // Ids outside the catalogue are ignored on writing and give null on reading; 0 and 78 lie just
    // beyond its two ends.
    for (int id : { -1, 0, 78, 1000 })
        style.SetAttribute(id, QStringLiteral("x"));
    QVERIFY(style.GetAttributes().isEmpty());
    for (int id : { -1, 0, 78 })
        QVERIFY(!style.GetAttribute(id));
}

void CssStyleTest::constructors()
{
    const QString text = QStringLiteral("  table   td ");
    QCOMPARE(CssStyle(text).GetSelector(), QStringLiteral("table td "));
    QCOMPARE(CssStyle(&text).GetSelector(), QStringLiteral("table td "));
    // The cast selects the constructor taking a QString pointer; null there means an empty
    // selector.
    QCOMPARE(CssStyle(static_cast<const QString*>(nullptr)).GetSelector(), QString());
    QCOMPARE(CssStyle("@page").GetSelector(), QStringLiteral("@page "));
    QCOMPARE(
        CssStyle(CssSelector().El(QStringLiteral("td")).Class(QStringLiteral("a"))).GetSelector(),
        QStringLiteral("td.a "));

    CssStyle style("p");
    const QString other = QStringLiteral("h1 !important");
    style.ParseSelector(&other);
    QCOMPARE(style.GetSelector(), QStringLiteral("h1 !important "));
    style.ParseSelector(nullptr);
    // On an existing style a null pointer changes nothing, so the selector parsed before it
    // remains.
    QCOMPARE(style.GetSelector(), QStringLiteral("h1 !important "));

    // Every style takes its own serial number.
    const CssStyle a;
    const CssStyle b;
    QVERIFY(a.GetSerial() != b.GetSerial());
}

void CssStyleTest::weightAndInlineStyle()
{
    TestCssNode p(QStringLiteral("p"));
    CssStyle style("p.x");
    QCOMPARE(style.GetWeight(), 17);
    // The node has the right tag but no class x.
    QVERIFY(!style.Match(&p));
    style.SetIsInlineStyle(true);
    // The inline bonus, 1048576, is larger than the 65536 of !important, so this inline style
    // outweighs a rule such as p !important.
    QCOMPARE(style.GetWeight(), 17 + 0x100000);
    CssStyle inlineStyle;
    // A style without a selector matches any node.
    QVERIFY(inlineStyle.Match(&p));
}

void CssStyleTest::compare()
{
    const ICssStyleCmp cmp;
    const CssStyle star("*");
    const CssStyle p("p");
    const CssStyle pRed("p.red");
    const CssStyle pSpaceRed("p .red");
    // The comparison is a strict less-than, as sorting requires: equal arguments give false, and
    // null sorts before a real style.
    QVERIFY(!cmp(nullptr, nullptr));
    QVERIFY(cmp(nullptr, &star));
    QVERIFY(!cmp(&star, nullptr));
    QVERIFY(cmp(&star, &p));
    QVERIFY(!cmp(&p, &star));
    // Both selectors weigh 17, one as a single compound and one as two. Neither is less than the
    // other, so weight alone decides and structure does not.
    QVERIFY(!cmp(&pRed, &pSpaceRed));
    QVERIFY(!cmp(&pSpaceRed, &pRed));
}

void CssStyleTest::acceptVisitsAttributesInIdOrder()
{
    const QString text = QStringLiteral("td.a { width: 3; color: red; font-size: 9 }");
    CssStyle style;
    style.Parse(&text);
    RecordingCssVisitor visitor;
    style.Accept(visitor);
    // The text sets width, color, font-size, but the visitor sees ids 3, 21, 47, so the output
    // does not depend on the order of declarations.
    QCOMPARE(visitor.lines,
        (QStringList { QStringLiteral("style td.a {"), QStringLiteral("  font-size: 9"),
            QStringLiteral("  color: red"), QStringLiteral("  width: 3"), QStringLiteral("}") }));
}

void CssStyleTest::badInput()
{
    // Unbalanced braces: the declarations end at the first closing brace.
    const QString unbalanced = QStringLiteral("td { color: red { x }; width: 3 }");
    CssStyle style;
    style.Parse(&unbalanced);
    // The second opening brace stays in the value, and width: 3 is lost because it follows the
    // first closing brace.
    QCOMPARE(render(style), QStringLiteral("21=red { x"));

    // Huge numbers and letters beyond Latin-1 are kept as text; a length
    // that overflows is not valid.
    const QString huge = QStringLiteral("td { width: ") + QString(500, QLatin1Char('9'))
        + QStringLiteral("mm; content: \u4e2d\u6587; font-size: 1") + QString(400, QLatin1Char('0'))
        + QStringLiteral(" }");
    style.Parse(&huge);
    QVERIFY(style.GetAttribute(CssAttr::AttrWidth));
    QVERIFY(!style.GetWidth().Valid());
    QCOMPARE(style.GetWidth().Value(), 0.0);
    QVERIFY(!style.GetFontSize().Valid());
    QCOMPARE(*style.GetAttribute(CssAttr::AttrContent), QStringLiteral("\u4e2d\u6587"));

    style.ParseAttribute(nullptr);
    style.ParseAttributes(nullptr);
    style.Parse(nullptr);
    // The three null calls change nothing. The count is width, content and font-size from the
    // second text plus color from the first, because Parse() adds to the attributes already there
    // instead of clearing them.
    QCOMPARE(style.GetAttributes().size(), 4);
}

KIVARA_REGISTER_TEST(CssStyleTest)
#include "tst_cssstyle.moc"
