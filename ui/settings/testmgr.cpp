#include "ui/settings/testmgr.h"

TestMgr* TestMgr::testMgrInstance = nullptr;

TestMgr* TestMgr::instance()
{
    if (!testMgrInstance)
        testMgrInstance = new TestMgr;
    return testMgrInstance;
}

void TestMgr::releaseInstance()
{
    delete testMgrInstance;
    testMgrInstance = nullptr;
}

void TestMgr::hideTestMenu()
{
    emit ShowTestMenuRequested(false);
}

void TestMgr::showTestMenu()
{
    emit ShowTestMenuRequested(true);
}
