/*
 * Drives the import of transactions, from reading a text or bank statement to the rows that end up
 * in table 103. A file passes through a list of lines whose fields are numbered from 1, then
 * becomes rows in import.rows, is offered to the options dialog and is appended by
 * AggiungiRighe_TabMov; tests enter this chain at different points, many of them by filling
 * import.rows directly. The options live in import.params, which tests set by hand or through a
 * scripted dialog. That dialog and the managers are global, so they are installed by scope objects
 * and taken away again when a test ends.
 */
#include "base/prompt/scriptedimportamovprompt.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/tipomessaggio.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "base/undo/storiaundo.h"
#include "base/values/listacontcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/import/cd_importamovimenti.h"
#include "system/csystem.h"
#include "system/systemmsg.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/support/regionalsetup.h"
#include "tests/support/scopedmanagers.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/fsuid.h>
#include <unistd.h>

// Needed for LibroContabile::Riga to be a test data column. The macro specialises a template of Qt
// and therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(LibroContabile::Riga)

namespace {

// The numbers from 1350 to 1352 have two sets of names, because their meaning depends on the kind
// of book: 1352 is the amount in double entry and the expenses in an income and expense book. Use
// the set that fits the book under test; the compiler will not notice a mix-up.
enum : int {
    Date = 1010,
    Doc = 1011,
    Description = 1012,
    DocInvoice = 1031,
    ExternalReference = 1032,
    Debit = 1350,
    Credit = 1351,
    Amount = 1352,
    // Income and expense.
    Category = 1350,
    Income = 1351,
    Expenses = 1352,
};

// Options for an income and expense book. The language is fixed to the C locale, so the texts
// compared do not depend on the machine's settings.
OpzioniCreaCartella incomeExpense()
{
    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(110, 100, 100);
    o.lingua = QLocale::c();
    return o;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as a failure, and nothing is written when the file cannot be opened.
    // The file is closed when the function returns, so the import that follows finds all bytes on
    // disk.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

KDTabDati* transactions(LibroContabile& book)
{
    return book.cartella->GetTabDati(103);
}

// One column from top to bottom, with the rows a book already had. Tests that compare whole
// columns therefore empty the table first or cut off the known rows with mid().
QStringList column(LibroContabile& book, int ncd)
{
    KDTabDati* table = transactions(book);
    QStringList out;
    for (int r = 0; r < table->GetNrRighe(); ++r)
        out << book.cella(table, r, ncd);
    return out;
}

// The other import test has a helper of the same name; both stay apart because each is in an
// unnamed namespace.
void addRow(RigaList& rows, const LibroContabile::Riga& fields)
{
    TipoRiga row;
    for (const auto& f : fields)
        row.CampoDatiSet(f.first, f.second);
    rows.AddRiga(row, true);
}

// Joins text and value with "=", so one comparison covers both what is reported and what it is
// about, for example the path of a file.
QStringList texts(const MsgMgr& messages)
{
    QStringList out;
    for (const TipoMessaggio& m : messages.GetListaMessaggi())
        out << m.testo + QLatin1Char('=') + m.valore;
    return out;
}

// File permissions checked as an unprivileged user while it lives, so that
// a run as root finds closed files closed. Linux: the file-system user of
// the thread only.
struct UnprivilegedFiles
{
    // setfsuid returns the user it replaces, which is how the value to restore is obtained. Run as
    // root, the thread goes to user 65534 and loses root's right to pass over file permissions;
    // run as anyone else, the call sets the user it already has and changes nothing.
    UnprivilegedFiles()
        : previous(int(setfsuid(geteuid() == 0 ? 65534 : geteuid())))
    {
    }
    // Restoring in the destructor also covers a QVERIFY that fails inside the block, since that
    // returns from the test function at once. Later tests would otherwise run as the other user.
    ~UnprivilegedFiles() { setfsuid(uid_t(previous)); }
    int previous;
};

// Installs a scripted "Import to accounting" for one test.
struct PromptScope
{
    PromptScope()
    {
        // The plain pointer has to be taken before the move, because owned is empty afterwards.
        // The prompt then belongs to the global slot, and this pointer may be used just as long as
        // the scope lives.
        auto owned = std::make_unique<ScriptedImportaMovPrompt>();
        prompt = owned.get();
        IImportaMovPrompt::Set(std::move(owned));
    }
    // Leaves no prompt behind; a test that runs later would otherwise use up answers scripted for
    // this one.
    ~PromptScope() { IImportaMovPrompt::Set(nullptr); }
    ScriptedImportaMovPrompt* prompt;
};

} // namespace

// QTest runs the private slots in the order declared here, with a slot ending in _data supplying
// the rows for the one named like it. No test builds on another: books, folders, prompts and
// managers are locals of each function.
class CD_ImportaMovimentiTest : public QObject
{
    Q_OBJECT

private slots:
    void readsTextOfEveryEncoding();
    void missingFileIsReported();
    void convertsRowsBetweenColumnSets();
    void lastReferenceDeletesTheDocument();
    void duplicatesOfExistingTransactionsAreDropped();
    void documentNumbersContinueFromTheStart();
    void rowsOfOneInvoiceAreMerged();
    void groupedInvoicesPostTheirRoundingDifference();
    void incomeExpenseInvoicePostsItsRoundingDifferenceToTheCategory();
    void periodKeepsRowsFromTheStart();
    void dateFormatGuess_data();
    void dateFormatGuess();
    void datesConvertAndBadOnesEmpty();
    void cancelledDialogImportsNothing();
    void textWithColumnNamesAppendsOneUndoableStep();
    void latinTextKeepsItsLettersAndBlankLinesAreEmptyRows();
    void olderColumnNamesOnlyInDoubleEntry();
    void statementPositionsGoToWorkingFields();
    void statementBalanceCheckOnlySetsTheStatus_data();
    void statementBalanceCheckOnlySetsTheStatus();
    void blankLinesOfAnIncomeExpenseTextBookNothing_data();
    void blankLinesOfAnIncomeExpenseTextBookNothing();
    void statementInAnotherCurrencyThanTheAccountWarns_data();
    void statementInAnotherCurrencyThanTheAccountWarns();
    void statementRowsBecomeDoubleEntryPostings_data();
    void statementRowsBecomeDoubleEntryPostings();
    void incomeExpenseTextWithoutHeaderReadsStandardPositions();
};

void CD_ImportaMovimentiTest::readsTextOfEveryEncoding()
{
    LibroContabile book;
    QVERIFY(book.valido());
    QTemporaryDir dir;
    const QString utf16 = dir.filePath(QStringLiteral("utf16.txt"));
    // Byte order mark of big-endian UTF-16. The loop below writes the high byte first to agree
    // with it, so ä becomes 00 E4.
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : QStringLiteral("Dätë\tX\n"))
        bytes += char(c.unicode() >> 8), bytes += char(c.unicode() & 0xFF);
    QVERIFY(writeFile(utf16, bytes));
    CD_Importa import(book.motore, utf16, false);
    import.utf8 = false;
    ListaContCampo lines;
    // The mark decides the encoding although utf8 is off. The line break at the end of the file
    // does not produce a second, empty line.
    QVERIFY(import.ReadDataInListaCC(lines));
    QCOMPARE(lines.count(), 1);
    ContCampo first;
    lines.GetContCampoAtIndex(0, first);
    QCOMPARE(first.CampoDatiGetString(1), QStringLiteral("Dätë"));
    QCOMPARE(first.CampoDatiGetString(2), QStringLiteral("X"));

