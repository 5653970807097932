/*
 * Checks the small format language that shortens a path or replaces it with a link symbol when a
 * cell is printed. A format is a list of parts separated by colons, each a keyword or a width, and
 * the data rows pair a format and an input with the expected text. Further tests check the link
 * and symbol flags and that a TextFormat can be given a new format without keeping anything of the
 * old one.
 */
#include "devtools/testregistry.h"
#include "report/tabdati/textformat.h"

#include <QTest>

#include <limits>

using Report::TextFormat;

namespace {

// Has 21 characters, 8 of them in the file name; the expected texts below depend on these lengths.
const QString Path = QStringLiteral("C:/Documenti/test.pdf");

} // namespace

class TextFormatTest : public QObject
{
    Q_OBJECT

private slots:
    void formatsGiveTheirTexts_data();
    void formatsGiveTheirTexts();
    void flagsFollowTheKeywords_data();
    void flagsFollowTheKeywords();
    void settingAFormatAgainForgetsThePrevious();
};

void TextFormatTest::formatsGiveTheirTexts_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");

    const auto add
        = [](const char* name, const QString& format, const QString& input, const QString& output) {
              QTest::newRow(name) << format << input << output;
          };
    add("empty format", QString(), QStringLiteral("C:/test"), QStringLiteral("C:/test"));
    add("link symbol", QStringLiteral(":link:symbol:"), QStringLiteral("C:/test"),
        QStringLiteral(">>"));
    add("6 path", QStringLiteral(":6:"), Path, QStringLiteral("C:/Doc"));
    add("6 short", QStringLiteral(":6:"), QStringLiteral("aaa"), QStringLiteral("aaa"));
    add("6 empty", QStringLiteral(":6:"), QString(), QString());
    add("6 alone", QStringLiteral("6"), Path, QStringLiteral("C:/Doc"));
    add("6 after colons", QStringLiteral("::6"), Path, QStringLiteral("C:/Doc"));
    // A negative width keeps the end of the text instead of its start, here the last seven
    // characters.
    add("-7 path", QStringLiteral(":-7:"), Path, QStringLiteral("est.pdf"));
    add("-7 short", QStringLiteral(":-7:"), QStringLiteral("aaa"), QStringLiteral("aaa"));
    add("-1 path", QStringLiteral(":-1:"), Path, QStringLiteral("f"));
    add("-1 short", QStringLiteral(":-1:"), QStringLiteral("aaa"), QStringLiteral("a"));
    add("0", QStringLiteral(":0:"), Path, Path);
    add("0 alone", QStringLiteral("0"), Path, Path);
    // The dots count towards the width: 6 leaves three characters of the path and three dots. A
    // text that already fits, such as "aaa", gets none.
    add("6 ellipsis path", QStringLiteral(":6:ellipsis:"), Path, QStringLiteral("C:/..."));
    add("6 ellipsis short", QStringLiteral(":6:ellipsis:"), QStringLiteral("aaa"),
        QStringLiteral("aaa"));
    add("6 ellipsis empty", QStringLiteral(":6:ellipsis:"), QString(), QString());
    add("-7 ellipsis path", QStringLiteral(":-7:ellipsis:"), Path, QStringLiteral("....pdf"));
    add("-7 ellipsis short", QStringLiteral(":-7:ellipsis:"), QStringLiteral("aaa"),
        QStringLiteral("aaa"));
    // A width smaller than the dots doesn't cut them, so the result is three characters long
    // although the width is 1.
    add("1 ellipsis path", QStringLiteral(":1:ellipsis:"), Path, QStringLiteral("..."));
    add("1 ellipsis short", QStringLiteral(":1:ellipsis:"), QStringLiteral("aaa"),
        QStringLiteral("..."));
    add("link file 7 ellipsis", QStringLiteral("::link:file:7:ellipsis:"), Path,
        QStringLiteral("test..."));
    add("link file 7 ellipsis short", QStringLiteral("::link:file:7:ellipsis:"),
        QStringLiteral("aaa"), QStringLiteral("aaa"));
    // The link keyword alone sets a flag and leaves the text as it is.
    add("link", QStringLiteral(":link:"), Path, Path);
    add("link file", QStringLiteral(":link:file:"), Path, QStringLiteral("test.pdf"));
    add("link file 4", QStringLiteral(":link:file:4:"), Path, QStringLiteral("test"));
    add("link file -4", QStringLiteral(":link:file:-4:"), Path, QStringLiteral(".pdf"));
    add("file", QStringLiteral(":file:"), Path, QStringLiteral("test.pdf"));
    add("file without folder", QStringLiteral(":file:"), QStringLiteral("test.pdf"),
        QStringLiteral("test.pdf"));
    add("file 3", QStringLiteral(":file:3:"), Path, QStringLiteral("tes"));
    add("file -5", QStringLiteral(":file:-5:"), Path, QStringLiteral("t.pdf"));
    // The input's length decides for a negative width, not the file name's.
    add("file -8 ellipsis", QStringLiteral("file:-8:ellipsis"), Path, QStringLiteral("...t.pdf"));
    // A positive width is measured against the file name, whose 8 characters fit. In the row
    // above, the 21 characters of the input exceed 8, so the name is shortened to the dots and its
    // last five characters.
    add("file 8 ellipsis", QStringLiteral("file:8:ellipsis"), Path, QStringLiteral("test.pdf"));
    add("symbol without link", QStringLiteral("symbol"), Path, Path);
    // The symbol takes the place of the text, so the file keyword has no effect, but a width still
    // clips the symbol, as the next row shows.
    add("link symbol file", QStringLiteral("link:symbol:file"), Path, QStringLiteral(">>"));
    add("link symbol clipped", QStringLiteral("link:symbol:1"), Path, QStringLiteral(">"));
    // Keywords are case-sensitive; unknown parts are skipped and the path stays whole.
    add("keyword in upper case", QStringLiteral("FILE:Link"), Path, Path);
    add("keyword among blanks", QStringLiteral(" file \t: 3 "), Path, QStringLiteral("tes"));
    add("later width wins", QStringLiteral("3:-4"), Path, QStringLiteral(".pdf"));
    // A zero doesn't cancel an earlier width, unlike other numbers, where the last one wins.
    add("0 keeps a width", QStringLiteral("3:0"), Path, QStringLiteral("C:/"));
    add("signed width", QStringLiteral("+3"), Path, QStringLiteral("C:/"));
    add("not a number", QStringLiteral("3x:abc"), Path, Path);
    // A number that doesn't fit in an int is ignored like any other unreadable part, and not
    // clamped.
    add("width beyond the integer range", QStringLiteral("99999999999"), Path, Path);
    add("width below the integer range", QStringLiteral("-99999999999"), Path, Path);
    add("highest integer", QString::number(std::numeric_limits<int>::max()), Path, Path);
    // The lowest integer has no positive counterpart in an int, so code that takes the width's
    // absolute value must handle it; the text is expected whole, with and without dots.
    add("lowest integer", QString::number(std::numeric_limits<int>::min()), Path, Path);
    add("lowest integer with ellipsis",
        QString::number(std::numeric_limits<int>::min()) + QStringLiteral(":ellipsis"), Path, Path);
    // Widths count UTF-16 units. The last character here takes two of them, so -2 keeps it
    // complete.
    add("code units", QStringLiteral("-2"), QString::fromUtf8("a\xf0\x9f\x98\x80"),
        QString::fromUtf8("\xf0\x9f\x98\x80"));
}

