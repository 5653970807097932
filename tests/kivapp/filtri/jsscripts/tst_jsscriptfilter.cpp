#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/iscriptdialogs.h"
#include "kivapp/filtri/jsscripts/jsenginehook.h"
#include "kivapp/filtri/jsscripts/jsenginelimits.h"
#include "kivapp/filtri/jsscripts/jsrunstops.h"
#include "kivapp/filtri/jsscripts/jsscriptfilter.h"
#include "kivapp/filtri/scriptobjects/scriptfilter.h"
#include "system/scriptmemoryguard.h"
#include "tests/kivapp/filtri/recordingjsguiprompt.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/scopedmanagers.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <thread>

using JsScripts::IJsGuiPrompt;

namespace {

const QString header = QStringLiteral("// @id = ch.test.js\n// @api = 1.0\n");

bool write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Knows one error text of add-ons.
class ErrorTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (qstrcmp(context, "ScriptFilter") == 0 && qstrcmp(source, "No accounts found") == 0)
            return QStringLiteral("Keine Konten gefunden");
        return QString();
    }
};

// The person answers the question a while after it was asked.
constexpr int kAnswerDelayMs = 1000;

class SlowJsAnswer : public RecordingJsGuiPrompt
{
public:
    bool showQuestion(const QString& title, const QString& text) override
    {
        QThread::msleep(kAnswerDelayMs);
        return RecordingJsGuiPrompt::showQuestion(title, text);
    }
};

class SlowLegacyAnswer : public IScriptDialogs
{
public:
    bool GetDouble(const QString&, const QString&, double, double, double, int, double&) override
    {
        return false;
    }
    bool GetInt(const QString&, const QString&, int, int, int, int, int&) override { return false; }
    bool GetItem(
        const QString&, const QString&, const QStringList&, int, bool, QString&) override
    {
        return false;
    }
    bool GetText(const QString&, const QString&, const QString&, QString&) override
    {
        return false;
    }
    bool GetPeriod(const QString&, Period&) override { return false; }
    void ShowInformation(const QString&, const QString&) override { }
    bool ShowQuestion(const QString&, const QString&) override
    {
        QThread::msleep(kAnswerDelayMs);
        return true;
    }
    void ShowText(
        const QString&, const QString&, const QString&, const QString&, const QString&) override
    {
    }
    void ShowHelp(const QString&) override { }
    QObject* CreateForm(QIODevice*, bool& invalid) override
    {
        invalid = false;
        return nullptr;
    }
};

