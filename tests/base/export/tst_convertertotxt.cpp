/*
 * Checks the text ConverterToTxt writes for the transactions table of a Book, down to the
 * separators and line ends. Each case describes an export as an Options value, which write()
 * copies into a ConvertTo_Parametri before it runs Add_Tabella on a stream over a string. The
 * data-driven test compares whole outputs; the other two cover empty cells at the end of a line
 * and a missing table. No state passes between cases, since each call of a test function builds
 * its own Book.
 */
#include "base/export/convertertotxt.h"
#include "devtools/testregistry.h"
#include "tests/base/export/exportdocument.h"

#include <QTest>
#include <QTextStream>

using namespace exporttest;

namespace convertertotxttest {

struct Options
{
    int fileType = 1;
    bool asData = true;
    bool titles = false;
    bool visibleOnly = false;
    bool rows = false;
    bool columns = false;
    // Row and column ranges count from 0 and include both ends. Without rows set the row range has
    // no effect: the first case leaves it at 0 to 0 and still expects both rows.
    int firstRow = 0;
    int lastRow = 0;
    int firstColumn = 0;
    int lastColumn = 0;
};

// A refused export gives the marker "<failed>", which no case expects, so it cannot be mistaken
// for an export that wrote an empty text.
QString write(KDTabDati* table, const Options& o)
{
    ConvertTo_Parametri param(ConvertTo_Parametri::Txt, table->GetCartella(), table);
    param.esportaComeDati = o.asData;
    param.conTitoliColonne = o.titles;
    param.soloColonneVisibili = o.visibleOnly;
    param.selectionOnly = o.rows;
    param.selectionColumns = o.columns;
    param.selFirstRow = o.firstRow;
    param.selLastRow = o.lastRow;
    param.selFirstColumn = o.firstColumn;
    param.selLastColumn = o.lastColumn;
    ConverterToTxt writer(param, o.fileType);
    QString text;
    QTextStream out(&text);
    if (!writer.Add_Tabella(out, table, 1))
        return QStringLiteral("<failed>");
    out.flush();
    return text;
}

} // namespace convertertotxttest

// The macro specialises a Qt template, so it stands outside the namespace and before the first
// addColumn<Options>() and QFETCH, which need the type to be known.
Q_DECLARE_METATYPE(convertertotxttest::Options)

using namespace convertertotxttest;

class ConverterToTxtTest : public QObject
{
    Q_OBJECT

private slots:
    void linesOfTheRows_data();
    void linesOfTheRows();
    void emptyCellsAtTheEndAreNotWritten();
    void noTable();
};

void ConverterToTxtTest::linesOfTheRows_data()
{
    QTest::addColumn<Options>("options");
    QTest::addColumn<QString>("text");
    const QString tricky = trickyText();
    const QString sharpS = QString::fromUtf8("\xc3\x9f");
    Options xml;
    xml.titles = true;
    xml.visibleOnly = true;
    // The XML form, tab-separated; a quote makes the value quoted.
    QTest::newRow("type 1 with header line")
        << xml
        << QStringLiteral("Date\tDescription\tAmount\tNote\r\n")
            + QStringLiteral("2024-01-31\t\"") + QString(tricky).replace(QLatin1String("\""),
                                                     QLatin1String("\"\""))
            + QStringLiteral("\"\t-1234.50\t") + sharpS + QStringLiteral("\r\n")
            + QStringLiteral("2024-02-01\tRent\t99\t\r\n");
    Options named = xml;
    named.asData = false;
    named.titles = false;
    named.rows = true;
    // The table has rows 0 and 1, so the range 1 to 7 yields row 1 alone. Its empty Note leaves no
    // tab after 99, unlike the same row in the case above.
    named.firstRow = 1;
    named.lastRow = 7;
    QTest::newRow("name line, rows past the end stop at the last row")
        << named << QStringLiteral("Transactions\n2024-02-01\tRent\t99\r\n");
    Options before = xml;
    before.rows = true;
    // The end of the range, row 1, exists, yet the negative start alone must suppress both rows;
    // the header line is still written.
    before.firstRow = -1;
    before.lastRow = 1;
    QTest::newRow("a range before the first row writes no rows")
        << before << QStringLiteral("Date\tDescription\tAmount\tNote\r\n");
    Options cells;
    cells.fileType = 2;
    cells.rows = true;
    cells.columns = true;
    cells.firstRow = 1;
    cells.lastRow = 1;
    cells.firstColumn = 0;
    cells.lastColumn = 2;
    // Comma-separated, values as a cell editor shows them in this locale.
    const QString date = TipoDefCampo(TVC_DATA).ConvertiPerInputDati(QStringLiteral("20240201"), nullptr);
    const QString amount = TipoDefCampo(TVC_IMPORTO).ConvertiPerInputDati(QStringLiteral("99"), nullptr);
    // Date and amount go through the same conversion and quoting as the expected cells need, so
    // the case holds in a locale whose amounts or dates contain a comma.
    QTest::newRow("type 2, a block of cells")
        << cells
        << ConverterToTxt::Quote(date, QLatin1Char(',')) + QStringLiteral(",Rent,")
            + ConverterToTxt::Quote(amount, QLatin1Char(',')) + QStringLiteral("\r\n");
    Options hidden;
    hidden.titles = true;
    hidden.rows = true;
    // With firstRow left at 0 this selects the first row alone.
    hidden.lastRow = 0;
    QTest::newRow("every column, the hidden one too")
        << hidden << QStringLiteral("Date\tDescription\tAmount\tNote\tHidden\r\n")
            + QStringLiteral("2024-01-31\t\"") + QString(tricky).replace(QLatin1String("\""),
                                                     QLatin1String("\"\""))
            + QStringLiteral("\"\t-1234.50\t") + sharpS + QStringLiteral("\tsecret\r\n");
}

void ConverterToTxtTest::linesOfTheRows()
{
    QFETCH(Options, options);
    QFETCH(QString, text);
    Book book;
    QCOMPARE(write(book.transactions, options), text);
}

void ConverterToTxtTest::emptyCellsAtTheEndAreNotWritten()
{
    Book book;
    Options o;
    o.visibleOnly = true;
    o.rows = true;
    o.columns = true;
    o.firstRow = 1;
    o.lastRow = 1;
    // Among the visible columns Date is 0, so 1 to 3 means Description, Amount and Note.
    o.firstColumn = 1;
    o.lastColumn = 3;
    // Description, Amount and an empty Note: the line stops after Amount.
    QCOMPARE(write(book.transactions, o), QStringLiteral("Rent\t99\r\n"));
    // The new row is appended to the two of the Book and so has index 2.
    Book::addRow(book.transactions, {});
    o.firstRow = 2;
    o.lastRow = 2;
    // No line holds a value: an empty line.
    QCOMPARE(write(book.transactions, o), QStringLiteral("\r\n"));
}

void ConverterToTxtTest::noTable()
{
    Book book;
    ConvertTo_Parametri param(ConvertTo_Parametri::Txt, &book.cartella, nullptr);
    ConverterToTxt writer(param, 1);
    QString text;
    QTextStream out(&text);
    // Both entry points must report failure for a null table and leave the stream untouched,
    // rather than write a header without rows.
    QVERIFY(!writer.Add_Tabella(out, nullptr, 0));
    QVERIFY(!writer.Add_Tabella_Header(out, nullptr));
    out.flush();
    QVERIFY(text.isEmpty());
    QCOMPARE(ConverterToTxt::GetReturnMime(), QStringLiteral("text/plain"));
}

KIVARA_REGISTER_TEST(ConverterToTxtTest)
#include "tst_convertertotxt.moc"