    const QString empty = dir.filePath(QStringLiteral("empty.txt"));
    QVERIFY(writeFile(empty, QByteArray()));
    CD_Importa none(book.motore, empty, false);
    // An empty file is a successful read. The list still holds the line of the first file, so a
    // count of 0 also shows that reading replaces the content rather than adding to it.
    QVERIFY(none.ReadDataInListaCC(lines));
    QCOMPARE(lines.count(), 0);
}

void CD_ImportaMovimentiTest::missingFileIsReported()
{
    LibroContabile book;
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    CD_Importa import(book.motore, missing, false);
    ListaContCampo lines;
    // A line that must outlive both failed reads below: when the file cannot be opened the
    // caller's list stays as it was.
    lines.AddString(QStringLiteral("kept"));
    QVERIFY(!import.ReadDataInListaCC(lines));
    QCOMPARE(lines.count(), 1);
    QCOMPARE(texts(book.messaggi),
        QStringList {
            QString(SystemMsg(SystemMsg::ERR_FILENONTROVATO, -1)) + QLatin1Char('=') + missing });
    QVERIFY(book.messaggi.IsMsgDisplay());

    // There, but not to be opened: reported the same way.
    QVERIFY(QFile::setPermissions(dir.path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
            | QFileDevice::ExeOther));
    const QString locked = dir.filePath(QStringLiteral("locked.txt"));
    QVERIFY(writeFile(locked, "Date\tDescription\n20240101\tx\n"));
    QVERIFY(QFile::setPermissions(locked, QFileDevice::Permissions()));
    // The first failure has switched the flag on. It is reset here so that the last check proves
    // the second report and not the first.
    book.messaggi.SetMsgDisplay(false);
    CD_Importa closed(book.motore, locked, false);
    bool read = true;
    {
        // Root reads any file: the check is made as another user.
        const UnprivilegedFiles asOther;
        // Both conditions are checked under the other user before the import is: the file can be
        // seen, but not opened. If either failed, the result of the read would say nothing about
        // locked files.
        QVERIFY(QFileInfo(locked).isFile());
        QVERIFY(!QFile(locked).open(QIODevice::ReadOnly));
        read = closed.ReadDataInListaCC(lines);
    }
    QVERIFY(!read);
    QCOMPARE(lines.count(), 1);
    // The first message is still in the list, so the new one is at index 1. value() gives an empty
    // string when it is not there, which fails the comparison instead of stopping the program as
    // at() might.
    QCOMPARE(texts(book.messaggi).value(1),
        QString(SystemMsg(SystemMsg::ERR_FILENONTROVATO, -1)) + QLatin1Char('=') + locked);
    QVERIFY(book.messaggi.IsMsgDisplay());
}

void CD_ImportaMovimentiTest::convertsRowsBetweenColumnSets()
{
    LibroContabile book;
    KDTabDati* destination = transactions(book);
    // Columns the user added have other numbers here than in the source: Extra is 4100 here and
    // 4096 there. A copy that went by number instead of name would leave 4100 empty.
    destination->AppendColonna(
        TipoColonna(QStringLiteral("Extra"), 4100, TipoDefCampo(TVC_TESTO), 100));
    destination->AppendColonna(
        TipoColonna(QStringLiteral("Absent"), 4101, TipoDefCampo(TVC_TESTO), 100));
    TipoColonna locked(QStringLiteral("Locked"), 4102, TipoDefCampo(TVC_TESTO), 100);
    // The source has a column of this name too, but a protected destination column must not be
    // filled from it.
    locked.SetDiSistemaProtetto(true);
    destination->AppendColonna(locked);

    auto* source = new KDTabDati(book.cartella.get(), 9001);
    book.cartella->AddKivDataUnit(source);
    source->AppendColonna(
        TipoColonna(QStringLiteral("Description"), Description, TipoDefCampo(TVC_TESTO), 100));
    source->AppendColonna(TipoColonna(QStringLiteral("Extra"), 4096, TipoDefCampo(TVC_TESTO), 100));
    source->AppendColonna(
        TipoColonna(QStringLiteral("Locked"), 4097, TipoDefCampo(TVC_TESTO), 100));
    source->AppendColonna(
        TipoColonna(QStringLiteral("Dropped"), 4098, TipoDefCampo(TVC_TESTO), 100));

    RigaList from;
    for (int i = 0; i < 3; ++i) {
        TipoRiga row;
        row.CampoDatiSet(Description, QStringLiteral("row %1").arg(i));
        row.CampoDatiSet(4096, QStringLiteral("extra %1").arg(i));
        row.CampoDatiSet(4097, QStringLiteral("locked"));
        row.CampoDatiSet(4098, QStringLiteral("dropped"));
        row.stileNr = 0x400;
        // Every row is added twice and the second one deleted, so that numbers given out by the
        // source list need not be consecutive. The converted rows must be numbered 1, 2, 3 all the
        // same.
        from.AddRiga(row, true);
        from.AddRiga(row, true);
        from.DeleteRiga(from.count() - 1);
    }
    CD_Importa import(book.motore, QString(), false);
    const RigaList plain = import.ConvertiRigaList(from, source, destination, false);
    QCOMPARE(plain.count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TipoRiga& row = *plain.at(i);
        QCOMPARE(row.nrUnico, i + 1);
        // The last argument was false, so the style 0x400 is dropped; the call with true further
        // down keeps it.
        QCOMPARE(row.stileNr, 0);
        QCOMPARE(row.CampoDatiGetString(Description), QStringLiteral("row %1").arg(i));
        // Description keeps its number as a standard column, while Extra moves from 4096 to 4100.
        // Absent has no source, Locked is protected and Dropped has no destination, so none of
        // them leaves a trace.
        QCOMPARE(row.CampoDatiGetString(4100), QStringLiteral("extra %1").arg(i));
        QVERIFY(row.CampoDatiGetString(4101).isEmpty());
        QVERIFY(row.CampoDatiGetString(4102).isEmpty());
        QVERIFY(row.CampoDatiGetString(4096).isEmpty());
        QVERIFY(row.CampoDatiGetString(4098).isEmpty());
    }
    QCOMPARE(import.ConvertiRigaList(from, source, destination, true).at(0)->stileNr, 0x400);
    // Without a source table there are no columns to translate from, and the result is an empty
    // list, not a copy of the rows.
    QCOMPARE(import.ConvertiRigaList(from, nullptr, destination, true).count(), 0);

    TipoRiga userOnly;
    import.ConvertiRigaList_Riga(source, *from.at(0), destination, userOnly, true);
    // With true as the last argument, the conversion of a single row leaves the standard columns
    // alone and carries over just the user's own, so the caller has to fill Description itself.
    QVERIFY(userOnly.CampoDatiGetString(Description).isEmpty());
    QCOMPARE(userOnly.CampoDatiGetString(4100), QStringLiteral("extra 0"));
}

