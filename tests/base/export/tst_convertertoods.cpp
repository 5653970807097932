/*
 * Exports a Book through ConverterToOds and reads the result back, from the zip package down to
 * single cells. unpacked() takes content.xml out of the package, and parse() turns it into a
 * Content of sheets, rows, cells and styles, which the tests address by row and column as in a
 * spreadsheet. A sheet begins with eleven header rows and five information columns, so the first
 * value of the first data row is at(12, 6). Tables written by hand go through the writer's own
 * TableStream() before WriteAll or Add_FileEnd closes the document. Further tests cover the row
 * limit, a cancelled export and devices that refuse bytes.
 */
#include "base/export/convertertoods.h"
#include "base/export/odspackage.h"
#include "base/services/msgmgr.h"
#include "base/services/waittool.h"
#include "devtools/testregistry.h"
#include "tests/base/export/exportdocument.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/xmlcheck.h"

#include <QTest>
#include <QTextStream>
#include <QXmlStreamReader>

using namespace exporttest;

namespace {

// Attributes are looked up by these namespace URIs and not by prefix, so the tests hold whichever
// prefix the document binds to them.
const QString officeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString tableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString styleNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");

// The value comes from whichever of the four value attributes the cell has and stays empty for a
// cell without one, whose content is then in text.
struct Cell
{
    QString type;
    QString value;
    QString style;
    QString text;
    int repeated = 1;
};

struct Sheet
{
    QString name;
    // The attribute as written: empty means that it is absent, not that it says false.
    QString isProtected;
    QString style;
    QStringList columnStyles;
    QList<QList<Cell>> rows;

