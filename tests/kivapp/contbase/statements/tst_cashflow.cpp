/*
 * Runs the cash flow over small double-entry books and compares the resulting table with amounts
 * worked out by hand. The tests add accounts and postings, recalculate the books, then run the
 * report, which leaves its result in table 151 of the books' folder. Rows are read back as joined
 * text, so an empty cell is checked as strictly as a figure. One test covers amounts, group totals
 * and views; the other covers an unknown account and a repeated run.
 */
#include "base/tables/kdtabdati.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/statements/cashflow.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"

#include <QTest>

namespace {

// Field number of the opening value; the other four values follow it, up to the movement at n + 4.
constexpr int n = 25000;

// Opening, in, out, closing and movement of an account's row, "-" when the
// account is not listed.
QString valuesOf(KDTabDati* tabella, const QString& chiave, int ncdChiave = 1011)
{
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    int indice = -1;
    // The default key field 1011 finds an account's row; 1010 finds a group's total row.
    if (!righe->GetNrRiga(ncdChiave, chiave, indice))
        return QStringLiteral("-");
    const TipoRiga& r = *righe->at(indice);
    QStringList out;
    for (const int offset : { 0, 1, 2, 3, 4 })
        out << r.CampoDatiGetString(n + offset);
    return out.join(QLatin1Char('|'));
}

} // namespace

// Money in and out through the cash accounts, per account, with the cash
// accounts' balances and the two group totals.
class CashFlowTest : public QObject
{
    Q_OBJECT

private slots:
    void movementsThroughCashAccounts();
    void secondRunRebuildsTheSameTable();
};

void CashFlowTest::movementsThroughCashAccounts()
{
    JournalBooks b;
    QVERIFY(b.valido());
    b.conto({ { 1011, "1000" }, { 1012, "Cash" }, { 1013, "1" }, { 1024, "100" } });
    b.conto({ { 1011, "1001" }, { 1012, "Petty cash" }, { 1013, "1" } });
    b.conto({ { 1011, "2000" }, { 1012, "Capital" }, { 1013, "2" }, { 1024, "-100" } });
    b.conto({ { 1011, "3000" }, { 1012, "Sales" }, { 1013, "4" } });
    b.conto({ { 1011, "4000" }, { 1012, "Rent" }, { 1013, "3" } });
    b.conto({ { 1011, "4100" }, { 1012, "Fees" }, { 1013, "3" } });
    const auto mov
        = [&b](const char* date, const char* debit, const char* credit, const char* amount) {
              b.mov({ { 1010, date }, { 1350, debit }, { 1351, credit }, { 1352, amount } });
          };
    // A transfer between two cash accounts: 30 out of 1000 and 30 into 1001, so it enters both
    // sides of the cash group's total.
    mov("20260105", "1001", "1000", "30");
    mov("20260110", "1000", "3000", "200");
    mov("20260115", "4000", "1000", "50");
    mov("20260120", "4100", "1000", "10");
    mov("20260121", "1000", "4100", "10");
    b.motore->RicalcolaTutto();

    CashFlow flusso(b.motore);
    QVERIFY(!flusso.GetTabCashFlow());
    QVERIFY(flusso.Esegui());
    KDTabDati* tabella = flusso.GetTabCashFlow();
    QVERIFY(tabella);
    QCOMPARE(tabella, b.cartella->GetTabDati(151));
    // In is 200 + 10, out is 30 + 50 + 10, and closing is 100 + 210 - 90 = 220.
    QCOMPARE(valuesOf(tabella, "1000"), QStringLiteral("100.00|210.00|90.00|220.00|120.00"));
    QCOMPARE(valuesOf(tabella, "1001"), QStringLiteral("|30.00||30.00|30.00"));
    // A credit to a revenue against cash is money in on the revenue.
    QCOMPARE(valuesOf(tabella, "3000"), QStringLiteral("|200.00|||200.00"));
    QCOMPARE(valuesOf(tabella, "4000"), QStringLiteral("||50.00||-50.00"));
    // In and out count, not the net movement.
    QCOMPARE(valuesOf(tabella, "4100"), QStringLiteral("|10.00|10.00||"));
    // Account 2000 has an opening balance but no posting against cash, so it gets no row.
    QCOMPARE(valuesOf(tabella, "2000"), QStringLiteral("-"));
    // Sums of 1000 and 1001: in 210 + 30, closing 220 + 30, movement 120 + 30.
    QCOMPARE(valuesOf(tabella, "1", 1010), QStringLiteral("100.00|240.00|90.00|250.00|150.00"));
    // In is 200 + 10 and out 50 + 10. The movement of 150 matches the cash group's, since the
    // internal transfer cancels out there.
    QCOMPARE(valuesOf(tabella, "2", 1010), QStringLiteral("|210.00|60.00||150.00"));
    // The group rows carry their members' mark in the level column; the
    // accounts none of their own.
    const auto marca = [tabella](const QString& chiave, int ncdChiave) {
        int indice = -1;
        tabella->GetRigheMap(KDTabDati::ListaBase)->GetNrRiga(ncdChiave, chiave, indice);
        // The dash keeps a missing row apart from a row whose mark is empty, which is what account
        // 1000 must give.
        return indice < 0 ? QStringLiteral("-")
                          : tabella->GetRigheMap(KDTabDati::ListaBase)
                                ->at(indice)
                                ->CampoDatiGetString(1019);
    };
    QCOMPARE(marca(QStringLiteral("1"), 1010), QStringLiteral("1"));
    QCOMPARE(marca(QStringLiteral("2"), 1010), QStringLiteral("1"));
    QCOMPARE(marca(QStringLiteral("1000"), 1011), QString());

    const ColonneVisteContainer& viste = tabella->GetVisteList();
    QCOMPARE(viste.CountViste(), 3);
    for (const int nr : { 2, 202, 201 }) {
        const ColonnaList vista = viste.GetVista(nr);
        QVERIFY(vista.GetColonnaByNcd(n + 4).IsVisible());
        QVERIFY(!vista.GetColonnaByNcd(1024).IsVisible());
    }
}

