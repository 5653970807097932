/*
 * Handles calendar dates as text of eight digits, yyyyMMdd, with the empty string for "no date" or
 * a failed calculation. Date arithmetic splits the text into year, month and day, computes on
 * those through addMonths, addDays or the month lengths, and writes the result back as text.
 * Results outside the years 1 to 9999 come out empty. The current day comes from one function,
 * today(), which tests can override. Names of days, months and longer periods come from word
 * tables and are translated at the time of the call.
 */
#include "system/cdate.h"

#include "system/cstringnumero.h"
#include "system/cstringtesto.h"
#include "system/langmodule.h"

#include <QCoreApplication>

#include <atomic>
#include <limits>

namespace {

constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;
// Any count beyond this leaves the years 1-9999 whatever its unit, so larger
// counts are cut to it before they are multiplied.
constexpr qint64 kHugeCount = Q_INT64_C(1000000000000);
// Lies far outside the days a QDate can represent, so it can stand for "no day set".
constexpr qint64 kNoTestDay = std::numeric_limits<qint64>::min();

// One value shared by the whole process. Being a function-local static it exists from its first
// use, and being atomic it may be read by other threads while a test sets it.
std::atomic<qint64>& testJulianDay()
{
    static std::atomic<qint64> day { kNoTestDay };
    return day;
}

QDate today()
{
    const qint64 day = testJulianDay().load();
    return day == kNoTestDay ? QDate::currentDate() : QDate::fromJulianDay(day);
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isAsciiDigits(const QString& text)
{
    for (const QChar c : text) {
        if (!isAsciiDigit(c))
            return false;
    }
    return true;
}

// Value of the ASCII digits at [pos, pos + len); -1 when any other character stands there.
int digitsValue(const QString& text, int pos, int len)
{
    if (pos < 0 || pos + len > text.size())
        return -1;
    // The calls here pass a `len` of 4 at most, so the sum cannot overflow.
    int value = 0;
    for (int i = pos; i < pos + len; ++i) {
        if (!isAsciiDigit(text.at(i)))
            return -1;
        value = value * 10 + (text.at(i).unicode() - '0');
    }
    return value;
}

// A signed count made of digits and minus signs, cut to +-kHugeCount; 0 when
// the text is no integer.
qint64 readCount(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (ok)
        return qBound(-kHugeCount, value, kHugeCount);
    // What did not convert is either too many digits or no integer at all, such as "", "-" or
    // "1-2"; only the former keeps its sign and counts as huge.
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QString digits = negative ? text.mid(1) : text;
    if (digits.isEmpty() || !isAsciiDigits(digits))
        return 0;
    // Too long for 64 bits: far beyond any date either way.
    return negative ? -kHugeCount : kHugeCount;
}

struct Ymd
{
    int y = 0;
    int m = 0;
    int d = 0;
};

// `out` is written on success only. A non-digit makes its field -1, which the range test rejects
// together with numbers out of range.
bool readValidDate(const QString& date, Ymd* out)
{
    if (date.size() != 8)
        return false;
    const int y = digitsValue(date, 0, 4);
    const int m = digitsValue(date, 4, 2);
    const int d = digitsValue(date, 6, 2);
    if (y < kMinYear || m < 1 || m > 12 || d < 1 || d > CDate::GetUltimoGiornoMese(y, m))
        return false;
    *out = { y, m, d };
    return true;
}

// The parts must have been checked by the caller. Zero padding writes year 5 as "0005", and this
// fixed width is what lets dates be compared as plain text.
QString writeDate(int y, int m, int d)
{
    return QString::number(y).rightJustified(4, QLatin1Char('0'))
        + QString::number(m).rightJustified(2, QLatin1Char('0'))
        + QString::number(d).rightJustified(2, QLatin1Char('0'));
}

// Month arithmetic with the day kept unless the target month is shorter.
QString addMonths(const Ymd& date, qint64 months)
{
    // Months are numbered year * 12 + month - 1, so January of year 1 is 12. One month after 31
    // January 2024 gives 24289, which is year 2024 with remainder 1, hence February, and the day
    // drops to 29. The test on `months` keeps the sum from overflowing on huge counts.
    constexpr qint64 kFirst = qint64(kMinYear) * 12;
    constexpr qint64 kLast = qint64(kMaxYear) * 12 + 11;
    if (months < -kLast || months > kLast)
        return QString();
    const qint64 index = qint64(date.y) * 12 + (date.m - 1) + months;
    if (index < kFirst || index > kLast)
        return QString();
    const int y = int(index / 12);
    const int m = int(index % 12) + 1;
    return writeDate(y, m, qMin(date.d, CDate::GetUltimoGiornoMese(y, m)));
}

QString addDays(const Ymd& date, qint64 days)
{
    constexpr qint64 kSpan = Q_INT64_C(3652059); // days from 1 January 1 to 31 December 9999
    // Bounding the count first keeps the Julian day sum small; a result outside the supported
    // years is then turned into an empty string by FromQDate.
    if (days < -kSpan || days > kSpan)
        return QString();
    return CDate::FromQDate(
        QDate::fromJulianDay(QDate(date.y, date.m, date.d).toJulianDay() + days));
}

QString monthStart(const QString& date)
{
    // Empty input has to pass through, or a failed addMonths would come out as the text "01".
    return date.isEmpty() ? date : date.left(6) + QLatin1String("01");
}

// Months of one unit of a period code, 0 for weeks and days, -1 for none.
int periodUnitMonths(const QString& code, QChar* unit)
{
    static const struct
    {
        char letter;
        int months;
    } units[]
        = { { 'M', 1 }, { 'B', 2 }, { 'Q', 3 }, { 'S', 6 }, { 'Y', 12 }, { 'W', 0 }, { 'D', 0 } };
    // The letter may stand anywhere in the code, and the first match in table order wins, so "YM"
    // counts as months. Only capitals match, and `unit` is left alone when nothing does.
    for (const auto& u : units) {
        if (code.contains(QLatin1Char(u.letter))) {
            *unit = QLatin1Char(u.letter);
            return u.months;
        }
    }
    return -1;
}

qint64 periodCount(const QString& code)
{
    // Digits and minus signs are picked out wherever they stand: "3M" gives 3, "-3M" gives -3 and
    // "M" gives 0.
    return readCount(CStringTesto::KeepOnlySpecifiedChar(code, QStringLiteral("-0123456789")));
}

// Must equal the context in the QT_TRANSLATE_NOOP entries, because translations are looked up by
// context and source text together. The macro only marks the words for extraction.
const char* const kContext = "CDate";

// Index 0 is the word for the unit itself; a null entry has no name.
const char* const kDays[]
    = { QT_TRANSLATE_NOOP("CDate", "Day"), QT_TRANSLATE_NOOP("CDate", "Monday"),
          QT_TRANSLATE_NOOP("CDate", "Tuesday"), QT_TRANSLATE_NOOP("CDate", "Wednesday"),
          QT_TRANSLATE_NOOP("CDate", "Thursday"), QT_TRANSLATE_NOOP("CDate", "Friday"),
          QT_TRANSLATE_NOOP("CDate", "Saturday"), QT_TRANSLATE_NOOP("CDate", "Sunday") };
const char* const kDaysShort[] = { nullptr, QT_TRANSLATE_NOOP("CDate", "Mon"),
    QT_TRANSLATE_NOOP("CDate", "Tue"), QT_TRANSLATE_NOOP("CDate", "Wed"),
    QT_TRANSLATE_NOOP("CDate", "Thu"), QT_TRANSLATE_NOOP("CDate", "Fri"),
    QT_TRANSLATE_NOOP("CDate", "Sat"), QT_TRANSLATE_NOOP("CDate", "Sun") };
const char* const kMonths[] = { QT_TRANSLATE_NOOP("CDate", "Month"),
    QT_TRANSLATE_NOOP("CDate", "January"), QT_TRANSLATE_NOOP("CDate", "February"),
    QT_TRANSLATE_NOOP("CDate", "March"), QT_TRANSLATE_NOOP("CDate", "April"),
    QT_TRANSLATE_NOOP("CDate", "May"), QT_TRANSLATE_NOOP("CDate", "June"),
    QT_TRANSLATE_NOOP("CDate", "July"), QT_TRANSLATE_NOOP("CDate", "August"),
    QT_TRANSLATE_NOOP("CDate", "September"), QT_TRANSLATE_NOOP("CDate", "October"),
    QT_TRANSLATE_NOOP("CDate", "November"), QT_TRANSLATE_NOOP("CDate", "December") };
// "May" is the same word in both forms and so shares one translation.
const char* const kMonthsShort[]
    = { nullptr, QT_TRANSLATE_NOOP("CDate", "Jan"), QT_TRANSLATE_NOOP("CDate", "Feb"),
          QT_TRANSLATE_NOOP("CDate", "Mar"), QT_TRANSLATE_NOOP("CDate", "Apr"),
          QT_TRANSLATE_NOOP("CDate", "May"), QT_TRANSLATE_NOOP("CDate", "Jun"),
          QT_TRANSLATE_NOOP("CDate", "Jul"), QT_TRANSLATE_NOOP("CDate", "Aug"),
          QT_TRANSLATE_NOOP("CDate", "Sep"), QT_TRANSLATE_NOOP("CDate", "Oct"),
          QT_TRANSLATE_NOOP("CDate", "Nov"), QT_TRANSLATE_NOOP("CDate", "Dec") };
const char* const kQuarters[] = { QT_TRANSLATE_NOOP("CDate", "Quarter"),
    QT_TRANSLATE_NOOP("CDate", "1. Quarter"), QT_TRANSLATE_NOOP("CDate", "2. Quarter"),
    QT_TRANSLATE_NOOP("CDate", "3. Quarter"), QT_TRANSLATE_NOOP("CDate", "4. Quarter") };
const char* const kQuartersShort[]
    = { nullptr, QT_TRANSLATE_NOOP("CDate", "1.Quart"), QT_TRANSLATE_NOOP("CDate", "2.Quart"),
          QT_TRANSLATE_NOOP("CDate", "3.Quart"), QT_TRANSLATE_NOOP("CDate", "4.Quart") };
const char* const kSemesters[] = { QT_TRANSLATE_NOOP("CDate", "Semester"),
    QT_TRANSLATE_NOOP("CDate", "1. Semester"), QT_TRANSLATE_NOOP("CDate", "2. Semester") };
const char* const kSemestersShort[]
    = { nullptr, QT_TRANSLATE_NOOP("CDate", "1.Sem"), QT_TRANSLATE_NOOP("CDate", "2.Sem") };

QString translated(const char* source, const LangModule* language)
{
    if (!source)
        return QString();
    return language ? language->translate(kContext, source, nullptr)
                    : QCoreApplication::translate(kContext, source);
}

// The array length is deduced from the table passed, so a number past either end gives an empty
// string. The sign test has to come before the cast to an unsigned type.
template <std::size_t N>
QString name(const char* const (&table)[N], int number, const LangModule* language)
{
    return number >= 0 && std::size_t(number) < N ? translated(table[number], language) : QString();
}

} // namespace

QString CDate::DataOggi()
{
    return FromQDate(today());
}

// Year, month and day are each read from the clock anew, so around midnight they can belong to
// different days; DataOggi takes all three from one reading.
int CDate::AnnoOggi()
{
    return today().year();
}

int CDate::MeseOggi()
{
    return today().month();
}

int CDate::GiornoOggi()
{
    return today().day();
}

// An invalid date lifts the override and returns to the system clock. The setting reaches whatever
// goes through today(), GetAnnoConSecolo included.
void CDate::SetTodayForTest(const QDate& date)
{
    testJulianDay().store(date.isValid() ? date.toJulianDay() : kNoTestDay);
}

// Eight digits that name no real day, such as "20230231", give an invalid QDate.
QDate CDate::ToQDate(const QString& date)
{
    if (date.size() != 8 || !isAsciiDigits(date))
        return QDate();
    return QDate(digitsValue(date, 0, 4), digitsValue(date, 4, 2), digitsValue(date, 6, 2));
}

QString CDate::FromQDate(const QDate& date)
{
    // Years the internal form cannot hold in four digits are no date either.
    if (!date.isValid() || date.year() < kMinYear || date.year() > kMaxYear)
        return QString();
    return writeDate(date.year(), date.month(), date.day());
}

// GetUltimoGiornoMese returns 0 for a bad year or month, so callers can pass its result on as the
// day untested and get an empty string here.
QString CDate::CreaData(int year, int month, int day)
{
    if (year < kMinYear || year > kMaxYear || month < 1 || month > 12 || day < 1
        || day > GetUltimoGiornoMese(year, month))
        return QString();
    return writeDate(year, month, day);
}

// Checks and normalises in place: "0" becomes empty and valid, "20231231120000" is cut to
// "20231231", and "-5", "2023" or "20230231" return false with the text unchanged.
bool CDate::TestaData(QString& date)
{
    // A text whose value is 0, or that reads as no whole number at all, is
    // "no date", which is valid. A run of digits too long for an integer is
    // still a number and is cut below.
    bool number = false;
    const qlonglong value = date.toLongLong(&number);
    if (date.isEmpty() || (number && value == 0) || (!number && !isAsciiDigits(date))) {
        date.clear();
        return true;
    }
    if (!isAsciiDigits(date))
        return false;
    if (date.size() < 8)
        return false;
    Ymd ymd;
    if (!readValidDate(date.left(8), &ymd))
        return false;
    date.truncate(8);
    return true;
}

// Works on a local text, so that `date` keeps its old value when either step fails.
bool CDate::TestaData_ConvIntDateToSNum(const QString& text, QString& date)
{
    // Read whole: the plain conversion would complete "31x12x2023" or
    // "2023-12-31" to another day.
    QString read;
    if (!CStringNumero::ReadTypedDate(text, read) || !TestaData(read))
        return false;
    date = read;
    return true;
}

// This and the next two getters return 0 when the text is not eight characters long or their own
// field is unreadable. They don't check the fields against each other, so day 31 is accepted in a
// February.
int CDate::GetAnno(const QString& date)
{
    return date.size() == 8 ? qMax(0, digitsValue(date, 0, 4)) : 0;
}

int CDate::GetMese(const QString& date)
{
    const int month = date.size() == 8 ? digitsValue(date, 4, 2) : 0;
    return month >= 1 && month <= 12 ? month : 0;
}

int CDate::GetGiorno(const QString& date)
{
    const int day = date.size() == 8 ? digitsValue(date, 6, 2) : 0;
    return day >= 1 && day <= 31 ? day : 0;
}

int CDate::GetUltimoGiornoMese(int year, int month)
{
    if (year < kMinYear || year > kMaxYear || month < 1 || month > 12)
        return 0;
    switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        // 1900 gets 28 days and 2000 gets 29.
        return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
    default:
        return 31;
    }
}

