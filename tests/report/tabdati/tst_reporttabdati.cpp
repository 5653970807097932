/*
 * Builds small tables, prints them through ReportTabDati into a document tree, and checks the
 * nodes, texts and classes that result. Most tests fill a PrintBook, construct a Printout from it
 * with a selection, and read back table nodes, rows, cells, captions and page sections; a few
 * drive the builder directly to reach its setters and null handling. A Printout shows the book as
 * it stood when it was constructed, so a test that changes rows or settings constructs a new one.
 * GeneratedBook adds seeded random tables with an independently computed expected result, which is
 * compared with the node tree and with text read back from an exported PDF.
 */
#include "devtools/testregistry.h"
#include "report/css/cssdefaultstyles.h"
#include "report/document/documentfields.h"
#include "report/document/fieldnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/document/textnode.h"
#include "report/outputs/qtmarginsf.h"
#include "report/outputs/reportexportertool.h"
#include "system/cdate.h"
#include "system/cstringnumero.h"
#include "tests/report/devices/pdftestsupport.h"
#include "tests/report/tabdati/printtable.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <iterator>

using namespace printtest;
using Report::ReportTabDati;

namespace {

// A null node gives false, so a failed lookup such as firstText returning null makes a positive
// check fail cleanly instead of crashing. A negated check passes on null too, so there the node's
// existence has to be checked separately.
bool hasClass(const Report::INode* node, const QString& name)
{
    return node && node->GetClasses().contains(name);
}

// The printed row numbers of one table, taken from the first cell of each body row. value(0)
// yields an empty string for a row without cells, where at(0) would assert. The table itself must
// not be null.
QStringList rowNumbers(const Report::TableNode* table)
{
    QStringList numbers;
    for (const Report::INode* row : table->GetChilds())
        numbers << cellTexts(row).value(0);
    return numbers;
}

// The first text node below a node, or null.
const Report::INode* firstText(const Report::INode* node)
{
    for (const Report::INode* child : node->GetChilds()) {
        if (child->GetTag() == QLatin1String("span"))
            return child;
        if (const Report::INode* found = firstText(child))
            return found;
    }
    return nullptr;
}

// Paragraph classes and texts of a page header or footer section.
QStringList paragraphs(const Report::INode* section)
{
    QStringList lines;
    for (const Report::INode* p : section->GetChilds())
        lines << p->GetClasses().join(QLatin1Char(' ')) + QLatin1Char('=') + textOf(p);
    return lines;
}

// A table made from a seed: columns of three types, some hidden or left out
// of prints, rows that open sections (with or without column headers and page
// breaks), rows never printed, empty rows and rows of single-word values.
struct GeneratedBook
{
    // Everything random is drawn from this one generator, so the seed decides the table. Adding,
    // removing or reordering a draw changes every table generated after that point, including the
    // one the PDF test relies on to have several sections.
    explicit GeneratedBook(quint32 seed)
    {
        QRandomGenerator rng(seed);
        // A new PrintBook already has its five standard columns, which would otherwise stand in
        // front of the generated ones.
        book.vista.clearColonne();
        const TipoValoreCampo types[] = { TVC_TESTO, TVC_IMPORTO, TVC_NUMERO };
        // bounded(5) gives 0 to 4, so there are 3 to 7 columns, with field numbers from 2000
        // upwards.
        const int columns = 3 + int(rng.bounded(5));
        for (int c = 0; c < columns; ++c) {
            TipoColonna colonna
                = column(2000 + c, QStringLiteral("C%1").arg(c), types[rng.bounded(3)], 200);
            // One column in six on average is hidden, and independently one in six is excluded
            // from print, so a column can be both.
            colonna.SetVisible(rng.bounded(6) != 0);
            colonna.SetExcludeFromPrint(rng.bounded(6) == 0);
            book.vista.append(colonna);
        }
        const int rows = 10 + int(rng.bounded(60));
        for (int r = 0; r < rows; ++r) {
            // Out of 20 values, 0 and 1 make a section header, 2 an empty row, 3 a NOPRINT row,
            // and the other 16 an ordinary data row.
            const quint32 kind = rng.bounded(20);
            if (kind < 2) {
                book.addSection(
                    QStringLiteral("Section%1").arg(r), rng.bounded(2) == 0, rng.bounded(2) == 0);
                continue;
            }
            TipoRiga& row = book.addRow({});
            // The row is marked but still filled with values below, so if it were printed by
            // mistake its texts would show up in the comparison.
            if (kind == 3)
                row.CampoDatiSet(NcdKind, QStringLiteral("NOPRINT"));
            if (kind == 2)
                continue;
            for (int c = 0; c < columns; ++c) {
                // About a quarter of the cells stay without a value, so empty cells occur between
                // filled ones and an ordinary row can end up empty by chance.
                if (rng.bounded(4) == 0)
                    continue;
                const TipoColonna colonna = book.vista.GetColonnaAtPosition(c);
                // n runs from -500 to 1499, so both signs occur. With n = -500 in row 7 the value
                // is "-500.07"; a text cell in row 7, column 2 is "w7c2". Neither form contains a
                // space, which the PDF test needs because it splits the page text into words.
                const int n = int(rng.bounded(2000)) - 500;
                row.CampoDatiSet(colonna.GetNrCampoDati(),
                    colonna.GetDefCampo().tipo == TVC_TESTO
                        ? QStringLiteral("w%1c%2").arg(r).arg(c)
                        : QStringLiteral("%1.%2").arg(n).arg(r % 100, 2, 10, QLatin1Char('0')));
            }
        }
        // The full view stays in the book, and the reduced copy is what column indexes count in. A
        // selection for a generated book must therefore be made from printed, not from book.vista,
        // or its column numbers would mean other columns than in expected().
        printed = book.vista;
        printed.TogliColonneNonStampabili();
    }

