/*
 * Paints with a QtDevice on in-memory images and compares the pixels, and sets its text measures
 * against Qt's own font metrics. The device converts between points and pixels by the resolution
 * of its paint device, so that resolution is fixed before anything is measured or drawn. Drawing
 * calls stand between StartDrawing and EndDrawing, and pixels are looked at after EndDrawing. Each
 * test builds its own device and whatever images it needs, so the tests share no state. Pictures
 * come from a provider that holds them in memory.
 */
#include "base/files/ifileprovider.h"
#include "devtools/testregistry.h"
#include "report/devices/qtdevice.h"
#include "report/devices/qtfont.h"
#include "report/devices/qtimage.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace Report;

namespace {

// A white image of that resolution, to paint on and look at.
QImage canvas(int dpi, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Qt keeps the resolution in dots per metre, and an inch is 0.0254 m: 72 dpi becomes 2835,
    // which rounds back to 72.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    return image;
}

// Rows of column x that are not white.
QList<int> inkedRows(const QImage& image, int x)
{
    // Gathered from top to bottom, so first() and last() are the upper and lower edge of the ink;
    // a blank column gives an empty list.
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(x, y) != qRgb(255, 255, 255))
            rows << y;
    }
    return rows;
}

// Serves one buffer that decodes and one that holds no picture; another path gives a null device,
// as for a missing file. The buffers stay owned by the provider, so it must outlive the pointers
// it hands out.
class PngProvider : public IFileProvider
{
public:
    PngProvider()
    {
        QImage image(30, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        QBuffer writer(&png);
        writer.open(QIODevice::WriteOnly);
        image.save(&writer, "PNG");
        good.setData(png);
        broken.setData(QByteArray("not an image"));
    }
    QIODevice* GetDevice(const QString& path) override
    {
        if (path == QLatin1String("red.png"))
            return &good;
        if (path == QLatin1String("broken.png"))
            return &broken;
        return nullptr;
    }

private:
    QByteArray png;
    QBuffer good;
    QBuffer broken;
};

} // namespace

class QtDeviceTest : public QObject
{
    Q_OBJECT

private slots:
    void lineWidthFollowsResolution_data();
    void lineWidthFollowsResolution();
    void fontsCutTheSizeButKeepIt();
    void measuringAgainstThePaintDevice();
    void textExtendCountsKeptCharacters();
    void textIsMeasuredInWholePixels();
    void textIsDrawnOnItsBaseline();
    void imagesThroughTheProvider();
    void transformationsAndClip();
    void withoutPainterNothingIsDrawn();
};

void QtDeviceTest::lineWidthFollowsResolution_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("pixels");
    // 0.5 x 1200 / 72 = 8.33, cut to 8.
    QTest::newRow("1200 dpi") << 1200 << 8;
    // 0.5 point is no whole pixel: Qt's one-pixel pen.
    QTest::newRow("72 dpi") << 72 << 1;
}

void QtDeviceTest::lineWidthFollowsResolution()
{
    QFETCH(int, dpi);
    QFETCH(int, pixels);
    QImage image = canvas(dpi, 200, 200);
    QtDevice device(nullptr);
    device.StartDrawing(&image);
    QCOMPARE(device.GetPaintDevice(), &image);
    // Across the image, 5 points down.
    device.DrawLine(Qt::black, 0.5, IBaseDevice::SolidLine, QPointF(0, 5), QPointF(200, 5));
    device.EndDrawing();
    const QList<int> rows = inkedRows(image, 50);
    QCOMPARE(rows.size(), pixels);
    // 5 points are 83.33 pixels at 1200 dpi, cut to 83, and 5 pixels at 72 dpi. The line must
    // cover that row or end one above it, as rounding may shift it. The size check before this has
    // ruled out an empty list.
    const int centre = int(5.0 * dpi / 72);
    QVERIFY(rows.first() <= centre && rows.last() >= centre - 1);
}

