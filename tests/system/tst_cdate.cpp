/*
 * Pins down how CDate treats dates kept as eight-digit yyyymmdd text, above all at the edges: text
 * that is no date, years outside 1 to 9999, counts too large for an int, and month ends. Most
 * checks are tables: a function ending in _data declares columns and fills rows, and QtTest then
 * runs the function of the same name once per row, which fetches the columns by name. An empty
 * text or 0 is the usual answer for "no result". The tests share one piece of state, the day CDate
 * takes for today, which cleanup resets. The names tests at the end also depend on which
 * translation is in use.
 */
#include "devtools/testregistry.h"
#include "system/cdate.h"
#include "system/langmodule.h"
#include "tests/support/translationfiles.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <climits>

// Validation, bad input and the operations the built-in self-test leaves out.
class CDateEdgeTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void testaData_data();
    void testaData();
    void creaDataRejectsOutOfRange_data();
    void creaDataRejectsOutOfRange();
    void fieldReaders();
    void monthBoundaries();
    void giornoSettimana();
    void qdateConversionRejectsBadText();
    void arithmeticLeavingYearRange();
    void aggiungiAnni();
    void ripetizioneBadInput_data();
    void ripetizioneBadInput();
    void periodCodeBadInput_data();
    void periodCodeBadInput();
    void blocksOfMonths_data();
    void blocksOfMonths();
    void contaMesiAccumulatesClamping();
    void exactPeriods_data();
    void exactPeriods();
    void isoForms_data();
    void isoForms();
    void todayFollowsTestClock();
    void annoConSecolo_data();
    void annoConSecolo();
    void frequencySymbol_data();
    void frequencySymbol();
    void namesInSourceLanguage();
    void namesTranslated();
};

// QtTest calls this after each test function and each data row, also when a check failed and
// returned early. An invalid QDate gives CDate the real clock back, so a fixed day cannot leak
// into the next test.
void CDateEdgeTest::cleanup()
{
    CDate::SetTodayForTest(QDate());
}

// TestaData both judges and rewrites its argument, so a row holds the verdict and the text
// expected afterwards. Empty text and zeros count as a valid "no date" and come out empty; a
// refused text comes out unchanged.
void CDateEdgeTest::testaData_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("normalised");

    QTest::newRow("empty") << QString() << true << QString();
    QTest::newRow("zero") << QStringLiteral("0") << true << QString();
    QTest::newRow("eight zeros") << QStringLiteral("00000000") << true << QString();
    QTest::newRow("valid") << QStringLiteral("20100523") << true << QStringLiteral("20100523");
    // 2000 is divisible by 400 and so a leap year; 1900 is divisible by 100 but not by 400 and has
    // no 29 February.
    QTest::newRow("leap day 2000")
        << QStringLiteral("20000229") << true << QStringLiteral("20000229");
    QTest::newRow("no leap day 1900")
        << QStringLiteral("19000229") << false << QStringLiteral("19000229");
    QTest::newRow("year 0") << QStringLiteral("00000101") << false << QStringLiteral("00000101");
    QTest::newRow("year 9999") << QStringLiteral("99991231") << true << QStringLiteral("99991231");
    QTest::newRow("month 13") << QStringLiteral("20101301") << false << QStringLiteral("20101301");
    QTest::newRow("month 0") << QStringLiteral("20100001") << false << QStringLiteral("20100001");
    QTest::newRow("day 0") << QStringLiteral("20100100") << false << QStringLiteral("20100100");
    QTest::newRow("31 April") << QStringLiteral("20100431") << false << QStringLiteral("20100431");
    // The first eight characters, 20100523, form a date and the trailing 99 is lost. The next row
    // shows that a refused overlong text keeps its full length.
    QTest::newRow("overlong is cut")
        << QStringLiteral("2010052399") << true << QStringLiteral("20100523");
    QTest::newRow("overlong invalid") << QStringLiteral("99999999999999999999") << false
                                      << QStringLiteral("99999999999999999999");
    // A text that reads as no whole number is "no date": emptied and valid.
    QTest::newRow("letters") << QStringLiteral("abc") << true << QString();
    QTest::newRow("dashes") << QStringLiteral("2010-05-23") << true << QString();
    QTest::newRow("blank") << QStringLiteral(" ") << true << QString();
    QTest::newRow("digits then letters") << QStringLiteral("2010x") << true << QString();
    // This reads as the number 0, so it is emptied like "0" in spite of the sign.
    QTest::newRow("minus zero") << QStringLiteral("-0") << true << QString();
    // A number that is not 0 must be digits only.
    QTest::newRow("negative") << QStringLiteral("-20100523") << false
                              << QStringLiteral("-20100523");
    QTest::newRow("signed") << QStringLiteral("+20100523") << false << QStringLiteral("+20100523");
    // Six digits are a number but no full date, so the text is refused rather than emptied.
    QTest::newRow("short digits") << QStringLiteral("201005") << false << QStringLiteral("201005");
    // Digits of other scripts are no number here: dates arrive in ASCII digits.
    QTest::newRow("arabic digits") << QStringLiteral("٢٠١٠٠٥٢٣") << true << QString();
}

