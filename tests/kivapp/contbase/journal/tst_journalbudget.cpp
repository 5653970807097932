/*
 * Checks the budget lines that a journal derives from small sets of books. Most tests fill tables
 * with cells given as column number and text, ask for a journal with the budget parameters, and
 * compare the lines of one account, or the rows left in budgetLines, with dates and amounts worked
 * out by hand. Two tests call single steps of the builder on rows made by hand, and the last two
 * recalculate the books and read the cells written back to the budget and account tables. Each
 * test sets up its own books, so none depends on what another left behind.
 */
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/jtransactionscreasinglefile.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "system/cdecimal.h"
#include "tests/kivapp/contbase/journal/budgetbooks.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

using JT = JournalTransactions;

// The XML name is set besides the number because budget and journal columns are paired by name:
// "Variant" is found under 2500 in the journal although the budget table keeps it under 1063.
TipoColonna column(const QString& xmlName, int ncd)
{
    TipoColonna c(xmlName, ncd, TipoDefCampo(TVC_TESTO), 100);
    c.SetNomeCampoXML(xmlName);
    return c;
}

} // namespace

// Budget lines of the journal: the Budget table filtered by variant and
// unfolded by repeat codes, or the yearly account budgets spread by month.
class JournalBudgetTest : public QObject
{
    Q_OBJECT

private slots:
    void repetitions_data();
    void repetitions();
    void equalDatesKeepTheTableOrder();
    void variantSelection_data();
    void variantSelection();
    void columnsJoinTheJournalUnderFreeNumbers();
    void budgetRowsArePostedAsBudgetLines();
    void endlessRepetitionStopsWithAMessage();
    void yearlyBudgetSpreadsOverTheMonths();
    void yearlyBudgetWithoutEndIsOneLine();
    void incomeExpenseSpreadsTheCategories();
    void randomYearlyBudgetsAddUpExactly();
    void recalculationWritesTheBudgetFigures();
    void groupRowsGetTheirMembersBudget();
};

// In the expected dates the number after the slash counts the repetitions, 0 being the row as
// entered. The dates are separated by single spaces, since the test splits the text there.
void JournalBudgetTest::repetitions_data()
{
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("dateEnd");
    QTest::addColumn<QString>("dates");
    QTest::newRow("the 31st kept where the month has it")
        << "20260430"
        << "20260131"
        << "M"
        << ""
        << "20260131/0 20260228/1 20260331/2 20260430/3";
    // Each date is counted from the first one, not from the one before: February has to shorten
    // the 31st to the 29th, yet March is back on the 31st. Stepping from the shortened date would
    // give 20240329.
    QTest::newRow("leap February") << "20240331"
                                   << "20240131"
                                   << "M"
                                   << ""
                                   << "20240131/0 20240229/1 20240331/2";
    // The entered date stays as it is even though it is no month end, and the first repetition is
    // the end of the following month. 20260131 is therefore not among the dates.
    QTest::newRow("month ends") << "20260430"
                                << "20260115"
                                << "ME"
                                << ""
                                << "20260115/0 20260228/1 20260331/2 20260430/3";
    // Steps of 14 days cross the month end without adjustment: the 29th of January leads to the
    // 12th of February. The next date, the 26th, lies after the end on the 15th.
    QTest::newRow("two weeks") << "20260215"
                               << "20260101"
                               << "2W"
                               << ""
                               << "20260101/0 20260115/1 20260129/2 20260212/3";
    // The number before the unit multiplies it, so 3M steps by three months. A fifth date would be
    // 20270115, past the end of the period.
    QTest::newRow("quarters") << "20261231"
                              << "20260115"
                              << "3M"
                              << ""
                              << "20260115/0 20260415/1 20260715/2 20261015/3";
    QTest::newRow("code trimmed and upper-cased") << "20261231"
                                                  << "20260115"
                                                  << " 3m "
                                                  << ""
                                                  << "20260115/0 20260415/1 20260715/2 20261015/3";
    // A code that cannot be read does not lose the row: it stays once, under its own date and with
    // number 0.
    QTest::newRow("unknown unit") << "20261231"
                                  << "20260115"
                                  << "2X"
                                  << ""
                                  << "20260115/0";
    // The earlier of the row's end and the period's end decides. With an end on the 15th of March
    // the row of the 10th still fits, and the 10th of April does not.
    QTest::newRow("own end first") << "20261231"
                                   << "20260110"
                                   << "M"
                                   << "20260315"
                                   << "20260110/0 20260210/1 20260310/2";
    // The counterpart of the case before: a row's end in 2027 does not carry the repetitions past
    // the period, which stops on the 31st of March.
    QTest::newRow("own end after the period") << "20260331"
                                              << "20260110"
                                              << "M"
                                              << "20270101"
                                              << "20260110/0 20260210/1 20260310/2";
    // The end limits repetitions, not the row itself. A row dated after the period is kept once by
    // the unfolding, and whether it counts as a budget amount is settled elsewhere.
    QTest::newRow("dated after the period") << "20261231"
                                            << "20270105"
                                            << "M"
                                            << ""
                                            << "20270105/0";
    // Without a date there is nothing to step from, so the row comes through once with an empty
    // date, written as "/0".
    QTest::newRow("no date") << "20261231"
                             << ""
                             << "M"
                             << ""
                             << "/0";
}

