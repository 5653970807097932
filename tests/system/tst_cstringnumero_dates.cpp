/*
 * Checks how dates and times move between the text a person types or sees and the stored digit
 * forms, yyyymmdd for a date and hhmmsszzz for a time. The table-driven tests come in pairs: a
 * _data slot fills rows and the slot of the same name runs once per row, while the other tests
 * call the converters directly. Two shared states steer the results, the day CDate takes as today
 * and the regional set-up that CStart::setupInt points to. Small guards set them before the
 * conversions run and undo that when the scope ends, so a test that needs a known day or region
 * must keep its guard alive until its last check.
 */
#include "devtools/testregistry.h"
#include "system/cdate.h"
#include "system/cstart.h"
#include "system/cstringnumero.h"
#include "system/csystem.h"
#include "system/langmodule.h"
#include "system/setupinternazionale.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTest>
#include <QTime>

#include <memory>

namespace {

// Makes "today" a fixed date for the life of the guard.
class FixedToday
{
public:
    // The constructor must run before any conversion that fills in a missing part or picks the
    // century of a two-digit year, because both are worked out from today.
    explicit FixedToday(const QDate& date) { CDate::SetTodayForTest(date); }
    // The end of the guard passes a null date and not the one set before, so guards do not nest:
    // the end of an inner one would also drop the date of an outer one.
    ~FixedToday() { CDate::SetTodayForTest(QDate()); }
};

// Puts a regional set-up of the given locale in place for the life of the guard.
class RegionalSetup
{
public:
    // The earlier pointer is saved before the global is changed, so unlike FixedToday these guards
    // can be nested as long as they end in reverse order, which scopes ensure.
    explicit RegionalSetup(const QLocale& locale)
        : m_saved(CStart::setupInt)
    {
        // The set-up is filled before the global points to it, so a conversion never sees it half
        // prepared.
        m_setup.AggiornaDati(locale);
        // The global now points into this object. A copy of the guard, or one that ended early,
        // would leave CStart::setupInt with the wrong address or a dead one, so keep it as a named
        // local.
        CStart::setupInt = &m_setup;
    }
    ~RegionalSetup() { CStart::setupInt = m_saved; }

private:
    SetupInternazionale m_setup;
    // Not owned. It may be null, which is the state typedDateRegionalFormat expects to find at its
    // start.
    SetupInternazionale* m_saved;
};

} // namespace

// Qt Test calls the private slots in the order they are declared and takes a slot ending in _data
// as the source of rows for its partner, not as a test. The two names must therefore stay in step:
// a renamed _data slot would leave QFETCH without its columns.
class CStringNumeroDatesTest : public QObject
{
    Q_OBJECT

private slots:
    void typedDate_data();
    void typedDate();
    void typedDateTakesTodayForMissingParts();
    void twoDigitYearCentury_data();
    void twoDigitYearCentury();
    void typedDateRegionalFormat();
    void typedDateFromUserValidates();
    void typedDateReadWholeOrRefused_data();
    void typedDateReadWholeOrRefused();
    void lockDialogDatesReadWholeOrRefused_data();
    void lockDialogDatesReadWholeOrRefused();
    void yearFirstRegionsReadCompactDates_data();
    void yearFirstRegionsReadCompactDates();
    void typedTime_data();
    void typedTime();
    void displayDate_data();
    void displayDate();
    void storedDateToQDate();
    void inputAndFourDigitYearForms();
    void cLocaleShowsItsOwnDateFormEverywhere();
    void displayTime_data();
    void displayTime();
    void endOfDayInTheModuleLocale();
    void storedTimeToQTime_data();
    void storedTimeToQTime();
    void fromQtValues();
    void cleanDigits();
    void isoDateTimeForDisplay();
    void malformedInputNeverCrashes();
};

// Each row gives the typed text, the format that sets the order of the parts, and the eight stored
// digits. Year 2003, month 10 and day 11 are chosen so that a part taken from the defaults stands
// out in the result.
void CStringNumeroDatesTest::typedDate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    // Defaults 2003-10-11 throughout.
    QTest::newRow("short-year") << "1.3.04"
                                << "dd.mm.yy"
                                << "20040301";
    // With today pinned in 2026, 75 goes to 1975 while the 04 of the row above goes to 2004.
    QTest::newRow("short-year-1900s") << "1.3.75"
                                      << "dd.mm.yy"
                                      << "19750301";
    // A year of zero counts as left out, so the result is the default 2003 and not 2000. The next
    // row shows the same for a single zero.
    QTest::newRow("year-00-is-default") << "1.3.00"
                                        << "dd.mm.yy"
                                        << "20030301";
    QTest::newRow("year-0-is-default") << "1.3.0"
                                       << "dd.mm.yy"
                                       << "20030301";
    // The year is cut to its first four digits, even though the format has only yy: 200456 becomes
    // 2004.
    QTest::newRow("long-year-cut") << "1.3.200456"
                                   << "dd.mm.yy"
                                   << "20040301";
    // The separator opens no second part, so the text reads like the plain 14 of the next row: day
    // 14, with month 10 and year 2003 from the defaults.
    QTest::newRow("trailing-separator") << "14."
                                        << "dd.mm.yy"
                                        << "20031014";
    QTest::newRow("day-only") << "14"
                              << "dd.mm.yy"
                              << "20031014";
    // ConvIntDateToSNum puts the parts together without asking whether the day exists, so 31
    // February comes out as 20110231. Callers that need a real date go through
    // TestaData_ConvIntDateToSNum, which refuses such a day.
    QTest::newRow("no-date-validation") << "31.02.11"
                                        << "dd.mm.yy"
                                        << "20110231";
    // With too few parts the year is the first to be left out, although it leads the format: one
    // number is the day, and the two numbers of the next row are month and day.
    QTest::newRow("year-first-day") << "15"
                                    << "yyyy-mm-dd"
                                    << "20031015";
    QTest::newRow("year-first-month-day") << "3.15"
                                          << "yyyy-mm-dd"
                                          << "20030315";
    // The order comes from the runs of letters in the format: 7 falls to mm and 12 to dd, which
    // gives 12 July. The row after it shows that a run of one letter counts just the same.
    QTest::newRow("runs-month-first") << "7/12/2011"
                                      << "mm/dd/yyyy"
                                      << "20110712";
    QTest::newRow("runs-single-letters") << "7/12/11"
                                         << "m/d/yy"
                                         << "20110712";
    // Without separators the digits are cut by the widths in the format: 07, 12 and 2011.
    QTest::newRow("runs-no-separator") << "07122011"
                                       << "mm/dd/yyyy"
                                       << "20110712";
    // The second d would be a fourth run. It must not overwrite the day already read, so 5 stays
    // the day.
    QTest::newRow("fourth-run-ignored") << "5.6.07"
                                        << "d.m.y.d"
                                        << "20070605";
    // Month names are those of the system locale.
    const QLocale system = QLocale::system();
    // The typed text is built from the system locale at run time, so the row holds on a machine in
    // another language. Upper case here and lower case in the next row show that case does not
    // matter.
    QTest::newRow("month-name-any-case")
        << "14 " + system.monthName(3, QLocale::LongFormat).toUpper() + " 2010"
        << "dd mmm yyyy"
        << "20100314";
    QTest::newRow("short-month-name")
        << "14-" + system.monthName(3, QLocale::ShortFormat).toLower() + "-10"
        << "dd-mmm-yy"
        << "20100314";
    // A part that starts with a digit is read up to the first letter, so 3x is month 3.
    QTest::newRow("month-digit-and-letter") << "14.3x.10"
                                            << "dd.mm.yy"
                                            << "20100314";
    // A text that is no month name leaves the month out, and the default 10 takes its place while
    // day 14 and year 2010 are kept.
    QTest::newRow("unknown-month-name") << "14.xyz.10"
                                        << "dd.mm.yy"
                                        << "20101014";
    // The typed digits are Arabic-Indic for 14.03.2010. They are accepted, and the stored form
    // comes out in ASCII digits.
    QTest::newRow("arabic-indic-digits")
        << QString::fromUtf8("\u0661\u0664.\u0660\u0663.\u0662\u0660\u0661\u0660") << "dd.mm.yyyy"
        << "20100314";
    // The number is too large for a 32-bit integer. It must not wrap to some other day, so the
    // default 11 is used.
    QTest::newRow("huge-day-is-default") << "99999999999.3.10"
                                         << "dd.mm.yy"
                                         << "20100311";
    // With no letter in the format there is no order to follow, and the one number serves as year,
    // month and day alike: 2005, 05 and 05. None of the three comes from the defaults.
    QTest::newRow("no-format-letters") << "5"
                                       << "--"
                                       << "20050505";
}

