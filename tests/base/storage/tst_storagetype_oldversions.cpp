/*
 * Writes small documents in the block layouts of storage versions 2, 300 and 400, opens them again
 * and checks what reading, renumbering and conversion made of each stored value. The builders at
 * the top turn field lists into bytes through OldVersionWriter. Most tests save those bytes into
 * the folder of a ManagerFixture and open them through the document manager, while a few drive the
 * stream or StorageType directly to look at one step alone. Questions to the user are answered by
 * scripted dialogs and prompts that a test fills before it opens a file. The numbers in the
 * builders and in the assertions belong together, so a changed field, row or list in a builder has
 * to be followed into the tests that read it.
 */
#include "base/document/datibasecartella.h"
#include "base/files/tipofileparsecver2.h"
#include "base/files/tipolockfile.h"
#include "base/prompt/inuovacartelladlg.h"
#include "base/prompt/scriptednuovacartelladlg.h"
#include "base/prompt/unattendedscope.h"
#include "base/services/appmsg.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/defstrutabstampa.h"
#include "base/tables/stileriga.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"
#include "devtools/testregistry.h"
#include "system/languagedll.h"
#include "tests/support/managerfixture.h"
#include "tests/support/oldversionwriter.h"
#include "tests/support/translationfiles.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace cartmgrtest;

