// Date proposals from a typed day, day and month or "+n" days, and the list
// of country codes.
#include "base/commands/smartfillbase.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/values/kivpairmodel.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "system/cdate.h"
#include "system/csystem.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/regionalsetup.h"

#include <QLocale>
#include <QSet>
#include <QTest>

namespace {

// Checks the proposals for date cells and the list of country codes. The date tests choose a
// locale, fix today's date where the result depends on it, and call GetSmartFills_ColumnDate with
// either a base date or a document and a cell, whose base date is looked up in the rows above.
// Base dates go in as yyyymmdd and proposals come out in the short date format of the locale. The
// setup objects live on the stack and have to stay in scope until the last call that depends on
// them.
constexpr int Table = 200;
constexpr int DateColumn = 10;

QStringList keys(const KivPairModel& model)
{
    return model.kivGetKeys({});
}

// Today fixed for one test function.
struct FixedToday
{
    // Today stands in when no base date is found, so the expected strings hold only for a fixed
    // day.
    explicit FixedToday(const QDate& date) { CDate::SetTodayForTest(date); }
    // Runs on every way out of the test function, also when a failed QCOMPARE returns early, so
    // the fixed day does not reach the next test.
    ~FixedToday() { CDate::SetTodayForTest(QDate()); }
};

} // namespace

class SmartFillBaseDateTest : public QObject
{
    Q_OBJECT

private slots:
    void proposalsForABaseDate_data();
    void proposalsForABaseDate();
    void hugeOrMissingDayCountsNeverCrash_data();
    void hugeOrMissingDayCountsNeverCrash();
    void dayCountsBeyondTheCalendarProposeNoDate_data();
    void dayCountsBeyondTheCalendarProposeNoDate();
    void baseDateOfACell_data();
    void baseDateOfACell();
    void countryCodes();
};

// The base date is 15 March 2024 in every case but one. Expected strings follow the way the user
// has typed the date as far as that goes and take the rest from the format of the locale.
void SmartFillBaseDateTest::proposalsForABaseDate_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    // The three locales give a day-first format with a two-digit year, one with a four-digit year,
    // and a year-first format. The `format` column lets the test confirm this before it relies on
    // it.
    const QString dayFirst = QStringLiteral("de_CH");
    const QString longYear = QStringLiteral("ru_RU");
    const QString yearFirst = QStringLiteral("sv_SE");
    const QString base = QStringLiteral("20240315");
    QTest::newRow("+7") << dayFirst << "dd.mm.yy" << base << "+7" << QStringList { "22.03.24" };
    // The number after the plus may be negative: 15 March less 3 days is 12 March.
    QTest::newRow("+-3") << dayFirst << "dd.mm.yy" << base << "+-3"
                         << QStringList { "12.03.24" };
    // A plus without a readable number counts as zero days and proposes the base date, as does the
    // next case.
    QTest::newRow("+ alone") << dayFirst << "dd.mm.yy" << base << "+"
                             << QStringList { "15.03.24" };
    QTest::newRow("+ and no number") << dayFirst << "dd.mm.yy" << base << "+x"
                                     << QStringList { "15.03.24" };
    QTest::newRow("nothing typed") << dayFirst << "dd.mm.yy" << base << ""
                                   << QStringList { "15.03.24" };
    // The full form would be 05.03.24. The proposal drops the zeros the user did not type, so that
    // it begins with 5.3 and can complete it.
    QTest::newRow("leading zeros left out") << dayFirst << "dd.mm.yy" << base << "5.3"
                                            << QStringList { "5.3.24" };
    QTest::newRow("day leading zero left out")
        << dayFirst << "dd.mm.yy" << base << "1.12" << QStringList { "1.12.24" };
    // 1 May 2023 is 01.05.23 in this format. Without the skipped zeros it agrees with the typed
    // text up to 1.5.2; then 3 stands against the typed 0, and the proposal keeps the two-digit
    // year of the format.
    QTest::newRow("a differing digit stops") << dayFirst << "dd.mm.yy" << base << "1.5.2023"
                                             << QStringList { "1.5.23" };
    // Month and year are missing from the text and come from the base date.
    QTest::newRow("a day alone") << dayFirst << "dd.mm.yy" << base << "28"
                                 << QStringList { "28.03.24" };
    // A day that does not exist is not moved to a neighbouring date; nothing is proposed.
    QTest::newRow("no such day") << dayFirst << "dd.mm.yy" << base << "31.02" << QStringList {};
    QTest::newRow("no such day in the month") << dayFirst << "dd.mm.yy" << base << "31.04"
                                              << QStringList {};
    QTest::newRow("overlong digits") << dayFirst << "dd.mm.yy" << base
                                     << "123456789012345678901234567890" << QStringList {};
    // The typed slash stays where the format has a dot, and the zero of the month is dropped. The
    // year was not typed, so .2024 comes from the format with its own separator.
    QTest::newRow("the user's separator") << longYear << "dd.mm.yyyy" << base << "15/3"
                                          << QStringList { "15/3.2024" };
    // The test fixes today at 10 June 2024. Only the typed part loses its zero: the day becomes 2,
    // while the month was not typed and stays 06.
    QTest::newRow("today for an empty base") << dayFirst << "dd.mm.yy" << "" << "2"
                                             << QStringList { "2.06.24" };
    // Both readings are listed, also when they give the same date.
    QTest::newRow("year first, one digit") << yearFirst << "yyyy-mm-dd" << base << "5"
                                           << QStringList { "2024-03-05", "2024-03-05" };
    QTest::newRow("year first, two digits") << yearFirst << "yyyy-mm-dd" << base << "12"
                                            << QStringList { "2024-03-12", "2024-03-12" };
    // The text is read as 5 April first and as 4 May second, and both dates are listed in that
    // order. Unlike the day-first cases, the proposals keep their zeros.
    QTest::newRow("year first, day and month read day first")
        << yearFirst << "yyyy-mm-dd" << base << "5.4"
        << QStringList { "2024-04-05", "2024-05-04" };
    // A whole date leaves a single reading and so a single proposal, and the same holds for a day
    // count such as +1.
    QTest::newRow("year first, a whole date") << yearFirst << "yyyy-mm-dd" << base
                                              << "2023-01-02" << QStringList { "2023-01-02" };
    QTest::newRow("year first, +1") << yearFirst << "yyyy-mm-dd" << base << "+1"
                                    << QStringList { "2024-03-16" };
}

