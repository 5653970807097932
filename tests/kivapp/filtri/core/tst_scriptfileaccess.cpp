#include "base/files/tipolockfile.h"
#include "base/prompt/ifiledialogprompt.h"
#include "base/services/appmsg.h"
#include "base/services/waittool.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/core/scriptfileaccess.h"
#include "kivapp/filtri/fileaccess/localfileaccessmanager.h"
#include "kivapp/filtri/jsscripts/jsio.h"
#include "kivapp/filtri/scriptobjects/scriptio.h"
#include "tests/support/itemsbook.h"
#include "tests/support/managerfixture.h"
#include "tests/support/scopedmanagers.h"

#include <QDir>
#include <QJSEngine>
#include <QScopeGuard>
#include <QScriptEngine>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

namespace {

// Answers every file dialog with one name; records whether the progress
// display stood while it was asked.
class AnsweringDialogs : public IFileDialogPrompt
{
public:
    QString GetOpenFileName(const QString&, const QString& dir, const QString&) override
    {
        startFolders.append(dir);
        progressPaused.append(ToolMgr::waitTool && ToolMgr::waitTool->Paused());
        return answer;
    }
    QString GetSaveFileName(const QString& caption, const QString& dir, const QString& f) override
    {
        return GetOpenFileName(caption, dir, f);
    }

    QString answer;
    QStringList startFolders;
    QList<bool> progressPaused;
};

struct ScopedDialogs
{
    ScopedDialogs()
    {
        auto owned = std::make_unique<AnsweringDialogs>();
        dialogs = owned.get();
        IFileDialogPrompt::Set(std::move(owned));
    }
    ~ScopedDialogs() { IFileDialogPrompt::Set(nullptr); }
    AnsweringDialogs* operator->() const { return dialogs; }
    AnsweringDialogs* dialogs = nullptr;
};

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

// The file dialogs of both engines' IO objects: the same grants, each
// engine showing its dialogs and keeping a chosen name by its own rules.
class ScriptFileAccessTest : public QObject
{
    Q_OBJECT

private slots:
    void pathsAgainstTheDocumentsFolder();
    void chosenNamesAreGranted();
    void aBookIsNeverWrittenOver_data();
    void aBookIsNeverWrittenOver();
    void progressStandsWhileADialogShows();
    void onlyTheLegacyDialogsKeepToTheMainThread();
};

void ScriptFileAccessTest::pathsAgainstTheDocumentsFolder()
{
    QScriptEngine legacyEngine;
    ScriptObjects::ScriptIO legacy(&legacyEngine);
    QJSEngine jsEngine;
    JsScripts::JsIO js(&jsEngine);
    const QString path = QStringLiteral("in/../data.csv");
    QCOMPARE(legacy.getAbsolutePath(path), QDir(documentsFolder()).absoluteFilePath(path));
    // Kept as written: a linked "in" leads elsewhere than its text says.
    QCOMPARE(js.getAbsolutePath(path), QDir(documentsFolder()).absoluteFilePath(path));
    QCOMPARE(js.getAbsolutePath(QStringLiteral("/tmp/x.txt")), QStringLiteral("/tmp/x.txt"));
    QCOMPARE(legacy.getAbsolutePath(QStringLiteral("/tmp/x.txt")), QStringLiteral("/tmp/x.txt"));

    // The dialogs start there too.
    ScopedDialogs dialogs;
    legacy.getOpenFileName(QStringLiteral("c"), path);
    js.getSaveFileName(QStringLiteral("c"), path);
    QCOMPARE(dialogs->startFolders,
        (QStringList { legacy.getAbsolutePath(path), js.getAbsolutePath(path) }));
}

void ScriptFileAccessTest::chosenNamesAreGranted()
{
    ScopedDialogs dialogs;
    QScriptEngine legacyEngine;
    ScriptObjects::ScriptIO legacy(&legacyEngine);
    QJSEngine jsEngine;
    JsScripts::JsIO js(&jsEngine);
    const QString opened = QDir::temp().filePath(QStringLiteral("opened.txt"));
    const QString saved = QDir::temp().filePath(QStringLiteral("saved.txt"));
    for (ScriptFileAccess* io :
        { static_cast<ScriptFileAccess*>(&legacy), static_cast<ScriptFileAccess*>(&js) }) {
        dialogs->answer = opened;
        QCOMPARE(io->getOpenFileName(), opened);
        dialogs->answer = saved;
        QCOMPARE(io->getSaveFileName(), saved);
        const JsScripts::LocalFileAccessManager* access = io->accessManager();
        QVERIFY(access->isReadFileAllowed(opened));
        QVERIFY(!access->isWriteFileAllowed(opened));
        QVERIFY(access->isReadFileAllowed(saved));
        QVERIFY(access->isWriteFileAllowed(saved));
    }

    // A name the dialog gives relative to the working folder: the
    // JavaScript engine grants its absolute form, the legacy engine the name
    // as given, which no file object's absolute name matches.
    dialogs->answer = QStringLiteral("relative.txt");
    QCOMPARE(legacy.getOpenFileName(), QStringLiteral("relative.txt"));
    QCOMPARE(js.getOpenFileName(), QStringLiteral("relative.txt"));
    QVERIFY(js.accessManager()->isReadFileAllowed(QDir::current().filePath("relative.txt")));
    QVERIFY(!legacy.accessManager()->isReadFileAllowed(QDir::current().filePath("relative.txt")));

    // A cancelled dialog grants nothing.
    dialogs->answer.clear();
    QCOMPARE(js.getSaveFileName(), QString());
    QVERIFY(!js.accessManager()->isReadFileAllowed(QString()));
}

void ScriptFileAccessTest::aBookIsNeverWrittenOver_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a book open here") << "open" << QString(AppMsg(AppMsg::ERR_APPGIACARICATA, -1));
    // Opened from the temporary folder, the book is a copy read from it.
    QTest::newRow("the file a copy from the temporary folder was read from")
        << "tmp" << QString(AppMsg(AppMsg::ERR_APPGIACARICATA, -1));
    QTest::newRow("a book another instance holds")
        << "held" << QString(AppMsg(AppMsg::ERR_FILEREADONLY, -1));
}