void CStringNumeroDatesTest::typedDate()
{
    QFETCH(QString, typed);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    // Missing parts come from the defaults passed below, but the century of a two-digit year still
    // depends on today, so the day has to be pinned here too.
    const FixedToday today(QDate(2026, 12, 16));
    QCOMPARE(CStringNumero::ConvIntDateToSNum(typed, format, 2003, 10, 11), expected);
}

// Covers the calls that give no defaults or give zeros. The pinned day is 16 December 2026, so an
// empty text gives 20261216 and a lone 3 gives 20261203.
void CStringNumeroDatesTest::typedDateTakesTodayForMissingParts()
{
    const FixedToday today(QDate(2026, 12, 16));
    QCOMPARE(CStringNumero::ConvIntDateToSNum(QString(), QStringLiteral("dd.mm.yy")),
        QStringLiteral("20261216"));
    QCOMPARE(CStringNumero::ConvIntDateToSNum(QStringLiteral("3"), QStringLiteral("dd.mm.yy")),
        QStringLiteral("20261203"));
    // Zeros passed by hand act like defaults left out: day 3 and month 4 are typed, and the year
    // 2026 comes from today.
    QCOMPARE(CStringNumero::ConvIntDateToSNum(
                 QStringLiteral("3.4"), QStringLiteral("dd.mm.yy"), 0, 0, 0),
        QStringLiteral("20260403"));
    // Only the zero defaults fall back to today.
    QCOMPARE(CStringNumero::ConvIntDateToSNum(
                 QStringLiteral("x"), QStringLiteral("dd.mm.yy"), 2001, 0, 5),
        QStringLiteral("20011205"));
    // This variant takes no format and reads the year first. A lone 5 is still a day, as the next
    // check shows with 20261205.
    QCOMPARE(CStringNumero::ConvIntDateYMDToSNum(QStringLiteral("2014-03-01")),
        QStringLiteral("20140301"));
    QCOMPARE(CStringNumero::ConvIntDateYMDToSNum(QStringLiteral("5")), QStringLiteral("20261205"));
}

// The rows stand on both sides of 2030. With today in 2029, year 29 is 2029 but 30 is 1930; with
// today on 1 January 2030, even 75 is read in the current century, as 2075. The row for 2130 shows
// that the century follows today and is not fixed at 2000.
void CStringNumeroDatesTest::twoDigitYearCentury_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("2029-low") << QDate(2029, 6, 1) << "1.3.29"
                              << "20290301";
    QTest::newRow("2029-high") << QDate(2029, 6, 1) << "1.3.30"
                               << "19300301";
    QTest::newRow("2030-low") << QDate(2030, 1, 1) << "1.3.29"
                              << "20290301";
    QTest::newRow("2030-high") << QDate(2030, 1, 1) << "1.3.75"
                               << "20750301";
    QTest::newRow("2130") << QDate(2130, 1, 1) << "1.3.04"
                          << "21040301";
    // A single digit is treated as a two-digit year: 7 gives 2007.
    QTest::newRow("one-digit") << QDate(2020, 1, 1) << "1.3.7"
                               << "20070301";
}

void CStringNumeroDatesTest::twoDigitYearCentury()
{
    QFETCH(QDate, today);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    const FixedToday fixed(today);
    // The rows type all three parts, so the zero defaults fill nothing in and the outcome depends
    // on today through the century alone.
    QCOMPARE(
        CStringNumero::ConvIntDateToSNum(typed, QStringLiteral("dd.mm.yy"), 0, 0, 0), expected);
}

