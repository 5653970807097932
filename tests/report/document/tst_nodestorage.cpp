#include "devtools/testregistry.h"
#include "report/document/nodestorage.h"
#include "report/document/paragraphnode.h"
#include "report/document/tablecellnode.h"
#include "report/document/textnode.h"

#include <QTest>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

Q_DECLARE_METATYPE(std::vector<std::size_t>)

using namespace Report;

class NodeStorageTest : public QObject
{
    Q_OBJECT

private slots:
    void liveMemoryNeverOverlaps_data();
    void liveMemoryNeverOverlaps();
    void freedNodeServesTheNextNodeOfItsSize();
    void threadsNeverShareMemory();
    void freedMemoryIsPoisoned();
};

namespace {

struct MarkedPiece
{
    unsigned char* memory;
    std::size_t size;
    unsigned char mark;
};

// Each piece filled with its own mark: a piece handed out twice or
// overlapping another loses its mark when the other is filled.
std::vector<MarkedPiece> allocateMarkedPieces(const std::vector<std::size_t>& sizes, unsigned char first)
{
    std::vector<MarkedPiece> pieces;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        auto* memory = static_cast<unsigned char*>(NodeStorage::Allocate(sizes[i]));
        const auto mark = static_cast<unsigned char>(first + i % 200);
        std::memset(memory, mark, sizes[i]);
        pieces.push_back({ memory, sizes[i], mark });
    }
    return pieces;
}

bool markedPiecesKept(const std::vector<MarkedPiece>& pieces)
{
    for (const MarkedPiece& piece : pieces)
        for (std::size_t b = 0; b < piece.size; ++b)
            if (piece.memory[b] != piece.mark)
                return false;
    return true;
}

} // namespace

void NodeStorageTest::liveMemoryNeverOverlaps_data()
{
    QTest::addColumn<std::vector<std::size_t>>("sizes");
    // Past one block of storage, so that the pieces come from several.
    QTest::newRow("one size") << std::vector<std::size_t>(5000, 96);
    std::vector<std::size_t> mixed;
    for (int i = 0; i < 6000; ++i)
        mixed.push_back(std::size_t(1 + (i * 37) % 300));
    QTest::newRow("mixed sizes, some too large to keep") << mixed;
}

void NodeStorageTest::liveMemoryNeverOverlaps()
{
    QFETCH(std::vector<std::size_t>, sizes);
    std::vector<MarkedPiece> pieces = allocateMarkedPieces(sizes, 1);
    for (const MarkedPiece& piece : pieces)
        QCOMPARE(reinterpret_cast<std::uintptr_t>(piece.memory) % alignof(std::max_align_t), 0u);
    QVERIFY(markedPiecesKept(pieces));

    // Every other piece freed and taken again: the new ones must not land on
    // the pieces still alive.
    std::vector<std::size_t> again;
    for (std::size_t i = 0; i < pieces.size(); i += 2) {
        NodeStorage::Release(pieces[i].memory, pieces[i].size);
        again.push_back(pieces[i].size);
    }
    std::vector<MarkedPiece> alive;
    for (std::size_t i = 1; i < pieces.size(); i += 2)
        alive.push_back(pieces[i]);
    std::vector<MarkedPiece> renewed = allocateMarkedPieces(again, 7);
    QVERIFY(markedPiecesKept(alive));
    QVERIFY(markedPiecesKept(renewed));
    for (const std::vector<MarkedPiece>* list : { &alive, &renewed })
        for (const MarkedPiece& piece : *list)
            NodeStorage::Release(piece.memory, piece.size);
}

void NodeStorageTest::freedNodeServesTheNextNodeOfItsSize()
{
    // Deleted through the interface, each node gives back the size of its
    // own class: memory put back under another size would later be handed
    // out over a live node.
    INode* cell = new TableCellNode(QStringLiteral("12.50"), 1);
    INode* paragraph = new ParagraphNode();
    const void* cellMemory = cell;
    const void* paragraphMemory = paragraph;
    delete cell;
    delete paragraph;
    // Taken back in the opposite order, for the two may share a size.
    void* sameAsParagraph = NodeStorage::Allocate(sizeof(ParagraphNode));
    void* sameAsCell = NodeStorage::Allocate(sizeof(TableCellNode));
    QCOMPARE(static_cast<const void*>(sameAsCell), cellMemory);
    QCOMPARE(static_cast<const void*>(sameAsParagraph), paragraphMemory);
    NodeStorage::Release(sameAsCell, sizeof(TableCellNode));
    NodeStorage::Release(sameAsParagraph, sizeof(ParagraphNode));
}

void NodeStorageTest::threadsNeverShareMemory()
{
    // Two threads building and freeing trees at once must never get the
    // same memory; each checks its own nodes' texts after the other ran.
    bool kept[2] = { true, true };
    const auto build = [&kept](int which) {
        for (int round = 0; round < 20; ++round) {
            std::vector<TextNode*> nodes;
            for (int i = 0; i < 500; ++i)
                nodes.push_back(new TextNode(QString::number(which * 100000 + i)));
            for (int i = 0; i < 500; ++i)
                if (nodes[i]->GetText() != QString::number(which * 100000 + i))
                    kept[which] = false;
            for (TextNode* node : nodes)
                delete node;
        }
    };
    std::thread first(build, 0);
    std::thread second(build, 1);
    first.join();
    second.join();
    QVERIFY(kept[0]);
    QVERIFY(kept[1]);
}

void NodeStorageTest::freedMemoryIsPoisoned()
{
#if defined(__SANITIZE_ADDRESS__)
    // A freed node stays unreadable, so that the sanitizer still catches a
    // node used after it was deleted.
    auto* node = new TextNode(QStringLiteral("x"));
    void* memory = node;
    QVERIFY(!__asan_address_is_poisoned(memory));
    delete node;
    QVERIFY(__asan_address_is_poisoned(memory));
    void* again = NodeStorage::Allocate(sizeof(TextNode));
    QCOMPARE(again, memory);
    QVERIFY(!__asan_address_is_poisoned(again));
    NodeStorage::Release(again, sizeof(TextNode));
#else
    QSKIP("only a build with AddressSanitizer poisons freed memory");
#endif
}

KIVARA_REGISTER_TEST(NodeStorageTest)

#include "tst_nodestorage.moc"
