/*
 * Pins down how payroll amounts are recalculated, from the arithmetic of one row up to whole runs
 * made by transactions. RicalcolaFormule works on the formula table in place, while
 * RicalcolaMovimenti leaves that table alone and writes each run's rows to the complete table and
 * the last run to the current one. Tests fill a PayrollDocument, call one of the two and compare
 * fields, pass numbers and messages; two of them hand a single row straight to the command step.
 * Most cases expect an empty message list, because a failing script or an odd id is not reported.
 */
#include "base/services/tipomessaggio.h"
#include "devtools/testregistry.h"
#include "system/cdecimal.h"
#include "tests/kivapp/payroll/payrolldocument.h"
#include "tests/support/regionalsetup.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace payrolltest;
using P = Payroll;

namespace {

// A number text as the tests compare it; empty stays empty.
QString n(const QString& text)
{
    // Fifteen significant digits drop trailing zeros, so "20.00" and "20" compare equal. A text
    // that is no number would come out as "0", so this suits number fields only.
    return text.isEmpty() ? QString() : QString::number(text.toDouble(), 'g', 15);
}

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

class PayrollRecalcTest : public QObject
{
    Q_OBJECT

private slots:
    void rowTotals_data();
    void rowTotals();
    void rowsAreComputedInPasses();
    void circlesAndSelfReferencesKeepTheirValues();
    void runsByGroupAndProgressiveId();
    void progressiveIdsThatMakeNoRun();
    void transactionsApplyToTheirRuns();
    void commands_data();
    void commands();
    void setNumberReadsTheTypedFormWhole_data();
    void setNumberReadsTheTypedFormWhole();
    void duplicateRowsAreComputedLikeOthers();
    void badExpressionsLeaveTheValueEmpty_data();
    void badExpressionsLeaveTheValueEmpty();
    void scriptFileBesideTheDocument_data();
    void scriptFileBesideTheDocument();
    void totalsDoNotDependOnTheOrderOfTheFormulaRows();
};

void PayrollRecalcTest::rowTotals_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("quantityOperator");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("factorOperator");
    QTest::addColumn<QString>("factor");
    QTest::addColumn<QString>("total");
    // The total is worked out from left to right: base and quantity first, then that result and
    // the factor. Here 100 * 2 gives 200, and 10 percent of it is 20. In the same way (100 + 20) /
    // 4 gives 30 below.
    QTest::newRow("times then percent")
        << s("100") << s("*") << s("2") << s("%") << s("10") << s("20");
    QTest::newRow("minus") << s("100") << s("-") << s("30") << s("*") << s("1") << s("70");
    QTest::newRow("plus and divide")
        << s("100") << s("+") << s("20") << s("/") << s("4") << s("30");
    // An empty divisor counts like zero and leaves the amount as it was, so 100 / nothing stays
    // 100 and the factor 1 keeps it there.
    QTest::newRow("divided by nothing")
        << s("100") << s("/") << s("") << s("*") << s("1") << s("100");
    QTest::newRow("factor divided by zero")
        << s("100") << s("*") << s("1") << s("/") << s("0") << s("100");
    // Without a known first operator the intermediate result is 0, not the base: 0 + 5 gives 5,
    // where keeping the base would give 105. The missing quantity operator in the next case
    // behaves the same.
    QTest::newRow("unknown operator") << s("100") << s("x") << s("2") << s("+") << s("5") << s("5");
    QTest::newRow("no quantity operator")
        << s("100") << s("") << s("2") << s("+") << s("5") << s("5");
    // A missing factor operator differs from a missing quantity operator: the total is left empty
    // instead of being worked out from 0.
    QTest::newRow("no factor operator") << s("100") << s("*") << s("2") << s("") << s("5") << s("");
}

void PayrollRecalcTest::rowTotals()
{
    QFETCH(QString, base);
    QFETCH(QString, quantityOperator);
    QFETCH(QString, quantity);
    QFETCH(QString, factorOperator);
    QFETCH(QString, factor);
    QFETCH(QString, total);
    PayrollDocument d;
    QVERIFY(d.payroll);
    d.formula({ { P::ncdIdBase, s("R") }, { P::ncdBaseAmount, base },
        { P::ncdQuantityOperator, quantityOperator }, { P::ncdQuantityNumber, quantity },
        { P::ncdFactorOperator, factorOperator }, { P::ncdFactorNumber, factor } });
    d.payroll->RicalcolaFormule();
    QCOMPARE(n(d.formulaField(s("R"), P::ncdTotalAmount)), n(total));
    QCOMPARE(d.formulaField(s("R"), P::ncdCalcPassages), s("1"));
    // A division by zero keeps the amount: a result, not a fault to report.
    const TipoRiga* row = PayrollDocument::rows(d.payroll->GetTabFormula())->at(0);
    QCOMPARE(row->tipoErrore, TipoRiga::ErroreNessuno);
    QCOMPARE(d.messageTexts(), QStringList());
}

