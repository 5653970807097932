/*
 * Checks the calendar arithmetic of CDate, which takes and returns dates as eight-digit YYYYMMDD
 * text. Each slot calls static CDate functions with literal dates and compares the text or number
 * that comes back, so the slots share no state and can run in any order. The cases gather around
 * the places where date code tends to slip: short months, leap years, year ends, empty input and
 * periods that begin in the middle of a month. Within the repetition test the order does matter,
 * because each result is fed into the next call.
 */
#include "devtools/testunit/system/cdate_test.h"

#include "devtools/testregistry.h"
#include "system/cdate.h"

#include <QTest>

// One start date is moved by growing day counts, each chosen to cross another boundary: month end,
// year end, leap day and whole years.
void TestCDate::aggiungiGiorni()
{
    QString cs1 = CDate::CreaData(1999, 11, 20);
    QCOMPARE(cs1, QStringLiteral("19991120"));
    // November has 30 days, so 20 + 10 lands on its last day and one day more rolls into December.
    QCOMPARE(CDate::AggiungiGiorni(cs1, 10), QStringLiteral("19991130"));
    QCOMPARE(CDate::AggiungiGiorni(cs1, 11), QStringLiteral("19991201"));
    // 11 days reach 1 December and another 31 reach 1 January, 42 in total, so the year has to
    // roll over too.
    QCOMPARE(CDate::AggiungiGiorni(cs1, 42), QStringLiteral("20000101"));
    // From 1 January 2000, 59 more days (42 + 59 = 101) reach 29 February, which exists because
    // 2000 is a leap year; two days later it is 2 March, not 3 March.
    QCOMPARE(CDate::AggiungiGiorni(cs1, 101), QStringLiteral("20000229"));
    QCOMPARE(CDate::AggiungiGiorni(cs1, 103), QStringLiteral("20000302"));
    // The span contains 29 February 2000, so 365 days fall one short of the anniversary; 731 = 366
    // + 365 days land exactly on 20 November two years later.
    QCOMPARE(CDate::AggiungiGiorni(cs1, 365), QStringLiteral("20001119"));
    QCOMPARE(CDate::AggiungiGiorni(cs1, 731), QStringLiteral("20011120"));
}

// Adding months keeps the day number where the target month has it and otherwise falls back to
// that month's last day.
void TestCDate::aggiungiMesi()
{
    QString cs1 = CDate::CreaData(1999, 1, 31);
    // 31 January plus one month is cut to 28 February, while plus two gives 31 March: the day is
    // taken from the start date, not from the shortened month passed on the way.
    QCOMPARE(CDate::AggiungiMesi(cs1, 1), QStringLiteral("19990228"));
    QCOMPARE(CDate::AggiungiMesi(cs1, 2), QStringLiteral("19990331"));
    QCOMPARE(CDate::AggiungiMesi(cs1, 3), QStringLiteral("19990430"));
    // 36 months are three whole years, so the day and month stay as they were.
    QCOMPARE(CDate::AggiungiMesi(cs1, 36), QStringLiteral("20020131"));

    cs1 = CDate::CreaData(2008, 2, 29);
    // QVERIFY leaves the function when it fails, so the sums below run only once 29 February 2008
    // is accepted as a date.
    QVERIFY(CDate::TestaData(cs1));
    // 2009 has no 29 February, so the day drops to 28; 24 months on, 2010 gives the same.
    QCOMPARE(CDate::AggiungiMesi(cs1, 12), QStringLiteral("20090228"));
    // 29 February is the end of its month, yet the result is 29 March and not 31 March: the day
    // number is carried over, not the fact of being a month end.
    QCOMPARE(CDate::AggiungiMesi(cs1, 1), QStringLiteral("20080329"));
    QCOMPARE(CDate::AggiungiMesi(cs1, 24), QStringLiteral("20100228"));
    // A negative count goes backwards under the same rule.
    QCOMPARE(CDate::AggiungiMesi(cs1, -1), QStringLiteral("20080129"));
}

