#include "devtools/testmgr.h"

#include <QCoreApplication>
#include <QPointer>

TestMgr::TestMgr(QObject* parent)
    : QObject(parent)
{
}

TestMgr* TestMgr::instance()
{
    // Owned by the application object, so a test run's new application
    // gets a new manager.
    static QPointer<TestMgr> manager;
    if (!manager)
        manager = new TestMgr(QCoreApplication::instance());
    return manager;
}

void TestMgr::showTestMenu()
{
    emit ShowTestMenuRequested(true);
}
