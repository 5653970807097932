// The budget rows made from the Budget column when a file gets its Budget
// table, for both accounting kinds.
#include "base/prompt/scripteduserprompt.h"
#include "base/undo/storiaundo.h"
#include "devtools/testregistry.h"
#include "tests/kivapp/contbase/librocontabile.h"

#include <QTest>

namespace {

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
    void cleanup() { IUserPrompt::Set(nullptr); }
    void doubleEntryRowsFromTheBudgetColumn();
    void incomeAndExpenseRows();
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
    LibroContabile::aggiungi(libro.motore->tabCategorie,
        { { 1011, QStringLiteral("4000") }, { 1035, QStringLiteral("-50") } });
    LibroContabile::aggiungi(libro.motore->tabCategorie,
        { { 1011, QStringLiteral(".P1") }, { 1035, QStringLiteral("-5") } });
    confirmOnce();
    QVERIFY(libro.motore->AggiungiFunzionalita_TabellaBudget_Aggiungi());
    QCOMPARE(budgetRows(libro, { 1357, 1350, 1020, 1351, 1352 }),
        (QStringList { "1000|||100.00|", "|4000|||50.00", "||.P1||5.00" }));
}

KIVARA_REGISTER_TEST(ContBaseBudgetRowsTest)
#include "tst_contbase_righebudget.moc"
