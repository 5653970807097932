/*
 * Checks FTimesheet, the engine of a working-time journal: the rows it creates for a year, the
 * cleaning of typed times, the values of a day and the totals over weeks, months and the year. The
 * Timesheet helper gives a test a new document with an emptied journal; the test adds or changes
 * rows, recalculates and compares the computed columns. TipoMovTimeSheet, which parses one row
 * into seconds, is also tested alone. Tests that create the series fix today's date first, since
 * the row of the current day is marked.
 */
#include "base/commands/strueseguimacro.h"
#include "base/document/kivcartella.h"
#include "base/document/marksdefinition.h"
#include "base/export/convertertotxt.h"
#include "base/export/convertto_parametri.h"
#include "base/import/defstrutdatiexport.h"
#include "base/import/tipofileimporta.h"
#include "base/services/infomessages.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/smartfillattribute.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "base/values/kivpairmodel.h"
#include "base/values/listacontcampo.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "kivapp/flex/flextext.h"
#include "kivapp/flex/ftimesheet.h"
#include "kivapp/flex/tipomovtimesheet.h"
#include "system/cdate.h"
#include "system/ctime.h"
#include "system/ctimecounter.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"
#include "tests/support/regionalsetup.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Fields = QList<QPair<int, QString>>;
// addColumn and QFETCH pass a Fields through Qt's meta-type system, which needs this declaration.
// The alias also keeps the comma of QPair<int, QString> out of the macro's arguments.
Q_DECLARE_METATYPE(Fields)

namespace {

using T = FTimesheet;

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The language is fixed to English because tests compare names such as Sunday and January that the
// engine writes into the journal. Pass false when the document is to be read from a file, so that
// its tables come from there.
DocumentBuilder timesheetBuilder(bool withTables = true)
{
    return DocumentBuilder(CartellaAppDes(400, 600, 100))
        .language(QLocale(QLocale::English))
        .programEngine(withTables);
}

// Today fixed for the scope of a test.
struct Today
{
    explicit Today(const QDate& date) { CDate::SetTodayForTest(date); }
    // Clears the fixed date rather than restoring an earlier one. Where two Today objects share a
    // scope, the later date holds until the end of that scope.
    ~Today() { CDate::SetTodayForTest(QDate()); }
};

// A new document with its engine. The journal is emptied on construction, so row 0 is the first
// row a test adds and sums hold nothing but the test's own values. When the build fails the engine
// stays null and the row helpers must not be called, which is why tests check it first.
struct Timesheet
{
    Timesheet()
    {
        document = timesheetBuilder().build();
        engine = document ? qobject_cast<FTimesheet*>(document->GetKivAction()) : nullptr;
        if (engine)
            rows()->EveryDelete();
    }
    RigaList* rows() const { return engine->GetJournal()->GetRigheMap(RigaList::ListaBase); }
    // Gives the stored row itself. Changes made through it do not pass through the table, so
    // computed columns stay as they were until the test recalculates.
    TipoRiga& row(int i) const { return *rows()->listaRighe[size_t(i)]; }
    QString at(int i, int ncd) const { return rows()->at(i)->CampoDatiGetString(ncd); }
    // Finds the first row with the date, so a repeated date further down is not seen. The -1 for
    // no match is not a valid index for row() or at().
    int day(const QDate& date) const
    {
        const QString text = CDate::FromQDate(date);
        for (int i = 0; i < rows()->count(); ++i)
            if (at(i, T::ncdDate) == text)
                return i;
        return -1;
    }
    int section(const QString& label) const
    {
        for (int i = 0; i < rows()->count(); ++i)
            if (at(i, T::ncdSection) == label)
                return i;
        return -1;
    }
    void add(const QList<QPair<int, QString>>& fields)
    {
        TipoRiga r;
        for (const auto& f : fields)
            r.CampoDatiSet(f.first, f.second);
        rows()->AddRiga(r, true);
    }
    // A value typed into a cell, cleaned and stored as the table does it.
    QString type(int i, int ncd, const QString& text)
    {
        QString value = text;
        engine->GetJournal()->CampoDatiSet(i, ncd, value);
        return at(i, ncd);
    }
    // Looks a mark up by its description among ids 1 to 99, so tests need not know the number. The
    // -1 for no match differs from 0, the id of an unmarked row.
    int markOf(const char* description) const
    {
        MarksDetails d;
        const MarksDefinition& marks = document->GetDatiBase().marksDefinition;
        for (int id = 1; id < 100; ++id)
            if (marks.exists(id)
                && marks.getMarkDetails(id).description == QLatin1String(description))
                return id;
        return -1;
    }

    std::unique_ptr<KivCartella> document;
    // Points to the engine held by the document and is not deleted here, so it must not be used
    // once document is gone.
    FTimesheet* engine = nullptr;
};

} // namespace

class FTimesheetTest : public QObject
{
    Q_OBJECT

private slots:
    void newDocumentHasTheJournal();
    void sectionLabels_data();
    void sectionLabels();
    void timeSeriesOfTheYear();
    void typedTimesAreNormalised_data();
    void typedTimesAreNormalised();
    void rowValues_data();
    void rowValues();
    void dayTypesMarksAndDueTimes();
    void absenceCommandFillsTheDifference();
    void proposalsAndRowInformation();
    void totalsAndBalancesOfARandomYear();
    void journalColumnsAndViews();
    void parsedRow_data();
    void parsedRow();
    void contactsTableOfSimpleTables();
    void splitColumnsKeepTheirValuesThroughATextExportAndImport();
};

