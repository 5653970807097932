#include "devtools/testmgr.h"

#include <QCoreApplication>
#include <QPointer>

TestMgr::TestMgr(QObject* parent)
    : QObject(parent)
{
}

namespace {

// Owned by the application object, so a test run's new application gets a
// new manager.
QPointer<TestMgr>& manager()
{
    static QPointer<TestMgr> instance;
    return instance;
}

} // namespace

TestMgr* TestMgr::instance()
{
    if (!manager())
        manager() = new TestMgr(QCoreApplication::instance());
    return manager();
}

void TestMgr::releaseInstance()
{
    delete manager().data();
}

void TestMgr::hideTestMenu()
{
    emit ShowTestMenuRequested(false);
}

void TestMgr::showTestMenu()
{
    emit ShowTestMenuRequested(true);
}
