/*
 * Tests FileDownloader against a server on the local machine and in temporary folders.
 * startDownload returns a non-zero number; the result comes later through the event loop, as
 * FileDownloaded with the path and DownloadFinished with the number and the path. A failure shows
 * instead as one critical message through IUserPrompt and a DownloadFinished whose path is empty.
 * WaitTool runs while downloads are pending. Because the downloader is a single shared instance,
 * it is deleted after each test.
 */
#include "base/prompt/scripteduserprompt.h"
#include "base/services/waittool.h"
#include "cloud/filedownloader.h"
#include "devtools/testregistry.h"
#include "tests/support/localhttpsserver.h"
#include "tests/support/scopedmanagers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class FileDownloaderTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and after each data row, so no row inherits the
    // instance, its pending downloads or its connections from the one before.
    void cleanup() { FileDownloader::deleteInstance(); }
    void freeNames_data();
    void freeNames();
    void downloadsIntoAMadeFolder_data();
    void downloadsIntoAMadeFolder();
    void failuresAreReportedAndNothingIsStored_data();
    void failuresAreReportedAndNothingIsStored();
    void redirectIsStoredAsItComes();
    void neverWritesThroughALink();
    void oneInstanceUntilDeleted();
};

void FileDownloaderTest::freeNames_data()
{
    QTest::addColumn<QStringList>("taken");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::newRow("ends with /") << QStringList() << "https://h/dir/"
                                 << "Download";
    QTest::newRow("Download taken") << QStringList { "Download" } << "https://h/"
                                    << "Download_1";
    QTest::newRow("free") << QStringList() << "https://h/a.txt"
                          << "a.txt";
    QTest::newRow("a.txt taken") << QStringList { "a.txt" } << "https://h/a.txt"
                                 << "a_1.txt";
    // The counter rises until a name is free: a.txt and a_1.txt are taken, so a_2.txt results. The
    // folder x in the address plays no part.
    QTest::newRow("a_1.txt taken too") << QStringList { "a.txt", "a_1.txt" } << "https://h/x/a.txt"
                                       << "a_2.txt";
    QTest::newRow("a folder counts") << QStringList { "a.txt/" } << "https://h/a.txt"
                                     << "a_1.txt";
    // The trailing @ makes a link to a missing target. QFile::exists follows links and would call
    // such a name free, so the link itself has to be noticed.
    QTest::newRow("a link leading nowhere counts") << QStringList { "a.txt@" } << "https://h/a.txt"
                                                   << "a_1.txt";
    // The number goes before the first dot, not the last, so archive.tar.gz becomes
    // archive_1.tar.gz.
    QTest::newRow("whole suffix") << QStringList { "archive.tar.gz" } << "https://h/archive.tar.gz"
                                  << "archive_1.tar.gz";
    // The same rule leaves nothing ahead of the first dot, hence _1.config.
    QTest::newRow("leading dot") << QStringList { ".config" } << "https://h/.config"
                                 << "_1.config";
    QTest::newRow("encoded") << QStringList() << "https://h/my%20file.pdf"
                             << "my file.pdf";
}

void FileDownloaderTest::freeNames()
{
    QFETCH(QStringList, taken);
    QFETCH(QString, url);
    QFETCH(QString, name);
    QTemporaryDir dir;
    // The last character of an entry tells what to put there: / a folder, @ a dangling link,
    // anything else an empty file. chopped(1) removes the mark from the name.
    for (const QString& t : taken) {
        if (t.endsWith(QLatin1Char('/'))) {
            QVERIFY(QDir(dir.path()).mkdir(t.chopped(1)));
        } else if (t.endsWith(QLatin1Char('@'))) {
            QVERIFY(
                QFile::link(dir.filePath(QStringLiteral("nowhere")), dir.filePath(t.chopped(1))));
        } else {
            QFile f(dir.filePath(t));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
    }
    const QString expected = QDir(dir.path()).absoluteFilePath(name);
    QCOMPARE(FileDownloader::freeFileName(dir.path(), QUrl(url)), expected);
    // A trailing slash makes no difference. The repeated call also shows that asking for a name
    // does not take it: a file left by the first call would change the second answer.
    QCOMPARE(FileDownloader::freeFileName(dir.path() + QLatin1Char('/'), QUrl(url)), expected);
}

void FileDownloaderTest::downloadsIntoAMadeFolder_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::newRow("https") << "https";
    QTest::newRow("plain http") << "http";
}