void JournalBudgetTest::repetitions()
{
    QFETCH(QString, end);
    QFETCH(QString, date);
    QFETCH(QString, repeat);
    QFETCH(QString, dateEnd);
    QFETCH(QString, dates);
    // The books start on the first of January of the year in which they end, so an end of 20240331
    // gives a period from 20240101.
    BudgetBooks b(BudgetBooks::conBudget(), end.left(4) + QStringLiteral("0101"), end);
    QVERIFY(b.valido());
    b.budget({ { 1010, date }, { 1061, repeat }, { 1060, dateEnd }, { 1350, "4000" },
        { 1351, "1000" }, { 1352, "10" } });
    const auto j = b.journal(BudgetBooks::budgetParam());
    QStringList expected;
    // The data rows leave out the last part of each entry because it is 0 for each row unfolded
    // here; it is added to match the form that unfolded returns.
    for (const QString& d : dates.split(QLatin1Char(' ')))
        expected << d + QStringLiteral("/0");
    QCOMPARE(BudgetBooks::unfolded(*j), expected);
    // Unfolded rows carry no end of their own.
    for (const auto& r : j->budgetLines.listaRighe)
        QVERIFY(r->CampoDatiGetString(1060).isEmpty());
}

void JournalBudgetTest::equalDatesKeepTheTableOrder()
{
    BudgetBooks b;
    QVERIFY(b.valido());
    // Eleven rows are needed for the order to tell anything: their numbers run from 0 to 10, and a
    // comparison of numbers as text would put 10 before 2.
    for (int i = 0; i < 11; ++i)
        b.budget({ { 1010, "20260301" }, { 1350, "4000" }, { 1351, "1000" }, { 1352, "1" } });
    // Entered last but dated earliest, this row must come first. That shows the rows are sorted by
    // date, and the table order decides just among equal dates.
    b.budget({ { 1010, "20260201" }, { 1350, "4000" }, { 1351, "1000" }, { 1352, "1" } });
    const auto j = b.journal(BudgetBooks::budgetParam());
    QStringList origins;
    for (const auto& r : j->budgetLines.listaRighe)
        origins << r->CampoDatiGetString(JT::JRowOrigin);
    QCOMPARE(origins.join(QLatin1Char(',')), QStringLiteral("11,0,1,2,3,4,5,6,7,8,9,10"));
}