// The day in `date` is not looked at, so "20230299" still gives "20230228".
QString CDate::GetUltimaDataMese(const QString& date)
{
    const int year = GetAnno(date);
    const int month = GetMese(date);
    return CreaData(year, month, GetUltimoGiornoMese(year, month));
}

QString CDate::GetPrimaDataProssimoMese(const QString& date)
{
    const int year = GetAnno(date);
    const int month = GetMese(date);
    // Without this test an unreadable month, 0, would lead to January of the same year. After
    // December 9999 it is CreaData that returns the empty string.
    if (month == 0)
        return QString();
    return month == 12 ? CreaData(year + 1, 1, 1) : CreaData(year, month + 1, 1);
}

// Monday is 1 and Sunday 7, matching the indices of the day name tables; 0 means there is no such
// day.
int CDate::GiornoSettimana(int year, int month, int day)
{
    return CreaData(year, month, day).isEmpty() ? 0 : QDate(year, month, day).dayOfWeek();
}

QString CDate::AggiungiGiorni(const QString& date, int days)
{
    Ymd ymd;
    return readValidDate(date, &ymd) ? addDays(ymd, days) : QString();
}

QString CDate::AggiungiMesi(const QString& date, int months)
{
    Ymd ymd;
    return readValidDate(date, &ymd) ? addMonths(ymd, months) : QString();
}

