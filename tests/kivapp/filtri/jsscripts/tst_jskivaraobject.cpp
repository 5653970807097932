/*
 * Tests JsKivaraObject from both sides: C++ gives it documents, a file provider, arguments and
 * library code, and scripts in a QJSEngine see the effects through the global Kivara. Each test
 * makes its own RootEngine, so globals left by one test's scripts do not reach the next. Within a
 * test the engine keeps its globals between run() calls, and several checks read variables that an
 * earlier script set. Tests of successful includes write the files into a temporary folder and
 * attach a provider rooted there.
 */
#include "devtools/testregistry.h"
#include "kivapp/filtri/fileaccess/fileproviderkivara.h"
#include "kivapp/filtri/jsscripts/jsdocumentobject.h"
#include "kivapp/filtri/jsscripts/jskivaraobject.h"
#include "tests/support/documentbuilder.h"

#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using JsScripts::JsKivaraObject;

namespace {

struct RootEngine
{
    RootEngine() { kivara = new JsKivaraObject(&engine); }

    // A script that throws does not stop the test: evaluate() returns the thrown value, so text()
    // then gives the error's text and a comparison fails with that text in its message.
    QJSValue run(const QString& code) { return engine.evaluate(code); }
    QString text(const QString& code) { return run(code).toString(); }

    // Has to return void because QVERIFY leaves the function with a plain return. The name may
    // contain folders: for "sub/a.js" the folder "sub" is made first. The file is closed when the
    // method ends, so its content is on disk before a script includes it.
    void writeScript(const QString& name, const QByteArray& code)
    {
        QDir(dir.path()).mkpath(QFileInfo(dir.filePath(name)).absolutePath());
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(code);
    }

    // Until this is called the engine has no file provider, which some tests rely on. The provider
    // is also kept in the struct, so that a test can compare a caught text with its ErrorString().
    void withProvider()
    {
        provider = std::make_shared<FileProviderKivara>(nullptr);
        provider->SetScriptRootPath(dir.path());
        kivara->setFileProvider(provider);
    }

    // Members are destroyed in reverse order: the engine goes first, while the provider and the
    // folder with the scripts still exist.
    QTemporaryDir dir;
    std::shared_ptr<FileProviderKivara> provider;
    QJSEngine engine;
    JsKivaraObject* kivara = nullptr;
};

} // namespace

// The global "Kivara" and what it binds, loads and exchanges.
class JsKivaraObjectTest : public QObject
{
    Q_OBJECT

private slots:
    void subObjectsAndLibrary();
    void documentBinding();
    void includesWithoutProvider();
    void includesResolveInTheirFolder();
    void librariesRunOnce();
    void compareVersion_data();
    void compareVersion();
    void argsAndReturnValue();
};

void JsKivaraObjectTest::subObjectsAndLibrary()
{
    RootEngine r;
    for (const char* name : { "application", "console", "Converter", "IO", "Report", "SDecimal",
             "script", "Test", "Ui", "Xml", "application.progressBar", "Test.logger" })
        QVERIFY2(r.run(QStringLiteral("Kivara.%1").arg(QLatin1String(name))).isQObject(), name);
    QVERIFY(r.run(QStringLiteral("Test")).isObject());
    // Binary floating point would give 0.30000000000000004 here, so the exact text shows that the
    // sum is made in decimal.
    QCOMPARE(r.text(QStringLiteral("Kivara.SDecimal.add('0.1', '0.2')")), QStringLiteral("0.3"));
    // The converter has its own operations and the library's functions.
    QCOMPARE(r.text(QStringLiteral("Kivara.Converter.naturalCompare('a2', 'a10') < 0")),
        QStringLiteral("true"));
    // Row 0, cell 1: even a single line gives an array of rows.
    QCOMPARE(
        r.text(QStringLiteral("Kivara.Converter.csvToArray('a,b')[0][1]")), QStringLiteral("b"));
    QCOMPARE(r.text(QStringLiteral("Kivara.Xml.parse('<a>1</a>').firstChildElement().text")),
        QStringLiteral("1"));
    QCOMPARE(JsKivaraObject::getApiVersion(), QStringLiteral("1.0"));
}