// The selections are applied to four rows: 0 has variant A and note x, 1 has A1 and y, 2 has no
// variant and x, 3 has B and x. The kept column lists the row numbers left.
void JournalBudgetTest::variantSelection_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("kept");
    QTest::newRow("empty") << ""
                           << "0,1,2,3";
    // The bar separates alternatives and {} stands for an empty cell. Row 1 is dropped because A
    // without an asterisk must equal the whole value, and A1 does not.
    QTest::newRow("A or empty") << "Variant=A|{}"
                                << "0,2";
    // Conditions joined by && must hold together: A* alone would keep rows 0 and 1, then the note
    // x drops row 1.
    QTest::newRow("pattern and notes") << "Variant=A*&&Notes=x"
                                       << "0";
    // The blank alternative after the bar is ignored. It does not mean an empty variant, or row 2
    // would be kept as well; that needs {}.
    QTest::newRow("names and values trimmed") << " Variant = B | "
                                              << "3";
    QTest::newRow("values compare case-sensitively") << "Variant=a"
                                                     << "";
    // A condition that cannot be applied, for want of an equals sign or of a known column,
    // restricts nothing and leaves the four rows in. An unmatched value, by contrast, leaves none.
    QTest::newRow("condition without =") << "Variant"
                                         << "0,1,2,3";
    QTest::newRow("unknown column") << "Missing=A"
                                    << "0,1,2,3";
    QTest::newRow("empty conditions skipped") << "&&Variant=B&&"
                                              << "3";
}

void JournalBudgetTest::variantSelection()
{
    QFETCH(QString, selection);
    QFETCH(QString, kept);
    BudgetBooks b;
    QVERIFY(b.valido());
    const QList<QPair<QString, QString>> rows { { "A", "x" }, { "A1", "y" }, { "", "x" },
        { "B", "x" } };
    for (const auto& r : rows)
        b.budget({ { 1010, "20260105" }, { 1063, r.first }, { 1026, r.second }, { 1350, "4000" },
            { 1351, "1000" }, { 1352, "1" } });
    const auto j = b.journal(BudgetBooks::budgetParam(selection));
    QStringList origins;
    for (const auto& r : j->budgetLines.listaRighe)
        origins << r->CampoDatiGetString(JT::JRowOrigin);
    QCOMPARE(origins.join(QLatin1Char(',')), kept);
}

void JournalBudgetTest::columnsJoinTheJournalUnderFreeNumbers()
{
    BudgetBooks b;
    QVERIFY(b.valido());
    JournalTransactions journal(b.motore);
    JTransactionsCreaSingleFile builder(b.motore, journal, QStringLiteral("C"));
    // "Variant" lives under another number in the journal; the numbers of
    // Date and DateEnd are taken there by columns of other names.
    builder.columns.append(column(QStringLiteral("Variant"), 2500));
    builder.columns.append(column(QStringLiteral("Other"), 1010));
    builder.columns.append(column(QStringLiteral("Another"), 1060));
    TipoRiga row;
    row.CampoDatiSet(1010, QStringLiteral("20260105"));
    row.CampoDatiSet(1060, QStringLiteral("20260505"));
    row.CampoDatiSet(1063, QStringLiteral("B"));
    RigaList rows;
    rows.AddRiga(row, true);
    // Cells whose column has another number in the journal are moved to it, so a later step can
    // read the budget rows with the journal's column numbers.
    builder.BudgetAddColumns(rows);

    const TipoRiga& moved = *rows.at(0);
    // Date cannot keep 1010, which "Other" holds, and gets the first number of the free range,
    // 23000. DateEnd loses 1060 to "Another" in the same way and gets the next, 23001.
    QCOMPARE(moved.CampoDatiGetString(23000), QStringLiteral("20260105"));
    QCOMPARE(moved.CampoDatiGetString(23001), QStringLiteral("20260505"));
    QCOMPARE(moved.CampoDatiGetString(2500), QStringLiteral("B"));
    // A moved value must not stay behind under its old number, where it would be read as the value
    // of the journal column that owns the number.
    QVERIFY(moved.CampoDatiGetString(1010).isEmpty());
    QVERIFY(moved.CampoDatiGetString(1063).isEmpty());
    QCOMPARE(builder.columns.GetColonnaByNcd(23000).GetNomeCampoXML(), QStringLiteral("Date"));
    QCOMPARE(builder.columns.GetColonnaByNcd(23001).GetNomeCampoXML(), QStringLiteral("DateEnd"));
    int ncd = 0;
    // Nothing in the journal holds 1061, so Repeat joins with the number it has in the budget
    // table.
    QVERIFY(builder.columns.NomeCampoXMLGetNcd(QStringLiteral("Repeat"), ncd, true));
    QCOMPARE(ncd, 1061);
}