// An add-on writing a book would replace it while it is open: whichever
// dialog chose it, the user is told and the write fails. The legacy engine
// writes only files chosen to be saved; the JavaScript engine any chosen.
void ScriptFileAccessTest::aBookIsNeverWrittenOver()
{
    QFETCH(QString, where);
    QFETCH(QString, reason);
    cartmgrtest::ManagerFixture f;
    // An extension a script may write, so that only the check stops it.
    const QString book = QDir(where == QLatin1String("tmp") ? f.tmp : f.docs)
                             .filePath(QStringLiteral("book.json"));
    QVERIFY(itemsbook::writeItemsBook(book, 2));
    KivCartella* open = nullptr;
    TipoLockFile other(book);
    if (where == QLatin1String("held")) {
        QVERIFY(other.Lock());
    } else {
        open = f.mgr->LeggiDaFile(book, QString(), false);
        QVERIFY(open);
        QCOMPARE(open->GetNomeFile().isEmpty(), where == QLatin1String("tmp"));
    }
    const auto release = qScopeGuard([&f, open]() {
        if (open)
            f.mgr->RilasciaKivCartella(open, false);
    });
    const QByteArray before = cartmgrtest::readBytes(book);
    ScopedDialogs dialogs;
    dialogs->answer = book;

    struct Case
    {
        const char* name;
        bool legacy;
        bool saveDialog;
    };
    for (const Case& c : { Case { "JavaScript, open dialog", false, false },
             Case { "JavaScript, save dialog", false, true },
             Case { "legacy, save dialog", true, true } }) {
        QScriptEngine legacyEngine;
        ScriptObjects::ScriptIO legacy(&legacyEngine);
        QJSEngine jsEngine;
        JsScripts::JsIO js(&jsEngine);
        ScriptFileAccess* io = c.legacy ? static_cast<ScriptFileAccess*>(&legacy)
                                        : static_cast<ScriptFileAccess*>(&js);
        QCOMPARE(c.saveDialog ? io->getSaveFileName() : io->getOpenFileName(), book);
        f.messages.ClearList(true);
        bool written = true;
        if (c.legacy) {
            QScriptValue file = legacy.getLocalFile(book);
            written = file.property(QStringLiteral("write"))
                          .call(file, QScriptValueList { QScriptValue(QStringLiteral("x")) })
                          .toBool();
        } else {
            QJSValue file = js.getLocalFile(book);
            written = file.property(QStringLiteral("write"))
                          .callWithInstance(file, { QJSValue(QStringLiteral("x")) })
                          .toBool();
        }
        QVERIFY2(!written, c.name);
        QVERIFY2(f.messageTexts() == QStringList { reason }, c.name);
        QVERIFY2(cartmgrtest::readBytes(book) == before, c.name);
    }

    // Another file there is written as before.
    const QString report = QDir(f.docs).filePath(QStringLiteral("report.txt"));
    dialogs->answer = report;
    QJSEngine jsEngine;
    JsScripts::JsIO js(&jsEngine);
    QCOMPARE(js.getSaveFileName(), report);
    QJSValue file = js.getLocalFile(report);
    QVERIFY(
        file.property(QStringLiteral("write")).callWithInstance(file, { QJSValue("x") }).toBool());
    QCOMPARE(cartmgrtest::readBytes(report), QByteArray("x"));
}

