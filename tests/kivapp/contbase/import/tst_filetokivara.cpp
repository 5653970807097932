/*
 * Checks how files become documents: text in CSV, JSON, JCsv or bank statement form is written to
 * a fixture path, opened mostly through the document manager, and the resulting tables are
 * compared as joined strings. Small helpers at the top write the file, release the document when
 * its scope ends, and flatten names, headings, types and cells so that one comparison covers a
 * whole table. Messages count as results too: input that is refused or left out has to be named,
 * and harmless input has to stay silent. The fixture must outlive the documents opened from it, so
 * it is declared first in a slot. Paired slots ending in _data supply rows for the slot of the
 * same name.
 */
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/export/convertertojcsv.h"
#include "base/export/convertto_parametri.h"
#include "base/import/tipofileimporta.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/prompt/scriptedimportamovprompt.h"
#include "base/services/tipomessaggio.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/stileriga.h"
#include "base/tables/tipodefcampo.h"
#include "devtools/testregistry.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/import/cd_importamovimenti.h"
#include "kivapp/contbase/import/filetokivara.h"
#include "system/cstringconversione.h"
#include "tests/support/managerfixture.h"
#include "tests/support/regionalsetup.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QTest>
#include <QTextStream>

namespace {

using cartmgrtest::ManagerFixture;

// Field number of an imported table's first column. The others follow in column order, so the
// second column is stored under 4097.
constexpr int Ncd1 = 4096;

// True only when the file opens and takes every byte, so a short write fails the test here and not
// later as a puzzling import result. An empty array passes, since 0 bytes written equals size 0.
// The file is closed on return, before any reader opens it.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Opened as the File menu does, through the document manager.
KivCartella* openThroughManager(ManagerFixture& f, const QString& path)
{
    // Null means the file was refused. A document that did open stays counted by the manager until
    // it is released, so callers wrap the result in Opened or release it themselves.
    return f.mgr->LeggiDaFile(path, QString(), false, false, false, false, false);
}

// Scope guard for a document the manager opened. QVERIFY and QCOMPARE leave the slot at the first
// failure, so the release has to sit in a destructor and not at the end of the test. Declare it
// after its fixture: locals are destroyed in reverse order, and the destructor still uses the
// manager.
struct Opened
{
    explicit Opened(ManagerFixture& fixture, KivCartella* document)
        : f(fixture)
        , doc(document)
    {
    }
    ~Opened()
    {
        // A refused file leaves a null pointer here, which is a normal result for some tests and
        // needs no release.
        if (doc)
            f.mgr->RilasciaKivCartella(doc, false);
    }
    // Imported tables are numbered from 20000 in file order, so the default is the first one. A
    // missing document gives null as well, which lets a single QVERIFY on the table cover both
    // failures.
    KDTabDati* table(int id = 20000) const { return doc ? doc->GetTabDati(id) : nullptr; }

    // Borrowed, not owned: the reference must stay valid until the destructor has run.
    ManagerFixture& f;
    KivCartella* doc;
};

// XML names of the view's columns, '|'-joined.
QString xmlNames(const ColonnaList& columns)
{
    QStringList out;
    for (int i = 0; i < columns.length(); ++i)
        out << columns.GetColonnaAtPosition(i).GetNomeCampoXML();
    return out.join(QLatin1Char('|'));
}

// First headings as the user sees them. They can differ from the XML names: two CSV columns headed
// Amount both keep that heading, while their XML names are Amount and Amount2.
QString headers(const ColonnaList& columns)
{
    QStringList out;
    for (int i = 0; i < columns.length(); ++i)
        out << columns.GetColonnaAtPosition(i).GetIntestazione1();
    return out.join(QLatin1Char('|'));
}

// Column types as their enum numbers, '|'-joined. In the expectations below 0 is text, 2 amount, 3
// date, 4 time and 5 yes/no; the CSV reader gives its number columns 1, where the JSON and JCsv
// readers give 2.
QString types(const ColonnaList& columns)
{
    QStringList out;
    for (int i = 0; i < columns.length(); ++i)
        out << QString::number(columns.GetColonnaAtPosition(i).GetDefCampo().tipo);
    return out.join(QLatin1Char('|'));
}

// Every row's values of the view's columns: cells '|'-joined, rows '/'.
QString cells(KDTabDati* table)
{
    // Cells are looked up by each column's field number and read as stored, not as displayed, so
    // dates appear as 20200201 and not in a regional form.
    const ColonnaList columns = table->GetVisteList().GetVista(0);
    const RigaList* rows = table->GetRigheMap(RigaList::ListaBase);
    QStringList out;
    for (int r = 0; r < rows->count(); ++r) {
        QStringList row;
        // An empty cell still adds an empty string, so each row shows as many parts as the view
        // has columns: a row holding only Carla in five columns becomes "Carla||||".
        for (int i = 0; i < columns.length(); ++i)
            row << rows->at(r)->CampoDatiGetString(
                columns.GetColonnaAtPosition(i).GetNrCampoDati());
        out << row.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char('/'));
}

// A small camt.053 statement that adds up: opening 500.00 plus 100.00 less 30.00 gives the closing
// 570.00. The first entry's booking and value dates differ on purpose, so a result shows which of
// them was taken. Another test damages this text by replacing exact fragments, so a change of
// spelling here can leave those replacements without a match.
QByteArray camt()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.04\"><BkToCstmrStmt>"
           "<GrpHdr><MsgId>M1</MsgId><CreDtTm>2023-02-01T08:00:00</CreDtTm></GrpHdr>"
           "<Stmt><Id>S</Id><Acct><Id><IBAN>CH9300762011623852957</IBAN></Id><Ccy>EUR</Ccy>"
           "<Ownr><Nm>Example Ltd</Nm></Ownr></Acct>"
           "<Bal><Tp><CdOrPrtry><Cd>OPBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">500.00</Amt>"
           "<CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>2023-01-01</Dt></Dt></Bal>"
           "<Bal><Tp><CdOrPrtry><Cd>CLBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">570.00</Amt>"
           "<CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>2023-01-31</Dt></Dt></Bal>"
           "<Ntry><Amt Ccy=\"EUR\">100.00</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts>BOOK</Sts>"
           "<BookgDt><Dt>2023-01-10</Dt></BookgDt><ValDt><Dt>2023-01-11</Dt></ValDt>"
           "<AcctSvcrRef>E1</AcctSvcrRef><AddtlNtryInf>Invoice 17</AddtlNtryInf></Ntry>"
           "<Ntry><Amt Ccy=\"EUR\">30.00</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts>BOOK</Sts>"
           "<BookgDt><Dt>2023-01-20</Dt></BookgDt><ValDt><Dt>2023-01-20</Dt></ValDt>"
           "<AcctSvcrRef>E2</AcctSvcrRef><AddtlNtryInf>Rent</AddtlNtryInf></Ntry>"
           "</Stmt></BkToCstmrStmt></Document>";
}

// Gives one table as the converter writes it. No version line is added, so a caller building a
// whole file puts that in front itself.
QString jcsvOf(KDTabDati* table, ConvertTo_Parametri& param)
{
    ConverterToJCsv writer(param);
    QString text;
    QTextStream out(&text);
    writer.Add_Tabella(out, table, 0);
    // The stream still exists when the text is returned, so it is flushed here and not left to its
    // destructor.
    out.flush();
    return text;
}

} // namespace

// Qt Test runs the private slots as test functions and pairs a slot with its data by name: "x"
// gets its rows from "x_data". Rename both together, or QFETCH finds no data. Slots that open
// documents each build a fixture of their own, so document counts start at zero in every one of
// them.
class FileToKivaraTest : public QObject
{
    Q_OBJECT

private slots:
    void newGeneralTablesDocumentHasOneTable();
    void csvBecomesGeneralTables();
    void csvWithoutHeaderNamesItsColumns();
    void txtTriesJsonFirstThenDelimitedText();
    void jsonPathsAndValues();
    void jsonArrayChoiceAndRefusals();
    void jsonPathBeyondAnyColumnNameIsRefused_data();
    void jsonPathBeyondAnyColumnNameIsRefused();
    void numbersKeepTheirFigures_data();
    void numbersKeepTheirFigures();
    void columnWidthRule();
    void statementWithAnySuffixBecomesCashBook();
    void statementOpenedNamesWhatTheImportNames_data();
    void statementOpenedNamesWhatTheImportNames();
    void jcsvTablesNamesAndRows();
    void jcsvTypesFromDescriptionsAndData();
    void jcsvRoundTripOfExportedTables();
    void jcsvDecimalsHoldEveryValue_data();
    void jcsvDecimalsHoldEveryValue();
    void jcsvLimitsAreTheFiguresWritten_data();
    void jcsvLimitsAreTheFiguresWritten();
    void jcsvLinesThatAreNoJsonAreSkipped();
    void jcsvTimesReadWholeOrNamed();
    void jcsvDatesReadWholeOrNamed();
    void columnsBeyondTheUserRange();
    void aNumberNoFigureHoldsIsNamed_data();
    void aNumberNoFigureHoldsIsNamed();
    void badInputLeavesNoDocument_data();
    void badInputLeavesNoDocument();
    void fileAboveTheCapIsRefusedBeforeAnyReader();
};

// Sets the baseline for the imports: a new document of type 400/100/100, the same type a CSV file
// gets below, already has one table under number 20000.
void FileToKivaraTest::newGeneralTablesDocumentHasOneTable()
{
    ManagerFixture f;
    Opened o(f,
        f.mgr->CreaKivCartella_ConTabelle(
            OpzioniCreaCartella(CartellaAppDes(400, 100, 100)), false));
    QVERIFY(o.doc);
    // The action pointer is tested before it is used, so a document without one fails here and
    // does not crash the run.
    QVERIFY(o.doc->GetKivAction() && o.doc->GetKivAction()->inherits("FGeneral"));
    QVERIFY(o.table());
    QCOMPARE(o.table()->GetName(), QStringLiteral("Table1"));
    QCOMPARE(o.table()->GetNameXML(), QStringLiteral("Table1"));
    QCOMPARE(o.doc->GetTabellaIniziale(), 105);
}

