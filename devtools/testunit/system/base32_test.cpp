/*
 * Encodes two short byte arrays, one filling whole Base32 characters and one not, and compares the
 * text.
 */
#include "devtools/testunit/system/base32_test.h"

#include "devtools/testregistry.h"
#include "system/base32string.h"

#include <QTest>

void TestBase32::testConstructorByteArray()
{
    const char data1[] = { char(0xC9), char(0x76), char(0x96), char(0x03), char(0xAD) };
    QString csData1 = Base32String(data1, 5).ToString();
    QCOMPARE(csData1, QStringLiteral("JW5MZBUV"));

    const char data2[] = { char(0xC9), char(0x76), char(0x96), char(0x03) };
    // 32 bits do not divide by five, so seven characters come out, with no "=" padding.
    QString csData2 = Base32String(data2, 4).ToString();
    QCOMPARE(csData2, QStringLiteral("JW5MZBA"));
}

KIVARA_REGISTER_SELFTEST(TestBase32)
