/*
 * Drives a real double-entry engine by typing cells into its tables, then reads back other cells,
 * the engine's own figures or the messages it gave. Each test builds its own document with
 * newBooks or newBooksWith, takes the engine from it with engineOf, and works on the tables
 * through raw pointers. Columns go by number: in a transaction 1350 is the debit account, 1351 the
 * credit account and 1352 the amount. Tables go by number too, 100 for the accounts and 103 for
 * the transactions. Tests that count or order messages register a local MsgMgr before they create
 * the document.
 */
#include "base/services/imessageprompt.h"
#include "base/services/infomessages.h"
#include "base/services/msgmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/contcampo.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "system/cstringnumero.h"
#include "tests/kivapp/doppiaba/doppiafixture.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/translationfiles.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

// The caller receives the owning pointer and has to keep it in a local for as long as it uses the
// engine or its tables. The flag articoli switches on the items table and the quantity columns
// together, because an item's amount is calculated from a quantity in the transaction row.
std::unique_ptr<KivCartella> newBooksWith(int tipoIva, bool budget, bool articoli)
{
    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(100, tipoIva, 100);
    // The C locale does not depend on the settings of the machine, so the document's language is
    // the same wherever the test runs.
    o.lingua = QLocale::c();
    o.conTabBudget = budget;
    o.conTabArticoli = articoli;
    o.conColonneQuantita = articoli;
    return DocumentBuilder(o).programEngine().build();
}

} // namespace

// Rows of double-entry files beyond single postings: budget rows, items,
// VAT data taken from the accounts, multi-line transactions and the
// comparison columns of the accounts.
class ContDoppiaRowsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order of their declaration. No test relies on that
    // order, as each one starts from a new document.
    void budgetRowsPostOnlyTheirDifference();
    void itemFillsTheRow();
    void accountsPrescribeTheVatCode();
    // Qt Test pairs this slot with the one of the same name without "_data" and runs that one once
    // for every row added here.
    void multiLineTransactionsAreGrouped_data();
    void multiLineTransactionsAreGrouped();
    void budgetAndPriorYearAreCompared();
    void infoPanelExplainsTheRow();
    void memorizedRowsAreExplainedOnlyForTransactions();
    void accountsWithoutTheirGroupAlertOncePerOperation();
    void accountMessagesInTheirOrder();
    void invoiceOfATransactionFromTheInvoiceMap();
    void invoiceLineIsTranslatedAsTheEnginesText();
};

