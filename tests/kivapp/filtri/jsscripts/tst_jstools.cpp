/*
 * Checks how JsTools calls a named function of a script file, or finds out whether it exists. The
 * tests write scripts into a temporary directory, run them in a new QJSEngine and compare the
 * returned value with the critical messages that a scripted prompt recorded in place of real
 * boxes. The last two tests use scripts that never end by themselves, and require that the timeout
 * or the Escape key stops them.
 */
#include "base/prompt/scripteduserprompt.h"
#include "base/services/waittool.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/jsscripts/jsenginehook.h"
#include "kivapp/filtri/jsscripts/jsrunstops.h"
#include "kivapp/filtri/jsscripts/jstools.h"
#include "kivapp/filtri/jsscripts/jswatchdog.h"
#include "tests/support/scopedmanagers.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJSEngine>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using JsScripts::JsTools;

namespace {

// Attributes for the scripts that should be accepted. Without the @id line a call is refused, as
// scriptsWithoutIdAreRefusedSilently shows. No timeout is set here, so a test can add its own line
// after it.
const QByteArray header = "// @api = 1.0\n// @id = ch.test.calls\n// @task = app.command\n";

struct Calls
{
    Calls()
    {
        // Ownership moves to IUserPrompt, so the plain pointer is taken before the move. It serves
        // for reading the messages until the destructor takes the prompt out again.
        auto scripted = std::make_unique<ScriptedUserPrompt>();
        prompt = scripted.get();
        IUserPrompt::Set(std::move(scripted));
    }
    ~Calls() { IUserPrompt::Set(nullptr); }

    QString write(const QString& name, const QByteArray& code)
    {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(code);
        return dir.filePath(name);
    }

    // Texts of the critical messages in the order shown. Prompts of another kind are passed over,
    // so an empty list means that no error was reported.
    QStringList boxes() const
    {
        QStringList out;
        for (const auto& d : prompt->Domande())
            if (d.tipo == ScriptedUserPrompt::TipoCritical)
                out.append(d.messaggio);
        return out;
    }

    QTemporaryDir dir;
    ScriptedUserPrompt* prompt = nullptr;
    FilterContext context { nullptr, QString(), -1, QString() };
};

} // namespace

// Printing and the add-on manager call a named function of a script file.
class JsToolsTest : public QObject
{
    Q_OBJECT

private slots:
    void includesOnceEachAndTheCall();
    void missingIncludesAndFunctions();
    void uncaughtExceptionsAreShown();
    void scriptsWithoutIdAreRefusedSilently();
    void existsWithoutMessages();
    void endlessLoopsAreStopped_data();
    void endlessLoopsAreStopped();
    void escapeStopsEveryCall_data();
    void escapeStopsEveryCall();
};

// a.js and b.js include each other and main.js names a.js twice, so loading must neither loop nor
// run a file again. Both files count their runs; the counters are joined as text, so "11" means
// once each, and a second run of a.js would give "21". The 3 comes from SDecimal.add.
void JsToolsTest::includesOnceEachAndTheCall()
{
    Calls c;
    c.write(QStringLiteral("a.js"),
        "// @includejs = b.js\nvar runsA = (typeof runsA === 'undefined') ? 1 : runsA + 1;");
    c.write(QStringLiteral("b.js"),
        "// @includejs = a.js\nvar runsB = (typeof runsB === 'undefined') ? 1 : runsB + 1;");
    const QString path = c.write(QStringLiteral("main.js"),
        header
            + "// @includejs = a.js\n// @includejs = a.js\n"
              "function layout(x) { return x + ':' + runsA + runsB + ':' + "
              "Kivara.SDecimal.add('1', '2'); }\n");
    QJSEngine engine;
    const QJSValue result = JsTools::CallJsFunction(
        engine, path, QStringLiteral("layout"), { QJSValue(QStringLiteral("in")) }, c.context);
    QCOMPARE(result.toString(), QStringLiteral("in:11:3"));
    QCOMPARE(c.boxes(), QStringList());
}

