#include "devtools/testregistry.h"
#include "system/base32string.h"

#include <QTest>

class Base32StringTest : public QObject
{
    Q_OBJECT

private slots:
    void encode_data();
    void encode();
    void lengthFollowsBitCount();
};

void Base32StringTest::encode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("zero-byte") << QByteArray(1, '\0') << "AA";
    // Low five bits first, the three left over form the last character.
    QTest::newRow("ff") << QByteArray(1, char(0xFF)) << "7H";
    QTest::newRow("high-bit") << QByteArray(1, char(0x80)) << "AE";
    QTest::newRow("one") << QByteArray(1, char(0x01)) << "BA";
    // Bits left of one byte stand below the next byte's bits.
    QTest::newRow("carry") << QByteArray::fromHex("e001") << "APAA";
    QTest::newRow("five-bytes") << QByteArray::fromHex("c9769603ad") << "JW5MZBUV";
    QTest::newRow("ten-bytes") << QByteArray::fromHex("c9769603adc9769603ad") << "JW5MZBUVJW5MZBUV";
}

void Base32StringTest::encode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(Base32String(bytes.constData(), uint(bytes.size())).ToString(), expected);
}

void Base32StringTest::lengthFollowsBitCount()
{
    const QByteArray bytes = QByteArray::fromHex("00ff10e7c9769603adfe");
    for (int n = 0; n <= bytes.size(); ++n)
        QCOMPARE(Base32String(bytes.constData(), uint(n)).ToString().size(), (8 * n + 4) / 5);
    // Only the given count is read, and a null buffer gives nothing.
    QCOMPARE(Base32String(bytes.constData(), 4).ToString(),
        Base32String(bytes.left(4).constData(), 4).ToString());
    QCOMPARE(Base32String(nullptr, 7).ToString(), QString());
}

KIVARA_REGISTER_TEST(Base32StringTest)

#include "tst_base32string.moc"