    // One line per printed row: its number, then each selected column's
    // display text, as a reader of the table would list them.
    QList<QStringList> expected(int firstRow, int lastRow, int firstColumn, int lastColumn) const
    {
        QList<QStringList> lines;
        const RigaList* rows = book.table->GetRigheMap(KDTabDati::ListaBase);
        for (int i = std::max(firstRow, 0); i <= lastRow && i < rows->count(); ++i) {
            const TipoRiga& row = *rows->at(i);
            const QString kind = row.CampoDatiGetString(NcdKind);
            // Skipped rows still use up their index, so the number of a later row does not move:
            // with a section header at index 0, the first data row is printed as 2.
            if (kind == QLatin1String("SECTION_HEADER") || kind == QLatin1String("NOPRINT"))
                continue;
            QStringList line = { QString::number(i + 1) };
            for (int c = std::max(firstColumn, 0); c <= lastColumn && c < printed.length(); ++c) {
                const TipoColonna colonna = printed.GetColonnaAtPosition(c);
                const QString value = row.CampoDatiGetString(colonna.GetNrCampoDati());
                // An empty value is left as an empty text without asking for a conversion, so the
                // cell keeps its place in the line and later columns stay aligned.
                line << (value.isEmpty() ? QString()
                                         : colonna.GetDefCampo().ConvertiPerOutput(
                                             value, colonna.GetFormato(), nullptr));
            }
            lines << line;
        }
        return lines;
    }

    PrintBook book;
    // The view without the columns that are not printed.
    ColonnaList printed;
};

// Joins the body rows of all tables in document order. Captions and column headers are left out,
// so the result has the same shape as GeneratedBook::expected() however many sections the table
// was split into.
QList<QStringList> printedLines(const Printout& out)
{
    QList<QStringList> lines;
    for (const Report::TableNode* table : out.tables())
        for (const Report::INode* row : table->GetChilds())
            lines << cellTexts(row);
    return lines;
}

} // namespace

// Qt Test runs each private slot as a test of its own, except that a slot ending in _data supplies
// the rows for the slot of the same name without the ending. There is no init slot and no member
// data: each test builds its own book, so tests can be added or moved freely.
class ReportTabDatiTest : public QObject
{
    Q_OBJECT

private slots:
    void threeRowsGiveOneNumberedTable();
    void rangesChooseRowsAndColumns_data();
    void rangesChooseRowsAndColumns();
    void noPrintedRowLeavesHeaderAndFooterOnly();
    void sectionsGiveTablesWithCaptions();
    void firstSectionNeverBreaksThePage();
    void rangeInsideASectionKeepsItsCaption();
    void noPrintRowKeepsItsIndex();
    void textCellsFollowTheirFormat();
    void negativeOnlyOnNumbersAndAmounts();
    void repeatedValuesShowEachRowsOwnText();
    void repeatedDatesKeepEachColumnsFormat();
    void cellClassesAreEachCellsOwn();
    void partRowsLeadBackToTheirTableRows();
    void rowClassesShowStyleMarkEmptinessAndBreak();
    void pageHeaderSectionsFollowTheSettings();
    void pageFooterHoldsDateTimeAndPageNumber();
    void titleOrientationAndSectionLines();
    void linkNumbersFollowFirstRequest();
    void parentlessTableAndNullNodesAreRefused();
    void generatedTablesPrintExactlyTheirSelection_data();
    void generatedTablesPrintExactlyTheirSelection();
    void sectionedTableReadsBackFromPdf();
};

void ReportTabDatiTest::threeRowsGiveOneNumberedTable()
{
    PrintBook book;
    for (const char* text : { "a", "b", "c" })
        book.addDataRow(QLatin1String(text));
    Printout out(book, book.whole(), false);
    QVERIFY(out.built);
    const auto tables = out.tables();
    QCOMPARE(tables.size(), 1);
    // The row number takes the first place, so the view's column k is cell k + 1: Description is
    // column 1 in the view and cell 2 in the row. The same shift applies wherever cells are read
    // by position.
    QCOMPARE(columnClasses(tables[0]),
        QStringList({ "rownr", "Date", "Description", "Amount", "Number", "Note" }));
    QCOMPARE(headRows(tables[0]).size(), 1);
    const Report::INode* head = headRows(tables[0]).first();
    QVERIFY(hasClass(head, ReportTabDati::CLASS_COL_HEADER_ROWR()));
    QCOMPARE(cellTexts(head),
        QStringList({ "", "DateHead", "DescriptionHead", "AmountHead", "NumberHead", "NoteHead" }));
    QVERIFY(hasClass(head->GetChilds().at(0), QStringLiteral("rownr")));
    QVERIFY(hasClass(head->GetChilds().at(2), QStringLiteral("Description")));
    QVERIFY(hasClass(firstText(head->GetChilds().at(2)), QStringLiteral("hcol1")));
    QCOMPARE(rowNumbers(tables[0]), QStringList({ "1", "2", "3" }));
    // Cells without a value are still present as empty cells, which keeps the later ones in their
    // column.
    QCOMPARE(cellTexts(tables[0]->GetChilds().at(1)), QStringList({ "2", "", "b", "", "", "" }));
    QVERIFY(hasClass(tables[0]->GetChilds().at(1)->GetChilds().at(0), QStringLiteral("rownr")));
    // Captions: the table's header, as no caption text is set.
    QCOMPARE(textOf(caption(tables[0])), QStringLiteral("Transactions"));
    // Outline 0 belongs to a table without a section; tables opened by a section header get 1.
    QCOMPARE(caption(tables[0])->GetOutline(), 0);
}

