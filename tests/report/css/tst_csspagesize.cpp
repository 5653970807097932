/*
 * Checks how CssPageSize turns page size text, an enum value or a pair of lengths into a sheet and
 * an orientation. parse() and namedSizes() run once per row of the table filled by the _data slot
 * of the same name, while constructors() builds its objects in place. The checks keep two views
 * apart: PaperSizeF() is the sheet as named or given, and Width(), Height() and SizeF() describe
 * the page once orientation is applied. Measurements are in points, apart from WidthMM() and
 * HeightMM().
 */
#include "devtools/testregistry.h"
#include "report/css/csslength.h"
#include "report/css/csspagesize.h"

#include <QTest>

using namespace Report;

// Qt Test finds the private slots by name and takes the rows for X from X_data, so the two names
// of a pair must change together. Because Q_OBJECT stands in a .cpp here, the moc output has to be
// included at the end of the same file.
class CssPageSizeTest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void namedSizes_data();
    void namedSizes();
    void constructors();
};

namespace {

// A4 in points: 210 mm * 72 / 25.4 = 595.2756 and 297 mm * 72 / 25.4 = 841.8898.
constexpr double kA4Width = 595.2755905511812;
constexpr double kA4Height = 841.8897637795277;

} // namespace

void CssPageSizeTest::parse_data()
{
    // Separates a null text pointer from a pointer to an empty string. Columns must stay in the
    // order in which the row lambda streams its values.
    QTest::addColumn<bool>("isNull");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("size");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("portrait");

    // Sizes travel through the table as int, which Qt Test can store and print without knowing the
    // enum; parse() casts the result the same way.
    const int autoSize = int(CssPageSize::PageSize::Auto);
    const int custom = int(CssPageSize::PageSize::Custom);
    const int a4 = int(CssPageSize::PageSize::A4);
    const int letter = int(CssPageSize::PageSize::Letter);
    const int legal = int(CssPageSize::PageSize::Legal);
    const QSizeF a4Paper(kA4Width, kA4Height);
    const auto row = [](const char* name, bool isNull, const char* text, bool valid, int size,
                         double width, double height, QSizeF paper, bool landscape, bool portrait) {
        QTest::newRow(name) << isNull << QString::fromUtf8(text) << valid << size << width << height
                            << paper << landscape << portrait;
    };
    // Absent text is valid and means Auto, which still measures as A4.
    row("no text", true, "", true, autoSize, kA4Width, kA4Height, a4Paper, false, false);
    row("empty text", false, "", true, autoSize, kA4Width, kA4Height, a4Paper, false, false);
    row("A4", false, "A4", true, a4, kA4Width, kA4Height, a4Paper, false, false);
    row("A4 landscape", false, "A4 landscape", true, a4, kA4Height, kA4Width, a4Paper, true, false);
    row("landscape A4", false, "  landscape   A4 ", true, a4, kA4Height, kA4Width, a4Paper, true,
        false);
    // A later word replaces an earlier one of the same kind, so portrait overrides landscape while
    // A4 stays.
    row("later orientation wins", false, "landscape A4 portrait", true, a4, kA4Width, kA4Height,
        a4Paper, false, true);
    row("letter landscape", false, "letter landscape", true, letter, 792, 612, QSizeF(612, 792),
        true, false);
    row("legal", false, "legal", true, legal, 612, 1008, QSizeF(612, 1008), false, false);
    row("later size wins", false, "legal A4", true, a4, kA4Width, kA4Height, a4Paper, false, false);
    row("millimetres", false, "210mm 297mm", true, custom, kA4Width, kA4Height, a4Paper, false,
        false);
    // The paper keeps the lengths in the order given, even with a keyword between them: 297mm
    // wide, 210mm high. Landscape puts the longer side across, so the page measures 841.89 by
    // 595.28.
    row("lengths landscape", false, "297mm landscape 210mm", true, custom, kA4Height, kA4Width,
        QSizeF(kA4Height, kA4Width), true, false);
    // A lone length leaves the second at 0, so the paper is 300 by 0. Without an orientation the
    // shorter side becomes the width, giving a page 0 wide and 300 high; landscape in the next row
    // turns that into 300 by 0.
    row("one length", false, "300", true, custom, 0, 300, QSizeF(300, 0), false, false);
    row("one length landscape", false, "300pt landscape", true, custom, 300, 0, QSizeF(300, 0),
        true, false);
    row("third length ignored", false, "100 200 300", true, custom, 100, 200, QSizeF(100, 200),
        false, false);
    // A size name after lengths discards them: the size is no longer Custom and the paper is plain
    // A4.
    row("lengths then name", false, "100 200 A4", true, a4, kA4Width, kA4Height, a4Paper, false,
        false);
    // Size names are case-sensitive. A word that is not understood clears Valid() but leaves the
    // Auto measurements usable.
    row("lower-case a4", false, "a4", false, autoSize, kA4Width, kA4Height, a4Paper, false, false);
    // The word that STR_CUSTOM() returns is not accepted as input; Custom is reached only through
    // lengths.
    row("custom", false, "custom", false, autoSize, kA4Width, kA4Height, a4Paper, false, false);
    row("percentage", false, "50%", false, autoSize, kA4Width, kA4Height, a4Paper, false, false);
    row("font-relative", false, "2em", false, autoSize, kA4Width, kA4Height, a4Paper, false, false);
    // A bad word marks the whole value as not valid without ending the scan, so both letter before
    // it and landscape after it take effect.
    row("unknown word keeps the rest", false, "letter x landscape", false, letter, 792, 612,
        QSizeF(612, 792), true, false);
    row("auto landscape", false, "auto landscape", true, autoSize, kA4Height, kA4Width, a4Paper,
        true, false);
    row("auto after a length", false, "100 auto", true, autoSize, kA4Width, kA4Height, a4Paper,
        false, false);
    // A comma does not separate words, so this is one unknown word and neither half counts.
    row("comma", false, "A4,landscape", false, autoSize, kA4Width, kA4Height, a4Paper, false,
        false);
    // 400 nines exceed the largest double, about 1.8e308, so the length is refused. The temporary
    // string behind qPrintable lives until the call returns, by which time the lambda has made its
    // own QString.
    row("hundreds of digits", false, qPrintable(QString(400, QLatin1Char('9')) + "pt"), false,
        autoSize, kA4Width, kA4Height, a4Paper, false, false);
}