void FTimesheetTest::newDocumentHasTheJournal()
{
    Timesheet t;
    QVERIFY(t.engine);
    QCOMPARE(t.document->GetTabellaIniziale(), T::idJournal);
    KDTabDati* journal = t.engine->GetJournal();
    QCOMPARE(journal->GetNameXML(), s("Journal"));
    QCOMPARE(t.engine->sectionCodes.size(), 19);
    QCOMPARE(t.engine->totalColumns.size(), 12);
    QCOMPARE(journal->GetColonnaNcdByXmlName(s("TimeSplit2")), 3461);
    QCOMPARE(journal->GetColonnaNcdByXmlName(s("TimeProgressive")), 3458);

    // A file without the journal is no timesheet.
    QTemporaryDir dir;
    QString error;
    // The reading side is built without tables, so a journal found afterwards came out of the
    // file.
    std::unique_ptr<KivCartella> read
        = saveAndReload(*t.document, dir.filePath(s("time.ac2")), timesheetBuilder(false), &error);
    QVERIFY2(read, qPrintable(error));
    QVERIFY(qobject_cast<FTimesheet*>(read->GetKivAction())->GetJournal());
    // The journal is deleted only after the first file was saved and read. The second file is then
    // written without it, and reading that one must give null.
    QVERIFY(t.document->DeleteKivDataUnit(T::idJournal, false));
    QVERIFY(!saveAndReload(*t.document, dir.filePath(s("none.ac2")), timesheetBuilder(false)));
}

void FTimesheetTest::sectionLabels_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("label");
    const QDate first(2017, 1, 1);
    // An invalid date gives an empty label even for AllTotal, whose label contains no date.
    QTest::newRow("invalid date") << s("AllTotal") << QDate() << QString();
    QTest::newRow("invalid date, week") << s("WeekTotal") << QDate() << QString();
    QTest::newRow("all") << s("AllTotal") << first << s("AllTotal");
    QTest::newRow("year") << s("YearStart") << first << s("YearStart_2017");
    QTest::newRow("month") << s("MonthTotal") << QDate(2017, 3, 5) << s("MonthTotal_201703");
    // The label joins the calendar year with the ISO week number. 1 January 2017 is a Sunday in
    // week 52 of the ISO year 2016 and so becomes 201752, the same label as the week of 25
    // December 2017. Week 1 begins on 2 January and is padded to 01.
    QTest::newRow("week of new year") << s("WeekTotal") << first << s("WeekTotal_201752");
    QTest::newRow("week of christmas")
        << s("WeekTotal") << QDate(2017, 12, 25) << s("WeekTotal_201752");
    QTest::newRow("week padded") << s("WeekStart") << QDate(2017, 1, 2) << s("WeekStart_201701");
    QTest::newRow("day") << s("DayTotal") << QDate(2017, 3, 5) << s("DayTotal_20170305");
    QTest::newRow("other keyword") << s("Month") << first << s("Month");
}

void FTimesheetTest::sectionLabels()
{
    QFETCH(QString, keyword);
    QFETCH(QDate, date);
    QFETCH(QString, label);
    Timesheet t;
    QVERIFY(t.engine);
    QCOMPARE(t.engine->GetSectionLabelTotal(keyword, date), label);
}

