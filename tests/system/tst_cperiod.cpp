/*
 * Checks how a period is moved back by years or by its own length, read from a short code, and
 * written as a title or a length name, in English and with a translation. Dates are texts of the
 * form yyyymmdd, and an empty text stands for a missing or refused date. The table slots work in
 * pairs: the _data slot adds columns and rows, and its partner builds a CPeriod from each row and
 * compares the two dates or the two titles. The last slot runs the naming functions with a
 * translation compiled into a temporary directory.
 */
#include "devtools/testregistry.h"
#include "system/cperiod.h"
#include "system/langmodule.h"
#include "tests/support/translationfiles.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <climits>

class CPeriodTest : public QObject
{
    Q_OBJECT

private slots:
    void annoPrecedente_data();
    void annoPrecedente();
    void periodoPrecedente_data();
    void periodoPrecedente();
    void periodoDaStringaAbbreviata_data();
    void periodoDaStringaAbbreviata();
    void titles_data();
    void titles();
    void lengthNames();
    void translatedNames();
};

namespace {

// Adds the four columns shared by the two tables that move periods. Call it before the first
// newRow; a table with a further column adds it afterwards, and the values of each row have to
// follow that order.
void addPeriodColumns()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("expectedStart");
    QTest::addColumn<QString>("expectedEnd");
}

} // namespace

void CPeriodTest::annoPrecedente_data()
{
    addPeriodColumns();
    QTest::addColumn<int>("years");

    // Changing only the year would give 20160228. A whole month has to stay whole, so the end
    // moves on to the 29th.
    QTest::newRow("February to leap February")
        << QStringLiteral("20170201") << QStringLiteral("20170228") << QStringLiteral("20160201")
        << QStringLiteral("20160229") << 1;
    // The other direction: 29 February 2015 does not exist, so the end moves to the 28th.
    QTest::newRow("leap February to common")
        << QStringLiteral("20160201") << QStringLiteral("20160229") << QStringLiteral("20150201")
        << QStringLiteral("20150228") << 1;
    QTest::newRow("year, two back")
        << QStringLiteral("20160101") << QStringLiteral("20161231") << QStringLiteral("20140101")
        << QStringLiteral("20141231") << 2;
    QTest::newRow("first quarter") << QStringLiteral("20170101") << QStringLiteral("20170331")
                                   << QStringLiteral("20160101") << QStringLiteral("20160331") << 1;
    QTest::newRow("half-year") << QStringLiteral("20170101") << QStringLiteral("20170630")
                               << QStringLiteral("20160101") << QStringLiteral("20160630") << 1;
    // Not an exact period: the moved end stays as it is.
    QTest::newRow("other period") << QStringLiteral("20170101") << QStringLiteral("20170228")
                                  << QStringLiteral("20160101") << QStringLiteral("20160228") << 1;
    // A single day is not a whole month, yet both dates still have to become valid ones, so each
    // falls back to 28 February.
    QTest::newRow("single leap day")
        << QStringLiteral("20160229") << QStringLiteral("20160229") << QStringLiteral("20150228")
        << QStringLiteral("20150228") << 1;
    // A count of zero or below gives an empty period, not the unchanged or a later one.
    QTest::newRow("zero years") << QStringLiteral("20160101") << QStringLiteral("20161231")
                                << QString() << QString() << 0;
    QTest::newRow("negative years")
        << QStringLiteral("20160101") << QStringLiteral("20161231") << QString() << QString() << -1;
    // 2016 minus 2016 is year 0, which is not accepted as a date.
    QTest::newRow("before year 1") << QStringLiteral("20160101") << QStringLiteral("20161231")
                                   << QString() << QString() << 2016;
    // 2016 minus INT_MAX still fits an int but lies far below year 1, so the period is empty as
    // well.
    QTest::newRow("huge count") << QStringLiteral("20160101") << QStringLiteral("20161231")
                                << QString() << QString() << INT_MAX;
    // The 13th month and the letters are both refused, leaving neither date.
    QTest::newRow("invalid dates")
        << QStringLiteral("20161301") << QStringLiteral("abc") << QString() << QString() << 1;
}

