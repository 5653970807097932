#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolpauser.h"
#include "base/services/waittooltypeahead.h"
#include "devtools/testregistry.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <limits>
#include <memory>

namespace {

// A progress service whose time only moves when the test says so.
class ManualClockWaitTool : public WaitTool
{
public:
    qint64 now = 0;

protected:
    qint64 clockMs() const override { return now; }
};

// A window that writes down the keys it gets, and counts its clicks.
class TypedWindow : public QWindow
{
public:
    QString typed;
    int clicks = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override { typed += event->text(); }
    void mousePressEvent(QMouseEvent*) override { ++clicks; }
};

// The shape of the application's override cursor; -1 when none is set.
int overrideShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? int(cursor->shape()) : -1;
}

} // namespace

class WaitToolTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stepDefaults();
    void progress_data();
    void progress();
    void startStopNotifications();
    void throttling();
    void statusText_data();
    void statusText();
    void cancellation();
    void timing();
    void pauseAndCursor();
    void resetDropsEverything();
    void callsWithoutStep();
    void eventFilter();
    void keysTypedDuringAnOperationComeAfterIt();
    void keysTypedBeforeADialogComeAfterIt();

private:
    std::unique_ptr<ManualClockWaitTool> m_tool;
};

void WaitToolTest::init()
{
    m_tool = std::make_unique<ManualClockWaitTool>();
    m_tool->now = 1000;
    ToolMgr::waitTool = m_tool.get();
}

void WaitToolTest::cleanup()
{
    ToolMgr::waitTool = nullptr;
    m_tool.reset();
    // No test may leave a cursor behind.
    QCOMPARE(overrideShape(), -1);
}

void WaitToolTest::stepDefaults()
{
    const WaitTool::WaitStep empty;
    QVERIFY(empty.text.isEmpty());
    QVERIFY(!empty.paused);
    QCOMPARE(empty.maxCount, 1LL);
    QCOMPARE(empty.actualCount, 0LL);
    QCOMPARE(WaitTool::WaitStep(QStringLiteral("a"), 0).maxCount, 1LL);
    QCOMPARE(WaitTool::WaitStep(QStringLiteral("a"), -5).maxCount, 1LL);
    QCOMPARE(WaitTool::WaitStep(QStringLiteral("a"), 7).maxCount, 7LL);
}

void WaitToolTest::progress_data()
{
    // Steps from the outermost as "max:count", separated by blanks; "pause"
    // pushes a pause marker.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("expected");

    QTest::newRow("idle") << "" << 1000;
    QTest::newRow("just started") << "10:0" << 0;
    QTest::newRow("half") << "10:5" << 500;
    QTest::newRow("nested refines one unit") << "4:1 10:5" << 375;
    QTest::newRow("maximum 0 taken as 1, done clamps to 999") << "0:1" << 999;
    QTest::newRow("count past maximum") << "10:25" << 999;
    QTest::newRow("huge count") << "1:9000000000000000000" << 999;
    QTest::newRow("negative count") << "10:-3" << 0;
    QTest::newRow("truncated") << "3:1" << 333;
    QTest::newRow("pause marker adds nothing") << "4:1 pause" << 250;
    QTest::newRow("deeper steps ignored below one thousandth") << "3000:1500 1:10" << 500;
    QTest::newRow("three levels") << "2:1 5:2 10:5" << 750;
}

void WaitToolTest::progress()
{
    QFETCH(QString, steps);
    QFETCH(int, expected);

    for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("pause")) {
            m_tool->Pause();
            continue;
        }
        const QStringList parts = step.split(QLatin1Char(':'));
        m_tool->Start(parts.at(0).toLongLong());
        m_tool->SetActualCount(parts.at(1).toLongLong());
    }
    QCOMPARE(m_tool->GetStatusProgress(), expected);
    QSignalSpy state(m_tool.get(), &WaitTool::stateChanged);
    m_tool->EmitStateChanged();
    if (m_tool->Running()) {
        QCOMPARE(state.count(), 1);
        QCOMPARE(state.at(0).at(1).toInt(), expected);
    }
    m_tool->Reset();
}

