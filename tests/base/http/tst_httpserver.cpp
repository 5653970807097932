#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/http/httpserver.h"
#include "devtools/testregistry.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// Sends raw bytes to the server and returns everything it answers before it
// closes the connection.
QByteArray exchange(quint16 port, const QByteArray& request)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(3000))
        return QByteArray("no connection");
    socket.write(request);
    QByteArray answer;
    QElapsedTimer timer;
    timer.start();
    while (socket.state() != QAbstractSocket::UnconnectedState && timer.elapsed() < 5000) {
        QTest::qWait(10);
        answer += socket.readAll();
    }
    return answer + socket.readAll();
}

} // namespace

class HttpServerTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void singleInstance();
    void defaults();
    void listensOnLoopbackOnly();
    void answers_data();
    void answers();
    void oversizedHeadIsRefused();
    void busyPortIsReported();
    void stopAndRestart();
};

void HttpServerTest::cleanup()
{
    HttpServer::ReleaseInstance();
}

void HttpServerTest::singleInstance()
{
    HttpServer* server = HttpServer::Instance();
    QVERIFY(server);
    QCOMPARE(HttpServer::Instance(), server);
    QVERIFY(!HttpServer::Version().isEmpty());
    HttpServer::ReleaseInstance();
    HttpServer::ReleaseInstance();
}

void HttpServerTest::defaults()
{
    HttpServer* server = HttpServer::Instance();
    QCOMPARE(server->host(), QStringLiteral("127.0.0.1"));
    QCOMPARE(server->port(), quint16(8081));
    QVERIFY(!server->isListening());
    QCOMPARE(server->serverPort(), quint16(0));
}

void HttpServerTest::listensOnLoopbackOnly()
{
    HttpServer* server = HttpServer::Instance();
    server->setPort(0);
    QVERIFY(server->Start());
    QVERIFY(server->isListening());
    const quint16 port = server->serverPort();
    QVERIFY(port != 0);
    QVERIFY(exchange(port, "GET / HTTP/1.1\r\n\r\n").startsWith("HTTP/1.1 404"));

    // Any other address of this machine is refused.
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.isLoopback() || address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        QTcpSocket socket;
        socket.connectToHost(address, port);
        QVERIFY2(!socket.waitForConnected(1000), qPrintable(address.toString()));
    }
}

void HttpServerTest::answers_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("status");
    QTest::newRow("unknown path") << QByteArray("GET /index.html HTTP/1.1\r\nHost: x\r\n\r\n")
                                  << QByteArray("HTTP/1.1 404 Not Found\r\n");
    QTest::newRow("api") << QByteArray("GET /v1/docs HTTP/1.1\r\n\r\n")
                         << QByteArray("HTTP/1.1 503 Service Unavailable\r\n");
    QTest::newRow("api root") << QByteArray("GET /v1 HTTP/1.0\r\n\r\n")
                              << QByteArray("HTTP/1.1 503 Service Unavailable\r\n");
    QTest::newRow("not api") << QByteArray("GET /v10 HTTP/1.1\r\n\r\n")
                             << QByteArray("HTTP/1.1 404 Not Found\r\n");
    QTest::newRow("malformed") << QByteArray("hello\r\n\r\n")
                               << QByteArray("HTTP/1.1 400 Bad Request\r\n");
}

void HttpServerTest::answers()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, status);
    HttpServer* server = HttpServer::Instance();
    server->setPort(0);
    QVERIFY(server->Start());
    const QByteArray answer = exchange(server->serverPort(), request);
    QVERIFY2(answer.startsWith(status), answer.constData());
    const int bodyStart = answer.indexOf("\r\n\r\n") + 4;
    QVERIFY(bodyStart > 4);
    const QByteArray length = "Content-Length: " + QByteArray::number(answer.size() - bodyStart);
    QVERIFY2(answer.contains(length), answer.constData());
}

void HttpServerTest::oversizedHeadIsRefused()
{
    HttpServer* server = HttpServer::Instance();
    server->setPort(0);
    QVERIFY(server->Start());
    const QByteArray request = "GET /" + QByteArray(40000, 'a') + " HTTP/1.1\r\n\r\n";
    QVERIFY(exchange(server->serverPort(), request).startsWith("HTTP/1.1 431"));
}

void HttpServerTest::busyPortIsReported()
{
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost, 0));
    MsgMgr messages;
    ToolMgr::msgMgr = &messages;
    HttpServer* server = HttpServer::Instance();
    server->setPort(other.serverPort());
    const bool started = server->Start();
    ToolMgr::msgMgr = nullptr;
    QVERIFY(!started);
    QVERIFY(!server->isListening());
    QVERIFY(!server->lastError().isEmpty());
    const QString log = messages.GetLogMessaggi();
    QVERIFY2(log.contains(QStringLiteral("127.0.0.1, port %1").arg(other.serverPort())),
        qPrintable(log));
}

void HttpServerTest::stopAndRestart()
{
    HttpServer* server = HttpServer::Instance();
    server->setPort(0);
    QVERIFY(server->Start());
    QVERIFY(server->Start());
    server->Stop();
    QVERIFY(!server->isListening());
    QVERIFY(server->Start());
    QVERIFY(exchange(server->serverPort(), "GET / HTTP/1.1\r\n\r\n").startsWith("HTTP/1.1 404"));
}

KIVARA_REGISTER_TEST(HttpServerTest)

#include "tst_httpserver.moc"
