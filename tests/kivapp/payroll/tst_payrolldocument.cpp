/*
 * Checks what a payroll document is before any calculation: its tables, column sets and views, how
 * a typed edit is stored, what a saved file must contain and which texts the catalogues hold. The
 * expected field numbers, table ids and XML names are written out as literals in many places, so
 * renumbering or renaming in the engine shows up here. Most tests work on the emptied
 * PayrollDocument, while the first builds its document directly to see the starting rows.
 */
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "kivapp/payroll/payrolltext.h"
#include "tests/kivapp/payroll/payrolldocument.h"
#include "tests/support/documentfile.h"

#include <QTemporaryDir>
#include <QTest>

using namespace payrolltest;

class PayrollDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void newDocumentHasFourTablesInDisplayOrder();
    void columnSetsAndViews();
    void editsAreKeptAndRecalculateNothing();
    void fileMustHoldAllFourTables_data();
    void fileMustHoldAllFourTables();
    void catalogueEntries();
};

void PayrollDocumentTest::newDocumentHasFourTablesInDisplayOrder()
{
    // PayrollDocument would not do here, since its constructor deletes the rows and each visible
    // table is expected to start with exactly one.
    std::unique_ptr<KivCartella> document = payrollBuilder().build();
    QVERIFY(document);
    auto* payroll = qobject_cast<Payroll*>(document->GetKivAction());
    QVERIFY(payroll);
    QCOMPARE(document->GetTabellaIniziale(), Payroll::idCalcCorrente);

    QList<int> ids;
    // Units that are not data tables, or are not visible, are passed over. The ids are gathered in
    // list order, so the comparison below fixes the display order as well as the set of tables.
    for (KivDataUnit* unit : document->GetKivDataUnitList(false, false)) {
        if (auto* table = dynamic_cast<KDTabDati*>(unit); table && table->IsVisibile()) {
            ids << table->GetId();
            QCOMPARE(table->GetRigheMap(RigaList::ListaBase)->count(), 1);
            QVERIFY(table->IsSalvaConRighe());
        }
    }
    QCOMPARE(ids, (QList<int> { 100, 111, 101, 112 }));
    QCOMPARE(payroll->GetTabFormula()->GetNameXML(), QStringLiteral("Formula"));
    QCOMPARE(payroll->GetTabMov()->GetNameXML(), QStringLiteral("Transactions"));

    // Both calculation tables carry one XML name: the name finds the current
    // one, the complete one is reached by its id.
    QCOMPARE(document->GetKivDataUnitFromNameXml(QStringLiteral("CalcCurrent"), true),
        static_cast<KivDataUnit*>(payroll->GetTabCalcCorrente()));
    QCOMPARE(payroll->GetTabCalcCompleto()->GetNameXML(), QStringLiteral("CalcCurrent"));
    QCOMPARE(document->GetTabDati(Payroll::idCalcCompleto), payroll->GetTabCalcCompleto());
    QCOMPARE(payroll->GetTabCalcCompleto()->GetId(), Payroll::idCalcCompleto);
    QCOMPARE(payroll->GetTabCalcCompleto()->GetHeader(), QStringLiteral("Calc completo"));
}