// The person presses Escape while the run is under way: the key goes
// through the progress service's filter, as a key typed in any window does.
void pressEscapeAfter(int ms, QObject& target)
{
    QTimer::singleShot(ms, &target, [&target]() {
        QCoreApplication::postEvent(
            &target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
}

// A figure of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when unknown.
qint64 statusKb(const QByteArray& field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Starts the process's peak resident size afresh from its present size.
bool resetPeakResidentSize()
{
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    return file.open(QIODevice::WriteOnly) && file.write("5") == 1;
}

// A stopped run ended well before the script would have (some 2.5 s after
// the stop, not a minute later), gave nothing and saved nothing.
void checkStoppedEarly(qint64 ranMs, const FilterContext& context, KivCartella& document)
{
    QVERIFY2(ranMs < 15000, qPrintable(QStringLiteral("%1 ms").arg(ranMs)));
    QVERIFY(context.outData.isEmpty());
    QString settings;
    document.SysKey_GetValue(settings, QStringLiteral("PREFERITI"), QStringLiteral("Apps"),
        QStringLiteral("ch.test.js"));
    QVERIFY2(settings.isEmpty(), qPrintable(settings));
}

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
    void timeWaitingForAnAnswerIsNotTheScripts_data();
    void timeWaitingForAnAnswerIsNotTheScripts();
    void aScriptOutOfMemoryEndsWithItsError_data();
    void aScriptOutOfMemoryEndsWithItsError();
    void escapeStopsARunningScript_data();
    void escapeStopsARunningScript();
    void aStoppedRunEndsEveryLevelOfItsCallbacks_data();
    void aStoppedRunEndsEveryLevelOfItsCallbacks();
    void onlyRunsNobodyWatchesHaveATimeLimit_data();
    void onlyRunsNobodyWatchesHaveATimeLimit();
    void aLoopThatPassesNoCheckIsStopped_data();
    void aLoopThatPassesNoCheckIsStopped();
    void promiseJobsRunAfterTheirCodeUnderTheStops_data();
    void promiseJobsRunAfterTheirCodeUnderTheStops();
    void aScriptsMemoryIsBoundedAndGivenBack_data();
    void aScriptsMemoryIsBoundedAndGivenBack();
    void jsonParseRefusesArraysThatWouldEndTheProgram_data();
    void jsonParseRefusesArraysThatWouldEndTheProgram();
    void jsonParseFromTheDeepestCallIsBoundedByTheStacksRoom();
};

void JsScriptFilterTest::runsTheEntryFunction_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("output");
    // A part of the error text; empty when the run succeeds.
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("line");

    QTest::newRow("input returned")
        << header + QStringLiteral("function exec(inData) { return inData; }")
        << QStringLiteral("a\tb\n1\t2") << true << QStringLiteral("a\tb\n1\t2") << QString()
        << -1;
    QTest::newRow("constant")
        << header + QStringLiteral("function exec(inData) { return 'done'; }") << QString()
        << true << QStringLiteral("done") << QString() << -1;
    QTest::newRow("lower api")
        << QStringLiteral("// @id = x\n// @api = 0.9\nfunction exec() { return 'ok'; }")
        << QString() << true << QStringLiteral("ok") << QString() << -1;
    QTest::newRow("no api") << QStringLiteral("// @id = x\nfunction exec() { return 'ok'; }")
                            << QString() << true << QStringLiteral("ok") << QString() << -1;
    QTest::newRow("newer api")
        << QStringLiteral("// @id = x\n// @api = 9.1\nthrow new Error('evaluated');\n")
        << QString() << false << QString()
        << QStringLiteral("Script requires API version 9.1.\nApplication API Version is 1.0.")
        << -1;
    QTest::newRow("error reply")
        << header + QStringLiteral("function exec() { return '@Error: Date missing '; }")
        << QString() << false << QStringLiteral("@Error: Date missing ")
        << QStringLiteral("Script exception: Date missing.") << -1;
    QTest::newRow("thrown error")
        << header + QStringLiteral("function exec() {\n  throw new Error('Broken input');\n}")
        << QString() << false << QString() << QStringLiteral("Broken input") << 4;
    QTest::newRow("returned error")
        << header + QStringLiteral("function exec() {\n  return new Error('Returned');\n}")
        << QString() << false << QString() << QStringLiteral("Script exception: Returned.") << 4;
    QTest::newRow("missing array method")
        << header + QStringLiteral("function exec() {\n  var a = [];\n  a.noSuchMethod();\n}")
        << QString() << false << QString() << QStringLiteral("noSuchMethod") << 5;
    QTest::newRow("top-level error")
        << header + QStringLiteral("var x = ;\nfunction exec() { return 'x'; }") << QString()
        << false << QString() << QStringLiteral("Script exception:") << 3;
    // A thrown plain value is a failure too, not the script's answer.
    QTest::newRow("thrown text")
        << header + QStringLiteral("function exec() { throw 'boom'; }") << QString() << false
        << QString() << QStringLiteral("Script exception: boom") << -1;
    QTest::newRow("top-level thrown text")
        << header + QStringLiteral("throw 'early';\nfunction exec() { return 'x'; }") << QString()
        << false << QString() << QStringLiteral("early") << -1;
    QTest::newRow("no exec") << header + QStringLiteral("var x = 1;") << QString() << false
                             << QString() << QStringLiteral("Function 'exec(string)' not found")
                             << -1;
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
    context.outData = QStringLiteral("left over");
    QCOMPARE(filter.Esegui(context), ok);
    QCOMPARE(context.outData, output);
    QCOMPARE(filter.GetErrorLine(), line);
    if (error.isEmpty()) {
        QVERIFY(filter.GetErrorMsg().isEmpty());
        return;
    }
    QVERIFY2(filter.GetErrorMsg().contains(error), qPrintable(filter.GetErrorMsg()));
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
    const bool ran = filter.Esegui(context);
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(!ran);
    QCOMPARE(filter.GetErrorMsg(), QStringLiteral("Script exception: Keine Konten gefunden."));
    QCOMPARE(context.outData, QStringLiteral("@Error:No accounts found"));
}

void JsScriptFilterTest::aTimeLimitStopsEndlessScripts_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("top level") << header
            + QStringLiteral("// @timeout = 200\nwhile (true) {}\nfunction exec() { return 1; }");
    QTest::newRow("entry function")
        << header + QStringLiteral("// @timeout = 200\nfunction exec() { for (;;) {} }");
    QTest::newRow("a recursion that catches its own overflow") << header
            + QStringLiteral(
                "// @timeout = 200\nfunction exec() {\n"
                "  function f(n) { try { return f(n + 1); } catch (e) { return f(n + 1); } }\n"
                "  return f(0);\n}\n");
}

void JsScriptFilterTest::aTimeLimitStopsEndlessScripts()
{
    QFETCH(QString, script);
    JsScriptFilter filter(script, QString());
    // Only a run nobody watches has a time limit on this engine.
    filter.SetTimeLimitRequired(true);
    FilterContext context(nullptr, QString(), -1, QString());
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!filter.Esegui(context));
    QCOMPARE(filter.GetErrorMsg(), QStringLiteral("Script aborted by timeout"));
    QVERIFY(clock.elapsed() < 10000);
    QVERIFY(context.outData.isEmpty());
}

void JsScriptFilterTest::aCancelIsNoticedWhenTheScriptHasEnded()
{
    WaitTool waitTool;
    ScopedManagers services;
    services.set(&waitTool);
    // The user's cancel came in while an operation around the run was on.
    WaitToolAccess outer(QStringLiteral("outer"), 1);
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
    QVERIFY(clock.elapsed() >= 300);
    QCOMPARE(filter.GetErrorMsg(), QStringLiteral("Script aborted by user"));
    QVERIFY(context.outData.isEmpty());
}

