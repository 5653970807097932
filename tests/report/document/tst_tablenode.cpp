/*
 * Checks how a report table spreads its content over four fixed parts (caption, head, foot and
 * body) and a separate list of column definitions. Trees are built through the table's own
 * methods, then read back as child lists, as joined text, or as the lines a recording visitor
 * logs. GetChilds on the table answers with the body's rows, so the tests call BaseNode::GetChilds
 * when they want the parts themselves. Nodes handed to a table belong to it until RemoveChild
 * gives them back, which is why removed nodes are deleted by hand here.
 */
#include "devtools/testregistry.h"
#include "report/document/paragraphnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablecolumnnode.h"
#include "report/document/tableheadercellnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/document/textnode.h"
#include "report/document/virtualnode.h"
#include "tests/report/document/recordingdocvisitor.h"

#include <QTest>

#include <memory>

using namespace Report;

class TableNodeTest : public QObject
{
    Q_OBJECT

private slots:
    void newTableHoldsItsFourParts();
    void rowsGoToTheirParts();
    // Qt Test pairs this with nrColumns by the _data suffix and runs nrColumns once for each row
    // it adds, so the two must be renamed together.
    void nrColumns_data();
    void nrColumns();
    void columnDefinitions();
    void visitOrder();
    void textOrder();
    void setCaption();
    void cellContent();
    void partsStayWithTheirTable();
};

namespace {

// Gives the tags in list order, so a comparison checks both which nodes are present and how they
// are ordered.
QStringList tagsOf(const QList<INode*>& nodes)
{
    QStringList tags;
    for (const INode* node : nodes)
        tags << node->GetTag();
    return tags;
}

// Builds one row from a list of spans; a negative span adds a child that is
// not a cell.
void addRow(TableRowNode* row, const QList<int>& spans)
{
    // Zero is passed on as a real span and becomes a cell; the loose text goes in through AddChild
    // because AddCell would wrap it in a cell.
    for (int span : spans) {
        if (span < 0)
            row->AddChild(new TextNode(QStringLiteral("loose")));
        else
            row->AddCell(QString(), QString(), static_cast<unsigned short>(span));
    }
}

} // namespace

void TableNodeTest::newTableHoldsItsFourParts()
{
    TableNode table(QStringLiteral("report grid"));
    QCOMPARE(table.GetTag(), QStringLiteral("table"));
    QCOMPARE(table.GetClasses(), (QStringList { "report", "grid" }));
    // The qualified call bypasses the table's own GetChilds, which would give the rows of the
    // body, here none.
    const QList<INode*>& own = table.BaseNode::GetChilds();
    QCOMPARE(tagsOf(own), (QStringList { "caption", "thead", "tfoot", "tbody" }));
    QCOMPARE(own,
        (QList<INode*> {
            table.GetCaption(), table.GetHeader(), table.GetFooter(), table.GetBody() }));
    for (const INode* part : own)
        QCOMPARE(part->GetParent(), &table);
    QVERIFY(table.GetChilds().isEmpty());
    QCOMPARE(table.GetNrColumns(), 0);
    QVERIFY(table.GetColumn(0) == nullptr);

    // Parts without content are not visited, so a fresh table logs nothing between its own enter
    // and leave.
    RecordingDocVisitor visitor(true);
    table.Accept(visitor);
    QCOMPARE(visitor.lines, (QStringList { "enter table", "leave table" }));
}

