/*
 * Runs the command executor the way a command line would and checks what each run leaves behind:
 * error code and text, answer, log file, files on disk and books still open. A test writes a small
 * book into the folders of its own ManagerFixture, turns an argument list into a CmdExecute_param
 * with command(), passes it to CCmdExecute::Execute and reads the results back from that same
 * parameter object. What a run stored is mostly read through a further run or straight from the
 * file, so a change that stayed in memory does not pass. Slots ending in _data fill the rows which
 * the slot of the same name fetches with QFETCH. Where books stay open or process-wide settings
 * are changed, the test has to undo that itself before the next row starts.
 */
#include "base/commands/ccmdexecute.h"
#include "base/export/odspackage.h"
#include "base/files/tipolockfile.h"
#include "base/import/cmdexecute_param.h"
#include "base/import/defstrutdatiexport.h"
#include "base/services/appmsg.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "devtools/testregistry.h"
#include "tests/support/itemsbook.h"
#include "tests/support/managerfixture.h"
#include "tests/support/regionalsetup.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

using itemsbook::IdItems;
using itemsbook::writeItemsBook;

// Parses the arguments as a program start would and marks the run as started from the command
// line. Tests that need a run from inside the open program call ExtractParameters_FromRunArg
// themselves and leave the mark out.
CmdExecute_param command(const QStringList& args)
{
    CmdExecute_param p;
    p.ExtractParameters_FromRunArg(args);
    p.startedFromCommandLine = true;
    return p;
}

// Whether one line of the log holds every part.
bool logLine(const QString& log, const QStringList& parts)
{
    // The log is cut at CRLF because all parts have to stand in the same line: a column named in
    // one message and a reason given in another do not count. The comparison minds letter case,
    // and an empty list of parts would match the first line.
    for (const QString& line : log.split(QStringLiteral("\r\n"))) {
        if (std::all_of(parts.cbegin(), parts.cend(),
                [&line](const QString& part) { return line.contains(part); }))
            return true;
    }
    return false;
}

} // namespace

// Qt Test calls the private slots in the order declared, and a slot with a _data partner once for
// each row. Each slot makes its own ManagerFixture as a local, so books and messages of one row do
// not reach the next. QVERIFY and QCOMPARE return from the slot when they fail, which is why
// clean-up that must happen sits in scope guards.
class CCmdExecuteDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void tableQueries_data();
    void tableQueries();
    void openAndCloseInBatchRun();
    void saveAsKeepsRowsAndMissingTableSavesNothing();
    void deleteLines();
    void exportFormats();
    void exportOpenDocumentSpreadsheet_data();
    void exportOpenDocumentSpreadsheet();
    void importAndExportOneTable();
    void importInsertsBeforeTheGivenRow_data();
    void importInsertsBeforeTheGivenRow();
    void importTakesOnlyWholeValues();
    void importCompletesRowsOnlyWhenAsked();
    void importMapsXmlNamesAsWrittenAndKeepsEveryLine();
    void importOfAQuoteNeverClosedAddsNothing();
    void documentFoundByPathOrAPartOfIt_data();
    void documentFoundByPathOrAPartOfIt();
    void protectedBook_data();
    void protectedBook();
    void bookNotOpenedSaysWhyInTheLog_data();
    void bookNotOpenedSaysWhyInTheLog();
    void fileNotWrittenKeepsOldFile_data();
    void fileNotWrittenKeepsOldFile();
    void relativeFileMeansTheBooksFolder_data();
    void relativeFileMeansTheBooksFolder();
    void exportNeverReplacesAnOpenBook_data();
    void exportNeverReplacesAnOpenBook();
    void saveAsNeverReplacesAnotherOpenBook_data();
    void saveAsNeverReplacesAnotherOpenBook();
    void aLogNamingTheBookLeavesTheBook_data();
    void aLogNamingTheBookLeavesTheBook();
};

// The rows share a book of 12 lines whose accounts count up from 1000 and whose dates count up
// from 1 January 2026, so line n holds account 999 + n. The error number is the one printed in
// front of the text: 8 goes with "008:".
void CCmdExecuteDocumentTest::tableQueries_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("errorText");
    const QString cell = QStringLiteral("-cmd=get_cell");
    const QString table = QStringLiteral("-cmd_table=Items");
    const QString column = QStringLiteral("-cmd_column=Account");
    // Row 0 is the header: the answer is the column's display text, "Account number", while the
    // query names the column "Account".
    QTest::newRow("header row") << QStringList { cell, table, column, "-cmd_row=0" }
                                << "Account number" << 0 << "";
    // Rows count from 1, so row 2 is the second account, 1000 + 1 = 1001.
    QTest::newRow("by number") << QStringList { cell, table, column, "-cmd_row=2" } << "1001" << 0
                               << "";
    // Digits at the start are enough: "12x" is read as 12, the last line of the book, with account
    // 1000 + 11 = 1011.
    QTest::newRow("leading number")
        << QStringList { cell, table, column, "-cmd_row=12x" } << "1011" << 0 << "";
    // With an equals sign the row is searched by value: the line whose Account is 1004 is the
    // fifth, so its date is 5 January, answered as 20260105 without separators.
    QTest::newRow("by value") << QStringList { cell, table, "-cmd_column=Date",
        "-cmd_row=Account=1004" }
                              << "20260105" << 0 << "";
    // The text is cut at the equals signs into "Account", "1003" and "x"; the third part plays no
    // role. Were "1003=x" taken as the value, no row would match.
    QTest::newRow("only first value compared")
        << QStringList { cell, table, column, "-cmd_row=Account=1003=x" } << "1003" << 0 << "";
    // A number beyond the 12 lines is an error of its own and not an empty answer with code 0, so
    // a caller can tell a missing row from an empty cell.
    QTest::newRow("row past the end") << QStringList { cell, table, column, "-cmd_row=30" } << ""
                                      << 8 << "008: COMMAND ERROR:Row not found";
    // A sign is not skipped: "-2" leads neither to row 2 nor to a row counted from the end.
    QTest::newRow("signed number") << QStringList { cell, table, column, "-cmd_row=-2" } << "" << 8
                                   << "008: COMMAND ERROR:Row not found";
    // The parameter's value here is "=1003", so the column part is empty. The answer is error 9,
    // not 8: the comparison column is settled before a row is looked for.
    QTest::newRow("empty column part") << QStringList { cell, table, column,
        "-cmd_row==1003" } << "" << 9 << "009: COMMAND ERROR:Comparison column not found";
    // The column exists, so this gets as far as the search and ends with error 8; each line of the
    // book has an account, and the empty value matches none of them.
    QTest::newRow("empty value part") << QStringList { cell, table, column, "-cmd_row=Account=" }
                                      << "" << 8 << "008: COMMAND ERROR:Row not found";
    // An unknown column inside cmd_row gives error 9, whose text does not name it; an unknown
    // cmd_column, in the next row, gives error 7 followed by the name.
    QTest::newRow("unknown comparison column") << QStringList { cell, table, column,
        "-cmd_row=Nope=1" } << "" << 9 << "009: COMMAND ERROR:Comparison column not found";
    QTest::newRow("unknown column") << QStringList { cell, table, "-cmd_column=Nope", "-cmd_row=1" }
                                    << "" << 7 << "007: COMMAND ERROR:Column not found: Nope";
    // A query that answers nothing says so.
    QTest::newRow("no table") << QStringList { cell, column, "-cmd_row=1" } << "" << 4
                              << "004: COMMAND ERROR:Parameter not valid: cmd_table";
    // A table that is named but unknown is error 6 with its name, apart from error 4 for a table
    // that was not given at all.
    QTest::newRow("unknown table") << QStringList { cell, "-cmd_table=Nope", column, "-cmd_row=1" }
                                   << "" << 6 << "006: COMMAND ERROR:Table not found: Nope";
    // LineCount comes first and counts the 12 data lines without the header. Other tests rely on
    // that position when they look only at the start of the answer.
    QTest::newRow("table info")
        << QStringList { "-cmd=get_tableinfo", table }
        << "LineCount\t12\r\nFieldCount\t2\r\nTableNameXml\tItems\r\nTableName\tItems\r\n"
           "TableHeader\tItems\r\n"
        << 0 << "";
    // A line is answered as name, tab and value, each closed by CRLF, with the line number in
    // front. The date has dashes here, 2026-01-01, where get_cell gives the same kind of value as
    // 20260101.
    QTest::newRow("line, XML form") << QStringList { "-cmd=get_line", table, "-cmd_row=1" }
                                    << "LineNum\t1\r\nAccount\t1000\r\nDate\t2026-01-01\r\n"
                                    << 0 << "";
    // Adding "-cmd_op=A" switches the values to the local form. The date in this expected answer
    // is not compared literally: tableQueries() uses it as the sign to check the form in a looser
    // way.
    QTest::newRow("line, local form")
        << QStringList { "-cmd=get_line", table, "-cmd_row=1", "-cmd_op=A" }
        << "LineNum\t1\r\nAccount\t1000\r\nDate\t01.01.26\r\n"
        << 0 << "";
}

// Each row gets a fresh book of 12 lines and one run that exits. The row's arguments come first
// and the file and exit arguments are appended, so a row can leave out table or column but always
// has a book to open.
void CCmdExecuteDocumentTest::tableQueries()
{
    QFETCH(QStringList, args);
    QFETCH(QString, answer);
    QFETCH(int, error);
    QFETCH(QString, errorText);
    cartmgrtest::ManagerFixture f;
    const QString path = f.doc(QStringLiteral("book.ac2"));
    QVERIFY(writeItemsBook(path, 12));
    CmdExecute_param p = command(args << "-cmd_file=" + path << "-cmd_exit=1");
    CCmdExecute executor;
    executor.Execute(p);
    QCOMPARE(p.errorCode, error);
    // Both code and text are compared, and for the successful rows the text must be empty as well.
    QCOMPARE(p.errorText, errorText);
    if (answer.contains(QLatin1String("01.01.26"))) {
        // The local form follows the document's language; it is not the XML form.
        QVERIFY2(!p.answer.contains(QLatin1String("2026-01-01")), qPrintable(p.answer));
        QVERIFY(p.answer.startsWith(QLatin1String("LineNum\t1\r\nAccount\t1000\r\nDate\t")));
    } else {
        QCOMPARE(p.answer, answer);
    }
    // A batch run that exits gives its document back.
    QVERIFY(!p.document);
    // The look-up by path must find nothing: a book still listed would mean the run kept a
    // reference after it ended.
    QVERIFY(!f.mgr->TrovaCartellaDaNomeFile(path, false));
}

