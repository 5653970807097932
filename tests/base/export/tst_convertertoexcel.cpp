/*
 * Exports the small book as an Excel XML spreadsheet, parses the bytes back into plain structs and
 * compares sheets, cells, styles and named ranges. Some tests go through the export drivers;
 * others build a ConverterToExcel and call it directly, for names, dates and limits. The expected
 * positions rest on one layout: rows 1 to 11 of a sheet are header, data starts at row 12, columns
 * 1 to 5 hold row information and the table's own columns start at 6. Tests that expect a warning
 * install their own message manager before they write.
 */
#include "base/export/convertertoexcel.h"
#include "base/services/msgmgr.h"
#include "devtools/testregistry.h"
#include "tests/base/export/exportdocument.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/xmlcheck.h"

#include <QTest>
#include <QXmlStreamReader>

using namespace exporttest;

namespace {

const QString ssNamespace = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");

// Values stay as text, so a test sees exactly what was written, such as the trailing zero of
// -1234.50. The column counts from 1, and style is empty when the cell names none.
struct Cell
{
    int column;
    QString type;
    QString style;
    QString value;
};

struct Row
{
    int index;
    bool hidden;
    QString style;
    QList<Cell> cells;

    QString at(int column) const
    {
        for (const Cell& c : cells) {
            if (c.column == column)
                return c.value;
        }
        return QStringLiteral("<none>");
    }
    QString typeAt(int column) const
    {
        for (const Cell& c : cells) {
            if (c.column == column)
                return c.type;
        }
        return QString();
    }
};

struct Sheet
{
    QString name;
    bool isProtected = false;
    QStringList columnIndexes;
    QList<Row> rows;

    // Searches by the written row number, not by list position, and returns null for a row that
    // was not written. The pointer leads into rows, so the sheet has to stay alive and unchanged
    // while it is used.
    const Row* row(int index) const
    {
        for (const Row& r : rows) {
            if (r.index == index)
                return &r;
        }
        return nullptr;
    }
};

// The two maps are sorted by key and keep one value per key, while styles and sheets stay in
// document order.
struct Workbook
{
    QString error;
    QStringList styleIds;
    QMap<QString, QString> names;
    QMap<QString, QString> properties;
    QList<Sheet> sheets;
};

// Walks the stream once with three pieces of state: the last sheet and row in book, the open cell,
// and the text since the latest start tag. A cell is filled by its Data element and joins the row
// only at its end tag, so the nesting Worksheet, Row, Cell, Data is required.
Workbook parse(const QByteArray& bytes)
{
    Workbook book;
    QXmlStreamReader xml(bytes);
    QString text;
    Cell cell;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            const QXmlStreamAttributes a = xml.attributes();
            const auto ss = [&a](const char* attribute) {
                return a.value(ssNamespace, QLatin1String(attribute)).toString();
            };
            text.clear();
            if (name == QLatin1String("Style"))
                book.styleIds << ss("ID");
            else if (name == QLatin1String("NamedRange"))
                book.names.insert(ss("Name"), ss("RefersTo"));
            else if (name == QLatin1String("Worksheet")) {
                book.sheets << Sheet();
                book.sheets.last().name = ss("Name");
                book.sheets.last().isProtected = ss("Protected") == QLatin1String("1");
            } else if (name == QLatin1String("Column"))
                book.sheets.last().columnIndexes << ss("Index");
            else if (name == QLatin1String("Row") && !book.sheets.isEmpty()
                && xml.namespaceUri() == ssNamespace)
                book.sheets.last().rows << Row { ss("Index").toInt(),
                    ss("Hidden") == QLatin1String("1"), ss("StyleID"), {} };
            else if (name == QLatin1String("Cell"))
                cell = Cell { ss("Index").toInt(), QString(), ss("StyleID"), QString() };
            else if (name == QLatin1String("Data"))
                cell.type = ss("Type");
        } else if (xml.isCharacters()) {
            // Text can arrive in several pieces, so it is added up and not assigned.
            text += xml.text().toString();
        } else if (xml.isEndElement()) {
            // An element of the office namespace is stored with the text since the latest start
            // tag. A parent is stored too, with what its last child left over, so only the names
            // of innermost elements give a meaningful value.
            const QString name = xml.name().toString();
            if (name == QLatin1String("Data"))
                cell.value = text;
            else if (name == QLatin1String("Cell"))
                book.sheets.last().rows.last().cells << cell;
            else if (xml.namespaceUri() == QLatin1String("urn:schemas-microsoft-com:office:office"))
                book.properties.insert(name, text);
        }
    }
    if (xml.hasError())
        book.error
            = xml.errorString() + QStringLiteral(" at line ") + QString::number(xml.lineNumber());
    return book;
}

} // namespace