void PayrollRecalcTest::rowsAreComputedInPasses()
{
    PayrollDocument d;
    QVERIFY(d.payroll);
    // A needs B below it, B needs C below it: three passes.
    d.formula(
        { { P::ncdIdBase, s("A") }, { P::ncdBaseScript, s("SumById('B', 'TotalAmount') * 2") },
            { P::ncdQuantityOperator, s("*") }, { P::ncdQuantityNumber, s("1") },
            { P::ncdFactorOperator, s("*") }, { P::ncdFactorNumber, s("1") } });
    // The * 1 forces a number out of whatever GetById returns. If that were text, + 5 would join
    // the two into "105".
    d.formula(
        { { P::ncdIdBase, s("B") }, { P::ncdBaseScript, s("GetById('C', 'BaseAmount') * 1 + 5") },
            { P::ncdQuantityOperator, s("*") }, { P::ncdQuantityNumber, s("1") },
            { P::ncdFactorOperator, s("*") }, { P::ncdFactorNumber, s("1") } });
    d.formula({ { P::ncdIdBase, s("C") }, { P::ncdBaseAmount, s("10") },
        { P::ncdQuantityOperator, s("*") }, { P::ncdQuantityNumber, s("1") },
        { P::ncdFactorOperator, s("*") }, { P::ncdFactorNumber, s("1") } });
    d.formula({ { P::ncdIdBase, s("D") }, { P::ncdBaseAmount, s("7") } });
    d.payroll->RicalcolaFormule();
    QCOMPARE(d.formulaField(s("C"), P::ncdCalcPassages), s("1"));
    QCOMPARE(d.formulaField(s("D"), P::ncdCalcPassages), s("1"));
    QCOMPARE(d.formulaField(s("B"), P::ncdCalcPassages), s("2"));
    QCOMPARE(d.formulaField(s("A"), P::ncdCalcPassages), s("3"));
    QCOMPARE(n(d.formulaField(s("B"), P::ncdTotalAmount)), s("15"));
    QCOMPARE(n(d.formulaField(s("A"), P::ncdTotalAmount)), s("30"));
    // No factor operator: no total, whatever the amounts.
    QCOMPARE(d.formulaField(s("D"), P::ncdTotalAmount), QString());
    QVERIFY(d.messageTexts().isEmpty());
}

// Rows that need each other are never computed and keep their values; a
// row reaching itself stops the table. Neither is reported nor marked.
void PayrollRecalcTest::circlesAndSelfReferencesKeepTheirValues()
{
    PayrollDocument d;
    QVERIFY(d.payroll);
    // Running this script would give 4 + 1 = 5. The amount of 3 found afterwards therefore shows
    // that it never ran.
    d.formula({ { P::ncdIdBase, s("A") }, { P::ncdBaseScript, s("SumById('B', 'BaseAmount') + 1") },
        { P::ncdBaseAmount, s("3") } });
    d.formula({ { P::ncdIdBase, s("B") }, { P::ncdBaseScript, s("SumById('A', 'BaseAmount') + 1") },
        { P::ncdBaseAmount, s("4") } });
    // This row has no part in the circle, so it must still be computed although A and B can never
    // be.
    d.formula({ { P::ncdIdBase, s("C") }, { P::ncdBaseAmount, s("5") } });
    d.payroll->RicalcolaFormule();
    KDTabDati* formula = d.payroll->GetTabFormula();
    for (int i : { 0, 1 }) {
        QCOMPARE(PayrollDocument::field(formula, i, P::ncdCalcPassages), QString());
        QCOMPARE(PayrollDocument::rows(formula)->at(i)->tipoErrore, TipoRiga::ErroreNessuno);
    }
    // The previous values stay, the other row is computed.
    QCOMPARE(n(d.formulaField(s("A"), P::ncdBaseAmount)), s("3"));
    QCOMPARE(n(d.formulaField(s("B"), P::ncdBaseAmount)), s("4"));
    QCOMPARE(d.formulaField(s("C"), P::ncdCalcPassages), s("1"));
    QCOMPARE(d.messageTexts(), QStringList());

    PayrollDocument self;
    self.formula({ { P::ncdIdBase, s("X") }, { P::ncdBaseAmount, s("1") } });
    // Two rows share the id X, so the sum over X reaches the first row and also the row that asks
    // for it. That is what stops the table, and Z below is then left without a pass number.
    self.formula({ { P::ncdIdBase, s("X") }, { P::ncdQuantityScript, s("SumById('X')") },
        { P::ncdQuantityNumber, s("6") } });
    self.formula({ { P::ncdIdBase, s("Z") }, { P::ncdBaseAmount, s("2") } });
    self.payroll->RicalcolaFormule();
    KDTabDati* t = self.payroll->GetTabFormula();
    // The failing row keeps its values and its pass; the rows after it wait.
    QCOMPARE(PayrollDocument::field(t, 1, P::ncdCalcPassages), s("1"));
    QCOMPARE(n(PayrollDocument::field(t, 1, P::ncdQuantityNumber)), s("6"));
    QCOMPARE(PayrollDocument::field(t, 2, P::ncdCalcPassages), QString());
    QCOMPARE(PayrollDocument::rows(t)->at(1)->tipoErrore, TipoRiga::ErroreNessuno);
    QCOMPARE(self.messageTexts(), QStringList());
    // With the self-reference replaced by a plain 2, the same table runs to its end and Z gets its
    // pass. A stopped recalculation must leave nothing behind that blocks the next one.
    PayrollDocument::rows(t)->CampoDatiSet(1, P::ncdQuantityScript, s("2"));
    self.payroll->RicalcolaFormule();
    QCOMPARE(n(PayrollDocument::field(t, 1, P::ncdQuantityNumber)), s("2"));
    QCOMPARE(PayrollDocument::field(t, 2, P::ncdCalcPassages), s("1"));
}