void CStringNumeroDatesTest::typedDateRegionalFormat()
{
    const FixedToday today(QDate(2026, 12, 16));
    // The first two checks need the state without a regional set-up. If an earlier test had left
    // one in place, this stops the test here with a clear cause.
    QVERIFY(!CStart::setupInt);
    // Without a regional set-up the format is day, month, year.
    QCOMPARE(
        CStringNumero::ConvIntDateToSNum(QStringLiteral("7/12/11")), QStringLiteral("20111207"));
    QCOMPARE(
        CStringNumero::ConvSNumToIntDate(QStringLiteral("20111207")), QStringLiteral("07.12.11"));

    // Created midway on purpose: the same text 7/12/11 was read as 7 December above and is read as
    // 12 July from here on.
    const RegionalSetup us(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(
        CStringNumero::ConvIntDateToSNum(QStringLiteral("7/12/11")), QStringLiteral("20110712"));
    QCOMPARE(
        CStringNumero::ConvSNumToIntDate(QStringLiteral("20110712")), QStringLiteral("7/12/11"));
    // An empty format stands for the regional short format. The year is widened to four digits
    // while month and day keep their one-letter form.
    QCOMPARE(CStringNumero::ConvSNumToIntDate_YearThousand(QStringLiteral("20110712"), QString()),
        QStringLiteral("7/12/2011"));
    QCOMPARE(CStringNumero::ConvSNumToDateForInput(QStringLiteral("20110712"), QString()),
        QStringLiteral("7/12/2011"));
}

// The variable is carried from call to call, so the order of the checks matters. A refused text
// leaves the last good value, 20110301, in place for both 31 February and month 13, while an empty
// text is accepted and clears the date.
void CStringNumeroDatesTest::typedDateFromUserValidates()
{
    const FixedToday today(QDate(2026, 12, 16));
    QString date = QStringLiteral("19990101");
    QVERIFY(CDate::TestaData_ConvIntDateToSNum(QStringLiteral("1.3.11"), date));
    QCOMPARE(date, QStringLiteral("20110301"));
    QVERIFY(!CDate::TestaData_ConvIntDateToSNum(QStringLiteral("31.2.11"), date));
    QCOMPARE(date, QStringLiteral("20110301"));
    QVERIFY(!CDate::TestaData_ConvIntDateToSNum(QStringLiteral("1.13.11"), date));
    QCOMPARE(date, QStringLiteral("20110301"));
    QVERIFY(CDate::TestaData_ConvIntDateToSNum(QString(), date));
    QCOMPARE(date, QString());
}

// The everyPart column tells whether a text with a part left out is refused or completed from
// today, which the test pins to 16 December 2026. The stored column doubles as the expected return
// value, so a row cannot ask for a refusal and a date at once.
void CStringNumeroDatesTest::typedDateReadWholeOrRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("everyPart");
    // Empty: refused.
    QTest::addColumn<QString>("stored");
    const QString dmy = QStringLiteral("dd.mm.yy");
    const QString ymd = QStringLiteral("yyyy-mm-dd");
    const QString refused;

    QTest::newRow("whole") << "31.12.2023" << dmy << false << "20231231";
    // Day and month are typed and the year 2026 comes from today. The next row types the same text
    // with everyPart set, and there it is refused.
    QTest::newRow("parts left out take the defaults") << "31.12." << dmy << false << "20261231";
    QTest::newRow("every part asked for") << "31.12." << dmy << true << refused;
    QTest::newRow("mark after the year") << "31.12.2023." << dmy << true << "20231231";
    // A word is accepted after a blank, whereas letters joined straight to the year, as in
    // 31.12.2023x further down, make the whole text refused.
    QTest::newRow("word after the year")
        << QString::fromUtf8("31.12.23 г.") << dmy << true << "20231231";
    // A time of day after the date is recognised and dropped from the result. It still has to be a
    // possible time: 25:00 and 12:61 are refused below.
    QTest::newRow("time after the date") << "31.12.2023 12:00" << dmy << true << "20231231";
    QTest::newRow("time with a fraction and a mark")
        << "12.31.2023 10:15:30.5 PM" << QStringLiteral("mm.dd.yyyy") << true << "20231231";
    QTest::newRow("ISO time") << "2023-12-31T10:15" << ymd << true << "20231231";
    QTest::newRow("ISO time with offset")
        << "2023-12-31T10:15:00.250+01:00" << ymd << true << "20231231";
    // 24:00 passes as the end of the day and does not move the date on to 1 January.
    QTest::newRow("end of the day") << "31.12.2023 24:00" << dmy << true << "20231231";
    // The digits are cut by the format into 31, 12 and 23. With eight digits, as in the next row,
    // the last four are the year although the format has only yy.
    QTest::newRow("compact, day first") << "311223" << dmy << false << "20231231";
    QTest::newRow("compact, four-digit year last") << "31122023" << dmy << false << "20231231";
    // Year first, a compact text is cut four digits for the year, two for
    // the month and the day; one or two short groups are a day, or a month
    // and a day, of this year.
    const QString slashYmd = QStringLiteral("yyyy/mm/dd");
    // Four digits alone are the year here, and month 12 and day 16 come from today. Six digits add
    // the month, so 201503 takes just the day from today.
    QTest::newRow("year alone") << "2015" << slashYmd << false << "20151216";
    QTest::newRow("year and month") << "201503" << slashYmd << false << "20150316";
    QTest::newRow("compact year first") << "20150312" << slashYmd << false << "20150312";
    QTest::newRow("year and month apart") << "2015-03" << slashYmd << false << "20150316";
    QTest::newRow("day alone") << "1" << slashYmd << false << "20261201";
    // Separators in front do not count as empty parts, so /1 and //1 give the same day as a plain
    // 1.
    QTest::newRow("day after a separator") << "/1" << slashYmd << false << "20261201";
    QTest::newRow("day after two separators") << "//1" << slashYmd << false << "20261201";
    QTest::newRow("month and day") << "2.1" << slashYmd << false << "20260201";
    QTest::newRow("month and day after a separator") << ".2.1" << slashYmd << false << "20260201";
    // Three groups are read as year, month and day even when the last is longer than two digits:
    // 10, 3 and 001 give 1 March 2010.
    QTest::newRow("two-digit year, three-digit day")
        << "10.3.001" << slashYmd << false << "20100301";
    // The month and day that today would supply are not allowed in when every part is asked for.
    QTest::newRow("year alone, every part asked for") << "2015" << slashYmd << true << refused;

    // Refused, never read as another day or completed.
    QTest::newRow("letters as separators") << "31x12x2023" << dmy << false << refused;
    QTest::newRow("letter after the digits") << "31122023x" << dmy << false << refused;
    // The format decides the order, and 2023 cannot be a day. The text is refused, and the
    // year-first order is not tried in its place.
    QTest::newRow("year first in a day-first region") << "2023-12-31" << dmy << false << refused;
    QTest::newRow("letter inside the year, then a part")
        << "31.12.2x.023" << dmy << false << refused;
    QTest::newRow("letter inside the year") << "31.12.2x023" << dmy << false << refused;
    QTest::newRow("letters joined to the year") << "31.12.2023x" << dmy << false << refused;
    // Four numbers leave it open which three are meant, so nothing is read. A blank before the
    // fourth, as in the next row, does not turn it into something that may be dropped, because
    // 2023 is no time of day.
    QTest::newRow("fourth part") << "3.1.12.2023" << dmy << false << refused;
    QTest::newRow("fourth part after a blank") << "3.1.12 2023" << dmy << false << refused;
    QTest::newRow("no time after a blank") << "31.12.2023 12:00:00:00" << dmy << false << refused;
    QTest::newRow("hour 25") << "31.12.2023 25:00" << dmy << false << refused;
    QTest::newRow("minute 61") << "31.12.2023 12:61" << dmy << false << refused;
    QTest::newRow("ISO time out of range") << "2023-12-31T25:99:99" << ymd << false << refused;
    // The text after T must be a time to its end. Stopping at 10:15 would accept a text that was
    // not understood as a whole.
    QTest::newRow("ISO time and more") << "2023-12-31T10:15garbage" << ymd << false << refused;
    QTest::newRow("ISO day joined to letters") << "2023-12-31garbage" << ymd << false << refused;
    // The day is not shortened to 31 to make the text fit.
    QTest::newRow("ISO day cut") << "2023-12-310" << ymd << false << refused;
    // The format has room for six digits. Reading 151231 and dropping 01 would store a date nobody
    // wrote, so the surplus makes the text refused.
    QTest::newRow("compact beyond its widths")
        << "15123101" << QStringLiteral("yymmdd") << false << refused;
    QTest::newRow("compact beyond its widths, year first")
        << "2015031299" << slashYmd << false << refused;
}

