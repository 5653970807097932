/*
 * Checks the LaTeX log that test scripts write through Kivara.Test.logger, and the runner that
 * executes one script file and frames its log. Most tests run short code in a LoggedEngine, whose
 * logger writes through a text stream into a string, and compare the resulting lines. Others drive
 * JsTestLogger directly from C++, to see the file framing and the calls that go through its
 * virtual methods. The last two go through JsScriptTest::runTestScript with files in a temporary
 * directory.
 */
#include "devtools/testregistry.h"
#include "kivapp/filtri/jsscripts/jskivaraobject.h"
#include "kivapp/filtri/jsscripts/jsscripttest.h"
#include "kivapp/filtri/jsscripts/jstableobject.h"
#include "kivapp/filtri/jsscripts/jstestlogger.h"
#include "system/cstart.h"
#include "system/setupinternazionale.h"
#include "tests/base/tables/cellfixture.h"
#include "tests/support/regionalsetup.h"

#include <QFile>
#include <QJSEngine>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

using JsScripts::JsKivaraObject;
using JsScripts::JsScriptTest;
using JsScripts::JsTestLogger;

namespace {

// An engine whose Kivara.Test.logger writes into `log`.
struct LoggedEngine
{
    // The logger keeps a pointer to the stream and the stream one to the string, so the
    // initialisers rely on the order in which the members are declared.
    LoggedEngine()
        : stream(&log)
        , logger(&stream)
    {
        kivara = new JsKivaraObject(&engine);
        kivara->setTestLogger(&logger);
    }

    QJSValue run(const QString& code)
    {
        const QJSValue result = engine.evaluate(code);
        // A failing script gives a warning and its error is still returned, so the caller decides
        // whether that fails the test. isError is true for Error objects; a script that throws a
        // plain string returns that string as an ordinary value.
        if (result.isError())
            qWarning("%s", qPrintable(result.toString()));
        return result;
    }
    // Blank lines are dropped, so tests built on this don't fix how many of them the logger
    // writes.
    QStringList lines()
    {
        stream.flush();
        return log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Keep this order. Members are destroyed in reverse, so the engine goes first, while the
    // logger its scripts refer to still exists, then the logger, then the stream and the string it
    // writes into.
    QString log;
    QTextStream stream;
    JsTestLogger logger;
    QJSEngine engine;
    JsKivaraObject* kivara = nullptr;
};

// The file is closed when this returns, so its content is on disk before a caller runs it. The
// path is returned even if the file could not be opened.
QString writeScript(const QTemporaryDir& dir, const QString& name, const QByteArray& code)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(code);
    return path;
}

// Keeps what the framing lines send through the overridable operations.
class RecordingLogger : public JsTestLogger
{
public:
    using JsTestLogger::JsTestLogger;

    // Recorded and passed on, so info lines still reach the log. The two overrides below record
    // without passing on, and their text stays out of it.
    void addInfo(const QString& key, const QString& value1, const QString& value2,
        const QString& value3) override
    {
        seen.append(QStringLiteral("info ") + key);
        JsTestLogger::addInfo(key, value1, value2, value3);
    }
    void addComment(const QString& comment) override
    {
        seen.append(QStringLiteral("comment ") + comment);
    }
    void addFatalError(const QString& error) override
    {
        seen.append(QStringLiteral("fatal ") + error);
    }

    // Calls in the order they arrived, as the kind and the key or text.
    QStringList seen;
};

} // namespace

// The test log scripts write, and the runner of one test script.
class JsTestLoggerTest : public QObject
{
    Q_OBJECT

private slots:
    void linesOfEachItem_data();
    void linesOfEachItem();
    void testEndsNestAndTimeLines();
    void elapsedTime_data();
    void elapsedTime();
    void fileBeginAndEndFrameTheLog();
    void framingLinesGoThroughTheOverridableOperations();
    void reportsAndTablesOrTheFatalError();
    void loggerOnlyWhenOneIsHandedIn();
    void runTestScriptWritesTheLogInFixedRegionalSetup();
    void runTestScriptFailures();
};

