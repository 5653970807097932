/*
 * Checks how text and field views split their text into lines, measure it and draw it. A fixture
 * builds one styled view, whose break rules are called directly or exercised through layout.
 * Layout stores start, length and size in the view and returns a view for the remaining text or
 * null, so a test lays out first and then reads the results or draws. Drawing goes to an image
 * device whose call log is compared with expected text and lines. Expected sizes rest on glyphs
 * 0.6 of the font size wide.
 */
#include "devtools/testregistry.h"
#include "report/css/cssstylesheet.h"
#include "report/document/fieldnode.h"
#include "report/document/textnode.h"
#include "report/layout/layoutcontext.h"
#include "report/views/fieldview.h"
#include "report/views/textview.h"
#include "report/views/virtualnodeview.h"
#include "tests/report/devices/imagedevice.h"

#include <QTest>

#include <memory>

using namespace Report;

// Qt Test finds the tests by their private slots and runs each one once per row of the slot with
// the same name plus "_data", so such pairs must be renamed together. Q_OBJECT in a source file is
// why the moc output is included at the end.
class TextViewTest : public QObject
{
    Q_OBJECT

private slots:
    void canBreakBefore_data();
    void canBreakBefore();
    void wordBreak_data();
    void wordBreak();
    void breaksALineAndContinuesAfterTheSpaces_data();
    void breaksALineAndContinuesAfterTheSpaces();
    void narrowestPassMeasuresTheLongestWord();
    void widestPassKeepsTheWholeRest();
    void startBeyondTheTextIsEmpty();
    void fieldShowsTheNamedString();
    void underlines_data();
    void underlines();
};

namespace {

// A text view below a "body" root, styled by a sheet with the given rules.
struct TextFixture
{
    explicit TextFixture(const QString& text, const QString& rules = QString())
        : node(text)
    {
        // No border takes room unless the test gives it a width.
        sheet.Parse(QStringLiteral("* { border-width: 0 } ") + rules);
        // The view is created last, once the sheet holds both the border rule and the test's own
        // rules.
        view = std::make_unique<TextView>(node, &sheet, &root);
    }

    // Returns the continuation as a raw pointer that the caller has to own. The tests using this
    // helper expect null, so they have nothing to delete.
    IView* Layout(double width, int flags = 0)
    {
        return view->Layout(device, context, QSizeF(width, 1000), state, flags);
    }

    // Declaration order matters: the root takes the sheet's address, and the view is built from
    // node, sheet and root. Members are destroyed in reverse, so the view goes before everything
    // it was given.
    CssStyleSheet sheet;
    VirtualNodeView root { QStringLiteral("body"), &sheet, nullptr };
    TextNode node;
    std::unique_ptr<TextView> view;
    ImageDevice device;
    LayoutContext context;
    // Layout writes its result flags here, so a test can read them after the call.
    int state = 0;
};

} // namespace

void TextViewTest::canBreakBefore_data()
{
    QTest::addColumn<QString>("text");
    // The index of the character that would start the next line: in "a,b", position 2 asks about a
    // break between the comma and "b".
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("expected");
    QTest::newRow("space") << "a b" << 1 << true;
    QTest::newRow("after a comma") << "a,b" << 2 << true;
    // A comma or point between digits belongs to the number, while the same marks between letters
    // allow a break. The Arabic-Indic row shows that digits outside ASCII count too.
    QTest::newRow("thousands") << "1,5" << 2 << false;
    QTest::newRow("decimals") << "1.5" << 2 << false;
    QTest::newRow("arabic-indic digit after a point")
        << QString::fromUtf8("1.\u0665") << 2 << false;
    QTest::newRow("sentence") << "end.Next" << 4 << true;
    QTest::newRow("after a hyphen") << "well-known" << 5 << true;
    QTest::newRow("before a hyphen") << "well-known" << 4 << false;
    QTest::newRow("slash") << "a/b" << 1 << true;
    QTest::newRow("backslash") << "a\\b" << 1 << true;
    QTest::newRow("line feed") << "a\nb" << 1 << true;
    QTest::newRow("inside a word") << "abc" << 1 << false;
    // Neither end of the text is a break, even when a space stands there, and a negative position
    // gives false.
    QTest::newRow("start") << " b" << 0 << false;
    QTest::newRow("end") << "ab" << 2 << false;
    QTest::newRow("negative") << "a b" << -1 << false;
}

void TextViewTest::canBreakBefore()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(bool, expected);
    TextFixture fixture(text);
    QCOMPARE(fixture.view->CanBreakBefore(text, position), expected);
}

