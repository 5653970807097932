/*
 * Asks one accounting document the same questions through a QScriptEngine and a QJSEngine and
 * compares the answers as texts, then checks chosen answers of the legacy engine against fixed
 * values. TwoEngines publishes the document as doc in both engines, and a question is a piece of
 * script whose last value is the answer. The engines work on a document that the test keeps, so
 * the book is declared before them and goes after them. Globals set by one question remain for the
 * later ones on the same engine.
 */
#include "base/storage/kivcartmgr.h"
#include "bench/doppiabooks.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/journaltransactionsparam.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "kivapp/filtri/core/scriptaccountingqueries.h"
#include "kivapp/filtri/jsscripts/jsdoccontabaseobject.h"
#include "kivapp/filtri/scriptobjects/doccontabase.h"
#include "system/interrompiscriptengine.h"
#include "tests/kivapp/filtri/accountingscriptbook.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/managerfixture.h"

#include <QJSEngine>
#include <QRegularExpression>
#include <QScriptEngine>
#include <QTest>

using JsScripts::JsDocContBaseObject;
using ScriptObjects::DocContaBase;

namespace {

// Writes a result map as "key=value;" in key order, so that both engines'
// maps compare as texts.
const char* const showSource
    = "function show(m) { var k = [], out = ''; for (var p in m) k.push(p); k.sort();"
      " for (var i = 0; i < k.length; ++i) out += k[i] + '=' + m[k[i]] + ';'; return out; }";

// One accounting document published as "doc" on both script engines.
struct TwoEngines
{
    // The document stays with the caller and has to outlive this object, as both script objects
    // are built on the plain pointer.
    explicit TwoEngines(KivCartella* document)
    {
        legacyObject = new DocContaBase(document, QStringLiteral("ch.test"), &legacy);
        legacy.globalObject().setProperty(QStringLiteral("doc"), legacy.newQObject(legacyObject));
        // The two engines share no globals, so the helper is defined once in each of them.
        legacy.evaluate(QLatin1String(showSource));
        js.globalObject().setProperty(QStringLiteral("doc"),
            js.newQObject(new JsDocContBaseObject(document, QStringLiteral("ch.test"), &js)));
        js.evaluate(QLatin1String(showSource));
    }

    QString onLegacy(const QString& code)
    {
        // For a script that throws, evaluate returns the thrown value, so its text can still be
        // read after the exception state is cleared. The prefix lets callers tell a failure from
        // an answer.
        const QScriptValue result = legacy.evaluate(code);
        if (legacy.hasUncaughtException()) {
            legacy.clearExceptions();
            return QStringLiteral("error: ") + result.toString();
        }
        return result.toString();
    }

    QString onJs(const QString& code)
    {
        const QJSValue result = js.evaluate(code);
        // The same prefix as on the legacy engine, so a failure on this side alone shows up as a
        // difference in the comparison.
        return result.isError() ? QStringLiteral("error: ") + result.toString() : result.toString();
    }

