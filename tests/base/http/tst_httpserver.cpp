/*
 * Runs a real HttpServer on a loopback port and checks the bytes that clients get back, from
 * malformed requests and access tokens to streamed bodies and crowds of connections. The server
 * works in the event loop of the test thread, so a client on that thread must let events run while
 * it waits, or no answer comes. A test usually calls startServer(), fills the request through
 * withPort() and judges the reply by its status line. Without a handler factory an accepted API
 * path gives 503 and another path 404, and both serve as proof that a request passed the earlier
 * checks. The server instance is released after each test, while the factory is shared by the
 * whole process.
 */
#include "base/http/httprequest.h"
#include "base/http/httprequesthandler.h"
#include "base/http/httpresponse.h"
#include "base/http/httpserver.h"
#include "base/services/msgmgr.h"
#include "devtools/testregistry.h"
#include "tests/support/connectionflood.h"
#include "tests/support/loopbackclient.h"
#include "tests/support/scopedmanagers.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

using Exchange = LoopbackExchange;

// Sends the parts in order with the given pause; with halfClose the client ends its sending side
// before it reads the answer.
Exchange exchange(quint16 port, const QList<QByteArray>& parts, int pauseMs = 0,
    bool halfClose = false)
{
    return loopbackExchange(port, parts, pauseMs, halfClose);
}

Exchange exchange(quint16 port, const QByteArray& request)
{
    return exchange(port, QList<QByteArray> { request });
}

// The request with %PORT% standing for the server's port and %OTHER% for another one.
// The request for the server on the port, carrying the server's token
// after its first line unless `authorize` is false; "%TOKEN%" stands for
// the token where a test places it itself.
QByteArray withPort(QByteArray request, quint16 port, bool authorize = true)
{
    // The token belongs to the current server instance, so a request must be built after the start
    // of the server it is meant for and not reused after ReleaseInstance().
    const QByteArray token = HttpServer::Instance()->accessToken();
    const int firstLine = request.indexOf("\r\n");
    // The token goes in as the first header field, right behind the first CRLF. A text without
    // CRLF is left as it is, and a request that is malformed on purpose gets the field too.
    if (authorize && firstLine >= 0)
        request.insert(firstLine + 2, "Authorization: Bearer " + token + "\r\n");
    return request.replace("%PORT%", QByteArray::number(port))
        .replace("%OTHER%", QByteArray::number(port + 1))
        .replace("%TOKEN%", token);
}

// The answer is one complete response whose body has the length it announces.
bool isCompleteAnswer(const QByteArray& answer)
{
    // A missing blank line gives -1 + 4 = 3, and an answer that starts with one gives 4; both fail
    // the test against 4. An answer to HEAD does not pass either when it announces a length, since
    // its body is empty.
    const int bodyStart = answer.indexOf("\r\n\r\n") + 4;
    return bodyStart > 4
        && answer.contains("Content-Length: " + QByteArray::number(answer.size() - bodyStart) + "\r\n");
}

// Port 0 lets the system choose a free port, so test runs side by side do not collide. The result
// is the port in use, or 0 when the start failed, which is why each caller checks it first.
quint16 startServer()
{
    HttpServer* server = HttpServer::Instance();
    server->setPort(0);
    return server->Start() ? server->serverPort() : 0;
}

} // namespace

class HttpServerTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once before the tests, cleanup after each one and cleanupTestCase
    // at the end; the other slots run in the order declared here.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void singleInstance();
    void defaults();
    void listensOnLoopbackOnly();
    void answers_data();
    void answers();
    void onlyHttp10And11AreServed_data();
    void onlyHttp10And11AreServed();
    void foreignHostOrOriginIsRefused_data();
    void foreignHostOrOriginIsRefused();
    void headAnswerHasNoBody();
    void bodyIsReadBeforeTheAnswer_data();
    void bodyIsReadBeforeTheAnswer();
    void expectContinueIsAnsweredBeforeTheBody();
    void oversizedHeadIsRefused();
    void declaredBodyOverTheLimitIsRefusedUnread_data();
    void declaredBodyOverTheLimitIsRefusedUnread();
    void clientThatClosedItsSideGetsTheAnswer_data();
    void clientThatClosedItsSideGetsTheAnswer();
    void busyPortIsReported();
    void stopAndRestart();
    void tokenIsRequired_data();
    void tokenIsRequired();
    void tokenIsNewForEachRunAndOldOnesAreRefused();
    void sameSecretComparesWholeTexts_data();
    void sameSecretComparesWholeTexts();
    void handlerAnswersTheApi();
    void everyAnswerNamesItsTypeAndTheStandardPhrase();
    void streamedBodyGoesOutAsItIsMade_data();
    void streamedBodyGoesOutAsItIsMade();
    void connectionsAreCappedAndIdleOnesMakeRoom();
    void handlerWithAnEventLoopKeepsItsConnection();
    void refusedRequestIsAnsweredWithoutItsBody_data();
    void refusedRequestIsAnsweredWithoutItsBody();
    void crowdThatComesBackCannotPushOutARequest_data();
    void crowdThatComesBackCannotPushOutARequest();
    void clientPreparingItsRequestIsNotPushedOut();
    void requestSentBehindAFullCrowdIsNotTurnedAway();

private:
    // The factory found at the start, put back at the end for whatever runs later in the same
    // process.
    HttpServer::HandlerFactory programHandler;
};

// The transport on its own: without a request handler the API is
// unavailable (503).
void HttpServerTest::initTestCase()
{
    programHandler = HttpServer::GetHandlerFactory();
    HttpServer::SetHandlerFactory(nullptr);
}

void HttpServerTest::cleanupTestCase()
{
    HttpServer::SetHandlerFactory(programHandler);
}

void HttpServerTest::cleanup()
{
    // Runs after a failed test as well, so no server, port or token is carried into the next one.
    HttpServer::ReleaseInstance();
}

void HttpServerTest::singleInstance()
{
    HttpServer* server = HttpServer::Instance();
    QVERIFY(server);
    QCOMPARE(HttpServer::Instance(), server);
    QVERIFY(!HttpServer::Version().isEmpty());
    // The second call finds no instance left and has to do nothing.
    HttpServer::ReleaseInstance();
    HttpServer::ReleaseInstance();
}

void HttpServerTest::defaults()
{
    HttpServer* server = HttpServer::Instance();
    QCOMPARE(server->host(), QStringLiteral("127.0.0.1"));
    // port() is the port asked for and has a value before the start; serverPort() is the one in
    // use and stays 0 until the server listens. The server is not started here, so 8081 may be
    // busy on the machine.
    QCOMPARE(server->port(), quint16(8081));
    QVERIFY(!server->isListening());
    QCOMPARE(server->serverPort(), quint16(0));
}

void HttpServerTest::listensOnLoopbackOnly()
{
    const quint16 port = startServer();
    QVERIFY(port != 0);
    QVERIFY(HttpServer::Instance()->isListening());
    const Exchange reply = exchange(port, withPort("GET / HTTP/1.1\r\nHost: 127.0.0.1:%PORT%\r\n\r\n", port));
    // A 404 from the server itself shows that the connection, the host and the token were all
    // accepted.
    QVERIFY2(reply.answer.startsWith("HTTP/1.1 404"), reply.answer.constData());

    // Any other address of this machine is refused.
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.isLoopback() || address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        QTcpSocket socket;
        socket.connectToHost(address, port);
        // Both a refused connection and one that gets no reply within a second pass.
        QVERIFY2(!socket.waitForConnected(1000), qPrintable(address.toString()));
    }
}

