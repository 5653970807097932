/*
 * Builds a cash book, saves it in a temporary folder and lets CD_ImportaMovCassa take its rows
 * into a double-entry or an income-and-expense book. saveCashBook() gives the path of the source,
 * options() fills in the dialog's answer, and postings() or incomeExpenseRows() turn the resulting
 * table 103 into lines of text that can be compared. On the way the import replaces categories by
 * their accounts, posts against account 1000 and, when grouping is on, writes totals dated at the
 * end of the period. The prompt is not passed to the import, so it must be set up before Importa()
 * runs.
 */
#include "devtools/outsidetempfolder.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/parametri/importamov_parametri.h"
#include "kivapp/doppiaba/cd_importamovcassa.h"
#include "system/cdecimal.h"
#include "tests/kivapp/contbase/import/importbook.h"

#include <QTest>

namespace {

// Some numbers occur twice on purpose: 1350, 1351 and 1352 are category, income and expenses in a
// cash book or an income-and-expense book, but debit, credit and amount in double entry. Which
// name is right depends on the kind of book being read, and the compiler cannot tell them apart.
enum : int {
    Date = 1010,
    Doc = 1011,
    Description = 1012,
    Cc1 = 1020,
    VatCode = 1111,
    Category = 1350,
    Income = 1351,
    Expenses = 1352,
    Account = 1357,
    Debit = 1350,
    Credit = 1351,
    Amount = 1352,
};

const CartellaAppDes cashBook(130, 100, 100);
const CartellaAppDes cashBookWithVat(130, 110, 100);
const CartellaAppDes doubleEntry(100, 100, 100);
const CartellaAppDes incomeExpense(110, 100, 100);

// One transaction as texts. The last members may be left out of the braces and are then empty, so
// most tests give no VAT code or cost centre. An amount goes into income or expenses, and the
// other one is an empty text.
struct CashRow
{
    QString date;
    QString category;
    QString income;
    QString expenses;
    QString vat;
    QString cc1;
};

// A cash book with categories C1 and C2 (both kept in account 6000 of
// another file) and S (sales), its rows recalculated by its engine and
// saved; empty when it could not be made.
QString saveCashBook(const OutsideTempFolder& folder, const QList<CashRow>& rows,
    const CartellaAppDes& type = cashBook, const QString& name = QStringLiteral("cash.ac2"),
    bool costCentreSignFollowsAmount = false)
{
    ImportBook book(type, false);
    if (!book.valido() || !book.table(101))
        return QString();
    // Emptied first, so that the imported transactions are exactly the ones a test passes in.
    LibroContabile::svuota(book.table(101));
    LibroContabile::svuota(book.table(103));
    // Column 1350 names the account a category is kept in, and the import posts to that account. S
    // has none, so S itself is used as the account.
    book.add(101, { { 1011, "C1" }, { Description, "Office" }, { 1350, "6000" } });
    book.add(101, { { 1011, "C2" }, { Description, "Travel" }, { 1350, "6000" } });
    book.add(101, { { 1011, "S" }, { Description, "Sales" } });
    // A cost centre lives in the same table as the categories and is told apart by the leading
    // dot. Code that walks this table has to skip it, as the balances test does.
    book.add(101, { { 1011, ".P1" }, { Description, "Project" } });
    // Whether tables 100 and 110 exist depends on the kind of book, so they are filled only when
    // present. The VAT code V1 is therefore found only in a book made with cashBookWithVat.
    if (book.table(100))
        book.add(100, { { 1011, "SAVINGS" }, { Description, "Savings account" } });
    if (book.table(110))
        book.add(110, { { 1011, "V1" }, { Description, "Standard" }, { 1016, "8.1" } });
    int i = 0;
    for (const CashRow& r : rows) {
        // Document number and description both count from 1, so an expected line such as "row 2"
        // tells which source row it came from.
        book.add(103,
            { { Date, r.date }, { Doc, QString::number(++i) },
                { Description, QStringLiteral("row %1").arg(i) }, { Category, r.category },
                { Income, r.income }, { Expenses, r.expenses }, { VatCode, r.vat },
                { Cc1, r.cc1 } });
    }
    book.motore->datiBaseConta.segnoCCisSegnoImporto = costCentreSignFollowsAmount;
    // The flag above has to be set before this call and before the save.
    // negativeCostCentreFollowsTheAmount() reads the file back and relies on the setting having
    // travelled with it.
    book.cartella->SysKey_SetSysKeyConValoriVariabili();
    book.motore->RicalcolaTutto();
    const QString path = folder.filePath(name);
    // A failed save also ends in an empty path, so a caller has a single thing to check.
    return book.save(path) ? path : QString();
}

using Choice = std::function<void(CD_RiprendiCassa_Parametri&)>;

// The counter-account is fixed at 1000. A grouping of 0 keeps the rows single, while 1, 3, 6 and
// 12 are the months in a period. An empty startDoc means that no document number is imposed. The
// values are captured by copy because the function runs later, inside the import.
Choice options(int grouping, bool perAccount, const QString& startDoc = QString())
{
    return [=](CD_RiprendiCassa_Parametri& p) {
        p.contoDestinazione = QStringLiteral("1000");
        p.raggruppamento = grouping;
        p.unaRegPerConto = perAccount;
        p.nrDocIniziale = startDoc;
    };
}

// "date debit credit amount description" of each transaction.
QStringList postings(const ImportBook& book)
{
    QStringList out;
    KDTabDati* t = book.table(103);
    for (int r = 0; r < t->GetNrRighe(); ++r)
        out << QStringList { book.cella(t, r, Date), book.cella(t, r, Debit),
            book.cella(t, r, Credit), book.cella(t, r, Amount), book.cella(t, r, Description) }
                   .join(QLatin1Char(' '));
    return out;
}

// Counterpart of postings() for an income-and-expense book. An empty cell still takes its place
// between two spaces, so a row without income shows two spaces in a row, and one without either
// amount shows three.
QStringList incomeExpenseRows(const ImportBook& book)
{
    QStringList out;
    KDTabDati* t = book.table(103);
    for (int r = 0; r < t->GetNrRighe(); ++r)
        out << QStringList { book.cella(t, r, Date), book.cella(t, r, Category),
            book.cella(t, r, Income), book.cella(t, r, Expenses), book.cella(t, r, Account) }
                   .join(QLatin1Char(' '));
    return out;
}

} // namespace

