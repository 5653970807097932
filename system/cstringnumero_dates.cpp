// The date and time operations of CStringNumero.
#include "system/cstringnumero.h"

#include "system/cdate.h"
#include "system/csystem.h"
#include "system/langmodule.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>

#include <algorithm>

namespace {

const QString& internalTimeEndOfDay()
{
    static const QString text = QStringLiteral("240000000");
    return text;
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// A format whose parts only blanks separate, as "d mmm yyyy" (the short
// format of the C locale): reduced to digits it reads as "1 01 2017" or,
// without its blanks, as "01012017".
bool sepaSoloSpazi(const QString& format)
{
    bool spazio = false;
    for (const QChar c : format) {
        if (c.isPunct())
            return false;
        spazio = spazio || c.isSpace();
    }
    return spazio;
}

// The regional short format for the input form: a format of
// blank-separated parts keeps its month names so that it reads back.
QString formatoRegionale()
{
    const QString completo = CSystem::GetFormatShortDateW(false);
    return sepaSoloSpazi(completo) ? completo : CSystem::GetFormatShortDateW(true);
}

// The input form of a blank-separated format: day, month and four-digit
// year in the format's order, one blank apart; the month keeps its name,
// which the date reader takes back, and a weekday name is left out.
QString formatoInputSpazi(const QString& format)
{
    QStringList parti;
    bool giorno = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        int fine = i;
        while (fine < format.size() && format.at(fine) == c)
            ++fine;
        const int lunghezza = fine - i;
        if (c == QLatin1Char('d') && lunghezza <= 2 && !giorno) {
            parti << QString(lunghezza, c);
            giorno = true;
        } else if (c == QLatin1Char('m')) {
            parti << QString(lunghezza, c);
        } else if (c == QLatin1Char('y')) {
            parti << QStringLiteral("yyyy");
        }
        i = fine;
    }
    if (!giorno)
        parti.prepend(QStringLiteral("dd"));
    return parti.join(QLatin1Char(' '));
}

// True when every character is a decimal digit of any script.
bool allDecimalDigits(const QString& text)
{
    for (const QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

// Value of a run of decimal digits of any script; the caller checked them.
int digitsValue(const QString& text, int pos, int len)
{
    int value = 0;
    for (int i = pos; i < pos + len && i < text.size(); ++i)
        value = value * 10 + text.at(i).digitValue();
    return value;
}

// The integer a field begins with, in the digits of any script: a field of
// letters counts as 0, and a minus sign makes the value negative.
int leadingInteger(const QString& text, int pos, int len)
{
    const int end = qMin(pos + len, text.size());
    int i = pos;
    bool negativo = false;
    if (i < end && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negativo = text.at(i) == QLatin1Char('-');
        ++i;
    }
    int value = 0;
    for (; i < end && text.at(i).digitValue() >= 0; ++i)
        value = value * 10 + text.at(i).digitValue();
    return negativo ? -value : value;
}

QString padLeft(const QString& text, int width)
{
    return text.rightJustified(width, QLatin1Char('0'));
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QLocale displayLocale(const LangModule* language)
{
    return language ? language->Locale() : QLocale::system();
}

// Number of the month whose short or long name, in the date or the stand-alone
// form of the system locale, equals the text ignoring case; 0 when none does.
int monthFromName(const QString& text)
{
    const QString wanted = text.toLower();
    const QLocale locale = QLocale::system();
    for (int month = 1; month <= 12; ++month) {
        const QString names[] = {
            locale.standaloneMonthName(month, QLocale::ShortFormat),
            locale.monthName(month, QLocale::ShortFormat),
            locale.standaloneMonthName(month, QLocale::LongFormat),
            locale.monthName(month, QLocale::LongFormat),
        };
        for (const QString& name : names) {
            if (!name.isEmpty() && name.toLower() == wanted)
                return month;
        }
    }
    return 0;
}

// The order of day, month and year in a date format ("dmy"); empty when the
// format lacks one of them.
QString dateOrder(const QString& format)
{
    QString order;
    for (const QChar c : format) {
        if ((c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('y'))
            && !order.contains(c))
            order += c;
    }
    return order.size() == 3 ? order : QString();
}

// Whether what follows the third part of a typed date leaves the date whole:
// nothing, a mark without digits after a separator ("2023." or "23 г."),
// or a time of the day after a blank or the ISO "T" (10:15, 10:15:30.5 PM,
// 10:15Z, 10:15+01:00). Anything else could be the date's own: a fourth
// part ("3.1.12.2023"), the rest of a cut year ("2x.023"), letters joined
// to it ("2023x").
bool restLeavesDateWhole(const QString& rest)
{
    if (rest.isEmpty())
        return true;
    if (std::none_of(rest.cbegin(), rest.cend(), [](QChar c) { return c.isDigit(); }))
        return !rest.at(0).isLetter();
    static const QRegularExpression time(
        QStringLiteral("^(?:T|\\s+)([0-9]{1,2})[:.]([0-9]{2})(?:[:.]([0-9]{2})(?:[.,][0-9]+)?)?"
                       "\\s*(?:[AaPp]\\.?[Mm]\\.?)?\\s*(?:Z|[+-][0-9]{2}(?::?[0-9]{2})?)?\\s*$"));
    const QRegularExpressionMatch match = time.match(rest);
    if (!match.hasMatch())
        return false;
    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(2).toInt();
    const int seconds = match.captured(3).toInt();
    return minutes < 60 && seconds < 60
        && (hours < 24 || (hours == 24 && minutes == 0 && seconds == 0));
}

// The parts of a typed date in the order of the format, as the conversion
// cuts them; false for a text the conversion would read otherwise: a part
// mixing digits and letters, a letter or digit where a separator should be,
// or digits after the third part that are no time.
// Any character that is neither digit nor letter separates.
bool typedDateParts(
    const QString& typed, const QString& order, const int (&widths)[3], QStringList& parts)
{
    static const QRegularExpression compact(QStringLiteral("^[0-9]{4}(?:[0-9]{2}){0,2}$"));
    parts.clear();
    if (compact.match(typed).hasMatch()) {
        // Without separators the conversion cuts the text by the layout's
        // widths and leaves out what lies beyond them.
        if (typed.size() > widths[0] + widths[1] + widths[2])
            return false;
        int pos = 0;
        for (const int width : widths) {
            parts << typed.mid(pos, width);
            pos += width;
        }
        return true;
    }
    QString read[3];
    int current = 0;
    int end = typed.size();
    for (int i = 0; i < typed.size(); ++i) {
        const QChar c = typed.at(i);
        QString& part = read[current];
        if (!c.isDigit() && !c.isLetter()) {
            if (!part.isEmpty() && ++current == 3) {
                end = i;
                break;
            }
            continue;
        }
        if (!part.isEmpty() && part.back().isDigit() != c.isDigit()) {
            if (current < 2)
                return false;
            end = i;
            break;
        }
        part += c;
    }
    if (read[0].isEmpty() || !restLeavesDateWhole(typed.mid(end)))
        return false;
    parts = QStringList { read[0], read[1], read[2] };
    // Year first, one or two short groups are a day or a month and a day.
    if (order.startsWith(QLatin1Char('y')) && parts.at(2).isEmpty() && parts.at(0).size() <= 2)
        parts = parts.at(1).isEmpty() ? QStringList { QString(), QString(), parts.at(0) }
                                      : QStringList { QString(), parts.at(0), parts.at(1) };
    return true;
}

// Whether every part written names the day, month or year of the date the
// conversion gave; a part left out is not compared unless every part counts.
bool partsNameDate(
    const QStringList& parts, const QString& order, const QString& date, bool everyPart)
{
    for (int i = 0; i < 3; ++i) {
        const QString& part = parts.at(i);
        if (part.isEmpty()) {
            if (everyPart)
                return false;
            continue;
        }
        const bool name = part.at(0).isLetter();
        switch (order.at(i).toLatin1()) {
        case 'd':
            if (name || part.toInt() != CDate::GetGiorno(date))
                return false;
            break;
        case 'm':
            if ((name ? monthFromName(part) : part.toInt()) != CDate::GetMese(date))
                return false;
            break;
        default:
            if (name
                || part.toInt()
                    != (part.size() > 2 ? CDate::GetAnno(date) : CDate::GetAnno(date) % 100))
                return false;
            break;
        }
    }
    return true;
}

// Day or month part of a typed date: a long part is read as a number and cut
// to two characters, a zero part takes the default or today's value.
// Today is asked only for a missing part: reading the clock reads the time
// zone, which a file of many dates would otherwise pay for each value.
QString dayOrMonthPart(QString part, int defaultValue, int (*todayValue)())
{
    if (part.size() > 2)
        part = QString::number(part.toInt()).left(2);
    if (part.toInt() == 0)
        part = QString::number(defaultValue != 0 ? defaultValue : todayValue());
    if (part.size() == 1)
        part.prepend(QLatin1Char('0'));
    return part;
}

QString yearPart(QString part, int defaultYear)
{
    if (part.toInt() == 0)
        part = QString::number(defaultYear != 0 ? defaultYear : CDate::AnnoOggi());
    if (part.size() == 1)
        part.prepend(QLatin1Char('0'));
    if (part.size() == 2) {
        const int thisYear = CDate::AnnoOggi();
        if (thisYear > 2029)
            part.prepend(QString::number(thisYear).left(2));
        else
            part.prepend(part.toInt() < 30 ? QLatin1String("20") : QLatin1String("19"));
    } else if (part.size() == 3) {
        part.prepend(QLatin1Char('0'));
    } else if (part.size() > 4) {
        part.truncate(4);
    }
    return part;
}

// Where day, month and year stand among the three groups of a typed date and
// how wide each group is when the text has no separators.
struct DateLayout
{
    int dayGroup = 0;
    int monthGroup = 0;
    int yearGroup = 0;
    int widths[3] = { 0, 0, 0 };
};

// The layout of a date format, the regional short format when it is empty:
// only its letters d, m and y count.
DateLayout layoutOf(QString format)
{
    if (format.isEmpty())
        format = CSystem::GetFormatShortDateW(true);
    QString reducedFormat;
    for (const QChar c : format) {
        if (c == QLatin1Char('d') || c == QLatin1Char('m') || c == QLatin1Char('y'))
            reducedFormat += c;
    }
    DateLayout layout;
    auto fixed = [&layout](int day, int month, int year, int w0, int w1, int w2) {
        layout.dayGroup = day;
        layout.monthGroup = month;
        layout.yearGroup = year;
        layout.widths[0] = w0;
        layout.widths[1] = w1;
        layout.widths[2] = w2;
    };
    if (reducedFormat == QLatin1String("ddmmyy")) {
        fixed(0, 1, 2, 2, 2, 2);
    } else if (reducedFormat == QLatin1String("yymmdd")) {
        fixed(2, 1, 0, 2, 2, 2);
    } else if (reducedFormat == QLatin1String("ddmmyyyy")) {
        fixed(0, 1, 2, 2, 2, 4);
    } else if (reducedFormat == QLatin1String("yyyymmdd")) {
        fixed(2, 1, 0, 4, 2, 2);
    } else {
        bool daySeen = false;
        bool monthSeen = false;
        bool yearSeen = false;
        int group = -1;
        QChar previous;
        for (const QChar c : reducedFormat) {
            if (c != previous) {
                if (++group > 2)
                    break;
                previous = c;
                if (c == QLatin1Char('d') && !daySeen) {
                    daySeen = true;
                    layout.dayGroup = group;
                } else if (c == QLatin1Char('m') && !monthSeen) {
                    monthSeen = true;
                    layout.monthGroup = group;
                } else if (c == QLatin1Char('y') && !yearSeen) {
                    yearSeen = true;
                    layout.yearGroup = group;
                }
            }
            ++layout.widths[group];
        }
    }
    for (const int group : { layout.dayGroup, layout.monthGroup, layout.yearGroup })
        layout.widths[group] = qMax(layout.widths[group], 2);
    if (layout.yearGroup == 2)
        layout.widths[2] = qMax(layout.widths[2], 4);
    return layout;
}

bool hasAmPm(const QString& format)
{
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('a') || c == QLatin1Char('A')))
            return true;
    }
    return false;
}

// The end of the day, 24:00, written in a Qt time format: the last minute of
// the day with its 23 and 59 shown as 24 and 00. Quoted text is the format's
// own and stays as written. A 12-hour format has no hour 24 (it would read
// 11:00 PM) and shows midnight.
QString endOfDayText(const QLocale& locale, const QString& format)
{
    if (hasAmPm(format))
        return locale.toString(QTime(0, 0), format);
    const QTime lastMinute(23, 59);
    QString result;
    QString piece;
    const auto flush = [&](bool literal) {
        QString text = locale.toString(lastMinute, piece);
        if (!literal) {
            text.replace(QLatin1String("23"), QLatin1String("24"));
            text.replace(QLatin1String("59"), QLatin1String("00"));
        }
        result += text;
        piece.clear();
    };
    const QChar quote = QLatin1Char('\'');
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != quote) {
            piece += c;
            continue;
        }
        flush(false);
        // A quoted run, a doubled quote standing for a quote inside it.
        piece += c;
        for (++i; i < format.size(); ++i) {
            piece += format.at(i);
            if (format.at(i) == quote) {
                if (i + 1 < format.size() && format.at(i + 1) == quote) {
                    piece += quote;
                    ++i;
                    continue;
                }
                break;
            }
        }
        flush(true);
    }
    flush(false);
    return result;
}

} // namespace