// Code to run inside the logger's scope, and the non-blank lines it must write. The doubled
// backslashes in the code are for C++; the script sees escapes such as \n and turns them into real
// line ends.
void JsTestLoggerTest::linesOfEachItem_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("info skips empty values")
        << "addInfo('k', 'a', '', 'c')" << QStringList { "%%k{a}{c}" };
    // A key without values still gets one empty pair of braces, while empty values beside a filled
    // one are skipped altogether.
    QTest::newRow("info of a key alone") << "addInfo('k')" << QStringList { "%%k{}" };
    QTest::newRow("key value of a key alone")
        << "addKeyValue('k')" << QStringList { "\\keyvalue{k}{" };
    // A line end would break the entry in two. It becomes one space, also when it consists of two
    // characters: the key with \r\n at its end is written as "k" and a single space.
    QTest::newRow("info cleans line ends")
        << "addInfo('k\\r\\n', 'a\\nb')" << QStringList { "%%k {a b}" };
    QTest::newRow("key value has no closing brace")
        << "addKeyValue('a_b', '50%')" << QStringList { "\\keyvalue{a\\_b}{50\\%" };
    // The comment goes on its own line before the entry and is escaped there, unlike the text
    // given to addComment in the next row, where the percent sign stays as it is.
    QTest::newRow("key value with comment")
        << "addKeyValue('k', 'v', 'c&d')" << QStringList { "%c\\&d", "\\keyvalue{k}{v" };
    QTest::newRow("comment cleaned, not escaped")
        << "addComment('50% a\\nb')" << QStringList { "%50% a b" };
    QTest::newRow("sections") << "addSection('a'); addSubSection('b'); addSubSubSection('c_d')"
                              << QStringList { "\\section{a}", "\\subsection{b}",
                                     "\\subsubsection{c\\_d}" };
    QTest::newRow("fatal error") << "addFatalError('x#y')" << QStringList { "\\fatalerror{x\\#y}" };
    QTest::newRow("test begin with comment")
        << "addTestBegin('t1', 'first')" << QStringList { "%first", "\\begin{test}{t1}" };
    // Every argument may be left out: a left-out text is empty.
    QTest::newRow("comment without arguments") << "addComment()" << QStringList { "%" };
    QTest::newRow("sections without arguments")
        << "addSection(); addSubSection(); addSubSubSection()"
        << QStringList { "\\section{}", "\\subsection{}", "\\subsubsection{}" };
    QTest::newRow("fatal error without arguments")
        << "addFatalError()" << QStringList { "\\fatalerror{}" };
    QTest::newRow("test begin without arguments")
        << "addTestBegin()" << QStringList { "\\begin{test}{}" };
    QTest::newRow("info without arguments") << "addInfo()" << QStringList { "%%{}" };
    QTest::newRow("key value without arguments")
        << "addKeyValue()" << QStringList { "\\keyvalue{}{" };
    QTest::newRow("report and table without arguments")
        << "addReport(); addTable()"
        << QStringList { "\\fatalerror{Invalid table object}",
               "\\fatalerror{Invalid table object}" };
}

// The with statement lets the code of a row call the logger's methods by their bare names.
void JsTestLoggerTest::linesOfEachItem()
{
    QFETCH(QString, code);
    QFETCH(QStringList, expected);
    LoggedEngine e;
    const QString script = code;
    QVERIFY(!e.run(QStringLiteral("with (Kivara.Test.logger) { %1 }").arg(script)).isError());
    QCOMPARE(e.lines(), expected);
}

// One begin and two ends. The first end closes the open test and writes its time; the second finds
// no test open, so it writes the end line without a time, which makes four lines.
void JsTestLoggerTest::testEndsNestAndTimeLines()
{
    LoggedEngine e;
    e.run(QStringLiteral("var l = Kivara.Test.logger; l.addTestBegin('t'); l.addTestEnd(); "
                         "l.addTestEnd();"));
    const QStringList lines = e.lines();
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines.at(0), QStringLiteral("\\begin{test}{t}"));
    // The seconds vary from run to run, so the comparison stops after the minutes.
    QVERIFY(lines.at(1).startsWith(QStringLiteral("%%info_test_time_elapsed{00:00:")));
    QCOMPARE(lines.at(2), QStringLiteral("\\end{test}"));
    QCOMPARE(lines.at(3), QStringLiteral("\\end{test}"));
}

void JsTestLoggerTest::elapsedTime_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "00:00:00.000";
    // 3723004 = 1 * 3600000 + 2 * 60000 + 3 * 1000 + 4, that is 1 hour, 2 minutes, 3 seconds and 4
    // milliseconds.
    QTest::newRow("h m s ms") << qint64(3723004) << "01:02:03.004";
    // Hours neither wrap at a day nor get cut to two digits.
    QTest::newRow("above 99 hours") << qint64(100) * 3600000 + 5 << "100:00:00.005";
}

void JsTestLoggerTest::elapsedTime()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(JsTestLogger::elapsedTimeString(ms), text);
}

