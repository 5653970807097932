/*
 * Evaluates small scripts against the global Kivara object of a QScriptEngine and compares their
 * results, usually as text. Tests build a fresh RootEngine, so no global variable or included text
 * carries over, and its text() turns a thrown error into an ordinary string. Include tests first
 * attach a RecordingProvider, which serves files from memory and keeps the order of the requests.
 * The last test evaluates on a ScriptEvaluationThread instead, then repeats some calls on the GUI
 * thread to show that the thread makes the difference.
 */
#include "base/document/kivcartella.h"
#include "base/files/ifileprovider.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/fileaccess/fileproviderkivara.h"
#include "kivapp/filtri/scriptobjects/document.h"
#include "kivapp/filtri/scriptobjects/kivara.h"
#include "system/interrompiscriptengine.h"
#include "system/scriptevaluationthread.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"
#include "tests/support/managerfixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QScriptEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <thread>

using ScriptObjects::Kivara;

namespace {

// Serves every reference from texts and records what was asked.
class RecordingProvider : public IFileProvider
{
public:
    // The request is noted before the lookup, so asked also holds references that fail. A miss
    // returns null and leaves its message in error; a later hit does not reset it, so
    // ErrorString() is meaningful only after a null result. The buffer is returned unopened, and
    // as a child of the provider it cannot outlive it.
    QIODevice* GetDevice(const QString& path) override
    {
        asked.append(path);
        if (!files.contains(path)) {
            error = QStringLiteral("File not found '%1'").arg(path);
            return nullptr;
        }
        auto* device = new QBuffer(this);
        device->setData(files.value(path));
        return device;
    }
    QString ErrorString() const override { return error; }

    // Keys must equal the reference after folder resolution: an include of 'b.js' made from
    // lib/a.js is looked up as "lib/b.js".
    QHash<QString, QByteArray> files;
    QStringList asked;
    QString error;
};

struct RootEngine
{
    RootEngine()
        : kivara(new Kivara(&engine))
    {
    }

    // Optional, because one test needs include to fail without a provider. The object is shared
    // with the root, so files inserted through provider after this call are still served.
    void withProvider()
    {
        provider = std::make_shared<RecordingProvider>();
        kivara->SetFileProvider(provider);
    }

    // An uncaught exception comes back as "error: " plus its text, so a comparison fails with a
    // readable reason. The exception is cleared, which lets the same engine evaluate further code.
    // A script without a value gives "undefined".
    QString text(const QString& code)
    {
        const QScriptValue result = engine.evaluate(code);
        if (engine.hasUncaughtException()) {
            const QString message = QStringLiteral("error: ") + result.toString();
            engine.clearExceptions();
            return message;
        }
        return result.toString();
    }

    // Must stay declared before kivara: members are initialised in this order, and Kivara's
    // constructor is given this engine's address.
    QScriptEngine engine;
    Kivara* kivara;
    std::shared_ptr<RecordingProvider> provider;
};

} // namespace

// The global "Kivara" of the legacy engine: its tree, binding and includes.
class KivaraRootTest : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs private slots as tests; a slot whose name ends in _data supplies the rows for the
    // slot of the same name without that ending, so the two must be renamed together.
    void treeAndLibrary();
    void runArgumentsBelongToTheOtherEngine();
    void hostLoadsLeaveTheirErrorPending();
    void documentBinding();
    void includeWithoutProvider();
    void nestedIncludesResolveInTheirFolder();
    void colonReferencesPassUnchanged();
    void includedFunctionsReachTheCaller_data();
    void includedFunctionsReachTheCaller();
    void sameTextRunsOnce();
    void compareVersion_data();
    void compareVersion();
    void formulasSeeTheWholeTree();
};