QString CStringNumero::ConvFromQDate(const QDate& date)
{
    if (!date.isValid())
        return QStringLiteral("00000000");
    return QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')) + twoDigits(date.month())
        + twoDigits(date.day());
}

QString CStringNumero::ConvFromQTime(const QTime& time)
{
    if (!time.isValid())
        return QString();
    return twoDigits(time.hour()) + twoDigits(time.minute()) + twoDigits(time.second())
        + QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'));
}

QString CStringNumero::ConvIntDateToSNum(const QString& text, QString format)
{
    return ConvIntDateToSNum(text, format, 0, 0, 0);
}

QString CStringNumero::ConvIntDateToSNum(
    const QString& text, QString format, int defaultYear, int defaultMonth, int defaultDay)
{
    const QString typed = LocalNumberToAnsiNumber(text, QChar());
    const DateLayout layout = layoutOf(format);

    QString groups[3];
    int current = 0;
    bool separatorSeen = false;
    for (const QChar c : typed) {
        if (current > 2)
            break;
        if (c.isDigit() || (current == layout.monthGroup && c.isLetter())) {
            groups[current] += c;
        } else {
            separatorSeen = true;
            if (!groups[current].isEmpty())
                ++current;
        }
    }
    if (!separatorSeen) {
        int pos = 0;
        for (int g = 0; g < 3; ++g) {
            groups[g] = typed.mid(pos, layout.widths[g]);
            pos += layout.widths[g];
        }
    }

    QString day = groups[layout.dayGroup];
    QString month = groups[layout.monthGroup];
    QString year = groups[layout.yearGroup];

    // With a year-first layout a short first group and no third one is a day,
    // or a month and a day, of the default year.
    if (layout.yearGroup == 0 && layout.monthGroup == 1 && layout.dayGroup == 2
        && layout.widths[0] == 4 && (groups[0].size() == 1 || groups[0].size() == 2)
        && groups[2].isEmpty()) {
        if (groups[1].isEmpty()) {
            day = groups[0];
            month.clear();
        } else {
            month = groups[0];
            day = groups[1];
        }
        year.clear();
    }

    if (!month.isEmpty() && month.at(0).isLetter()) {
        const int number = monthFromName(month);
        month = number > 0 ? QString::number(number) : QString();
    }
    if (month.size() == 2 && month.at(1).isLetter())
        month.truncate(1);

    day = dayOrMonthPart(day, defaultDay, &CDate::GiornoOggi);
    month = dayOrMonthPart(month, defaultMonth, &CDate::MeseOggi);
    year = yearPart(year, defaultYear);
    return year + month + day;
}

