/*
 * Runs payroll scripts and checks what the lookup functions GetById, SumById, SumByTag and
 * SumOnColumn read. The table-driven tests put a script into the BaseScript of row A, recalculate,
 * and read A's base amount back as the script's result. Both also require that the document raised
 * no message. The remaining tests cover the search for the previous progressive id, rounding
 * within a sum, and how a script engine finds its PayrollCallingScript.
 */
#include "devtools/testregistry.h"
#include "kivapp/payroll/payrollcallingscript.h"
#include "tests/kivapp/payroll/payrolldocument.h"

#include <QTest>

using namespace payrolltest;
using P = Payroll;

namespace {

// Brings a stored amount to one form, so that "50.00" and "50" compare equal. Empty text stays
// empty, which keeps an unfilled field apart from a computed zero.
QString n(const QString& text)
{
    return text.isEmpty() ? QString() : QString::number(text.toDouble(), 'g', 15);
}

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

class PayrollScriptTest : public QObject
{
    Q_OBJECT

private slots:
    void lookupsInTheCurrentRun_data();
    void lookupsInTheCurrentRun();
    void earlierRunsByProgressiveId_data();
    void earlierRunsByProgressiveId();
    void previousProgressiveId();
    void sumsRoundEveryAddition();
    void callingObjectOfAnEngine();
};

// A lookup that matches a row not yet computed costs A a second pass, while an unknown id or tag
// leaves it at one. Many scripts add a number to the sum, so that a sum of 0 shows as that number
// and not as a field that might be empty.
void PayrollScriptTest::lookupsInTheCurrentRun_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("passes");
    QTest::newRow("unknown id reads an empty text")
        << s("GetById('ZZ', 'BaseAmount') === '' ? 7 : 1") << s("7") << s("1");
    QTest::newRow("unknown id sums to 0")
        << s("SumById('ZZ', 'BaseAmount') + 3") << s("3") << s("1");
    QTest::newRow("id without column")
        << s("GetById('B') === '' ? SumById('B') + 6 : 1") << s("6") << s("2");
    QTest::newRow("Quantity is a short name") << s("SumById('B', 'Quantity')") << s("4") << s("2");
    QTest::newRow("Factor is not") << s("SumById('B', 'Factor') + 1") << s("1") << s("2");
    QTest::newRow("by XML name") << s("SumById('B', 'FactorNumber')") << s("5") << s("2");
    // Mode words are case-sensitive: 'all' matches nothing and gives 0 + 2 in one pass, while
    // 'All' below reads B's 50.
    QTest::newRow("lower-case mode word")
        << s("SumById('B', 'BaseAmount', 'all') + 2") << s("2") << s("1");
    // B has X among its fixed tags and C among its variable ones, so both count: 50 + 10 = 60. The
    // argument is not trimmed, so ' X' finds neither.
    QTest::newRow("tag entries") << s("SumByTag('X', 'BaseAmount')") << s("60") << s("2");
    QTest::newRow("tag with a blank") << s("SumByTag(' X', 'BaseAmount') + 1") << s("1") << s("1");
    QTest::newRow("empty tag") << s("SumByTag('', 'BaseAmount') + 1") << s("1") << s("1");
    QTest::newRow("all of the current run while B waits")
        << s("SumById('B', 'BaseAmount', 'All')") << s("50") << s("2");
    // A is computed first, so neither B nor C counts yet, and A is not made to wait for them: 0 +
    // 1 in one pass.
    QTest::newRow("computed rows only")
        << s("SumOnColumn('BaseAmount', 'BaseAmount') + 1") << s("1") << s("1");
    QTest::newRow("other progressive id")
        << s("SumOnColumn('BaseAmount', 'BaseAmount', '5') + 1") << s("1") << s("1");
}

// Row A is computed first; B (50, quantity 4, factor 5, tags X;Y) and
// C (10, variable tag X) come after it.
void PayrollScriptTest::lookupsInTheCurrentRun()
{
    QFETCH(QString, script);
    QFETCH(QString, value);
    QFETCH(QString, passes);
    PayrollDocument d;
    QVERIFY(d.payroll);
    d.formula({ { P::ncdIdBase, s("A") }, { P::ncdBaseScript, script } });
    d.formula(
        { { P::ncdIdBase, s("B") }, { P::ncdBaseAmount, s("50") }, { P::ncdQuantityNumber, s("4") },
            { P::ncdFactorNumber, s("5") }, { P::ncdTagFix, s("X;Y") } });
    d.formula({ { P::ncdIdBase, s("C") }, { P::ncdBaseAmount, s("10") },
        { P::ncdTagVariable, s("Q;X") } });
    d.create(s("G"), s("4"));
    d.payroll->RicalcolaMovimenti();
    KDTabDati* current = d.payroll->GetTabCalcCorrente();
    QCOMPARE(n(PayrollDocument::field(current, 0, P::ncdBaseAmount)), value);
    QCOMPARE(PayrollDocument::field(current, 0, P::ncdCalcPassages), passes);
    QVERIFY(d.messageTexts().isEmpty());
}