void JournalBudgetTest::budgetRowsArePostedAsBudgetLines()
{
    BudgetBooks b;
    QVERIFY(b.valido());
    b.budget({ { 1010, "20261015" }, { 1061, "M" }, { 1350, "4000" }, { 1351, "1000" },
        { 1352, "250" } });
    // An ordinary transaction on the same two accounts, with debit and credit swapped. Its 70 must
    // not turn up among the budget amounts compared below.
    b.mov({ { 1010, "20260105" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "70" } });
    const auto j = b.journal(BudgetBooks::budgetParam());
    // From the 15th of October a monthly row reaches November and December before the year ends.
    // The debit account gets the amounts as positive, the credit account the same ones as
    // negative.
    QCOMPARE(BudgetBooks::budgetOf(*j, QStringLiteral("4000")),
        (QStringList { "20261015 250.00", "20261115 250.00", "20261215 250.00" }));
    QCOMPARE(BudgetBooks::budgetOf(*j, QStringLiteral("1000")),
        (QStringList { "20261015 -250.00", "20261115 -250.00", "20261215 -250.00" }));
    // The repetitions exist in the journal alone. The budget table must still have the single row
    // that was entered.
    QCOMPARE(b.motore->tabBudget->GetNrRighe(), 1);

    // Without the budget asked for, no budget line.
    JournalTransactionsParam withoutBudget = BudgetBooks::budgetParam();
    withoutBudget.addBudget = false;
    const auto senza = b.journal(withoutBudget);
    QVERIFY(BudgetBooks::budgetOf(*senza, QStringLiteral("4000")).isEmpty());
}

void JournalBudgetTest::endlessRepetitionStopsWithAMessage()
{
    BudgetBooks b;
    QVERIFY(b.valido());
    JournalTransactions journal(b.motore);
    // Daily rows up to the year 2999 would be more than 350,000, well beyond the limit, so the
    // loop ends by its own count and not by the date.
    journal.param.periodoBudget.SetPeriodo(QStringLiteral("20260101"), QStringLiteral("29991231"));
    JTransactionsCreaSingleFile builder(b.motore, journal, QStringLiteral("C"));
    TipoRiga row;
    row.CampoDatiSet(1010, QStringLiteral("20260101"));
    row.CampoDatiSet(1061, QStringLiteral("D"));
    // A row made by hand has to name its row in the budget table: the message about the stopped
    // repetition is looked up at row 0 below.
    row.CampoDatiSet(JT::JRowOrigin, QStringLiteral("0"));
    RigaList rows;
    rows.AddRiga(row, true);
    builder.BudgetRepetition(rows);
    // The limit counts repetitions: 100,000 of them and the entered row make 100,001, and the last
    // one has the number 100000.
    QCOMPARE(builder.budgetLines.count(), 100001);
    QCOMPARE(builder.budgetLines.listaRighe.back()->CampoDatiGetString(JT::JRepeatNumber),
        QStringLiteral("100000"));
    QCOMPARE(b.messaggiDi(b.motore->tabBudget, 0).size(), 1);
}