void SmartFillBaseDateTest::proposalsForABaseDate()
{
    QFETCH(QString, locale);
    QFETCH(QString, base);
    QFETCH(QString, typed);
    // Has to exist before the first question about the date format and stays in force until the
    // function ends.
    const RegionalSetup regional(locale);
    const FixedToday today(QDate(2024, 6, 10));
    // The expected strings are written for this format. Checking it first makes a locale with
    // another pattern fail here, where the cause is plain.
    QTEST(CSystem::GetFormatShortDateW(true), "format");
    KivPairModel model;
    SmartFillBase::GetSmartFills_ColumnDate(base, typed, model);
    QTEST(keys(model), "expected");
    // The proposals are appended to what the model holds.
    QFETCH(QStringList, expected);
    // The second call has to keep the first proposals and this row: for +7 the model then holds
    // 22.03.24, earlier and 22.03.24.
    model.kivAddPair(QStringLiteral("earlier"));
    SmartFillBase::GetSmartFills_ColumnDate(base, typed, model);
    QCOMPARE(keys(model), expected + QStringList { QStringLiteral("earlier") } + expected);
    // Takes out the row "earlier", so that the loop below sees date proposals only.
    model.clear();
    SmartFillBase::GetSmartFills_ColumnDate(base, typed, model);
    // Keys only after every call, also when nothing was proposed.
    QVERIFY(model.showOnlyKey());
    for (int r = 0; r < model.rowCount(); ++r)
        QCOMPARE(model.kivGetValue(r), model.kivGetKey(r));
}

void SmartFillBaseDateTest::hugeOrMissingDayCountsNeverCrash_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("int max") << "+2147483647";
    QTest::newRow("int min") << "+-2147483648";
    QTest::newRow("beyond int") << "+99999999999999999999";
    QTest::newRow("two signs") << "++";
    QTest::newRow("separators") << ":;";
    QTest::newRow("only plus and blanks") << "+   ";
}

// Asks only that the call returns with at most one row, since a day-first format gives a single
// reading, and with keys only switched on. Which date comes out, if one does, is left open.
void SmartFillBaseDateTest::hugeOrMissingDayCountsNeverCrash()
{
    QFETCH(QString, typed);
    const RegionalSetup regional(QStringLiteral("de_CH"));
    KivPairModel model;
    SmartFillBase::GetSmartFills_ColumnDate(QStringLiteral("20240315"), typed, model);
    QVERIFY(model.rowCount() <= 1);
    QVERIFY(model.showOnlyKey());
}

