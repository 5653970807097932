/*
 * Checks that PageCompressor packs a page into the same bytes as libHaru's own flate filter, and
 * that queued pages are handed back in the order they were added. For the first check the
 * generated content goes through Compress and through the library; for the second it goes in with
 * Add, comes out with Take and is inflated again with zlib. The content depends only on its size
 * and seed, so a failing run can be repeated with the same bytes.
 */
#include "devtools/testregistry.h"
#include "report/outputs/pagecompressor.h"

#include <QTest>

#include <hpdf.h>
#include <hpdf_conf.h>
#include <hpdf_doc.h>
#include <hpdf_streams.h>

#include <zlib.h>

using namespace Report;

namespace {

// Page content as the device writes it: text placed cell by cell.
QByteArray contentOf(int size, int seed)
{
    QByteArray data;
    // Whole lines are added until the size is reached, so the last one can run over and is cut
    // below; a size of 0 adds nothing. With seed 3 the first two x positions are 31.35 and 38.35.
    for (int i = 0; data.size() < size; ++i)
        data += QByteArray("q 1 0 0 1 ") + QByteArray::number(28.35 + (i * 7 + seed) % 500) + ' '
            + QByteArray::number(-12.5 * (i % 60)) + " cm BT /F1 8 Tf 0 0 Td <0041"
            + QByteArray::number(i % 97) + "> Tj ET Q\012";
    data.truncate(size);
    return data;
}

// What libHaru's own flate filter writes for `data`.
QByteArray libraryCompressed(const QByteArray& data)
{
    HPDF_Doc doc = HPDF_New(nullptr, nullptr);
    HPDF_Stream source = HPDF_MemStream_New(doc->mmgr, HPDF_STREAM_BUF_SIZ);
    HPDF_Stream target = HPDF_MemStream_New(doc->mmgr, HPDF_STREAM_BUF_SIZ);
    HPDF_Stream_Write(source, reinterpret_cast<const HPDF_BYTE*>(data.constData()),
        HPDF_UINT(data.size()));
    QByteArray compressed;
    if (HPDF_Stream_WriteToStream(source, target, HPDF_STREAM_FILTER_FLATE_DECODE, nullptr)
        == HPDF_OK) {
        for (HPDF_UINT i = 0; i < HPDF_MemStream_GetBufCount(target); ++i) {
            HPDF_UINT length = 0;
            const HPDF_BYTE* bytes = HPDF_MemStream_GetBufPtr(target, i, &length);
            compressed.append(reinterpret_cast<const char*>(bytes), int(length));
        }
    }
    // The streams take their memory from the document's memory manager, so they go before the
    // document does.
    HPDF_Stream_Free(source);
    HPDF_Stream_Free(target);
    HPDF_Free(doc);
    return compressed;
}

QByteArray inflated(const QByteArray& compressed, int size)
{
    // One byte of room more than expected: a result one byte too long shows up in the comparison,
    // a longer one makes uncompress fail.
    QByteArray data(size + 1, '\0');
    uLongf length = uLongf(data.size());
    if (uncompress(reinterpret_cast<Bytef*>(data.data()), &length,
            reinterpret_cast<const Bytef*>(compressed.constData()), uLong(compressed.size()))
        != Z_OK)
        return QByteArray("not inflated");
    data.truncate(int(length));
    return data;
}

} // namespace

class PageCompressorTest : public QObject
{
    Q_OBJECT

private slots:
    void compressesAsTheLibrary_data();
    void compressesAsTheLibrary();
    void pagesComeBackInTheirOrder();
};

void PageCompressorTest::compressesAsTheLibrary_data()
{
    QTest::addColumn<int>("size");
    // Around the library's chunk of input, and a long page.
    for (const int size : { 0, 1, 4095, 4096, 4097, 8192, 250000 })
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

void PageCompressorTest::compressesAsTheLibrary()
{
    QFETCH(int, size);
    const QByteArray data = contentOf(size, 3);
    QByteArray compressed;
    QVERIFY(PageCompressor::Compress(data, compressed));
    const QByteArray expected = libraryCompressed(data);
    // A helper that failed would return nothing, and only size 0 may do so.
    QCOMPARE(expected.isEmpty(), size == 0);
    QCOMPARE(compressed, expected);
}

void PageCompressorTest::pagesComeBackInTheirOrder()
{
    PageCompressor compressor;
    QByteArray compressed;
    bool ok = false;
    // Asked to wait with nothing queued, Take must return false instead of blocking.
    QVERIFY(!compressor.Take(compressed, ok, true));
    QList<QByteArray> pages;
    for (int p = 0; p < 30; ++p) {
        // Length and seed differ per page, 20000 bytes for page 0 and 21073 for page 29, so
        // swapped pages cannot compare equal.
        pages << contentOf(20000 + 37 * p, p);
        compressor.Add(pages.last());
    }
    QCOMPARE(compressor.Count(), 30);
    // Taken without waiting while they come, then waited for.
    int taken = 0;
    // False here means only that the next page is not ready yet, so the loop asks again.
    while (taken < 10) {
        if (!compressor.Take(compressed, ok, false))
            continue;
        QVERIFY(ok);
        QCOMPARE(inflated(compressed, pages[taken].size()), pages[taken]);
        ++taken;
    }
    for (; taken < pages.size(); ++taken) {
        QVERIFY(compressor.Take(compressed, ok, true));
        QVERIFY(ok);
        QCOMPARE(inflated(compressed, pages[taken].size()), pages[taken]);
    }
    QCOMPARE(compressor.Count(), 0);
    QVERIFY(!compressor.Take(compressed, ok, false));
    // Dropped unfinished with the compressor.
    compressor.Add(contentOf(500000, 1));
}

KIVARA_REGISTER_TEST(PageCompressorTest)
#include "tst_pagecompressor.moc"
