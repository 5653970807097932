/*
 * Checks uiStyleKivara from four sides: sheet text with its colours filled in, the colours derived
 * for selections, the restyling of widgets given to setKivStyle(), and the pixels of drawn icons.
 * Sheet text, colours and icons come from static functions that take a palette or a colour, while
 * restyling goes through the shared instance and the application palette. init() and cleanup() run
 * around each test and data row, so neither a changed palette nor a registered widget reaches the
 * next one.
 */
#include "devtools/testregistry.h"
#include "ui/desktop/uistylekivara.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>

// The style manager: placeholders filled from the palette, restyling on a
// real palette change only, letter and colour icons.
class UiStyleKivaraTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void placeholdersAreFilled();
    void selectionVariantsFollowTextAndHighlight_data();
    void selectionVariantsFollowTextAndHighlight();
    void unknownSheetLeavesWidgetWithoutSheet();
    void realPaletteChangeRestylesOnceAndForgetsDestroyed();
    void colourIconBands_data();
    void colourIconBands();

private:
    // The application palette as the current test found it; the tests also derive their own
    // palettes from it.
    QPalette original;
};

void UiStyleKivaraTest::init()
{
    original = QApplication::palette();
}

// Runs after a failed test too, so an early return from a QVERIFY leaves no changed palette
// behind.
void UiStyleKivaraTest::cleanup()
{
    QApplication::setPalette(original);
    uiStyleKivara::deleteInstance();
}

void UiStyleKivaraTest::placeholdersAreFilled()
{
    QPalette palette = original;
    // Chosen so that its text form, #123456, is easy to find in the sheet.
    palette.setColor(QPalette::Base, QColor(0x12, 0x34, 0x56));
    const QString sheet = uiStyleKivara::styleSheetText(QStringLiteral("tableView.qss"), palette);
    QVERIFY(sheet.contains(QStringLiteral("background: #aad0f2;")));
    QVERIFY(sheet.contains(QStringLiteral("background: #123456;")));
    QVERIFY(!sheet.contains(QStringLiteral("@TbItemSelected")));
    QVERIFY(!sheet.contains(QStringLiteral("@NormalText")));
    // Every placeholder of every sheet has a colour.
    for (const char* name : { "tableView.qss", "tableViewPopup.qss", "kivLabel.qss",
             "tabWidget.qss", "mainWindow.qss" }) {
        const QString text = uiStyleKivara::styleSheetText(QLatin1String(name), palette);
        // An unknown sheet gives empty text, which would pass the search for "@" below without
        // testing anything.
        QVERIFY2(!text.isEmpty(), name);
        const QString body = text.mid(text.indexOf(QLatin1String("*/")));
        QVERIFY2(!body.contains(QLatin1Char('@')), name);
    }
}

void UiStyleKivaraTest::selectionVariantsFollowTextAndHighlight_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("highlight");
    QTest::addColumn<QColor>("lighter");
    QTest::addColumn<QColor>("darker");
    const QColor light(0x80, 0xa0, 0xe0);
    const QColor dark(0x20, 0x30, 0x60);
    // "Lighter" moves away from the text colour and "darker" towards it. For white text the two
    // operations therefore swap: the dark highlight's brightness 0x60 becomes 0x30 for the lighter
    // variant and 0x90 for the darker one.
    QTest::newRow("dark text on light highlight")
        << QColor(Qt::black) << light << light.lighter(150) << light.darker(200);
    QTest::newRow("light text on dark highlight")
        << QColor(Qt::white) << dark << dark.darker(200) << dark.lighter(150);
}

void UiStyleKivaraTest::selectionVariantsFollowTextAndHighlight()
{
    QFETCH(QColor, text);
    QFETCH(QColor, highlight);
    QFETCH(QColor, lighter);
    QFETCH(QColor, darker);
    QPalette palette = original;
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Highlight, highlight);
    QCOMPARE(uiStyleKivara::placeholderColor(QStringLiteral("@SelBgLighter"), palette), lighter);
    QCOMPARE(uiStyleKivara::placeholderColor(QStringLiteral("@SelBgDarker"), palette), darker);
    // This name is also the beginning of the two longer ones, yet it must give the highlight
    // unchanged.
    QCOMPARE(uiStyleKivara::placeholderColor(QStringLiteral("@SelBg"), palette), highlight);
}