void CD_ImportaMovimentiTest::lastReferenceDeletesTheDocument()
{
    LibroContabile book;
    KivCartMgr manager;
    ScopedManagers managers;
    managers.set(&manager);
    // The book gives up ownership, since from now on the manager deletes the document when its
    // last reference goes. Were the book to keep it, the document would be deleted twice.
    KivCartella* document = book.cartella.release();
    document->ReferenceAdd();
    QVERIFY(manager.AddKivCartella(document));
    {
        CD_ImportaMovimenti import(book.motore, QString(), false);
        // One reference was added by hand above, standing for the open window, and the import
        // holds the second for as long as it lives.
        QCOMPARE(document->ReferenceCount(), 2);
        // The window closes while the import runs.
        manager.RilasciaKivCartella(document, false);
        QVERIFY(manager.isCartellaValid(document));
    }
    // The end of the import's block gave back the last reference. From here on the pointer may
    // serve just as a key for this lookup and must not be followed.
    QVERIFY(!manager.isCartellaValid(document));
}

void CD_ImportaMovimentiTest::duplicatesOfExistingTransactionsAreDropped()
{
    LibroContabile book;
    KDTabDati* table = transactions(book);
    LibroContabile::svuota(table);
    // Rows 0 and 2 are the same transaction, and row 1 has no external reference. All three stay
    // in the table and are the rows the import is compared with.
    LibroContabile::aggiungi(
        table, { { Date, "20230105" }, { ExternalReference, "R1" }, { Amount, "10.00" } });
    LibroContabile::aggiungi(table, { { Date, "20230106" }, { Amount, "20.00" } });
    LibroContabile::aggiungi(
        table, { { Date, "20230105" }, { ExternalReference, "R1" }, { Amount, "10.00" } });
    CD_ImportaMovimenti import(book.motore, QString(), false);
    import.params.excludeCopies = true;
    import.params.autocompleteRows = false;
    addRow(import.rows,
        { { Date, "20230105" }, { ExternalReference, "R1" }, { Amount, "10.00" },
            { Description, "same" } });
    addRow(import.rows,
        { { Date, "20230105" }, { ExternalReference, "R1" }, { Amount, "10.00" },
            { Description, "same again" } });
    addRow(import.rows,
        { { Date, "20230105" }, { ExternalReference, "R1" }, { Amount, "11.00" },
            { Description, "other amount" } });
    addRow(import.rows,
        { { Date, "20230106" }, { Amount, "20.00" }, { Description, "no reference" } });
    addRow(import.rows,
        { { Date, "20230107" }, { ExternalReference, "R2" }, { Amount, "5.00" },
            { Description, "new twice" } });
    addRow(import.rows,
        { { Date, "20230107" }, { ExternalReference, "R2" }, { Amount, "5.00" },
            { Description, "new twice" } });
    QVERIFY(import.AggiungiRighe_TabMov());
    // Both copies of R1 are dropped. A different amount, 11.00, makes a new transaction, and a row
    // without a reference is kept although date and amount equal row 1. The two R2 rows equal each
    // other but nothing in the book, so both stay: imported rows are not compared among
    // themselves.
    QCOMPARE(column(book, Description).mid(3),
        (QStringList { "other amount", "no reference", "new twice", "new twice" }));
    // Two rows were dropped and two existing rows carry the same reference, and each of those gets
    // one message, not the first one both.
    QCOMPARE(book.messaggiDi(table, 0).size(), 1);
    QCOMPARE(book.messaggiDi(table, 1).size(), 0);
    QCOMPARE(book.messaggiDi(table, 2).size(), 1);
}

void CD_ImportaMovimentiTest::documentNumbersContinueFromTheStart()
{
    LibroContabile book;
    LibroContabile::svuota(transactions(book));
    CD_ImportaMovimenti import(book.motore, QString(), false);
    import.params.startDoc = QStringLiteral("A009");
    import.params.autocompleteRows = false;
    // Empty numbers are filled from the start number, while X1 is left alone and uses up none.
    for (const char* doc : { "", "", "X1", "" })
        addRow(import.rows, { { Date, "20230101" }, { Doc, doc }, { Description, "r" } });
    QVERIFY(import.AggiungiRighe_TabMov());
    // The digits at the end count up and keep their width, so A009 is followed by A010 and not by
    // A10. After X1 the series goes on with A011.
    QCOMPARE(column(book, Doc), (QStringList { "A009", "A010", "X1", "A011" }));
}

void CD_ImportaMovimentiTest::rowsOfOneInvoiceAreMerged()
{
    LibroContabile book;
    LibroContabile::svuota(transactions(book));
    CD_ImportaMovimenti import(book.motore, QString(), false);
    import.params.groupByInvoice = true;
    import.params.autocompleteRows = false;
    addRow(import.rows,
        { { Date, "20230102" }, { DocInvoice, "F1" }, { Debit, "1000" }, { Credit, "3000" },
            { Amount, "10.10" }, { Description, "first" } });
    addRow(import.rows,
        { { Date, "20230101" }, { DocInvoice, "F2" }, { Debit, "1000" }, { Credit, "3000" },
            { Amount, "7.00" }, { Description, "other invoice" } });
    addRow(import.rows,
        { { Date, "20230102" }, { DocInvoice, "F1" }, { Debit, "1000" }, { Credit, "3000" },
            { Amount, "0.25" }, { Description, "second" } });
    // The same invoice and accounts, but another date, so this row is not merged with the two of 2
    // January.
    addRow(import.rows,
        { { Date, "20230103" }, { DocInvoice, "F1" }, { Debit, "1000" }, { Credit, "3000" },
            { Amount, "1.00" }, { Description, "later" } });
    QVERIFY(import.AggiungiRighe_TabMov());
    // Grouped rows keep the order of their first member: no sort by date.
    QCOMPARE(column(book, Description), (QStringList { "first", "other invoice", "later" }));
    // 10.10 and 0.25 of invoice F1 make 10.35 in one row, which keeps the description of its first
    // member.
    QCOMPARE(column(book, Amount), (QStringList { "10.35", "7.00", "1.00" }));
}