void CDateEdgeTest::testaData()
{
    QFETCH(QString, input);
    QFETCH(bool, valid);
    QFETCH(QString, normalised);
    // The call must come before the comparison of input, which it changes in place. QFETCH made a
    // local copy, so the table row itself is not touched.
    QCOMPARE(CDate::TestaData(input), valid);
    QCOMPARE(input, normalised);
}

// CreaData builds the text from three numbers and gives an empty text when they form no calendar
// date; nothing is clamped or carried into the next month.
void CDateEdgeTest::creaDataRejectsOutOfRange_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("expected");

    // The year is filled up to four digits and month and day to two, so that 798, 6, 5 becomes
    // 0798 06 05 and the text keeps its fixed width.
    QTest::newRow("padded") << 798 << 6 << 5 << QStringLiteral("07980605");
    QTest::newRow("year 1") << 1 << 1 << 1 << QStringLiteral("00010101");
    QTest::newRow("year 0") << 0 << 1 << 1 << QString();
    QTest::newRow("negative year") << -5 << 1 << 1 << QString();
    // Five digits must not be cut into another valid date (20101-01-01 would read 2010-10-10).
    QTest::newRow("year 20101") << 20101 << 1 << 1 << QString();
    QTest::newRow("month 13") << 2010 << 13 << 1 << QString();
    QTest::newRow("month -1") << 2010 << -1 << 1 << QString();
    QTest::newRow("30 February") << 2012 << 2 << 30 << QString();
    QTest::newRow("day 0") << 2012 << 2 << 0 << QString();
    QTest::newRow("huge day") << 2012 << 2 << INT_MAX << QString();
}

void CDateEdgeTest::creaDataRejectsOutOfRange()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QString, expected);
    QCOMPARE(CDate::CreaData(year, month, day), expected);
}

// The readers answer 0 for text they cannot use. That is unambiguous, since no valid year, month
// or day is 0.
void CDateEdgeTest::fieldReaders()
{
    QCOMPARE(CDate::GetAnno(QStringLiteral("07980615")), 798);
    QCOMPARE(CDate::GetMese(QStringLiteral("07980615")), 6);
    QCOMPARE(CDate::GetGiorno(QStringLiteral("07980615")), 15);
    // Seven characters are one too few: the year is refused although its own four digits are
    // complete.
    QCOMPARE(CDate::GetAnno(QStringLiteral("0798061")), 0);
    QCOMPARE(CDate::GetAnno(QStringLiteral("ab980615")), 0);
    QCOMPARE(CDate::GetMese(QStringLiteral("20101315")), 0);
    QCOMPARE(CDate::GetGiorno(QStringLiteral("20101232")), 0);
    QCOMPARE(CDate::GetGiorno(QStringLiteral("2010123")), 0);
    // Years 0 and 10000 lie just outside the range on either side, and month 13 below just past
    // the last month; each gives length 0.
    QCOMPARE(CDate::GetUltimoGiornoMese(0, 1), 0);
    QCOMPARE(CDate::GetUltimoGiornoMese(10000, 1), 0);
    QCOMPARE(CDate::GetUltimoGiornoMese(1900, 2), 28);
    QCOMPARE(CDate::GetUltimoGiornoMese(2010, 13), 0);
}

// Both functions take the month from the date and ignore which day it is, apart from needing a
// valid text. February 2012 ends on the 29th, February 2011 on the 28th.
void CDateEdgeTest::monthBoundaries()
{
    QCOMPARE(CDate::GetUltimaDataMese(QStringLiteral("20120210")), QStringLiteral("20120229"));
    QCOMPARE(CDate::GetUltimaDataMese(QStringLiteral("20110210")), QStringLiteral("20110228"));
    QCOMPARE(CDate::GetUltimaDataMese(QStringLiteral("20111310")), QString());
    QCOMPARE(CDate::GetUltimaDataMese(QStringLiteral("2011021")), QString());
    QCOMPARE(
        CDate::GetPrimaDataProssimoMese(QStringLiteral("20111231")), QStringLiteral("20120101"));
    QCOMPARE(
        CDate::GetPrimaDataProssimoMese(QStringLiteral("20110131")), QStringLiteral("20110201"));
    // The next month would be January 10000, which does not fit four digits, so the result is
    // empty.
    QCOMPARE(CDate::GetPrimaDataProssimoMese(QStringLiteral("99991231")), QString());
    QCOMPARE(CDate::GetPrimaDataProssimoMese(QStringLiteral("201112")), QString());
}