// Indexes are zero-based and both ends are included, while the printed numbers start at 1: rows 5
// to 7 appear as 6, 7 and 8. The rownr column is expected in addition to the chosen columns.
void ReportTabDatiTest::rangesChooseRowsAndColumns_data()
{
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<int>("firstColumn");
    QTest::addColumn<int>("lastColumn");
    QTest::addColumn<bool>("onlySelection");
    QTest::addColumn<bool>("rangeBefore");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("columns");

    const QStringList all = { "rownr", "Date", "Description", "Amount", "Number", "Note" };
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << QString::number(i);
    QTest::newRow("rows 5 to 7, columns 1 to 2")
        << 5 << 7 << 1 << 2 << true << false << QStringList({ "6", "7", "8" })
        << QStringList({ "rownr", "Description", "Amount" });
    QTest::newRow("selection equal to the whole table")
        << 0 << TabDatiSelection::Fine << 0 << TabDatiSelection::Fine << true << false << ten
        << all;
    // The same ranges as in the first case, but with the selection switched off, so all ten rows
    // and all columns must come out.
    QTest::newRow("selection not asked for") << 5 << 7 << 1 << 2 << false << false << ten << all;
    QTest::newRow("a range set before is ignored")
        << 0 << TabDatiSelection::Fine << 0 << TabDatiSelection::Fine << false << true << ten
        << all;
    // Of ten rows, 8 to 20 leaves indexes 8 and 9; of five columns, 3 to 40 leaves Number and
    // Note.
    QTest::newRow("columns beyond the view stop at its end")
        << 8 << 20 << 3 << 40 << true << false << QStringList({ "9", "10" })
        << QStringList({ "rownr", "Number", "Note" });
    // Empty lists here stand for a document without any table, not for a table without rows.
    QTest::newRow("rows beyond the table")
        << 12 << 20 << 0 << 1 << true << false << QStringList() << QStringList();
}

void ReportTabDatiTest::rangesChooseRowsAndColumns()
{
    QFETCH(int, firstRow);
    QFETCH(int, lastRow);
    QFETCH(int, firstColumn);
    QFETCH(int, lastColumn);
    QFETCH(bool, onlySelection);
    QFETCH(bool, rangeBefore);
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, columns);
    PrintBook book;
    for (int i = 0; i < 10; ++i)
        book.addRow({ { ColDescription, QStringLiteral("d%1").arg(i) },
            { ColAmount, QStringLiteral("%1.00").arg(i) } });
    const TabDatiSelection selection(book.vista, firstRow, lastRow, firstColumn, lastColumn);
    // The builder is used directly because this test has to set ranges on it before CreaDocumento
    // runs.
    ReportTabDati builder(*book.table, selection, QString(), QString(), nullptr);
    builder.SetParametri(book.settings);
    builder.SetSoloSelezione(onlySelection);
    // Ranges narrower than the table, set before the document is created. With the selection not
    // asked for, they must not survive: all ten rows are expected, not only 2 and 3.
    if (rangeBefore) {
        builder.SetRangeRighe(2, 3);
        builder.SetRangeColonne(1, 1);
    }
    Report::DocumentNode document;
    Report::CssStyleSheet sheet;
    QVERIFY(builder.CreaDocumento(&document, &sheet, QSizeF(), QtMarginsF()));
    // Must return here, since the checks below take the first child and there is none.
    if (numbers.isEmpty()) {
        QVERIFY(document.GetChilds().isEmpty());
        return;
    }
    QCOMPARE(document.GetChilds().size(), 1);
    const auto* table = dynamic_cast<const Report::TableNode*>(document.GetChilds().first());
    QVERIFY(table);
    QCOMPARE(columnClasses(table), columns);
    QCOMPARE(rowNumbers(table), numbers);
    QCOMPARE(cellTexts(headRows(table).first()).size(), columns.size());
    // Checks every body row, because a column range applied to the header but not to the rows
    // would pass the checks above.
    for (const Report::INode* row : table->GetChilds())
        QCOMPARE(row->GetChilds().size(), columns.size());
}

// A table without printable rows is still a successful build: title, page header and page footer
// exist, and only the body is empty.
void ReportTabDatiTest::noPrintedRowLeavesHeaderAndFooterOnly()
{
    PrintBook book;
    Printout empty(book, book.whole(), false);
    QVERIFY(empty.built);
    QVERIFY(empty.document.GetChilds().isEmpty());
    QCOMPARE(empty.document.GetHeader()->GetChilds().size(), 3);
    QCOMPARE(empty.document.GetFooter()->GetChilds().size(), 3);
    QCOMPARE(empty.document.GetTitle(), QStringLiteral("Transactions"));

    // Section headers alone print nothing either.
    book.addSection(QStringLiteral("A"));
    Printout sectionsOnly(book, book.whole(), false);
    QVERIFY(sectionsOnly.document.GetChilds().isEmpty());
}

void ReportTabDatiTest::sectionsGiveTablesWithCaptions()
{
    PrintBook book;
    // Attribute 17 supplies the second caption line, and it is repeated under the title of each
    // section.
    book.table->SetAttribute(17, QStringLiteral("Second title"));
    book.addSection(QStringLiteral("A"));
    book.addDataRow(QStringLiteral("a1"));
    book.addDataRow(QStringLiteral("a2"));
    // The second argument decides whether the section's table has column headers, the third
    // whether it starts on a new page. B has no headers and a page break, so it differs from A in
    // both.
    book.addSection(QStringLiteral("B"), false, true);
    book.addDataRow(QStringLiteral("b1"));
    Printout out(book, book.whole(), false);
    const auto tables = out.tables();
    QCOMPARE(tables.size(), 2);

    QCOMPARE(paragraphs(caption(tables[0])),
        QStringList({ "tablecaption1=A", "tablecaption2=Second title" }));
    QVERIFY(hasClass(caption(tables[0]), QStringLiteral("tablecaption")));
    QCOMPARE(caption(tables[0])->GetOutline(), 1);
    QCOMPARE(headRows(tables[0]).size(), 1);
    QVERIFY(!hasClass(tables[0], QStringLiteral("tablepagebreak")));
    QCOMPARE(rowNumbers(tables[0]), QStringList({ "2", "3" }));

    QCOMPARE(paragraphs(caption(tables[1])),
        QStringList({ "tablecaption1=B", "tablecaption2=Second title" }));
    QCOMPARE(caption(tables[1])->GetOutline(), 1);
    QVERIFY(headRows(tables[1]).isEmpty());
    QVERIFY(hasClass(tables[1], QStringLiteral("tablepagebreak")));
    // The header rows count as table rows: A is index 0, a1 and a2 are 1 and 2, B is 3, so b1 has
    // index 4 and is printed as 5.
    QCOMPARE(rowNumbers(tables[1]), QStringList({ "5" }));

    // Without table captions there is no caption at all.
    book.settings.stIntTestoTab = false;
    Printout bare(book, book.whole(), false);
    QCOMPARE(bare.tables().size(), 2);
    // Two tables remain, so switching captions off removes the caption nodes without joining the
    // sections.
    QVERIFY(!caption(bare.tables()[0]));
}