void CD_ImportaMovimentiTest::groupedInvoicesPostTheirRoundingDifference()
{
    LibroContabile book;
    QVERIFY(book.valido());
    LibroContabile::svuota(transactions(book));
    // The accounts used must exist in the chart, among them 6900, which takes the differences.
    for (const char* account : { "1100", "3000", "6900" })
        LibroContabile::aggiungi(book.motore->tabConti,
            { { 1011, account }, { 1012, QStringLiteral("Account ") + account } });
    CD_ImportaMovimenti import(book.motore, QString(), false);
    import.params.groupByInvoice = true;
    import.params.roundAccount = QStringLiteral("6900");
    import.params.autocompleteRows = false;
    // F1 leaves 0.01 more on the debit side, F3 0.02 more on the credit
    // side, F2 balances; the rows come in no order of date.
    addRow(import.rows,
        { { Date, "20230110" }, { DocInvoice, "F1" }, { Debit, "1100" }, { Amount, "10.01" },
            { Description, "F1 customer" } });
    addRow(import.rows,
        { { Date, "20230112" }, { DocInvoice, "F3" }, { Debit, "1100" }, { Amount, "4.00" },
            { Description, "F3 customer" } });
    addRow(import.rows,
        { { Date, "20230110" }, { DocInvoice, "F1" }, { Credit, "3000" }, { Amount, "10.00" },
            { Description, "F1 sales" } });
    addRow(import.rows,
        { { Date, "20230105" }, { DocInvoice, "F2" }, { Debit, "1100" }, { Credit, "3000" },
            { Amount, "5.00" }, { Description, "F2" } });
    addRow(import.rows,
        { { Date, "20230112" }, { DocInvoice, "F3" }, { Credit, "3000" }, { Amount, "4.02" },
            { Description, "F3 sales" } });
    QVERIFY(import.AggiungiRighe_TabMov());
    const QString rounding = QStringLiteral("Rounding difference");
    // Setting an account for the differences also brings the rows into date order, F2 first. A
    // rounding row follows the last row of its invoice and takes over date and invoice number; F2
    // balances and gets none.
    QCOMPARE(column(book, Description),
        (QStringList {
            "F2", "F1 customer", "F1 sales", rounding, "F3 customer", "F3 sales", rounding }));
    QCOMPARE(column(book, Date),
        (QStringList {
            "20230105", "20230110", "20230110", "20230110", "20230112", "20230112", "20230112" }));
    QCOMPARE(column(book, DocInvoice).at(3), QStringLiteral("F1"));
    QCOMPARE(column(book, DocInvoice).at(6), QStringLiteral("F3"));
    // F1 has 10.01 on the debit side and 10.00 on the credit side, so 0.01 goes to the credit of
    // 6900. F3 is the other way round, 4.00 against 4.02, and gets 0.02 in debit. The amount is
    // always written without a sign.
    QCOMPARE(column(book, Debit).at(3), QString());
    QCOMPARE(column(book, Credit).at(3), QStringLiteral("6900"));
    QCOMPARE(column(book, Amount).at(3), QStringLiteral("0.01"));
    QCOMPARE(column(book, Debit).at(6), QStringLiteral("6900"));
    QCOMPARE(column(book, Credit).at(6), QString());
    QCOMPARE(column(book, Amount).at(6), QStringLiteral("0.02"));

    // Without an account for the differences, none is posted and the
    // grouped rows keep their order.
    LibroContabile::svuota(transactions(book));
    CD_ImportaMovimenti plain(book.motore, QString(), false);
    plain.params.groupByInvoice = true;
    plain.params.autocompleteRows = false;
    addRow(plain.rows,
        { { Date, "20230110" }, { DocInvoice, "F1" }, { Debit, "1100" }, { Amount, "10.01" },
            { Description, "F1 customer" } });
    addRow(plain.rows,
        { { Date, "20230105" }, { DocInvoice, "F2" }, { Credit, "3000" }, { Amount, "10.00" },
            { Description, "F2 sales" } });
    QVERIFY(plain.AggiungiRighe_TabMov());
    // F1 of 10 January stays ahead of F2 of 5 January, although each invoice has just one side and
    // is therefore out of balance.
    QCOMPARE(column(book, Description), (QStringList { "F1 customer", "F2 sales" }));
}

void CD_ImportaMovimentiTest::incomeExpenseInvoicePostsItsRoundingDifferenceToTheCategory()
{
    LibroContabile book(incomeExpense());
    QVERIFY(book.valido());
    LibroContabile::svuota(transactions(book));
    LibroContabile::aggiungi(book.motore->tabConti, { { 1011, "1000" }, { 1012, "Bank" } });
    for (const char* category : { "30", "90" })
        LibroContabile::aggiungi(book.motore->tabCategorie,
            { { 1011, category }, { 1012, QStringLiteral("Category ") + category } });
    // The account for differences is a category here, 90, because an income and expense book
    // balances accounts against categories.
    CD_ImportaMovimenti import(book.motore, QString(), false);
    import.params.groupByInvoice = true;
    import.params.roundAccount = QStringLiteral("90");
    import.params.autocompleteRows = false;
    addRow(import.rows,
        { { Date, "20230110" }, { DocInvoice, "F1" }, { 1357, "1000" }, { Income, "10.01" },
            { Description, "received" } });
    addRow(import.rows,
        { { Date, "20230110" }, { DocInvoice, "F1" }, { Category, "30" }, { Income, "10.00" },
            { Description, "sold" } });
    QVERIFY(import.AggiungiRighe_TabMov());
    QCOMPARE(
        column(book, Description), (QStringList { "received", "sold", "Rounding difference" }));
    // The bank received 10.01 and category 30 explains 10.00, so the missing 0.01 is income of
    // category 90. The account side is already right and is not touched.
    QCOMPARE(column(book, Category).at(2), QStringLiteral("90"));
    QCOMPARE(column(book, Income).at(2), QStringLiteral("0.01"));
    QCOMPARE(column(book, Expenses).at(2), QString());
    QCOMPARE(column(book, DocInvoice).at(2), QStringLiteral("F1"));
}

void CD_ImportaMovimentiTest::periodKeepsRowsFromTheStart()
{
    LibroContabile book;
    LibroContabile::svuota(transactions(book));
    CD_ImportaMovimenti import(book.motore, QString(), false);
    import.params.autocompleteRows = false;
    for (const char* date : { "20230301", "", "20221231", "20230101" })
        addRow(import.rows, { { Date, date }, { Description, QStringLiteral("on ") + date } });
    import.SetPeriodoDaRighe();
    // The row without a date makes the start empty, which means open, while the end is the latest
    // date found. All four rows are counted, dated or not.
    QCOMPARE(import.params.startDate, QString());
    QCOMPARE(import.params.endDate, QStringLiteral("20230301"));
    QCOMPARE(import.params.rowsRead, 4);
    import.params.startDate = QStringLiteral("20230101");
    import.params.endDate.clear();
    QVERIFY(import.AggiungiRighe_TabMov());
    // The start day itself belongs to the period and the empty end sets no limit. 20221231 and the
    // row without a date fall before the start and are left out; the rest is sorted by date,
    // although 20230301 came first.
    QCOMPARE(column(book, Date), (QStringList { "20230101", "20230301" }));
}

void CD_ImportaMovimentiTest::dateFormatGuess_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("expected");
    // Taken from the running system and not written out, so the expectation holds whatever short
    // date format the machine uses.
    const QString regional = CSystem::GetFormatShortDateW(true);
    QTest::newRow("year first") << QStringList { "Date", "", "2017-03-30" } << "yyyy-mm-dd";
    QTest::newRow("day first") << QStringList { "Date", "30.03.2017" } << regional;
    // The first value that decides wins: eight digits without separators give an empty format,
    // even though the next value is written with the year first. Titles and empty cells are passed
    // over.
    QTest::newRow("eight digits") << QStringList { "Date", "20170330", "2017-03-30" } << "";
    QTest::newRow("nothing decides") << QStringList { "Date", "x" } << regional;
}

