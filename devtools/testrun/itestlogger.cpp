/*
 * Gives result loggers their common behaviour: info entries and fatal errors become ordinary
 * AddResult() calls with marked keys, so a subclass stores them in the same way as results. A
 * fatal error is also signalled, after it has been stored. The remaining hooks do nothing until
 * overridden, and the helpers format values, times and keys.
 */
#include "devtools/testrun/itestlogger.h"

#include <QJsonDocument>
#include <QStringList>

ITestLogger::ITestLogger(QObject* parent)
    : QObject(parent)
{
}

void ITestLogger::AddInfo(const QString& value, const QString& key1, const QString& key2)
{
    if (!logInfoResults)
        return;
    // The mark is not doubled: "TIME" and "!TIME" both become "!TIME".
    AddResult(value, key1.startsWith(QLatin1Char('!')) ? key1 : QLatin1Char('!') + key1, key2);
}

void ITestLogger::AddFatalError(const QString& value, const QString& key1, const QString& key2)
{
    AddResult(value, ErrorKey(), JoinKeys(key1, key2));
    // The first key travels as the signal's test name and the second as its first key.
    emit FatalErrorOccured(value, key1, key2, QString());
}

QIODevice* ITestLogger::GetDataLogDevice()
{
    return nullptr;
}

void ITestLogger::Close() { }

void ITestLogger::Flush() { }

bool ITestLogger::ContainsDoubleKeys()
{
    return false;
}

void ITestLogger::NotifyTestTerminated(bool, long long) { }

QString ITestLogger::formatValue(const QString& value) const
{
    if (value.isEmpty())
        return value;
    QString text = value;
    // Only a single-line text that begins with a brace is tried as JSON; if it does not parse, it
    // stays as it is.
    if (text.startsWith(QLatin1Char('{')) && !text.contains(QLatin1Char('\n'))) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
        if (error.error == QJsonParseError::NoError && !doc.isNull())
            text = QString::fromUtf8(doc.toJson(QJsonDocument::Indented));
    }
    text.remove(QLatin1Char('\r'));
    return text;
}

QString ITestLogger::ElapsedTimeHMS(long long milliseconds)
{
    // For 3725042 ms, s is 3725, h is 1 and m is 62 - 60 = 2, which gives "1:02:05". Hours are not
    // padded.
    const long long s = milliseconds / 1000;
    const long long h = s / 3600;
    const long long m = s / 60 - h * 60;
    return QStringLiteral("%1:%2:%3")
        .arg(h)
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString ITestLogger::ElapsedTimeHMSM(long long milliseconds)
{
    // Adds the remainder in three digits: 3725042 ms gives "1:02:05.042".
    return ElapsedTimeHMS(milliseconds)
        + QStringLiteral(".%1").arg(milliseconds % 1000, 3, 10, QLatin1Char('0'));
}

QString ITestLogger::JoinKeys(const QString& key1, const QString& key2)
{
    QStringList keys;
    if (!key1.isEmpty())
        keys << key1;
    if (!key2.isEmpty())
        keys << key2;
    return keys.join(KeySeparator());
}
