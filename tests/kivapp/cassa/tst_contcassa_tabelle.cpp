/*
 * Tests which tables, columns and views a new income-and-expense file or cash book gets, and what
 * adding a second currency later does to them. A Variant holds one choice of options;
 * expectedTables and the column functions turn it into expected lists, and checkTableSet compares
 * a real document with those. newFileTableSet goes through the manager and a scripted dialog, then
 * saves and rereads the file, while the other tests create their documents directly. The dialog is
 * installed before each test and removed after it, together with the language instance.
 */
#include "base/document/kivcartella.h"
#include "base/prompt/inuovacartelladlg.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/prompt/scriptednuovacartelladlg.h"
#include "base/services/msgmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "base/values/tabdatiposition.h"
#include "devtools/testregistry.h"
#include "kivapp/cassa/contcassa.h"
#include "kivapp/cassa/tipomovcassa.h"
#include "system/languagedll.h"
#include "tests/support/managerfixture.h"
#include "tests/support/translationfiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

#include <algorithm>
#include <memory>
#include <vector>

using namespace cartmgrtest;

namespace {

using Ids = QList<int>;

// What a new file was asked for and what its type makes of it.
struct Variant
{
    // The defaults describe the plainest file, 110/100: income and expense, without VAT, second
    // currency or extra tables. A test sets just the fields in which its case differs.
    int gruppo = 110;
    int numero = 100;
    bool budget = false;
    bool items = false;
    bool addresses = false;
    bool lower = false;

