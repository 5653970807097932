/*
 * Fixes the program-wide regional settings for the length of a test. InitTest() saves six fields
 * of CStart::setupInt in this object and overwrites the same six; CleanUpTest() copies them back.
 * A second InitTest() before the clean-up would save the fixed values and lose the original ones.
 */
#include "devtools/testrun/abstracttest.h"

#include "system/cstart.h"

namespace {

void copySetup(const SetupInternazionale& from, SetupInternazionale& to)
{
    // Each field that InitTest() changes must be copied here, or its fixed value would outlast the
    // test.
    to.listSeparator = from.listSeparator;
    to.shortDateFormat = from.shortDateFormat;
    to.groupSeparator = from.groupSeparator;
    to.decimalPoint = from.decimalPoint;
    to.fieldSeparator = from.fieldSeparator;
    to.defaultDecimals = from.defaultDecimals;
}

} // namespace

AbstractTest::AbstractTest(ITestLogger* logger)
    : AbstractTest(QString(), logger)
{
}

AbstractTest::AbstractTest(const QString& testName, ITestLogger* logger)
    : QObject(nullptr)
    , name(testName)
{
    SetTestLogger(logger);
}

void AbstractTest::SetTestLogger(ITestLogger* logger)
{
    // Null clears the current logger but leaves the list alone; a logger set twice is listed
    // twice.
    currentLogger = logger;
    if (logger)
        loggers.append(logger);
}

void AbstractTest::InitTest()
{
    SetupInternazionale* setup = CStart::setupInt;
    if (!setup)
        return;
    copySetup(*setup, saved);
    setup->shortDateFormat = QStringLiteral("dd.MM.yyyy");
    setup->decimalPoint = QLatin1Char('.');
    setup->groupSeparator = QLatin1Char('\'');
    setup->defaultDecimals = 2;
    setup->listSeparator = QLatin1Char(';');
    setup->fieldSeparator = QLatin1Char('_');
}

void AbstractTest::CleanUpTest()
{
    if (CStart::setupInt)
        copySetup(saved, *CStart::setupInt);
}
