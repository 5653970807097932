#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "kivapp/xbrl/contxbrlprosp.h"
#include "kivapp/xbrl/xbrltoac2.h"
#include "tests/support/documentbuilder.h"

#include <QSet>
#include <QTest>

namespace {

using Row = DocumentBuilder::Row;

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Concept rows: id, name, prefixed name, balance, period type, label in
// the second label column.
Row concept(const char* id, const char* balance, const char* period, const char* label)
{
    return { { 1000, s(id) }, { 1010, s(id) }, { 1020, s("p:") + s(id) }, { 1040, s(balance) },
        { 1060, s(period) }, { 1100, s(label) } };
}

// Calculation rows: group, element, group it belongs to, has children.
Row calc(const char* group, const char* element, const char* gr, bool children = false)
{
    return { { 1010, s(group) }, { 1012, s(element) }, { 1014, s(gr) },
        { 2100, children ? s("1") : QString() } };
}

Row param(const char* key1, const char* key2, const char* value)
{
    return { { 3000, s(key1) }, { 3010, s(key2) }, { 3030, s(value) } };
}

QStringList column(KDTabDati* table, int field)
{
    QStringList result;
    const RigaList* rows = table->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < rows->count(); ++i)
        result.append(rows->at(i)->CampoDatiGetString(field));
    return result;
}

} // namespace

class XbrlToAc2Test : public QObject
{
    Q_OBJECT

private slots:
    void refusedTablesAndKinds();
    void missingParametersWriteWhatIsThere_data();
    void missingParametersWriteWhatIsThere();
    void chartFromBothRoles();
    void roleTakesOnlyItsOwnGroups();

private:
    // A statement document with a balance sheet "R" (Assets: Cash; Equity:
    // Owner's equity, Profit) and an income statement "I" (Result: Sales).
    std::unique_ptr<KivCartella> statement(const QList<Row>& params)
    {
        DocumentBuilder b(CartellaAppDes(100, 510, 0));
        b.engine(
             [](KivCartella* c, const OpzioniCreaCartella& o) { return new ContXbrlProsp(c, o); })
            .table(100, QStringLiteral("XbrlConcepts"))
            .row(concept("Assets", "debit", "instant", "Total assets"))
            .row(concept("Cash", "debit", "instant", "Cash"))
            .row(concept("Equity", "credit", "instant", "Owner's equity"))
            .row(concept("Profit", "credit", "instant", "Profit"))
            .row(concept("Result", "credit", "duration", "Result"))
            .row(concept("Sales", "credit", "duration", "Sales"))
            .row(concept("Costs", "debit", "duration", "Costs"))
            .table(140, QStringLiteral("XbrlCalculation"))
            .row(calc("R", "Balance", "", true))
            .row(calc("R_Assets", "p:Assets", "R", true))
            .row(calc("R_Cash", "p:Cash", "R_Assets"))
            .row(calc("R_Equity", "p:Equity", "R", true))
            .row(calc("R_Profit", "p:Profit", "R_Equity"))
            .row(calc("I", "Income", "", true))
            .row(calc("I_Result", "p:Result", "I", true))
            .row(calc("I_Sales", "p:Sales", "I_Result"))
            .row(calc("I_Costs", "p:Costs", "I_Result"))
            .table(190, QStringLiteral("XbrlInfo"))
            .row({ { 3100, s("TAXONOMY") }, { 3110, s("LANGCOL1") }, { 3130, s("en") } })
            .row({ { 3100, s("TAXONOMY") }, { 3110, s("LANGCOL2") }, { 3130, s("de") } })
            .table(195, QStringLiteral("XbrlScriptParam"));
        for (const Row& r : params)
            b.row(r);
        auto doc = b.build();
        if (auto* engine = doc ? qobject_cast<ContXbrlProsp*>(doc->GetKivAction()) : nullptr) {
            engine->tabConcepts = doc->GetTabDati(100);
            engine->tabCalculation = doc->GetTabDati(140);
            engine->tabInfo = doc->GetTabDati(190);
            engine->tabScriptParam = doc->GetTabDati(195);
        }
        return doc;
    }
    static QList<Row> allParams()
    {
        return { param("CALCULATION_ROLE", "", ""), param("CALCULATION_ROLE", "balanceSheet", "R"),
            param("CALCULATION_ROLE", "incomeStatement", "I"),
            param("VARIABLE_NETINCOMELOSS", "", "Profit") };
    }
    static std::unique_ptr<KivCartella> accounts(int id = 100)
    {
        return DocumentBuilder(CartellaAppDes(100, 100, 100))
            .table(id, QStringLiteral("Accounts"))
            .build();
    }
    static ContXbrlProsp* engineOf(KivCartella* doc)
    {
        return doc ? qobject_cast<ContXbrlProsp*>(doc->GetKivAction()) : nullptr;
    }
};

