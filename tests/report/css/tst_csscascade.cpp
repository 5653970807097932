/*
 * Compares the computed styles of a style sheet with a second, deliberately simple cascade on
 * random input. A seed determines the font scaling, the rules and two node trees; the rules go
 * both to the sheet and to Reference. Then the nodes are asked for in shuffled order, twice, and
 * the attributes are compared as text. Reference caches nothing and recomputes the parents on each
 * call, so its answer cannot depend on the order of the questions. A failing seed can be run again
 * by its row name.
 */
#include "devtools/testregistry.h"
#include "report/css/cssattr.h"
#include "report/css/cssfontsize.h"
#include "report/css/cssstyle.h"
#include "report/css/cssstylesheet.h"
#include "tests/report/css/testcssnode.h"

#include <QMap>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace Report;

// For random node trees and random rule sets, the sheet's cached cascade
// must give every node what a plain cascade computed per node gives,
// whatever order the nodes are asked in.
class CssCascadeTest : public QObject
{
    Q_OBJECT

private slots:
    void matchesReferenceCascade_data();
    void matchesReferenceCascade();
};

namespace {

// The default rules written out as text, independently of the sheet.
const char* kDefaultRules = R"(
* { margin-top: 0; margin-bottom: 0; margin-left: 0; margin-right: 0; padding-top: 0;
    padding-bottom: 0; padding-left: 0; padding-right: 0; vertical-align: baseline;
    background-color: transparent; border-top-style: none; border-bottom-style: none;
    border-left-style: none; border-right-style: none; border-top-width: medium;
    border-bottom-width: medium; border-left-width: medium; border-right-width: medium;
    display: block; overflow: auto; width: auto; height: auto; text-indent: 0; position: static;
    font-family: inherit; font-size: inherit; font-style: inherit; font-weight: inherit;
    text-align: inherit; text-decoration: inherit; text-ellipsis: inherit; color: inherit;
    line-break-inside: inherit; page-break-inside: inherit }
body { font-family: arial,helvetica; font-size: 10; font-style: normal; font-weight: normal;
    text-align: left; text-decoration: none; color: black; width: 100%; line-break-inside: auto;
    page-break-inside: auto; position: absolute }
@page { width: 100%; position: absolute }
pbody { width: 100% }
phead { width: 100% }
pfoot { width: 100% }
span { display: inline }
field { display: inline }
br { line-break-before: always }
.pagebreakbefore { page-break-before: always }
td { padding: 0.25em 0.2em 0.05em 0.2em }
h1 { font-size: 160%; font-weight: bold; padding-top: 17px; padding-bottom: 17px }
h2 { font-size: 140%; font-weight: bold; padding-top: 13px; padding-bottom: 13px }
h3 { font-size: 120%; font-weight: bold; padding-top: 10px; padding-bottom: 10px }
h4 { font-size: 100%; font-weight: bold; padding-top: 8px; padding-bottom: 8px }
h5 { font-size: 90%; font-weight: bold; padding-top: 6px; padding-bottom: 6px }
h6 { font-size: 80%; font-weight: bold; padding-top: 5px; padding-bottom: 5px }
)";

using Values = QMap<int, QString>;

// Holds its own parsed copies of the rules and shares no state with the sheet. The constructor
// loads the default rules; added rules follow through add().
class Reference
{
public:
    explicit Reference(double scaling)
        : scaling(scaling)
    {
        const QString text = QString::fromLatin1(kDefaultRules);
        // Splitting removes the closing brace, so it is put back before parsing. What follows the
        // last brace is just a line break and is skipped.
        for (const QString& piece : text.split(QLatin1Char('}'), Qt::SkipEmptyParts)) {
            if (piece.trimmed().isEmpty())
                continue;
            auto rule = std::make_unique<CssStyle>();
            const QString whole = piece + QLatin1Char('}');
            rule->Parse(&whole);
            // The position in this list is the rank: a later default rule beats an earlier one, as
            // td does with its padding over the * rule.
            defaults.push_back(std::move(rule));
        }
    }