// Section A asks for a page break and must not get one, as nothing is printed before it. The break
// asked for by B does hold, which shows that the setting is dropped for the first table and not in
// general.
void ReportTabDatiTest::firstSectionNeverBreaksThePage()
{
    PrintBook book;
    book.addSection(QStringLiteral("A"), true, true);
    book.addDataRow(QStringLiteral("a1"));
    // Two headers in a row: only the last one's title, header and break hold.
    book.addSection(QStringLiteral("skipped"), true, false);
    book.addSection(QStringLiteral("B"), false, true);
    book.addDataRow(QStringLiteral("b1"));
    Printout out(book, book.whole(), false);
    const auto tables = out.tables();
    QCOMPARE(tables.size(), 2);
    QVERIFY(!hasClass(tables[0], QStringLiteral("tablepagebreak")));
    QVERIFY(hasClass(tables[1], QStringLiteral("tablepagebreak")));
    QCOMPARE(textOf(caption(tables[1])), QStringLiteral("B"));
    QVERIFY(headRows(tables[1]).isEmpty());
}

// The range covers only index 4, while the header of section B is at index 2. The builder has to
// take the caption from the last header before the range, neither losing it nor using that of A.
void ReportTabDatiTest::rangeInsideASectionKeepsItsCaption()
{
    PrintBook book;
    book.addSection(QStringLiteral("A"));
    book.addDataRow(QStringLiteral("a1"));
    book.addSection(QStringLiteral("B"));
    book.addDataRow(QStringLiteral("b1"));
    book.addDataRow(QStringLiteral("b2"));
    Printout out(book, TabDatiSelection(book.vista, 4, 4, 0, TabDatiSelection::Fine), true);
    const auto tables = out.tables();
    QCOMPARE(tables.size(), 1);
    QCOMPARE(textOf(caption(tables[0])), QStringLiteral("B"));
    QCOMPARE(rowNumbers(tables[0]), QStringList({ "5" }));
}

// Row 2 is left out and the others keep the numbers 1, 3 and 4 instead of closing the gap, so a
// printed number still identifies the row in the table. The lower-case kind counts as an ordinary
// row.
void ReportTabDatiTest::noPrintRowKeepsItsIndex()
{
    PrintBook book;
    book.addDataRow(QStringLiteral("a"));
    book.addRow(
        { { NcdKind, QStringLiteral("NOPRINT") }, { ColDescription, QStringLiteral("x") } });
    book.addDataRow(QStringLiteral("c"));
    // Compared case-sensitively.
    book.addRow(
        { { NcdKind, QStringLiteral("noprint") }, { ColDescription, QStringLiteral("d") } });
    Printout out(book, book.whole(), false);
    QCOMPARE(rowNumbers(out.tables().first()), QStringList({ "1", "3", "4" }));

    // A lone NOPRINT row still opens a table with its column header.
    PrintBook lone;
    lone.addRow({ { NcdKind, QStringLiteral("NOPRINT") } });
    Printout opened(lone, lone.whole(), false);
    QCOMPARE(opened.tables().size(), 1);
    QCOMPARE(headRows(opened.tables().first()).size(), 1);
    QVERIFY(opened.tables().first()->GetChilds().isEmpty());
}

// One row holds the same path in four text columns that differ only in their format, so
// differences in text, class or link come from the format alone. The format "file" shortens the
// path to its last part but sets no link.
void ReportTabDatiTest::textCellsFollowTheirFormat()
{
    PrintBook book;
    book.vista.clearColonne();
    const QString path = QStringLiteral("/home/user/docs/invoice.pdf");
    struct Case
    {
        const char* format;
        const char* shown;
        bool link;
    };
    const Case cases[]
        = { { "link", "/home/user/docs/invoice.pdf", true }, { "link:symbol", ">>", true },
              { "file", "invoice.pdf", false }, { "", "/home/user/docs/invoice.pdf", false } };
    int ncd = 2000;
    QList<QPair<int, QString>> cells;
    for (const Case& c : cases) {
        TipoColonna colonna = column(ncd, QStringLiteral("C%1").arg(ncd), TVC_TESTO);
        colonna.SetFormato(QLatin1String(c.format));
        book.vista.append(colonna);
        // The field number is raised after use, so each column and its cell share one number:
        // 2000, 2001, 2002 and 2003.
        cells << qMakePair(ncd++, path);
    }
    book.addRow(cells);
    Printout out(book, book.whole(), false);
    const Report::INode* row = out.tables().first()->GetChilds().first();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Report::INode* cell = row->GetChilds().at(i + 1);
        QCOMPARE(textOf(cell), QLatin1String(cases[i].shown));
        const Report::INode* text = firstText(cell);
        QVERIFY(text);
        QCOMPARE(hasClass(text, QStringLiteral("urllink")), cases[i].link);
        // The raw value is the target, in the form the node keeps links.
        Report::TextNode target;
        if (cases[i].link)
            target.SetUrlLink(path);
        QCOMPARE(text->GetUrlLink() ? *text->GetUrlLink() : QString(),
            target.GetUrlLink() ? *target.GetUrlLink() : QString());
    }
}

