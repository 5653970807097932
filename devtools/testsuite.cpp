#include "devtools/testsuite.h"

#include "base/app/toolmgr.h"
#include "base/app/waittool.h"
#include "devtools/testregistry.h"
#include "devtools/testrun/itestlogger.h"
#include "devtools/testrun/maintestfilelogger.h"
#include "devtools/testrun/testsuiteaddresultlogger.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>

TestSuite* TestSuite::testSuite = nullptr;
TestSuite* TestSuite::testSuiteUi = nullptr;

namespace {

struct FunctionResult
{
    QString name;
    bool passed = true;
    QString message;
    double msecs = 0;
};

// The functions of Qt Test's XML report, in the order they ran.
QList<FunctionResult> readXmlReport(QIODevice* device)
{
    QList<FunctionResult> results;
    QXmlStreamReader xml(device);
    FunctionResult* current = nullptr;
    QString incidentType;
    QString dataTag;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("TestFunction")) {
                results.append(FunctionResult());
                current = &results.last();
                current->name = xml.attributes().value(QLatin1String("name")).toString();
            } else if (current && name == QLatin1String("Incident")) {
                incidentType = xml.attributes().value(QLatin1String("type")).toString();
                dataTag.clear();
                if (incidentType == QLatin1String("fail") || incidentType == QLatin1String("xpass"))
                    current->passed = false;
            } else if (current && name == QLatin1String("DataTag")) {
                dataTag = xml.readElementText();
            } else if (current && name == QLatin1String("Description") && !incidentType.isEmpty()) {
                const QString text = xml.readElementText();
                if ((incidentType == QLatin1String("fail")
                        || incidentType == QLatin1String("xpass"))
                    && current->message.isEmpty())
                    current->message
                        = dataTag.isEmpty() ? text : QStringLiteral("[%1] %2").arg(dataTag, text);
            } else if (current && name == QLatin1String("Duration")) {
                current->msecs = xml.attributes().value(QLatin1String("msecs")).toDouble();
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("TestFunction"))
                current = nullptr;
            else if (xml.name() == QLatin1String("Incident"))
                incidentType.clear();
        }
    }
    return results;
}

bool runCancelled(ITestLogger* logger)
{
    if (ToolMgr::waitTool && ToolMgr::waitTool->CancelPending())
        return true;
    auto* main = qobject_cast<MainTestFileLogger*>(logger);
    return main && main->RunCancelled();
}

} // namespace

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

bool TestSuite::matchesFilter(const QString& className, const QString& filter)
{
    const QStringList parts
        = filter.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts);
    bool anyInclude = false;
    bool included = false;
    for (const QString& part : parts) {
        const bool exclude = part.startsWith(QLatin1Char('!'));
        const QString pattern = exclude ? part.mid(1) : part;
        if (pattern.isEmpty())
            continue;
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
            QRegularExpression::CaseInsensitiveOption);
        const bool match = re.match(className).hasMatch();
        if (exclude) {
            if (match)
                return false;
        } else {
            anyInclude = true;
            included = included || match;
        }
    }
    return !anyInclude || included;
}

bool TestSuite::execTests(const QString& filter, ITestLogger* logger)
{
    if (QTest::currentTestFunction()) {
        if (logger)
            logger->AddFatalError(
                QStringLiteral("Self-tests cannot run inside a running test"), m_name, QString());
        return false;
    }
    QTemporaryDir work;
    if (!work.isValid()) {
        if (logger)
            logger->AddFatalError(
                QStringLiteral("No temporary folder for the test reports"), m_name, QString());
        return false;
    }
    bool allPassed = true;
    for (const QString& className : TestRegistry::names()) {
        if (!TestRegistry::isSelfTest(className) || !matchesFilter(className, filter))
            continue;
        if (runCancelled(logger))
            break;
        const QString report = work.filePath(className + QStringLiteral(".xml"));
        ITestLogger* classLogger = logger ? logger->NewLogger(className, nullptr) : nullptr;
        if (logger && !classLogger)
            classLogger = logger;
        {
            std::unique_ptr<QObject> test(TestRegistry::create(className));
            if (!test)
                continue;
            // A test that reports values of its own writes them into its file.
            const TestSuiteAddResultLogger bridge(test.get(), classLogger);
            QTest::qExec(test.get(),
                { QStringLiteral("kivara"), QStringLiteral("-o"),
                    report + QStringLiteral(",xml") });
        }
        QFile file(report);
        QList<FunctionResult> functions;
        if (file.open(QIODevice::ReadOnly))
            functions = readXmlReport(&file);
        if (!classLogger) {
            allPassed = allPassed && !functions.isEmpty()
                && std::all_of(functions.cbegin(), functions.cend(),
                    [](const FunctionResult& f) { return f.passed; });
            continue;
        }
        if (functions.isEmpty()) {
            allPassed = false;
            classLogger->AddFatalError(QStringLiteral("No test report"), className, QString());
        }
        for (const FunctionResult& function : functions) {
            const bool frame = function.name == QLatin1String("initTestCase")
                || function.name == QLatin1String("cleanupTestCase");
            if (frame && function.passed)
                continue;
            allPassed = allPassed && function.passed;
            classLogger->AddResult(function.passed ? QStringLiteral("pass")
                                                   : QStringLiteral("fail: ") + function.message,
                className, function.name);
            emit classLogger->TestTerminated(function.passed,
                QStringLiteral("%1/%2/%3").arg(m_name, className, function.name),
                qlonglong(function.msecs));
        }
        if (classLogger != logger) {
            classLogger->Close();
            delete classLogger;
        }
    }
    return allPassed;
}