void FileToKivaraTest::csvBecomesGeneralTables()
{
    // Figures with a decimal point and dates with dots are read under the regional settings, so
    // these are fixed for the whole slot and the result does not depend on the machine.
    const RegionalSetup regional(QStringLiteral("C"), true);
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("people.csv"));
    // Each oddity has its purpose: a repeated heading, an empty heading, an amount missing in one
    // row and a last row with a single field. The date 13.04.2021 can only be read day first,
    // which settles the order for 01.02.2020 too.
    QVERIFY(writeFile(path,
        "Name;Amount;Amount;;Date\r\n"
        "Anna;12.50;1;x;01.02.2020\r\n"
        "Ben;7.25;;yy;13.04.2021\r\n"
        "Carla\r\n"));
    Opened o(f, openThroughManager(f, path));
    QVERIFY(o.doc);
    QVERIFY(o.doc->GetKivAction()->inherits("FGeneral"));
    QCOMPARE(o.doc->GetDatiBase().GetTipo(), CartellaAppDes(400, 100, 100));
    // The document is not tied to the CSV path: its own file name stays empty, and only the table
    // takes the name of the source.
    QVERIFY(o.doc->GetTipoFile().GetNomeFileCompleto().isEmpty());
    KDTabDati* table = o.table();
    QVERIFY(table);
    QCOMPARE(table->GetName(), QStringLiteral("people.csv"));
    const ColonneVisteContainer& views = table->GetVisteList();
    QCOMPARE(views.CountViste(), 2);
    QCOMPARE(views.GetDefaultNrVista(), 1);
    QVERIFY(views.VistaExist(4));
    const ColonnaList base = views.GetVista(1);
    QCOMPARE(base.GetNomeVista(), QStringLiteral("Base"));
    // XML names have to be unique and non-empty. The second Amount gets a number appended, and the
    // fourth column, which has no heading, is named after its position.
    QCOMPARE(xmlNames(base), QStringLiteral("Name|Amount|Amount2|Column4|Date"));
    // The repeated heading stays as written, since only XML names must differ; the column without
    // a heading shows its made-up name here too.
    QCOMPARE(headers(base), QStringLiteral("Name|Amount|Amount|Column4|Date"));
    QCOMPARE(base.GetColonnaAtPosition(1).GetDescrizione(), QString());
    // Types come from the cells. The second Amount column remains numeric although Ben's and
    // Carla's cells are empty, so blanks do not turn a column into text.
    QCOMPARE(types(base), QStringLiteral("0|1|1|0|3"));
    QCOMPARE(base.GetColonnaAtPosition(1).GetNrCampoDati(), Ncd1 + 1);
    // Figures keep their written decimals (12.50 does not become 12.5), dates turn into year,
    // month, day, and Carla's short row is filled up with empty cells.
    QCOMPARE(
        cells(table), QStringLiteral("Anna|12.50|1|x|20200201/Ben|7.25||yy|20210413/Carla||||"));
    // Rows shorter than the longest leave their fields empty; the widths
    // follow the longest text, the XML name when that is longer.
    QFont font = StileRiga::GetFont(0, 100);
    QFontMetrics metrics(font);
    QCOMPARE(base.GetColonnaAtPosition(0).GetLargUnit(),
        FileToKivara::CalcLarghezzaColonna(metrics, QStringLiteral("Carla")));
    // The longest cell here is "yy", so the made-up name Column4 decides the width.
    QCOMPARE(base.GetColonnaAtPosition(3).GetLargUnit(),
        FileToKivara::CalcLarghezzaColonna(metrics, QStringLiteral("Column4")));
    QCOMPARE(f.mgr->GetKivCartellaCount(), 1);
}

void FileToKivaraTest::csvWithoutHeaderNamesItsColumns()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("pair.tsv"));
    // A single line of two numbers is data, not a heading, so the columns get names from their
    // positions and the line remains as a row.
    QVERIFY(writeFile(path, "1\t2\n"));
    Opened o(f, openThroughManager(f, path));
    QVERIFY(o.table());
    QCOMPARE(xmlNames(o.table()->GetVisteList().GetVista(0)), QStringLiteral("Column1|Column2"));
    QCOMPARE(cells(o.table()), QStringLiteral("1|2"));
}

// The order of the column names shows which reader did the work: JSON members come in key order,
// delimited columns in file order.
void FileToKivaraTest::txtTriesJsonFirstThenDelimitedText()
{
    ManagerFixture f;
    const QString json = f.doc(QStringLiteral("list.txt"));
    // Written as name, then n, yet expected as N|Name, since the JSON reader sorts the keys.
    QVERIFY(writeFile(json, R"([{"name":"a","n":1},{"name":"b","n":2}])"));
    Opened fromJson(f, openThroughManager(f, json));
    QVERIFY(fromJson.table());
    QCOMPARE(xmlNames(fromJson.table()->GetVisteList().GetVista(0)), QStringLiteral("N|Name"));

    const QString text = f.doc(QStringLiteral("plain.txt"));
    // This is no JSON, so the file falls through to the delimited reader, which takes the first
    // line as headings and keeps its order.
    QVERIFY(writeFile(text, "name;n\na;1\nb;2\n"));
    Opened fromText(f, openThroughManager(f, text));
    QVERIFY(fromText.table());
    QCOMPARE(xmlNames(fromText.table()->GetVisteList().GetVista(0)), QStringLiteral("Name|N"));
    QCOMPARE(cells(fromText.table()), QStringLiteral("a|1/b|2"));
}

void FileToKivaraTest::jsonPathsAndValues()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("data.json"));
    // The rows differ in their members, so columns are gathered over the whole array. The null
    // member yields no column, and an array inside a row yields one column for each index.
    QVERIFY(writeFile(path,
        R"([{"b":true,"a":2.5,"address":{"city":"Lugano"},"tags":["x","y"],"none":null},)"
        R"({"b":false,"a":0,"address":{"city":""},"tags":["z"]},)"
        R"({"b":1,"a":7}])"));
    Opened o(f, openThroughManager(f, path));
    KDTabDati* table = o.table();
    QVERIFY(table);
    const ColonnaList columns = table->GetVisteList().GetVista(0);
    // Members in key order: "a" before "b"; a column keeps the kind of the
    // leaf that made it.
    // Paths joined with "." and made safe as field names.
    QCOMPARE(xmlNames(columns), QStringLiteral("A|Address_City|B|Tags_0|Tags_1"));
    // B is a yes/no column because its first leaf was true. The number 1 in the third row does not
    // change that and is stored as 1.
    QCOMPARE(types(columns), QStringLiteral("2|0|5|0|0"));
    // In the second row the zero, the empty city and false are all stored as empty, leaving just
    // the tag: "|||z|". A false from a JCsv file is stored as 0 instead.
    QCOMPARE(cells(table), QStringLiteral("2.5|Lugano|1|x|y/|||z|/7||1||"));
}

// The same written number goes through both readers, and the two may store it differently: the
// JSON cell keeps the shortest plain form, while the JCsv cell is filled up to the column's
// decimals.
void FileToKivaraTest::numbersKeepTheirFigures_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<QString>("jsonCell");
    // JCsv rounds a number column to the most decimals its values have, two
    // at least when there are any.
    QTest::addColumn<QString>("jcsvCell");
    QTest::newRow("eight decimals") << QByteArray("1.23456789") << "1.23456789"
                                    << "1.23456789";
    QTest::newRow("seven decimals") << QByteArray("0.1234567") << "0.1234567"
                                    << "0.1234567";
    // The exponent is written out in full. With six fixed decimals this value would become zero.
    QTest::newRow("below a millionth") << QByteArray("1e-7") << "0.0000001"
                                       << "0.0000001";
    QTest::newRow("negative, exponent") << QByteArray("-1.5e-10") << "-0.00000000015"
                                        << "-0.00000000015";
    QTest::newRow("seventeen digits") << QByteArray("12345678.123456789") << "12345678.123456789"
                                      << "12345678.123456789";
    // Fits a 64-bit integer but lies far above 2 to the 53, beyond which a double no longer holds
    // every whole number.
    QTest::newRow("19-digit integer") << QByteArray("1234567890123456789") << "1234567890123456789"
                                      << "1234567890123456789";
    QTest::newRow("negative 19 digits")
        << QByteArray("-1234567890123456789") << "-1234567890123456789"
        << "-1234567890123456789";
    // A double holds this power of two exactly, but printing it with the fewest digits that
    // identify it would end in 7000, so this row catches a detour through text formatting.
    QTest::newRow("2 to the 60") << QByteArray("1152921504606846976") << "1152921504606846976"
                                 << "1152921504606846976";
    // Moving the point five places gives 123456.78901234567890, and the closing zero is dropped.
    QTest::newRow("exponent, many digits")
        << QByteArray("1.2345678901234567890e5") << "123456.7890123456789"
        << "123456.7890123456789";
    // The zero after the 5 is used up by the exponent, so neither reader shows decimals.
    QTest::newRow("exponent, whole") << QByteArray("1.50E2") << "150"
                                     << "150";
    QTest::newRow("large") << QByteArray("1e20") << "100000000000000000000"
                           << "100000000000000000000";
    // One decimal becomes two in JCsv, hence 2.50, while the JSON cell stays at 2.5.
    QTest::newRow("held by a double") << QByteArray("2.5") << "2.5"
                                      << "2.50";
    QTest::newRow("whole") << QByteArray("7") << "7"
                           << "7";
    QTest::newRow("negative fraction") << QByteArray("-0.000123") << "-0.000123"
                                       << "-0.000123";
    // Zero is stored as an empty cell by both readers, though the column keeps its amount type.
    QTest::newRow("zero") << QByteArray("0") << ""
                          << "";
    QTest::newRow("negative zero") << QByteArray("-0.0") << ""
                                   << "";
}