    QScriptEngine legacy;
    QJSEngine js;
    DocContaBase* legacyObject = nullptr;
};

// Opening 100 on 1000, +50 and -20 against 4000, and a sale of 80 on the
// class 4 account 3000.
struct SmallBook : BudgetBooks
{
    SmallBook()
    {
        // Without an engine there are no tables to fill. The tests that use this book verify
        // valido() before asking anything.
        if (!motore)
            return;
        svuota(motore->tabConti);
        conto({ { 1011, "1000" }, { 1012, "Cash" }, { 1013, "1" }, { 1014, "10" } });
        conto({ { 1011, "3000" }, { 1012, "Sales" }, { 1013, "4" }, { 1014, "30" } });
        conto({ { 1011, "4000" }, { 1012, "Costs" }, { 1013, "3" }, { 1014, "30" } });
        conto({ { 1011, "5000" }, { 1012, "Unused" }, { 1013, "1" } });
        conto({ { 1010, "10" }, { 1012, "Liquidity" } });
        // The amounts are the base of the expected texts further down: account 1000 ends at 100 +
        // 50 - 20 = 130 and account 3000 at -80, while account 5000 has no movement. Changing an
        // amount or a date here changes those rows too.
        mov({ { 1010, "20260101" }, { 1030, "01" }, { 1350, "1000" }, { 1352, "100.00" } });
        mov({ { 1010, "20260201" }, { 1350, "1000" }, { 1351, "4000" }, { 1352, "50.00" } });
        mov({ { 1010, "20260301" }, { 1350, "4000" }, { 1351, "1000" }, { 1352, "20.00" } });
        mov({ { 1010, "20260401" }, { 1350, "4000" }, { 1351, "3000" }, { 1352, "80.00" } });
        // The balances are calculated after the last row has been added. The message list is
        // emptied last, so that it starts empty for the test.
        motore->RicalcolaTutto();
        messaggi.ClearList();
    }
};

// The questions an add-on asks, each giving a text.
QStringList questionsFor(const QStringList& accounts, const QStringList& vatCodes)
{
    QStringList code;
    // Each entry is two script arguments, start and end, put in as one piece. The first leaves
    // both ends open, the second is the first quarter, and the third begins in the middle of a
    // month, so that earlier movements have to go into the opening.
    const QStringList periods { QStringLiteral("'', ''"),
        QStringLiteral("'2026-01-01', '2026-03-31'"),
        QStringLiteral("'2026-02-15', '2026-12-31'") };
    for (const QString& account : accounts) {
        const QString a = QLatin1Char('\'') + account + QLatin1Char('\'');
        for (const QString& period : periods) {
            // Five questions for an account and period. Both markers are filled by a single arg
            // call, so text that comes in with the account is not searched for markers again.
            code << QStringLiteral("show(doc.currentBalance(%1, %2))").arg(a, period)
                 << QStringLiteral("show(doc.budgetBalance(%1, %2))").arg(a, period)
                 << QStringLiteral("show(doc.currentBalance(%1, %2, function (r) {"
                                   " return Number(r.value('JAmount')) > 0; }))")
                        .arg(a, period)
                 << QStringLiteral("doc.currentCard(%1, %2).toTsv()").arg(a, period)
                 << QStringLiteral("doc.currentInterest(%1, 5, %2)").arg(a, period);
        }
        // These three take no period and are asked once per account, which makes 3 x 5 + 3 = 18
        // questions for an account.
        code << QStringLiteral("show(doc.projectionBalance(%1, '2026-03-01'))").arg(a)
             << QStringLiteral("doc.projectionCard(%1).toTsv()").arg(a)
             << QStringLiteral("doc.accountDescription(%1)").arg(a);
    }
    // Five questions per VAT code; an empty list leaves them out.
    for (const QString& vatCode : vatCodes) {
        const QString v = QLatin1Char('\'') + vatCode + QLatin1Char('\'');
        code << QStringLiteral("show(doc.vatCurrentBalance(%1))").arg(v)
             << QStringLiteral("show(doc.vatCurrentBalance(%1, '2026-03-01', '2026-03-31'))").arg(v)
             << QStringLiteral("doc.vatCurrentCard(%1).toTsv()").arg(v)
             << QStringLiteral("show(doc.vatAmountsCalc(%1, '108'))").arg(v)
             << QStringLiteral("doc.vatDescription(%1)").arg(v);
    }
    // Four questions about the whole file. A missing VAT report is answered with 'none', because
    // calling toTsv on nothing would be a script error.
    code << QStringLiteral("doc.journal().toTsv()") << QStringLiteral("doc.journal(2).rowCount")
         << QStringLiteral("var v = doc.vatReport(); v ? v.toTsv() : 'none'")
         << QStringLiteral("[doc.startPeriod('Q2'), doc.endPeriod('1Y'), doc.endPeriod('M1')]"
                           ".join()");
    return code;
}

// The JavaScript engine's balance always has the currency keys, empty
// outside multi-currency files; the legacy engine's has them only there.
QString withoutCurrencyKeys(QString shown)
{
    // Only keys with an empty value are removed: "balance=130.00;balanceCurrency=;" becomes
    // "balance=130.00;", while "balanceCurrency=5.00;" would stay and make the comparison fail.
    return shown.remove(QRegularExpression(QStringLiteral("[a-z]+Currency=;")));
}

} // namespace

