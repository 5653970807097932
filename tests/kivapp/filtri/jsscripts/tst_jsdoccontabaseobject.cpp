/*
 * Runs short scripts against the document object that add-ons see as "doc" and compares the
 * answers with hand-worked amounts, or with the C++ query engine asked directly. ScriptBook joins
 * a fixed accounting book to a script engine; tests about files on disk, passwords and open books
 * use the manager fixture, and the last test builds a larger generated book. Answers are read
 * mainly as text, so the format (two decimals, ISO dates, empty text for no value) is checked
 * along with the amount. In each test the document outlives the script engine that reads it, and
 * this order of declaration or scope has to be kept.
 */
#include "base/document/datibasecartella.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/storage/kivcartmgr.h"
#include "bench/doppiabooks.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/journalcompute.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/filtri/core/scriptaccountingqueries.h"
#include "kivapp/filtri/jsscripts/jsapplicationobject.h"
#include "kivapp/filtri/jsscripts/jsdoccontabaseobject.h"
#include "system/cdate.h"
#include "tests/kivapp/filtri/accountingscriptbook.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"
#include "tests/support/managerfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QJSEngine>
#include <QTest>

using JsScripts::JsDocContBaseObject;

namespace {

// The book with an engine whose document object is published as "doc".
struct ScriptBook : AccountingScriptBook
{
    // The engine is a member, so it is already built when this body runs. It is also destroyed
    // before the base part that holds the cartella, so no script value outlives the document it
    // reads.
    ScriptBook()
    {
        // Without a motore no "doc" is published. The constructor can't report this, so a test
        // checks valido() before it runs any script.
        if (!motore)
            return;
        object = new JsDocContBaseObject(cartella.get(), QStringLiteral("ch.test"), &engine);
        engine.globalObject().setProperty(QStringLiteral("doc"), engine.newQObject(object));
    }

    // Evaluates in the one global scope of the engine: a variable declared by one call is still
    // there in the next. The tests use this to fetch a card once and then ask it several
    // questions.
    QJSValue run(const QString& code)
    {
        const QJSValue result = engine.evaluate(code);
        // The error is logged but still returned. Its text then differs from the expected one, so
        // the comparison fails and the log tells why.
        if (result.isError())
            qWarning("%s", qPrintable(result.toString()));
        return result;
    }
    // Undefined becomes the text "undefined", not an empty one. Comparing with QString() therefore
    // proves that a value is present and empty.
    QString text(const QString& code) { return run(code).toString(); }

    QJSEngine engine;
    // Kept as a C++ pointer too, because some tests read the journal or hand one over without
    // going through a script. It is null when the book has no motore.
    JsDocContBaseObject* object = nullptr;
};

} // namespace

// The accounting questions an add-on asks its document.
class JsDocContBaseObjectTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs these slots in order of declaration, and each one builds its own documents, so
    // none relies on what another left behind.
    void constantsUnderTheirPublishedNames();
    void balances_data();
    void balances();
    void queriesWithoutAnAccountingJournal();
    void handedOverJournalIsTheOneRead();
    void cardsAndTheirFramingRows();
    void interestAndDescriptionsAsTheQueryEngineGives();
    void journalFilters();
    void reportsAsTables();
    void periodsAndVat();
    void previousYears();
    void previousYearIsTheBookOfItsOwnFolder();
    void exchangeRatesOfAMultiCurrencyFile();
    void accountingDocumentsGetTheAccountingObject();
    void scriptAnswersEqualTheQueryEngineOnABenchmarkBook();
};

void JsDocContBaseObjectTest::constantsUnderTheirPublishedNames()
{
    // The names and numbers are what add-on scripts are written against, so both are pinned.
    // ACCOUNTTYPE_CC is a mask, the sum of the three single centre types: 2 + 4 + 8 = 14.
    ScriptBook b;
    QVERIFY(b.valido());
    QCOMPARE(b.text(QStringLiteral(
                 "[doc.ORIGINTYPE_CURRENT, doc.ORIGINTYPE_BUDGET, doc.OPERATIONTYPE_OPENING,"
                 " doc.OPERATIONTYPE_CARRYFORWARD, doc.OPERATIONTYPE_TRANSACTION,"
                 " doc.ACCOUNTTYPE_NORMAL, doc.ACCOUNTTYPE_CC1, doc.ACCOUNTTYPE_CC2,"
                 " doc.ACCOUNTTYPE_CC3, doc.ACCOUNTTYPE_CC, doc.CONTRAACCOUNTTYPE_DIRECT,"
                 " doc.CONTRAACCOUNTTYPE_MULTIPLEFIRS, doc.CONTRAACCOUNTTYPE_MULTIPLEFOLLOW,"
                 " doc.CONTRAACCOUNTTYPE_VAT].join()")),
        QStringLiteral("1,2,1,2,3,1,2,4,8,14,1,2,4,8"));
    // The published name ends in FIRS, without the last T. The full spelling must stay undefined,
    // so a rename in either direction is noticed.
    QCOMPARE(b.text(QStringLiteral("typeof doc.CONTRAACCOUNTTYPE_MULTIPLEFIRST")),
        QStringLiteral("undefined"));
    // Assigning to the constant may throw or be ignored, and the try accepts both. What counts is
    // that the value read afterwards is still 8.
    QCOMPARE(b.text(QStringLiteral("try { doc.CONTRAACCOUNTTYPE_VAT = 3; } catch (e) {}"
                                   " doc.CONTRAACCOUNTTYPE_VAT")),
        QStringLiteral("8"));
}