void JsKivaraObjectTest::documentBinding()
{
    RootEngine r;
    QVERIFY(r.run(QStringLiteral("Kivara.document")).isUndefined());
    QSignalSpy changed(r.kivara, &JsKivaraObject::documentChanged);
    // Declared after r and therefore destroyed before it. The object got only a raw pointer, and
    // the test unbinds the document before that pointer goes stale.
    std::unique_ptr<KivCartella> document
        = DocumentBuilder().table(100, QStringLiteral("Items")).build();
    document->GetTabDati(100)->SetVisibile(true);
    JsScripts::JsDocumentObject* bound = r.kivara->setKivCartella(document.get());
    QVERIFY(bound);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(
        r.text(QStringLiteral("Kivara.document.tableNames.join(',')")), QStringLiteral("Items"));
    // A second wrapper for the same document is a new object and does not replace the bound one.
    QVERIFY(r.kivara->createDocument(document.get()) != bound);
    r.kivara->setKivCartella(nullptr);
    QVERIFY(r.run(QStringLiteral("Kivara.document")).isUndefined());
    // One signal for binding and one for unbinding; the createDocument() call between them does
    // not count as a change.
    QCOMPARE(changed.count(), 2);
}

void JsKivaraObjectTest::includesWithoutProvider()
{
    RootEngine r;
    // The catch gets the text itself, not an Error object.
    QCOMPARE(r.text(QStringLiteral("try { Kivara.include('a.js'); 'no error' }"
                                   " catch (e) { typeof e + ': ' + e }")),
        QStringLiteral("string: fileProvider undefined"));
}

void JsKivaraObjectTest::includesResolveInTheirFolder()
{
    RootEngine r;
    r.writeScript(QStringLiteral("sub/a.js"), "var fromA = 1; Kivara.include('b.js');");
    r.writeScript(QStringLiteral("sub/b.js"), "var whichB = 'sub';");
    r.writeScript(QStringLiteral("b.js"), "var whichB = 'top';");
    r.withProvider();
    r.run(QStringLiteral("Kivara.include('sub/a.js');"));
    // sub/a.js asks for plain 'b.js' and gets its neighbour sub/b.js, not the one in the root: 1 +
    // 'sub' is "1sub". It also shows that a var of an included file becomes a global.
    QCOMPARE(r.text(QStringLiteral("fromA + whichB")), QStringLiteral("1sub"));
    // The folder is gone again after the include.
    r.run(QStringLiteral("Kivara.include('b.js');"));
    QCOMPARE(r.text(QStringLiteral("whichB")), QStringLiteral("top"));
    // A missing file is the provider's text for the script, which names the
    // file: quotes and backslashes in the name never run as code.
    const QStringList names = { r.dir.filePath(QStringLiteral("it's \"gone\".js")),
        r.dir.filePath(QStringLiteral("x\" + (ran = 1) + \".js")),
        r.dir.filePath(QStringLiteral("y' + (ran = 2) + '.js")),
        r.dir.filePath(QStringLiteral("z\\\" + (ran = 3) + \".js")) };
    for (const QString& name : names) {
        // Handed over as a global value and not pasted into the script text, so quotes and
        // backslashes reach include() unchanged.
        r.engine.globalObject().setProperty(QStringLiteral("name"), name);
        const QString caught = r.text(QStringLiteral(
            "try { Kivara.include(name); 'no error' } catch (e) { typeof e + ': ' + e }"));
        // ErrorString() is read after the include, when it holds the text for this name.
        QCOMPARE(caught, QStringLiteral("string: ") + r.provider->ErrorString());
        QVERIFY2(caught.contains(name), qPrintable(caught));
        // typeof gives 'undefined' for a name that was never assigned instead of throwing. Had
        // part of a file name been evaluated, ran would be a number.
        QCOMPARE(r.text(QStringLiteral("typeof ran")), QStringLiteral("undefined"));
    }
    QCOMPARE(r.text(QStringLiteral("typeof gone")), QStringLiteral("undefined"));
}