void PayrollRecalcTest::runsByGroupAndProgressiveId()
{
    PayrollDocument d;
    QVERIFY(d.payroll);
    d.formula({ { P::ncdIdBase, s("R1") }, { P::ncdBaseAmount, s("10") } });
    d.formula({ { P::ncdIdBase, s("R2") }, { P::ncdBaseAmount, s("20") } });
    // Nine Create commands make only five runs. "A" and "a" are different groups, and 1.00001
    // counts as the same run as 1. An empty group, a progressive id of 0 and an empty one make no
    // run.
    d.create(s("B"), s("1"));
    d.create(s("A"), s("1"));
    d.create(s("a"), s("1"));
    d.create(s("A"), s("1.00001"));
    d.create(s("A"), s("1.5"));
    d.create(s("A"), s("20240101"));
    d.create(s(""), s("3"));
    d.create(s("A"), s("0"));
    d.create(s("A"), s(""));
    d.payroll->RicalcolaMovimenti();
    RigaList* complete = PayrollDocument::rows(d.payroll->GetTabCalcCompleto());
    QStringList runs;
    // The formula table has two rows, so each run fills two neighbouring rows and a step of two
    // visits the first of each. Another formula row would need another step.
    for (int i = 0; i < complete->count(); i += 2) {
        const TipoRiga* r = complete->at(i);
        runs << r->CampoDatiGetString(P::ncdGroupId) + QLatin1Char('/')
                + r->CampoDatiGetString(P::ncdProgressiveId);
        QCOMPARE(r->protezione, TipoRiga::Protetta);
    }
    // Runs are sorted by group and then by progressive id, not by the order of the commands.
    // Capitals come before small letters, so a/1 follows B/1 and is the last run, the one that
    // stays in the current table.
    QCOMPARE(runs, (QStringList { s("A/1"), s("A/1.5"), s("A/20240101"), s("B/1"), s("a/1") }));
    QCOMPARE(complete->count(), 10);
    // The current table holds the last run.
    RigaList* current = PayrollDocument::rows(d.payroll->GetTabCalcCorrente());
    QCOMPARE(current->count(), 2);
    QCOMPARE(current->at(0)->CampoDatiGetString(P::ncdGroupId), s("a"));
    // The formula table is left as it was.
    QCOMPARE(d.formulaField(s("R1"), P::ncdGroupId), QString());
    QCOMPARE(d.formulaField(s("R1"), P::ncdCalcPassages), QString());

    // An empty formula table leaves both calculation tables empty.
    PayrollDocument::rows(d.payroll->GetTabFormula())->EveryDelete();
    d.payroll->RicalcolaMovimenti();
    // Both lists were fetched before this second recalculation. The test relies on the engine
    // emptying and refilling the same list objects instead of replacing them.
    QCOMPARE(complete->count(), 0);
    QCOMPARE(current->count(), 0);
}

