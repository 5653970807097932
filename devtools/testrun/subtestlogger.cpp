#include "devtools/testrun/subtestlogger.h"

SubTestLogger::SubTestLogger(const QString& name, ITestLogger* targetLogger)
    : ITestLogger(targetLogger)
    , prefix(name.startsWith(QLatin1String("TEST"), Qt::CaseInsensitive)
              ? name
              : QStringLiteral("TEST/") + name)
    , target(targetLogger)
{
}

QString SubTestLogger::prefixed(const QString& key1) const
{
    if (key1.startsWith(QLatin1Char('!')))
        return QLatin1Char('!') + prefix + QLatin1Char('/') + key1.mid(1);
    return prefix + QLatin1Char('/') + key1;
}

void SubTestLogger::AddResult(const QString& value, const QString& key1, const QString& key2)
{
    if (target)
        target->AddResult(value, prefix + QLatin1Char('/') + key1, key2);
}

void SubTestLogger::AddInfo(const QString& value, const QString& key1, const QString& key2)
{
    if (target)
        target->AddInfo(value, prefixed(key1), key2);
}

void SubTestLogger::AddFatalError(const QString& value, const QString& key1, const QString& key2)
{
    if (target)
        target->AddFatalError(value, prefixed(key1), key2);
}

ITestLogger* SubTestLogger::NewLogger(const QString& name, QObject* parent)
{
    return target ? target->NewLogger(name, parent) : nullptr;
}

ITestLogger* SubTestLogger::NewGroupLogger(const QString& name, QObject* parent)
{
    return target ? target->NewGroupLogger(name, parent) : nullptr;
}

void SubTestLogger::NotifyTestTerminated(bool result, long long elapsed)
{
    if (!target)
        return;
    target->AddResult(
        result ? QStringLiteral("Passed") : QStringLiteral("!Failed"), prefix, QString());
    target->AddInfo(ElapsedTimeHMSM(elapsed), QStringLiteral("INFO_TEST_TIME_ELAPSED"), prefix);
    if (!result)
        target->AddFatalError(QStringLiteral("TEST_FAILED"), prefix, QString());
}