    bool semplice() const { return gruppo == 110; }
    bool cassa() const { return !semplice(); }
    // Group 135 has VAT whatever its number; in the other groups the number decides. So 130/110
    // has VAT only, 130/140 a second currency only, 130/150 both, and 135/100 VAT only.
    bool iva() const { return gruppo == 135 || numero == 110 || numero == 150; }
    bool multi() const { return gruppo != 135 && (numero == 140 || numero == 150); }
    // Address columns exist only in income-and-expense files. A cash book that asks for them, as
    // in the case "130/100 addresses asked", is expected to come out without them.
    bool withAddresses() const { return addresses && semplice(); }
};

QStringList when(bool condizione, const QStringList& nomi)
{
    // Returning an empty list lets optional columns stand at their exact place inside a chain of
    // additions, so the expected order reads from top to bottom.
    return condizione ? nomi : QStringList();
}

QStringList xmlNames(const ColonnaList& lista, bool soloVisibili = false)
{
    // Names are collected by position, so comparing two results checks the order of the columns as
    // well as their presence. With soloVisibili the hidden ones are left out, which gives what a
    // view shows.
    QStringList nomi;
    for (int i = 0; i < lista.length(); ++i) {
        const TipoColonna c = lista.GetColonnaAtPosition(i);
        if (!soloVisibili || c.IsVisible())
            nomi << c.GetNomeCampoXML();
    }
    return nomi;
}

Ids viewNumbers(const KDTabDati* tabella)
{
    // The numbers keep the order in which the table lists its views and aren't sorted, so a
    // comparison also fails when views are merely swapped.
    Ids nr;
    for (int i = 0; i < tabella->GetVisteList().CountViste(); ++i)
        nr << tabella->GetVisteList().GetVistaAt(i).GetNrVista();
    return nr;
}

const QStringList baseColumns { "Index", "SysCod", "Section" };
// The VAT columns form one unbroken run. The transactions and Budget functions both insert it, and
// the account card and VAT report get it through the transactions, so a change here alters the
// expectation for four tables.
const QStringList vatColumns { "VatCode", "VatAmountType", "VatExtraInfo", "VatRate",
    "VatRateEffective", "VatTaxable", "VatAmount", "VatAccount", "VatAccountDes",
    "VatPercentNonDeductible", "VatNonDeductible", "VatPosted", "VatNumber" };
const QStringList costCentreAndDueColumns { "Cc1", "Cc1Des", "Cc2", "Cc2Des", "Cc3", "Cc3Des",
    "DateExpiration", "DateExpected", "DatePayment" };
const QStringList lockColumns { "LockNumber", "LockAmount", "LockProgressive", "LockLine" };
const QStringList documentColumns { "DateDocument", "DateValue", "Doc", "DocProtocol", "DocType",
    "DocOriginal", "DocInvoice", "InvoicePrinted", "DocLink", "ExternalReference" };

QStringList chartColumns(int id, const Variant& v, const QStringList& indirizzi)
{
    // Accounts and categories share one layout. The accounts alone have the opening amounts and,
    // when asked for, the addresses at the very end; Category2 is found just in the categories of
    // a cash book. With a second currency the accounts thus gain four columns and the categories
    // three.
    const bool conti = id == 100;
    return baseColumns + QStringList { "Group", conti ? "Account" : "Category" }
    + when(!conti && v.cassa(), { "Category2" }) + QStringList { "Description", "Notes", "Disable" }
    + when(v.iva(), { "VatCode", "GrVat" })
        + QStringList { "VatNumber", "FiscalNumber", "Gr", "Gr1" } + when(conti, { "Opening" })
        + when(conti && v.multi(), { "OpeningCurrency2" })
        + QStringList { "Income", "Expenses", "Balance", "Budget", "BudgetDifference", "Prior",
              "PriorDifference" }
    + when(v.multi(), { "IncomeCurrency2", "ExpensesCurrency2", "BalanceCurrency2" })
        + QStringList { "BudgetPrior", "PeriodBegin", "PeriodIncome", "PeriodExpenses",
              "PeriodTotal", "PeriodEnd" }
    + when(conti && v.withAddresses(), indirizzi);
}

// The transactions form; the account card has the running balance in either kind.
QStringList transactionColumns(const Variant& v, bool saldo, bool divisa2)
{
    // saldo and divisa2 are parameters, not read from the variant, because the VAT report takes
    // this layout without balance and second currency even in a file that has them. With both
    // true, AmountCurrency2 follows Expenses and BalanceCurrency2 follows Balance. The account
    // columns depend on the variant, since a cash book's transactions don't have them.
    return baseColumns + QStringList { "Date" } + documentColumns
        + QStringList { "Description", "Notes", "Income", "Expenses" }
    + when(divisa2, { "AmountCurrency2" }) + when(v.semplice(), { "Account", "AccountDes" })
        + QStringList { "Category", "CategoryDes", "AccountSelected" } + when(saldo, { "Balance" })
        + when(saldo && divisa2, { "BalanceCurrency2" }) + when(v.iva(), vatColumns)
        + costCentreAndDueColumns + lockColumns;
}

QStringList budgetColumns(const Variant& v)
{
    // Unlike the transactions, the Budget has no lock columns and gets none for the second
    // currency, so its layout is the same for 110/110 and 110/150.
    return baseColumns + QStringList { "Date", "DateEnd", "Repeat", "Variant", "ForNewYear" }
    + documentColumns
        + QStringList { "ItemsId", "Description", "Notes", "Quantity", "ReferenceUnit", "UnitPrice",
              "FormulaAmountBaseCurrency", "Income", "Expenses" }
    + when(v.semplice(), { "Account", "AccountDes" })
        + QStringList { "Category", "CategoryDes", "AccountSelected", "AmountTotal" }
    + when(v.iva(), vatColumns) + costCentreAndDueColumns;
}

QStringList vatReportColumns(const Variant& v)
{
    // Starts from the transactions without running balance and second currency, then adds its own
    // totals. In a file with second currency the four matching columns come last, not next to
    // their base amounts.
    return transactionColumns(v, false, false)
        + QStringList { "Group", "Gr", "VatRecoverable", "VatDue", "VatBalance" }
    + when(v.multi(),
        { "VatTaxableCurrency2", "VatRecoverableCurrency2", "VatDueCurrency2",
            "VatBalanceCurrency2" });
}

struct ExpectedTable
{
    int id;
    int ordine;
    QString nome;
    // An empty list means that the columns aren't compared, as for Items and VatCodes; id, order,
    // name and views still are.
    QStringList colonne;
    Ids viste;
};

QList<ExpectedTable> expectedTables(const Variant& v, const QStringList& indirizzi)
{
    // View 21 is expected in both tables when the file has addresses, although only the accounts
    // get the address columns. The order matters: 21 stands before 19.
    const Ids chartViews = Ids { 1, 13, 14, 18, 16 } + (v.withAddresses() ? Ids { 21 } : Ids())
        + (v.multi() ? Ids { 19 } : Ids());
    // The list follows the order in which a new document holds its tables, with the categories
    // ahead of the accounts. checkTableSet compares by index, so a new entry has to go in its
    // right place.
    QList<ExpectedTable> tabelle {
        { 101, 2, "Categories", chartColumns(101, v, indirizzi), chartViews },
        { 100, 1, "Accounts", chartColumns(100, v, indirizzi), chartViews },
        { 103, 3, "Transactions", transactionColumns(v, v.cassa(), v.multi()),
            Ids { 1 } + (v.iva() ? Ids { 13 } : Ids()) + Ids { 16, 12, 15 } },
        { 120, 30, "AccountCard", transactionColumns(v, true, v.multi()),
            Ids { 1 } + (v.iva() ? Ids { 14 } : Ids()) + Ids { 16, 12 }
                + (v.multi() ? Ids { 19 } : Ids()) },
    };
    if (v.budget)
        tabelle.append({ 106, 4, "Budget", budgetColumns(v),
            Ids { 1 } + (v.iva() ? Ids { 13 } : Ids()) + Ids { 16, 20 } });
    // The columns of these two are the accounting base's own.
    if (v.items)
        tabelle.append({ 107, 8, "Items", {}, Ids { 1, 12 } });
    // The VAT tables come after Budget and Items. With every option the order is 101, 100, 103,
    // 120, 106, 107, 110, 111.
    if (v.iva()) {
        tabelle.append({ 110, 6, "VatCodes", {}, Ids { 1, 10 } });
        tabelle.append({ 111, 31, "VatReport", vatReportColumns(v),
            Ids { 1, 15, 12, 13, 14 } + (v.multi() ? Ids { 16 } : Ids()) });
    }
    return tabelle;
}

// Every table of the file in the document's order, the system keys left out.
QList<KDTabDati*> tablesOf(KivCartella* cartella)
{
    QList<KDTabDati*> tabelle;
    for (int i = 0; i < cartella->GetKivDataUnitCount(); ++i) {
        // The cast gives null for a data unit that isn't a table, and such units are skipped.
        auto* t = qobject_cast<KDTabDati*>(cartella->GetKivDataUnitAt(i));
        if (t && t->GetId() != 50)
            tabelle << t;
    }
    return tabelle;
}

// Fails the running test when the file does not have the variant's tables.
void checkTableSet(KivCartella* cartella, const Variant& v, bool nuovo)
{
    // A failed QVERIFY or QCOMPARE returns from this function only, not from the test that called
    // it. Callers therefore have to look at QTest::currentTestFailed() before they go on.
    QVERIFY(cartella);
    auto* motore = qobject_cast<ContCassa*>(cartella->GetKivAction());
    QVERIFY(motore);
    QCOMPARE(motore->datiBaseConta.TipoContabilita, 2);
    QCOMPARE(motore->IsSemplice(), v.semplice());
    QCOMPARE(motore->datiBaseConta.ConIva, v.iva());
    QCOMPARE(motore->datiBaseConta.ConMultidivisa, v.multi());
    QCOMPARE(motore->datiBaseConta.ConIndirizziInTabConti, v.withAddresses());
    // The options ask for Datev columns: the choice is kept, none is made.
    QVERIFY(motore->datiBaseConta.ConColonneDatev);
    QVERIFY(!motore->ColonneDatevExist());
    QCOMPARE(cartella->GetTabellaIniziale(), 103);

    // The address columns are taken from the engine itself, so this checks where they stand in the
    // accounts table, not which ones they are.
    const QStringList indirizzi = xmlNames(motore->CreateCampiConti_Address());
    const QList<ExpectedTable> attese = expectedTables(v, indirizzi);
    QList<KDTabDati*> tabelle = tablesOf(cartella);
    // The sizes have to agree before the loop below, which reads both lists with the same index.
    QCOMPARE(tabelle.size(), attese.size());
    if (!nuovo) {
        // A file read back lists its tables as it stored them.
        std::stable_sort(tabelle.begin(), tabelle.end(), [&](KDTabDati* a, KDTabDati* b) {
            // An id that isn't expected gets the position past the last entry and sorts to the
            // end, where the id check below reports it.
            const auto pos = [&](int id) {
                return std::find_if(attese.begin(), attese.end(), [id](const ExpectedTable& e) {
                    return e.id == id;
                }) - attese.begin();
            };
            return pos(a->GetId()) < pos(b->GetId());
        });
    }
    for (int i = 0; i < attese.size(); ++i) {
        const ExpectedTable& e = attese.at(i);
        KDTabDati* t = tabelle.at(i);
        // The table's id serves as the failure message, since a line number alone wouldn't tell
        // which pass of the loop failed.
        const QByteArray dove = QByteArray::number(e.id);
        QVERIFY2(t->GetId() == e.id, dove.constData());
        QVERIFY2(t->GetOrdineVisualizzazione() == e.ordine, dove.constData());
        QCOMPARE(t->GetNameXML(), e.nome);
        QCOMPARE(viewNumbers(t), e.viste);
        QCOMPARE(t->GetVisteList().GetDefaultNrVista(), 1);
        if (!e.colonne.isEmpty()) {
            QCOMPARE(xmlNames(t->GetVisteList().GetListaCampi()), e.colonne);
            // Each view is a full copy of the columns.
            for (const int nr : e.viste)
                QCOMPARE(xmlNames(t->GetVisteList().GetVista(nr)), e.colonne);
        }
    }
    QCOMPARE(motore->tabCategorie, cartella->GetTabDati(101));
    QCOMPARE(motore->tabConti, cartella->GetTabDati(100));
    QCOMPARE(motore->tabMov, cartella->GetTabDati(103));
    QCOMPARE(motore->tabSchedaConto, cartella->GetTabDati(120));
    // This also covers files without the table: both sides are then null. The same goes for the
    // VAT report in the next line.
    QCOMPARE(motore->tabBudget, cartella->GetTabDati(106));
    QCOMPARE(motore->tabRiassuntoIva, cartella->GetTabDati(111));

    // Ids are upper case unless the file allows lower case.
    for (KDTabDati* t : { motore->tabConti, motore->tabCategorie, motore->tabMov })
        QCOMPARE(
            t->GetColonna(t == motore->tabMov ? 1350 : 1011).GetDefCampo().maiuscolo, !v.lower);
    // The derived tables keep only their columns; the others their rows.
    QVERIFY(!motore->tabSchedaConto->IsSalvaConRighe());
    QVERIFY(!motore->tabSchedaConto->IsVisibile());
    // The account card takes its rows from the transactions, table 103, and so has to name it as
    // the table it follows.
    QCOMPARE(motore->tabSchedaConto->GetIdTabellaSeguita(), 103);
    for (KDTabDati* t : { motore->tabConti, motore->tabCategorie, motore->tabMov }) {
        QVERIFY(t->IsSalvaConRighe());
        QVERIFY(t->IsVisibile());
    }
    QCOMPARE(motore->tabConti->IsTabProtetta(), v.cassa());
    // A cash book starts with its one account between two empty rows, which makes three. An
    // income-and-expense file starts with a single row.
    QCOMPARE(motore->tabConti->GetNrRighe(), v.cassa() ? 3 : 1);
}

OpzioniCreaCartella options(int gruppo, int numero, bool budget = false)
{
    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(gruppo, numero, 100);
    // The tests compare English headers and row texts, so the language is set here and not left to
    // the default of the options.
    o.lingua = QLocale(QLocale::English, QLocale::UnitedStates);
    o.conTabBudget = budget;
    return o;
}

ContCassa* engineOf(const std::unique_ptr<KivCartella>& cartella)
{
    // Gives null both for a document that wasn't built and for an engine of another type, so tests
    // verify the result before using it.
    return cartella ? qobject_cast<ContCassa*>(cartella->GetKivAction()) : nullptr;
}

// The column model of the four tables the second currency changes.
QList<QStringList> columnModels(ContCassa* motore)
{
    // Each table contributes its full column list first, then one entry for each view with the
    // view's name and visible columns. Comparing two models thus finds added, moved, hidden or
    // shown columns and renamed views.
    QList<QStringList> modelli;
    for (KDTabDati* t :
        { motore->tabConti, motore->tabCategorie, motore->tabMov, motore->tabSchedaConto }) {
        // A missing table is left out, which secondCurrencySkipsMissingTables relies on after it
        // has removed the account card.
        if (!t)
            continue;
        modelli << xmlNames(t->GetVisteList().GetListaCampi());
        for (const int nr : viewNumbers(t)) {
            const ColonnaList vista = t->GetVisteList().GetVista(nr);
            modelli << (QStringList { vista.GetNomeVistaXML() } + xmlNames(vista, true));
        }
    }
    return modelli;
}

// Builds no Budget table, as if the document could not take it.
class ContCassaSenzaBudget : public ContCassa
{
public:
    using ContCassa::ContCassa;
    // A null table is what makes the engine give up in CreateAllDataUnits; the rest of the engine
    // works as in the base class.
    KDTabDati* CreateUnitBudget() const override { return nullptr; }
};

} // namespace

