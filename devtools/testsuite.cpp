#include "devtools/testsuite.h"

#include <QFileInfo>

TestSuite* TestSuite::testSuite = nullptr;
TestSuite* TestSuite::testSuiteUi = nullptr;

TestSuite::TestSuite(const QString& name, QObject* parent)
    : QObject(parent)
    , m_name(name)
{
}

TestSuite* TestSuite::getInstance()
{
    if (!testSuite)
        testSuite = new TestSuite(QStringLiteral("UNITTEST"), nullptr);
    return testSuite;
}

TestSuite* TestSuite::getInstanceUi()
{
    if (!testSuiteUi)
        testSuiteUi = new TestSuite(QStringLiteral("GUITEST"), nullptr);
    return testSuiteUi;
}

void TestSuite::deleteInstances()
{
    delete testSuite;
    testSuite = nullptr;
    delete testSuiteUi;
    testSuiteUi = nullptr;
}

bool TestSuite::execTests(const QString&, ITestLogger*)
{
    return true;
}

QString TestSuite::testFile(const QString& relative) const
{
    if (!m_generatedDir.isEmpty() && QFileInfo::exists(m_generatedDir + relative))
        return m_generatedDir + relative;
    return m_testBaseDir + relative;
}
