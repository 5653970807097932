#include "base/storage/kivcartmgr.h"
#include "base/tables/rigalist.h"
#include "devtools/scopedcartella.h"
#include "devtools/testregistry.h"
#include "devtools/testrun/abstracttest.h"
#include "devtools/testrun/rlstream.h"
#include "devtools/testrun/testmemlogger.h"
#include "devtools/testrun/testsuiteaddresultlogger.h"
#include "devtools/testsuite.h"
#include "devtools/testunit/cdecimaltestprinter.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/regionalsetup.h"
#include "tests/support/scopedmanagers.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The least an AbstractTest needs to be constructed. The cases call InitTest, CleanUpTest and the
// logger functions on it, so the result of RunTest plays no part in them.
class FixedTest : public AbstractTest
{
public:
    FixedTest()
        : AbstractTest(QStringLiteral("fixed"), nullptr)
    {
    }
    bool RunTest() override { return true; }
};

// Puts six settings in a fixed order so that one QCOMPARE covers them all and reports the index of
// the first that differs. Literal lists compared with it must keep this order.
QStringList setupValues(const SetupInternazionale& s)
{
    return { s.listSeparator, s.shortDateFormat, s.groupSeparator, s.decimalPoint, s.fieldSeparator,
        QString::number(s.defaultDecimals) };
}

// Notes every call a suite makes on its logger.
class CallRecordingLogger : public ITestLogger
{
public:
    // Holds function names in call order, without arguments. An empty list therefore proves that
    // none of the overrides ran.
    QStringList calls;

    void AddResult(const QString&, const QString&, const QString&) override
    {
        calls << QStringLiteral("AddResult");
    }
    void AddInfo(const QString&, const QString&, const QString&) override
    {
        calls << QStringLiteral("AddInfo");
    }
    void AddFatalError(const QString&, const QString&, const QString&) override
    {
        calls << QStringLiteral("AddFatalError");
    }
    QIODevice* GetDataLogDevice() override
    {
        calls << QStringLiteral("GetDataLogDevice");
        return nullptr;
    }
    void Close() override { calls << QStringLiteral("Close"); }
    void Flush() override { calls << QStringLiteral("Flush"); }
    bool ContainsDoubleKeys() override
    {
        calls << QStringLiteral("ContainsDoubleKeys");
        return false;
    }
    ITestLogger* NewLogger(const QString&, QObject*) override
    {
        calls << QStringLiteral("NewLogger");
        return nullptr;
    }
    ITestLogger* NewGroupLogger(const QString&, QObject*) override
    {
        calls << QStringLiteral("NewGroupLogger");
        return nullptr;
    }
    void NotifyTestTerminated(bool, long long) override
    {
        calls << QStringLiteral("NotifyTestTerminated");
    }
};

// Reads the cell as text whatever was written to it, so a 7 streamed as a number compares equal to
// "7".
QString field(const RigaList& list, int row, int ncd)
{
    QString out;
    list.CampoDatiGet(row, ncd, out);
    return out;
}

} // namespace

// Has signals and no behaviour, so a case decides what is reported and when. The class name is
// part of an expected value, "UNITTEST/ReportingObject/f", and renaming the class changes that
// text.
class ReportingObject : public QObject
{
    Q_OBJECT

signals:
    void addResult(const QString& value, const QString& key1, const QString& key2);
    void testFunctionTerminated(bool result, const QString& functionName, qint64 elapsed);
};

// The shared helpers of the self-tests: regional settings of a test, the
// row writer, the document holder, the result bridge and decimal texts.
class TestTestSupport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order declared here. This one replaces both suites, so it has
    // to restore their folders before the next slot looks up files through them.
    void twoSuitesWithTheirNames();
    void compiledTestPackagesAreTakenFromTheBuildFolder();
    void suitesRunNothingAndLogNothing_data();
    void suitesRunNothingAndLogNothing();
    void initAndCleanUpRestoreTheRegionalSettings();
    void rowStreamFillsColumnsInOrder();
    void holderReleasesItsDocumentAlsoWhenTheNextIsMissing();
    void bridgeForwardsResultsAndFunctionEnds();
    void decimalsPrintTheirUnroundedText_data();
    void decimalsPrintTheirUnroundedText();
};

void TestTestSupport::twoSuitesWithTheirNames()
{
    TestSuite* unit = TestSuite::getInstance();
    QCOMPARE(TestSuite::getInstance(), unit);
    QCOMPARE(unit->name(), QStringLiteral("UNITTEST"));
    QCOMPARE(TestSuite::getInstanceUi()->name(), QStringLiteral("GUITEST"));
    QVERIFY(TestSuite::getInstanceUi() != unit);
    // The folders are read before the suites are deleted, because new instances start with empty
    // ones and could not supply them again.
    const QString base = unit->getTestBaseDir();
    const QString uiBase = TestSuite::getInstanceUi()->getTestBaseDir();
    const QString generated = unit->getGeneratedDir();
    // The pointer in unit is not to be used after this call; the lines below fetch the instance
    // anew each time.
    TestSuite::deleteInstances();
    // A fresh suite has an empty base folder: test paths stay relative.
    QCOMPARE(TestSuite::getInstance()->getTestBaseDir(), QString());
    QCOMPARE(TestSuite::getInstance()->getGeneratedDir(), QString());
    TestSuite::getInstance()->setTestBaseDir(base);
    TestSuite::getInstanceUi()->setTestBaseDir(uiBase);
    TestSuite::getInstance()->setGeneratedDir(generated);
    TestSuite::getInstanceUi()->setGeneratedDir(generated);
}