// A cash book taken over row by row or totalled per period into a
// double-entry or an income-and-expense book.
class CD_ImportaMovCassaTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsOneByOneIntoDoubleEntry();
    void monthlyTotalsIntoDoubleEntry();
    void periodsOfTheGrouping_data();
    void periodsOfTheGrouping();
    void oneTransactionPerAccount();
    void categoryThatIsAnAccountOfTheCashBook();
    void totalsThatCancelOut();
    void documentNumberOnEveryRow();
    void vatColumnsDroppedWithoutVat();
    void negativeCostCentreFollowsTheAmount();
    void balancesOfTheCashBookAreKept();
    void multiCurrencyPostsInTheAccountsCurrency();
    void amountTextRounding_data();
    void amountTextRounding();
    void periodNarrowsTheRows();
    void wrongKindAndCancelChangeNothing();
    void optionsKeptApartFromTheTransactionsImport();
};

// Shows the two directions of a posting: an expense debits the category's account and credits
// 1000, while income debits 1000 and credits the category. It then follows what the import leaves
// behind, namely the undo step, the record of the dialog and the stored options.
void CD_ImportaMovCassaTest::rowsOneByOneIntoDoubleEntry()
{
    OutsideTempFolder folder;
    const QString file = saveCashBook(folder,
        { { "20240305", "C1", "", "40.00" }, { "20240306", "S", "100.00", "" },
            { "20240307", "X9", "5.00", "" } });
    QVERIFY(!file.isEmpty());
    ImportBook book(doubleEntry);
    QVERIFY(book.valido());
    ImportPrompt answers;
    answers.accept<CD_RiprendiCassa_Parametri>(options(0, false));
    CD_ImportaMovCassa import(book.motore, file);
    QVERIFY(import.Importa());
    // C1 is kept in 6000 there; an unknown category goes as it is.
    QCOMPARE(postings(book),
        QStringList({ "20240305 6000 1000 40.00 row 1", "20240306 1000 S 100.00 row 2",
            "20240307 1000 X9 5.00 row 3" }));
    // No start number was given, so the numbers of the cash book are carried over.
    QCOMPARE(book.column(103, Doc), QStringList({ "1", "2", "3" }));
    QCOMPARE(book.cartella->GetStoriaUndo().GetStringUndo(),
        QStringLiteral("Import cash/bank transactions"));
    // The dialog got the period of the cash book, the accounts and numbers.
    const auto& asked = answers.prompt->RichiesteOpzioni();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).first, IImportaMovPrompt::Opzioni::Cassa);
    QCOMPARE(asked.at(0).second.voci.value(0).first, QString());
    QVERIFY(!asked.at(0).second.documenti.isEmpty());
    // The order matters here: the undo comes before the options are read, which shows that taking
    // back the rows does not take back the stored options.
    QVERIFY(book.cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(book.table(103)->GetNrRighe(), 0);
    // The options are kept for the file.
    CD_RiprendiCassa_Parametri stored;
    QVERIFY(stored.SysKey_GetValue(book.cartella.get(), QStringLiteral("IMPORTACONTA_MOVCASSA"),
        QStringLiteral("FILENAME_") + file));
    QCOMPARE(stored.contoDestinazione, QStringLiteral("1000"));
}

