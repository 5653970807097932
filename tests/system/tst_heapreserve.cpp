#include "devtools/testregistry.h"
#include "system/heapreserve.h"

#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

// The heap readied for a large build: the blocks made while the reserve
// lasts are ordinary blocks that outlive it, whether the build used less or
// more room than it announced.
class HeapReserveTest : public QObject
{
    Q_OBJECT

private slots:
    void blocksOutliveTheReserve_data();
    void blocksOutliveTheReserve();
};

void HeapReserveTest::blocksOutliveTheReserve_data()
{
    QTest::addColumn<int>("announcedMb");
    QTest::addColumn<int>("usedMb");
    QTest::newRow("too small to reserve") << 1 << 4;
    QTest::newRow("less used than announced") << 80 << 20;
    QTest::newRow("more used than announced") << 20 << 40;
}

void HeapReserveTest::blocksOutliveTheReserve()
{
    QFETCH(int, announcedMb);
    QFETCH(int, usedMb);
    std::vector<std::unique_ptr<char[]>> blocks;
    {
        const HeapReserve reserve(std::size_t(announcedMb) << 20);
        // Sizes of a journal line's row object and field array.
        for (std::size_t used = 0; used < (std::size_t(usedMb) << 20);) {
            const std::size_t size = blocks.size() % 2 ? 496 : 152;
            blocks.emplace_back(new char[size]);
            std::memset(blocks.back().get(), char(blocks.size()), size);
            used += size;
        }
        // Freed while the reserve lasts, half the blocks make room again.
        for (std::size_t i = 0; i < blocks.size(); i += 4)
            blocks[i].reset(new char[152]);
    }
    std::vector<char> large(std::size_t(40) << 20, 'x');
    QCOMPARE(large.back(), 'x');
    for (std::size_t i = 1; i < blocks.size(); i += 4)
        QCOMPARE(blocks[i][0], char(i + 1));
}

KIVARA_REGISTER_TEST(HeapReserveTest)
#include "tst_heapreserve.moc"
