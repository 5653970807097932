/*
 * Checks the PDF drawing device by drawing with it and reading the outcome back, either from
 * libHaru's page state or as operators in the uncompressed bytes of the saved file. The tests
 * build on a fixture that ties one libHaru document to one device with a page of 300 by 400
 * points; its Content() finalizes and saves, so drawing has to come first. Device coordinates grow
 * downwards and PDF ones upwards, so expected y values are negated and count from an origin moved
 * to the page's top-left corner. Three tests do the same work on a second document through
 * libHaru's own calls and demand identical output. libHaru's errors surface as PdfException.
 */
#include "base/files/ifileprovider.h"
#include "devtools/testregistry.h"
#include "report/devices/pdfdevice.h"
#include "report/devices/pdfexception.h"
#include "report/devices/pdffont.h"
#include "report/devices/pdfimage.h"
#include "tests/report/devices/pdftestsupport.h"

#include <hpdf_gstate.h>
#include <hpdf_pages.h>

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>

#include <cstring>
#include <map>
#include <memory>

using namespace Report;

namespace {

// Serves images from memory; unknown paths are refused.
class MemoryProvider : public IFileProvider
{
public:
    // Adding a path again replaces its buffer, which destroys the earlier one along with any
    // pointer GetDevice() gave out for it.
    void add(const QString& path, const QByteArray& data)
    {
        auto buffer = std::make_unique<QBuffer>();
        buffer->setData(data);
        buffers[path] = std::move(buffer);
    }
    // The map keeps ownership, so whoever gets the pointer must not delete it. The buffer is
    // handed out unopened, and null stands for an unknown path.
    QIODevice* GetDevice(const QString& path) override
    {
        auto found = buffers.find(path);
        return found == buffers.end() ? nullptr : found->second.get();
    }

private:
    std::map<QString, std::unique_ptr<QBuffer>> buffers;
};

// The QBuffer writes straight into the byte array, so the data is complete as soon as save()
// returns, with nothing left to flush.
QByteArray pngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// Numbers as libHaru writes them, compared with a tolerance.
bool hasOperator(const QString& content, const QString& op, const QList<double>& expected)
{
    // Matches a line that consists of numbers and the operator and nothing else. The anchors
    // matter for short names: asking for "m" must not find "1 0 0 1 5 -7 cm".
    const QRegularExpression line(
        QStringLiteral("^((?:-?[0-9.]+ )+)") + QRegularExpression::escape(op) + "$",
        QRegularExpression::MultilineOption);
    auto it = line.globalMatch(content);
    while (it.hasNext()) {
        const QStringList numbers = it.next().captured(1).split(' ', Qt::SkipEmptyParts);
        // An operator usually occurs many times in a file, so a line with other operands is passed
        // over and the search goes on to the next one.
        if (numbers.size() != expected.size())
            continue;
        bool same = true;
        // The tolerance is absolute. Numbers reach the file through single precision and with
        // limited decimals, so exact equality with a double would fail.
        for (int i = 0; i < numbers.size(); ++i)
            same = same && qAbs(numbers[i].toDouble() - expected[i]) < 0.001;
        if (same)
            return true;
    }
    return false;
}

struct DeviceFixture
{
    DeviceFixture()
        : device(document.doc)
    {
        // Without external fonts the tests rest on the fonts built into libHaru. Those that need a
        // TrueType face switch this on again and name a folder of their own.
        device.SetEnableExternalFonts(false);
        device.AddPage(QSizeF(300, 400));
    }

    // The uncompressed content of the saved file.
    QString Content()
    {
        // Finalizing comes before saving. Save() gives no bytes on failure, and a search for an
        // expected operator then fails.
        device.Finalize();
        const QByteArray bytes = document.Save();
        // Whole, past the NUL bytes of embedded fonts and images.
        return QString::fromLatin1(bytes.constData(), bytes.size());
    }

    // Must stay declared before the device: members are constructed in this order, and the device
    // is given document.doc. Destruction runs the other way round, so the device goes while the
    // document still exists.
    PdfTest::Document document;
    PdfDevice device;
};

} // namespace

class PdfDeviceTest : public QObject
{
    Q_OBJECT

private slots:
    void textIsPlacedOnItsBaseline();
    void pageResizedAfterItsOriginMovedKeepsItsTopLeft();
    void emulatedBoldIsWiderAndStroked();
    void emulatedItalicIsSlantedInPlace();
    void textExtendCountsCharacters();
    void mixedScriptsPrintEachRunInItsFont();
    void linesFillsAndTransformationsAreMapped();
    void transparentFillsDrawNothing();
    void imagesComeOnlyFromTheProvider();
    void bookmarksAndLinks();
    void valuesOutsideTheLibraryLimitsFailTheFile_data();
    void valuesOutsideTheLibraryLimitsFailTheFile();
    void valuesThatAreNoNumberKeepTheFile();
    void deepNestingWarnsBeforeTheLimit();
    void savesAndMovesAreWrittenAtTheCall();
    void movesAreWrittenAndAppliedAsTheLibraryDoes();
    void savesAndRestoresKeepTheStatesAsTheLibraryDoes();
    void textsColoursAndFontsAreWrittenAsTheLibraryDoes();
    void imagesFromAFileTakeTheirFormatFromTheSuffix();
    void pendingErrorStopsDrawing();
};

void PdfDeviceTest::textIsPlacedOnItsBaseline()
{
    DeviceFixture fixture;
    // Helvetica's ascent is 718: this size puts the baseline 8 points down.
    const IBaseFont* font = fixture.device.GetFont(QString(), 8000.0 / 718, false, false);
    QVERIFY(font);
    QVERIFY(qAbs(fixture.device.GetTextBaseLine(font) - 8) < 1e-9);
    fixture.device.DrawText(
        QStringLiteral("Total"), QRectF(10, 20, 50, 12), font, Qt::black, false);
    const QString content = fixture.Content();
    // The origin moves to the top-left corner, then the text sits at (10, -28).
    QVERIFY(hasOperator(content, QStringLiteral("cm"), { 1, 0, 0, 1, 0, 400 }));
    // The rectangle's top at 20 plus the baseline's 8 points gives 28 downwards, written as -28.
    // The rectangle's height of 12 plays no part in it.
    QVERIFY(hasOperator(content, QStringLiteral("Td"), { 10, -28 }));
    QVERIFY(content.contains(QLatin1String("(Total) Tj")));
    const QSizeF measured = fixture.device.GetTextMeasure(font, QStringLiteral("Total"));
    QVERIFY(measured.width() > 0);
    QCOMPARE(measured.height(), 8000.0 / 718);
    // The font box is in thousandths of the font size. Its bottom lies below the baseline and is
    // negative there, so it takes away from the top instead of adding to it.
    const HPDF_Box box = HPDF_Font_GetBBox(HPDF_Font(font->GetHandle()));
    QCOMPARE(fixture.device.GetTextLeading(font),
        font->GetSize() + font->GetSize() * (box.top + box.bottom) / 1000);
}