// New income-and-expense files and cash books, made the way a person makes
// them (File > New), get the table set of their type and keep it in the file.
class ContCassaTablesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void newFileTableSet_data();
    void newFileTableSet();
    void refusedTableFailsTheNewFile();
    void cashBookAccountsHoldTheCashAccount();
    void cashAccountFollowsTheLanguage();
    void viewsShowTheirColumns_data();
    void viewsShowTheirColumns();
    void columnSettings();
    void secondCurrencyAddedLater_data();
    void secondCurrencyAddedLater();
    void secondCurrencyTwiceOrWithoutUndo();
    void secondCurrencySkipsMissingTables();

private:
    // Points to the dialog that init installs and doesn't own it. It is renewed before each test
    // and must not be used after cleanup.
    ScriptedNuovaCartellaDlg* script = nullptr;
};

void ContCassaTablesTest::init()
{
    auto scripted = std::make_unique<ScriptedNuovaCartellaDlg>();
    // Taken before the move, because scripted is empty once the dialog has been handed over.
    script = scripted.get();
    INuovaCartellaDlg::Set(std::move(scripted));
}

void ContCassaTablesTest::cleanup()
{
    INuovaCartellaDlg::Set(nullptr);
    // Drops a translator that a test has loaded, so that German texts from
    // cashAccountFollowsTheLanguage don't reach the tests that run after it.
    LanguageDll::ReleaseInstance();
}