void QtDeviceTest::fontsCutTheSizeButKeepIt()
{
    QtDevice device(nullptr);
    IBaseFont* font = device.GetFont(QStringLiteral("DejaVu Sans"), 10.8, true, false);
    QVERIFY(font && font->Valid());
    const QFont* qFont = static_cast<const QFont*>(font->GetHandle());
    QCOMPARE(qFont->pointSize(), 10);
    QCOMPARE(qFont->weight(), int(QFont::Bold));
    QCOMPARE(font->GetSize(), 10.8);
    QCOMPARE(device.GetTextMeasure(font, QStringLiteral("Text")).height(), 10.8);
    // The same font for the same request, another for another size.
    QCOMPARE(device.GetFont(QStringLiteral("DejaVu Sans"), 10.8, true, false), font);
    // Both sizes cut to a 10 point Qt font, yet the fonts must differ: one cached by the cut size
    // would report 10.8 for 10.9.
    QVERIFY(device.GetFont(QStringLiteral("DejaVu Sans"), 10.9, true, false) != font);
    QCOMPARE(device.GetTextMeasure(nullptr, QStringLiteral("x")), QSizeF(0, 0));
}

void QtDeviceTest::measuringAgainstThePaintDevice()
{
    QImage low = canvas(72, 10, 10);
    QImage high = canvas(1200, 10, 10);
    QtDevice device(&low);
    IBaseFont* font = device.GetFont(QStringLiteral("DejaVu Sans"), 12, false, false);
    const double atLow = device.GetTextMeasure(font, QStringLiteral("Measured text")).width();
    device.SetPaintDevice(&high);
    const double atHigh = device.GetTextMeasure(font, QStringLiteral("Measured text")).width();
    // Points either way: about the same width, not 1200 / 72 times wider.
    QVERIFY2(qAbs(atLow - atHigh) < atLow * 0.15,
        qPrintable(QStringLiteral("%1 %2").arg(atLow).arg(atHigh)));
    // The metrics need the same image as the device, or their pixels would belong to another
    // resolution. The baseline is the ascent in points, less one point.
    const QFontMetrics metrics(*static_cast<const QFont*>(font->GetHandle()), &high);
    QCOMPARE(device.GetTextBaseLine(font), metrics.ascent() * 72.0 / 1200 - 1);
    QCOMPARE(device.GetTextLeading(font), metrics.leading() * 72.0 / 1200);
    QCOMPARE(device.PointsToLogicalX(72), 1200.0);
    QCOMPARE(device.LogicalToPoints(QRect(0, 0, 1200, 600)), QRectF(0, 0, 72, 36));
    // Without a paint device there is no scale: the baseline is 0, and points become logical units
    // one to one, cut and not rounded, so 10.7 gives 10.
    device.SetPaintDevice(nullptr);
    QCOMPARE(device.GetTextBaseLine(font), 0.0);
    QCOMPARE(device.PointsToLogical(QPointF(10.7, 3.2)), QPoint(10, 3));
}

void QtDeviceTest::textExtendCountsKeptCharacters()
{
    QImage image = canvas(300, 10, 10);
    QtDevice device(&image);
    IBaseFont* font = device.GetFont(QStringLiteral("DejaVu Sans"), 10, false, false);
    const QString text = QStringLiteral("abcdefgh");
    const double whole = device.GetTextMeasure(font, text).width();
    QCOMPARE(device.GetTextExtend(font, text, whole + 5), text.length());
    const int kept = device.GetTextExtend(font, text, whole / 2);
    QVERIFY2(kept > 0 && kept < text.length(), qPrintable(QString::number(kept)));
    QVERIFY(device.GetTextMeasure(font, text.left(kept)).width() <= whole / 2);
    // The characters Qt keeps, not counting its ellipsis.
    const QFontMetrics metrics(*static_cast<const QFont*>(font->GetHandle()), &image);
    // The limit reaches Qt as whole pixels, cut by the int. The ellipsis is checked for first,
    // since otherwise taking one off the length would drop a real character.
    const QString elided
        = metrics.elidedText(text, Qt::ElideRight, int(device.PointsToLogicalX(whole / 2)));
    QVERIFY(elided.endsWith(QChar(0x2026)));
    QCOMPARE(kept, elided.length() - 1);
    // Half a point is about 2 pixels at 300 dpi, too narrow for one character. The answer is then
    // 0, not a forced minimum of 1.
    QCOMPARE(device.GetTextExtend(font, text, 0.5), 0);
    // Nothing to measure with: all of it.
    QCOMPARE(device.GetTextExtend(nullptr, text, 1), text.length());
}