void XbrlToAc2Test::refusedTablesAndKinds()
{
    auto doc = statement(allParams());
    auto book = accounts();
    auto other = accounts(101);
    QVERIFY(engineOf(doc.get()) && book && other);
    XbrlToAc2 converter(engineOf(doc.get()));
    QCOMPARE(converter.csLabelLanguage, QStringLiteral("en"));
    QVERIFY(!converter.ConvertTaxonomyToChartOfAccounts(140, nullptr));
    QVERIFY(!converter.ConvertTaxonomyToChartOfAccounts(140, other->GetTabDati(101)));
    QVERIFY(converter.mapElements.isEmpty());
    QVERIFY(!converter.ConvertTaxonomyToChartOfAccounts(139, book->GetTabDati(100)));
    QCOMPARE(book->GetTabDati(100)->GetRigheMap(KDTabDati::ListaBase)->count(), 0);
    // Each concept under its id and its prefixed name.
    QCOMPARE(converter.mapElements.size(), 14);
    QCOMPARE(converter.GetElementName(QStringLiteral("p:Cash")), QStringLiteral("Cash"));
    QCOMPARE(converter.GetElementName(QStringLiteral("nope")), QStringLiteral("nope"));
    XbrlToAc2 unbound(nullptr);
    QVERIFY(!unbound.ConvertTaxonomyToChartOfAccounts(140, book->GetTabDati(100)));
}

void XbrlToAc2Test::missingParametersWriteWhatIsThere_data()
{
    QTest::addColumn<int>("dropped");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("rows");
    // The two blocks' title and section rows and two empty rows are six;
    // the balance sheet adds five rows, the income statement four.
    QTest::newRow("none") << -2 << false << 6;
    QTest::newRow("balance sheet") << 1 << true << 10;
    QTest::newRow("income statement") << 2 << true << 11;
    QTest::newRow("net income") << 3 << false << 15;
}

// A missing role keeps its block's title rows only; without net income the
// result is false after both blocks. No case adds a message.
void XbrlToAc2Test::missingParametersWriteWhatIsThere()
{
    QFETCH(int, dropped);
    QFETCH(bool, result);
    QFETCH(int, rows);
    QList<Row> params = dropped == -2
        ? QList<Row> { param("CALCULATION_ROLE", "", ""), param("VARIABLE_NETINCOMELOSS", "", "") }
        : allParams();
    if (dropped >= 0)
        params[dropped] = param("OTHER", "", "x");
    auto doc = statement(params);
    auto book = accounts();
    QVERIFY(engineOf(doc.get()) && book);
    XbrlToAc2 converter(engineOf(doc.get()));
    KDTabDati* table = book->GetTabDati(100);
    QCOMPARE(converter.ConvertTaxonomyToChartOfAccounts(140, table), result);
    QCOMPARE(table->GetRigheMap(KDTabDati::ListaBase)->count(), rows);
    QVERIFY(converter.GetErrors().isEmpty());
    // Without net income its account stays an account.
    if (dropped == 3)
        QVERIFY(column(table, 1011).contains(QStringLiteral("Profit")));
}