class ConverterToExcelTest : public QObject
{
    Q_OBJECT

private slots:
    void wholeBookReadsBack();
    void headerRowsDescribeTheColumns();
    void selectionStartsAtRowTwelve();
    void namesOfCells();
    void nameConversion_data();
    void nameConversion();
    void spreadsheetDates_data();
    void spreadsheetDates();
    void bareWorkbook();
    void namesBeyondTheLimit();
    void sheetNames_data();
    void sheetNames();
    void rowsBeyondTheLimitAreNamed();
    void hostileTextsReadBack();
};

void ConverterToExcelTest::wholeBookReadsBack()
{
    Book book;
    const QByteArray bytes = book.exportAll(ConvertTo_Parametri::Excel);
    // The parse function ignores processing instructions, so the declaration and the line that
    // names Excel are checked in the raw bytes.
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?mso-application "
                             "progid=\"Excel.Sheet\"?>\n"));
    QVERIFY(bytes.endsWith("</Workbook>"));
    const Workbook wb = parse(bytes);
    QVERIFY2(wb.error.isEmpty(), qPrintable(wb.error + QLatin1Char('\n') + bytes));
    // 19 row styles (the plain default has none) and six fixed ones.
    QCOMPARE(wb.styleIds.size(), 25);
    QCOMPARE(wb.styleIds.first(), QStringLiteral("s0b"));
    QCOMPARE(wb.styleIds.mid(19),
        QStringList({ "Default", "sAmount", "sDate", "sNumber", "sHeader", "sHeaderDate" }));
    QCOMPARE(wb.properties.value(QStringLiteral("RowDataBegin")), QStringLiteral("12"));
    QCOMPARE(wb.properties.value(QStringLiteral("ColumnTableInfo")), QStringLiteral("1"));
    QCOMPARE(wb.properties.value(QStringLiteral("UseNameXml")), QStringLiteral("1"));
    // One DB range per table over its whole worksheet.
    QCOMPARE(wb.names.keys(), QStringList({ "DB_Accounts", "DB_Transactions" }));
    // Data fills rows 12 and 13, so the range ends one row below the last; it begins at column 2.
    QCOMPARE(wb.names.value(QStringLiteral("DB_Transactions")),
        QStringLiteral("'Transactions'!R1C2:R14C11"));

    QCOMPARE(wb.sheets.size(), 2);
    QCOMPARE(wb.sheets.first().row(12)->at(7), QStringLiteral("5"));
    const Sheet& sheet = wb.sheets.at(1);
    QCOMPARE(sheet.name, QStringLiteral("Transactions"));
    QVERIFY(sheet.isProtected);
    const Row* first = sheet.row(12);
    QVERIFY(first);
    QCOMPARE(first->style, QString());
    // Column 2 counts the rows from 1, while column 5, headed "Base Row", holds 0 for the same
    // row.
    QCOMPARE(first->at(2), QStringLiteral("1"));
    QCOMPARE(first->at(5), QStringLiteral("0"));
    QCOMPARE(first->at(6), QStringLiteral("2024-01-31T00:00:00.000"));
    QCOMPARE(first->typeAt(6), QStringLiteral("DateTime"));
    QCOMPARE(first->at(7), trickyText());
    QCOMPARE(first->typeAt(7), QStringLiteral("String"));
    QCOMPARE(first->at(8), QStringLiteral("-1234.50"));
    QCOMPARE(first->typeAt(8), QStringLiteral("Number"));
    QCOMPARE(first->at(9), QString::fromUtf8("\xc3\x9f"));
    QCOMPARE(first->at(10), QStringLiteral("secret"));
    const Row* second = sheet.row(13);
    QVERIFY(second);
    // The second row has no note, and no cell element is written for it.
    QCOMPARE(second->at(9), QStringLiteral("<none>"));
    QCOMPARE(second->at(7), QStringLiteral("Rent"));
}

