/*
 * Builds small accounting files in memory, asks their engine for the file statistics and compares
 * the rows it writes. The rows land in a StructFaiStatistica; valuesOf() turns them into a map
 * from id to text, so the tests look values up by id and not by position. The chart tests call the
 * table statistics alone through accountStatistics(), the others run the whole FaiStatistica().
 * The tests of the recalculation question install a scripted prompt in the global IUserPrompt,
 * which cleanup() removes again after each test.
 */
#include "base/document/kivcartella.h"
#include "base/document/structfaistatistica.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/cassa/cassafixture.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"

#include <QHash>
#include <QTest>

#include <algorithm>

namespace {

// A missing id and an empty value are different results here: value() gives an empty string for
// both, so tests that care about the difference must ask contains().
QHash<QString, QString> valuesOf(const StructFaiStatistica& info)
{
    QHash<QString, QString> valori;
    for (int i = 0; i < info.righe.count(); ++i) {
        const TipoRiga* riga = info.righe.at(i);
        const QString id = riga->CampoDatiGetString(StructFaiStatistica::NcdIdXml);
        // Rows without an id are left out, and of several rows with the same id the first one
        // counts. A later section that repeats an id can therefore not change what the tests see.
        if (!id.isEmpty() && !valori.contains(id))
            valori.insert(id, riga->CampoDatiGetString(StructFaiStatistica::NcdValueXml));
    }
    return valori;
}

// Accounts 1000 with an opening and a balance, 2000 with a balance only,
// a group row and an account row 3000 with nothing.
std::unique_ptr<KivCartella> statisticsBooks()
{
    // The caller owns the document and the engine belongs to it, so the returned pointer has to
    // outlive each use of engineOf(). A null result means that no double-entry engine was found;
    // tests check the engine before they go on.
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    if (!motore)
        return nullptr;
    motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    KDTabDati* conti = motore->tabConti;
    // This is the one account with an opening amount, 50, which has no counterpart elsewhere in
    // the chart. It gives the count of 1 for openings and the imbalance that
    // doubleEntryDifferencesAndImbalances() looks for.
    account(conti, 0, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("50"));
    account(conti, 1, QStringLiteral("2000"), QStringLiteral("2"), QString());
    // Account 3000 has no opening and neither transaction names it. It raises the number of
    // accounts to 3 while the number of accounts with a balance stays at 2.
    account(conti, 2, QStringLiteral("3000"), QStringLiteral("3"), QString());
    set(conti, 3, 1010, QStringLiteral("1"));
    // The two transactions are deliberately not in date order: row 0 is of 15 January and row 1 of
    // 3 January. The earliest date must thus come from comparing dates; taking the first row would
    // give the wrong one.
    transaction(
        motore->tabMov, 0, QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("20"));
    set(motore->tabMov, 0, 1010, QStringLiteral("20260115"));
    transaction(
        motore->tabMov, 1, QStringLiteral("1000"), QStringLiteral("2000"), QStringLiteral("5"));
    set(motore->tabMov, 1, 1010, QStringLiteral("20260103"));
    return cartella;
}

// Runs the statistics of one chart table without the rest of the file information, so an id found
// in the map was written by that table's section.
QHash<QString, QString> accountStatistics(ContBase* motore, KDTabDati* tabella)
{
    StructFaiStatistica info(motore->GetCartella());
    motore->FaiStatistica_TabConto(info, tabella);
    return valuesOf(info);
}

} // namespace

// File statistics of accounting files: counts and hashes of the charts,
// the transactions and the lock, and the question before recalculating.
class ContBaseStatisticsTest : public QObject
{
    Q_OBJECT

private slots:
    // The prompt is global and outlives a test method. Qt Test calls this after each test, also
    // after one that failed early, so a scripted prompt never answers questions of the next test.
    void cleanup() { IUserPrompt::Set(nullptr); }
    void chartCountsAndHashes();
    void balanceHashFollowsTheAccountRowsOnly();
    void categoriesHaveNoOpeningRows();
    void transactionsAndLock();
    void doubleEntryDifferencesAndImbalances();
    void doubleEntryCurrencies();
    void cancelledRecalculationQuestionAddsNoBaseData();
    void cancelledRecalculationQuestionKeepsTheOtherSections_data();
    void cancelledRecalculationQuestionKeepsTheOtherSections();
};