namespace {

using Fields = OldVersionWriter::Fields;

// Opens without a user: nobody is asked for a language or a password.
KivCartella* openBatch(ManagerFixture& f, const QString& path, const QString& password = {})
{
    // A version 300 file still puts its password question to the installed prompt while its base
    // data are read, even on this path. A test that opens a protected one therefore needs a
    // scripted answer, or an UnattendedScope around the call when the refusal itself is being
    // tested.
    return f.mgr->LeggiDaFile(path, password, false, false, false, false, true);
}

// Matches a part of a message, so a test can give just the stable beginning, such as "File
// conversion from version: 2.02", whatever text follows it. It searches every message the fixture
// holds, which means that a message from an earlier open in the same test also counts.
bool hasMessage(const ManagerFixture& f, const QString& text)
{
    for (const QString& t : f.messageTexts()) {
        if (t.contains(text))
            return true;
    }
    return false;
}

// Reads one field of the main row list as text. A missing table gives a marker text instead of an
// empty string, because several tests expect an empty field and would otherwise pass when the
// whole table had been lost. The row has to exist, so a row number that comes from rowOf should be
// known not to be -1.
QString field(KivCartella* doc, int table, int row, int ncd)
{
    KDTabDati* tabella = doc->GetTabDati(table);
    if (!tabella)
        return QStringLiteral("<no table>");
    QString valore;
    tabella->GetRigheMap(KDTabDati::ListaBase)->CampoDatiGet(row, ncd, valore);
    return valore;
}

// Finds a row of the main list by the text of one field and returns its index, or -1 both for a
// missing table and for a text that is not there. Tests use it where a converted document may hold
// rows of its own before the imported ones, which makes a fixed row index unreliable.
int rowOf(KivCartella* doc, int table, int ncd, const QString& text)
{
    int riga = -1;
    KDTabDati* tabella = doc->GetTabDati(table);
    if (!tabella || !tabella->GetRigheMap(KDTabDati::ListaBase)->GetNrRiga(ncd, text, riga))
        return -1;
    return riga;
}

// A table block of versions 300 and 400: unit, columns in one view, then
// row lists (each a list type and rows of fields).
struct OldTable
{
    // The first four members are filled by position in the brace initialisers below, as in { 100,
    // name, columns, {} }. Their order is therefore part of how this struct is used: a new member
    // belongs after them, with a default value.
    int id = 0;
    QString name;
    QList<int> columns;
    // Version 400 list type of each list; version 300 tells them apart by order.
    QList<QPair<int, QList<Fields>>> lists;
    // These last members are set by name after construction where a test needs them. An empty
    // viewHidden, a rowStyle of 0 and a protection of 0 mean that the field is not written at all,
    // which is different from a field that is stored with the value 0.
    int viewNumber = 1;
    QString viewHidden;
    int rowStyle = 0;
    int protection = 0;
};

// Writes one complete table in the order the blocks are nested: the unit with number and names,
// then each row list with its rows, then the single view with its columns. The rows come before
// the columns, so a reader of these blocks meets field values whose columns it has not seen yet.
void writeTable(OldVersionWriter& w, const OldTable& t)
{
    w.open(1111);
    w.open(1110)
        .rec(1, { { 1, QString::number(t.id) }, { 2, t.name }, { 3, t.name }, { 10, "1" } })
        .close();
    for (const auto& lista : t.lists) {
        w.open(1102).rec(1, { { 3, QString::number(lista.first) } });
        // The row numbers start again at 1 in every list, so a table with two lists holds two rows
        // with number 1. They are unique within their list and not within the table.
        int unico = 1;
        for (const Fields& riga : lista.second) {
            Fields impostazioni { { 6, QString::number(unico++) } };
            // Style and protection apply to every row of the table alike. With a rowStyle of 4,
            // for example, each row gets field 5 with "4" in its record 1, and with a rowStyle of
            // 0 that record holds the row number alone, apart from a protection.
            if (t.rowStyle)
                impostazioni.append({ 5, QString::number(t.rowStyle) });
            if (t.protection)
                impostazioni.append({ 3, QString::number(t.protection) });
            w.open(1103).rec(1, impostazioni).rec(2, riga).close();
        }
        w.close();
    }
    w.open(1106).rec(1, { { 1, "1" } });
    // The view number is stored in the old numbering. Version 400 tests show the shift when
    // reading: 2 comes back as view 12 and 29 as view 39.
    Fields vista { { 1, "Base" }, { 2, QString::number(t.viewNumber) } };
    if (!t.viewHidden.isEmpty())
        vista.append({ 3, t.viewHidden });
    w.open(1104).rec(1, vista);
    for (const int n : t.columns) {
        w.open(1105)
            .rec(
                1, { { 1, QStringLiteral("F%1").arg(n) }, { 10, QString::number(n) }, { 12, "1" } })
            .open(1110)
            .rec(1, { { 3, "1" } })
            .close()
            .close();
    }
    // Three blocks are still open here: the view (1104), the container of views (1106) and the
    // table (1111). The column blocks closed themselves inside the loop, so the number of closes
    // does not depend on the number of columns.
    w.close().close().close();
}

// The computed tables an accounting file of version 400 holds beside its
// data, without rows: the account card, the VAT report of a file with VAT
// and the totals of double entry.
void writeComputedTables(OldVersionWriter& w, bool doppia, bool iva)
{
    // The empty last member means that these tables have a unit and a view but no row list block
    // whatsoever. The account card is written in any case, and the two flags add the other tables
    // according to the document type.
    writeTable(w, OldTable { 120, QStringLiteral("AccountCard"), { 10, 12 }, {} });
    if (iva)
        writeTable(w, OldTable { 111, QStringLiteral("VatReport"), { 10, 12 }, {} });
    if (doppia)
        writeTable(w, OldTable { 150, QStringLiteral("Totals"), { 10, 12 }, {} });
}

// The system keys of versions 300 and 400: key, sub-keys and value in
// fields 10, 11, 12 and 20.
OldTable systemKeys(const QList<QStringList>& keys)
{
    // Each key has to bring four texts: three key parts and the value, since k[0] to k[3] are read
    // without a check of the length. Column 13 is declared but no row fills it. With an empty list
    // of keys the table still gets one row list of type 1 without rows, which is how several tests
    // write a file whose system keys exist but say nothing.
    OldTable t { 50, QStringLiteral("SysKey"), { 10, 11, 12, 13, 20 }, {} };
    QList<Fields> righe;
    for (const QStringList& k : keys)
        righe.append({ { 10, k[0] }, { 11, k[1] }, { 12, k[2] }, { 20, k[3] } });
    t.lists.append({ 1, righe });
    return t;
}

// A double-entry document of storage version 400 with accounts and
// transactions in the old numbering.
QByteArray version400DoubleEntry(int gruppo = 100, int numero = 100)
{
    // The outer block 1102 opened by the header line stays open until the close after record 9999,
    // so every table lies inside it. Its field 1 names the table shown first, here 103.
    OldVersionWriter w(OldVersionWriter::Ver400);
    w.header(gruppo, numero).open(1102).rec(1, { { 1, "103" } });
    // Records 10, 15 and 20 stand beside the base data of record 1 so that the reader has to get
    // past several kinds of record in this block. The tests check only the base data, such as the
    // heading "Old Ltd".
    w.open(1103)
        .rec(1, { { 10, "Old Ltd" }, { 20, "2" }, { 25, "3" } })
        .rec(10, { { 10, "20150101" } })
        .rec(15, { { 1, "sixth" } })
        .rec(20, { { 1, "skipped" } })
        .close();
    w.open(1115).rec(1).close();
    // The keys cover three outcomes. Those of CARTELLA and CONTADATIBASE are carried into the
    // document, with "yes" turned into "1"; the window position is kept as it is; the OLDSTUFF key
    // has to be gone after the upgrade.
    writeTable(w,
        systemKeys({ { "CARTELLA", "DATIBASECARTELLA", "Intestazione1", "Old Ltd" },
            { "CARTELLA", "DATIBASECARTELLA", "Intestazione2", "Second line" },
            { "CONTADATIBASE", "PERIODOCONTA", "DataInizio", "20150101" },
            { "CONTADATIBASE", "PERIODOCONTA", "DataFine", "20151231" },
            { "CONTADATIBASE", "PERIODOCONTA", "DataRegistrazioneObbligatoria", "yes" },
            { "MAINWINDOW", "PLACEMENT", "PosLeft", "10" }, { "OLDSTUFF", "X", "Y", "dropped" } }));
    // The column numbers are picked for the different ways of renumbering: 11 becomes 1011 and 75
    // becomes 1375, the user field 600 becomes 4184, while 9, 100 and 1024 stay what they are. In
    // the row, fields 600 and 75 carry values too, so the test sees that the content moves with
    // its column.
    OldTable conti { 100, QStringLiteral("Accounts"), { 9, 10, 11, 12, 30, 75, 100, 600, 1024 },
        {} };
    conti.lists.append(
        { 1, { { { 10, "1" }, { 11, "1000" }, { 12, "Cash" }, { 600, "user" }, { 75, "x" } } } });
    conti.viewNumber = 2;
    conti.viewHidden = QStringLiteral("1");
    writeTable(w, conti);
    OldTable mov { 103, QStringLiteral("Transactions"), { 10, 11, 12, 13, 25, 30, 37, 50, 51, 52 },
        {} };
    // The protection of 2 is expected to come back as 0, and the date with a time, "201501151230",
    // as the plain date "20150115". Row 0 of the main list is the one the test reads, so another
    // row has to be added after it.
    mov.protection = 2;
    mov.lists.append({ 1,
        { { { 10, "201501151230" }, { 12, "Sale" }, { 13, "7" }, { 50, "1000" }, { 51, "3000" },
            { 52, "100.00" } } } });
    // The three lists have the types 1, 2 and 3. The reader keeps the first as the main rows and
    // the second as the templates, and drops the third, so exactly two lists are left in the
    // table.
    mov.lists.append({ 2, { { { 12, "template" } } } });
    mov.lists.append({ 3, { { { 12, "thrown away" } } } });
    mov.viewNumber = 29;
    writeTable(w, mov);
    // The computed tables have to fit the type in the header. Group 100 gets the totals of double
    // entry, and the numbers 110 and 130 get the VAT report; with the default 100/100 the result
    // is the account card and the totals.
    writeComputedTables(w, gruppo == 100, numero == 110 || numero == 130);
    w.rec(9999);
    w.close();
    return w.bytes();
}

// A cash book of storage version 300 with its categories and transactions.
QByteArray version300CashBook(int numero = 100, const QString& password = QString())
{
    // The payloads are complemented from the base data up to the end of the categories and plain
    // again for the transactions. One file thus makes the reader switch the mode on and off in the
    // middle, and a missed switch would show up as unreadable text in one of the two halves.
    OldVersionWriter w(OldVersionWriter::Ver300);
    w.header(130, numero).open(1102).rec(1, { { 1, "103" } });
    w.complement(true);
    // The value 5 in field 40 is the one the conversion test finds again as the system key
    // MAINWINDOW, PLACEMENT, PosLeft. The password goes into field 21 and is written only when
    // there is one, so the default file is not protected.
    Fields datiBase { { 10, "Club" }, { 20, "2" }, { 40, "5" }, { 44, "1" } };
    if (!password.isEmpty())
        datiBase.append({ 21, password });
    w.open(1103)
        .rec(1, datiBase)
        .rec(10, { { 10, "20140101" }, { 11, "20141231" } })
        .close();
    // Version 300 puts the templates first and the rows second, which is why an empty list is
    // appended before the one with "K1". Columns from 128 on are stored 384 lower than their
    // field: column 128 is field 512, the field under which the row gives its value "b". After the
    // conversion that value is found in field 4096.
    OldTable categorie { 100, QStringLiteral("Categories"), { 10, 11, 12, 14, 127, 128, 200 }, {} };
    categorie.lists.append({ 0, {} });
    categorie.lists.append({ 0, { { { 11, "K1" }, { 12, "Fees" }, { 127, "a" }, { 512, "b" } } } });
    categorie.rowStyle = 4;
    writeTable(w, categorie);
    w.complement(false);
    // The same order applies here: "template" is in the first list, the real row "Fee" in the
    // second, and "third list" in a third that the reader does not keep. All three carry list type
    // 0, so nothing but their position tells them apart.
    OldTable mov { 103, QStringLiteral("Transactions"), { 10, 12, 50, 51, 52, 53 }, {} };
    mov.lists.append({ 0, { { { 12, "template" } } } });
    mov.lists.append(
        { 0, { { { 10, "20140105" }, { 12, "Fee" }, { 50, "K1" }, { 51, "50.00" } } } });
    mov.lists.append({ 0, { { { 12, "third list" } } } });
    mov.rowStyle = 12;
    writeTable(w, mov);
    w.rec(9999);
    w.close();
    return w.bytes();
}

// A double-entry document of storage version 2 (stored type 105/100).
QByteArray version2DoubleEntry(bool withEnd = true, int rowLists = 2,
    const QString& password = QString(), bool withTransactions = true)
{
    // The four parameters each take away or add one thing a reader depends on: the end record
    // 9999, the number of row lists per table, a password and the table of transactions. With the
    // defaults the file is complete and can be converted.
    OldVersionWriter w(OldVersionWriter::Ver2);
    w.rec(1114).rec(1, { { 1, "105" }, { 2, "100" } });
    // Fields 10 and 11 are the two VAT accounts. The conversion gives 2200 to the code made from a
    // positive rate and 1170 to the one made from a negative rate.
    w.open(1113).rec(1, { { 10, "2200" }, { 11, "1170" }, { 20, "CHF" } });
    w.open(1115);
    if (!password.isEmpty())
        w.rec(4, { { 1, password } });
    w.rec(5, { { 1, "2" } });
    w.open(1111).rec(11, { { 1, "Old firm" }, { 2, "1999" } }).close();
    // Writes a version 2 table, whose nesting differs from writeTable: the table block 1108 holds
    // a block 1107, and row lists and views lie inside that one. It closes the four blocks it
    // still has open at the end, so the calls below can follow each other.
    const auto table = [&](int id, const QList<int>& columns, const QList<Fields>& rows) {
        w.open(1108).rec(1, { { 1, QString::number(id) } }).open(1107);
        for (int l = 0; l < rowLists; ++l) {
            w.open(1102).rec(1);
            // The rows always go into the second list, and any other list stays empty. With
            // rowLists at 1 the table therefore has neither its second list nor any rows; with 3
            // an empty list follows that the reader has to accept.
            if (l == 1) {
                for (const Fields& riga : rows)
                    w.open(1103).rec(1).rec(2, riga).close();
            }
            w.close();
        }
        w.open(1106).rec(1).open(1104).rec(1, { { 1, "Base" }, { 2, "1" } });
        for (const int n : columns)
            w.open(1105)
                .rec(1, { { 1, QStringLiteral("F%1").arg(n) }, { 10, QString::number(n) } })
                .close();
        w.close().close().close().close();
    };
    // The account number is stored with blanks around it, "  1000 ", and is found as "1000" after
    // the conversion. Field 18 becomes 1010 and field 2 becomes 1012, while field 6 has no
    // counterpart in the accounts and its value "lost" disappears.
    table(100, { 1, 2, 18, 6 },
        { { { 1, "  1000 " }, { 2, "Cash" }, { 18, "1" }, { 6, "lost" } },
            { { 1, "2200" }, { 2, "VAT" } } });
    // The three rates are enough to check how VAT codes are made: 7.6 gives the code A7.6, -7.6
    // gives V7.6, and the second 7.6 has to use the existing A7.6 again. Without this table the
    // double-entry conversion cannot run.
    if (withTransactions)
        table(101, { 1, 3, 4, 5, 6, 9 },
            { { { 1, "19990101" }, { 3, "Sale" }, { 4, "1000" }, { 5, "3000" }, { 6, "100" },
                  { 9, "7.6" } },
                { { 1, "19990102" }, { 3, "Purchase" }, { 4, "4000" }, { 5, "1000" }, { 6, "50" },
                    { 9, "-7.6" } },
                { { 1, "19990103" }, { 3, "Sale 2" }, { 4, "1000" }, { 5, "3000" }, { 6, "10" },
                    { 9, "7.6" } } });
    // These two closes end the blocks 1115 and 1113 opened at the top. The end record is written
    // after them, at the outermost level.
    w.close().close();
    if (withEnd)
        w.rec(9999, { { 1, "9999" } });
    return w.bytes();
}

// A report layout of storage version 2 (stored type 100/120): one table of
// groups and titles, with a user column (stored 3816, field 4200 today).
// A VAT declaration of version 400: rebuilt from a new document of its type.
QByteArray version400VatDeclaration()
{
    OldVersionWriter w(OldVersionWriter::Ver400);
    w.header(135, 100).open(1102).rec(1, { { 1, "103" } });
    w.open(1103).rec(1, { { 10, "Declaration" }, { 20, "2" } }).close();
    writeTable(w, systemKeys({}));
    OldTable mov { 103, QStringLiteral("Transactions"), { 10, 12, 50 }, {} };
    mov.lists.append({ 1, { { { 10, "20150101" }, { 12, "Sale" }, { 50, "150.00" } } } });
    writeTable(w, mov);
    w.rec(9999).close();
    return w.bytes();
}

// A version 2 report layout of stored type 100/120 with one table: an empty first row list, then a
// second with a group and a title. The conversion maps its fields one by one: 2 to 1012, 31 to
// 1010, 33 to 1014, 35 to 1018 and 36 to 1019, and drops field 7.
QByteArray version2ReportLayout()
{
    OldVersionWriter w(OldVersionWriter::Ver2);
    w.rec(1114).rec(1, { { 1, "100" }, { 2, "120" } });
    w.open(1113).rec(1).open(1115).rec(5, { { 1, "2" } });
    w.open(1108).rec(1, { { 1, "100" } }).open(1107);
    w.open(1102).rec(1).close();
    w.open(1102).rec(1);
    const QList<Fields> righe { { { 2, "Assets" }, { 31, "A" }, { 33, "BS" }, { 35, "1" },
                                    { 7, "lost" } },
        { { 2, "Balance sheet" }, { 31, "BS" }, { 36, "1" } } };
    for (const Fields& riga : righe)
        w.open(1103).rec(1).rec(2, riga).close();
    w.close();
    w.open(1106).rec(1).open(1104).rec(1, { { 1, "Base" }, { 2, "1" } });
    // No row has a value for the user column 3816, so what the test can check is that the column
    // itself survives in the view. Its new number 4200 is 3816 plus 384, the same distance as
    // between the old column 128 and field 512.
    for (const int n : { 2, 31, 33, 35, 36, 3816 })
        w.open(1105)
            .rec(1, { { 1, QStringLiteral("F%1").arg(n) }, { 10, QString::number(n) } })
            .close();
    w.close().close().close().close();
    w.close().close();
    w.rec(9999, { { 1, "9999" } });
    return w.bytes();
}

// The blocks of one document of version 400 or 300 with every field their
// readers take in their own way: a table 103 with three row lists and two
// views, a table that lost both stored flags, the system keys and a table
// block without any record of its own.
QByteArray oldBlocks(OldVersionWriter::Layout layout)
{
    OldVersionWriter w(layout);
    w.header(100, 110).open(1102).rec(1, { { 1, "103" } });
    // Field 21 is read differently by the two versions. In version 400 it is the password, here
    // "17", and the default style 6 comes from field 25. In version 300 the same "17" serves both
    // as the password that is asked for and as the default style.
    w.open(1103)
        .rec(1, { { 10, "Head" }, { 11, "Sub" }, { 20, "3" }, { 21, "17" }, { 25, "6" } })
        .close();
    w.open(1115).rec(1).close();
    w.open(1111);
    // Each of the fields 21 to 24 has its own value, 4 to 7, so that two links read in the wrong
    // order would be noticed. Field 3 with the XML name is taken by version 400 only.
    w.open(1110)
        .rec(1,
            { { 1, "103" }, { 2, "Transactions" }, { 3, "TransXML" }, { 10, "1" }, { 21, "4" },
                { 22, "5" }, { 23, "6" }, { 24, "7" } })
        .close();
    // Still inside the table block: this record gives the key field, 11, and marks the table as
    // protected.
    w.rec(1, { { 1, "11" }, { 2, "1" } });
    // The list stores 3 as its last row number although its first row has number 9. The reader has
    // to raise the counter to 9, since new rows numbered from 3 on would sooner or later repeat an
    // existing number.
    w.open(1102).rec(1, { { 2, "3" }, { 3, "1" } });
    // This row uses each of the five records a row can bring here. The fields of record 2 and the
    // formula of record 3 are kept, while the content of records 4 and 5 is dropped. Its
    // protection 2 is read as 0, in contrast to the next row, whose protection 1 stays 1.
    w.open(1103)
        .rec(1, { { 3, "2" }, { 5, "4" }, { 6, "9" }, { 8, "5" } })
        .rec(2, { { 10, "main a" } })
        .rec(3, { { 10, "=1" } })
        .rec(4, { { 10, "note" } })
        .rec(5, { { 10, "bold" } })
        .close();
    w.open(1103).rec(1, { { 3, "1" }, { 6, "2" } }).rec(2, { { 10, "main b" } }).close();
    w.close();
    w.open(1102).rec(1, { { 2, "1" }, { 3, "2" } });
    w.open(1103).rec(1, { { 6, "1" } }).rec(2, { { 10, "template" } }).close();
    w.close();
    w.open(1102).rec(1, { { 3, "3" } });
    w.open(1103).rec(1, { { 6, "1" } }).rec(2, { { 10, "archive" } }).close();
    w.close();
    w.open(1106).rec(1, { { 1, "30" } });
    // The view is stored as hidden through field 3. Version 400 follows that flag, version 300
    // shows the view in spite of it, and both read the view number 2 as 12.
    w.open(1104).rec(1, { { 1, "Base" }, { 2, "2" }, { 3, "1" }, { 4, "BaseXML" } });
    Fields opzioni;
    // Twelve options are written, all switched on, so that the test can tell which of them the
    // reader really takes: an option it ignores keeps the default of a fresh DefStruTabStampa.
    for (int i = 1; i <= 12; ++i)
        opzioni.append({ i, "1" });
    w.open(1111).rec(1, { { 4, "1" } }).rec(3, opzioni).close();
    // Column 130 lies above 127 on purpose. Version 300 turns it into field 514, whereas this
    // stage of version 400 leaves it at 130, because the renumbering belongs to the later upgrade.
    w.open(1105)
        .rec(1, { { 1, "Date" }, { 10, "130" }, { 16, "DateXML" }, { 17, "1" } })
        .open(1110)
        .rec(1, { { 4, "8" } })
        .close()
        .close();
    w.open(1105).rec(1, { { 1, "Text" }, { 10, "11" } }).close();
    w.close();
    w.open(1104).rec(1, { { 1, "Other" }, { 2, "30" } }).close();
    w.close();
    w.close();
    // Table 110 has no field 10 in its unit record, which is the case of a table without stored
    // flags. Its one row "kept" lands in the main list in version 400, where the list type 1
    // decides, and among the templates in version 300, where it is simply the first list.
    w.open(1111).open(1110).rec(1, { { 1, "110" } }).close();
    w.open(1102).rec(1, { { 3, "1" } });
    w.open(1103).rec(1, { { 6, "1" } }).rec(2, { { 10, "kept" } }).close();
    w.close().close();
    w.open(1111).open(1110).rec(1, { { 1, "50" }, { 10, "1" } }).close().close();
    w.open(1111).rec(7, { { 1, "nothing of its own" } }).close();
    w.rec(9999);
    w.close();
    return w.bytes();
}

// Reads the blocks of an old file into `cartella` as they stand, before any
// upgrade; the stream's reason in `errore` when that fails.
bool readOldBlocks(const QString& path, bool version300, KivCartella& cartella, QString& errore)
{
    // The steps depend on each other, and the && chains stop at the first failure. The header has
    // to be read first because the stream needs its storage version before the document blocks are
    // parsed, and ReadNextStru then moves to the first block the version's reader expects.
    TipoFileParsec file(path);
    StruFileHeader header;
    bool letto = file.Open(TipoFile::OpenRead) && StorageType::ReadStuctFileHeader(file, header);
    if (letto) {
        file.SetStorageVersion(int(header.versioneStorage));
        StorageType storage(file, &cartella);
        // The caller picks the reader through version300, so the flag has to agree with the layout
        // the file was written in. The header's version is used for the stream and does not choose
        // between the two readers.
        letto = file.ReadNextStru()
            && (version300 ? storage.DatiReadVersion300() : storage.DatiReadVersion400());
    }
    // The text is copied before the stream goes out of scope, on success as well as on failure, so
    // that a test can print the reason when a read fails unexpectedly.
    errore = file.GetErrorText();
    return letto;
}

// Field 10 is the one into which oldBlocks writes a different text for every row, which makes it
// the name by which a test recognises a row and the list it ended up in.
QString rowText(const RigaList& lista, int riga)
{
    QString valore;
    lista.CampoDatiGet(riga, 10, valore);
    return valore;
}

} // namespace