// Qt Test calls this before balances() and then runs that slot once per row. The values of a row
// are matched to the columns by position: the call, the expected text, the keys to read.
void JsDocContBaseObjectTest::balances_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("expected");
    // The order of these keys is the order of the fields between the bars in "expected".
    const QString keys = QStringLiteral("opening debit credit balance total amount rowCount");
    QTest::addColumn<QString>("keys");

    // With no start, just the opening rows make up "opening": 500. Then total = 200 - 158 = 42 and
    // balance = 500 + 42 = 542. The opening row is not part of rowCount, which counts the 2 debit
    // and 3 credit rows.
    QTest::newRow("no dates: only opening rows open")
        << "doc.currentBalance('1000')"
        << "500.00|200.00|158.00|542.00|42.00|542.00|5" << keys;
    // A start in February moves the one January row, a credit of 30, into the opening: 500 - 30 =
    // 470. Credit falls from 158 to 128 and the balance is 470 + 100 - 128 = 442.
    QTest::newRow("earlier rows open the period")
        << "doc.currentBalance('1000', '2026-02-01', '2026-03-31')"
        << "470.00|100.00|128.00|442.00|-28.00|442.00|3" << keys;
    // Starting on 1 January gives back the 500 opening and counts the January row, so there are 4
    // rows instead of 3. The closing balance stays 442, because the start date only shifts amounts
    // between opening and movements.
    QTest::newRow("1 January to 31 March")
        << "doc.currentBalance('1000', '2026-01-01', '2026-03-31')"
        << "500.00|100.00|158.00|442.00|-58.00|442.00|4" << keys;
    // Months of a script Date count from 0, so (2026, 1, 1) is 1 February and must give the same
    // figures as the text '2026-02-01'.
    QTest::newRow("a Date as the ISO text")
        << "doc.currentBalance('1000', new Date(2026, 1, 1), '2026-03-31')"
        << "470.00|100.00|128.00|442.00|-28.00|442.00|3" << keys;
    // A number is not read as a date, even when its digits look like one. The start is dropped and
    // the figures are those from 1 January: opening 500, not 470.
    QTest::newRow("a number is an open bound")
        << "doc.currentBalance('1000', 20260201, '2026-03-31')"
        << "500.00|100.00|158.00|442.00|-58.00|442.00|4" << keys;
    // 30 February is not moved to 1 or 2 March. The bound is dropped without an error, and the
    // result is again the one from 1 January.
    QTest::newRow("an impossible date is an open bound")
        << "doc.currentBalance('1000', '2026-02-30', '2026-03-31')"
        << "500.00|100.00|158.00|442.00|-58.00|442.00|4" << keys;
    // The balance keeps the sign of debit minus credit, 0 - 100 = -100, while "amount" is turned
    // round to 100 for this account. For account 1000 above, balance and amount are equal.
    QTest::newRow("revenue reads positive")
        << "doc.currentBalance('3000', '2026-01-01', '2026-03-31')"
        << "||100.00|-100.00|-100.00|100.00|1" << keys;
    QTest::newRow("revenue credit and class")
        << "doc.currentBalance('3000', '2026-01-01', '2026-03-31')"
        << "100.00|4"
        << "credit bClass";
    // Fifteen keys give fourteen bars. A query without rows yields no zeros: even rowCount reads
    // as empty, so a script must not expect "0" here.
    QTest::newRow("nothing matches: every key empty")
        << "doc.currentBalance('9999')"
        << "||||||||||||||"
        << "opening debit credit balance total amount openingCurrency"
           " debitCurrency creditCurrency balanceCurrency totalCurrency"
           " amountCurrency rowCount bClass projectionStart";
    // The filter has to return true itself. A value that merely counts as true, such as 1, drops
    // the row, and that includes the opening row, so "opening" is empty too.
    QTest::newRow("a filter returning 1 keeps nothing")
        << "doc.currentBalance('1000', '', '', function () { return 1; })"
        << "|||||"
        << "opening debit credit balance total rowCount";
    // An exception in the filter does not reach the calling script; it counts as a refusal of that
    // row. The three credit rows throw, which leaves the opening 500 and the two debit rows worth
    // 200.
    QTest::newRow("a filter that throws drops the row")
        << "doc.currentBalance('1000', '', '', function (row) {"
           " if (row.value('JAmount') < 0) throw 'no'; return true; })"
        << "500.00|200.00||2"
        << "opening debit credit rowCount";
    // Shows that the index passed to the filter belongs to the table passed with it, since row i
    // of the table has the date of the row under test. The last condition keeps negative amounts,
    // so the opening and the debits go and 158 in 3 rows remains.
    QTest::newRow("a filter reads the row, the index and the table")
        << "doc.currentBalance('1000', '', '', function (row, i, table) {"
           " return table.rowCount > 10"
           " && table.row(i).value('JDate') === row.value('JDate')"
           " && Number(row.value('JAmount')) < 0; })"
        << "||158.00|3"
        << "opening debit credit rowCount";
    QTest::newRow("a non-function filter is ignored") << "doc.currentBalance('1000', '', '', 'x')"
                                                      << "200.00|5"
                                                      << "debit rowCount";
    // The part after && narrows the rows of the account. Of the 5 rows of 1000, the 3 credits have
    // contra account 4000, so debit is empty.
    QTest::newRow("a condition term") << "doc.currentBalance('1000&&JContraAccount=4000')"
                                      << "|158.00|3"
                                      << "debit credit rowCount";
    // Budget rows are kept apart from current ones: this account shows 300 here, against the 100
    // of current credit in the rows above.
    QTest::newRow("budget") << "doc.budgetBalance('3000')"
                            << "300.00|300.00|1"
                            << "credit amount rowCount";
    // When no start is passed, the answer itself says which date was used, here 2026-05-01. With a
    // start, as in the next row, that date comes back and the credit changes from 500 to 400.
    QTest::newRow("projection without start") << "doc.projectionBalance('3000')"
                                              << "500.00|2026-05-01"
                                              << "credit projectionStart";
    QTest::newRow("projection from a start") << "doc.projectionBalance('3000', '2026-03-01')"
                                             << "400.00|2026-03-01"
                                             << "credit projectionStart";
    QTest::newRow("VAT totals") << "doc.vatCurrentBalance('V80')"
                                << "8.00|8.00|1"
                                << "vatAmount vatPosted rowCount";
    // The one V80 row lies before April, so a later start leaves empty texts, the same answer as
    // for a code that does not exist.
    QTest::newRow("VAT outside the period") << "doc.vatCurrentBalance('V80', '2026-04-01')"
                                            << "||"
                                            << "vatTaxable vatAmount rowCount";
    QTest::newRow("unknown VAT code") << "doc.vatCurrentBalance('X*')"
                                      << "||"
                                      << "vatTaxable vatAmount rowCount";
}