// A repetition code is a unit letter with an optional number in front, and a missing number counts
// as one. The third argument is a reference date whose day the result tries to return to. The
// first part leaves it empty and tests single steps; the later blocks pass the starting date and
// feed each result into the next call, as a recurring entry would.
void TestCDate::aggiungiRipetizione()
{
    QString cs1 = CDate::CreaData(1999, 1, 31);
    // One day after 31 January is already in the next month.
    QCOMPARE(CDate::AggiungiRipetizione(cs1, QStringLiteral("D"), QString()),
        QStringLiteral("19990201"));
    QCOMPARE(CDate::AggiungiRipetizione(cs1, QStringLiteral("W"), QString()),
        QStringLiteral("19990207"));
    // Month codes cut the day as AggiungiMesi does: M gives 28 February and 2M gives 31 March.
    QCOMPARE(CDate::AggiungiRipetizione(cs1, QStringLiteral("M"), QString()),
        QStringLiteral("19990228"));
    QCOMPARE(CDate::AggiungiRipetizione(cs1, QStringLiteral("2M"), QString()),
        QStringLiteral("19990331"));
    QCOMPARE(CDate::AggiungiRipetizione(cs1, QStringLiteral("Y"), QString()),
        QStringLiteral("20000131"));
    // The number may have more than one digit: 15D moves 31 January to 15 February, and 4W is 28
    // days, which ends on 28 February.
    QCOMPARE(CDate::AggiungiRipetizione(cs1, QStringLiteral("15D"), QString()),
        QStringLiteral("19990215"));
    QCOMPARE(CDate::AggiungiRipetizione(cs1, QStringLiteral("4W"), QString()),
        QStringLiteral("19990228"));
    // 13 months reach February 2000, a leap year, so the day is cut to 29; 25 months reach
    // February 2001 and it is cut to 28.
    QCOMPARE(CDate::AggiungiRipetizione(cs1, QStringLiteral("13M"), QString()),
        QStringLiteral("20000229"));
    QCOMPARE(CDate::AggiungiRipetizione(cs1, QStringLiteral("25M"), QString()),
        QStringLiteral("20010228"));
    QCOMPARE(CDate::AggiungiRipetizione(cs1, QStringLiteral("10Y"), QString()),
        QStringLiteral("20090131"));
    // An empty code gives an empty string, not the unchanged date, so a caller has to expect an
    // empty result.
    QCOMPARE(CDate::AggiungiRipetizione(cs1, QString(), QString()), QString());
    // The letters Q, S and B are refused here with an empty result, although EndPeriod and
    // StartPeriod accept them as units.
    QCOMPARE(CDate::AggiungiRipetizione(cs1, QStringLiteral("10Q"), QString()), QString());
    QCOMPARE(CDate::AggiungiRipetizione(cs1, QStringLiteral("10S"), QString()), QString());
    QCOMPARE(CDate::AggiungiRipetizione(cs1, QStringLiteral("10B"), QString()), QString());
    QString cs2;

    cs1 = CDate::CreaData(1999, 1, 31);
    // From here the reference date matters. The starts on 28, 29, 30 and 31 January 1999 all pass
    // through 19990228, and from that text alone the next step could not tell which day to go back
    // to.
    cs2 = CDate::AggiungiRipetizione(cs1, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990228"));
    // February's 28 goes back up to 31 because the reference day is 31; April then cuts it to 30
    // and May restores 31 again.
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990331"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990430"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990531"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990630"));

    // With 30 as the reference day February is the one month that cuts it. March and May must give
    // 30, not 31, which shows that the step restores the reference day and does not jump to the
    // month end.
    cs1 = CDate::CreaData(1999, 1, 30);
    cs2 = CDate::AggiungiRipetizione(cs1, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990228"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990330"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990430"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990530"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990630"));

    // 29 is cut in February 1999 as well, since the year is not a leap year, and comes back in
    // March.
    cs1 = CDate::CreaData(1999, 1, 29);
    cs2 = CDate::AggiungiRipetizione(cs1, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990228"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990329"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990429"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990529"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990629"));

    // 28 fits February exactly, so nothing is cut. March must stay at 28: landing on the last day
    // of February by chance does not turn the series into a month-end one.
    cs1 = CDate::CreaData(1999, 1, 28);
    cs2 = CDate::AggiungiRipetizione(cs1, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990228"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990328"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990428"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990528"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990628"));

    // 27 exists in every month, so this series is the plain case with no cutting or restoring.
    cs1 = CDate::CreaData(1999, 1, 27);
    cs2 = CDate::AggiungiRipetizione(cs1, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990227"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990327"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990427"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990527"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("M"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990627"));

    // The same rule for years: a series begun on 29 February 2012 falls on 28 February in 2013,
    // 2014 and 2015, returns to 29 in the leap year 2016 and drops back to 28 in 2017.
    cs1 = CDate::CreaData(2012, 2, 29);
    cs2 = CDate::AggiungiRipetizione(cs1, QStringLiteral("Y"), cs1);
    QCOMPARE(cs2, QStringLiteral("20130228"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("Y"), cs1);
    QCOMPARE(cs2, QStringLiteral("20140228"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("Y"), cs1);
    QCOMPARE(cs2, QStringLiteral("20150228"));
    // The input is 20150228, so the 29 can come only from the reference date.
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("Y"), cs1);
    QCOMPARE(cs2, QStringLiteral("20160229"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("Y"), cs1);
    QCOMPARE(cs2, QStringLiteral("20170228"));

    // The suffix E asks for the end of the month. The reference day is 28 as in an earlier block,
    // yet March gives 31 here where plain M gave 28.
    cs1 = CDate::CreaData(1999, 1, 28);
    // The step still moves on a month before going to its end: 28 January gives 28 February, not
    // 31 January.
    cs2 = CDate::AggiungiRipetizione(cs1, QStringLiteral("ME"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990228"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("ME"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990331"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("ME"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990430"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("ME"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990531"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("ME"), cs1);
    QCOMPARE(cs2, QStringLiteral("19990630"));

    // YE goes to the last day of the same month a year later, so 28 February 2011 becomes 29
    // February 2012 although the reference day is 28.
    cs1 = CDate::CreaData(2011, 2, 28);
    cs2 = CDate::AggiungiRipetizione(cs1, QStringLiteral("YE"), cs1);
    QCOMPARE(cs2, QStringLiteral("20120229"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("YE"), cs1);
    QCOMPARE(cs2, QStringLiteral("20130228"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("YE"), cs1);
    QCOMPARE(cs2, QStringLiteral("20140228"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("YE"), cs1);
    QCOMPARE(cs2, QStringLiteral("20150228"));
    // The second leap year in the run shows that the end is worked out afresh at each step and not
    // carried over from 28.
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("YE"), cs1);
    QCOMPARE(cs2, QStringLiteral("20160229"));
    cs2 = CDate::AggiungiRipetizione(cs2, QStringLiteral("YE"), cs1);
    QCOMPARE(cs2, QStringLiteral("20170228"));
}

// Counts months with both ends included: one day within January makes 1, and January to December
// makes 12.
void TestCDate::contaMesi()
{
    QCOMPARE(CDate::ContaMesi(QStringLiteral("20140101"), QStringLiteral("20140101")), 1);
    QCOMPARE(CDate::ContaMesi(QStringLiteral("20140101"), QStringLiteral("20141231")), 12);
    // An end before the start gives 0 and not a negative count; an empty date on either side also
    // gives 0.
    QCOMPARE(CDate::ContaMesi(QStringLiteral("20140101"), QStringLiteral("20130131")), 0);
    QCOMPARE(CDate::ContaMesi(QString(), QStringLiteral("20130131")), 0);
    QCOMPARE(CDate::ContaMesi(QStringLiteral("20140101"), QString()), 0);
}

// Finds the last day of a stretch of periods counted from the given date. Days and weeks count
// from the date itself, so W covers seven days and ends on the 7th. Units of months count the
// starting month as the first and end on the last day of the final one. B spans two months, Q
// three, S six and Y twelve. The number may stand before or after the letter, and a bare letter
// counts as one.
void TestCDate::endPeriod()
{
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("D")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("W")),
        QStringLiteral("20140107"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("M")),
        QStringLiteral("20140131"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("B")),
        QStringLiteral("20140228"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("Q")),
        QStringLiteral("20140331"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("S")),
        QStringLiteral("20140630"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("Y")),
        QStringLiteral("20141231"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("1D")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("1W")),
        QStringLiteral("20140107"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("1M")),
        QStringLiteral("20140131"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("2M")),
        QStringLiteral("20140228"));
    // Starting on the 10th does not push the end to 9 April: January, February and March are the
    // three months, so the end is 31 March.
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140110"), QStringLiteral("3M")),
        QStringLiteral("20140331"));
    // The 28th is the last day of February, but February still counts as a whole month: February
    // to May makes four.
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140228"), QStringLiteral("4M")),
        QStringLiteral("20140531"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("12M")),
        QStringLiteral("20141231"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("24M")),
        QStringLiteral("20151231"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("1B")),
        QStringLiteral("20140228"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140110"), QStringLiteral("2B")),
        QStringLiteral("20140430"));
    // Three units of two months from May are May to October. The blocks follow the start month,
    // not fixed pairs of the calendar.
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140510"), QStringLiteral("3B")),
        QStringLiteral("20141031"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("6B")),
        QStringLiteral("20141231"));
    // The number after the letter reads the same way: 12 × 2 = 24 months, ending in December of
    // the next year.
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("B12")),
        QStringLiteral("20151231"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("1Q")),
        QStringLiteral("20140331"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("2Q")),
        QStringLiteral("20140630"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140110"), QStringLiteral("3Q")),
        QStringLiteral("20140930"));
    // Four quarters from May end in April, so a quarter here is any three months from the start
    // and need not be a calendar quarter.
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140501"), QStringLiteral("4Q")),
        QStringLiteral("20150430"));
    // 8 × 3 = 24 months from July 2014 end in June 2016.
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140710"), QStringLiteral("8Q")),
        QStringLiteral("20160630"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("1S")),
        QStringLiteral("20140630"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("2S")),
        QStringLiteral("20141231"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("4S")),
        QStringLiteral("20151231"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("Y1")),
        QStringLiteral("20141231"));
    // A year begun in May ends on 30 April, not on 31 December.
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140510"), QStringLiteral("Y1")),
        QStringLiteral("20150430"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("Y2")),
        QStringLiteral("20151231"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("Y3")),
        QStringLiteral("20161231"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("W1")),
        QStringLiteral("20140107"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("W2")),
        QStringLiteral("20140114"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("W3")),
        QStringLiteral("20140121"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("W4")),
        QStringLiteral("20140128"));
    // 5 × 7 = 35 days with the first one counted: 1 January plus 34 is 4 February.
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("W5")),
        QStringLiteral("20140204"));
    QCOMPARE(CDate::EndPeriod(QStringLiteral("20140101"), QStringLiteral("W6")),
        QStringLiteral("20140211"));
    // StartPeriod reads the number as a position, so 2D is the start of the second day and not a
    // length of two days.
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("1D")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("2D")),
        QStringLiteral("20140102"));
}

