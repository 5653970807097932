/*
 * Checks how a TextFormat turns a colon-separated format into the displayed text and into the link
 * and symbol flags. SetFormat or the constructor reads the format; Format then applies it to a
 * text, cutting a path to its file name before shortening it, or putting a symbol in its place.
 * Most methods reuse one object for several formats, so SetFormat has to discard the previous
 * settings.
 */
#include "devtools/testunit/report/reporttab_test.h"

#include "devtools/testregistry.h"
#include "report/tabdati/textformat.h"

#include <QTest>

namespace {

// The directory part and the file name, "test.pdf" with eight characters, let a cut of the whole
// path be told from a cut of the name.
const QString path = QStringLiteral("C:/Documenti/test.pdf");
const QString shortText = QStringLiteral("aaa");
const QString empty = QStringLiteral("");

} // namespace

// Without a format the object is valid and passes text through unchanged.
void TestTextFormat::testConstructor()
{
    Report::TextFormat textFormatter;
    QVERIFY(textFormatter.IsValid());
    QVERIFY(!textFormatter.IsLink());
    QVERIFY(!textFormatter.ShowSymbol());
    QCOMPARE(textFormatter.Format(QStringLiteral("C:/test")), QStringLiteral("C:/test"));
}

// A format given to the constructor works as through SetFormat; the symbol option shows ">>" in
// place of the text.
void TestTextFormat::testConstructorQString()
{
    Report::TextFormat textFormatter(QStringLiteral(":link:symbol:"));
    QVERIFY(textFormatter.IsValid());
    QVERIFY(textFormatter.IsLink());
    QVERIFY(textFormatter.ShowSymbol());
    QCOMPARE(textFormatter.Format(QStringLiteral("C:/test")), QStringLiteral(">>"));
}

// A positive number keeps that many characters from the start, a negative one from the end: 6
// gives "C:/Doc" and -7 gives "est.pdf". A text that is short enough stays whole.
void TestTextFormat::testFormatClip()
{
    Report::TextFormat textFormatter;
    QCOMPARE(textFormatter.Format(path), path);
    textFormatter.SetFormat(QStringLiteral(":6:"));
    QVERIFY(textFormatter.IsValid());
    QVERIFY(!textFormatter.IsLink());
    QVERIFY(!textFormatter.ShowSymbol());
    QCOMPARE(textFormatter.Format(path), QStringLiteral("C:/Doc"));
    QCOMPARE(textFormatter.Format(shortText), QStringLiteral("aaa"));
    QCOMPARE(textFormatter.Format(empty), QStringLiteral(""));
    // Setting the same format a second time must change nothing.
    textFormatter.SetFormat(QStringLiteral(":6:"));
    QVERIFY(textFormatter.IsValid());
    QVERIFY(!textFormatter.IsLink());
    QVERIFY(!textFormatter.ShowSymbol());
    QCOMPARE(textFormatter.Format(path), QStringLiteral("C:/Doc"));
    QCOMPARE(textFormatter.Format(shortText), QStringLiteral("aaa"));
    QCOMPARE(textFormatter.Format(empty), QStringLiteral(""));
    textFormatter.SetFormat(QStringLiteral(":-7:"));
    QVERIFY(textFormatter.IsValid());
    QVERIFY(!textFormatter.IsLink());
    QVERIFY(!textFormatter.ShowSymbol());
    QCOMPARE(textFormatter.Format(path), QStringLiteral("est.pdf"));
    QCOMPARE(textFormatter.Format(shortText), QStringLiteral("aaa"));
    QCOMPARE(textFormatter.Format(empty), QStringLiteral(""));
    textFormatter.SetFormat(QStringLiteral(":-1:"));
    QVERIFY(textFormatter.IsValid());
    QCOMPARE(textFormatter.Format(path), QStringLiteral("f"));
    QCOMPARE(textFormatter.Format(shortText), QStringLiteral("a"));
    QCOMPARE(textFormatter.Format(empty), QStringLiteral(""));
    // A null format lifts the limit of one character set before; a length of 0, with or without
    // colons, means no limit either.
    textFormatter.SetFormat(QString());
    QCOMPARE(textFormatter.Format(path), path);
    textFormatter.SetFormat(QStringLiteral(":0:"));
    QCOMPARE(textFormatter.Format(path), path);
    textFormatter.SetFormat(QStringLiteral("0"));
    QCOMPARE(textFormatter.Format(path), path);
}