// The origin sits at the top-left corner of the page whatever happened
// before the size was set: drawn at (0, 0) means at the page's top.
void PdfDeviceTest::pageResizedAfterItsOriginMovedKeepsItsTopLeft()
{
    DeviceFixture fixture;
    PdfDevice& device = fixture.device;
    // Drawing comes before the resize on purpose: the origin then already sits at the height of
    // the old page, 400.
    device.DrawLine(Qt::black, 1, IBaseDevice::SolidLine, QPointF(0, 0), QPointF(1, 1));
    device.SetPageSize(QSizeF(300, 600));
    HPDF_Page page = device.GetCurrentPage();
    QCOMPARE(HPDF_Page_GetHeight(page), HPDF_REAL(600));
    // The origin has to follow the new height. Left at 400, a drawing at (0, 0) would land 200
    // points below the top of the page.
    QCOMPARE(HPDF_Page_GetTransMatrix(page).y, HPDF_REAL(600));
    // Setting the same size again must not add the correction of 200 a second time, which would
    // put the origin at 800.
    device.SetPageSize(QSizeF(300, 600));
    QCOMPARE(HPDF_Page_GetTransMatrix(page).y, HPDF_REAL(600));
}

void PdfDeviceTest::emulatedBoldIsWiderAndStroked()
{
    QTemporaryDir fonts;
    // The folder holds just the regular face, so a bold font of this family can only be had by
    // emulation.
    QVERIFY(PdfTest::copyFont(PdfTest::dejaVuFolder() + "/DejaVuSans.ttf", fonts.path(), "a.ttf"));
    DeviceFixture fixture;
    fixture.device.SetEnableExternalFonts(true);
    fixture.device.SetApplicationFontFolder(fonts.path());
    const QString family = QStringLiteral("DejaVu Sans");
    const IBaseFont* regular = fixture.device.GetFont(family, 10, false, false);
    const IBaseFont* bold = fixture.device.GetFont(family, 10, true, false);
    QVERIFY(regular && bold && regular != bold);
    // Bold was asked for, but the face behind the font is not bold; this is what shows that the
    // following checks concern the emulation.
    QVERIFY(!static_cast<const PdfFont*>(bold)->IsRawFontBold());
    const QString text = QStringLiteral("Balance");
    // Emulation widens every character by 0.18 at size 10, so the seven letters of "Balance"
    // measure 7 * 0.18 = 1.26 points more than in the regular font.
    QVERIFY(qAbs(fixture.device.GetTextMeasure(bold, text).width()
                - fixture.device.GetTextMeasure(regular, text).width() - 0.18 * text.size())
        < 1e-4);
    fixture.device.DrawText(text, QRectF(0, 0, 100, 12), bold, Qt::black, false);
    // The rendering mode stays in the page state until it is changed, so a regular text after the
    // bold one shows whether the stroke is switched off again.
    fixture.device.DrawText(
        QStringLiteral("plain"), QRectF(0, 20, 100, 12), regular, Qt::black, false);
    const QString content = fixture.Content();
    // Mode 2 fills the glyphs and strokes their outlines. The line width gives the stroke its
    // thickness, and the character spacing of 0.18 makes the drawn text as wide as the measured
    // one.
    QVERIFY(content.contains(QLatin1String("2 Tr")));
    QVERIFY(hasOperator(content, QStringLiteral("w"), { 0.31371 }));
    QVERIFY(hasOperator(content, QStringLiteral("Tc"), { 0.18 }));
    // The stroke ends with the bold text.
    QVERIFY(content.indexOf(QLatin1String("0 Tr")) > content.indexOf(QLatin1String("2 Tr")));
}

void PdfDeviceTest::emulatedItalicIsSlantedInPlace()
{
    DeviceFixture fixture;
    fixture.device.SetEnableExternalFonts(true);
    QTemporaryDir fonts;
    QVERIFY(PdfTest::copyFont(PdfTest::dejaVuFolder() + "/DejaVuSans.ttf", fonts.path(), "a.ttf"));
    fixture.device.SetApplicationFontFolder(fonts.path());
    const IBaseFont* italic
        = fixture.device.GetFont(QStringLiteral("DejaVu Sans"), 10, false, true);
    QVERIFY(italic);
    const double baseline = fixture.device.GetTextBaseLine(italic);
    fixture.device.DrawText(
        QStringLiteral("note"), QRectF(10, 20, 50, 12), italic, Qt::black, false);
    // The third number of the matrix slants: a point 3 units above the baseline moves 1 to the
    // right. The last two are the place an upright text would have, so the slant turns about the
    // start of the baseline and shifts nothing there.
    QVERIFY(hasOperator(
        fixture.Content(), QStringLiteral("Tm"), { 1, 0, 0.3333, 1, 10, -(20 + baseline) }));
}

void PdfDeviceTest::textExtendCountsCharacters()
{
    DeviceFixture fixture;
    const IBaseFont* font = fixture.device.GetFont(QStringLiteral("Courier"), 10, false, false);
    const QString text = QStringLiteral("abcdefghij");
    // Courier: every character is 6 points wide at 10 points.
    QCOMPARE(fixture.device.GetTextMeasure(font, text).width(), 60.0);
    // 25 / 6 = 4.17, so four whole characters fit.
    QCOMPARE(fixture.device.GetTextExtend(font, text, 25), 4);
    // When not even one character fits, the whole length comes back and not 0. Callers cannot take
    // a full count as proof that the text fits.
    QCOMPARE(fixture.device.GetTextExtend(font, text, 1), text.size());
    QCOMPARE(fixture.device.GetTextExtend(font, text, 1000), text.size());
    // Characters are counted, not bytes: 13 / 6 = 2.17 gives 2, although these four letters take
    // eight bytes in UTF-8.
    QCOMPARE(fixture.device.GetTextExtend(font, QStringLiteral("\u00e9\u00e9\u00e9\u00e9"), 13), 2);
    // A text ends at its first NUL, for measuring as for drawing.
    const QString stopped = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
    // The two characters before the NUL make 2 * 6 = 12 points, and fitting likewise stops at 2
    // even though 50 points would hold more.
    QCOMPARE(fixture.device.GetTextMeasure(font, stopped).width(), 12.0);
    QCOMPARE(fixture.device.GetTextExtend(font, stopped, 50), 2);
    // A text gets the whole width it measured, whatever the rounding.
    const IBaseFont* helvetica = fixture.device.GetFont(QString(), 9, false, false);
    // Adding up the same character widths in two places can differ in the last bits. Without some
    // tolerance in the fitting, a cell made exactly as wide as its text could lose the last
    // character.
    for (int i = 0; i < 200; ++i) {
        const QString cell = QStringLiteral("cell %1 %2").arg(i).arg(i % 7);
        QCOMPARE(fixture.device.GetTextExtend(
                     helvetica, cell, fixture.device.GetTextMeasure(helvetica, cell).width()),
            cell.size());
    }
}