// The second argument is a length in months. The calendar is cut into fixed blocks of that length,
// and the result is the first day of the block holding the date, whatever the date's own position
// in it.
void TestCDate::GetPrimaDataPeriodo()
{
    QCOMPARE(CDate::GetPrimaDataPeriodo(QStringLiteral("20150301"), 1), QStringLiteral("20150301"));
    // March opens the pair March–April, so a two-month block starts on the date itself, while
    // blocks of 3, 6 and 12 months go back to January.
    QCOMPARE(CDate::GetPrimaDataPeriodo(QStringLiteral("20150301"), 2), QStringLiteral("20150301"));
    QCOMPARE(CDate::GetPrimaDataPeriodo(QStringLiteral("20150301"), 3), QStringLiteral("20150101"));
    QCOMPARE(CDate::GetPrimaDataPeriodo(QStringLiteral("20150301"), 6), QStringLiteral("20150101"));
    QCOMPARE(
        CDate::GetPrimaDataPeriodo(QStringLiteral("20150301"), 12), QStringLiteral("20150101"));
    // Blocks of several years start at a year divisible by their length in years: 2014 for two
    // years, 2015 for five and 2010 for ten.
    QCOMPARE(
        CDate::GetPrimaDataPeriodo(QStringLiteral("20150301"), 24), QStringLiteral("20140101"));
    QCOMPARE(
        CDate::GetPrimaDataPeriodo(QStringLiteral("20150301"), 60), QStringLiteral("20150101"));
    // 2013 and 2015 lie in the same ten years, so both give 2010.
    QCOMPARE(
        CDate::GetPrimaDataPeriodo(QStringLiteral("20130301"), 120), QStringLiteral("20100101"));
    QCOMPARE(
        CDate::GetPrimaDataPeriodo(QStringLiteral("20150301"), 120), QStringLiteral("20100101"));
    QCOMPARE(
        CDate::GetPrimaDataPeriodo(QStringLiteral("20130301"), 120), QStringLiteral("20100101"));
}