void TextViewTest::wordBreak_data()
{
    QTest::addColumn<QString>("text");
    // The number of characters that fit; the expected value is the length the line gets. In "hello
    // world" 8 fit, so the line goes back to the space at 5.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expected");
    QTest::newRow("last space that fits") << "hello world" << 8 << 5;
    // With no break within the count, the result runs forward to the next break or the end of the
    // text. A line therefore never comes out empty here, even when nothing fits.
    QTest::newRow("no break: the whole word") << "abcdefgh" << 3 << 8;
    QTest::newRow("past the first break") << "abcdef gh" << 3 << 6;
    QTest::newRow("all fit") << "ab" << 5 << 2;
    QTest::newRow("one character") << "x" << 0 << 1;
    QTest::newRow("nothing fits") << "ab cd" << 0 << 2;
    // Seven characters reach past the comma at 5, yet the break falls back to the space at 3
    // because the number may not be split.
    QTest::newRow("number kept whole") << "pay 1,000.50 now" << 7 << 3;
}

void TextViewTest::wordBreak()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(int, expected);
    TextFixture fixture(text);
    QCOMPARE(fixture.view->WordBreak(text, count), expected);
}

void TextViewTest::breaksALineAndContinuesAfterTheSpaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<QStringList>("lines");
    // 10-point text: 6 points a character.
    QTest::newRow("hello world, 8 characters fit")
        << "hello world" << 50.0 << QStringList { "hello", "world" };
    // At 6 points a character, a width of 20 holds three characters. The spaces left over produce
    // no second, blank line.
    QTest::newRow("trailing spaces end the text") << "abc   " << 20.0 << QStringList { "abc" };
    // The line keeps the space before its break; the next skips the rest.
    QTest::newRow("several spaces between lines")
        << "ab   cd" << 20.0 << QStringList { "ab ", "cd" };
    QTest::newRow("a word wider than the line")
        << "abcdefgh ij" << 20.0 << QStringList { "abcdefgh", "ij" };
    // The break comes before the line feed at index 2, so that character opens the next line and
    // counts in its length.
    QTest::newRow("line feed stays with the next line")
        << "ab\ncd" << 20.0 << QStringList { "ab", "\ncd" };
}

void TextViewTest::breaksALineAndContinuesAfterTheSpaces()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(QStringList, lines);
    TextFixture fixture(text);
    QStringList pieces;
    std::unique_ptr<IView> continuation;
    TextView* line = fixture.view.get();
    while (line) {
        IView* next
            = line->Layout(fixture.device, fixture.context, QSizeF(width, 100), fixture.state, 0);
        // The start is an index into the whole text, not into the line, so the pieces can be cut
        // from the original string.
        pieces << text.mid(line->GetStart(), line->GetLength());
        QCOMPARE(line->GetSize(), QSizeF(line->GetLength() * 6.0, 10));
        // This deletes the view just laid out, unless it is the fixture's own, so its values must
        // be read before this point. The next view stays alive until the following round.
        continuation.reset(next);
        line = static_cast<TextView*>(next);
        if (line)
            QVERIFY(line->GetPseudoClasses().contains(QStringLiteral("following-view")));
    }
    QCOMPARE(pieces, lines);
    // Only the last line counts a step.
    QCOMPARE(fixture.context.GetLayoutStepPos(), 1000);
}

void TextViewTest::narrowestPassMeasuresTheLongestWord()
{
    TextFixture split(QStringLiteral("ab cdef gh"));
    // The width of 1000 would hold the whole text, but this pass reports just the longest word:
    // "cdef", 4 characters or 24 points.
    QVERIFY(!split.Layout(1000, IView::LAYOUT_MIN_WIDTH));
    QCOMPARE(split.view->GetLength(), 4);
    QCOMPARE(split.view->GetSize().width(), 24.0);
    QCOMPARE(split.state, int(IView::STATE_WIDER_THAN_MEASURED));

    TextFixture word(QStringLiteral("abcdef"));
    // A single word has nothing to split, so the state stays 0 although its 36 points exceed the
    // width of 10.
    QVERIFY(!word.Layout(10, IView::LAYOUT_MIN_WIDTH));
    QCOMPARE(word.view->GetLength(), 6);
    QCOMPARE(word.state, 0);
}

void TextViewTest::widestPassKeepsTheWholeRest()
{
    TextFixture widest(QStringLiteral("one two three"));
    // All 13 characters stay on one line despite the width of 10, and no continuation is returned.
    QVERIFY(!widest.Layout(10, IView::LAYOUT_MAX_WIDTH));
    QCOMPARE(widest.view->GetLength(), 13);

    // The style has the same effect in an ordinary pass without flags. The rule names "span"
    // because that is the element a text view is matched as.
    TextFixture avoid(
        QStringLiteral("one two three"), QStringLiteral("span { line-break-inside: avoid }"));
    QVERIFY(!avoid.Layout(10));
    QCOMPARE(avoid.view->GetLength(), 13);
}