void FTimesheetTest::timeSeriesOfTheYear()
{
    Today today(QDate(2017, 6, 15));
    std::unique_ptr<KivCartella> document = timesheetBuilder().build();
    QVERIFY(document);
    auto* engine = qobject_cast<FTimesheet*>(document->GetKivAction());
    QVERIFY(engine);
    document->GetStoriaUndo().SetNrMaxUndo(10);
    RigaList* rows = engine->GetJournal()->GetRigheMap(RigaList::ListaBase);
    // A new document may already have journal rows, and the series is appended to them, so the
    // indexes below count from here.
    const int before = rows->count();
    engine->CreateTimeSeries();
    // 365 days, 12 month starts, 12 month totals, 11 empty rows and one row each for the year
    // start, the year total and the grand total: 365 + 24 + 11 + 3 = 403.
    QCOMPARE(rows->count() - before, 403);
    QCOMPARE(rows->at(before)->CampoDatiGetString(T::ncdSection), s("YearStart_2017"));
    QCOMPARE(rows->at(before + 1)->CampoDatiGetString(T::ncdSection), s("MonthStart_201701"));
    QVERIFY(!rows->at(before + 1)->nuovaPagina);
    QCOMPARE(rows->at(before + 2)->CampoDatiGetString(T::ncdDate), s("20170101"));
    QCOMPARE(rows->at(before + 2)->CampoDatiGetString(T::ncdDescription), s("Sunday"));
    // January's 31 days fill before + 2 to before + 32. That puts its total at + 33, an empty row
    // at + 34 and the start of February at + 35.
    QCOMPARE(rows->at(before + 33)->CampoDatiGetString(T::ncdSection), s("MonthTotal_201701"));
    QCOMPARE(rows->at(before + 33)->CampoDatiGetString(T::ncdDescription), s("Total January"));
    QVERIFY(rows->at(before + 34)->IsRigaVuota());
    QCOMPARE(rows->at(before + 35)->CampoDatiGetString(T::ncdSection), s("MonthStart_201702"));
    QVERIFY(rows->at(before + 35)->nuovaPagina);
    QCOMPARE(rows->at(before + 35)->CampoDatiGetString(T::ncdDescription), s("February"));
    QCOMPARE(rows->at(before + 35)->protezione, TipoRiga::Protetta);
    QCOMPARE(rows->at(rows->count() - 1)->CampoDatiGetString(T::ncdSection), s("AllTotal"));
    QCOMPARE(rows->at(rows->count() - 2)->CampoDatiGetString(T::ncdSection), s("YearTotal_2017"));
    QCOMPARE(rows->at(rows->count() - 2)->CampoDatiGetString(T::ncdDescription), s("Total 2017"));
    int empty = 0;
    int breaks = 0;
    for (int i = before; i < rows->count(); ++i) {
        empty += rows->at(i)->IsRigaVuota() ? 1 : 0;
        breaks += rows->at(i)->nuovaPagina ? 1 : 0;
    }
    // Empty rows and page breaks stand between months, so twelve months have eleven of each;
    // January starts without them.
    QCOMPARE(empty, 11);
    QCOMPARE(breaks, 11);
    // Totals of an empty year show zero; today is marked.
    QCOMPARE(rows->at(before + 33)->CampoDatiGetString(T::ncdDayTotal), s("0:00"));
    int todayRow = -1;
    // The loop keeps the last match, so a row of the same date from before the series cannot be
    // taken for the one just created.
    for (int i = 0; i < rows->count(); ++i)
        if (rows->at(i)->CampoDatiGetString(T::ncdDate) == QLatin1String("20170615"))
            todayRow = i;
    QVERIFY(rows->at(todayRow)->GetMarkID() > 0);
    QCOMPARE(rows->at(todayRow)->CampoDatiGetString(T::ncdDueTypeUsed), s("GS"));
    QCOMPARE(document->GetStoriaUndo().GetUndoCount(), 1);

    // A second call appends another 403 rows, although the year is already there, and counts as an
    // undo step of its own. Undoing it leaves the first series whole.
    engine->CreateTimeSeries();
    QCOMPARE(rows->count() - before, 806);
    QCOMPARE(document->GetStoriaUndo().GetUndoCount(), 2);
    QVERIFY(document->GetStoriaUndo().UndoOperazione());
    QCOMPARE(rows->count() - before, 403);

    // The series is the calendar year 2017 whatever the day the command runs.
    Today later(QDate(2025, 3, 1));
    std::unique_ptr<KivCartella> current = timesheetBuilder().build();
    QVERIFY(current);
    auto* currentEngine = qobject_cast<FTimesheet*>(current->GetKivAction());
    QVERIFY(currentEngine);
    RigaList* currentRows = currentEngine->GetJournal()->GetRigheMap(RigaList::ListaBase);
    const int start = currentRows->count();
    currentEngine->CreateTimeSeries();
    QCOMPARE(currentRows->count() - start, 403);
    QCOMPARE(currentRows->at(start)->CampoDatiGetString(T::ncdSection), s("YearStart_2017"));
    QCOMPARE(currentRows->at(start + 2)->CampoDatiGetString(T::ncdDate), s("20170101"));
    QString lastDay;
    for (int i = start; i < currentRows->count(); ++i)
        if (!currentRows->at(i)->CampoDatiGetString(T::ncdDate).isEmpty())
            lastDay = currentRows->at(i)->CampoDatiGetString(T::ncdDate);
    QCOMPARE(lastDay, s("20171231"));
}

void FTimesheetTest::typedTimesAreNormalised_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("seconds dropped") << int(T::ncdStart1) << s("8:30:45") << s("8:30");
    // Starts and stops are clock times and wrap after 24 hours, so 25:00 becomes 1:00. The out of
    // range 99:99 is 6039 minutes; less four days of 1440 that leaves 279, or 4:39. Only 24:00
    // stays, as a stop at midnight would otherwise read 0:00 and lie before its start.
    QTest::newRow("past midnight") << int(T::ncdStop1) << s("25:00") << s("1:00");
    QTest::newRow("midnight at the end") << int(T::ncdStop1) << s("24:00") << s("24:00");
    // A work column holds a duration and may be negative. Dropping the seconds cuts toward zero,
    // so -1:30:30 gives -1:30 and not -1:31.
    QTest::newRow("negative duration") << int(T::ncdWork1) << s("-1:30:30") << s("-1:30");
    // The sign and the dot count only as the text's first letter or whole text;
    // otherwise each separator opens the next group (here seconds, then milliseconds).
    QTest::newRow("blank before the sign") << int(T::ncdWork1) << s(" -1:30") << s("0:00");
    QTest::newRow("blank before the dot") << int(T::ncdStart1) << s(" .") << s("0:00");
    QTest::newRow("dot in a duration") << int(T::ncdAbsenceOther) << s(".") << s("0:00");
    // 99 hours and 99 minutes, past midnight.
    QTest::newRow("out of range clock") << int(T::ncdStart2) << s("99:99") << s("4:39");
    // Half a second is 500 ms, which rounds up to the next second.
    QTest::newRow("tenths of a second") << int(T::ncdStart1) << s("8:30:59.5") << s("8:31");
    // Finer than a millisecond, read to the millisecond.
    QTest::newRow("fraction finer than a millisecond")
        << int(T::ncdStart1) << s("8:30:59.5005") << s("8:31");
    // Codes are raised to capitals, while notes are left exactly as typed, even when they look
    // like a time.
    QTest::newRow("day type") << int(T::ncdDayType) << s("w0") << s("W0");
    QTest::newRow("due type") << int(T::ncdDueType) << s("gs") << s("GS");
    QTest::newRow("notes untouched") << int(T::ncdNotes) << s("8:30:45") << s("8:30:45");
    QTest::newRow("empty") << int(T::ncdStart1) << s("") << s("");
}

void FTimesheetTest::typedTimesAreNormalised()
{
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Timesheet t;
    QVERIFY(t.engine);
    QString value = typed;
    t.engine->ChangeNotifyTestValore_Pulisci(
        TabDatiPosition(T::idJournal, 1, 0, field, TabDatiPosition::SourceNone), value);
    QCOMPARE(value, stored);
    // Other tables keep what was typed.
    value = typed;
    t.engine->ChangeNotifyTestValore_Pulisci(
        TabDatiPosition(20000, 1, 0, field, TabDatiPosition::SourceNone), value);
    QCOMPARE(value, typed);
}