void FileDownloaderTest::downloadsIntoAMadeFolder()
{
    QFETCH(QString, scheme);
    // Declared before managers, which is given its address, so that it is destroyed after it.
    WaitTool progress;
    ScopedManagers managers;
    managers.set(&progress);
    // The message box is asked of the prompt, which answers at once.
    auto owned = std::make_unique<ScriptedUserPrompt>();
    // Ownership passes to IUserPrompt below, so this plain pointer is valid only until unset
    // clears the prompt at the end of the test.
    ScriptedUserPrompt* prompt = owned.get();
    IUserPrompt::Set(std::move(owned));
    const auto unset = qScopeGuard([]() { IUserPrompt::Set(nullptr); });
    const LocalHttpsServer::TrustTestCertificate trust;
    LocalHttpsServer server;
    server.plain = scheme == QLatin1String("http");
    QVERIFY(server.listen(QHostAddress::LocalHost));
    server.reply = LocalHttpsServer::httpReply("200 OK", "report body");
    QTemporaryDir dir;
    const QString dest = dir.filePath(QStringLiteral("new/deeper"));
    FileDownloader* downloader = FileDownloader::instance(nullptr);
    QSignalSpy stored(downloader, &FileDownloader::FileDownloaded);
    const QUrl url(QStringLiteral("%1://127.0.0.1:%2/files/report.tar.gz")
                       .arg(scheme)
                       .arg(server.serverPort()));
    QVERIFY(downloader->startDownload(dest, url));
    QVERIFY(progress.Running());
    // The second download starts before the test returns to the event loop, so the two are pending
    // together; both must still end under different names.
    QVERIFY(downloader->startDownload(dest, url));
    QTRY_COMPARE(stored.count(), 2);
    QVERIFY(!progress.Running());
    QStringList paths { stored.at(0).first().toString(), stored.at(1).first().toString() };
    // The downloads may end in either order. After sorting, report.tar.gz comes before
    // report_1.tar.gz, as a dot sorts ahead of an underscore.
    std::sort(paths.begin(), paths.end());
    QCOMPARE(paths,
        QStringList({ QDir(dest).absoluteFilePath("report.tar.gz"),
            QDir(dest).absoluteFilePath("report_1.tar.gz") }));
    QFile file(paths.first());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("report body"));
    QVERIFY(prompt->Domande().isEmpty());
}

void FileDownloaderTest::failuresAreReportedAndNothingIsStored_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<bool>("blockedFolder");
    QTest::addColumn<QString>("secondLine");
    QTest::newRow("missing on the server")
        << "https" << LocalHttpsServer::httpReply("404 Not Found", "gone") << true << false
        << "not found";
    QTest::newRow("certificate not trusted")
        << "https" << LocalHttpsServer::httpReply("200 OK", "x") << false << false << "";
    QTest::newRow("scheme the network cannot fetch")
        << "gopher" << QByteArray() << true << false << "unknown";
    QTest::newRow("folder cannot be written")
        << "https" << LocalHttpsServer::httpReply("200 OK", "x") << true << true << "";
}

