/*
 * Checks that selector text is split into compounds, written back in a fixed form, weighed and
 * matched against a small node tree. CssNodeSelector holds one compound such as td.amount, and
 * CssSelector holds a chain of them plus the !important flag. A chain can come from Parse() or
 * from the builder calls, and both routes must agree on text and weight. Matching starts with the
 * last compound on the given node and looks for the earlier ones further up.
 */
#include "devtools/testregistry.h"
#include "report/css/cssselector.h"
#include "tests/report/css/testcssnode.h"

#include <QTest>

using namespace Report;

// Slots ending in _data fill the table for the slot they are named after; the others run once.
class CssSelectorTest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void compoundParts();
    void builders();
    void match_data();
    void match();
    void matchNull();
    void longChains();
};

namespace {

// body > table#t1.report > tr > td.amount.zero:first / td.a ; body > DIV > p.a
struct Tree
{
    // Declared before the pointers and filled in the constructor. The pointers refer to nodes
    // added below body, so they are of use only while this Tree exists.
    TestCssNode body { QStringLiteral("body") };
    TestCssNode* table;
    TestCssNode* row;
    TestCssNode* amount;
    TestCssNode* cellA;
    TestCssNode* upperDiv;
    TestCssNode* paragraph;

    Tree()
    {
        table = body.Add(QStringLiteral("table"), QStringLiteral("report"))
                    ->SetId(QStringLiteral("t1"));
        row = table->Add(QStringLiteral("tr"));
        // The class text "amount zero" gives the node two classes, which the .amount.zero row
        // relies on.
        amount = row->Add(QStringLiteral("td"), QStringLiteral("amount zero"))
                     ->SetPseudoClasses({ QStringLiteral("first") });
        cellA = row->Add(QStringLiteral("td"), QStringLiteral("a"));
        // Upper case on purpose: the match rows use it to show that tag names are compared with
        // case.
        upperDiv = body.Add(QStringLiteral("DIV"));
        paragraph = upperDiv->Add(QStringLiteral("p"), QStringLiteral("a"));
    }

    // Maps the node names used in match_data() to nodes. Names not listed here give the paragraph,
    // so a new node needs its own branch.
    const ICssNode* node(const QString& name) const
    {
        if (name == QLatin1String("body"))
            return &body;
        if (name == QLatin1String("table"))
            return table;
        if (name == QLatin1String("row"))
            return row;
        if (name == QLatin1String("amount"))
            return amount;
        if (name == QLatin1String("cellA"))
            return cellA;
        if (name == QLatin1String("div"))
            return upperDiv;
        return paragraph;
    }
};

} // namespace

void CssSelectorTest::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("weight");

    // The text doubles as the row name, so a failure shows the selector it concerns.
    const auto row = [](const char* text, const char* written, int weight) {
        QTest::newRow(text) << QString::fromUtf8(text) << QString::fromUtf8(written) << weight;
    };
    // The written form puts a blank after each compound, the last one included. Weights add up: an
    // element or pseudo-class counts 1, a class 16, an id 256 and !important 65536, while * counts
    // nothing.
    row("*", "* ", 0);
    row("p", "p ", 1);
    row("p:first-line", "p:first-line ", 2);
    row("ul li", "ul li ", 2);
    row(".red", ".red ", 16);
    row("p.red", "p.red ", 17);
    row("p .red", "p .red ", 17);
    row("ul.red li", "ul.red li ", 18);
    row("ul.red.bold", "ul.red.bold ", 33);
    row("#id", "#id ", 256);
    row("!important", "!important ", 65536);
    // The flag belongs to the whole selector, so it is written last wherever it stood in the text.
    row("!important td", "td !important ", 65537);
    row("td !important", "td !important ", 65537);
    // 65536 for the flag, 1 for table, and 1 + 16 + 1 for td.amount:first make 65555.
    row("table td.amount:first !important", "table td.amount:first !important ", 65555);
    // Parts are written as element, id, classes, whatever order they came in. The weight is 256 +
    // 1 + 2 * 16 = 289.
    row("td.a.b#x", "td#x.a.b ", 289);
    // A compound has a single id, so the later one replaces the first and 256 is counted once.
    row("td#x#y", "td#y ", 257);
    // The gap between the two dots is kept as an empty class and weighs 16 like a named one: 1 +
    // 16 + 16 = 33.
    row("td..x", "td..x ", 33);
    row("a  b", "a b ", 2);
    row("", "", 0);
    row("   ", "", 0);
    // There is no child combinator: > is read as an element name of its own, hence weight 3.
    row("table > td", "table > td ", 3);
    // The flag is recognised in lower case only; otherwise the word is an ordinary element of
    // weight 1.
    row("!IMPORTANT", "!IMPORTANT ", 1);
    row("tå.ü", "tå.ü ", 17);
}

