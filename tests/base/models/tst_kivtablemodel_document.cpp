/*
 * Builds a bookkeeping document in code, writes it to a file and checks that the opened file has
 * the properties other self-tests rely on. writeDocument is handed both to the helper that fills
 * the test rows and to the one that opens the document, so both tests work on the same contents.
 * The first test checks the number of rows and visible columns, the second that the opening
 * amounts balance under the document's own rounding but not under the plain one.
 */
#include "base/document/kivcartella.h"
#include "base/models/kivtablemodel.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "devtools/testregistry.h"
#include "kivapp/doppiaba/contdoppia.h"
#include "system/cdecimal.h"
#include "tests/support/documentfile.h"
#include "tests/support/scopedmanagers.h"

#include <QTest>

namespace {

constexpr int TransactionsId = 103;
const char FileName[] = "test_sbilanci_arrotondamento.ac2";

// Each pair is a field number and its text. The row goes to the base list of the table, the same
// list that writeDocument clears first.
void append(KDTabDati* table, const QList<QPair<int, QString>>& fields)
{
    TipoRiga row;
    for (const auto& field : fields)
        row.CampoDatiSet(field.first, field.second);
    table->GetRigheMap(KDTabDati::ListaBase)->AddRiga(row, true);
}

// Counted in the view the table model shows, as the self-test counts them.
int visibleAfterFirst(const KivTableModel& model)
{
    // Counting starts at position 1, so the first column is left out: ten visible columns with the
    // first among them give 9.
    int count = 0;
    for (int i = 1; i < model.columnCount(); ++i)
        count += model.retrieveColonna(i).IsVisible() ? 1 : 0;
    return count;
}

// The document of the table clipboard and the opening-balance self-tests: a
// double-entry book with VAT, five accounts and twelve transactions whose
// amounts need rounding, seen through a view with ten visible columns. Its
// amounts round in two steps, as files of the earlier format did, and the
// cash opens with more decimals than the file keeps: the openings balance
// as the file rounds them, but not when rounded in one step.
bool writeDocument(const QString& path)
{
    OpzioniCreaCartella options(CartellaAppDes(100, 110, 130));
    options.lingua = QLocale::c();
    // The rounding is part of the options, so it is set before the document is built from them.
    options.tipoArrotondamento = CArrotonda::ARROT_HALF_UP_COMPATIBILITYV4;
    const auto doc = DocumentBuilder(options).programEngine().build();
    auto* engine = doc ? dynamic_cast<ContDoppia*>(doc->GetKivAction()) : nullptr;
    // Covers both a document that could not be built and one whose engine is of another type; no
    // file is written then.
    if (!engine)
        return false;
    // Rows that the new document may already hold are removed, so that the row positions used
    // below are those of the accounts listed here.
    engine->tabConti->GetRigheMap(KDTabDati::ListaBase)->clear();
    engine->tabMov->GetRigheMap(KDTabDati::ListaBase)->clear();
    const char* accounts[][3] = { { "1000", "Cash", "1" }, { "1020", "Bank", "1" },
        { "2000", "Suppliers", "2" }, { "3000", "Sales", "4" }, { "4000", "Purchases", "3" } };
    for (const auto& a : accounts)
        append(engine->tabConti,
            { { 1011, QLatin1String(a[0]) }, { 1012, QLatin1String(a[1]) },
                { 1013, QLatin1String(a[2]) } });
    RigaList* rows = engine->tabConti->GetRigheMap(KDTabDati::ListaBase);
    // Rounding in two steps turns this into 100.005 and then 100.01, while one step gives 100.00.
    // Row 0 is the cash account and row 2 the suppliers, whose -100.01 cancels only the first
    // result.
    rows->CampoDatiSet(0, 1024, QStringLiteral("100.004951"));
    rows->CampoDatiSet(2, 1024, QStringLiteral("-100.01"));
    const char* pairs[][2] = { { "1000", "3000" }, { "1020", "3000" }, { "4000", "2000" },
        { "2000", "1020" }, { "4000", "1000" } };
    // With i = 0 the row is dated 20260105, numbered 100, uses accounts 1000 and 3000 and has the
    // amount 13.05. With i = 11 it is 20260116, 111, accounts 1020 and 3000, and 123.15. The five
    // account pairs repeat in turn.
    for (int i = 0; i < 12; ++i)
        append(engine->tabMov,
            { { 1010, QStringLiteral("202601%1").arg(i + 5, 2, 10, QLatin1Char('0')) },
                { 1011, QString::number(100 + i) },
                { 1012, QStringLiteral("Transaction %1 of the month").arg(i + 1) },
                { 1350, QLatin1String(pairs[i % 5][0]) }, { 1351, QLatin1String(pairs[i % 5][1]) },
                { 1352, QStringLiteral("%1.%2").arg(10 * (i + 1) + 3).arg(i % 10) + "5" } });
    engine->tabConti->SetModified(true, true);
    engine->tabMov->SetModified(true, true);
    // Recalculated after the last row is in and before the file is written, so the saved totals
    // belong to these rows.
    engine->RicalcolaTutto();
    return writeDocumentFile(*doc, path);
}

} // namespace