void PdfDeviceTest::mixedScriptsPrintEachRunInItsFont()
{
    DeviceFixture fixture;
    const IBaseFont* font = fixture.device.GetFont(QString(), 10, false, false);
    QVERIFY(font);
    const QString greek = QStringLiteral("\u03a9mega ");
    // No set holds Greek and Hebrew together.
    const QString hebrew = QStringLiteral("\u05d0uk");
    const QString mixed = greek + hebrew;
    // The width of each character is that of the face that prints it.
    const double parts = fixture.device.GetTextMeasure(font, greek).width()
        + fixture.device.GetTextMeasure(font, hebrew).width();
    QVERIFY(qAbs(fixture.device.GetTextMeasure(font, mixed).width() - parts) < 1e-6);
    const double latin = fixture.device.GetTextMeasure(font, QStringLiteral("mega uk")).width();
    // A coarse upper bound: the mixed text has nine characters against seven in the Latin one, so
    // it reaches twice the width only if a much wider face prints it.
    QVERIFY(fixture.device.GetTextMeasure(font, mixed).width() < latin * 2);
    // Fitting counts on across the runs.
    const double greekWidth = fixture.device.GetTextMeasure(font, greek).width();
    // The small surplus keeps rounding from dropping the last character of the first run. The
    // result is 6, the five letters and the space.
    QCOMPARE(fixture.device.GetTextExtend(font, mixed, greekWidth + 0.01), greek.size());
    QCOMPARE(fixture.device.GetTextExtend(font, mixed, parts + 1), mixed.size());
    const int partly = fixture.device.GetTextExtend(font, mixed,
        greekWidth + fixture.device.GetTextMeasure(font, QStringLiteral("\u05d0")).width() + 0.01);
    // The six characters of the first run plus one of the second: the width used up by the first
    // run has to be carried over, and the count continues from it.
    QCOMPARE(partly, greek.size() + 1);
    // A tab is as wide as a space and drawn as one.
    QCOMPARE(fixture.device.GetTextMeasure(font, QStringLiteral("a\tb")).width(),
        fixture.device.GetTextMeasure(font, QStringLiteral("a b")).width());
    fixture.device.DrawText(mixed, QRectF(10, 20, 200, 12), font, Qt::black, false);
    fixture.device.DrawText(
        QStringLiteral("tab\tstop"), QRectF(10, 60, 200, 12), font, Qt::black, false);
    const QString content = fixture.Content();
    QVERIFY(content.contains(QLatin1String("(tab stop) Tj")));
    QVERIFY(!content.contains(QLatin1String("GBK-EUC-H")));
    // libHaru writes the bytes above 0x7e as octal escapes.
    QVERIFY(content.contains(QLatin1String("(\\331mega ) Tj")));
    QVERIFY(content.contains(QLatin1String("(\\340uk) Tj")));
    // The second run starts where the first ends.
    QVERIFY(hasOperator(content, QStringLiteral("Td"),
        { 10 + greekWidth, -20 - fixture.device.GetTextBaseLine(font) }));

    // A text that one set holds whole is drawn whole in that set's face.
    DeviceFixture japanese;
    const IBaseFont* plain = japanese.device.GetFont(QString(), 10, false, false);
    japanese.device.DrawText(QStringLiteral("\u0396\u03b5\u03c5\u03c2 \u0418\u0432\u0430\u043d"),
        QRectF(10, 20, 200, 12), plain, Qt::black, false);
    const QString drawn = japanese.Content();
    QVERIFY(drawn.contains(QLatin1String("EUC-H")));
    // Greek and Cyrillic letters stand side by side here, and the single show operator proves that
    // the text was not split into a run for each script.
    QCOMPARE(drawn.count(QLatin1String(" Tj")), 1);
}

void PdfDeviceTest::linesFillsAndTransformationsAreMapped()
{
    DeviceFixture fixture;
    PdfDevice& device = fixture.device;
    // The save is written before the move, so that the restore further down takes back the move
    // and the clip together.
    device.SaveTransformation();
    device.ConcatTransformation(QTransform::fromTranslate(5, 7));
    device.DrawLine(QColor(255, 0, 0), 2, IBaseDevice::DashedLine, QPointF(0, 1), QPointF(10, 1));
    device.DrawLine(QColor(0, 0, 255), 1, IBaseDevice::DottedLine, QPointF(0, 2), QPointF(10, 2));
    device.DrawFill(QColor(0, 255, 0, 128), QRectF(1, 2, 3, 4));
    device.DrawEllipse(Qt::blue, QRectF(0, 0, 20, 10));
    device.SetClip(QRectF(0, 0, 50, 60));
    device.RestoreTrasformation();
    const QString content = fixture.Content();
    // Moves go into the page's matrix and not into the coordinates: 7 points down becomes -7, and
    // the line at y = 1 below is still written at -1 and not at -8.
    QVERIFY(hasOperator(content, QStringLiteral("cm"), { 1, 0, 0, 1, 5, -7 }));
    QVERIFY(hasOperator(content, QStringLiteral("RG"), { 1, 0, 0 }));
    // A dash length of 3 belongs to the dashed line and one of 1 to the dotted line.
    QVERIFY(content.contains(QLatin1String("[3 ] 0 d")));
    QVERIFY(content.contains(QLatin1String("[1 ] 0 d")));
    QVERIFY(hasOperator(content, QStringLiteral("m"), { 0, -1 }));
    QVERIFY(hasOperator(content, QStringLiteral("l"), { 10, -1 }));
    // A half-transparent fill draws opaque, in the rectangle below y = -2.
    QVERIFY(hasOperator(content, QStringLiteral("rg"), { 0, 1, 0 }));
    // A PDF rectangle starts at its lower edge: y is -(2 + 4) = -6, with the height staying
    // positive. The clip below follows the same rule, -(0 + 60) = -60.
    QVERIFY(hasOperator(content, QStringLiteral("re"), { 1, -6, 3, 4 }));
    QVERIFY(hasOperator(content, QStringLiteral("re"), { 0, -60, 50, 60 }));
    QVERIFY(content.contains(QLatin1String("W")));
}

void PdfDeviceTest::transparentFillsDrawNothing()
{
    DeviceFixture fixture;
    fixture.device.DrawFill(QColor(0, 0, 0, 0), QRectF(1, 2, 3, 4));
    // A default QColor is invalid, yet it reports full alpha, so a test for alpha 0 alone would
    // let it through as black.
    fixture.device.DrawFill(QColor(), QRectF(1, 2, 3, 4));
    fixture.device.DrawEllipse(QColor(10, 10, 10, 0), QRectF(1, 2, 3, 4));
    const QString content = fixture.Content();
    QVERIFY(!content.contains(QLatin1String(" re")));
    // An ellipse is made of Bézier curves, whose operator is "c", so looking for rectangles alone
    // would not notice one.
    QVERIFY(!content.contains(QLatin1String(" c\n")));
}

