#pragma once

#include "devtools/testrun/testfilelogger.h"

// The logger of a whole test run in one folder. Its own result file is the
// run's summary ("test_summary.txt"); three companion files list the files
// created, the test times and the double keys. Every logger it creates
// reports to it. On a failed test, a fatal error or a double key it shows,
// through the program's user prompt, a critical box with Abort and Ignore:
// Abort, or no answer, stops the run (the progress service is cancelled and
// RunCancelled() turns true). GUI thread only.
class MainTestFileLogger : public TestFileLogger
{
    Q_OBJECT

public:
    static constexpr const char* MAIN_TEST_FILE_NAME = "test_summary";
    static constexpr const char* FILES_LIST_FILE_NAME = "test_files";
    static constexpr const char* TEST_TIMES_FILE_NAME = "test_times";
    static constexpr const char* TEST_DOUBLE_KEYS_FILE_NAME = "test_double_keys";

    MainTestFileLogger(const QString& folder, QObject* parent);
    ~MainTestFileLogger() override;

    void AddFatalError(const QString& value, const QString& key1, const QString& key2) override;
    void Close() override;
    void Flush() override;
    void ConnectNewLoggerSignals(ITestLogger* logger) override;

    virtual void AskToContinueInCaseOfErrors(bool ask) { askToContinue = ask; }
    virtual QString GetDoubleKeysLoggerFileName() const;
    bool TestErrorOccured() const { return errorOccurred; }
    // The user (or nobody) chose to stop at one of the questions.
    bool RunCancelled() const { return runCancelled; }
    QString RunFolder() const { return runFolder; }

public slots:
    virtual void OnFatalErrorOccured(const QString& value, const QString& testName,
        const QString& key1, const QString& key2 = QString());
    void OnDoubleKeyError(
        const QString& testName, const QString& key1, const QString& key2) override;
    virtual void OnLogFileCreated(const QString& fileName);
    virtual void OnTestTerminated(bool result, const QString& testName, qlonglong elapsedTime);

private:
    QString relative(const QString& path) const;
    void askWhetherToGoOn(const QString& text);

    QString runFolder;
    std::unique_ptr<TestFileLogger> filesLogger;
    std::unique_ptr<TestFileLogger> timesLogger;
    std::unique_ptr<TestFileLogger> doubleKeysLogger;
    bool dialogShowing = false;
    bool askToContinue = true;
    bool errorOccurred = false;
    bool runCancelled = false;
};