// Days count from Monday as 1 to Sunday as 7: 5 July 2009 was a Sunday and gives 7, the day after
// gives 1. The value 0 is left for dates that do not exist.
void CDateEdgeTest::giornoSettimana()
{
    QCOMPARE(CDate::GiornoSettimana(2014, 1, 1), 3);
    QCOMPARE(CDate::GiornoSettimana(2009, 7, 5), 7);
    QCOMPARE(CDate::GiornoSettimana(2009, 7, 6), 1);
    QCOMPARE(CDate::GiornoSettimana(2009, 2, 29), 0);
    QCOMPARE(CDate::GiornoSettimana(0, 1, 1), 0);
}

void CDateEdgeTest::qdateConversionRejectsBadText()
{
    QVERIFY(!CDate::ToQDate(QStringLiteral("20101301")).isValid());
    QVERIFY(!CDate::ToQDate(QStringLiteral("00000101")).isValid());
    // This text is exactly eight characters long, so a test of the length alone would let it
    // through.
    QVERIFY(!CDate::ToQDate(QStringLiteral("2010-5-1")).isValid());
    QVERIFY(!CDate::ToQDate(QStringLiteral("201005231")).isValid());
    QCOMPARE(CDate::FromQDate(QDate()), QString());
    // QDate itself can hold the years 10000 and -5; it is the four-digit text form that cannot,
    // hence the empty results.
    QCOMPARE(CDate::FromQDate(QDate(10000, 1, 1)), QString());
    QCOMPARE(CDate::FromQDate(QDate(-5, 1, 1)), QString());
    QCOMPARE(CDate::FromQDate(QDate(1, 1, 1)), QStringLiteral("00010101"));
}

// A result outside the years 1 to 9999 is empty, not held at the nearest limit. One step past
// either end and the largest int counts are both tried, the latter because a sum or product in int
// could overflow.
void CDateEdgeTest::arithmeticLeavingYearRange()
{
    QCOMPARE(CDate::AggiungiGiorni(QStringLiteral("99991231"), 1), QString());
    QCOMPARE(CDate::AggiungiGiorni(QStringLiteral("00010101"), -1), QString());
    QCOMPARE(CDate::AggiungiGiorni(QStringLiteral("20100101"), INT_MAX), QString());
    // INT_MIN has no positive counterpart in an int, so code that subtracts by negating the count
    // would fail here.
    QCOMPARE(CDate::AggiungiGiorni(QStringLiteral("20100101"), INT_MIN), QString());
    QCOMPARE(CDate::AggiungiMesi(QStringLiteral("99991201"), 1), QString());
    QCOMPARE(CDate::AggiungiMesi(QStringLiteral("00010101"), -1), QString());
    QCOMPARE(CDate::AggiungiMesi(QStringLiteral("20100101"), INT_MAX), QString());
    QCOMPARE(CDate::AggiungiMesi(QStringLiteral("20100101"), INT_MIN), QString());
    QCOMPARE(CDate::AggiungiAnni(QStringLiteral("20100101"), INT_MAX), QString());
    // A start date that does not exist is refused; 30 February is not first moved to the end of
    // the month.
    QCOMPARE(CDate::AggiungiMesi(QStringLiteral("20100230"), 1), QString());
    QCOMPARE(CDate::AggiungiGiorni(QString(), 1), QString());
}

// 29 February stays where the target year is a leap year (2012, 2000) and becomes the 28th where
// it is not (2009). The last row lands on year 1, the lowest one allowed: 2010 - 2009 = 1.
void CDateEdgeTest::aggiungiAnni()
{
    QCOMPARE(CDate::AggiungiAnni(QStringLiteral("20080229"), 1), QStringLiteral("20090228"));
    QCOMPARE(CDate::AggiungiAnni(QStringLiteral("20080229"), 4), QStringLiteral("20120229"));
    QCOMPARE(CDate::AggiungiAnni(QStringLiteral("20080229"), -8), QStringLiteral("20000229"));
    QCOMPARE(CDate::AggiungiAnni(QStringLiteral("20100523"), -2009), QStringLiteral("00010523"));
}

