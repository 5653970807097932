// The test menu's tool that fills the missing currency amounts of a
// double-entry book.
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/undo/storiaundo.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testmenu.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"
#include "tests/support/scopedmanagers.h"

#include <QTest>

namespace {

// resultMessages compares this text with whole messages, accents included. Any change in the
// tool's wording therefore shows up as a count of 0.
const QString resultMessage = QStringLiteral(
    "Vi \u00e8 una differenza del risultato contabile dopo l'inserimento degli importi in moneta.");

// A transaction as an older single-currency book holds it, written without
// the engine completing it.
void rawTransaction(KDTabDati* mov, int row, const QString& debit, const QString& credit,
    const QString& amount, const QString& currency = QString(),
    const QString& currencyAmount = QString())
{
    // Makes sure the row exists before it is read. The row is fetched first and then changed, so
    // fields not set here keep what they had.
    ensureRows(mov, row + 1);
    TipoRiga riga;
    mov->RigaGet(row, riga);
    riga.CampoDatiSet(1010, QStringLiteral("20260110"));
    riga.CampoDatiSet(1350, debit);
    riga.CampoDatiSet(1351, credit);
    riga.CampoDatiSet(1352, amount);
    riga.CampoDatiSet(1370, currency);
    riga.CampoDatiSet(1371, currencyAmount);
    // A QVERIFY that fails in a helper returns from the helper only. Callers therefore check
    // QTest::currentTestFailed() after their last rawTransaction, or they would go on with a row
    // that was never stored.
    QVERIFY(mov->RigaSet(
        TabDatiPosition(mov->GetId(), KDTabDati::ListaBase, row, -1, TabDatiPosition::SourceNone),
        riga, true));
}

// Gives one string per row, currency and currency amount joined by a slash: "/" when both are
// empty, "CHF/" with only the currency, "/40" with only the amount. Whole lists can then be
// compared before and after a run.
QStringList currencyCells(KDTabDati* mov)
{
    QStringList cells;
    for (int row = 0; row < mov->GetNrRighe(); ++row)
        cells.append(cell(mov, row, 1370) + QLatin1Char('/') + cell(mov, row, 1371));
    return cells;
}

int resultMessages(MsgMgr& messages)
{
    int count = 0;
    for (const TipoMessaggio& message : messages.GetListaMessaggi())
        count += message.testo == resultMessage ? 1 : 0;
    return count;
}

} // namespace

class TestMenuCurrencyTest : public QObject
{
    Q_OBJECT

private slots:
    void fillsWhatIsMissingInOneUndoStep();
    void booksWithNothingMissingOrOfAnotherKindStayAsTheyAre();
    void aSingleCurrencyBookGoesByTheParsedRow();
};

