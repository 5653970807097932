/*
 * Runs small add-on scripts through ScriptFilter::Esegui and checks the returned flag, the error
 * message, the output text and often the time taken. Run is the shared fixture: it owns a
 * temporary folder for include files, a document with one three-row table, the filter and its
 * context. A test builds the script text with addon(), constructs a Run, writes the include files
 * or arms an Escape key press, and then calls the blocking exec(). Scripts leave a trace through
 * scriptSaveSettings, which settings() reads back from the document, so a test can tell which
 * statements were reached even when the run fails.
 */
#include "base/document/kivcartella.h"
#include "base/services/waittool.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/scriptobjects/scriptfilter.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <thread>

namespace {

QString addon(const QString& body, const QString& header = QString())
{
    return QStringLiteral("// @id = ch.test.run\n// @description = Test run\n") + header + body;
}

// Everything one run needs, kept alive for the whole test. exec() may be called again on the same
// object; filter, context and document then carry over.
struct Run
{
    explicit Run(const QString& script, const QString& input = QString())
        : filter(script, folder.path())
        , context(input, document.get(), QString(), -1, QString())
    {
        // Registered before any script runs, since a run started by exec() finds its managers
        // already in place.
        managers.set(&waitTool);
    }

    // Measures just the Esegui call, so building the document and writing files do not count
    // towards the time bounds. The clock restarts on each call, and elapsed holds the last run.
    bool exec()
    {
        clock.start();
        const bool ok = filter.Esegui(context);
        elapsed = clock.elapsed();
        return ok;
    }

    // Call it after the constructor, which creates the folder, and before exec(), which reads the
    // files. The return type has to stay void because QVERIFY leaves the function with a plain
    // return.
    void writeFile(const QString& name, const QByteArray& code)
    {
        // Creates the subfolder of a name such as "lib/a.js" first, because opening a file for
        // writing does not create missing folders.
        QDir(folder.path()).mkpath(QFileInfo(folder.filePath(name)).absolutePath());
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(code);
    }

    // Reads what the script stored with scriptSaveSettings. The last key equals the @id written by
    // addon(), so changing one requires changing the other. The text stays empty when the script
    // saved nothing, and the tests use that as proof that a statement was not reached.
    QString settings() const
    {
        QString text;
        document->SysKey_GetValue(text, QStringLiteral("PREFERITI"), QStringLiteral("Apps"),
            QStringLiteral("ch.test.run"));
        return text;
    }

    // The order of the members matters: they are constructed from top to bottom and destroyed in
    // reverse. The filter needs the path of the folder and the context needs the document pointer,
    // so both come after them. The managers hold a pointer to waitTool and therefore go before it
    // does.
    QTemporaryDir folder;
    WaitTool waitTool;
    ScopedManagers managers;
    std::unique_ptr<KivCartella> document = DocumentBuilder()
                                                .systemKeys()
                                                .table(100, QStringLiteral("Items"))
                                                .row({ { 10, QStringLiteral("a") } })
                                                .row({ { 10, QStringLiteral("b") } })
                                                .row({ { 10, QStringLiteral("c") } })
                                                .build();
    ScriptFilter filter;
    FilterContext context;
    QElapsedTimer clock;
    qint64 elapsed = 0;
};

} // namespace

// One add-on run on the legacy engine, from the version check to the
// returned text or the error.
class LegacyAddonRunTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest pairs a slot with the one of the same name plus "_data" and calls the test once for
    // each row of it. Renaming one of the two breaks the pair.
    void results_data();
    void results();
    void failures_data();
    void failures();
    void newerApiIsNotEvaluated();
    void endlessLoopsStopAtTheTimeLimit_data();
    void endlessLoopsStopAtTheTimeLimit();
    void noLimitRunsToItsEnd();
    void escapeStopsARunWithoutLimit();
    void escapeLeavesTheScriptItsGraceTime();
    void escapeStopsAGrowingScriptWithinTheGrace();
    void stoppedRunEndsAtEveryLevel_data();
    void stoppedRunEndsAtEveryLevel();
    void includesRunOnceInTheirFolders();
    void includeInsideExecReachesItsCaller();
    void missingIncludeNamesTheProviderError();
    void refusedOffTheMainThread();
    void contextReachesTheScript();
};