// Note and Description receive values with a minus sign too, but they must stay unmarked: the mark
// depends on the column's type as well as on the text. In the second row neither the positive
// amount nor the zero is marked.
void ReportTabDatiTest::negativeOnlyOnNumbersAndAmounts()
{
    PrintBook book;
    book.addRow({ { ColAmount, QStringLiteral("-12.50") }, { ColNumber, QStringLiteral("-3") },
        { ColNote, QStringLiteral("-7") }, { ColDescription, QStringLiteral("-1") } });
    book.addRow({ { ColAmount, QStringLiteral("12.50") }, { ColNumber, QStringLiteral("0") } });
    Printout out(book, book.whole(), false);
    const auto& rows = out.tables().first()->GetChilds();
    const auto negative = [](const Report::INode* cell) { return hasClass(cell, "negative"); };
    const Report::INode* first = rows.at(0);
    QVERIFY(negative(first->GetChilds().at(3)));
    QVERIFY(negative(first->GetChilds().at(4)));
    QVERIFY(!negative(first->GetChilds().at(2)));
    QVERIFY(!negative(first->GetChilds().at(5)));
    for (const Report::INode* cell : rows.at(1)->GetChilds())
        QVERIFY(!negative(cell));
    // Every cell carries its column's name, with or without a value.
    QVERIFY(hasClass(rows.at(1)->GetChilds().at(1), QStringLiteral("Date")));
    QVERIFY(hasClass(first->GetChilds().at(3), QStringLiteral("Amount")));
}

void ReportTabDatiTest::repeatedValuesShowEachRowsOwnText()
{
    // Rows that repeat the value above, in turn with rows that change it or
    // have none, as a card's dates and amounts do.
    PrintBook book;
    // The order matters: a value is repeated directly, one column changes while the other repeats,
    // an empty row intervenes, and an earlier date returns. A text wrongly carried over from the
    // row above or from an earlier value would show in at least one of these rows.
    const QList<QPair<QString, QString>> values = { { "20240105", "-12.50" },
        { "20240105", "-12.50" }, { "20240106", "-12.50" }, { "", "" }, { "20240106", "3" },
        { "20240105", "-12.50" }, { "20240105", "" } };
    for (const auto& value : values)
        book.addRow({ { ColDate, value.first }, { ColAmount, value.second } });
    Printout out(book, book.whole(), false);
    QVERIFY(out.built);
    const auto& rows = out.tables().first()->GetChilds();
    QCOMPARE(rows.size(), values.size());
    // Takes the cell position, in which 0 is the row number, and subtracts 1 to find the column in
    // the view.
    const auto shown = [&book](int column, const QString& value) {
        const TipoColonna colonna = book.vista.GetColonnaAtPosition(column - 1);
        return value.isEmpty()
            ? QString()
            : colonna.GetDefCampo().ConvertiPerOutput(value, colonna.GetFormato(), nullptr);
    };
    // If both dates were displayed alike, a date carried over from another row could not be told
    // from the right one and the loop would prove little.
    QVERIFY(shown(1, "20240105") != shown(1, "20240106"));
    for (int r = 0; r < values.size(); ++r) {
        const QStringList texts = cellTexts(rows.at(r));
        QCOMPARE(texts.value(1), shown(1, values[r].first));
        QCOMPARE(texts.value(3), shown(3, values[r].second));
        QCOMPARE(hasClass(rows.at(r)->GetChilds().at(3), "negative"),
            values[r].second.startsWith(QLatin1Char('-')));
    }
}

void ReportTabDatiTest::repeatedDatesKeepEachColumnsFormat()
{
    // Two date columns of their own formats over the same days, each day met
    // again after others: every cell shows its column's text of its date.
    PrintBook book;
    book.vista.clearColonne();
    const int other = 2100;
    book.vista.append(column(ColDate, QStringLiteral("Date"), TVC_DATA));
    TipoColonna dotted = column(other, QStringLiteral("Due"), TVC_DATA);
    dotted.SetFormato(QStringLiteral("dd.MM.yyyy"));
    book.vista.append(dotted);
    const QStringList days = { "20240105", "20240106", "20240105", "20240107", "20240106",
        "20240105" };
    // The second column runs one row ahead: row 0 has 20240105 and 20240106, and row 5 wraps round
    // to days[0]. Both columns thus meet the same dates but at different times, so a text
    // remembered by date without regard to the column would be found out.
    for (int r = 0; r < days.size(); ++r)
        book.addRow({ { ColDate, days[r] }, { other, days[(r + 1) % days.size()] } });
    Printout out(book, book.whole(), false);
    QVERIFY(out.built);
    const auto& rows = out.tables().first()->GetChilds();
    QCOMPARE(rows.size(), days.size());
    // Here the position counts in the view, from 0, so the cell to compare with is one further on.
    const auto shown = [&book](int position, const QString& value) {
        const TipoColonna colonna = book.vista.GetColonnaAtPosition(position);
        return colonna.GetDefCampo().ConvertiPerOutput(value, colonna.GetFormato(), nullptr);
    };
    QCOMPARE(shown(1, "20240105"), QStringLiteral("05.01.2024"));
    // The two formats must give different texts, or a mix-up between the columns would go
    // unnoticed.
    QVERIFY(shown(0, "20240105") != shown(1, "20240105"));
    for (int r = 0; r < days.size(); ++r) {
        const QStringList texts = cellTexts(rows.at(r));
        QCOMPARE(texts.value(1), shown(0, days[r]));
        QCOMPARE(texts.value(2), shown(1, days[(r + 1) % days.size()]));
    }
}

void ReportTabDatiTest::cellClassesAreEachCellsOwn()
{
    PrintBook book;
    book.addRow({ { ColAmount, QStringLiteral("-12.50") }, { ColDescription, QStringLiteral("a") } });
    book.addRow({ { ColAmount, QStringLiteral("3.00") } });
    book.addRow({ { ColAmount, QStringLiteral("-1.00") } });
    Printout out(book, book.whole(), false);
    QVERIFY(out.built);
    QList<Report::INode*> rows;
    // Walks the document's own children to get rows that are not const, because AddClass below
    // changes the cells.
    for (Report::INode* child : out.document.GetChilds())
        if (dynamic_cast<Report::TableNode*>(child))
            rows = child->GetChilds();
    QCOMPARE(rows.size(), 3);
    // The negative mark comes before the column's name, which every cell
    // carries, as the style rules and the HTML class attribute read them.
    const QList<QStringList> expected = { { "rownr" }, { "Date" }, { "Description" },
        { "negative", "Amount" }, { "Number" }, { "Note" } };
    for (int c = 0; c < expected.size(); ++c)
        QCOMPARE(rows.at(0)->GetChilds().at(c)->GetClasses(), expected.at(c));
    QCOMPARE(rows.at(1)->GetChilds().at(3)->GetClasses(), QStringList({ "Amount" }));

    // A class added to one cell stays on that cell, although the cells of a
    // column start from the same list.
    rows.at(0)->GetChilds().at(3)->AddClass(QStringLiteral("marked"));
    rows.at(1)->GetChilds().at(0)->AddClass(QStringLiteral("marked"));
    QCOMPARE(rows.at(2)->GetChilds().at(3)->GetClasses(), QStringList({ "negative", "Amount" }));
    QCOMPARE(rows.at(1)->GetChilds().at(3)->GetClasses(), QStringList({ "Amount" }));
    QCOMPARE(rows.at(2)->GetChilds().at(0)->GetClasses(), QStringList({ "rownr" }));
    QCOMPARE(rows.at(0)->GetChilds().at(0)->GetClasses(), QStringList({ "rownr" }));
}

