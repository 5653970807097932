/*
 * Runs the registered self-tests class by class through Qt Test, turns their XML reports into
 * result entries, and compares folders of such result files. RunTests leads: RunFolder checks and
 * builds the output folder, files of an earlier run are removed, RunSelfTests fills a
 * MainTestFileLogger, and CompareResults may then set the new files against a reference folder.
 * The logger must be closed before that comparison, which reads the files back from disk. There,
 * files pair up by relative name and meet in a TestMemLogger as test and reference values, from
 * which differences are counted and written.
 */
#include "tests/support/testrunner.h"

#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "devtools/testregistry.h"
#include "devtools/testrun/ifiltrotestresults.h"
#include "devtools/testrun/itestlogger.h"
#include "devtools/testrun/maintestfilelogger.h"
#include "devtools/testrun/testbase.h"
#include "devtools/testrun/testloggerdifferenceswritervisitor.h"
#include "devtools/testrun/testloggertestnameswritervisitor.h"
#include "devtools/testrun/testmemlogger.h"
#include "devtools/testrun/testparam.h"
#include "devtools/testrun/testsuiteaddresultlogger.h"
#include "devtools/testsuite.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// One test function over all its data rows: it starts as passed, a single failing row makes it
// failed, and the message is that of the first failure.
struct FunctionResult
{
    QString name;
    bool passed = true;
    QString message;
    double msecs = 0;
};

// The functions of Qt Test's XML report, in the order they ran.
QList<FunctionResult> readXmlReport(QIODevice* device)
{
    QList<FunctionResult> results;
    QXmlStreamReader xml(device);
    FunctionResult* current = nullptr;
    QString incidentType;
    QString dataTag;
    // atEnd() is also true after an XML error, so a report that breaks off ends the loop and the
    // functions read up to there are still returned.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("TestFunction")) {
                results.append(FunctionResult());
                // Points into the list, which stays valid because the list grows only here, where
                // the pointer is set anew.
                current = &results.last();
                current->name = xml.attributes().value(QLatin1String("name")).toString();
            } else if (current && name == QLatin1String("Incident")) {
                incidentType = xml.attributes().value(QLatin1String("type")).toString();
                dataTag.clear();
                // An "xpass" is a check that was expected to fail but passed, which Qt Test counts
                // as a failure. An expected failure, "xfail", leaves the function passed.
                if (incidentType == QLatin1String("fail") || incidentType == QLatin1String("xpass"))
                    current->passed = false;
            } else if (current && name == QLatin1String("DataTag")) {
                dataTag = xml.readElementText();
            } else if (current && name == QLatin1String("Description") && !incidentType.isEmpty()) {
                // Messages in the report have descriptions too. The incident type is cleared at
                // the end of each incident, which keeps their text out of the failure message.
                const QString text = xml.readElementText();
                // Only the first failure is kept. With the data tag "empty" and the text "Compared
                // values differ" it reads "[empty] Compared values differ"; without a tag, the
                // text stands alone.
                if ((incidentType == QLatin1String("fail")
                        || incidentType == QLatin1String("xpass"))
                    && current->message.isEmpty())
                    current->message
                        = dataTag.isEmpty() ? text : QStringLiteral("[%1] %2").arg(dataTag, text);
            } else if (current && name == QLatin1String("Duration")) {
                current->msecs = xml.attributes().value(QLatin1String("msecs")).toDouble();
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("TestFunction"))
                current = nullptr;
            else if (xml.name() == QLatin1String("Incident"))
                incidentType.clear();
        }
    }
    return results;
}

// A stop can come from the wait tool or from the question the main logger asks after an error.
// Either source may be absent: a null logger, or one of another type, simply does not count as
// cancelled.
bool runCancelled(ITestLogger* logger)
{
    if (ToolMgr::waitTool && ToolMgr::waitTool->CancelPending())
        return true;
    auto* main = qobject_cast<MainTestFileLogger*>(logger);
    return main && main->RunCancelled();
}

// Every collected entry is a difference, error entries included.
class AllEntries : public IFiltroTestResults
{
public:
    bool Accetta(const ResultPair&, const QString&, const QString&, const QString&) const override
    {
        return true;
    }
};

// Judges the text alone, without touching the disk. "a/../b" is refused although it would end
// inside the folder, while "a..b" is accepted, since only a whole part equal to ".." counts.
bool leavesFolder(const QString& relative)
{
    if (QDir::isAbsolutePath(relative) || relative.contains(QLatin1Char('\\')))
        return true;
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.contains(QStringLiteral(".."));
}

