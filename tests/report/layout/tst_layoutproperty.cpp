/*
 * Lays out documents built from seeded random numbers, and documents styled with extreme rules,
 * then checks what reached the recording device. The generator notes every text while it builds
 * the node tree, so the drawn texts can be compared with that record. The bad-input cases make
 * weaker demands: layout must end, produce a page and draw some text. In both tests the document
 * has to be complete before the fixture runs, because view, texts and calls are read only after
 * that.
 */
#include "devtools/testregistry.h"
#include "report/document/imagenode.h"
#include "report/document/linebreaknode.h"
#include "report/document/paragraphnode.h"
#include "report/document/sectionnode.h"
#include "report/document/textnode.h"
#include "tests/report/layout/layoutfixture.h"

#include <QRandomGenerator>
#include <QTest>

#include <functional>

using namespace Report;

// Qt Test finds the private slots by name and takes the rows for a test from the slot with the
// same name plus "_data". Renaming one of a pair without the other leaves the test without its
// rows.
class LayoutPropertyTest : public QObject
{
    Q_OBJECT

private slots:
    void everyTextIsDrawnOnceInOrder_data();
    void everyTextIsDrawnOnceInOrder();
    void badInputLaysOutAndDraws_data();
    void badInputLaysOutAndDraws();
};

namespace {

// The class names must match those handed to pick() below; a class renamed in one place only would
// silently stop having any effect on the random documents.
const char* kRules = ".big { font-size: 16pt } .small { font-size: 7pt }"
                     ".indent { text-indent: 12pt } .right { text-align: right }"
                     ".center { text-align: center } .avoid { line-break-inside: avoid }"
                     ".pad { padding: 4pt; margin: 3pt; border: 1pt solid black }"
                     ".after { page-break-after: always } img { display: inline }";

// Random documents of paragraphs (words, long words, line breaks, images),
// nested sections and forced breaks, with the texts in document order.
class DocumentGenerator
{
public:
    // A seed fixes the whole sequence of draws, so a failing row such as "seed 17" can be run
    // again by itself. Adding or removing a draw anywhere in the class changes the documents of
    // all seeds.
    explicit DocumentGenerator(quint32 seed)
        : random(seed)
    {
    }

    void Fill(DocumentNode& document)
    {
        const int items = 1 + int(random.bounded(25));
        for (int i = 0; i < items; ++i)
            addItem(&document, 0);
    }

    // The texts are joined without separators. This works because the comparison removes spaces on
    // both sides.
    QString texts;

private:
    // The upper bound is exclusive: below(5) gives 0 to 4, so below(5) == 0 is a chance of one in
    // five.
    int below(int limit) { return int(random.bounded(limit)); }

    // Each class is drawn independently, so the result may be empty or hold classes that
    // contradict each other, such as "right" with "center".
    QString pick(std::initializer_list<const char*> classes)
    {
        QStringList chosen;
        for (const char* name : classes) {
            if (below(5) == 0)
                chosen << QLatin1String(name);
        }
        return chosen.join(QLatin1Char(' '));
    }

    QString words()
    {
        QStringList result;
        const int count = 1 + below(40);
        for (int i = 0; i < count; ++i) {
            // About one word in twelve has 20 to 59 letters, which can be wider than a narrow
            // page; the others have 1 to 9.
            const int length = below(12) == 0 ? 20 + below(40) : 1 + below(9);
            QString word;
            for (int c = 0; c < length; ++c)
                word += QChar(QLatin1Char(char('a' + below(26))));
            // One word in ten ends in a hyphen or a comma, so that line breaking also meets words
            // that end in punctuation.
            if (below(10) == 0)
                word += QLatin1String(below(2) ? "-" : ",");
            result << word;
        }
        return result.join(QLatin1Char(' '));
    }

    void addText(INode* parent)
    {
        // Text has to enter the document through this method. A node added elsewhere would be
        // drawn but missing from the record, and the comparison would fail.
        const QString text = words();
        parent->AddChild(new TextNode(text, pick({ "big", "small" })));
        texts += text;
    }

