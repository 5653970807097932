/*
 * Checks that movements of one accounting book are taken into another: income and expense rows
 * into a double-entry or a like book, double-entry rows into a double-entry book, and sources of
 * the wrong kind refused. A test fills a source, hands it to the importer in memory or as a saved
 * file, then compares the target's table 103 or its balances. The answer to the parameter dialog
 * has to be set on an ImportPrompt before the import call, because the import asks for it on the
 * way.
 */
#include "devtools/testregistry.h"
#include "kivapp/contbase/import/cd_importamovimenti.h"
#include "system/cdecimal.h"
#include "tests/kivapp/contbase/import/importbook.h"
#include "devtools/outsidetempfolder.h"

#include <QTest>

namespace {

// The numbers 1350 to 1352 carry two names each, because the same column numbers hold different
// things in the two kinds of book: 1351 is the credit account in double entry and the income in an
// income-and-expense book. Pick the name by the kind of book the table belongs to.
enum : int {
    Date = 1010,
    Doc = 1011,
    Description = 1012,
    Cc1 = 1020,
    Debit = 1350,
    Credit = 1351,
    Amount = 1352,
    Category = 1350,
    Income = 1351,
    Expenses = 1352,
    Account = 1357,
    Balance = 1025,
};

const CartellaAppDes doubleEntry(100, 100, 100);
const CartellaAppDes incomeExpense(110, 100, 100);
const CartellaAppDes cashBook(130, 100, 100);

// An income-and-expense book with a bank, two categories and a project,
// its rows recalculated by its engine.
struct IncomeExpenseBook : ImportBook
{
    // Without an engine the constructor returns with the book still empty, so a test checks
    // valido() before it relies on these rows.
    IncomeExpenseBook()
        : ImportBook(incomeExpense)
    {
        if (!motore)
            return;
        add(100, { { 1011, "BANK" }, { Description, "Bank" } });
        add(100, { { 1011, "CASH" }, { Description, "Cash" } });
        add(100, { { 1011, ".P1" }, { Description, "Project" } });
        add(101, { { 1011, "SALES" }, { Description, "Sales" } });
        add(101, { { 1011, "RENT" }, { Description, "Rent" } });
        // The three rows leave 250.00 - 80.00 = 170.00 on BANK, 30.50 on CASH and 280.50 of income
        // on SALES. The second row has its project with a minus, "-P1", to show that the sign
        // survives the import.
        add(103,
            { { Date, "20240110" }, { Description, "Invoice" }, { Income, "250.00" },
                { Account, "BANK" }, { Category, "SALES" } });
        add(103,
            { { Date, "20240215" }, { Description, "Rent" }, { Expenses, "80.00" },
                { Account, "BANK" }, { Category, "RENT" }, { Cc1, "-P1" } });
        add(103,
            { { Date, "20240320" }, { Description, "Cash sale" }, { Income, "30.50" },
                { Account, "CASH" }, { Category, "SALES" }, { Cc1, "P1" } });
        motore->RicalcolaTutto();
    }
};

// One text per row, its five columns joined by a blank. An empty column keeps its separator, so a
// row without project ends in a blank: "20240110 BANK SALES 250.00 ".
QStringList postings(const ImportBook& book)
{
    QStringList out;
    KDTabDati* t = book.table(103);
    for (int r = 0; r < t->GetNrRighe(); ++r)
        out << QStringList { book.cella(t, r, Date), book.cella(t, r, Debit),
            book.cella(t, r, Credit), book.cella(t, r, Amount), book.cella(t, r, Cc1) }
                   .join(QLatin1Char(' '));
    return out;
}

// Every account's balance by id.
QMap<QString, CDecimal> balances(const ImportBook& book, int table)
{
    QMap<QString, CDecimal> out;
    KDTabDati* t = book.table(table);
    // A book without the table gives an empty map, and rows without an id, such as titles or blank
    // rows, are passed over. Should an id occur twice, the later row replaces the earlier.
    for (int r = 0; t && r < t->GetNrRighe(); ++r) {
        const QString id = book.cella(t, r, 1011);
        if (!id.isEmpty())
            out.insert(id, CDecimal(book.cella(t, r, Balance)));
    }
    return out;
}

} // namespace

// The transactions of another double-entry or income-and-expense file
// taken into this book, income and expense rows turned into postings.
class CD_ImportaMovimentiAltriFileTest : public QObject
{
    Q_OBJECT

private slots:
    void incomeAndExpenseBecomeDebitAndCredit();
    void balancesOfTheSourceAreKept();
    void incomeExpenseIntoIncomeExpense();
    void doubleEntryIntoDoubleEntryWithNarrowedPeriod();
    void sourcesOfTheWrongKindAreRefused();
};

