/*
 * Builds small budget books in memory, makes their journal and checks what the formulas in column
 * 1066 of the Budget rows give. Most tests follow one path: add rows, call journal, then read the
 * amounts of an account as texts of date and amount, the messages attached to a row and the row's
 * error mark. Time limits are checked by counting the engine's stop warnings, with the limit and
 * the message handler changed for the whole process and put back by destructors. Books with typed
 * amounts or journals of another form serve as the reference where results must agree.
 */
#include "base/import/cmdexecute_param.h"
#include "base/tables/campomimetype.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/jtransactionscreasinglefile.h"
#include "kivapp/filtri/jsscripts/jstools.h"
#include "kivapp/filtri/scriptobjects/scriptfilter.h"
#include "tests/kivapp/contbase/journal/budgetbooks.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

using JT = JournalTransactions;

// A row of 4000 against 1000 on a date, with more cells.
LibroContabile::Riga expense(const QString& date, LibroContabile::Riga more = {})
{
    // Prepending in this order leaves 1010, 1350 and 1351, in that order, ahead of the caller's
    // cells.
    more.prepend({ 1351, "1000" });
    more.prepend({ 1350, "4000" });
    more.prepend({ 1010, date });
    return more;
}

// An attachment of the Documents table under that RowId.
void attach(KivCartella& document, const QString& rowId, const QString& text)
{
    KDTabDati* documents = document.CreateTabDatiDocuments();
    CampoMimeType cell;
    cell.SetAttachmentType(CampoMimeType::ContentTypeJavascript, QString());
    cell.SetAttachment(text, QString());
    LibroContabile::aggiungi(documents, { { 100, rowId }, { 105, cell.ToJson() } });
}

QStringList texts(const QList<TipoMessaggio>& messages)
{
    QStringList out;
    for (const TipoMessaggio& m : messages)
        out << m.testo;
    return out;
}

// The tests expect 0 for a row without a mark and 2 for one whose formula failed.
int errorType(KDTabDati* table, int row)
{
    TipoRiga r;
    table->RigaGet(row, r);
    return r.tipoErrore;
}

// Counts the engine's time-limit stops while it lives: one per evaluation
// that was run and stopped.
class BudgetStopCounter
{
public:
    // Qt takes a plain function as message handler, so the count and the earlier handler are
    // static and only one counter may live at a time. Each new one starts again from zero.
    BudgetStopCounter()
    {
        stops = 0;
        previous = qInstallMessageHandler(&BudgetStopCounter::handle);
    }
    ~BudgetStopCounter() { qInstallMessageHandler(previous); }
    int count() const { return stops; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        // The text must match the engine's warning exactly, or the count stays at zero. A counted
        // warning isn't passed on, so QtTest doesn't see it, and QTest::ignoreMessage for the same
        // text would wait in vain while a counter lives. Everything else goes to the earlier
        // handler.
        if (text == QLatin1String("Script stopped: it ran longer than its time limit"))
            ++stops;
        else if (previous)
            previous(type, context, text);
    }
    static int stops;
    static QtMessageHandler previous;
};
int BudgetStopCounter::stops = 0;
QtMessageHandler BudgetStopCounter::previous = nullptr;

// A shorter total for the formulas of a build, put back at the end.
struct BudgetTotalLimit
{
    explicit BudgetTotalLimit(int ms)
    {
        JTransactionsCreaSingleFile::SetBudgetFormulasTotalTimeLimit(ms);
    }
    // Sets zero and not the limit found before, so these objects must not be nested. The tests
    // declare it ahead of the book, which is therefore destroyed while the short limit still
    // holds.
    ~BudgetTotalLimit() { JTransactionsCreaSingleFile::SetBudgetFormulasTotalTimeLimit(0); }
};

} // namespace

// Budget rows whose amounts come from quantities and prices or from
// formulas on the legacy script engine, with the budget library, the
// document's own script and messages on the Budget rows.
class BudgetFormulasTest : public QObject
{
    Q_OBJECT

private slots:
    void amounts_data();
    void amounts();
    void negativeRefusedForEveryOccurrence();
    void thrownValueNamesItself();
    void scriptErrorReportedOncePerRow();
    void endlessFormulaStopsWithoutRunningQueuedEvents();
    void endlessFormulaOfADailyRowStopsOnce();
    void formulasOfABuildShareOneTimeLimit();
    void formulasOfAnExportShareOneTimeLimit();
    void budgetBalanceOfThePreviousMonth();
    void periodCodes_data();
    void periodCodes();
    void incomeExpenseAcceptsNegativeResults();
    void includesReadOnlyTheDocumentsAttachments();
    void documentScriptDefinesFunctionsAndDebug();
    void documentScriptErrorGoesToTheDocumentsTable();
    void formulasGiveTheLinesOfTypedAmounts();
    void seriesJournalKeepsTheLinesFormulasRead();
    void formulaMessagesReachTheMessageList();
    void stoppedDocumentScriptIsNotReported();
    void emptyBaseFormulaTakesTheRateOfTheHistory();
    void libraryIsAnAddOn();
};

