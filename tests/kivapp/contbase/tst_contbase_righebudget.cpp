// The budget rows made from the Budget column when a file gets its Budget
// table, for both accounting kinds.
#include "base/prompt/scripteduserprompt.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"

#include <QTest>

namespace {

// Queues a single OK for the question that adding the Budget table asks. Ownership of the prompt
// passes to IUserPrompt, so a test calls this just before the action, and cleanup() takes the
// prompt away again afterwards.
void confirmOnce()
{
    auto prompt = std::make_unique<ScriptedUserPrompt>();
    ScriptedUserPrompt::Risposta r;
    r.pulsante = IUserPrompt::RispostaOk;
    prompt->Aggiungi(r);
    IUserPrompt::Set(std::move(prompt));
}

// The budget rows as "debit|credit|cc1|amount|description".
QStringList budgetRows(const LibroContabile& libro, const QList<int>& campi)
{
    QStringList righe;
    KDTabDati* budget = libro.motore->tabBudget;
    for (int i = 0; i < budget->GetNrRighe(); ++i) {
        QStringList valori;
        for (const int ncd : campi)
            valori << libro.cella(budget, i, ncd);
        // A row counts only if one of the requested cells has text, so blank rows of the table
        // drop out. A row filled in other columns alone would drop out too, so campi has to
        // include a column that the expected rows fill.
        if (!valori.join(QString()).isEmpty())
            righe << valori.join(QLatin1Char('|'));
    }
    return righe;
}

} // namespace

class ContBaseBudgetRowsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function, also when a QVERIFY has returned early, so a
    // scripted answer cannot reach the next test.
    void cleanup() { IUserPrompt::Set(nullptr); }
    void doubleEntryRowsFromTheBudgetColumn();
    void incomeAndExpenseRows();
    void multiCurrencyRowsAtTheOpeningRate();
};

void ContBaseBudgetRowsTest::doubleEntryRowsFromTheBudgetColumn()
{
    LibroContabile libro;
    QVERIFY(libro.valido());
    libro.cartella->GetStoriaUndo().SetNrMaxUndo(10);
    libro.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    KDTabDati* conti = libro.motore->tabConti;
    LibroContabile::svuota(conti);
    const auto conto = [&](const char* id, const char* budget, const char* apertura) {
        LibroContabile::aggiungi(conti,
            { { 1011, QLatin1String(id) }, { 1012, QStringLiteral("Desc") },
                { 1035, QLatin1String(budget) }, { 1024, QLatin1String(apertura) } });
    };
    // The amount is the budget less the opening balance: 1000 - 200 gives 800.00 on the debit
    // side. The sign picks the side, so -500 becomes a credit of 500.00, and the cost centre's -50
    // becomes -P1 with 50.00. The segment :A and the account without a budget give no row.
    conto("1000", "1000", "200");
    conto("2000", "-500", "");
    conto(".P1", "-50", "");
    conto(":A", "10", "");
    conto("3000", "", "");
    confirmOnce();
    QVERIFY(libro.motore->AggiungiFunzionalita_TabellaBudget_Aggiungi());
    QCOMPARE(budgetRows(libro, { 1010, 1350, 1351, 1020, 1352, 1012 }),
        (QStringList { "20260101|1000|||800.00|1000 Desc", "20260101||2000||500.00|2000 Desc",
            "20260101|||-P1|50.00|.P1 Desc" }));
    // The rows are one undo step of their own.
    QVERIFY(libro.cartella->GetStoriaUndo().UndoOperazione());
    QVERIFY(budgetRows(libro, { 1352 }).isEmpty());
}

void ContBaseBudgetRowsTest::incomeAndExpenseRows()
{
    OpzioniCreaCartella opzioni(CartellaAppDes(110, 100, 100));
    opzioni.lingua = QLocale::c();
    LibroContabile libro(opzioni);
    QVERIFY(libro.valido());
    LibroContabile::svuota(libro.motore->tabConti);
    LibroContabile::svuota(libro.motore->tabCategorie);
    LibroContabile::aggiungi(libro.motore->tabConti,
        { { 1011, QStringLiteral("1000") }, { 1035, QStringLiteral("100") } });
    // Here 1351 and 1352 are both amount columns, whereas in double entry 1351 holds the credit
    // account. The account's 100 lands in 1351, the category's -50 in 1352 as 50.00, and the cost
    // centre keeps its dot instead of taking a minus.
    LibroContabile::aggiungi(libro.motore->tabCategorie,
        { { 1011, QStringLiteral("4000") }, { 1035, QStringLiteral("-50") } });
    LibroContabile::aggiungi(libro.motore->tabCategorie,
        { { 1011, QStringLiteral(".P1") }, { 1035, QStringLiteral("-5") } });
    confirmOnce();
    QVERIFY(libro.motore->AggiungiFunzionalita_TabellaBudget_Aggiungi());
    QCOMPARE(budgetRows(libro, { 1357, 1350, 1020, 1351, 1352 }),
        (QStringList { "1000|||100.00|", "|4000|||50.00", "||.P1||5.00" }));
}

void ContBaseBudgetRowsTest::multiCurrencyRowsAtTheOpeningRate()
{
    auto cartella = newCurrencyBooks();
    ContDoppia* m = engineOf(cartella);
    QVERIFY(m);
    KDTabDati* conti = m->tabConti;
    // The Budget column is in the base currency, CHF. The USD account's 1250 stays as it is in
    // 1352 and is converted for 1371: 1250 x 1.25 = 1562.50. The CHF account has 300.00 in both.
    currencyAccount(conti, 0, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("USD"));
    set(conti, 0, 1035, QStringLiteral("1250"));
    currencyAccount(conti, 1, QStringLiteral("1010"), QStringLiteral("1"), QStringLiteral("CHF"));
    set(conti, 1, 1035, QStringLiteral("300"));
    confirmOnce();
    QVERIFY(m->AggiungiFunzionalita_TabellaBudget_Aggiungi());
    QStringList righe;
    KDTabDati* budget = m->tabBudget;
    for (int i = 0; i < budget->GetNrRighe(); ++i) {
        if (!cell(budget, i, 1350).isEmpty())
            righe << QStringList { cell(budget, i, 1350), cell(budget, i, 1370),
                cell(budget, i, 1371), cell(budget, i, 1352) }
                         .join(QLatin1Char('|'));
    }
    // A franc buys 1.25 dollars at the opening rate.
    QCOMPARE(righe, (QStringList { "1000|USD|1562.50|1250.00", "1010|CHF|300.00|300.00" }));
}

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included here, after
// the class, for its meta-object code to be compiled.
KIVARA_REGISTER_TEST(ContBaseBudgetRowsTest)
#include "tst_contbase_righebudget.moc"