void ContBaseStatisticsTest::chartCountsAndHashes()
{
    auto cartella = statisticsBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    const QHash<QString, QString> v = accountStatistics(motore, motore->tabConti);
    // The group is chart row 3, where statisticsBooks() fills just column 1010.
    QCOMPARE(v.value(QStringLiteral("CountGroups")), QStringLiteral("1"));
    QCOMPARE(v.value(QStringLiteral("CountAccounts")), QStringLiteral("3"));
    // Accounts 1000 and 2000 are moved by the transactions; 3000 has nothing and is not counted.
    QCOMPARE(v.value(QStringLiteral("CountAccountsBalance")), QStringLiteral("2"));
    QCOMPARE(v.value(QStringLiteral("CountTransactions")), QStringLiteral("2"));
    QCOMPARE(v.value(QStringLiteral("CountAccountsOpening")), QStringLiteral("1"));
    // SHA-256 in Base64 is 43 characters: cut to 32.
    QCOMPARE(v.value(QStringLiteral("HashAccountsBalance")).length(), 32);
    // The hash has to be one unbroken word: a blank inside the 32 characters would fail here.
    QVERIFY(!v.value(QStringLiteral("HashAccountsBalance")).contains(QLatin1Char(' ')));
    QCOMPARE(v.value(QStringLiteral("HashAccountsOpening")).length(), 32);
}

void ContBaseStatisticsTest::balanceHashFollowsTheAccountRowsOnly()
{
    // Two separately built books with the same content. Equal hashes then show that the result
    // depends on the content and not on the document object.
    auto prima = statisticsBooks();
    auto seconda = statisticsBooks();
    ContDoppia* a = engineOf(prima);
    ContDoppia* b = engineOf(seconda);
    QVERIFY(a && b);
    // Other columns, group rows and descriptions do not count.
    set(b->tabConti, 0, 1012, QStringLiteral("Cash"));
    set(b->tabConti, 4, 1010, QStringLiteral("2"));
    // The reference hash comes from the untouched book; the other book already has a changed
    // description and one more group row by now.
    const QString hash
        = accountStatistics(a, a->tabConti).value(QStringLiteral("HashAccountsBalance"));
    QCOMPARE(accountStatistics(b, b->tabConti).value(QStringLiteral("HashAccountsBalance")), hash);
    // The chain follows the table order.
    auto& righe = b->tabConti->GetRigheMap(KDTabDati::ListaBase)->listaRighe;
    // Swaps the rows of 1000 and 2000 directly in the base list. The accounts and their amounts
    // stay the same, just the order differs, and that alone must give another hash.
    std::swap(righe[0], righe[1]);
    QVERIFY(accountStatistics(b, b->tabConti).value(QStringLiteral("HashAccountsBalance")) != hash);
}

void ContBaseStatisticsTest::categoriesHaveNoOpeningRows()
{
    // The categories are a chart table of their own in this kind of file, so the same statistics
    // method is called with tabCategorie in place of tabConti.
    auto cartella = newIncomeExpense(110, 100);
    ContCassa* motore = cassaOf(cartella);
    QVERIFY(motore && motore->tabCategorie);
    putCell(motore->tabCategorie, 0, 1011, QStringLiteral("3000"));
    const QHash<QString, QString> v = accountStatistics(motore, motore->tabCategorie);
    QCOMPARE(v.value(QStringLiteral("CountAccounts")), QStringLiteral("1"));
    // Asks contains() and not value(), because a counter of 0 would also read as empty. For
    // categories the opening rows must not be written at all.
    QVERIFY(!v.contains(QStringLiteral("CountAccountsOpening")));
    QVERIFY(!v.contains(QStringLiteral("HashAccountsOpening")));
    // Counters of 0 show as empty values.
    QVERIFY(v.value(QStringLiteral("CountGroups")).isEmpty());
}