void TestTestSupport::suitesRunNothingAndLogNothing_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("withLogger");
    // Four filters, each with and without a logger, give eight rows: a wildcard, an empty filter,
    // the name of this very class, and an exclusion combined with a pattern.
    for (const QString& filter : { QStringLiteral("*"), QString(),
             QStringLiteral("TestTestSupport"), QStringLiteral("!Nothing;Test*") }) {
        QTest::addRow("\"%s\" with a logger", qPrintable(filter)) << filter << true;
        QTest::addRow("\"%s\" without", qPrintable(filter)) << filter << false;
    }
}

void TestTestSupport::suitesRunNothingAndLogNothing()
{
    QFETCH(QString, filter);
    QFETCH(bool, withLogger);
    CallRecordingLogger recorder;
    // The spies cover the logger's signals, which the overridden functions would not note in
    // calls.
    QSignalSpy ended(&recorder, &ITestLogger::TestTerminated);
    QSignalSpy fatal(&recorder, &ITestLogger::FatalErrorOccured);
    ITestLogger* logger = withLogger ? &recorder : nullptr;
    // Both overloads must return true on both suites. In the rows without a logger the recorder is
    // never handed over, so there the return values are the real check.
    for (TestSuite* suite : { TestSuite::getInstance(), TestSuite::getInstanceUi() }) {
        QVERIFY(suite->execTests(filter, logger));
        QVERIFY(suite->execTests(logger));
    }
    QCOMPARE(recorder.calls, QStringList());
    QCOMPARE(ended.count(), 0);
    QCOMPARE(fatal.count(), 0);
}

void TestTestSupport::initAndCleanUpRestoreTheRegionalSettings()
{
    RegionalSetup regional(QStringLiteral("de_CH"));
    const QStringList before = setupValues(*CStart::setupInt);
    FixedTest test;
    test.InitTest();
    // In the order of setupValues: list separator, short date, group separator, decimal point,
    // field separator, and two default decimals.
    QCOMPARE(
        setupValues(*CStart::setupInt), QStringList({ ";", "dd.MM.yyyy", "'", ".", "_", "2" }));
    test.CleanUpTest();
    QCOMPARE(setupValues(*CStart::setupInt), before);

    // Without InitTest the system locale's values come back.
    CStart::setupInt->shortDateFormat = QStringLiteral("changed");
    // This object never ran InitTest and so has no earlier settings to give back. CleanUpTest must
    // then write the values of a default-constructed SetupInternazionale, which also replaces the
    // "changed" date format.
    FixedTest fresh;
    fresh.CleanUpTest();
    QCOMPARE(setupValues(*CStart::setupInt), setupValues(SetupInternazionale()));

    TestMemLogger a;
    fresh.SetTestLogger(&a);
    fresh.SetTestLogger(&a);
    fresh.SetTestLogger(nullptr);
    // Three calls, two with the same logger and one with null, leave two entries, while the
    // current logger is the null passed last.
    QCOMPARE(fresh.Loggers().size(), 2);
    QCOMPARE(fresh.TestLogger(), nullptr);
}

void TestTestSupport::rowStreamFillsColumnsInOrder()
{
    RigaList list;
    RLStream stream(list);
    // Column ids may be given as a number or as text: 1010 and "1011" both name columns here.
    stream.hdr() << 1010 << QStringLiteral("1011");
    stream.row() << QStringLiteral("A") << QStringLiteral("B") << QStringLiteral("C");
    // Each row() starts again at the first column. The 0 goes to 1010 and reads back as empty
    // text, the 7 goes to 1011 and reads back as "7".
    stream.row() << 0 << 7;
    QCOMPARE(list.count(), 2);
    QCOMPARE(field(list, 0, 1010), QStringLiteral("A"));
    QCOMPARE(field(list, 0, 1011), QStringLiteral("B"));
    QCOMPARE(field(list, 1, 1010), QString());
    QCOMPARE(field(list, 1, 1011), QStringLiteral("7"));
    // Columns survive row(); only hdr() empties them.
    stream.row() << QStringLiteral("D");
    QCOMPARE(field(list, 2, 1010), QStringLiteral("D"));
    list.EveryDelete();
    // The list has no row at this point and row() was not called, so the values are dropped and no
    // row is created for them.
    stream << QStringLiteral("nowhere") << 5;
    QCOMPARE(list.count(), 0);
}

