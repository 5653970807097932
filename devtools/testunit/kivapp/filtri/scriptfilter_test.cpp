/*
 * Runs scripts through ScriptFilter and JsScriptFilter and compares what comes back: parsed header
 * attributes, converted text, output, errors and validity. TestScriptConverter loads the
 * conversion library into a fresh QScriptEngine before each test function and drops it afterwards,
 * while TestScriptFilter creates its filters inside the tests. A test that runs a script builds a
 * filter from a path or from script text, passes it a FilterContext, then looks at the returned
 * flag, the context's outData or the filter's error message. Both classes refresh the regional
 * settings in CStart::setupInt, which are shared with the rest of the program, from their cleanup
 * slots.
 */
#include "devtools/testunit/kivapp/filtri/scriptfilter_test.h"

#include "devtools/testregistry.h"
#include "devtools/testsuite.h"
#include "kivapp/filtri/ifilter.h"
#include "kivapp/filtri/jsscripts/jsscriptfilter.h"
#include "kivapp/filtri/scriptobjects/kivara.h"
#include "kivapp/filtri/scriptobjects/scriptfilter.h"
#include "system/cstart.h"
#include "system/langmodule.h"
#include "system/languagedll.h"
#include "system/setupinternazionale.h"

#include <QDate>
#include <QFile>
#include <QScriptEngine>
#include <QTest>
#include <QTextStream>

namespace {

// Nothing is put between the two parts, so the base directory has to end in a separator: the
// callers pass paths that begin with "unittest/".
QString testPath(const char* relative)
{
    return TestSuite::getInstance()->getTestBaseDir() + QString::fromUtf8(relative);
}

// Tests that need input set inData on the returned context before the run.
FilterContext emptyContext()
{
    return FilterContext(nullptr, QString(), -1, QString());
}

// All characters exist in Latin-1, so both encodings carry the text without loss, yet the bytes
// differ: 9 in Latin-1 and 12 in UTF-8, where the three accented letters take two bytes each. The
// escapes keep this source plain ASCII, whatever encoding the compiler assumes.
const QString sample = QStringLiteral("Testo \u00e9\u00fc\u00e8");
// The result that the script files run by runFileOnBothEngines must leave in outData. Its accented
// letters reveal a script read with the wrong encoding.
const QString expectedText = QStringLiteral("Text \u00e9\u00e4\u00e8");
const QString expectedDescription = QStringLiteral("Description \u00e9\u00e4\u00e8");

// Ends the last part with a newline too, so "a" and "b" give "a\nb\n" and a closing header
// attribute still stands on a complete line.
QString lines(std::initializer_list<const char*> parts)
{
    QString text;
    for (const char* part : parts)
        text += QString::fromUtf8(part) + QLatin1Char('\n');
    return text;
}

} // namespace

// Called once by QtTest before the first test function, so that number and date formats do not
// depend on the machine the tests run on.
void TestScriptConverter::initTestCase()
{
    CStart::setupInt->AggiornaDati(QLocale(QStringLiteral("de_CH")));
}

// The settings object outlives this class, so de_CH must not stay behind for tests that run later.
void TestScriptConverter::cleanupTestCase()
{
    CStart::setupInt->AggiornaDati();
}