    // Takes ownership. The index in the list records when the rule was added and settles ties
    // between equal weights.
    void add(std::unique_ptr<CssStyle> rule) { added.push_back(std::move(rule)); }

    // Climbs to the root first and then works downwards, since inherited values and relative font
    // sizes need the parent's finished values.
    Values compute(const ICssNode* node) const
    {
        const ICssNode* parent = node->GetParent();
        Values parentValues;
        if (parent)
            parentValues = compute(parent);

        // Most important first: the inline style, added rules by falling
        // weight and, for equal weights, the later added first, then the
        // default rules from the last.
        std::vector<const ICssStyle*> rules;
        // Placed first without looking at weights, so an inline value beats even an important
        // rule.
        if (node->GetInlineStyle())
            rules.push_back(node->GetInlineStyle());
        std::vector<int> order(added.size());
        for (size_t i = 0; i < added.size(); ++i)
            order[i] = int(i);
        // Sorts indices, not rules, because the index breaks ties. No two entries compare equal,
        // so the unstable std::sort has one possible result: weights 10, 20, 10 give the order 1,
        // 2, 0.
        std::sort(order.begin(), order.end(), [this](int a, int b) {
            const int wa = added[a]->GetWeight();
            const int wb = added[b]->GetWeight();
            return wa != wb ? wa > wb : a > b;
        });
        for (int i : order)
            rules.push_back(added[i].get());
        // Default rules come after the added ones whatever their weight, so a light added rule
        // still overrides them.
        for (auto it = defaults.crbegin(); it != defaults.crend(); ++it)
            rules.push_back(it->get());

        Values values;
        for (int id = 1; id < CssAttr::AttrCount; ++id) {
            for (const ICssStyle* rule : rules) {
                const QString* text = rule->GetAttribute(id);
                if (!text || !rule->Match(node))
                    continue;
                // At a root there is nothing to inherit, and the word is handled like any other
                // value. This test also has to precede the font size: an inherited size is already
                // computed and must be copied, not scaled a second time.
                if (parent && *text == QLatin1String("inherit")) {
                    // If the parent has no value either, the search goes on with the next weaker
                    // rule instead of ending. A max-width of inherit can thus give way to a weaker
                    // rule that says 9.
                    if (!parentValues.contains(id))
                        continue;
                    values[id] = parentValues[id];
                } else if (id == CssAttr::AttrFontSize) {
                    values[id] = fontSize(*text, parent ? &parentValues : nullptr);
                } else {
                    values[id] = *text;
                }
                // The first rule that yields a value settles the attribute; weaker ones are not
                // looked at.
                break;
            }
        }
        return values;
    }

private:
    // An absolute size is multiplied by the scaling. A relative one is multiplied by the parent's
    // computed size, which already contains the scaling: at 1.5, a size of 12 becomes 18, and a
    // child with factor 1.2 gets 21.6. At a root a relative size falls back to the scaling alone.
    QString fontSize(const QString& text, const Values* parentValues) const
    {
        const CssFontSize size(&text);
        double points = size.Value() * scaling;
        if (parentValues && size.RelativeToFont()) {
            const QString parentText = parentValues->value(CssAttr::AttrFontSize);
            points = parentText.isNull() ? 0 : size.Value() * CssFontSize(&parentText).Value();
        }
        // Children calculate from this text, so the rounding to six digits is passed down the
        // tree, and the sheet has to round at the same point to agree.
        return QString::number(points, 'g', 6);
    }

    double scaling;
    std::vector<std::unique_ptr<CssStyle>> defaults;
    std::vector<std::unique_ptr<CssStyle>> added;
};