// Fields 3438 and 3439 are the first start and stop, followed by the next pairs. The difference is
// worked time plus absence minus the due time; two pairs of 4:00 against 8:00 due give 0:00.
void FTimesheetTest::rowValues_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QString>("worked");
    QTest::addColumn<QString>("difference");
    QTest::addColumn<bool>("error");
    using F = Fields;
    const QPair<int, QString> due { T::ncdDueDay, s("8:00") };
    QTest::newRow("two pairs") << F { { 3438, s("8:00") }, { 3439, s("12:00") },
        { 3440, s("13:00") }, { 3441, s("17:00") }, due }
                               << s("8:00") << s("0:00") << false;
    // The second pair starts at 8:00, before the first one stops at 17:00. The worked time is then
    // left blank and only the absence counts: 1:00 - 8:00 = -7:00.
    QTest::newRow("out of sequence") << F { { 3438, s("13:00") }, { 3439, s("17:00") },
        { 3440, s("8:00") }, { 3441, s("12:00") }, { 3451, s("1:00") }, due }
                                     << s("") << s("-7:00") << true;
    // With an empty pair in between, the later times are not held against the earlier ones: 4:00 +
    // 4:00 = 8:00 and no error. Without a due time the difference equals the worked time.
    QTest::newRow("empty pair between") << F { { 3438, s("13:00") }, { 3439, s("17:00") },
        { 3442, s("8:00") }, { 3443, s("12:00") } }
                                        << s("8:00") << s("8:00") << false;
    QTest::newRow("start without stop")
        << F { { 3438, s("8:00") }, due } << s("0:00") << s("-8:00") << false;
    // A pair of no length adds nothing, but its stop at 9:00 still counts for the order, so a
    // second start at 8:00 is an error. Nothing is worked, and the due time leaves -8:00.
    QTest::newRow("equal start and stop") << F { { 3438, s("9:00") }, { 3439, s("9:00") },
        { 3440, s("8:00") }, { 3441, s("10:00") }, due }
                                          << s("") << s("-8:00") << true;
    QTest::newRow("work columns add")
        << F { { 3438, s("8:00") }, { 3439, s("9:00") }, { 3433, s("2:00") }, { 3434, s("-0:30") } }
        << s("2:30") << s("2:30") << false;
}

void FTimesheetTest::rowValues()
{
    QFETCH(Fields, fields);
    QFETCH(QString, worked);
    QFETCH(QString, difference);
    QFETCH(bool, error);
    Timesheet t;
    QVERIFY(t.engine);
    QList<QPair<int, QString>> day = fields;
    // A row without a date is not read as a day, so each case is given one.
    day << qMakePair(int(T::ncdDate), s("20170103")) << qMakePair(int(T::ncdDueType), s("DS"));
    t.add(day);
    t.engine->Ricalcola_ValoriRiga();
    QCOMPARE(t.at(0, T::ncdWorkedTotal), worked);
    QCOMPARE(t.at(0, T::ncdDifference), difference);
    QCOMPARE(t.rows()->at(0)->tipoErrore == TipoRiga::ErroreErrore, error);
    TipoMovTimeSheet mov;
    // The stored row is parsed once more on its own. The error on the row, the parser's flag and
    // the extra information line have to agree.
    mov.Riempi_TipoMov(t.engine, 0, *t.rows()->at(0));
    QCOMPARE(mov.IsSequenceError(), error);
    InfoMessages info;
    t.engine->RecuperaInfo(
        info, TabDatiPosition(T::idJournal, 1, 0, T::ncdDate, TabDatiPosition::SourceNone));
    QCOMPARE(info.count(), error ? 2 : 1);
}

