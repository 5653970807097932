/*
 * Exports a small Book through ConverterToHtml and checks the page as a reader would get it. The
 * bytes come from exportAll or exportTable, where a lambda adjusts the parameters, or from a
 * writer driven by hand up to WriteAll. parse() turns them into a Page whose lists run in step by
 * table and row, so that a test compares plain lists. It stops at the first XML error and trims
 * the cells, so page.error has to be looked at before the rest, and the test for blanks and
 * control characters uses a reader of its own. Messages to the user are caught by a MsgMgr set for
 * the length of a test.
 */
#include "base/export/convertertohtml.h"
#include "base/services/msgmgr.h"
#include "devtools/testregistry.h"
#include "tests/base/export/exportdocument.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/xmlcheck.h"

#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace exporttest;

namespace {

// What a reader of the page sees: the title, the index links, and per table
// division its id, caption, column headings and cell texts by row.
struct Page
{
    // Empty when the whole page parsed. Otherwise the fields below hold what came before the
    // error, and a test that skips this check compares part of a page.
    QString error;
    QString title;
    QStringList headings;
    QStringList indexLinks;
    QStringList tableIds;
    QStringList captions;
    // This list, rows and cellClasses get one entry at each table start, so index 1 in them is the
    // same table as tableIds.at(1).
    QList<QStringList> columnHeads;
    QList<QList<QStringList>> rows;
    // The class attributes of the divisions inside the cells. The index within a row matches that
    // of rows as long as each td holds exactly one div.
    QList<QList<QStringList>> cellClasses;
    bool hasStyle = false;
};

// Walks the tokens once, with path as the stack of open elements and current as the text gathered
// since the last tag that cleared it. Texts are stored at the end tag, when they are complete. A
// td needs an open table and a tr in a tbody before it, or rows.last().last() has no list to add
// to.
Page parse(const QByteArray& bytes)
{
    Page page;
    QXmlStreamReader xml(bytes);
    QString current;
    QStringList path;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString name = xml.name().toString();
            path << name;
            const QXmlStreamAttributes attributes = xml.attributes();
            if (name == QLatin1String("style"))
                page.hasStyle = true;
            else if (name == QLatin1String("table")) {
                page.tableIds << attributes.value(QLatin1String("id")).toString();
                page.columnHeads << QStringList();
                page.rows << QList<QStringList>();
                page.cellClasses << QList<QStringList>();
            } else if (name == QLatin1String("tr") && path.contains(QLatin1String("tbody"))) {
                // Rows of the head are left out here, as their th texts go to columnHeads;
                // rows.at(t).at(0) is therefore the first data row of table t.
                page.rows.last() << QStringList();
                page.cellClasses.last() << QStringList();
            } else if (name == QLatin1String("a") && path.contains(QLatin1String("li")))
                page.indexLinks << attributes.value(QLatin1String("href")).toString();
            else if (name == QLatin1String("div") && path.contains(QLatin1String("td")))
                page.cellClasses.last().last()
                    << attributes.value(QLatin1String("class")).toString();
            // A start tag drops the text before it, such as the blank between a td and its
            // division.
            current.clear();
        } else if (xml.isCharacters() || xml.isEntityReference()) {
            // The empty cell's entity stands for one blank.
            current += xml.isEntityReference() ? QStringLiteral(" ") : xml.text().toString();
        } else if (xml.isEndElement()) {
            // The reader reports an end tag without its start tag as an error, so the stack cannot
            // run empty here.
            const QString name = path.takeLast();
            if (name == QLatin1String("title"))
                page.title = current;
            else if (name == QLatin1String("h2"))
                page.headings << current;
            else if (name == QLatin1String("th"))
                page.columnHeads.last() << current;
            else if (name == QLatin1String("td"))
                page.rows.last().last() << current.trimmed();
            else if (name == QLatin1String("span") && path.contains(QLatin1String("p")))
                page.captions << current;
            // A cell's text stands in a div inside the td. Clearing at the end of the div would
            // leave nothing for the end of the td, which stores it.
            if (name != QLatin1String("div"))
                current.clear();
        }
    }
    // atEnd() is true after an error as well, so the loop also ends on a broken page and the cause
    // is taken from the reader here.
    if (xml.hasError())
        page.error
            = xml.errorString() + QStringLiteral(" at line ") + QString::number(xml.lineNumber());
    return page;
}

} // namespace

