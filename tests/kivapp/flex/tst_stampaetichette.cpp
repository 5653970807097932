/*
 * Checks the label printer by building an address book, running the printer over it and inspecting
 * the document tree and style rules that result. A test sets its parameters and calls layOut,
 * which fills a Sheets with the book, the printer, the document and a recording style sheet. grid
 * then flattens a table of that document into strings to compare, while the recording sheet
 * answers what a selector was given. The odd-grid and refusal tests also install their own message
 * manager, so that messages can be counted, and the odd-grid test sends the document through the
 * preview's layout.
 */
#include "base/services/msgmgr.h"
#include "base/tables/tabdatiselection.h"
#include "devtools/testregistry.h"
#include "kivapp/flex/stampaetichette.h"
#include "report/css/cssattr.h"
#include "report/css/cssselector.h"
#include "report/css/cssstyle.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "report/document/tablenode.h"
#include "report/layout/docview.h"
#include "report/layout/layoutcontext.h"
#include "report/outputs/qtmarginsf.h"
#include "tests/kivapp/flex/addressbook.h"
#include "tests/report/devices/imagedevice.h"
#include "tests/support/scopedmanagers.h"

#include <QTest>

namespace {

// Remembers every rule added, in order, with its selector text.
class RecordingSheet : public Report::CssStyleSheet
{
public:
    Report::CssStyle* AddStyle(const QString& selector) override
    {
        // The base class creates the style and the pointer is recorded at once, so attributes set
        // on it after this call are still seen when value() reads it.
        Report::CssStyle* style = Report::CssStyleSheet::AddStyle(selector);
        rules.append({ selector, style });
        return style;
    }
    Report::CssStyle* AddStyle(const Report::CssSelector& selector) override
    {
        Report::CssStyle* style = Report::CssStyleSheet::AddStyle(selector);
        // value() compares selector texts exactly, so surrounding spaces must go for
        // "td.left-printer-margin" to match.
        rules.append({ selector.ToString().trimmed(), style });
        return style;
    }
    using Report::CssStyleSheet::AddStyle;

    // The value of the first rule of the selector that sets the attribute.
    QString value(const QString& selector, const QString& attribute) const
    {
        const int id = Report::CssAttr::GetAttributeId(attribute);
        for (const auto& rule : rules) {
            const QString* text = rule.second->GetAttribute(id);
            if (rule.first == selector && text)
                return *text;
        }
        return QStringLiteral("<none>");
    }
    QList<QPair<QString, Report::CssStyle*>> rules;
};

// One row per table, one text per cell: "" for an empty cell, the label's
// lines joined with "|".
QList<QStringList> grid(const Report::INode* table)
{
    QList<QStringList> rows;
    for (const Report::INode* row : table->GetChilds()) {
        QStringList cells;
        for (const Report::INode* cell : row->GetChilds()) {
            QStringList lines;
            if (!cell->GetChilds().isEmpty()) {
                // A filled cell is expected to hold a block whose first child is the paragraph;
                // first() needs both lists to be non-empty.
                const Report::INode* paragraph = cell->GetChilds().first()->GetChilds().first();
                for (const Report::INode* part : paragraph->GetChilds()) {
                    // Children with other tags are skipped: spans "A" and "B" with another node
                    // between them give "A|B".
                    if (part->GetTag() == QLatin1String("span"))
                        lines.append(part->GetText());
                }
                cells.append(lines.join(QLatin1Char('|')));
            } else {
                cells.append(QString());
            }
        }
        rows.append(cells);
    }
    return rows;
}

// Members are destroyed in reverse order, so the printer goes before the book whose table it was
// built on.
struct Sheets
{
    std::unique_ptr<KivCartella> book;
    std::unique_ptr<StampaEtichette> printer;
    Report::DocumentNode document;
    RecordingSheet sheet;
};

// Labels "L0", "L1" ... of `count` contacts laid out with the parameters.
bool layOut(Sheets& s, int count, StruStampaEtichette p, QtMarginsF margins = QtMarginsF())
{
    // Replaces the book while a printer from an earlier call would still stand, so use a fresh
    // Sheets per call, as the tests do with a second one.
    s.book = newAddressBook();
    if (!s.book)
        return false;
    KDTabDati* contacts = s.book->GetTabDati(100);
    QList<QMap<int, QString>> rows;
    // The number in the text is the contact's position, which lets a test trace a label back to
    // its row.
    for (int i = 0; i < count; ++i)
        rows.append({ { 3101, QStringLiteral("L%1").arg(i) } });
    setRows(contacts, rows);
    // Overwrites any label text the caller set; the number is the column filled above, so a label
    // shows just its "L" text.
    p.testoLabel = QStringLiteral("<3101>");
    s.printer = std::make_unique<StampaEtichette>(s.book->GetKivAction(), contacts,
        TabDatiSelection(ColonnaList(), 0, TabDatiSelection::Fine, 0, TabDatiSelection::Fine));
    // On refusal the printer stays in the Sheets, so a test can still call its document step
    // directly.
    if (!s.printer->SetParametri(p))
        return false;
    return s.printer->CreaDocumento(&s.document, &s.sheet, QSizeF(595.276, 841.89), margins);
}

QStringList row(std::initializer_list<const char*> cells)
{
    QStringList out;
    for (const char* c : cells)
        out.append(QString::fromLatin1(c));
    return out;
}

} // namespace

class StampaEtichetteTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs private slots as test functions, so helpers belong outside this section.
    void thirtyLabelsFillTwoSheets();
    void startPositionLeavesCellsEmpty();
    void rightToLeftRowsKeepTheirClasses();
    void stylesSizeTheGrid();
    void referencesNameTheSourceRows();
    void oddGridsAreBuiltAndLaidOut_data();
    void oddGridsAreBuiltAndLaidOut();
    void countAcrossNoSheetHoldsIsRefused();
};

void StampaEtichetteTest::thirtyLabelsFillTwoSheets()
{
    Sheets s;
    StruStampaEtichette p;
    QVERIFY(layOut(s, 30, p));
    // The default grid is 3 across and 8 down: 24 labels fill the first sheet and the other 6 make
    // two rows on the second.
    const QList<Report::INode*> tables = s.document.GetChilds();
    QCOMPARE(tables.size(), 2);
    QVERIFY(!tables.at(0)->GetClasses().contains(QStringLiteral("pagebreakbefore")));
    QVERIFY(tables.at(1)->GetClasses().contains(QStringLiteral("pagebreakbefore")));
    QCOMPARE(grid(tables.at(0)).size(), 8);
    QCOMPARE(grid(tables.at(0)).first(), row({ "L0", "L1", "L2" }));
    QCOMPARE(grid(tables.at(1)),
        QList<QStringList>({ row({ "L24", "L25", "L26" }), row({ "L27", "L28", "L29" }) }));
    // The outer cells carry the classes of the printer's margins.
    const Report::INode* first = tables.at(0)->GetChilds().first()->GetChilds().first();
    QVERIFY(first->GetClasses().contains(QStringLiteral("top-printer-margin")));
    QVERIFY(first->GetClasses().contains(QStringLiteral("left-printer-margin")));
    const Report::INode* last = tables.at(0)->GetChilds().last()->GetChilds().last();
    QVERIFY(last->GetClasses().contains(QStringLiteral("bottom-printer-margin")));
    QVERIFY(last->GetClasses().contains(QStringLiteral("right-printer-margin")));
    QCOMPARE(s.document.GetTitle().endsWith(QStringLiteral(" Flex")), true);
}