// Every date a person, a file or a script gives is read here: as the day
// written, or refused.
void CStringNumeroDatesTest::typedDateReadWholeOrRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, format);
    QFETCH(bool, everyPart);
    QFETCH(QString, stored);
    const FixedToday today(QDate(2026, 12, 16));
    // A marker that is no date, so a refused read that wrote to the variable would show up in the
    // last check, even if it had written an empty string.
    QString date = QStringLiteral("unchanged");
    const bool read = CStringNumero::ReadTypedDate(typed, date, format, everyPart);
    QCOMPARE(read, !stored.isEmpty());
    QCOMPARE(date, read ? stored : QStringLiteral("unchanged"));
}

// An empty stored column again means refused. The rows go through the validating call and not
// ReadTypedDate, to show that it is just as strict about stray letters, the order of the parts and
// days that do not exist.
void CStringNumeroDatesTest::lockDialogDatesReadWholeOrRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Swiss short form") << "31.12.23"
                                      << "20231231";
    QTest::newRow("four-digit year") << "31.12.2023"
                                     << "20231231";
    QTest::newRow("letters as separators") << "31x12x2023"
                                           << "";
    QTest::newRow("year first") << "2023-12-31"
                                << "";
    QTest::newRow("letter after the digits") << "31122023x"
                                             << "";
    QTest::newRow("no such day") << "31.02.2023"
                                 << "";
}

// The Lock and Unlock dialogs and the settings dialog read their dates with
// TestaData_ConvIntDateToSNum.
void CStringNumeroDatesTest::lockDialogDatesReadWholeOrRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    const FixedToday today(QDate(2026, 12, 16));
    // The Swiss German set-up supplies the format, since TestaData_ConvIntDateToSNum is given none
    // here.
    const RegionalSetup swiss(QLocale(QLocale::German, QLocale::Switzerland));
    // Starts from a real date and not an empty one, because this is what a caller keeps when the
    // typed text is refused.
    QString date = QStringLiteral("20200101");
    QCOMPARE(CDate::TestaData_ConvIntDateToSNum(typed, date), !stored.isEmpty());
    QCOMPARE(date, stored.isEmpty() ? QStringLiteral("20200101") : stored);
}

void CStringNumeroDatesTest::yearFirstRegionsReadCompactDates_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("sv_SE") << QLocale(QLocale::Swedish, QLocale::Sweden);
    QTest::newRow("ja_JP") << QLocale(QLocale::Japanese, QLocale::Japan);
    QTest::newRow("lt_LT") << QLocale(QLocale::Lithuanian, QLocale::Lithuania);
    QTest::newRow("hu_HU") << QLocale(QLocale::Hungarian, QLocale::Hungary);
    QTest::newRow("zh_CN") << QLocale(QLocale::Chinese, QLocale::China);
}

// A region that writes the year first reads a year, or a year and a month,
// typed without separators, as with them.
void CStringNumeroDatesTest::yearFirstRegionsReadCompactDates()
{
    QFETCH(QLocale, locale);
    const FixedToday today(QDate(2026, 12, 16));
    const RegionalSetup regional(locale);
    // The cases below make sense only if the locale data in use really puts the year first. This
    // checks it before they run and prints the format if it does not hold.
    QVERIFY2(CSystem::GetFormatShortDateW(true).startsWith(QLatin1Char('y')),
        qPrintable(CSystem::GetFormatShortDateW(true)));
    // Where the day is missing it is 16, from the pinned today, and where the month is missing too
    // it is 12. The last case has all three parts and takes nothing from today.
    const std::pair<const char*, const char*> cases[] = {
        { "2015", "20151216" },
        { "201503", "20150316" },
        { "20150312", "20150312" },
        { "2015-03", "20150316" },
        { "2015-03-12", "20150312" },
    };
    for (const auto& [typed, stored] : cases) {
        QString date = QStringLiteral("20200101");
        // The typed text serves as the failure message, since the cases of this loop are not rows
        // with names of their own. A failed check leaves the function, so later cases do not run.
        QVERIFY2(CDate::TestaData_ConvIntDateToSNum(QLatin1String(typed), date), typed);
        QCOMPARE(date, QLatin1String(stored));
    }
    QString date = QStringLiteral("20200101");
    // Cut by width this is 2015 and month 13. It has to be refused with the old date kept, not
    // saved by some other split of the six digits.
    QVERIFY(!CDate::TestaData_ConvIntDateToSNum(QStringLiteral("201513"), date));
    QCOMPARE(date, QStringLiteral("20200101"));
}