// Rows 0 to 2 have a base amount but neither currency nor currency amount, so they are the ones to
// fill. Row 3 already has a currency, row 4 a currency amount and row 5 no base amount, so the
// tool has to leave these three alone.
void TestMenuCurrencyTest::fillsWhatIsMissingInOneUndoStep()
{
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    auto books = newCurrencyBooks();
    QVERIFY(books);
    ContDoppia* engine = engineOf(books);
    books->GetStoriaUndo().SetNrMaxUndo(10);
    account(engine->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    currencyAccount(
        engine->tabConti, 1, QStringLiteral("1010"), QStringLiteral("1"), QStringLiteral("CHF"));
    currencyAccount(
        engine->tabConti, 2, QStringLiteral("1020"), QStringLiteral("1"), QStringLiteral("USD"));
    // Below a foreign account a new one would take its currency.
    currencyAccount(
        engine->tabConti, 3, QStringLiteral("3000"), QStringLiteral("3"), QStringLiteral("CHF"));
    KDTabDati* mov = engine->tabMov;
    rawTransaction(mov, 0, "3000", "1000", "100");
    rawTransaction(mov, 1, "3000", "1010", "20");
    rawTransaction(mov, 2, "1020", "3000", "50");
    rawTransaction(mov, 3, "3000", "1000", "30", "CHF");
    rawTransaction(mov, 4, "3000", "1000", "40", QString(), "40");
    rawTransaction(mov, 5, "3000", "1000", QString());
    // Catches a failure inside the rawTransaction calls above, which could not end this test
    // themselves.
    QVERIFY(!QTest::currentTestFailed());
    const QStringList before = currencyCells(mov);
    QCOMPARE(before, QStringList({ "/", "/", "/", "CHF/", "/40", "/" }));
    // Taken before the recalculation, so the later check for exactly one more step covers the
    // recalculation as well as the tool.
    const int undoSteps = books->GetStoriaUndo().GetUndoCount();
    const int references = books->ReferenceCount();

    // Separates the engine's own work from the tool's. Rows 0 to 2 must still be empty afterwards,
    // otherwise the fill could not be credited to the tool. The later rows may be completed here,
    // which is why they are compared with this state and not with the raw one.
    engine->RicalcolaTutto();
    const QStringList recalculated = currencyCells(mov);
    QCOMPARE(recalculated.mid(0, 3), before.mid(0, 3));
    const QStringList result = { total(engine, "3", 1025), total(engine, "00", 1025) };
    // The return value says whether the accounting result moved, not whether rows were filled:
    // rows can be filled and the call still return false.
    const bool changed = TestMenu::RiempiImportiMonetaMancanti(books.get());
    // The engine completes an edited row as for a user's edit; what the tool
    // itself writes is the amount, or the currency where an account is foreign.
    const QStringList filled = currencyCells(mov);
    // The filled amount equals the base amount of the row: 100 gives 100.00 in row 0, and 20 gives
    // 20.00 in row 1.
    QCOMPARE(cell(mov, 0, 1371), QStringLiteral("100.00"));
    QCOMPARE(cell(mov, 1, 1371), QStringLiteral("20.00"));
    // Row 2 debits the USD account 1020 and credits the CHF account 3000, and CHF is expected.
    // Only its currency is checked, not its amount.
    QCOMPARE(cell(mov, 2, 1370), QStringLiteral("CHF"));
    QCOMPARE(filled.mid(3), recalculated.mid(3));
    QCOMPARE(cell(mov, 0, 1352), QStringLiteral("100.00"));
    // The tool must give back every reference it takes on the books, or they would outlive their
    // owner.
    QCOMPARE(books->ReferenceCount(), references);
    // The message tells exactly when the result moved.
    const QStringList after = { total(engine, "3", 1025), total(engine, "00", 1025) };
    // The test does not fix whether the totals move. It ties the return value and the message to
    // the comparison: one message when they differ, none when they are equal.
    QCOMPARE(changed, after != result);
    QCOMPARE(resultMessages(messages), changed ? 1 : 0);

    QCOMPARE(books->GetStoriaUndo().GetUndoCount(), undoSteps + 1);
    QVERIFY(books->GetStoriaUndo().UndoOperazione());
    // A single undo must take back all filled rows together. The state it returns to is the
    // recalculated one, since that is what the tool started from.
    QCOMPARE(currencyCells(mov), recalculated);
}

void TestMenuCurrencyTest::booksWithNothingMissingOrOfAnotherKindStayAsTheyAre()
{
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    auto books = newCurrencyBooks();
    QVERIFY(books);
    ContDoppia* engine = engineOf(books);
    books->GetStoriaUndo().SetNrMaxUndo(10);
    currencyAccount(
        engine->tabConti, 0, QStringLiteral("1010"), QStringLiteral("1"), QStringLiteral("CHF"));
    account(engine->tabConti, 1, QStringLiteral("3000"), QStringLiteral("3"));
    set(engine->tabMov, 0, 1010, QStringLiteral("20260110"));
    set(engine->tabMov, 0, 1350, QStringLiteral("3000"));
    set(engine->tabMov, 0, 1351, QStringLiteral("1010"));
    set(engine->tabMov, 0, 1370, QStringLiteral("CHF"));
    set(engine->tabMov, 0, 1371, QStringLiteral("10"));
    // The only transaction has both its currency and its amount of 10. Recalculating first lets
    // the engine finish the row, so any later difference would come from the tool.
    engine->RicalcolaTutto();
    const QStringList before = currencyCells(engine->tabMov);
    const int undoSteps = books->GetStoriaUndo().GetUndoCount();
    QVERIFY(!TestMenu::RiempiImportiMonetaMancanti(books.get()));
    QCOMPARE(currencyCells(engine->tabMov), before);
    QCOMPARE(books->GetStoriaUndo().GetUndoCount(), undoSteps);
    QCOMPARE(resultMessages(messages), 0);

    // A book of another kind: nothing changes, no undo step.
    OpzioniCreaCartella options;
    options.tipo = CartellaAppDes(600, 100, 100);
    options.lingua = QLocale::c();
    auto other = DocumentBuilder(options).programEngine().build();
    QVERIFY(other);
    // Makes sure this book really has a different engine. With a ContDoppia the checks below would
    // test the wrong case.
    QVERIFY(!qobject_cast<ContDoppia*>(other->GetKivAction()));
    other->GetStoriaUndo().SetNrMaxUndo(10);
    QVERIFY(!TestMenu::RiempiImportiMonetaMancanti(other.get()));
    QCOMPARE(other->GetStoriaUndo().GetUndoCount(), 0);
    // A null book is accepted and reported as no change.
    QVERIFY(!TestMenu::RiempiImportiMonetaMancanti(nullptr));
}

void TestMenuCurrencyTest::aSingleCurrencyBookGoesByTheParsedRow()
{
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    auto books = newBooks();
    QVERIFY(books);
    ContDoppia* engine = engineOf(books);
    // The whole case depends on the book having no currencies, so this is checked before any row
    // is written.
    QVERIFY(!engine->datiBaseConta.ConMultidivisa);
    books->GetStoriaUndo().SetNrMaxUndo(10);
    account(engine->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    account(engine->tabConti, 1, QStringLiteral("3000"), QStringLiteral("3"));
    KDTabDati* mov = engine->tabMov;
    // Currency data left over in a book without currencies are not read by
    // the parse: the row counts as one without currency amount.
    rawTransaction(mov, 0, "3000", "1000", "30", "CHF");
    rawTransaction(mov, 1, "3000", "1000", "40", QString(), "40");
    QVERIFY(!QTest::currentTestFailed());
    const int undoSteps = books->GetStoriaUndo().GetUndoCount();
    TestMenu::RiempiImportiMonetaMancanti(books.get());
    // Both rows are taken as edits (the book has no currency column to
    // keep a value), so the run is one undo step.
    QCOMPARE(books->GetStoriaUndo().GetUndoCount(), undoSteps + 1);
    QVERIFY(books->GetStoriaUndo().UndoOperazione());
    // There is no recalculation before the tool in this test, so undo must bring back the raw
    // cells, leftovers included.
    QCOMPARE(currencyCells(mov), QStringList({ "CHF/", "/40" }));
}

KIVARA_REGISTER_TEST(TestMenuCurrencyTest)
#include "tst_testmenu_currency.moc"