void StampaEtichetteTest::startPositionLeavesCellsEmpty()
{
    Sheets s;
    StruStampaEtichette p;
    // Both positions count from zero: 2 rows of 3 cells plus 1 cell leave 7 empty cells before L0.
    p.inizioRiga = 2;
    p.inizioColonna = 1;
    QVERIFY(layOut(s, 4, p));
    QCOMPARE(grid(s.document.GetChilds().first()),
        QList<QStringList>({ row({ "", "", "" }), row({ "", "", "" }), row({ "", "L0", "L1" }),
            row({ "L2", "L3", "" }) }));
    // A start row beyond the sheet skips nothing.
    Sheets beyond;
    StruStampaEtichette q;
    // Rows run from 0 to 7 on the default sheet, so 8 is the first value out of range.
    q.inizioRiga = 8;
    QVERIFY(layOut(beyond, 2, q));
    QCOMPARE(
        grid(beyond.document.GetChilds().first()), QList<QStringList>({ row({ "L0", "L1", "" }) }));
}

void StampaEtichetteTest::rightToLeftRowsKeepTheirClasses()
{
    Sheets s;
    StruStampaEtichette p;
    p.direzioneDiStampa = 1;
    QVERIFY(layOut(s, 5, p));
    const Report::INode* table = s.document.GetChilds().first();
    QCOMPARE(
        grid(table), QList<QStringList>({ row({ "L2", "L1", "L0" }), row({ "", "L4", "L3" }) }));
    // L3 is the first label of its row but the last cell in the tree, and the left margin class
    // stays with it.
    const Report::INode* firstOfRow = table->GetChilds().at(1)->GetChilds().last();
    QVERIFY(firstOfRow->GetClasses().contains(QStringLiteral("left-printer-margin")));
}

void StampaEtichetteTest::stylesSizeTheGrid()
{
    Sheets s;
    StruStampaEtichette p;
    QtMarginsF printer;
    // 8.5 pt is 3 mm: only beyond page and label margin (1 mm) together.
    printer.left = printer.top = printer.right = printer.bottom = 8.5;
    QVERIFY(layOut(s, 1, p, printer));
    QCOMPARE(s.sheet.value("@page", "margin-left"), QStringLiteral("0mm"));
    QCOMPARE(s.sheet.value("@page", "margin-top"), QStringLiteral("0mm"));
    // 595.276 pt is 210 mm, the whole page width; the height of 841.89 pt is 297 mm, and divided
    // by 8 rows gives 37.125 mm.
    QCOMPARE(s.sheet.value("table", "width"), QStringLiteral("210mm"));
    QCOMPARE(s.sheet.value("tr", "height"), QStringLiteral("37.125mm"));
    QCOMPARE(s.sheet.value(".labeltext", "overflow-shrink-max"), QStringLiteral("0.666667"));
    QCOMPARE(s.sheet.value(".labeltext", "font-size"), QStringLiteral("12pt"));
    QCOMPARE(s.sheet.value(".labeltext", "overflow"), QStringLiteral("shrink"));
    // 8.5 pt is 2.99861 mm; less the 1 mm already kept free, 1.99861 mm remains as padding.
    QCOMPARE(s.sheet.value("td.left-printer-margin", "padding-left"), QStringLiteral("1.99861mm"));
    // Printer margins within page and label margins add no padding.
    Sheets narrow;
    QVERIFY(layOut(narrow, 1, p, QtMarginsF()));
    QCOMPARE(
        narrow.sheet.value("td.left-printer-margin", "padding-left"), QStringLiteral("<none>"));
}