// One executor carries out all the runs here, so the list from documentsToShow() must follow the
// latest run: one book after an open without exit, none after a close or an open with exit. The
// accents and the space in the file name have to survive parsing and opening too.
void CCmdExecuteDocumentTest::openAndCloseInBatchRun()
{
    cartmgrtest::ManagerFixture f;
    const QString path = f.doc(QStringLiteral("book é à.ac2"));
    QVERIFY(writeItemsBook(path, 2));

    CmdExecute_param open = command({ "-cmd=file_open", "-cmd_file=" + path, "-cmd_exit=1" });
    CCmdExecute executor;
    executor.Execute(open);
    QCOMPARE(open.errorCode, 0);
    // The handled flag tells that the command name was recognised; it is checked apart from the
    // error code, since the two can differ in both directions in these tests.
    QVERIFY(open.handled);
    QVERIFY(executor.documentsToShow().isEmpty());
    QVERIFY(!f.mgr->TrovaCartellaDaNomeFile(path, false));

    // Without exit the opened document is to be shown; file_close gives it back.
    CmdExecute_param show = command({ "-cmd=file_open", "-cmd_file=" + path });
    executor.Execute(show);
    QCOMPARE(executor.documentsToShow().size(), 1);
    // The pointer is kept because file_close empties the list, while the reference taken by the
    // first run without exit still has to be given back by hand below.
    KivCartella* shown = executor.documentsToShow().first();
    CmdExecute_param close = command({ "-cmd=file_close", "-cmd_file=" + path });
    executor.Execute(close);
    QVERIFY(close.handled);
    QVERIFY(executor.documentsToShow().isEmpty());
    // The look-up's reference is gone; the one of the first run remains.
    QCOMPARE(f.mgr->RilasciaKivCartella(shown, false), 1);

    CmdExecute_param missing
        = command({ "-cmd=file_open", "-cmd_file=" + f.doc("none.ac2"), "-cmd_exit=1" });
    executor.Execute(missing);
    // A missing book ends with the "not found" code; the same path is used further down with a
    // name that is no command.
    QCOMPARE(missing.errorCode, int(CCmdExecute::ERR_CMDFILENONTROVATO));

    // A name in another case is no command: the run still opens its file and
    // closes it again, and its status says that no command ran.
    CmdExecute_param otherCase = command({ "-cmd=File_Open", "-cmd_file=" + path, "-cmd_exit=1" });
    executor.Execute(otherCase);
    // The error alone would not show whether the book was closed again, so the look-up by path
    // follows: an unknown command with exit must leave nothing open.
    QCOMPARE(otherCase.errorCode, int(CCmdExecute::ERR_CMDCOMANDONONVALIDO));
    QVERIFY(!otherCase.handled);
    QVERIFY(!f.mgr->TrovaCartellaDaNomeFile(path, false));
    CmdExecute_param otherCaseShown = command({ "-cmd=File_Open", "-cmd_file=" + path });
    executor.Execute(otherCaseShown);
    QCOMPARE(otherCaseShown.errorCode, int(CCmdExecute::ERR_CMDCOMANDONONVALIDO));
    // Without exit the book opened for the unknown command is offered for showing like one from
    // file_open, and its one reference is released here so that it does not stay open.
    QCOMPARE(executor.documentsToShow().size(), 1);
    QCOMPARE(f.mgr->RilasciaKivCartella(executor.documentsToShow().first(), false), 1);
    CmdExecute_param otherCaseMissing
        = command({ "-cmd=File_Open", "-cmd_file=" + f.doc("none.ac2"), "-cmd_exit=1" });
    executor.Execute(otherCaseMissing);
    // With both the file missing and the command unknown, the missing file is reported: the book
    // is opened before the command name is judged.
    QCOMPARE(otherCaseMissing.errorCode, int(CCmdExecute::ERR_CMDFILENONTROVATO));
}

// Covers three outcomes of saving: no target name, a copy under a new name, and a save that names
// a table the book does not have.
void CCmdExecuteDocumentTest::saveAsKeepsRowsAndMissingTableSavesNothing()
{
    cartmgrtest::ManagerFixture f;
    const QString path = f.doc(QStringLiteral("book.ac2"));
    const QString copy = f.doc(QStringLiteral("copy.ac2"));
    QVERIFY(writeItemsBook(path, 3));
    CCmdExecute executor;

    // Without "-cmd_p1" there is no target, which is a parameter error and not a save over the
    // book's own file.
    CmdExecute_param noName = command({ "-cmd=file_saveas", "-cmd_file=" + path, "-cmd_exit=1" });
    executor.Execute(noName);
    QCOMPARE(noName.errorCode, int(CCmdExecute::ERR_CMDPARAMNONVALIDO));

    CmdExecute_param save
        = command({ "-cmd=file_saveas", "-cmd_file=" + path, "-cmd_p1=" + copy, "-cmd_exit=1" });
    executor.Execute(save);
    QCOMPARE(save.errorCode, 0);
    // The rows are counted in the file that was written, not in the book the run had in memory.
    QCOMPARE(itemsbook::itemRows(copy), 3);

    // The bytes are taken before the faulty save. Comparing them afterwards also catches a rewrite
    // that keeps the three rows but changes the file in some other way.
    const QByteArray before = cartmgrtest::readBytes(copy);
    CmdExecute_param wrongTable
        = command({ "-cmd=file_save", "-cmd_file=" + copy, "-cmd_table=Nope", "-cmd_exit=1" });
    executor.Execute(wrongTable);
    // file_save has no use for a table in this run, yet a wrong name stops it before anything is
    // written.
    QCOMPARE(wrongTable.errorCode, int(CCmdExecute::ERR_CMDTABNONTROVATA));
    QCOMPARE(cartmgrtest::readBytes(copy), before);
}

// Checks which rows go for a given first row in "-cmd_p1" and count in "-cmd_p2", always through
// the saved file.
void CCmdExecuteDocumentTest::deleteLines()
{
    cartmgrtest::ManagerFixture f;
    const QString path = f.doc(QStringLiteral("book.ac2"));
    QVERIFY(writeItemsBook(path, 4));
    CCmdExecute executor;
    // Reads the accounts back with one run per row. Each of these runs exits and closes the book,
    // so the next one reads the file again and the list shows what was really saved.
    const auto accounts = [&]() {
        QStringList conti;
        // Four rows are asked for even when fewer remain. A row that is gone gives an error and is
        // left out, so after one deletion the list has three entries.
        for (int riga = 1; riga <= 4; ++riga) {
            CmdExecute_param q = command({ "-cmd=get_cell", "-cmd_file=" + path, "-cmd_table=Items",
                "-cmd_column=Account", "-cmd_row=" + QString::number(riga), "-cmd_exit=1" });
            executor.Execute(q);
            if (q.errorCode == 0)
                conti.append(q.answer);
        }
        return conti;
    };

    // A first row outside the table deletes nothing; the smallest number
    // used to wrap round when stepped down.
    for (const char* first : { "0", "", "-99999999999", "99999999999", "5" }) {
        // The count is 2 in each case, so a first row wrongly pulled into the range would show:
        // "0" taken as 1 would remove 1000 and 1001. "5" is just one past the last of the four
        // rows, and the two long numbers do not fit into 32 bits.
        CmdExecute_param none = command({ "-cmd=deletelines", "-cmd_file=" + path,
            "-cmd_table=Items", QStringLiteral("-cmd_p1=") + first, "-cmd_p2=2", "-cmd_exit=1" });
        executor.Execute(none);
        // Deleting nothing is not an error; only the unchanged list tells that the first row was
        // out of range.
        QCOMPARE(none.errorCode, 0);
        QCOMPARE(accounts(), (QStringList { "1000", "1001", "1002", "1003" }));
    }

    // A count of 0 deletes the one row; the batch run saves the file.
    CmdExecute_param one = command({ "-cmd=deletelines", "-cmd_file=" + path, "-cmd_table=Items",
        "-cmd_p1=2", "-cmd_p2=0", "-cmd_exit=1" });
    executor.Execute(one);
    QCOMPARE(one.errorCode, 0);
    // Row 2 is account 1001, so 1000, 1002 and 1003 stay, in their order.
    QCOMPARE(accounts(), (QStringList { "1000", "1002", "1003" }));
}