// The expected text is either empty or nine characters: two each for hour, minute and second and
// three for the milliseconds. Fields that were not typed are filled with zeros.
void CStringNumeroDatesTest::typedTime_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << ""
                           << "";
    // A time made of zeros gives the same empty result as no text at all, so midnight typed this
    // way cannot be told from a time left out.
    QTest::newRow("all-zero") << "00:00:00.000"
                              << "";
    QTest::newRow("compact") << "083328"
                             << "083328000";
    QTest::newRow("compact-with-millis") << "083328123"
                                         << "083328123";
    QTest::newRow("blank-separators") << "8 33 28"
                                      << "083328000";
    // A separator with nothing before it leaves that field zero, so :5 is five minutes past
    // midnight. In the next row the empty middle field makes the 5 the seconds: 08, 00, 05.
    QTest::newRow("leading-separator") << ":5"
                                       << "000500000";
    QTest::newRow("double-separator") << "8::5"
                                      << "080005000";
    // The typed digits stay in their own script and only the filling zeros are ASCII, unlike a
    // typed date, which is turned into ASCII digits throughout.
    QTest::newRow("other-script-digits") << QString::fromUtf8("\u0661\u0662:\u0663\u0660")
                                         << QString::fromUtf8("\u0661\u0662\u0663\u0660"
                                                              "00000");
    // Letters are not refused at this stage but take up their field as typed. ConvSNumToQTime
    // later reads such a field as zero.
    QTest::newRow("letters-kept") << "12:ab"
                                  << "12ab00000";
    // A fraction of a second is its decimals, however it is reached.
    QTest::newRow("tenths") << "12:30:45.5"
                            << "123045500";
    // Zeros are added on the right of the decimals, not on the left: .05 is 050 milliseconds,
    // while .5 is 500.
    QTest::newRow("hundredths") << "12:30:45.05"
                                << "123045050";
    QTest::newRow("thousandths") << "12:30:45.005"
                                 << "123045005";
    QTest::newRow("decimal comma") << "12:30:45,25"
                                   << "123045250";
    // The first six digits are hour, minute and second, and what follows is the fraction. The last
    // 5 therefore means 500 milliseconds.
    QTest::newRow("fraction without separators") << "1230455"
                                                 << "123045500";
    QTest::newRow("zeros beyond the milliseconds") << "12:30:45.5000"
                                                   << "123045500";
    // Finer than the milliseconds the internal form holds, kept to them.
    QTest::newRow("finer than a millisecond") << "12:30:45.1255"
                                              << "123045125";
    // The short fields are filled on the left to 01, 02 and 03, and the fraction 45678 is cut, not
    // rounded, to 456.
    QTest::newRow("finer, in more decimals") << "1:2:3.45678"
                                             << "010203456";
    QTest::newRow("finer without separators") << "1230451255"
                                              << "123045125";
    // The cut comes before the test for zero: the fraction becomes 000, nothing but zeros is left,
    // and the result is empty.
    QTest::newRow("finer, of zero hours") << "00:00:00.0001"
                                          << "";
    // The group 243 is too long for an hour and splits into 24 and 3, the latter filled to 03.
    // With ab for the seconds and 05x as the cut fraction, the nine characters are complete.
    QTest::newRow("fraction of letters and digits") << "243:ab:05xx623874987"
                                                    << "2403ab05x";
}

void CStringNumeroDatesTest::typedTime()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(CStringNumero::ConvIntTimeToSNum(typed), expected);
}

// Rows for showing a stored date in a given format. The first ones are real dates, the later ones
// are stored texts that must give an empty string and not a partly filled format.
void CStringNumeroDatesTest::displayDate_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "20040301"
                           << "dd.mm.yyyy"
                           << "01.03.2004";
    // Just the first eight characters are looked at, so what follows them does no harm.
    QTest::newRow("longer-text-cut") << "20040301xyz"
                                     << "dd.mm.yyyy"
                                     << "01.03.2004";
    QTest::newRow("xml") << "20040301"
                         << "yyyy-mm-dd"
                         << "2004-03-01";
    // The letters between quotes are copied as they are. Without that, the d of day would be
    // replaced by the day number.
    QTest::newRow("quoted-text") << "20040301"
                                 << "'day' d"
                                 << "day 1";
    QTest::newRow("other-script-digits")
        << QString::fromUtf8("\u0662\u0660\u0660\u0664\u0660\u0663\u0660\u0661") << "dd.mm.yyyy"
        << "01.03.2004";
    // A stored date must be eight digits and a real date; anything else shows empty.
    QTest::newRow("short") << "2014"
                           << "dd.mm.yyyy"
                           << "";
    QTest::newRow("seven-digits") << "2014030"
                                  << "dd.mm.yyyy"
                                  << "";
    QTest::newRow("letter") << "2014a301"
                            << "dd.mm.yyyy"
                            << "";
    // The last character is a superscript two, which Unicode counts as a number but not as a
    // decimal digit, so a loose test for numbers would let it through.
    QTest::newRow("superscript-number") << QString::fromUtf8("2014030\u00b2") << "dd.mm.yyyy"
                                        << "";
    QTest::newRow("month-13") << "20141301"
                              << "dd.mm.yyyy"
                              << "";
    QTest::newRow("day-32") << "20140132"
                            << "dd.mm.yyyy"
                            << "";
    // 2015 is not a leap year, so the check needs the real calendar and not just a limit of 31
    // days.
    QTest::newRow("february-29") << "20150229"
                                 << "dd.mm.yyyy"
                                 << "";
    QTest::newRow("zero") << "00000000"
                          << "dd.mm.yyyy"
                          << "";
}

void CStringNumeroDatesTest::displayDate()
{
    QFETCH(QString, date);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    const FixedToday today(QDate(2026, 12, 16));
    QCOMPARE(CStringNumero::ConvSNumToIntDate(date, format), expected);
    // The rows in the XML form are checked a second time through ConvSNumToXMLDate, which has that
    // format built in. Other rows skip this.
    if (format == QLatin1String("yyyy-mm-dd"))
        QCOMPARE(CStringNumero::ConvSNumToXMLDate(date), expected);
}