void CashFlowTest::secondRunRebuildsTheSameTable()
{
    JournalBooks b;
    QVERIFY(b.valido());
    b.conto({ { 1011, "1000" }, { 1013, "1" } });
    b.conto({ { 1011, "3000" }, { 1013, "4" } });
    b.mov({ { 1010, "20260110" }, { 1350, "1000" }, { 1351, "3000" }, { 1352, "200" } });
    // A posting to an account outside the chart is reported and skipped.
    b.mov({ { 1010, "20260111" }, { 1350, "1000" }, { 1351, "9999" }, { 1352, "5" } });
    b.motore->RicalcolaTutto();
    // Drops anything reported so far, so the message found below comes from the first cash flow
    // run.
    b.messaggi.ClearList();
    QVERIFY(CashFlow(b.motore).Esegui());
    bool trovato = false;
    for (const TipoMessaggio& m : b.messaggi.GetListaMessaggi())
        trovato = trovato
            || (m.valore == QStringLiteral("9999")
                && m.helpId.endsWith(QStringLiteral("CONTONONTR")));
    QVERIFY(trovato);
    // Column count after the first run; a second run that appended its columns again would raise
    // it.
    const int colonne = b.cartella->GetTabDati(151)->GetVisteList().GetListaCampi().length();
    QVERIFY(CashFlow(b.motore).Esegui());
    KDTabDati* tabella = b.cartella->GetTabDati(151);
    QCOMPARE(tabella->GetVisteList().GetListaCampi().length(), colonne);
    // 200 + 5: the cash side of the posting to 9999 still counts, only the unknown account gets no
    // row. Amounts added up over both runs would show 410.
    QCOMPARE(valuesOf(tabella, "1000"), QStringLiteral("|205.00||205.00|205.00"));
}

KIVARA_REGISTER_TEST(CashFlowTest)
#include "tst_cashflow.moc"