void JsDocContBaseObjectTest::balances()
{
    QFETCH(QString, call);
    QFETCH(QString, expected);
    QFETCH(QString, keys);
    // Built anew for each data row, so a filter or a script variable of one case can't affect the
    // next.
    ScriptBook b;
    QVERIFY(b.valido());
    // The list becomes a script array, which is what lets the script below call map on it.
    b.engine.globalObject().setProperty(
        QStringLiteral("keys"), b.engine.toScriptValue(keys.split(QLatin1Char(' '))));
    // Missing keys and empty values both print as nothing between the bars. The test is against
    // undefined, not against a false value, so a real 0 would still be printed as "0".
    const QString got = b.text(QStringLiteral("var r = ") + call
        + QStringLiteral("; keys.map(function (k) {"
                         " return r[k] === undefined ? '' : r[k]; }).join('|')"));
    QCOMPARE(got, expected);
}

void JsDocContBaseObjectTest::queriesWithoutAnAccountingJournal()
{
    // A document without accounting has to answer quietly, since the same script may run on any
    // file. The kind of "nothing" depends on the kind of answer: an empty object for balances and
    // VAT amounts, undefined for tables, rates and documents, empty text for interest and dates.
    std::unique_ptr<KivCartella> plain = DocumentBuilder().build();
    QJSEngine engine;
    engine.globalObject().setProperty(QStringLiteral("doc"),
        engine.newQObject(new JsDocContBaseObject(plain.get(), QString(), &engine)));
    QCOMPARE(
        engine.evaluate(QStringLiteral("Object.keys(doc.currentBalance('1000')).length")).toInt(),
        0);
    for (const char* call : { "doc.currentCard('1000')", "doc.journal()", "doc.vatReport()",
             "doc.accountsReport()", "doc.previousYear()", "doc.exchangeRate('EUR')" })
        QVERIFY2(engine.evaluate(QLatin1String(call)).isUndefined(), call);
    QCOMPARE(
        engine.evaluate(QStringLiteral("doc.currentInterest('1000', 5)")).toString(), QString());
    QCOMPARE(engine.evaluate(QStringLiteral("doc.startPeriod('Q1')")).toString(), QString());
    QCOMPARE(engine
                 .evaluate(QStringLiteral("Object.keys(doc.vatAmountsCalc('V80', '108'))"
                                          ".length"))
                 .toInt(),
        0);
}

void JsDocContBaseObjectTest::handedOverJournalIsTheOneRead()
{
    ScriptBook b;
    QVERIFY(b.valido());
    // Asked before the hand-over, so the object has already answered from the book's own journal.
    // The same question below must then change its answer, which shows that the journal handed
    // over takes the place of the earlier one.
    QCOMPARE(b.text(QStringLiteral("doc.currentBalance('1000').debit")), QStringLiteral("200.00"));
    b.object->setJournal_Budget_RisolviFormule(
        QSharedPointer<JournalTransactions>::create(b.motore));
    // An accounting file with an empty journal still has the key, with an empty text. A document
    // without accounting returns an object with no keys at all.
    QCOMPARE(b.text(QStringLiteral("doc.currentBalance('1000').debit")), QString());
    QCOMPARE(b.text(QStringLiteral("doc.journal().rowCount")), QStringLiteral("0"));
}

void JsDocContBaseObjectTest::cardsAndTheirFramingRows()
{
    ScriptBook b;
    QVERIFY(b.valido());
    // The card frames its movements with two extra rows: 1 opening row + 3 movements + 1 totals
    // row = 5. The variables c and last are used by the checks that follow.
    b.run(QStringLiteral("var c = doc.currentCard('1000', '2026-02-01', '2026-03-31');"
                         " var last = c.rowCount - 1;"));
    QCOMPARE(b.text(QStringLiteral("c.name")), QStringLiteral("CurrentCard_1000"));
    // The prefix and the argument exactly as passed.
    QCOMPARE(b.text(QStringLiteral("doc.currentCard('1000|1010').name")),
        QStringLiteral("CurrentCard_1000|1010"));
    QCOMPARE(b.text(QStringLiteral("doc.vatCurrentCard('v-81|x.y').name")),
        QStringLiteral("VatCurrentCard_v-81|x.y"));
    // The filter sees the table the query works on, which has a name of its own, spelled as here,
    // and not the name of a card.
    QCOMPARE(b.text(QStringLiteral("var seen = ''; doc.currentBalance('1000', '', '',"
                                   " function (r, i, t) { seen = t.name; return true; }); seen")),
        QStringLiteral("jornalcalc"));
    QCOMPARE(b.text(QStringLiteral("c.rowCount")), QStringLiteral("5"));
    // Type 2 is the carry-forward constant: the January credit of 30 lies before the period, so
    // the first row brings forward 470 rather than the plain opening of 500.
    QCOMPARE(b.text(QStringLiteral("c.value(0, 'JOperationType')")), QStringLiteral("2"));
    QCOMPARE(b.text(QStringLiteral("c.value(0, 'JBalance')")), QStringLiteral("470.00"));
    // Type 6 marks the totals row. It carries the closing balance and the sums of the period,
    // which must equal those of currentBalance for the same dates: 442 and 128.
    QCOMPARE(b.text(QStringLiteral("c.value(last, 'JOperationType')")), QStringLiteral("6"));
    QCOMPARE(b.text(QStringLiteral("c.value(last, 'JBalance')")), QStringLiteral("442.00"));
    QCOMPARE(b.text(QStringLiteral("c.value(last, 'JCreditAmount')")), QStringLiteral("128.00"));
    // Only opening rows before the period: the initial balance.
    QCOMPARE(b.text(QStringLiteral("doc.currentCard('1000').value(0, 'JOperationType')")),
        QStringLiteral("1"));
    // A card of nothing holds only its totals row.
    QCOMPARE(b.text(QStringLiteral("var n = doc.currentCard('9999'); n.rowCount + ' '"
                                   " + n.value(0, 'JOperationType')")),
        QStringLiteral("1 6"));

    b.run(QStringLiteral("var v = doc.vatCurrentCard('V80');"));
    QCOMPARE(b.text(QStringLiteral("v.name")), QStringLiteral("VatCurrentCard_V80"));
    // A VAT card has no framing rows. Its single row is a transaction, type 3, so a script must
    // not skip the first and last rows as it would on an account card.
    QCOMPARE(b.text(QStringLiteral("v.rowCount + ' ' + v.value(0, 'JOperationType')")),
        QStringLiteral("1 3"));
    QCOMPARE(b.text(QStringLiteral("doc.budgetCard('3000').name + ' '"
                                   " + doc.projectionCard('3000').name + ' '"
                                   " + doc.vatBudgetCard('V80').name + ' '"
                                   " + doc.vatProjectionCard('V80').name")),
        QStringLiteral("BudgetCard_3000 ProjectionCard_3000 VatBudgetCard_V80 "
                       "VatProjectionCard_V80"));
    // Each card is a table of its own: changing one leaves the next alone.
    b.run(QStringLiteral("c.rows[1]; c.value(1, 'JBalance')"));
    // Row 0 is the 470 carried forward, so row 1 shows the running balance after the first
    // movement: 470 + 100 = 570.
    QCOMPARE(b.text(QStringLiteral("doc.currentCard('1000', '2026-02-01', '2026-03-31')"
                                   ".value(1, 'JBalance')")),
        QStringLiteral("570.00"));
}