void HttpServerTest::answers_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("status");
    // Kept as a separate field because HTTP/1.1 requires a host, while the HTTP/1.0 row below does
    // without it.
    const QByteArray host = "Host: 127.0.0.1:%PORT%\r\n";
    QTest::newRow("unknown path") << "GET /index.html HTTP/1.1\r\n" + host + "\r\n"
                                  << QByteArray("HTTP/1.1 404 Not Found\r\n");
    QTest::newRow("api") << "GET /v1/docs HTTP/1.1\r\n" + host + "\r\n"
                         << QByteArray("HTTP/1.1 503 Service Unavailable\r\n");
    QTest::newRow("api root") << QByteArray("GET /v1 HTTP/1.0\r\n\r\n")
                              << QByteArray("HTTP/1.1 503 Service Unavailable\r\n");
    // The path shares its first characters with /v1 but is another name. A plain prefix test would
    // take it for the API and answer 503.
    QTest::newRow("not api") << "GET /v10 HTTP/1.1\r\n" + host + "\r\n"
                             << QByteArray("HTTP/1.1 404 Not Found\r\n");
    QTest::newRow("malformed") << QByteArray("hello\r\n\r\n")
                               << QByteArray("HTTP/1.1 400 Bad Request\r\n");
    // The request line must hold a path; the absolute form with scheme and host is refused.
    QTest::newRow("not a path") << "GET http://127.0.0.1/ HTTP/1.1\r\n" + host + "\r\n"
                                << QByteArray("HTTP/1.1 400 Bad Request\r\n");
    // A line that starts with a blank would continue the field above it, an old form that is
    // refused here rather than joined.
    QTest::newRow("folded field") << "GET / HTTP/1.1\r\n" + host + "X-A: 1\r\n 2\r\n\r\n"
                                  << QByteArray("HTTP/1.1 400 Bad Request\r\n");
    // A chunked request body is not read: the answer is 501, not an attempt to take the chunks for
    // the next request.
    QTest::newRow("chunked body") << "POST / HTTP/1.1\r\n" + host
            + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n"
                                  << QByteArray("HTTP/1.1 501 Not Implemented\r\n");
    // Lines must end in CRLF. The two rows put the lone LF in different places, first after the
    // request line and then at the end of a field, since either could be missed on its own.
    QTest::newRow("bare LF") << "GET / HTTP/1.1\n" + host + "\n"
                             << QByteArray("HTTP/1.1 400 Bad Request\r\n");
    QTest::newRow("bare LF after the request line")
        << "GET / HTTP/1.1\r\n" + host + "Accept: */*\n\r\n"
        << QByteArray("HTTP/1.1 400 Bad Request\r\n");
    QTest::newRow("bad length") << "POST / HTTP/1.1\r\n" + host + "Content-Length: -5\r\n\r\n"
                                << QByteArray("HTTP/1.1 400 Bad Request\r\n");
    // Two different lengths leave it open where the body ends, so the request is refused instead
    // of one of them being chosen.
    QTest::newRow("two lengths") << "POST / HTTP/1.1\r\n" + host
            + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab"
                                 << QByteArray("HTTP/1.1 400 Bad Request\r\n");
}

void HttpServerTest::answers()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, status);
    const quint16 port = startServer();
    QVERIFY(port != 0);
    const Exchange reply = exchange(port, withPort(request, port));
    QVERIFY2(reply.error.isEmpty(), qPrintable(reply.error));
    QVERIFY2(reply.answer.startsWith(status), reply.answer.constData());
    // Checked for the error answers too: a client must be able to tell from the length that it has
    // the whole text.
    QVERIFY2(isCompleteAnswer(reply.answer), reply.answer.constData());
}

void HttpServerTest::onlyHttp10And11AreServed_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("status");
    QTest::newRow("1.0") << QByteArray("HTTP/1.0") << QByteArray("404");
    QTest::newRow("1.1") << QByteArray("HTTP/1.1") << QByteArray("404");
    // A version of one digit, a dot and one digit is well formed, so 9.9, 2.0 and 0.9 are
    // understood and refused with 505.
    QTest::newRow("9.9") << QByteArray("HTTP/9.9") << QByteArray("505");
    QTest::newRow("2.0") << QByteArray("HTTP/2.0") << QByteArray("505");
    QTest::newRow("0.9") << QByteArray("HTTP/0.9") << QByteArray("505");
    // Here the form itself is wrong: two digits after the dot, lower case letters or no number at
    // all. These give 400.
    QTest::newRow("1.10") << QByteArray("HTTP/1.10") << QByteArray("400");
    QTest::newRow("lower case") << QByteArray("http/1.1") << QByteArray("400");
    QTest::newRow("no version") << QByteArray("HTTP/") << QByteArray("400");
}

void HttpServerTest::onlyHttp10And11AreServed()
{
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, status);
    const quint16 port = startServer();
    QVERIFY(port != 0);
    const QByteArray request = "GET /x " + version + "\r\nHost: localhost:%PORT%\r\n\r\n";
    const Exchange reply = exchange(port, withPort(request, port));
    QVERIFY2(reply.answer.startsWith("HTTP/1.1 " + status + ' '), reply.answer.constData());
}

void HttpServerTest::foreignHostOrOriginIsRefused_data()
{
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("status");
    // The path used with these rows is not part of the API, so 404 means that host and origin were
    // accepted, 403 that they were refused and 400 that the request was not valid.
    const QByteArray v11 = "HTTP/1.1";
    QTest::newRow("localhost") << QByteArray("Host: localhost:%PORT%") << v11 << QByteArray("404");
    QTest::newRow("ipv4") << QByteArray("Host: 127.0.0.1:%PORT%") << v11 << QByteArray("404");
    QTest::newRow("ipv6") << QByteArray("Host: [::1]:%PORT%") << v11 << QByteArray("404");
    QTest::newRow("upper case") << QByteArray("Host: LocalHost:%PORT%") << v11 << QByteArray("404");
    // A web page whose domain name resolves to the loopback address reaches this port from the
    // browser, but the browser still sends the name of the page as Host. Comparing that name is
    // what keeps such a page out.
    QTest::newRow("foreign name") << QByteArray("Host: attacker.example:%PORT%") << v11
                                  << QByteArray("403");
    QTest::newRow("foreign name, no port") << QByteArray("Host: attacker.example") << v11
                                           << QByteArray("403");
    // The name begins with the loopback address but is an ordinary domain name, so the comparison
    // must cover the whole host and not its beginning.
    QTest::newRow("name ending in loopback")
        << QByteArray("Host: 127.0.0.1.nip.io:%PORT%") << v11 << QByteArray("403");
    QTest::newRow("other port") << QByteArray("Host: 127.0.0.1:%OTHER%") << v11 << QByteArray("403");
    // A host without a port stands for port 80, which is not the port of this server.
    QTest::newRow("no port") << QByteArray("Host: localhost") << v11 << QByteArray("403");
    // HTTP/1.0 may leave the host out, as a row below shows, but one that is sent is still
    // checked.
    QTest::newRow("foreign on 1.0") << QByteArray("Host: attacker.example") << QByteArray("HTTP/1.0")
                                    << QByteArray("403");
    QTest::newRow("no host on 1.1") << QByteArray("Accept: */*") << v11 << QByteArray("400");
    QTest::newRow("no host on 1.0") << QByteArray("Accept: */*") << QByteArray("HTTP/1.0")
                                    << QByteArray("404");
    // Two fields are refused even though the first would be accepted; picking one would let the
    // other pass unseen.
    QTest::newRow("two hosts") << QByteArray("Host: localhost:%PORT%\r\nHost: attacker.example")
                               << v11 << QByteArray("400");
    QTest::newRow("same origin")
        << QByteArray("Host: localhost:%PORT%\r\nOrigin: http://localhost:%PORT%") << v11
        << QByteArray("404");
    // The loopback names are interchangeable: the origin may use the address while the host uses
    // localhost.
    QTest::newRow("same origin by address")
        << QByteArray("Host: localhost:%PORT%\r\nOrigin: http://127.0.0.1:%PORT%") << v11
        << QByteArray("404");
    QTest::newRow("foreign origin")
        << QByteArray("Host: localhost:%PORT%\r\nOrigin: http://attacker.example") << v11
        << QByteArray("403");
    // Browsers send the word null for pages without an origin of their own, such as sandboxed
    // frames. It is a foreign origin, not a missing one.
    QTest::newRow("null origin") << QByteArray("Host: localhost:%PORT%\r\nOrigin: null") << v11
                                 << QByteArray("403");
    // An origin is scheme, host and port together, so https on the same host and port is a
    // different one.
    QTest::newRow("other scheme")
        << QByteArray("Host: localhost:%PORT%\r\nOrigin: https://localhost:%PORT%") << v11
        << QByteArray("403");
    QTest::newRow("other port origin")
        << QByteArray("Host: localhost:%PORT%\r\nOrigin: http://localhost:%OTHER%") << v11
        << QByteArray("403");
}

