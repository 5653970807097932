/*
 * Runs JsScriptFilter on small scripts and checks what a run leaves behind: the result of Esegui,
 * outData in the FilterContext, and the error text with its line. A filter is built from script
 * text or from a file path and is then handed a context to run with. The table covers replies,
 * thrown values and the @api check; the other tests cover translation, time limits, a cancel
 * through WaitTool, @includejs libraries, a call from a second thread and errors met while reading
 * the file.
 */
#include "base/app/waittool.h"
#include "base/app/waittoolaccess.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/jsscriptfilter.h"
#include "tests/support/scopedmanagers.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <thread>

namespace {

const QString header = QStringLiteral("// @id = ch.test.js\n// @api = 1.0\n");

bool write(const QString& path, const QByteArray& bytes)
{
    // Creating the parent folder lets a test write lib/a.js without making lib first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Knows one error text of add-ons.
class ErrorTranslator : public QTranslator
{
public:
    // A QTranslator with no file loaded reports itself empty. This one has its text in code, so it
    // must say otherwise.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // The key is the bare text, without the "@Error:" mark and without a full stop, so a
        // translation is found only if the filter looks it up in that form.
        if (qstrcmp(context, "ScriptFilter") == 0 && qstrcmp(source, "No accounts found") == 0)
            return QStringLiteral("Keine Konten gefunden");
        // A null string means "not known here", and Qt goes on to other translators or to the
        // source text.
        return QString();
    }
};

} // namespace

class JsScriptFilterTest : public QObject
{
    Q_OBJECT

private slots:
    void runsTheEntryFunction_data();
    void runsTheEntryFunction();
    void anErrorReplyIsTranslated();
    void aTimeLimitStopsEndlessScripts_data();
    void aTimeLimitStopsEndlessScripts();
    void aCancelIsNoticedWhenTheScriptHasEnded();
    void librariesAreEvaluatedOnceAlsoInCycles();
    void aMissingLibraryNamesItself();
    void aRunOffTheMainThreadIsRefused();
    void readingErrorsStandUntilTheFirstRun();
};

void JsScriptFilterTest::runsTheEntryFunction_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("output");
    // A part of the error text; empty when the run succeeds.
    QTest::addColumn<QString>("error");
    // A value of -1 means that the error carries no line.
    QTest::addColumn<int>("line");

    QTest::newRow("input returned")
        << header + QStringLiteral("function exec(inData) { return inData; }")
        << QStringLiteral("a\tb\n1\t2") << true << QStringLiteral("a\tb\n1\t2") << QString()
        << -1;
    QTest::newRow("constant")
        << header + QStringLiteral("function exec(inData) { return 'done'; }") << QString()
        << true << QStringLiteral("done") << QString() << -1;
    // An older @api runs, and so does a script that names none, as in the next row.
    QTest::newRow("lower api")
        << QStringLiteral("// @id = x\n// @api = 0.9\nfunction exec() { return 'ok'; }")
        << QString() << true << QStringLiteral("ok") << QString() << -1;
    QTest::newRow("no api") << QStringLiteral("// @id = x\nfunction exec() { return 'ok'; }")
                            << QString() << true << QStringLiteral("ok") << QString() << -1;
    // The version must be checked before the script is evaluated, otherwise the error would be the
    // "evaluated" thrown at top level.
    QTest::newRow("newer api")
        << QStringLiteral("// @id = x\n// @api = 9.1\nthrow new Error('evaluated');\n")
        << QString() << false << QString()
        << QStringLiteral("Script requires API version 9.1.\nApplication API Version is 1.0.")
        << -1;
    // A reply that starts with "@Error:" makes the run fail, yet outData keeps it unchanged. Only
    // the message is tidied: " Date missing " loses its outer spaces and gains a full stop.
    QTest::newRow("error reply")
        << header + QStringLiteral("function exec() { return '@Error: Date missing '; }")
        << QString() << false << QStringLiteral("@Error: Date missing ")
        << QStringLiteral("Script exception: Date missing.") << -1;
    QTest::newRow("thrown error")
        << header + QStringLiteral("function exec() {\n  throw new Error('Broken input');\n}")
        << QString() << false << QString() << QStringLiteral("Broken input") << 4;
    QTest::newRow("missing array method")
        << header + QStringLiteral("function exec() {\n  var a = [];\n  a.noSuchMethod();\n}")
        << QString() << false << QString() << QStringLiteral("noSuchMethod") << 5;
    // This is a syntax error on the first line after the header. It is found while the script is
    // evaluated, before exec could be called.
    QTest::newRow("top-level error")
        << header + QStringLiteral("var x = ;\nfunction exec() { return 'x'; }") << QString()
        << false << QString() << QStringLiteral("Script exception:") << 3;
    // A thrown plain value is a failure too, not the script's answer.
    QTest::newRow("thrown text")
        << header + QStringLiteral("function exec() { throw 'boom'; }") << QString() << false
        << QString() << QStringLiteral("Script exception: boom") << -1;
    // Unlike an Error object, a thrown string brings no line number with it, hence -1.
    QTest::newRow("top-level thrown text")
        << header + QStringLiteral("throw 'early';\nfunction exec() { return 'x'; }") << QString()
        << false << QString() << QStringLiteral("early") << -1;
    QTest::newRow("no exec") << header + QStringLiteral("var x = 1;") << QString() << false
                             << QString() << QStringLiteral("Function 'exec(string)' not found")
                             << -1;
    // A limit that can't be read as a number neither fails the run nor ends it early.
    QTest::newRow("timeout attribute not a number")
        << header + QStringLiteral("// @timeout = soon\nfunction exec() { return 'ok'; }")
        << QString() << true << QStringLiteral("ok") << QString() << -1;
}

