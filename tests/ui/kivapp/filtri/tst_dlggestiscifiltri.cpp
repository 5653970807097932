/*
 * Exercises the dialog that installs, removes, switches and updates apps, from local files, web
 * addresses, drops and the portal. Web tests run against a local HTTPS server whose certificate is
 * trusted while a guard lives, and wait for the downloadHandled signal, whose second argument says
 * whether the app was installed. A dialog works on its own library and the list file changes on
 * Ok, so tests read either the widgets or a fresh library, depending on which state they mean.
 * Tests that run app code set process-wide limits and put them back right after the call they
 * bound. Message boxes are answered from a timer, because they block the call that opened them.
 */
#include "base/services/waittool.h"
#include "devtools/testregistry.h"
#include "kivapp/filtri/addons/addonsupdaterfactory.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "kivapp/filtri/jsscripts/jsenginehook.h"
#include "kivapp/filtri/jsscripts/jsrunstops.h"
#include "portal/addonsupdater.h"
#include "portal/kivaraportal.h"
#include "tests/support/addonfiles.h"
#include "tests/support/localhttpsserver.h"
#include "tests/support/portalstandin.h"
#include "tests/support/scopedmanagers.h"
#include "tests/support/windowfixture.h"
#include "ui/kivapp/filtri/dlggestiscifiltri.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace addonfiles;

namespace {

// Answers every message box while it lives: question boxes with `answer`,
// the others with their first button; keeps the texts shown.
class BoxAnswerer
{
public:
    explicit BoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok)
    {
        // Runs inside the event loop of the open box, while the test itself is still held in the
        // call that showed it. The timer is a member, so the callback ends with this object.
        QObject::connect(&timer, &QTimer::timeout, [this, answer]() {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            texts << box->text();
            QAbstractButton* button = box->button(answer);
            // The given answer counts for question boxes alone. Other boxes get Ok, and a box
            // without Ok gets its first button; with the default answer a question that offers no
            // Ok is therefore answered with its first button too.
            if (!button || box->icon() != QMessageBox::Question)
                button = box->button(QMessageBox::Ok);
            if (!button)
                button = box->buttons().value(0);
            button->click();
        });
        timer.start(5);
    }

    // One entry for each answered box in the order shown, so an empty list means that nothing was
    // reported to the user.
    QStringList texts;

private:
    QTimer timer;
};

// The id is used as the description as well, and rows show the description: entryTexts therefore
// lists the ids of apps made here.
QByteArray appScript(const QString& id, const QString& task = QStringLiteral("app.command"))
{
    return script({ { QStringLiteral("id"), id }, { QStringLiteral("description"), id },
                      { QStringLiteral("task"), task } },
        QStringLiteral("function exec() { return ''; }\n"));
}