void StampaEtichetteTest::referencesNameTheSourceRows()
{
    Sheets s;
    StruStampaEtichette p;
    p.soloRigheSelezionate = true;
    p.selezioneDaRiga = 3;
    p.selezioneARiga = 4;
    p.nrCopie = 2;
    QVERIFY(layOut(s, 6, p));
    const QList<TipoMessaggio> refs = s.printer->GetDocReferences();
    QCOMPARE(refs.size(), 4);
    QList<int> rows;
    for (const TipoMessaggio& ref : refs)
        rows.append(ref.nrRiga);
    // Copies of a row follow one another, with one reference per printed label rather than per
    // contact.
    QCOMPARE(rows, QList<int>({ 3, 3, 4, 4 }));
    const Report::INode* cells = s.document.GetChilds().first()->GetChilds().first();
    // The third cell holds the first copy of row 4. Its value 2 matches the zero-based position in
    // the reference list, not the row number.
    QCOMPARE(cells->GetChilds().at(2)->GetDataRef(), 2);
}

void StampaEtichetteTest::oddGridsAreBuiltAndLaidOut_data()
{
    // Names and types must match the QFETCH lines of the test; the margin is written 0.0 because
    // an int would not fit a double column.
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");
    QTest::addColumn<double>("margin");
    QTest::newRow("no column") << 0 << 8 << 0.0;
    QTest::newRow("no row") << 3 << 0 << 0.0;
    QTest::newRow("negative counts") << -2 << -3 << 0.0;
    QTest::newRow("ten thousand labels") << 100 << 100 << 0.0;
    QTest::newRow("margins wider than the page") << 3 << 8 << 2200.0;
}

// Whatever the grid, every label gets its cell, no message is added and the
// preview can lay the document out.
void StampaEtichetteTest::oddGridsAreBuiltAndLaidOut()
{
    QFETCH(int, across);
    QFETCH(int, down);
    QFETCH(double, margin);
    // Declared before the managers object, so it outlives the one that refers to it.
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    Sheets s;
    StruStampaEtichette p;
    p.nrLabelOriz = across;
    p.nrLabelVert = down;
    p.margineFoglioSx = margin;
    QVERIFY(layOut(s, 3, p));
    QVERIFY(messages.GetListaMessaggi().isEmpty());
    QStringList labels;
    for (const Report::INode* table : s.document.GetChilds()) {
        for (const QStringList& cells : grid(table)) {
            for (const QString& cell : cells) {
                if (!cell.isEmpty())
                    labels.append(cell);
            }
        }
    }
    // The labels are flattened sheet by sheet and row by row, so this proves order and
    // completeness whatever number of cells a row got.
    QCOMPARE(labels, QStringList({ "L0", "L1", "L2" }));
    QCOMPARE(s.printer->GetDocReferences().size(), 3);

    ImageDevice device;
    Report::LayoutContext context;
    Report::DocView view(s.document, &s.sheet);
    view.Layout(device, context, QSizeF(595.276, 841.89), 0);
    // A single Layout call has to finish the work, even for the margin of 2200.
    QVERIFY(view.IsLayoutDone());
    QVERIFY(view.TotalPages() >= 1);
}

// Each row is padded with empty cells up to the count across: a stored
// count no sheet can hold must not fill memory with them.
void StampaEtichetteTest::countAcrossNoSheetHoldsIsRefused()
{
    MsgMgr messages;
    ScopedManagers managers;
    managers.set(&messages);
    Sheets s;
    StruStampaEtichette p;
    // Padding a single row for 3 labels would take 999,999,997 empty cells.
    p.nrLabelOriz = 1000000000;
    QVERIFY(!layOut(s, 3, p));
    QCOMPARE(messages.GetListaMessaggi().size(), 1);

    // Built through the document step alone, as the creator does whatever
    // the parameters step answered.
    QVERIFY(!s.printer->CreaDocumento(&s.document, &s.sheet, QSizeF(595.276, 841.89), QtMarginsF()));
    QVERIFY(s.document.GetChilds().isEmpty());
    // The second refusal adds a message of its own, and the document stays without tables.
    QCOMPARE(messages.GetListaMessaggi().size(), 2);
}

// The class with Q_OBJECT lives in a .cpp file, so its moc output has to be included after it.
KIVARA_REGISTER_TEST(StampaEtichetteTest)
#include "tst_stampaetichette.moc"