// Sets day types and due times on a few days of a created year, recalculates once and checks how
// far each entry reaches. The entries are made after the series exists, because day() finds the
// rows by their dates.
void FTimesheetTest::dayTypesMarksAndDueTimes()
{
    Today today(QDate(2017, 6, 15));
    Timesheet t;
    QVERIFY(t.engine);
    t.engine->CreateTimeSeries();
    const QDate saturday(2017, 1, 7);
    // This entry also sets the due time for days after it: 3 January shows 8:00 and GS, while 1
    // January, before the entry, has none.
    t.row(t.day(QDate(2017, 1, 2))).CampoDatiSet(T::ncdDueType, s("GS"));
    t.row(t.day(QDate(2017, 1, 2))).CampoDatiSet(T::ncdDueDay, s("8:00"));
    // W0 on a Saturday carries over to later Saturdays: 14 January shows (0), and 25 February is
    // marked festive and has no due time. W on Saturday 4 March ends this, so 11 March has no type
    // and no mark and is due 8:00 again.
    t.row(t.day(saturday)).CampoDatiSet(T::ncdDayType, s("W0"));
    t.row(t.day(QDate(2017, 3, 4))).CampoDatiSet(T::ncdDayType, s("W"));
    // Without W a type does not carry over: 0 on Wednesday 11 January marks that day festive, but
    // leaves the next Wednesday without a type. 05 gives the no-work mark and, like W0, removes
    // the due time.
    t.row(t.day(QDate(2017, 1, 10))).CampoDatiSet(T::ncdDayType, s("05"));
    t.row(t.day(QDate(2017, 1, 11))).CampoDatiSet(T::ncdDayType, s("0"));
    // A type in brackets is one the engine fills in itself, as with (0) above. Nothing supports
    // (1) on this day, so the recalculation clears it.
    t.row(t.day(QDate(2017, 1, 18))).CampoDatiSet(T::ncdDayType, s("(1)"));
    t.add({ { T::ncdDate, s("20170104") } });
    t.engine->RicalcolaTutto();

    const int festive = t.markOf("ColorFestive");
    const int noWork = t.markOf("ColorNoWork");
    QVERIFY(festive > 0 && noWork > 0 && festive != noWork);
    QCOMPARE(t.rows()->at(t.day(saturday))->GetMarkID(), festive);
    QCOMPARE(t.at(t.day(QDate(2017, 1, 14)), T::ncdDayType), s("(0)"));
    QCOMPARE(t.rows()->at(t.day(QDate(2017, 2, 25)))->GetMarkID(), festive);
    QCOMPARE(t.at(t.day(QDate(2017, 2, 25)), T::ncdDueDay), QString());
    QCOMPARE(t.at(t.day(QDate(2017, 3, 11)), T::ncdDayType), QString());
    QCOMPARE(t.rows()->at(t.day(QDate(2017, 3, 11)))->GetMarkID(), 0);
    QCOMPARE(t.at(t.day(QDate(2017, 3, 11)), T::ncdDueDay), s("8:00"));
    QCOMPARE(t.rows()->at(t.day(QDate(2017, 1, 10)))->GetMarkID(), noWork);
    QCOMPARE(t.at(t.day(QDate(2017, 1, 10)), T::ncdDueDay), QString());
    QCOMPARE(t.rows()->at(t.day(QDate(2017, 1, 11)))->GetMarkID(), festive);
    QCOMPARE(t.at(t.day(QDate(2017, 1, 18)), T::ncdDayType), QString());
    QCOMPARE(t.at(t.day(QDate(2017, 1, 1)), T::ncdDueDay), QString());
    QCOMPARE(t.at(t.day(QDate(2017, 1, 3)), T::ncdDueDay), s("8:00"));
    QCOMPARE(t.at(t.day(QDate(2017, 1, 3)), T::ncdDueTypeUsed), s("GS"));
    // The repeated date at the end gets no due; the first one keeps it.
    QCOMPARE(t.at(t.day(QDate(2017, 1, 4)), T::ncdDueDay), s("8:00"));
    QCOMPARE(t.at(t.rows()->count() - 1, T::ncdDueDay), QString());
    QCOMPARE(t.rows()->at(t.day(QDate(2017, 6, 15)))->GetMarkID(), t.markOf("ColorToday"));
    // A day without work and with a due time shows no balance.
    QCOMPARE(t.at(t.day(QDate(2017, 1, 3)), T::ncdDifference), s("-8:00"));
    QCOMPARE(t.at(t.day(QDate(2017, 1, 3)), T::ncdProgressive), QString());
}

// From 8:00 to 14:30 is 6:30 worked of 8:00 due, so 1:30 is lacking. The command replaces the 5:00
// already in the cell and does not count it; counted, the day would be 3:30 over. The
// recalculation then brings the difference to 0:00.
void FTimesheetTest::absenceCommandFillsTheDifference()
{
    Timesheet t;
    QVERIFY(t.engine);
    t.add({ { T::ncdDate, s("20170103") }, { T::ncdDueDay, s("8:00") }, { T::ncdDueType, s("DS") },
        { T::ncdStart1, s("8:00") }, { T::ncdStop1, s("14:30") },
        { T::ncdAbsenceOther, s("5:00") } });
    StruEseguiMacro macro;
    macro.position
        = TabDatiPosition(T::idJournal, 1, 0, T::ncdAbsenceOther, TabDatiPosition::SourceNone);
    // This call also writes the command's text into macro, so it has to come before macroText is
    // read.
    QVERIFY(t.engine->EseguiMacroEnabled(macro));
    QVERIFY(macro.macroText.endsWith(s(" Total difference day")));
    QVERIFY(t.engine->EseguiMacro(macro));
    QCOMPARE(t.at(0, T::ncdAbsenceOther), s("1:30"));
    t.engine->RicalcolaTutto();
    QCOMPARE(t.at(0, T::ncdDifference), s("0:00"));
    // A table the document does not have.
    macro.position = TabDatiPosition(999, 1, 0, T::ncdAbsenceOther, TabDatiPosition::SourceNone);
    QVERIFY(!t.engine->EseguiMacroEnabled(macro));
    QVERIFY(!t.engine->EseguiMacro(macro));
}