void JsDocContBaseObjectTest::interestAndDescriptionsAsTheQueryEngineGives()
{
    ScriptBook b;
    QVERIFY(b.valido());
    const auto journal = b.object->getJournalTransactions();
    QVERIFY(journal);
    // The engine takes dates as yyyymmdd while the script passes ISO text, so the two calls below
    // also check that conversion. The 1 is the current origin type, and the empty start leaves the
    // period open.
    Param_JournalCompute_Balance param = ScriptAccountingQueries::queryParam(
        1, QStringLiteral("1000"), QString(), QStringLiteral("20261231"), QString());
    const QString direct = JournalCompute(journal).Get_AccountInterest(param, QStringLiteral("5"));
    // Needed before comparing: two empty answers would be equal and would prove nothing.
    QVERIFY(!direct.isEmpty());
    // The rate is accepted as a number and, in the next check, as a text, with the same result.
    QCOMPARE(b.text(QStringLiteral("doc.currentInterest('1000', 5, '', '2026-12-31')")), direct);
    QCOMPARE(b.text(QStringLiteral("doc.currentInterest('1000', '5', '', '2026-12-31')")), direct);
    QCOMPARE(b.text(QStringLiteral("doc.accountDescription('3000')")), QStringLiteral("Sales"));
    // An unknown column gives an empty text, not an error, just as an unknown VAT code does below.
    QCOMPARE(b.text(QStringLiteral("doc.accountDescription('3000', 'NoSuchColumn')")), QString());
    QCOMPARE(b.text(QStringLiteral("doc.vatDescription('V80')")), QStringLiteral("Standard"));
    QCOMPARE(b.text(QStringLiteral("doc.vatDescription('V99')")), QString());
    // Single currency: no exchange difference.
    QCOMPARE(b.text(QStringLiteral("doc.budgetExchangeDifference('1000')")), QString());
}

void JsDocContBaseObjectTest::journalFilters()
{
    ScriptBook b;
    QVERIFY(b.valido());
    const auto journal = b.object->getJournalTransactions();
    QVERIFY(journal);
    // The expected counts are taken from the C++ journal with the same conditions the script
    // filters should apply, so the test does not depend on how many rows the book has.
    int budget = 0, centres = 0, ordinary = 0;
    for (const auto& line : journal->lines.listaRighe) {
        const int origin = line->CampoDatiGetInt(JournalTransactions::JOriginType);
        const int type = line->CampoDatiGetInt(JournalTransactions::JAccountType);
        budget += origin == 2;
        // The account type is a set of bits, so a filter matches when one of its bits is present.
        // 14 takes in the three cost centre types 2, 4 and 8 without naming each.
        centres += (type & 14) != 0;
        ordinary += origin == 1 && (type & 1) != 0;
    }
    // Each filter must have something to find, otherwise a count of 0 would match a filter that
    // returns nothing.
    QVERIFY(budget > 0 && centres > 0 && ordinary > 0);
    // Returns the name and the row count when each row passes the test, or the first row that does
    // not. The two together show that no foreign row got in and that none is missing.
    const QString check = QStringLiteral(
        "(function (t, test) { for (var i = 0; i < t.rowCount; ++i)"
        " if (!test(Number(t.value(i, 'JOriginType')), Number(t.value(i, 'JAccountType'))))"
        " return 'row ' + i; return t.name + ' ' + t.rowCount; })");
    QCOMPARE(b.text(check + QStringLiteral("(doc.journal(), function () { return true; })")),
        QStringLiteral("Journal %1").arg(journal->lines.count()));
    QCOMPARE(b.text(check + QStringLiteral("(doc.journal(2), function (o) { return o === 2; })")),
        QStringLiteral("Journal %1").arg(budget));
    // An origin of 0 puts no condition on the origin, so cost centre rows of both current and
    // budget transactions are expected here.
    QCOMPARE(
        b.text(check + QStringLiteral("(doc.journal(0, 14), function (o, t) { return t & 14; })")),
        QStringLiteral("Journal %1").arg(centres));
    QCOMPARE(b.text(check
                 + QStringLiteral("(doc.journal(1, 1), function (o, t) {"
                                  " return o === 1 && (t & 1); })")),
        QStringLiteral("Journal %1").arg(ordinary));
    QVERIFY(b.text(QStringLiteral("doc.journal().columnNames.indexOf('JAccount') >= 0")) == "true");
    // The copy is the script's: writing to it leaves the journal as it was.
    const int before = journal->lines.count();
    b.run(QStringLiteral("doc.journal(2)"));
    QCOMPARE(journal->lines.count(), before);
}