// The counterpart of GetPrimaDataPeriodo: it gives the last day of the same fixed block, so the
// two together frame the period around a date.
void TestCDate::GetUltimaDataPeriodo()
{
    QCOMPARE(
        CDate::GetUltimaDataPeriodo(QStringLiteral("20150301"), 1), QStringLiteral("20150331"));
    // The pair is March–April, hence 30 April; the three-month block ends earlier, on 31 March,
    // because it began in January.
    QCOMPARE(
        CDate::GetUltimaDataPeriodo(QStringLiteral("20150301"), 2), QStringLiteral("20150430"));
    QCOMPARE(
        CDate::GetUltimaDataPeriodo(QStringLiteral("20150301"), 3), QStringLiteral("20150331"));
    QCOMPARE(
        CDate::GetUltimaDataPeriodo(QStringLiteral("20150301"), 6), QStringLiteral("20150630"));
    QCOMPARE(
        CDate::GetUltimaDataPeriodo(QStringLiteral("20150301"), 12), QStringLiteral("20151231"));
    // The two-year block 2014–2015 closes in the date's own year.
    QCOMPARE(
        CDate::GetUltimaDataPeriodo(QStringLiteral("20150301"), 24), QStringLiteral("20151231"));
    // 2015 opens the five years up to 2019, while 2013 belongs to 2010–2014 and so ends in 2014.
    QCOMPARE(
        CDate::GetUltimaDataPeriodo(QStringLiteral("20150301"), 60), QStringLiteral("20191231"));
    QCOMPARE(
        CDate::GetUltimaDataPeriodo(QStringLiteral("20130301"), 60), QStringLiteral("20141231"));
    QCOMPARE(
        CDate::GetUltimaDataPeriodo(QStringLiteral("20150301"), 120), QStringLiteral("20191231"));
    QCOMPARE(
        CDate::GetUltimaDataPeriodo(QStringLiteral("20130301"), 120), QStringLiteral("20191231"));
}

