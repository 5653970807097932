/*
 * Runs the accounting report on small books built in memory and compares the rows of its result
 * tables with expected lists. The path is fill or open a file, call RicalcolaTutto, build a report
 * on the engine with a parameter set, call Esegui, and only then read the tables. The file kinds
 * are also swapped between the two report classes, and the names sent by the wait tool are
 * recorded while reports run.
 */
#include "base/services/waittool.h"
#include "devtools/testregistry.h"
#include "kivapp/cassa/accountingreportcassa.h"
#include "kivapp/doppiaba/accountingreportdoppia.h"
#include "tests/kivapp/doppiaba/reportbooks.h"
#include "tests/support/scopedmanagers.h"

#include <QTest>

// The accounting report of an income-expense file: the accounts and the
// categories tables, each filtered by the report's options.
class AccountingReportCassaTest : public QObject
{
    Q_OBJECT

private slots:
    void accountsAndCategoriesAreFiltered();
    void reportsRefuseTheOtherKindOfFile();
    void progressIsNamedAfterTheResultTable();
};

void AccountingReportCassaTest::accountsAndCategoriesAreFiltered()
{
    JournalBooks b(JournalBooks::opzioniEntrateUscite());
    QVERIFY(b.valido());
    b.motore->datiBaseConta.DataInizio = QStringLiteral("20260101");
    b.motore->datiBaseConta.DataFine = QStringLiteral("20261231");
    b.conto({ { 1011, "CASH" }, { 1014, "L" }, { 1024, "100" } });
    b.conto({ { 1011, "BANK" }, { 1014, "L" } });
    b.conto({ { 1010, "L" }, { 1012, "Liquidity" } });
    b.categoria({ { 1011, "SALES" }, { 1014, "C" } });
    b.categoria({ { 1011, "RENT" }, { 1014, "C" } });
    b.categoria({ { 1010, "C" }, { 1012, "Result" } });
    // This single posting gives CASH and SALES an amount, while BANK and RENT stay without one, so
    // they are the rows the filter has to drop.
    b.mov({ { 1010, "20260210" }, { 1357, "CASH" }, { 1350, "SALES" }, { 1351, "40" } });
    b.motore->RicalcolaTutto();

    ProspettoParam p = ReportBooks::parametri();
    p.tabIdVisibile = 101;
    AccountingReportCassa report(b.motore, p);
    QVERIFY(report.Esegui());
    QCOMPARE(ReportBooks::righe(report.GetTabContiPeriodo()), QStringList({ "CASH", "=L" }));
    QCOMPARE(ReportBooks::righe(report.GetTabCatPeriodo()), QStringList({ "SALES", "=C" }));

    // Only p changes here, and the second report is built after the change. RENT now appears
    // between SALES and its group row.
    p.opzioneSaldoZero = true;
    AccountingReportCassa tutti(b.motore, p);
    QVERIFY(tutti.Esegui());
    QCOMPARE(ReportBooks::righe(tutti.GetTabCatPeriodo()), QStringList({ "SALES", "RENT", "=C" }));
    // Report type 1 makes Esegui return false for this kind of file.
    p.tipoProspetto = 1;
    AccountingReportCassa perClassi(b.motore, p);
    QVERIFY(!perClassi.Esegui());
}

void AccountingReportCassaTest::reportsRefuseTheOtherKindOfFile()
{
    // The refusal goes one way: the double-entry report returns false on an income-expense file,
    // while the income-expense report further down runs on a double-entry book.
    JournalBooks cassa(JournalBooks::opzioniEntrateUscite());
    QVERIFY(cassa.valido());
    cassa.motore->RicalcolaTutto();
    AccountingReportDoppia doppia(cassa.motore, ReportBooks::parametri());
    QVERIFY(!doppia.Esegui());

    ReportBooks libro;
    QVERIFY(libro.valido());
    libro.motore->RicalcolaTutto();
    AccountingReportCassa report(libro.motore, ReportBooks::parametri());
    QVERIFY(report.Esegui());
    // The keep filter of income and expense leaves a double-entry table alone.
    QVERIFY(report.GetTabContiPeriodo());
    // Counting one account keeps the check independent of the other rows in the book.
    QCOMPARE(ReportBooks::righe(report.GetTabContiPeriodo()).count("4000"), 1);
}

// Both kinds of report show the table name, not its heading, while running.
void AccountingReportCassaTest::progressIsNamedAfterTheResultTable()
{
    WaitTool attesa;
    ScopedManagers managers;
    // Managers is declared after attesa and so is destroyed first, which keeps the wait tool alive
    // for as long as managers holds its address.
    managers.set(&attesa);
    QStringList nomi;
    connect(&attesa, &WaitTool::finished, this, [&nomi](const QString& nome) { nomi << nome; });

    JournalBooks cassa(JournalBooks::opzioniEntrateUscite());
    QVERIFY(cassa.valido());
    cassa.motore->RicalcolaTutto();
    AccountingReportCassa entrateUscite(cassa.motore, ReportBooks::parametri());
    // Names recorded while the file was opened and recalculated are dropped, so that the list
    // holds just those of Esegui.
    nomi.clear();
    entrateUscite.Esegui();
    // A copy is needed because nomi is cleared again for the second report.
    const QStringList cassaNomi = nomi;
    ReportBooks libro;
    QVERIFY(libro.valido());
    libro.motore->RicalcolaTutto();
    AccountingReportDoppia doppia(libro.motore, ReportBooks::parametri());
    nomi.clear();
    QVERIFY(doppia.Esegui());
    QCOMPARE(cassaNomi, QStringList({ "AccountsReport" }));
    QCOMPARE(nomi, QStringList({ "AccountsReport" }));
}

KIVARA_REGISTER_TEST(AccountingReportCassaTest)
#include "tst_accountingreportcassa.moc"