void PdfDeviceTest::imagesComeOnlyFromTheProvider()
{
    DeviceFixture fixture;
    MemoryProvider provider;
    provider.add(QStringLiteral("logo.png"), pngOf(40, 30));
    // The eight bytes of the PNG signature are right and the ten after them are not, so the file
    // passes for a PNG until it is decoded.
    provider.add(QStringLiteral("broken.png"), QByteArray("\x89PNG\r\n\x1a\nnot really", 18));
    provider.add(QStringLiteral("broken.jpg"), QByteArray("\xff\xd8\xff\xe0garbage", 11));
    fixture.device.SetFileProvider(&provider);

    const IBaseImage* logo = fixture.device.GetImage(QStringLiteral("logo.png"));
    QVERIFY(logo->Exist() && logo->Valid());
    QCOMPARE(logo->GetSize(), QSizeF(40, 30));
    // Asking again gives the same object. The same holds for a refused path further down, so a
    // missing image is not looked up as a new one each time.
    QCOMPARE(fixture.device.GetImage(QStringLiteral("logo.png")), logo);
    for (const char* path : { "broken.png", "broken.jpg" }) {
        const IBaseImage* broken = fixture.device.GetImage(QLatin1String(path));
        QVERIFY(broken->Exist());
        QVERIFY(!broken->Valid());
        // A failed decoding must leave no error in the document, because a pending libHaru error
        // stops the drawing that follows.
        QCOMPARE(HPDF_GetError(fixture.document.doc), HPDF_STATUS(HPDF_OK));
    }
    // Not even an existing file is read past the provider.
    const QString file = QStringLiteral(KIVARA_SOURCE_DIR "/resources/kivara.qrc");
    const IBaseImage* missing = fixture.device.GetImage(file);
    // The file is there on disk, but the provider returned null for its path, and that alone
    // decides. An unusable image still reports a size, 18 by 20, so a layout can reserve room for
    // it.
    QVERIFY(!missing->Exist());
    QCOMPARE(missing->GetSize(), QSizeF(18, 20));
    QCOMPARE(fixture.device.GetImage(file), missing);

    fixture.device.DrawImage(logo, QRectF(10, 10, 40, 30), false, false);
    fixture.device.DrawImage(fixture.device.GetImage(QStringLiteral("broken.png")),
        QRectF(10, 50, 40, 30), false, false);
    fixture.device.DrawImage(missing, QRectF(10, 90, 40, 30), false, false);
    const QString content = fixture.Content();
    // An image fills the unit square, so the matrix carries its size, 40 by 30, and its lower left
    // corner at -(10 + 30) = -40.
    QVERIFY(hasOperator(content, QStringLiteral("cm"), { 40, 0, 0, 30, 10, -40 }));
    QVERIFY(content.contains(QLatin1String("(Image not valid: 'broken.png') Tj")));
    // libHaru writes a slash in a string as an octal escape.
    QString escaped = file;
    escaped.replace(QLatin1Char('/'), QLatin1String("\\057"));
    QVERIFY(content.contains(QStringLiteral("(Image not found: '%1') Tj").arg(escaped)));
}

void PdfDeviceTest::bookmarksAndLinks()
{
    DeviceFixture fixture;
    PdfDevice& device = fixture.device;
    device.ConcatTransformation(QTransform::fromTranslate(0, 100));
    device.CreateBookmark(QStringLiteral("here"), QPointF(0, 10));
    HPDF_Destination first = device.GetBookmark(QStringLiteral("here"));
    QVERIFY(first);
    // The first bookmark of a name wins. The second call changes nothing, so links keep pointing
    // to the earlier place.
    device.CreateBookmark(QStringLiteral("here"), QPointF(0, 200));
    QCOMPARE(device.GetBookmark(QStringLiteral("here")), first);
    QVERIFY(!device.GetBookmark(QStringLiteral("never")));
    device.CreateLink(QStringLiteral("here"), QRectF(10, 20, 30, 10));
    device.CreateLink(QStringLiteral("never"), QRectF(10, 40, 30, 10));
    device.CreateUrlLink(QStringLiteral("https://example.org/a"), QRectF(10, 60, 30, 10));
    const QString content = fixture.Content();
    // The page is 400 high; 100 + 10 points down is 290, shown from 320.
    QVERIFY(content.contains(QRegularExpression(QStringLiteral("/FitH 320"))));
    // Three links were asked for. The one to a bookmark that was never made writes no annotation,
    // which leaves the inner link and the URL.
    QCOMPARE(content.count(QLatin1String("/Subtype /Link")), 2);
    QVERIFY(content.contains(QLatin1String("/URI (https:\\057\\057example.org\\057a)")));
    QVERIFY(content.contains(QRegularExpression(QStringLiteral("/Border \\[ 0 0 0 \\]"))));
    // Annotations are in page coordinates, outside the moved origin: the top edge is at 400 - 100
    // - 20 = 280, the bottom 10 lower at 270, and x runs from 10 to 10 + 30 = 40.
    QVERIFY(content.contains(QRegularExpression(QStringLiteral("/Rect \\[ 10 270 40 280 \\]"))));
}

void PdfDeviceTest::valuesOutsideTheLibraryLimitsFailTheFile_data()
{
    // A step is a word and one or two numbers, taken apart by the test. "warned" tells whether the
    // device logs a warning of its own before libHaru reports the error.
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<int>("error");
    QTest::newRow("negative page width") << "page -10 400" << true << HPDF_PAGE_INVALID_SIZE;
    QTest::newRow("page above the limit") << "page 300 20000" << false << HPDF_PAGE_INVALID_SIZE;
    QTest::newRow("page side 0") << "page 0 400" << false << HPDF_PAGE_INVALID_SIZE;
    QTest::newRow("infinite page width") << "page inf 400" << false << HPDF_PAGE_INVALID_SIZE;
    // libHaru accepts page sides from 3 to 14400 points, so 2 is refused just as 0 and 20000 are.
    QTest::newRow("page size set too small") << "size 2 400" << false << HPDF_PAGE_INVALID_SIZE;
    QTest::newRow("negative page size set") << "size -10 400" << true << HPDF_PAGE_INVALID_SIZE;
    QTest::newRow("infinite page height set") << "size 300 inf" << false << HPDF_PAGE_INVALID_SIZE;
    QTest::newRow("text of size 0") << "draw 0" << false << HPDF_PAGE_INVALID_FONT_SIZE;
    QTest::newRow("text above the largest size")
        << "draw 5000" << false << HPDF_PAGE_INVALID_FONT_SIZE;
    QTest::newRow("measuring size 0") << "measure 0" << false << HPDF_PAGE_INVALID_FONT_SIZE;
    QTest::newRow("fitting a negative size") << "extend -4" << false << HPDF_PAGE_INVALID_FONT_SIZE;
    QTest::newRow("line of negative width") << "line -3" << false << HPDF_PAGE_OUT_OF_RANGE;
}