// Expected values as seen from run 5, where B holds 500. 'Previous' reads run 4 and gives 400,
// 'AllPrevious' adds 100 + 200 + 300 + 400 = 1000, and 'All' includes the current run for 1500.
void PayrollScriptTest::earlierRunsByProgressiveId_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("value");
    QTest::newRow("previous") << s("SumById('B', 'BaseAmount', 'Previous')") << s("400");
    // Giving the id of the run directly before the current one as a number yields nothing,
    // although 'Previous' reads that same run. Ids 2 and 3 can be given.
    QTest::newRow("explicit previous reads nothing")
        << s("SumById('B', 'BaseAmount', '4') + 1") << s("1");
    QTest::newRow("explicit earlier") << s("SumById('B', 'BaseAmount', '3')") << s("300");
    QTest::newRow("get earlier") << s("GetById('B', 'BaseAmount', '2') * 1") << s("200");
    QTest::newRow("get previous") << s("GetById('B', 'BaseAmount', 'Previous') * 1") << s("400");
    QTest::newRow("get all reads nothing")
        << s("GetById('B', 'BaseAmount', 'All') === '' ? 9 : 0") << s("9");
    QTest::newRow("all previous") << s("SumById('B', 'BaseAmount', 'AllPrevious')") << s("1000");
    QTest::newRow("all") << s("SumById('B', 'BaseAmount', 'All')") << s("1500");
    QTest::newRow("tag all previous")
        << s("SumByTag('T', 'BaseAmount', 'AllPrevious')") << s("1000");
    QTest::newRow("negative reads nothing") << s("SumById('B', 'BaseAmount', '-1') + 1") << s("1");
}

// Group G has runs 1 to 5 where B is 100 times the progressive id; row A
// of run 5 reads the earlier runs.
void PayrollScriptTest::earlierRunsByProgressiveId()
{
    QFETCH(QString, script);
    QFETCH(QString, value);
    PayrollDocument d;
    QVERIFY(d.payroll);
    d.formula({ { P::ncdIdBase, s("B") }, { P::ncdTagFix, s("T") } });
    d.formula({ { P::ncdIdBase, s("A") }, { P::ncdBaseScript, script } });
    for (int p = 1; p <= 5; ++p) {
        d.create(s("G"), QString::number(p));
        d.transaction({ { P::ncdCommand, s("Set") }, { P::ncdColumnName, s("BaseAmount") },
            { P::ncdGroupId, s("G") }, { P::ncdProgressiveId, QString::number(p) },
            { P::ncdIdBase, s("B") }, { P::ncdVariableValue, QString::number(p * 100) } });
    }
    // Another group's runs are never read.
    d.create(s("H"), s("3"));
    d.payroll->RicalcolaMovimenti();
    const QMap<QString, QString> totals = d.completeTotals();
    KDTabDati* complete = d.payroll->GetTabCalcCompleto();
    int a = -1;
    // The complete table holds the rows of several runs, so A is looked up by id and progressive
    // id together. Group H has no run 5, which leaves G's row as the match.
    for (int i = 0; i < PayrollDocument::rows(complete)->count(); ++i) {
        const TipoRiga* r = PayrollDocument::rows(complete)->at(i);
        if (r->CampoDatiGetString(P::ncdIdBase) == QLatin1String("A")
            && r->CampoDatiGetString(P::ncdProgressiveId) == QLatin1String("5"))
            a = i;
    }
    QVERIFY(a >= 0);
    QCOMPARE(n(PayrollDocument::field(complete, a, P::ncdBaseAmount)), value);
    QVERIFY(d.messageTexts().isEmpty());
}

