#pragma once

#include <QChar>
#include <QObject>
#include <QString>

class QIODevice;

// Receives the results of developer tests. Every result is a value with a
// first and a second key (the second may be empty); a first key that begins
// with "!" marks an info entry and "!ERROR" a fatal error. GUI thread only.
class ITestLogger : public QObject
{
    Q_OBJECT

public:
    // Opens and closes a value that spans several lines in a result file.
    static constexpr QChar MultiLineOpen = QChar(0x0962);
    static constexpr QChar MultiLineClose = QChar(0x0963);
    // Joins keys in "!ERROR" entries and in the keys a file remembers.
    static QString KeySeparator() { return QStringLiteral(" | "); }
    static QString ErrorKey() { return QStringLiteral("!ERROR"); }

    explicit ITestLogger(QObject* parent = nullptr);

    virtual void AddResult(const QString& value, const QString& key1, const QString& key2) = 0;
    virtual void AddInfo(const QString& value, const QString& key1, const QString& key2);
    virtual void AddFatalError(const QString& value, const QString& key1, const QString& key2);
    virtual QIODevice* GetDataLogDevice();
    virtual void Close();
    virtual void Flush();
    virtual bool ContainsDoubleKeys();
    // The caller may be handed null.
    virtual ITestLogger* NewLogger(const QString& name, QObject* parent) = 0;
    virtual ITestLogger* NewGroupLogger(const QString& name, QObject* parent) = 0;
    virtual void NotifyTestTerminated(bool result, long long elapsed);

    void SetLogInfoResults(bool log) { logInfoResults = log; }
    bool LogInfoResults() const { return logInfoResults; }

    // A one-line JSON object comes out indented; carriage returns go.
    QString formatValue(const QString& value) const;
    static QString ElapsedTimeHMS(long long milliseconds);
    static QString ElapsedTimeHMSM(long long milliseconds);
    // The non-empty ones of the two keys, joined by the key separator.
    static QString JoinKeys(const QString& key1, const QString& key2);

signals:
    void FatalErrorOccured(const QString& value, const QString& testName, const QString& key1,
        const QString& key2 = QString());
    void TestTerminated(bool result, const QString& testName, qlonglong timeElapsed);

private:
    bool logInfoResults = true;
};