// Income and expenses of a category are netted within the month: 100 + 50 - 30 = 120 for March, a
// surplus and so a credit of S. April is a period of its own with 10. A total stands for several
// rows, so it has no document number.
void CD_ImportaMovCassaTest::monthlyTotalsIntoDoubleEntry()
{
    OutsideTempFolder folder;
    const QString file = saveCashBook(folder,
        { { "20240303", "S", "100.00", "" }, { "20240315", "S", "50.00", "" },
            { "20240320", "S", "", "30.00" }, { "20240402", "S", "10.00", "" } });
    QVERIFY(!file.isEmpty());
    ImportBook book(doubleEntry);
    QVERIFY(book.valido());
    ImportPrompt answers;
    answers.accept<CD_RiprendiCassa_Parametri>(options(1, false));
    CD_ImportaMovCassa import(book.motore, file);
    QVERIFY(import.Importa());
    QCOMPARE(postings(book),
        QStringList(
            { "20240331 1000 S 120.00 Total imported:", "20240430 1000 S 10.00 Total imported:" }));
    QCOMPARE(book.column(103, Doc), QStringList({ "", "" }));
}

// The date 20240815 is chosen so that the month, the quarter from July to September and the
// half-year end on three different days. Semester and year both end on 31 December.
void CD_ImportaMovCassaTest::periodsOfTheGrouping_data()
{
    QTest::addColumn<int>("grouping");
    QTest::addColumn<QString>("end");
    QTest::newRow("monthly") << 1 << "20240831";
    QTest::newRow("quarterly") << 3 << "20240930";
    QTest::newRow("by semester") << 6 << "20241231";
    QTest::newRow("yearly") << 12 << "20241231";
}

void CD_ImportaMovCassaTest::periodsOfTheGrouping()
{
    QFETCH(int, grouping);
    QFETCH(QString, end);
    OutsideTempFolder folder;
    const QString file = saveCashBook(folder, { { "20240815", "S", "10.00", "" } });
    QVERIFY(!file.isEmpty());
    ImportBook book(doubleEntry);
    ImportPrompt answers;
    answers.accept<CD_RiprendiCassa_Parametri>(options(grouping, false));
    CD_ImportaMovCassa import(book.motore, file);
    QVERIFY(import.Importa());
    // The posting takes the last day of its period, not the 15th on which the transaction took
    // place.
    QCOMPARE(book.column(103, Date), QStringList({ end }));
}

// C1 and C2 share account 6000. Without the option their expenses form one total, 10 + 20 + 5 =
// 35. With it they stay apart as 10 + 5 = 15 and 20, although both still post to 6000, so the
// split follows the category and not the target account.
void CD_ImportaMovCassaTest::oneTransactionPerAccount()
{
    OutsideTempFolder folder;
    const QString file = saveCashBook(folder,
        { { "20240303", "C1", "", "10.00" }, { "20240304", "C2", "", "20.00" },
            { "20240305", "C1", "", "5.00" } });
    QVERIFY(!file.isEmpty());
    for (const bool perAccount : { false, true }) {
        // Each pass gets its own target book and prompt, so the second result holds no rows of the
        // first.
        ImportBook book(doubleEntry);
        ImportPrompt answers;
        answers.accept<CD_RiprendiCassa_Parametri>(options(1, perAccount));
        CD_ImportaMovCassa import(book.motore, file);
        QVERIFY(import.Importa());
        if (perAccount)
            QCOMPARE(postings(book),
                QStringList({ "20240331 6000 1000 15.00 Total imported: C1 Office",
                    "20240331 6000 1000 20.00 Total imported: C2 Travel" }));
        else
            QCOMPARE(postings(book), QStringList({ "20240331 6000 1000 35.00 Total imported:" }));
    }
}