// Day counts that lead out of the calendar: the int limits are more than five million years away
// from the base date, and the other cases step one day past the end of 9999 or before the start of
// year 1.
void SmartFillBaseDateTest::dayCountsBeyondTheCalendarProposeNoDate_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("typed");
    QTest::newRow("int max") << "de_CH" << "20240315" << "+2147483647";
    QTest::newRow("int min") << "de_CH" << "20240315" << "+-2147483648";
    QTest::newRow("past 9999") << "de_CH" << "99991231" << "+1";
    QTest::newRow("before year 1") << "de_CH" << "00010101" << "+-1";
    QTest::newRow("past 9999, year first") << "sv_SE" << "99991231" << "+1";
}

// The date asked for does not exist: the base date, which an empty text
// would read as, is not proposed in its place.
void SmartFillBaseDateTest::dayCountsBeyondTheCalendarProposeNoDate()
{
    QFETCH(QString, locale);
    QFETCH(QString, base);
    QFETCH(QString, typed);
    const RegionalSetup regional(locale);
    KivPairModel model;
    SmartFillBase::GetSmartFills_ColumnDate(base, typed, model);
    QCOMPARE(keys(model), QStringList());
    QVERIFY(model.showOnlyKey());
    // One day less is still a date, and is proposed.
    if (typed == QLatin1String("+1")) {
        KivPairModel inside;
        // +0 asks for the base date itself. A proposal here shows that 99991231 is still accepted
        // and that the empty answer above comes from the added day.
        SmartFillBase::GetSmartFills_ColumnDate(base, QStringLiteral("+0"), inside);
        QVERIFY(inside.rowCount() >= 1);
    }
}

void SmartFillBaseDateTest::baseDateOfACell_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("datedRows");
    QTest::addColumn<QString>("fallback");
    QTest::addColumn<QString>("expected");
    // Dates: row r holds 2024-01-(r+1).
    QTest::newRow("row 0 uses today") << 0 << QList<int> {} << "" << "10.06.24";
    // The search goes upwards only: row 1 has a date, but it lies below row 0.
    QTest::newRow("row 0 ignores dates below") << 0 << QList<int> { 1 } << "" << "10.06.24";
    // Rows 2 and 4 both lie above row 6. Row 4 is nearer, and it holds 5 January.
    QTest::newRow("nearest above wins") << 6 << QList<int> { 2, 4 } << "" << "05.01.24";
    // The search covers 20 rows: from row 21 the date in row 1 is 21 - 1 = 20 rows away and
    // counts. From row 22, in the next case, it is 21 rows away and today is used.
    QTest::newRow("20 rows above is found") << 21 << QList<int> { 1 } << "" << "02.01.24";
    QTest::newRow("21 rows above is not") << 22 << QList<int> { 1 } << "" << "10.06.24";
    // The default date takes the place of today when the rows above give none.
    QTest::newRow("the default when none above")
        << 22 << QList<int> { 1 } << "20230701" << "01.07.23";
    // Row 3 holds 4 January, but the search starts above the cell, so today is used.
    QTest::newRow("the cell's own date does not count")
        << 3 << QList<int> { 3 } << "" << "10.06.24";
}