// Two kinds of bad input end differently. A text too short to be a stored date, empty or 2014a,
// gives today, while eight digits with month 13 give an invalid QDate. A caller therefore has to
// test isValid() and cannot take today as a sign of success.
void CStringNumeroDatesTest::storedDateToQDate()
{
    const FixedToday today(QDate(2026, 12, 16));
    QCOMPARE(CStringNumero::ConvSNumToQDate(QStringLiteral("20140101")), QDate(2014, 1, 1));
    QCOMPARE(CStringNumero::ConvSNumToQDate(QString()), QDate(2026, 12, 16));
    QCOMPARE(CStringNumero::ConvSNumToQDate(QStringLiteral("2014a")), QDate(2026, 12, 16));
    QVERIFY(!CStringNumero::ConvSNumToQDate(QStringLiteral("20141301")).isValid());
}

void CStringNumeroDatesTest::inputAndFourDigitYearForms()
{
    const QString date = QStringLiteral("20090706");
    // A format of parts that only spaces separate keeps its month name and
    // its spaces: in digits alone it would read as a number; the weekday
    // goes.
    const QLocale system = QLocale::system();
    // Taken from the system locale, because the converters use its month names when no language
    // module is given.
    const QString july = system.monthName(7, QLocale::LongFormat);
    QCOMPARE(CStringNumero::ConvSNumToDateForInput(date, QStringLiteral("ddd dd mmmm yy")),
        QStringLiteral("06 ") + july + QStringLiteral(" 2009"));
    QCOMPARE(CStringNumero::ConvSNumToDateForInput(date, QStringLiteral("d mmm yyyy")),
        QStringLiteral("6 ") + system.monthName(7, QLocale::ShortFormat) + QStringLiteral(" 2009"));
    // The shown text is read back with the format it came from. The weekday was left out of the
    // text, so ddd must not claim the first number, or 06 would be lost as the day.
    QCOMPARE(
        CStringNumero::ConvIntDateToSNum(QStringLiteral("06 ") + july + QStringLiteral(" 2009"),
            QStringLiteral("ddd dd mmmm yy")),
        date);
    // Without separators in the format the digits simply follow one another, and yy grows to four
    // digits: 06, 07, 2009.
    QCOMPARE(CStringNumero::ConvSNumToDateForInput(date, QStringLiteral("ddmmyy")),
        QStringLiteral("06072009"));
    // Only the year is widened: one-letter day and month stay as the format has them.
    QCOMPARE(CStringNumero::ConvSNumToDateForInput(date, QStringLiteral("dmyy")),
        QStringLiteral("672009"));
    // The format has a single d and blanks between its parts, yet eight joined digits are still
    // cut as 06, 07 and 2009.
    QCOMPARE(
        CStringNumero::ConvIntDateToSNum(QStringLiteral("06072009"), QStringLiteral("d mm yyyy")),
        date);
    // A blank that follows another separator is dropped for input, unlike the blanks above that
    // are the sole separators.
    QCOMPARE(CStringNumero::ConvSNumToDateForInput(date, QStringLiteral("dd. mm. yyyy")),
        QStringLiteral("06.07.2009"));
    // An empty stored date stays empty in the input form, whereas ConvSNumToQDate turns it into
    // today.
    QCOMPARE(
        CStringNumero::ConvSNumToDateForInput(QString(), QStringLiteral("dd.mm.yy")), QString());
    QCOMPARE(CStringNumero::ConvSNumToIntDate_YearThousand(date, QStringLiteral("dd.mm.yyyy")),
        QStringLiteral("06.07.2009"));
    QCOMPARE(CStringNumero::ConvSNumToIntDate_YearThousand(QString(), QStringLiteral("dd.mm.yy")),
        QString());
    // Without a regional set-up the short format is "dd.mm.yy".
    QCOMPARE(CStringNumero::ConvSNumToIntDate_YearThousand(date, QString()),
        QStringLiteral("06.07.2009"));
}

// With no locale set (LANG=C) the short format is "d MMM yyyy": the
// input form shows the date as the grid does, not as "05012024", and
// reads back; the four-digit form takes the format's digit parts.
void CStringNumeroDatesTest::cLocaleShowsItsOwnDateFormEverywhere()
{
    // Installs the C locale explicitly, so the test does not depend on how the machine is set.
    const RegionalSetup c(QLocale::c());
    const QString date = QStringLiteral("20240105");
    const QString shown = CStringNumero::ConvSNumToIntDate(date);
    QCOMPARE(shown, QLocale::c().toString(QDate(2024, 1, 5), QLocale::ShortFormat));
    QVERIFY2(shown.contains(QLatin1String("Jan")), qPrintable(shown));
    // The month name becomes the two digits 01 while the day keeps its one-letter form. The next
    // check reads this text back under the same format, although that format asks for a month
    // name.
    QCOMPARE(CStringNumero::ConvSNumToIntDate_YearThousand(date, QString()),
        QStringLiteral("5 01 2024"));
    QCOMPARE(CStringNumero::ConvIntDateToSNum(QStringLiteral("5 01 2024")), date);
    // The input form and the shown form have to be the same text, and the check after this one
    // closes the circle by reading it back to the stored date.
    QCOMPARE(CStringNumero::ConvSNumToDateForInput(date, QString()), shown);
    QCOMPARE(CStringNumero::ConvIntDateToSNum(shown), date);
    QCOMPARE(
        CStringNumero::ConvIntDateToSNum(QStringLiteral("1 Feb 2017")), QStringLiteral("20170201"));
}