void WaitToolTest::startStopNotifications()
{
    QSignalSpy started(m_tool.get(), &WaitTool::started);
    QSignalSpy state(m_tool.get(), &WaitTool::stateChanged);
    QSignalSpy finished(m_tool.get(), &WaitTool::finished);

    m_tool->Start(QStringLiteral("Saving"), 0);
    QVERIFY(m_tool->Running());
    QCOMPARE(started.count(), 1);
    QCOMPARE(state.count(), 1);
    QCOMPARE(state.at(0).at(0).toString(), QStringLiteral("Saving"));
    QCOMPARE(state.at(0).at(1).toInt(), 0);
    QCOMPARE(overrideShape(), int(Qt::BusyCursor));

    // A nested pair changes the stack only.
    m_tool->Start(QStringLiteral("Table"), 3);
    m_tool->Stop();
    QCOMPARE(started.count(), 1);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(overrideShape(), int(Qt::BusyCursor));

    m_tool->Stop();
    QVERIFY(!m_tool->Running());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("Saving"));
    QCOMPARE(overrideShape(), -1);

    // Stopping with nothing running is silent.
    m_tool->Stop();
    QCOMPARE(finished.count(), 1);
}

void WaitToolTest::throttling()
{
    QSignalSpy state(m_tool.get(), &WaitTool::stateChanged);
    const auto at = [this](qint64 ms) { m_tool->now = 1000 + ms; };

    at(0);
    m_tool->Start(QStringLiteral("Load"), 100);
    QCOMPARE(state.count(), 1);

    // Within 80 ms of the last state nothing is sent, however many steps.
    for (const qint64 ms : { 10, 40, 79 }) {
        at(ms);
        QVERIFY(m_tool->Step());
    }
    m_tool->SetText(QStringLiteral("Load rows"));
    m_tool->SetMaxCount(200);
    QCOMPARE(state.count(), 1);

    at(80);
    QVERIFY(m_tool->Step());
    QCOMPARE(state.count(), 2);
    // All the steps were counted: 4 of 200.
    QCOMPARE(state.at(1).at(0).toString(), QStringLiteral("Load rows"));
    QCOMPARE(state.at(1).at(1).toInt(), 20);

    // The interval runs from the last state sent, not from the start.
    at(150);
    m_tool->Start(QStringLiteral("Nested"), 10);
    QCOMPARE(state.count(), 2);
    at(159);
    m_tool->SetActualCount(5);
    QCOMPARE(state.count(), 2);
    at(160);
    m_tool->SetActualCount(5);
    QCOMPARE(state.count(), 3);
    QCOMPARE(state.at(2).at(1).toInt(), 22);

    // An immediate notification restarts the interval too.
    at(200);
    m_tool->EmitStateChanged();
    QCOMPARE(state.count(), 4);
    at(279);
    m_tool->Start(QStringLiteral("Deeper"), 2);
    QCOMPARE(state.count(), 4);
    at(280);
    m_tool->Start(QStringLiteral("Deepest"), 2);
    QCOMPARE(state.count(), 5);
    m_tool->Reset();
}

void WaitToolTest::statusText_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("details");
    QTest::addColumn<QString>("expected");

    const QStringList three { QStringLiteral("Loading"), QString(), QStringLiteral("Table 3") };
    QTest::newRow("idle") << QStringList() << false << "No pending operation ...";
    QTest::newRow("idle with details") << QStringList() << true << "No pending operation ...";
    QTest::newRow("outermost only") << three << false << "Loading";
    QTest::newRow("details skip empty texts") << three << true << "Loading; Table 3";
    QTest::newRow("empty outermost")
        << QStringList { QString(), QStringLiteral("Rows") } << false << "";
    QTest::newRow("details of one empty text") << QStringList { QString() } << true << "";
}