    void addParagraph(INode* parent)
    {
        auto* paragraph = new ParagraphNode(QString(),
            pick({ "indent", "right", "center", "avoid", "pad", "after", "pagebreakbefore" }));
        parent->AddChild(paragraph);
        addText(paragraph);
        const int more = below(4);
        // Case 2 adds nothing between the texts, so two text nodes stand side by side without a
        // space where they meet.
        for (int i = 0; i < more; ++i) {
            switch (below(3)) {
            case 0:
                paragraph->AddChild(new LineBreakNode());
                break;
            case 1:
                // The first number is 5 to 304. The second is 5 to 104 in seven of eight images
                // and up to 1004 in the rest, which is more than the largest page height of 899.
                paragraph->AddChild(new ImageNode(QStringLiteral("%1x%2")
                                                      .arg(5 + below(300))
                                                      .arg(5 + below(below(8) ? 100 : 1000))));
                break;
            default:
                break;
            }
            addText(paragraph);
        }
    }

    void addItem(INode* parent, int depth)
    {
        // Sections start at depths 0, 1 and 2 only, which bounds the recursion to three nested
        // sections. Below that every item is a paragraph.
        if (depth < 3 && below(4) == 0) {
            auto* section = new SectionNode(pick({ "pad", "right", "after", "pagebreakbefore" }));
            parent->AddChild(section);
            // At least one child, so a generated section is never empty.
            const int childs = 1 + below(4);
            for (int i = 0; i < childs; ++i)
                addItem(section, depth + 1);
            return;
        }
        addParagraph(parent);
    }

    QRandomGenerator random;
};

// The text is taken by value because remove() changes the string in place. Spaces don't count in
// the comparison, as a line break may take the place of one.
QString withoutSpaces(QString text)
{
    return text.remove(QLatin1Char(' '));
}

// Borders and backgrounds don't count as content, nor does a text of white space alone. A page
// with nothing but a frame is therefore treated as blank.
bool drawsContent(const QList<MockDevice::Call>& calls)
{
    for (const MockDevice::Call& call : calls) {
        const QString function = call.value(QStringLiteral("function")).toString();
        if (function == QLatin1String("DrawImage")
            || (function == QLatin1String("DrawText")
                && !call.value(QStringLiteral("text")).toString().trimmed().isEmpty()))
            return true;
    }
    return false;
}

} // namespace

void LayoutPropertyTest::everyTextIsDrawnOnceInOrder_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 60; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void LayoutPropertyTest::everyTextIsDrawnOnceInOrder()
{
    QFETCH(quint32, seed);
    LayoutFixture fixture { QString::fromLatin1(kRules) };
    DocumentGenerator generator(seed);
    generator.Fill(fixture.document);
    // The page size has a generator of its own, so a change to the draws for the document leaves
    // the sizes alone.
    QRandomGenerator sizes(seed * 7919);
    // Widths run from 150 to 699 and heights from 120 to 899, so the same kinds of content meet
    // both narrow and roomy pages.
    const QSizeF page(150 + sizes.bounded(550), 120 + sizes.bounded(780));
    fixture.Run(page);

    QVERIFY(fixture.view->IsLayoutDone());
    QVERIFY(fixture.view->TotalPages() >= 1);
    // One comparison of the joined texts catches lost, repeated and reordered text alike.
    QCOMPARE(withoutSpaces(fixture.AllTexts().join(QString())), withoutSpaces(generator.texts));
    // The last page is exempt from the check for content. Writing i + 1 < size also keeps the loop
    // from running when there are no pages.
    for (int i = 0; i + 1 < fixture.pageCalls.size(); ++i)
        QVERIFY2(
            drawsContent(fixture.pageCalls[i]), qPrintable(QStringLiteral("page %1").arg(i + 1)));
    QVERIFY(fixture.context.GetMessages().isEmpty());
}

