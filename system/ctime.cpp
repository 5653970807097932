/*
 * Converts times of day between a compact nine-digit text, hhmmsszzz, and the colon-separated ISO
 * form. The compact form comes from the clock or from FromIsoTime, and ToIsoTime and toSeconds
 * work on it. An empty string stands for no time, which toSeconds counts as 0.
 */
#include "system/ctime.h"

#include <QTime>

namespace {

// Integer value of the characters [pos, pos + len) of text; positions beyond
// its end count as nothing, and a piece that is no number counts as 0.
int pieceValue(const QString& text, int pos, int len)
{
    return text.mid(pos, len).toInt();
}

} // namespace

QString CTime::OraAdesso()
{
    return QTime::currentTime().toString(QStringLiteral("hhmmsszzz"));
}

// Zero milliseconds are left out, so "123045000" becomes "12:30:45" but "123045678" becomes
// "12:30:45.678". Only the length is checked, not the digits.
QString CTime::ToIsoTime(const QString& time)
{
    if (time.length() != 9)
        return QString();
    QString iso = time.left(2) + QLatin1Char(':') + time.mid(2, 2) + QLatin1Char(':') + time.mid(4, 2);
    const QString millis = time.mid(6, 3);
    if (millis != QLatin1String("000"))
        iso += QLatin1Char('.') + millis;
    return iso;
}

// The length alone picks the layout, and missing parts are filled with zeros: "12:30" becomes
// "123000000". An unlisted length gives an empty string.
QString CTime::FromIsoTime(const QString& text)
{
    QString result;
    if (text.contains(QLatin1Char(':'))) {
        switch (text.length()) {
        case 5:
            result = text.left(2) + text.mid(3, 2) + QLatin1String("00000");
            break;
        case 8:
            result = text.left(2) + text.mid(3, 2) + text.mid(6, 2) + QLatin1String("000");
            break;
        case 12:
            result = text.left(2) + text.mid(3, 2) + text.mid(6, 2) + text.mid(9, 3);
            break;
        default:
            break;
        }
    } else {
        switch (text.length()) {
        case 4:
            result = text + QLatin1String("00000");
            break;
        case 6:
            result = text + QLatin1String("000");
            break;
        case 9:
            result = text;
            break;
        // Drops the character at index 6, so "123045.678" becomes "123045678".
        case 10:
            result = text.left(6) + text.mid(7, 3);
            break;
        default:
            break;
        }
    }
    // Midnight comes back empty, just like an unknown layout, so callers cannot tell them apart.
    if (result == QLatin1String("000000000"))
        return QString();
    return result;
}

bool CTime::IsIsoTime(const QString& text)
{
    // Stricter than FromIsoTime: "12:30" is refused here.
    const int length = text.length();
    if (length != 8 && length != 12)
        return false;
    for (int i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        if (i == 2 || i == 5) {
            if (c != QLatin1Char(':'))
                return false;
        } else if (i == 8) {
            if (c != QLatin1Char('.'))
                return false;
        } else if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return pieceValue(text, 0, 2) <= 24 && pieceValue(text, 3, 2) <= 60;
}

int CTime::toSeconds(QString time)
{
    if (time.isEmpty())
        return 0;
    int seconds = pieceValue(time, 0, 2) * 3600 + pieceValue(time, 2, 2) * 60 + pieceValue(time, 4, 2);
    // Half a second rounds up: "000130500" gives 90 + 1 = 91.
    if (pieceValue(time, 6, 3) >= 500)
        ++seconds;
    return seconds;
}