    // The cell at a row and column counted from 1, repeated cells unfolded.
    Cell at(int row, int column) const
    {
        // A place outside the sheet gives a marked cell with a repeat of 0, so that a wrong
        // position shows up in a comparison and does not break off the run. Rows are counted as
        // they stand in the document.
        if (row < 1 || row > rows.size())
            return Cell { QStringLiteral("<none>"), {}, {}, {}, 0 };
        int c = 0;
        // With repeats of 1, 3 and 1 the running count is 1, 4, 5, so column 3 stops at 4 and gets
        // the second cell.
        for (const Cell& cell : rows.at(row - 1)) {
            c += cell.repeated;
            if (c >= column)
                return cell;
        }
        return Cell { QStringLiteral("<none>"), {}, {}, {}, 0 };
    }
};

struct Style
{
    QString name;
    QString family;
    QString dataStyle;
    QString alignment;
    // Tells a style without paragraph properties from one that has them but names no alignment;
    // the alignment is empty in both.
    bool paragraph = false;
};

// The content document as a reader of the format sees it: sheets, rows,
// cells with value types, values, style references and repeats, and the
// automatic styles.
struct Content
{
    QString error;
    // Counted because several tables have to share one body, one spreadsheet element and one list
    // of styles.
    int bodies = 0;
    int spreadsheets = 0;
    int styleLists = 0;
    // The names of entries in the style list that lie outside the style namespace, such as the
    // data styles, in document order.
    QStringList fixedStyles;
    QList<Style> styles;
    QList<Sheet> sheets;
};

// The content document of an exported package; other bytes as they are.
QByteArray unpacked(const QByteArray& bytes)
{
    // A zip file begins with PK. Letting other bytes through means that parse() takes a package as
    // well as a content document already unpacked.
    if (!bytes.startsWith("PK"))
        return bytes;
    for (const auto& entry : OdsPackage::Read(bytes))
        if (entry.first == QLatin1String("content.xml"))
            return entry.second;
    return QByteArray();
}

// One pass over the start tags. A cell belongs to the last row of the last sheet, and paragraph
// properties to the last style, so the order of the document is all that links them.
Content parse(const QByteArray& package)
{
    Content content;
    const QByteArray bytes = unpacked(package);
    QXmlStreamReader xml(bytes);
    bool inStyles = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("automatic-styles"))
            inStyles = false;
        if (!xml.isStartElement())
            continue;
        const QStringRef name = xml.name();
        const QXmlStreamAttributes a = xml.attributes();
        if (name == QLatin1String("body"))
            ++content.bodies;
        else if (name == QLatin1String("spreadsheet"))
            ++content.spreadsheets;
        else if (name == QLatin1String("automatic-styles")) {
            ++content.styleLists;
            inStyles = true;
        } else if (inStyles && name == QLatin1String("style")) {
            // Alignment and paragraph stay unset here; they are filled if a paragraph-properties
            // element follows.
            content.styles << Style { a.value(styleNs, QStringLiteral("name")).toString(),
                a.value(styleNs, QStringLiteral("family")).toString(),
                a.value(styleNs, QStringLiteral("data-style-name")).toString(), QString() };
        } else if (inStyles && name == QLatin1String("paragraph-properties")) {
            content.styles.last().paragraph = true;
            content.styles.last().alignment
                = a.value(QStringLiteral(
                              "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"),
                       QStringLiteral("text-align"))
                      .toString();
        } else if (inStyles && xml.namespaceUri() != styleNs
            && a.hasAttribute(styleNs, QStringLiteral("name"))) {
            // The namespace test in the condition keeps elements of the style namespace out, while
            // the one on style:name skips the inner parts of a data style that have no name.
            content.fixedStyles << a.value(styleNs, QStringLiteral("name")).toString();
        } else if (name == QLatin1String("table") && xml.namespaceUri() == tableNs) {
            content.sheets << Sheet { a.value(tableNs, QStringLiteral("name")).toString(),
                a.value(tableNs, QStringLiteral("protected")).toString(),
                a.value(tableNs, QStringLiteral("style-name")).toString(), {}, {} };
        } else if (name == QLatin1String("table-column")) {
            content.sheets.last().columnStyles
                << a.value(tableNs, QStringLiteral("style-name")).toString();
        } else if (name == QLatin1String("table-row")) {
            content.sheets.last().rows << QList<Cell>();
        } else if (name == QLatin1String("table-cell")) {
            Cell cell;
            cell.type = a.value(officeNs, QStringLiteral("value-type")).toString();
            for (const char* attribute : { "value", "date-value", "time-value", "boolean-value" }) {
                if (a.hasAttribute(officeNs, QLatin1String(attribute)))
                    cell.value = a.value(officeNs, QLatin1String(attribute)).toString();
            }
            cell.style = a.value(tableNs, QStringLiteral("style-name")).toString();
            // Without the attribute the cell stands for one column, the default of Cell.
            if (a.hasAttribute(tableNs, QStringLiteral("number-columns-repeated")))
                cell.repeated = a.value(tableNs, QStringLiteral("number-columns-repeated")).toInt();
            // Reads up to the end of the cell, so the outer loop goes on behind it. Several
            // paragraphs are joined without a break between them, and other children are skipped
            // with all they contain.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("p"))
                    cell.text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
                else
                    xml.skipCurrentElement();
            }
            content.sheets.last().rows.last() << cell;
        }
    }
    if (xml.hasError())
        content.error
            = xml.errorString() + QStringLiteral(" at line ") + QString::number(xml.lineNumber());
    return content;
}

// A device that takes at most `room` bytes in all, then refuses.
class FullDevice : public QIODevice
{
public:
    // The device opens itself, so a test can pass it on at once.
    explicit FullDevice(qint64 room)
        : room(room)
    {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 len) override
    {
        // With room for 100 bytes a first write of 300 takes 100 and says so, and the next one
        // gets -1. A room of 0 refuses from the first write.
        const qint64 taken = qMin(len, room);
        room -= taken;
        return taken > 0 ? taken : -1;
    }

private:
    qint64 room;
};