void JsKivaraObjectTest::librariesRunOnce()
{
    RootEngine r;
    // A counter that survives repeated runs: var keeps an existing value, so a second run would
    // make it 2.
    const QString code = QStringLiteral("var runs = (typeof runs === 'undefined') ? 1 : runs + 1;");
    QVERIFY(r.kivara->loadJsLibrary(code, QStringLiteral("one.js")));
    // The same text under another name reports success but does not run again, so a library is
    // recognised by its code and not by its file name.
    QVERIFY(r.kivara->loadJsLibrary(code, QStringLiteral("copy.js")));
    QCOMPARE(r.text(QStringLiteral("runs")), QStringLiteral("1"));
    // Empty code counts as loaded, while a thrown value and a syntax error each give false.
    QVERIFY(r.kivara->loadJsLibrary(QString(), QStringLiteral("empty.js")));
    QVERIFY(!r.kivara->loadJsLibrary(QStringLiteral("throw 'bad';"), QStringLiteral("bad.js")));
    QVERIFY(!r.kivara->loadJsLibrary(QStringLiteral("var x = ;"), QStringLiteral("syntax.js")));
    // Two traps in one text: the script ends in a string value, which must not be taken for an
    // error, and in a comment without a line end, which would swallow anything appended on the
    // same line.
    QVERIFY(r.kivara->loadJsLibrary(QStringLiteral("var y = 'last value' // no line end"),
        QStringLiteral("comment.js")));
    QVERIFY(!r.kivara->loadJsLibrary(r.dir.filePath(QStringLiteral("missing.js"))));
    // From the host a failure is only the result: the engine goes on.
    QCOMPARE(r.text(QStringLiteral("1 + 1")), QStringLiteral("2"));
    // Included twice, a library runs once.
    r.writeScript(
        QStringLiteral("lib.js"), "var count = (typeof count === 'undefined') ? 1 : count + 1;");
    r.withProvider();
    r.run(QStringLiteral("Kivara.include('lib.js'); Kivara.include('lib.js');"));
    QCOMPARE(r.text(QStringLiteral("count")), QStringLiteral("1"));
}

void JsKivaraObjectTest::compareVersion_data()
{
    QTest::addColumn<QString>("v1");
    QTest::addColumn<QString>("v2");
    QTest::addColumn<int>("result");
    // Parts compare as numbers: 7 is below 10, although as text "7" sorts after "10".
    QTest::newRow("lower") << "8.0.7"
                           << "8.0.10" << -1;
    // A missing part counts as 0.
    QTest::newRow("equal") << "1.0"
                           << "1.0.0" << 0;
    // The first differing part decides: 1 against 0 in second place, whatever the 99 behind it.
    QTest::newRow("higher") << "8.1"
                            << "8.0.99" << 1;
}

void JsKivaraObjectTest::compareVersion()
{
    QFETCH(QString, v1);
    QFETCH(QString, v2);
    QFETCH(int, result);
    RootEngine r;
    QCOMPARE(
        r.run(QStringLiteral("Kivara.compareVersion('%1', '%2')").arg(v1, v2)).toInt(), result);
}

void JsKivaraObjectTest::argsAndReturnValue()
{
    RootEngine r;
    QSignalSpy changed(r.kivara, &JsKivaraObject::argsChanged);
    r.kivara->setArguments(QStringLiteral("in"));
    r.kivara->setArguments(QStringLiteral("in"));
    // Setting an equal value signals again; there is no check for a real change.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(r.text(QStringLiteral("Kivara.args")), QStringLiteral("in"));
    // Scripts can only read args: the assignment raises an error even outside strict mode, and the
    // host's value stays. retValue goes the other way, written by the script and read by the host.
    QVERIFY(r.run(QStringLiteral("Kivara.args = 'other'")).isError());
    QCOMPARE(r.kivara->getArguments(), QStringLiteral("in"));
    r.run(QStringLiteral("Kivara.retValue = 'out';"));
    QCOMPARE(r.kivara->getReturnValue(), QStringLiteral("out"));
}

// The Q_OBJECT class is defined in this .cpp, so its moc code has to be included below, after the
// class.
KIVARA_REGISTER_TEST(JsKivaraObjectTest)
#include "tst_jskivaraobject.moc"