void CPeriodTest::annoPrecedente()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, expectedStart);
    QFETCH(QString, expectedEnd);
    QFETCH(int, years);
    const CPeriod period = CPeriod::AnnoPrecedente(start, end, years);
    // QString treats null and empty as equal, so the rows with empty expectations do not settle
    // which of the two is returned.
    QCOMPARE(period.DataInizio, expectedStart);
    QCOMPARE(period.DataFine, expectedEnd);
}

// The rows expect two ways of going back. A period from the first day of a month to the last day
// of a month is counted in months; any other is counted in days, and its new end is the day before
// the old start. From 10 March back to 1 March the count is 1 - 10 + 1 = -8 days, so the new start
// is 10 + 8 = 18 March and the new end 9 March.
void CPeriodTest::periodoPrecedente_data()
{
    addPeriodColumns();

    // Counted in days, the 31 days of March would give 20150129 to 20150228. Counted in months,
    // the answer is exactly February.
    QTest::newRow("month") << QStringLiteral("20150301") << QStringLiteral("20150331")
                           << QStringLiteral("20150201") << QStringLiteral("20150228");
    QTest::newRow("quarter") << QStringLiteral("20150401") << QStringLiteral("20150630")
                             << QStringLiteral("20150101") << QStringLiteral("20150331");
    QTest::newRow("half-year") << QStringLiteral("20150101") << QStringLiteral("20150630")
                               << QStringLiteral("20140701") << QStringLiteral("20141231");
    QTest::newRow("year") << QStringLiteral("20150101") << QStringLiteral("20151231")
                          << QStringLiteral("20140101") << QStringLiteral("20141231");
    // February to April is no calendar quarter, but it is three whole months, so the three months
    // before it are expected.
    QTest::newRow("three whole months") << QStringLiteral("20150201") << QStringLiteral("20150430")
                                        << QStringLiteral("20141101") << QStringLiteral("20150131");
    QTest::newRow("whole months across years")
        << QStringLiteral("20141201") << QStringLiteral("20150228") << QStringLiteral("20140901")
        << QStringLiteral("20141130");
    QTest::newRow("single day") << QStringLiteral("20150310") << QStringLiteral("20150310")
                                << QStringLiteral("20150309") << QStringLiteral("20150309");
    // 5 to 14 January is ten days. The new end is 4 January, and nine days earlier is 26 December.
    QTest::newRow("days across a year end")
        << QStringLiteral("20150105") << QStringLiteral("20150114") << QStringLiteral("20141226")
        << QStringLiteral("20150104");
    // Fifteen days ending on 29 February start on the 15th; in a common year they would end on the
    // 28th and start on the 14th.
    QTest::newRow("days across leap day")
        << QStringLiteral("20160301") << QStringLiteral("20160315") << QStringLiteral("20160215")
        << QStringLiteral("20160229");
    // The length repeated is end minus start plus one days, also when negative.
    QTest::newRow("end before start") << QStringLiteral("20150310") << QStringLiteral("20150301")
                                      << QStringLiteral("20150318") << QStringLiteral("20150309");
    // The new end needs only the old start, but the new start needs the length and so both dates.
    QTest::newRow("empty end") << QStringLiteral("20150310") << QString() << QString()
                               << QStringLiteral("20150309");
    QTest::newRow("empty") << QString() << QString() << QString() << QString();
    QTest::newRow("garbage") << QStringLiteral("abcdefgh") << QStringLiteral("zzzzzzzz")
                             << QString() << QString();
    // No date comes before 1 January of year 1, so a whole year starting there has no predecessor.
    QTest::newRow("first day of the calendar")
        << QStringLiteral("00010101") << QStringLiteral("00011231") << QString() << QString();
}

void CPeriodTest::periodoPrecedente()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, expectedStart);
    QFETCH(QString, expectedEnd);
    const CPeriod period = CPeriod::PeriodoPrecedente(start, end);
    QCOMPARE(period.DataInizio, expectedStart);
    QCOMPARE(period.DataFine, expectedEnd);
}