// The accounting questions of add-ons on the legacy engine.
class DocContaBaseTest : public QObject
{
    Q_OBJECT

private slots:
    void sameAnswersOnBothEngines();
    void sameAnswersOnBothEnginesOverABenchmarkBook();
    void balancesOfASmallBook_data();
    void balancesOfASmallBook();
    void aStoppedRunCallsNoFilterAgain();
    void leftOutAccountIsTheEmptyText_data();
    void leftOutAccountIsTheEmptyText();
    void cardsJournalsAndReportsAsTables();
    void customersSuppliersJournalGetsTheScriptsJournalOption_data();
    void customersSuppliersJournalGetsTheScriptsJournalOption();
    void previousYears();
    void exchangeRateDateIsAText_data();
    void exchangeRateDateIsAText();
};

void DocContaBaseTest::sameAnswersOnBothEngines()
{
    AccountingScriptBook book;
    QVERIFY(book.valido());
    TwoEngines engines(book.cartella.get());
    // Eight accounts and three VAT codes give 8 x 18 + 3 x 5 + 4 = 163 questions.
    const QStringList questions = questionsFor(
        { "1000", "2200", "3000", "4000", ".P1", "1", "Gr=", "1000|3000" }, { "V80", "-V80", "X" });
    int answered = 0;
    for (const QString& code : questions) {
        const QString legacy = engines.onLegacy(code);
        // Checked first, because two engines failing with the same message would otherwise count
        // as agreeing.
        QVERIFY2(!legacy.startsWith(QLatin1String("error")), qPrintable(code + legacy));
        QCOMPARE(legacy, withoutCurrencyKeys(engines.onJs(code)));
        // Counts answers longer than one character, so neither an empty text nor a lone "0" is
        // taken for a real answer. Of the 163 questions at least 82 have to pass this.
        answered += legacy.size() > 1;
    }
    // Most questions have a non-trivial answer: the comparison is not one of empties.
    QVERIFY(answered > questions.size() / 2);
}

void DocContaBaseTest::sameAnswersOnBothEnginesOverABenchmarkBook()
{
    MsgMgr messages;
    messages.SetTestMode(true);
    ScopedManagers managers;
    managers.set(&messages);
    DoppiaBooks books;
    // A fixed seed gives the same book on every run, so that a question that fails can be asked
    // again.
    QRandomGenerator rng(7);
    QVERIFY(makeDoppiaBooks(books, 12, 300, rng));
    // The questions use dates of 2026, so the accounting period is set to that year before the
    // recalculation.
    books.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    books.motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    books.motore->RicalcolaTutto();
    TwoEngines engines(books.cartella.get());
    QStringList accounts;
    // Accounts 1000 to 1011, the same 12 that is passed to makeDoppiaBooks.
    for (int a = 0; a < 12; ++a)
        accounts << QString::number(1000 + a);
    // No VAT codes here: 12 x 18 + 4 = 220 questions.
    for (const QString& code : questionsFor(accounts, {})) {
        const QString legacy = engines.onLegacy(code);
        QVERIFY2(!legacy.startsWith(QLatin1String("error")), qPrintable(code + legacy));
        QCOMPARE(legacy, withoutCurrencyKeys(engines.onJs(code)));
    }
    // Shows that the book is filled, since two engines would also agree about an empty one.
    QVERIFY(engines.onLegacy(QStringLiteral("doc.journal().rowCount")).toInt() > 300);
}