void TextFormatTest::formatsGiveTheirTexts()
{
    QFETCH(QString, format);
    QFETCH(QString, input);
    QFETCH(QString, output);
    const TextFormat textFormat(format);
    QCOMPARE(textFormat.Format(input), output);
    // Holds for each row, even for "3x:abc": parts that can't be read don't make a format invalid.
    QVERIFY(textFormat.IsValid());
}

void TextFormatTest::flagsFollowTheKeywords_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("symbol");
    QTest::newRow("empty") << QString() << false << false;
    QTest::newRow("link symbol") << ":link:symbol:" << true << true;
    QTest::newRow("link file width") << "::link:file:7:ellipsis:" << true << false;
    // Flags follow the same case rule as the text: neither keyword is recognised here.
    QTest::newRow("upper case") << "LINK:Symbol" << false << false;
    QTest::newRow("among blanks") << "  link  : symbol" << true << true;
}

void TextFormatTest::flagsFollowTheKeywords()
{
    QFETCH(QString, format);
    QFETCH(bool, link);
    QFETCH(bool, symbol);
    const TextFormat textFormat(format);
    QCOMPARE(textFormat.IsLink(), link);
    QCOMPARE(textFormat.ShowSymbol(), symbol);
}

void TextFormatTest::settingAFormatAgainForgetsThePrevious()
{
    // Starts with both flags, a width and the dots set, so that a leftover would show: "C:/test"
    // has seven characters and would be replaced or shortened.
    TextFormat format(QStringLiteral(":link:symbol:6:ellipsis"));
    QVERIFY(format.SetFormat(QString()));
    QVERIFY(!format.IsLink());
    QVERIFY(!format.ShowSymbol());
    QCOMPARE(format.Format(QStringLiteral("C:/test")), QStringLiteral("C:/test"));

    QVERIFY(format.SetFormat(QStringLiteral("file")));
    // A width of 6 left over from the first format would cut the eight characters of the file
    // name.
    QCOMPARE(format.Format(Path), QStringLiteral("test.pdf"));
    // Reset() must also drop the file keyword, so the full path comes back.
    format.Reset();
    QCOMPARE(format.Format(Path), Path);
}

KIVARA_REGISTER_TEST(TextFormatTest)
#include "tst_textformat.moc"
