/*
 * Checks the log that legacy scripts write through Kivara.Test.logger, and the runner that
 * executes one script file and produces a complete log. LoggedEngine connects a logger to a string
 * for tests of single lines; writeScript() and runLegacy() put a script into a temporary folder
 * and run it through ScriptTest::runTestScript. The runner tests also look at global state, the
 * regional setup and the message display, which must be as before once a run has ended, even a
 * failed one. Two logs are compared with ScriptTestResults, which passes over parts that change
 * from run to run.
 */
#include "base/services/msgmgr.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/jsscripts/jsscripttest.h"
#include "kivapp/filtri/scriptobjects/kivara.h"
#include "kivapp/filtri/scriptobjects/scripttest.h"
#include "kivapp/filtri/scriptobjects/scripttestresults.h"
#include "system/cstart.h"
#include "system/setupinternazionale.h"
#include "tests/support/regionalsetup.h"
#include "tests/support/scopedmanagers.h"

#include <QFile>
#include <QRegularExpression>
#include <QScriptEngine>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using ScriptObjects::ScriptTest;
using ScriptObjects::ScriptTestLogger;

namespace {

// A legacy engine whose Kivara.Test.logger writes into `log`.
struct LoggedEngine
{
    // The logger takes the stream's address and the stream takes the log's, so these members must
    // stay declared in this order. Destruction runs in reverse: the engine goes first, while the
    // logger it may refer to still exists.
    LoggedEngine()
        : stream(&log)
        , logger(&stream)
    {
        kivara = new ScriptObjects::Kivara(&engine);
        kivara->SetTestLogger(&logger);
    }

    void run(const QString& code)
    {
        engine.evaluate(code);
        if (engine.hasUncaughtException())
            qWarning("%s", qPrintable(engine.uncaughtException().toString()));
    }
    QStringList lines()
    {
        stream.flush();
        // Empty lines are dropped, so the expected lists cannot show whether blank lines were
        // written.
        return log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QString log;
    QTextStream stream;
    ScriptTestLogger logger;
    QScriptEngine engine;
    ScriptObjects::Kivara* kivara = nullptr;
};

// A file that cannot be opened is not reported here; the path is returned anyway and the run of
// that path has to reveal it. The file is closed on return, so its content is on disk before the
// script is run.
QString writeScript(const QTemporaryDir& dir, const QString& name, const QByteArray& code)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(code);
    return path;
}

// A report test that both engines run alike, with `extra` after its intro.
QByteArray reportTest(const char* extra = "")
{
    // The extra code lands inside exec(), where l and r are already defined, so it has to consist
    // of whole statements.
    return QByteArray("// @id = test.report\n"
                      "function exec() {\n"
                      "  var l = Kivara.Test.logger;\n"
                      "  l.addTestBegin('report_1', 'a report');\n"
                      "  var r = Kivara.Report.newReport('Balance');\n"
                      "  r.getHeader().addParagraph('Head');\n"
                      "  r.addParagraph('Intro & more', 'intro');\n")
        + extra
        + "  var t = r.addTable('grid'); t.addColumn('c1'); t.addColumn('c2');\n"
          "  var row = t.addRow(); row.addCell('1000'); row.addCell('5.50');\n"
          "  t.addRow('total').addCell('Total', '', 2);\n"
          "  r.getFooter().addFieldPageNr();\n"
          "  l.addReport('balance', r);\n"
          "  l.addKeyValue('sum', String(2 + 3));\n"
          "  l.addTestEnd();\n"
          "}\n";
}

// Legacy elements mark a text as left out of tests: the time of the run.
const char* const excludedTime = "  r.addText(String(new Date().getTime())).excludeFromTest();\n";

// Returns the log whether the run succeeds or not, so that a failing test can print it. Success is
// reported through ok, which may be left out.
QString runLegacy(const QString& path, bool* ok = nullptr)
{
    QString log;
    QTextStream out(&log);
    const bool ran = ScriptTest::runTestScript(path, out);
    out.flush();
    if (ok)
        *ok = ran;
    return log;
}

} // namespace

// The test log legacy scripts write, and the runner of one test script.
class ScriptTestTest : public QObject
{
    Q_OBJECT

private slots:
    void linesOfEachItem_data();
    void linesOfEachItem();
    void testOfOneKeyValueGivesFourLines();
    void elapsedTime_data();
    void elapsedTime();
    void loggerOnlyInATestRun();
    void runTestScriptWritesTheLogInFixedRegionalSetup();
    void runTestScriptFailuresRestoreTheSetup();
    void oneScriptRunTwiceHasNoDifferences();
    void sameReportOnBothEnginesHasNoDifferences();
};