void TableNodeTest::rowsGoToTheirParts()
{
    // Rows are added to body, foot and head in mixed order, to show that the target part depends
    // on the method called and that order within a part is the order of adding.
    TableNode table;
    TableRowNode* row = table.AddRow(QStringLiteral("odd"));
    auto* loose = new TableRowNode();
    // A row given to the table's plain AddChild lands in the body after the row from AddRow; the
    // null that follows adds nothing.
    table.AddChild(loose);
    table.AddChild(nullptr);
    TableRowNode* head = table.AddHeaderRow(QStringLiteral("h"));
    auto* foot = new TableRowNode();
    table.AddFooterRow(foot);
    // The cast picks the overload taking a row, since another one takes a class string. A null row
    // leaves the foot unchanged, so foot and foot2 end up as its two rows.
    table.AddFooterRow(static_cast<TableRowNode*>(nullptr));
    TableRowNode* foot2 = table.AddFooterRow(QString());
    auto* head2 = new TableRowNode();
    table.AddHeaderRow(head2);

    QCOMPARE(table.GetChilds(), (QList<INode*> { row, loose }));
    QCOMPARE(row->GetParent(), table.GetBody());
    QCOMPARE(row->GetClasses(), QStringList { "odd" });
    QCOMPARE(table.GetHeader()->GetChilds(), (QList<INode*> { head, head2 }));
    QCOMPARE(table.GetFooter()->GetChilds(), (QList<INode*> { foot, foot2 }));
    QCOMPARE(head->GetParent(), table.GetHeader());

    // A body row removed through the table leaves the body and is the
    // caller's again.
    table.RemoveChild(loose);
    QCOMPARE(table.GetChilds(), QList<INode*> { row });
    QVERIFY(loose->GetParent() == nullptr);
    delete loose;
}

void TableNodeTest::nrColumns_data()
{
    QTest::addColumn<int>("definitions");
    QTest::addColumn<QList<int>>("head");
    QTest::addColumn<QList<int>>("body");
    QTest::addColumn<QList<int>>("foot");
    QTest::addColumn<int>("columns");

    const QList<int> none;
    // The result is the largest of the definition count and the row widths. A span of 0 counts as
    // one column, so this row is 2 + 1 = 3 wide and beats the two definitions.
    QTest::newRow("spans 2 and 0 over two definitions")
        << 2 << none << QList<int> { 2, 0 } << none << 3;
    QTest::newRow("four head cells over one definition")
        << 1 << QList<int> { 1, 1, 1, 1 } << none << none << 4;
    // Here the definitions win: the largest of 5, 1 and 2 is 5.
    QTest::newRow("definitions wider than rows")
        << 5 << QList<int> { 1 } << QList<int> { 2 } << none << 5;
    // Spans add up within a row: 3 + 4 = 7 in the foot against 1 in the body.
    QTest::newRow("foot widest") << 0 << none << QList<int> { 1 } << QList<int> { 3, 4 } << 7;
    QTest::newRow("child that is no cell counts one")
        << 0 << none << QList<int> { 1, -1 } << none << 2;
    // 65535 + 2 = 65537, which leaves 1 after wrapping at 65536; with no definitions to exceed it,
    // the table reports one column.
    QTest::newRow("sums wrap at 16 bits") << 0 << none << QList<int> { 65535, 2 } << none << 1;
}

void TableNodeTest::nrColumns()
{
    QFETCH(int, definitions);
    QFETCH(QList<int>, head);
    QFETCH(QList<int>, body);
    QFETCH(QList<int>, foot);
    TableNode table;
    // Definitions are added first, but an empty span list adds no row at all, so that part stays
    // empty instead of holding a row of width zero.
    for (int i = 0; i < definitions; ++i)
        table.AddColumn(QString());
    if (!head.isEmpty())
        addRow(table.AddHeaderRow(QString()), head);
    if (!body.isEmpty())
        addRow(table.AddRow(QString()), body);
    if (!foot.isEmpty())
        addRow(table.AddFooterRow(QString()), foot);
    // QTEST compares with the "columns" value of the current data row and needs the same type as
    // that column, hence the cast to int.
    QTEST(int(table.GetNrColumns()), "columns");
}

