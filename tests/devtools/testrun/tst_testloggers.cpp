/*
 * Drives the result loggers against temporary folders and compares the text they leave on disk,
 * character for character, with the expected lines. The first cases exercise a single test's file,
 * the later ones a whole run, which gathers what its child loggers report into summary files of
 * its own. Where a run may stop to ask whether to go on, a scripted prompt is handed to
 * IUserPrompt beforehand and its recorded questions are checked afterwards. That prompt is
 * process-wide state, so the cases that install one remove it again with Set(nullptr).
 */
#include "base/prompt/scripteduserprompt.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "devtools/testregistry.h"
#include "devtools/testrun/maintestfilelogger.h"
#include "devtools/testrun/subtestlogger.h"
#include "devtools/testrun/testfilelogger.h"
#include "tests/support/scopedmanagers.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// The marker text keeps an absent file distinct from an empty one in a failed comparison. The file
// is opened without QIODevice::Text, so line endings are not translated and a stray CR would show
// up.
QString readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(file.readAll());
}

// These two characters bracket a value that spans several lines, so that its inner line breaks can
// be told from the one ending the entry. Single-line values are written without them.
const QString Open = QString(QChar(0x0962));
const QString Close = QString(QChar(0x0963));

// A prompt that runs something while it is asked, as a nested event loop
// of a real dialog would, and then answers like the scripted one.
class ReentrantPrompt : public ScriptedUserPrompt
{
public:
    // Runs at most once per assignment, inside the next AbortIgnore call and before its answer is
    // taken from the script.
    std::function<void()> whileAsked;
    RispostaAbortIgnore AbortIgnore(const QString& title, const QString& text) override
    {
        if (whileAsked) {
            // The action may lead back into AbortIgnore. Taking a copy and clearing the member
            // first keeps a nested call from running it again without end, and keeps the running
            // closure alive while the member is emptied.
            auto action = whileAsked;
            whileAsked = nullptr;
            action();
        }
        return ScriptedUserPrompt::AbortIgnore(title, text);
    }
};

} // namespace

// Result files of single tests and of whole runs.
class TestTestLoggers : public QObject
{
    Q_OBJECT

private slots:
    void valuesAreWrittenAsTheFileFormatSays_data();
    void valuesAreWrittenAsTheFileFormatSays();
    void elapsedTimes_data();
    void elapsedTimes();
    void keyWrittenTwiceIsWrittenAndReportedOnce();
    void pathEndingInSlashesNamesTheTest();
    void infoAndFatalErrorEntries();
    void subTestLoggerPrefixesKeys();
    void nothingIsWrittenAfterClose();
    void unwritableFileIsReportedOnce();
    void groupLoggerWritesIntoItsSubfolder();
    void runWithNothingToLogLeavesNoFile();
    void failureWithoutAskingIsWrittenSilently();
    void failureAsksAndNoAnswerStopsTheRun();
    void secondFailureWhileAskingAsksNothingMore();
    void errorsShowAnAbortIgnoreBox_data();
    void errorsShowAnAbortIgnoreBox();
    void doubleKeyOfASubLoggerReachesTheRun();
};

void TestTestLoggers::valuesAreWrittenAsTheFileFormatSays_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("key2");
    QTest::addColumn<QString>("line");
    // The reindented text ends with a line break of its own, so the closing mark stands at the
    // start of a line.
    QTest::newRow("one-member JSON indented between the marks")
        << QStringLiteral("{\"a\":1}") << QStringLiteral("k2")
        << QStringLiteral("K\tk2\t") + Open + QStringLiteral("{\n    \"a\": 1\n}\n") + Close
            + QStringLiteral("\n");
    QTest::newRow("invalid JSON stays on one line") << QStringLiteral(
        "{not json") << QStringLiteral("k2") << QStringLiteral("K\tk2\t{not json\n");
    // Valid JSON too, yet it keeps its own spacing: only the object in the first row is expected
    // to come back reindented.
    QTest::newRow("array is not reformatted")
        << QStringLiteral("[1, 2]") << QStringLiteral("k2") << QStringLiteral("K\tk2\t[1, 2]\n");
    // CR LF becomes a plain LF, and the remaining line break is enough to bring in the marks.
    QTest::newRow("CR LF inside a value") << QStringLiteral("one\r\ntwo") << QStringLiteral("k2")
                                          << QStringLiteral("K\tk2\t") + Open
            + QStringLiteral("one\ntwo") + Close + QStringLiteral("\n");
    // Both tabs are written even with nothing between or after them, so an entry keeps its three
    // columns.
    QTest::newRow("empty key2 and value") << QString() << QString() << QStringLiteral("K\t\t\n");
}