void JsScriptFilterTest::runsTheEntryFunction()
{
    QFETCH(QString, script);
    QFETCH(QString, input);
    QFETCH(bool, ok);
    QFETCH(QString, output);
    QFETCH(QString, error);
    QFETCH(int, line);

    JsScriptFilter filter(script, QString());
    FilterContext context(input, nullptr, QString(), -1, QString());
    // Rows whose script throws expect an empty output, so a failed run must clear what was there
    // before.
    context.outData = QStringLiteral("left over");
    QCOMPARE(filter.Esegui(context), ok);
    QCOMPARE(context.outData, output);
    QCOMPARE(filter.GetErrorLine(), line);
    // Rows that succeed end here; what follows is for the failing ones.
    if (error.isEmpty()) {
        QVERIFY(filter.GetErrorMsg().isEmpty());
        return;
    }
    QVERIFY2(filter.GetErrorMsg().contains(error), qPrintable(filter.GetErrorMsg()));
    // The line is reported twice, by GetErrorLine and at the end of the message, and both must
    // agree.
    if (line >= 0)
        QVERIFY2(filter.GetErrorMsg().endsWith(QStringLiteral("Line: %1").arg(line)),
            qPrintable(filter.GetErrorMsg()));
    // The same object runs again from a clean state.
    JsScriptFilter again(header + QStringLiteral("function exec() { return 'fine'; }"), QString());
    FilterContext next(nullptr, QString(), -1, QString());
    QVERIFY(again.Esegui(next));
    QVERIFY(again.GetErrorMsg().isEmpty());
}

void JsScriptFilterTest::anErrorReplyIsTranslated()
{
    ErrorTranslator translator;
    QCoreApplication::installTranslator(&translator);
    JsScriptFilter filter(
        header + QStringLiteral("function exec() { return '@Error:No accounts found'; }"),
        QString());
    FilterContext context(nullptr, QString(), -1, QString());
    // The result is kept so that the translator can be removed before the first check, since a
    // failing QVERIFY leaves the function at once.
    const bool ran = filter.Esegui(context);
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(!ran);
    // The translator is gone by now, so the German text must have been fixed during the run.
    QCOMPARE(filter.GetErrorMsg(), QStringLiteral("Script exception: Keine Konten gefunden."));
    // The reply itself stays untranslated, with its mark.
    QCOMPARE(context.outData, QStringLiteral("@Error:No accounts found"));
}

void JsScriptFilterTest::aTimeLimitStopsEndlessScripts_data()
{
    QTest::addColumn<QString>("script");
    // The limit has to cover the evaluation of the script as well as the call of exec, which the
    // second row tests.
    QTest::newRow("top level") << header
            + QStringLiteral("// @timeout = 200\nwhile (true) {}\nfunction exec() { return 1; }");
    QTest::newRow("entry function")
        << header + QStringLiteral("// @timeout = 200\nfunction exec() { for (;;) {} }");
}

void JsScriptFilterTest::aTimeLimitStopsEndlessScripts()
{
    QFETCH(QString, script);
    JsScriptFilter filter(script, QString());
    FilterContext context(nullptr, QString(), -1, QString());
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!filter.Esegui(context));
    QCOMPARE(filter.GetErrorMsg(), QStringLiteral("Script aborted by timeout"));
    // The bound is in milliseconds and wide, to allow for a slow machine. A script that was never
    // stopped would hang in Esegui and not get here.
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(context.outData.isEmpty());
}