void JsTestLoggerTest::fileBeginAndEndFrameTheLog()
{
    QString log;
    QTextStream stream(&log);
    {
        // The inner block ends the logger's life before the log is read, so anything its
        // destructor added would show up in the line count.
        JsTestLogger logger(&stream);
        logger.addFileBegin(QStringLiteral("/t/a.js"));
        logger.addKeyValue(QStringLiteral("k"), QStringLiteral("v"));
        logger.addFileEnd();
        // Closed: nothing more, also not from the destructor.
        logger.addKeyValue(QStringLiteral("late"), QStringLiteral("v"));
    }
    const QStringList lines = log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Five info lines come first, at index 0 to 4. Application, system and date depend on where
    // and when the test runs, so for them just the key is compared.
    QCOMPARE(lines.at(0), QStringLiteral("%%info_test_name{/t/a.js}"));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("%%info_test_app{")));
    QVERIFY(lines.at(2).startsWith(QStringLiteral("%%info_test_os{")));
    QCOMPARE(lines.at(3), QStringLiteral("%%info_test_qt{%1}").arg(QLatin1String(qVersion())));
    QVERIFY(lines.at(4).startsWith(QStringLiteral("%%info_test_date{")));
    // The last entry is the line of the test's own addKeyValue call, which has to follow the
    // "Begin test data" comment directly.
    const QStringList preamble { "\\documentclass{report}", "\\usepackage{color}",
        "\\usepackage{adjustbox}", "\\begin{document}", "\\newenvironment{tablevalue}[2]",
        "   {\\textbf{Table: #1}\\\\\\begin{adjustbox}{max width=\\textwidth}\\tabular{#2}}",
        "   {\\endtabular\\end{adjustbox}}\\newenvironment{reportvalue}[1]{\\textbf{Report: "
        "#1}\\\\}{\\\\}",
        "\\newcommand{\\info}[2]{\\textit{#1: #2}\\\\}",
        "\\newcommand{\\fatalerror}[1]{\\textbf{\\textcolor[rgb]{1,0,0}{Fatal error: #1}}\\\\}",
        "\\newcommand{\\keyvalue}[2]{\\textbf{Keyvalue: #1} #2\\\\}",
        "\\newcommand{\\excltest}[1]{#1}}", "%Begin test data", "\\keyvalue{k}{v" };
    QCOMPARE(lines.mid(5, preamble.size()), preamble);
    QVERIFY(lines.at(5 + preamble.size()).startsWith(QStringLiteral("%%info_test_time_elapsed{")));
    QCOMPARE(lines.last(), QStringLiteral("\\end{document}"));
    // Five info lines, the entries listed above, the elapsed time and the end of the document. The
    // "late" entry would make it one more.
    QCOMPARE(lines.size(), 5 + preamble.size() + 2);
}

// A subclass must be able to intercept what the logger writes by itself, not just what a script
// asks for. Here addFileBegin, addTestEnd, addFileEnd and the refusal of a bad report or table
// have to call the virtual methods instead of writing to the stream.
void JsTestLoggerTest::framingLinesGoThroughTheOverridableOperations()
{
    QString log;
    QTextStream stream(&log);
    RecordingLogger logger(&stream);
    logger.addFileBegin(QStringLiteral("t.js"));
    logger.addTestBegin(QStringLiteral("t1"));
    logger.addTestEnd();
    logger.addReport(QStringLiteral("r"), QJSValue(5));
    logger.addTable(QStringLiteral("t"), QJSValue());
    logger.addFileEnd();
    // addTestBegin had no comment argument, so it leaves no entry. The first elapsed time comes
    // from the end of the test, the second from the end of the file.
    QCOMPARE(logger.seen,
        (QStringList { "info info_test_name", "info info_test_app", "info info_test_os",
            "info info_test_qt", "info info_test_date", "comment Begin test data",
            "info info_test_time_elapsed", "fatal Invalid table object",
            "fatal Invalid table object", "info info_test_time_elapsed" }));
    // The override of addComment swallowed this text. Its presence would mean that it had been
    // written by another way.
    QVERIFY(!log.contains(QStringLiteral("Begin test data")));
}

void JsTestLoggerTest::reportsAndTablesOrTheFatalError()
{
    // Declared before the engine, so the table data outlives the script objects that refer to it.
    CellFixture c;
    LoggedEngine e;
    auto* table = new JsScripts::JsTableObject(c.table, KDTabDati::ListaBase, &e.engine);
    e.engine.globalObject().setProperty(QStringLiteral("table"), e.engine.newQObject(table));
    e.run(QStringLiteral("var l = Kivara.Test.logger; var r = Kivara.Report.newReport('T');"
                         "r.addParagraph('hello'); l.addReport('rep', r);"
                         "l.addReport('part', r.addSection()); l.addReport('none', 42);"
                         "l.addTable('tab_1', table, ['Text']); l.addTable('bad', r);"));
    const QString log = e.lines().join(QLatin1Char('\n'));
    QVERIFY2(log.startsWith(QStringLiteral("\\begin{reportvalue}{rep}")), qPrintable(log));
    QVERIFY(log.contains(QStringLiteral("hello")));
    QVERIFY(log.contains(QStringLiteral("\\end{reportvalue}")));
    // Three calls pass the wrong kind of object: a section instead of a report, the number 42, and
    // a report instead of a table. They give the same message, also for reports.
    QCOMPARE(log.count(QStringLiteral("\\fatalerror{Invalid table object}")), 3);
    QVERIFY(log.contains(QStringLiteral("\\begin{tablevalue}{tab\\_1}")));
    QVERIFY(log.contains(QStringLiteral("\\end{tablevalue}")));
    // The rows stand directly in the tablevalue environment, without a tabular of their own inside
    // it.
    QVERIFY(!log.contains(QStringLiteral("tabular}")));
}