// A row whose category is an account of the cash book's accounts table: its
// row is found there, so its total names it.
void CD_ImportaMovCassaTest::categoryThatIsAnAccountOfTheCashBook()
{
    OutsideTempFolder folder;
    const QString file = saveCashBook(folder, { { "20240303", "SAVINGS", "", "10.00" } });
    QVERIFY(!file.isEmpty());
    ImportBook book(doubleEntry);
    ImportPrompt answers;
    // One transaction per account is switched on because only then does the description of a total
    // name its category.
    answers.accept<CD_RiprendiCassa_Parametri>(options(1, true));
    CD_ImportaMovCassa import(book.motore, file);
    QVERIFY(import.Importa());
    QCOMPARE(postings(book),
        QStringList({ "20240331 SAVINGS 1000 10.00 Total imported: SAVINGS Savings account" }));
}

// S takes in 25 and pays out 25, so its total is zero. Double entry leaves that posting out, while
// an income-and-expense book keeps a row for S with both amounts empty. C1 with 7.00 is there to
// show that the other totals still arrive.
void CD_ImportaMovCassaTest::totalsThatCancelOut()
{
    OutsideTempFolder folder;
    const QString file = saveCashBook(folder,
        { { "20240303", "S", "25.00", "" }, { "20240304", "S", "", "25.00" },
            { "20240305", "C1", "", "7.00" } });
    QVERIFY(!file.isEmpty());
    ImportBook doppia(doubleEntry);
    {
        // The block ends the life of this prompt before the next one is created, so the two never
        // exist together. The second import has its own block for the same reason.
        ImportPrompt answers;
        answers.accept<CD_RiprendiCassa_Parametri>(options(1, false));
        CD_ImportaMovCassa import(doppia.motore, file);
        QVERIFY(import.Importa());
    }
    QCOMPARE(postings(doppia), QStringList({ "20240331 6000 1000 7.00 Total imported:" }));
    ImportBook semplice(incomeExpense);
    QVERIFY(semplice.valido());
    {
        ImportPrompt answers;
        answers.accept<CD_RiprendiCassa_Parametri>(options(1, false));
        CD_ImportaMovCassa import(semplice.motore, file);
        QVERIFY(import.Importa());
    }
    // The first line has an empty income cell and the second has neither income nor expenses,
    // hence the runs of spaces.
    QCOMPARE(incomeExpenseRows(semplice),
        QStringList({ "20240331 6000  7.00 1000", "20240331 S   1000" }));
}

// A start number is written as given on both rows; it does not count up to 6. With grouping 0 it
// replaces the cash book's own numbers 1 and 2, and with grouping 1 it fills a field that totals
// otherwise leave empty. The two rows lie in different months so that grouping also yields two.
void CD_ImportaMovCassaTest::documentNumberOnEveryRow()
{
    OutsideTempFolder folder;
    const QString file = saveCashBook(
        folder, { { "20240303", "S", "25.00", "" }, { "20240404", "C1", "", "25.00" } });
    QVERIFY(!file.isEmpty());
    for (const int grouping : { 0, 1 }) {
        ImportBook book(doubleEntry);
        ImportPrompt answers;
        answers.accept<CD_RiprendiCassa_Parametri>(options(grouping, false, QStringLiteral("5")));
        CD_ImportaMovCassa import(book.motore, file);
        QVERIFY(import.Importa());
        QCOMPARE(book.column(103, Doc), QStringList({ "5", "5" }));
    }
}

