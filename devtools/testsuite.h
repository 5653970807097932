#pragma once

#include <QObject>
#include <QString>

class ITestLogger;

// A named suite of self-tests with the folder that holds their test files.
// The suites keep no list of tests: the self-tests are QtTest classes run
// by the QtTest runner. GUI thread.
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
    // The folder the build writes compiled test files into (add-on packages),
    // with the same "unittest/..." layout; empty when there is none.
    QString getGeneratedDir() const { return m_generatedDir; }
    void setGeneratedDir(const QString& dir) { m_generatedDir = dir; }
    // A test file by its path under the base folder: the build's copy when it
    // made one, otherwise the file of the base folder.
    QString testFile(const QString& relative) const;

    // Run nothing and log nothing: true.
    bool execTests(const QString& filter, ITestLogger* logger);
    bool execTests(ITestLogger* logger) { return execTests(QStringLiteral("*"), logger); }

private:
    static TestSuite* testSuite;
    static TestSuite* testSuiteUi;

    QString m_name;
    QString m_testBaseDir;
    QString m_generatedDir;
};