void TextViewTest::startBeyondTheTextIsEmpty()
{
    // Braces are needed: with parentheses, this line would declare a function instead of a
    // fixture.
    TextFixture fixture { QString() };
    QVERIFY(!fixture.Layout(100));
    QCOMPARE(fixture.view->GetSize(), QSizeF(0, 0));
    // Empty text counts no layout step, unlike the last line of real text, which counts 1000.
    QCOMPARE(fixture.context.GetLayoutStepPos(), 0);
    fixture.view->Draw(fixture.device);
    QVERIFY(fixture.device.GetLog().isEmpty());
}

void TextViewTest::fieldShowsTheNamedString()
{
    CssStyleSheet sheet;
    VirtualNodeView root(QStringLiteral("body"), &sheet, nullptr);
    VirtualNodeView page(QStringLiteral("@page"), &sheet, &root);
    FieldNode pageNr(QStringLiteral("page-nr"));
    FieldNode unknown(QStringLiteral("nobody"));
    FieldView field(pageNr, &sheet, &page);
    FieldView missing(unknown, &sheet, &page);
    page.SetLocalString(QStringLiteral("page-nr"), QStringLiteral("3"));
    root.SetLocalString(QStringLiteral("page-nr"), QStringLiteral("9"));
    // The nearest ancestor wins: the page's "3" hides the root's "9". Both strings were set after
    // the field was created, so the name is looked up later than construction. An unknown name
    // shows itself in braces.
    QCOMPARE(field.GetText(), QStringLiteral("3"));
    QCOMPARE(missing.GetText(), QStringLiteral("{nobody}"));

    // A field's continuation is a field again.
    page.SetLocalString(QStringLiteral("page-nr"), QStringLiteral("12 34"));
    ImageDevice device;
    LayoutContext context;
    int state = 0;
    std::unique_ptr<IView> next(field.Layout(device, context, QSizeF(20, 100), state, 0));
    // The cast gives null both for a missing continuation and for a view of another type, so this
    // one check covers both.
    QVERIFY(dynamic_cast<FieldView*>(next.get()));
}

void TextViewTest::underlines_data()
{
    QTest::addColumn<QString>("decoration");
    QTest::addColumn<QList<double>>("widths");
    // Distances in points below the position of the first underline, one for each entry in the
    // widths.
    QTest::addColumn<QList<double>>("offsets");
    QTest::newRow("none") << "none" << QList<double> {} << QList<double> {};
    QTest::newRow("underline") << "underline" << QList<double> { 1.0 } << QList<double> { 0 };
    QTest::newRow("double") << "double-underline" << QList<double> { 1.0, 1.0 }
                            << QList<double> { 0, 1 };
    QTest::newRow("double strong")
        << "double-strong-underline" << QList<double> { 1.0, 1.75 } << QList<double> { 0, 2 };
}

void TextViewTest::underlines()
{
    QFETCH(QString, decoration);
    QFETCH(QList<double>, widths);
    QFETCH(QList<double>, offsets);
    // A 50-point line: the underline lies 0.2 x 50 below the baseline.
    TextFixture fixture(QStringLiteral("ab"),
        QStringLiteral("span { font-size: 50pt; color: red; text-decoration: %1 }")
            .arg(decoration));
    QVERIFY(!fixture.Layout(1000));
    fixture.view->Draw(fixture.device);
    const QList<MockDevice::Call>& log = fixture.device.GetLog();
    // A failed comparison leaves the test at once, which keeps the indexing below within the log.
    // The text is logged first, followed by one call per underline.
    QCOMPARE(log.size(), 1 + widths.size());
    QCOMPARE(log[0].value(QStringLiteral("text")).toString(), QStringLiteral("ab"));
    // Two characters at 0.6 x 50 points give a width of 60.
    QCOMPARE(log[0].value(QStringLiteral("rect")).toRectF(), QRectF(0, 0, 60, 50));
    QCOMPARE(log[0].value(QStringLiteral("color")).value<QColor>(), QColor(Qt::red));
    const double baseline = 50 * 0.67;
    for (int i = 0; i < widths.size(); ++i) {
        const MockDevice::Call& line = log[i + 1];
        // The factors are single-precision constants.
        QVERIFY(qAbs(line.value(QStringLiteral("width")).toDouble() - widths[i]) < 1e-6);
        const QPointF from = line.value(QStringLiteral("p1")).toPointF();
        // The baseline is at 33.5, so the first line lies at 43.5 and the second one of "double
        // strong" at 45.5.
        QVERIFY(qAbs(from.y() - (baseline + 10 + offsets[i])) < 1e-5);
        QCOMPARE(line.value(QStringLiteral("p2")).toPointF().x(), 60.0);
    }
}

KIVARA_REGISTER_TEST(TextViewTest)

#include "tst_textview.moc"
