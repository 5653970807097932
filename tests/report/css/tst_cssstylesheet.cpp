/*
 * Checks how a style sheet turns rules, inline styles and inheritance into the style of a document
 * node. A test typically builds a small node tree, feeds rules to a CssStyleSheet through Parse or
 * AddStyle, and reads the outcome back through GetCurrentStyle, GetNodeAttribute, GetNodeStyles,
 * GetStyleId or Accept. GetCurrentStyle keeps what it computes for a chain of nodes until Clear,
 * so rules and font scaling must be in place before a chain is first looked up. Several tests
 * depend on this store and query in a chosen order to prove that different chains do not share an
 * entry. Sheets and trees are local to a test function, so nothing carries over between tests.
 */
#include "devtools/testregistry.h"
#include "report/css/cssattr.h"
#include "report/css/cssstyle.h"
#include "report/css/cssstylesheet.h"
#include "tests/report/css/recordingcssvisitor.h"
#include "tests/report/css/testcssnode.h"

#include <QTest>

#include <memory>

using namespace Report;

// Qt Test runs the private slots as tests. A slot whose name ends in _data is not a test itself:
// it fills the table for the slot with the same name without that ending, which then runs once per
// row.
class CssStyleSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void cascade_data();
    void cascade();
    void inlineStyleBeatsImportantRules();
    void nodeAttributeIgnoresInheritance();
    void nodeStylesInCascadeOrder();
    void computedStylesStayUntilClear();
    void parseCountsClosingBraces_data();
    void parseCountsClosingBraces();
    void ruleAddedTwiceIsKeptOnce();
    void removeStyleGivesOwnershipBack();
    void acceptWritesRequestedLists();
    void styleIdNamesTheChain();
    void namesWithSeparatorsDoNotShareStyles();
    void chainsOfDifferentLengthDoNotShareStyles();
    void newInlineStyleIsNeverConfusedWithAFreedOne();
    void namesCountByTheirTexts();
    void freedNamesAreNeverConfusedWithNewOnes();
    void absurdFontSizesStayFinite();
    void nullNode();
};

namespace {

// body > table > tr > td ; body > p, h1, span ; and a lone p.
struct Document
{
    // The pointers below are set by default member initializers, which run in declaration order,
    // so body must stay declared before table, and table before cell. They point into this
    // object's own tree, so pass a Document by reference and do not copy it.
    TestCssNode body { QStringLiteral("body") };
    TestCssNode loneParagraph { QStringLiteral("p") };
    TestCssNode* table = body.Add(QStringLiteral("table"));
    TestCssNode* cell = table->Add(QStringLiteral("tr"))->Add(QStringLiteral("td"));
    TestCssNode* paragraph = body.Add(QStringLiteral("p"));
    TestCssNode* heading = body.Add(QStringLiteral("h1"));
    TestCssNode* span = body.Add(QStringLiteral("span"));

    // The rows use the name "lone" for the paragraph without a parent, but any unknown name ends
    // up there too. A misspelt name in a row therefore tests the lone paragraph instead of
    // failing.
    const ICssNode* node(const QString& name) const
    {
        if (name == QLatin1String("body"))
            return &body;
        if (name == QLatin1String("table"))
            return table;
        if (name == QLatin1String("td"))
            return cell;
        if (name == QLatin1String("p"))
            return paragraph;
        if (name == QLatin1String("h1"))
            return heading;
        if (name == QLatin1String("span"))
            return span;
        return &loneParagraph;
    }
};

// Needs a node that is not null, since the style is dereferenced unchecked. The result is null
// when the computed style lacks the attribute, so callers that dereference it must ask for an
// attribute that is sure to be set.
const QString* computed(const CssStyleSheet& sheet, const ICssNode* node, const char* name)
{
    return sheet.GetCurrentStyle(node)->GetAttribute(
        CssAttr::GetAttributeId(QString::fromLatin1(name)));
}

} // namespace