void LegacyAddonRunTest::results_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("output");
    QTest::newRow("input back") << addon("function exec(inData) { return inData; }")
                                << "input text";
    QTest::newRow("constant") << addon("function exec() { return 'done'; }") << "done";
    // An @api lower than the application's 1.0 is accepted, and so is an @api line without a value
    // in the next row.
    QTest::newRow("older api") << addon("function exec() { return 'old'; }", "// @api = 0.9\n")
                               << "old";
    QTest::newRow("empty api") << addon("function exec() { return 'any'; }", "// @api =\n")
                               << "any";
    // Reads back the description that addon() puts into the header, so the script sees its own
    // parameters.
    QTest::newRow("own header") << addon(
        "function exec() { return Kivara.script.getParamValue('description'); }")
                                << "Test run";
}

void LegacyAddonRunTest::results()
{
    QFETCH(QString, script);
    QFETCH(QString, output);
    Run run(script, QStringLiteral("input text"));
    QVERIFY2(run.exec(), qPrintable(run.filter.GetErrorMsg()));
    QCOMPARE(run.context.outData, output);
    QVERIFY(run.filter.GetErrorMsg().isEmpty());
}

void LegacyAddonRunTest::failures_data()
{
    // An empty message column means that just the "Script exception: " prefix is checked, for
    // errors whose wording is left to the engine.
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("outData");
    // A returned text that starts with "@Error:" counts as a failure. The message takes the rest
    // without its trailing spaces and adds a full stop, while outData keeps the reply unchanged.
    QTest::newRow("error reply") << addon("function exec() { return '@Error: no rows  '; }")
                                 << "Script exception: no rows."
                                 << "@Error: no rows  ";
    QTest::newRow("thrown error") << addon("function exec() {\n throw new Error('bad input');\n}")
                                  << "Script exception: Error: bad input. Line: 4"
                                  << "";
    // The two full stops are expected: the engine's text already ends with one, and the message
    // adds its own before the line number.
    QTest::newRow("missing method")
        << addon("function exec() {\n  return Kivara.nothing.here();\n}")
        << "Script exception: TypeError: Result of expression 'Kivara.nothing' [undefined] is "
           "not an object.. Line: 4"
        << "";
    QTest::newRow("no exec") << addon("var x = 1;") << "Function 'exec(string)' not found"
                             << "";
    QTest::newRow("syntax") << addon("function exec( {") << ""
                            << "";
    QTest::newRow("deep recursion")
        << addon("function f(n) { return f(n + 1) + 1; }\nfunction exec() { return f(0); }") << ""
        << "";
}

void LegacyAddonRunTest::failures()
{
    QFETCH(QString, script);
    QFETCH(QString, message);
    QFETCH(QString, outData);
    Run run(script);
    QVERIFY(!run.exec());
    if (message.isEmpty())
        QVERIFY2(run.filter.GetErrorMsg().startsWith(QLatin1String("Script exception: ")),
            qPrintable(run.filter.GetErrorMsg()));
    else
        QCOMPARE(run.filter.GetErrorMsg(), message);
    QCOMPARE(run.context.outData, outData);
}

void LegacyAddonRunTest::newerApiIsNotEvaluated()
{
    // The save stands at the top level, so merely evaluating the script would leave "ran" in the
    // settings. Empty settings therefore show that the version was refused before evaluation, not
    // just before exec was called.
    Run run(addon("Kivara.document.scriptSaveSettings('ran');\nfunction exec() { return 'x'; }",
        "// @api = 9.1\n"));
    QVERIFY(!run.exec());
    QCOMPARE(run.filter.GetErrorMsg(),
        QStringLiteral("Script requires API version 9.1.\nApplication API Version is 1.0."));
    QCOMPARE(run.settings(), QString());
    // The same script with a version it may ask runs and writes.
    Run allowed(addon("Kivara.document.scriptSaveSettings('ran');\nfunction exec() { return 'x'; }",
        "// @api = 1.0\n"));
    QVERIFY(allowed.exec());
    QCOMPARE(allowed.settings(), QStringLiteral("ran"));
}