// Qt Test runs the private slots as tests, except that a slot named like another with _data added
// supplies the rows for that one. The tests that need a document build a Book of their own, so a
// changed table or row does not reach the next test.
class ConverterToHtmlTest : public QObject
{
    Q_OBJECT

private slots:
    void wholeBookIsOneWellFormedPage();
    void storedTextsAreEscapedEverywhere();
    void selectionLimitsRowsAndColumns();
    void asDataLeavesPresentationOut();
    void pageBreaksSplitTheTable();
    void classStyle_data();
    void classStyle();
    void groupHeadingInTheIndex();
    void deviceThatRefusesTheBytesIsNoSuccess();
    void externalStyleSheet();
    void pageParsesWithoutItsDtd();
    void embeddedStyleSheetFile_data();
    void embeddedStyleSheetFile();
};

// Exports both tables with the default parameters and checks the frame of the page, the index, the
// headings, and the display forms and classes of the cells.
void ConverterToHtmlTest::wholeBookIsOneWellFormedPage()
{
    Book book;
    book.cartella.GetDatiBase().intestazione1 = QStringLiteral("Books 2024");
    const QByteArray bytes = book.exportAll(ConvertTo_Parametri::Html);
    QVERIFY(bytes.startsWith("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\""));
    QVERIFY(bytes.endsWith("</body></html>"));
    const Page page = parse(bytes);
    // The whole page goes into the failure text, because an error with a line number says little
    // without it.
    QVERIFY2(page.error.isEmpty(), qPrintable(page.error + QLatin1Char('\n') + bytes));
    QCOMPARE(page.title, QStringLiteral("Books 2024"));
    QVERIFY(page.hasStyle);
    // Tables in display order, each linked from the index by its division.
    QCOMPARE(page.tableIds, QStringList({ "Table_Accounts", "Table_Transactions" }));
    QCOMPARE(page.indexLinks, QStringList({ "#Accounts", "#Transactions" }));
    QCOMPARE(page.headings, QStringList({ "Index" }));
    // Every column of the default view, also the hidden one, which the
    // export options of this format do not leave out.
    QCOMPARE(
        page.columnHeads.at(1).mid(0, 4), QStringList({ "Date", "Description", "Amount", "Note" }));
    // Row 0 is the tricky transaction, row 1 the rent. The stored date 20240131 contains 31 as
    // well, so the check below needs its second half to tell the display form from the stored one.
    const QList<QStringList>& rows = page.rows.at(1);
    QCOMPARE(rows.size(), 2);
    // Dates in their display form, not the stored one.
    QVERIFY2(rows.at(0).at(0).contains(QLatin1String("31"))
            && rows.at(0).at(0) != QLatin1String("20240131"),
        qPrintable(rows.at(0).at(0)));
    QCOMPARE(rows.at(0).at(1), trickyText());
    QVERIFY2(rows.at(0).at(2).startsWith(QLatin1Char('-')), qPrintable(rows.at(0).at(2)));
    QCOMPARE(rows.at(0).at(3), QString::fromUtf8("\xc3\x9f"));
    // The empty note is the blank cell.
    QCOMPARE(rows.at(1).at(3), QString());
    QCOMPARE(rows.at(1).at(1), QStringLiteral("Rent"));
    // A negative amount is marked and aligned as its column says.
    const QStringList amountClasses
        = page.cellClasses.at(1).at(0).at(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The lookup is in the split list, so a class has to match as a whole word. The check on the
    // second row searches the raw string instead, where even a part of a word would fail it.
    for (const char* cls : { "Amount", "STAmount", "SARight", "SMinus" })
        QVERIFY2(amountClasses.contains(QLatin1String(cls)), qPrintable(amountClasses.join(' ')));
    QVERIFY(!page.cellClasses.at(1).at(1).at(2).contains(QLatin1String("SMinus")));
}

// Puts markup into the table's XML name, the heading and the title. Heading and title have to come
// back from the parser exactly as set, which needs them escaped once: unescaped they break the
// page, escaped twice they come back with entities in them.
void ConverterToHtmlTest::storedTextsAreEscapedEverywhere()
{
    Book book;
    KDTabDati* table = book.transactions;
    // A raw quote would end an attribute it is written into, and the page would no longer parse.
    table->SetNameXML(QStringLiteral("T\"x"));
    const QByteArray bytes
        = book.exportTable(table, ConvertTo_Parametri::Html, [](ConvertTo_Parametri& p) {
              p.csIntestazione1 = QStringLiteral("A<b>&\"c\"");
              p.title = QStringLiteral("</title><script>");
              p.tableIndex = true;
          });
    const Page page = parse(bytes);
    QVERIFY2(page.error.isEmpty(), qPrintable(page.error + QLatin1Char('\n') + bytes));
    QCOMPARE(page.title, QStringLiteral("</title><script>"));
    // Searched in the bytes, since the parser has turned the escapes back and the title it gives
    // does contain the tag.
    QVERIFY(!bytes.contains("<script>"));
    QVERIFY(page.captions.contains(QStringLiteral("A<b>&\"c\"")));
    // This caption is not set in the test; the Book brings it along.
    QVERIFY(page.captions.contains(QStringLiteral("Journal & <Co>")));
    QCOMPARE(page.rows.first().at(0).at(1), trickyText());
}

// The bounds count from 0 and include both ends. The table has rows 0 and 1, so 1 to 7 leaves the
// single row Rent: a last row beyond the end is cut to the table. Columns 1 to 2 are Description
// and Amount, with Date as 0.
void ConverterToHtmlTest::selectionLimitsRowsAndColumns()
{
    Book book;
    const QByteArray bytes = book.exportTable(
        book.transactions, ConvertTo_Parametri::Html, [](ConvertTo_Parametri& p) {
            p.selectionOnly = true;
            p.selectionColumns = true;
            p.selFirstRow = 1;
            p.selLastRow = 7;
            p.selFirstColumn = 1;
            p.selLastColumn = 2;
        });
    const Page page = parse(bytes);
    QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
    QCOMPARE(page.columnHeads.first(), QStringList({ "Description", "Amount" }));
    QCOMPARE(page.rows.first().size(), 1);
    QCOMPARE(page.rows.first().first().first(), QStringLiteral("Rent"));
}

// An export as data keeps both tables and their rows but drops style, index, captions and whatever
// is marked gototop.
void ConverterToHtmlTest::asDataLeavesPresentationOut()
{
    Book book;
    const QByteArray bytes = book.exportAll(ConvertTo_Parametri::Html, [](ConvertTo_Parametri& p) {
        p.esportaComeDati = true;
        // Set so that there is a heading to leave out; the test on escaping shows that this field
        // otherwise appears as a caption.
        p.csIntestazione1 = QStringLiteral("Heading");
    });
    const Page page = parse(bytes);
    QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
    QVERIFY(!page.hasStyle);
    QVERIFY(page.indexLinks.isEmpty());
    QVERIFY(page.captions.isEmpty());
    QVERIFY(!bytes.contains("gototop"));
    QCOMPARE(page.tableIds.size(), 2);
    QCOMPARE(page.rows.at(1).size(), 2);
}

// With conSaltoPagina a row marked nuovaPagina begins a new table: two rows with the mark on the
// second give one row in each. The mark alone does nothing, as the second export shows with its
// single table.
void ConverterToHtmlTest::pageBreaksSplitTheTable()
{
    Book book;
    TipoRiga second;
    // The row is fetched, changed and set back; the change to the local row reaches the table
    // through RigaSet.
    book.transactions->RigaGet(1, second);
    second.nuovaPagina = true;
    book.transactions->RigaSet(1, second);
    const auto split = [](ConvertTo_Parametri& p) { p.conSaltoPagina = true; };
    Page page = parse(book.exportTable(book.transactions, ConvertTo_Parametri::Html, split));
    QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
    QCOMPARE(page.tableIds.size(), 2);
    QCOMPARE(page.rows.at(0).size(), 1);
    QCOMPARE(page.rows.at(1).size(), 1);
    page = parse(book.exportTable(book.transactions, ConvertTo_Parametri::Html));
    QCOMPARE(page.tableIds.size(), 1);
}

// The low bits hold the style number, while 0x400 adds bold and 0x800 italic: 120 | 0x400 is 1144
// and gives Style120 SBold. Number 0 yields no Style name, which leaves a blank at the front.
// SDefault is missing for 120 but there for 0, 80 and 100, whatever the bold and italic bits say.
void ConverterToHtmlTest::classStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("classes");
    QTest::newRow("plain") << 0 << " SDefault";
    QTest::newRow("120 bold") << (120 | 0x400) << "Style120 SBold";
    QTest::newRow("100") << 100 << "Style100 SDefault";
    QTest::newRow("italic only") << 0x800 << " SDefault SItalic";
    QTest::newRow("80 bold italic") << (80 | 0xC00) << "Style80 SDefault SBold SItalic";
}

