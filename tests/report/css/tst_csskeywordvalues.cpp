/*
 * Parses short CSS texts with the keyword, string and string-list value classes and checks what
 * their queries answer. In the table-driven keyword test a row names a kind; describe() builds the
 * matching class from the text and folds its answers into one string, which is compared with the
 * row's expectation. Rows marked absent hand the constructor a null pointer instead of a text. The
 * table only sees freshly constructed objects, so separate slots parse twice or reset an object to
 * check what is left over from the earlier text.
 */
#include "devtools/testregistry.h"
#include "report/css/cssalign.h"
#include "report/css/cssborderstyle.h"
#include "report/css/cssbreak.h"
#include "report/css/cssdisplay.h"
#include "report/css/cssfontstyle.h"
#include "report/css/cssfontweigth.h"
#include "report/css/cssoverflow.h"
#include "report/css/cssposition.h"
#include "report/css/cssstringlistvalue.h"
#include "report/css/cssstringvalue.h"
#include "report/css/csstextdecoration.h"
#include "report/css/cssvalign.h"

#include <QTest>

using namespace Report;

// Every value class answers its queries as one text: the names of the
// queries that hold, in a fixed order, so each table row states the whole
// outcome of a parse.
class CssKeywordValuesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test fills the table for a slot from the slot of the same name plus "_data", so the two
    // must be renamed together; a QFETCH without its table fails at run time.
    void keywords_data();
    void keywords();
    void unknownBreakIsLoggedAndAuto();
    void previousCodeSurvivesUnknownText();
    void resetReturnsToEmptyState();
    void stringValue_data();
    void stringValue();
    void stringList_data();
    void stringList();
};

namespace {

// Takes the base class, so one function serves all keyword classes. The result is the leading part
// of the text describe() returns, and is empty when neither flag is set.
QString flags(const CssBaseValue& v)
{
    QStringList out;
    if (v.Valid())
        out << QStringLiteral("valid");
    if (v.Inherited())
        out << QStringLiteral("inherited");
    return out.join(QLatin1Char(' '));
}

// Appends the names whose query is true, in the order the caller lists them. That order is part of
// the expected text, so reordering a list in describe() changes what the rows must say.
QString join(const QString& head, std::initializer_list<std::pair<bool, const char*>> queries)
{
    QStringList out;
    // An empty head is skipped so that no stray blank leads the text: an absent display gives
    // "block", not " block".
    if (!head.isEmpty())
        out << head;
    // The loop does not stop at the first hit. Should two exclusive queries hold at once, both
    // names appear and the comparison fails.
    for (const auto& q : queries) {
        if (q.first)
            out << QLatin1String(q.second);
    }
    return out.join(QLatin1Char(' '));
}

// Passes the pointer on unchanged, null included, so the null handling under test is that of the
// value class's constructor. A new kind needs a branch here and rows in keywords_data().
QString describe(const QString& kind, const QString* text)
{
    if (kind == QLatin1String("display")) {
        const CssDisplay v(text);
        return join(
            flags(v), { { v.None(), "none" }, { v.Block(), "block" }, { v.Inline(), "inline" } });
    }
    if (kind == QLatin1String("decoration")) {
        const CssTextDecoration v(text);
        return join(flags(v),
            { { v.IsUnderline(), "underline" }, { v.IsDoubleUnderline(), "double" },
                { v.IsDoubleStrongUnderline(), "doublestrong" } });
    }
    if (kind == QLatin1String("overflow")) {
        const CssOverflow v(text);
        return join(flags(v),
            { { v.Auto(), "auto" }, { v.Hidden(), "hidden" }, { v.Scale(), "scale" },
                { v.Visible(), "visible" } });
    }
    if (kind == QLatin1String("break")) {
        const CssBreak v(text);
        return join(
            flags(v), { { v.Auto(), "auto" }, { v.Always(), "always" }, { v.Avoid(), "avoid" } });
    }
    if (kind == QLatin1String("position")) {
        const CssPosition v(text);
        return join(flags(v), { { v.Static(), "static" }, { v.Absolute(), "absolute" } });
    }
    if (kind == QLatin1String("align")) {
        const CssAlign v(text);
        return join(
            flags(v), { { v.Left(), "left" }, { v.Right(), "right" }, { v.Center(), "center" } });
    }
    if (kind == QLatin1String("valign")) {
        const CssVAlign v(text);
        return join(flags(v),
            { { v.Top(), "top" }, { v.Bottom(), "bottom" }, { v.Middle(), "middle" },
                { v.Baseline(), "baseline" }, { v.BaselineBottom(), "baselinebottom" } });
    }
    if (kind == QLatin1String("fontstyle")) {
        const CssFontStyle v(text);
        // The value is a data member here, not a call, as is bold for the font weight.
        return join(flags(v), { { v.italic, "italic" } });
    }
    if (kind == QLatin1String("fontweight")) {
        const CssFontWeigth v(text);
        return join(flags(v), { { v.bold, "bold" } });
    }
    // Only the two base flags are asked, so "solid" and "dotted" both come out as "valid"; these
    // rows do not show which style was stored.
    if (kind == QLatin1String("borderstyle"))
        return flags(CssBorderStyle(text));
    // No row expects this text, so a misspelt kind in the table fails instead of passing
    // unnoticed.
    return QStringLiteral("unknown kind");
}

} // namespace

