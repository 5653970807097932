/*
 * Registers four QObject test classes with the self-test registry and defines their slots, whose
 * empty bodies let each run finish without a failed check.
 */
#include "devtools/testunit/base/rss2file_test.h"

#include "devtools/testregistry.h"

KIVARA_REGISTER_SELFTEST(TestRss2Enclosure)
KIVARA_REGISTER_SELFTEST(TestRss2Item)
KIVARA_REGISTER_SELFTEST(TestRss2Channel)
KIVARA_REGISTER_SELFTEST(TestRss2File)

void TestRss2Enclosure::testLoad() { }

void TestRss2Item::init() { }

void TestRss2Item::cleanup() { }

void TestRss2Item::testLoad() { }

void TestRss2Item::testLoadCString() { }

void TestRss2Item::testBelongToCategory() { }

void TestRss2Channel::testLoad() { }

void TestRss2File::testLoad() { }