// libHaru's own checks apply: the error leaves the device and fails the file.
void PdfDeviceTest::valuesOutsideTheLibraryLimitsFailTheFile()
{
    QFETCH(QString, step);
    QFETCH(bool, warned);
    QFETCH(int, error);
    DeviceFixture fixture;
    PdfDevice& device = fixture.device;
    const QStringList parts = step.split(QLatin1Char(' '));
    const double a = parts.at(1).toDouble();
    const double b = parts.size() > 2 ? parts.at(2).toDouble() : 0;
    // The first number serves as the font size for every step, also where it is a page width.
    // Getting a font of an impossible size does not throw; the error comes when the font is used,
    // inside the try block.
    const IBaseFont* font = device.GetFont(QString(), a, false, false);
    if (warned)
        QTest::ignoreMessage(QtWarningMsg, "Report layout: invalid page size");
    // An announced message that does not arrive makes the test fail, so these lines also check
    // that the warnings are given.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^LibHaru: ")));
    try {
        if (parts.first() == QLatin1String("page"))
            device.AddPage(QSizeF(a, b));
        else if (parts.first() == QLatin1String("size"))
            device.SetPageSize(QSizeF(a, b));
        else if (parts.first() == QLatin1String("draw"))
            device.DrawText(QStringLiteral("text"), QRectF(0, 0, 10, 10), font, Qt::black, false);
        else if (parts.first() == QLatin1String("measure"))
            device.GetTextMeasure(font, QStringLiteral("text"));
        else if (parts.first() == QLatin1String("line"))
            device.DrawLine(Qt::black, a, IBaseDevice::SolidLine, QPointF(0, 0), QPointF(1, 1));
        else
            device.GetTextExtend(font, QStringLiteral("text"), 5);
        // Reached only when nothing was thrown. QFAIL records the failure and returns from the
        // function, so it does not end up in the handler below.
        QFAIL("no error");
    } catch (const PdfException& e) {
        QCOMPARE(int(e.errorNumber), error);
    }
    // Catching the exception does not clear the error. It stays in the document, which is how the
    // file as a whole fails.
    QCOMPARE(int(HPDF_GetError(fixture.document.doc)), error);
}

// Values that are no number pass libHaru's checks and would be written into
// the file as such: they are kept from it.
void PdfDeviceTest::valuesThatAreNoNumberKeepTheFile()
{
    DeviceFixture fixture;
    PdfDevice& device = fixture.device;
    QTest::ignoreMessage(QtWarningMsg, "Report layout: invalid page size");
    QVERIFY(device.AddPage(QSizeF(qQNaN(), 500)));
    HPDF_Page page = device.GetCurrentPage();
    // The side that is no number gets a default, which is above 500 in width and above 800 in
    // height, while the usable side is kept as it was given.
    QVERIFY(HPDF_Page_GetWidth(page) > 500);
    QCOMPARE(HPDF_Page_GetHeight(page), HPDF_REAL(500));
    QTest::ignoreMessage(QtWarningMsg, "Report layout: invalid page size");
    device.SetPageSize(QSizeF(400, qQNaN()));
    QCOMPARE(HPDF_Page_GetWidth(page), HPDF_REAL(400));
    QVERIFY(HPDF_Page_GetHeight(page) > 800);
    // A font whose size is no number can still be had, but texts in it are neither drawn nor given
    // a width.
    const IBaseFont* noSize = device.GetFont(QString(), qQNaN(), false, false);
    device.DrawText(QStringLiteral("nothing"), QRectF(0, 0, 10, 10), noSize, Qt::black, false);
    QCOMPARE(device.GetTextMeasure(noSize, QStringLiteral("nothing")), QSizeF(0, 0));
    device.DrawLine(Qt::black, qQNaN(), IBaseDevice::SolidLine, QPointF(0, 0), QPointF(1, 1));
    device.DrawLine(Qt::black, 1, IBaseDevice::SolidLine, QPointF(qInf(), 0), QPointF(1, 1));
    // A width libHaru takes goes as it is, however wide.
    device.DrawLine(Qt::black, 500, IBaseDevice::SolidLine, QPointF(2, 3), QPointF(4, 5));
    device.DrawFill(Qt::black, QRectF(qQNaN(), 0, 1, 1));
    QCOMPARE(HPDF_GetError(fixture.document.doc), HPDF_STATUS(HPDF_OK));
    const QString content = fixture.Content();
    QVERIFY(hasOperator(content, QStringLiteral("w"), { 500 }));
    // Of the three lines, the one with the NaN width and the one starting at infinity are left
    // out. The remaining one writes one "m" and one "l", hence 2.
    QCOMPARE(content.count(QRegularExpression(
                 QStringLiteral("^[0-9. -]+ [ml]$"), QRegularExpression::MultilineOption)),
        2);
    QVERIFY(!content.contains(QLatin1String("(nothing)")));
    QVERIFY(!content.contains(QLatin1String("nan")));
}

void PdfDeviceTest::deepNestingWarnsBeforeTheLimit()
{
    DeviceFixture fixture;
    PdfDevice& device = fixture.device;
    // Saves count at the call, whether anything is drawn inside them or not.
    for (int i = 0; i < 27; ++i)
        device.SaveTransformation();
    // The depth starts at 1 on a fresh page, so 27 saves reach 28, the most that libHaru allows.
    QCOMPARE(HPDF_Page_GetGStateDepth(device.GetCurrentPage()), HPDF_UINT(28));
    QTest::ignoreMessage(QtWarningMsg, "LibHaru: maximum state depth achieved");
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^LibHaru: HPDF_EXCEED_GSTATE_LIMIT")));
    // One save more gives two messages, first the device's own and then libHaru's, before the
    // exception leaves the call.
    QVERIFY_EXCEPTION_THROWN(device.SaveTransformation(), PdfException);
    QCOMPARE(HPDF_GetError(fixture.document.doc), HPDF_STATUS(HPDF_EXCEED_GSTATE_LIMIT));
}

// Each save, move and restore goes into the page when it is asked for, and
// what is drawn lands where the moves put it.
void PdfDeviceTest::savesAndMovesAreWrittenAtTheCall()
{
    DeviceFixture fixture;
    PdfDevice& device = fixture.device;
    HPDF_Page page = device.GetCurrentPage();
    device.SaveTransformation();
    QCOMPARE(HPDF_Page_GetGStateDepth(page), HPDF_UINT(2));
    device.ConcatTransformation(QTransform::fromTranslate(40, 50));
    device.SaveTransformation();
    // The page's matrix holds the move at once: a bookmark made now is there.
    QCOMPARE(HPDF_Page_GetTransMatrix(page).y, HPDF_REAL(400 - 50));
    device.RestoreTrasformation();
    device.RestoreTrasformation();
    QCOMPARE(HPDF_Page_GetGStateDepth(page), HPDF_UINT(1));
    device.SaveTransformation();
    device.ConcatTransformation(QTransform::fromTranslate(5, 7));
    device.ConcatTransformation(QTransform::fromTranslate(2, 3));
    device.DrawFill(Qt::green, QRectF(1, 2, 3, 4));
    device.SetClip(QRectF(0, 0, 50, 60));
    device.RestoreTrasformation();
    device.DrawFill(Qt::blue, QRectF(8, 9, 1, 1));
    const QString content = fixture.Content();
    // Counts the lines that begin with the operator. The pattern is case-sensitive, so saves ("q")
    // and restores ("Q") are told apart.
    const auto lines = [&content](const char* op) {
        return content.count(QRegularExpression(
            QStringLiteral("^%1$").arg(QLatin1String(op)), QRegularExpression::MultilineOption));
    };
    // Two nested saves without any drawing inside them and one around the fill and the clip. The
    // empty pair is written too and not optimized away.
    QCOMPARE(lines("q"), 3);
    QCOMPARE(lines("Q"), 3);
    QVERIFY(hasOperator(content, QStringLiteral("cm"), { 1, 0, 0, 1, 40, -50 }));
    QVERIFY(hasOperator(content, QStringLiteral("cm"), { 1, 0, 0, 1, 5, -7 }));
    QVERIFY(hasOperator(content, QStringLiteral("cm"), { 1, 0, 0, 1, 2, -3 }));
    QVERIFY(hasOperator(content, QStringLiteral("re"), { 1, -6, 3, 4 }));
    QVERIFY(hasOperator(content, QStringLiteral("re"), { 0, -60, 50, 60 }));
    // With the moves undone, the rectangle is at -(9 + 1) = -10 from the page's top-left origin
    // again; the restore must not take back the origin's own move.
    QVERIFY(hasOperator(content, QStringLiteral("re"), { 8, -10, 1, 1 }));
    // The second fill comes after the restore that undid the moves and the clip.
    const QRegularExpression last(QStringLiteral("^Q\n(?:.*\n)*?8 -10 1 1 re$"),
        QRegularExpression::MultilineOption);
    QVERIFY(content.contains(last));
}