void PayrollRecalcTest::progressiveIdsThatMakeNoRun()
{
    // A run is asked for only by a number above 0: nothing to report.
    for (const char* bad : { "1e308", "NaN", "-1", "0", "inf", "abc" }) {
        PayrollDocument d;
        QVERIFY(d.payroll);
        d.formula({ { P::ncdIdBase, s("R1") }, { P::ncdBaseAmount, s("10") } });
        d.create(s("A"), s(bad));
        // A good Create stands beside the bad one, so the single row expected below shows both
        // that the bad id made no run and that it did not stop the good one. Note that 1e308 makes
        // no run either, although it is a number above 0.
        d.create(s("A"), s("2"));
        d.payroll->RicalcolaMovimenti();
        RigaList* complete = PayrollDocument::rows(d.payroll->GetTabCalcCompleto());
        QCOMPARE(complete->count(), 1);
        QCOMPARE(complete->at(0)->CampoDatiGetString(P::ncdProgressiveId), s("2"));
        QCOMPARE(d.messageTexts(), QStringList());
    }

    // A large progressive id keeps its digits, so its own transactions find it.
    PayrollDocument large;
    QVERIFY(large.payroll);
    large.formula({ { P::ncdIdBase, s("R1") }, { P::ncdBaseAmount, s("10") } });
    // Seven digits are the point here: written with six significant digits this id would become
    // 1.23457e+06 and no longer match the text in its own transactions.
    large.create(s("A"), s("1234567"));
    large.payroll->RicalcolaMovimenti();
    RigaList* complete = PayrollDocument::rows(large.payroll->GetTabCalcCompleto());
    QCOMPARE(complete->count(), 1);
    QCOMPARE(complete->at(0)->CampoDatiGetString(P::ncdProgressiveId), s("1234567"));
}

void PayrollRecalcTest::transactionsApplyToTheirRuns()
{
    PayrollDocument d;
    QVERIFY(d.payroll);
    d.formula({ { P::ncdIdBase, s("R") }, { P::ncdBaseAmount, s("1") },
        { P::ncdQuantityOperator, s("*") }, { P::ncdQuantityNumber, s("1") },
        { P::ncdFactorOperator, s("*") }, { P::ncdFactorNumber, s("1") } });
    d.formula({ { P::ncdIdBase, s("S") }, { P::ncdBaseAmount, s("1") },
        { P::ncdQuantityOperator, s("*") }, { P::ncdQuantityNumber, s("1") },
        { P::ncdFactorOperator, s("*") }, { P::ncdFactorNumber, s("1") } });
    // The runs are created out of order on purpose, B/5 before B/1. Which transactions reach a run
    // must depend on its group and progressive id, not on when it was created.
    for (const char* run : { "2", "3", "4" })
        d.create(s("A"), s(run));
    d.create(s("B"), s("5"));
    d.create(s("B"), s("1"));
    // Permanent from A/3 on, for every group; not permanent only A/3; for
    // every run; for a run of group B only.
    const auto set = [&](const char* group, const char* progressive, const char* permanent,
                         const char* id, const char* value) {
        d.transaction({ { P::ncdCommand, s("Set") }, { P::ncdColumnName, s("BaseAmount") },
            { P::ncdGroupId, s(group) }, { P::ncdProgressiveId, s(progressive) },
            { P::ncdPermanent, s(permanent) }, { P::ncdIdBase, s(id) },
            { P::ncdVariableValue, s(value) } });
    };
    set("A", "3", "true", "R", "100");
    set("A", "3", "", "S", "7");
    set("", "", "", "S", "3");
    set("B", "1", "", "S", "9");
    set("A", "3", "", "", "55");
    set("A", "3", "", "NOSUCHROW", "55");
    // Transactions apply in table order, so a later Set replaces an earlier one on the same field.
    // S in run A/3 is first set to 7 and then to 3 by the command for every run. The last two
    // commands name no row or an unknown one and change nothing.
    d.payroll->RicalcolaMovimenti();
    const QMap<QString, QString> totals = d.completeTotals();
    QMap<QString, QString> plain;
    for (auto it = totals.begin(); it != totals.end(); ++it)
        plain.insert(it.key(), n(it.value()));
    // Operators and numbers of 1 make each total equal to its base amount. The permanent Set of
    // 100 starts at progressive id 3 whatever the group, so B/5 has it while B/1 keeps 1. In B/1
    // the 9 for S comes after the general 3 and wins.
    const QMap<QString, QString> expected {
        { s("A/2/R"), s("1") },
        { s("A/2/S"), s("3") },
        { s("A/3/R"), s("100") },
        { s("A/3/S"), s("3") },
        { s("A/4/R"), s("100") },
        { s("A/4/S"), s("3") },
        { s("B/1/R"), s("1") },
        { s("B/1/S"), s("9") },
        { s("B/5/R"), s("100") },
        { s("B/5/S"), s("3") },
    };
    QCOMPARE(plain, expected);
}