void LayoutPropertyTest::badInputLaysOutAndDraws_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<QSizeF>("pageSize");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("tallHeader");

    // These are 1e300 and 1e307 written out in digits. Both fit in a double, whose limit is about
    // 1.8e308, but the square of the first or the sum of 18 of the second overflows to infinity.
    const QString huge = QLatin1Char('1') + QString(300, QLatin1Char('0'));
    const QString largest = QLatin1Char('1') + QString(307, QLatin1Char('0'));
    const QSizeF a4 = LayoutFixture::A4();
    QTest::newRow("negative lengths")
        << ".x { margin: -50pt; padding: -20pt; width: -100pt; height: -30pt; text-indent: -40pt;"
           " left: -10pt }"
        << a4 << 3 << false;
    // arg() replaces every %1 in the string, so a single call fills in all four lengths.
    QTest::newRow("huge lengths") << QStringLiteral(
        ".x { margin: %1pt; padding: %1pt; width: %1pt; text-indent: %1pt }")
                                         .arg(huge)
                                  << a4 << 3 << false;
    QTest::newRow("huge heights") << QStringLiteral(".x { height: %1pt }").arg(largest) << a4 << 3
                                  << false;
    QTest::newRow("lengths that are no numbers")
        << ".x { width: nan; height: inf; margin: nanpt; padding: -; text-indent: 1e9 }" << a4 << 3
        << false;
    QTest::newRow("font size 0") << ".x { font-size: 0 }" << a4 << 3 << false;
    QTest::newRow("font size beyond any page")
        << QStringLiteral(".x { font-size: %1pt }").arg(largest) << a4 << 3 << false;
    QTest::newRow("shrink into nothing")
        << ".x { overflow: shrink; width: 0pt; height: 0pt; overflow-shrink-max: 0 }" << a4 << 3
        << false;
    QTest::newRow("shrink with negative room")
        << ".x { overflow: shrink; margin: -400pt }" << a4 << 3 << false;
    QTest::newRow("hidden without height")
        << ".x { overflow: hidden; height: 0 }" << a4 << 3 << false;
    QTest::newRow("absolute far away")
        << QStringLiteral(".x { position: absolute; left: %1pt; top: -%1pt }").arg(huge) << a4 << 3
        << false;
    // Padding of 0.1pt on both sides adds up to 200pt over 1000 levels. Code that recurses through
    // the sections goes just as deep.
    QTest::newRow("1000 nested divisions") << ".x { padding: 0.1pt }" << a4 << 1000 << false;
    QTest::newRow("header taller than the page") << "" << a4 << 3 << true;
    QTest::newRow("page side 0") << "" << QSizeF(0, 842) << 3 << false;
    QTest::newRow("tiny page") << "" << QSizeF(1, 1) << 3 << false;
    QTest::newRow("fill of an absurd page")
        << QStringLiteral("@page { margin-top: -%1pt; fill-empty-area: solid red }").arg(huge) << a4
        << 3 << false;
}

void LayoutPropertyTest::badInputLaysOutAndDraws()
{
    QFETCH(QString, rules);
    QFETCH(QSizeF, pageSize);
    QFETCH(int, depth);
    QFETCH(bool, tallHeader);

    LayoutFixture fixture(rules);
    // Content on some levels of the nesting, and a text at the bottom long
    // enough to run over pages.
    INode* parent = &fixture.document;
    for (int i = 0; i < depth; ++i) {
        auto* section = new SectionNode(QStringLiteral("x"));
        parent->AddChild(section);
        // With depth 3 every level gets content. With depth 1000 only levels 0, 100, up to 900 do,
        // which keeps the document small while the nesting stays deep.
        if (i % 100 == 0 || depth < 100) {
            section->AddChild(
                new ParagraphNode(QStringLiteral("level %1 text").arg(i), QStringLiteral("x")));
            section->AddChild(new ImageNode(QStringLiteral("40x30"), QStringLiteral("x")));
        }
        parent = section;
    }
    parent->AddChild(
        new ParagraphNode(QStringLiteral("words ").repeated(400).trimmed(), QStringLiteral("x")));
    // This paragraph follows the nested sections at document level, so layout has to come back out
    // of the nesting and carry on.
    fixture.document.AddParagraph(QStringLiteral("after all"), QStringLiteral("x"));
    if (tallHeader) {
        auto* header = new SectionNode();
        // 5000pt is far more than the page height, so the header alone leaves no room for the
        // body.
        header->SetStyleAttribute(QStringLiteral("height"), QStringLiteral("5000pt"));
        header->AddParagraph(QStringLiteral("header"), QString());
        fixture.document.AddHeaderChild(header);
    }
    fixture.Run(pageSize);
    // Which texts appear is left open, since rules that hide or displace content may lose some of
    // them.
    QVERIFY(fixture.view->IsLayoutDone());
    QVERIFY(fixture.view->TotalPages() >= 1);
    QVERIFY(!fixture.AllTexts().isEmpty());
}

KIVARA_REGISTER_TEST(LayoutPropertyTest)

#include "tst_layoutproperty.moc"