// The number of a column is also the key under which a row stores its value, so the tests use
// these constants both in column() and in CampoDatiSet().
constexpr int ColTime = 1016;
constexpr int ColBool = 1017;
constexpr int ColNumber = 1018;

// The transactions with a time, a true/false and a number column.
void addTypedColumns(Book& book)
{
    // The view is fetched, extended and set back. Behind the five information columns stand Date
    // 6, Description 7, Amount 8 and Note 9, so the new columns are 10, 11 and 12; the hidden
    // column takes no place.
    ColonnaList view = book.transactions->GetVisteList().GetVista(1);
    view.append(column(ColTime, QStringLiteral("Time"), TVC_ORA));
    view.append(column(ColBool, QStringLiteral("Done"), TVC_BOOL));
    TipoColonna number = column(ColNumber, QStringLiteral("Count"), TVC_NUMERO);
    // This alignment leads to a style without paragraph properties, which stylesOfTheColumns
    // checks on Transactions_Count.
    number.SetAllineamento(3);
    view.append(number);
    book.transactions->GetVisteList().SetVista(view);
}

} // namespace

class ConverterToOdsTest : public QObject
{
    Q_OBJECT

private slots:
    void noTableNoDocument();
    void twoTablesOneBody();
    void cellsInTheirValueForms();
    void headerRows();
    void stylesOfTheColumns();
    void rowsBeyondTheLimit();
    void cancelledExportWritesNothing();
    void roundTripOfEveryValueType();
    void aRefusedWriteFailsTheExport_data();
    void aRefusedWriteFailsTheExport();
};

// A null table counts as done and adds nothing. WriteAll then succeeds too but leaves the device
// empty, with not even a package around no content.
void ConverterToOdsTest::noTableNoDocument()
{
    Book book;
    ConvertTo_Parametri param(ConvertTo_Parametri::Ods, &book.cartella, nullptr);
    ConverterToOds writer(param);
    QVERIFY(writer.Add_Tabella(writer.TableStream(), nullptr, 0));
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    QVERIFY(writer.WriteAll(&device, &book.cartella));
    QCOMPARE(device.data(), QByteArray());
}

// Checks the package from the outside in: the order and storage of its entries, the manifest, and
// then the content with both tables in a single spreadsheet.
void ConverterToOdsTest::twoTablesOneBody()
{
    Book book;
    const QByteArray package = book.exportAll(ConvertTo_Parametri::Ods);
    // A package a spreadsheet program opens: "mimetype" first, stored, its
    // type readable at byte 38; then the manifest and the content.
    QVERIFY(package.startsWith("PK"));
    // The fixed part of a zip entry's header is 30 bytes long, and the name mimetype takes the
    // next 8. The data begins at 38 only when no extra field stands between; 46 is the length of
    // the type.
    QCOMPARE(package.mid(30, 8), QByteArray("mimetype"));
    QCOMPARE(package.mid(38, 46), QByteArray(OdsPackage::MimeType()));
    QStringList compressed;
    const QList<QPair<QString, QByteArray>> entries = OdsPackage::Read(package, &compressed);
    QStringList names;
    for (const auto& entry : entries)
        names << entry.first;
    // The extra parentheses keep the commas inside the braces from splitting the arguments of the
    // macro.
    QCOMPARE(names, (QStringList { "mimetype", "META-INF/manifest.xml", "content.xml" }));
    QCOMPARE(entries.at(0).second, QByteArray(OdsPackage::MimeType()));
    QVERIFY(!compressed.contains(QStringLiteral("mimetype")));
    const QByteArray manifest = entries.at(1).second;
    QVERIFY2(xmlcheck::errors(manifest).isEmpty(), manifest.constData());
    QVERIFY(manifest.contains("manifest:full-path=\"/\""));
    QVERIFY(manifest.contains(
        "manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\""));
    const QByteArray bytes = entries.at(2).second;
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    const QString errors = xmlcheck::errors(bytes);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    // parse() gets the content itself here, which unpacked() passes on as it is.
    const Content content = parse(bytes);
    QVERIFY2(content.error.isEmpty(), qPrintable(content.error));
    QCOMPARE(content.bodies, 1);
    QCOMPARE(content.spreadsheets, 1);
    QCOMPARE(content.styleLists, 1);
    QCOMPARE(content.sheets.size(), 2);
    QCOMPARE(content.sheets.at(0).name, QStringLiteral("Accounts"));
    QCOMPARE(content.sheets.at(1).name, QStringLiteral("Transactions"));
    QCOMPARE(content.sheets.at(1).style, QStringLiteral("stileTabella1"));
    QCOMPARE(content.sheets.at(1).isProtected, QStringLiteral("true"));
    // Unprotected when asked; the Index fields are empty again.
    const Content open = parse(book.exportAll(
        ConvertTo_Parametri::Ods, [](ConvertTo_Parametri& p) { p.proteggiTabelle = false; }));
    // An unprotected sheet lacks the attribute altogether.
    QCOMPARE(open.sheets.at(1).isProtected, QString());
    QVERIFY(book.transactions->GetRigheMap(KDTabDati::ListaBase)
                ->at(0)
                ->CampoDatiGetString(1)
                .isEmpty());
}

