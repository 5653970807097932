#pragma once

#include <QObject>
#include <QString>

// A named suite of self-tests with the folder that holds their test files.
class TestSuite : public QObject
{
    Q_OBJECT

public:
    // The unit-test suite "UNITTEST", created on first use and kept for the run.
    static TestSuite* getInstance();
    // The suite "UITEST" of the self-tests that drive windows.
    static TestSuite* getInstanceUi();

    QString name() const { return m_name; }

    // The self-tests append paths beginning with "unittest/" directly, so a
    // base folder that is set ends with a separator.
    QString getTestBaseDir() const { return m_testBaseDir; }
    void setTestBaseDir(const QString& dir) { m_testBaseDir = dir; }

private:
    explicit TestSuite(const QString& name);

    QString m_name;
    QString m_testBaseDir;
};