// Budget rows are typed step by step, and after each step the running debit-credit difference is
// compared. The figures of the accounts have to stay empty all the way, including after a full
// recalculation.
void ContDoppiaRowsTest::budgetRowsPostOnlyTheirDifference()
{
    auto cartella = newBooksWith(100, true, false);
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    QVERIFY(motore->tabBudget);
    account(motore->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    account(motore->tabConti, 1, QStringLiteral("3000"), QStringLiteral("4"));
    DatiBaseConta& dati = motore->datiBaseConta;
    // Both flags are cleared after the chart is typed. If one were still set from that, the checks
    // below could not tell which flag a budget edit raises.
    dati.DeveRicalcolareBudget = false;
    dati.DeveRicalcolareTotali = false;
    KDTabDati* budget = motore->tabBudget;
    set(budget, 0, 1010, QStringLiteral("20260110"));
    set(budget, 0, 1350, QStringLiteral("1000"));
    set(budget, 0, 1352, QStringLiteral("250"));
    // A budget edit asks for the budget to be recalculated and leaves the totals of the
    // transactions alone.
    QVERIFY(dati.DeveRicalcolareBudget);
    QVERIFY(!dati.DeveRicalcolareTotali);
    // A debit without a credit leaves its amount in the difference only.
    QCOMPARE(dati.BudgetDifferenzaDareAvere.GetAsQString(), QStringLiteral("250.00"));
    // A transaction would leave its amount in column 1026 of the debited account, as
    // infoPanelExplainsTheRow shows with 10.00. The budget row leaves that column empty, and the
    // total of class 1 too.
    QVERIFY(cell(motore->tabConti, 0, 1026).isEmpty());
    QVERIFY(total(motore, QStringLiteral("1"), 1025).isEmpty());
    QCOMPARE(cell(budget, 0, 1400), QStringLiteral("250.00"));
    set(budget, 0, 1351, QStringLiteral("3000"));
    // With the credit account filled in, the amount stands on both sides: 250 - 250 = 0. Raising
    // the amount of the complete row moves both sides as well, so 300 - 300 is 0 again.
    QVERIFY(dati.BudgetDifferenzaDareAvere.IsZero());
    set(budget, 0, 1352, QStringLiteral("300"));
    QVERIFY(dati.BudgetDifferenzaDareAvere.IsZero());
    set(budget, 1, 1350, QStringLiteral("9999"));
    // Account 9999 is not in the chart, so the row is marked as an error. It has no amount and
    // adds nothing to the difference checked further down.
    QCOMPARE(int(budget->GetTipoErroreRiga(1)), int(TipoRiga::ErroreErrore));
    // Repeat is no posting column but re-checks the row.
    set(budget, 0, 1061, QStringLiteral("M"));
    QCOMPARE(int(budget->GetTipoErroreRiga(0)), int(TipoRiga::ErroreNessuno));
    set(budget, 2, 1350, QStringLiteral("1000"));
    set(budget, 2, 1352, QStringLiteral("7"));
    QCOMPARE(dati.BudgetDifferenzaDareAvere.GetAsQString(), QStringLiteral("7.00"));
    // The full recalculation has to reach the same figure as the cell-by-cell updates: row 0 gives
    // 300 - 300, row 1 has no amount, row 2 gives 7 on the debit side only. Adding to the old
    // difference instead of starting over would give 14.00.
    motore->RicalcolaTutto();
    QCOMPARE(dati.BudgetDifferenzaDareAvere.GetAsQString(), QStringLiteral("7.00"));
    QVERIFY(cell(motore->tabConti, 0, 1026).isEmpty());
}

// Typing an item code into column 1038 of a transaction copies the item's description and account
// into the row and calculates the amount. The quantity is typed before the code, so everything the
// amount needs is there when the code arrives.
void ContDoppiaRowsTest::itemFillsTheRow()
{
    auto cartella = newBooksWith(100, false, true);
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    QVERIFY(motore->tabItems);
    account(motore->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    account(motore->tabConti, 1, QStringLiteral("3200"), QStringLiteral("4"));
    KDTabDati* items = motore->tabItems;
    set(items, 0, 1011, QStringLiteral("BOOK"));
    set(items, 0, 1012, QStringLiteral("A book"));
    set(items, 0, 1015, QStringLiteral("3200"));
    set(items, 0, 1019, QStringLiteral("12.50"));
    KDTabDati* mov = motore->tabMov;
    set(mov, 0, 1010, QStringLiteral("20260110"));
    set(mov, 0, 1350, QStringLiteral("1000"));
    set(mov, 0, 1012, QStringLiteral("typed"));
    set(mov, 0, 1035, QStringLiteral("2"));
    set(mov, 0, 1038, QStringLiteral("BOOK"));
    // The item's description replaces the typed one, and its account goes to the credit side. The
    // amount is quantity times unit price, 2 x 12.50 = 25.00.
    QCOMPARE(cell(mov, 0, 1012), QStringLiteral("A book"));
    QCOMPARE(cell(mov, 0, 1351), QStringLiteral("3200"));
    QCOMPARE(cell(mov, 0, 1352), QStringLiteral("25.00"));
    // The completed row is also posted: the credit account 3200 shows the 25.00 in column 1027.
    QCOMPARE(cell(motore->tabConti, 1, 1027), QStringLiteral("25.00"));
    // An item without description leaves the typed one.
    set(items, 1, 1011, QStringLiteral("PEN"));
    set(mov, 0, 1012, QStringLiteral("mine"));
    set(mov, 0, 1038, QStringLiteral("PEN"));
    QCOMPARE(cell(mov, 0, 1012), QStringLiteral("mine"));
    // PEN names no account either, so the credit account that came with BOOK stays.
    QCOMPARE(cell(mov, 0, 1351), QStringLiteral("3200"));
    // An unknown item changes nothing.
    set(mov, 0, 1038, QStringLiteral("NONE"));
    QCOMPARE(cell(mov, 0, 1012), QStringLiteral("mine"));
}

// A transaction takes its VAT code, column 1111, from column 1042 of the account it uses, as long
// as just one of its two accounts has a code. The same rule is checked for typed rows and for rows
// passed to CompletaRiga.
void ContDoppiaRowsTest::accountsPrescribeTheVatCode()
{
    auto cartella = newBooksWith(110, false, false);
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    KDTabDati* conti = motore->tabConti;
    account(conti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    account(conti, 1, QStringLiteral("3000"), QStringLiteral("4"));
    set(conti, 1, 1042, QStringLiteral("V8"));
    set(conti, 1, 1040, QStringLiteral("CHE-1"));
    account(conti, 2, QStringLiteral("3100"), QStringLiteral("4"));
    set(conti, 2, 1042, QStringLiteral("V2"));
    account(conti, 3, QStringLiteral("1100"), QStringLiteral("1"));
    set(conti, 3, 1042, QStringLiteral("V8"));
    KDTabDati* mov = motore->tabMov;
    set(mov, 0, 1010, QStringLiteral("20260110"));
    set(mov, 0, 1350, QStringLiteral("1000"));
    set(mov, 0, 1351, QStringLiteral("3000"));
    // Only the credit account 3000 has a code here, as 1000 has none. Column 1040 of the same
    // account is carried over to column 1118 of the row.
    QCOMPARE(cell(mov, 0, 1111), QStringLiteral("V8"));
    QCOMPARE(cell(mov, 0, 1118), QStringLiteral("CHE-1"));
    // Both accounts prescribe a code: the user has to choose.
    set(mov, 0, 1350, QStringLiteral("1100"));
    // Accounts 1100 and 3000 both hold V8. Equal codes are not merged into one: the V8 filled in
    // before is taken out again.
    QVERIFY(cell(mov, 0, 1111).isEmpty());
    // A row added by an import with its own code keeps it.
    TipoRiga riga;
    // This row is never added to a table, so no typing logic touches it. CompletaRiga is told the
    // table number 103 along with the row.
    riga.CampoDatiSet(1350, QStringLiteral("1000"));
    riga.CampoDatiSet(1351, QStringLiteral("3100"));
    riga.CampoDatiSet(1111, QStringLiteral("V0"));
    motore->CompletaRiga(103, riga);
    QCOMPARE(riga.CampoDatiGetString(1111), QStringLiteral("V0"));
    // With the code emptied, the same call fills it from the credit account 3100, the only one of
    // the two with a code: V2.
    riga.CampoDatiSet(1111, QString());
    motore->CompletaRiga(103, riga);
    QCOMPARE(riga.CampoDatiGetString(1111), QStringLiteral("V2"));
}

void ContDoppiaRowsTest::multiLineTransactionsAreGrouped_data()
{
    // Each row: date, debit, credit, amount; then the expected 1200 and 1201.
    QTest::addColumn<QStringList>("righe");
    // Column 1200 holds the number of a group's first row, counted from 1. Column 1201 holds the
    // account of that first row, and only on the rows that follow it in the group.
    QTest::addColumn<QStringList>("gruppi");
    QTest::addColumn<QStringList>("primi");
    QTest::newRow("one debit, two credits")
        << QStringList { "20260110;1000;;100", "20260110;;3000;60", "20260110;;3100;40" }
        << QStringList { "1", "1", "1" } << QStringList { "", "1000", "1000" };
    // A row with both accounts is a group of its own when no group is open. Group numbers are row
    // numbers, not a counter, so the last row gets 4 and not 3.
    QTest::newRow("complete row between groups") << QStringList {
        "20260110;1000;3000;5", "20260110;1000;;10", "20260110;;3000;10", "20260110;1000;3100;7"
    } << QStringList { "1", "2", "2", "4" } << QStringList { "", "", "1000", "" };
    // The debit of 100 still waits for its credit when the complete row arrives, so that row joins
    // group 1 and the credit of 100 after it does too.
    QTest::newRow("complete row inside an open group")
        << QStringList { "20260110;1000;;100", "20260110;1100;3100;50", "20260110;;3000;100" }
        << QStringList { "1", "1", "1" } << QStringList { "", "1000", "1000" };
    // An empty date differs from 20260110, so the second row opens group 2. It has only a credit
    // account, so 3000 is the account its follower shows.
    QTest::newRow("rows without a date start a group")
        << QStringList { "20260110;1000;;100", ";;3000;60", ";;3100;40" }
        << QStringList { "1", "2", "2" } << QStringList { "", "", "3000" };
    // The two amounts would balance each other, but the change of date separates them all the
    // same.
    QTest::newRow("another date starts a group")
        << QStringList { "20260110;1000;;100", "20260111;;3000;100" } << QStringList { "1", "2" }
        << QStringList { "", "" };
}

void ContDoppiaRowsTest::multiLineTransactionsAreGrouped()
{
    QFETCH(QStringList, righe);
    QFETCH(QStringList, gruppi);
    QFETCH(QStringList, primi);
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    const char* ids[] = { "1000", "1100", "3000", "3100" };
    // The accounts have to exist before the rows that use them are typed.
    for (int i = 0; i < 4; ++i)
        account(motore->tabConti, i, QLatin1String(ids[i]), QStringLiteral("1"));
    KDTabDati* mov = motore->tabMov;
    for (int r = 0; r < righe.size(); ++r) {
        const QStringList campi = righe.at(r).split(QLatin1Char(';'));
        // The column numbers stand in the same order as the fields of a data row. Empty fields are
        // skipped below, so ";;3000;60" writes only the credit account and the amount.
        const int ncd[] = { 1010, 1350, 1351, 1352 };
        for (int c = 0; c < 4; ++c)
            if (!campi.at(c).isEmpty())
                set(mov, r, ncd[c], campi.at(c));
    }
    set(mov, righe.size() + 1, 1012, QString());
    // Fills 1200 and 1201 for the whole table, so it has to follow the last typed row. The write
    // just before it, two indexes past the last data row, leaves an empty row in between for the
    // check at the end.
    motore->CampiExtraGruppoMov_Riempi();
    for (int r = 0; r < righe.size(); ++r) {
        QCOMPARE(cell(mov, r, 1200), gruppi.at(r));
        QCOMPARE(cell(mov, r, 1201), primi.at(r));
    }
    // Empty rows get no group.
    QVERIFY(cell(mov, righe.size(), 1200).isEmpty());
}

// Column 1037 of an account is its prior-year figure and column 1038 the balance minus that
// figure. One prior-year figure anywhere in the chart switches the comparison on for every row, so
// the test recalculates with none, with one and with none again.
void ContDoppiaRowsTest::budgetAndPriorYearAreCompared()
{
    auto cartella = newBooksWith(100, true, false);
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    KDTabDati* conti = motore->tabConti;
    account(conti, 0, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("100"));
    set(conti, 0, 1014, QStringLiteral("10"));
    account(conti, 1, QStringLiteral("1100"), QStringLiteral("1"), QStringLiteral("40"));
    set(conti, 1, 1014, QStringLiteral("10"));
    set(conti, 2, 1010, QStringLiteral("10"));
    motore->RicalcolaSemplice();
    // Without prior-year figures there is nothing to compare with.
    QVERIFY(cell(conti, 0, 1038).isEmpty());
    set(conti, 0, 1037, QStringLiteral("70"));
    motore->RicalcolaSemplice();
    // The first account gives 100 - 70 = 30. The second has no prior-year figure, which now counts
    // as zero: 40 - 0 = 40.
    QCOMPARE(cell(conti, 0, 1038), QStringLiteral("30.00"));
    QCOMPARE(cell(conti, 1, 1038), QStringLiteral("40.00"));
    QCOMPARE(cell(conti, 2, 1025), QStringLiteral("140.00"));
    // The group compares its sums: 100 + 40 = 140 against 70 leaves 70.
    QCOMPARE(cell(conti, 2, 1038), QStringLiteral("70.00"));
    // The document has a budget table but no budget rows, so the budget comparison in 1036 stays
    // empty.
    QVERIFY(cell(conti, 0, 1036).isEmpty());
    set(conti, 0, 1037, QString());
    // Taking out the only figure has to clear the differences of the earlier run, the 30.00 of the
    // account and the 70.00 of its group.
    motore->RicalcolaSemplice();
    QVERIFY(cell(conti, 0, 1038).isEmpty());
    QVERIFY(cell(conti, 2, 1038).isEmpty());
}

// Asks for the explanations of single cells and looks for phrases in their HTML. What is told
// depends on the table, the row and the column asked for.
void ContDoppiaRowsTest::infoPanelExplainsTheRow()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    KDTabDati* conti = motore->tabConti;
    set(conti, 0, 1011, QStringLiteral("1000"));
    set(conti, 0, 1012, QStringLiteral("Cash box with a long description text"));
    set(conti, 0, 1013, QStringLiteral("1"));
    set(conti, 0, 1014, QStringLiteral("10"));
    set(conti, 1, 1010, QStringLiteral("10"));
    set(conti, 1, 1012, QStringLiteral("Liquidity"));
    account(conti, 2, QStringLiteral("3000"), QStringLiteral("4"));
    set(conti, 2, 1021, QStringLiteral("2"));
    // Every call starts with an empty InfoMessages, so a phrase found for one cell cannot come
    // from a question asked before.
    const auto html = [&](int tabella, int riga, int colonna) {
        InfoMessages info;
        motore->RecuperaInfo(
            info, TabDatiPosition(tabella, 1, riga, colonna, TabDatiPosition::SourceNone));
        return info.ToHtml();
    };
    const QString conto = html(100, 0, 1024);
    // The long description is cut: the quoted name is "1000 " and the first 25 characters of the
    // text, 30 in all. Both forms of the apostrophe are accepted, escaped as an HTML entity or
    // plain.
    QVERIFY2(conto.contains(QStringLiteral("Account &#39;1000 Cash box with a long desc&#39; is "
                                           "added to the group &#39;10 Liquidity&#39;"))
            || conto.contains(QStringLiteral("Account '1000 Cash box with a long desc' is added "
                                             "to the group '10 Liquidity'")),
        qPrintable(conto));
    QVERIFY(conto.contains(QStringLiteral("Total Assets")));
    QVERIFY(conto.contains(QStringLiteral("Opening: insert credit amounts")));
    // The hint on how to enter an opening amount belongs to column 1024 and must not appear for
    // the account number.
    QVERIFY(!html(100, 0, 1011).contains(QStringLiteral("Opening: insert")));

    KDTabDati* mov = motore->tabMov;
    transaction(mov, 0, QStringLiteral("1000"), QStringLiteral("3000"), QStringLiteral("10"));
    // The cell asked for is the debit account, yet the disabled credit account 3000 is explained
    // too: the text covers the whole row.
    const QString riga = html(103, 0, 1350);
    QVERIFY2(
        riga.contains(QStringLiteral("Account cannot be used (disable = 2)")), qPrintable(riga));
    QVERIFY(riga.contains(QStringLiteral("3000")));
    QVERIFY(riga.contains(QStringLiteral("DEBIT-CREDIT difference")));
    QVERIFY(!riga.contains(QStringLiteral("Debit account")));
    // Nothing of it changed the document.
    QCOMPARE(cell(conti, 0, 1026), QStringLiteral("10.00"));
    // Without multi-currency an exchange-rate row tells nothing.
    QVERIFY(!html(105, 0, 1010).contains(QStringLiteral("exchange rate")));

    // An account card row of one side names its contra account.
    account(conti, 3, QStringLiteral("4000"), QStringLiteral("3"));
    set(conti, 3, 1012, QStringLiteral("Office costs"));
    KDTabDati* scheda = motore->tabSchedaConto;
    QVERIFY(scheda);
    // The row is put straight into the list of the account card. It shows account 1000 with 10 on
    // its own side, and column 1355 names the contra account 4000.
    TipoRiga carta;
    carta.CampoDatiSet(1010, QStringLiteral("20260105"));
    carta.CampoDatiSet(1350, QStringLiteral("1000"));
    carta.CampoDatiSet(1352, QStringLiteral("10"));
    carta.CampoDatiSet(1353, QStringLiteral("10"));
    carta.CampoDatiSet(1355, QStringLiteral("4000"));
    scheda->GetRigheMap(KDTabDati::ListaBase)->AddRiga(carta, true);
    // The row was added at the end, so its index is the last one, whatever the card held before.
    const int ultima = scheda->GetNrRighe() - 1;
    const QString card = html(120, ultima, 1350);
    QVERIFY2(card.contains(QStringLiteral("Office costs")), qPrintable(card));
    // The transaction between 1000 and 3000 does not mention 4000, so the name found above comes
    // from the contra account of the card row.
    QVERIFY(!html(103, 0, 1350).contains(QStringLiteral("Office costs")));
}

namespace {

// Notes the text of each alert instead of showing it, so the length of the list is the number of
// alerts the user would have seen. The answer is always false.
class CountingPrompt : public IMessagePrompt
{
public:
    bool ShowMessage(const TipoMessaggio& messaggio) override
    {
        shown << messaggio.testo;
        return false;
    }
    QStringList shown;
};

} // namespace

// A chart typed before its groups: the recheck of a book, and the checks
// after one more account is stored, tell of every account whose group is
// missing, in one alert each time and the rest in the message panel.
void ContDoppiaRowsTest::memorizedRowsAreExplainedOnlyForTransactions()
{
    // The same row content, memorized from the transactions and from the accounts.
    for (const int origine : { 103, 100 }) {
        // Each round uses a new document, so the two kinds of template cannot influence each
        // other.
        auto cartella = newBooks();
        ContDoppia* motore = engineOf(cartella);
        QVERIFY(motore);
        account(motore->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"));
        KDTabDati* modelli = cartella->CreateTabDatiEsempi(origine);
        QVERIFY(modelli);
        // The engine has to tell from the template table's own id whether its rows are
        // transactions. The position passed to RecuperaInfo further down uses that id too, not 103
        // or 100.
        QCOMPARE(motore->IsTabExempiMov(modelli->GetId()), origine == 103);
        TipoRiga riga;
        riga.CampoDatiSet(1010, QStringLiteral("20260105"));
        riga.CampoDatiSet(1021, QStringLiteral("9999"));
        riga.CampoDatiSet(1350, QStringLiteral("1000"));
        riga.CampoDatiSet(1351, QStringLiteral("7777"));
        riga.CampoDatiSet(1352, QStringLiteral("10"));
        modelli->GetRigheMap(KDTabDati::ListaBase)->AddRiga(riga, true);
        InfoMessages info;
        motore->RecuperaInfo(info,
            TabDatiPosition(modelli->GetId(), 1, 0, 1111, TabDatiPosition::SourceNone));
        // A transaction template explains its VAT code column as a transaction does.
        if (origine == 103)
            QVERIFY2(info.count() > 0, qPrintable(info.ToHtml()));
        else
            QVERIFY2(info.count() == 0, qPrintable(info.ToHtml()));
    }
}

void ContDoppiaRowsTest::accountsWithoutTheirGroupAlertOncePerOperation()
{
    // Locals are destroyed in reverse order, so the document goes first, then ScopedManagers, and
    // this manager last. It has to be declared before both.
    MsgMgr messages;
    auto prompt = std::make_unique<CountingPrompt>();
    // The plain pointer is taken before the prompt is moved into the manager, which owns it from
    // then on. It stays usable for as long as the manager keeps that prompt.
    CountingPrompt* script = prompt.get();
    messages.SetMessagePrompt(std::move(prompt));
    messages.SetSuonoOn(false);
    ScopedManagers managers;
    managers.set(&messages);
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    // Display is off while the chart is typed, so that the count of alerts starts from zero at the
    // recalculation.
    messages.SetMsgDisplay(false);
    const QStringList conti { "1000", "1020", "1030", "2000", "3000", "3010", "4000" };
    for (int r = 0; r < conti.size(); ++r) {
        account(motore->tabConti, r, conti.at(r), QStringLiteral("1"));
        set(motore->tabConti, r, 1014, QStringLiteral("10"));
    }
    messages.SetMsgDisplay(true);

    // All seven accounts name the group 10 and no row defines it. That makes seven messages but a
    // single alert.
    motore->RicalcolaTutto();
    QCOMPARE(script->shown.size(), 1);
    QVERIFY2(script->shown.first().contains(QLatin1String("Group not found")),
        qPrintable(script->shown.first()));
    // Every account's message is listed, and no line of the operation's own.
    int groupMessages = 0;
    for (const TipoMessaggio& m : messages.GetListaMessaggi()) {
        QVERIFY2(!m.testo.contains(QLatin1String("Messages panel")), qPrintable(m.testo));
        if (m.testo.contains(QLatin1String("Group not found")))
            ++groupMessages;
    }
    QCOMPARE(groupMessages, int(conti.size()));

    // The eighth account is typed silently as well. The flag for the totals is then set by hand,
    // so that the notification after a command has something to recalculate.
    messages.SetMsgDisplay(false);
    set(motore->tabConti, int(conti.size()), 1011, QStringLiteral("5000"));
    set(motore->tabConti, int(conti.size()), 1014, QStringLiteral("10"));
    messages.SetMsgDisplay(true);
    motore->datiBaseConta.DeveRicalcolareTotali = true;
    cartella->ChangeNotifyAfterCommand(true);
    // The second operation adds one alert to the first, although eight accounts are without their
    // group now.
    QCOMPARE(script->shown.size(), 2);
}

// The messages of an account row come in a fixed order: the doubled
// account before the class that is not a total.
void ContDoppiaRowsTest::accountMessagesInTheirOrder()
{
    MsgMgr messages;
    messages.SetTestMode(true);
    ScopedManagers managers;
    managers.set(&messages);
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    messages.SetMsgDisplay(false);
    account(motore->tabConti, 0, QStringLiteral("1000"), QStringLiteral("1"));
    account(motore->tabConti, 1, QStringLiteral("1000"), QStringLiteral("1"));
    // A class that no Totals row has, as a file may hold it.
    motore->tabConti->GetRigheMap(KDTabDati::ListaBase)
        ->CampoDatiSet(1, 1013, QStringLiteral("12"));
    // Messages left from typing the chart are dropped, so the list holds only those of the
    // recheck.
    messages.ClearList(true);
    motore->RicontrollaTabConti(motore->tabConti, true);
    // Only the messages of row index 1, the second 1000, are kept, in the order of the list.
    // Comparing whole lists fails on an additional message as well as on a changed order.
    QStringList testi;
    for (const TipoMessaggio& m : messages.GetListaMessaggi())
        if (m.dataUnit == motore->tabConti && m.nrRiga == 1)
            testi << m.testo;
    QCOMPARE(testi,
        (QStringList { QStringLiteral("This account/category already exists"),
            QStringLiteral("BClass is not valid") }));
}

// The invoice a transaction refers to, with its issue date and open
// balance, when the engine is asked for it; the panel does not show it.
void ContDoppiaRowsTest::invoiceOfATransactionFromTheInvoiceMap()
{
    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    set(motore->tabMov, 0, 1350, QStringLiteral("1100"));
    set(motore->tabMov, 0, 1351, QStringLiteral("3000"));
    set(motore->tabMov, 0, 1031, QStringLiteral("123"));
    ContCampo fattura;
    fattura.CampoDatiSet(ContBase::CampoMapFattureData, QStringLiteral("20260105"));
    fattura.CampoDatiSet(ContBase::CampoMapFattureSaldo, QStringLiteral("250.00"));
    // The key joins the debit account 1100 and the invoice number 123, both as typed in the
    // transaction. The entry is found only if the engine builds its key from these two.
    motore->mapFatture.insert(
        ContBase::ChiaveMapFatture(QStringLiteral("1100"), QStringLiteral("123")), fattura);
    motore->mapFattureValida = true;
    const TabDatiPosition riga(103, 1, 0, 1031, TabDatiPosition::SourceNone);
    InfoMessages info;
    motore->RecuperaInfoMov_ClientiFornitori(info, riga);
    QCOMPARE(info.count(), 1);
    QCOMPARE(info.at(0).value, QStringLiteral("123"));
    // The expected date is formatted by the same function family the program uses, so the test
    // does not fix a date format of its own.
    QCOMPARE(info.at(0).descr,
        QStringLiteral("Issue date ")
            + CStringNumero::ConvSNumToIntDate(QStringLiteral("20260105")));
    QCOMPARE(info.at(0).amount1, QStringLiteral("250.00"));
    QCOMPARE(info.at(0).level, InfoMessage::Info);
    // Other tables have no invoices; a row without invoice number nothing.
    InfoMessages budget;
    motore->RecuperaInfoMov_ClientiFornitori(
        budget, TabDatiPosition(106, 1, 0, 1031, TabDatiPosition::SourceNone));
    QCOMPARE(budget.count(), 0);
    set(motore->tabMov, 0, 1031, QString());
    InfoMessages senza;
    // The position holds only coordinates, so the same one now reads the emptied invoice number.
    motore->RecuperaInfoMov_ClientiFornitori(senza, riga);
    QCOMPARE(senza.count(), 0);
}

// The words of the invoice line belong to the double-entry engine, not to
// the base it shares with income-expense books.
void ContDoppiaRowsTest::invoiceLineIsTranslatedAsTheEnginesText()
{
    // Declared before the translator and therefore destroyed after it, so the translation file
    // exists for as long as the translator may read it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The same source text gets a different translation in three contexts, so the word found in
    // the result shows which class's context was used for the lookup.
    const QString qm
        = compileTranslation(dir.path(), QStringLiteral("issuedate"), QStringLiteral("de_DE"),
            { { QStringLiteral("ContBase"), QStringLiteral("Issue date"), QString(),
                  { QStringLiteral("Base wording") } },
                { QStringLiteral("ContCassa"), QStringLiteral("Issue date"), QString(),
                    { QStringLiteral("Income-expense wording") } },
                { QStringLiteral("ContDoppia"), QStringLiteral("Issue date"), QString(),
                    { QStringLiteral("Rechnungsdatum") } } });
    QVERIFY(!qm.isEmpty());
    QTranslator traduttore;
    QVERIFY(traduttore.load(qm));

    auto cartella = newBooks();
    ContDoppia* motore = engineOf(cartella);
    QVERIFY(motore);
    set(motore->tabMov, 0, 1350, QStringLiteral("1100"));
    set(motore->tabMov, 0, 1351, QStringLiteral("3000"));
    set(motore->tabMov, 0, 1031, QStringLiteral("123"));
    ContCampo fattura;
    fattura.CampoDatiSet(ContBase::CampoMapFattureData, QStringLiteral("20260105"));
    fattura.CampoDatiSet(ContBase::CampoMapFattureSaldo, QStringLiteral("250.00"));
    motore->mapFatture.insert(
        ContBase::ChiaveMapFatture(QStringLiteral("1100"), QStringLiteral("123")), fattura);
    motore->mapFattureValida = true;
    // A translator acts on the whole application, so it is installed just around the call. It is
    // removed before the comparisons, because a failing QCOMPARE leaves the function at once.
    QCoreApplication::installTranslator(&traduttore);
    InfoMessages info;
    motore->RecuperaInfoMov_ClientiFornitori(
        info, TabDatiPosition(103, 1, 0, 1031, TabDatiPosition::SourceNone));
    QCoreApplication::removeTranslator(&traduttore);
    QCOMPARE(info.count(), 1);
    QCOMPARE(info.at(0).descr,
        QStringLiteral("Rechnungsdatum ")
            + CStringNumero::ConvSNumToIntDate(QStringLiteral("20260105")));
}

KIVARA_REGISTER_TEST(ContDoppiaRowsTest)
#include "tst_contdoppia_righe.moc"