QStringList entryTexts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// An empty result stands for a missing list too, which is how tests see that nothing has been
// saved yet.
QString listFile()
{
    QFile file(QDir(userApps()).filePath(QStringLiteral("apps.cfg")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Leaves out hidden files and keeps apps.cfg in the result, unlike appFiles.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Every file of the apps folder but its list, hidden ones too.
QStringList appFiles()
{
    // Hidden files must be asked for: on Unix a name such as ".evil.js" is hidden and would
    // otherwise slip through the checks.
    QStringList files = QDir(userApps()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    files.removeAll(QStringLiteral("apps.cfg"));
    return files;
}

} // namespace

// Installing, removing and switching add-ons in the installed-apps dialog.
class DlgGestisciFiltriTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the slots in the order they are declared here, which the test that has to come
    // last relies on.
    void webInstallsTakeOneCheckedPath_data();
    void webInstallsTakeOneCheckedPath();
    void aDownloadThatCannotBeWrittenEndsAsAnInvalidApp();
    void aDownloadedPackageCountsAsACommand_data();
    void aDownloadedPackageCountsAsACommand();
    void addFromUrlRequestsTheTypedAddress_data();
    void addFromUrlRequestsTheTypedAddress();
    void aFileInstalledTwiceIsOneEntry();
    void packagesStopAtTheFirstTaskOutsideTheFlags_data();
    void packagesStopAtTheFirstTaskOutsideTheFlags();
    void removingAPackagedAppRemovesItsPackage();
    void anAppGoneFromItsPackageIsRemovedAsAsked();
    void statesAreWrittenOnlyByOk();
    void packagesCopiedIntoTheAppsFolderAreNoApps();
    void paramsOnlyForAppsSwitchedOn();
    void aSlowAppNeverFreezesItsSelection();
    void escapeStopsTheLookUpOfAnApp();
    void escapeStopsTheSettingsOfAnAppWithoutLimit_data();
    void escapeStopsTheSettingsOfAnAppWithoutLimit();
    void aDownloadSwitchedOffDoesNotRunWhenSelected();
    void dropsOfFilesAndAddresses();
    void aDroppedAddressIsInstalledFromTheDataFolder();
    void editsOnDiskAreFollowed();
    // Last: it makes the program's portal object on the stand-in.
    void updatePressedAgainSavesNoAnswerStillQueued();
};

void DlgGestisciFiltriTest::webInstallsTakeOneCheckedPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("digest");
    QTest::addColumn<bool>("plainHttp");
    QTest::addColumn<bool>("requested");
    // The name the file gets in the apps folder. An empty name means that the installation is
    // refused and that no file may be left behind.
    QTest::addColumn<QString>("installedAs");
    // The one message shown, or none.
    QTest::addColumn<QString>("message");

    const QByteArray app = appScript(QStringLiteral("web.app"));
    const QByteArray ok = LocalHttpsServer::httpReply("200 OK", app);
    // A catalogue digest is the SHA-256 of the file's bytes in hexadecimal, taken over the body
    // alone and not over the HTTP headers.
    const QByteArray sha = QCryptographicHash::hash(app, QCryptographicHash::Sha256).toHex();
    const QString notValid = QStringLiteral("The resource file is not valid.");
    QTest::newRow("http refused before any request")
        << "/app.js" << ok << QByteArray() << true << false << ""
        << "Only secure (https) addresses are installed.";
    // Fetched at once: no question before the download.
    QTest::newRow("fetched") << "/app.js" << ok << QByteArray() << false << true << "app.js"
                             << "";
    QTest::newRow("catalogue digest that matches")
        << "/app.js" << ok << sha << false << true << "app.js"
        << "";
    // Sixty-four characters is the length of a SHA-256 in hexadecimal, so it is the value that
    // fails to match and not the form.
    QTest::newRow("catalogue digest that does not match")
        << "/app.js" << ok << QByteArray(64, '0') << false << true << ""
        << "The file does not match the catalogue's digest.";
    // The encoded slashes keep the name in one piece of the address until it is decoded to
    // "../../.evil.js". What follows the last slash is used, so the file lands in the apps folder
    // as ".evil.js".
    QTest::newRow("parent folder in the name")
        << "/a/..%2F..%2F.evil.js" << ok << QByteArray() << false << true << ".evil.js"
        << "";
    // Saved under the address's name whatever its extension, or "Download".
    QTest::newRow("any file name") << "/app.exe" << ok << QByteArray() << false << true << "app.exe"
                                   << "";
    QTest::newRow("no file name") << "/" << ok << QByteArray() << false << true << "Download"
                                  << "";
    // An empty file is no add-on: its installation ends with message 12.
    QTest::newRow("empty") << "/app.js" << LocalHttpsServer::httpReply("200 OK", "") << QByteArray()
                           << false << true << "" << notValid;
    QTest::newRow("empty without a script name")
        << "/app.bin" << LocalHttpsServer::httpReply("200 OK", "") << QByteArray() << false << true
        << "" << notValid;
    // The length is given because the first byte is a zero, which would end the literal at once if
    // it were read as a C string.
    QTest::newRow("binary") << "/app.js"
                            << LocalHttpsServer::httpReply(
                                   "200 OK", QByteArray("\0\x01\xff\xfe", 4))
                            << QByteArray() << false << true << "" << notValid;
    QTest::newRow("task outside the flags")
        << "/app.js"
        << LocalHttpsServer::httpReply(
               "200 OK", appScript(QStringLiteral("w"), QStringLiteral("import.rows")))
        << QByteArray() << false << true << ""
        << "Cannot import the filter.";
    // The task is checked before the file is written, the id by the installation.
    const auto noId = [](const char* task) {
        // Builds a reply whose script has a description and a task but no id, so the two rows
        // below differ in the task alone.
        return LocalHttpsServer::httpReply("200 OK",
            script({ { QStringLiteral("description"), QStringLiteral("no id") },
                       { QStringLiteral("task"), QString::fromLatin1(task) } },
                QStringLiteral("function exec() { return ''; }\n")));
    };
    QTest::newRow("no id") << "/app.js" << noId("app.command") << QByteArray() << false << true
                           << "" << notValid;
    // Both the task and the id are wrong here. The message about the task shows that this check
    // comes first.
    QTest::newRow("no id, task outside the flags")
        << "/app.js" << noId("import.rows") << QByteArray() << false << true << ""
        << "Cannot import the filter.";
    // The limit is 50 * 1024 * 1024 bytes. That many blanks after a valid script exceed it by the
    // length of the script, so size is the sole reason for the refusal.
    QTest::newRow("over 50 MB") << "/app.js"
                                << LocalHttpsServer::httpReply(
                                       "200 OK", app + QByteArray(50 * 1024 * 1024, ' '))
                                << QByteArray() << false << true << ""
                                << "The file is larger than 50 MB.";
    // A redirect is not followed: its empty answer is no add-on.
    QTest::newRow("redirect to http")
        << "/app.js"
        << LocalHttpsServer::httpReply("302 Found", "", "Location: http://127.0.0.1:9/app.js\r\n")
        << QByteArray() << false << true << "" << notValid;
    // A failed transfer is reported by the dialog, as message 15.
    QTest::newRow("missing on the server")
        << "/app.js" << LocalHttpsServer::httpReply("404 Not Found", "gone") << QByteArray()
        << false << true << ""
        << "Could not download https://127.0.0.1:";
}

void DlgGestisciFiltriTest::webInstallsTakeOneCheckedPath()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, digest);
    QFETCH(bool, plainHttp);
    QFETCH(bool, requested);
    QFETCH(QString, installedAs);
    QFETCH(QString, message);

    // Without TLS support in Qt no https request could succeed, and the rows would fail for a
    // reason of the machine.
    QVERIFY(QSslSocket::supportsSsl());
    const CleanAddonFolders clean;
    const LocalHttpsServer::TrustTestCertificate trust;
    LocalHttpsServer server;
    server.reply = reply;
    // The port is known once the server listens, so the address is put together after that.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    // The path has to be filled in last. It may contain "%2F", and a later arg call would take its
    // "%2" for a place marker and write the port into the name.
    const QUrl url(QStringLiteral("%1://127.0.0.1:%2%3")
                       .arg(plainHttp ? QStringLiteral("http") : QStringLiteral("https"))
                       .arg(server.serverPort())
                       .arg(path));
    BoxAnswerer boxes;
    DlgGestisciFiltri dialog(IFilter::TASK_APP_COMMAND, nullptr, nullptr);
    // The spy is attached before the call because a refused http address is reported before
    // AggiungiFiltroDaUrl returns.
    QSignalSpy handled(&dialog, &DlgGestisciFiltri::downloadHandled);
    dialog.AggiungiFiltroDaUrl(url, digest);
    if (requested) {
        QTRY_VERIFY_WITH_TIMEOUT(!server.paths.isEmpty(), 20000);
        // The long limit leaves room for the row that transfers more than 50 MB.
        QTRY_COMPARE_WITH_TIMEOUT(handled.size(), 1, 60000);
    } else {
        QCOMPARE(handled.size(), 1);
        // Lets the event loop run for a moment, so that a request sent in spite of the refusal
        // would reach the server and be seen.
        QTest::qWait(50);
        QVERIFY(server.paths.isEmpty());
    }
    if (message.isEmpty()) {
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('\n')));
    } else {
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts.first().contains(message), qPrintable(boxes.texts.first()));
    }
    const QStringList files = appFiles();
    if (installedAs.isEmpty()) {
        QCOMPARE(dialog.filtersListWidget->count(), 0);
        if (!handled.isEmpty())
            QCOMPARE(handled.last().at(1).toBool(), false);
        // The folder's scan lists every script it finds: a refused file left
        // there would come back as an app the next time.
        const DlgGestisciFiltri again(IFilter::TASK_APP_COMMAND, nullptr, nullptr);
        // A second dialog scans the folder afresh, which shows whether a refused file was left for
        // the next start.
        QCOMPARE(again.filtersListWidget->count(), 0);
        QVERIFY2(files.isEmpty(), qPrintable(files.join(',')));
        return;
    }
    QCOMPARE(files, QStringList { installedAs });
    QCOMPARE(handled.last().at(1).toBool(), true);
    const QString installed = QDir(userApps()).absoluteFilePath(installedAs);
    QCOMPARE(dialog.filtersListWidget->count(), 1);
    QListWidgetItem* item = dialog.filtersListWidget->item(0);
    QCOMPARE(item->data(Qt::UserRole).toString(), installed);
    // The address is kept with the row, next to the path in UserRole, so the origin of an app
    // stays known after the download.
    QCOMPARE(item->data(Qt::UserRole + 2).toString(), url.toString());
    // Switched off; the list is written by Ok only.
    QCOMPARE(item->checkState(), Qt::Unchecked);
    QVERIFY(listFile().isEmpty());
    dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    // Read back from disk after Ok: the download is on the list and still switched off.
    SystemAddonsLibrary stored;
    QVERIFY(stored.GetAddonByPath(installed));
    QVERIFY(!stored.IsAddonEnabled(installed));
    // Nothing was written beside the apps folder.
    QVERIFY(!QFileInfo::exists(QDir(userApps()).absoluteFilePath(QStringLiteral("../evil.js"))));
    QVERIFY(!QFileInfo::exists(QDir(userApps()).absoluteFilePath(QStringLiteral("../.evil.js"))));
}