// A repetition code is a count and a unit letter, and the result is the date moved on by that
// much. Case and stray characters are forgiven here; a missing unit or a bad date gives an empty
// text.
void CDateEdgeTest::ripetizioneBadInput_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");

    // Read as 2M. Both months are added in one step, so the 31st survives: going through 28
    // February would have ended on 28 March.
    QTest::newRow("lower case and blanks")
        << QStringLiteral("19990131") << QStringLiteral(" 2m ") << QStringLiteral("19990331");
    QTest::newRow("count 0 is 1") << QStringLiteral("19990131") << QStringLiteral("0D")
                                  << QStringLiteral("19990201");
    // The minus sign goes with the other dropped characters, so this counts one day forward and
    // not back.
    QTest::newRow("other characters dropped")
        << QStringLiteral("19990131") << QStringLiteral("-1x D") << QStringLiteral("19990201");
    QTest::newRow("E as unit") << QStringLiteral("19990131") << QStringLiteral("E") << QString();
    QTest::newRow("digits only") << QStringLiteral("19990131") << QStringLiteral("12") << QString();
    // With both letters present D sets the unit, and the date moves by one day. E alone, two rows
    // above, is not enough.
    QTest::newRow("DE ignores E") << QStringLiteral("19990110") << QStringLiteral("DE")
                                  << QStringLiteral("19990111");
    QTest::newRow("short date") << QStringLiteral("1999013") << QStringLiteral("D") << QString();
    QTest::newRow("invalid date") << QStringLiteral("19991331") << QStringLiteral("D") << QString();
    QTest::newRow("letters date") << QStringLiteral("abcdefgh") << QStringLiteral("M") << QString();
    // The count has 23 digits and fits no built-in integer, so the failed conversion must not be
    // taken for a count of 0, which would mean 1.
    QTest::newRow("huge day count")
        << QStringLiteral("19990131") << QStringLiteral("99999999999999999999999D") << QString();
    // This count fits an int, but in days it is 999999999 * 7 = 6999999993, which does not fit 32
    // bits. The year row below has the same trap with 12 months to the year.
    QTest::newRow("huge week count")
        << QStringLiteral("19990131") << QStringLiteral("999999999W") << QString();
    QTest::newRow("huge month count")
        << QStringLiteral("19990131") << QStringLiteral("999999999M") << QString();
    QTest::newRow("huge year count")
        << QStringLiteral("19990131") << QStringLiteral("999999999Y") << QString();
    QTest::newRow("past year 9999")
        << QStringLiteral("99990131") << QStringLiteral("Y") << QString();
}

void CDateEdgeTest::ripetizioneBadInput()
{
    QFETCH(QString, date);
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QCOMPARE(CDate::AggiungiRipetizione(date, code, QString()), expected);
}

// A period code names the n-th day, month or year counted from the date: 2M from 1 January is
// February. StartPeriod and EndPeriod give its first and last day, and they can differ in whether
// they have an answer.
void CDateEdgeTest::periodCodeBadInput_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");

    QTest::newRow("empty date") << QString() << QStringLiteral("2M") << QString() << QString();
    // Without a code the period is the single day itself. The negative count in the next row ends
    // the same way.
    QTest::newRow("empty code") << QStringLiteral("20140110") << QString()
                                << QStringLiteral("20140110") << QStringLiteral("20140110");
    QTest::newRow("negative count") << QStringLiteral("20140110") << QStringLiteral("-2M")
                                    << QStringLiteral("20140110") << QStringLiteral("20140110");
    // A count of 0 acts as 1: the period starts on the given date, here in mid-month, and runs to
    // the end of that month.
    QTest::newRow("count 0") << QStringLiteral("20140110") << QStringLiteral("0M")
                             << QStringLiteral("20140110") << QStringLiteral("20140131");
    // Unlike in AggiungiRipetizione, the case of the unit matters here, and a small m is no unit.
    QTest::newRow("lower case unit")
        << QStringLiteral("20140101") << QStringLiteral("2m") << QString() << QString();
    // The first period starts on the date whatever its unit, so the start is known; the end needs
    // a unit and stays empty.
    QTest::newRow("no unit, count 1") << QStringLiteral("20140101") << QStringLiteral("1X")
                                      << QStringLiteral("20140101") << QString();
    // The order meant is that of the units in the check, not of the letters in the text: M wins
    // although D stands first, and the result is the second month.
    QTest::newRow("first unit in order wins")
        << QStringLiteral("20140101") << QStringLiteral("2DM") << QStringLiteral("20140201")
        << QStringLiteral("20140228");
    QTest::newRow("invalid date") << QStringLiteral("20141301") << QStringLiteral("2M") << QString()
                                  << QString();
    QTest::newRow("letters date") << QStringLiteral("abcdefgh") << QStringLiteral("2M") << QString()
                                  << QString();
    QTest::newRow("huge count") << QStringLiteral("20140101")
                                << QStringLiteral("99999999999999999999999Y") << QString()
                                << QString();
    // The count is the largest int, so it is read correctly, and it is the date reached that lies
    // past year 9999.
    QTest::newRow("huge day count")
        << QStringLiteral("20140101") << QStringLiteral("2147483647D") << QString() << QString();
    // The second year counted from 9999 would be 10000, so neither end can be written.
    QTest::newRow("past year 9999")
        << QStringLiteral("99990101") << QStringLiteral("2Y") << QString() << QString();
    QTest::newRow("leap February") << QStringLiteral("20160101") << QStringLiteral("2M")
                                   << QStringLiteral("20160201") << QStringLiteral("20160229");
}