void CssSelectorTest::parse()
{
    QFETCH(QString, text);
    CssSelector selector;
    // Leftovers from the builder calls must be gone after Parse(), both the part and the flag.
    selector.El(QStringLiteral("stale")).Important();
    selector.Parse(text);
    QTEST(selector.ToString(), "written");
    QTEST(selector.GetWeight(), "weight");
}

void CssSelectorTest::compoundParts()
{
    CssNodeSelector part;
    part.Parse(QStringLiteral("td.a.b#x"));
    QCOMPARE(part.GetElement(), QStringLiteral("td"));
    QCOMPARE(part.GetId(), QStringLiteral("x"));
    QCOMPARE(part.GetClasses(), (QStringList { QStringLiteral("a"), QStringLiteral("b") }));

    part.Parse(QStringLiteral("p:first-line"));
    QCOMPARE(part.GetElement(), QStringLiteral("p"));
    // The same object held an id and two classes a moment ago, so this also shows that Parse()
    // resets the compound.
    QVERIFY(part.GetId().isNull());
    QVERIFY(part.GetClasses().isEmpty());
    QCOMPARE(part.GetPseudoClasses(), QStringList { QStringLiteral("first-line") });

    part.Parse(QStringLiteral(".total"));
    QVERIFY(part.GetElement().isEmpty());
    // A compound without a tag reports an empty element, not a null one, unlike the missing id
    // above.
    QVERIFY(!part.GetElement().isNull());
    QCOMPARE(part.GetClasses(), QStringList { QStringLiteral("total") });

    part.Parse(QStringLiteral("td..x"));
    QCOMPARE(part.GetClasses(), (QStringList { QString(QLatin1String("")), QStringLiteral("x") }));

    CssNodeSelector built;
    // The character selects the kind of part: # for id, . for class, : for pseudo-class, and
    // another character such as x sets the element.
    built.SetSelectorPart('x', QStringLiteral("td"));
    built.SetSelectorPart('#', QStringLiteral("i"));
    built.SetSelectorPart('.', QStringLiteral("c"));
    built.SetSelectorPart(':', QStringLiteral("p"));
    QCOMPARE(built.ToString(), QStringLiteral("td#i.c:p"));
    QCOMPARE(built.GetWeight(), 256 + 16 + 1 + 1);
}

void CssSelectorTest::builders()
{
    CssSelector watermark;
    watermark.Class(QStringLiteral("watermark"));
    QCOMPARE(watermark.ToString(), QStringLiteral(".watermark "));
    QCOMPARE(watermark.GetWeight(), 16);

    CssSelector chained;
    // El() opens a new compound further down the chain, while Class() adds to the compound opened
    // last.
    chained.El(QStringLiteral("table")).El(QStringLiteral("td")).Class(QStringLiteral("amount"));
    QCOMPARE(chained.ToString(), QStringLiteral("table td.amount "));
    CssSelector parsed;
    parsed.Parse(QStringLiteral("table td.amount"));
    QCOMPARE(chained.ToString(), parsed.ToString());
    QCOMPARE(chained.GetWeight(), parsed.GetWeight());

    CssSelector anyTag;
    anyTag.El(QStringLiteral("table"))
        .El()
        .Id(QStringLiteral("x"))
        .PseudoClass(QStringLiteral("first"));
    QCOMPARE(anyTag.ToString(), QStringLiteral("table #x:first "));
    anyTag.Important();
    QCOMPARE(anyTag.GetWeight(), 65536 + 1 + 256 + 1);
    anyTag.Clear();
    QCOMPARE(anyTag.ToString(), QString());
    QCOMPARE(anyTag.GetWeight(), 0);
}