void ContCassaTablesTest::newFileTableSet_data()
{
    QTest::addColumn<int>("gruppo");
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("budget");
    QTest::addColumn<bool>("items");
    QTest::addColumn<bool>("addresses");
    QTest::addColumn<bool>("lower");
    // The two loops give eight plain cases, from 110/100 to 130/150, covering each mix of VAT and
    // second currency for both kinds of file. The options are tried in the rows below.
    for (const int gruppo : { 110, 130 }) {
        for (const int numero : { 100, 110, 140, 150 })
            QTest::addRow("%d/%d", gruppo, numero)
                << gruppo << numero << false << false << false << false;
    }
    QTest::newRow("135/100") << 135 << 100 << false << false << false << false;
    QTest::newRow("110/150 budget items") << 110 << 150 << true << true << false << false;
    QTest::newRow("110/100 addresses lower case") << 110 << 100 << false << false << true << true;
    QTest::newRow("110/140 addresses budget") << 110 << 140 << true << false << true << false;
    // A cash book has no address columns, so this case checks that the request is ignored and
    // doesn't fail the creation.
    QTest::newRow("130/100 addresses asked") << 130 << 100 << false << false << true << false;
    QTest::newRow("130/150 budget items lower case") << 130 << 150 << true << true << false << true;
    QTest::newRow("135/100 budget") << 135 << 100 << true << false << false << false;
}

void ContCassaTablesTest::newFileTableSet()
{
    // QFETCH declares a local variable with the name of the data column, so it can't fill a struct
    // field directly. The values are fetched first and copied afterwards.
    Variant v;
    QFETCH(int, gruppo);
    QFETCH(int, numero);
    v.gruppo = gruppo;
    v.numero = numero;
    QFETCH(bool, budget);
    QFETCH(bool, items);
    QFETCH(bool, addresses);
    QFETCH(bool, lower);
    v.budget = budget;
    v.items = items;
    v.addresses = addresses;
    v.lower = lower;

    ManagerFixture f;
    INuovaCartellaDlg::Scelta scelta;
    scelta.tipo = CartellaAppDes(gruppo, numero, 100);
    // Both the choice and the settings have to be queued before CreaNuovaKivCartella, which uses
    // them up while it runs.
    script->AggiungiScelta(scelta);
    // Captures v by value, since the function is stored here and called later by the dialog.
    script->AggiungiImpostazioni([v](OpzioniCreaCartella& o) {
        o.lingua = QLocale(QLocale::English, QLocale::UnitedStates);
        o.conTabBudget = v.budget;
        o.conTabArticoli = v.items;
        o.conIndirizziInTabConti = v.addresses;
        o.conContiMinuscolo = v.lower;
        // Asked for in every case, so that checkTableSet can verify that the choice is remembered
        // while no such column is created.
        o.conColonneDatev = true;
    });
    KivCartella* nuovo = f.mgr->CreaNuovaKivCartella();
    QVERIFY(nuovo);
    QVERIFY(!nuovo->IsModified());
    // Options the type cannot follow (addresses, Datev columns) are dropped without a word.
    QCOMPARE(f.messageTexts(), QStringList());
    checkTableSet(nuovo, v, true);
    // Without this return the test would go on with a document whose check has already failed, or
    // with a null one after the file is read.
    if (QTest::currentTestFailed())
        return;
    if (gruppo == 135) {
        // Type 135/100 exists just as a choice in the dialog. The finished document is a cash book
        // with VAT, 130/110, and attribute 2000 tells where it came from.
        QVERIFY(nuovo->GetDatiBase().GetTipo() == CartellaAppDes(130, 110, 100));
        QCOMPARE(nuovo->GetAttribute(2000), QStringLiteral("DICHIVA"));
    }

    const QString path = f.doc(QStringLiteral("new.ac2"));
    QVERIFY(nuovo->SalvaInFile(path, false, false));
    // What each view shows, as stored.
    QMap<int, QList<QStringList>> mostrate;
    // The visible columns are copied now because the document is released before the file is read.
    // They are keyed by table id, as the file may list its tables in another order.
    for (KDTabDati* t : tablesOf(nuovo)) {
        for (const int nr : viewNumbers(t))
            mostrate[t->GetId()] << xmlNames(t->GetVisteList().GetVista(nr), true);
    }
    f.mgr->RilasciaKivCartella(nuovo, false);

    KivCartella* letto = f.mgr->LeggiDaFile(path, QString(), false);
    QVERIFY(letto);
    // Passing false makes the check sort the tables first; columns and views still have to match
    // in their exact order.
    checkTableSet(letto, v, false);
    if (QTest::currentTestFailed())
        return;
    for (KDTabDati* t : tablesOf(letto)) {
        QList<QStringList> viste;
        for (const int nr : viewNumbers(t))
            viste << xmlNames(t->GetVisteList().GetVista(nr), true);
        // checkTableSet compares the full column lists only, so this is the step that proves that
        // hidden and shown columns survive saving and reading.
        QCOMPARE(viste, mostrate.value(t->GetId()));
    }
    // The marker serves the conversions of older files and is not stored.
    if (gruppo == 135)
        QVERIFY(letto->GetDatiBase().GetTipo() == CartellaAppDes(130, 110, 100));
    f.mgr->RilasciaKivCartella(letto, false);
}

void ContCassaTablesTest::refusedTableFailsTheNewFile()
{
    MsgMgr messaggi;
    messaggi.SetTestMode(true);
    ScopedManagers managers;
    // The local message manager has to be in place before the tables are created, because the
    // message counted below is raised during that step.
    managers.set(&messaggi);
    // VAT is asked for along with the Budget because the VAT codes, table 110, are made after
    // table 106. Their absence shows that creation stopped at the refused table.
    const OpzioniCreaCartella o = options(110, 110, true);
    KivCartella cartella(o);
    auto* motore = new ContCassaSenzaBudget(&cartella, o);
    // The engine has to be set before CreateAllDataUnits, as it is the one that supplies the
    // tables and here returns null for the Budget.
    cartella.SetKivAction(motore);
    QVERIFY(!cartella.CreateAllDataUnits(o));
    QVERIFY(!motore->tabBudget);
    QVERIFY(!cartella.GetTabDati(106));
    // Nothing after the refused table was made.
    QVERIFY(!cartella.GetTabDati(110));
    // One refused table gives one message, and it carries the document it belongs to.
    QCOMPARE(messaggi.GetListaMessaggi().size(), 1);
    QCOMPARE(messaggi.GetListaMessaggi().first().cartella, &cartella);
}