void HttpServerTest::foreignHostOrOriginIsRefused()
{
    QFETCH(QByteArray, fields);
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, status);
    const quint16 port = startServer();
    QVERIFY(port != 0);
    // Both methods go through the same table, so the check cannot depend on the method. The POST
    // has a body of 2 bytes, which must not disturb the answer.
    for (const QByteArray& method : { QByteArray("GET /v10 "), QByteArray("POST /v10 ") }) {
        const QByteArray body = method.startsWith("POST") ? "Content-Length: 2\r\n\r\n{}" : "\r\n";
        const QByteArray request = method + version + "\r\n" + fields + "\r\n" + body;
        const Exchange reply = exchange(port, withPort(request, port));
        QVERIFY2(reply.error.isEmpty(), qPrintable(reply.error));
        QVERIFY2(reply.answer.startsWith("HTTP/1.1 " + status + ' '), reply.answer.constData());
        QVERIFY2(isCompleteAnswer(reply.answer), reply.answer.constData());
    }
}

void HttpServerTest::headAnswerHasNoBody()
{
    const quint16 port = startServer();
    QVERIFY(port != 0);
    for (const QByteArray& path : { QByteArray("/v1/docs"), QByteArray("/none") }) {
        const QByteArray rest = " HTTP/1.1\r\nHost: 127.0.0.1:%PORT%\r\n\r\n";
        const QByteArray get = exchange(port, withPort("GET " + path + rest, port)).answer;
        const QByteArray head = exchange(port, withPort("HEAD " + path + rest, port)).answer;
        QVERIFY2(isCompleteAnswer(get), get.constData());
        QVERIFY2(get.size() > head.size(), head.constData());
        // Status line and fields must match byte for byte, Content-Length included: HEAD announces
        // the size of the body that it leaves out. The comparison also requires that no field
        // changes from one request to the next.
        QCOMPARE(head, get.left(get.indexOf("\r\n\r\n") + 4));
    }
}

void HttpServerTest::bodyIsReadBeforeTheAnswer_data()
{
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<QByteArray>("status");
    const QByteArray local = "Host: 127.0.0.1:%PORT%";
    // Asked from the server, so the row stays on the boundary when the limit changes.
    const qint64 limit = HttpServer::maxBodySize();
    QTest::newRow("small") << local << qint64(100) << 1 << QByteArray("404");
    QTest::newRow("at the limit") << local << limit << 1 << QByteArray("404");
    // The body comes in two halves after the host was already refused. The client must still
    // receive the 403 and not a broken connection because it was sending.
    QTest::newRow("refused host with body")
        << QByteArray("Host: attacker.example") << qint64(200 * 1024) << 2 << QByteArray("403");
}

void HttpServerTest::bodyIsReadBeforeTheAnswer()
{
    QFETCH(QByteArray, fields);
    QFETCH(qint64, size);
    QFETCH(int, pieces);
    QFETCH(QByteArray, status);
    const quint16 port = startServer();
    QVERIFY(port != 0);
    // The head is a part of its own, so the server sees it complete before the first byte of the
    // body arrives.
    QList<QByteArray> parts { withPort("POST /upload HTTP/1.1\r\n" + fields
            + "\r\nContent-Length: " + QByteArray::number(size) + "\r\n\r\n",
        port) };
    const QByteArray body(int(size), 'x');
    for (int i = 0; i < pieces; ++i)
        parts << body.mid(int(size * i / pieces), int(size * (i + 1) / pieces - size * i / pieces));
    // The pause between the parts keeps them from reaching the server as one block.
    const Exchange reply = exchange(port, parts, 100);
    QVERIFY2(reply.error.isEmpty(), qPrintable(reply.error));
    QVERIFY2(reply.answer.startsWith("HTTP/1.1 " + status + ' '), reply.answer.constData());
    QVERIFY2(isCompleteAnswer(reply.answer), reply.answer.constData());
}

void HttpServerTest::expectContinueIsAnsweredBeforeTheBody()
{
    const quint16 port = startServer();
    QVERIFY(port != 0);

    // Refused: the final answer comes at once and the body is never sent.
    const QByteArray tooLarge = withPort("POST /v1/x HTTP/1.1\r\nHost: localhost:%PORT%\r\n"
                                         "Expect: 100-continue\r\nContent-Length: 999999999\r\n\r\n",
        port);
    // The announced length is over the limit, so the first thing to come back must be the 413 and
    // not a 100 that invites the body.
    const Exchange refused = exchange(port, tooLarge);
    QVERIFY2(refused.error.isEmpty(), qPrintable(refused.error));
    QVERIFY2(refused.answer.startsWith("HTTP/1.1 413 "), refused.answer.constData());
    QVERIFY2(isCompleteAnswer(refused.answer), refused.answer.constData());

    // Accepted: the server asks for the body and answers once it has it.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(socket.waitForConnected(3000));
    socket.write(withPort("POST /v1/x HTTP/1.1\r\nHost: localhost:%PORT%\r\n"
                          "Expect: 100-continue\r\nContent-Length: 4\r\n\r\n",
        port));
    // The socket and the server live in the same thread; this macro runs the event loop while it
    // waits, so both make progress.
    QTRY_VERIFY_WITH_TIMEOUT(socket.bytesAvailable() > 0, 5000);
    // The exact comparison shows that nothing beyond the interim answer has been sent while the
    // body is still missing.
    QCOMPARE(socket.readAll(), QByteArray("HTTP/1.1 100 Continue\r\n\r\n"));
    socket.write("body");
    // The server closes after its answer, so the closed state means that the whole answer has
    // arrived. What was received can still be read from the socket afterwards.
    QTRY_VERIFY_WITH_TIMEOUT(socket.state() == QAbstractSocket::UnconnectedState, 5000);
    const QByteArray answer = socket.readAll();
    QVERIFY2(answer.startsWith("HTTP/1.1 503 "), answer.constData());
}

void HttpServerTest::oversizedHeadIsRefused()
{
    const quint16 port = startServer();
    QVERIFY(port != 0);
    // Built without withPort(), so it has neither token nor host. That the answer is 431 shows
    // that the size limit is applied before those are looked at.
    const QByteArray request = "GET /" + QByteArray(40000, 'a') + " HTTP/1.1\r\n\r\n";
    const Exchange reply = exchange(port, request);
    QVERIFY2(reply.error.isEmpty(), qPrintable(reply.error));
    QVERIFY2(reply.answer.startsWith("HTTP/1.1 431"), reply.answer.constData());
    QVERIFY2(isCompleteAnswer(reply.answer), reply.answer.constData());
}

void HttpServerTest::declaredBodyOverTheLimitIsRefusedUnread_data()
{
    QTest::addColumn<qint64>("declared");
    // The smallest length that must be refused; the row "at the limit" in
    // bodyIsReadBeforeTheAnswer_data() covers the largest one allowed.
    QTest::newRow("one byte over") << HttpServer::maxBodySize() + 1;
    QTest::newRow("1 GB") << qint64(1024) * 1024 * 1024;
    // Does not fit 32 bits, so a length kept in an int would be cut and might pass as a small one.
    QTest::newRow("10^15 bytes") << qint64(1000000000000000);
}