// Printer and preview break lines where the painter's whole-pixel metrics do.
void QtDeviceTest::textIsMeasuredInWholePixels()
{
    QImage image = canvas(96, 10, 10);
    QtDevice device(&image);
    IBaseFont* font = device.GetFont(QStringLiteral("DejaVu Sans"), 10, false, false);
    const QFont& qFont = *static_cast<const QFont*>(font->GetHandle());
    const QString text = QStringLiteral("Account balance 1,234.56");
    const double width = device.GetTextMeasure(font, text).width();
    const QFontMetrics whole(qFont, &image);
    const QFontMetricsF fractional(qFont, &image);
    const double fractionalWidth = fractional.size(Qt::TextSingleLine, text).width() * 72 / 96;
    // If both metrics agreed on this sample, the checks below would pass for either way of
    // measuring.
    QVERIFY2(fractionalWidth != whole.size(Qt::TextSingleLine, text).width() * 72.0 / 96,
        "the sample must measure a fraction of a pixel");
    QCOMPARE(width, whole.size(Qt::TextSingleLine, text).width() * 72.0 / 96);
    // Back in pixels the width must be a whole number: 150 pixels are 112.5 points, and 112.5 x 96
    // / 72 is 150 again.
    QCOMPARE(width * 96 / 72, double(qRound(width * 96 / 72)));
    QCOMPARE(device.GetTextBaseLine(font), whole.ascent() * 72.0 / 96 - 1);
}

void QtDeviceTest::textIsDrawnOnItsBaseline()
{
    QImage image = canvas(72, 200, 80);
    QtDevice device(nullptr);
    device.StartDrawing(&image);
    IBaseFont* font = device.GetFont(QStringLiteral("DejaVu Sans"), 20, false, false);
    device.DrawText(QStringLiteral("HHHH"), QRectF(10, 20, 100, 30), font, Qt::black, false);
    // Asked before EndDrawing, while the image is the paint device; without one it would be 0. At
    // 72 dpi a point is a pixel, so it compares directly with rows.
    const double baseline = 20 + device.GetTextBaseLine(font);
    device.EndDrawing();
    // Capital H stands on the baseline and reaches no further down.
    QList<int> rows;
    for (int x = 10; x < 80; ++x)
        rows += inkedRows(image, x);
    std::sort(rows.begin(), rows.end());
    QVERIFY(!rows.isEmpty());
    // A row number is the upper edge of its pixels, so ink ends at last + 1: a last row of 37
    // means a lower edge at 38.
    QVERIFY2(qAbs(rows.last() + 1 - baseline) <= 1.0,
        qPrintable(QStringLiteral("%1 %2").arg(rows.last()).arg(baseline)));
    QVERIFY(rows.first() > 20);
    // The painter's state is back as it was.
    QCOMPARE(device.GetPainter()->isActive(), false);
}