// Goes through exports that must fail and one that must work. The failing ones come first and are
// checked to leave no file, so the file found at the end can only come from the last run.
void CCmdExecuteDocumentTest::exportFormats()
{
    cartmgrtest::ManagerFixture f;
    const QString path = f.doc(QStringLiteral("book.ac2"));
    const QString jcsv = f.doc(QStringLiteral("book.jcsv"));
    QVERIFY(writeItemsBook(path, 2));
    CCmdExecute executor;

    CmdExecute_param csv = command({ "-cmd=export", "-cmd_file=" + path, "-cmd_p2=csv",
        "-cmd_p1=" + f.doc("book.csv"), "-cmd_exit=1" });
    executor.Execute(csv);
    // The command was recognised although it failed: handled is true here together with an error
    // code.
    QVERIFY(csv.handled);
    // A format that writes nothing is no success: error 4 names it, for the
    // book or a table.
    QCOMPARE(csv.errorCode, int(CCmdExecute::ERR_CMDPARAMNONVALIDO));
    QVERIFY(csv.errorText.endsWith(QLatin1String("csv")));
    // The error must not leave an empty or half-written file under the name asked for.
    QVERIFY(!QFile::exists(f.doc("book.csv")));
    CmdExecute_param csvTable = command({ "-cmd=export", "-cmd_file=" + path, "-cmd_table=Items",
        "-cmd_p2=csv", "-cmd_p1=" + f.doc("book.csv"), "-cmd_exit=1" });
    executor.Execute(csvTable);
    QVERIFY(csvTable.handled);
    QCOMPARE(csvTable.errorCode, int(CCmdExecute::ERR_CMDPARAMNONVALIDO));
    QVERIFY(!QFile::exists(f.doc("book.csv")));

    // So is an output that cannot be written, of the book or of one table.
    const QString nowhere = f.doc(QStringLiteral("no such folder/book.jcsv"));
    // An empty string stands for the whole book, the other entry for one table. Both ways of
    // exporting have to report a missing folder with the same code and the full path.
    for (const QString& table : { QString(), QStringLiteral("-cmd_table=Accounts") }) {
        QStringList args { "-cmd=export", "-cmd_file=" + path, "-cmd_p2=jcsv", "-cmd_p1=" + nowhere,
            "-cmd_exit=1" };
        // The table argument is added only when there is one; an empty string in the list would be
        // passed on as an argument.
        if (!table.isEmpty())
            args << table;
        CmdExecute_param unwritable = command(args);
        executor.Execute(unwritable);
        QCOMPARE(unwritable.errorCode, int(CCmdExecute::ERR_CMDFILENONSCRITTO));
        QCOMPARE(unwritable.errorText, "011: COMMAND ERROR:File not written: " + nowhere);
        QVERIFY(!QFile::exists(nowhere));
    }

    // The book has no dates to break the VAT report into periods: asked for
    // them, as by default, the export fails and writes nothing.
    CmdExecute_param byPeriod = command(
        { "-cmd=export", "-cmd_file=" + path, "-cmd_p2=jcsv", "-cmd_p1=" + jcsv, "-cmd_exit=1" });
    executor.Execute(byPeriod);
    // The format is known and the folder exists, so this is the "not written" code and not the
    // parameter error that "csv" gave.
    QCOMPARE(byPeriod.errorCode, int(CCmdExecute::ERR_CMDFILENONSCRITTO));
    QVERIFY(!QFile::exists(jcsv));
    CmdExecute_param whole = command({ "-cmd=export", "-cmd_file=" + path, "-cmd_p2=jcsv",
        "-cmd_p1=" + jcsv, "-export_include=l", "-cmd_exit=1" });
    // Apart from "-export_include=l" the arguments are those of the run before, so that option
    // alone makes the difference between failing and succeeding.
    executor.Execute(whole);
    QCOMPARE(whole.errorCode, 0);
    // The engine of the book exports the whole accounting file: its own
    // tables and the file information.
    const QByteArray written = cartmgrtest::readBytes(jcsv);
    // Two entries are looked for, one of the accounting tables and the file information. On
    // failure the message shows only the first 600 bytes, as the whole export would flood the
    // output.
    QVERIFY2(written.contains("{\"table\":\"Accounts\"}")
            && written.contains("{\"table\":\"FileInfo\"}"),
        written.isEmpty() ? "nothing written" : written.left(600).constData());
}

// Each row gives the extra arguments and the sheets that must be present. Further sheets in the
// file do not make the test fail.
void CCmdExecuteDocumentTest::exportOpenDocumentSpreadsheet_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("sheets");
    // With one table named, that table is the sheet, and only this row goes on to the check of the
    // cell values.
    QTest::newRow("one table") << QStringList { "-cmd_table=Items" } << QStringList { "Items" };
    // The accounting export writes the book's own tables.
    // Without the VAT report by period, which a book without dates cannot make.
    QTest::newRow("whole book") << QStringList { "-export_include=l" }
                                << QStringList { "Accounts", "Totals", "VatCodes", "Journal",
                                       "FileInfo" };
}

// "ods" names the OpenDocument spreadsheet: a package whose content
// document a strict parser reads whole, the Items sheet holding every value
// in its own type.
void CCmdExecuteDocumentTest::exportOpenDocumentSpreadsheet()
{
    // The package is unpacked first, then its content document is walked once, collecting the
    // sheet names and the cells of the Items sheet into flat lists that are compared after the
    // loop.
    QFETCH(QStringList, args);
    QFETCH(QStringList, sheets);
    cartmgrtest::ManagerFixture f;
    const QString path = f.doc(QStringLiteral("book.ac2"));
    const QString out = f.doc(QStringLiteral("book.ods"));
    QVERIFY(writeItemsBook(path, 3));
    CmdExecute_param p = command(QStringList { "-cmd=export", "-cmd_file=" + path, "-cmd_p2=ods",
                                     "-cmd_p1=" + out, "-cmd_exit=1" }
        + args);
    // A temporary executor is enough: the results are read from p, which outlives it.
    CCmdExecute().Execute(p);
    QCOMPARE(p.errorCode, 0);

    const QList<QPair<QString, QByteArray>> entries = OdsPackage::Read(cartmgrtest::readBytes(out));
    // Exactly three entries are expected. The mimetype entry has to be first, because programs
    // recognise an OpenDocument package by it.
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.first().first, QStringLiteral("mimetype"));
    QCOMPARE(entries.last().first, QStringLiteral("content.xml"));
    const QByteArray written = entries.last().second;
    // The reader is namespace-aware, so the checks below compare namespace and local name and do
    // not depend on the prefixes the writer chose.
    QXmlStreamReader xml(written);
    const QString office = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
    const QString tableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
    const QString textNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
    QString root;
    QStringList names;
    QStringList cells;
    QString sheet;
    // Only start elements matter. The loop also ends when the reader meets an error, so the lists
    // may be incomplete until hasError() has been checked.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Filled once by the first start element, which is the root; the elements after it find
        // the string set and leave it alone.
        if (root.isEmpty())
            root = xml.namespaceUri() + QLatin1Char(' ') + xml.name();
        if (xml.namespaceUri() == tableNs && xml.name() == QLatin1String("table")) {
            // The current sheet is remembered, so that the cells that follow are assigned to it
            // until the next table begins.
            sheet = xml.attributes().value(tableNs, QStringLiteral("name")).toString();
            names << sheet;
        } else if (sheet == QLatin1String("Items") && xml.namespaceUri() == tableNs
            && xml.name() == QLatin1String("table-cell")) {
            const QString type
                = xml.attributes().value(office, QStringLiteral("value-type")).toString();
            const QString date
                = xml.attributes().value(office, QStringLiteral("date-value")).toString();
            // A date cell adds its typed value, marked with "date ", before the text paragraph
            // inside it is reached. One date therefore gives two entries, such as "date
            // 2026-01-01" and "2026-01-01".
            if (type == QLatin1String("date"))
                cells << QStringLiteral("date ") + date;
        } else if (sheet == QLatin1String("Items") && xml.namespaceUri() == textNs
            && xml.name() == QLatin1String("p")) {
            // Reads up to the paragraph's end tag. A child element inside would raise a reader
            // error, which the check after the loop reports.
            cells << xml.readElementText();
        }
    }
    // Has to come before the comparisons, since a document cut off in the middle would otherwise
    // show up only as missing sheets or cells.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Compares the root by namespace and local name, joined with a space in the same way as in the
    // loop.
    QCOMPARE(root, office + QStringLiteral(" document-content"));
    for (const QString& name : sheets)
        QVERIFY2(names.contains(name), qPrintable(names.join(',')));
    // The whole-book export has no Items sheet in its list, so there are no cells to compare.
    if (!sheets.contains(QStringLiteral("Items")))
        return;
    for (int i = 0; i < 3; ++i) {
        // The day is padded to two digits: i = 0 gives 2026-01-01, which belongs to account 1000.
        const QString date = QStringLiteral("2026-01-%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        // Finds the account as a whole entry, not as part of one. The two entries after it must be
        // the typed date and the shown date of the same row.
        const int at = cells.indexOf(QString::number(1000 + i));
        QVERIFY2(at >= 0, qPrintable(cells.join(',')));
        QCOMPARE(cells.mid(at + 1, 2), (QStringList { "date " + date, date }));
    }
}

// Imports a tab-separated file into a table, reads it back from the saved book and exports the
// table again.
void CCmdExecuteDocumentTest::importAndExportOneTable()
{
    cartmgrtest::ManagerFixture f;
    const QString path = f.doc(QStringLiteral("book.ac2"));
    QVERIFY(writeItemsBook(path, 2));
    const QString rows = f.doc(QStringLiteral("rows.txt"));
    // The first line names the columns and each further line is one row; the dates are written
    // without separators.
    QVERIFY(cartmgrtest::writeBytes(rows, "Account\tDate\n5000\t20260301\n5001\t20260302\n"));
    CCmdExecute executor;

    // An import in a batch run that exits is saved with the document.
    CmdExecute_param import = command({ "-cmd=import", "-cmd_file=" + path, "-cmd_table=Items",
        "-cmd_p1=" + rows, "-cmd_exit=1" });
    executor.Execute(import);
    QCOMPARE(import.errorCode, 0);
    CmdExecute_param info = command({ "-cmd=get_cell", "-cmd_file=" + path, "-cmd_table=Items",
        "-cmd_column=Date", "-cmd_row=Account=5001", "-cmd_exit=1" });
    // The row is found by its account, so this holds wherever the import put it. The answer is the
    // date from the second line of the file.
    executor.Execute(info);
    QCOMPARE(info.answer, QStringLiteral("20260302"));

    CmdExecute_param missing = command({ "-cmd=import", "-cmd_file=" + path, "-cmd_table=Items",
        "-cmd_p1=" + f.doc("none.txt"), "-cmd_exit=1" });
    executor.Execute(missing);
    // A missing import file is reported with the same code as a missing book.
    QCOMPARE(missing.errorCode, int(CCmdExecute::ERR_CMDFILENONTROVATO));

    // The table alone, in the format asked.
    const QString out = f.doc(QStringLiteral("items.jcsv"));
    CmdExecute_param table = command({ "-cmd=export", "-cmd_file=" + path, "-cmd_table=Items",
        "-cmd_p2=jcsv", "-cmd_p1=" + out, "-cmd_exit=1" });
    executor.Execute(table);
    QCOMPARE(table.errorCode, 0);
    const QByteArray written = cartmgrtest::readBytes(out);
    // An old account and an imported one must both be in the export, which shows that it was made
    // from the book with the import saved in it.
    QVERIFY2(written.contains("5001") && written.contains("1000"), written.constData());
}

// The book has accounts 1000 and 1001, the file 5000 and 5001. The position is the row the new
// lines are put in front of, and a position that names no existing row appends them.
void CCmdExecuteDocumentTest::importInsertsBeforeTheGivenRow_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QStringList>("accounts");
    const QStringList appended { "1000", "1001", "5000", "5001" };
    // The null string means that "-cmd_p2" is not passed at all; "zero" passes it with 0. Both
    // append.
    QTest::newRow("none") << QString() << appended;
    QTest::newRow("zero") << QStringLiteral("0") << appended;
    QTest::newRow("first") << QStringLiteral("1") << QStringList { "5000", "5001", "1000", "1001" };
    // Before row 2 means between the two old rows, and the imported lines keep the order of the
    // file.
    QTest::newRow("second") << QStringLiteral("2") << QStringList { "1000", "5000", "5001", "1001" };
    // With two rows, 3 is the first position behind the end. It appends like 9 does, and neither
    // is an error.
    QTest::newRow("after the last") << QStringLiteral("3") << appended;
    QTest::newRow("past the end") << QStringLiteral("9") << appended;
}

