/*
 * Runs two small sample classes through the test driver in a child process and checks the files
 * the run leaves behind. An environment variable tells the child which variant to play, so the
 * same classes can give a reference run and a changed run. The runs go below a temporary folder,
 * in UNITTEST and then the name of the run, and CompareResults is called on those folders in this
 * process. Other tests call the runner directly for folder rules, filters and refused input.
 */
#include "devtools/testregistry.h"
#include "devtools/testrun/itestlogger.h"
#include "devtools/testrun/testmemlogger.h"
#include "devtools/testrun/testparam.h"
#include "tests/support/testrunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gives 0 when the variable is unset or not a number. Only the value 2 changes what the samples
// do, so 0 and 1 behave alike.
int variant()
{
    return qEnvironmentVariableIntValue("KIVARA_TESTRUN_VARIANT");
}

} // namespace

// Two small self-test classes that the runner's tests run in a process of
// their own; the variant makes one function fail and one reported value
// change. Registered by hand, so that CTest does not run them.
class TestRunSampleA : public QObject
{
    Q_OBJECT

private slots:
    void first() { QVERIFY(true); }
    void second()
    {
        if (variant() == 2)
            QFAIL("made to fail");
    }
};

class TestRunSampleB : public QObject
{
    Q_OBJECT

signals:
    // The value comes first here, but the result file has the keys first: this signal ends up as
    // the line "values", "answer", "42".
    void addResult(const QString& value, const QString& key1, const QString& key2);

private slots:
    void reportsAValue()
    {
        emit addResult(variant() == 2 ? QStringLiteral("43") : QStringLiteral("42"),
            QStringLiteral("values"), QStringLiteral("answer"));
    }
    // Fails in either variant, so a run and its reference agree on it. That shows a comparison
    // reports changes, not failures.
    void alwaysFails() { QFAIL("always fails"); }
};

namespace {

// The comma expression registers both classes while the program's static objects are initialised
// and then yields true. The child is the same executable, so it registers them in the same way and
// can find them by name.
const bool samplesRegistered
    = (TestRegistry::add(
           "TestRunSampleA", []() -> QObject* { return new TestRunSampleA; },
           TestRegistry::Kind::SelfTest),
        TestRegistry::add(
            "TestRunSampleB", []() -> QObject* { return new TestRunSampleB; },
            TestRegistry::Kind::SelfTest),
        true);

// Returns a marker for a file that cannot be opened, so that a missing file is not mistaken for an
// empty one in a comparison.
QString readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(file.readAll());
}

// Runs the sample classes through the driver, in a child process.
bool runSamples(const QString& dir, const QString& name, int runVariant, bool ask,
    const QString& reference = QString(), const QString& filter = QStringLiteral("TestRunSample*"))
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The variant travels in the environment, on top of everything the parent process has, because
    // the sample functions take no arguments.
    env.insert(QStringLiteral("KIVARA_TESTRUN_VARIANT"), QString::number(runVariant));
    child.setProcessEnvironment(env);
    // The arguments are told apart by position. When the run should ask, an empty string holds the
    // place of the option, so that a reference folder added after it still comes last.
    QStringList args { QStringLiteral("--run-selftests"), dir, QStringLiteral("UNITTEST/;"), name,
        filter,
        ask ? QString()
            : QString::fromLatin1(TestParam::OPTION_DONT_ASK_TO_CONTINUE_IN_CASE_OF_ERRORS) };
    if (!reference.isEmpty())
        args << reference;
    child.start(QCoreApplication::applicationFilePath(), args);
    // Also false when the child could not be started. The limit is 120000 milliseconds, two
    // minutes, after which the child is killed.
    if (!child.waitForFinished(120000)) {
        child.kill();
        return false;
    }
    // Exit code 0 means that the run was carried out, not that its tests passed: the samples
    // contain a failing function and the callers still expect true.
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        qWarning() << child.readAllStandardOutput() << child.readAllStandardError();
        return false;
    }
    return true;
}

} // namespace

// Runs of the registered self-tests into a run folder, and their comparison.
class TestTestRun : public QObject
{
    Q_OBJECT

private slots:
    void runWritesOneFilePerClassAndTheSummary();
    void changedRunDiffersExactlyInTheChangedEntries();
    void nobodyToAskStopsTheRunAtTheFirstFailure();
    void rerunDropsTheFilesOfClassesNotRun();
    void runFolderStaysInsideTheInputFolder_data();
    void runFolderStaysInsideTheInputFolder();
    void filterChoosesClasses_data();
    void filterChoosesClasses();
    void selfTestsCannotRunInsideARunningTest();
    void comparisonOfBadInputGivesErrorsNotFiles();
};