// Test name (path relative to the folder, without ".txt") to file.
std::map<QString, QString> resultFiles(const QString& folder, const QSet<QString>& skip)
{
    // A sorted map, so the comparison visits tests by name and not in the order in which the
    // directory happens to list them.
    std::map<QString, QString> files;
    const QDir root(folder);
    QDirIterator it(folder, { QStringLiteral("*.txt") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QFileInfo(it.next()).absoluteFilePath();
        const QString name = QFileInfo(path).fileName();
        // Leaves out what a comparison wrote itself; otherwise a second comparison of the same
        // folder would take the earlier differences for test results.
        if (skip.contains(path) || name.endsWith(QLatin1String(".datalog.txt"))
            || name.startsWith(QLatin1String(TestBase::TEST_DIFF_FILE_NAME_PREFIX)))
            continue;
        QString test = root.relativeFilePath(path);
        // Drops ".txt", which the name filter above guarantees: "sub/a.txt" becomes the test
        // "sub/a".
        test.chop(4);
        // The run's own lists repeat what the tests' files hold.
        if (test == QLatin1String(MainTestFileLogger::MAIN_TEST_FILE_NAME)
            || test == QLatin1String(MainTestFileLogger::FILES_LIST_FILE_NAME)
            || test == QLatin1String(MainTestFileLogger::TEST_TIMES_FILE_NAME)
            || test == QLatin1String(MainTestFileLogger::TEST_DOUBLE_KEYS_FILE_NAME))
            continue;
        files[test] = path;
    }
    return files;
}

// False, with the reason as the error entry, when the file is not read.
bool readInto(TestMemLogger& store, const QString& path, bool reference, const QString& test)
{
    // An empty path means that this side has no file for the test. That is no error: the side
    // stays without entries, and the other side's entries show up as differences.
    if (path.isEmpty())
        return true;
    QFile file(path);
    QString problem;
    // Checked before opening, so an oversized file is never read; one of exactly the maximum size
    // still is. A file that does not exist has size 0 and is reported as not readable instead.
    if (file.size() > TestRunner::MaxResultFileSize)
        problem = QStringLiteral("!ERROR result file too large: %1").arg(path);
    else if (!file.open(QIODevice::ReadOnly))
        problem = QStringLiteral("!ERROR result file not readable: %1").arg(path);
    if (!problem.isEmpty()) {
        if (reference)
            store.AddReferenceResult(problem, ITestLogger::ErrorKey(), test);
        else
            store.AddResult(problem, ITestLogger::ErrorKey(), test);
        return false;
    }
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    return reference ? store.ReadReferenceResults(stream) : store.ReadTestResults(stream);
}

bool writeStore(const QString& path, const TestMemLogger& store, bool names, const QString& prefix,
    const TestMemLogger* onlyResults = nullptr, const TestMemLogger* onlyReference = nullptr)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // write leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    if (names) {
        TestLoggerTestNamesWriterVisitor writer(&out, prefix);
        store.AcceptVisitor(writer);
    } else {
        TestLoggerDifferencesWriterVisitor writer(&out, prefix);
        store.AcceptVisitor(writer);
        // The one-sided entries follow the common ones in the same file under a prefix of their
        // own. Without grouping these stores are empty and add nothing.
        if (onlyResults && onlyResults->ContaRisultati(AllEntries()) > 0) {
            TestLoggerDifferencesWriterVisitor only(&out, QStringLiteral("ONLY IN RESULTS: "));
            onlyResults->AcceptVisitor(only);
        }
        if (onlyReference && onlyReference->ContaRisultati(AllEntries()) > 0) {
            TestLoggerDifferencesWriterVisitor only(&out, QStringLiteral("ONLY IN REFERENCE: "));
            onlyReference->AcceptVisitor(only);
        }
    }
    // The stream buffers its text, so it has to be flushed before its status can tell of a write
    // error and before the file is committed.
    out.flush();
    return out.status() == QTextStream::Ok && file.commit();
}