void JsDocContBaseObjectTest::reportsAsTables()
{
    ScriptBook b;
    QVERIFY(b.valido());
    QCOMPARE(b.text(QStringLiteral("var a = doc.accountsReport(); a.name")),
        QStringLiteral("AccountsReport"));
    QVERIFY(b.run(QStringLiteral("a.rowCount")).toInt() > 0);
    // Two calls refill one document table.
    QCOMPARE(b.text(QStringLiteral("var a2 = doc.accountsReport('2026-01-01', '2026-01-31');"
                                   " a.rowCount === a2.rowCount && a.name === a2.name")),
        QStringLiteral("true"));

    // The name is not a fixed text as for the accounts report: it is the XML name of the book's
    // own VAT summary table.
    QCOMPARE(b.text(QStringLiteral("var v = doc.vatReport(); v.name")),
        b.motore->tabRiassuntoIva->GetNameXML());
    QVERIFY(b.run(QStringLiteral("v.rowCount")).toInt() > 0);

    // The book has no supplier invoices, yet the answer is a table with zero rows and not
    // undefined. Its columns exist as well, so a script can look them up before it knows whether
    // there are rows.
    QCOMPARE(b.text(QStringLiteral("var s = doc.invoicesSuppliers(); s.name + ' ' + s.rowCount")),
        QStringLiteral("JournalSuppliers 0"));
    QCOMPARE(b.text(QStringLiteral("s.columnNames.indexOf('CounterpartyId') >= 0"
                                   " && s.columnNames.indexOf('JRowOrigin') >= 0")),
        QStringLiteral("true"));
    QCOMPARE(
        b.text(QStringLiteral("doc.invoicesCustomers().name")), QStringLiteral("JournalCustomers"));
    // The customer and supplier journal passes the same filters as the journal.
    QCOMPARE(
        b.text(QStringLiteral("var cs = doc.journalCustomersSuppliers(2); cs.name + ' '"
                              " + cs.rowCount + ' ' + (doc.journalCustomersSuppliers().rowCount"
                              " > doc.journalCustomersSuppliers(1, 1).rowCount)")),
        QStringLiteral("Journal 0 true"));

    // A file without VAT codes has no VAT summary.
    OpzioniCreaCartella withoutVat(CartellaAppDes(100, 100, 100));
    withoutVat.lingua = QLocale::c();
    std::unique_ptr<KivCartella> plainBook = DocumentBuilder(withoutVat).programEngine().build();
    // Makes sure that this is an accounting file. Otherwise vatReport() would be undefined for the
    // reason tested earlier, and not because the file has no VAT codes.
    QVERIFY(plainBook && qobject_cast<ContBase*>(plainBook->GetKivAction()));
    {
        QJSEngine engine;
        engine.globalObject().setProperty(QStringLiteral("doc"),
            engine.newQObject(new JsDocContBaseObject(plainBook.get(), QString(), &engine)));
        QVERIFY(engine.evaluate(QStringLiteral("doc.vatReport()")).isUndefined());
        // The accounts report still works on the same file, so just the VAT answer is missing.
        QVERIFY(!engine.evaluate(QStringLiteral("doc.accountsReport()")).isUndefined());
    }

    // Income and expense files have no accounts report.
    BudgetBooks cassa(JournalBooks::opzioniEntrateUscite());
    QVERIFY(cassa.valido());
    QJSEngine engine;
    engine.globalObject().setProperty(QStringLiteral("doc"),
        engine.newQObject(new JsDocContBaseObject(cassa.cartella.get(), QString(), &engine)));
    // The journal is still there for this kind of file, as the next check shows, so a script has
    // to test each report separately.
    QVERIFY(engine.evaluate(QStringLiteral("doc.accountsReport()")).isUndefined());
    QCOMPARE(engine.evaluate(QStringLiteral("doc.journal().name")).toString(),
        QStringLiteral("Journal"));
}

void JsDocContBaseObjectTest::periodsAndVat()
{
    ScriptBook b;
    QVERIFY(b.valido());
    // Without an argument the period of the file is used. Q2 runs from April to June, M1 is
    // January, and 2S, the second half-year, begins on 1 July. Dates come back in ISO form.
    QCOMPARE(b.text(QStringLiteral("[doc.startPeriod(), doc.endPeriod(), doc.startPeriod('Q2'),"
                                   " doc.endPeriod('Q2'), doc.endPeriod('M1'),"
                                   " doc.startPeriod('2S')].join()")),
        QStringLiteral("2026-01-01,2026-12-31,2026-04-01,2026-06-30,2026-01-31,2026-07-01"));

    // The amount is taken with VAT included: at 8% the taxable part of 108 is 108 / 1.08 = 100,
    // which leaves 8 of VAT.
    QCOMPARE(b.text(QStringLiteral("var v = doc.vatAmountsCalc('V80', '108');"
                                   " [v.vatTaxable, v.vatAmount, v.vatRate, v.vatAccount].join()")),
        QStringLiteral("100.00,8.00,8.00,2200"));
    // A minus before the code reverses the sign of the result; the amount passed stays positive.
    QCOMPARE(b.text(QStringLiteral("doc.vatAmountsCalc('-V80', '108').vatTaxable")),
        QStringLiteral("-100.00"));
    // The third argument is a percentage that splits the VAT of 8.00: at 50 it leaves 4.00 not
    // deductible and 4.00 posted.
    QCOMPARE(b.text(QStringLiteral("var n = doc.vatAmountsCalc('V80', '108', '50');"
                                   " n.vatNotDeductible + ' ' + n.vatPosted")),
        QStringLiteral("4.00 4.00"));
    for (const char* call : { "doc.vatAmountsCalc('NONE', '108')", "doc.vatAmountsCalc('', '')",
             "doc.vatAmountsCalc()" }) {
        const QJSValue count = b.run(
            QStringLiteral("Object.keys(") + QLatin1String(call) + QStringLiteral(").length"));
        // An error value also converts to the number 0, so isNumber() has to come first to tell an
        // empty object from a failed script.
        QVERIFY2(count.isNumber() && count.toInt() == 0, call);
    }
    // A left-out amount is an empty text: an answer, not a script error.
    const QJSValue noAmount = b.run(QStringLiteral("doc.vatAmountsCalc('V80')"));
    // A script error is an object too, so isObject() alone would not tell the two apart.
    QVERIFY2(!noAmount.isError(), qPrintable(noAmount.toString()));
    QVERIFY(noAmount.isObject());
    // A file in one currency has no exchange rates.
    for (const char* call : { "doc.exchangeRate('EUR', '2026-01-01')", "doc.exchangeRate()" }) {
        const QJSValue rate = b.run(QLatin1String(call));
        QVERIFY2(rate.isUndefined(), call);
    }
}