// Documents of the older storage versions (2, 300, 400) open through the
// document manager and are brought up to date; damaged ones are refused.
class StorageTypeOldVersionsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the private slots by name: init and cleanup run around every test function and
    // every data row, and a slot ending in _data supplies the rows for the slot of the same name.
    // A new test has to be declared here to be run.
    void init();
    void cleanup();
    void version2PayloadsDecode_data();
    void version2PayloadsDecode();
    void version2SwitchRecordsAreInvisible();
    void oldColumnNumbersAndStyles();
    void version2TypesAreTranslated_data();
    void version2TypesAreTranslated();
    void version400IsRenumberedAndUpgraded();
    void version400CashBookKeepsItsCategories();
    void version400FixedRateBecomesMultiCurrency();
    void version400VatAmountTypeComesFromVatCode();
    void version400VatDeclarationIsRebuilt();
    void version400SystemKeysReplaceTheBaseData();
    void version400NamesFollowTheCreationLanguageModule_data();
    void version400NamesFollowTheCreationLanguageModule();
    void version300IsConvertedIntoNewDocument();
    void version300ConversionCancelledByUserFails();
    void version300RatesHaveTheirMultipliersInverted();
    void version2DoubleEntryIsConverted();
    void version2NeedsItsEndAndBothRowLists();
    void version2FileThatCannotBeConvertedStillOpens();
    void version2FileIsNeitherLockedNorReadOnly();
    void version2ReportLayoutIsConverted();
    void convertedAmountsAreRounded();
    void convertedDocumentCarriesOneReference_data();
    void convertedDocumentCarriesOneReference();
    void protectedOldFileNeedsPasswordWithoutUser();
    void protectedOldFileKeepsItsPassword();
    void protectedVatDeclarationNeedsItsPassword();
    void protectedVersion300FileIsAskedWhileReadAndStaysProtected();
    void version300FileThatCannotBeConvertedIsRefused();
    void firstSaveOfConvertedFileFollowsBackupSetting_data();
    void firstSaveOfConvertedFileFollowsBackupSetting();
    void damagedOldFilesAreRefused_data();
    void damagedOldFilesAreRefused();
    void unreadableVersion2FileIsTriedAsForeignFormat();
    void oldBlocksReadAsTheirVersionStoresThem_data();
    void oldBlocksReadAsTheirVersionStoresThem();
    void oldTableWithoutItsUnitIsRefused_data();
    void oldTableWithoutItsUnitIsRefused();

private:
    // Points to the dialog that INuovaCartellaDlg owns, so it must not be deleted here. It is
    // valid from init until cleanup of the same test, which is long enough for a test to add
    // answers and to look at what was asked.
    ScriptedNuovaCartellaDlg* dialog = nullptr;
};

void StorageTypeOldVersionsTest::init()
{
    auto scripted = std::make_unique<ScriptedNuovaCartellaDlg>();
    // The plain pointer has to be taken before the move, because the unique_ptr is empty
    // afterwards. With a new dialog for each run, answers that one test left unused cannot reach
    // the next.
    dialog = scripted.get();
    INuovaCartellaDlg::Set(std::move(scripted));
}

void StorageTypeOldVersionsTest::cleanup()
{
    INuovaCartellaDlg::Set(nullptr);
}

void StorageTypeOldVersionsTest::version2PayloadsDecode_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("complemented");
    QTest::addColumn<Fields>("expected");
    // In a payload the byte 01 starts a field and the next byte is the field number plus one. So
    // 01 02 41 43 is field 1 with "AC", and 01 03 44 is field 2 with "D".
    QTest::newRow("two fields") << QByteArray::fromHex("01024143010344") << false
                                << Fields { { 1, "AC" }, { 2, "D" } };
    // The same bytes with every bit inverted: FE for 01, FD for 02, BE for 41 and so on. The test
    // writes a record 900 before this payload to switch the reader into that mode.
    QTest::newRow("complemented") << QByteArray::fromHex("FEFDBEBCFEFCBB") << true
                                  << Fields { { 1, "AC" }, { 2, "D" } };
    QTest::newRow("text before first field dropped")
        << QByteArray::fromHex("41010242") << false << Fields { { 1, "B" } };
    // The code 81 is 129, which gives column 128 after subtracting one, and old columns from 128
    // on are fields from 512 on. The text "Z" therefore belongs to field 512.
    QTest::newRow("high field code")
        << QByteArray::fromHex("01815A") << false << Fields { { 512, "Z" } };
    QTest::newRow("empty field dropped")
        << QByteArray::fromHex("0102010344") << false << Fields { { 2, "D" } };
}

void StorageTypeOldVersionsTest::version2PayloadsDecode()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, complemented);
    QFETCH(Fields, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v2"));
    OldVersionWriter w(OldVersionWriter::Ver2);
    if (complemented)
        w.rec(900);
    // raw writes the bytes as they stand, so the expected fields are checked against hand-made
    // input and not against the writer's own encoding. For the complemented row the first
    // structure the stream reports has to be 7, because the switch before it is consumed silently.
    w.raw(7, payload);
    QVERIFY(w.save(path));
    TipoFileParsecVer2 stream(path);
    QVERIFY(stream.Open(TipoFile::OpenRead));
    QVERIFY(stream.ReadNextStru());
    QCOMPARE(stream.GetIdStru(), 7);
    const ContCampo& cc = stream.GetContCampo();
    // The number of fields is compared first. The loop looks only at the expected fields and would
    // not notice an additional one, such as an empty field that should have been dropped.
    QCOMPARE(cc.count(), expected.size());
    for (const auto& campo : expected)
        QCOMPARE(cc.CampoDatiGetString(campo.first), campo.second);
}

void StorageTypeOldVersionsTest::version2SwitchRecordsAreInvisible()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v2"));
    OldVersionWriter w(OldVersionWriter::Ver2);
    // The switch's own payload is written in the mode before it (off).
    w.complement(true, { { 1, "on" } })
        .rec(11, { { 1, "hidden" } })
        .complement(false)
        .rec(12, { { 2, "plain" } });
    QVERIFY(w.save(path));
    TipoFileParsecVer2 stream(path);
    QVERIFY(stream.Open(TipoFile::OpenRead));
    QVERIFY(stream.ReadNextStru());
    QCOMPARE(stream.GetIdStru(), 11);
    QCOMPARE(stream.GetContCampo().CampoDatiGetString(1), QStringLiteral("hidden"));
    QVERIFY(stream.ReadNextStru());
    QCOMPARE(stream.GetIdStru(), 12);
    QCOMPARE(stream.GetContCampo().CampoDatiGetString(2), QStringLiteral("plain"));
    // After the last record the stream reports the end by returning false and setting the
    // structure number to 0. The closing switch record is not counted as a structure either: 11
    // and 12 are all a reader gets to see.
    QVERIFY(!stream.ReadNextStru());
    QCOMPARE(stream.GetIdStru(), 0);
}

void StorageTypeOldVersionsTest::oldColumnNumbersAndStyles()
{
    // Numbers up to 127 are unchanged, and from 128 on 384 is added: 130 becomes 514 and 200
    // becomes 584. The pair 127 and 128 fixes the border, where an error by one would be easy to
    // make.
    QCOMPARE(StorageType::ColumnNumberFromOld(127), 127);
    QCOMPARE(StorageType::ColumnNumberFromOld(128), 512);
    QCOMPARE(StorageType::ColumnNumberFromOld(130), 514);
    QCOMPARE(StorageType::ColumnNumberFromOld(200), 584);
    QCOMPARE(StorageType::RowStyleFromOld(4), StileRiga::StileNrCreate(120, true, false));
    QCOMPARE(StorageType::RowStyleFromOld(11), StileRiga::StileNrCreate(80, false, true));
    QCOMPARE(StorageType::RowStyleFromOld(12), StileRiga::StileNrCreate(0, false, false));
}

void StorageTypeOldVersionsTest::version2TypesAreTranslated_data()
{
    QTest::addColumn<int>("gruppo");
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("nuovoGruppo");
    QTest::addColumn<int>("nuovoNumero");
    // Each row gives the stored group and number and then those of today. The last row makes sure
    // that a type without a rule, 120/100, passes through unchanged, and the row before it that
    // for group 400 the number 170 becomes 100.
    QTest::newRow("double entry") << 100 << 100 << 100 << 110;
    QTest::newRow("report layout") << 100 << 120 << 100 << 500;
    QTest::newRow("multi-currency") << 105 << 100 << 100 << 130;
    QTest::newRow("report layout 105") << 105 << 120 << 100 << 500;
    QTest::newRow("income and expense") << 110 << 100 << 110 << 110;
    QTest::newRow("table 200") << 200 << 200 << 410 << 100;
    QTest::newRow("any 400") << 400 << 170 << 400 << 100;
    QTest::newRow("unchanged") << 120 << 100 << 120 << 100;
}

void StorageTypeOldVersionsTest::version2TypesAreTranslated()
{
    QFETCH(int, gruppo);
    QFETCH(int, numero);
    QFETCH(int, nuovoGruppo);
    QFETCH(int, nuovoNumero);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("v2"));
    OldVersionWriter w(OldVersionWriter::Ver2);
    // The file consists of nothing but the type record and its marker, so this also shows that
    // V2ReadFileHeader needs no further block. Whatever the stored type was, the type version in
    // the header comes out as 100.
    w.rec(1114).rec(1, { { 1, QString::number(gruppo) }, { 2, QString::number(numero) } });
    QVERIFY(w.save(path));
    TipoFileParsecVer2 stream(path);
    QVERIFY(stream.Open(TipoFile::OpenRead));
    StruFileHeader header;
    QVERIFY(StorageType::V2ReadFileHeader(stream, header));
    QCOMPARE(int(header.gruppo), nuovoGruppo);
    QCOMPARE(int(header.numero), nuovoNumero);
    QCOMPARE(int(header.versioneTipo), 100);
}