void DocContaBaseTest::balancesOfASmallBook_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    // Opening 100, debit 50 and credit 20 give a total of 50 - 20 = 30 and a balance of 130. The
    // opening is not one of the rows counted, so rowCount is 2.
    QTest::newRow("account")
        << "var b = doc.currentBalance('1000'); [b.opening, b.debit, b.credit, b.balance,"
           " b.total, b.rowCount, b.amount].join()"
        << "100.00,50.00,20.00,130.00,30.00,2,130.00";
    // The total keeps the sign of the credit, -80, and amount turns it round for a class 4
    // account. Account 1000, in class 1, has the same sign in balance and amount.
    QTest::newRow("class 4 reads positive")
        << "var b = doc.currentBalance('3000'); [b.total, b.amount].join()"
        << "-80.00,80.00";
    // Opening, balance and even the row count are empty when zero, so joining the three leaves
    // just the two bars.
    QTest::newRow("zero as the empty text")
        << "var b = doc.currentBalance('5000'); [b.opening, b.balance, b.rowCount].join('|')"
        << "||";
    // The filter has to return true itself. A 1 counts as true in an ordinary condition but drops
    // the row here, and the resulting count of zero reads as the empty text.
    QTest::newRow("a filter returning 1 keeps nothing")
        << "doc.currentBalance('1000', '', '', function () { return 1; }).rowCount"
        << "";
    // Of the movements +50 and -20 on account 1000 the second makes the filter throw. The
    // exception does not reach the calling script; the row is left out and one remains.
    QTest::newRow("a filter that throws drops the row")
        << "doc.currentBalance('1000', '', '', function (r) {"
           " if (Number(r.value('JAmount')) < 0) throw 'no'; return true; }).rowCount"
        << "1";
    // Were the number read as 15 February, the 50 booked on 1 February would belong to the opening
    // and the debit would be empty.
    QTest::newRow("a number as date is an open bound")
        << "doc.currentBalance('1000', 20260215).debit"
        << "50.00";
    // The 50 booked on 1 February lies before the start date and joins the opening: 100 + 50 =
    // 150.
    QTest::newRow("a date text bounds") << "doc.currentBalance('1000', '2026-02-15').opening"
                                        << "150.00";
    // The last movement is dated 1 April 2026, and the projection starts with the month after it.
    QTest::newRow("projection start") << "doc.projectionBalance('3000').projectionStart"
                                      << "2026-05-01";
    // Account 1000 is the one account put in group 10, so the group has the same balance of 130.
    QTest::newRow("group") << "doc.currentBalance('Gr=10').balance"
                           << "130.00";
    QTest::newRow("constants")
        << "[doc.ORIGINTYPE_BUDGET, doc.ACCOUNTTYPE_CC, doc.CONTRAACCOUNTTYPE_MULTIPLEFIRS].join()"
        << "2,14,2";
    // Without an argument the period is the whole year 2026; '1Y' ends on its last day, and 'Q2'
    // begins on 1 April.
    QTest::newRow("periods") << "[doc.startPeriod(), doc.endPeriod('1Y'), doc.startPeriod('Q2')]"
                                ".join()"
                             << "2026-01-01,2026-12-31,2026-04-01";
    // The keys are counted because an object turned into text looks the same with or without them.
    // The closing n makes the count the value of the script.
    QTest::newRow("unknown VAT code")
        << "var v = doc.vatAmountsCalc('NONE', '108'); var n = 0; for (var k in v) ++n; n"
        << "0";
}

void DocContaBaseTest::balancesOfASmallBook()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    SmallBook book;
    QVERIFY(book.valido());
    TwoEngines engines(book.cartella.get());
    // The fixed texts are compared with the legacy engine alone; agreement between the two engines
    // is the subject of the tests above.
    QCOMPARE(engines.onLegacy(code), expected);
}

// A run stopped inside a query's filter ends there: the filter is not
// called for the next rows, and no statement after the query runs.
void DocContaBaseTest::aStoppedRunCallsNoFilterAgain()
{
    SmallBook book;
    QVERIFY(book.valido());
    TwoEngines engines(book.cartella.get());
    // Kept as globals so that they can be read after the run has been stopped: calls counts the
    // filter calls, and after would show that the script went on.
    engines.legacy.evaluate(QStringLiteral("var calls = 0; var after = false;"));
    {
        // The guard has a block of its own, so it is gone before the last question runs on the
        // same engine.
        InterrompiScriptEngine guard(engines.legacy, 300);
        // The filter loops without end, so the evaluation can return only by being interrupted.
        engines.legacy.evaluate(QStringLiteral(
            "doc.currentCard('1000', '', '', function () { ++calls; for (;;) { var a = 1; } });"
            " after = true;"));
        QVERIFY(guard.IsInterrotto());
    }
    // Leaves nothing of the stopped run that the next question could take for an error of its own.
    engines.legacy.clearExceptions();
    // Account 1000 has more than one row, so a query that carried on would have called the filter
    // a second time.
    QCOMPARE(engines.onLegacy(QStringLiteral("[calls, after].join()")), QStringLiteral("1,false"));
}