void FTimesheetTest::proposalsAndRowInformation()
{
    Timesheet t;
    QVERIFY(t.engine);
    // The typed text does not narrow the list: an empty cell and GX both get six proposals.
    for (const char* typed : { "", "GX" }) {
        KivPairModel model;
        t.engine->GetSmartFills(
            TabDatiPosition(T::idJournal, 1, 0, T::ncdDueType, TabDatiPosition::SourceNone),
            s(typed), 0, false, model);
        QCOMPARE(model.rowCount(), 6);
    }
    SmartFillAttribute attribute;
    t.engine->GetSmartFillsAttribute(
        TabDatiPosition(T::idJournal, 1, 0, T::ncdDayType, TabDatiPosition::SourceNone), attribute);
    QVERIFY(attribute.completion);
    SmartFillAttribute none;
    t.engine->GetSmartFillsAttribute(
        TabDatiPosition(T::idJournal, 1, 0, T::ncdNotes, TabDatiPosition::SourceNone), none);
    QVERIFY(!none.completion);

    // The series has month totals and no week totals; a section row only
    // knows the last balance.
    {
        Today today(QDate(2017, 6, 15));
        t.engine->CreateTimeSeries();
    }
    // Monday 6 February 2017 lies in week 6, hence the label 201706 below. Holiday 2:00 and work
    // 1:30 make 3:30, and as no due time is entered the difference is the same.
    const int day = t.day(QDate(2017, 2, 6));
    t.row(day).CampoDatiSet(T::ncdAbsenceHoliday, s("2:00"));
    t.row(day).CampoDatiSet(T::ncdStart1, s("8:00"));
    t.row(day).CampoDatiSet(T::ncdStop1, s("9:30"));
    // Hand-typed labels: a week total sums its days, a label without a
    // period shows zero.
    t.add({ { T::ncdSection, s("WeekTotal_201706") } });
    t.add({ { T::ncdSection, s("MonthTotal_bogus") } });
    t.engine->RicalcolaTutto();
    // The sums follow the period in the label, but the description follows the row's place: it
    // stands below 31 December, a day of week 52.
    const int week = t.section(s("WeekTotal_201706"));
    QCOMPARE(t.at(week, T::ncdAbsenceHoliday), s("2:00"));
    QCOMPARE(t.at(week, T::ncdWorkedTotal), s("1:30"));
    QCOMPARE(t.at(t.section(s("MonthTotal_bogus")), T::ncdDayTotal), s("0:00"));
    // Its description takes the date of the nearest day above it.
    QCOMPARE(t.at(week, T::ncdDescription), s("Total week 52"));
    const auto lines = [&](int row) {
        InfoMessages info;
        t.engine->RecuperaInfo(
            info, TabDatiPosition(T::idJournal, 1, row, T::ncdDate, TabDatiPosition::SourceNone));
        QStringList texts;
        for (int i = 0; i < info.count(); ++i)
            texts << info.at(i).value + QLatin1Char('=') + info.at(i).descr;
        return texts;
    };
    // The hand-typed week total row is found for the day as well.
    QCOMPARE(lines(day),
        (QStringList { s("Last difference=3:30"), s("Week holiday=2:00"), s("Week difference=3:30"),
            s("Month holiday=2:00"), s("Month difference=3:30"), s("Due type used=GS") }));
    // This row stands above 6 February and still shows 3:30, so the last difference is that of the
    // whole journal and not the one reached at the row.
    QCOMPARE(lines(t.section(s("MonthStart_201702"))), QStringList { s("Last difference=3:30") });
}
// Fills a year with random and malformed entries, recalculates and adds everything up again by
// itself: the running balance day by day, the totals of each month, then the year from its months.
// This finds a computed column that disagrees with the rows it is based on.
void FTimesheetTest::totalsAndBalancesOfARandomYear()
{
    Today today(QDate(2017, 3, 1));
    RegionalSetup regional(s("en_US"), true);
    Timesheet t;
    QVERIFY(t.engine);
    t.engine->CreateTimeSeries();
    // A fixed seed gives the same entries on each run, so a failure can be repeated.
    QRandomGenerator random(4711);
    KDTabDati* journal = t.engine->GetJournal();
    const int fields[] = { 3438, 3439, 3440, 3441, 3433, 3450, 3451, 3452, 3456 };
    const char* junk[] = { "99:99", "-", "abc", ".", "w0", "-1:30:30", "8:30:45" };
    for (int k = 0; k < 600; ++k) {
        const int i = int(random.bounded(t.rows()->count()));
        // Rows without a date are passed over, since section rows hold computed totals. Fewer than
        // 600 entries may therefore be made, and a later one may replace an earlier one.
        if (t.at(i, T::ncdDate).isEmpty())
            continue;
        const int field = fields[random.bounded(int(std::size(fields)))];
        // About one entry in eight is malformed. They go in through CampoDatiSet like typed text,
        // and the sums below start from what the journal made of them, not from these strings.
        QString text = random.bounded(8) == 0
            ? s(junk[random.bounded(int(std::size(junk)))])
            : QStringLiteral("%1:%2")
                  .arg(random.bounded(0, 20))
                  .arg(random.bounded(0, 60), 2, 10, QLatin1Char('0'));
        journal->CampoDatiSet(i, field, text);
    }
    t.engine->RicalcolaTutto();

    const auto seconds = [&](int i, int ncd) { return CTimeCounter::toSeconds(t.at(i, ncd)); };
    qint64 balance = 0;
    QMap<int, QMap<int, qint64>> months;
    for (int i = 0; i < t.rows()->count(); ++i) {
        const QDate date = CDate::ToQDate(t.at(i, T::ncdDate));
        if (!date.isValid())
            continue;
        // The difference is added for each dated row, also where no balance is shown, because the
        // next balance shown includes those days.
        balance += seconds(i, T::ncdDifference);
        if (!t.at(i, T::ncdProgressive).isEmpty())
            QCOMPARE(qint64(seconds(i, T::ncdProgressive)), balance);
        for (const int ncd : t.engine->totalColumns)
            months[date.month()][ncd] += seconds(i, ncd);
    }
    QMap<int, qint64> year;
    for (int m = 1; m <= 12; ++m) {
        const int row
            = t.section(QStringLiteral("MonthTotal_2017%1").arg(m, 2, 10, QLatin1Char('0')));
        QVERIFY(row >= 0);
        for (const int ncd : t.engine->totalColumns) {
            QCOMPARE(qint64(seconds(row, ncd)), months[m][ncd]);
            year[ncd] += seconds(row, ncd);
        }
    }
    const int yearRow = t.section(s("YearTotal_2017"));
    const int allRow = t.section(s("AllTotal"));
    for (const int ncd : t.engine->totalColumns) {
        QCOMPARE(qint64(seconds(yearRow, ncd)), year[ncd]);
        // The journal was emptied first and holds a single year, so the grand total must be the
        // same text as the year's total.
        QCOMPARE(t.at(allRow, ncd), t.at(yearRow, ncd));
    }

    // Saved, read and recalculated again: nothing changes.
    QTemporaryDir dir;
    QString error;
    std::unique_ptr<KivCartella> read
        = saveAndReload(*t.document, dir.filePath(s("year.ac2")), timesheetBuilder(false), &error);
    QVERIFY2(read, qPrintable(error));
    auto* engine = qobject_cast<FTimesheet*>(read->GetKivAction());
    engine->RicalcolaTutto();
    RigaList* again = engine->GetJournal()->GetRigheMap(RigaList::ListaBase);
    QCOMPARE(again->count(), t.rows()->count());
    for (int i = 0; i < again->count(); ++i) {
        for (const int ncd : { 3448, 3453, 3454, 3456, 3457, 3458, 102, 3430 })
            QCOMPARE(again->at(i)->CampoDatiGetString(ncd), t.at(i, ncd));
        QCOMPARE(again->at(i)->tipoErrore, t.rows()->at(i)->tipoErrore);
    }
}