// Two rows of the same category and month differ only in their VAT code. A target without VAT
// drops the code, so they merge into 100 + 50 = 150; one with VAT has to keep them apart, since a
// single total could not carry both cases.
void CD_ImportaMovCassaTest::vatColumnsDroppedWithoutVat()
{
    OutsideTempFolder folder;
    const QString file = saveCashBook(folder,
        { { "20240303", "S", "100.00", "", "V1" }, { "20240304", "S", "50.00", "" } },
        cashBookWithVat);
    QVERIFY(!file.isEmpty());
    // Without VAT the two rows are one total; with VAT they stay apart.
    ImportBook plain(doubleEntry);
    {
        ImportPrompt answers;
        answers.accept<CD_RiprendiCassa_Parametri>(options(1, false));
        CD_ImportaMovCassa import(plain.motore, file);
        QVERIFY(import.Importa());
    }
    QCOMPARE(plain.column(103, Amount), QStringList({ "150.00" }));
    // The dump writes cells as number=value, so this finds a VAT code left in any row, not just in
    // the column read above.
    QVERIFY(!plain.dump(103).join(QLatin1Char(' ')).contains(QLatin1String("1111=")));
    ImportBook withVat(CartellaAppDes(100, 110, 100));
    {
        ImportPrompt answers;
        answers.accept<CD_RiprendiCassa_Parametri>(options(1, false));
        CD_ImportaMovCassa import(withVat.motore, file);
        QVERIFY(import.Importa());
    }
    QCOMPARE(withVat.table(103)->GetNrRighe(), 2);
    QCOMPARE(withVat.column(103, VatCode).count(QStringLiteral("V1")), 1);
}

// An expense and an income share the cost centre .P1. When the sign follows the amount, the
// expense turns into -P1 and the income stays P1; otherwise both are P1. The amounts are positive
// in either case, so the sign is carried by the cost centre alone.
void CD_ImportaMovCassaTest::negativeCostCentreFollowsTheAmount()
{
    OutsideTempFolder folder;
    // Whether the sign follows the amount is the cash book's own setting;
    // double entry writes a centre without its prefix.
    for (const bool follows : { false, true }) {
        // The flag goes into the file name as 0 or 1, so the second pass does not write over the
        // first file.
        const QString file = saveCashBook(folder,
            { { "20240303", "C1", "", "12.00", "", ".P1" },
                { "20240304", "S", "3.00", "", "", ".P1" } },
            cashBook, QStringLiteral("cc%1.ac2").arg(follows), follows);
        QVERIFY(!file.isEmpty());
        ImportBook book(doubleEntry);
        ImportPrompt answers;
        answers.accept<CD_RiprendiCassa_Parametri>(options(0, false));
        CD_ImportaMovCassa import(book.motore, file);
        QVERIFY(import.Importa());
        QCOMPARE(book.column(103, Amount), QStringList({ "12.00", "3.00" }));
        QCOMPARE(book.column(103, Cc1),
            follows ? QStringList({ "-P1", "P1" }) : QStringList({ "P1", "P1" }));
    }
}

