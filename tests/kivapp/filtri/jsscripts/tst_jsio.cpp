/*
 * Checks that scripts can read and write only files picked in a file dialog, and what they see
 * when an access is refused or fails. IoEngine installs scripted dialogs, exposes a JsIO as the
 * global IO and keeps the files in a temporary directory. A test queues the paths to be chosen,
 * lets a script open a dialog and use the returned name, then compares the script's result with
 * the bytes on disk. The dialog prompt is shared by the whole process, so IoEngine removes it
 * again when it is destroyed.
 */
#include "base/prompt/ifiledialogprompt.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/fileaccess/fileproviderkivara.h"
#include "kivapp/filtri/fileaccess/localfile.h"
#include "kivapp/filtri/fileaccess/localfileaccessmanager.h"
#include "kivapp/filtri/jsscripts/jsio.h"
#include "tests/kivapp/filtri/fileaccess/privatefiles.h"

#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using JsScripts::JsIO;

namespace {

// Answers the file dialogs with the names given, in order; records the captions.
class ScriptedFileDialogs : public IFileDialogPrompt
{
public:
    // Takes the next queued path. An empty queue gives an empty name, which is how a cancelled
    // dialog looks to the caller, so tests queue one path for each dialog they want accepted.
    QString GetOpenFileName(const QString& caption, const QString& dir, const QString&) override
    {
        asked.append(caption + QLatin1Char('|') + dir);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QString GetSaveFileName(const QString& caption, const QString& dir, const QString& f) override
    {
        // Open and save dialogs use up the same queue, and the record doesn't tell them apart.
        return GetOpenFileName(caption, dir, f);
    }

    QStringList answers;
    QStringList asked;
};

struct IoEngine
{
    IoEngine()
    {
        auto scripted = std::make_unique<ScriptedFileDialogs>();
        // Ownership moves to IFileDialogPrompt on the next line, so the raw pointer has to be
        // taken first. It must not be used once Set() has been called again.
        dialogs = scripted.get();
        IFileDialogPrompt::Set(std::move(scripted));
        io = new JsIO(&engine);
        engine.globalObject().setProperty(QStringLiteral("IO"), engine.newQObject(io));
    }
    ~IoEngine() { IFileDialogPrompt::Set(nullptr); }