// A number is stored with the figure written, not the nearest double's nor
// six decimals, by the JSON and the JCsv reader.
void FileToKivaraTest::numbersKeepTheirFigures()
{
    QFETCH(QByteArray, number);
    QFETCH(QString, jsonCell);
    QFETCH(QString, jcsvCell);
    ManagerFixture f;
    const QString json = f.doc(QStringLiteral("numbers.json"));
    // The number is pasted in as raw text. Building it through a JSON writer could already change
    // the digits under test.
    QVERIFY(writeFile(json, "{\"rows\":[{\"n\":" + number + ",\"t\":\"x\"}]}"));
    Opened fromJson(f, openThroughManager(f, json));
    QVERIFY(fromJson.table());
    // Key order puts n before t, so the amount comes first here. The JCsv file below names T first
    // and keeps that order.
    QCOMPARE(types(fromJson.table()->GetVisteList().GetVista(0)), QStringLiteral("2|0"));
    QCOMPARE(cells(fromJson.table()), jsonCell + QStringLiteral("|x"));

    const QString jcsv = f.doc(QStringLiteral("numbers.jcsv"));
    QVERIFY(writeFile(jcsv, "{\"column-names\":[\"T\",\"N\"]}\r\n[\"x\"," + number + "]\r\n"));
    Opened fromJcsv(f, openThroughManager(f, jcsv));
    QVERIFY(fromJcsv.table());
    QCOMPARE(types(fromJcsv.table()->GetVisteList().GetVista(0)), QStringLiteral("0|2"));
    QCOMPARE(cells(fromJcsv.table()), QStringLiteral("x|") + jcsvCell);
}

// Rows for the limit on the total length of column names, not on a single name. An empty "columns"
// entry means that the names are not checked for that row.
void FileToKivaraTest::jsonPathBeyondAnyColumnNameIsRefused_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("stored");
    // A survey's question as the key: no limit on a column's name.
    const QByteArray question(265, 'q');
    // The name is used at full length. Only its first letter is raised, so 265 characters go in
    // and 265 come out.
    QTest::newRow("long key") << "[{\"" + question + "\":\"yes\"},{\"" + question
            + "\":\"no\"}]"
                              << false << "Q" + QString(264, QLatin1Char('q')) << "yes/no";
    // Two thousand values, each needing a column of its own. Under a key of 100000 characters that
    // would make about 200 million characters of names from a file of roughly 104000 bytes.
    QByteArray numbers;
    for (int k = 0; k < 2000; ++k)
        numbers += k ? ",1" : "1";
    // A name of this length for each of the values took minutes and
    // gigabytes.
    QTest::newRow("key of 100000 characters over numbers")
        << "[{\"" + QByteArray(100000, 'k') + "\":[" + numbers + "]}]" << true << QString()
        << QString();
    // Every level adds an index and a dot to the path, so each of the 2000 values would get a name
    // of about 2000 characters: some four million in all from a file of 6000 bytes.
    QTest::newRow("deep values") << QByteArray(1000, '[') + numbers + QByteArray(1000, ']')
                                 << true << QString() << QString();
    // Depth without values names nothing.
    QTest::newRow("deep, no values")
        << "[1," + QByteArray(1000, '[') + QByteArray(1000, ']') + "]" << false << QString()
        << QStringLiteral("1/");
}

// A path names its column however long; a file whose paths would make names
// far longer in all than the file itself is not read, with a message naming
// it, and in seconds.
void FileToKivaraTest::jsonPathBeyondAnyColumnNameIsRefused()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, refused);
    QFETCH(QString, columns);
    QFETCH(QString, stored);
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("paths.json"));
    QVERIFY(writeFile(path, json));
    // Only the opening is timed, not the writing of the file. The limit is checked before the
    // result, so a refusal that comes too late fails as well.
    QElapsedTimer timer;
    timer.start();
    Opened o(f, openThroughManager(f, path));
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(o.doc == nullptr, refused);
    QCOMPARE(f.mgr->GetKivCartellaCount(), refused ? 0 : 1);
    if (refused) {
        // constLast needs a list that is not empty, so this check has to come before the next two.
        QVERIFY(!f.messageTexts().isEmpty());
        QVERIFY2(f.messageTexts().constLast().contains(QStringLiteral("column names of more than")),
            qPrintable(f.messageTexts().constLast()));
        // The path travels in the message's value field, apart from its text.
        QCOMPARE(f.messages.GetListaMessaggi().constLast().valore, path);
        return;
    }
    if (!columns.isEmpty())
        QCOMPARE(xmlNames(o.table()->GetVisteList().GetVista(0)), columns);
    QCOMPARE(cells(o.table()), stored);
}

void FileToKivaraTest::jsonArrayChoiceAndRefusals()
{
    ManagerFixture f;
    const QString members = f.doc(QStringLiteral("members.json"));
    // When the root is an object, one of its member arrays supplies the rows. Key order decides,
    // so "a" wins although "b" is written first, and "0" is passed over because it is no array.
    QVERIFY(writeFile(members, R"({"b":[{"v":"from b"}],"a":[{"v":"from a"}],"0":5})"));
    Opened chosen(f, openThroughManager(f, members));
    QVERIFY(chosen.table());
    QCOMPARE(cells(chosen.table()), QStringLiteral("from a"));

    const QString numbers = f.doc(QStringLiteral("numbers.json"));
    QVERIFY(writeFile(numbers, "[3, 4.5]"));
    Opened plain(f, openThroughManager(f, numbers));
    QVERIFY(plain.table());
    // Bare numbers have no path, so their one column has an empty XML name but still gets the
    // amount type.
    const ColonnaList columns = plain.table()->GetVisteList().GetVista(0);
    QCOMPARE(columns.length(), 1);
    QCOMPARE(columns.GetColonnaAtPosition(0).GetNomeCampoXML(), QString());
    QCOMPARE(int(columns.GetColonnaAtPosition(0).GetDefCampo().tipo), int(TVC_IMPORTO));

    const QString empty = f.doc(QStringLiteral("empty.json"));
    // An empty array is valid input: the document opens with a table that has neither columns nor
    // rows.
    QVERIFY(writeFile(empty, "[]"));
    Opened none(f, openThroughManager(f, empty));
    QVERIFY(none.table());
    QCOMPARE(none.table()->GetVisteList().GetVista(0).length(), 0);
    QCOMPARE(none.table()->GetNrRighe(), 0);

    // Three documents are still held by the guards above, so the refusal is checked against this
    // count and not against zero.
    const int documents = f.mgr->GetKivCartellaCount();
    const QString noArray = f.doc(QStringLiteral("object.json"));
    // The array lies one level too deep. Only the root or one of its direct members can supply the
    // rows, so nothing is found here and the message names the file.
    QVERIFY(writeFile(noArray, R"({"a":1,"b":{"c":[]}})"));
    FileToKivara reader;
    QVERIFY(!reader.FromJSON(noArray));
    QCOMPARE(f.mgr->GetKivCartellaCount(), documents);
    QCOMPARE(f.messages.GetListaMessaggi().last().valore, noArray);
}

void FileToKivaraTest::columnWidthRule()
{
    QFont font = StileRiga::GetFont(0, 100);
    QFontMetrics metrics(font);
    // Empty text still gets the fixed margin of 5, so a column never has zero width.
    QCOMPARE(FileToKivara::CalcLarghezzaColonna(metrics, QString()), 5);
    const QString word = QStringLiteral("Amount");
    // The rule is three units per pixel plus 5, with a cap of 1200. A word 40 pixels wide gives 40
    // * 3 + 5 = 125.
    QCOMPARE(FileToKivara::CalcLarghezzaColonna(metrics, word),
        qMin(metrics.horizontalAdvance(word) * 3 + 5, 1200));
    // Three hundred and ninety-nine pixels and more reach the cap.
    QString text;
    // The loop stops at 399 pixels or more, where 399 * 3 + 5 = 1202 is cut to 1200. At 398 pixels
    // the rule would give 1199, still under the cap.
    while (metrics.horizontalAdvance(text) < 399)
        text += QLatin1Char('M');
    QCOMPARE(FileToKivara::CalcLarghezzaColonna(metrics, text), 1200);
    // Very long cells are ordinary input for an import, so five million characters have to end at
    // the same cap.
    QCOMPARE(FileToKivara::CalcLarghezzaColonna(metrics, QString(5000000, QLatin1Char('w'))), 1200);
}