void CCmdExecuteDocumentTest::importInsertsBeforeTheGivenRow()
{
    QFETCH(QString, position);
    QFETCH(QStringList, accounts);
    cartmgrtest::ManagerFixture f;
    const QString path = f.doc(QStringLiteral("book.ac2"));
    QVERIFY(writeItemsBook(path, 2));
    const QString rows = f.doc(QStringLiteral("rows.txt"));
    QVERIFY(cartmgrtest::writeBytes(rows, "Account\tDate\n5000\t20260301\n5001\t20260302\n"));
    CCmdExecute executor;
    QStringList args { "-cmd=import", "-cmd_file=" + path, "-cmd_table=Items", "-cmd_p1=" + rows,
        "-cmd_exit=1" };
    // isNull() and not isEmpty(), as only the null string stands for a parameter left out.
    if (!position.isNull())
        args << "-cmd_p2=" + position;
    CmdExecute_param import = command(args);
    executor.Execute(import);
    QCOMPARE(import.errorCode, 0);
    QStringList read;
    // Reads one row more than expected, so a surplus row would enter the list: for four accounts
    // row 5 is asked for too, and must fail.
    for (int row = 1; row <= accounts.size() + 1; ++row) {
        CmdExecute_param get = command({ "-cmd=get_cell", "-cmd_file=" + path, "-cmd_table=Items",
            "-cmd_column=Account", "-cmd_row=" + QString::number(row), "-cmd_exit=1" });
        executor.Execute(get);
        // The first failing row ends the reading. If the import had added too few rows, the
        // comparison below shows a shorter list.
        if (get.errorCode != 0)
            break;
        read << get.answer;
    }
    QCOMPARE(read, accounts);
}

// Four transactions as a user writes them: each value is stored as written or
// named with its row, column and text, and the run does not end as a success.
// "-cmd_op=A" lets the document's logic complete the imported rows (a VAT
// book takes the VAT code of the accounts); without it the rows are
// inserted as the file gives them.
void CCmdExecuteDocumentTest::importCompletesRowsOnlyWhenAsked()
{
    // The same file is imported twice, into two books built alike, once without and once with
    // "-cmd_op=A". Only the VAT code of the imported row tells the runs apart.
    cartmgrtest::ManagerFixture f;
    const QString rows = f.doc(QStringLiteral("rows.txt"));
    // The file has no VatCode column, so any code found later was put in by the document's logic
    // and not by the file.
    QVERIFY(cartmgrtest::writeBytes(
        rows, "Date\tDoc\tAccountDebit\tAccountCredit\tAmount\n20240105\t1\t4000\t1000\t108.00\n"));
    for (const bool asked : { false, true }) {
        const QString path
            = f.doc(asked ? QStringLiteral("asked.ac2") : QStringLiteral("plain.ac2"));
        {
            // The book is built in memory and written out in a block of its own, so it is
            // destroyed before the run opens the file.
            std::unique_ptr<KivCartella> libro = DocumentBuilder().programEngine().build();
            QVERIFY(libro);
            KDTabDati* accounts = libro->GetTabDati(100);
            KDTabDati* codes = libro->GetTabDati(110);
            // The column that takes the VAT code of an account must exist, or the values set below
            // would prove nothing.
            QVERIFY(accounts && codes && accounts->ExistColonna(1042));
            // The credit account 1000 gets no code and the debit account 4000 gets V8, so a
            // completed row can only take V8 from the debit side.
            for (const auto& account :
                { QStringList { "1000", "" }, QStringList { "4000", "V8" } }) {
                TipoRiga riga;
                riga.CampoDatiSet(1011, account.at(0));
                riga.CampoDatiSet(1042, account.at(1));
                accounts->GetRigheMap(KDTabDati::ListaBase)->AddRiga(riga, true);
            }
            // V8 must also exist in the table of codes, with its rate of 8.00, so that the code
            // given to the account refers to something.
            TipoRiga code;
            code.CampoDatiSet(1011, QStringLiteral("V8"));
            code.CampoDatiSet(1016, QStringLiteral("8.00"));
            codes->GetRigheMap(KDTabDati::ListaBase)->AddRiga(code, true);
            QVERIFY(writeDocumentFile(*libro, path));
        }
        CCmdExecute executor;
        QStringList args { "-cmd=import", "-cmd_file=" + path, "-cmd_table=Transactions",
            "-cmd_p1=" + rows, "-cmd_exit=1" };
        if (asked)
            args << QStringLiteral("-cmd_op=A");
        CmdExecute_param import = command(args);
        executor.Execute(import);
        // The run succeeds in both cases; completing the row is a choice and not a condition for
        // the import.
        QCOMPARE(import.errorCode, 0);
        CmdExecute_param get = command({ "-cmd=get_cell", "-cmd_file=" + path,
            "-cmd_table=Transactions", "-cmd_column=VatCode", "-cmd_row=Doc=1", "-cmd_exit=1" });
        executor.Execute(get);
        QCOMPARE(get.errorCode, 0);
        // Without the option the cell must be there and empty: error code 0 with an empty answer,
        // not a missing row.
        QCOMPARE(get.answer, asked ? QStringLiteral("V8") : QString());
    }
}

// The header names the columns by their XML names as written (not their
// display names, not trimmed, in their case); a line whose values were all
// refused is a row all the same, and a header that names no column at all
// gives rows without values.
void CCmdExecuteDocumentTest::importMapsXmlNamesAsWrittenAndKeepsEveryLine()
{
    // Two imports into the same book: first a header with three names that do not match, then one
    // in which no name matches.
    cartmgrtest::ManagerFixture f;
    const QString path = f.doc(QStringLiteral("book.ac2"));
    {
        std::unique_ptr<KivCartella> libro = DocumentBuilder().programEngine().build();
        QVERIFY(libro);
        QVERIFY(writeDocumentFile(*libro, path));
    }
    const QString rows = f.doc(QStringLiteral("rows.txt"));
    // " Doc" has a leading space, "Invoice" is no XML name of the table and "amount" is in the
    // wrong case. The middle line has values only under these three, so nothing of it is stored,
    // and yet it must count as a row.
    QVERIFY(cartmgrtest::writeBytes(rows,
        "Date\t Doc\tInvoice\tDescription\tamount\n"
        "20240105\t1\tF1\tfirst\t10.00\n"
        "\t2\tF2\t\tx\n"
        "20240107\t3\tF3\tthird\t30.00\n"));
    const QString log = f.doc(QStringLiteral("run.log"));
    CCmdExecute executor;
    CmdExecute_param import = command({ "-cmd=import", "-cmd_file=" + path,
        "-cmd_table=Transactions", "-cmd_p1=" + rows, "-log_file=" + log, "-cmd_exit=1" });
    executor.Execute(import);
    QCOMPARE(import.errorCode, 0);
    const QString written = QString::fromUtf8(cartmgrtest::readBytes(log));
    // The names are looked for with their quotes, so the leading space of " Doc" has to be visible
    // in the log and each name must share a line with its reason.
    for (const char* name : { "\" Doc\"", "\"Invoice\"", "\"amount\"" })
        QVERIFY2(logLine(written, { QLatin1String(name), QLatin1String("Column not found") }),
            qPrintable(written));
    QStringList descriptions;
    // Stops at the first row that does not exist, or after 8. The count is used again below, so
    // the new book and the three imported lines together must not exceed 8 rows.
    for (int row = 1; row <= 8; ++row) {
        CmdExecute_param get
            = command({ "-cmd=get_cell", "-cmd_file=" + path, "-cmd_table=Transactions",
                "-cmd_column=Description", "-cmd_row=" + QString::number(row), "-cmd_exit=1" });
        executor.Execute(get);
        if (get.errorCode != 0)
            break;
        descriptions << get.answer;
    }
    // Makes sure that the start position given to mid() in the next check is not negative.
    QVERIFY2(descriptions.size() >= 3, qPrintable(descriptions.join('|')));
    // Only the last three rows are compared, so rows the new book may already have do not matter.
    // The empty text in the middle is the line without stored values.
    QCOMPARE(descriptions.mid(descriptions.size() - 3), QStringList({ "first", "", "third" }));

    // Neither name exists in the table, but the two lines below the header still have to give two
    // rows.
    QVERIFY(cartmgrtest::writeBytes(rows, "Nope\tNada\nx\ty\nz\tw\n"));
    CmdExecute_param unknown = command({ "-cmd=import", "-cmd_file=" + path,
        "-cmd_table=Transactions", "-cmd_p1=" + rows, "-log_file=" + log, "-cmd_exit=1" });
    executor.Execute(unknown);
    QCOMPARE(unknown.errorCode, 0);
    CmdExecute_param info = command(
        { "-cmd=get_tableinfo", "-cmd_file=" + path, "-cmd_table=Transactions", "-cmd_exit=1" });
    executor.Execute(info);
    // The count is the one before plus 2. The CRLF belongs to the comparison: without it an
    // expected 5 would also accept 50.
    QVERIFY2(
        info.answer.startsWith(QStringLiteral("LineCount\t%1\r\n").arg(descriptions.size() + 2)),
        qPrintable(info.answer));
}