// A move is written with the text and leaves the matrix that libHaru's own
// operator gives, also when written again from what an earlier one wrote and
// after the slots it is kept in were taken by others.
void PdfDeviceTest::movesAreWrittenAndAppliedAsTheLibraryDoes()
{
    // The fixed cases cover no move at all, negative zero, values too small or too large for
    // ordinary notation, a scaling, a rotation and a general matrix.
    QList<QTransform> moves { QTransform::fromTranslate(0, 0), QTransform::fromTranslate(0.5, 0.5),
        QTransform::fromTranslate(224.57001, -14), QTransform::fromTranslate(-0.0, 1e-7),
        QTransform::fromTranslate(12345.678, 7.125), QTransform::fromTranslate(1e10, -1e10),
        QTransform::fromScale(0.75, 0.75), QTransform(0.8, 0.6, -0.6, 0.8, 3.3, 4.4),
        QTransform(-123456.5, 0.000123, 99999.9, -1, -32768.5, 32767.99999) };
    // A fixed seed gives the same sequence on each run, so a difference found once can be
    // reproduced.
    QRandomGenerator random(7);
    for (int i = 0; i < 3000; ++i)
        moves.append(QTransform::fromTranslate(random.bounded(600.0), -random.bounded(900.0)));
    // Each again, read from what was kept.
    moves += moves.mid(0, 40);
    moves += moves.mid(0, 40);
    DeviceFixture own;
    DeviceFixture library;
    HPDF_Page ownPage = own.device.GetCurrentPage();
    HPDF_Page libraryPage = library.device.GetCurrentPage();
    // Both origins moved.
    own.device.SaveTransformation();
    library.device.SaveTransformation();
    const auto both = [&](const QTransform& t) {
        own.device.ConcatTransformation(t);
        // The device's y axis points down and the page's up. Flipping it on both sides of the
        // matrix changes the sign of m12, m21 and dy and leaves m11, m22 and dx as they are.
        HPDF_Page_Concat(libraryPage, HPDF_REAL(t.m11()), HPDF_REAL(-t.m12()), HPDF_REAL(-t.m21()),
            HPDF_REAL(t.m22()), HPDF_REAL(t.dx()), HPDF_REAL(-t.dy()));
    };
    int unlike = 0;
    for (const QTransform& t : moves) {
        // Each onto a turned and scaled matrix, where single precision rounds.
        both(QTransform(0.8, 0.6, -0.6, 0.8, 3.3, 4.4));
        both(t);
        const HPDF_TransMatrix a = HPDF_Page_GetTransMatrix(ownPage);
        const HPDF_TransMatrix b = HPDF_Page_GetTransMatrix(libraryPage);
        // Compared bit by bit, which also tells -0.0 from 0.0 and catches a result rounded at
        // another step of the calculation.
        if (std::memcmp(&a, &b, sizeof(a)) != 0)
            ++unlike;
        // Restoring and saving again returns to the plain origin. Otherwise the moves would pile
        // up over thousands of rounds, and rounding would blur what a single one did.
        own.device.RestoreTrasformation();
        library.device.RestoreTrasformation();
        own.device.SaveTransformation();
        library.device.SaveTransformation();
    }
    QCOMPARE(unlike, 0);
    const QString written = own.Content();
    QVERIFY(hasOperator(written, QStringLiteral("cm"), { 1, 0, 0, 1, 224.57001, 14 }));
    // Equal matrices do not prove equal text, so the complete output is compared as well, with
    // each number as it was written.
    QCOMPARE(written, library.Content());
}

// Saves and restores write what libHaru's own write and leave the states it
// leaves, also with records taken again from earlier saves.
void PdfDeviceTest::savesAndRestoresKeepTheStatesAsTheLibraryDoes()
{
    DeviceFixture own;
    DeviceFixture library;
    HPDF_Page ownPage = own.device.GetCurrentPage();
    HPDF_Page libraryPage = library.device.GetCurrentPage();
    // Copies the current state record from inside libHaru's page and returns it as bytes, so that
    // every setting is compared without naming it. The pointers are cleared first, since they
    // differ between two documents even when the states agree.
    const auto state = [](HPDF_Page page) {
        HPDF_GState_Rec copy = *static_cast<HPDF_PageAttr>(page->attr)->gstate;
        // The documents' own fonts and records.
        copy.font = nullptr;
        copy.prev = nullptr;
        return QByteArray(reinterpret_cast<const char*>(&copy), sizeof(copy));
    };
    int unlike = 0;
    // Does one action on both documents: 0 saves, 1 restores, anything else draws with values made
    // from n. Saving and restoring go through the device on one side and straight through libHaru
    // on the other; the drawing uses the device on both, so a difference can only stem from the
    // former.
    const auto step = [&](int what, int n) {
        for (DeviceFixture* fixture : { &own, &library }) {
            PdfDevice& device = fixture->device;
            const bool mine = fixture == &own;
            HPDF_Page page = mine ? ownPage : libraryPage;
            switch (what) {
            case 0:
                if (mine)
                    device.SaveTransformation();
                else
                    HPDF_Page_GSave(page);
                break;
            case 1:
                if (mine)
                    device.RestoreTrasformation();
                else
                    HPDF_Page_GRestore(page);
                break;
            default:
                // Settings a restore takes back: colours, widths, dashes, a move.
                device.DrawLine(QColor::fromRgb(n * 37 % 256, 20, 200), 0.5 + n,
                    n % 2 ? IBaseDevice::DashedLine : IBaseDevice::SolidLine, QPointF(1, n),
                    QPointF(50, n));
                device.DrawFill(QColor::fromRgb(10, n * 11 % 256, 30), QRectF(n, 2, 3, 4));
                device.ConcatTransformation(QTransform::fromTranslate(n, 2 * n));
                break;
            }
        }
        // Checked after each action and not just at the end, since a wrong state could be covered
        // up by a later restore.
        if (state(ownPage) != state(libraryPage)
            || HPDF_Page_GetGStateDepth(ownPage) != HPDF_Page_GetGStateDepth(libraryPage))
            ++unlike;
    };
    // A first drawing outside any save, which moves both origins at the outermost level. Made
    // inside a save, the move would be lost with the restore.
    step(2, 0);
    for (int round = 0; round < 30; ++round) {
        // Runs from 1 to 6 and starts over, so the nesting stays far from libHaru's limit while
        // deeper saves keep following shallower ones.
        const int depth = 1 + round % 6;
        for (int i = 0; i < depth; ++i) {
            step(0, 0);
            step(2, round + i);
        }
        for (int i = 0; i < depth; ++i) {
            step(1, 0);
            // This cannot go below 0, as i is at most round % 6. Negative values would give
            // invalid colour components and, in the drawing step, a negative line width.
            step(2, round - i);
        }
    }
    QCOMPARE(unlike, 0);
    QCOMPARE(HPDF_Page_GetGStateDepth(ownPage), HPDF_UINT(1));
    const QString written = own.Content();
    // Thirty rounds are five cycles of depths 1 to 6, which makes 5 * 21 = 105 restores. The bound
    // ensures that the comparison below is made on a file that really holds them.
    QVERIFY(written.count(QStringLiteral("\nQ\n")) >= 100);
    QCOMPARE(written, library.Content());
}