void WaitToolTest::statusText()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, details);
    QFETCH(QString, expected);

    QSignalSpy detailsSpy(m_tool.get(), &WaitTool::detailsEnabled);
    m_tool->SetShowStatusDetails(details);
    QCOMPARE(detailsSpy.count(), 1);
    QCOMPARE(detailsSpy.at(0).at(0).toBool(), details);
    for (const QString& text : texts)
        m_tool->Start(text, 1);
    QCOMPARE(m_tool->GetStatusText(), expected);
    m_tool->Reset();
}

void WaitToolTest::cancellation()
{
    QSignalSpy canceled(m_tool.get(), &WaitTool::canceled);
    QSignalSpy state(m_tool.get(), &WaitTool::stateChanged);
    QSignalSpy finished(m_tool.get(), &WaitTool::finished);

    m_tool->Start(QStringLiteral("Report"), 4);
    m_tool->now += 100;
    QVERIFY(m_tool->Step());
    QCOMPARE(state.count(), 2);

    m_tool->Cancel();
    QCOMPARE(canceled.count(), 1);
    QVERIFY(m_tool->CancelPending());
    QVERIFY(!m_tool->Step());
    QVERIFY(!m_tool->Step(QStringLiteral("more"), 1));
    QCOMPARE(m_tool->GetStatusText(), QStringLiteral("Canceling operation ..."));
    QCOMPARE(m_tool->GetStatusProgress(), 999);

    // Displays keep their last state while the operation unwinds.
    m_tool->now += 1000;
    QVERIFY(!m_tool->Step());
    m_tool->EmitStateChanged();
    m_tool->Start(QStringLiteral("Nested"), 2);
    m_tool->Stop();
    QCOMPARE(state.count(), 2);

    // Estimates use 999: 1100 ms elapsed give one thousandth of one ms each.
    QCOMPARE(m_tool->TimeElapsed(), 1100);
    QCOMPARE(m_tool->TimeToCompletion(), 1);

    m_tool->Stop();
    QCOMPARE(finished.count(), 1);
    // The flag outlives the operation until the next one begins.
    QVERIFY(m_tool->CancelPending());
    QVERIFY(!m_tool->Step());
    m_tool->Start(QStringLiteral("Next"), 1);
    QVERIFY(!m_tool->CancelPending());
    QVERIFY(m_tool->Step());
    m_tool->Stop();
}

void WaitToolTest::timing()
{
    QCOMPARE(m_tool->TimeToCompletion(), 0);
    m_tool->Start(QStringLiteral("Import"), 4);

    // At progress 0 the estimate is the elapsed time.
    m_tool->now += 700;
    QCOMPARE(m_tool->TimeElapsed(), 700);
    QCOMPARE(m_tool->TimeToCompletion(), 700);

    m_tool->now += 1300;
    m_tool->SetActualCount(1);
    QCOMPARE(m_tool->TimeElapsed(), 2000);
    QCOMPARE(m_tool->TimeToCompletion(), 750 * 8);

    // Time spent paused is not counted.
    m_tool->Pause();
    m_tool->now += 60000;
    m_tool->Resume();
    m_tool->now += 500;
    QCOMPARE(m_tool->TimeElapsed(), 2500);

    // A long operation at one thousandth: the estimate saturates instead of
    // running over.
    m_tool->SetMaxCount(1000);
    m_tool->SetActualCount(1);
    m_tool->now += 10LL * 60 * 60 * 1000;
    QCOMPARE(m_tool->GetStatusProgress(), 1);
    QCOMPARE(m_tool->TimeToCompletion(), std::numeric_limits<int>::max());
    m_tool->Stop();
}