void TestTestLoggers::valuesAreWrittenAsTheFileFormatSays()
{
    QFETCH(QString, value);
    QFETCH(QString, key2);
    QFETCH(QString, line);
    QTemporaryDir dir;
    TestFileLogger logger(dir.filePath(QStringLiteral("T1")), nullptr);
    // Constructing the logger must not touch the disk; the file appears with the first entry, and
    // LogFileCreated is emitted then.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("T1.txt"))));
    QSignalSpy created(&logger, &TestFileLogger::LogFileCreated);
    // The value comes first in the call but last in the line: K, key2, value. The file is read
    // back while the logger is still open and without a Flush, so an entry has to be readable as
    // soon as AddResult returns.
    logger.AddResult(value, QStringLiteral("K"), key2);
    QCOMPARE(readAll(dir.filePath(QStringLiteral("T1.txt"))), line);
    QCOMPARE(created.count(), 1);
    QCOMPARE(logger.GetOutFileName(), dir.filePath(QStringLiteral("T1.txt")));
}

void TestTestLoggers::elapsedTimes_data()
{
    QTest::addColumn<qlonglong>("ms");
    QTest::addColumn<QString>("hms");
    QTest::addColumn<QString>("hmsm");
    QTest::newRow("zero") << 0LL << QStringLiteral("0:00:00") << QStringLiteral("0:00:00.000");
    // Milliseconds are cut off, not rounded: 59999 ms gives 0:00:59, not 0:01:00.
    QTest::newRow("just under a minute")
        << 59999LL << QStringLiteral("0:00:59") << QStringLiteral("0:00:59.999");
    // 3723004 = 1 * 3600000 + 2 * 60000 + 3 * 1000 + 4; the rest of 4 ms is padded to three
    // digits.
    QTest::newRow("h m s ms") << 3723004LL << QStringLiteral("1:02:03")
                              << QStringLiteral("1:02:03.004");
    // Hours run on past 24 instead of wrapping into days. The LL suffix also gives the cell the
    // column's type, qlonglong, which Qt Test checks.
    QTest::newRow("25 hours") << 25LL * 3600 * 1000 << QStringLiteral("25:00:00")
                              << QStringLiteral("25:00:00.000");
}

void TestTestLoggers::elapsedTimes()
{
    QFETCH(qlonglong, ms);
    QFETCH(QString, hms);
    QFETCH(QString, hmsm);
    QCOMPARE(ITestLogger::ElapsedTimeHMS(ms), hms);
    QCOMPARE(ITestLogger::ElapsedTimeHMSM(ms), hmsm);
}

// A key is the pair of both parts: a/c after a/b is no duplicate, the second a/b is. The duplicate
// is signalled once with the test's name, and its line is still appended, so the file holds both
// values, 1 and 2.
void TestTestLoggers::keyWrittenTwiceIsWrittenAndReportedOnce()
{
    QTemporaryDir dir;
    TestFileLogger logger(dir.filePath(QStringLiteral("T")), nullptr);
    QSignalSpy doubles(&logger, &TestFileLogger::DoubleKeyError);
    logger.AddResult(QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("b"));
    logger.AddResult(QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("c"));
    QVERIFY(!logger.ContainsDoubleKeys());
    logger.AddResult(QStringLiteral("2"), QStringLiteral("a"), QStringLiteral("b"));
    QVERIFY(logger.ContainsDoubleKeys());
    QCOMPARE(doubles.count(), 1);
    QCOMPARE(doubles.at(0).at(0).toString(), QStringLiteral("T"));
    QCOMPARE(readAll(dir.filePath(QStringLiteral("T.txt"))),
        QStringLiteral("a\tb\t1\na\tc\tx\na\tb\t2\n"));
}