// Three transactions, the first description opening a quote it never
// closes: read on, the other two rows would vanish into that description.
// Neither the batch run nor the table's import adds a row; both name the
// line where the quote opened, and the batch run ends with an error.
void CCmdExecuteDocumentTest::importOfAQuoteNeverClosedAddsNothing()
{
    // The same file goes through both ways of importing: a batch run on a saved book, then
    // Execute_CmdImport on a table in memory.
    cartmgrtest::ManagerFixture f;
    const QString path = f.doc(QStringLiteral("book.ac2"));
    {
        std::unique_ptr<KivCartella> libro = DocumentBuilder().programEngine().build();
        QVERIFY(libro);
        QVERIFY(writeDocumentFile(*libro, path));
    }
    const QString rows = f.doc(QStringLiteral("rows.txt"));
    QVERIFY(cartmgrtest::writeBytes(rows,
        "Date\tDescription\tAccountDebit\tAccountCredit\tAmount\n"
        "20240105\t\"Rent, January\t1000\t2000\t100.00\n"
        "20240106\tPhone\t1000\t2000\t20.00\n"
        "20240107\tPaper\t1000\t2000\t30.00\n"));
    const QString log = f.doc(QStringLiteral("run.log"));
    CCmdExecute executor;
    // Takes the first line of the answer, "LineCount", a tab and the number, and compares it as
    // text. Each call opens the saved file again.
    const auto lineCount = [&]() {
        CmdExecute_param info = command({ "-cmd=get_tableinfo", "-cmd_file=" + path,
            "-cmd_table=Transactions", "-cmd_exit=1" });
        executor.Execute(info);
        return info.answer.section(QLatin1String("\r\n"), 0, 0);
    };
    const QString before = lineCount();
    // Without this check two failed queries would give two empty texts, and the comparison at the
    // end would pass for no reason.
    QVERIFY2(before.startsWith(QLatin1String("LineCount\t")), qPrintable(before));
    CmdExecute_param import = command({ "-cmd=import", "-cmd_file=" + path,
        "-cmd_table=Transactions", "-cmd_p1=" + rows, "-log_file=" + log, "-cmd_exit=1" });
    executor.Execute(import);
    // The file exists but is refused as a whole, with the same code as a file not found; the log
    // has to say what was wrong.
    QCOMPARE(import.errorCode, int(CCmdExecute::ERR_CMDFILENONTROVATO));
    const QString written = QString::fromUtf8(cartmgrtest::readBytes(log));
    QVERIFY2(
        written.contains(QLatin1String("rows.txt")) && written.contains(QLatin1String("line 2")),
        qPrintable(written));
    // Counted after the run has saved or not saved, so a row added and then stored would be seen
    // here.
    QCOMPARE(lineCount(), before);

    // The table's own import (Data > Import rows) takes the same step.
    std::unique_ptr<KivCartella> libro = DocumentBuilder().programEngine().build();
    QVERIFY(libro);
    auto* transactions = qobject_cast<KDTabDati*>(
        libro->GetKivDataUnitFromNameXml(QStringLiteral("Transactions"), true));
    QVERIFY(transactions);
    const int rowsBefore = transactions->GetNrRighe();
    f.messages.ClearList(false);
    DefStrutDatiExport text;
    text.fileName = rows;
    // This form takes the book and the table directly, with no arguments to parse and no file to
    // open.
    CmdExecute_param table(libro.get(), transactions);
    // The import reports the refusal by its return value here, as no Execute() surrounds it to set
    // the outcome of a run.
    QVERIFY(!CCmdExecute().Execute_CmdImport(table, text));
    QCOMPARE(transactions->GetNrRighe(), rowsBefore);
    const QString shown = f.messageTexts().join(QLatin1Char('\n'));
    QVERIFY2(shown.contains(QLatin1String("line 2")), qPrintable(shown));
}

// Values as a user writes them: each is stored as its column takes it or
// named with its column and text; the rows stay, without the values refused,
// and values beyond the header go unread. The engine cleans a value before
// its check, as it does when one is typed.
void CCmdExecuteDocumentTest::importTakesOnlyWholeValues()
{
    // Under Swiss German settings "03.03.17" and "1'234.50" are forms a user would type, so their
    // refusal below comes from the rule for text files and not from a foreign locale. Made before
    // the fixture, the setting is undone after the fixture is gone.
    RegionalSetup regional(QStringLiteral("de_CH"));
    cartmgrtest::ManagerFixture f;
    const QString path = f.doc(QStringLiteral("book.ac2"));
    {
        std::unique_ptr<KivCartella> libro = DocumentBuilder().programEngine().build();
        QVERIFY(libro);
        QVERIFY(libro->GetKivDataUnitFromNameXml(QStringLiteral("Transactions"), true));
        QVERIFY(writeDocumentFile(*libro, path));
    }
    const QString rows = f.doc(QStringLiteral("rows.txt"));
    // Each line tries something different: ";1100" is cleaned to 1100, "12x.5" is no number, the
    // third line uses typed forms, the fourth has a date as amount, and the fifth has month 13, an
    // amount with four decimals and a seventh value under a header of six columns.
    QVERIFY(cartmgrtest::writeBytes(rows,
        "Date\tDoc\tDescription\tAmount\tAccountDebit\tBogus\n"
        "2017-03-01\t1\tas exported\t1234.50\t;1100\tx\n"
        "20170302\t2\tinternal date\t12x.5\n"
        "03.03.17\t3\tas typed\t1'234.50\n"
        "2017-03-04\t4\tdate as amount\t2017-03-04\n"
        "2017-13-05\t5\trounded\t12.3456\t\t\textra\n"));
    const QString log = f.doc(QStringLiteral("run.log"));
    CCmdExecute executor;
    CmdExecute_param import = command({ "-cmd=import", "-cmd_file=" + path,
        "-cmd_table=Transactions", "-cmd_p1=" + rows, "-log_file=" + log, "-cmd_exit=1" });
    executor.Execute(import);

    const QString written = QString::fromUtf8(cartmgrtest::readBytes(log));
    // Each entry lists parts that must stand together in one log line: the column, the refused
    // text in quotes and the reason.
    const QList<QStringList> expected {
        { "\"Bogus\"", "Column not found" },
        { "Amount", "\"12x.5\"", "Must be a numeric value" },
        // A text file takes the values in their XML form: the typed form is
        // refused whole, not read in part.
        { "Date", "\"03.03.17\"", "Invalid date" },
        { "Amount", "\"1'234.50\"", "Must be a numeric value" },
        { "Amount", "\"2017-03-04\"", "Must be a numeric value" },
        { "Date", "\"2017-13-05\"", "Invalid date" },
    };
    for (const QStringList& parts : expected)
        QVERIFY2(logLine(written, parts), qPrintable(parts.join(' ') + ":\n" + written));
    // Values that were stored, cleaned, rounded or never read must not be mentioned. The refused
    // "1'234.50" does not disturb the search for "1234.50", because the apostrophe stands between
    // the digits.
    for (const char* unseen : { "1234.50", "extra", "12.3456", ";1100" })
        QVERIFY2(!written.contains(QLatin1String(unseen)), qPrintable(written));
    // Refused values are reported in the log but do not turn the run into a failure.
    QCOMPARE(import.errorCode, 0);

    // What was taken is stored as written; the rows stay, without the
    // values refused.
    const QList<QPair<QString, QString>> cells { { "Doc=1", "20170301" }, { "Doc=2", "20170302" },
        { "Doc=3", "" }, { "Doc=4", "20170304" }, { "Doc=5", "" } };
    // Goes with cells by index: the third entry is the amount of "Doc=3". The last one is 12.3456
    // rounded to two decimals, 12.35, with no message.
    const QStringList amounts { "1234.50", "", "", "", "12.35" };
    for (int i = 0; i < cells.size(); ++i) {
        // Rows are found by their Doc value, so rows that were in the book before do not shift the
        // comparison. An empty expected text means the row exists but the value was refused.
        for (const QString& column : { QStringLiteral("Date"), QStringLiteral("Amount") }) {
            CmdExecute_param get
                = command({ "-cmd=get_cell", "-cmd_file=" + path, "-cmd_table=Transactions",
                    "-cmd_column=" + column, "-cmd_row=" + cells.at(i).first, "-cmd_exit=1" });
            executor.Execute(get);
            QCOMPARE(get.errorCode, 0);
            QCOMPARE(
                get.answer, column == QLatin1String("Date") ? cells.at(i).second : amounts.at(i));
        }
    }
    CmdExecute_param account = command({ "-cmd=get_cell", "-cmd_file=" + path,
        "-cmd_table=Transactions", "-cmd_column=AccountDebit", "-cmd_row=Doc=1", "-cmd_exit=1" });
    executor.Execute(account);
    // The semicolon in front of the account was removed before the value was checked and stored.
    QCOMPARE(account.answer, QStringLiteral("1100"));

    // The same file written whole imports without a word.
    QVERIFY(cartmgrtest::writeBytes(
        rows, "Date\tDoc\tAmount\n2017-03-01\t6\t10\n20170302\t7\t0.5\n2017-02-01\t8\t1000\n"));
    CmdExecute_param clean = command({ "-cmd=import", "-cmd_file=" + path,
        "-cmd_table=Transactions", "-cmd_p1=" + rows, "-log_file=" + log, "-cmd_exit=1" });
    executor.Execute(clean);
    const QString cleanLog = QString::fromUtf8(cartmgrtest::readBytes(log));
    // The log has the same path as in the first run, so an empty file also shows that the messages
    // of that run do not remain in it.
    QVERIFY2(clean.errorCode == 0 && cleanLog.isEmpty(), qPrintable(cleanLog));
}

// The given name is put under the documents folder, where data.ac2 is open.
void CCmdExecuteDocumentTest::documentFoundByPathOrAPartOfIt_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<bool>("found");
    QTest::newRow("the path") << "data.ac2" << true;
    // The path of the open book contains ".../data", and the given name contains the base name
    // "data", so both conditions hold without the extension.
    QTest::newRow("name without extension") << "data" << true;
    // The path ends in "/data.ac2", which does not contain "/a.ac2": being the tail of a file name
    // is not enough.
    QTest::newRow("part of the name") << "a.ac2" << false;
    // The base name is there, but the open book's path does not contain "sub/data.ac2", so a book
    // of the same name in another folder is not taken.
    QTest::newRow("other folder") << "sub/data.ac2" << false;
}