void DocContaBaseTest::leftOutAccountIsTheEmptyText_data()
{
    QTest::addColumn<QString>("call");
    // The method name serves both as the row's name and as its data, so a failing row names the
    // call. A method added to this list is tested without further code.
    for (const char* call : { "currentBalance", "budgetBalance", "projectionBalance",
             "currentCard", "budgetCard", "projectionCard", "currentInterest", "budgetInterest",
             "budgetExchangeDifference", "accountDescription", "exchangeRate",
             "vatCurrentBalance", "vatBudgetBalance", "vatProjectionBalance", "vatCurrentCard",
             "vatBudgetCard", "vatProjectionCard", "vatDescription", "vatAmountsCalc" })
        QTest::newRow(call) << QString::fromLatin1(call);
}

// Every argument may be left out, the first too: it reads as the empty text.
void DocContaBaseTest::leftOutAccountIsTheEmptyText()
{
    QFETCH(QString, call);
    SmallBook book;
    QVERIFY(book.valido());
    TwoEngines engines(book.cartella.get());
    // Turns an answer into a text by its kind: a table through toTsv, another object through show,
    // and the rest with its type in front. That keeps undefined, "undefined:undefined", apart from
    // the empty text, "string:".
    const QString shown = QStringLiteral(
        "(function (v) { return v && typeof v == 'object' ? (v.toTsv ? v.toTsv() : show(v))"
        " : typeof v + ':' + v; })(doc.%1(%2))");
    // Filling the second marker with nothing gives doc.currentBalance(), and the comparison below
    // fills it with a quoted empty text, doc.currentBalance('').
    const QString leftOut = engines.onLegacy(shown.arg(call, QString()));
    QVERIFY2(!leftOut.startsWith(QLatin1String("error")), qPrintable(leftOut));
    QCOMPARE(leftOut, engines.onLegacy(shown.arg(call, QStringLiteral("''"))));
}

void DocContaBaseTest::cardsJournalsAndReportsAsTables()
{
    AccountingScriptBook book;
    QVERIFY(book.valido());
    TwoEngines engines(book.cartella.get());
    QCOMPARE(engines.onLegacy(QStringLiteral("var c = doc.currentCard('1000'); c.name")),
        QStringLiteral("CurrentCard_1000"));
    QCOMPARE(engines.onLegacy(QStringLiteral("doc.vatCurrentCard('V80').name")),
        QStringLiteral("VatCurrentCard_V80"));
    QCOMPARE(engines.onLegacy(QStringLiteral("doc.currentCard('Gr=1').name")),
        QStringLiteral("CurrentCard_Gr=1"));
    // Names are the prefix and the argument exactly as passed.
    QCOMPARE(engines.onLegacy(QStringLiteral("doc.currentCard('1000|1010').name")),
        QStringLiteral("CurrentCard_1000|1010"));
    QCOMPARE(engines.onLegacy(QStringLiteral("doc.vatCurrentCard('v-81|x.y').name")),
        QStringLiteral("VatCurrentCard_v-81|x.y"));
    // The two table names differ in the case of their first letter, and the comparison is
    // case-sensitive.
    QCOMPARE(engines.onLegacy(QStringLiteral("doc.invoicesSuppliers().name")),
        QStringLiteral("journalSuppliers"));
    QCOMPARE(engines.onLegacy(QStringLiteral("doc.invoicesCustomers().name")),
        QStringLiteral("JournalCustomers"));
    // The filter's third argument is the table being read. Its name is a text scripts can see, so
    // its spelling is checked letter for letter.
    QCOMPARE(engines.onLegacy(QStringLiteral("var seen = ''; doc.currentBalance('1000', '', '',"
                                             " function (r, i, t) { seen = t.name; return true; });"
                                             " seen")),
        QStringLiteral("jornalcalc"));
    // A file in one currency has no currency figures at all.
    QCOMPARE(engines.onLegacy(QStringLiteral("var b = doc.currentBalance('1000');"
                                             " ['openingCurrency' in b, 'amountCurrency' in b,"
                                             " 'balance' in b].join()")),
        QStringLiteral("false,false,true"));
    // The row count of a table is "0" when nothing is found, unlike the rowCount of a balance,
    // which is then empty.
    QCOMPARE(engines.onLegacy(QStringLiteral("doc.journal(3).rowCount")), QStringLiteral("0"));
    QVERIFY(engines.onLegacy(QStringLiteral("doc.journal().rowCount")).toInt() > 6);
    // The VAT card has neither carry-forward nor totals rows.
    QCOMPARE(engines.onLegacy(QStringLiteral("doc.vatCurrentCard('V80').rowCount")),
        QStringLiteral("1"));
    // Asking twice must give a report of the same name and size, so the first request may leave no
    // trace in the second.
    QCOMPARE(engines.onLegacy(QStringLiteral("var a = doc.vatReport(); var b = doc.vatReport();"
                                             " [a.name == b.name, a.rowCount == b.rowCount,"
                                             " a.rowCount > 0].join()")),
        QStringLiteral("true,true,true"));
    QCOMPARE(engines.onLegacy(QStringLiteral("doc.vatAmountsCalc('-V80', '108').vatTaxable")),
        engines.onJs(QStringLiteral("doc.vatAmountsCalc('-V80', '108').vatTaxable")));
    // The budget formulas' journal replaces the engine's.
    engines.legacyObject->setJournal_Budget_RisolviFormule(
        QSharedPointer<JournalTransactions>::create(book.motore));
    // The replacing journal was just created and holds no rows, while the same question gave more
    // than 6 before. The replacement lasts, so this step comes after the other journal questions.
    QCOMPARE(engines.onLegacy(QStringLiteral("doc.journal().rowCount")), QStringLiteral("0"));
}