// Follows single values from their stored text to the cell: the type, the value attribute and the
// style, for filled and for empty fields.
void ConverterToOdsTest::cellsInTheirValueForms()
{
    Book book;
    addTypedColumns(book);
    TipoRiga row;
    book.transactions->RigaGet(0, row);
    // The digits are 14 hours, 05 minutes, 09 seconds and 120 thousandths, expected below as
    // PT14H05M09,120S.
    row.CampoDatiSet(ColTime, QStringLiteral("140509120"));
    row.CampoDatiSet(ColBool, QStringLiteral("1"));
    row.CampoDatiSet(ColNumber, QStringLiteral("42"));
    book.transactions->RigaSet(0, row);
    const Content content = parse(book.exportTable(book.transactions, ConvertTo_Parametri::Ods,
        [](ConvertTo_Parametri& p) { p.includiFieldList = true; }));
    QVERIFY2(content.error.isEmpty(), qPrintable(content.error));
    const Sheet& sheet = content.sheets.first();
    // Five information columns, then one per visible column.
    QCOMPARE(sheet.columnStyles.size(), 5 + 7);
    // The name is built from table and column. With TS_ in front it is the style of the column,
    // without it that of the cells.
    QCOMPARE(sheet.columnStyles.at(5), QStringLiteral("TS_Transactions_Date"));
    const Cell date = sheet.at(12, 6);
    QCOMPARE(date.type, QStringLiteral("date"));
    QCOMPARE(date.value, QStringLiteral("2024-01-31"));
    QCOMPARE(date.text, QStringLiteral("2024-01-31"));
    QCOMPARE(date.style, QStringLiteral("Transactions_Date"));
    QCOMPARE(sheet.at(12, 7).text, trickyText());
    QCOMPARE(sheet.at(12, 8).type, QStringLiteral("float"));
    // The digits are those stored; as a plain number the value would have lost its final zero.
    QCOMPARE(sheet.at(12, 8).value, QStringLiteral("-1234.50"));
    QCOMPARE(sheet.at(12, 10).value, QStringLiteral("PT14H05M09,120S"));
    QCOMPARE(sheet.at(12, 11).value, QStringLiteral("true"));
    // Row information: number, error, unique number, origin; zeros void.
    QCOMPARE(sheet.at(12, 1).type, QStringLiteral("void"));
    QCOMPARE(sheet.at(12, 2).value, QStringLiteral("1"));
    QCOMPARE(sheet.at(12, 3).type, QStringLiteral("void"));
    // An empty true/false is false; an empty amount has only its style.
    const Cell noBool = sheet.at(13, 11);
    QCOMPARE(noBool.type, QStringLiteral("boolean"));
    QCOMPARE(noBool.value, QStringLiteral("false"));
    // The new row is the third, so it stands at 11 + 3 = 14. This export runs without
    // includiFieldList, and the header still has its eleven rows.
    Book::addRow(book.transactions, { { ColDescription, QStringLiteral("no amount") } });
    const Content more = parse(book.exportTable(book.transactions, ConvertTo_Parametri::Ods));
    const Cell empty = more.sheets.first().at(14, 8);
    QCOMPARE(empty.type, QString());
    QCOMPARE(empty.style, QStringLiteral("Transactions_Amount"));
    QCOMPARE(empty.text, QString());
}

