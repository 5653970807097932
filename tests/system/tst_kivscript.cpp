/*
 * Checks how scripts are evaluated and stopped. KivScript turns a formula into text or a rounded
 * number, and InterrompiScriptEngine guards a QScriptEngine, aborting a script that overruns and,
 * on request, holding back user input. ScriptWatchdogPause makes the limit stand still while a
 * form is shown; two small QObjects play such forms without a window. Times are real: lower bounds
 * prove that no abort came early, upper bounds that the guard caused it. Each expected abort logs
 * a warning that must be announced before the script runs.
 */
#include "devtools/testregistry.h"
#include "system/carrotonda.h"
#include "system/interrompiscriptengine.h"
#include "system/kivscript.h"
#include "system/scriptwatchdogpause.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

namespace {
// Runs for about 400 ms, then gives 42; events are handled every 50 ms.
QScriptValue runBriefly(QScriptEngine& engine)
{
    // QScriptEngine handles no events during an evaluation unless an interval is set. At 50 ms, a
    // timer that falls due has several chances to fire within the 400 ms.
    engine.setProcessEventsInterval(50);
    return engine.evaluate(
        QStringLiteral("var t = Date.now(); while (Date.now() - t < 400) {} 42"));
}

// ignoreMessage compares the whole text and fails the test if the warning does not come, so this
// must match the logged message exactly.
QString stoppedMessage()
{
    return QStringLiteral("Script stopped: it ran longer than its time limit");
}

// A form of the script, shown, whose signal the person fires.
class ShownForm : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void exec()
    {
        // The pause lives as long as this object, so the handlers of clicked() run while the form
        // still counts as shown.
        const ScriptWatchdogPause shown;
        emit clicked();
    }

signals:
    void clicked();
};

// A form shown and hidden by the script itself, paused while shown.
class HidingForm : public QObject
{
    Q_OBJECT

public:
    // This object has no window, so the pause can follow only the Show and Hide events that send()
    // delivers.
    HidingForm() { ScriptWatchdogPause::PauseWhileShown(this); }
    Q_INVOKABLE void show() { send(QEvent::Show); }
    Q_INVOKABLE void hide() { send(QEvent::Hide); }
    Q_INVOKABLE void click() { emit clicked(); }

signals:
    void clicked();

private:
    // sendEvent delivers before it returns and does not take ownership. The event can therefore
    // live on the stack, and the pause has changed by the time show() or hide() returns to the
    // script.
    void send(QEvent::Type type)
    {
        QEvent event(type);
        QCoreApplication::sendEvent(this, &event);
    }
};
} // namespace

class KivScriptTest : public QObject
{
    Q_OBJECT

private slots:
    void evaluateToNumber_data();
    void evaluateToNumber();
    void evaluate_data();
    void evaluate();
    void onlyComputationObjects();
    void endlessLoopStopsAtTimeLimit();
    void guardWithoutTimeOutNeverAborts();
    void guardGoneAbortsNothing();
    void guardAbortsWhenDue();
    void delayedAbortDefaultsToTwoSeconds();
    void agentStopsLoopsWithoutEvents();
    void aHandlerOfAShownFormRunsOnTheScriptsTime();
    void aHandlerThatHidesItsFormEndsThePause();
    void formulasTakeNoUserInput();
    void heldInputKeepsItsOrder();
};

void KivScriptTest::evaluateToNumber_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("number");
    QTest::newRow("one third") << "1/3" << 2 << "0.33";
    QTest::newRow("whole sum") << "2+3" << 2 << "5.00";
    // The product is 1.25, a tie at one decimal, and goes up to 1.3. The next row shows that a
    // negative tie moves away from zero: -3.5 becomes -4.
    QTest::newRow("half up") << "0.125 * 10" << 1 << "1.3";
    QTest::newRow("negative") << "-7/2" << 0 << "-4";
    // A zero result gives the same empty text as a failure, so a caller cannot tell the two apart
    // by the text.
    QTest::newRow("zero is empty") << "0" << 2 << "";
    // From 1e21 on, JavaScript writes numbers with an exponent; the result must still come out
    // with all its digits.
    QTest::newRow("exponent form") << "1e21" << 0 << "1000000000000000000000";
    QTest::newRow("numeric text") << "'12.5'" << 2 << "12.50";
    QTest::newRow("undefined function") << "nothing(1)" << 2 << "";
    QTest::newRow("syntax error") << "2 +* 3" << 2 << "";
    // A thrown value is a failure even when it is a number, and the boolean below is not taken as
    // 1.
    QTest::newRow("thrown number") << "throw 5" << 2 << "";
    QTest::newRow("text") << "'abc'" << 2 << "";
    QTest::newRow("boolean") << "true" << 2 << "";
    QTest::newRow("undefined") << "undefined" << 2 << "";
    QTest::newRow("infinity") << "1/0" << 2 << "";
    QTest::newRow("not a number") << "0/0" << 2 << "";
    QTest::newRow("runaway recursion") << "function f() { return f() + 1; } f()" << 2 << "";
}