void PayrollRecalcTest::commands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("stored");
    // Tags are one text parted by semicolons. In these cases "before" is put into the field, one
    // command runs on the row, and "stored" is the result the command must return.
    QTest::newRow("add tag") << s("AddTag") << s("") << s("C") << int(P::ncdTagVariable) << s("A;B")
                             << s("A;B;C") << true;
    // Adding a tag that is already there changes nothing and returns false. Removing an absent tag
    // does the same.
    QTest::newRow("add tag present") << s("AddTag") << s("") << s("B") << int(P::ncdTagVariable)
                                     << s("A;B") << s("A;B") << false;
    QTest::newRow("add tag to none")
        << s("AddTag") << s("") << s("B") << int(P::ncdTagVariable) << s("") << s("B") << true;
    QTest::newRow("remove tag") << s("RemoveTag") << s("") << s("B") << int(P::ncdTagVariable)
                                << s("A;B;C") << s("A;C") << true;
    QTest::newRow("remove tag absent")
        << s("RemoveTag") << s("") << s("D") << int(P::ncdTagVariable) << s("A;B;C") << s("A;B;C")
        << false;
    QTest::newRow("set value") << s("Set") << s("Value") << s("x y") << int(P::ncdVariableValue)
                               << s("") << s("x y") << true;
    // A number is stored with two decimals, so the typed 1.5 reads back as 1.50.
    QTest::newRow("set factor") << s("Set") << s("Factor") << s("1.5") << int(P::ncdFactorNumber)
                                << s("") << s("1.50") << true;
    // Zero is kept as an empty field, yet the command still counts as stored. The false result
    // therefore cannot be taken from an empty field alone.
    QTest::newRow("set quantity zero") << s("Set") << s("Quantity") << s("0")
                                       << int(P::ncdQuantityNumber) << s("4") << s("") << true;
    // Set accepts only certain column names. Total is not one of them, so the computed amount
    // cannot be overwritten this way.
    QTest::newRow("set unknown column")
        << s("Set") << s("Total") << s("1") << int(P::ncdTotalAmount) << s("2") << s("2") << false;
    // An empty value does not clear the field: the old "v" stays and the command returns false.
    QTest::newRow("set without value")
        << s("Set") << s("Value") << s("") << int(P::ncdVariableValue) << s("v") << s("v") << false;
    QTest::newRow("include") << s("Include") << s("") << s("") << int(P::ncdCalcInclude) << s("")
                             << s("1") << true;
    // Command words are compared with their case, so "set" is not "Set" and does nothing.
    QTest::newRow("lower-case command")
        << s("set") << s("Value") << s("x") << int(P::ncdVariableValue) << s("") << s("") << false;
    // Create asks for a run and has no effect on a single row, so the row step returns false for
    // it.
    QTest::newRow("create") << s("Create") << s("") << s("x") << int(P::ncdVariableValue) << s("")
                            << s("") << false;
}

void PayrollRecalcTest::commands()
{
    QFETCH(QString, command);
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(int, field);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, stored);
    PayrollDocument d;
    QVERIFY(d.payroll);
    TipoRiga transaction;
    transaction.CampoDatiSet(P::ncdCommand, command);
    transaction.CampoDatiSet(P::ncdColumnName, column);
    transaction.CampoDatiSet(P::ncdVariableValue, value);
    TipoRiga row;
    row.CampoDatiSet(field, before);
    // The command step is called directly, without any run, so group, progressive id and pass
    // order play no part in the result.
    QCOMPARE(
        d.payroll->Ricalcola_EseguiCommandsRiga(transaction, d.payroll->GetTabCalcCorrente(), row),
        stored);
    QCOMPARE(row.CampoDatiGetString(field), after);
}

void PayrollRecalcTest::duplicateRowsAreComputedLikeOthers()
{
    PayrollDocument d;
    QVERIFY(d.payroll);
    d.formula({ { P::ncdIdBase, s("R") }, { P::ncdBaseAmount, s("10") },
        { P::ncdQuantityOperator, s("*") }, { P::ncdQuantityNumber, s("1") },
        { P::ncdFactorOperator, s("*") }, { P::ncdFactorNumber, s("1") } });
    d.formula({ { P::ncdIdBase, s("SUM") }, { P::ncdBaseScript, s("SumByTag('T', 'TotalAmount')") },
        { P::ncdQuantityOperator, s("*") }, { P::ncdQuantityNumber, s("1") },
        { P::ncdFactorOperator, s("*") }, { P::ncdFactorNumber, s("1") } });
    d.create(s("G"), s("1"));
    const auto command
        = [&](const char* word, const char* id, const char* value, const char* column = "") {
              d.transaction({ { P::ncdCommand, s(word) }, { P::ncdIdBase, s(id) },
                  { P::ncdVariableValue, s(value) }, { P::ncdColumnName, s(column) } });
          };
    // The transactions below name no group or progressive id and so reach the only run. The tag
    // has to be added before R is duplicated, since the copies take it over from R.
    command("AddTag", "R", "T");
    command("Duplicate", "R", "R2");
    command("Duplicate", "R", "R2"); // already there: nothing
    command("Duplicate", "R", "SUM"); // an id in use: nothing
    // R2 exists only through the Duplicate above, so a copy must be open to later commands in the
    // same run, just like a row of the formula table.
    command("Set", "R2", "5", "BaseAmount");
    // Thousands of copies stay a plain, finite piece of work.
    for (int i = 0; i < 2000; ++i)
        command("Duplicate", "R", qPrintable(QStringLiteral("C%1").arg(i)));
    d.payroll->RicalcolaMovimenti();
    KDTabDati* current = d.payroll->GetTabCalcCorrente();
    // Two formula rows, R2 and 2000 further copies make 2003. The repeated R2 and the id SUM,
    // which is already in use, added nothing.
    QCOMPARE(PayrollDocument::rows(current)->count(), 2003);
    const int r2 = PayrollDocument::find(current, s("R2"));
    // Each copy goes directly below R, so the 2000 later ones push R2 down from index 1 to 2001.
    // SUM follows as the last row.
    QCOMPARE(r2, 2001);
    QCOMPARE(n(PayrollDocument::field(current, r2, P::ncdTotalAmount)), s("5"));
    QCOMPARE(PayrollDocument::field(current, r2, P::ncdTagVariable), s("T"));
    QCOMPARE(PayrollDocument::field(current, r2, P::ncdGroupId), s("G"));
    // R, R2 and the 2000 copies of R carry the tag.
    const int sum = PayrollDocument::find(current, s("SUM"));
    // The sum is 10 for R, 5 for R2 and 2000 * 10 for the other copies, 20015 in all. It also
    // shows that SUM waited for the copies, which were not in the formula table.
    QCOMPARE(n(PayrollDocument::field(current, sum, P::ncdTotalAmount)), s("20015"));
}