// Checks the import by its effect on balances. The cash movement is 120 - 15.50 - 40 + 60 - 4.50 -
// 10 = 110, S nets to 120 + 60 - 10 = 170, and C1 and C2 together spend 20 + 40 = 60. In the
// target 1000 has to show 110, S -170 and 6000 60, whether the rows come singly or as monthly
// totals.
void CD_ImportaMovCassaTest::balancesOfTheCashBookAreKept()
{
    OutsideTempFolder folder;
    const QList<CashRow> rows { { "20240105", "S", "120.00", "" },
        { "20240110", "C1", "", "15.50" }, { "20240203", "C2", "", "40.00" },
        { "20240218", "S", "60.00", "" }, { "20240219", "C1", "", "4.50" },
        { "20240301", "S", "", "10.00" } };
    const QString file = saveCashBook(folder, rows);
    QVERIFY(!file.isEmpty());
    // The cash book's own balances, from its engine.
    QMap<QString, CDecimal> categories;
    CDecimal cash;
    {
        // This book only lends its file manager; the cash book is opened through it and read with
        // the engine that belongs to the opened file.
        ImportBook reader(doubleEntry);
        KivCartella* opened = reader.manager.LeggiDaFile(file, QString(), false);
        QVERIFY(opened);
        auto* engine = dynamic_cast<ContBase*>(opened->GetKivAction());
        QVERIFY(engine);
        engine->RicalcolaTutto();
        KDTabDati* cats = opened->GetTabDati(101);
        for (int r = 0; r < cats->GetNrRighe(); ++r) {
            QString id;
            QString balance;
            cats->CampoDatiGet(r, 1011, id);
            cats->CampoDatiGet(r, 1025, balance);
            // Rows without an id and cost centres with their leading dot are left out, so the map
            // holds categories only.
            if (!id.isEmpty() && !id.startsWith(QLatin1Char('.')))
                categories.insert(id, CDecimal(balance));
        }
        for (const CashRow& r : rows)
            cash = cash + CDecimal(r.income) - CDecimal(r.expenses);
        // The opened book has to be given back to the manager that read it, and only after the
        // last use of cats and engine.
        reader.manager.RilasciaKivCartella(opened, false);
    }
    // value() gives a default number for a missing key, so without this check two empty maps could
    // agree and the comparisons below would prove nothing.
    QVERIFY(!categories.value("S").IsZero());
    for (const int grouping : { 0, 1 }) {
        ImportBook book(doubleEntry);
        // The balances are read from rows of the accounts table, so the three accounts the
        // postings use must exist there before the import.
        for (const char* id : { "1000", "S", "6000" })
            book.add(100, { { 1011, id }, { Description, id } });
        // Recalculated before the dump so that it shows settled values. The dump after the undo is
        // recalculated too, and only then can the two be compared.
        book.motore->RicalcolaTutto();
        const QStringList before = book.dump(100);
        ImportPrompt answers;
        answers.accept<CD_RiprendiCassa_Parametri>(options(grouping, false));
        CD_ImportaMovCassa import(book.motore, file);
        QVERIFY(import.Importa());
        book.motore->RicalcolaTutto();
        QMap<QString, CDecimal> balance;
        for (int r = 0; r < book.table(100)->GetNrRighe(); ++r)
            balance.insert(book.cella(book.table(100), r, 1011),
                CDecimal(book.cella(book.table(100), r, 1025)));
        const QString at = QStringLiteral("grouping %1").arg(grouping);
        QVERIFY2(balance.value("1000") == cash, qPrintable(at));
        // A category's income is a credit of its account in double entry;
        // C1 and C2 are kept in 6000.
        QVERIFY2(balance.value("S") == categories.value("S").GetInvertSign(), qPrintable(at));
        QVERIFY2(balance.value("6000")
                == (categories.value("C1") + categories.value("C2")).GetInvertSign(),
            qPrintable(at));
        // Undone within the loop to show that both kinds of import can be taken back completely,
        // accounts included.
        QVERIFY(book.cartella->GetStoriaUndo().UndoOperazione());
        book.motore->RicalcolaTutto();
        QCOMPARE(book.dump(100), before);
        QCOMPARE(book.table(103)->GetNrRighe(), 0);
    }
}

// Account 1000 is kept in EUR, so both transactions have to state EUR as their currency, whichever
// side 1000 is on: credit for the expense, debit for the income.
void CD_ImportaMovCassaTest::multiCurrencyPostsInTheAccountsCurrency()
{
    OutsideTempFolder folder;
    const QString file = saveCashBook(
        folder, { { "20240303", "C1", "", "40.00" }, { "20240304", "S", "12.30", "" } });
    QVERIFY(!file.isEmpty());
    ImportBook book(CartellaAppDes(100, 120, 100));
    QVERIFY(book.valido());
    // Only account 1000 is added, with its currency in column 1050. The other sides, 6000 and S,
    // have no row here and are posted all the same.
    book.add(100, { { 1011, "1000" }, { Description, "Bank" }, { 1050, "EUR" } });
    ImportPrompt answers;
    answers.accept<CD_RiprendiCassa_Parametri>(options(0, false));
    CD_ImportaMovCassa import(book.motore, file);
    QVERIFY(import.Importa());
    QCOMPARE(book.column(103, Debit), QStringList({ "6000", "1000" }));
    QCOMPARE(book.column(103, Credit), QStringList({ "1000", "S" }));
    QCOMPARE(book.column(103, 1370), QStringList({ "EUR", "EUR" }));
    QCOMPARE(book.column(103, 1371).value(0), QStringLiteral("40.00"));
}

void CD_ImportaMovCassaTest::amountTextRounding_data()
{
    QTest::addColumn<bool>("multiCurrency");
    QTest::addColumn<int>("ncd");
    QTest::addColumn<QString>("text");
    // Amounts in 2 decimals, currency amounts in 3.
    QTest::newRow("one currency: the rounding of currency amounts") << false << 1352 << "10.123";
    QTest::newRow("several currencies: the document's amount rounding") << true << 1371 << "10.12";
}