void KivScriptTest::evaluateToNumber()
{
    QFETCH(QString, script);
    QFETCH(int, decimals);
    QFETCH(QString, number);
    KivScript engine(nullptr);
    QCOMPARE(engine.EvaluateToNumber(script, CArrotonda(decimals, 3)), number);
}

void KivScriptTest::evaluate_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("text");
    QTest::newRow("string") << "'a' + 'b'"
                            << "ab";
    QTest::newRow("number") << "1/4"
                            << "0.25";
    QTest::newRow("boolean") << "3 > 2"
                             << "true";
    QTest::newRow("last statement") << "var x = 2; x * 21"
                                    << "42";
    QTest::newRow("syntax error") << "1 +"
                                  << "";
    QTest::newRow("thrown text") << "throw 'x'"
                                 << "";
    // The error object is merely the value of the expression and is not thrown, yet it gives empty
    // text like a real failure.
    QTest::newRow("error value") << "new Error('x')"
                                 << "";
    QTest::newRow("undefined variable") << "missing + 1"
                                        << "";
}

void KivScriptTest::evaluate()
{
    QFETCH(QString, script);
    QFETCH(QString, text);
    KivScript engine(nullptr);
    QCOMPARE(engine.Evaluate(script), text);
    // A failure leaves the engine usable for the next formula.
    QCOMPARE(engine.Evaluate(QStringLiteral("1+1")), QStringLiteral("2"));
}

void KivScriptTest::onlyComputationObjects()
{
    // typeof of an undeclared name gives "undefined" instead of throwing, so an absent object is
    // told apart from a failed evaluation, which would give empty text.
    KivScript engine(nullptr);
    for (const char* name : { "XMLHttpRequest", "File", "Dir", "Process", "require",
             "importExtension", "Kivara", "fetch" }) {
        QCOMPARE(engine.Evaluate(QStringLiteral("typeof ") + QLatin1String(name)),
            QStringLiteral("undefined"));
    }
    // Shows that the standard objects are still there, so the answers above do not come from a
    // bare engine.
    QCOMPARE(engine.Evaluate(QStringLiteral("typeof Math.round")), QStringLiteral("function"));
}

void KivScriptTest::endlessLoopStopsAtTimeLimit()
{
    KivScript engine(nullptr);
    QElapsedTimer clock;
    clock.start();
    QTest::ignoreMessage(QtWarningMsg, qPrintable(stoppedMessage()));
    QCOMPARE(engine.Evaluate(QStringLiteral("while (true) {}")), QString());
    // restart() returns the time so far and begins again from zero, so each evaluation is measured
    // by itself.
    const qint64 evaluateMs = clock.restart();
    // An announced message is used up by one warning, so the second abort needs its own.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(stoppedMessage()));
    // The 5 after the endless loop must not come out as the result of the aborted script.
    QCOMPARE(engine.EvaluateToNumber(QStringLiteral("for (;;) {} 5"), CArrotonda(2, 3)), QString());
    const qint64 numberMs = clock.elapsed();
    // Never before the limit; that it ends at all is the test finishing.
    for (qint64 ms : { evaluateMs, numberMs })
        QVERIFY2(ms >= 1900, qPrintable(QString::number(ms)));
    QCOMPARE(engine.Evaluate(QStringLiteral("6*7")), QStringLiteral("42"));
}