void JsScriptFilterTest::librariesAreEvaluatedOnceAlsoInCycles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString counter
        = QStringLiteral("if (typeof runs === 'undefined') var runs = {};\n"
                         "runs['%1'] = (runs['%1'] || 0) + 1;\n");
    QVERIFY(write(dir.filePath(QStringLiteral("lib/a.js")),
        (QStringLiteral("// @includejs = b.js\n") + counter.arg(QStringLiteral("a"))).toUtf8()));
    QVERIFY(write(dir.filePath(QStringLiteral("lib/b.js")),
        (QStringLiteral("// @includejs = a.js\n") + counter.arg(QStringLiteral("b"))).toUtf8()));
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
    QVERIFY2(filter.GetErrorMsg().startsWith(QStringLiteral("File not found: gone.js (")),
        qPrintable(filter.GetErrorMsg()));
    QCOMPARE(filter.GetErrorLine(), -1);
}

void JsScriptFilterTest::aRunOffTheMainThreadIsRefused()
{
    JsScriptFilter filter(header + QStringLiteral("function exec() { return 'x'; }"), QString());
    FilterContext context(nullptr, QString(), -1, QString());
    bool ran = true;
    std::thread worker([&]() { ran = filter.Esegui(context); });
    worker.join();
    QVERIFY(!ran);
    QVERIFY(filter.GetErrorMsg().contains(QStringLiteral("main thread")));
    QVERIFY(context.outData.isEmpty());
}

void JsScriptFilterTest::readingErrorsStandUntilTheFirstRun()
{
    JsScriptFilter filter(QStringLiteral("/nowhere/addon.js"));
    QVERIFY(filter.GetErrorMsg().contains(QStringLiteral("/nowhere/addon.js")));
    FilterContext context(nullptr, QString(), -1, QString());
    QVERIFY(!filter.Esegui(context));
    QCOMPARE(filter.GetErrorMsg(), QStringLiteral("Function 'exec(string)' not found"));
}




void JsScriptFilterTest::timeWaitingForAnAnswerIsNotTheScripts_data()
{
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("error");
    QTest::newRow("answer kept") << false << "" << "";
    QTest::newRow("legacy engine, answer kept") << true << "" << "";
    // The limit runs again once the answer is in.
    QTest::newRow("endless after the answer")
        << false << "while (true) {}" << "Script aborted by timeout";
    QTest::newRow("legacy engine, endless after the answer")
        << true << "while (true) {}" << "Script aborted by timeout";
}

// The person took longer than the script's limit to answer its question:
// the run was stopped and the answer lost.
void JsScriptFilterTest::timeWaitingForAnAnswerIsNotTheScripts()
{
    QFETCH(bool, legacy);
    QFETCH(QString, after);
    QFETCH(QString, error);
    IJsGuiPrompt::Set(std::make_unique<SlowJsAnswer>());
    IScriptDialogs::Set(std::make_unique<SlowLegacyAnswer>());
    const QString script = header
        + QStringLiteral("// @timeout = 300\n"
                         "function exec() { var yes = Kivara.Ui.showQuestion('Go on?', 'Sure?');\n"
                         "%1\nreturn yes ? 'answered yes' : 'answered no'; }")
              .arg(after);
    std::unique_ptr<ScriptFilter> filter;
    if (legacy)
        filter = std::make_unique<ScriptFilter>(script, QString());
    else
        filter = std::make_unique<JsScriptFilter>(script, QString());
    filter->SetTimeLimitRequired(true);
    FilterContext context(nullptr, QString(), -1, QString());
    QElapsedTimer clock;
    clock.start();
    const bool ran = filter->Esegui(context);
    IJsGuiPrompt::Set(nullptr);
    IScriptDialogs::Set(nullptr);
    QVERIFY(clock.elapsed() >= kAnswerDelayMs);
    if (error.isEmpty()) {
        QVERIFY2(ran, qPrintable(filter->GetErrorMsg()));
        QCOMPARE(context.outData, QStringLiteral("answered yes"));
    } else {
        QVERIFY(!ran);
        QCOMPARE(filter->GetErrorMsg(), error);
    }
}

void JsScriptFilterTest::aScriptOutOfMemoryEndsWithItsError_data()
{
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<int>("bound");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("error");
    const QString repeat = QStringLiteral(
        "function exec() { var rows = Kivara.document.tableNames.length;\n"
        "var s = 'x'.repeat(%1); return (s + s).length + rows; }");
    // The bound refuses the text before it is made.
    QTest::newRow("text beyond the bound")
        << false << 0 << repeat.arg(QStringLiteral("1<<29"))
        << "Script exception: Invalid string length.";
    // Past the engine's own limit its allocation fails: that ended the program.
    QTest::newRow("text beyond the engine's limit")
        << false << (1 << 30) << repeat.arg(QStringLiteral("1<<30"))
        << "Script exception: out of memory.";
    QTest::newRow("legacy engine")
        << true << 0 << repeat.arg(QStringLiteral("1<<29"))
        << "Script exception: TypeError: Result of expression ''x'.repeat' [undefined] is not a "
           "function.";
}