void TestTestRun::runWritesOneFilePerClassAndTheSummary()
{
    QVERIFY(samplesRegistered);
    QTemporaryDir dir;
    QVERIFY(runSamples(dir.path(), QStringLiteral("run1"), 1, false));
    const QString run = dir.filePath(QStringLiteral("UNITTEST/run1/"));
    QCOMPARE(readAll(run + QStringLiteral("TestRunSampleA.txt")),
        QStringLiteral("TestRunSampleA\tfirst\tpass\nTestRunSampleA\tsecond\tpass\n"));
    // The reported value stands before the pass line of its function, because it is emitted while
    // the function is still running.
    QCOMPARE(readAll(run + QStringLiteral("TestRunSampleB.txt")),
        QStringLiteral("values\tanswer\t42\nTestRunSampleB\treportsAValue\tpass\n"
                       "TestRunSampleB\talwaysFails\tfail: always fails\n"));
    // Here the first key joins set, class and function, and the second key is empty, hence the two
    // tabs. The text of a failure is only in the class file; the summary says "!Failed".
    QCOMPARE(readAll(run + QStringLiteral("test_summary.txt")),
        QStringLiteral(
            "UNITTEST/TestRunSampleA/first\t\tPassed\nUNITTEST/TestRunSampleA/second\t\tPassed\n"
            "UNITTEST/TestRunSampleB/reportsAValue\t\tPassed\n"
            "UNITTEST/TestRunSampleB/alwaysFails\t\t!Failed\n"));
    // Times change from run to run, so only the beginning of the file is fixed.
    QVERIFY(readAll(run + QStringLiteral("test_times.txt"))
                .startsWith(QStringLiteral("!ELAPSED_TIME\tUNITTEST/TestRunSampleA/first\t0:00:")));
}

void TestTestRun::changedRunDiffersExactlyInTheChangedEntries()
{
    QTemporaryDir dir;
    // The reference is an ordinary run that happens to be called "reference"; nothing else sets it
    // apart from run2.
    QVERIFY(runSamples(dir.path(), QStringLiteral("reference"), 1, false));
    const QString reference = dir.filePath(QStringLiteral("UNITTEST/reference"));
    QVERIFY(runSamples(dir.path(), QStringLiteral("run2"), 2, false, reference));
    const QString run = dir.filePath(QStringLiteral("UNITTEST/run2/"));
    // The columns are the test name, the two keys, the new value and the reference value. The
    // entries equal in both runs, first, reportsAValue and alwaysFails, must not appear.
    QCOMPARE(readAll(run + QStringLiteral("test_diff_to_reference.txt")),
        QStringLiteral("TestRunSampleA\tTestRunSampleA\tsecond\tfail: made to fail\tpass\n"
                       "TestRunSampleB\tvalues\tanswer\t43\t42\n"));
    QCOMPARE(readAll(run + QStringLiteral("test_diff_to_reference_tests.txt")),
        QStringLiteral("TestRunSampleA\nTestRunSampleB\n"));

    // A run compared with itself has no differences and writes nothing.
    const TestRunner::Outcome same = TestRunner::CompareResults(
        reference, reference, QStringLiteral("test_diff_to_self.txt"), false, false);
    QVERIFY(same.ok);
    QCOMPARE(same.differences, 0);
    QVERIFY(!QFile::exists(same.path));
    // A bare file name is placed beside the results folder, not inside it. The outcome names this
    // path even though no file was written.
    QCOMPARE(same.path, dir.filePath(QStringLiteral("UNITTEST/test_diff_to_self.txt")));

    // Grouped: the two changed entries stay; a test only in the reference
    // goes under its own heading.
    QVERIFY(QFile::copy(reference + QStringLiteral("/TestRunSampleA.txt"),
        reference + QStringLiteral("/Extra.txt")));
    const QString grouped = dir.filePath(QStringLiteral("grouped.txt"));
    const TestRunner::Outcome outcome
        = TestRunner::CompareResults(run, reference, grouped, false, true);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    // Two changed entries plus the two lines of Extra.txt, which exists only in the reference,
    // make 4.
    QCOMPARE(outcome.differences, 4);
    QVERIFY(readAll(grouped).contains(QStringLiteral("ONLY IN REFERENCE: Extra\n")));
    // Restricted to the tests that were run, the comparison leaves Extra out, and the count goes
    // from 4 to 2.
    const TestRunner::Outcome onlyTested
        = TestRunner::CompareResults(run, reference, grouped, true, false);
    QCOMPARE(onlyTested.differences, 2);
}