void ReportTabDatiTest::partRowsLeadBackToTheirTableRows()
{
    PrintBook book;
    for (const char* text : { "a", "b", "c", "d", "e", "f" })
        book.addDataRow(QLatin1String(text));
    // Returns its results through references, as QVERIFY contains a plain return and so needs a
    // function without a return value. A failure leaves only the lambda; the test is still
    // recorded as failed. The nodes are looked up inside, while the builder and document that
    // produced them exist.
    const auto printedRows = [&book](bool part, QList<int>& found, int& forTable) {
        ReportTabDati builder(*book.table, book.whole(), QString(), QString(), nullptr);
        builder.SetParametri(book.settings);
        if (part)
            builder.SetParte(2, 4, true, -1);
        Report::DocumentNode document;
        Report::CssStyleSheet sheet;
        QVERIFY(builder.CreaDocumento(&document, &sheet, QSizeF(595.28, 841.89), QtMarginsF()));
        for (const Report::INode* child : document.GetChilds()) {
            if (!dynamic_cast<const Report::TableNode*>(child))
                continue;
            forTable = builder.RigaDelNodo(child);
            for (const Report::INode* row : child->GetChilds())
                found << builder.RigaDelNodo(row);
        }
    };
    QList<int> found;
    int forTable = 0;
    printedRows(true, found, forTable);
    // These are table indexes from 0, not the printed numbers, which would be 3, 4 and 5. The
    // table node itself stands for no row and gives -1.
    QCOMPARE(found, QList<int>({ 2, 3, 4 }));
    QCOMPARE(forTable, -1);
    // A whole table keeps no way back.
    found.clear();
    printedRows(false, found, forTable);
    QCOMPARE(found, QList<int>({ -1, -1, -1, -1, -1, -1 }));
}

void ReportTabDatiTest::rowClassesShowStyleMarkEmptinessAndBreak()
{
    PrintBook book;
    const int mark = book.cartella.GetDatiBase().marksDefinition.findOrAdd([] {
        MarksDetails d;
        d.colors[MarksDetails::backgroundColor] = QColor(Qt::yellow);
        return d;
    }());
    // With a mark of 0 the style class expected below would be plain 120, and the test would no
    // longer show that the mark is part of it.
    QVERIFY(mark > 0);
    book.addDataRow(QStringLiteral("styled")).stileNr = 1024;
    TipoRiga& marked = book.addDataRow(QStringLiteral("marked"));
    marked.stileNr = 120;
    marked.SetMarkID(mark);
    book.addRow({});
    // Data only outside the printed columns.
    book.addRow({ { 4500, QStringLiteral("elsewhere") } });
    book.addDataRow(QStringLiteral("new page")).nuovaPagina = true;
    book.addDataRow(QStringLiteral("styled again")).stileNr = 1024;

    Printout out(book, book.whole(), false);
    const auto& rows = out.tables().first()->GetChilds();
    QCOMPARE(rows.size(), 6);
    QCOMPARE(rows.at(0)->GetClasses(), QStringList({ "rs1024" }));
    // The mark fills the bits above the lower 16 and the style number the bits below: mark 1 with
    // style 120 gives 65536 + 120, so the class is rs65656.
    QCOMPARE(
        rows.at(1)->GetClasses(), QStringList({ QStringLiteral("rs%1").arg((mark << 16) + 120) }));
    // An empty row: the row classes and the row without a value each add it.
    QCOMPARE(rows.at(2)->GetClasses(), QStringList({ "empty", "empty" }));
    QCOMPARE(rows.at(3)->GetClasses(), QStringList({ "empty" }));
    QCOMPARE(rows.at(4)->GetClasses(), QStringList({ "tablepagebreak" }));
    // Rows of one style share its name's text, by which the style sheet
    // finds their computed style without keeping a name per row.
    QCOMPARE(rows.at(5)->GetClasses(), QStringList({ "rs1024" }));
    // Compares addresses, not characters: QString copies share one buffer until one is changed, so
    // equal pointers mean that both rows hold the same text object. constData is needed because
    // data() on a non-const string could detach it.
    QVERIFY(rows.at(5)->GetClasses().first().constData()
        == rows.at(0)->GetClasses().first().constData());

    // An empty column range leaves only the row number; an empty row takes
    // the class from the row classes too.
    Printout none(book, TabDatiSelection(book.vista, 0, 2, 3, 2), true);
    const auto& noColumns = none.tables().first()->GetChilds();
    QCOMPARE(noColumns.size(), 3);
    QCOMPARE(noColumns.at(0)->GetClasses(), QStringList({ "rs1024", "empty" }));
    QCOMPARE(cellTexts(noColumns.at(0)), QStringList({ "1" }));
    QCOMPARE(noColumns.at(2)->GetClasses(), QStringList({ "empty", "empty" }));
}

