#pragma once

#include <QObject>
#include <QString>

class ITestLogger;

// A named suite of self-tests with the folder that holds their test files,
// and the run of the registered self-tests into a test logger. GUI thread.
class TestSuite : public QObject
{
    Q_OBJECT

public:
    TestSuite(const QString& name, QObject* parent);

    // The unit-test suite "UNITTEST", created on first use.
    static TestSuite* getInstance();
    // The suite "GUITEST" of the self-tests that drive windows.
    static TestSuite* getInstanceUi();
    // Both suites go; the next request makes fresh ones.
    static void deleteInstances();
    static void releaseInstance() { deleteInstances(); }

    QString name() const { return m_name; }

    // The self-tests append paths beginning with "unittest/" directly, so a
    // base folder that is set ends with a separator.
    QString getTestBaseDir() const { return m_testBaseDir; }
    void setTestBaseDir(const QString& dir) { m_testBaseDir = dir; }

    // Runs, one after the other in this process, every registered self-test
    // class whose name the filter takes; each class gets a logger of its
    // own from `logger` (NewLogger) with one result per test function (key1
    // the class, key2 the function, "pass" or "fail: " and the message) and
    // reports the end of each function with its time. Stops between classes
    // when the progress service was cancelled. True when every function
    // passed; false, with a fatal error logged, when run from inside a
    // running QtTest function, which cannot nest another.
    bool execTests(const QString& filter, ITestLogger* logger);
    bool execTests(ITestLogger* logger) { return execTests(QStringLiteral("*"), logger); }

    // The filter: parts separated by ";" or blanks, wildcards allowed, a part
    // beginning with "!" excludes; empty or "*" takes every name. Case is
    // ignored.
    static bool matchesFilter(const QString& className, const QString& filter);

private:
    static TestSuite* testSuite;
    static TestSuite* testSuiteUi;

    QString m_name;
    QString m_testBaseDir;
};