// After the exact path, an open book whose base name the given name holds
// and whose path holds the given name; "file_open" looks at the path only.
void CCmdExecuteDocumentTest::documentFoundByPathOrAPartOfIt()
{
    QFETCH(QString, given);
    QFETCH(bool, found);
    cartmgrtest::ManagerFixture f;
    const QString path = f.doc(QStringLiteral("data.ac2"));
    QVERIFY(writeItemsBook(path, 3));
    // This reference belongs to the test and must be the only one left at the end.
    KivCartella* open = f.mgr->LeggiDaFile(path, QString(), false);
    QVERIFY(open);
    // Filled without command(), so the run does not count as started from the command line, and
    // there is no "-cmd_exit" either: the book stays open and unsaved afterwards.
    CmdExecute_param p;
    p.ExtractParameters_FromRunArg(
        { "-cmd=deletelines", "-cmd_file=" + f.doc(given), "-cmd_table=Items", "-cmd_p1=1" });
    CCmdExecute executor;
    executor.Execute(p);
    QCOMPARE(p.errorCode, found ? 0 : int(CCmdExecute::ERR_CMDFILENONTROVATO));
    // The run must work on the very object that is already open and not on a second copy read from
    // the file.
    QCOMPARE(p.document, found ? open : nullptr);
    // "-cmd_p1=1" without a count removes one row, so 3 become 2. The change is read from the open
    // book directly, as nothing has been saved.
    QCOMPARE(open->GetTabDati(IdItems)->GetNrRighe(), found ? 2 : 3);
    // A run without exit keeps the reference it took on the book it found; here it is given back.
    if (found)
        f.mgr->RilasciaKivCartella(open, false);

    // "file_open" of a name that is not the path opens that name.
    CmdExecute_param apri = command(
        { "-cmd=file_open", "-cmd_file=" + f.doc(given), "-cmd_p1=noshow", "-cmd_exit=1" });
    executor.Execute(apri);
    // Only the exact path succeeds. "data", which was enough for deletelines, is now treated as a
    // file of that name and is not found.
    QCOMPARE(apri.errorCode,
        given == QLatin1String("data.ac2") ? 0 : int(CCmdExecute::ERR_CMDFILENONTROVATO));
    // Both runs must have left the book with just the reference from LeggiDaFile; a reference too
    // many or too few would change this result.
    QCOMPARE(f.mgr->RilasciaKivCartella(open, false), 1);
}

// Each row names a source for the password, or several. A null QByteArray means that the password
// file is not written or the environment variable not set, while an empty one is really written as
// an empty file.
void CCmdExecuteDocumentTest::protectedBook_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("passwordFile");
    QTest::addColumn<QByteArray>("environment");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<bool>("invalidPassword");
    const QString notFound = QStringLiteral("005: COMMAND ERROR:File not found: %book");
    // "%pw" is the password file, "%book" the book.
    QTest::newRow("on the command line")
        << QStringList { "-cmd_pw=Secret7" } << QByteArray() << QByteArray() << 0 << "" << false;
    // With no password from any source the run must end with the error and not wait for an answer.
    QTest::newRow("none: refused at once")
        << QStringList() << QByteArray() << QByteArray() << 5 << notFound << true;
    QTest::newRow("wrong") << QStringList { "-cmd_pw=nope" } << QByteArray() << QByteArray() << 5
                           << notFound << true;
    // Only the text before the first line end counts, and the CR of a CRLF is not part of the
    // password.
    QTest::newRow("first line of a file")
        << QStringList { "-cmd_pw_file=%pw" } << QByteArray("Secret7\r\nsecond line\n")
        << QByteArray() << 0 << "" << false;
    // An empty file is accepted as a password file, and the empty password is then refused by the
    // book, hence error 5 and the message about the password.
    QTest::newRow("empty file") << QStringList { "-cmd_pw_file=%pw" } << QByteArray("")
                                << QByteArray() << 5 << notFound << true;
    // The length is given because the text contains a zero byte, at which the plain constructor
    // would stop. Such a file is a faulty parameter, error 4, and the book's password is not even
    // tried.
    QTest::newRow("binary file") << QStringList { "-cmd_pw_file=%pw" }
                                 << QByteArray("Sec\0ret7\xff", 9) << QByteArray() << 4
                                 << "004: COMMAND ERROR:Parameter not valid: cmd_pw_file" << false;
    // Error 5 here names the password file, not the book, and no invalid password is logged.
    QTest::newRow("missing file") << QStringList { "-cmd_pw_file=%dir/none.txt" } << QByteArray()
                                  << QByteArray() << 5
                                  << "005: COMMAND ERROR:File not found: %dir/none.txt" << false;
    QTest::newRow("environment") << QStringList() << QByteArray() << QByteArray("Secret7") << 0
                                 << "" << false;
    // The wrong password from the command line is final: the right one in the environment is not
    // tried after it.
    QTest::newRow("command line before environment")
        << QStringList { "-cmd_pw=nope" } << QByteArray() << QByteArray("Secret7") << 5 << notFound
        << true;
}

void CCmdExecuteDocumentTest::protectedBook()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, passwordFile);
    QFETCH(QByteArray, environment);
    QFETCH(int, error);
    QFETCH(QString, errorText);
    QFETCH(bool, invalidPassword);
    cartmgrtest::ManagerFixture f;
    const QString book = f.doc(QStringLiteral("book.ac2"));
    QVERIFY(writeItemsBook(book, 2, QStringLiteral("Secret7")));
    const QString pw = f.doc(QStringLiteral("pw.txt"));
    // Not written for null, so a row can do without the file.
    if (!passwordFile.isNull())
        QVERIFY(cartmgrtest::writeBytes(pw, passwordFile));
    const QString log = f.doc(QStringLiteral("run.log"));
    // The placeholders can only be filled in now, since the folders come into being with the
    // fixture of each row.
    for (QString& arg : args)
        arg.replace(QLatin1String("%pw"), pw).replace(QLatin1String("%dir"), f.docs);
    errorText.replace(QLatin1String("%book"), book).replace(QLatin1String("%dir"), f.docs);
    if (!environment.isNull())
        qputenv("KIVARA_CMD_PW", environment);
    // The variable belongs to the whole process. The guard removes it even when a check returns
    // early; otherwise the row without a password could open its book through a value left behind.
    const auto unset = qScopeGuard([]() { qunsetenv("KIVARA_CMD_PW"); });

    CmdExecute_param p = command(args << "-cmd=get_tableinfo"
                                      << "-cmd_file=" + book << "-cmd_table=Items"
                                      << "-log_file=" + log << "-cmd_exit=1");
    CCmdExecute executor;
    executor.Execute(p);
    QCOMPARE(p.errorCode, error);
    QCOMPARE(p.errorText, errorText);
    // Nobody is asked in a batch run.
    QVERIFY(f.prompt->Domande().isEmpty());
    const QString written = QString::fromUtf8(cartmgrtest::readBytes(log));
    if (error == 0) {
        // The answer is the caller's; the log holds the error and messages.
        QVERIFY(p.answer.startsWith(QLatin1String("LineCount\t2\r\n")));
        // What a query answers must not be repeated in the log of a successful run.
        QVERIFY2(!written.contains(QLatin1String("LineCount")), qPrintable(written));
    } else {
        // The error is the first line of the log, with the same text the caller gets, and the
        // reasons follow below it.
        QVERIFY2(written.startsWith(errorText + QLatin1String("\r\n")), qPrintable(written));
    }
    // The line ends on both sides demand a line of its own below the first one, and the rows
    // without a password problem must not have it.
    QCOMPARE(written.contains(QLatin1String("\r\nInvalid password\r\n")), invalidPassword);

    // Asks the same executor for the last error, since that answer is one more place where a
    // password could come up.
    CmdExecute_param last = command({ "-cmd=get_lasterror" });
    executor.Execute(last);
    // Looks through what is left after the run: log, last error, stored parameters and messages.
    // Neither the right nor the wrong password may appear in any of them.
    for (const QString& kept : { written, last.answer, executor.lastParameters().password,
             QStringList(executor.lastParameters().parameters.values()).join(QLatin1Char(' ')),
             f.messageTexts().join(QLatin1Char(' ')) })
        QVERIFY2(!kept.contains(QLatin1String("Secret7")) && !kept.contains(QLatin1String("nope")),
            qPrintable(kept));
}

// The kind decides how the file is prepared, and the reason is the text the log must contain in
// one line.
void CCmdExecuteDocumentTest::bookNotOpenedSaysWhyInTheLog_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing"
                             << "Error: cannot open file due to";
    QTest::newRow("damaged") << "damaged"
                             << "Invalid file format";
    // Asked of a person at the screen; a batch run cancels, as the question's
    // default does, and so never saves over a book a newer program wrote.
    QTest::newRow("needs a newer program") << "newer"
                                           << "Required minimum program version: 99.0.0";
}

// A batch run opens the book as a person does, with the same checks; the
// document layer's reason is in the log below the error.
void CCmdExecuteDocumentTest::bookNotOpenedSaysWhyInTheLog()
{
    // For "missing" neither branch below applies and no file is written, so the run meets a path
    // with nothing there.
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    cartmgrtest::ManagerFixture f;
    const QString book = f.doc(QStringLiteral("book.ac2"));
    if (kind == QLatin1String("damaged")) {
        QVERIFY(writeItemsBook(book, 2));
        const QByteArray whole = cartmgrtest::readBytes(book);
        // Half of a valid file is left: the beginning is right, so the damage shows only when the
        // content is read.
        QVERIFY(cartmgrtest::writeBytes(book, whole.left(whole.size() / 2)));
    } else if (kind == QLatin1String("newer")) {
        // The last argument sets the program version that the book asks for, far above the running
        // one.
        QVERIFY(writeItemsBook(book, 2, QString(), QStringLiteral("99.0.0")));
    }
    const QString log = f.doc(QStringLiteral("run.log"));

    // file_save is used because it would write over the book if it were opened in spite of the
    // problem.
    CmdExecute_param p
        = command({ "-cmd=file_save", "-cmd_file=" + book, "-log_file=" + log, "-cmd_exit=1" });
    const QByteArray before = cartmgrtest::readBytes(book);
    CCmdExecute executor;
    executor.Execute(p);
    // All three kinds end with the same code, so the log is the only place that tells them apart.
    QCOMPARE(p.errorCode, int(CCmdExecute::ERR_CMDFILENONTROVATO));
    const QString written = QString::fromUtf8(cartmgrtest::readBytes(log));
    QVERIFY2(written.startsWith(p.errorText + QLatin1String("\r\n")), qPrintable(written));
    QVERIFY2(logLine(written, { reason }), qPrintable(written));
    QVERIFY(f.prompt->Domande().isEmpty());
    QVERIFY(!f.mgr->TrovaCartellaDaNomeFile(book, false));
    // The damaged and the too new book must keep each byte; the run may not replace what it could
    // not read.
    QCOMPARE(cartmgrtest::readBytes(book), before);
}