void StorageTypeOldVersionsTest::version400IsRenumberedAndUpgraded()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("old400.ac2"));
    QVERIFY(writeBytes(path, version400DoubleEntry()));
    KivCartella* doc = openBatch(f, path);
    QVERIFY2(doc, qPrintable(f.messageTexts().join('\n')));
    QVERIFY(doc->IsModified());
    QVERIFY(doc->IsConvertito());
    QVERIFY(hasMessage(f, QStringLiteral("File conversion from version: 4.00")));
    QCOMPARE(doc->GetVersioneCreazione(), QStringLiteral("40000"));
    QCOMPARE(doc->GetDatiBase().intestazione1, QStringLiteral("Old Ltd"));
    QCOMPARE(doc->GetDatiBase().intestazione2, QStringLiteral("Second line"));

    KDTabDati* conti = doc->GetTabDati(100);
    QVERIFY(conti);
    // The columns are checked under their new numbers and 600 must no longer exist. User fields
    // keep their distance from the start of the range: 600 is 512 plus 88, and 4184 is 4096 plus
    // 88.
    for (const int n : { 1010, 1011, 1030, 1375, 4184, 100, 9, 1024 })
        QVERIFY2(conti->ExistColonna(n), qPrintable(QString::number(n)));
    QVERIFY(!conti->ExistColonna(600));
    QCOMPARE(field(doc, 100, 0, 1011), QStringLiteral("1000"));
    QCOMPARE(field(doc, 100, 0, 4184), QStringLiteral("user"));
    QCOMPARE(field(doc, 100, 0, 1375), QStringLiteral("x"));
    // View 2 became 12; the stored hidden flag hides it.
    QVERIFY(conti->GetVisteList().VistaExist(12));
    QVERIFY(!conti->GetVisteList().GetVista(12).IsVisibile());

    KDTabDati* mov = doc->GetTabDati(103);
    QVERIFY(mov);
    for (const int n : { 1050, 1100, 1115, 1131, 1350, 1351, 1352 })
        QVERIFY2(mov->ExistColonna(n), qPrintable(QString::number(n)));
    for (const int n : { 1013, 1025, 1037 })
        QVERIFY2(!mov->ExistColonna(n) || n == 1025, qPrintable(QString::number(n)));
    // The old 1030 moved on; the upgrade after reading adds today's DocType.
    QCOMPARE(mov->GetColonna(1030).GetNomeCampoXML(), QStringLiteral("DocType"));
    QCOMPARE(field(doc, 103, 0, 1030), QString());
    QCOMPARE(field(doc, 103, 0, 1010), QStringLiteral("20150115"));
    QCOMPARE(field(doc, 103, 0, 1050), QString());
    QCOMPARE(field(doc, 103, 0, 1350), QStringLiteral("1000"));
    QCOMPARE(
        mov->GetRigheMap(KDTabDati::ListaBase)->at(0)->protezione, TipoRiga::TipoProtezione(0));
    QVERIFY(mov->GetVisteList().VistaExist(39));
    // The templates list is kept, a list of another type is not.
    QCOMPARE(mov->GetRigheMap(2)->count(), 1);
    // The main rows and the templates are what is left of the three stored lists.
    QCOMPARE(mov->GetRigheMapId().size(), 2);

    KDTabDati* chiavi = doc->SysKey_GetUnit();
    QVERIFY(chiavi);
    // The system keys follow a numbering of their own: their old columns 10 and 20 become 32010
    // and 32020. The lookups below work with key names, so they depend on this renumbering having
    // reached the rows as well.
    QCOMPARE(chiavi->GetOrdineVisualizzazione(), 900);
    QVERIFY(chiavi->ExistColonna(32010));
    QVERIFY(chiavi->ExistColonna(32020));
    RigaList* righe = chiavi->GetRigheMap(KDTabDati::ListaBase);
    QString valore;
    QVERIFY(righe->SysKey_GetValue(valore, "MAINWINDOW", "PLACEMENT", "PosLeft"));
    QCOMPARE(valore, QStringLiteral("10"));
    QVERIFY(!righe->SysKey_GetValue(valore, "OLDSTUFF", "X", "Y"));
    QVERIFY(righe->SysKey_GetValue(valore, "CONTADATIBASE", "PERIODOCONTA", "DataInizio"));
    QCOMPARE(valore, QStringLiteral("20150101"));
    QVERIFY(righe->SysKey_GetValue(
        valore, "CONTADATIBASE", "PERIODOCONTA", "DataRegistrazioneObbligatoria"));
    QCOMPARE(valore, QStringLiteral("1"));

    // Saved, it reads back as today's version.
    QVERIFY(doc->SalvaInFile(path, false, false));
    // The document is released before the same path is opened again, so that the second open reads
    // the saved file and does not meet the first document still in memory.
    f.mgr->RilasciaKivCartella(doc, false);
    KivCartella* riletto = openBatch(f, path);
    QVERIFY(riletto);
    // A second conversion would renumber fields that are already up to date. The saved file has to
    // be recognised as current, and the user field has to be found under 4184 again.
    QVERIFY(!riletto->IsConvertito());
    QCOMPARE(field(riletto, 100, 0, 4184), QStringLiteral("user"));
    f.mgr->RilasciaKivCartella(riletto, false);
}

void StorageTypeOldVersionsTest::version400CashBookKeepsItsCategories()
{
    ManagerFixture f;
    OldVersionWriter w(OldVersionWriter::Ver400);
    w.header(130, 100).open(1102).rec(1, { { 1, "103" } });
    w.open(1103).rec(1, { { 10, "Cash club" }, { 20, "2" } }).close();
    writeTable(w, systemKeys({}));
    OldTable categorie { 100, QStringLiteral("Categories"), { 10, 11, 12 }, {} };
    categorie.lists.append({ 1, { { { 11, "K1" }, { 12, "Fees" } } } });
    writeTable(w, categorie);
    // Columns 60 and 61 are included to see them go: a cash book must not have 1360 and 1361 after
    // the upgrade. Field 50 holds the category and becomes 1350.
    OldTable mov { 103, QStringLiteral("Transactions"), { 10, 12, 50, 51, 60, 61 }, {} };
    mov.lists.append({ 1, { { { 10, "20150101" }, { 12, "Fee" }, { 50, "K1" }, { 51, "50" } } } });
    writeTable(w, mov);
    writeComputedTables(w, false, false);
    w.rec(9999).close();
    const QString path = f.doc(QStringLiteral("cash400.ac2"));
    QVERIFY(w.save(path));
    KivCartella* doc = openBatch(f, path);
    QVERIFY2(doc, qPrintable(f.messageTexts().join('\n')));
    int riga = -1;
    // The old table 100 of a cash book moves to 101, and a new table 100 takes its place. Looking
    // for "K1" in both tells a real move from a copy that leaves the categories in the accounts
    // too.
    QCOMPARE(field(doc, 101, 0, 1011), QStringLiteral("K1"));
    // The accounts table is a new one, not the old categories.
    QVERIFY(doc->GetTabDati(100));
    QVERIFY(doc->GetTabDati(100)->GetRigheMap(KDTabDati::ListaBase)->GetNrRiga(1011, "K1", riga)
        == false);
    QVERIFY(!doc->GetTabDati(103)->ExistColonna(1360));
    QVERIFY(!doc->GetTabDati(103)->ExistColonna(1361));
    QCOMPARE(field(doc, 103, 0, 1350), QStringLiteral("K1"));
    f.mgr->RilasciaKivCartella(doc, false);
}

void StorageTypeOldVersionsTest::version400FixedRateBecomesMultiCurrency()
{
    ManagerFixture f;
    OldVersionWriter w(OldVersionWriter::Ver400);
    // Type 100/140 no longer exists after the upgrade; the document becomes 100/120, with a table
    // of exchange rates. What used to be a few system keys for the second currency has to appear
    // there as the first row: CHF against EUR at 1.5, entered both as 1014 and as 1015.
    w.header(100, 140).open(1102).rec(1, { { 1, "103" } });
    w.open(1103).rec(1, { { 10, "Fixed" }, { 20, "2" } }).close();
    writeTable(w,
        systemKeys({ { "CONTADATIBASE", "DIVISA", "DivisaBase", "CHF" },
            { "CONTADATIBASE", "DIVISA", "Divisa2", "EUR" },
            { "CONTADATIBASE", "DIVISA", "Divisa2_Molt", "1" },
            { "CONTADATIBASE", "DIVISA", "Divisa2_Cambio", "1.5" } }));
    OldTable conti { 100, QStringLiteral("Accounts"), { 10, 11, 12 }, {} };
    conti.lists.append({ 1, { { { 11, "1000" }, { 12, "Cash" } } } });
    writeTable(w, conti);
    OldTable mov { 103, QStringLiteral("Transactions"), { 10, 12, 50, 51, 52 }, {} };
    mov.lists.append({ 1, { { { 10, "20150101" }, { 12, "Sale" } } } });
    writeTable(w, mov);
    writeComputedTables(w, true, false);
    w.rec(9999).close();
    const QString path = f.doc(QStringLiteral("fixed400.ac2"));
    QVERIFY(w.save(path));
    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), false);
    QVERIFY2(doc, qPrintable(f.messageTexts().join('\n')));
    QCOMPARE(doc->GetDatiBase().GetTipo().numero, 120);
    KDTabDati* cambi = doc->GetTabDati(105);
    QVERIFY(cambi);
    QCOMPARE(field(doc, 105, 0, 1018), QStringLiteral("CHF"));
    QCOMPARE(field(doc, 105, 0, 1010), QStringLiteral("EUR"));
    QCOMPARE(field(doc, 105, 0, 1014), QStringLiteral("1.5"));
    QCOMPARE(field(doc, 105, 0, 1015), QStringLiteral("1.5"));
    QCOMPARE(field(doc, 105, 0, 1020), QStringLiteral("1"));
    f.mgr->RilasciaKivCartella(doc, false);
}

void StorageTypeOldVersionsTest::version400VatAmountTypeComesFromVatCode()
{
    ManagerFixture f;
    OldVersionWriter w(OldVersionWriter::Ver400);
    w.header(100, 110).open(1102).rec(1, { { 1, "103" } });
    w.open(1103).rec(1, { { 10, "Vat" }, { 20, "2" } }).close();
    writeTable(w, systemKeys({}));
    OldTable conti { 100, QStringLiteral("Accounts"), { 10, 11, 12 }, {} };
    conti.lists.append({ 1, { { { 11, "1000" }, { 12, "Cash" } } } });
    writeTable(w, conti);
    OldTable codici { 110, QStringLiteral("VatCodes"), { 11, 16, 18 }, {} };
    // The VAT code V1 has the amount type 2 in field 18. The first transaction names it as "-V1"
    // without a type of its own and is expected to receive that 2, so the code has to be found in
    // spite of the minus sign, which stays in the row.
    codici.lists.append({ 1, { { { 11, "V1" }, { 16, "7.7" }, { 18, "2" } } } });
    writeTable(w, codici);
    // Old field 26 is today's VatCode (1111), 37 the VatAmountType (1131).
    // The file has that column, so the user may set a row's amount type and
    // the opening's recalculation keeps it where the row names a code (a
    // code in brackets is set aside: the row has none, nor an amount type).
    OldTable mov { 103, QStringLiteral("Transactions"), { 10, 12, 26, 37 }, {} };
    mov.lists.append({ 1,
        { { { 10, "20150101" }, { 12, "Coded" }, { 26, "-V1" } },
            { { 10, "20150102" }, { 12, "Unknown" }, { 26, "ZZ" }, { 37, "1" } } } });
    writeTable(w, mov);
    writeComputedTables(w, true, true);
    w.rec(9999).close();
    const QString path = f.doc(QStringLiteral("vat400.ac2"));
    QVERIFY(w.save(path));
    KivCartella* doc = openBatch(f, path);
    QVERIFY(doc);
    // The second row names the code ZZ, which is not in the table of codes, and brings the amount
    // type 1 itself. It has to keep that value, since there is no code from which another one
    // could be taken.
    const int codificata = rowOf(doc, 103, 1012, QStringLiteral("Coded"));
    QCOMPARE(field(doc, 103, codificata, 1111), QStringLiteral("-V1"));
    QCOMPARE(field(doc, 103, codificata, 1131), QStringLiteral("2"));
    QCOMPARE(field(doc, 103, rowOf(doc, 103, 1012, QStringLiteral("Unknown")), 1131),
        QStringLiteral("1"));
    f.mgr->RilasciaKivCartella(doc, false);
}