QString CStringNumero::ConvIntDateYMDToSNum(const QString& text)
{
    return ConvIntDateToSNum(text, QStringLiteral("yyyy-mm-dd"), 0, 0, 0);
}

bool CStringNumero::ReadTypedDate(
    const QString& text, QString& date, const QString& format, bool everyPart)
{
    const QString typed = LocalNumberToAnsiNumber(text.trimmed(), QChar());
    if (typed.isEmpty()) {
        date.clear();
        return true;
    }
    const QString order = dateOrder(format.isEmpty() ? CSystem::GetFormatShortDateW(true) : format);
    QStringList parts;
    if (order.isEmpty() || !typedDateParts(typed, order, layoutOf(format).widths, parts))
        return false;
    const QString read = ConvIntDateToSNum(typed, format);
    if (!partsNameDate(parts, order, read, everyPart))
        return false;
    date = read;
    return true;
}

QString CStringNumero::ConvIntTimeToSNum(const QString& text)
{
    QString parts[4];
    int part = 0;
    int taken = 0;
    for (const QChar c : text) {
        const bool isPartChar = c.unicode() < 0x80 ? isAsciiDigit(c) || isAsciiLetter(c)
                                                   : c.isLetter() || c.isNumber();
        if (isPartChar) {
            if (taken == 2) {
                part = qMin(part + 1, 3);
                taken = 0;
            }
            parts[part] += c;
            ++taken;
        } else {
            part = qMin(part + 1, 3);
            taken = 0;
        }
    }
    // The fraction is decimals of a second: ".5" is half a second, not 5 ms.
    const QString result = padLeft(parts[0], 2) + padLeft(parts[1], 2) + padLeft(parts[2], 2)
        + parts[3].left(3).leftJustified(3, QLatin1Char('0'));
    return result == QLatin1String("000000000") ? QString() : result;
}