QString CDate::AggiungiAnni(const QString& date, int years)
{
    Ymd ymd;
    // Widened before the multiplication, so that a large `years` cannot overflow. 29 February 2024
    // plus one year gives 28 February 2025.
    return readValidDate(date, &ymd) ? addMonths(ymd, qint64(years) * 12) : QString();
}

// A code is an optional count, a unit D, W, M or Y and, for months and years, an optional E for
// the end of the month: from 15 January 2023 "1ME" gives 28 February. Minus signs are filtered
// out, so the date only moves forward, and a missing or zero count means 1.
QString CDate::AggiungiRipetizione(const QString& date, QString code, QString firstDate)
{
    Ymd ymd;
    if (!readValidDate(date, &ymd))
        return QString();
    code = CStringTesto::KeepOnlySpecifiedChar(
        code.trimmed().toUpper(), QStringLiteral("0123456789DWMYE"));
    int digits = 0;
    while (digits < code.size() && isAsciiDigit(code.at(digits)))
        ++digits;
    if (digits == code.size())
        return QString();
    qint64 count = readCount(code.left(digits));
    if (count == 0)
        count = 1;
    const QChar unit = code.at(digits);
    const bool toMonthEnd = digits + 1 < code.size() && code.at(digits + 1) == QLatin1Char('E');

    if (unit == QLatin1Char('D'))
        return addDays(ymd, count);
    if (unit == QLatin1Char('W'))
        return addDays(ymd, count * 7);
    if (unit != QLatin1Char('M') && unit != QLatin1Char('Y'))
        return QString();

    QString result = addMonths(ymd, unit == QLatin1Char('M') ? count : count * 12);
    if (result.isEmpty())
        return result;
    const int year = GetAnno(result);
    const int month = GetMese(result);
    const int lastDay = GetUltimoGiornoMese(year, month);
    // From 28 February 2023 with "1M" and a first date of 31 January, addMonths gives 28 March and
    // the step below raises it to the 31st; in April `lastDay` would hold it at 30.
    int day = GetGiorno(result);
    // A series started on the 29th-31st returns to that day after a short month.
    if (!firstDate.isEmpty())
        day = qMax(day, qMin(GetGiorno(firstDate), lastDay));
    if (toMonthEnd)
        day = lastDay;
    return CreaData(year, month, day);
}