// A file that cannot be written is not reported by itself: its installation
// ends with the message of an invalid add-on.
void DlgGestisciFiltriTest::aDownloadThatCannotBeWrittenEndsAsAnInvalidApp()
{
    QVERIFY(QSslSocket::supportsSsl());
    const CleanAddonFolders clean;
    const LocalHttpsServer::TrustTestCertificate trust;
    LocalHttpsServer server;
    server.reply = LocalHttpsServer::httpReply("200 OK", appScript(QStringLiteral("web.app")));
    QVERIFY(server.listen(QHostAddress::LocalHost));
    // A file where the apps folder belongs: nothing can be saved in it, not
    // even by root.
    const QString blocker = QDir(userApps()).absolutePath();
    // Works because the apps folder does not exist yet at this point; with a folder in place the
    // write would fail and the test would stop here.
    QVERIFY(write(blocker, "in the way"));
    // Declared after the clean folders and so run before they are cleaned up, which takes the
    // blocking file out of the way first.
    const auto unblock = qScopeGuard([&blocker]() { QFile::remove(blocker); });
    BoxAnswerer boxes;
    DlgGestisciFiltri dialog(IFilter::TASK_APP_COMMAND, nullptr, nullptr);
    QSignalSpy handled(&dialog, &DlgGestisciFiltri::downloadHandled);
    dialog.AggiungiFiltroDaUrl(
        QUrl(QStringLiteral("https://127.0.0.1:%1/app.js").arg(server.serverPort())), QByteArray());
    QTRY_COMPARE_WITH_TIMEOUT(handled.size(), 1, 60000);
    QCOMPARE(handled.first().at(1).toBool(), false);
    QCOMPARE(boxes.texts, QStringList { QStringLiteral("The resource file is not valid.") });
    QCOMPARE(dialog.filtersListWidget->count(), 0);
    // The failed save neither replaced nor removed what was in its way.
    QVERIFY(QFileInfo(blocker).isFile());
}

void DlgGestisciFiltriTest::aDownloadedPackageCountsAsACommand_data()
{
    // The flags travel through the table as an int and are turned back into QFlags where the
    // dialog is built.
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("message");
    // Its scripts would fit, but the package itself has no header.
    QTest::newRow("import dialog")
        << int(IFilter::TASK_IMPORT_ROWS) << QStringList()
        << "Cannot import the filter. Your filter task 'app.command' is not allowed.";
    // Both flags are needed: the command flag lets the package itself through, the import flag its
    // two scripts.
    QTest::newRow("commands") << int(IFilter::TASK_APP_COMMAND | IFilter::TASK_IMPORT_ROWS)
                              << QStringList { "a", "b" } << "";
}

void DlgGestisciFiltriTest::aDownloadedPackageCountsAsACommand()
{
    QFETCH(int, flags);
    QFETCH(QStringList, installed);
    QFETCH(QString, message);
    QVERIFY(QSslSocket::supportsSsl());
    const CleanAddonFolders clean;
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("rows.sqpa"));
    // Long enough bodies that the package stores them compressed, so no
    // script header shows through its bytes.
    const QString body
        = QStringLiteral("function exec() { return '%1'; }\n").arg(QString(4000, QLatin1Char('x')));
    // Both scripts are of the import kind, so the first row's refusal cannot come from the task of
    // a script.
    const auto rowsScript = [&body](const char* id) {
        return script({ { QStringLiteral("id"), QString::fromLatin1(id) },
                          { QStringLiteral("description"), QString::fromLatin1(id) },
                          { QStringLiteral("task"), QStringLiteral("import.rows") } },
            body);
    };
    QVERIFY(compilePackage(package,
        { { QStringLiteral("a.js"), rowsScript("a") },
            { QStringLiteral("b.js"), rowsScript("b") } }));
    QFile file(package);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Checks the ground of the test: if a header could be read in the raw bytes, the package might
    // be judged by that task and not as a package.
    QVERIFY(!bytes.contains("@task"));
    const LocalHttpsServer::TrustTestCertificate trust;
    LocalHttpsServer server;
    server.reply = LocalHttpsServer::httpReply("200 OK", bytes);
    QVERIFY(server.listen(QHostAddress::LocalHost));
    BoxAnswerer boxes;
    DlgGestisciFiltri dialog(QFlags<IFilter::Task>(flags), nullptr, nullptr);
    QSignalSpy handled(&dialog, &DlgGestisciFiltri::downloadHandled);
    dialog.AggiungiFiltroDaUrl(
        QUrl(QStringLiteral("https://127.0.0.1:%1/rows.sqpa").arg(server.serverPort())),
        QByteArray());
    QTRY_COMPARE_WITH_TIMEOUT(handled.size(), 1, 60000);
    // The row texts are the descriptions, which equal the ids of the scripts in the package.
    QCOMPARE(entryTexts(dialog.filtersListWidget), installed);
    if (message.isEmpty()) {
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('\n')));
        // Two apps are listed but one file is stored: the package stays whole and its scripts are
        // not unpacked into the folder.
        QCOMPARE(appFiles(), QStringList { QStringLiteral("rows.sqpa") });
    } else {
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts.first().contains(message), qPrintable(boxes.texts.first()));
        // Refused before anything is written.
        QCOMPARE(appFiles(), QStringList());
    }
}

void DlgGestisciFiltriTest::addFromUrlRequestsTheTypedAddress_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("requested");
    QTest::newRow("address") << "https://127.0.0.1:%1/x/app.js" << true << "/x/app.js";
    QTest::newRow("blanks around") << "  https://127.0.0.1:%1/app.js  " << true << "/app.js";
    // Accepting an empty text is treated like Cancel: no request and no report.
    QTest::newRow("empty") << "" << true << "";
    // The address is a good one, so the absence of a request comes from the Cancel.
    QTest::newRow("cancel") << "https://127.0.0.1:%1/app.js" << false << "";
}