// Texts, their fonts and colours, fills and lines write what libHaru's own
// operators write and leave the page's state as they leave it: fonts and
// colours written again after a restore, each written only when it changes,
// texts that need escapes, one without width, a long one, places at zero,
// below it and far off.
void PdfDeviceTest::textsColoursAndFontsAreWrittenAsTheLibraryDoes()
{
    DeviceFixture own;
    DeviceFixture library;
    HPDF_Page ownPage = own.device.GetCurrentPage();
    HPDF_Page libraryPage = library.device.GetCurrentPage();
    // In addition to the graphics state this takes the text position, the text matrix and the
    // page's mode, because writing a text changes those as well.
    const auto state = [](HPDF_Page page) {
        const auto* attr = static_cast<HPDF_PageAttr>(page->attr);
        HPDF_GState_Rec copy = *attr->gstate;
        // The documents' own fonts and records.
        copy.font = nullptr;
        copy.prev = nullptr;
        QByteArray bytes(reinterpret_cast<const char*>(&copy), sizeof(copy));
        bytes.append(reinterpret_cast<const char*>(&attr->text_pos), sizeof(attr->text_pos));
        bytes.append(reinterpret_cast<const char*>(&attr->text_matrix), sizeof(attr->text_matrix));
        bytes.append(reinterpret_cast<const char*>(&attr->gmode), sizeof(attr->gmode));
        return bytes;
    };
    const QStringList families { QStringLiteral("helvetica"), QStringLiteral("times"),
        QStringLiteral("courier") };
    // 100 / 7 has no exact binary form, so it reveals a size that is rounded differently when
    // compared than when written.
    const QList<double> sizes { 8, 9.5, 100.0 / 7, 12.25 };
    const QList<QColor> colors { Qt::black, QColor(255, 0, 0), QColor(0, 128, 255),
        QColor(128, 128, 128), QColor(1, 2, 3) };
    const QStringList texts { QStringLiteral("Total"), QStringLiteral("1'234.50"),
        QStringLiteral("(a) [b] {c} <d> 50% #/\\ end"), QStringLiteral(" "), QStringLiteral("x"),
        QStringLiteral("2027-01-02 Rent, office (March)"), QString(QChar(1)),
        QStringLiteral("Long (text) ").repeated(25) };
    const QList<QPointF> places { QPointF(0, 0), QPointF(-0.0, -0.0), QPointF(-12.5, 3),
        QPointF(10, -40), QPointF(1e-7, 250.125), QPointF(123456.78, 9876.5) };
    // Both origins moved.
    own.device.SaveTransformation();
    library.device.SaveTransformation();
    QRandomGenerator random(11);
    int unlike = 0;
    int depth = 0;
    for (int n = 0; n < 600; ++n) {
        const int pick = int(random.bounded(100));
        // Below 10 is a save and from 10 to 19 a restore. At depth 0 there is nothing to restore,
        // so those picks fall through to the fill; at depth 5 a pick below 10 restores instead.
        // The depth therefore stays between 0 and 5, and each restore has its save.
        if (pick < 10 || (pick < 20 && depth > 0)) {
            // A restore takes back the font and the colours.
            const bool save = pick < 10 && depth < 5;
            depth += save ? 1 : -1;
            for (PdfDevice* device : { &own.device, &library.device }) {
                if (save)
                    device->SaveTransformation();
                else
                    device->RestoreTrasformation();
            }
            continue;
        }
        const QColor color = colors[int(random.bounded(colors.size()))];
        // Converted to single precision before comparing, because libHaru keeps its colours that
        // way; a double would look different from the stored value and cause a needless colour
        // operator.
        const auto r = HPDF_REAL(color.redF());
        const auto g = HPDF_REAL(color.greenF());
        const auto b = HPDF_REAL(color.blueF());
        if (pick < 30) {
            const QRectF area(random.bounded(200.0), random.bounded(300.0), 5, 6);
            own.device.DrawFill(color, area);
            const HPDF_RGBColor now = HPDF_Page_GetRGBFill(libraryPage);
            // The colour is written only when it changes. The colour space has to be asked as
            // well: a page starts out in grey, and its initial black has the same components as an
            // RGB black that was never written.
            if (HPDF_Page_GetFillingColorSpace(libraryPage) != HPDF_CS_DEVICE_RGB || now.r != r
                || now.g != g || now.b != b)
                HPDF_Page_SetRGBFill(libraryPage, r, g, b);
            HPDF_Page_Rectangle(libraryPage, HPDF_REAL(area.x()),
                HPDF_REAL(-area.y() - area.height()), HPDF_REAL(area.width()),
                HPDF_REAL(area.height()));
            HPDF_Page_Fill(libraryPage);
        } else if (pick < 40) {
            const QPointF from(random.bounded(200.0), random.bounded(300.0));
            const QPointF to = from + QPointF(30, 0);
            own.device.DrawLine(color, 1, IBaseDevice::SolidLine, from, to);
            // The line's settings are compared one by one, in the order in which the device writes
            // them: colour, width, round ends, no dashes. Another order would leave the same state
            // but different bytes.
            const HPDF_RGBColor now = HPDF_Page_GetRGBStroke(libraryPage);
            if (HPDF_Page_GetStrokingColorSpace(libraryPage) != HPDF_CS_DEVICE_RGB
                || now.r != r || now.g != g || now.b != b)
                HPDF_Page_SetRGBStroke(libraryPage, r, g, b);
            if (HPDF_Page_GetLineWidth(libraryPage) != 1)
                HPDF_Page_SetLineWidth(libraryPage, 1);
            if (HPDF_Page_GetLineCap(libraryPage) != HPDF_ROUND_END)
                HPDF_Page_SetLineCap(libraryPage, HPDF_ROUND_END);
            if (HPDF_Page_GetDash(libraryPage).num_ptn != 0)
                HPDF_Page_SetDash(libraryPage, nullptr, 0, 0);
            HPDF_Page_MoveTo(libraryPage, HPDF_REAL(from.x()), HPDF_REAL(-from.y()));
            HPDF_Page_LineTo(libraryPage, HPDF_REAL(to.x()), HPDF_REAL(-to.y()));
            HPDF_Page_Stroke(libraryPage);
        } else {
            const QString& family = families[int(random.bounded(families.size()))];
            const double size = sizes[int(random.bounded(sizes.size()))];
            const QString& text = texts[int(random.bounded(texts.size()))];
            // About one text in three goes to one of the special places, the others anywhere on
            // the page.
            const QPointF at = random.bounded(3) == 0
                ? places[int(random.bounded(places.size()))]
                : QPointF(random.bounded(280.0), random.bounded(380.0));
            own.device.DrawText(text, QRectF(at, QSizeF(100, 12)),
                own.device.GetFont(family, size, false, false), color, false);
            // libHaru's own calls need the handle of one particular face, so the encoding is named
            // here, while the other document leaves the choice to its device. Both have to arrive
            // at the same font for the output to agree.
            const PdfFont* font = library.device.GetPdfFont(family, size, false, false,
                PdfEncoding::ForSet(PdfEncoding::CentralEurope, &library.device));
            QVERIFY(font && font->Valid());
            const auto handle = HPDF_Font(font->GetHandle());
            // The page is asked for its current font, not a variable of this test, because a
            // restore brings back an earlier font without any call that sets one.
            if (HPDF_Page_GetCurrentFont(libraryPage) != handle
                || HPDF_Page_GetCurrentFontSize(libraryPage) != HPDF_REAL(size))
                HPDF_Page_SetFontAndSize(libraryPage, handle, HPDF_REAL(size));
            const HPDF_RGBColor now = HPDF_Page_GetRGBFill(libraryPage);
            if (HPDF_Page_GetFillingColorSpace(libraryPage) != HPDF_CS_DEVICE_RGB || now.r != r
                || now.g != g || now.b != b)
                HPDF_Page_SetRGBFill(libraryPage, r, g, b);
            HPDF_Page_BeginText(libraryPage);
            // The place is the top of the text, so the baseline's distance is added before the
            // sign is changed. The texts hold nothing beyond ASCII, so Latin-1 gives the right
            // bytes.
            HPDF_Page_TextOut(libraryPage, HPDF_REAL(at.x()),
                HPDF_REAL(-(at.y() + library.device.GetTextBaseLine(font))),
                text.toLatin1().constData());
            HPDF_Page_EndText(libraryPage);
        }
        if (state(ownPage) != state(libraryPage))
            ++unlike;
    }
    QCOMPARE(unlike, 0);
    const QString written = own.Content();
    // Makes sure that the random run really changed fonts and colours often; two files with hardly
    // any such operators would prove little by being equal.
    QVERIFY(written.count(QStringLiteral(" Tf\n")) >= 50);
    QVERIFY(written.count(QStringLiteral(" rg\n")) >= 50);
    QCOMPARE(written, library.Content());
}