// Counts the monthly dates from `first` on, itself included, that do not pass `last`: 15 January
// to 15 March gives 3. An empty `last` or an invalid `first` gives 0.
int CDate::ContaMesi(const QString& first, const QString& last)
{
    Ymd ymd;
    if (last.isEmpty() || !readValidDate(first, &ymd))
        return 0;
    int count = 0;
    QString running = first;
    while (running <= last) {
        running = AggiungiMesi(running, 1);
        ++count;
        // After December 9999 AggiungiMesi returns an empty string, which sorts before `last` and
        // would keep the loop going forever.
        if (running < first)
            break;
    }
    return count;
}

// Gives the start of the last unit in a period of several: from 15 January 2023 "3M" gives 1 March
// and "3W" adds 14 days. A count of 1 or less, or none, returns the date as it came, unchecked and
// not moved to the start of its month.
QString CDate::StartPeriod(QString date, QString code)
{
    if (date.isEmpty() || code.isEmpty())
        return date;
    const qint64 count = periodCount(code);
    if (count <= 1)
        return date;
    QChar unit;
    const int unitMonths = periodUnitMonths(code, &unit);
    Ymd ymd;
    if (unitMonths < 0 || !readValidDate(date, &ymd))
        return QString();
    const qint64 skipped = count - 1;
    if (unit == QLatin1Char('W'))
        return addDays(ymd, skipped * 7);
    if (unit == QLatin1Char('D'))
        return addDays(ymd, skipped);
    return monthStart(addMonths(ymd, skipped * unitMonths));
}

