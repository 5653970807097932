#include "devtools/testunit/base/ccampo_test.h"

#include "devtools/testregistry.h"

KIVARA_REGISTER_SELFTEST(TestContCampo)

void TestContCampo::test1() { }