void FileDownloaderTest::failuresAreReportedAndNothingIsStored()
{
    QFETCH(QString, scheme);
    QFETCH(QByteArray, reply);
    QFETCH(bool, trusted);
    QFETCH(bool, blockedFolder);
    QFETCH(QString, secondLine);
    WaitTool progress;
    ScopedManagers managers;
    managers.set(&progress);
    // The message box is asked of the prompt, which answers at once.
    auto owned = std::make_unique<ScriptedUserPrompt>();
    ScriptedUserPrompt* prompt = owned.get();
    IUserPrompt::Set(std::move(owned));
    const auto unset = qScopeGuard([]() { IUserPrompt::Set(nullptr); });
    // Held by pointer so that the certificate is trusted for the whole test in some rows and not
    // at all in others.
    std::unique_ptr<LocalHttpsServer::TrustTestCertificate> trust;
    if (trusted)
        trust = std::make_unique<LocalHttpsServer::TrustTestCertificate>();
    LocalHttpsServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    server.reply = reply;
    QTemporaryDir dir;
    QString dest = dir.path();
    if (blockedFolder) {
        // A file where the folder should be.
        QFile blocker(dir.filePath(QStringLiteral("blocked")));
        // Opening creates the file; it stays on disk when blocker closes at the end of the block,
        // and no folder can be made under its name.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        dest = blocker.fileName();
    }
    FileDownloader* downloader = FileDownloader::instance(nullptr);
    QSignalSpy stored(downloader, &FileDownloader::FileDownloaded);
    QSignalSpy finished(downloader, &FileDownloader::DownloadFinished);
    const QUrl url(QStringLiteral("%1://127.0.0.1:%2/a.txt").arg(scheme).arg(server.serverPort()));
    // Even a download bound to fail gets a number; the failure arrives later, under that same
    // number.
    const quint64 download = downloader->startDownload(dest, url);
    QVERIFY(download != 0);
    QTRY_COMPARE(prompt->Domande().size(), 1);
    QCOMPARE(prompt->Domande().first().tipo, ScriptedUserPrompt::TipoCritical);
    // The first line names the address and the second gives the reason, which may not be blank in
    // any row.
    const QStringList lines = prompt->Domande().first().messaggio.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.first(), QStringLiteral("Could not download ") + url.toDisplayString());
    QVERIFY2(lines.last().contains(secondLine, Qt::CaseInsensitive), qPrintable(lines.last()));
    QVERIFY(!lines.last().isEmpty());
    // Leaves time for a late signal, so a second DownloadFinished or a stray FileDownloaded would
    // be counted below.
    QTest::qWait(20);
    QCOMPARE(stored.count(), 0);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toULongLong(), download);
    QVERIFY(finished.first().at(1).toString().isEmpty());
    QVERIFY(!progress.Running());
    // In the blocked row the folder holds the blocking file itself; in the other rows nothing at
    // all may remain, not even a part of a file.
    if (!blockedFolder)
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// The answer is stored as the server sent it; the target of a redirect is
// never asked for.
void FileDownloaderTest::redirectIsStoredAsItComes()
{
    WaitTool progress;
    ScopedManagers managers;
    managers.set(&progress);
    const LocalHttpsServer::TrustTestCertificate trust;
    LocalHttpsServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    // Built after listen, because the target needs the port the system has assigned.
    const QByteArray moved = LocalHttpsServer::httpReply("302 Found", "moved",
        QStringLiteral("Location: https://127.0.0.1:%1/b.txt\r\n")
            .arg(server.serverPort())
            .toLatin1());
    // The target would give a different body, so following the redirect would show both in the
    // stored text and in the list of paths asked for.
    server.answer = [moved](const QString& path) {
        return path.startsWith(QLatin1String("/b.txt"))
            ? LocalHttpsServer::httpReply("200 OK", "other file")
            : moved;
    };
    QTemporaryDir dir;
    FileDownloader* downloader = FileDownloader::instance(nullptr);
    QSignalSpy stored(downloader, &FileDownloader::FileDownloaded);
    QVERIFY(downloader->startDownload(dir.path(),
        QUrl(QStringLiteral("https://127.0.0.1:%1/a.txt").arg(server.serverPort()))));
    QTRY_COMPARE(stored.count(), 1);
    QTest::qWait(50);
    QCOMPARE(server.paths, QStringList { QStringLiteral("/a.txt") });
    QFile file(stored.first().first().toString());
    QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("a.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("moved"));
}

// Links planted in the folder under the names a download would take, one
// to a file that does not exist yet and one to a file of someone else's:
// neither is followed, the download takes the next free name.
void FileDownloaderTest::neverWritesThroughALink()
{
    WaitTool progress;
    ScopedManagers managers;
    managers.set(&progress);
    const LocalHttpsServer::TrustTestCertificate trust;
    LocalHttpsServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    server.reply = LocalHttpsServer::httpReply("200 OK", "downloaded");
    QTemporaryDir outside;
    QTemporaryDir dir;
    const QString missing = outside.filePath(QStringLiteral("created.txt"));
    const QString theirs = outside.filePath(QStringLiteral("theirs.txt"));
    {
        // The block closes the file, which writes out its text before the download starts.
        QFile file(theirs);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("their text");
    }
    // Writing through this link would create a file outside the folder, writing through the next
    // would overwrite an existing one; both places are checked at the end.
    QVERIFY(QFile::link(missing, dir.filePath(QStringLiteral("report.txt"))));
    QVERIFY(QFile::link(theirs, dir.filePath(QStringLiteral("notes.txt"))));
    FileDownloader* downloader = FileDownloader::instance(nullptr);
    QSignalSpy stored(downloader, &FileDownloader::FileDownloaded);
    QSignalSpy finished(downloader, &FileDownloader::DownloadFinished);
    const quint64 report = downloader->startDownload(dir.path(),
        QUrl(QStringLiteral("https://127.0.0.1:%1/report.txt").arg(server.serverPort())));
    const quint64 notes = downloader->startDownload(dir.path(),
        QUrl(QStringLiteral("https://127.0.0.1:%1/notes.txt").arg(server.serverPort())));
    QVERIFY(report != 0 && notes != 0 && report != notes);
    QTRY_COMPARE(finished.count(), 2);
    // The downloads may end in either order, so each path is looked up by the number that
    // startDownload returned.
    QMap<quint64, QString> paths;
    for (const QList<QVariant>& signal : qAsConst(finished))
        paths.insert(signal.at(0).toULongLong(), signal.at(1).toString());
    QCOMPARE(paths.value(report), dir.filePath(QStringLiteral("report_1.txt")));
    QCOMPARE(paths.value(notes), dir.filePath(QStringLiteral("notes_1.txt")));
    QCOMPARE(stored.count(), 2);
    QVERIFY(!QFileInfo::exists(missing));
    QFile file(theirs);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("their text"));
    for (const QString& path : paths) {
        QFile download(path);
        QVERIFY(!QFileInfo(path).isSymLink());
        QVERIFY(download.open(QIODevice::ReadOnly));
        QCOMPARE(download.readAll(), QByteArray("downloaded"));
    }
}

void FileDownloaderTest::oneInstanceUntilDeleted()
{
    QObject parent;
    FileDownloader* first = FileDownloader::instance(&parent);
    // The parent counts only when the instance is made: a later call returns the same object and
    // leaves its parent alone.
    QCOMPARE(FileDownloader::instance(nullptr), first);
    QCOMPARE(first->parent(), &parent);
    FileDownloader::deleteInstance();
    FileDownloader* second = FileDownloader::instance(nullptr);
    QVERIFY(second);
    // The missing parent shows that this is a new object; comparing addresses would prove nothing,
    // since memory can be used again.
    QCOMPARE(second->parent(), nullptr);
}

KIVARA_REGISTER_TEST(FileDownloaderTest)
#include "tst_filedownloader.moc"