void FileToKivaraTest::statementWithAnySuffixBecomesCashBook()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("statement.csv"));
    // Statement content under a .csv name: what the file holds decides, and the suffix must not
    // send it to the delimited reader.
    QVERIFY(writeFile(path, camt()));
    Opened o(f, openThroughManager(f, path));
    QVERIFY(o.doc);
    auto* engine = qobject_cast<ContBase*>(o.doc->GetKivAction());
    // The cast gives null for an action of another kind, so it is tested before the class name is
    // asked for.
    QVERIFY(engine && engine->inherits("ContCassa"));
    // The account owner goes into the first header and the IBAN into the second.
    QCOMPARE(o.doc->GetDatiBase().intestazione1, QStringLiteral("Example Ltd"));
    QCOMPARE(o.doc->GetDatiBase().intestazione2, QStringLiteral("CH9300762011623852957"));
    QCOMPARE(engine->datiBaseConta.DivisaBase, QStringLiteral("EUR"));
    KDTabDati* transactions = o.doc->GetTabDati(103);
    QVERIFY(transactions);
    // The new book's empty row, then the statement's two movements.
    QCOMPARE(transactions->GetNrRighe(), 3);
    QString value;
    QStringList movements;
    // Starts at 1 to pass over the empty row a new cash book brings along.
    for (int r = 1; r < 3; ++r) {
        QStringList fields;
        // The expected strings show what the fields hold: 1010 the date, 1012 the text, 1351 money
        // in and 1352 money out. The date is the booking day, 10 January, not the value day, 11
        // January.
        for (const int ncd : { 1010, 1012, 1351, 1352 }) {
            transactions->CampoDatiGet(r, ncd, value);
            fields << value;
        }
        movements << fields.join(QLatin1Char('|'));
    }
    QCOMPARE(movements, QStringList({ "20230110|Invoice 17|100.00|", "20230120|Rent||30.00" }));
    // A negative row would mean that the book has no cash account, so it is checked before being
    // used as an index.
    const int cash = engine->GetContoCassa_Riga();
    QVERIFY(cash >= 0);
    o.doc->GetTabDati(100)->CampoDatiGet(cash, 1024, value);
    // The statement's opening balance becomes the opening of the cash account.
    QCOMPARE(value, QStringLiteral("500.00"));
    const ColonnaList view = transactions->GetVisteList().GetVista(1);
    // The view may lack this column altogether; if it has it, the column has to be hidden.
    if (view.NcdExist(1350))
        QVERIFY(!view.GetColonnaByNcd(1350).IsVisible());

    // MT940 in a ".txt" file: a cash book whose headers stay empty.
    const QString mt940 = f.doc(QStringLiteral("statement.txt"));
    // The balances agree with the one movement: 1000,00 plus 100,00 gives 1100,00.
    QVERIFY(writeFile(mt940,
        ":20:REF\r\n:25:ACCOUNT-1\r\n:60F:C230101EUR1000,00\r\n"
        ":61:230102C100,00NTRF\r\n:86:FIRST\r\n:62F:C230102EUR1100,00\r\n"));
    Opened text(f, openThroughManager(f, mt940));
    QVERIFY(text.doc && text.doc->GetKivAction()->inherits("ContCassa"));
    QVERIFY(text.doc->GetDatiBase().intestazione1.isEmpty());
    // One movement after the book's empty first row.
    QCOMPARE(text.doc->GetTabDati(103)->GetNrRighe(), 2);

    // Movements that do not explain the change of balance: opened all the
    // same, and neither the look at the file nor its reading says a word.
    const QString unbalanced = f.doc(QStringLiteral("unbalanced.sta"));
    // The closing says 1200,00 where opening and movement make 1100,00, a gap of 100,00.
    QVERIFY(writeFile(unbalanced,
        ":20:REF\r\n:25:ACCOUNT-1\r\n:60F:C230101EUR1000,00\r\n"
        ":61:230102C100,00NTRF\r\n:86:FIRST\r\n:62F:C230102EUR1200,00\r\n"));
    // Taken after the two earlier openings, so comparing the whole list later shows that this
    // opening added nothing.
    const QStringList before = f.messageTexts();
    Opened odd(f, openThroughManager(f, unbalanced));
    QVERIFY(odd.doc && odd.doc->GetKivAction()->inherits("ContCassa"));
    QCOMPARE(odd.doc->GetTabDati(103)->GetNrRighe(), 2);
    QCOMPARE(f.messageTexts(), before);
}

// Each row gives the beginnings of the expected messages in the order they are reported. One
// faulty place can yield two: the MT940 opening has a letter O in its date and an apostrophe in
// its amount, and both are named.
void FileToKivaraTest::statementOpenedNamesWhatTheImportNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("named");
    // Balances and movements the reader cannot read whole: an opening in
    // digit groups dated on no day, a closing of another mark, replaced by
    // one that reads, an amount with a point and a value date that is no
    // day.
    QTest::newRow("MT940") << "statement.sta"
                           << QByteArray(":20:REF\r\n:25:ACCOUNT-1\r\n:60F:C26O101CHF1'000,00\r\n"
                                         ":61:260105C4.50NTRF\r\n:86:FIRST\r\n"
                                         ":61:260106D10,00NTRF\r\n:86:SECOND\r\n"
                                         ":61:260230C5,00NTRF\r\n:62F:X260131CHF995,00\r\n"
                                         ":62F:C260131CHF1005,00\r\n")
                           << QStringList { "Balance date that is no day",
                                  "Balance amount not in the MT940 form",
                                  "Movement amount not in the MT940 form",
                                  "Movement date that is no day",
                                  "Balance amount not in the MT940 form" };
    // An amount in digit groups, an entry of no side, a booking day and a
    // closing day of three digits.
    QByteArray camtFile = camt();
    // QByteArray::replace changes nothing when the fragment is absent, so each of these strings
    // has to match camt() to the letter. Every fragment occurs there once, which keeps the damage
    // to one place each.
    camtFile.replace("<Amt Ccy=\"EUR\">100.00</Amt>", "<Amt Ccy=\"EUR\">1,000.00</Amt>");
    camtFile.replace("<CdtDbtInd>DBIT</CdtDbtInd>", "<CdtDbtInd>DBT</CdtDbtInd>");
    // This is the second entry again, whose side was spoiled just above, so one entry has to
    // produce two messages.
    camtFile.replace("<BookgDt><Dt>2023-01-20</Dt>", "<BookgDt><Dt>2023-01-200</Dt>");
    camtFile.replace("<Dt><Dt>2023-01-31</Dt></Dt>", "<Dt><Dt>2023-01-310</Dt></Dt>");
    QTest::newRow("camt") << "statement.xml" << camtFile
                          << QStringList { "Balance with a date that is no date",
                                 "Entry with an amount that is no number",
                                 "Entry that is neither a credit nor a debit",
                                 "Entry with a date that is no date" };
}

// A statement opened as a book names in the message list, with the book,
// what its import into a cash book names, and the messages outlast the
// book's recalculation.
void FileToKivaraTest::statementOpenedNamesWhatTheImportNames()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, named);
    ManagerFixture f;
    // The list as a user has it, where a recalculation clears the book's
    // messages.
    f.messages.SetTestMode(false);
    // Outside test mode messages could make a sound, so that is switched off for the run.
    f.messages.SetSuonoOn(false);
    const QString path = f.doc(name);
    QVERIFY(writeFile(path, bytes));
    // Collects what was reported after a given message id, as text and value joined by "=". Ids
    // are compared, not list positions, because a list that may be cleared can shrink between two
    // looks.
    const auto since = [&](qulonglong id, KivCartella* document) {
        QStringList out;
        for (const auto& entry : f.messages.GetListaMessaggiConId(document)) {
            if (entry.first > id)
                out << entry.second.testo + QLatin1Char('=') + entry.second.valore;
        }
        return out;
    };

    const qulonglong beforeOpen = f.messages.LastMessageId();
    Opened o(f, openThroughManager(f, path));
    QVERIFY(o.doc && o.doc->GetKivAction()->inherits("ContCassa"));
    const QStringList opened = since(beforeOpen, nullptr);
    // Asking for this document's messages has to give the same list as asking without one, so
    // everything reported while opening is attached to the new book.
    QCOMPARE(since(beforeOpen, o.doc), opened);

    // The import asks through a prompt, so a scripted one that accepts is put in place. The move
    // hands over ownership, and the prompt is removed again after the import.
    auto owned = std::make_unique<ScriptedImportaMovPrompt>();
    owned->AggiungiAccetta();
    IImportaMovPrompt::Set(std::move(owned));
    // An empty cash book as the target of the ordinary import, so that both ways of reading the
    // same file can be compared.
    Opened book(f,
        f.mgr->CreaKivCartella_ConTabelle(
            OpzioniCreaCartella(CartellaAppDes(130, 100, 100)), false));
    auto* engine = book.doc ? qobject_cast<ContBase*>(book.doc->GetKivAction()) : nullptr;
    QVERIFY(engine);
    // Marked after the book was created, so messages from its creation do not mix with those of
    // the import.
    const qulonglong beforeImport = f.messages.LastMessageId();
    CD_ImportaMovimenti import(engine, path, false);
    const bool imported = import.EstrattoBancario_Importa();
    // The prompt outlives this slot unless it is taken away. The result is therefore stored first
    // and checked afterwards, because a failed QVERIFY would return before the reset.
    IImportaMovPrompt::Set(nullptr);
    QVERIFY(imported);
    const QStringList importedMessages = since(beforeImport, nullptr);

    QCOMPARE(opened, importedMessages);
    // The sizes are compared before the loop below uses one list's index for the other.
    QCOMPARE(opened.size(), named.size());
    // Only the beginning is compared, because the joined string goes on with "=" and the offending
    // value.
    for (int i = 0; i < named.size(); ++i)
        QVERIFY2(opened.at(i).startsWith(named.at(i)), qPrintable(opened.join(QLatin1Char('\n'))));
    // Both books hold the same movements, those left out without amount.
    KDTabDati* openedRows = o.doc->GetTabDati(103);
    KDTabDati* importedRows = book.doc->GetTabDati(103);
    QCOMPARE(openedRows->GetNrRighe(), importedRows->GetNrRighe());
    QString a;
    QString b;
    // Starts at row 0, so the empty first row is included and has to agree as well.
    for (int r = 0; r < openedRows->GetNrRighe(); ++r) {
        for (const int ncd : { 1010, 1351, 1352 }) {
            openedRows->CampoDatiGet(r, ncd, a);
            importedRows->CampoDatiGet(r, ncd, b);
            QCOMPARE(a, b);
        }
    }
    // An opening balance that was not read leaves the cash account's opening
    // empty, named above: the closing less the movements read would be
    // another figure than the one written.
    if (name.endsWith(QLatin1String(".sta"))) {
        // Applies to the MT940 row alone. The replacements in the camt file leave its opening
        // balance of 500.00 intact.
        auto* cashBook = qobject_cast<ContBase*>(o.doc->GetKivAction());
        QString opening;
        o.doc->GetTabDati(100)->CampoDatiGet(cashBook->GetContoCassa_Riga(), 1024, opening);
        QCOMPARE(opening, QString());
    }
}