// A script that asks for more memory than a text can hold ends with its
// error; the document is as it was and the program goes on.
void JsScriptFilterTest::aScriptOutOfMemoryEndsWithItsError()
{
    QFETCH(bool, legacy);
    QFETCH(int, bound);
    QFETCH(QString, script);
    QFETCH(QString, error);

    std::unique_ptr<KivCartella> document = DocumentBuilder()
                                                .programEngine()
                                                .table(9001, QStringLiteral("Items"))
                                                .row({ { 10, QStringLiteral("1000") } })
                                                .build();
    QVERIFY(document);
    const bool modified = document->IsModified();
    JsScripts::JsEngineLimits::SetMaxStringLength(bound);
    std::unique_ptr<ScriptFilter> filter;
    if (legacy)
        filter = std::make_unique<ScriptFilter>(header + script, QString());
    else
        filter = std::make_unique<JsScriptFilter>(header + script, QString());
    FilterContext context(document.get(), QString(), -1, QString());
    const bool ran = filter->Esegui(context);
    JsScripts::JsEngineLimits::SetMaxStringLength(0);
    QVERIFY(!ran);
    QVERIFY2(filter->GetErrorMsg().startsWith(error), qPrintable(filter->GetErrorMsg()));
    QVERIFY(context.outData.isEmpty());
    QCOMPARE(document->IsModified(), modified);
    QCOMPARE(document->GetTabDati(9001)->GetNrRighe(), 1);

    // The next script runs on an engine of its own.
    JsScriptFilter next(header + QStringLiteral("function exec() { return 'x'.repeat(3); }"),
        QString());
    FilterContext again(document.get(), QString(), -1, QString());
    QVERIFY2(next.Esegui(again), qPrintable(next.GetErrorMsg()));
    QCOMPARE(again.outData, QStringLiteral("xxx"));
}

void JsScriptFilterTest::escapeStopsARunningScript_data()
{
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("loop");
    const QString plain = QStringLiteral("while (Date.now() < end) {\n  n++;\n}\n");
    QTest::newRow("no time limit named") << false << QString() << plain;
    QTest::newRow("limit longer than the wait") << false << "// @timeout = 8000\n" << plain;
    QTest::newRow("no time limit") << false << "// @timeout = -1\n" << plain;
    // A loop on one line passes no check of its own; its calls do.
    QTest::newRow("one line calling a function")
        << false << "// @timeout = -1\n"
        << "function tick() { n++; }\nwhile (Date.now() < end) { tick(); }\n";
    // A loop on one line passed no check: Escape did not reach it.
    const QString oneLine
        = QStringLiteral("var m = 0; while (true) { m++; if (Date.now() > end) break; }\n");
    QTest::newRow("one line") << false << QString() << oneLine;
    QTest::newRow("one line, no time limit") << false << "// @timeout = -1\n" << oneLine;
    QTest::newRow("one line in a sort callback")
        << false << QString()
        << "[3, 1, 2].sort(function (a, b) { for (;;) { n++; if (Date.now() > end) break; } "
           "return a - b; });\n";
    // The engine's sort went on calling the comparison for most of a
    // minute after the run was interrupted.
    QTest::newRow("a sort of millions with a comparison")
        << false << QString()
        << "var big = 'x'.repeat(3000000).split('');\n"
           "big.sort(function (a, b) { return a < b ? -1 : a > b ? 1 : 0; });\n";
    QTest::newRow("legacy engine, no time limit") << true << "// @timeout = -1\n" << plain;
    // An interrupted engine ran the catch, whose call started a whole new
    // descent: the work doubled at each level and the run never ended.
    QTest::newRow("a recursion that catches its own overflow")
        << false << QString()
        << "function f(k) { try { return f(k + 1); } catch (e) { return f(k + 1); } }\nf(0);\n";
    QTest::newRow("the same, no time limit")
        << false << "// @timeout = -1\n"
        << "function f(k) { try { return f(k + 1); } catch (e) { return f(k + 1); } }\nf(0);\n";
    // Forms whose loops passed no check: code made at run time, a template's
    // expressions, the check's name taken by the script.
    QTest::newRow("indirect eval") << false << QString() << "(0, eval)(\"for (;;) {}\");\n";
    QTest::newRow("direct eval") << false << QString() << "eval(\"for (;;) {}\");\n";
    QTest::newRow("new Function") << false << QString()
                                  << "new Function(\"a\", \"for (;;) {}\")(1);\n";
    QTest::newRow("generator function made at run time")
        << false << QString()
        << "Object.getPrototypeOf(function* () {}).constructor(\"for (;;) {}\")().next();\n";
    QTest::newRow("a loop in a template's expression")
        << false << QString() << "var t = `${(function () { for (;;) {} })()}`;\n";
    QTest::newRow("the check's name taken by a variable")
        << false << QString() << "var __kivaraLoopCheck = Math.abs; while (true) {}\n";
    QTest::newRow("the check's name taken by with")
        << false << QString() << "with ({ __kivaraLoopCheck: Math.abs }) { while (true) {} }\n";
    // Steps of the engine that ran for minutes without a check.
    QTest::newRow("a search over a sparse array")
        << false << QString()
        << "var sparse = [];\nsparse.length = 4294967295;\nsparse.indexOf(1);\n";
    QTest::newRow("a walk over a sparse array")
        << false << QString()
        << "var holes = [];\nholes.length = 4294967295;\nholes.forEach(function () {});\n";
    QTest::newRow("a copy within a sparse array")
        << false << QString()
        << "var holes = [];\nholes.length = 4294967295;\nholes.copyWithin(0, 1);\n";
    QTest::newRow("a sort of millions of an array-like object with a comparison")
        << false << QString()
        << "var like = Object.create('x'.repeat(3000000).split(''));\n"
           "Array.prototype.sort.call(like, function (a, b) { return a < b ? -1 : a > b ? 1 : 0; "
           "});\n";
    QTest::newRow("a sort of millions of numbers without a comparison")
        << false << QString() << "var numbers = new Array(3000000).fill(7);\nnumbers.sort();\n";
    // The mark that the checks put on a direct eval, called by the script,
    // gave the engine's eval unchecked.
    QTest::newRow("the eval mark called by the script")
        << false << QString()
        << "(0).__kivaraEvalText('');\nvar own = eval;\nown('for (;;) {}');\n";
    // Each of these steps walked all of a long, sparse array's indices.
    const QString holes = QStringLiteral("var holes = [];\nholes.length = 4294967295;\n"
                                         "holes[7] = 1;\nfor (;;)\n  ");
    QTest::newRow("splices of a sparse array") << false << QString()
                                               << holes + "holes.splice(0, 1);\n";
    QTest::newRow("slices of a sparse array") << false << QString() << holes + "holes.slice(1);\n";
    QTest::newRow("joins of a sparse array") << false << QString() << holes + "holes.join('');\n";
    QTest::newRow("maps of a sparse array")
        << false << QString() << holes + "holes.map(function (v) { return v; });\n";
    // The engine's stringify walked all the holes (for most of a minute),
    // and so did Array.from.
    QTest::newRow("stringifies of a sparse array")
        << false << QString()
        << "var holes = [];\nholes[4294967294] = 1;\nfor (;;)\n  try { JSON.stringify(holes); } "
           "catch (e) {}\n";
    QTest::newRow("Array.from of a sparse array") << false << QString()
                                                  << holes + "Array.from(holes);\n";
    // The engine's split by a regular expression ended the program past some
    // 550 000 parts; split here, it reaches the checks.
    QTest::newRow("a split by a regular expression into millions of parts")
        << false << QString() << "var parts = 'a,'.repeat(8000000).split(/,/);\n";
    // The engine replaced all of a long text in one step.
    QTest::newRow("a replace by a regular expression over a long text")
        << false << QString() << "var text = 'a,'.repeat(30000000).replace(/,/g, ';');\n";
    // The engine walked an array inside another value whose text it could
    // not make for most of a minute, into gigabytes.
    QTest::newRow("stringifies of a sparse array inside an object too long to write")
        << false << QString()
        << "var holes = [];\nholes.length = 4294967295;\nfor (;;)\n"
           "  try { JSON.stringify({ rows: holes }); } catch (e) {}\n";
    // The engine's match took most of a minute, and gigabytes.
    QTest::newRow("a match by a regular expression over a long text")
        << false << QString() << "var found = 'x'.repeat(60000000).match(/x/g);\n";
}