void ContCassaTablesTest::cashBookAccountsHoldTheCashAccount()
{
    const auto cartella = DocumentBuilder(options(130, 100)).programEngine().build();
    ContCassa* motore = engineOf(cartella);
    QVERIFY(motore);
    KDTabDati* conti = motore->tabConti;
    QCOMPARE(conti->GetNrRighe(), 3);
    const RigaList* righe = conti->GetRigheMap(RigaList::ListaBase);
    // The empty rows above and below the account carry protection 4 while the account's own row
    // has 0, so the loop leaves out index 1.
    for (const int i : { 0, 2 }) {
        QVERIFY(righe->at(i)->IsRigaVuota());
        QCOMPARE(int(righe->at(i)->protezione), 4);
    }
    const TipoRiga* cassa = righe->at(1);
    QCOMPARE(int(cassa->protezione), 0);
    QCOMPARE(cassa->CampoDatiGetString(2), QStringLiteral("ACCOUNT"));
    QCOMPARE(cassa->CampoDatiGetString(1011), QStringLiteral("AAAA"));
    QCOMPARE(cassa->CampoDatiGetString(1012), QStringLiteral("Account"));
    QVERIFY(righe->at(0)->nrUnico != cassa->nrUnico && cassa->nrUnico != righe->at(2)->nrUnico);
    QVERIFY(conti->IsTabProtetta());
    // The user can neither delete nor regroup the cash account.
    QVERIFY(!cartella->TabDatiRigheDeleteConUndoEConNotify(conti, 0, 3, true));
    QCOMPARE(conti->GetNrRighe(), 3);
    // Hiding the two fields isn't enough: they are protected as well, so showing the columns again
    // doesn't open them for editing.
    for (const int ncd : { 1010, 1014 }) {
        const TipoColonna c = conti->GetColonna(ncd);
        QVERIFY(c.IsDiSistemaProtetto());
        QVERIFY(!c.IsVisible());
    }
    QVERIFY(!conti->GetVisteList().GetVista(1).GetColonnaByNcd(4).IsVisible());

    // Every movement of the cash book goes through that account.
    TipoRiga riga;
    // A field number has a meaning only within its table: 1010 is the date here, while setting it
    // in an accounts row would set the group. The row names no account, so the AAAA expected below
    // has to come from the engine.
    riga.CampoDatiSet(1010, QStringLiteral("20240105"));
    riga.CampoDatiSet(1351, QStringLiteral("100.00"));
    TabDatiPosition dove;
    dove.nrTabella = 103;
    dove.nrLista = RigaList::ListaBase;
    // The parse reads the amounts the row's completion computed.
    QVERIFY(motore->ChangeNotifyTabMov_CalcolaImportiIva(riga));
    // The order matters: this call fills in the row's amounts, and TipoMov_RiempiTipoMov then
    // reads them from the row. The income of 100.00 has to arrive unchanged in csImporto.
    TipoMovCassa movimento;
    QVERIFY(motore->TipoMov_RiempiTipoMov(dove, std::as_const(riga), movimento));
    QCOMPARE(movimento.conto.csConto, QStringLiteral("AAAA"));
    QCOMPARE(movimento.conto.csImporto, QStringLiteral("100.00"));

    // An income-and-expense file keeps its accounts open.
    const auto file = DocumentBuilder(options(110, 100)).programEngine().build();
    QVERIFY(engineOf(file));
    QCOMPARE(engineOf(file)->tabConti->GetNrRighe(), 1);
    QVERIFY(!engineOf(file)->tabConti->IsTabProtetta());
    QVERIFY(engineOf(file)->tabConti->GetVisteList().GetVista(1).GetColonnaByNcd(4).IsVisible());
}

void ContCassaTablesTest::cashAccountFollowsTheLanguage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVector<TsMessage> de = tsModuleInfo(QStringLiteral("de_DE"), QString());
    // Id and description share one text, divided by a semicolon. "KASSE;Kasse" is split into KASSE
    // for field 1011 and Kasse for field 1012, so a translation has to keep both halves and the
    // semicolon.
    de.append({ QStringLiteral("CassaText"), QStringLiteral("AAAA;Account"), QString(),
        { QStringLiteral("KASSE;Kasse") } });
    de.append({ QStringLiteral("CassaText"), QStringLiteral("Category;Category"), QString(),
        { QStringLiteral("Kategorie;Kategorie") } });
    const QString qm
        = compileTranslation(dir.path(), QStringLiteral("kiv8000de"), QStringLiteral("de_DE"), de);
    QVERIFY(!qm.isEmpty());
    // Has to come before the document is built, since the account's id and description are written
    // into its row at that moment.
    QVERIFY(LanguageDll::GetInstance()->LoadTranslator(qm));

    OpzioniCreaCartella o = options(130, 100);
    o.lingua = QLocale(QLocale::German, QLocale::Germany);
    const auto cartella = DocumentBuilder(o).programEngine().build();
    ContCassa* motore = engineOf(cartella);
    QVERIFY(motore);
    const TipoRiga* cassa = motore->tabConti->GetRigheMap(RigaList::ListaBase)->at(1);
    QCOMPARE(cassa->CampoDatiGetString(1011), QStringLiteral("KASSE"));
    QCOMPARE(cassa->CampoDatiGetString(1012), QStringLiteral("Kasse"));
    // Field 2 stays ACCOUNT in German too, so the cash account can be told from other rows even
    // when its visible id is translated.
    QCOMPARE(cassa->CampoDatiGetString(2), QStringLiteral("ACCOUNT"));
    // Headers are translated, XML names are not.
    const TipoColonna categoria = motore->tabCategorie->GetColonna(1011);
    QCOMPARE(categoria.GetNomeCampoXML(), QStringLiteral("Category"));
    QCOMPARE(categoria.GetNomeCampo(), QStringLiteral("Kategorie"));
}

