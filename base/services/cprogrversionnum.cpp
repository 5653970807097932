/*
 * Splits a dotted text into four ints and derives a single number, a text and an ordering from
 * them. Reading a text resets all four first, so nothing of an earlier version survives. The major
 * number alone decides validity, while comparison looks at all four parts.
 */
#include "base/services/cprogrversionnum.h"

#include <QStringList>

#include <limits>

CProgrVersionNum::CProgrVersionNum(const QString& text)
{
    CreateFromString(text);
}

void CProgrVersionNum::CreateFromString(const QString& text)
{
    ResetValues();
    // Empty parts are skipped, not read as 0: "8..7" gives 8 and 7, so the 7 lands in sub.
    const QStringList parts = text.trimmed().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    int* const numbers[] = { &major, &sub, &minor, &build };
    const int count = qMin(parts.size(), 4);
    // A failed conversion yields 0 and the loop goes on: "8.x.7" becomes 8, 0, 7.
    for (int i = 0; i < count; ++i)
        *numbers[i] = parts.at(i).toInt(nullptr, 10);
}

void CProgrVersionNum::ResetValues()
{
    major = 0;
    sub = 0;
    minor = 0;
    build = 0;
}

bool CProgrVersionNum::IsValid() const
{
    return major != 0;
}

int CProgrVersionNum::GetVersionInt() const
{
    // Versions read from documents may hold any number; keep the sum defined.
    const qint64 value = qint64(major) * 10000 + qint64(sub) * 100 + minor;
    // 8.0.7 gives 80007. The build is left out, so versions that differ only there share one
    // number.
    return int(qBound(
        qint64(std::numeric_limits<int>::min()), value, qint64(std::numeric_limits<int>::max())));
}

QString CProgrVersionNum::GetVersionString() const
{
    if (major == 0)
        return QString();
    QString text = QString::number(major) + QLatin1Char('.') + QString::number(sub)
        + QLatin1Char('.') + QString::number(minor);
    if (build > 0)
        text += QLatin1Char('.') + QString::number(build);
    return text;
}

int CProgrVersionNum::Compare(const CProgrVersionNum& other) const
{
    const int mine[] = { major, sub, minor, build };
    const int theirs[] = { other.major, other.sub, other.minor, other.build };
    // The first part that differs decides, so 8.1.0 is greater than 8.0.9.
    for (int i = 0; i < 4; ++i) {
        if (mine[i] != theirs[i])
            return mine[i] > theirs[i] ? 1 : -1;
    }
    return 0;
}