void TestTestRun::nobodyToAskStopsTheRunAtTheFirstFailure()
{
    QTemporaryDir dir;
    // Variant 2 fails in the first class and the child has nobody to answer the question. The run
    // stops after writing that class's file, before the second class starts, and still exits with
    // code 0.
    QVERIFY(runSamples(dir.path(), QStringLiteral("asked"), 2, true));
    const QString run = dir.filePath(QStringLiteral("UNITTEST/asked/"));
    QVERIFY(QFile::exists(run + QStringLiteral("TestRunSampleA.txt")));
    QVERIFY(!QFile::exists(run + QStringLiteral("TestRunSampleB.txt")));
}

void TestTestRun::rerunDropsTheFilesOfClassesNotRun()
{
    QTemporaryDir dir;
    QVERIFY(runSamples(dir.path(), QStringLiteral("again"), 1, false));
    const QString run = dir.filePath(QStringLiteral("UNITTEST/again/"));
    QVERIFY(QFile::exists(run + QStringLiteral("TestRunSampleB.txt")));
    // A file the run did not write is not the run's to remove.
    QFile own(run + QStringLiteral("notes.txt"));
    QVERIFY(own.open(QIODevice::WriteOnly) && own.write("mine") == 4);
    own.close();
    // The same run name is used again with a filter for one class, so the folder still holds the
    // file of the other class when this run begins.
    QVERIFY(runSamples(dir.path(), QStringLiteral("again"), 1, false, QString(),
        QStringLiteral("TestRunSampleA")));
    QVERIFY(QFile::exists(run + QStringLiteral("TestRunSampleA.txt")));
    QVERIFY(!QFile::exists(run + QStringLiteral("TestRunSampleB.txt")));
    QCOMPARE(readAll(run + QStringLiteral("notes.txt")), QStringLiteral("mine"));
    // The list of files must forget the class as well, not only the folder.
    QVERIFY(!readAll(run + QStringLiteral("test_files.txt")).contains(QLatin1String("SampleB")));
    // Compared with a full run, the class left out is no longer "unchanged".
    QVERIFY(runSamples(dir.path(), QStringLiteral("full"), 1, false));
    const TestRunner::Outcome outcome = TestRunner::CompareResults(run,
        dir.filePath(QStringLiteral("UNITTEST/full")), QStringLiteral("diff.txt"), false, true);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    QVERIFY(readAll(outcome.path).contains(QStringLiteral("ONLY IN REFERENCE: TestRunSampleB")));
}

void TestTestRun::runFolderStaysInsideTheInputFolder_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    // Only the part before the semicolon becomes a folder; the class name after it does not.
    QTest::newRow("set with classes") << QStringLiteral("UNITTEST/;TestX") << QStringLiteral("r")
                                      << QStringLiteral("/in/UNITTEST/r");
    QTest::newRow("no set") << QString() << QStringLiteral("r") << QStringLiteral("/in/r");
    // From here on an empty expected folder means that the name or the set is refused.
    QTest::newRow("name with a slash")
        << QStringLiteral("UNITTEST") << QStringLiteral("a/b") << QString();
    QTest::newRow("name going up")
        << QStringLiteral("UNITTEST") << QStringLiteral("..") << QString();
    QTest::newRow("set going up") << QStringLiteral("../x") << QStringLiteral("r") << QString();
    QTest::newRow("absolute set") << QStringLiteral("/etc") << QStringLiteral("r") << QString();
    QTest::newRow("empty name") << QStringLiteral("UNITTEST") << QString() << QString();
}