void CDateEdgeTest::periodCodeBadInput()
{
    QFETCH(QString, date);
    QFETCH(QString, code);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QCOMPARE(CDate::StartPeriod(date, code), start);
    QCOMPARE(CDate::EndPeriod(date, code), end);
}

// A year is split into blocks of the given number of months, starting in January, and the
// functions give the first and last day of the block that holds the date. Lengths below 1 act as
// 1.
void CDateEdgeTest::blocksOfMonths_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    QTest::newRow("length 0 is 1") << QStringLiteral("20150310") << 0 << QStringLiteral("20150301")
                                   << QStringLiteral("20150331");
    QTest::newRow("negative length") << QStringLiteral("20150310") << -3
                                     << QStringLiteral("20150301") << QStringLiteral("20150331");
    QTest::newRow("leap February") << QStringLiteral("20160210") << 2 << QStringLiteral("20160101")
                                   << QStringLiteral("20160229");
    // The blocks are January to May, June to October, and November to December. July falls into
    // the second.
    QTest::newRow("5 months, middle block")
        << QStringLiteral("20150710") << 5 << QStringLiteral("20150601")
        << QStringLiteral("20151031");
    // The last block of a length that does not divide 12 is cut short at December.
    QTest::newRow("5 months, last block")
        << QStringLiteral("20151110") << 5 << QStringLiteral("20151101")
        << QStringLiteral("20151231");
    QTest::newRow("7 months, last block")
        << QStringLiteral("20150910") << 7 << QStringLiteral("20150801")
        << QStringLiteral("20151231");
    // Above 12 months the length is brought down to whole years: 18 / 12 gives 1, so the block is
    // the calendar year.
    QTest::newRow("18 months as 12") << QStringLiteral("20150910") << 18
                                     << QStringLiteral("20150101") << QStringLiteral("20151231");
    // 120 months are ten years, and the block around year 5 runs from year 0 to year 9. Year 0
    // cannot be written, so the first date is empty while the last one still stands.
    QTest::newRow("block before year 1")
        << QStringLiteral("00050910") << 120 << QString() << QStringLiteral("00091231");
    QTest::newRow("short date") << QStringLiteral("201503") << 3 << QString() << QString();
    QTest::newRow("month 13") << QStringLiteral("20151301") << 3 << QString() << QString();
}

void CDateEdgeTest::blocksOfMonths()
{
    QFETCH(QString, date);
    QFETCH(int, months);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QCOMPARE(CDate::GetPrimaDataPeriodo(date, months), first);
    QCOMPARE(CDate::GetUltimaDataPeriodo(date, months), last);
}

void CDateEdgeTest::contaMesiAccumulatesClamping()
{
    // 31 January, 28 February, 28 March, 28 April: the clamped day carries on.
    QCOMPARE(CDate::ContaMesi(QStringLiteral("20140131"), QStringLiteral("20140430")), 4);
    // A step counts when its date is not past the end, the start included. 28 April is past the
    // 27th, so the count stays at January, February and March.
    QCOMPARE(CDate::ContaMesi(QStringLiteral("20140131"), QStringLiteral("20140427")), 3);
    // The running date stops at the end of the calendar instead of looping.
    QCOMPARE(CDate::ContaMesi(QStringLiteral("99990101"), QStringLiteral("zzzzzzzz")), 12);
    // An unusable start date gives 0 and does not enter the count, even with an end that sorts
    // after all digits.
    QCOMPARE(CDate::ContaMesi(QStringLiteral("abcdefgh"), QStringLiteral("zzzzzzzz")), 0);
}

