/*
 * Drives the three scope guards of the wait service, one that holds a step, one that silences
 * signals and one that pauses, against a real WaitTool. Each test gets a fresh service published
 * in ToolMgr::waitTool, opens guards in scopes and compares the running state, status text, signal
 * counts or cursor. Guards declared in one scope end in reverse order, and several tests rest on
 * which of them ends last. The override cursor belongs to the whole process, so a test has to end
 * with none set, which cleanup checks.
 */
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/services/waittooldisabler.h"
#include "base/services/waittoolpauser.h"
#include "devtools/testregistry.h"

#include <QCursor>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Returns -1 when no override cursor is set; Qt numbers its shapes from 0, so the two cannot be
// confused.
int overrideShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? int(cursor->shape()) : -1;
}

// Counts every signal of the service.
struct AllSignals
{
    // The spies connect here, so what the service emitted before this point is not counted.
    explicit AllSignals(WaitTool* tool)
        : canceled(tool, &WaitTool::canceled)
        , details(tool, &WaitTool::detailsEnabled)
        , started(tool, &WaitTool::started)
        , state(tool, &WaitTool::stateChanged)
        , finished(tool, &WaitTool::finished)
    {
    }
    int total() const
    {
        return canceled.count() + details.count() + started.count() + state.count()
            + finished.count();
    }

    QSignalSpy canceled;
    QSignalSpy details;
    QSignalSpy started;
    QSignalSpy state;
    QSignalSpy finished;
};

// A long operation that gives up half-way, as real ones do on errors.
bool importRows(int failAt, int rows)
{
    // The guard closes the step on all three ways out of this function.
    WaitToolAccess wait(QStringLiteral("Import"), rows);
    for (int row = 0; row < rows; ++row) {
        // A failAt of -1 matches no row, so the loop then ends early only if Step refuses.
        if (row == failAt)
            return false;
        if (!wait->Step())
            return false;
    }
    return true;
}

} // namespace

class WaitToolGuardsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void accessEndsItsStep();
    void accessStopsOnce();
    void accessDetails();
    void accessWithoutService();
    void disablerSilences();
    void disablerNests();
    void disablerEndsOnce();
    void cursorOfOperationEndedSilently();
    void pauserInOperation();
    void pauserWhileIdle();
    void cancelUnwinds();

private:
    std::unique_ptr<WaitTool> m_tool;
};

void WaitToolGuardsTest::init()
{
    m_tool = std::make_unique<WaitTool>();
    ToolMgr::waitTool = m_tool.get();
}

void WaitToolGuardsTest::cleanup()
{
    // The pointer is cleared before the service is destroyed, so nothing can reach a deleted
    // object through ToolMgr.
    ToolMgr::waitTool = nullptr;
    m_tool.reset();
    // Fails the test that left a cursor behind, before the next one starts with it.
    QCOMPARE(overrideShape(), -1);
}

void WaitToolGuardsTest::accessEndsItsStep()
{
    AllSignals spy(m_tool.get());
    // Rows 0 to 2 step and row 3 gives up with seven still to go; the step must nevertheless end
    // with one finished signal.
    QVERIFY(!importRows(3, 10));
    QVERIFY(!m_tool->Running());
    QCOMPARE(spy.started.count(), 1);
    QCOMPARE(spy.finished.count(), 1);
    QCOMPARE(spy.finished.at(0).at(0).toString(), QStringLiteral("Import"));

    // Within an outer step the early return ends only its own step.
    {
        WaitToolAccess outer(QStringLiteral("Open"), 2);
        // Gives up before the first Step, while the next call runs all five rows. Neither may add
        // a finished signal, so the count goes from 1 to 2 only when the outer step ends.
        QVERIFY(!importRows(0, 5));
        QVERIFY(importRows(-1, 5));
        QVERIFY(m_tool->Running());
        QCOMPARE(m_tool->GetStatusText(), QStringLiteral("Open"));
        QCOMPARE(overrideShape(), int(Qt::BusyCursor));
    }
    QVERIFY(!m_tool->Running());
    QCOMPARE(spy.finished.count(), 2);
    QCOMPARE(spy.finished.last().at(0).toString(), QStringLiteral("Open"));
}