void ConverterToHtmlTest::classStyle()
{
    QFETCH(int, style);
    QFETCH(QString, classes);
    QCOMPARE(ConverterToHtml::GetClassStyle(style), classes);
}

// Drives the writer step by step: open the group, write the tables to a text, hand the text over,
// and let WriteAll put the page together. A null table is accepted with true and leaves no link in
// the index.
void ConverterToHtmlTest::groupHeadingInTheIndex()
{
    Book book;
    ConvertTo_Parametri param(ConvertTo_Parametri::Html, &book.cartella, nullptr);
    param.tableIndex = true;
    ConverterToHtml writer(param);
    writer.Open_Gruppo_Tabelle(QStringLiteral("Cards & more"));
    QString text;
    QTextStream out(&text);
    QVERIFY(writer.Add_Tabella(out, book.accounts, 0));
    QVERIFY(writer.Add_Tabella(out, nullptr, 0));
    out.flush();
    // This has to come before WriteAll, which is given just the device and the document and not
    // the text of the tables.
    writer.AddToListaCStringTabelle(text);
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    QVERIFY(writer.WriteAll(&device, &book.cartella));
    const Page page = parse(device.data());
    QVERIFY2(page.error.isEmpty(), qPrintable(page.error + QLatin1Char('\n') + device.data()));
    QCOMPARE(page.headings, QStringList({ "Index", "Cards & more" }));
    QCOMPARE(page.indexLinks, QStringList({ "#Accounts" }));
}