void TableNodeTest::columnDefinitions()
{
    TableNode table;
    TableColumnNode* first = table.AddColumn(QStringLiteral("date"));
    auto* second = new TableColumnNode(QStringLiteral("amount"));
    table.AddColumn(second);
    // Null is ignored and takes up no index, so GetColumn(2) below is still past the end.
    table.AddColumn(static_cast<TableColumnNode*>(nullptr));
    QCOMPARE(table.GetColumn(0), first);
    QCOMPARE(table.GetColumn(1), second);
    QVERIFY(table.GetColumn(2) == nullptr);
    QCOMPARE(second->GetParent(), &table);
    // Definitions are not children.
    QCOMPARE(table.BaseNode::GetChilds().size(), 4);

    // Moved to another table: it leaves the first one's definitions.
    TableNode other;
    // The remaining definition moves up, so second is found at index 0 afterwards. The parent has
    // to change as well, or first would still point at the old table.
    other.AddColumn(first);
    QCOMPARE(table.GetColumn(0), second);
    QVERIFY(table.GetColumn(1) == nullptr);
    QCOMPARE(other.GetColumn(0), first);
    QCOMPARE(first->GetParent(), &other);

    // Removed: the caller owns it.
    other.RemoveChild(first);
    QVERIFY(other.GetColumn(0) == nullptr);
    QVERIFY(first->GetParent() == nullptr);
    delete first;
}

void TableNodeTest::visitOrder()
{
    // The parts are filled in the order body, foot, head, caption, so the expected log can only
    // come from the table's fixed order: caption, columns, head, foot, body.
    TableNode table;
    table.AddColumn(QString());
    table.AddColumn(QString());
    table.GetBody()->AddChild(new TableRowNode());
    table.GetBody()->GetChilds().at(0)->AddChild(new TableCellNode(QStringLiteral("b"), 1));
    table.AddFooterRow(QString())->AddCell(QStringLiteral("f"), QString(), 1);
    TableRowNode* head = table.AddHeaderRow(QString());
    head->AddChild(new TableHeaderCellNode(QStringLiteral("h"), 2));
    // A plain cell in a head row stays a "td", and without text it logs an enter and a leave with
    // nothing between them.
    head->AddCell();
    table.SetCaption(new TextNode(QStringLiteral("c")));

    RecordingDocVisitor visitor;
    table.Accept(visitor);
    QCOMPARE(visitor.lines,
        (QStringList { "enter table", "enter caption", "enter span", "text span: c", "leave span",
            "leave caption", "node col", "node col", "enter thead", "enter tr", "enter th",
            "enter span", "text span: h", "leave span", "leave th", "enter td", "leave td",
            "leave tr", "leave thead", "enter tfoot", "enter tr", "enter td", "enter span",
            "text span: f", "leave span", "leave td", "leave tr", "leave tfoot", "enter tbody",
            "enter tr", "enter td", "enter span", "text span: b", "leave span", "leave td",
            "leave tr", "leave tbody", "leave table" }));

    // Refused entry: no parts, no columns, but the leave.
    RecordingDocVisitor refusing(false, QStringLiteral("table"));
    table.Accept(refusing);
    QCOMPARE(refusing.lines, (QStringList { "enter table", "leave table" }));

    // An empty caption and empty parts are skipped.
    TableNode sparse;
    // The caption still has a child, so it is entered and left, but its empty text is not logged.
    // Head and foot have no rows and leave no trace, while the body row is logged even without
    // cells.
    sparse.SetCaption(new TextNode(QString()));
    sparse.AddRow(QString());
    RecordingDocVisitor sparseVisitor;
    sparse.Accept(sparseVisitor);
    QCOMPARE(sparseVisitor.lines,
        (QStringList { "enter table", "enter caption", "leave caption", "enter tbody", "enter tr",
            "leave tr", "leave tbody", "leave table" }));
}