// The client keeps sending the body it declared while it watches for an
// answer; the server answers 413 at once and stops taking the body, so the
// client never gets far into it.
void HttpServerTest::declaredBodyOverTheLimitIsRefusedUnread()
{
    QFETCH(qint64, declared);
    const quint16 port = startServer();
    QVERIFY(port != 0);
    const QByteArray head = withPort("POST /v1/x HTTP/1.1\r\nHost: localhost:%PORT%\r\n"
                                     "Content-Length: "
            + QByteArray::number(declared) + "\r\n\r\n",
        port);
    // Far less than the bodies declared, far more than the server may drop.
    const qint64 sendBound = 256 * 1024 * 1024;
    QByteArray answer;
    // The client thread writes `answer` and `sent` without a lock, and the test reads them only
    // after join(). `done` is the one variable that both threads use at the same time, hence the
    // atomic.
    qint64 sent = 0;
    bool closed = false;
    std::atomic<bool> done { false };
    // The client blocks in its socket calls, and the server needs the event loop of the test
    // thread, so the client has a thread of its own.
    std::thread client([&]() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Limits each blocking call to 5 seconds. Otherwise a server that neither reads nor closes
        // would hold the thread, and the join() below would not return.
        const timeval timeout { 5, 0 };
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        // MSG_NOSIGNAL turns a write to a closed connection into an error. Without it the system
        // would raise SIGPIPE, which ends the test program by default.
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
            && ::send(fd, head.constData(), size_t(head.size()), MSG_NOSIGNAL) == head.size()) {
            const QByteArray chunk(64 * 1024, 'x');
            char buffer[4096];
            while (sent < sendBound && sent < declared) {
                // Looks for an answer before each block without waiting for it. Nothing there yet
                // gives EAGAIN, and the loop goes on to send.
                const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
                if (n > 0) {
                    answer.append(buffer, int(n));
                    continue;
                }
                // 0 means that the server has closed in an orderly way; an error other than
                // "nothing there yet" means that the connection is gone.
                if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                    closed = true;
                    break;
                }
                // The last block is shortened, so the client does not send more than it declared.
                const ssize_t out = ::send(fd, chunk.constData(),
                    size_t(qMin<qint64>(chunk.size(), declared - sent)), MSG_NOSIGNAL);
                // Also reached when the server has stopped reading: the buffers fill up, and the
                // send gives up after its 5 seconds.
                if (out <= 0)
                    break;
                // Counts what the system took, which may be less than a whole block.
                sent += out;
            }
            // Whatever is left of the answer, up to the server's close.
            for (;;) {
                // Blocking this time, as there is nothing left to send; it ends with the close or
                // after 5 seconds of silence.
                const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    closed = closed || n == 0;
                    break;
                }
                answer.append(buffer, int(n));
            }
        }
        ::close(fd);
        done = true;
    });
    QElapsedTimer timer;
    timer.start();
    // The qWait calls are what lets the server work at all. The time limit ends the wait if the
    // client does not finish.
    while (!done && timer.elapsed() < 60000)
        QTest::qWait(5);
    client.join();
    QVERIFY2(answer.startsWith("HTTP/1.1 413 "), answer.constData());
    QVERIFY2(isCompleteAnswer(answer), answer.constData());
    // Reaching the bound would mean that the server kept taking a body it had already refused.
    QVERIFY2(sent < sendBound, qPrintable(QStringLiteral("the client sent %1 bytes").arg(sent)));
}

void HttpServerTest::clientThatClosedItsSideGetsTheAnswer_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("status");
    const QByteArray host = "Host: 127.0.0.1:%PORT%\r\n";
    QTest::newRow("whole request") << "GET /v1/x HTTP/1.1\r\n" + host + "\r\n"
                                   << QByteArray("HTTP/1.1 503 ");
    QTest::newRow("malformed request") << QByteArray("hello\r\n\r\n") << QByteArray("HTTP/1.1 400 ");
    // The blank line never comes. The end of the client's side tells the server that it will not,
    // so it answers 400 instead of waiting for more.
    QTest::newRow("head cut short") << "GET / HTTP/1.1\r\n" + host << QByteArray("HTTP/1.1 400 ");
    // 3 of 10 announced bytes arrive before the end, so the request is incomplete and not a
    // shorter valid one.
    QTest::newRow("body cut short") << "POST / HTTP/1.1\r\n" + host + "Content-Length: 10\r\n\r\nabc"
                                    << QByteArray("HTTP/1.1 400 ");
    // The length alone decides, so the refusal stays 413 even though this body is cut short as
    // well.
    QTest::newRow("body over the limit")
        << "POST / HTTP/1.1\r\n" + host + "Content-Length: 99999999999\r\n\r\nabc"
        << QByteArray("HTTP/1.1 413 ");
}

// A client may send its request and close its sending side before it reads.
void HttpServerTest::clientThatClosedItsSideGetsTheAnswer()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, status);
    const quint16 port = startServer();
    QVERIFY(port != 0);
    const QByteArray full = withPort(request, port);
    // At once, and with a pause between the request and the close.
    for (const int pause : { 0, 200 }) {
        // The empty second part sends nothing but brings one more pause, so the close comes 200 ms
        // after the request. Without a pause the server may see the request and the end together.
        const Exchange reply = pause == 0
            ? exchange(port, { full }, 0, true)
            : exchange(port, { full, QByteArray() }, pause, true);
        QVERIFY2(reply.error.isEmpty(), qPrintable(reply.error));
        QVERIFY2(reply.answer.startsWith(status), reply.answer.constData());
        QVERIFY2(isCompleteAnswer(reply.answer), reply.answer.constData());
    }
}

void HttpServerTest::busyPortIsReported()
{
    // Takes a port chosen by the system and keeps it until the end of the test, so the start below
    // is certain to meet a busy one.
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost, 0));
    MsgMgr messages;
    ScopedManagers managers;
    // Messages go to the local manager during the start, so the report can be read back from it.
    managers.set(&messages);
    HttpServer* server = HttpServer::Instance();
    server->setPort(other.serverPort());
    const bool started = server->Start();
    // The managers are put back before the checks, each of which may leave the function; the log
    // is then read from the local object itself.
    managers.restore();
    QVERIFY(!started);
    QVERIFY(!server->isListening());
    QVERIFY(!server->lastError().isEmpty());
    const QString log = messages.GetLogMessaggi();
    // The message must name address and port, since the user needs them to find out which other
    // program is in the way.
    QVERIFY2(log.contains(QStringLiteral("127.0.0.1, port %1").arg(other.serverPort())),
        qPrintable(log));
}

void HttpServerTest::stopAndRestart()
{
    HttpServer* server = HttpServer::Instance();
    server->setPort(0);
    QVERIFY(server->Start());
    // A start while the server is running succeeds and changes nothing a caller needs to care
    // about.
    QVERIFY(server->Start());
    server->Stop();
    QVERIFY(!server->isListening());
    QVERIFY(server->Start());
    // Asked again after the restart: with port 0 the system may hand out another port each time.
    const quint16 port = server->serverPort();
    const Exchange reply = exchange(port, withPort("GET / HTTP/1.1\r\nHost: localhost:%PORT%\r\n\r\n", port));
    QVERIFY2(reply.answer.startsWith("HTTP/1.1 404"), reply.answer.constData());
}

void HttpServerTest::tokenIsRequired_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("status");
    const QByteArray host = "Host: localhost:%PORT%\r\n";
    // Ends without the blank line, so that each row can add its own Authorization field and close
    // the head itself.
    const QByteArray get = "GET /v10 HTTP/1.1\r\n" + host;
    const QByteArray unauthorized("401");
    // 404 stands for an accepted token, as the path is not part of the API.
    QTest::newRow("bearer") << get + "Authorization: Bearer %TOKEN%\r\n\r\n" << QByteArray("404");
    QTest::newRow("scheme in other case")
        << get + "Authorization: bearer %TOKEN%\r\n\r\n" << QByteArray("404");
    // The token may also come as a query item, here behind another one. The path is in the API, so
    // acceptance shows as 503.
    QTest::newRow("query item") << "GET /v1/docs?a=1&token=%TOKEN% HTTP/1.1\r\n" + host + "\r\n"
                                << QByteArray("503");
    QTest::newRow("missing") << get + "\r\n" << unauthorized;
    QTest::newRow("empty bearer") << get + "Authorization: Bearer\r\n\r\n" << unauthorized;
    QTest::newRow("empty bearer value") << get + "Authorization: Bearer \r\n\r\n" << unauthorized;
    QTest::newRow("empty query item") << "GET /v10?token= HTTP/1.1\r\n" + host + "\r\n"
                                      << unauthorized;
    QTest::newRow("wrong") << get + "Authorization: Bearer 0123456789abcdef\r\n\r\n"
                           << unauthorized;
    // The right token does not help under another scheme, nor without one in the row below.
    QTest::newRow("other scheme") << get + "Authorization: Basic %TOKEN%\r\n\r\n" << unauthorized;
    QTest::newRow("no scheme") << get + "Authorization: %TOKEN%\r\n\r\n" << unauthorized;
    // The scheme may be written in any case, but the token may not.
    QTest::newRow("token in upper case")
        << get + "Authorization: Bearer %UPPERTOKEN%\r\n\r\n" << unauthorized;
    // One character too many and one too few: a comparison that stops at the shorter text would
    // accept one of them.
    QTest::newRow("overlong") << get + "Authorization: Bearer %TOKEN%0\r\n\r\n" << unauthorized;
    QTest::newRow("cut short") << get + "Authorization: Bearer %SHORTTOKEN%\r\n\r\n"
                               << unauthorized;
    // Long, but still within the limit for the head, so the answer is 401 and not 431.
    QTest::newRow("very long") << get + "Authorization: Bearer " + QByteArray(12000, 'a') + "\r\n\r\n"
                               << unauthorized;
    // A token may be given once only. Two fields, two query items, or one of each are refused even
    // when all of them are right, so it cannot matter which one the server would have looked at.
    QTest::newRow("header repeated")
        << get + "Authorization: Bearer %TOKEN%\r\nAuthorization: Bearer %TOKEN%\r\n\r\n"
        << unauthorized;
    QTest::newRow("header and query item")
        << "GET /v10?token=%TOKEN% HTTP/1.1\r\n" + host + "Authorization: Bearer %TOKEN%\r\n\r\n"
        << unauthorized;
    QTest::newRow("query item repeated")
        << "GET /v10?token=%TOKEN%&token=%TOKEN% HTTP/1.1\r\n" + host + "\r\n" << unauthorized;
    QTest::newRow("right and wrong")
        << get + "Authorization: Bearer %TOKEN%\r\nAuthorization: Bearer x\r\n\r\n"
        << unauthorized;
    // A body that was announced and sent must not keep the refusal from arriving.
    QTest::newRow("with a body") << "POST /v10 HTTP/1.1\r\n" + host + "Content-Length: 3\r\n\r\nabc"
                                 << unauthorized;
    // The limits come first: an oversized body is refused unread either way.
    QTest::newRow("body over the limit")
        << "POST /v10 HTTP/1.1\r\n" + host + "Content-Length: 99999999999\r\n\r\n"
        << QByteArray("413");
    // No token and a foreign host at once: 403 shows that the host is checked first.
    QTest::newRow("foreign host") << QByteArray("GET / HTTP/1.1\r\nHost: example.com\r\n\r\n")
                                  << QByteArray("403");
}