void KivaraRootTest::treeAndLibrary()
{
    RootEngine r;
    // No document has been set on this root, hence the last entry is undefined while the other
    // seven are objects.
    QCOMPARE(r.text(QStringLiteral(
                 "[typeof Kivara.application, typeof Kivara.console, typeof Kivara.Converter,"
                 " typeof Kivara.IO, typeof Kivara.SDecimal, typeof Kivara.script,"
                 " typeof Kivara.Ui, typeof Kivara.document].join(',')")),
        QStringLiteral("object,object,object,object,object,object,object,undefined"));
    // The built-in library extends the converter.
    QCOMPARE(
        r.text(QStringLiteral("typeof Kivara.Converter.csvToArray")), QStringLiteral("function"));
    // The tree cannot be replaced by a script.
    r.text(QStringLiteral("Kivara.Converter = null;"));
    QCOMPARE(r.text(QStringLiteral("typeof Kivara.Converter")), QStringLiteral("object"));
    QCOMPARE(Kivara::getApiVersion(), QStringLiteral("1.0"));
}

// "args" and "retValue" are the JavaScript engine's; here nothing sets or
// reads them, so a script must not find them.
void KivaraRootTest::runArgumentsBelongToTheOtherEngine()
{
    RootEngine r;
    // The in operator tells a missing property from one that exists and holds undefined; typeof
    // alone cannot.
    QCOMPARE(r.text(QStringLiteral("['args' in Kivara, 'retValue' in Kivara, typeof Kivara.args]"
                                   ".join(',')")),
        QStringLiteral("false,false,undefined"));
}

// Loaded by the host, outside any script: false, and the error waits on the
// engine for the host to report.
void KivaraRootTest::hostLoadsLeaveTheirErrorPending()
{
    RootEngine r;
    const QString missing = QStringLiteral(":/kivara/no/such/library.js");
    QVERIFY(!r.kivara->LoadJsLibrary(missing));
    QVERIFY(r.engine.hasUncaughtException());
    QCOMPARE(r.engine.uncaughtException().property(QStringLiteral("message")).toString(),
        QStringLiteral("File not found: ") + missing);
    // Without clearing, the next hasUncaughtException() could be true because of this error and
    // prove nothing about the next load.
    r.engine.clearExceptions();

    // The cast selects the device overload. A null device is reported as an error that carries the
    // given name, not dereferenced.
    QVERIFY(!r.kivara->LoadJsLibrary(static_cast<QIODevice*>(nullptr), QStringLiteral("x.js")));
    QVERIFY(r.engine.hasUncaughtException());
    QCOMPARE(r.engine.uncaughtException().property(QStringLiteral("message")).toString(),
        QStringLiteral("Unable to open file: x.js, device is undefined"));
    r.engine.clearExceptions();

    // This overload takes the code itself. What the library throws stays pending with its own
    // message, without a prefix from the loader.
    QVERIFY(!r.kivara->LoadJsLibrary(
        QStringLiteral("throw new Error('inside')"), QStringLiteral("bad.js")));
    QCOMPARE(r.engine.uncaughtException().property(QStringLiteral("message")).toString(),
        QStringLiteral("inside"));
}

void KivaraRootTest::documentBinding()
{
    RootEngine r;
    std::unique_ptr<KivCartella> document = DocumentBuilder().table(100, "Items").build();
    document->GetTabDati(100)->SetVisibile(true);
    // Created before the first binding, so that both the binding and the release below are
    // counted.
    QSignalSpy changed(r.kivara, &Kivara::documentChanged);
    ScriptObjects::Document* object = r.kivara->SetKivCartella(document.get());
    QVERIFY(object);
    QCOMPARE(object->GetKivCartella(), document.get());
    QCOMPARE(
        r.text(QStringLiteral("Kivara.document.tableNames.join(',')")), QStringLiteral("Items"));
    // Setting null returns null, removes the script's document property and emits documentChanged
    // once more, which makes two signals in all. It also detaches the root from the document
    // before that is destroyed, since document is declared after r and goes first.
    QCOMPARE(r.kivara->SetKivCartella(nullptr), nullptr);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(r.text(QStringLiteral("typeof Kivara.document")), QStringLiteral("undefined"));
}

