#include "devtools/testregistry.h"
#include "devtools/testsuite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs a built-in self-test class in a process of its own, on a test folder
// that holds only the given documents (name in the folder, fixture copied),
// with the given variables added to its environment.
QString runSelfTest(const QString& testClass, const QString& function,
    const QList<QPair<QString, QString>>& documents, int* exitCode,
    const QList<QPair<QString, QString>>& environment = {})
{
    QTemporaryDir base;
    if (!base.isValid())
        return QStringLiteral("<no folder>");
    QDir(base.path()).mkpath(QStringLiteral("unittest"));
    QDir(base.path()).mkpath(QStringLiteral("uitest"));
    for (const auto& document : documents) {
        const QString target = QDir(base.path()).filePath(document.first);
        if (!QDir().mkpath(QFileInfo(target).path())
            || !QFile::copy(TestSuite::getInstance()->getTestBaseDir() + document.second,
                target))
            return QStringLiteral("<not copied: ") + document.second + QLatin1Char('>');
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KIVARA_SELFTEST_BASE_DIR"), base.path() + QLatin1Char('/'));
    for (const auto& variable : environment)
        env.insert(variable.first, variable.second);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    QStringList arguments { testClass };
    if (!function.isEmpty())
        arguments << function;
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished();
        return QStringLiteral("<did not end>");
    }
    *exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    return QString::fromLocal8Bit(child.readAll());
}

} // namespace

// What the built-in self-tests report when their documents are missing or
// are not the ones they expect: the passes and the texts of their checks.
class SelfTestChecksTest : public QObject
{
    Q_OBJECT

private slots:
    void failuresNameTheirChecks_data();
    void failuresNameTheirChecks();
    void typingIntoCellsRunsUntilCancelled();
};

void SelfTestChecksTest::failuresNameTheirChecks_data()
{
    QTest::addColumn<QString>("testClass");
    QTest::addColumn<QString>("function");
    // Pairs: the name in the test folder, the fixture copied there.
    QTest::addColumn<QStringList>("documents");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("reported");

    const QString sections = QStringLiteral("unittest/test_bilancio_errore_senza_sezioni.ac2");
    const QString chart = QStringLiteral("unittest/test_bilancio_errore_piano_conti.ac2");
    const QString recursion = QStringLiteral("unittest/test_bilancio_errore_ricursione.ac2");
    // The archive-to class holds its document without checking it.
    QTest::newRow("archive-to without its document")
        << "TestCB_ArchiviaTo_parametri" << QString() << QStringList() << 0
        << QStringList { "Totals: 3 passed, 0 failed" };
    // A chart with other errors in place of the one with five.
    QTest::newRow("second chart with another number of errors")
        << "TestReportSezioniDoppiaJC"
        << "testVerificaErroriPianoConti" << QStringList { sections, sections, chart, recursion }
        << 1
        << QStringList { "Actual   (report2.GetErrori().size())",
               "Expected ((std::list<TipoMessaggio>::size_type) 5)" };
    // Scripts that fail where a run must succeed: the plain checks of the
    // resource package and the designer form carry no message of their own.
    const QString refused = QStringLiteral("unittest/scripts/ch.kivara.test.script.createqml.js");
    QTest::newRow("resource package that does not run")
        << "TestScriptUi" << "testCaricaQmlDaRcc"
        << QStringList { "unittest/scripts/ch.kivara.test.script.createqml2.rcc", refused } << 1
        << QStringList { "'scriptQml.Esegui(filterContextQml)' returned FALSE. ()" };
    QTest::newRow("designer form that does not run")
        << "TestScriptUi" << "testCaricaUi"
        << QStringList { "unittest/scripts/ch.kivara.test.script.createui.js", refused } << 1
        << QStringList { "'scriptJs.Esegui(filterContext)' returned FALSE. ()" };
    QTest::newRow("line edit without its document")
        << "TestKivLineEdit" << QString() << QStringList() << 1
        << QStringList { "'kivCartella' returned FALSE" };
}

void SelfTestChecksTest::failuresNameTheirChecks()
{
    QFETCH(QString, testClass);
    QFETCH(QString, function);
    QFETCH(QStringList, documents);
    QFETCH(int, exitCode);
    QFETCH(QStringList, reported);
    QList<QPair<QString, QString>> copies;
    for (int i = 0; i + 1 < documents.size(); i += 2)
        copies.append({ documents.at(i), documents.at(i + 1) });
    int ended = -2;
    const QString output = runSelfTest(testClass, function, copies, &ended);
    QVERIFY2(ended == exitCode, qPrintable(output));
    for (const QString& text : reported)
        QVERIFY2(output.contains(text), qPrintable(output));
}

// Tab in a cell editor commits the date and closes the editor before the
// key is released: the typing must go on, pass after pass, until the
// progress is cancelled, and end with a pass.
void SelfTestChecksTest::typingIntoCellsRunsUntilCancelled()
{
    const QString document = QStringLiteral("uitest/test_kiv_line_edit.ac2");
    int ended = -2;
    const QString output = runSelfTest(QStringLiteral("TestKivLineEdit"), QString(),
        { { document, document } }, &ended,
        { { QStringLiteral("KIVARA_SELFTEST_CANCEL_MS"), QStringLiteral("3000") } });
    QVERIFY2(ended == 0, qPrintable(output));
    QVERIFY2(output.contains(QLatin1String("PASS   : TestKivLineEdit::testInsertDateAndTab()")),
        qPrintable(output));
}

KIVARA_REGISTER_TEST(SelfTestChecksTest)
#include "tst_selftestchecks.moc"