void StorageTypeOldVersionsTest::version400VatDeclarationIsRebuilt()
{
    ManagerFixture f;
    OldVersionWriter w(OldVersionWriter::Ver400);
    w.header(135, 100).open(1102).rec(1, { { 1, "103" } });
    w.open(1103).rec(1, { { 10, "Declaration" }, { 20, "2" } }).close();
    writeTable(
        w, systemKeys({ { "CARTELLA", "DATIBASECARTELLA", "Intestazione1", "Declaration" } }));
    // The table of categories is written with a row that must not survive. The rebuild takes over
    // the transactions, the VAT codes and the base data, and everything else comes from the new
    // document, so "OLD" cannot be found in 101.
    OldTable conti { 100, QStringLiteral("Categories"), { 10, 11, 12 }, {} };
    conti.lists.append({ 1, { { { 11, "OLD" }, { 12, "Not kept" } } } });
    writeTable(w, conti);
    OldTable codici { 110, QStringLiteral("VatCodes"), { 11, 16 }, {} };
    codici.lists.append({ 1, { { { 11, "V1" }, { 16, "7.7" } } } });
    writeTable(w, codici);
    OldTable mov { 103, QStringLiteral("Transactions"), { 10, 12, 50, 51 }, {} };
    mov.lists.append({ 1, { { { 10, "20150101" }, { 12, "Sale" }, { 50, "150.55" } } } });
    writeTable(w, mov);
    w.rec(9999).close();
    const QString path = f.doc(QStringLiteral("decl400.ac2"));
    QVERIFY(w.save(path));
    KivCartella* doc = openBatch(f, path);
    QVERIFY2(doc, qPrintable(f.messageTexts().join('\n')));
    QCOMPARE(doc->GetDatiBase().intestazione1, QStringLiteral("Declaration"));
    const int vendita = rowOf(doc, 103, 1012, QStringLiteral("Sale"));
    QVERIFY(vendita >= 0);
    // The income moved to its column; the amount is kept.
    QCOMPARE(field(doc, 103, vendita, 1351), QStringLiteral("150.55"));
    QCOMPARE(field(doc, 103, vendita, 1350), QString());
    QVERIFY(rowOf(doc, 110, 1011, QStringLiteral("V1")) >= 0);
    // Other tables are those of a new document of the type.
    QCOMPARE(rowOf(doc, 101, 1011, QStringLiteral("OLD")), -1);
    f.mgr->RilasciaKivCartella(doc, false);
}

void StorageTypeOldVersionsTest::version400SystemKeysReplaceTheBaseData()
{
    ManagerFixture f;
    OldVersionWriter w(OldVersionWriter::Ver400);
    w.header(100, 100).open(1102).rec(1, { { 1, "103" } });
    // The base-data record and the system keys contradict each other on purpose. The record gives
    // a heading, two decimals and the default style 4, the keys give only a second heading and the
    // country 41, and the assertions show that the keys win even where they are silent.
    w.open(1103)
        .rec(1, { { 10, "Record head" }, { 11, "Record sub" }, { 20, "2" }, { 25, "4" } })
        .close();
    writeTable(w,
        systemKeys({ { "CARTELLA", "DATIBASECARTELLA", "Intestazione2", "Key sub" },
            { "CARTELLA", "DATIBASECARTELLA", "NazioneNr", "41" } }));
    OldTable conti { 100, QStringLiteral("Accounts"), { 10, 11, 12 }, {} };
    conti.lists.append(
        { 1, { { { 11, "1000" }, { 12, "Cash" } }, { { 11, "3000" }, { 12, "Sales" } } } });
    writeTable(w, conti);
    OldTable mov { 103, QStringLiteral("Transactions"), { 10, 12, 14, 15, 16 }, {} };
    mov.lists.append({ 1,
        { { { 10, "20150101" }, { 12, "Sale" }, { 14, "1000" }, { 15, "3000" },
            { 16, "10.55" } } } });
    writeTable(w, mov);
    writeComputedTables(w, true, false);
    w.rec(9999).close();
    const QString path = f.doc(QStringLiteral("keys400.ac2"));
    QVERIFY(w.save(path));
    KivCartella* doc = openBatch(f, path);
    QVERIFY2(doc, qPrintable(f.messageTexts().join('\n')));
    // The old system keys hold the base data: a key the file lacks gives an
    // empty text or 0, whatever the base-data record said.
    const DatiBaseCartella& dati = doc->GetDatiBase();
    QCOMPARE(dati.intestazione1, QString());
    QCOMPARE(dati.intestazione2, QStringLiteral("Key sub"));
    QCOMPARE(dati.nazioneNr, 41);
    QCOMPARE(dati.stileDefault, 0);
    QCOMPARE(dati.GetArrotondaImporto().decimals(), 0);
    // The amounts are not rounded for it.
    QCOMPARE(field(doc, 103, 0, 1016), QStringLiteral("10.55"));
    f.mgr->RilasciaKivCartella(doc, false);
}

void StorageTypeOldVersionsTest::version400NamesFollowTheCreationLanguageModule_data()
{
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("renamed");
    // The first flag says whether a German module is loaded, the last whether the names are taken
    // over. de_CH and de_DE then share that module, and fr_FR without a module of its own counts
    // as the same as en_US. Only de_CH against en_US falls into two different modules.
    QTest::newRow("same locale") << false << "en_US" << "en_US" << true;
    QTest::newRow("language without a module") << false << "fr_FR" << "en_US" << true;
    QTest::newRow("region of a module") << true << "de_CH" << "de_DE" << true;
    QTest::newRow("other module") << true << "de_CH" << "en_US" << false;
}

// Field names come from the template when both documents were created in
// the same language module; the XML names always do.
void StorageTypeOldVersionsTest::version400NamesFollowTheCreationLanguageModule()
{
    QFETCH(bool, german);
    QFETCH(QString, document);
    QFETCH(QString, model);
    QFETCH(bool, renamed);
    // LanguageDll is a single shared instance, and a translator loaded by an earlier row would
    // change the result of this one. It is dropped at the start for that reason, and by the guard
    // at the end even when an assertion leaves the function early.
    LanguageDll::ReleaseInstance();
    const auto restore = qScopeGuard([] { LanguageDll::ReleaseInstance(); });
    QTemporaryDir cartella;
    if (german) {
        const QString qm = compileTranslation(cartella.path(), QStringLiteral("kiv8000de"),
            QStringLiteral("de_DE"), tsModuleInfo(QStringLiteral("de_DE"), QString()));
        QVERIFY(!qm.isEmpty());
        QVERIFY(LanguageDll::GetInstance()->LoadTranslator(qm));
    }
    const CartellaAppDes tipo(100, 100, 100);
    const auto doc = DocumentBuilder(tipo).programEngine().build();
    const auto modello = DocumentBuilder(tipo).programEngine().build();
    QVERIFY(doc && modello);
    doc->GetDatiBase().SetLangCreation(QLocale(document));
    modello->GetDatiBase().SetLangCreation(QLocale(model));
    KDTabDati* conti = doc->GetTabDati(100);
    KDTabDati* campione = modello->GetTabDati(100);
    QVERIFY(conti && campione);
    // The first column of the table serves as the sample, whatever its number is. Both documents
    // are built from the same type, so the column exists in both, and the names set below make it
    // clear from which document each result comes.
    const int n = conti->GetVisteList().GetListaCampi().GetColonnaAtPosition(0).GetNrCampoDati();
    QVERIFY(campione->ExistColonna(n));
    conti->GetVisteList().SetColonnaParametro(n, TipoColonna::COL_NOMECAMPO, QStringLiteral("Old"));
    conti->GetVisteList().SetColonnaParametro(n, TipoColonna::COL_NOMECAMPOXML, QStringLiteral("OldXml"));
    campione->GetVisteList().SetColonnaParametro(n, TipoColonna::COL_NOMECAMPO, QStringLiteral("New"));
    campione->GetVisteList().SetColonnaParametro(
        n, TipoColonna::COL_NOMECAMPOXML, QStringLiteral("NewXml"));

    // The first argument is the document that is changed, the second the template the names are
    // taken from. The XML name turns into "NewXml" in every row of the data, the visible name only
    // where the languages allow it.
    StorageType::AggiornaVersion400_MettiNomiXML(doc.get(), modello.get());
    QCOMPARE(conti->GetColonna(n).GetNomeCampo(), renamed ? QStringLiteral("New") : QStringLiteral("Old"));
    QCOMPARE(conti->GetColonna(n).GetNomeCampoXML(), QStringLiteral("NewXml"));
}

void StorageTypeOldVersionsTest::version300IsConvertedIntoNewDocument()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("old300.ac2"));
    QVERIFY(writeBytes(path, version300CashBook()));
    KivCartella* doc = openBatch(f, path);
    QVERIFY2(doc, qPrintable(f.messageTexts().join('\n')));
    QVERIFY(hasMessage(f, QStringLiteral("File conversion from version: 3.00")));
    QVERIFY(doc->IsModified());
    QCOMPARE(doc->GetDatiBase().intestazione1, QStringLiteral("Club"));
    QCOMPARE(doc->GetNomeFile(), TipoFile::GetNomeFileCompleto(path));
    // The old categories, read with their complemented payloads.
    KDTabDati* categorie = doc->GetTabDati(101);
    // One row in the categories means that the empty template list was not mixed up with the rows,
    // and that the new document did not add a row of its own. The stored style 4 arrives as the
    // style built from 120, true and false.
    QVERIFY(categorie);
    QCOMPARE(field(doc, 101, 0, 1011), QStringLiteral("K1"));
    QCOMPARE(categorie->GetRigheMap(KDTabDati::ListaBase)->count(), 1);
    QCOMPARE(categorie->GetRigheMap(KDTabDati::ListaBase)->at(0)->stileNr,
        StileRiga::StileNrCreate(120, true, false));
    // Column 128 of the old encoding is field 512, a user field today.
    QCOMPARE(field(doc, 101, 0, 4096), QStringLiteral("b"));
    // The second list held the rows, the first the templates, the third none.
    KDTabDati* mov = doc->GetTabDati(103);
    QCOMPARE(mov->GetRigheMap(KDTabDati::ListaBase)->count(), 1);
    QCOMPARE(field(doc, 103, 0, 1012), QStringLiteral("Fee"));
    QCOMPARE(mov->GetRigheMap(KDTabDati::ListaBase)->at(0)->stileNr, 0);
    QString valore;
    // Version 300 has no such system key in the file. The value 5 comes from field 40 of the base
    // data and is put into the keys of the converted document.
    QVERIFY(doc->SysKey_GetUnit()
                ->GetRigheMap(KDTabDati::ListaBase)
                ->SysKey_GetValue(valore, "MAINWINDOW", "PLACEMENT", "PosLeft"));
    QCOMPARE(valore, QStringLiteral("5"));
    f.mgr->RilasciaKivCartella(doc, false);
}

void StorageTypeOldVersionsTest::version300ConversionCancelledByUserFails()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("old300.ac2"));
    QVERIFY(writeBytes(path, version300CashBook()));
    // The cancelled dialog makes the conversion return nothing. The manager then reports an
    // invalid format and must not leave a half-made document in its list.
    dialog->AggiungiAnnulla();
    QVERIFY(!f.mgr->LeggiDaFile(path, QString(), false));
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
    QVERIFY(hasMessage(f, QStringLiteral("Invalid file format")));
    {
        // The read itself ends with false and the conversion's message: a
        // cancel is no fault of the file.
        TipoFileParsec file(path);
        StruFileHeader header;
        QVERIFY(file.Open(TipoFile::OpenRead) && StorageType::ReadStuctFileHeader(file, header));
        // Reading the header has moved the stream forward, and StartRead begins with the header
        // itself, so the stream has to go back to the start.
        QVERIFY(file.SeekTo(0));
        std::unique_ptr<KivCartella> letta(KivCartMgr::CreaKivCartella_SenzaTabelle(
            OpzioniCreaCartella(header.GetCartellaAppDes())));
        QVERIFY(letta);
        StorageType storage(file, letta.get());
        storage.SetRichieste(true, QString());
        // The messages of the first attempt are cleared here, which allows an exact comparison
        // below: the read adds the conversion notice and nothing else, and the stream has no error
        // text.
        f.messages.ClearList(true);
        dialog->AggiungiAnnulla();
        QVERIFY(!storage.StartRead());
        QCOMPARE(file.GetErrorText(), QString());
        QCOMPARE(
            f.messageTexts(), QStringList { QStringLiteral("File conversion from version: 3.00") });
    }
    // With the language confirmed it opens.
    dialog->AggiungiImpostazioni([](OpzioniCreaCartella& o) { o.nazioneNr = 41; });
    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), false);
    QVERIFY(doc);
    QCOMPARE(dialog->RisposteRimaste(), 0);
    // Only the language is asked: the decimals are the file's.
    QVERIFY(dialog->UltimaSoloLingua());
    QCOMPARE(doc->GetDatiBase().nazioneNr, 41);
    f.mgr->RilasciaKivCartella(doc, false);
}