void JournalBudgetTest::yearlyBudgetSpreadsOverTheMonths()
{
    BudgetBooks b(LibroContabile::opzioniDoppiaIva());
    QVERIFY(b.valido());
    // The yearly budget of the accounts is the source only for books without a budget table, which
    // these options must give.
    QVERIFY(!b.motore->tabBudget);
    b.svuota(b.motore->tabConti);
    // Class 1 is a balance-sheet account. Its 500 is not spread, as a yearly amount is taken for
    // accounts of income and cost.
    b.conto({ { 1011, "1000" }, { 1013, "1" }, { 1035, "500" } });
    b.conto({ { 1011, "4000" }, { 1013, "3" }, { 1035, "1200" } });
    // 1000 over twelve months is 83.33, which adds up to 999.96. The 0.04 left over goes to the
    // first month, making it 83.37.
    b.conto({ { 1011, "4100" }, { 1013, "3" }, { 1035, "1000.00" } });
    b.conto({ { 1011, "4200" }, { 1035, "120" } });
    b.conto({ { 1011, ".P1" }, { 1035, "240" } });
    // Text that is no number gives no lines at all, instead of twelve lines of zero.
    b.conto({ { 1011, "4300" }, { 1013, "3" }, { 1035, "not a number" } });
    const auto j = b.journal(BudgetBooks::budgetParam());
    QVERIFY(BudgetBooks::budgetOf(*j, QStringLiteral("1000")).isEmpty());
    QStringList hundred;
    QStringList spread { "20260101 83.37" };
    for (int m = 1; m <= 12; ++m) {
        const QString date = QStringLiteral("2026%1").arg(m, 2, 10, QLatin1Char('0'));
        hundred << date + QStringLiteral("01 100.00");
        if (m > 1)
            spread << date + QStringLiteral("01 83.33");
    }
    QCOMPARE(BudgetBooks::budgetOf(*j, QStringLiteral("4000")), hundred);
    QCOMPARE(BudgetBooks::budgetOf(*j, QStringLiteral("4100")), spread);
    // An account without class is no balance-sheet account.
    QCOMPARE(BudgetBooks::budgetOf(*j, QStringLiteral("4200")).size(), 12);
    QVERIFY(BudgetBooks::budgetOf(*j, QStringLiteral("4300")).isEmpty());
    // Cost centres count only with their own lines.
    QVERIFY(BudgetBooks::budgetOf(*j, QStringLiteral(".P1")).isEmpty());
    JournalTransactionsParam separate = BudgetBooks::budgetParam();
    separate.addSeparateLineForCostCenters = true;
    const auto withCentres = b.journal(separate);
    QCOMPARE(BudgetBooks::budgetOf(*withCentres, QStringLiteral(".P1")).size(), 12);
    for (const auto& r : withCentres->lines.listaRighe) {
        // The leading full stop marks the account as a cost centre of the first kind, and its
        // lines have to carry that type and the fixed description.
        if (r->CampoDatiGetString(JT::JAccount) == QLatin1String(".P1")) {
            QCOMPARE(r->CampoDatiGetInt(JT::JAccountType), int(JT::ACCOUNTTYPE_CC1));
            QCOMPARE(r->CampoDatiGetString(JT::JDescription), QStringLiteral("Budget amount"));
        }
    }
}

void JournalBudgetTest::yearlyBudgetWithoutEndIsOneLine()
{
    // The empty end date leaves the number of months unknown, so nothing can be divided. The whole
    // amount stands on the start date, as typed and without added decimals.
    BudgetBooks b(LibroContabile::opzioniDoppiaIva(), QStringLiteral("20260101"), QString());
    QVERIFY(b.valido());
    b.svuota(b.motore->tabConti);
    b.conto({ { 1011, "4000" }, { 1013, "3" }, { 1035, "1200" } });
    const auto j = b.journal(BudgetBooks::budgetParam());
    QCOMPARE(BudgetBooks::budgetOf(*j, QStringLiteral("4000")),
        QStringList { QStringLiteral("20260101 1200") });
}