void ReportTabDatiTest::pageHeaderSectionsFollowTheSettings()
{
    PrintBook book;
    book.settings.csIntestCartella1 = QStringLiteral("Doc one");
    book.settings.csIntestCartella2 = QStringLiteral("Doc two");
    book.settings.csIntestTab2 = QStringLiteral("Tab two");
    Printout out(book, book.whole(), false, QtMarginsF(), QString(), QStringLiteral("Second"));
    const auto& header = out.document.GetHeader()->GetChilds();
    QCOMPARE(header.size(), 3);
    QCOMPARE(header.at(0)->GetClasses(), QStringList({ "hfile" }));
    // An empty first line is kept as an empty paragraph when the second has text, so the second
    // keeps its own class hfile2. Further down, where only the first line has text, no empty
    // paragraph follows it.
    QCOMPARE(paragraphs(header.at(0)), QStringList({ "hfile1=", "hfile2=Second" }));
    QCOMPARE(header.at(1)->GetClasses(), QStringList({ "hcart" }));
    QCOMPARE(paragraphs(header.at(1)), QStringList({ "hcart1=Doc one", "hcart2=Doc two" }));
    QCOMPARE(header.at(2)->GetClasses(), QStringList({ "htab" }));
    QCOMPARE(paragraphs(header.at(2)), QStringList({ "htab1=", "htab2=Tab two" }));

    // Empty texts leave an empty section; switched-off sections go.
    book.settings = DefStruTabStampa();
    book.settings.stIntTestoTab = false;
    Printout plain(book, book.whole(), false, QtMarginsF(), QStringLiteral("First"), QString());
    const auto& sections = plain.document.GetHeader()->GetChilds();
    QCOMPARE(sections.size(), 2);
    QCOMPARE(paragraphs(sections.at(0)), QStringList({ "hfile1=First" }));
    // The section that has gone is hcart; htab stays in place without children.
    QCOMPARE(sections.at(1)->GetClasses(), QStringList({ "htab" }));
    QVERIFY(sections.at(1)->GetChilds().isEmpty());
}

// The three footer paragraphs exist even when date, time and page number are all switched off, so
// the positions 0, 1 and 2 stay valid for every setting tested here.
void ReportTabDatiTest::pageFooterHoldsDateTimeAndPageNumber()
{
    PrintBook book;
    book.settings.stIntData = false;
    book.settings.stIntOra = false;
    book.settings.stIntNumPagina = false;
    Printout off(book, book.whole(), false);
    const auto& quiet = off.document.GetFooter()->GetChilds();
    QCOMPARE(quiet.size(), 3);
    QStringList texts;
    for (const Report::INode* p : quiet)
        texts << p->GetClasses().join(QLatin1Char(' ')) + QLatin1Char('=') + textOf(p);
    QCOMPARE(texts, QStringList({ "leftbox=", "printdate=", "pagenr=" }));

    book.settings.stIntData = true;
    book.settings.stIntNumPagina = true;
    Printout on(book, book.whole(), false);
    const auto& footer = on.document.GetFooter()->GetChilds();
    const QString today
        = CStringNumero::ConvSNumToIntDate_YearThousand(CDate::DataOggi(), QString());
    // The time is still off, yet the space that follows the date remains in the text.
    QCOMPARE(textOf(footer.at(1)), today + QLatin1Char(' '));
    const Report::INode* pageNr = footer.at(2);
    QCOMPARE(pageNr->GetChilds().size(), 3);
    QCOMPARE(pageNr->GetChilds().at(0)->GetText(), QStringLiteral("-"));
    // The number is a field between two dashes. Its text in the tree is the PAGE_NR constant and
    // not a digit, as one footer serves all pages.
    QVERIFY(dynamic_cast<const Report::FieldNode*>(pageNr->GetChilds().at(1)));
    QCOMPARE(pageNr->GetChilds().at(1)->GetText(), Report::DocumentFields::PAGE_NR());
    QCOMPARE(pageNr->GetChilds().at(2)->GetText(), QStringLiteral("-"));

    book.settings.stIntData = false;
    book.settings.stIntOra = true;
    Printout time(book, book.whole(), false);
    // The anchors also make sure that nothing is left of the date, not even its space, when only
    // the time is shown.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$"))
                .match(textOf(time.document.GetFooter()->GetChilds().at(1)))
                .hasMatch());
}

void ReportTabDatiTest::titleOrientationAndSectionLines()
{
    PrintBook book;
    ReportTabDati builder(*book.table, book.whole(), QString(), QString(), nullptr);
    QCOMPARE(builder.TitoloReport(), QStringLiteral("Transactions"));
    book.table->SetHeader(QStringLiteral("Accounts"));
    book.table->SetAttribute(8, QStringLiteral("2026"));
    // The builder was made before the header and attribute were changed and still shows the new
    // values, so the title is read from the table at the time of the call. Attribute 8 is added in
    // brackets after two spaces.
    QCOMPARE(builder.TitoloReport(), QStringLiteral("Accounts  [ 2026 ]"));

    // Without settings the result is 2; the horizontal setting, passed on through SetParametri,
    // turns it into 1.
    QCOMPARE(builder.OrientamentoPagina(), 2);
    book.settings.stOrizzontale = true;
    builder.SetParametri(book.settings);
    QCOMPARE(builder.OrientamentoPagina(), 1);

    QCOMPARE(builder.GetLineeMinSezione(), 0);
    book.addDataRow(QStringLiteral("x"));
    book.addSection(QStringLiteral("A")).CampoDatiSet(NcdSectionLines, QStringLiteral("4 lines"));
    book.addSection(QStringLiteral("B")).CampoDatiSet(NcdSectionLines, QStringLiteral("9"));
    // The leading number of "4 lines" is used and the text after it ignored. The value comes from
    // section A, not from the 9 of section B, and the data row in front does not disturb the
    // search. Text without a leading number, as below, gives 0.
    QCOMPARE(builder.GetLineeMinSezione(), 4);
    PrintBook other;
    other.addSection(QStringLiteral("A")).CampoDatiSet(NcdSectionLines, QStringLiteral("many"));
    QCOMPARE(ReportTabDati(*other.table, other.whole(), QString(), QString(), nullptr)
                 .GetLineeMinSezione(),
        0);
}