// An empty amount means that the row still makes its journal line, but without a value. The last
// column counts messages on the Budget row; results that are merely unusable give none, while
// errors and thrown values give one.
void BudgetFormulasTest::amounts_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("messages");
    QTest::newRow("quantity times price") << ""
                                          << "3"
                                          << "12.50"
                                          << "37.50" << 0;
    // -3 * 12.50 = -37.50 loses its sign here, whereas a formula with a negative result is refused
    // in this kind of book.
    QTest::newRow("negative product made positive") << ""
                                                    << "-3"
                                                    << "12.50"
                                                    << "37.50" << 0;
    QTest::newRow("quantity without price") << ""
                                            << "3"
                                            << ""
                                            << "" << 0;
    QTest::newRow("rounded with the file") << "1234.567"
                                           << ""
                                           << ""
                                           << "1234.57" << 0;
    // Zero counts as no amount, so the cell is empty and not 0.00. The test of the exchange rates
    // relies on this.
    QTest::newRow("zero") << "0"
                          << ""
                          << ""
                          << "" << 0;
    // Text is accepted when it reads as a number. Other text gives an empty amount in silence, as
    // the next case shows.
    QTest::newRow("numeric text") << "'12.5'"
                                  << ""
                                  << ""
                                  << "12.50" << 0;
    QTest::newRow("other text") << "'abc'"
                                << ""
                                << ""
                                << "" << 0;
    // A comment or a bare definition has no value, which is not an error.
    QTest::newRow("line comment") << "// 5"
                                  << ""
                                  << ""
                                  << "" << 0;
    QTest::newRow("block comment") << "/* 5 */"
                                   << ""
                                   << ""
                                   << "" << 0;
    QTest::newRow("definition") << "function f() { return 5; }"
                                << ""
                                << ""
                                << "" << 0;
    // True is not taken as 1.
    QTest::newRow("boolean") << "true"
                             << ""
                             << ""
                             << "" << 0;
    QTest::newRow("object") << "({ a: 1 })"
                            << ""
                            << ""
                            << "" << 0;
    // In JavaScript a division by zero gives Infinity and throws nothing, so there is no message.
    QTest::newRow("not finite") << "1/0"
                                << ""
                                << ""
                                << "" << 0;
    // Beyond the digits an amount holds the result converts to no amount.
    QTest::newRow("huge") << "1e300"
                          << ""
                          << ""
                          << "" << 0;
    QTest::newRow("large") << "1e20"
                           << ""
                           << ""
                           << "100000000000000000000.00" << 0;
    QTest::newRow("large text") << "'1234567890123456.5'"
                                << ""
                                << ""
                                << "1234567890123456.50" << 0;
    // The same 5 as a plain result would be an amount; thrown, it is an error with a message and a
    // mark.
    QTest::newRow("thrown number") << "throw 5"
                                   << ""
                                   << ""
                                   << "" << 1;
    QTest::newRow("runtime error") << "missing(1)"
                                   << ""
                                   << ""
                                   << "" << 1;
    // The parts are 0 + 7: debit keeps only a positive value, and credit gives a negative one
    // without its sign.
    QTest::newRow("library function") << "debit(-5) + credit(-7)"
                                      << ""
                                      << ""
                                      << "7.00" << 0;
    // The formula wins over the product, which would be 3 * 12.50 = 37.50.
    QTest::newRow("formula over quantity") << "8"
                                           << "3"
                                           << "12.50"
                                           << "8.00" << 0;
    // Formulas see the whole script API; on the thread they run on it shows
    // no window, and its messages are not the Budget row's.
    QTest::newRow("root functions") << "Kivara.compareVersion('1.10', '1.2') * 4"
                                    << ""
                                    << ""
                                    << "4.00" << 0;
    // The two branches give different amounts, so 6.00 shows that the object was there and not
    // just that the formula ran.
    QTest::newRow("application") << "typeof Kivara.application == 'object' ? 6 : 1"
                                 << ""
                                 << ""
                                 << "6.00" << 0;
    QTest::newRow("xml") << "Kivara.Xml.parse('<a>9</a>').firstChildElement().text"
                         << ""
                         << ""
                         << "9.00" << 0;
    // The value of a script is that of its last statement, here 3; the calls before it must
    // neither stop the script nor leave a message on the row.
    QTest::newRow("messages and windows")
        << "Kivara.application.addMessage('m'); Kivara.application.progressBar.start(2);"
           " Kivara.Report.preview(Kivara.Report.newReport('t'), Kivara.Report.newStyleSheet());"
           " Kivara.Ui.showInformation('t', 'i'); 3"
        << ""
        << ""
        << "3.00" << 0;
    QTest::newRow("sample of the library")
        << "typeof exec == 'function' && exec().indexOf('2026-01-15 MC: ') == 0 ? 1 : 2"
        << ""
        << ""
        << "1.00" << 0;
}