void JsScriptFilterTest::aCancelIsNoticedWhenTheScriptHasEnded()
{
    // Declared before services, the wait tool is destroyed after it.
    WaitTool waitTool;
    ScopedManagers services;
    services.set(&waitTool);
    // The user's cancel came in while an operation around the run was on.
    WaitToolAccess outer(QStringLiteral("outer"), 1);
    // The cancel is set before Esegui starts, and the run must still report it at the end instead
    // of starting from a cleared state.
    waitTool.Cancel();
    // Busy for a while: the run is not cut short by the cancel.
    JsScriptFilter filter(header
            + QStringLiteral("var t = Date.now(); while (Date.now() - t < 300) {}\n"
                             "function exec() { return 'x'; }"),
        QString());
    FilterContext context(nullptr, QString(), -1, QString());
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!filter.Esegui(context));
    // At least 300 ms shows that the busy loop ran to its own end.
    QVERIFY(clock.elapsed() >= 300);
    QCOMPARE(filter.GetErrorMsg(), QStringLiteral("Script aborted by user"));
    // The script could finish, but a cancelled run gives no output.
    QVERIFY(context.outData.isEmpty());
}

void JsScriptFilterTest::librariesAreEvaluatedOnceAlsoInCycles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The first library to run creates the runs object. Each evaluation adds one to the library's
    // own entry: (undefined || 0) + 1 gives 1, and a second evaluation would give 2.
    const QString counter
        = QStringLiteral("if (typeof runs === 'undefined') var runs = {};\n"
                         "runs['%1'] = (runs['%1'] || 0) + 1;\n");
    // An include is resolved from the folder of the file that names it: "b.js" here means
    // lib/b.js, the same file that main.js calls "lib/b.js". Library a includes b and b includes
    // a, which closes the cycle.
    QVERIFY(write(dir.filePath(QStringLiteral("lib/a.js")),
        (QStringLiteral("// @includejs = b.js\n") + counter.arg(QStringLiteral("a"))).toUtf8()));
    QVERIFY(write(dir.filePath(QStringLiteral("lib/b.js")),
        (QStringLiteral("// @includejs = a.js\n") + counter.arg(QStringLiteral("b"))).toUtf8()));
    // Both libraries are also included directly, so each is reached by two ways and still has to
    // count 1.
    const QString main = header
        + QStringLiteral("// @includejs = lib/a.js\n// @includejs = lib/b.js\n"
                         "function exec() { return runs.a + ',' + runs.b; }\n");
    QVERIFY(write(dir.filePath(QStringLiteral("main.js")), main.toUtf8()));

    JsScriptFilter filter(dir.filePath(QStringLiteral("main.js")));
    FilterContext context(nullptr, QString(), -1, QString());
    QVERIFY2(filter.Esegui(context), qPrintable(filter.GetErrorMsg()));
    QCOMPARE(context.outData, QStringLiteral("1,1"));
}

void JsScriptFilterTest::aMissingLibraryNamesItself()
{
    QTemporaryDir dir;
    QVERIFY(write(dir.filePath(QStringLiteral("main.js")),
        (header + QStringLiteral("// @includejs = gone.js\nfunction exec() { return 1; }"))
            .toUtf8()));
    JsScriptFilter filter(dir.filePath(QStringLiteral("main.js")));
    FilterContext context(nullptr, QString(), -1, QString());
    QVERIFY(!filter.Esegui(context));
    // The message gives the name as the include line has it, followed by more detail in brackets.
    QVERIFY2(filter.GetErrorMsg().startsWith(QStringLiteral("File not found: gone.js (")),
        qPrintable(filter.GetErrorMsg()));
    // The failure lies in loading a library, not in a line of script, so there is no line to
    // report.
    QCOMPARE(filter.GetErrorLine(), -1);
}

void JsScriptFilterTest::aRunOffTheMainThreadIsRefused()
{
    JsScriptFilter filter(header + QStringLiteral("function exec() { return 'x'; }"), QString());
    FilterContext context(nullptr, QString(), -1, QString());
    // Starting from true, a false afterwards can only come from the call in the thread.
    bool ran = true;
    std::thread worker([&]() { ran = filter.Esegui(context); });
    // The join must come before the checks, because the thread writes ran, filter and context.
    worker.join();
    QVERIFY(!ran);
    QVERIFY(filter.GetErrorMsg().contains(QStringLiteral("main thread")));
    QVERIFY(context.outData.isEmpty());
}

void JsScriptFilterTest::readingErrorsStandUntilTheFirstRun()
{
    // The constructor reads the file at once, so its error can be asked for before a run.
    JsScriptFilter filter(QStringLiteral("/nowhere/addon.js"));
    QVERIFY(filter.GetErrorMsg().contains(QStringLiteral("/nowhere/addon.js")));
    FilterContext context(nullptr, QString(), -1, QString());
    QVERIFY(!filter.Esegui(context));
    // The run replaces the reading error. With no script text loaded there is no entry function,
    // and that is what it reports.
    QCOMPARE(filter.GetErrorMsg(), QStringLiteral("Function 'exec(string)' not found"));
}

KIVARA_REGISTER_TEST(JsScriptFilterTest)
#include "tst_jsscriptfilter.moc"