// Gives the last day of the period: from 15 January 2023 "3M" ends on 31 March and "3W" 20 days
// later. Month-based units count from the start of the date's month, W and D from the date itself.
// A missing or zero count means 1, and a negative one returns the date unchanged.
QString CDate::EndPeriod(QString date, QString code)
{
    if (date.isEmpty() || code.isEmpty())
        return date;
    qint64 count = periodCount(code);
    if (count < 0)
        return date;
    if (count == 0)
        count = 1;
    QChar unit;
    const int unitMonths = periodUnitMonths(code, &unit);
    Ymd ymd;
    if (unitMonths < 0 || !readValidDate(date, &ymd))
        return QString();
    if (unit == QLatin1Char('W'))
        return addDays(ymd, count * 7 - 1);
    if (unit == QLatin1Char('D'))
        return addDays(ymd, count - 1);
    ymd.d = 1;
    return GetUltimaDataMese(addMonths(ymd, count * unitMonths - 1));
}

// Blocks are counted from January: for August and 3 months, 8 - 7 % 3 = 7 gives 1 July. Above 12
// the length is cut to whole years and blocks begin at multiples of it, so 2023 with 24 starts on
// 1 January 2022. Lengths below 1 count as 1.
QString CDate::GetPrimaDataPeriodo(const QString& date, int months)
{
    const int year = GetAnno(date);
    const int month = GetMese(date);
    if (year == 0 || month == 0)
        return QString();
    const int n = qMax(1, months);
    if (n <= 12)
        return CreaData(year, month - (month - 1) % n, 1);
    const int years = n / 12;
    return CreaData(year - year % years, 1, 1);
}