// Follows how a JCsv file splits into tables and how names that clash are kept apart, together
// with which lines are dropped without a message.
void FileToKivaraTest::jcsvTablesNamesAndRows()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("two.jcsv"));
    // A table starts at a "table" line, or at a second "column-names" line when no new table was
    // announced. The three name lines here therefore make three tables, the last without a name of
    // its own. "[1,2]" has two values for three columns and is dropped.
    QVERIFY(writeFile(path,
        "{\"table\":\"Items\"}\r\n"
        "{\"column-names\":[\"Amount\",\"Amount\",\"Flag\"]}\r\n"
        "{\"row-attributes\":{\"styleNumber\":1024}}\r\n"
        "[1,2]\r\n"
        "[1.5,2,true]\r\n"
        "[3,null,false]\r\n"
        "not a line\r\n"
        "{\"table\":\"Items\"}\r\n"
        "{\"column-names\":[\"Name\"]}\r\n"
        "[\"x\"]\r\n"
        "{\"column-names\":[\"Other\"]}\r\n"
        "[\"y\"]\r\n"));
    Opened o(f, openThroughManager(f, path));
    QVERIFY(o.doc);
    KDTabDati* first = o.table();
    QVERIFY(first);
    QCOMPARE(first->GetNameXML(), QStringLiteral("Items"));
    const ColonnaList columns = first->GetVisteList().GetVista(0);
    // A repeated name gets "_1" in this reader, where the CSV reader would append 2.
    QCOMPARE(xmlNames(columns), QStringLiteral("Amount|Amount_1|Flag"));
    QCOMPARE(headers(columns), QStringLiteral("Amount|Amount|Flag"));
    QCOMPARE(types(columns), QStringLiteral("2|2|5"));
    // The decimals belong to the whole column: 1.5 needs one, which is raised to two, so 3 is
    // stored as 3.00. The second column holds only whole values and stays at 2.
    QCOMPARE(cells(first), QStringLiteral("1.50|2|1/3.00||0"));
    // The attributes before the skipped line went to the next row read.
    QCOMPARE(first->GetRigheMap(RigaList::ListaBase)->at(0)->stileNr, 1024);
    // Row attributes serve one row only; the second row read is back to style 0.
    QCOMPARE(first->GetRigheMap(RigaList::ListaBase)->at(1)->stileNr, 0);
    // Lines of the wrong length go without a word.
    QCOMPARE(f.messageTexts(), QStringList());

    KDTabDati* second = o.doc->GetTabDati(20001);
    QVERIFY(second);
    // The name Items is taken, so the second table gets a number. The third falls back to Table1,
    // as an unnamed table in a new document does.
    QCOMPARE(second->GetNameXML(), QStringLiteral("Items1"));
    QCOMPARE(cells(second), QStringLiteral("x"));
    KDTabDati* third = o.doc->GetTabDati(20002);
    QVERIFY(third);
    QCOMPARE(third->GetNameXML(), QStringLiteral("Table1"));
    QCOMPARE(cells(third), QStringLiteral("y"));
    for (KDTabDati* table : { first, second, third }) {
        const ColonnaList all = table->GetVisteList().GetVista(0);
        for (int i = 0; i < all.length(); ++i)
            QVERIFY(!all.GetColonnaAtPosition(i).IsExcludeFromPrint());
    }
}

void FileToKivaraTest::jcsvTypesFromDescriptionsAndData()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("types.jcsv"));
    // The version line carries a number other than the exporter's own and is accepted. The two
    // description lines at the end would make Sum text and the first columns yes/no if they still
    // counted after the data.
    QVERIFY(writeFile(path,
        "{\"jcsv\" : {\"version\" : \"9.9\"}}\r\n"
        "{\"column-names\":[\"When\",\"Single\",\"Word\",\"Sum\",\"Whole\"]}\r\n"
        "[\"2023-01-10\",\"2023-01-10\",\"2023-01-10\",1.5,7]\r\n"
        "[\"2023-02-11\",null,\"later\",2,8]\r\n"
        "[\"2023-03-12\",null,\"2023-03-12\",3,9]\r\n"
        "{\"columns\":[{\"name\":\"Sum\",\"datatype\":\"string\"}]}\r\n"
        "{\"column-datatypes\":[\"boolean\",\"boolean\"]}\r\n"));
    Opened o(f, openThroughManager(f, path));
    KDTabDati* table = o.table();
    QVERIFY(table);
    const ColonnaList columns = table->GetVisteList().GetVista(0);
    // Descriptions after the first data line are ignored.
    QCOMPARE(types(columns), QStringLiteral("3|0|0|2|2"));
    // Sum has 1.5 among its values, one decimal raised to two. Whole has none and stays at 0.
    QCOMPARE(columns.GetColonnaAtPosition(3).GetDefCampo().arrotonda.decimals(), 2);
    QCOMPARE(columns.GetColonnaAtPosition(4).GetDefCampo().arrotonda.decimals(), 0);
    QCOMPARE(columns.GetColonnaAtPosition(3).GetAllineamento(), 1);
    // Only When becomes a date column and has its values rewritten as 20230110. Single has just
    // one date beside two nulls, and Word has "later" among its dates, so both stay text and keep
    // the hyphens.
    QCOMPARE(cells(table),
        QStringLiteral("20230110|2023-01-10|2023-01-10|1.50|7/20230211||later|2.00|8/"
                       "20230312||2023-03-12|3.00|9"));

    const QString described = f.doc(QStringLiteral("described.jcsv"));
    // Descriptions before the data decide the types. The minimum is given as a string and is
    // ignored, the maximum as a number and is kept. The entry for "missing" matches no column and
    // has no effect.
    QVERIFY(writeFile(described,
        "{\"column-names\":[\"A\",\"B\",\"C\"]}\r\n"
        "{\"columns\":[{\"name\":\"A\",\"datatype\":{\"base\":\"number\",\"scale\":3,"
        "\"minimum\":\"1\",\"maximum\":9},\"titles\":[\"One\",\"Two\"],\"dc:description\":\"d\"},"
        "{\"name\":\"B\",\"datatype\":\"date\"},{\"name\":\"missing\",\"datatype\":\"date\"}]}\r\n"
        "[1.23456,\"2023-05-06\",\"x\"]\r\n"
        "[2,\"06.05.2023\",\"y\"]\r\n"));
    Opened d(f, openThroughManager(f, described));
    QVERIFY(d.table());
    const ColonnaList dc = d.table()->GetVisteList().GetVista(0);
    const TipoColonna a = dc.GetColonnaAtPosition(0);
    QCOMPARE(int(a.GetDefCampo().tipo), int(TVC_IMPORTO));
    // The scale from the file also rounds the values: 1.23456 is stored as 1.235 and 2 as 2.000.
    QCOMPARE(a.GetDefCampo().arrotonda.decimals(), 3);
    QVERIFY(a.GetDefCampo().valMin.isEmpty());
    QCOMPARE(a.GetDefCampo().valMax, QStringLiteral("9"));
    // A list of titles fills the two heading lines in order.
    QCOMPARE(a.GetIntestazione1(), QStringLiteral("One"));
    QCOMPARE(a.GetIntestazione2(), QStringLiteral("Two"));
    QCOMPARE(a.GetDescrizione(), QStringLiteral("d"));
    // With descriptions the types are not taken from the data.
    QCOMPARE(types(dc), QStringLiteral("2|3|0"));
    // A date that is not an ISO date is dropped.
    QCOMPARE(cells(d.table()), QStringLiteral("1.235|20230506|x/2.000||y"));
}

// A column's limits are the figures the file writes, whatever their form.
void FileToKivaraTest::jcsvLimitsAreTheFiguresWritten_data()
{
    // Inserted into the file as a bare JSON number, so its spelling reaches the reader unchanged.
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("stored");
    QTest::newRow("exponent") << "1e20"
                              << "100000000000000000000";
    QTest::newRow("small") << "0.00001"
                           << "0.00001";
    QTest::newRow("small exponent") << "1.5E-7"
                                    << "0.00000015";
    QTest::newRow("tenth") << "0.1"
                           << "0.1";
    QTest::newRow("decimals") << "12345.67"
                              << "12345.67";
    QTest::newRow("negative") << "-2.5"
                              << "-2.5";
    // A limit of zero is kept as 0. It cannot be left empty as a zero cell is, because an empty
    // limit means that there is none, as the ignored minimum above shows.
    QTest::newRow("zero") << "0"
                          << "0";
    QTest::newRow("19 digits") << "1234567890123456789"
                               << "1234567890123456789";
    QTest::newRow("17 significant digits") << "-12345678.123456789"
                                           << "-12345678.123456789";
}

// Each row is a column whose values need many digits before or after the point. The expectations
// fit a total of 34 digits: a value that would need more with the column's decimals keeps its
// figure with fewer decimals and is not rounded away.
void FileToKivaraTest::jcsvDecimalsHoldEveryValue_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("stored");
    // 1e-30 written out is "0.", these 29 zeros and a 1, so the column needs 30 decimals. 250 then
    // takes 3 + 30 = 33 digits and fits, while 12345.5 would take 35 and is left at six decimals.
    const QString zeros29(29, QLatin1Char('0'));
    // A value whose rounding the decimal's digits do not hold keeps its figure.
    QTest::newRow("tiny beside whole digits")
        << QByteArray("[12345.5]\n[1e-30]\n[250]\n") << 30
        << "12345.500000/0." + zeros29 + "1/250." + zeros29 + "0";
    // 23 whole digits plus 12 decimals make 35, one too many, so the first value stays as it was
    // written.
    QTest::newRow("tiny beside many whole digits")
        << QByteArray("[12345678901234567890123.5]\n[0.000000000001]\n[7]\n") << 12
        << "12345678901234567890123.5/0.000000000001/7.000000000000";
    // 8 + 27 = 35 digits again, so 12345678.5 is not padded to 27 decimals.
    QTest::newRow("long fraction beside whole digits")
        << QByteArray("[12345678.5]\n[0.123456789012345678901234567]\n") << 27
        << "12345678.500000/0.123456789012345678901234567";
    // The decimals stop at 33, which leaves room for one whole digit. 1.5 is padded to the full
    // 33, whereas 12.25 would need 35 digits and is not.
    QTest::newRow("more decimals than digits")
        << QByteArray("[1.5]\n[0.1234567890123456789012345678901234567]\n[12.25]\n") << 33
        << "1.5" + QString(32, QLatin1Char('0')) + "/0.123456789012345678901234567890124/12.250000";
    QTest::newRow("only a long fraction")
        << QByteArray("[0.1234567890123456789012345678901234567]\n") << 33
        << "0.123456789012345678901234567890124";
    // 39 whole digits are more than the total allows. The value is stored digit for digit, and the
    // other one still gets the column's two decimals.
    QTest::newRow("more whole digits than the decimal holds")
        << QByteArray("[123456789012345678901234567890123456789]\n[2.5]\n") << 2
        << "123456789012345678901234567890123456789/2.50";
    // The scale a file gives, no more than the values hold.
    QTest::newRow("scale beyond a rounding")
        << QByteArray("{\"columns\":[{\"name\":\"A\",\"datatype\":{\"base\":\"number\","
                      "\"scale\":40}}]}\n[1.5]\n[12.25]\n")
        << 33 << "1.5" + QString(32, QLatin1Char('0')) + "/12.250000";
    // 33 whole digits and a scale of 2 come to 35, so the large value is kept without decimals
    // instead of losing digits.
    QTest::newRow("scale beside many whole digits")
        << QByteArray("{\"columns\":[{\"name\":\"A\",\"datatype\":{\"base\":\"number\","
                      "\"scale\":2}}]}\n[123456789012345678901234567890123]\n[1.25]\n")
        << 2 << "123456789012345678901234567890123/1.25";
    // A small scale from the file does round: 1.24 becomes 1.2 and 12 becomes 12.0.
    QTest::newRow("scale kept") << QByteArray(
        "{\"columns\":[{\"name\":\"A\",\"datatype\":{\"base\":\"number\","
        "\"scale\":1}}]}\n[1.24]\n[12]\n")
                                << 1 << "1.2/12.0";
}