void ScriptFileAccessTest::progressStandsWhileADialogShows()
{
    WaitTool waitTool;
    ScopedManagers managers;
    managers.set(&waitTool);
    waitTool.Start(10);
    ScopedDialogs dialogs;
    QScriptEngine legacyEngine;
    ScriptObjects::ScriptIO legacy(&legacyEngine);
    QJSEngine jsEngine;
    JsScripts::JsIO js(&jsEngine);
    legacy.getOpenFileName();
    legacy.getSaveFileName();
    js.getOpenFileName();
    js.getSaveFileName();
    // A running progress display lets no click or key reach the dialog.
    QCOMPARE(dialogs->progressPaused, (QList<bool> { true, true, true, true }));
    QVERIFY(!waitTool.Paused());
    waitTool.StopAll();
}

// Off the main thread the JavaScript dialogs still show, and leave the
// progress display, which lives on the main thread, alone.
void ScriptFileAccessTest::onlyTheLegacyDialogsKeepToTheMainThread()
{
    WaitTool waitTool;
    ScopedManagers managers;
    managers.set(&waitTool);
    waitTool.Start(10);
    ScopedDialogs dialogs;
    dialogs->answer = QDir::temp().filePath(QStringLiteral("chosen.txt"));
    QString legacyName = QStringLiteral("unset");
    QString jsName;
    QThread* worker = QThread::create([&]() {
        ScriptObjects::ScriptIO legacy(nullptr);
        JsScripts::JsIO js(nullptr);
        legacyName = legacy.getOpenFileName();
        jsName = js.getOpenFileName();
    });
    worker->start();
    QVERIFY(worker->wait(5000));
    delete worker;
    QCOMPARE(legacyName, QString());
    QCOMPARE(jsName, dialogs->answer);
    QCOMPARE(dialogs->startFolders.size(), 1);
    QCOMPARE(dialogs->progressPaused, QList<bool> { false });
    waitTool.StopAll();
}

KIVARA_REGISTER_TEST(ScriptFileAccessTest)
#include "tst_scriptfileaccess.moc"