// Escape stops a script that would run for a minute, on either engine and
// whatever its time limit: it ends with the user's abort before it reaches
// its end, and the program goes on.
void JsScriptFilterTest::escapeStopsARunningScript()
{
    QFETCH(bool, legacy);
    QFETCH(QString, limit);
    QFETCH(QString, loop);
    WaitTool waitTool;
    ScopedManagers services;
    services.set(&waitTool);
    std::unique_ptr<KivCartella> document = DocumentBuilder().systemKeys().build();
    QVERIFY(document);
    const QString script = header + limit
        + QStringLiteral("function exec() {\nvar n = 0;\nvar end = Date.now() + 60000;\n") + loop
        + QStringLiteral("Kivara.document.scriptSaveSettings('ended');\nreturn 'late';\n}\n");
    std::unique_ptr<ScriptFilter> filter;
    if (legacy)
        filter = std::make_unique<ScriptFilter>(script, QString());
    else
        filter = std::make_unique<JsScriptFilter>(script, QString());
    FilterContext context(document.get(), QString(), -1, QString());
    QObject target;
    pressEscapeAfter(300, target);
    // A run that passes no check is stopped by this limit, not by the user.
    JsScripts::JsEngineHook::SetUncheckedLimitMs(8000);
    JsScripts::JsRunStops::SetCancelGraceMs(300);
    QElapsedTimer clock;
    clock.start();
    const bool ran = filter->Esegui(context);
    const qint64 ranMs = clock.elapsed();
    JsScripts::JsRunStops::SetCancelGraceMs(0);
    JsScripts::JsEngineHook::SetUncheckedLimitMs(0);
    QVERIFY(!ran);
    QCOMPARE(filter->GetErrorMsg(), QStringLiteral("Script aborted by user"));
    checkStoppedEarly(ranMs, context, *document);
    if (QTest::currentTestFailed())
        return;

    // The progress step has ended, the input is the user's again, and the
    // next add-on runs.
    QVERIFY(!waitTool.Running());
    waitTool.Reset();
    JsScriptFilter next(header + QStringLiteral("function exec() { return 'next'; }"), QString());
    FilterContext again(document.get(), QString(), -1, QString());
    QVERIFY2(next.Esegui(again), qPrintable(next.GetErrorMsg()));
    QCOMPARE(again.outData, QStringLiteral("next"));
    bool typed = false;
    struct KeyTarget : QObject
    {
        bool* typed = nullptr;
        bool event(QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress)
                *typed = true;
            return QObject::event(e);
        }
    } keys;
    keys.typed = &typed;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&keys, &key);
    QVERIFY(typed);
}

void JsScriptFilterTest::aStoppedRunEndsEveryLevelOfItsCallbacks_data()
{
    QTest::addColumn<bool>("batch");
    QTest::addColumn<QString>("callback");
    const QString nested
        = QStringLiteral("function pick(row) { return t.findRows(pick).length > 0; }");
    const QString endless = QStringLiteral("function pick(row) { for (;;) {} }");
    QTest::newRow("findRows within findRows, Escape") << false << nested;
    QTest::newRow("findRows within findRows, the limit") << true << nested;
    QTest::newRow("a loop in a callback, Escape") << false << endless;
    QTest::newRow("a loop in a callback, the limit") << true << endless;
}

