#pragma once

#include "devtools/testrun/itestlogger.h"

#include <QSet>

#include <memory>

class QFile;
class QTextStream;

// Writes the result file of one test: "<test name>.txt" in its folder, made
// at the first result (a logger that gets none leaves no file), one line
// per result of key1, key2 and the value separated by tabs, a value with
// line feeds between the two multi-line marks. A key written twice is
// written again and reported once per repetition. GUI thread only.
class TestFileLogger : public ITestLogger
{
    Q_OBJECT

public:
    TestFileLogger(const QString& path, QObject* parent);
    TestFileLogger(const QString& path, ITestLogger* creator, QObject* parent);
    ~TestFileLogger() override;

    void AddResult(const QString& value, const QString& key1, const QString& key2) override;
    QIODevice* GetDataLogDevice() override;
    void Close() override;
    void Flush() override;
    bool ContainsDoubleKeys() override { return doubleKeysFound; }
    ITestLogger* NewLogger(const QString& name, QObject* parent) override;
    ITestLogger* NewGroupLogger(const QString& name, QObject* parent) override;

    virtual QString GetOutFileName() const { return outFileName; }
    virtual void ConnectNewLoggerSignals(ITestLogger* logger);

    QString GetFolder() const { return folder; }
    QString GetTestName() const { return testName; }

signals:
    void LogFileCreated(const QString& fileName);
    void DoubleKeyError(const QString& testName, const QString& key1, const QString& key2);

public slots:
    void NotifyTestTerminated(bool result, long long elapsedTime = 0) override;
    virtual void OnDoubleKeyError(
        const QString& testName, const QString& key1, const QString& key2);

protected:
    ITestLogger* creator = nullptr;
    bool doubleKeysFound = false;

private:
    void releaseResultFile();
    ITestLogger* makeLogger(const QString& name, QObject* parent, bool group);

    QString folder;
    QString testName;
    QString outFileName;
    std::unique_ptr<QFile> resultFile;
    QFile* dataLogFile = nullptr;
    std::unique_ptr<QTextStream> resultStream;
    bool failed = false;
    bool closed = false;
    QSet<QString> writtenKeys;
};