// The counts include what the export adds: 9 columns are five for information and four visible
// ones, 13 rows are eleven of header and two transactions.
void ConverterToOdsTest::headerRows()
{
    Book book;
    const Content content = parse(book.exportTable(book.transactions, ConvertTo_Parametri::Ods));
    const Sheet& sheet = content.sheets.first();
    QCOMPARE(sheet.at(1, 1).text, QStringLiteral("TableInfo"));
    QCOMPARE(sheet.at(1, 6).text, QStringLiteral("Date"));
    // The hidden column is left out: four columns and five more.
    QCOMPARE(sheet.at(3, 1).value, QStringLiteral("9"));
    QCOMPARE(sheet.at(4, 1).value, QStringLiteral("13"));
    QCOMPARE(sheet.at(6, 1).text, QStringLiteral("Transactions"));
    QCOMPARE(sheet.at(6, 5).text, QStringLiteral("Base Row"));
    QCOMPARE(sheet.at(11, 6).text, QStringLiteral("date"));
    QCOMPARE(sheet.at(11, 7).text, QStringLiteral("string"));
    QCOMPARE(sheet.at(11, 8).text, QStringLiteral("float"));
    // The header dates refer to a style the document defines.
    QCOMPARE(sheet.at(8, 6).style, QStringLiteral("sHeaderDate"));
    QVERIFY(content.fixedStyles.contains(QStringLiteral("sHeaderDate")));
}

// Checks which styles the document defines and in which order: the fixed data styles, three
// general ones, then a pair for each column, table after table.
void ConverterToOdsTest::stylesOfTheColumns()
{
    Book book;
    addTypedColumns(book);
    // The third table has one text column, whose style needs no data style; amount and number
    // columns each refer to theirs.
    auto* third = book.addTable(104, QStringLiteral("Third"));
    ColonnaList view;
    view.SetNrVista(1);
    view.append(column(ColDescription, QStringLiteral("Text"), TVC_TESTO));
    third->GetVisteList().SetVista(view);
    const Content content = parse(book.exportAll(ConvertTo_Parametri::Ods));
    QVERIFY2(content.error.isEmpty(), qPrintable(content.error));
    QCOMPARE(content.fixedStyles,
        QStringList({ "data-style-importo", "data-style-numero", "data-style-boolean",
            "data-style-data", "sHeaderDate", "data-style-ora" }));
    QStringList names;
    for (const Style& style : content.styles)
        names << style.name;
    // These three come before the first pair of a column, which is why the pairs of the accounts
    // start at index 3.
    QCOMPARE(names.mid(0, 3), QStringList({ "Default1", "stileColonna1", "stileTabella1" }));
    // The three tables in display order, cell style then column style.
    QCOMPARE(names.mid(3, 4),
        QStringList({ "Accounts_Account", "TS_Accounts_Account", "Accounts_Balance",
            "TS_Accounts_Balance" }));
    QVERIFY(names.indexOf(QStringLiteral("Transactions_Date"))
        < names.indexOf(QStringLiteral("Third_Text")));
    const auto style = [&content](const QString& name) {
        for (const Style& s : content.styles) {
            if (s.name == name)
                return s;
        }
        return Style();
    };
    QCOMPARE(style(QStringLiteral("Third_Text")).dataStyle, QString());
    QCOMPARE(style(QStringLiteral("Transactions_Amount")).dataStyle,
        QStringLiteral("data-style-importo"));
    QCOMPARE(style(QStringLiteral("Transactions_Amount")).alignment, QStringLiteral("right"));
    QVERIFY(!style(QStringLiteral("Transactions_Count")).paragraph);
    QCOMPARE(
        style(QStringLiteral("Transactions_Count")).dataStyle, QStringLiteral("data-style-numero"));
}