QString CStringNumero::ConvIsoDateToIntDate(
    const QString& isoDateTime, const QString& format, const LangModule* language)
{
    const QDateTime dateTime = QDateTime::fromString(isoDateTime, Qt::ISODate);
    if (!dateTime.isValid())
        return QString();
    const QLocale locale = language ? language->Locale() : QLocale();
    if (format.isEmpty())
        return locale.toString(dateTime, QLocale::ShortFormat);
    return locale.toString(dateTime, format);
}

QString CStringNumero::ConvSNumPulisciPerData(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (isAsciiDigit(c))
            digits += c;
    }
    return digits.size() < 8 ? QString() : digits.left(8);
}

QString CStringNumero::ConvSNumPulisciPerTime(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (isAsciiDigit(c))
            digits += c;
    }
    return digits.size() < 9 ? QString() : digits.left(9);
}

QString CStringNumero::ConvSNumToDateForInput(const QString& date, QString format)
{
    if (date.isEmpty())
        return date;
    if (format.isEmpty())
        format = formatoRegionale();
    if (sepaSoloSpazi(format))
        return ConvSNumToIntDate(date, formatoInputSpazi(format));
    QChar punctuation;
    QString kept;
    for (const QChar c : format) {
        if (c == QLatin1Char('y') || c == QLatin1Char('d') || c == QLatin1Char('m')) {
            kept += c;
        } else if (c.isPunct()) {
            if (punctuation.isNull())
                punctuation = c;
            if (c == punctuation)
                kept += c;
        }
    }
    QString previous;
    while (kept != previous) {
        previous = kept;
        if (!kept.contains(QLatin1String("yyyy"))) {
            const int pos = kept.indexOf(QLatin1String("yy"));
            if (pos >= 0)
                kept.replace(pos, 2, QStringLiteral("yyyy"));
        }
        kept.replace(QLatin1String("ddd"), QLatin1String("dd"));
        kept.replace(QLatin1String("mmm"), QLatin1String("mm"));
    }
    return ConvSNumToIntDate(date, kept);
}

