/*
 * Holds HashCalcola to stored results for one fixed text, so a change in how the text is turned
 * into bytes, hashed or written out shows up as a mismatch.
 */
#include "devtools/testunit/system/hashcalcola_test.h"

#include "devtools/testregistry.h"
#include "system/hashcalcola.h"

#include <QTest>

void TestHashCalcola::crc()
{
    const QString text = QStringLiteral("1234567890abcdefghilmno");
    unsigned long i1 = HashCalcola::calculateCRC(text, 0);
    QCOMPARE(i1, 3666174106UL);
}

void TestHashCalcola::hashString()
{
    const QString text = QStringLiteral("1234567890abcdefghilmno");
    // The numbers are QCryptographicHash enum values: 1 (Md5) and 2 (Sha1) come back as lowercase
    // hex, while 4 and 8 come back as 43 Base64 characters, which is 32 bytes without the closing
    // "=".
    QString cs2 = HashCalcola::hashString(text, QCryptographicHash::Algorithm(1));
    QCOMPARE(cs2, QStringLiteral("df06bf284bbecd0f50b027c2db47a7fe"));
    cs2 = HashCalcola::hashString(text, QCryptographicHash::Algorithm(2));
    QCOMPARE(cs2, QStringLiteral("8cc6f63eb42c5092defff0c9e7824701ffc29358"));
    cs2 = HashCalcola::hashString(text, QCryptographicHash::Algorithm(4));
    QCOMPARE(cs2, QStringLiteral("hZTSX8m0Ua5Hy0cikHJdeSYCEKPEFCCHZYfx4+UUWY4"));
    cs2 = HashCalcola::hashString(text, QCryptographicHash::Algorithm(8));
    QCOMPARE(cs2, QStringLiteral("v7rqRafO9sJe6ukCYEixW416wkwTXVK8dlGwG+214Ic"));
}

KIVARA_REGISTER_SELFTEST(TestHashCalcola)