void CssSelectorTest::match_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("node");
    QTest::addColumn<bool>("matches");

    const auto row = [](const char* selector, const char* node, bool matches) {
        QTest::newRow(
            qPrintable(QStringLiteral("%1 | %2").arg(QLatin1String(selector), QLatin1String(node))))
            << QString::fromLatin1(selector) << QString::fromLatin1(node) << matches;
    };
    row("table td", "amount", true);
    // The last compound has to fit the node itself; an ancestor chain alone is not enough.
    row("table td", "table", false);
    // Levels may be skipped: tr and table lie between body and the cell.
    row("body td", "cellA", true);
    row("body table tr td", "amount", true);
    // Order counts: going up from the table there is no tr left to find.
    row("tr table td", "amount", false);
    row("*", "body", true);
    row("", "paragraph", true);
    row("td.amount", "amount", true);
    row("td.amount", "cellA", false);
    row(".amount.zero", "amount", true);
    row(".amount.missing", "amount", false);
    row("td:first", "amount", true);
    row("td:first", "cellA", false);
    row("#t1 td", "cellA", true);
    row("#t1", "table", true);
    row("#x", "cellA", false);
    row("table#t2 td", "cellA", false);
    row("div p", "paragraph", false);
    row("DIV p", "paragraph", true);
    // No ancestor of cellA has class a, yet this matches: after a compound fits a node, the search
    // for the previous one begins at that same node.
    row(".a .a", "cellA", true);
    row(".a .a", "paragraph", true);
    row(".report .a", "cellA", true);
    row(".report .a", "paragraph", false);
    row("td !important", "amount", true);
    // No node is named >, so the chain fails at that word.
    row("table > td", "amount", false);
}

void CssSelectorTest::match()
{
    QFETCH(QString, selector);
    QFETCH(QString, node);
    const Tree tree;
    CssSelector parsed;
    parsed.Parse(selector);
    QTEST(parsed.Match(tree.node(node)), "matches");
}

void CssSelectorTest::matchNull()
{
    CssSelector empty;
    // An empty selector has no compound to fail, so even a null node matches; with one compound,
    // null is refused.
    QVERIFY(empty.Match(nullptr));
    CssSelector any;
    any.Parse(QStringLiteral("*"));
    QVERIFY(!any.Match(nullptr));
    CssNodeSelector part;
    QVERIFY(!part.Match(nullptr));
}

void CssSelectorTest::longChains()
{
    // A chain far longer than the tree is deep fails without walking off the root.
    TestCssNode root(QStringLiteral("a"));
    TestCssNode* node = &root;
    for (int i = 0; i < 200; ++i)
        node = node->Add(QStringLiteral("a"));
    QStringList words;
    for (int i = 0; i < 5000; ++i)
        words << QStringLiteral("b");
    words << QStringLiteral("a");
    CssSelector selector;
    selector.Parse(words.join(QLatin1Char(' ')));
    QCOMPARE(selector.GetParts().size(), 5001);
    // The final a fits the deepest node, but none of its 200 ancestors is a b, so the search has
    // to stop at the root with 4999 further compounds pending.
    QVERIFY(!selector.Match(node));
    // A chain of many compounds the same node satisfies.
    words.clear();
    for (int i = 0; i < 5000; ++i)
        words << QStringLiteral("a");
    selector.Parse(words.join(QLatin1Char(' ')));
    // One node satisfies all 5000 compounds, by the same rule as the .a .a rows, so the chain may
    // be longer than the tree is deep.
    QVERIFY(selector.Match(&root));
}

KIVARA_REGISTER_TEST(CssSelectorTest)
#include "tst_cssselector.moc"