void WaitToolGuardsTest::accessStopsOnce()
{
    WaitToolAccess outer(QStringLiteral("Outer"), 1);
    {
        WaitToolAccess inner(5);
        QCOMPARE(inner.GetWaitTool(), m_tool.get());
        QCOMPARE(inner.operator->(), m_tool.get());
        // Only the first Stop may end a step. If the second one, or the destructor after it, ended
        // another, Outer would be gone too.
        inner.Stop();
        inner.Stop();
    }
    // The outer step is still there: the inner guard ended one step only.
    QVERIFY(m_tool->Running());
    QCOMPARE(m_tool->GetStatusText(), QStringLiteral("Outer"));
    outer.Stop();
    QVERIFY(!m_tool->Running());
}

void WaitToolGuardsTest::accessDetails()
{
    QSignalSpy details(m_tool.get(), &WaitTool::detailsEnabled);
    WaitToolAccess outer(QStringLiteral("Loading"), 1);
    WaitToolAccess inner(QStringLiteral("Table 3"), 1);
    inner.EnableStatusDetails();
    QCOMPARE(m_tool->GetStatusText(), QStringLiteral("Loading; Table 3"));
    inner.DisableStatusDetails();
    QCOMPARE(m_tool->GetStatusText(), QStringLiteral("Loading"));
    // One signal for each switch, carrying the new state.
    QCOMPARE(details.count(), 2);
    QCOMPARE(details.at(0).at(0).toBool(), true);
    QCOMPARE(details.at(1).at(0).toBool(), false);
}

void WaitToolGuardsTest::accessWithoutService()
{
    // No service: the guards do nothing, whatever is asked of them.
    ToolMgr::waitTool = nullptr;
    {
        WaitToolAccess wait(QStringLiteral("Batch"), 3);
        QVERIFY(!wait.GetWaitTool());
        wait.EnableStatusDetails();
        WaitToolDisabler disabler;
        WaitToolPauser pauser;
        pauser.Resume();
        disabler.EnableSignals();
        wait.Stop();
    }
    QVERIFY(!m_tool->Running());

    // A service that goes away while a guard holds a step is not touched again.
    ToolMgr::waitTool = m_tool.get();
    {
        WaitToolAccess wait(QStringLiteral("Closing"), 1);
        WaitToolPauser pauser;
        WaitToolDisabler disabler;
        // The service goes first here, so the destructors of all three guards run with a null
        // pointer in ToolMgr and a deleted WaitTool.
        ToolMgr::waitTool = nullptr;
        m_tool.reset();
    }
    QCOMPARE(overrideShape(), -1);
}

void WaitToolGuardsTest::disablerSilences()
{
    AllSignals spy(m_tool.get());
    {
        // Declared before the step and so destroyed after it: the step begins and ends in silence,
        // and only then does the disabler notify.
        WaitToolDisabler disabler;
        WaitToolAccess wait(QStringLiteral("Quiet"), 2);
        QCOMPARE(overrideShape(), -1);
        wait->Step();
        wait->Pause();
        wait->Resume();
        QCOMPARE(overrideShape(), -1);
    }
    // Idle at the end: one finished so displays catch up.
    QCOMPARE(spy.total(), 1);
    QCOMPARE(spy.finished.count(), 1);

    // Running at the end: one state.
    WaitToolAccess visible(QStringLiteral("Visible"), 4);
    const int before = spy.total();
    {
        WaitToolDisabler disabler;
        WaitToolAccess nested(QStringLiteral("Nested"), 2);
        nested->Step();
        nested->Step();
    }
    QCOMPARE(spy.total(), before + 1);
    // The first state came from the start of Visible, the second from the end of the disabler.
    // Nested had already ended by then, so the text is Visible again.
    QCOMPARE(spy.state.count(), 2);
    QCOMPARE(spy.state.last().at(0).toString(), QStringLiteral("Visible"));
    QCOMPARE(overrideShape(), int(Qt::BusyCursor));
}

void WaitToolGuardsTest::disablerNests()
{
    AllSignals spy(m_tool.get());
    {
        WaitToolDisabler outer;
        {
            WaitToolDisabler inner;
            WaitToolAccess wait(QStringLiteral("Inner"), 1);
        }
        // The inner guard gives the signals back and notifies at its end.
        QVERIFY(!m_tool->signalsBlocked());
        // Blocking is a plain flag and not a count, so the inner end unblocks although the outer
        // guard is still alive. The outer end then notifies once more, which makes two.
        QCOMPARE(spy.total(), 1);
        QCOMPARE(spy.finished.count(), 1);
    }
    QVERIFY(!m_tool->signalsBlocked());
    QCOMPARE(spy.total(), 2);
}