void HttpServerTest::tokenIsRequired()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, status);
    const quint16 port = startServer();
    QVERIFY(port != 0);
    const QByteArray token = HttpServer::Instance()->accessToken();
    // At least 128 bits of the system generator, as text that any client sends unchanged.
    QVERIFY(token.size() >= 32);
    // The token has no upper case letters, so the toUpper() below gives another text as soon as it
    // contains a letter.
    QCOMPARE(token.toLower(), token);
    // withPort() does not know these two placeholders, so they are filled in here.
    request.replace("%UPPERTOKEN%", token.toUpper()).replace("%SHORTTOKEN%", token.left(token.size() - 1));
    // With false no token is added: the request carries just what its row says.
    const Exchange reply = exchange(port, withPort(request, port, false));
    QVERIFY2(reply.error.isEmpty(), qPrintable(reply.error));
    QVERIFY2(reply.answer.startsWith("HTTP/1.1 " + status + ' '), reply.answer.constData());
    QVERIFY2(isCompleteAnswer(reply.answer), reply.answer.constData());
    if (status == "401") {
        // No detail beyond the status: neither the token nor what was wrong.
        QVERIFY(reply.answer.contains("\r\nWWW-Authenticate: Bearer\r\n"));
        // The body is the bare status text, the same for a missing, a wrong and a repeated token.
        QVERIFY(reply.answer.endsWith("\r\n\r\n401 Unauthorized\r\n"));
        QVERIFY(!reply.answer.contains(token));
    }
}

void HttpServerTest::tokenIsNewForEachRunAndOldOnesAreRefused()
{
    const quint16 port = startServer();
    QVERIFY(port != 0);
    const QByteArray old = HttpServer::Instance()->accessToken();
    // The token is written in as text while %PORT% stays a placeholder, so the same request can be
    // sent to the second server with only the port changed.
    const QByteArray request = "GET /x HTTP/1.1\r\nHost: localhost:%PORT%\r\nAuthorization: Bearer " + old + "\r\n\r\n";
    QVERIFY(exchange(port, withPort(request, port, false)).answer.startsWith("HTTP/1.1 404 "));

    // The server of another run draws another token; the old one no longer opens it.
    HttpServer::ReleaseInstance();
    const quint16 second = startServer();
    QVERIFY(second != 0);
    const QByteArray fresh = HttpServer::Instance()->accessToken();
    QVERIFY(fresh != old);
    QCOMPARE(fresh.size(), old.size());
    QByteArray again = request;
    // withPort() works on a copy, so `request` still has its placeholder here.
    again.replace("%PORT%", QByteArray::number(second));
    const Exchange reply = exchange(second, again);
    QVERIFY2(reply.answer.startsWith("HTTP/1.1 401 "), reply.answer.constData());

    // Switched off, nothing listens any more.
    HttpServer::Instance()->Stop();
    QVERIFY(!HttpServer::Instance()->isListening());
    // The instance still exists after Stop() and can give its token, but the failure must come
    // from connecting, before anything is sent.
    QVERIFY(exchange(second, withPort("GET / HTTP/1.1\r\nHost: localhost:%PORT%\r\n\r\n", second))
                .error.startsWith(QLatin1String("connect:")));
}

void HttpServerTest::sameSecretComparesWholeTexts_data()
{
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("same");
    QTest::newRow("equal") << QByteArray("abc") << QByteArray("abc") << true;
    QTest::newRow("last differs") << QByteArray("abd") << QByteArray("abc") << false;
    QTest::newRow("prefix") << QByteArray("ab") << QByteArray("abc") << false;
    QTest::newRow("longer") << QByteArray("abcd") << QByteArray("abc") << false;
    // Two empty texts are not the same secret: a token that was never set must not match a request
    // that carries none.
    QTest::newRow("both empty") << QByteArray() << QByteArray() << false;
    // The length is passed because the literal holds a zero byte. A comparison of C strings would
    // stop there and see only the a.
    QTest::newRow("nul inside") << QByteArray("a\0c", 3) << QByteArray("abc") << false;
}

void HttpServerTest::sameSecretComparesWholeTexts()
{
    QFETCH(QByteArray, given);
    QFETCH(QByteArray, expected);
    QFETCH(bool, same);
    QCOMPARE(HttpRequest::SameSecret(given, expected), same);
}

namespace {

QByteArray httpServerStreamLine(int n)
{
    return "line " + QByteArray::number(n) + ' ' + QByteArray(n % 97, 'x') + '\n';
}

// The body of a chunked answer put together; empty with `ok` false when the
// chunks do not end with the last, empty one.
QByteArray httpServerUnchunk(const QByteArray& body, bool& ok)
{
    // A chunk is its size in hexadecimal, CRLF, the data and CRLF. For "5", CRLF, "hello", CRLF
    // the size line ends at 1, the data starts at 3, and the next chunk begins at 1 + 2 + 5 + 2 =
    // 10.
    QByteArray whole;
    int at = 0;
    ok = false;
    for (;;) {
        const int end = body.indexOf("\r\n", at);
        if (end < 0)
            return QByteArray();
        bool number = false;
        const int size = body.mid(at, end - at).toInt(&number, 16);
        // Both the data and the CRLF behind it must be there before anything is taken, so a chunk
        // that was cut off is not passed on as a short one.
        if (!number || end + 2 + size + 2 > body.size())
            return QByteArray();
        if (size == 0) {
            // Exactly one empty line may follow the last chunk; further bytes leave `ok` false.
            ok = body.mid(end + 2) == "\r\n";
            return whole;
        }
        whole += body.mid(end + 2, size);
        at = end + 2 + size + 2;
    }
}

// Answers every request with its method and path, or sets nothing at all;
// "/v1/bare" answers an error text with the handler's own reason and no
// type, "/v1/stream/N" a body of N numbered lines made one line at a time,
// and "/v1/broken/N" one whose source fails after N lines.
class EchoHandler : public HttpRequestHandler
{
public:
    using HttpRequestHandler::HttpRequestHandler;
    void service(HttpRequest& request, HttpResponse& response) override
    {
        const QByteArray path = request.getPath();
        // Leaves the response untouched, the case of a handler that has no answer.
        if (path.endsWith("/silent"))
            return;
        // "/v1/loop/N": a box or a progress of N ms, with its own event loop.
        if (path.startsWith("/v1/loop/")) {
            // Events keep running inside this loop, so the server goes on handling its sockets,
            // this connection included, while service() has not yet returned.
            QEventLoop loop;
            QTimer::singleShot(path.mid(9).toInt(), &loop, &QEventLoop::quit);
            loop.exec();
            response.setStatus(200, "ok");
            response.write("after the loop", true);
            return;
        }
        if (path == "/v1/bare") {
            response.setStatus(404, "404 not found");
            // The text contains markup on purpose and no type is set, so the test can see what the
            // server adds for such a body.
            response.write("404 File not found: '<img src=x onerror=alert(1)>'", true);
            return;
        }
        if (path.startsWith("/v1/stream/") || path.startsWith("/v1/broken/")) {
            const int lines = path.mid(path.lastIndexOf('/') + 1).toInt();
            const bool broken = path.startsWith("/v1/broken/");
            response.setStatus(200, "ok");
            response.setHeader("Content-Type", "text/plain; charset=utf-8");
            // Written before the source is set, so the body starts with this line and the source
            // follows it.
            response.write("first\n");
            int next = 0;
            // The source appends its next piece and returns true. Returning true without adding
            // anything ends the body, and false reports a failure. The counter is captured by
            // value and kept in the lambda from call to call, which is why it is mutable.
            response.setBodySource([lines, broken, next](QByteArray& part) mutable {
                if (next == lines)
                    return !broken;
                part += httpServerStreamLine(next++);
                return true;
            });
            return;
        }
        response.setStatus(200, "ok");
        response.setHeader("Content-Type", "text/plain; charset=utf-8");
        // A value that would end the head is not taken.
        response.setHeader("X-Bad", "a\r\nSet-Cookie: x=1");
        // true marks the last part, so the write after it must have no effect on body or length.
        response.write(request.method + ' ' + request.getPath(), true);
        response.write("ignored after the last part");
    }
};

} // namespace