void StorageTypeOldVersionsTest::version300RatesHaveTheirMultipliersInverted()
{
    ManagerFixture f;
    OldVersionWriter w(OldVersionWriter::Ver300);
    w.header(100, 200).open(1102).rec(1, { { 1, "105" } });
    w.open(1103).rec(1, { { 10, "Rates" }, { 20, "4" } }).close();
    OldTable cambi { 105, QStringLiteral("ExchangeRates"), { 10, 11, 13, 14, 15 }, {} };
    cambi.lists.append({ 0, {} });
    // The rows cover each case of the multiplier in field 13: 100 becomes -100, both 0 and a
    // missing value become -1, and the last row, which has neither a currency nor a rate, keeps
    // its 5. The empty list before them is needed because the rows are the second list of a
    // version 300 table.
    cambi.lists.append({ 0,
        { { { 10, "USD" }, { 13, "100" }, { 14, "0.99" } }, { { 10, "EUR" }, { 13, "0" } },
            { { 10, "GBP" } }, { { 11, "note only" }, { 13, "5" } } } });
    writeTable(w, cambi);
    w.rec(9999).close();
    const QString path = f.doc(QStringLiteral("rates300.ac2"));
    QVERIFY(w.save(path));
    KivCartella* doc = openBatch(f, path);
    QVERIFY2(doc, qPrintable(f.messageTexts().join('\n')));
    // The rows in file order: USD, EUR, GBP, then the row without currency
    // or rate, which keeps its multiplier.
    QCOMPARE(doc->GetTabDati(105)->GetNrRighe(), 4);
    QCOMPARE(field(doc, 105, 0, 1013), QStringLiteral("-100"));
    QCOMPARE(field(doc, 105, 1, 1013), QStringLiteral("-1"));
    QCOMPARE(field(doc, 105, 2, 1013), QStringLiteral("-1"));
    QCOMPARE(field(doc, 105, 3, 1013), QStringLiteral("5"));
    f.mgr->RilasciaKivCartella(doc, false);
}

void StorageTypeOldVersionsTest::version2DoubleEntryIsConverted()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("old2.dat"));
    QVERIFY(writeBytes(path, version2DoubleEntry()));
    KivCartella* doc = openBatch(f, path);
    QVERIFY2(doc, qPrintable(f.messageTexts().join('\n')));
    // The stored type 105/100 means multi-currency and becomes 100/130, so the result is a
    // document with VAT as well.
    QCOMPARE(doc->GetDatiBase().GetTipo(), CartellaAppDes(100, 130, 100));
    QVERIFY(hasMessage(f, QStringLiteral("File conversion from version: 2.02")));
    QVERIFY(doc->IsModified());
    QCOMPARE(doc->GetNomeFile(), TipoFile::GetNomeFileCompleto(path));
    QCOMPARE(doc->GetDatiBase().intestazione1, QStringLiteral("Old firm"));
    // Accounts through the old map (the new file's blank row stays first);
    // field 6 has no place and is dropped.
    const int cassa = rowOf(doc, 100, 1011, QStringLiteral("1000"));
    QVERIFY(cassa >= 0);
    QCOMPARE(field(doc, 100, cassa, 1012), QStringLiteral("Cash"));
    QCOMPARE(field(doc, 100, cassa, 1010), QStringLiteral("1"));
    QCOMPARE(field(doc, 100, cassa, 6), QString());
    // VAT codes made from the rates of the transactions.
    const int vendita = rowOf(doc, 103, 1012, QStringLiteral("Sale"));
    QVERIFY(vendita >= 0);
    QCOMPARE(field(doc, 103, vendita, 1111), QStringLiteral("A7.6"));
    QCOMPARE(field(doc, 103, rowOf(doc, 103, 1012, QStringLiteral("Purchase")), 1111),
        QStringLiteral("V7.6"));
    QCOMPARE(field(doc, 103, rowOf(doc, 103, 1012, QStringLiteral("Sale 2")), 1111),
        QStringLiteral("A7.6"));
    KDTabDati* iva = doc->GetTabDati(110);
    QVERIFY(iva);
    int riga = -1;
    // Besides the code, the entry must hold the rate without its sign, 7.6, and the account from
    // the file's header block: 1170 for V7.6 and 2200 for A7.6. riga is filled by the lookup, so
    // each lookup has to come before the fields that are read with it.
    QVERIFY(iva->GetRigheMap(KDTabDati::ListaBase)->GetNrRiga(1011, QStringLiteral("V7.6"), riga));
    QCOMPARE(field(doc, 110, riga, 1016), QStringLiteral("7.6"));
    QCOMPARE(field(doc, 110, riga, 1015), QStringLiteral("X"));
    QCOMPARE(field(doc, 110, riga, 1017), QStringLiteral("1170"));
    QVERIFY(iva->GetRigheMap(KDTabDati::ListaBase)->GetNrRiga(1011, QStringLiteral("A7.6"), riga));
    QCOMPARE(field(doc, 110, riga, 1017), QStringLiteral("2200"));
    f.mgr->RilasciaKivCartella(doc, false);
}

// A version-2 file is converted into a new document that takes no lock on
// the old file, even when another instance holds one.
void StorageTypeOldVersionsTest::version2FileIsNeitherLockedNorReadOnly()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("old2.dat"));
    // The path is put into the list of recently used files first. After the conversion the list
    // has to be empty, so the old file does not stay on offer there.
    f.settings.ListaFileUltimiUsati_Set(0, QStringList { path });
    QVERIFY(writeBytes(path, version2DoubleEntry()));
    // This lock plays the other instance and is held during the whole open. Without the special
    // treatment of version 2, the document would come back read-only with the message that is
    // tested below.
    TipoLockFile altro(path);
    QVERIFY(altro.Lock());
    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), true, false, false, true, true);
    QVERIFY2(doc, qPrintable(f.messageTexts().join('\n')));
    QVERIFY(!doc->IsReadOnly());
    QVERIFY(!hasMessage(f, QString(AppMsg(AppMsg::ERR_FILEREADONLY, -1))));
    QVERIFY(f.mgr->isCartellaValid(doc));
    QVERIFY(f.settings.ListaFileUltimiUsati_Get(0).isEmpty());
    QVERIFY(altro.UnLock());
    // A new lock on the old file succeeds while the converted document is still open, which shows
    // that the document did not take one itself. The first lock has to be given back before, or
    // this one would fail for the wrong reason.
    TipoLockFile dopo(path);
    QVERIFY(dopo.Lock());
    f.mgr->RilasciaKivCartella(doc, false);
}

void StorageTypeOldVersionsTest::version2ReportLayoutIsConverted()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("layout2.dat"));
    QVERIFY(writeBytes(path, version2ReportLayout()));
    KivCartella* doc = openBatch(f, path);
    QVERIFY2(doc, qPrintable(f.messageTexts().join('\n')));
    QCOMPARE(doc->GetDatiBase().GetTipo(), CartellaAppDes(100, 500, 100));
    const int attivi = rowOf(doc, 100, 1012, QStringLiteral("Assets"));
    QVERIFY(attivi >= 0);
    // The group "A" and the title "BS" are found under their new numbers, and the text "lost" of
    // field 7 has no place in the converted table.
    QCOMPARE(field(doc, 100, attivi, 1010), QStringLiteral("A"));
    QCOMPARE(field(doc, 100, attivi, 1014), QStringLiteral("BS"));
    QCOMPARE(field(doc, 100, attivi, 1018), QStringLiteral("1"));
    // A user column is kept; a field without a new place is dropped.
    QCOMPARE(field(doc, 100, attivi, 7), QString());
    QVERIFY(doc->GetTabDati(100)->GetVisteList().GetVista(0).NcdExist(4200));
    const int bilancio = rowOf(doc, 100, 1010, QStringLiteral("BS"));
    QVERIFY(bilancio >= 0);
    QCOMPARE(field(doc, 100, bilancio, 1019), QStringLiteral("1"));
    f.mgr->RilasciaKivCartella(doc, false);
}

void StorageTypeOldVersionsTest::convertedAmountsAreRounded()
{
    ManagerFixture f;
    // Version 300: the cash book's amounts in its two decimals.
    OldVersionWriter w(OldVersionWriter::Ver300);
    w.header(130, 100).open(1102).rec(1, { { 1, "103" } });
    w.open(1103).rec(1, { { 10, "Club" }, { 20, "2" } }).close();
    OldTable mov { 103, QStringLiteral("Transactions"), { 10, 12, 50, 51, 52 }, {} };
    mov.lists.append({ 0, {} });
    // 12.345 has one digit too many and becomes 12.35, while 7.1 has one too few and becomes 7.10.
    // Together they show that amounts are brought to exactly two decimals, not just cut to at most
    // two.
    mov.lists.append({ 0,
        { { { 10, "20140105" }, { 12, "Fee" }, { 51, "12.345" } },
            { { 10, "20140106" }, { 12, "Rent" }, { 52, "7.1" } } } });
    writeTable(w, mov);
    w.rec(9999).close();
    const QString path300 = f.doc(QStringLiteral("round300.ac2"));
    QVERIFY(w.save(path300));
    KivCartella* doc = openBatch(f, path300);
    QVERIFY2(doc, qPrintable(f.messageTexts().join('\n')));
    QCOMPARE(field(doc, 103, rowOf(doc, 103, 1012, QStringLiteral("Fee")), 1351),
        QStringLiteral("12.35"));
    QCOMPARE(field(doc, 103, rowOf(doc, 103, 1012, QStringLiteral("Rent")), 1352),
        QStringLiteral("7.10"));
    f.mgr->RilasciaKivCartella(doc, false);

    // Version 2: the double-entry amounts in the file's two decimals.
    const QString path2 = f.doc(QStringLiteral("round2.dat"));
    QVERIFY(writeBytes(path2, version2DoubleEntry()));
    doc = openBatch(f, path2);
    QVERIFY(doc);
    QCOMPARE(field(doc, 103, rowOf(doc, 103, 1012, QStringLiteral("Sale")), 1352),
        QStringLiteral("100.00"));
    f.mgr->RilasciaKivCartella(doc, false);
}

void StorageTypeOldVersionsTest::version2NeedsItsEndAndBothRowLists()
{
    ManagerFixture f;
    const QString sinFine = f.doc(QStringLiteral("noend.dat"));
    // The three files differ from a good one in a single point each. Without the end record, or
    // with one row list per table, the file is refused; a third list does no harm. The final count
    // also covers the two refused files, which must not leave a document behind.
    QVERIFY(writeBytes(sinFine, version2DoubleEntry(false)));
    QVERIFY(!openBatch(f, sinFine));
    const QString unaLista = f.doc(QStringLiteral("onelist.dat"));
    QVERIFY(writeBytes(unaLista, version2DoubleEntry(true, 1)));
    QVERIFY(!openBatch(f, unaLista));
    const QString treListe = f.doc(QStringLiteral("threelists.dat"));
    QVERIFY(writeBytes(treListe, version2DoubleEntry(true, 3)));
    KivCartella* doc = openBatch(f, treListe);
    QVERIFY(doc);
    f.mgr->RilasciaKivCartella(doc, false);
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
}

void StorageTypeOldVersionsTest::version2FileThatCannotBeConvertedStillOpens()
{
    ManagerFixture f;
    // Without its transactions the double-entry conversion stops before any row.
    const QString path = f.doc(QStringLiteral("nojournal.dat"));
    // The result is a new, empty document of the right type that carries the heading of the old
    // file, but no account 1000. This differs from version 300, where a file without its
    // transactions does not open.
    QVERIFY(writeBytes(path, version2DoubleEntry(true, 2, QString(), false)));
    KivCartella* doc = openBatch(f, path);
    QVERIFY2(doc, qPrintable(f.messageTexts().join('\n')));
    QCOMPARE(doc->GetDatiBase().GetTipo(), CartellaAppDes(100, 130, 100));
    QVERIFY(hasMessage(f, QStringLiteral("File conversion from version: 2.02")));
    QVERIFY(doc->IsModified());
    QVERIFY(doc->IsConvertito());
    QCOMPARE(doc->GetNomeFile(), TipoFile::GetNomeFileCompleto(path));
    QCOMPARE(doc->GetDatiBase().intestazione1, QStringLiteral("Old firm"));
    QVERIFY(doc->GetTabDati(103));
    QCOMPARE(rowOf(doc, 100, 1011, QStringLiteral("1000")), -1);
    f.mgr->RilasciaKivCartella(doc, false);
}

void StorageTypeOldVersionsTest::convertedDocumentCarriesOneReference_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The rows stand for the different ways a document can come into being: converted from version
    // 2, converted from version 300, rebuilt as a declaration, and upgraded in place. Each way has
    // to end with the same reference count.
    QTest::newRow("version 2") << version2DoubleEntry();
    QTest::newRow("version 300") << version300CashBook();
    QTest::newRow("version 400 VAT declaration") << version400VatDeclaration();
    QTest::newRow("version 400") << version400DoubleEntry();
}