// Removes the result files an earlier run into the folder listed as its
// own, so that a class that no longer runs leaves no file a comparison
// would take for an unchanged result. Files the list does not name, or
// that lie outside the folder, stay.
void removeFilesOfEarlierRun(const QString& folder)
{
    const QString listPath = QDir(folder).filePath(
        QLatin1String(MainTestFileLogger::FILES_LIST_FILE_NAME) + QStringLiteral(".txt"));
    const QFileInfo listInfo(listPath);
    if (!listInfo.isFile() || listInfo.size() > TestRunner::MaxResultFileSize)
        return;
    QFile list(listPath);
    if (!list.open(QIODevice::ReadOnly))
        return;
    QTextStream stream(&list);
    stream.setCodec("UTF-8");
    const QDir root(folder);
    while (!stream.atEnd()) {
        // Expects tab-separated lines with the key first and the path relative to the folder
        // second; other lines are passed over.
        const QStringList parts = stream.readLine().split(QLatin1Char('\t'));
        if (parts.size() < 2 || parts.at(0) != QLatin1String("LOG_FILE_NAME"))
            continue;
        const QString relative = parts.at(1);
        if (relative.isEmpty() || leavesFolder(relative))
            continue;
        const QFileInfo file(root.filePath(relative));
        // isFile() follows links, hence the separate link test: a listed name that is a symbolic
        // link stays.
        if (file.isFile() && !file.isSymLink())
            QFile::remove(file.filePath());
    }
}

} // namespace

// Patterns are separated by semicolons or white space, and "!" excludes. An exclusion wins
// wherever it stands: "Table*;!TableView" accepts TableModel and refuses TableView. With
// exclusions only, or an empty filter, whatever is not excluded is accepted.
bool TestRunner::matchesFilter(const QString& className, const QString& filter)
{
    const QStringList parts
        = filter.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts);
    bool anyInclude = false;
    bool included = false;
    for (const QString& part : parts) {
        const bool exclude = part.startsWith(QLatin1Char('!'));
        const QString pattern = exclude ? part.mid(1) : part;
        if (pattern.isEmpty())
            continue;
        // The converted wildcard is anchored at both ends, so "Table" matches only that name, in
        // any case, and "Table*" is needed for names that begin with it.
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
            QRegularExpression::CaseInsensitiveOption);
        const bool match = re.match(className).hasMatch();
        if (exclude) {
            if (match)
                return false;
        } else {
            anyInclude = true;
            included = included || match;
        }
    }
    return !anyInclude || included;
}

bool TestRunner::RunSelfTests(const QString& filter, ITestLogger* logger)
{
    const QString suite = TestSuite::getInstance()->name();
    // Qt Test keeps the state of the current run in globals, so a qExec() started from inside a
    // test function would disturb the outer run.
    if (QTest::currentTestFunction()) {
        if (logger)
            logger->AddFatalError(
                QStringLiteral("Self-tests cannot run inside a running test"), suite, QString());
        return false;
    }
    QTemporaryDir work;
    if (!work.isValid()) {
        if (logger)
            logger->AddFatalError(
                QStringLiteral("No temporary folder for the test reports"), suite, QString());
        return false;
    }
    bool allPassed = true;
    for (const QString& className : TestRegistry::names()) {
        if (!TestRegistry::isSelfTest(className) || !matchesFilter(className, filter))
            continue;
        // Asked between classes only: a class that has started runs to its end, and the classes
        // not yet started are left out.
        if (runCancelled(logger))
            break;
        const QString report = work.filePath(className + QStringLiteral(".xml"));
        // Each class normally gets a logger of its own. When none is created, its results go to
        // the shared logger, which this function must neither close nor delete.
        ITestLogger* classLogger = logger ? logger->NewLogger(className, nullptr) : nullptr;
        if (logger && !classLogger)
            classLogger = logger;
        {
            std::unique_ptr<QObject> test(TestRegistry::create(className));
            // Declared after the test object and so destroyed before it, while the object it
            // refers to still exists.
            if (!test)
                continue;
            // A test that reports values of its own writes them into its file.
            const TestSuiteAddResultLogger bridge(test.get(), classLogger);
            // The return value is not used; passing or failing is judged from the XML report,
            // which also names the functions.
            QTest::qExec(test.get(),
                { QStringLiteral("kivara"), QStringLiteral("-o"),
                    report + QStringLiteral(",xml") });
        }
        QFile file(report);
        QList<FunctionResult> functions;
        if (file.open(QIODevice::ReadOnly))
            functions = readXmlReport(&file);
        // Without a logger only the overall result counts. An empty report must fail explicitly,
        // because all_of() is true for an empty list.
        if (!classLogger) {
            allPassed = allPassed && !functions.isEmpty()
                && std::all_of(functions.cbegin(), functions.cend(),
                    [](const FunctionResult& f) { return f.passed; });
            continue;
        }
        if (functions.isEmpty()) {
            allPassed = false;
            classLogger->AddFatalError(QStringLiteral("No test report"), className, QString());
        }
        for (const FunctionResult& function : functions) {
            // The set-up and clean-up of the class are reported only when they fail; passed, they
            // would add entries that are not tests.
            const bool frame = function.name == QLatin1String("initTestCase")
                || function.name == QLatin1String("cleanupTestCase");
            if (frame && function.passed)
                continue;
            allPassed = allPassed && function.passed;
            classLogger->AddResult(function.passed ? QStringLiteral("pass")
                                                   : QStringLiteral("fail: ") + function.message,
                className, function.name);
            // The time is cut to whole milliseconds, so 12.7 is passed on as 12.
            emit classLogger->TestTerminated(function.passed,
                QStringLiteral("%1/%2/%3").arg(suite, className, function.name),
                qlonglong(function.msecs));
        }
        if (classLogger != logger) {
            classLogger->Close();
            delete classLogger;
        }
    }
    return allPassed;
}

