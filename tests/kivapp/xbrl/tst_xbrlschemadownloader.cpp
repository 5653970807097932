/*
 * Runs XbrlSchemaDownloader against a local server that gives a fixed reply, and checks which of
 * its two signals arrives and what data it keeps. Each test sets up the server before it listens,
 * attaches a spy to both signals, starts the download and lets the event loop run until one of
 * them has fired. The data rows cover replies that arrive, and the last test covers one that does
 * not come in time.
 */
#include "devtools/testregistry.h"
#include "kivapp/xbrl/xbrlschemadownloader.h"
#include "tests/support/localhttpsserver.h"

#include <QSignalSpy>
#include <QTest>

// One remote schema fetched by GET, against a plain http server on the
// loopback address.
class XbrlSchemaDownloaderTest : public QObject
{
    Q_OBJECT

private slots:
    void outcomeFollowsTheReply_data();
    void outcomeFollowsTheReply();
    void silentServerEndsAsAFailure();

private:
    // The server must already be listening, because the address contains the port it was given at
    // that moment.
    static QString location(const LocalHttpsServer& server, const char* path)
    {
        return QStringLiteral("http://127.0.0.1:%1%2")
            .arg(server.serverPort())
            .arg(QLatin1String(path));
    }
};

void XbrlSchemaDownloaderTest::outcomeFollowsTheReply_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("riuscito");
    QTest::addColumn<QByteArray>("dati");
    QTest::newRow("body") << LocalHttpsServer::httpReply("200 OK", "<xsd/>") << true
                          << QByteArray("<xsd/>");
    // An empty body with a good status is a success. Empty data alone therefore does not mean
    // failure; the signal decides.
    QTest::newRow("empty body") << LocalHttpsServer::httpReply("200 OK", QByteArray()) << true
                                << QByteArray();
    // The body sent with an error status is not handed on, so the data stays empty although the
    // server sent text.
    QTest::newRow("error status") << LocalHttpsServer::httpReply("404 Not Found", "gone") << false
                                  << QByteArray();
    // A redirect is the answer itself: the location it names is not asked.
    QTest::newRow("redirect") << LocalHttpsServer::httpReply(
        "301 Moved Permanently", "moved", "Location: /elsewhere.xsd\r\n")
                              << true << QByteArray("moved");
}

void XbrlSchemaDownloaderTest::outcomeFollowsTheReply()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, riuscito);
    QFETCH(QByteArray, dati);
    LocalHttpsServer server;
    server.plain = true;
    server.reply = reply;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    XbrlSchemaDownloader downloader(nullptr);
    QSignalSpy done(&downloader, &XbrlSchemaDownloader::done);
    QSignalSpy notdone(&downloader, &XbrlSchemaDownloader::notdone);
    const QString url = location(server, "/entry.xsd");
    downloader.download(url);
    // Adding both counts ends the wait on either signal, so a wrong outcome shows at once in the
    // next check instead of after ten seconds.
    QTRY_COMPARE_WITH_TIMEOUT(done.count() + notdone.count(), 1, 10000);
    QCOMPARE(done.count(), riuscito ? 1 : 0);
    QCOMPARE(downloader.getData(), dati);
    QCOMPARE(downloader.getUrl(), url);
    // The pause gives a second signal or a followed redirect time to show up. Without it the two
    // checks below could pass too early; in the redirect row a second request would add
    // /elsewhere.xsd to the paths.
    QTest::qWait(100);
    QCOMPARE(server.paths, QStringList { QStringLiteral("/entry.xsd") });
    QCOMPARE(done.count() + notdone.count(), 1);
}

void XbrlSchemaDownloaderTest::silentServerEndsAsAFailure()
{
    LocalHttpsServer server;
    server.plain = true;
    server.reply = LocalHttpsServer::httpReply("200 OK", "late");
    // Accepts the request and holds the answer back far beyond the test.
    server.delay = [](const QString&) { return 3600 * 1000; };
    QVERIFY(server.listen(QHostAddress::LocalHost));
    XbrlSchemaDownloader downloader(nullptr);
    // The limit is 300 milliseconds against an answer held back for an hour, so it is the timeout
    // that ends the transfer. It is set before the download starts.
    downloader.setTransferTimeout(300);
    QSignalSpy done(&downloader, &XbrlSchemaDownloader::done);
    QSignalSpy notdone(&downloader, &XbrlSchemaDownloader::notdone);
    downloader.download(location(server, "/slow.xsd"));
    QTRY_COMPARE_WITH_TIMEOUT(notdone.count(), 1, 10000);
    QCOMPARE(done.count(), 0);
    QVERIFY(downloader.getData().isEmpty());
    QVERIFY(!downloader.getErrorText().isEmpty());
    // One recorded path shows that the request did reach the server and was not repeated after the
    // timeout.
    QCOMPARE(server.paths.size(), 1);
}

KIVARA_REGISTER_TEST(XbrlSchemaDownloaderTest)

#include "tst_xbrlschemadownloader.moc"
