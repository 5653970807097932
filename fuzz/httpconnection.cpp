// One connection of the web server as a client drives it: the head, the
// body, what the client goes on sending after the answer, and the moment it
// closes its sending side, in pieces of the client's choosing. The input is
// the bytes the client sends, cut into pieces at every "~~~~"; "@TOKEN@"
// stands for the server's access token. Between pieces the server runs
// until it has nothing left to do. The connection is served as the listener
// serves its own, over a socket pair. Nothing may crash or hang; the client
// gets at most one "100 Continue" and then exactly one whole answer of the
// server's own, and the server closes the connection.
#include "fuzz/fuzzsupport.h"

#include "base/http/httpserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>

#include <cerrno>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&) { }

// Runs the server's events; reads what reached the client. True once the
// server has closed the connection.
bool pump(int client, QByteArray& received)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::recv(client, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            received.append(buffer, int(n));
            continue;
        }
        if (n == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return false;
        // A reset is a close too.
        return true;
    }
}

// A final status line: "HTTP/1.1 ", three digits from 200 to 599, a blank.
bool isFinalStatus(const QByteArray& line)
{
    if (line.size() < 13 || !line.startsWith("HTTP/1.1 ") || line.at(12) != ' ')
        return false;
    bool ok = false;
    const int code = line.mid(9, 3).toInt(&ok);
    return ok && code >= 200 && code <= 599;
}

void checkAnswer(QByteArray received)
{
    const QByteArray interim = "HTTP/1.1 100 Continue\r\n\r\n";
    if (received.startsWith(interim))
        received.remove(0, interim.size());
    if (received.isEmpty())
        FuzzSupport::fail("httpconnection", QStringLiteral("closed without an answer"));
    const int headEnd = received.indexOf("\r\n\r\n");
    if (headEnd < 0)
        FuzzSupport::fail("httpconnection", QStringLiteral("answer without the end of its head"));
    const QByteArray head = received.left(headEnd);
    if (!isFinalStatus(head))
        FuzzSupport::fail("httpconnection",
            QStringLiteral("answer [%1]").arg(QString::fromLatin1(head.left(80))));
    const int at = head.indexOf("\r\nContent-Length: ");
    if (at < 0)
        FuzzSupport::fail("httpconnection", QStringLiteral("answer without its length"));
    const int from = at + 18;
    const int to = head.indexOf("\r\n", from);
    const qint64 length = head.mid(from, to < 0 ? -1 : to - from).toLongLong();
    const qint64 body = received.size() - headEnd - 4;
    const bool headOnly = body == 0;
    if (!headOnly && body != length)
        FuzzSupport::fail("httpconnection",
            QStringLiteral("a body of %1 bytes announced as %2").arg(body).arg(length));
    if (received.indexOf("HTTP/1.1 ", 1) > headEnd)
        FuzzSupport::fail("httpconnection", QStringLiteral("a second answer"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    static bool prepared = false;
    if (!prepared) {
        prepared = true;
        qInstallMessageHandler(quiet);
    }
    if (size > 256 * 1024)
        return 0;
    HttpServer* server = HttpServer::Instance();
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    bytes.replace("@TOKEN@", server->accessToken());
    QList<QByteArray> pieces;
    for (int from = 0;;) {
        const int cut = bytes.indexOf("~~~~", from);
        if (cut < 0 || pieces.size() == 63) {
            pieces.append(bytes.mid(from));
            break;
        }
        pieces.append(bytes.mid(from, cut - from));
        from = cut + 4;
    }

    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        FuzzSupport::fail("httpconnection", QStringLiteral("no socket pair"));
    const int client = ends[0];
    server->Serve(ends[1]);
    QByteArray received;
    bool closed = false;
    bool sentAny = false;
    for (const QByteArray& piece : pieces) {
        if (closed)
            break;
        // The server may have stopped reading; what does not fit is dropped.
        qint64 sent = 0;
        while (sent < piece.size()) {
            const ssize_t n = ::send(client, piece.constData() + sent, size_t(piece.size() - sent),
                MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n <= 0)
                break;
            sent += n;
            sentAny = true;
        }
        for (int i = 0; i < 4 && !closed; ++i)
            closed = pump(client, received);
    }
    ::shutdown(client, SHUT_WR);
    // Once the client has closed its side, the server answers and closes at
    // once, or after its short linger.
    QElapsedTimer waited;
    waited.start();
    while (!closed) {
        if (waited.elapsed() > 3000)
            FuzzSupport::fail("httpconnection", QStringLiteral("the connection stays open"));
        closed = pump(client, received);
        if (!closed)
            ::usleep(1000);
    }
    ::close(client);
    // A client that sent nothing gets nothing.
    if (sentAny || !received.isEmpty())
        checkAnswer(received);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