void WaitToolTest::pauseAndCursor()
{
    QSignalSpy state(m_tool.get(), &WaitTool::stateChanged);

    // Nothing to pause while idle.
    m_tool->Pause();
    QVERIFY(!m_tool->Running());
    QVERIFY(!m_tool->Paused());

    m_tool->Start(QStringLiteral("Check"), 10);
    m_tool->SetActualCount(5);
    QCOMPARE(overrideShape(), int(Qt::BusyCursor));
    const int before = state.count();

    m_tool->Pause();
    QVERIFY(m_tool->Paused());
    QCOMPARE(overrideShape(), -1);
    QCOMPARE(state.count(), before + 1);
    QCOMPARE(state.last().at(1).toInt(), 500);

    // A pause within a pause keeps the normal cursor.
    m_tool->Pause();
    QCOMPARE(overrideShape(), -1);
    m_tool->Resume();
    QVERIFY(m_tool->Paused());
    QCOMPARE(overrideShape(), -1);

    m_tool->Resume();
    QVERIFY(!m_tool->Paused());
    QVERIFY(m_tool->Running());
    QCOMPARE(overrideShape(), int(Qt::BusyCursor));
    m_tool->Stop();
    QVERIFY(!m_tool->Running());
}

void WaitToolTest::resetDropsEverything()
{
    QSignalSpy finished(m_tool.get(), &WaitTool::finished);
    m_tool->Start(QStringLiteral("Outer"), 2);
    m_tool->Start(QStringLiteral("Inner"), 2);
    m_tool->Cancel();

    m_tool->Reset();
    QVERIFY(!m_tool->Running());
    QVERIFY(!m_tool->CancelPending());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), QString());
    // Dropping all steps does not touch the cursor.
    QCOMPARE(overrideShape(), int(Qt::BusyCursor));
    QGuiApplication::restoreOverrideCursor();

    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_tool->StopAll();
    QCOMPARE(finished.count(), 2);
    QCOMPARE(overrideShape(), int(Qt::WaitCursor));
    QGuiApplication::restoreOverrideCursor();

    // Nor does a service that goes away in mid-operation leave its cursor.
    m_tool->Start(QStringLiteral("Left running"), 1);
    QCOMPARE(overrideShape(), int(Qt::BusyCursor));
    m_tool.reset();
    ToolMgr::waitTool = nullptr;
    QCOMPARE(overrideShape(), -1);
}

void WaitToolTest::callsWithoutStep()
{
    QSignalSpy state(m_tool.get(), &WaitTool::stateChanged);
    QSignalSpy finished(m_tool.get(), &WaitTool::finished);

    QVERIFY(m_tool->Step());
    QVERIFY(m_tool->Step(QStringLiteral("text"), 5));
    QVERIFY(!m_tool->Running());
    QCOMPARE(m_tool->GetStatusProgress(), 1000);

    // The throttled notification says nothing runs.
    m_tool->SetText(QStringLiteral("x"));
    m_tool->SetMaxCount(0);
    m_tool->SetActualCount(3);
    QCOMPARE(state.count(), 0);
    QVERIFY(finished.count() >= 1);
    for (const QList<QVariant>& args : finished)
        QCOMPARE(args.at(0).toString(), QString());
    QCOMPARE(m_tool->GetStatusText(), QStringLiteral("No pending operation ..."));

    // Maximum 0 set on a running step is taken as 1 as well.
    m_tool->Start(5);
    m_tool->SetMaxCount(0);
    m_tool->SetActualCount(1);
    QCOMPARE(m_tool->GetStatusProgress(), 999);
    m_tool->SetMaxCount(-4);
    QCOMPARE(m_tool->GetStatusProgress(), 999);
    m_tool->Stop();
}