void CssKeywordValuesTest::keywords_data()
{
    // Each row must stream its values in this column order and with these exact types; QFETCH
    // later looks them up by name and type.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("absent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    const auto row
        = [](const char* name, const char* kind, const char* text, const char* expected) {
              QTest::newRow(name) << QString::fromLatin1(kind) << false << QString::fromUtf8(text)
                                  << QString::fromLatin1(expected);
          };
    // The text column must be filled even though keywords() ignores it for these rows and passes a
    // null pointer.
    const auto absent = [](const char* name, const char* kind, const char* expected) {
        QTest::newRow(name) << QString::fromLatin1(kind) << true << QString()
                            << QString::fromLatin1(expected);
    };

    // The expectation lacks "valid": without a text, display already answers Block() while Valid()
    // stays false.
    absent("display absent", "display", "block");
    row("display none", "display", "none", "valid none");
    row("display block", "display", "block", "valid block");
    row("display inline", "display", "inline", "valid inline");
    // An unknown word does not make display invalid. It falls back to block and counts as valid,
    // so Valid() cannot be used to detect unsupported values.
    row("display flex", "display", "flex", "valid block");
    row("display capitalised", "display", "Block", "valid block");
    // Shows that matching is case-sensitive: "Inline" is treated as unknown and becomes block. The
    // "Block" row alone could not tell, because its fallback is the same word.
    row("display capitalised inline", "display", "Inline", "valid block");
    // Inheritance sets both flags and leaves the default answer in place, so Block() holds as
    // well.
    row("display inherit", "display", "inherit", "valid inherited block");
    // The text is not trimmed: with its leading blank, " none" is an unknown word and gives block.
    row("display padded", "display", " none", "valid block");

    absent("decoration absent", "decoration", "");
    row("decoration none", "decoration", "none", "valid");
    row("decoration underline", "decoration", "underline", "valid underline");
    row("decoration double", "decoration", "double-underline", "valid double");
    row("decoration strong", "decoration", "double-strong-underline", "valid doublestrong");
    // An unknown decoration is valid with no query true, the same outcome as "none".
    row("decoration other", "decoration", "overline", "valid");
    row("decoration inherit", "decoration", "inherit", "valid inherited");

    absent("overflow absent", "overflow", "auto");
    row("overflow auto", "overflow", "auto", "valid auto");
    row("overflow hidden", "overflow", "hidden", "valid hidden");
    // The CSS word is "shrink" while the query that answers it is Scale().
    row("overflow shrink", "overflow", "shrink", "valid scale");
    row("overflow visible", "overflow", "visible", "valid visible");
    row("overflow scroll", "overflow", "scroll", "valid auto");
    row("overflow inherit", "overflow", "inherit", "valid inherited auto");

    // These rows hold no unknown word, since that also logs a warning;
    // unknownBreakIsLoggedAndAuto() covers it.
    absent("break absent", "break", "auto");
    row("break auto", "break", "auto", "valid auto");
    row("break always", "break", "always", "valid always");
    row("break avoid", "break", "avoid", "valid avoid");
    row("break inherit", "break", "inherit", "valid inherited auto");

    absent("position absent", "position", "");
    row("position static", "position", "static", "valid static");
    row("position absolute", "position", "absolute", "valid absolute");
    // An unsupported position falls back to static and still counts as valid.
    row("position relative", "position", "relative", "valid static");
    row("position inherit", "position", "inherit", "valid inherited static");

    absent("align absent", "align", "");
    row("align left", "align", "left", "valid left");
    row("align right", "align", "right", "valid right");
    row("align center", "align", "center", "valid center");
    row("align justify", "align", "justify", "");
    row("align capitalised", "align", "Left", "");
    row("align inherit", "align", "inherit", "");

    absent("valign absent", "valign", "");
    row("valign top", "valign", "top", "valid top");
    row("valign bottom", "valign", "bottom", "valid bottom");
    row("valign middle", "valign", "middle", "valid middle");
    row("valign baseline", "valign", "baseline", "valid baseline");
    // BaselineBottom() excludes Baseline(): if both held, the text would read "valid baseline
    // baselinebottom".
    row("valign baseline-lower", "valign", "baseline-lower", "valid baselinebottom");
    row("valign sub", "valign", "sub", "");

    absent("font style absent", "fontstyle", "");
    row("font style normal", "fontstyle", "normal", "valid");
    row("font style italic", "fontstyle", "italic", "valid italic");
    row("font style oblique", "fontstyle", "oblique", "");

    absent("font weight absent", "fontweight", "");
    row("font weight normal", "fontweight", "normal", "valid");
    row("font weight bold", "fontweight", "bold", "valid bold");
    row("font weight numeric", "fontweight", "700", "");
    row("font weight inherit", "fontweight", "inherit", "");

    absent("border style absent", "borderstyle", "");
    // The style word doubles as the row name, so a failure report names the word that was parsed.
    for (const char* style : { "solid", "dashed", "dotted", "double", "double-strong" })
        row(style, "borderstyle", style, "valid");
    row("border style none", "borderstyle", "none", "");
    row("border style capitalised", "borderstyle", "Solid", "");
    row("border style inherit", "borderstyle", "inherit", "");
}