void KivaraRootTest::includeWithoutProvider()
{
    RootEngine r;
    // The failure is a script exception, so the script itself can catch it and read its message.
    QCOMPARE(
        r.text(QStringLiteral("try { Kivara.include('a.js'); 'none' } catch (e) { e.message }")),
        QStringLiteral("FileProvider undefined"));
}

void KivaraRootTest::nestedIncludesResolveInTheirFolder()
{
    RootEngine r;
    r.withProvider();
    // While a.js runs, references are relative to lib, so its 'b.js' is requested as "lib/b.js".
    // Once a.js has ended the caller's folder applies again: 'c.js' is requested as it stands and
    // not as "lib/c.js".
    r.provider->files.insert(
        QStringLiteral("lib/a.js"), "var fromA = 'a'; Kivara.include('b.js');");
    r.provider->files.insert(QStringLiteral("lib/b.js"), "var fromB = 'lib b';");
    r.provider->files.insert(QStringLiteral("c.js"), "var fromC = 'top c';");
    QCOMPARE(r.text(QStringLiteral("Kivara.include('lib/a.js'); Kivara.include('c.js');"
                                   " fromA + '|' + fromB + '|' + fromC")),
        QStringLiteral("a|lib b|top c"));
    // Compares the order as well: b.js is requested while a.js is still running, before c.js.
    QCOMPARE(r.provider->asked,
        QStringList(
            { QStringLiteral("lib/a.js"), QStringLiteral("lib/b.js"), QStringLiteral("c.js") }));
    // A reference the provider cannot serve throws its message.
    QCOMPARE(
        r.text(QStringLiteral("try { Kivara.include('x.js'); 'none' } catch (e) { e.message }")),
        QStringLiteral("File not found 'x.js'"));
}

void KivaraRootTest::colonReferencesPassUnchanged()
{
    RootEngine r;
    r.withProvider();
    // A relative reference from this file would gain the prefix "lib/". The colon prevents that,
    // so the provider is asked for "file:script/z.js" and finds it under exactly that key.
    r.provider->files.insert(QStringLiteral("lib/a.js"), "Kivara.include('file:script/z.js');");
    r.provider->files.insert(QStringLiteral("file:script/z.js"), "var z = 'z';");
    QCOMPARE(r.text(QStringLiteral("Kivara.include('lib/a.js'); z")), QStringLiteral("z"));
    QCOMPARE(r.provider->asked.last(), QStringLiteral("file:script/z.js"));
}

void KivaraRootTest::includedFunctionsReachTheCaller_data()
{
    QTest::addColumn<bool>("timeLimit");
    QTest::addColumn<QByteArray>("included");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("result");
    const QByteArray triple = "function triple(n) { return 3 * n; }";
    // Each case gives the text served as f.js, the script that includes it and the expected
    // result. In the second case 100 * 0.9 gives 90; had price() still seen the earlier global
    // rate of 1, the result would be 100. In the third, this inside the included text is the
    // object whose method made the include.
    const struct
    {
        const char* name;
        QByteArray included;
        const char* code;
        const char* result;
    } cases[] = {
        { "function from a function", triple,
            "function run() { Kivara.include('f.js'); return triple(2); } run()", "6" },
        // What the file declares is what the function computes with, not a
        // figure of a global of the same name that was there before.
        { "variable over a global", "var rate = 0.9;",
            "var rate = 1; function price() { Kivara.include('f.js'); return 100 * rate; }"
            " price()",
            "90" },
        { "method sees its this", "var seen = this.name;",
            "var obj = { name: 'o', load: function () { Kivara.include('f.js'); return seen; } };"
            " obj.load()",
            "o" },
        { "top level", triple, "Kivara.include('f.js'); triple(5)", "15" },
    };
    // Two rows per case with the same expected result, so a script must not be able to tell
    // whether the time limit is active.
    for (const auto& c : cases) {
        QTest::addRow("%s", c.name) << false << c.included << c.code << c.result;
        // Add-ons always run with the time limit's statement check, under
        // which a function finds no name an included file gave its own
        // activation: the file's declarations go to the global scope.
        QTest::addRow("%s, under a time limit", c.name)
            << true << c.included << c.code << c.result;
    }
}

