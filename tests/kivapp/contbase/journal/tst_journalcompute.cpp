/*
 * Checks the figures that JournalCompute derives from journal lines: account balances and cards,
 * interest, VAT figures, descriptions and budget exchange differences, plus the period
 * classification under them. Most tests write lines straight into a QueryBooks journal, fill a
 * Param_JournalCompute_Balance with a query and two date bounds, and compare the answered fields
 * by number. Two others build a journal from accounts and movements or fill a JournalTransactions
 * by hand. Results come back as text, so comparisons include the number of decimals, except in the
 * random test, which compares decimal values. Each test creates its own books, so no state passes
 * from one to the next.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/journalaccountindex.h"
#include "kivapp/contbase/journal/journalcompute.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"
#include "kivapp/contbase/periodseries/calcolaserieperiodi.h"
#include "system/cdecimal.h"
#include "tests/kivapp/contbase/journal/querybooks.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"
#include "tests/support/scopedmanagers.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

namespace {

using JT = JournalTransactions;

QString f(const TipoRiga& r, int ncd)
{
    return r.CampoDatiGetString(ncd);
}

// Comparing through CDecimal makes the number of decimals irrelevant. The random test also needs
// an empty text to count as zero, because an account with no lines is answered without amount
// fields and still takes part in a sum.
CDecimal num(const QString& text)
{
    return CDecimal(text);
}

// Account A: opening 4 inside the period and a transaction of 6 before it,
// a debit of 100 and a credit of 40 inside, 999 after it.
void openingDebitCredit(QueryBooks& b)
{
    // Operation type 1 puts this line in the opening although its date lies inside the period.
    // With 20260201 to 20260430 as bounds the opening is 6 + 4 = 10, the debits are 100, the
    // credits 40 and the closing balance 70.
    b.line({ { JT::JAccount, "A" }, { JT::JDate, "20260215" }, { JT::JAmount, "4" },
        { JT::JOperationType, "1" } });
    b.line({ { JT::JAccount, "A" }, { JT::JDate, "20260110" }, { JT::JAmount, "6" } });
    b.line({ { JT::JAccount, "A" }, { JT::JDate, "20260205" }, { JT::JAmount, "100" } });
    b.line({ { JT::JAccount, "A" }, { JT::JDate, "20260310" }, { JT::JAmount, "-40" } });
    b.line({ { JT::JAccount, "A" }, { JT::JDate, "20260501" }, { JT::JAmount, "999" } });
}

// Sets only the query and the bounds; everything else keeps the defaults of the parameter type,
// under which a card has neither a carry forward nor a totals row. Callers switch those on
// afterwards. An empty bound leaves that side of the period open.
Param_JournalCompute_Balance query(const QString& q, const QString& start, const QString& end)
{
    Param_JournalCompute_Balance p;
    p.query = q;
    p.startDate = start;
    p.endDate = end;
    return p;
}

// Reduces a card to one word per row so that its layout can be compared as a list. Rows added by
// an account card carry a code in field 2, such as "Opening" or "Totals"; a movement has none
// there and is shown by its description, which is empty if the test gave it none.
QStringList sysCods(const RigaList& card)
{
    QStringList out;
    for (const auto& r : card.listaRighe)
        out << (f(*r, 2).isEmpty() ? f(*r, JT::JDescription) : f(*r, 2));
    return out;
}

} // namespace

// Balances, account cards, interest, VAT figures and descriptions answered
// from journal lines, and the period classification they share.
class JournalComputeTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data, which fills the table
    // first; the test slot then runs once for each row and reads it with QFETCH. Renaming one of a
    // pair without the other breaks that link.
    void periodClassOfALine_data();
    void periodClassOfALine();
    void balanceOfOpeningDebitAndCredit_data();
    void balanceOfOpeningDebitAndCredit();
    void severalAccountCurrenciesHaveNoCurrencyFields();
    void accountCurrencyFiguresTakeTheirFilesRounding_data();
    void accountCurrencyFiguresTakeTheirFilesRounding();
    void cardFraming_data();
    void cardFraming();
    void cardTotalsAndOrder();
    void interest_data();
    void interest();
    void vatBalanceAndCard();
    void descriptions();
    void additivityOnRandomJournals();
    void queriesOverABuiltJournal();
    void budgetExchangeDifference_data();
    void budgetExchangeDifference();
    void noJournalGivesEmptyResults();
};

void JournalComputeTest::periodClassOfALine_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<int>("expected");
    // The expected classes are 2 for a line that belongs to the opening, 3 for a movement inside
    // the period and 0 for a line after it. Both bounds are inclusive. Operation type 1 gives 2
    // even for a date past the end, and an empty or malformed date counts as earlier than a start
    // bound that is set.
    const struct
    {
        const char* name;
        const char* date;
        int operation;
        const char* start;
        const char* end;
        int expected;
    } cases[] = {
        { "opening after the end", "20270101", 1, "20260101", "20261231", 2 },
        { "before the start", "20251231", 3, "20260101", "20261231", 2 },
        { "first day", "20260101", 3, "20260101", "20261231", 3 },
        { "last day", "20261231", 3, "20260101", "20261231", 3 },
        { "after the end", "20270101", 3, "20260101", "20261231", 0 },
        { "open bounds", "19000101", 3, "", "", 3 },
        { "no date, start set", "", 3, "20260101", "", 2 },
        { "no date, end set", "", 3, "", "20261231", 3 },
        { "date not in the internal form", "2026-01-05", 3, "20260101", "", 2 },
        { "bound not in the internal form", "20260105", 3, "2026", "", 3 },
    };
    for (const auto& c : cases)
        QTest::newRow(c.name) << QString::fromLatin1(c.date) << c.operation
                              << QString::fromLatin1(c.start) << QString::fromLatin1(c.end)
                              << c.expected;
}

void JournalComputeTest::periodClassOfALine()
{
    QFETCH(QString, date);
    QFETCH(int, operation);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(int, expected);
    DatiSelezionaPeriodo period;
    period.SetPeriodo(start, end);
    QCOMPARE(
        CalcolaSeriePeriodi::GetTipoRegistra(date, JT::OperationType(operation), period), expected);
    // With no period set the operation type alone decides: 1 still means opening and everything
    // else is inside, including the dates that were before or after the bounds above.
    DatiSelezionaPeriodo none;
    QCOMPARE(CalcolaSeriePeriodi::GetTipoRegistra(date, JT::OperationType(operation), none),
        operation == 1 ? 2 : 3);

    // The queries classify on numeric dates: always the same answer.
    JournalAccountIndex::LineFacts facts;
    facts.date = date;
    // The key is made from the same text, so the empty date and "2026-01-05" pass through DateKey
    // too and have to end in the same class as the text comparison gives. A difference here would
    // make the queries disagree with GetTipoRegistra.
    facts.dateKey = JournalAccountIndex::DateKey(date);
    facts.operationType = operation;
    QCOMPARE(JournalAccountIndex::Period(start, end).Classify(facts), expected);
}

void JournalComputeTest::balanceOfOpeningDebitAndCredit_data()
{
    // Field 11 returns the class that was applied and field 12 the amount that suits it. Classes 1
    // and 2 take the closing balance (70), classes 3 and 4 the movement of the period without the
    // opening (60), and the even classes invert the sign. With -1 or an unresolved class there is
    // no amount.
    QTest::addColumn<int>("bClass");
    QTest::addColumn<QString>("field11");
    QTest::addColumn<QString>("amount");
    QTest::newRow("none") << -1 << "-1"
                          << "";
    QTest::newRow("class 0") << 0 << ""
                             << "";
    QTest::newRow("assets: balance") << 1 << "1"
                                     << "70.00";
    QTest::newRow("liabilities: balance inverted") << 2 << "2"
                                                   << "-70.00";
    QTest::newRow("expenses: total") << 3 << "3"
                                     << "60.00";
    QTest::newRow("income: total inverted") << 4 << "4"
                                            << "-60.00";
}

void JournalComputeTest::balanceOfOpeningDebitAndCredit()
{
    QFETCH(int, bClass);
    QFETCH(QString, field11);
    QFETCH(QString, amount);
    QueryBooks b;
    QVERIFY(b.valido());
    openingDebitCredit(b);
    Param_JournalCompute_Balance p = query(QStringLiteral("A"), "20260201", "20260430");
    p.bClass = bClass;
    ContCampo r = b.compute().Get_AccountBalance(p);
    // bClass 0 asks for the class of the query; A has none.
    const QStringList expected { "10.00", "100.00", "40.00", "70.00", "60.00", "10.00" };
    // Fields 1 to 6 are opening, debit, credit, balance, total and the opening in account
    // currency: 6 + 4 = 10, then 100 and 40, then 10 + 100 - 40 = 70, and 100 - 40 = 60. The 999
    // dated after the end enters none of them.
    for (int n = 1; n <= 6; ++n)
        QCOMPARE(r.CampoDatiGetString(n), expected.at(n - 1));
    for (int n = 7; n <= 10; ++n)
        QVERIFY(r.CampoDatiGetString(n).isEmpty()); // not a multi-currency file
    QCOMPARE(r.CampoDatiGetString(11), field11);
    QCOMPARE(r.CampoDatiGetString(12), amount);
    // Field 14 counts the movements of the period, here the 100 and the 40; the two lines in the
    // opening are not counted.
    QCOMPARE(r.CampoDatiGetString(14), QStringLiteral("2"));
    QVERIFY(r.CampoDatiGetString(15).isEmpty());

    // A zero amount is a credit: it changes no sum but counts.
    b.line({ { JT::JAccount, "A" }, { JT::JDate, "20260301" }, { JT::JAmount, "0" } });
    r = b.compute().Get_AccountBalance(p);
    QCOMPARE(r.CampoDatiGetString(3), QStringLiteral("40.00"));
    QCOMPARE(r.CampoDatiGetString(14), QStringLiteral("3"));

    // Nothing selected: only the class (and the projection start).
    Param_JournalCompute_Balance none = query(QStringLiteral("ZZ"), "", "");
    none.bClass = 1;
    none.originType = 3;
    none.projectionStart = QStringLiteral("20260601");
    r = b.compute().Get_AccountBalance(none);
    // Ncds lists the fields that are present. An empty selection gives no amount fields at all
    // rather than zeros, so a caller has to treat a missing field as "no lines".
    QCOMPARE(r.Ncds(), (QList<int> { 11, 15 }));
}

void JournalComputeTest::severalAccountCurrenciesHaveNoCurrencyFields()
{
    QueryBooks b;
    QVERIFY(b.valido());
    // Without the multi-currency flag fields 7 to 10 stay empty, so it has to be set before any
    // figure in account currency can be checked.
    b.motore->datiBaseConta.ConMultidivisa = true;
    b.line({ { JT::JAccount, "E" }, { JT::JDate, "20260105" }, { JT::JAmount, "110" },
        { JT::JAmountAccountCurrency, "100" }, { JT::JAccountCurrency, "EUR" } });
    b.line({ { JT::JAccount, "E" }, { JT::JDate, "20260106" }, { JT::JAmount, "-11" },
        { JT::JAmountAccountCurrency, "-10" }, { JT::JAccountCurrency, "EUR" } });
    b.line({ { JT::JAccount, "U" }, { JT::JDate, "20260107" }, { JT::JAmount, "90" },
        { JT::JAmountAccountCurrency, "100" }, { JT::JAccountCurrency, "USD" } });

    // A query whose lines share one currency keeps both sets of figures: 100 - 10 = 90 in EUR
    // beside 110 - 11 = 99 in the base currency.
    Param_JournalCompute_Balance p = query(QStringLiteral("E"), "", "");
    ContCampo r = b.compute().Get_AccountBalance(p);
    QCOMPARE(r.CampoDatiGetString(7), QStringLiteral("100.00"));
    QCOMPARE(r.CampoDatiGetString(8), QStringLiteral("10.00"));
    QCOMPARE(r.CampoDatiGetString(9), QStringLiteral("90.00"));
    QCOMPARE(r.CampoDatiGetString(4), QStringLiteral("99.00"));
    p.addTotalsRow = true;
    RigaList card = b.compute().Get_AccountCard(p);
    // With no carry forward row asked for, rows 0 and 1 are the two movements and row 2 is the
    // totals row, which also names the common currency.
    QCOMPARE(f(*card.at(1), JT::JBalanceAccountCurrency), QStringLiteral("90.00"));
    QCOMPARE(f(*card.at(2), JT::JAccountCurrency), QStringLiteral("EUR"));

    // The base amounts can still be added, 99 + 90 = 189, but 90 EUR and 100 USD have no common
    // sum. Fields 6 to 10, the running balance in account currency and the interest are therefore
    // left empty instead of giving a figure that mixes currencies.
    p = query(QStringLiteral("E|U"), "", "");
    r = b.compute().Get_AccountBalance(p);
    QCOMPARE(r.CampoDatiGetString(4), QStringLiteral("189.00"));
    for (int n = 6; n <= 10; ++n)
        QVERIFY2(r.CampoDatiGetString(n).isEmpty(), qPrintable(QString::number(n)));
    p.addTotalsRow = true;
    card = b.compute().Get_AccountCard(p);
    // Three movements and the totals row: the lines of both accounts stay on the card, and just
    // their balance in account currency is left out.
    QCOMPARE(card.count(), 4);
    for (const auto& row : card.listaRighe)
        QVERIFY(f(*row, JT::JBalanceAccountCurrency).isEmpty());
    QVERIFY(b.compute().Get_AccountInterest(p, QStringLiteral("5")).isEmpty());
}

void JournalComputeTest::accountCurrencyFiguresTakeTheirFilesRounding_data()
{
    QTest::addColumn<bool>("multiCurrency");
    QTest::addColumn<int>("currencyDecimals");
    QTest::addColumn<QStringList>("expected");
    // A single-currency file keeps a currency rounding it never uses for its
    // own amounts (a file without its key reads 0 decimals): its account
    // currency is the base currency, so its figures are the base amounts.
    // Opening, the balance after each movement, then the credit total.
    const QStringList cents { "250.00", "-1021.42", "-771.42", "1271.42" };
    QTest::newRow("single currency, whole-unit currency rounding") << false << 0 << cents;
    QTest::newRow("single currency, four-decimal currency rounding") << false << 4 << cents;
    QTest::newRow("multi-currency, whole-unit currency")
        << true << 0 << QStringList { "250", "-1021", "-771", "1271" };
}

void JournalComputeTest::accountCurrencyFiguresTakeTheirFilesRounding()
{
    QFETCH(bool, multiCurrency);
    QFETCH(int, currencyDecimals);
    QFETCH(QStringList, expected);
    QueryBooks b;
    QVERIFY(b.valido());
    b.motore->datiBaseConta.ConMultidivisa = multiCurrency;
    // This is the rounding for foreign currencies, set here apart from the rounding of the base
    // amounts. The single-currency rows give it 0 and 4 decimals to prove that neither value
    // reaches the result.
    b.motore->datiBaseConta.ArrotondaDivisa.setDecimals(currencyDecimals);
    const char* currency = multiCurrency ? "JPY" : "CHF";
    // The opening is 250; after the credit of 1271.42 the balance is -1021.42 and after the debit
    // of 250 it is -771.42. In the multi-currency rows the currency amounts are whole, so 250 -
    // 1271 gives -1021 while the base amounts keep their cents.
    b.line({ { JT::JAccount, "A" }, { JT::JDate, "20251231" }, { JT::JAmount, "250" },
        { JT::JAmountAccountCurrency, multiCurrency ? "250" : "250.00" },
        { JT::JAccountCurrency, currency }, { JT::JOperationType, "1" } });
    b.line({ { JT::JAccount, "A" }, { JT::JDate, "20260110" }, { JT::JAmount, "-1271.42" },
        { JT::JAmountAccountCurrency, multiCurrency ? "-1271" : "-1271.42" },
        { JT::JAccountCurrency, currency } });
    b.line({ { JT::JAccount, "A" }, { JT::JDate, "20260120" }, { JT::JAmount, "250" },
        { JT::JAmountAccountCurrency, multiCurrency ? "250" : "250.00" },
        { JT::JAccountCurrency, currency } });

    Param_JournalCompute_Balance p = query(QStringLiteral("A"), "20260101", "20261231");
    p.addCarryForwardRow = true;
    p.addTotalsRow = true;
    const RigaList card = b.compute().Get_AccountCard(p);
    // The movements have no description here, so they appear as empty strings between the two
    // added rows.
    QCOMPARE(sysCods(card), QStringList({ "Opening", "", "", "Totals" }));
    QCOMPARE(f(*card.at(0), JT::JBalanceAccountCurrency), expected.at(0));
    QCOMPARE(f(*card.at(1), JT::JBalanceAccountCurrency), expected.at(1));
    QCOMPARE(f(*card.at(2), JT::JBalanceAccountCurrency), expected.at(2));
    const TipoRiga& totals = *card.at(3);
    // The totals row repeats the balance of the last movement, while its credit column holds the
    // sum of the credits alone.
    QCOMPARE(f(totals, JT::JBalanceAccountCurrency), expected.at(2));
    QCOMPARE(f(totals, JT::JCreditAmountAccountCurrency), expected.at(3));
    // In a single-currency file the two balance columns have to agree as text on each row,
    // decimals included, whatever the currency rounding says.
    if (!multiCurrency)
        for (const auto& row : card.listaRighe)
            QCOMPARE(f(*row, JT::JBalanceAccountCurrency), f(*row, JT::JBalance));

    const ContCampo balance = b.compute().Get_AccountBalance(p);
    // The balance query must round the opening as the card does; field 6 is the counterpart of the
    // first row's balance in account currency.
    QCOMPARE(balance.CampoDatiGetString(6), expected.at(0));
}

void JournalComputeTest::cardFraming_data()
{
    // A period starting on 20260101 is used for each row. What lies before it decides the first
    // row of the card: opening lines alone give "Opening", one ordinary transaction among them is
    // enough for "CarryForward", and nothing before gives no such row. The totals row comes even
    // when there are no lines, and with an open end it is dated 20261231.
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("totalsDate");
    QTest::newRow("only opening lines before")
        << QStringList { "20251201", "20251215" } << QStringList { "1", "1" } << "20260331"
        << QStringList { "Opening", "Totals" } << "20260331";
    QTest::newRow("a transaction before")
        << QStringList { "20251201", "20251215", "20260110" } << QStringList { "1", "3", "3" }
        << "20260331" << QStringList { "CarryForward", "M2", "Totals" } << "20260331";
    QTest::newRow("opening then movement")
        << QStringList { "20251201", "20260110" } << QStringList { "1", "3" } << "20260331"
        << QStringList { "Opening", "M1", "Totals" } << "20260331";
    QTest::newRow("nothing before")
        << QStringList { "20260110", "20260405" } << QStringList { "3", "3" } << "20260331"
        << QStringList { "M0", "Totals" } << "20260331";
    QTest::newRow("no line, open end")
        << QStringList() << QStringList() << "" << QStringList { "Totals" } << "20261231";
}

void JournalComputeTest::cardFraming()
{
    QFETCH(QStringList, dates);
    QFETCH(QStringList, operations);
    QFETCH(QString, end);
    QFETCH(QStringList, rows);
    QFETCH(QString, totalsDate);
    QueryBooks b;
    QVERIFY(b.valido());
    // Each line is worth 10 and is described by its position, so the balances show how many lines
    // were added up and the expected rows show which ones were listed.
    for (int i = 0; i < dates.size(); ++i)
        b.line({ { JT::JAccount, "A" }, { JT::JDate, dates.at(i) }, { JT::JAmount, "10" },
            { JT::JOperationType, operations.at(i) },
            { JT::JDescription, QStringLiteral("M%1").arg(i) } });
    Param_JournalCompute_Balance p = query(QStringLiteral("A"), "20260101", end);
    p.addCarryForwardRow = true;
    p.addTotalsRow = true;
    const RigaList card = b.compute().Get_AccountCard(p);
    QCOMPARE(sysCods(card), rows);
    const TipoRiga& first = *card.at(0);
    // When nothing lies before the period the first row is a movement or the totals row, so these
    // checks hold just for an added first row.
    if (rows.first() == QLatin1String("Opening") || rows.first() == QLatin1String("CarryForward")) {
        QCOMPARE(
            f(first, JT::JOperationType), rows.first() == QLatin1String("Opening") ? "1" : "2");
        QCOMPARE(f(first, JT::JDate), QStringLiteral("20260101"));
        // All the lines that are not listed as movements belong to the opening. With three dates
        // and the rows CarryForward, M2 and Totals, one line is a movement, so the balance is 10 *
        // (3 - (3 - 2)) = 20.00.
        QCOMPARE(f(first, JT::JBalance),
            QString::number(10 * (dates.size() - (rows.size() - 2))) + QStringLiteral(".00"));
        QCOMPARE(f(first, JT::JDescription),
            rows.first() == QLatin1String("Opening") ? "Initial balance" : "Carry forward");
        // The added rows are not journal entries, so they come protected, as the totals row does
        // below.
        QVERIFY(first.protezione != TipoRiga::NonProtetta);
    }
    const TipoRiga& totals = *card.at(card.count() - 1);
    QCOMPARE(f(totals, JT::JOperationType), QStringLiteral("6"));
    QCOMPARE(f(totals, JT::JDate), totalsDate);
    QVERIFY(f(totals, JT::JDescription).startsWith(QStringLiteral("Total transactions")));
    QVERIFY(totals.protezione != TipoRiga::NonProtetta);
    QVERIFY(totals.stileNr != 0);

    // Without the framing rows only the movements remain.
    p.addCarryForwardRow = false;
    p.addTotalsRow = false;
    const QStringList movements = rows.filter(QRegularExpression(QStringLiteral("^M")));
    QCOMPARE(sysCods(b.compute().Get_AccountCard(p)), movements);
}

void JournalComputeTest::cardTotalsAndOrder()
{
    QueryBooks b;
    QVERIFY(b.valido());
    openingDebitCredit(b);
    // Origin type 2 marks a budget line. It lies inside the period but must stay out of the
    // ordinary card: the credits below remain 40.00, not 45.00.
    b.line({ { JT::JAccount, "A" }, { JT::JDate, "20260207" }, { JT::JAmount, "-5" },
        { JT::JOriginType, "2" } });
    Param_JournalCompute_Balance p = query(QStringLiteral("A"), "20260201", "20260430");
    p.addCarryForwardRow = true;
    p.addTotalsRow = true;
    RigaList card = b.compute().Get_AccountCard(p);
    // The opening line dated inside the period stays in the opening.
    QCOMPARE(card.count(), 4);
    QCOMPARE(f(*card.at(0), 2), QStringLiteral("CarryForward"));
    QCOMPARE(f(*card.at(0), JT::JBalance), QStringLiteral("10.00"));
    // The running balance starts from the carried 10: 10 + 100 = 110, then 110 - 40 = 70. The 999
    // after the end is not listed.
    QCOMPARE(f(*card.at(1), JT::JBalance), QStringLiteral("110.00"));
    QCOMPARE(f(*card.at(2), JT::JBalance), QStringLiteral("70.00"));
    const TipoRiga& totals = *card.at(3);
    QCOMPARE(f(totals, JT::JDebitAmount), QStringLiteral("100.00"));
    QCOMPARE(f(totals, JT::JCreditAmount), QStringLiteral("40.00"));
    QCOMPARE(f(totals, JT::JBalance), QStringLiteral("70.00"));
    QVERIFY(f(totals, JT::JDescription).endsWith(QLatin1Char(']')));

    // Budget cards say so; the sort column orders the movements.
    p.originType = 2;
    card = b.compute().Get_AccountCard(p);
    QVERIFY(f(*card.at(card.count() - 1), JT::JDescription)
                .startsWith(QStringLiteral("[Budget] Total transactions")));
    p = query(QStringLiteral("A"), "", "");
    p.sortColumn = JT::JAmount;
    card = b.compute().Get_AccountCard(p);
    // Field 2001 is the amount as text, the same column as the one sorted on. Text order puts
    // "-40" first and "100" before "6", which a numeric sort would not.
    QStringList amounts;
    for (const auto& r : card.listaRighe)
        amounts << f(*r, 2001);
    // By the text of the amount; the opening line is not a movement.
    QCOMPARE(amounts, (QStringList { "-40", "100", "6", "999" }));

    // The running balance sums every line in card order, also one after the
    // period that sorts before the listed ones; the totals row takes the
    // balance of the last line seen.
    b.line({ { JT::JAccount, "A" }, { JT::JDate, "20260601" }, { JT::JAmount, "-1" } });
    p = query(QStringLiteral("A"), "20260201", "20260430");
    p.addTotalsRow = true;
    p.sortColumn = JT::JAmount;
    card = b.compute().Get_AccountCard(p);
    QStringList balances;
    for (const auto& r : card.listaRighe)
        balances << f(*r, 2001) + QLatin1Char('=') + f(*r, JT::JBalance);
    // The opening 4 is already in the balance before the first listed row, and the -1 sorts ahead
    // of -40, so 4 - 1 - 40 = -37. Then -37 + 100 = 63, and the 6 dated before the period sorts
    // next and brings the totals row to 69. The 999 sorts last, is dated after the end and does
    // not enter.
    QCOMPARE(balances, (QStringList { "-40=-37.00", "100=63.00", "=69.00" }));
}

void JournalComputeTest::interest_data()
{
    // The sign of the rate chooses the side that bears interest: at -5 a debit balance gives
    // nothing and a credit balance of 1000 gives 50.00 as a positive amount. A zero rate and a
    // text that is no number both give an empty result, not "0.00".
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("movement");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1000 for a year at 5") << "1000"
                                          << ""
                                          << "5"
                                          << "50.00";
    QTest::newRow("debit balance, negative rate") << "1000"
                                                  << ""
                                                  << "-5"
                                                  << "";
    QTest::newRow("credit balance, negative rate") << "-1000"
                                                   << ""
                                                   << "-5"
                                                   << "50.00";
    QTest::newRow("zero rate") << "1000"
                               << ""
                               << "0"
                               << "";
    QTest::newRow("not a number") << "1000"
                                  << ""
                                  << "five"
                                  << "";
    // 1000 for 183 days, then 2000 for 182 days.
    QTest::newRow("movement in July") << "1000"
                                      << "1000"
                                      << "5"
                                      << "74.93";
}

// The year has 365 days. In the July case 1000 * 5% * 183 / 365 is 25.07 and 2000 * 5% * 182 / 365
// is 49.86, together 74.93 after rounding. The split matters: 182 and 183 days the other way round
// would give 75.07.
void JournalComputeTest::interest()
{
    QFETCH(QString, opening);
    QFETCH(QString, movement);
    QFETCH(QString, rate);
    QFETCH(QString, expected);
    QueryBooks b;
    QVERIFY(b.valido());
    b.line({ { JT::JAccount, "A" }, { JT::JDate, "20250101" }, { JT::JAmount, opening },
        { JT::JOperationType, "1" } });
    if (!movement.isEmpty())
        b.line({ { JT::JAccount, "A" }, { JT::JDate, "20250702" }, { JT::JAmount, movement } });
    Param_JournalCompute_Balance p = query(QStringLiteral("A"), "20250101", "20251231");
    QCOMPARE(b.compute().Get_AccountInterest(p, rate), expected);
    // The call changes the parameter it is given: both row flags are off when it starts and on
    // when it returns. A caller that reuses the object for a card afterwards gets the carry
    // forward and totals rows too.
    QVERIFY(p.addCarryForwardRow && p.addTotalsRow);
}

void JournalComputeTest::vatBalanceAndCard()
{
    QueryBooks b;
    QVERIFY(b.valido());
    // Every line has the same amount of 1 and the same figures 8, 1 and 7 in fields 1115, 1126 and
    // 1117, so the sums show how many lines were taken; the taxable amounts tell which ones.
    const auto vat = [&](const char* name, const char* date, const char* taxable) {
        b.line({ { JT::JAccount, "2200" }, { JT::JDescription, name }, { JT::JDate, date },
            { JT::JAmount, "1" }, { JT::JVatIsVatOperation, "1" },
            { JT::JVatCodeWithoutSign, "V80" }, { JT::JVatTaxable, taxable }, { 1115, "8" },
            { 1126, "1" }, { 1117, "7" } });
    };
    vat("before", "20260105", "100");
    vat("second", "20260320", "200");
    vat("first", "20260210", "-50");
    vat("after", "20260510", "400");
    Param_JournalCompute_Balance p = query(QStringLiteral("V80"), "20260201", "20260430");
    const ContCampo r = b.compute().Get_VatBalance(p);
    // The two lines inside the period give 200 - 50 = 150 taxable, 2 * 8 = 16, 2 * 1 = 2 and 2 * 7
    // = 14, and field 5 counts them.
    QCOMPARE(r.CampoDatiGetString(1), QStringLiteral("150.00"));
    QCOMPARE(r.CampoDatiGetString(2), QStringLiteral("16.00"));
    QCOMPARE(r.CampoDatiGetString(3), QStringLiteral("2.00"));
    QCOMPARE(r.CampoDatiGetString(4), QStringLiteral("14.00"));
    QCOMPARE(r.CampoDatiGetString(5), QStringLiteral("2"));

    p.addTotalsRow = true;
    QList<int> rows;
    b.compute().FilterVatTransactions(p, rows);
    // The filter selects by VAT code and leaves the period aside, so all four lines are found.
    // Get_VatCard then narrows them to the two inside the bounds.
    QCOMPARE(rows.size(), 4);
    const RigaList card = b.compute().Get_VatCard(p, rows);
    // The card is ordered by date although "second" was entered before "first". Its totals row has
    // no code in field 2, so sysCods falls back to its description, unlike the "Totals" of an
    // account card.
    QCOMPARE(sysCods(card), (QStringList { "first", "second", "Total transactions" }));
    const TipoRiga& totals = *card.at(2);
    QCOMPARE(f(totals, JT::JDate), QStringLiteral("20260430"));
    QCOMPARE(f(totals, JT::JVatTaxable), QStringLiteral("150.00"));
    QCOMPARE(f(totals, 1117), QStringLiteral("14.00"));
    QVERIFY(f(*card.at(0), JT::JBalance).isEmpty());

    // Asked by query alone, the lines come as an account card.
    const RigaList accountCard = b.compute().Get_VatCard(p);
    QCOMPARE(sysCods(accountCard), (QStringList { "first", "second", "Totals" }));
    // The running balance includes the line before the period even though no carry forward row was
    // asked for: 1 from "before" and 1 from "first" make 2.00.
    QCOMPARE(f(*accountCard.at(0), JT::JBalance), QStringLiteral("2.00"));
}

void JournalComputeTest::descriptions()
{
    QueryBooks b;
    QVERIFY(b.valido());
    // Field 1011 holds an account or segment, 1010 a group, 1012 the description and 1014 the
    // group that the row adds up to.
    b.conto({ { 1011, "1000" }, { 1012, "Bank" }, { 1014, "10" } });
    b.conto({ { 1011, ".P1" }, { 1012, "Project" } });
    b.conto({ { 1010, "10" }, { 1012, "Liquid" } });
    QVERIFY(b.motore->tabTotali && b.motore->tabIvaCod);
    // The tables may already hold rows, so they are emptied first; the descriptions found below
    // can then come only from the rows added here.
    LibroContabile::svuota(b.motore->tabTotali);
    LibroContabile::aggiungi(b.motore->tabTotali, { { 1010, "1" }, { 1012, "Assets" } });
    LibroContabile::svuota(b.motore->tabIvaCod);
    LibroContabile::aggiungi(b.motore->tabIvaCod, { { 1011, "V80" }, { 1012, "Standard" } });
    ContBase* e = b.motore;
    // An empty column name means the description. "Gr=10" is answered by the row that defines
    // group 10, not by account 1000 which belongs to it, and "BClass=1" by the totals table. An
    // unknown account, an unknown column and an empty id each give an empty text.
    const struct
    {
        const char* id;
        const char* column;
        const char* expected;
    } cases[] = {
        { "1000", "", "Bank" },
        { "1000", "Gr", "10" },
        { ".P1", "Description", "Project" },
        { "Gr=10", "", "Liquid" },
        { "BClass=1", "", "Assets" },
        { "9999", "", "" },
        { "1000", "NoSuchColumn", "" },
        { "", "", "" },
    };
    for (const auto& c : cases)
        QCOMPARE(JournalCompute::Get_AccountDescription(
                     e, QString::fromLatin1(c.id), QString::fromLatin1(c.column)),
            QString::fromLatin1(c.expected));
    QVERIFY(JournalCompute::Get_AccountDescription(nullptr, "1000", QString()).isEmpty());
    QCOMPARE(JournalCompute::Get_VatDescription(e, "V80", QString()), QStringLiteral("Standard"));
    // VAT codes are matched with regard to case. Below, switching VAT off empties the answer
    // although the table still holds the code.
    QVERIFY(JournalCompute::Get_VatDescription(e, "v80", QString()).isEmpty());
    e->datiBaseConta.ConIva = false;
    QVERIFY(JournalCompute::Get_VatDescription(e, "V80", QString()).isEmpty());
}

void JournalComputeTest::additivityOnRandomJournals()
{
    // The fixed seed makes each run produce the same journals, so the round named in a failure
    // message can be reproduced.
    QRandomGenerator rng(20260317);
    for (int round = 0; round < 25; ++round) {
        QueryBooks b;
        QVERIFY(b.valido());
        b.motore->datiBaseConta.ConMultidivisa = true;
        // A belongs directly to group G and B reaches it through the subgroup GS, while C lies in
        // H. "Gr=G" must therefore select the same lines as "A|B", which also tests that nested
        // groups are followed.
        b.conto({ { 1011, "A" }, { 1014, "G" } });
        b.conto({ { 1011, "B" }, { 1014, "GS" } });
        b.conto({ { 1011, "C" }, { 1014, "H" } });
        b.conto({ { 1010, "GS" }, { 1014, "G" } });
        b.conto({ { 1010, "G" } });
        b.conto({ { 1010, "H" } });
        const QStringList accounts { "A", "B", "C" };
        // The count runs from 0 to 39, so a journal or an account may well have no lines.
        const int n = int(rng.bounded(40));
        for (int i = 0; i < n; ++i) {
            const auto cents = [&] {
                // Draws whole cents from -1000.00 to 1000.00. The amounts in base and account
                // currency are drawn apart, so a figure taken from the wrong column would show up.
                // Days stop at 28 below, which keeps each date valid in any month.
                return QString::number((int(rng.bounded(200001)) - 100000) / 100.0, 'f', 2);
            };
            const QString date = QStringLiteral("2026%1%2")
                                     .arg(1 + rng.bounded(12), 2, 10, QLatin1Char('0'))
                                     .arg(1 + rng.bounded(28), 2, 10, QLatin1Char('0'));
            // About one line in five is an opening line whatever its date, which mixes openings
            // among the movements.
            b.line({ { JT::JAccount, accounts.at(int(rng.bounded(3))) }, { JT::JDate, date },
                { JT::JAmount, cents() }, { JT::JAmountAccountCurrency, cents() },
                { JT::JAccountCurrency, "EUR" },
                { JT::JOperationType, rng.bounded(5) == 0 ? "1" : "3" } });
        }
        const QString start
            = QStringLiteral("2026%101").arg(1 + rng.bounded(6), 2, 10, QLatin1Char('0'));
        const QString end = QStringLiteral("2026%1").arg(
            rng.bounded(2) ? QStringLiteral("0930") : QStringLiteral("1231"));
        const auto balance = [&](const QString& q) {
            Param_JournalCompute_Balance p = query(q, start, end);
            return b.compute().Get_AccountBalance(p);
        };
        const ContCampo a = balance(QStringLiteral("A"));
        const ContCampo bb = balance(QStringLiteral("B"));
        const ContCampo both = balance(QStringLiteral("A|B"));
        const ContCampo group = balance(QStringLiteral("Gr=G"));
        // Just the fields that add up are listed: amounts and the count in 14. The class in field
        // 11 and the amount that depends on it are no sums over accounts.
        for (const int field : { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14 }) {
            const CDecimal sum
                = num(a.CampoDatiGetString(field)) + num(bb.CampoDatiGetString(field));
            QVERIFY2(num(both.CampoDatiGetString(field)) == sum,
                qPrintable(QStringLiteral("round %1 field %2").arg(round).arg(field)));
            QVERIFY(num(group.CampoDatiGetString(field)) == sum);
        }
        // The card and the balance query must reach the same figures: the totals row against
        // fields 2, 3, 4 and 9, and the last row before it against the closing balance. With no
        // movement the totals row stands alone, hence the test on the count.
        for (const QString& q :
            { QStringLiteral("A"), QStringLiteral("A|C"), QStringLiteral("Gr=G") }) {
            Param_JournalCompute_Balance p = query(q, start, end);
            p.addTotalsRow = true;
            const ContCampo r = b.compute().Get_AccountBalance(p);
            const RigaList card = b.compute().Get_AccountCard(p);
            const TipoRiga& totals = *card.at(card.count() - 1);
            QVERIFY(num(f(totals, JT::JBalance)) == num(r.CampoDatiGetString(4)));
            QVERIFY(num(f(totals, JT::JDebitAmount)) == num(r.CampoDatiGetString(2)));
            QVERIFY(num(f(totals, JT::JCreditAmount)) == num(r.CampoDatiGetString(3)));
            QVERIFY(num(f(totals, JT::JBalanceAccountCurrency)) == num(r.CampoDatiGetString(9)));
            if (card.count() > 1)
                QVERIFY(num(f(*card.at(card.count() - 2), JT::JBalance))
                    == num(r.CampoDatiGetString(4)));
        }
    }
}

void JournalComputeTest::queriesOverABuiltJournal()
{
    JournalBooks b;
    QVERIFY(b.valido());
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    b.motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    b.conto({ { 1011, "1000" }, { 1013, "1" }, { 1024, "500" } });
    b.conto({ { 1011, "3000" }, { 1013, "4" } });
    b.mov({ { 1010, "20260105" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "250" } });
    b.mov({ { 1010, "20260405" }, { 1350, "3000" }, { 1351, "1000" }, { 1352, "50" } });
    // The journal is made from the books as they stand, so the accounts, the movements and the
    // file's dates have to be in place before this call.
    const auto j = b.journal(JournalTransactionsParam::GetParamSchedaConto());
    JournalCompute c(j);
    Param_JournalCompute_Balance p;
    p.query = QStringLiteral("1000");
    // Class 0 asks for the account's own class, found this time: account 1000 has class 1, so
    // field 12 repeats the balance, 500 + 250 - 50 = 700.
    p.bClass = 0;
    ContCampo r = c.Get_AccountBalance(p);
    QCOMPARE(r.CampoDatiGetString(1), QStringLiteral("500.00"));
    QCOMPARE(r.CampoDatiGetString(4), QStringLiteral("700.00"));
    QCOMPARE(r.CampoDatiGetString(12), QStringLiteral("700.00"));
    p = Param_JournalCompute_Balance();
    // The second condition narrows the lines of 3000 to those whose contra account is 1000, which
    // both movements satisfy: -250 + 50 = -200. Class 4 inverts the period total, so field 12
    // reads 200.00.
    p.query = QStringLiteral("3000&&JContraAccount=1000");
    p.bClass = 0;
    r = c.Get_AccountBalance(p);
    QCOMPARE(r.CampoDatiGetString(5), QStringLiteral("-200.00"));
    QCOMPARE(r.CampoDatiGetString(12), QStringLiteral("200.00"));
    // The file keeps its amounts in the base currency.
    QVERIFY(c.Get_budgetExchangeDifference("1000", "20261231", QString()).isEmpty());
    QVERIFY(c.Get_budgetExchangeDifference("NONE", "20261231", QString()).isEmpty());
}

void JournalComputeTest::budgetExchangeDifference_data()
{
    // The result is the booked base amount less the currency amount divided by the rate: 900 -
    // 1000 / 1.25 = 100, 900 - 1000 / 1 = -100 and 900 - 1000 / 1.8 = 344.44. A rate that cannot
    // be read, an unknown account and an account in the base currency give an empty text.
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("expected");
    // Budget: 1000 USD booked at 900 CHF; the file's rate is 1.25 (800 CHF).
    QTest::newRow("rate of the date") << "1000"
                                      << ""
                                      << "100.00";
    QTest::newRow("current rate") << "1000"
                                  << "current"
                                  << "100.00";
    QTest::newRow("given rate: worth more") << "1000"
                                            << "1"
                                            << "-100.00";
    QTest::newRow("given rate: worth less") << "1000"
                                            << "1.8"
                                            << "344.44";
    // 10,000,000 USD at 1.000004 is 40 CHF less; six digits would read 1.
    QTest::newRow("precise rate, large amount") << "2000"
                                                << "1.000004"
                                                << "40.00";
    QTest::newRow("rate not a number") << "1000"
                                       << "1,2"
                                       << "";
    QTest::newRow("account in the base currency") << "3000"
                                                  << ""
                                                  << "";
    QTest::newRow("unknown account") << "9999"
                                     << ""
                                     << "";
}

void JournalComputeTest::budgetExchangeDifference()
{
    QFETCH(QString, account);
    QFETCH(QString, rate);
    QFETCH(QString, expected);
    MsgMgr messaggi;
    ScopedManagers gestori;
    // Declared after messaggi and so destroyed before it, which keeps the message manager alive
    // for as long as gestori refers to it. cartella must likewise stay in scope, because motore is
    // a plain pointer taken from it.
    gestori.set(&messaggi);
    auto cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore && motore->datiBaseConta.ConMultidivisa);
    currencyAccount(motore->tabConti, 0, QStringLiteral("1000"), "1", QStringLiteral("USD"));
    currencyAccount(motore->tabConti, 1, QStringLiteral("2000"), "1", QStringLiteral("USD"));
    currencyAccount(motore->tabConti, 2, QStringLiteral("3000"), "4", QStringLiteral("CHF"));
    auto j = QSharedPointer<JournalTransactions>::create(motore);
    // Writes budget lines straight into the journal, bypassing the budget table, so that base and
    // currency amounts can be set freely against each other.
    const auto budget = [&](const char* id, const char* base, const char* usd, const char* cur) {
        TipoRiga r;
        r.CampoDatiSet(JT::JOriginFile, QStringLiteral("C"));
        r.CampoDatiSetInt(JT::JOriginType, JT::ORIGINTYPE_BUDGET);
        r.CampoDatiSetInt(JT::JOperationType, JT::OPERATIONTYPE_TRANSACTION);
        r.CampoDatiSetInt(JT::JAccountType, JT::ACCOUNTTYPE_NORMAL);
        r.CampoDatiSet(JT::JAccount, id);
        r.CampoDatiSet(JT::JDate, QStringLiteral("20260110"));
        r.CampoDatiSet(JT::JAmount, base);
        r.CampoDatiSet(JT::JAmountAccountCurrency, usd);
        r.CampoDatiSet(JT::JAccountCurrency, cur);
        j->lines.AddRiga(r, true);
    };
    budget("1000", "900", "1000", "USD");
    budget("2000", "10000000", "10000000", "USD");
    budget("3000", "-500", "-500", "CHF");
    // A transaction is no budget.
    budget("1000", "7", "7", "USD");
    // Row 3 is the line just added, counting from 0, so this index depends on the order of the
    // calls above. If the line still counted as budget, the first case would give 907 - 1007 /
    // 1.25 = 101.40 instead of 100.00.
    j->lines.CampoDatiSet(3, JT::JOriginType, QStringLiteral("1"));
    const JournalCompute c(j);
    QCOMPARE(c.Get_budgetExchangeDifference(account, QStringLiteral("20261231"), rate), expected);
}

void JournalComputeTest::noJournalGivesEmptyResults()
{
    // A null journal is a valid argument: each query answers with an empty result instead of
    // failing.
    const JournalCompute c { QSharedPointer<JournalTransactions>() };
    Param_JournalCompute_Balance p;
    p.query = QStringLiteral("1000");
    p.addTotalsRow = true;
    QList<int> rows { 0, 1 };
    QVERIFY(c.Get_AccountBalance(p).isEmpty());
    QVERIFY(c.Get_AccountBalance(p, rows).isEmpty());
    QCOMPARE(c.Get_AccountCard(p).count(), 0);
    QVERIFY(c.Get_AccountInterest(p, QStringLiteral("5")).isEmpty());
    QVERIFY(c.Get_VatBalance(p).isEmpty());
    QCOMPARE(c.Get_VatCard(p).count(), 0);
    QVERIFY(c.Get_budgetExchangeDifference("1000", "20261231", QString()).isEmpty());
    c.FilterAccountTransactions(p, rows);
    // The filter leaves the caller's list as it was, so the two row numbers put in above are still
    // there; it is not cleared.
    QCOMPARE(rows.size(), 2);
}

// The class is declared in a source file, so the moc output has to be included here, after the
// declaration; it supplies the meta-object through which Qt Test finds the slots.
KIVARA_REGISTER_TEST(JournalComputeTest)
#include "tst_journalcompute.moc"