void TestTestSupport::holderReleasesItsDocumentAlsoWhenTheNextIsMissing()
{
    // Declared before the holder, so the manager is destroyed after it and still exists when the
    // holder lets go of its document.
    KivCartMgr manager;
    ScopedManagers managers;
    managers.set(&manager);
    QTemporaryDir dir;
    {
        // The inner scope also runs the destructor of a holder that never had a document.
        ScopedCartella empty;
        QVERIFY(!empty);
    }
    ScopedCartella holder;
    QVERIFY(holder.CreaNuova(DocumentBuilder().options()));
    QVERIFY(holder);
    QCOMPARE(manager.GetKivCartellaCount(), 1);
    // The load fails because the file does not exist, yet the earlier document is gone afterwards:
    // the manager's count falls from 1 to 0 and the holder tests false.
    QVERIFY(!holder.LeggiDaFile(dir.filePath(QStringLiteral("missing.ac2")), QString(), false));
    QVERIFY(!holder);
    QCOMPARE(manager.GetKivCartellaCount(), 0);
    // Releasing an already empty holder must be harmless and leave the pointer null.
    holder.RilasciaCartella();
    QCOMPARE(holder.Cartella(), nullptr);
}

void TestTestSupport::bridgeForwardsResultsAndFunctionEnds()
{
    TestMemLogger logger;
    QSignalSpy ended(&logger, &ITestLogger::TestTerminated);
    auto test = std::make_unique<ReportingObject>();
    {
        // The bridge forwards for as long as it lives. The signal emitted after this block uses
        // the key k3, so a result that still got through would be found under its own key.
        TestSuiteAddResultLogger bridge(test.get(), &logger);
        emit test->addResult(QStringLiteral("v"), QStringLiteral("k1"), QStringLiteral("k2"));
        emit test->testFunctionTerminated(true, QStringLiteral("f"), 12);
    }
    emit test->addResult(QStringLiteral("after"), QStringLiteral("k1"), QStringLiteral("k3"));
    QCOMPARE(logger.GetResultPair(QStringLiteral("k1"), QStringLiteral("k2")).testValue,
        QStringLiteral("v"));
    QVERIFY(!logger.ContainsKey(QStringLiteral("k1"), QStringLiteral("k3")));
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(1).toString(), QStringLiteral("UNITTEST/ReportingObject/f"));

    // Here the reporting object dies before the bridge. The slot is called directly, since no
    // sender is left, and must forward nothing: the count stays at 1.
    TestSuiteAddResultLogger orphan(test.get(), &logger);
    test.reset();
    orphan.onTestFunctionTerminated(false, QStringLiteral("g"), 1);
    QCOMPARE(ended.count(), 1);
}

void TestTestSupport::decimalsPrintTheirUnroundedText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero prints empty") << QStringLiteral("0") << QString();
    QTest::newRow("unrounded") << QStringLiteral("1.23456") << QStringLiteral("1.23456");
    QTest::newRow("negative") << QStringLiteral("-10.5") << QStringLiteral("-10.5");
}

void TestTestSupport::decimalsPrintTheirUnroundedText()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    const CDecimal decimal(value);
    // toString hands over an array the caller has to free, hence the char[] form of unique_ptr,
    // which uses delete[].
    std::unique_ptr<char[]> printed(toString(decimal));
    QCOMPARE(QString::fromUtf8(printed.get()), text);
    QCOMPARE(QString::fromUtf8(printed.get()), decimal.GetAsQString(false));
}

// The add-on packages the script self-tests read are build outputs: the
// build writes them into its own folder, which is the suites' base folder,
// so that the base folder and a relative path lead to every test file.
void TestTestSupport::compiledTestPackagesAreTakenFromTheBuildFolder()
{
    const TestSuite* suite = TestSuite::getInstance();
    const QString generated = suite->getGeneratedDir();
    QVERIFY(!generated.isEmpty());
    QCOMPARE(suite->getTestBaseDir(), generated);
    for (const char* package : { "unittest/scripts/ch.kivara.test.script.include.rcc",
             "unittest/scripts/ch.kivara.test.script.resources.rcc",
             "unittest/scripts/ch.kivara.test.script.resources.sqpa",
             "unittest/scripts/ch.kivara.test.script.resources.script.sqpa",
             "unittest/scripts/ch.kivara.test.script.createqml2.rcc" }) {
        const QString relative = QString::fromLatin1(package);
        // Base folder and relative path are joined without a separator, so the base folder must
        // end with its own slash.
        QVERIFY2(QFileInfo::exists(suite->getTestBaseDir() + relative), package);
        QCOMPARE(suite->testFile(relative), generated + relative);
    }
    // The checkout's files beside them.
    for (const char* file : { "unittest/scripts/ch.kivara.test.script.include.js",
             "unittest/scripts/ch.kivara.test.script.include.lib.js", "unittest/test_colonne.ac2",
             "statements" })
        QVERIFY2(QFileInfo::exists(suite->getTestBaseDir() + QString::fromLatin1(file)), file);
}

KIVARA_REGISTER_TEST(TestTestSupport)
#include "tst_testsupport.moc"