void CD_ImportaMovimentiTest::dateFormatGuess()
{
    QFETCH(QStringList, values);
    QFETCH(QString, expected);
    ListaContCampo lines;
    for (const QString& value : values) {
        ContCampo line;
        // The dates stand in field 2, the field asked for below, so a guess that looked at field 1
        // would find nothing.
        line.CampoDatiSet(2, value);
        lines.AddContCampo(line);
    }
    QCOMPARE(CD_ImportaMovimenti::CampoDataGetFormato(lines, 2), expected);
}

// A statement's date is read whole, every part written, or left empty and
// named: completed from today it would be another day.
void CD_ImportaMovimentiTest::datesConvertAndBadOnesEmpty()
{
    // Makes the regional date day first, which the conversion falls back on because the format
    // passed below is empty.
    RegionalSetup regional(QStringLiteral("de_CH"));
    MsgMgr messaggi;
    ScopedManagers gestori;
    // The conversion is a static function with no book to report to, so its messages go to the
    // manager installed here.
    gestori.set(&messaggi);
    const QStringList values { "Date", "31.01.2023", "31.02.2023", "", "15122023x", "2023-12",
        "3.4", "31.12.2023.", "31:12:2023", "31_12_2023", "31'12'2023", "31\t12\t2023",
        "31.12.2023 12:00", "31.12.2023 00:00:00", "2023-12-31T10:15" };
    ListaContCampo lines;
    for (const QString& value : values) {
        ContCampo line;
        line.CampoDatiSet(1, value);
        line.CampoDatiSet(2, QStringLiteral("x"));
        lines.AddContCampo(line);
    }
    CD_ImportaMovimenti::CampoDataConvertiToSNum(lines, 1, QString(), false);
    QStringList dates;
    for (int i = 0; i < lines.count(); ++i) {
        ContCampo line;
        lines.GetContCampoAtIndex(i, line);
        dates << line.CampoDatiGetString(1);
    }
    // Other separators, a point at the end and a time after the date are accepted. A day that does
    // not exist, a missing year or day and stray letters give an empty field; the last value has
    // the year first and does not fit the day-first format.
    QCOMPARE(dates,
        (QStringList { "Date", "20230131", "", "", "", "", "", "20231231", "20231231", "20231231",
            "20231231", "20231231", "20231231", "20231231", "" }));
    QStringList named;
    for (const TipoMessaggio& m : messaggi.GetListaMessaggi())
        named << m.valore;
    // Each value that was emptied is named once, so the user can find it in the file. The empty
    // cell is no error and is not named.
    QCOMPARE(
        named, (QStringList { "31.02.2023", "15122023x", "2023-12", "3.4", "2023-12-31T10:15" }));

    // A statement that writes the year first, with the time of the booking.
    ListaContCampo iso;
    for (const QString& value : QStringList {
             "Date", "2023-12-30", "2023-12-31T10:15", "2023-12-31 10:15:00", "2023-12",
             "2023-12-3x1" }) {
        ContCampo line;
        line.CampoDatiSet(1, value);
        iso.AddContCampo(line);
    }
    // The format is guessed from the column itself, as an import does it. With the year first,
    // "2023-12-31T10:15", refused above, now gives 20231231.
    CD_ImportaMovimenti::CampoDataConvertiToSNum(
        iso, 1, CD_ImportaMovimenti::CampoDataGetFormato(iso, 1), false);
    dates.clear();
    for (int i = 0; i < iso.count(); ++i) {
        ContCampo line;
        iso.GetContCampoAtIndex(i, line);
        dates << line.CampoDatiGetString(1);
    }
    QCOMPARE(dates, (QStringList { "Date", "20231230", "20231231", "20231231", "", "" }));
}

void CD_ImportaMovimentiTest::cancelledDialogImportsNothing()
{
    LibroContabile book;
    LibroContabile::svuota(transactions(book));
    PromptScope scope;
    scope.prompt->AggiungiAnnulla();
    CD_ImportaMovimenti import(book.motore, QStringLiteral("bank.txt"), false);
    addRow(import.rows, { { Date, "20230101" }, { ExternalReference, "R" }, { DocInvoice, "F" } });
    QVERIFY(!import.DialogMov_Esegui(false));
    QCOMPARE(scope.prompt->Richieste().size(), 1);
    // The row carries a reference and an invoice number, and the record handed to the dialog has
    // both matching options switched on.
    QVERIFY(scope.prompt->Richieste().at(0).groupByInvoice);
    QVERIFY(scope.prompt->Richieste().at(0).excludeCopies);

    scope.prompt->AggiungiAccetta([](ParametriDlgCC& record) {
        // The dialog passes its base type. The cast holds because the dialog for transactions is
        // the one asked here; a scripted answer meant for another dialog must not be used with it.
        static_cast<ImportaMov_Parametri&>(record).startDoc = QStringLiteral("B1");
        static_cast<ImportaMov_Parametri&>(record).excludeCopies = true;
    });
    QVERIFY(import.DialogMov_Esegui(true));
    QCOMPARE(import.params.startDoc, QStringLiteral("B1"));
    // The options stay with the file for the next import of it.
    CD_ImportaMovimenti again(book.motore, QStringLiteral("bank.txt"), false);
    // Building the import reads the stored options back by file name. The start number was
    // accepted along with them, but is not checked for the second import.
    QVERIFY(again.params.excludeCopies);
    CD_ImportaMovimenti other(book.motore, QStringLiteral("other.txt"), false);
    QVERIFY(!other.params.excludeCopies);
}

void CD_ImportaMovimentiTest::textWithColumnNamesAppendsOneUndoableStep()
{
    LibroContabile book;
    KDTabDati* table = transactions(book);
    LibroContabile::svuota(table);
    LibroContabile::aggiungi(table, { { Date, "20221231" }, { Description, "before" } });
    // Gives the undo history room for steps, so that the import can be taken back further down.
    book.cartella->GetStoriaUndo().SetNrMaxUndo(10);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.txt"));
    QVERIFY(writeFile(path,
        "Date\tDescription\tAccountDebit\tAccountCredit\tAmount\tVatPercentNonDeductible\n"
        "2023-01-02\tSecond\t1000\t3000\t20.00\t\n"
        "2023-01-01\tFirst\t1000\t3000\t10.00\t\n"
        "\n"));
    PromptScope scope;
    scope.prompt->AggiungiAccetta();
    CD_ImportaMovimenti import(book.motore, path, false);
    QVERIFY(import.ImportaTxtColHeader(true));
    // The file has the column VatPercentNonDeductible, if with empty cells. Its presence alone
    // switches the flag off; a file without the column leaves it on, as in the tests below.
    QVERIFY(!import.takeNonDeductible);
    QCOMPARE(import.params.startDate, QStringLiteral("20230101"));
    QCOMPARE(import.params.endDate, QStringLiteral("20230102"));
    // The blank last line is a row without a date: the period of the rows'
    // dates leaves it out.
    QCOMPARE(import.params.rowsRead, 3);
    // Three rows were read but two are added: the period starts on 20230101, and a row without a
    // date falls before it. The file has Second ahead of First, so their order here comes from the
    // sort by date.
    QCOMPARE(column(book, Description), (QStringList { "before", "First", "Second" }));
    QCOMPARE(column(book, Amount).mid(1), (QStringList { "10.00", "20.00" }));
    // A single step takes both rows back and leaves the one that was there before the import.
    book.cartella->GetStoriaUndo().UndoOperazione();
    QCOMPARE(column(book, Description), QStringList { "before" });
}