void CStringNumeroDatesTest::displayTime_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    // An empty format stands for hh:mm, and a stored time that ends after the seconds is accepted.
    QTest::newRow("default-format") << "083328"
                                    << ""
                                    << "08:33";
    QTest::newRow("twelve-hour") << "235900000"
                                 << "h:mm AP"
                                 << "11:59 PM";
    // Hour 25 and, in the next row, minute 60 give an empty text. 24 is the one hour beyond 23
    // that is shown, as the end of the day.
    QTest::newRow("hour-25") << "250000000"
                             << "hh:mm"
                             << "";
    QTest::newRow("minute-60") << "106000000"
                               << "hh:mm"
                               << "";
    QTest::newRow("other-script-digits") << QString::fromUtf8("\u0660\u0668\u0663\u0663") << "hh:mm"
                                         << "08:33";
    // The end of the day in every shape of format.
    QTest::newRow("end-default") << "240000000"
                                 << ""
                                 << "24:00";
    // QTime has no hour 24, so the end of the day cannot simply be formatted as a QTime. These
    // rows go through the shapes of format to pin down what is shown in its place.
    QTest::newRow("end-seconds") << "240000000"
                                 << "hh:mm:ss"
                                 << "24:00:00";
    QTest::newRow("end-millis") << "240000000"
                                << "hh:mm:ss.zzz"
                                << "24:00:00.000";
    // The minutes come out as 00 even for a single m, while s and z stay one digit. The row with m
    // before h shows the same two digits for the minutes.
    QTest::newRow("end-short-fields") << "240000000"
                                      << "h:m:s.z"
                                      << "24:00:0.0";
    QTest::newRow("end-capital-hour") << "240000000"
                                      << "HH:mm"
                                      << "24:00";
    // The quoted h is text and must stay, while the unquoted hh becomes 24. The next row guards
    // the quoted digits 23:59 in the same way.
    QTest::newRow("end-quoted-h") << "240000000"
                                  << "'h' hh 'Uhr'"
                                  << "h 24 Uhr";
    QTest::newRow("end-quoted-digits") << "240000000"
                                       << "hh:mm '23:59'"
                                       << "24:00 23:59";
    QTest::newRow("end-minutes-first") << "240000000"
                                       << "m h"
                                       << "00 24";
    // Two quotes inside quoted text stand for one quote, so the text does not end in the middle of
    // the word.
    QTest::newRow("end-quoted-quote") << "240000000"
                                      << "hh 'o''clock'"
                                      << "24 o'clock";
    // On a twelve-hour clock there is no 24, so the end of the day reads like midnight, 12:00 AM.
    // The next row keeps the lower case that ap asks for.
    QTest::newRow("end-twelve-hour") << "240000000"
                                     << "h:mm AP"
                                     << "12:00 AM";
    QTest::newRow("end-twelve-hour-lower") << "240000000"
                                           << "hh:mm ap"
                                           << "12:00 am";
    // The tenth digit is ignored, so the value still counts as the end of the day.
    QTest::newRow("end-with-more-digits") << "2400000001"
                                          << "hh:mm"
                                          << "24:00";
}

void CStringNumeroDatesTest::displayTime()
{
    QFETCH(QString, time);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(CStringNumero::ConvSNumToIntTime(time, format), expected);
}

// Repeats the twelve-hour case with a language module passed in. An ordinary afternoon time, 13:30
// as 1:30 PM, is checked beside it, so both the special case and the normal path use the module.
void CStringNumeroDatesTest::endOfDayInTheModuleLocale()
{
    const LangModule english;
    QCOMPARE(CStringNumero::ConvSNumToIntTime(
                 QStringLiteral("240000000"), QStringLiteral("h:mm AP"), &english),
        QStringLiteral("12:00 AM"));
    QCOMPARE(CStringNumero::ConvSNumToIntTime(
                 QStringLiteral("133000000"), QStringLiteral("h:mm AP"), &english),
        QStringLiteral("1:30 PM"));
    // The XML form is a 24-hour one with milliseconds, so the end of the day stays 24:00:00.000
    // here and does not become midnight.
    QCOMPARE(CStringNumero::ConvSNumToXMLTime(QStringLiteral("240000000")),
        QStringLiteral("24:00:00.000"));
}

// An expected QTime() means that the result must be invalid. Fields that are missing from a short
// text count as zero, so 07 is seven o'clock.
void CStringNumeroDatesTest::storedTimeToQTime_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QTime>("expected");

    QTest::newRow("full") << "230113005" << QTime(23, 1, 13, 5);
    QTest::newRow("longer-text-cut") << "2301130059" << QTime(23, 1, 13, 5);
    QTest::newRow("hours-only") << "07" << QTime(7, 0);
    // A single character is the whole hour 7. It is not filled on the right, which would make it
    // 70.
    QTest::newRow("one-char") << "7" << QTime(7, 0);
    // A field is the integer it begins with: letters read as zero.
    QTest::newRow("letters-in-minutes") << "12ab00000" << QTime(12, 0);
    QTest::newRow("letter-in-millis") << "1200000x0" << QTime(12, 0);
    // The text is cut by position first, into 1a, 3b, 00 and 000, and each piece is then read up
    // to its first letter, which gives 01:03.
    QTest::newRow("digit-then-letter") << "1a3b00000" << QTime(1, 3);
    // The first piece is -1, which is read with its sign and makes the time invalid. Hour 24 and
    // second 60 in the next rows are out of range for QTime as well.
    QTest::newRow("sign") << "-1000000" << QTime();
    QTest::newRow("hour-24") << "240000000" << QTime();
    QTest::newRow("second-60") << "000060000" << QTime();
}

