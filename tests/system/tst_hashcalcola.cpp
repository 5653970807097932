/*
 * Checks HashCalcola's one-step text hash, numeric method ids, running digest and CRC against
 * fixed values and against QCryptographicHash. The helper utf16le() builds the bytes a digest must
 * see, independently of the code under test. The output form matters as much as the digest:
 * hashString gives hexadecimal or unpadded Base64 depending on the algorithm, while the running
 * digest uses URL-safe Base64. One 23-character text serves both ways of hashing, so their results
 * can be compared.
 */
#include "devtools/testregistry.h"
#include "system/hashcalcola.h"

#include <QTest>

using Algorithm = QCryptographicHash::Algorithm;
// Makes the algorithm usable as a column type; the declaration must come before the first
// addColumn or QFETCH that uses it.
Q_DECLARE_METATYPE(QCryptographicHash::Algorithm)

class HashCalcolaTest : public QObject
{
    Q_OBJECT

private slots:
    void hashStringForms_data();
    void hashStringForms();
    void hashStringDigestsUtf16LittleEndian();
    void methodIds_data();
    void methodIds();
    void runningDigest();
    void crc_data();
    void crc();
    void crcContinues();
};

namespace {
// Splits each code unit by hand, so the result does not depend on the byte order of the machine.
// The euro sign, U+20AC, becomes AC 20, and a character outside the BMP gives four bytes, from its
// two surrogates.
QByteArray utf16le(const QString& text)
{
    QByteArray bytes;
    for (const QChar ch : text) {
        bytes.append(char(ch.unicode() & 0xFF));
        bytes.append(char(ch.unicode() >> 8));
    }
    return bytes;
}
} // namespace

void HashCalcolaTest::hashStringForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Algorithm>("algorithm");
    QTest::addColumn<QString>("expected");

    // The empty text is never hashed, whatever the algorithm.
    for (Algorithm a : { QCryptographicHash::Md4, QCryptographicHash::Md5, QCryptographicHash::Sha1,
             QCryptographicHash::Sha256, QCryptographicHash::Keccak_256 })
        QTest::addRow("empty-%d", int(a)) << QString() << a << QString();

    // The fixed digests below belong to exactly these 23 characters, 46 bytes in UTF-16; the
    // letters j and k are absent.
    const QString text = QStringLiteral("1234567890abcdefghilmno");
    // Algorithm 0 is taken as MD5 and written in hexadecimal.
    QTest::newRow("md4-as-md5") << text << QCryptographicHash::Md4
                                << QStringLiteral("df06bf284bbecd0f50b027c2db47a7fe");
    // Value 8 must stay the Keccak padding, not FIPS SHA-3.
    QTest::newRow("keccak") << text << QCryptographicHash::Keccak_256
                            << QStringLiteral("v7rqRafO9sJe6ukCYEixW416wkwTXVK8dlGwG+214Ic");
    // Other algorithms are Base64 without padding, not hexadecimal.
    QTest::newRow("sha224-base64")
        << text << QCryptographicHash::Sha224
        << QString::fromLatin1(QCryptographicHash::hash(utf16le(text), QCryptographicHash::Sha224)
                                   .toBase64(QByteArray::OmitTrailingEquals));
}

void HashCalcolaTest::hashStringForms()
{
    QFETCH(QString, text);
    QFETCH(Algorithm, algorithm);
    QFETCH(QString, expected);
    const QString result = HashCalcola::hashString(text, algorithm);
    QCOMPARE(result, expected);
    // A Keccak-256 digest has 32 bytes and would end in one padding sign, a SHA-224 digest has 28
    // and would end in two, so both rows can reveal padding that was kept.
    QVERIFY(!result.endsWith(QLatin1Char('=')));
}