// A call of the script API that calls back into the script ends with the
// run: every level of the calls at once, and no statement after the stop
// runs, whether the user's Escape or the run's limit stopped it.
void JsScriptFilterTest::aStoppedRunEndsEveryLevelOfItsCallbacks()
{
    QFETCH(bool, batch);
    QFETCH(QString, callback);
    WaitTool waitTool;
    MsgMgr messages;
    messages.SetCmdMode(batch);
    ScopedManagers services;
    services.set(&waitTool);
    services.set(&messages);
    std::unique_ptr<KivCartella> document = DocumentBuilder()
                                                .systemKeys()
                                                .table(9001, QStringLiteral("Items"))
                                                .row({ { 10, QStringLiteral("a") } })
                                                .row({ { 10, QStringLiteral("b") } })
                                                .row({ { 10, QStringLiteral("c") } })
                                                .build();
    QVERIFY(document);
    JsScriptFilter filter(header
            + QStringLiteral(
                "// @timeout = 300\nfunction exec() {\n"
                "  var t = Kivara.document.table('Items');\n  %1\n"
                "  try { t.findRows(pick); } catch (e) {}\n"
                "  Kivara.document.scriptSaveSettings('after');\n  return 'late';\n}\n")
                  .arg(callback),
        QString());
    FilterContext context(document.get(), QString(), -1, QString());
    // The nested calls grow the process until the stop: the run gets its
    // whole room, whatever the class's earlier runs left resident (the
    // sanitizer's allocator keeps what they freed), so only the stop ends it.
    struct WholeRoom
    {
        const qint64 before = ScriptMemoryGuard::LimitBytes();
        WholeRoom()
        {
            ScriptMemoryGuard::SetLimitBytes(
                ScriptMemoryGuard::KeptBytes() + ScriptMemoryGuard::DefaultLimitBytes);
        }
        ~WholeRoom() { ScriptMemoryGuard::SetLimitBytes(before); }
    } wholeRoom;
    QObject target;
    if (!batch)
        pressEscapeAfter(300, target);
    JsScripts::JsRunStops::SetCancelGraceMs(300);
    QElapsedTimer clock;
    clock.start();
    const bool ran = filter.Esegui(context);
    const qint64 ranMs = clock.elapsed();
    JsScripts::JsRunStops::SetCancelGraceMs(0);
    QVERIFY(!ran);
    QCOMPARE(filter.GetErrorMsg(),
        batch ? QStringLiteral("Script aborted by timeout")
              : QStringLiteral("Script aborted by user"));
    checkStoppedEarly(ranMs, context, *document);
}

void JsScriptFilterTest::onlyRunsNobodyWatchesHaveATimeLimit_data()
{
    QTest::addColumn<bool>("batch");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<int>("busyMs");
    QTest::addColumn<QString>("error");
    QTest::newRow("window, a limit named") << false << "// @timeout = 100\n" << 400 << "";
    QTest::newRow("window, no limit named") << false << "" << 2300 << "";
    QTest::newRow("batch, a limit named") << true << "// @timeout = 100\n"
                                          << 60000 << "Script aborted by timeout";
    QTest::newRow("batch, no limit") << true << "// @timeout = -1\n"
                                     << 60000 << "Script aborted by timeout";
}

// In the window the user stops a JavaScript add-on with Escape, and it runs
// to its end however long it takes; a batch run, where nobody could press
// Escape, keeps its time limit.
void JsScriptFilterTest::onlyRunsNobodyWatchesHaveATimeLimit()
{
    QFETCH(bool, batch);
    QFETCH(QString, limit);
    QFETCH(int, busyMs);
    QFETCH(QString, error);
    MsgMgr messages;
    messages.SetCmdMode(batch);
    ScopedManagers services;
    services.set(&messages);
    JsScriptFilter filter(header + limit
            + QStringLiteral("function exec() {\nvar end = Date.now() + %1;\n"
                             "while (Date.now() < end) {\n}\nreturn 'done';\n}\n")
                  .arg(busyMs),
        QString());
    FilterContext context(nullptr, QString(), -1, QString());
    const bool ran = filter.Esegui(context);
    if (error.isEmpty()) {
        QVERIFY2(ran, qPrintable(filter.GetErrorMsg()));
        QCOMPARE(context.outData, QStringLiteral("done"));
    } else {
        QVERIFY(!ran);
        QCOMPARE(filter.GetErrorMsg(), error);
    }
}

void JsScriptFilterTest::aLoopThatPassesNoCheckIsStopped_data()
{
    QTest::addColumn<int>("limitMs");
    QTest::addColumn<QString>("step");
    QTest::newRow("a spread of a sparse array") << 300 << "[...s]";
    QTest::newRow("the backstop in the window") << 0 << "[...s]";
}