void LegacyAddonRunTest::endlessLoopsStopAtTheTimeLimit_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("lowMs");
    QTest::addColumn<int>("highMs");
    // This row has no @timeout line and so measures the default limit, here in code outside exec.
    // In the rows with a positive limit the lower bound is 50 ms below it, for example 250 for
    // 300, and the upper bound leaves ample room for a slow machine.
    QTest::newRow("top level, default")
        << addon("while (true) {}\nfunction exec() {}") << 1800 << 6000;
    QTest::newRow("in exec") << addon(
        "function exec() { for (;;) { var a = 1; } }", "// @timeout = 300\n")
                             << 250 << 4000;
    QTest::newRow("empty body") << addon("function exec() { while (true); }", "// @timeout = 300\n")
                                << 250 << 4000;
    // The loop passes no check; the one after it stops the run inside exec.
    QTest::newRow("past the limit, then a statement")
        << addon("function exec() { var t = Date.now(); while (Date.now() - t < 900) {}"
                 " var z = 1; return 'late'; }",
               "// @timeout = 700\n")
        << 650 << 4000;
    // A limit of zero does not mean unlimited: even this script, which would end at once, is
    // reported as timed out. Running without a limit takes -1.
    QTest::newRow("zero") << addon(
        "var a = 1;\nfunction exec() { return 'x'; }", "// @timeout = 0\n")
                          << 0 << 2000;
}

void LegacyAddonRunTest::endlessLoopsStopAtTheTimeLimit()
{
    QFETCH(QString, script);
    QFETCH(int, lowMs);
    QFETCH(int, highMs);
    Run run(script);
    QVERIFY(!run.exec());
    QCOMPARE(run.filter.GetErrorMsg(), QStringLiteral("Script aborted by timeout"));
    QVERIFY2(
        run.elapsed >= lowMs && run.elapsed <= highMs, qPrintable(QString::number(run.elapsed)));
}

void LegacyAddonRunTest::noLimitRunsToItsEnd()
{
    // The busy loop lasts 2500 ms, past the 1800 ms at which the default limit may already strike,
    // so reaching "late" shows that -1 really lifts the limit.
    Run run(addon("function exec() { var end = Date.now() + 2500;"
                  " while (Date.now() < end) {} return 'late'; }",
        "// @timeout = -1\n"));
    QVERIFY2(run.exec(), qPrintable(run.filter.GetErrorMsg()));
    QCOMPARE(run.context.outData, QStringLiteral("late"));
}