void FTimesheetTest::journalColumnsAndViews()
{
    Timesheet t;
    QVERIFY(t.engine);
    QCOMPARE(t.engine->timeUnitMinutes, 1);
    QVERIFY(t.engine->weekDayNotWorking.isEmpty());
    QVERIFY(t.engine->weekDayDue.isEmpty());
    QCOMPARE(t.engine->sectionCodes.at(T::CodeWRA), s("WRA"));
    QCOMPARE(t.engine->totalColumns.first(), 3433);
    QCOMPARE(t.engine->totalColumns.last(), 3461);

    const ColonneVisteContainer& viste = t.engine->GetJournal()->GetVisteList();
    const ColonnaList base = viste.GetVista(1);
    QCOMPARE(base.length(), 29);
    // Field, system, system-protected, user-protected, visible, width (0: the catalogue's).
    struct Atteso
    {
        int ncd;
        bool sistema, protetta, user, visibile;
        int larghezza;
    };
    const Atteso attesi[] = {
        { 4, true, false, true, false, 250 },
        { 3400, true, false, true, true, 0 },
        { 3430, true, false, false, true, 0 },
        { 102, true, true, false, true, 300 },
        { 3433, true, false, false, false, 0 },
        { 3438, true, false, false, true, 0 },
        { 3444, false, false, false, false, 0 },
        { 3447, false, false, false, false, 0 },
        { 3453, true, false, false, false, 0 },
        { 3458, true, false, false, true, 0 },
        { 3461, true, false, false, false, 0 },
    };
    for (const Atteso& a : attesi) {
        const TipoColonna c = base.GetColonnaByNcd(a.ncd);
        const QByteArray caso = QByteArray::number(a.ncd);
        QVERIFY2(c.IsValid(), caso.constData());
        // Columns the journal leaves alone keep what the catalogue gives.
        if (a.sistema)
            QVERIFY2(c.IsDiSistema(), caso.constData());
        if (a.protetta)
            QVERIFY2(c.IsDiSistemaProtetto(), caso.constData());
        QVERIFY2(c.IsUserProtetto() == a.user, caso.constData());
        QVERIFY2(c.IsVisible() == a.visibile, caso.constData());
        if (a.larghezza)
            QVERIFY2(c.GetLargUnit() == a.larghezza, caso.constData());
    }
    QCOMPARE(base.GetColonnaByNcd(103).GetLargUnit(), 300);
    QCOMPARE(base.GetColonnaByNcd(3400).GetFormato(), s("dd mmm"));
    QCOMPARE(base.GetColonnaAtPosition(0).GetNrCampoDati(), 4);
    QCOMPARE(base.GetColonnaAtPosition(28).GetNrCampoDati(), 3461);

    // View 2 has the same number of columns, all of them visible. The date format that view 1
    // gives to column 3400 does not carry over to it.
    const ColonnaList completa = viste.GetVista(2);
    QCOMPARE(completa.GetNrVista(), 2);
    QCOMPARE(completa.length(), 29);
    for (int i = 0; i < completa.length(); ++i)
        QVERIFY(completa.GetColonnaAtPosition(i).IsVisible());
    QVERIFY(completa.GetColonnaByNcd(3400).GetFormato().isEmpty());
    QCOMPARE(t.engine->GetJournal()->NrCampoChiaveGet(), 0);
}

// Covers the parser behind the journal rows, with results in seconds and h as one hour. The
// difference is worked time plus absence minus due time: with 1 h from the clock, 2.5 h from work
// columns, 0.5 h absence and nothing due it is 4 h.
void FTimesheetTest::parsedRow_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<int>("worked");
    QTest::addColumn<int>("absence");
    QTest::addColumn<int>("difference");
    QTest::addColumn<bool>("error");
    QTest::addColumn<bool>("work");
    QTest::addColumn<bool>("absent");
    using F = Fields;
    const int h = 3600;
    const QPair<int, QString> due { T::ncdDueDay, s("8:00") };
    QTest::newRow("two pairs") << F { { 3438, s("8:00") }, { 3439, s("12:00") },
        { 3440, s("13:00") }, { 3441, s("17:00") }, due }
                               << 8 * h << 0 << 0 << false << true << false;
    // An order error sets the worked time to 0 but keeps the absence: 1 h - 8 h = -7 h. work stays
    // true here although no worked time is counted.
    QTest::newRow("pairs the other way round") << F { { 3438, s("13:00") }, { 3439, s("17:00") },
        { 3440, s("8:00") }, { 3441, s("12:00") }, { 3450, s("1:00") }, due }
                                               << 0 << h << -7 * h << true << true << true;
    QTest::newRow("empty middle pair") << F { { 3438, s("13:00") }, { 3439, s("17:00") },
        { 3442, s("8:00") }, { 3443, s("12:00") } }
                                       << 8 * h << 0 << 8 * h << false << true << false;
    // A lone start already counts as a work time, though it gives no duration.
    QTest::newRow("start without stop")
        << F { { 3438, s("8:00") } } << 0 << 0 << 0 << false << true << false;
    // The first pair has no length and the second is refused for its order, so neither counts and
    // work is false.
    QTest::newRow("equal start and stop keeps its stop") << F { { 3438, s("9:00") },
        { 3439, s("9:00") }, { 3440, s("8:00") }, { 3441, s("10:00") } }
                                                         << 0 << 0 << 0 << true << false << false;
    QTest::newRow("work columns add") << F { { 3438, s("8:00") }, { 3439, s("9:00") },
        { 3433, s("2:00") }, { 3434, s("0:30") }, { 3451, s("0:30") } }
                                      << 3 * h + h / 2 << h / 2 << 4 * h << false << true << true;
    QTest::newRow("negative difference") << F { { 3438, s("8:00") }, { 3439, s("10:00") }, due }
                                         << 2 * h << 0 << -6 * h << false << true << false;
}

