/*
 * Compares the hardware SHA-256 with Qt's QCryptographicHash, first as a bare stream and then
 * through HashCalcola, which digests texts. The random data come from generators with fixed seeds,
 * so a failing case comes back on the next run. The tests that use Sha256 directly ask Available()
 * first and skip without the instructions; the HashCalcola test needs no such check, as it
 * compares results and not the path taken.
 */
#include "devtools/testregistry.h"
#include "system/hashcalcola.h"
#include "system/sha256.h"

#include <QRandomGenerator>
#include <QTest>

// The processor's SHA-256 must give QCryptographicHash's bytes for every
// length around the block and padding boundaries and however the data are
// split, since row digests are stored and compared later.
class Sha256Test : public QObject
{
    Q_OBJECT

private slots:
    void digestsEqualQtForEveryLengthAndSplit();
    void runningResultLeavesTheStreamGoing();
    void rowDigestsMatchQt();
};

namespace {

QByteArray randomBytes(QRandomGenerator& rng, int size)
{
    // The buffer starts with undefined content; the loop overwrites each byte before it is
    // returned.
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes)
        b = char(rng.bounded(256));
    return bytes;
}

} // namespace

void Sha256Test::digestsEqualQtForEveryLengthAndSplit()
{
    if (!Sha256::Available())
        QSKIP("this processor has no SHA instructions; HashCalcola uses Qt's digest");
    QRandomGenerator rng(7);
    // Padding needs 9 bytes, so 55 data bytes still fit one 64-byte block and 56 need a second;
    // 119 and 120 repeat that edge one block later.
    for (int size = 0; size <= 300; ++size) {
        const QByteArray data = randomBytes(rng, size);
        const QByteArray expected = QCryptographicHash::hash(data, QCryptographicHash::Sha256);
        Sha256 whole;
        whole.addData(data.constData(), data.size());
        QCOMPARE(whole.result(), expected);
        // Pieces of random sizes cross the 64-byte blocks anywhere.
        Sha256 pieces;
        for (int at = 0; at < size;) {
            // The upper bound is exclusive: pieces have 1 to 99 bytes, so the loop always
            // advances, and qMin stops the last piece at the end of the data.
            const int n = qMin(size - at, int(rng.bounded(1, 100)));
            pieces.addData(data.constData() + at, n);
            at += n;
        }
        QCOMPARE(pieces.result(), expected);
    }
    // Well-known digest of "abc".
    Sha256 abc;
    abc.addData("abc", 3);
    QCOMPARE(abc.result().toHex(),
        QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

void Sha256Test::runningResultLeavesTheStreamGoing()
{
    if (!Sha256::Available())
        QSKIP("this processor has no SHA instructions; HashCalcola uses Qt's digest");
    // 70 bytes are one full block and 6 pending bytes. result() must leave those 6 in place, or
    // the digest over all 100 bytes below comes out wrong.
    const QByteArray first(70, 'x');
    const QByteArray second(30, 'y');
    Sha256 hash;
    hash.addData(first.constData(), first.size());
    QCOMPARE(hash.result(), QCryptographicHash::hash(first, QCryptographicHash::Sha256));
    hash.addData(second.constData(), second.size());
    QCOMPARE(hash.result(), QCryptographicHash::hash(first + second, QCryptographicHash::Sha256));
}

void Sha256Test::rowDigestsMatchQt()
{
    // Whichever path HashCalcola takes, texts give Qt's digest of their
    // UTF-16 little-endian bytes.
    QRandomGenerator rng(11);
    for (int round = 0; round < 200; ++round) {
        HashCalcola hash(HashCalcola::HashTipoDati, QCryptographicHash::Sha256);
        QCryptographicHash qt(QCryptographicHash::Sha256);
        // Gives 0 to 11 fields, so a digest without any data is covered too.
        const int fields = int(rng.bounded(0, 12));
        for (int f = 0; f < fields; ++f) {
            QString text;
            const int length = int(rng.bounded(0, 40));
            for (int i = 0; i < length; ++i)
                text.append(QChar(ushort(rng.bounded(1, 0xD7FF))));
            hash.addData(text);
            QByteArray bytes;
            // Low byte first: U+0041 becomes 41 00. Nothing is put between fields, so HashCalcola
            // must add no separator either.
            for (const QChar c : text) {
                bytes.append(char(c.unicode() & 0xFF));
                bytes.append(char(c.unicode() >> 8));
            }
            qt.addData(bytes);
        }
        QCOMPARE(hash.resultAsString(),
            QString::fromLatin1(qt.result().toBase64(
                QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)));
    }
}

KIVARA_REGISTER_TEST(Sha256Test)

#include "tst_sha256.moc"