QString CDate::GetUltimaDataPeriodo(const QString& date, int months)
{
    const int year = GetAnno(date);
    const int month = GetMese(date);
    if (year == 0 || month == 0)
        return QString();
    // August with 3 gives 3 * (8 / 3 + 1) = 9, so 30 September; December with 5 gives 15, which is
    // held at 12.
    const int n = qMax(1, months);
    if (n <= 12) {
        // A length that does not divide 12 leaves a short last block that ends
        // in December, as GetPrimaDataPeriodo starts it: with no end the last
        // part of a year split into such blocks would run on without limit.
        const int lastMonth = month % n == 0 ? month : qMin(12, n * (month / n + 1));
        return CreaData(year, lastMonth, GetUltimoGiornoMese(year, lastMonth));
    }
    // 2023 with 24 gives 2023 + 2 - 1 - 1 = 2023, the second year of the block 2022-2023.
    const int years = n / 12;
    return CreaData(year + years - year % years - 1, 12, 31);
}

// Like the three tests after it, this compares the text with dates built by CreaData and returns 0
// when the range is not exactly such a period. Both ends must lie in the same year.
int CDate::GetPeriodoEsatto_Anno(const QString& start, const QString& end)
{
    const int year = GetAnno(start);
    if (year == 0 || year != GetAnno(end))
        return 0;
    return start == CreaData(year, 1, 1) && end == CreaData(year, 12, 31) ? year : 0;
}

int CDate::GetPeriodoEsatto_Sem(const QString& start, const QString& end)
{
    const int year = GetAnno(start);
    if (year == 0 || year != GetAnno(end))
        return 0;
    if (start == CreaData(year, 1, 1) && end == CreaData(year, 6, 30))
        return 1;
    if (start == CreaData(year, 7, 1) && end == CreaData(year, 12, 31))
        return 2;
    return 0;
}

int CDate::GetPeriodoEsatto_Trim(const QString& start, const QString& end)
{
    const int year = GetAnno(start);
    if (year == 0 || year != GetAnno(end))
        return 0;
    // 1 April to 30 June matches when `lastMonth` is 6 and gives 2.
    for (int quarter = 1; quarter <= 4; ++quarter) {
        const int lastMonth = quarter * 3;
        if (start == CreaData(year, lastMonth - 2, 1)
            && end == CreaData(year, lastMonth, GetUltimoGiornoMese(year, lastMonth)))
            return quarter;
    }
    return 0;
}

int CDate::GetPeriodoEsatto_Mese(const QString& start, const QString& end)
{
    const int year = GetAnno(start);
    if (year == 0 || year != GetAnno(end))
        return 0;
    for (int month = 1; month <= 12; ++month) {
        if (start == CreaData(year, month, 1)
            && end == CreaData(year, month, GetUltimoGiornoMese(year, month)))
            return month;
    }
    return 0;
}