// Each draw advances the one generator, so adding, removing or reordering draws anywhere changes
// what every seed produces from there on.
class Random
{
public:
    explicit Random(quint32 seed)
        : generator(seed)
    {
    }
    // Gives 0 to n - 1; n has to be positive, so pick() needs a non-empty list.
    int below(int n) { return int(generator.bounded(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T> const T& pick(const std::vector<T>& items)
    {
        return items[size_t(below(int(items.size())))];
    }

private:
    QRandomGenerator generator;
};

const std::vector<QString> kTags { "body", "table", "tr", "td", "p", "span", "div", "h1", "h2",
    "b" };
// Class names are joined and split at blanks when a node is made, so none of them may contain one.
const std::vector<QString> kClasses { "a", "b", "amount", "x.y" };
const std::vector<QString> kIds { "i1", "i2" };
const std::vector<QString> kPseudo { "first", "following-view" };

struct Declaration
{
    const char* name;
    std::vector<QString> values;
};

// Some entries aim at special cases: no default rule sets max-width, so its inherit can meet a
// parent without a value, and a margin of five values expands to nothing.
const std::vector<Declaration>& declarations()
{
    static const std::vector<Declaration> all {
        { "color", { "red", "green", "inherit" } },
        { "font-size", { "12", "120%", "2em", "smaller", "large", "inherit", "0", "-5%" } },
        { "width", { "5", "50%", "auto", "inherit" } },
        { "text-align", { "left", "right", "inherit" } },
        { "margin", { "1 2", "3", "1 2 3 4 5" } },
        { "padding-left", { "1em", "inherit" } },
        { "display", { "inline", "block", "none" } },
        { "border-top", { "thin solid red", "none" } },
        { "max-width", { "inherit", "9" } },
        { "page-break-inside", { "avoid", "inherit" } },
        { "text-ellipsis", { "inherit", "right" } },
        { "font", { "bold 14pt Times New Roman", "italic inherit" } },
    };
    return all;
}

// Draws one to four declarations, and a name may come up twice. When text is not null, the same
// declarations are appended to it in the same order.
void randomAttributes(Random& random, CssStyle& style, QString* text)
{
    const int count = 1 + random.below(4);
    for (int i = 0; i < count; ++i) {
        const Declaration& declaration = random.pick(declarations());
        const QString name = QString::fromLatin1(declaration.name);
        const QString& value = random.pick(declaration.values);
        style.SetAttribute(name, value);
        if (text)
            *text += name + QStringLiteral(": ") + value + QStringLiteral("; ");
    }
}

// Builds one to three compounds. The calls after El() refine the compound just started, so El()
// must come first in each round, even without a tag.
CssSelector randomSelector(Random& random)
{
    CssSelector selector;
    const int compounds = 1 + random.below(3);
    for (int i = 0; i < compounds; ++i) {
        if (random.chance(70))
            selector.El(random.chance(15) ? QStringLiteral("*") : random.pick(kTags));
        else
            selector.El();
        if (random.chance(30))
            selector.Class(random.pick(kClasses));
        if (random.chance(10))
            selector.Id(random.pick(kIds));
        if (random.chance(10))
            selector.PseudoClass(random.pick(kPseudo));
    }
    if (random.chance(10))
        selector.Important();
    return selector;
}

// Lists a node before its children. The raw pointers stay valid because nodes are held by
// unique_ptr and do not move as siblings are added. With depth 4 and at most three children per
// node, a tree has no more than 121 nodes.
void randomChildren(Random& random, TestCssNode* node, int depth, std::vector<TestCssNode*>& all)
{
    all.push_back(node);
    if (random.chance(15))
        randomAttributes(random, node->InlineStyle(), nullptr);
    if (depth == 0)
        return;
    const int children = random.below(4);
    for (int i = 0; i < children; ++i) {
        QStringList classes;
        for (const QString& name : kClasses) {
            if (random.chance(25))
                classes << name;
        }
        TestCssNode* child = node->Add(random.pick(kTags), classes.join(QLatin1Char(' ')));
        if (random.chance(10))
            child->SetId(random.pick(kIds));
        if (random.chance(10))
            child->SetPseudoClasses({ random.pick(kPseudo) });
        randomChildren(random, child, depth - 1, all);
    }
}

} // namespace

void CssCascadeTest::matchesReferenceCascade_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 40; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void CssCascadeTest::matchesReferenceCascade()
{
    QFETCH(quint32, seed);
    Random random(seed);

    const double scalings[] = { 1.0, 1.5, 0.5 };
    const double scaling = scalings[random.below(3)];
    CssStyleSheet sheet;
    sheet.SetFontScaling(scaling);
    Reference reference(scaling);

    // Rules built and added one by one, and rules parsed from text in batches.
    QString batch;
    const int rules = 5 + random.below(26);
    for (int i = 0; i < rules; ++i) {
        const CssSelector selector = randomSelector(random);
        if (random.chance(50)) {
            auto mirror = std::make_unique<CssStyle>(selector);
            randomAttributes(random, *mirror, nullptr);
            CssStyle* added = sheet.AddStyle(selector);
            // Copied from the mirror instead of drawn again, since a second draw would give other
            // values.
            for (int id : mirror->GetAttributes())
                added->SetAttribute(id, *mirror->GetAttribute(id));
            reference.add(std::move(mirror));
        } else {
            QString declarations;
            // Needed only because randomAttributes() fills a style; what is used here is the text.
            CssStyle scratch;
            randomAttributes(random, scratch, &declarations);
            const QString rule
                = selector.ToString() + QStringLiteral("{ ") + declarations + QStringLiteral("}");
            // The mirror is parsed from the very text the sheet gets, so both sides start from the
            // same selector and declarations.
            auto mirror = std::make_unique<CssStyle>();
            mirror->Parse(&rule);
            reference.add(std::move(mirror));
            batch += rule + QLatin1Char('\n');
            if (random.chance(30)) {
                sheet.Parse(batch);
                batch.clear();
            }
        }
    }
    // Hands over the rules still waiting; the text may be empty if the last batch has just been
    // parsed.
    sheet.Parse(batch);

    std::vector<std::unique_ptr<TestCssNode>> roots;
    std::vector<TestCssNode*> nodes;
    roots.push_back(std::make_unique<TestCssNode>(QStringLiteral("body")));
    randomChildren(random, roots.back().get(), 4, nodes);
    // A second tree with its own root, usually not a body, is asked from the same sheet, so styles
    // cached for one tree must not leak wrongly into the other.
    roots.push_back(std::make_unique<TestCssNode>(random.pick(kTags)));
    randomChildren(random, roots.back().get(), 2, nodes);

    // The second pass asks the same nodes in another order, now that the sheet has answered for
    // all of them once.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<TestCssNode*> order = nodes;
        // Shuffles from the end: position i - 1 is swapped with one from 0 to i - 1, so an element
        // may also stay in place.
        for (size_t i = order.size(); i > 1; --i)
            std::swap(order[i - 1], order[size_t(random.below(int(i)))]);
        for (const TestCssNode* node : order) {
            const Values expected = reference.compute(node);
            const ICssStyle* style = sheet.GetCurrentStyle(node);
            QVERIFY(style);
            // Starts at 0, where the reference has no value, so the sheet must have none there
            // either.
            for (int id = 0; id < CssAttr::AttrCount; ++id) {
                const QString* text = style->GetAttribute(id);
                // The marker keeps a missing attribute distinct from one set to an empty text.
                const QString actual = text ? *text : QStringLiteral("<none>");
                const QString wanted = expected.value(id, QStringLiteral("<none>"));
                if (actual != wanted) {
                    QString key;
                    QFAIL(qPrintable(QStringLiteral("node %1, attribute %2: %3 instead of %4")
                                         .arg(sheet.GetStyleId(node, key),
                                             CssAttr::GetAttributeName(id), actual, wanted)));
                }
            }
        }
    }
}

KIVARA_REGISTER_TEST(CssCascadeTest)
#include "tst_csscascade.moc"