void CssPageSizeTest::parse()
{
    QFETCH(bool, isNull);
    QFETCH(QString, text);
    CssPageSize value(isNull ? nullptr : &text);
    QTEST(value.Valid(), "valid");
    QVERIFY(!value.Inherited());
    QTEST(int(value.Size()), "size");
    QTEST(value.Width(), "width");
    QTEST(value.Height(), "height");
    QTEST(value.PaperSizeF(), "paper");
    QTEST(value.Landscape(), "landscape");
    QTEST(value.Portrait(), "portrait");
    QCOMPARE(value.SizeF(), QSizeF(value.Width(), value.Height()));
    QCOMPARE(value.Auto(), value.Size() == CssPageSize::PageSize::Auto);

    // Parsing again starts afresh.
    const QString a5 = QStringLiteral("A5");
    // A landscape flag or Valid() == false left over from the row's text would show up here.
    value.Parse(&a5);
    QVERIFY(value.Valid());
    QVERIFY(!value.Landscape());
    QCOMPARE(value.Size(), CssPageSize::PageSize::A5);
}

void CssPageSizeTest::namedSizes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");

    // ISO sizes are whole millimetres turned into points, for example B5 is 176 by 250 mm and 176
    // * 72 / 25.4 = 498.8976. The American sizes are inches times 72: letter is 8.5 by 11, so 612
    // by 792.
    QTest::newRow("A5") << int(CssPageSize::PageSize::A5) << "A5" << 419.52755905511816
                        << 595.2755905511812;
    QTest::newRow("A4") << int(CssPageSize::PageSize::A4) << "A4" << kA4Width << kA4Height;
    QTest::newRow("A3") << int(CssPageSize::PageSize::A3) << "A3" << 841.8897637795277
                        << 1190.5511811023623;
    QTest::newRow("B5") << int(CssPageSize::PageSize::B5) << "B5" << 498.8976377952756
                        << 708.6614173228347;
    QTest::newRow("B4") << int(CssPageSize::PageSize::B4) << "B4" << 708.6614173228347
                        << 1000.6299212598426;
    QTest::newRow("letter") << int(CssPageSize::PageSize::Letter) << "letter" << 612.0 << 792.0;
    QTest::newRow("legal") << int(CssPageSize::PageSize::Legal) << "legal" << 612.0 << 1008.0;
    QTest::newRow("ledger") << int(CssPageSize::PageSize::Ledger) << "ledger" << 792.0 << 1224.0;
}