// A missing include is reported but doesn't stop the call, which still returns 5. A missing
// function or script file gives -1 and a message.
void JsToolsTest::missingIncludesAndFunctions()
{
    Calls c;
    const QString path = c.write(QStringLiteral("main.js"),
        header + "// @includejs = gone.js\nfunction run() { return 5; }\n");
    QJSEngine engine;
    QCOMPARE(
        JsTools::CallJsFunction(engine, path, QStringLiteral("run"), {}, c.context).toInt(), 5);
    QCOMPARE(c.boxes(),
        QStringList { QStringLiteral("Included script file not found 'file:script/gone.js'") });
    // A new engine, because functions loaded by the previous call remain in the global object of
    // the old one.
    QJSEngine other;
    QCOMPARE(
        JsTools::CallJsFunction(other, path, QStringLiteral("absent"), {}, c.context).toInt(), -1);
    QCOMPARE(c.boxes().last(), QStringLiteral("Script function not found 'absent'"));
    QJSEngine third;
    QCOMPARE(JsTools::CallJsFunction(third, c.dir.filePath(QStringLiteral("none.js")),
                 QStringLiteral("run"), {}, c.context)
                 .toInt(),
        -1);
    // One message from the first call, two from the second, where the include is missing again and
    // then the function, and one from the third.
    QCOMPARE(c.boxes().size(), 4);
}

void JsToolsTest::uncaughtExceptionsAreShown()
{
    Calls c;
    c.write(QStringLiteral("lib.js"),
        "\n\n\n\n\n\n\n\n\n\n\nfunction fail() { throw new Error('boom'); }\n");
    const QString path = c.write(
        QStringLiteral("main.js"), header + "// @includejs = lib.js\nfunction run() { fail(); }\n");
    QJSEngine engine;
    const QJSValue result
        = JsTools::CallJsFunction(engine, path, QStringLiteral("run"), {}, c.context);
    QVERIFY(result.isError());
    QCOMPARE(c.boxes(),
        QStringList { QStringLiteral("Uncaught exception in lib.js at line12 : Error: boom") });
}

// The result is -1 as for a missing function, but no message is shown.
void JsToolsTest::scriptsWithoutIdAreRefusedSilently()
{
    Calls c;
    const QString path = c.write(QStringLiteral("noid.js"), "function run() { return 1; }\n");
    QJSEngine engine;
    QCOMPARE(
        JsTools::CallJsFunction(engine, path, QStringLiteral("run"), {}, c.context).toInt(), -1);
    QCOMPARE(c.boxes(), QStringList());
}

// A look-up stays silent where a call would report: neither the missing include nor the missing
// script file shows a message. A global variable of the wanted name is not enough, it must be a
// function.
void JsToolsTest::existsWithoutMessages()
{
    Calls c;
    const QString path = c.write(QStringLiteral("main.js"),
        header + "// @includejs = gone.js\nfunction settingsDialog() {}\nvar value = 3;\n");
    QJSEngine a;
    QVERIFY(JsTools::ExistsJsFunction(a, path, QStringLiteral("settingsDialog"), c.context));
    QJSEngine b;
    QVERIFY(!JsTools::ExistsJsFunction(b, path, QStringLiteral("value"), c.context));
    QJSEngine d;
    QVERIFY(!JsTools::ExistsJsFunction(
        d, c.dir.filePath(QStringLiteral("none.js")), QStringLiteral("settingsDialog"), c.context));
    QCOMPARE(c.boxes(), QStringList());
}

// The script can hang while it is being loaded or later in the called function. In the last row,
// catching the overflow error starts the recursion again, so the engine's own stack limit doesn't
// end it.
void JsToolsTest::endlessLoopsAreStopped_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("top level") << QByteArray("while (true) {}\nfunction run() { return 1; }\n");
    QTest::newRow("in the function") << QByteArray("function run() { for (;;) {} }\n");
    QTest::newRow("a recursion that catches its own overflow")
        << QByteArray("function f(n) { try { return f(n + 1); } catch (e) { return f(n + 1); } }\n"
                      "function run() { return f(0); }\n");
}

void JsToolsTest::endlessLoopsAreStopped()
{
    QFETCH(QByteArray, body);
    Calls c;
    const QString path = c.write(QStringLiteral("loop.js"),
        "// @api = 1.0\n// @id = ch.test.loop\n// @timeout = 300\n" + body);
    QJSEngine engine;
    QElapsedTimer timer;
    timer.start();
    JsTools::CallJsFunction(engine, path, QStringLiteral("run"), {}, c.context);
    // A wide bound against a hang on slow machines; the message below is what shows that the
    // timeout ended the script.
    QVERIFY(timer.elapsed() < 60000);
    QCOMPARE(c.boxes(), QStringList { QStringLiteral("Script aborted by timeout") });
    // The engine runs again afterwards.
    QCOMPARE(engine.evaluate(QStringLiteral("1 + 1")).toInt(), 2);
    // A negative limit is kept as it is, and a script that gives none gets 2000.
    QCOMPARE(JsScripts::JsWatchdog::timeoutOf(QStringLiteral("-1")), -1);
    QCOMPARE(JsScripts::JsWatchdog::timeoutOf(QString()), 2000);
}

