/*
 * Derives periods from other periods or from short codes and puts periods into words. Date
 * arithmetic is left to CDate; the code here picks the calendar unit by asking CDate whether the
 * two ends form an exact year, semester, quarter or month, where a result above zero means yes and
 * gives its number. Only ranges that fit no such unit are handled by whole months or by days.
 */
#include "system/cperiod.h"

#include "system/cdate.h"
#include "system/langmodule.h"

#include <QCoreApplication>

namespace {

// Must equal the context written in each QT_TRANSLATE_NOOP below, since a lookup under another
// context finds no translation.
const char* const kContext = "CPeriod";

QString translated(const char* source, const LangModule* language)
{
    return language ? language->translate(kContext, source, nullptr)
                    : QCoreApplication::translate(kContext, source);
}

// Value of a text of ASCII digits only; -1 for any other text.
int digitsValue(const QString& text)
{
    // toInt would also take a sign or blanks, as in "+5" or " 5"; this loop refuses them. Callers
    // pass at most four characters, so the number cannot overflow.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    }
    return text.isEmpty() ? -1 : text.toInt();
}

bool isMonthStart(const QString& date)
{
    return CDate::GetGiorno(date) == 1;
}

bool isMonthEnd(const QString& date)
{
    // An empty date is not a month end, whatever CDate answers for it.
    return !date.isEmpty() && date == CDate::GetUltimaDataMese(date);
}

// 2015 gives '15; years of fewer than four digits stay whole.
QString yearTag(int year)
{
    const QString text = QString::number(year);
    return text.size() >= 4 ? QLatin1Char('\'') + text.mid(2) : text;
}

QString monthName(int month, bool shortForm, const LangModule* language)
{
    return shortForm ? CDate::NomeMeseCorto(month, language) : CDate::NomeMese(month, language);
}

} // namespace

CPeriod::CPeriod(const QString& dataInizio, const QString& dataFine)
    : DataInizio(dataInizio)
    , DataFine(dataFine)
{
}

CPeriod CPeriod::AnnoPrecedente(const QString& start, const QString& end, int years)
{
    if (years < 1)
        return CPeriod();
    // February 2017 moved one year back would end on 28 February 2016; the correction below makes
    // that the 29th. A range such as 10 to 28 February keeps the shifted day.
    CPeriod result(CDate::AggiungiAnni(start, -years), CDate::AggiungiAnni(end, -years));
    // February of a leap year must follow a common-year February in full.
    if (CDate::GetPeriodoEsatto_Mese(start, end) > 0 || CDate::GetPeriodoEsatto_Trim(start, end) > 0
        || CDate::GetPeriodoEsatto_Sem(start, end) > 0)
        result.DataFine = CDate::GetUltimaDataMese(result.DataFine);
    return result;
}

CPeriod CPeriod::PeriodoPrecedente(const QString& start, const QString& end)
{
    CPeriod result;
    // The previous period ends the day before this one starts; the branches only look for its
    // first day, which stays empty if the last branch meets an invalid date.
    result.DataFine = CDate::AggiungiGiorni(start, -1);
    if (CDate::GetPeriodoEsatto_Anno(start, end) > 0) {
        result.DataInizio = CDate::AggiungiAnni(start, -1);
    } else if (CDate::GetPeriodoEsatto_Mese(start, end) > 0) {
        // A calendar step, not a day count: before February 2015 comes 1 to 31 January, where
        // going back 28 days would start on 4 January.
        result.DataInizio = CDate::AggiungiMesi(start, -1);
    } else if (CDate::GetPeriodoEsatto_Trim(start, end) > 0) {
        result.DataInizio = CDate::AggiungiMesi(start, -3);
    } else if (CDate::GetPeriodoEsatto_Sem(start, end) > 0) {
        result.DataInizio = CDate::AggiungiMesi(start, -6);
    } else if (isMonthStart(start) && isMonthEnd(end)) {
        // Reached by whole months that form no single unit, such as February to May.
        result.DataInizio = CDate::AggiungiMesi(start, -CDate::ContaMesi(start, end));
    } else {
        // Any other range keeps its length in days. For 11 to 20 June daysTo gives 9, plus 1 to
        // count both ends makes 10, so the result is 1 to 10 June.
        const QDate first = CDate::ToQDate(start);
        const QDate last = CDate::ToQDate(end);
        if (first.isValid() && last.isValid())
            result.DataInizio = CDate::AggiungiGiorni(start, -int(first.daysTo(last) + 1));
    }
    return result;
}