void CD_ImportaMovCassaTest::amountTextRounding()
{
    QFETCH(bool, multiCurrency);
    QFETCH(int, ncd);
    QFETCH(QString, text);
    ImportBook cash(cashBook);
    QVERIFY(cash.valido());
    ImportBook book(multiCurrency ? CartellaAppDes(100, 120, 100) : doubleEntry);
    QVERIFY(book.valido());
    // The expectation depends on which kind of book this is, so the engine's own flag is checked
    // before going on.
    QCOMPARE(book.motore->datiBaseConta.ConMultidivisa, multiCurrency);
    // Three decimals here against two for amounts, confirmed by 1.2345 becoming 1.23 in the next
    // check. If both roundings were alike, the two data rows could not be told apart.
    book.motore->datiBaseConta.ArrotondaDivisa = CArrotonda(3, CArrotonda::ARROT_HALF_UP);
    QCOMPARE(
        book.motore->ArrotondaImporto(CDecimal(QStringLiteral("1.2345"))), QStringLiteral("1.23"));
    // No path is given because nothing is read; source takes its place, and the cash book behind
    // it has to stay alive until the conversion is done.
    CD_ImportaMovCassa import(book.motore, QString());
    import.source = cash.motore;
    import.params.contoDestinazione = QStringLiteral("1000");
    RigaList prepared;
    TipoRiga row;
    row.CampoDatiSet(Date, QStringLiteral("20240105"));
    row.CampoDatiSet(Category, QStringLiteral("S"));
    row.CampoDatiSet(Income, QStringLiteral("10.1234"));
    prepared.AddRiga(row, true);
    import.ConvertiRighe_InDoppia(prepared);
    QCOMPARE(import.rows.count(), 1);
    QCOMPARE(import.rows.at(0)->CampoDatiGetString(ncd), text);
}

// Three transactions in three months, of which the range from 1 to 29 February lets only the
// middle one through.
void CD_ImportaMovCassaTest::periodNarrowsTheRows()
{
    OutsideTempFolder folder;
    const QString file = saveCashBook(folder,
        { { "20240105", "S", "1.00", "" }, { "20240205", "S", "2.00", "" },
            { "20240305", "S", "3.00", "" } });
    QVERIFY(!file.isEmpty());
    ImportBook book(doubleEntry);
    ImportPrompt answers;
    // The proposed limits are the first and last dates of the cash book. They are compared before
    // the range is set; a failed QCOMPARE leaves only this function, so the options after it would
    // not be filled in.
    answers.accept<CD_RiprendiCassa_Parametri>([](CD_RiprendiCassa_Parametri& p) {
        QCOMPARE(p.dataMinimaCassa, QStringLiteral("20240105"));
        QCOMPARE(p.dataMassimaCassa, QStringLiteral("20240305"));
        p.contoDestinazione = QStringLiteral("1000");
        p.raggruppamento = 0;
        p.dataInizio = QStringLiteral("20240201");
        p.dataFine = QStringLiteral("20240229");
    });
    CD_ImportaMovCassa import(book.motore, file);
    QVERIFY(import.Importa());
    QCOMPARE(book.column(103, Amount), QStringList({ "2.00" }));
}