// Each case has a book of its own with a single Budget row, so row 0 holds all that the formula
// left behind.
void BudgetFormulasTest::amounts()
{
    QFETCH(QString, formula);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, amount);
    QFETCH(int, messages);
    BudgetBooks b;
    QVERIFY(b.valido());
    b.budget(expense("20260105", { { 1066, formula }, { 1035, quantity }, { 1037, price } }));
    const auto j = b.journal(BudgetBooks::budgetParam());
    // The line is compared as date, space and amount. With no amount the space stays at the end,
    // which tells a line without a value from a missing line.
    QCOMPARE(BudgetBooks::budgetOf(*j, QStringLiteral("4000")),
        QStringList { QStringLiteral("20260105 ") + amount });
    QCOMPARE(b.messaggiDi(b.motore->tabBudget, 0).size(), messages);
    QCOMPARE(errorType(b.motore->tabBudget, 0), messages ? 2 : 0);
}

// Monthly from 5 January to 5 March gives three occurrences. The formula is evaluated for each,
// and each refusal has its own message, unlike a script error, which is reported once for the row.
void BudgetFormulasTest::negativeRefusedForEveryOccurrence()
{
    BudgetBooks b;
    QVERIFY(b.valido());
    b.budget(expense("20260105", { { 1066, "-5" }, { 1061, "M" }, { 1060, "20260305" } }));
    const auto j = b.journal(BudgetBooks::budgetParam());
    QCOMPARE(BudgetBooks::budgetOf(*j, QStringLiteral("4000")),
        (QStringList { "20260105 ", "20260205 ", "20260305 " }));
    const QStringList messages = texts(b.messaggiDi(b.motore->tabBudget, 0));
    QCOMPARE(messages.size(), 3);
    for (const QString& m : messages)
        QVERIFY2(m.startsWith(QLatin1String("Negative result ")), qPrintable(m));
    // A set drops equal texts, so a size of 3 proves that the three messages differ.
    QCOMPARE(QSet<QString>(messages.begin(), messages.end()).size(), 3);
    QCOMPARE(errorType(b.motore->tabBudget, 0), 2);
}

void BudgetFormulasTest::thrownValueNamesItself()
{
    BudgetBooks b;
    QVERIFY(b.valido());
    b.budget(expense("20260105", { { 1066, "throw 'no budget'" } }));
    const auto j = b.journal(BudgetBooks::budgetParam());
    const QStringList messages = texts(b.messaggiDi(b.motore->tabBudget, 0));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(QLatin1String("no budget line ")),
        qPrintable(messages.first()));
    // A percent sign left in the text would be a place marker that was never filled.
    QVERIFY(!messages.first().contains(QLatin1Char('%')));
}

// The first row repeats monthly without an end date and makes 12 lines in 2026; with the single
// line of the second row that is 13. The broken formula fails for all 12, but only one message is
// expected, and the second row stays unmarked.
void BudgetFormulasTest::scriptErrorReportedOncePerRow()
{
    BudgetBooks b;
    QVERIFY(b.valido());
    b.budget(expense("20260105", { { 1066, "2 +* 3" }, { 1061, "M" } }));
    b.budget(expense("20260106", { { 1066, "4" } }));
    const auto j = b.journal(BudgetBooks::budgetParam());
    const QStringList messages = texts(b.messaggiDi(b.motore->tabBudget, 0));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QLatin1String("SyntaxError"))
            && messages.first().endsWith(QLatin1String(" line 1")),
        qPrintable(messages.first()));
    QCOMPARE(errorType(b.motore->tabBudget, 0), 2);
    QCOMPARE(errorType(b.motore->tabBudget, 1), 0);
    QCOMPARE(BudgetBooks::budgetOf(*j, QStringLiteral("4000")).size(), 13);
}

void BudgetFormulasTest::endlessFormulaStopsWithoutRunningQueuedEvents()
{
    BudgetBooks b;
    QVERIFY(b.valido());
    b.budget(expense("20260105", { { 1066, "while (true) {}" } }));
    b.budget(expense("20260106", { { 1066, "6 * 7" } }));
    // An edit queued before the build must wait for its end.
    bool edited = false;
    QMetaObject::invokeMethod(
        qApp,
        [&]() {
            QString description = QStringLiteral("edited");
            b.motore->tabBudget->CampoDatiSet(1, 1012, description);
            edited = true;
        },
        Qt::QueuedConnection);
    // Stopped in the recalculation's budget build and in the journal's.
    for (int i = 0; i < 2; ++i)
        QTest::ignoreMessage(QtWarningMsg, "Script stopped: it ran longer than its time limit");
    // Both warnings announced above have to come during this call, since QtTest fails a test whose
    // ignored message never arrives. If waiting for the formula ran the event loop, the queued
    // edit would get in here and change the table in the middle of the build.
    const auto j = b.journal(BudgetBooks::budgetParam());
    QVERIFY(!edited);
    QCOMPARE(BudgetBooks::budgetOf(*j, QStringLiteral("4000")),
        (QStringList { "20260105 ", "20260106 42.00" }));
    // The stopped formula gives no amount, no message and no error mark.
    QVERIFY(b.messaggiDi(b.motore->tabBudget, 0).isEmpty());
    QCOMPARE(errorType(b.motore->tabBudget, 0), 0);
    // Delivers the edit while the variables it refers to still exist; this also proves that it was
    // only held back and not lost.
    QCoreApplication::processEvents();
    QVERIFY(edited);
}

