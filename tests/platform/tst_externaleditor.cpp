/*
 * Checks how ExternalEditor lists the desktop entries for a MIME type, picks a default one and
 * starts its command. Tests write .desktop and mimeapps.list files into the folders QStandardPaths
 * reports, and cleanup() deletes those folders whole, so the class relies on the test mode and
 * temporary home that main() sets up first. The start tests name a shell script in the Exec line.
 * It copies its arguments to m_output, so the file's existence shows that a process ran and its
 * lines show what it received.
 */
#include "devtools/testregistry.h"
#include "platform/appvisualisation.h"
#include "platform/externaleditor.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Desktop entries in the test's own applications and configuration folders;
// the editors are a script that records the arguments it was given.
class ExternalEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void editorsOfType();
    void defaultEditor();
    void startPassesFileAsOneArgument_data();
    void startPassesFileAsOneArgument();
    void startRefusesUnsafeOrBrokenEntries_data();
    void startRefusesUnsafeOrBrokenEntries();

private:
    void writeFile(const QString& path, const QByteArray& content);
    void writeEntry(const QString& id, const QByteArray& keys);
    QString applications() const;

    // Lies outside the folders cleanup() deletes, so the script written once in initTestCase()
    // lasts for all start tests.
    QTemporaryDir m_dir;
    QString m_script;
    QString m_output;
};

namespace {
// editorsOfType() compares the complete list, so an installed application that declared this type
// would break it.
const char* const kType = "application/x-kivara-test";
}

QString ExternalEditorTest::applications() const
{
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
}

// A failed check returns from this helper alone: the test is marked as failed, but its caller
// carries on.
void ExternalEditorTest::writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), qint64(content.size()));
}

// The keys follow the group header as they stand, with no line break added, so a test can end the
// file in the middle of a line.
void ExternalEditorTest::writeEntry(const QString& id, const QByteArray& keys)
{
    writeFile(QDir(applications()).filePath(id), "[Desktop Entry]\nType=Application\n" + keys);
}

void ExternalEditorTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_output = m_dir.filePath(QStringLiteral("args"));
    m_script = m_dir.filePath(QStringLiteral("record.sh"));
    // One argument a line (no path here holds a line break), written in one
    // step so that the test never reads half a list.
    writeFile(m_script,
        "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + m_output.toUtf8() + ".part' && mv '"
            + m_output.toUtf8() + ".part' '" + m_output.toUtf8() + "'\n");
    // The script is started as a program, which needs the execute bit that a newly written file
    // lacks.
    QVERIFY(
        QFile::setPermissions(m_script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void ExternalEditorTest::cleanup()
{
    // Qt Test calls this after each data row as well. An output file left behind would make the
    // next start test read old arguments and the next refusal test fail.
    QDir(applications()).removeRecursively();
    QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .removeRecursively();
    QFile::remove(m_output);
}

void ExternalEditorTest::editorsOfType()
{
    // Written before a.edit.desktop but expected after it, so the result does not follow the order
    // of writing. The type is second in its list and has no closing semicolon, and must still
    // match.
    writeEntry("b.edit.desktop", "Name=B\nExec=b %f\nMimeType=text/plain;" + QByteArray(kType));
    writeEntry("a.edit.desktop", "Name=A\nExec=a\nMimeType=" + QByteArray(kType) + ";\n");
    writeEntry("noexec.desktop", "Name=No command\nMimeType=" + QByteArray(kType) + ";\n");
    writeEntry("hidden.desktop", "Name=H\nExec=h\nHidden=true\nMimeType=" + QByteArray(kType));
    writeEntry("other.desktop", "Name=O\nExec=o\nMimeType=image/x-other;\n");
    // A valid header followed by a single line of 307200 characters without a key: it must add no
    // editor and not disturb the others.
    writeEntry("broken.desktop", QByteArray(300 * 1024, 'x'));

    const QList<appVisualisation> editors = ExternalEditor::getEditors(QLatin1String(kType));
    QStringList ids;
    for (const appVisualisation& app : editors)
        ids << app.identifier + QLatin1Char('=') + app.name;
    QCOMPARE(ids, QStringList({ "a.edit.desktop=A", "b.edit.desktop=B" }));

    QVERIFY(ExternalEditor::getEditors(QStringLiteral("application/x-kivara-none")).isEmpty());
    QVERIFY(ExternalEditor::getEditors(QString()).isEmpty());
    // A hidden entry is an uninstalled application.
    QVERIFY(!ExternalEditor::getFromId(QStringLiteral("hidden")).isValid());
}

void ExternalEditorTest::defaultEditor()
{
    // Neither entry has a MimeType key: the default comes from the mimeapps.list files, which name
    // entries by id.
    writeEntry("a.edit.desktop", "Name=A\nExec=a\n");
    writeEntry("b.edit.desktop", "Name=B\nExec=b\n");
    writeEntry("noexec.desktop", "Name=N\n");
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString dataList = QDir(applications()).filePath(QStringLiteral("mimeapps.list"));

    QVERIFY(!ExternalEditor::getDefaultEditor(QLatin1String(kType)).isValid());

    // The data folder's list is read after the configuration's.
    writeFile(dataList, "[Default Applications]\n" + QByteArray(kType) + "=a.edit.desktop\n");
    QCOMPARE(ExternalEditor::getDefaultEditor(QLatin1String(kType)).name, QStringLiteral("A"));

    // Entries not installed or without a command pass on to the next one.
    writeFile(QDir(config).filePath(QStringLiteral("mimeapps.list")),
        "[Added Associations]\n" + QByteArray(kType) + "=a.edit.desktop\n[Default Applications]\n"
            + QByteArray(kType) + "=gone.desktop;noexec.desktop;b.edit.desktop;\n");
    // The added association to a.edit.desktop does not count as a default. Of the three defaults,
    // gone.desktop has no file and noexec.desktop no Exec, so b.edit.desktop is chosen, ahead of
    // the data folder's list, which still names A.
    const appVisualisation chosen = ExternalEditor::getDefaultEditor(QLatin1String(kType));
    QCOMPARE(chosen.identifier, QStringLiteral("b.edit.desktop"));
    QCOMPARE(chosen.name, QStringLiteral("B"));

    // An unreadable list is skipped.
    QVERIFY(QFile::remove(QDir(config).filePath(QStringLiteral("mimeapps.list"))));
    // A folder in the list's place cannot be opened as a file, even by root, whom missing read
    // permission would not stop. The data folder's list then answers with A again.
    QVERIFY(QDir(config).mkpath(QStringLiteral("mimeapps.list")));
    QCOMPARE(ExternalEditor::getDefaultEditor(QLatin1String(kType)).name, QStringLiteral("A"));
    QVERIFY(!ExternalEditor::getDefaultEditor(QStringLiteral("image/x-none")).isValid());
}

void ExternalEditorTest::startPassesFileAsOneArgument_data()
{
    QTest::addColumn<QByteArray>("exec");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("expected");

    // Blanks, quotes, $HOME and backticks would change if a shell saw the name, and its own %f
    // would change if codes were expanded twice.
    const QString odd = QStringLiteral("/tmp/my pics/\"quoted\"; rm -rf x; $HOME `id` %f.png");
    const QByteArray script = "SCRIPT";
    QTest::newRow("file code") << script + " %f" << odd << QStringList { odd };
    // %U is expected to give the plain path, not a file: URL.
    QTest::newRow("url code after option")
        << script + " --edit %U" << odd << QStringList { "--edit", odd };
    QTest::newRow("no code appends the file") << script << odd << QStringList { odd };
    // %i becomes two arguments, --icon and the Icon value, %c becomes the Name and %% a single
    // percent sign, so five words of the Exec line give six arguments.
    QTest::newRow("quoted argument, icon, name, percent")
        << script + " \"a b\" %i %c 100%% %f" << QStringLiteral("/tmp/x.png")
        << QStringList { "a b", "--icon", "pic", "Recorder", "100%", "/tmp/x.png" };
    QTest::newRow("file inside an option")
        << script + " --file=%f" << odd << QStringList { "--file=" + odd };
    // The deprecated codes vanish without leaving empty arguments.
    QTest::newRow("deprecated codes") << script + " %d %m %f" << odd << QStringList { odd };
}

void ExternalEditorTest::startPassesFileAsOneArgument()
{
    QFETCH(QByteArray, exec);
    QFETCH(QString, file);
    QFETCH(QStringList, expected);

    // The path goes in unquoted, so a blank in the temporary folder's path would split it in two.
    exec.replace("SCRIPT", m_script.toUtf8());
    writeEntry("recorder.desktop", "Name=Recorder\nIcon=pic\nExec=" + exec + "\n");
    QVERIFY(ExternalEditor::start(file, QStringLiteral("recorder")));
    // The script may still be running when start() returns, hence the wait of up to ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_output), 10000);
    QFile output(m_output);
    QVERIFY(output.open(QIODevice::ReadOnly));
    QStringList args = QString::fromUtf8(output.readAll()).split(QLatin1Char('\n'));
    // The output ends in a line break, so the split leaves an empty last item: "a\nb\n" gives a, b
    // and "". It has to go before the comparison.
    QCOMPARE(args.takeLast(), QString());
    QCOMPARE(args, expected);
}

void ExternalEditorTest::startRefusesUnsafeOrBrokenEntries_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QByteArray>("entry");

    // An empty entry means that no desktop file is written at all.
    QTest::newRow("unknown id") << "missing.desktop" << QByteArray();
    QTest::newRow("no command") << "recorder" << QByteArray("Name=R\n");
    QTest::newRow("empty command") << "recorder" << QByteArray("Exec=\n");
    QTest::newRow("unknown field code") << "recorder" << QByteArray("Exec=SCRIPT %x %f\n");
    QTest::newRow("code at the end") << "recorder" << QByteArray("Exec=SCRIPT %f %\n");
    // Here the file name would become part of the text that sh parses as a command.
    QTest::newRow("file inside quotes")
        << "recorder" << QByteArray("Exec=/bin/sh -c \"SCRIPT %f\"\n");
    QTest::newRow("unbalanced quote") << "recorder" << QByteArray("Exec=SCRIPT \"%f\n");
    // %i stands for two arguments, so it cannot be part of a single one.
    QTest::newRow("icon inside an argument") << "recorder" << QByteArray("Exec=SCRIPT x%i %f\n");
    QTest::newRow("hidden") << "recorder" << QByteArray("Hidden=true\nExec=SCRIPT %f\n");
    QTest::newRow("id is a path") << "../recorder" << QByteArray("Exec=SCRIPT %f\n");
    QTest::newRow("program not found")
        << "recorder" << QByteArray("Exec=/nonexistent/kivara-editor %f\n");
}

void ExternalEditorTest::startRefusesUnsafeOrBrokenEntries()
{
    QFETCH(QString, id);
    QFETCH(QByteArray, entry);

    if (!entry.isEmpty())
        writeEntry("recorder.desktop", entry.replace("SCRIPT", m_script.toUtf8()));
    QVERIFY(!ExternalEditor::start(QStringLiteral("/tmp/a.png"), id));
    // Nothing ran: the refusal comes before any process is started.
    QVERIFY(!QFile::exists(m_output));
}

// The shared main() creates the class by name through TestRegistry, so there is no main() here.
KIVARA_REGISTER_TEST(ExternalEditorTest)

#include "tst_externaleditor.moc"