// A refused write has to come out of WriteAll as false. Add_Tabella still succeeds, because it
// writes to a string and not to the device.
void ConverterToHtmlTest::deviceThatRefusesTheBytesIsNoSuccess()
{
    Book book;
    ConvertTo_Parametri param(ConvertTo_Parametri::Html, &book.cartella, nullptr);
    ConverterToHtml writer(param);
    QString text;
    QTextStream out(&text);
    QVERIFY(writer.Add_Tabella(out, book.accounts, 0));
    out.flush();
    writer.AddToListaCStringTabelle(text);
    // Open for reading only: every write is refused.
    QByteArray bytes;
    QBuffer device(&bytes);
    QVERIFY(device.open(QIODevice::ReadOnly));
    QVERIFY(!writer.WriteAll(&device, &book.cartella));
    QVERIFY(bytes.isEmpty());
}

// Tries a style file in three ways: linked by name, embedded by content, and embedded while the
// file is missing.
void ConverterToHtmlTest::externalStyleSheet()
{
    QTemporaryDir folder;
    // The quotes in the name test the escaping in the href attribute, which a raw quote would end
    // too early.
    const QString css = folder.filePath(QStringLiteral("my \"style\".css"));
    QFile file(css);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<style type=\"text/css\">\n.STable { color: blue; }\n</style>\n");
    // QFile buffers its writes, so the file is closed before the export reads it by name;
    // otherwise its content might not be there yet.
    file.close();
    // The lambdas capture nothing and can still use this variable because it is static; an
    // ordinary local would not compile there.
    static QString styleFile;
    styleFile = css;
    Book book;
    // Linked: the name is a quoted, escaped link.
    QByteArray bytes
        = book.exportTable(book.accounts, ConvertTo_Parametri::Html, [](ConvertTo_Parametri& p) {
              p.useInternalStyleSheet = false;
              p.csFileNameStyleSheet = styleFile;
          });
    QVERIFY2(bytes.contains("<link rel=\"stylesheet\" type=\"text/css\" href=\""
                 + styleFile.toUtf8().replace("\"", "&quot;") + "\"/>"),
        bytes.constData());
    QVERIFY2(parse(bytes).error.isEmpty(), qPrintable(parse(bytes).error));
    // Embedded: the file's lines as they stand.
    bytes = book.exportTable(book.accounts, ConvertTo_Parametri::Html, [](ConvertTo_Parametri& p) {
        p.useInternalStyleSheet = false;
        p.embedStyleSheet = true;
        p.csFileNameStyleSheet = styleFile;
    });
    // The file brings its own style element. The writer puts none around it, and the head closes
    // right after the file's last line.
    QVERIFY(
        bytes.contains("<style type=\"text/css\">\n.STable { color: blue; }\n</style>\n</head>"));
    // A missing file to embed is reported; the page is written without it.
    MsgMgr messages;
    messages.SetTestMode(true);
    // Declared after messages and therefore destroyed before it, while the manager it was given
    // still exists.
    ScopedManagers managers;
    managers.set(&messages);
    styleFile = folder.filePath(QStringLiteral("missing.css"));
    bytes = book.exportTable(book.accounts, ConvertTo_Parametri::Html, [](ConvertTo_Parametri& p) {
        p.useInternalStyleSheet = false;
        p.embedStyleSheet = true;
        p.csFileNameStyleSheet = styleFile;
    });
    const Page page = parse(bytes);
    QVERIFY2(page.error.isEmpty(), qPrintable(page.error));
    QVERIFY(!page.hasStyle);
    QCOMPARE(page.rows.first().first().first(), QStringLiteral("1000"));
    QCOMPARE(messages.GetListaMessaggi().size(), 1);
    QCOMPARE(messages.GetListaMessaggi().first().testo, QStringLiteral("File not found"));
    QCOMPARE(messages.GetListaMessaggi().first().valore, styleFile);
}