void JsToolsTest::escapeStopsEveryCall_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("exists");
    // The body is left open, so the rows add their own code and the closing brace. The column
    // "exists" chooses between ExistsJsFunction and CallJsFunction.
    const QByteArray settings = "function settingsDialog() {\n";
    QTest::newRow("a loop in the settings") << settings + "  for (;;) {}\n  after = 1;\n}\n"
                                            << false;
    QTest::newRow("a recursion in the settings that catches its own overflow") << settings
            + "  function f(n) { try { return f(n + 1); } catch (e) { return f(n + 1); } }\n"
              "  f(0);\n  after = 1;\n}\n" << false;
    // The loop is inside a string and becomes code when eval runs, so it can't be seen in the text
    // of the file beforehand.
    QTest::newRow("a loop the settings make at run time")
        << settings + "  (0, eval)('for (;;) {}');\n  after = 1;\n}\n"
        << false;
    // This loop stands outside the function, so it is reached while the file is loaded, before
    // settingsDialog could be called.
    QTest::newRow("a loop in the add-on's own code") << "for (;;) {}\nafter = 1;\n" + settings
            + "}\n" << false;
    // The look-up of the settings function runs that code too, under a
    // limit that did not stop this form.
    QTest::newRow("the look-up")
        << "function f(n) { try { return f(n + 1); } catch (e) { return f(n + 1); } }\n"
           "f(0);\nafter = 1;\n"
            + settings + "}\n"
        << true;
}

// Whatever the add-on's limit, the user's Escape stops its code at every
// entry, the settings of the apps manager among them: the call ends, the
// user reads why, and nothing after the stop runs.
void JsToolsTest::escapeStopsEveryCall()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, exists);
    // Declared before the services that get its address, so it outlives them.
    WaitTool waitTool;
    ScopedManagers services;
    services.set(&waitTool);
    Calls c;
    // The -1 replaces the default limit of 2000, so the stop has to come from Escape. The variable
    // is set to 0 ahead of the endless code, and the assignment of 1 behind that code marks
    // whether anything ran on.
    const QString path = c.write(
        QStringLiteral("settings.js"), header + "// @timeout = -1\nvar after = 0;\n" + body);
    QObject target;
    // The call below blocks this thread, so the timer and the key event it posts get their turn
    // when events are processed while the script is running.
    QTimer::singleShot(300, &target, [&target]() {
        QCoreApplication::postEvent(
            &target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    JsScripts::JsRunStops::SetCancelGraceMs(300);
    JsScripts::JsEngineHook::SetUncheckedLimitMs(8000);
    QJSEngine engine;
    QElapsedTimer timer;
    timer.start();
    if (exists)
        QVERIFY(
            !JsTools::ExistsJsFunction(engine, path, QStringLiteral("settingsDialog"), c.context));
    else
        JsTools::CallJsFunction(engine, path, QStringLiteral("settingsDialog"), {}, c.context);
    const qint64 elapsed = timer.elapsed();
    JsScripts::JsEngineHook::SetUncheckedLimitMs(0);
    JsScripts::JsRunStops::SetCancelGraceMs(0);
    // The bound leaves room above 300 ms until the key, 300 ms of grace and the limit of 8000 ms,
    // together 8600 ms.
    QVERIFY2(elapsed < 15000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));
    // The stopped look-up stays as silent as other look-ups; the stopped call tells the user why
    // it ended.
    QCOMPARE(c.boxes(),
        exists ? QStringList() : QStringList { QStringLiteral("Script aborted by user") });
    QCOMPARE(engine.globalObject().property(QStringLiteral("after")).toInt(), 0);
    // The wait state must have ended with the call, also when the script was stopped.
    QVERIFY(!waitTool.Running());
}

KIVARA_REGISTER_TEST(JsToolsTest)
#include "tst_jstools.moc"
