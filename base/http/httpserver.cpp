#include "base/http/httpserver.h"

#include "base/app/appmsg.h"
#include "base/app/impostazionibase.h"
#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/app/waittool.h"
#include "base/http/httprequest.h"
#include "base/http/httprequesthandler.h"
#include "base/http/httpresponse.h"

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QRandomGenerator>
#include <QScopedValueRollback>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

#include <cerrno>
#include <iterator>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const quint16 kDefaultPort = 8081;
// A client that sends no complete request in this time is dropped.
const int kIdleTimeoutMs = 10000;
// After the answer, what the client still sends is dropped until it closes
// or has been quiet this long, so that closing does not reset the connection
// before the client reads the answer; past this many bytes it is cut off.
const int kLingerQuietMs = 300;
const qint64 kMaxDrainBytes = 1024 * 1024;

// Reads one request from its connection and answers it, on the socket
// itself rather than through QTcpSocket, which closes the whole connection
// as soon as the client closes its sending side: an answer still to be
// written would be lost. Owns the descriptor and deletes itself once the
// connection is closed. Main thread.
class Connection : public QObject
{
public:
    Connection(
        int descriptor, quint16 port, const QByteArray& token, HttpServer* server, QObject* parent)
        : QObject(parent)
        , server(server)
        , fd(descriptor)
        , port(port)
        , token(token)
        , readable(descriptor, QSocketNotifier::Read)
        , writable(descriptor, QSocketNotifier::Write)
    {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        writable.setEnabled(false);
        connect(&readable, &QSocketNotifier::activated, this, &Connection::read);
        connect(&writable, &QSocketNotifier::activated, this, &Connection::write);
        idleTimer.setSingleShot(true);
        connect(&idleTimer, &QTimer::timeout, this, &Connection::close);
        idleTimer.start(kIdleTimeoutMs);
        quietTimer.setSingleShot(true);
        connect(&quietTimer, &QTimer::timeout, this, &Connection::close);
    }

    ~Connection() override
    {
        if (fd >= 0)
            ::close(fd);
    }

private:
    enum class Phase { Head, Body, Answered, Closed };

    void read()
    {
        char buffer[16 * 1024];
        for (;;) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                if (errno != EAGAIN && errno != EWOULDBLOCK)
                    close();
                return;
            }
            if (n == 0) {
                peerFinished();
                return;
            }
            take(buffer, n);
            if (phase == Phase::Closed)
                return;
        }
    }

    void take(const char* data, qint64 size)
    {
        switch (phase) {
        case Phase::Head:
            head.append(data, int(size));
            readHead();
            break;
        case Phase::Body:
            bodyLeft -= qMin(bodyLeft, size);
            if (bodyLeft == 0)
                answer(finalReply());
            break;
        case Phase::Answered:
            // What the client still sends after the answer is dropped, up to
            // a bound: a client that goes on sending is cut off.
            drained += size;
            if (drained > kMaxDrainBytes)
                close();
            else if (writtenAll())
                quietTimer.start(kLingerQuietMs);
            break;
        case Phase::Closed:
            break;
        }
    }

    // The client closed its sending side: a request cut short is answered
    // as bad, and the answer still reaches the client.
    void peerFinished()
    {
        peerClosed = true;
        readable.setEnabled(false);
        if ((phase == Phase::Head && !head.isEmpty()) || phase == Phase::Body)
            answer(HttpRequest::Response("400 Bad Request", answerBody));
        else if (phase == Phase::Head || writtenAll())
            close();
    }

    void readHead()
    {
        int end = -1;
        const QByteArray refused = HttpRequest::ScanHead(head, end);
        if (!refused.isEmpty()) {
            answer(HttpRequest::Response(refused, true));
            return;
        }
        if (end < 0)
            return;
        const qint64 alreadyRead = head.size() - end - 4;
        request = HttpRequest::Take(head.left(end), port, token);
        answerBody = request.answerWithBody;
        bodyLeft = qMax<qint64>(0, request.bodyLength - alreadyRead);
        if (request.bodyLength == 0 || bodyLeft == 0) {
            answer(finalReply());
            return;
        }
        phase = Phase::Body;
        head.clear();
        // The client waits for leave before it sends the body.
        if (request.expectsContinue)
            send("HTTP/1.1 100 Continue\r\n\r\n");
    }

    // Asked only once the body is read: a handler answers a whole request.
    QByteArray finalReply()
    {
        if (request.api && server)
            return server->answer(request);
        return request.response();
    }

    // The final answer: written, then the sending side is closed so that the
    // client reads the answer to its end; the connection closes once the
    // client has closed too, or has been quiet or sent too much after it.
    void answer(const QByteArray& text)
    {
        phase = Phase::Answered;
        head.clear();
        send(text);
    }

    void send(const QByteArray& text)
    {
        pending += text;
        write();
    }

    bool writtenAll() const { return pending.isEmpty(); }

    void write()
    {
        while (!pending.isEmpty()) {
            const ssize_t n = ::send(fd, pending.constData(), size_t(pending.size()), MSG_NOSIGNAL);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                if (errno == EAGAIN || errno == EWOULDBLOCK) {
                    writable.setEnabled(true);
                    return;
                }
                close();
                return;
            }
            pending.remove(0, int(n));
        }
        writable.setEnabled(false);
        if (phase != Phase::Answered)
            return;
        ::shutdown(fd, SHUT_WR);
        if (peerClosed)
            close();
        else
            quietTimer.start(kLingerQuietMs);
    }

    void close()
    {
        if (phase == Phase::Closed)
            return;
        phase = Phase::Closed;
        readable.setEnabled(false);
        writable.setEnabled(false);
        idleTimer.stop();
        quietTimer.stop();
        ::close(fd);
        fd = -1;
        deleteLater();
    }

    QPointer<HttpServer> server;
    int fd;
    const quint16 port;
    const QByteArray token;
    QSocketNotifier readable;
    QSocketNotifier writable;
    QTimer idleTimer;
    QTimer quietTimer;
    Phase phase = Phase::Head;
    bool peerClosed = false;
    bool answerBody = true;
    QByteArray head;
    HttpRequest request;
    QByteArray pending;
    qint64 bodyLeft = 0;
    qint64 drained = 0;
};