QString CStringNumero::ConvSNumToIntDate(const QString& date, const QString& format)
{
    return ConvSNumToIntDate(date, format, nullptr);
}

QString CStringNumero::ConvSNumToIntDate(
    const QString& date, const QString& format, const LangModule* language)
{
    if (date.isEmpty())
        return date;
    // A stored date must be eight digits; a shorter one shows empty rather
    // than as some other day.
    const QString digits = date.left(8);
    if (digits.size() < 8 || !allDecimalDigits(digits))
        return QString();
    QString qtFormat = format.isEmpty() ? CSystem::GetFormatShortDateW(false) : format;
    qtFormat.replace(QLatin1Char('m'), QLatin1Char('M'));
    return displayLocale(language).toString(ConvSNumToQDate(digits), qtFormat);
}

QString CStringNumero::ConvSNumToIntDate_YearThousand(const QString& date, QString format)
{
    if (date.isEmpty())
        return date;
    if (format.isEmpty())
        format = CSystem::GetFormatShortDateW(true);
    if (!format.contains(QLatin1String("yyyy"))) {
        const int pos = format.indexOf(QLatin1String("yy"));
        if (pos >= 0)
            format.replace(pos, 2, QStringLiteral("yyyy"));
    }
    return ConvSNumToIntDate(date, format);
}