void JsDocContBaseObjectTest::previousYears()
{
    cartmgrtest::ManagerFixture f;
    const QDir docs(f.docs);
    // Writes a complete book that names its previous year by plain file name, so the link is
    // followed within the same folder. An empty previous name ends the chain.
    const auto write = [&](const QString& name, const QString& previous, const QString& password) {
        ScriptBook book;
        if (!book.valido())
            return false;
        book.motore->datiBaseConta.NomeFileAnnoPrecedente = previous;
        if (!password.isEmpty()) {
            // The base data are taken out, changed and set back as a whole, so the other values
            // stay as they were.
            DatiBaseCartella dati = book.cartella->GetDatiBase();
            dati.password = password;
            book.cartella->SetDatiBase(dati, nullptr);
        }
        // Comes after the previous year and the password are set and before the file is written,
        // so it works on the final values.
        book.cartella->SysKey_SetSysKeyConValoriVariabili();
        return writeDocumentFile(*book.cartella, docs.filePath(name));
    };
    QVERIFY(write(QStringLiteral("2026.ac2"), QStringLiteral("2025.ac2"), QString()));
    QVERIFY(write(QStringLiteral("2025.ac2"), QStringLiteral("2024.ac2"), QString()));
    // 2024 points back at 2026: a loop.
    QVERIFY(write(QStringLiteral("2024.ac2"), QStringLiteral("2026.ac2"), QString()));
    QVERIFY(write(QStringLiteral("locked.ac2"), QString(), QStringLiteral("pw")));

    KivCartella* current = f.mgr->LeggiDaFile(
        docs.filePath(QStringLiteral("2026.ac2")), QString(), false, false, false, true, true);
    QVERIFY(current);
    auto* engine = qobject_cast<ContBase*>(current->GetKivAction());
    QVERIFY(engine);
    {
        QJSEngine js;
        auto* object = new JsDocContBaseObject(current, QStringLiteral("ch.test"), &js);
        js.globalObject().setProperty(QStringLiteral("doc"), js.newQObject(object));
        const auto eval = [&](const char* code) { return js.evaluate(QLatin1String(code)); };

        // Zero and negative steps give no document: 0 does not mean the current file.
        QVERIFY(eval("doc.previousYear(0)").isUndefined());
        QVERIFY(eval("doc.previousYear(-1)").isUndefined());
        // The year read is still 2026, although the file is 2025.ac2: the books written above are
        // all made from the same fixture and have the same period. The check shows that a usable
        // accounting object came back, not which file it is; the lookup below proves the file.
        QCOMPARE(eval("var p = doc.previousYear(); p.startPeriod()").toString(),
            QStringLiteral("2026-01-01"));
        KivCartella* p2025
            = f.mgr->TrovaCartellaDaNomeFile(docs.filePath(QStringLiteral("2025.ac2")), false);
        QVERIFY(p2025);
        f.mgr->RilasciaKivCartella(p2025, false);
        // Asked again, the open file is reused.
        const int open = f.mgr->GetListaCartelle().size();
        QVERIFY(!eval("doc.previousYear(1)").isUndefined());
        QCOMPARE(f.mgr->GetListaCartelle().size(), open);
        QVERIFY(!eval("doc.previousYear(2)").isUndefined());
        // Back at the file itself: the chain stops.
        QVERIFY(eval("doc.previousYear(3)").isUndefined());
        // A huge step count gives the same undefined. The walk stops where the chain closes, so it
        // can't go round the loop 100000 times.
        QVERIFY(eval("doc.previousYear(100000)").isUndefined());

        // A protected file asks for its password: refused when nobody
        // answers, read when it is typed.
        engine->datiBaseConta.NomeFileAnnoPrecedente = QStringLiteral("locked.ac2");
        // No password is queued yet, so the question stays unanswered and the call ends with
        // undefined, without leaving the file among the open ones.
        QVERIFY(eval("doc.previousYear()").isUndefined());
        QCOMPARE(f.prompt->Domande().size(), 1);
        QCOMPARE(f.prompt->Domande().at(0).tipo, ScriptedUserPrompt::TipoPassword);
        QVERIFY(
            !f.mgr->TrovaCartellaDaNomeFile(docs.filePath(QStringLiteral("locked.ac2")), false));
        // Queued before the next call, which reads it when the question is put. The count of 2
        // below shows that the earlier refusal was not remembered and that the user is asked
        // again.
        f.prompt->AggiungiPassword(QStringLiteral("pw"));
        QVERIFY(!eval("doc.previousYear()").isUndefined());
        QCOMPARE(f.prompt->Domande().size(), 2);

        // The file itself is no previous year.
        engine->datiBaseConta.NomeFileAnnoPrecedente = QStringLiteral("2026.ac2");
        QVERIFY(eval("doc.previousYear()").isUndefined());
    }
    // Released after the inner block, when the script engine and its values that read this
    // document are gone.
    f.mgr->RilasciaKivCartella(current, false);
}