void PayrollRecalcTest::badExpressionsLeaveTheValueEmpty_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("endless loop") << s("while (true) {}");
    QTest::newRow("throws") << s("throw new Error('boom')");
    QTest::newRow("syntax") << s("1 +* 2");
    QTest::newRow("no number") << s("'abc'");
    // A declaration yields no value, so this script runs without an error and still gives
    // undefined instead of a number.
    QTest::newRow("undefined") << s("var x = 1;");
    // In the script language 0 / 0 raises no error but gives NaN, which must be turned away like
    // text.
    QTest::newRow("not a number") << s("0 / 0");
    QTest::newRow("files out of reach") << s("new XMLHttpRequest()");
}

// A script that stops, fails or gives no number leaves its value empty and
// the recalculation goes on, with nothing reported and no row marked.
void PayrollRecalcTest::badExpressionsLeaveTheValueEmpty()
{
    QFETCH(QString, script);
    PayrollDocument d;
    QVERIFY(d.payroll);
    // The amount starts at 9 so that an emptied field can be told from an untouched one. This
    // differs from rows in a circle, which are never computed and keep their old amount.
    d.formula(
        { { P::ncdIdBase, s("A") }, { P::ncdBaseScript, script }, { P::ncdBaseAmount, s("9") } });
    d.formula({ { P::ncdIdBase, s("B") }, { P::ncdBaseScript, s("1 + 1") } });
    QElapsedTimer clock;
    clock.start();
    d.payroll->RicalcolaFormule();
    // An endless script has to be broken off by the engine. The limit is wide, so it catches a
    // hang and does not measure speed.
    QVERIFY(clock.elapsed() < 10000);
    KDTabDati* formula = d.payroll->GetTabFormula();
    QCOMPARE(d.formulaField(s("A"), P::ncdBaseAmount), QString());
    // The failed row still counts as computed in the first pass, so rows that refer to it would
    // not wait for ever.
    QCOMPARE(d.formulaField(s("A"), P::ncdCalcPassages), s("1"));
    QCOMPARE(PayrollDocument::rows(formula)->at(0)->tipoErrore, TipoRiga::ErroreNessuno);
    QCOMPARE(d.messageTexts(), QStringList());
    // The next row is computed as usual.
    QCOMPARE(n(d.formulaField(s("B"), P::ncdBaseAmount)), s("2"));
}

void PayrollRecalcTest::scriptFileBesideTheDocument_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("result");
    // A result of 8 means that the function from the file was there and doubled the 4 of row A. A
    // result of 4 means that the file gave no function and the script fell back to the plain
    // amount.
    QTest::newRow("functions") << s("function twice(x) { return 2 * x; }") << s("8");
    // The function throws and catches its own error. It returns 0 if that error carries a file
    // name and 2 * 4 = 8 if it does not, so the expected 8 shows that the script cannot learn the
    // name.
    QTest::newRow("read without a file name") << s(
        "function twice(x) {\n"
        "  try { throw new Error('where'); } catch (e) { return e.fileName ? 0 : 2 * x; }\n"
        "}") << s("8");
    QTest::newRow("syntax error") << s("\n\nfunction (") << s("4");
    QTest::newRow("endless loop") << s("for (;;) {}") << s("4");
    QTest::newRow("throws") << s("var a = 1;\nthrow 'bad file';") << s("4");
}

