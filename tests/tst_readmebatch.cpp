#include "devtools/testregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace readmebatchtest {

// Long enough for a sanitised build to start and stop.
constexpr int kRunBoundMs = 60000;

struct Example
{
    QString command;
    int status = -1;
};

// The command examples of the README's batch section, in their order: each
// line of a code block that starts the program, with the exit status that
// the comment line above it gives ("... status N ..."), which holds for the
// commands up to the next such comment.
QList<Example> batchExamples(QString* error)
{
    QFile file(QStringLiteral(KIVARA_SOURCE_DIR "/README.md"));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("README.md cannot be read");
        return {};
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const int start = lines.indexOf(QStringLiteral("## Batch commands"));
    if (start < 0) {
        *error = QStringLiteral("README.md has no section \"## Batch commands\"");
        return {};
    }
    static const QRegularExpression status(QStringLiteral("\\bstatus (\\d+)\\b"));
    QList<Example> examples;
    int expected = -1;
    for (int i = start + 1; i < lines.size() && !lines.at(i).startsWith(QLatin1String("## "));
         ++i) {
        if (!lines.at(i).startsWith(QLatin1String("    ")))
            continue;
        QString line = lines.at(i).mid(4);
        if (line.startsWith(QLatin1Char('#'))) {
            const QRegularExpressionMatch match = status.match(line);
            if (match.hasMatch())
                expected = match.captured(1).toInt();
            continue;
        }
        if (!line.startsWith(QLatin1String("./build/release/kivara ")))
            continue;
        while (line.endsWith(QLatin1Char('\\')) && i + 1 < lines.size()) {
            line.chop(1);
            line += lines.at(++i).trimmed();
        }
        if (expected < 0) {
            *error = QStringLiteral("no exit status is given for: ") + line;
            return {};
        }
        examples.append({ line, expected });
    }
    if (examples.isEmpty())
        *error = QStringLiteral("the batch section shows no command");
    return examples;
}

} // namespace readmebatchtest

// Every command example of the README's batch section, run as written by a
// shell in a fresh folder where "build/release" is this build's folder (the
// program and the example books the build writes), in the README's order.
class ReadmeBatchTest : public QObject
{
    Q_OBJECT

private slots:
    void everyExampleEndsWithItsStatus();
};

void ReadmeBatchTest::everyExampleEndsWithItsStatus()
{
    QString error;
    const QList<readmebatchtest::Example> examples = readmebatchtest::batchExamples(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(QDir(work.path()).mkdir(QStringLiteral("build")));
    QVERIFY(QFile::link(QCoreApplication::applicationDirPath(),
        QDir(work.path()).filePath(QStringLiteral("build/release"))));
    QVERIFY(QFile::exists(QDir(work.path()).filePath(QStringLiteral("build/release/kivara"))));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("KIVARA_CMD_PW"));
    for (const readmebatchtest::Example& example : examples) {
        QProcess shell;
        shell.setProcessEnvironment(environment);
        shell.setWorkingDirectory(work.path());
        shell.setStandardInputFile(QProcess::nullDevice());
        shell.start(QStringLiteral("/bin/sh"), { QStringLiteral("-c"), example.command });
        QVERIFY2(shell.waitForStarted(readmebatchtest::kRunBoundMs), qPrintable(example.command));
        const bool ended = shell.waitForFinished(readmebatchtest::kRunBoundMs);
        if (!ended) {
            shell.kill();
            shell.waitForFinished();
        }
        QVERIFY2(ended && shell.exitStatus() == QProcess::NormalExit,
            qPrintable(QStringLiteral("did not end by itself: ") + example.command));
        const QString said = QString::fromUtf8(shell.readAllStandardError());
        QVERIFY2(shell.exitCode() == example.status,
            qPrintable(QStringLiteral("%1\nexited with %2 instead of %3\n%4")
                           .arg(example.command)
                           .arg(shell.exitCode())
                           .arg(example.status)
                           .arg(said)));
    }
}

KIVARA_REGISTER_TEST(ReadmeBatchTest)
#include "tst_readmebatch.moc"