void KivScriptTest::guardWithoutTimeOutNeverAborts()
{
    QScriptEngine engine;
    InterrompiScriptEngine guard(engine, -1);
    QCOMPARE(runBriefly(engine).toInt32(), 42);
    // Nothing running: nothing to abort.
    guard.Interrompi();
    // The abort requested while the engine was idle must not linger and stop this evaluation.
    QCOMPARE(engine.evaluate(QStringLiteral("1+1")).toInt32(), 2);
}

void KivScriptTest::guardGoneAbortsNothing()
{
    QScriptEngine engine;
    // A limit of 0 is due at once, but the guard is gone before events are handled. If its
    // destructor left anything pending, the abort would strike in runBriefly().
    delete new InterrompiScriptEngine(engine, 0);
    QCOMPARE(runBriefly(engine).toInt32(), 42);
}

void KivScriptTest::guardAbortsWhenDue()
{
    QScriptEngine engine;
    InterrompiScriptEngine guard(engine, 100);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(stoppedMessage()));
    // An aborted evaluation gives an invalid value, not 42; the limit of 100 ms falls well inside
    // the 400 ms loop.
    QVERIFY(!runBriefly(engine).isValid());

    // A guard built without a limit can be given one later and must then abort in the same way,
    // here with the first guard still present.
    InterrompiScriptEngine late(engine, -1);
    late.InterrompiRitardato(100);
    QTest::ignoreMessage(QtWarningMsg, qPrintable(stoppedMessage()));
    QVERIFY(!runBriefly(engine).isValid());
}

void KivScriptTest::delayedAbortDefaultsToTwoSeconds()
{
    QScriptEngine engine;
    engine.setProcessEventsInterval(100);
    InterrompiScriptEngine guard(engine, -1);
    guard.InterrompiRitardato();
    QElapsedTimer clock;
    clock.start();
    QTest::ignoreMessage(QtWarningMsg, qPrintable(stoppedMessage()));
    QVERIFY(!engine.evaluate(QStringLiteral("while (true) {}")).isValid());
    // The delay left out above is two seconds; the bound allows 100 ms for an imprecise timer.
    QVERIFY2(clock.elapsed() >= 1900, qPrintable(QString::number(clock.elapsed())));
}

void KivScriptTest::agentStopsLoopsWithoutEvents()
{
    QScriptEngine engine;
    // With -1 the engine handles no events, so no timer can fire during the loop and the guard has
    // to notice the limit as the script executes.
    engine.setProcessEventsInterval(-1);
    InterrompiScriptEngine guard(engine, 100);
    QElapsedTimer clock;
    clock.start();
    QTest::ignoreMessage(QtWarningMsg, qPrintable(stoppedMessage()));
    QVERIFY(!engine.evaluate(QStringLiteral("for (;;) { var a = 1; }")).isValid());
    QVERIFY(guard.IsInterrotto());
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
}

// While a form is shown the time limit stands still; a handler the script
// connected to the form's signal runs on the script's own time, and the
// limit stops an endless one.
void KivScriptTest::aHandlerOfAShownFormRunsOnTheScriptsTime()
{
    QScriptEngine engine;
    engine.setProcessEventsInterval(50);
    ShownForm form;
    // The engine does not take ownership of the form by default, so the form can stay on the
    // stack.
    engine.globalObject().setProperty(QStringLiteral("form"), engine.newQObject(&form));
    InterrompiScriptEngine guard(engine, 300);
    // A fallback, so that a guard that fails to act gives a failed test and not a hang. With the
    // form as context the timer dies with it, and the form is destroyed before the engine the
    // lambda refers to.
    QTimer::singleShot(8000, &form, [&engine]() { engine.abortEvaluation(); });
    QElapsedTimer clock;
    clock.start();
    QTest::ignoreMessage(QtWarningMsg, qPrintable(stoppedMessage()));
    engine.evaluate(QStringLiteral(
        "form.clicked.connect(function () { for (;;) { var a = 1; } });\nform.exec();\n"));
    QVERIFY(guard.IsInterrotto());
    // The bound lies below the 8 seconds of the fallback, so the stop must have come from the
    // guard.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    // Aborting the handler must still unwind exec(), whose local pause ends with it.
    QVERIFY(!ScriptWatchdogPause::Paused());
}