void TableNodeTest::textOrder()
{
    // Content is added from body back to caption. The trailing blanks come from the texts
    // themselves, as GetText joins the parts without a separator, and the column definition
    // contributes nothing.
    TableNode table;
    table.AddRow(QString())->AddCell(QStringLiteral("body "), QString(), 1);
    table.AddFooterRow(QString())->AddCell(QStringLiteral("foot "), QString(), 1);
    table.AddHeaderRow(QString())->AddCell(QStringLiteral("head "), QString(), 1);
    table.AddColumn(QString());
    table.SetCaption(new TextNode(QStringLiteral("caption ")));
    QCOMPARE(table.GetText(), QStringLiteral("caption head foot body "));
}

void TableNodeTest::setCaption()
{
    TableNode table;
    auto* first = new TextNode(QStringLiteral("one"));
    auto* second = new ParagraphNode(QStringLiteral("two"));
    table.SetCaption(first);
    // The caption holds one child at a time, so second replaces first; first must not be used
    // after this.
    table.SetCaption(second);
    QCOMPARE(table.GetCaption()->GetChilds(), QList<INode*> { second });
    QCOMPARE(second->GetParent(), table.GetCaption());

    // The same node again: kept, not deleted.
    table.SetCaption(second);
    QCOMPARE(table.GetCaption()->GetChilds(), QList<INode*> { second });
    QCOMPARE(table.GetCaption()->GetText(), QStringLiteral("two"));

    // A node from inside the old caption survives it.
    INode* inner = second->GetChilds().at(0);
    table.SetCaption(inner);
    QCOMPARE(table.GetCaption()->GetChilds(), QList<INode*> { inner });
    QCOMPARE(inner->GetText(), QStringLiteral("two"));

    // The table itself cannot be its caption; the old one stays.
    TableNode outer;
    TableRowNode* row = outer.AddRow(QString());
    auto* cell = row->AddCell();
    auto* nested = new TableNode();
    cell->AddChild(nested);
    // ignoreMessage has to come before the call that warns, and the test fails if the warning does
    // not appear. Nested sits in a cell of a row of outer, so taking outer or that row as its
    // caption would close a loop in the tree.
    QTest::ignoreMessage(QtWarningMsg, "Report node: a node cannot be added inside itself");
    nested->SetCaption(&outer);
    nested->SetCaption(new TextNode(QStringLiteral("kept")));
    QTest::ignoreMessage(QtWarningMsg, "Report node: a node cannot be added inside itself");
    nested->SetCaption(row);
    QCOMPARE(nested->GetCaption()->GetText(), QStringLiteral("kept"));

    // Null deletes the caption.
    table.SetCaption(nullptr);
    QVERIFY(table.GetCaption()->GetChilds().isEmpty());
    // Clearing a caption that is already empty must be harmless.
    table.SetCaption(nullptr);
}