// Income debits the account and credits the category, an expense the reverse: 250.00 from SALES
// becomes BANK against SALES, 80.00 for RENT becomes RENT against BANK. Date, description, amount
// and project go along unchanged.
void CD_ImportaMovimentiAltriFileTest::incomeAndExpenseBecomeDebitAndCredit()
{
    IncomeExpenseBook source;
    QVERIFY(source.valido());
    ImportBook book(doubleEntry);
    QVERIFY(book.valido());
    ImportPrompt answers;
    answers.accept<ImportaMov_Parametri>();
    // A source document the caller holds serves as well as a file.
    CD_ImportaMovimenti import(book.motore, QString(), false);
    QVERIFY(import.Doppia_ImportaSempliceAC2(true, source.cartella.get()));
    QCOMPARE(postings(book),
        QStringList({ "20240110 BANK SALES 250.00 ", "20240215 RENT BANK 80.00 -P1",
            "20240320 CASH SALES 30.50 P1" }));
    QCOMPARE(book.column(103, Description), QStringList({ "Invoice", "Rent", "Cash sale" }));
    QCOMPARE(answers.prompt->Richieste().size(), 1);
    QVERIFY(!answers.prompt->Richieste().at(0).showDestination);
    // A single undo has to take back all three rows, so the import must record them as one
    // operation.
    QVERIFY(book.cartella->GetStoriaUndo().UndoOperazione());
    QCOMPARE(book.table(103)->GetNrRighe(), 0);
}

void CD_ImportaMovimentiAltriFileTest::balancesOfTheSourceAreKept()
{
    OutsideTempFolder folder;
    IncomeExpenseBook source;
    QVERIFY(source.valido());
    const QString file = folder.filePath(QStringLiteral("ie.ac2"));
    QVERIFY(source.save(file));
    ImportBook book(doubleEntry);
    QVERIFY(book.valido());
    for (const char* id : { "BANK", "CASH", "SALES", "RENT", ".P1" })
        book.add(100, { { 1011, id }, { Description, id } });
    book.motore->RicalcolaTutto();
    // Taken after a recalculation, so that the dump after the undo, itself recalculated, can be
    // compared with it cell by cell.
    const QStringList before = book.dump(100);
    ImportPrompt answers;
    answers.accept<ImportaMov_Parametri>();
    CD_ImportaMovimenti import(book.motore, file, false);
    QVERIFY(import.Doppia_ImportaSempliceAC2(true, nullptr));
    book.motore->RicalcolaTutto();
    const QMap<QString, CDecimal> accounts = balances(source, 100);
    const QMap<QString, CDecimal> categories = balances(source, 101);
    const QMap<QString, CDecimal> imported = balances(book, 100);
    // Guards the loops below: were the source never calculated, its zero balances would match
    // those of a book that received nothing.
    QVERIFY(!accounts.value("BANK").IsZero());
    for (auto it = accounts.cbegin(); it != accounts.cend(); ++it)
        QVERIFY2(imported.value(it.key()) == it.value(), qPrintable(it.key()));
    // A category's income is a credit in double entry.
    for (auto it = categories.cbegin(); it != categories.cend(); ++it)
        QVERIFY2(imported.value(it.key()) == it.value().GetInvertSign(), qPrintable(it.key()));
    QVERIFY(book.cartella->GetStoriaUndo().UndoOperazione());
    book.motore->RicalcolaTutto();
    QCOMPARE(book.dump(100), before);
    // The file opened as source must not stay behind in the manager once the import is done.
    QCOMPARE(book.manager.GetKivCartellaCount(), 0);
}

void CD_ImportaMovimentiAltriFileTest::incomeExpenseIntoIncomeExpense()
{
    OutsideTempFolder folder;
    IncomeExpenseBook source;
    QVERIFY(source.valido());
    const QString file = folder.filePath(QStringLiteral("ie.ac2"));
    QVERIFY(source.save(file));
    IncomeExpenseBook book;
    // The target already holds the same three rows as the source, so the checks below skip them
    // with mid(before) and look at the appended ones.
    const int before = book.table(103)->GetNrRighe();
    ImportPrompt answers;
    answers.accept<ImportaMov_Parametri>();
    CD_ImportaMovimenti import(book.motore, file, false);
    QVERIFY(import.Semplice_ImportaSempliceAC2(true, nullptr));
    QCOMPARE(book.table(103)->GetNrRighe(), before + 3);
    QCOMPARE(book.column(103, Income).mid(before), QStringList({ "250.00", "", "30.50" }));
    QCOMPARE(book.column(103, Category).mid(before), QStringList({ "SALES", "RENT", "SALES" }));
}