void DlgGestisciFiltriTest::addFromUrlRequestsTheTypedAddress()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, requested);
    QVERIFY(QSslSocket::supportsSsl());
    const CleanAddonFolders clean;
    const LocalHttpsServer::TrustTestCertificate trust;
    LocalHttpsServer server;
    server.reply = LocalHttpsServer::httpReply("200 OK", appScript(QStringLiteral("web.app")));
    QVERIFY(server.listen(QHostAddress::LocalHost));
    // The marker stands for the server's port, which is not known when the table is built. A text
    // without the marker skips arg, which would log a warning about it.
    const QString text
        = typed.contains(QLatin1String("%1")) ? typed.arg(server.serverPort()) : typed;
    DlgGestisciFiltri dialog(IFilter::TASK_APP_COMMAND, nullptr, nullptr);
    QSignalSpy handled(&dialog, &DlgGestisciFiltri::downloadHandled);
    bool asked = false;
    // The click below does not return while the input dialog is open. A timer of zero fires in the
    // event loop of that dialog, when it is already the active modal window.
    QTimer::singleShot(0, [&]() {
        auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        // Stays false if another kind of window is open or its label differs, and the check after
        // the click then fails.
        asked = input && input->labelText() == QLatin1String("Insert url");
        if (!input)
            return;
        input->setTextValue(text);
        accepted ? input->accept() : input->reject();
    });
    dialog.importFromUrlButton->click();
    QVERIFY(asked);
    if (requested.isEmpty()) {
        // Time for a request that should not be made to show up at the server.
        QTest::qWait(100);
        QVERIFY(server.paths.isEmpty());
        QVERIFY(handled.isEmpty());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(handled.size(), 1, 60000);
    // The whole list is compared, so a second request for the same file would fail here as well.
    QCOMPARE(server.paths, QStringList { requested });
    QCOMPARE(dialog.filtersListWidget->count(), 1);
}

void DlgGestisciFiltriTest::aFileInstalledTwiceIsOneEntry()
{
    const CleanAddonFolders clean;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("local.js"));
    QVERIFY(write(path, appScript(QStringLiteral("local.app"))));
    // Installed before the other file so that the list has a neighbour, and a duplicate or a
    // replaced row can be told from the right result.
    writeScript(dir.filePath(QStringLiteral("other.js")), QStringLiteral("other"),
        QStringLiteral("Another"), { { QStringLiteral("task"), QStringLiteral("app.command") } });
    BoxAnswerer boxes;
    DlgGestisciFiltri dialog(IFilter::TASK_APP_COMMAND, nullptr, nullptr);
    dialog.AggiungiFiltro(dir.filePath(QStringLiteral("other.js")), QString());
    // The source address is passed beside the path. The second call uses the same pair and must
    // find the existing entry and not add a row.
    dialog.AggiungiFiltro(path, QStringLiteral("file:///") + path);
    dialog.AggiungiFiltro(path, QStringLiteral("file:///") + path);
    QCOMPARE(entryTexts(dialog.filtersListWidget),
        (QStringList { QStringLiteral("Another"), QStringLiteral("local.app") }));
    QListWidgetItem* current = dialog.filtersListWidget->currentItem();
    QVERIFY(current);
    QCOMPARE(current->data(Qt::UserRole).toString(), path);
    // A file the user picks locally is switched on at once, while a download arrives switched off.
    QCOMPARE(current->checkState(), Qt::Checked);
    // Registered where it lies.
    QVERIFY(filesIn(userApps()).filter(QStringLiteral(".js")).isEmpty());
    QVERIFY(boxes.texts.isEmpty());
    // Not a script: the message, nothing listed.
    QVERIFY(write(dir.filePath(QStringLiteral("x.js")), "no header"));
    dialog.AggiungiFiltro(dir.filePath(QStringLiteral("x.js")), QString());
    // This is the sole message of the whole test, so the repeated installation above passed
    // without one.
    QCOMPARE(boxes.texts, QStringList { QStringLiteral("The resource file is not valid.") });
    QCOMPARE(dialog.filtersListWidget->count(), 2);
}

void DlgGestisciFiltriTest::packagesStopAtTheFirstTaskOutsideTheFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<int>("messages");
    // With the command flag alone "a" is installed, "b" is refused for its export task and the
    // reading ends there: "c" is not installed although its task would fit, and there is one
    // message, not two.
    QTest::newRow("commands") << int(IFilter::TASK_APP_COMMAND) << QStringList { "a" } << 1;
    QTest::newRow("every add-on") << int(IFilter::TASK_ALL) << QStringList { "a", "b", "c" } << 0;
}

void DlgGestisciFiltriTest::packagesStopAtTheFirstTaskOutsideTheFlags()
{
    QFETCH(int, flags);
    QFETCH(QStringList, installed);
    QFETCH(int, messages);
    const CleanAddonFolders clean;
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("three.rcc"));
    // The script with the foreign task stands between two that fit, which separates stopping at it
    // from merely skipping it.
    QVERIFY(compilePackage(package,
        { { QStringLiteral("a.js"), appScript(QStringLiteral("a")) },
            { QStringLiteral("b.js"),
                appScript(QStringLiteral("b"), QStringLiteral("export.file")) },
            { QStringLiteral("c.js"), appScript(QStringLiteral("c")) } }));
    BoxAnswerer boxes;
    DlgGestisciFiltri dialog(QFlags<IFilter::Task>(flags), nullptr, nullptr);
    dialog.AggiungiFiltro(package, QStringLiteral("file:///") + package);
    // What was installed before the refusal stays: the package is not rolled back.
    QCOMPARE(entryTexts(dialog.filtersListWidget), installed);
    QCOMPARE(boxes.texts.size(), messages);
    if (messages)
        QVERIFY2(boxes.texts.first().contains(QStringLiteral("'export.file' is not allowed")),
            qPrintable(boxes.texts.first()));
}

void DlgGestisciFiltriTest::removingAPackagedAppRemovesItsPackage()
{
    const CleanAddonFolders clean;
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("two.rcc"));
    QVERIFY(compilePackage(package,
        { { QStringLiteral("a.js"), appScript(QStringLiteral("a")) },
            { QStringLiteral("b.js"), appScript(QStringLiteral("b")) } }));
    // An app from outside the package, there to show that the removal goes no further than the
    // package.
    const QString single = dir.filePath(QStringLiteral("single.js"));
    QVERIFY(write(single, appScript(QStringLiteral("single"))));
    BoxAnswerer boxes;
    DlgGestisciFiltri dialog(IFilter::TASK_APP_COMMAND, nullptr, nullptr);
    dialog.AggiungiFiltro(package, QString());
    dialog.AggiungiFiltro(single, QString());
    QCOMPARE(dialog.filtersListWidget->count(), 3);
    dialog.filtersListWidget->setCurrentRow(0);
    QCOMPARE(dialog.filtersListWidget->currentItem()->text(), QStringLiteral("a"));
    dialog.deleteFilterButton->click();
    // The single question names the package, since "b" goes together with the selected "a".
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().contains(package), qPrintable(boxes.texts.first()));
    QCOMPARE(entryTexts(dialog.filtersListWidget), QStringList { QStringLiteral("single") });
    // The library and the list on screen must agree after the removal; a leftover in the library
    // would come back with Ok.
    QCOMPARE(dialog.library()->GetAddons().size(), 1);
    // Removing takes the entries away and leaves the user's package file on disk.
    QVERIFY(QFileInfo::exists(package));
}