void WaitToolGuardsTest::disablerEndsOnce()
{
    WaitToolAccess wait(QStringLiteral("Running"), 1);
    QSignalSpy state(m_tool.get(), &WaitTool::stateChanged);
    {
        WaitToolDisabler disabler;
        disabler.EnableSignals();
        QVERIFY(!m_tool->signalsBlocked());
        QCOMPARE(state.count(), 1);
        // Blocked by hand, so that the unblocking done by the destructor can be told from that of
        // the early call.
        m_tool->blockSignals(true);
    }
    // The end of the scope gives the signals back and notifies again.
    QVERIFY(!m_tool->signalsBlocked());
    QCOMPARE(state.count(), 2);
}

// An operation that began visibly and ended while silenced leaves the cursor
// alone: the silenced service does not touch it.
void WaitToolGuardsTest::cursorOfOperationEndedSilently()
{
    // On the heap, because it must start before the disabler and end inside its scope, which plain
    // nesting cannot do.
    auto* wait = new WaitToolAccess(QStringLiteral("Save"), 1);
    QCOMPARE(overrideShape(), int(Qt::BusyCursor));
    {
        WaitToolDisabler disabler;
        delete wait;
        QCOMPARE(overrideShape(), int(Qt::BusyCursor));
    }
    QCOMPARE(overrideShape(), int(Qt::BusyCursor));
    // The service will not take this cursor away any more, so the test does; otherwise cleanup
    // would fail.
    QGuiApplication::restoreOverrideCursor();
    QCOMPARE(overrideShape(), -1);
}

void WaitToolGuardsTest::pauserInOperation()
{
    WaitToolAccess wait(QStringLiteral("Recalculate"), 10);
    wait->SetActualCount(3);
    {
        WaitToolPauser pauser;
        QVERIFY(m_tool->Paused());
        QCOMPARE(overrideShape(), -1);
        // The dialog may run a short operation of its own.
        {
            // A step begun and ended during the pause must neither bring the cursor back nor lift
            // the pause.
            WaitToolAccess check(QStringLiteral("Check"), 1);
            QCOMPARE(overrideShape(), -1);
        }
        QVERIFY(m_tool->Paused());
    }
    QVERIFY(!m_tool->Paused());
    QVERIFY(m_tool->Running());
    // Three of ten gives 3 * 1000 / 10 = 300, so the count of the paused step survived the nested
    // one.
    QCOMPARE(m_tool->GetStatusProgress(), 300);
    QCOMPARE(overrideShape(), int(Qt::BusyCursor));

    // Resumed early, the end of the scope does not stop a step.
    {
        WaitToolPauser pauser;
        // After this the destructor has nothing left to resume.
        pauser.Resume();
        QVERIFY(!m_tool->Paused());
    }
    QVERIFY(m_tool->Running());
    QCOMPARE(m_tool->GetStatusText(), QStringLiteral("Recalculate"));
}

void WaitToolGuardsTest::pauserWhileIdle()
{
    AllSignals spy(m_tool.get());
    {
        // With no step running there is nothing to pause, so neither end of the guard may emit a
        // signal.
        WaitToolPauser pauser;
        QVERIFY(!m_tool->Running());
        QVERIFY(!m_tool->Paused());
    }
    QVERIFY(!m_tool->Running());
    QCOMPARE(spy.total(), 0);
}

void WaitToolGuardsTest::cancelUnwinds()
{
    QSignalSpy finished(m_tool.get(), &WaitTool::finished);
    {
        WaitToolAccess outer(QStringLiteral("Export"), 3);
        // The cancel waits in the event loop until processEvents delivers it, so it arrives while
        // Export is running.
        QTimer::singleShot(0, m_tool.get(), &WaitTool::Cancel);
        QCoreApplication::processEvents();
        // With failAt at -1, false can only come from a Step that refuses because of the cancel.
        QVERIFY(!importRows(-1, 1000));
        QVERIFY(m_tool->Running());
        // The end of the inner step does not use up the cancel; it stays pending so that the outer
        // loop can see it too.
        QVERIFY(m_tool->CancelPending());
    }
    QVERIFY(!m_tool->Running());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("Export"));
}

KIVARA_REGISTER_TEST(WaitToolGuardsTest)

#include "tst_waittoolguards.moc"