// Builds an absolute path from input folder, set and test name: "/data", "setA;ClassX" and " run1
// " give "/data/setA/run1". Any refusal returns an empty string, with the reason in error when
// that is not null.
QString TestRunner::RunFolder(const TestParam& param, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QString();
    };
    if (param.testDir.isEmpty())
        return fail(QStringLiteral("No input folder"));
    const QString name = param.testName.trimmed();
    // The name must be a single new path part. "." or ".." would make the run work in the set's
    // folder or its parent, and RunTests deletes listed files in the folder it gets.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return fail(QStringLiteral("Invalid test name: %1").arg(param.testName));
    // The test set may list a folder and classes separated by ";": the
    // folder is what stands before the first ";".
    const QString set = param.testSubdir.section(QLatin1Char(';'), 0, 0).trimmed();
    if (leavesFolder(set))
        return fail(QStringLiteral("Invalid input sub-directory: %1").arg(param.testSubdir));
    QString folder = param.testDir;
    if (!set.isEmpty())
        folder = QDir(folder).filePath(set);
    return QDir::cleanPath(QDir(folder).absoluteFilePath(name));
}

// ok tells that the run and the requested comparison could be carried out, not that tests passed:
// a failed test clears allPassed and leaves ok true. Differences likewise leave ok true and are
// only counted.
TestRunner::Outcome TestRunner::RunTests(const TestParam& param)
{
    Outcome outcome;
    outcome.path = RunFolder(param, &outcome.error);
    if (outcome.path.isEmpty())
        return outcome;
    if (!QDir().mkpath(outcome.path) || !QFileInfo(outcome.path).isWritable()) {
        outcome.error = QStringLiteral("Folder not writable: %1").arg(outcome.path);
        return outcome;
    }
    // Comes before the logger is created on the same folder, so that the list read here is the
    // earlier run's and no new file is removed.
    removeFilesOfEarlierRun(outcome.path);
    {
        // The run's own step, so that a stop asked at a question ends with it.
        WaitToolAccess step(QStringLiteral("Test"), 1);
        MainTestFileLogger logger(outcome.path, nullptr);
        logger.AskToContinueInCaseOfErrors(!param.IsOptionEnabled(
            QString::fromLatin1(TestParam::OPTION_DONT_ASK_TO_CONTINUE_IN_CASE_OF_ERRORS)));
        // The order matters: the logger is asked for errors only after the tests have run. When
        // RunSelfTests already returns false, the second question is skipped.
        outcome.allPassed = RunSelfTests(param.testFilter, &logger) && !logger.TestErrorOccured();
        outcome.cancelled = logger.RunCancelled();
        logger.Close();
    }
    outcome.ok = true;
    if (param.compareResults && !param.compareFile.isEmpty()) {
        const QString reference = QDir::cleanPath(param.compareFile);
        // The file lies in the run's own folder, and its prefix makes resultFiles() pass over it
        // in later comparisons.
        const QString diff
            = QDir(outcome.path)
                  .filePath(QLatin1String(TestBase::TEST_DIFF_FILE_NAME_PREFIX)
                      + QFileInfo(reference).fileName().toLower() + QStringLiteral(".txt"));
        const Outcome compared = CompareResults(
            outcome.path, reference, diff, param.compareOnlyTestedKeys, param.compareGroupMainKeys);
        outcome.differences = compared.differences;
        if (!compared.ok) {
            outcome.ok = false;
            outcome.error = compared.error;
        }
    }
    return outcome;
}

// Only the last suffix is dropped, and the folder stays: "out/a.b.txt" gives "out/a.b_tests.txt".
QString TestRunner::TestNamesFileName(const QString& diffFile)
{
    const QFileInfo info(diffFile);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("_tests.txt"));
}

