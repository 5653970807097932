#pragma once

#include "system/setupinternazionale.h"

#include <QObject>
#include <QString>
#include <QVector>

class ITestLogger;

// Base of tests that run under fixed regional settings: InitTest sets them,
// CleanUpTest puts back what InitTest found (or the system locale's values
// when InitTest never ran). Keeps the loggers it is given, not owned.
class AbstractTest : public QObject
{
    Q_OBJECT

public:
    explicit AbstractTest(ITestLogger* logger);
    AbstractTest(const QString& name, ITestLogger* logger);

    // What the concrete test does.
    virtual bool RunTest() = 0;
    virtual void InitTest();
    virtual void CleanUpTest();

    void SetTestLogger(ITestLogger* logger);
    ITestLogger* TestLogger() const { return currentLogger; }
    const QVector<ITestLogger*>& Loggers() const { return loggers; }
    QString Name() const { return name; }

private:
    SetupInternazionale saved;
    ITestLogger* currentLogger = nullptr;
    QVector<ITestLogger*> loggers;
    QString name;
};