void ConverterToExcelTest::headerRowsDescribeTheColumns()
{
    Book book;
    // The local view is a copy; the added column reaches the table only through SetVista.
    ColonnaList view = book.transactions->GetVisteList().GetVista(1);
    TipoColonna periodic = column(1016, QStringLiteral("Q1"), TVC_IMPORTO, 50);
    // Attribute 101 comes back in row 7 as it is, attribute 103 in row 8 as a spreadsheet date.
    periodic.SetAttribute(101, QStringLiteral("2024Q1"));
    periodic.SetAttribute(103, QStringLiteral("20240101"));
    periodic.SetDescrizione(QStringLiteral("First <quarter>"));
    view.append(periodic);
    book.transactions->GetVisteList().SetVista(view);
    const Workbook wb = parse(
        book.exportTable(book.transactions, ConvertTo_Parametri::Excel, [](ConvertTo_Parametri& p) {
            p.InitValues();
            p.ricalcolaTutto = false;
        }));
    QVERIFY2(wb.error.isEmpty(), qPrintable(wb.error));
    const Sheet& sheet = wb.sheets.first();
    // Five hidden info columns and one per table column.
    QCOMPARE(sheet.columnIndexes,
        QStringList({ "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11" }));
    QCOMPARE(sheet.row(1)->at(1), QStringLiteral("TableInfo"));
    QCOMPARE(sheet.row(1)->at(11), QStringLiteral("Q1"));
    QCOMPARE(sheet.row(2)->at(11), QStringLiteral("First <quarter>"));
    QVERIFY(sheet.row(2)->hidden);
    QCOMPARE(sheet.row(3)->at(1), QStringLiteral("11"));
    // The last data row: 11 header rows and 2 rows of data.
    QCOMPARE(sheet.row(4)->at(1), QStringLiteral("13"));
    QCOMPARE(sheet.row(6)->at(5), QStringLiteral("Base Row"));
    // A period column makes the period rows visible.
    QVERIFY(!sheet.row(7)->hidden);
    QCOMPARE(sheet.row(7)->at(11), QStringLiteral("2024Q1"));
    QCOMPARE(sheet.row(8)->at(11), QStringLiteral("2024-01-01T00:00:00.000"));
    QCOMPARE(sheet.row(11)->at(6), QStringLiteral("DateTime"));
    QCOMPARE(sheet.row(11)->at(8), QStringLiteral("Number"));
}

void ConverterToExcelTest::selectionStartsAtRowTwelve()
{
    Book book;
    Book::addRow(book.transactions, { { ColDescription, QStringLiteral("third") } });
    const Workbook wb = parse(
        book.exportTable(book.transactions, ConvertTo_Parametri::Excel, [](ConvertTo_Parametri& p) {
            p.selectionOnly = true;
            // The selection counts from 0 and includes its last row: 1 to 2 picks the second and
            // third rows. They move up to rows 12 and 13 of the sheet but keep their own numbers
            // in column 2.
            p.selFirstRow = 1;
            p.selLastRow = 2;
            p.creaNomiCelle = false;
        }));
    QVERIFY2(wb.error.isEmpty(), qPrintable(wb.error));
    const Sheet& sheet = wb.sheets.first();
    QCOMPARE(sheet.row(12)->at(2), QStringLiteral("2"));
    QCOMPARE(sheet.row(13)->at(2), QStringLiteral("3"));
    QVERIFY(!sheet.row(14));
    // The header and the range still describe the whole table.
    QCOMPARE(sheet.row(4)->at(1), QStringLiteral("14"));
    QCOMPARE(wb.names.value(QStringLiteral("DB_Transactions")),
        QStringLiteral("'Transactions'!R1C2:R15C10"));
}