void CssStyleSheetTest::cascade_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QList<double>>("scalings");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("expected");

    // A null expected text becomes a null QString, which cascade() reads as "the attribute must be
    // absent". An empty text would be a different demand, namely a value that is present and
    // empty.
    const auto row = [](const char* name, const char* css, QList<double> scalings, const char* node,
                         const char* attribute, const char* expected) {
        QTest::newRow(name) << QString::fromLatin1(css) << scalings << QString::fromLatin1(node)
                            << QString::fromLatin1(attribute)
                            << (expected ? QString::fromLatin1(expected) : QString());
    };
    row("cell black by inheritance", "", {}, "td", "color", "black");
    // The selector * has the lowest weight, yet it wins over the default td rule, because added
    // rules are ranked after the defaults whatever they weigh.
    row("added rule beats defaults at weight 0", "* { color: red }", {}, "td", "color", "red");
    // One sheet, three nodes: td and p outweigh *, so the cell stays green although * comes later,
    // while the body is matched by * alone and turns red.
    const char* three = "td { color: green } * { color: red } p { color: white }";
    row("green cells", three, {}, "td", "color", "green");
    row("white paragraphs", three, {}, "p", "color", "white");
    row("red document", three, {}, "body", "color", "red");
    row("document font size", "", {}, "body", "font-size", "10");
    row("heading font size", "", {}, "h1", "font-size", "16");
    // The scaling multiplies the default sizes: 10 * 1.5 = 15 for the body and 16 * 1.5 = 24 for
    // the heading.
    row("document font size scaled", "", { 1.5 }, "body", "font-size", "15");
    row("heading font size scaled", "", { 1.5 }, "h1", "font-size", "24");
    // The cell takes over the body's computed 15. Scaling again at the cell would give 22.5, and
    // more with every level of nesting.
    row("cell inherits the scaled size", "", { 1.5 }, "td", "font-size", "15");
    // Without a body above it the paragraph has no size to inherit, so the result is 0 and not the
    // document's 10.
    row("lone paragraph font size", "", {}, "lone", "font-size", "0");
    // A scaling outside the accepted range leaves the old one in force. 0.1 and 10 are refused
    // here, 0.5 is taken, and absurdFontSizesStayFinite() relies on 9.9 being taken as well.
    row("scaling 0.1 ignored", "", { 0.1 }, "body", "font-size", "10");
    row("scaling 10 ignored", "", { 10 }, "body", "font-size", "10");
    row("scaling 0.5 taken", "", { 0.5 }, "body", "font-size", "5");
    // The refused 0.1 must not reset the scaling to 1: the earlier 0.5 stays, hence 10 * 0.5 = 5.
    row("scaling kept after an ignored one", "", { 0.5, 0.1 }, "body", "font-size", "5");
    row("percentage of the parent", "td { font-size: 50% }", {}, "td", "font-size", "5");
    // The scaling enters once, through the parent: the body has 10 * 2 = 20, and 2em of that is
    // 40. Scaling the em result too would give 80.
    row("em of the parent", "td { font-size: 2em }", { 2 }, "td", "font-size", "40");
    row("smaller", "p { font-size: smaller }", {}, "p", "font-size", "8.5");
    // A keyword is an absolute size, so it is scaled where it stands: large counts as 13 here, and
    // 13 * 2 = 26.
    row("keyword size scaled", "p { font-size: large }", { 2 }, "p", "font-size", "26");
    row("relative size of a parent without size", "", {}, "lone", "font-size", "0");
    row("cell right padding", "", {}, "td", "padding-right", "0.2em");
    row("cell top padding", "", {}, "td", "padding-top", "0.25em");
    row("paragraph right padding", "", {}, "p", "padding-right", "0");
    row("heading padding", "", {}, "h1", "padding-bottom", "17px");
    row("document text-ellipsis", "", {}, "body", "text-ellipsis", "inherit");
    row("cell text-ellipsis", "", {}, "td", "text-ellipsis", "inherit");
    row("span display", "", {}, "span", "display", "inline");
    row("cell width", "", {}, "td", "width", "auto");
    row("document width", "", {}, "body", "width", "100%");
    // The table's 5 must stop at the table. The cell keeps the default 0, as text-indent is not
    // among the inherited attributes.
    row("non-inherited attribute not passed down", "table { text-indent: 5 }", {}, "td",
        "text-indent", "0");
    // With nothing to take over from the parent, the attribute is absent from the result. The word
    // "inherit" itself must not come out as a value.
    row("inherit of an attribute the parent lacks", "td { max-width: inherit }", {}, "td",
        "max-width", nullptr);
    // The heavier rule asks for the parent's value, which does not exist, so the search goes on to
    // the lighter td rule and finds 7.
    row("inherit falls through to a lower rule",
        "table td { max-width: inherit } td { max-width: 7 }", {}, "td", "max-width", "7");
    row("inherit passes the computed value", "table { color: blue } td { color: inherit }", {},
        "td", "color", "blue");
    // In this dialect !important stands between selector and brace and lifts the whole rule, so
    // the light td rule beats the heavier "table td".
    row("important wins", "td !important { color: red } table td { color: blue }", {}, "td",
        "color", "red");
    row("equal weight: later rule wins", "td { color: red } td { color: blue }", {}, "td", "color",
        "blue");
    row("higher weight wins over later", "table td { color: red } td { color: blue }", {}, "td",
        "color", "red");
    // The single attribute is asked for although just the shorthand was written, so the shorthand
    // must have been split up by the time the style is read.
    row("shorthand reaches single attributes", "td { border: thin solid red }", {}, "td",
        "border-left-color", "red");
    row("unset attribute", "", {}, "td", "content", nullptr);
}