// A window takes its own reference and the opener gives back the one it
// was handed: the document must outlive that, whatever reader made it.
void StorageTypeOldVersionsTest::convertedDocumentCarriesOneReference()
{
    QFETCH(QByteArray, bytes);
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("old.ac2"));
    QVERIFY(writeBytes(path, bytes));
    KivCartella* doc = openBatch(f, path);
    QVERIFY2(doc, qPrintable(f.messageTexts().join('\n')));
    QVERIFY(doc->IsConvertito());
    QCOMPARE(doc->ReferenceCount(), 1);
    // The count goes from 1 to 2 here and back to 1 with the first release, and the document has
    // to stay valid in between. A reader that returned a count of 0 would lose it at that release;
    // one that returned 2 would leave it open after the last.
    doc->ReferenceAdd();
    QCOMPARE(f.mgr->RilasciaKivCartella(doc, false), 1);
    QVERIFY(f.mgr->isCartellaValid(doc));
    QCOMPARE(doc->ReferenceCount(), 1);
    QCOMPARE(doc->GetNomeFile(), TipoFile::GetNomeFileCompleto(path));
    f.mgr->RilasciaKivCartella(doc, false);
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
}

void StorageTypeOldVersionsTest::protectedOldFileNeedsPasswordWithoutUser()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("secret.dat"));
    // The file stores the password in capitals and the tests give it in small letters, so the
    // comparison for these old files must not depend on case.
    QVERIFY(writeBytes(path, version2DoubleEntry(true, 2, QStringLiteral("SECRET"))));
    // An answer is ready, but without a user nobody may be asked.
    f.prompt->AggiungiPassword(QStringLiteral("secret"));
    QVERIFY(!openBatch(f, path));
    // The answer is still waiting, which proves that no question was asked. The same answer is
    // then used up by the next open, the one with a user, so these steps cannot change places.
    QCOMPARE(f.prompt->RisposteRimaste(), 1);
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
    // A user is asked, and the answer opens it.
    dialog->AggiungiImpostazioni([](OpzioniCreaCartella&) {});
    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), false);
    QVERIFY2(doc, qPrintable(f.messageTexts().join('\n')));
    QCOMPARE(f.prompt->RisposteRimaste(), 0);
    QVERIFY(dialog->UltimaSoloLingua());
    f.mgr->RilasciaKivCartella(doc, false);

    // The same for version 400, whose password the manager tests.
    OldVersionWriter w(OldVersionWriter::Ver400);
    w.header(100, 100).open(1102).rec(1, { { 1, "103" } });
    w.open(1103).rec(1, { { 10, "Locked" }, { 20, "2" }, { 21, "SECRET" } }).close();
    writeTable(w, systemKeys({}));
    OldTable conti { 100, QStringLiteral("Accounts"), { 10, 11, 12 }, {} };
    conti.lists.append({ 1, { { { 11, "1000" }, { 12, "Cash" } } } });
    writeTable(w, conti);
    OldTable mov { 103, QStringLiteral("Transactions"), { 10, 12 }, {} };
    mov.lists.append({ 1, { { { 10, "20150101" }, { 12, "Sale" } } } });
    writeTable(w, mov);
    writeComputedTables(w, true, false);
    w.rec(9999).close();
    const QString path400 = f.doc(QStringLiteral("secret400.ac2"));
    QVERIFY(w.save(path400));
    // A new answer is queued because the first one was used above. It stays unused here as well,
    // and the document opens only when the password is handed over as an argument.
    f.prompt->AggiungiPassword(QStringLiteral("secret"));
    QVERIFY(!openBatch(f, path400));
    QCOMPARE(f.prompt->RisposteRimaste(), 1);
    KivCartella* doc400 = openBatch(f, path400, QStringLiteral("secret"));
    QVERIFY(doc400);
    // The stored text is replaced by an Argon2id verifier when the file is opened, so the
    // converted document no longer holds the password in its old form.
    QVERIFY(doc400->GetDatiBase().password.startsWith(QLatin1String("$argon2id$")));
    f.mgr->RilasciaKivCartella(doc400, false);
}

void StorageTypeOldVersionsTest::protectedOldFileKeepsItsPassword()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("secret.dat"));
    QVERIFY(writeBytes(path, version2DoubleEntry(true, 2, QStringLiteral("SECRET"))));
    KivCartella* doc = openBatch(f, path, QStringLiteral("secret"));
    QVERIFY(doc);
    // Saving under a new name and opening again shows that the verifier belongs to the same
    // password: "wrong" is refused and "secret" opens it.
    const QString verificatore = doc->GetDatiBase().password;
    QVERIFY(verificatore.startsWith(QLatin1String("$argon2id$")));
    const QString salvato = f.doc(QStringLiteral("secret.ac2"));
    QVERIFY(doc->SalvaInFile(salvato, false, false));
    f.mgr->RilasciaKivCartella(doc, false);
    QVERIFY(!openBatch(f, salvato, QStringLiteral("wrong")));
    KivCartella* riletto = openBatch(f, salvato, QStringLiteral("secret"));
    QVERIFY(riletto);
    f.mgr->RilasciaKivCartella(riletto, false);
}

void StorageTypeOldVersionsTest::protectedVatDeclarationNeedsItsPassword()
{
    ManagerFixture f;
    OldVersionWriter w(OldVersionWriter::Ver400);
    w.header(135, 100).open(1102).rec(1, { { 1, "103" } });
    w.open(1103).rec(1, { { 10, "Declaration" }, { 20, "2" }, { 21, "SECRET" } }).close();
    writeTable(w, systemKeys({}));
    OldTable mov { 103, QStringLiteral("Transactions"), { 10, 12, 50 }, {} };
    mov.lists.append({ 1, { { { 10, "20150101" }, { 12, "Sale" }, { 50, "150.00" } } } });
    writeTable(w, mov);
    w.rec(9999).close();
    const QString path = f.doc(QStringLiteral("secretdecl400.ac2"));
    QVERIFY(w.save(path));
    // Rebuilt into a new document of its type, it still wants its password.
    QVERIFY(!openBatch(f, path));
    QVERIFY(!openBatch(f, path, QStringLiteral("wrong")));
    KivCartella* doc = openBatch(f, path, QStringLiteral("secret"));
    QVERIFY2(doc, qPrintable(f.messageTexts().join('\n')));
    QVERIFY(rowOf(doc, 103, 1012, QStringLiteral("Sale")) >= 0);
    f.mgr->RilasciaKivCartella(doc, false);
}

void StorageTypeOldVersionsTest::protectedVersion300FileIsAskedWhileReadAndStaysProtected()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("secret300.ac2"));
    QVERIFY(writeBytes(path, version300CashBook(100, QStringLiteral("SECRET"))));
    // Counts only the password questions among all those the prompt recorded. Adding the
    // comparison works because true counts as 1.
    const auto passwordQuestions = [&f] {
        int n = 0;
        for (const ScriptedUserPrompt::Domanda& d : f.prompt->Domande())
            n += d.tipo == ScriptedUserPrompt::TipoPassword;
        return n;
    };

    // Given up: nothing opens and the conversion never starts.
    f.prompt->AggiungiAnnulla(ScriptedUserPrompt::TipoPassword);
    QVERIFY(!f.mgr->LeggiDaFile(path, QString(), false));
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
    QVERIFY(!hasMessage(f, QStringLiteral("File conversion from version")));
    // In a run without a user nobody is asked and the file stays closed.
    {
        // The scope ends with the inner block, after which questions are allowed again. The answer
        // queued inside is left over and serves the open that follows, so this block prepares the
        // next step as well as testing its own.
        UnattendedScope unattended;
        f.prompt->AggiungiPassword(QStringLiteral("secret"));
        QVERIFY(!openBatch(f, path, QStringLiteral("secret")));
        QCOMPARE(f.prompt->RisposteRimaste(), 1);
    }
    // The question comes with the base data, whatever the opener passed,
    // and only once.
    KivCartella* doc = openBatch(f, path);
    QVERIFY2(doc, qPrintable(f.messageTexts().join('\n')));
    QCOMPARE(f.prompt->RisposteRimaste(), 0);
    // Two questions in all: the one that was cancelled at the start and the one just answered. The
    // unattended attempt in between added none, and the open itself did not ask a second time.
    QCOMPARE(passwordQuestions(), 2);
    QCOMPARE(doc->GetDatiBase().intestazione1, QStringLiteral("Club"));
    QVERIFY(doc->GetDatiBase().password.startsWith(QLatin1String("$argon2id$")));

    // The converted book keeps the protection of the file it came from.
    const QString salvato = f.doc(QStringLiteral("secret300new.ac2"));
    QVERIFY(doc->SalvaInFile(salvato, false, false));
    f.mgr->RilasciaKivCartella(doc, false);
    QVERIFY(!f.mgr->LeggiDaFile(salvato, QStringLiteral("wrong"), false, false, false, false, true));
    KivCartella* riletto
        = f.mgr->LeggiDaFile(salvato, QStringLiteral("secret"), false, false, false, false, true);
    QVERIFY(riletto);
    QCOMPARE(field(riletto, 103, 0, 1012), QStringLiteral("Fee"));
    f.mgr->RilasciaKivCartella(riletto, false);
}

// An accounting file without its transactions cannot be converted: it does
// not open, and the file stays as it was.
void StorageTypeOldVersionsTest::version300FileThatCannotBeConvertedIsRefused()
{
    ManagerFixture f;
    OldVersionWriter w(OldVersionWriter::Ver300);
    w.header(100, 100).open(1102).rec(1, { { 1, "100" } });
    w.open(1103).rec(1, { { 10, "No moves" }, { 20, "2" } }).close();
    OldTable conti { 100, QStringLiteral("Accounts"), { 10, 11, 12 }, {} };
    conti.lists.append({ 0, {} });
    conti.lists.append({ 0, { { { 11, "1000" }, { 12, "Cash" } } } });
    writeTable(w, conti);
    w.rec(9999).close();
    const QString path = f.doc(QStringLiteral("nomoves300.ac2"));
    QVERIFY(w.save(path));
    // The content is kept before the open, so that the last comparison can show that a refused
    // conversion did not write to the file.
    const QByteArray originale = readBytes(path);

    dialog->AggiungiImpostazioni([](OpzioniCreaCartella&) {});
    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), false);
    if (doc) {
        const QString conto = field(doc, 100, 0, 1011);
        // QFAIL leaves the function at once, so the account is read and the document released
        // before it. The account goes into the message to show how much of the file had been taken
        // over.
        f.mgr->RilasciaKivCartella(doc, false);
        QFAIL(qPrintable(QStringLiteral("opened, account 1000 read as '%1'").arg(conto)));
    }
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
    QVERIFY(hasMessage(f, QStringLiteral("Invalid file format")));
    QCOMPARE(readBytes(path), originale);
}

void StorageTypeOldVersionsTest::firstSaveOfConvertedFileFollowsBackupSetting_data()
{
    QTest::addColumn<bool>("createBackup");
    QTest::addColumn<bool>("makeBackup");
    // Of the four combinations these three matter: both switches on gives a backup, and either one
    // being off is enough to prevent it.
    QTest::newRow("both on") << true << true;
    QTest::newRow("setting off") << false << true;
    QTest::newRow("caller asks none") << true << false;
}

// A converted document saved over its own name is saved like any other:
// the backup of the older file is made only when both ask for it.
void StorageTypeOldVersionsTest::firstSaveOfConvertedFileFollowsBackupSetting()
{
    QFETCH(bool, createBackup);
    QFETCH(bool, makeBackup);
    ManagerFixture f;
    f.settings.CreateBackup = createBackup;
    const QString path = f.doc(QStringLiteral("old400.ac2"));
    const QByteArray originale = version400DoubleEntry();
    QVERIFY(writeBytes(path, originale));
    KivCartella* doc = openBatch(f, path);
    QVERIFY(doc);
    QVERIFY(doc->IsConvertito());
    QVERIFY(doc->SalvaInFile(path, true, makeBackup));
    // The first save ends the converted state, since from then on the file on disk has today's
    // format. The backup, where there is one, has to equal the old bytes exactly, and the file
    // itself must have changed.
    QVERIFY(!doc->IsConvertito());
    const QString backup = path + QStringLiteral(".bak");
    if (createBackup && makeBackup)
        QCOMPARE(readBytes(backup), originale);
    else
        QVERIFY(!QFile::exists(backup));
    QVERIFY(readBytes(path) != originale);
    f.mgr->RilasciaKivCartella(doc, false);
}

