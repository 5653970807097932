#include "base/document/kivcartella.h"
#include "base/storage/ifileprovider.h"
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/scriptobjects/document.h"
#include "kivapp/filtri/fileaccess/fileproviderkivara.h"
#include "kivapp/filtri/scriptobjects/kivara.h"
#include "tests/support/documentbuilder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QScriptEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

using ScriptObjects::Kivara;

namespace {

// Serves every reference from texts and records what was asked.
class RecordingProvider : public IFileProvider
{
public:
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

    void withProvider()
    {
        provider = std::make_shared<RecordingProvider>();
        kivara->SetFileProvider(provider);
    }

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
    void treeAndLibrary();
    void documentBinding();
    void includeWithoutProvider();
    void nestedIncludesResolveInTheirFolder();
    void colonReferencesPassUnchanged();
    void includedFunctionsReachTheCaller();
    void sameTextRunsOnce();
    void compareVersion_data();
    void compareVersion();
    void formulasSeeOnlyWhatComputes();
};

void KivaraRootTest::treeAndLibrary()
{
    RootEngine r;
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

void KivaraRootTest::documentBinding()
{
    RootEngine r;
    std::unique_ptr<KivCartella> document = DocumentBuilder().table(100, "Items").build();
    document->GetTabDati(100)->SetVisibile(true);
    QSignalSpy changed(r.kivara, &Kivara::documentChanged);
    ScriptObjects::Document* object = r.kivara->SetKivCartella(document.get());
    QVERIFY(object);
    QCOMPARE(object->GetKivCartella(), document.get());
    QCOMPARE(
        r.text(QStringLiteral("Kivara.document.tableNames.join(',')")), QStringLiteral("Items"));
    QCOMPARE(r.kivara->SetKivCartella(nullptr), nullptr);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(r.text(QStringLiteral("typeof Kivara.document")), QStringLiteral("undefined"));
}

void KivaraRootTest::includeWithoutProvider()
{
    RootEngine r;
    QCOMPARE(
        r.text(QStringLiteral("try { Kivara.include('a.js'); 'none' } catch (e) { e.message }")),
        QStringLiteral("FileProvider undefined"));
}

void KivaraRootTest::nestedIncludesResolveInTheirFolder()
{
    RootEngine r;
    r.withProvider();
    r.provider->files.insert(
        QStringLiteral("lib/a.js"), "var fromA = 'a'; Kivara.include('b.js');");
    r.provider->files.insert(QStringLiteral("lib/b.js"), "var fromB = 'lib b';");
    r.provider->files.insert(QStringLiteral("c.js"), "var fromC = 'top c';");
    QCOMPARE(r.text(QStringLiteral("Kivara.include('lib/a.js'); Kivara.include('c.js');"
                                   " fromA + '|' + fromB + '|' + fromC")),
        QStringLiteral("a|lib b|top c"));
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
    r.provider->files.insert(QStringLiteral("lib/a.js"), "Kivara.include('file:script/z.js');");
    r.provider->files.insert(QStringLiteral("file:script/z.js"), "var z = 'z';");
    QCOMPARE(r.text(QStringLiteral("Kivara.include('lib/a.js'); z")), QStringLiteral("z"));
    QCOMPARE(r.provider->asked.last(), QStringLiteral("file:script/z.js"));
}

void KivaraRootTest::includedFunctionsReachTheCaller()
{
    RootEngine r;
    r.withProvider();
    r.provider->files.insert(QStringLiteral("f.js"), "function triple(n) { return 3 * n; }");
    QCOMPARE(r.text(QStringLiteral("function run() { Kivara.include('f.js'); return triple(2); }"
                                   " run()")),
        QStringLiteral("6"));
    // A file included from a method sees the method's this and scope.
    r.provider->files.insert(QStringLiteral("t.js"), "var seen = this.name;");
    QCOMPARE(r.text(QStringLiteral("var obj = { name: 'o', load: function () {"
                                   " Kivara.include('t.js'); return seen; } }; obj.load()")),
        QStringLiteral("o"));
    // At top level the declarations become global.
    RootEngine top;
    top.withProvider();
    top.provider->files.insert(QStringLiteral("f.js"), "function triple(n) { return 3 * n; }");
    QCOMPARE(top.text(QStringLiteral("Kivara.include('f.js'); triple(5)")), QStringLiteral("15"));
}

void KivaraRootTest::sameTextRunsOnce()
{
    RootEngine r;
    r.withProvider();
    r.provider->files.insert(QStringLiteral("a.js"), "var runs = (runs || 0) + 1;");
    r.provider->files.insert(QStringLiteral("copy.js"), "var runs = (runs || 0) + 1;");
    QCOMPARE(r.text(QStringLiteral("Kivara.include('a.js'); Kivara.include('a.js');"
                                   " Kivara.include('copy.js'); runs")),
        QStringLiteral("1"));
    QVERIFY(r.kivara->LoadJsLibrary(QString(), QStringLiteral("empty.js")));
}

void KivaraRootTest::compareVersion_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("result");
    QTest::newRow("numbers, not texts") << "8.0.7"
                                        << "8.0.10" << -1;
    QTest::newRow("missing parts") << "8.1"
                                   << "8.1.0.0" << 0;
    QTest::newRow("major wins") << "9"
                                << "8.9.9" << 1;
}

void KivaraRootTest::compareVersion()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, result);
    RootEngine r;
    QCOMPARE(r.text(QStringLiteral("Kivara.compareVersion('%1', '%2')").arg(first, second)),
        QString::number(result));
}

void KivaraRootTest::formulasSeeOnlyWhatComputes()
{
    std::unique_ptr<KivCartella> document
        = DocumentBuilder().systemKeys().table(100, "Items").build();
    document->GetTabDati(100)->SetVisibile(true);
    QString seen;
    QString written;
    // Formulas run on a thread of their own.
    std::thread([&]() {
        QScriptEngine engine;
        auto* root = new Kivara(&engine, Kivara::Scope::Computation);
        root->SetScriptId(QStringLiteral("ch.test.formula"), QString());
        root->SetKivCartella(document.get());
        seen = engine
                   .evaluate(QStringLiteral(
                       "[typeof Kivara.IO, typeof Kivara.application, typeof Kivara.Ui,"
                       " typeof Kivara.include, typeof Kivara.script, typeof Kivara.Converter,"
                       " typeof Kivara.SDecimal, Kivara.document.tableNames.join('')].join(',')"))
                   .toString();
        engine.evaluate(QStringLiteral("Kivara.document.scriptSaveSettings('changed');"
                                       " Kivara.document.table('Items').extractRows("
                                       "function () { return true; });"));
        written
            = engine.evaluate(QStringLiteral("Kivara.document.scriptReadSettings()")).toString();
    }).join();
    QCOMPARE(seen,
        QStringLiteral("undefined,undefined,undefined,undefined,undefined,object,object,Items"));
    QCOMPARE(written, QString());
    QVERIFY(!document->GetTabDati(1000));
}

KIVARA_REGISTER_TEST(KivaraRootTest)
#include "tst_kivara.moc"