// A number column's decimals never make a value fall to whole units, to
// nothing or to another figure.
void FileToKivaraTest::jcsvDecimalsHoldEveryValue()
{
    QFETCH(QByteArray, lines);
    QFETCH(int, decimals);
    QFETCH(QString, stored);
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("decimals.jcsv"));
    // The rows bring only what follows the name line, so a description among them can still come
    // before the first data line.
    QVERIFY(writeFile(path, "{\"column-names\":[\"A\"]}\n" + lines));
    Opened o(f, openThroughManager(f, path));
    QVERIFY(o.table());
    const TipoColonna column = o.table()->GetVisteList().GetVista(0).GetColonnaAtPosition(0);
    QCOMPARE(int(column.GetDefCampo().tipo), int(TVC_IMPORTO));
    // The column's decimals and the stored cells are checked apart, since a single value may show
    // fewer decimals than its column has.
    QCOMPARE(column.GetDefCampo().arrotonda.decimals(), decimals);
    QCOMPARE(cells(o.table()), stored);
}

void FileToKivaraTest::jcsvLimitsAreTheFiguresWritten()
{
    QFETCH(QString, written);
    QFETCH(QString, stored);
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("limits.jcsv"));
    // Minimum and maximum get the same figure, so both placeholders are filled by one call. The
    // data row holds 1, which lies outside every one of these limits, and the file still has to
    // open.
    QVERIFY(writeFile(path,
        QStringLiteral("{\"column-names\":[\"A\"]}\r\n"
                       "{\"columns\":[{\"name\":\"A\",\"datatype\":{\"base\":\"number\","
                       "\"minimum\":%1,\"maximum\":%1}}]}\r\n"
                       "[1]\r\n")
            .arg(written)
            .toUtf8()));
    Opened o(f, openThroughManager(f, path));
    QVERIFY(o.table());
    const TipoDefCampo def
        = o.table()->GetVisteList().GetVista(0).GetColonnaAtPosition(0).GetDefCampo();
    QCOMPARE(def.valMin, stored);
    QCOMPARE(def.valMax, stored);
    // The figure itself is within its own limits.
    QString typed = stored;
    // Handed over in a variable of its own, so the check cannot alter the expected string. A limit
    // changed by even one digit would leave the figure outside its own range.
    QCOMPARE(int(def.TestaValore(typed)), int(ERRCD_VALIDO));
}

// The last column is the line the message must name, counted from 1 in the file and not by rows.
void FileToKivaraTest::aNumberNoFigureHoldsIsNamed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    // 2000 digits. As a whole number this is far above the largest double, about 1.8e308; as a
    // fraction a double reaches it but cannot hold it as written.
    const QByteArray digits(2000, '7');
    QTest::newRow("integer") << "int.json" << "[{\"a\":" + digits + "}]" << 1;
    QTest::newRow("negative integer, third line")
        << "neg.json" << "[{\"a\":1},\n{\"a\":2},\n{\"a\":-" + digits + "}]" << 3;
    QTest::newRow("fraction") << "frac.json" << "{\"rows\":[{\"a\":0." + digits + "}]}" << 1;
    // The row starts on the first line, but the number stands on the second, and that is the one
    // to be reported.
    QTest::newRow("exponent") << "exp.json" << QByteArray("[{\"a\":1,\n\"b\":1e999999999}]") << 2;
    // The number lies outside the array that supplies the rows, and the file is refused all the
    // same.
    QTest::newRow("outside the rows")
        << "other.json" << "{\"rows\":[{\"a\":1}],\n\"z\":" + digits + "}" << 2;
    // A .txt file normally falls through to the delimited reader when JSON fails. Here that must
    // not happen, or the refusal would turn into a table of text.
    QTest::newRow("as text") << "int.txt" << "[{\"a\":" + digits + "}]" << 1;
}

// A JSON file holding a number that neither a figure nor a double keeps as
// written is not read, with a message naming its line: it was refused
// without a word, and a .txt one then read as delimited text.
void FileToKivaraTest::aNumberNoFigureHoldsIsNamed()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    ManagerFixture f;
    const QString path = f.doc(name);
    QVERIFY(writeFile(path, bytes));
    KivCartella* document = openThroughManager(f, path);
    // Released before the checks, because a failing one returns at once. Afterwards only the
    // pointer's value is tested, the document itself is no longer touched.
    if (document)
        f.mgr->RilasciaKivCartella(document, false);
    QVERIFY(!document);
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
    const QStringList messages = f.messageTexts();
    QVERIFY(!messages.isEmpty());
    QCOMPARE(messages.constLast(),
        QStringLiteral("Line %1 holds a number that cannot be read as written: nothing was "
                       "imported")
            .arg(line));
}

// Only a line that parses and holds a number no figure keeps refuses the
// file; a line that is no JSON at all is passed over as it always was.
void FileToKivaraTest::jcsvLinesThatAreNoJsonAreSkipped()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("skipped.jcsv"));
    // Between the good rows 1 and 2 stand spellings that JSON does not allow, such as a leading
    // plus or zero, a bare exponent, single quotes and a capital True. The faulty attribute line
    // has to be passed over in the same way.
    QVERIFY(writeFile(path,
        "{\"column-names\":[\"A\"]}\n[1]\n[abc]\n[NaN]\n[True]\n[+1]\n['x']\n[1e]\n[-]\n[01]\n"
        "{\"row-attributes\":+1}\n[2]\n"));
    // Counted before opening, so the check at the end shows that the skipped lines caused no
    // message.
    const int shown = f.messageTexts().size();
    Opened o(f, openThroughManager(f, path));
    QVERIFY(o.table());
    QCOMPARE(cells(o.table()), QStringLiteral("1/2"));
    QCOMPARE(f.messageTexts().size(), shown);
}

// A time value is read whole; one that is no time is left out and named.
void FileToKivaraTest::jcsvTimesReadWholeOrNamed()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("times.jcsv"));
    // The note in the second column marks each row, so the result shows which time was dropped
    // while its row stayed.
    QVERIFY(writeFile(path,
        "{\"column-names\":[\"At\",\"Note\"]}\r\n"
        "{\"column-datatypes\":[\"time\",\"text\"]}\r\n"
        "[\"12:30\",\"a\"]\r\n"
        "[\"12:30x\",\"b\"]\r\n"
        "[\"25:00\",\"c\"]\r\n"
        "[\"12:30:45+02:00\",\"d\"]\r\n"
        "[\"-1:00\",\"e\"]\r\n"
        "[\"12:30:45.5\",\"f\"]\r\n"
        "[\"12:30:45.25\",\"g\"]\r\n"
        "[\"12:30:45.125\",\"h\"]\r\n"
        "[\"12:30:45.1255\",\"i\"]\r\n"
        "[\"12:30:45.05\",\"j\"]\r\n"
        "[\"12:30:45.5000\",\"k\"]\r\n"));
    // Messages already in the list are left out of the comparison by starting from this size.
    const int before = f.messages.GetListaMessaggi().size();
    Opened o(f, openThroughManager(f, path));
    QVERIFY(o.table());
    // An hour past the day is the figure written: kept as written.
    // A sign or an offset would be read as other minutes or milliseconds.
    // A fraction of a second is its decimals, kept to the millisecond the
    // column holds.
    QCOMPARE(cells(o.table()),
        QStringLiteral("123000000|a/|b/250000000|c/|d/|e/123045500|f/123045250|g/123045125|h/"
                       "123045125|i/123045050|j/123045500|k"));
    QStringList named;
    const QList<TipoMessaggio> messages = f.messages.GetListaMessaggi();
    for (int i = before; i < messages.size(); ++i)
        named << messages.at(i).valore;
    // Three values are named. 25:00 is not among them, since it was kept.
    QCOMPARE(named, (QStringList { "12:30x", "12:30:45+02:00", "-1:00" }));
}

// A date value is an ISO date, or an ISO date-time whose time is one; any
// other text is left out and named, never cut to its first ten characters.
void FileToKivaraTest::jcsvDatesReadWholeOrNamed()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("dates.jcsv"));
    // The value 2023-05-100 shows why the whole text matters: its first ten characters are
    // 2023-05-10, a valid but different day. The row with T25:99:99 has a good date and is still
    // left out because of its time.
    QVERIFY(writeFile(path,
        "{\"column-names\":[\"On\",\"Note\"]}\r\n"
        "{\"column-datatypes\":[\"date\",\"text\"]}\r\n"
        "[\"2023-05-06\",\"a\"]\r\n"
        "[\"2023-05-06T10:15:00.5+02:00\",\"b\"]\r\n"
        "[\"2023-05-06garbage\",\"c\"]\r\n"
        "[\"2023-05-06T25:99:99\",\"d\"]\r\n"
        "[\"2023-05-100\",\"e\"]\r\n"
        "[\"06.05.2023\",\"f\"]\r\n"));
    const int before = f.messages.GetListaMessaggi().size();
    Opened o(f, openThroughManager(f, path));
    QVERIFY(o.table());
    // A valid date-time loses its time and offset and keeps the day. Rows whose date was left out
    // remain, with an empty first cell.
    QCOMPARE(cells(o.table()), QStringLiteral("20230506|a/20230506|b/|c/|d/|e/|f"));
    QStringList named;
    const QList<TipoMessaggio> messages = f.messages.GetListaMessaggi();
    for (int i = before; i < messages.size(); ++i)
        named << messages.at(i).valore;
    QCOMPARE(named,
        (QStringList { "2023-05-06garbage", "2023-05-06T25:99:99", "2023-05-100", "06.05.2023" }));
}