void UiStyleKivaraTest::unknownSheetLeavesWidgetWithoutSheet()
{
    QWidget widget;
    // A sheet is set first, so that an empty one afterwards shows it was removed and not just
    // missing from the start.
    widget.setStyleSheet(QStringLiteral("QWidget { color: red; }"));
    uiStyleKivara::instance()->setKivStyle(&widget, QStringLiteral("noSuchSheet.qss"));
    QVERIFY(widget.styleSheet().isEmpty());
    // The requested name is kept on the widget even though no sheet was found.
    QCOMPARE(widget.property("kivStyle").toString(), QStringLiteral("noSuchSheet.qss"));
}

void UiStyleKivaraTest::realPaletteChangeRestylesOnceAndForgetsDestroyed()
{
    QWidget kept;
    // On the heap, so that it can be destroyed in mid-test while the manager knows it.
    auto gone = std::make_unique<QWidget>();
    QAction action(nullptr);
    uiStyleKivara* manager = uiStyleKivara::instance();
    manager->setKivStyle(&kept, QStringLiteral("tableView.qss"));
    manager->setKivStyle(gone.get(), QStringLiteral("tableView.qss"));
    manager->SetIconFromText(&action, QStringLiteral("B"), 75, 0, false);
    QCOMPARE(action.property("kivStyleWeight").toInt(), 75);
    QVERIFY(!action.icon().isNull());
    // From here on the manager must have dropped this widget, or the palette change below would
    // restyle a destroyed object.
    gone.reset();

    // The same palette again restyles nothing.
    kept.setStyleSheet(QStringLiteral("marker"));
    // A restyle would overwrite "marker", so its survival shows that none took place.
    QApplication::setPalette(QApplication::palette());
    // Delivers posted change events now, since no event loop runs between the steps.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(kept.styleSheet(), QStringLiteral("marker"));

    QPalette changed = QApplication::palette();
    changed.setColor(QPalette::Base, QColor(0x01, 0x02, 0x03));
    QApplication::setPalette(changed);
    QCoreApplication::sendPostedEvents();
    QVERIFY(kept.styleSheet().contains(QStringLiteral("#010203")));
}

void UiStyleKivaraTest::colourIconBands_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("band");
    // The expected rows follow size * 3 / 16 in whole numbers: 24 gives 72 / 16 = 4, and 64 gives
    // 12.
    QTest::newRow("16") << 16 << 3;
    QTest::newRow("24") << 24 << 4;
    QTest::newRow("32") << 32 << 6;
    QTest::newRow("64") << 64 << 12;
}

void UiStyleKivaraTest::colourIconBands()
{
    QFETCH(int, size);
    QFETCH(int, band);
    const QColor red(Qt::red);
    for (const QIcon& icon : { uiStyleKivara::highlightIcon(red), uiStyleKivara::textColorIcon(red) }) {
        const QImage image = icon.pixmap(size, size).toImage();
        // Also keeps the pixel reads below inside the image.
        QCOMPARE(image.size(), QSize(size, size));
        int rows = 0;
        for (int y = 0; y < size; ++y) {
            // A row counts only when it is red both at the left edge and in the middle, so a red
            // mark in one place is not taken for the band.
            if (QColor(image.pixel(size / 2, y)) == red && QColor(image.pixel(0, y)) == red)
                ++rows;
        }
        QCOMPARE(rows, band);
        // The band reaches down to the last row.
        QCOMPARE(QColor(image.pixel(0, size - 1)), red);
    }
    // An invalid colour: the highlight band in Base, the text band in WindowText.
    const QImage highlight = uiStyleKivara::highlightIcon(QColor()).pixmap(size, size).toImage();
    QCOMPARE(QColor(highlight.pixel(0, size - 1)).rgb(), QApplication::palette().color(QPalette::Base).rgb());
    const QImage text = uiStyleKivara::textColorIcon(QColor()).pixmap(size, size).toImage();
    QCOMPARE(QColor(text.pixel(0, size - 1)).rgb(),
        QApplication::palette().color(QPalette::WindowText).rgb());
}

KIVARA_REGISTER_TEST(UiStyleKivaraTest)
#include "tst_uistylekivara.moc"