// The package was replaced by one without the selected app: the confirmed
// removal still takes the app the user chose, with those of the package.
void DlgGestisciFiltriTest::anAppGoneFromItsPackageIsRemovedAsAsked()
{
    const CleanAddonFolders clean;
    QTemporaryDir dir;
    const QString package = dir.filePath(QStringLiteral("two.rcc"));
    QVERIFY(compilePackage(package,
        { { QStringLiteral("a.js"), appScript(QStringLiteral("a")) },
            { QStringLiteral("b.js"), appScript(QStringLiteral("b")) } }));
    BoxAnswerer boxes;
    DlgGestisciFiltri dialog(IFilter::TASK_APP_COMMAND, nullptr, nullptr);
    dialog.AggiungiFiltro(package, QString());
    QCOMPARE(entryTexts(dialog.filtersListWidget), (QStringList { "a", "b" }));
    // The dialog has already read the package, so "a" stays in its list although the file that
    // replaces it holds "b" alone.
    QVERIFY(QFile::remove(package));
    QVERIFY(
        compilePackage(package, { { QStringLiteral("b.js"), appScript(QStringLiteral("b")) } }));
    dialog.filtersListWidget->setCurrentRow(0);
    // The removal has to work from what the dialog knows. Looking "a" up in the new package would
    // find nothing to remove.
    dialog.deleteFilterButton->click();
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().contains(package), qPrintable(boxes.texts.first()));
    QCOMPARE(entryTexts(dialog.filtersListWidget), QStringList());
    QVERIFY(dialog.library()->GetAddons().isEmpty());
}

void DlgGestisciFiltriTest::statesAreWrittenOnlyByOk()
{
    const CleanAddonFolders clean;
    // The script is placed in the folder without the library. The scan finds it and lists it
    // switched off.
    QVERIFY(write(
        QDir(userApps()).filePath(QStringLiteral("app.js")), appScript(QStringLiteral("app"))));
    {
        DlgGestisciFiltri dialog(IFilter::TASK_APP_COMMAND, nullptr, nullptr);
        QCOMPARE(dialog.filtersListWidget->count(), 1);
        dialog.SetSelectedFilter(QDir(userApps()).filePath(QStringLiteral("app.js")));
        QCOMPARE(dialog.filtersListWidget->currentRow(), 0);
        QCOMPARE(dialog.filtersListWidget->item(0)->checkState(), Qt::Unchecked);
        // Opening the dialog and selecting an app must not create the list file; it appears with
        // Ok.
        QVERIFY(listFile().isEmpty());
        dialog.filtersListWidget->item(0)->setCheckState(Qt::Checked);
        dialog.buttonBox->button(QDialogButtonBox::Cancel)->click();
        QVERIFY(listFile().isEmpty());
    }
    DlgGestisciFiltri dialog(IFilter::TASK_APP_COMMAND, nullptr, nullptr);
    // A new dialog starts from disk, so the mark set before Cancel is not there any more.
    QCOMPARE(dialog.filtersListWidget->item(0)->checkState(), Qt::Unchecked);
    dialog.filtersListWidget->item(0)->setCheckState(Qt::Checked);
    dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    QVERIFY(!listFile().isEmpty());
    SystemAddonsLibrary stored;
    QVERIFY(stored.IsAddonEnabled(QDir(userApps()).filePath(QStringLiteral("app.js"))));
    // Without a portal there is nothing to update from.
    QVERIFY(!dialog.updateAllFiltersButton->isEnabled());
    QCOMPARE(dialog.updateAllFiltersButton->text(), QStringLiteral("&Update apps"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Manage apps"));
}

// A package copied into the Apps folder and named in no list was loaded and
// switched on; the folder's scan finds scripts only.
void DlgGestisciFiltriTest::packagesCopiedIntoTheAppsFolderAreNoApps()
{
    const CleanAddonFolders clean;
    // The folder is made by hand because the package is compiled straight into it.
    QDir().mkpath(userApps());
    const QString package = QDir(userApps()).filePath(QStringLiteral("copied.rcc"));
    QVERIFY(
        compilePackage(package, { { QStringLiteral("p.js"), appScript(QStringLiteral("p")) } }));
    // All tasks are allowed here, so the empty list cannot be the work of the task filter.
    DlgGestisciFiltri dialog(IFilter::TASK_ALL, nullptr, nullptr);
    QCOMPARE(entryTexts(dialog.filtersListWidget), QStringList());
}

void DlgGestisciFiltriTest::paramsOnlyForAppsSwitchedOn()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    // Shared by the app that is on and the one that is off, so the switch is the one difference
    // that matters between them.
    const QByteArray body = "function settingsDialog() { return 1; }\nfunction exec() {}\n";
    const QString on = QDir(userApps()).filePath(QStringLiteral("on.js"));
    const QString off = QDir(userApps()).filePath(QStringLiteral("off.js"));
    const QString plain = QDir(userApps()).filePath(QStringLiteral("plain.js"));
    QVERIFY(writeScript(on, QStringLiteral("on"), QStringLiteral("A on"),
        { { QStringLiteral("task"), QStringLiteral("app.command") } }, QString::fromLatin1(body)));
    // The leading letters of the descriptions fix the order of the rows that is compared below.
    QVERIFY(writeScript(off, QStringLiteral("off"), QStringLiteral("B off"),
        { { QStringLiteral("task"), QStringLiteral("app.command") } }, QString::fromLatin1(body)));
    QVERIFY(writeScript(plain, QStringLiteral("plain"), QStringLiteral("C plain"),
        { { QStringLiteral("task"), QStringLiteral("app.command") } },
        QStringLiteral("function exec() {}\n")));
    {
        // Switches on two of the three. It is saved and closed before the dialog is built, which
        // reads the stored states.
        SystemAddonsLibrary library;
        library.EnableAddon(on, true);
        library.EnableAddon(plain, true);
        QVERIFY(library.SaveAddons());
    }
    KivCartella* document
        = f.add(DocumentBuilder().systemKeys().table(1000, QStringLiteral("Items")));
    // Taken before the dialog so that the window found at the end is known to come from selecting
    // an app.
    QVERIFY(!f.manager->findKivWindow(document));
    DlgGestisciFiltri dialog(IFilter::TASK_APP_COMMAND, document, nullptr);
    QCOMPARE(entryTexts(dialog.filtersListWidget),
        (QStringList {
            QStringLiteral("A on"), QStringLiteral("B off"), QStringLiteral("C plain") }));
    dialog.SetSelectedFilter(on);
    QVERIFY(dialog.settingsFilterButton->isEnabled());
    dialog.SetSelectedFilter(off);
    QVERIFY(!dialog.settingsFilterButton->isEnabled());
    dialog.SetSelectedFilter(plain);
    // This app is switched on but has no settingsDialog function, so the button depends on the
    // function as well as on the switch.
    QVERIFY(!dialog.settingsFilterButton->isEnabled());
    // Selecting with a document opened its window.
    QVERIFY(f.manager->findKivWindow(document));
}

// The look-up of the settings function runs the app's code under the
// default limit, whatever its own "@timeout" says.
void DlgGestisciFiltriTest::aSlowAppNeverFreezesItsSelection()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    const QString slow = QDir(userApps()).filePath(QStringLiteral("slow.js"));
    // The loop is at the top level of the script, so merely loading it to look for settingsDialog
    // takes 8 seconds. The timeout of -1 asks for no limit, a wish that must not count for the
    // look-up.
    QVERIFY(writeScript(slow, QStringLiteral("slow"), QStringLiteral("Slow app"),
        { { QStringLiteral("task"), QStringLiteral("app.command") },
            { QStringLiteral("timeout"), QStringLiteral("-1") } },
        QStringLiteral("var end = Date.now() + 8000; while (Date.now() < end) {}\n"
                       "function settingsDialog() { return 1; }\nfunction exec() {}\n")));
    {
        SystemAddonsLibrary library;
        library.EnableAddon(slow, true);
        QVERIFY(library.SaveAddons());
    }
    KivCartella* document
        = f.add(DocumentBuilder().systemKeys().table(1000, QStringLiteral("Items")));
    DlgGestisciFiltri dialog(IFilter::TASK_APP_COMMAND, document, nullptr);
    BoxAnswerer boxes;
    QElapsedTimer clock;
    clock.start();
    // Returns when the look-up has ended, so the clock measures just that.
    dialog.SetSelectedFilter(slow);
    const qint64 elapsed = clock.elapsed();
    // Below the 8 seconds the loop would take by itself: staying under the bound proves that the
    // script was cut short.
    QVERIFY2(elapsed < 6000, qPrintable(QString::number(elapsed)));
    // The look-up did not reach the function, which is treated as an app without settings.
    QVERIFY(!dialog.settingsFilterButton->isEnabled());
    QCOMPARE(boxes.texts.size(), 1);
    QVERIFY2(boxes.texts.first().contains(QStringLiteral("'Slow app'")),
        qPrintable(boxes.texts.first()));
}