void CssPageSizeTest::namedSizes()
{
    QFETCH(int, size);
    QFETCH(QString, keyword);
    const CssPageSize parsed(&keyword);
    QCOMPARE(int(parsed.Size()), size);
    QTEST(parsed.Width(), "width");
    QTEST(parsed.Height(), "height");

    // Setting the size by enum must give the same sheet as parsing its keyword.
    CssPageSize set;
    set.SetSize(CssPageSize::PageSize(size));
    QCOMPARE(set.PaperSizeF(), parsed.PaperSizeF());
    const CssPageSize constructed(CssPageSize::PageSize(size), Qt::Horizontal);
    // The sizes in this table are taller than wide, so Horizontal swaps the two sides.
    QCOMPARE(constructed.SizeF(), parsed.SizeF().transposed());
    QCOMPARE(constructed.WidthMM(), parsed.HeightMM());
}

void CssPageSizeTest::constructors()
{
    const CssPageSize fresh;
    QVERIFY(fresh.Valid());
    QVERIFY(fresh.Auto());
    QCOMPARE(fresh.SizeF(), QSizeF(kA4Width, kA4Height));
    QCOMPARE(fresh.WidthMM(), 210.0);
    QCOMPARE(fresh.HeightMM(), 297.0);

    const CssPageSize portrait(CssPageSize::PageSize::A4, Qt::Vertical);
    QVERIFY(portrait.Portrait());
    QVERIFY(!portrait.Landscape());
    QCOMPARE(portrait.Size(), CssPageSize::PageSize::A4);

    // Custom without lengths has no measurements to use, so the size falls back to Auto; the
    // orientation passed along is kept.
    const CssPageSize custom(CssPageSize::PageSize::Custom, Qt::Horizontal);
    QVERIFY(custom.Auto());
    QVERIFY(custom.Landscape());
    QCOMPARE(custom.SizeF(), QSizeF(kA4Height, kA4Width));

    // A number outside the enum falls back to Auto in the same way.
    const CssPageSize outside(CssPageSize::PageSize(42), Qt::Vertical);
    QVERIFY(outside.Auto());
    QCOMPARE(outside.PaperSizeF(), QSizeF(kA4Width, kA4Height));

    CssPageSize explicitSize;
    explicitSize.SetSize(100, 50);
    QCOMPARE(explicitSize.Size(), CssPageSize::PageSize::Custom);
    // With no orientation set, the shorter side is the width: 100 by 50 reads as 50 by 100 until
    // Horizontal is asked for.
    QCOMPARE(explicitSize.SizeF(), QSizeF(50, 100));
    explicitSize.SetOrientation(Qt::Horizontal);
    QCOMPARE(explicitSize.SizeF(), QSizeF(100, 50));
    explicitSize.Reset();
    QVERIFY(explicitSize.Auto());
    // After a reset neither flag is set: "no orientation" is a third state beside landscape and
    // portrait.
    QVERIFY(!explicitSize.Landscape() && !explicitSize.Portrait());

    QCOMPARE(CssPageSize::STR_CUSTOM(), QStringLiteral("custom"));
    QCOMPARE(CssPageSize::STR_LANSCAPE(), QStringLiteral("landscape"));
}

KIVARA_REGISTER_TEST(CssPageSizeTest)

#include "tst_csspagesize.moc"