// Trailing slashes are dropped before the name and the file are derived, so "Name//" gives the
// test Name and the file Name.txt rather than a file inside a folder.
void TestTestLoggers::pathEndingInSlashesNamesTheTest()
{
    QTemporaryDir dir;
    TestFileLogger logger(dir.filePath(QStringLiteral("Name//")), nullptr);
    QCOMPARE(logger.GetTestName(), QStringLiteral("Name"));
    logger.AddResult(QStringLiteral("v"), QStringLiteral("k"), QString());
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Name.txt"))));
}

void TestTestLoggers::infoAndFatalErrorEntries()
{
    QTemporaryDir dir;
    TestFileLogger logger(dir.filePath(QStringLiteral("T")), nullptr);
    QSignalSpy fatal(&logger, &ITestLogger::FatalErrorOccured);
    // Info keys carry a leading "!". It is added to X but not doubled on !Y, so both forms give
    // the same kind of entry.
    logger.AddInfo(QStringLiteral("1"), QStringLiteral("X"), QString());
    logger.AddInfo(QStringLiteral("2"), QStringLiteral("!Y"), QString());
    // With test and key empty the second column stays empty; with both present they are joined as
    // "t | k".
    logger.AddFatalError(QStringLiteral("bad"), QString(), QString());
    logger.AddFatalError(QStringLiteral("worse"), QStringLiteral("t"), QStringLiteral("k"));
    // From here on info entries are dropped, which is why Z is missing from the expected text.
    logger.SetLogInfoResults(false);
    logger.AddInfo(QStringLiteral("3"), QStringLiteral("Z"), QString());
    QCOMPARE(readAll(dir.filePath(QStringLiteral("T.txt"))),
        QStringLiteral("!X\t\t1\n!Y\t\t2\n!ERROR\t\tbad\n!ERROR\tt | k\tworse\n"));
    QCOMPARE(fatal.count(), 2);
    QCOMPARE(fatal.at(1).at(1).toString(), QStringLiteral("t"));
}

// Entries pass through to the parent's file with the prefix TEST/Foo/ before the key. In an info
// entry the "!" is moved to the front, giving !TEST/Foo/i and not TEST/Foo/!i. A failed end adds
// three lines: the result, the elapsed time (1500 ms as 0:00:01.500) and an error entry.
void TestTestLoggers::subTestLoggerPrefixesKeys()
{
    QTemporaryDir dir;
    TestFileLogger file(dir.filePath(QStringLiteral("T")), nullptr);
    auto* foo = new SubTestLogger(QStringLiteral("Foo"), &file);
    foo->AddResult(QStringLiteral("v"), QStringLiteral("k"), QString());
    foo->AddInfo(QStringLiteral("i"), QStringLiteral("!i"), QString());
    foo->NotifyTestTerminated(false, 1500);
    // This name becomes the prefix as it stands, without the TEST/ that Foo receives.
    QCOMPARE(SubTestLogger(QStringLiteral("testBar"), nullptr).Prefix(), QStringLiteral("testBar"));
    // Without a parent there is nowhere to write: adding a result has to be harmless, and asking
    // for a child logger gives null.
    SubTestLogger orphan(QStringLiteral("Orphan"), nullptr);
    orphan.AddResult(QStringLiteral("v"), QStringLiteral("k"), QString());
    QVERIFY(!orphan.NewLogger(QStringLiteral("x"), nullptr));
    QCOMPARE(readAll(dir.filePath(QStringLiteral("T.txt"))),
        QStringLiteral(
            "TEST/Foo/k\t\tv\n!TEST/Foo/i\t\ti\nTEST/Foo\t\t!Failed\n"
            "!INFO_TEST_TIME_ELAPSED\tTEST/Foo\t0:00:01.500\n!ERROR\tTEST/Foo\tTEST_FAILED\n"));
}