// Both tests get the file path from their data rows and open the document anew, so neither depends
// on the other.
class KivTableModelTestDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void documentHasTheTransactionsTheSelfTestNeeds_data();
    void documentHasTheTransactionsTheSelfTestNeeds();
    void openingsBalanceOnlyInTheFilesOwnRounding_data();
    void openingsBalanceOnlyInTheFilesOwnRounding();
};

void KivTableModelTestDocumentTest::documentHasTheTransactionsTheSelfTestNeeds_data()
{
    addTestDocumentRows(QLatin1String(FileName), writeDocument);
}

void KivTableModelTestDocumentTest::documentHasTheTransactionsTheSelfTestNeeds()
{
    QFETCH(QString, path);
    const OpenedTestDocument opened(path, QLatin1String(FileName), writeDocument);
    KivCartella* doc = opened.get();
    QVERIFY(doc);
    QVERIFY(dynamic_cast<ContDoppia*>(doc->GetKivAction()));
    KDTabDati* table = doc->GetTabDati(TransactionsId);
    QVERIFY(table);
    // These are lower limits: writeDocument gives twelve transactions and ten visible columns,
    // nine of them after the first.
    QVERIFY(table->GetNrRighe() >= 10);
    const KivTableModel model(table, nullptr);
    QVERIFY2(visibleAfterFirst(model) >= 9, qPrintable(QString::number(visibleAfterFirst(model))));
}

void KivTableModelTestDocumentTest::openingsBalanceOnlyInTheFilesOwnRounding_data()
{
    addTestDocumentRows(QLatin1String(FileName), writeDocument);
}

void KivTableModelTestDocumentTest::openingsBalanceOnlyInTheFilesOwnRounding()
{
    QFETCH(QString, path);
    const OpenedTestDocument opened(path, QLatin1String(FileName), writeDocument);
    KivCartella* doc = opened.get();
    auto* engine = doc ? dynamic_cast<ContDoppia*>(doc->GetKivAction()) : nullptr;
    QVERIFY(engine);
    // Taken from the opened document and not from a constant, so the next check also shows that
    // the two-step rounding survived saving and loading.
    const CArrotonda own = doc->GetDatiBase().GetArrotondaImporto();
    QVERIFY(own.IsCompatibleV4());
    QVERIFY(!engine->Verifica_CiSonoSbilanci_Apertura());
    ScopedManagers managers;
    KivCartMgr copies;
    // Registered before the checks with explicit roundings, so that a document left open in this
    // manager would show in the count at the end.
    managers.set(&copies);
    // Rounded in two steps the cash opens at 100.01 and the openings balance.
    const int cash = 0;
    QString opening;
    engine->tabConti->CampoDatiGet(cash, 1024, opening);
    // The stored amount still has its extra decimals after loading; otherwise the two ways of
    // rounding could not differ here.
    QCOMPARE(CDecimal(opening).Arrotonda(own).GetAsQString(), QStringLiteral("100.01"));
    QCOMPARE(CDecimal(opening).Arrotonda(own.ToNormale()).GetAsQString(), QStringLiteral("100.00"));
    // Cash at 100.01 and suppliers at -100.01 add up to zero.
    QVERIFY(!engine->Verifica_CiSonoSbilanci_Apertura_Con_Arrotondamento(
        own, engine->datiBaseConta.ArrotondaDivisa));
    // In one step cash becomes 100.00, and 100.00 - 100.01 leaves -0.01. Both roundings passed in
    // are turned to the plain kind.
    QVERIFY(engine->Verifica_CiSonoSbilanci_Apertura_Con_Arrotondamento(
        own.ToNormale(), engine->datiBaseConta.ArrotondaDivisa.ToNormale()));
    // Asked again after the trial with the other rounding, which must not have changed the result
    // under the document's own.
    QVERIFY(!engine->Verifica_CiSonoSbilanci_Apertura());
    QCOMPARE(copies.GetKivCartellaCount(), 0);
}

KIVARA_REGISTER_TEST(KivTableModelTestDocumentTest)
#include "tst_kivtablemodel_document.moc"