// A sheet takes 65536 data rows. Of 70000 rows the remaining 4464 are left out, and one warning
// names the table and that number.
void ConverterToOdsTest::rowsBeyondTheLimit()
{
    Book book;
    MsgMgr messages;
    messages.SetTestMode(true);
    ScopedManagers managers;
    managers.set(&messages);
    Book::fillNumberedRows(book.accounts, ColDescription, 70000);
    const Content content = parse(book.exportTable(book.accounts, ConvertTo_Parametri::Ods));
    QVERIFY2(content.error.isEmpty(), qPrintable(content.error));
    const Sheet& sheet = content.sheets.first();
    QCOMPARE(sheet.rows.size(), 11 + 65536);
    // The header states the size of the table and not of the sheet: 70000 + 11, although fewer
    // rows follow.
    QCOMPARE(sheet.at(4, 1).value, QStringLiteral("70011"));
    // This at() is that of the list and counts from 0, so 5 is the first cell behind the
    // information columns. The rows are numbered from 0, which makes 65535 the last one written.
    QCOMPARE(sheet.rows.last().at(5).text, QStringLiteral("65535"));
    QCOMPARE(messages.GetListaMessaggi().size(), 1);
    const QString warning = messages.GetListaMessaggi().first().testo;
    QVERIFY2(warning.contains(QLatin1String("Accounts")) && warning.contains(QLatin1String("4464")),
        qPrintable(warning));
}

// An export that finds the wait tool cancelled has to fail as a whole and leave field 1 of the
// rows as empty as after a complete export.
void ConverterToOdsTest::cancelledExportWritesNothing()
{
    Book book;
    WaitTool tool;
    ScopedManagers managers;
    managers.set(&tool);
    // The run is started and cancelled before the export begins, so the export meets the
    // cancellation without any timing in the test.
    tool.Start(QStringLiteral("outer"), 1);
    tool.Cancel();
    QCOMPARE(book.exportTable(book.transactions, ConvertTo_Parametri::Ods),
        QByteArrayLiteral("<failed>"));
    QVERIFY(book.transactions->GetRigheMap(KDTabDati::ListaBase)
                ->at(0)
                ->CampoDatiGetString(1)
                .isEmpty());
}