void WaitToolTest::eventFilter()
{
    QSignalSpy canceled(m_tool.get(), &WaitTool::canceled);
    QObject target;
    QMouseEvent press(
        QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QEvent other(QEvent::Show);

    // Idle: everything passes.
    for (QEvent* event : std::initializer_list<QEvent*> { &press, &letter, &escape, &other })
        QVERIFY(!m_tool->eventFilter(&target, event));
    QCOMPARE(canceled.count(), 0);

    m_tool->Start(QStringLiteral("Busy"), 1);
    QVERIFY(m_tool->eventFilter(&target, &press));
    QVERIFY(m_tool->eventFilter(&target, &letter));
    QVERIFY(!m_tool->CancelPending());
    QVERIFY(!m_tool->eventFilter(&target, &release));
    QVERIFY(!m_tool->eventFilter(&target, &other));
    QCOMPARE(canceled.count(), 0);

    // A dialog of the paused operation and the Cancel of the progress
    // display get their clicks and keys.
    m_tool->Pause();
    QVERIFY(!m_tool->eventFilter(&target, &press));
    QVERIFY(!m_tool->eventFilter(&target, &letter));
    m_tool->Resume();
    QObject cancel;
    QObject inside(&cancel);
    cancel.setProperty(WaitTool::CANCEL_PROPERTY, true);
    QVERIFY(!m_tool->eventFilter(&inside, &press));
    QVERIFY(m_tool->eventFilter(&target, &press));

    QVERIFY(m_tool->eventFilter(&target, &escape));
    QCOMPARE(canceled.count(), 1);
    QVERIFY(m_tool->CancelPending());
    QVERIFY(!m_tool->Step());
    m_tool->Stop();
}

// A key typed while an operation runs reaches the window only when it has
// ended, after the code that ended it, in the order typed; the keys that
// come to a window meanwhile queue behind it.
void WaitToolTest::keysTypedDuringAnOperationComeAfterIt()
{
    TypedWindow window;
    QObject widget;
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent b(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QKeyEvent c(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    m_tool->Start(QStringLiteral("Busy"), 1);
    QVERIFY(m_tool->eventFilter(&window, &a));
    m_tool->Start(QStringLiteral("Inner"), 1);
    QVERIFY(m_tool->eventFilter(&window, &b));
    m_tool->Stop();
    QCoreApplication::processEvents();
    QCOMPARE(window.typed, QString());
    m_tool->Stop();
    QCOMPARE(window.typed, QString());
    QVERIFY(m_tool->eventFilter(&window, &c));
    // A key on its way from a widget to its parents was let through before.
    QVERIFY(!m_tool->eventFilter(&widget, &c));
    QTRY_COMPARE(window.typed, QStringLiteral("abc"));
    QVERIFY(!m_tool->eventFilter(&window, &a));

    // During a pause the dialog that asks gets its keys at once.
    m_tool->Start(QStringLiteral("Asking"), 1);
    m_tool->Pause();
    QVERIFY(!m_tool->eventFilter(&window, &a));
    m_tool->Resume();
    m_tool->Stop();
}

// While a typed value is stored, a dialog that its checks open (a pause)
// takes only the keys pressed while it is shown: those typed before it, still
// on their way, and those that come to a window after them, reach their
// window once it has closed, in the order typed; a click made before it is
// turned down. Without a typed value being stored a pause takes nothing in.
void WaitToolTest::keysTypedBeforeADialogComeAfterIt()
{
    TypedWindow grid;
    TypedWindow dialog;
    dialog.setModality(Qt::ApplicationModal);
    const auto type = [&grid](Qt::Key key, const QString& text) {
        QCoreApplication::postEvent(
            &grid, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    };
    type(Qt::Key_5, QStringLiteral("5"));
    type(Qt::Key_Tab, QStringLiteral("\t"));
    QCoreApplication::postEvent(&grid,
        new QMouseEvent(QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier));
    {
        const WaitToolTypeAhead storing;
        const WaitToolPauser asking;
        QCOMPARE(grid.typed, QString());
        dialog.show();
        QKeyEvent answer(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QVERIFY(!m_tool->eventFilter(&dialog, &answer));
        QKeyEvent later(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
        QVERIFY(m_tool->eventFilter(&grid, &later));
        QTest::qWait(100);
        QCOMPARE(grid.typed, QString());
        dialog.hide();
    }
    QCOMPARE(grid.typed, QString());
    QTRY_COMPARE(grid.typed, QStringLiteral("5\t0"));
    QCOMPARE(grid.clicks, 0);

    grid.typed.clear();
    type(Qt::Key_7, QStringLiteral("7"));
    {
        const WaitToolPauser asking;
        QCOMPARE(grid.typed, QString());
        QCoreApplication::processEvents();
        QCOMPARE(grid.typed, QStringLiteral("7"));
    }
}

KIVARA_REGISTER_TEST(WaitToolTest)

#include "tst_waittool.moc"