// Escape stops the look-up of the settings function of an app whose code
// runs long: the box says so, rather than that the app ran out of time.
void DlgGestisciFiltriTest::escapeStopsTheLookUpOfAnApp()
{
    WindowFixture f;
    // Declared before the services that refer to it, so that it is destroyed after them.
    WaitTool waitTool;
    ScopedManagers services;
    services.set(&waitTool);
    const CleanAddonFolders clean;
    const QString slow = QDir(userApps()).filePath(QStringLiteral("slow.js"));
    // Busy for 8 seconds at the top level again, but with no timeout of its own.
    QVERIFY(writeScript(slow, QStringLiteral("slow"), QStringLiteral("Slow app"),
        { { QStringLiteral("task"), QStringLiteral("app.command") } },
        QStringLiteral("var end = Date.now() + 8000;\nwhile (Date.now() < end) {\n}\n"
                       "function settingsDialog() { return 1; }\nfunction exec() {}\n")));
    {
        SystemAddonsLibrary library;
        library.EnableAddon(slow, true);
        QVERIFY(library.SaveAddons());
    }
    KivCartella* document
        = f.add(DocumentBuilder().systemKeys().table(1000, QStringLiteral("Items")));
    DlgGestisciFiltri dialog(IFilter::TASK_APP_COMMAND, document, nullptr);
    BoxAnswerer boxes;
    // The key goes to a plain object and not to the dialog, so Escape cannot close the dialog
    // through its ordinary key handling. It has to be noticed by whatever watches the running
    // script.
    QObject target;
    // Fires while SetSelectedFilter is still running, which works because events are handled
    // during the look-up.
    QTimer::singleShot(300, &target, [&target]() {
        QCoreApplication::postEvent(
            &target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    // The grace time is shared by the whole process: it is set for this one call and put back to 0
    // straight after, before a check can end the test.
    JsScripts::JsRunStops::SetCancelGraceMs(100);
    dialog.SetSelectedFilter(slow);
    JsScripts::JsRunStops::SetCancelGraceMs(0);
    QVERIFY(!dialog.settingsFilterButton->isEnabled());
    // The exact text matters: it says that loading was stopped, not that a time limit ran out.
    QCOMPARE(boxes.texts,
        QStringList { QStringLiteral(
            "Loading the app 'Slow app' was stopped: its parameters cannot be set.") });
    // Clears the state of the wait after the Escape.
    waitTool.Reset();
}

void DlgGestisciFiltriTest::escapeStopsTheSettingsOfAnAppWithoutLimit_data()
{
    QTest::addColumn<QString>("settings");
    QTest::newRow("a loop") << QStringLiteral("for (;;) {}");
    // The recursion catches the overflow and calls itself again from the handler, so an error
    // thrown inside the script does not get it to end.
    QTest::newRow("a recursion that catches its own overflow") << QStringLiteral(
        "function f(n) { try { return f(n + 1); } catch (e) { return f(n + 1); } }\n"
        "  f(0);");
    // The loop is compiled while the script runs, so it appears in the source as a string and not
    // as code that could be prepared beforehand.
    QTest::newRow("a loop made at run time") << QStringLiteral("new Function('for (;;) {}')();");
}

// An app that asks for no time limit has its settings stopped by Escape:
// the window is the user's again, and nothing of the app runs after.
void DlgGestisciFiltriTest::escapeStopsTheSettingsOfAnAppWithoutLimit()
{
    QFETCH(QString, settings);
    WindowFixture f;
    WaitTool waitTool;
    ScopedManagers services;
    services.set(&waitTool);
    const CleanAddonFolders clean;
    const QString path = QDir(userApps()).filePath(QStringLiteral("endless.js"));
    // The endless part sits inside settingsDialog and not at the top level, so the look-up ends
    // quickly. The line after it saves a marker, which is stored only if the function goes on
    // after the stop.
    QVERIFY(writeScript(path, QStringLiteral("endless"), QStringLiteral("Endless app"),
        { { QStringLiteral("task"), QStringLiteral("app.command") },
            { QStringLiteral("timeout"), QStringLiteral("-1") } },
        QStringLiteral("function settingsDialog() {\n  %1\n  Kivara.document."
                       "scriptSaveSettings('after');\n}\nfunction exec() {}\n")
            .arg(settings)));
    {
        SystemAddonsLibrary library;
        library.EnableAddon(path, true);
        QVERIFY(library.SaveAddons());
    }
    KivCartella* document
        = f.add(DocumentBuilder().systemKeys().table(1000, QStringLiteral("Items")));
    DlgGestisciFiltri dialog(IFilter::TASK_APP_COMMAND, document, nullptr);
    dialog.SetSelectedFilter(path);
    // Shows that the look-up went well, so the click below really starts the settings.
    QVERIFY(dialog.settingsFilterButton->isEnabled());
    QObject target;
    // Started before the click, which blocks for as long as the settings run.
    QTimer::singleShot(300, &target, [&target]() {
        QCoreApplication::postEvent(
            &target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    });
    JsScripts::JsRunStops::SetCancelGraceMs(300);
    // Only Escape ends the settings within the bound below.
    JsScripts::JsEngineHook::SetUncheckedLimitMs(60000);
    QElapsedTimer clock;
    clock.start();
    dialog.settingsFilterButton->click();
    const qint64 elapsed = clock.elapsed();
    // Both settings are shared by the process and go back to 0 before the checks, since a failed
    // check returns at once and would leave them set.
    JsScripts::JsEngineHook::SetUncheckedLimitMs(0);
    JsScripts::JsRunStops::SetCancelGraceMs(0);
    QVERIFY2(elapsed < 15000, qPrintable(QString::number(elapsed)));
    QString saved;
    // The settings of an app are stored in the document under its id. An empty value shows that
    // the line after the loop did not run.
    document->SysKey_GetValue(
        saved, QStringLiteral("PREFERITI"), QStringLiteral("Apps"), QStringLiteral("endless"));
    QVERIFY2(saved.isEmpty(), qPrintable(saved));
    // The wait must have ended with the script, or the window would still be held.
    QVERIFY(!waitTool.Running());
}

// Looking for the settings function runs the add-on's code. A download
// arrives switched off and is selected at once: looking then would run
// code from the web before the user switched it on.
void DlgGestisciFiltriTest::aDownloadSwitchedOffDoesNotRunWhenSelected()
{
    QVERIFY(QSslSocket::supportsSsl());
    WindowFixture f;
    const CleanAddonFolders clean;
    const LocalHttpsServer::TrustTestCertificate trust;
    LocalHttpsServer server;
    // The message is added at the top level of the script, so it appears as soon as the code is
    // loaded, even if no function is called.
    server.reply = LocalHttpsServer::httpReply("200 OK",
        script({ { QStringLiteral("id"), QStringLiteral("web.ran") },
                   { QStringLiteral("description"), QStringLiteral("Web") },
                   { QStringLiteral("task"), QStringLiteral("app.command") } },
            QStringLiteral("Kivara.application.addMessage('top level ran');\n"
                           "function settingsDialog() {}\nfunction exec() {}\n")));
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QUrl url(QStringLiteral("https://127.0.0.1:%1/web.js").arg(server.serverPort()));
    KivCartella* document
        = f.add(DocumentBuilder().systemKeys().table(1000, QStringLiteral("Items")));
    BoxAnswerer boxes;
    DlgGestisciFiltri dialog(IFilter::TASK_APP_COMMAND, document, nullptr);
    QSignalSpy handled(&dialog, &DlgGestisciFiltri::downloadHandled);
    dialog.AggiungiFiltroDaUrl(url, QByteArray());
    QTRY_COMPARE_WITH_TIMEOUT(handled.size(), 1, 60000);
    QCOMPARE(handled.last().at(1).toBool(), true);
    // Asks whether the app's code has run, by looking for its message among those the fixture
    // collected.
    const auto ran = [&f]() {
        for (const TipoMessaggio& m : f.messages.GetListaMessaggi()) {
            if (m.testo.contains(QLatin1String("top level ran")))
                return true;
        }
        return false;
    };
    // The new row is current without a click, which is the moment when a look-up would have run
    // the code.
    QListWidgetItem* item = dialog.filtersListWidget->currentItem();
    QVERIFY(item);
    QCOMPARE(item->checkState(), Qt::Unchecked);
    QVERIFY(!dialog.settingsFilterButton->isEnabled());
    QVERIFY(!ran());
    // Switched on by the user, it is looked at and its settings offered.
    item->setCheckState(Qt::Checked);
    // The row is already current, and choosing it again would change nothing. Clearing the
    // selection first makes the next line a real change that triggers the look-up.
    dialog.filtersListWidget->setCurrentRow(-1);
    dialog.SetSelectedFilter(item->data(Qt::UserRole).toString());
    QVERIFY(dialog.settingsFilterButton->isEnabled());
    // The same message that was absent before now appears, so the earlier check was not passing
    // for lack of a trace.
    QVERIFY(ran());
}

void DlgGestisciFiltriTest::dropsOfFilesAndAddresses()
{
    const CleanAddonFolders clean;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dropped.js"));
    QVERIFY(write(path, appScript(QStringLiteral("dropped"))));
    BoxAnswerer boxes;
    DlgGestisciFiltri dialog(IFilter::TASK_APP_COMMAND, nullptr, nullptr);
    QSignalSpy handled(&dialog, &DlgGestisciFiltri::downloadHandled);
    // Sends the two events of a drag directly to the dialog. The drop is sent whatever the dialog
    // answered to the enter event, and the result tells whether it accepted that one.
    const auto drop = [&dialog](const QList<QUrl>& urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &enter);
        const bool accepted = enter.isAccepted();
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &event);
        return accepted;
    };
    QVERIFY(drop({ QUrl::fromLocalFile(path) }));
    QCOMPARE(entryTexts(dialog.filtersListWidget), QStringList { QStringLiteral("dropped") });
    // A dropped local file is treated like a picked one: switched on and kept under its file
    // address.
    QCOMPARE(dialog.filtersListWidget->item(0)->checkState(), Qt::Checked);
    QCOMPARE(dialog.filtersListWidget->item(0)->data(Qt::UserRole + 2).toString(),
        QUrl::fromLocalFile(path).toString());
    // A dropped web address takes the checked path: plain http is refused.
    QVERIFY(drop({ QUrl(QStringLiteral("http://127.0.0.1:9/app.js")) }));
    // The count is one after two drops: the local file was installed without this signal, and the
    // refused address was reported before the drop returned.
    QCOMPARE(handled.size(), 1);
    QCOMPARE(handled.first().at(1).toBool(), false);
    QCOMPARE(boxes.texts.size(), 1);
    QCOMPARE(dialog.filtersListWidget->count(), 1);
    // Nothing that names a file is not taken at all.
    QVERIFY(!drop({ QUrl(QStringLiteral("https://example.invalid/")) }));
}

// A dropped address goes through the program's downloader into the
// application data folder and is installed there, switched off, under the
// address it was dropped from; the apps folder is left alone, so an app
// dropped and cancelled is not found there next time.
void DlgGestisciFiltriTest::aDroppedAddressIsInstalledFromTheDataFolder()
{
    QVERIFY(QSslSocket::supportsSsl());
    const CleanAddonFolders clean;
    // The place where the program's downloader is expected to save, outside the apps folder.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::DataLocation);
    const QString downloaded = QDir(dataFolder).absoluteFilePath(QStringLiteral("dropped.js"));
    // A file left by an earlier run would make the check for the download pass without one.
    QFile::remove(downloaded);
    const auto removeDownload = qScopeGuard([&downloaded]() { QFile::remove(downloaded); });
    const LocalHttpsServer::TrustTestCertificate trust;
    LocalHttpsServer server;
    server.reply = LocalHttpsServer::httpReply("200 OK", appScript(QStringLiteral("dropped")));
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const QUrl url(QStringLiteral("https://127.0.0.1:%1/dropped.js").arg(server.serverPort()));
    BoxAnswerer boxes;
    {
        DlgGestisciFiltri dialog(IFilter::TASK_APP_COMMAND, nullptr, nullptr);
        QSignalSpy handled(&dialog, &DlgGestisciFiltri::downloadHandled);
        QMimeData data;
        data.setUrls({ url });
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &event);
        // The drop returns before the transfer is done, so the dialog has to be kept alive until
        // its signal arrives.
        QTRY_COMPARE_WITH_TIMEOUT(handled.size(), 1, 60000);
        QCOMPARE(handled.first().at(1).toBool(), true);
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('\n')));
        QCOMPARE(dialog.filtersListWidget->count(), 1);
        const QListWidgetItem* item = dialog.filtersListWidget->currentItem();
        QVERIFY(item);
        QCOMPARE(item->data(Qt::UserRole).toString(), downloaded);
        QCOMPARE(item->data(Qt::UserRole + 2).toString(), url.toString());
        QCOMPARE(item->checkState(), Qt::Unchecked);
        QCOMPARE(appFiles(), QStringList());
        dialog.buttonBox->button(QDialogButtonBox::Cancel)->click();
    }
    // Cancel drops the entry but not the file, which stays in the data folder until the guard
    // removes it.
    QVERIFY(QFileInfo::exists(downloaded));
    DlgGestisciFiltri again(IFilter::TASK_APP_COMMAND, nullptr, nullptr);
    QCOMPARE(again.filtersListWidget->count(), 0);
}