// A reader that does not load the DTD knows just the five entities XML itself defines, so a named
// one such as nbsp would break the page. The rows added here hold what XML cannot carry raw:
// control characters, markup and half a surrogate pair, and also blanks at both ends.
void ConverterToHtmlTest::pageParsesWithoutItsDtd()
{
    Book book;
    // The literal is split after \x01 because a hex escape takes in every hex digit that follows,
    // so \x01b would be one character. The header below is split before its e for the same reason.
    const QString hostile = QStringLiteral("a\x01"
                                           "b & <c> \"d\" 'e' </style></td>")
        + QString::fromUtf8(" \xce\xa9\xd0\x96\xe6\x97\xa5");
    Book::addRow(book.transactions, { { ColDescription, hostile } });
    Book::addRow(book.transactions,
        { { ColDescription, QStringLiteral(" lone") + QChar(0xD800) + QStringLiteral(" ") } });
    book.transactions->SetHeader(QStringLiteral("Head\x02"
                                                "er"));
    const QByteArray bytes = book.exportAll(ConvertTo_Parametri::Html);
    const QString errors = xmlcheck::errors(bytes);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    QVERIFY(!bytes.contains("&nbsp;"));

    // Each cell's own text, as an XML reader gives it.
    QList<QStringList> cells;
    // parse() will not do here: it trims the cells, and trimmed() takes off no-break spaces too,
    // so an empty cell and a no-break space would look alike.
    QXmlStreamReader xml(bytes);
    // Set at a tbody and taken back at the next thead, so the header rows of the second table are
    // not collected.
    bool body = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("tbody"))
            body = true;
        else if (xml.name() == QLatin1String("thead"))
            body = false;
        else if (xml.name() == QLatin1String("tr") && body)
            cells << QStringList();
        else if (xml.name() == QLatin1String("td") && !cells.isEmpty())
            cells.last() << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Accounts' one row, then the transactions; the empty Note of the
    // second transaction is one no-break space.
    QCOMPARE(cells.size(), 5);
    // Index 0 is the account, 1 and 2 are the Book's own transactions, 3 and 4 the two rows added
    // above, which makes five.
    const QString nbsp(QChar(0xA0));
    QCOMPARE(cells.at(2).at(3), nbsp);
    QCOMPARE(cells.at(3).at(3), nbsp);
    // The division of a cell follows one blank; leading and trailing blanks
    // of a text are no-break spaces.
    QCOMPARE(cells.at(3).at(1),
        QStringLiteral(" ab & <c> \"d\" 'e' </style></td>")
            + QString::fromUtf8(" \xce\xa9\xd0\x96\xe6\x97\xa5"));
    // In order: the blank before the division, the text's first blank as a no-break space, the
    // word, U+FFFD in place of the half pair, and the last blank as a no-break space.
    QCOMPARE(cells.at(4).at(1),
        QStringLiteral(" ") + nbsp + QStringLiteral("lone") + QChar(0xFFFD) + nbsp);
}