// A step of the engine's own over a long array passes none of its checks,
// so Escape cannot reach it: without a time limit it would freeze the
// window for good. The guard stops it after some seconds of the script's
// own time and says so.
void JsScriptFilterTest::aLoopThatPassesNoCheckIsStopped()
{
    QFETCH(int, limitMs);
    QFETCH(QString, step);
    WaitTool waitTool;
    ScopedManagers services;
    services.set(&waitTool);
    JsScripts::JsEngineHook::SetUncheckedLimitMs(limitMs);
    JsScriptFilter filter(header
            + QStringLiteral(
                "function exec() { var s = []; s.length = 4294967295; return %1; }")
                  .arg(step),
        QString());
    FilterContext context(nullptr, QString(), -1, QString());
    QElapsedTimer clock;
    clock.start();
    const bool ran = filter.Esegui(context);
    const qint64 ranMs = clock.elapsed();
    JsScripts::JsEngineHook::SetUncheckedLimitMs(0);
    QVERIFY(!ran);
    QCOMPARE(filter.GetErrorMsg(), QStringLiteral("Script aborted: no response"));
    QVERIFY2(ranMs < 15000, qPrintable(QStringLiteral("%1 ms").arg(ranMs)));
}

void JsScriptFilterTest::promiseJobsRunAfterTheirCodeUnderTheStops_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("saved");
    const QString endless = QStringLiteral("Promise.resolve().then(function () { for (;;) {} });\n");
    QTest::newRow("an endless job") << "function exec() {\n" + endless + "return 'late';\n}\n"
                                    << "Script aborted by user" << "";
    QTest::newRow("an endless job of the top level")
        << endless + "function exec() { return 'late'; }\n"
        << "Script aborted by user" << "";
    // The job ran inside a check of the loop, before the code's end.
    QTest::newRow("a job after the code that queued it")
        << "function exec() {\nvar order = [];\nPromise.resolve().then(function () {\n"
           "  order.push('job');\n  Kivara.document.scriptSaveSettings(order.join());\n});\n"
           "var end = Date.now() + 800;\nwhile (Date.now() < end) {\n}\n"
           "order.push('code');\nreturn 'done';\n}\n"
        << "" << "code,job";
}

// A promise job runs once the code that queued it has ended, with its loops
// checked: Escape stops an endless one.
void JsScriptFilterTest::promiseJobsRunAfterTheirCodeUnderTheStops()
{
    QFETCH(QString, script);
    QFETCH(QString, error);
    QFETCH(QString, saved);
    WaitTool waitTool;
    ScopedManagers services;
    services.set(&waitTool);
    std::unique_ptr<KivCartella> document = DocumentBuilder().systemKeys().build();
    QVERIFY(document);
    JsScriptFilter filter(header + script, QString());
    FilterContext context(document.get(), QString(), -1, QString());
    QObject target;
    if (!error.isEmpty())
        pressEscapeAfter(300, target);
    // A run that passes no check is stopped by this limit, not by the user.
    JsScripts::JsEngineHook::SetUncheckedLimitMs(8000);
    JsScripts::JsRunStops::SetCancelGraceMs(300);
    QElapsedTimer clock;
    clock.start();
    const bool ran = filter.Esegui(context);
    const qint64 ranMs = clock.elapsed();
    JsScripts::JsRunStops::SetCancelGraceMs(0);
    JsScripts::JsEngineHook::SetUncheckedLimitMs(0);
    if (!error.isEmpty()) {
        QVERIFY(!ran);
        QCOMPARE(filter.GetErrorMsg(), error);
        checkStoppedEarly(ranMs, context, *document);
        return;
    }
    QVERIFY2(ran, qPrintable(filter.GetErrorMsg()));
    QString settings;
    document->SysKey_GetValue(settings, QStringLiteral("PREFERITI"), QStringLiteral("Apps"),
        QStringLiteral("ch.test.js"));
    QCOMPARE(settings, saved);
}

void JsScriptFilterTest::aScriptsMemoryIsBoundedAndGivenBack_data()
{
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<int>("keptMb");
    QTest::addColumn<int>("againMb");
    QTest::newRow("JavaScript engine") << false << 384 << 128;
    // The legacy engine's own page heap keeps what the script took, the
    // gigabyte and the doubling under way, and offers no way to hand it
    // back; a later runaway run reuses it and then adds its next doubling,
    // so no bound holds for the runs after the first (0).
    QTest::newRow("legacy engine") << true << 2560 << 0;
}

// A script that keeps doubling a text is stopped once it has taken about a
// gigabyte, not at what the machine has, and, on the JavaScript engine, what
// it took goes back to the system when the run ends.
void JsScriptFilterTest::aScriptsMemoryIsBoundedAndGivenBack()
{
    QFETCH(bool, legacy);
    QFETCH(int, keptMb);
    QFETCH(int, againMb);
    const QString script = header
        + QStringLiteral("// @timeout = -1\n"
                         "function exec() {\n"
                         "  var s = 'x';\n"
                         "  for (;;) {\n"
                         "    s = s + s;\n"
                         "    s.charAt(1);\n"
                         "  }\n"
                         "}\n");
    std::unique_ptr<ScriptFilter> filter;
    if (legacy)
        filter = std::make_unique<ScriptFilter>(script, QString());
    else
        filter = std::make_unique<JsScriptFilter>(script, QString());
    FilterContext context(nullptr, QString(), -1, QString());
    const qint64 before = statusKb("VmRSS");
    QVERIFY(before > 0);
    QVERIFY(resetPeakResidentSize());
    const bool ran = filter->Esegui(context);
    const qint64 peak = statusKb("VmHWM");
    const qint64 after = statusKb("VmRSS");
    QVERIFY(!ran);
    QCOMPARE(filter->GetErrorMsg(), QStringLiteral("Script exception: out of memory."));
    const QString figures = QStringLiteral("before %1 MB, peak %2 MB, after %3 MB")
                                .arg(before / 1024)
                                .arg(peak / 1024)
                                .arg(after / 1024);
    // The gigabyte, and what the doubling under way took beyond it.
    QVERIFY2(peak - before < 3 * 1024 * 1024, qPrintable(figures));
    QVERIFY2(after - before < keptMb * 1024, qPrintable(figures));

    // Another such run ends the same way, and takes no more.
    QVERIFY(!filter->Esegui(context));
    QCOMPARE(filter->GetErrorMsg(), QStringLiteral("Script exception: out of memory."));
    if (againMb == 0)
        return;
    const qint64 again = statusKb("VmRSS");
    QVERIFY2(again - after < againMb * 1024,
        qPrintable(figures + QStringLiteral(", after another run %1 MB").arg(again / 1024)));
}