void StorageTypeOldVersionsTest::damagedOldFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("version 2") << version2DoubleEntry();
    QTest::newRow("version 300") << version300CashBook();
    QTest::newRow("version 400") << version400DoubleEntry();
}

void StorageTypeOldVersionsTest::damagedOldFilesAreRefused()
{
    QFETCH(QByteArray, bytes);
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("damaged.ac2"));
    // Every truncation fails with a message and leaves nothing open.
    const int passo = qMax(1, bytes.size() / 60);
    // The step gives about sixty cuts whatever the size of the file; for 3000 bytes it is 50. It
    // is at least 1, as a step of 0 would never end the loop. The complete file is not among the
    // cuts, because it would rightly open.
    for (int n = 1; n < bytes.size() - 1; n += passo) {
        QVERIFY(writeBytes(path, bytes.left(n)));
        KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), false, true, false, false, true);
        QVERIFY2(!doc, qPrintable(QStringLiteral("opened when cut at %1").arg(n)));
    }
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
    // A flipped byte anywhere never crashes; what opens is a whole document.
    for (int i = 0; i < bytes.size(); i += passo) {
        // Every round starts from the intact bytes, so exactly one byte is wrong at a time. All
        // its bits are inverted, 41 becoming BE for example. An open may succeed or fail here; a
        // document that does open must have its system keys, and it is released so that the count
        // at the end can be 0.
        QByteArray guasto = bytes;
        guasto[i] = char(~uchar(guasto[i]));
        QVERIFY(writeBytes(path, guasto));
        if (KivCartella* doc = openBatch(f, path)) {
            QVERIFY(doc->SysKey_GetUnit());
            f.mgr->RilasciaKivCartella(doc, false);
        }
    }
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
}

void StorageTypeOldVersionsTest::unreadableVersion2FileIsTriedAsForeignFormat()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("cut.ac2"));
    const QByteArray bytes = version2DoubleEntry();
    QVERIFY(writeBytes(path, bytes.left(bytes.size() / 2)));
    QStringList tentati;
    // The handler is shared by the whole class and not tied to this manager. It notes the file it
    // was offered and returns no document, so the open still fails, but only after the other
    // formats were tried exactly once.
    KivCartMgr::SetLeggiAltriFormati([&](const QString& nome) -> KivCartella* {
        tentati << nome;
        return nullptr;
    });
    KivCartella* doc = f.mgr->LeggiDaFile(path, QString(), false, true, false, false, true);
    // The handler refers to the local list tentati and has to be removed before this function
    // ends. It is done before the first assertion after the open, because a failing assertion
    // returns early and would leave the handler behind.
    KivCartMgr::SetLeggiAltriFormati({});
    QVERIFY(!doc);
    QCOMPARE(tentati.size(), 1);
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
}

void StorageTypeOldVersionsTest::oldBlocksReadAsTheirVersionStoresThem_data()
{
    QTest::addColumn<bool>("version300");
    QTest::newRow("version 400") << false;
    QTest::newRow("version 300") << true;
}

void StorageTypeOldVersionsTest::oldBlocksReadAsTheirVersionStoresThem()
{
    QFETCH(bool, version300);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blocks.ac2"));
    QVERIFY(writeBytes(
        path, oldBlocks(version300 ? OldVersionWriter::Ver300 : OldVersionWriter::Ver400)));
    const std::unique_ptr<KivCartella> cartella = DocumentBuilder().build();
    // Version 300 asks for the password as soon as its base data are read.
    auto utente = std::make_unique<ScriptedUserPrompt>();
    ScriptedUserPrompt* risposte = utente.get();
    // The answer is the text of field 21. Version 300 takes it while reading, version 400 leaves
    // it in the queue, and that difference is checked right after the read.
    risposte->AggiungiPassword(QStringLiteral("17"));
    IUserPrompt::Set(std::move(utente));
    const auto senzaUtente = qScopeGuard([] { IUserPrompt::Set(nullptr); });
    QString errore;
    QVERIFY2(readOldBlocks(path, version300, *cartella, errore), qPrintable(errore));
    QCOMPARE(risposte->RisposteRimaste(), version300 ? 0 : 1);

    QCOMPARE(cartella->GetTabellaIniziale(), 103);
    const DatiBaseCartella& dati = cartella->GetDatiBase();
    QCOMPARE(dati.intestazione1, QStringLiteral("Head"));
    QCOMPARE(dati.intestazione2, QStringLiteral("Sub"));
    QCOMPARE(dati.GetArrotondaImporto().decimals(), 3);
    if (version300)
        QVERIFY(dati.password.startsWith(QLatin1String("$argon2id$")));
    else
        QCOMPARE(dati.password, QStringLiteral("17"));
    QCOMPARE(dati.stileDefault, version300 ? 17 : 6);
    // The block without a record of its own is the empty table 0; the
    // system keys of version 300 are left to the converted document.
    QCOMPARE(cartella->GetKivDataUnitCount(), version300 ? 3 : 4);
    QVERIFY(cartella->GetTabDati(0));
    QCOMPARE(cartella->GetTabDati(0)->GetNrRighe(), 0);
    QCOMPARE(bool(cartella->GetTabDati(50)), !version300);

    KDTabDati* tabella = cartella->GetTabDati(103);
    QVERIFY(tabella);
    QCOMPARE(tabella->GetName(), QStringLiteral("Transactions"));
    QCOMPARE(tabella->GetNameXML() == QStringLiteral("TransXML"), !version300);
    QVERIFY(tabella->IsSalvaConRighe());
    QVERIFY(!tabella->IsSalvaSenzaRighe());
    QVERIFY(tabella->IsVisibile());
    QCOMPARE(tabella->GetIdTabellaSeguita(), 4);
    QCOMPARE(tabella->GetIdTabellaCopia(), 5);
    QCOMPARE(tabella->GetIdTabellaOrigine(), 6);
    QCOMPARE(tabella->GetOrdineVisualizzazione(), 7);
    QCOMPARE(tabella->NrCampoChiaveGet(), 11);
    QVERIFY(tabella->IsTabProtetta());

    // Version 400 places its lists by their type and drops type 3; version
    // 300 by their order: templates, rows, nothing more.
    QCOMPARE(tabella->GetRigheMapId(), (QList<int> { 1, 2 }));
    // The same stored lists change places between the versions, so the two references are chosen
    // to follow the file: primi is the first stored list and secondi the second. The checks below
    // can then be the same for both versions.
    const RigaList& primi = *tabella->GetRigheMap(version300 ? 2 : KDTabDati::ListaBase);
    const RigaList& secondi = *tabella->GetRigheMap(version300 ? KDTabDati::ListaBase : 2);
    QCOMPARE(primi.count(), 2);
    QCOMPARE(rowText(primi, 0), QStringLiteral("main a"));
    QCOMPARE(rowText(primi, 1), QStringLiteral("main b"));
    QCOMPARE(primi.tipoLista, version300 ? 2 : int(KDTabDati::ListaBase));
    // The counter never lags behind the stored row numbers.
    QCOMPARE(primi.nrUnicoUltimo, 9);
    QCOMPARE(secondi.count(), 1);
    QCOMPARE(rowText(secondi, 0), QStringLiteral("template"));
    QCOMPARE(secondi.nrUnicoUltimo, 1);
    const TipoRiga& riga = *primi.at(0);
    QCOMPARE(riga.nrUnico, 9);
    QCOMPARE(riga.protezione, TipoRiga::TipoProtezione(0));
    QCOMPARE(primi.at(1)->protezione, TipoRiga::TipoProtezione(1));
    // Version 300 translates the style while it reads, so the 4 becomes the style number of today.
    // Version 400 keeps the plain 4 at this stage, just as it keeps the column number 130 further
    // down.
    QCOMPARE(riga.stileNr, version300 ? StorageType::RowStyleFromOld(4) : 4);
    QCOMPARE(riga.valore8, version300 ? 0 : 5);
    QCOMPARE(riga.formule().CampoDatiGetString(10), QStringLiteral("=1"));
    QVERIFY(riga.notes().isEmpty());
    QVERIFY(riga.formati().isEmpty());

    const ColonneVisteContainer& viste = tabella->GetVisteList();
    QCOMPARE(viste.CountViste(), 2);
    QCOMPARE(viste.GetDefaultNrVista(), 30);
    QVERIFY(viste.VistaExist(12));
    const ColonnaList vista = viste.GetVista(12);
    QCOMPARE(vista.GetNomeVista(), QStringLiteral("Base"));
    QCOMPARE(vista.IsVisibile(), version300);
    QVERIFY(viste.VistaExist(30));
    QVERIFY(viste.GetVista(30).IsVisibile());
    // Record 3 of these versions held nine flags: the later three keep
    // their defaults.
    const DefStruTabStampa stampa = vista.GetDefStruTabStampa();
    // A print definition built without a file serves as the measure for the options that must not
    // be read. Comparing with it avoids writing the default values into this test.
    const DefStruTabStampa iniziale;
    QVERIFY(stampa.stOrizzontale);
    QVERIFY(stampa.stIntApp && stampa.stNumRiga && stampa.stGriglia);
    QCOMPARE(stampa.largeFont, iniziale.largeFont);
    QCOMPARE(stampa.pageBreak, iniziale.pageBreak);
    QCOMPARE(stampa.stAsScreen, iniziale.stAsScreen);
    QCOMPARE(vista.length(), 2);
    const TipoColonna data = vista.GetColonnaAtPosition(0);
    QCOMPARE(data.GetNomeCampo(), QStringLiteral("Date"));
    QCOMPARE(data.GetNrCampoDati(), version300 ? 514 : 130);
    QCOMPARE(data.GetNomeCampoXML(), version300 ? QString() : QStringLiteral("DateXML"));
    QVERIFY(!data.IsExcludeFromPrint());
    QCOMPARE(data.GetDefCampo().lunMax, 8);
    QCOMPARE(vista.GetColonnaAtPosition(1).GetNrCampoDati(), 11);

    // A table that lost both stored flags keeps its rows through a save.
    KDTabDati* senzaFlag = cartella->GetTabDati(110);
    QVERIFY(senzaFlag);
    QVERIFY(senzaFlag->IsSalvaConRighe());
    QCOMPARE(senzaFlag->GetRigheMap(version300 ? 2 : KDTabDati::ListaBase)->count(), 1);
}

void StorageTypeOldVersionsTest::oldTableWithoutItsUnitIsRefused_data()
{
    // The same two rows as for the block test, so both readers are covered here too.
    oldBlocksReadAsTheirVersionStoresThem_data();
}

void StorageTypeOldVersionsTest::oldTableWithoutItsUnitIsRefused()
{
    QFETCH(bool, version300);
    OldVersionWriter w(version300 ? OldVersionWriter::Ver300 : OldVersionWriter::Ver400);
    w.header(100, 110).open(1102);
    // The table block has its own record and a row, but no unit block 1110 that would say which
    // table it is. Such rows cannot be placed, and the read stops. In oldBlocks a table block with
    // nothing but an unknown record is accepted as an empty table, so the difference lies in the
    // content it would lose.
    w.open(1111).rec(1, { { 1, "11" } });
    w.open(1102).rec(1, { { 3, "1" } });
    w.open(1103).rec(1, { { 6, "1" } }).rec(2, { { 10, "orphan" } }).close();
    w.close().close();
    w.rec(9999).close();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("orphan.ac2"));
    QVERIFY(writeBytes(path, w.bytes()));
    const std::unique_ptr<KivCartella> cartella = DocumentBuilder().build();
    QString errore;
    QVERIFY(!readOldBlocks(path, version300, *cartella, errore));
    // The message names an offset, which depends on the layout, so only the fixed part of the text
    // is compared. The document must still be without any table, since the orphan is not to be
    // added before the damage is noticed.
    QVERIFY2(errore.contains(QStringLiteral("Damaged table near offset")), qPrintable(errore));
    QCOMPARE(cartella->GetKivDataUnitCount(), 0);
}

// Adds the class to the test registry. The moc file included below is needed because a class with
// Q_OBJECT is defined in a source file here; it has to come after the class, whose definition it
// uses.
KIVARA_REGISTER_TEST(StorageTypeOldVersionsTest)
#include "tst_storagetype_oldversions.moc"
