#include "devtools/testsuite.h"

TestSuite::TestSuite(const QString& name)
    : m_name(name)
{
}

TestSuite* TestSuite::getInstance()
{
    // Lives for the whole run, like the program's other test services.
    static TestSuite* const instance = new TestSuite(QStringLiteral("UNITTEST"));
    return instance;
}

TestSuite* TestSuite::getInstanceUi()
{
    static TestSuite* const instance = new TestSuite(QStringLiteral("UITEST"));
    return instance;
}