void ContCassaTablesTest::viewsShowTheirColumns_data()
{
    QTest::addColumn<int>("gruppo");
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("budget");
    QTest::addColumn<int>("tabella");
    QTest::addColumn<int>("vista");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("orizzontale");
    QTest::addColumn<QStringList>("visibili");

    // Takes the values in the order of the columns above. The expected names have to follow the
    // table's column order, because xmlNames reads by position.
    const auto row = [](const char* caso, int g, int n, bool b, int t, int v, const char* nome,
                         bool orizzontale, const QStringList& visibili) {
        QTest::newRow(caso) << g << n << b << t << v << QString::fromLatin1(nome) << orizzontale
                            << visibili;
    };
    const QStringList dataDocDes { "Date", "Doc", "Description" };
    // Accounts and categories.
    row("income-expense accounts base", 110, 100, false, 100, 1, "Base", false,
        { "Section", "Group", "Account", "Description", "Gr", "Opening", "Income", "Expenses",
            "Balance" });
    // Compared with the case above, Section, Group and Gr are gone, in line with the locked
    // grouping of a cash book's accounts.
    row("cash book accounts base", 130, 100, false, 100, 1, "Base", false,
        { "Account", "Description", "Opening", "Income", "Expenses", "Balance" });
    row("cash book categories base", 130, 100, false, 101, 1, "Base", false,
        { "Section", "Group", "Category", "Description", "Gr", "Income", "Expenses", "Balance" });
    row("accounts budget", 110, 100, false, 100, 13, "Budget", false,
        { "Account", "Description", "Opening", "Balance", "Budget", "BudgetDifference" });
    row("accounts previous", 110, 100, false, 100, 14, "Previous", false,
        { "Account", "Description", "Opening", "Balance", "Prior", "PriorDifference" });
    row("accounts other", 110, 100, false, 100, 18, "Other", false,
        { "Group", "Account", "Description", "Notes" });
    row("accounts other with VAT", 110, 110, false, 100, 18, "Other", false,
        { "Group", "Account", "Description", "Notes", "VatCode", "GrVat", "VatNumber",
            "FiscalNumber" });
    // Category2 exists in every cash book's categories, but the base view hides it; this view is
    // the one that shows it.
    row("cash book categories other", 130, 100, false, 101, 18, "Other", false,
        { "Group", "Category", "Category2", "Description", "Notes" });
    row("accounts print", 110, 100, false, 100, 16, "Print", false,
        { "Account", "Description", "Balance" });
    row("accounts currency2", 130, 140, false, 100, 19, "Currency2", false,
        { "Account", "Description", "OpeningCurrency2", "IncomeCurrency2", "ExpensesCurrency2",
            "BalanceCurrency2" });
    row("categories currency2", 110, 140, false, 101, 19, "Currency2", false,
        { "Category", "Description", "IncomeCurrency2", "ExpensesCurrency2", "BalanceCurrency2" });
    // Transactions.
    row("cash book transactions base", 130, 100, false, 103, 1, "Base", false,
        dataDocDes + QStringList { "Income", "Expenses", "Category", "CategoryDes", "Balance" });
    // The Account column takes the place of the running balance: an income-and-expense file can
    // hold several accounts, so its transactions have no single balance to show.
    row("income-expense transactions base", 110, 100, false, 103, 1, "Base", false,
        dataDocDes + QStringList { "Income", "Expenses", "Account", "Category", "CategoryDes" });
    row("transactions base with VAT", 130, 110, false, 103, 1, "Base", false,
        dataDocDes
            + QStringList { "Income", "Expenses", "Category", "CategoryDes", "Balance", "VatCode",
                "VatAmountType", "VatRate", "VatPosted" });
    // This view and its Budget counterpart are the two cases that expect landscape printing, the
    // value true after the name.
    row("transactions complete VAT", 130, 110, false, 103, 13, "CompleteVat", true,
        dataDocDes
            + QStringList { "Income", "Expenses", "Category", "VatCode", "VatAmountType", "VatRate",
                "VatRateEffective", "VatTaxable", "VatAmount", "VatAccount",
                "VatPercentNonDeductible", "VatNonDeductible", "VatPosted", "VatNumber" });
    row("transactions cost centres", 130, 100, false, 103, 16, "CostCenters", false,
        dataDocDes
            + QStringList { "Income", "Expenses", "Category", "Balance", "Cc1", "Cc2", "Cc3" });
    row("transactions due dates", 110, 100, false, 103, 12, "DueDates", false,
        { "Date", "Doc", "DocInvoice", "Description", "Income", "Expenses", "Account", "Category",
            "DateExpiration" });
    row("transactions lock", 130, 100, false, 103, 15, "Lock", false,
        dataDocDes
            + QStringList { "Income", "Expenses", "Category", "Balance", "LockNumber", "LockAmount",
                "LockProgressive" });
    // Account card, Budget and VAT report.
    row("account card base", 110, 100, false, 120, 1, "Base", false,
        dataDocDes + QStringList { "Income", "Expenses", "Account", "Category", "Balance" });
    row("account card VAT", 110, 110, false, 120, 14, "Vat", false,
        dataDocDes
            + QStringList { "Income", "Expenses", "Account", "Category", "Balance", "VatCode",
                "VatAmountType", "VatRate", "VatPosted" });
    // Here AmountCurrency2 replaces Income and Expenses, and BalanceCurrency2 replaces Balance, so
    // this view shows no amounts in the base currency.
    row("account card currency2", 130, 140, false, 120, 19, "Currency2", false,
        dataDocDes + QStringList { "AmountCurrency2", "Category", "BalanceCurrency2" });
    row("budget base", 130, 100, true, 106, 1, "Base", false,
        { "Date", "DateEnd", "Repeat", "Description", "Income", "Expenses", "Category",
            "AmountTotal" });
    row("budget formula", 110, 100, true, 106, 20, "Formula", false,
        { "Date", "DateEnd", "Repeat", "Description", "Quantity", "ReferenceUnit", "UnitPrice",
            "FormulaAmountBaseCurrency", "Income", "Expenses", "Account", "Category",
            "AmountTotal" });
    row("budget complete VAT", 130, 110, true, 106, 13, "CompleteVat", true,
        { "Date", "DateEnd", "Repeat", "Description", "Income", "Expenses", "Category",
            "AmountTotal", "VatCode", "VatAmountType", "VatRate", "VatRateEffective", "VatTaxable",
            "VatAmount", "VatAccount", "VatPercentNonDeductible", "VatNonDeductible", "VatPosted",
            "VatNumber" });
    row("VAT report base", 130, 110, false, 111, 1, "Base", false,
        dataDocDes
            + QStringList {
                "VatCode", "VatRate", "VatTaxable", "VatRecoverable", "VatDue", "VatBalance" });
}