void CssStyleSheetTest::cascade()
{
    QFETCH(QString, css);
    QFETCH(QList<double>, scalings);
    QFETCH(QString, node);
    QFETCH(QString, attribute);
    QFETCH(QString, expected);

    const Document document;
    CssStyleSheet sheet;
    // Scalings and rules go in before the first GetCurrentStyle, since a style already computed
    // would not pick them up. The scalings are applied in list order, which the row with an
    // ignored second value needs.
    for (double scaling : scalings)
        sheet.SetFontScaling(scaling);
    sheet.Parse(css);
    const ICssStyle* style = sheet.GetCurrentStyle(document.node(node));
    QVERIFY(style);
    const QString* text = style->GetAttribute(CssAttr::GetAttributeId(attribute));
    if (expected.isNull())
        QVERIFY2(!text, qPrintable(text ? *text : QString()));
    else
        QCOMPARE(text ? *text : QStringLiteral("<none>"), expected);
}

void CssStyleSheetTest::inlineStyleBeatsImportantRules()
{
    Document document;
    document.cell->InlineStyle().SetAttribute(QStringLiteral("color"), QStringLiteral("blue"));
    CssStyleSheet sheet;
    sheet.Parse(QStringLiteral("td !important { color: red } * !important { color: red }"));
    // The inline style ranks above both important rules, whatever their selectors weigh.
    QCOMPARE(*computed(sheet, document.cell, "color"), QStringLiteral("blue"));
    // The inline style is inherited like any other value.
    const TestCssNode* child = document.cell->Add(QStringLiteral("span"));
    // Red and not blue, because the important * rule matches the span itself. A node takes its
    // parent's value just when its own winning rule says so.
    QCOMPARE(*computed(sheet, child, "color"), QStringLiteral("red"));
    const TestCssNode* plain = document.cell->Add(QStringLiteral("b"));
    // This rule is added before the chain ending in b is looked up for the first time, so it does
    // take part. Its "inherit" still loses to the important * rule, which leaves the node red.
    sheet.AddStyle(QStringLiteral("b"))
        ->SetAttribute(CssAttr::AttrColor, QStringLiteral("inherit"));
    QCOMPARE(*computed(sheet, plain, "color"), QStringLiteral("red"));
}

