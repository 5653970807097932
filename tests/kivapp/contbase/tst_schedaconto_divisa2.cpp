/*
 * Builds a tiny book for each case, recalculates it and compares an account card's second-currency
 * columns as text. The currency options have to be set before RicalcolaTutto; SchedaConto_Calcola
 * then writes the card into tabSchedaConto, and cardRows() flattens it for the comparison. One
 * test covers double entry, seen from the dollar account, from the franc account and without a
 * second currency; the other covers an income-and-expense book with an opening balance.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/parametri/schedaconto_parametri.h"
#include "tests/kivapp/cassa/cassafixture.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"

#include <QTest>

namespace {

using JT = JournalTransactions;

// The card's rows as "operation type:values of the columns".
QStringList cardRows(KDTabDati* card, const QList<int>& colonne)
{
    QStringList out;
    for (int r = 0; r < card->GetNrRighe(); ++r) {
        // The operation type leads, so a row without amounts still reads as "3|||": the type, then
        // an empty part for each of three columns.
        QStringList valori { cell(card, r, JT::JOperationType) };
        for (const int ncd : colonne)
            valori << cell(card, r, ncd);
        out << valori.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

// The second-currency columns of account cards: converted postings, the
// running balance and the totals.
class SchedaContoDivisa2Test : public QObject
{
    Q_OBJECT

private slots:
    void doubleEntry_data();
    void doubleEntry();
    void incomeExpense();
};

void SchedaContoDivisa2Test::doubleEntry_data()
{
    QTest::addColumn<QString>("conto");
    QTest::addColumn<QString>("divisa2");
    QTest::addColumn<QStringList>("righe");
    // One hundred dollars bought for 250 francs: the dollar account shows
    // its own amount, the franc account the converted one.
    QTest::newRow("account in the second currency")
        << "1000"
        << "USD" << QStringList { "3|100.00||100.00", "6|100.00||100.00" };
    // The 250 francs times 0.4 give 100.00 again, in the other amount column than for the dollar
    // account, and the balance runs to -100.00.
    QTest::newRow("account in the base currency")
        << "2800"
        << "USD" << QStringList { "3||100.00|-100.00", "6||100.00|-100.00" };
    QTest::newRow("no second currency") << "2800" << QString() << QStringList { "3|||", "6|||" };
}

void SchedaContoDivisa2Test::doubleEntry()
{
    QFETCH(QString, conto);
    QFETCH(QString, divisa2);
    QFETCH(QStringList, righe);
    auto cartella = newCurrencyBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    KDTabDati* conti = motore->tabConti;
    currencyAccount(conti, 0, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("USD"));
    currencyAccount(conti, 1, QStringLiteral("2800"), QStringLiteral("2"), QStringLiteral("CHF"));
    set(motore->tabCambi, 0, 1014, QStringLiteral("0.4"));
    KDTabDati* mov = motore->tabMov;
    set(mov, 0, 1010, QStringLiteral("20230110"));
    set(mov, 0, 1350, QStringLiteral("1000"));
    set(mov, 0, 1351, QStringLiteral("2800"));
    set(mov, 0, 1370, QStringLiteral("USD"));
    set(mov, 0, 1371, QStringLiteral("100"));
    set(mov, 0, 1372, QStringLiteral("0.4"));
    // This cell is not set by the test: 100 divided by 0.4 gives 250.00, and it is there before
    // RicalcolaTutto, so entering the cells works it out.
    QCOMPARE(cell(mov, 0, 1352), QStringLiteral("250.00"));
    motore->datiBaseConta.Divisa2 = divisa2;
    motore->RicalcolaTutto();

    SchedaConto_Parametri p;
    p.csConto = conto;
    QVERIFY(motore->SchedaConto_Calcola(p));
    QCOMPARE(cardRows(motore->tabSchedaConto, { 1378, 1379, 1380 }), righe);
}

void SchedaContoDivisa2Test::incomeExpense()
{
    auto cartella = newIncomeExpense(110, 140);
    ContCassa* motore = cassaOf(cartella);
    QVERIFY(motore);
    QVERIFY(motore->datiBaseConta.ConMultidivisa);
    motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    motore->datiBaseConta.Divisa2 = QStringLiteral("EUR");
    // With these two values the base amounts double: the opening 50 becomes 100.00, the income of
    // 100 becomes 200.00 and the expense of 10 becomes -20.00.
    motore->datiBaseConta.Divisa2_Molt = QStringLiteral("1");
    motore->datiBaseConta.Divisa2_Cambio = QStringLiteral("2");
    putCell(motore->tabConti, 0, 1011, QStringLiteral("1000"));
    putCell(motore->tabConti, 0, 1024, QStringLiteral("50"));
    putCell(motore->tabCategorie, 0, 1011, QStringLiteral("3000"));
    putCell(motore->tabCategorie, 1, 1011, QStringLiteral("4000"));
    KDTabDati* mov = motore->tabMov;
    putCell(mov, 0, 1010, QStringLiteral("20260110"));
    putCell(mov, 0, 1357, QStringLiteral("1000"));
    putCell(mov, 0, 1350, QStringLiteral("3000"));
    putCell(mov, 0, 1351, QStringLiteral("100"));
    putCell(mov, 1, 1010, QStringLiteral("20260120"));
    putCell(mov, 1, 1357, QStringLiteral("1000"));
    putCell(mov, 1, 1350, QStringLiteral("4000"));
    putCell(mov, 1, 1352, QStringLiteral("10"));
    motore->RicalcolaTutto();

    SchedaConto_Parametri p;
    p.csConto = QStringLiteral("1000");
    QVERIFY(motore->SchedaConto_Calcola(p));
    // The one amount column holds what a posting adds to the balance.
    QCOMPARE(cardRows(motore->tabSchedaConto, { 1351, 1352, 1360, 1361 }),
        (QStringList { "1||||100.00", "3|100.00||200.00|300.00", "3||10.00|-20.00|280.00",
            "6|100.00|10.00|180.00|280.00" }));
}

// The class has Q_OBJECT in a source file, so the moc output must be included below it.
KIVARA_REGISTER_TEST(SchedaContoDivisa2Test)
#include "tst_schedaconto_divisa2.moc"