void ContCassaTablesTest::viewsShowTheirColumns()
{
    QFETCH(int, gruppo);
    QFETCH(int, numero);
    QFETCH(bool, budget);
    QFETCH(int, tabella);
    QFETCH(int, vista);
    QFETCH(QString, nome);
    QFETCH(bool, orizzontale);
    QFETCH(QStringList, visibili);
    const auto cartella = DocumentBuilder(options(gruppo, numero, budget)).programEngine().build();
    QVERIFY(engineOf(cartella));
    KDTabDati* t = cartella->GetTabDati(tabella);
    QVERIFY(t);
    // Checked before GetVista, so that a missing view fails here and not as a confusing mismatch
    // of names below.
    QVERIFY(t->GetVisteList().VistaExist(vista));
    const ColonnaList v = t->GetVisteList().GetVista(vista);
    QCOMPARE(v.GetNomeVistaXML(), nome);
    QVERIFY(v.IsDiSistema());
    QCOMPARE(v.GetDefStruTabStampa().stOrizzontale, orizzontale);
    QCOMPARE(xmlNames(v, true), visibili);
}

void ContCassaTablesTest::columnSettings()
{
    // The two files differ in the Budget table alone, so a difference in the protection of field
    // 1035 can come from nothing else.
    const auto conBudget = DocumentBuilder(options(110, 110, true)).programEngine().build();
    const auto senza = DocumentBuilder(options(110, 110)).programEngine().build();
    ContCassa* motore = engineOf(conBudget);
    QVERIFY(motore && engineOf(senza));
    // Budget amounts come from the Budget table when the file has one.
    for (KDTabDati* t : { motore->tabConti, motore->tabCategorie })
        QVERIFY(t->GetColonna(1035).IsDiSistemaProtetto());
    QVERIFY(!engineOf(senza)->tabConti->GetColonna(1035).IsDiSistemaProtetto());

    KDTabDati* conti = motore->tabConti;
    QCOMPARE(conti->NrCampoChiaveGet(), 1011);
    const TipoDefCampo disabilita = conti->GetColonna(1021).GetDefCampo();
    // Limits Disable to the values 0 to 2; the limits are kept as text.
    QCOMPARE(disabilita.valMin, QStringLiteral("0"));
    QCOMPARE(disabilita.valMax, QStringLiteral("2"));
    for (const int ncd : { 1017, 1014, 1015 })
        QCOMPARE(conti->GetColonna(ncd).GetAllineamento(), 2);
    for (const int ncd : { 1026, 1027, 1025, 1036, 1038, 1030, 1033 })
        QVERIFY2(conti->GetColonna(ncd).IsDiSistemaProtetto(), QByteArray::number(ncd).constData());
    // The counterexample to the loop above: this amount stays open for entry.
    QVERIFY(!conti->GetColonna(1024).IsDiSistemaProtetto());
    // The print view widens description and balance, the others keep them.
    const ColonnaList stampa = conti->GetVisteList().GetVista(16);
    // Each view has its own widths: the description goes from 600 to 900 and the balance from 200
    // to 320 in the print view, while view 1 keeps the smaller figures.
    QCOMPARE(stampa.GetColonnaByNcd(1012).GetLargUnit(), 900);
    QCOMPARE(stampa.GetColonnaByNcd(1025).GetLargUnit(), 320);
    QCOMPARE(conti->GetVisteList().GetVista(1).GetColonnaByNcd(1012).GetLargUnit(), 600);
    QCOMPARE(conti->GetVisteList().GetVista(1).GetColonnaByNcd(1025).GetLargUnit(), 200);

    // Income, expenses and running balance take negative amounts.
    const auto cassa = DocumentBuilder(options(130, 100)).programEngine().build();
    QVERIFY(engineOf(cassa));
    KDTabDati* mov = engineOf(cassa)->tabMov;
    for (const int ncd : { 1351, 1352, 1353 })
        QVERIFY(mov->GetColonna(ncd).GetDefCampo().valMin.isEmpty());
    QVERIFY(mov->GetColonna(1353).IsDiSistemaProtetto());
    // A key of 0 means that transactions have no key field, in contrast to the accounts, whose key
    // is 1011.
    QCOMPARE(mov->NrCampoChiaveGet(), 0);
    QCOMPARE(mov->GetNrRighe(), 1);
    QCOMPARE(mov->GetColonna(1350).GetLargUnit(), 170);
    QCOMPARE(motore->tabBudget->GetColonna(1064).GetLargUnit(), 250);
    QVERIFY(motore->tabBudget->GetColonna(1064).IsVisible());
}

void ContCassaTablesTest::secondCurrencyAddedLater_data()
{
    QTest::addColumn<int>("gruppo");
    QTest::newRow("income-expense file") << 110;
    QTest::newRow("cash book") << 130;
}