// The target is the path that the error text must name. "%gone" is no argument but a mark for the
// test, taken out before the run.
void CCmdExecuteDocumentTest::fileNotWrittenKeepsOldFile_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("target");
    // "%dir" is the book's folder; "%file" a plain file used as a folder.
    QTest::newRow("save as into a missing folder") << QStringList { "-cmd=file_saveas",
        "-cmd_p1=%dir/missing/copy.ac2" } << "%dir/missing/copy.ac2";
    // A path below a plain file cannot be created, and it needs no missing permissions to fail.
    QTest::newRow("export of the book") << QStringList { "-cmd=export", "-cmd_p2=jcsv",
        "-cmd_p1=%file/out.jcsv" } << "%file/out.jcsv";
    QTest::newRow("export of a table") << QStringList { "-cmd=export", "-cmd_table=Items",
        "-cmd_p2=html", "-cmd_p1=%file/out.html" }
                                       << "%file/out.html";
    // No target is given, so the file that cannot be written is the book itself: the rows are
    // deleted in memory and the save at exit fails.
    QTest::newRow("save after deleting rows")
        << QStringList { "-cmd=deletelines", "-cmd_table=Items", "-cmd_p1=1", "%gone" }
        << "%dir/book.ac2";
    QTest::newRow("save in place") << QStringList { "-cmd=file_save", "%gone" } << "%dir/book.ac2";
}

// Root writes into read-only folders, so the folder that cannot take the
// file is one that is no folder any more.
void CCmdExecuteDocumentTest::fileNotWrittenKeepsOldFile()
{
    QFETCH(QStringList, args);
    QFETCH(QString, target);
    cartmgrtest::ManagerFixture f;
    const QString folder = f.doc(QStringLiteral("books"));
    QVERIFY(QDir().mkpath(folder));
    // The book gets a folder of its own, so that the folder can be moved as a whole without
    // touching the rest of the fixture.
    const QString book = QDir(folder).filePath(QStringLiteral("book.ac2"));
    QVERIFY(writeItemsBook(book, 3));
    const QString plainFile = f.doc(QStringLiteral("plain"));
    QVERIFY(cartmgrtest::writeBytes(plainFile, "x"));
    const QByteArray before = cartmgrtest::readBytes(book);
    target.replace(QLatin1String("%dir"), folder).replace(QLatin1String("%file"), plainFile);

    // removeAll() both tells whether the mark was there and removes it, so the parser never sees
    // it.
    const bool gone = args.removeAll(QStringLiteral("%gone")) > 0;
    for (QString& arg : args)
        arg.replace(QLatin1String("%dir"), folder).replace(QLatin1String("%file"), plainFile);
    CCmdExecute executor;
    KivCartella* held = nullptr;
    // Where the book's bytes lie at the end: at the old path, unless the folder is moved below.
    QString moved = book;
    if (gone) {
        // Opened first, then its folder is moved away and a file takes its place.
        held = f.mgr->LeggiDaFile(book, QString(), false);
        QVERIFY(held);
        QVERIFY(QDir().rename(folder, f.doc(QStringLiteral("moved"))));
        // A plain file now has the folder's name, so the book's path leads nowhere and the save
        // cannot simply create the folder again.
        QVERIFY(cartmgrtest::writeBytes(folder, "x"));
        moved = f.doc(QStringLiteral("moved/book.ac2"));
    }
    CmdExecute_param p = command(args << "-cmd_file=" + book << "-cmd_exit=1");
    // In the moved case there is no file at the path any more; the run still works because it
    // finds the open book by its path. That is why error 11 is expected and not "file not found".
    executor.Execute(p);
    QCOMPARE(p.errorCode, int(CCmdExecute::ERR_CMDFILENONSCRITTO));
    QCOMPARE(p.errorText, "011: COMMAND ERROR:File not written: " + target);
    // Whatever failed, the old file must be whole: a save that cleared it before writing would
    // show here.
    QCOMPARE(cartmgrtest::readBytes(moved), before);
    // In the moved case the target is the book's own old path, so this check is left to the rows
    // with a separate output.
    if (!gone)
        QVERIFY(!QFile::exists(target));
    if (held)
        f.mgr->RilasciaKivCartella(held, false);
}

// The written path shows which folder a relative name was taken from, and rows is the number of
// lines in the book after the run.
void CCmdExecuteDocumentTest::relativeFileMeansTheBooksFolder_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("rows");
    // Paths are under the fixture's folder: "books" holds the book, "here"
    // is the current folder; both hold a "rows.txt" of different length.
    QTest::newRow("export of a table")
        << QStringList { "-cmd=export", "-cmd_table=Items", "-cmd_p2=jcsv", "-cmd_p1=items.jcsv" }
        << "books/items.jcsv" << 2;
    QTest::newRow("export of the book")
        << QStringList { "-cmd=export", "-cmd_p2=jcsv", "-cmd_p1=book.jcsv", "-export_include=l" }
        << "books/book.jcsv" << 2;
    // 3 rows mean 2 from the book and 1 from the rows.txt beside it. The file in the current
    // folder has three lines and would give 5.
    QTest::newRow("import") << QStringList { "-cmd=import", "-cmd_table=Items", "-cmd_p1=rows.txt" }
                            << "" << 3;
    // The exception among these rows: a relative name for file_saveas is taken from the current
    // folder and not from the book's.
    QTest::newRow("save as") << QStringList { "-cmd=file_saveas", "-cmd_p1=copy.ac2" }
                             << "here/copy.ac2" << 2;
    // A book in the temporary folder opens as a copy without a name; its
    // files lie beside it.
    QTest::newRow("export of a copy from the temporary folder") << QStringList { "-cmd=export",
        "-cmd_table=Items", "-cmd_p2=jcsv", "-cmd_p1=items.jcsv", "%temp" }
                                                                << "tmp/items.jcsv" << 2;
}

void CCmdExecuteDocumentTest::relativeFileMeansTheBooksFolder()
{
    QFETCH(QStringList, args);
    QFETCH(QString, written);
    QFETCH(int, rows);
    cartmgrtest::ManagerFixture f;
    QVERIFY(QDir().mkpath(f.doc(QStringLiteral("books"))));
    QVERIFY(QDir().mkpath(f.doc(QStringLiteral("here"))));
    // "%temp" only tells the test where to put the book and is removed from the arguments.
    const bool temp = args.removeAll(QStringLiteral("%temp")) > 0;
    const QString book = temp ? QDir(f.tmp).filePath(QStringLiteral("book.ac2"))
                              : f.doc(QStringLiteral("books/book.ac2"));
    QVERIFY(writeItemsBook(book, 2));
    QVERIFY(cartmgrtest::writeBytes(
        f.doc(QStringLiteral("books/rows.txt")), "Account\tDate\n5000\t20260301\n"));
    QVERIFY(cartmgrtest::writeBytes(f.doc(QStringLiteral("here/rows.txt")),
        "Account\tDate\n6000\t20260301\n6001\t20260302\n6002\t20260303\n"));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(f.doc(QStringLiteral("here"))));
    // The current folder is process-wide, so it has to be restored even after a failed check.
    // Declared after the fixture, the guard runs before the fixture is destroyed.
    const auto back = qScopeGuard([&before]() { QDir::setCurrent(before); });
    CCmdExecute executor;
    const QString log = f.doc(QStringLiteral("run.log"));
    CmdExecute_param p
        = command(args << "-cmd_file=" + book << "-log_file=" + log << "-cmd_exit=1");
    executor.Execute(p);
    // The log is shown on failure, as it holds the reason behind the code.
    QVERIFY2(p.errorCode == 0, cartmgrtest::readBytes(log).constData());
    if (temp) {
        // mid(4) cuts off "tmp/", leaving the name inside the fixture's temporary folder.
        QVERIFY(QFile::exists(QDir(f.tmp).filePath(written.mid(4))));
        QVERIFY(!QFile::exists(f.doc(QStringLiteral("here/")) + written.mid(4)));
    } else if (!written.isEmpty()) {
        QVERIFY(QFile::exists(f.doc(written)));
        // Builds the same file name in the other folder by swapping the prefix, 6 characters for
        // "books/" and 5 for "here/": "books/items.jcsv" becomes "here/items.jcsv". Nothing may
        // have been written there.
        const QString other = written.startsWith(QLatin1String("books/"))
            ? QStringLiteral("here/") + written.mid(6)
            : QStringLiteral("books/") + written.mid(5);
        QVERIFY(!QFile::exists(f.doc(other)));
    }
    if (!temp)
        QCOMPARE(itemsbook::itemRows(book, QString()), rows);
}

// The refused rows reach an open book by different spellings of its path, so comparing the given
// text with the book's name would not be enough. The other rows are names that only resemble it.
void CCmdExecuteDocumentTest::exportNeverReplacesAnOpenBook_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("refused");
    // The book is "books/book.ac2" under the fixture's folder; relative
    // outputs are taken from its folder. "%books" is that folder, "%other"
    // another open book, "link.ac2" a link to the book beside it, "linked" a
    // link to the folder.
    QTest::newRow("book over itself") << QString() << "book.ac2" << true;
    QTest::newRow("book over another open book") << QString() << "%other" << true;
    // An ordinary export into the book's folder must keep working; only the file of an open book
    // is refused.
    QTest::newRow("book beside itself") << QString() << "book.html" << false;
    QTest::newRow("table over its book") << "Items"
                                         << "book.ac2" << true;
    QTest::newRow("table, absolute") << "Items"
                                     << "%books/book.ac2" << true;
    QTest::newRow("table, through ..") << "Items"
                                       << "../books/book.ac2" << true;
    QTest::newRow("table, through .") << "Items"
                                      << "./book.ac2" << true;
    QTest::newRow("table, doubled slash") << "Items"
                                          << "%books//book.ac2" << true;
    // The link has another name than the book, so the refusal requires following it to the file.
    QTest::newRow("table, a link to the book") << "Items"
                                               << "link.ac2" << true;
    QTest::newRow("table, through a linked folder") << "Items"
                                                    << "../linked/book.ac2" << true;
    QTest::newRow("table over another open book") << "Items"
                                                  << "%other" << true;
    // Expects a file system that tells letter cases apart, where "BOOK.ac2" is a new file beside
    // the book.
    QTest::newRow("table, another letter case") << "Items"
                                                << "BOOK.ac2" << false;
    // The book's path is only the beginning of this name, which must not count as a match.
    QTest::newRow("table, the book's name and more") << "Items"
                                                     << "book.ac2.html" << false;
}