void CStringNumeroDatesTest::storedTimeToQTime()
{
    QFETCH(QString, time);
    QFETCH(QTime, expected);
    const QTime actual = CStringNumero::ConvSNumToQTime(time);
    // Validity is compared first and the values only for a valid time, so an invalid result is
    // judged by isValid() alone.
    QCOMPARE(actual.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(actual, expected);
}

void CStringNumeroDatesTest::fromQtValues()
{
    QCOMPARE(CStringNumero::ConvFromQDate(QDate(2004, 3, 1)), QStringLiteral("20040301"));
    // The year is filled to four digits, since the stored form is cut by position and 451231 would
    // be read wrongly.
    QCOMPARE(CStringNumero::ConvFromQDate(QDate(45, 12, 31)), QStringLiteral("00451231"));
    // A null date gives eight zeros, but a null time further down gives an empty string. Midnight
    // gives nine zeros, so here, unlike with a typed time, midnight and no time remain distinct.
    QCOMPARE(CStringNumero::ConvFromQDate(QDate()), QStringLiteral("00000000"));
    QCOMPARE(CStringNumero::ConvFromQTime(QTime(5, 7, 3, 45)), QStringLiteral("050703045"));
    QCOMPARE(CStringNumero::ConvFromQTime(QTime(0, 0)), QStringLiteral("000000000"));
    QCOMPARE(CStringNumero::ConvFromQTime(QTime()), QString());
    // The two directions agree.
    const QTime time(23, 59, 58, 999);
    // 999 milliseconds and two-digit fields fill all nine places, so a lost or shifted digit in
    // either direction would show.
    QCOMPARE(CStringNumero::ConvSNumToQTime(CStringNumero::ConvFromQTime(time)), time);
    const QDate date(1999, 12, 31);
    QCOMPARE(CStringNumero::ConvSNumToQDate(CStringNumero::ConvFromQDate(date)), date);
}

// Both functions keep the ASCII digits, cut them to the length of the stored form and return an
// empty string if there are too few. Nothing is filled in or checked against the calendar.
void CStringNumeroDatesTest::cleanDigits()
{
    QCOMPARE(CStringNumero::ConvSNumPulisciPerData(QStringLiteral("2011-07-12")),
        QStringLiteral("20110712"));
    QCOMPARE(CStringNumero::ConvSNumPulisciPerData(QStringLiteral("2011-07")), QString());
    // Twelve digits are left here, and the first eight are the date. The time is lost by the cut,
    // not by any reading of the T.
    QCOMPARE(CStringNumero::ConvSNumPulisciPerData(QStringLiteral("2011-07-12T10:00")),
        QStringLiteral("20110712"));
    // The year is in Arabic-Indic digits, which do not count. Four digits, 0712, remain, too few
    // for a date.
    QCOMPARE(CStringNumero::ConvSNumPulisciPerData(QString::fromUtf8("\u0662\u0660\u0661\u0661"
                                                                     "0712")),
        QString());
    QCOMPARE(CStringNumero::ConvSNumPulisciPerTime(QStringLiteral("08:33:28.000")),
        QStringLiteral("083328000"));
    QCOMPARE(CStringNumero::ConvSNumPulisciPerTime(QStringLiteral("08:33:28.0001")),
        QStringLiteral("083328000"));
    // Six digits are not filled up with zeros, whereas ConvIntTimeToSNum would make nine of them.
    QCOMPARE(CStringNumero::ConvSNumPulisciPerTime(QStringLiteral("08:33:28")), QString());
}

void CStringNumeroDatesTest::isoDateTimeForDisplay()
{
    // The module supplies the language of names such as Mon, so the expected text does not depend
    // on the system locale.
    const LangModule english;
    QCOMPARE(CStringNumero::ConvIsoDateToIntDate(QStringLiteral("2009-07-06T13:05:00"),
                 QStringLiteral("ddd dd.MM.yyyy hh:mm"), &english),
        QStringLiteral("Mon 06.07.2009 13:05"));
    // An empty format means the short form of the module's locale. The expected text is computed
    // with Qt, because that form varies with its locale data.
    QCOMPARE(CStringNumero::ConvIsoDateToIntDate(
                 QStringLiteral("2009-07-06T13:05:00"), QString(), &english),
        english.Locale().toString(
            QDateTime(QDate(2009, 7, 6), QTime(13, 5)), QLocale::ShortFormat));
    // A date without a time and a null module are both accepted. Text that is not an ISO date
    // gives an empty string in the next check.
    QCOMPARE(CStringNumero::ConvIsoDateToIntDate(
                 QStringLiteral("2009-07-06"), QStringLiteral("dd.MM.yyyy"), nullptr),
        QStringLiteral("06.07.2009"));
    QCOMPARE(CStringNumero::ConvIsoDateToIntDate(
                 QStringLiteral("not a date"), QStringLiteral("yyyy"), nullptr),
        QString());
    QCOMPARE(CStringNumero::ConvIsoDateToIntDate(QString(), QString(), nullptr), QString());
}

// Most calls here have no check on their result: the test passes if they return. The inputs
// include surrogate pairs, an embedded null character, numbers beyond the integer range and more
// parts than a date has.
void CStringNumeroDatesTest::malformedInputNeverCrashes()
{
    const FixedToday today(QDate(2026, 12, 16));
    const QStringList inputs = {
        QString(),
        QStringLiteral(" "),
        QStringLiteral("...."),
        QStringLiteral("-1.-1.-1"),
        QStringLiteral("99999999999999999999"),
        QString::fromUtf8("\U0001F600.\U0001F600.2010"),
        QString(QChar(0)) + QStringLiteral("1.2.3"),
        QStringLiteral("1.2.3.4.5.6.7.8.9"),
        QString(300, QLatin1Char('9')),
        QStringLiteral("''''"),
    };
    // Besides ordinary formats, the list has a quote that is never closed, a run of month letters
    // longer than any real one, and a format without date letters.
    const QStringList formats = { QString(), QStringLiteral("dd.mm.yy"), QStringLiteral("yyyy"),
        QStringLiteral("'"), QStringLiteral("mmmmmmmm"), QStringLiteral("x") };
    for (const QString& input : inputs) {
        for (const QString& format : formats) {
            const QString date = CStringNumero::ConvIntDateToSNum(input, format, 2003, 10, 11);
            // Whatever was typed, ConvIntDateToSNum fills a full date from its defaults, so the
            // result cannot be shorter than eight characters. The message names the input and the
            // format that failed.
            QVERIFY2(date.size() >= 8, qPrintable(input + QLatin1Char('|') + format));
            CStringNumero::ConvSNumToIntDate(input, format);
            CStringNumero::ConvSNumToDateForInput(input, format);
            CStringNumero::ConvSNumToIntDate_YearThousand(input, format);
            CStringNumero::ConvSNumToIntTime(input, format);
            CStringNumero::ConvIsoDateToIntDate(input, format, nullptr);
        }
        // These calls take no format, so they stand outside the inner loop. A typed time has two
        // permitted shapes, empty or nine characters.
        const QString time = CStringNumero::ConvIntTimeToSNum(input);
        QVERIFY(time.isEmpty() || time.size() == 9);
        CStringNumero::ConvSNumToQTime(input);
        CStringNumero::ConvSNumToQDate(input);
        CStringNumero::ConvSNumPulisciPerData(input);
        CStringNumero::ConvSNumPulisciPerTime(input);
    }
}

// The class is declared in a .cpp file and uses Q_OBJECT, so the moc output has to be included
// after it, as below. Without that include the meta-object code would be missing when linking.
KIVARA_REGISTER_TEST(CStringNumeroDatesTest)

#include "tst_cstringnumero_dates.moc"
