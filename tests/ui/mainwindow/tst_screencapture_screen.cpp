#include "base/services/toolmgr.h"
#include "system/cstart.h"
#include "tests/support/xvfbtest.h"
#include "ui/mainwindow/screencapture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// A click on the window's position from another client of the display, as
// a user's click arrives: through the display connection, not as a call.
bool clickFromOutside(QWidget& window, const QPoint& local)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const QPoint global = window.mapToGlobal(local);
    for (const bool press : { true, false }) {
        xcb_button_press_event_t event {};
        event.response_type = press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE;
        event.detail = 1;
        event.time = XCB_CURRENT_TIME;
        event.root = root;
        event.event = xcb_window_t(window.winId());
        event.root_x = int16_t(global.x());
        event.root_y = int16_t(global.y());
        event.event_x = int16_t(local.x());
        event.event_y = int16_t(local.y());
        event.state = press ? 0 : XCB_BUTTON_MASK_1;
        event.same_screen = 1;
        xcb_send_event(connection, false, event.event,
            press ? XCB_EVENT_MASK_BUTTON_PRESS : XCB_EVENT_MASK_BUTTON_RELEASE,
            reinterpret_cast<const char*>(&event));
    }
    // A round trip: the server has passed the events on when it answers.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
    return true;
}

} // namespace

// The documentation screenshot as the screen shows it, on a real display.
class ScreenCaptureScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void windowStandsBeforeWhiteBackground();
    void waitLetsNoUserInputThrough();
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

void ScreenCaptureScreenTest::waitLetsNoUserInputThrough()
{
    CStart start;
    ToolMgr::Start();
    {
        QWidget window;
        window.setGeometry(100, 100, 200, 120);
        auto* button = new QPushButton(QStringLiteral("Delete"), &window);
        button->setGeometry(10, 10, 120, 40);
        int clicks = 0;
        connect(button, &QPushButton::clicked, [&clicks]() { ++clicks; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The way works: a click from outside presses the button.
        QVERIFY(clickFromOutside(window, QPoint(50, 30)));
        QTRY_COMPARE(clicks, 1);

        // A click while the picture is taken waits until it is taken.
        QVERIFY(clickFromOutside(window, QPoint(50, 30)));
        const QPoint origin = window.mapToGlobal(QPoint(0, 0));
        const QPixmap picture = ScreenCapture().captureWindowOnScreen(
            &window, origin.x(), origin.y(), window.width(), window.height());
        QVERIFY(!picture.isNull());
        QCOMPARE(clicks, 1);
        QTRY_COMPARE(clicks, 2);
    }
    ToolMgr::Stop();
}

KIVARA_REGISTER_XVFB_TEST(ScreenCaptureScreenTest)

#include "tst_screencapture_screen.moc"