QDate CStringNumero::ConvSNumToQDate(const QString& date)
{
    const QString digits = date.left(8);
    if (digits.size() < 8 || !allDecimalDigits(digits))
        return QDate(CDate::AnnoOggi(), CDate::MeseOggi(), CDate::GiornoOggi());
    return QDate(digitsValue(digits, 0, 4), digitsValue(digits, 4, 2), digitsValue(digits, 6, 2));
}

QString CStringNumero::ConvSNumToIntTime(const QString& time, const QString& format)
{
    return ConvSNumToIntTime(time, format, nullptr);
}

QString CStringNumero::ConvSNumToIntTime(
    const QString& time, const QString& format, const LangModule* language)
{
    if (time.isEmpty())
        return time;
    const QString digits = time.left(9);
    if (!allDecimalDigits(digits))
        return QString();
    const QString qtFormat = format.isEmpty() ? QStringLiteral("hh:mm") : format;
    const QLocale locale = displayLocale(language);
    if (digits == internalTimeEndOfDay())
        return endOfDayText(locale, qtFormat);
    return locale.toString(ConvSNumToQTime(digits), qtFormat);
}

QTime CStringNumero::ConvSNumToQTime(const QString& time)
{
    if (time.isEmpty())
        return QTime();
    return QTime(leadingInteger(time, 0, 2), leadingInteger(time, 2, 2), leadingInteger(time, 4, 2),
        leadingInteger(time, 6, 3));
}

QString CStringNumero::ConvSNumToXMLDate(const QString& date)
{
    return ConvSNumToIntDate(date, QStringLiteral("yyyy-mm-dd"));
}

QString CStringNumero::ConvSNumToXMLTime(const QString& time)
{
    return ConvSNumToIntTime(time, QStringLiteral("hh:mm:ss.zzz"));
}