    // Errors come back as their text, so a script that throws shows up as a mismatch in the
    // caller's comparison. Variables stay global between calls, and tests rely on that to reuse n,
    // f or u.
    QString text(const QString& code)
    {
        const QJSValue result = engine.evaluate(code);
        if (result.isError())
            qWarning("%s", qPrintable(result.toString()));
        return result.toString();
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Opening with WriteOnly replaces earlier content. If QVERIFY fails it leaves just this
    // helper: the failure is recorded, but the calling test goes on.
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Members are destroyed in reverse order, so the directory and its files outlive the engine.
    QTemporaryDir dir;
    QJSEngine engine;
    JsIO* io = nullptr;
    ScriptedFileDialogs* dialogs = nullptr;
};

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // The marker keeps a file that can't be opened distinct from one that is empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Files a script reads and writes only after the user chose them.
class JsIOTest : public QObject
{
    Q_OBJECT

private slots:
    void filesNeverChosenAreRefused();
    void openedFilesAreReadAndWritten();
    void savedFilesAreWrittenAndRead();
    void extensionsForWriting_data();
    void extensionsForWriting();
    void codecsAndVanishedFiles();
    void cancelledDialogsAndOpeners();
    void linksLeadToTheFileChecked_data();
    void linksLeadToTheFileChecked();
};

void JsIOTest::filesNeverChosenAreRefused()
{
    IoEngine e;
    e.writeFile(QStringLiteral("secret.txt"), "data");
    // Passing the path as a global avoids having to quote it inside the script text.
    e.engine.globalObject().setProperty(
        QStringLiteral("name"), e.path(QStringLiteral("secret.txt")));
    // Asking for the file object succeeds; the refusal comes with read(), which gives an empty
    // text. The operands are evaluated from left to right, so errorString is read after the call
    // that sets it.
    QCOMPARE(
        e.text(QStringLiteral("var f = IO.getLocalFile(name); f.read() + '|' + f.errorString")),
        QStringLiteral("|not allowed to read file"));
    QCOMPARE(
        e.text(QStringLiteral("var f = IO.getLocalFile(name); f.write('x') + '|' + f.errorString")),
        QStringLiteral("false|not allowed to write file"));
    // A refused write must leave the content alone, so the file may not be truncated before the
    // check.
    QCOMPARE(contentOf(e.path(QStringLiteral("secret.txt"))), QByteArray("data"));
    // An empty path is the documents folder, which is never chosen.
    QCOMPARE(e.text(QStringLiteral("var f = IO.getLocalFile(''); f.read(); f.errorString")),
        QStringLiteral("not allowed to read file"));
}

void JsIOTest::openedFilesAreReadAndWritten()
{
    IoEngine e;
    e.writeFile(QStringLiteral("in.csv"), "a;b\n");
    e.dialogs->answers = QStringList { e.path(QStringLiteral("in.csv")) };
    QCOMPARE(e.text(QStringLiteral("var n = IO.getOpenFileName('Choose', '', 'CSV (*.csv)');"
                                   " IO.getLocalFile(n).read()")),
        QStringLiteral("a;b\n"));
    // Records have the form caption|directory; only the caption is compared, as the directory
    // passed on for an empty argument is left open.
    QCOMPARE(e.dialogs->asked.value(0).section(QLatin1Char('|'), 0, 0), QStringLiteral("Choose"));
    // The user chose the file: the script may write it back.
    QCOMPARE(e.text(QStringLiteral(
                 "var f = IO.getLocalFile(n); f.write('c;d\\n') + '|' + f.errorString")),
        QStringLiteral("true|"));
    QCOMPARE(contentOf(e.path(QStringLiteral("in.csv"))), QByteArray("c;d\n"));
    // Later file objects of the same engine may read it too.
    QCOMPARE(e.text(QStringLiteral("IO.getLocalFile(n).read().length")), QStringLiteral("4"));
}

void JsIOTest::savedFilesAreWrittenAndRead()
{
    IoEngine e;
    e.writeFile(QStringLiteral("out.txt"), "old content");
    e.dialogs->answers = QStringList { e.path(QStringLiteral("out.txt")) };
    // Writing replaces the file by default: the 11 bytes of 'old content' become the 3 of 'new',
    // with nothing of the old text left behind.
    QCOMPARE(e.text(QStringLiteral("var n = IO.getSaveFileName('Save');"
                                   " var f = IO.getLocalFile(n); f.write('new')")),
        QStringLiteral("true"));
    QCOMPARE(contentOf(e.path(QStringLiteral("out.txt"))), QByteArray("new"));
    // The second argument true appends, so 'new' grows to 'new more'. The script joins the
    // returned true with the text read back, which gives 'truenew more'.
    QCOMPARE(e.text(QStringLiteral("f.write(' more', true) + f.read()")),
        QStringLiteral("truenew more"));
    QCOMPARE(contentOf(e.path(QStringLiteral("out.txt"))), QByteArray("new more"));
    QVERIFY(!QFileInfo::exists(e.path(QStringLiteral("new.txt"))));
    e.dialogs->answers = QStringList { e.path(QStringLiteral("new.txt")) };
    // The chosen file doesn't exist yet, so write() has to create it.
    QCOMPARE(e.text(QStringLiteral("IO.getLocalFile(IO.getSaveFileName()).write('made')")),
        QStringLiteral("true"));
    QCOMPARE(contentOf(e.path(QStringLiteral("new.txt"))), QByteArray("made"));
}

void JsIOTest::extensionsForWriting_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("txt") << "a.txt" << true;
    // Only the part after the last dot counts, so the 'tar' in the middle does no harm.
    QTest::newRow("json after tar") << "archive.tar.json" << true;
    QTest::newRow("html") << "page.html" << true;
    // Extensions are compared with their case, so TXT is refused although txt is allowed.
    QTest::newRow("upper case") << "report.TXT" << false;
    QTest::newRow("script") << "run.sh" << false;
    QTest::newRow("none") << "plain" << false;
}

void JsIOTest::extensionsForWriting()
{
    QFETCH(QString, name);
    QFETCH(bool, allowed);
    IoEngine e;
    e.dialogs->answers = QStringList { e.path(name) };
    // Every row picks its file in the save dialog, so a refusal can only come from the extension.
    QCOMPARE(e.text(QStringLiteral("var f = IO.getLocalFile(IO.getSaveFileName()); f.write('x')")),
        allowed ? QStringLiteral("true") : QStringLiteral("false"));
    // A refused write must not leave an empty file behind either.
    QCOMPARE(QFileInfo::exists(e.path(name)), allowed);
    QCOMPARE(e.text(QStringLiteral("f.errorString")),
        allowed ? QString()
                : QStringLiteral("can't write to an insecure file extention, secure file "
                                 "extentions are 'txt,csv,html,pdf,xml,json'"));
}

void JsIOTest::codecsAndVanishedFiles()
{
    IoEngine e;
    // The same word in two encodings: ü is the single byte FC in Latin-1 and the pair C3 BC in
    // UTF-8.
    e.writeFile(QStringLiteral("latin.txt"), "Z\xfcrich");
    e.writeFile(QStringLiteral("utf.txt"), "Z\xc3\xbcrich");
    e.dialogs->answers
        = QStringList { e.path(QStringLiteral("latin.txt")), e.path(QStringLiteral("utf.txt")) };
    // No codec was set, yet codecName already says latin-1 before read() is called, and the lone
    // FC byte is decoded by it.
    QCOMPARE(e.text(QStringLiteral("var l = IO.getLocalFile(IO.getOpenFileName());"
                                   " l.codecName + ':' + l.read()")),
        QString::fromUtf8("latin-1:Zürich"));
    // An unknown codec name must not spoil the text: the UTF-8 bytes are still decoded correctly.
    QCOMPARE(e.text(QStringLiteral("var u = IO.getLocalFile(IO.getOpenFileName());"
                                   " u.codecName = 'no such codec'; u.read()")),
        QString::fromUtf8("Zürich"));
    // Having been chosen doesn't help once the file is gone: read() gives an empty text and the
    // reason is in errorString, whose wording isn't fixed here.
    QFile::remove(e.path(QStringLiteral("utf.txt")));
    QCOMPARE(e.text(QStringLiteral("u.read()")), QString());
    QVERIFY(!e.text(QStringLiteral("u.errorString")).isEmpty());
}

void JsIOTest::cancelledDialogsAndOpeners()
{
    IoEngine e;
    QCOMPARE(e.text(QStringLiteral("IO.getOpenFileName('c') + '|' + IO.getSaveFileName()")),
        QStringLiteral("|"));
    // The || operator yields its second operand when the first is falsy, so 'false' means that
    // openUrl gave no true value and openPath returned false.
    QCOMPARE(e.text(QStringLiteral("IO.openUrl('https://example.org') || IO.openPath('/tmp')")),
        QStringLiteral("false"));
    // Without a user nothing is chosen and nothing waits.
    IFileDialogPrompt::Set(nullptr);
    QCOMPARE(e.text(QStringLiteral("IO.getOpenFileName()")), QString());
    // Relative paths without a provider are taken in the documents folder.
    QCOMPARE(e.io->getAbsolutePath(QStringLiteral("a/b.txt")),
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .absoluteFilePath(QStringLiteral("a/b.txt")));
    QCOMPARE(e.io->getAbsolutePath(QStringLiteral("/abs/c.txt")), QStringLiteral("/abs/c.txt"));
}

void JsIOTest::linksLeadToTheFileChecked_data()
{
    // The rows must supply the seven columns fetched by the test, since QFETCH needs each of them
    // by name and type.
    addChosenFileRows(false);
}

// The file read or written is the one the user chose, whatever links the
// script's name passes through.
void JsIOTest::linksLeadToTheFileChecked()
{
    QFETCH(QString, dialog);
    QFETCH(QString, chosen);
    QFETCH(QString, name);
    QFETCH(QString, operation);
    QFETCH(QString, seen);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    IoEngine e;
    // The directories have to exist before PrivateFiles is set up in them.
    QVERIFY(QDir(e.path(QString())).mkpath(QStringLiteral("home/docs")));
    const PrivateFiles p(e.path(QStringLiteral("home")), e.path(QStringLiteral("home/docs")));
    QVERIFY(p.made);
    auto provider = std::make_shared<FileProviderKivara>(nullptr);
    provider->SetDocumentRootPath(p.docs);
    e.io->setFileProvider(provider);
    e.dialogs->answers = QStringList { QDir(p.home).filePath(chosen) };
    // The returned name is dropped on purpose: the dialog only marks the file as chosen, and the
    // script then uses the name from the row, which may lead there by another way.
    e.text(dialog == QLatin1String("open") ? QStringLiteral("IO.getOpenFileName()")
                                           : QStringLiteral("IO.getSaveFileName()"));
    e.engine.globalObject().setProperty(QStringLiteral("name"), name);
    QCOMPARE(e.text(chosenFileScript(QStringLiteral("IO"), operation)), seen);
    // Whatever the operation gave, the private files must be unchanged, and the file named by the
    // row must hold exactly the expected bytes.
    QVERIFY(p.untouched());
    QCOMPARE(PrivateFiles::read(p.doc(file)), content);
}

KIVARA_REGISTER_TEST(JsIOTest)
#include "tst_jsio.moc"