namespace {

// A JSON array of `count` copies of `element`.
QString jsonArray(int count, const QString& element)
{
    QString text;
    text.reserve(count * (element.size() + 1) + 2);
    text += QLatin1Char('[');
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        text += element;
    }
    text += QLatin1Char(']');
    return text;
}

} // namespace

void JsScriptFilterTest::jsonParseRefusesArraysThatWouldEndTheProgram_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    const QString refused
        = QStringLiteral("RangeError: JSON.parse: an array of more than 200000 elements");
    // A million small arrays, some 24 MB: the engine's parse of it ended the
    // program.
    QTest::newRow("a million small arrays")
        << jsonArray(1000000, QStringLiteral("[1234567,8901234,\"CHF\"]")) << refused;
    QTest::newRow("one element beyond the bound")
        << jsonArray(200001, QStringLiteral("1")) << refused;
    QTest::newRow("a long array inside an object")
        << QStringLiteral("{\"rows\":%1}").arg(jsonArray(600000, QStringLiteral("0")))
        << refused;
    QTest::newRow("as many as the bound") << jsonArray(200000, QStringLiteral("1")) << "200000";
    // The engine holds the elements of every array it is reading at once.
    const QString most = QString(QStringLiteral("1,")).repeated(199990);
    QTest::newRow("three arrays inside each other, each under the bound")
        << "[" + most + "[" + most + "[" + most + "1]]]" << refused;
    // The elements of arrays one after another, a string's commas and the
    // members of objects do not add up.
    QTest::newRow("arrays each under the bound")
        << jsonArray(4, jsonArray(150000, QStringLiteral("1"))) << "4";
    QTest::newRow("commas inside a string")
        << QStringLiteral("[\"%1\\\",\"]").arg(QString(600000, QLatin1Char(','))) << "1";
    QTest::newRow("objects of several members")
        << jsonArray(150000, QStringLiteral("{\"a\":1,\"b\":[2,3],\"c\":\"x\"}")) << "150000";
    QTest::newRow("no JSON") << QStringLiteral("[1,") << "SyntaxError: JSON.parse: Parse error";
}

// However long the arrays of a JSON text, the script reads it or gets an
// error it can catch; the program goes on.
void JsScriptFilterTest::jsonParseRefusesArraysThatWouldEndTheProgram()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    JsScriptFilter filter(header
            + QStringLiteral("function exec(inData) {\n"
                             "  try { return String(JSON.parse(inData).length); }\n"
                             "  catch (e) { return e.name + ': ' + e.message; }\n"
                             "}\n"),
        QString());
    FilterContext context(text, nullptr, QString(), -1, QString());
    QVERIFY2(filter.Esegui(context), qPrintable(filter.GetErrorMsg()));
    QCOMPARE(context.outData, result);
}

// From the deepest call the engine's stack has room for far fewer elements:
// an array the bound lets through elsewhere is refused there, with the
// bound of that place, and the engine's own parse ended the program.
void JsScriptFilterTest::jsonParseFromTheDeepestCallIsBoundedByTheStacksRoom()
{
    JsScriptFilter filter(header
            + QStringLiteral(
                "var filler = new Array(3000).fill(0);\n"
                "function deep(n, text) {\n"
                "  try { return deep.apply(null, [n + 1, text].concat(filler)); }\n"
                "  catch (e) {\n"
                "    try { return String(JSON.parse(text).length); }\n"
                "    catch (f) { if (/^JSON/.test(f.message)) return f.message; throw f; }\n"
                "  }\n"
                "}\n"
                "function exec(inData) {\n"
                "  return [JSON.parse(inData).length, deep(0, inData)].join(' ');\n"
                "}\n"),
        QString());
    FilterContext context(jsonArray(100000, QStringLiteral("1")), nullptr, QString(), -1, QString());
    QVERIFY2(filter.Esegui(context), qPrintable(filter.GetErrorMsg()));
    const QRegularExpression refused(
        QStringLiteral("^100000 JSON.parse: an array of more than (\\d+) elements$"));
    const QRegularExpressionMatch match = refused.match(context.outData);
    QVERIFY2(match.hasMatch(), qPrintable(context.outData));
    QVERIFY2(match.captured(1).toInt() < 40000, qPrintable(context.outData));
}

KIVARA_REGISTER_TEST(JsScriptFilterTest)

#include "tst_jsscriptfilter.moc"
