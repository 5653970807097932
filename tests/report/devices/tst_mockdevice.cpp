/*
 * Checks the mock drawing device through its public calls: the formulas it measures text by, the
 * fonts it hands out, the log it keeps of drawing calls and the placeholder lines and text for
 * unusable images. Each test builds its own device, so neither log entries nor fonts carry over to
 * the next one. Qt Test fills the two table-driven tests from the slots of the same name ending in
 * _data. The moc output is included at the end because the Q_OBJECT class is defined in this
 * source file and not in a header.
 */
#include "devtools/testregistry.h"
#include "report/devices/ibasefont.h"
#include "report/devices/mockdevice.h"
#include "report/devices/mockfont.h"
#include "tests/report/devices/imagedevice.h"

#include <QPointF>
#include <QRectF>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Report;

class MockDeviceTest : public QObject
{
    Q_OBJECT

private slots:
    void measuresByItsFormulas();
    void textExtend_data();
    void textExtend();
    void oneFontPerFamilySizeAndWeights();
    void logsEveryDrawingCall();
    void lastCallOfAnEmptyLog();
    void placeholderForUnusableImages_data();
    void placeholderForUnusableImages();
};

void MockDeviceTest::measuresByItsFormulas()
{
    MockDevice device;
    const IBaseFont* font = device.GetFont(QStringLiteral("arial"), 10, false, false);
    // Five characters at size 10 come to 5 * 0.6 * 10 = 30 points in width, and the height is the
    // font size itself.
    QCOMPARE(device.GetTextMeasure(font, QStringLiteral("hello")), QSizeF(30, 10));
    QCOMPARE(device.GetTextLeading(font), 15.0);
    // That is 0.67 of the size. QCOMPARE compares doubles with a relative tolerance, so the last
    // bits of the product do not matter here.
    QCOMPARE(device.GetTextBaseLine(font), 6.7);
    // No font: nothing to measure, and no size read through a null pointer.
    QCOMPARE(device.GetTextMeasure(nullptr, QStringLiteral("hello")), QSizeF(0, 0));
    QCOMPARE(device.GetTextLeading(nullptr), 0.0);
    QCOMPARE(device.GetTextBaseLine(nullptr), 0.0);
}

void MockDeviceTest::textExtend_data()
{
    QTest::addColumn<bool>("withFont");
    QTest::addColumn<double>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("expected");

    const QString five = QStringLiteral("hello");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A character is 0.6 * 10 = 6 points wide and 20 / 6 = 3.33; a character that fits in part is
    // not counted, so the result is 3.
    QTest::newRow("20 points hold 3.33 characters") << true << 10.0 << five << 20.0 << 3;
    QTest::newRow("wide enough for all") << true << 10.0 << five << 1000.0 << 5;
    QTest::newRow("empty text") << true << 10.0 << QString() << 20.0 << 0;
    // A negative width gives the whole text back, while the zero width in the next row gives 0:
    // the two must not be handled by one comparison.
    QTest::newRow("negative width") << true << 10.0 << five << -20.0 << 5;
    QTest::newRow("zero width") << true << 10.0 << five << 0.0 << 0;
    // 1e300 / 6 does not fit an int, and converting such a double to int is undefined in C++, so
    // the count has to be limited before the conversion.
    QTest::newRow("width beyond int") << true << 10.0 << five << 1e300 << 5;
    QTest::newRow("infinite width") << true << 10.0 << five << inf << 5;
    // Comparisons with NaN are false, so whether it slips through a range check depends on how the
    // check is phrased; the row fixes the result at the whole text.
    QTest::newRow("width not a number") << true << 10.0 << five << nan << 5;
    QTest::newRow("null font") << false << 10.0 << five << 20.0 << 5;
    // Size 0 makes the character width 0, which cannot be divided by; this font, like a null one,
    // gives the whole length.
    QTest::newRow("font size 0") << true << 0.0 << five << 20.0 << 5;
    QTest::newRow("negative font size") << true << -10.0 << five << 20.0 << 5;
    QTest::newRow("font size not a number") << true << nan << five << 20.0 << 5;
    // The size is positive, yet 20 / 6e-301 is about 3e301, so a check of the sign alone would
    // still leave a count far beyond int.
    QTest::newRow("tiny font size") << true << 1e-300 << five << 20.0 << 5;
}