void ConverterToExcelTest::namesOfCells()
{
    Book book;
    // The single-table export names cells by default.
    const Workbook wb = parse(book.exportTable(book.accounts, ConvertTo_Parametri::Excel));
    QVERIFY2(wb.error.isEmpty(), qPrintable(wb.error));
    // A cell name joins the table, the column and the part of the header it points to. Balance is
    // the second table column, so it stands in column 5 + 2 = 7.
    QCOMPARE(wb.names.value(QStringLiteral("Accounts_Balance_Header1")),
        QStringLiteral("'Accounts'!R3C7"));
    QCOMPARE(wb.names.value(QStringLiteral("Accounts_Account_FieldNameXml")),
        QStringLiteral("'Accounts'!R6C6"));
    // The export must leave nothing behind in field 1 of the table's own row.
    QVERIFY(
        book.accounts->GetRigheMap(KDTabDati::ListaBase)->at(0)->CampoDatiGetString(1).isEmpty());
}

// A dot or comma right after an underscore gets a code of its own, CC1 or CC2, so such names stay
// apart. Other names can still meet: A=B and A_B both become A_B.
void ConverterToExcelTest::nameConversion_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("converted");
    QTest::newRow("dot after separator") << "A_.B"
                                         << "A_CC1_B";
    QTest::newRow("plain") << "A_B"
                           << "A_B";
    QTest::newRow("comma") << "A_,B"
                           << "A_CC2_B";
    QTest::newRow("equals") << "A=B"
                            << "A_B";
}

void ConverterToExcelTest::nameConversion()
{
    QFETCH(QString, name);
    QFETCH(QString, converted);
    ConvertTo_Parametri param(ConvertTo_Parametri::Excel, nullptr, nullptr);
    ConverterToExcel writer(param);
    QCOMPARE(writer.ConvertiPerNomeCampo(name), converted);
}

// A date needs eight digits and a year from 1900 on; otherwise the result is empty. 18991231 is
// the last day that is refused, and 2017053 is one digit short.
void ConverterToExcelTest::spreadsheetDates_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("excel");
    QTest::newRow("date") << "20170530"
                          << "2017-05-30T00:00:00.000";
    QTest::newRow("before 1900") << "18991231"
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("short") << "2017053"
                           << "";
}

void ConverterToExcelTest::spreadsheetDates()
{
    QFETCH(QString, date);
    QFETCH(QString, excel);
    QCOMPARE(ConverterToExcel::ConvertiPerDataExcel(date), excel);
}

void ConverterToExcelTest::bareWorkbook()
{
    Book book;
    const QByteArray bytes = book.exportAll(ConvertTo_Parametri::Excel, [](ConvertTo_Parametri& p) {
        p.includiFileInfo = false;
        p.includiStyleList = false;
        p.creaNomiTabelle = false;
        p.creaNomiCelle = false;
        p.proteggiTabelle = false;
    });
    // With the optional parts turned off, the first Worksheet must follow the Workbook tag
    // directly, with no properties, styles or names in between. The two spaces after Worksheet
    // belong to the expected text.
    QVERIFY(bytes.contains(
        "xmlns:html=\"http://www.w3.org/TR/REC-html40\">\n<Worksheet  ss:Name=\"Accounts\">"));
    const Workbook wb = parse(bytes);
    QVERIFY2(wb.error.isEmpty(), qPrintable(wb.error));
    QVERIFY(wb.names.isEmpty());
    QVERIFY(!wb.sheets.first().isProtected);
}

