/*
 * Runs ConvToLatex over the transactions table of Book and compares the complete text with an
 * expected one, line by line. Each data row sets three export flags and a Selection; write()
 * copies them into a ConvertTo_Parametri and then calls the writer in the order file begin, table,
 * file end. The data rows hold just the lines inside the document environment, and the test adds
 * the frame around them. A last case hands the writer no table and expects failure without output.
 */
#include "devtools/testregistry.h"
#include "report/tabdati/convtolatex.h"
#include "tests/base/export/exportdocument.h"

#include <QTest>
#include <QTextStream>

using namespace exporttest;

namespace convtolatextest {

// Rows and columns are counted from 0, both ends included, and a range counts only when its flag
// is set: the default object exports the whole table although its ranges read 0 to 0.
struct Selection
{
    bool rows = false;
    bool columns = false;
    int firstRow = 0;
    int lastRow = 0;
    int firstColumn = 0;
    int lastColumn = 0;
};

QString write(KDTabDati* table, bool asData, bool titles, bool visibleOnly, const Selection& sel)
{
    ConvertTo_Parametri param(ConvertTo_Parametri::Latex, table->GetCartella(), table);
    param.esportaComeDati = asData;
    param.conTitoliColonne = titles;
    param.soloColonneVisibili = visibleOnly;
    param.selectionOnly = sel.rows;
    param.selectionColumns = sel.columns;
    param.selFirstRow = sel.firstRow;
    param.selLastRow = sel.lastRow;
    param.selFirstColumn = sel.firstColumn;
    param.selLastColumn = sel.lastColumn;
    ConvToLatex writer(param);
    QString text;
    QTextStream out(&text);
    // The first step that fails ends the export and gives a marker text, which no expected output
    // matches.
    if (!writer.Add_FileBegin(out, table->GetCartella()) || !writer.Add_Tabella(out, table, 1)
        || !writer.Add_FileEnd(out))
        return QStringLiteral("<failed>");
    out.flush();
    return text;
}

} // namespace convtolatextest

// Needed for addColumn and QFETCH, which carry the value in a QVariant; the macro has to stand at
// global scope.
Q_DECLARE_METATYPE(convtolatextest::Selection)

using namespace convtolatextest;

class ConvToLatexTest : public QObject
{
    Q_OBJECT

private slots:
    void writesAReportWithATabular_data();
    void writesAReportWithATabular();
    void noTableWritesNothing();
};

void ConvToLatexTest::writesAReportWithATabular_data()
{
    QTest::addColumn<bool>("asData");
    QTest::addColumn<bool>("titles");
    QTest::addColumn<bool>("visibleOnly");
    QTest::addColumn<Selection>("selection");
    QTest::addColumn<QStringList>("body");
    // The markup of the text escaped for LaTeX, nothing else changed.
    const QString tricky
        = QString::fromUtf8("Caf\xc3\xa9 \\& <Bar> \"Zur Post\" 'x' \xe2\x82\xac");
    const QString sharpS = QString::fromUtf8("\xc3\x9f");
    // The second table row shows that empty cells keep their separators: five cells, two of them
    // empty, give four ampersands.
    QTest::newRow("whole table, every column, names line")
        << false << false << false << Selection()
        << QStringList { "Transactions", "\\begin{tabular}{ l  l  l  l  l }",
               "2024-01-31 & " + tricky + " & -1234.50 & " + sharpS + " & secret\\\\",
               "2024-02-01 & Rent & 99 &  & \\\\", "\\end{tabular}" };
    QTest::newRow("visible columns with their XML names")
        << true << true << true << Selection()
        << QStringList { "\\begin{tabular}{ l  l  l  l }", "Date & Description & Amount & Note\\\\",
               "2024-01-31 & " + tricky + " & -1234.50 & " + sharpS + "\\\\",
               "2024-02-01 & Rent & 99 & \\\\", "\\end{tabular}" };
    // The last row, 9, is cut to 1, the index of the second and last row of the table.
    Selection rows;
    rows.rows = true;
    rows.firstRow = 1;
    rows.lastRow = 9;
    QTest::newRow("rows past the end stop at the last row")
        << true << false << true << rows
        << QStringList { "\\begin{tabular}{ l  l  l  l }", "2024-02-01 & Rent & 99 & \\\\",
               "\\end{tabular}" };
    // The row range stays 0 to 0, so one row is left; columns 1 to 2 are the second and third, and
    // the column specification shrinks with them.
    Selection cells;
    cells.rows = true;
    cells.columns = true;
    cells.firstColumn = 1;
    cells.lastColumn = 2;
    QTest::newRow("cells: two columns of one row")
        << true << true << false << cells
        << QStringList { "\\begin{tabular}{ l  l }", "Description & Amount\\\\",
               tricky + " & -1234.50\\\\", "\\end{tabular}" };
    // An inverted range is neither swapped nor an error.
    Selection backwards;
    backwards.rows = true;
    backwards.firstRow = 1;
    backwards.lastRow = 0;
    QTest::newRow("first row after the last: no data rows")
        << true << false << true << backwards
        << QStringList { "\\begin{tabular}{ l  l  l  l }", "\\end{tabular}" };
}

void ConvToLatexTest::writesAReportWithATabular()
{
    QFETCH(bool, asData);
    QFETCH(bool, titles);
    QFETCH(bool, visibleOnly);
    QFETCH(Selection, selection);
    QFETCH(QStringList, body);
    Book book;
    // The empty last entry is what split() yields behind the final line break.
    const QStringList expected = QStringList { "\\documentclass{report}", "\\begin{document}" }
        + body + QStringList { "\\end{document}", "" };
    QCOMPARE(write(book.transactions, asData, titles, visibleOnly, selection)
                 .split(QLatin1Char('\n')),
        expected);
}

void ConvToLatexTest::noTableWritesNothing()
{
    Book book;
    ConvertTo_Parametri param(ConvertTo_Parametri::Latex, &book.cartella, nullptr);
    ConvToLatex writer(param);
    QString text;
    QTextStream out(&text);
    QVERIFY(!writer.Add_Tabella(out, nullptr, 0));
    out.flush();
    QVERIFY(text.isEmpty());
    QCOMPARE(ConvToLatex::GetReturnMime(), QStringLiteral("application/x-tex"));
}

KIVARA_REGISTER_TEST(ConvToLatexTest)
#include "tst_convtolatex.moc"