void PayrollRecalcTest::scriptFileBesideTheDocument()
{
    QFETCH(QString, file);
    QFETCH(QString, result);
    QTemporaryDir dir;
    QFile js(dir.filePath(s("payroll.js")));
    QVERIFY(js.open(QIODevice::WriteOnly));
    js.write(file.toUtf8());
    js.close();
    PayrollDocument d;
    QVERIFY(d.payroll);
    // The document is never saved, so its folder is set by hand to the one holding payroll.js. The
    // file is closed before this, so its whole text is on disk when the recalculation reads it.
    QVERIFY(d.document->PathCartella_SetDefault(dir.path()));
    d.formula({ { P::ncdIdBase, s("A") }, { P::ncdBaseAmount, s("4") } });
    // typeof can be applied to a name that was never declared. Calling twice directly would throw
    // when the file failed, and the value would be empty instead of 4.
    d.formula({ { P::ncdIdBase, s("B") },
        { P::ncdBaseScript,
            s("typeof twice == 'function' ? twice(SumById('A', 'BaseAmount')) "
              ": SumById('A', 'BaseAmount')") } });
    d.payroll->RicalcolaFormule();
    QCOMPARE(n(d.formulaField(s("B"), P::ncdBaseAmount)), result);
    // Whatever the file does, its errors are not reported.
    QCOMPARE(d.messageTexts(), QStringList());
}

void PayrollRecalcTest::totalsDoNotDependOnTheOrderOfTheFormulaRows()
{
    // The fixed seed gives the same rows in each run, so a failure can be repeated. Each draw
    // moves the sequence on, so adding or dropping one changes all the data made after it.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 6; ++round) {
        // Rows in an order where each refers only to rows made before it,
        // by id, by tag or by its own column, at most eight steps deep.
        struct Formula
        {
            Row fields;
        };
        QList<Formula> rows;
        QList<int> depth;
        const int count = 10 + int(random.bounded(10));
        for (int i = 0; i < count; ++i) {
            Row f { { P::ncdIdBase, QStringLiteral("R%1").arg(i) },
                { P::ncdBaseAmount, QString::number(random.bounded(1, 500)) },
                { P::ncdQuantityOperator, s("*") },
                { P::ncdQuantityNumber, QString::number(random.bounded(1, 4)) },
                { P::ncdFactorOperator, random.bounded(2) ? s("+") : s("%") },
                { P::ncdFactorNumber, QString::number(random.bounded(0, 50)) } };
            int d = 0;
            // A row refers only to a row j made before it, which rules out circles. The first row
            // has nothing to refer to, hence the test for i > 0.
            if (i > 0 && random.bounded(3) > 0) {
                const int j = int(random.bounded(i));
                // If the chosen row is already eight steps deep, no script is added and d stays 0.
                // Such a row is a leaf again and may be given the tag below.
                if (depth.at(j) < 8) {
                    d = depth.at(j) + 1;
                    const QString id = QStringLiteral("R%1").arg(j);
                    switch (random.bounded(3)) {
                    case 0:
                        f << qMakePair(int(P::ncdBaseScript),
                            QStringLiteral("SumById('%1', 'TotalAmount') + 1").arg(id));
                        break;
                    case 1:
                        f << qMakePair(int(P::ncdFactorScript),
                            QStringLiteral("Number(GetById('%1', 'BaseAmount')) / 10").arg(id));
                        break;
                    default:
                        // This form waits on two things at once: all the rows tagged L and the row
                        // chosen by id.
                        f << qMakePair(int(P::ncdBaseScript),
                            QStringLiteral("SumByTag('L', 'BaseAmount') + SumById('%1', "
                                           "'Quantity')")
                                .arg(id));
                        break;
                    }
                }
            }
            // Only rows without a script may carry the tag. If a row summing over L were itself
            // tagged L, it would reach itself and stop the table.
            if (d == 0 && random.bounded(2))
                f << qMakePair(int(P::ncdTagFix), s("L"));
            depth << d;
            rows.append({ f });
        }
        // Leaves tagged L have no script, so the tag sums never reach a row
        // that waits on them.
        for (int i = 0; i < rows.size(); ++i)
            if (depth.at(i) > 0) {
                Row& f = rows[i].fields;
                f.erase(std::remove_if(f.begin(), f.end(),
                            [](const QPair<int, QString>& p) { return p.first == P::ncdTagFix; }),
                    f.end());
            }
        QList<Row> transactions;
        // The upper bound is not included, so ids run from 1 to 3. Equal pairs of group and id
        // fall together into one run, but at least one run is always left, which the check for
        // non-empty totals relies on.
        for (int k = 0; k < 4; ++k)
            transactions << Row { { P::ncdCommand, s("Create") },
                { P::ncdGroupId, random.bounded(2) ? s("G1") : s("G2") },
                { P::ncdProgressiveId, QString::number(random.bounded(1, 4)) } };
        // About half of these name no progressive id and so reach every run, and about a third are
        // permanent. They may hit the same row and column more than once, so their order matters.
        for (int k = 0; k < 6; ++k)
            transactions << Row { { P::ncdCommand, s("Set") },
                { P::ncdColumnName, random.bounded(2) ? s("BaseAmount") : s("Quantity") },
                { P::ncdIdBase, QStringLiteral("R%1").arg(random.bounded(count)) },
                { P::ncdVariableValue, QString::number(random.bounded(1, 90)) },
                { P::ncdProgressiveId,
                    random.bounded(2) ? QString() : QString::number(random.bounded(1, 4)) },
                { P::ncdPermanent, random.bounded(3) ? QString() : s("1") } };

        QMap<QString, QString> first;
        for (int order = 0; order < 4; ++order) {
            // Order 0 keeps the rows as made, order 1 reverses them so that each reference points
            // to a row further down, and the other two are shuffled. Each works on a fresh copy
            // and a fresh document.
            QList<Formula> shuffled = rows;
            if (order == 1)
                std::reverse(shuffled.begin(), shuffled.end());
            else if (order > 1)
                std::shuffle(shuffled.begin(), shuffled.end(), random);
            PayrollDocument d;
            QVERIFY(d.payroll);
            for (const Formula& f : shuffled)
                d.formula(f.fields);
            // Only the formula rows change places. The transactions keep their order, because a
            // later Set replaces an earlier one and other totals would then be right.
            for (const Row& t : transactions)
                d.transaction(t);
            d.payroll->RicalcolaMovimenti();
            QVERIFY2(d.messageTexts().isEmpty(), qPrintable(d.messageTexts().join('\n')));
            const QMap<QString, QString> totals = d.completeTotals();
            QVERIFY(!totals.isEmpty());
            // The first order sets the standard for the others. The map is keyed by run and row
            // id, so row positions do not matter, but the totals are compared as raw text and must
            // agree in their decimals too.
            if (order == 0)
                first = totals;
            else
                QCOMPARE(totals, first);
        }
    }
}

