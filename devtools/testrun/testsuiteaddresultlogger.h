#pragma once

#include <QObject>
#include <QPointer>

class ITestLogger;

// Passes the results a test object reports through its signals
// "addResult(value, key1, key2)" and "testFunctionTerminated(result,
// function, elapsed)" to a test logger; a signal the object lacks is left
// out. The test object is watched, not owned.
class TestSuiteAddResultLogger : public QObject
{
    Q_OBJECT

public:
    TestSuiteAddResultLogger(QObject* testObject, ITestLogger* logger);
    ~TestSuiteAddResultLogger() override;

public slots:
    void onAddResult(const QString& value, const QString& key1, const QString& key2);
    void onTestFunctionTerminated(bool result, const QString& functionName, qlonglong elapsedTime);

private:
    QPointer<QObject> testObject;
    ITestLogger* logger = nullptr;
};