void PayrollScriptTest::previousProgressiveId()
{
    PayrollDocument d;
    QVERIFY(d.payroll);
    // The ids are created out of order and one has a fraction, so the result must come from
    // comparing numbers: below 7 the nearest is 4.5, below 4 it is 2.
    for (const char* p : { "2", "7", "4", "4.5" })
        d.create(s("G"), s(p));
    d.create(s("H"), s("6"));
    // A Set transaction that names id 6 does not make it a run of G, so the search below 7 still
    // gives 4.5.
    d.transaction({ { P::ncdCommand, s("Set") }, { P::ncdGroupId, s("G") },
        { P::ncdProgressiveId, s("6") } });
    PayrollCallingScript calling(d.payroll);
    QCOMPARE(calling.GetPreviousProgressiveId(s("G"), 7), 4.5);
    QCOMPARE(calling.GetPreviousProgressiveId(s("G"), 4), 2.0);
    // Zero stands for "no earlier run", both for the lowest id of a group and for an unknown
    // group.
    QCOMPARE(calling.GetPreviousProgressiveId(s("G"), 2), 0.0);
    QCOMPARE(calling.GetPreviousProgressiveId(s("H"), 100), 6.0);
    QCOMPARE(calling.GetPreviousProgressiveId(s("X"), 100), 0.0);
}

void PayrollScriptTest::sumsRoundEveryAddition()
{
    PayrollDocument d;
    QVERIFY(d.payroll);
    QCOMPARE(d.document->GetDatiBase().GetArrotondaImporto().decimals(), 2);
    // Three rows share the id P. Adding 0.004 to 0.00 rounds back to 0.00 each time, so A gets 0 *
    // 1000 + 1 = 1. Rounding once at the end would turn 0.012 into 0.01 and give 11.
    for (int i = 0; i < 3; ++i)
        d.formula({ { P::ncdIdBase, s("P") }, { P::ncdVariableValue, s("0.004") },
            { P::ncdDescription, s("no number") } });
    d.formula({ { P::ncdIdBase, s("A") },
        { P::ncdBaseScript, s("SumById('P', 'VariablelValue') * 1000 + 1") } });
    // The text "no number" counts as 0 in the sum, so B ends at 0 + 1, the 1 being A's amount.
    d.formula({ { P::ncdIdBase, s("B") },
        { P::ncdBaseScript, s("SumById('P', 'Description') + SumById('A', 'BaseAmount')") } });
    d.payroll->RicalcolaFormule();
    // Each partial sum rounds to 0.00; the rounded total would be 0.01.
    QCOMPARE(n(d.formulaField(s("A"), P::ncdBaseAmount)), s("1"));
    QCOMPARE(n(d.formulaField(s("B"), P::ncdBaseAmount)), s("1"));
    QVERIFY(d.messageTexts().isEmpty());
}

void PayrollScriptTest::callingObjectOfAnEngine()
{
    PayrollDocument d;
    QVERIFY(d.payroll);
    KivScript engine(d.document.get());
    // The answer is null for an engine without a calling object, for a null engine, for a calling
    // object of another class and for a plain QScriptEngine.
    QVERIFY(!PayrollCallingScript::GetCallingObject(&engine));
    QVERIFY(!PayrollCallingScript::GetCallingObject(nullptr));
    ObjectCallingScript other;
    engine.SetCallingObject(&other);
    QVERIFY(!PayrollCallingScript::GetCallingObject(&engine));
    PayrollCallingScript calling(d.payroll);
    engine.SetCallingObject(&calling);
    QCOMPARE(PayrollCallingScript::GetCallingObject(&engine), &calling);
    QScriptEngine plain;
    QVERIFY(!PayrollCallingScript::GetCallingObject(&plain));

    // The functions answer undefined while no row is being computed, and
    // whatever `this` is.
    calling.InitScript(engine);
    QVERIFY(calling.Evaluate(engine, s("SumById('A')"), nullptr).isUndefined());
    // The flag is cleared by hand, as no recalculation runs here. From then on an id that matches
    // no row sums to 0 instead of giving undefined.
    calling.notReady = false;
    QCOMPARE(
        calling.Evaluate(engine, s("var o = { f: SumById }; o.f('A') + 2"), nullptr).toInt32(), 2);
    QCOMPARE(calling.Evaluate(engine, s("GetById.call(null, 'A')"), nullptr).toString(), QString());
    QVERIFY(calling
                .Evaluate(engine,
                    s("typeof SumOnColumn == 'function' && typeof SumByTag == 'function'"), nullptr)
                .toBool());
}

KIVARA_REGISTER_TEST(PayrollScriptTest)
#include "tst_payrollscript.moc"