// Gives the number of days in a month, with months numbered from 1. The whole of 2000 is run
// through, then February in other years.
void TestCDate::getUltimoGiornoMese()
{
    QCOMPARE(31, CDate::GetUltimoGiornoMese(2000, 1));
    // 2000 is a century year but divisible by 400, so February has 29 days; 2004 has them by the
    // plain rule of four, 2001 and 2002 do not.
    QCOMPARE(29, CDate::GetUltimoGiornoMese(2000, 2));
    QCOMPARE(31, CDate::GetUltimoGiornoMese(2000, 3));
    QCOMPARE(30, CDate::GetUltimoGiornoMese(2000, 4));
    QCOMPARE(31, CDate::GetUltimoGiornoMese(2000, 5));
    QCOMPARE(30, CDate::GetUltimoGiornoMese(2000, 6));
    QCOMPARE(31, CDate::GetUltimoGiornoMese(2000, 7));
    QCOMPARE(31, CDate::GetUltimoGiornoMese(2000, 8));
    QCOMPARE(30, CDate::GetUltimoGiornoMese(2000, 9));
    QCOMPARE(31, CDate::GetUltimoGiornoMese(2000, 10));
    QCOMPARE(30, CDate::GetUltimoGiornoMese(2000, 11));
    QCOMPARE(31, CDate::GetUltimoGiornoMese(2000, 12));
    QCOMPARE(28, CDate::GetUltimoGiornoMese(2001, 2));
    QCOMPARE(28, CDate::GetUltimoGiornoMese(2002, 2));
    QCOMPARE(29, CDate::GetUltimoGiornoMese(2004, 2));
}