void FileToKivaraTest::jcsvRoundTripOfExportedTables()
{
    const RegionalSetup regional(QStringLiteral("C"), true);
    ManagerFixture f;
    // Built directly and not by the manager, so no release is needed. The tables below refer to it
    // and are declared later, which means they are destroyed first.
    KivCartella source(OpzioniCreaCartella(CartellaAppDes(100, 100, 0)));
    std::vector<std::unique_ptr<KDTabDati>> owned;
    // Plain pointers to the tables held above, valid as long as "owned" is.
    QList<KDTabDati*> tables;
    for (int t = 0; t < 2; ++t) {
        owned.push_back(std::make_unique<KDTabDati>(&source, 100 + t));
        KDTabDati* table = owned.back().get();
        table->SetName(QStringLiteral("Book%1").arg(t));
        table->SetNameXML(QStringLiteral("Book%1").arg(t));
        ColonnaList view;
        view.SetNrVista(1);
        // One column of each type, in the order the type numbers at the end are read.
        const TipoValoreCampo kinds[]
            = { TVC_TESTO, TVC_NUMERO, TVC_IMPORTO, TVC_DATA, TVC_ORA, TVC_BOOL };
        for (int c = 0; c < 6; ++c) {
            TipoDefCampo def(kinds[c]);
            if (kinds[c] == TVC_IMPORTO)
                def.arrotonda.setDecimals(2);
            if (kinds[c] == TVC_NUMERO)
                def.arrotonda.setDecimals(4);
            TipoColonna column(QStringLiteral("Col%1_%2").arg(t).arg(c), 10 + c, def, 100);
            column.SetIntestazione1(QStringLiteral("Head %1").arg(c));
            // Only the third column has a second heading, so the check below shows that this
            // heading survives and stays with its column.
            column.SetIntestazione2(c == 2 ? QStringLiteral("Second") : QString());
            view.append(column);
        }
        table->GetVisteList().SetVista(view);
        RigaList rows;
        // The values strain the format: quotes that need escaping, a letter outside ASCII, a
        // negative below one, twelve whole digits with decimals, a leap day, and empty cells of
        // every type but text and yes/no in mixed places.
        const QStringList values[] = {
            { "Anna", "1234567.1234", "123456789012.34", "20230110", "153000000", "1" },
            { "B\u00e9la \"quoted\"", "-0.5", "-7.00", "", "", "" },
            { "", "", "", "20240229", "000001000", "1" },
        };
        for (const QStringList& line : values) {
            TipoRiga row;
            for (int c = 0; c < 6; ++c)
                row.CampoDatiSet(10 + c, line.at(c));
            rows.AddRiga(row, true);
        }
        table->SetRighe(&rows);
        tables << table;
    }

    ConvertTo_Parametri param(ConvertTo_Parametri::JCsv, &source, nullptr);
    // Field descriptions are included and hidden columns are not filtered out, so that names,
    // headings and types can be compared for all columns.
    param.includiFieldList = true;
    param.soloColonneVisibili = false;
    // The converter is asked for single tables only, so the file's first line is written here.
    QString text = QStringLiteral(R"({"jcsv" : {"version" : "1.0", "encoding":"UTF-8"}})") + "\r\n";
    for (KDTabDati* table : qAsConst(tables))
        text += jcsvOf(table, param);
    const QString path = f.doc(QStringLiteral("book.jcsv"));
    QVERIFY(writeFile(path, text.toUtf8()));

    FileToKivara reader;
    // The reader is called directly, without the manager's choice of reader. The document is
    // released through the manager like the others.
    Opened o(f, reader.FromJCsv(path));
    QVERIFY(o.doc);
    for (int t = 0; t < tables.size(); ++t) {
        // The tables were 100 and 101 in the source; after reading they are numbered from 20000,
        // in the order they were written.
        KDTabDati* read = o.doc->GetTabDati(20000 + t);
        QVERIFY(read);
        QCOMPARE(read->GetNameXML(), tables.at(t)->GetNameXML());
        const ColonnaList was = tables.at(t)->GetVisteList().GetVista(0);
        const ColonnaList now = read->GetVisteList().GetVista(0);
        QCOMPARE(xmlNames(now), xmlNames(was));
        QCOMPARE(headers(now), headers(was));
        QCOMPARE(now.GetColonnaAtPosition(2).GetIntestazione2(), QStringLiteral("Second"));
        // Number comes back as Amount, the other types as they were.
        QCOMPARE(types(now), QStringLiteral("0|2|2|3|4|5"));
        // The four decimals were set on the source column, and the values confirm them.
        QCOMPARE(now.GetColonnaAtPosition(1).GetDefCampo().arrotonda.decimals(), 4);
        QCOMPARE(now.GetColonnaAtPosition(2).GetDefCampo().arrotonda.decimals(), 2);
        // -0.5 comes back as -0.5000 because of the column's four decimals. The empty yes/no cell
        // returns as 0, while empty amounts, dates and times remain empty.
        QCOMPARE(cells(read),
            QString::fromUtf8("Anna|1234567.1234|123456789012.34|20230110|153000000|1/"
                              "B\u00e9la \"quoted\"|-0.5000|-7.00|||0/"
                              "|||20240229|000001000|1"));
    }
}

// An imported table has a fixed range of field numbers, 4096 to 8191, which allows 4096 columns.
// What lies beyond is left out, and a message says how much, in each of the three readers.
void FileToKivaraTest::columnsBeyondTheUserRange()
{
    ManagerFixture f;
    QByteArray line;
    // MaxColonne + 3 numbers and the word "last" make four fields too many, which is the count the
    // message must give.
    for (int i = 0; i < FileToKivara::MaxColonne + 3; ++i)
        line += QByteArray::number(i) + ';';
    line += "last\n";
    const QString path = f.doc(QStringLiteral("wide.csv"));
    QVERIFY(writeFile(path, line + line));
    Opened o(f, openThroughManager(f, path));
    QVERIFY(o.table());
    QCOMPARE(o.table()->GetVisteList().GetVista(0).length(), FileToKivara::MaxColonne);
    QString value;
    // 8191 is the last field number: 4096 + 4096 - 1. The fields count from 0, so it holds
    // MaxColonne - 1.
    o.table()->CampoDatiGet(0, 8191, value);
    QCOMPARE(value, QString::number(FileToKivara::MaxColonne - 1));
    QVERIFY(f.messageTexts().join(QLatin1Char('\n')).contains(QStringLiteral(": 4 further")));

    QByteArray names = "{\"column-names\":[";
    QByteArray values = "[";
    // Two columns too many. The values count from 1 here, so the last column kept holds MaxColonne
    // itself.
    for (int i = 0; i < FileToKivara::MaxColonne + 2; ++i) {
        names += (i ? "," : "") + QByteArray("\"c") + QByteArray::number(i) + '"';
        values += (i ? "," : "") + QByteArray::number(i + 1);
    }
    const QString jcsv = f.doc(QStringLiteral("wide.jcsv"));
    QVERIFY(writeFile(jcsv, names + "]}\n" + values + "]\n"));
    Opened j(f, openThroughManager(f, jcsv));
    QVERIFY(j.table());
    QCOMPARE(j.table()->GetVisteList().GetVista(0).length(), FileToKivara::MaxColonne);
    // The row is as long as the list of names, surplus included, so it is not dropped as a line of
    // the wrong length.
    QCOMPARE(j.table()->GetNrRighe(), 1);
    j.table()->CampoDatiGet(0, 8191, value);
    QCOMPARE(value, QString::number(FileToKivara::MaxColonne));
    QVERIFY(f.messageTexts().join(QLatin1Char('\n')).contains(QStringLiteral(": 2 further")));

    // JSON leaves without a free field number are left out and named once,
    // the first twenty of them.
    const int shown = f.messageTexts().size();
    QByteArray object = "{";
    // Starting the keys at 10000 gives all of them five digits, so key order equals number order
    // and it is known which ones are left out: the 25 highest.
    for (int i = 0; i < FileToKivara::MaxColonne + 25; ++i)
        object += (i ? "," : "") + QByteArray("\"k") + QByteArray::number(10000 + i) + "\":1";
    object += "}";
    const QString json = f.doc(QStringLiteral("wide.json"));
    // Both rows have the same keys, so each surplus path turns up twice but has to be counted
    // once: 25, not 50.
    QVERIFY(writeFile(json, "[" + object + "," + object + "]"));
    Opened w(f, openThroughManager(f, json));
    QVERIFY(w.table());
    QCOMPARE(w.table()->GetVisteList().GetVista(0).length(), FileToKivara::MaxColonne);
    QCOMPARE(w.table()->GetNrRighe(), 2);
    QCOMPARE(f.messageTexts().size(), shown + 1);
    QStringList named;
    // With 4096 columns these are k14096 to k14115, the first twenty beyond the range. The message
    // then ends with an ellipsis, because five more are not listed.
    for (int i = 0; i < 20; ++i)
        named << QStringLiteral("k%1").arg(10000 + FileToKivara::MaxColonne + i);
    const QString message = f.messageTexts().constLast();
    QVERIFY2(message.contains(QStringLiteral(": 25 further")), qPrintable(message));
    QVERIFY2(message.endsWith(QStringLiteral(": ") + named.join(QStringLiteral(", "))
                 + QStringLiteral(", \u2026")),
        qPrintable(message));

    // Far wider: once no field number is left, none is searched for, and
    // the paths left out are counted rather than kept.
    constexpr int Wide = 300000;
    // Built to hold exactly Wide elements: Wide - 1 with a comma, and the last without, since JSON
    // allows none at the end.
    const QByteArray numbers = QByteArray("1,").repeated(Wide - 1) + "1";
    const QByteArray many = QByteArray("\"c\",").repeated(Wide - 1) + "\"c\"";
    // Names that only left-out paths would make do not count against the
    // budget: a long key over many values opens with the columns it fills.
    const QString series = f.doc(QStringLiteral("series.json"));
    // One station and 100000 readings make 100001 paths. Less the 4096 columns, 95905 remain for
    // the message.
    QVERIFY(writeFile(series,
        "[{\"station\":\"A\",\"readings\":{\"hourly_temperature_measurements_in_celsius\":["
            + QByteArray("1,").repeated(99999) + "1]}}]"));
    Opened s(f, openThroughManager(f, series));
    QVERIFY(s.table());
    QCOMPARE(s.table()->GetVisteList().GetVista(0).length(), FileToKivara::MaxColonne);
    QVERIFY(f.messageTexts().join(QLatin1Char('\n')).contains(QStringLiteral(": 95905 further")));
    // Once the columns are full, a path not met before whose name is a
    // column's still stores into it.
    QByteArray keys;
    // Together with the nested a and b these keys make one path more than there are columns, so
    // the range is full before the second row is read.
    for (int i = 0; i < FileToKivara::MaxColonne; ++i)
        keys += ",\"k" + QByteArray::number(10000 + i) + "\":1";
    const QString same = f.doc(QStringLiteral("same.json"));
    // In the first row a.b is a path through two objects, in the second a single key containing a
    // dot. Both lead to the same name and so to the same column.
    QVERIFY(writeFile(same, "[{\"a\":{\"b\":1}" + keys + "},{\"a.b\":2}]"));
    Opened n(f, openThroughManager(f, same));
    QVERIFY(n.table());
    QCOMPARE(n.table()->GetNrRighe(), 2);
    // The key "a" sorts before the k names, so its column has the first field number.
    n.table()->CampoDatiGet(1, FileToKivara::PrimoNcdUtente, value);
    QCOMPARE(value, QStringLiteral("2"));
    const QString wideJson = f.doc(QStringLiteral("wider.json"));
    QVERIFY(writeFile(wideJson, "[{\"k\":[" + numbers + "]}]"));
    const QString wideJcsv = f.doc(QStringLiteral("wider.jcsv"));
    // Names without a data line are enough here: the surplus has to be counted from the names
    // alone.
    QVERIFY(writeFile(wideJcsv, "{\"column-names\":[" + many + "]}\n"));
    QElapsedTimer timer;
    // Started once the files are written, so the limit of 30 seconds covers both openings and
    // nothing else that is slow.
    timer.start();
    Opened wj(f, openThroughManager(f, wideJson));
    QVERIFY(wj.table());
    QCOMPARE(wj.table()->GetVisteList().GetVista(0).length(), FileToKivara::MaxColonne);
    // 300000 less 4096 leaves 295904 in the message.
    QVERIFY2(f.messageTexts().constLast().contains(
                 QStringLiteral(": %1 further").arg(Wide - FileToKivara::MaxColonne)),
        qPrintable(f.messageTexts().constLast()));
    Opened wc(f, openThroughManager(f, wideJcsv));
    QVERIFY(wc.table());
    QCOMPARE(wc.table()->GetVisteList().GetVista(0).length(), FileToKivara::MaxColonne);
    QVERIFY2(f.messageTexts().constLast().contains(
                 QStringLiteral(": %1 further").arg(Wide - FileToKivara::MaxColonne)),
        qPrintable(f.messageTexts().constLast()));
    QVERIFY2(timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));
}