void CCmdExecuteDocumentTest::exportNeverReplacesAnOpenBook()
{
    QFETCH(QString, table);
    QFETCH(QString, output);
    QFETCH(bool, refused);
    cartmgrtest::ManagerFixture f;
    const QString books = f.doc(QStringLiteral("books"));
    QVERIFY(QDir().mkpath(books));
    const QString book = QDir(books).filePath(QStringLiteral("book.ac2"));
    const QString other = f.doc(QStringLiteral("other.ac2"));
    QVERIFY(writeItemsBook(book, 2));
    QVERIFY(writeItemsBook(other, 3));
    // The second argument is the link that is created and the first is what it points to. Both
    // links are made before the run, so the paths of the rows lead to existing files.
    QVERIFY(QFile::link(book, QDir(books).filePath(QStringLiteral("link.ac2"))));
    QVERIFY(QFile::link(books, f.doc(QStringLiteral("linked"))));
    const QByteArray bookBefore = cartmgrtest::readBytes(book);
    const QByteArray otherBefore = cartmgrtest::readBytes(other);
    KivCartella* otherOpen = f.mgr->LeggiDaFile(other, QString(), false);
    QVERIFY(otherOpen);
    // The other book has to stay open during the whole run, or replacing it would be allowed. The
    // guard releases it on each way out, including the early return below.
    const auto release
        = qScopeGuard([&f, otherOpen]() { f.mgr->RilasciaKivCartella(otherOpen, false); });
    output.replace(QLatin1String("%books"), books).replace(QLatin1String("%other"), other);

    QStringList args { "-cmd=export", "-cmd_file=" + book, "-cmd_p1=" + output,
        "-log_file=" + f.doc(QStringLiteral("run.log")), "-cmd_exit=1" };
    // The two ways of exporting are covered with a format each: html for the whole book, jcsv for
    // one table.
    if (table.isEmpty())
        args << "-cmd_p2=html" << "-export_include=l";
    else
        args << "-cmd_table=" + table << "-cmd_p2=jcsv";
    CCmdExecute executor;
    CmdExecute_param p = command(args);
    executor.Execute(p);

    // The bytes of both books are compared before the outcome is looked at, so they count for the
    // permitted exports as well.
    QCOMPARE(cartmgrtest::readBytes(book), bookBefore);
    QCOMPARE(cartmgrtest::readBytes(other), otherBefore);
    QVERIFY(f.prompt->Domande().isEmpty());
    // filePath() joins a relative output to the book's folder and returns an absolute one
    // unchanged.
    const QString written = QDir(books).filePath(output);
    if (!refused) {
        QCOMPARE(p.errorCode, 0);
        // A size above zero shows that the permitted export really wrote something and did not
        // just report success.
        QVERIFY(QFileInfo(written).size() > 0);
        return;
    }
    QCOMPARE(p.errorCode, int(CCmdExecute::ERR_CMDFILENONSCRITTO));
    // Only the file name is looked for, because the path in the error may be spelled differently
    // from the one given.
    QVERIFY2(p.errorText.contains(QFileInfo(output).fileName()), qPrintable(p.errorText));
    const QString log = QString::fromUtf8(cartmgrtest::readBytes(f.doc(QStringLiteral("run.log"))));
    QVERIFY2(logLine(log,
                 { QString(AppMsg(AppMsg::ERR_APPGIACARICATA, -1)), QFileInfo(output).fileName() }),
        qPrintable(log));
    // Nothing was put beside the book either.
    QCOMPARE(QDir(books).entryList(QDir::Files | QDir::NoDotAndDotDot),
        (QStringList { "book.ac2", "link.ac2" }));
}

// A save may replace the file that the run's own book came from, but not a file that another open
// book came from.
void CCmdExecuteDocumentTest::saveAsNeverReplacesAnotherOpenBook_data()
{
    QTest::addColumn<bool>("temporary");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("copyOfIt");
    // The run's book lies among the documents, or in the temporary folder
    // (a copy without a name). "%self" is its file, "%other" another open
    // book, "%copy" the file an open copy from the temporary folder was
    // read from. With copyOfIt a copy without a name read from the book is
    // open as well.
    QTest::newRow("over another open book") << false << "%other" << true << false;
    // The open copy has no name, yet its file in the temporary folder still counts as belonging to
    // it.
    QTest::newRow("over the file of a copy from the temporary folder")
        << false << "%copy" << true << false;
    QTest::newRow("over its own file") << false << "%self" << false << false;
    // A second open book read from the same file must not turn saving the book over its own file
    // into a refusal.
    QTest::newRow("over its own file, a copy read from it open")
        << false << "%self" << false << true;
    // The run's book is itself a copy without a name here, and writing back to where it was read
    // from is allowed.
    QTest::newRow("a copy over the file it was read from") << true << "%self" << false << false;
}

void CCmdExecuteDocumentTest::saveAsNeverReplacesAnotherOpenBook()
{
    QFETCH(bool, temporary);
    QFETCH(QString, target);
    QFETCH(bool, refused);
    QFETCH(bool, copyOfIt);
    cartmgrtest::ManagerFixture f;
    const QString book = QDir(temporary ? f.tmp : f.docs).filePath(QStringLiteral("book.ac2"));
    const QString other = f.doc(QStringLiteral("other.ac2"));
    const QString copy = QDir(f.tmp).filePath(QStringLiteral("copy.ac2"));
    // The books have 2, 3 and 4 rows, so the number of rows tells which of them a file holds.
    QVERIFY(writeItemsBook(book, 2));
    QVERIFY(writeItemsBook(other, 3));
    QVERIFY(writeItemsBook(copy, 4));
    KivCartella* otherOpen = f.mgr->LeggiDaFile(other, QString(), false);
    KivCartella* copyOpen = f.mgr->LeggiDaFile(copy, QString(), false);
    QVERIFY(otherOpen && copyOpen);
    // Confirms what the "%copy" row depends on: a book opened from the temporary folder has no
    // file name of its own.
    QVERIFY(copyOpen->GetNomeFile().isEmpty());
    // Listed before the book the run opens, it is found first for its file.
    KivCartella* copyOfBook = nullptr;
    if (copyOfIt) {
        copyOfBook = f.mgr->LeggiDaFile(book, QString(), false);
        QVERIFY(copyOfBook);
        // Turns the book just read into one without a name, though it was read from the same file
        // the run will open.
        copyOfBook->SetNuovoNome(true);
    }
    // The pointers are captured by value, so the guard must be created after copyOfBook has been
    // set; earlier it would keep the null pointer and the copy would not be released.
    const auto release = qScopeGuard([&f, otherOpen, copyOpen, copyOfBook]() {
        f.mgr->RilasciaKivCartella(otherOpen, false);
        f.mgr->RilasciaKivCartella(copyOpen, false);
        if (copyOfBook)
            f.mgr->RilasciaKivCartella(copyOfBook, false);
    });
    target.replace(QLatin1String("%self"), book)
        .replace(QLatin1String("%other"), other)
        .replace(QLatin1String("%copy"), copy);
    // Read after the placeholders are replaced, so it is the real target that is compared later.
    const QByteArray targetBefore = cartmgrtest::readBytes(target);
    const QString log = f.doc(QStringLiteral("run.log"));

    CCmdExecute executor;
    CmdExecute_param p = command({ "-cmd=file_saveas", "-cmd_file=" + book, "-cmd_p1=" + target,
        "-log_file=" + log, "-cmd_exit=1" });
    executor.Execute(p);

    if (!refused) {
        QVERIFY2(p.errorCode == 0, qPrintable(p.errorText));
        // 2 is the row count of the run's own book, read from the file after the save.
        QCOMPARE(itemsbook::itemRows(target), 2);
        return;
    }
    QCOMPARE(p.errorCode, int(CCmdExecute::ERR_CMDFILENONSCRITTO));
    QCOMPARE(p.errorText, "011: COMMAND ERROR:File not written: " + target);
    QCOMPARE(cartmgrtest::readBytes(target), targetBefore);
    const QString written = QString::fromUtf8(cartmgrtest::readBytes(log));
    // One line of the log must hold both the program's message for a book already open and the
    // full target path.
    QVERIFY2(logLine(written, { QString(AppMsg(AppMsg::ERR_APPGIACARICATA, -1)), target }),
        qPrintable(written));
    // Nothing was left beside it either.
    QCOMPARE(QDir(QFileInfo(target).absolutePath())
                 .entryList({ QFileInfo(target).fileName() + QLatin1Char('*') },
                     QDir::Files | QDir::Hidden),
        QStringList { QFileInfo(target).fileName() });
}

// Each row names a place for the book whose path is also given as the log file.
void CCmdExecuteDocumentTest::aLogNamingTheBookLeavesTheBook_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("the book of the run") << "docs";
    // It opens as a copy without a name, read from the file the log names.
    QTest::newRow("a book in the temporary folder") << "tmp";
    // The run's book is another one; this one is held as another instance
    // holds its open book.
    QTest::newRow("a book another instance holds") << "held";
}

void CCmdExecuteDocumentTest::aLogNamingTheBookLeavesTheBook()
{
    QFETCH(QString, where);
    cartmgrtest::ManagerFixture f;
    const QString book
        = QDir(where == QLatin1String("tmp") ? f.tmp : f.docs).filePath(QStringLiteral("book.ac2"));
    QVERIFY(writeItemsBook(book, 2));
    QString run = book;
    // Made for each row, but it takes the lock only in the "held" row, where it stands for another
    // instance.
    TipoLockFile other(book);
    if (where == QLatin1String("held")) {
        // The run gets a different book with 3 rows, so the book named as the log is not open in
        // this program and only its lock shows that it is in use.
        run = f.doc(QStringLiteral("second.ac2"));
        QVERIFY(writeItemsBook(run, 3));
        QVERIFY(other.Lock());
    }
    // Taken after the book is written and locked, so that any later difference comes from the run.
    const QByteArray before = cartmgrtest::readBytes(book);
    CCmdExecute executor;
    CmdExecute_param p = command({ "-cmd=get_tableinfo", "-cmd_file=" + run, "-cmd_table=Items",
        "-log_file=" + book, "-cmd_exit=1" });
    executor.Execute(p);
    // A log that cannot go where it was asked to does not make the command fail.
    QCOMPARE(p.errorCode, 0);
    // The number of rows proves which book was queried: 2 for the book named as the log, 3 for the
    // second one.
    QVERIFY(p.answer.startsWith(QLatin1String(run == book ? "LineCount\t2" : "LineCount\t3")));
    // The log went to standard error instead.
    QCOMPARE(cartmgrtest::readBytes(book), before);
}

// The moc output is included below because the class with Q_OBJECT is defined in this source file
// and not in a header; without it the class would lack its meta-object code and the slots could
// not be found.
KIVARA_REGISTER_TEST(CCmdExecuteDocumentTest)
#include "tst_ccmdexecute.moc"
