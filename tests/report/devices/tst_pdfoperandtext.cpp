/*
 * Runs this program's replacements for libHaru helpers side by side with the library's own and
 * demands identical results. The replacements carry the library's function names, so the originals
 * are fetched from the loaded shared library by address lookup. Most tests then give both versions
 * equal buffers and compare the complete contents and the returned end, which also exposes writes
 * outside the target. Another goes through the public page operators to show that the formatted
 * numbers arrive in a saved file. Inputs are fixed lists plus random values from fixed seeds, so a
 * failure can be repeated.
 */
#include "devtools/testregistry.h"
#include "report/devices/pdfoperandtext.h"
#include "tests/report/devices/pdftestsupport.h"

#include <QRandomGenerator>
#include <QTest>

#include <hpdf_doc.h>
#include <hpdf_streams.h>
#include <hpdf_utils.h>

#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <thread>

namespace {

using RealFormat = char* (*)(char*, HPDF_REAL, char*);
using Copy = HPDF_BYTE* (*)(HPDF_BYTE*, const HPDF_BYTE*, HPDF_UINT);
using StringCopy = HPDF_BYTE* (*)(char*, const char*, char*);
using Length = HPDF_UINT (*)(const char*, HPDF_INT);
using StreamWrite = HPDF_STATUS (*)(HPDF_Stream, const HPDF_BYTE*, HPDF_UINT);

// The library's own helper of that name, found in the library itself.
template <typename Function>
Function libraryOwn(const char* name)
{
    // The address of HPDF_New, a function of the library, leads to the file it was loaded from.
    // That avoids relying on a library name or path.
    Dl_info info {};
    if (!dladdr(reinterpret_cast<void*>(&HPDF_New), &info) || !info.dli_fname)
        return nullptr;
    // RTLD_NOLOAD gives a handle only if the library is already in memory, so no second copy is
    // brought in. A lookup through this handle starts in the library and not in the program, and
    // so passes by the replacement of the same name.
    void* library = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    // Null stands for a library or symbol that was not found; the tests check for it before the
    // first call.
    return library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

RealFormat libraryFormat()
{
    return libraryOwn<RealFormat>("HPDF_FToA");
}

// Two copies of one buffer of every byte value, for a helper and the
// library's own to work on side by side.
struct Buffers
{
    // Large enough for the cases below: the farthest target, offset 52 with 40 bytes, ends at 92.
    static constexpr int Size = 96;
    char own[Size];
    char theirs[Size];
    Buffers()
    {
        // Letters with a NUL at 22, 45, 68 and 91. Both arrays get the same pattern, so any later
        // difference comes from the functions under test.
        for (int i = 0; i < Size; ++i)
            own[i] = theirs[i] = char(i % 23 == 22 ? 0 : 'a' + i % 26);
    }
    // Compares the full arrays and not just the target range, so a stray write elsewhere counts as
    // a difference.
    bool same() const { return std::memcmp(own, theirs, Size) == 0; }
};

} // namespace

class PdfOperandTextTest : public QObject
{
    Q_OBJECT

private slots:
    void realsAreWrittenAsTheLibraryWritesThem();
    void realsOfAnotherThreadAreTheLibrarys();
    void pageOperatorsCarryTheLibrarysText_data();
    void pageOperatorsCarryTheLibrarysText();
    void clearingFillsAndReturnsTheEnd();
    void copiesAndLengthsAreTheLibrarys();
    void streamWritesAreTheLibrarys();
};

// Formats some fifteen thousand floats with both versions, in three sizes of room and three
// rounds. The comparison takes in the bytes around the number, so what is left untouched or
// cleared behind the text must agree too.
void PdfOperandTextTest::realsAreWrittenAsTheLibraryWritesThem()
{
    const RealFormat library = libraryFormat();
    QVERIFY(library);
    // libHaru's own calls reach this program's formatting: this runner and
    // libHaru look their symbols up in the same order.
    QVERIFY(library != &HPDF_FToA);
    // Hand-picked edges: both zeros, values that round to nothing, the surroundings of 32767 where
    // the library limits reals, and denormal, infinite and NaN values.
    QList<float> values { 0.f, -0.f, 1.f, -1.f, 0.5f, 0.1f, -0.00001f, 0.000004f, 123.456f,
        595.2756f, -841.88977f, 12345.678f, 32767.f, 32767.5f, -32768.f, 1e10f, -1e10f, 1e-30f,
        std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN() };
    QRandomGenerator random(20270101);
    for (int i = 0; i < 5000; ++i) {
        values.append(float(random.bounded(80000.0) - 40000.0));
        values.append(float(random.bounded(1.0)));
        // Random bits reach floats that the two ranges above miss, such as huge and tiny values
        // and NaNs with odd payloads.
        quint32 bits = random.generate();
        float any;
        std::memcpy(&any, &bits, sizeof(any));
        values.append(any);
    }
    // The buffers hold what a caller left there.
    char left[2048];
    for (char& c : left)
        c = char(random.bounded(256));
    // Three rounds: learnt, remembered, and remembered after other values
    // took the same slots.
    for (int round = 0; round < 3; ++round) {
        for (const float value : values) {
            // Room as the caller gives it, little or much.
            for (const int room : { 4, 31, 511 }) {
                // The text starts at offset 4 and the largest room ends at 4 + 511 = 515, which
                // leaves bytes on both sides to reveal an overrun.
                char own[520];
                char theirs[520];
                // A random stretch of the leftover bytes goes into both buffers, so the functions
                // start from equal but unpredictable contents.
                const char* before = left + random.bounded(int(sizeof(left) - sizeof(own)));
                std::memcpy(own, before, sizeof(own));
                std::memcpy(theirs, before, sizeof(theirs));
                const char* ownEnd = PdfOperandText::WriteReal(own + 4, value, own + 4 + room);
                const char* theirEnd = library(theirs + 4, value, theirs + 4 + room);
                // Ends are compared as offsets, since the two buffers lie at different addresses.
                // The message prints nine significant digits, enough to identify a float exactly.
                if (ownEnd - own != theirEnd - theirs || std::memcmp(own, theirs, sizeof(own)) != 0)
                    QFAIL(qPrintable(
                        QStringLiteral("%1 in room %2 (round %3): \"%4\" for \"%5\"")
                            .arg(double(value), 0, 'g', 9)
                            .arg(room)
                            .arg(round)
                            .arg(QString::fromLatin1(own + 4, int(ownEnd - own - 4)))
                            .arg(QString::fromLatin1(theirs + 4, int(theirEnd - theirs - 4)))));
            }
        }
    }
}

// Repeats the comparison on a second thread, where the result must be right whether or not
// remembered values are used.
void PdfOperandTextTest::realsOfAnotherThreadAreTheLibrarys()
{
    const RealFormat library = libraryFormat();
    QVERIFY(library);
    // This thread writes first, so that the other one is not the memo's.
    char first[64];
    PdfOperandText::WriteReal(first, 1.5f, first + sizeof(first));
    QList<float> values { 0.f, -1.f, 0.5f, 123.456f, 595.2756f, -841.88977f, 1e10f };
    QRandomGenerator random(20270102);
    for (int i = 0; i < 2000; ++i)
        values.append(float(random.bounded(80000.0) - 40000.0));
    // Starts at -1, so the final 0 also proves that the thread really ran.
    int mismatches = -1;
    // Mismatches are counted instead of checked in place, because a QTest macro would only return
    // from the lambda. The join below makes the count readable without a lock.
    std::thread other([&] {
        mismatches = 0;
        for (int round = 0; round < 2; ++round) {
            for (const float value : values) {
                char own[64] = {};
                char theirs[64] = {};
                const char* ownEnd = PdfOperandText::WriteReal(own, value, own + sizeof(own));
                const char* theirEnd = library(theirs, value, theirs + sizeof(theirs));
                if (ownEnd - own != theirEnd - theirs || std::memcmp(own, theirs, sizeof(own)) != 0)
                    ++mismatches;
            }
        }
    });
    other.join();
    QCOMPARE(mismatches, 0);
}

// Rows hold the six operands of a matrix and the exact line expected in the page content.
void PdfOperandTextTest::pageOperatorsCarryTheLibrarysText_data()
{
    QTest::addColumn<QList<float>>("matrix");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("a translation") << QList<float> { 1, 0, 0, 1, 123.25f, -7.125f }
                                   << QByteArray("1 0 0 1 123.25 -7.125 cm\n");
    // At most five decimals are written: the float nearest to 12345.678 comes out as 12345.67773.
    // The 0.5 right after it would show any digits left over from the longer number.
    QTest::newRow("trailing zeros dropped, shorter after longer") << QList<float> { 0.5f, 595.2756f,
        0.5f, 2, 12345.678f, 0.5f } << QByteArray("0.5 595.27557 0.5 2 12345.67773 0.5 cm\n");
    // Reals beyond the limit are written as the limit with their sign, so 1e10 becomes 32767.
    QTest::newRow("the library's limit")
        << QList<float> { 1, 0, 0, 1, 1e10f, -1e10f } << QByteArray("1 0 0 1 32767 -32767 cm\n");
}

void PdfOperandTextTest::pageOperatorsCarryTheLibrarysText()
{
    QFETCH(QList<float>, matrix);
    QFETCH(QByteArray, written);
    // Twice, so that the second is written from what the first learnt.
    PdfTest::Document document;
    HPDF_Page page = HPDF_AddPage(document.doc);
    QVERIFY(page);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(HPDF_Page_Concat(
                     page, matrix[0], matrix[1], matrix[2], matrix[3], matrix[4], matrix[5]),
            HPDF_STATUS(HPDF_OK));
    // The search runs on the raw file, so it relies on the page content being saved uncompressed.
    const QByteArray file = document.Save();
    QCOMPARE(file.count(written), 2);
    // The count alone would allow something between the two operators; this demands that they
    // follow each other directly.
    QVERIFY(file.contains(written + written));
}

// Unlike the standard memset, HPDF_MemSet returns the position after the last byte filled: start 3
// and length 512 give 515. The bytes at 2 and 515 must keep their x, and a length of 0 must return
// the start and write nothing.
void PdfOperandTextTest::clearingFillsAndReturnsTheEnd()
{
    char buffer[600];
    std::memset(buffer, 'x', sizeof(buffer));
    QCOMPARE(HPDF_MemSet(buffer + 3, 0, 512), static_cast<void*>(buffer + 515));
    QVERIFY(std::all_of(buffer + 3, buffer + 515, [](char c) { return c == 0; }));
    QCOMPARE(buffer[2], 'x');
    QCOMPARE(buffer[515], 'x');
    QCOMPARE(HPDF_MemSet(buffer, 'y', 0), static_cast<void*>(buffer));
    QCOMPARE(buffer[0], 'x');
}

void PdfOperandTextTest::copiesAndLengthsAreTheLibrarys()
{
    const auto copy = libraryOwn<Copy>("HPDF_MemCpy");
    const auto stringCopy = libraryOwn<StringCopy>("HPDF_StrCpy");
    const auto length = libraryOwn<Length>("HPDF_StrLen");
    QVERIFY(copy && stringCopy && length);
    // If an address were equal, the library would be missing a replacement and each comparison
    // below would test a function against itself.
    QVERIFY(copy != &HPDF_MemCpy && stringCopy != &HPDF_StrCpy && length != &HPDF_StrLen);
    // Offsets of the target and the source in one buffer, and a count: apart,
    // overlapping either way, touching and empty. The buffer holds a NUL every
    // 23rd byte, so the texts end short of the room or are cut by it, and a
    // text copied a byte or more ahead onto itself reads what it wrote.
    const struct
    {
        int out;
        int in;
        int n;
    } cases[] = { { 0, 40, 20 }, { 40, 0, 20 }, { 10, 4, 20 }, { 4, 10, 20 }, { 20, 10, 10 },
        { 10, 20, 10 }, { 30, 30, 8 }, { 5, 50, 0 }, { 50, 5, 1 }, { 0, 13, 40 }, { 13, 0, 40 },
        { 11, 10, 30 }, { 1, 0, 5 }, { 52, 50, 40 } };
    for (const auto& c : cases) {
        // Names the failing case as target/source/count, with the room given to the length check.
        const auto at = [&](const char* what, int room = 0) -> QByteArray {
            return QByteArray(what) + ' ' + QByteArray::number(c.out) + '/'
                + QByteArray::number(c.in) + '/' + QByteArray::number(c.n) + " in "
                + QByteArray::number(room);
        };
        Buffers b;
        const auto* ownEnd = HPDF_MemCpy(reinterpret_cast<HPDF_BYTE*>(b.own + c.out),
            reinterpret_cast<const HPDF_BYTE*>(b.own + c.in), HPDF_UINT(c.n));
        const auto* theirEnd = copy(reinterpret_cast<HPDF_BYTE*>(b.theirs + c.out),
            reinterpret_cast<const HPDF_BYTE*>(b.theirs + c.in), HPDF_UINT(c.n));
        QVERIFY2(b.same(), at("copy").constData());
        QVERIFY2(ownEnd - reinterpret_cast<HPDF_BYTE*>(b.own)
                == theirEnd - reinterpret_cast<HPDF_BYTE*>(b.theirs),
            at("copy end").constData());

        // A fresh pair, because the byte copy has already changed b.
        Buffers s;
        // The third argument is the end of the target, not a count. For 0/40/20 the text runs from
        // 40 to the NUL at 45 and stops short of the room; for 40/0/20 the NUL lies at 22, so the
        // room cuts it.
        const auto* ownText = HPDF_StrCpy(s.own + c.out, s.own + c.in, s.own + c.out + c.n);
        const auto* theirText
            = stringCopy(s.theirs + c.out, s.theirs + c.in, s.theirs + c.out + c.n);
        QVERIFY2(s.same(), at("text copy").constData());
        QVERIFY2(ownText - reinterpret_cast<HPDF_BYTE*>(s.own)
                == theirText - reinterpret_cast<HPDF_BYTE*>(s.theirs),
            at("text copy end").constData());

        // Lengths are taken from the buffers as the text copy left them, with the case's own
        // count, a negative room and none at all.
        for (const int room : { c.n, -1, 0 })
            QVERIFY2(HPDF_StrLen(s.own + c.in, room) == length(s.theirs + c.in, room),
                at("length", room).constData());
    }
    // No source, and an end at or before the target.
    Buffers b;
    QCOMPARE(HPDF_StrCpy(b.own + 3, nullptr, b.own + 20) - reinterpret_cast<HPDF_BYTE*>(b.own),
        stringCopy(b.theirs + 3, nullptr, b.theirs + 20) - reinterpret_cast<HPDF_BYTE*>(b.theirs));
    QCOMPARE(HPDF_StrCpy(b.own + 30, b.own, b.own + 30) - reinterpret_cast<HPDF_BYTE*>(b.own),
        stringCopy(b.theirs + 30, b.theirs, b.theirs + 30) - reinterpret_cast<HPDF_BYTE*>(b.theirs));
    QCOMPARE(HPDF_StrCpy(b.own + 40, b.own, b.own + 35) - reinterpret_cast<HPDF_BYTE*>(b.own),
        stringCopy(b.theirs + 40, b.theirs, b.theirs + 35) - reinterpret_cast<HPDF_BYTE*>(b.theirs));
    // One comparison covers the three calls above, including any terminator they may write at or
    // near the target.
    QVERIFY(b.same());
    QCOMPARE(HPDF_StrLen(nullptr, 5), length(nullptr, 5));
    QCOMPARE(HPDF_StrLen(nullptr, -1), length(nullptr, -1));
}

// Writes into memory streams, across and up to the ends of their blocks, as
// the library's own writing leaves them; other streams and a pending error
// take the library's way.
void PdfOperandTextTest::streamWritesAreTheLibrarys()
{
    const auto write = libraryOwn<StreamWrite>("HPDF_Stream_Write");
    QVERIFY(write && write != &HPDF_Stream_Write);
    // Both streams use this document's memory manager, so they have to be freed before the
    // document goes.
    PdfTest::Document document;
    HPDF_MMgr mmgr = document.doc->mmgr;
    // Blocks of 37 bytes are small against writes of up to 89, so many writes cross one or more
    // block ends.
    HPDF_Stream own = HPDF_MemStream_New(mmgr, 37);
    HPDF_Stream theirs = HPDF_MemStream_New(mmgr, 37);
    QVERIFY(own && theirs);
    QRandomGenerator random(3);
    // Writes start at offset 9 at most and take up to 89 bytes, 98 in all, which stays within
    // these 100.
    QByteArray data(100, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 7 + 1);
    // Ends each block with a bar, so the same bytes divided differently over the blocks also count
    // as a difference.
    const auto blocks = [](HPDF_Stream stream) {
        QByteArray all;
        for (HPDF_UINT i = 0; i < HPDF_MemStream_GetBufCount(stream); ++i) {
            HPDF_UINT length = 0;
            const HPDF_BYTE* buffer = HPDF_MemStream_GetBufPtr(stream, i, &length);
            all += QByteArray(reinterpret_cast<const char*>(buffer), int(length)) + '|';
        }
        return all;
    };
    int unlike = 0;
    for (int i = 0; i < 400; ++i) {
        // Now and then exactly the room left.
        const auto* left = static_cast<HPDF_MemStreamAttr>(own->attr);
        // A write of exactly the remaining room is where an error by one would fill a block too
        // early or too late. The random sizes include 0.
        const HPDF_UINT size = i % 9 == 0 ? left->buf_siz - left->w_pos
                                          : HPDF_UINT(random.bounded(i % 5 == 0 ? 90 : 12));
        const auto* bytes = reinterpret_cast<const HPDF_BYTE*>(data.constData() + i % 10);
        // Both writes are operands of the first comparison, so both always run and the streams
        // stay in step even when a later part is not evaluated.
        if (HPDF_Stream_Write(own, bytes, size) != write(theirs, bytes, size)
            || own->size != theirs->size
            || static_cast<HPDF_MemStreamAttr>(own->attr)->w_pos
                != static_cast<HPDF_MemStreamAttr>(theirs->attr)->w_pos)
            ++unlike;
    }
    QCOMPARE(unlike, 0);
    // Makes sure the loop did real work: more than 2000 bytes fill at least 55 blocks.
    QVERIFY(own->size > 2000);
    QCOMPARE(blocks(own), blocks(theirs));
    // A pending error skips the write, as the library's stream does.
    HPDF_SetError(own->error, HPDF_INVALID_PARAMETER, 0);
    const HPDF_UINT before = own->size;
    QCOMPARE(HPDF_Stream_Write(own, reinterpret_cast<const HPDF_BYTE*>("x"), 1),
        HPDF_STATUS(HPDF_THIS_FUNC_WAS_SKIPPED));
    // The skipped write must not count its byte in the stream's size either.
    QCOMPARE(own->size, before);
    // libHaru streams share the error object of their memory manager, so without the reset the
    // callback stream below would skip its write too.
    HPDF_Error_Reset(own->error);
    // A stream of another kind gets what is written.
    QByteArray received;
    HPDF_Stream callback = HPDF_CallbackWriter_New(
        mmgr,
        [](HPDF_Stream stream, const HPDF_BYTE* ptr, HPDF_UINT size) -> HPDF_STATUS {
            // The callback can't capture anything, since libHaru takes a plain function pointer.
            // The byte array comes in through the stream's attr, which was set from the last
            // argument.
            static_cast<QByteArray*>(stream->attr)->append(reinterpret_cast<const char*>(ptr),
                int(size));
            return HPDF_OK;
        },
        &received);
    QVERIFY(callback);
    QCOMPARE(HPDF_Stream_Write(callback, reinterpret_cast<const HPDF_BYTE*>("abc"), 3),
        HPDF_STATUS(HPDF_OK));
    QCOMPARE(received, QByteArray("abc"));
    // The size has to be kept up for streams that store nothing themselves, too.
    QCOMPARE(callback->size, HPDF_UINT(3));
    HPDF_Stream_Free(callback);
    HPDF_Stream_Free(own);
    HPDF_Stream_Free(theirs);
}

KIVARA_REGISTER_TEST(PdfOperandTextTest)
#include "tst_pdfoperandtext.moc"