void HttpServerTest::handlerAnswersTheApi()
{
    // Set before the start, so the server has a handler for its first request.
    HttpServer::SetHandlerFactory(
        [](QObject* parent) -> HttpRequestHandler* { return new EchoHandler(parent); });
    const quint16 port = startServer();
    QVERIFY(port != 0);
    const QByteArray token = HttpServer::Instance()->accessToken();
    // Ends with the blank line and therefore has to be the last piece of each request.
    const QByteArray fields = "Host: 127.0.0.1:" + QByteArray::number(port)
        + "\r\nAuthorization: Bearer " + token + "\r\n\r\n";
    Exchange e = exchange(port, QByteArray("GET /v1/doc/a%20b HTTP/1.1\r\n" + fields));
    QVERIFY2(e.error.isEmpty(), qPrintable(e.error));
    QVERIFY2(e.answer.startsWith("HTTP/1.1 200 OK\r\n"), e.answer.constData());
    // The handler sees the path decoded: %20 has become a blank.
    QVERIFY(e.answer.endsWith("\r\n\r\nGET /v1/doc/a b"));
    // "GET " has 4 characters and the decoded path 11.
    QVERIFY(e.answer.contains("Content-Length: 15\r\n"));
    QVERIFY(!e.answer.contains("Set-Cookie"));
    // HEAD: the length of the body that a GET gets, no body.
    e = exchange(port, QByteArray("HEAD /v1/doc/a%20b HTTP/1.1\r\n" + fields));
    // One more than above: the handler runs for HEAD as well, and its text starts with that word,
    // so the length is 5 + 11.
    QVERIFY(e.answer.contains("Content-Length: 16\r\n"));
    QVERIFY(e.answer.endsWith("\r\n\r\n"));
    // Other methods are refused; a handler with no answer gives 404.
    e = exchange(port, QByteArray("DELETE /v1/doc/a HTTP/1.1\r\n" + fields));
    QVERIFY2(e.answer.startsWith("HTTP/1.1 405 "), e.answer.constData());
    QVERIFY(e.answer.contains("\r\nAllow: GET, HEAD\r\n"));
    e = exchange(port, QByteArray("GET /v1/silent HTTP/1.1\r\n" + fields));
    QVERIFY2(e.answer.startsWith("HTTP/1.1 404 "), e.answer.constData());
    // Not the API: the handler is not asked.
    e = exchange(port, QByteArray("GET /v10 HTTP/1.1\r\n" + fields));
    // The echo handler would have answered 200, so the 404 comes from the server itself.
    QVERIFY2(e.answer.startsWith("HTTP/1.1 404 Not Found"), e.answer.constData());
    HttpServer::SetHandlerFactory(nullptr);
}

void HttpServerTest::everyAnswerNamesItsTypeAndTheStandardPhrase()
{
    HttpServer::SetHandlerFactory(
        [](QObject* parent) -> HttpRequestHandler* { return new EchoHandler(parent); });
    const quint16 port = startServer();
    QVERIFY(port != 0);
    // The handler's own reason text stays its own; the status line carries
    // the standard phrase, and a text without a type is plain text that a
    // browser may not take for a page.
    const Exchange e
        = exchange(port, withPort("GET /v1/bare HTTP/1.1\r\nHost: 127.0.0.1:%PORT%\r\n\r\n", port));
    QVERIFY2(e.error.isEmpty(), qPrintable(e.error));
    QVERIFY2(e.answer.startsWith("HTTP/1.1 404 Not Found\r\n"), e.answer.constData());
    QVERIFY(e.answer.contains("\r\nContent-Type: text/plain; charset=utf-8\r\n"));
    // Tells the browser to keep to the declared type instead of guessing one from the content.
    QVERIFY(e.answer.contains("\r\nX-Content-Type-Options: nosniff\r\n"));
    QVERIFY(isCompleteAnswer(e.answer));
    HttpServer::SetHandlerFactory(nullptr);

    // The server's own answers alike.
    const quint16 again = startServer();
    const Exchange own
        = exchange(again, withPort("GET /x HTTP/1.1\r\nHost: 127.0.0.1:%PORT%\r\n\r\n", again));
    QVERIFY2(own.answer.startsWith("HTTP/1.1 404 Not Found\r\n"), own.answer.constData());
    QVERIFY(own.answer.contains("\r\nContent-Type: text/plain; charset=utf-8\r\n"));
}

void HttpServerTest::streamedBodyGoesOutAsItIsMade_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("path");
    // The number of lines expected after the first one. Two negative values mark special rows: -1
    // for HEAD, where no body may come, and -2 for a source that fails.
    QTest::addColumn<int>("lines");
    QTest::newRow("chunks") << QByteArray("GET") << QByteArray("HTTP/1.1")
                            << QByteArray("/v1/stream/5") << 5;
    // The source ends at its first call, so only the line written before it remains, still
    // followed by a proper last chunk.
    QTest::newRow("no lines") << QByteArray("GET") << QByteArray("HTTP/1.1")
                              << QByteArray("/v1/stream/0") << 0;
    // Several megabytes: the client cannot take them at once, so the source
    // is asked again as it reads.
    QTest::newRow("large") << QByteArray("GET") << QByteArray("HTTP/1.1")
                           << QByteArray("/v1/stream/60000") << 60000;
    // HTTP/1.0 knows no chunks: the body runs to the close.
    QTest::newRow("1.0 client") << QByteArray("GET") << QByteArray("HTTP/1.0")
                                << QByteArray("/v1/stream/300") << 300;
    QTest::newRow("head") << QByteArray("HEAD") << QByteArray("HTTP/1.1")
                          << QByteArray("/v1/stream/5") << -1;
    // A source that fails: the client must not take the cut body for whole.
    QTest::newRow("broken") << QByteArray("GET") << QByteArray("HTTP/1.1")
                            << QByteArray("/v1/broken/3") << -2;
}