KIVARA_REGISTER_TEST(PayrollRecalcTest)
// "Set" on a number column reads the value as the user typed it, whole; a
// value that does not read so is named and the row keeps its figure.
void PayrollRecalcTest::setNumberReadsTheTypedFormWhole_data()
{
    // An empty "after" means that the value must be refused.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("after");
    QTest::newRow("grouped") << s("1'000") << s("1000.00");
    QTest::newRow("decimal comma") << s("5,25") << s("5.25");
    QTest::newRow("negative") << s("-12.5") << s("-12.50");
    // Refused values are not read in part: "5,00-" is not taken as 5 and "12abc" is not taken as
    // 12.
    QTest::newRow("trailing minus") << s("5,00-") << QString();
    QTest::newRow("letters after") << s("12abc") << QString();
    QTest::newRow("stray group mark") << s("1_000") << QString();
}

void PayrollRecalcTest::setNumberReadsTheTypedFormWhole()
{
    QFETCH(QString, value);
    QFETCH(QString, after);
    // The apostrophe and the comma in the test values count as group and decimal marks under this
    // regional setup. It comes before the document and lasts until the function ends.
    RegionalSetup regional(QStringLiteral("de_CH"));
    PayrollDocument d;
    QVERIFY(d.payroll);
    for (const int field :
        { int(P::ncdBaseAmount), int(P::ncdFactorNumber), int(P::ncdQuantityNumber) }) {
        const QString column = field == P::ncdBaseAmount ? s("BaseAmount")
            : field == P::ncdFactorNumber                ? s("Factor")
                                                         : s("Quantity");
        TipoRiga transaction;
        transaction.CampoDatiSet(P::ncdCommand, s("Set"));
        transaction.CampoDatiSet(P::ncdColumnName, column);
        transaction.CampoDatiSet(P::ncdVariableValue, value);
        TipoRiga row;
        // A starting figure of 7.00 tells a refused value, which leaves it in place, from one that
        // was stored as empty.
        row.CampoDatiSet(field, s("7.00"));
        const bool stored = d.payroll->Ricalcola_EseguiCommandsRiga(
            transaction, d.payroll->GetTabCalcCorrente(), row);
        QCOMPARE(stored, !after.isEmpty());
        QCOMPARE(row.CampoDatiGetString(field), stored ? after : s("7.00"));
    }
    QStringList named;
    for (const TipoMessaggio& m : d.messages.GetListaMessaggi())
        named << m.valore;
    // Each of the three columns refuses the value on its own, so a bad value is expected three
    // times, exactly as typed. For a good value the list must be empty.
    const QStringList expected
        = after.isEmpty() ? QStringList { value, value, value } : QStringList();
    QCOMPARE(named, expected);
}

#include "tst_payrollrecalc.moc"