void CssStyleSheetTest::nodeAttributeIgnoresInheritance()
{
    Document document;
    CssStyleSheet sheet;
    // The raw text of the winning rule comes back: GetCurrentStyle would resolve this "inherit" to
    // black, GetNodeAttribute does not.
    QCOMPARE(*sheet.GetNodeAttribute(document.cell, CssAttr::AttrColor), QStringLiteral("inherit"));
    QCOMPARE(
        *sheet.GetNodeAttribute(document.span, CssAttr::AttrDisplay), QStringLiteral("inline"));
    QVERIFY(!sheet.GetNodeAttribute(document.cell, CssAttr::AttrContent));
    document.cell->InlineStyle().SetAttribute(CssAttr::AttrColor, QStringLiteral("blue"));
    // The td.x rule cannot match, as the cell has no class, so * decides. The expected red also
    // shows two more things: the cell's inline blue is left out, and the earlier call on the same
    // node did not freeze the answer.
    sheet.Parse(QStringLiteral("* { color: red } td.x { color: green }"));
    QCOMPARE(*sheet.GetNodeAttribute(document.cell, CssAttr::AttrColor), QStringLiteral("red"));
}

void CssStyleSheetTest::nodeStylesInCascadeOrder()
{
    Document document;
    document.cell->InlineStyle().SetAttribute(CssAttr::AttrColor, QStringLiteral("blue"));
    CssStyleSheet sheet;
    sheet.Parse(QStringLiteral("table td { color: red } * { color: green } p { color: white }"));
    QStringList selectors;
    // The cell is matched by the default * and td rules, then by the added * and "table td" rules.
    // The added p rule does not match and must be missing. Selector texts end with a blank, and
    // the inline style has an empty one.
    for (const ICssStyle* style : sheet.GetNodeStyles(document.cell))
        selectors << style->GetSelector();
    // Default rules first whatever their weight, then added rules by weight,
    // then the inline style.
    QCOMPARE(selectors,
        (QStringList { QStringLiteral("* "), QStringLiteral("td "), QStringLiteral("* "),
            QStringLiteral("table td "), QString() }));
}

void CssStyleSheetTest::computedStylesStayUntilClear()
{
    Document document;
    CssStyleSheet sheet;
    // The pointer is kept to show that later calls return the same object. It must not be used
    // after the Clear below, which discards the computed styles.
    const ICssStyle* before = sheet.GetCurrentStyle(document.cell);
    QCOMPARE(*before->GetAttribute(CssAttr::AttrColor), QStringLiteral("black"));
    sheet.Parse(QStringLiteral("td { color: red }"));
    sheet.SetFontScaling(2);
    QCOMPARE(sheet.GetCurrentStyle(document.cell), before);
    QCOMPARE(*computed(sheet, document.cell, "color"), QStringLiteral("black"));
    // A chain not computed yet sees the new rule.
    const TestCssNode* other = document.table->Add(QStringLiteral("td"), QStringLiteral("new"));
    // The class "new" gives this cell a key of its own, so it is computed now and finds the red
    // rule, although its parents were computed earlier.
    QCOMPARE(*computed(sheet, other, "color"), QStringLiteral("red"));

    // Clear drops the added rules along with the computed styles: the cell is black again, not
    // red.
    sheet.Clear();
    QCOMPARE(*computed(sheet, document.cell, "color"), QStringLiteral("black"));
    // The font scaling survives Clear.
    QCOMPARE(*computed(sheet, document.cell, "font-size"), QStringLiteral("20"));
}

