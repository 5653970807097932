/*
 * Converts durations between seconds and text. Both directions work on a 64-bit magnitude and
 * apply the sign last, so -90 gives "-0:01:30" and that text gives -90 again. Hours are not
 * wrapped into days.
 */
#include "system/ctimecounter.h"

#include <QStringList>

#include <limits>

QString CTimeCounter::fromSeconds(int seconds)
{
    // 64 bits, so that the magnitude of the most negative int is representable.
    const qint64 magnitude = qAbs(qint64(seconds));
    const qint64 minutes = magnitude / 60 % 60;
    const qint64 rest = magnitude % 60;
    QString text = QString::number(magnitude / 3600) + QLatin1Char(':')
        + QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'));
    if (rest != 0)
        text += QLatin1Char(':') + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
    if (seconds < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

int CTimeCounter::toSeconds(QString text)
{
    if (text.isEmpty())
        return 0;
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);

    qint64 total = 0;
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0) {
        if (text.mid(dot + 1, 3).toInt() >= 500)
            total = 1;
        text.truncate(dot);
    }

    const QStringList parts = text.split(QLatin1Char(':'));
    const qint64 factors[] = { 3600, 60, 1 };
    // Missing parts add nothing and parts after the third are ignored: "1:30" is 3600 + 30 * 60 =
    // 5400.
    for (int i = 0; i < 3 && i < parts.size(); ++i)
        total += qint64(parts.at(i).toInt()) * factors[i];

    // Negating after the rounding sends ties away from zero: "-0:00:01.500" becomes 1 + 1 = 2,
    // then -2.
    if (negative)
        total = -total;
    if (total > std::numeric_limits<int>::max() || total < std::numeric_limits<int>::min())
        return 0;
    return int(total);
}