// A year of daily repetitions of an endless formula took 2 s each, about
// twelve minutes a build; once stopped, the row's formula is not run again
// in the build and no repetition gets an amount or a message.
void BudgetFormulasTest::endlessFormulaOfADailyRowStopsOnce()
{
    BudgetBooks b;
    QVERIFY(b.valido());
    b.budget(expense("20260101", { { 1066, "while (true) {}" }, { 1061, "D" } }));
    b.budget(expense("20260106", { { 1066, "6 * 7" } }));
    QSharedPointer<JournalTransactions> j;
    {
        // The block ends the counter right after the build, which puts the earlier message handler
        // back before the remaining checks.
        const BudgetStopCounter stops;
        j = b.journal(BudgetBooks::budgetParam());
        // One stop in the recalculation's build, one in the journal's.
        QCOMPARE(stops.count(), 2);
    }
    const QStringList lines = BudgetBooks::budgetOf(*j, QStringLiteral("4000"));
    // 365 daily lines from 1 January to 31 December 2026, plus the one of the second row.
    QCOMPARE(lines.size(), 366);
    QVERIFY(lines.contains(QStringLiteral("20260106 42.00")));
    // Only a line with an amount contains a decimal point, so the 365 lines of the endless formula
    // are all empty.
    QCOMPARE(lines.filter(QStringLiteral(".")).size(), 1);
    QVERIFY(b.messaggiDi(b.motore->tabBudget, 0).isEmpty());
    QCOMPARE(errorType(b.motore->tabBudget, 0), 0);
    QCOMPARE(errorType(b.motore->tabBudget, 1), 0);
}

// Endless formulas on many rows each took their own 2 s: the build's
// formulas now share one total, and those left when it is used up are not
// run, with one message for all of them; the one its own limit stopped
// has none.
void BudgetFormulasTest::formulasOfABuildShareOneTimeLimit()
{
    // 1000 ms is less than the 2 s a single formula may take, so the first endless row already
    // uses up the total.
    const BudgetTotalLimit limit(1000);
    BudgetBooks b;
    QVERIFY(b.valido());
    b.budget(expense("20260105", { { 1066, "while (true) {}" } }));
    b.budget(expense("20260106", { { 1066, "for (;;) {}" } }));
    b.budget(expense("20260107", { { 1066, "while (1) { var x; }" } }));
    b.budget(expense("20260108", { { 1066, "6 * 7" } }));
    QSharedPointer<JournalTransactions> j;
    {
        const BudgetStopCounter stops;
        j = b.journal(BudgetBooks::budgetParam());
        // One stop in each of the two builds, as with the daily row: the second and third endless
        // formulas are never started.
        QCOMPARE(stops.count(), 2);
    }
    // Even 6 * 7 in the last row gives no amount, because by then no time is left to run it.
    QCOMPARE(BudgetBooks::budgetOf(*j, QStringLiteral("4000")),
        (QStringList { "20260105 ", "20260106 ", "20260107 ", "20260108 " }));
    QVERIFY(b.messaggiDi(b.motore->tabBudget, 0).isEmpty());
    // The first row left out carries the message for the whole build; the ones after it get only
    // the error mark. The stopped row before it has neither. The limit of 1000 ms appears in the
    // text as 1 second.
    QCOMPARE(texts(b.messaggiDi(b.motore->tabBudget, 1)),
        QStringList { "The budget formulas were stopped: together they ran longer than their "
                      "time limit of 1 seconds" });
    for (int row : { 2, 3 })
        QVERIFY(b.messaggiDi(b.motore->tabBudget, row).isEmpty());
    QCOMPARE(errorType(b.motore->tabBudget, 0), 0);
    for (int row = 1; row < 4; ++row)
        QCOMPARE(errorType(b.motore->tabBudget, row), 2);
}

// An export builds the journal more than once (recalculation, journal,
// accounts by period): the time limit holds for the whole export, and a
// formula it stopped is not run again by a later build.
void BudgetFormulasTest::formulasOfAnExportShareOneTimeLimit()
{
    const BudgetTotalLimit limit(300);
    BudgetBooks b;
    QVERIFY(b.valido());
    // The day is padded to two digits, so the dates run from 20260101 to 20260112.
    for (int day = 1; day <= 12; ++day)
        b.budget(expense(QStringLiteral("202601%1").arg(day, 2, 10, QLatin1Char('0')),
            { { 1066, "while (true) {}" } }));
    // Recalculating before the counters are set up keeps the stops of this build out of the counts
    // below.
    b.motore->RicalcolaTutto();
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("book.jcsv"));
    CmdExecute_param p;
    p.ExtractParameters_FromRunArg(
        { QStringLiteral("-cmd=export"), QStringLiteral("-cmd_p2=jcsv"), "-cmd_p1=" + out });
    {
        const BudgetStopCounter stops;
        QVERIFY(b.motore->ArchiviaParam(p));
        // A limit that began again with each build of the export would stop a formula more than
        // once here.
        QCOMPARE(stops.count(), 1);
    }
    // Stopped formulas leave amounts empty but must not keep the file from being written.
    QVERIFY(QFileInfo(out).size() > 0);
    // Each command is a run of its own: the next export has its time again.
    {
        const BudgetStopCounter stops;
        QVERIFY(b.motore->ArchiviaParam(p));
        QCOMPARE(stops.count(), 1);
    }
}