// The three dots count towards the length: 6 leaves room for "C:/" and the dots. With a negative
// number the dots come first, so -7 gives "..." followed by ".pdf".
void TestTextFormat::testFormatEllipsis()
{
    Report::TextFormat textFormatter;
    textFormatter.SetFormat(QStringLiteral(":6:ellipsis:"));
    QVERIFY(textFormatter.IsValid());
    QVERIFY(!textFormatter.IsLink());
    QVERIFY(!textFormatter.ShowSymbol());
    QCOMPARE(textFormatter.Format(path), QStringLiteral("C:/..."));
    QCOMPARE(textFormatter.Format(shortText), QStringLiteral("aaa"));
    QCOMPARE(textFormatter.Format(empty), QStringLiteral(""));
    textFormatter.SetFormat(QStringLiteral(":-7:ellipsis:"));
    QVERIFY(textFormatter.IsValid());
    QVERIFY(!textFormatter.IsLink());
    QVERIFY(!textFormatter.ShowSymbol());
    QCOMPARE(textFormatter.Format(path), QStringLiteral("....pdf"));
    QCOMPARE(textFormatter.Format(shortText), QStringLiteral("aaa"));
    QCOMPARE(textFormatter.Format(empty), QStringLiteral(""));
    // A length below three still yields the full three dots, so the result is longer than asked,
    // and even "aaa" is replaced.
    textFormatter.SetFormat(QStringLiteral(":1:ellipsis:"));
    QVERIFY(textFormatter.IsValid());
    QVERIFY(!textFormatter.IsLink());
    QVERIFY(!textFormatter.ShowSymbol());
    QCOMPARE(textFormatter.Format(path), QStringLiteral("..."));
    QCOMPARE(textFormatter.Format(shortText), QStringLiteral("..."));
    QCOMPARE(textFormatter.Format(empty), QStringLiteral(""));
    // The doubled colon at the start is accepted. The file name is taken first, then its eight
    // characters are cut to seven, "test" plus the dots.
    textFormatter.SetFormat(QStringLiteral("::link:file:7:ellipsis:"));
    QVERIFY(textFormatter.IsValid());
    QVERIFY(textFormatter.IsLink());
    QVERIFY(!textFormatter.ShowSymbol());
    QCOMPARE(textFormatter.Format(path), QStringLiteral("test..."));
    QCOMPARE(textFormatter.Format(shortText), QStringLiteral("aaa"));
    QCOMPARE(textFormatter.Format(empty), QStringLiteral(""));
}

// The link option alone sets only the flag and leaves the text as it is; symbol, file and a length
// then change what is shown.
void TestTextFormat::testFormatLink()
{
    Report::TextFormat textFormatter;
    textFormatter.SetFormat(QStringLiteral(":link:"));
    QVERIFY(textFormatter.IsValid());
    QVERIFY(textFormatter.IsLink());
    QVERIFY(!textFormatter.ShowSymbol());
    QCOMPARE(textFormatter.Format(path), path);
    textFormatter.SetFormat(QStringLiteral(":link:symbol:"));
    QVERIFY(textFormatter.IsValid());
    QVERIFY(textFormatter.IsLink());
    QVERIFY(textFormatter.ShowSymbol());
    QCOMPARE(textFormatter.Format(path), QStringLiteral(">>"));
    textFormatter.SetFormat(QStringLiteral(":link:file:"));
    QVERIFY(textFormatter.IsValid());
    QVERIFY(textFormatter.IsLink());
    QVERIFY(!textFormatter.ShowSymbol());
    QCOMPARE(textFormatter.Format(path), QStringLiteral("test.pdf"));
    // The length applies to "test.pdf" and not to the path: 4 keeps "test" and, below, -4 keeps
    // ".pdf".
    textFormatter.SetFormat(QStringLiteral(":link:file:4:"));
    QVERIFY(textFormatter.IsValid());
    QVERIFY(textFormatter.IsLink());
    QVERIFY(!textFormatter.ShowSymbol());
    QCOMPARE(textFormatter.Format(path), QStringLiteral("test"));
    textFormatter.SetFormat(QStringLiteral(":link:file:-4:"));
    QVERIFY(textFormatter.IsValid());
    QVERIFY(textFormatter.IsLink());
    QVERIFY(!textFormatter.ShowSymbol());
    QCOMPARE(textFormatter.Format(path), QStringLiteral(".pdf"));
}

// Taking the file name doesn't depend on the link option, and it must not set the link flag.
void TestTextFormat::testFormatFile()
{
    Report::TextFormat textFormatter;
    const QPair<QString, QString> steps[]
        = { { QStringLiteral(":file:"), QStringLiteral("test.pdf") },
              { QStringLiteral(":file:3:"), QStringLiteral("tes") },
              { QStringLiteral(":file:-5:"), QStringLiteral("t.pdf") } };
    for (const auto& step : steps) {
        textFormatter.SetFormat(step.first);
        QVERIFY(textFormatter.IsValid());
        QVERIFY(!textFormatter.IsLink());
        QVERIFY(!textFormatter.ShowSymbol());
        // Formatting again gives the same text.
        QCOMPARE(textFormatter.Format(path), step.second);
        // Format must not alter the stored settings, or a second call could cut the text again.
        QCOMPARE(textFormatter.Format(path), step.second);
    }
}

// Goes from a link with a symbol to a null format on the same object: both flags must be cleared
// and the text shown again, with the object still valid.
void TestTextFormat::testParseFormat()
{
    Report::TextFormat textFormatter;
    textFormatter.SetFormat(QStringLiteral(":link:symbol:"));
    QVERIFY(textFormatter.IsValid());
    QVERIFY(textFormatter.IsLink());
    QVERIFY(textFormatter.ShowSymbol());
    QCOMPARE(textFormatter.Format(QStringLiteral("C:/test")), QStringLiteral(">>"));
    textFormatter.SetFormat(QString());
    QVERIFY(textFormatter.IsValid());
    QVERIFY(!textFormatter.IsLink());
    QVERIFY(!textFormatter.ShowSymbol());
    QCOMPARE(textFormatter.Format(QStringLiteral("C:/test")), QStringLiteral("C:/test"));
}

KIVARA_REGISTER_SELFTEST(TestTextFormat)