void CssKeywordValuesTest::keywords()
{
    QFETCH(QString, kind);
    QFETCH(bool, absent);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // The text is a local that outlives the call, so its address stays good while the value object
    // inside describe() uses it.
    QCOMPARE(describe(kind, absent ? nullptr : &text), expected);
}

void CssKeywordValuesTest::unknownBreakIsLoggedAndAuto()
{
    const QString text = QStringLiteral("sometimes");
    // Must stand before the constructor, which does the parsing and so emits the warning. The text
    // has to equal the logged message letter for letter; a message announced here but not logged
    // fails the test.
    QTest::ignoreMessage(QtWarningMsg, "Report style: unknow page break value: sometimes");
    const CssBreak value(&text);
    QVERIFY(value.Valid());
    QVERIFY(value.Auto());
    QVERIFY(!value.Always());
}

void CssKeywordValuesTest::previousCodeSurvivesUnknownText()
{
    // The alignment classes clear only validity before they look at the text.
    const QString right = QStringLiteral("right");
    // Serves as the unknown word for all four classes in this test.
    const QString justify = QStringLiteral("justify");
    CssAlign align(&right);
    align.Parse(&justify);
    QVERIFY(!align.Valid());
    // Right() turns false together with Valid(), unlike Middle() and bold below, which go through
    // the same sequence.
    QVERIFY(!align.Right());
    // A failed parse does not block the object: a known word makes it valid again.
    align.Parse(&right);
    QVERIFY(align.Right());

    const QString middle = QStringLiteral("middle");
    CssVAlign valign(&middle);
    valign.Parse(&justify);
    QVERIFY(!valign.Valid());
    // The middle from the first parse still answers after the failed one, so Middle() means
    // something only together with Valid().
    QVERIFY(valign.Middle());

    const QString bold = QStringLiteral("bold");
    CssFontWeigth weight(&bold);
    weight.Parse(&justify);
    QVERIFY(!weight.Valid());
    // Being a plain member, bold also keeps its old value and needs the Valid() check beside it.
    QVERIFY(weight.bold);

    // The other keyword classes start from their empty state.
    const QString none = QStringLiteral("none");
    CssDisplay display(&none);
    display.Parse(&justify);
    QVERIFY(display.Valid());
    // "none" followed by an unknown word gives block, the fallback, and not the earlier none.
    QVERIFY(display.Block());
}