// Named as a file of its own folder, the previous year is looked for there,
// among the open books as on disk: never another company's book of the same
// name open from another folder.
void JsDocContBaseObjectTest::previousYearIsTheBookOfItsOwnFolder()
{
    cartmgrtest::ManagerFixture f;
    const QDir docs(f.docs);
    QVERIFY(docs.mkpath(QStringLiteral("acme")) && docs.mkpath(QStringLiteral("beta")));
    // Like the writer of the previous test, but with a header. The header is what tells the books
    // apart, because three of them have the same file name and all have the same figures.
    const auto write = [&](const QString& name, const QString& previous, const QString& header) {
        ScriptBook book;
        if (!book.valido())
            return false;
        book.motore->datiBaseConta.NomeFileAnnoPrecedente = previous;
        DatiBaseCartella dati = book.cartella->GetDatiBase();
        dati.intestazione1 = header;
        book.cartella->SetDatiBase(dati, nullptr);
        book.cartella->SysKey_SetSysKeyConValoriVariabili();
        return writeDocumentFile(*book.cartella, docs.filePath(name));
    };
    QVERIFY(write(
        QStringLiteral("acme/2024.ac2"), QStringLiteral("2023.ac2"), QStringLiteral("Acme 2024")));
    QVERIFY(write(QStringLiteral("acme/2023.ac2"), QString(), QStringLiteral("Acme 2023")));
    QVERIFY(write(QStringLiteral("beta/2023.ac2"), QString(), QStringLiteral("Beta 2023")));
    // A copy kept under a folder whose path holds this book's whole path.
    const QString backup
        = QStringLiteral("backup") + docs.absoluteFilePath(QStringLiteral("acme/2023.ac2"));
    QVERIFY(docs.mkpath(QFileInfo(backup).path()));
    QVERIFY(write(backup, QString(), QStringLiteral("Backup 2023")));
    const auto open = [&](const char* name) {
        return f.mgr->LeggiDaFile(
            docs.filePath(QLatin1String(name)), QString(), false, false, false, true, true);
    };
    {
        BudgetBooks book(BudgetBooks::conBudget(BudgetBooks::opzioniEntrateUscite()));
        QVERIFY(book.valido());
        DatiBaseCartella dati = book.cartella->GetDatiBase();
        dati.intestazione1 = QStringLiteral("Cash 2023");
        book.cartella->SetDatiBase(dati, nullptr);
        book.cartella->SysKey_SetSysKeyConValoriVariabili();
        QVERIFY(
            writeDocumentFile(*book.cartella, docs.filePath(QStringLiteral("acme/cash2023.ac2"))));
    }
    // Opened first so that it comes before the right book among the open ones. The acme book of
    // 2023 is deliberately not opened here: the first question below has to fetch it from disk.
    KivCartella* copy
        = f.mgr->LeggiDaFile(docs.filePath(backup), QString(), false, false, false, true, true);
    KivCartella* other = open("beta/2023.ac2");
    KivCartella* cash = open("acme/cash2023.ac2");
    KivCartella* current = open("acme/2024.ac2");
    QVERIFY(copy && other && cash && current);
    // A condition of the last case below, which needs a book of a kind that differs from the
    // current one.
    QVERIFY(!GruppiApplicazioni::IsSameTypeForMerge(current, cash));
    auto* engine = qobject_cast<ContBase*>(current->GetKivAction());
    QVERIFY(engine);
    {
        QJSEngine js;
        auto* object = new JsDocContBaseObject(current, QStringLiteral("ch.test"), &js);
        js.globalObject().setProperty(QStringLiteral("doc"), js.newQObject(object));
        // Goes through previousYear() anew each time. If that gave undefined, the call to info
        // would fail and the text compared would be the error, so a missing book can't be mistaken
        // for a match.
        const auto header = [&]() {
            return js.evaluate(QStringLiteral("doc.previousYear().info('Base', 'HeaderLeft')"))
                .toString();
        };
        // Opened from this book's folder while the other company's book and
        // a backup copy whose path holds this one are open.
        QCOMPARE(header(), QStringLiteral("Acme 2023"));
        // Now open, it is found also under its name in another letter case,
        // which names no file on disk; the copy listed before it still is not.
        engine->datiBaseConta.NomeFileAnnoPrecedente = QStringLiteral("2023.AC2");
        QVERIFY(!QFileInfo::exists(docs.filePath(QStringLiteral("acme/2023.AC2"))));
        QCOMPARE(header(), QStringLiteral("Acme 2023"));
        // A name in another folder is that folder's book.
        engine->datiBaseConta.NomeFileAnnoPrecedente = QStringLiteral("../beta/2023.ac2");
        QCOMPARE(header(), QStringLiteral("Beta 2023"));
        // Open, a book of another kind of accounting is the year its name
        // gives too; from disk the engine would refuse it.
        engine->datiBaseConta.NomeFileAnnoPrecedente = QStringLiteral("cash2023.ac2");
        QCOMPARE(header(), QStringLiteral("Cash 2023"));
    }
    // The current book and the three opened by hand are released once the script engine of the
    // inner block is gone.
    f.mgr->RilasciaKivCartella(current, false);
    f.mgr->RilasciaKivCartella(other, false);
    f.mgr->RilasciaKivCartella(cash, false);
    f.mgr->RilasciaKivCartella(copy, false);
}

void JsDocContBaseObjectTest::exchangeRatesOfAMultiCurrencyFile()
{
    OpzioniCreaCartella options(CartellaAppDes(100, 120, 100));
    options.lingua = QLocale::c();
    options.decimaliImporto = 2;
    options.decimaliDivisa = 2;
    std::unique_ptr<KivCartella> file = DocumentBuilder(options).programEngine().build();
    auto* engine = file ? qobject_cast<ContDoppia*>(file->GetKivAction()) : nullptr;
    // The currency table is used below, so the file must be an accounting one with several
    // currencies before anything is put into it.
    QVERIFY(engine && engine->datiBaseConta.ConMultidivisa);
    engine->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    RigaList* rates = engine->tabCambi->GetRigheMap(KDTabDati::ListaBase);
    // Removes the rows the new file came with, so that only the three rates below can answer.
    rates->EveryDelete();
    // EUR against CHF, and from 2024 a dated rate; USD through EUR.
    for (const LibroContabile::Riga& fields :
        { LibroContabile::Riga { { 1010, "EUR" }, { 1018, "CHF" }, { 1014, "0.8" } },
            LibroContabile::Riga { { 1010, "EUR" }, { 1019, "20240101" }, { 1014, "0.5" } },
            LibroContabile::Riga { { 1010, "USD" }, { 1018, "EUR" }, { 1014, "2" } } }) {
        TipoRiga row;
        // Each pair is a field number and its text, so the rates and the date are entered as
        // texts, the date as yyyymmdd.
        for (const auto& field : fields)
            row.CampoDatiSet(field.first, field.second);
        rates->AddRiga(row, true);
    }
    QJSEngine js;
    js.globalObject().setProperty(
        QStringLiteral("doc"), js.newQObject(new JsDocContBaseObject(file.get(), QString(), &js)));
    const auto rate = [&](const char* code) { return js.evaluate(QLatin1String(code)); };
    // The date lies before the dated row, so the undated rate of 0.8 applies. The answer is its
    // inverse, 1 / 0.8 = 1.25, with twelve decimals.
    QCOMPARE(
        rate("doc.exchangeRate('EUR', '2023-06-30')").toString(), QStringLiteral("1.250000000000"));
    // Month 5 of a script Date is June, so this asks for 1 June 2024. The rate dated 1 January
    // 2024 is in force by then, and 1 / 0.5 = 2.
    QCOMPARE(rate("doc.exchangeRate('EUR', new Date(2024, 5, 1))").toString(),
        QStringLiteral("2.000000000000"));
    // A currency without a row gives undefined rather than a rate of 1 or 0.
    QVERIFY(rate("doc.exchangeRate('GBP', '2024-06-01')").isUndefined());
    // Left-out arguments are empty texts, never a script error.
    for (const char* call : { "doc.exchangeRate()", "doc.exchangeRate('EUR')" })
        QVERIFY2(!rate(call).isError(), qPrintable(rate(call).toString()));
}