// Each of the four functions recognises one kind of period and gives its number, or 0 when start
// and end do not match it exactly. In these rows at most one of them answers, so a full year is
// not also reported as a half or a quarter.
void CDateEdgeTest::exactPeriods_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("semester");
    QTest::addColumn<int>("quarter");
    QTest::addColumn<int>("month");

    QTest::newRow("year") << QStringLiteral("20150101") << QStringLiteral("20151231") << 2015 << 0
                          << 0 << 0;
    QTest::newRow("first half") << QStringLiteral("20150101") << QStringLiteral("20150630") << 0
                                << 1 << 0 << 0;
    QTest::newRow("second half") << QStringLiteral("20150701") << QStringLiteral("20151231") << 0
                                 << 2 << 0 << 0;
    QTest::newRow("Q4") << QStringLiteral("20151001") << QStringLiteral("20151231") << 0 << 0 << 4
                        << 0;
    QTest::newRow("leap February")
        << QStringLiteral("20160201") << QStringLiteral("20160229") << 0 << 0 << 0 << 2;
    // In 2016 February has 29 days, so a period ending on the 28th is one day short and matches
    // nothing.
    QTest::newRow("February short")
        << QStringLiteral("20160201") << QStringLiteral("20160228") << 0 << 0 << 0 << 0;
    // The end is that of a full year, but the start lies in the December before, so the year must
    // be compared on both sides.
    QTest::newRow("across years") << QStringLiteral("20141201") << QStringLiteral("20151231") << 0
                                  << 0 << 0 << 0;
    QTest::newRow("two months") << QStringLiteral("20150101") << QStringLiteral("20150228") << 0
                                << 0 << 0 << 0;
    QTest::newRow("empty") << QString() << QString() << 0 << 0 << 0 << 0;
    QTest::newRow("garbage") << QStringLiteral("abcdefgh") << QStringLiteral("abcdefgh") << 0 << 0
                             << 0 << 0;
}

void CDateEdgeTest::exactPeriods()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(int, year);
    QFETCH(int, semester);
    QFETCH(int, quarter);
    QFETCH(int, month);
    QCOMPARE(CDate::GetPeriodoEsatto_Anno(start, end), year);
    QCOMPARE(CDate::GetPeriodoEsatto_Sem(start, end), semester);
    QCOMPARE(CDate::GetPeriodoEsatto_Trim(start, end), quarter);
    QCOMPARE(CDate::GetPeriodoEsatto_Mese(start, end), month);
}

// IsIsoDate accepts the plain yyyy-mm-dd form alone, while FromIsoDate also converts looser forms.
// A false in the second column therefore does not mean an empty third one.
void CDateEdgeTest::isoForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isIso");
    QTest::addColumn<QString>("internal");

    QTest::newRow("date-time") << QStringLiteral("2024-12-04T10:30:00") << false
                               << QStringLiteral("20241204");
    QTest::newRow("date-time with zone")
        << QStringLiteral("2024-12-04T10:30:00+01:00") << false << QStringLiteral("20241204");
    QTest::newRow("year 1800") << QStringLiteral("1800-01-01") << true
                               << QStringLiteral("18000101");
    // Here the shape is checked and not the calendar: month 00 passes both functions. Whoever
    // needs a real date has to test the result, for instance with TestaData, which refuses month
    // 0.
    QTest::newRow("month 00 passes")
        << QStringLiteral("2015-00-00") << true << QStringLiteral("20150000");
    QTest::newRow("blanks dropped")
        << QStringLiteral(" 2015-03-01 ") << false << QStringLiteral("20150301");
    QTest::newRow("slashes") << QStringLiteral("2015/03/01") << false << QStringLiteral("20150301");
    // Without its dashes this would read 20150301, a good date, so the position of the separators
    // has to be checked before they are dropped.
    QTest::newRow("dashes misplaced") << QStringLiteral("20-150-301") << false << QString();
    QTest::newRow("letters in digits") << QStringLiteral("2015-0a-01") << false << QString();
    // The eleventh character is a digit. Further text is accepted after a T, as in the date-time
    // rows, but not directly after the day.
    QTest::newRow("overlong") << QStringLiteral("2015-03-011") << false << QString();
    QTest::newRow("arabic digits") << QStringLiteral("٢٠١٥-٠٣-٠١") << false << QString();
}