TestRunner::Outcome TestRunner::CompareResults(const QString& resultsDir,
    const QString& referenceDir, const QString& diffFile, bool onlyTestedKeys, bool groupMainKeys)
{
    Outcome outcome;
    const QFileInfo results(resultsDir);
    const QFileInfo reference(referenceDir);
    if (resultsDir.isEmpty() || !results.isDir()) {
        outcome.error = QStringLiteral("Test results folder not found: %1").arg(resultsDir);
        return outcome;
    }
    if (referenceDir.isEmpty() || !reference.isDir()) {
        outcome.error = QStringLiteral("Folder to compare with not found: %1").arg(referenceDir);
        return outcome;
    }
    if (diffFile.isEmpty()) {
        outcome.error = QStringLiteral("No differences file");
        return outcome;
    }
    // A relative name is taken from the parent of the results folder: for "/data/run1", "d.txt"
    // becomes "/data/d.txt". An absolute name stays as it is.
    outcome.path = QDir::cleanPath(
        QDir(QFileInfo(results.absoluteFilePath()).path()).absoluteFilePath(diffFile));
    const QString namesFile = TestNamesFileName(outcome.path);
    const QSet<QString> skip { outcome.path, namesFile };
    const std::map<QString, QString> tested = resultFiles(results.absoluteFilePath(), skip);
    const std::map<QString, QString> base = resultFiles(reference.absoluteFilePath(), skip);
    // Pairs the result file, first, with the reference file, second. With results a and b and
    // references b and c, the tests are a, b and c, or only a and b when onlyTestedKeys is set.
    std::map<QString, std::pair<QString, QString>> tests;
    for (const auto& entry : tested)
        tests[entry.first].first = entry.second;
    // Only tested: a reference test the run left out is no difference.
    for (const auto& entry : base)
        if (!onlyTestedKeys || tests.count(entry.first))
            tests[entry.first].second = entry.second;

    TestMemLogger differences;
    TestMemLogger onlyResults;
    TestMemLogger onlyReference;
    for (const auto& test : tests) {
        TestMemLogger store;
        // The return values are not needed: a file that could not be opened or is too large leaves
        // an error entry in the store, which takes part in the comparison.
        readInto(store, test.second.first, false, test.first);
        readInto(store, test.second.second, true, test.first);
        if (!groupMainKeys) {
            differences.AddDifferences(test.first, store);
            continue;
        }
        TestMemLogger both;
        TestMemLogger resultsOnly;
        TestMemLogger referenceOnly;
        struct Split : ITestLoggerVisitor
        {
            TestMemLogger *both, *results, *reference;
            void visit(const ResultPair& pair, const QString& k1, const QString& k2,
                const QString& k3) override
            {
                // Sorts by which side is missing. A null value means no entry on that side; the
                // test is isNull() and not isEmpty(), so a value that is empty but not null counts
                // as present.
                TestMemLogger* target = pair.referenceValue.isNull() ? results
                    : pair.testValue.isNull()                        ? reference
                                                                     : both;
                target->AddResultPair(pair, k1, k2, k3);
            }
            void flush() override { }
        } split;
        split.both = &both;
        split.results = &resultsOnly;
        split.reference = &referenceOnly;
        store.AcceptVisitor(split);
        differences.AddDifferences(test.first, both);
        onlyResults.AddDifferences(test.first, resultsOnly);
        onlyReference.AddDifferences(test.first, referenceOnly);
    }
    const AllEntries all;
    // Without grouping the last two counts are 0, because one-sided entries were then added to the
    // first store.
    outcome.differences = differences.ContaRisultati(all) + onlyResults.ContaRisultati(all)
        + onlyReference.ContaRisultati(all);
    outcome.ok = true;
    if (outcome.differences == 0)
        return outcome;
    QDir().mkpath(QFileInfo(outcome.path).path());
    if (!writeStore(outcome.path, differences, false, QString(), &onlyResults, &onlyReference)) {
        outcome.ok = false;
        outcome.error = QStringLiteral("Cannot write %1").arg(outcome.path);
        return outcome;
    }
    // The three stores are merged into one, so that the names writer makes a single pass over the
    // tests from all of them.
    TestMemLogger allNames;
    for (const TestMemLogger* part : { &differences, &onlyResults, &onlyReference }) {
        struct Copy : ITestLoggerVisitor
        {
            TestMemLogger* target;
            void visit(const ResultPair& pair, const QString& k1, const QString& k2,
                const QString& k3) override
            {
                target->AddResultPair(pair, k1, k2, k3);
            }
            void flush() override { }
        } copy;
        copy.target = &allNames;
        part->AcceptVisitor(copy);
    }
    if (!writeStore(namesFile, allNames, true, QString())) {
        outcome.ok = false;
        outcome.error = QStringLiteral("Cannot write %1").arg(namesFile);
    }
    return outcome;
}