void CssStyleSheetTest::parseCountsClosingBraces_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QStringList>("selectors");

    QTest::newRow("two rules") << QStringLiteral("td { color: red } p { color: blue }")
                               << QStringList { QStringLiteral("td "), QStringLiteral("p ") };
    // A rule is taken in when its closing brace is reached. Without one, the text adds nothing,
    // not even a partial rule.
    QTest::newRow("no closing brace") << QStringLiteral("td { color: red") << QStringList();
    QTest::newRow("trailing text")
        << QStringLiteral("td { color: red } x") << QStringList { QStringLiteral("td ") };
    // The text "stray" ends at a closing brace and so counts as a rule, with an empty selector.
    // Having no weight it is sorted to the front, ahead of td, which came before it in the text.
    QTest::newRow("piece without opening brace")
        << QStringLiteral("td { color: red } stray } p { color: blue }")
        << QStringList { QString(), QStringLiteral("td "), QStringLiteral("p ") };
    // The order is tags, then the class, then the id. p and q weigh the same and keep their order
    // from the text.
    QTest::newRow("sorted by weight, stable")
        << QStringLiteral(".a{color:red} p{color:red} #i{color:red} q{color:red}")
        << QStringList { QStringLiteral("p "), QStringLiteral("q "), QStringLiteral(".a "),
               QStringLiteral("#i ") };
}

void CssStyleSheetTest::parseCountsClosingBraces()
{
    QFETCH(QString, css);
    CssStyleSheet sheet;
    sheet.Parse(css);
    RecordingCssVisitor visitor(ICssVisitor::STYLES_ADDED);
    sheet.Accept(visitor);
    QStringList selectors;
    // A rule's line looks like "style td {". Cutting six characters in front and one at the end
    // leaves "td ", the selector with its closing blank. A rule with an empty selector leaves an
    // empty string.
    for (const QString& line : visitor.lines) {
        if (line.startsWith(QLatin1String("style ")))
            selectors << line.mid(6).chopped(1);
    }
    QTEST(selectors, "selectors");
}

void CssStyleSheetTest::ruleAddedTwiceIsKeptOnce()
{
    Document document;
    CssStyleSheet sheet;
    CssStyle* rule = sheet.AddStyle(QStringLiteral("td"));
    rule->SetAttribute(CssAttr::AttrColor, QStringLiteral("red"));
    // The test fails if this warning does not appear, so the second adding must be both refused
    // and reported.
    QTest::ignoreMessage(QtWarningMsg, "Report style: style already added");
    // The casts pick the overload that takes an existing rule. For nullptr the type has to be
    // spelled out, as AddStyle has several overloads.
    sheet.AddStyle(static_cast<const ICssStyle*>(rule));
    sheet.AddStyle(static_cast<const ICssStyle*>(nullptr));
    QCOMPARE(sheet.GetNodeStyles(document.cell).count(rule), 1);
    // A rule with equal content is a distinct rule.
    sheet.AddStyle(QStringLiteral("td"))->SetAttribute(CssAttr::AttrColor, QStringLiteral("red"));
    // Four rules: the default * and td, plus two added td rules. Duplicates are recognised by
    // address, not by content.
    QCOMPARE(sheet.GetNodeStyles(document.cell).size(), 4);
}

void CssStyleSheetTest::removeStyleGivesOwnershipBack()
{
    Document document;
    CssStyleSheet sheet;
    CssStyle* rule = sheet.AddStyle(CssSelector().El(QStringLiteral("td")));
    rule->SetAttribute(CssAttr::AttrColor, QStringLiteral("red"));
    // From here on the sheet no longer owns the rule, and the unique_ptr below frees it. If the
    // sheet kept it, the rule would be deleted twice.
    sheet.RemoveStyle(rule);
    std::unique_ptr<CssStyle> owned(rule);
    QCOMPARE(*computed(sheet, document.cell, "color"), QStringLiteral("black"));
    // The sheet no longer holds this rule, so the call must leave it alone: it now belongs to the
    // unique_ptr. Null is accepted too.
    sheet.RemoveStyle(rule);
    sheet.RemoveStyle(nullptr);
    // Default rules cannot be removed.
    const ICssStyle* defaultRule = sheet.GetNodeStyles(document.cell).first();
    sheet.RemoveStyle(defaultRule);
    QCOMPARE(sheet.GetNodeStyles(document.cell).first(), defaultRule);
}