void HttpServerTest::streamedBodyGoesOutAsItIsMade()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, path);
    QFETCH(int, lines);
    HttpServer::SetHandlerFactory(
        [](QObject* parent) -> HttpRequestHandler* { return new EchoHandler(parent); });
    const quint16 port = startServer();
    QVERIFY(port != 0);
    const Exchange e = exchange(port,
        withPort(method + ' ' + path + ' ' + version + "\r\nHost: 127.0.0.1:%PORT%\r\n\r\n", port));
    // Taken away before the checks, since a failing one returns at once and would leave the
    // handler to the next test.
    HttpServer::SetHandlerFactory(nullptr);
    const int bodyStart = e.answer.indexOf("\r\n\r\n") + 4;
    QVERIFY2(bodyStart > 4, e.answer.left(300).constData());
    const QByteArray head = e.answer.left(bodyStart);
    const QByteArray body = e.answer.mid(bodyStart);
    QVERIFY2(head.startsWith("HTTP/1.1 200 OK\r\n"), head.constData());
    // The length is not known when the head goes out, so no streamed answer may announce one,
    // whatever the method or version.
    QVERIFY(!head.contains("Content-Length"));
    QByteArray expected = "first\n";
    // Does not run for the negative markers.
    for (int i = 0; i < lines; ++i)
        expected += httpServerStreamLine(i);
    if (lines == -1) {
        QVERIFY2(e.error.isEmpty(), qPrintable(e.error));
        QCOMPARE(body, QByteArray());
        return;
    }
    bool whole = false;
    if (version == "HTTP/1.0") {
        QVERIFY2(e.error.isEmpty(), qPrintable(e.error));
        QVERIFY(!head.contains("Transfer-Encoding"));
        // The body must arrive without chunk sizes in it, as such a client would take them for
        // content.
        QCOMPARE(body, expected);
        return;
    }
    QVERIFY(head.contains("\r\nTransfer-Encoding: chunked\r\n"));
    const QByteArray joined = httpServerUnchunk(body, whole);
    if (lines == -2) {
        // Reset, or at least never the last chunk.
        QVERIFY2(!whole, body.constData());
        // The client needs at least one sign that the body is cut: an error on the connection or
        // the missing last chunk.
        QVERIFY(!e.error.isEmpty() || !body.endsWith("0\r\n\r\n"));
        return;
    }
    QVERIFY2(e.error.isEmpty(), qPrintable(e.error));
    QVERIFY2(whole, body.right(200).constData());
    // The sizes are compared first because a difference in numbers is readable, while the contents
    // may be megabytes long; they are compared with QVERIFY, which does not print them.
    QCOMPARE(joined.size(), expected.size());
    QVERIFY(joined == expected);
}

void HttpServerTest::connectionsAreCappedAndIdleOnesMakeRoom()
{
    HttpServer::SetHandlerFactory(
        [](QObject* parent) -> HttpRequestHandler* { return new EchoHandler(parent); });
    const quint16 port = startServer();
    QVERIFY(port != 0);
    HttpServer* server = HttpServer::Instance();
    const int cap = HttpServer::maxConnections();
    // The test opens more sockets than this, so an unreasonable cap should fail here and not by
    // running out of descriptors.
    QVERIFY2(cap >= 8 && cap <= 256, QByteArray::number(cap).constData());

    // More idle clients than the cap, each connected and sending nothing.
    QList<int> idle;
    // Closes the sockets on each way out, also when a check in the middle fails.
    const auto closeAll = qScopeGuard([&]() {
        for (const int fd : qAsConst(idle))
            ::close(fd);
    });
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int peak = 0;
    for (int i = 0; i < cap + 40; ++i) {
        // Not blocking, so the connect returns at once although the server, which needs this
        // thread, has not yet accepted.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        QVERIFY(fd >= 0);
        idle << fd;
        const int done = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // EINPROGRESS is the normal result for such a socket; the connection is completed in the
        // background.
        QVERIFY(done == 0 || errno == EINPROGRESS);
        // Gives the server a turn after every 16 clients, so that connections are accepted while
        // others keep coming and the peak is measured under way.
        if (i % 16 == 0)
            QTest::qWait(1);
        peak = qMax(peak, server->connectionCount());
    }
    QElapsedTimer timer;
    timer.start();
    int previous = -1;
    // Waits until two readings 50 ms apart agree, for 5 seconds at most.
    while (timer.elapsed() < 5000 && previous != server->connectionCount()) {
        previous = server->connectionCount();
        QTest::qWait(50);
        peak = qMax(peak, server->connectionCount());
    }
    QVERIFY2(peak <= cap, QByteArray::number(peak).constData());
    // The server should drop what it must and no more: if it threw out all idle clients, it would
    // also stay under the cap.
    QVERIFY2(server->connectionCount() >= cap / 2,
        QByteArray::number(server->connectionCount()).constData());

    // A real request still gets in: an idle connection makes room for it.
    const Exchange e
        = exchange(port, withPort("GET /v1/doc HTTP/1.1\r\nHost: 127.0.0.1:%PORT%\r\n\r\n", port));
    QVERIFY2(e.error.isEmpty(), qPrintable(e.error));
    QVERIFY2(e.answer.startsWith("HTTP/1.1 200 "), e.answer.constData());
    QVERIFY(server->connectionCount() <= cap);
    HttpServer::SetHandlerFactory(nullptr);
}

void HttpServerTest::handlerWithAnEventLoopKeepsItsConnection()
{
    HttpServer::SetHandlerFactory(
        [](QObject* parent) -> HttpRequestHandler* { return new EchoHandler(parent); });
    // The guard also runs when a check fails and leaves the function early.
    const auto reset = qScopeGuard([]() { HttpServer::SetHandlerFactory(nullptr); });
    const quint16 port = startServer();
    QVERIFY(port != 0);
    // The client closes its side while the handler's loop runs: the request
    // is not answered a second time, and the connection is not ended under
    // the handler, which then answers it.
    const Exchange e = exchange(port,
        { withPort("GET /v1/loop/400 HTTP/1.1\r\nHost: 127.0.0.1:%PORT%\r\n\r\n", port) }, 0, true);
    QVERIFY2(e.error.isEmpty(), qPrintable(e.error));
    QVERIFY2(e.answer.startsWith("HTTP/1.1 200 OK\r\n"), e.answer.constData());
    QVERIFY(e.answer.endsWith("\r\n\r\nafter the loop"));
    // A second status line would mean that the request was answered twice.
    QCOMPARE(e.answer.count("HTTP/1.1 "), 1);

    // A client that is gone before the answer: nothing is written for it,
    // and the server goes on serving.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QCOMPARE(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const QByteArray request
        = withPort("GET /v1/loop/300 HTTP/1.1\r\nHost: 127.0.0.1:%PORT%\r\n\r\n", port);
    QCOMPARE(::send(fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL),
        ssize_t(request.size()));
    QTest::qWait(100);
    // Lingering switched on with a time of 0 makes close() send a reset instead of an orderly end.
    // To the server the client is then gone, not merely done with sending.
    const linger abort { 1, 0 };
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    ::close(fd);
    QTest::qWait(400);
    const Exchange after
        = exchange(port, withPort("GET /v1/doc HTTP/1.1\r\nHost: 127.0.0.1:%PORT%\r\n\r\n", port));
    QVERIFY2(after.answer.startsWith("HTTP/1.1 200 OK\r\n"), after.answer.constData());
    QElapsedTimer clock;
    clock.start();
    // Closed connections are cleaned up by events, so the count may fall a little later; the loop
    // gives it up to 3 seconds.
    while (HttpServer::Instance()->connectionCount() > 0 && clock.elapsed() < 3000)
        QTest::qWait(10);
    QCOMPARE(HttpServer::Instance()->connectionCount(), 0);
}

void HttpServerTest::crowdThatComesBackCannotPushOutARequest_data()
{
    QTest::addColumn<QByteArray>("opening");
    // Milliseconds between single bytes sent after the opening; 0 sends none.
    QTest::addColumn<int>("trickleMs");
    const QByteArray host = "Host: 127.0.0.1:%PORT%\r\n";
    QTest::newRow("sending nothing") << QByteArray() << 0;
    // The body is never sent. A server that waited for it before refusing would keep the place
    // occupied.
    QTest::newRow("announcing a body without the token")
        << "GET /v1/doc HTTP/1.1\r\n" + host + "Content-Length: 1000\r\n\r\n" << 0;
    // Keeps the connection busy after the answer, so activity alone must not protect it from being
    // closed.
    QTest::newRow("a byte every 150 ms after the refusal")
        << "GET /v1/doc HTTP/1.1\r\n" + host + "\r\n" << 150;
}