void JournalBudgetTest::incomeExpenseSpreadsTheCategories()
{
    // The period is one quarter, so the -300 of the category is divided by three months and not by
    // twelve. The sign is kept.
    BudgetBooks b(JournalBooks::opzioniEntrateUscite(), QStringLiteral("20260101"),
        QStringLiteral("20260331"));
    QVERIFY(b.valido());
    QVERIFY(b.motore->tabCategorie);
    // In these books the categories are the side that is budgeted. The 900 of the bank account
    // must give no line.
    b.conto({ { 1011, "Bank" }, { 1035, "900" } });
    b.categoria({ { 1011, "Rent" }, { 1035, "-300" } });
    const auto j = b.journal(BudgetBooks::budgetParam());
    QVERIFY(BudgetBooks::budgetOf(*j, QStringLiteral("Bank")).isEmpty());
    QCOMPARE(BudgetBooks::budgetOf(*j, QStringLiteral("Rent")),
        (QStringList { "20260101 -100.00", "20260201 -100.00", "20260301 -100.00" }));
}

void JournalBudgetTest::randomYearlyBudgetsAddUpExactly()
{
    // The fixed seed gives the same books in each run, so a failure can be repeated.
    QRandomGenerator random(20260101);
    for (int round = 0; round < 25; ++round) {
        // A start on the first of a month and an end on the last day of one make the period whole
        // months, from 1 to 24, as the month count below assumes.
        const QDate start(2020 + random.bounded(10), 1 + random.bounded(12), 1);
        const QDate end = start.addMonths(1 + random.bounded(24)).addDays(-1);
        BudgetBooks b(LibroContabile::opzioniDoppiaIva(),
            start.toString(QStringLiteral("yyyyMMdd")), end.toString(QStringLiteral("yyyyMMdd")));
        QVERIFY(b.valido());
        b.svuota(b.motore->tabConti);
        QStringList budgets;
        for (int a = 0; a < 4; ++a) {
            // Whole cents avoid amounts with more than two decimals. Every second account is
            // negative, so the leftover cents are tested with both signs.
            const qint64 cents = qint64(random.bounded(2000000000)) * (a % 2 ? -1 : 1);
            budgets << QString::number(double(cents) / 100, 'f', 2);
            b.conto({ { 1011, QStringLiteral("40%1").arg(a) }, { 1013, "3" },
                { 1035, budgets.last() } });
        }
        const auto j = b.journal(BudgetBooks::budgetParam());
        // From November 2020 to February 2021 this is 12 + 2 - 11 + 1 = 4 months.
        const int months = (end.year() - start.year()) * 12 + end.month() - start.month() + 1;
        for (int a = 0; a < 4; ++a) {
            const QStringList lines = BudgetBooks::budgetOf(*j, QStringLiteral("40%1").arg(a));
            QCOMPARE(lines.size(), months);
            CDecimal sum;
            for (const QString& line : lines)
                sum += CDecimal(line.section(QLatin1Char(' '), 1));
            // The months must add up to the yearly amount to the cent. Rounding each month on its
            // own, with the rest left out, would fail here.
            QCOMPARE(sum.GetAsQString(CArrotonda(2, 3), true), budgets.at(a));
        }
    }
}

void JournalBudgetTest::recalculationWritesTheBudgetFigures()
{
    BudgetBooks b;
    QVERIFY(b.valido());
    // The amount comes from the 250 in column 1066 and is written to 1352. The months October to
    // December then make the total of 750.00 in 1064.
    b.budget({ { 1010, "20261015" }, { 1061, "M" }, { 1350, "4000" }, { 1351, "1000" },
        { 1066, "'250'" } });
    // Without an amount of its own, the row gets 3 times 10 from its two factors. It does not
    // repeat, so amount and total are both 30.00.
    b.budget({ { 1010, "20260601" }, { 1350, "4000" }, { 1351, "1000" }, { 1035, "3" },
        { 1037, "10" } });
    b.budget({ { 1010, "20270601" }, { 1350, "4000" }, { 1351, "1000" }, { 1352, "5" } });
    b.motore->RicalcolaTutto();
    KDTabDati* budget = b.motore->tabBudget;
    QCOMPARE(b.cella(budget, 0, 1352), QStringLiteral("250.00"));
    QCOMPARE(b.cella(budget, 0, 1064), QStringLiteral("750.00"));
    QCOMPARE(b.cella(budget, 1, 1352), QStringLiteral("30.00"));
    QCOMPARE(b.cella(budget, 1, 1064), QStringLiteral("30.00"));
    // Outside the accounting period: its amount, no total.
    QCOMPARE(b.cella(budget, 2, 1352), QStringLiteral("5.00"));
    QCOMPARE(b.cella(budget, 2, 1064), QString());
    // Row 2 collects the debits, 750.00 and 30.00, and row 0 the same sum as credits. The 5.00 of
    // 2027 is in neither.
    QCOMPARE(b.cella(b.motore->tabConti, 2, 1035), QStringLiteral("780.00"));
    QCOMPARE(b.cella(b.motore->tabConti, 0, 1035), QStringLiteral("-780.00"));
    QCOMPARE(b.cella(b.motore->tabConti, 1, 1035), QString());
}

