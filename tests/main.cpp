// Runs one registered QtTest class: kivara_tests <ClassName> [QtTest options].
#include "base/services/toolmgr.h"
#include "base/services/waittool.h"
#include "devtools/testregistry.h"
#include "devtools/testrun/testparam.h"
#include "devtools/testsuite.h"
#include "system/cstart.h"
#include "tests/support/selftestsetup.h"
#include "tests/support/testrunner.h"
#include "ui/documentwindow/kdwindowmangager.h"
#include "ui/mainwindow/programsetup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    // A fresh home and settings folder for every run: tests never touch the user's.
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "cannot create a temporary home folder\n");
        return 2;
    }
    for (const char* var : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME" }) {
        const QString path = home.path() + QLatin1Char('/') + QLatin1String(var);
        QDir().mkpath(path);
        qputenv(var, QFile::encodeName(path));
    }
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());

    // The web engine of the HTML editor refuses its sandbox to root, as CI
    // runs. Neither the offscreen platform nor Xvfb has a GPU: the engine
    // draws in software on both, since its GL compositor on Xvfb's software
    // GL blocked the main thread for minutes on a loaded 2-core machine.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QT_QUICK_BACKEND", "software");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
        qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + QByteArrayLiteral(" --disable-gpu"));
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ProgramSetup::registerServices();
    // The tests of the self-tests point them at a folder of their own.
    const QString testBaseDir = qEnvironmentVariableIsSet("KIVARA_SELFTEST_BASE_DIR")
        ? qEnvironmentVariable("KIVARA_SELFTEST_BASE_DIR")
        : QStringLiteral(KIVARA_TEST_GENERATED_DIR);
    TestSuite::getInstance()->setTestBaseDir(testBaseDir);
    TestSuite::getInstanceUi()->setTestBaseDir(testBaseDir);
    TestSuite::getInstance()->setGeneratedDir(QStringLiteral(KIVARA_TEST_GENERATED_DIR));
    TestSuite::getInstanceUi()->setGeneratedDir(QStringLiteral(KIVARA_TEST_GENERATED_DIR));

    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <TestClass> [QtTest options]\n", argv[0]);
        for (const QString& name : TestRegistry::names())
            std::fprintf(stderr, "  %s\n", qPrintable(name));
        return 2;
    }
    const QString name = QString::fromLocal8Bit(argv[1]);
    // A test run of registered self-tests for the tests of the run's
    // loggers: Qt Test cannot run one inside a running test, so those tests
    // start it here in a process of its own.
    // kivara_tests --run-selftests <dir> <set> <name> <filter> <options> [<reference dir>]
    if (name == QLatin1String("--run-selftests") && argc >= 7) {
        TestParam param;
        param.testDir = QString::fromLocal8Bit(argv[2]);
        param.testSubdir = QString::fromLocal8Bit(argv[3]);
        param.testName = QString::fromLocal8Bit(argv[4]);
        param.testFilter = QString::fromLocal8Bit(argv[5]);
        param.testOptions = QString::fromLocal8Bit(argv[6]);
        if (argc >= 8) {
            param.compareResults = true;
            param.compareFile = QString::fromLocal8Bit(argv[7]);
        }
        const CStart start;
        ToolMgr::Start();
        const TestRunner::Outcome outcome = TestRunner::RunTests(param);
        ToolMgr::Stop();
        std::printf("%s\n%s\n", qPrintable(outcome.path), qPrintable(outcome.error));
        return outcome.ok ? 0 : 1;
    }
    std::unique_ptr<QObject> test(TestRegistry::create(name));
    if (!test) {
        std::fprintf(stderr, "unknown test class: %s\n", argv[1]);
        return 2;
    }
    QStringList args { QString::fromLocal8Bit(argv[0]) };
    for (int i = 2; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    // A self-test finds what the program gives it: the regional set-up and
    // the global managers, on the settings of the temporary home.
    if (!TestRegistry::isSelfTest(name))
        return QTest::qExec(test.get(), args);
    const CStart start;
    ToolMgr::Start();
    int result = 0;
    {
        // The document area of the main window, where self-tests show their windows.
        QMdiArea area;
        area.resize(1200, 900);
        ToolMgr::SetWinMgr(new KDWindowMangager(&area, &area));
        area.show();
        // A person who presses Cancel on the progress display after so many
        // milliseconds: it ends the self-tests that type until they are stopped.
        QElapsedTimer clock;
        clock.start();
        QTimer cancel;
        if (const int ms = qEnvironmentVariableIntValue("KIVARA_SELFTEST_CANCEL_MS")) {
            QObject::connect(&cancel, &QTimer::timeout, [&clock, ms] {
                if (clock.elapsed() >= ms && ToolMgr::waitTool && ToolMgr::waitTool->Running())
                    ToolMgr::waitTool->Cancel();
            });
            cancel.start(100);
        }
        // What the class's CTest run asks for: a stand-in service, the translations.
        const SelfTestSetup setup(qEnvironmentVariable("KIVARA_SELFTEST_WITH"));
        if (setup.isKnown()) {
            result = setup.finish(QTest::qExec(test.get(), args + setup.arguments()));
        } else {
            std::fprintf(stderr, "unknown KIVARA_SELFTEST_WITH\n");
            result = 2;
        }
        // Windows give their documents back while the manager still lists them.
        ToolMgr::SetWinMgr(nullptr);
    }
    ToolMgr::Stop();
    return result;
}
