#include "devtools/testregistry.h"
#include "report/document/paragraphnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/tablenode.h"
#include "report/document/tablerownode.h"
#include "report/document/textnode.h"
#include "report/document/treearena.h"
#include "report/views/textview.h"

#include <QTest>

#include <memory>

using namespace Report;

class TreeArenaTest : public QObject
{
    Q_OBJECT

private slots:
    void partsBuildOverTheSameMemory();
    void nodesOutsideAScopeComeFromTheHeap();
    void survivorKeepsItsMemory();
    void survivorOutlivesTheArena();
    void innerScopeGivesBackTheOuterArena();
};

namespace {

// A table of `rows` rows of three texts, as a part of a printout builds it.
std::unique_ptr<TableNode> table(int rows)
{
    auto result = std::make_unique<TableNode>();
    for (int r = 0; r < rows; ++r) {
        auto* row = new TableRowNode();
        for (int c = 0; c < 3; ++c) {
            auto* cell = new TableCellNode(1);
            cell->AddChild(new TextNode(QStringLiteral("cell %1.%2").arg(r).arg(c)));
            row->AddChild(cell);
        }
        result->AddChild(row);
    }
    return result;
}

// The table, its caption, head, body and foot, and for each row the row,
// three cells and three texts.
std::size_t nodesOf(int rows)
{
    return 5 + std::size_t(rows) * 7;
}

QString textOfRow(const TableNode& node, int row)
{
    return node.GetChilds().at(row)->GetText();
}

} // namespace

void TreeArenaTest::partsBuildOverTheSameMemory()
{
    TreeArena arena;
    const INode* firstRow = nullptr;
    std::size_t capacity = 0;
    for (int part = 0; part < 20; ++part) {
        const TreeArena::Scope scope(arena);
        const std::unique_ptr<TableNode> built = table(2000);
        QCOMPARE(arena.LiveObjects(), nodesOf(2000));
        QCOMPARE(textOfRow(*built, 1999), QStringLiteral("cell 1999.0cell 1999.1cell 1999.2"));
        // A view of the tree lies beside it.
        const auto* view
            = new TextView(*built->GetChilds().first()->GetChilds().first()->GetChilds().first(),
                nullptr, nullptr);
        QCOMPARE(arena.LiveObjects(), nodesOf(2000) + 1);
        QCOMPARE(view->GetDocNode().GetText(), QStringLiteral("cell 0.0"));
        delete view;
        if (part == 0) {
            firstRow = built->GetChilds().first();
            capacity = arena.Capacity();
            QVERIFY(capacity > 0);
        }
        // Each part starts where the first did, and the arena does not grow.
        QCOMPARE(static_cast<const INode*>(built->GetChilds().first()), firstRow);
        QCOMPARE(arena.Capacity(), capacity);
    }
    QCOMPARE(arena.LiveObjects(), std::size_t(0));
}

void TreeArenaTest::nodesOutsideAScopeComeFromTheHeap()
{
    TreeArena arena;
    // Made on the heap, deleted inside a scope: it goes back to the heap
    // (the sanitizer build reports a block freed twice or never).
    auto* before = new ParagraphNode(QStringLiteral("before"));
    INode* inside = nullptr;
    {
        const TreeArena::Scope scope(arena);
        inside = new TextNode(QStringLiteral("inside"));
        before->AddChild(inside);
        QCOMPARE(arena.LiveObjects(), std::size_t(1));
        delete before;
        QCOMPARE(arena.LiveObjects(), std::size_t(0));
    }
    auto* after = new TextNode(QStringLiteral("after"));
    QCOMPARE(arena.LiveObjects(), std::size_t(0));
    QCOMPARE(after->GetText(), QStringLiteral("after"));
    delete after;
}

void TreeArenaTest::survivorKeepsItsMemory()
{
    TreeArena arena;
    std::unique_ptr<TableNode> kept;
    {
        const TreeArena::Scope scope(arena);
        kept = table(50);
        const std::unique_ptr<TableNode> dropped = table(50);
    }
    QCOMPARE(arena.LiveObjects(), nodesOf(50));
    // The next part must not build over a tree still alive.
    {
        const TreeArena::Scope scope(arena);
        const std::unique_ptr<TableNode> next = table(200);
        QCOMPARE(textOfRow(*kept, 49), QStringLiteral("cell 49.0cell 49.1cell 49.2"));
    }
    QCOMPARE(textOfRow(*kept, 0), QStringLiteral("cell 0.0cell 0.1cell 0.2"));
    kept.reset();
    QCOMPARE(arena.LiveObjects(), std::size_t(0));
}

void TreeArenaTest::survivorOutlivesTheArena()
{
    // The sanitizer build reports a read of freed memory if the arena's
    // blocks went with the arena, and a block freed twice if the survivor
    // went back to the heap.
    auto arena = std::make_unique<TreeArena>();
    std::unique_ptr<TableNode> kept;
    {
        const TreeArena::Scope scope(*arena);
        kept = table(50);
    }
    arena.reset();
    QCOMPARE(textOfRow(*kept, 49), QStringLiteral("cell 49.0cell 49.1cell 49.2"));
    kept.reset();
}

void TreeArenaTest::innerScopeGivesBackTheOuterArena()
{
    TreeArena outer;
    TreeArena inner;
    const TreeArena::Scope outerScope(outer);
    const std::unique_ptr<TextNode> first(new TextNode(QStringLiteral("first")));
    {
        const TreeArena::Scope innerScope(inner);
        const std::unique_ptr<TextNode> second(new TextNode(QStringLiteral("second")));
        QCOMPARE(inner.LiveObjects(), std::size_t(1));
        QCOMPARE(outer.LiveObjects(), std::size_t(1));
    }
    const std::unique_ptr<TextNode> third(new TextNode(QStringLiteral("third")));
    QCOMPARE(outer.LiveObjects(), std::size_t(2));
    QCOMPARE(inner.LiveObjects(), std::size_t(0));
}

KIVARA_REGISTER_TEST(TreeArenaTest)

#include "tst_treearena.moc"