void KivaraRootTest::includedFunctionsReachTheCaller()
{
    QFETCH(bool, timeLimit);
    QFETCH(QByteArray, included);
    QFETCH(QString, code);
    QFETCH(QString, result);
    RootEngine r;
    r.withProvider();
    // Declared after r so that it is destroyed first, while the engine it was given still exists.
    // It stays null in rows without a time limit.
    std::unique_ptr<InterrompiScriptEngine> guard;
    if (timeLimit)
        guard = std::make_unique<InterrompiScriptEngine>(r.engine, 60000);
    r.provider->files.insert(QStringLiteral("f.js"), included);
    QCOMPARE(r.text(code), result);
}

void KivaraRootTest::sameTextRunsOnce()
{
    RootEngine r;
    r.withProvider();
    // Each run would add one to runs. Three includes give 1, so a repeat is recognised by its
    // text: recognised by name alone, copy.js would still run and give 2.
    r.provider->files.insert(QStringLiteral("a.js"), "var runs = (runs || 0) + 1;");
    r.provider->files.insert(QStringLiteral("copy.js"), "var runs = (runs || 0) + 1;");
    QCOMPARE(r.text(QStringLiteral("Kivara.include('a.js'); Kivara.include('a.js');"
                                   " Kivara.include('copy.js'); runs")),
        QStringLiteral("1"));
    // An empty text is a successful load, not an error.
    QVERIFY(r.kivara->LoadJsLibrary(QString(), QStringLiteral("empty.js")));
}

void KivaraRootTest::compareVersion_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("result");
    // Compared as text, "7" sorts after "10" and the result would be 1; as numbers 7 is less than
    // 10, which gives -1.
    QTest::newRow("numbers, not texts") << "8.0.7"
                                        << "8.0.10" << -1;
    // Parts absent from the shorter version count as zero, so 8.1 equals 8.1.0.0.
    QTest::newRow("missing parts") << "8.1"
                                   << "8.1.0.0" << 0;
    // The first differing part decides, however many parts follow: 9 is greater than 8.
    QTest::newRow("major wins") << "9"
                                << "8.9.9" << 1;
}

void KivaraRootTest::compareVersion()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, result);
    RootEngine r;
    // The result is compared as text, so it must be exactly -1, 0 or 1; another number of the
    // right sign would fail.
    QCOMPARE(r.text(QStringLiteral("Kivara.compareVersion('%1', '%2')").arg(first, second)),
        QString::number(result));
}

