/*
 * Checks how JournalBaseSelection turns journal lines into a selection, groups it into total rows,
 * and reads sums, maps and tables from it. Most cases fill a Lines fixture, copy its journal with
 * SetSelection, optionally call SetGrouping, and compare one column at a time with an expected
 * list. SetSelection has to come first, because grouping works on the rows already selected. The
 * lists follow row order, so a comparison covers order as well as content. The last two cases use
 * seeded random data and recompute the totals and balances themselves.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/journalbaseselection.h"
#include "kivapp/contbase/journal/journalcalcgrouping.h"
#include "kivapp/contbase/journal/journalcalcselection.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "system/cdecimal.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"

#include <QRandomGenerator>

#include <QTest>
#include <algorithm>

namespace {

using JT = JournalTransactions;
using Campi = QList<QPair<int, QString>>;
// Invoice dates are put in this column and come back as field 3 of an invoice summary; the period
// cases fill JT::JDate instead.
constexpr int Date = JournalBaseSelection::NcdDate;
// Rows that are empty in this column are grouped under the text _void_1031, which grouping also
// writes into the selected copies.
constexpr int DocInvoice = JournalBaseSelection::NcdDocInvoice;

// A field that was never set reads as empty text, which the expected lists write as "" or
// QString(); Qt compares the two as equal.
QString f(const TipoRiga& r, int ncd)
{
    return r.CampoDatiGetString(ncd);
}

// A journal of hand-made lines over a real double-entry file, whose
// roundings (two decimals, half up) the selection uses.
struct Lines
{
    Lines()
        : journal(QSharedPointer<JT>::create(books.motore))
    {
    }

    // Sets just the fields listed, in list order, so a case can leave a column unset on purpose.
    void line(const Campi& campi)
    {
        TipoRiga r;
        for (const auto& c : campi)
            r.CampoDatiSet(c.first, c.second);
        journal->lines.AddRiga(r, true);
    }

    // A posting with its amount on the debit or credit side by sign.
    void posting(
        const QString& descr, const QString& account, const QString& amount, const Campi& more = {})
    {
        // The side is taken from the text, not from a number, so an empty amount counts as debit
        // and puts an empty text there.
        const bool credit = amount.startsWith(QLatin1Char('-'));
        const QString abs = credit ? amount.mid(1) : amount;
        // The signed columns keep the minus and the side columns lose it: "-30" gives JAmount
        // "-30" and JCreditAmount "30", with no debit field set. Both currencies get the same
        // figures.
        Campi campi { { JT::JDescription, descr }, { JT::JAccount, account },
            { JT::JAccountDescription, QStringLiteral("Cash") }, { JT::JAmount, amount },
            { JT::JAmountAccountCurrency, amount },
            { credit ? JT::JCreditAmount : JT::JDebitAmount, abs },
            { credit ? JT::JCreditAmountAccountCurrency : JT::JDebitAmountAccountCurrency, abs } };
        line(campi + more);
    }

    // Must stay above journal: members are initialised in declaration order, and journal is
    // created from books.motore.
    JournalBooks books;
    QSharedPointer<JT> journal;
};

QStringList column(const RigaList& righe, int ncd)
{
    QStringList out;
    for (const auto& r : righe.listaRighe)
        out << f(*r, ncd);
    return out;
}

// Only total rows carry their own key in JGroup. Data rows leave it empty and hold in JGr the key
// of the group around them.
bool isTotal(const TipoRiga& r)
{
    return !f(r, JT::JGroup).isEmpty();
}

// "description=balance" per row, the total text standing for a total row.
QStringList balances(const RigaList& righe)
{
    QStringList out;
    for (const auto& r : righe.listaRighe)
        out << f(*r, JT::JDescription) + QLatin1Char('=') + f(*r, JT::JBalance);
    return out;
}

// Grouping by account, then invoice, as most cases group.
JournalCalcGrouping byAccountAndInvoice(bool onlyTotals)
{
    // The order of the AddColumn calls sets the levels. Account is level 1 with keys such as
    // _L1_1000; invoice is level 2 and puts its part in front, as in _L2_15_L1_1000.
    JournalCalcGrouping g;
    g.AddColumn(JT::JAccount, QString());
    g.AddColumn(DocInvoice, QString());
    g.onlyTotals = onlyTotals;
    return g;
}

} // namespace

using Criteri = QList<QPair<int, QString>>;
// QTest needs the type declared as a metatype to hold it in a data column. The alias also keeps
// the comma of QPair<int, QString> out of the macro argument, where it would split it in two.
Q_DECLARE_METATYPE(Criteri)

// Journal rows picked by criteria and a period, grouped into total rows with
// balances and invoice data, and the sums and maps read from a selection.
class JournalBaseSelectionTest : public QObject
{
    Q_OBJECT

private slots:
    void criteriaPickRows_data();
    void criteriaPickRows();
    void periodAndCarryForward_data();
    void periodAndCarryForward();
    void withoutJournalNothingHappens();
    void groupingMakesOneTotalRowPerGroup();
    void oneRowGroupsShowTheirRoundedAmounts_data();
    void oneRowGroupsShowTheirRoundedAmounts();
    void groupingValuesHoldingMarkersStayApart();
    void invoiceDataFollowTheTextsWhereKeysMeet();
    void totalRowsStandInKeyOrder();
    void runningBalances_data();
    void runningBalances();
    void invoiceSummaryTakesTheEarliestDate();
    void invoiceDataOnTotalRows();
    void sumsSortCopyAndTable();
    void totalsEqualTheSumsOfTheirRows();
    void groupedRowsAgreeWithTheMapsAndTheRunningSums();
};

// The expected lists name the accounts of the six rows built in criteriaPickRows, in the order in
// which the journal holds them.
void JournalBaseSelectionTest::criteriaPickRows_data()
{
    QTest::addColumn<Criteri>("criteria");
    QTest::addColumn<bool>("allValues");
    QTest::addColumn<bool>("allColumns");
    QTest::addColumn<bool>("startsWith");
    QTest::addColumn<QStringList>("accounts");

    const int acc = JT::JAccount;
    const int status = JT::JInvoiceStatus;
    const int days = JT::JInvoiceDaysPastDue;
    // Values of one column are alternatives, while the two columns must both match. Row 1020 has a
    // listed status but 0 days, 2010 has no days, and row 1 has 30 days but the status
    // paidInvoice, so 10, 100 and 110 remain.
    QTest::newRow("open statuses past due")
        << Criteri { { status, "" }, { status, "carryForward" }, { status, "exchangeRate" },
               { status, "openBalance" }, { days, "1" } }
        << false << true << false << QStringList { "10", "100", "110" };
    QTest::newRow("empty criteria select all")
        << Criteri {} << false << true << false
        << QStringList { "10", "100", "1020", "2010", "1", "110" };
    // With columns ORed a row needs at least one matching column, and without criteria there is
    // none.
    QTest::newRow("empty criteria with columns ORed select none")
        << Criteri {} << false << false << false << QStringList {};
    // 10, 100 and 1020 begin with "10"; 110 and 2010 contain it further on and stay out.
    QTest::newRow("starts with 10") << Criteri { { acc, "10" } } << false << true << true
                                    << QStringList { "10", "100", "1020" };
    // This column takes its criterion as a lower limit, not as an equal value: 5, 1, 30 and 12
    // pass, while 0 and the empty value do not.
    QTest::newRow("days past due at least") << Criteri { { days, "1" } } << false << true << false
                                            << QStringList { "10", "100", "1", "110" };
    // Starts-with replaces the lower limit by a text prefix, so 1 and 12 pass while 5 and 30, both
    // larger than 1, drop out.
    QTest::newRow("days past due by prefix with starts with")
        << Criteri { { days, "1" } } << false << true << true << QStringList { "100", "110" };
    // "OpenBalance" matches no row, and its failure does not spoil the second value, which finds
    // 2010 and 110.
    QTest::newRow("equal value, case-sensitive")
        << Criteri { { status, "OpenBalance" }, { status, "openBalance" } } << false << true
        << false << QStringList { "2010", "110" };
    // One field cannot equal "10" and "100" at once, so asking for all values of the column leaves
    // nothing.
    QTest::newRow("all values of a column")
        << Criteri { { acc, "10" }, { acc, "100" } } << true << true << false << QStringList {};
    // A repeated value is no contradiction: row 10 equals both entries and stays, once.
    QTest::newRow("same value twice") << Criteri { { acc, "10" }, { acc, "10" } } << true << true
                                      << false << QStringList { "10" };
    // Row 1 comes in by its account and row 1020 by its status. The result keeps journal order,
    // not the order of the criteria, so 1020 stands first.
    QTest::newRow("columns ORed") << Criteri { { acc, "1" }, { status, "exchangeRate" } } << false
                                  << false << false << QStringList { "1020", "1" };
    // No row sets column 9999, so it reads as empty in all six and equals the empty criterion.
    QTest::newRow("unknown column reads empty")
        << Criteri { { 9999, "" } } << false << true << false
        << QStringList { "10", "100", "1020", "2010", "1", "110" };
    QTest::newRow("unknown column with a value")
        << Criteri { { 9999, "x" } } << false << true << false << QStringList {};
    // Grouping keys start with this text, but in a criterion it is an ordinary value that no
    // account has.
    QTest::newRow("level marker as value")
        << Criteri { { acc, "_L1_" } } << false << true << false << QStringList {};
    // A prefix longer than the field it is held against cannot match, even for accounts made of
    // the same digit.
    QTest::newRow("long text as value") << Criteri { { acc, QString(5000, QLatin1Char('1')) } }
                                        << false << true << true << QStringList {};
}

void JournalBaseSelectionTest::criteriaPickRows()
{
    QFETCH(Criteri, criteria);
    QFETCH(bool, allValues);
    QFETCH(bool, allColumns);
    QFETCH(bool, startsWith);
    QFETCH(QStringList, accounts);

    Lines l;
    QVERIFY(l.books.valido());
    // Each entry is account, invoice status and days past due. The accounts are not sorted, so the
    // expected lists also show that the selection keeps the journal's order.
    const QStringList rows[] = { { "10", "", "5" }, { "100", "carryForward", "1" },
        { "1020", "exchangeRate", "0" }, { "2010", "openBalance", "" },
        { "1", "paidInvoice", "30" }, { "110", "openBalance", "12" } };
    for (const QStringList& r : rows)
        l.line({ { JT::JAccount, r[0] }, { JT::JInvoiceStatus, r[1] },
            { JT::JInvoiceDaysPastDue, r[2] } });

    JournalCalcSelection sel;
    sel.matchAllValues = allValues;
    sel.matchAllColumns = allColumns;
    sel.matchStartsWith = startsWith;
    for (const auto& c : criteria)
        sel.AddCriteria(c.first, c.second);
    JournalBaseSelection s(l.journal);
    s.SetSelection(sel, true);
    QCOMPARE(column(s.selection, JT::JAccount), accounts);

    // Copies with numbers of their own: the journal's lines stay as they are.
    if (s.selection.count() > 0) {
        s.selection.CampoDatiSet(0, JT::JAccount, QStringLiteral("changed"));
        QVERIFY(!column(l.journal->lines, JT::JAccount).contains(QStringLiteral("changed")));
    }
    // A second run without clearing appends.
    s.SetSelection(sel, false);
    // The first run left accounts.size() rows and the second adds as many again. Cases that select
    // nothing stay at 0.
    QCOMPARE(s.selection.count(), 2 * accounts.size());
}

// Each entry of rows is a date and an amount parted by a slash. The position of the entry becomes
// the row's description, which is what selected lists.
void JournalBaseSelectionTest::periodAndCarryForward_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("withPeriod");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("carryForward");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("carried");

    // For a period starting on 20260101, rows 0 and 1 lie before it and row 2 within it. Row 3
    // lies after the end of 2026.
    const QStringList anno { "20251231/100", "20251215/-30", "20260105/7", "20270101/9" };
    // Rows 0 and 1 merge into one row, 100 - 30 = 70.00. Row 3 is later than the end and is left
    // out, not carried.
    QTest::newRow("earlier rows carried forward")
        << anno << true << "20261231" << true << QStringList { "CarryForward", "2" } << "70.00";
    // The earlier rows vanish without a trace in the amounts, and only row 2 is left.
    QTest::newRow("earlier rows dropped without carry forward")
        << anno << true << "20261231" << false << QStringList { "2" } << "";
    // Row 3 of 2027 now belongs to the period as well, since nothing bounds it at the far side.
    QTest::newRow("open end") << anno << true << "" << false << QStringList { "2", "3" } << "";
    // Carry forward is switched on here but has no effect, because without a period no row counts
    // as earlier.
    QTest::newRow("no period selects every date")
        << anno << false << "" << true << QStringList { "0", "1", "2", "3" } << "";
    // 100 - 100 is zero, and a zero sum adds no row at all rather than one with an empty amount.
    QTest::newRow("cancelling amounts give no carry-forward row")
        << QStringList { "20251231/100", "20251201/-100", "20260105/7" } << true << "20261231"
        << true << QStringList { "2" } << "";
    // An empty date counts as earlier than the start, so the amount of 5 is carried with the other
    // earlier rows would-be and not lost.
    QTest::newRow("undated row is carried")
        << QStringList { "/5", "20260105/7" } << true << "20261231" << true
        << QStringList { "CarryForward", "1" } << "5.00";
    // The same undated row is treated like other earlier rows when nothing is carried: it is
    // dropped.
    QTest::newRow("undated row lies outside a period")
        << QStringList { "/5", "20260105/7" } << true << "20261231" << false << QStringList { "1" }
        << "";
}

void JournalBaseSelectionTest::periodAndCarryForward()
{
    QFETCH(QStringList, rows);
    QFETCH(bool, withPeriod);
    QFETCH(QString, end);
    QFETCH(bool, carryForward);
    QFETCH(QStringList, selected);
    QFETCH(QString, carried);

    Lines l;
    QVERIFY(l.books.valido());
    for (int i = 0; i < rows.size(); ++i) {
        // "/5" splits into an empty date and "5", which gives the undated row. The minus of
        // "20251215/-30" stays with the amount.
        const QStringList parti = rows.at(i).split(QLatin1Char('/'));
        l.posting(QString::number(i), QStringLiteral("1000"), parti.at(1),
            { { JT::JDate, parti.at(0) } });
    }
    JournalCalcSelection sel;
    sel.carryForward = carryForward;
    if (withPeriod)
        sel.period.SetPeriodo(QStringLiteral("20260101"), end);
    // Written after SetPeriodo, so that withPeriod has the last word on whether the period counts.
    sel.period.periodoSpecificato = withPeriod;
    JournalBaseSelection s(l.journal);
    s.SetSelection(sel, true);
    QCOMPARE(column(s.selection, JT::JDescription), selected);
    // Where nothing is carried, row 0 is an ordinary row, and the amount comparisons below would
    // not apply to it.
    if (carried.isEmpty())
        return;
    // The carry-forward row stands in front of the rows of the period.
    const TipoRiga& riporto = *s.selection.at(0);
    QCOMPARE(f(riporto, JT::JAmount), carried);
    QCOMPARE(f(riporto, JT::JAmountAccountCurrency), carried);
    // The net sum goes to one side: 100 and -30 give a debit of 70.00, not a debit of 100 beside a
    // credit of 30.
    QCOMPARE(f(riporto, JT::JDebitAmount), carried);
    // The added row needs a number of its own, different from that of the row after it. Both cases
    // with a carried amount select two rows, so index 1 exists.
    QVERIFY(riporto.nrUnico != s.selection.at(1)->nrUnico);
}

void JournalBaseSelectionTest::withoutJournalNothingHappens()
{
    Lines l;
    QVERIFY(l.books.valido());
    l.posting(QStringLiteral("a"), QStringLiteral("1000"), QStringLiteral("5"),
        { { DocInvoice, "1" }, { Date, "20260101" } });
    // Braces are needed here: with parentheses around QSharedPointer<JT>() the line would declare
    // a function named s.
    JournalBaseSelection s { QSharedPointer<JT>() };
    JournalCalcSelection sel;
    s.SetSelection(sel, true);
    // Passing the lines explicitly does not help. Without a journal in the selection they are not
    // taken over either.
    s.SetSelection(l.journal->lines, sel, true);
    QCOMPARE(s.selection.count(), 0);

    // Rows put in by hand are left alone by everything that needs the journal.
    s.selection = l.journal->lines;
    // The row holds an amount of 5, so the empty result comes from the lack of a journal and not
    // from a lack of rows.
    QCOMPARE(s.GetSelectionSum(JT::JAmount, true), QString());
    // A preset text tells an output that was left alone from one that was overwritten with an
    // empty text.
    QString amount = QStringLiteral("untouched");
    QString currency = QStringLiteral("untouched");
    s.GetSelectionAmountsSum(amount, currency);
    QCOMPARE(amount, QStringLiteral("untouched"));
    QVERIFY(s.GetMapInvoiceId(QString()).empty());
    QVERIFY(!s.CreateDataUnitFromSelection());
    // No total row is added and the row is not removed, so the count stays at one.
    s.SetGrouping_Totals_CalculateBalance({}, true, true);
    QCOMPARE(s.selection.count(), 1);
}

// r1 and r2 share invoice 15 and r3 has none, which gives two level-2 groups inside one account
// group.
void JournalBaseSelectionTest::groupingMakesOneTotalRowPerGroup()
{
    Lines l;
    QVERIFY(l.books.valido());
    l.posting(QStringLiteral("r1"), QStringLiteral("1000"), QStringLiteral("100"),
        { { DocInvoice, "15" }, { Date, "20260110" } });
    l.posting(QStringLiteral("r2"), QStringLiteral("1000"), QStringLiteral("-30"),
        { { DocInvoice, "15" }, { Date, "20260105" } });
    l.posting(QStringLiteral("r3"), QStringLiteral("1000"), QStringLiteral("-20"),
        { { Date, "20260107" } });

    JournalBaseSelection s(l.journal);
    s.SetSelection(JournalCalcSelection(), true);
    JournalCalcGrouping g;
    g.AddColumn(JT::JAccount, QString());
    // Column numbers 0 and -1 are dropped by AddColumn with their labels. They use up no level, so
    // the invoice column still becomes level 2.
    g.AddColumn(0, QStringLiteral("ignored"));
    g.AddColumn(-1, QStringLiteral("ignored"));
    g.AddColumn(DocInvoice, QString());
    QCOMPARE(g.columns.size(), 2);
    s.SetGrouping(g);

    // A key is the level marker and the value, followed by the key of the enclosing group. r1 gets
    // _L2_15_L1_1000, and r3 has _void_1031 in place of the missing invoice number.
    const QString k1 = QStringLiteral("_L1_1000");
    const QString k15 = QStringLiteral("_L2_15") + k1;
    const QString kVoid = QStringLiteral("_L2__void_1031") + k1;
    // Tree order: each total row after the rows of its group.
    QCOMPARE(column(s.selection, JT::JGroup), QStringList({ "", "", k15, "", kVoid, k1 }));
    // JGr points one step outwards. From r1 the path goes to _L2_15_L1_1000, whose total row
    // points to _L1_1000, whose own JGr is empty and ends the path.
    QCOMPARE(column(s.selection, JT::JGr), QStringList({ k15, k15, k1, kVoid, k1, "" }));
    // The void text is written into the copied r3 as well as its total row. The account total has
    // no single invoice and stays empty.
    QCOMPARE(column(s.selection, DocInvoice),
        QStringList({ "15", "15", "15", "_void_1031", "_void_1031", "" }));
    QCOMPARE(column(s.selection, JT::JAccount),
        QStringList({ "1000", "1000", "1000", "1000", "1000", "1000" }));
    // The empty label leaves two spaces after "Total". The account description follows the value
    // on the account total; on the invoice totals that part is empty, which leaves the trailing
    // space.
    QCOMPARE(column(s.selection, JT::JDescription),
        QStringList({ "r1", "r2", "Total  15 ", "r3", "Total  _void_1031 ", "Total  1000 Cash" }));
    // Data rows keep their text as entered and totals get two decimals. The account total is 100 -
    // 30 - 20 = 50.00, so the invoice totals are not counted a second time.
    QCOMPARE(column(s.selection, JT::JAmount),
        QStringList({ "100", "-30", "70.00", "-20", "-20.00", "50.00" }));
    // Debit and credit are summed apart and not netted: the account has 100.00 here and 30 + 20 =
    // 50.00 in credit. A side without amounts stays empty instead of showing 0.00, as for r3.
    QCOMPARE(column(s.selection, JT::JDebitAmount),
        QStringList({ "100", "", "100.00", "", "", "100.00" }));
    QCOMPARE(column(s.selection, JT::JCreditAmount),
        QStringList({ "", "30", "30.00", "20", "20.00", "50.00" }));
    // The mark is set on total rows of both levels and never on the data rows.
    QCOMPARE(column(s.selection, JournalBaseSelection::NcdHasPostings),
        QStringList({ "", "", "1", "", "1", "1" }));
    // Level styles: level-2 totals differ from the level-1 total.
    QVERIFY(s.selection.at(2)->stileNr != s.selection.at(5)->stileNr);
    QCOMPARE(s.selection.at(2)->stileNr, s.selection.at(4)->stileNr);
    // The journal itself is never changed.
    QCOMPARE(column(l.journal->lines, DocInvoice), QStringList({ "15", "15", "" }));
    QCOMPARE(column(l.journal->lines, JT::JGr), QStringList({ "", "", "" }));

    // A label goes between "Total" and the value.
    JournalBaseSelection labelled(l.journal);
    labelled.SetSelection(JournalCalcSelection(), true);
    JournalCalcGrouping perConto;
    perConto.AddColumn(JT::JAccount, QStringLiteral("Account"));
    // Drops the three data rows, so the one account group leaves a single row to compare.
    perConto.onlyTotals = true;
    labelled.SetGrouping(perConto);
    QCOMPARE(
        column(labelled.selection, JT::JDescription), QStringList({ "Total Account 1000 Cash" }));
}

void JournalBaseSelectionTest::oneRowGroupsShowTheirRoundedAmounts_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("credit");
    QTest::newRow("rounded form") << "7.10"
                                  << "7.10"
                                  << "";
    QTest::newRow("fewer decimals") << "12.5"
                                    << "12.50"
                                    << "";
    // Half up on the decimal text gives 1.01. The nearest binary double lies just below 1.005 and
    // would round to 1.00, so the sums must not pass through floating point.
    QTest::newRow("more decimals") << "1.005"
                                   << "1.01"
                                   << "";
    // The signed total keeps the minus, while the credit total is the bare amount.
    QTest::newRow("whole credit") << "-3"
                                  << "-3.00"
                                  << "3.00";
    // A sum that rounds to zero is written as an empty text, not as 0.00.
    QTest::newRow("rounds to zero") << "0.004"
                                    << ""
                                    << "";
}

// A group of one row shows its amounts and balance as its sums would be
// written, not as the row holds them.
void JournalBaseSelectionTest::oneRowGroupsShowTheirRoundedAmounts()
{
    QFETCH(QString, amount);
    QFETCH(QString, total);
    QFETCH(QString, credit);
    Lines l;
    QVERIFY(l.books.valido());
    l.posting(QStringLiteral("r"), QStringLiteral("1000"), amount, { { DocInvoice, "15" } });
    JournalBaseSelection s(l.journal);
    s.SetSelection(JournalCalcSelection(), true);
    JournalCalcGrouping g = byAccountAndInvoice(true);
    s.SetGrouping(g);
    // One total for the invoice and one for the account. Both hold the same single row, so the
    // loop can expect the same texts from each.
    QCOMPARE(s.selection.count(), 2);
    for (const auto& r : s.selection.listaRighe) {
        QCOMPARE(f(*r, JT::JAmount), total);
        QCOMPARE(f(*r, JT::JAmountAccountCurrency), total);
        QCOMPARE(f(*r, JT::JCreditAmount), credit);
        // Its balance starts from zero.
        QCOMPARE(f(*r, JT::JBalance), total);
    }
}

void JournalBaseSelectionTest::groupingValuesHoldingMarkersStayApart()
{
    Lines l;
    QVERIFY(l.books.valido());
    // The invoice contains the marker of level 1. Cutting the key _L2_X_L1_Y_L1_1000 at its first
    // _L1_ would give invoice X and account Y_L1_1000.
    l.posting(QStringLiteral("r"), QStringLiteral("1000"), QStringLiteral("4"),
        { { DocInvoice, "X_L1_Y" } });
    JournalBaseSelection s(l.journal);
    s.SetSelection(JournalCalcSelection(), true);
    JournalCalcGrouping g = byAccountAndInvoice(true);
    s.SetGrouping(g);
    // The keys keep their form; the values come from the rows, not the keys.
    QCOMPARE(column(s.selection, JT::JGroup), QStringList({ "_L2_X_L1_Y_L1_1000", "_L1_1000" }));
    QCOMPARE(column(s.selection, JT::JAccount), QStringList({ "1000", "1000" }));
    QCOMPARE(column(s.selection, DocInvoice), QStringList({ "X_L1_Y", "" }));

    // A column no row can hold groups every row under its void value; a
    // long value makes a long key and nothing else.
    l.posting(QStringLiteral("long"), QString(3000, QLatin1Char('9')), QStringLiteral("1"));
    JournalBaseSelection t(l.journal);
    t.SetSelection(JournalCalcSelection(), true);
    JournalCalcGrouping strano;
    // Appended to columns directly, so it does not pass through the test that drops 0 and -1 in
    // AddColumn. It becomes level 1 and the account level 2.
    strano.columns.append(qMakePair(40000, QString()));
    strano.AddColumn(JT::JAccount, QString());
    strano.onlyTotals = true;
    t.SetGrouping(strano);
    // Both rows lack column 40000 and so share the outer void group, inside which each account has
    // a group of its own.
    QCOMPARE(column(t.selection, JT::JGroup),
        QStringList({ "_L2_1000_L1__void_40000",
            "_L2_" + QString(3000, QLatin1Char('9')) + "_L1__void_40000", "_L1__void_40000" }));
    QCOMPARE(column(t.selection, JT::JAmount), QStringList({ "4.00", "1.00", "5.00" }));

    // Groups made before the first value holding a marker are found again
    // after it.
    Lines m;
    QVERIFY(m.books.valido());
    // Rows a and c belong to invoice 1, and b with its marker stands between them. If c did not
    // find the group made for a, there would be four total rows instead of three.
    m.posting(
        QStringLiteral("a"), QStringLiteral("1000"), QStringLiteral("4"), { { DocInvoice, "1" } });
    m.posting(QStringLiteral("b"), QStringLiteral("1000"), QStringLiteral("2"),
        { { DocInvoice, "X_L1_Y" } });
    m.posting(
        QStringLiteral("c"), QStringLiteral("1000"), QStringLiteral("1"), { { DocInvoice, "1" } });
    JournalBaseSelection u(m.journal);
    u.SetSelection(JournalCalcSelection(), true);
    u.SetGrouping(byAccountAndInvoice(true));
    QCOMPARE(column(u.selection, JT::JGroup),
        QStringList({ "_L2_1_L1_1000", "_L2_X_L1_Y_L1_1000", "_L1_1000" }));
    // Invoice 1 adds up a and c, 4 + 1 = 5.00. With the 2.00 of b the account comes to 7.00.
    QCOMPARE(column(u.selection, JT::JAmount), QStringList({ "5.00", "2.00", "7.00" }));
}

// Values holding level markers can make two groups' keys alike: the rows
// then share a group, yet a total row's invoice data still come from the
// rows of its own account and invoice texts.
void JournalBaseSelectionTest::invoiceDataFollowTheTextsWhereKeysMeet()
{
    Lines l;
    QVERIFY(l.books.valido());
    // Account 2 with invoice x_L1_1 gives _L2_x_L1_1 and _L1_2. Account 1_L1_2 with invoice x, in
    // the next line, gives _L2_x and _L1_1_L1_2. Joined, both read _L2_x_L1_1_L1_2.
    l.posting(QStringLiteral("r1"), QStringLiteral("2"), QStringLiteral("10"),
        { { DocInvoice, "x_L1_1" }, { Date, "20260105" }, { JT::JInvoiceStatus, "a" } });
    l.posting(QStringLiteral("r2"), QStringLiteral("1_L1_2"), QStringLiteral("20"),
        { { DocInvoice, "x" }, { Date, "20260101" }, { JT::JInvoiceStatus, "b" } });
    JournalBaseSelection s(l.journal);
    s.SetSelection(JournalCalcSelection(), true);
    JournalCalcGrouping g = byAccountAndInvoice(false);
    s.SetGrouping(g);
    // A single total row stands for both lines, which shows that their groups have merged.
    QCOMPARE(column(s.selection, JT::JGroup).count(QStringLiteral("_L2_x_L1_1_L1_2")), 1);

    // This map is keyed by GetInvoiceKey from account and invoice, not by the group key, so the
    // two lines keep separate entries with different dates and statuses.
    const std::map<QString, TipoRiga> fatture = s.GetMapInvoiceId(QString());
    int confrontati = 0;
    for (const auto& r : s.selection.listaRighe) {
        if (!isTotal(*r) || f(*r, DocInvoice).isEmpty())
            continue;
        const auto it = fatture.find(
            JournalBaseSelection::GetInvoiceKey(f(*r, JT::JAccount), f(*r, DocInvoice)));
        QVERIFY(it != fatture.end());
        QCOMPARE(f(*r, Date), f(it->second, 3));
        QCOMPARE(f(*r, JT::JInvoiceStatus), f(it->second, 13));
        ++confrontati;
    }
    // Guards the loop against passing without having compared anything. The account totals have no
    // invoice and are skipped, which leaves the one merged total.
    QCOMPARE(confrontati, 1);
}

void JournalBaseSelectionTest::totalRowsStandInKeyOrder()
{
    // Equal, prefixed and marker-holding values, short and long, so that
    // groups tie on their first characters and differ only further on or
    // in their enclosing group.
    const QStringList conti { "9", "10", "9A", "1", "9_L1_" };
    const QStringList fatture { "7", "7A", "70", "7_L1_9", "1234", "12345", "123", "", "7_" };
    Lines l;
    QVERIFY(l.books.valido());
    // 5 accounts times 9 invoices make 45 pairs. Since 7 and 45 share no factor, k takes each
    // value from 0 to 44 once, starting 0, 7, 14, and no pair is missing or doubled.
    for (int i = 0; i < conti.size() * fatture.size(); ++i) {
        // Rows in a scrambled order, so that no order comes from the input.
        const int k = (i * 7) % (conti.size() * fatture.size());
        // The remainder picks the account and the quotient the invoice: k = 7 gives account 9A at
        // index 2 and invoice 7A at index 1. Changing the number of accounts in only one of the
        // two would repeat pairs.
        l.posting(QStringLiteral("r"), conti.at(k % conti.size()), QStringLiteral("1"),
            { { DocInvoice, fatture.at(k / conti.size()) } });
    }
    JournalBaseSelection s(l.journal);
    s.SetSelection(JournalCalcSelection(), true);
    JournalCalcGrouping g = byAccountAndInvoice(false);
    g.orderByLevels = false;
    s.SetGrouping(g);

    // Without the tree order the total rows follow the data rows, outer
    // level first, each level in the order of its keys' code units.
    QStringList chiavi;
    for (const auto& r : s.selection.listaRighe) {
        if (isTotal(*r))
            chiavi << f(*r, JT::JGroup);
    }
    // 5 account totals and 45 invoice totals make 50. The count also shows that no two of these
    // keys coincide, despite the markers in the values.
    QCOMPARE(chiavi.size(), conti.size() + conti.size() * fatture.size());
    QStringList attese = chiavi;
    // The character at index 2 of a key is its level digit, as in _L1_9, so keys sort by level
    // first and by text within a level. This holds for levels of one digit.
    std::sort(attese.begin(), attese.end(), [](const QString& x, const QString& y) {
        return x.mid(2, 1) != y.mid(2, 1) ? x.mid(2, 1) < y.mid(2, 1) : x < y;
    });
    QCOMPARE(chiavi, attese);
}

void JournalBaseSelectionTest::runningBalances_data()
{
    QTest::addColumn<bool>("orderByLevels");
    QTest::addColumn<bool>("onlyTotals");
    QTest::addColumn<QStringList>("expected");

    // The texts end in "=" because balances() joins description and balance with it; the cases add
    // the amount.
    const QString t1 = QStringLiteral("Total  1000 Cash=");
    const QString t2 = QStringLiteral("Total  2000 Cash=");
    // The total row of account 1000 ends the run, so d starts again from zero and shows 5.00
    // instead of 55.00.
    QTest::newRow("tree order") << true << false
                                << QStringList { "a=100.00", "b=70.00", "c=50.00", t1 + "50.00",
                                       "d=5.00", t2 + "5.00" };
    // All total rows come last here, so nothing restarts the run between c and d: 50 + 5 = 55.00.
    // Each total still shows the balance of its own group.
    QTest::newRow("data rows first run across groups")
        << false << false
        << QStringList { "a=100.00", "b=70.00", "c=50.00", "d=55.00", t1 + "50.00", t2 + "5.00" };
    // Each total starts from zero, so account 2000 shows 5.00 and not 55.00.
    QTest::newRow("only totals") << true << true << QStringList { t1 + "50.00", t2 + "5.00" };
}

void JournalBaseSelectionTest::runningBalances()
{
    QFETCH(bool, orderByLevels);
    QFETCH(bool, onlyTotals);
    QFETCH(QStringList, expected);

    Lines l;
    QVERIFY(l.books.valido());
    l.posting(QStringLiteral("a"), QStringLiteral("1000"), QStringLiteral("100"));
    l.posting(QStringLiteral("b"), QStringLiteral("1000"), QStringLiteral("-30"));
    l.posting(QStringLiteral("c"), QStringLiteral("1000"), QStringLiteral("-20"));
    l.posting(QStringLiteral("d"), QStringLiteral("2000"), QStringLiteral("5"));
    JournalBaseSelection s(l.journal);
    s.SetSelection(JournalCalcSelection(), true);
    JournalCalcGrouping g;
    g.AddColumn(JT::JAccount, QString());
    g.orderByLevels = orderByLevels;
    g.onlyTotals = onlyTotals;
    s.SetGrouping(g);
    QCOMPARE(balances(s.selection), expected);
    // The account-currency balance runs alongside.
    QCOMPARE(column(s.selection, JT::JBalanceAccountCurrency), column(s.selection, JT::JBalance));
}

void JournalBaseSelectionTest::invoiceSummaryTakesTheEarliestDate()
{
    Lines l;
    QVERIFY(l.books.valido());
    const auto invoice = [&](const QString& account, const QString& number, const QString& date,
                             const QString& amount, const QString& status) {
        l.posting(QString(), account, amount,
            { { DocInvoice, number }, { Date, date }, { JT::JInvoiceStatus, status },
                { JT::JAccountCurrency, "CHF" } });
    };
    // The earliest date of this invoice is 20260201, shared by the second and third line, so the
    // summary amount is 40 + 10 = 50.00. The 100 and the 1 belong to later dates and are left out.
    invoice("1000", "7", "20260301", "100", "first");
    invoice("1000", "7", "20260201", "40", "second");
    invoice("1000", "7", "20260201", "10", "third");
    invoice("1000", "7", "20260401", "1", "later");
    // Keys that would run together without a separator.
    invoice("11", "23", "20260101", "1", "");
    // Account 11 with invoice 23 and account 1 with invoice 123 would both read 1123 if simply
    // joined.
    invoice("1", "123", "20260101", "2", "");
    // Rows that take no part: no date, no invoice.
    invoice("1000", "7", "", "1000", "");
    invoice("1000", "", "20250101", "1000", "");

    JournalBaseSelection s(l.journal);
    s.SetSelection(JournalCalcSelection(), true);
    const std::map<QString, TipoRiga> tutte = s.GetMapInvoiceId(QString());
    // Invoice 7 of account 1000 and the two look-alikes. The undated line does not alter invoice
    // 7, and the line without an invoice makes no entry.
    QCOMPARE(int(tutte.size()), 3);
    const TipoRiga& sette = tutte.at(JournalBaseSelection::GetInvoiceKey("1000", "7"));
    QCOMPARE(f(sette, 1), QStringLiteral("7"));
    QCOMPARE(f(sette, 2), QStringLiteral("1000"));
    QCOMPARE(f(sette, 3), QStringLiteral("20260201"));
    QCOMPARE(f(sette, 4), QStringLiteral("50.00"));
    QCOMPARE(f(sette, 5), QStringLiteral("50.00"));
    QCOMPARE(f(sette, 6), QStringLiteral("CHF"));
    // Status follows the first line in journal order, even though that line is dated a month after
    // the date shown in field 3.
    QCOMPARE(f(sette, 13), QStringLiteral("first"));
    // A single line leaves its amount as entered, 1 and not 1.00; the two decimals of the 50.00
    // above appear once amounts are added.
    QCOMPARE(f(tutte.at(JournalBaseSelection::GetInvoiceKey("11", "23")), 5), QStringLiteral("1"));
    QCOMPARE(f(tutte.at(JournalBaseSelection::GetInvoiceKey("1", "123")), 5), QStringLiteral("2"));

    // The filter compares whole accounts: asking for 11 does not bring in account 1.
    const std::map<QString, TipoRiga> undici = s.GetMapInvoiceId(QStringLiteral("11"));
    QCOMPARE(int(undici.size()), 1);
    QCOMPARE(undici.begin()->first, JournalBaseSelection::GetInvoiceKey("11", "23"));
}

void JournalBaseSelectionTest::invoiceDataOnTotalRows()
{
    Lines l;
    QVERIFY(l.books.valido());
    l.posting(QStringLiteral("r1"), QStringLiteral("1000"), QStringLiteral("100"),
        { { DocInvoice, "15" }, { Date, "20260110" }, { JT::JInvoiceStatus, "open" },
            { JT::JInvoiceDueDate, "20260210" } });
    // Dated before r1 but entered after it, with another status and no due date, so each field of
    // the total shows which of the two rows it came from.
    l.posting(QStringLiteral("r2"), QStringLiteral("1000"), QStringLiteral("-30"),
        { { DocInvoice, "15" }, { Date, "20260105" }, { JT::JInvoiceStatus, "paid" } });
    l.posting(QStringLiteral("r3"), QStringLiteral("1000"), QStringLiteral("-20"),
        { { Date, "20260107" }, { JT::JInvoiceStatus, "none" } });

    JournalCalcGrouping g = byAccountAndInvoice(true);
    JournalBaseSelection s(l.journal);
    s.SetSelection(JournalCalcSelection(), true);
    s.SetGrouping(g);
    // Level 2 totals of invoice 15 and of the rows without invoice, then
    // level 1; their invoice data outlive the data rows they come from.
    QCOMPARE(column(s.selection, DocInvoice), QStringList({ "15", "_void_1031", "" }));
    // Invoice 15 takes the earlier date, that of r2. Grouping has put _void_1031 into the copy of
    // r3 as its invoice, so this group has a summary too and shows the date of r3.
    QCOMPARE(column(s.selection, Date), QStringList({ "20260105", "20260107", "" }));
    QCOMPARE(column(s.selection, JT::JInvoiceStatus), QStringList({ "open", "none", "" }));
    // The due date comes from r1, like the status "open", although the date shown is that of r2.
    QCOMPARE(column(s.selection, JT::JInvoiceDueDate), QStringList({ "20260210", "", "" }));
    QCOMPARE(column(s.selection, JT::JAccountDescription), QStringList({ "Cash", "Cash", "Cash" }));

    // A total row with an invoice but no account finds no summary.
    JournalCalcGrouping soloFattura;
    soloFattura.AddColumn(DocInvoice, QString());
    soloFattura.onlyTotals = true;
    JournalBaseSelection t(l.journal);
    t.SetSelection(JournalCalcSelection(), true);
    t.SetGrouping(soloFattura);
    QCOMPARE(column(t.selection, DocInvoice), QStringList({ "15", "_void_1031" }));
    // The rows do have dates, but a summary is looked up by account and invoice together, and
    // these totals carry no account.
    QCOMPARE(column(t.selection, Date), QStringList({ "", "" }));
    QCOMPARE(column(t.selection, JT::JInvoiceStatus), QStringList({ "", "" }));
}

void JournalBaseSelectionTest::sumsSortCopyAndTable()
{
    Lines l;
    QVERIFY(l.books.valido());
    l.books.motore->datiBaseConta.ArrotondaDivisa = CArrotonda(3, CArrotonda::ARROT_HALF_UP);
    l.posting(QStringLiteral("b"), QStringLiteral("2000"), QStringLiteral("1.005"));
    l.posting(QStringLiteral("a"), QStringLiteral("1000"), QStringLiteral("1.005"));
    l.posting(QStringLiteral("c"), QStringLiteral("1000"), QStringLiteral("-2.01"));
    // A line without an amount must pass through the sums without changing them.
    l.posting(QStringLiteral("d"), QStringLiteral("900"), QString());
    JournalBaseSelection s(l.journal);
    s.SetSelection(JournalCalcSelection(), true);

    // 1.005 + 1.005 - 2.01 is exactly zero, and a zero sum is written as an empty text.
    QCOMPARE(s.GetSelectionSum(JT::JAmount, false), QString());
    // The amounts are added as they are and rounded once at the end: 1.005 + 1.005 = 2.010,
    // written 2.01. Rounding on the way would give 2.02.
    QCOMPARE(s.GetSelectionSum(JT::JDebitAmount, true), QStringLiteral("2.01"));
    // A single-currency file's account currency is its base currency: the
    // currency rounding it keeps unused neither cuts nor widens its sums.
    QCOMPARE(s.GetSelectionSum(JT::JDebitAmount, false), QStringLiteral("2.01"));
    l.books.motore->datiBaseConta.ArrotondaDivisa = CArrotonda(0, CArrotonda::ARROT_HALF_UP);
    QCOMPARE(s.GetSelectionSum(JT::JDebitAmount, false), QStringLiteral("2.01"));
    // A multi-currency file's account-currency sums take its currency rounding.
    l.books.motore->datiBaseConta.ConMultidivisa = true;
    l.books.motore->datiBaseConta.ArrotondaDivisa = CArrotonda(3, CArrotonda::ARROT_HALF_UP);
    QCOMPARE(s.GetSelectionSum(JT::JDebitAmount, false), QStringLiteral("2.010"));
    // Back to a single currency before the two amount sums below, both of which expect two
    // decimals.
    l.books.motore->datiBaseConta.ConMultidivisa = false;
    // Balances are filled by grouping, which has not been done on this selection.
    QCOMPARE(s.GetSelectionSum(JT::JBalance, true), QString());
    QString amount;
    QString currency;
    // Rounded after each addition: 1.01 + 1.01 - 2.01.
    s.GetSelectionAmountsSum(amount, currency);
    // Differs by 0.01 from GetSelectionSum, which adds the same amounts unrounded and arrives at
    // zero.
    QCOMPARE(amount, QStringLiteral("0.01"));
    QCOMPARE(currency, QStringLiteral("0.01"));

    // Natural order on the first column, then the second.
    s.SetSort(JT::JAccount, JT::JDescription);
    // Natural order puts 900 before 1000; plain text order would put it last, behind 2000. Rows a
    // and c share account 1000 and are ordered by description.
    QCOMPARE(column(s.selection, JT::JDescription), QStringList({ "d", "a", "c", "b" }));

    RigaList copia = s.GetListSelectionCopy();
    QCOMPARE(column(copia, JT::JDescription), column(s.selection, JT::JDescription));
    // The copy owns its rows: a change there must not reach row 0 of the selection.
    copia.CampoDatiSet(0, JT::JDescription, QStringLiteral("changed"));
    QCOMPARE(f(*s.selection.at(0), JT::JDescription), QStringLiteral("d"));

    const std::map<QString, QString> conti = s.GetMapAccountId();
    // Four rows but three accounts, because a and c share 1000.
    QCOMPARE(int(conti.size()), 3);
    QCOMPARE(conti.at(QStringLiteral("900")), QStringLiteral("Cash"));

    KDTabDati* tabella = s.CreateDataUnitFromSelection();
    QVERIFY(tabella);
    QCOMPARE(tabella->GetId(), int(JT::TABLE_ID));
    QCOMPARE(tabella->GetNrRighe(), 4);
    QString valore;
    // Row numbers count from 0, so 3 is the last row. Finding b there shows that the table follows
    // the sorted selection, not the journal.
    tabella->CampoDatiGet(3, JT::JDescription, valore);
    QCOMPARE(valore, QStringLiteral("b"));
}

// On random selections of a real journal, every total row holds the sums of
// the data rows of its group, and the level-1 totals add up to the sum of
// the ungrouped selection.
void JournalBaseSelectionTest::totalsEqualTheSumsOfTheirRows()
{
    JournalBooks b;
    QVERIFY(b.valido());
    // A fixed seed gives the same postings and selections in each run, so a failure can be
    // repeated.
    QRandomGenerator rng(7);
    const QStringList conti { "1000", "1010", "1020", "2000", "3000" };
    for (const QString& c : conti)
        b.conto({ { 1011, c }, { 1012, "Account " + c }, { 1013, c.startsWith('3') ? "4" : "1" } });
    for (int i = 0; i < 80; ++i) {
        const int d = int(rng.bounded(conti.size()));
        // Adds 1 to 4 to d and wraps at 5, so the two accounts of a posting always differ: d = 4
        // gives 0, 1, 2 or 3.
        const int a = (d + 1 + int(rng.bounded(conti.size() - 1))) % conti.size();
        // About one posting in three has no invoice, so the void groups get rows too. The others
        // share the six numbers 0 to 5.
        const QString fattura = rng.bounded(3) == 0 ? QString() : QString::number(rng.bounded(6));
        // Months run from 01 to 12 and days from 01 to 28, so each date exists in any month: i =
        // 30 gives 20260703.
        b.mov({ { 1010,
                    QStringLiteral("2026%1%2")
                        .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                        .arg(1 + i % 28, 2, 10, QLatin1Char('0')) },
            { 1031, fattura }, { 1350, conti.at(d) }, { 1351, conti.at(a) },
            { 1352, QString::number(rng.bounded(1, 100000)) + ".5" } });
    }
    const auto journal = b.journal(JournalTransactionsParam::GetParamSchedaConto());
    // Each of the 80 postings names two accounts and so gives at least two lines.
    QVERIFY(journal->lines.count() >= 160);

    // Adds without rounding. The amounts posted end in .5, so their sums fit into two decimals and
    // can be compared exactly.
    const auto sumOf = [](const QStringList& importi) {
        CDecimal s;
        for (const QString& i : importi)
            s.ImportoAddiziona(i);
        return s;
    };
    for (int giro = 0; giro < 12; ++giro) {
        JournalCalcSelection sel;
        // Each account is drawn with even odds. A round that draws none has no criteria and
        // therefore takes the lines of every account.
        for (const QString& c : conti)
            if (rng.bounded(2))
                sel.AddCriteria(JT::JAccount, c);
        if (giro % 3 == 0) {
            sel.period.SetPeriodo(QStringLiteral("20260301"), QStringLiteral("20260930"));
            sel.period.periodoSpecificato = true;
        }
        // The same selection without grouping is the reference for the number of data rows and for
        // the overall sum.
        JournalBaseSelection piatta(journal);
        piatta.SetSelection(sel, true);

        for (const bool dueLivelli : { false, true }) {
            JournalCalcGrouping g;
            g.AddColumn(JT::JAccount, QString());
            if (dueLivelli)
                g.AddColumn(DocInvoice, QString());
            // The sums must be the same whether total rows stand inside the tree or after all data
            // rows.
            g.orderByLevels = giro % 2 == 0;
            JournalBaseSelection s(journal);
            s.SetSelection(sel, true);
            s.SetGrouping(g);

            // Maps each group to the group around it. It needs a pass of its own, because a total
            // row stands after the data rows that refer to it.
            QHash<QString, QString> padre;
            for (const auto& r : s.selection.listaRighe)
                if (isTotal(*r))
                    padre.insert(f(*r, JT::JGroup), f(*r, JT::JGr));
            QHash<QString, QStringList> importi;
            QHash<QString, QStringList> dare;
            QHash<QString, QStringList> avere;
            int dati = 0;
            for (const auto& r : s.selection.listaRighe) {
                if (isTotal(*r))
                    continue;
                ++dati;
                // Climbs from the row's own group outwards, so each amount is counted in every
                // group that encloses it. The empty JGr of a level-1 total ends the climb.
                for (QString k = f(*r, JT::JGr); !k.isEmpty(); k = padre.value(k)) {
                    // For an unknown key value() returns an empty text and the climb would stop
                    // without notice, so a group lacking a total row has to fail here.
                    QVERIFY(padre.contains(k));
                    importi[k] << f(*r, JT::JAmount);
                    dare[k] << f(*r, JT::JDebitAmount);
                    avere[k] << f(*r, JT::JCreditAmount);
                }
            }
            // Grouping neither loses nor repeats a data row.
            QCOMPARE(dati, piatta.selection.count());
            for (const auto& r : s.selection.listaRighe) {
                if (!isTotal(*r))
                    continue;
                const QString k = f(*r, JT::JGroup);
                // Compared as numbers, because totals are written with two decimals and data rows
                // keep their own form.
                QCOMPARE(CDecimal(f(*r, JT::JAmount)), sumOf(importi.value(k)));
                QCOMPARE(CDecimal(f(*r, JT::JDebitAmount)), sumOf(dare.value(k)));
                QCOMPARE(CDecimal(f(*r, JT::JCreditAmount)), sumOf(avere.value(k)));
            }

            g.onlyTotals = true;
            JournalBaseSelection totali(journal);
            totali.SetSelection(sel, true);
            totali.SetGrouping(g);
            QStringList livelloUno;
            for (const auto& r : totali.selection.listaRighe) {
                QVERIFY(isTotal(*r));
                // Level-2 totals are parts of the level-1 totals, so adding them as well would
                // count their rows twice.
                if (f(*r, JT::JGr).isEmpty())
                    livelloUno << f(*r, JT::JAmount);
            }
            QCOMPARE(sumOf(livelloUno), CDecimal(piatta.GetSelectionSum(JT::JAmount, true)));
        }
    }
}

// On random hand-made lines (amounts in two currencies, invoices sharing
// dates, accounts with changing descriptions) and random groupings, the
// total rows carry what the account and invoice maps of the grouped rows
// give, and every balance is the running debit-minus-credit sum of the rows
// as they stand, restarted at each total row.
void JournalBaseSelectionTest::groupedRowsAgreeWithTheMapsAndTheRunningSums()
{
    Lines l;
    QVERIFY(l.books.valido());
    QRandomGenerator rng(1218);
    // The empty account gives lines that grouping puts under a void value.
    const QStringList conti { "1000", "1010", "2000", QString() };
    for (int i = 0; i < 120; ++i) {
        const QString conto = conti.at(rng.bounded(conti.size()));
        // The upper bound is exclusive, so amounts run from -500.00 to 499.99. Dividing by 50
        // instead of 100 doubles the amount: 1234 gives 12.34 and, on every third line, 24.68.
        const int centesimi = int(rng.bounded(-50000, 50000));
        const QString importo = QString::number(centesimi / 100.0, 'f', 2);
        // Every third line in another currency: the two amounts differ.
        const QString divisa = i % 3 == 0 ? QString::number(centesimi / 50.0, 'f', 2) : importo;
        const bool avere = centesimi < 0;
        // Works on the text, so the digits of the side columns are exactly those of the signed
        // amount.
        const auto abs = [](const QString& a) { return a.startsWith('-') ? a.mid(1) : a; };
        // Each line has a status of its own, s0 to s119, so a total row that took its status from
        // the wrong line would be noticed.
        Campi campi { { JT::JDescription, "r" + QString::number(i) }, { JT::JAccount, conto },
            { JT::JAccountDescription,
                rng.bounded(4) == 0 ? QString() : "Name " + QString::number(i % 5) },
            { JT::JAmount, importo }, { JT::JAmountAccountCurrency, divisa },
            { avere ? JT::JCreditAmount : JT::JDebitAmount, abs(importo) },
            { avere ? JT::JCreditAmountAccountCurrency : JT::JDebitAmountAccountCurrency,
                abs(divisa) },
            { DocInvoice, rng.bounded(4) == 0 ? QString() : QString::number(rng.bounded(6)) },
            { Date, QStringLiteral("202603%1").arg(1 + rng.bounded(4), 2, 10, QLatin1Char('0')) },
            { JT::JInvoiceStatus, "s" + QString::number(i) },
            { JT::JAccountCurrency, i % 3 == 0 ? QStringLiteral("EUR") : QStringLiteral("CHF") } };
        // Some lines carry no amount at all.
        if (rng.bounded(10) == 0)
            campi.erase(std::remove_if(campi.begin(), campi.end(),
                            [](const QPair<int, QString>& c) {
                                // Relies on the amount columns lying between these two numbers.
                                // Any other column of the line within that range would be removed
                                // too.
                                return c.first >= JT::JAmount
                                    && c.first <= JT::JCreditAmountAccountCurrency;
                            }),
                campi.end());
        l.line(campi);
    }
    // No line sets 9999, so grouping by it puts all rows into one void group.
    const int colonne[] = { JT::JAccount, DocInvoice, Date, JT::JAccountCurrency, 9999 };
    for (int giro = 0; giro < 16; ++giro) {
        JournalCalcGrouping g;
        // One to three levels. The columns are drawn independently, so the same one can be passed
        // for two levels.
        const int livelli = 1 + int(rng.bounded(3));
        for (int i = 0; i < livelli; ++i)
            g.AddColumn(colonne[rng.bounded(int(std::size(colonne)))], QString());
        g.orderByLevels = giro % 2 == 0;
        JournalBaseSelection s(l.journal);
        s.SetSelection(JournalCalcSelection(), true);
        s.SetGrouping(g);

        // Both maps are read after SetGrouping, so they see the void texts written into the rows
        // and their keys agree with those on the total rows.
        const std::map<QString, QString> nomi = s.GetMapAccountId();
        const std::map<QString, TipoRiga> fatture = s.GetMapInvoiceId(QString());
        CDecimal saldo;
        CDecimal saldoDivisa;
        QString testo;
        QString testoDivisa;
        int totali = 0;
        for (const auto& r : s.selection.listaRighe) {
            const bool totale = isTotal(*r);
            if (totale) {
                ++totali;
                const QString conto = f(*r, JT::JAccount);
                // Total rows without an account have no entry to be compared with.
                if (!conto.isEmpty()) {
                    const auto nome = nomi.find(conto);
                    QCOMPARE(f(*r, JT::JAccountDescription),
                        nome == nomi.end() ? QString() : nome->second);
                }
                const QString fattura = f(*r, DocInvoice);
                if (!fattura.isEmpty()) {
                    const auto it
                        = fatture.find(JournalBaseSelection::GetInvoiceKey(conto, fattura));
                    // An invoice without a summary, such as one on a total row lacking an account,
                    // must leave the three fields empty. Fields 3, 6 and 13 hold date, currency
                    // and status.
                    const auto atteso = [&](int campo) {
                        return it == fatture.end() ? QString() : f(it->second, campo);
                    };
                    QCOMPARE(f(*r, Date), atteso(3));
                    QCOMPARE(f(*r, JT::JAccountCurrency), atteso(6));
                    QCOMPARE(f(*r, JT::JInvoiceStatus), atteso(13));
                }
                // Reset before the total row itself is compared, so its balance has to be its own
                // debit minus credit and not a continuation of the rows above it.
                saldo = saldoDivisa = CDecimal();
                testo.clear();
                testoDivisa.clear();
            }
            // A row with neither side filled repeats the balance text of the data row before it.
            // Directly after a total row there is none to repeat, so the text is empty.
            if (f(*r, JT::JDebitAmount).isEmpty() && f(*r, JT::JCreditAmount).isEmpty()) {
                QCOMPARE(f(*r, JT::JBalance), testo);
                QCOMPARE(f(*r, JT::JBalanceAccountCurrency), testoDivisa);
                continue;
            }
            // v is taken by value, so the running sum changes only when the caller assigns the
            // result. Debit is added and credit subtracted with a rounding to two decimals after
            // each.
            const auto passo = [](CDecimal v, const QString& dare, const QString& avere) {
                v.ImportoAddiziona(dare);
                v = v.Arrotonda(CArrotonda(2, CArrotonda::ARROT_HALF_UP));
                v.ImportoSottrai(avere);
                return v.Arrotonda(CArrotonda(2, CArrotonda::ARROT_HALF_UP));
            };
            const CDecimal nuovo = passo(saldo, f(*r, JT::JDebitAmount), f(*r, JT::JCreditAmount));
            const CDecimal nuovoDivisa = passo(saldoDivisa, f(*r, JT::JDebitAmountAccountCurrency),
                f(*r, JT::JCreditAmountAccountCurrency));
            QCOMPARE(CDecimal(f(*r, JT::JBalance)), nuovo);
            QCOMPARE(CDecimal(f(*r, JT::JBalanceAccountCurrency)), nuovoDivisa);
            // A total row does not feed the running sum: saldo stays at zero after it, and the
            // next data row starts afresh.
            if (!totale) {
                saldo = nuovo;
                saldoDivisa = nuovoDivisa;
                testo = f(*r, JT::JBalance);
                testoDivisa = f(*r, JT::JBalanceAccountCurrency);
            }
        }
        // Shows that the comparisons for total rows have run in each of the 16 rounds.
        QVERIFY(totali > 0);
    }
}

// The .moc include below is needed because a class with Q_OBJECT is defined in a source file, and
// the code generated by moc must see its full definition.
KIVARA_REGISTER_TEST(JournalBaseSelectionTest)
#include "tst_journalbaseselection.moc"
