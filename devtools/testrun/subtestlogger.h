#pragma once

#include "devtools/testrun/itestlogger.h"

// Writes nothing itself: hands every result to its target with its own
// name put in front of the first key ("TEST/<name>/..."). Without a target
// every operation does nothing. GUI thread only.
class SubTestLogger : public ITestLogger
{
    Q_OBJECT

public:
    SubTestLogger(const QString& name, ITestLogger* target);

    void AddResult(const QString& value, const QString& key1, const QString& key2) override;
    void AddInfo(const QString& value, const QString& key1, const QString& key2) override;
    void AddFatalError(const QString& value, const QString& key1, const QString& key2) override;
    ITestLogger* NewLogger(const QString& name, QObject* parent) override;
    ITestLogger* NewGroupLogger(const QString& name, QObject* parent) override;
    void NotifyTestTerminated(bool result, long long elapsed) override;

    QString Prefix() const { return prefix; }

private:
    QString prefixed(const QString& key1) const;

    QString prefix;
    ITestLogger* target = nullptr;
};