// Budget formulas get the whole tree, on the thread they are evaluated on;
// there its objects change no document, message, progress or window.
void KivaraRootTest::formulasSeeTheWholeTree()
{
    cartmgrtest::ManagerFixture f;
    // Declared before the engine, so the document outlives the root object that is bound to it.
    std::unique_ptr<KivCartella> document
        = DocumentBuilder().systemKeys().table(100, "Items").build();
    document->GetTabDati(100)->SetVisibile(true);
    std::unique_ptr<KivCartella> other = DocumentBuilder().programEngine().build();
    QVERIFY(other);
    QVERIFY(writeDocumentFile(*other, f.doc(QStringLiteral("other.ac2"))));
    // The value of the whole script is that of its last expression, the typeof of openDocument's
    // result. Had one of the earlier calls thrown, evaluate() would return an "error: " text
    // instead, so this one string also shows that every call can be made.
    const QString touchEverything = QStringLiteral(
        "Kivara.application.addMessage('from a formula'); Kivara.application.showMessages(false);"
        " var p = Kivara.application.progressBar; p.start(3); p.step(); p.pause(); p.resume();"
        " p.finish(); var r = Kivara.Report.newReport('T'); r.addParagraph('x');"
        " Kivara.Report.preview(r, Kivara.Report.newStyleSheet());"
        " Kivara.Ui.showInformation('t', 'i'); Kivara.console.log('formula');"
        " typeof Kivara.application.openDocument('%1')")
                                        .arg(f.doc(QStringLiteral("other.ac2")));
    // The engine is the GUI thread's; formulas are evaluated on a thread
    // of their own, as the journal's builder evaluates them.
    QScriptEngine engine;
    auto* root = new Kivara(&engine);
    root->SetScriptId(QStringLiteral("ch.test.formula"), QString());
    root->SetKivCartella(document.get());
    ScriptEvaluationThread evaluator;
    // The counterpart of RootEngine::text(), but through the evaluator's thread. The text is taken
    // first and the exception cleared afterwards, so each evaluation starts without an error from
    // the one before.
    const auto evaluate = [&](const QString& code) -> QString {
        const QScriptValue result = evaluator.Evaluate(engine, code, QString(), 1, 10000);
        const QString text = result.toString();
        if (!engine.hasUncaughtException())
            return text;
        engine.clearExceptions();
        return QStringLiteral("error: ") + text;
    };
    const QString seen = evaluate(
        QStringLiteral("[typeof Kivara.application, typeof Kivara.console, typeof Kivara.Converter,"
                       " typeof Kivara.IO, typeof Kivara.Report, typeof Kivara.SDecimal,"
                       " typeof Kivara.script, typeof Kivara.Test, typeof Kivara.Ui,"
                       " typeof Kivara.Xml, typeof Kivara.include, Kivara.compareVersion('1.2',"
                       " '1.10'), Kivara.document.tableNames.join('')].join(',')"));
    const QString touched = evaluate(touchEverything);
    // The return value is not looked at; the effects are checked below, through
    // scriptReadSettings() and the document's tables.
    evaluate(QStringLiteral("Kivara.document.scriptSaveSettings('changed');"
                            " Kivara.document.table('Items').extractRows("
                            "function () { return true; });"));
    const QString written = evaluate(QStringLiteral("Kivara.document.scriptReadSettings()"));
    // Ten objects and the include function, then -1 because 2 is less than 10 in the second part,
    // then the name of the bound document's one visible table.
    QCOMPARE(seen,
        QStringLiteral("object,object,object,object,object,object,object,object,object,object,"
                       "function,-1,Items"));
    // Off the GUI thread openDocument returns undefined although other.ac2 exists; the same call
    // gives an object further down.
    QCOMPARE(touched, QStringLiteral("undefined"));
    QVERIFY2(!f.messageTexts().join('|').contains(QLatin1String("from a formula")),
        qPrintable(f.messageTexts().join('|')));
    // showMessages(false) had no effect either: the display is still on.
    QVERIFY(f.messages.IsMsgDisplay());
    QCOMPARE(ToolMgr::cartMgr->GetKivCartellaCount(), 0);
    // The text passed to scriptSaveSettings() was not kept, so reading the settings gives nothing.
    QCOMPARE(written, QString());
    QVERIFY(!document->GetTabDati(1000));
    // On the GUI thread the same calls reach the message list and the file.
    RootEngine r;
    // Has to come after the checks above, since these calls do add the message and switch the
    // display off, which would spoil them.
    QCOMPARE(r.text(QStringLiteral("Kivara.application.addMessage('from a formula');"
                                   " Kivara.application.showMessages(false);"
                                   " typeof Kivara.application.openDocument('%1')")
                        .arg(f.doc(QStringLiteral("other.ac2")))),
        QStringLiteral("object"));
    QVERIFY(f.messageTexts().join('|').contains(QLatin1String("from a formula")));
    QVERIFY(!f.messages.IsMsgDisplay());
}

// Q_OBJECT is used in a source file here, so the generated moc file has to be included below the
// class for its meta-object to be linked.
KIVARA_REGISTER_TEST(KivaraRootTest)
#include "tst_kivara.moc"