void MockDeviceTest::textExtend()
{
    QFETCH(bool, withFont);
    QFETCH(double, size);
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(int, expected);

    MockDevice device;
    const IBaseFont* font = withFont ? device.GetFont(QString(), size, false, false) : nullptr;
    QCOMPARE(device.GetTextExtend(font, text, width), expected);
}

void MockDeviceTest::oneFontPerFamilySizeAndWeights()
{
    MockDevice device;
    IBaseFont* font = device.GetFont(QStringLiteral("arial"), 10, true, false);
    QCOMPARE(device.GetFont(QStringLiteral("arial"), 10, true, false), font);
    // Sizes are told apart exactly, without rounding, and in the next check family names by case.
    // A caller that computes a size gets a separate font for the slightest difference.
    QVERIFY(device.GetFont(QStringLiteral("arial"), 10.0000001, true, false) != font);
    QVERIFY(device.GetFont(QStringLiteral("Arial"), 10, true, false) != font);
    QVERIFY(device.GetFont(QStringLiteral("arial"), 10, false, false) != font);
    QVERIFY(device.GetFont(QStringLiteral("arial"), 10, true, true) != font);
    QCOMPARE(font->GetFamilyName(), QStringLiteral("arial"));
    QCOMPARE(font->GetSize(), 10.0);
    QVERIFY(font->IsBold());
    QVERIFY(!font->IsItalic());
    QVERIFY(font->Valid());
    QVERIFY(!font->GetHandle());
}

void MockDeviceTest::logsEveryDrawingCall()
{
    MockDevice device;
    const QColor transparent(0, 0, 0, 0);
    // A null font is accepted for drawing. The log keeps only whether there was one, hence the
    // false expected for "font" below.
    device.DrawText(QStringLiteral("abc"), QRectF(1, 2, 3, 4), nullptr, Qt::red, true);
    device.DrawLine(Qt::blue, 0.5, IBaseDevice::DottedLine, QPointF(1, 1), QPointF(5, 1));
    device.DrawFill(transparent, QRectF(0, 0, 10, 10));
    device.DrawEllipse(Qt::green, QRectF(0, 0, 3, 3));
    device.DrawImage(nullptr, QRectF(0, 0, 18, 20), true, false);
    // Neither measured nor transformed calls are logged.
    device.SaveTransformation();
    device.ConcatTransformation(QTransform::fromTranslate(5, 5));
    device.CreateBookmark(QStringLiteral("b"), QPointF());
    device.RestoreTrasformation();
    device.GetTextMeasure(device.GetFont(QString(), 10, false, false), QStringLiteral("x"));

    const QList<MockDevice::Call>& log = device.GetLog();
    // The five drawing calls count; the saving, moving, bookmark, font and measuring calls after
    // them add nothing.
    QCOMPARE(log.size(), 5);
    QCOMPARE(log[0].value(QStringLiteral("function")).toString(), QStringLiteral("DrawText"));
    QCOMPARE(log[0].value(QStringLiteral("text")).toString(), QStringLiteral("abc"));
    QCOMPARE(log[0].value(QStringLiteral("rect")).toRectF(), QRectF(1, 2, 3, 4));
    QCOMPARE(log[0].value(QStringLiteral("font")).toBool(), false);
    QCOMPARE(log[0].value(QStringLiteral("color")).value<QColor>(), QColor(Qt::red));
    QCOMPARE(log[0].value(QStringLiteral("clip")).toBool(), true);
    QCOMPARE(log[1].value(QStringLiteral("function")).toString(), QStringLiteral("DrawLine"));
    QCOMPARE(log[1].value(QStringLiteral("width")).toDouble(), 0.5);
    QCOMPARE(log[1].value(QStringLiteral("style")).toInt(), int(IBaseDevice::DottedLine));
    QCOMPARE(log[1].value(QStringLiteral("p2")).toPointF(), QPointF(5, 1));
    // A fill that would not be visible is logged all the same, with its alpha kept, so a test can
    // see that it was asked for.
    QCOMPARE(log[2].value(QStringLiteral("color")).value<QColor>(), transparent);
    QCOMPARE(log[3].value(QStringLiteral("function")).toString(), QStringLiteral("DrawEllipse"));
    QCOMPARE(log[4].value(QStringLiteral("image")).toBool(), false);
    QCOMPARE(log[4].value(QStringLiteral("stretch")).toBool(), true);
    QCOMPARE(device.lastCall(), log[4]);
}