void JsDocContBaseObjectTest::accountingDocumentsGetTheAccountingObject()
{
    ScriptBook b;
    QVERIFY(b.valido());
    std::unique_ptr<KivCartella> plain = DocumentBuilder().build();
    QJSEngine engine;
    JsScripts::JsApplicationObject application(&engine);
    // The application object chooses the class by the kind of document. The declared type is the
    // general document object, so only the cast shows which one was created.
    QVERIFY(qobject_cast<JsDocContBaseObject*>(application.createDocument(b.cartella.get())));
    JsScripts::JsDocumentObject* other = application.createDocument(plain.get());
    // Has to come before the next check: casting a null pointer also gives null, and the test
    // would pass without a document.
    QVERIFY(other);
    QVERIFY(!qobject_cast<JsDocContBaseObject*>(other));
}

void JsDocContBaseObjectTest::scriptAnswersEqualTheQueryEngineOnABenchmarkBook()
{
    // The messages and managers are declared before the books, so they are still there when the
    // books are destroyed.
    MsgMgr messages;
    messages.SetTestMode(true);
    ScopedManagers managers;
    managers.set(&messages);
    DoppiaBooks books;
    // A fixed seed gives the same book on each run, so a difference can be reproduced.
    QRandomGenerator rng(5);
    QVERIFY(makeDoppiaBooks(books, 24, 600, rng));
    // The period is set before the recalculation, so the results computed there already use it.
    books.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    books.motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    books.motore->RicalcolaTutto();
    QJSEngine engine;
    auto* object = new JsDocContBaseObject(books.cartella.get(), QString(), &engine);
    engine.globalObject().setProperty(QStringLiteral("doc"), engine.newQObject(object));
    const auto journal = object->getJournalTransactions();
    QVERIFY(journal && journal->lines.count() > 1000);

    // One open period, one from the start of the year, and one that begins and ends in the middle
    // of a month, where rows before the start have to go into the opening.
    const QList<QPair<QString, QString>> periods { { QString(), QString() },
        { QStringLiteral("20260101"), QStringLiteral("20260331") },
        { QStringLiteral("20260415"), QStringLiteral("20260815") } };
    const QStringList keys { "opening", "debit", "credit", "balance", "total", "amount", "rowCount",
        "bClass" };
    // Read side by side with keys: fields[k] is the engine's field for keys[k], 1 for "opening" up
    // to 11 for "bClass". A key added to one list needs its number at the same place in the other.
    const int fields[] = { 1, 2, 3, 4, 5, 12, 14, 11 };
    int compared = 0;
    for (int a = 0; a < 24; ++a) {
        const QString account = QString::number(1000 + a);
        for (const auto& period : periods) {
            Param_JournalCompute_Balance param
                = ScriptAccountingQueries::queryParam(1, account, period.first, period.second, {});
            param.bClass = 0;
            QList<int> rows;
            const JournalCompute compute(journal);
            // The filter fills rows with the matching journal rows, and the balance is then
            // computed from that list, so these two calls must stay in this order.
            compute.FilterAccountTransactions(param, rows);
            const ContCampo direct = compute.Get_AccountBalance(param, rows);
            const QString args = QStringLiteral("'%1', '%2', '%3'")
                                     .arg(account, CDate::ToIsoDate(period.first),
                                         CDate::ToIsoDate(period.second));
            const QVariantMap plain
                = engine.evaluate(QStringLiteral("doc.currentBalance(%1)").arg(args))
                      .toVariant()
                      .toMap();
            // A filter that accepts every row must not change any figure. This compares the answer
            // through the script filter with the one without it.
            const QVariantMap filtered
                = engine
                      .evaluate(QStringLiteral("doc.currentBalance(%1, function () {"
                                               " return true; })")
                                    .arg(args))
                      .toVariant()
                      .toMap();
            for (int k = 0; k < keys.size(); ++k) {
                QString expected = direct.CampoDatiGetString(fields[k]);
                // The script gives an empty text where the engine returns a bare "0", so the
                // expected value is brought to the same form before comparing.
                if (expected == QLatin1String("0"))
                    expected.clear();
                QCOMPARE(plain.value(keys.at(k)).toString(), expected);
                QCOMPARE(filtered.value(keys.at(k)).toString(), expected);
            }
            // Each account needs movements in each period, otherwise the comparison above would
            // only match empty texts.
            QVERIFY(!plain.value(QStringLiteral("debit")).toString().isEmpty()
                || !plain.value(QStringLiteral("credit")).toString().isEmpty());
            const QString last
                = engine
                      .evaluate(QStringLiteral("var c = doc.currentCard(%1);"
                                               " c.value(c.rowCount - 1, 'JBalance')")
                                    .arg(args))
                      .toString();
            // The totals row closing the card must agree with the balance query, since a script
            // may use either of them for the same figure.
            QCOMPARE(last, plain.value(QStringLiteral("balance")).toString());
            ++compared;
        }
    }
    // 24 accounts times 3 periods. It catches a loop that ran fewer times than intended and so
    // compared less.
    QCOMPARE(compared, 72);
}

KIVARA_REGISTER_TEST(JsDocContBaseObjectTest)
#include "tst_jsdoccontabaseobject.moc"