void ContBaseStatisticsTest::transactionsAndLock()
{
    auto cartella = statisticsBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // The lock reaches to 10 January. Of the two transactions just row 1, of 3 January, falls
    // within it; row 0, of 15 January, stays open. That is why the last locked number is 1 and the
    // last locked date is 2026-01-03.
    QVERIFY(motore->Blocco_BloccaConta(QStringLiteral("20260110"), QString()));
    StructFaiStatistica info(cartella.get());
    motore->FaiStatistica(info);
    const QHash<QString, QString> v = valuesOf(info);
    // Dates are stored as 20260103 and shown as 2026-01-03, so this checks both the choice of the
    // date and its form.
    QCOMPARE(v.value(QStringLiteral("DateEarliestTransaction")), QStringLiteral("2026-01-03"));
    QCOMPARE(v.value(QStringLiteral("DateLatestTransaction")), QStringLiteral("2026-01-15"));
    QCOMPARE(v.value(QStringLiteral("TransactionLockUsed")), QStringLiteral("Yes"));
    QCOMPARE(v.value(QStringLiteral("TransactionLockValid")), QStringLiteral("Yes"));
    QCOMPARE(v.value(QStringLiteral("TransactionLockLastNum")), QStringLiteral("1"));
    QCOMPARE(v.value(QStringLiteral("TransactionLockLastDate")), QStringLiteral("2026-01-03"));
    QCOMPARE(v.value(QStringLiteral("BasicCurrency")), QStringLiteral("CHF"));
    QCOMPARE(v.value(QStringLiteral("OpeningDate")), QStringLiteral("2026-01-01"));
    QCOMPARE(v.value(QStringLiteral("Recalculate")), QStringLiteral("No"));
}

// The opening of 1000 has no other side: the file information tells of the
// imbalance and shows the two differences in the form of amounts.
void ContBaseStatisticsTest::doubleEntryDifferencesAndImbalances()
{
    auto cartella = statisticsBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // Recalculates before the checks, so that the imbalance and the differences in the base data
    // belong to the rows just entered.
    motore->RicalcolaTutto();
    QVERIFY(motore->Verifica_CiSonoSbilanci());
    StructFaiStatistica info(cartella.get());
    motore->FaiStatistica(info);
    const QHash<QString, QString> v = valuesOf(info);
    QCOMPARE(v.value(QStringLiteral("AccountingDifference")), QStringLiteral("Yes"));
    const QString apertura = v.value(QStringLiteral("InitialBalanceDifference"));
    QVERIFY(!apertura.isEmpty());
    // Compares with the engine's own difference put through the amount formatter. The test thus
    // ties the row to its source and its form without fixing a number or a sign.
    QCOMPARE(apertura,
        CStringNumero::ConvSNumToIntImporto(
            motore->datiBaseConta.DifferenzaSaldiIniziali.GetAsQString()));
    QVERIFY(v.contains(QStringLiteral("DebitCreditDifference")));
    // Each transaction has an account on both sides, so debit and credit agree. The row is still
    // written, with an empty value for 0, which is why presence and value are checked apart.
    QVERIFY(v.value(QStringLiteral("DebitCreditDifference")).isEmpty());
    // Without foreign currencies, none of their rows.
    QVERIFY(!v.contains(QStringLiteral("Currency2")));
    QVERIFY(!v.contains(QStringLiteral("ExchangeRateProfitNotRegistered")));
    // The sections of the tables still follow.
    QCOMPARE(v.value(QStringLiteral("DateEarliestTransaction")), QStringLiteral("2026-01-03"));
}

// A multi-currency file lists its second currency, the exchange accounts
// and an exchange difference not yet recorded.
void ContBaseStatisticsTest::doubleEntryCurrencies()
{
    // Starts from a multi-currency file, since the currency rows checked here are absent from a
    // file such as statisticsBooks().
    auto cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    motore->datiBaseConta.Divisa2 = QStringLiteral("EUR");
    motore->datiBaseConta.ContoUtiliDiCambio = QStringLiteral("8000");
    motore->datiBaseConta.ContoPerditeDiCambio = QStringLiteral("8100");
    set(motore->tabConti, 0, 1011, QStringLiteral("1100"));
    set(motore->tabConti, 0, 1013, QStringLiteral("1"));
    set(motore->tabConti, 0, 1050, QStringLiteral("USD"));
    set(motore->tabConti, 0, 1051, QStringLiteral("100"));
    set(motore->tabCambi, 0, 1014, QStringLiteral("1.5"));
    // The rate of 1.5 for the account in USD has an effect on the balances once the file is
    // recalculated. The check that follows makes sure the difference exists before the statistics
    // are read.
    motore->RicalcolaTutto();
    QVERIFY(motore->Verifica_CiSonoDifferenzeCambio());
    StructFaiStatistica info(cartella.get());
    motore->FaiStatistica(info);
    const QHash<QString, QString> v = valuesOf(info);
    QCOMPARE(v.value(QStringLiteral("Currency2")), QStringLiteral("EUR"));
    // The expected decimals are read from the rounding of the second currency, so the test holds
    // whatever number of decimals the fixture gives it.
    QCOMPARE(v.value(QStringLiteral("DecimalAmountsCurrency2")),
        QString::number(motore->datiBaseConta.ArrotondaDivisa2.decimals()));
    QCOMPARE(v.value(QStringLiteral("AccountExchangeRateProfit")), QStringLiteral("8000"));
    QCOMPARE(v.value(QStringLiteral("AccountExchangeRateLoss")), QStringLiteral("8100"));
    QCOMPARE(v.value(QStringLiteral("ExchangeRateProfitNotRegistered")), QStringLiteral("Yes"));
}