void DocContaBaseTest::customersSuppliersJournalGetsTheScriptsJournalOption_data()
{
    QTest::addColumn<bool>("legacy");
    QTest::newRow("legacy engine") << true;
    QTest::newRow("JavaScript engine") << false;
}

void DocContaBaseTest::customersSuppliersJournalGetsTheScriptsJournalOption()
{
    QFETCH(bool, legacy);
    AccountingScriptBook book;
    QVERIFY(book.valido());
    TwoEngines engines(book.cartella.get());
    // References into the document's own settings, so that changes made by the script call can be
    // seen here.
    auto& customers = book.motore->datiBaseConta.Clienti;
    auto& suppliers = book.motore->datiBaseConta.Fornitori;
    // Writes out the whole XML document that the customers' settings belong to, so that the texts
    // before and after the call can be compared.
    const auto saved = [&customers] { return customers.ToXml().ownerDocument().toString(); };
    // The option has to be off at first; otherwise finding it on later would not show that the
    // call had set it.
    QVERIFY(!customers.journalParam.addVatInfo && !suppliers.journalParam.addVatInfo);
    const QString savedBefore = saved();

    const QString code = QStringLiteral("doc.journalCustomersSuppliers().name");
    QCOMPARE(legacy ? engines.onLegacy(code) : engines.onJs(code), QStringLiteral("Journal"));
    // The script's own journal request carries the same option.
    QVERIFY(ScriptAccountingQueries::journalParam().addVatInfo);
    QVERIFY(customers.journalParam.addVatInfo);
    QVERIFY(suppliers.journalParam.addVatInfo);
    // The option stays out of the saved settings.
    QCOMPARE(saved(), savedBefore);
}

