#include "devtools/testregistry.h"
#include "tests/support/managerfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Long enough for a sanitised build to start and stop; a run that waits for
// a person never ends and is stopped here.
constexpr int kRunBoundMs = 60000;

struct BatchRun
{
    bool finished = false;
    int exitCode = -1;
    QString standardError;
};

// The program itself, built beside the test runner, offscreen and without
// standard input, as a script or a scheduler would start it.
BatchRun runProgram(const QStringList& args)
{
    BatchRun run;
    const QString program
        = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("kivara"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, args);
    if (!process.waitForStarted(kRunBoundMs))
        return run;
    run.finished = process.waitForFinished(kRunBoundMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.finished = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.standardError = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

const char kUnknownOption[] = "Unknown command-line option: bogusopt";

} // namespace

class BatchRunTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void badOptionWithCommand_data();
    void badOptionWithCommand();
    void importWithRefusedValuesFailsAndSaysWhere();
};

void BatchRunTest::initTestCase()
{
    QVERIFY2(QFile::exists(QDir(QCoreApplication::applicationDirPath())
                               .absoluteFilePath(QStringLiteral("kivara"))),
        "the program is built beside the tests");
}

void BatchRunTest::badOptionWithCommand_data()
{
    QTest::addColumn<QStringList>("command");
    QTest::addColumn<QString>("log");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("errorText");

    const QStringList missingFile { "-cmd=file_open", "-cmd_file=missing.ac2" };
    const QString notFound = QStringLiteral("005: COMMAND ERROR:File not found: missing.ac2");
    // "%dir" is a fresh temporary folder.
    QTest::newRow("log file") << missingFile << "%dir/run.log" << 1 << notFound;
    QTest::newRow("standard error") << missingFile << "" << 1 << notFound;
    QTest::newRow("log file that cannot be written")
        << missingFile << "%dir/no such folder/run.log" << 1 << notFound;
    QTest::newRow("command without error")
        << QStringList { "-cmd=set_language", "-cmd_p1=en" } << "%dir/run.log" << 0 << "";
}

// An unknown option used to raise a modal box before the command ran, and
// offscreen the run waited for ever.
void BatchRunTest::badOptionWithCommand()
{
    QFETCH(QStringList, command);
    QFETCH(QString, log);
    QFETCH(int, exitCode);
    QFETCH(QString, errorText);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    log.replace(QLatin1String("%dir"), dir.path());
    QStringList args { QStringLiteral("-bogusopt=3") };
    args << command << QStringLiteral("-cmd_exit=1");
    if (!log.isEmpty())
        args << QStringLiteral("-log_file=") + log;

    const BatchRun run = runProgram(args);
    QVERIFY2(run.finished, "the batch run did not end by itself");
    QCOMPARE(run.exitCode, exitCode);

    // The error first, then every message, each line ending in CR LF.
    QString expected;
    if (!errorText.isEmpty())
        expected += errorText + QLatin1String("\r\n");
    expected += QLatin1String(kUnknownOption) + QLatin1String("\r\n");

    const bool logWritable = !log.isEmpty() && !log.contains(QLatin1String("no such folder"));
    if (logWritable) {
        QCOMPARE(fileText(log), expected);
        QVERIFY2(!run.standardError.contains(QLatin1String(kUnknownOption)),
            qPrintable(run.standardError));
        return;
    }
    // Without a log file, or with one that cannot be written, standard error
    // carries what the log would hold.
    QString lines = expected;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QVERIFY2(run.standardError.contains(lines), qPrintable(run.standardError));
    if (!log.isEmpty()) {
        QVERIFY(!QFile::exists(log));
        QVERIFY2(run.standardError.contains(
                     QStringLiteral("The log file %1 could not be written").arg(log)),
            qPrintable(run.standardError));
    }
}

// A batch import used to store what it could cut out of each value, say
// nothing and end with 0.
void BatchRunTest::importWithRefusedValuesFailsAndSaysWhere()
{
    // The book lies outside the temporary folder the program is given, so it
    // opens under its own name.
    cartmgrtest::ManagerFixture f;
    const QString book = f.doc(QStringLiteral("book.ac2"));
    {
        std::unique_ptr<KivCartella> libro = DocumentBuilder().programEngine().build();
        QVERIFY(libro);
        QVERIFY(writeDocumentFile(*libro, book));
    }
    const QString rows = f.doc(QStringLiteral("rows.txt"));
    QVERIFY(cartmgrtest::writeBytes(rows,
        "Date\tDescription\tAmount\n2017-03-01\tfine\t10\n2017-03-02\tcut\t12x.5\n"));
    const BatchRun run = runProgram({ "-cmd=import", "-cmd_file=" + book,
        "-cmd_table=Transactions", "-cmd_p1=" + rows, "-cmd_exit=1" });
    QVERIFY2(run.finished, "the batch run did not end by itself");
    QVERIFY2(run.exitCode != 0, qPrintable(run.standardError));
    QVERIFY2(run.standardError.contains(QStringLiteral(
                 "[Transactions: Row 3, Column Amount] \"12x.5\" Must be a numeric value "
                 "(rows.txt, line 3)\n")),
        qPrintable(run.standardError));
}

KIVARA_REGISTER_TEST(BatchRunTest)

#include "tst_batchrun.moc"
