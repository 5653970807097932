#include "base/app/toolmgr.h"
#include "system/cstart.h"
#include "tests/support/xvfbtest.h"
#include "ui/screencapture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

// The documentation screenshot as the screen shows it, on a real display.
class ScreenCaptureScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void windowStandsBeforeWhiteBackground();
};

void ScreenCaptureScreenTest::windowStandsBeforeWhiteBackground()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    CStart start;
    ToolMgr::Start();
    {
        QWidget window;
        window.setStyleSheet(QStringLiteral("background: rgb(200, 0, 0);"));
        window.setAutoFillBackground(true);
        window.setGeometry(100, 100, 200, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint origin = window.mapToGlobal(QPoint(0, 0));
        // The rectangle reaches 20 pixels beyond the window on every side.
        const QImage picture = ScreenCapture()
                                   .captureWindowOnScreen(&window, origin.x() - 20, origin.y() - 20,
                                       window.width() + 40, window.height() + 40)
                                   .toImage();
        QCOMPARE(picture.size(), QSize(240, 160));
        QCOMPARE(QColor(picture.pixel(120, 80)), QColor(200, 0, 0));
        // Around it, the white screen the tool lays behind the window.
        QCOMPARE(QColor(picture.pixel(5, 5)), QColor(Qt::white));
        QCOMPARE(QColor(picture.pixel(235, 155)), QColor(Qt::white));
    }
    ToolMgr::Stop();
}

KIVARA_REGISTER_XVFB_TEST(ScreenCaptureScreenTest)

#include "tst_screencapture_screen.moc"
