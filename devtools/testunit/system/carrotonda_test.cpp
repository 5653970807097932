/*
 * Compares rounding rules pairwise to show that equality depends on both constructor arguments.
 */
#include "devtools/testunit/system/carrotonda_test.h"

#include "devtools/testregistry.h"
#include "system/carrotonda.h"

#include <QTest>

void TestCArrotonda::compare()
{
    const CArrotonda arrontonda1(2, 0);
    const CArrotonda arrontonda2(2, 0);
    const CArrotonda arrontonda3(0, 0);
    const CArrotonda arrontonda4(2, 3);

    // Both operators are checked for each pair; (0, 0) differs from (2, 0) in the first argument,
    // (2, 3) in the second.
    QCOMPARE(arrontonda1 == arrontonda2, true);
    QCOMPARE(arrontonda1 != arrontonda2, false);
    QCOMPARE(arrontonda1 == arrontonda3, false);
    QCOMPARE(arrontonda1 != arrontonda3, true);
    QCOMPARE(arrontonda1 == arrontonda4, false);
    QCOMPARE(arrontonda1 != arrontonda4, true);
}

KIVARA_REGISTER_SELFTEST(TestCArrotonda)