// Hands each accepted connection's descriptor to a connection of its own.
class Listener : public QTcpServer
{
public:
    Listener(const QByteArray& token, HttpServer* server)
        : QTcpServer(server)
        , server(server)
        , token(token)
    {
    }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        new Connection(int(descriptor), serverPort(), token, server, this);
    }

private:
    HttpServer* const server;
    const QByteArray token;
};

// 256 bits from the system's generator, as hexadecimal text.
QByteArray newAccessToken()
{
    quint32 words[8];
    QRandomGenerator::system()->generate(std::begin(words), std::end(words));
    return QByteArray(reinterpret_cast<const char*>(words), int(sizeof words)).toHex();
}

void showProgressText(const QString& text)
{
    if (ToolMgr::impostazioniBase && ToolMgr::impostazioniBase->EnableDeveloperOptions
        && ToolMgr::waitTool)
        emit ToolMgr::waitTool->stateChanged(text, 0);
}

} // namespace

HttpServer* HttpServer::instance = nullptr;
HttpServer::HandlerFactory HttpServer::handlerFactory;

void HttpServer::SetHandlerFactory(HandlerFactory factory)
{
    handlerFactory = std::move(factory);
}

HttpServer::HandlerFactory HttpServer::GetHandlerFactory()
{
    return handlerFactory;
}

QByteArray HttpServer::answer(const HttpRequest& request)
{
    if (!request.api)
        return request.response();
    if (!m_handler && handlerFactory)
        m_handler = handlerFactory(this);
    if (!m_handler)
        return request.response();
    HttpResponse response;
    if (request.method != "GET" && request.method != "HEAD") {
        response.setStatus(405, "Method Not Allowed");
        response.setHeader("Allow", "GET, HEAD");
        response.setHeader("Content-Type", "text/plain; charset=utf-8");
        response.write("405 Method Not Allowed\r\n", true);
        return response.toBytes(request.answerWithBody);
    }
    // A modal dialog, a progress or a request still being answered runs
    // its own event loop over documents that may be half changed.
    const bool nested = QThread::currentThread()->loopLevel() > 1;
    const bool progress = ToolMgr::waitTool && ToolMgr::waitTool->Running();
    if (m_serving || nested || progress) {
        response.setStatus(503, "Service Unavailable");
        response.setHeader("Retry-After", "1");
        response.setHeader("Content-Type", "text/plain; charset=utf-8");
        response.write("503 Busy, try again\r\n", true);
        return response.toBytes(request.answerWithBody);
    }
    const QScopedValueRollback<bool> serving(m_serving, true);
    HttpRequest copy = request;
    m_handler->service(copy, response);
    if (response.isEmpty()) {
        response.setStatus(404, "Not Found");
        response.setHeader("Content-Type", "text/plain; charset=utf-8");
        response.write("404 Not Found\r\n", true);
    }
    return response.toBytes(request.answerWithBody);
}

HttpServer* HttpServer::Instance()
{
    if (!instance)
        instance = new HttpServer;
    return instance;
}

void HttpServer::ReleaseInstance()
{
    if (!instance)
        return;
    instance->Stop();
    delete instance;
    instance = nullptr;
}

QString HttpServer::Version()
{
    return QString::fromLatin1(qVersion());
}

qint64 HttpServer::maxBodySize()
{
    return HttpRequest::MaxBodySize;
}

HttpServer::HttpServer()
    : QObject(nullptr)
    , m_host(QStringLiteral("127.0.0.1"))
    , m_port(kDefaultPort)
    , m_token(newAccessToken())
{
}

HttpServer::~HttpServer() = default;

bool HttpServer::Start()
{
    if (!m_listener) {
        m_listener = new Listener(m_token, this);
    }
    if (m_listener->isListening())
        return true;
    if (!m_listener->listen(QHostAddress::LocalHost, m_port)) {
        m_lastError = m_listener->errorString();
        if (ToolMgr::msgMgr) {
            AppMsg message(AppMsg::ERR_WEBSERVER_CANNOTSTART, -1);
            message.addArg(m_host).addArg(int(m_port)).addArg(m_lastError);
            ToolMgr::msgMgr->Aggiungi(message, nullptr);
        }
        return false;
    }
    m_lastError.clear();
    showProgressText(tr("Web server listening on %1:%2").arg(m_host).arg(serverPort()));
    return true;
}

void HttpServer::Stop()
{
    if (!m_listener)
        return;
    const bool wasListening = m_listener->isListening();
    m_listener->close();
    if (wasListening)
        showProgressText(tr("Web server closed"));
}

bool HttpServer::isListening() const
{
    return m_listener && m_listener->isListening();
}

quint16 HttpServer::serverPort() const
{
    return isListening() ? m_listener->serverPort() : 0;
}
