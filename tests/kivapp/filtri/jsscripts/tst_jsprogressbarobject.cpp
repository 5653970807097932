/*
 * Drives Kivara.application.progressBar from scripts and checks the effect on a real WaitTool.
 * ProgressEngine registers its own WaitTool with the managers before it makes the engine, and the
 * tests read state such as Running() and Paused() directly from that tool. Starts nest, and the
 * display runs until the outermost one is finished or the engine ends.
 */
#include "base/services/waittool.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/jsscripts/jskivaraobject.h"
#include "tests/support/scopedmanagers.h"

#include <QJSEngine>
#include <QTest>

using JsScripts::JsKivaraObject;

namespace {

struct ProgressEngine
{
    ProgressEngine()
    {
        managers.set(&waitTool);
        engine = std::make_unique<QJSEngine>();
        new JsKivaraObject(engine.get());
    }
    // The engine has to end while the tool and its registration still exist, because its end
    // closes steps that scripts left open. After a test has already reset the engine this does
    // nothing.
    ~ProgressEngine() { engine.reset(); }

    QJSValue run(const QString& code)
    {
        // The var statement yields no value of its own, so the result is that of the code behind
        // it. Repeating the var in later calls is harmless.
        const QJSValue result
            = engine->evaluate(QStringLiteral("var bar = Kivara.application.progressBar;") + code);
        if (result.isError())
            qWarning("%s", qPrintable(result.toString()));
        return result;
    }

    WaitTool waitTool;
    ScopedManagers managers;
    std::unique_ptr<QJSEngine> engine;
};

} // namespace

// The progress bar of scripts on the program's progress display.
class JsProgressBarObjectTest : public QObject
{
    Q_OBJECT

private slots:
    void stepWithoutStartDoesNothing();
    void nestedStepsAdvanceTheOuterOne();
    void cancelIsReportedNotEnforced();
    void pauseTwiceResumeOnce();
    void openStepsEndWithTheEngine();
};

void JsProgressBarObjectTest::stepWithoutStartDoesNothing()
{
    ProgressEngine e;
    // Without a start, step() still answers true, so a script that loops while it is true goes on.
    QCOMPARE(e.run(QStringLiteral("bar.step(); bar.finish(); bar.step(5)")).toBool(), true);
    QVERIFY(!e.waitTool.Running());
}

void JsProgressBarObjectTest::nestedStepsAdvanceTheOuterOne()
{
    ProgressEngine e;
    e.run(QStringLiteral("bar.start(10); bar.start(4); bar.step(2);"));
    QVERIFY(e.waitTool.Running());
    const int inner = e.waitTool.GetStatusProgress();
    QVERIFY2(inner > 0 && inner < 100, qPrintable(QString::number(inner)));
    // Ends only the inner start: the display keeps running, and its status then reads 100. The
    // second finish() matches the first start() and stops it.
    e.run(QStringLiteral("bar.finish();"));
    QVERIFY(e.waitTool.Running());
    QCOMPARE(e.waitTool.GetStatusProgress(), 100);
    e.run(QStringLiteral("bar.finish();"));
    QVERIFY(!e.waitTool.Running());
}

void JsProgressBarObjectTest::cancelIsReportedNotEnforced()
{
    ProgressEngine e;
    e.run(QStringLiteral("bar.start(3);"));
    QVERIFY(e.run(QStringLiteral("bar.step()")).toBool());
    e.waitTool.Cancel();
    // r stays a global of the engine, and the next run() reads it.
    QCOMPARE(e.run(QStringLiteral("var r = bar.step(); r")).toBool(), false);
    // The script goes on after the answer.
    QCOMPARE(e.run(QStringLiteral("r === false ? 'went on' : ''")).toString(),
        QStringLiteral("went on"));
}

void JsProgressBarObjectTest::pauseTwiceResumeOnce()
{
    ProgressEngine e;
    e.run(QStringLiteral("bar.start(5); bar.pause(); bar.pause();"));
    QVERIFY(e.waitTool.Paused());
    // Pauses are not counted: one resume() lifts both, and a further one changes nothing.
    e.run(QStringLiteral("bar.resume();"));
    QVERIFY(!e.waitTool.Paused());
    QVERIFY(e.waitTool.Running());
    e.run(QStringLiteral("bar.resume(); bar.step();"));
    QVERIFY(!e.waitTool.Paused());
}

void JsProgressBarObjectTest::openStepsEndWithTheEngine()
{
    ProgressEngine e;
    e.run(QStringLiteral("bar.start(5); bar.start(5); bar.pause();"));
    QVERIFY(e.waitTool.Running());
    // Ends the engine with two starts and a pause still open and no finish() called.
    e.engine.reset();
    QVERIFY(!e.waitTool.Paused());
    QVERIFY(!e.waitTool.Running());
}

KIVARA_REGISTER_TEST(JsProgressBarObjectTest)
#include "tst_jsprogressbarobject.moc"