// A code has seven characters: a year of four digits, a letter and two more characters. A wrong
// length or a bad year gives an empty period, while a bad number after M or Q, or a letter that is
// not known, falls back to the whole year.
void CPeriodTest::periodoDaStringaAbbreviata_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expectedStart");
    QTest::addColumn<QString>("expectedEnd");

    QTest::newRow("year") << QStringLiteral("2010Y01") << QStringLiteral("20100101")
                          << QStringLiteral("20101231");
    QTest::newRow("September") << QStringLiteral("2010M09") << QStringLiteral("20100901")
                               << QStringLiteral("20100930");
    QTest::newRow("leap February")
        << QStringLiteral("2016M02") << QStringLiteral("20160201") << QStringLiteral("20160229");
    QTest::newRow("month 13 is the year")
        << QStringLiteral("2010M13") << QStringLiteral("20100101") << QStringLiteral("20101231");
    QTest::newRow("month 00 is the year")
        << QStringLiteral("2010M00") << QStringLiteral("20100101") << QStringLiteral("20101231");
    // Number parsing would read +1 as 1 and give January, so both characters have to be digits.
    QTest::newRow("month with letters")
        << QStringLiteral("2010M+1") << QStringLiteral("20100101") << QStringLiteral("20101231");
    // Quarter q starts in month 3 * q - 2: for 3 that is month 7, and the quarter ends with month
    // 9.
    QTest::newRow("third quarter")
        << QStringLiteral("2010Q03") << QStringLiteral("20100701") << QStringLiteral("20100930");
    QTest::newRow("fourth quarter")
        << QStringLiteral("2010Q04") << QStringLiteral("20101001") << QStringLiteral("20101231");
    QTest::newRow("quarter 5 is the year")
        << QStringLiteral("2010Q05") << QStringLiteral("20100101") << QStringLiteral("20101231");
    // The trailing blank brings the code to seven characters, so the length is right and it is the
    // number that fails to match.
    QTest::newRow("quarter 3 unpadded")
        << QStringLiteral("2010Q3 ") << QStringLiteral("20100101") << QStringLiteral("20101231");
    QTest::newRow("first half") << QStringLiteral("2010S01") << QStringLiteral("20100101")
                                << QStringLiteral("20100630");
    // Unlike M and Q, S has no fallback to the year: 01 is the first half and other numbers give
    // the second.
    QTest::newRow("any other half is the second")
        << QStringLiteral("2010S99") << QStringLiteral("20100701") << QStringLiteral("20101231");
    QTest::newRow("lower-case letter is the year")
        << QStringLiteral("2010m09") << QStringLiteral("20100101") << QStringLiteral("20101231");
    // The year is readable here, but a wrong length refuses the code as a whole.
    QTest::newRow("six characters") << QStringLiteral("2010M9") << QString() << QString();
    QTest::newRow("eight characters") << QStringLiteral("2010M091") << QString() << QString();
    QTest::newRow("empty") << QString() << QString() << QString();
    QTest::newRow("year 0") << QStringLiteral("0000M01") << QString() << QString();
    QTest::newRow("year in letters") << QStringLiteral("abcdM01") << QString() << QString();
    // As a number +201 would be the year 201, so the first four characters have to be digits.
    QTest::newRow("signed year") << QStringLiteral("+201M01") << QString() << QString();
}

void CPeriodTest::periodoDaStringaAbbreviata()
{
    QFETCH(QString, code);
    QFETCH(QString, expectedStart);
    QFETCH(QString, expectedEnd);
    const CPeriod period = CPeriod::PeriodoDaStringaAbbreviata(code);
    QCOMPARE(period.DataInizio, expectedStart);
    QCOMPARE(period.DataFine, expectedEnd);
}