void MockDeviceTest::lastCallOfAnEmptyLog()
{
    MockDevice device;
    QVERIFY(device.lastCall().isEmpty());
    device.DrawFill(Qt::red, QRectF());
    QVERIFY(!device.lastCall().isEmpty());
    device.ResetLog();
    QVERIFY(device.lastCall().isEmpty());
}

namespace {

// An image that can never be drawn. Exist() selects which of the two placeholder messages applies,
// while Valid() stays false in both cases.
class MissingImage : public IBaseImage
{
public:
    explicit MissingImage(bool exists)
        : exists(exists)
    {
    }
    bool Exist() const override { return exists; }
    void* GetHandle() const override { return nullptr; }
    QString GetPath() const override { return QStringLiteral("logo.png"); }
    QSizeF GetSize() const override { return QSizeF(18, 20); }
    bool Valid() const override { return false; }

private:
    bool exists;
};

// Draws the placeholder in place of every image, as the real devices do.
class PlaceholderDevice : public MockDevice
{
public:
    void DrawImage(const IBaseImage* image, const QRectF& rect, bool, bool) override
    {
        // The base class's DrawImage is not called, so the log holds just the lines and the text
        // that make up the placeholder.
        DrawImagePlaceholder(image, rect);
    }
};

} // namespace

void MockDeviceTest::placeholderForUnusableImages_data()
{
    // An index into the array of the test below, since the image objects are local to that test
    // and do not exist yet when the rows are made.
    QTest::addColumn<int>("image");
    QTest::addColumn<QString>("message");
    QTest::newRow("no image") << 0 << QStringLiteral("Image not found: ''");
    QTest::newRow("source missing") << 1 << QStringLiteral("Image not found: 'logo.png'");
    QTest::newRow("not decoded") << 2 << QStringLiteral("Image not valid: 'logo.png'");
}

void MockDeviceTest::placeholderForUnusableImages()
{
    QFETCH(int, image);
    QFETCH(QString, message);
    const MissingImage missing(false);
    const MissingImage undecoded(true);
    // The order has to match the rows: 0 is no image, 1 a missing source, 2 a source that exists
    // but was not decoded.
    const IBaseImage* images[] = { nullptr, &missing, &undecoded };

    PlaceholderDevice device;
    device.DrawImage(images[image], QRectF(10, 20, 18, 20), false, false);
    const QList<MockDevice::Call>& log = device.GetLog();
    QCOMPARE(log.size(), 5);
    // The rectangle's corners clockwise, from 10 + 18 = 28 and 20 + 20 = 40. The first is repeated
    // at the end so that line i runs from corner i to corner i + 1 and the last one closes the
    // frame.
    const QPointF corners[] = { { 10, 20 }, { 28, 20 }, { 28, 40 }, { 10, 40 }, { 10, 20 } };
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(log[i].value(QStringLiteral("function")).toString(), QStringLiteral("DrawLine"));
        QCOMPARE(log[i].value(QStringLiteral("color")).value<QColor>(), QColor(128, 128, 128));
        QCOMPARE(log[i].value(QStringLiteral("width")).toDouble(), 1.0);
        QCOMPARE(log[i].value(QStringLiteral("p1")).toPointF(), corners[i]);
        QCOMPARE(log[i].value(QStringLiteral("p2")).toPointF(), corners[i + 1]);
    }
    QCOMPARE(log[4].value(QStringLiteral("text")).toString(), message);
    QCOMPARE(log[4].value(QStringLiteral("rect")).toRectF(), QRectF(10, 20, 18, 20));
    QCOMPARE(log[4].value(QStringLiteral("font")).toBool(), true);
    QCOMPARE(log[4].value(QStringLiteral("color")).value<QColor>(), QColor(160, 160, 164));
}

KIVARA_REGISTER_TEST(MockDeviceTest)

#include "tst_mockdevice.moc"