void DlgGestisciFiltriTest::editsOnDiskAreFollowed()
{
    WindowFixture f;
    const CleanAddonFolders clean;
    const QString path = QDir(userApps()).filePath(QStringLiteral("edited.js"));
    QVERIFY(writeScript(path, QStringLiteral("edited"), QStringLiteral("Before"),
        { { QStringLiteral("task"), QStringLiteral("app.command") } }));
    KivCartella* document
        = f.add(DocumentBuilder().systemKeys().table(1000, QStringLiteral("Items")));
    DlgGestisciFiltri dialog(IFilter::TASK_APP_COMMAND, document, nullptr);
    dialog.SetSelectedFilter(path);
    QCOMPARE(dialog.filtersListWidget->currentItem()->text(), QStringLiteral("Before"));
    QFile file(path);
    // Rewrites the same path while the dialog is open and the app selected; nothing in the dialog
    // is called to tell it.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(script({ { QStringLiteral("id"), QStringLiteral("edited.v2") },
        { QStringLiteral("description"), QStringLiteral("After") },
        { QStringLiteral("task"), QStringLiteral("app.command") } }));
    // Closed before waiting so that the full text is on disk when the dialog reads the file again.
    file.close();
    // News of a changed file arrives through the event loop, so the row is polled for up to 10
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(
        dialog.filtersListWidget->currentItem()->text(), QStringLiteral("After"), 10000);
    // The id has changed along with the description, and the row followed: it belongs to the path
    // and not to the id.
    QVERIFY(dialog.filtersListWidget->currentItem()->toolTip().contains(
        QStringLiteral("Id: edited.v2")));
}