// QtTest calls this before each test function and skips that function if a check here fails. Each
// test therefore starts with an engine that no earlier script has changed.
void TestScriptConverter::init()
{
    scriptEngine = std::make_unique<QScriptEngine>();
    QVERIFY(scriptEngine);
    QFile file(QStringLiteral(":/kivara/kivapp/filtri/scriptdataconv.js"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextStream stream(&file);
    // Without an explicit codec QTextStream decodes with the locale's codec, and non-ASCII
    // characters in the library would depend on the machine.
    stream.setCodec("UTF-8");
    // A script error is no C++ exception: it stays recorded in the engine, which is why the next
    // check asks for it.
    scriptEngine->evaluate(stream.readAll(), QString(), 1);
    QVERIFY(!scriptEngine->hasUncaughtException());
    file.close();
    // property() returns an invalid value for an unknown name, and isObject() is false for that,
    // so a library that does not define Kivara or its Converter stops here.
    kivScriptLib = scriptEngine->globalObject().property(QStringLiteral("Kivara"));
    QVERIFY(kivScriptLib.isObject());
    kivScriptConverter = kivScriptLib.property(QStringLiteral("Converter"));
    QVERIFY(kivScriptConverter.isObject());
}

void TestScriptConverter::cleanup()
{
    // The two values belong to the engine, so they are let go before it is destroyed.
    kivScriptConverter = QScriptValue();
    kivScriptLib = QScriptValue();
    scriptEngine.reset();
}

// A failing check returns from this helper only. The callers do nothing after the call, so no
// further step runs on a failed script.
void TestScriptConverter::testScript(IFilter& filter)
{
    FilterContext context = emptyContext();
    QVERIFY2(filter.Esegui(context), filter.GetErrorMsg().toLatin1().constData());
}

void TestScriptConverter::testScriptFilter()
{
    const QString path = testPath("unittest/scripts/ch.kivara.test.script.convert.js");
    // Checked first so that an absent test file is not mistaken for a script that fails.
    QVERIFY(QFile::exists(path));
    ScriptFilter filter(path);
    testScript(filter);
}

void TestScriptConverter::testJsScriptFilter()
{
    const QString path = testPath("unittest/scripts/ch.kivara.test.script.convert.js");
    QVERIFY(QFile::exists(path));
    JsScriptFilter filter(path);
    testScript(filter);
}

// Unlike cleanupTestCase, this runs after every test function of the class, failed ones included.
void TestScriptFilter::cleanup()
{
    CStart::setupInt->AggiornaDati();
}

// Checks which @api values let a script run: 0.9 and the program's own version do, 9.1 does not,
// and a script without the attribute is accepted. The case built from getApiVersion() covers the
// exact boundary and follows the program when its version changes.
void TestScriptFilter::testApiVersion()
{
    FilterContext context = emptyContext();
    const struct
    {
        QString script;
        bool runs;
    } cases[] = {
        { lines({ "// @api = 0.9 ", "function exec() {}" }), true },
        { QStringLiteral("// @api = ") + ScriptObjects::Kivara::getApiVersion()
                + QStringLiteral("\nfunction exec() {}\n"),
            true },
        { lines({ "// @api = 9.1 ", "function exec() {}" }), false },
        { lines({ "function exec() {}" }), true },
    };
    for (const auto& c : cases) {
        // With two arguments the first is the script's text. The one-argument constructor used
        // further down takes a path.
        ScriptFilter legacy(c.script, QString());
        if (c.runs)
            QVERIFY2(legacy.Esegui(context), legacy.GetErrorMsg().toLatin1().constData());
        else
            QVERIFY(!legacy.Esegui(context));
        JsScriptFilter js(c.script, QString());
        if (c.runs)
            QVERIFY2(js.Esegui(context), js.GetErrorMsg().toLatin1().constData());
        else
            QVERIFY(!js.Esegui(context));
    }
}

// The scripts hold at most a header line and are never run: Codifica() must work from the parsed
// attribute alone. With no attribute the result is UTF-8.
void TestScriptFilter::testCodificaOutput()
{
    const QByteArray latin1 = sample.toLatin1();
    const QByteArray utf8 = sample.toUtf8();
    const QPair<QString, QByteArray> cases[] = {
        { QStringLiteral("// @outputencoding = latin1"), latin1 },
        { QStringLiteral("// @outputencoding = utf-8"), utf8 },
        { QString(), utf8 },
    };
    for (const auto& c : cases) {
        ScriptFilter legacy(c.first, QString());
        QCOMPARE(legacy.Codifica(sample), c.second);
    }
    for (const auto& c : cases) {
        JsScriptFilter js(c.first, QString());
        QCOMPARE(js.Codifica(sample), c.second);
    }
}

// The description contains accented letters, so it matches only if the script's own bytes were
// decoded correctly, both from the .rcc file and from the plain .js file.
void TestScriptFilter::testCodificaScript()
{
    for (const char* relative : { "unittest/scripts/ch.kivara.test.script.include.rcc",
             "unittest/scripts/ch.kivara.test.script.include.js" }) {
        const QString path = testPath(relative);
        QVERIFY(QFile::exists(path));
        QCOMPARE(ScriptFilter(path).GetDescrizione(), expectedDescription);
        // Asked again to show that the first filter left the file in place for the second.
        QVERIFY(QFile::exists(path));
        QCOMPARE(JsScriptFilter(path).GetDescrizione(), expectedDescription);
    }
}

void TestScriptFilter::testDecodificaInput()
{
    // Decodifica() takes a pointer to a non-const array, and both arrays go through several calls,
    // so the later comparisons hold only while the calls leave the bytes as they are.
    QByteArray utf8 = sample.toUtf8();
    QByteArray latin1 = sample.toLatin1();
    const QString utf8Header = QStringLiteral("// @inputencoding = utf-8");
    const QString latin1Header = QStringLiteral("// @inputencoding = latin1");
    ScriptFilter legacyA(utf8Header, QString());
    QCOMPARE(legacyA.Decodifica(&utf8), sample);
    JsScriptFilter jsA(utf8Header, QString());
    QCOMPARE(jsA.Decodifica(&utf8), sample);
    // Without the attribute, valid UTF-8 is read as such and other bytes as Latin-1.
    ScriptFilter legacyB { QString(), QString() };
    // In Latin-1 the accented letters are the bytes E9 FC E8. E9 would open a three-byte UTF-8
    // sequence, but FC cannot continue it, so the input is not valid UTF-8 and the Latin-1 reading
    // applies.
    QCOMPARE(legacyB.Decodifica(&latin1), sample);
    JsScriptFilter jsB { QString(), QString() };
    QCOMPARE(jsB.Decodifica(&latin1), sample);
    ScriptFilter legacyC(latin1Header, QString());
    QCOMPARE(legacyC.Decodifica(&latin1), sample);
    // The same filter has just read Latin-1: the guess must be made anew for each input and not be
    // kept from the previous one.
    QCOMPARE(legacyB.Decodifica(&utf8), sample);
    JsScriptFilter jsC(latin1Header, QString());
    QCOMPARE(jsC.Decodifica(&latin1), sample);
    QCOMPARE(jsB.Decodifica(&utf8), sample);
}

// The first script hands its input back and the second ignores it, which shows both that inData
// reaches exec() and that its return value arrives in outData.
void TestScriptFilter::testEsegui()
{
    FilterContext context = emptyContext();
    const QPair<QString, QString> cases[] = {
        { lines({ "// @id = ch.kivara.filter.import.ubs",
              "function exec( inData) { return inData;};" }),
            QStringLiteral("Testo di prova") },
        { lines({ "// @id = ch.kivara.filter.import.ubs",
              "function exec( inData) { return \"I'm lucky\";}" }),
            QStringLiteral("I'm lucky") },
    };
    for (const auto& c : cases) {
        context.inData = QStringLiteral("Testo di prova");
        ScriptFilter legacy(c.first, QString());
        QVERIFY(legacy.Esegui(context));
        QCOMPARE(context.outData, c.second);
        JsScriptFilter js(c.first, QString());
        QVERIFY(js.Esegui(context));
        QCOMPARE(context.outData, c.second);
    }
}

// Covers three ways for a run to fail: calling something undefined, returning a text that starts
// with "@Error:", and throwing. The second ends normally as far as the engine is concerned, so the
// filter itself has to recognise the prefix.
void TestScriptFilter::testEseguiErrori()
{
    FilterContext context = emptyContext();
    const struct
    {
        // The expected fragments are kept per engine because the wording of a runtime error is the
        // engine's own: one must name "test.xxxx", the other at least "xxxx".
        const char* body;
        const char* legacyError;
        const char* jsError;
    } cases[] = {
        { "function exec( inData) { var test = []; return test.xxxx();};", "test.xxxx", "xxxx" },
        { "function exec( inData) { return \"@Error: Errore xyz\";};", "Errore xyz", "Errore xyz" },
        { "function exec( inData) { throw new Error(\"Errore xyz\");};", "Errore xyz",
            "Errore xyz" },
    };
    for (const auto& c : cases) {
        context.inData = QStringLiteral("Testo di prova");
        const QString script = lines({ "// @id = ch.kivara.filter.import.ubs", c.body });
        ScriptFilter legacy(script, QString());
        QVERIFY(!legacy.Esegui(context));
        QVERIFY(legacy.GetErrorMsg().contains(QString::fromUtf8(c.legacyError)));
        JsScriptFilter js(script, QString());
        QVERIFY(!js.Esegui(context));
        QVERIFY(js.GetErrorMsg().contains(QString::fromUtf8(c.jsError)));
    }
}

// No inData is set, so the expected text has to come from the script and what it includes.
void TestScriptFilter::runFileOnBothEngines(const QString& relativePath)
{
    const QString path = TestSuite::getInstance()->getTestBaseDir() + relativePath;
    QVERIFY(QFile::exists(path));
    FilterContext context = emptyContext();
    ScriptFilter legacy(path);
    QVERIFY2(legacy.Esegui(context), legacy.GetErrorMsg().toLatin1().constData());
    QCOMPARE(context.outData, expectedText);
    JsScriptFilter js(path);
    QVERIFY2(js.Esegui(context), js.GetErrorMsg().toLatin1().constData());
    QCOMPARE(context.outData, expectedText);
}

// This is the file whose description testCodificaScript reads; here it is executed as well.
void TestScriptFilter::testEseguiRcc()
{
    runFileOnBothEngines(QStringLiteral("unittest/scripts/ch.kivara.test.script.include.rcc"));
}

void TestScriptFilter::testIncludiJs()
{
    runFileOnBothEngines(QStringLiteral("unittest/scripts/ch.kivara.test.script.include.js"));
}

void TestScriptFilter::testMetodoIncludiJs()
{
    runFileOnBothEngines(
        QStringLiteral("unittest/scripts/ch.kivara.test.script.method.include.js"));
}

void TestScriptFilter::testMetodoIncludiJs2()
{
    runFileOnBothEngines(
        QStringLiteral("unittest/scripts/ch.kivara.test.script.method.include2.js"));
}

// Reads the values a filter reports when the script is empty. Code that relies on an attribute
// being optional depends on these defaults.
void TestScriptFilter::testParametriDefault()
{
    // Braces are needed: with parentheses this line would declare a function taking two functions
    // that return QString.
    ScriptFilter filter { QString(), QString() };
    QCOMPARE(filter.GetApiVersion(), QString());
    QCOMPARE(filter.GetId(), QString());
    QCOMPARE(filter.GetDescrizione(), QString());
    QCOMPARE(filter.GetInputDataSource(), IFilter::INPUT_SOURCE_OPEN_FILE_DIALOG);
    QCOMPARE(filter.GetInputFileFilter(), QString());
    QCOMPARE(filter.GetInputFilePath(), QString());
    QCOMPARE(filter.GetInputFormat(), IFilter::INPUT_FORMAT_TEXT);
    QCOMPARE(filter.GetOutputFormat(), IFilter::OUTPUT_FORMAT_TABLE_HEADERS);
    QCOMPARE(filter.GetTask(), IFilter::TASK_APP_COMMAND);
    QCOMPARE(filter.GetExportFileName(), QString());
    QCOMPARE(filter.GetExportFileType(), QString());
}

void TestScriptFilter::testParametriDefiniti()
{
    const QString script = lines({ "// @id = ch.kivara.filter.import.ubs", "// @api = 1.3",
        "// @publisher = Esempio SA ", "// @pubdate = 2013-11-22",
        "// @description = Import filter ", "// @task = import.transactions   ",
        "// @outputformat = transactions.simple", "// @inputdatasource = openfiledialog  ",
        "// @inputfilepath = http://www.example.com/esempio.txt  ",
        "// @inputfilefilter = Text files (*.txt *.csv);;All files (*.*) ",
        "// @inputformat = text ", "// @exportfilename = Datev<Date>", "// @exportfiletype = txt",
        "" });
    ScriptFilter filter(script, QString());
    QCOMPARE(filter.GetId(), QStringLiteral("ch.kivara.filter.import.ubs"));
    QCOMPARE(filter.GetApiVersion(), QStringLiteral("1.3"));
    QCOMPARE(filter.GetDescrizione(), QStringLiteral("Import filter"));
    QCOMPARE(filter.GetInputDataSource(), IFilter::INPUT_SOURCE_OPEN_FILE_DIALOG);
    QCOMPARE(
        filter.GetInputFileFilter(), QStringLiteral("Text files (*.txt *.csv);;All files (*.*)"));
    QCOMPARE(filter.GetInputFilePath(), QStringLiteral("http://www.example.com/esempio.txt"));
    QCOMPARE(filter.GetInputFormat(), IFilter::INPUT_FORMAT_TEXT);
    QCOMPARE(filter.GetOutputFormat(), IFilter::OUTPUT_FORMAT_TRANSACTION_SIMPLE);
    QCOMPARE(filter.GetTask(), IFilter::TASK_IMPORT_TRANSACTIONS);
    // <Date> is replaced by the current day: on 22 November 2013 the name would begin with
    // "Datev20131122". Only the beginning is compared.
    QVERIFY(filter.GetExportFileName().startsWith(
        QStringLiteral("Datev") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
    QCOMPARE(filter.GetExportFileType(), QStringLiteral("txt"));
}

// A value for the active language must win over the general one in either order: the localized
// description comes after the general one, the localized file filter before it. The entry for "zz"
// must not be picked.
void TestScriptFilter::testParametriLocale()
{
    QString script = lines(
        { "// @description = xxx ", "// @description.zz = ttt", "// @description.%lang = aaa ",
            "// @inputfilefilter.%lang = bbb ", "// @inputfilefilter = yyy " });
    LanguageDll* languages = LanguageDll::GetInstance();
    const LangModule* module = languages ? languages->GetActiveLanguageModule() : nullptr;
    const QLocale locale = module ? module->Locale() : QLocale();
    // The first two letters of the locale name are the language, so "de_CH" turns
    // "@description.%lang" into "@description.de".
    script.replace(QStringLiteral("%lang"), locale.name().left(2));
    ScriptFilter filter(script, QString());
    QCOMPARE(filter.GetDescrizione(), QStringLiteral("aaa"));
    QCOMPARE(filter.GetInputFileFilter(), QStringLiteral("bbb"));
}

// The script's name is appended to the container's path, as if the .rcc file were a directory.
// Only the container exists on disk, so only that is checked. Comparing the id with the name
// proves that the right one of the two scripts was opened.
void TestScriptFilter::testResourceRccFiles()
{
    const QString rcc = testPath("unittest/scripts/ch.kivara.test.script.resources.rcc");
    QVERIFY(QFile::exists(rcc));
    for (const char* name : { "ch.kivara.test.script.resources.script1.js",
             "ch.kivara.test.script.resources.script2.js" }) {
        const QString path = rcc + QLatin1Char('/') + QString::fromLatin1(name);
        ScriptFilter legacy(path);
        QVERIFY(legacy.IsValid());
        QCOMPARE(legacy.GetId(), QString::fromLatin1(name));
        JsScriptFilter js(path);
        QVERIFY(js.IsValid());
        QCOMPARE(js.GetId(), QString::fromLatin1(name));
    }
}

void TestScriptFilter::testResourceSqpaFiles()
{
    const QString main = testPath("unittest/scripts/ch.kivara.test.script.resources.script.sqpa");
    const QString package = testPath("unittest/scripts/ch.kivara.test.script.resources.sqpa");
    const struct
    {
        QString path;
        // Empty means that the filter must report itself invalid; otherwise the id the opened
        // script must have.
        QString id;
        // File whose existence is checked before the case, or empty for no check. The script2 case
        // relies on the check of the same package made one case earlier.
        QString verifiedFirst;
    } cases[] = {
        { main, QStringLiteral("ch.kivara.test.script.resources.script.sqpa"), main },
        { package + QStringLiteral("/ch.kivara.test.script.resources.script1.js"),
            QStringLiteral("ch.kivara.test.script.resources.script1.js"), package },
        { package + QStringLiteral("/ch.kivara.test.script.resources.script2.js"),
            QStringLiteral("ch.kivara.test.script.resources.script2.js"), QString() },
        // A package without a main script, and a script it does not hold.
        { package, QString(), QString() },
        { package + QStringLiteral("/ch.kivara.test.script.resources.script3.js"), QString(),
            QString() },
    };
    for (const auto& c : cases) {
        if (!c.verifiedFirst.isEmpty())
            QVERIFY(QFile::exists(c.verifiedFirst));
        ScriptFilter legacy(c.path);
        if (c.id.isEmpty()) {
            QVERIFY(!legacy.IsValid());
        } else {
            QVERIFY(legacy.IsValid());
            QCOMPARE(legacy.GetId(), c.id);
        }
        JsScriptFilter js(c.path);
        if (c.id.isEmpty()) {
            QVERIFY(!js.IsValid());
        } else {
            QVERIFY(js.IsValid());
            QCOMPARE(js.GetId(), c.id);
        }
    }
}

// An endless loop must be stopped both while the script text is evaluated and inside exec(), and
// each time the run must return false instead of hanging the tests.
void TestScriptFilter::testTimeout()
{
    FilterContext context = emptyContext();
    context.inData = QStringLiteral("Timeout in script");
    ScriptFilter inScript(QStringLiteral("while (true) {;}"), QString());
    QVERIFY(!inScript.Esegui(context));
    context.inData = QStringLiteral("Timeout in exec()");
    ScriptFilter inExec(QStringLiteral("function exec( inData) { while (true) {;}}"), QString());
    QVERIFY(!inExec.Esegui(context));
    context.inData = QStringLiteral("Time out disabled, script self aborted after 4 s");
    // With @timeout = -1 the run must last until the script leaves its own loop after 4000 ms. The
    // text from lines() closes the loop, and the "}" added behind it closes exec().
    ScriptFilter disabled(
        lines({ "// @timeout = -1", "function exec( inData) { ", "   var startTime = new Date();",
            "   while (true) {", "      var currentTime = new Date();",
            "      if ((currentTime - startTime) > 4000)", "         break;", "   }" })
            + QStringLiteral("}"),
        QString());
    QVERIFY(disabled.Esegui(context));
}

// Nothing else in this file refers to the two classes, so a new test class needs such a line as
// well.
KIVARA_REGISTER_SELFTEST(TestScriptConverter)
KIVARA_REGISTER_SELFTEST(TestScriptFilter)