void QtDeviceTest::imagesThroughTheProvider()
{
    PngProvider provider;
    QImage image = canvas(72, 100, 100);
    QtDevice device(&image);
    device.SetFileProvider(&provider);
    // GetImage gives an object even for a missing file. Exist and Valid tell the cases apart: both
    // hold for red, neither for missing, and Exist alone for broken.
    IBaseImage* red = device.GetImage(QStringLiteral("red.png"));
    QVERIFY(red->Exist() && red->Valid());
    QCOMPARE(red->GetSize(), QSizeF(30, 10));
    QCOMPARE(red->GetPath(), QStringLiteral("red.png"));
    QCOMPARE(device.GetImage(QStringLiteral("red.png")), red);

    IBaseImage* missing = device.GetImage(QStringLiteral("missing.png"));
    QVERIFY(!missing->Exist() && !missing->Valid());
    QCOMPARE(missing->GetSize(), QSizeF(18, 20));
    QCOMPARE(device.GetImage(QStringLiteral("missing.png")), missing);
    IBaseImage* broken = device.GetImage(QStringLiteral("broken.png"));
    QVERIFY(broken->Exist() && !broken->Valid());

    device.StartDrawing(&image);
    device.DrawImage(red, QRectF(10, 10, 30, 10), true, false);
    device.DrawImage(missing, QRectF(50, 50, 40, 40), true, false);
    device.EndDrawing();
    QCOMPARE(QColor(image.pixel(20, 15)), QColor(Qt::red));
    // The placeholder's frame.
    QVERIFY(image.pixel(70, 50) != qRgb(255, 255, 255));
}

void QtDeviceTest::transformationsAndClip()
{
    QImage image = canvas(144, 200, 200);
    QtDevice device(nullptr);
    device.StartDrawing(&image);
    QPainter* painter = device.GetPainter();
    // Nothing saved: only the clip goes.
    device.SetClip(QRectF(0, 0, 10, 10));
    QVERIFY(painter->hasClipping());
    device.RestoreTrasformation();
    QVERIFY(!painter->hasClipping());
    QVERIFY(painter->transform().isIdentity());

    device.SaveTransformation();
    // Translations are points, the painter's pixels: twice as many at 144 dpi.
    device.ConcatTransformation(QTransform::fromTranslate(10, 5));
    QCOMPARE(painter->transform().dx(), 20.0);
    QCOMPARE(painter->transform().dy(), 10.0);
    // The clip moves with the translation: 20 points are 40 pixels, so it covers x 20 to 60 and y
    // 10 to 50, while the fill alone would reach (120, 110). Pixel (30, 30) lies in both, (10, 10)
    // in neither, and (70, 70) in the fill but outside the clip.
    device.SetClip(QRectF(0, 0, 20, 20));
    device.DrawFill(Qt::blue, QRectF(0, 0, 50, 50));
    device.RestoreTrasformation();
    QVERIFY(painter->transform().isIdentity());
    QVERIFY(!painter->hasClipping());
    device.EndDrawing();
    // Filled inside the clip only, moved by the translation.
    QCOMPARE(QColor(image.pixel(30, 30)), QColor(Qt::blue));
    QCOMPARE(QColor(image.pixel(10, 10)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(70, 70)), QColor(Qt::white));
}

void QtDeviceTest::withoutPainterNothingIsDrawn()
{
    QImage nothing;
    QtDevice device(nullptr);
    // Must come before StartDrawing, which sets off the warning. It also makes the test fail when
    // the warning does not come.
    QTest::ignoreMessage(
        QtWarningMsg, "QPainter::begin: Paint device returned engine == 0, type: 3");
    device.StartDrawing(&nothing);
    QVERIFY(!device.GetPainter());
    QVERIFY(!device.GetPaintDevice());
    // Nothing is compared from here on: the check is that every call returns without a painter,
    // even with an empty family name or a null image.
    IBaseFont* font = device.GetFont(QString(), 10, false, false);
    device.DrawText(QStringLiteral("x"), QRectF(0, 0, 10, 10), font, Qt::black, false);
    device.DrawLine(Qt::black, 1, IBaseDevice::DashedLine, QPointF(0, 0), QPointF(5, 5));
    device.DrawFill(Qt::black, QRectF(0, 0, 5, 5));
    device.DrawEllipse(Qt::black, QRectF(0, 0, 5, 5));
    device.DrawImage(nullptr, QRectF(0, 0, 5, 5), false, false);
    device.SaveTransformation();
    device.RestoreTrasformation();
    device.EndDrawing();
}

KIVARA_REGISTER_TEST(QtDeviceTest)
#include "tst_qtdevice.moc"