// The rows are deliberately not added in date order, because formulas see the journal by date. The
// total of February asked for on 5 March is 100 + 50 = 150, although the row of 25 February is
// added after the formula.
void BudgetFormulasTest::budgetBalanceOfThePreviousMonth()
{
    BudgetBooks b;
    QVERIFY(b.valido());
    b.budget(expense("20260115", { { 1352, "999" } }));
    b.budget(expense("20260210", { { 1352, "100" } }));
    b.budget(expense("20260305", { { 1066, "budgetTotal('4000', 'MP')" } }));
    b.budget(expense("20260225", { { 1352, "50" } }));
    // The balance counts the months before as its opening.
    b.budget(expense("20260306", { { 1066, "budgetBalance('4000', 'MP')" } }));
    // Sees the March rows before it, not itself or a later row.
    b.budget(expense("20260310", { { 1066, "budgetTotal('4000', 'MC')" } }));
    b.budget(expense("20260320", { { 1352, "1" } }));
    b.budget(expense("20260311", { { 1066, "budgetDebit('4000', '2026-01-01', '2026-01-31')" } }));
    // Account 1000 is the other side of every row, so its February total is -150, which credit
    // turns into 150.
    b.budget(expense("20260312", { { 1066, "credit(budgetTotal('1000', 'MP'))" } }));
    const auto j = b.journal(BudgetBooks::budgetParam());
    // On 6 March the balance is 999 + 150 = 1149. On 10 March the total of the month so far is 150
    // + 1149 = 1299, made of the results of two earlier formulas and without the 1 of 20 March.
    QCOMPARE(BudgetBooks::budgetOf(*j, QStringLiteral("4000")),
        (QStringList { "20260115 999.00", "20260210 100.00", "20260225 50.00", "20260305 150.00",
            "20260306 1149.00", "20260310 1299.00", "20260311 999.00", "20260312 150.00",
            "20260320 1.00" }));
    QVERIFY(b.messaggi.GetListaMessaggi().isEmpty());
}

// The dates come in both forms, with and without hyphens. The codes seen here join M, Q or Y for
// the length with C for the current period or P for the one before.
void BudgetFormulasTest::periodCodes_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("period");
    QTest::newRow("month") << "20260315"
                           << "MC"
                           << "20260301-20260331";
    // The month before January lies in the previous year.
    QTest::newRow("previous month of January") << "2026-01-15"
                                               << "MP"
                                               << "20251201-20251231";
    QTest::newRow("quarter") << "20260515"
                             << "QC"
                             << "20260401-20260630";
    QTest::newRow("quarter before the first") << "20260215"
                                              << "QP"
                                              << "20251001-20251231";
    QTest::newRow("year") << "20260215"
                          << "YC"
                          << "20260101-20261231";
    // 29 February doesn't exist in 2023, so going back a year must not depend on finding the same
    // day.
    QTest::newRow("year before") << "20240229"
                                 << "YP"
                                 << "20230101-20231231";
    // An unknown code or an empty date gives a value that counts as false, which the formula turns
    // into none.
    QTest::newRow("unknown code") << "20260215"
                                  << "XX"
                                  << "none";
    QTest::newRow("no date") << ""
                             << "MC"
                             << "none";
}

void BudgetFormulasTest::periodCodes()
{
    QFETCH(QString, date);
    QFETCH(QString, code);
    QFETCH(QString, period);
    BudgetBooks b;
    QVERIFY(b.valido());
    // The period comes back as text, which the debug message shows.
    const QString formula = QStringLiteral(
        "DEBUG = true; var p = budgetGetPeriod('%1', '%2'); var f = function (d) { return "
        "String(d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate()); }; "
        "p ? f(p.startDate) + '-' + f(p.endDate) : 'none'")
                                .arg(date, code);
    // The result is text and no number, so the row gets no amount from it; DEBUG = true is what
    // makes it visible. The formula adds 1 to getMonth, which counts from 0: 1 March 2026 becomes
    // 20260000 + 300 + 1 = 20260301.
    b.budget(expense("20260105", { { 1066, formula } }));
    b.journal(BudgetBooks::budgetParam());
    const QStringList messages = texts(b.messaggiDi(b.motore->tabBudget, 0));
    QCOMPARE(messages.size(), 1);
    // The date in the message is that of the Budget row, not the one passed to the function.
    QVERIFY2(messages.first().startsWith(
                 QStringLiteral("DEBUG: Date: 20260105 : Result %1 : Script ").arg(period)),
        qPrintable(messages.first()));
}