CPeriod CPeriod::PeriodoDaStringaAbbreviata(const QString& code)
{
    if (code.size() != 7)
        return CPeriod();
    const int year = digitsValue(code.left(4));
    const QChar letter = code.at(4);
    const QString number = code.mid(5, 2);

    // The whole year stands unless a branch narrows it: "2015M13" gives January to December.
    int firstMonth = 1;
    int lastMonth = 12;
    if (letter == QLatin1Char('M')) {
        const int month = digitsValue(number);
        if (month >= 1 && month <= 12)
            firstMonth = lastMonth = month;
    } else if (letter == QLatin1Char('Q')) {
        const int quarter = QStringList { QStringLiteral("01"), QStringLiteral("02"),
            QStringLiteral("03"), QStringLiteral("04") }
                                .indexOf(number);
        if (quarter >= 0) {
            // "2015Q03" has index 2, so months 7 to 9: 1 July to 30 September.
            firstMonth = quarter * 3 + 1;
            lastMonth = quarter * 3 + 3;
        }
    } else if (letter == QLatin1Char('S')) {
        const bool first = number == QLatin1String("01");
        firstMonth = first ? 1 : 7;
        lastMonth = first ? 6 : 12;
    }
    return CPeriod(CDate::CreaData(year, firstMonth, 1),
        CDate::CreaData(year, lastMonth, CDate::GetUltimoGiornoMese(year, lastMonth)));
}

QString CPeriod::CreaString_PeriodoEsatto(bool shortForm, const LangModule* language) const
{
    if (CDate::GetAnno(DataInizio) == 0 || CDate::GetAnno(DataFine) == 0)
        return QString();
    const int year = CDate::GetPeriodoEsatto_Anno(DataInizio, DataFine);
    if (year > 0)
        return QString::number(year);

    const int startYear = CDate::GetAnno(DataInizio);
    const int endYear = CDate::GetAnno(DataFine);
    // The start year serves semester, quarter and month alike, since such a period lies within one
    // year.
    const QString tag = QLatin1Char(' ') + yearTag(startYear);
    if (const int semester = CDate::GetPeriodoEsatto_Sem(DataInizio, DataFine)) {
        return (shortForm ? CDate::NomeSemestreCorto(semester, language)
                          : CDate::NomeSemestre(semester, language))
            + tag;
    }
    if (const int quarter = CDate::GetPeriodoEsatto_Trim(DataInizio, DataFine)) {
        return (shortForm ? CDate::NomeTrimestreCorto(quarter, language)
                          : CDate::NomeTrimestre(quarter, language))
            + tag;
    }
    if (const int month = CDate::GetPeriodoEsatto_Mese(DataInizio, DataFine))
        return monthName(month, shortForm, language) + tag;

    // What is left is written as a range, and whole months drop the day numbers. In English, 1
    // November 2015 to 31 January 2016 gives "November '15 / January '16"; 10 March to 20 April
    // 2015 gives "10 March / 20 April '15", with the year only once.
    const bool wholeMonths = isMonthStart(DataInizio) && isMonthEnd(DataFine);
    const auto half = [&](const QString& date) {
        const QString name = monthName(CDate::GetMese(date), shortForm, language);
        return wholeMonths ? name
                           : QString::number(CDate::GetGiorno(date)) + QLatin1Char(' ') + name;
    };
    QString first = half(DataInizio);
    if (startYear != endYear)
        first += tag;
    return first + QLatin1String(" / ") + half(DataFine) + QLatin1Char(' ') + yearTag(endYear);
}

QString CPeriod::NomePeriodo(int length, const LangModule* language)
{
    // Positive lengths count months, negative ones days: 24 is two years, -7 a week. The table
    // holds source texts and the match is translated on return, because language may differ from
    // call to call.
    static const struct
    {
        int length;
        const char* source;
    } names[] = {
        { 0, QT_TRANSLATE_NOOP("CPeriod", "None") },
        { 1, QT_TRANSLATE_NOOP("CPeriod", "1 Month") },
        { 2, QT_TRANSLATE_NOOP("CPeriod", "2 Months") },
        { 3, QT_TRANSLATE_NOOP("CPeriod", "3 Months (Quarter)") },
        { 4, QT_TRANSLATE_NOOP("CPeriod", "4 Months") },
        { 6, QT_TRANSLATE_NOOP("CPeriod", "6 Months (Semester)") },
        { 12, QT_TRANSLATE_NOOP("CPeriod", "Yearly") },
        { 24, QT_TRANSLATE_NOOP("CPeriod", "2 Years") },
        { 60, QT_TRANSLATE_NOOP("CPeriod", "5 Years") },
        { 120, QT_TRANSLATE_NOOP("CPeriod", "10 Years") },
        { -7, QT_TRANSLATE_NOOP("CPeriod", "Weekly") },
        { -1, QT_TRANSLATE_NOOP("CPeriod", "Daily") },
    };
    for (const auto& entry : names) {
        if (entry.length == length)
            return translated(entry.source, language);
    }
    // A length outside the table, such as 5, has no name.
    return QString();
}

QString CPeriod::NomePeriodoMesi(int number, const LangModule* language)
{
    // The number goes in after translation, so that each language can place %1 where it needs it.
    return translated(QT_TRANSLATE_NOOP("CPeriod", "%1 Months"), language).arg(number);
}

QString CPeriod::NomePeriodoGiorni(int number, const LangModule* language)
{
    return translated(QT_TRANSLATE_NOOP("CPeriod", "%1 Days"), language).arg(number);
}

QString CPeriod::NomePeriodoAnni(int number, const LangModule* language)
{
    return translated(QT_TRANSLATE_NOOP("CPeriod", "%1 Years"), language).arg(number);
}