void HttpServerTest::crowdThatComesBackCannotPushOutARequest()
{
    QFETCH(QByteArray, opening);
    QFETCH(int, trickleMs);
    HttpServer::SetHandlerFactory(
        [](QObject* parent) -> HttpRequestHandler* { return new EchoHandler(parent); });
    const auto reset = qScopeGuard([]() { HttpServer::SetHandlerFactory(nullptr); });
    const quint16 port = startServer();
    QVERIFY(port != 0);
    const int cap = HttpServer::maxConnections();
    // More clients than the server holds, without the token, each one the
    // server drops connecting again at once.
    ConnectionFlood flood;
    // The opening is filled in without the token, so no client of the crowd can count as a real
    // one.
    QVERIFY(flood.start(port, cap + 150, 30, true, withPort(opening, port, false), trickleMs));
    QElapsedTimer clock;
    clock.start();
    // A negative count means that the crowd is not complete yet.
    while (flood.connected() < 0 && clock.elapsed() < 20000)
        QTest::qWait(5);
    // More clients can be connected than the server holds, because the system completes
    // connections and queues them before the server accepts them.
    QVERIFY(flood.connected() > cap);
    const QByteArray request
        = withPort("GET /v1/doc HTTP/1.1\r\nHost: 127.0.0.1:%PORT%\r\n\r\n", port);
    int answered = 0;
    for (int i = 0; i < 8; ++i) {
        const Exchange e = exchange(port, request);
        // Failures are counted and not checked inside the loop, so all eight requests are made and
        // the flood is stopped before the result is judged.
        answered += e.error.isEmpty() && e.answer.startsWith("HTTP/1.1 200 OK\r\n") ? 1 : 0;
    }
    QVERIFY(HttpServer::Instance()->connectionCount() <= cap);
    flood.stopAll();
    QCOMPARE(answered, 8);
}

namespace {

sockaddr_in loopbackAddress(quint16 port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Clients that connect and send nothing, closed with the list.
struct QuietClients
{
    // Owned by this struct: the destructor closes them, so a client stays connected for as long as
    // the object is in scope.
    QList<int> fds;
    ~QuietClients()
    {
        for (const int fd : qAsConst(fds))
            ::close(fd);
    }
    void open(quint16 port, int count)
    {
        const sockaddr_in address = loopbackAddress(port);
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            // Stops early when the system gives no more sockets, so fewer than `count` may be
            // open; a caller that needs the number asks the server.
            if (fd < 0)
                return;
            // Noted before the connect, whose result is ignored: it is still under way on a socket
            // that does not block, and the descriptor must be closed in either case.
            fds << fd;
            (void)::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        }
    }
};

// A client whose connect is done, in the server's queue or accepted; -1
// when it could not connect.
int connectedClient(quint16 port)
{
    // Blocks only until the system has completed the connection, for which the server need not
    // have accepted it. It therefore works although no events run meanwhile.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopbackAddress(port);
    if (fd >= 0
        && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// What the server sends on the client's connection up to its close (at
// most 5 s), the server's events running meanwhile.
QByteArray answerOn(int fd)
{
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    char buffer[4096];
    while (clock.elapsed() < 5000) {
        // Must not block, as the server answers from this same thread; it gets its turn in the
        // qWait below.
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0)
            answer.append(buffer, int(n));
        else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            break;
        else
            QTest::qWait(5);
    }
    // On an error or after the 5 seconds this is what came until then, possibly nothing, and the
    // status check of the caller fails on it.
    return answer;
}

// One call has to take everything; a partial send counts as failure, which suffices for requests
// as short as these.
bool sendAll(int fd, const QByteArray& bytes)
{
    return ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL)
        == ssize_t(bytes.size());
}

} // namespace

void HttpServerTest::refusedRequestIsAnsweredWithoutItsBody_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("authorize");
    QTest::addColumn<QByteArray>("status");
    // Announces 1000 bytes that are never sent. The head is still open, so each row adds its host
    // and the blank line.
    const QByteArray get = "GET /v1/doc HTTP/1.1\r\nContent-Length: 1000\r\n";
    QTest::newRow("without the token")
        << get + "Host: 127.0.0.1:%PORT%\r\n\r\n" << false << QByteArray("401");
    QTest::newRow("foreign host")
        << get + "Host: attacker.example\r\n\r\n" << true << QByteArray("403");
    // With the token in place the missing host is the only reason left to refuse.
    QTest::newRow("HTTP/1.1 without a host") << get + "\r\n" << true << QByteArray("400");
}

// The client announces a body and sends none: the refusal comes at once, not
// after the idle limit, and the connection closes soon after it.
void HttpServerTest::refusedRequestIsAnsweredWithoutItsBody()
{
    QFETCH(QByteArray, request);
    QFETCH(bool, authorize);
    QFETCH(QByteArray, status);
    const quint16 port = startServer();
    QVERIFY(port != 0);
    const int client = connectedClient(port);
    QVERIFY(client >= 0);
    // The descriptor is captured by value, so the guard closes this socket also when a check below
    // fails.
    const auto closeClient = qScopeGuard([client]() { ::close(client); });
    QVERIFY(sendAll(client, withPort(request, port, authorize)));
    // Comes back when the server closes or after 5 seconds, so a server that waited for the body
    // would leave it empty.
    const QByteArray answer = answerOn(client);
    QVERIFY2(answer.startsWith("HTTP/1.1 " + status + ' '), answer.constData());
    QVERIFY2(isCompleteAnswer(answer), answer.constData());
}

// A client may connect first and prepare its request a moment later: a
// crowd that sends nothing, coming in meanwhile, pushes out the older idle
// connections but not this one.
void HttpServerTest::clientPreparingItsRequestIsNotPushedOut()
{
    HttpServer::SetHandlerFactory(
        [](QObject* parent) -> HttpRequestHandler* { return new EchoHandler(parent); });
    const auto reset = qScopeGuard([]() { HttpServer::SetHandlerFactory(nullptr); });
    const quint16 port = startServer();
    QVERIFY(port != 0);
    HttpServer* server = HttpServer::Instance();
    const int cap = HttpServer::maxConnections();
    QuietClients old;
    old.open(port, cap);
    QElapsedTimer clock;
    clock.start();
    // The clients connect in the background and are accepted by events, so the test waits until
    // the server really holds as many as it can.
    while (server->connectionCount() < cap && clock.elapsed() < 5000)
        QTest::qWait(5);
    QCOMPARE(server->connectionCount(), cap);
    // Long enough for the idle ones to be the first to go.
    QTest::qWait(400);

    // The server is full at this point, so one of the older idle connections has to go for this
    // client to get in.
    const int client = connectedClient(port);
    QVERIFY(client >= 0);
    const auto closeClient = qScopeGuard([client]() { ::close(client); });
    // Time for the server to accept the client before the crowd arrives, so that it is older than
    // all of the crowd.
    QTest::qWait(10);
    QuietClients crowd;
    // More clients than the server can hold: if age did not count, or if the newest idle
    // connection went first, this client could be pushed out among them.
    crowd.open(port, cap + 10);
    QTest::qWait(40);
    QVERIFY(server->connectionCount() <= cap);
    // The client speaks only now, after the crowd has come in; its connection has sent nothing
    // until here, just like the others.
    QVERIFY(
        sendAll(client, withPort("GET /v1/doc HTTP/1.1\r\nHost: 127.0.0.1:%PORT%\r\n\r\n", port)));
    const QByteArray answer = answerOn(client);
    QVERIFY2(answer.startsWith("HTTP/1.1 200 OK\r\n"), answer.constData());
    QVERIFY(server->connectionCount() <= cap);
}

// A full crowd that came in at once, all in their grace, leaves no room:
// a request sent right behind it waits its turn instead of being refused.
void HttpServerTest::requestSentBehindAFullCrowdIsNotTurnedAway()
{
    HttpServer::SetHandlerFactory(
        [](QObject* parent) -> HttpRequestHandler* { return new EchoHandler(parent); });
    const auto reset = qScopeGuard([]() { HttpServer::SetHandlerFactory(nullptr); });
    const quint16 port = startServer();
    QVERIFY(port != 0);
    const int cap = HttpServer::maxConnections();
    // No events run meanwhile: the server takes the crowd and the request
    // in one go.
    QuietClients crowd;
    // As many as the cap, so the crowd alone fills the server, and the client behind it is one too
    // many.
    crowd.open(port, cap);
    const int client = connectedClient(port);
    QVERIFY(client >= 0);
    const auto closeClient = qScopeGuard([client]() { ::close(client); });
    QVERIFY(
        sendAll(client, withPort("GET /v1/doc HTTP/1.1\r\nHost: 127.0.0.1:%PORT%\r\n\r\n", port)));
    // The first events run in here. The server finds the crowd and the request waiting together,
    // and the answer must be the 200 itself, with no refusal before it.
    const QByteArray answer = answerOn(client);
    QVERIFY2(answer.startsWith("HTTP/1.1 200 OK\r\n"), answer.constData());
    QVERIFY(HttpServer::Instance()->connectionCount() <= cap);
}

KIVARA_REGISTER_TEST(HttpServerTest)

#include "tst_httpserver.moc"