// In a book of income and expenses the -5 keeps its sign and leaves no message, while the
// double-entry book refuses the same formula.
void BudgetFormulasTest::incomeExpenseAcceptsNegativeResults()
{
    BudgetBooks b(BudgetBooks::conBudget(JournalBooks::opzioniEntrateUscite()));
    QVERIFY(b.valido());
    QVERIFY(b.motore->tabBudget);
    b.conto({ { 1011, "Bank" } });
    b.categoria({ { 1011, "Rent" } });
    b.budget({ { 1010, "20260105" }, { 1066, "-5" }, { 1357, "Bank" }, { 1350, "Rent" },
        { 1351, "99" } });
    const auto j = b.journal(BudgetBooks::budgetParam());
    QCOMPARE(BudgetBooks::budgetOf(*j, QStringLiteral("Bank")),
        QStringList { QStringLiteral("20260105 -5.00") });
    QVERIFY(b.messaggiDi(b.motore->tabBudget, 0).isEmpty());
}

void BudgetFormulasTest::includesReadOnlyTheDocumentsAttachments()
{
    BudgetBooks b;
    QVERIFY(b.valido());
    // The text starts with a byte order mark, which loading has to drop. The space after it also
    // ends the hexadecimal escape in the source; digits directly behind it would be read as part
    // of the character.
    attach(*b.cartella, QStringLiteral("lib.js"), QStringLiteral("\xFEFF 40 + 2"));
    b.budget(expense("20260105", { { 1066, "include \"documents:lib.js\"" } }));
    // An include that names a file of the system is answered like a missing attachment, and its
    // content is not read. The three rows also cover the three ways to write the name: double
    // quotes, single quotes and none.
    b.budget(expense("20260106", { { 1066, "include '/etc/passwd'" } }));
    b.budget(expense("20260107", { { 1066, "include documents:missing.js" } }));
    const auto j = b.journal(BudgetBooks::budgetParam());
    QCOMPARE(BudgetBooks::budgetOf(*j, QStringLiteral("4000")),
        (QStringList { "20260105 42.00", "20260106 ", "20260107 " }));
    QCOMPARE(texts(b.messaggiDi(b.motore->tabBudget, 1)),
        QStringList { QStringLiteral("File to be included not found: /etc/passwd") });
    QCOMPARE(texts(b.messaggiDi(b.motore->tabBudget, 2)),
        QStringList { QStringLiteral("File to be included not found: documents:missing.js") });
    QString text;
    // An attachment with this name exists, but without the documents: prefix it must not be found.
    QVERIFY(!JsScripts::JsTools::LoadJsFile(b.cartella.get(), QStringLiteral("lib.js"), text));
    QVERIFY(
        JsScripts::JsTools::LoadJsFile(b.cartella.get(), QStringLiteral("documents:lib.js"), text));
    QCOMPARE(text, QStringLiteral(" 40 + 2"));
}

// The attachment named _budget.js runs ahead of the formulas, which share what it defines: its
// function and also its DEBUG setting, so a formula that doesn't ask for debugging itself still
// reports its result.
void BudgetFormulasTest::documentScriptDefinesFunctionsAndDebug()
{
    BudgetBooks b;
    QVERIFY(b.valido());
    attach(*b.cartella, QStringLiteral("_budget.js"),
        QStringLiteral("function twice(x) { return 2 * x; }\nDEBUG = true;"));
    // Read before the build and compared after it, to show that the debug messages leave the
    // display setting as it was.
    const bool display = b.messaggi.IsMsgDisplay();
    b.budget(expense("20260105", { { 1066, "twice(21)" } }));
    const auto j = b.journal(BudgetBooks::budgetParam());
    QCOMPARE(BudgetBooks::budgetOf(*j, QStringLiteral("4000")),
        QStringList { QStringLiteral("20260105 42.00") });
    QCOMPARE(texts(b.messaggiDi(b.motore->tabBudget, 0)),
        QStringList { QStringLiteral("DEBUG: Date: 20260105 : Result 42 : Script twice(21)") });
    QCOMPARE(b.messaggi.IsMsgDisplay(), display);
}

void BudgetFormulasTest::documentScriptErrorGoesToTheDocumentsTable()
{
    BudgetBooks b;
    QVERIFY(b.valido());
    // Another attachment comes first so that the message has to find the right row and can't
    // simply land on row 0.
    attach(*b.cartella, QStringLiteral("other.js"), QStringLiteral("1"));
    attach(*b.cartella, QStringLiteral("_budget.js"),
        QStringLiteral("function ok() { return 3; }\n)"));
    // This formula uses nothing of the broken script, and it must still give its amount.
    b.budget(expense("20260105", { { 1066, "7" } }));
    const auto j = b.journal(BudgetBooks::budgetParam());
    QCOMPARE(BudgetBooks::budgetOf(*j, QStringLiteral("4000")),
        QStringList { QStringLiteral("20260105 7.00") });
    KDTabDati* documents = b.cartella->GetTabDati(60);
    // The budget script was attached last, so its row is the last one.
    const int row = documents->GetNrRighe() - 1;
    const QStringList messages = texts(b.messaggiDi(documents, row));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().endsWith(QLatin1String("File:\"documents:_budget.js\" Line: 2")),
        qPrintable(messages.first()));
}