void ContBaseStatisticsTest::cancelledRecalculationQuestionAddsNoBaseData()
{
    auto cartella = statisticsBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    auto prompt = std::make_unique<ScriptedUserPrompt>();
    // The prompt is about to be moved away, so a plain pointer is kept for reading the questions
    // later. It stays valid until cleanup() replaces the prompt.
    ScriptedUserPrompt* domande = prompt.get();
    IUserPrompt::Set(std::move(prompt));
    StructFaiStatistica info(cartella.get());
    info.chiediRicalcolo = true;
    // The scripted prompt has been given no answers and cancels the question. The first section
    // then returns false and must leave the list of rows empty, not half filled.
    QVERIFY(!motore->FaiStatistica_Inizio(info));
    QCOMPARE(domande->Domande().size(), 1);
    QCOMPARE(info.righe.count(), 0);
}

// The numbers select the kind of file in the test: 100 builds the double-entry books, the others
// go to newIncomeExpense().
void ContBaseStatisticsTest::cancelledRecalculationQuestionKeepsTheOtherSections_data()
{
    QTest::addColumn<int>("gruppo");
    QTest::newRow("double entry") << 100;
    QTest::newRow("income and expense") << 110;
    QTest::newRow("cash book") << 130;
}

void ContBaseStatisticsTest::cancelledRecalculationQuestionKeepsTheOtherSections()
{
    QFETCH(int, gruppo);
    std::unique_ptr<KivCartella> cartella;
    QString conti;
    QString differenza;
    // Just the double-entry books have a known chart, with 3 accounts. For the others conti stays
    // empty, and the test asks merely that the count is there.
    if (gruppo == 100) {
        cartella = statisticsBooks();
        conti = QStringLiteral("3");
        differenza = QStringLiteral("DebitCreditDifference");
    } else {
        cartella = newIncomeExpense(gruppo, 100);
        QVERIFY(cassaOf(cartella));
        differenza = QStringLiteral("TransactionsDifference");
    }
    QVERIFY(cartella && cartella->GetKivAction());
    auto prompt = std::make_unique<ScriptedUserPrompt>();
    ScriptedUserPrompt* domande = prompt.get();
    IUserPrompt::Set(std::move(prompt));
    StructFaiStatistica info(cartella.get());
    info.chiediRicalcolo = true;
    // Calls through the document's action, so one line serves the three kinds of file and each
    // engine adds its own sections.
    cartella->GetKivAction()->FaiStatistica(info);
    QCOMPARE(domande->Domande().size(), 1);
    const QHash<QString, QString> v = valuesOf(info);
    // The base data fall away with the cancelled question, while the differences, the accounts and
    // the lock must still be written. A cancel ends one section and not the whole report.
    QVERIFY(!v.contains(QStringLiteral("BasicCurrency")));
    QVERIFY(v.contains(differenza));
    QVERIFY(v.contains(QStringLiteral("CountAccounts")));
    if (!conti.isEmpty())
        QCOMPARE(v.value(QStringLiteral("CountAccounts")), conti);
    QVERIFY(v.contains(QStringLiteral("TransactionLockUsed")));
}

// The .moc include that follows is needed because the Q_OBJECT class stands in a source file and
// not in a header; without it its meta object would have no definition.
KIVARA_REGISTER_TEST(ContBaseStatisticsTest)
#include "tst_contbase_statistiche.moc"