void FileToKivaraTest::badInputLeavesNoDocument_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // Says whether a document is expected. Odd input is not always refused: where the reader can
    // still make a table of it, the file opens.
    QTest::addColumn<bool>("opens");
    QTest::newRow("invalid json") << "bad.json" << QByteArray("[{\"a\":1,}") << false;
    // A figure longer than any a book keeps, or one no double reaches.
    QTest::newRow("json digit run") << "run.json"
                                    << "[{\"a\":0." + QByteArray(2000, '1') + "}]" << false;
    QTest::newRow("json huge exponent")
        << "exp.json" << QByteArray("[{\"a\":1e999999999}]") << false;
    // A row whose number is kept by neither a figure nor a double: no row
    // may vanish, so the file is not read.
    QTest::newRow("jcsv digit run")
        << "run.jcsv"
        << "{\"column-names\":[\"A\"]}\n[1]\n[0." + QByteArray(2000, '1') + "]\n[3]\n"
        << false;
    QTest::newRow("jcsv huge exponent")
        << "exp.jcsv" << QByteArray("{\"column-names\":[\"A\"]}\n[1]\n[1e999999999]\n") << false;
    QTest::newRow("jcsv digit run in a description")
        << "desc.jcsv"
        << "{\"column-names\":[\"A\"]}\n{\"row-attributes\":{\"styleNumber\":"
            + QByteArray(2000, '1') + "}}\n[1]\n"
        << false;
    // The figures lie far beyond any usable scale, length or style, some beyond the range of an
    // int. They must not stop the file from opening.
    QTest::newRow("jcsv huge column figures")
        << "scale.jcsv"
        << QByteArray("{\"column-names\":[\"A\",\"B\"]}\n"
                      "{\"columns\":[{\"name\":\"A\",\"datatype\":{\"base\":\"number\","
                      "\"scale\":1e300,\"maxLength\":-1e300,\"minLength\":1e300}},"
                      "{\"name\":\"B\",\"datatype\":{\"base\":\"number\",\"scale\":2000000000}}]}\n"
                      "{\"row-attributes\":{\"styleNumber\":1e300}}\n[1.5,2.5]\n")
        << true;
    QTest::newRow("deep json") << "deep.json" << QByteArray(1000, '[') + QByteArray(1000, ']')
                               << true;
    // Two values of deep paths: two columns, not read as text.
    QTest::newRow("deep json values as text")
        << "deep.txt" << QByteArray(1000, '[') + "1,2" + QByteArray(1000, ']') << true;
    QTest::newRow("empty csv") << "empty.csv" << QByteArray() << false;
    // One million separators bound a million and one empty fields in a single line, so this also
    // runs into the column limit.
    QTest::newRow("only separators") << "seps.csv" << QByteArray(1000000, ';') << true;
    QTest::newRow("mixed line ends") << "ends.csv" << QByteArray("a;b\r\n1;2\r3;4\n5;6") << true;
    // Bytes that are not valid UTF-8 are no reason for a refusal.
    QTest::newRow("not utf-8") << "latin.csv" << QByteArray("Name\nZ\xfcrich\n\xff\xfe\x80\n")
                               << true;
    // Long enough that work growing faster than the line would show.
    QTest::newRow("one long line") << "long.csv" << QByteArray(8 * 1024 * 1024, 'a') << true;
    // The content would make a good delimited file, but the suffix selects no reader and the
    // content is not enough.
    QTest::newRow("unknown suffix") << "data.xyz" << QByteArray("a;b\n1;2\n") << false;
    // No line of this parses, yet a JCsv file opens all the same: lines that are no JSON are
    // passed over, and here that is all of them.
    QTest::newRow("jcsv garbage") << "junk.jcsv" << QByteArray("{\"table\":\n[1,\n{]}\n\x01\x02")
                                  << true;
}

void FileToKivaraTest::badInputLeavesNoDocument()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, opens);
    ManagerFixture f;
    const QString path = f.doc(name);
    QVERIFY(writeFile(path, bytes));
    KivCartella* document = openThroughManager(f, path);
    QCOMPARE(document != nullptr, opens);
    // The count is checked along with the pointer, so a reader that gives up half-way may not
    // leave a partly filled document with the manager.
    QCOMPARE(f.mgr->GetKivCartellaCount(), opens ? 1 : 0);
    // A refused JCsv file says which line it could not take.
    if (!opens && name.endsWith(QLatin1String(".jcsv"))) {
        const QStringList messages = f.messageTexts();
        // Needed before constLast, which must not be called on an empty list.
        QVERIFY(!messages.isEmpty());
        QVERIFY2(messages.constLast().startsWith(QStringLiteral("Line "))
                && messages.constLast().contains(QStringLiteral("cannot be read")),
            qPrintable(messages.constLast()));
    }
    // Released by hand so that the count at the end of the slot can be zero for rows that open as
    // well as for those that do not.
    if (document)
        f.mgr->RilasciaKivCartella(document, false);

    // The same object is used for three files that do not exist, each of which has to give null
    // and leave no document.
    FileToKivara reader;
    QVERIFY(!reader.FromCsv(f.doc(QStringLiteral("missing.csv"))));
    QVERIFY(!reader.FromJCsv(f.doc(QStringLiteral("missing.jcsv"))));
    QVERIFY(!reader.FromJSON(f.doc(QStringLiteral("missing.json"))));
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
}

void FileToKivaraTest::fileAboveTheCapIsRefusedBeforeAnyReader()
{
    ManagerFixture f;
    const QString path = f.doc(QStringLiteral("huge.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One byte above the limit. Resizing sets the length without writing 64 MiB of content from
    // here.
    QVERIFY(file.resize(TipoFileImporta::MaxFileBytes + 1));
    file.close();
    // The size is stored so that exactly one new message can be required: a second would mean that
    // a reader had looked at the file as well.
    const int before = f.messages.GetListaMessaggi().size();
    QVERIFY(!f.mgr->LeggiDaFile(path, QString(), false));
    QCOMPARE(f.mgr->GetKivCartellaCount(), 0);
    QCOMPARE(f.messages.GetListaMessaggi().size(), before + 1);
    QVERIFY(f.messages.GetListaMessaggi().last().testo.contains(QStringLiteral("64 MiB")));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included after it.
KIVARA_REGISTER_TEST(FileToKivaraTest)
#include "tst_filetokivara.moc"