void TestTestLoggers::nothingIsWrittenAfterClose()
{
    // The inner block destroys the logger before the file is read, so a late write from Flush or
    // from the destructor would be noticed as well.
    QTemporaryDir dir;
    {
        TestFileLogger logger(dir.filePath(QStringLiteral("T")), nullptr);
        logger.AddResult(QStringLiteral("1"), QStringLiteral("a"), QString());
        logger.Close();
        logger.AddResult(QStringLiteral("2"), QStringLiteral("b"), QString());
        logger.Flush();
    }
    QCOMPARE(readAll(dir.filePath(QStringLiteral("T.txt"))), QStringLiteral("a\t\t1\n"));
}

void TestTestLoggers::unwritableFileIsReportedOnce()
{
    MsgMgr messages;
    ScopedManagers managers;
    // The manager is set before the logger is used so that its error message lands in this list.
    // Being declared after messages, managers is destroyed first, while messages still exists.
    managers.set(&messages);
    QTemporaryDir dir;
    // The parent folder does not exist and the logger is not expected to create it, so both writes
    // fail but only one message is left.
    const QString missing = dir.filePath(QStringLiteral("missing/T"));
    TestFileLogger logger(missing, nullptr);
    logger.AddResult(QStringLiteral("1"), QStringLiteral("a"), QString());
    logger.AddResult(QStringLiteral("2"), QStringLiteral("b"), QString());
    const QList<TipoMessaggio> list = messages.GetListaMessaggi();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).testo, QStringLiteral("Error: saving to disk not possible"));
    QCOMPARE(list.at(0).valore, missing + QStringLiteral(".txt"));
    QVERIFY(!QFile::exists(missing + QStringLiteral(".txt")));
}

// The group's own file and those of its children lie side by side in folder G, so the same key k
// in both does not mix: g goes to G/G.txt and i to G/T2.txt.
void TestTestLoggers::groupLoggerWritesIntoItsSubfolder()
{
    QTemporaryDir dir;
    TestFileLogger logger(dir.filePath(QStringLiteral("T")), nullptr);
    ITestLogger* group = logger.NewGroupLogger(QStringLiteral("G"), nullptr);
    QVERIFY(group);
    ITestLogger* inner = group->NewLogger(QStringLiteral("T2"), nullptr);
    QVERIFY(inner);
    group->AddResult(QStringLiteral("g"), QStringLiteral("k"), QString());
    inner->AddResult(QStringLiteral("i"), QStringLiteral("k"), QString());
    QCOMPARE(readAll(dir.filePath(QStringLiteral("G/G.txt"))), QStringLiteral("k\t\tg\n"));
    QCOMPARE(readAll(dir.filePath(QStringLiteral("G/T2.txt"))), QStringLiteral("k\t\ti\n"));
    QVERIFY(!TestFileLogger(QString(), nullptr).NewLogger(QStringLiteral("x"), nullptr));
}