// The accounts' Budget column is the budget series of the period, so group
// rows carry the totals of their members, also after a change of the budget
// alone.
void JournalBudgetTest::groupRowsGetTheirMembersBudget()
{
    BudgetBooks b;
    QVERIFY(b.valido());
    KDTabDati* conti = b.motore->tabConti;
    b.svuota(conti);
    // Column 1014 names the group a row adds to, and 1010 is the group a row totals. Accounts 1000
    // and 1010 add to group 10, account 4000 to group 40, and both groups to group 1.
    b.conto({ { 1011, "1000" }, { 1013, "1" }, { 1014, "10" } });
    b.conto({ { 1011, "1010" }, { 1013, "1" }, { 1014, "10" } });
    b.conto({ { 1010, "10" }, { 1014, "1" } });
    b.conto({ { 1011, "4000" }, { 1013, "3" }, { 1014, "40" } });
    b.conto({ { 1010, "40" }, { 1014, "1" } });
    b.conto({ { 1010, "1" } });
    b.budget({ { 1010, "20260301" }, { 1350, "4000" }, { 1351, "1000" }, { 1352, "120" } });
    b.budget({ { 1010, "20260401" }, { 1350, "4000" }, { 1351, "1010" }, { 1352, "30" } });
    b.motore->RicalcolaTutto();
    QCOMPARE(b.cella(conti, 0, 1035), QStringLiteral("-120.00"));
    QCOMPARE(b.cella(conti, 1, 1035), QStringLiteral("-30.00"));
    QCOMPARE(b.cella(conti, 2, 1035), QStringLiteral("-150.00"));
    QCOMPARE(b.cella(conti, 3, 1035), QStringLiteral("150.00"));
    QCOMPARE(b.cella(conti, 4, 1035), QStringLiteral("150.00"));
    // Group 1 receives -150.00 and 150.00, and a total of zero is shown as an empty cell.
    QCOMPARE(b.cella(conti, 5, 1035), QString());

    auto* doppia = qobject_cast<ContDoppia*>(b.motore);
    QVERIFY(doppia);
    // The cell is set directly in the row list, so nothing else marks the books as changed. The 30
    // of the second budget row becomes 50.
    b.motore->tabBudget->GetRigheMap(KDTabDati::ListaBase)
        ->CampoDatiSet(1, 1352, QStringLiteral("50"));
    // The flags ask for the budget alone. Group totals must follow all the same: -120.00 and
    // -50.00 give -170.00 in group 10, and group 40 rises to 170.00.
    doppia->datiBaseConta.DeveRicalcolareTotali = false;
    doppia->datiBaseConta.DeveRicalcolareBudget = true;
    doppia->RicalcolaSemplice(true);
    QCOMPARE(b.cella(conti, 1, 1035), QStringLiteral("-50.00"));
    QCOMPARE(b.cella(conti, 2, 1035), QStringLiteral("-170.00"));
    QCOMPARE(b.cella(conti, 4, 1035), QStringLiteral("170.00"));
}

KIVARA_REGISTER_TEST(JournalBudgetTest)

#include "tst_journalbudget.moc"