void CssStyleSheetTest::acceptWritesRequestedLists()
{
    Document document;
    CssStyleSheet sheet;
    sheet.Parse(QStringLiteral("td.amount { text-align: right }"));
    // Called for its side effect. It stores the computed styles of the cell and its ancestors,
    // which STYLES_CURRENT counts below.
    sheet.GetCurrentStyle(document.cell);

    // Keeps the lines that open a style and the two that frame the sheet. Attribute lines start
    // with two blanks and are dropped together with the closing braces, so a list's size is its
    // number of styles plus 2.
    const auto styles = [&sheet](ICssVisitor::StyleClass requested) {
        RecordingCssVisitor visitor(requested);
        sheet.Accept(visitor);
        QStringList selectors;
        for (const QString& line : visitor.lines) {
            if (!line.startsWith(QLatin1String("  ")) && line != QLatin1String("}"))
                selectors << line;
        }
        return selectors;
    };
    const QStringList none { QStringLiteral("sheet {"), QStringLiteral("sheet }") };
    QCOMPARE(styles(ICssVisitor::STYLES_NONE), none);
    QCOMPARE(styles(ICssVisitor::STYLES_ADDED),
        (QStringList { none[0], QStringLiteral("style td.amount {"), none[1] }));
    const QStringList defaults = styles(ICssVisitor::STYLES_DEFAULT);
    // Entry 0 is the opening frame line, so the 17 default rules sit at 1 to 17. Adding or moving
    // a default rule shifts the positions checked here.
    QCOMPARE(defaults.size(), 17 + 2);
    QCOMPARE(defaults[1], QStringLiteral("style * {"));
    QCOMPARE(defaults[10], QStringLiteral("style .pagebreakbefore {"));
    QCOMPARE(defaults[17], QStringLiteral("style h6 {"));
    // The computed styles of body, table, tr and td, in key order.
    QCOMPARE(styles(ICssVisitor::STYLES_CURRENT).size(), 4 + 2);
    QCOMPARE(styles(ICssVisitor::STYLES_ALL).size(), 17 + 1 + 4 + 2);

    RecordingCssVisitor written(ICssVisitor::STYLES_ADDED);
    sheet.Accept(written);
    QCOMPARE(written.lines.join(QLatin1Char('|')),
        QStringLiteral("sheet {|style td.amount {|  text-align: right|}|sheet }"));
}

void CssStyleSheetTest::styleIdNamesTheChain()
{
    TestCssNode body(QStringLiteral("body"));
    TestCssNode* cell = body.Add(QStringLiteral("td"), QStringLiteral("a b"))
                            ->SetId(QStringLiteral("x"))
                            ->SetPseudoClasses({ QStringLiteral("first") });
    CssStyleSheet sheet;
    QString key;
    // A node is written as pseudo-classes ending in ":", classes ending in ".", the id ending in
    // "#", then the tag. The parent follows after a blank, up to the root.
    QCOMPARE(sheet.GetStyleId(cell, key), QStringLiteral("first:a.b.x#td body"));
    // GetStyleId appends to the text passed in and puts a blank in between. The key is therefore
    // cleared before it is used again below.
    QString prefixed = QStringLiteral("pre");
    QCOMPARE(sheet.GetStyleId(&body, prefixed), QStringLiteral("pre body"));
    QString empty;
    QVERIFY(sheet.GetStyleId(nullptr, empty).isNull());
    // An empty id counts as no id.
    TestCssNode* noId = body.Add(QStringLiteral("td"))->SetId(QString());
    key.clear();
    QCOMPARE(sheet.GetStyleId(noId, key), QStringLiteral("td body"));
}