// Numbers are given out from 1 in the order of first request, and a known link gets its old number
// back. The empty link gets an empty text and uses up no number: c is 3, not 4.
void ReportTabDatiTest::linkNumbersFollowFirstRequest()
{
    PrintBook book;
    ReportTabDati builder(*book.table, book.whole(), QString(), QString(), nullptr);
    QCOMPARE(builder.GetUrlLinkNumber(QStringLiteral("b")), QStringLiteral("1"));
    QCOMPARE(builder.GetUrlLinkNumber(QStringLiteral("a")), QStringLiteral("2"));
    QCOMPARE(builder.GetUrlLinkNumber(QStringLiteral("b")), QStringLiteral("1"));
    QCOMPARE(builder.GetUrlLinkNumber(QString()), QString());
    QCOMPARE(builder.GetUrlLinkNumber(QStringLiteral("c")), QStringLiteral("3"));
}

// StampaTabella reports false without a parent. The five calls after it are checked only by
// returning without a crash, and CreaDocumento with neither document nor style sheet still returns
// true.
void ReportTabDatiTest::parentlessTableAndNullNodesAreRefused()
{
    PrintBook book;
    book.addDataRow(QStringLiteral("a"));
    ReportTabDati builder(*book.table, book.whole(), QString(), QString(), nullptr);
    QVERIFY(!builder.StampaTabella(nullptr, false));
    builder.StampaIntestazionePag(nullptr);
    builder.StampaPiePagina(nullptr);
    builder.StampaIntestazioneCol(nullptr);
    builder.StampaRiga(nullptr, TipoRiga(), 0, false);
    builder.PreparaStili(nullptr, QtMarginsF());
    QVERIFY(builder.CreaDocumento(nullptr, nullptr, QSizeF(), QtMarginsF()));
}

void ReportTabDatiTest::generatedTablesPrintExactlyTheirSelection_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("selection");
    // seed % 3 picks the kind of selection, so the twelve seeds cover each kind four times: seed 3
    // takes the whole table, seed 1 a range of rows, and seed 2 a range of rows and columns.
    for (quint32 seed = 1; seed <= 12; ++seed)
        QTest::addRow("seed %u", seed) << seed << int(seed % 3);
}

void ReportTabDatiTest::generatedTablesPrintExactlyTheirSelection()
{
    QFETCH(quint32, seed);
    QFETCH(int, selection);
    GeneratedBook generated(seed);
    const int rows = generated.book.table->GetNrRighe();
    int firstRow = 0;
    int lastRow = TabDatiSelection::Fine;
    int firstColumn = 0;
    int lastColumn = TabDatiSelection::Fine;
    if (selection >= 1) {
        // A stretch from the first quarter on, so that it often starts inside a section: with 40
        // rows it runs from index 10 to 30, both included.
        firstRow = rows / 4;
        lastRow = rows / 4 + rows / 2;
    }
    if (selection == 2) {
        firstColumn = 1;
        lastColumn = 2;
    }
    Printout out(generated.book,
        TabDatiSelection(generated.printed, firstRow, lastRow, firstColumn, lastColumn), true);
    // expected() receives the same four limits as the selection, so both sides clip open or
    // oversized ranges against the same rows and columns.
    QCOMPARE(printedLines(out), generated.expected(firstRow, lastRow, firstColumn, lastColumn));
}

void ReportTabDatiTest::sectionedTableReadsBackFromPdf()
{
    GeneratedBook generated(7);
    // The expected lines start with the row number, so the numbers have to be printed for the word
    // lists to match.
    generated.book.settings.stNumRiga = true;
    Printout out(generated.book,
        TabDatiSelection(generated.printed, 0, TabDatiSelection::Fine, 0, TabDatiSelection::Fine),
        false);
    // Makes sure that seed 7 still produces several tables; a change to the generator could
    // otherwise turn this into a test of a single one without notice.
    QVERIFY(out.tables().size() > 1);
    QStringList words;
    for (const QStringList& line :
        generated.expected(0, TabDatiSelection::Fine, 0, TabDatiSelection::Fine))
        for (const QString& text : line)
            if (!text.isEmpty())
                words << text;

    // The folder and the PDF in it are deleted when this object goes out of scope, so the file has
    // to be read before the test ends.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("print.pdf"));
    Report::ReportExporterTool tool(out.document, out.sheet, QSizeF(595.28, 841.89), nullptr);
    QVERIFY(tool.ExportPdf(path));
    const QString text = PdfTest::pdfText(path);
    // A text that starts with FAILED is treated as an error report from the reading helper, and is
    // shown as the failure message.
    QVERIFY2(!text.startsWith(QLatin1String("FAILED")), qPrintable(text));
    // Keeps only the words that occur in the table, which drops captions and column headers from
    // the page text. Repeated words stay in the list, so the comparison below checks order and
    // number of occurrences, not just presence.
    const QSet<QString> known(words.cbegin(), words.cend());
    QStringList read;
    for (const QString& word : text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (known.contains(word))
            read << word;
    QCOMPARE(read, words);
    // Each section's caption shows, the sections' titles in order.
    const RigaList* rows = generated.book.table->GetRigheMap(KDTabDati::ListaBase);
    int from = 0;
    for (int i = 0; i < rows->count(); ++i) {
        const QString title = rows->at(i)->CampoDatiGetString(NcdSectionTitle);
        // Looks only at titles whose next row is of no special kind. A section followed at once by
        // another header or a NOPRINT row, or standing last in the table, is passed over, as its
        // title need not appear.
        if (title.isEmpty() || i + 1 >= rows->count()
            || !rows->at(i + 1)->CampoDatiGetString(NcdKind).isEmpty())
            continue;
        // The word boundaries keep Section1 from being found inside Section12. Each search starts
        // where the last title was found, so a caption printed out of order is not found and fails
        // the test.
        const int at = text.indexOf(
            QRegularExpression(QStringLiteral("\\b") + title + QStringLiteral("\\b")), from);
        QVERIFY2(at >= 0, qPrintable(title));
        from = at;
    }
}

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included here,
// after the class definition, or its meta-object code would be missing.
KIVARA_REGISTER_TEST(ReportTabDatiTest)
#include "tst_reporttabdati.moc"