// A file that is no UTF-8 is read as Latin-1 with its accented letters, as
// a file said to be Latin-1 is; a blank line is a row of its own, kept when
// the period chosen is open at its start.
void CD_ImportaMovimentiTest::latinTextKeepsItsLettersAndBlankLinesAreEmptyRows()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("latin.txt"));
    // The bytes e9, fc and e8 are letters in Latin-1 but no valid UTF-8 where they stand. When
    // changing the texts, mind that a hex escape swallows every hex digit after it; here a space,
    // r and v end it.
    QVERIFY(writeFile(path,
        "Date\tDescription\tAccountDebit\tAccountCredit\tAmount\n"
        "2023-01-01\tCaf\xe9 Z\xfcrich\t1000\t3000\t10.00\n"
        "\n"
        "2023-01-02\tGen\xe8ve\t1000\t3000\t5.00\n"));
    // Both settings must give the same result: true is corrected because the bytes do not decode,
    // false is right from the start.
    for (const bool utf8 : { true, false }) {
        LibroContabile book;
        LibroContabile::svuota(transactions(book));
        PromptScope scope;
        scope.prompt->AggiungiAccetta([](ParametriDlgCC& chosen) {
            auto& p = dynamic_cast<ImportaMov_Parametri&>(chosen);
            QCOMPARE(p.startDate, QStringLiteral("20230101"));
            // An open start lets the row without a date through. With the sort off it stays
            // between its neighbours, where the file has the blank line.
            p.startDate.clear();
            p.sortByDate = false;
            p.autocompleteRows = false;
        });
        CD_ImportaMovimenti import(book.motore, path, false);
        import.params.utf8WithoutBom = utf8;
        QVERIFY(import.ImportaTxtColHeader(true));
        QCOMPARE(import.params.rowsRead, 3);
        QCOMPARE(column(book, Description),
            (QStringList { QStringLiteral("Café Zürich"), QString(), QStringLiteral("Genève") }));
        QCOMPARE(column(book, Amount), (QStringList { "10.00", "", "5.00" }));
        // Falling back to Latin-1 is not an error, so no message may call the file invalid.
        for (const QString& text : texts(book.messaggi))
            QVERIFY2(
                !text.startsWith(QString(AppMsg(AppMsg::ERR_FILENONVALIDO, -1))), qPrintable(text));
    }
}

void CD_ImportaMovimentiTest::olderColumnNamesOnlyInDoubleEntry()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.txt"));
    QVERIFY(writeFile(
        path, "Date;AcctDebit;AcctCredit;Amount;VatPercExempt\n2023-01-31;1000;3000;12.50;\n"));
    {
        LibroContabile book;
        LibroContabile::svuota(transactions(book));
        CD_ImportaMovimenti import(book.motore, path, false);
        import.params.autocompleteRows = false;
        // False imports without the dialog, so no scripted prompt is needed in this test. The
        // separator is recognised from the file, which uses semicolons here.
        QVERIFY(import.ImportaTxtColHeader(false));
        // VatPercExempt does not switch this flag off, as the newer column name does in
        // textWithColumnNamesAppendsOneUndoableStep.
        QVERIFY(import.takeNonDeductible);
        QCOMPARE(column(book, Debit), QStringList { "1000" });
        QCOMPARE(column(book, Credit), QStringList { "3000" });
        QCOMPARE(column(book, Amount), QStringList { "12.50" });
    }
    LibroContabile book(incomeExpense());
    QVERIFY(book.valido());
    QVERIFY(book.motore->IsSemplice());
    LibroContabile::svuota(transactions(book));
    CD_ImportaMovimenti import(book.motore, path, false);
    import.params.autocompleteRows = false;
    QVERIFY(import.ImportaTxtColHeader(false));
    const QString notFound = AppMsg(AppMsg::ERR_CAMPONONTROVATO, -1);
    const QStringList shown = texts(book.messaggi);
    // An income and expense book has no debit and credit accounts, so the old names stay
    // unresolved there and are reported one by one. The old name of the VAT column is passed over
    // without a message.
    QVERIFY2(shown.contains(notFound + QStringLiteral("=AcctDebit"))
            && shown.contains(notFound + QStringLiteral("=AcctCredit"))
            && !shown.contains(notFound + QStringLiteral("=VatPercExempt")),
        qPrintable(shown.join(QLatin1Char('\n'))));
    // The row is imported all the same, with the columns that were found; the unresolved accounts
    // just leave the category empty.
    QCOMPARE(column(book, Date), QStringList { "20230131" });
    QCOMPARE(column(book, Category), QStringList { "" });
}

void CD_ImportaMovimentiTest::statementPositionsGoToWorkingFields()
{
    LibroContabile book(incomeExpense());
    QVERIFY(book.valido());
    CD_ImportaMovimenti import(book.motore, QString(), false);
    // A row held before keeps its fields: the statement values go onto the
    // rows the conversion appends.
    addRow(import.rows, { { Description, "held" } });
    ListaContCampo list;
    ContCampo header;
    int ncd = 1;
    // The header is an ordinary line whose fields hold the column names, counted from 1. The
    // values of the next line are matched to it by position, so Expenses in field 2 is where 20.00
    // has to stand.
    for (const char* name :
        { "Date", "Expenses", "Description", "DescrOriginal", "Income", "VatAmountType" })
        header.CampoDatiSet(ncd++, QLatin1String(name));
    list.AddContCampo(header);
    ContCampo line;
    line.CampoDatiSet(1, QStringLiteral("2023-01-31"));
    line.CampoDatiSet(2, QStringLiteral("20.00"));
    line.CampoDatiSet(3, QStringLiteral("Shop"));
    line.CampoDatiSet(4, QStringLiteral("raw text"));
    line.CampoDatiSet(5, QStringLiteral("70.00"));
    list.AddContCampo(line);
    book.messaggi.ClearList();
    const int before = book.messaggi.GetListaMessaggi().size();
    QVERIFY(import.ConvertiListaCC_TxtColHeader_InRigaList_EntrateUscite(list));
    // The mere presence of the column VatAmountType switches its flag off, while the column for
    // the non-deductible part is missing and leaves the other one on.
    QVERIFY(!import.takeVatAmountType);
    QVERIFY(import.takeNonDeductible);
    QCOMPARE(import.rows.count(), 2);
    const TipoRiga& held = *import.rows.at(0);
    // The held row comes first in the list. Values written by list index from 0 would hit it
    // instead of the new row, so its 903 must stay empty.
    QCOMPARE(held.CampoDatiGetString(Description), QStringLiteral("held"));
    QVERIFY(held.CampoDatiGetString(903).isEmpty());
    const TipoRiga& row = *import.rows.at(1);
    // Income goes to 903 and expenses to 904, whatever their order in the file. These working
    // fields are what RigaListEntrateUscite_ConvertiPerDoppia reads and empties again.
    QCOMPARE(row.CampoDatiGetString(903), QStringLiteral("70.00"));
    QCOMPARE(row.CampoDatiGetString(904), QStringLiteral("20.00"));
    QCOMPARE(row.CampoDatiGetString(Date), QStringLiteral("20230131"));
    QCOMPARE(row.CampoDatiGetString(Description), QStringLiteral("Shop"));
    // The columns Income and Expenses receive nothing from the conversion.
    QVERIFY(row.CampoDatiGetString(Income).isEmpty());
    QVERIFY(row.CampoDatiGetString(Expenses).isEmpty());
    for (const TipoMessaggio& m : book.messaggi.GetListaMessaggi().mid(before))
        QVERIFY2(!m.valore.contains(QLatin1String("DescrOriginal")), qPrintable(m.valore));
}