void CssStyleSheetTest::namesWithSeparatorsDoNotShareStyles()
{
    // Without escaping, a class "a.b" and the classes "a" and "b" would give
    // the same key and so the same computed style.
    TestCssNode body(QStringLiteral("body"));
    const TestCssNode* twoClasses = body.Add(QStringLiteral("td"), QStringLiteral("b a"));
    const TestCssNode* dottedClass = body.Add(QStringLiteral("td"), QStringLiteral("b.a"));
    // Unescaped, the tag "a.td" with class "b" would read "b.a.td", just like the tag "td" with
    // the class "b.a".
    const TestCssNode* dottedTag = body.Add(QStringLiteral("a.td"), QStringLiteral("b"));
    CssStyleSheet sheet;
    sheet.AddStyle(CssSelector().Class(QStringLiteral("a")))
        ->SetAttribute(CssAttr::AttrColor, QStringLiteral("red"));
    // The node that really has class a is looked up first. Were its key shared, the two look-ups
    // below would find its stored red instead of black.
    QCOMPARE(*computed(sheet, twoClasses, "color"), QStringLiteral("red"));
    QCOMPARE(*computed(sheet, dottedClass, "color"), QStringLiteral("black"));
    QCOMPARE(*computed(sheet, dottedTag, "color"), QStringLiteral("black"));
    QString key;
    QCOMPARE(sheet.GetStyleId(dottedClass, key), QStringLiteral("b\\.a.td body"));
}

void CssStyleSheetTest::chainsOfDifferentLengthDoNotShareStyles()
{
    TestCssNode lone(QStringLiteral("p"));
    TestCssNode parent(QStringLiteral("p"));
    // A node without a tag adds no name to the key. If it left no trace at all, its chain would
    // read "p", the same as the lone paragraph's.
    const TestCssNode* untagged = parent.Add(QString());
    CssStyleSheet sheet;
    sheet.Parse(QStringLiteral("p { margin-top: 5 }"));
    QCOMPARE(*computed(sheet, &lone, "margin-top"), QStringLiteral("5"));
    // The rule matches the parent and margin-top is not passed down, so 0 is right. A 5 would mean
    // that the style stored for the lone paragraph was reused.
    QCOMPARE(*computed(sheet, untagged, "margin-top"), QStringLiteral("0"));
}

void CssStyleSheetTest::newInlineStyleIsNeverConfusedWithAFreedOne()
{
    TestCssNode body(QStringLiteral("body"));
    TestCssNode* cell = body.Add(QStringLiteral("td"));
    CssStyleSheet sheet;
    const QStringList colours { QStringLiteral("red"), QStringLiteral("green"),
        QStringLiteral("blue") };
    // Neighbouring rounds use different colours and share one sheet. If the sheet recognised
    // inline styles by address alone, round 1 could get round 0's red where green is due.
    for (int round = 0; round < 30; ++round) {
        // A freed style's memory is likely reused for the next one.
        cell->DropInlineStyle();
        const QString& colour = colours[round % colours.size()];
        cell->InlineStyle().SetAttribute(CssAttr::AttrColor, colour);
        QCOMPARE(*computed(sheet, cell, "color"), colour);
    }
}