void TestTestRun::runFolderStaysInsideTheInputFolder()
{
    QFETCH(QString, set);
    QFETCH(QString, name);
    QFETCH(QString, folder);
    TestParam param;
    param.testDir = QStringLiteral("/in");
    param.testSubdir = set;
    param.testName = name;
    QString error;
    QCOMPARE(TestRunner::RunFolder(param, &error), folder);
    // The error text and the folder exclude each other: exactly one of them is empty.
    QCOMPARE(error.isEmpty(), !folder.isEmpty());
    if (folder.isEmpty()) {
        QTemporaryDir dir;
        // A refused run is tried against a real, empty folder, so that the check below can see
        // whether anything was created before the refusal.
        param.testDir = dir.path();
        const TestRunner::Outcome outcome = TestRunner::RunTests(param);
        QVERIFY(!outcome.ok);
        QCOMPARE(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
}

void TestTestRun::filterChoosesClasses_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("a");
    QTest::addColumn<bool>("b");
    QTest::newRow("empty") << QString() << true << true;
    QTest::newRow("star") << QStringLiteral("*") << true << true;
    QTest::newRow("one name, any case") << QStringLiteral("testrunsamplea") << true << false;
    // A filter made only of exclusions starts from all classes, so B still matches.
    QTest::newRow("exclusion") << QStringLiteral("!TestRunSampleA") << false << true;
    // The first pattern admits both samples and "!*B" then takes B out.
    QTest::newRow("wildcard and exclusion") << QStringLiteral("TestRun*;!*B") << true << false;
    QTest::newRow("path-like text matches nothing")
        << QStringLiteral("../TestRunSampleA") << false << false;
}

void TestTestRun::filterChoosesClasses()
{
    QFETCH(QString, filter);
    QFETCH(bool, a);
    QFETCH(bool, b);
    QCOMPARE(TestRunner::matchesFilter(QStringLiteral("TestRunSampleA"), filter), a);
    QCOMPARE(TestRunner::matchesFilter(QStringLiteral("TestRunSampleB"), filter), b);
}

void TestTestRun::selfTestsCannotRunInsideARunningTest()
{
    TestMemLogger logger;
    // This function is itself running under QTest, so a nested run has to be refused with an error
    // entry and without starting a sample. It is also why runSamples uses a process of its own.
    QVERIFY(!TestRunner::RunSelfTests(QStringLiteral("TestRunSample*"), &logger));
    QVERIFY(logger.ContainsKey(ITestLogger::ErrorKey(), QStringLiteral("UNITTEST")));
    QVERIFY(!logger.ContainsKey(QStringLiteral("TestRunSampleA"), QStringLiteral("first")));
}

void TestTestRun::comparisonOfBadInputGivesErrorsNotFiles()
{
    QTemporaryDir dir;
    const QString results = dir.filePath(QStringLiteral("results"));
    const QString reference = dir.filePath(QStringLiteral("reference"));
    QVERIFY(QDir().mkpath(results));
    QVERIFY(QDir().mkpath(reference));
    // A missing folder on either side makes the comparison fail as a whole, unlike a single bad
    // file, which becomes an entry in its result.
    QVERIFY(!TestRunner::CompareResults(
        dir.filePath(QStringLiteral("none")), reference, QStringLiteral("d.txt"), false, false)
                 .ok);
    QVERIFY(!TestRunner::CompareResults(
        results, dir.filePath(QStringLiteral("none")), QStringLiteral("d.txt"), false, false)
                 .ok);

    // Too large to read: one error entry stands for it.
    QFile huge(results + QStringLiteral("/Huge.txt"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // Resizing reaches one byte over the limit without the test having to write that much data.
    QVERIFY(huge.resize(TestRunner::MaxResultFileSize + 1));
    huge.close();
    // The same key a thousand times and an unclosed multi-line value.
    QFile repeated(results + QStringLiteral("/Repeated.txt"));
    QVERIFY(repeated.open(QIODevice::WriteOnly));
    for (int i = 0; i < 1000; ++i)
        repeated.write("k\tx\tv\n");
    repeated.write(QStringLiteral("m\t\t%1open\n").arg(QChar(0x0962)).toUtf8());
    repeated.close();
    // Copied after close(), when the buffered lines have reached the disk. Both sides are then
    // identical, so neither the repeated key nor the open value may count as a difference.
    QVERIFY(QFile::copy(repeated.fileName(), reference + QStringLiteral("/Repeated.txt")));

    const TestRunner::Outcome outcome
        = TestRunner::CompareResults(results, reference, QStringLiteral("d.txt"), false, false);
    QVERIFY2(outcome.ok, qPrintable(outcome.error));
    // The single difference is Huge, since Repeated is the same on both sides.
    QCOMPARE(outcome.differences, 1);
    QVERIFY(readAll(outcome.path)
                .startsWith(QStringLiteral("Huge\t!ERROR\tHuge\t!ERROR result file too large")));
}

KIVARA_REGISTER_TEST(TestTestRun)
#include "tst_testrun.moc"