void CD_ImportaMovimentiTest::statementBalanceCheckOnlySetsTheStatus_data()
{
    QTest::addColumn<QString>("opening");
    QTest::addColumn<QString>("closing");
    QTest::addColumn<QString>("movements");
    QTest::addColumn<int>("status");
    // The movements must equal closing minus opening, here 150.00 - 100.00 = 50.00. Status 0 means
    // that they do, 8 that they do not.
    QTest::newRow("explained") << "100.00" << "150.00" << "50.00" << 0;
    QTest::newRow("one more expense of 0.01") << "100.00" << "150.00" << "49.99" << 8;
    // A difference of zero is an empty text, which is why empty movements explain two equal
    // balances.
    QTest::newRow("no change, no movements") << "100.00" << "100.00" << "" << 0;
    QTest::newRow("no balances") << "" << "" << "20.00" << 8;
    // Compared as the texts stand.
    QTest::newRow("another form of the same amount") << "100.00" << "150.00" << "50" << 8;
}

void CD_ImportaMovimentiTest::statementBalanceCheckOnlySetsTheStatus()
{
    QFETCH(QString, opening);
    QFETCH(QString, closing);
    QFETCH(QString, movements);
    QFETCH(int, status);
    LibroContabile book;
    QVERIFY(book.valido());
    CD_ImportaMovimenti import(book.motore, QString(), false);
    import.params.initialBalance = opening;
    import.params.finalBalance = closing;
    import.params.movementTotal = movements;
    book.messaggi.ClearList();
    import.VerificaSaldoEstratto();
    QCOMPARE(import.params.importStatus, status);
    // A mismatch is kept in the status alone: it raises no message and does not stop the import.
    QCOMPARE(texts(book.messaggi), QStringList());

    // The options dialog is offered the same whatever the status.
    PromptScope scope;
    scope.prompt->AggiungiAnnulla();
    QVERIFY(!import.DialogMov_Esegui(true));
    QCOMPARE(scope.prompt->Richieste().size(), 1);
    QVERIFY(scope.prompt->Richieste().at(0).showDestination);
}

void CD_ImportaMovimentiTest::blankLinesOfAnIncomeExpenseTextBookNothing_data()
{
    QTest::addColumn<int>("group");
    // The three kinds of book read the same text, and in all of them the blank line must vanish.
    QTest::newRow("double entry") << 100;
    QTest::newRow("income and expense") << 110;
    QTest::newRow("cash book") << 130;
}

void CD_ImportaMovimentiTest::blankLinesOfAnIncomeExpenseTextBookNothing()
{
    QFETCH(int, group);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    QVERIFY(writeFile(path,
        "Date\tDescription\tIncome\tExpenses\n"
        "2023-01-31\tRent\t\t1200.00\n"
        "\n"
        "2023-02-01\tSale\t50.00\t\n"));
    OpzioniCreaCartella options;
    options.tipo = CartellaAppDes(group, 100, 100);
    options.lingua = QLocale::c();
    LibroContabile book(options);
    QVERIFY(book.valido());
    LibroContabile::svuota(transactions(book));
    PromptScope scope;
    // An open start date keeps rows without a date.
    scope.prompt->AggiungiAccetta([](ParametriDlgCC& chosen) {
        auto& p = dynamic_cast<ImportaMov_Parametri&>(chosen);
        // With the start open, the period no longer filters out the blank line, so its absence
        // below comes from this import path itself. ImportaTxtColHeader keeps such a line as an
        // empty row, as latinTextKeepsItsLettersAndBlankLinesAreEmptyRows shows.
        p.startDate.clear();
        p.sortByDate = false;
    });
    CD_ImportaMovimenti import(book.motore, path, false);
    QVERIFY(import.TxtEntrateUscite_Importa());
    QCOMPARE(column(book, Date), (QStringList { "20230131", "20230201" }));
    QCOMPARE(column(book, Description), (QStringList { "Rent", "Sale" }));
}

void CD_ImportaMovimentiTest::statementInAnotherCurrencyThanTheAccountWarns_data()
{
    QTest::addColumn<bool>("multiCurrency");
    QTest::addColumn<bool>("camt");
    QTest::addColumn<QString>("statementCurrency");
    QTest::addColumn<QStringList>("named");
    QTest::newRow("MT940 in the book's currency") << false << false << "CHF" << QStringList();
    QTest::newRow("MT940 in another") << false << false << "EUR" << QStringList { "EUR", "CHF" };
    QTest::newRow("camt in the book's currency") << false << true << "CHF" << QStringList();
    QTest::newRow("camt in another") << false << true << "EUR" << QStringList { "EUR", "CHF" };
    // In a multi-currency book the account's currency counts and not the book's: USD raises no
    // warning for an account in USD although the base currency is CHF.
    QTest::newRow("account's own currency") << true << false << "USD" << QStringList();
    QTest::newRow("another than the account's")
        << true << true << "EUR" << QStringList { "EUR", "1020", "USD" };
}