void LegacyAddonRunTest::escapeStopsARunWithoutLimit()
{
    Run run(addon("function exec() { while (true) {} }", "// @timeout = -1\n"));
    // A plain QObject does nothing with keys, so the run itself has to notice the Escape on its
    // way to the target. The timer can fire only if events are processed while exec() blocks this
    // thread.
    QObject target;
    QTimer::singleShot(300, &target, [&target]() {
        QCoreApplication::postEvent(
            &target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    QVERIFY(!run.exec());
    QCOMPARE(run.filter.GetErrorMsg(), QStringLiteral("Script aborted by user"));
    // Escape at 300 ms plus the 2000 ms of grace gives about 2300 ms, well under the bound.
    QVERIFY2(run.elapsed < 5000, qPrintable(QString::number(run.elapsed)));
}

namespace {

// Arm it before exec(), which blocks until the script ends. The target is also the timer's context
// object, so the lambda that refers to it cannot run once it is destroyed. The event is allocated
// with new because postEvent takes ownership of it.
void pressEscapeAfter(int ms, QObject& target)
{
    QTimer::singleShot(ms, &target, [&target]() {
        QCoreApplication::postEvent(
            &target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
}

} // namespace

// After Escape the script sees its steps refused and may end itself; it is
// stopped only 2000 ms later, and the cancel still decides the outcome.
void LegacyAddonRunTest::escapeLeavesTheScriptItsGraceTime()
{
    // The huge step count keeps the progress loop busy until Escape makes step() return false at
    // about 300 ms. The following 600 ms of waiting end at roughly 900 ms, inside the grace time,
    // so the save still runs. Although exec returns 'done', the run has to report the cancel.
    Run run(addon("function exec() { var p = Kivara.application.progressBar; p.start(100000000);"
                  " while (p.step()) {}"
                  " var end = Date.now() + 600; while (Date.now() < end) {}"
                  " Kivara.document.scriptSaveSettings('ended'); return 'done'; }",
        "// @timeout = -1\n"));
    QObject target;
    pressEscapeAfter(300, target);
    QVERIFY(!run.exec());
    QCOMPARE(run.filter.GetErrorMsg(), QStringLiteral("Script aborted by user"));
    QCOMPARE(run.settings(), QStringLiteral("ended"));
}

// A script without a time limit whose steps grow dearer (as those of one
// that keeps allocating do) is stopped within the grace time after Escape,
// as a plain loop is: the engine alone would not look at the events again
// before the script ends itself.
void LegacyAddonRunTest::escapeStopsAGrowingScriptWithinTheGrace()
{
    // The first second is a cheap loop, and the costly joins start after it. Escape at 1500 ms
    // thus falls into the costly part, while the script would end by itself only after about 21
    // seconds.
    Run run(addon("function exec() { var cheap = Date.now() + 1000; while (Date.now() < cheap) {}"
                  " var end = Date.now() + 20000;"
                  " while (Date.now() < end) { new Array(20000).join('x'); } return 'late'; }",
        "// @timeout = -1\n"));
    QObject target;
    pressEscapeAfter(1500, target);
    QVERIFY(!run.exec());
    QCOMPARE(run.filter.GetErrorMsg(), QStringLiteral("Script aborted by user"));
    // Time of Escape, grace time and 3000 ms of tolerance: 6500 ms in all.
    QVERIFY2(run.elapsed < 1500 + 2000 + 3000, qPrintable(QString::number(run.elapsed)));
}

void LegacyAddonRunTest::stoppedRunEndsAtEveryLevel_data()
{
    QTest::addColumn<QString>("script");
    // -1 means that no Escape is sent and the script's own limit has to stop it.
    QTest::addColumn<int>("escapeAtMs");
    QTest::addColumn<QString>("message");
    const QString limit = QStringLiteral("// @timeout = 300\n");
    const QString noLimit = QStringLiteral("// @timeout = -1\n");
    const QString timeout = QStringLiteral("Script aborted by timeout");
    // What each script does after the call that gets stopped must not run.
    const auto stopped = [](const QString& call) {
        return QStringLiteral("var t = Kivara.document.table('Items');\n"
                              "function exec() { %1;\n"
                              " Kivara.document.scriptSaveSettings('went on'); return 'x'; }")
            .arg(call);
    };
    // The callback starts findRows with itself again, so the nesting has no end of its own. The
    // catching variant swallows errors at each level and returns true, which would let the search
    // continue if the stop were an ordinary exception.
    const QString nested = QStringLiteral(
        "function cb() { t.findRows(cb); return true; } t.findRows(cb)");
    const QString nestedCaught = QStringLiteral(
        "function cb() { try { t.findRows(cb); } catch (e) {} return true; } t.findRows(cb)");
    const QString loop = QStringLiteral("t.findRows(function () { for (;;) { var a = 1; } })");
    QTest::newRow("nested findRows, limit") << addon(stopped(nested), limit) << -1 << timeout;
    QTest::newRow("nested findRows, Escape")
        << addon(stopped(nested), noLimit) << 300 << "Script aborted by user";
    QTest::newRow("nested findRows catching, limit")
        << addon(stopped(nestedCaught), limit) << -1 << timeout;
    QTest::newRow("loop in a callback") << addon(stopped(loop), limit) << -1 << timeout;
    QTest::newRow("loop in a callback, Escape")
        << addon(stopped(loop), noLimit) << 300 << "Script aborted by user";
    // The catch block saves 'caught', so a catch that runs after the stop shows up in the settings
    // just as a statement after the call would.
    QTest::newRow("loop in a callback, caught")
        << addon(stopped(QStringLiteral("try { %1; } catch (e) {"
                                        " Kivara.document.scriptSaveSettings('caught'); }")
                             .arg(loop)),
               limit)
        << -1 << timeout;
    QTest::newRow("loop in an extractRows callback")
        << addon(stopped(QStringLiteral(
                     "t.extractRows(function () { for (;;) { var a = 1; } }, 'Stopped')")),
               limit)
        << -1 << timeout;
    QTest::newRow("loop in an included file")
        << addon(stopped(QStringLiteral("Kivara.include('loop.js')")), limit) << -1 << timeout;
    // The library is evaluated ahead of the script's body, so here the save stands at the top
    // level: it must not run once the library has been stopped.
    QTest::newRow("loop in a library of the header")
        << addon("Kivara.document.scriptSaveSettings('went on');\nfunction exec() { return 'x'; }",
               limit + "// @includejs = loop.js\n")
        << -1 << timeout;
}

// Once a run is stopped, by its limit or by Escape, it ends at once at every
// level of the script: no callback is called again, no catch and no
// statement after the stopped call runs, and the document keeps no extract.
void LegacyAddonRunTest::stoppedRunEndsAtEveryLevel()
{
    QFETCH(QString, script);
    QFETCH(int, escapeAtMs);
    QFETCH(QString, message);
    Run run(script);
    // Written for every row, though just the two rows that include loop.js use it.
    run.writeFile(QStringLiteral("loop.js"), "for (;;) { var a = 1; }");
    QObject target;
    if (escapeAtMs >= 0)
        pressEscapeAfter(escapeAtMs, target);
    QVERIFY(!run.exec());
    QCOMPARE(run.filter.GetErrorMsg(), message);
    QCOMPARE(run.settings(), QString());
    // An interrupted extractRows must not leave its table behind; the check is made for every row.
    QVERIFY(!run.document->GetTabDati(1000));
    // The limit, or Escape's grace time, and the ending.
    const int stopAt = escapeAtMs >= 0 ? escapeAtMs + 2000 : 300;
    // With Escape at 300 ms the stop is due at 2300 and the bound is 6300 ms; with the 300 ms
    // limit the bound is 4300 ms.
    QVERIFY2(run.elapsed < stopAt + 4000, qPrintable(QString::number(run.elapsed)));
}

void LegacyAddonRunTest::includesRunOnceInTheirFolders()
{
    // The header names both files, and each file names the other. Every file keeps an existing
    // "loaded" array and appends its letter, so a file run twice would appear twice. The expected
    // "a,b|8" shows one run each, in the order of the header, and twice(4) found in the shared
    // scope.
    Run run(addon("function exec() { return loaded.join(',') + '|' + twice(4); }",
        "// @includejs = lib/a.js\n// @includejs = lib/b.js\n"));
    run.writeFile(QStringLiteral("lib/a.js"),
        "// @includejs = b.js\nvar loaded = loaded || []; loaded.push('a');\n"
        "function twice(n) { return 2 * n; }");
    // The same text again under another name, and a cycle back to a.js.
    run.writeFile(QStringLiteral("lib/b.js"),
        "// @includejs = a.js\nvar loaded = loaded || []; loaded.push('b');");
    QVERIFY2(run.exec(), qPrintable(run.filter.GetErrorMsg()));
    QCOMPARE(run.context.outData, QStringLiteral("a,b|8"));
}

void LegacyAddonRunTest::includeInsideExecReachesItsCaller()
{
    // What a file included while exec runs declares, variables and functions
    // alike, is found by exec afterwards.
    Run run(addon("function exec() { Kivara.include('lib/c.js'); return label + twice(3); }"));
    run.writeFile(
        QStringLiteral("lib/c.js"), "var label = 'six '; function twice(n) { return 2 * n; }");
    QVERIFY2(run.exec(), qPrintable(run.filter.GetErrorMsg()));
    QCOMPARE(run.context.outData, QStringLiteral("six 6"));
    // Included from a method, the file sees the method's this.
    Run method(addon("var o = { n: 'm', f: function () { Kivara.include('t.js'); return seen; } };"
                     "\nfunction exec() { return o.f(); }"));
    method.writeFile(QStringLiteral("t.js"), "var seen = this.n;");
    QVERIFY2(method.exec(), qPrintable(method.filter.GetErrorMsg()));
    QCOMPARE(method.context.outData, QStringLiteral("m"));
}

void LegacyAddonRunTest::missingIncludeNamesTheProviderError()
{
    Run run(addon("function exec() { return 'x'; }", "// @includejs = gone.js\n"));
    QVERIFY(!run.exec());
    const QString message = run.filter.GetErrorMsg();
    // The provider's own text follows in parentheses and is not compared. The fixed start has 25
    // characters and the closing parenthesis is one more, so a size above 26 means that the text
    // between them is not empty.
    QVERIFY2(message.startsWith(QLatin1String("File not found: gone.js (")), qPrintable(message));
    QVERIFY2(message.endsWith(QLatin1Char(')')) && message.size() > 26, qPrintable(message));
}

void LegacyAddonRunTest::refusedOffTheMainThread()
{
    // Built without a Run: there is no document and no registered WaitTool, as the call is
    // expected to be refused before it needs them.
    ScriptFilter filter(addon("function exec() { return 'x'; }"), QString());
    FilterContext context(nullptr, QString(), -1, QString());
    // Starts as true so that the false checked below can come only from Esegui. The join makes the
    // thread finish before ok and the error message are read here.
    bool ok = true;
    std::thread([&]() { ok = filter.Esegui(context); }).join();
    QVERIFY(!ok);
    QCOMPARE(filter.GetErrorMsg(),
        QStringLiteral("Add-ons run only on the main thread of the program."));
}

void LegacyAddonRunTest::contextReachesTheScript()
{
    // With this @inputformat exec receives an object with tableNames instead of plain text. The
    // script joins all values with "|", so one comparison covers the cursor, the selection and the
    // input.
    Run run(addon("function exec(inData) { var c = Kivara.document.cursor;"
                  " return [c.tableName, c.rowNr, c.columnName, c.selectionTop,"
                  " c.selectionBottom, inData.tableNames.join('/')].join('|'); }",
        "// @inputformat = ac2\n"));
    std::unique_ptr<KivCartella> input
        = DocumentBuilder().table(100, QStringLiteral("Imported")).build();
    input->GetTabDati(100)->SetVisibile(true);
    // The run's document has neither a table "Accounts" nor a fourth row. The cursor values reach
    // the script as they are set here, without being matched against the document.
    run.context.cursorTable = QStringLiteral("Accounts");
    run.context.cursorRow = 4;
    run.context.cursorColumn = QStringLiteral("Description");
    run.context.selectionTop = 2;
    run.context.selectionBottom = 6;
    run.context.SetData(input.get());
    QVERIFY2(run.exec(), qPrintable(run.filter.GetErrorMsg()));
    QCOMPARE(run.context.outData, QStringLiteral("Accounts|4|Description|2|6|Imported"));
    // Without an input document "inData" is undefined.
    run.context.SetData(static_cast<KivCartella*>(nullptr));
    // Second run on the same filter and context. Reading tableNames of the undefined inData
    // throws, and the message has to name the variable. The cast gives the null pointer its type,
    // so that the SetData for documents is called again.
    QVERIFY(!run.exec());
    QVERIFY2(run.filter.GetErrorMsg().contains(QLatin1String("inData")),
        qPrintable(run.filter.GetErrorMsg()));
}

// The moc file has to be included below because the Q_OBJECT class is declared in this source file
// and not in a header; without it the meta-object code would be missing when linking.
KIVARA_REGISTER_TEST(LegacyAddonRunTest)
#include "tst_scriptfilterrun.moc"