void TableNodeTest::cellContent()
{
    TableCellNode cell(QStringLiteral("old"), QStringLiteral("amount"), 3);
    QCOMPARE(cell.GetColSpan(), 3);
    QCOMPARE(cell.GetRowSpan(), 1);
    ParagraphNode* paragraph = cell.AddParagraph(QStringLiteral("p"), QString());
    cell.AddParagraph();
    cell.AddText(QStringLiteral("s"), QStringLiteral("x"));
    QCOMPARE(paragraph->GetParent(), &cell);
    QCOMPARE(tagsOf(cell.GetChilds()), (QStringList { "span", "p", "p", "span" }));

    // SetText replaces all four children, paragraphs included, with a single text and leaves the
    // classes alone; paragraph must not be used from here on.
    cell.SetText(QStringLiteral("new"));
    QCOMPARE(tagsOf(cell.GetChilds()), QStringList { "span" });
    QCOMPARE(cell.GetText(), QStringLiteral("new"));
    QCOMPARE(cell.GetClasses(), QStringList { "amount" });

    // The span is kept in 16 unsigned bits, so -1 reads back as 65535. Zero is stored as it is and
    // not raised to 1.
    cell.SetColSpan(-1);
    QCOMPARE(cell.GetColSpan(), 65535);
    cell.SetColSpan(0);
    QCOMPARE(cell.GetColSpan(), 0);

    // An empty text still gives a (skipped) text child.
    TableRowNode row;
    // Passing a text makes a text child even when it is empty, whereas AddCell without arguments
    // makes none and takes a span of 1. The visitor log below is the same for both cells.
    TableCellNode* empty = row.AddCell(QString(), QStringLiteral("c"), 2);
    QCOMPARE(empty->GetChilds().size(), 1);
    QCOMPARE(empty->GetParent(), &row);
    QCOMPARE(empty->GetColSpan(), 2);
    TableCellNode* bare = row.AddCell();
    QVERIFY(bare->GetChilds().isEmpty());
    QCOMPARE(bare->GetColSpan(), 1);
    RecordingDocVisitor visitor;
    row.Accept(visitor);
    QCOMPARE(visitor.lines,
        (QStringList { "enter tr", "enter td", "leave td", "enter td", "leave td", "leave tr" }));

    TableHeaderCellNode header(QStringLiteral("h"), QStringLiteral("c"), 0);
    QCOMPARE(header.GetTag(), QStringLiteral("th"));
    QCOMPARE(header.GetText(), QStringLiteral("h"));
    // The constructor with just a span creates no child; the one that takes a text does, even for
    // an empty string.
    QCOMPARE(TableHeaderCellNode(1).GetChilds().size(), 0);
    QCOMPARE(TableHeaderCellNode(QString(), 1).GetChilds().size(), 1);
}

void TableNodeTest::partsStayWithTheirTable()
{
    TableNode table;
    table.SetCaption(new TextNode(QStringLiteral("c")));
    table.AddHeaderRow(QString());
    table.AddRow(QString())->AddCell(QStringLiteral("b"), QString(), 1);
    table.AddFooterRow(QString());
    TableColumnNode* column = table.AddColumn(QString());
    // This is a copy of the list, so the later comparisons show that the same four nodes are still
    // there in the same order.
    const QList<INode*> parts = table.BaseNode::GetChilds();

    QTest::ignoreMessage(QtWarningMsg, "Report node: the part of a table cannot be removed");
    table.RemoveChild(table.GetBody());
    QVERIFY(table.GetBody()->GetParent() == &table);

    const char* moveWarning = "Report node: the part of a document or table cannot be moved";
    VirtualNode elsewhere(QStringLiteral("div"));
    // One ignoreMessage covers one warning, so it is repeated before each of the three attempts:
    // adding a part to another node, adding it to its own table, and clearing its parent directly.
    QTest::ignoreMessage(QtWarningMsg, moveWarning);
    elsewhere.AddChild(table.GetHeader());
    QTest::ignoreMessage(QtWarningMsg, moveWarning);
    table.AddChild(table.GetCaption());
    QTest::ignoreMessage(QtWarningMsg, moveWarning);
    table.GetFooter()->SetParent(nullptr);
    QVERIFY(elsewhere.GetChilds().isEmpty());
    QCOMPARE(table.BaseNode::GetChilds(), parts);
    // The refused caption did not slip into the body as a row; the one row added above is still
    // the sole child.
    QCOMPARE(table.GetChilds().size(), 1);

    // DeleteChilds empties the parts and keeps them and the columns.
    table.DeleteChilds();
    QCOMPARE(table.BaseNode::GetChilds(), parts);
    for (const INode* part : parts)
        QVERIFY(part->GetChilds().isEmpty());
    QCOMPARE(table.GetColumn(0), column);
    // The emptied body must still accept rows, which shows that the table remains usable after
    // DeleteChilds.
    table.AddRow(QString());
    QCOMPARE(table.GetChilds().size(), 1);
}

KIVARA_REGISTER_TEST(TableNodeTest)

#include "tst_tablenode.moc"