// Accepts text in the form YYYY-MM-DD only; an empty string is simply false.
void TestCDate::IsIsoDate()
{
    QCOMPARE(CDate::IsIsoDate(QString()), false);
    QCOMPARE(CDate::IsIsoDate(QStringLiteral("2015-03-01")), true);
    // 1 March 1700 is a real day and is still refused, so the check is stricter than the calendar.
    // ToIsoDate has no such limit: it produces 0798-06-15.
    QCOMPARE(CDate::IsIsoDate(QStringLiteral("1700-03-01")), false);
    // A month of 13 and a day of 32 are refused, so the values are checked as well as the shape.
    QCOMPARE(CDate::IsIsoDate(QStringLiteral("1900-13-01")), false);
    QCOMPARE(CDate::IsIsoDate(QStringLiteral("1900-03-32")), false);
    // The compact form is not ISO here, though FromIsoDate takes it.
    QCOMPARE(CDate::IsIsoDate(QStringLiteral("20150301")), false);
}

// Gives the first day of the n-th period counted from the date, that is, the date moved on by n −
// 1 units. With EndPeriod and the same code it frames that period: 2Q from 1 January 2014 starts
// on 1 April and ends on 30 June.
void TestCDate::startPeriod()
{
    // Without a number n is 1, nothing is added and the date comes back unchanged for each unit.
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("D")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("W")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("M")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("B")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("Q")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("S")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("Y")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("1D")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("1W")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("1M")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("1B")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("1Q")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("1S")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("1Y")),
        QStringLiteral("20140101"));
    // A date in the middle of a month is not moved back to the first, unlike GetPrimaDataPeriodo:
    // the first period starts on the very date given.
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140110"), QStringLiteral("1W")),
        QStringLiteral("20140110"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140110"), QStringLiteral("1W")),
        QStringLiteral("20140110"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140110"), QStringLiteral("1M")),
        QStringLiteral("20140110"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140110"), QStringLiteral("1B")),
        QStringLiteral("20140110"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140110"), QStringLiteral("1Q")),
        QStringLiteral("20140110"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140110"), QStringLiteral("1S")),
        QStringLiteral("20140110"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140110"), QStringLiteral("1Y")),
        QStringLiteral("20140110"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("1M")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("2M")),
        QStringLiteral("20140201"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("3M")),
        QStringLiteral("20140301"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("7M")),
        QStringLiteral("20140701"));
    // The twelfth month is 11 months on, in December, and the twenty-fourth 23 months on, in
    // December of the next year.
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("12M")),
        QStringLiteral("20141201"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("24M")),
        QStringLiteral("20151201"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("1B")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("2B")),
        QStringLiteral("20140301"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("3B")),
        QStringLiteral("20140501"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("6B")),
        QStringLiteral("20141101"));
    // (12 − 1) × 2 = 22 months lead to November 2015.
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("12B")),
        QStringLiteral("20151101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("1Q")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("2Q")),
        QStringLiteral("20140401"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("3Q")),
        QStringLiteral("20140701"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("5Q")),
        QStringLiteral("20150101"));
    // (8 − 1) × 3 = 21 months lead to October 2015.
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("8Q")),
        QStringLiteral("20151001"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("1S")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("2S")),
        QStringLiteral("20140701"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("3S")),
        QStringLiteral("20150101"));
    // (5 − 1) × 6 = 24 months, so the fifth half-year opens 2016.
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("5S")),
        QStringLiteral("20160101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("1Y")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("2Y")),
        QStringLiteral("20150101"));
    // The sixth year starts five years on, in 2019.
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("6Y")),
        QStringLiteral("20190101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("1W")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("2W")),
        QStringLiteral("20140108"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("3W")),
        QStringLiteral("20140115"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("4W")),
        QStringLiteral("20140122"));
    // (5 − 1) × 7 = 28 days stay within January; one week more crosses into February.
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("5W")),
        QStringLiteral("20140129"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("6W")),
        QStringLiteral("20140205"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("1D")),
        QStringLiteral("20140101"));
    QCOMPARE(CDate::StartPeriod(QStringLiteral("20140101"), QStringLiteral("2D")),
        QStringLiteral("20140102"));
}