void CDateEdgeTest::isoForms()
{
    QFETCH(QString, text);
    QFETCH(bool, isIso);
    QFETCH(QString, internal);
    QCOMPARE(CDate::IsIsoDate(text), isIso);
    QCOMPARE(CDate::FromIsoDate(text), internal);
}

// The four readers of today must agree on the day that was set. Month 3 and day 9 have one digit
// each, which shows the padding in the text and its absence in the numbers.
void CDateEdgeTest::todayFollowsTestClock()
{
    CDate::SetTodayForTest(QDate(2026, 3, 9));
    QCOMPARE(CDate::DataOggi(), QStringLiteral("20260309"));
    QCOMPARE(CDate::AnnoOggi(), 2026);
    QCOMPARE(CDate::MeseOggi(), 3);
    QCOMPARE(CDate::GiornoOggi(), 9);

    // An invalid date ends the fixed day, which is the behaviour cleanup relies on.
    CDate::SetTodayForTest(QDate());
    QCOMPARE(CDate::DataOggi(), CDate::FromQDate(QDate::currentDate()));
}

// A year of up to two digits gets a century so that it lies no more than ten years after today. In
// 2026 the limit is 2036: 36 gives 2036, while 37 would be 2037 and becomes 1937.
void CDateEdgeTest::annoConSecolo_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("expected");

    QTest::newRow("2026: 36") << QDate(2026, 6, 1) << 36 << 2036;
    QTest::newRow("2026: 37") << QDate(2026, 6, 1) << 37 << 1937;
    QTest::newRow("2026: 0") << QDate(2026, 6, 1) << 0 << 2000;
    // 100 is still treated as a short year: 2000 + 100 is past the limit, and a century less gives
    // 2000. From 101 on a year is taken as complete.
    QTest::newRow("2026: 100") << QDate(2026, 6, 1) << 100 << 2000;
    QTest::newRow("2026: 101 unchanged") << QDate(2026, 6, 1) << 101 << 101;
    QTest::newRow("2026: 2014 unchanged") << QDate(2026, 6, 1) << 2014 << 2014;
    QTest::newRow("2095: 99") << QDate(2095, 1, 1) << 99 << 2099;
    // The century is that of today's year: 5 gives 2005, although 2105 would also be within ten
    // years of 2095.
    QTest::newRow("2095: 5") << QDate(2095, 1, 1) << 5 << 2005;
}

void CDateEdgeTest::annoConSecolo()
{
    QFETCH(QDate, today);
    QFETCH(int, year);
    QFETCH(int, expected);
    // The day has to be set before the call, since the limit moves with it. The next row starts
    // from the real clock again because cleanup runs in between.
    CDate::SetTodayForTest(today);
    QCOMPARE(CDate::GetAnnoConSecolo(year), expected);
}

// Positive numbers are months, written in years from 24 on when they divide by 12: 24 gives 2Y,
// but 18 stays 18M and 12 stays 12M. Negative numbers are days, written without the sign.
void CDateEdgeTest::frequencySymbol_data()
{
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("expected");

    QTest::newRow("0") << 0 << QStringLiteral("0M");
    QTest::newRow("1") << 1 << QStringLiteral("1M");
    QTest::newRow("12") << 12 << QStringLiteral("12M");
    QTest::newRow("18") << 18 << QStringLiteral("18M");
    QTest::newRow("24") << 24 << QStringLiteral("2Y");
    QTest::newRow("120") << 120 << QStringLiteral("10Y");
    QTest::newRow("-7") << -7 << QStringLiteral("7D");
    // The magnitude 2147483648 is one more than an int can hold, so the sign has to be dropped in
    // a wider or unsigned type.
    QTest::newRow("INT_MIN") << INT_MIN << QStringLiteral("2147483648D");
}

void CDateEdgeTest::frequencySymbol()
{
    QFETCH(int, months);
    QFETCH(QString, expected);
    QCOMPARE(CDate::GetFrequencySymbol(months), expected);
}