// A handler that closes its own form (an OK button's) ends the form's pause:
// nothing stays paused, and a later script is held to its limit.
void KivScriptTest::aHandlerThatHidesItsFormEndsThePause()
{
    {
        QScriptEngine engine;
        HidingForm form;
        engine.globalObject().setProperty(QStringLiteral("form"), engine.newQObject(&form));
        InterrompiScriptEngine guard(engine, 5000);
        // The form is hidden from inside its own signal, while click() is still running; the final
        // 'ok' shows that the script went on to its end.
        QCOMPARE(engine
                     .evaluate(QStringLiteral("form.clicked.connect(function () { form.hide(); });\n"
                                              "form.show(); form.click(); 'ok'"))
                     .toString(),
            QStringLiteral("ok"));
        QVERIFY(!ScriptWatchdogPause::Paused());
    }
    // The paused time is a running total, so it is noted here and must be unchanged after a script
    // that shows no form.
    const qint64 pausedBefore = ScriptWatchdogPause::PausedMs();
    QScriptEngine engine;
    engine.setProcessEventsInterval(50);
    InterrompiScriptEngine guard(engine, 300);
    QElapsedTimer clock;
    clock.start();
    QTest::ignoreMessage(QtWarningMsg, qPrintable(stoppedMessage()));
    // This loop would end by itself after 3 seconds, so a time below 2.5 seconds shows that the
    // limit of 300 ms was enforced.
    engine.evaluate(QStringLiteral("var end = Date.now() + 3000; while (Date.now() < end) {}"));
    QVERIFY(guard.IsInterrotto());
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(ScriptWatchdogPause::PausedMs(), pausedBefore);
}

namespace {
struct EventCounter : QObject
{
    // Records what really reaches the object, in order of arrival; an event held back by the guard
    // must not get this far.
    bool event(QEvent* event) override
    {
        types << event->type();
        if (event->type() == QEvent::KeyPress)
            ++keys;
        else if (event->type() == QEvent::User)
            ++others;
        return QObject::event(event);
    }
    int keys = 0;
    int others = 0;
    QList<QEvent::Type> types;
};
} // namespace

void KivScriptTest::formulasTakeNoUserInput()
{
    KivScript engine(nullptr);
    EventCounter target;
    // Both events are queued before the formula starts, so they are delivered by the event
    // handling that goes on while it runs. The queue owns posted events, hence the allocation.
    QCoreApplication::postEvent(
        &target, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    QCOMPARE(
        engine.Evaluate(QStringLiteral("var t = Date.now(); while (Date.now() - t < 800) {} 1")),
        QStringLiteral("1"));
    // Handled during the formula: the key held back, the rest delivered.
    QCOMPARE(target.others, 1);
    QCOMPARE(target.keys, 0);
    // The held key arrives after the formula, once.
    QCoreApplication::processEvents();
    QCOMPARE(target.keys, 1);
    // A second round shows that the held key is not delivered again.
    QCoreApplication::processEvents();
    QCOMPARE(target.keys, 1);
}

void KivScriptTest::heldInputKeepsItsOrder()
{
    // No script is evaluated on this engine: the guard must hold input from the moment it is told
    // to, not just during a formula.
    QScriptEngine engine;
    EventCounter target;
    const QPointF at(3, 4);
    {
        InterrompiScriptEngine guard(engine, -1);
        guard.SetBloccaInput(true);
        // These events live on the stack and are destroyed before the guard, which was declared
        // earlier, so the guard has to deliver copies of its own.
        QMouseEvent press(
            QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
        QMouseEvent release(
            QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QWheelEvent wheel(at, at, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        for (QEvent* event : std::initializer_list<QEvent*> { &press, &key, &release, &wheel })
            QCoreApplication::sendEvent(&target, event);
        QVERIFY(target.types.isEmpty());
    }
    QCoreApplication::processEvents();
    // Mouse and key events alternate, so a guard that kept them in separate lists would give them
    // back in another order. The exact comparison also excludes an event delivered twice.
    const QList<QEvent::Type> expected { QEvent::MouseButtonPress, QEvent::KeyPress,
        QEvent::MouseButtonRelease, QEvent::Wheel };
    QCOMPARE(target.types, expected);
}

KIVARA_REGISTER_TEST(KivScriptTest)

#include "tst_kivscript.moc"