void HashCalcolaTest::hashStringDigestsUtf16LittleEndian()
{
    // Characters above U+00FF and outside the BMP must reach the digest as
    // their UTF-16 code units, low byte first, never as UTF-8.
    const QString text = QStringLiteral("Zürich €") + QString::fromUcs4(U"\U0001F600");
    QCOMPARE(HashCalcola::hashString(text, QCryptographicHash::Md5),
        QString::fromLatin1(
            QCryptographicHash::hash(utf16le(text), QCryptographicHash::Md5).toHex()));
    // SHA-1 is written in hexadecimal too, so the two texts differ because of the bytes hashed and
    // not because of their form.
    QVERIFY(HashCalcola::hashString(text, QCryptographicHash::Sha1)
        != QString::fromLatin1(
            QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex()));
    // The lengths tell the forms apart: 20 bytes make 40 hexadecimal digits, 32 bytes make 43
    // Base64 characters without padding.
    QCOMPARE(HashCalcola::hashString(text, QCryptographicHash::Sha1).size(), 40);
    QCOMPARE(HashCalcola::hashString(text, QCryptographicHash::Sha256).size(), 43);
}

void HashCalcolaTest::methodIds_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("supported");
    QTest::addColumn<Algorithm>("algorithm"); // from a preset of Sha512
    QTest::addColumn<Algorithm>("secure");
    QTest::addColumn<QString>("description");

    // No id in the table selects SHA-512, so finding it afterwards proves that the call left the
    // caller's variable alone. That holds for 3, 5, 7 and 10, while 11, 1000 and -1 set SHA-256
    // although they also return false.
    const Algorithm unchanged = QCryptographicHash::Sha512;
    const Algorithm sha256 = QCryptographicHash::Sha256;
    // The secure choice replaces MD5 and SHA-1 by SHA-256. Among the supported ids, 4 and 8 keep
    // their own algorithm.
    QTest::newRow("0") << 0 << true << QCryptographicHash::Md5 << sha256 << "Md5";
    QTest::newRow("1") << 1 << true << QCryptographicHash::Md5 << sha256 << "Md5";
    QTest::newRow("2") << 2 << true << QCryptographicHash::Sha1 << sha256 << "Sha1";
    // The description of an unsupported id is "4", the number of the default algorithm, not a
    // name.
    QTest::newRow("3") << 3 << false << unchanged << sha256 << "4";
    QTest::newRow("4") << 4 << true << sha256 << sha256 << "Sha2-256";
    QTest::newRow("5") << 5 << false << unchanged << sha256 << "4";
    QTest::newRow("7") << 7 << false << unchanged << sha256 << "4";
    QTest::newRow("8") << 8 << true << QCryptographicHash::Keccak_256
                       << QCryptographicHash::Keccak_256 << "Sha3-256";
    QTest::newRow("10") << 10 << false << unchanged << sha256 << "4";
    QTest::newRow("11") << 11 << false << sha256 << sha256 << "4";
    QTest::newRow("1000") << 1000 << false << sha256 << sha256 << "4";
    QTest::newRow("-1") << -1 << false << sha256 << sha256 << "4";
}

void HashCalcolaTest::methodIds()
{
    QFETCH(int, id);
    QFETCH(bool, supported);
    QFETCH(Algorithm, algorithm);
    QFETCH(Algorithm, secure);
    QFETCH(QString, description);

    // Must be the same preset as the table's "unchanged" value, or the rows for untouched ids
    // would fail.
    Algorithm actual = QCryptographicHash::Sha512;
    QCOMPARE(HashCalcola::getSupportedInternalHashMethod(id, actual), supported);
    QCOMPARE(actual, algorithm);
    QCOMPARE(HashCalcola::ConvertToSecureAlgorithm(id), secure);
    QCOMPARE(HashCalcola::hashAlgorithmDescription(id), description);
    // The id of the default algorithm is stored in documents as 4.
    QCOMPARE(int(HashCalcola::DefaultAlgorithm()), 4);
}