void CDateEdgeTest::namesInSourceLanguage()
{
    const LangModule english;
    // A null pointer and a module without a translation must give the same English names. The cast
    // gives both list entries one type, without which the loop's list could not be deduced.
    for (const LangModule* language : { static_cast<const LangModule*>(nullptr), &english }) {
        // Index 0 gives the general word for days and quarters in the long form. The short day
        // name and the short semester name have no such word and give an empty text for 0, as does
        // a number past the last name.
        QCOMPARE(CDate::NomeGiorno(0, language), QStringLiteral("Day"));
        QCOMPARE(CDate::NomeGiorno(7, language), QStringLiteral("Sunday"));
        QCOMPARE(CDate::NomeGiorno(8, language), QString());
        QCOMPARE(CDate::NomeGiornoCorto(0, language), QString());
        QCOMPARE(CDate::NomeGiornoCorto(1, language), QStringLiteral("Mon"));
        QCOMPARE(CDate::NomeMese(12, language), QStringLiteral("December"));
        QCOMPARE(CDate::NomeMese(13, language), QString());
        QCOMPARE(CDate::NomeMese(-1, language), QString());
        QCOMPARE(CDate::NomeMeseCorto(9, language), QStringLiteral("Sep"));
        QCOMPARE(CDate::NomeTrimestre(0, language), QStringLiteral("Quarter"));
        QCOMPARE(CDate::NomeTrimestre(4, language), QStringLiteral("4. Quarter"));
        QCOMPARE(CDate::NomeTrimestre(5, language), QString());
        QCOMPARE(CDate::NomeTrimestreCorto(2, language), QStringLiteral("2.Quart"));
        QCOMPARE(CDate::NomeSemestre(2, language), QStringLiteral("2. Semester"));
        QCOMPARE(CDate::NomeSemestre(3, language), QString());
        QCOMPARE(CDate::NomeSemestreCorto(1, language), QStringLiteral("1.Sem"));
        QCOMPARE(CDate::NomeSemestreCorto(0, language), QString());
        QCOMPARE(CDate::NomeAnno(language), QStringLiteral("Year"));
        QCOMPARE(CDate::NomeSettimana(language), QStringLiteral("Week"));
    }
}

void CDateEdgeTest::namesTranslated()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The list begins with the entries that describe the language. The Qt file name is empty, so
    // its entry is left out.
    QVector<TsMessage> messages = tsModuleInfo(QStringLiteral("de_DE"), QString());
    const QString ctx = QStringLiteral("CDate");
    messages.append({ ctx, QStringLiteral("March"), QString(), { QStringLiteral("März") } });
    // May is both the long and the short name of the month, so this one entry answers for NomeMese
    // and NomeMeseCorto below.
    messages.append({ ctx, QStringLiteral("May"), QString(), { QStringLiteral("Mai") } });
    messages.append({ ctx, QStringLiteral("1.Quart"), QString(), { QStringLiteral("1.Quar") } });
    messages.append({ ctx, QStringLiteral("Week"), QString(), { QStringLiteral("Woche") } });
    // The same word in another context must not be used.
    messages.append({ QStringLiteral("Other"), QStringLiteral("Year"), QString(),
        { QStringLiteral("Wrong") } });
    const QString qm
        = compileTranslation(dir.path(), QStringLiteral("de"), QStringLiteral("de_DE"), messages);
    // An empty path means that writing or compiling failed. Stopping here keeps that apart from a
    // wrong name further down.
    QVERIFY(!qm.isEmpty());

    auto* translator = new QTranslator;
    QVERIFY(translator->load(qm));
    const LangModule german(translator, qm);
    QCOMPARE(CDate::NomeMese(3, &german), QStringLiteral("März"));
    QCOMPARE(CDate::NomeMese(5, &german), QStringLiteral("Mai"));
    QCOMPARE(CDate::NomeMeseCorto(5, &german), QStringLiteral("Mai"));
    QCOMPARE(CDate::NomeTrimestreCorto(1, &german), QStringLiteral("1.Quar"));
    QCOMPARE(CDate::NomeSettimana(&german), QStringLiteral("Woche"));
    // The file does hold a text for "Year", but under the context Other, so the source text comes
    // back. April in the next line has no entry at all and falls back the same way.
    QCOMPARE(CDate::NomeAnno(&german), QStringLiteral("Year"));
    QCOMPARE(CDate::NomeMese(4, &german), QStringLiteral("April"));

    // Without a module the application's installed translation answers.
    QTranslator installed;
    QVERIFY(installed.load(qm));
    QCoreApplication::installTranslator(&installed);
    // The name is kept and the translator removed before the comparison, because a failed QCOMPARE
    // returns at once and would skip the removal.
    const QString march = CDate::NomeMese(3);
    QCoreApplication::removeTranslator(&installed);
    QCOMPARE(march, QStringLiteral("März"));
    // With the translator gone the English name is back, so the German one was not stored from the
    // call before.
    QCOMPARE(CDate::NomeMese(3), QStringLiteral("March"));
}

KIVARA_REGISTER_TEST(CDateEdgeTest)

#include "tst_cdate.moc"