void PdfDeviceTest::imagesFromAFileTakeTheirFormatFromTheSuffix()
{
    QTemporaryDir folder;
    // Gives the path of the written file, or an empty string when writing failed. The case
    // concerned then fails its check of Exist(), since an empty path does not exist.
    const auto write = [&folder](const QString& name, const QByteArray& data) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(data) == data.size()
            ? file.fileName()
            : QString();
    };
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(&buffer, "JPEG"));
    }
    const QByteArray png = pngOf(40, 30);
    struct Case
    {
        QString path;
        bool exist;
        // An empty size stands for an image that cannot be used: Valid() must then be false and
        // the reported size 18 by 20.
        QSizeF size;
    };
    const Case cases[] = {
        { write(QStringLiteral("logo.png"), png), true, QSizeF(40, 30) },
        { write(QStringLiteral("LOGO.PNG"), png), true, QSizeF(40, 30) },
        { write(QStringLiteral("photo.jpg"), jpeg), true, QSizeF(20, 10) },
        // Only the three-letter suffix is JPEG; a PNG is read as what it is named.
        { write(QStringLiteral("photo.jpeg"), jpeg), true, QSizeF() },
        { write(QStringLiteral("named.jpg"), png), true, QSizeF() },
        { write(QStringLiteral("logo.gif"), png), true, QSizeF() },
        { write(QStringLiteral("broken.png"), QByteArray("\x89PNG\r\n\x1a\nnot really", 18)),
            true, QSizeF() },
        { folder.filePath(QStringLiteral("missing.png")), false, QSizeF() },
        { QString(), false, QSizeF() },
    };
    DeviceFixture fixture;
    for (const Case& c : cases) {
        // Built directly from a path, with no device or provider in between, so the file is read
        // from disk.
        const PdfImage image(fixture.document.doc, c.path);
        QVERIFY2(image.Exist() == c.exist, qPrintable(c.path));
        QVERIFY2(image.Valid() == !c.size.isEmpty(), qPrintable(c.path));
        QCOMPARE(image.GetSize(), c.size.isEmpty() ? QSizeF(18, 20) : c.size);
        // The cases share one document, so an error left behind by a broken file would also spoil
        // the images after it.
        QCOMPARE(HPDF_GetError(fixture.document.doc), HPDF_STATUS(HPDF_OK));
    }
}

void PdfDeviceTest::pendingErrorStopsDrawing()
{
    DeviceFixture fixture;
    // Fetched before the error is raised, because afterwards GetFont() returns null, as checked
    // below.
    const IBaseFont* font = fixture.device.GetFont(QString(), 10, false, false);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^LibHaru: ")));
    // libHaru refuses a negative width and calls the document's error handler, which throws. The
    // error itself remains set in the document.
    QVERIFY_EXCEPTION_THROWN(
        HPDF_Page_SetLineWidth(fixture.device.GetCurrentPage(), -1), PdfException);
    QVERIFY(HPDF_GetError(fixture.document.doc) != HPDF_OK);
    // With an error pending the device does not throw again: it measures nothing, hands out no
    // font, adds no page and ignores the text. Callers can tell from the empty results.
    QCOMPARE(fixture.device.GetTextMeasure(font, QStringLiteral("abc")), QSizeF(0, 0));
    QVERIFY(!fixture.device.GetFont(QStringLiteral("Courier"), 10, false, false));
    QVERIFY(!fixture.device.AddPage(QSizeF(100, 100)));
    fixture.device.DrawText(QStringLiteral("abc"), QRectF(0, 0, 10, 10), font, Qt::black, false);
    QCOMPARE(HPDF_GetErrorDetail(fixture.document.doc), HPDF_STATUS(0));
}

KIVARA_REGISTER_TEST(PdfDeviceTest)
#include "tst_pdfdevice.moc"