// Writes a third row with a value in each typed column and reads all three back, with texts and a
// table name that XML cannot carry as they are.
void ConverterToOdsTest::roundTripOfEveryValueType()
{
    Book book;
    addTypedColumns(book);
    const QString hostile = QStringLiteral("a\x01&<b> \"q\" 'x'\r\nline ") + QChar(0xD800)
        + QString::fromUtf8("\xce\xa9\xd0\x96\xe6\x97\xa5");
    book.transactions->SetName(QStringLiteral("Trans<&>\x02"));
    Book::addRow(book.transactions,
        { { ColDate, QStringLiteral("20241231") }, { ColDescription, hostile },
            { ColAmount, QStringLiteral("-0.05") }, { ColTime, QStringLiteral("000000000") },
            { ColBool, QStringLiteral("1") }, { ColNumber, QStringLiteral("-7") } });
    // Unpacked here because the XML check needs the content document and not the package.
    const QByteArray bytes = unpacked(book.exportTable(book.transactions, ConvertTo_Parametri::Ods));
    const QString errors = xmlcheck::errors(bytes);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    const Content content = parse(bytes);
    const Sheet& sheet = content.sheets.first();
    // The control character is dropped and the half surrogate pair becomes U+FFFD. The CR LF has
    // to survive, although an XML reader turns a raw one into a single LF, so the CR must have
    // been written as a character reference.
    const QStringList expectedTexts = { trickyText(), QStringLiteral("Rent"),
        QStringLiteral("a&<b> \"q\" 'x'\r\nline ") + QChar(0xFFFD)
            + QString::fromUtf8("\xce\xa9\xd0\x96\xe6\x97\xa5") };
    const QStringList dates = { "2024-01-31", "2024-02-01", "2024-12-31" };
    const QStringList amounts = { "-1234.50", "99", "-0.05" };
    // Sheet rows 12 to 14 are the three transactions. The amounts keep their stored form, so 99
    // gets no decimals.
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(sheet.at(12 + r, 6).value, dates.at(r));
        QCOMPARE(sheet.at(12 + r, 7).text, expectedTexts.at(r));
        QCOMPARE(sheet.at(12 + r, 7).type, QStringLiteral("string"));
        QCOMPARE(sheet.at(12 + r, 8).value, amounts.at(r));
    }
    // Midnight is stored as nine zeros and is a value like any other time, not an empty cell.
    QCOMPARE(sheet.at(14, 10).value, QStringLiteral("PT00H00M00,000S"));
    QCOMPARE(sheet.at(14, 11).value, QStringLiteral("true"));
    QCOMPARE(sheet.at(14, 12).value, QStringLiteral("-7"));
    QVERIFY2(!sheet.name.contains(QChar(0x02)), qPrintable(sheet.name));
}

// The second row covers a write that begins well: 100 bytes are taken before the device refuses,
// and this has to count as a failure too.
void ConverterToOdsTest::aRefusedWriteFailsTheExport_data()
{
    QTest::addColumn<qint64>("room");
    QTest::newRow("nothing taken") << qint64(0);
    QTest::newRow("a part taken") << qint64(100);
}

// Sends the same table three ways: through Add_FileEnd to a full device, through WriteAll to a
// full device, and through Add_FileEnd to a string. Each way has a writer of its own.
void ConverterToOdsTest::aRefusedWriteFailsTheExport()
{
    QFETCH(qint64, room);
    Book book;
    ConvertTo_Parametri param(ConvertTo_Parametri::Ods, &book.cartella, nullptr);
    {
        // The file end itself succeeds; the stream it wrote to tells the failure.
        ConverterToOds writer(param);
        QVERIFY(writer.Add_Tabella(writer.TableStream(), book.accounts, 0));
        // Declared before the stream, which writes out what it still holds when it is destroyed
        // and needs the device for that.
        FullDevice device(room);
        QTextStream out(&device);
        // The result says that the document was built. Whether the bytes arrived is told by the
        // status of the stream, so a caller of Add_FileEnd has to look at both.
        QVERIFY(writer.Add_FileEnd(out));
        QCOMPARE(out.status(), QTextStream::WriteFailed);
    }
    ConverterToOds writer(param);
    QVERIFY(writer.Add_Tabella(writer.TableStream(), book.accounts, 0));
    FullDevice device(room);
    // WriteAll joins the two answers: a device that did not take everything makes it return false.
    QVERIFY(!writer.WriteAll(&device, &book.cartella));
    // Without a device the text arrives whole.
    ConverterToOds text(param);
    QVERIFY(text.Add_Tabella(text.TableStream(), book.accounts, 0));
    QString written;
    QTextStream out(&written);
    QVERIFY(text.Add_FileEnd(out));
    out.flush();
    // The closing tag proves that the text is complete, so the failures above come from the device
    // and not from the writer.
    QVERIFY(written.endsWith(QLatin1String("</office:document-content>\n")));
    QCOMPARE(out.status(), QTextStream::Ok);
}

KIVARA_REGISTER_TEST(ConverterToOdsTest)
#include "tst_convertertoods.moc"