void TestTestLoggers::runWithNothingToLogLeavesNoFile()
{
    QTemporaryDir dir;
    {
        MainTestFileLogger run(dir.path(), nullptr);
        // A child logger that receives no entry must not leave a file either, nor make the run
        // write its summaries.
        run.NewLogger(QStringLiteral("T1"), nullptr);
        run.Close();
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void TestTestLoggers::failureWithoutAskingIsWrittenSilently()
{
    auto* prompt = new ScriptedUserPrompt;
    // Ownership passes to IUserPrompt here; the raw pointer is kept to read the questions and must
    // not be used after Set(nullptr).
    IUserPrompt::Set(std::unique_ptr<IUserPrompt>(prompt));
    QTemporaryDir dir;
    {
        MainTestFileLogger run(dir.path(), nullptr);
        run.AskToContinueInCaseOfErrors(false);
        auto* test = qobject_cast<TestFileLogger*>(run.NewLogger(QStringLiteral("T1"), nullptr));
        QVERIFY(test);
        test->AddResult(QStringLiteral("v"), QStringLiteral("k"), QString());
        test->NotifyTestTerminated(false, 1234);
        QVERIFY(run.TestErrorOccured());
        QVERIFY(!run.RunCancelled());
    }
    QVERIFY(prompt->Domande().isEmpty());
    IUserPrompt::Set(nullptr);
    QCOMPARE(readAll(dir.filePath(QStringLiteral("test_summary.txt"))),
        QStringLiteral("T1\t\t!Failed\n"));
    QCOMPARE(readAll(dir.filePath(QStringLiteral("test_times.txt"))),
        QStringLiteral("!ELAPSED_TIME\tT1\t0:00:01.234\n"));
    // Paths are relative to the run's folder. The summary is listed as a log file after T1.txt,
    // while test_times.txt does not appear.
    QCOMPARE(readAll(dir.filePath(QStringLiteral("test_files.txt"))),
        QStringLiteral("LOG_FILE_NAME\tT1.txt\t\nLOG_FILE_NAME\ttest_summary.txt\t\n"));
}

void TestTestLoggers::failureAsksAndNoAnswerStopsTheRun()
{
    QTemporaryDir dir;
    MainTestFileLogger run(dir.path(), nullptr);
    // The signals are emitted on the run itself, standing in for a child logger. No scripted
    // prompt is installed here: the passed test leaves the run going, the failed one cancels it,
    // and its line is written all the same.
    emit run.TestTerminated(true, QStringLiteral("UNITTEST/A/f"), 5);
    QVERIFY(!run.RunCancelled());
    emit run.TestTerminated(false, QStringLiteral("UNITTEST/A/g"), 5);
    QVERIFY(run.RunCancelled());
    run.Flush();
    QCOMPARE(readAll(dir.filePath(QStringLiteral("test_summary.txt"))),
        QStringLiteral("UNITTEST/A/f\t\tPassed\nUNITTEST/A/g\t\t!Failed\n"));
}

void TestTestLoggers::secondFailureWhileAskingAsksNothingMore()
{
    auto* prompt = new ReentrantPrompt;
    ScriptedUserPrompt::Risposta goOn;
    goOn.tipo = ScriptedUserPrompt::TipoAbortIgnore;
    goOn.pulsante = IUserPrompt::RispostaOk;
    prompt->Aggiungi(goOn);
    // A second answer is queued on purpose: if the nested failure did ask, it would be answered
    // and counted, and the count of 1 below would expose it.
    prompt->Aggiungi(goOn);
    IUserPrompt::Set(std::unique_ptr<IUserPrompt>(prompt));
    QTemporaryDir dir;
    MainTestFileLogger run(dir.path(), nullptr);
    // T2 fails while the question about T1 is still open. Both must reach the summary, T1 first.
    prompt->whileAsked = [&run]() { emit run.TestTerminated(false, QStringLiteral("T2"), 0); };
    emit run.TestTerminated(false, QStringLiteral("T1"), 0);
    const int asked = prompt->Domande().size();
    // The prompt is removed before the checks because a failing QCOMPARE returns at once and would
    // leave it installed for the next case.
    IUserPrompt::Set(nullptr);
    QCOMPARE(asked, 1);
    QVERIFY(!run.RunCancelled());
    run.Flush();
    QCOMPARE(readAll(dir.filePath(QStringLiteral("test_summary.txt"))),
        QStringLiteral("T1\t\t!Failed\nT2\t\t!Failed\n"));
}

void TestTestLoggers::errorsShowAnAbortIgnoreBox_data()
{
    QTest::addColumn<int>("kind"); // 0 a failed test, 1 a fatal error, 2 a double key
    QTest::addColumn<bool>("ignore");
    QTest::addColumn<QString>("text");
    QTest::newRow("failed, ignored") << 0 << true << "Test failed: T1";
    QTest::newRow("failed, aborted") << 0 << false << "Test failed: T1";
    QTest::newRow("fatal error") << 1 << true << "Error: broken\n\nT1\n\nk";
    QTest::newRow("double key") << 2 << false << "Double key found:\n T1, a, b";
}

void TestTestLoggers::errorsShowAnAbortIgnoreBox()
{
    QFETCH(int, kind);
    QFETCH(bool, ignore);
    QFETCH(QString, text);
    auto* prompt = new ScriptedUserPrompt;
    ScriptedUserPrompt::Risposta answer;
    answer.tipo = ScriptedUserPrompt::TipoAbortIgnore;
    // Ok means ignore and carry on, Cancel means abort, hence the last check: the run is cancelled
    // exactly when ignore is false.
    answer.pulsante = ignore ? IUserPrompt::RispostaOk : IUserPrompt::RispostaCancel;
    prompt->Aggiungi(answer);
    IUserPrompt::Set(std::unique_ptr<IUserPrompt>(prompt));
    QTemporaryDir dir;
    MainTestFileLogger run(dir.path(), nullptr);
    ITestLogger* test = run.NewLogger(QStringLiteral("T1"), nullptr);
    if (kind == 0) {
        qobject_cast<TestFileLogger*>(test)->NotifyTestTerminated(false, 0);
    } else if (kind == 1) {
        // The errors are raised on the child logger, yet the question and the cancelling belong to
        // the run, so these branches also cover the way from child to run.
        test->AddFatalError(QStringLiteral("broken"), QStringLiteral("T1"), QStringLiteral("k"));
    } else {
        test->AddResult(QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("b"));
        test->AddResult(QStringLiteral("2"), QStringLiteral("a"), QStringLiteral("b"));
    }
    const QList<ScriptedUserPrompt::Domanda> asked = prompt->Domande();
    const int left = prompt->RisposteRimaste();
    IUserPrompt::Set(nullptr);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(int(asked.first().tipo), int(ScriptedUserPrompt::TipoAbortIgnore));
    QCOMPARE(asked.first().messaggio, QStringLiteral("Test fatal error"));
    QCOMPARE(asked.first().dettaglio, text);
    // No answer left over confirms that the box really used the scripted one.
    QCOMPARE(left, 0);
    QCOMPARE(run.RunCancelled(), !ignore);
}

void TestTestLoggers::doubleKeyOfASubLoggerReachesTheRun()
{
    QTemporaryDir dir;
    MainTestFileLogger run(dir.path(), nullptr);
    // Turned off so that the duplicate is recorded without a question.
    run.AskToContinueInCaseOfErrors(false);
    ITestLogger* test = run.NewLogger(QStringLiteral("T1"), nullptr);
    test->AddResult(QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("b"));
    test->AddResult(QStringLiteral("2"), QStringLiteral("a"), QStringLiteral("b"));
    QVERIFY(run.ContainsDoubleKeys());
    // The run is still open, so its files are flushed before they are read.
    run.Flush();
    QCOMPARE(
        run.GetDoubleKeysLoggerFileName(), dir.filePath(QStringLiteral("test_double_keys.txt")));
    // The line names the test and both key parts; the value column is empty, which leaves the
    // trailing tab.
    QCOMPARE(readAll(run.GetDoubleKeysLoggerFileName()), QStringLiteral("T1\ta\tb\t\n"));
}

// Registers the class with the test registry, so there is no main here. The .moc include that
// follows is needed because a Q_OBJECT class is declared in a .cpp file.
KIVARA_REGISTER_TEST(TestTestLoggers)
#include "tst_testloggers.moc"