// An empty message means that the file is embedded and the embedded column is the text to look
// for; otherwise the message is the one expected. A size of 0 leaves the file as its content made
// it.
void ConverterToHtmlTest::embeddedStyleSheetFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("embedded");
    const QString replaced(QChar::ReplacementCharacter);
    // Bytes that are no UTF-8 are read as UTF-8 all the same.
    QTest::newRow("not UTF-8") << QByteArray("<style>\n.a { content: \"\xff\xfe\"; }\n</style>\n")
                               << qint64(0) << QString()
                               << QStringLiteral("<style>\n.a { content: \"") + replaced + replaced
            + QStringLiteral("\"; }\n</style>\n</head>");
    // The last two bytes begin a three-byte character that never ends, and together give one
    // U+FFFD; the bytes FF and FE of the row above give one each.
    QTest::newRow("cut in a character")
        << QByteArray("<style>.a { color: red; }</style>\xe2\x82") << qint64(0) << QString()
        << QStringLiteral("<style>.a { color: red; }</style>") + replaced;
    // One byte over the limit: 64 * 1024 * 1024 + 1 is 67108865.
    QTest::newRow("over 64 MiB") << QByteArray() << qint64(64 * 1024 * 1024 + 1)
                                 << QStringLiteral("File larger than 64 MiB: not read")
                                 << QString();
    // CR LF becomes a plain line feed, the control character is dropped, and a file without a
    // final line break gets one before the head closes.
    QTest::newRow("control characters")
        << QByteArray("<style type=\"text/css\">\r\n.a\x01 { color: red; }\r\n</style>")
        << qint64(0) << QString()
        << QStringLiteral("<style type=\"text/css\">\n.a { color: red; }\n</style>\n</head>");
}

void ConverterToHtmlTest::embeddedStyleSheetFile()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, size);
    QFETCH(QString, message);
    QTemporaryDir folder;
    static QString styleFile;
    // Assigned apart from the declaration, since this function runs once per data row with a new
    // folder, while the initialiser of a static runs once and would keep the first path.
    styleFile = folder.filePath(QStringLiteral("style.css"));
    QFile file(styleFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    // Growing the file by resize() gives it its size without a buffer of 64 MiB in the test.
    if (size > 0)
        QVERIFY(file.resize(size));
    file.close();
    MsgMgr messages;
    messages.SetTestMode(true);
    ScopedManagers managers;
    managers.set(&messages);
    Book book;
    const QByteArray bytes
        = book.exportTable(book.accounts, ConvertTo_Parametri::Html, [](ConvertTo_Parametri& p) {
              p.useInternalStyleSheet = false;
              p.embedStyleSheet = true;
              p.csFileNameStyleSheet = styleFile;
          });
    const QString errors = xmlcheck::errors(bytes);
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    const Page page = parse(bytes);
    // Whatever the style file held, the table has to be in the page.
    QCOMPARE(page.rows.first().first().first(), QStringLiteral("1000"));
    if (message.isEmpty()) {
        QFETCH(QString, embedded);
        QVERIFY(page.hasStyle);
        QVERIFY2(QString::fromUtf8(bytes).contains(embedded), bytes.constData());
        QVERIFY(messages.GetListaMessaggi().isEmpty());
        return;
    }
    QVERIFY(!page.hasStyle);
    QCOMPARE(messages.GetListaMessaggi().size(), 1);
    QCOMPARE(messages.GetListaMessaggi().first().testo, message);
    QCOMPARE(messages.GetListaMessaggi().first().valore, styleFile);
}

// The class with Q_OBJECT is declared in a .cpp file, so the output of moc is included below it,
// where the class is known.
KIVARA_REGISTER_TEST(ConverterToHtmlTest)
#include "tst_convertertohtml.moc"