void ContCassaTablesTest::secondCurrencyAddedLater()
{
    QFETCH(int, gruppo);
    // Starts from number 110, which has VAT but no second currency, so the result should equal a
    // new file of number 150, which has both.
    const auto cartella = DocumentBuilder(options(gruppo, 110)).programEngine().build();
    ContCassa* motore = engineOf(cartella);
    QVERIFY(motore);
    StoriaUndo& storia = cartella->GetStoriaUndo();
    // Steps are recorded only with a limit above zero; secondCurrencyTwiceOrWithoutUndo shows what
    // a limit of 0 does.
    storia.SetNrMaxUndo(10);
    const QList<QStringList> prima = columnModels(motore);
    const QString divisaPrima = motore->datiBaseConta.Divisa2;
    std::vector<std::unique_ptr<QSignalSpy>> resets;
    for (KDTabDati* t :
        { motore->tabConti, motore->tabCategorie, motore->tabMov, motore->tabSchedaConto }) {
        // One spy for the start and one for the end of a reset, eight in all. They are held
        // through pointers because a QSignalSpy can't be copied or moved into a vector.
        resets.push_back(std::make_unique<QSignalSpy>(t, &KDTabDati::BeginResetTable));
        resets.push_back(std::make_unique<QSignalSpy>(t, &KDTabDati::EndResetTable));
    }

    // The argument asks for an undo step. The whole change to four tables has to be recorded as a
    // single one.
    motore->CreateAllDataUnits_AggiungiDivisa2(true);
    QVERIFY(motore->datiBaseConta.ConMultidivisa);
    // The views of each table are refreshed once, at the end.
    for (const auto& spia : resets)
        QCOMPARE(spia->count(), 1);
    QCOMPARE(storia.GetUndoCount(), 1);
    // The same columns and views as a new file of the type with second currency.
    Variant v;
    v.gruppo = gruppo;
    v.numero = 150;
    QCOMPARE(xmlNames(motore->tabConti->GetVisteList().GetListaCampi()), chartColumns(100, v, {}));
    QCOMPARE(
        xmlNames(motore->tabCategorie->GetVisteList().GetListaCampi()), chartColumns(101, v, {}));
    QCOMPARE(xmlNames(motore->tabMov->GetVisteList().GetListaCampi()),
        transactionColumns(v, v.cassa(), true));
    QCOMPARE(xmlNames(motore->tabSchedaConto->GetVisteList().GetListaCampi()),
        transactionColumns(v, true, true));
    const auto nuovo = DocumentBuilder(options(gruppo, 150)).programEngine().build();
    QVERIFY(engineOf(nuovo));
    // Goes further than the column lists above: it also compares the names, the order and the
    // visible columns of every view with a newly made file.
    QCOMPARE(columnModels(motore), columnModels(engineOf(nuovo)));
    for (KDTabDati* t : { motore->tabConti, motore->tabCategorie })
        QVERIFY(t->IsModified());
    // The four fields added to the accounts are maintained by the program, so they have to be
    // protected, and in the base view they have to stay hidden until someone shows them.
    for (const int ncd : { 1055, 1056, 1057, 1058 }) {
        const TipoColonna c = motore->tabConti->GetVisteList().GetVista(1).GetColonnaByNcd(ncd);
        QVERIFY(c.IsDiSistemaProtetto() && !c.IsVisible());
        QCOMPARE(c.GetLargUnit(), 250);
    }

    // Undo puts back columns, views and the keys as they were before the step.
    motore->datiBaseConta.Divisa2 = QStringLiteral("XYZ");
    // Writes the changed currency into the system keys as well, so the undo has to bring back the
    // stored keys and the engine's Divisa2, not just the columns.
    cartella->SysKey_SetSysKeyConValoriVariabili();
    QVERIFY(storia.UndoOperazione());
    QCOMPARE(columnModels(motore), prima);
    QCOMPARE(motore->datiBaseConta.Divisa2, divisaPrima);
    QVERIFY(!motore->tabConti->ExistColonna(1055));
}

void ContCassaTablesTest::secondCurrencyTwiceOrWithoutUndo()
{
    const auto cartella = DocumentBuilder(options(130, 100)).programEngine().build();
    ContCassa* motore = engineOf(cartella);
    QVERIFY(motore);
    StoriaUndo& storia = cartella->GetStoriaUndo();
    storia.SetNrMaxUndo(10);
    // With false no step is recorded although the limit would allow ten.
    motore->CreateAllDataUnits_AggiungiDivisa2(false);
    QCOMPARE(storia.GetUndoCount(), 0);
    QVERIFY(motore->tabConti->ExistColonna(1055));
    const QList<QStringList> dopo = columnModels(motore);
    // The file already has the columns, so this call has to change nothing. The count of 0 shows
    // that it doesn't leave an empty undo step either.
    motore->CreateAllDataUnits_AggiungiDivisa2(true);
    QCOMPARE(storia.GetUndoCount(), 0);
    QCOMPARE(columnModels(motore), dopo);

    const auto spento = DocumentBuilder(options(110, 100)).programEngine().build();
    QVERIFY(engineOf(spento));
    // A limit of 0 switches the history off. The request for an undo step is then passed over, but
    // the columns are still added.
    spento->GetStoriaUndo().SetNrMaxUndo(0);
    engineOf(spento)->CreateAllDataUnits_AggiungiDivisa2(true);
    QVERIFY(engineOf(spento)->tabConti->ExistColonna(1055));
    QCOMPARE(spento->GetStoriaUndo().GetUndoCount(), 0);
}

void ContCassaTablesTest::secondCurrencySkipsMissingTables()
{
    // A file of an older version without account card, whose categories
    // lack the previous-year difference.
    const auto cartella = DocumentBuilder(options(130, 100)).programEngine().build();
    ContCassa* motore = engineOf(cartella);
    QVERIFY(motore);
    QVERIFY(cartella->DeleteKivDataUnit(120, false));
    // Deleting the data unit doesn't go through this pointer, so it is cleared by hand; the engine
    // and columnModels both treat null as a missing table.
    motore->tabSchedaConto = nullptr;
    // In a complete table the currency columns follow PriorDifference, field 1038. Taking it away
    // removes the place after which they would be inserted.
    motore->tabCategorie->GetVisteList().RemoveColonna(1038);
    cartella->GetStoriaUndo().SetNrMaxUndo(10);
    // Recorded after the removals, so the undo is expected to return to the reduced tables and not
    // to a complete file.
    const QList<QStringList> prima = columnModels(motore);

    motore->CreateAllDataUnits_AggiungiDivisa2(true);
    QVERIFY(motore->tabConti->ExistColonna(1055));
    QVERIFY(motore->tabMov->ExistColonna(1361));
    const QStringList categorie = xmlNames(motore->tabCategorie->GetVisteList().GetListaCampi());
    // Without their usual neighbour the three columns are appended at the end in the same order,
    // so the last three names are compared.
    QCOMPARE(categorie.mid(categorie.size() - 3),
        QStringList({ "IncomeCurrency2", "ExpensesCurrency2", "BalanceCurrency2" }));
    QVERIFY(cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(columnModels(motore), prima);
}

KIVARA_REGISTER_TEST(ContCassaTablesTest)
#include "tst_contcassa_tabelle.moc"