void CD_ImportaMovimentiAltriFileTest::doubleEntryIntoDoubleEntryWithNarrowedPeriod()
{
    OutsideTempFolder folder;
    ImportBook source(doubleEntry);
    QVERIFY(source.valido());
    source.add(
        103, { { Date, "20240110" }, { Debit, "1000" }, { Credit, "3000" }, { Amount, "1.00" } });
    source.add(
        103, { { Date, "20240210" }, { Debit, "1000" }, { Credit, "3000" }, { Amount, "2.00" } });
    source.add(
        103, { { Date, "20240310" }, { Debit, "1000" }, { Credit, "3000" }, { Amount, "3.00" } });
    const QString file = folder.filePath(QStringLiteral("de.ac2"));
    QVERIFY(source.save(file));
    ImportBook book(doubleEntry);
    ImportPrompt answers;
    // The callback runs when the import asks, after the source has been read: it can check what is
    // offered and then change it. February alone remains, so of 1.00, 2.00 and 3.00 just the 2.00
    // arrives.
    answers.accept<ImportaMov_Parametri>([](ImportaMov_Parametri& p) {
        // The dialog offers the source's range of dates.
        QCOMPARE(p.startDate, QStringLiteral("20240110"));
        QCOMPARE(p.endDate, QStringLiteral("20240310"));
        QCOMPARE(p.rowsRead, 3);
        p.startDate = QStringLiteral("20240201");
        p.endDate = QStringLiteral("20240229");
    });
    CD_ImportaMovimenti import(book.motore, file, false);
    QVERIFY(import.Doppia_ImportaDoppiaAC2(true, nullptr));
    QCOMPARE(postings(book), QStringList({ "20240210 1000 3000 2.00 " }));
    // A source without VAT amount types gives none of its own.
    QVERIFY(!import.takeVatAmountType);
    QVERIFY(!import.takeNonDeductible);
    // A cancelled dialog makes the import return false and adds nothing: the one row is that of
    // the import before.
    answers.cancel();
    CD_ImportaMovimenti cancelled(book.motore, file, false);
    QVERIFY(!cancelled.Doppia_ImportaDoppiaAC2(true, nullptr));
    QCOMPARE(book.table(103)->GetNrRighe(), 1);
}

void CD_ImportaMovimentiAltriFileTest::sourcesOfTheWrongKindAreRefused()
{
    OutsideTempFolder folder;
    IncomeExpenseBook incomeExpenseSource;
    QVERIFY(incomeExpenseSource.valido());
    const QString ie = folder.filePath(QStringLiteral("ie.ac2"));
    QVERIFY(incomeExpenseSource.save(ie));
    ImportBook cash(cashBook);
    QVERIFY(cash.valido());
    const QString cb = folder.filePath(QStringLiteral("cash.ac2"));
    QVERIFY(cash.save(cb));
    ImportBook de(doubleEntry);
    const QString dd = folder.filePath(QStringLiteral("de.ac2"));
    QVERIFY(de.save(dd));

    ImportBook book(doubleEntry);
    ImportPrompt answers;
    // The import number picks the call: 0 double entry into double entry, 1 income and expense
    // into double entry, 2 income and expense into its own kind.
    const struct
    {
        QString file;
        int import;
        const char* message;
    } cases[] = {
        { ie, 0, "This file is not a double-entry accounting=" },
        { cb, 1, "This file is not an income & expense accounting=" },
        { dd, 1, "This file is not an income & expense accounting=" },
        { cb, 2, "This file is not an income & expense accounting=" },
    };
    for (const auto& c : cases) {
        // Two cases expect the same text for the same cash book, so a message left from the
        // earlier one would let the later pass.
        book.messaggi.ClearList();
        CD_ImportaMovimenti import(book.motore, c.file, false);
        const bool done = c.import == 0 ? import.Doppia_ImportaDoppiaAC2(true, nullptr)
            : c.import == 1             ? import.Doppia_ImportaSempliceAC2(true, nullptr)
                                        : import.Semplice_ImportaSempliceAC2(true, nullptr);
        QVERIFY(!done);
        QVERIFY2(book.messageTexts().contains(QLatin1String(c.message) + c.file),
            qPrintable(book.messageTexts().join(QLatin1Char('\n'))));
    }
    // The kind is checked before anything is asked: no dialog came up in any of the four cases.
    QCOMPARE(answers.asked(), 0);
    QCOMPARE(book.table(103)->GetNrRighe(), 0);
    QCOMPARE(book.manager.GetKivCartellaCount(), 0);
}

KIVARA_REGISTER_TEST(CD_ImportaMovimentiAltriFileTest)
#include "tst_cd_importamovimenti_altrifile.moc"