void CPeriodTest::titles_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("longTitle");
    QTest::addColumn<QString>("shortTitle");

    // A whole year is written with its four digits; the shorter periods below use an apostrophe
    // and two digits.
    QTest::newRow("year") << QStringLiteral("20150101") << QStringLiteral("20151231")
                          << QStringLiteral("2015") << QStringLiteral("2015");
    // A half-year is named as such and not written as January / June.
    QTest::newRow("first half") << QStringLiteral("20150101") << QStringLiteral("20150630")
                                << QStringLiteral("1. Semester '15") << QStringLiteral("1.Sem '15");
    QTest::newRow("second quarter")
        << QStringLiteral("20150401") << QStringLiteral("20150630")
        << QStringLiteral("2. Quarter '15") << QStringLiteral("2.Quart '15");
    QTest::newRow("March") << QStringLiteral("20150301") << QStringLiteral("20150331")
                           << QStringLiteral("March '15") << QStringLiteral("Mar '15");
    // Whole months that form no named period are joined by a slash without day numbers. The year
    // stands once at the end, since both sides share it.
    QTest::newRow("whole months") << QStringLiteral("20150101") << QStringLiteral("20150228")
                                  << QStringLiteral("January / February '15")
                                  << QStringLiteral("Jan / Feb '15");
    // The period does not run from the start of a month to the end of one, so both sides show
    // their day.
    QTest::newRow("days") << QStringLiteral("20150110") << QStringLiteral("20150220")
                          << QStringLiteral("10 January / 20 February '15")
                          << QStringLiteral("10 Jan / 20 Feb '15");
    // With two different years each side carries its own.
    QTest::newRow("whole months across years")
        << QStringLiteral("20141201") << QStringLiteral("20150131")
        << QStringLiteral("December '14 / January '15") << QStringLiteral("Dec '14 / Jan '15");
    QTest::newRow("days across years") << QStringLiteral("20141205") << QStringLiteral("20150103")
                                       << QStringLiteral("5 December '14 / 3 January '15")
                                       << QStringLiteral("5 Dec '14 / 3 Jan '15");
    // Equal dates are not folded into one; both sides are written.
    QTest::newRow("single day") << QStringLiteral("20150310") << QStringLiteral("20150310")
                                << QStringLiteral("10 March / 10 March '15")
                                << QStringLiteral("10 Mar / 10 Mar '15");
    // 2000 leaves 0 after dropping the century, and that has to be padded to two digits.
    QTest::newRow("year 2000") << QStringLiteral("20000301") << QStringLiteral("20000331")
                               << QStringLiteral("March '00") << QStringLiteral("Mar '00");
    // This year is written in full, without the apostrophe and without the leading zero it has in
    // the date text.
    QTest::newRow("three-digit year") << QStringLiteral("07980301") << QStringLiteral("07980331")
                                      << QStringLiteral("March 798") << QStringLiteral("Mar 798");
    QTest::newRow("empty start") << QString() << QStringLiteral("20150331") << QString()
                                 << QString();
    QTest::newRow("empty end") << QStringLiteral("20150301") << QString() << QString() << QString();
    // Only a missing year leaves no title: the fields are not checked as dates.
    QTest::newRow("31 February") << QStringLiteral("20150201") << QStringLiteral("20150231")
                                 << QStringLiteral("1 February / 31 February '15")
                                 << QStringLiteral("1 Feb / 31 Feb '15");
    // Year 0 counts as missing, so the valid end date does not save the title.
    QTest::newRow("year 0") << QStringLiteral("00000101") << QStringLiteral("20151231") << QString()
                            << QString();
    QTest::newRow("letters in the year")
        << QStringLiteral("abcd0101") << QStringLiteral("20150131") << QString() << QString();
}

void CPeriodTest::titles()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, longTitle);
    QFETCH(QString, shortTitle);
    // The constructor takes the texts as they are, 31 February included; a date without a usable
    // year shows only later, as an empty title.
    const CPeriod period(start, end);
    QCOMPARE(period.CreaString_PeriodoEsatto(false), longTitle);
    QCOMPARE(period.CreaString_PeriodoEsatto(true), shortTitle);
}