// Tests the form and coarse bounds, not the calendar: the year has to be 1800 or later, and
// "2023-02-31" passes.
bool CDate::IsIsoDate(const QString& text)
{
    if (text.size() != 10)
        return false;
    for (int i = 0; i < text.size(); ++i) {
        const bool dash = i == 4 || i == 7;
        if (dash ? text.at(i) != QLatin1Char('-') : !text.at(i).isDigit())
            return false;
    }
    // Digits of other scripts do not read as numbers and fail the year bound.
    return text.leftRef(4).toInt() > 1799 && text.midRef(5, 2).toInt() < 13
        && text.midRef(8, 2).toInt() < 32;
}

// Takes "2023-12-31T10:00" as well as "20231231", both giving "20231231". The result is eight
// digits or empty; whether it names a real day is left to the caller.
QString CDate::FromIsoDate(QString text)
{
    const int t = text.indexOf(QLatin1Char('T'));
    if (t >= 0)
        text.truncate(t);
    text = CStringTesto::KeepOnlySpecifiedChar(text, QStringLiteral("1234567890-"));
    if (!text.contains(QLatin1Char('-')))
        return text.size() == 8 ? text : QString();
    if (text.size() != 10)
        return QString();
    const QString date = text.left(4) + text.mid(5, 2) + text.mid(8, 2);
    // Dashes out of place leave dashes in the result: no date.
    return isAsciiDigits(date) ? date : QString();
}

// Only the length is checked; the characters are copied as they stand.
QString CDate::ToIsoDate(const QString& date)
{
    if (date.size() != 8)
        return QString();
    return date.left(4) + QLatin1Char('-') + date.mid(4, 2) + QLatin1Char('-') + date.mid(6, 2);
}

// A short year goes into the current century unless that lies more than ten years ahead: with 2024
// as the current year, 34 gives 2034 and 35 gives 1935. Years above 100 are taken as complete.
int CDate::GetAnnoConSecolo(int year)
{
    if (year > 100)
        return year;
    const int current = AnnoOggi();
    const int result = year + current / 100 * 100;
    return result > current + 10 ? result - 100 : result;
}

// Negative values are days, so -7 gives "7D". 24 gives "2Y", but 12 stays "12M" and 18 "18M".
// Widening first lets the smallest int be negated without overflow.
QString CDate::GetFrequencySymbol(int months)
{
    if (months < 0)
        return QString::number(-qint64(months)) + QLatin1Char('D');
    if (months > 12 && months % 12 == 0)
        return QString::number(months / 12) + QLatin1Char('Y');
    return QString::number(months) + QLatin1Char('M');
}

// Number 0 gives the word for the unit itself, here "Day"; the short-name functions return an
// empty string for it.
QString CDate::NomeGiorno(int day, const LangModule* language)
{
    return name(kDays, day, language);
}

QString CDate::NomeGiornoCorto(int day, const LangModule* language)
{
    return name(kDaysShort, day, language);
}

QString CDate::NomeMese(int month, const LangModule* language)
{
    return name(kMonths, month, language);
}

QString CDate::NomeMeseCorto(int month, const LangModule* language)
{
    return name(kMonthsShort, month, language);
}

QString CDate::NomeTrimestre(int quarter, const LangModule* language)
{
    return name(kQuarters, quarter, language);
}

QString CDate::NomeTrimestreCorto(int quarter, const LangModule* language)
{
    return name(kQuartersShort, quarter, language);
}

QString CDate::NomeSemestre(int semester, const LangModule* language)
{
    return name(kSemesters, semester, language);
}

QString CDate::NomeSemestreCorto(int semester, const LangModule* language)
{
    return name(kSemestersShort, semester, language);
}

// Year and week have no numbered names, so their words go to the translator without a table.
QString CDate::NomeAnno(const LangModule* language)
{
    return translated(QT_TRANSLATE_NOOP("CDate", "Year"), language);
}

QString CDate::NomeSettimana(const LangModule* language)
{
    return translated(QT_TRANSLATE_NOOP("CDate", "Week"), language);
}