void PayrollDocumentTest::columnSetsAndViews()
{
    PayrollDocument d;
    QVERIFY(d.payroll);
    const ColonnaList formula = d.payroll->CreateCampiFormula();
    const ColonnaList variables = d.payroll->CreateCampiVariable();
    QCOMPARE(
        d.payroll->GetTabFormula()->GetColonnaNcdByXmlName(QStringLiteral("VariableType")), 1031);
    // One XML name stands for two fields: VariableType is field 1031 in the formula columns and
    // 1030 in the variable columns. Starting at -1 makes a missing column fail the comparison.
    int inVariables = -1;
    for (int i = 0; i < variables.length(); ++i)
        if (variables.GetColonnaAtPosition(i).GetNomeCampoXML() == QLatin1String("VariableType"))
            inVariables = variables.GetColonnaAtPosition(i).GetNrCampoDati();
    QCOMPARE(inVariables, 1030);
    QVERIFY(!formula.NcdExist(1030));

    // The calculation tables have the formula table's columns in its order.
    const ColonnaList calcolo = d.payroll->GetTabCalcCompleto()->GetVisteList().GetVista(1);
    const ColonnaList formulaVista = d.payroll->GetTabFormula()->GetVisteList().GetVista(1);
    // The lengths are compared first because a failed QCOMPARE leaves the test, so the loop never
    // asks the second view for a position it lacks.
    QCOMPARE(calcolo.length(), formulaVista.length());
    for (int i = 0; i < calcolo.length(); ++i)
        QCOMPARE(calcolo.GetColonnaAtPosition(i).GetNrCampoDati(),
            formulaVista.GetColonnaAtPosition(i).GetNrCampoDati());
    QCOMPARE(formulaVista.length(), 28);

    // Amount columns follow the document's rounding, numbers keep theirs.
    const CArrotonda importi = d.document->GetDatiBase().GetArrotondaImporto();
    for (int i = 0; i < formula.length(); ++i) {
        const TipoColonna& c = formula.GetColonnaAtPosition(i);
        if (c.GetNrCampoDati() == Payroll::ncdTotalAmount)
            QCOMPARE(c.GetDefCampo().arrotonda.decimals(), importi.decimals());
        if (c.GetNrCampoDati() == Payroll::ncdProgressiveId)
            QCOMPARE(c.GetDefCampo().arrotonda.decimals(), 3);
    }

    const ColonnaList variabili = d.payroll->GetTabFormula()->GetVisteList().GetVista(11);
    QCOMPARE(variabili.GetNomeVistaXML(), QStringLiteral("Variables"));
    // A column that is absent and one that is hidden both give false, so the negated checks below
    // hold in either case.
    const auto visible = [](const ColonnaList& v, int ncd) {
        for (int i = 0; i < v.length(); ++i)
            if (v.GetColonnaAtPosition(i).GetNrCampoDati() == ncd)
                return v.GetColonnaAtPosition(i).IsVisible();
        return false;
    };
    QVERIFY(visible(variabili, 1031));
    QVERIFY(visible(variabili, 1032));
    QVERIFY(!visible(variabili, 1160));
    QVERIFY(!visible(variabili, 1161));
    QVERIFY(!visible(variabili, 1100));

    const ColonnaList script = d.payroll->GetTabMov()->GetVisteList().GetVista(10);
    const ColonnaList base = d.payroll->GetTabMov()->GetVisteList().GetVista(1);
    QCOMPARE(script.GetNomeVistaXML(), QStringLiteral("Script"));
    QCOMPARE(script.length(), base.length());
    // Columns are matched by field number, not by position, so the Script view may order them
    // differently as long as the same ones are visible.
    for (int i = 0; i < base.length(); ++i)
        QCOMPARE(visible(script, base.GetColonnaAtPosition(i).GetNrCampoDati()),
            base.GetColonnaAtPosition(i).IsVisible());
}