void CPeriodTest::lengthNames()
{
    // One int carries the unit in its sign: positive lengths are months, negative ones are days
    // and 0 is no period. Lengths without a name, such as 5, 36 or -2, give an empty text. INT_MIN
    // is included because its negation does not fit an int.
    const struct
    {
        int length;
        const char* name;
    } cases[] = { { 0, "None" }, { 1, "1 Month" }, { 2, "2 Months" }, { 3, "3 Months (Quarter)" },
        { 4, "4 Months" }, { 5, "" }, { 6, "6 Months (Semester)" }, { 12, "Yearly" },
        { 24, "2 Years" }, { 36, "" }, { 60, "5 Years" }, { 120, "10 Years" }, { -7, "Weekly" },
        { -1, "Daily" }, { -2, "" }, { INT_MIN, "" } };
    for (const auto& c : cases)
        QCOMPARE(CPeriod::NomePeriodo(c.length), QString::fromLatin1(c.name));

    // These functions put the number into a pattern for their unit. They need no list of known
    // lengths and keep the sign, as -3 shows.
    QCOMPARE(CPeriod::NomePeriodoMesi(7), QStringLiteral("7 Months"));
    QCOMPARE(CPeriod::NomePeriodoGiorni(-3), QStringLiteral("-3 Days"));
    QCOMPARE(CPeriod::NomePeriodoAnni(10), QStringLiteral("10 Years"));
}

void CPeriodTest::translatedNames()
{
    // Locals are destroyed in reverse order, so the directory, declared first, is removed last and
    // the compiled file exists as long as german does.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The module's own entries come first. Each message added below starts with its context and
    // source text, and a lookup has to match both, so the same word under CPeriod and under CDate
    // is two separate entries.
    QVector<TsMessage> messages = tsModuleInfo(QStringLiteral("de_DE"), QString());
    messages.append({ QStringLiteral("CPeriod"), QStringLiteral("Yearly"), QString(),
        { QStringLiteral("Jährlich") } });
    // The translation has to keep the %1, which is replaced by the number: 5 gives 5 Monate.
    messages.append({ QStringLiteral("CPeriod"), QStringLiteral("%1 Months"), QString(),
        { QStringLiteral("%1 Monate") } });
    messages.append({ QStringLiteral("CDate"), QStringLiteral("March"), QString(),
        { QStringLiteral("März") } });
    // One letter shorter than the English text, so a title that ignored the translation would not
    // match.
    messages.append({ QStringLiteral("CDate"), QStringLiteral("2.Quart"), QString(),
        { QStringLiteral("2.Quar") } });
    // Month names of titles come from the date names, not from this class's own.
    messages.append({ QStringLiteral("CPeriod"), QStringLiteral("April"), QString(),
        { QStringLiteral("Wrong") } });
    const QString qm
        = compileTranslation(dir.path(), QStringLiteral("de"), QStringLiteral("de_DE"), messages);
    QVERIFY(!qm.isEmpty());
    auto* translator = new QTranslator;
    QVERIFY(translator->load(qm));
    const LangModule german(translator, qm);

    QCOMPARE(CPeriod::NomePeriodo(12, &german), QStringLiteral("Jährlich"));
    // No message covers this text, so the English source comes back.
    QCOMPARE(CPeriod::NomePeriodo(1, &german), QStringLiteral("1 Month"));
    QCOMPARE(CPeriod::NomePeriodoMesi(5, &german), QStringLiteral("5 Monate"));
    const CPeriod march(QStringLiteral("20150301"), QStringLiteral("20150331"));
    QCOMPARE(march.CreaString_PeriodoEsatto(false, &german), QStringLiteral("März '15"));
    const CPeriod quarter(QStringLiteral("20150401"), QStringLiteral("20150630"));
    QCOMPARE(quarter.CreaString_PeriodoEsatto(true, &german), QStringLiteral("2.Quar '15"));
    // April is translated only under CPeriod. The title keeps the English name because the lookup
    // under CDate finds nothing; a lookup under CPeriod would write Wrong here.
    const CPeriod months(QStringLiteral("20150301"), QStringLiteral("20150430"));
    QCOMPARE(months.CreaString_PeriodoEsatto(false, &german), QStringLiteral("März / April '15"));
}

KIVARA_REGISTER_TEST(CPeriodTest)

#include "tst_cperiod.moc"