void HashCalcolaTest::runningDigest()
{
    // Fed in pieces, the running digest equals the one-step digest of the
    // whole text, written with the URL-safe alphabet.
    HashCalcola hash(HashCalcola::HashTipoDati, HashCalcola::DefaultAlgorithm());
    hash.addData(QStringLiteral("1234567890"));
    hash.addData(QString());
    // Neither the empty text nor a null pointer with a length of 4 may add a byte; the digest
    // below would change otherwise.
    hash.addData(nullptr, 4);
    hash.addData(QStringLiteral("abcdefghilmno"));
    QCOMPARE(hash.resultAsString(), QStringLiteral("hZTSX8m0Ua5Hy0cikHJdeSYCEKPEFCCHZYfx4-UUWY4"));
    QCOMPARE(hash.tipo(), HashCalcola::HashTipoDati);

    // Raw bytes and texts feed the same stream.
    HashCalcola bytes(HashCalcola::HashTipoCompleto, QCryptographicHash::Md5);
    // A text is fed as UTF-16, low byte first, so raw bytes must have that form to give the same
    // digest.
    const QByteArray raw = utf16le(QStringLiteral("1234567890abcdefghilmno"));
    bytes.addData(raw.constData(), raw.size());
    // The running digest is Base64 even for MD5, where hashString gives hexadecimal, so it is
    // decoded before being compared with the value of the "md4-as-md5" row.
    QCOMPARE(
        QByteArray::fromBase64(bytes.resultAsString().toLatin1(), QByteArray::Base64UrlEncoding)
            .toHex(),
        QByteArray("df06bf284bbecd0f50b027c2db47a7fe"));
    QCOMPARE(bytes.tipo(), HashCalcola::HashTipoCompleto);
}

void HashCalcolaTest::crc_data()
{
    QTest::addColumn<QString>("text");
    // The width of unsigned long differs between platforms, 32 bits on Windows and 64 on Linux, so
    // the columns use a type of one width.
    QTest::addColumn<qulonglong>("start");
    QTest::addColumn<qulonglong>("expected");

    // The complement of the common CRC-32 of "123456789" (CBF43926).
    QTest::newRow("check-value") << "123456789" << qulonglong(0) << qulonglong(0x340BC6D9);
    QTest::newRow("empty") << QString() << qulonglong(0) << qulonglong(0);
    // An empty text gives 0 and does not hand the start value through.
    QTest::newRow("empty-with-start") << QString() << qulonglong(0x1234) << qulonglong(0);
    // A start value of FFFFFFFF is what 0 selects.
    QTest::newRow("explicit-start")
        << "123456789" << qulonglong(0xFFFFFFFF) << qulonglong(0x340BC6D9);
    // A unit above 255 counts as the byte 0.
    QTest::newRow("wide-char") << QStringLiteral("a€b") << qulonglong(0)
                               << qulonglong(HashCalcola::calculateCRC(
                                      QStringLiteral("a") + QChar(0) + QStringLiteral("b"), 0));
    // Latin-1 characters count as their own byte value.
    QTest::newRow("latin1") << QStringLiteral("é") << qulonglong(0)
                            << qulonglong(HashCalcola::calculateCRC(QString(QChar(0xE9)), 0));
}

void HashCalcolaTest::crc()
{
    QFETCH(QString, text);
    QFETCH(qulonglong, start);
    QFETCH(qulonglong, expected);
    QCOMPARE(qulonglong(HashCalcola::calculateCRC(text, start)), expected);
}

void HashCalcolaTest::crcContinues()
{
    // The result carries no final inversion, so it is the running state itself and can be the
    // start value for the next piece.
    const unsigned long first = HashCalcola::calculateCRC(QStringLiteral("1234567890"), 0);
    QCOMPARE(HashCalcola::calculateCRC(QStringLiteral("abcdefghilmno"), first), 3666174106UL);
    // The wide character must count as a byte of its own: three bytes are summed here against two.
    QVERIFY(HashCalcola::calculateCRC(QStringLiteral("a€b"), 0)
        != HashCalcola::calculateCRC(QStringLiteral("ab"), 0));
}

KIVARA_REGISTER_TEST(HashCalcolaTest)

#include "tst_hashcalcola.moc"