// Three states in turn: the logger that exists from the start, one handed in from C++, and none
// after nullptr, when the property is undefined.
void JsTestLoggerTest::loggerOnlyWhenOneIsHandedIn()
{
    QJSEngine engine;
    auto* kivara = new JsKivaraObject(&engine);
    // The default logger writes nothing and fails nothing.
    QVERIFY(engine.evaluate(QStringLiteral("Kivara.Test.logger.addKeyValue('a', 'b'); 1")).toInt()
        == 1);
    {
        QString log;
        QTextStream stream(&log);
        JsTestLogger logger(&stream);
        kivara->setTestLogger(&logger);
        engine.evaluate(QStringLiteral("Kivara.Test.logger.addComment('x')"));
        // The logger lives on the stack, so a garbage collection must not try to delete it
        // although a script has just used it.
        engine.collectGarbage();
        // Taken back before the block ends, because the logger is destroyed there and a later
        // script could otherwise still reach it.
        kivara->setTestLogger(nullptr);
        stream.flush();
        QCOMPARE(log, QStringLiteral("%x\n"));
    }
    QVERIFY(engine.evaluate(QStringLiteral("Kivara.Test.logger")).isUndefined());
}

// The log must not depend on the user's regional settings, or results could not be compared
// between machines. Under a German setup the number is still written as 1'234.50.
void JsTestLoggerTest::runTestScriptWritesTheLogInFixedRegionalSetup()
{
    const RegionalSetup german(QStringLiteral("de_DE"));
    QTemporaryDir dir;
    writeScript(dir, QStringLiteral("lib.js"), "function twice(x) { return x * 2; }\n");
    // The include is named without a path and found beside the script. The script just defines
    // exec, so the logged 42 shows both that the runner calls it and that lib.js was loaded
    // before.
    const QString path = writeScript(dir, QStringLiteral("t.js"),
        "// @id = test.a\n// @includejs = lib.js\n"
        "function exec() { Kivara.Test.logger.addKeyValue('v', String(twice(21)));\n"
        "  Kivara.Test.logger.addKeyValue('n', Kivara.Converter.toLocaleNumberFormat('1234.5')); "
        "}\n");
    QString log;
    QTextStream out(&log);
    QVERIFY(JsScriptTest::runTestScript(path, out));
    out.flush();
    QVERIFY2(log.contains(QStringLiteral("\n\\keyvalue{v}{42\n")), qPrintable(log));
    QVERIFY2(log.contains(QStringLiteral("\n\\keyvalue{n}{1'234.50\n")), qPrintable(log));
    QVERIFY(log.endsWith(QStringLiteral("\\end{document}\n")));
    // The German decimal comma is in force again after the run.
    QCOMPARE(CStart::setupInt->decimalPoint, QLatin1Char(','));
}

void JsTestLoggerTest::runTestScriptFailures()
{
    QTemporaryDir dir;
    {
        QString log;
        QTextStream out(&log);
        const QString missing = dir.filePath(QStringLiteral("none.js"));
        QVERIFY(!JsScriptTest::runTestScript(missing, out));
        out.flush();
        // Without a file no log is begun: the message is the whole output, with no preamble, no
        // closing and no line end.
        QCOMPARE(log, QStringLiteral("Test failed, File not found: %1").arg(missing));
    }
    // The script throws a plain string, not an Error object, and this must count as a failure too.
    const QString path = writeScript(
        dir, QStringLiteral("bad.js"), "// @id = test.b\nfunction exec() { throw 'boom'; }\n");
    QString log;
    QTextStream out(&log);
    QVERIFY(!JsScriptTest::runTestScript(path, out));
    out.flush();
    // The error, then the closing of the log on the same line.
    QVERIFY2(log.contains(QStringLiteral("boom")), qPrintable(log));
    QVERIFY(log.contains(QStringLiteral("%%info_test_time_elapsed{")));
    // A failed run still closes its document, so the log stays a complete LaTeX file.
    QVERIFY(log.endsWith(QStringLiteral("\\end{document}\n")));
}

KIVARA_REGISTER_TEST(JsTestLoggerTest)
#include "tst_jstestlogger.moc"
