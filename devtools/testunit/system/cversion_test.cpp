#include "devtools/testunit/system/cversion_test.h"

#include "base/services/cprogrversion.h"
#include "base/services/cprogrversionnum.h"
#include "devtools/testregistry.h"

#include <QTest>

void TestCProgrVersion::testCheckNumbers()
{
    QVERIFY(CProgrVersion::CheckNumbers());
}

void TestCProgrVersionNum::testCProgrVersionNum()
{
    CProgrVersionNum prgVersion(QStringLiteral(""));
    QCOMPARE(prgVersion.major, 0);
    QCOMPARE(prgVersion.sub, 0);
    QCOMPARE(prgVersion.minor, 0);
    QCOMPARE(prgVersion.build, 0);
    QVERIFY(!prgVersion.IsValid());

    CProgrVersionNum prgVersion2(QStringLiteral("4.90.07.122"));
    QCOMPARE(prgVersion2.major, 4);
    QCOMPARE(prgVersion2.sub, 90);
    QCOMPARE(prgVersion2.minor, 7);
    QCOMPARE(prgVersion2.build, 122);
    QVERIFY(prgVersion2.IsValid());

    CProgrVersionNum prgVersion3(QStringLiteral("7.0.02"));
    QCOMPARE(prgVersion3.major, 7);
    QCOMPARE(prgVersion3.sub, 0);
    QCOMPARE(prgVersion3.minor, 2);
    QCOMPARE(prgVersion3.build, 0);
    QVERIFY(prgVersion3.IsValid());
}

void TestCProgrVersionNum::testCompare()
{
    CProgrVersionNum prgVersion(QStringLiteral(""));
    CProgrVersionNum prgVersion2(QStringLiteral("4.90.07.122"));
    CProgrVersionNum prgVersion3(QStringLiteral("7.0.02"));

    QCOMPARE(prgVersion > prgVersion2, false);
    QCOMPARE(prgVersion2 > prgVersion3, false);
    QCOMPARE(prgVersion2 > prgVersion, true);
    QCOMPARE(prgVersion3 > prgVersion2, true);
    QCOMPARE(prgVersion3 > prgVersion, true);
    QCOMPARE(prgVersion < prgVersion2, true);
    QCOMPARE(prgVersion2 < prgVersion3, true);
    QCOMPARE(prgVersion2 < prgVersion, false);
    QCOMPARE(prgVersion3 < prgVersion2, false);
    QCOMPARE(prgVersion3 < prgVersion, false);
    QCOMPARE(prgVersion == prgVersion2, false);
    QCOMPARE(prgVersion == prgVersion, true);
    QCOMPARE(prgVersion2 == prgVersion2, true);
    QCOMPARE(prgVersion3 == prgVersion3, true);
}

void TestCProgrVersionNum::testGetVersionString()
{
    CProgrVersionNum prgVersion(QStringLiteral(""));
    QCOMPARE(prgVersion.GetVersionString(), QString());

    CProgrVersionNum prgVersion2(QStringLiteral("4.90.07.122"));
    QCOMPARE(prgVersion2.GetVersionString(), QStringLiteral("4.90.7.122"));

    CProgrVersionNum prgVersion3(QStringLiteral("7.0.02"));
    QCOMPARE(prgVersion3.GetVersionString(), QStringLiteral("7.0.2"));
}

KIVARA_REGISTER_SELFTEST(TestCProgrVersion)
KIVARA_REGISTER_SELFTEST(TestCProgrVersionNum)
