/*
 * Collects the outcome of a test run in a summary and three companion files, and asks the user
 * whether to go on after trouble. Connected loggers report by signal, and each signal has a slot
 * here that writes the entry. Failed tests, fatal errors and double keys then pass through
 * askWhetherToGoOn(), the one place where the run can be cancelled.
 */
#include "devtools/testrun/maintestfilelogger.h"

#include "base/prompt/iuserprompt.h"
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "base/services/waittoolaccess.h"
#include "base/services/waittoolpauser.h"
#include "devtools/testrun/testruntext.h"

#include <QDir>

namespace {

QString pathIn(const QString& folder, const char* name)
{
    return QDir(folder).filePath(QString::fromLatin1(name));
}

bool cancelPending()
{
    // Without a progress service no cancellation can be pending.
    return ToolMgr::waitTool && ToolMgr::waitTool->CancelPending();
}

} // namespace

MainTestFileLogger::MainTestFileLogger(const QString& folder, QObject* parent)
    : TestFileLogger(
        QDir(folder).absoluteFilePath(QString::fromLatin1(MAIN_TEST_FILE_NAME)), parent)
    , runFolder(folder)
{
    filesLogger
        = std::make_unique<TestFileLogger>(pathIn(folder, FILES_LIST_FILE_NAME), this, nullptr);
    // Of the three companions only this one is connected, and only for fatal errors.
    connect(filesLogger.get(), &ITestLogger::FatalErrorOccured, this,
        &MainTestFileLogger::OnFatalErrorOccured);
    timesLogger
        = std::make_unique<TestFileLogger>(pathIn(folder, TEST_TIMES_FILE_NAME), this, nullptr);
    doubleKeysLogger = std::make_unique<TestFileLogger>(
        pathIn(folder, TEST_DOUBLE_KEYS_FILE_NAME), this, nullptr);
    // The summary reports to its own slots as well. During construction this call reaches this
    // class's version, not an override in a derived class.
    ConnectNewLoggerSignals(this);
}

MainTestFileLogger::~MainTestFileLogger()
{
    // All three are written out before the first one is destroyed.
    for (TestFileLogger* logger : { filesLogger.get(), timesLogger.get(), doubleKeysLogger.get() })
        logger->Flush();
    filesLogger.reset();
    timesLogger.reset();
    doubleKeysLogger.reset();
}

void MainTestFileLogger::ConnectNewLoggerSignals(ITestLogger* logger)
{
    connect(
        logger, &ITestLogger::FatalErrorOccured, this, &MainTestFileLogger::OnFatalErrorOccured);
    connect(logger, &ITestLogger::TestTerminated, this, &MainTestFileLogger::OnTestTerminated);
    // File creation and double keys are signals of file loggers only; another kind of logger gets
    // just the two connections above.
    if (auto* file = qobject_cast<TestFileLogger*>(logger)) {
        connect(file, &TestFileLogger::LogFileCreated, this, &MainTestFileLogger::OnLogFileCreated);
        connect(file, &TestFileLogger::DoubleKeyError, this, &MainTestFileLogger::OnDoubleKeyError);
    }
}

QString MainTestFileLogger::GetDoubleKeysLoggerFileName() const
{
    return doubleKeysLogger->GetOutFileName();
}

void MainTestFileLogger::Flush()
{
    TestFileLogger::Flush();
    filesLogger->Flush();
    timesLogger->Flush();
    doubleKeysLogger->Flush();
}

void MainTestFileLogger::Close()
{
    TestFileLogger::Close();
    filesLogger->Close();
    timesLogger->Close();
    doubleKeysLogger->Close();
}

QString MainTestFileLogger::relative(const QString& path) const
{
    // With the run folder "/runs/a", the file "/runs/a/sub/x.txt" becomes "sub/x.txt". A run
    // folder given as a relative path is resolved against the current directory.
    return QDir(QDir(runFolder).absolutePath()).relativeFilePath(path);
}

void MainTestFileLogger::askWhetherToGoOn(const QString& text)
{
    // One step so that the question pauses a running progress display.
    WaitToolAccess step(1);
    // Errors that arrive while the box is open, or after a cancellation is pending, are recorded
    // by the callers but raise no further question.
    if (dialogShowing || !askToContinue || cancelPending())
        return;
    dialogShowing = true;
    IUserPrompt::RispostaAbortIgnore answer = IUserPrompt::AbortIgnoreAbort;
    {
        // The block ends the pause before the answer is handled, so the progress service is no
        // longer paused when it is cancelled.
        WaitToolPauser pause;
        answer = IUserPrompt::Get()->AbortIgnore(
            TestRunText(TestRunText::TEST_FATAL_ERROR, -1), text);
    }
    if (answer == IUserPrompt::AbortIgnoreAbort) {
        runCancelled = true;
        if (ToolMgr::waitTool)
            ToolMgr::waitTool->Cancel();
    }
    dialogShowing = false;
}

void MainTestFileLogger::AddFatalError(
    const QString& value, const QString& key1, const QString& key2)
{
    // Does not emit FatalErrorOccured as the base version does: this logger listens to its own
    // signal, and OnFatalErrorOccured() calls this method, so the two would call each other
    // without end.
    AddResult(value, ErrorKey(), JoinKeys(key1, key2));
    QString text = QStringLiteral("Error: %1").arg(value);
    if (!key1.isEmpty())
        text += QStringLiteral("\n\n") + key1;
    if (!key2.isEmpty())
        text += QStringLiteral("\n\n") + key2;
    askWhetherToGoOn(text);
}

void MainTestFileLogger::OnFatalErrorOccured(
    const QString& value, const QString& testName, const QString& key1, const QString& key2)
{
    errorOccurred = true;
    // The file name goes in front of the keys, so the summary's second key reads like "sub/x.txt |
    // key1 | key2".
    AddFatalError(value, relative(testName), JoinKeys(key1, key2));
}

void MainTestFileLogger::OnTestTerminated(bool result, const QString& testName, qlonglong elapsed)
{
    const QString test = relative(testName);
    AddResult(result ? QStringLiteral("Passed") : QStringLiteral("!Failed"), test, QString());
    // Writes the outcome out at once, before a question can hold up the run.
    Flush();
    // The test name is the second key, since the first is the same for every test. A test of 65250
    // ms is listed as "0:01:05.250".
    timesLogger->AddInfo(ElapsedTimeHMSM(elapsed), QStringLiteral("ELAPSED_TIME"), test);
    timesLogger->Flush();
    if (!result) {
        // Set whether or not questions are allowed, so TestErrorOccured() also works for a run
        // without them.
        errorOccurred = true;
        if (askToContinue)
            askWhetherToGoOn(TestRunText(TestRunText::TEST_FAILED, -1).addArg(test));
    }
}

void MainTestFileLogger::OnLogFileCreated(const QString& fileName)
{
    // The value is empty: the file name is the second key.
    filesLogger->AddResult(QString(), QStringLiteral("LOG_FILE_NAME"), relative(fileName));
    filesLogger->Flush();
}

void MainTestFileLogger::OnDoubleKeyError(
    const QString& testName, const QString& key1, const QString& key2)
{
    // Not passed on: the main logger's own double keys come back to this slot.
    doubleKeysFound = true;
    // Both keys are joined by a tab into one, as the test name already takes the first key. The
    // signals of this companion are not connected, so a double key within it does not lead back
    // here.
    doubleKeysLogger->AddResult(QString(), testName, key1 + QLatin1Char('\t') + key2);
    askWhetherToGoOn(QStringLiteral("Double key found:\n %1, %2, %3").arg(testName, key1, key2));
}