// Two ways for an import to end without effect: a source of the wrong kind, refused before the
// dialog, and a dialog that is cancelled. In both cases the target has to stay without rows and
// without an undo step.
void CD_ImportaMovCassaTest::wrongKindAndCancelChangeNothing()
{
    OutsideTempFolder folder;
    ImportBook other(incomeExpense);
    QVERIFY(other.valido());
    const QString wrong = folder.filePath(QStringLiteral("other.ac2"));
    QVERIFY(other.save(wrong));
    const QString file = saveCashBook(folder, { { "20240303", "S", "25.00", "" } });
    QVERIFY(!file.isEmpty());
    ImportBook book(doubleEntry);
    ImportPrompt answers;
    {
        CD_ImportaMovCassa import(book.motore, wrong);
        QVERIFY(!import.Importa());
    }
    QVERIFY2(book.messageTexts().contains(QStringLiteral("This file is not a cash book=") + wrong),
        qPrintable(book.messageTexts().join(QLatin1Char('\n'))));
    QCOMPARE(answers.asked(), 0);
    // Queued only now, because the first import must not ask at all; the count of 1 further down
    // belongs to the second one.
    answers.cancel();
    {
        CD_ImportaMovCassa import(book.motore, file);
        QVERIFY(!import.Importa());
    }
    QCOMPARE(answers.asked(), 1);
    QCOMPARE(book.table(103)->GetNrRighe(), 0);
    QCOMPARE(book.undoCount(), 0);
    // Checked after both imports have gone out of scope: neither the refused file nor the
    // cancelled one may stay open in the manager.
    QCOMPARE(book.manager.GetKivCartellaCount(), 0);
    CD_RiprendiCassa_Parametri stored;
    // Options are kept only once they have been accepted, so a cancelled dialog leaves no entry
    // for the file.
    QVERIFY(!stored.SysKey_GetValue(book.cartella.get(), QStringLiteral("IMPORTACONTA_MOVCASSA"),
        QStringLiteral("FILENAME_") + file));
}

// The transactions import of the same file keeps its options under the key
// both imports once shared: neither reads nor overwrites the other's, and a
// book saved before gives the cash import the options it kept there.
void CD_ImportaMovCassaTest::optionsKeptApartFromTheTransactionsImport()
{
    OutsideTempFolder folder;
    const QString file = saveCashBook(folder, { { "20240305", "S", "10.00", "" } });
    QVERIFY(!file.isEmpty());
    const QString key = QStringLiteral("FILENAME_") + file;
    const QString shared = QStringLiteral("IMPORTACONTA_MOV");
    // The first pass puts cash options under the shared key, the second puts options of the
    // transactions import there. The import has to tell them apart: it offers 1020 and 3 in the
    // first pass, and an empty account with the default grouping 1 in the second.
    for (const bool savedBefore : { true, false }) {
        ImportBook book(doubleEntry);
        QVERIFY(book.valido());
        ImportaMov_Parametri transactions;
        if (savedBefore) {
            CD_RiprendiCassa_Parametri older;
            older.contoDestinazione = QStringLiteral("1020");
            older.raggruppamento = 3;
            QVERIFY(older.SysKey_SetValue(book.cartella.get(), shared, key));
        } else {
            transactions.destAccount = QStringLiteral("1090");
            transactions.excludeCopies = true;
            QVERIFY(transactions.SysKey_SetValue(book.cartella.get(), shared, key));
        }
        ImportPrompt answers;
        QString offered;
        // An impossible value, so that a callback that never ran is noticed. The text alone would
        // not show it, since an empty account is the right answer in the second pass.
        int offeredGrouping = -1;
        answers.accept<CD_RiprendiCassa_Parametri>([&](CD_RiprendiCassa_Parametri& p) {
            offered = p.contoDestinazione;
            offeredGrouping = p.raggruppamento;
            // Overwrites what was offered with account 1000 and grouping 0, values that differ
            // from the stored ones, so the check below shows that the accepted options were saved.
            options(0, false)(p);
        });
        CD_ImportaMovCassa import(book.motore, file);
        QVERIFY(import.Importa());
        QCOMPARE(offered, savedBefore ? QStringLiteral("1020") : QString());
        QCOMPARE(offeredGrouping, savedBefore ? 3 : 1);
        CD_RiprendiCassa_Parametri stored;
        QVERIFY(stored.SysKey_GetValue(
            book.cartella.get(), QStringLiteral("IMPORTACONTA_MOVCASSA"), key));
        QCOMPARE(stored.contoDestinazione, QStringLiteral("1000"));
        QCOMPARE(stored.raggruppamento, 0);
        // The rest concerns the options of the transactions import, which only the second pass has
        // stored. They have to come back unchanged after the cash import has saved its own.
        if (savedBefore)
            continue;
        ImportaMov_Parametri kept;
        QVERIFY(kept.SysKey_GetValue(book.cartella.get(), shared, key));
        QCOMPARE(kept.destAccount, QStringLiteral("1090"));
        QVERIFY(kept.excludeCopies);
    }
}

// The generated .moc code is included after the class because it needs the full definition, which
// exists only in this source file.
KIVARA_REGISTER_TEST(CD_ImportaMovCassaTest)
#include "tst_cd_importamovcassa.moc"