// Fills two books with the same random rows, one with typed amounts and one with the same amounts
// as formulas, and expects equal journals line by line. The fixed seed makes the values repeat
// from run to run, so a failure can be reproduced.
void BudgetFormulasTest::formulasGiveTheLinesOfTypedAmounts()
{
    QRandomGenerator random(107);
    BudgetBooks typed;
    BudgetBooks formulas;
    QVERIFY(typed.valido() && formulas.valido());
    const char* repeats[] = { "", "M", "2W", "3M", "ME" };
    for (int i = 0; i < 40; ++i) {
        // Days stop at 28, which keeps the date valid in every month.
        const QString date = QDate(2026, 1 + random.bounded(12), 1 + random.bounded(28))
                                 .toString(QStringLiteral("yyyyMMdd"));
        // Amounts run from 0.01 to 9999.99, never zero or negative, since a formula with such a
        // result would give no amount and the books would differ.
        const QString amount = QString::number(random.bounded(1, 1000000) / 100.0, 'f', 2);
        const QString repeat = QLatin1String(repeats[random.bounded(5)]);
        const LibroContabile::Riga common { { 1010, date }, { 1061, repeat },
            { 1350, random.bounded(2) ? "4000" : "3000" }, { 1351, "1000" },
            { 1012, QStringLiteral("row %1").arg(i) } };
        LibroContabile::Riga withAmount = common;
        withAmount.append({ 1352, amount });
        LibroContabile::Riga withFormula = common;
        withFormula.append({ 1066, QStringLiteral("'%1'").arg(amount) });
        typed.budget(withAmount);
        formulas.budget(withFormula);
    }
    const auto a = typed.journal(BudgetBooks::budgetParam());
    const auto f = formulas.journal(BudgetBooks::budgetParam());
    QCOMPARE(f->lines.count(), a->lines.count());
    // Keeps the comparison from passing on journals that are nearly empty.
    QVERIFY(a->lines.count() > 80);
    for (int i = 0; i < a->lines.count(); ++i) {
        TipoRiga left = *a->lines.at(i);
        TipoRiga right = *f->lines.at(i);
        // The formula cell is the one difference allowed between the two lines; it is cleared on a
        // copy, so the journal stays as it is.
        right.CampoDatiVuota(1066);
        QVERIFY2(left.contDati.ContentIsSame(right.contDati), qPrintable(QString::number(i)));
    }
}

// Formulas read the journal's lines as rows while they are made; a journal
// of the series' columns still ends with series lines, the same texts.
void BudgetFormulasTest::seriesJournalKeepsTheLinesFormulasRead()
{
    BudgetBooks b;
    QVERIFY(b.valido());
    b.budget({ { 1010, "20260115" }, { 1350, "4000" }, { 1351, "1000" }, { 1066, "'120.50'" } });
    // Repeats monthly, so the account 3000 has enough lines for the check of more than five below.
    b.budget({ { 1010, "20260201" }, { 1061, "M" }, { 1350, "3000" }, { 1351, "1000" },
        { 1066, "40 + 2" } });
    b.mov(expense(QStringLiteral("20260110"), { { 1352, "7.25" } }));
    const JournalTransactionsParam whole = BudgetBooks::budgetParam();
    JournalTransactionsParam serie = whole;
    serie.soloCampiSerie = true;
    const auto w = b.journal(whole);
    const auto s = b.journal(serie);
    QVERIFY(!w->IsInterrupted() && !s->IsInterrupted());
    QVERIFY(BudgetBooks::budgetOf(*w, QStringLiteral("3000")).size() > 5);
    // The journal reduced to the series' columns keeps no rows in the end. Its lines are reached
    // only through LineCount and LineText, and their number must equal that of the full journal.
    QCOMPARE(s->lines.count(), 0);
    QCOMPARE(s->LineCount(), w->lines.count());
    for (int i = 0; i < w->lines.count(); ++i)
        for (const int ncd : { JT::JDate, JT::JOriginType, JT::JOperationType, JT::JOriginFile,
                 JT::JAccount, JT::JAmount, JT::JAmountAccountCurrency })
            QCOMPARE(s->LineText(i, ncd), w->lines.at(i)->CampoDatiGetString(ncd));
}

// The formula runs on a thread of its own; what it adds to the message list
// arrives there once its evaluation has ended, once per evaluation.
void BudgetFormulasTest::formulaMessagesReachTheMessageList()
{
    BudgetBooks b;
    QVERIFY(b.valido());
    b.budget(expense("20260105",
        { { 1066,
            "Kivara.application.addMessage('from the formula'); "
            "Kivara.document.addMessage('for the document'); 5" } }));
    const auto j = b.journal(BudgetBooks::budgetParam());
    QCOMPARE(BudgetBooks::budgetOf(*j, QStringLiteral("4000")),
        QStringList { QStringLiteral("20260105 5.00") });
    // The whole list holds both messages, while the list asked for the document is checked for the
    // one sent through Kivara.document. Neither belongs to the Budget row, which stays without
    // messages.
    const QStringList all = texts(b.messaggi.GetListaMessaggi());
    QCOMPARE(all.count(QStringLiteral("from the formula")), 1);
    QCOMPARE(all.count(QStringLiteral("for the document")), 1);
    QCOMPARE(texts(b.messaggi.GetListaMessaggi(b.cartella.get()))
                 .count(QStringLiteral("for the document")),
        1);
    QVERIFY(b.messaggiDi(b.motore->tabBudget, 0).isEmpty());
}