void ScriptTestTest::linesOfEachItem_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("expected");
    // The backslashes are doubled for C++ alone: the log line reads \keyvalue{a\_b}{50\%.
    QTest::newRow("key value escaped, no closing brace")
        << "addKeyValue('a_b', '50%')" << QStringList { "\\keyvalue{a\\_b}{50\\%" };
    QTest::newRow("test begin escaped with its comment")
        << "addTestBegin('t_1%', 'c&d')" << QStringList { "%c\\&d", "\\begin{test}{t\\_1\\%}" };
    QTest::newRow("info line not escaped")
        << "addInfo('k_1%', 'a_b')" << QStringList { "%%k_1%{a_b}" };
    // An empty value is left out entirely, without an empty pair of braces, so c follows directly
    // after a.
    QTest::newRow("info with an empty second value")
        << "addInfo('k', 'a', '', 'c')" << QStringList { "%%k{a}{c}" };
    // The script sees the escapes \n and \r: the line break between the letters becomes one blank,
    // and the carriage return at the end leaves nothing behind.
    QTest::newRow("comment line break becomes a blank")
        << "addComment('a\\nb\\r')" << QStringList { "%a b" };
    QTest::newRow("sections escaped")
        << "addSection('a_1'); addSubSection('b'); addSubSubSection('c')"
        << QStringList { "\\section{a\\_1}", "\\subsection{b}", "\\subsubsection{c}" };
    QTest::newRow("number as table")
        << "addTable('t', 5)" << QStringList { "\\fatalerror{Invalid table object}" };
    // The comment is written even though the report is refused, and it comes ahead of the error
    // line.
    QTest::newRow("number as report with comment")
        << "addReport('r', 5, 'c')" << QStringList { "%c", "\\fatalerror{Invalid table object}" };
    // Without an open test there is no start time to measure from, and the log has just the
    // closing line, with no elapsed time before it.
    QTest::newRow("end without an open test") << "addTestEnd()" << QStringList { "\\end{test}" };
}

void ScriptTestTest::linesOfEachItem()
{
    QFETCH(QString, code);
    QFETCH(QStringList, expected);
    LoggedEngine e;
    // The with statement lets the rows name the logger's methods directly, including several calls
    // in one row.
    e.run(QStringLiteral("with (Kivara.Test.logger) { %1 }").arg(code));
    QVERIFY(!e.engine.hasUncaughtException());
    QCOMPARE(e.lines(), expected);
}

void ScriptTestTest::testOfOneKeyValueGivesFourLines()
{
    LoggedEngine e;
    e.run(QStringLiteral("var l = Kivara.Test.logger; l.addTestBegin('t1');"
                         "l.addKeyValue('a', '1'); l.addTestEnd();"));
    const QStringList lines = e.lines();
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), QStringLiteral("\\begin{test}{t1}"));
    QCOMPARE(lines.at(1), QStringLiteral("\\keyvalue{a}{1"));
    // Only hours and minutes are compared, since the seconds depend on how long the test takes.
    QVERIFY2(lines.at(2).startsWith(QStringLiteral("%%info_test_time_elapsed{00:00:")),
        qPrintable(lines.at(2)));
    QCOMPARE(lines.at(3), QStringLiteral("\\end{test}"));
}

void ScriptTestTest::elapsedTime_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("5 ms") << 5 << "00:00:00.005";
    // 3723004 ms is 3600000 for one hour, 120000 for two minutes, 3000 for three seconds and 4 ms
    // over.
    QTest::newRow("h m s ms") << 3723004 << "01:02:03.004";
}

void ScriptTestTest::elapsedTime()
{
    QFETCH(int, ms);
    QFETCH(QString, text);
    QCOMPARE(ScriptTestLogger::elapsedTimeString(ms), text);
}

void ScriptTestTest::loggerOnlyInATestRun()
{
    QScriptEngine engine;
    auto* kivara = new ScriptObjects::Kivara(&engine);
    // Before any run the test object's own logger takes calls and writes nothing.
    QVERIFY(engine.evaluate(QStringLiteral("Kivara.Test.logger")).isQObject());
    engine.evaluate(QStringLiteral("Kivara.Test.logger.addComment('x')"));
    QVERIFY(!engine.hasUncaughtException());
    // Setting null differs from never setting a logger: scripts then read null in place of the
    // object's own silent logger.
    kivara->SetTestLogger(nullptr);
    QVERIFY(engine.evaluate(QStringLiteral("Kivara.Test.logger")).isNull());
}

void ScriptTestTest::runTestScriptWritesTheLogInFixedRegionalSetup()
{
    // Active for the whole test, so the run starts under German settings and must switch to its
    // fixed ones by itself.
    const RegionalSetup german(QStringLiteral("de_DE"));
    QTemporaryDir dir;
    const QString path = writeScript(dir, QStringLiteral("t.js"),
        "// @id = test.a\n"
        "function exec() { Kivara.Test.logger.addKeyValue('n', "
        "Kivara.Converter.toLocaleNumberFormat('1234.5')); }\n");
    bool ok = false;
    const QString log = runLegacy(path, &ok);
    QVERIFY2(ok, qPrintable(log));
    QVERIFY(log.startsWith(QStringLiteral("%%info_test_name{%1}\n").arg(path)));
    QVERIFY(log.contains(QStringLiteral("\n\\newcommand{\\excltest}[1]{#1}}\n%Begin test data\n")));
    // The fixed setup groups with an apostrophe and uses a decimal point, so 1234.5 becomes
    // 1'234.50 in spite of the German settings around the run.
    QVERIFY2(log.contains(QStringLiteral("\n\\keyvalue{n}{1'234.50\n")), qPrintable(log));
    QVERIFY(log.endsWith(QStringLiteral("\\end{document}\n")));
    // The decimal comma is back after the run, which shows that the runner put the caller's setup
    // in place again.
    QCOMPARE(CStart::setupInt->decimalPoint, QLatin1Char(','));
}