void PayrollDocumentTest::editsAreKeptAndRecalculateNothing()
{
    PayrollDocument d;
    QVERIFY(d.payroll);
    d.formula({});
    KDTabDati* formula = d.payroll->GetTabFormula();
    for (const auto& cell : { qMakePair(int(Payroll::ncdGroupId), QStringLiteral("abc")),
             qMakePair(int(Payroll::ncdBaseAmount), QStringLiteral("100")),
             qMakePair(int(Payroll::ncdQuantityOperator), QStringLiteral("*")),
             qMakePair(int(Payroll::ncdQuantityNumber), QStringLiteral("2")),
             qMakePair(int(Payroll::ncdFactorOperator), QStringLiteral("*")),
             qMakePair(int(Payroll::ncdFactorNumber), QStringLiteral("1")) }) {
        // The value goes in through the table's own CampoDatiSet, not straight into the row as the
        // fixture does. That is the path on which the group "abc" is expected to become "ABC".
        QString value = cell.second;
        QVERIFY(formula->CampoDatiSet(0, cell.first, value));
    }
    QCOMPARE(PayrollDocument::field(formula, 0, Payroll::ncdGroupId), QStringLiteral("ABC"));
    // The cells hold 100 * 2 * 1, so a recalculation would have left 200 here. The empty total
    // shows that the edits started none.
    QVERIFY(PayrollDocument::field(formula, 0, Payroll::ncdTotalAmount).isEmpty());
    QVERIFY(d.messageTexts().isEmpty());
}

void PayrollDocumentTest::fileMustHoldAllFourTables_data()
{
    QTest::addColumn<int>("missing");
    QTest::newRow("all four") << 0;
    // Zero means that no table is removed. Any other value is the id of the table deleted before
    // saving.
    for (const int id : { 100, 101, 111, 112 })
        QTest::newRow(qPrintable(QStringLiteral("without %1").arg(id))) << id;
}

void PayrollDocumentTest::fileMustHoldAllFourTables()
{
    QFETCH(int, missing);
    PayrollDocument d;
    QVERIFY(d.payroll);
    d.formula({ { Payroll::ncdIdBase, QStringLiteral("SALARY") },
        { Payroll::ncdBaseAmount, QStringLiteral("1000") } });
    if (missing)
        QVERIFY(d.document->DeleteKivDataUnit(missing, false));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("payroll.ac2"));
    QString error;
    // The document that is read into is built with withTables false, unlike the one that was
    // saved.
    std::unique_ptr<KivCartella> read
        = saveAndReload(*d.document, path, payrollBuilder(false), &error);
    // One missing table makes the whole load fail with a null result. A document with only three
    // of the tables is not accepted.
    if (missing) {
        QVERIFY(!read);
        return;
    }
    QVERIFY2(read, qPrintable(error));
    auto* payroll = qobject_cast<Payroll*>(read->GetKivAction());
    QVERIFY(payroll && payroll->GetTabFormula() && payroll->GetTabCalcCompleto());
    QCOMPARE(PayrollDocument::field(payroll->GetTabFormula(), 0, Payroll::ncdIdBase),
        QStringLiteral("SALARY"));
    // The initial table must be the current calculation again after loading, as it is in a new
    // document.
    QCOMPARE(read->GetTabellaIniziale(), Payroll::idCalcCorrente);
}

void PayrollDocumentTest::catalogueEntries()
{
    // The label message is a plain text of its catalogue, without a help id.
    const PayrollMsg label(PayrollMsg::NOVALINIZIOLABEL, -1);
    QCOMPARE(label.id(), QStringLiteral("PayrollMsg::NOVALINIZIOLABEL"));
    QCOMPARE(label.source(), QStringLiteral("Value exceeding the number of existing labels"));
    QVERIFY(label.helpId().isEmpty());
    // One catalogue text carries two names parted by a semicolon. They equal the XML name and the
    // header that the first test reads from the complete calculation table.
    QCOMPARE(PayrollText(PayrollText::CALC_COMPLETO_NOMETAB, -1).source(),
        QStringLiteral("CalcCurrent;Calc completo"));
    // A number without an entry gives an empty text, so a cast from a plain integer can be tested
    // for emptiness.
    QVERIFY(PayrollText(PayrollText::TextId(50), -1).isEmpty());
    // The label message is the catalogue's only entry.
    for (int id : { 1, 2, 3, 4, 5, 6 })
        QVERIFY(PayrollMsg(PayrollMsg::TextId(id), -1).isEmpty());
}

KIVARA_REGISTER_TEST(PayrollDocumentTest)
#include "tst_payrolldocument.moc"