// A budget script the time limit stops has left its definitions half made:
// the formulas still run on what it did, and nothing is said.
void BudgetFormulasTest::stoppedDocumentScriptIsNotReported()
{
    BudgetBooks b;
    QVERIFY(b.valido());
    // The script is stopped between the two assignments, so rate is still 2: the formula gives 2 *
    // 10 = 20.00, where 30.00 would mean that the last line had run.
    attach(*b.cartella, QStringLiteral("_budget.js"),
        QStringLiteral("var rate = 2;\nwhile (true) {}\nrate = 3;"));
    b.budget(expense("20260105", { { 1066, "rate * 10" } }));
    QSharedPointer<JournalTransactions> j;
    {
        // The count is not checked here; the counter only keeps the expected warning out of the
        // test's output.
        const BudgetStopCounter stops;
        j = b.journal(BudgetBooks::budgetParam());
    }
    QCOMPARE(BudgetBooks::budgetOf(*j, QStringLiteral("4000")),
        QStringList { QStringLiteral("20260105 20.00") });
    KDTabDati* documents = b.cartella->GetTabDati(60);
    QVERIFY(documents);
    // A syntax error in this script would be reported on this row, but a stop by the time limit is
    // not.
    QVERIFY(b.messaggiDi(documents, documents->GetNrRighe() - 1).isEmpty());
    QVERIFY(b.messaggi.GetListaMessaggi().isEmpty());
}

// In several currencies a base formula is an edit of the base amount even
// when it gives none: the typed rate goes with the amount, and the rate of
// the history converts the currency amount.
void BudgetFormulasTest::emptyBaseFormulaTakesTheRateOfTheHistory()
{
    BudgetBooks b(BudgetBooks::conBudget(JournalBooks::opzioniMultidivisa()));
    QVERIFY(b.valido());
    QVERIFY(b.motore->datiBaseConta.ConMultidivisa);
    QVERIFY(b.motore->tabBudget && b.motore->tabCambi);
    b.motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    // The table is emptied first, so the rate entered next is the only one the history can offer.
    b.svuota(b.motore->tabCambi);
    b.aggiungi(
        b.motore->tabCambi, { { 1010, "USD" }, { 1018, "CHF" }, { 1014, "1.4" }, { 1013, "1" } });
    int expenses = -1;
    QVERIFY(b.motore->tabConti->GetNrRiga(1011, QStringLiteral("4000"), expenses));
    QString currency = QStringLiteral("USD");
    // The account gets the currency of the rows before any of them is added.
    QVERIFY(b.motore->tabConti->CampoDatiSet(expenses, 1050, currency));
    const LibroContabile::Riga usd { { 1350, "4000" }, { 1351, "1000" }, { 1370, "USD" },
        { 1371, "100" } };
    LibroContabile::Riga typed = usd;
    typed.append({ { 1010, "20260105" }, { 1372, "1.5" } });
    LibroContabile::Riga history = usd;
    history.append({ 1010, "20260106" });
    LibroContabile::Riga formula = usd;
    formula.append({ { 1010, "20260107" }, { 1372, "1.5" }, { 1066, "0" } });
    b.budget(typed);
    b.budget(history);
    b.budget(formula);
    const auto j = b.journal(BudgetBooks::budgetParam());
    const QStringList lines = BudgetBooks::budgetOf(*j, QStringLiteral("4000"));
    QCOMPARE(lines.size(), 3);
    // Cuts off the eight digits of the date and the space, leaving just the amount.
    const QString byHistory = lines.at(1).mid(9);
    // The typed rate and the history must give different amounts, or the last comparison couldn't
    // tell which of the two was used.
    QVERIFY2(!byHistory.isEmpty() && byHistory != lines.at(0).mid(9), qPrintable(lines.join('|')));
    QCOMPARE(lines.at(2), QStringLiteral("20260107 ") + byHistory);
}

// The budget library is written as an add-on: its header names it, and its
// sample command is there without being run by the formulas.
void BudgetFormulasTest::libraryIsAnAddOn()
{
    // The path starting with a colon is a Qt resource, so the library is read from the program
    // itself and not from a folder on disk.
    const ScriptFilter library(QStringLiteral(":/kivara/kivapp/contbase/budgetfunctions.js"));
    QCOMPARE(library.GetId(), QStringLiteral("ch.kivara.app.budgetfunctions"));
    QCOMPARE(int(library.GetTask()), int(IFilter::TASK_APP_COMMAND));
}

KIVARA_REGISTER_TEST(BudgetFormulasTest)

#include "tst_budgetformulas.moc"