void XbrlToAc2Test::chartFromBothRoles()
{
    auto doc = statement(allParams());
    auto book = accounts();
    QVERIFY(engineOf(doc.get()) && book);
    KDTabDati* table = book->GetTabDati(100);
    // A row already there comes first and is reduced too.
    TipoRiga earlier;
    earlier.CampoDatiSet(1011, QStringLiteral("R_Cash"));
    table->GetRigheMap(KDTabDati::ListaBase)->AddRiga(earlier, true);
    XbrlToAc2 converter(engineOf(doc.get()));
    converter.csLabelLanguage = QStringLiteral("de");
    QVERIFY(converter.ConvertTaxonomyToChartOfAccounts(140, table));
    QVERIFY(converter.GetErrors().isEmpty());
    QCOMPARE(column(table, 1010),
        QStringList({ "", "", "", "R", "Assets", "", "Equity", "Profit", "", "", "", "", "I",
            "Result", "", "" }));
    QCOMPARE(column(table, 1011),
        QStringList(
            { "Cash", "", "", "", "", "Cash", "", "", "", "", "", "", "", "", "Sales", "Costs" }));
    QCOMPARE(column(table, 1014),
        QStringList({ "", "", "", "", "R", "Assets", "R", "Equity", "", "", "", "", "Profit", "I",
            "Result", "Result" }));
    QCOMPARE(column(table, 4),
        QStringList({ "", "*", "1", "", "", "", "2", "", "", "", "*", "4", "", "", "", "" }));
    QCOMPARE(column(table, 1013),
        QStringList({ "", "", "", "", "1", "1", "2", "2", "", "", "", "", "", "4", "4", "3" }));
    QCOMPARE(column(table, 1012),
        QStringList({ "", "balanceSheet", "", "", "Total assets", "Cash", "Owners equity", "Profit",
            "", "", "incomeStatement", "", "", "Result", "Sales", "Costs" }));
    const RigaList* rows = table->GetRigheMap(KDTabDati::ListaBase);
    QList<int> styles;
    QSet<qint64> numbers;
    for (int i = 0; i < rows->count(); ++i) {
        styles.append(rows->at(i)->stileNr);
        numbers.insert(rows->at(i)->nrUnico);
    }
    QCOMPARE(
        styles, QList<int>({ 0, 0, 0, 1024, 1024, 0, 1024, 1024, 0, 0, 0, 0, 1024, 1024, 0, 0 }));
    QCOMPARE(numbers.size(), rows->count());

    // A language without a label column leaves the descriptions empty.
    auto second = accounts();
    converter.csLabelLanguage = QStringLiteral("fr");
    QVERIFY(converter.ConvertTaxonomyToChartOfAccounts(140, second->GetTabDati(100)));
    QCOMPARE(column(second->GetTabDati(100), 1012).at(3), QString());
    QCOMPARE(column(second->GetTabDati(100), 1012).at(4), QString());
}

void XbrlToAc2Test::roleTakesOnlyItsOwnGroups()
{
    auto doc = statement(allParams());
    ContXbrlProsp* engine = engineOf(doc.get());
    QVERIFY(engine);
    RigaList* calculation = engine->tabCalculation->GetRigheMap(KDTabDati::ListaBase);
    for (const char* group : { "R2_Cash", "XR_Cash", "XR", "R2" }) {
        TipoRiga row;
        row.CampoDatiSet(1010, s(group));
        row.CampoDatiSet(1012, QStringLiteral("p:Cash"));
        calculation->AddRiga(row, true);
    }
    auto book = accounts();
    XbrlToAc2 converter(engine);
    converter.LoadElementsFromTableConcepts();
    converter.CalculationToChartOfAccounts_AddRows(book->GetTabDati(100), QStringLiteral("R"));
    QCOMPARE(column(book->GetTabDati(100), 1010), QStringList({ "R", "Assets", "", "Equity", "" }));
    QCOMPARE(column(book->GetTabDati(100), 1011), QStringList({ "", "", "Cash", "", "Profit" }));
    QCOMPARE(converter.ReduceGroupName(QStringLiteral("R_Cash"), QStringLiteral("R")),
        QStringLiteral("Cash"));
    // Only the leading prefix is the role's.
    QCOMPARE(converter.ReduceGroupName(QStringLiteral("XR_Cash"), QStringLiteral("R")),
        QStringLiteral("XR_Cash"));
    QCOMPARE(converter.ReduceGroupName(QStringLiteral("R_Gone"), QStringLiteral("R")),
        QStringLiteral("R_Gone"));
    QCOMPARE(
        converter.ReduceGroupName(QStringLiteral("R"), QStringLiteral("R")), QStringLiteral("R"));
}

KIVARA_REGISTER_TEST(XbrlToAc2Test)
#include "tst_xbrltoac2.moc"