// The second press may come with an add-on's answer already queued behind
// it; the answer must not reach the apps folder. The press is made as that
// answer is delivered, before the updater has handled it, so that the order
// does not depend on the machine's speed.
void DlgGestisciFiltriTest::updatePressedAgainSavesNoAnswerStillQueued()
{
    QVERIFY(QSslSocket::supportsSsl());
    const CleanAddonFolders clean;
    portalstandin::Portal portal;
    // Two apps are offered so that one answer can arrive while the other request is still open.
    portal.serve({ { QStringLiteral("a.js"), appScript(QStringLiteral("a")) },
        { QStringLiteral("b.js"), appScript(QStringLiteral("b")) } });
    // The add-on asked for first is answered long after the test, the other
    // once both are asked for: its answer comes while the first is pending.
    portal.server.delay = [&portal](const QString& path) {
        const bool bothAsked = portal.server.paths.filter(QStringLiteral("/p/files/")).size() == 2;
        return path.contains(QLatin1String("/files/")) && !bothAsked ? 60000 : 0;
    };
    // Comes before the dialog is built: without an updater its button would be disabled.
    AddOnsUpdater::RegisterWithLibraries();
    // The factory is shared by the process, so the updater is taken out again however the test
    // ends.
    const auto unregister = qScopeGuard([]() { AddOnsUpdaterFactory::Set(nullptr); });
    BoxAnswerer boxes;
    DlgGestisciFiltri dialog(IFilter::TASK_APP_COMMAND, nullptr, nullptr);
    QVERIFY(dialog.updateAllFiltersButton->isEnabled());
    QVERIFY(KivaraPortal::Instance());
    // The portal's own network object is watched, because its finished signal marks the moment an
    // answer is delivered.
    auto* network = KivaraPortal::Instance()->findChild<QNetworkAccessManager*>();
    QVERIFY(network);

    // Counts file answers, those ended by the abort included.
    int answers = 0;
    bool bothAsked = false;
    // The counter goes up for file answers alone, since the test before it ends the condition for
    // other paths. The first answer presses the button; that press aborts the pending request,
    // whose own finished signal makes the count 2 and returns without pressing again.
    QObject::connect(network, &QNetworkAccessManager::finished, &dialog, [&](QNetworkReply* reply) {
        if (!reply->url().path().contains(QLatin1String("/files/")) || ++answers > 1)
            return;
        // Recorded at the time of the press, to prove that the answer really came while the other
        // request was open.
        bothAsked = portal.server.paths.filter(QStringLiteral("/p/files/")).size() == 2;
        dialog.updateAllFiltersButton->click();
    });
    // The first press starts the update and returns with it under way: the button now offers to
    // abort, and the dialog's closing buttons are disabled meanwhile.
    dialog.updateAllFiltersButton->click();
    QCOMPARE(dialog.updateAllFiltersButton->text(), QStringLiteral("A&bort update"));
    QVERIFY(!dialog.buttonBox->isEnabled());
    // The request still pending ends with the updater.
    QTRY_COMPARE_WITH_TIMEOUT(answers, 2, 20000);
    QVERIFY(bothAsked);
    // The answer that was being delivered when the update was aborted must not have become a file.
    QCOMPARE(appFiles(), QStringList());
    QCOMPARE(dialog.filtersListWidget->count(), 0);
    QCOMPARE(dialog.updateAllFiltersButton->text(), QStringLiteral("&Update apps"));
    QVERIFY(dialog.updateAllFiltersButton->isEnabled());
    // After the abort the dialog has to be usable again, with the same text and enabled buttons as
    // before the update.
    QVERIFY(dialog.buttonBox->isEnabled());
    QVERIFY(dialog.importFilterButton->isEnabled());
    // An abort asked for by the user is no failure, so no message is shown for it.
    QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join('\n')));
}

KIVARA_REGISTER_TEST(DlgGestisciFiltriTest)
#include "tst_dlggestiscifiltri.moc"