// Builds a table in which only `datedRows` have a date and reads the base date off the first
// proposal: with nothing typed, the proposal is the base date itself.
void SmartFillBaseDateTest::baseDateOfACell()
{
    QFETCH(int, row);
    QFETCH(QList<int>, datedRows);
    QFETCH(QString, fallback);
    const RegionalSetup regional(QStringLiteral("de_CH"));
    const FixedToday today(QDate(2024, 6, 10));
    DocumentBuilder builder;
    builder.table(Table, QStringLiteral("Diary"));
    // Rows 0 to 24 cover the highest row the cases use, 22. arg() pads the day to two digits, so
    // row 4 gets 20240105.
    for (int r = 0; r < 25; ++r)
        builder.row({ { DateColumn,
            datedRows.contains(r) ? QStringLiteral("202401%1").arg(r + 1, 2, 10, QLatin1Char('0'))
                                  : QString() } });
    const auto doc = builder.build();
    QVERIFY(doc);
    doc->GetTabDati(Table)->AppendColonna(
        TipoColonna(QStringLiteral("Date"), DateColumn, TipoDefCampo(TVC_DATA), 100));
    const TabDatiPosition cell(
        Table, KDTabDati::ListaBase, row, DateColumn, TabDatiPosition::SourceEdit);
    KivPairModel model;
    if (fallback.isEmpty())
        SmartFillBase::GetSmartFills_ColumnDate(doc.get(), cell, QString(), model);
    else
        SmartFillBase::GetSmartFills_ColumnDate(doc.get(), cell, fallback, QString(), model);
    // value(0) gives an empty string for an empty list, so a missing proposal fails the comparison
    // instead of stopping the run at an invalid index.
    QTEST(keys(model).value(0), "expected");

    // The default proposals of a Date column are these.
    KivPairModel defaults;
    QVERIFY(SmartFillBase::GetSmartFills_Default(doc.get(), cell, QString(), defaults));
    // GetSmartFills_Default takes no default date, so its answer can be compared only in the cases
    // that use none.
    if (fallback.isEmpty())
        QCOMPARE(keys(defaults), keys(model));

    KivPairModel none;
    // The document has no table 999, and a cell in it gets no proposal, not even today.
    SmartFillBase::GetSmartFills_ColumnDate(doc.get(),
        TabDatiPosition(999, 1, row, DateColumn, TabDatiPosition::SourceEdit), QString(), none);
    QCOMPARE(none.rowCount(), 0);
}

// Each row of the list has a country code as key and the names of the country, joined by
// semicolons, as value. The loop checks rules that hold for every country, and the checks after it
// look at Belgium and Switzerland.
void SmartFillBaseDateTest::countryCodes()
{
    KivPairModel model;
    model.kivAddPair(QStringLiteral("kept"));
    SmartFillBase::GetSmartFills_CountryCode(model);
    // The codes are appended, so the row already there stays at 0 and the loop starts at 1.
    QCOMPARE(model.kivGetKey(0), QStringLiteral("kept"));
    QVERIFY(model.rowCount() > 150);
    QSet<QString> codes;
    int ch = -1;
    for (int r = 1; r < model.rowCount(); ++r) {
        const QString code = model.kivGetKey(r);
        QVERIFY2(!code.isEmpty(), qPrintable(model.kivGetValue(r)));
        // Several locales can share a country, as de_CH and fr_CH do, yet its code may be listed
        // only once.
        QVERIFY2(!codes.contains(code), qPrintable(code));
        codes.insert(code);
        const QStringList names = model.kivGetValue(r).split(QLatin1Char(';'));
        // A set drops repeated entries, so equal sizes mean that no name is listed twice for a
        // country.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        if (code == QLatin1String("CH"))
            ch = r;
    }
    // ch starts at -1, so a list without CH fails here, before the row number is used.
    QVERIFY(ch > 0);
    // A locale without a native country name adds the empty name, once:
    // Walloon (wa_BE) is such a locale of Belgium.
    QVERIFY(QLocale::matchingLocales(QLocale::Walloon, QLocale::AnyScript, QLocale::Belgium)
                .value(0)
                .nativeCountryName()
                .isEmpty());
    const int be = model.kivFindRowFromKey(QStringLiteral("BE"));
    QVERIFY(be > 0);
    const QStringList belgian = model.kivGetValue(be).split(QLatin1Char(';'));
    QCOMPARE(belgian.first(), QLocale::countryToString(QLocale::Belgium));
    // split() keeps empty parts, and QString() compares equal to them. A count of 1 means that the
    // empty name is listed, and only once.
    QCOMPARE(belgian.count(QString()), 1);
    QVERIFY(belgian.contains(QLocale(QLocale::French, QLocale::Belgium).nativeCountryName()));
    const QStringList swiss = model.kivGetValue(ch).split(QLatin1Char(';'));
    // The name from QLocale::countryToString comes first and the native names follow, so code that
    // wants one name can take the first.
    QCOMPARE(swiss.first(), QLocale::countryToString(QLocale::Switzerland));
    QVERIFY(swiss.contains(QLocale(QLocale::German, QLocale::Switzerland).nativeCountryName()));
    QVERIFY(swiss.contains(QLocale(QLocale::French, QLocale::Switzerland).nativeCountryName()));
    // The name from countryToString and the German and French ones are three different strings,
    // which the check for repeated names leaves side by side.
    QVERIFY(swiss.size() >= 3);
}

KIVARA_REGISTER_TEST(SmartFillBaseDateTest)
#include "tst_smartfillbase_date.moc"