// Adds 64001 entries, N0 twice. The first 64000 are N0, then N0 to N63998; the repeated N0 is
// dropped, which leaves 63999 names, and N63999 is the entry past the limit.
void ConverterToExcelTest::namesBeyondTheLimit()
{
    Book book;
    MsgMgr messages;
    messages.SetTestMode(true);
    // Declared after messages, so it is destroyed first and does not outlive the manager it was
    // given.
    ScopedManagers managers;
    managers.set(&messages);
    ConvertTo_Parametri param(ConvertTo_Parametri::Excel, &book.cartella, nullptr);
    ConverterToExcel writer(param);
    // A repeated name keeps its first cell; only 64000 names are looked at.
    QVERIFY(writer.CreateNamedRange_AddRangeCella(book.accounts, 1, 6, QStringLiteral("N0")));
    for (int i = 0; i < 64000; ++i)
        writer.CreateNamedRange_AddRangeCella(
            book.accounts, 2, 7, QStringLiteral("N") + QString::number(i));
    QString text;
    QTextStream out(&text);
    QVERIFY(writer.Add_NamedRange(out));
    out.flush();
    QCOMPARE(text.count(QLatin1String("<NamedRange ")), 63999);
    QVERIFY(text.contains(QLatin1String("ss:Name=\"N0\" ss:RefersTo=\"'Accounts'!R1C6\"")));
    QVERIFY(!text.contains(QLatin1String("\"N63999\"")));
    QCOMPARE(messages.GetListaMessaggi().size(), 1);
    QCOMPARE(messages.GetListaMessaggi().first().testo,
        QStringLiteral("Excel export: maximum number of cell names reached"));
}

// Names are cut to 31 characters, and a suffix has to fit within them: " (2)" takes 4, so the
// second long name is cut to 27 before it. Names that differ only in case count as alike.
void ConverterToExcelTest::sheetNames_data()
{
    QTest::addColumn<QStringList>("tables");
    QTest::addColumn<QStringList>("sheets");
    const QString longName = QStringLiteral("AccountsOfTheCompanyForTheYear2024");
    QTest::newRow("alike beyond 31")
        << QStringList({ longName + "A", longName + "B" })
        << QStringList({ "AccountsOfTheCompanyForTheYear2", "AccountsOfTheCompanyForTheY (2)" });
    QTest::newRow("exported twice")
        << QStringList({ "Accounts", "Accounts" }) << QStringList({ "Accounts", "Accounts (2)" });
    QTest::newRow("three alike") << QStringList({ "Accounts", "Accounts", "Accounts" })
                                 << QStringList({ "Accounts", "Accounts (2)", "Accounts (3)" });
    QTest::newRow("case apart") << QStringList({ "accounts", "ACCOUNTS" })
                                << QStringList({ "Accounts", "ACCOUNTS (2)" });
    QTest::newRow("forbidden characters")
        << QStringList({ "Sales[2024]/Q1" }) << QStringList({ "Sales_2024_Q1" });
    QTest::newRow("empty") << QStringList({ "", "" }) << QStringList({ "Sheet", "Sheet (2)" });
}

// Writes one table several times under changing names, so the name has to be taken at the moment
// of Add_Tabella. The sheets go to the writer's table stream first, and WriteAll then puts the
// workbook on the device.
void ConverterToExcelTest::sheetNames()
{
    QFETCH(QStringList, tables);
    QFETCH(QStringList, sheets);
    Book book;
    ConvertTo_Parametri param(ConvertTo_Parametri::Excel, &book.cartella, nullptr);
    param.InitValues();
    param.creaNomiCelle = false;
    param.creaNomiTabelle = true;
    ConverterToExcel writer(param);
    for (const QString& name : tables) {
        book.accounts->SetName(name);
        book.accounts->SetNameXML(name);
        QVERIFY(writer.Add_Tabella(writer.TableStream(), book.accounts, 0));
    }
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    QVERIFY(writer.WriteAll(&device, &book.cartella));
    const QString errors = xmlcheck::errors(device.data());
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    const Workbook wb = parse(device.data());
    QStringList names;
    for (const Sheet& sheet : wb.sheets) {
        QVERIFY2(sheet.name.size() <= 31, qPrintable(sheet.name));
        names << sheet.name;
    }
    QCOMPARE(names, sheets);
    // Each sheet's "DB" range refers to it by its final name.
    QStringList referred;
    // Takes the text between the first two quotes: 'Accounts (2)'!R1C2 gives Accounts (2). Two
    // ranges with one name would fall together in the map and leave the list too short.
    for (auto it = wb.names.cbegin(); it != wb.names.cend(); ++it) {
        QVERIFY2(it.key().startsWith(QLatin1String("DB_")), qPrintable(it.key()));
        referred << it.value().section(QLatin1Char('\''), 1, 1);
    }
    // The ranges come sorted by their key and the sheets in order of writing, so both are sorted
    // before the comparison.
    std::sort(referred.begin(), referred.end());
    std::sort(sheets.begin(), sheets.end());
    QCOMPARE(referred, sheets);
}