void ScriptTestTest::runTestScriptFailuresRestoreTheSetup()
{
    QTemporaryDir dir;
    {
        const QString missing = dir.filePath(QStringLiteral("none.js"));
        // Starts as true so that the check fails if the runner never writes to ok.
        bool ok = true;
        // The message is the entire log: for a missing file neither the preamble nor the closing
        // lines are written.
        QCOMPARE(runLegacy(missing, &ok),
            QStringLiteral("Test failed, File not found: %1").arg(missing));
        QVERIFY(!ok);
    }
    const RegionalSetup german(QStringLiteral("de_DE"));
    // Copied before the run, because the setup is global and is replaced while the script
    // executes.
    const QString dateFormat = CStart::setupInt->shortDateFormat;
    const QChar separator = CStart::setupInt->listSeparator;
    // Declared ahead of the managers object so that it is destroyed after it, and the registered
    // pointer stays valid for as long as it is registered.
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    // Switched on first, so that the last check can notice a run that leaves the display turned
    // off after an exception.
    messages.SetMsgDisplay(true);
    const QString path = writeScript(
        dir, QStringLiteral("bad.js"), "// @id = test.b\nfunction exec() { throw 'boom'; }\n");
    bool ok = true;
    const QString log = runLegacy(path, &ok);
    QVERIFY(!ok);
    // The error, then the closing of the log on the same line.
    QVERIFY2(log.contains(QRegularExpression(
                 QStringLiteral("\n[^\n]*boom[^\n]*%%info_test_time_elapsed\\{"))),
        qPrintable(log));
    QVERIFY(log.endsWith(QStringLiteral("\\end{document}\n")));
    QCOMPARE(CStart::setupInt->shortDateFormat, dateFormat);
    QCOMPARE(CStart::setupInt->listSeparator, separator);
    QVERIFY(messages.IsMsgDisplay());
}

void ScriptTestTest::oneScriptRunTwiceHasNoDifferences()
{
    QTemporaryDir dir;
    const QString path
        = writeScript(dir, QStringLiteral("report.test.js"), reportTest(excludedTime));
    bool ok = false;
    const QString first = runLegacy(path, &ok);
    QVERIFY2(ok, qPrintable(first));
    QVERIFY2(first.contains(QStringLiteral("\\begin{reportvalue}{balance}")), qPrintable(first));
    // The script writes the current time in milliseconds, so a short wait makes sure that the
    // excluded text differs between the two runs.
    QTest::qWait(5);
    const QString second = runLegacy(path, &ok);
    QVERIFY(ok);
    // The runs differ in their dates and excluded parts only.
    QVERIFY(first != second);
    ScriptObjects::ScriptTestResults results;
    results.compareResults(first, second);
    QString summary;
    QTextStream out(&summary);
    results.writeResultDifferences(out);
    out.flush();
    QVERIFY2(!results.hasDifferences(), qPrintable(summary));
    // Guards against a comparison that finds no differences because it looked at hardly anything.
    QVERIFY(results.identical > 10);
}

void ScriptTestTest::sameReportOnBothEnginesHasNoDifferences()
{
    QTemporaryDir dir;
    // Written without the excluded time text, so the report's content does not depend on when
    // either engine runs.
    const QString path = writeScript(dir, QStringLiteral("report.test.js"), reportTest());
    bool ok = false;
    const QString legacy = runLegacy(path, &ok);
    QVERIFY2(ok, qPrintable(legacy));
    QString javaScript;
    {
        // The stream lives in its own block, so it is flushed and gone before the string is read.
        QTextStream out(&javaScript);
        QVERIFY(JsScripts::JsScriptTest::runTestScript(path, out));
    }
    QVERIFY2(javaScript.contains(QStringLiteral("\\begin{reportvalue}{balance}")),
        qPrintable(javaScript));
    ScriptObjects::ScriptTestResults results;
    results.compareResults(javaScript, legacy);
    QString summary;
    QTextStream out(&summary);
    results.writeResultDifferences(out);
    out.flush();
    QVERIFY2(!results.hasDifferences(), qPrintable(summary));
    // Stricter than the check above: every item that was counted must have been found identical.
    QCOMPARE(results.total, results.identical);
}

KIVARA_REGISTER_TEST(ScriptTestTest)
#include "tst_scripttest.moc"