void DocContaBaseTest::previousYears()
{
    cartmgrtest::ManagerFixture f;
    const QDir docs(f.docs);
    // Saves a book under the given name with its previous year's file, password and header. The
    // accounting content is the same in all the files, so the header is what tells them apart.
    const auto write = [&](const QString& name, const QString& previous,
                           const QString& password = QString(), const QString& header = QString()) {
        AccountingScriptBook book;
        if (!book.valido())
            return false;
        book.motore->datiBaseConta.NomeFileAnnoPrecedente = previous;
        // The base data is changed in a copy, which takes effect when it is handed back through
        // SetDatiBase.
        DatiBaseCartella dati = book.cartella->GetDatiBase();
        dati.password = password;
        dati.intestazione1 = header;
        book.cartella->SetDatiBase(dati, nullptr);
        book.cartella->SysKey_SetSysKeyConValoriVariabili();
        return writeDocumentFile(*book.cartella, docs.filePath(name));
    };
    // The files 2026 and 2025 name each other as the previous year, which makes a ring: two steps
    // back from 2026 lead to 2026 again.
    QVERIFY(write(QStringLiteral("2026.ac2"), QStringLiteral("2025.ac2")));
    QVERIFY(write(QStringLiteral("2025.ac2"), QStringLiteral("2026.ac2"), QString(),
        QStringLiteral("Year 2025")));
    QVERIFY(write(QStringLiteral("locked.ac2"), QString(), QStringLiteral("pw")));
    // A copy kept under a folder whose path holds the previous year's whole path.
    const QString backup
        = QStringLiteral("backup") + docs.absoluteFilePath(QStringLiteral("2025.ac2"));
    QVERIFY(docs.mkpath(QFileInfo(backup).path()));
    QVERIFY(write(backup, QString(), QString(), QStringLiteral("Backup of 2025")));
    // Opened before the current year, so the misleading copy is already among the open files when
    // the previous year is looked for.
    KivCartella* copy
        = f.mgr->LeggiDaFile(docs.filePath(backup), QString(), false, false, false, true, true);
    KivCartella* current = f.mgr->LeggiDaFile(
        docs.filePath(QStringLiteral("2026.ac2")), QString(), false, false, false, true, true);
    QVERIFY(copy && current);
    {
        // The block ends the engines and their script objects before the documents they use are
        // released below.
        TwoEngines engines(current);
        // Zero years back gives undefined and not the document itself.
        QCOMPARE(engines.onLegacy(QStringLiteral("typeof doc.previousYear(0)")),
            QStringLiteral("undefined"));
        // The year of this book's folder is opened, not the open copy.
        QCOMPARE(engines.onLegacy(QStringLiteral("doc.previousYear().info('Base', 'HeaderLeft')")),
            QStringLiteral("Year 2025"));
        // Both values come from the 2025 file, whose content equals that of the current one: it
        // starts on 2026-01-01 as well, and the debit of 200.00 is added to that text.
        QCOMPARE(engines.onLegacy(QStringLiteral("var p = doc.previousYear(); p.startPeriod() +"
                                                 " p.currentBalance('1000').debit")),
            QStringLiteral("2026-01-01200.00"));
        // The previous year's object is unnamed: its settings save does nothing.
        QCOMPARE(engines.onLegacy(QStringLiteral("var q = doc.previousYear();"
                                                 " q.scriptSaveSettings('written'); "
                                                 "'[' + q.scriptReadSettings() + ']'")),
            QStringLiteral("[]"));
        // Two years back is the file itself: the chain stops.
        QCOMPARE(engines.onLegacy(QStringLiteral("typeof doc.previousYear(2)")),
            QStringLiteral("undefined"));
        // No password has been asked for so far, which makes zero the base of the two counts
        // below.
        QCOMPARE(f.prompt->Domande().size(), 0);
        // Changing the previous year's name in the open document spares saving and opening it
        // again for the next cases.
        auto* engine = qobject_cast<ContBase*>(current->GetKivAction());
        QVERIFY(engine);
        // Open, the year is found under its name in another letter case too,
        // which names no file on disk.
        engine->datiBaseConta.NomeFileAnnoPrecedente = QStringLiteral("2025.AC2");
        QCOMPARE(
            engines.onLegacy(QStringLiteral("doc.previousYear().currentBalance('1000').debit")),
            QStringLiteral("200.00"));
        // A protected file asks for its password: refused when nobody
        // answers, read when it is typed.
        engine->datiBaseConta.NomeFileAnnoPrecedente = QStringLiteral("locked.ac2");
        QCOMPARE(engines.onLegacy(QStringLiteral("typeof doc.previousYear()")),
            QStringLiteral("undefined"));
        QCOMPARE(f.prompt->Domande().size(), 1);
        QCOMPARE(f.prompt->Domande().at(0).tipo, ScriptedUserPrompt::TipoPassword);
        // Puts an answer ready for the next password question; the one before found none and was
        // refused.
        f.prompt->AggiungiPassword(QStringLiteral("pw"));
        QCOMPARE(engines.onLegacy(QStringLiteral("typeof doc.previousYear()")),
            QStringLiteral("object"));
        // The count of 2 shows that the file was asked about again, so the earlier refusal was not
        // remembered.
        QCOMPARE(f.prompt->Domande().size(), 2);
    }
    f.mgr->RilasciaKivCartella(current, false);
    f.mgr->RilasciaKivCartella(copy, false);
}