void FTimesheetTest::parsedRow()
{
    QFETCH(Fields, fields);
    QFETCH(int, worked);
    QFETCH(int, absence);
    QFETCH(int, difference);
    QFETCH(bool, error);
    QFETCH(bool, work);
    QFETCH(bool, absent);
    Timesheet t;
    QVERIFY(t.engine);
    TipoRiga riga;
    for (const auto& f : fields)
        riga.CampoDatiSet(f.first, f.second);

    // Without a date nothing is read.
    TipoMovTimeSheet senza;
    // A row without a date is not a failure: the call returns true and leaves the object empty, so
    // callers have to look at workDate.
    QVERIFY(senza.Riempi_TipoMov(t.engine, 0, riga));
    QVERIFY(!senza.workDate.isValid());
    QCOMPARE(senza.workedSeconds, 0);
    QVERIFY(!senza.hasWorkTimes && senza.errorFlags.isEmpty());

    riga.CampoDatiSet(T::ncdDate, s("20170103"));
    TipoMovTimeSheet mov;
    QVERIFY(mov.Riempi_TipoMov(t.engine, 3, riga));
    QCOMPARE(mov.workDate, QDate(2017, 1, 3));
    QCOMPARE(mov.workedSeconds, worked);
    QCOMPARE(mov.absenceSeconds, absence);
    QCOMPARE(mov.dayTotalSeconds, worked + absence);
    QCOMPARE(mov.differenceSeconds, difference);
    QCOMPARE(mov.IsSequenceError(), error);
    QCOMPARE(mov.hasWorkTimes, work);
    QCOMPARE(mov.hasAbsences, absent);

    // clear() has to reset flags and sums alike, or an object filled again would carry over values
    // from the row before.
    mov.clear();
    QVERIFY(!mov.workDate.isValid());
    QVERIFY(mov.errorFlags.isEmpty());
    QCOMPARE(mov.workedSeconds + mov.absenceSeconds + mov.dayTotalSeconds, 0);
    QVERIFY(!mov.hasWorkTimes && !mov.hasAbsences);
}

void FTimesheetTest::contactsTableOfSimpleTables()
{
    Timesheet t;
    QVERIFY(t.engine);
    // The new table is not entered in the document, so the test owns it and deletes it at the end;
    // the last check relies on this.
    std::unique_ptr<KDTabDati> contatti(
        t.engine->CreateTabDatiContacts(100, FlexText(FlexText::TAB_CONTACTS, -1)));
    QVERIFY(contatti);
    QCOMPARE(contatti->GetId(), 100);
    QCOMPARE(contatti->NrCampoChiaveGet(), 100);
    QVERIFY(contatti->ExistColonna(s("FamilyName")));
    QVERIFY(contatti->ExistColonna(s("MemberFee")));
    const ColonnaList base = contatti->GetVisteList().GetVista(1);
    int visibili = 0;
    for (int i = 0; i < base.length(); ++i)
        visibili += base.GetColonnaAtPosition(i).IsVisible() ? 1 : 0;
    QCOMPARE(visibili, 6);
    // A new timesheet does not make it.
    QVERIFY(!t.document->GetTabDati(100));
}

// Sends one row through the text export and back through the import, with different values in the
// two split columns, so that a mix-up between them would show.
void FTimesheetTest::splitColumnsKeepTheirValuesThroughATextExportAndImport()
{
    Timesheet t;
    QVERIFY(t.engine);
    KDTabDati* journal = t.engine->GetJournal();
    t.add({ { T::ncdDate, s("20170302") }, { 3460, s("1:00") }, { 3461, s("2:00") } });

    // The header line names the columns by their XML names, the import maps
    // them back by name: two columns of one name would land in one field.
    ConvertTo_Parametri param(ConvertTo_Parametri::Txt, journal->GetCartella(), journal);
    param.esportaComeDati = true;
    param.conTitoliColonne = true;
    // Column 3461 is hidden in the base view, so exporting visible columns only would leave out a
    // field under test.
    param.soloColonneVisibili = false;
    ConverterToTxt writer(param, DefStrutDatiExport::Tab);
    QString text;
    QTextStream out(&text);
    QVERIFY(writer.Add_Tabella(out, journal, 1));
    // QTextStream buffers its output, so text is complete only after the flush.
    out.flush();

    ListaContCampo lines;
    lines.ConvFromString(text, QLatin1Char('\t'), true);
    ContCampo map;
    TipoFileImporta::ListaCC_CreaNdcField(journal, lines, map);
    RigaList rows;
    TipoFileImporta::ListaCC_ConvertiInRigaList(journal, lines, map, rows);
    // One row means that the title line served for the mapping and was not read in as data.
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.at(0)->CampoDatiGetString(3460), s("1:00"));
    QCOMPARE(rows.at(0)->CampoDatiGetString(3461), s("2:00"));
}

KIVARA_REGISTER_TEST(FTimesheetTest)
#include "tst_ftimesheet.moc"