void CssStyleSheetTest::namesCountByTheirTexts()
{
    // Built apart, so that equal names do not share their texts.
    const auto built = [](const char* text) { return QString::fromLatin1(text); };
    TestCssNode body(QStringLiteral("body"));
    TestCssNode* first = body.Add(built("td"), built("amount"));
    TestCssNode* second = body.Add(built("td"), built("amount"));
    CssStyleSheet sheet;
    sheet.Parse(QStringLiteral("td.amount { color: red } td.total { color: green } "
                               "td.amount:first-view { color: blue }"));
    QCOMPARE(*computed(sheet, first, "color"), QStringLiteral("red"));
    // Pointers are compared, not contents: equal names must lead to one stored style even though
    // their strings were built separately.
    QCOMPARE(sheet.GetCurrentStyle(second), sheet.GetCurrentStyle(first));

    // Names changed after a look-up give the style of the new names.
    first->SetClasses(built("total"));
    QCOMPARE(*computed(sheet, first, "color"), QStringLiteral("green"));
    // The node still has the class amount, so both the td.amount rule and the :first-view rule
    // match, and the latter has to win.
    second->SetPseudoClasses({ built("first-view") });
    QCOMPARE(*computed(sheet, second, "color"), QStringLiteral("blue"));
    first->SetClasses(built("amount"));
    QCOMPARE(*computed(sheet, first, "color"), QStringLiteral("red"));
}

void CssStyleSheetTest::freedNamesAreNeverConfusedWithNewOnes()
{
    CssStyleSheet sheet;
    sheet.Parse(QStringLiteral(".c0 { color: red } .c1 { color: green } .c2 { color: blue }"));
    const QStringList colours { QStringLiteral("red"), QStringLiteral("green"),
        QStringLiteral("blue") };
    TestCssNode cell(QStringLiteral("td"));
    for (int round = 0; round < 30; ++round) {
        // The last round's class is freed once this one's is made, and its
        // memory is likely reused for the next round's.
        cell.SetClasses(QLatin1Char('c') + QString::number(round % colours.size()));
        // Classes run c0, c1, c2 and start over, so a name mistaken for the freed one shows the
        // colour of another round. From round 3 on, the stored styles must be found again by text.
        QCOMPARE(*computed(sheet, &cell, "color"), colours[round % colours.size()]);
    }
}

void CssStyleSheetTest::absurdFontSizesStayFinite()
{
    // Both checks are needed: the text "inf" can be read as a number without an error and is still
    // not finite.
    const auto finite = [](const QString* text) {
        bool ok = false;
        const double value = text->toDouble(&ok);
        return ok && qIsFinite(value);
    };
    TestCssNode body(QStringLiteral("body"));
    const TestCssNode* div = body.Add(QStringLiteral("div"));

    CssStyleSheet scaled;
    scaled.SetFontScaling(9.9);
    // 308 nines are just under 1e308 and still fit a double, whose limit is about 1.8e308. The
    // overflow arises when that is multiplied by 9.9.
    scaled.Parse(QStringLiteral("body { font-size: ") + QString(308, QLatin1Char('9'))
        + QStringLiteral(" }"));
    QVERIFY2(finite(computed(scaled, &body, "font-size")),
        qPrintable(*computed(scaled, &body, "font-size")));

    CssStyleSheet relative;
    // Here the percentage overflows: about 1e306 percent is a factor of 1e304, and times 999999
    // that is about 1e310. Both inputs are finite by themselves.
    relative.Parse(QStringLiteral("body { font-size: 999999 } div { font-size: ")
        + QString(306, QLatin1Char('9')) + QStringLiteral("% }"));
    QCOMPARE(*computed(relative, &body, "font-size"), QStringLiteral("999999"));
    QVERIFY2(finite(computed(relative, div, "font-size")),
        qPrintable(*computed(relative, div, "font-size")));
}

// A null node is a permitted argument: the look-ups answer with a null pointer or an empty list.
void CssStyleSheetTest::nullNode()
{
    CssStyleSheet sheet;
    QVERIFY(!sheet.GetCurrentStyle(nullptr));
    QVERIFY(!sheet.GetNodeAttribute(nullptr, CssAttr::AttrColor));
    QVERIFY(sheet.GetNodeStyles(nullptr).isEmpty());
}

// The .moc file has to be included below because the Q_OBJECT class is declared in a .cpp file.
// Without it the class's meta-object code would be missing at link time.
KIVARA_REGISTER_TEST(CssStyleSheetTest)
#include "tst_cssstylesheet.moc"