void ConverterToExcelTest::rowsBeyondTheLimitAreNamed()
{
    Book book;
    MsgMgr messages;
    messages.SetTestMode(true);
    ScopedManagers managers;
    managers.set(&messages);
    // 70000 rows less the 65536 that are written leave 4464, the number the warning has to name
    // beside the table.
    Book::fillNumberedRows(book.accounts, ColDescription, 70000);
    const Workbook wb = parse(
        book.exportTable(book.accounts, ConvertTo_Parametri::Excel, [](ConvertTo_Parametri& p) {
            p.creaNomiCelle = false;
            p.includiFieldList = false;
        }));
    QVERIFY2(wb.error.isEmpty(), qPrintable(wb.error));
    const Sheet& sheet = wb.sheets.first();
    // The rows up to the index 65535 are written: 65536 data rows.
    QCOMPARE(sheet.rows.size(), 11 + 65536);
    QCOMPARE(sheet.rows.last().at(6), QStringLiteral("65535"));
    QCOMPARE(messages.GetListaMessaggi().size(), 1);
    const QString warning = messages.GetListaMessaggi().first().testo;
    QVERIFY2(warning.contains(QLatin1String("Accounts")) && warning.contains(QLatin1String("4464")),
        qPrintable(warning));
}

void ConverterToExcelTest::hostileTextsReadBack()
{
    Book book;
    // U+0007 is not allowed in XML and disappears; the lone surrogate D800 becomes U+FFFD. The
    // line end comes back as \r\n only if the carriage return is written as a character reference,
    // since a parser turns a bare one into \n.
    const QStringList texts = { QStringLiteral("bell\x07 & <b>") + QChar(0xD800),
        QStringLiteral("</Data></Cell>\r\n\"q\" 'x'"),
        QString::fromUtf8("\xce\xa9\xd0\x96 \xe6\x97\xa5") };
    book.transactions->SetName(QStringLiteral("Tab\x01le"));
    book.transactions->SetNameXML(QStringLiteral("Tab\x01le"));
    for (const QString& text : texts)
        Book::addRow(book.transactions,
            { { ColDate, QStringLiteral("20240229") }, { ColDescription, text },
                { ColAmount, QStringLiteral("-0.05") } });
    const QByteArray bytes = book.exportTable(book.transactions, ConvertTo_Parametri::Excel);
    const QString errors = xmlcheck::errors(bytes);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    const Workbook wb = parse(bytes);
    const Sheet& sheet = wb.sheets.first();
    // The name loses the control character; the table's XML name had
    // already camel-cased what followed it.
    QCOMPARE(sheet.name, QStringLiteral("TabLe"));
    const QStringList expected = { QStringLiteral("bell & <b>") + QChar(0xFFFD),
        QStringLiteral("</Data></Cell>\r\n\"q\" 'x'"), texts.at(2) };
    for (int i = 0; i < texts.size(); ++i) {
        // Rows 12 and 13 hold the book's own two rows, so the added ones start at 14.
        const Row* row = sheet.row(14 + i);
        QVERIFY(row);
        QCOMPARE(row->at(6), QStringLiteral("2024-02-29T00:00:00.000"));
        QCOMPARE(row->at(7), expected.at(i));
        QCOMPARE(row->at(8), QStringLiteral("-0.05"));
    }
}

KIVARA_REGISTER_TEST(ConverterToExcelTest)
#include "tst_convertertoexcel.moc"