void CssKeywordValuesTest::resetReturnsToEmptyState()
{
    const QString inherit = QStringLiteral("inherit");
    const QString hidden = QStringLiteral("hidden");
    // Starts from "inherit" because that sets both flags, so the check covers clearing each of
    // them.
    CssDisplay display(&inherit);
    display.Reset();
    QVERIFY(!display.Valid() && !display.Inherited() && display.Block());
    CssOverflow overflow(&hidden);
    // Hidden() was true before, so this proves that Reset() restores the default auto and does not
    // merely drop validity.
    overflow.Reset();
    QVERIFY(!overflow.Valid() && overflow.Auto() && !overflow.Hidden());
    const QString center = QStringLiteral("center");
    CssAlign align(&center);
    align.Reset();
    // Alignment has no default among the checked answers; after the reset Center() is simply
    // false.
    QVERIFY(!align.Valid() && !align.Center());
}

void CssKeywordValuesTest::stringValue_data()
{
    QTest::addColumn<bool>("absent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("inherited");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("value");

    QTest::newRow("absent") << true << QString() << false << false << true << QString();
    QTest::newRow("empty text") << false << QString(QLatin1String("")) << true << false << true
                                << QString();
    // The word "inherit" sets the flags but is not stored, so Value() is empty and Empty() holds
    // on a valid object.
    QTest::newRow("inherit") << false << QStringLiteral("inherit") << true << true << true
                             << QString();
    // Quotes and outer blanks survive, so whoever reads the value has to split or trim it.
    QTest::newRow("kept as written")
        << false << QStringLiteral(" \"Page\" counter(page) ") << true << false << false
        << QStringLiteral(" \"Page\" counter(page) ");
}

void CssKeywordValuesTest::stringValue()
{
    QFETCH(bool, absent);
    QFETCH(QString, text);
    QFETCH(QString, value);
    const CssStringValue parsed(absent ? nullptr : &text);
    QTEST(parsed.Valid(), "valid");
    QTEST(parsed.Inherited(), "inherited");
    QTEST(parsed.Empty(), "empty");
    QCOMPARE(parsed.Value(), value);
    // Equal() must agree with Value(), also for the rows without a stored text.
    QVERIFY(parsed.Equal(value));
}

void CssKeywordValuesTest::stringList_data()
{
    QTest::addColumn<bool>("absent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("inherited");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("absent") << true << QString() << false << false << QStringList();
    QTest::newRow("inherit") << false << QStringLiteral("inherit") << true << true << QStringList();
    // Runs of blanks and blanks at either end produce no empty words: "  page   first " gives
    // exactly two entries.
    QTest::newRow("blanks around and between")
        << false << QStringLiteral("  page   first ") << true << false
        << QStringList { QStringLiteral("page"), QStringLiteral("first") };
    // Only the space separates. "a\tb c\nd" is cut once, at the space, into "a\tb" and "c\nd".
    QTest::newRow("tabs stay inside words")
        << false << QStringLiteral("a\tb c\nd") << true << false
        << QStringList { QStringLiteral("a\tb"), QStringLiteral("c\nd") };
}

void CssKeywordValuesTest::stringList()
{
    QFETCH(bool, absent);
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    const CssStringListValue value(absent ? nullptr : &text);
    QTEST(value.Valid(), "valid");
    QTEST(value.Inherited(), "inherited");
    QCOMPARE(value.Values(), words);
    QCOMPARE(int(value.Count()), words.size());
    // IsEmpty() holds for both the absent and the "inherit" row; only the flags tell those apart.
    QCOMPARE(value.IsEmpty(), words.isEmpty());
    for (const QString& word : words)
        QVERIFY(value.Contains(&word));
    // The capital letter matters: one row holds "page", so a match that ignored case would fail
    // there.
    const QString page = QStringLiteral("Page");
    QVERIFY(!value.Contains(&page));
    // A null pointer is a permitted argument and is answered with false, even when the list has
    // words.
    QVERIFY(!value.Contains(nullptr));
}

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included below;
// without it the meta-object code would be missing at link time.
KIVARA_REGISTER_TEST(CssKeywordValuesTest)
#include "tst_csskeywordvalues.moc"