void DocContaBaseTest::exchangeRateDateIsAText_data()
{
    // Both columns hold script expressions that are evaluated, which is why fixed results carry
    // their own quotes. A row can thus demand the same answer as another call without naming a
    // rate. Months count from 0 in JavaScript, so new Date(2024, 5, 1) is 1 June 2024.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("sameAs");
    // The date lies before 2024, so the undated rate of 0.8 applies, and the answer is its
    // inverse: 1 / 0.8 = 1.25.
    QTest::newRow("ISO text before the dated rate") << "doc.exchangeRate('EUR', '2023-06-30')"
                                                    << "'1.250000000000'";
    // From 2024 on the dated rate of 0.5 applies: 1 / 0.5 = 2, written with twelve decimals.
    QTest::newRow("ISO text of the dated rate") << "doc.exchangeRate('EUR', '2024-06-01')"
                                                << "'2.000000000000'";
    // Converted to its text first: a Date is no ISO text, a number the
    // text of its digits.
    QTest::newRow("Date object") << "doc.exchangeRate('EUR', new Date(2024, 5, 1))"
                                 << "doc.exchangeRate('EUR', '')";
    QTest::newRow("number") << "doc.exchangeRate('EUR', 20240601)"
                            << "doc.exchangeRate('EUR', '20240601')";
    QTest::newRow("left out") << "doc.exchangeRate('EUR')"
                              << "doc.exchangeRate('EUR', '')";
    // Taking typeof gives a text, so a missing rate can be compared like the other answers.
    QTest::newRow("unknown currency") << "typeof doc.exchangeRate('GBP', '2024-06-01')"
                                      << "'undefined'";
}

void DocContaBaseTest::exchangeRateDateIsAText()
{
    QFETCH(QString, code);
    QFETCH(QString, sameAs);
    OpzioniCreaCartella options(CartellaAppDes(100, 120, 100));
    options.lingua = QLocale::c();
    options.decimaliImporto = 2;
    options.decimaliDivisa = 2;
    std::unique_ptr<KivCartella> file = DocumentBuilder(options).programEngine().build();
    auto* engine = file ? qobject_cast<ContDoppia*>(file->GetKivAction()) : nullptr;
    // The rates need a multi-currency document; without one the test ends here.
    QVERIFY(engine && engine->datiBaseConta.ConMultidivisa);
    engine->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    RigaList* rates = engine->tabCambi->GetRigheMap(KDTabDati::ListaBase);
    // Clears the rows already in the table, so the two rates added below are the only ones.
    rates->EveryDelete();
    // EUR against CHF, and from 2024 a dated rate.
    for (const LibroContabile::Riga& fields :
        { LibroContabile::Riga { { 1010, "EUR" }, { 1018, "CHF" }, { 1014, "0.8" } },
            LibroContabile::Riga { { 1010, "EUR" }, { 1019, "20240101" }, { 1014, "0.5" } } }) {
        TipoRiga row;
        for (const auto& field : fields)
            row.CampoDatiSet(field.first, field.second);
        // The undated row goes in first and the one dated 20240101 second.
        rates->AddRiga(row, true);
    }
    TwoEngines e(file.get());
    const QString got = e.onLegacy(code);
    // Stops at a script error before the comparison, in which two failures with the same message
    // would look equal.
    QVERIFY2(!got.startsWith(QLatin1String("error")), qPrintable(got));
    QCOMPARE(got, e.onLegacy(sameAs));
}

// Registers the class under the runner; the generated moc file follows, as the Q_OBJECT class is
// defined in this .cpp.
KIVARA_REGISTER_TEST(DocContaBaseTest)
#include "tst_doccontabase.moc"
