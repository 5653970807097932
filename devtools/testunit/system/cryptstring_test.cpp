/*
 * Registers a self-test whose single slot makes no checks.
 */
#include "devtools/testunit/system/cryptstring_test.h"

#include "devtools/testregistry.h"

void TestCryptString::testSimpleCrypt() { }

KIVARA_REGISTER_SELFTEST(TestCryptString)