// Converts both ways between the text form and QDate. Year 798 checks that the leading zero is
// read and written back, since the text relies on a fixed width of eight.
void TestCDate::toAndFromQDate()
{
    QCOMPARE(QDate(798, 6, 15), CDate::ToQDate(QStringLiteral("07980615")));
    QCOMPARE(QDate(2010, 5, 23), CDate::ToQDate(QStringLiteral("20100523")));
    QCOMPARE(QDate(2024, 12, 4), CDate::ToQDate(QStringLiteral("20241204")));
    QCOMPARE(CDate::FromQDate(QDate(798, 6, 15)), QStringLiteral("07980615"));
    QCOMPARE(CDate::FromQDate(QDate(2010, 5, 23)), QStringLiteral("20100523"));
    QCOMPARE(CDate::FromQDate(QDate(2024, 12, 4)), QStringLiteral("20241204"));
}

// Puts dashes into the compact form and keeps the year at four digits. Empty or too short text
// gives an empty string, not a partial date.
void TestCDate::toIsoDate()
{
    QCOMPARE(CDate::ToIsoDate(QString()), QString());
    QCOMPARE(CDate::ToIsoDate(QStringLiteral("2015")), QString());
    QCOMPARE(CDate::ToIsoDate(QStringLiteral("07980615")), QStringLiteral("0798-06-15"));
    QCOMPARE(CDate::ToIsoDate(QStringLiteral("20100523")), QStringLiteral("2010-05-23"));
    QCOMPARE(CDate::ToIsoDate(QStringLiteral("20241204")), QStringLiteral("2024-12-04"));
}

// Takes either form and returns the compact one, so a caller need not know which it holds. Text
// already compact passes through unchanged, while a lone year gives an empty string.
void TestCDate::fromIsoDate()
{
    QCOMPARE(CDate::FromIsoDate(QString()), QString());
    QCOMPARE(CDate::FromIsoDate(QStringLiteral("2015")), QString());
    QCOMPARE(CDate::FromIsoDate(QStringLiteral("07980615")), QStringLiteral("07980615"));
    QCOMPARE(CDate::FromIsoDate(QStringLiteral("0798-06-15")), QStringLiteral("07980615"));
    QCOMPARE(CDate::FromIsoDate(QStringLiteral("20100523")), QStringLiteral("20100523"));
    QCOMPARE(CDate::FromIsoDate(QStringLiteral("2010-05-23")), QStringLiteral("20100523"));
    QCOMPARE(CDate::FromIsoDate(QStringLiteral("2024-12-04")), QStringLiteral("20241204"));
}

KIVARA_REGISTER_SELFTEST(TestCDate)