// The statement's currency against that of the account its movements go to:
// another one is imported with a warning naming both.
void CD_ImportaMovimentiTest::statementInAnotherCurrencyThanTheAccountWarns()
{
    QFETCH(bool, multiCurrency);
    QFETCH(bool, camt);
    QFETCH(QString, statementCurrency);
    QFETCH(QStringList, named);
    // The lambda is called on the spot to build the options for a multi-currency book; otherwise
    // the double-entry options with VAT are used.
    LibroContabile book(multiCurrency ? [] {
        OpzioniCreaCartella o(CartellaAppDes(100, 120, 100));
        o.lingua = QLocale::c();
        return o;
    }()
                                      : LibroContabile::opzioniDoppiaIva());
    QVERIFY(book.valido());
    book.motore->datiBaseConta.DivisaBase = QStringLiteral("CHF");
    if (multiCurrency) {
        KDTabDati* accounts = book.cartella->GetTabDati(100);
        LibroContabile::aggiungi(
            accounts, { { 1011, "1020" }, { 1012, "Bank" }, { 1050, "USD" } });
    }
    QVERIFY(book.motore->datiBaseConta.ConMultidivisa == multiCurrency);
    QTemporaryDir dir;
    const QString path = dir.filePath(camt ? QStringLiteral("bank.xml") : QStringLiteral("bank.sta"));
    const QByteArray ccy = statementCurrency.toLatin1();
    // Both forms describe the same statement: one credit of 10.00 on 5 January 2023, in the
    // currency of the data row. The checks below can therefore be shared.
    const QByteArray text = camt
        ? QByteArray("<?xml version=\"1.0\"?><Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.04\">"
          "<BkToCstmrStmt><GrpHdr><MsgId>M</MsgId></GrpHdr><Stmt><Acct><Id><IBAN>CH93</IBAN></Id>"
          "<Ccy>" + ccy + "</Ccy></Acct><Ntry><Amt Ccy=\"" + ccy + "\">10.00</Amt><CdtDbtInd>CRDT"
          "</CdtDbtInd><BookgDt><Dt>2023-01-05</Dt></BookgDt><NtryDtls><TxDtls/></NtryDtls></Ntry>"
          "</Stmt></BkToCstmrStmt></Document>")
        : QByteArray(":60F:C230101" + ccy + "0,00\n:61:230105C10,00NTRF\n:62F:C230105" + ccy
            + "10,00\n");
    QVERIFY(writeFile(path, text));
    PromptScope scope;
    scope.prompt->AggiungiAccetta([](ParametriDlgCC& chosen) {
        // The account becomes known just here, in the answer to the dialog, so the currencies
        // cannot be compared before the dialog has closed.
        static_cast<ImportaMov_Parametri&>(chosen).destAccount = QStringLiteral("1020");
    });
    CD_ImportaMovimenti import(book.motore, path, false);
    QVERIFY(import.EstrattoBancario_Importa());
    QCOMPARE(import.params.currency, statementCurrency);
    // Imported all the same.
    QCOMPARE(column(book, Date).count(QStringLiteral("20230105")), 1);
    QStringList warnings;
    // Other messages of the import are left out; a currency warning is known by the word "account"
    // together with the statement's currency.
    for (const TipoMessaggio& m : book.messaggi.GetListaMessaggi())
        if (m.testo.contains(QLatin1String("account")) && m.testo.contains(statementCurrency))
            warnings << m.testo;
    if (named.isEmpty()) {
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
        return;
    }
    QCOMPARE(warnings.size(), 1);
    for (const QString& part : named)
        QVERIFY2(warnings.at(0).contains(part), qPrintable(warnings.at(0)));
}

void CD_ImportaMovimentiTest::statementRowsBecomeDoubleEntryPostings_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<LibroContabile::Riga>("statement");
    QTest::addColumn<QStringList>("debitCreditAmount");
    using R = LibroContabile::Riga;
    // The destination account takes the debit side for income and the credit side for an expense.
    // A contra account that is not known is marked [CA].
    QTest::newRow("income to the destination")
        << "1020" << R { { 903, "100.00" } } << QStringList { "1020", "[CA]", "100.00" };
    QTest::newRow("expense from the destination")
        << "1020" << R { { 904, "100.00" } } << QStringList { "[CA]", "1020", "100.00" };
    // Without a destination the marker [A] holds its place, so that the gap can be seen. "[]" in
    // the next row asks for an empty account instead, and no marker is set on either side.
    QTest::newRow("no destination")
        << "" << R { { 903, "5.00" }, { 906, "3000" } } << QStringList { "[A]", "3000", "5.00" };
    QTest::newRow("destination none")
        << "[]" << R { { 903, "5.00" }, { 906, "[]" } } << QStringList { "", "", "5.00" };
    // Both amounts in one row are netted: 100 - 30 = 70.00, posted on the side of income because
    // it is positive.
    QTest::newRow("income and expenses net")
        << "1020" << R { { 903, "100" }, { 904, "30" } } << QStringList { "1020", "[CA]", "70.00" };
    // A detail row posts nothing to the destination, which belongs to the summary row; posting
    // both would count the amount twice. Negative 45.50 is an expense, so 4000 goes to debit and
    // the amount loses its sign.
    QTest::newRow("detail posts its contra side only")
        << "1020" << R { { 907, "-45.50" }, { 906, "4000" }, { 908, "D" } }
        << QStringList { "4000", "", "45.50" };
    // The contra side is spread over the detail rows, so an empty contra account is right here and
    // gets no [CA].
    QTest::newRow("summary keeps an empty contra account")
        << "1020" << R { { 903, "80.00" }, { 908, "S" } } << QStringList { "1020", "", "80.00" };
}

void CD_ImportaMovimentiTest::statementRowsBecomeDoubleEntryPostings()
{
    QFETCH(QString, destination);
    QFETCH(LibroContabile::Riga, statement);
    QFETCH(QStringList, debitCreditAmount);
    LibroContabile book;
    CD_ImportaMovimenti import(book.motore, QString(), false);
    import.params.destAccount = destination;
    addRow(import.rows, statement);
    import.RigaListEntrateUscite_ConvertiPerDoppia();
    const TipoRiga& row = *import.rows.at(0);
    // The extra parentheses are needed, because the preprocessor splits macro arguments at commas
    // inside braces.
    QCOMPARE((QStringList { row.CampoDatiGetString(Debit), row.CampoDatiGetString(Credit),
                 row.CampoDatiGetString(Amount) }),
        debitCreditAmount);
    // The working fields must be empty after the conversion; they are no columns of the
    // transactions.
    for (int ncd = 903; ncd <= 908; ++ncd)
        QVERIFY(row.CampoDatiGetString(ncd).isEmpty());
}

void CD_ImportaMovimentiTest::incomeExpenseTextWithoutHeaderReadsStandardPositions()
{
    // The date in the file is written day first and no format comes with it, so the regional
    // setting has to be in place before the import reads it.
    RegionalSetup regional(QStringLiteral("de_CH"));
    LibroContabile book(incomeExpense());
    LibroContabile::svuota(transactions(book));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lines.csv"));
    // Without column names the order is date, description, income, expenses. The empty third field
    // leaves the income blank and 1200.00 is an expense. The line itself must be booked and not be
    // taken for a header.
    QVERIFY(writeFile(path, "31.01.2023;Rent;;1200.00\n"));
    PromptScope scope;
    scope.prompt->AggiungiAccetta();
    CD_ImportaMovimenti import(book.motore, path, false);
    QVERIFY(import.TxtEntrateUscite_Importa());
    QCOMPARE(column(book, Date), QStringList { "20230131" });
    QCOMPARE(column(book, Description), QStringList { "Rent" });
    QCOMPARE(column(book, Expenses), QStringList { "1200.00" });
    QCOMPARE(column(book, Income), QStringList { "" });
    // An income-and-expense book shows the destination account.
    QVERIFY(scope.prompt->Richieste().at(0).showDestination);
}

// As the class with its Q_OBJECT is defined in this .cpp, the moc output has to follow here, after
// the class is complete.
KIVARA_REGISTER_TEST(CD_ImportaMovimentiTest)
#include "tst_cd_importamovimenti.moc"
